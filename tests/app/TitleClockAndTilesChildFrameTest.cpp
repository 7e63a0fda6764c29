// A monitor's heading as a rider sees it: a dashboard saved into the
// parameters database holds the session title (theme 101), a stopwatch, a
// progress bar and a tile of each bike model; a personal file with a session
// from 10:00:00 to 10:20:00 on 3 May 2012 is opened for monitoring and its
// rider's copy of the dashboard is shown in an MDI child of the main frame.

#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/clock/CMorvexClock.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/device/CMorvexDevice.h"
#include "controls/progress/CMorvexProgressBar.h"
#include "controls/static/CMorvexStatic.h"
#include "platform/base/Timing.h"
#include "platform/user/MessageQueue.h"
#include "session/CMOPFL.h"
#include "session/CMOPerson.h"
#include "tests/app/DashboardChildFrameFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScopedLocale.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

CMOMVX_DashboardItem* AddControl(CMOMVX_DashboardItem& root, LPCTSTR lpszType, LPCTSTR lpszCaption,
                                 const CRect& rect, int nTheme = 0)
{
    CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddPlaced(root, lpszType, lpszCaption, rect);
    pItem->SetTheme(nTheme);
    // The settings take the item's theme when they are made.
    pItem->CreateSettings();
    return pItem;
}

CMOMVX_Dashboard* MakeHeadingDashboard()
{
    auto* pDashboard = new CMOMVX_Dashboard;
    pDashboard->Init(nullptr);
    pDashboard->SetID(9);
    pDashboard->SetDashboardName("Heading");
    CMOMVX_DashboardItem* pRoot = CGalleryDashboard::AddItem(*pDashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    AddControl(*pRoot, "CTRL_STATIC", "Session", CRect(10, 10, 470, 40), 101);
    AddControl(*pRoot, "CTRL_CLOCK", "Time", CRect(10, 50, 230, 110));
    AddControl(*pRoot, "CTRL_PROGRESSBAR", "Session", CRect(240, 50, 470, 110));
    AddControl(*pRoot, "CTRL_DEVICE", "Bike 1", CRect(10, 120, 230, 290));
    AddControl(*pRoot, "CTRL_DEVICE", "Bike 2", CRect(240, 120, 470, 290));
    return pDashboard;
}

class HeadingChildFrameTest : public DashboardChildFrameTest {
protected:
    void TearDown() override
    {
        DashboardChildFrameTest::TearDown();
        timing::SetManualPerformanceCounter(false);
    }

    ScopedUserLocale m_locale{"C.UTF-8"};
};

TEST_F(HeadingChildFrameTest, TheTitleShowsTheSessionTheClockRunsAndBothBikesShow)
{
    timing::SetManualPerformanceCounter(true);
    AddMonitorRows();
    g_pMOMVX_DashboardsSets->Reload(FALSE);
    ASSERT_NE(MonitorTheme(), nullptr) << "the monitor theme did not load";
    MonitorTheme()->InsertChild(MakeHeadingDashboard(), -1, TRUE);
    g_pMOMVX_DashboardsSets->SaveAll(FALSE);
    g_pMOMVX_DashboardsSets->Reload(FALSE);

    CMOPFL_Person* pPerson = OpenForMonitoring(MakePersonalFileIn(m_dir, "Rider.pdb", "Berg"));
    ASSERT_NE(pPerson, nullptr);
    auto* pFile = dynamic_cast<CMOPFL*>(m_monitorFiles->ChildAt(0));
    ASSERT_NE(pFile, nullptr);
    pFile->AddMonitorSession(200, COleDateTime(2012, 5, 3, 10, 0, 0).m_dt, "Ride");
    auto* pSession = dynamic_cast<CMOSession*>(pPerson->GetCurrentSession());
    ASSERT_NE(pSession, nullptr) << "the new session is the rider's current one";
    pSession->m_StartDate = COleDateTime(2012, 5, 3, 10, 0, 0);
    pSession->m_EndDate = COleDateTime(2012, 5, 3, 10, 20, 0);
    // The open files the title reads, as the active person-file frame would give them.
    m_app->GetMorvexMainFrame()->SetCurrentFilesObject(m_monitorFiles.get());

    CMOMVX_Dashboard* pDashboard = RidersDashboard(*pPerson);
    ASSERT_NE(pDashboard, nullptr) << "the saved dashboard did not reach the rider";
    m_pChild = OpenChild("Monitor - Berg Anna", CRect(10, 10, 500, 340));
    ASSERT_NE(m_pChild, nullptr);
    EXPECT_EQ(m_pChild->host.SetDashboard(pDashboard), 6);
    std::vector<CMOMVX_DashboardItem*> items;
    pDashboard->CollectItems(items);
    ASSERT_EQ(items.size(), 6u);
    auto* pTitle = dynamic_cast<CMorvexStatic*>(items[1]->GetControl());
    auto* pClock = dynamic_cast<CMorvexClock*>(items[2]->GetControl());
    auto* pProgress = dynamic_cast<CMorvexProgressBar*>(items[3]->GetControl());
    auto* pTileA = dynamic_cast<CMorvexDevice*>(items[4]->GetControl());
    auto* pTileB = dynamic_cast<CMorvexDevice*>(items[5]->GetControl());
    ASSERT_TRUE(pTitle && pClock && pProgress && pTileA && pTileB);
    EXPECT_STREQ(pTitle->GetText(), " [05/03/2012; 10:00:00 - 10:20:00]");

    // The monitor starts the stopwatch with the session; the bikes are the
    // two models; the ride is 727 s into its planned 1200.
    pTileA->SetDeviceTypeKey("DE_ZENTROVA");
    pTileB->SetDeviceTypeKey("DE_ZENTROVA_B");
    pClock->Start();
    pProgress->SetRange(0.0f, 1200.0f);
    pProgress->SetPosition(727.0f);
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    timing::AdvancePerformanceCounter(727 * frequency.QuadPart);
    m_pChild->host.Invalidate(FALSE);
    user::PumpMessagesUntilIdle();
    EXPECT_STREQ(pClock->GetTimeText(), "00:12:07");
    EXPECT_STREQ(pProgress->GetPercentText(), "61%");
    const std::string first = Shot("heading");

    // The clock runs on at the next paint; the rest stays.
    timing::AdvancePerformanceCounter(5 * frequency.QuadPart);
    m_pChild->host.Invalidate(FALSE);
    user::PumpMessagesUntilIdle();
    EXPECT_STREQ(pClock->GetTimeText(), "00:12:12");
    const std::string later = Shot("heading_later");

    const testsupport::PngPixels shotFirst(first);
    const testsupport::PngPixels shotLater(later);
    ASSERT_TRUE(shotFirst.Ok() && shotLater.Ok());
    const auto differing = [&](CWnd& control) {
        CRect rect;
        control.GetWindowRect(&rect);
        int nDiffer = 0;
        for (int y = rect.top; y < rect.bottom; y += 2) {
            for (int x = rect.left; x < rect.right; x += 2)
                nDiffer += shotFirst.At(x, y) != shotLater.At(x, y) ? 1 : 0;
        }
        return nDiffer;
    };
    EXPECT_GT(differing(*pClock), 0) << "the running clock's digits changed";
    EXPECT_EQ(differing(*pTitle), 0);
    EXPECT_EQ(differing(*pTileA), 0);
    // Each tile shows its bike: more than its panel's few colours.
    for (CMorvexDevice* pTile : {pTileA, pTileB}) {
        CRect rect;
        pTile->GetWindowRect(&rect);
        std::vector<std::uint32_t> colours;
        for (int x = rect.left + 10; x < rect.right - 10; x += 2) {
            const std::uint32_t c = shotFirst.At(x, rect.CenterPoint().y);
            if (std::find(colours.begin(), colours.end(), c) == colours.end())
                colours.push_back(c);
        }
        EXPECT_GT(colours.size(), 6u) << pTile->GetDeviceTypeKey();
    }
    DropShots();
}

} // namespace
