#include "controls/animtoolbar/CAnimIcon.h"

#include "controls/animtoolbar/CATBLayoutParams.h"
#include "controls/tooltip/CMorvexTooltip.h"

using namespace Gdiplus;

namespace {

// Luminance grey, alpha kept.
constexpr ColorMatrix kGreyscale = {{
    {0.3f, 0.3f, 0.3f, 0.0f, 0.0f},
    {0.59f, 0.59f, 0.59f, 0.0f, 0.0f},
    {0.11f, 0.11f, 0.11f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
}};

}  // namespace

CAnimIcon::CAnimIcon() : m_matrix{}
{
    for (int i = 0; i < 5; ++i)
        m_matrix.m[i][i] = 1.0f;
}

CAnimIcon::~CAnimIcon() = default;

void CAnimIcon::Draw(Graphics* pGraphics, const CATBLayoutParams& layout, float x, float y) const
{
    RectF cell(x, y, m_fCellWidth, m_fCellHeight);
    if (!layout.m_bNoCellFill) {
        SolidBrush fill{Color(layout.m_cellColor)};
        pGraphics->FillRectangle(&fill, cell);
    }
    if (m_bEnabled) {
        if (m_bHot && layout.m_nHoverDecoration == 2) {
            SolidBrush fill{Color(layout.m_hoverColor)};
            pGraphics->FillRectangle(&fill, cell);
        }
        if (m_bPressed && layout.m_nPressedDecoration == 2) {
            SolidBrush fill{Color(layout.m_pressedColor)};
            pGraphics->FillRectangle(&fill, cell);
        }
    }
    if (m_pPicture) {
        const float f = m_fScale;
        const RectF at(x + (1.0f - f) / 2.0f * m_fCellWidth, y + (1.0f - f) / 2.0f * m_fCellHeight,
                       f * m_fCellWidth, f * m_fCellHeight);
        ImageAttributes attributes;
        attributes.SetColorMatrix(m_bEnabled ? &m_matrix : &kGreyscale);
        pGraphics->DrawImage(m_pPicture.get(), at, RectF(0.0f, 0.0f, m_fPictureWidth, m_fPictureHeight), UnitPixel,
                             &attributes);
    }
    if (layout.m_fDecorationWidth > 0.0f) {
        const float d = layout.m_fDecorationWidth;
        cell.Inflate(-d / 2.0f, -d / 2.0f);
        if (m_bEnabled && m_bHot && layout.m_nHoverDecoration == 3) {
            Pen pen(Color(layout.m_hoverColor), d);
            pGraphics->DrawRectangle(&pen, cell);
        }
        if (m_bEnabled && m_bPressed && layout.m_nPressedDecoration == 3) {
            Pen pen(Color(layout.m_pressedColor), d);
            pGraphics->DrawRectangle(&pen, cell);
        }
    }
}
