/*
 * Slides a bar and the control it hosts out of one edge of an area and back, driven by the mouse,
 * timers and a pin button. m_fExtent holds how far the hosted control is out; the layout methods
 * turn it into rectangles and MoveWindows applies them to both windows. HoverLogic decides when
 * Open or Close starts, and the slide timer repeats OpenStep or CloseStep until the end is
 * reached. PreTranslateMessage passes input on to the hosted control once the activate timer has
 * marked it active. Edge, sizes and step come from m_layout, which must therefore be up to date
 * before a layout runs.
 */
#include "controls/autohidebar/CMorvexAutohideBar.h"

#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/menu/CMorvexMenuList.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "platform/user/Timers.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexAutohideBar, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexAutohideBar, CMorvexControl)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CONTEXTMENU()
    ON_WM_MBUTTONDOWN()
    ON_MESSAGE(WM_CTRL_CAPTURE_RELEASED, &CMorvexAutohideBar::OnCaptureReleased)
    ON_MESSAGE(WM_CTRL_HOST_COLLAPSE, &CMorvexAutohideBar::OnHostCollapse)
    ON_MESSAGE(WM_CTRL_MENU_NOTIFY, &CMorvexAutohideBar::OnMenuNotifyMessage)
END_MESSAGE_MAP()

namespace {

// Left and top edges in, right and bottom edges out.
bool InHalfOpen(const RectF& rc, POINT point)
{
    // A point on the seam of two touching rectangles thus belongs to one of them: with X 10 and
    // Width 20, 10 to 29 are in and 30 is out.
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    return x >= rc.X && x < rc.X + rc.Width && y >= rc.Y && y < rc.Y + rc.Height;
}

// Every edge in.
bool InClosed(const RectF& rc, POINT point)
{
    // With X 0 and Width 20 the point 20 still counts, one pixel more than InHalfOpen takes.
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    return x >= rc.X && x <= rc.X + rc.Width && y >= rc.Y && y <= rc.Y + rc.Height;
}

// The strip of the thickness along the edge of a w x h area.
RectF Strip(int nEdge, float fThickness, float w, float h)
{
    switch (nEdge) {
    case kEdgeTop:
        return RectF(0.0f, 0.0f, w, fThickness);
    case kEdgeRight:
        return RectF(w - fThickness, 0.0f, fThickness, h);
    case kEdgeBottom:
        return RectF(0.0f, h - fThickness, w, fThickness);
    default:
        return RectF(0.0f, 0.0f, fThickness, h);
    }
}

// The casts through short keep negative coordinates intact: -5 is packed as 0xFFFB and PointOf
// reads it back as -5. Points left of or above a window do occur once messages are shifted.
LPARAM PointParam(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)), static_cast<WORD>(static_cast<short>(point.y)));
}

POINT PointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

// m_layout keeps the address of m_overrides, so a later assignment to m_overrides counts at the
// next ReadValues without being handed over again.
CMorvexAutohideBar::CMorvexAutohideBar() : CMorvexControl("AutohideBar"), m_layout(&m_overrides)
{
    m_pParams = &m_layout;
}

CMorvexAutohideBar::~CMorvexAutohideBar()
{
    // The window is destroyed here, while the object is still of this class; in the base's
    // destructor, virtual calls and messages would no longer reach this class's handlers.
    if (GetSafeHwnd() != nullptr)
        SendToParent(WM_CTRL_DESTROYING, reinterpret_cast<WPARAM>(this), 0);
    // The menu's window goes before this one.
    m_pPopup = nullptr;
    // m_pPopup points at the object m_pMenu owns, so it is cleared first and at no moment refers
    // to a deleted menu.
    m_pMenu.reset();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Configuration ---------------------------------------------------------------------

void CMorvexAutohideBar::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // The menu is made once, and just when the bar has a window and a parent; a call made too
    // early leaves it to a later one. It is a child of the bar's parent, not of the bar, so it can
    // lie outside the bar's narrow window.
    if (!m_pMenu && GetSafeHwnd() != nullptr && GetParent() != nullptr) {
        m_pMenu = std::make_unique<CMorvexMenu>();
        m_pMenu->SetPopupOwner(this);
        m_pMenu->SetOwnerWindow(this);
        m_pMenu->CreateControlWindow(GetParent(), nullptr);
        m_pMenu->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
        m_pPopup = m_pMenu.get();
    }
    // AttachStyle chooses the values and Recalculate scales them. Both precede LoadPictures, which
    // looks at the visibility flags they set.
    m_layout.AttachStyle(m_pStyle);
    m_layout.Recalculate();
    ClosePopup();
    // A bar that is not a preview shows its buttons too.
    LoadPictures();
    EnableSampleContent(bSample);
}

void CMorvexAutohideBar::FillSampleContent()
{
    LoadPictures();
}

// Loads just what the layout shows, so it has to run again whenever a style or override may have
// switched a button on. Pictures of a button switched off stay loaded; drawing checks the flags
// itself.
void CMorvexAutohideBar::LoadPictures()
{
    if (m_layout.m_bPinShown) {
        m_pUnpinned.reset(LoadBitmapFromResource(kUnpinnedPicture, "PNG"));
        m_pPinnedPicture.reset(LoadBitmapFromResource(kPinnedPicture, "PNG"));
    }
    if (m_layout.m_bMenuShown)
        m_pMenuPicture.reset(LoadBitmapFromResource(kMenuPicture, "PNG"));
}

// The bitmap stays the bar's: callers must not delete it, and the pointer ends with the next
// LoadPictures or ResetContent that replaces it. It is null for a picture not loaded yet.
Bitmap* CMorvexAutohideBar::GetPicture(UINT nId) const
{
    switch (nId) {
    case kUnpinnedPicture:
        return m_pUnpinned.get();
    case kPinnedPicture:
        return m_pPinnedPicture.get();
    case kMenuPicture:
        return m_pMenuPicture.get();
    default:
        return nullptr;
    }
}

// Reads the style anew instead of adjusting the current values, because the tab gradients are
// turned in place and must start from the style's own. The refit comes before LayOutNow, which
// takes its sizes from the layout's draw size.
void CMorvexAutohideBar::ApplyStyle()
{
    m_layout.AttachStyle(m_pStyle);
    m_layout.Refit();
    LayOutNow();
    m_layout.CentreTriangle(m_rcTabBackground);
    LoadPictures();
    DropBackgroundCache();
}

void CMorvexAutohideBar::ResetContent()
{
    m_pStyle = nullptr;
    m_pHosted = nullptr;
    // 0 leaves the edge, thickness, depth and button lengths to the style, but it counts as a
    // value for the other three: a least extent of 0 and both buttons hidden.
    m_overrides = AutohideOverrides{0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0};
    m_fExtent = 0.0f;
    m_bExpanded = m_bPinned = m_bActive = m_bShowPending = m_bHidePending = FALSE;
    m_bTracking = m_bTrackLeave = FALSE;
    m_bPinPressed = m_bPinHot = m_bMenuPressed = m_bMenuHot = FALSE;
    m_nShowDelay = m_nHideDelay = 0;
    m_pUnpinned.reset();
    m_pPinnedPicture.reset();
    m_pMenuPicture.reset();
}

// The hosted control is borrowed: a replaced one loses the bar as its owner window but is not
// deleted. Null detaches the current control, and passing the same one again just renews the link.
void CMorvexAutohideBar::SetHostedControl(CMorvexControl* pControl)
{
    if (m_pHosted != nullptr && m_pHosted != pControl)
        m_pHosted->SetOwnerWindow(nullptr);
    m_pHosted = pControl;
    if (m_pHosted != nullptr) {
        m_pHosted->SetOwnerWindow(this);
        // Above the hosted control: the mouse reaches the bar, which
        // passes it on.
        if (GetSafeHwnd() != nullptr)
            ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // A bar not laid out yet places it when it is.
        if (m_fExtent >= 0.0f)
            MoveWindows();
    }
}

void CMorvexAutohideBar::SetOverrides(const AutohideOverrides& overrides)
{
    m_overrides = overrides;
    // The tab gradients turn to the new edge.
    ApplyStyle();
}

// Milliseconds, as they go to SetTimer. Values of 0 or less make the bar open or close at once,
// without a timer. A timer already running keeps its old period.
void CMorvexAutohideBar::SetDelays(int nShowDelay, int nHideDelay)
{
    m_nShowDelay = nShowDelay;
    m_nHideDelay = nHideDelay;
}

// The rectangle is in the parent's client coordinates, the space in which MoveWindows places both
// windows. The parent's client area is noted too, as OpenPopup keeps the menu within it.
void CMorvexAutohideBar::MoveToRect(const RECT* pRect, BOOL)
{
    if (pRect == nullptr)
        return;
    m_layout.FitToRect(pRect);
    m_rcBar = RectF(static_cast<REAL>(pRect->left), static_cast<REAL>(pRect->top),
                    static_cast<REAL>(pRect->right - pRect->left), static_cast<REAL>(pRect->bottom - pRect->top));
    if (GetSafeHwnd() != nullptr && GetParent() != nullptr) {
        CRect client;
        GetParent()->GetClientRect(&client);
        m_layout.m_rcParent = client;
    }
    LayOutNow();
    DropBackgroundCache();
}

// --- Layout ------------------------------------------------------------------------------------

void CMorvexAutohideBar::LayOutNow()
{
    // Whole-pixel sizes keep the hosted control from changing size by a pixel as rounding varies
    // during a slide.
    m_rcDesign = RectF(m_layout.m_fOffsetX, m_layout.m_fOffsetY, std::floor(m_layout.m_fDrawWidth),
                       std::floor(m_layout.m_fDrawHeight));
    const float fFull = ExtentSize();
    const float fLeast = static_cast<float>(m_layout.m_nMinimum);
    // A negative extent means no layout has run yet, so an expanded bar goes straight to full
    // size. What is neither fully open nor down at the least extent is in mid-slide and keeps its
    // extent.
    if (m_bPinned || (m_bExpanded && (m_fExtent < 0.0f || m_fExtent >= fFull)))
        LayOutExpanded();
    else if (!m_bExpanded && m_fExtent <= fLeast)
        LayOutCollapsed();
    else
        PlaceAtExtent();
    MoveWindows();
}

// Sets m_fExtent itself, so callers such as the pin can jump here from any point of a slide.
// PlaceAtExtent runs first because it writes m_rcHover too, and the line after it has to win.
void CMorvexAutohideBar::LayOutExpanded()
{
    const float W = m_rcDesign.Width;
    const float H = m_rcDesign.Height;
    const int nEdge = m_layout.m_nEdge;
    m_fExtent = ExtentSize();
    PlaceAtExtent();
    // Open, the hover zone is the band of the hover depth, whatever the tab.
    m_rcHover = Strip(nEdge, static_cast<float>(m_layout.m_nHover), W, H);
}

// The resting state, also used to jump shut without a slide. The strip left on screen is both tab
// and hover zone, which is what lets the mouse find the bar again.
void CMorvexAutohideBar::LayOutCollapsed()
{
    const float W = m_rcDesign.Width;
    const float H = m_rcDesign.Height;
    const int nEdge = m_layout.m_nEdge;
    const float T = static_cast<float>(m_layout.m_nTab);
    const float D = static_cast<float>(m_layout.m_nHover);
    const float m = static_cast<float>(m_layout.m_nMinimum);
    m_fExtent = m;
    // At the top and bottom the hosted control still shows by the least extent, so the strip must
    // cover that as well as the tab: tab 20 and least extent 35 give 35. At the sides the tab
    // alone decides.
    const float t = m_layout.IsVertical() ? std::max(T, m) : T;
    m_rcWindowArea = Strip(nEdge, t, W, H);
    // Across the height the least extent stays in; across the width none.
    m_rcHosted = HostedAt(m_layout.IsVertical() ? m : 0.0f);
    m_rcTab = RectF(0.0f, 0.0f, m_rcWindowArea.Width, m_rcWindowArea.Height);
    m_rcTabBackground = m_rcTab;
    m_rcHover = m_rcTab;
    // A band from the hosted control's outer edge that reaches further in
    // than the strip is the hover zone instead.
    if (nEdge == kEdgeTop && m - H + D > t)
        m_rcHover = RectF(0.0f, m - H, W, D);
    else if (nEdge == kEdgeBottom && 2.0f * H - m - D < H - t)
        m_rcHover = RectF(0.0f, H - m - D + t, W, D);
    PlaceButtons();
}

// Lays out any point of a slide from m_fExtent. Window area and hosted control are in design-area
// coordinates; tab, hover zone and buttons are in the bar's client coordinates.
void CMorvexAutohideBar::PlaceAtExtent()
{
    const float W = m_rcDesign.Width;
    const float H = m_rcDesign.Height;
    const int nEdge = m_layout.m_nEdge;
    const float T = static_cast<float>(m_layout.m_nTab);
    const float D = static_cast<float>(m_layout.m_nHover);
    const float e = m_fExtent;
    // The window does not get thinner than the tab, so the tab stays whole while the extent is
    // still small.
    const float th = std::max(T, e);
    m_rcWindowArea = Strip(nEdge, th, W, H);
    m_rcHosted = HostedAt(e);
    const float ww = m_rcWindowArea.Width;
    const float wh = m_rcWindowArea.Height;
    m_rcTab = Strip(nEdge, T, ww, wh);
    m_rcTabBackground = m_rcTab;
    m_rcHover = m_rcTab;
    switch (nEdge) {
    case kEdgeTop:
        // With height 300, extent 100, depth 300 and tab 20 the band runs from -200 to 100. It
        // reaches past the tab, so it replaces the tab as hover zone and covers all that is
        // visible.
        if (e - H + D > T)
            m_rcHover = RectF(0.0f, e - H, W, D);
        break;
    case kEdgeBottom:
        // The test is made in design-area coordinates, while the result adds th to move into the
        // window, whose top lies at H - th. With height 300, extent 100 and depth 300 the band
        // starts at 200 in the area, which is 0 in the window.
        if (2.0f * H - e - D < H - T)
            m_rcHover = RectF(0.0f, H - e - D + th, W, D);
        break;
    default:
        if (D > T)
            m_rcHover = Strip(nEdge, D, ww, wh);
        break;
    }
    PlaceButtons();
}

// The hosted control is shifted, not resized: at the left edge with width 200 and extent 50 it
// starts at -150 and shows its right quarter. Its content therefore needs no new layout at each
// step.
RectF CMorvexAutohideBar::HostedAt(float e) const
{
    const float W = m_rcDesign.Width;
    const float H = m_rcDesign.Height;
    switch (m_layout.m_nEdge) {
    case kEdgeTop:
        return RectF(0.0f, e - H, W, H);
    case kEdgeBottom:
        return RectF(0.0f, H - e, W, H);
    case kEdgeRight:
        return RectF(W - e, 0.0f, W, H);
    default:
        return RectF(e - W, 0.0f, W, H);
    }
}

// Needs m_rcHosted, m_rcWindowArea and m_rcTabBackground in place, so the layout methods call it
// last. The buttons hang on the hosted control and travel with it during a slide.
void CMorvexAutohideBar::PlaceButtons()
{
    // At the hosted control's top-right corner, in the bar's client
    // coordinates; the tab triangle on the tab.
    const float fRight = m_rcHosted.X - m_rcWindowArea.X + m_rcDesign.Width;
    const float fTop = m_rcHosted.Y - m_rcWindowArea.Y;
    const float bw = m_layout.m_fButtonWidth;
    const float bh = m_layout.m_fButtonHeight;
    m_rcPin = RectF(fRight - m_layout.m_fPinRight - bw, fTop + m_layout.m_fPinTop, bw, bh);
    m_rcMenu = RectF(fRight - m_layout.m_fMenuRight - bw, fTop + m_layout.m_fMenuTop, bw, bh);
    m_layout.CentreTriangle(m_rcTabBackground);
}

// Applies the rectangles of the last layout and computes none, so each change of layout must be
// followed by a call. The z-order is left alone, since SetHostedControl has put the bar on top.
void CMorvexAutohideBar::MoveWindows()
{
    const float fLeft = m_rcBar.X + m_rcDesign.X;
    const float fTop = m_rcBar.Y + m_rcDesign.Y;
    if (GetSafeHwnd() != nullptr) {
        const RectF& w = m_rcWindowArea;
        ::SetWindowPos(m_hWnd, nullptr, static_cast<int>(std::lround(fLeft + w.X)),
                       static_cast<int>(std::lround(fTop + w.Y)), static_cast<int>(std::lround(w.Width)),
                       static_cast<int>(std::lround(w.Height)), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_pHosted != nullptr) {
        const RectF& h = m_rcHosted;
        const LONG x = static_cast<LONG>(std::lround(fLeft + h.X));
        const LONG y = static_cast<LONG>(std::lround(fTop + h.Y));
        const RECT rc{x, y, x + static_cast<LONG>(std::lround(h.Width)), y + static_cast<LONG>(std::lround(h.Height))};
        m_pHosted->MoveToRect(&rc, FALSE);
    }
}

// --- Opening and closing -------------------------------------------------------------------

BOOL CMorvexAutohideBar::OpenStep()
{
    const float fFull = ExtentSize();
    // With a full extent of 200 and a step of 50 the calls give 50, 100, 150, 200. The inner max
    // lets a bar not laid out yet, at a negative extent, start from 0.
    m_fExtent = std::min(fFull, std::max(m_fExtent, 0.0f) + m_layout.m_fStep);
    const BOOL bEnd = m_fExtent >= fFull;
    // Set from the first step on, so that further mouse moves in the hover zone don't call Open
    // again.
    m_bExpanded = TRUE;
    if (bEnd)
        LayOutExpanded();
    else
        PlaceAtExtent();
    MoveWindows();
    // Setting a timer that is already running restarts it, so the activation is counted from the
    // latest step.
    StartTimer(kActivateTimer, kActivateDelay);
    Redraw();
    return bEnd;
}

BOOL CMorvexAutohideBar::CloseStep()
{
    // Cleared before anything moves: input stops going to the hosted control, and an activate
    // timer still running finds m_bExpanded FALSE and doesn't show the control again.
    m_bActive = FALSE;
    m_bExpanded = FALSE;
    if (m_pHosted != nullptr) {
        m_pHosted->ShowControl(SW_HIDE);
        m_pHosted->EnableControl(FALSE);
    }
    const float fLeast = static_cast<float>(m_layout.m_nMinimum);
    m_fExtent = std::max(fLeast, m_fExtent - m_layout.m_fStep);
    const BOOL bEnd = m_fExtent <= fLeast;
    if (bEnd)
        LayOutCollapsed();
    else
        PlaceAtExtent();
    MoveWindows();
    Redraw();
    return bEnd;
}

// The first step is taken at once and the timer does the rest. Opening and closing share one timer
// and one extent, so a bar caught while closing turns round where it is, without a jump.
void CMorvexAutohideBar::Open()
{
    m_nSliding = 1;
    if (OpenStep()) {
        m_nSliding = 0;
        StopTimer(kSlideTimer);
    } else {
        StartTimer(kSlideTimer, kSlidePeriod);
    }
}

void CMorvexAutohideBar::Close()
{
    m_nSliding = -1;
    if (CloseStep()) {
        m_nSliding = 0;
        StopTimer(kSlideTimer);
    } else {
        StartTimer(kSlideTimer, kSlidePeriod);
    }
}

// The bar sits above the hosted control and takes the mouse, so the hosted control has to be told
// that the mouse has gone. Clearing m_bTracking makes the next TrackLeave ask again.
void CMorvexAutohideBar::PostLeaveToHosted()
{
    if (m_pHosted != nullptr && m_pHosted->GetSafeHwnd() != nullptr)
        m_pHosted->PostMessage(WM_MOUSELEAVE, 0, 0);
    m_bTracking = FALSE;
}

// bMove tells a real mouse move from a check made after a capture ends. Moves are ignored while
// the menu is open, so reaching for an item outside the hover zone doesn't close the bar; the
// other check runs regardless.
void CMorvexAutohideBar::HoverLogic(POINT point, bool bMove)
{
    if (m_bPinned || (bMove && IsPopupOpen()))
        return;
    if (InClosed(m_rcHover, point)) {
        if (m_bHidePending) {
            StopTimer(kHideTimer);
            m_bHidePending = FALSE;
        }
        if (!m_bExpanded) {
            if (m_nShowDelay <= 0) {
                Open();
            } else if (!m_bShowPending) {
                // The pending flag keeps later moves from restarting the timer, so the delay
                // counts from the first move into the zone and not from the last. The hide delay
                // below works the same way.
                StartTimer(kShowTimer, static_cast<UINT>(m_nShowDelay));
                m_bShowPending = TRUE;
            }
        }
    } else {
        if (m_bShowPending) {
            StopTimer(kShowTimer);
            m_bShowPending = FALSE;
        }
        if (m_bExpanded) {
            if (m_nHideDelay <= 0) {
                PostLeaveToHosted();
                Close();
            } else if (!m_bHidePending) {
                StartTimer(kHideTimer, static_cast<UINT>(m_nHideDelay));
                m_bHidePending = TRUE;
            }
        }
    }
    m_bPinHot = m_layout.m_bPinShown && InHalfOpen(m_rcPin, point);
    m_bMenuHot = m_layout.m_bMenuShown && InHalfOpen(m_rcMenu, point);
    if (bMove) {
        // Dragging off a pressed button gives the press up for good: coming back with the mouse
        // still down doesn't restore it.
        if (m_bPinPressed && !m_bPinHot)
            m_bPinPressed = FALSE;
        if (m_bMenuPressed && !m_bMenuHot)
            m_bMenuPressed = FALSE;
    }
}

// --- Timers and input ----------------------------------------------------------------------

void CMorvexAutohideBar::StartTimer(UINT_PTR nId, UINT nPeriod)
{
    if (GetSafeHwnd() != nullptr)
        ::SetTimer(m_hWnd, nId, nPeriod, nullptr);
}

void CMorvexAutohideBar::StopTimer(UINT_PTR nId)
{
    if (GetSafeHwnd() != nullptr)
        ::KillTimer(m_hWnd, nId);
}

void CMorvexAutohideBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kActivateTimer:
        StopTimer(kActivateTimer);
        // The bar may have begun to close since the timer was set, so the state is taken from
        // m_bExpanded rather than assumed.
        m_bActive = m_bExpanded;
        if (m_bExpanded && m_pHosted != nullptr) {
            m_pHosted->ShowControl(SW_SHOW);
            m_pHosted->EnableControl(TRUE);
        }
        Redraw();
        break;
    case kShowTimer:
        StopTimer(kShowTimer);
        // A WM_TIMER already queued can still arrive after KillTimer; the flag makes such a late
        // one do nothing.
        if (m_bShowPending) {
            m_bShowPending = FALSE;
            Open();
        }
        break;
    case kHideTimer:
        StopTimer(kHideTimer);
        if (m_bHidePending) {
            m_bHidePending = FALSE;
            PostLeaveToHosted();
            Close();
        }
        break;
    case kSlideTimer: {
        // The direction is read at each tick, so a reversal needs no second timer. With no slide
        // under way the tick just stops the timer.
        const BOOL bEnd = m_nSliding > 0 ? OpenStep() : m_nSliding < 0 ? CloseStep() : TRUE;
        if (bEnd) {
            m_nSliding = 0;
            StopTimer(kSlideTimer);
        }
        break;
    }
    default:
        break;
    }
}

void CMorvexAutohideBar::TrackLeave()
{
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
}

POINT CMorvexAutohideBar::CursorInClient() const
{
    POINT point{0, 0};
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    return point;
}

void CMorvexAutohideBar::OnMouseMove(UINT, CPoint point)
{
    // Without tracking no leave would ever close the bar.
    TrackLeave();
    const BOOL bPinHot = m_bPinHot;
    const BOOL bMenuHot = m_bMenuHot;
    HoverLogic(POINT{point.x, point.y}, true);
    if (bPinHot != m_bPinHot || bMenuHot != m_bMenuHot)
        Redraw();
}

LRESULT CMorvexAutohideBar::OnCaptureReleased(WPARAM, LPARAM)
{
    // OnMouseLeave did nothing while the hosted control held the mouse, so the position is looked
    // up now and a bar the mouse has left can close.
    HoverLogic(CursorInClient(), false);
    return 0;
}

void CMorvexAutohideBar::OnMouseLeave()
{
    // Windows ends the tracking when it sends the leave, so the next move has to request it again.
    m_bTracking = FALSE;
    // The hosted control holds the mouse: its release runs the hover logic.
    if (m_pHosted != nullptr && m_pHosted->IsCapturingMouse())
        return;
    m_bPinPressed = m_bPinHot = m_bMenuPressed = m_bMenuHot = FALSE;
    if (m_bShowPending) {
        StopTimer(kShowTimer);
        m_bShowPending = FALSE;
    }
    if (!m_bPinned && m_bExpanded) {
        if (m_nHideDelay < 1) {
            PostLeaveToHosted();
            Close();
        } else if (!m_bHidePending) {
            StartTimer(kHideTimer, static_cast<UINT>(m_nHideDelay));
            m_bHidePending = TRUE;
        }
    }
    Redraw();
}

// The menu button toggles: with the menu closed a press opens it, with the menu open a press there
// or elsewhere on the bar closes it.
void CMorvexAutohideBar::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    const POINT pt{point.x, point.y};
    if (m_layout.m_bPinShown)
        m_bPinPressed = InHalfOpen(m_rcPin, pt);
    if (m_layout.m_bMenuShown) {
        m_bMenuPressed = InHalfOpen(m_rcMenu, pt);
        if (m_bMenuPressed && !IsPopupOpen()) {
            OpenPopup();
            Redraw();
            return;
        }
        ClosePopup();
    }
    Redraw();
}

void CMorvexAutohideBar::OnLButtonUp(UINT, CPoint point)
{
    TrackLeave();
    // The pin changes just when press and release both fall on it. The parent gets the bar in
    // wParam and the new state, 1 or 0, in lParam, through a posted message, so it acts after this
    // handler is done.
    if (m_bPinPressed && InHalfOpen(m_rcPin, POINT{point.x, point.y})) {
        m_bPinned = !m_bPinned;
        PostToParent(WM_CTRL_PIN_CHANGED, reinterpret_cast<WPARAM>(this), m_bPinned ? 1 : 0);
        if (m_bPinned) {
            // Pinned stays open: no pending hide, no closing slide.
            StopTimer(kHideTimer);
            StopTimer(kSlideTimer);
            m_bHidePending = FALSE;
            m_nSliding = 0;
            m_bExpanded = TRUE;
            LayOutExpanded();
            MoveWindows();
        } else {
            m_layout.CentreTriangle(m_rcHover);
        }
    }
    m_bPinPressed = FALSE;
    m_bMenuPressed = FALSE;
    Redraw();
}

void CMorvexAutohideBar::OnMButtonDown(UINT, CPoint)
{
    ClosePopup();
}

void CMorvexAutohideBar::OnContextMenu(CWnd*, CPoint point)
{
    ClosePopup();
    if (m_pHosted != nullptr && m_bExpanded && m_bActive && m_pHosted->GetSafeHwnd() != nullptr) {
        if (m_pMenu)
            m_pMenu->ClearHover();
        // WM_CONTEXTMENU carries screen coordinates, so the point is passed on without the shift
        // that mouse messages get in PreTranslateMessage.
        m_pHosted->PostMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pHosted->GetSafeHwnd()),
                               PointParam(POINT{point.x, point.y}));
    }
}

LRESULT CMorvexAutohideBar::OnMenuNotifyMessage(WPARAM wParam, LPARAM)
{
    if (wParam != 0)
        ClosePopup();
    return 0;
}

// Shuts the bar in one move, without the closing steps. The slide is stopped first so that no
// later tick goes on from the old direction; a pinned bar ignores the request.
LRESULT CMorvexAutohideBar::OnHostCollapse(WPARAM, LPARAM)
{
    if (m_bExpanded && m_pHosted != nullptr && !m_bPinned) {
        PostLeaveToHosted();
        m_bPinHot = FALSE;
        m_bExpanded = FALSE;
        StopTimer(kSlideTimer);
        m_nSliding = 0;
        LayOutCollapsed();
        MoveWindows();
        Redraw();
    }
    return 0;
}

// --- Pop-up menu ----------------------------------------------------------------------------

BOOL CMorvexAutohideBar::IsPopupOpen() const
{
    return m_pMenu && m_pMenu->IsOpen();
}

void CMorvexAutohideBar::OpenPopup()
{
    if (!m_pMenu || m_pMenu->GetItemCount() == 0 || GetSafeHwnd() == nullptr || GetParent() == nullptr)
        return;
    // An empty menu doesn't open, so the size read here belongs to a menu with items.
    const RECT size = m_pMenu->GetMenuRect();
    const LONG w = size.right - size.left;
    const LONG h = size.bottom - size.top;
    // The menu button in the parent's client coordinates.
    POINT corner{0, 0};
    ::MapWindowPoints(m_hWnd, GetParent()->GetSafeHwnd(), &corner, 1);
    // Rounded outwards, so the menu doesn't overlap a button that ends between two pixels.
    const RECT a{corner.x + static_cast<LONG>(std::floor(m_rcMenu.X)), corner.y + static_cast<LONG>(std::floor(m_rcMenu.Y)),
                 corner.x + static_cast<LONG>(std::ceil(m_rcMenu.X + m_rcMenu.Width)),
                 corner.y + static_cast<LONG>(std::ceil(m_rcMenu.Y + m_rcMenu.Height))};
    const RECT& bounds = m_layout.m_rcParent;
    // In order of preference: below, above, right, left, each with two alignments. For a button
    // from (200, 10) to (220, 30), a 150 x 100 menu and a 300 x 400 parent, the first would end at
    // 350 and fails; the second, at (70, 30), ends at (220, 130) and is taken.
    const POINT tries[] = {
        {a.left, a.bottom},      {a.right - w, a.bottom},  {a.left, a.top - h},      {a.right - w, a.top - h},
        {a.right, a.top},        {a.right, a.bottom - h},  {a.left - w, a.top},      {a.left - w, a.bottom - h},
    };
    // The top-left corner of the parent is the fallback when no place holds the whole menu.
    POINT at{bounds.left, bounds.top};
    for (const POINT& p : tries) {
        if (p.x >= bounds.left && p.y >= bounds.top && p.x + w <= bounds.right && p.y + h <= bounds.bottom) {
            at = p;
            break;
        }
    }
    const RECT placed{at.x, at.y, at.x + w, at.y + h};
    m_pMenu->MoveToRect(&placed, FALSE);
    // Kept relative to the bar's client origin, since RouteToPopup compares it with the points of
    // the bar's own messages.
    m_layout.m_rcPopup = RectF(static_cast<REAL>(at.x - corner.x), static_cast<REAL>(at.y - corner.y),
                               static_cast<REAL>(w), static_cast<REAL>(h));
    CaptureMouse();
    m_pMenu->SetOpen(TRUE);
}

// Undoes OpenPopup and may be called at any time: with no menu, or a closed one, it returns before
// touching the mouse or asking for a redraw.
void CMorvexAutohideBar::ClosePopup()
{
    if (!IsPopupOpen())
        return;
    m_pMenu->ShowControl(SW_HIDE);
    m_pMenu->ResetSelection();
    RestoreMouse();
    m_pMenu->SetOpen(FALSE);
    Redraw();
}

// The list gets a plain pointer while the bar keeps ownership, so the entry must be taken out with
// UnregisterPopups before the bar is destroyed.
void CMorvexAutohideBar::RegisterPopups(CMorvexMenuList* pList)
{
    if (pList != nullptr && m_pMenu)
        pList->AddMenu(m_pMenu.get());
}

void CMorvexAutohideBar::UnregisterPopups(CMorvexMenuList* pList)
{
    if (pList != nullptr && m_pMenu)
        pList->RemoveMenu(m_pMenu.get());
}

// --- Routing ------------------------------------------------------------------------------------

BOOL CMorvexAutohideBar::RouteToPopup(const MSG* pMsg)
{
    if (!IsPopupOpen())
        return FALSE;
    const POINT point = PointOf(pMsg->lParam);
    if (!InHalfOpen(m_layout.m_rcPopup, point))
        return FALSE;
    // From the bar's client coordinates to the menu's: with the popup at (-130, 20), a point
    // (-100, 50) becomes (30, 30).
    const POINT inMenu{point.x - static_cast<LONG>(m_layout.m_rcPopup.X),
                       point.y - static_cast<LONG>(m_layout.m_rcPopup.Y)};
    m_pMenu->PostMessage(pMsg->message, pMsg->wParam, PointParam(inMenu));
    return TRUE;
}

BOOL CMorvexAutohideBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexControl::PreTranslateMessage(pMsg);
    const UINT nMessage = pMsg->message;
    // The menu's messages are known by its address in lParam and are dealt with before the mouse
    // code, which would read lParam as a point.
    if (m_pMenu && pMsg->lParam == reinterpret_cast<LPARAM>(m_pMenu.get())) {
        // A pick of the bar's menu belongs to the bar's owner.
        if (nMessage != WM_CTRL_MENU_NOTIFY)
            PostMessageToOwner(pMsg);
        return CMorvexControl::PreTranslateMessage(pMsg);
    }
    const bool bMouse = nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONDOWN || nMessage == WM_LBUTTONUP ||
                        nMessage == WM_RBUTTONDOWN || nMessage == WM_MBUTTONDOWN || nMessage == WM_LBUTTONDBLCLK;
    if (m_pHosted != nullptr && m_bExpanded && m_bActive && m_pHosted->GetSafeHwnd() != nullptr) {
        // From the bar's window to the hosted control's. In a slide at the left edge, width 200
        // and extent 50, dx is -150, so a click at 10 reaches the hosted control at 160, the spot
        // seen under the mouse.
        const LONG dx = static_cast<LONG>(std::lround(m_rcHosted.X - m_rcWindowArea.X));
        const LONG dy = static_cast<LONG>(std::lround(m_rcHosted.Y - m_rcWindowArea.Y));
        auto postMoved = [this, pMsg, dx, dy]() {
            const POINT point = PointOf(pMsg->lParam);
            m_pHosted->PostMessage(pMsg->message, pMsg->wParam, PointParam(POINT{point.x - dx, point.y - dy}));
        };
        if (bMouse) {
            // The menu lies on top, so it gets the message first, and what it takes goes neither
            // to the hosted control nor to the bar.
            if (RouteToPopup(pMsg))
                return TRUE;
            if (IsPopupOpen() && (nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONDBLCLK))
                m_pMenu->ClearHover();
            postMoved();
            if (nMessage == WM_LBUTTONDBLCLK)
                return TRUE;
            // Apart from double clicks, the bar handles the message as well: its hover logic and
            // buttons depend on the same moves and clicks.
            return CMorvexControl::PreTranslateMessage(pMsg);
        }
        m_pHosted->PostMessage(nMessage, pMsg->wParam, pMsg->lParam);
        return CMorvexControl::PreTranslateMessage(pMsg);
    }
    if (nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONDOWN || nMessage == WM_LBUTTONUP ||
        nMessage == WM_LBUTTONDBLCLK) {
        // No active hosted control, so the menu and the bar itself are the remaining receivers.
        if (RouteToPopup(pMsg))
            return TRUE;
        if (IsPopupOpen())
            m_pMenu->ClearHover();
        if (nMessage == WM_LBUTTONDBLCLK)
            return TRUE;
    }
    return CMorvexControl::PreTranslateMessage(pMsg);
}

// --- Drawing ----------------------------------------------------------------------------------------

int CMorvexAutohideBar::Draw(Graphics* pGraphics, BOOL bClip, UINT nLayers)
{
    // Drawn before the bar's own layers, so the tab and the buttons end up on top.
    if (pGraphics != nullptr && m_pHosted != nullptr && m_bExpanded) {
        const UINT nHostedLayers = nLayers & (CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT | CTRL_LAYER_FOREGROUND);
        if (nHostedLayers != 0) {
            Matrix transform;
            pGraphics->GetTransform(&transform);
            // The clip region is read and set in world coordinates, so it is saved under the
            // identity transform and, after the hosted control has drawn, restored under the
            // identity too; the old transform goes back last.
            pGraphics->ResetTransform();
            Region saved;
            pGraphics->GetClip(&saved);
            // While sliding, the hosted control reaches beyond the bar's area; the clip cuts off
            // that part.
            pGraphics->SetClip(m_rcBar, CombineModeIntersect);
            m_pHosted->Draw(pGraphics, FALSE, nHostedLayers);
            pGraphics->ResetTransform();
            pGraphics->SetClip(&saved, CombineModeReplace);
            pGraphics->SetTransform(&transform);
        }
    }
    return CMorvexControl::Draw(pGraphics, bClip, nLayers);
}

void CMorvexAutohideBar::DrawContentLayer(Graphics* pGraphics)
{
    SetHighQualityRendering(pGraphics);
    // The tab and buttons lie in the window, which sits inside the design
    // area by the window's offset.
    pGraphics->TranslateTransform(m_rcWindowArea.X, m_rcWindowArea.Y);
    // The tab gives way once the hosted control covers its thickness: with a tab of 20 and steps
    // of 50 it is gone after the first step.
    if (!m_bPinned && m_layout.m_bShowTab && m_fExtent < static_cast<float>(m_layout.m_nTab)) {
        DrawFramedBackground(pGraphics, m_rcTabBackground, false, m_layout.m_fTriangleInset, 0.0f, m_layout.m_tabFill,
                             m_layout.m_tabFrame);
        SolidBrush triangle{Color(m_layout.m_triangleColor)};
        pGraphics->FillPolygon(&triangle, m_layout.m_triangle.data(), 3);
    }
    const auto& looks = m_layout.m_buttonLooks;
    if (m_layout.m_bPinShown && m_pUnpinned && m_pPinnedPicture) {
        const auto& look = m_bPinPressed ? looks[2] : m_bPinHot ? looks[1] : looks[0];
        DrawFramedBackground(pGraphics, m_rcPin, false, m_layout.m_fButtonFrame, m_layout.m_fButtonRadius, look.fill,
                             look.frame);
        pGraphics->DrawImage(m_bPinned ? m_pPinnedPicture.get() : m_pUnpinned.get(), m_rcPin);
    }
    if (m_layout.m_bMenuShown) {
        // The button keeps its pressed look for as long as its menu is open, not just while the
        // mouse is down.
        const auto& look = m_bMenuPressed || IsPopupOpen() ? looks[2] : m_bMenuHot ? looks[1] : looks[0];
        DrawFramedBackground(pGraphics, m_rcMenu, false, m_layout.m_fButtonFrame, m_layout.m_fButtonRadius,
                             look.fill, look.frame);
        if (m_pMenuPicture)
            pGraphics->DrawImage(m_pMenuPicture.get(), m_rcMenu);
    }
    pGraphics->TranslateTransform(-m_rcWindowArea.X, -m_rcWindowArea.Y);
}

// The menu is drawn in the last layer, over the hosted control and the buttons.
void CMorvexAutohideBar::DrawForegroundLayer(Graphics* pGraphics)
{
    if (IsPopupOpen())
        m_pMenu->Draw(pGraphics, TRUE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
}

// The parent is asked to redraw by a posted message, so calls from inside a layout or a mouse
// handler return before any drawing starts.
void CMorvexAutohideBar::Redraw()
{
    if (GetSafeHwnd() != nullptr)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}
