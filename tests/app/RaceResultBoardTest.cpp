// The result board: its lines for rankings with and without disqualified
// racers, the time format, a board too long for its 40 lines, and the
// board the program's own dialogs open at the end of a live race with
// "SemaphoreAfterFinish" on, as the rider sees it.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/CMorvexRFLDialogs.h"
#include "dialogs/races/CDlgRFL_Semaphore.h"
#include "platform/display/CHeadlessDisplay.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "tests/app/ModalDialogProbe.h"
#include "tests/app/RaceDocumentFixture.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Racer = CDlgRFL_Semaphore::Racer;

// Checks the result board first as plain text lines built from ranked and disqualified racers,
// then as the window a finished live race opens. The text tests go through Lines, which turns the
// CString lines into std::string so that whole boards compare in one step. The window test
// registers the program's dialogs, reports both racers finished, and copies texts, positions and a
// screenshot inside a probe callback while the modal board is up; the later checks use those
// copies.
std::vector<std::string> Lines(const std::vector<Racer>& ranked, const std::vector<Racer>& disqualified)
{
    std::vector<std::string> lines;
    for (const CString& line : CDlgRFL_Semaphore::BoardLines(ranked, disqualified))
        lines.emplace_back(line.GetString());
    return lines;
}

TEST(RaceResultBoardLinesTest, TheRankingThenTheDisqualifiedRacersAfterABlankLine)
{
    // Times are in hundredths of a second: 8345.0 is 83.45 s and shows as 0:01:23.45. The half in
    // 9012.5 is dropped, giving 0:01:30.12, and 365432 is 3654.32 s, which carries into the hours
    // as 1:00:54.32.
    const Racer anna{"Berg", "Anna", 8345.0};
    const Racer bea{"Cole", "Bea", 9012.5};
    const Racer cid{"Dahl", "Cid", 365432.0};
    const Racer dora{"Eck", "Dora", -1.0};
    const std::string header = "RANKING:                                     TIME";
    struct Case {
        std::vector<Racer> ranked;
        std::vector<Racer> disqualified;
        std::vector<std::string> lines;
    };
    // Trailing spaces count in the comparison: the line between the lists is 13 spaces, not empty,
    // and a ranked racer without a time is padded while a disqualified one is not. Numbering
    // restarts at 01 for the disqualified, and an empty list leaves out its heading.
    const Case cases[] = {
        {{anna, bea, cid},
         {},
         {header, "01. Berg Anna                                0:01:23.45",
          "02. Cole Bea                                 0:01:30.12",
          "03. Dahl Cid                                 1:00:54.32"}},
        {{anna, bea},
         {dora},
         {header, "01. Berg Anna                                0:01:23.45",
          "02. Cole Bea                                 0:01:30.12", std::string(13, ' '), "DISQUALIFIED:",
          "01. Eck Dora"}},
        {{}, {dora, anna}, {"DISQUALIFIED:", "01. Eck Dora", "02. Berg Anna"}},
        // No time: the time column stays empty.
        {{dora}, {}, {header, "01. Eck Dora                                           "}},
        {{}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.ranked, c.disqualified), c.lines);
    EXPECT_EQ(CDlgRFL_Semaphore::FormatTime(8345.0), "0:01:23.45");
    // A value only just below zero already means no time; cut to a whole number first, it would
    // become 0 and pass for a time.
    EXPECT_EQ(CDlgRFL_Semaphore::FormatTime(-0.01), "");
}

TEST(RaceResultBoardLinesTest, ABoardOfMoreThanFortyLinesEndsInAnEllipsis)
{
    std::vector<Racer> ranked(30, Racer{"Berg", "Anna", 100.0});
    const std::vector<Racer> disqualified(10, Racer{"Eck", "Dora", -1.0});
    // Header, 30, blank, heading, 10: 43 lines.
    const std::vector<std::string> lines = Lines(ranked, disqualified);
    ASSERT_EQ(lines.size(), 40u);
    // Index 0 is the header, 1 to 30 the ranking and 31 the blank line, so the heading is at 32
    // and the disqualified start at 33. Index 38 is then number 06, and the ellipsis takes the
    // place of 07 to 10.
    EXPECT_EQ(lines[32], "DISQUALIFIED:");
    EXPECT_EQ(lines[38], "06. Eck Dora");
    EXPECT_EQ(lines[39], "...");
    // Exactly 40 lines are all shown.
    ranked.resize(27);
    const std::vector<std::string> full = Lines(ranked, disqualified);
    ASSERT_EQ(full.size(), 40u);
    EXPECT_EQ(full.back(), "10. Eck Dora");
}

class RaceResultBoardTest : public RaceDocumentTest {
protected:
    // The registered dialogs object is a local of the test body. Clearing the pointer here, rather
    // than at the end of the body, also covers an ASSERT that returns early, and does it before
    // the base class tears down.
    void TearDown() override
    {
        CRFLDialogs::Set(nullptr);
        RaceDocumentTest::TearDown();
    }
};

TEST_F(RaceResultBoardTest, TheEndOfALiveRaceShowsBothRacersWithTheirTimesOnTheBoard)
{
    CMorvexRFLDialogs dialogs;
    CRFLDialogs::Set(&dialogs);
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameterBool("Setup_Race_SemaphoreAfterFinish", TRUE));
    const CString path = MakeRace(COleDateTime(2025, 7, 2, 10, 0, 0), 400.0, 2);
    RunAndSave(path, "Sprint");
    CRFL_Document* pDocument = OpenRace(RaceMonitorTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = ViewOf(pDocument);
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(pView->m_bSemaphoreAfterFinish);
    CMORFL* pFile = pDocument->GetRaceFile();
    pFile->SetRaceState(RACESTATE_RUNNING, TRUE);
    pView->ResetRaceLists();
    std::vector<CMORFL_Person*> racers;
    for (int i = 0; i < pFile->GetChildCount(); ++i)
        if (auto* pRacer = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)))
            racers.push_back(pRacer);
    ASSERT_EQ(racers.size(), 2u);
    // Bea crosses the line first.
    const double times[] = {9012.0, 8345.0};
    // Anna, racers[0], gets 9012 (90.12 s) and Bea, racers[1], gets 8345 (83.45 s), so the ranking
    // has to reverse their order in the file.
    for (size_t i = 0; i < racers.size(); ++i) {
        // As the race track does at its first update.
        racers[i]->CollectModules();
        ASSERT_NE(racers[i]->GetTimeModule(), nullptr);
        racers[i]->GetTimeModule()->AppendRaceValue(times[i]);
    }

    // The probe callback fills these while the board exists, and they are checked after it has
    // closed, so they hold copies and no window pointers.
    std::vector<std::string> shown;
    std::vector<CRect> lineRects;   // in the window's picture
    CRect rcFirst;
    int nWindowWidth = 0;
    std::string shot;
    testsupport::CModalDialogProbe<CDlgRFL_Semaphore> probe;
    ASSERT_TRUE(probe.Create());
    probe.endCommand = IDOK;
    probe.probe = [&](CDlgRFL_Semaphore& board) {
        for (int i = 0; i < CDlgRFL_Semaphore::LineCount; ++i)
            shown.emplace_back(board.GetLine(i).GetText().TrimRight().GetString());
        // GetWindowRect answers in screen coordinates. This line is moved into client coordinates
        // for the position check, while lineRects are measured from the window's outer corner to
        // match the screenshot.
        board.GetLine(0).GetWindowRect(&rcFirst);
        board.ScreenToClient(&rcFirst);
        // All 40 lines on the board, OK below the last.
        CRect rcClient;
        CRect rcLast;
        CRect rcOk;
        board.GetClientRect(&rcClient);
        board.GetLine(CDlgRFL_Semaphore::LineCount - 1).GetWindowRect(&rcLast);
        board.ScreenToClient(&rcLast);
        board.GetDlgItem(IDOK)->GetWindowRect(&rcOk);
        board.ScreenToClient(&rcOk);
        EXPECT_LE(rcLast.bottom, rcClient.bottom);
        EXPECT_GE(rcOk.top, rcLast.bottom);
        EXPECT_LE(rcOk.bottom, rcClient.bottom);

        CRect rcWindow;
        board.GetWindowRect(&rcWindow);
        nWindowWidth = rcWindow.Width();
        for (int i = 0; i < 6; ++i) {
            CRect rc;
            board.GetLine(i).GetWindowRect(&rc);
            rc.OffsetRect(-rcWindow.left, -rcWindow.top);
            lineRects.push_back(rc);
        }
        shot = shelltest::ScreenshotPath("race_board", "result_board.png");
        GetHeadlessDisplay()->Screenshot(board.GetSafeHwnd(), shot.c_str());
    };
    // Armed before the finishes are reported, because a modal board runs its own message loop and
    // needs the probe to end it with IDOK.
    probe.Arm();
    for (size_t i : {size_t{1}, size_t{0}})
        pView->OnBroadcast(UPD_RACER_FINISHED, reinterpret_cast<INT_PTR>(racers[i]), 0, 0, 0, 0);
    Pump();
    probe.DestroyWindow();
    ASSERT_TRUE(probe.bRan) << "the board opened";

    ASSERT_EQ(shown.size(), 40u);
    EXPECT_EQ(shown[0], "RANKING:                                     TIME");
    // Each line is padded to its 58 characters.
    EXPECT_EQ(shown[1], "01. Berg Bea                                 0:01:23.45");
    EXPECT_EQ(shown[2], "02. Berg Anna                                0:01:30.12");
    for (size_t i = 3; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], "") << i;
    // The first line at (7, 6), 22 high.
    EXPECT_EQ(rcFirst.TopLeft(), CPoint(7, 6));
    EXPECT_EQ(rcFirst.Height(), 22);
    EXPECT_EQ(rcFirst.Width(), nWindowWidth - 13);
    ASSERT_EQ(lineRects.size(), 6u);
    {
        // Black all round, the lit dots of the first lines in the board's yellow.
        const testsupport::PngPixels png(shot);
        ASSERT_TRUE(png.Ok());
        const COLORREF crOn = RGB(255, 255, 0);
        auto lit = [crOn](COLORREF c) { return c == crOn; };
        // The header and the two racers must show real text, hence more than 100 lit pixels, while
        // the three unused lines may not have one.
        for (int i = 0; i < 6; ++i)
            if (i < 3)
                EXPECT_GT(png.Count(lineRects[static_cast<size_t>(i)], lit), 100) << i;
            else
                EXPECT_EQ(png.Count(lineRects[static_cast<size_t>(i)], lit), 0) << i;
        // Between the lines, the board is black.
        const CRect gap(lineRects[0].left, lineRects[0].bottom, lineRects[0].right, lineRects[1].top);
        EXPECT_EQ(png.Count(gap, [](COLORREF c) { return c == RGB(0, 0, 0); }), gap.Width() * gap.Height());
    }
    m_ui.questionAnswers = {QuestionAnswer::No};
    CloseNow(pDocument);
    // The picture stays on disk when a check failed, or when MORVEX_KEEP_SCREENSHOTS is set at
    // all, even to an empty value.
    if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
        shelltest::RemoveScreenshots({shot});
}

} // namespace
