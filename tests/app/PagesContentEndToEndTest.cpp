// Every page of a rider's file shows the ride with the program's shipped
// definitions alone, as a new rider meets them: a ride on each simulated
// bike in the real main frame, each live page drawn during the ride, the
// file saved and opened again, each recalled page drawn. Nothing is chosen
// on a control panel first.

#include "config/CurrentSubdevice.h"
#include "db/CMPA_SubDevicesSet.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Signals.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/PngPixels.h"
#include "views/bars/sessions/CPFL_Bar_Sessions.h"
#include "views/pages/amgraph/CPFL_View_AMGraph.h"
#include "views/pages/amstat/CPFL_View_AMStat.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"
#include "views/pages/polar/CPFL_View_Polar.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

#include <string>

namespace {

using liveride::BikeModel;
using liveride::kModelA;
using liveride::kModelB;

class PagesContentEndToEndTest : public liveride::LiveRideTest {
protected:
    static COLORREF Rgb(long n) { return static_cast<COLORREF>(n) & 0x00FFFFFFu; }

    // The pixels of the page in the colour.
    static int CountIn(const testsupport::PngPixels& png, CWnd& page, COLORREF colour)
    {
        CRect rc;
        page.GetWindowRect(&rc);
        return png.Count(rc, [colour](COLORREF c) { return c == colour; });
    }

    // The page shown and painted; its picture.
    testsupport::PngPixels ShowPage(CPFL_CldFrm& frame, UINT nPage, const std::string& name, bool bRepaint = true)
    {
        frame.SwitchView(nPage, TRUE, TRUE);
        Pump();
        EXPECT_EQ(frame.GetShownPageId(), nPage);
        // A live page draws each record as it comes: a repaint would clear it.
        if (CView* pView = frame.GetPageView(nPage); pView != nullptr && bRepaint)
            pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return testsupport::PngPixels(Shot(name.c_str()));
    }

    // The page holds what it shows, with nothing chosen on a panel.
    static void ExpectChosen(CPFL_CldFrm& frame, UINT nPage)
    {
        SCOPED_TRACE(nPage);
        CView* pView = frame.GetPageView(nPage);
        ASSERT_NE(pView, nullptr);
        if (auto* pStat = dynamic_cast<CPFL_View_AMStat*>(pView)) {
            EXPECT_NE(pStat->GetCurrentModule(), nullptr);
        }
        if (auto* pGraph = dynamic_cast<CPFL_View_AMGraph*>(pView)) {
            EXPECT_NE(pGraph->GetCurrentGraph(), nullptr);
        }
        if (auto* pPlot = dynamic_cast<CPFL_View_AMXYplot*>(pView)) {
            EXPECT_NE(pPlot->GetCurrentPlot(), nullptr);
        }
        if (auto* pPolar = dynamic_cast<CPFL_View_Polar*>(pView)) {
            ASSERT_NE(pPolar->GetCurrentSignal(), nullptr);
            const CMOID_PFL_Signal forceId("CD_FORCE");
            EXPECT_EQ(pPolar->GetCurrentSignal(), pPolar->m_pFileObject->FindDescendant(&forceId));
        }
        if (auto* pXY = dynamic_cast<CPFL_View_XYplot*>(pView)) {
            EXPECT_NE(pXY->GetCurrentXYplot(), nullptr);
        }
    }
    // A live page: its choice, and the graph's strokes in its first
    // module's colour.
    static void ExpectLivePage(CPFL_CldFrm& frame, UINT nPage, const testsupport::PngPixels& png)
    {
        ExpectChosen(frame, nPage);
        auto* pGraph = dynamic_cast<CPFL_View_AMGraph*>(frame.GetPageView(nPage));
        if (pGraph == nullptr)
            return;
        ASSERT_GT(pGraph->GetLayout().GetItemCount(), 0);
        const CMOAnalyseModule* pFirst = pGraph->GetLayout().GetItemModule(0);
        ASSERT_NE(pFirst, nullptr);
        EXPECT_GT(CountIn(png, *pGraph, Rgb(pFirst->m_nColor)), 100) << "the strokes of the ride so far";
    }

    void RideAndRecall(const BikeModel& model);
};

void PagesContentEndToEndTest::RideAndRecall(const BikeModel& model)
{
    const std::string bike = model.name;
    auto* pFrame = StartRide(model);
    ASSERT_NE(pFrame, nullptr) << "a monitoring frame of the bike";
    auto* pSignals = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());

    // Half the ride on the signals page, the rest a part on each page.
    const UINT pages[] = {1, 8, 16, 32, 64};
    const int nParts = 2 * static_cast<int>(std::size(pages));
    const int nPart = model.nRecords / nParts / model.nChunk * model.nChunk;
    int nDone = 0;
    auto ride = [&](int nRecords) {
        for (int n = 0; n < nRecords; n += model.nChunk, nDone += model.nChunk) {
            Feed(model, nDone, model.nChunk);
            const int nWanted = 2 * (nDone + model.nChunk);
            ASSERT_TRUE(testsupport::PumpUntil([&] { return pSignals->GetSampleIndex() >= nWanted; }))
                << pSignals->GetSampleIndex() << " of " << nWanted;
        }
        Pump();
    };
    ride(nPart * static_cast<int>(std::size(pages)));
    for (UINT nPage : pages) {
        pFrame->SwitchView(nPage, TRUE, TRUE);
        Pump();
        pFrame->GetPageView(nPage)->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        ride(nPart);
        ASSERT_FALSE(HasFatalFailure());
        testsupport::PngPixels png = ShowPage(*pFrame, nPage, bike + "_live_" + std::to_string(nPage) + ".png");
        ASSERT_TRUE(png.Ok());
        ExpectLivePage(*pFrame, nPage, png);
    }
    CHeadlessDisplay::PressKey(VK_F6);
    Pump();
    EXPECT_FALSE(pSignals->IsMonitoring());
    CloseSaving(*pFrame);
    const std::filesystem::path saved = SavedFile();
    ASSERT_FALSE(saved.empty());

    // The file again, as "Open..." opens it.
    auto* pRecall = OpenPath(RecallTemplate(), CString(saved.string().c_str()));
    ASSERT_NE(pRecall, nullptr);
    m_app->OnIdle(0);
    Pump();
    // The ride is the file's newest session, after the one the file had.
    auto* pSessions = dynamic_cast<CPFL_Bar_Sessions*>(pRecall->GetSessionsBar());
    ASSERT_NE(pSessions, nullptr);
    ASSERT_GE(pSessions->GetSessionTabCount(), 2);
    CRect rcTab;
    ASSERT_TRUE(pSessions->GetTabs().GetItemRect(pSessions->GetSessionTabCount() - 1, &rcTab));
    pSessions->GetTabs().ClientToScreen(&rcTab);
    CHeadlessDisplay::ClickAt(rcTab.CenterPoint());
    // The program's idle passes, where the analysis of the session runs.
    for (int i = 0; i < 20; ++i) {
        m_app->OnIdle(0);
        user::AdvanceMessageClock(100);
        user::PumpMessagesUntilIdle();
    }
    Pump();
    for (UINT nPage : {1u, 4u, 8u, 16u, 32u, 64u}) {
        testsupport::PngPixels png = ShowPage(*pRecall, nPage, bike + "_recall_" + std::to_string(nPage) + ".png");
        ASSERT_TRUE(png.Ok());
        ExpectChosen(*pRecall, nPage);
    }
}

TEST_F(PagesContentEndToEndTest, EveryPageOfAModelARideShowsItLiveAndRecalled)
{
    RideAndRecall(kModelA);
}

TEST_F(PagesContentEndToEndTest, EveryPageOfAModelBRideShowsItLiveAndRecalled)
{
    RideAndRecall(kModelB);
}

} // namespace
