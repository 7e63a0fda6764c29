// A dashboard as a user meets it: the program starts over the staged
// installation, its dashboard sets load for the working mode from the
// parameters database, and an MDI child of the main frame shows the
// personal-file monitor's dashboard with its real controls. The user drags
// the splitter between the two docked panels with the mouse; the items
// move, an undo takes a step back, and the size kept survives saving and
// loading the sets again.

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/button/CMorvexButton.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/splitter/CMorvexSplitter.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "tests/app/DashboardChildFrameFixture.h"
#include "tests/support/PngPixels.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

namespace {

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

class DashboardSplitterTest : public DashboardChildFrameTest {
protected:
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
};

TEST_F(DashboardSplitterTest, TheUserDragsTheSplitterAndTheNewSizeSurvivesSavingAndLoading)
{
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

    CDashboardChildFrame* pChild = OpenChild("Monitor", CRect(10, 10, 650, 330));
    ASSERT_NE(pChild, nullptr);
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

} // namespace
