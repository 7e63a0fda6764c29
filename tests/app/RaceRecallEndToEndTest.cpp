// A stored race recalled from the Race menu of the real main frame on the
// headless display: "Open Race from database..." opens the race page with
// the race file list in the race directories tree; the comment edited
// through the race page makes the close ask, and Yes saves it.

#include "platform/afx/CTreeCtrl.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/Gdiplus.h"
#include "race/CRFLDialogs.h"
#include "race/CRFL_Bar_Race_RaceTrack.h"
#include "race/CRFL_Bar_Race_Semaphore.h"
#include "res/resource.h"
#include "tests/app/RaceDocumentFixture.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/DaoQueryRows.h"
#include "tests/support/PngPixels.h"
#include "views/documents/ActiveFrameLookups.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class CFindRaceDialogs : public CTestShellDialogs {
public:
    BOOL RunFindRaces(std::vector<CString>& paths) override
    {
        ++nFinds;
        paths = found;
        return !found.empty();
    }
    std::vector<CString> found;
    int nFinds = 0;
};

class CCommentDialogs : public CRFLDialogs {
public:
    INT_PTR RunComment(CString& strText, LPCTSTR, CWnd*) override
    {
        strText = "Wet track";
        return IDOK;
    }
    INT_PTR RunEditRaceModules(CMorvexObj*, LPCTSTR, CWnd*) override { return IDCANCEL; }
    INT_PTR RunExportRacers(CMORFL*, CWnd*) override { return IDCANCEL; }
    INT_PTR RunResultBoard(int, CWnd*) override { return IDCANCEL; }
    INT_PTR OpenRaceSetup(CMORFL*, UINT, DWORD&) override { return IDCANCEL; }
};

class RaceRecallEndToEndTest : public RaceDocumentTest {
protected:
    void BeforeStart() override
    {
        RaceDocumentTest::BeforeStart();
        CShellDialogs::Set(&m_dialogs);
    }
    void TearDown() override
    {
        CRFLDialogs::Set(nullptr);
        RaceDocumentTest::TearDown();
    }
    // As the program's message loop: the queue emptied, then the idle
    // update of the frames and their bars, then what that queued.
    void Idle()
    {
        Pump();
        m_app->OnIdle(0);
        Pump();
    }
    CFindRaceDialogs m_dialogs;
};

TEST_F(RaceRecallEndToEndTest, ARecalledRaceShowsItsPageAndSavesItsEditedCommentOnClose)
{
    const CString path = MakeRace(COleDateTime(2025, 5, 4, 11, 15, 0), 500.0, 2);
    RunAndSave(path, "Derby");
    const CString stored =
        (std::filesystem::path(path.GetString()).parent_path() / "RACE_Derby_04052025_111500.rdb").string().c_str();
    m_dialogs.found = {path};

    MainFrame()->SendMessage(WM_COMMAND, ID_RACE_OPEN_DATABASE, 0);
    Pump();
    ASSERT_EQ(m_dialogs.nFinds, 1);
    auto* pFrame = dynamic_cast<CRFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pFrame, nullptr);
    auto* pDocument = dynamic_cast<CRFL_Document_Recall*>(pFrame->GetAttachedDocument());
    ASSERT_NE(pDocument, nullptr);
    CRFL_View* pView = pDocument->GetRaceView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_EQ(pView->GetViewType(), 128u);
    EXPECT_EQ(HearingOf(pFrame)->Codes(UPD_RACE_RECALL_VIEW_READY).size(), 1u);

    // The race directories tree holds the recall's file list.
    CTreeCtrl* pTree = MainFrame()->GetRaceDirectoriesTreeCtrl();
    ASSERT_NE(pTree, nullptr);
    ASSERT_NE(pDocument->m_pObjectTree->GetTreeItem(), nullptr);
    EXPECT_EQ(pTree->GetSelectedItem(), pDocument->m_pObjectTree->GetTreeItem());
    EXPECT_EQ(pTree->GetItemText(pDocument->m_pObjectTree->GetTreeItem()), "Recall Files");

    Idle();
    const std::string shot = shelltest::ScreenshotPath("race_recall", "race_recall_page.png");
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->GetSafeHwnd(), shot.c_str()));
    {
        // Each racer's lane in the page colour, its start number on the
        // racer's colour; the board's black panel below the tracks.
        const testsupport::PngPixels png(shot);
        ASSERT_TRUE(png.Ok());
        const COLORREF crPage = pView->m_colors[0] & 0xFFFFFF;
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            auto* pTrack = dynamic_cast<CRFL_Bar_Race_RaceTrack*>(pFrame->GetRaceTrackBar(i));
            ASSERT_NE(pTrack, nullptr);
            const CRect rc = InShot(*pTrack);
            const int h = pView->m_nRowHeight;
            ASSERT_GT(h, 0);
            const CRect lane(rc.left + h + 6, rc.top + 3, rc.right - pView->m_nRightMargin - 2, rc.bottom - 3);
            const int nLane = png.Count(lane, [crPage](COLORREF c) { return c == crPage; });
            EXPECT_GT(nLane, lane.Width() * lane.Height() / 2);
            const COLORREF crRacer = Gdiplus::Color(pTrack->GetRacer()->m_dwColor).ToCOLORREF();
            const CRect number(rc.left + 3, rc.top + 4, rc.left + 3 + h / 2, rc.top + 4 + h / 4);
            EXPECT_GT(png.Count(number, [crRacer](COLORREF c) { return c == crRacer; }), 0);
        }
        // The scales above and below the tracks: labels in the text colour,
        // the lower one on its base line along the track area.
        const COLORREF crText = pView->m_colors[2] & 0xFFFFFF;
        auto inText = [crText](COLORREF c) { return c == crText; };
        // Labels are smoothed: anything off the page colour is ink.
        auto ink = [crPage](COLORREF c) { return c != crPage; };
        ASSERT_NE(pFrame->GetDistanceTopBar(), nullptr);
        ASSERT_NE(pFrame->GetDistanceBottomBar(), nullptr);
        const CRect top = InShot(*pFrame->GetDistanceTopBar());
        const CRect bottom = InShot(*pFrame->GetDistanceBottomBar());
        EXPECT_LE(top.bottom, InShot(*pFrame->GetRaceTrackBar(0)).top);
        EXPECT_GE(bottom.top, InShot(*pFrame->GetRaceTrackBar(1)).bottom);
        const int x0 = top.left + 1 + pView->m_nLeftMargin + 1;
        EXPECT_GT(png.Count(CRect(x0, top.top + 2, top.right, top.bottom - 5), ink), 100);
        CRect inner;
        pFrame->GetDistanceBottomBar()->GetClientRect(&inner);
        pFrame->GetDistanceBottomBar()->ClientToScreen(&inner);
        CRect rcMain;
        MainFrame()->GetWindowRect(&rcMain);
        inner.OffsetRect(-rcMain.left, -rcMain.top);
        const int nScale = CRFL_Bar_Race_RaceTrack::ScaleWidth(0, inner.Width(), pView->m_nLeftMargin,
                                                               pView->m_nRightMargin);
        const int bx0 = inner.left + pView->m_nLeftMargin + 1;
        EXPECT_EQ(png.Count(CRect(bx0, inner.top, bx0 + nScale, inner.top + 1), inText), nScale);
        // The lower labels end 17 pixels below the top: whole, not cut by the bar.
        EXPECT_GE(inner.Height(), 17);
        EXPECT_GT(png.Count(CRect(bx0, inner.top + 5, inner.right, inner.bottom), ink), 100);

        CWnd* pBoard = pFrame->GetSemaphoreBar();
        ASSERT_NE(pBoard, nullptr);
        const CRect board = InShot(*pBoard);
        ASSERT_GT(board.top, InShot(*pFrame->GetRaceTrackBar(1)).top);
        const CRect panel(board.left + 4, board.bottom - 12, board.right - 4, board.bottom - 4);
        EXPECT_GT(png.Count(panel, [](COLORREF c) { return c == RGB(0, 0, 0); }), panel.Width() * panel.Height() / 2);
    }

    CCommentDialogs comments;
    CRFLDialogs::Set(&comments);
    pView->SendMessage(WM_COMMAND, 3034, 0);
    EXPECT_EQ(pDocument->GetRaceFile()->m_strComment, "Wet track");

    m_ui.Clear();
    m_ui.questionAnswers = {QuestionAnswer::Yes};
    pFrame->SendMessage(WM_CLOSE, 0, 0);
    Pump();
    const auto questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Would You like to save changes in Race file?");
    EXPECT_EQ(MainFrame()->MDIGetActive(), nullptr);

    // Saved, and under its stored name.
    ASSERT_TRUE(std::filesystem::exists(stored.GetString()));
    CDaoDatabase db;
    db.Open(stored, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
    EXPECT_EQ(DaoQueryRows(db, "SELECT Comment FROM [GENERAL]"), std::vector<std::string>{"Wet track"});
    if (!HasFailure())
        shelltest::RemoveScreenshots({shot});
}

} // namespace
