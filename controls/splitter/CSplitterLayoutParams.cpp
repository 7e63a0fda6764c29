#include "controls/splitter/CSplitterLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The style's value of that name when its record has one of the kind.
const StyleValue* Lookup(const CMOMVX_ControlStyle& style, LPCSTR lpszName, StyleValueKind kind)
{
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    const bool bFound = nIndex >= 0 && nIndex < style.GetValueCount() &&
                        style.GetRecordDef().GetValues()[static_cast<size_t>(nIndex)].kind == kind;
    return bFound ? &style.GetValue(nIndex) : nullptr;
}

template <typename T>
void Take(const CMOMVX_ControlStyle& style, LPCSTR lpszName, StyleValueKind kind, T& target)
{
    if (const StyleValue* pValue = Lookup(style, lpszName, kind))
        target = static_cast<T>(std::get<std::conditional_t<std::is_same_v<T, float>, float, std::int32_t>>(*pValue));
}

int Positive(const int* pValue)
{
    return pValue != nullptr && *pValue > 0 ? *pValue : 0;
}

int ValueOf(const int* pValue, int nDefault)
{
    return pValue != nullptr ? *pValue : nDefault;
}

}  // namespace

CSplitterLayoutParams::CSplitterLayoutParams(const SplitterValues& values)
    : m_values(values)
{
}

CSplitterLayoutParams::~CSplitterLayoutParams() = default;

void CSplitterLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    SetMeasure(pMeasure);
    m_pStyle = pStyle;
    if (pStyle != nullptr) {
        m_fDesignWidth = static_cast<float>(pStyle->GetDesignWidth());
        m_fDesignHeight = static_cast<float>(pStyle->GetDesignHeight());
        m_fDesignAspect = m_fDesignHeight > 0.0f ? m_fDesignWidth / m_fDesignHeight : 0.0f;
        Take(*pStyle, "Orientation", StyleValueKind::Int, m_nStyleOrientation);
        Take(*pStyle, "BarThickness", StyleValueKind::Int, m_nStyleThickness);
        Take(*pStyle, "BorderWidth", StyleValueKind::Float, m_fStyleFrameWidth);
        Take(*pStyle, "ArrowSize", StyleValueKind::Float, m_fStyleGlyphSize);
        Take(*pStyle, "DragFrameWidth", StyleValueKind::Float, m_fStyleDragFrameWidth);
        Take(*pStyle, "ArrowColor", StyleValueKind::Int, m_gripColor);
        Take(*pStyle, "DragFrameColor", StyleValueKind::Int, m_dragFrameColor);
        Take(*pStyle, "DragFrameBlockedColor", StyleValueKind::Int, m_dragFrameBlockedColor);
        int nShow = m_bShowDragFrame ? 1 : 0;
        Take(*pStyle, "ShowDragFrame", StyleValueKind::Int, nShow);
        m_bShowDragFrame = nShow != 0;
    }
    m_nThickness = m_nStyleThickness;
    m_fFrameWidth = m_fStyleFrameWidth;
    m_fGlyphSize = m_fStyleGlyphSize;
    m_fDragFrameWidth = m_fStyleDragFrameWidth;
    ApplyOrientation();
}

void CSplitterLayoutParams::ApplyOrientation()
{
    const int nOverride = Positive(m_values.pOrientation);
    m_nOrientation = nOverride > 0 ? nOverride : m_nStyleOrientation;
    m_bar = CColorGradient();
    m_barFrame = CColorGradient();
    if (m_pStyle != nullptr) {
        if (const StyleValue* pValue = Lookup(*m_pStyle, "BarGradient", StyleValueKind::Gradient))
            m_bar = std::get<CColorGradient>(*pValue);
        if (const StyleValue* pValue = Lookup(*m_pStyle, "BarBorderGradient", StyleValueKind::Gradient))
            m_barFrame = std::get<CColorGradient>(*pValue);
    }
    // Copied afresh each time, so that applying twice never turns them back;
    // what counts is which way the bar lies, not the number that says it.
    if (IsHorizontal() != (m_nStyleOrientation == kHorizontal)) {
        m_bar.SwapDirection();
        m_barFrame.SwapDirection();
    }
}

void CSplitterLayoutParams::Recalculate()
{
    const float s = m_fScale;
    m_nThickness = static_cast<int>(std::floor(static_cast<float>(m_nStyleThickness) * s));
    m_fFrameWidth = m_fStyleFrameWidth * s;
    m_fGlyphSize = m_fStyleGlyphSize * s;
    m_fDragFrameWidth = m_fStyleDragFrameWidth * s;
    m_rcArea = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    UpdateBar();
    UpdateGripGlyphs();
}

void CSplitterLayoutParams::UpdateBar()
{
    const int nOverride = Positive(m_values.pThickness);
    m_nThickness = nOverride > 0 ? nOverride
                                 : static_cast<int>(std::floor(static_cast<float>(m_nStyleThickness) * m_fScale));
    const float fPosition = static_cast<float>(ValueOf(m_values.pPosition, 0));
    const float fThickness = static_cast<float>(m_nThickness);
    if (IsHorizontal()) {
        m_nLength = static_cast<int>(m_fDrawHeight);
        m_rcBar = RectF(0.0f, fPosition, m_rcArea.Width, fThickness);
    } else {
        m_nLength = static_cast<int>(m_fDrawWidth);
        m_rcBar = RectF(fPosition, 0.0f, fThickness, m_rcArea.Height);
    }
    m_rcDrag = m_rcBar;
    m_bCannotMove = ValueOf(m_values.pMinimumStart, 0) + ValueOf(m_values.pMinimumEnd, 0) + m_nThickness >= m_nLength;
    m_rcBarPixels = RECT{static_cast<LONG>(std::floor(m_rcBar.X + m_fOffsetX)),
                         static_cast<LONG>(std::floor(m_rcBar.Y + m_fOffsetY)),
                         static_cast<LONG>(std::ceil(m_rcBar.X + m_rcBar.Width + m_fOffsetX)),
                         static_cast<LONG>(std::ceil(m_rcBar.Y + m_rcBar.Height + m_fOffsetY))};
}

void CSplitterLayoutParams::UpdateGripGlyphs()
{
    const float c = std::min(std::min(m_rcBar.Width, m_rcBar.Height) - 2.0f * m_fFrameWidth, m_fGlyphSize);
    const float f = c / 2.0f;
    const float e = m_rcBar.X + m_rcBar.Width / 2.0f;
    const float g = m_rcBar.Y + m_rcBar.Height / 2.0f;
    if (IsHorizontal()) {
        // Up and down, side by side.
        m_grips[0][0] = PointF(e - f, g - f);
        m_grips[0][1] = PointF(e, g + f);
        m_grips[0][2] = PointF(e - 2.0f * f, g + f);
        m_grips[1][0] = PointF(e + f, g + f);
        m_grips[1][1] = PointF(e, g - f);
        m_grips[1][2] = PointF(e + 2.0f * f, g - f);
    } else {
        // Left and right, one above the other.
        m_grips[0][0] = PointF(e + f, g - f);
        m_grips[0][1] = PointF(e - f, g);
        m_grips[0][2] = PointF(e - f, g - 2.0f * f);
        m_grips[1][0] = PointF(e - f, g + f);
        m_grips[1][1] = PointF(e + f, g);
        m_grips[1][2] = PointF(e + f, g + 2.0f * f);
    }
}

int CSplitterLayoutParams::GetUpperLimit() const
{
    return m_nLength - m_nThickness - ValueOf(m_values.pMinimumEnd, 0);
}
