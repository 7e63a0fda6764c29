#include "controls/base/CFramedPanelParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"

#include <cmath>
#include <variant>

using namespace Gdiplus;

namespace {

// The style's value of that name when its record holds it with the
// target's kind; otherwise the target stays.
template <typename Stored, typename Target>
void TakeValue(const CMOMVX_ControlStyle& style, LPCSTR lpszName, Target& target)
{
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    if (nIndex < 0 || nIndex >= style.GetValueCount())
        return;
    if (const Stored* pValue = std::get_if<Stored>(&style.GetValue(nIndex)))
        target = static_cast<Target>(*pValue);
}

}  // namespace

CFramedPanelParams::~CFramedPanelParams() = default;

BOOL CFramedPanelParams::TakeStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    m_pStyle = pStyle;
    SetMeasure(pMeasure);
    if (pStyle == nullptr)
        return FALSE;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    std::int32_t nScale = m_bScaleWithSize;
    TakeValue<std::int32_t>(*pStyle, "ScaleWithSize", nScale);
    m_bScaleWithSize = nScale != 0;
    TakeValue<float>(*pStyle, "CornerRadius", m_fStyleCornerRadius);
    TakeValue<float>(*pStyle, "BorderWidth", m_fStyleBorderWidth);
    m_background = CColorGradient();
    m_border = CColorGradient();
    TakeValue<CColorGradient>(*pStyle, "BackgroundGradient", m_background);
    TakeValue<CColorGradient>(*pStyle, "BorderGradient", m_border);
    m_fCornerRadius = m_fStyleCornerRadius;
    m_fBorderWidth = m_fStyleBorderWidth;
    return TRUE;
}

void CFramedPanelParams::Recalculate()
{
    if (m_bAlwaysScale || m_bScaleWithSize) {
        m_fCornerRadius = m_fStyleCornerRadius * m_fScale;
        m_fBorderWidth = m_fStyleBorderWidth * m_fScale;
    }
    m_rcPanel = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
}

std::unique_ptr<Bitmap> CFramedPanelParams::RenderPanel() const
{
    if (m_nDrawWidth <= 0 || m_nDrawHeight <= 0)
        return nullptr;
    auto pBitmap = std::make_unique<Bitmap>(m_nDrawWidth, m_nDrawHeight, PixelFormat32bppPARGB);
    if (pBitmap->GetLastStatus() != Ok)
        return nullptr;
    Graphics g(pBitmap.get());
    SetHighQualityRendering(&g);
    DrawFramedBackground(&g, m_rcPanel, true, m_fBorderWidth, m_fCornerRadius, m_background, m_border);
    return pBitmap;
}
