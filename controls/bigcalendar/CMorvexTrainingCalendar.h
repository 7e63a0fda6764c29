#pragma once
// The training calendar among the dashboard controls: the session
// calendar's views and side panel, made for picking a file. A click on a
// day of one file posts WM_TIMESLIDER_CHANGED (wParam the control, lParam
// the file's [FLs] id) to the notification target, else the parent; a day
// of several files opens the file menu of their times of day beside the
// day, and a pick there posts the picked file. Months, labels, week numbers
// and years notify nobody, and there is no F7. The control makes its file
// menu and the base's context menu when it is configured and hands both to
// its host's menu list; while a menu is open it holds the capture, relays
// the menu's mouse input and draws the menu over itself.

#include "controls/bigcalendar/CMBigCalControl.h"
#include "controls/bigcalendar/CMTrainingCalHost.h"

#include <memory>

class CMorvexMenu;
class CMTrainingCal12MonthsGrid;
class CMTrainingCalBigMonthsGrid;
class CMTrainingCalWeeksGrid;
class CTrainingCalLayoutParams;

class CMorvexTrainingCalendar : public CMBigCalControl, public CMTrainingCalHost {
    DECLARE_DYNCREATE(CMorvexTrainingCalendar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13138;
    static constexpr LONG kSamplePersonId = 4966;

    CMorvexTrainingCalendar();
    ~CMorvexTrainingCalendar() override;

    using CMBigCalControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    // The design preview shows the files of the sample person.
    void FillSampleContent() override { SetPersonId(kSamplePersonId); }
    void ApplyStyle() override;
    void ClosePopup() override;
    void RegisterPopups(CMorvexMenuList* pList) override;
    void UnregisterPopups(CMorvexMenuList* pList) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetView(int nView) override;
    void RelayoutViews() override;

    // The date and time AttachConfiguration takes in place of the clock's
    // (an invalid date: the clock's again).
    void SetToday(const COleDateTime& today) { m_fixedToday = today; }
    const COleDateTime& GetStartDate() const { return m_startDate; }
    // The first day of the twelve months: the month eleven months before
    // the start date's.
    COleDateTime GetWindowStart() const;

    // --- File menu ------------------------------------------------------------------
    void FillFileMenu(const CString& caption, const CMBigCalFileItems& files);
    // Beside the cell (control client coordinates): below it, right of it,
    // above it or left of it, the first that fits in the parent; its top
    // left corner when none does.
    void OpenFileMenu(const RECT& cell);
    void CloseFileMenu();
    void CloseContextMenu();
    CMorvexMenu* GetFileMenu() const { return m_pFileMenu.get(); }
    CMorvexMenu* GetContextMenu() const { return m_pContextMenu.get(); }
    BOOL IsFileMenuOpen() const;
    // Where the open file menu lies, control client coordinates.
    const RECT& GetFileMenuRect() const { return m_fileMenuRect; }
    const CTrainingCalLayoutParams& GetTrainingLayout() const;

    // --- Hosts ------------------------------------------------------------------------
    // No date leaves the training calendar.
    void PostDateToOwner(UINT, const COleDateTime&) override {}
    void OnPanelAboutToShow() override;
    void PostFileToOwner(int nId) override;
    void OpenDayFiles(const CMBigCalBtn& day) override;

protected:
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMenuNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFilePicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPassUp(WPARAM wParam, LPARAM lParam);

    COleDateTime TwelveMonthsStart() const override { return GetWindowStart(); }
    COleDateTime OtherViewsStart() const override { return m_startDate; }
    void OnStyleBound() override;
    void OnBeforeButtonDown() override;

private:
    void MakeMenus();
    std::unique_ptr<CMorvexMenu> MakeMenu();
    void ClearMenuCell();
    // The mouse message for an open menu: relayed when it falls in the
    // menu's rectangle (TRUE), else the menu's hover cleared (FALSE).
    bool RelayToMenu(CMorvexMenu& menu, const RECT& rect, const MSG& msg);

    CMTrainingCal12MonthsGrid* m_pTrainingTwelve;
    CMTrainingCalBigMonthsGrid* m_pTrainingBig;
    CMTrainingCalWeeksGrid* m_pTrainingWeeks;
    std::unique_ptr<CMorvexMenu> m_pFileMenu;
    std::unique_ptr<CMorvexMenu> m_pContextMenu;
    RECT m_parentRect{0, 0, 0, 0};
    RECT m_contextMenuRect{0, 0, 0, 0};
    RECT m_fileMenuRect{0, 0, 0, 0};
    COleDateTime m_startDate{0.0};
    COleDateTime m_today{0.0};
    COleDateTime m_fixedToday{0.0};
};
