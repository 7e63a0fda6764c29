/*
 * Runs CShellFileOperation against a temporary home and a recording set of UI services, and checks
 * what reaches the shell call, what comes back through Execute's out-parameters and what happens
 * to the files. Each test writes small files, fills the source and destination lists, calls
 * SetOperationFlags and then Execute. The answers to trash requests and message boxes are scripted
 * beforehand on the fixture's services, which are installed globally for the length of a test. One
 * test swaps in services that use the real trash code, so the moved files and their info records
 * can be read back.
 */
#include "controls/shell/CShellFileOperation.h"

#include "platform/base/Trash.h"
#include "platform/base/UiServices.h"
#include "tests/support/TempTrashHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Kind = CRecordingUiServices::Kind;
using testsupport::TempTrashHome;

constexpr FILEOP_FLAGS kDeleteFlags = FOF_NOCONFIRMATION | FOF_ALLOWUNDO;   // the program's 0x50

// Keeps what the shell is handed: both path lists up to their closing
// double NUL (none for a null list) and the flags.
class CWatchedFileOperation : public CShellFileOperation {
public:
    // Holds copies rather than the shell structure's pointers, so a test can inspect the lists
    // after Execute has returned.
    struct Seen {
        std::string from;
        bool hasTo = false;
        std::string to;
        FILEOP_FLAGS fFlags = 0;
    };
    std::vector<Seen> seen;

protected:
    // Records first and then lets the base class do the work, so a test sees both the exact input
    // and the real outcome. An empty seen therefore proves that Execute gave up before this step.
    int RunShellOperation(SHFILEOPSTRUCTA* pOperation) override
    {
        Seen s;
        s.from = List(pOperation->pFrom);
        s.hasTo = pOperation->pTo != nullptr;
        s.to = List(pOperation->pTo);
        s.fFlags = pOperation->fFlags;
        seen.push_back(s);
        return CShellFileOperation::RunShellOperation(pOperation);
    }

private:
    // Copies a NUL-separated list including its two closing NULs. For "A\0B\0\0" the scan passes
    // the single NUL at index 1, stops at index 3, and 3 + 2 gives all 5 bytes. The list must end
    // in a double NUL, as nothing else ends the scan.
    static std::string List(LPCSTR p)
    {
        // A null list gives an empty string, while a list without entries would give two NULs;
        // hasTo records the difference explicitly.
        if (p == nullptr)
            return std::string();
        std::size_t n = 0;
        while (p[n] != '\0' || p[n + 1] != '\0')
            ++n;
        return std::string(p, n + 2);
    }
};

// The recording services with the real trash behind them.
class CRealTrashUiServices : public CRecordingUiServices {
public:
    // Notes the path before the move, so a failed attempt is counted too. The base version is not
    // called, which is why the paths are kept in a list of their own.
    BOOL MoveToTrash(const CString& path, CString& error) override
    {
        trashed.push_back(path.GetString());
        return AfxMoveToTrash(path, error);
    }
    std::vector<std::string> trashed;
};

class CShellFileOperationTest : public ::testing::Test {
protected:
    // AfxSetUiServices returns the services it replaces. TearDown puts them back while m_ui still
    // exists, so the global pointer never outlives the fixture.
    void SetUp() override { m_previousUi = AfxSetUiServices(&m_ui); }
    void TearDown() override { AfxSetUiServices(m_previousUi); }

    // Paths the trash was asked to take, in call order, whether or not the request was granted.
    std::vector<std::string> TrashCalls() const
    {
        std::vector<std::string> paths;
        for (const auto& call : m_ui.CallsOf(Kind::MoveToTrash))
            paths.emplace_back(call.text.GetString());
        return paths;
    }

    // Declared first, so it is set up before the services and destroyed after them. The tests'
    // relative names, such as "A", resolve beneath its root.
    TempTrashHome m_home;
    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
};

TEST_F(CShellFileOperationTest, ADeleteHandsTheShellADoubleNulListAndNoDestinations)
{
    TempTrashHome::Write("A", "a");
    TempTrashHome::Write("B", "b");
    CWatchedFileOperation operation;
    operation.AddSourceFile("A");
    operation.AddSourceFile("B");
    operation.m_destinationFiles.AddTail(CString("ignored"));   // a delete has none
    operation.SetOperationFlags(FO_DELETE, nullptr, kDeleteFlags);
    // One answer per source, as the trash is asked once for each file.
    m_ui.trashAnswers = {TRUE, TRUE};

    // The out-parameters start at the opposite of what is expected, so one that Execute failed to
    // write would show.
    BOOL bStarted = FALSE;
    int nResult = -1;
    BOOL bAborted = TRUE;
    EXPECT_TRUE(operation.Execute(&bStarted, &nResult, &bAborted));
    EXPECT_TRUE(bStarted);
    EXPECT_EQ(nResult, 0);
    EXPECT_FALSE(bAborted);
    ASSERT_EQ(operation.seen.size(), 1u);
    // The explicit length keeps the embedded NULs; built from the bare literal, the string would
    // end after "A".
    EXPECT_EQ(operation.seen[0].from, std::string("A\0B\0\0", 5));
    EXPECT_FALSE(operation.seen[0].hasTo);
    EXPECT_EQ(operation.seen[0].fFlags, kDeleteFlags);
    EXPECT_EQ(TrashCalls(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(m_ui.CallsOf(Kind::MessageBox).empty());
}

TEST_F(CShellFileOperationTest, OperationsThatCannotRunNeverReachTheShell)
{
    TempTrashHome::Write("A", "a");
    TempTrashHome::Write("B", "b");
    TempTrashHome::Write("C", "c");
    struct Case {
        const char* name;
        std::function<void(CShellFileOperation&)> prepare;
    };
    const Case cases[] = {
        {"no operation chosen",
         [](CShellFileOperation& op) { op.AddSourceFile("A"); }},
        {"no sources",
         [](CShellFileOperation& op) { op.SetOperationFlags(FO_DELETE, nullptr, kDeleteFlags); }},
        {"unknown operation",
         [](CShellFileOperation& op) {
             op.AddSourceFile("A");
             // The shell's FO_ codes run from 1 to 4, so 5 names no operation.
             op.SetOperationFlags(5, nullptr, kDeleteFlags);
         }},
        {"three sources, two destinations",
         [](CShellFileOperation& op) {
             // Three sources accept either one destination or three; two fit neither form.
             for (const char* name : {"A", "B", "C"})
                 op.AddSourceFile(name);
             op.m_destinationFiles.AddTail(CString("X"));
             op.m_destinationFiles.AddTail(CString("Y"));
             op.SetOperationFlags(FO_COPY, nullptr, FOF_NOCONFIRMATION);
         }},
        {"a move without destination",
         [](CShellFileOperation& op) {
             op.AddSourceFile("A");
             op.SetOperationFlags(FO_MOVE, nullptr, FOF_NOCONFIRMATION);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWatchedFileOperation operation;
        c.prepare(operation);
        // bStarted starts TRUE because Execute must clear it even when it refuses. The other two
        // start at -1, a value that shows whether they were written.
        BOOL bStarted = TRUE;
        int nResult = -1;
        BOOL bAborted = -1;
        EXPECT_FALSE(operation.Execute(&bStarted, &nResult, &bAborted));
        EXPECT_FALSE(bStarted);
        EXPECT_EQ(nResult, -1);   // untouched
        EXPECT_EQ(bAborted, -1);
        EXPECT_TRUE(operation.seen.empty());
    }
    EXPECT_TRUE(m_ui.calls.empty());
    for (const char* name : {"A", "B", "C"})
        EXPECT_TRUE(fs::exists(name)) << name;
}

TEST_F(CShellFileOperationTest, CopiesTakeOneFolderOrOneDestinationPerSource)
{
    TempTrashHome::Write("A", "a");
    TempTrashHome::Write("B", "b");
    TempTrashHome::Write("C", "c");
    fs::create_directory("into");

    CWatchedFileOperation intoFolder;
    for (const char* name : {"A", "B", "C"})
        intoFolder.AddSourceFile(name);
    // A single destination for several sources is taken as a folder, so the multi-destination flag
    // must stay clear.
    intoFolder.m_destinationFiles.AddTail(CString("into"));
    intoFolder.SetOperationFlags(FO_COPY, nullptr, FOF_NOCONFIRMATION);
    BOOL bStarted = FALSE;
    EXPECT_TRUE(intoFolder.Execute(&bStarted));
    EXPECT_TRUE(bStarted);
    ASSERT_EQ(intoFolder.seen.size(), 1u);
    EXPECT_EQ(intoFolder.seen[0].to, std::string("into\0\0", 6));
    EXPECT_EQ(intoFolder.seen[0].fFlags & FOF_MULTIDESTFILES, 0);
    // Adding 32 turns the upper-case name into its lower-case letter, which is the content written
    // above: "A" holds "a".
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(TempTrashHome::Read(fs::path("into") / name), std::string(1, static_cast<char>(name[0] + 32)));

    CWatchedFileOperation paired;
    paired.AddSourceFile("A");
    paired.AddSourceFile("B");
    paired.m_destinationFiles.AddTail(CString("A copy"));
    // As many destinations as sources pairs them by position, and Execute itself adds
    // FOF_MULTIDESTFILES, which the caller did not pass.
    paired.m_destinationFiles.AddTail(CString("into\\B copy"));
    paired.SetOperationFlags(FO_COPY, nullptr, FOF_NOCONFIRMATION);
    EXPECT_TRUE(paired.Execute());
    ASSERT_EQ(paired.seen.size(), 1u);
    EXPECT_EQ(paired.seen[0].to, std::string("A copy\0into\\B copy\0\0", 20));
    EXPECT_EQ(paired.seen[0].fFlags & FOF_MULTIDESTFILES, FOF_MULTIDESTFILES);
    EXPECT_EQ(TempTrashHome::Read("A copy"), "a");
    EXPECT_EQ(TempTrashHome::Read("into/B copy"), "b");
    EXPECT_TRUE(fs::exists("A"));
}

TEST_F(CShellFileOperationTest, ADeleteMovesTheFilesIntoTheUsersTrash)
{
    CRealTrashUiServices realTrash;
    // Replaces the fixture's services for this run only. They are reinstalled right after Execute,
    // because realTrash is a local and must not stay registered once it is gone.
    AfxSetUiServices(&realTrash);
    TempTrashHome::Write("PersonalFiles/Anna.pdb", "anna");
    TempTrashHome::Write("PersonalFiles/Ben.pdb", "ben");
    CShellFileOperation operation;
    operation.AddSourceFile("PersonalFiles\\Anna.pdb");
    // One source is relative with a backslash, the other absolute; both must end up with their
    // full path in the trash's info record.
    operation.AddSourceFile((m_home.Root() / "PersonalFiles/Ben.pdb").c_str());
    operation.SetOperationFlags(FO_DELETE, nullptr, kDeleteFlags);

    EXPECT_TRUE(operation.Execute());
    AfxSetUiServices(&m_ui);
    EXPECT_EQ(realTrash.trashed.size(), 2u);
    for (const char* name : {"Anna.pdb", "Ben.pdb"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(m_home.Root() / "PersonalFiles" / name));
        EXPECT_TRUE(fs::exists(m_home.Trash() / "files" / name));
        const std::string info = TempTrashHome::Read(m_home.Trash() / "info" / (std::string(name) + ".trashinfo"));
        EXPECT_NE(info.find("Path=" + (m_home.Root() / "PersonalFiles" / name).string() + "\n"), std::string::npos)
            << info;
    }
    EXPECT_EQ(TempTrashHome::Read(m_home.Trash() / "files/Anna.pdb"), "anna");
    EXPECT_TRUE(realTrash.CallsOf(Kind::MessageBox).empty());
}

TEST_F(CShellFileOperationTest, ARefusingTrashDeletesNothingAndFails)
{
    // With and without the undo flag: nothing is ever deleted for good.
    for (const FILEOP_FLAGS fFlags : {kDeleteFlags, static_cast<FILEOP_FLAGS>(FOF_NOCONFIRMATION)}) {
        SCOPED_TRACE(fFlags);
        // Both passes share one fixture, so the calls of the first must not count in the second.
        m_ui.Clear();
        TempTrashHome::Write("A", "a");
        TempTrashHome::Write("B", "b");
        CShellFileOperation operation;
        operation.AddSourceFile("A");
        operation.AddSourceFile("B");
        operation.SetOperationFlags(FO_DELETE, nullptr, fFlags);
        // One refusal is enough, since B must never be asked about.
        m_ui.trashAnswers = {FALSE};

        BOOL bStarted = FALSE;
        int nResult = 0;
        BOOL bAborted = FALSE;
        EXPECT_FALSE(operation.Execute(&bStarted, &nResult, &bAborted));
        EXPECT_TRUE(bStarted);
        EXPECT_NE(nResult, 0);
        EXPECT_TRUE(bAborted);
        EXPECT_EQ(TempTrashHome::Read("A"), "a");
        EXPECT_EQ(TempTrashHome::Read("B"), "b");
        // The first refusal stops the run, and the user is told why.
        EXPECT_EQ(TrashCalls(), std::vector<std::string>{"A"});
        const auto boxes = m_ui.CallsOf(Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
        EXPECT_NE(boxes[0].text.Find("\"A\""), -1) << boxes[0].text;
        EXPECT_NE(boxes[0].text.Find("No trash is available."), -1) << boxes[0].text;
    }
}

TEST_F(CShellFileOperationTest, ADeclinedDeleteIsNoSuccess)
{
    TempTrashHome::Write("A", "a");
    CShellFileOperation operation;
    operation.AddSourceFile("A");
    // Without FOF_NOCONFIRMATION the question is put through the message box service, where the
    // scripted IDNO declines it.
    operation.SetOperationFlags(FO_DELETE, nullptr, FOF_ALLOWUNDO);   // the user confirms
    m_ui.messageBoxAnswers = {IDNO};

    int nResult = -1;
    BOOL bAborted = FALSE;
    // The started flag is optional and may be null. With a result of 0, only the return value and
    // bAborted tell a declined delete from a completed one.
    EXPECT_FALSE(operation.Execute(nullptr, &nResult, &bAborted));
    EXPECT_EQ(nResult, 0);   // the shell itself answers 0 to a declined question
    EXPECT_TRUE(bAborted);
    EXPECT_TRUE(TrashCalls().empty());
    EXPECT_TRUE(fs::exists("A"));
    const auto boxes = m_ui.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Move \"A\" to the trash?");
}

}  // namespace
