// The race page's commands on a race opened through the shell: their
// enabling in each race state for a live race and a replay, the stop with
// its question and its settling time, which states a start is refused in,
// the idle check of the bikes, and the dialogs the commands reach through
// the race dialogs seam.

#include "model/gui/MessageBoxes.h"
#include "platform/base/UiServices.h"
#include "race/CRFLDialogs.h"
#include "res/resource.h"
#include "tests/app/RaceDocumentFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Stands in for the race dialogs without opening a window. Each override counts its run under a
// fixed key and keeps the arguments that the tests compare afterwards.
class CRecordingRFLDialogs : public CRFLDialogs {
public:
    INT_PTR RunComment(CString& strText, LPCTSTR lpszTitle, CWnd*) override
    {
        ++runs["comment"];
        titles.push_back(lpszTitle);
        // The preset text decides the outcome. While it is empty, strText stays as it was and the
        // run ends as cancelled; otherwise the text is handed back and the run ends with IDOK.
        if (!comment.IsEmpty())
            strText = comment;
        return comment.IsEmpty() ? IDCANCEL : IDOK;
    }
    INT_PTR RunEditRaceModules(CMorvexObj* pCopy, LPCTSTR lpszSubDeviceType, CWnd*) override
    {
        ++runs["modules"];
        subDeviceType = lpszSubDeviceType;
        // A copy without a parent is not part of the race's object tree, so editing it could not
        // touch the file directly. A null copy counts as not detached.
        bCopyDetached = pCopy != nullptr && pCopy->GetParent() == nullptr;
        return IDCANCEL;
    }
    INT_PTR RunExportRacers(CMORFL* pRaceFile, CWnd*) override
    {
        ++runs["export"];
        pExported = pRaceFile;
        return IDCANCEL;
    }
    INT_PTR RunResultBoard(int nMode, CWnd*) override
    {
        ++runs["board"];
        nBoardMode = nMode;
        return IDOK;
    }
    INT_PTR OpenRaceSetup(CMORFL*, UINT nStartPage, DWORD& dwChanges) override
    {
        ++runs["setup"];
        nSetupPage = nStartPage;
        // The caller gets its change flags through this reference, so they are set even though the
        // dialog is cancelled.
        dwChanges = 0;
        return IDCANCEL;
    }

    // A key appears only once its dialog has run, so comparing the whole map finds a missing run,
    // a repeated one and an unexpected one.
    std::map<std::string, int> runs;
    std::vector<CString> titles;
    CString comment;
    CString subDeviceType;
    bool bCopyDetached = false;
    // Kept only to compare addresses; the race file belongs to the document.
    CMORFL* pExported = nullptr;
    int nBoardMode = 0;
    UINT nSetupPage = 0;
};

class RaceViewCommandsTest : public RaceDocumentTest {
protected:
    void TearDown() override
    {
        // A test installs a recorder that is its own local, already gone when this runs. The
        // pointer is cleared before the base class takes down the rest, and also after a test that
        // ended early on a failed ASSERT.
        CRFLDialogs::Set(nullptr);
        RaceDocumentTest::TearDown();
    }
    CRFL_Document* OpenNewRace(int nTemplate, double dDistance = 400.0)
    {
        // Each race opened in one test starts a minute after the one before, 8:00, 8:01 and so on,
        // so no two share a start time. The minute must stay below 60 for the time to be valid.
        const CString path = MakeRace(COleDateTime(2025, 2, 1, 8, m_nMinute++, 0), dDistance, 2);
        RunAndSave(path, "Heat");
        return OpenRace(nTemplate, path);
    }
    int m_nMinute = 0;
};

TEST_F(RaceViewCommandsTest, CommandsAreEnabledByTheRaceStateForAMonitorAndARecall)
{
    // Start, Stop, Save, Comment, Modules, Setup, for the file modified.
    struct Row {
        DWORD state;
        BOOL monitor[6];
        BOOL recall[6];
    };
    // Each row gives the state, then the six answers for a live race and for a replay. While
    // running, for example, a live race offers Stop alone, and a replay offers Stop and Save.
    const Row rows[] = {
        {0, {1, 0, 0, 1, 1, 1}, {1, 0, 1, 1, 1, 1}},
        {RACESTATE_START_REQUESTED, {0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0}},
        {RACESTATE_RUNNING, {0, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0}},
        {RACESTATE_STOPPED, {1, 0, 0, 1, 1, 1}, {1, 0, 1, 1, 1, 1}},
        {RACESTATE_SETTLING, {0, 0, 0, 1, 1, 1}, {1, 0, 1, 1, 1, 1}},
        {RACESTATE_FINISHED, {0, 0, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1}},
    };
    // The order must match the six columns of Row, because the same index picks the command and
    // its expected answer.
    const UINT ids[6] = {3020, 3021, 3035, 3034, 3019, ID_SETUP};
    for (int nTemplate : {RaceMonitorTemplate, RaceRecallTemplate}) {
        CRFL_Document* pDocument = OpenNewRace(nTemplate);
        ASSERT_NE(pDocument, nullptr);
        CRFL_View* pView = ViewOf(pDocument);
        CMORFL* pFile = pDocument->GetRaceFile();
        for (const Row& row : rows) {
            pFile->SetRaceState(row.state, TRUE);
            // The table holds for a modified file, so the flag is set again after every change of
            // state.
            pFile->SetModified(TRUE, FALSE, TRUE);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(IsEnabled(pView, ids[i]),
                          nTemplate == RaceMonitorTemplate ? row.monitor[i] : row.recall[i])
                    << nTemplate << " state " << row.state << " command " << ids[i];
        }
        // A race whose racers are all out can be neither started nor saved.
        pFile->SetRaceState(0, TRUE);
        // The race file can have children of other types, so the cast picks out the racers.
        for (int i = 0; i < pFile->GetChildCount(); ++i)
            if (auto* pRacer = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)))
                pRacer->m_bDisqualified = TRUE;
        pFile->SetModified(TRUE, FALSE, TRUE);
        // In state 0 the table has Start enabled for both kinds of race, so only the disqualified
        // racers can have turned it off. For Save the replay is the telling pass, as a live race
        // does not offer it in this state anyway.
        EXPECT_FALSE(IsEnabled(pView, 3020));
        EXPECT_FALSE(IsEnabled(pView, 3035));
        pFile->SetModified(FALSE, TRUE, FALSE);
        CloseNow(pDocument);
    }
}

TEST_F(RaceViewCommandsTest, StopAsksAndSettlesThreeSecondsAfterYes)
{
    CRFL_Document* pDocument = OpenNewRace(RaceMonitorTemplate);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CMORFL* pFile = pDocument->GetRaceFile();
    pFile->SetRaceState(RACESTATE_RUNNING, TRUE);

    // The answer has to be in place before the command is sent, because the question is asked
    // while the command is handled.
    m_ui.questionAnswers = {QuestionAnswer::No};
    pView->SendMessage(WM_COMMAND, 3021, 0);
    Pump();
    EXPECT_EQ(pFile->GetRaceState(), DWORD{RACESTATE_RUNNING});

    CRaceHearing* pFrame = HearingOf(pDocument);
    // Drops what was heard up to the refused stop, so the codes checked below come from the
    // confirmed one.
    pFrame->heard.clear();
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    pView->SendMessage(WM_COMMAND, 3021, 0);
    Pump();
    const auto questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    // The refused stop asked too, so two questions are on record and index 1 is the one answered
    // with Yes.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1].text, GetResourceString(IDS_RFL_BREAK_RACE));
    bool bHeardStop = false;
    // The stopped state is only passed through: once the messages are pumped the race is already
    // settling. It is therefore checked on the state recorded with the code, not on the file.
    for (const HeardRaceCode& h : pFrame->heard)
        if (h.code == UPD_RACE_STOPPED) {
            bHeardStop = true;
            EXPECT_EQ(h.state, DWORD{RACESTATE_STOPPED});
        }
    EXPECT_TRUE(bHeardStop);
    EXPECT_EQ(pFile->GetRaceState(), DWORD{RACESTATE_SETTLING});
    // 2999 and then 1 make exactly 3000 milliseconds, which pins the end of settling to the last
    // of them.
    Advance(2999);
    EXPECT_EQ(pFile->GetRaceState(), DWORD{RACESTATE_SETTLING});
    Advance(1);
    EXPECT_EQ(pFile->GetRaceState(), 0u);
    // One shot: nothing more happens later.
    pFile->SetRaceState(RACESTATE_SETTLING, TRUE);
    // Settling is set by hand here, without a stop command. A timer still repeating from the first
    // stop would turn the state to 0 within these 3000 milliseconds.
    Advance(3000);
    EXPECT_EQ(pFile->GetRaceState(), DWORD{RACESTATE_SETTLING});
    pFile->SetRaceState(0, TRUE);
    CloseNow(pDocument);
}

TEST_F(RaceViewCommandsTest, ALiveRaceStartsOnlyFromIdleOrStoppedAndAReplayAlsoWhenFinished)
{
    struct Case {
        int nTemplate;
        DWORD state;
        bool bStarts;
    };
    const Case cases[] = {
        {RaceMonitorTemplate, 0, true},
        {RaceMonitorTemplate, RACESTATE_STOPPED, true},
        {RaceMonitorTemplate, RACESTATE_START_REQUESTED, false},
        {RaceMonitorTemplate, RACESTATE_RUNNING, false},
        {RaceMonitorTemplate, RACESTATE_SETTLING, false},
        {RaceMonitorTemplate, RACESTATE_FINISHED, false},
        {RaceRecallTemplate, RACESTATE_FINISHED, true},
        {RaceRecallTemplate, RACESTATE_RUNNING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nTemplate << " " << c.state);
        CRFL_Document* pDocument = OpenNewRace(c.nTemplate);
        ASSERT_NE(pDocument, nullptr);
        CRFL_View* pView = ViewOf(pDocument);
        CSteppedRaceClock* pClock = StepClock(pView);
        pDocument->GetRaceFile()->SetRaceState(c.state, TRUE);
        // Opening the race and setting its state may already have sent codes; only those caused by
        // the command should count.
        HearingOf(pDocument)->heard.clear();
        pView->SendMessage(WM_COMMAND, 3020, 0);
        Pump();
        EXPECT_EQ(pView->IsTimingThreadRunning() != FALSE, c.bStarts);
        // Exactly one start code is expected, so a start announced twice fails as well as a
        // refused one that is announced at all.
        EXPECT_EQ(HearingOf(pDocument)->Codes(UPD_RACE_START).size(), c.bStarts ? 1u : 0u);
        if (c.bStarts) {
            EXPECT_GT(pClock->Step(), 0u);
        }
        pDocument->GetRaceFile()->SetModified(FALSE, TRUE, FALSE);
        CloseNow(pDocument);
    }
}

TEST_F(RaceViewCommandsTest, TheIdleCheckRunsOnlyBetweenLiveRaces)
{
    CRFL_Document* pDocument = OpenNewRace(RaceMonitorTemplate);
    ASSERT_NE(pDocument, nullptr);
    CRaceHearing* pFrame = HearingOf(pDocument);
    CMORFL* pFile = pDocument->GetRaceFile();
    for (DWORD state : {DWORD{0}, DWORD{RACESTATE_START_REQUESTED}, DWORD{RACESTATE_RUNNING},
                        DWORD{RACESTATE_STOPPED}}) {
        pFile->SetRaceState(state, TRUE);
        pFrame->heard.clear();
        // Each pass moves the time by exactly one period, so one check falls due per pass and the
        // state decides whether it is sent.
        Advance(CRFL_View::IdleCheckPeriod);
        const bool bIdle = state == 0 || state == RACESTATE_STOPPED;
        EXPECT_EQ(pFrame->Codes(UPD_RACE_IDLE_CHECK).size(), bIdle ? 1u : 0u) << state;
    }
    pFile->SetRaceState(0, TRUE);
    CloseNow(pDocument);

    // A replay has no bikes to check.
    CRFL_Document* pRecall = OpenNewRace(RaceRecallTemplate);
    ASSERT_NE(pRecall, nullptr);
    HearingOf(pRecall)->heard.clear();
    Advance(CRFL_View::IdleCheckPeriod);
    EXPECT_TRUE(HearingOf(pRecall)->Codes(UPD_RACE_IDLE_CHECK).empty());
    CloseNow(pRecall);
}

TEST_F(RaceViewCommandsTest, TheDialogCommandsReachTheRaceDialogsOnceAndEndCancelledWithoutThem)
{
    CRFL_Document* pDocument = OpenNewRace(RaceMonitorTemplate);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    CMORFL* pFile = pDocument->GetRaceFile();

    // None installed: nothing changes.
    for (UINT nId : {3034u, 3019u, 3012u, static_cast<UINT>(ID_SETUP)})
        pView->SendMessage(WM_COMMAND, nId, 0);
    Pump();
    EXPECT_FALSE(pFile->IsModified(TRUE));

    CRecordingRFLDialogs dialogs;
    CRFLDialogs::Set(&dialogs);
    // Setup is left out of this loop because it is sent through the main frame next; sending it
    // here too would make its count 2.
    for (UINT nId : {3034u, 3019u, 3012u})
        pView->SendMessage(WM_COMMAND, nId, 0);
    // The main frame's setup command reaches the active race page.
    MainFrame()->SendMessage(WM_COMMAND, ID_SETUP, 0);
    Pump();
    EXPECT_EQ(dialogs.runs, (std::map<std::string, int>{{"comment", 1}, {"modules", 1}, {"export", 1}, {"setup", 1}}));
    EXPECT_EQ(dialogs.titles, (std::vector<CString>{"Race file comment"}));
    EXPECT_EQ(dialogs.subDeviceType, "SDE_ZENTROVA");
    EXPECT_TRUE(dialogs.bCopyDetached);
    // The export gets the race file itself, unlike the modules dialog, which gets a detached copy.
    EXPECT_EQ(dialogs.pExported, pFile);
    EXPECT_EQ(dialogs.nSetupPage, 2380u);
    // All ended as cancelled.
    EXPECT_FALSE(pFile->IsModified(TRUE));
    CloseNow(pDocument);
}

} // namespace
