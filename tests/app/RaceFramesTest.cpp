// The race child frames in the program: the bars they make around the race
// page, the page switch and the layout of their client area.

#include "config/CMOMVX_Devices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/GdiTypes.h"
#include "race/CRFL_Bar_AMGraph_Graph.h"
#include "race/CRFL_Bar_Race_Display.h"
#include "race/CRFL_Bar_Race_MoveTrack.h"
#include "race/CRFL_Bar_Race_RaceTrack.h"
#include "race/CRFL_Bar_Race_Semaphore.h"
#include "race/CRFL_Bar_Report_Pult.h"
#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "race/CRFL_CldFrm.h"
#include "tests/app/RaceDocumentFixture.h"
#include "tests/app/ShellFrameFixtures.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Whether a racer gets a track depends on two things set up apart from each other: the racers in
// the race file and the program-wide device list. AddBikes fills the list, OpenMonitor makes both
// match, and TrackRacers reads back who got a track.
class RaceFramesTest : public RaceDocumentTest {
protected:
    // The racers' bikes (serials 22000001 up) in the program's device list.
    void AddBikes(const std::vector<BOOL>& enabled)
    {
        // A failed ASSERT ends only this helper, and the calling test goes on.
        ASSERT_NE(g_pMOMVX_Devices, nullptr);
        for (size_t i = 0; i < enabled.size(); ++i) {
            auto* pDevice = new CMOMVX_Device;
            CString strSerial;
            // Index 0 gives 22000001. One digit is added per bike, so the eight-digit form holds
            // for up to nine bikes; a tenth would become 220000010.
            strSerial.Format("2200000%d", static_cast<int>(i + 1));
            pDevice->m_strDeviceType = "DE_ZENTROVA";
            pDevice->m_strSerialNumber = strSerial;
            // The number is derived from the text, so the two forms of the serial cannot disagree.
            pDevice->m_nSerialNumber = std::atoi(strSerial.GetString());
            pDevice->m_dwVendorID = CMOMVX_Devices::GetDeviceTypeVendorId("DE_ZENTROVA");
            pDevice->m_dwProductID = CMOMVX_Devices::GetDeviceTypeProductId("DE_ZENTROVA");
            pDevice->m_bEnabled = enabled[i];
            g_pMOMVX_Devices->InsertChild(pDevice, -1, FALSE);
        }
    }
    // A monitor of as many racers as bikes, all enabled; null on failure.
    CRFL_CldFrm* OpenMonitor(int nRacers, CRFL_Document*& pDocument)
    {
        // The device list is shared by the whole program, so bikes added earlier are removed
        // first; otherwise the same serials would be listed twice.
        g_pMOMVX_Devices->RemoveAllChildren(FALSE);
        AddBikes(std::vector<BOOL>(static_cast<size_t>(nRacers), TRUE));
        const CString path = MakeRace(COleDateTime(2025, 5, 4, 11, 15, 0), 500.0, nRacers);
        pDocument = OpenRace(RaceMonitorTemplate, path);
        // The document goes back through the reference because the caller has to close it.
        return pDocument != nullptr ? FrameOf(pDocument) : nullptr;
    }
    static std::vector<CString> TrackRacers(CRFL_CldFrm& frame)
    {
        std::vector<CString> names;
        for (int i = 0; i < frame.GetBarCount(RFLBarRow::RaceTrack); ++i) {
            auto* pTrack = dynamic_cast<CRFL_Bar_Race_RaceTrack*>(frame.GetRaceTrackBar(i));
            // A bar of another class or without a racer gives "?" and is not skipped, so the list
            // keeps its length and order and a comparison shows which place is wrong.
            names.push_back(pTrack != nullptr && pTrack->GetRacer() != nullptr ? pTrack->GetRacer()->m_strFirstName
                                                                               : CString("?"));
        }
        return names;
    }
};

TEST_F(RaceFramesTest, AMonitorGivesATrackToEachRacerWithAnEnabledBikeInOrder)
{
    struct Case {
        std::vector<BOOL> enabled;
        std::vector<CString> racers;
        size_t nMessages;
    };
    const Case cases[] = {
        {{TRUE, TRUE, TRUE}, {"Anna", "Bea", "Cid"}, 0},
        {{TRUE, FALSE, TRUE}, {"Anna", "Cid"}, 1},
        // The third racer's bike is not in the list at all.
        {{TRUE, TRUE}, {"Anna", "Bea"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.racers.size());
        g_pMOMVX_Devices->RemoveAllChildren(FALSE);
        AddBikes(c.enabled);
        // The info texts pile up over the cases, so each case counts only what is added after this
        // point.
        const size_t nBefore = InfoTexts().size();
        const CString path = MakeRace(COleDateTime(2025, 5, 4, 11, 15, 0), 500.0, 3);
        CRFL_Document* pDocument = OpenRace(RaceMonitorTemplate, path);
        ASSERT_NE(pDocument, nullptr);
        CRFL_CldFrm* pFrame = FrameOf(pDocument);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(TrackRacers(*pFrame), c.racers);
        // The numbers follow the tracks and not the racers. With the second bike disabled, Cid is
        // the third racer but has the second track: index 1, device position 1 and start number
        // "2".
        for (int i = 0; i < pFrame->GetBarCount(RFLBarRow::RaceTrack); ++i) {
            auto* pTrack = dynamic_cast<CRFL_Bar_Race_RaceTrack*>(pFrame->GetRaceTrackBar(i));
            EXPECT_EQ(pTrack->GetIndex(), i);
            ASSERT_NE(pTrack->GetDevice(), nullptr);
            EXPECT_EQ(pTrack->GetDevice()->m_nPosition, i);
            Pump();
            EXPECT_EQ(pTrack->GetStartNumber().GetText(), CString(std::to_string(i + 1).c_str()));
        }
        EXPECT_EQ(InfoTexts().size() - nBefore, c.nMessages);
        // The message names the racers left without a track.
        if (c.nMessages == 1) {
            // The size of the list tells the two cases apart: three entries mean that Bea's bike
            // is there but disabled, two mean that Cid's bike is missing.
            EXPECT_NE(InfoTexts().back().Find(c.enabled.size() == 3 ? "Bea" : "Cid"), -1);
        }
        pDocument->OnCloseDocument();
        Pump();
        // The next case makes a race with the same date, distance and number of racers, so the
        // file is removed, and only after the document has been closed.
        std::filesystem::remove(path.GetString());
    }
}

TEST_F(RaceFramesTest, ARecallAlternatesTrackAndGraphBarsAndShowsOnlyTracksScalesAndSemaphore)
{
    const CString path = MakeRace(COleDateTime(2025, 5, 4, 11, 15, 0), 500.0, 3);
    RunAndSave(path, "Derby");
    CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    CRFL_CldFrm* pFrame = FrameOf(pDocument);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(TrackRacers(*pFrame), (std::vector<CString>{"Anna", "Bea", "Cid"}));

    // Between the upper and the lower scale: track, graph, track, ...
    const auto& bars = pFrame->GetBars();
    // Gives the place of a bar in the frame's list; a bar that is not in it gives the size of the
    // list.
    auto at = [&bars](const CRFL_Bar* pBar) {
        return std::find(bars.begin(), bars.end(), pBar) - bars.begin();
    };
    ASSERT_EQ(pFrame->GetBarCount(RFLBarRow::AMGraph), 3);
    // Each graph bar must come directly after the track with the same index: with track 0 at place
    // 3, graph 0 is at place 4.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(at(pFrame->GetAMGraphBar(i)), at(pFrame->GetRaceTrackBar(i)) + 1);
    ASSERT_NE(pFrame->GetSemaphoreBar(), nullptr);
    EXPECT_GT(at(pFrame->GetSemaphoreBar()), at(pFrame->GetRaceTrackBar(2)));

    // The race page shows its bars with (0x10000000, 12).
    for (CMorvexControlBar* pBar : bars) {
        const BOOL bExpected = dynamic_cast<CRFL_Bar_Race_RaceTrack*>(pBar) != nullptr ||
                               pBar == pFrame->GetDistanceTopBar() || pBar == pFrame->GetDistanceBottomBar() ||
                               pBar == pFrame->GetSemaphoreBar();
        // Both sides are reduced to true or false first, since a BOOL may hold any non-zero value
        // for true.
        EXPECT_EQ(pBar->IsWindowVisible() != FALSE, bExpected != FALSE) << pBar->GetRuntimeClass()->m_lpszClassName;
    }
    // Shown, each graph bar chooses among its own racer's graph parameters.
    pFrame->ShowAMGraphBars(FALSE, TRUE);
    Pump();
    // The idle pass between the two pumps lets work left for idle time run, and the second pump
    // handles the messages it posts.
    m_app->OnIdle(0);
    Pump();
    for (int i = 0; i < 3; ++i) {
        auto* pGraph = dynamic_cast<CRFL_Bar_AMGraph_Graph*>(pFrame->GetAMGraphBar(i));
        ASSERT_NE(pGraph, nullptr);
        EXPECT_EQ(pGraph->GetRacer(), dynamic_cast<CRFL_Bar_Race_RaceTrack*>(pFrame->GetRaceTrackBar(i))->GetRacer());
        CComboBox& chooser = pGraph->GetChooser();
        int nGraphModules = 0;
        for (INT_PTR m = 0; m < pGraph->GetRacer()->GetAllModules().GetSize(); ++m) {
            const int nType = pGraph->GetRacer()->GetAllModules()[m]->GetTypeId();
            // Both ends of the range count: a module of type 3439 belongs in the chooser, one of
            // type 3440 does not.
            nGraphModules += nType >= 3430 && nType <= 3439 ? 1 : 0;
        }
        // Without this, a racer with no graph modules and an empty chooser would agree at 0 and
        // the comparison would prove nothing.
        EXPECT_GT(nGraphModules, 0);
        EXPECT_EQ(chooser.GetCount(), nGraphModules);
        for (int n = 0; n < chooser.GetCount(); ++n) {
            // Each entry carries its module as item data, so text and module are checked entry by
            // entry, whatever order the chooser uses.
            auto* pModule = static_cast<CMORFL_AnalyseModule*>(chooser.GetItemDataPtr(n));
            ASSERT_NE(pModule, nullptr);
            CString strText;
            chooser.GetLBText(n, strText);
            EXPECT_EQ(strText, pModule->GetNotifyName());
        }
    }
    pDocument->OnCloseDocument();
    Pump();
}

TEST_F(RaceFramesTest, TheSwitchToTheShownPageOnlyTellsAndAMaximisedFrameStaysMaximised)
{
    CRFL_Document* pDocument = nullptr;
    CRFL_CldFrm* pFrame = OpenMonitor(2, pDocument);
    ASSERT_NE(pFrame, nullptr);
    pFrame->MDIMaximize();
    Pump();
    // Makes sure that the later check of the maximised state has something to lose.
    ASSERT_TRUE(pFrame->IsZoomed());
    CRaceHearing* pHearing = HearingOf(pDocument);
    // Removes what was heard while the monitor opened, so that the list below holds the answer to
    // this one command.
    pHearing->heard.clear();
    CRFL_View* pView = pFrame->GetRaceView();

    pFrame->SendMessage(WM_COMMAND, 3041, 0);
    Pump();
    // Comparing the whole list demands exactly one notice: none at all fails, and so does a second
    // one.
    EXPECT_EQ(pHearing->ValuesOf(UPD_RACE_PAGE_SWITCHED), (std::vector<INT_PTR>{128}));
    EXPECT_EQ(pFrame->GetRaceView(), pView);

    pHearing->heard.clear();
    // The direct call must behave like the command. The same view pointer afterwards shows that
    // the page was not made anew.
    pFrame->SwitchView(128, TRUE, TRUE);
    Pump();
    EXPECT_EQ(pHearing->ValuesOf(UPD_RACE_PAGE_SWITCHED), (std::vector<INT_PTR>{128}));
    EXPECT_TRUE(pFrame->IsZoomed());
    EXPECT_EQ(pFrame->GetActiveView(), pView);

    // No report page yet: its command and the unserved ones are disabled.
    for (UINT nId : {3042u, 3043u, 3044u, 3038u, 2790u})
        EXPECT_FALSE(IsEnabled(pFrame, nId)) << nId;
    pDocument->OnCloseDocument();
    Pump();
}

TEST_F(RaceFramesTest, TheFormRowFollowsTheReadOutBarsFlag)
{
    CRFL_Document* pDocument = nullptr;
    CRFL_CldFrm* pFrame = OpenMonitor(1, pDocument);
    ASSERT_NE(pFrame, nullptr);
    CMultiViewSplitter* pSplitter = pFrame->GetPageSplitter();
    ASSERT_NE(pSplitter, nullptr);
    ASSERT_FALSE(pFrame->IsDisplayBarOn());
    pFrame->RelayoutViews(-1);
    // Both start at -1, so a call that wrote nothing could not pass for the expected height of 0.
    int nCurrent = -1, nMin = -1;
    // Rows count from 0, so this is the second row. Height 0 means that it takes no room while the
    // read-out bar is off.
    pSplitter->GetRowInfo(1, nCurrent, nMin);
    EXPECT_EQ(nCurrent, 0);
    pDocument->OnCloseDocument();
    Pump();
}

TEST_F(RaceFramesTest, TheStripsAndTheReadOutBarDrawOnceShown)
{
    CRFL_Document* pDocument = nullptr;
    CRFL_CldFrm* pFrame = OpenMonitor(2, pDocument);
    ASSERT_NE(pFrame, nullptr);
    pFrame->MDIMaximize();
    // Made, but no page names them.
    for (CRFL_Bar* pBar :
         {pFrame->GetStartBar(), pFrame->GetFinishBar(), pFrame->GetInfoBar(), pFrame->GetDisplayBar()}) {
        ASSERT_NE(pBar, nullptr);
        // Hidden at first, so what is visible later is the result of the three Show calls below.
        EXPECT_FALSE(pBar->IsWindowVisible()) << pBar->GetRuntimeClass()->m_lpszClassName;
    }
    pFrame->ShowStartBar(FALSE, TRUE);
    pFrame->ShowFinishBar(FALSE, TRUE);
    pFrame->ShowDisplayBar(FALSE, TRUE);
    Pump();
    m_app->OnIdle(0);
    Pump();

    const std::string shot = shelltest::ScreenshotPath("race_frames", "race_strips.png");
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->GetSafeHwnd(), shot.c_str()));
    const testsupport::PngPixels png(shot);
    CRect rcMain;
    MainFrame()->GetWindowRect(&rcMain);
    // The picture shows the main window, so its pixel (0, 0) is that window's top left corner.
    // With the window at (100, 50), a strip whose client area begins at (110, 130) on the screen
    // begins at (10, 80) in the picture.
    auto clientInShot = [&rcMain](CWnd& bar) {
        CRect rc;
        bar.GetClientRect(&rc);
        bar.ClientToScreen(&rc);
        rc.OffsetRect(-rcMain.left, -rcMain.top);
        return rc;
    };
    struct Strip {
        CRFL_Bar* pBar;
        COLORREF cr;
    };
    for (const Strip& strip :
         {Strip{pFrame->GetStartBar(), RGB(255, 255, 0)}, Strip{pFrame->GetFinishBar(), RGB(0, 255, 0)}}) {
        SCOPED_TRACE(strip.pBar->GetRuntimeClass()->m_lpszClassName);
        ASSERT_TRUE(strip.pBar->IsWindowVisible());
        const CRect rc = clientInShot(*strip.pBar);
        EXPECT_EQ(rc.Width(), 50);
        // Every pixel must have the strip's colour: at 50 by 400 that is 20000 matches, and a
        // single other pixel fails the check.
        EXPECT_EQ(png.Count(rc, [&strip](COLORREF c) { return c == strip.cr; }), rc.Width() * rc.Height());
    }
    // The read-out at the bar's right, 100 x 46, 4 pixels in.
    auto* pDisplay = dynamic_cast<CRFL_Bar_Race_Display*>(pFrame->GetDisplayBar());
    ASSERT_NE(pDisplay, nullptr);
    ASSERT_TRUE(pDisplay->GetReadout().IsWindowVisible());
    CRect rcReadout;
    pDisplay->GetReadout().GetWindowRect(&rcReadout);
    // Brings the read-out into the bar's own coordinates, so the comparison does not depend on
    // where the bar lies on the screen.
    pDisplay->ScreenToClient(&rcReadout);
    CRect rcBar;
    pDisplay->GetClientRect(&rcBar);
    // In a bar 800 wide the read-out runs from 696 to 796 across and from 4 to 50 down.
    EXPECT_EQ(rcReadout, CRect(rcBar.right - 104, 4, rcBar.right - 4, 50));
    pDocument->OnCloseDocument();
    Pump();
    // After a failure the picture is kept, so that it can be looked at.
    if (!HasFailure())
        shelltest::RemoveScreenshots({shot});
}

TEST_F(RaceFramesTest, TheMoveTrackToggleOpensAndClosesTheBarAndTheTracksSelection)
{
    CRFL_Document* pDocument = nullptr;
    CRFL_CldFrm* pFrame = OpenMonitor(2, pDocument);
    ASSERT_NE(pFrame, nullptr);
    auto* pMove = dynamic_cast<CRFL_Bar_Race_MoveTrack*>(pFrame->GetMoveTrackBar());
    ASSERT_NE(pMove, nullptr);
    pFrame->ShowMoveTrackBar(FALSE, TRUE);
    Pump();
    m_app->OnIdle(0);
    Pump();
    ASSERT_TRUE(pMove->IsWindowVisible());
    CRaceHearing* pHearing = HearingOf(pDocument);
    CWnd* pUp = pMove->GetDlgItem(5109);
    ASSERT_NE(pUp, nullptr);
    struct Step {
        int nWidth;
        int nCode;
        bool bButtons;
    };
    // The order matters, because both steps send the same command: the bar starts closed, the
    // first press opens it to 50 pixels and the second closes it to 1.
    for (const Step& step : {Step{50, UPD_RACER_SELECTION_ON, true}, Step{1, UPD_RACER_SELECTION_OFF, false}}) {
        SCOPED_TRACE(step.nWidth);
        // Cleared in each step, so that exactly one notice of the step's own kind is counted.
        pHearing->heard.clear();
        pMove->SendMessage(WM_COMMAND, MAKEWPARAM(CRFL_Bar_Race_MoveTrack::ToggleId, BN_CLICKED), 0);
        pMove->UpdateWindow();
        Pump();
        EXPECT_EQ(pMove->GetBarWidth(), step.nWidth);
        EXPECT_EQ(pHearing->Codes(step.nCode).size(), 1u);
        CRect rc;
        pMove->GetClientRect(&rc);
        // The width the bar reports and the width of its real window are checked separately, so a
        // bar that only changed its number would fail here.
        EXPECT_EQ(rc.Width(), step.nWidth);
        EXPECT_EQ(pUp->IsWindowVisible() != FALSE, step.bButtons);
    }
    pDocument->OnCloseDocument();
    Pump();
}

TEST_F(RaceFramesTest, TheReportPanelHoldsTheReportPageLookedUpByName)
{
    const CString path = MakeRace(COleDateTime(2025, 5, 4, 12, 15, 0), 500.0, 2);
    RunAndSave(path, "Derby");
    CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    CRFL_CldFrm* pFrame = FrameOf(pDocument);
    auto* pPult = dynamic_cast<CRFL_Bar_Report_Pult*>(pFrame->GetReportPultBar());
    ASSERT_NE(pPult, nullptr);
    // Exactly one page is required before page 0 is asked for its caption and state.
    ASSERT_EQ(pPult->GetContainer().GetPagesCount(), 1);
    EXPECT_EQ(pPult->GetContainer().GetPageCaption(0), CString("Report"));
    EXPECT_TRUE(pPult->GetContainer().IsPageExpanded(0));
    ASSERT_NE(pPult->GetReportPage(), nullptr);
    // The class is compared by its name, the same constant by which the bar identifies its report
    // page.
    EXPECT_STREQ(pPult->GetReportPage()->GetRuntimeClass()->m_lpszClassName, CRFL_Bar_Report_Pult::ReportPageClass);
    // The panel belongs on the report page only.
    EXPECT_FALSE(pPult->IsShownForPage(128));
    EXPECT_TRUE(pPult->IsShownForPage(256));
    CloseNow(pDocument);
}

} // namespace
