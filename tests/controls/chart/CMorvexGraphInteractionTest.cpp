// The chart driven as a rider drives it: scripted pointer and keys through
// the program's PreTranslateMessage walk on the spy host, the manual
// message clock for its timer, real OLE drags between two charts, and its
// menu commands posted as the menus post them.

#include "tests/controls/chart/GraphFixture.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "controls/chart/CMGraphYAxis.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/afx/COleDataSource.h"
#include "platform/user/InputInjection.h"
#include "tests/support/PressHookControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace Gdiplus;

namespace {

// Charts bound to items of one dashboard whose helper holds one rider, so
// that a changed list of names binds its modules anew.
class GraphInputTest : public graphtest::SpyGraphTest {
protected:
    void SetUp() override
    {
        graphtest::SpyGraphTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so the failure has to
        // be asked for here before anything is built on it.
        if (HasFatalFailure())
            return;
        pSet_ = new CMOMVX_DashboardsSet;
        sets_.InsertChild(pSet_, -1, FALSE);
        pDashboard_ = new CMOMVX_Dashboard;
        pSet_->InsertChild(pDashboard_, -1, FALSE);
        pRider_ = NewPerson("Anna", "Berg");
        pDashboard_->GetControlHelper().m_persons.Add(pRider_);
    }
    void TearDown() override
    {
        // The host goes first, while sets_ and the items the charts were bound to still exist. The
        // members of the fixture are destroyed only after TearDown has returned.
        host_.reset();
        graphtest::SpyGraphTest::TearDown();
    }
    // A chart of the theme showing the named modules of the rider.
    CMorvexGraph* BoundGraph(int nTheme, const std::vector<CString>& names, const RECT& rect = RECT{0, 0, 400, 240})
    {
        // The item gets its names before the chart is bound to it, and the rider's modules must
        // have been made before that, as every test here does. The Paint at the end comes before
        // the tests read hit rectangles from the layout.
        CMOMVX_DashboardItem* pItem = graphtest::AddChartItem(*pDashboard_, nTheme, names);
        CMorvexGraph* pGraph = NewGraph(nTheme, rect);
        graphtest::BindToItem(*pGraph, *pItem, rect);
        Paint();
        return pGraph;
    }
    // Keys of the key table: the binding drops names it does not know.
    CMOAnalyseModule* RiderModule(LPCTSTR key, int nValues)
    {
        CMOAnalyseModule* pModule = NewModule(key, Ramp(nValues, 10.0, 1.0), Quarters(), pRider_);
        pModule->m_strAMType = key;
        return pModule;
    }
    POINT Client(const CMorvexGraph& graph, POINT p) const
    {
        // The pointer helpers work in client pixels of the host, while layout rectangles are in
        // client pixels of the chart. Every chart position has to pass through here before it is
        // pressed or hovered.
        POINT at = p;
        ::MapWindowPoints(graph.GetSafeHwnd(), host_->GetSafeHwnd(), &at, 1);
        return at;
    }
    // The middle of the plot hit rectangle, in the chart's client pixels.
    static POINT PlotCentre(CMorvexGraph& graph)
    {
        const RectF& r = graph.GetLayoutParams()->m_rcPlotHit;
        return POINT{static_cast<LONG>(r.X + r.Width / 2), static_cast<LONG>(r.Y + r.Height / 2)};
    }
    // The middle of a drawn point's hit rectangle of the first series (a
    // line is hit on its markers only).
    static POINT PointOn(CMorvexGraph& graph, int nElement)
    {
        const auto& elements = graph.GetItems().GetItem(0)->GetChart().m_elements;
        // EXPECT_LT reports a missing point but does not stop, so at() below throws instead of
        // reading past the end.
        EXPECT_LT(static_cast<size_t>(nElement), elements.size());
        return Centre(elements.at(static_cast<size_t>(nElement)).rcHit);
    }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    void Hover(CMorvexGraph& graph, POINT chartPoint) { MoveTo(Client(graph, chartPoint)); }
    // This point lies outside the default chart rectangle of 400 by 240, which the tests that call
    // it use.
    void Away() { MoveTo(POINT{640, 450}); }
    void Command(CMorvexGraph& graph, UINT message, WPARAM wParam = 0)
    {
        // The message goes through the queue, so it has to be pumped before a test can look at its
        // effect.
        graph.PostMessage(message, wParam, 0);
        Pump();
    }
    // Reads the names stored in the item, not the series on screen. Tests compare both, since a
    // name can be stored without its module being bound.
    std::vector<CString> Names(const CMorvexGraph& graph) const { return graph.GetItem()->GetDataNames(); }

    CMOMVX_DashboardsSets sets_;
    CMOMVX_DashboardsSet* pSet_ = nullptr;
    CMOMVX_Dashboard* pDashboard_ = nullptr;
    CMOPerson* pRider_ = nullptr;
};

void SetStyleInt(CMorvexGraph& graph, LPCSTR name, int value)
{
    // The value is written by its index in the style record, and ApplyStyle then makes the chart
    // take it over.
    CMOMVX_ControlStyle* pStyle = graph.GetControlStyle();
    pStyle->SetValue(pStyle->GetRecordDef().IndexOf(name), std::int32_t{value});
    graph.ApplyStyle();
}

TEST_F(GraphInputTest, ZoomStepsFollowTheLadderAndTheDefaultShowsAllWhenTheStyleAsksForMore)
{
    RiderModule("AN_POWAVR_AT", 300);
    RiderModule("AN_CADENCE", 30);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT"});
    CMGraphXAxis& xAxis = pGraph->GetItems().GetXAxisRef();
    struct Case {
        int nVisible;
        UINT message;
        int nExpected;
        bool bShowAll;
    };
    // Counts between two steps do not simply go to the nearest one: 10 zooms in to 5, but 7 goes
    // to 1. From 37 the way in leads to 10 and the way out to 100. From 150 outwards the axis ends
    // at all 300 points and switches to show-all.
    const Case cases[] = {
        {37, WM_GRAPH_ZOOM_IN, 10, false}, {10, WM_GRAPH_ZOOM_IN, 5, false}, {7, WM_GRAPH_ZOOM_IN, 1, false},
        {250, WM_GRAPH_ZOOM_IN, 200, false}, {37, WM_GRAPH_ZOOM_OUT, 100, false}, {150, WM_GRAPH_ZOOM_OUT, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nVisible << " " << std::hex << c.message);
        // Each case sets the whole state of the axis itself, so no row depends on how the one
        // before it ended. Show-all has to be off for the configured count to apply.
        xAxis.m_bShowAll = false;
        xAxis.m_nConfiguredVisible = c.nVisible;
        xAxis.SetFirstVisible(0);
        Command(*pGraph, c.message);
        EXPECT_EQ(xAxis.GetVisiblePointCount(), c.nExpected);
        EXPECT_EQ(xAxis.m_bShowAll, c.bShowAll);
        // The command must carry the new count on to the scroll bar as well, whose page is the
        // number of visible points.
        EXPECT_FLOAT_EQ(pGraph->GetScrollbar()->GetPageSize(), static_cast<float>(c.nExpected));
    }
    // Fewer points than the next step: all of them.
    CMorvexGraph* pShort = BoundGraph(1, {"AN_CADENCE"}, RECT{0, 250, 400, 450});
    CMGraphXAxis& shortAxis = pShort->GetItems().GetXAxisRef();
    shortAxis.m_bShowAll = false;
    shortAxis.m_nConfiguredVisible = 20;
    shortAxis.SetFirstVisible(0);
    Command(*pShort, WM_GRAPH_ZOOM_OUT);
    EXPECT_TRUE(shortAxis.m_bShowAll);
    EXPECT_EQ(shortAxis.GetVisiblePointCount(), 30);
    // The style's 50 against 30 points: show-all.
    SetStyleInt(*pShort, "VisiblePointCount", 50);
    // The axis is set to a window of 5 after the style was applied, so show-all can only come from
    // the command and not from ApplyStyle.
    shortAxis.m_bShowAll = false;
    shortAxis.m_nConfiguredVisible = 5;
    Command(*pShort, WM_GRAPH_ZOOM_DEFAULT);
    EXPECT_TRUE(shortAxis.m_bShowAll);
    EXPECT_EQ(shortAxis.GetVisiblePointCount(), 30);
}

TEST_F(GraphInputTest, ARightClickOverAYAxisOpensTheSeriesMenuThereAndItsRangeStepsKeepOneStep)
{
    RiderModule("AN_POWAVR_AT", 40);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT"});
    CMGraphYAxis& axis = pGraph->GetItems().GetItem(0)->GetChart().GetYAxis();
    const POINT onAxis = Centre(axis.m_rcStripHit);
    // Without a context axis the commands do nothing.
    const double dMax = axis.GetScaleMax();
    Command(*pGraph, WM_GRAPH_MAX_DOWN);
    EXPECT_DOUBLE_EQ(axis.GetScaleMax(), dMax);

    // WM_CONTEXTMENU carries screen coordinates in its lParam, so the point on the axis is
    // converted first. The same point later serves to check where the menu opened.
    POINT screen = onAxis;
    ::ClientToScreen(pGraph->GetSafeHwnd(), &screen);
    pGraph->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pGraph->GetSafeHwnd()),
                        MAKELPARAM(screen.x, screen.y));
    Pump();
    ASSERT_EQ(pGraph->GetContextYAxis(), &axis);
    EXPECT_EQ(pGraph->GetHotYAxis(), &axis);
    ASSERT_TRUE(pGraph->GetSeriesMenu()->IsOpen());
    EXPECT_FALSE(pGraph->GetMainMenu()->IsOpen());
    RECT menu{};
    ::GetWindowRect(pGraph->GetSeriesMenu()->GetSafeHwnd(), &menu);
    EXPECT_LE(std::abs(menu.left - screen.x), 2);
    EXPECT_LE(std::abs(menu.top - screen.y), 2);
    Render("graph_series_menu.png");

    // 0..20 in one step of 20: the maximum stays a step above the minimum.
    axis.SetManualRange(0.0, 20.0);
    axis.m_dDataMin = 0.0;
    ASSERT_DOUBLE_EQ(axis.GetScaleMin(), 0.0);
    ASSERT_DOUBLE_EQ(axis.GetScaleMax(), 20.0);
    // Lowering the maximum is refused here only if one step spans the whole range. With a smaller
    // step a lower maximum would be a proper result, so the check depends on the step the axis
    // chose.
    if (axis.GetScaleStep() == 20.0) {
        Command(*pGraph, WM_GRAPH_MAX_DOWN);
        EXPECT_DOUBLE_EQ(axis.GetScaleMax(), 20.0);
        EXPECT_DOUBLE_EQ(axis.GetScaleMin(), 0.0);
    }
    // The step is read before the command, because a new range may bring another step. With a step
    // of 20 the maximum goes from 20 to 40.
    const double dStep = axis.GetScaleStep();
    Command(*pGraph, WM_GRAPH_MAX_UP);
    EXPECT_DOUBLE_EQ(axis.GetScaleMax(), 20.0 + dStep);

    // Elsewhere: the main menu opens at the click, the series menu closes.
    POINT elsewhere = PlotCentre(*pGraph);
    ::ClientToScreen(pGraph->GetSafeHwnd(), &elsewhere);
    pGraph->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(elsewhere.x, elsewhere.y));
    Pump();
    EXPECT_EQ(pGraph->GetHotYAxis(), nullptr);
    EXPECT_FALSE(pGraph->GetSeriesMenu()->IsOpen());
    EXPECT_TRUE(pGraph->GetMainMenu()->IsOpen());
    // The menu is closed so that it is not still open when the fixture takes the host down.
    pGraph->GetMainMenu()->Hide();
}

TEST_F(GraphInputTest, APressAndReleaseOnOnePointOnlyHoversAndAShortDragDoesNotPan)
{
    RiderModule("AN_POWAVR_AT", 200);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT"});
    CMGraphXAxis& xAxis = pGraph->GetItems().GetXAxisRef();
    xAxis.m_bShowAll = false;
    xAxis.m_nConfiguredVisible = 20;
    // A window of 20 points starting at 100 of 200 leaves room on both sides, so an unwanted pan
    // in either direction would show.
    xAxis.SetFirstVisible(100);
    pGraph->GetItems().Recalc(false, true);
    const int nFirst = xAxis.GetFirstVisiblePoint();
    const float fPitch = pGraph->GetLayoutParams()->m_fPointPitch;
    // The short drag below is half a pitch less one pixel. A pitch above 4 keeps it at one pixel
    // or more, so the pointer really moves.
    ASSERT_GT(fPitch, 4.0f);
    const POINT at = PointOn(*pGraph, 10);

    Hover(*pGraph, at);
    // The hover index is kept to show that a press and release in place leaves it as it was,
    // although the press starts a pan.
    const int nHover = pGraph->GetHoverIndex();
    PressAt(Client(*pGraph, at));
    EXPECT_TRUE(pGraph->IsPanning());
    ReleaseAt(Client(*pGraph, at));
    EXPECT_FALSE(pGraph->IsPanning());
    EXPECT_EQ(xAxis.GetFirstVisiblePoint(), nFirst);
    EXPECT_EQ(pGraph->GetHoverIndex(), nHover);
    EXPECT_EQ(pGraph->GetPressIndex(), -1);

    // Less than half a pitch: no pan; a few pitches: the window moves back.
    const LONG nShort = static_cast<LONG>(fPitch / 2.0f) - 1;
    // Without this pause the second press at the same point would count as a double click.
    Advance(GetDoubleClickTime() + 1);
    PressAt(Client(*pGraph, at));
    MoveTo(Client(*pGraph, POINT{at.x + nShort, at.y}));
    EXPECT_EQ(xAxis.GetFirstVisiblePoint(), nFirst);
    // Rounded up, because a distance cut to whole pixels could fall short of three pitches: at a
    // pitch of 17.3 the three are 51.9, and 52 pixels reach them. Dragging to the right brings
    // earlier points into view, here from 100 to 97.
    const POINT threeBack{at.x + static_cast<LONG>(std::ceil(3.0f * fPitch)), at.y};
    MoveTo(Client(*pGraph, threeBack));
    ReleaseAt(Client(*pGraph, threeBack));
    EXPECT_EQ(xAxis.GetFirstVisiblePoint(), nFirst - 3);
    EXPECT_FLOAT_EQ(pGraph->GetScrollbar()->GetPosition(), static_cast<float>(nFirst - 3));
}

TEST_F(GraphInputTest, TheHoverNotificationIsPostedOncePerChangeOfPointOrModule)
{
    RiderModule("AN_POWAVR_AT", 40);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT"});
    const POINT at = PointOn(*pGraph, 20);
    // The two further moves shift the pointer by one pixel up and down within the same point, so
    // they must not post again.
    Hover(*pGraph, at);
    Hover(*pGraph, POINT{at.x, at.y + 1});
    Hover(*pGraph, POINT{at.x, at.y - 1});
    auto hovers = spy_->Of(WM_GRAPH_HOVER_CHANGED);
    ASSERT_EQ(hovers.size(), 1u);
    EXPECT_EQ(hovers[0].wParam, reinterpret_cast<WPARAM>(pGraph));
    // The message names the chart in wParam and the hovered point in lParam. Leaving the chart
    // posts a second one with -1.
    EXPECT_EQ(static_cast<int>(hovers[0].lParam), pGraph->GetHoverIndex());
    EXPECT_GE(pGraph->GetHoverIndex(), 0);
    EXPECT_EQ(pGraph->GetHoveredModule(), pGraph->GetItemModule(0));
    Away();
    hovers = spy_->Of(WM_GRAPH_HOVER_CHANGED);
    ASSERT_EQ(hovers.size(), 2u);
    EXPECT_EQ(static_cast<int>(hovers[1].lParam), -1);
}

TEST_F(GraphInputTest, AnAutoScrollBarComesInThePlotAndGoesAtTheTimersTickAfterLeavingUnlessDragged)
{
    RiderModule("AN_POWAVR_AT", 200);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT"});
    SetStyleInt(*pGraph, "ScrollbarMode", 2);
    CMGraphXAxis& xAxis = pGraph->GetItems().GetXAxisRef();
    // With show-all off and 20 of 200 points visible there is something to scroll, so the bar is
    // hidden here because of its mode and not for lack of range.
    xAxis.m_bShowAll = false;
    xAxis.m_nConfiguredVisible = 20;
    pGraph->GetItems().Recalc(true, true);
    pGraph->UpdateScrollBar();
    ASSERT_FALSE(pGraph->IsScrollBarShown());
    const POINT at = PlotCentre(*pGraph);
    struct Case {
        const char* what;
        POINT out;   // chart client pixels; far away: off the window
    };
    const RectF& plot = pGraph->GetLayoutParams()->m_rcPlotHit;
    const Case cases[] = {
        {"out of the plot, in the window", POINT{static_cast<LONG>(plot.X) - 3, at.y}},
        {"out of the window", POINT{900, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hover(*pGraph, at);
        EXPECT_TRUE(pGraph->IsScrollBarShown());
        // The clock runs by hand, so 50 ms pass here without waiting. A timer already running
        // would hide the bar in that time.
        Advance(50);
        EXPECT_TRUE(pGraph->IsScrollBarShown()) << "no timer while the pointer is in the plot";
        Hover(*pGraph, c.out);
        // Leaving the plot does not hide the bar at once. It only starts the timer, whose tick
        // within the next 10 ms takes the bar away.
        EXPECT_TRUE(pGraph->IsScrollBarShown());
        Advance(10);
        EXPECT_FALSE(pGraph->IsScrollBarShown());
    }
    // A context menu arms it too.
    Hover(*pGraph, at);
    ASSERT_TRUE(pGraph->IsScrollBarShown());
    POINT screen = at;
    ::ClientToScreen(pGraph->GetSafeHwnd(), &screen);
    // The pointer has not left the plot this time, so the bar can only go because the context menu
    // started the timer.
    pGraph->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(screen.x, screen.y));
    Advance(10);
    EXPECT_FALSE(pGraph->IsScrollBarShown());
    pGraph->GetMainMenu()->Hide();

    // Dragging its thumb out of the plot keeps it.
    Hover(*pGraph, at);
    ASSERT_TRUE(pGraph->IsScrollBarShown());
    // The thumb's rectangle is relative to the scroll bar, so the bar's own corner is added to get
    // a point in the chart's client pixels.
    const RECT& bar = pGraph->GetLayoutParams()->m_rcScrollbarHit;
    const RectF& rcThumb = pGraph->GetScrollbar()->GetLayoutParams().m_rcThumb;
    const POINT thumb{bar.left + static_cast<LONG>(rcThumb.X + rcThumb.Width / 2),
                      bar.top + static_cast<LONG>(rcThumb.Y + rcThumb.Height / 2)};
    Render("graph_scrollbar_shown.png");
    // The position before the drag, against which the move to the left is measured below.
    const float fEnd = pGraph->GetScrollbar()->GetPosition();
    PressAt(Client(*pGraph, thumb));
    ASSERT_TRUE(pGraph->GetScrollbar()->IsTracking());
    Hover(*pGraph, POINT{thumb.x - 30, bar.bottom + 40});
    EXPECT_TRUE(pGraph->GetScrollbar()->IsTracking());
    EXPECT_LT(pGraph->GetScrollbar()->GetPosition(), fEnd) << "the thumb follows the pointer out of the bar";
    // The tick that hid the bar in the cases above must leave it alone while the thumb is held.
    Advance(10);
    EXPECT_TRUE(pGraph->IsScrollBarShown());
    ReleaseAt(Client(*pGraph, POINT{thumb.x - 30, bar.bottom + 40}));
    EXPECT_FALSE(pGraph->GetScrollbar()->IsTracking()) << "a release outside the bar ends the drag";
}

TEST_F(GraphInputTest, APlainModulesPickLeavesThatModuleCtrlAddsOrRemovesButNeverTheLast)
{
    CMOAnalyseModule* pPower = RiderModule("AN_POWAVR_AT", 20);
    CMOAnalyseModule* pForce = RiderModule("AN_FRCAVR", 20);
    CMOAnalyseModule* pCadence = RiderModule("AN_CADENCE", 20);
    CMOAnalyseModule* pSpeed = RiderModule("AN_RHYTHM", 20);
    // The key is pressed and pumped before the message is posted, and released only after it was
    // handled, so the handler finds Ctrl down. The parameter is a CMOModule*, so every module
    // pointer is converted to the base class before it becomes a WPARAM.
    auto pick = [&](CMorvexGraph& graph, CMOModule* pModule, bool bCtrl) {
        if (bCtrl)
            user::InjectKey(VK_CONTROL, true);
        Pump();
        graph.PostMessage(WM_CTRL_BIND_MODULE, reinterpret_cast<WPARAM>(pModule),
                          reinterpret_cast<LPARAM>(graph.GetModulesSubmenu()));
        Pump();
        if (bCtrl)
            user::InjectKey(VK_CONTROL, false);
        Pump();
    };
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT", "AN_FRCAVR", "AN_CADENCE"});
    ASSERT_EQ(pGraph->GetItems().GetSeriesCount(), 3);
    // A plain pick of a module that is already shown drops the two others, so three series become
    // one.
    pick(*pGraph, pForce, false);
    EXPECT_EQ(Names(*pGraph), std::vector<CString>{"AN_FRCAVR"});
    EXPECT_EQ(pGraph->GetItems().GetSeriesCount(), 1);
    pick(*pGraph, pSpeed, true);
    EXPECT_EQ(Names(*pGraph), (std::vector<CString>{"AN_FRCAVR", "AN_RHYTHM"}));
    EXPECT_EQ(pGraph->GetItems().GetSeriesCount(), 2);
    pick(*pGraph, pForce, true);
    EXPECT_EQ(Names(*pGraph), std::vector<CString>{"AN_RHYTHM"});
    pick(*pGraph, pSpeed, true);
    EXPECT_EQ(Names(*pGraph), std::vector<CString>{"AN_RHYTHM"}) << "the last one stays";

    // The single-module themes ignore Ctrl.
    LONG nLeft = 0;
    // Each chart is 200 pixels wide and starts 210 to the right of the one before, so they stand
    // side by side below the first chart.
    for (const int nTheme : {50, 51, 251}) {
        SCOPED_TRACE(nTheme);
        CMorvexGraph* pSingle = BoundGraph(nTheme, {"AN_POWAVR_AT"}, RECT{nLeft, 250, nLeft + 200, 450});
        nLeft += 210;
        pick(*pSingle, pCadence, true);
        EXPECT_EQ(Names(*pSingle), std::vector<CString>{"AN_CADENCE"});
        EXPECT_FALSE(pSingle->CanDragLegendItems());
    }
    (void)pPower;
}

TEST_F(GraphInputTest, ALegendEntryDraggedOntoAnotherChartMovesNoModuleTwiceAndOutOfAllRemovesIt)
{
    RiderModule("AN_POWAVR_AT", 30);
    RiderModule("AN_FRCAVR", 30);
    RiderModule("AN_CADENCE", 30);
    CMorvexGraph* pSource = BoundGraph(1, {"AN_POWAVR_AT", "AN_FRCAVR"}, RECT{0, 0, 320, 220});
    CMorvexGraph* pTarget = BoundGraph(1, {"AN_CADENCE"}, RECT{330, 0, 650, 220});
    ASSERT_TRUE(pSource->CanDragLegendItems());
    // The entry is looked up anew on each call, since its place in the legend can change when the
    // modules do.
    auto entryPoint = [&](int n) {
        const CMGraphTitleItem& entry = pSource->GetLegend().GetEntry(n);
        return POINT{static_cast<LONG>(entry.m_rcEntry.X + entry.m_rcEntry.Width / 2),
                     static_cast<LONG>(entry.m_rcEntry.Y + entry.m_rcEntry.Height / 2)};
    };
    auto drag = [&](POINT from, POINT to) {
        // Each drag starts with a press, and two presses close together at one place would count
        // as a double click.
        Advance(GetDoubleClickTime() + 1);
        CHeadlessDisplay::DragFromTo(Screen(host_->GetSafeHwnd(), from), Screen(host_->GetSafeHwnd(), to), 6);
        Pump();
    };
    Render("graph_drag_before.png");
    // Onto the other chart: added there, kept here (the drop links).
    drag(Client(*pSource, entryPoint(1)), Client(*pTarget, PlotCentre(*pTarget)));
    EXPECT_EQ(Names(*pTarget), (std::vector<CString>{"AN_CADENCE", "AN_FRCAVR"}));
    EXPECT_EQ(Names(*pSource), (std::vector<CString>{"AN_POWAVR_AT", "AN_FRCAVR"}));
    EXPECT_EQ(pTarget->GetItems().GetSeriesCount(), 2);
    Render("graph_drag_after.png");
    // Again: the target shows it already and refuses; dropped on nothing,
    // the source lets it go.
    drag(Client(*pSource, entryPoint(1)), Client(*pTarget, PlotCentre(*pTarget)));
    EXPECT_EQ(Names(*pTarget), (std::vector<CString>{"AN_CADENCE", "AN_FRCAVR"}));
    EXPECT_EQ(Names(*pSource), std::vector<CString>{"AN_POWAVR_AT"});
}

// Reads the modules from the series on screen and not from the item, so it shows whether a changed
// list was really bound, and in which order.
std::vector<CMOModule*> SeriesModules(CMorvexGraph& graph)
{
    std::vector<CMOModule*> modules;
    for (int i = 0; i < graph.GetItems().GetSeriesCount(); ++i)
        modules.push_back(graph.GetItemModule(i));
    return modules;
}

TEST_F(GraphInputTest, AChangedListOfModulesIsBoundAnewAndShown)
{
    CMOAnalyseModule* pPower = RiderModule("AN_POWAVR_AT", 20);
    CMOAnalyseModule* pForce = RiderModule("AN_FRCAVR", 20);
    CMOAnalyseModule* pCadence = RiderModule("AN_CADENCE", 20);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT"});
    // No Paint follows before the checks: the changed list must be bound to series and legend
    // entries by the time the call returns.
    pGraph->AddModule(*pForce);
    EXPECT_EQ(SeriesModules(*pGraph), (std::vector<CMOModule*>{pPower, pForce}));
    EXPECT_EQ(pGraph->GetLegend().GetEntryCount(), 2);
    pGraph->RemoveModule(*pPower);
    EXPECT_EQ(SeriesModules(*pGraph), std::vector<CMOModule*>{pForce});
    // The order of the names decides the order of the series, not the order in which the modules
    // were made.
    pGraph->SetDataNames({"AN_CADENCE", "AN_POWAVR_AT"});
    EXPECT_EQ(SeriesModules(*pGraph), (std::vector<CMOModule*>{pCadence, pPower}));
    EXPECT_EQ(Names(*pGraph), (std::vector<CString>{"AN_CADENCE", "AN_POWAVR_AT"}));
}

TEST_F(GraphInputTest, RebuiltSeriesLeaveNoHotOrContextAxisNorHoveredEntryOfTheOldOnes)
{
    RiderModule("AN_POWAVR_AT", 30);
    RiderModule("AN_FRCAVR", 30);
    RiderModule("AN_CADENCE", 30);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT", "AN_FRCAVR"});
    CMGraphYAxis& axis = pGraph->GetItems().GetItem(0)->GetChart().GetYAxis();
    POINT screen = Centre(axis.m_rcStripHit);
    ::ClientToScreen(pGraph->GetSafeHwnd(), &screen);
    pGraph->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(screen.x, screen.y));
    Pump();
    ASSERT_EQ(pGraph->GetContextYAxis(), &axis);
    pGraph->ClosePopup();
    // The hovered legend entry is a second piece of state that points into the old series. Index 1
    // would name no entry at all once a single module is left.
    const CMGraphTitleItem& entry = pGraph->GetLegend().GetEntry(1);
    Hover(*pGraph, POINT{static_cast<LONG>(entry.m_rcEntry.X + entry.m_rcEntry.Width / 2),
                         static_cast<LONG>(entry.m_rcEntry.Y + entry.m_rcEntry.Height / 2)});
    ASSERT_EQ(pGraph->GetLegend().m_nHovered, 1);

    // The old series and their axes are freed here.
    pGraph->SetDataNames({"AN_CADENCE"});
    EXPECT_EQ(pGraph->GetContextYAxis(), nullptr);
    EXPECT_EQ(pGraph->GetHotYAxis(), nullptr);
    EXPECT_EQ(pGraph->GetLegend().m_nHovered, -1);
    // The series menu's commands find no axis to change.
    CMGraphYAxis& fresh = pGraph->GetItems().GetItem(0)->GetChart().GetYAxis();
    const double dMax = fresh.GetScaleMax();
    Command(*pGraph, WM_GRAPH_MAX_UP);
    EXPECT_DOUBLE_EQ(fresh.GetScaleMax(), dMax);
    Paint();
}

TEST_F(GraphInputTest, AChartResetAndBoundAgainStillDropsItsHoverWhenThePointerLeaves)
{
    RiderModule("AN_POWAVR_AT", 40);
    RiderModule("AN_CADENCE", 40);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT"});
    // The reset is followed by new names alone, without attaching a configuration again, so the
    // chart must still be able to bind and to notice the pointer leaving.
    pGraph->ResetContent();
    pGraph->SetDataNames({"AN_CADENCE"});
    Paint();
    Hover(*pGraph, PointOn(*pGraph, 5));
    ASSERT_GE(pGraph->GetHoverIndex(), 0);
    Away();
    EXPECT_EQ(pGraph->GetHoverIndex(), -1);
    const auto hovers = spy_->Of(WM_GRAPH_HOVER_CHANGED);
    ASSERT_FALSE(hovers.empty());
    // Only the last message counts here. How many came before it does not matter, as long as the
    // chart ends by reporting that nothing is hovered.
    EXPECT_EQ(static_cast<int>(hovers.back().lParam), -1);
}

TEST_F(GraphInputTest, AChartResetAndBoundAgainRescalesItsYAxisLabelsToNewValues)
{
    CMOAnalyseModule* pPower = RiderModule("AN_POWAVR_AT", 20);
    CMorvexGraph* pGraph = BoundGraph(1, {"AN_POWAVR_AT"});
    pGraph->ResetContent();
    pGraph->SetDataNames({"AN_POWAVR_AT"});
    EXPECT_TRUE(pGraph->GetRescale());
    CMGraphYAxis& axis = pGraph->GetItems().GetItem(0)->GetChart().GetYAxis();
    axis.SetUserScaleMode(2);
    pGraph->GetItems().Recalc(false, true);
    Paint();
    // The new values come in after the last explicit Recalc, so it is the Paint that has to take
    // them up, widen the range to 950 and make the labels again.
    Append(*pPower, {900.0, 950.0});
    Paint();
    EXPECT_DOUBLE_EQ(axis.GetScaleMax(), 950.0);
    ASSERT_FALSE(axis.m_labels.empty());
    EXPECT_STREQ(axis.m_labels.back().GetString(), "950") << "the labels name the range the line is drawn in";
}

TEST_F(GraphInputTest, TheDropTargetRefusesOtherThemesFormatsAndTheRecordOfAChartThatIsGone)
{
    CMOAnalyseModule* pForce = RiderModule("AN_FRCAVR", 30);
    RiderModule("AN_CADENCE", 30);
    CMorvexGraph* pTarget = BoundGraph(1, {"AN_CADENCE"}, RECT{330, 0, 650, 220});
    const RECT sourceRect{20, 300, 120, 360};
    // This control has a drag handle like a chart but is none. Its press hook lets the test start
    // an OLE drag with a record of its own making.
    auto source = std::make_unique<testsupport::PressHookControl>();
    ASSERT_TRUE(source->CreateControlWindow(host_.get(), &sourceRect));
    source->MoveToRect(&sourceRect, FALSE);
    DWORD goneHandle = 0;
    {
        CMorvexGraph gone;
        goneHandle = gone.GetDragHandle();
    }
    const DWORD kKind = CMorvexGraph::kModuleDragKind;
    struct Case {
        const char* what;
        UINT format;
        std::vector<DWORD> record;
    };
    // A full record is three DWORDs: the handle, the kind and a zero. The last two cases use the
    // handle of a live chart, so they are not refused for an unknown one.
    const Case cases[] = {
        {"a control that is no chart", CMorvexControl::kDragFormat, {source->GetDragHandle(), kKind, 0}},
        {"the handle of a chart that is gone", CMorvexControl::kDragFormat, {goneHandle, kKind, 0}},
        {"another format", CMorvexControl::kDragFormat + 1, {pTarget->GetDragHandle(), kKind, 0}},
        {"a short record", CMorvexControl::kDragFormat, {pTarget->GetDragHandle()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A value the drag cannot be expected to return, so a hook that never ran fails the check
        // instead of looking like a refusal.
        DROPEFFECT effect = 0xFF;
        // The hook captures the case and the effect of this round by reference, so it must not run
        // after the round. It is replaced in the next one and cleared after the loop.
        source->onPress = [&](CPoint) {
            COleDataSource data;
            data.CacheGlobalData(c.format, testsupport::GlobalBlock(c.record.data(), c.record.size() * sizeof(DWORD)));
            effect = data.DoDragDrop(DROPEFFECT_LINK);
        };
        Advance(GetDoubleClickTime() + 1);
        // The point 70, 330 is the middle of the source's rectangle, so the press lands on the
        // control and runs the hook.
        CHeadlessDisplay::DragFromTo(Screen(host_->GetSafeHwnd(), POINT{70, 330}),
                                     Screen(host_->GetSafeHwnd(), Client(*pTarget, PlotCentre(*pTarget))), 6);
        Pump();
        EXPECT_EQ(effect, DROPEFFECT(DROPEFFECT_NONE));
        EXPECT_EQ(Names(*pTarget), std::vector<CString>{"AN_CADENCE"});
    }
    source->onPress = nullptr;
    source->DestroyWindow();
    // A chart of another theme refuses a module from a live chart.
    CMorvexGraph* pSource = BoundGraph(1, {"AN_FRCAVR", "AN_CADENCE"}, RECT{0, 0, 320, 220});
    for (const int nTheme : {3, 50}) {
        SCOPED_TRACE(nTheme);
        const RECT rect = nTheme == 3 ? RECT{0, 230, 320, 450} : RECT{330, 230, 650, 450};
        CMorvexGraph* pOther = BoundGraph(nTheme, {"AN_CADENCE"}, rect);
        // Entry 0 is AN_FRCAVR, which the other chart does not show. A refusal therefore comes
        // from the theme and not from a module shown twice.
        const CMGraphTitleItem& entry = pSource->GetLegend().GetEntry(0);
        const POINT from{static_cast<LONG>(entry.m_rcEntry.X + 4), static_cast<LONG>(entry.m_rcEntry.Y + 4)};
        Advance(GetDoubleClickTime() + 1);
        CHeadlessDisplay::DragFromTo(Screen(host_->GetSafeHwnd(), Client(*pSource, from)),
                                     Screen(host_->GetSafeHwnd(), Client(*pOther, PlotCentre(*pOther))), 6);
        Pump();
        EXPECT_EQ(Names(*pOther), std::vector<CString>{"AN_CADENCE"});
    }
    (void)pForce;
}

}  // namespace
