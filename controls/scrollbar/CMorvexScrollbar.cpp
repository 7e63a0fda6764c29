/*
 * Runs a scroll bar made of two arrows, two page areas and a thumb. Presses, timer ticks, the
 * wheel and keys become line or page steps through StepTo, while a drag goes through TrackThumb;
 * both clamp the position, post it to the notify window and have the layout move the thumb.
 * m_fPosition is the value reported and m_fShownPosition is where the thumb stands; the two can
 * part during a drag. Changes drop the cached picture, and the next DrawContentLayer renders it
 * again.
 */
#include "controls/scrollbar/CMorvexScrollbar.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexScrollbar, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexScrollbar, CMorvexControl)
    ON_MESSAGE(WM_MOUSEMOVE, &CMorvexScrollbar::OnMouseMoveMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, &CMorvexScrollbar::OnLButtonDownMessage)
    ON_MESSAGE(WM_LBUTTONUP, &CMorvexScrollbar::OnLButtonUpMessage)
    ON_MESSAGE(WM_LBUTTONDBLCLK, &CMorvexScrollbar::OnLButtonDblClkMessage)
    ON_MESSAGE(WM_MOUSELEAVE, &CMorvexScrollbar::OnMouseLeaveMessage)
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

// Edges count as inside.
bool Hits(const RectF& rect, CPoint point)
{
    // Because edges count, a point on a border shared by two parts hits both, and the order of the
    // callers' tests decides. They try the thumb first.
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    return x >= rect.X && x <= rect.X + rect.Width && y >= rect.Y && y <= rect.Y + rect.Height;
}

CPoint PointOf(LPARAM lParam)
{
    // These macros keep the sign. While the mouse is captured the pointer can be left of or above
    // the bar, and -5 must not turn into 65531.
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

}  // namespace

CMorvexScrollbar::CMorvexScrollbar() : m_layout(*this)
{
    m_pParams = &m_layout;
    m_layout.StartAtDesignSize(kDefaultDesignWidth, kDefaultDesignHeight);
    m_nControlType = kTypeId;
}

CMorvexScrollbar::~CMorvexScrollbar()
{
    // The window goes while the layout its messages reach is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Control ----------------------------------------------------------------------------

void CMorvexScrollbar::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The old size is kept for comparison: a move without a change of size can go on using the
    // rendered picture.
    const int nWidth = m_layout.m_nDrawWidth;
    const int nHeight = m_layout.m_nDrawHeight;
    m_layout.SetBounds(*pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    if (m_layout.m_nDrawWidth != nWidth || m_layout.m_nDrawHeight != nHeight)
        DropContentCache();
}

void CMorvexScrollbar::ResetContent()
{
    // A timer id of 0 means that none runs. The timer is ended here directly, not through a stop
    // request, as the flags that OnTimer reads are being cleared.
    if (m_nTimer != 0 && GetSafeHwnd() != nullptr)
        ::KillTimer(m_hWnd, m_nTimer);
    m_nTimer = 0;
    if (IsCapturingMouse())
        RestoreMouse();
    m_fTransparency = 0.0f;
    m_fPosition = 0.0f;
    m_fShownPosition = 0.0f;
    m_fMinimum = 0.0f;
    m_fMaximum = 0.0f;
    m_fPage = 0.0f;
    m_fLine = 0.0f;
    m_nOrientation = 0;
    // The style copy is ours: it goes, not only its link. The layout keeps
    // the look it copied, so the bar still draws.
    delete m_pStyle;
    m_pStyle = nullptr;
    // The layout holds its own link to the style just deleted, so it must be cleared too.
    m_layout.m_pStyle = nullptr;
    m_pNotifyWindow = nullptr;
    m_bBackHot = m_bBackPressed = m_bForwardHot = m_bForwardPressed = FALSE;
    m_bPageBackPressed = m_bPageForwardPressed = m_bThumbHot = m_bDragging = FALSE;
    m_fPressPosition = 0.0f;
    m_bTracking = FALSE;
    m_bNotifyMouseLeave = FALSE;
    m_bRepeatFirstPeriod = FALSE;
    m_bRepeatStopRequested = FALSE;
    // The switches go back to their first state, not off: a container
    // that fills the bar again wants the scrollable flag to follow its
    // range and the hover looks to end when the pointer leaves.
    m_bAutoScrollable = TRUE;
    m_bTrackLeave = TRUE;
    // With the range and the page at 0 this turns the scrollable flag off. It must come before
    // Relayout, so that the layout sees the final state.
    UpdateScrollable();
    Relayout();
    DropContentCache();
}

void CMorvexScrollbar::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                           LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The base goes first, because CopyStyle is given m_pStyle and not the argument.
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    m_layout.CopyStyle(m_pStyle);
    Relayout();
    EnableSampleContent(bSample);
}

void CMorvexScrollbar::FillSampleContent()
{
    // The fields are written directly rather than through the setters, so the geometry is worked
    // out once at the end. The last position comes to 100 - 5 = 95.
    m_fPosition = 0.0f;
    m_fShownPosition = 0.0f;
    m_fMinimum = 0.0f;
    m_fMaximum = 100.0f;
    m_fPage = 5.0f;
    m_fLine = 1.0f;
    // The picture follows the values it shows.
    if (m_bAutoScrollable)
        UpdateScrollable();
    Relayout();
}

void CMorvexScrollbar::ApplyStyle()
{
    m_layout.CopyStyle(m_pStyle);
    // The style's design size stands until the next placement: back to
    // the rectangle the bar was given, when there was one.
    const RECT& rcWindow = m_layout.m_rcWindow;
    // A rectangle without width or height means that the bar was never placed, and the design size
    // stays.
    if (rcWindow.right != rcWindow.left && rcWindow.bottom != rcWindow.top)
        m_layout.SetBounds(rcWindow);
    Relayout();
    DropContentCache();
}

void CMorvexScrollbar::SetFocusable(BOOL bFocusable)
{
    CMorvexControl::SetFocusable(bFocusable);
    // The focusable flag is also the one UpdateScrollable sets, so changing it can change the
    // thumb, whose size and place are worked out again.
    m_layout.UpdateThumbSize();
    m_layout.UpdateThumb();
    DropContentCache();
}

void CMorvexScrollbar::DropContentCache()
{
    // Drops the kept layer beneath the thumb as well as the finished picture. DropThumb alone is
    // enough when nothing but the thumb has moved.
    m_pUnderThumb.reset();
    DropThumb();
}

void CMorvexScrollbar::DropThumb()
{
    // The parent is asked to redraw only if there was a picture to lose. After the first drop
    // there is none until the next render, so a burst of changes posts a single message.
    const BOOL bHad = GetContentCache() != nullptr;
    CMorvexControl::DropContentCache();
    if (bHad)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexScrollbar::Relayout()
{
    m_layout.Recalculate();
    // Read after Recalculate, so that the layout's transparency is current. A transparency of 0.3
    // gives an opacity of 0.7, and anything from 1 up gives 0.
    SetOpacity(std::clamp(1.0f - m_layout.m_fTransparency, 0.0f, 1.0f));
}

// --- Values ------------------------------------------------------------------------------

void CMorvexScrollbar::SetOrientation(int nOrientation)
{
    if (nOrientation == m_nOrientation)
        return;
    m_nOrientation = nOrientation;
    Relayout();
    DropContentCache();
}

void CMorvexScrollbar::SetTransparency(float fTransparency)
{
    m_fTransparency = fTransparency;
    Relayout();
    DropContentCache();
}

void CMorvexScrollbar::RangeChanged()
{
    if (m_bAutoScrollable)
        UpdateScrollable();
    // The thumb updates take no arguments and work from stored values, so the scrollable flag and
    // the range must be in place before them. The position is left as it is, even if the new range
    // excludes it; the next step or drag brings it back inside.
    m_layout.m_fRange = m_fMaximum - m_fMinimum;
    m_layout.UpdateThumbSize();
    m_layout.UpdateThumb();
    DropContentCache();
}

void CMorvexScrollbar::SetMinimum(float fMinimum)
{
    if (fMinimum == m_fMinimum)
        return;
    m_fMinimum = fMinimum;
    RangeChanged();
}

void CMorvexScrollbar::SetMaximum(float fMaximum)
{
    if (fMaximum == m_fMaximum)
        return;
    m_fMaximum = fMaximum;
    RangeChanged();
}

void CMorvexScrollbar::SetPageSize(float fPage)
{
    if (fPage == m_fPage)
        return;
    m_fPage = fPage;
    RangeChanged();
}

void CMorvexScrollbar::SetPosition(float fPosition)
{
    // Both positions are compared: during a drag the reported one may already match while the
    // thumb stands elsewhere.
    if (fPosition == m_fPosition && fPosition == m_fShownPosition)
        return;
    // The value is taken as given. Unlike StepTo, this neither clamps nor notifies, so an owner
    // can set the position while handling a scroll message without getting another one back.
    m_fPosition = fPosition;
    m_fShownPosition = fPosition;
    m_layout.UpdateThumb();
    // The arrows and the track look the same at the new position, so the layer beneath the thumb
    // is kept.
    DropThumb();
}

float CMorvexScrollbar::GetLastPosition() const
{
    // The position marks the start of the page: for 0 to 100 with a page of 5 the last one is 95.
    // A page of 120 would give -20, and the minimum is used instead.
    return std::max(m_fMinimum, m_fMaximum - m_fPage);
}

void CMorvexScrollbar::UpdateScrollable()
{
    const float fRange = m_fMaximum - m_fMinimum;
    // The page must be strictly smaller than the range: a page of 100 on 0 to 100 leaves nowhere
    // to go.
    m_bFocusable = m_fMaximum > m_fMinimum && m_fPage > 0.0f && m_fPage < fRange;
}

BOOL CMorvexScrollbar::IsTracking() const
{
    return m_bBackPressed || m_bForwardPressed || m_bPageBackPressed || m_bPageForwardPressed || m_bDragging;
}

BOOL CMorvexScrollbar::IsAtEnd() const
{
    // A page that covers the range counts as the end: with a maximum of 100 and a page of 120, -20
    // is not above a position of 0.
    return m_fMaximum - m_fPage <= m_fPosition;
}

void CMorvexScrollbar::DrawBackground(Graphics* pGraphics, const RectF& rect) const
{
    if (pGraphics == nullptr)
        return;
    // The frame drawing can leave its own clip behind. The Graphics is the caller's, so the clip
    // is put back and not merely reset.
    Region clip;
    pGraphics->GetClip(&clip);
    DrawFramedBackground(pGraphics, rect, false, m_layout.m_fButtonFrameWidth, m_layout.m_fButtonCornerRadius,
                         m_layout.m_button, m_layout.m_buttonFrame);
    pGraphics->SetClip(&clip, CombineModeReplace);
}

// --- Steps ------------------------------------------------------------------------------------

BOOL CMorvexScrollbar::StepTo(float fTarget)
{
    // Never below the minimum, also when the page covers the range.
    const float fNew = std::min(std::max(fTarget, m_fMinimum), GetLastPosition());
    // FALSE tells the caller that nothing moved, as with a line forward at the end. No message is
    // posted and the picture stays.
    if (fNew == m_fPosition && fNew == m_fShownPosition)
        return FALSE;
    m_fPosition = fNew;
    m_fShownPosition = fNew;
    // The message is posted and carries the address of m_fPosition, not its value. The receiver
    // therefore reads the position as it stands when the message is handled, and the bar must
    // still exist then.
    if (m_pNotifyWindow != nullptr && m_pNotifyWindow->GetSafeHwnd() != nullptr)
        m_pNotifyWindow->PostMessage(WM_CTRL_SCROLL_CHANGED, reinterpret_cast<WPARAM>(&m_fPosition),
                                     reinterpret_cast<LPARAM>(this));
    m_layout.UpdateThumb();
    DropContentCache();
    return TRUE;
}

float CMorvexScrollbar::PageStep() const
{
    const float fLine = LineOf();
    // A page step is a whole number of lines: a page of 25 with lines of 10 gives floor(2.5) * 10
    // = 20, so paging keeps to line boundaries.
    return std::floor(m_fPage / fLine) * fLine;
}

BOOL CMorvexScrollbar::LineForward()
{
    return StepTo(m_fPosition + LineOf());
}

BOOL CMorvexScrollbar::LineBack()
{
    return StepTo(m_fPosition - LineOf());
}

BOOL CMorvexScrollbar::PageForward()
{
    return StepTo(m_fPosition + PageStep());
}

BOOL CMorvexScrollbar::PageBack()
{
    return StepTo(m_fPosition - PageStep());
}

BOOL CMorvexScrollbar::ScrollToStart()
{
    return StepTo(m_fMinimum);
}

BOOL CMorvexScrollbar::ScrollToEnd()
{
    return StepTo(GetLastPosition());
}

// --- Mouse ---------------------------------------------------------------------------------------

void CMorvexScrollbar::RequestLeaveTracking()
{
    // A leave request is good for one leave message. The flag avoids asking again on each mouse
    // event and is cleared when that message arrives.
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
}

void CMorvexScrollbar::StartRepeat()
{
    m_bRepeatFirstPeriod = TRUE;
    // OnLButtonUp sets the stop request even when no timer runs. Left standing, it would end the
    // new repeat at its first tick.
    m_bRepeatStopRequested = FALSE;
    if (GetSafeHwnd() != nullptr)
        m_nTimer = ::SetTimer(m_hWnd, kRepeatTimerId, kRepeatDelay, nullptr);
}

void CMorvexScrollbar::StopRequestIf(BOOL bCondition)
{
    // Only asks for the stop: OnTimer ends the timer at its next tick. Without a running timer
    // there is nothing to ask.
    if (bCondition && m_nTimer != 0)
        m_bRepeatStopRequested = TRUE;
}

BOOL CMorvexScrollbar::AnyPressed() const
{
    return m_bBackPressed || m_bForwardPressed || m_bPageBackPressed || m_bPageForwardPressed;
}

void CMorvexScrollbar::ClearArrowFlags()
{
    m_bBackHot = m_bBackPressed = m_bForwardHot = m_bForwardPressed = FALSE;
}

BOOL CMorvexScrollbar::OnLButtonDown(UINT, CPoint point)
{
    RequestLeaveTracking();
    // The result is reversed from what one may expect: TRUE means not handled, and the message
    // handler then calls Default.
    BOOL bUnhandled = FALSE;
    // Clears the other flags before setting the one passed in. The order matters, because that
    // flag is itself among those cleared; afterwards it is the only press flag set.
    const auto pressOnly = [this](BOOL& bFlag) {
        ClearArrowFlags();
        m_bPageBackPressed = m_bPageForwardPressed = m_bThumbHot = m_bDragging = FALSE;
        bFlag = TRUE;
    };
    if (Hits(m_layout.m_rcThumb, point)) {
        // The drag is measured from this position and this point throughout, not from move to
        // move, so rounding errors do not add up.
        m_fPressPosition = m_fPosition;
        m_ptPress = point;
        ClearArrowFlags();
        m_bThumbHot = TRUE;
        m_bDragging = TRUE;
        CaptureMouse();
    } else if (m_bDragging) {
        // A press off the thumb during a drag leaves the drag going and starts nothing new.
        bUnhandled = TRUE;
    } else if (Hits(m_layout.m_rcBackArrow, point)) {
        pressOnly(m_bBackPressed);
        m_bBackHot = TRUE;
        // The first step is made at once; the timer adds more only after the initial delay. The
        // paging branches do the same.
        LineBack();
        StartRepeat();
        CaptureMouse();
    } else if (Hits(m_layout.m_rcForwardArrow, point)) {
        pressOnly(m_bForwardPressed);
        m_bForwardHot = TRUE;
        LineForward();
        StartRepeat();
        CaptureMouse();
    } else if (Hits(m_layout.m_rcPageBack, point)) {
        pressOnly(m_bPageBackPressed);
        // Stored for OnTimer, which compares the thumb with this point at each repeat.
        m_ptPage = point;
        PageBack();
        StartRepeat();
        CaptureMouse();
    } else if (Hits(m_layout.m_rcPageForward, point)) {
        pressOnly(m_bPageForwardPressed);
        m_ptPage = point;
        PageForward();
        StartRepeat();
        CaptureMouse();
    } else {
        ClearArrowFlags();
        m_bPageBackPressed = m_bPageForwardPressed = m_bThumbHot = FALSE;
        bUnhandled = TRUE;
    }
    DropContentCache();
    return bUnhandled;
}

BOOL CMorvexScrollbar::OnMouseMove(UINT, CPoint point)
{
    RequestLeaveTracking();
    if (Hits(m_layout.m_rcThumb, point)) {
        ClearArrowFlags();
        m_bThumbHot = TRUE;
        // Reaching the thumb ends a running repeat. This is how paging stops when the pointer
        // meets the thumb.
        StopRequestIf(TRUE);
        if (m_bDragging)
            TrackThumb(point);
    } else if (m_bDragging) {
        // Tested before the arrows and the pages, so a drag goes on when the pointer slips off the
        // thumb and does not light up the parts it crosses.
        TrackThumb(point);
    } else if (Hits(m_layout.m_rcBackArrow, point)) {
        // Only a repeat started on another part is stopped. A press on this arrow keeps its flag
        // and goes on repeating while the pointer stays on it.
        StopRequestIf(m_bForwardPressed || m_bPageBackPressed || m_bPageForwardPressed);
        m_bBackHot = TRUE;
        m_bForwardHot = m_bForwardPressed = FALSE;
        m_bThumbHot = FALSE;
    } else if (Hits(m_layout.m_rcForwardArrow, point)) {
        StopRequestIf(m_bBackPressed || m_bPageBackPressed || m_bPageForwardPressed);
        m_bForwardHot = TRUE;
        m_bBackHot = m_bBackPressed = FALSE;
        m_bThumbHot = FALSE;
    } else if (Hits(m_layout.m_rcPageBack, point)) {
        StopRequestIf(m_bBackPressed || m_bForwardPressed || m_bPageForwardPressed);
        // While the button is held, the repeat's target follows the pointer, so paging stops where
        // the pointer is now and not where it went down.
        if (m_bPageBackPressed)
            m_ptPage = point;
        ClearArrowFlags();
        m_bThumbHot = FALSE;
    } else if (Hits(m_layout.m_rcPageForward, point)) {
        StopRequestIf(m_bBackPressed || m_bForwardPressed || m_bPageBackPressed);
        if (m_bPageForwardPressed)
            m_ptPage = point;
        ClearArrowFlags();
        m_bThumbHot = FALSE;
    } else {
        // Leaving the parts ends the repeat and forgets the press. Coming back with the button
        // still down gives the hover look only, because no press flag is left for OnTimer to act
        // on.
        StopRequestIf(AnyPressed());
        m_bPageBackPressed = m_bPageForwardPressed = FALSE;
        ClearArrowFlags();
        m_bThumbHot = FALSE;
    }
    DropContentCache();
    return FALSE;
}

BOOL CMorvexScrollbar::OnLButtonUp(UINT, CPoint)
{
    RequestLeaveTracking();
    if (IsCapturingMouse())
        RestoreMouse();
    if (m_bDragging) {
        // The thumb goes to the position the drag settled on.
        m_fShownPosition = m_fPosition;
        m_layout.UpdateThumb();
    }
    // The timer is ended by OnTimer at its next tick, which checks this request before making a
    // step, so a release is not followed by one more scroll.
    m_bRepeatStopRequested = TRUE;
    if (IsTracking()) {
        m_bBackPressed = m_bForwardPressed = m_bPageBackPressed = m_bPageForwardPressed = m_bDragging = FALSE;
        DropContentCache();
    }
    return TRUE;
}

void CMorvexScrollbar::OnMouseLeave()
{
    m_bTracking = FALSE;
    // m_bDragging is neither tested nor cleared, so a drag with the mouse captured survives the
    // pointer leaving the window.
    if (m_bBackHot || m_bForwardHot || m_bThumbHot || AnyPressed()) {
        ClearArrowFlags();
        m_bPageBackPressed = m_bPageForwardPressed = m_bThumbHot = FALSE;
        DropContentCache();
    }
    // The leave is passed on only when the owner asked for it and its window still exists.
    if (m_pNotifyWindow != nullptr && m_bNotifyMouseLeave && m_pNotifyWindow->GetSafeHwnd() != nullptr)
        m_pNotifyWindow->PostMessage(WM_MOUSELEAVE, 0, 0);
}

void CMorvexScrollbar::TrackThumb(CPoint point)
{
    // Only movement along the bar's axis counts, measured from the point of the press.
    const int nPixels = m_layout.IsHorizontal() ? point.x - m_ptPress.x : point.y - m_ptPress.y;
    const float fDelta = m_layout.PixelsToValue(nPixels);
    if (fDelta == 0.0f)
        return;
    const float fLine = LineOf();
    const float fMagnitude = std::fabs(fDelta);
    // Counts whole lines, but at least one. With lines of 1, a delta of 3.7 gives floor(2.7) + 1 =
    // 3 steps, and 0.4 gives 1.
    const float fSteps = fMagnitude > fLine ? std::floor((fMagnitude - fLine) / fLine) + 1.0f : 1.0f;
    // The thumb follows the pointer exactly while the reported position moves by whole lines. From
    // 10 with a delta of 3.7 and lines of 1, the thumb stands at 13.7 and the position is 13.
    m_fShownPosition = m_fPressPosition + fDelta;
    m_fPosition = m_fPressPosition + std::copysign(fSteps * fLine, fDelta);
    if (m_fShownPosition < m_fMinimum)
        m_fShownPosition = m_fPosition = m_fMinimum;
    // At the end both take the exact last value. For 0 to 100 with a page of 5 and lines of 10,
    // whole steps from 0 would stop at 90, but a thumb pulled past 95 reports 95.
    if (m_fShownPosition > m_fMaximum - m_fPage)
        m_fShownPosition = m_fPosition = m_fMaximum - m_fPage;
    // A whole step near either end would leave the range; the position
    // stays inside it like the thumb.
    m_fPosition = std::min(std::max(m_fPosition, m_fMinimum), GetLastPosition());
    // Sent on each tracked move, also when the thumb moved without the stepped position changing.
    if (m_pNotifyWindow != nullptr && m_pNotifyWindow->GetSafeHwnd() != nullptr)
        m_pNotifyWindow->PostMessage(WM_CTRL_SCROLL_CHANGED, reinterpret_cast<WPARAM>(&m_fPosition),
                                     reinterpret_cast<LPARAM>(this));
    m_layout.UpdateThumb();
    DropContentCache();
}

// --- Window messages ----------------------------------------------------------------------------------

LRESULT CMorvexScrollbar::OnMouseMoveMessage(WPARAM wParam, LPARAM lParam)
{
    OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
    return 0;
}

LRESULT CMorvexScrollbar::OnLButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    const MSG msg{m_hWnd, WM_LBUTTONDOWN, wParam, lParam, 0, {0, 0}};
    RelayMouseDown(&msg);
    // The relay may have cost the bar its window, so the handle is checked before the press is
    // worked on.
    if (GetSafeHwnd() != nullptr && OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)))
        return Default();
    return 0;
}

LRESULT CMorvexScrollbar::OnLButtonUpMessage(WPARAM wParam, LPARAM lParam)
{
    OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
    return Default();
}

LRESULT CMorvexScrollbar::OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam)
{
    // A quick second press is a press like the first.
    if ((wParam & MK_LBUTTON) != 0) {
        OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    }
    return Default();
}

LRESULT CMorvexScrollbar::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    // The request is spent whether or not the pointer has really left, so the next mouse event may
    // ask again.
    m_bTracking = FALSE;
    POINT cursor{0, 0};
    RECT client{0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &client);
    // A leave message counts only if the pointer is outside the client area. If its place cannot
    // be found out, it is taken as having left.
    if (!::GetCursorPos(&cursor) || !::ScreenToClient(m_hWnd, &cursor) || !::PtInRect(&client, cursor))
        OnMouseLeave();
    return Default();
}

void CMorvexScrollbar::OnTimer(UINT_PTR)
{
    // Checked before the step, so a tick that arrives after the release or after the pointer has
    // left only ends the repeat.
    if (m_bRepeatStopRequested && m_nTimer != 0) {
        ::KillTimer(m_hWnd, m_nTimer);
        m_nTimer = 0;
        m_bRepeatStopRequested = FALSE;
        m_bRepeatFirstPeriod = FALSE;
        return;
    }
    const CPoint page(m_ptPage);
    if (m_bBackPressed) {
        LineBack();
    } else if (m_bForwardPressed) {
        LineForward();
    } else if (m_bPageBackPressed) {
        // Until the thumb reaches the pointer.
        if (Hits(m_layout.m_rcThumb, page) || !Hits(m_layout.m_rcPageBack, page))
            m_bRepeatStopRequested = TRUE;
        else
            PageBack();
    } else if (m_bPageForwardPressed) {
        // The second test catches a step that carried the thumb past the point, which then lies no
        // longer in this page area.
        if (Hits(m_layout.m_rcThumb, page) || !Hits(m_layout.m_rcPageForward, page))
            m_bRepeatStopRequested = TRUE;
        else
            PageForward();
    }
    // After the first tick the long delay is exchanged for the shorter repeat period, under the
    // same timer id. The flag keeps later ticks from starting the timer anew.
    if (m_bRepeatFirstPeriod && m_nTimer != 0) {
        ::KillTimer(m_hWnd, m_nTimer);
        m_nTimer = ::SetTimer(m_hWnd, kRepeatTimerId, kRepeatPeriod, nullptr);
        m_bRepeatFirstPeriod = FALSE;
    }
}

BOOL CMorvexScrollbar::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Towards the user goes on through the content.
    if (zDelta < 0)
        PageForward();
    else
        PageBack();
    // The message also goes to the default handling. One message moves one page, whatever the size
    // of its delta.
    return static_cast<BOOL>(Default());
}

void CMorvexScrollbar::OnKeyDown(UINT nChar, UINT, UINT)
{
    const BOOL bHorizontal = m_layout.IsHorizontal();
    switch (nChar) {
    case VK_PRIOR:
        PageBack();
        break;
    case VK_NEXT:
        PageForward();
        break;
    case VK_HOME:
        ScrollToStart();
        break;
    case VK_END:
        ScrollToEnd();
        break;
    case VK_LEFT:
    case VK_UP:
        // An arrow key acts only along the bar's axis. On a vertical bar VK_UP compares false with
        // false and steps back, while VK_LEFT compares true with false and does nothing.
        if ((nChar == VK_LEFT) == (bHorizontal != FALSE))
            LineBack();
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if ((nChar == VK_RIGHT) == (bHorizontal != FALSE))
            LineForward();
        break;
    default:
        break;
    }
    Default();
}

UINT CMorvexScrollbar::OnGetDlgCode()
{
    // Without this flag a dialog would use the arrow keys to move the focus, and OnKeyDown would
    // not see them.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

// --- Drawing ----------------------------------------------------------------------------------------------

void CMorvexScrollbar::RenderContent()
{
    const int nWidth = static_cast<int>(m_layout.m_rcBar.Width);
    const int nHeight = static_cast<int>(m_layout.m_rcBar.Height);
    // A size below one pixel leaves the cache empty, and DrawContentLayer then draws nothing.
    if (nWidth <= 0 || nHeight <= 0)
        return;
    const CScrollbarLayoutParams& l = m_layout;
    const BOOL bScrollable = IsScrollable();
    // Holds the state that the layer beneath the thumb shows. The style's colours are not part of
    // it, so a change to them must go through DropContentCache, which discards the layer.
    const UnderThumbKey key{m_bBackHot,   m_bBackPressed, m_bForwardHot,     m_bForwardPressed,
                            bScrollable, l.m_rcBar,     l.m_rcBackArrow, l.m_rcForwardArrow};
    // A pressed page is filled up to the thumb: not kept.
    const bool bKeepsUnder = !m_bPageBackPressed && !m_bPageForwardPressed;
    std::unique_ptr<Bitmap> pBitmap;
    if (bKeepsUnder && m_pUnderThumb && m_underThumbKey == key && m_pUnderThumb->GetWidth() == UINT(nWidth) &&
        m_pUnderThumb->GetHeight() == UINT(nHeight)) {
        // The thumb is drawn on a copy; drawn on the kept layer, it would still be there after
        // moving on. If the copy fails, everything is drawn from scratch.
        pBitmap.reset(m_pUnderThumb->Clone());
        if (pBitmap && pBitmap->GetLastStatus() != Ok)
            pBitmap.reset();
    }
    const bool bUnderLaid = pBitmap != nullptr;
    if (!bUnderLaid)
        pBitmap = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
    if (pBitmap->GetLastStatus() != Ok)
        return;
    // Released before it is handed over, so that the cache is its one owner; pContent is only
    // borrowed from here on.
    Bitmap* pContent = pBitmap.release();
    SetContentCache(pContent);
    Graphics g(pContent);
    SetHighQualityRendering(&g);
    if (!bUnderLaid)
        DrawUnderThumb(g);
    if (!bUnderLaid && bKeepsUnder) {
        // Copied after the track and the arrows but before the thumb, which must not get into the
        // kept layer.
        m_pUnderThumb.reset(pContent->Clone());
        m_underThumbKey = key;
    }
    DrawFramedBackground(&g, l.m_rcThumb, false, l.m_fButtonFrameWidth, l.m_fButtonCornerRadius,
                         ThumbFill(), l.m_buttonFrame);
}

const CColorGradient& CMorvexScrollbar::ButtonFill(BOOL bPressed, BOOL bHot) const
{
    // A bar that cannot scroll shows its buttons and thumb with the pressed fill, whatever the
    // pointer does. Otherwise pressed wins over hot.
    if (!IsScrollable() || bPressed)
        return m_layout.m_buttonPressed;
    return bHot ? m_layout.m_buttonHover : m_layout.m_button;
}

const CColorGradient& CMorvexScrollbar::ThumbFill() const
{
    return ButtonFill(m_bDragging, m_bThumbHot);
}

void CMorvexScrollbar::DrawUnderThumb(Graphics& g)
{
    const CScrollbarLayoutParams& l = m_layout;
    DrawFramedBackground(&g, l.m_rcBar, false, l.m_fFrameWidth, l.m_fCornerRadius, l.m_background, l.m_frame);
    // The frame drawing can leave a clip set, which would cut off the page fill and the arrows
    // drawn next.
    g.ResetClip();
    const SolidBrush page{Color(l.m_pressedPageColor)};
    if (m_bPageBackPressed)
        g.FillRectangle(&page, l.m_rcPageBack);
    if (m_bPageForwardPressed)
        g.FillRectangle(&page, l.m_rcPageForward);

    const SolidBrush arrow{Color(l.m_arrowColor)};
    // The entries refer to the layout's own rectangles and glyphs, so the table must not outlive
    // this call.
    const struct {
        const RectF& rect;
        const std::array<PointF, 3>& glyph;
        BOOL bPressed;
        BOOL bHot;
    } buttons[] = {
        {l.m_rcBackArrow, l.m_backGlyph, m_bBackPressed, m_bBackHot},
        {l.m_rcForwardArrow, l.m_forwardGlyph, m_bForwardPressed, m_bForwardHot},
    };
    for (const auto& button : buttons) {
        DrawFramedBackground(&g, button.rect, false, l.m_fButtonFrameWidth, l.m_fButtonCornerRadius,
                             ButtonFill(button.bPressed, button.bHot), l.m_buttonFrame);
        g.ResetClip();
        // An arrow size of 0 draws the button without a glyph.
        if (l.m_fArrowSize > 0.0f)
            g.FillPolygon(&arrow, button.glyph.data(), 3);
    }
}

void CMorvexScrollbar::DrawContentLayer(Graphics* pGraphics)
{
    if (GetContentCache() == nullptr)
        RenderContent();
    Bitmap* pCache = GetContentCache();
    if (pCache == nullptr)
        return;
    const REAL fWidth = static_cast<REAL>(pCache->GetWidth());
    const REAL fHeight = static_cast<REAL>(pCache->GetHeight());
    // Opacity is applied while drawing and not stored in the cached picture. A fully opaque bar
    // skips the colour matrix.
    if (GetOpacity() >= 1.0f) {
        pGraphics->DrawImage(pCache, 0.0f, 0.0f, fWidth, fHeight);
        return;
    }
    const ColorMatrix matrix = GetColorMatrix();
    ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    pGraphics->DrawImage(pCache, RectF(0.0f, 0.0f, fWidth, fHeight), 0.0f, 0.0f, fWidth, fHeight, UnitPixel,
                         &attributes);
}
