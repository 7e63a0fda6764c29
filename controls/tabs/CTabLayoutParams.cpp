#include "controls/tabs/CTabLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/tabs/CButtonArray.h"

#include <cmath>

using namespace Gdiplus;

CTabLayoutParams::CTabLayoutParams() = default;

CTabLayoutParams::~CTabLayoutParams() = default;

void CTabLayoutParams::LoadStyle(const CMOMVX_ControlStyle* pStyle, int nDesignWidth, int nDesignHeight,
                                 Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    StartAtDesignSize(nDesignWidth, nDesignHeight);
    const CColorStyleValues values(pStyle);
    m_fCornerRadius = values.Float("CornerRadius");
    m_fBorderWidth = values.Float("BorderWidth");
    m_nOrientation = values.Int("TabOrientation", kHorizontal);
}

void CTabLayoutParams::Recalculate()
{
    m_rcBackground = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    const float B = m_fBorderWidth;
    m_rcInner = RectF(B, B, m_rcBackground.Width - 2.0f * B, m_rcBackground.Height - 2.0f * B);
    if (m_pButtons == nullptr || m_pButtons->GetCount() == 0)
        return;
    const CColorStyleValues values(m_pStyle);
    const float fGap = values.Float("ImageGap");
    const float fPadding = values.Float("TabPaddingX");
    Bitmap one(1, 1, PixelFormat32bppARGB);
    Graphics measure(&one);
    const LONG nLeft = static_cast<LONG>(m_rcInner.X);
    const LONG nTop = static_cast<LONG>(m_rcInner.Y);
    LONG nAt = m_nOrientation == kVertical ? nTop : nLeft;
    for (int i = 0; i < m_pButtons->GetCount(); ++i) {
        CTabButton& tab = *m_pButtons->GetTab(i);
        tab.Measure(&measure);
        RECT& rect = m_pButtons->RectAt(i);
        if (m_nOrientation == kHorizontal) {
            // The gap and four paddings also without an icon.
            const LONG nWidth = static_cast<LONG>(static_cast<float>(tab.m_nTextWidth + tab.m_nIconWidth) + fGap +
                                                  4.0f * fPadding);
            rect = RECT{nAt, nTop, nAt + nWidth, nTop + static_cast<LONG>(m_rcInner.Height)};
            nAt = rect.right;
        } else if (m_nOrientation == kVertical) {
            rect = RECT{nLeft, nAt, nLeft + static_cast<LONG>(m_rcInner.Width), nAt + tab.m_nTextHeight};
            nAt = rect.bottom;
        } else {
            rect = RECT{0, 0, 0, 0};
        }
    }
}
