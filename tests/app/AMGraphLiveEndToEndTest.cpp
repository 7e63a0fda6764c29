// The live parameter graph over a ride on the simulated model-A bike in the
// real main frame, with the program's own pages and bars: "Monitor...", F5
// on the signals page, then the graph page with a staged graph of the bike
// chosen as the graph panel chooses it. Every revolution of the scripted
// ride adds one stroke to the graph, drawn at the right end of its line.

#include "config/CurrentSubdevice.h"
#include "db/CMPA_SubDevicesSet.h"
#include "platform/user/InputInjection.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/views/pages/amgraph/AMGraphTestGraphs.h"
#include "views/pages/amgraph/CPFL_View_AMGraph_Monitor_ZentRova.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include <vector>

namespace {

using liveride::kModelA;

// The graph's stroke count at every stroke end, once the page is painted.
class CGraphStrokeWatch : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override
    {
        if (nCode == UPD_STROKE_ENDED && pGraph != nullptr)
            counts.push_back(pGraph->GetMaxStrokeCount());
    }
    CPFL_View_AMGraph* pGraph = nullptr;
    std::vector<int> counts;
};

using AMGraphLiveEndToEndTest = liveride::WatchedRideTest<CGraphStrokeWatch>;

TEST_F(AMGraphLiveEndToEndTest, EachRevolutionOfTheRideAddsAStrokeToTheLiveGraph)
{
    SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(kModelA.subDeviceType), TRUE);
    Pump();
    ASSERT_TRUE(BikeArrives(kModelA));
    auto* pFrame = OpenMonitorFrame(kModelA.serial, RiderFile(kModelA));
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(pFrame->GetDocumentKind(), 16u);
    auto* pSignals = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
    ASSERT_NE(pSignals, nullptr);
    if (pFrame->GetShownPageId() != 1u)
        pFrame->SwitchView(1, TRUE, TRUE);

    // F5 on the signals page: the bike's information starts the session.
    ASSERT_TRUE(PressF5On(*pSignals, *pSignals));

    // The graph page, with the first staged line graph whose modules the
    // rider's file has.
    pFrame->SwitchView(8, TRUE, TRUE);
    Pump();
    ASSERT_EQ(pFrame->GetShownPageId(), 8u);
    auto* pGraph = dynamic_cast<CPFL_View_AMGraph_Monitor_ZentRova*>(pFrame->GetAMGraphView());
    ASSERT_NE(pGraph, nullptr) << "the program's own live graph page of model A";
    EXPECT_EQ(pGraph->GetSignalView(), pSignals);
    CAMGraph* pChosen = nullptr;
    for (int i = 0; i < pGraph->GetGraphs().GetCount() && pChosen == nullptr; ++i) {
        CAMGraph* pCandidate = pGraph->GetGraphs().GetAt(i);
        if (pCandidate->m_nGraphType == AMGRAPH_TYPE_LINE &&
            pCandidate->CountModulesInDocument(pGraph->m_pFileObject) > 0)
            pChosen = pCandidate;
    }
    ASSERT_NE(pChosen, nullptr) << "a staged line graph of the bike";
    pGraph->SetCurrentGraph(pChosen);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SELECTED);
    Pump();
    ASSERT_GT(pGraph->GetLayout().GetItemCount(), 0);
    EXPECT_EQ(pGraph->GetMaxStrokeCount(), 0);
    m_watch.pGraph = pGraph;

    // The ride, a chunk at a time: after each, the graph has as many
    // strokes as the signals page counted.
    for (int nDone = 0; nDone < kModelA.nRecords; nDone += kModelA.nChunk) {
        Feed(kModelA, nDone, kModelA.nChunk);
        const int nWanted = 2 * (nDone + kModelA.nChunk);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pSignals->GetSampleIndex() >= nWanted; }))
            << pSignals->GetSampleIndex() << " of " << nWanted;
        Pump();
        EXPECT_EQ(pGraph->GetMaxStrokeCount(), pSignals->GetStrokeCount()) << "after record " << nDone + kModelA.nChunk;
    }
    const int nStrokes = pGraph->GetMaxStrokeCount();
    EXPECT_GE(nStrokes, kModelA.nRevolutions - 2);
    EXPECT_LE(nStrokes, kModelA.nRevolutions);
    // One stroke more at every stroke end, none skipped or doubled.
    ASSERT_EQ(static_cast<int>(m_watch.counts.size()), nStrokes);
    for (size_t i = 0; i < m_watch.counts.size(); ++i)
        EXPECT_EQ(m_watch.counts[i], static_cast<int>(i) + 1) << "stroke end " << i;

    // The page as the rider sees it: the newest stroke at the right end of
    // the first module's line, nothing after it.
    pGraph->RedrawWindow();
    testsupport::PngPixels png(Shot("live_graph_ride.png"));
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(pGraph->m_nFirstDrawnStroke, pGraph->FirstStrokeOf(nStrokes));
    const CMOAnalyseModule* pFirst = pGraph->GetLayout().GetItemModule(0);
    ASSERT_NE(pFirst, nullptr);
    const COLORREF colour = static_cast<COLORREF>(pFirst->m_nColor) & 0x00FFFFFFu;
    const int w = pGraph->m_nStrokeWidth;
    const int nNewest = nStrokes - 1 - pGraph->m_nFirstDrawnStroke;
    const int xNewest = pGraph->m_nLeftMargin + nNewest * w + w / 2;
    const int nHeight = pGraph->m_rcPlot.Height();
    EXPECT_GT(amgraphtest::ColumnCount(png, *pGraph, xNewest, 20, nHeight, colour), 0);
    EXPECT_EQ(amgraphtest::ColumnCount(png, *pGraph, xNewest + w, 20, nHeight, colour), 0);

    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    EXPECT_FALSE(pSignals->IsMonitoring());
}

} // namespace
