/*
 * Turns a panel style into the geometry the panel draws and places with. LoadStyle copies the
 * unscaled values out of the style's record by name, and Recalculate derives the scaled frame,
 * insets and rectangles from them. Recalculate must therefore run after a load, a new scale or a
 * change of the hug rectangle before the derived fields are read.
 */
#include "controls/panel/CPanelLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"

#include <algorithm>
#include <cmath>

namespace {

// The value of that name and kind in the style's record; null when the
// record lacks it.
const StyleValue* ValueOf(const CMOMVX_ControlStyle& style, LPCSTR lpszName, StyleValueKind kind)
{
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    // The kind is compared because the callers use std::get, which throws on another alternative.
    // The result points into the style and is valid no longer than the style's value.
    if (nIndex < 0 || nIndex >= style.GetValueCount() ||
        style.GetRecordDef().GetValues()[static_cast<size_t>(nIndex)].kind != kind)
        return nullptr;
    return &style.GetValue(nIndex);
}

void ReadFloat(const CMOMVX_ControlStyle& style, LPCSTR lpszName, float& fValue)
{
    // A missing value leaves fValue as it was, so the caller's present value serves as the
    // default.
    if (const StyleValue* pValue = ValueOf(style, lpszName, StyleValueKind::Float))
        fValue = std::get<float>(*pValue);
}

}  // namespace

void CPanelLayoutParams::LoadStyle(const CMOMVX_ControlStyle* pStyle, int nDesignWidth, int nDesignHeight,
                                   Gdiplus::Graphics* pMeasure)
{
    m_pStyle = pStyle;
    SetMeasure(pMeasure);
    StartAtDesignSize(nDesignWidth, nDesignHeight);
    // Without a style only the size and the measuring graphics change; the frame values and
    // gradients stay.
    if (pStyle == nullptr)
        return;
    // The record shares its shape with the slider's: the frame's scale
    // switch and the paddings go by the record's names.
    if (const StyleValue* pValue = ValueOf(*pStyle, "ScaleWithSize", StyleValueKind::Int))
        m_bScaleFrame = std::get<std::int32_t>(*pValue) != 0;
    ReadFloat(*pStyle, "CornerRadius", m_fStyleCornerRadius);
    ReadFloat(*pStyle, "BorderWidth", m_fStyleBorderWidth);
    ReadFloat(*pStyle, "MarginX", m_fStylePaddingX);
    ReadFloat(*pStyle, "MarginY", m_fStylePaddingY);
    if (const StyleValue* pValue = ValueOf(*pStyle, "BackgroundGradient", StyleValueKind::Gradient))
        m_backgroundGradient = std::get<CColorGradient>(*pValue);
    if (const StyleValue* pValue = ValueOf(*pStyle, "BorderGradient", StyleValueKind::Gradient))
        m_borderGradient = std::get<CColorGradient>(*pValue);
}

void CPanelLayoutParams::Recalculate()
{
    const float s = m_fScale;
    // The switch covers radius and border only; the paddings always scale. At scale 0.5 a border
    // of 3 and a padding of 6 become 1.5 and 3, or 3 and 3 with the switch off.
    m_fCornerRadius = m_bScaleFrame ? m_fStyleCornerRadius * s : m_fStyleCornerRadius;
    m_fBorderWidth = m_bScaleFrame ? m_fStyleBorderWidth * s : m_fStyleBorderWidth;
    m_fPaddingX = m_fStylePaddingX * s;
    m_fPaddingY = m_fStylePaddingY * s;
    // Rounded up so that children never overlap the border: 3 + 1.5 gives an inset of 5.
    m_nInsetX = static_cast<int>(std::ceil(m_fPaddingX + m_fBorderWidth));
    m_nInsetY = static_cast<int>(std::ceil(m_fPaddingY + m_fBorderWidth));

    // Rounded down to whole pixels, so a width of 200.7 gives a frame 200 wide. The hug rectangle
    // is taken as it is.
    m_rcBackground = m_bHugsContent ? m_rcHug
                                    : Gdiplus::RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    const float fInsetX = static_cast<float>(m_nInsetX);
    const float fInsetY = static_cast<float>(m_nInsetY);
    // Insets wider than the panel leave an empty inner rectangle, not a
    // negative one.
    m_rcInner = Gdiplus::RectF(fInsetX, fInsetY,
                               std::max(0.0f, std::ceil(m_rcBackground.Width - 2.0f * fInsetX)),
                               std::max(0.0f, std::ceil(m_rcBackground.Height - 2.0f * fInsetY)));
    m_rcInnerPixels.left = static_cast<LONG>(m_rcInner.X + m_fOffsetX);
    m_rcInnerPixels.top = static_cast<LONG>(m_rcInner.Y + m_fOffsetY);
    // Added to the truncated left edge, so the pixel width equals the inner width whatever the
    // fraction of the offset: an inset of 5 and an offset of 10.6 give left 15, and a width of 190
    // gives right 205.
    m_rcInnerPixels.right = m_rcInnerPixels.left + static_cast<LONG>(m_rcInner.Width);
    m_rcInnerPixels.bottom = m_rcInnerPixels.top + static_cast<LONG>(m_rcInner.Height);
}
