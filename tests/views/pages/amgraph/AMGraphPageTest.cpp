// The parameter graph page in a real recall child frame over a rider's
// file made from the staged template: its scroll arithmetic, settings and
// keys, the values drawn live and recalled (read back from the screen),
// and its axis bars.

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/Timers.h"
#include "tests/support/PngPixels.h"
#include "tests/views/pages/amgraph/AMGraphTestGraphs.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisX.h"
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisYLeft.h"
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisYRight.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Monitor.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Recall.h"

#include <cmath>
#include <limits>

namespace {

using amgraphtest::FillValues;
using amgraphtest::PixelAt;
using recallbars::RecallBarsTest;

// The recalled page with its timer ticks recorded.
class CObservedGraphPage : public CPFL_View_AMGraph_Recall {
    // The frame makes its pages from a CRuntimeClass, so this class needs its own dynamic-creation
    // support to take the place of its base.
    DECLARE_DYNCREATE(CObservedGraphPage)
public:
    void OnPageTimer(UINT_PTR nIDEvent) override
    {
        // The id is noted first and the base then handles the tick as usual, so recording does not
        // change what the page does.
        timers.push_back(nIDEvent);
        CPFL_View_AMGraph_Recall::OnPageTimer(nIDEvent);
    }
    // Timer ids in order of arrival. A test clears the list just before the stretch it wants to
    // observe.
    std::vector<UINT_PTR> timers;
};
IMPLEMENT_DYNCREATE(CObservedGraphPage, CPFL_View_AMGraph_Recall)

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fixture that puts an observed graph page into a real frame. A test picks a graph with Choose,
// fills the modules' values and sets the page's fields directly. It then either calls the
// arithmetic by hand or broadcasts an update, repaints through Screen and compares pixels with
// positions worked out from the layout.
class AMGraphPageTest : public RecallBarsTest {
protected:
    void SetUp() override
    {
        RecallBarsTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here before the frame is used.
        if (HasFatalFailure())
            return;
        // Setting a resolver returns the previous one. It is taken out first so that the wrapper
        // below can capture it and pass on the names it does not handle itself.
        PFLClassResolver base = SetPFLClassResolver(nullptr);
        SetPFLClassResolver([base](LPCSTR lpszName) -> CRuntimeClass* {
            const std::string name = lpszName;
            // The page class is swapped by name, which is what lets the dynamic_cast after
            // SwitchView succeed. The resolver must therefore be in place before OpenFrame.
            if (name == "CPFL_View_AMGraph_Recall")
                return RUNTIME_CLASS(CObservedGraphPage);
            // The graph's own bars.
            if (name.rfind("CPFL_Bar_AMGraph_Axis", 0) == 0)
                return nullptr;
            return base ? base(lpszName) : nullptr;
        });
        ASSERT_NE(OpenFrame(), nullptr);
        frame_->SwitchView(8, TRUE, FALSE);
        graph_ = dynamic_cast<CObservedGraphPage*>(frame_->GetAMGraphView());
        ASSERT_NE(graph_, nullptr);
        if (!graph_->m_bInitialised)
            graph_->OnInitialUpdate();
        graph_->BindObjects();
        // Assigned after BindObjects, so that the page ends up on the fixture's file whatever the
        // binding chose, and before ApplySetup runs on it.
        graph_->m_pFileObject = file_;
        graph_->ApplySetup();
        for (PFLBarRow row : {PFLBarRow::AMGraphAxisX, PFLBarRow::AMGraphAxisYLeft, PFLBarRow::AMGraphAxisYRight})
            frame_->ShowRowBar(row, FALSE, TRUE);
        Pump();
        // Read after the bars are shown and the messages pumped, because the bars take room from
        // the page and the plot must match its final size.
        graph_->GetClientRect(&graph_->m_rcPlot);
    }

    std::vector<CMOAnalyseModule*> Modules() const { return amgraphtest::FileModules(file_); }
    CAMGraph* Choose(int nModules, int nType, int nDrawType = AMGRAPH_DRAWTYPE_FLAT)
    {
        return amgraphtest::ChooseGraph(*graph_, nModules, nType, nDrawType);
    }
    // Gives a module exactly n strokes, dropping earlier ones so that it can be called repeatedly.
    // The values just cycle from 100 to 106 (stroke 7 is 100 again), as the callers care about the
    // count or about having something to draw.
    static void FillCount(CMOAnalyseModule* pModule, int n)
    {
        pModule->m_values.RemoveAll();
        for (int i = 0; i < n; ++i)
            pModule->m_values.Add(100.0 + i % 7);
    }
    // Changes the plot rectangle alone; the window keeps its size. This suits tests of the
    // arithmetic, not those that read pixels.
    void SetPlotWidth(int nWidth) { graph_->m_rcPlot.SetRect(0, 0, nWidth, 300); }
    // Repaints the page before its axis bars, since painting the page renews the layout, and takes
    // the picture last. Bars that are absent or have no window are skipped.
    testsupport::PngPixels Screen(const char* name)
    {
        graph_->RedrawWindow();
        for (CPFL_Bar* pBar : {frame_->GetAMGraphAxisXBar(), frame_->GetAMGraphAxisYLeftBar(),
                               frame_->GetAMGraphAxisYRightBar()})
            if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->RedrawWindow();
        return testsupport::PngPixels(Shot(name));
    }

    CObservedGraphPage* graph_ = nullptr;
};

TEST_F(AMGraphPageTest, StoredSettingsOutsideTheTablesFallBack)
{
    ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    struct Case {
        int zoom, amplitude, filter;
        int zoomIndex, amplitudeIndex, filterIndex, strokeWidth, divisor, halfWidth;
    };
    // The first three columns are stored, the rest expected. An amplitude outside the table falls
    // back to the second entry, whereas zoom and filter fall back to the first. The table entries
    // are not the indices: zoom 0 is 10 pixels a stroke and zoom 3 is 1, while amplitude 3 divides
    // by 8.
    const Case cases[] = {
        {2, 7, 3, 2, 1, 3, 2, 2, 3},     // a stored amplitude of 7 reads as /2
        {-1, 0, -1, 0, 0, 0, 10, 1, 0},  // zoom and filter of -1 read as the first entries
        {3, 3, 1, 3, 3, 1, 1, 8, 1},
    };
    for (const Case& c : cases) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_Zoom", c.zoom);
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_Amplitude", c.amplitude);
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_Filter", c.filter);
        graph_->ApplySetup();
        EXPECT_EQ(graph_->m_nZoomIndex, c.zoomIndex) << c.zoom;
        EXPECT_EQ(graph_->m_nStrokeWidth, c.strokeWidth);
        EXPECT_EQ(graph_->m_nAmplitudeIndex, c.amplitudeIndex) << c.amplitude;
        EXPECT_EQ(graph_->m_nAmplitudeDivisor, c.divisor);
        EXPECT_EQ(graph_->m_nFilterIndex, c.filterIndex) << c.filter;
        EXPECT_EQ(graph_->m_nFilterHalfWidth, c.halfWidth);
    }
}

TEST_F(AMGraphPageTest, TheScrollRangeFollowsStrokesZoomAndWidth)
{
    Choose(2, AMGRAPH_TYPE_LINE);
    const std::vector<CMOAnalyseModule*> modules = Modules();
    struct Case {
        int strokes, zoomIndex, width;
        int usable, maximum;
    };
    // The maximum is the strokes' width in 50-pixel steps, rounded up, less the whole steps that
    // fit the usable width, which is 10 less than the plot. In the first row 1000 strokes of 2
    // pixels make 2000 pixels or 40 steps, 610 / 50 is 12, and 40 - 12 leaves 28. When not even
    // one step fits, one more is taken off.
    const Case cases[] = {
        {1000, 2, 620, 610, 28},  // 40 steps of strokes, 12 fit
        {30, 2, 70, 60, 1},       // exactly one step wide: 2 - 1
        {20, 2, 50, 40, 0},       // narrower than a step: 1 - 0 - 1
        {50, 2, 50, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        FillCount(modules[0], c.strokes);
        // The second module is kept shorter, so the check on GetMaxStrokeCount shows that the
        // longest module decides.
        FillCount(modules[1], c.strokes / 2);
        graph_->m_nZoomIndex = c.zoomIndex;
        // Setting the index directly does not touch the stroke width, so both are set here to stay
        // in agreement.
        graph_->m_nStrokeWidth = AMGraphZoomTable[static_cast<size_t>(c.zoomIndex)];
        SetPlotWidth(c.width);
        graph_->UpdateScrollRange();
        EXPECT_EQ(graph_->GetMaxStrokeCount(), c.strokes);
        EXPECT_EQ(graph_->GetUsableWidth(), c.usable);
        EXPECT_EQ(graph_->m_nScrollMax, c.maximum);
    }
    // A bar graph with an empty right group uses the whole width; with a
    // right group each half loses the gap and its margin.
    Choose(1, AMGRAPH_TYPE_BAR);
    SetPlotWidth(620);
    EXPECT_EQ(graph_->GetUsableWidth(), 610);
    Choose(4, AMGRAPH_TYPE_BAR);
    SetPlotWidth(620);
    // The gap between the halves is 6 pixels and each half has a margin of 10: 594 / 2 gives 297.
    EXPECT_EQ(graph_->GetUsableWidth(), (620 - 6 - 20) / 2);
}

TEST_F(AMGraphPageTest, ZoomKeepsTheLeftEdgeAndTheKeysStopAtTheEnds)
{
    Choose(1, AMGRAPH_TYPE_LINE);
    // 5000 strokes make a range of hundreds of steps, so neither position 7 nor 14 is cut off by
    // its end.
    FillCount(Modules()[0], 5000);
    graph_->m_nZoomIndex = 0;
    graph_->m_nStrokeWidth = 10;
    graph_->UpdateScrollRange();
    graph_->m_nScrollPos = 7;
    graph_->OnZoomOut();
    EXPECT_EQ(graph_->m_nStrokeWidth, 5);
    EXPECT_EQ(graph_->m_nScrollPos, 14);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameterInt("Setup_AMGraph_Zoom"), 1);

    // Strokes for a maximum of 28 over the page as it stands.
    graph_->SetZoom(2);
    graph_->GetClientRect(&graph_->m_rcPlot);
    // At 2 pixels a stroke a 50-pixel step holds 25 strokes. With a usable width of 610, for
    // example, this is (28 + 12) * 25 = 1000 strokes, or 40 steps, of which 12 fit and 28 remain
    // to scroll.
    FillCount(Modules()[0], (28 + graph_->GetUsableWidth() / 50) * 25);
    graph_->UpdateScrollRange();
    ASSERT_EQ(graph_->m_nScrollMax, 28);
    // Three steps before the end, so that Page Down has to stop at 28 rather than go a full page.
    // The position still moves, hence TRUE and one broadcast.
    graph_->m_nScrollPos = 25;
    const int nScrolled = Heard(UPD_AMGRAPH_SCROLLED);
    EXPECT_TRUE(graph_->ScrollByKey(VK_NEXT));
    EXPECT_EQ(graph_->m_nScrollPos, 28);
    EXPECT_EQ(Heard(UPD_AMGRAPH_SCROLLED), nScrolled + 1);
    // At the end Right Arrow sends nothing, but the cursor still follows.
    graph_->timers.clear();
    // With the clock under manual control the timer started by the key cannot fire early. The
    // clock must be held before the key is sent, and one advance by the shortest timer period
    // followed by a pump then delivers exactly one tick.
    user::SetManualMessageClock(true);
    EXPECT_FALSE(graph_->ScrollByKey(VK_RIGHT));
    EXPECT_EQ(graph_->m_nScrollPos, 28);
    EXPECT_EQ(Heard(UPD_AMGRAPH_SCROLLED), nScrolled + 1);
    user::AdvanceMessageClock(USER_TIMER_MINIMUM);
    Pump();
    user::SetManualMessageClock(false);
    EXPECT_EQ(graph_->timers, std::vector<UINT_PTR>{CPFL_View_AMGraph::TimerCursorFollow});
    EXPECT_TRUE(graph_->ScrollByKey(VK_HOME));
    EXPECT_EQ(graph_->m_nScrollPos, 0);
    // Already at the start, Page Up has nothing to move and reports FALSE.
    EXPECT_FALSE(graph_->ScrollByKey(VK_PRIOR));
}

TEST_F(AMGraphPageTest, TheListCommandsAreEnabledByTheListsSelection)
{
    // The graph panel's list, with no graph chosen in it: "Add..." only.
    struct CState : CCmdUI {
        // Keeps the answer in the object instead of passing it on to a menu or control, as there
        // is none behind this CCmdUI.
        void Enable(BOOL bOn) override { enabled = bOn; }
        // Starts as neither TRUE nor FALSE, so a handler that never calls Enable fails the
        // comparison too.
        BOOL enabled = -1;
    };
    // Relies on the command ids from Add to Comment being consecutive.
    for (UINT nId = ID_AMGRAPH_ADD; nId <= ID_AMGRAPH_COMMENT; ++nId) {
        CState state;
        state.m_nID = nId;
        graph_->OnUpdateGraphCommand(&state);
        EXPECT_EQ(state.enabled, nId == ID_AMGRAPH_ADD ? TRUE : FALSE) << nId;
    }
    CState print;
    print.m_nID = ID_FILE_PRINT;
    graph_->OnUpdatePrint(&print);
    EXPECT_FALSE(print.enabled);
    Choose(1, AMGRAPH_TYPE_LINE);
    graph_->OnUpdatePrint(&print);
    EXPECT_TRUE(print.enabled);
}

TEST_F(AMGraphPageTest, FilteredMeansCountTheFirstStrokeTwice)
{
    const double values[] = {1, 2, 3, 4, 5};
    double dMean = 0.0;
    ASSERT_TRUE(CPFL_View_AMGraph::FilteredValue(values, 5, 0, 2, TRUE, dMean));
    // At stroke 0 with a half width of 2 the window holds 1, 2 and 3, and the 1 enters twice: (1 +
    // 1 + 2 + 3) / 4.
    EXPECT_DOUBLE_EQ(dMean, 1.75);
    ASSERT_TRUE(CPFL_View_AMGraph::FilteredValue(values, 5, 1, 2, FALSE, dMean));
    // Without the flag nothing is doubled. The window is cut at the start of the data and holds 1
    // to 4, so 10 / 4.
    EXPECT_DOUBLE_EQ(dMean, 2.5);
    ASSERT_TRUE(CPFL_View_AMGraph::FilteredValue(values, 5, 4, 0, TRUE, dMean));
    EXPECT_DOUBLE_EQ(dMean, 5.0);
    // NaN strokes are left out of both the sum and the count. A window with nothing else has no
    // mean and returns FALSE; one that reaches the 6 gives 6, not a third of it.
    const double gaps[] = {kNaN, kNaN, 6};
    EXPECT_FALSE(CPFL_View_AMGraph::FilteredValue(gaps, 3, 0, 1, TRUE, dMean));
    ASSERT_TRUE(CPFL_View_AMGraph::FilteredValue(gaps, 3, 1, 1, FALSE, dMean));
    EXPECT_DOUBLE_EQ(dMean, 6.0);
}

// The recalled line read back from the screen: filter 2 over 1 to 5 puts
// the first step at 1.75 and the second at 2.5 of the [1, 5] range.
TEST_F(AMGraphPageTest, TheRecalledLineDrawsTheFilteredMeans)
{
    CAMGraph* pGraph = Choose(1, AMGRAPH_TYPE_LINE);
    CMOAnalyseModule* pModule = Modules()[0];
    pModule->m_nColor = RGB(200, 0, 0);
    FillValues(pModule, {1, 2, 3, 4, 5});
    graph_->m_nFilterIndex = 2;
    graph_->m_nFilterHalfWidth = 2;
    graph_->m_nAmplitudeDivisor = 1;
    graph_->m_nStrokeWidth = 10;
    graph_->m_nScrollPos = 0;
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    testsupport::PngPixels png = Screen("recalled_line");
    ASSERT_TRUE(png.Ok());
    const CAMGraphItem* pItem = graph_->GetLayout().FindItem(pModule);
    ASSERT_NE(pItem, nullptr);
    const int P = pItem->m_nPlotHeight;
    const int zero = pItem->m_rcPlot.bottom - graph_->m_nBottomMargin - 1;
    // A mean's height is its share of the value range times the plot height: (1.75 - 1) / (5 - 1)
    // for the first step and (2.5 - 1) / (5 - 1) for the second. With a plot of 200 pixels they
    // stand 37 and 75 above the zero line.
    const int y0 = zero - static_cast<int>(0.75 * P / 4.0);
    const int y1 = zero - static_cast<int>(1.5 * P / 4.0);
    EXPECT_EQ(PixelAt(png, *graph_, 13, y0), RGB(200, 0, 0));
    EXPECT_EQ(PixelAt(png, *graph_, 25, y1), RGB(200, 0, 0));
    // The second step must not show at the first one's height, which tells two separate levels
    // from one line running across both.
    EXPECT_NE(PixelAt(png, *graph_, 25, y0), RGB(200, 0, 0));

    // A draw type neither flat nor smooth draws the first step alone.
    pGraph->m_nDrawType = 7;
    graph_->Invalidate();
    testsupport::PngPixels first = Screen("recalled_first_step");
    EXPECT_EQ(PixelAt(first, *graph_, 13, y0), RGB(200, 0, 0));
    EXPECT_NE(PixelAt(first, *graph_, 25, y1), RGB(200, 0, 0));
}

// A value at the range's minimum is a one-pixel bar; a mean below it none.
TEST_F(AMGraphPageTest, RecalledBarsStandOnTheZeroLine)
{
    Choose(1, AMGRAPH_TYPE_BAR);
    CMOAnalyseModule* pModule = Modules()[0];
    // Without zones the bars are drawn in the module's own colour, which the checks look for.
    pModule->SetZones(nullptr);
    pModule->m_nColor = RGB(0, 0, 200);
    // The lowest value, 3, is the range's minimum and gives the one-pixel bar; 9 is its maximum
    // and gives a bar tall enough to be found 50 pixels up.
    FillValues(pModule, {3, 9, 3, 5});
    graph_->m_nFilterHalfWidth = 0;
    graph_->m_nStrokeWidth = 10;
    graph_->m_nScrollPos = 0;
    graph_->m_nAmplitudeDivisor = 1;
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    testsupport::PngPixels png = Screen("recalled_bars");
    const CAMGraphItem* pItem = graph_->GetLayout().FindItem(pModule);
    ASSERT_NE(pItem, nullptr);
    const int zero = pItem->m_rcPlot.bottom - graph_->m_nBottomMargin;
    // The middle of stroke 0. Strokes are 10 pixels wide, so x0 + 10 and x0 + 20 are the middles
    // of the next two.
    const int x0 = pItem->m_rcPlot.left + graph_->m_nLeftMargin + 5;
    EXPECT_EQ(PixelAt(png, *graph_, x0, zero - 1), RGB(0, 0, 200));
    EXPECT_NE(PixelAt(png, *graph_, x0, zero - 2), RGB(0, 0, 200));
    EXPECT_EQ(PixelAt(png, *graph_, x0 + 10, zero - 50), RGB(0, 0, 200));
    EXPECT_NE(PixelAt(png, *graph_, x0, zero), RGB(0, 0, 200));

    // Over the zones' range a mean at its minimum is one pixel in the
    // zone's colour, a mean below it no bar at all.
    CMOMVX_Zones* pZones = amgraphtest::FiveZones(0, 500);
    pModule->SetZones(pZones);
    FillValues(pModule, {0, -50, 250});
    // The range now comes from the zones, 0 to 500, and no longer from the data. Otherwise -50
    // would itself be the minimum and get a one-pixel bar.
    graph_->m_nAxisRangeMode = AMGRAPH_RANGE_FROM_ZONES;
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    testsupport::PngPixels zoned = Screen("recalled_bars_zones");
    // Each paint lays the graph out anew: take the module's item again.
    pItem = graph_->GetLayout().FindItem(pModule);
    ASSERT_NE(pItem, nullptr);
    // Zones not meant for a stored file leave the bars in the module's colour.
    DWORD dwLowest = RGB(0, 0, 200);
    if (pZones->HasValidRange(32)) {
        ASSERT_TRUE(pZones->GetZoneColor(0.0, dwLowest));
    }
    const COLORREF lowest = static_cast<COLORREF>(dwLowest);
    EXPECT_EQ(PixelAt(zoned, *graph_, x0, zero - 1), lowest);
    EXPECT_NE(PixelAt(zoned, *graph_, x0, zero - 2), lowest);
    // Below the caption rows.
    for (int y = pItem->m_rcPlot.top + 20; y < zero + 2; ++y) {
        const COLORREF c = PixelAt(zoned, *graph_, x0 + 10, y);
        EXPECT_TRUE(c == RGB(255, 255, 255) || c == ::GetSysColor(COLOR_BTNFACE)) << "y " << y;
    }
    // 250 of 0 to 500: half the plot above the one-pixel base.
    EXPECT_EQ(amgraphtest::ColumnCount(zoned, *graph_, x0 + 20, pItem->m_rcPlot.top, zero, lowest),
              pItem->m_nPlotHeight / 2 + 1);
}

// The recalled pen is one wider than the line-width setting.
TEST_F(AMGraphPageTest, TheRecalledPenIsOneWiderThanTheSetting)
{
    Choose(1, AMGRAPH_TYPE_LINE);
    CMOAnalyseModule* pModule = Modules()[0];
    pModule->m_nColor = RGB(0, 150, 0);
    // The 1 and the 9 stretch the range so that the flat run of 5 lies at half height, away from
    // the captions and the bottom edge.
    FillValues(pModule, {1, 5, 5, 5, 5, 9});
    graph_->m_nFilterHalfWidth = 0;
    graph_->m_nStrokeWidth = 10;
    graph_->m_nScrollPos = 0;
    graph_->m_nAmplitudeDivisor = 1;
    const CAMGraphItem* pItem = graph_->GetLayout().FindItem(pModule);
    ASSERT_NE(pItem, nullptr);
    struct Case {
        int setting, pixels;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 3}}) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_LineWidth", c.setting);
        BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
        testsupport::PngPixels png = Screen(c.setting == 0 ? "recalled_pen_0" : "recalled_pen_2");
        // Each paint lays the graph out anew: take the module's item again.
        pItem = graph_->GetLayout().FindItem(pModule);
        ASSERT_NE(pItem, nullptr);
        // Stroke 2 lies flat between strokes of its own value.
        const int x = graph_->m_nLeftMargin + 2 * 10 + 5;
        // Below the caption rows.
        EXPECT_EQ(amgraphtest::ColumnCount(png, *graph_, x, pItem->m_rcPlot.top + 20, pItem->m_rcPlot.bottom,
                                           RGB(0, 150, 0)),
                  c.pixels)
            << "setting " << c.setting;
    }
    // The parameter set is a global object, so the last case's width is not left behind in it.
    g_pMPA_ParametersSet->SetParameterInt("Setup_AMGraph_LineWidth", 0);
}

TEST_F(AMGraphPageTest, WithASoloModuleTheOtherCaptionsLeaveTheirRowsEmpty)
{
    Choose(3, AMGRAPH_TYPE_LINE);
    const std::vector<CMOAnalyseModule*> modules = Modules();
    const COLORREF colours[] = {RGB(250, 0, 0), RGB(0, 160, 0), RGB(0, 0, 250)};
    for (int i = 0; i < 3; ++i) {
        modules[static_cast<size_t>(i)]->m_nColor = static_cast<int>(colours[i]);
        FillCount(modules[static_cast<size_t>(i)], 40);
    }
    // Looks for a colour within one caption row. Rows are 15 pixels apart starting at 3, so row 0
    // is searched from y 3 to 14 and row 1 from 18 to 29.
    auto rowHas = [&](const testsupport::PngPixels& png, int nRow, COLORREF colour) {
        for (int y = 3 + 15 * nRow; y < 15 + 15 * nRow; ++y)
            for (int x = 3; x < 120; ++x)
                if (PixelAt(png, *graph_, x, y) == colour)
                    return true;
        return false;
    };
    testsupport::PngPixels all = Screen("captions_all");
    EXPECT_TRUE(rowHas(all, 0, colours[0]));
    EXPECT_TRUE(rowHas(all, 1, colours[1]));
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SOLO_MODULE, reinterpret_cast<INT_PTR>(modules[1]));
    EXPECT_EQ(graph_->m_pSoloModule, modules[1]);
    testsupport::PngPixels solo = Screen("captions_solo");
    EXPECT_FALSE(rowHas(solo, 0, colours[0]));
    // The solo module's caption stays in row 1 and does not move up into the row left empty.
    EXPECT_TRUE(rowHas(solo, 1, colours[1]));
}

// Two right modules stack with a 6-pixel separator in the button face.
TEST_F(AMGraphPageTest, BarGraphBandsStackWithSeparators)
{
    Choose(4, AMGRAPH_TYPE_BAR);
    const CAMGraphsHelper& layout = graph_->GetLayout();
    ASSERT_EQ(layout.GetRightModuleCount(), 2);
    const RECT upper = layout.GetModuleRect(layout.GetRightModule(0));
    const RECT lower = layout.GetModuleRect(layout.GetRightModule(1));
    EXPECT_EQ(lower.top - upper.bottom, 6);
    testsupport::PngPixels png = Screen("bar_bands");
    const int x = (upper.left + upper.right) / 2;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // A rectangle's bottom is the first row below it, so bottom + 2 falls inside the 6-pixel
    // separator.
    EXPECT_EQ(PixelAt(png, *graph_, x, upper.bottom + 2), face);
    // The middle of the plot lies in the gap between the left and right halves, which has the same
    // colour.
    EXPECT_EQ(PixelAt(png, *graph_, (graph_->m_rcPlot.Width()) / 2, 40), face);
}

TEST_F(AMGraphPageTest, TheAxisBarsSizeToTheModulesOfTheirSide)
{
    auto* pLeft = dynamic_cast<CPFL_Bar_AMGraph_AxisY*>(frame_->GetAMGraphAxisYLeftBar());
    auto* pRight = dynamic_cast<CPFL_Bar_AMGraph_AxisY*>(frame_->GetAMGraphAxisYRightBar());
    auto* pAxisX = dynamic_cast<CPFL_Bar_AMGraph_AxisX*>(frame_->GetAMGraphAxisXBar());
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pAxisX, nullptr);
    // The widest graph chosen below takes five modules, so the template must supply that many.
    ASSERT_GE(Modules().size(), 5u);
    Choose(5, AMGRAPH_TYPE_LINE);
    // A line graph's bar takes 50 pixels for each module of its side: five modules split into
    // three left and two right.
    EXPECT_EQ(pLeft->m_nFixedWidth, 150);
    EXPECT_EQ(pRight->m_nFixedWidth, 100);
    EXPECT_TRUE(pRight->IsShownForPage(8));
    Choose(1, AMGRAPH_TYPE_LINE);
    EXPECT_FALSE(pRight->IsShownForPage(8));
    EXPECT_TRUE(pLeft->IsShownForPage(8));
    EXPECT_FALSE(pLeft->IsShownForPage(1));
    Choose(4, AMGRAPH_TYPE_BAR);
    // The modules of a bar graph stand one above the other, so two on a side share a single
    // 50-pixel column.
    EXPECT_EQ(pLeft->m_nFixedWidth, 50);
    EXPECT_EQ(pRight->m_nFixedWidth, 50);

    // The stroke numbers under the ticks.
    Choose(1, AMGRAPH_TYPE_LINE);
    struct Case {
        int width, scroll;
        const char* labels[3];
    };
    // Ticks are 50 pixels apart and so is a scroll step, so label k is (scroll + k) * 50 / width.
    // With width 10 and scroll 3 the first is 150 / 10 = 15.
    const Case cases[] = {{10, 3, {"15", "20", "25"}}, {1, 3, {"150", "200", "250"}}, {5, 0, {"0", "10", "20"}}};
    for (const Case& c : cases) {
        graph_->m_nStrokeWidth = c.width;
        graph_->m_nScrollPos = c.scroll;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pAxisX->FormatLabel(k), c.labels[k]) << c.width;
    }
    // The ticks start at 10 and go on by 50 while they fit; the next one, 310, would be beyond the
    // 300 pixels.
    EXPECT_EQ(pAxisX->TickPositions(300, FALSE), (std::vector<int>{10, 60, 110, 160, 210, 260}));
}

// A device context that notes where it writes its texts.
class CLabelDC : public CDC {
public:
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) override
    {
        rows.push_back(y);
        return CDC::TextOut(x, y, lpszString, nCount);
    }
    std::vector<int> rows;
};

// A label nearer than 13 pixels to the last one written is left out: with
// divisions of 10 or 12 pixels every second label of the scale is written,
// with 13 all eleven.
TEST_F(AMGraphPageTest, LabelsCloserThanThirteenPixelsLeaveTheSecondOut)
{
    Choose(1, AMGRAPH_TYPE_LINE);
    CMOAnalyseModule* pModule = Modules()[0];
    FillValues(pModule, {0, 100});
    auto* pLeft = dynamic_cast<CPFL_Bar_AMGraph_AxisY*>(frame_->GetAMGraphAxisYLeftBar());
    ASSERT_NE(pLeft, nullptr);
    struct Case {
        int division;
        size_t labels;
    };
    // The scale has ten divisions and so eleven labels. At 12 pixels a neighbour is too near and
    // is skipped, but the next stands 24 from the last one written, which leaves 6. At 13 the
    // distance just suffices and 11 remain.
    for (const Case& c : {Case{10, 6}, Case{12, 6}, Case{13, 11}, Case{20, 11}}) {
        SCOPED_TRACE(c.division);
        // The page height that gives the module divisions of that size.
        int nHeight = 40;
        for (; nHeight < 600; ++nHeight) {
            graph_->m_rcPlot.SetRect(0, 0, 600, nHeight);
            // The division height is read from the layout, so each height tried needs a new layout
            // first.
            graph_->LayoutGraph();
            if (graph_->GetLayout().GetModuleDivisionHeight(pModule) == c.division)
                break;
        }
        // Reaching 600 means that no height gave this division, and the row checks would then be
        // measuring something else.
        ASSERT_LT(nHeight, 600);
        CClientDC client(pLeft);
        CLabelDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&client));
        pLeft->DrawLabels(&dc, 0, 0, 50, nHeight);
        ASSERT_EQ(dc.rows.size(), c.labels);
        // Labels are written from the bottom up, so the earlier row minus the later one is
        // positive.
        for (size_t i = 1; i < dc.rows.size(); ++i)
            EXPECT_EQ(dc.rows[i - 1] - dc.rows[i], c.division * (c.labels == 6 ? 2 : 1)) << i;
        EXPECT_EQ(dc.rows.front(), nHeight - graph_->m_nBottomMargin - pLeft->m_nBottomReserve - 8);
    }
}

// A zone strip under the mouse marks its band in the page; leaving the
// strip takes the mark away.
TEST_F(AMGraphPageTest, LeavingAZoneStripRemovesTheBandHighlight)
{
    Choose(1, AMGRAPH_TYPE_LINE);
    CMOAnalyseModule* pModule = Modules()[0];
    FillValues(pModule, {0, 100, 200, 300, 400, 500});
    pModule->SetZones(amgraphtest::FiveZones(0, 500));
    auto* pLeft = dynamic_cast<CPFL_Bar_AMGraph_AxisY*>(frame_->GetAMGraphAxisYLeftBar());
    ASSERT_NE(pLeft, nullptr);
    testsupport::PngPixels before = Screen("zones_before");
    amgraphtest::ExpectZeroTickLevelWithPage(before, *pLeft, *graph_,
                                             graph_->m_rcPlot.Height() - graph_->m_nBottomMargin - 1);
    ASSERT_EQ(pLeft->GetZoneRects().size(), 1u);
    ASSERT_NE(pLeft->GetZoneRects()[0], nullptr);
    ASSERT_EQ(pLeft->GetZoneRects()[0]->size(), 5u);
    // The third of the five strips, matching the hot zone index 2 expected below.
    const CRect strip = (*pLeft->GetZoneRects()[0])[2];
    pLeft->OnBarMouseMove(0, strip.CenterPoint());
    EXPECT_EQ(pLeft->m_nHotZone, 2);
    EXPECT_EQ(pLeft->m_nHotTop, strip.top);
    EXPECT_EQ(pLeft->m_pHoverModule, pModule);
    // Twenty pixels left of the strip at the same height, so that only leaving it sideways can
    // clear the hot zone.
    pLeft->OnBarMouseMove(0, CPoint(strip.left - 20, strip.CenterPoint().y));
    EXPECT_EQ(pLeft->m_nHotZone, -1);
    // Taken with Shot and not Screen: a forced repaint of the page could wipe a leftover mark and
    // hide that leaving the strip had not removed it.
    testsupport::PngPixels after = testsupport::PngPixels(Shot("zones_after"));
    // Samples the row of the strip's top edge, the height held in m_nHotTop while the zone was
    // hot, and compares it with the picture taken before.
    for (int x = 0; x < graph_->m_rcPlot.Width(); x += 37)
        EXPECT_EQ(PixelAt(after, *graph_, x, strip.top), PixelAt(before, *graph_, x, strip.top)) << x;
    ::ReleaseCapture();
}

} // namespace
