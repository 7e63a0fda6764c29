#pragma once
// What the session calendar and the training calendar share: one person's
// files in one of three views (twelve months, big months, weeks) beside a
// side panel of years or decades, the mouse routed between panel and view,
// the held arrows' timers, and the panel's and views' messages. The kinds
// differ in what a click on a date does.

#include "controls/base/CMorvexControl.h"
#include "controls/bigcalendar/CBigCalLayoutParams.h"
#include "controls/bigcalendar/CMBigCal10YearGrid.h"
#include "controls/bigcalendar/CMBigCalAllYearsGrid.h"
#include "controls/bigcalendar/CMBigCalFilter.h"
#include "controls/bigcalendar/CMBigCalHost.h"
#include "controls/bigcalendar/CMBigCalMonthsView.h"
#include "controls/bigcalendar/CMBigCalWeeksGrid.h"

#include <memory>

class CMBigCalControl : public CMorvexControl, public CMBigCalHost {
    DECLARE_DYNAMIC(CMBigCalControl)
    DECLARE_MESSAGE_MAP()
public:
    enum View : int { kTwelveMonths = 1, kBigMonths = 2, kWeeks = 3 };
    enum PanelGrid : int { kTenYearPanel = 3, kAllYearsPanel = 4 };

    ~CMBigCalControl() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override {}
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    // The person whose files are shown (0: nobody's); the views load them anew.
    void SetPersonId(LONG nPersonId);
    // The view (1 to 3) shows the current view's period.
    virtual void SetView(int nView);
    int GetView() const { return m_nView; }
    void MarkTenYearRange();
    void MarkAllYearsRange();
    // The current view's period: twelve and big months from their first to
    // their last day, weeks from the shown date to the last shown day.
    void GetShownPeriod(COleDateTime& start, COleDateTime& end) const;

    // --- The views' host -----------------------------------------------------------
    LONG GetPersonId() const override { return m_nPersonId; }
    const CMBigCalFilter& GetFilter() const override { return m_filter; }
    void NotifyViewChanged() override;
    void StartArrowTimer(UINT_PTR nId, UINT nElapse) override;
    void CaptureViewMouse() override { CaptureMouse(); }
    void RestoreViewMouse() override { RestoreMouse(); }
    void NotifyPanelTitleClicked(const void* pGrid) override;
    void NotifyPanelCellPicked(const void* pGrid) override;
    void RelayoutViews() override;

    // --- What tests and hosts look at -------------------------------------------
    const CBigCalLayoutParams& GetLayoutParams() const { return *m_pLayout; }
    const CMBigCalMonthsView& GetTwelveMonths() const { return *m_pTwelveMonths; }
    const CMBigCalMonthsView& GetBigMonths() const { return *m_pBigMonths; }
    const CMBigCalWeeksGrid& GetWeeks() const { return *m_pWeeks; }
    const CMBigCalView& GetViewGrid(int nView) const;
    const CMBigCal10YearGrid& GetTenYearGrid() const { return m_tenYears; }
    const CMBigCalAllYearsGrid& GetAllYearsGrid() const { return m_allYears; }
    int GetPanelGrid() const { return m_nPanelGrid; }
    bool IsPanelPinned() const { return m_bPanelPinned; }
    bool IsPanelShown() const { return m_bPanelShown; }
    const CString& GetMonthNameFormat() const { return m_strMonthFormat; }
    // The side panel's rectangle as the mouse finds it now.
    RECT GetPanelHitRect() const;

protected:
    struct Views {
        std::unique_ptr<CBigCalLayoutParams> pLayout;
        std::unique_ptr<CMBigCalMonthsView> pTwelveMonths;
        std::unique_ptr<CMBigCalMonthsView> pBigMonths;
        std::unique_ptr<CMBigCalWeeksGrid> pWeeks;
    };
    CMBigCalControl(LPCTSTR lpszName, int nTypeId, Views views);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnTitleClicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCellPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPeriodChanged(WPARAM wParam, LPARAM lParam);

    // The dates the views open on at AttachConfiguration: the twelve
    // months' first month, the other views' date and the panel's decade.
    virtual COleDateTime TwelveMonthsStart() const = 0;
    virtual COleDateTime OtherViewsStart() const = 0;
    // After the style is bound, before the grids are filled.
    virtual void OnStyleBound() {}
    // A left press, before it is routed.
    virtual void OnBeforeButtonDown() {}
    // Something that shows changed (input, a step, the view).
    virtual void OnLookChanged();
    CMBigCalView& CurrentView();
    CMBigCalPanelGrid& PanelGrid();
    // The hover marks of the panel and the view cleared, the panel shown
    // only when pinned.
    void ResetHover();
    // The timer's held arrow steps again; TRUE when it did, FALSE when the
    // timer is to go.
    bool StepHeldArrow(UINT_PTR nId);

    CString m_strMonthFormat = "%B";
    LONG m_nPersonId = 0;
    CMBigCalFilter m_filter;
    std::unique_ptr<CBigCalLayoutParams> m_pLayout;
    std::unique_ptr<CMBigCalMonthsView> m_pTwelveMonths;
    std::unique_ptr<CMBigCalMonthsView> m_pBigMonths;
    std::unique_ptr<CMBigCalWeeksGrid> m_pWeeks;
    CMBigCal10YearGrid m_tenYears;
    CMBigCalAllYearsGrid m_allYears;
    int m_nView = kTwelveMonths;
    int m_nPanelGrid = kTenYearPanel;
    bool m_bPanelPinned = false;
    bool m_bPanelShown = false;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bTracking = FALSE;

private:
    enum class Mouse { Down, Up, Move };
    // One of the panel's and views' messages to this control (wParam the grid).
    void SendToSelf(UINT nMessage, const void* pGrid);
    void Route(Mouse kind, CPoint point);
    void TakeStyle();
    void LayoutGrids();
};
