// Charts as a rider sees them during a ride: the simulated model-A bike
// rides through the real main frame, the live signals page runs the
// analysis step on its records, and an MDI child beside it shows the
// rider's dashboard of a value chart and a zone chart, made by the
// dashboard's factory with their providers. Both follow the strokes; a
// module dragged from the value chart's legend onto the zone chart is
// added there.

#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/chart/CMorvexGraph.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "model/CMOID.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_Person.h"
#include "tests/app/DashboardChildFrameFixture.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/ZoneLists.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using liveride::kModelA;

constexpr const char* kCadence = "AN_CADENCE";
constexpr const char* kPower = "AN_POWPERSTR (CIRCLE)";

class LiveChartsTest : public liveride::LiveRideTest {
protected:
    void TearDown() override
    {
        // The dashboard goes before the rider's file does.
        if (m_pChild != nullptr) {
            m_pChild->host.SetDashboard(nullptr);
            m_pChild->DestroyWindow();
        }
        m_dashboard.reset();
        liveride::LiveRideTest::TearDown();
    }
    void AddChart(CMOMVX_DashboardItem& root, int nTheme, const CRect& rect, const std::vector<CString>& names)
    {
        CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddPlaced(root, "CTRL_GRAPH", "", rect);
        pItem->SetTheme(nTheme);
        pItem->SetDataNames(names);
        if (auto* pSettings = dynamic_cast<CMCSettings*>(pItem->GetSettings()))
            pSettings->m_nThemeId = nTheme;
        m_items.push_back(pItem);
    }
    CMorvexGraph* Chart(size_t n) const { return dynamic_cast<CMorvexGraph*>(m_items.at(n)->GetControl()); }
    void Repaint()
    {
        m_pChild->host.Invalidate(FALSE);
        Pump();
    }
    static POINT ScreenOf(CWnd& wnd, POINT client)
    {
        ::ClientToScreen(wnd.GetSafeHwnd(), &client);
        return client;
    }

    std::unique_ptr<CMOMVX_Dashboard> m_dashboard;
    std::vector<CMOMVX_DashboardItem*> m_items;
    CDashboardChildFrame* m_pChild = nullptr;
};

TEST_F(LiveChartsTest, BothChartsFollowTheRideAndAModuleDraggedFromTheLegendJoinsTheZoneChart)
{
    CPFL_CldFrm* pFrame = StartRide(kModelA);
    ASSERT_NE(pFrame, nullptr);
    auto* pPage = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
    ASSERT_NE(pPage, nullptr);
    const CMOID personId(3460, 9);
    auto* pRider = dynamic_cast<CMOPFL_Person*>(pPage->GetPageFile()->FindDescendant(&personId));
    ASSERT_NE(pRider, nullptr);
    const CMOID_MAI_AnalyseModule cadenceId(-1, kCadence);
    const CMOID_MAI_AnalyseModule powerId(-1, kPower);
    auto* pCadence = dynamic_cast<CMOAnalyseModule*>(pRider->FindDescendant(&cadenceId));
    auto* pPower = dynamic_cast<CMOAnalyseModule*>(pRider->FindDescendant(&powerId));
    ASSERT_TRUE(pCadence != nullptr && pPower != nullptr);
    // The rider's training zones, as the zones editor keeps them.
    const std::vector<testsupport::ZoneDef> zones = {
        {0.0, 0.45, 0x00C08040}, {0.45, 0.7, 0x0040B040}, {0.7, 0.85, 0x0000A0E0}, {0.85, 1.0, 0x004040E0}};
    pCadence->SetZones(testsupport::MakeZones(0.0, 120.0, zones).release());
    pPower->SetZones(testsupport::MakeZones(0.0, 1000.0, zones).release());

    m_dashboard = std::make_unique<CMOMVX_Dashboard>();
    m_dashboard->Init(nullptr);
    m_dashboard->GetControlHelper().m_persons.Add(pRider);
    CMOMVX_DashboardItem* pRoot = CGalleryDashboard::AddItem(*m_dashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    AddChart(*pRoot, 1, CRect(10, 10, 470, 300), {kCadence, kPower});
    AddChart(*pRoot, 2, CRect(480, 10, 940, 300), {kCadence});

    CMainFrame* pMain = MainFrame();
    m_pChild = new CDashboardChildFrame;
    ASSERT_TRUE(m_pChild->Create(nullptr, "Charts - Dal", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CRect(0, 0, 960, 360), pMain, nullptr, 0, nullptr));
    m_pChild->InitialUpdateFrame(nullptr, TRUE);
    pMain->MDIActivate(m_pChild);
    Pump();
    ASSERT_EQ(m_pChild->host.SetDashboard(m_dashboard.get()), 3);
    CMorvexGraph* pValues = Chart(0);
    CMorvexGraph* pZones = Chart(1);
    ASSERT_TRUE(pValues != nullptr && pZones != nullptr);
    ASSERT_NE(pValues->GetProvider(), nullptr);
    ASSERT_NE(pZones->GetProvider(), nullptr);
    ASSERT_EQ(pValues->GetItems().GetSeriesCount(), 2);
    EXPECT_EQ(pValues->GetItemModule(0), pCadence);
    EXPECT_EQ(pZones->GetItemModule(0), pCadence);

    // The ride, a second of records at a time, the dashboard painted after each.
    for (int nDone = 0; nDone < kModelA.nRecords; nDone += kModelA.nChunk) {
        const int nBefore = pPage->GetSampleIndex();
        Feed(kModelA, nDone, kModelA.nChunk);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() > nBefore; }));
        Repaint();
    }
    Pump();
    Repaint();
    const int nStrokes = pCadence->GetValueCount();
    ASSERT_GT(nStrokes, 10) << "the analysis step appended the strokes";
    const CMGraphXAxis& xAxis = pValues->GetItems().GetXAxisRef();
    EXPECT_EQ(xAxis.m_nPointTotal, nStrokes);
    EXPECT_EQ(xAxis.m_nLastVisible, nStrokes - 1) << "the value chart follows the newest stroke";
    EXPECT_EQ(pValues->GetItems().GetItem(0)->GetTakenCount(), nStrokes);
    // The zone chart takes every stroke's zone (the shares come from the
    // zone list's counters, which the live step does not count for the
    // bike's modules).
    const CMGraphItem& zoned = *pZones->GetItems().GetItem(0);
    EXPECT_EQ(zoned.GetTakenCount(), nStrokes);
    EXPECT_EQ(zoned.GetCurrentZone(), pCadence->GetZones()->FindZoneIndex(pCadence->GetValues()[nStrokes - 1]));
    Shot("live_charts_before.png");

    // The power entry of the value chart's legend dragged onto the zone chart.
    const CMGraphTitleItem& entry = pValues->GetLegend().GetEntry(1);
    const POINT from{static_cast<LONG>(entry.m_rcEntry.X + entry.m_rcEntry.Width / 2),
                     static_cast<LONG>(entry.m_rcEntry.Y + entry.m_rcEntry.Height / 2)};
    const Gdiplus::RectF& plot = pZones->GetLayoutParams()->m_rcPlotHit;
    const POINT to{static_cast<LONG>(plot.X + plot.Width / 2), static_cast<LONG>(plot.Y + plot.Height / 2)};
    user::AdvanceMessageClock(GetDoubleClickTime() + 1);
    CHeadlessDisplay::DragFromTo(ScreenOf(*pValues, from), ScreenOf(*pZones, to), 8);
    Pump();
    Repaint();
    EXPECT_EQ(m_items[1]->GetDataNames(), (std::vector<CString>{kCadence, kPower}));
    ASSERT_EQ(pZones->GetItems().GetSeriesCount(), 2);
    EXPECT_EQ(pZones->GetItemModule(1), pPower);
    EXPECT_EQ(m_items[0]->GetDataNames(), (std::vector<CString>{kCadence, kPower})) << "the drop links";
    Shot("live_charts_after.png");

    pMain->MDIActivate(pFrame);
    Pump();
    pPage->SetFocus();
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    EXPECT_FALSE(pPage->IsMonitoring());
    m_ui.questionAnswers = {QuestionAnswer::No, QuestionAnswer::No};
}

}  // namespace
