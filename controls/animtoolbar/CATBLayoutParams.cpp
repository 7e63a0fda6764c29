#include "controls/animtoolbar/CATBLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"

#include <cmath>

using namespace Gdiplus;

void CATBLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle)
{
    m_pStyle = pStyle;
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    const CColorStyleValues values(pStyle);
    // The record's names: Margin for the icons' distances, Border for the
    // frame, Cell for the icon size, Highlight for the decorations, Wave
    // for the magnification's scales.
    m_nStyleOrientation = values.Int("Orientation", 1);
    m_nPictureMode = values.Int("BackgroundImageMode", 2);
    m_fCornerRadius = values.Float("CornerRadius");
    m_fLeftMargin = values.Float("MarginX");
    m_fTopMargin = values.Float("MarginY");
    m_fFrameWidth = values.Float("BorderWidth");
    m_fill = values.Gradient("BackgroundGradient");
    m_frame = values.Gradient("BorderGradient");
    m_fIconWidth = values.Float("CellWidth");
    m_fIconHeight = values.Float("CellHeight");
    m_fDecorationWidth = values.Float("HighlightFrameWidth");
    m_fGap = values.Float("CellSpacing");
    m_bNoCellFill = values.Int("TransparentCells", 1);
    m_cellColor = values.Color("CellColor", 0);
    m_nHoverDecoration = values.Int("HoverHighlight", 0);
    m_hoverColor = values.Color("HoverHighlightColor", 0);
    m_nPressedDecoration = values.Int("PressedHighlight", 0);
    m_pressedColor = values.Color("PressedHighlightColor", 0);
    m_bCrossFalloff = values.Int("MagnifyByCrossPosition", 0);
    m_bPressedZoom = values.Int("ScalePressed", 0);
    m_fNormalScale = values.Float("NormalScale", 1.0f);
    m_fPressedScale = values.Float("PressedScale", 1.0f);
    m_bMagnify = values.Int("Magnify", 0);
    m_fMinimumScale = values.Float("WaveBaseScale", 1.0f);
    m_fEdgeScale = values.Float("WaveEdgeScale", 1.0f);
    m_fCentreScale = values.Float("WavePeakScale", 1.0f);
    m_nTooltipsOnTop = values.Int("ShowTooltips", 0);
    m_nTooltipSide = values.Int("TooltipSide", 1);
    m_fTooltipValue = values.Float("TooltipDistance");
    const float k = m_fCellFit;
    m_fLeftMargin *= k;
    m_fTopMargin *= k;
    m_fIconWidth *= k;
    m_fIconHeight *= k;
    m_fGap *= k;
    m_fTooltipValue *= k;
}

void CATBLayoutParams::Recalculate()
{
    m_nOrientation =
        m_pOrientationOverride != nullptr && *m_pOrientationOverride != 0 ? *m_pOrientationOverride : m_nStyleOrientation;
    const float W = std::floor(m_fDrawWidth);
    const float H = std::floor(m_fDrawHeight);
    m_rcBackground = RectF(0.0f, 0.0f, W, H);
    m_rcContent = RectF(m_fFrameWidth, m_fFrameWidth, W - 2.0f * m_fFrameWidth, H - 2.0f * m_fFrameWidth);
}

PointF CATBLayoutParams::CellAt(int k, int n) const
{
    const float w = m_fIconWidth;
    const float h = m_fIconHeight;
    const float g = m_fGap;
    const float fn = static_cast<float>(n);
    const float fk = static_cast<float>(k);
    if (IsHorizontal()) {
        const float x = m_rcContent.X + (m_rcContent.Width - fn * w - (fn - 1.0f) * g) / 2.0f;
        return PointF(x + fk * (w + g), m_rcContent.Y + m_fTopMargin);
    }
    const float y = m_rcContent.Y + (m_rcContent.Height - fn * h - (fn - 1.0f) * g) / 2.0f;
    return PointF(m_rcContent.X + m_fLeftMargin, y + fk * (h + g));
}

int CATBLayoutParams::HitTest(POINT point, int n, float* pMain, float* pCross) const
{
    if (n <= 0)
        return -1;
    const bool bHorizontal = IsHorizontal();
    // Along and across the bar; a vertical bar swaps the axes.
    const float fAlongSize = bHorizontal ? std::floor(m_fDrawWidth) : std::floor(m_fDrawHeight);
    const float w = bHorizontal ? m_fIconWidth : m_fIconHeight;
    const float h = bHorizontal ? m_fIconHeight : m_fIconWidth;
    const float g = m_fGap;
    const float fn = static_cast<float>(n);
    const float x = static_cast<float>(point.x) - m_fOffsetX;
    const float y = static_cast<float>(point.y) - m_fOffsetY;
    const float u = (bHorizontal ? x : y) - (fAlongSize - fn * w - (fn - 1.0f) * g) / 2.0f;
    const float v = (bHorizontal ? y : x) - m_fFrameWidth - (bHorizontal ? m_fTopMargin : m_fLeftMargin);
    if (v < 0.0f || v > h)
        return -1;
    const int nPitch = static_cast<int>(w + g);
    if (nPitch <= 0)
        return -1;
    const int U = static_cast<int>(u);
    const int k = static_cast<int>(static_cast<float>(U) / (w + g));
    const int r = U % nPitch;
    if (k >= n || static_cast<float>(r) > w || r < 0)
        return -1;
    if (pMain != nullptr && w > 0.0f)
        *pMain = (static_cast<float>(r) - w / 2.0f) / (w / 2.0f);
    if (pCross != nullptr && h > 0.0f)
        *pCross = 1.0f - std::fabs((v - h / 2.0f) / (h / 2.0f));
    return k;
}

POINT CATBLayoutParams::TooltipAnchor(int k, int n) const
{
    const bool bHorizontal = IsHorizontal();
    const float f = m_fFrameWidth;
    const float fn = static_cast<float>(n);
    const float w = bHorizontal ? m_fIconWidth : m_fIconHeight;
    const float h = bHorizontal ? m_fIconHeight : m_fIconWidth;
    const float fAlong = bHorizontal ? std::floor(m_fDrawWidth) : std::floor(m_fDrawHeight);
    const float fOriginAlong = bHorizontal ? m_fOffsetX : m_fOffsetY;
    const float fOriginAcross = bHorizontal ? m_fOffsetY : m_fOffsetX;
    const float fMargin = bHorizontal ? m_fTopMargin : m_fLeftMargin;
    const LONG nAlong = static_cast<LONG>(std::floor(f + fOriginAlong + (fAlong - 2.0f * f - fn * w - (fn - 1.0f) * m_fGap) / 2.0f + w / 2.0f)) +
                        static_cast<LONG>(k) * static_cast<LONG>(std::floor(m_fGap + w));
    const LONG nAcross = static_cast<LONG>(std::floor(f + fOriginAcross + fMargin + h / 2.0f));
    POINT anchor = bHorizontal ? POINT{nAlong, nAcross} : POINT{nAcross, nAlong};
    anchor.x += m_rcWindow.left;
    anchor.y += m_rcWindow.top;
    return anchor;
}
