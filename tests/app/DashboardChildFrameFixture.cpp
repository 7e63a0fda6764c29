/*
 * Drives the real program for dashboard tests: setup starts it in the scientific mode, sample rows
 * can be written into its parameters database, and a child frame keeps a dashboard window
 * stretched over its client area. Rows written to the database reach the set and theme lookups
 * once the loaded sets are reloaded. Teardown goes from the dashboard to the monitored files to
 * the app, because each may still use what is released after it. Pictures are listed as their
 * paths are made, so that a passing test can remove them.
 */
#include "tests/app/DashboardChildFrameFixture.h"

#include "tests/app/ShellFrameFixtures.h"

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_WndTypes.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "session/CMOPFL_Monitor.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

// The monitor's one rider.
class COneRider : public CMonitorPersonList {
public:
    int GetPersonCount() const override { return 1; }
    // The index is ignored, which fits a list that reports a count of 1.
    CMOPFL_Person* GetPersonAt(int) const override { return m_pPerson; }
    CMOPFL_Person* m_pPerson = nullptr;
};

} // namespace

BEGIN_MESSAGE_MAP(CDashboardChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int CDashboardChildFrame::OnCreate(LPCREATESTRUCT pCreate)
{
    // The base class goes first. A -1 from here makes the window creation fail, which OpenChild
    // then reports as null.
    if (CMDIChildWnd::OnCreate(pCreate) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    return host.CreateHost(this, client, 1) ? 0 : -1;
}

void CDashboardChildFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWnd::OnSize(nType, cx, cy);
    // A size message that comes before OnCreate has made host is passed over. A minimized frame
    // has no useful client size, so host keeps its last one.
    if (host.GetSafeHwnd() != nullptr && nType != SIZE_MINIMIZED)
        host.MoveWindow(0, 0, cx, cy);
}

void DashboardChildFrameTest::SetUp()
{
    AppWorkingDirectoryTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so it has to be asked for
    // here before the app is started.
    if (HasFatalFailure())
        return;
    // Set before InitInstance, so the mode is already in place while the program starts up.
    SetParameter("WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC");
    ASSERT_TRUE(m_app->InitInstance());
    m_app->MarkStartupComplete();
    user::PumpMessagesUntilIdle();
}

void DashboardChildFrameTest::TearDown()
{
    // The window lets go of its dashboard while the app that holds the loaded sets is still
    // running.
    if (m_pChild != nullptr)
        m_pChild->host.SetDashboard(nullptr);
    m_monitorFiles.reset();
    EndStartedApp(*m_app);
    m_app.reset();
    AppWorkingDirectoryTest::TearDown();
}

void DashboardChildFrameTest::AddMonitorRows()
{
    // The set row has Default = 1, which is what MonitorSet looks for. Both rows carry kWindowType
    // as a bound value, so the theme belongs to the same window type as the set.
    CDaoDatabase* pDb = g_pMOTablesMorvexParameters->GetDatabase();
    pDb->Execute("INSERT INTO [DASHBOARDSSETS] (ID, SubDeviceType, WndType, Name, Sort, [Default], Locked, "
                 "Template) VALUES (41, ?1, ?2, 'Monitor set', 0, 1, 0, 0)",
                 {COleVariant(CurrentSubdeviceTypeKey), COleVariant(kWindowType)});
    pDb->Execute("INSERT INTO [DASHBOARDSTHEMES] (ID, WndType, DashboardTheme, Sort, MultiDashboard, "
                 "MultiPersonSelect, TimeSlider, Enabled) VALUES (42, ?1, ?2, 1, 0, 1, 1, 1)",
                 {COleVariant(kWindowType), COleVariant(kTheme)});
}

CMOMVX_DashboardsSet* DashboardChildFrameTest::MonitorSet()
{
    if (g_pMOMVX_DashboardsSets == nullptr)
        return nullptr;
    for (int i = 0; i < g_pMOMVX_DashboardsSets->GetChildCount(); ++i) {
        const auto* pType = dynamic_cast<const CMOMVX_WndType*>(g_pMOMVX_DashboardsSets->ChildAt(i));
        if (pType == nullptr || pType->m_strKey != kWindowType)
            continue;
        for (int j = 0; j < pType->GetChildCount(); ++j) {
            auto* pSet = dynamic_cast<CMOMVX_DashboardsSet*>(pType->ChildAt(j));
            // Sets that are not the default are stepped over; with two defaults under the type,
            // the first one wins.
            if (pSet != nullptr && pSet->m_bDefault)
                return pSet;
        }
    }
    return nullptr;
}

CMOMVX_DashboardTheme* DashboardChildFrameTest::MonitorTheme()
{
    CMOMVX_DashboardsSet* pSet = MonitorSet();
    if (pSet == nullptr)
        return nullptr;
    for (int i = 0; i < pSet->GetChildCount(); ++i) {
        const CMorvexObj* pWndType = pSet->ChildAt(i);
        for (int j = 0; j < pWndType->GetChildCount(); ++j) {
            // The themes lie two levels below the set, under its window types. The key is not
            // compared, so the first theme found is returned whatever its name.
            if (auto* pTheme = dynamic_cast<CMOMVX_DashboardTheme*>(pWndType->ChildAt(j)))
                return pTheme;
        }
    }
    return nullptr;
}

CDashboardChildFrame* DashboardChildFrameTest::OpenChild(const char* pszTitle, const CRect& rect)
{
    CMainFrame* pFrame = m_app->GetMorvexMainFrame();
    if (pFrame == nullptr)
        return nullptr;
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    auto* pChild = new CDashboardChildFrame;
    // Create sends WM_CREATE before it returns, so host already exists when this succeeds.
    if (!pChild->Create(nullptr, pszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, pFrame, nullptr, 0,
                        nullptr))
        return nullptr;
    pChild->InitialUpdateFrame(nullptr, TRUE);
    // Lets the queued size and paint messages run, so the caller gets a child that is laid out.
    user::PumpMessagesUntilIdle();
    return pChild;
}

std::string DashboardChildFrameTest::ShotPath(const char* name)
{
    // The process id keeps test programs running side by side apart: process 1234 and the name
    // "before" give morvex_dashboard_child_1234_before.png. A name used twice in one process gives
    // the same path.
    m_shots.push_back((std::filesystem::temp_directory_path() /
                       ("morvex_dashboard_child_" + std::to_string(::getpid()) + "_" + name + ".png"))
                          .string());
    return m_shots.back();
}

std::string DashboardChildFrameTest::Shot(const char* name)
{
    // Pending paints are carried out first, or the picture could show the state before the last
    // change.
    user::PumpMessagesUntilIdle();
    const std::string path = ShotPath(name);
    EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str())) << path;
    return path;
}

void DashboardChildFrameTest::DropShots()
{
    // The variable counts by being set, whatever its value. HasFailure also covers failed EXPECT
    // checks, so their pictures stay for inspection.
    if (std::getenv("MORVEX_KEEP_SCREENSHOTS") != nullptr || HasFailure())
        return;
    shelltest::RemoveScreenshots(m_shots);
}

CMOPFL_Person* DashboardChildFrameTest::OpenForMonitoring(const CString& path)
{
    m_monitorFiles = std::make_unique<CMOPFL_MonitorFiles>();
    auto* pPerson = new CMOPFL_MoPerson;
    pPerson->SetValueById(PFLPERSON_FILENAME, &path, FALSE);
    // The rider list lives on this stack frame, so it is registered just for the creation and
    // loading of the monitor and must be taken out again before the return.
    COneRider rider;
    rider.m_pPerson = pPerson;
    CMonitorPersonList::Set(&rider);
    auto* pFile = dynamic_cast<CMOPFL_Monitor*>(CreateObjectByTypeId(3101, "monitor"));
    m_monitorFiles->InsertChild(pFile, -1, FALSE);
    COpenFile entry;
    entry.m_strSubDeviceType = CurrentSubdeviceTypeKey;
    CMOII_PFL info(&entry);
    pFile->Init(&info);
    pFile->Load(-1);
    CMonitorPersonList::Set(nullptr);
    return pPerson;
}

CMOMVX_Dashboard* DashboardChildFrameTest::RidersDashboard(CMOPFL_Person& person)
{
    if (person.CreateDashboard() < 0 || person.GetDashboard() == nullptr)
        return nullptr;
    const CMOID dashboards(CMOMVX_Dashboard::kTypeId, 0);
    auto* pDashboard = dynamic_cast<CMOMVX_Dashboard*>(person.GetDashboard()->FindDescendant(&dashboards));
    // The person is registered by address with the copy's control helper, so it has to outlive the
    // use of the dashboard.
    if (pDashboard != nullptr)
        pDashboard->GetControlHelper().m_persons.Add(&person);
    return pDashboard;
}
