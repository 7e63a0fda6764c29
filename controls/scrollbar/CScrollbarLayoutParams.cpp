/*
 * Turns a style and the bar's current values into the rectangles and arrow triangles of the bar.
 * CopyStyle takes sizes, colours and gradients from the style, Resolve settles orientation and
 * transparency, and SetBounds stores the pixel size and runs Recalculate. That works from the
 * outside in: inner rectangle, arrow buttons, track, thumb, page areas, where later steps use the
 * results of earlier ones. The range is kept from the last Recalculate, while page, shown position
 * and the scrollable flag are read from the control at each use.
 */
#include "controls/scrollbar/CScrollbarLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/scrollbar/CMorvexScrollbar.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr float kSqrt3 = 1.7320508f;

// The largest minimum thumb length, in pixels.
constexpr float kMinThumbCap = 15.0f;

// A value of the style by name and kind; null when the record lacks it.
const StyleValue* ValueOf(const CMOMVX_ControlStyle& style, LPCSTR lpszName, StyleValueKind kind)
{
    // The kind is checked because std::get in CopyStyle throws when the variant holds another
    // type. The pointer returned points into the style.
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    if (nIndex < 0 || nIndex >= style.GetValueCount() ||
        style.GetRecordDef().GetValues()[static_cast<size_t>(nIndex)].kind != kind)
        return nullptr;
    return &style.GetValue(nIndex);
}

}  // namespace

// Keeps the reference and reads nothing through it: the bar has this object as a member and is
// still being constructed.
CScrollbarLayoutParams::CScrollbarLayoutParams(const CMorvexScrollbar& control) : m_control(control)
{
}

CScrollbarLayoutParams::~CScrollbarLayoutParams() = default;

int CScrollbarLayoutParams::GetStyleOrientation() const
{
    return m_nStyleOrientation == kHorizontal ? kHorizontal : kVertical;
}

// A null style clears only the pointer; the sizes, colours and gradients copied before stay in
// use.
void CScrollbarLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle)
{
    m_pStyle = pStyle;
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());

    const struct {
        LPCSTR lpszName;
        float* pValue;
    } floats[] = {
        {"Transparency", &m_fStyleTransparency},
        {"BorderWidth", &m_fFrameWidth},
        // The record calls the inset Margin.
        {"Margin", &m_fInset},
        {"CornerRadius", &m_fCornerRadius},
        {"ButtonBorderWidth", &m_fButtonFrameWidth},
        {"ButtonCornerRadius", &m_fButtonCornerRadius},
        {"ArrowSize", &m_fStyleArrowSize},
    };
    // A float the record lacks becomes 0, so no size of a former style remains.
    for (const auto& value : floats) {
        const StyleValue* pValue = ValueOf(*pStyle, value.lpszName, StyleValueKind::Float);
        *value.pValue = pValue != nullptr ? std::get<float>(*pValue) : 0.0f;
    }
    const struct {
        LPCSTR lpszName;
        int* pValue;
    } ints[] = {
        {"Orientation", &m_nStyleOrientation},
        {"PageHighlightColor", reinterpret_cast<int*>(&m_pressedPageColor)},
        {"ArrowColor", reinterpret_cast<int*>(&m_arrowColor)},
    };
    // Unlike the floats, a missing orientation or colour keeps the value the member had before.
    for (const auto& value : ints) {
        if (const StyleValue* pValue = ValueOf(*pStyle, value.lpszName, StyleValueKind::Int))
            *value.pValue = std::get<std::int32_t>(*pValue);
    }
    const struct {
        LPCSTR lpszName;
        CColorGradient* pGradient;
    } gradients[] = {
        {"BackgroundGradient", &m_background},
        {"BorderGradient", &m_frame},
        {"ButtonGradient", &m_button},
        {"ButtonBorderGradient", &m_buttonFrame},
    };
    for (const auto& value : gradients) {
        if (const StyleValue* pValue = ValueOf(*pStyle, value.lpszName, StyleValueKind::Gradient))
            value.pGradient->Copy(std::get<CColorGradient>(*pValue));
        else
            value.pGradient->RemoveAll();
    }
    // Both button states are derived while the button gradient still runs in the style's
    // direction; Resolve then turns all of them together.
    m_buttonHover.Copy(m_button);
    LightenGradient(m_buttonHover, 0.05);
    m_buttonPressed.Copy(m_button);
    DarkenGradient(m_buttonPressed, 0.1);
    // The copies run as the style draws them, until Resolve turns them.
    m_nGradientOrientation = GetStyleOrientation();
    Resolve();
}

// Gradients are swapped only when the orientation differs from the one they run for, so repeated
// calls do not turn them back. With a vertical style (2) and a bar set to horizontal (1), the
// first call swaps and notes 1, the next finds 1 and leaves them.
void CScrollbarLayoutParams::Resolve()
{
    const int nOwn = m_control.GetOrientation();
    m_nOrientation = nOwn == 0 ? GetStyleOrientation() : (nOwn == kHorizontal ? kHorizontal : kVertical);
    if (m_nOrientation != m_nGradientOrientation) {
        for (CColorGradient* pGradient :
             {&m_background, &m_frame, &m_button, &m_buttonFrame, &m_buttonHover, &m_buttonPressed})
            pGradient->SwapDirection();
        m_nGradientOrientation = m_nOrientation;
    }
    m_fTransparency = m_control.GetTransparency() > 0.0f ? m_control.GetTransparency() : m_fStyleTransparency;
}

void CScrollbarLayoutParams::SetBounds(const RECT& rect)
{
    m_rcWindow = rect;
    // The absolute difference also takes a rectangle with its edges swapped: left 50 and right 10
    // give a width of 40.
    m_fDrawWidth = static_cast<float>(std::abs(rect.right - rect.left));
    m_fDrawHeight = static_cast<float>(std::abs(rect.bottom - rect.top));
    m_fScale = 1.0f;
    m_nDrawLeft = rect.left + static_cast<int>(m_fOffsetX);
    m_nDrawTop = rect.top + static_cast<int>(m_fOffsetY);
    m_nDrawWidth = static_cast<int>(m_fDrawWidth);
    m_nDrawHeight = static_cast<int>(m_fDrawHeight);
    Recalculate();
}

RectF CScrollbarLayoutParams::Span(float fStart, float fLength) const
{
    if (IsHorizontal())
        return RectF(fStart, m_rcInner.Y, fLength, m_rcInner.Height);
    return RectF(m_rcInner.X, fStart, m_rcInner.Width, fLength);
}

void CScrollbarLayoutParams::Recalculate()
{
    // Has to come first: Along, Length and Span below depend on the resolved orientation.
    Resolve();

    const LONG nLeft = static_cast<LONG>(std::floor(m_fOffsetX));
    const LONG nTop = static_cast<LONG>(std::floor(m_fOffsetY));
    m_rcClient = RECT{nLeft, nTop, static_cast<LONG>(std::floor(static_cast<float>(nLeft) + m_fDrawWidth)),
                      static_cast<LONG>(std::floor(static_cast<float>(nTop) + m_fDrawHeight))};
    m_rcBar = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    m_rcInner = RectF(m_rcBar.X + m_fInset, m_rcBar.Y + m_fInset, std::max(0.0f, m_rcBar.Width - 2.0f * m_fInset),
                      std::max(0.0f, m_rcBar.Height - 2.0f * m_fInset));

    const float L = Length(m_rcInner);
    const float H = IsHorizontal() ? m_rcInner.Height : m_rcInner.Width;
    // With L = 200 and H = 16 the minimum thumb is 15, the buttons are 16 and the track is 168.
    // With L = 40 it is 10, and since 40 is less than 2 * (10 + 16) the buttons shrink to 10,
    // leaving a track of 20. A quarter of L at most for the thumb keeps the button length from
    // going negative.
    m_fMinThumb = std::min(L / 4.0f, kMinThumbCap);
    // Square buttons while there is room for them and two minimum thumbs.
    const float a = L >= 2.0f * (m_fMinThumb + H) ? H : L / 2.0f - m_fMinThumb;
    const float fStart = Along(m_rcInner);
    m_rcBackArrow = Span(fStart, a);
    m_rcForwardArrow = Span(fStart + L - a, a);
    m_fTrackStart = fStart + a;
    m_fTrackLength = L - 2.0f * a;

    // The arrow has to fit between the button's frame lines: a button of 16 with a frame of 1
    // limits it to 14.
    m_fArrowSize = std::max(0.0f, std::min(m_fStyleArrowSize, a - 2.0f * m_fButtonFrameWidth));
    LayOutGlyphs();

    // The only place the range is read, so a new minimum or maximum needs a Recalculate before
    // thumb and pixel conversion follow it. Size comes before position, because the free travel
    // depends on the thumb's length.
    m_fRange = m_control.GetMaximum() - m_control.GetMinimum();
    UpdateThumbSize();
    UpdateThumb();
}

void CScrollbarLayoutParams::LayOutGlyphs()
{
    // The triangle is as wide across the bar as the arrow size and points away from the track. For
    // size 9 the tip lies about 5.2 from the button's centre and the base about 1.7 on the other
    // side.
    const float g = m_fArrowSize;
    const float tip = g * kSqrt3 / 3.0f;
    const float base = g * kSqrt3 / 9.0f;
    // In (along, across) and then placed for the orientation.
    const auto place = [this](float fAlong, float fAcross) {
        return IsHorizontal() ? PointF(fAlong, fAcross) : PointF(fAcross, fAlong);
    };
    const float k = IsHorizontal() ? m_rcInner.Y + m_rcInner.Height / 2.0f : m_rcInner.X + m_rcInner.Width / 2.0f;
    const float cBack = Along(m_rcBackArrow) + Length(m_rcBackArrow) / 2.0f;
    const float cForward = Along(m_rcForwardArrow) + Length(m_rcForwardArrow) / 2.0f;
    m_backGlyph = {place(cBack - tip, k), place(cBack + base, k - g / 2.0f), place(cBack + base, k + g / 2.0f)};
    m_forwardGlyph = {place(cForward + tip, k), place(cForward - base, k - g / 2.0f),
                      place(cForward - base, k + g / 2.0f)};
}

void CScrollbarLayoutParams::UpdateThumbSize()
{
    float fLength = m_fTrackLength;
    // Never longer than the track, also for a bar made scrollable by hand
    // whose page covers its range.
    if (m_control.IsScrollable() && m_fRange > 0.0f)
        fLength = std::min(std::max(m_fTrackLength * m_control.GetPageSize() / m_fRange, m_fMinThumb), m_fTrackLength);
    // Only the length is new here; the start is the old one until UpdateThumbPosition runs.
    m_rcThumb = Span(Along(m_rcThumb), std::max(0.0f, fLength));
}

void CScrollbarLayoutParams::UpdateThumbPosition()
{
    // The travel of values is mapped onto the track that the thumb leaves free. With track start
    // 16, track 168, range 100 from 0 and page 50, the thumb is 84 long, and a shown position of
    // 25 puts it at 16 + 25 / 50 * 84 = 58.
    const float fLength = Length(m_rcThumb);
    float fStart = m_fTrackStart;
    const float fTravel = m_fRange - m_control.GetPageSize();
    if (m_control.IsScrollable() && fTravel > 0.0f) {
        fStart += (m_control.GetShownPosition() - m_control.GetMinimum()) / fTravel * (m_fTrackLength - fLength);
        // A position set outside the range keeps the thumb on the track.
        fStart = std::min(fStart, Along(m_rcForwardArrow) - fLength);
        fStart = std::max(fStart, m_fTrackStart);
    }
    m_rcThumb = Span(fStart, fLength);
}

void CScrollbarLayoutParams::UpdateBackPageArea()
{
    // The area starts at the arrow's outer edge and ends at the thumb's centre, so it overlaps the
    // arrow and half the thumb. A hit test has to ask those two first.
    const float fStart = Along(m_rcBackArrow);
    const float fCentre = Along(m_rcThumb) + Length(m_rcThumb) / 2.0f;
    m_rcPageBack = Span(fStart, fCentre - fStart);
}

void CScrollbarLayoutParams::UpdateForwardPageArea()
{
    const float fCentre = Along(m_rcThumb) + Length(m_rcThumb) / 2.0f;
    const float fEnd = Along(m_rcForwardArrow) + Length(m_rcForwardArrow);
    m_rcPageForward = Span(fCentre, fEnd - fCentre);
}

void CScrollbarLayoutParams::UpdateThumb()
{
    // The page areas meet at the thumb's centre, so the position has to be settled before them.
    // The length is not renewed: after a page change UpdateThumbSize must run first.
    UpdateThumbPosition();
    UpdateBackPageArea();
    UpdateForwardPageArea();
}

// The inverse of the mapping in UpdateThumbPosition: with 84 pixels of free track for 50 values,
// 42 pixels give 25. Negative distances give negative values, and the result is not clamped.
float CScrollbarLayoutParams::PixelsToValue(int nPixels) const
{
    const float fTravel = m_fTrackLength - Length(m_rcThumb);
    const float fValues = m_fRange - m_control.GetPageSize();
    // A thumb that fills the track has nowhere to go.
    if (!m_control.IsScrollable() || !(fTravel > 0.0f) || fValues == 0.0f)
        return 0.0f;
    return static_cast<float>(nPixels) * fValues / fTravel;
}
