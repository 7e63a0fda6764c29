// Closing in the real main frame with the program's own pages: a file
// that was only looked at (opened, analysed, paged through) closes without
// a question; a changed one asks once, naming the file, and on Exit the
// question comes while the main frame is still on the screen.

#include "platform/afx/AfxRes.h"
#include "platform/base/UiServices.h"
#include "tests/app/RecordedHourFixture.h"
#include "tests/support/RecordedRideHour.h"
#include "views/documents/CPFL_Document.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = CRecordingUiServices::Kind;

class CloseAndSaveEndToEndTest : public RecordedHourTest {
protected:
    // The recall frame of the hour, opened by its keys as a rider opens it.
    CPFL_CldFrm* OpenHour()
    {
        testsupport::RecordRideHour("Hour.pdb", {{"Climb", 40000, 160000}});
        CPFL_CldFrm* pFrame = OpenByKeys("Hour.pdb");
        Idle();
        return pFrame;
    }
    // The pages a rider looks at, each drawn and idled, then back to the signals.
    void PageThrough(CPFL_CldFrm& frame)
    {
        for (ULONGLONG nPage : {4ull, 8ull, 1ull}) {
            frame.SwitchView(nPage, TRUE, TRUE);
            MainFrame()->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            Idle();
        }
    }
    std::vector<CRecordingUiServices::Call> Questions() const { return m_ui.CallsOf(Kind::QuestionBox); }
};

TEST_F(CloseAndSaveEndToEndTest, AFileOnlyLookedAtClosesWithoutAQuestion)
{
    CPFL_CldFrm* pFrame = OpenHour();
    ASSERT_NE(pFrame, nullptr);
    auto* pDocument = dynamic_cast<CPFL_Document*>(pFrame->GetActiveDocument());
    ASSERT_NE(pDocument, nullptr);
    PageThrough(*pFrame);
    EXPECT_FALSE(pDocument->IsModified());

    m_ui.Clear();
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    Pump();
    EXPECT_EQ(MainFrame()->GetChildFrameCount(), 0);
    EXPECT_TRUE(Questions().empty()) << Questions().front().text.GetString();
}

TEST_F(CloseAndSaveEndToEndTest, AChangedFileAsksOnceNamingIt)
{
    CPFL_CldFrm* pFrame = OpenHour();
    ASSERT_NE(pFrame, nullptr);
    auto* pDocument = dynamic_cast<CPFL_Document*>(pFrame->GetActiveDocument());
    ASSERT_NE(pDocument, nullptr);
    pDocument->GetFileObject()->SetModified(TRUE, FALSE, TRUE);
    EXPECT_TRUE(pDocument->IsModified());

    m_ui.Clear();
    m_ui.questionAnswers = {QuestionAnswer::No};
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    Pump();
    EXPECT_EQ(MainFrame()->GetChildFrameCount(), 0);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_EQ(Questions()[0].text.Find("Would You like to save changes in file(s)?"), 0);
    EXPECT_GE(Questions()[0].text.Find("Hour.pdb"), 0) << Questions()[0].text.GetString();
}

// Notes whether the main frame was on the screen when each question came.
class CFrameWatchingUi : public CRecordingUiServices {
public:
    HWND hFrame = nullptr;
    std::vector<bool> frameShown;

    QuestionAnswer QuestionBox(const CString& text, BOOL showNoToAll, BOOL showYesToAll, CWnd* pParent,
                               BOOL modified) override
    {
        frameShown.push_back(::IsWindow(hFrame) && ::IsWindowVisible(hFrame));
        return CRecordingUiServices::QuestionBox(text, showNoToAll, showYesToAll, pParent, modified);
    }
};

TEST_F(CloseAndSaveEndToEndTest, ExitAsksForEachChangedFileBeforeTheFrameGoes)
{
    // Two changed files, the second one's frame active.
    for (const char* name : {"First.pdb", "Second.pdb"}) {
        CPFL_CldFrm* pFrame = OpenPath(RecallTemplate(), testsupport::RecordRideHour(name, {{"Climb", 40000, 160000}}));
        ASSERT_NE(pFrame, nullptr);
        Idle();
        auto* pDocument = dynamic_cast<CPFL_Document*>(pFrame->GetActiveDocument());
        ASSERT_NE(pDocument, nullptr);
        pDocument->GetFileObject()->SetModified(TRUE, FALSE, TRUE);
    }

    CFrameWatchingUi ui;
    ui.hFrame = MainFrame()->GetSafeHwnd();
    ui.questionAnswers = {QuestionAnswer::Yes, QuestionAnswer::No};
    CUiServices* pPrevious = AfxSetUiServices(&ui);
    // Exit, as the File menu and Ctrl+X send it.
    MainFrame()->SendMessage(WM_COMMAND, ID_APP_EXIT);
    AfxSetUiServices(pPrevious);

    const auto questions = ui.CallsOf(Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(ui.frameShown, (std::vector<bool>{true, true}));
    EXPECT_NE(questions[0].text.Find("First.pdb") >= 0, questions[1].text.Find("First.pdb") >= 0);
    EXPECT_NE(questions[0].text.Find("Second.pdb") >= 0, questions[1].text.Find("Second.pdb") >= 0);
}

}  // namespace

