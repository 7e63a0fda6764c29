// A dashboard as a user meets it: the program starts over the staged
// installation, its dashboard sets load for the working mode from the
// parameters database, and an MDI child of the main frame shows the
// personal-file monitor's dashboard with its real controls. The user drags
// the splitter between the two docked panels with the mouse; the items
// move, an undo takes a step back, and the size kept survives saving and
// loading the sets again.

#include "app/CMainFrame.h"
#include "app/CMorvexApp.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "config/dashboards/CMOMVX_WndTypes.h"
#include "controls/base/ControlMessages.h"
#include "controls/button/CMorvexButton.h"
#include "controls/checkbox/CMorvexCheckBox.h"
#include "controls/combo/CComboListItem.h"
#include "controls/combo/CMorvexComboBox.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "controls/splitter/CMorvexSplitter.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/PngPixels.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kWindowType = "WNDTYPE_PFL_MONITOR";
constexpr const char* kTheme = "THEME_MONITOR";
constexpr int kLeftWidth = 220;

constexpr auto AddItem = &CGalleryDashboard::AddItem;
constexpr auto AddPlaced = &CGalleryDashboard::AddPlaced;

// A panel docking a panel of two buttons and a check box on the left, the
// rest to a panel of a button and two check boxes.
CMOMVX_Dashboard* MakeMonitorDashboard()
{
    auto* pDashboard = new CMOMVX_Dashboard;
    pDashboard->Init(nullptr);
    pDashboard->SetID(7);
    pDashboard->SetDashboardName("Monitor");
    CMOMVX_DashboardItem* pRoot = AddItem(*pDashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutBorder);
    CMOMVX_DashboardItem* pLeft = AddItem(*pRoot, "CTRL_PANEL", "");
    pLeft->SetAlignment(1);
    pLeft->SetDimension(kLeftWidth);
    pLeft->SetResizable(TRUE);
    AddPlaced(*pLeft, "CTRL_BUTTON", "Start", CRect(10, 10, 150, 60));
    AddPlaced(*pLeft, "CTRL_BUTTON", "Stop", CRect(10, 70, 150, 120));
    AddPlaced(*pLeft, "CTRL_CHECKBOX", "Record", CRect(10, 130, 150, 180));
    CMOMVX_DashboardItem* pRest = AddItem(*pRoot, "CTRL_PANEL", "");
    pRest->SetAlignment(5);
    AddPlaced(*pRest, "CTRL_BUTTON", "Lap", CRect(10, 10, 150, 60));
    AddPlaced(*pRest, "CTRL_CHECKBOX", "Laps shown", CRect(10, 70, 170, 120));
    AddPlaced(*pRest, "CTRL_CHECKBOX", "Zones shown", CRect(10, 130, 170, 180));
    return pDashboard;
}

// The monitor window type's default set in the loaded sets, or null.
CMOMVX_DashboardsSet* MonitorSet()
{
    if (g_pMOMVX_DashboardsSets == nullptr)
        return nullptr;
    for (int i = 0; i < g_pMOMVX_DashboardsSets->GetChildCount(); ++i) {
        const auto* pType = dynamic_cast<const CMOMVX_WndType*>(g_pMOMVX_DashboardsSets->ChildAt(i));
        if (pType == nullptr || pType->m_strKey != kWindowType)
            continue;
        for (int j = 0; j < pType->GetChildCount(); ++j) {
            auto* pSet = dynamic_cast<CMOMVX_DashboardsSet*>(pType->ChildAt(j));
            if (pSet != nullptr && pSet->m_bDefault)
                return pSet;
        }
    }
    return nullptr;
}

CMOMVX_DashboardTheme* MonitorTheme()
{
    CMOMVX_DashboardsSet* pSet = MonitorSet();
    if (pSet == nullptr)
        return nullptr;
    for (int i = 0; i < pSet->GetChildCount(); ++i) {
        const CMorvexObj* pWndType = pSet->ChildAt(i);
        for (int j = 0; j < pWndType->GetChildCount(); ++j) {
            if (auto* pTheme = dynamic_cast<CMOMVX_DashboardTheme*>(pWndType->ChildAt(j)))
                return pTheme;
        }
    }
    return nullptr;
}

CMOMVX_DashboardItem* Child(const CMorvexObj* pParent, int nIndex)
{
    return pParent != nullptr && nIndex < pParent->GetChildCount()
               ? dynamic_cast<CMOMVX_DashboardItem*>(pParent->ChildAt(nIndex))
               : nullptr;
}

// The docked left panel of the loaded monitor dashboard.
CMOMVX_DashboardItem* LeftPanel(const CMOMVX_Dashboard* pDashboard)
{
    return pDashboard != nullptr ? Child(Child(pDashboard, 0), 0) : nullptr;
}

// The child frame of the monitor: its dashboard window fills the client area.
class CDashboardChildFrame : public CMDIChildWnd {
    DECLARE_MESSAGE_MAP()
public:
    CMorvexDashboardWnd host;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT pCreate)
    {
        if (CMDIChildWnd::OnCreate(pCreate) == -1)
            return -1;
        CRect client;
        GetClientRect(&client);
        return host.CreateHost(this, client, 1) ? 0 : -1;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CMDIChildWnd::OnSize(nType, cx, cy);
        if (host.GetSafeHwnd() != nullptr && nType != SIZE_MINIMIZED)
            host.MoveWindow(0, 0, cx, cy);
    }
};
BEGIN_MESSAGE_MAP(CDashboardChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

class DashboardChildFrameTest : public AppWorkingDirectoryTest {
protected:
    void SetUp() override
    {
        AppWorkingDirectoryTest::SetUp();
        if (HasFatalFailure())
            return;
        SetParameter("WorkingMode", "WORKINGMODE_OFW_SCIENTIFIC");
        ASSERT_TRUE(m_app->InitInstance());
        m_app->MarkStartupComplete();
        user::PumpMessagesUntilIdle();
    }
    void TearDown() override
    {
        if (CWnd* pMain = m_app->m_pMainWnd; pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
            pMain->DestroyWindow();
        MSG msg{};
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        m_app->ExitInstance();
        m_app.reset();
        AppWorkingDirectoryTest::TearDown();
    }

    // A default set of the monitor window type with one theme, in the
    // parameters database the program has open.
    static void AddMonitorRows()
    {
        CDaoDatabase* pDb = g_pMOTablesMorvexParameters->GetDatabase();
        pDb->Execute("INSERT INTO [DASHBOARDSSETS] (ID, SubDeviceType, WndType, Name, Sort, [Default], Locked, "
                     "Template) VALUES (41, ?1, ?2, 'Monitor set', 0, 1, 0, 0)",
                     {COleVariant(CurrentSubdeviceTypeKey), COleVariant(kWindowType)});
        pDb->Execute("INSERT INTO [DASHBOARDSTHEMES] (ID, WndType, DashboardTheme, Sort, MultiDashboard, "
                     "MultiPersonSelect, TimeSlider, Enabled) VALUES (42, ?1, ?2, 1, 0, 1, 1, 1)",
                     {COleVariant(kWindowType), COleVariant(kTheme)});
    }

    std::string Shot(const char* name)
    {
        user::PumpMessagesUntilIdle();
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("morvex_dashboard_child_" + std::to_string(::getpid()) + "_" + name + ".png"))
                .string();
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str())) << path;
        m_shots.push_back(path);
        return path;
    }
    void DropShots()
    {
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") != nullptr || HasFailure())
            return;
        for (const std::string& path : m_shots)
            std::filesystem::remove(path);
    }

    // Drags the bar by dx with the mouse, in screen coordinates.
    static void DragBar(const CMorvexSplitter& splitter, int dx)
    {
        CRect bar;
        splitter.GetWindowRect(&bar);
        const CPoint start = bar.CenterPoint();
        CHeadlessDisplay::MoveTo(start);
        CHeadlessDisplay::PressAt(start);
        user::PumpMessagesUntilIdle();
        CHeadlessDisplay::MoveTo(CPoint(start.x + dx / 2, start.y));
        user::PumpMessagesUntilIdle();
        CHeadlessDisplay::MoveTo(CPoint(start.x + dx, start.y));
        user::PumpMessagesUntilIdle();
        CHeadlessDisplay::ReleaseAt(CPoint(start.x + dx, start.y));
        user::PumpMessagesUntilIdle();
    }

    std::optional<CTestMorvexApp> m_app{std::in_place};
    CTestShellDialogs m_dialogs;
    std::vector<std::string> m_shots;
};

TEST_F(DashboardChildFrameTest, TheUserDragsTheSplitterAndTheNewSizeSurvivesSavingAndLoading)
{
    CMainFrame* pFrame = m_app->GetMorvexMainFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);

    // Written into the database through the program's own saving.
    AddMonitorRows();
    g_pMOMVX_DashboardsSets->Reload(FALSE);
    ASSERT_NE(MonitorTheme(), nullptr) << "the monitor theme did not load";
    EXPECT_EQ(MonitorTheme()->GetCurrentDashboard(), nullptr);
    MonitorTheme()->InsertChild(MakeMonitorDashboard(), -1, TRUE);
    g_pMOMVX_DashboardsSets->SaveAll(FALSE);
    g_pMOMVX_DashboardsSets->Reload(FALSE);
    ASSERT_NE(MonitorTheme(), nullptr);
    CMOMVX_Dashboard* pDashboard = MonitorTheme()->GetCurrentDashboard();
    ASSERT_NE(pDashboard, nullptr) << "the dashboard did not come back from the database";

    auto* pChild = new CDashboardChildFrame;
    ASSERT_TRUE(pChild->Create(nullptr, "Monitor", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(10, 10, 650, 330), pFrame, nullptr, 0, nullptr));
    pChild->InitialUpdateFrame(nullptr, TRUE);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(pChild->host.SetDashboard(pDashboard), 9);

    CMOMVX_DashboardItem* pLeft = LeftPanel(pDashboard);
    ASSERT_NE(pLeft, nullptr);
    auto* pSplitter = dynamic_cast<CMorvexSplitter*>(pLeft->GetSplitter());
    ASSERT_NE(pSplitter, nullptr);
    CMOMVX_DashboardItem* pLap = Child(Child(Child(pDashboard, 0), 1), 0);
    ASSERT_NE(pLap, nullptr);
    ASSERT_NE(dynamic_cast<CMorvexButton*>(pLap->GetControl()), nullptr);
    EXPECT_EQ(pLeft->GetPlacedRect().Width(), kLeftWidth);
    const int nLapBefore = pLap->GetPlacedRect().left;
    const std::string before = Shot("before");

    DragBar(*pSplitter, 90);
    EXPECT_EQ(pLeft->GetDimension(), kLeftWidth + 90);
    EXPECT_EQ(pLeft->GetPlacedRect().Width(), kLeftWidth + 90);
    EXPECT_EQ(pLap->GetPlacedRect().left, nLapBefore + 90) << "the items beside the bar moved with it";
    const std::string after = Shot("after");
    {
        const testsupport::PngPixels shotBefore(before);
        const testsupport::PngPixels shotAfter(after);
        ASSERT_TRUE(shotBefore.Ok());
        ASSERT_TRUE(shotAfter.Ok());
        // Where the bar was, the left panel's ground shows now.
        CRect bar;
        pSplitter->GetWindowRect(&bar);
        const CPoint wasBar(bar.CenterPoint().x - 90, bar.CenterPoint().y);
        EXPECT_NE(shotBefore.At(wasBar.x, wasBar.y), shotAfter.At(wasBar.x, wasBar.y));
    }

    // A second drag, taken back: the first one stays.
    DragBar(*dynamic_cast<CMorvexSplitter*>(LeftPanel(pDashboard)->GetSplitter()), -150);
    EXPECT_EQ(LeftPanel(pDashboard)->GetDimension(), kLeftWidth - 60);
    ASSERT_TRUE(pChild->host.Undo());
    EXPECT_EQ(LeftPanel(pDashboard)->GetDimension(), kLeftWidth + 90);
    EXPECT_EQ(LeftPanel(pDashboard)->GetPlacedRect().Width(), kLeftWidth + 90);
    EXPECT_NE(LeftPanel(pDashboard)->GetControl(), nullptr) << "the restored items have their controls";

    // Saved and loaded again, the monitor shows the kept size.
    g_pMOMVX_DashboardsSets->SaveAll(FALSE);
    pChild->host.SetDashboard(nullptr);
    g_pMOMVX_DashboardsSets->Reload(FALSE);
    ASSERT_NE(MonitorTheme(), nullptr);
    pDashboard = MonitorTheme()->GetCurrentDashboard();
    ASSERT_NE(pDashboard, nullptr);
    EXPECT_EQ(LeftPanel(pDashboard)->GetDimension(), kLeftWidth + 90);
    EXPECT_EQ(pChild->host.SetDashboard(pDashboard), 9);
    EXPECT_EQ(LeftPanel(pDashboard)->GetPlacedRect().Width(), kLeftWidth + 90);
    Shot("reloaded");
    pChild->host.SetDashboard(nullptr);
    DropShots();
}

// The control messages posted to one window, as the program's message
// loop takes them from the queue (the app's own walk runs on).
struct PostedLog {
    static inline HWND hWatched = nullptr;
    static inline std::vector<MSG> messages;
    static inline user::PreTranslateHook previous = nullptr;

    static bool Hook(MSG* pMsg)
    {
        if (pMsg->hwnd == hWatched && pMsg->message >= WM_CTRL_MESSAGES_FIRST &&
            pMsg->message <= WM_CTRL_MESSAGES_LAST)
            messages.push_back(*pMsg);
        return previous != nullptr && previous(pMsg);
    }
    static std::vector<MSG> Of(UINT message)
    {
        std::vector<MSG> out;
        for (const MSG& msg : messages) {
            if (msg.message == message)
                out.push_back(msg);
        }
        return out;
    }
};

// A monitor dashboard with a combo box of read-outs below a button: the
// user opens its list with a click and takes the first read-out, opens it
// again over the dashboard, and Down steps to the second read-out and
// closes the list in the same press.
TEST_F(DashboardChildFrameTest, TheUserOpensAComboBoxAndStepsToTheSecondItemWithDown)
{
    CMainFrame* pFrame = m_app->GetMorvexMainFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    CMOMVX_Dashboard dashboard;
    dashboard.Init(nullptr);
    CMOMVX_DashboardItem* pRoot = AddItem(dashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    AddPlaced(*pRoot, "CTRL_BUTTON", "Start", CRect(20, 20, 180, 60));
    CMOMVX_DashboardItem* pItem = AddPlaced(*pRoot, "CTRL_COMBOBOX", "", CRect(20, 80, 220, 104));
    auto* pChild = new CDashboardChildFrame;
    ASSERT_TRUE(pChild->Create(nullptr, "Monitor", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(10, 10, 450, 330), pFrame, nullptr, 0, nullptr));
    pChild->InitialUpdateFrame(nullptr, TRUE);
    user::PumpMessagesUntilIdle();
    ASSERT_EQ(pChild->host.SetDashboard(&dashboard), 3);
    user::PumpMessagesUntilIdle();
    auto* pCombo = dynamic_cast<CMorvexComboBox*>(pItem->GetControl());
    ASSERT_NE(pCombo, nullptr);
    for (const char* pszName : {"Power", "Cadence", "Heart rate", "Pace", "Balance"})
        pCombo->AddItem(pszName, nullptr, 0);

    PostedLog::hWatched = pChild->host.GetSafeHwnd();
    PostedLog::messages.clear();
    PostedLog::previous = user::GetPreTranslateHook();
    user::SetPreTranslateHook(&PostedLog::Hook);
    const auto clickAt = [](POINT screen) {
        CHeadlessDisplay::ClickAt(screen);
        user::PumpMessagesUntilIdle();
    };
    const auto screenOf = [&](POINT client) {
        ::ClientToScreen(pChild->host.GetSafeHwnd(), &client);
        return client;
    };
    const CComboBoxLayoutParams& box = pCombo->GetLayoutParams();
    const POINT onBox = screenOf(POINT{box.m_nDrawLeft + box.m_nDrawWidth / 2, box.m_nDrawTop + box.m_nDrawHeight / 2});
    const auto onItem = [&](int nIndex) {
        const CComboListLayoutParams& list = pCombo->GetList()->GetLayoutParams();
        const Gdiplus::RectF& rc = pCombo->GetList()->GetItem(nIndex)->m_rcItem;
        return screenOf(POINT{list.m_nDrawLeft + static_cast<LONG>(rc.X + rc.Width / 2),
                              list.m_nDrawTop + static_cast<LONG>(rc.Y + rc.Height / 2)});
    };

    clickAt(onBox);
    ASSERT_TRUE(pCombo->IsOpen());
    clickAt(onItem(0));
    EXPECT_FALSE(pCombo->IsOpen());
    EXPECT_EQ(pCombo->GetCurrent(), 0);
    PostedLog::messages.clear();

    clickAt(onBox);
    ASSERT_TRUE(pCombo->IsOpen());
    pChild->host.Invalidate(FALSE);
    const std::string open = Shot("combo_open");
    CHeadlessDisplay::PressKey(VK_DOWN);
    user::PumpMessagesUntilIdle();
    EXPECT_FALSE(pCombo->IsOpen()) << "one press steps and closes";
    EXPECT_EQ(pCombo->GetCurrent(), 1);
    pChild->host.Invalidate(FALSE);
    const std::string closed = Shot("combo_closed");
    user::SetPreTranslateHook(PostedLog::previous);

    const std::vector<MSG> selections = PostedLog::Of(WM_CTRL_ITEM_SELECTED);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].wParam, 1u);
    EXPECT_EQ(selections[0].lParam, reinterpret_cast<LPARAM>(pCombo));
    {
        const testsupport::PngPixels shotOpen(open);
        const testsupport::PngPixels shotClosed(closed);
        ASSERT_TRUE(shotOpen.Ok());
        ASSERT_TRUE(shotClosed.Ok());
        // Dark text pixels along a row from a screen point.
        const auto darkFrom = [](const testsupport::PngPixels& shot, POINT from, int nWidth) {
            int nDark = 0;
            for (int x = from.x; x < from.x + nWidth; ++x)
                nDark += GetGValue(shot.At(x, from.y)) < 0x90 ? 1 : 0;
            return nDark;
        };
        // The list's last item lay over the dashboard below the box, and
        // is gone.
        const CComboListItem& last = *pCombo->GetList()->GetItem(4);
        const CComboListLayoutParams& list = pCombo->GetList()->GetLayoutParams();
        const POINT balance = screenOf(POINT{list.m_nDrawLeft + static_cast<LONG>(last.m_textOrigin.X),
                                             list.m_nDrawTop + static_cast<LONG>(last.m_textOrigin.Y +
                                                                                 last.m_textExtent.Height / 2)});
        EXPECT_GT(darkFrom(shotOpen, balance, static_cast<int>(last.m_textExtent.Width)), 3);
        EXPECT_EQ(darkFrom(shotClosed, balance, static_cast<int>(last.m_textExtent.Width)), 0);
        // The box shows "Cadence" now, in its text area.
        const CComboBoxLayoutParams& shown = pCombo->GetLayoutParams();
        const POINT text = screenOf(POINT{shown.m_nDrawLeft + static_cast<LONG>(shown.m_rcText.X),
                                          shown.m_nDrawTop + static_cast<LONG>(shown.m_rcText.Y +
                                                                               shown.m_rcText.Height / 2)});
        EXPECT_GT(darkFrom(shotClosed, text, static_cast<int>(shown.m_rcText.Width)), 3);
        EXPECT_STREQ(pCombo->GetList()->GetItem(pCombo->GetList()->GetCurrent())->m_strText, "Cadence");
    }
    pChild->host.SetDashboard(nullptr);
    DropShots();
}

} // namespace
