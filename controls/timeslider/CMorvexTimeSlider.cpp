/*
 * Shows dated items along a time axis and lets the user select, step, zoom and pan. The layout
 * object holds the geometry, the time window and the zoom level, and works on the slider's item
 * array and selection index, so a change to either must be followed by a layout call. Mouse and
 * command handlers change this state, update the layout, then call Changed, which asks the parent
 * to redraw. A hidden toolbar supplies five commands as messages, and the slider feeds it mouse
 * input and draws it. User selections are also posted to the target.
 */
#include "controls/timeslider/CMorvexTimeSlider.h"

#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/gui/DrawingHelpers.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexTimeSlider, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexTimeSlider, CMorvexControl)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_TIMESLIDER_NEXT, &CMorvexTimeSlider::OnNext)
    ON_MESSAGE(WM_TIMESLIDER_SHOW_SELECTED, &CMorvexTimeSlider::OnShowSelected)
    ON_MESSAGE(WM_TIMESLIDER_PREVIOUS, &CMorvexTimeSlider::OnPrevious)
    ON_MESSAGE(WM_TIMESLIDER_ZOOM_IN, &CMorvexTimeSlider::OnZoomIn)
    ON_MESSAGE(WM_TIMESLIDER_ZOOM_OUT, &CMorvexTimeSlider::OnZoomOut)
    ON_MESSAGE(WM_CTRL_REDRAW, &CMorvexTimeSlider::OnRedrawRequest)
END_MESSAGE_MAP()

namespace {

// Lets one message serve as both command and question. A non-zero lParam is the address of a BYTE
// that receives 1 or 0 for availability, and TRUE tells the handler to do nothing more. With zero
// the result is FALSE and the handler carries the command out.
BOOL Answer(LPARAM lParam, bool bAvailable)
{
    if (lParam == 0)
        return FALSE;
    *reinterpret_cast<BYTE*>(lParam) = bAvailable ? 1 : 0;
    return TRUE;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: with X 10 and
// Width 5, 10 is inside and 15 is outside. An empty rectangle contains no point.
BOOL Contains(const RectF& rc, CPoint point)
{
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    return rc.Width > 0.0f && rc.Height > 0.0f && x >= rc.X && x < rc.GetRight() && y >= rc.Y && y < rc.GetBottom();
}

// Packs a point as mouse messages do. The casts to WORD keep a negative x out of the upper half: x
// -1 and y 2 give 0x0002FFFF.
LPARAM PointParam(POINT point)
{
    return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(point.y)) << 16) |
                               static_cast<WORD>(point.x));
}

}  // namespace

// The layout is handed the addresses of the items and of SelectedIndex, so both must stay members
// of this object for as long as the layout lives.
CMorvexTimeSlider::CMorvexTimeSlider() : CMorvexControl("TimeSlider"), m_layout(&m_items, &SelectedIndex)
{
    m_pParams = &m_layout;
    m_strText = "TimeSlider";
}

CMorvexTimeSlider::~CMorvexTimeSlider()
{
    // The toolbar goes first, because it was given this slider as its owner window and popup
    // owner.
    CommandToolbar.reset();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CMorvexTimeSlider::SupportsTheme(int nThemeId)
{
    // Only the row is looked for. GetThemeClass can still give null for a supported id when the
    // named class cannot be resolved.
    return FindThemeRow(ThemeTableKind::TimeSlider, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexTimeSlider::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::TimeSlider, nThemeId);
}

// Selects from code, so no WM_TIMESLIDER_CHANGED is posted; only user actions do that. The value
// -1 clears the selection: with 3 items, -1 to 2 are accepted, and anything else returns FALSE
// with nothing changed.
BOOL CMorvexTimeSlider::SelectItem(int nIndex)
{
    if (nIndex < -1 || nIndex >= m_items.GetCount())
        return FALSE;
    SelectedIndex = nIndex;
    if (nIndex != -1 && m_items.GetCount() > 0)
        m_layout.CenterOnItem(nIndex);
    else
        m_layout.UpdateItemPositions();
    Changed();
    return TRUE;
}

void CMorvexTimeSlider::SetText(const CString& text)
{
    m_strText = text;
    m_layout.Recalculate();
}

// --- Configuration ---------------------------------------------------------------------------------

void CMorvexTimeSlider::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                            LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // On the first call ApplyStyle finds no toolbar to place; CreateCommandToolbar places it
    // itself once it is built.
    ApplyStyle();
    CreateCommandToolbar();
    EnableSampleContent(bSample);
}

void CMorvexTimeSlider::ApplyStyle()
{
    // The cursor picture depends on the layout's orientation, so it is loaded again after the
    // style is copied. Refit must come before PlaceCommandToolbar, which reads the toolbar
    // rectangle from the layout. The cached background was painted with the old style and has to
    // go.
    m_layout.CopyStyle(m_pStyle);
    m_pCursor.reset(LoadBitmapFromResource(
        m_layout.IsHorizontal() ? IDR_TIMESLIDER_CURSOR_PNG : IDR_TIMESLIDER_CURSOR_V_PNG, "PNG"));
    m_layout.Refit();
    PlaceCommandToolbar();
    DropBackgroundCache();
}

void CMorvexTimeSlider::CreateCommandToolbar()
{
    // Does nothing when the toolbar exists or when the slider or its parent has no window yet; a
    // later AttachConfiguration tries again.
    if (CommandToolbar || GetSafeHwnd() == nullptr || GetParent() == nullptr)
        return;
    // The toolbar's window stays hidden: the slider hands it the mouse
    // that falls on its band, and draws it in its own layers.
    auto pBar = std::make_unique<CMorvexAnimToolbar>();
    pBar->SetControlType(CMorvexAnimToolbar::kTypeId);
    pBar->SetPopupOwner(this);
    pBar->SetOwnerWindow(this);
    // The bar is still owned by the local pointer, so a failure frees it and leaves CommandToolbar
    // empty.
    if (!pBar->CreateControlWindow(GetParent(), nullptr))
        return;
    pBar->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
    pBar->SetOrientationOverride(1);
    const struct {
        UINT nMessage;
        UINT nPicture;
    } commands[] = {
        {WM_TIMESLIDER_PREVIOUS, IDR_TIMESLIDER_PREVIOUS_PNG}, {WM_TIMESLIDER_SHOW_SELECTED, IDR_TIMESLIDER_SHOW_PNG},
        {WM_TIMESLIDER_NEXT, IDR_TIMESLIDER_NEXT_PNG},         {WM_TIMESLIDER_ZOOM_IN, 2252},
        {WM_TIMESLIDER_ZOOM_OUT, 2253},
    };
    AnimToolbarIcon icons[std::size(commands)]{};
    // Each icon carries the message that its button stands for; the message map above handles all
    // five.
    for (size_t i = 0; i < std::size(commands); ++i)
        icons[i] = {commands[i].nMessage, LoadBitmapFromResource(commands[i].nPicture, "PNG"), nullptr, nullptr,
                    nullptr};
    pBar->FillIcons(icons, static_cast<int>(std::size(icons)), nullptr, FALSE, FALSE);
    CommandToolbar = std::move(pBar);
    PlaceCommandToolbar();
}

void CMorvexTimeSlider::PlaceCommandToolbar()
{
    if (!CommandToolbar)
        return;
    const RECT& at = m_layout.m_rcWindow;
    const RECT& tb = m_layout.m_rcToolbarPixels;
    // The toolbar window is a child of the slider's parent, not of the slider, so its rectangle is
    // shifted by the slider's own position: a slider at left 100 with a band from 5 to 45 puts the
    // bar at 105 to 145.
    const RECT rc{at.left + tb.left, at.top + tb.top, at.left + tb.right, at.top + tb.bottom};
    CommandToolbar->MoveToRect(&rc, FALSE);
    CommandToolbar->FitCellsToHeight(static_cast<int>(tb.bottom - tb.top));
}

void CMorvexTimeSlider::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The layout is fitted first, since PlaceCommandToolbar reads the window and band rectangles
    // from it. The background bitmap has the old size and is dropped.
    m_layout.FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    PlaceCommandToolbar();
    DropBackgroundCache();
}

void CMorvexTimeSlider::FillSampleContent()
{
    const struct {
        int y, mo, d, h, mi, s, value;
    } samples[] = {
        {1999, 3, 3, 16, 16, 16, 0}, {2099, 3, 3, 16, 16, 16, 0}, {2000, 5, 31, 0, 16, 0, 1},
        {2000, 5, 31, 2, 16, 0, 1},  {2000, 5, 31, 23, 16, 0, 1}, {2000, 5, 31, 12, 16, 0, 1},
        {2003, 1, 1, 0, 16, 0, 2},   {2008, 6, 8, 23, 59, 59, 4}, {2008, 12, 31, 0, 16, 0, 3},
        {2010, 9, 5, 12, 0, 0, 5},   {2003, 11, 17, 8, 1, 0, 6},  {2014, 1, 28, 0, 59, 0, 7},
        {2007, 4, 5, 0, 16, 0, 1},   {2005, 1, 1, 0, 16, 0, 2},   {2015, 6, 8, 23, 59, 59, 4},
        {2034, 12, 31, 0, 16, 0, 3}, {2014, 9, 5, 12, 0, 0, 5},   {2016, 11, 17, 8, 1, 0, 6},
        {2003, 5, 28, 0, 59, 0, 7},  {2001, 4, 5, 0, 16, 0, 1},   {2006, 1, 1, 0, 16, 0, 2},
        {2008, 10, 8, 23, 59, 59, 4}, {2005, 12, 31, 0, 16, 0, 3}, {2017, 9, 5, 12, 0, 0, 5},
        {2011, 11, 17, 8, 1, 0, 6},  {2018, 1, 28, 0, 59, 0, 7},
    };
    for (const auto& s : samples)
        m_items.AddItem(COleDateTime(s.y, s.mo, s.d, s.h, s.mi, s.s), s.value);
    m_layout.Recalculate();
    // The index is set directly and not through SelectItem, which would centre the window on the
    // item. The visible flag and the placement therefore have to be brought up to date by hand.
    if (m_layout.m_nVisibleCount > 0 && m_layout.m_nFirstVisible != SelectedIndex) {
        SelectedIndex = m_layout.m_nFirstVisible;
        m_layout.m_bSelectedVisible = TRUE;
        m_layout.UpdateSelectedPlacement();
    }
    if (m_layout.ZoomLevel < 4)
        ChangeZoom(+1);
}

// --- Commands ------------------------------------------------------------------------------------

void CMorvexTimeSlider::ChangeZoom(int nDelta)
{
    // There is no clamp here. The callers keep the level within 0 to 4 by testing it before they
    // pass +1 or -1.
    m_layout.ZoomLevel += nDelta;
    m_layout.ApplyZoomLevel();
    m_layout.UpdateItemPositions();
    Changed();
}

LRESULT CMorvexTimeSlider::OnNext(WPARAM, LPARAM lParam)
{
    // The question is answered yes only with a selection that is not the last item. The command
    // itself also works without one, as SelectNext then starts at the first item.
    if (!Answer(lParam, HasSelection() && SelectedIndex < m_items.GetCount() - 1))
        SelectNext();
    return 0;
}

LRESULT CMorvexTimeSlider::OnShowSelected(WPARAM, LPARAM lParam)
{
    // The second HasSelection guards the command path, where Answer returned FALSE without looking
    // at its condition: centring needs a real index.
    if (!Answer(lParam, HasSelection() && m_layout.ZoomLevel > 0) && HasSelection()) {
        m_layout.CenterOnItem(SelectedIndex);
        Changed();
    }
    return 0;
}

LRESULT CMorvexTimeSlider::OnPrevious(WPARAM, LPARAM lParam)
{
    if (!Answer(lParam, SelectedIndex > 0 && m_items.GetCount() > 0))
        SelectPrevious();
    return 0;
}

LRESULT CMorvexTimeSlider::OnZoomIn(WPARAM, LPARAM lParam)
{
    // As a question this also asks for a selection; as a command only the upper limit of 4 counts.
    if (!Answer(lParam, HasSelection() && m_layout.ZoomLevel <= 3) && m_layout.ZoomLevel < 4)
        ChangeZoom(+1);
    return 0;
}

LRESULT CMorvexTimeSlider::OnZoomOut(WPARAM, LPARAM lParam)
{
    // The lower limit is tested again for the command, because Answer ignores its condition when
    // lParam is zero.
    if (!Answer(lParam, HasSelection() && m_layout.ZoomLevel > 0) && m_layout.ZoomLevel > 0)
        ChangeZoom(-1);
    return 0;
}

LRESULT CMorvexTimeSlider::OnRedrawRequest(WPARAM, LPARAM)
{
    // Passes a redraw request that reaches the slider on to its own parent.
    Changed();
    return 0;
}

void CMorvexTimeSlider::SelectNext()
{
    const int n = m_items.GetCount();
    if (n == 0 || SelectedIndex == n - 1)
        return;
    // Without a selection the first item is taken; otherwise the index moves by one, and the test
    // above has already stopped it at the last item.
    SelectedIndex = SelectedIndex < 0 ? 0 : SelectedIndex + 1;
    // The window moves only when the new item lies outside it. For an item already in view the
    // axis stays still, and just the cursor and the selected label are placed again.
    if (!m_layout.IsVisibleIndex(SelectedIndex)) {
        m_layout.CenterOnItem(SelectedIndex);
    } else {
        m_layout.m_bSelectedVisible = TRUE;
        m_layout.UpdateSelectedPlacement();
    }
    NotifySelectionChanged();
    Changed();
}

void CMorvexTimeSlider::SelectPrevious()
{
    // The test for 0 or less covers both the first item and no selection, so the decrement never
    // goes below 0.
    if (m_items.GetCount() == 0 || SelectedIndex <= 0)
        return;
    --SelectedIndex;
    if (!m_layout.IsVisibleIndex(SelectedIndex)) {
        m_layout.CenterOnItem(SelectedIndex);
    } else {
        m_layout.m_bSelectedVisible = TRUE;
        m_layout.UpdateSelectedPlacement();
    }
    NotifySelectionChanged();
    Changed();
}

void CMorvexTimeSlider::NotifySelectionChanged()
{
    // An index without an item posts nothing. The target gets the slider in WPARAM and the item's
    // own value in LPARAM, not its index, so it needs no knowledge of the item order.
    const CTimeSliderItem* pItem = m_items.GetAt(SelectedIndex);
    if (pItem != nullptr)
        PostToTarget(WM_TIMESLIDER_CHANGED, reinterpret_cast<WPARAM>(this), pItem->m_nValue);
}

void CMorvexTimeSlider::Changed()
{
    // The slider does not paint itself here; the parent is asked to. Before the window exists this
    // does nothing, so the selection may already be set then.
    if (GetSafeHwnd() != nullptr)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// --- Window moves --------------------------------------------------------------------------------

void CMorvexTimeSlider::StepForward()
{
    CTimeSliderLayoutParams& l = m_layout;
    // The end is limited first and the start derived from it, so the window keeps its length at
    // the edge. With a span of 100, a step of 30, a window of 850 to 950 and a timeline ending at
    // 970, the result is 870 to 970. A window already at the end gives the same start and returns
    // without a redraw.
    const LONGLONG end = std::min<LONGLONG>(l.WindowEnd + l.StepSeconds, CTimeSliderArray::TimelineEnd().GetTime());
    const LONGLONG start = end - l.WindowSpan;
    if (start == l.WindowStart)
        return;
    l.WindowStart = start;
    l.WindowEnd = end;
    l.FormatRangeLabels();
    l.UpdateItemPositions();
    Changed();
}

void CMorvexTimeSlider::StepBack()
{
    CTimeSliderLayoutParams& l = m_layout;
    // The mirror of StepForward: the start is limited to the beginning of the timeline and the end
    // follows from the span.
    const LONGLONG start =
        std::max<LONGLONG>(l.WindowStart - l.StepSeconds, CTimeSliderArray::TimelineStart().GetTime());
    if (start == l.WindowStart)
        return;
    l.WindowStart = start;
    l.WindowEnd = start + l.WindowSpan;
    l.FormatRangeLabels();
    l.UpdateItemPositions();
    Changed();
}

void CMorvexTimeSlider::PanBy(int dx, int dy)
{
    CTimeSliderLayoutParams& l = m_layout;
    const LONGLONG seconds = l.PixelsToSeconds(dx, dy);
    if (seconds == 0)
        return;
    const LONGLONG first = CTimeSliderArray::TimelineStart().GetTime();
    const LONGLONG last = CTimeSliderArray::TimelineEnd().GetTime();
    LONGLONG start = l.WindowStart + seconds;
    LONGLONG end = start + l.WindowSpan;
    // Both limits shift the whole window instead of shortening it. With a timeline from 0 to 1000,
    // a span of 100 and a start of 20, a move of -50 gives -30, which becomes 0 to 100.
    if (start < first) {
        start = first;
        end = first + l.WindowSpan;
    }
    if (end > last) {
        end = last;
        start = last - l.WindowSpan;
    }
    if (start == l.WindowStart)
        return;
    l.WindowStart = start;
    l.WindowEnd = end;
    l.FormatRangeLabels();
    l.UpdateItemPositions();
    Changed();
}

// --- Mouse ---------------------------------------------------------------------------------------

BOOL CMorvexTimeSlider::PreTranslateMessage(MSG* pMsg)
{
    // Runs before the message is dispatched, which lets the toolbar have its copy first. Messages
    // for other windows go straight to the base.
    if (pMsg != nullptr && pMsg->hwnd == m_hWnd) {
        const UINT nMessage = pMsg->message;
        if (nMessage == WM_LBUTTONDBLCLK) {
            // A quick second click counts as a second press.
            if (pMsg->wParam & MK_LBUTTON) {
                // The toolbar gets a copy turned into a plain press, and OnLButtonDown is called
                // directly because the TRUE below ends the handling of the original message.
                MSG press = *pMsg;
                press.message = WM_LBUTTONDOWN;
                ForwardToToolbar(&press);
                OnLButtonDown(static_cast<UINT>(pMsg->wParam),
                              CPoint(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))));
            }
            return TRUE;
        }
        // The toolbar only gets a copy; the slider still receives the message through the normal
        // route.
        if (nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONDOWN || nMessage == WM_LBUTTONUP)
            ForwardToToolbar(pMsg);
    }
    return CMorvexControl::PreTranslateMessage(pMsg);
}

void CMorvexTimeSlider::ForwardToToolbar(const MSG* pMsg)
{
    if (!CommandToolbar || CommandToolbar->GetSafeHwnd() == nullptr)
        return;
    // The casts to short keep the sign: while the mouse is captured, points left of or above the
    // window arrive as negative numbers.
    const POINT point{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
    const RECT& tb = m_layout.m_rcToolbarPixels;
    // The toolbar expects points relative to its own corner: with the band at left 40 and top 4,
    // the point 50, 10 is sent as 10, 6. Any point outside the band is sent as a mouse leave, so
    // the toolbar can drop its hover state.
    if (point.x >= tb.left && point.x < tb.right && point.y >= tb.top && point.y < tb.bottom)
        CommandToolbar->SendMessage(pMsg->message, pMsg->wParam, PointParam(POINT{point.x - tb.left, point.y - tb.top}));
    else
        CommandToolbar->SendMessage(WM_MOUSELEAVE, 0, 0);
}

void CMorvexTimeSlider::TrackLeave()
{
    // Windows reports a leave once per request, so m_bTracking avoids asking again on each move.
    // OnMouseLeave clears it, and the next move or press asks anew.
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
}

void CMorvexTimeSlider::StartRepeat()
{
    // The first tick comes after kRepeatDelay; OnTimer then changes to kRepeatPeriod. Clearing
    // m_bStopRepeat matters, since an earlier release or leave may have left it set, which would
    // end this run at its first tick.
    m_bFirstRepeat = TRUE;
    m_bStopRepeat = FALSE;
    SetTimer(kRepeatTimerId, kRepeatDelay, nullptr);
    m_bTimerRunning = TRUE;
}

// Starts at most one action, and the order of the tests decides which: the cursor comes before the
// items beneath it, then panning on a free spot of the axis when zoomed in, the two arrow buttons,
// and last an item. Whichever branch marks a drag or a pressed button is ended by OnLButtonUp.
void CMorvexTimeSlider::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    const int nItem = m_layout.ItemAtPoint(POINT{point.x, point.y});
    if (m_layout.m_bSelectedVisible && m_layout.IsVisibleIndex(SelectedIndex) && Contains(m_layout.m_rcCursor, point)) {
        m_dragPoint = POINT{point.x, point.y};
        m_dragCursor = PointF(m_layout.m_rcCursor.X, m_layout.m_rcCursor.Y);
        // The selection at the start is kept so that the release can tell whether the drag changed
        // it.
        m_nDragSelection = SelectedIndex;
        m_bCursorDrag = TRUE;
        // Capture keeps the moves and the release coming when the pointer leaves the window during
        // the drag.
        CaptureMouse();
    } else if (m_layout.ZoomLevel > 0 && Contains(m_layout.m_rcAxis, point) && nItem < 0) {
        m_dragPoint = POINT{point.x, point.y};
        m_dragCursor = PointF(m_layout.m_rcCursor.X, m_layout.m_rcCursor.Y);
        m_bPanDrag = TRUE;
        CaptureMouse();
    } else if (Contains(m_layout.m_rcBackButton, point)) {
        m_bBackPressed = TRUE;
        // The first step is taken at once on the press; the timer only adds the repeats.
        StepBack();
        StartRepeat();
    } else if (Contains(m_layout.m_rcForwardButton, point)) {
        m_bForwardPressed = TRUE;
        StepForward();
        StartRepeat();
    } else if (nItem >= 0) {
        SelectedIndex = nItem;
        // The layout is updated without centring, so the clicked item stays where it is.
        m_layout.UpdateItemPositions();
        NotifySelectionChanged();
    }
    Changed();
}

void CMorvexTimeSlider::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    const POINT at{point.x, point.y};
    if (m_bCursorDrag) {
        HoverIndex = -1;
        // Over an item the selection snaps to it; between items the cursor follows the mouse along
        // the axis only. The position is the cursor's start plus the whole mouse travel: start
        // 200, press at 210 and mouse at 230 give 220. The target hears nothing until the release.
        const int nItem = m_layout.ItemAtAxisPosition(at);
        if (nItem >= 0) {
            SelectedIndex = nItem;
            m_layout.m_bSelectedVisible = m_layout.IsVisibleIndex(nItem);
            m_layout.UpdateSelectedPlacement();
        } else if (m_layout.IsHorizontal()) {
            m_layout.MoveCursorTo(m_dragCursor.X + static_cast<float>(point.x - m_dragPoint.x), m_layout.m_rcCursor.Y);
        } else {
            m_layout.MoveCursorTo(m_layout.m_rcCursor.X, m_dragCursor.Y + static_cast<float>(point.y - m_dragPoint.y));
        }
        Changed();
        return;
    }
    if (m_bPanDrag) {
        HoverIndex = -1;
        // The difference is old minus new, opposite to the mouse's travel: from 300 to 310 it is
        // -10. The drag point is then moved up, so each call covers just the latest piece of
        // travel.
        PanBy(m_dragPoint.x - point.x, m_dragPoint.y - point.y);
        m_dragPoint = at;
        m_dragCursor = PointF(m_layout.m_rcCursor.X, m_layout.m_rcCursor.Y);
        return;
    }
    const BOOL bOver = Contains(m_layout.m_rcTrack, point);
    const int nHover = m_layout.ItemAtPoint(at);
    // A plain move asks for a redraw only when the hover state has changed, as moves arrive in
    // great numbers.
    const BOOL bChanged = bOver != m_bOverTrack || nHover != HoverIndex;
    m_bOverTrack = bOver;
    HoverIndex = nHover;
    // Sliding off a held arrow button ends the repeat. Sliding back does not resume it, because
    // the pressed flags are set only by a new press.
    if ((m_bBackPressed && !Contains(m_layout.m_rcBackButton, point)) ||
        (m_bForwardPressed && !Contains(m_layout.m_rcForwardButton, point))) {
        m_bBackPressed = m_bForwardPressed = FALSE;
        m_bStopRepeat = TRUE;
        Changed();
    }
    if (bChanged)
        Changed();
}

void CMorvexTimeSlider::OnLButtonUp(UINT, CPoint point)
{
    if (m_bCursorDrag) {
        m_bCursorDrag = FALSE;
        // Released between items, the cursor may stand away from the selected item; this puts it
        // back.
        if (m_layout.ItemAtAxisPosition(POINT{point.x, point.y}) < 0)
            m_layout.UpdateSelectedPlacement();
        RestoreMouse();
        // One notice for the whole drag, and none when it ends on the item it began with.
        if (SelectedIndex != m_nDragSelection)
            NotifySelectionChanged();
    } else if (m_bPanDrag) {
        m_bPanDrag = FALSE;
        RestoreMouse();
    } else if (m_bBackPressed || m_bForwardPressed) {
        m_bBackPressed = m_bForwardPressed = FALSE;
        // The timer is not stopped here; the flag makes OnTimer do it at its next tick.
        m_bStopRepeat = TRUE;
    }
    Changed();
}

void CMorvexTimeSlider::OnTimer(UINT_PTR)
{
    // Tested before the steps, so a tick that arrives after the release ends the timer without
    // moving the window.
    if (m_bStopRepeat && m_bTimerRunning) {
        KillTimer(kRepeatTimerId);
        m_bTimerRunning = FALSE;
        m_bStopRepeat = FALSE;
        return;
    }
    if (m_bBackPressed)
        StepBack();
    else if (m_bForwardPressed)
        StepForward();
    // The first tick has already stepped; from here on the timer runs at the repeat period.
    if (m_bFirstRepeat) {
        KillTimer(kRepeatTimerId);
        SetTimer(kRepeatTimerId, kRepeatPeriod, nullptr);
        m_bFirstRepeat = FALSE;
    }
}

void CMorvexTimeSlider::OnMouseLeave()
{
    m_bTracking = FALSE;
    HoverIndex = -1;
    // Set even when no timer is running, which does no harm because StartRepeat clears it before
    // the next run.
    m_bStopRepeat = TRUE;
    m_bBackPressed = m_bForwardPressed = FALSE;
    m_bOverTrack = FALSE;
    if (CommandToolbar && CommandToolbar->GetSafeHwnd() != nullptr)
        CommandToolbar->SendMessage(WM_MOUSELEAVE, 0, 0);
    Changed();
    // Hands the current message on to the window's default handling.
    Default();
}

// --- Drawing -------------------------------------------------------------------------------------

void CMorvexTimeSlider::DrawToolbarLayer(Graphics* pGraphics, UINT nLayer)
{
    if (!CommandToolbar || !(m_layout.m_rcToolbar.Width > 0.0f))
        return;
    Matrix mine;
    // The toolbar is placed in the parent's coordinates, so it is drawn under the transform saved
    // from the caller when there is one. The slider's own transform is put back afterwards, as
    // drawing of this layer may go on.
    pGraphics->GetTransform(&mine);
    if (Matrix* pCaller = m_layout.GetSavedTransform())
        pGraphics->SetTransform(pCaller);
    CommandToolbar->Draw(pGraphics, nLayer != CTRL_LAYER_BACKGROUND, nLayer);
    pGraphics->SetTransform(&mine);
}

void CMorvexTimeSlider::DrawBackgroundLayer(Graphics* pGraphics)
{
    // The frame and fill are painted into a bitmap once and reused until DropBackgroundCache is
    // called, on a change of size or style. If no bitmap can be made, the layer is left out, the
    // toolbar's ground included.
    if (GetBackgroundCache() == nullptr) {
        const RectF& rc = m_layout.m_rcBackground;
        std::unique_ptr<Bitmap> pCache = NewBackgroundBitmap(static_cast<INT>(rc.Width), static_cast<INT>(rc.Height));
        if (!pCache)
            return;
        {
            // The inner block ends the Graphics before the bitmap is handed over, so no drawing
            // object is still attached to it. After release this method no longer owns the bitmap.
            Graphics g(pCache.get());
            SetHighQualityRendering(&g);
            DrawFramedBackground(&g, rc, true, m_layout.m_fFrameWidth, m_layout.m_fCornerRadius, m_layout.m_background,
                                 m_layout.m_frame);
        }
        SetBackgroundCache(pCache.release());
    }
    DrawBackgroundCache(pGraphics);
    // The toolbar's own ground lies over the cache, at its place.
    DrawToolbarLayer(pGraphics, CTRL_LAYER_BACKGROUND);
}

void CMorvexTimeSlider::DrawContentLayer(Graphics* pGraphics)
{
    CTimeSliderLayoutParams& l = m_layout;
    SetHighQualityRendering(pGraphics);
    DrawToolbarLayer(pGraphics, CTRL_LAYER_CONTENT);

    if (l.m_rcAxis.Width > 0.0f && l.m_rcAxis.Height > 0.0f) {
        Region saved;
        // The clip is saved and put back, so whatever the track's drawing does to it cannot cut
        // off the labels and markers.
        pGraphics->GetClip(&saved);
        // A press or a pan wins over hovering, and both win over the plain look.
        const bool bPressed = m_bPanDrag || m_bBackPressed || m_bForwardPressed;
        const CColorGradient& fill = bPressed ? l.m_trackPressed : m_bOverTrack ? l.m_trackHot : l.m_track;
        const CColorGradient& frame =
            bPressed ? l.m_trackPressedFrame : m_bOverTrack ? l.m_trackHotFrame : l.m_trackFrame;
        DrawFramedBackground(pGraphics, l.m_rcTrack, true, l.m_fTrackFrameWidth, l.m_fTrackCornerRadius, fill, frame);
        if (l.m_bHasArrows) {
            SolidBrush glyph{Color(l.m_arrowGlyphColor)};
            FillRectGradient(pGraphics, l.m_rcBackButton, l.m_arrowButton);
            FillRectGradient(pGraphics, l.m_rcForwardButton, l.m_arrowButton);
            pGraphics->FillPolygon(&glyph, l.m_backGlyph, 3);
            pGraphics->FillPolygon(&glyph, l.m_forwardGlyph, 3);
        }
        pGraphics->SetClip(&saved, CombineModeReplace);
    }

    const Font* pLabelFont = l.m_pLabelFont.get();
    SolidBrush labelText{Color(l.m_labelTextColor)};
    SolidBrush labelShadow{Color(l.m_labelShadowColor)};
    if (pLabelFont != nullptr) {
        if (!l.m_strLeftLabel.IsEmpty())
            DrawTextWithShadow(pGraphics, l.m_strLeftLabel, *pLabelFont, l.m_rcLeftLabel, l.m_fLabelShadowOffset,
                               l.m_fLabelShadowOffset, &l.m_format, &labelText, &labelShadow);
        if (!l.m_strRightLabel.IsEmpty())
            DrawTextWithShadow(pGraphics, l.m_strRightLabel, *pLabelFont, l.m_rcRightLabel, l.m_fLabelShadowOffset,
                               l.m_fLabelShadowOffset, &l.m_format, &labelText, &labelShadow);
    }

    // An index outside the visible range becomes -1, so the code below asks for marker and label
    // slots of visible items only.
    const int nSelected = l.IsVisibleIndex(SelectedIndex) ? SelectedIndex : -1;
    const int nHover = l.IsVisibleIndex(HoverIndex) ? HoverIndex : -1;
    auto drawMarker = [&](Bitmap* pBitmap, int nIndex) {
        // A missing picture or a slot beyond the marker list is skipped without drawing.
        if (pBitmap == nullptr || l.SlotOf(nIndex) >= l.m_markers.size())
            return;
        const RectF& at = l.m_markers[l.SlotOf(nIndex)];
        pGraphics->DrawImage(pBitmap, at.X, at.Y, at.Width, at.Height);
    };
    // Plain markers go first, then the selected and the hovered one, so these lie on top where
    // markers overlap. An item that is both selected and hovered is drawn once, as selected.
    for (int i = l.m_nFirstVisible; l.m_nVisibleCount > 0 && i <= l.m_nLastVisible; ++i) {
        if (i != nSelected && i != nHover)
            drawMarker(l.m_pMarkerNormal.get(), i);
    }
    if (nSelected >= 0)
        drawMarker(l.m_pMarkerSelected.get(), nSelected);
    if (nHover >= 0 && nHover != nSelected)
        drawMarker(l.m_pMarkerHover.get(), nHover);

    // The cursor and the selected label cover the markers. Without a font the box is still drawn,
    // only its text is left out.
    if (nSelected >= 0) {
        if (m_pCursor)
            pGraphics->DrawImage(m_pCursor.get(), l.m_rcCursor);
        const RectF& box = l.m_rcSelectedLabel;
        SolidBrush fill{Color(l.m_selectedFill)};
        Pen frame{Color(l.m_selectedFrame), 1.0f};
        pGraphics->FillRectangle(&fill, box);
        pGraphics->DrawRectangle(&frame, box);
        if (l.m_pSelectedFont) {
            SolidBrush text{Color(l.m_selectedTextColor)};
            SolidBrush shadow{Color(l.m_selectedShadowColor)};
            DrawTextWithShadow(pGraphics, m_items.GetAt(nSelected)->m_strText, *l.m_pSelectedFont, box,
                               l.m_fSelectedShadowOffset, l.m_fSelectedShadowOffset, &l.m_format, &text, &shadow);
        }
    }
    // Drawn last, so the hover label lies over the selected one. The selected item gets no second
    // label while hovered.
    if (nHover >= 0 && nHover != nSelected && l.SlotOf(nHover) < l.m_labels.size()) {
        const RectF& box = l.m_labels[l.SlotOf(nHover)];
        SolidBrush fill{Color(l.m_hoverLabelFill)};
        Pen frame{Color(l.m_hoverLabelFrame), 1.0f};
        pGraphics->FillRectangle(&fill, box);
        pGraphics->DrawRectangle(&frame, box);
        if (pLabelFont != nullptr)
            DrawTextWithShadow(pGraphics, m_items.GetAt(nHover)->m_strText, *pLabelFont, box, l.m_fLabelShadowOffset,
                               l.m_fLabelShadowOffset, &l.m_format, &labelText, &labelShadow);
    }
}

// The slider has nothing of its own in this layer; the call gives the toolbar its foreground pass.
void CMorvexTimeSlider::DrawForegroundLayer(Graphics* pGraphics)
{
    DrawToolbarLayer(pGraphics, CTRL_LAYER_FOREGROUND);
}
