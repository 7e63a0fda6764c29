// The chart control made through the registry in the dashboard host: its
// data update, scroll bar, the shown modules kept in the item and its
// configured copy, the "Modules" submenu, its caches, the design preview,
// the group binding and a reset.

#include "tests/controls/chart/GraphFixture.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "controls/menu/CMorvexMenu.h"
#include "controls/menu/CMorvexMenuItem.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "session/CMOModule.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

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
        if (HasFatalFailure())
            return;
        pConfigured_ = new CMOMVX_DashboardItem;
        pConfigured_->SetRecordId(42);
        sets_.InsertChild(pConfigured_, -1, FALSE);
        item_.SetRecordId(42);
    }
    CMorvexGraph* NewBoundGraph(int nThemeId, const std::vector<CString>& names)
    {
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
    pBar->SetMaximum(77.0f);
    const Bitmap* pBackground = pGraph->GetBackgroundCache();
    ASSERT_NE(pBackground, nullptr);
    EXPECT_FALSE(pGraph->UpdateData(1));
    EXPECT_FALSE(pGraph->UpdateData(0));
    EXPECT_FLOAT_EQ(pBar->GetMaximum(), 77.0f);
    EXPECT_EQ(pGraph->GetBackgroundCache(), pBackground);
}

TEST_F(GraphTest, ZoneThemesNeverShowTheScrollBarAndModeOneShowsItAfterEveryUpdate)
{
    for (const int nTheme : {2, 51, 251}) {
        CMorvexGraph* pGraph = NewGraph(nTheme);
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
    EXPECT_TRUE(pGraph->ToggleDataName(*pForce));
    EXPECT_EQ(item_.GetDataNames(), (std::vector<CString>{"AN_POWER", "AN_FORCE"}));
    EXPECT_EQ(pConfigured_->GetDataNames(), (std::vector<CString>{"AN_POWER", "AN_FORCE"}));

    // Shown twice, the first goes by its place in the bound list.
    ASSERT_TRUE(Show(*pGraph, {pPower, pForce}));
    EXPECT_TRUE(pGraph->ToggleDataName(*pPower));
    EXPECT_EQ(pConfigured_->GetDataNames(), std::vector<CString>{"AN_FORCE"});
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
    pHidden->m_bActive = FALSE;
    CMorvexGraph* pGraph = NewBoundGraph(1, {"AN_POWER"});
    ASSERT_TRUE(Show(*pGraph, {pPower}));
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
    host_.reset();
}

TEST_F(GraphTest, AfterAResetAndANewConfigurationTheChartHasItsPartsAndNothingHovered)
{
    CMorvexGraph* pGraph = NewGraph(1);
    CMOAnalyseModule* pA = NewModule("AN_A", Ramp(40));
    ASSERT_TRUE(Show(*pGraph, {pA}));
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

}  // namespace
