// The chart's providers, made by the chart itself on its theme, on the
// analysis modules of the rider of a real personal file made from the
// template, fed stroke by stroke as the live step feeds them (the spy
// host's PreTranslateMessage walk brings the pointer to the chart).

#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "controls/base/ControlMessages.h"
#include "controls/chart/CMCTheme_Graph.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/chart/CMorvexGraph.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "tests/controls/RiderFileHostTest.h"
#include "tests/controls/chart/GraphFixture.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/ScriptedParameter.h"
#include "tests/support/SpyControlHostTest.h"
#include "tests/support/ZoneLists.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Drives charts that pick their provider by theme number, and checks what the provider does when
// strokes arrive or another item sends a notification. SetUp finds two modules of the rider and
// puts that rider on a dashboard. A test then appends values with Strokes, makes a bound and
// painted chart with Chart, and calls the provider's FillContent by hand in place of a live step.
// Results are read from the axis window, the scroll bar and the cached picture, where a null cache
// means the chart has to be drawn anew. Strokes add up on the shared modules within a test, so
// expected maxima are running totals.
class GraphProvidersTest : public testsupport::RiderFileHostTest<testsupport::SpyControlHostTest> {
protected:
    static constexpr RECT kRect{20, 20, 420, 260};

    GraphProvidersTest() : RiderFileHostTest("graphs.pdb") {}
    void SetUp() override
    {
        RiderFileHostTest::SetUp();
        // A fatal failure inside the base's SetUp returns from that function only, so it is
        // checked here before Module() goes through person_.
        if (HasFatalFailure())
            return;
        cadence_ = Module("AN_CADENCE");
        cpv_ = Module("AN_CPV");
        ASSERT_TRUE(cadence_ != nullptr && cpv_ != nullptr);
        // The tests expect absolute counts, such as a scroll bar maximum of 42 after 40 and 2
        // strokes, which hold only if the module starts with no values.
        ASSERT_FALSE(cadence_->HasValues()) << "a fresh file";
        dashboard_ = std::make_unique<CMOMVX_Dashboard>();
        dashboard_->Init(nullptr);
        dashboard_->GetControlHelper().m_persons.Add(person_);
    }
    void TearDown() override
    {
        // The controls go first, while the dashboard items they are bound to still exist, then the
        // dashboard, and the base fixture last. The null check covers a SetUp that stopped before
        // there was a host.
        if (host_)
            host_->RemoveAll();
        dashboard_.reset();
        RiderFileHostTest::TearDown();
    }
    CMOAnalyseModule* Module(LPCTSTR key) const
    {
        const CMOID_MAI_AnalyseModule id(-1, key);
        auto* pModule = dynamic_cast<CMOAnalyseModule*>(person_->FindDescendant(&id));
        // The parameter is replaced only if it is not scripted yet, so asking for the same key
        // again keeps the one in use. Strokes depends on this replacement. A key that finds no
        // analysis module gives null, which SetUp turns into a failure.
        if (pModule != nullptr && dynamic_cast<testsupport::CScriptedParameter*>(pModule->GetParameterAccess()) == nullptr)
            pModule->SetParameter(new testsupport::CScriptedParameter(TRUE, FALSE, TRUE));
        return pModule;
    }
    // Appends n values that climb from the start value and wrap after seven: 10 strokes from 20
    // give 20 to 26, then 20, 21, 22. The module must have come through Module(), because the cast
    // to the scripted parameter is not checked.
    static void Strokes(CMOAnalyseModule& module, int n, double from = 60.0)
    {
        auto* pParameter = dynamic_cast<testsupport::CScriptedParameter*>(module.GetParameterAccess());
        for (int i = 0; i < n; ++i) {
            pParameter->m_dCurrent = from + i % 7;
            module.AppendStrokeValue();
        }
    }
    // A registry chart on an item of the dashboard, bound as the dashboard
    // binds it and refreshed.
    CMorvexGraph* Chart(int nTheme, const std::vector<CString>& names)
    {
        CMOMVX_DashboardItem* pItem = graphtest::AddChartItem(*dashboard_, nTheme, names);
        auto* pGraph = dynamic_cast<CMorvexGraph*>(Add(CMorvexGraph::kTypeId, kRect));
        EXPECT_NE(pGraph, nullptr);
        if (pGraph == nullptr)
            return nullptr;
        // The binding comes before the paint, so callers receive a chart that already has its
        // provider and modules and has been drawn once.
        graphtest::BindToItem(*pGraph, *pItem, kRect);
        Paint();
        return pGraph;
    }
    // A window of 20 points at the first point given, the scroll bar in step.
    static void Window(CMorvexGraph& graph, int nFirst)
    {
        // The order matters: the window width is set and recalculated before the scroll bar is
        // brought up to date, and only then is the window moved. The bar gets the first point read
        // back from the axis rather than nFirst, so the two agree even if the axis settles on
        // another point. The last Recalc lays the chart out for the moved window.
        CMGraphXAxis& xAxis = graph.GetItems().GetXAxisRef();
        xAxis.m_bShowAll = false;
        xAxis.m_nConfiguredVisible = 20;
        graph.GetItems().Recalc(false, true);
        graph.UpdateScrollBar();
        xAxis.SetFirstVisible(nFirst);
        graph.GetScrollbar()->SetPosition(static_cast<float>(xAxis.GetFirstVisiblePoint()));
        graph.GetItems().Recalc(false, true);
    }
    // The source is sender_, an item that is not the chart's own, so the chart sees a message from
    // elsewhere. The message holds only a pointer to it, which stays good because sender_ is a
    // member of the fixture.
    CMODashboardMessage Notification(int nCode, const CString& key, int nIndex = -1)
    {
        CMODashboardMessage message;
        message.nCode = nCode;
        message.nSenderTheme = 1;
        message.strText1 = key;
        message.nIndex = nIndex;
        message.pSourceItem = &sender_;
        return message;
    }

    CMOAnalyseModule* cadence_ = nullptr;
    CMOAnalyseModule* cpv_ = nullptr;
    std::unique_ptr<CMOMVX_Dashboard> dashboard_;
    CMOMVX_DashboardItem sender_;
};

TEST_F(GraphProvidersTest, AChartScrolledBackKeepsItsWindowAndOneAtTheEndFollowsTheNewStrokes)
{
    Strokes(*cadence_, 100);
    CMorvexGraph* pGraph = Chart(1, {"AN_CADENCE"});
    ASSERT_NE(pGraph, nullptr);
    ASSERT_NE(dynamic_cast<CMCTheme_Graph_PER_AM_Revolutions*>(pGraph->GetProvider()), nullptr);
    CMGraphXAxis& xAxis = pGraph->GetItems().GetXAxisRef();
    CMorvexScrollbar& bar = *pGraph->GetScrollbar();
    struct Case {
        const char* what;
        int nFirst;           // the window before
        int nFirstAfter;      // and after 5 new strokes
        bool bCacheDropped;
    };
    const Case cases[] = {
        {"scrolled back", 10, 10, false},
        {"at the end", 80, 85, true},
    };
    int nCount = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run on one chart, so the start is shifted by the strokes added so far. The
        // second case begins with 105 points: 105 - 100 + 80 = 85, again the last 20 points. Five
        // more strokes must move it to 90.
        Window(*pGraph, nCount - 100 + c.nFirst);
        Paint();
        // A picture must exist before the strokes, or the null check at the end of the loop would
        // prove nothing.
        ASSERT_NE(pGraph->GetContentCache(), nullptr);
        const int nFirst = xAxis.GetFirstVisiblePoint();
        Strokes(*cadence_, 5);
        nCount += 5;
        pGraph->GetProvider()->FillContent();
        EXPECT_EQ(xAxis.GetFirstVisiblePoint(), nFirst + c.nFirstAfter - c.nFirst);
        EXPECT_FLOAT_EQ(bar.GetMaximum(), static_cast<float>(nCount));
        EXPECT_FLOAT_EQ(bar.GetPageSize(), 20.0f);
        EXPECT_FLOAT_EQ(bar.GetPosition(), static_cast<float>(xAxis.GetFirstVisiblePoint()));
        // Scrolled back, the window covers points 10 to 29, which new strokes do not touch, so the
        // picture may stay. At the end the window moves and the picture is out of date.
        EXPECT_EQ(pGraph->GetContentCache() == nullptr, c.bCacheDropped);
    }
}

TEST_F(GraphProvidersTest, AChartHeldByThePointerAtTheNewestPointsStaysButIsDrawnAnew)
{
    Strokes(*cadence_, 100);
    CMorvexGraph* pGraph = Chart(1, {"AN_CADENCE"});
    ASSERT_NE(pGraph, nullptr);
    Window(*pGraph, 80);
    Paint();
    // Pressed in the plot: panning holds the window.
    const Gdiplus::RectF& plot = pGraph->GetLayoutParams()->m_rcPlotHit;
    // The plot rectangle is in the chart's own coordinates. Its centre is mapped to the host
    // window first and from there to the screen, where the press is made.
    POINT at{static_cast<LONG>(plot.X + plot.Width / 2), static_cast<LONG>(plot.Y + plot.Height / 2)};
    ::MapWindowPoints(pGraph->GetSafeHwnd(), host_->GetSafeHwnd(), &at, 1);
    CHeadlessDisplay::PressAt(Screen(host_->GetSafeHwnd(), at));
    Pump();
    ASSERT_TRUE(pGraph->IsFollowLocked());
    ASSERT_NE(pGraph->GetContentCache(), nullptr);
    Strokes(*cadence_, 3);
    pGraph->GetProvider()->FillContent();
    // Without the hold, a window at the end would move on by the three strokes to 83, as the test
    // before shows for five. Here only the bar's maximum grows, from 100 to 103.
    EXPECT_EQ(pGraph->GetItems().GetXAxisRef().GetFirstVisiblePoint(), 80);
    EXPECT_FLOAT_EQ(pGraph->GetScrollbar()->GetMaximum(), 103.0f);
    EXPECT_FLOAT_EQ(pGraph->GetScrollbar()->GetPosition(), 80.0f);
    EXPECT_EQ(pGraph->GetContentCache(), nullptr) << "the window touches the newest points";
    // Ends the press, so that the pointer is not still held when the fixture is torn down.
    CHeadlessDisplay::ReleaseAt(Screen(host_->GetSafeHwnd(), at));
    Pump();
}

TEST_F(GraphProvidersTest, AZoneChartTakesTheStrokesAndLeavesTheScrollBar)
{
    // Zones must be in place before the first stroke, since values are counted into the zone lists
    // as they are appended. Zones the module already has are kept.
    if (cadence_->GetZones() == nullptr)
        cadence_->SetZones(testsupport::MakeZones(0.0, 120.0, {{0.0, 0.5, 0x6C97C8}, {0.5, 1.0, 0xC8553D}}).release());
    Strokes(*cadence_, 10, 20.0);
    CMorvexGraph* pGraph = Chart(2, {"AN_CADENCE"});
    ASSERT_NE(pGraph, nullptr);
    ASSERT_NE(dynamic_cast<CMCTheme_Graph_PER_AM_Zones*>(pGraph->GetProvider()), nullptr);
    CMorvexScrollbar& bar = *pGraph->GetScrollbar();
    bar.SetPosition(0.0f);
    // The bar's state is recorded after the chart is bound and compared after the refresh, so the
    // test needs no fixed numbers for a bar this provider leaves alone.
    const float fMaximum = bar.GetMaximum(), fPage = bar.GetPageSize(), fPosition = bar.GetPosition();
    Paint();
    // These values run from 100 to 106, the earlier ones from 20 to 26. With the zones set above,
    // which meet at 60, the new strokes land in the other zone.
    Strokes(*cadence_, 30, 100.0);
    pGraph->GetProvider()->FillContent();
    EXPECT_EQ(pGraph->GetItems().GetNewValueCount(), 0) << "the strokes are taken";
    EXPECT_EQ(pGraph->GetContentCache(), nullptr);
    EXPECT_FLOAT_EQ(bar.GetMaximum(), fMaximum);
    EXPECT_FLOAT_EQ(bar.GetPageSize(), fPage);
    EXPECT_FLOAT_EQ(bar.GetPosition(), fPosition);
}

TEST_F(GraphProvidersTest, TheRidersChartKeepsItsPictureUntilAPersonsModuleHasNewStrokes)
{
    Strokes(*cadence_, 40);
    CMorvexGraph* pGraph = Chart(50, {"AN_CADENCE"});
    ASSERT_NE(pGraph, nullptr);
    ASSERT_NE(dynamic_cast<CMCTheme_Graph_GRP_AM_Revolutions*>(pGraph->GetProvider()), nullptr);
    ASSERT_EQ(pGraph->GetItemModule(0), cadence_);
    Paint();
    Gdiplus::Bitmap* pCache = pGraph->GetContentCache();
    ASSERT_NE(pCache, nullptr);
    pGraph->GetProvider()->FillContent();
    // Comparing the pointer shows that the same bitmap was kept, not that an equal one was drawn
    // again.
    EXPECT_EQ(pGraph->GetContentCache(), pCache);
    Strokes(*cadence_, 2);
    pGraph->GetProvider()->FillContent();
    EXPECT_EQ(pGraph->GetContentCache(), nullptr);
    EXPECT_FLOAT_EQ(pGraph->GetScrollbar()->GetMaximum(), 42.0f);
}

TEST_F(GraphProvidersTest, AnotherItemsModuleIsBoundAndHoveredAndItsDataNamesReplaceTheChartsOwn)
{
    Strokes(*cadence_, 30);
    Strokes(*cpv_, 30);
    CMorvexGraph* pGraph = Chart(1, {"AN_CADENCE"});
    ASSERT_NE(pGraph, nullptr);
    const std::vector<CString> before = pGraph->GetItem()->GetDataNames();
    // Naming no module of the rider: nothing changes.
    EXPECT_TRUE(pGraph->OnObjectNotify(Notification(104, "AN_NONE", 7)));
    // The notification returned true although nothing was bound, so the return value does not tell
    // whether a module was found. The names, module and hover have to be checked themselves.
    EXPECT_EQ(pGraph->GetItem()->GetDataNames(), before);
    EXPECT_EQ(pGraph->GetItemModule(0), cadence_);
    EXPECT_EQ(pGraph->GetHoverIndex(), -1);
    // Naming one: bound, and the notification's index hovered.
    EXPECT_TRUE(pGraph->OnObjectNotify(Notification(104, "AN_CPV", 7)));
    EXPECT_EQ(pGraph->GetItem()->GetDataNames(), std::vector<CString>{"AN_CPV"});
    EXPECT_EQ(pGraph->GetItemModule(0), cpv_);
    EXPECT_EQ(pGraph->GetHoverIndex(), 7);
    // Code 112: the sending item's names.
    sender_.SetDataNames({"AN_CADENCE", "AN_CPV"});
    CMODashboardMessage names = Notification(112, "");
    // For this code the key stays empty and the names come from the item passed along, whose two
    // names must both arrive in their order.
    names.pObject = &sender_;
    EXPECT_TRUE(pGraph->OnObjectNotify(names));
    EXPECT_EQ(pGraph->GetItem()->GetDataNames(), (std::vector<CString>{"AN_CADENCE", "AN_CPV"}));
    ASSERT_EQ(pGraph->GetItems().GetSeriesCount(), 2);
    EXPECT_EQ(pGraph->GetItemModule(1), cpv_);

    // The zone handling binds without a hover.
    CMorvexGraph* pZones = Chart(2, {"AN_CADENCE"});
    ASSERT_NE(pZones, nullptr);
    // Clears the hover first, so that -1 after the notification shows that the message's index 7
    // was not taken over.
    pZones->SetHoverPoint(nullptr, -1);
    EXPECT_TRUE(pZones->OnObjectNotify(Notification(104, "AN_CPV", 7)));
    EXPECT_EQ(pZones->GetItemModule(0), cpv_);
    EXPECT_EQ(pZones->GetHoverIndex(), -1);
}

TEST_F(GraphProvidersTest, AChartThemeWithoutARowFallsBackToNoneAndHasNoProvider)
{
    // Made by the dashboard's factory, which gives the item its control
    // (the item owns it; the host only shows it) and binds it.
    CMOMVX_DashboardItem* pRoot = CGalleryDashboard::AddItem(*dashboard_, "CTRL_PANEL", "");
    pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
    CMOMVX_DashboardItem* pItem = CGalleryDashboard::AddPlaced(*pRoot, "CTRL_GRAPH", "", CRect(kRect));
    pItem->SetTheme(7);
    // The name belongs to a real module of the rider, so the empty list of bound objects below
    // comes from the theme and not from an unknown name. Theme and names are set before the
    // control is created, because creating it binds it.
    pItem->SetDataNames({"AN_CADENCE"});
    pItem->CreateSettings();
    auto* pGraph = dynamic_cast<CMorvexGraph*>(CDashboardControlFactory::CreateItemControl(*pItem, host_.get(), FALSE));
    ASSERT_NE(pGraph, nullptr);
    host_->AddControl(pGraph, kRect, FALSE);
    EXPECT_FALSE(pGraph->SupportsTheme(7));
    EXPECT_EQ(pGraph->GetProvider(), nullptr);
    EXPECT_EQ(pItem->GetTheme(), 0) << "the binding falls back to no theme";
    EXPECT_TRUE(pGraph->BoundObjects().empty());
    // Painting has to get through with no provider and no bound modules.
    Paint();
}

TEST_F(GraphProvidersTest, TheHoverEventOfAChartWithoutSeriesCarriesNoModuleTexts)
{
    EnsureControlThemes();
    CMOMVX_ControlTheme* pTheme = CMOMVX_ControlThemes::GetTheme(1);
    ASSERT_NE(pTheme, nullptr);
    // Added straight to the host instead of through Chart, so it has a theme but no dashboard item
    // and no series.
    auto* pEmpty = dynamic_cast<CMorvexGraph*>(Add(CMorvexGraph::kTypeId, kRect));
    ASSERT_NE(pEmpty, nullptr);
    pEmpty->SetThemeId(1, FALSE);
    ASSERT_EQ(pEmpty->GetItems().GetSeriesCount(), 0);
    CMODashboardMessage message;
    // Filled beforehand, so that empty texts afterwards prove that the translation cleared them
    // and did not just leave them alone.
    message.strText1 = message.strText2 = message.strText3 = "stale";
    pTheme->TranslateEvent(CTRL_EVENT_HOVER, pEmpty, nullptr, -1, message);
    EXPECT_TRUE(message.strText1.IsEmpty());
    EXPECT_TRUE(message.strText2.IsEmpty());
    EXPECT_TRUE(message.strText3.IsEmpty());
    EXPECT_EQ(message.nIndex, -1);
    // With a series the first series' module is named.
    Strokes(*cadence_, 10);
    CMorvexGraph* pGraph = Chart(1, {"AN_CADENCE"});
    ASSERT_NE(pGraph, nullptr);
    // The same message is used again. Its first text was emptied by the call before, so the key
    // can only come from this one.
    pTheme->TranslateEvent(CTRL_EVENT_HOVER, pGraph, nullptr, -1, message);
    EXPECT_EQ(message.strText1, cadence_->GetNotifyKey());
}

}  // namespace
