// The parameter-graph and parameter XY-plot pages reload their definitions
// from the broadcast: after their editor's code and after a change of
// analysis mode, and on nothing else.

#include "controls/chart/plotdefs/CAMGraphs.h"
#include "controls/chart/plotdefs/CAMXYplots.h"
#include "model/BroadcastUpdate.h"
#include "tests/controls/chart/plotdefs/PlotDefinitionsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two pages as page views of a person-file frame.
class ParameterPages : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override
    {
        m_nGraphLoads += m_graphs.ReloadOnUpdate(nCode, m_pFile) ? 1 : 0;
        m_nPlotLoads += m_plots.ReloadOnUpdate(nCode, m_pFile) ? 1 : 0;
    }

    const CMOPFL* m_pFile = nullptr;
    CAMGraphs m_graphs;
    CAMXYplots m_plots;
    int m_nGraphLoads = 0;
    int m_nPlotLoads = 0;
};

class PersonFileFrame : public CBroadcastFrame {
public:
    explicit PersonFileFrame(CBroadcastReceiver* pPages) : m_pPages(pPages) {}
    BOOL HasPageViews() const override { return TRUE; }
    void CollectPageViews(std::vector<CBroadcastReceiver*>& views) override { views.push_back(m_pPages); }
    void CollectBars(std::vector<Bar>&) override {}
    void RecalcLayout(BOOL) override {}

private:
    CBroadcastReceiver* m_pPages;
};

using PlotDefinitionsReloadTest = PlotDefinitionsTest;

TEST_F(PlotDefinitionsReloadTest, PagesReloadOnTheirEditorsCodeAndOnAnalysisModeChanges)
{
    ParameterPages pages;
    pages.m_pFile = RecordAndOpen();
    pages.m_graphs.Load(pages.m_pFile);
    pages.m_plots.Load(pages.m_pFile);
    ASSERT_EQ(pages.m_graphs.GetCount(), 4);
    ASSERT_EQ(pages.m_plots.GetCount(), 3);
    PersonFileFrame frame(&pages);
    AddBroadcastFrame(&frame);
    SetActiveBroadcastFrame(&frame);

    // What an editor writes before it broadcasts.
    InsertGraph(5, "Edited", "SDE_ZENTROVA", 1, "AMG_TYPE_LINE", "AMG_DRAWTYPE_FLAT", GraphModules({"AN_CADENCE"}));
    InsertXYplot(4, "Edited", "SDE_ZENTROVA", 1, XYModules("AN_CADENCE", "AN_HR_DIRECT"));

    struct Step {
        int code;
        int graphs;
        int plots;
    };
    const Step steps[] = {
        {UPD_XYPLOTS_EDITED, 4, 3},        // the signal XY plots' code: neither page
        {UPD_AMXYPLOTS_EDITED, 4, 4},
        {UPD_AMGRAPHS_EDITED, 5, 4},
        {UPD_SETUP_CHANGED, 5, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        BroadcastUpdate(FALSE, -1, -1, step.code);
        EXPECT_EQ(pages.m_graphs.GetCount(), step.graphs);
        EXPECT_EQ(pages.m_plots.GetCount(), step.plots);
    }
    EXPECT_EQ(pages.m_nGraphLoads, 1);
    EXPECT_EQ(pages.m_nPlotLoads, 1);

    InsertGraph(6, "Another", "SDE_ZENTROVA", 1, "AMG_TYPE_BAR", "AMG_DRAWTYPE_FLAT", GraphModules({"AN_CADENCE"}));
    InsertXYplot(5, "Another", "SDE_ZENTROVA", 1, XYModules("AN_CADENCE", "AN_HR_DIRECT"));
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_MODE_CHANGED);
    EXPECT_EQ(pages.m_graphs.GetCount(), 6);
    EXPECT_EQ(pages.m_plots.GetCount(), 5);
    EXPECT_EQ(pages.m_graphs.GetMaxId(), 6);

    RemoveBroadcastFrame(&frame);
}

} // namespace
