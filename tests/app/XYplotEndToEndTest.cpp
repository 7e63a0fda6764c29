// The XY-plot page in the real main frame with the program's own pages and
// bars: on the recorded hour "XY plot" with a definition chosen as the
// panel chooses it and a stroke highlighted as the analysis table does;
// live on a monitor frame while the simulated model-A bike rides, where
// the live and the recalled form put a sample pair at the same pixel.

#include "config/CurrentSubdevice.h"
#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CMOPFL_Signals.h"
#include "session/CPeriodeInfo.h"
#include "session/CTimeChannel.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "session/analysis/CAnalyseHelper.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/PngPixels.h"
#include "tests/views/bars/ShownSessionBar.h"
#include "views/bars/axes/CPFL_Bar_XYplot_AxisY.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"
#include "views/pages/xyplot/CPFL_View_XYplot_Monitor.h"
#include "views/pages/xyplot/CPFL_View_XYplot_Recall.h"

#include <string>

namespace {

// The first definition of the kind (and of the type, unless 0) among the
// page's, chosen as the panel chooses it: set, then broadcast.
CXYplot* Choose(CPFL_View_XYplot& page, int nKind, int nType = 0)
{
    for (int i = 0; i < page.GetXYplots().GetCount(); ++i) {
        CXYplot* pPlot = page.GetXYplots().GetAt(i);
        if (GetXYplotTypeKind(pPlot->m_nType) == nKind && (nType == 0 || pPlot->m_nType == nType)) {
            page.SetCurrentXYplot(pPlot);
            BroadcastUpdate(FALSE, -1, -1, UPD_XYPLOT_SELECTED);
            return pPlot;
        }
    }
    return nullptr;
}

COLORREF PixelAt(const testsupport::PngPixels& png, CWnd& wnd, CPoint point)
{
    wnd.ClientToScreen(&point);
    return png.At(point.x, point.y);
}

using XYplotEndToEndTest = RecordedHourTest;
using liveride::kModelA;

class XYplotLiveEndToEndTest : public liveride::LiveRideTest {
protected:
    // The model-A bike riding the ride into a new file of the rider, its
    // monitor started with F5, then "XY plot" with the first 2-D
    // definition, filter off.
    void OpenLivePage(const bikesim::Ride& ride, const char* pszFile)
    {
        SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(kModelA.subDeviceType), TRUE);
        Pump();
        ASSERT_TRUE(BikeArrives(kModelA, ride));
        m_pFrame = OpenMonitorFrame(kModelA.serial, MakePersonalFileIn(m_dir, pszFile, "Dal"));
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_EQ(m_pFrame->GetDocumentKind(), 16u);
        m_pSignals = dynamic_cast<CPFL_View_Signals_Monitor*>(m_pFrame->GetSignalsView());
        ASSERT_NE(m_pSignals, nullptr);
        if (m_pFrame->GetShownPageId() != 1u)
            m_pFrame->SwitchView(1, TRUE, TRUE);
        ASSERT_TRUE(PressF5On(*m_pSignals, *m_pSignals));
        MainFrame()->SendMessage(WM_COMMAND, 2834, 0);
        Pump();
        ASSERT_EQ(m_pFrame->GetShownPageId(), 64u);
        m_pPage = dynamic_cast<CPFL_View_XYplot_Monitor*>(m_pFrame->GetXYplotView());
        ASSERT_NE(m_pPage, nullptr) << "the program's own live XY-plot page";
        ASSERT_NE(Choose(*m_pPage, XYPLOT_KIND_GRID), nullptr);
        m_pPage->SetFilter(0);
        Pump();
        ASSERT_NE(m_pPage->m_pXContainers[0], nullptr) << "the live session's force";
        ASSERT_NE(m_pPage->m_pYContainers[0], nullptr);
    }

    CPFL_CldFrm* m_pFrame = nullptr;
    CPFL_View_Signals_Monitor* m_pSignals = nullptr;
    CPFL_View_XYplot_Monitor* m_pPage = nullptr;
};

TEST_F(XYplotEndToEndTest, TheRecordedHourIsPlottedWithItsAxisBarsAndAHighlightedStroke)
{
    testsupport::RecordRideHour("XYHour.pdb");
    auto* pFrame = OpenByKeys("XYHour.pdb");
    ASSERT_NE(pFrame, nullptr);

    // "XY plot".
    MainFrame()->SendMessage(WM_COMMAND, 2834, 0);
    Idle();
    EXPECT_EQ(pFrame->GetShownPageId(), 64u);
    auto* pPage = dynamic_cast<CPFL_View_XYplot_Recall*>(pFrame->GetXYplotView());
    ASSERT_NE(pPage, nullptr) << "the program's own recalled XY-plot page";
    ASSERT_GT(pPage->GetXYplots().GetCount(), 0) << "the staged definitions of the bike";
    Shot("xy_0_none.png");

    // The rider's heart rate stays put on the scripted ride: the force over
    // the session time, with the heart rate's empty scale skipped above it.
    CXYplot* pPlot = Choose(*pPage, XYPLOT_KIND_GRID, XYPLOT_TYPE_1X2);
    ASSERT_NE(pPlot, nullptr);
    Idle();
    EXPECT_TRUE(pFrame->GetXYplotAxisXBar()->IsWindowVisible());
    EXPECT_TRUE(pFrame->GetXYplotAxisYLeftBar()->IsWindowVisible());
    EXPECT_FALSE(pFrame->GetXYplotAxisYRightBar()->IsWindowVisible());
    pPage->RedrawWindow();
    testsupport::PngPixels chosen(Shot("xy_1_chosen.png"));
    ASSERT_TRUE(chosen.Ok());
    const CMOPFL_Signal* pX = pPage->FindComponentSignal(TRUE, 0);
    ASSERT_NE(pX, nullptr);
    const COLORREF colour = pX->GetColorInWindow(32, 0);
    const CXYplotGeometry g = pPage->GetGeometry();
    ASSERT_TRUE(g.IsValid());
    // Samples spread over the hour land where the page says they do.
    int nOnScreen = 0;
    for (int i = 1000; i < testsupport::kHourSamples; i += testsupport::kHourSamples / 16) {
        CPoint point;
        ASSERT_TRUE(pPage->SamplePoint(g, 0, i, point)) << i;
        nOnScreen += PixelAt(chosen, *pPage, point) == colour ? 1 : 0;
    }
    EXPECT_GE(nOnScreen, 14);

    // A stroke of the hour, highlighted as the analysis table highlights it.
    ASSERT_NE(pPage->m_pPFLDocument, nullptr);
    const CPeriodesHelper& periodes = pPage->m_pPFLDocument->GetAnalyseHelper().GetPeriodes();
    // The pedal strokes: the detector group with the most periods.
    int nGroup = 0;
    int nSubGroup = 0;
    for (int gr = 0; gr < 16; ++gr)
        for (int sg = 0; sg < 16; ++sg)
            if (periodes.GetPeriodeCount(gr, sg) > periodes.GetPeriodeCount(nGroup, nSubGroup)) {
                nGroup = gr;
                nSubGroup = sg;
            }
    const int nStrokes = periodes.GetPeriodeCount(nGroup, nSubGroup);
    ASSERT_GT(nStrokes, 4000) << "the hour's strokes, from the analysis run";
    const int nStroke = nStrokes / 2;
    CActiveFrameViewLookup* pLookup = CActiveFrameViewLookup::Get();
    ASSERT_NE(pLookup, nullptr);
    CWnd* pShown = pLookup->GetActiveFrameView(-2, 0);
    ASSERT_EQ(pShown, pPage);
    {
        CClientDC client(pShown);
        CRect rc;
        pShown->GetClientRect(&rc);
        CMyMemDC dc(&client, &rc, TRUE);
        pLookup->HighlightPeriod(pShown, &dc, nGroup, nSubGroup, nStroke, 0);
    }
    EXPECT_TRUE(pPage->m_bHighlightDrawn);
    // At once, before a paint could draw the page anew.
    const std::string strMarked = shelltest::ScreenshotPath("morvex_pfl_frame", "xy_2_highlighted.png");
    ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(strMarked.c_str()));
    m_shots.push_back(strMarked);
    testsupport::PngPixels marked(strMarked);
    const CPeriodeInfo* pInfo = periodes.GetPeriode(nGroup, nSubGroup, nStroke);
    ASSERT_NE(pInfo, nullptr);
    CPoint inStroke;
    ASSERT_TRUE(pPage->SamplePoint(g, 0, (pInfo->m_nStart + pInfo->m_nEnd) / 2, inStroke));
    EXPECT_EQ(PixelAt(marked, *pPage, inStroke), colour);
    CRect rcPage(g.PlotRect(g.pairs[0]));
    pPage->ClientToScreen(&rcPage);
    // The rest of the hour went grey: the stroke is a sliver of it.
    auto inColour = [&](COLORREF c) { return c == colour; };
    EXPECT_LT(marked.Count(rcPage, inColour), chosen.Count(rcPage, inColour) / 4);
    EXPECT_GT(marked.Count(rcPage, inColour), 0);
}

TEST_F(XYplotEndToEndTest, TheRecordedHourRunsOnceFromLeftToRightOnTheTimeAxis)
{
    testsupport::RecordRideHour("XYTime.pdb");
    auto* pFrame = OpenByKeys("XYTime.pdb");
    ASSERT_NE(pFrame, nullptr);
    MainFrame()->SendMessage(WM_COMMAND, 2834, 0);
    Idle();
    auto* pPage = dynamic_cast<CPFL_View_XYplot_Recall*>(pFrame->GetXYplotView());
    ASSERT_NE(pPage, nullptr);
    CXYplot* pPlot = Choose(*pPage, XYPLOT_KIND_GRID, XYPLOT_TYPE_1X2);
    ASSERT_NE(pPlot, nullptr);
    ASSERT_EQ(pPlot->m_strName, "Force and Heart rate in time");
    Idle();
    const CMOPFL_Signal* pX = pPage->FindComponentSignal(TRUE, 0);
    ASSERT_NE(pX, nullptr);
    ASSERT_EQ(pX->m_strCDType, "CD_TIME");
    // The scale holds the hour's counts, far past the 16 bits they are kept in.
    EXPECT_GE(pPlot->m_dXMax[0], testsupport::kHourRecords - 1.0);
    EXPECT_LE(pPlot->m_dXMin[0], 0.0);
    pPage->RedrawWindow();
    testsupport::PngPixels shot(Shot("xy_time_hour.png"));
    ASSERT_TRUE(shot.Ok());

    // Each later sample lies no further left, from the scale's left end to its right.
    const CXYplotGeometry g = pPage->GetGeometry();
    ASSERT_TRUE(g.IsValid());
    const CRect rcPlot(g.PlotRect(g.pairs[0]));
    CPoint previous;
    ASSERT_TRUE(pPage->SamplePoint(g, 0, 0, previous));
    EXPECT_LE(previous.x, rcPlot.left + rcPlot.Width() / 50);
    for (int i = testsupport::kHourSamples / 256; i < testsupport::kHourSamples; i += testsupport::kHourSamples / 256) {
        CPoint point;
        ASSERT_TRUE(pPage->SamplePoint(g, 0, i, point)) << i;
        ASSERT_GE(point.x, previous.x) << "sample " << i << " of the hour";
        previous = point;
    }
    EXPECT_GE(previous.x, rcPlot.right - rcPlot.Width() / 50);

    // The picture: the trace fills the plot's width rather than folding back into a part of it.
    const COLORREF colour = pX->GetColorInWindow(32, 0);
    CRect rcScreen = rcPlot;
    pPage->ClientToScreen(&rcScreen);
    int nColumns = 0;
    for (int x = rcScreen.left; x < rcScreen.right; ++x) {
        BOOL bTraced = FALSE;
        for (int y = rcScreen.top; y < rcScreen.bottom && !bTraced; ++y)
            bTraced = shot.At(x, y) == colour;
        nColumns += bTraced ? 1 : 0;
    }
    EXPECT_GE(nColumns, rcScreen.Width() * 9 / 10);
}

TEST_F(XYplotLiveEndToEndTest, TheLiveFormTracesTheRideAtThePixelsTheRecalledFormUses)
{
    ASSERT_NO_FATAL_FAILURE(OpenLivePage(testsupport::RideScript(), "XYRide.pdb"));
    CPFL_CldFrm* pFrame = m_pFrame;
    CPFL_View_Signals_Monitor* pSignals = m_pSignals;
    CPFL_View_XYplot_Monitor* pPage = m_pPage;
    // A unit whose factor is not 1, on a force with a raw zero: taking the
    // factor before or after the calibration differs.
    CMOPFL_Signal* pX = pPage->m_pXSignals[0];
    pX->m_dUnitCoef = 0.5;
    CCalibrationValues& coefficients = pPage->m_pXContainers[0]->m_Coefficients;
    coefficients.RemoveAll();
    for (double c : {5.0, 0.8, 0.0005})
        coefficients.Add(c);

    // Ten seconds of the ride, a second at a time.
    for (int nDone = 0; nDone < 1000; nDone += 100) {
        m_bikeA->WriteRaw(testsupport::RideBytes(nDone + 100).substr(testsupport::RideBytes(nDone).size()));
        const int nWanted = 2 * (nDone + 100);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pSignals->GetSampleIndex() >= nWanted; }));
    }
    Pump();
    // A stroke end repaints the page after the records pumped with it: in
    // steps of 50 ms the trace of the current stroke shows.
    CRect rcPage;
    pPage->GetWindowRect(&rcPage);
    const COLORREF colour = pX->GetColorInWindow(16, 0);
    int nTraced = 0;
    for (int nDone = 1000; nDone < 1100 && nTraced <= 20; nDone += 5) {
        m_bikeA->WriteRaw(testsupport::RideBytes(nDone + 5).substr(testsupport::RideBytes(nDone).size()));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pSignals->GetSampleIndex() >= 2 * (nDone + 5); }));
        testsupport::PngPixels traced(Shot("xy_live_1_ride.png"));
        nTraced = traced.Count(rcPage, [&](COLORREF c) { return c == colour; });
    }
    EXPECT_GT(nTraced, 20) << "the trace of the current stroke";
    {
        // The left scale ends where the page does, not beside the lower
        // pane under it: each tick lies level with its grid line.
        testsupport::PngPixels scale(Shot("xy_live_1_scale.png"));
        ASSERT_GT(LowerPaneHeight(*pFrame), 0) << "the display's lower pane";
        auto* pLeft = dynamic_cast<CPFL_Bar_XYplot_AxisY*>(pFrame->GetXYplotAxisYLeftBar());
        ASSERT_NE(pLeft, nullptr);
        ASSERT_TRUE(pLeft->IsWindowVisible());
        CRect rcBar;
        pLeft->GetClientRect(&rcBar);
        const std::vector<int> ticks = pLeft->TickPositions(0, rcBar.bottom);
        const CXYplotGeometry g = pPage->GetGeometry();
        ASSERT_GT(g.nYDivisions, 0);
        ASSERT_EQ(ticks.size(), static_cast<size_t>(g.nYDivisions + 1));
        pLeft->ClientToScreen(&rcBar);
        for (int k = 0; k <= g.nYDivisions; ++k) {
            CPoint line(0, pPage->m_rcPlot.bottom - pPage->m_nBottomMargin - 1 - k * (g.nPlotHeight / g.nYDivisions));
            pPage->ClientToScreen(&line);
            EXPECT_EQ(scale.At(rcBar.right - 3, line.y), RGB(0, 0, 0)) << "tick " << k;
            EXPECT_EQ(scale.At(rcBar.right - 3, line.y - 1), RGB(255, 255, 255)) << "tick " << k;
        }
    }

    // After a stroke end the trace starts again: the first pair is a point.
    BroadcastUpdate(FALSE, -1, -1, UPD_STROKE_ENDED);
    Pump();
    EXPECT_EQ(pPage->GetLastPoint(0).x, CPFL_View_XYplot_Monitor::NoPoint);
    testsupport::PngPixels cleared(Shot("xy_live_2_cleared.png"));
    EXPECT_LT(cleared.Count(rcPage, [&](COLORREF c) { return c == colour; }), 60);
    pPage->ProcessLiveRecord(nullptr, 0);
    const CPoint live = pPage->GetLastPoint(0);
    ASSERT_NE(live.x, CPFL_View_XYplot_Monitor::NoPoint);
    testsupport::PngPixels point(Shot("xy_live_3_point.png"));
    EXPECT_EQ(PixelAt(point, *pPage, live), colour);

    // The recalled form on the same samples and ranges: the same pixel.
    const int n = pSignals->GetSampleIndex();
    CPFL_View_XYplot_Recall recalled;
    CShownSessionBar shown;
    const CMOID sessionId(CMOPFL_Session::TypeId, 0);
    shown.pSession = dynamic_cast<CMOPFL_Session*>(pPage->m_pXContainers[0]->FindAncestor(&sessionId));
    ASSERT_NE(shown.pSession, nullptr);
    recalled.m_pSessionsBar = &shown;
    recalled.m_pFileObject = pPage->m_pFileObject;
    recalled.SetCurrentXYplot(pPage->GetCurrentXYplot());
    recalled.m_rcPlot = pPage->m_rcPlot;
    recalled.m_nScaleMode = XYPLOT_SCALE_PLOT;
    recalled.SetFilter(0);
    const CXYplotGeometry g = recalled.GetGeometry();
    CPoint same;
    ASSERT_TRUE(recalled.SamplePoint(g, 0, n - 1, same));
    EXPECT_EQ(same, live);
    // Over the last strokes: every live point is the recalled point of the
    // sample before it, where scaling before calibrating would differ.
    const CXYplotRanges ranges = recalled.GetPairRanges(g.pairs[0], XYPLOT_SCALE_PLOT);
    const CMOPFL_SignalContainer& force = *pPage->m_pXContainers[0];
    CTimeChannel forceValues(&force);
    CTimeChannel heart(pPage->m_pYContainers[0]);
    int nDiffering = 0;
    for (int i = n - 400; i < n; ++i) {
        CPoint livePoint;
        CPoint recalledPoint;
        ASSERT_TRUE(CPFL_View_XYplot::MapPoint(g, g.pairs[0], ranges, pPage->LiveValue(forceValues, *pX, i + 1),
                                               pPage->LiveValue(heart, *pPage->m_pYSignals[0], i + 1), livePoint));
        ASSERT_TRUE(recalled.SamplePoint(g, 0, i, recalledPoint));
        EXPECT_EQ(livePoint, recalledPoint) << i;
        CPoint old;
        const double dOld = force.CalibrateSample(force.m_Samples[i] * pX->m_dUnitCoef, TRUE);
        if (CPFL_View_XYplot::MapPoint(g, g.pairs[0], ranges, dOld, pPage->LiveValue(heart, *pPage->m_pYSignals[0], i + 1),
                                       old) &&
            old != recalledPoint)
            ++nDiffering;
    }
    EXPECT_GT(nDiffering, 0) << "the test tells the two orders apart";
    recalled.SetCurrentXYplot(nullptr);
    recalled.m_pSessionsBar = nullptr;

    // A 3-D definition is not drawn live.
    ASSERT_NE(Choose(*pPage, XYPLOT_KIND_3D), nullptr);
    Pump();
    pPage->RedrawWindow();
    testsupport::PngPixels text(Shot("xy_live_4_3d.png"));
    const CRect rcCentre(rcPage.CenterPoint().x - 100, rcPage.CenterPoint().y, rcPage.CenterPoint().x + 100,
                         rcPage.CenterPoint().y + 14);
    EXPECT_GT(text.Count(rcCentre, [](COLORREF c) { return GetRValue(c) < 110 && GetGValue(c) < 110 && GetBValue(c) < 110; }), 30)
        << "3D type not supported under monitor!";

    // "Disconnect..." on this page stops the live signals page.
    pPage->SendMessage(WM_COMMAND, 2904);
    Pump();
    EXPECT_FALSE(pSignals->IsMonitoring());
}

// A rider who stops pedalling while the bike streams ends no stroke: the
// kept trace stays within the longest stroke, and the page still draws it.
TEST_F(XYplotLiveEndToEndTest, AStreamWithoutStrokesKeepsNoMoreThanAStrokesWorthOfTrace)
{
    // A minute standing still: no cadence, no force, the heart at 110.
    const bikesim::Ride still({{60, 0, 0, 110}});
    ASSERT_NO_FATAL_FAILURE(OpenLivePage(still, "XYStill.pdb"));
    CPFL_View_Signals_Monitor* pSignals = m_pSignals;
    CPFL_View_XYplot_Monitor* pPage = m_pPage;

    const int nLimit = CPFL_View_XYplot_Monitor::GetTracePairLimit();
    ASSERT_GT(nLimit, 0);
    constexpr int kRecords = 6000;
    for (int nDone = 0; nDone < kRecords; nDone += 500) {
        const std::string before = bikesim::EncodeLiveMessages(still, testsupport::kRideRecordsPerSecond,
                                                               testsupport::kRideForceOffset, 0, nDone);
        const std::string after = bikesim::EncodeLiveMessages(still, testsupport::kRideRecordsPerSecond,
                                                              testsupport::kRideForceOffset, 0, nDone + 500);
        m_bikeA->WriteRaw(after.substr(before.size()));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pSignals->GetSampleIndex() >= 2 * (nDone + 500); }));
        EXPECT_LE(static_cast<int>(pPage->m_traces[0].size()), nLimit) << nDone;
    }
    Pump();
    EXPECT_EQ(static_cast<int>(pPage->m_traces[0].size()), nLimit) << "a stroke's worth, no stroke ended";

    // A paint draws the kept trace again, up to the newest pair.
    const CPoint newest = pPage->GetLastPoint(0);
    ASSERT_NE(newest.x, CPFL_View_XYplot_Monitor::NoPoint);
    pPage->RedrawWindow();
    testsupport::PngPixels png(Shot("xy_live_still.png"));
    EXPECT_EQ(PixelAt(png, *pPage, pPage->GetLastPoint(0)), pPage->m_pXSignals[0]->GetColorInWindow(16, 0));
    EXPECT_EQ(pPage->GetLastPoint(0), newest);
}

} // namespace
