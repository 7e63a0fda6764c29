// The race page's data on races opened through the shell: the zoom levels
// a race distance starts at and steps through, the visible distance window
// that follows the leader, the ranking of the racers on the course, the
// finished list, and the end of a race with its result board.

#include "race/CRFLDialogs.h"
#include "tests/app/RaceDocumentFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test stores a race, opens it live and works on its view directly, setting members, sending
// command messages or handing it finish codes. The outcome is read from the view's lists and
// edges, the racers' ranks and the codes the frame heard. The dialog class stands in for the race
// dialogs: it cancels all but the result board, whose modes it records. It is installed by plain
// pointer, so it has to be unset before it goes out of scope.
class CBoardOnlyDialogs : public CRFLDialogs {
public:
    INT_PTR RunComment(CString&, LPCTSTR, CWnd*) override { return IDCANCEL; }
    INT_PTR RunEditRaceModules(CMorvexObj*, LPCTSTR, CWnd*) override { return IDCANCEL; }
    INT_PTR RunExportRacers(CMORFL*, CWnd*) override { return IDCANCEL; }
    // Returns at once without showing anything, so the end of a race does not wait for input. A
    // board opened twice would leave two entries in modes.
    INT_PTR RunResultBoard(int nMode, CWnd* pView) override
    {
        modes.push_back(nMode);
        pOwner = pView;
        return IDOK;
    }
    INT_PTR OpenRaceSetup(CMORFL*, UINT, DWORD&) override { return IDCANCEL; }
    std::vector<int> modes;
    CWnd* pOwner = nullptr;
};

class RacePageDataTest : public RaceDocumentTest {
protected:
    // An ASSERT that leaves a test early skips the reset at the end of its loop, so the pointer is
    // also cleared here.
    void TearDown() override
    {
        CRFLDialogs::Set(nullptr);
        RaceDocumentTest::TearDown();
    }
    CRFL_Document* OpenLive(double dDistance, int nRacers)
    {
        // Every race is saved under the same name, so the start minute keeps them apart: 08:00 for
        // a test's first race, 08:01 for its second.
        const CString path = MakeRace(COleDateTime(2025, 3, 1, 8, m_nMinute++, 0), dDistance, nRacers);
        RunAndSave(path, "Heat");
        return OpenRace(RaceMonitorTemplate, path);
    }
    // Calls the view's handler directly, so the lists and ranks can be checked on return without
    // pumping messages.
    static void Finish(CRFL_View* pView, CMORFL_Person* pRacer)
    {
        pView->OnBroadcast(UPD_RACER_FINISHED, reinterpret_cast<INT_PTR>(pRacer), 0, 0, 0, 0);
    }
    int m_nMinute = 0;
};

TEST_F(RacePageDataTest, TheRaceDistanceChoosesTheZoomLevelAndTheCommandsThatApply)
{
    CRFL_Document* pThousand = OpenLive(1000.0, 1);
    ASSERT_NE(pThousand, nullptr);
    CRFL_View* pView = ViewOf(pThousand);
    EXPECT_EQ(pView->m_nZoomLevel, 4);
    EXPECT_FALSE(IsEnabled(pView, 3030));
    EXPECT_FALSE(IsEnabled(pView, 3028));
    EXPECT_FALSE(IsEnabled(pView, 3029));
    EXPECT_TRUE(IsEnabled(pView, 3025));
    CloseNow(pThousand);

    CRFL_Document* pOdd = OpenLive(1200.0, 1);
    ASSERT_NE(pOdd, nullptr);
    pView = ViewOf(pOdd);
    // 1200 m matches no fixed step, so the view starts on the whole race, while 1000 m above has
    // level 4 of its own.
    EXPECT_EQ(pView->m_nZoomLevel, RaceZoomWholeRace);
    EXPECT_TRUE(IsEnabled(pView, 3030));
    pView->SendMessage(WM_COMMAND, 3031, 0);
    EXPECT_EQ(pView->m_nZoomLevel, 4);
    // 1200 m lies between 1000 and 2000: out goes to the whole race.
    pView->SendMessage(WM_COMMAND, 3032, 0);
    EXPECT_EQ(pView->m_nZoomLevel, RaceZoomWholeRace);
    EXPECT_FALSE(IsEnabled(pView, 3032));
    // The whole-race window ends at the race's own 1200 m, not at the next step of 2000.
    EXPECT_EQ(pView->m_dRightEdge, 1200.0);
    CloseNow(pOdd);
}

TEST_F(RacePageDataTest, TheWindowEndsAtTheLeaderOncePastItsWidth)
{
    CRFL_Document* pDocument = OpenLive(1000.0, 1);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CRaceHearing* pFrame = HearingOf(pDocument);
    pView->m_nZoomLevel = CRFL_View::FindZoomLevel(200);

    struct Step {
        double leader;
        double left;
        double right;
        size_t moves;   // 10610 sent by this step
    };
    // With a 200 m window, a leader at 150 leaves it at 0 to 200, and repeating that sends no
    // code. At 350 the left edge is 350 - 200 = 150. 1400 is cut to 1000, giving 800 to 1000.
    const Step steps[] = {{150.0, 0.0, 200.0, 1}, {150.0, 0.0, 200.0, 0}, {350.0, 150.0, 350.0, 1},
                          {1400.0, 800.0, 1000.0, 1}};
    for (const Step& s : steps) {
        pFrame->heard.clear();
        pView->m_dLeaderDistance = s.leader;
        pView->ApplyZoom(FALSE);
        EXPECT_EQ(pView->m_dLeftEdge, s.left) << s.leader;
        EXPECT_EQ(pView->m_dRightEdge, s.right) << s.leader;
        EXPECT_EQ(pFrame->Codes(UPD_RACE_WINDOW_MOVED).size(), s.moves) << s.leader;
    }
    // Clamped to the race distance.
    EXPECT_EQ(pView->m_dLeaderDistance, 1000.0);
    CloseNow(pDocument);
}

TEST_F(RacePageDataTest, RacersOnTheCourseRankByDistanceAfterTheFinishers)
{
    CRFL_Document* pDocument = OpenLive(400.0, 3);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    pDocument->GetRaceFile()->SetRaceState(RACESTATE_RUNNING, TRUE);
    pView->ResetRaceLists();
    std::vector<CMORFL_Person*> racers = Racers(pDocument);
    ASSERT_EQ(racers.size(), 3u);
    // The tied racers keep their order and take ranks 1 and 2; the one still at 0 m gets no rank.
    const double distances[3] = {120.0, 120.0, 0.0};
    for (int i = 0; i < 3; ++i)
        racers[static_cast<size_t>(i)]->m_dCoveredDistance = distances[i];
    pView->RankRacingRacers();
    EXPECT_EQ(racers[0]->m_nRank, 1);
    EXPECT_EQ(racers[1]->m_nRank, 2);
    EXPECT_EQ(racers[2]->m_nRank, 0);
    EXPECT_EQ(pView->m_dSecondDistance, 120.0);

    racers[0]->m_dCoveredDistance = 400.0;
    Finish(pView, racers[0]);
    ASSERT_EQ(pView->GetFinished(), std::vector<CMORFL_Person*>{racers[0]});
    // Racer 1 now leads those on the course but stays second, because ranks count on from the
    // finisher.
    EXPECT_EQ(racers[1]->m_nRank, 2);
    EXPECT_EQ(pView->m_dSecondDistance, 400.0);
    pDocument->GetRaceFile()->SetRaceState(0, TRUE);
    // With the modified flag cleared, the close has no changes to ask about.
    pDocument->GetRaceFile()->SetModified(FALSE, TRUE, FALSE);
    CloseNow(pDocument);
}

TEST_F(RacePageDataTest, ARaceEndsOnceWithTheBoardWhenEveryRacerIsDone)
{
    for (BOOL bBoard : {FALSE, TRUE}) {
        SCOPED_TRACE(bBoard);
        CBoardOnlyDialogs dialogs;
        CRFLDialogs::Set(&dialogs);
        CRFL_Document* pDocument = OpenLive(400.0, 3);
        ASSERT_NE(pDocument, nullptr);
        CRFL_View* pView = ViewOf(pDocument);
        CRaceHearing* pFrame = HearingOf(pDocument);
        pView->m_bSemaphoreAfterFinish = bBoard;
        pDocument->GetRaceFile()->SetRaceState(RACESTATE_RUNNING, TRUE);
        pView->ResetRaceLists();
        std::vector<CMORFL_Person*> racers = Racers(pDocument);
        pFrame->heard.clear();

        Finish(pView, racers[1]);
        // The repeated finish must not list the racer twice.
        Finish(pView, racers[1]);
        // A disqualified racer is done but never a finisher.
        racers[2]->m_bDisqualified = TRUE;
        Finish(pView, racers[2]);
        pView->OnBroadcast(UPD_RACER_FINISHED, reinterpret_cast<INT_PTR>(racers[2]), 1, 0, 0, 0);
        // One finisher and one disqualified make two of three done, so the race is still open.
        EXPECT_TRUE(pFrame->Codes(UPD_RACE_ALL_FINISHED).empty());
        Finish(pView, racers[0]);
        // A finish arriving after the end must not end the race or open the board again.
        Finish(pView, racers[0]);
        Pump();
        EXPECT_EQ(pView->GetFinished(), (std::vector<CMORFL_Person*>{racers[1], racers[0]}));
        EXPECT_EQ(pView->GetDisqualified(), std::vector<CMORFL_Person*>{racers[2]});
        EXPECT_EQ(pFrame->Codes(UPD_RACE_ALL_FINISHED).size(), 1u);
        EXPECT_EQ(pDocument->GetRaceFile()->GetRaceState(), DWORD{RACESTATE_FINISHED});
        EXPECT_EQ(dialogs.modes, bBoard ? std::vector<int>{1} : std::vector<int>{});
        // The ended race is to be saved: the close asks.
        EXPECT_TRUE(pDocument->GetRaceFile()->IsModified(TRUE));
        // The answer has to be queued before the close, which asks its question while it runs.
        m_ui.questionAnswers = {QuestionAnswer::No};
        CloseNow(pDocument);
        CRFLDialogs::Set(nullptr);
    }
}

} // namespace
