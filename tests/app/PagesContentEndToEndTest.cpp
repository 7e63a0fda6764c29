// Every page of a rider's file shows the ride with the program's shipped
// definitions alone, as a new rider meets them: a ride on each simulated
// bike in the real main frame, each live page drawn during the ride, the
// file saved and opened again, each recalled page drawn. Nothing is chosen
// on a control panel first.

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/CurrentSubdevice.h"
#include "db/CMPA_SubDevicesSet.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Signals.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/PngPixels.h"
#include "dialogs/panels/CDlgPFL_PultAMStat.h"
#include "views/bars/pult/CPFL_Bar_AMStat_Pult.h"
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
        // Shown again, the live signals page would start a new sweep.
        if (frame.GetShownPageId() != nPage) {
            frame.SwitchView(nPage, TRUE, TRUE);
            Pump();
        }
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
    // The colour the page draws the ride in: the force signal's on the
    // signal page, the polar page's signal's, the first X signal's of the
    // XY plot, the X module's of the parameter plot, the first module's of
    // the graph; 0xFFFFFFFF for a page without one.
    static COLORREF ContentColour(CPFL_CldFrm& frame, UINT nPage)
    {
        CView* pView = frame.GetPageView(nPage);
        auto* pPfl = dynamic_cast<CPFL_View*>(pView);
        if (pPfl == nullptr || pPfl->m_pFileObject == nullptr)
            return 0xFFFFFFFFu;
        const ULONGLONG nKind = frame.GetDocumentKind();
        auto signalColour = [&](const CString& key) -> COLORREF {
            const CMOID_PFL_Signal id(key);
            const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(pPfl->m_pFileObject->FindDescendant(&id));
            return pSignal != nullptr ? pSignal->GetColorInWindow(nKind, 0) : 0xFFFFFFFFu;
        };
        if (nPage == 1)
            return signalColour("CD_FORCE");
        if (auto* pPolar = dynamic_cast<CPFL_View_Polar*>(pView))
            return pPolar->GetCurrentSignal() != nullptr ? pPolar->GetCurrentSignal()->GetColorInWindow(nKind, 0)
                                                         : 0xFFFFFFFFu;
        if (auto* pXY = dynamic_cast<CPFL_View_XYplot*>(pView))
            return pXY->GetCurrentXYplot() != nullptr && pXY->GetCurrentXYplot()->m_XKeys.GetSize() > 0
                       ? signalColour(pXY->GetCurrentXYplot()->m_XKeys[0])
                       : 0xFFFFFFFFu;
        if (auto* pPlot = dynamic_cast<CPFL_View_AMXYplot*>(pView))
            return pPlot->GetXModule() != nullptr ? Rgb(pPlot->GetXModule()->m_nColor) : 0xFFFFFFFFu;
        if (auto* pGraph = dynamic_cast<CPFL_View_AMGraph*>(pView))
            return pGraph->GetLayout().GetItemCount() > 0 && pGraph->GetLayout().GetItemModule(0) != nullptr
                       ? Rgb(pGraph->GetLayout().GetItemModule(0)->m_nColor)
                       : 0xFFFFFFFFu;
        return 0xFFFFFFFFu;
    }
    // The page's choice, and the ride drawn in its colour: at least the
    // pixels a few strokes make.
    static void ExpectContent(CPFL_CldFrm& frame, UINT nPage, const testsupport::PngPixels& png, const char* what)
    {
        SCOPED_TRACE(std::string(what) + " page " + std::to_string(nPage));
        ExpectChosen(frame, nPage);
        const COLORREF colour = ContentColour(frame, nPage);
        ASSERT_NE(colour, 0xFFFFFFFFu) << "a colour to draw the ride in";
        CView& page = *frame.GetPageView(nPage);
        if (dynamic_cast<CPFL_View_AMXYplot*>(&page) != nullptr) {
            // An even ride puts its strokes on a few 2 x 2 dots; the X
            // caption at the bottom is left out.
            CRect rc;
            page.GetWindowRect(&rc);
            rc.DeflateRect(0, 20);
            EXPECT_GE(png.Count(rc, [colour](COLORREF c) { return c == colour; }), 4) << "a stroke's dot";
            return;
        }
        EXPECT_GT(CountIn(png, page, colour), 40) << "the ride in 0x" << std::hex << colour;
    }

    // A module with the shipped zones chosen on the statistics panel, as a
    // rider chooses it (the panel's first row may have none); TRUE when the
    // choice changed the page's module.
    static bool ChooseZonedModule(CPFL_CldFrm& frame)
    {
        auto* pBar = dynamic_cast<CPFL_Bar_AMStat_Pult*>(frame.GetAMStatPultBar());
        auto* pPanel = pBar != nullptr ? dynamic_cast<CDlgPFL_PultAMStat*>(pBar->GetRollup().FindPageDlg("AMStat")) : nullptr;
        auto* pStat = dynamic_cast<CPFL_View_AMStat*>(frame.GetPageView(4));
        if (pPanel == nullptr || pStat == nullptr)
            return false;
        const auto* pShown = dynamic_cast<const CMOPFL_AnalyseModule*>(pStat->GetCurrentModule());
        if (pShown != nullptr && pShown->GetZones() != nullptr && pShown->GetZones()->GetZoneNumber() >= 5)
            return false;
        const int nAll = pPanel->m_filter.FindStringExact(-1, "All");
        if (nAll >= 0) {
            pPanel->m_filter.SetCurSel(nAll);
            pPanel->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PFL_PULT_FILTER, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(pPanel->m_filter.GetSafeHwnd()));
            Pump();
        }
        for (long row = 0; row < pPanel->m_list.GetNumberRows(); ++row) {
            const auto* pModule = static_cast<const CMOPFL_AnalyseModule*>(pPanel->m_list.GetRowData(row));
            if (pModule != nullptr && pModule->GetZones() != nullptr && pModule->GetZones()->GetZoneNumber() >= 5) {
                pPanel->m_list.GotoRow(row, TRUE, -1);
                Pump();
                pPanel->OnGridSelectionChanged(0);
                Pump();
                return true;
            }
        }
        return false;
    }

    // The statistics page: a module with the shipped zones, and its strokes
    // as bars in its zones' colours.
    static void ExpectZoneBars(CPFL_CldFrm& frame, const testsupport::PngPixels& png)
    {
        ExpectChosen(frame, 4);
        auto* pStat = dynamic_cast<CPFL_View_AMStat*>(frame.GetPageView(4));
        ASSERT_NE(pStat, nullptr);
        const auto* pModule = dynamic_cast<const CMOPFL_AnalyseModule*>(pStat->GetCurrentModule());
        ASSERT_NE(pModule, nullptr);
        const CMOMVX_Zones* pZones = pModule->GetZones();
        ASSERT_NE(pZones, nullptr) << "the shipped zones of " << pModule->m_strModuleType.GetString();
        ASSERT_GE(pZones->GetZoneNumber(), 5);
        int nBars = 0;
        for (int i = 0; i < pZones->GetChildCount(); ++i)
            nBars += CountIn(png, *pStat, pZones->GetZone(i)->GetColor());
        EXPECT_GT(nBars, 1000) << "the strokes' bars";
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
        // As the ride goes, then a repaint of the same.
        const std::string name = bike + "_live_" + std::to_string(nPage);
        testsupport::PngPixels going(Shot((name + "_going.png").c_str()));
        ASSERT_TRUE(going.Ok());
        ExpectContent(*pFrame, nPage, going, "live");
        testsupport::PngPixels png = ShowPage(*pFrame, nPage, name + ".png");
        ASSERT_TRUE(png.Ok());
        ExpectContent(*pFrame, nPage, png, "live, repainted");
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
    // The ride's strokes analysed: the graph's first module has a value a stroke.
    auto* pGraph = dynamic_cast<CPFL_View_AMGraph*>(pRecall->GetPageView(8));
    ASSERT_NE(pGraph, nullptr);
    pRecall->SwitchView(8, TRUE, TRUE);
    Pump();
    ASSERT_GT(pGraph->GetLayout().GetItemCount(), 0);
    ASSERT_NE(pGraph->GetLayout().GetItemModule(0), nullptr);
    EXPECT_GE(pGraph->GetLayout().GetItemModule(0)->GetValueCount(), model.nRevolutions - 2)
        << "the strokes of the ride, from the analysis of its session";
    // Each page as the switch leaves it, then repainted.
    for (UINT nPage : {1u, 4u, 8u, 16u, 32u, 64u}) {
        for (const bool bRepaint : {false, true}) {
            const std::string name = bike + "_recall_" + std::to_string(nPage) + (bRepaint ? "" : "_switched") + ".png";
            if (nPage == 4u && pRecall->GetShownPageId() == 4u)
                ChooseZonedModule(*pRecall);
            testsupport::PngPixels png = ShowPage(*pRecall, nPage, name, bRepaint);
            ASSERT_TRUE(png.Ok());
            if (nPage == 4u && ChooseZonedModule(*pRecall)) {
                testsupport::PngPixels chosen = ShowPage(*pRecall, nPage, name, true);
                ExpectZoneBars(*pRecall, chosen);
                continue;
            }
            if (nPage == 4u)
                ExpectZoneBars(*pRecall, png);
            else
                ExpectContent(*pRecall, nPage, png, bRepaint ? "recalled, repainted" : "recalled");
        }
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
