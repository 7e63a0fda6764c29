/*
 * Keeps one selected date and four calendar grids that share it, with m_nView telling which grid
 * is drawn and receives mouse and timer input. Input goes to the current grid, which reports back
 * through the title and cell messages: a title click moves to the coarser view, a cell click to
 * the finer one, and a day click is passed on to the control's target. Style and size changes go
 * into m_layout first, and the grids then take their area from it. A redraw after input is
 * requested only when a snapshot of the visible state differs before and after.
 */
#include "controls/calendar/CMorvexCalendar.h"

#include "controls/base/ControlMessages.h"
#include "platform/user/Windows.h"

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexCalendar, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexCalendar, CMorvexControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_TIMER()
    ON_MESSAGE(WM_CAL_TITLE_CLICKED, &CMorvexCalendar::OnTitleClicked)
    ON_MESSAGE(WM_CAL_CELL_CLICKED, &CMorvexCalendar::OnCellClicked)
END_MESSAGE_MAP()

CMorvexCalendar::CMorvexCalendar()
    : CMorvexControl("Calendar")
    , m_selected(COleDateTime::GetCurrentTime())
{
    m_nControlType = kTypeId;
    m_pParams = &m_layout;
    // The grids get the addresses of the one layout and the one selected date, so both must stay
    // in place while the grids are in use. The casts give the braced list a single element type.
    for (CMCalendarGrid* pGrid : {static_cast<CMCalendarGrid*>(&m_month), static_cast<CMCalendarGrid*>(&m_year),
                                  static_cast<CMCalendarGrid*>(&m_twenty), static_cast<CMCalendarGrid*>(&m_all)})
        pGrid->Bind(this, &m_layout, &m_selected);
}

CMorvexCalendar::~CMorvexCalendar()
{
    // Done here while the grids and the layout still exist, because DestroyWindow sends messages
    // that may reach this class's handlers.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

CMCalendarGrid& CMorvexCalendar::Current()
{
    switch (m_nView) {
    case kYearView: return m_year;
    case kTwentyYearsView: return m_twenty;
    case kAllYearsView: return m_all;
    default: return m_month;
    }
}

const CMCalendarGrid& CMorvexCalendar::GetGrid(int nView) const
{
    switch (nView) {
    case kYearView: return m_year;
    case kTwentyYearsView: return m_twenty;
    case kAllYearsView: return m_all;
    default: return m_month;
    }
}

// --- Configuration -------------------------------------------------------------------

void CMorvexCalendar::TakeStyle()
{
    // Without a window there is no handle to build a Graphics from, so CopyStyle gets null.
    m_layout.CopyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexCalendar::LayoutGrids()
{
    // All four grids are laid out, not just the visible one. SetArea only stores the rectangle, so
    // it has to come before Layout.
    for (CMCalendarGrid* pGrid : {static_cast<CMCalendarGrid*>(&m_month), static_cast<CMCalendarGrid*>(&m_year),
                                  static_cast<CMCalendarGrid*>(&m_twenty), static_cast<CMCalendarGrid*>(&m_all)}) {
        pGrid->SetArea(m_layout.m_rcContent);
        pGrid->Layout();
    }
}

void CMorvexCalendar::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    TakeStyle();
    // The period is set before the mark, since a date can be marked only on a cell of the period
    // shown. The all-years grid has a fixed period and needs just the mark. LayoutGrids then
    // places everything once.
    m_month.SetPeriod(m_selected);
    m_month.MarkDate(m_selected);
    m_year.SetPeriod(m_selected);
    m_year.MarkDate(m_selected);
    m_twenty.SetPeriod(m_selected);
    m_twenty.MarkDate(m_selected);
    m_all.MarkDate(m_selected);
    LayoutGrids();
    EnableSampleContent(bSample);
}

void CMorvexCalendar::ApplyStyle()
{
    TakeStyle();
    LayoutGrids();
    DropBackgroundCache();
}

void CMorvexCalendar::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The layout is fitted first because LayoutGrids reads its content rectangle. The background
    // is painted from the same layout, so its cache is dropped last.
    m_layout.FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    LayoutGrids();
    DropBackgroundCache();
}

void CMorvexCalendar::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.Recalculate();
}

void CMorvexCalendar::SyncToDate()
{
    m_month.ShowPeriod(m_selected);
    m_year.ShowPeriod(m_selected);
    m_twenty.ShowPeriod(m_selected);
    m_all.MarkDate(m_selected);
}

void CMorvexCalendar::GetDateText(CString& text, LPCTSTR lpszFormat) const
{
    // A null or empty format gives the date without its time; m_selected starts as the current
    // time, so it can carry one.
    if (lpszFormat != nullptr && *lpszFormat != '\0')
        text = m_selected.Format(lpszFormat);
    else
        text = m_selected.Format(VAR_DATEVALUEONLY);
}

void CMorvexCalendar::NotifyDatePicked()
{
    // The same message id that the grids use, but here wParam is 0 and lParam carries this
    // control.
    PostToTarget(WM_CAL_CELL_CLICKED, 0, reinterpret_cast<LPARAM>(this));
}

// --- Drawing ----------------------------------------------------------------------------

void CMorvexCalendar::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawPanelBackground(pGraphics, m_layout);
}

void CMorvexCalendar::DrawContentLayer(Graphics* pGraphics)
{
    Current().Draw(pGraphics);
}

// --- Input -------------------------------------------------------------------------------

std::vector<int> CMorvexCalendar::LookKey()
{
    const CMCalendarGrid& grid = Current();
    // The view comes first, so a switch of view always counts as a change. The period start is cut
    // to whole days.
    std::vector<int> key{m_nView,
                         grid.GetHotCell().nRow,
                         grid.GetHotCell().nColumn,
                         grid.GetPressedCell().nRow,
                         grid.GetPressedCell().nColumn,
                         grid.GetSelectedCell().nRow,
                         grid.GetSelectedCell().nColumn,
                         grid.IsTitleHot(),
                         grid.IsTitlePressed(),
                         static_cast<int>(grid.GetPeriodStart().m_dt)};
    for (const CMCalendarGrid::Arrow& arrow : grid.GetArrows())
        key.push_back((arrow.bHot ? 1 : 0) | (arrow.bPressed ? 2 : 0));
    return key;
}

void CMorvexCalendar::RedrawIfChanged(const std::vector<int>& before)
{
    if (LookKey() != before)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexCalendar::RunOnGrid(void (CMCalendarGrid::*pfnHandler)(POINT), CPoint point)
{
    TrackLeave();
    // The snapshot must be taken before the handler runs. RedrawIfChanged asks for the current
    // grid afresh, so it also notices a view switched in between.
    const std::vector<int> before = LookKey();
    (Current().*pfnHandler)(POINT{point.x, point.y});
    RedrawIfChanged(before);
    Default();
}

void CMorvexCalendar::TrackLeave()
{
    // Windows reports a leave once per request. The flag avoids repeated requests, and a failed
    // one is tried again on the next mouse message.
    if (m_bTrackLeave && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

void CMorvexCalendar::OnLButtonDown(UINT, CPoint point)
{
    RunOnGrid(&CMCalendarGrid::OnLButtonDown, point);
}

void CMorvexCalendar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A second press: a held arrow steps once more.
    if ((nFlags & MK_LBUTTON) != 0) {
        OnLButtonDown(nFlags, point);
        return;
    }
    Default();
}

void CMorvexCalendar::OnLButtonUp(UINT, CPoint point)
{
    RunOnGrid(&CMCalendarGrid::OnLButtonUp, point);
}

void CMorvexCalendar::OnMouseMove(UINT, CPoint point)
{
    RunOnGrid(&CMCalendarGrid::OnMouseMove, point);
}

void CMorvexCalendar::OnMouseLeave()
{
    // The request is used up, so the next mouse message must make a new one.
    m_bLeaveTracked = FALSE;
    const std::vector<int> before = LookKey();
    for (CMCalendarGrid* pGrid : {static_cast<CMCalendarGrid*>(&m_month), static_cast<CMCalendarGrid*>(&m_year),
                                  static_cast<CMCalendarGrid*>(&m_twenty), static_cast<CMCalendarGrid*>(&m_all)})
        pGrid->ResetHover();
    RedrawIfChanged(before);
    Default();
}

void CMorvexCalendar::OnTimer(UINT_PTR nIDEvent)
{
    const std::vector<int> before = LookKey();
    // The grid shown now decides, even if another view was current when the timer started.
    if (!Current().OnTimer(nIDEvent))
        KillTimer(nIDEvent);
    RedrawIfChanged(before);
}

LRESULT CMorvexCalendar::OnTitleClicked(WPARAM, LPARAM)
{
    switch (m_nView) {
    case kMonthView:
        // The year opened is the one being browsed, not that of the selected date: from March 2031
        // it shows 2031 even if the selection lies in 2024.
        m_year.ShowPeriod(m_month.GetPeriodStart());
        m_nView = kYearView;
        // The grid being left gets no further mouse moves, so its highlight would still be there
        // on return.
        m_month.ResetHover();
        break;
    case kYearView:
        m_twenty.ShowPeriod(m_year.GetPeriodStart());
        m_nView = kTwentyYearsView;
        m_year.ResetHover();
        break;
    case kTwentyYearsView:
        m_all.MarkDate(m_selected);
        m_all.Layout();
        m_nView = kAllYearsView;
        m_twenty.ResetHover();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CMorvexCalendar::OnCellClicked(WPARAM, LPARAM)
{
    switch (m_nView) {
    case kMonthView:
        // The month grid handles the pick in OnCellPicked before this message, so only the
        // notification remains and the view stays.
        NotifyDatePicked();
        break;
    case kYearView: {
        const CalendarCell cell = m_year.GetPickedCell();
        // Four months to a row, counted from 1: row 2, column 1 gives 2 * 4 + 1 + 1 = 10, October.
        m_month.ShowPeriod(COleDateTime(m_year.GetShownYear(), cell.nRow * 4 + cell.nColumn + 1, 1, 0, 0, 0));
        m_nView = kMonthView;
        m_year.ResetHover();
        break;
    }
    case kTwentyYearsView: {
        const CalendarCell cell = m_twenty.GetPickedCell();
        // Five years to a row: with 2020 as first year, row 1, column 3 gives 2028.
        m_year.ShowPeriod(COleDateTime(m_twenty.GetFirstYear() + cell.nRow * 5 + cell.nColumn, 1, 1, 0, 0, 0));
        m_nView = kYearView;
        m_twenty.ResetHover();
        break;
    }
    case kAllYearsView: {
        const CalendarCell cell = m_all.GetPickedCell();
        // A row spans five periods of twenty years, so 100 years: row 1, column 1 gives 1900 + 100
        // + 20 = 2020.
        m_twenty.ShowPeriod(COleDateTime(CMCalendarAllYearsGrid::kFirstYear + cell.nRow * 100 + cell.nColumn * 20, 1,
                                        1, 0, 0, 0));
        m_nView = kTwentyYearsView;
        m_all.ResetHover();
        break;
    }
    default:
        break;
    }
    return 0;
}
