// A live race of two simulated model-A bikes, saved and closed, then
// recalled and replayed on the stepped race clock: the replay step applies
// one stored sample per 50 ms tick once it is due, the racers finish in
// the order they rode, and the replayed time of each is its final time
// within one sample. A distance series shorter than the time series is
// not read past its end.

#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/Gdiplus.h"
#include "race/CRFL_Bar_Race_RaceTrack.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/PersonalRaceExport.h"
#include "tests/app/RaceBikesFixture.h"
#include "tests/support/DeviceTargetWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class RaceReplayTest : public RaceBikesTest {
protected:
    // Two racers at 12 and 10 m/s over 150 m, run live, saved and closed:
    // the stored race's path.
    CString RideAndStore()
    {
        if (!AddModelABikes(2))
            return CString();
        CRFL_Document* pDocument = OpenLive(150.0, 2);
        if (pDocument == nullptr)
            return CString();
        CRFL_View* pView = ViewOf(pDocument);
        CSteppedRaceClock* pClock = StepClock(pView);
        const std::vector<CMORFL_Person*> racers = Racers(pDocument);
        pView->SendMessage(WM_COMMAND, 3020, 0);
        if (!AwaitConnections(racers) || !pClock->RunFor(9000))
            return CString();
        m_bikesA[0]->SetRaceRide(bikesim::RaceRide({bikesim::RaceSegment{600.0, 12.0}}));
        m_bikesA[1]->SetRaceRide(bikesim::RaceRide({bikesim::RaceSegment{600.0, 10.0}}));
        m_bikesA[0]->EmitRaceMessages(130);
        m_bikesA[1]->EmitRaceMessages(160);
        if (!testsupport::PumpUntil([&] { return racers[0]->m_bFinished && racers[1]->m_bFinished; }))
            return CString();
        pView->SendMessage(WM_COMMAND, 3035, 0);
        CloseNow(pDocument);
        return (fs::path(RaceFilesDirectory.GetString()) / "RACE_Heat_01042025_080000.rdb").c_str();
    }
    // As the program shows it: its bars had their first idle update.
    CRFL_Document* OpenRecall(const CString& path)
    {
        CRFL_Document* pDocument = OpenStored(path);
        Pump();
        m_app->OnIdle(0);
        return pDocument;
    }
    // The racer's lane drawn into a bitmap of the bar's client size: the
    // columns holding a pixel of the racer's colour.
    static std::vector<int> RacerColumns(CRFL_Bar_Race_RaceTrack& track)
    {
        CRect rc;
        track.GetClientRect(&rc);
        CClientDC client(&track);
        CDC mem;
        CBitmap bitmap;
        EXPECT_TRUE(mem.CreateCompatibleDC(&client));
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&client, rc.Width(), rc.Height()));
        CBitmap* pOld = mem.SelectObject(&bitmap);
        track.DrawLane(&mem);
        const COLORREF crRacer = Gdiplus::Color(track.GetRacer()->m_dwColor).ToCOLORREF();
        std::vector<int> columns;
        for (int x = 0; x < rc.Width(); ++x)
            for (int y = 0; y < rc.Height(); ++y)
                if ((mem.GetPixel(x, y) & 0xFFFFFF) == crRacer) {
                    columns.push_back(x);
                    break;
                }
        mem.SelectObject(pOld);
        return columns;
    }
    static CRFL_Bar_Race_RaceTrack_Recall* Track(CRFL_Document* pDocument, int i)
    {
        return dynamic_cast<CRFL_Bar_Race_RaceTrack_Recall*>(FrameOf(pDocument)->GetRaceTrackBar(i));
    }
};

TEST_F(RaceReplayTest, TheReplayedRacersFinishInTheirOrderWithTheirFinalTimes)
{
    const CString path = RideAndStore();
    ASSERT_FALSE(path.IsEmpty());
    ASSERT_TRUE(fs::exists(path.GetString()));
    CRFL_Document* pDocument = OpenRecall(path);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CSteppedRaceClock* pClock = StepClock(pView);
    const std::vector<CMORFL_Person*> racers = Racers(pDocument);
    ASSERT_EQ(racers.size(), 2u);
    // The live racers took no value after their finish: 150 m at 1.2 and 1 m a message.
    EXPECT_EQ(racers[0]->GetTimeModule()->m_values.GetSize(), 125);
    EXPECT_EQ(racers[1]->GetTimeModule()->m_values.GetSize(), 150);
    pView->SendMessage(WM_COMMAND, 3020, 0);

    // One second: ten stored samples are due and each 50 ms tick applies one.
    ASSERT_TRUE(pClock->RunFor(1000));
    const int nIndex = Track(pDocument, 0)->GetReplayIndex();
    EXPECT_GE(nIndex, 9);
    EXPECT_LE(nIndex, 10);
    EXPECT_EQ(Track(pDocument, 1)->GetReplayIndex(), nIndex);

    // The icon in the racer's colour, its right edge on the scale position
    // of the racer's distance; none once the distance is left of the window.
    CRFL_Bar_Race_RaceTrack_Recall& track = *Track(pDocument, 0);
    FrameOf(pDocument)->ShowWindow(SW_SHOWMAXIMIZED);
    Pump();
    CRect rc;
    track.GetClientRect(&rc);
    ASSERT_GT(rc.Height(), 8);
    ASSERT_GT(rc.Width(), pView->m_nLeftMargin + pView->m_nRightMargin + 100);
    const int nScale = CRFL_Bar_Race_RaceTrack::ScaleWidth(rc.left, rc.right, pView->m_nLeftMargin,
                                                           pView->m_nRightMargin);
    const int nAt = rc.left + pView->m_nLeftMargin + 1 +
                    static_cast<int>((racers[0]->m_dCoveredDistance - pView->m_dLeftEdge) /
                                     (pView->m_dRightEdge - pView->m_dLeftEdge) * nScale);
    const std::vector<int> columns = RacerColumns(track);
    // The jersey lies inside the icon, which ends at the scale position.
    const int nIconWidth = pView->m_nLeftMargin - pView->m_nRowHeight - 15;
    ASSERT_FALSE(columns.empty());
    EXPECT_LE(columns.back(), nAt - 1);
    EXPECT_GE(columns.front(), nAt - nIconWidth);
    const double dLeft = pView->m_dLeftEdge;
    pView->m_dLeftEdge = racers[0]->m_dCoveredDistance + 1.0;
    pView->m_dRightEdge = pView->m_dLeftEdge + pView->m_dZoomWidth;
    EXPECT_TRUE(RacerColumns(track).empty());
    pView->m_dLeftEdge = dLeft;
    pView->m_dRightEdge = dLeft + pView->m_dZoomWidth;

    ASSERT_TRUE(testsupport::PumpUntil([&] { return pView->GetFinished().size() == 2 || !pClock->RunFor(500); },
                                       [] {}));
    EXPECT_EQ(pView->GetFinished(), racers);
    for (CMORFL_Person* pRacer : racers) {
        SCOPED_TRACE(pRacer->m_strFirstName.GetString());
        EXPECT_GT(pRacer->m_nFinalTime, 0);
        EXPECT_LE(std::abs(pRacer->GetTimeModule()->m_dCurrentValue - pRacer->m_nFinalTime), 10.0);
        EXPECT_DOUBLE_EQ(pRacer->m_dCoveredDistance, 150.0);
    }
    EXPECT_FALSE(pView->IsTimingThreadRunning());

    // Export Personal Race... of a racer no longer racing: asked, then written.
    m_ui.Clear();
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    Track(pDocument, 1)->SendMessage(WM_COMMAND, CRFL_Bar_Race_RaceTrack::ExportCommand, 0);
    Pump();
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1u);
    const fs::path exported = fs::path(RaceFilesDirectory.GetString()) / GetPersonalRaceFileName(*racers[1]).GetString();
    EXPECT_TRUE(fs::exists(exported)) << exported;
    CloseNow(pDocument);
}

TEST_F(RaceReplayTest, AShorterDistanceSeriesStopsTheReplayAtItsLastSample)
{
    const CString path = RideAndStore();
    ASSERT_FALSE(path.IsEmpty());
    CRFL_Document* pDocument = OpenRecall(path);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CSteppedRaceClock* pClock = StepClock(pView);
    CMORFL_Person* pRacer = Racers(pDocument)[0];
    CMODoubleArray& distances = pRacer->GetDistanceModule()->m_values;
    distances.SetSize(20);
    pView->SendMessage(WM_COMMAND, 3020, 0);
    ASSERT_TRUE(pClock->RunFor(4000));
    EXPECT_EQ(Track(pDocument, 0)->GetReplayIndex(), 19);
    EXPECT_DOUBLE_EQ(pRacer->GetDistanceModule()->m_dCurrentValue, distances[19]);
    EXPECT_FALSE(pRacer->m_bFinished);
    // The other racer goes on.
    EXPECT_GE(Track(pDocument, 1)->GetReplayIndex(), 38);
    // A racer still racing is not exported.
    m_ui.Clear();
    Track(pDocument, 0)->SendMessage(WM_COMMAND, CRFL_Bar_Race_RaceTrack::ExportCommand, 0);
    Pump();
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).empty());
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    pView->SendMessage(WM_COMMAND, 3021, 0);
    Pump();
    CloseNow(pDocument);
}

} // namespace
