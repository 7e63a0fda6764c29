/*
 * Turns the style's values and the bar's overrides into the numbers the bar is laid out and drawn
 * with. AttachStyle copies the style into members, has ReadValues choose between those copies and
 * the overrides, then turns the tab gradients to the edge that won. Recalculate starts again from
 * the same copies and scales the button values, so a size change needs no second read of the
 * style. CentreTriangle depends on the edge chosen there and on a tab rectangle the caller
 * supplies.
 */
#include "controls/autohidebar/CAHBLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Indexed in step with m_buttonLooks, so the order must stay plain, hot, pressed; index 1 reads
// "HoverButtonGradient" and "HoverButtonBorderGradient".
constexpr LPCSTR kButtonLookNames[] = {"", "Hover", "Pressed"};

bool Opposite(int a, int b)
{
    return (a == kEdgeTop && b == kEdgeBottom) || (a == kEdgeBottom && b == kEdgeTop) ||
           (a == kEdgeRight && b == kEdgeLeft) || (a == kEdgeLeft && b == kEdgeRight);
}

}  // namespace

// Works in place, so it must be given a gradient fresh from the style: a second call with the same
// edges would turn it again.
void CAHBLayoutParams::TurnGradient(CColorGradient& gradient, int nStyleEdge, int nEdge)
{
    if (nStyleEdge == nEdge)
        return;
    // Across the bar the axis stays the same and just the order of the stops flips. Source and
    // target are one object here, so SetReversed has to cope with being handed itself.
    if (Opposite(nStyleEdge, nEdge)) {
        gradient.SetReversed(gradient);
        return;
    }
    gradient.SwapDirection();
    // Turning a quarter one way keeps the stops' order; the other way
    // mirrors them too.
    const bool bKeepsOrder = (nStyleEdge == kEdgeTop && nEdge == kEdgeLeft) ||
                             (nStyleEdge == kEdgeRight && nEdge == kEdgeBottom) ||
                             (nStyleEdge == kEdgeBottom && nEdge == kEdgeRight) ||
                             (nStyleEdge == kEdgeLeft && nEdge == kEdgeTop);
    // Swapping the axes carries top to left and bottom to right, so those pairs need nothing more.
    // From top to right the stop that lay at the outer edge would end up at the inner one, hence
    // the reversal.
    if (!bKeepsOrder)
        gradient.SetReversed(gradient);
}

// Leaves the button values unscaled; Recalculate has to follow before they fit the drawn size.
// With a null style the values read earlier stay as they are.
void CAHBLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle)
{
    m_pStyle = pStyle;
    if (pStyle == nullptr)
        return;
    // Comes before ReadValues, which derives thickness, depth and step from the draw size.
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    const CColorStyleValues values(pStyle);
    // The record's names: Side for the edge, Handle for the tab,
    // HiddenExtent for the least extent, Arrow for the triangle, Border for
    // frames, Margin for the buttons' offsets.
    m_nStyleEdge = values.Int("Side", kEdgeLeft);
    m_nSteps = values.Int("SlideSteps", 1);
    m_nStyleTab = values.Int("HandleSize", 0);
    m_nStyleHover = values.Int("HoverZoneDepth", 0);
    m_nStyleMinimum = values.Int("HiddenExtent", 0);
    m_bShowTab = values.Int("ShowHandle", 1);
    m_fLargestTriangle = values.Float("HandleArrowMaxSize");
    m_fTriangleInset = values.Float("HandleBorderWidth");
    m_triangleColor = values.Color("HandleArrowColor", 0xFF000000);
    m_tabFill = values.Gradient("HandleGradient");
    m_tabFrame = values.Gradient("HandleBorderGradient");
    m_fStyleButtonWidth = values.Float("ButtonWidth");
    m_fStyleButtonHeight = values.Float("ButtonHeight");
    m_fStyleButtonRadius = values.Float("ButtonCornerRadius");
    m_fStyleButtonFrame = values.Float("ButtonBorderWidth");
    for (size_t i = 0; i < m_buttonLooks.size(); ++i) {
        const CString state = kButtonLookNames[i];
        m_buttonLooks[i].fill = values.Gradient(state + "ButtonGradient");
        m_buttonLooks[i].frame = values.Gradient(state + "ButtonBorderGradient");
    }
    m_bStylePinShown = values.Int("ShowPinButton", 0);
    m_fStylePinRight = values.Float("PinButtonMarginRight");
    m_fStylePinTop = values.Float("PinButtonMarginTop");
    m_bStyleMenuShown = values.Int("ShowMenuButton", 0);
    m_fStyleMenuRight = values.Float("MenuButtonMarginRight");
    m_fStyleMenuTop = values.Float("MenuButtonMarginTop");
    ReadValues();
    // ReadValues has settled m_nEdge by now, and both gradients were read anew above, so each is
    // turned exactly once from the style's edge.
    TurnGradient(m_tabFill, m_nStyleEdge, m_nEdge);
    TurnGradient(m_tabFrame, m_nStyleEdge, m_nEdge);
}

float CAHBLayoutParams::ExtentSize() const
{
    return IsVertical() ? m_fDrawHeight : m_fDrawWidth;
}

void CAHBLayoutParams::ReadValues()
{
    // Its -1 members stand in for a missing override set, so the choices below need no null
    // checks.
    const AutohideOverrides none;
    const AutohideOverrides& o = m_pOverrides != nullptr ? *m_pOverrides : none;
    // The edge comes first because ExtentSize picks height or width by it. A value outside 1 to 4,
    // such as 7, ends as the left edge.
    m_nEdge = o.nEdge > 0 ? o.nEdge : m_nStyleEdge;
    if (m_nEdge < kEdgeTop || m_nEdge > kEdgeLeft)
        m_nEdge = kEdgeLeft;
    // Here 0 is a real choice, a bar that hides completely, so just negative overrides fall
    // through; a negative style value is raised to 0.
    m_nMinimum = o.nMinimumExtent >= 0 ? o.nMinimumExtent : std::max(0, m_nStyleMinimum);
    const float fSize = ExtentSize();
    // With neither override nor style value the tab takes a tenth of the extent, rounded up, and
    // the hover depth all of it, rounded down: 205 gives 21 and 205.
    m_nTab = o.nTabThickness > 0 ? o.nTabThickness
             : m_nStyleTab > 0   ? m_nStyleTab
                                 : static_cast<int>(std::ceil(fSize / 10.0f));
    m_nHover = o.nHoverDepth > 0 ? o.nHoverDepth
               : m_nStyleHover > 0 ? m_nStyleHover
                                   : static_cast<int>(std::floor(fSize));
    // An extent of 200 in 4 steps slides 50 at a time. A step count of 0 or less opens in one go
    // and keeps the division away from zero.
    m_fStep = m_nSteps > 0 ? fSize / static_cast<float>(m_nSteps) : fSize;
    auto pick = [](float fOverride, float fStyle) { return fOverride > 0.0f ? fOverride : fStyle; };
    m_fButtonWidth = pick(o.fButtonWidth, m_fStyleButtonWidth);
    m_fButtonHeight = pick(o.fButtonHeight, m_fStyleButtonHeight);
    m_fPinRight = pick(o.fPinRight, m_fStylePinRight);
    m_fPinTop = pick(o.fPinTop, m_fStylePinTop);
    m_fMenuRight = pick(o.fMenuRight, m_fStyleMenuRight);
    m_fMenuTop = pick(o.fMenuTop, m_fStyleMenuTop);
    m_fButtonRadius = m_fStyleButtonRadius;
    m_fButtonFrame = m_fStyleButtonFrame;
    m_bPinShown = o.nPinShown >= 0 ? o.nPinShown != 0 : m_bStylePinShown;
    m_bMenuShown = o.nMenuShown >= 0 ? o.nMenuShown != 0 : m_bStyleMenuShown;
}

// Rereads the unscaled values before multiplying, so repeated calls don't compound: a width of 20
// at scale 1.5 is 30 each time, not 45 on the second. Overrides are scaled like style values; the
// tab's thickness, hover depth and least extent are not multiplied.
void CAHBLayoutParams::Recalculate()
{
    if (m_pStyle == nullptr)
        return;
    ReadValues();
    const float k = m_fScale;
    m_fButtonWidth *= k;
    m_fButtonHeight *= k;
    m_fPinRight *= k;
    m_fPinTop *= k;
    m_fMenuRight *= k;
    m_fMenuTop *= k;
    m_fButtonRadius *= k;
    m_fButtonFrame *= k;
}

void CAHBLayoutParams::CentreTriangle(const RectF& rc)
{
    // For a 20 x 100 tab at the left edge with inset 2 and largest size 12, the room is 20 - 4 =
    // 16, capped to 12. Around the centre (10, 50) the tip falls on (16, 50) and the base runs
    // from (4, 44) to (4, 56).
    const float fSide = std::min(std::min(rc.Width, rc.Height) - 2.0f * m_fTriangleInset, m_fLargestTriangle);
    m_fTriangleSide = fSide;
    const float h = fSide / 2.0f;
    const float cx = rc.X + rc.Width / 2.0f;
    const float cy = rc.Y + rc.Height / 2.0f;
    switch (m_nEdge) {
    case kEdgeTop:
        m_triangle = {PointF(cx, cy + h), PointF(cx + h, cy - h), PointF(cx - h, cy - h)};
        break;
    case kEdgeBottom:
        m_triangle = {PointF(cx, cy - h), PointF(cx + h, cy + h), PointF(cx - h, cy + h)};
        break;
    case kEdgeRight:
        m_triangle = {PointF(cx - h, cy), PointF(cx + h, cy - h), PointF(cx + h, cy + h)};
        break;
    default:
        m_triangle = {PointF(cx + h, cy), PointF(cx - h, cy - h), PointF(cx - h, cy + h)};
        break;
    }
}
