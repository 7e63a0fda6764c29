#pragma once
// The program started over the staged installation in the scientific mode,
// with an MDI child of its main frame whose dashboard window fills the
// client area: the place a user meets a dashboard.

#include "app/CMainFrame.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Person.h"
#include "tests/app/AppTestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDashboardChildFrame : public CMDIChildWnd {
    DECLARE_MESSAGE_MAP()
public:
    CMorvexDashboardWnd host;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT pCreate);
    afx_msg void OnSize(UINT nType, int cx, int cy);
};

class DashboardChildFrameTest : public AppWorkingDirectoryTest {
protected:
    static constexpr const char* kWindowType = "WNDTYPE_PFL_MONITOR";
    static constexpr const char* kTheme = "THEME_MONITOR";

    void SetUp() override;
    void TearDown() override;

    // A default set of the monitor window type with one theme, in the
    // parameters database the program has open.
    static void AddMonitorRows();
    // The monitor window type's default set in the loaded sets, and its
    // first theme; null when not loaded.
    static CMOMVX_DashboardsSet* MonitorSet();
    static CMOMVX_DashboardTheme* MonitorTheme();

    // A shown MDI child of the main frame, with its dashboard window. The
    // fixture lets its dashboard go before the files do.
    CDashboardChildFrame* OpenChild(const char* pszTitle, const CRect& rect);
    // The personal file opened for monitoring in a list of monitored files
    // (the program's own list comes with the person-file documents); its
    // rider, or null.
    CMOPFL_Person* OpenForMonitoring(const CString& path);
    // The rider's own copy of the monitor's dashboards, with the rider in
    // reach of its controls; null when the sets hold none.
    static CMOMVX_Dashboard* RidersDashboard(CMOPFL_Person& person);

    // The screen as it is now, kept until the test ends (or longer when it
    // fails, or with MORVEX_KEEP_SCREENSHOTS set).
    std::string Shot(const char* name);
    // Where a picture of that name goes, kept as the screenshots are.
    std::string ShotPath(const char* name);
    void DropShots();

    std::optional<CTestMorvexApp> m_app{std::in_place};
    CTestShellDialogs m_dialogs;
    std::vector<std::string> m_shots;
    std::unique_ptr<CMOPFL_MonitorFiles> m_monitorFiles;
    CDashboardChildFrame* m_pChild = nullptr;
};
