#pragma once
// The compact calendar: a small date picker worked with the mouse alone.
// It shows one of four views (month, year, twenty years, all years); a
// title click zooms out, a cell of a coarser view zooms into it, and a day
// of the month view becomes the selected date (at 00:00) and is posted to
// the notification target as WM_CAL_CELL_CLICKED (wParam 0, lParam the
// control). Held arrows step at once and every 400 ms. It covers 1900 to
// 2099. State changes post WM_CTRL_REDRAW to the parent; the owner paints.

#include "controls/base/CMorvexControl.h"
#include "controls/calendar/CCalendarLayoutParams.h"
#include "controls/calendar/CMCalendarGrid.h"

class CMorvexCalendar : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexCalendar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13106;
    enum View : int { kMonthView = 1, kYearView = 2, kTwentyYearsView = 3, kAllYearsView = 4 };

    CMorvexCalendar();
    ~CMorvexCalendar() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override {}
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override {}
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    // Sets the view number alone.
    void SetView(int nView) { m_nView = nView; }
    int GetView() const { return m_nView; }
    // The finer views go back to the selected date's periods.
    void SyncToDate();
    // The selected date with the format, or the user's short date when the
    // format is empty.
    void GetDateText(CString& text, LPCTSTR lpszFormat) const;
    const COleDateTime& GetSelectedDate() const { return m_selected; }
    // A new selected date; the views follow at the next SyncToDate.
    void SetSelectedDate(const COleDateTime& date) { m_selected = date; }
    void NotifyDatePicked();
    // The leave request, for an owner that posts WM_MOUSELEAVE itself.
    void SetLeaveTracking(BOOL bTrack) { m_bTrackLeave = bTrack; }

    // --- What tests and hosts look at -------------------------------------------
    const CCalendarLayoutParams& GetLayoutParams() const { return m_layout; }
    const CMCalendarGrid& GetGrid(int nView) const;
    const CMCalendarMonthGrid& GetMonthGrid() const { return m_month; }
    const CMCalendarYearGrid& GetYearGrid() const { return m_year; }
    const CMCalendar20YearGrid& GetTwentyYearGrid() const { return m_twenty; }
    const CMCalendarAllYearsGrid& GetAllYearsGrid() const { return m_all; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnTitleClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCellClicked(WPARAM wParam, LPARAM lParam);

private:
    CMCalendarGrid& Current();
    void TakeStyle();
    void LayoutGrids();
    void TrackLeave();
    // A look of the current view for the redraw test.
    std::vector<int> LookKey();
    void RedrawIfChanged(const std::vector<int>& before);
    // The current grid's handler of a mouse message, a redraw when its
    // look changed, then default processing.
    void RunOnGrid(void (CMCalendarGrid::*pfnHandler)(POINT), CPoint point);

    CCalendarLayoutParams m_layout;
    COleDateTime m_selected;
    CMCalendarMonthGrid m_month;
    CMCalendarYearGrid m_year;
    CMCalendar20YearGrid m_twenty;
    CMCalendarAllYearsGrid m_all;
    int m_nView = kMonthView;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
};
