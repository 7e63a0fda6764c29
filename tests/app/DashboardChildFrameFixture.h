#pragma once
// The program started over the staged installation in the scientific mode,
// with an MDI child of its main frame whose dashboard window fills the
// client area: the place a user meets a dashboard.

#include "app/CMainFrame.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "tests/app/AppTestSupport.h"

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

    // A shown MDI child of the main frame, with its dashboard window.
    CDashboardChildFrame* OpenChild(const char* pszTitle, const CRect& rect);

    // The screen as it is now, kept until the test ends (or longer when it
    // fails, or with MORVEX_KEEP_SCREENSHOTS set).
    std::string Shot(const char* name);
    void DropShots();

    std::optional<CTestMorvexApp> m_app{std::in_place};
    CTestShellDialogs m_dialogs;
    std::vector<std::string> m_shots;
};
