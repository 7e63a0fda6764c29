/*
 * Runs the message box, question, wait cursor and exception reporting calls against a recorder
 * that stands in for the user. Answers are queued before a call and taken from the queue by it;
 * with the queue empty a default comes back. What was asked is then read from the recorded calls,
 * either in full or picked by kind.
 */
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Installs a fresh recorder for one test and restores the previous services.
class UiServicesTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = AfxSetUiServices(&ui_); }
    // Runs before ui_ is destroyed, so the global pointer is not left on a dead object.
    void TearDown() override { AfxSetUiServices(previous_); }

    CRecordingUiServices ui_;
    CUiServices* previous_ = nullptr;
};

} // namespace

TEST_F(UiServicesTest, MessageBoxesAreRecordedAndAnsweredFromTheQueue)
{
    // The single answer is used up by the first box, which is why the second gets IDYES.
    ui_.messageBoxAnswers.push_back(IDNO);
    EXPECT_EQ(AfxMessageBox("Delete the file?", MB_YESNO | MB_ICONQUESTION), IDNO);
    // An empty queue answers with the first button.
    EXPECT_EQ(AfxMessageBox("Again?", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);

    const auto boxes = ui_.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, CString("Delete the file?"));
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(UiServicesTest, MessageBoxByIdLoadsTheText)
{
    AfxMessageBox(10014u, MB_OK);
    ASSERT_EQ(ui_.calls.size(), 1u);
    EXPECT_EQ(ui_.calls[0].text, CString("All"));
}

TEST_F(UiServicesTest, QuestionsProgressCursorAndTrash)
{
    ui_.questionAnswers.push_back(QuestionAnswer::NoToAll);
    // The first flag is recorded as showNoToAll, the second as showYesToAll and the last as
    // modified.
    EXPECT_EQ(AfxGetUiServices().QuestionBox("Overwrite?", TRUE, FALSE, nullptr, TRUE), QuestionAnswer::NoToAll);
    EXPECT_EQ(AfxGetUiServices().QuestionBox("Overwrite?", FALSE, FALSE, nullptr, FALSE), QuestionAnswer::Yes);
    const auto questions = ui_.CallsOf(CRecordingUiServices::Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[0].showNoToAll);
    EXPECT_FALSE(questions[0].showYesToAll);
    EXPECT_TRUE(questions[0].modified);

    {
        // The inner block ends the cursor's life, which must bring the depth back to 0.
        CWaitCursor wait;
        EXPECT_EQ(ui_.waitCursorDepth, 1);
    }
    EXPECT_EQ(ui_.waitCursorDepth, 0);

    CString error;
    EXPECT_FALSE(AfxGetUiServices().MoveToTrash("/tmp/x.pdb", error));
    EXPECT_FALSE(error.IsEmpty());
}

TEST_F(UiServicesTest, ExceptionsReportTheirMessage)
{
    try {
        AfxThrowFileException(CFileException::fileNotFound, 2, "Template/PersonalFileTemplate.pdb");
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
        // Must come before Delete, which ends the exception object's life. The report arrives as
        // one recorded call; had nothing been thrown, the count below would be 0.
        e->ReportError();
        e->Delete();
    }
    ASSERT_EQ(ui_.calls.size(), 1u);
    EXPECT_NE(ui_.calls[0].text.Find("PersonalFileTemplate.pdb"), -1);

    // Too small for the message: 7 characters and the terminator fit, and the call still reports
    // success.
    char buffer[8];
    CArchiveException shortRead(CArchiveException::endOfFile);
    EXPECT_TRUE(shortRead.GetErrorMessage(buffer, sizeof buffer));
    EXPECT_EQ(std::strlen(buffer), sizeof buffer - 1);  // cut, and terminated
}
