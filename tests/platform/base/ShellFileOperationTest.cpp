/*
 * Runs shell copy, move, rename and delete operations on small files and checks the return code,
 * the abort flag, the files left behind and the message boxes shown. The fixture puts a recording
 * object in place of the user interface services; tests queue its answers beforehand and read its
 * calls afterwards. Run builds the operation from two readable lists and keeps it in the fixture,
 * so a test can inspect the outcome after the call.
 */
#include "platform/base/ShellFileOperation.h"

#include "platform/base/LastError.h"
#include "platform/base/UiServices.h"
#include "tests/support/TempTrashHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Kind = CRecordingUiServices::Kind;
using testsupport::TempTrashHome;

class ShellFileOperationTest : public ::testing::Test {
protected:
    // The previous services are kept and put back in TearDown, because the recorder is a member
    // and is destroyed with the fixture.
    void SetUp() override { m_previousUi = AfxSetUiServices(&m_ui); }
    void TearDown() override { AfxSetUiServices(m_previousUi); }

    // Runs one operation on lists written with '|' for the NULs.
    int Run(UINT wFunc, const std::string& from, const std::string& to, FILEOP_FLAGS fFlags)
    {
        // The lists are members because m_op holds pointers into them after Run has returned.
        m_from = List(from);
        m_to = List(to);
        m_op = SHFILEOPSTRUCTA{};
        m_op.wFunc = wFunc;
        m_op.pFrom = m_from.c_str();
        // An empty target stands for no target at all, so a null pointer is passed and not an
        // empty list.
        m_op.pTo = to.empty() ? nullptr : m_to.c_str();
        m_op.fFlags = fFlags;
        // Starts at -1, which counts as true, so a test expecting false passes only if the
        // operation has written the flag.
        m_op.fAnyOperationsAborted = -1;
        return SHFileOperationA(&m_op);
    }

    // Builds a list ended by two NULs: "a|b" becomes a, NUL, b, NUL, NUL. Empty text gives just
    // the two NULs, which is a list without names.
    static std::string List(std::string text)
    {
        for (char& c : text)
            c = c == '|' ? '\0' : c;
        return text + std::string(2, '\0');
    }

    std::vector<CRecordingUiServices::Call> Boxes() const { return m_ui.CallsOf(Kind::MessageBox); }

    TempTrashHome m_home;
    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    std::string m_from;
    std::string m_to;
    SHFILEOPSTRUCTA m_op{};
};

TEST_F(ShellFileOperationTest, CopiesAndMovesFindTheirTargets)
{
    TempTrashHome::Write("a.pdb", "a");
    TempTrashHome::Write("b.pdb", "b");
    TempTrashHome::Write("tree/sub/c.txt", "c");

    // One source, one name: the copy's name.
    EXPECT_EQ(Run(FO_COPY, "a.pdb", "a2.pdb", FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(m_op.fAnyOperationsAborted);
    EXPECT_EQ(TempTrashHome::Read("a2.pdb"), "a");
    // A folder goes whole.
    EXPECT_EQ(Run(FO_COPY, "tree", "tree2", FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(TempTrashHome::Read("tree2/sub/c.txt"), "c");
    // Several sources into one folder, made when it is missing.
    EXPECT_EQ(Run(FO_MOVE, "a.pdb|b.pdb", "moved", FOF_NOCONFIRMATION), 0);
    EXPECT_EQ(TempTrashHome::Read("moved/a.pdb"), "a");
    EXPECT_EQ(TempTrashHome::Read("moved/b.pdb"), "b");
    // A move must also remove the source; a plain copy would pass the two checks before this one.
    EXPECT_FALSE(fs::exists("a.pdb"));
    // One target per source, paired in order.
    EXPECT_EQ(Run(FO_COPY, "moved/a.pdb|moved/b.pdb", "x.pdb|y.pdb", FOF_NOCONFIRMATION | FOF_MULTIDESTFILES), 0);
    EXPECT_EQ(TempTrashHome::Read("x.pdb"), "a");
    EXPECT_EQ(TempTrashHome::Read("y.pdb"), "b");
    // No flag suppresses questions here, but the new name is free, so no box is expected.
    EXPECT_EQ(Run(FO_RENAME, "x.pdb", "renamed.pdb", 0), 0);
    EXPECT_EQ(TempTrashHome::Read("renamed.pdb"), "a");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ShellFileOperationTest, AReplacedFileIsConfirmedUnlessAskedNotTo)
{
    TempTrashHome::Write("new.pdb", "new");
    TempTrashHome::Write("old.pdb", "old");
    // Queues the answer No. Declining is not a failure: the call still returns 0 and reports the
    // refusal through the abort flag.
    m_ui.messageBoxAnswers = {IDNO};
    EXPECT_EQ(Run(FO_COPY, "new.pdb", "old.pdb", 0), 0);
    EXPECT_TRUE(m_op.fAnyOperationsAborted);
    EXPECT_EQ(TempTrashHome::Read("old.pdb"), "old");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));

    // Drops the recorded box, so the later check sees just the second run.
    m_ui.Clear();
    EXPECT_EQ(Run(FO_MOVE, "new.pdb", "old.pdb", FOF_NOCONFIRMATION), 0);
    EXPECT_FALSE(m_op.fAnyOperationsAborted);
    EXPECT_EQ(TempTrashHome::Read("old.pdb"), "new");
    EXPECT_FALSE(fs::exists("new.pdb"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ShellFileOperationTest, FailuresStopTheRunAndAreShownUnlessAskedNotTo)
{
    TempTrashHome::Write("a.pdb", "a");
    TempTrashHome::Write("b.pdb", "b");
    struct Case {
        UINT wFunc;
        const char* from;
        const char* to;
        FILEOP_FLAGS fFlags;
        int nResult;
        bool bShown;
    };
    // In the cases with several sources the missing file comes first, so the valid a.pdb behind it
    // shows whether the run really stopped. A rename onto an existing file is an error, not a
    // question.
    const Case cases[] = {
        {FO_COPY, "none.pdb|a.pdb", "c.pdb", FOF_NOCONFIRMATION, ERROR_FILE_NOT_FOUND, true},
        {FO_COPY, "none.pdb", "c.pdb", FOF_NOCONFIRMATION | FOF_NOERRORUI, ERROR_FILE_NOT_FOUND, false},
        {FO_DELETE, "none.pdb|a.pdb", "", FOF_NOCONFIRMATION, ERROR_FILE_NOT_FOUND, true},
        {FO_RENAME, "a.pdb", "b.pdb", 0, ERROR_ALREADY_EXISTS, true},
        // Lists and operations that do not fit are refused before anything runs.
        {FO_COPY, "a.pdb|b.pdb", "c.pdb", FOF_NOCONFIRMATION | FOF_MULTIDESTFILES, ERROR_INVALID_PARAMETER, false},
        {FO_MOVE, "a.pdb", "", FOF_NOCONFIRMATION, ERROR_INVALID_PARAMETER, false},
        {FO_COPY, "", "c.pdb", FOF_NOCONFIRMATION, ERROR_INVALID_PARAMETER, false},
        {0, "a.pdb", "c.pdb", FOF_NOCONFIRMATION, ERROR_INVALID_PARAMETER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        m_ui.Clear();
        EXPECT_EQ(Run(c.wFunc, c.from, c.to, c.fFlags), c.nResult);
        const auto boxes = Boxes();
        // Has to be an ASSERT, since boxes[0] is read next and would not exist if no box had been
        // recorded.
        ASSERT_EQ(boxes.size(), c.bShown ? 1u : 0u);
        if (c.bShown) {
            EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
            EXPECT_TRUE(boxes[0].text.Find("none.pdb") != -1 || boxes[0].text.Find("a.pdb") != -1) << boxes[0].text;
        }
        EXPECT_TRUE(m_ui.CallsOf(Kind::MoveToTrash).empty());
        // Both files must be unchanged after every case, which also gives the next case the same
        // starting point.
        EXPECT_EQ(TempTrashHome::Read("a.pdb"), "a");
        EXPECT_EQ(TempTrashHome::Read("b.pdb"), "b");
        EXPECT_FALSE(fs::exists("c.pdb"));
    }
}

TEST_F(ShellFileOperationTest, ADeleteAsksOnceForAllItems)
{
    TempTrashHome::Write("a.pdb", "a");
    TempTrashHome::Write("b.pdb", "b");
    // One answer covers both items, while the trash gets one call, and so one answer, per item.
    m_ui.messageBoxAnswers = {IDYES};
    m_ui.trashAnswers = {TRUE, TRUE};
    EXPECT_EQ(Run(FO_DELETE, "a.pdb|b.pdb", "", FOF_ALLOWUNDO), 0);
    EXPECT_FALSE(m_op.fAnyOperationsAborted);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Move these 2 items to the trash?");
    EXPECT_EQ(m_ui.CallsOf(Kind::MoveToTrash).size(), 2u);
}

}  // namespace
