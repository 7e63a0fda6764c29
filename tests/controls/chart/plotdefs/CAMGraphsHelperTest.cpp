// The layout of a parameter graph over the analysis modules of a recorded
// personal file: the split between the axes, and the plots of line and
// bar graphs.

#include "controls/chart/plotdefs/CAMGraphsHelper.h"

#include "controls/chart/plotdefs/CAMGraphs.h"
#include "tests/controls/chart/plotdefs/PlotDefinitionsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// RECT has no comparison operator, so the edges go into a tuple that one EXPECT_EQ can compare, in
// the order left, top, right, bottom.
std::tuple<int, int, int, int> Edges(const RECT& rc)
{
    return {rc.left, rc.top, rc.right, rc.bottom};
}

class CAMGraphsHelperTest : public PlotDefinitionsTest {
protected:
    // The ASSERT fails the set-up when the file has no analysis data, and gtest then skips the
    // test body, so the tests use m_pData without checking it again.
    void SetUp() override
    {
        PlotDefinitionsTest::SetUp();
        m_pFile = RecordAndOpen();
        m_pData = AnalysisData(m_pFile);
        ASSERT_NE(m_pData, nullptr);
    }

    // Codes, groups and sub-groups are parallel arrays: entry i of each describes one module, so
    // they must grow together. Group 1 and sub-group 0 are what the modules found below answer to.
    static std::unique_ptr<CAMGraph> Graph(int nType, const std::vector<const char*>& codes)
    {
        auto pGraph = std::make_unique<CAMGraph>();
        pGraph->m_nGraphType = nType;
        for (const char* code : codes) {
            pGraph->m_ModuleCodes.Add(code);
            pGraph->m_ModuleGroups.Add(1);
            pGraph->m_ModuleSubGroups.Add(0);
        }
        return pGraph;
    }

    CMOAnalyseModule* M(const char* code) const { return Module(m_pFile, code); }

    CMOPFL_Recall* m_pFile = nullptr;
    CMorvexObj* m_pData = nullptr;
};

// Five of the six listed modules are in the file.
const std::vector<const char*> kSixListed = {"AN_CADENCE", "AN_NOT_SHIPPED", "AN_FRCPERSTR",
                                             "AN_HR_DIRECT", "AN_POWPERSTR (CIRCLE)", "AN_VEL_BIKE"};

TEST_F(CAMGraphsHelperTest, FiveFoundModulesPutThreeOnTheLeftAndTwoOnTheRight)
{
    // AN_NOT_SHIPPED sits second in the list on purpose, so that list positions and found
    // positions differ from there on.
    const auto pLine = Graph(AMGRAPH_TYPE_LINE, kSixListed);
    CAMGraphsHelper helper;
    helper.Layout(pLine.get(), m_pData, RECT{0, 0, 600, 400});
    EXPECT_TRUE(helper.IsLaidOut());
    ASSERT_EQ(helper.GetItemCount(), 5);
    // The split counts found modules, and an odd one goes left: 5 give 3 and 2, 3 give 2 and 1, 1
    // gives 1 and 0.
    EXPECT_EQ(helper.GetLeftModuleCount(), 3);
    EXPECT_EQ(helper.GetRightModuleCount(), 2);
    const std::vector<CMOAnalyseModule*> order = {M("AN_CADENCE"), M("AN_FRCPERSTR"), M("AN_HR_DIRECT"),
                                                  M("AN_POWPERSTR (CIRCLE)"), M("AN_VEL_BIKE")};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(order[static_cast<size_t>(i)], nullptr);
        const CAMGraphItem* pItem = helper.FindItem(order[static_cast<size_t>(i)]);
        ASSERT_NE(pItem, nullptr);
        // m_nOrder numbers the found modules without holes: AN_FRCPERSTR is third in the list but
        // has order 1, because the missing code before it takes no number.
        EXPECT_EQ(pItem->m_nOrder, i);
        EXPECT_EQ(pItem->m_nSide, i < 3 ? AMGRAPH_SIDE_LEFT : AMGRAPH_SIDE_RIGHT);
        EXPECT_EQ(helper.GetItemModule(i), order[static_cast<size_t>(i)]);
        // A line graph's modules share the page.
        EXPECT_EQ(Edges(helper.GetItemRect(i)), std::make_tuple(0, 0, 600, 400));
        // The expected heights fit the item's height less 30, rounded down to a whole ten: 400 -
        // 30 = 370. A division is a tenth of that, 37.
        EXPECT_EQ(helper.GetModulePlotHeight(order[static_cast<size_t>(i)]), 370);
        EXPECT_EQ(helper.GetModuleDivisionHeight(order[static_cast<size_t>(i)]), 37);
    }
    EXPECT_EQ(helper.GetLeftModule(2), M("AN_HR_DIRECT"));
    EXPECT_EQ(helper.GetRightModule(0), M("AN_POWPERSTR (CIRCLE)"));
    // Two modules are on the right, so index 2 is one past the end and answers null.
    EXPECT_EQ(helper.GetRightModule(2), nullptr);
    // Bands exist for bars; the modules of a line graph lie on top of each other, so both band
    // heights stay 0.
    EXPECT_EQ(helper.GetLeftBandHeight(), 0);
    EXPECT_EQ(helper.GetRightBandHeight(), 0);

    // As bars: three bands on the left half, two on the right.
    const auto pBars = Graph(AMGRAPH_TYPE_BAR, kSixListed);
    // The same helper is laid out again. The count must still be 5, so a layout replaces the items
    // of the one before instead of adding to them.
    helper.Layout(pBars.get(), m_pData, RECT{0, 0, 600, 400});
    ASSERT_EQ(helper.GetItemCount(), 5);
    // A 6 pixel gap separates the halves (297 to 303) and neighbouring bands. On the left, three
    // bands of 129 and two gaps make 399 of 400, and the spare pixel is left at the top; on the
    // right, 197 + 6 + 197 fills the 400.
    const std::tuple<int, int, int, int> expected[] = {
        {0, 1, 297, 130}, {0, 136, 297, 265}, {0, 271, 297, 400}, {303, 0, 600, 197}, {303, 203, 600, 400}};
    // 129 - 30 = 99 rounds down to 90, and 197 - 30 = 167 to 160.
    const int plotHeights[] = {90, 90, 90, 160, 160};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Edges(helper.GetItemRect(i)), expected[i]);
        EXPECT_EQ(Edges(helper.GetModuleRect(order[static_cast<size_t>(i)])), expected[i]);
        EXPECT_EQ(helper.GetModulePlotHeight(order[static_cast<size_t>(i)]), plotHeights[i]);
        EXPECT_EQ(helper.GetModuleDivisionHeight(order[static_cast<size_t>(i)]), plotHeights[i] / 10);
    }
    // The band height is the step from one band's top to the next, gap included: 129 + 6 = 135 and
    // 197 + 6 = 203.
    EXPECT_EQ(helper.GetLeftBandHeight(), 135);
    EXPECT_EQ(helper.GetRightBandHeight(), 203);
    // A module that the graph does not list has no item, and its height is 0 rather than an error.
    EXPECT_EQ(helper.FindItem(M("AN_CADENCEAVR")), nullptr);
    EXPECT_EQ(helper.GetModulePlotHeight(M("AN_CADENCEAVR")), 0);
}

TEST_F(CAMGraphsHelperTest, OneFoundModuleIsLeftOnlyAndItsBarsSpanTheWidth)
{
    const auto pBars = Graph(AMGRAPH_TYPE_BAR, {"AN_NOT_SHIPPED", "AN_CADENCE"});
    CAMGraphsHelper helper;
    helper.Layout(pBars.get(), m_pData, RECT{0, 0, 600, 400});
    ASSERT_EQ(helper.GetItemCount(), 1);
    EXPECT_EQ(helper.GetLeftModuleCount(), 1);
    EXPECT_EQ(helper.GetRightModuleCount(), 0);
    EXPECT_EQ(Edges(helper.GetItemRect(0)), std::make_tuple(0, 0, 600, 400));
    // With a single band on a side there is no step to a next one, so the band height is 0
    // although the bar fills the page.
    EXPECT_EQ(helper.GetLeftBandHeight(), 0);
}

TEST_F(CAMGraphsHelperTest, TwoLeftBarsOnAPage400HighStackWithAGap)
{
    // Three found: two left, one right.
    const auto pBars = Graph(AMGRAPH_TYPE_BAR, {"AN_CADENCE", "AN_FRCPERSTR", "AN_HR_DIRECT"});
    CAMGraphsHelper helper;
    helper.Layout(pBars.get(), m_pData, RECT{0, 0, 500, 400});
    ASSERT_EQ(helper.GetLeftModuleCount(), 2);
    // Half of 500 is 250, and each side gives up 3 pixels to the middle gap: 0 to 247 and 253 to
    // 500.
    EXPECT_EQ(Edges(helper.GetItemRect(0)), std::make_tuple(0, 0, 247, 197));
    EXPECT_EQ(Edges(helper.GetItemRect(1)), std::make_tuple(0, 203, 247, 400));
    for (const char* code : {"AN_CADENCE", "AN_FRCPERSTR"}) {
        EXPECT_EQ(helper.GetModulePlotHeight(M(code)), 160) << code;
        EXPECT_EQ(helper.GetModuleDivisionHeight(M(code)), 16) << code;
    }
    EXPECT_EQ(helper.GetLeftBandHeight(), 203);
    // The sides are divided independently: the lone right module takes the full height while the
    // left half is stacked.
    EXPECT_EQ(Edges(helper.GetItemRect(2)), std::make_tuple(253, 0, 500, 400));
    EXPECT_EQ(helper.GetRightBandHeight(), 0);
}

TEST_F(CAMGraphsHelperTest, AnUnknownTypeHasNoPlotsAndNoGraphLaysNothingOut)
{
    CAMGraphsHelper helper;
    // On a fresh helper a null graph leaves the flag unset; the same call after a real layout, at
    // the end of this test, does not take it back.
    helper.Layout(nullptr, m_pData, RECT{0, 0, 600, 400});
    EXPECT_FALSE(helper.IsLaidOut());
    EXPECT_EQ(helper.GetItemCount(), 0);

    const auto pUnknown = Graph(-1, {"AN_CADENCE", "AN_FRCPERSTR"});
    helper.Layout(pUnknown.get(), m_pData, RECT{0, 0, 600, 400});
    EXPECT_TRUE(helper.IsLaidOut());
    // The modules are still looked up and counted for an unknown type; what is missing is their
    // geometry, which stays zero.
    ASSERT_EQ(helper.GetItemCount(), 2);
    EXPECT_EQ(Edges(helper.GetItemRect(0)), std::make_tuple(0, 0, 0, 0));
    EXPECT_EQ(helper.GetModulePlotHeight(M("AN_CADENCE")), 0);
    EXPECT_EQ(helper.GetModuleDivisionHeight(M("AN_FRCPERSTR")), 0);

    // A page without a current graph keeps the flag but nothing else.
    helper.Layout(nullptr, m_pData, RECT{0, 0, 600, 400});
    EXPECT_TRUE(helper.IsLaidOut());
    EXPECT_EQ(helper.GetItemCount(), 0);
    EXPECT_EQ(helper.GetLeftModuleCount(), 0);
    // Asking for an item that is not there gives an empty rectangle.
    EXPECT_EQ(Edges(helper.GetItemRect(0)), std::make_tuple(0, 0, 0, 0));
}

} // namespace
