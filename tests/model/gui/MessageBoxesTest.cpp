// The box helpers as the rest of the program calls them: what reaches the
// user-interface services, how answers map to IDOK and IDCANCEL, the
// shared string buffer, and the last-error box.

#include "model/gui/MessageBoxes.h"

#include "platform/base/LastError.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

// No string table entry has this id.
constexpr int kIdWithoutText = 19999;

using Kind = CRecordingUiServices::Kind;

// Puts a recording object in place of the user-interface services, so that no box opens and each
// request can be examined afterwards.
class MessageBoxesTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = AfxSetUiServices(&m_ui); }
    // The previous services go back before m_ui is destroyed, or the global pointer would be left
    // dangling. The last error is cleared because it belongs to the thread and would carry over
    // into the next test.
    void TearDown() override
    {
        AfxSetUiServices(m_previous);
        SetLastError(0);
    }

    CRecordingUiServices m_ui;
    CUiServices* m_previous = nullptr;
};

TEST_F(MessageBoxesTest, InfoMessagesReachTheServicesWithTheirTextAndFlag)
{
    EXPECT_EQ(ShowInfoMessage("Saved.", nullptr, TRUE), IDOK);
    EXPECT_EQ(ShowInfoMessageById(IDS_ALL, nullptr, FALSE), IDOK);
    // An id without text is an empty box, not an error.
    EXPECT_EQ(ShowInfoMessageById(kIdWithoutText, nullptr, FALSE), IDOK);

    const auto boxes = m_ui.CallsOf(Kind::InfoBox);
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Saved.");
    EXPECT_TRUE(boxes[0].modified);
    EXPECT_EQ(boxes[1].text, "All");
    EXPECT_FALSE(boxes[1].modified);
    EXPECT_EQ(boxes[2].text, "");
    // The total equals the number of info boxes, so no call of another kind was made.
    EXPECT_EQ(m_ui.calls.size(), 3u);
}

TEST_F(MessageBoxesTest, QuestionAnswersMapToOkAndCancel)
{
    const struct {
        QuestionAnswer answer;
        int result;
    } cases[] = {
        {QuestionAnswer::Yes, IDOK},
        {QuestionAnswer::YesToAll, IDOK},
        {QuestionAnswer::NoToAll, IDCANCEL},
        {QuestionAnswer::No, IDCANCEL},
    };
    for (const auto& c : cases) {
        // The answer has to be queued before the question is asked, since the recording services
        // reply at once from this list.
        m_ui.questionAnswers.push_back(c.answer);
        EXPECT_EQ(AskQuestion("Delete?", TRUE, FALSE, nullptr, FALSE), c.result) << static_cast<int>(c.answer);
    }
    const auto questions = m_ui.CallsOf(Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0].text, "Delete?");
    // The second argument offers No to all and the third Yes to all. The test by id passes them
    // the other way round, so swapped flags would be noticed.
    EXPECT_TRUE(questions[0].showNoToAll);
    EXPECT_FALSE(questions[0].showYesToAll);
}

TEST_F(MessageBoxesTest, QuestionByIdTakesTheStringTableText)
{
    m_ui.questionAnswers.push_back(QuestionAnswer::No);
    EXPECT_EQ(AskQuestionById(IDS_ASK_CHANGE_DEVICE, FALSE, TRUE, nullptr, TRUE), IDCANCEL);
    m_ui.questionAnswers.push_back(QuestionAnswer::Yes);
    // A question without text is still asked and its answer still counts.
    EXPECT_EQ(AskQuestionById(kIdWithoutText, FALSE, FALSE, nullptr, FALSE), IDOK);

    const auto questions = m_ui.CallsOf(Kind::QuestionBox);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Are You sure that You want to change device ?");
    EXPECT_FALSE(questions[0].showNoToAll);
    EXPECT_TRUE(questions[0].showYesToAll);
    EXPECT_TRUE(questions[0].modified);
    EXPECT_EQ(questions[1].text, "");
}

TEST_F(MessageBoxesTest, OnlyTheOrLastReaderKeepsThePreviousText)
{
    // The order of these reads matters, because they share one buffer. It holds "All" here, keeps
    // it through the missing id, and then takes the device question.
    EXPECT_EQ(GetResourceString(IDS_ALL), "All");
    EXPECT_EQ(GetResourceStringOrLast(kIdWithoutText), "All");
    EXPECT_EQ(GetResourceStringOrLast(IDS_ASK_CHANGE_DEVICE), "Are You sure that You want to change device ?");

    EXPECT_EQ(GetResourceString(kIdWithoutText), "");
    // The buffer was emptied, so there is nothing left to fall back on.
    EXPECT_EQ(GetResourceStringOrLast(kIdWithoutText), "");
}

TEST_F(MessageBoxesTest, LastErrorBoxShowsTheSystemTextOrTheMissingTextNotice)
{
    // Error 0 means nothing went wrong, so no box is expected.
    SetLastError(0);
    ShowLastErrorMessage();
    EXPECT_TRUE(m_ui.calls.empty());

    SetLastError(ERROR_FILE_NOT_FOUND);
    ShowLastErrorMessage();
    // This code has no system text, so the notice names it in lower case hexadecimal.
    SetLastError(0x7A11);
    ShowLastErrorMessage();

    const auto boxes = m_ui.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, AfxGetSystemErrorText(ERROR_FILE_NOT_FOUND));
    // Without this, the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(boxes[0].text.IsEmpty());
    EXPECT_EQ(boxes[1].text, "Error message 0x7a11 not found");
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.type, UINT{MB_OK | MB_ICONINFORMATION});
    }
}

} // namespace
