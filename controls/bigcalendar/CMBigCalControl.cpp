/*
 * Joins three calendar views and two side panel grids into one control. Route sends each mouse
 * event to the panel or to the current view, and these answer through the host calls, which reach
 * the On... handlers as messages to the control itself. m_nView and m_nPanelGrid choose which view
 * and which panel grid are live, and the handlers keep the panel's marks in step with the view's
 * period. Held arrows repeat through OnTimer, which kills a timer as soon as its arrow no longer
 * steps.
 */
#include "controls/bigcalendar/CMBigCalControl.h"

#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/user/Windows.h"

using namespace Gdiplus;

IMPLEMENT_DYNAMIC(CMBigCalControl, CMorvexControl)

BEGIN_MESSAGE_MAP(CMBigCalControl, CMorvexControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_CAL_TITLE_CLICKED, &CMBigCalControl::OnTitleClicked)
    ON_MESSAGE(WM_CAL_CELL_CLICKED, &CMBigCalControl::OnCellPicked)
    ON_MESSAGE(WM_CAL_PERIOD_CHANGED, &CMBigCalControl::OnPeriodChanged)
END_MESSAGE_MAP()

namespace {

bool InRect(const RECT& r, POINT point)
{
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

}  // namespace

CMBigCalControl::CMBigCalControl(LPCTSTR lpszName, int nTypeId, Views views)
    : CMorvexControl(lpszName)
    , m_pLayout(std::move(views.pLayout))
    , m_pTwelveMonths(std::move(views.pTwelveMonths))
    , m_pBigMonths(std::move(views.pBigMonths))
    , m_pWeeks(std::move(views.pWeeks))
{
    m_nControlType = nTypeId;
    // views.pLayout is empty after the move, so the pointer is taken from the member.
    m_pParams = m_pLayout.get();
    m_pLayout->CreateFileTypeGradients();
    m_pLayout->m_pPanelPinned = &m_bPanelPinned;
}

CMBigCalControl::~CMBigCalControl()
{
    // The window's handlers reach the grids: it goes first.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

CMBigCalView& CMBigCalControl::CurrentView()
{
    switch (m_nView) {
    case kBigMonths: return *m_pBigMonths;
    case kWeeks: return *m_pWeeks;
    // Numbers other than 2 and 3 fall back to the twelve months, so there is a view to return for
    // every m_nView.
    default: return *m_pTwelveMonths;
    }
}

const CMBigCalView& CMBigCalControl::GetViewGrid(int nView) const
{
    switch (nView) {
    case kBigMonths: return *m_pBigMonths;
    case kWeeks: return *m_pWeeks;
    default: return *m_pTwelveMonths;
    }
}

CMBigCalPanelGrid& CMBigCalControl::PanelGrid()
{
    if (m_nPanelGrid == kTenYearPanel)
        return m_tenYears;
    return m_allYears;
}

RECT CMBigCalControl::GetPanelHitRect() const
{
    return m_bPanelShown ? m_pLayout->m_panelExpanded : m_pLayout->m_panelCollapsed;
}

// --- Configuration -------------------------------------------------------------------

void CMBigCalControl::TakeStyle()
{
    m_pLayout->BindStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_pLayout->Recalculate();
}

// The order matters: the style is bound before OnStyleBound and the filter use it, each grid is
// bound before it gets its dates, and the panel is marked last, since marking reads the current
// view's period and, for the ten years, the decade already set. The layout then runs over grids
// that have their content.
void CMBigCalControl::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    TakeStyle();
    // Set directly and not through SetView, which would carry over a period that no view has yet.
    m_nView = m_pLayout->m_nInitialView;
    OnStyleBound();
    m_filter.Setup(m_pStyle, m_pLayout.get());
    const COleDateTime first = TwelveMonthsStart();
    const COleDateTime other = OtherViewsStart();
    m_pTwelveMonths->Bind(this, m_pStyle, m_pLayout.get());
    m_pTwelveMonths->SetPeriod(first);
    m_pBigMonths->Bind(this, m_pStyle, m_pLayout.get());
    m_pBigMonths->SetPeriod(other);
    m_pWeeks->Bind(this, m_pStyle, m_pLayout.get());
    m_pWeeks->SetPeriod(other);
    // Both panel grids get the addresses of the same two flags, so the pinned and shown states
    // survive a switch between them.
    m_tenYears.Bind(this, m_pStyle, m_pLayout.get(), &m_bPanelPinned, &m_bPanelShown);
    m_tenYears.SetDecade(first);
    m_allYears.Bind(this, m_pStyle, m_pLayout.get(), &m_bPanelPinned, &m_bPanelShown);
    if (m_nPanelGrid == kTenYearPanel)
        MarkTenYearRange();
    else
        MarkAllYearsRange();
    LayoutGrids();
    EnableSampleContent(bSample);
}

void CMBigCalControl::ApplyStyle()
{
    // The new style's first view, not the old one's.
    TakeStyle();
    // SetView returns at once when the view stays the same, so laying out the grids cannot be left
    // to it.
    SetView(m_pLayout->m_nInitialView);
    LayoutGrids();
    DropBackgroundCache();
}

void CMBigCalControl::LayoutGrids()
{
    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it.
    for (CMBigCalPanelGrid* pGrid : {static_cast<CMBigCalPanelGrid*>(&m_tenYears), static_cast<CMBigCalPanelGrid*>(&m_allYears)}) {
        pGrid->SetPanelRect(m_pLayout->m_rcPanelExpanded);
        pGrid->Layout();
    }
    for (CMBigCalView* pView : {static_cast<CMBigCalView*>(m_pTwelveMonths.get()),
                                static_cast<CMBigCalView*>(m_pBigMonths.get()), static_cast<CMBigCalView*>(m_pWeeks.get())}) {
        pView->SetGridRect(m_pLayout->m_rcMain);
        pView->Layout();
    }
}

void CMBigCalControl::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_pLayout->SetBounds(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    LayoutGrids();
    // The cached background was made for the old bounds.
    DropBackgroundCache();
}

void CMBigCalControl::SetText(const CString& text)
{
    m_strCaption = text;
    m_pLayout->Recalculate();
}

void CMBigCalControl::SetPersonId(LONG nPersonId)
{
    // Stored first, so that GetPersonId already gives the new id while the views load. The hidden
    // views load as well, not just the current one.
    m_nPersonId = nPersonId;
    for (CMBigCalView* pView : {static_cast<CMBigCalView*>(m_pTwelveMonths.get()),
                                static_cast<CMBigCalView*>(m_pBigMonths.get()), static_cast<CMBigCalView*>(m_pWeeks.get())})
        pView->LoadFiles();
    OnLookChanged();
}

// The old view's period must be read before m_nView changes, because CurrentView follows it. The
// cast holds since every view but the weeks is a CMBigCalMonthsView. Only the first day is handed
// over: twelve months from 1 January open the weeks on 1 January.
void CMBigCalControl::SetView(int nView)
{
    if (nView == m_nView)
        return;
    const CMBigCalView& current = CurrentView();
    COleDateTime period;
    if (m_nView == kWeeks)
        period = m_pWeeks->GetShownDate();
    else
        period = static_cast<const CMBigCalMonthsView&>(current).GetPeriodStart();
    m_nView = nView;
    CMBigCalView& next = CurrentView();
    next.SetPeriod(period);
    next.Layout();
}

void CMBigCalControl::RelayoutViews()
{
    // The main rectangle is read from the layout only after it is recalculated. The panel grids
    // are not laid out again here.
    m_pLayout->Recalculate();
    for (CMBigCalView* pView : {static_cast<CMBigCalView*>(m_pTwelveMonths.get()),
                                static_cast<CMBigCalView*>(m_pBigMonths.get()), static_cast<CMBigCalView*>(m_pWeeks.get())}) {
        pView->SetGridRect(m_pLayout->m_rcMain);
        pView->Layout();
    }
}

void CMBigCalControl::GetShownPeriod(COleDateTime& start, COleDateTime& end) const
{
    if (m_nView == kWeeks) {
        start = m_pWeeks->GetShownDate();
        end = m_pWeeks->GetLastShownDay();
        return;
    }
    const CMBigCalMonthsView& view = m_nView == kBigMonths ? *m_pBigMonths : *m_pTwelveMonths;
    start = view.GetPeriodStart();
    end = view.GetPeriodEnd();
}

void CMBigCalControl::MarkTenYearRange()
{
    COleDateTime start, end;
    GetShownPeriod(start, end);
    m_tenYears.MarkRange(start, end);
}

void CMBigCalControl::MarkAllYearsRange()
{
    COleDateTime start, end;
    GetShownPeriod(start, end);
    m_allYears.MarkRange(start, end);
}

// --- The views' host -----------------------------------------------------------------

void CMBigCalControl::SendToSelf(UINT nMessage, const void* pGrid)
{
    // The grid's address serves only as an identity: the handlers compare it with their own
    // members and do not turn it back into a pointer.
    const WPARAM wParam = reinterpret_cast<WPARAM>(pGrid);
    if (GetSafeHwnd() != nullptr) {
        // SendMessage returns only after the handler has run. The panel grids rely on this, as
        // they clear the pressed cell right after the call; a posted message would find no cell
        // pressed.
        SendMessage(nMessage, wParam, 0);
        return;
    }
    // Without a window the handler is called as the message would call it.
    if (nMessage == WM_CAL_TITLE_CLICKED)
        OnTitleClicked(wParam, 0);
    else if (nMessage == WM_CAL_CELL_CLICKED)
        OnCellPicked(wParam, 0);
    else
        OnPeriodChanged(wParam, 0);
}

void CMBigCalControl::NotifyViewChanged()
{
    SendToSelf(WM_CAL_PERIOD_CHANGED, nullptr);
}

void CMBigCalControl::StartArrowTimer(UINT_PTR nId, UINT nElapse)
{
    // Without a window there is no timer, so a pressed arrow steps just once.
    if (GetSafeHwnd() != nullptr)
        SetTimer(nId, nElapse, nullptr);
}

void CMBigCalControl::NotifyPanelTitleClicked(const void* pGrid)
{
    SendToSelf(WM_CAL_TITLE_CLICKED, pGrid);
}

void CMBigCalControl::NotifyPanelCellPicked(const void* pGrid)
{
    SendToSelf(WM_CAL_CELL_CLICKED, pGrid);
}

LRESULT CMBigCalControl::OnTitleClicked(WPARAM wParam, LPARAM)
{
    if (wParam != reinterpret_cast<WPARAM>(&m_tenYears))
        return 0;
    // OnPeriodChanged does not mark a hidden grid, so the decades must catch up with the period
    // before they are shown.
    MarkAllYearsRange();
    m_allYears.Layout();
    m_nPanelGrid = kAllYearsPanel;
    m_tenYears.ClearMarks();
    return 0;
}

LRESULT CMBigCalControl::OnCellPicked(WPARAM wParam, LPARAM)
{
    if (wParam == reinterpret_cast<WPARAM>(&m_allYears)) {
        const int nDecade = m_allYears.GetPickedDecade();
        if (nDecade <= 0)
            return 0;
        // The decade is set before the marking, which works by offsets from it. A pick of 2030
        // shows 2030 to 2039.
        m_tenYears.SetDecade(COleDateTime(nDecade, 1, 1, 0, 0, 0));
        MarkTenYearRange();
        m_tenYears.Layout();
        m_nPanelGrid = kTenYearPanel;
        m_allYears.ClearMarks();
    } else if (wParam == reinterpret_cast<WPARAM>(&m_tenYears)) {
        CMBigCalView& view = CurrentView();
        // The year goes to whichever view is current, as its 1 January. The marks follow
        // afterwards, because they are read back from the view.
        view.SetPeriod(COleDateTime(m_tenYears.GetPickedYear(), 1, 1, 0, 0, 0));
        view.Layout();
        MarkTenYearRange();
    }
    return 0;
}

LRESULT CMBigCalControl::OnPeriodChanged(WPARAM, LPARAM)
{
    // Reached when a view's period changes and also when the ten years step a decade, where the
    // period stays but the cells it falls on move.
    if (m_nPanelGrid == kTenYearPanel)
        MarkTenYearRange();
    else
        MarkAllYearsRange();
    return 0;
}

// --- Drawing --------------------------------------------------------------------------

void CMBigCalControl::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawCachedBackground(pGraphics, [this](Graphics& g) {
        const CBigCalLayoutParams& l = *m_pLayout;
        DrawFramedBackground(&g, l.m_rcControl, true, l.m_fFrameWidth, l.m_fCornerRadius, l.m_background.fill,
                             l.m_background.frame);
    });
}

void CMBigCalControl::DrawContentLayer(Graphics* pGraphics)
{
    // The panel is drawn second, so that it lies over the view where the two overlap.
    CurrentView().Draw(pGraphics);
    PanelGrid().Draw(pGraphics);
}

// --- Input ------------------------------------------------------------------------------

void CMBigCalControl::OnLookChanged()
{
    // Only the content is dropped: the cached background is the control's frame and fill, which do
    // not change with input.
    DropContentCache();
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMBigCalControl::Route(Mouse kind, CPoint at)
{
    // Asked for once per visit: m_bTracking stays set until the pointer leaves, which spares a
    // request on every move.
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
    const POINT point{at.x, at.y};
    // The panel is tested before the view, so it wins where their rectangles overlap. While the
    // mouse is captured everything goes to the view, even points over the panel or outside the
    // control, so that a drag is not broken off.
    if (InRect(GetPanelHitRect(), point) && !IsCapturingMouse()) {
        CMBigCalPanelGrid& panel = PanelGrid();
        switch (kind) {
        case Mouse::Down: panel.OnLButtonDown(point); break;
        case Mouse::Up: panel.OnLButtonUp(point); break;
        case Mouse::Move:
            CurrentView().ResetHover();
            panel.OnMouseMove(point);
            break;
        }
    } else if (InRect(m_pLayout->m_main, point) || IsCapturingMouse()) {
        CMBigCalView& view = CurrentView();
        switch (kind) {
        case Mouse::Down: view.OnLButtonDown(point); break;
        case Mouse::Up: view.OnLButtonUp(point); break;
        case Mouse::Move:
            // Moving onto the view also drops a held panel arrow, and an unpinned panel closes.
            PanelGrid().ClearMarks();
            m_bPanelShown = m_bPanelPinned;
            view.OnMouseMove(point);
            break;
        }
    }
    OnLookChanged();
}

void CMBigCalControl::OnLButtonDown(UINT, CPoint point)
{
    OnBeforeButtonDown();
    Route(Mouse::Down, point);
    Default();
}

// Windows sends this message in place of the second WM_LBUTTONDOWN, so unless it is passed on as a
// press, quick clicks on an arrow would lose every second step.
void CMBigCalControl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bTrackLeave && !m_bTracking)
        m_bTracking = RequestMouseLeave();
    // A second press: a held arrow steps once more.
    if ((nFlags & MK_LBUTTON) != 0) {
        OnLButtonDown(nFlags, point);
        return;
    }
    Default();
}

void CMBigCalControl::OnLButtonUp(UINT, CPoint point)
{
    Route(Mouse::Up, point);
    Default();
}

void CMBigCalControl::OnMouseMove(UINT, CPoint point)
{
    Route(Mouse::Move, point);
    Default();
}

void CMBigCalControl::ResetHover()
{
    m_bTracking = FALSE;
    // This takes the pressed flag from a held arrow of the ten years, so its timer ends at the
    // next tick.
    PanelGrid().ClearMarks();
    m_bPanelShown = m_bPanelPinned;
    CurrentView().ResetHover();
    OnLookChanged();
}

void CMBigCalControl::OnMouseLeave()
{
    // The request is used up either way; a drag that holds the capture
    // keeps its marks.
    m_bTracking = FALSE;
    if (!IsCapturingMouse())
        ResetHover();
    Default();
}

bool CMBigCalControl::StepHeldArrow(UINT_PTR nId)
{
    switch (nId) {
    case CMBigCalWeeksGrid::kTimerWeekBack:
    case CMBigCalWeeksGrid::kTimerWeekForward:
        // Only the shown view's arrow can still be held: the press went to it.
        return m_nView == kWeeks && m_pWeeks->OnTimer(nId);
    case CMBigCalMonthsView::kTimerStepBack:
    case CMBigCalMonthsView::kTimerStepForward:
        // A month step has no arrow in the weeks view: its timer goes.
        return m_nView != kWeeks && CurrentView().OnTimer(nId);
    case CMBigCalMonthsView::kTimerYearBack:
    case CMBigCalMonthsView::kTimerYearForward:
        // The year timers go to whichever view is shown, the weeks included, so m_nView is not
        // tested.
        return CurrentView().OnTimer(nId);
    case CMBigCal10YearGrid::kTimerBack:
    case CMBigCal10YearGrid::kTimerForward:
        // Asked whichever panel grid is shown: the grid's own pressed flag decides, and
        // OnTitleClicked clears it when the decades take over.
        return m_tenYears.OnTimer(nId);
    // A new timer needs its own case, as an id not listed here is killed at its first tick.
    default:
        return false;
    }
}

void CMBigCalControl::OnTimer(UINT_PTR nIDEvent)
{
    // A timer step does not pass through Route, so the redraw has to be asked for here.
    if (StepHeldArrow(nIDEvent))
        OnLookChanged();
    else
        KillTimer(nIDEvent);
}
