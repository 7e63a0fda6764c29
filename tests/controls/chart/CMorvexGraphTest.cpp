// The chart control made through the registry in the dashboard host: its
// data update, scroll bar, the shown modules kept in the item and its
// configured copy, the "Modules" submenu, its caches, the design preview,
// the group binding and a reset, the point labels over zoom and pan.

#include "tests/controls/chart/GraphFixture.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "controls/base/ControlMessages.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/menu/CMorvexMenuItem.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "session/CMOModule.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace Gdiplus;

namespace {

using graphtest::GraphTest;

int StyleIndex(CMorvexGraph& graph, LPCSTR lpszName)
{
    return graph.GetControlStyle()->GetRecordDef().IndexOf(lpszName);
}

// A chart bound to a dashboard item whose configured copy the sets hold.
class GraphItemTest : public GraphTest {
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        // Stops here if the base SetUp failed, since a failed ASSERT there does not end this
        // function.
        if (HasFatalFailure())
            return;
        pConfigured_ = new CMOMVX_DashboardItem;
        // The item of the chart and its configured copy are two objects tied together by the same
        // record id, 42. Only the copy hangs in the sets.
        pConfigured_->SetRecordId(42);
        sets_.InsertChild(pConfigured_, -1, FALSE);
        item_.SetRecordId(42);
    }
    CMorvexGraph* NewBoundGraph(int nThemeId, const std::vector<CString>& names)
    {
        // Both lists start out equal, so any later difference between them comes from the chart or
        // from a test that sets one on purpose.
        item_.SetDataNames(names);
        pConfigured_->SetDataNames(names);
        CMorvexGraph* pGraph = NewGraph(nThemeId);
        pGraph->AttachConfiguration(nullptr, pGraph->GetSettings(), &item_, "", "", FALSE);
        return pGraph;
    }

    CMOMVX_DashboardsSets sets_;
    CMOMVX_DashboardItem* pConfigured_ = nullptr;
    CMOMVX_DashboardItem item_;
};

TEST_F(GraphTest, AnEmptyDataListFailsTheUpdateAndLeavesScrollBarAndCachesAlone)
{
    CMorvexGraph* pGraph = NewGraph(1);
    Paint();
    CMorvexScrollbar* pBar = pGraph->GetScrollbar();
    ASSERT_NE(pBar, nullptr);
    // An unlikely maximum serves as a mark: an update that touched the bar in spite of its failure
    // would overwrite it.
    pBar->SetMaximum(77.0f);
    const Bitmap* pBackground = pGraph->GetBackgroundCache();
    ASSERT_NE(pBackground, nullptr);
    EXPECT_FALSE(pGraph->UpdateData(1));
    EXPECT_FALSE(pGraph->UpdateData(0));
    EXPECT_FLOAT_EQ(pBar->GetMaximum(), 77.0f);
    // The same pointer as before shows that the failed updates neither dropped nor replaced the
    // cache.
    EXPECT_EQ(pGraph->GetBackgroundCache(), pBackground);
}

TEST_F(GraphTest, ZoneThemesNeverShowTheScrollBarAndModeOneShowsItAfterEveryUpdate)
{
    for (const int nTheme : {2, 51, 251}) {
        CMorvexGraph* pGraph = NewGraph(nTheme);
        // Mode 1 shows the bar on theme 1, as the table below checks, so here it is the zone theme
        // that overrides it. The bar falls back to 0..100 with a page of 100, which leaves nothing
        // to scroll.
        pGraph->GetControlStyle()->SetValue(StyleIndex(*pGraph, "ScrollbarMode"), std::int32_t{1});
        pGraph->ApplyStyle();
        ASSERT_TRUE(Show(*pGraph, {NewModule("AN_A", Ramp(300))}));
        pGraph->UpdateScrollBar();
        const CMorvexScrollbar& bar = *pGraph->GetScrollbar();
        EXPECT_FALSE(pGraph->IsScrollBarShown()) << nTheme;
        EXPECT_FLOAT_EQ(bar.GetMinimum(), 0.0f);
        EXPECT_FLOAT_EQ(bar.GetMaximum(), 100.0f);
        EXPECT_FLOAT_EQ(bar.GetPageSize(), 100.0f);
        EXPECT_FLOAT_EQ(bar.GetPosition(), 0.0f);
    }
    const struct {
        int nMode;
        bool bShown;
    } kModes[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& m : kModes) {
        CMorvexGraph* pGraph = NewGraph(1);
        pGraph->GetControlStyle()->SetValue(StyleIndex(*pGraph, "ScrollbarMode"), std::int32_t{m.nMode});
        pGraph->ApplyStyle();
        ASSERT_TRUE(Show(*pGraph, {NewModule("AN_A", Ramp(300))}));
        pGraph->UpdateScrollBar();
        EXPECT_EQ(pGraph->IsScrollBarShown(), m.bShown) << m.nMode;
        const CMorvexScrollbar& bar = *pGraph->GetScrollbar();
        EXPECT_FLOAT_EQ(bar.GetMaximum(), 300.0f);
        // A fresh update stands at the end of the data: with a page of 50 points the position
        // would be 250 of 300.
        EXPECT_FLOAT_EQ(bar.GetPosition(), 300.0f - bar.GetPageSize());
    }
}

TEST_F(GraphItemTest, TheShownModulesAreKeptInTheItemAndItsConfiguredCopy)
{
    CMOAnalyseModule* pPower = NewModule("AN_POWER", Ramp(10));
    CMOAnalyseModule* pForce = NewModule("AN_FORCE", Ramp(10));
    CMorvexGraph* pGraph = NewBoundGraph(1, {"AN_POWER"});
    ASSERT_TRUE(Show(*pGraph, {pPower}));

    // The only module again: nothing stored.
    pConfigured_->SetDataNames({"AN_ELSEWHERE"});
    EXPECT_FALSE(pGraph->SetSoleDataName(*pPower));
    EXPECT_EQ(pConfigured_->GetDataNames(), std::vector<CString>{"AN_ELSEWHERE"});

    // The only module shown is not removed; a second is appended.
    EXPECT_FALSE(pGraph->ToggleDataName(*pPower));
    EXPECT_EQ(item_.GetDataNames(), std::vector<CString>{"AN_POWER"});
    // Changing the names does not change the bound modules. That is why the test calls Show with
    // both before it toggles again.
    EXPECT_TRUE(pGraph->ToggleDataName(*pForce));
    EXPECT_EQ(item_.GetDataNames(), (std::vector<CString>{"AN_POWER", "AN_FORCE"}));
    EXPECT_EQ(pConfigured_->GetDataNames(), (std::vector<CString>{"AN_POWER", "AN_FORCE"}));

    // Shown twice, the first goes by its place in the bound list.
    ASSERT_TRUE(Show(*pGraph, {pPower, pForce}));
    EXPECT_TRUE(pGraph->ToggleDataName(*pPower));
    EXPECT_EQ(pConfigured_->GetDataNames(), std::vector<CString>{"AN_FORCE"});
    // Adding refuses a name that is already in the list. Removing, unlike toggling, may take the
    // last name and leave the list empty, and a second removal then finds nothing and returns
    // false.
    EXPECT_FALSE(pGraph->AddDataName(*pForce));
    EXPECT_TRUE(pGraph->RemoveDataName(*pForce));
    EXPECT_TRUE(item_.GetDataNames().empty());
    EXPECT_FALSE(pGraph->RemoveDataName(*pForce));
}

TEST_F(GraphItemTest, TheModulesSubmenuIsMadeOnceAndItsEntriesBindTheirModule)
{
    CMOPerson* pPerson = NewPerson("Anna", "Berg");
    CMOAnalyseModule* pPower = NewModule("AN_POWER", Ramp(10), nullptr, pPerson);
    CMOAnalyseModule* pForce = NewModule("AN_FORCE", Ramp(10), nullptr, pPerson);
    CMOAnalyseModule* pHidden = NewModule("AN_HIDDEN", Ramp(10), nullptr, pPerson);
    // An inactive module gets no entry, so the submenu ends up with two entries for three modules.
    pHidden->m_bActive = FALSE;
    CMorvexGraph* pGraph = NewBoundGraph(1, {"AN_POWER"});
    ASSERT_TRUE(Show(*pGraph, {pPower}));
    // Setting the data a second time must not add another "Modules" entry to the main menu.
    pGraph->SetData(pPower);
    pGraph->SetData(pPower);
    CMorvexMenu* pMain = pGraph->GetMainMenu();
    ASSERT_NE(pMain, nullptr);
    int nModules = 0;
    for (int i = 0; i < pMain->GetItemCount(); ++i)
        nModules += pMain->GetItem(i)->m_strText == "Modules" ? 1 : 0;
    EXPECT_EQ(nModules, 1);
    EXPECT_STREQ(pMain->GetItem(0)->m_strText.GetString(), "Modules");
    CMorvexMenu* pSub = pGraph->GetModulesSubmenu();
    ASSERT_NE(pSub, nullptr);
    ASSERT_EQ(pSub->GetItemCount(), 2);
    EXPECT_STREQ(pSub->GetItem(0)->m_strText.GetString(), "AN_POWER [W]");
    EXPECT_TRUE(pSub->GetItem(0)->m_bChecked);
    EXPECT_FALSE(pSub->GetItem(1)->m_bChecked);

    // The entry carries the module whole: heap objects lie above 4 GiB.
    ASSERT_GT(reinterpret_cast<std::uintptr_t>(pForce), std::uintptr_t{0xFFFFFFFFu});
    EXPECT_EQ(pSub->GetItem(1)->m_nValue, reinterpret_cast<INT_PTR>(pForce));
    // The entry does its work through a posted message, so the names change only once the queue is
    // pumped.
    pSub->Activate(1);
    Pump();
    EXPECT_EQ(item_.GetDataNames(), std::vector<CString>{"AN_FORCE"});
    EXPECT_EQ(pConfigured_->GetDataNames(), std::vector<CString>{"AN_FORCE"});
}

TEST_F(GraphTest, AMoveToTheSameSizeKeepsTheContentCacheAndAnotherSizeDropsIt)
{
    CMorvexGraph* pGraph = NewGraph(1, RECT{0, 0, 400, 240});
    ASSERT_TRUE(Show(*pGraph, {NewModule("AN_A", Ramp(50))}));
    Paint();
    const Bitmap* pCache = pGraph->GetContentCache();
    ASSERT_NE(pCache, nullptr);
    // From 20 to 420 and from 10 to 250 is again 400 by 240, so only the position differs.
    const RECT moved{20, 10, 420, 250};
    pGraph->MoveToRect(&moved, FALSE);
    EXPECT_EQ(pGraph->GetContentCache(), pCache);
    const RECT larger{0, 0, 500, 300};
    pGraph->MoveToRect(&larger, FALSE);
    EXPECT_EQ(pGraph->GetContentCache(), nullptr);
}

TEST_F(GraphTest, TheDesignPreviewShowsTheZoneChartOfTheSampleModule)
{
    auto* pGraph = dynamic_cast<CMorvexGraph*>(Add(CMorvexGraph::kTypeId, RECT{0, 0, 400, 240}, TRUE));
    ASSERT_NE(pGraph, nullptr);
    EXPECT_STREQ(pGraph->GetCaption().GetString(), "Graph");
    EXPECT_EQ(pGraph->GetThemeId(), 2);
    const CMOModule* pSample = pGraph->GetSampleModule();
    ASSERT_NE(pSample, nullptr);
    EXPECT_STREQ(pSample->GetName().GetString(), "Test 1");
    EXPECT_EQ(pSample->GetValueCount(), 60);
    ASSERT_EQ(pGraph->GetItems().GetSeriesCount(), 1);
    const CMGraphZonesChart& zones = pGraph->GetItems().GetItem(0)->GetZoneChart();
    EXPECT_EQ(zones.m_nBarCount, 5);
    // 100 down to 10 six times over the five default zones (0.4, 0.5, 0.6, 0.9).
    ASSERT_EQ(zones.m_entries.size(), 5u);
    // Each of the six runs holds 10, 20 and 30 below 40, which makes 18, and 90 and 100 in the
    // last zone, which makes 12. A value on a bound belongs to the zone above it: 40 is not in the
    // first, and 90 is in the last.
    EXPECT_EQ(zones.m_entries[0].nHits, 18);
    EXPECT_EQ(zones.m_entries[4].nHits, 12);
    EXPECT_FALSE(pGraph->IsScrollBarShown());
    Render("graph_preview.png");
}

TEST_F(GraphItemTest, AGroupChartShowsOneSeriesPerMarkedPersonThatHasTheModule)
{
    CRecordingMainFrame frame;
    CMorvexObj files(3000);
    frame.activeFileObject = &files;
    for (const char* name : {"Anna", "Carl", "Dora", "Emil"}) {
        auto* pPerson = new CMOPerson(3450, name);
        // Anna and Carl are both marked and have an AN_POWER module. Each of the other two misses
        // one condition, so exactly two objects are bound.
        files.InsertChild(pPerson, -1, FALSE);
        // Emil is not marked; Dora has no power module.
        if (CString(name) != "Emil")
            pPerson->SetFlagBits(0x1000, 0x1000, FALSE);
        auto* pModule = new CMOAnalyseModule(3420, name);
        pModule->m_strModuleType = CString(name) == "Dora" ? "AN_FORCE" : "AN_POWER";
        pModule->m_values.Add(100.0);
        pPerson->InsertChild(pModule, -1, FALSE);
    }
    CMorvexGraph* pGraph = NewBoundGraph(50, {"AN_POWER"});
    pGraph->BindToDashboardItem();
    ASSERT_EQ(pGraph->BoundObjects().size(), 2u);
    EXPECT_TRUE(pGraph->UpdateData(1));
    EXPECT_EQ(pGraph->GetItems().GetSeriesCount(), 2);
    // The files and the frame are locals of this test and end before TearDown runs, so the host
    // and its chart must go while they still exist.
    host_.reset();
}

TEST_F(GraphTest, AfterAResetAndANewConfigurationTheChartHasItsPartsAndNothingHovered)
{
    CMorvexGraph* pGraph = NewGraph(1);
    CMOAnalyseModule* pA = NewModule("AN_A", Ramp(40));
    ASSERT_TRUE(Show(*pGraph, {pA}));
    // The hover is set directly, so the reset has something to clear. Otherwise the checks for -1
    // would pass without it.
    pGraph->GetItems().SetHoverPoint(5, pGraph->GetItems().GetItem(0));
    pGraph->ResetContent();
    EXPECT_EQ(pGraph->GetHoverIndex(), -1);
    EXPECT_EQ(pGraph->GetPressIndex(), -1);
    EXPECT_EQ(pGraph->GetLastNotifiedIndex(), -1);
    pGraph->AttachConfiguration(nullptr, pGraph->GetSettings(), nullptr, "", "", FALSE);
    EXPECT_NE(pGraph->GetScrollbar(), nullptr);
    EXPECT_NE(pGraph->GetMainMenu(), nullptr);
    EXPECT_NE(pGraph->GetSeriesMenu(), nullptr);
    EXPECT_NE(pGraph->GetReplaceSubmenu(), nullptr);
    ASSERT_TRUE(Show(*pGraph, {pA}));
    EXPECT_EQ(pGraph->GetItems().GetItem(0)->GetChart().m_nHoveredPoint, -1);
    EXPECT_FLOAT_EQ(pGraph->GetScrollbar()->GetMaximum(), 40.0f);
}

// Both layers of the chart in a bitmap of its size.
std::unique_ptr<Bitmap> DrawnChart(CMorvexGraph& graph)
{
    CRect rect;
    graph.GetClientRect(&rect);
    auto pBitmap = std::make_unique<Bitmap>(rect.Width(), rect.Height(), PixelFormat32bppPARGB);
    // Without this the content layer could come from a cache drawn earlier instead of from the
    // present layout.
    graph.DropContentCache();
    Graphics g(pBitmap.get());
    graph.Draw(&g, FALSE, CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
    return pBitmap;
}

// The labels under the plot of a long session after each step of zoom and
// pan: each names the point it stands under, and they are the labels a
// chart laid out afresh at the same window draws, pixel for pixel.
TEST_F(GraphTest, ThePointLabelsAfterZoomAndPanNameTheirPointsAsAFreshLayoutDrawsThem)
{
    constexpr int kPoints = 12000;
    const RECT rect{0, 0, 900, 240};
    CMOAnalyseModule* pModule = NewModule("AN_A", Ramp(kPoints, 100.0, 0.02));
    CMorvexGraph* pGraph = NewGraph(1, rect);
    ASSERT_TRUE(Show(*pGraph, {pModule}));
    // Both references are kept over all steps, so zoom and pan have to change these objects in
    // place.
    const CMGraphXAxis& axis = pGraph->GetItems().GetXAxisRef();
    const CGraphLayoutParams& layout = *pGraph->GetLayoutParams();
    struct Step {
        UINT message;  // or a pan to nFirst
        int nFirst;
    };
    // In to 200, 100 and 50 points, pans across number lengths and to the
    // end, out again to all.
    const Step steps[] = {{WM_GRAPH_ZOOM_IN, 0}, {WM_GRAPH_ZOOM_IN, 0},  {0, 95},    {0, 9990},
                          {0, 99999},            {WM_GRAPH_ZOOM_IN, 0}, {0, 996},   {WM_GRAPH_ZOOM_OUT, 0},
                          {WM_GRAPH_ZOOM_OUT, 0}, {0, 5000},            {WM_GRAPH_ZOOM_OUT, 0}};
    for (const Step& step : steps) {
        if (step.message != 0)
            pGraph->SendMessage(step.message, 0, 0);
        else
            pGraph->GetItems().ScrollTo(step.nFirst);
        SCOPED_TRACE(testing::Message() << "window " << axis.m_nFirstVisible << ".." << axis.m_nLastVisible);
        ASSERT_GT(axis.m_nLabelsLaidOut, 1);
        const auto& elements = pGraph->GetItems().GetItem(0)->GetChart().m_elements;
        const int nPointStep = pGraph->GetItems().GetItem(0)->GetChart().m_nPointStep;
        for (int k = 0; k < axis.m_nLabelsLaidOut; ++k) {
            // Labels stand on every m_nStepInUse-th point. With a window starting at 95 and a step
            // of 10, label 2 has offset 20, belongs to point 115 and reads "116".
            const int nOffset = k * axis.m_nStepInUse;
            const int nPoint = axis.m_nFirstVisible + nOffset;
            EXPECT_STREQ(axis.GetLabelText(nOffset).GetString(), std::to_string(nPoint + 1).c_str());
            const RectF& r = axis.m_labelRects[static_cast<size_t>(k)];
            // A point sits in the middle of its slot, so half a pitch is added to the slots before
            // it.
            const float fCentre = layout.m_rcPlot.X + layout.m_fPointPitch * (0.5f + static_cast<float>(nOffset));
            EXPECT_NEAR(r.X + r.Width / 2.0f, fCentre, 0.01f) << nPoint;
            // The series may draw only every nPointStep-th point, so not each label has an element
            // above it. With a step of 4, offset 20 is element 5 and offset 10 has none.
            if (nOffset % nPointStep == 0 && static_cast<size_t>(nOffset / nPointStep) < elements.size()) {
                EXPECT_NEAR(elements[static_cast<size_t>(nOffset / nPointStep)].ptAt.X, fCentre, 0.01f) << nPoint;
            }
        }

        CMorvexGraph* pFresh = NewGraph(1, rect);
        ASSERT_TRUE(Show(*pFresh, {pModule}));
        CMGraphXAxis& freshAxis = pFresh->GetItems().GetXAxisRef();
        // The new chart takes over the window before its Recalc, so it lays out its labels for
        // this window only and carries nothing over from earlier steps.
        freshAxis.m_bShowAll = axis.m_bShowAll;
        freshAxis.m_nConfiguredVisible = axis.m_nConfiguredVisible;
        freshAxis.SetFirstVisible(axis.m_nFirstVisible);
        pFresh->GetItems().Recalc(false, true);
        ASSERT_EQ(freshAxis.m_nLastVisible, axis.m_nLastVisible);
        EXPECT_EQ(freshAxis.m_nStepInUse, axis.m_nStepInUse);
        EXPECT_EQ(freshAxis.m_nLabelsLaidOut, axis.m_nLabelsLaidOut);
        const std::unique_ptr<Bitmap> pDrawn = DrawnChart(*pGraph);
        const std::unique_ptr<Bitmap> pExpected = DrawnChart(*pFresh);
        int nDiffering = 0;
        // Counts the pixels that are not background. Two empty strips would also be equal, so the
        // comparison needs proof that something was drawn.
        int nInked = 0;
        // The strip can start and end between pixels. Rounding outwards takes in the rows it
        // covers only in part.
        const INT top = static_cast<INT>(std::floor(axis.m_rcStrip.Y));
        const INT bottom = static_cast<INT>(std::ceil(axis.m_rcStrip.Y + axis.m_rcStrip.Height));
        Color background;
        pExpected->GetPixel(0, top, &background);
        for (INT y = top; y < bottom; ++y) {
            for (INT x = 0; x < static_cast<INT>(pDrawn->GetWidth()); ++x) {
                Color a, b;
                pDrawn->GetPixel(x, y, &a);
                pExpected->GetPixel(x, y, &b);
                nDiffering += a.GetValue() != b.GetValue() ? 1 : 0;
                nInked += b.GetValue() != background.GetValue() ? 1 : 0;
            }
        }
        EXPECT_EQ(nDiffering, 0);
        EXPECT_GT(nInked, 50) << "the strip holds the labels' text";
    }
    EXPECT_TRUE(axis.m_bShowAll);
}

}  // namespace
