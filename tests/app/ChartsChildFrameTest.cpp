// Charts as a rider sees them: the program starts over the staged
// installation and an MDI child of its main frame shows a dashboard of a
// value chart, a zone chart and a multi-person chart, made by the
// dashboard's control factory. Strokes arrive one by one as the live step
// appends them; each is taken as the charts' providers take values, and
// the dashboard is painted after each.

#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/chart/CMorvexGraph.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "platform/user/MessageQueue.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPerson.h"
#include "tests/app/DashboardChildFrameFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScriptedParameter.h"
#include "tests/support/ZoneLists.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Feeds strokes to analysis modules and checks what three charts on one dashboard make of them.
// The dashboard items come first, the child's host then creates their controls, and only after
// that can modules be put in BoundObjects and UpdateData be called. Append gives a module one
// value, TakeNewValues moves it into a chart, and Repaint draws the result. The value chart and
// the zone chart share one module, so both must account for the same 12 strokes.
CMOAnalyseModule* NewModule(CMOPerson& person, LPCTSTR lpszKey, COLORREF colour)
{
    auto* pModule = new CMOAnalyseModule(3420, lpszKey);
    pModule->SetParameter(new testsupport::CScriptedParameter(TRUE, FALSE, TRUE));
    pModule->m_strModuleType = lpszKey;
    pModule->m_strModuleName = lpszKey;
    pModule->m_strUnit = "W";
    pModule->m_nColor = static_cast<int>(colour);
    pModule->m_bActive = TRUE;
    pModule->SetZones(testsupport::MakeZones(0.0, 400.0,
                                             {{0.0, 0.45, 0x00C08040},
                                              {0.45, 0.7, 0x0040B040},
                                              {0.7, 0.85, 0x0000A0E0},
                                              {0.85, 1.0, 0x004040E0}})
                          .release());
    person.InsertChild(pModule, -1, FALSE);
    return pModule;
}

// The parameter must hold the value before AppendStrokeValue is called, since the module takes its
// stroke from there. The cast relies on the CScriptedParameter that NewModule installs.
void Append(CMOAnalyseModule& module, double v)
{
    dynamic_cast<testsupport::CScriptedParameter*>(module.GetParameterAccess())->m_dCurrent = v;
    module.AppendStrokeValue();
}

// What a chart's provider does with new values when the chart is refreshed.
void TakeNewValues(CMorvexGraph& graph)
{
    CMGraphItems& items = graph.GetItems();
    int nLargest = 0;
    // True means the chart took its values per person, so the single-person path below must not
    // run as well.
    if (items.AddPersonValues(nLargest, graph.GetRescale(), true)) {
        graph.UpdateScrollBar();
        graph.DropContentCache();
        return;
    }
    // With nothing new, the scroll bar and the cached content are left as they are.
    const int n = items.GetNewValueCount();
    if (n <= 0)
        return;
    items.RecalcVisiblePoints(n, graph.GetRescale(), true);
    graph.UpdateScrollBar();
    // The next paint would otherwise reuse the cached picture and miss the new points.
    graph.DropContentCache();
}

class ChartsChildFrameTest : public DashboardChildFrameTest {
protected:
    // The order follows the raw pointers: the host lets go of the dashboard before it is deleted,
    // and the persons go last because the charts' bound lists point to their modules.
    void TearDown() override
    {
        if (m_pChild != nullptr)
            m_pChild->host.SetDashboard(nullptr);
        m_dashboard.reset();
        DashboardChildFrameTest::TearDown();
        m_persons.clear();
    }
    void AddChart(CMOMVX_DashboardItem& root, int nTheme, const CRect& rect)
    {
        CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddPlaced(root, "CTRL_GRAPH", "", rect);
        pItem->SetTheme(nTheme);
        // The settings keep the theme the chart is configured with.
        if (auto* pSettings = dynamic_cast<CMCSettings*>(pItem->GetSettings()))
            pSettings->m_nThemeId = nTheme;
        // Kept in the order added, so the test's charts[0], charts[1] and charts[2] match the
        // three AddChart calls.
        m_items.push_back(pItem);
    }
    // The returned reference stays valid when more persons are added, because the vector moves
    // only the unique_ptrs and not the persons.
    CMOPerson& NewPerson(LPCTSTR lpszFirst, LPCTSTR lpszLast, DWORD dwColor)
    {
        m_persons.push_back(std::make_unique<CMOPerson>(3450, lpszFirst));
        m_persons.back()->m_strFirstName = lpszFirst;
        m_persons.back()->m_strLastName = lpszLast;
        m_persons.back()->m_dwColor = dwColor;
        return *m_persons.back();
    }
    // Invalidate only marks the window; the paint itself happens while the queue is pumped.
    void Repaint()
    {
        m_pChild->host.Invalidate(FALSE);
        user::PumpMessagesUntilIdle();
    }

    std::vector<std::unique_ptr<CMOPerson>> m_persons;
    std::unique_ptr<CMOMVX_Dashboard> m_dashboard;
    std::vector<CMOMVX_DashboardItem*> m_items;
};

TEST_F(ChartsChildFrameTest, AValueChartFollowsItsStrokesBesideAZoneChartAndAMultiPersonChart)
{
    m_dashboard = std::make_unique<CMOMVX_Dashboard>();
    m_dashboard->Init(nullptr);
    CMOMVX_DashboardItem* pRoot = CGalleryDashboard::AddItem(*m_dashboard, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    AddChart(*pRoot, 1, CRect(10, 10, 410, 250));
    AddChart(*pRoot, 2, CRect(420, 10, 820, 250));
    AddChart(*pRoot, 50, CRect(10, 260, 820, 500));

    m_pChild = OpenChild("Charts - Berg Anna", CRect(10, 10, 850, 540));
    ASSERT_NE(m_pChild, nullptr);
    // Four controls: the root panel and its three charts.
    ASSERT_EQ(m_pChild->host.SetDashboard(m_dashboard.get()), 4);
    std::vector<CMorvexGraph*> charts;
    for (CMOMVX_DashboardItem* pItem : m_items) {
        // The control is looked up only now because SetDashboard is what creates it.
        charts.push_back(dynamic_cast<CMorvexGraph*>(pItem->GetControl()));
        ASSERT_NE(charts.back(), nullptr);
    }
    EXPECT_EQ(charts[0]->GetThemeId(), 1);
    EXPECT_EQ(charts[2]->GetThemeId(), 50);

    CMOPerson& anna = NewPerson("Anna", "Berg", 0xFF2F6FB2);
    CMOPerson& carl = NewPerson("Carl", "Dahl", 0xFFC8553D);
    CMOPerson& dora = NewPerson("Dora", "Falk", 0xFF3A9A5B);
    CMOAnalyseModule* pPower = NewModule(anna, "AN_POWER", RGB(0x2F, 0x6F, 0xB2));
    CMOAnalyseModule* pCarl = NewModule(carl, "AN_POWER", RGB(0xC8, 0x55, 0x3D));
    CMOAnalyseModule* pDora = NewModule(dora, "AN_POWER", RGB(0x3A, 0x9A, 0x5B));
    // The binding's lists, as the chart's binding fills them.
    charts[0]->BoundObjects() = {pPower};
    charts[1]->BoundObjects() = {pPower};
    charts[2]->BoundObjects() = {pPower, pCarl, pDora};
    for (CMorvexGraph* pChart : charts)
        ASSERT_TRUE(pChart->UpdateData(1));
    // The other riders rode before.
    for (int i = 0; i < 30; ++i) {
        // Carl gets 30 values, rising from 150 to 237, and Dora 18, falling from 320 to 252. The
        // uneven lengths let the later checks tell the longest series from the others.
        Append(*pCarl, 150.0 + 3.0 * i);
        if (i < 18)
            Append(*pDora, 320.0 - 4.0 * i);
    }
    Repaint();

    const double strokes[] = {180, 220, 260, 310, 290, 250, 330, 360, 300, 240, 200, 170};
    for (const double v : strokes) {
        Append(*pPower, v);
        // Every chart takes the stroke before the repaint, so one paint shows them all at the same
        // point.
        for (CMorvexGraph* pChart : charts)
            TakeNewValues(*pChart);
        Repaint();
    }
    CMGraphItems& values = charts[0]->GetItems();
    EXPECT_EQ(values.GetXAxisRef().m_nPointTotal, 12);
    // Indexes start at 0, so the last of 12 points is number 11.
    EXPECT_EQ(values.GetXAxisRef().m_nLastVisible, 11);
    EXPECT_EQ(values.GetItem(0)->GetTakenCount(), 12);
    EXPECT_EQ(values.GetItem(0)->GetChart().m_nDrawnPoints, 12);
    // 170 W of 400 lies in the first zone.
    EXPECT_EQ(values.GetItem(0)->GetCurrentZone(), 0);
    const CMGraphZonesChart& zones = charts[1]->GetItems().GetItem(0)->GetZoneChart();
    ASSERT_EQ(zones.m_entries.size(), 4u);
    int nHits = 0;
    // Each stroke falls in exactly one zone, so the hits of all four zones add up to the number of
    // strokes.
    for (const GraphZoneEntry& entry : zones.m_entries)
        nHits += entry.nHits;
    EXPECT_EQ(nHits, 12);
    CMGraphItems& persons = charts[2]->GetItems();
    // The shared axis is as long as the longest series, Carl's 30, while Anna's own item has still
    // taken just her 12.
    EXPECT_EQ(persons.GetPointCount(), 30);
    EXPECT_EQ(persons.GetItem(0)->GetTakenCount(), 12);
    EXPECT_GT(persons.GetMultiPersonsChart().GetLargestDrawnPoints(), 0);
    const std::string after = Shot("charts_after");
    // The picture is read back from its file, so this has to come before DropShots.
    const testsupport::PngPixels shot(after);
    ASSERT_TRUE(shot.Ok());
    DropShots();
}

}  // namespace
