/*
 * Holds a horizontal and a vertical scroll bar for a container, settles where they go and directs
 * input to them. The bars are children of the container's parent and notify the container. Place
 * moves, shows and hides them for a given area, and Draw then paints the shown ones and the
 * corner. For a container that relays its input there are CreateRelayed, FitBars for the layout,
 * MoveBars, DrawBars and RelayToBars. The static methods keep no state and work on the bars and
 * rectangles passed in.
 */
#include "controls/scrollbar/CScrollbarPair.h"

#include "controls/base/CMorvexControl.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr UINT kBarLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;

}  // namespace

CScrollbarPair::CScrollbarPair() = default;

CScrollbarPair::~CScrollbarPair() = default;

BOOL CScrollbarPair::Create(CMorvexControl& container, CMOMVX_ControlStyle* pStyle)
{
    // Old bars go first, so a second call replaces the pair; after a failure the pair is empty,
    // not left with the former bars.
    Destroy();
    CWnd* pParent = container.GetSafeHwnd() != nullptr ? container.GetParent() : nullptr;
    // The bars become siblings of the container, so it needs both a window and a parent.
    if (pParent == nullptr)
        return FALSE;
    m_pContainer = &container;
    auto make = [&](int nOrientation) -> std::unique_ptr<CMorvexScrollbar> {
        auto pBar = std::make_unique<CMorvexScrollbar>();
        // The pair fixes each bar's orientation itself, so one style serves both whatever
        // orientation it names.
        pBar->SetOrientation(nOrientation);
        // Made without a place: hidden until Place shows it.
        if (!pBar->CreateControlWindow(pParent, nullptr))
            return nullptr;
        pBar->AttachConfiguration(pStyle, nullptr, nullptr, "", "", FALSE);
        pBar->SetNotifyWindow(&container);
        return pBar;
    };
    m_pHorizontal = make(CScrollbarLayoutParams::kHorizontal);
    m_pVertical = make(CScrollbarLayoutParams::kVertical);
    // Both bars or none: a single one that succeeded is destroyed again.
    if (!m_pHorizontal || !m_pVertical) {
        Destroy();
        return FALSE;
    }
    return TRUE;
}

void CScrollbarPair::Destroy()
{
    m_pHorizontal.reset();
    m_pVertical.reset();
    m_pContainer = nullptr;
    m_rcCorner = RECT{0, 0, 0, 0};
}

BOOL CScrollbarPair::IsShown(const CMorvexScrollbar* pBar) const
{
    // IsWindowVisible also looks at the parent windows, so under a hidden parent no bar counts as
    // shown.
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsWindowVisible();
}

// Returns what is left of the area for the content. For an area of 200 x 100 at 0, 0, thickness 16
// and both bars, the content is 184 x 84, the vertical bar runs from 184 to 200 and down to 84,
// the horizontal one from 84 to 100 and across to 184, and the corner is the 16 x 16 left over.
// With one bar alone, it takes the full side. Without bars the area comes back unchanged.
RECT CScrollbarPair::Place(const RECT& area, int nThickness, BOOL bHorizontal, BOOL bVertical)
{
    RECT content = area;
    m_rcCorner = RECT{0, 0, 0, 0};
    if (!m_pHorizontal || !m_pVertical)
        return content;
    nThickness = std::max(0, nThickness);
    // The limit keeps the content from turning inside out in an area narrower than the bar; the
    // content is then empty and the bar gets the width there is.
    if (bVertical)
        content.right = std::max(content.left, content.right - nThickness);
    if (bHorizontal)
        content.bottom = std::max(content.top, content.bottom - nThickness);
    const auto place = [](CMorvexScrollbar& bar, BOOL bWanted, const RECT& rect) {
        if (!bWanted) {
            bar.ShowControl(SW_HIDE);
            return;
        }
        // Moved before it is shown, so that it does not appear at its former place.
        bar.MoveToRect(&rect, FALSE);
        // Over the container, so that the pointer on a bar reaches the bar.
        bar.SetControlPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    };
    place(*m_pVertical, bVertical, RECT{content.right, area.top, area.right, content.bottom});
    place(*m_pHorizontal, bHorizontal, RECT{area.left, content.bottom, content.right, area.bottom});
    if (bHorizontal && bVertical)
        m_rcCorner = RECT{content.right, content.bottom, area.right, area.bottom};
    return content;
}

void CScrollbarPair::Draw(Graphics* pGraphics) const
{
    if (pGraphics == nullptr)
        return;
    for (CMorvexScrollbar* pBar : {m_pHorizontal.get(), m_pVertical.get()}) {
        if (IsShown(pBar))
            pBar->Draw(pGraphics, FALSE, kBarLayers);
    }
    // The corner is empty unless Place wanted both bars. The vertical bar only lends its button
    // look for it.
    if (m_rcCorner.right > m_rcCorner.left && m_rcCorner.bottom > m_rcCorner.top && IsShown(m_pVertical.get())) {
        // The bars draw in the parent's coordinates; the corner too.
        Matrix saved;
        pGraphics->GetTransform(&saved);
        pGraphics->ResetTransform();
        m_pVertical->DrawBackground(
            pGraphics, RectF(static_cast<REAL>(m_rcCorner.left), static_cast<REAL>(m_rcCorner.top),
                             static_cast<REAL>(m_rcCorner.right - m_rcCorner.left),
                             static_cast<REAL>(m_rcCorner.bottom - m_rcCorner.top)));
        pGraphics->SetTransform(&saved);
    }
}

// The vertical bar goes first, the horizontal one serves when it alone is shown. Each message
// moves one page, however large the delta is. FALSE means that no bar is shown or that the
// position did not change, as at the end of the range.
BOOL CScrollbarPair::OnMouseWheel(short zDelta) const
{
    CMorvexScrollbar* pBar = IsShown(m_pVertical.get())     ? m_pVertical.get()
                             : IsShown(m_pHorizontal.get()) ? m_pHorizontal.get()
                                                            : nullptr;
    if (pBar == nullptr)
        return FALSE;
    return zDelta < 0 ? pBar->PageForward() : pBar->PageBack();
}

void CScrollbarPair::ResetContent()
{
    const struct {
        CMorvexScrollbar* pBar;
        int nOrientation;
    } bars[] = {
        {m_pHorizontal.get(), CScrollbarLayoutParams::kHorizontal},
        {m_pVertical.get(), CScrollbarLayoutParams::kVertical},
    };
    for (const auto& bar : bars) {
        if (bar.pBar == nullptr)
            continue;
        bar.pBar->ResetContent();
        // Set again after the reset, so that the pair's orientation and notify window hold
        // whatever the bar's reset does to them.
        bar.pBar->SetOrientation(bar.nOrientation);
        bar.pBar->SetNotifyWindow(m_pContainer);
    }
}

// A bar at its minimum does not count as at the end, even if its page covers everything; otherwise
// KeepInRange would jump to the end once such content grows. With range 0 to 100 and page 20,
// position 80 is at the end and 79 is not.
bool CScrollbarPair::IsAtEnd(const CMorvexScrollbar* pBar)
{
    return pBar != nullptr && pBar->GetPosition() > pBar->GetMinimum() &&
           pBar->GetMaximum() - pBar->GetPageSize() <= pBar->GetPosition();
}

// The end state has to be taken with IsAtEnd before the range changes. If the last position grows
// from 80 to 130, a bar that was at the end goes to 130 and one at 50 stays there; if it shrinks
// to 30, both go to 30. A bar that is not shown goes to 0, since the user could not scroll back.
// The new position is returned because SetPosition announces nothing.
float CScrollbarPair::KeepInRange(CMorvexScrollbar& bar, bool bWasAtEnd, float fLast, BOOL bShown)
{
    fLast = std::max(0.0f, fLast);
    float fPosition = bWasAtEnd ? fLast : std::min(bar.GetPosition(), fLast);
    if (!bShown)
        fPosition = 0.0f;
    bar.SetPosition(fPosition);
    return fPosition;
}

RECT CScrollbarPair::BarWindowRect(const RECT& rect, float fOffsetX, float fOffsetY, const RectF& bar)
{
    // Right and bottom are counted from the rounded corner, so a whole-numbered size stays the
    // same at a fractional place: a left edge of 93.5 becomes 94, and a width of 16 ends at 110.
    const LONG left = static_cast<LONG>(std::ceil(fOffsetX + static_cast<float>(rect.left) + bar.X));
    const LONG top = static_cast<LONG>(std::ceil(fOffsetY + static_cast<float>(rect.top) + bar.Y));
    return RECT{left, top, static_cast<LONG>(std::ceil(static_cast<float>(left) + bar.Width)),
                static_cast<LONG>(std::ceil(static_cast<float>(top) + bar.Height))};
}

void CScrollbarPair::DrawBars(Graphics* pGraphics, CMorvexScrollbar* pHorizontal, CMorvexScrollbar* pVertical,
                              const RectF& corner)
{
    if (pHorizontal != nullptr)
        pHorizontal->Draw(pGraphics, FALSE, kBarLayers);
    if (pVertical != nullptr)
        pVertical->Draw(pGraphics, FALSE, kBarLayers);
    // The corner is drawn under the current transform here, unlike in Draw.
    if (pHorizontal != nullptr && pVertical != nullptr)
        pVertical->DrawBackground(pGraphics, corner);
}

// TRUE only for a double click on a bar, which is then used up; all other messages return FALSE,
// also when a bar got them.
BOOL CScrollbarPair::RelayToBars(const MSG& msg, CMorvexScrollbar* pHorizontal, const RECT& horizontalBounds,
                                 CMorvexScrollbar* pVertical, const RECT& verticalBounds)
{
    struct Shown {
        CMorvexScrollbar* pBar;
        const RECT& bounds;
    };
    // The vertical bar comes first, so it gets keys and wheel whenever it has a window.
    const Shown bars[] = {{pVertical, verticalBounds}, {pHorizontal, horizontalBounds}};
    const auto inBounds = [](const RECT& bounds, POINT point) { return ::PtInRect(&bounds, point) != FALSE; };
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
        for (const Shown& shown : bars) {
            if (shown.pBar != nullptr && shown.pBar->GetSafeHwnd() != nullptr) {
                shown.pBar->PostMessage(msg.message, msg.wParam, msg.lParam);
                break;
            }
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        for (const Shown& shown : bars) {
            if (shown.pBar == nullptr || shown.pBar->GetSafeHwnd() == nullptr)
                continue;
            // Posted with the point moved into the bar's own pixels: at 190, 40 over bounds
            // starting at 184, 0 the bar receives 6, 40. The bar handles it later, after this call
            // has returned.
            if (inBounds(shown.bounds, point))
                shown.pBar->PostMessage(msg.message, msg.wParam,
                                        MAKELPARAM(point.x - shown.bounds.left, point.y - shown.bounds.top));
            else if (!shown.pBar->IsTracking())
                shown.pBar->OnMouseLeave();
        }
        break;
    }
    case WM_LBUTTONDBLCLK: {
        const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        for (const Shown& shown : bars) {
            if (shown.pBar == nullptr || !inBounds(shown.bounds, point))
                continue;
            // The second press of a double click counts as an ordinary press, so quick clicks on
            // an arrow each make a step.
            if ((msg.wParam & MK_LBUTTON) != 0)
                shown.pBar->OnLButtonDown(static_cast<UINT>(msg.wParam),
                                          CPoint(point.x - shown.bounds.left, point.y - shown.bounds.top));
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return FALSE;
}

// One bar takes room from the other direction and may make the second necessary. Area 100 x 100,
// thickness 16, content 90 x 150: the width fits at first, the height does not, so the vertical
// bar leaves 84 of width; 90 no longer fits and the horizontal bar comes too. The viewport is then
// 84 x 84 and the corner 16 x 16 at 84, 84. A bar is left out where the area is too small for its
// thickness.
void CScrollbarPair::FitBars(const RectF& area, float fThickness, SizeF content, PointF offset, const Fit& fit)
{
    const float fContentWidth = content.Width;
    const float fContentHeight = content.Height;
    const float x = area.X;
    const float y = area.Y;
    const float w = area.Width;
    const float h = area.Height;
    const float t = fThickness;
    fit.viewport = area;
    fit.horizontal = RectF(x, y + h - t, w, t);
    fit.vertical = RectF(x + w - t, y, t, h);
    fit.corner = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    fit.bHorizontal = FALSE;
    fit.bVertical = FALSE;
    if (w < fContentWidth && h >= t && t <= w) {
        fit.bHorizontal = TRUE;
        fit.viewport.Height = h - t;
        fit.bVertical = fContentHeight > h - t && t <= h - t && t <= w - t;
    } else if (h < fContentHeight && t <= w && h >= t) {
        fit.bVertical = TRUE;
        fit.viewport.Width = w - t;
        fit.bHorizontal = fContentWidth > w - t && t <= w - t && t <= h - t;
    }
    // Both bars were laid out at full length above, so each is shortened here to keep them off the
    // corner.
    if (fit.bHorizontal && fit.bVertical) {
        fit.viewport = RectF(x, y, w - t, h - t);
        fit.horizontal.Width = w - t;
        fit.vertical.Height = h - t;
        fit.corner = RectF(x + w - t, y + h - t, t, t);
    }
    fit.horizontalClient = fit.bHorizontal ? ClientOf(fit.horizontal, offset.X, offset.Y) : RECT{0, 0, 0, 0};
    fit.verticalClient = fit.bVertical ? ClientOf(fit.vertical, offset.X, offset.Y) : RECT{0, 0, 0, 0};
}

RECT CScrollbarPair::ClientOf(const RectF& rect, float fOffsetX, float fOffsetY)
{
    // Near edges round down and far edges up, so every pixel the bar touches is inside: 83.5 with
    // a width of 16 gives 83 to 100.
    return RECT{static_cast<LONG>(std::floor(fOffsetX + rect.X)), static_cast<LONG>(std::floor(fOffsetY + rect.Y)),
                static_cast<LONG>(std::ceil(fOffsetX + rect.X + rect.Width)),
                static_cast<LONG>(std::ceil(fOffsetY + rect.Y + rect.Height))};
}

// Can be called repeatedly: existing bars are kept. Leave tracking is off because RelayToBars
// calls OnMouseLeave when the pointer is elsewhere.
BOOL CScrollbarPair::CreateRelayed(CMorvexControl& container)
{
    if (!m_pHorizontal && container.GetSafeHwnd() != nullptr && Create(container)) {
        m_pHorizontal->SetTrackLeave(FALSE);
        m_pVertical->SetTrackLeave(FALSE);
    }
    return m_pHorizontal && m_pVertical;
}

// Sets every value for new content and starts both bars at 0; SetPosition does not notify the
// container.
void CScrollbarPair::StartRanges(const Range& horizontal, const Range& vertical) const
{
    const auto start = [](CMorvexScrollbar* pBar, const Range& range) {
        if (pBar == nullptr)
            return;
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(range.fMaximum);
        pBar->SetPageSize(range.fPage);
        pBar->SetLineStep(range.fLine);
        pBar->SetPosition(0.0f);
    };
    start(m_pHorizontal.get(), horizontal);
    start(m_pVertical.get(), vertical);
}

// For content that changed its size: no position is set here, so one past the new end has to be
// brought back with KeepInRange.
void CScrollbarPair::SetRanges(float fHorizontalMaximum, float fHorizontalPage, float fVerticalMaximum,
                               float fVerticalPage) const
{
    if (m_pHorizontal) {
        m_pHorizontal->SetMaximum(fHorizontalMaximum);
        m_pHorizontal->SetPageSize(fHorizontalPage);
    }
    if (m_pVertical) {
        m_pVertical->SetMaximum(fVerticalMaximum);
        m_pVertical->SetPageSize(fVerticalPage);
    }
}

// Moves both bars but neither shows nor hides them.
void CScrollbarPair::MoveBars(const RECT& rect, float fOffsetX, float fOffsetY, const RectF& horizontal,
                              const RectF& vertical, BOOL bRepaint) const
{
    if (m_pHorizontal) {
        const RECT place = BarWindowRect(rect, fOffsetX, fOffsetY, horizontal);
        m_pHorizontal->MoveToRect(&place, bRepaint);
    }
    if (m_pVertical) {
        const RECT place = BarWindowRect(rect, fOffsetX, fOffsetY, vertical);
        m_pVertical->MoveToRect(&place, bRepaint);
    }
}
