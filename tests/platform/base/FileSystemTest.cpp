/*
 * Checks the Windows file calls on a file system that tells upper and lower case apart: names in
 * any case and with backslashes must find the real entries, and failures must leave the Windows
 * error codes. The fixture gives each test an empty temporary folder as its current directory, so
 * relative paths stay inside it. Files are prepared and inspected through the standard library,
 * which keeps the checks independent of the calls under test. Injected faults make writes, syncs
 * and renames fail at a chosen call, to show what a broken copy or move leaves behind. A last
 * test, without the fixture, looks up the program's own folder.
 */
#include "platform/base/FaultInjection.h"
#include "platform/base/FileSystem.h"
#include "platform/base/LastError.h"
#include "platform/base/SystemTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder that is the current directory for the test.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Remembered first, because the current directory belongs to the whole process and has to
        // be restored for later tests.
        m_previous = fs::current_path();
        m_root = MakeTempFolder(fs::temp_directory_path());
        fs::current_path(m_root);
    }
    void TearDown() override
    {
        // Clears a fault that a test left armed, then leaves the folder before removing it with
        // all its contents.
        AfxFaultReset();
        fs::current_path(m_previous);
        fs::remove_all(m_root);
    }

    // mkdtemp replaces the six X characters in place and creates the folder. The result is
    // canonical, so it compares equal to the current path even if the temporary directory is
    // reached through a link. An empty path means that the folder could not be made.
    static fs::path MakeTempFolder(const fs::path& in)
    {
        std::string pattern = (in / "morvex_fs_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return fs::path();
        return fs::canonical(pattern);
    }
    // Creates or overwrites the file under exactly this spelling; the stream closes at the end of
    // the statement, so the content is there for the next call.
    static void Write(const fs::path& p, const std::string& content)
    {
        std::ofstream(p, std::ios::binary) << content;
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names FindFirstFile/FindNextFile give for a pattern, in order.
    static std::vector<std::string> Find(const char* pattern)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATA data;
        HANDLE h = FindFirstFile(pattern, &data);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        do
            names.emplace_back(data.cFileName);
        while (FindNextFile(h, &data));
        // The loop must have ended because the names ran out, and not through another error.
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(h));
        return names;
    }
    // Directory order is unspecified, so the names are sorted. The sort goes by character code and
    // puts capitals first, which is why B.TXT comes before Folder but Folder before b.txt in the
    // expected lists.
    static std::vector<std::string> Entries(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_previous;
    fs::path m_root;
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(FileSystemTest, FindMatchesNamesInAnyCaseInNameOrder)
{
    Write("A.PDB", "12345");
    Write("b.pdb", "");
    Write("c.txt", "");
    Write("README", "");
    fs::create_directories("Sub/Deeper");
    Write("Sub/x.Pdb", "");

    // Sub/x.Pdb does not appear, as a search stays within one folder.
    EXPECT_EQ(Find("*.pdb"), (Strings{"A.PDB", "b.pdb"}));
    // As on Windows, *.* also matches names without a dot, such as README and Sub. The order
    // ignores case: README stands after c.txt, where a plain character sort would put it before
    // b.pdb.
    EXPECT_EQ(Find("*.*"), (Strings{".", "..", "A.PDB", "b.pdb", "c.txt", "README", "Sub"}));
    // The question mark stands for a single character.
    EXPECT_EQ(Find("?.TXT"), (Strings{"c.txt"}));
    EXPECT_EQ(Find("readme"), (Strings{"README"}));
    // The folder part is a Windows path, found in any case as well.
    EXPECT_EQ(Find("sub\\*.pdb"), (Strings{"x.Pdb"}));
    EXPECT_EQ(Find((m_root.string() + "\\SUB\\*").c_str()), (Strings{".", "..", "Deeper", "x.Pdb"}));

    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile("a.pdb", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE), DWORD(FILE_ATTRIBUTE_ARCHIVE));
    // The pattern names one file, so there is no second match.
    EXPECT_FALSE(FindNextFile(h, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    // The first close ended the handle's life, so a second one reports an invalid handle.
    EXPECT_FALSE(FindClose(h));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    h = FindFirstFile("Sub", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);

    // An existing folder without a match and a missing folder give different codes.
    EXPECT_EQ(FindFirstFile("*.mvb", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFile("Missing\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileSystemTest, TimesAreFileTimesSince1601)
{
    Write("t.bin", "abc");
    // The first entry is the access time and the second the modification time. They differ, so
    // that mixing them up would show.
    const struct timespec times[2] = {{1600000000, 0}, {1700000000, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, "t.bin", times, 0), 0);
    // Counts steps of 100 ns since 1601: (1700000000.5 + 11644473600) * 10000000, the second
    // number being the seconds from 1601 to 1970.
    const ULONGLONG expected = 133444736005000000ULL;   // 2023-11-14 22:13:20.5 UTC

    FILETIME ft {};
    ASSERT_TRUE(AfxGetFileLastWriteTime("T.BIN", &ft));
    // A FILETIME holds its 64 bits in two halves, which are put together here for the comparison.
    EXPECT_EQ((ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, expected);

    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile("t.bin", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FindClose(h);
    EXPECT_EQ((ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime, expected);
    EXPECT_EQ(AfxFileTimeToTime(data.ftLastAccessTime), 1600000000);

    ULONGLONG size = 0;
    EXPECT_TRUE(AfxGetFileSize("t.bin", &size));
    EXPECT_EQ(size, 3u);
    EXPECT_FALSE(AfxGetFileLastWriteTime("none.bin", &ft));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileSystemTest, CopyFileCopiesContentModeAndTime)
{
    fs::create_directories("PersonalFiles/Rescue");
    Write("PersonalFiles/Params.mvb", "parameters");
    ::chmod("PersonalFiles/Params.mvb", 0640);
    // An old, fixed time, so a copy that merely got the current time can't pass.
    const struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
    ::utimensat(AT_FDCWD, "PersonalFiles/Params.mvb", times, 0);

    // TRUE forbids replacing an existing file; here the destination is new. The source is spelled
    // in another case than on disk.
    ASSERT_TRUE(CopyFile("personalfiles\\params.mvb", "PersonalFiles\\Rescue\\Copy.mvb", TRUE));
    EXPECT_EQ(Read("PersonalFiles/Rescue/Copy.mvb"), "parameters");
    struct stat st {};
    ASSERT_EQ(::stat("PersonalFiles/Rescue/Copy.mvb", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);

    // An existing destination stays when asked to, is replaced otherwise.
    Write("PersonalFiles/Params.mvb", "newer");
    // COPY.MVB must be recognised as the existing Copy.mvb, or a second file would appear next to
    // it.
    EXPECT_FALSE(CopyFile("PersonalFiles\\Params.mvb", "PersonalFiles\\Rescue\\COPY.MVB", TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(Read("PersonalFiles/Rescue/Copy.mvb"), "parameters");
    EXPECT_TRUE(CopyFile("PersonalFiles\\Params.mvb", "PersonalFiles\\Rescue\\COPY.MVB", FALSE));
    EXPECT_EQ(Read("PersonalFiles/Rescue/Copy.mvb"), "newer");
    // A single entry under its old spelling: replacing keeps the name that was on disk, and no
    // temporary is left over.
    EXPECT_EQ(Entries("PersonalFiles/Rescue"), (Strings{"Copy.mvb"}));

    struct Failure {
        const char* from;
        const char* to;
        DWORD error;
    };
    // Keeps apart a missing file and a missing folder on either side, a folder given as source or
    // as destination, a file copied onto itself under another spelling, and an empty name.
    const Failure failures[] = {
        {"PersonalFiles\\None.mvb", "x.mvb", ERROR_FILE_NOT_FOUND},
        {"NoFolder\\None.mvb", "x.mvb", ERROR_PATH_NOT_FOUND},
        {"PersonalFiles\\Params.mvb", "NoFolder\\x.mvb", ERROR_PATH_NOT_FOUND},
        {"PersonalFiles\\Params.mvb", "PersonalFiles\\Rescue", ERROR_ACCESS_DENIED},
        {"PersonalFiles", "x", ERROR_ACCESS_DENIED},
        {"PersonalFiles\\Params.mvb", "PersonalFiles\\params.MVB", ERROR_SHARING_VIOLATION},
        {"", "x", ERROR_PATH_NOT_FOUND},
    };
    for (const Failure& f : failures) {
        // Cleared in every round so that the code of the previous failure can't satisfy the check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CopyFile(f.from, f.to, FALSE)) << f.from << " -> " << f.to;
        EXPECT_EQ(GetLastError(), f.error) << f.from << " -> " << f.to;
    }
    // The attempt to copy the file onto itself must not have emptied it.
    EXPECT_EQ(Read("PersonalFiles/Params.mvb"), "newer");
    EXPECT_FALSE(fs::exists("x.mvb"));
}

TEST_F(FileSystemTest, AFailedCopyLeavesNoHalfWrittenDestination)
{
    // Large enough for the third write call to exist, since one of the faults below strikes there.
    const std::string content(200 * 1024, 'p');   // several write calls
    Write("source.pdb", content);
    struct Fault {
        AfxFaultPoint point;
        int nth;
        int error;
        DWORD expected;
    };
    // A failure at the first write, one in the middle when part of the data is already written,
    // and one at the sync after all of it.
    const Fault faults[] = {
        {AfxFaultPoint::Write, 1, ENOSPC, ERROR_DISK_FULL},
        {AfxFaultPoint::Write, 3, ENOSPC, ERROR_DISK_FULL},
        {AfxFaultPoint::Sync, 1, EIO, ERROR_GEN_FAILURE},
    };
    for (const Fault& f : faults) {
        // Each fault runs once with no destination and once with an old file in place, which has
        // to survive.
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(testing::Message() << "point " << int(f.point) << " nth " << f.nth << " existing " << existing);
            fs::remove("copy.pdb");
            if (existing)
                Write("copy.pdb", "old");
            {
                // The block limits the fault to this one copy; the error code and the call count
                // are read before it ends.
                CFaultScope fault(f.point, f.nth, f.error);
                EXPECT_FALSE(CopyFile("source.pdb", "copy.pdb", FALSE));
                EXPECT_EQ(GetLastError(), f.expected);
                // The copy stopped at the failure.
                EXPECT_EQ(AfxFaultCallCount(f.point), f.nth);
            }
            // The whole folder is compared, so a forgotten temporary would show as well as a
            // half-written copy.
            EXPECT_EQ(Entries(m_root), existing ? (Strings{"copy.pdb", "source.pdb"}) : (Strings{"source.pdb"}));
            if (existing) {
                EXPECT_EQ(Read("copy.pdb"), "old");
            }
        }
    }
    // Without a fault it goes through, with a sync at the end.
    AfxFaultArm(AfxFaultPoint::Sync, 0, 0);
    // Arming with 0 as the call number lets every call succeed but still counts them, which is how
    // the single sync is seen.
    EXPECT_TRUE(CopyFile("source.pdb", "copy.pdb", FALSE));
    EXPECT_EQ(AfxFaultCallCount(AfxFaultPoint::Sync), 1);
    EXPECT_EQ(Read("copy.pdb"), content);
}

TEST_F(FileSystemTest, ACopyRemovesTheTemporariesOfKilledCopiesInItsTargetFolderOnly)
{
    fs::create_directories("PersonalFiles/Rescue");
    Write("PersonalFiles/Params.mvb", "parameters");
    struct Entry {
        const char* name;
        bool stale;
    };
    // A name counts as a leftover only if it is the prefix .~copy- followed by exactly six letters
    // or digits and nothing else. The other rows each miss that form slightly: five or seven
    // characters, a dash at the end, an extension, or something wrong at the front.
    const Entry entries[] = {
        {".~copy-AbC123", true},
        {".~copy-9zZ9zz", true},
        {"notes.~copy-x.txt", false},
        {".~copy-", false},
        {".~copy-AbC12", false},
        {".~copy-AbC1234", false},
        {".~copy-AbC12-", false},
        {".~copy-AbC123.mvb", false},
        {"~copy-AbC123", false},
        {"..~copy-AbC123", false},
    };
    // Holds what must remain: the new copy and every entry that is not a leftover.
    Strings expected = {"Copy.mvb"};
    for (const Entry& e : entries) {
        Write(fs::path("PersonalFiles/Rescue") / e.name, "half a copy");
        if (!e.stale)
            expected.push_back(e.name);
    }
    // Brings the list into the order in which Entries returns names.
    std::sort(expected.begin(), expected.end());
    // Another folder's are left to the copies into it.
    Write("PersonalFiles/.~copy-Other1", "half a copy");

    ASSERT_TRUE(CopyFile("PersonalFiles\\Params.mvb", "PersonalFiles\\Rescue\\Copy.mvb", TRUE));
    EXPECT_EQ(Entries("PersonalFiles/Rescue"), expected);
    EXPECT_EQ(Read("PersonalFiles/Rescue/Copy.mvb"), "parameters");
    // .~copy-Other1 has the form of a leftover but lies in the source folder, so it stays.
    EXPECT_EQ(Entries("PersonalFiles"), (Strings{".~copy-Other1", "Params.mvb", "Rescue"}));
}

TEST_F(FileSystemTest, MoveFileNeverReplacesUnlessAsked)
{
    Write("a.txt", "a");
    Write("b.txt", "b");
    fs::create_directories("Folder");

    // B.TXT is the existing b.txt in another case, so the move must be refused. The code differs
    // from the ERROR_FILE_EXISTS that CopyFile gives.
    EXPECT_FALSE(MoveFile("a.txt", "B.TXT"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(Read("a.txt"), "a");
    EXPECT_EQ(Read("b.txt"), "b");

    EXPECT_TRUE(MoveFileEx("a.txt", "B.TXT", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    // The replaced file keeps its spelling on disk, b.txt, although the call said B.TXT.
    EXPECT_EQ(Entries(m_root), (Strings{"Folder", "b.txt"}));
    EXPECT_EQ(Read("b.txt"), "a");

    // Only the case changes.
    EXPECT_TRUE(MoveFile("b.txt", "B.TXT"));
    EXPECT_EQ(Entries(m_root), (Strings{"B.TXT", "Folder"}));

    // Into a folder, and the folder itself.
    EXPECT_TRUE(MoveFile("b.txt", "folder\\moved.txt"));
    EXPECT_EQ(Read("Folder/moved.txt"), "a");
    EXPECT_TRUE(MoveFile("FOLDER", "Renamed"));
    EXPECT_EQ(Entries(m_root), (Strings{"Renamed"}));

    Write("c.txt", "c");
    // Even with the replace flag a file does not take the place of a folder.
    EXPECT_FALSE(MoveFileEx("c.txt", "Renamed", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(MoveFile("none.txt", "d.txt"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(MoveFile("c.txt", "None\\d.txt"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(MoveFileEx("c.txt", "d.txt", 0x4));   // delay until reboot: not here
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    {
        // A failed rename must leave the source where it was and create no destination, as the
        // listing after the block shows.
        CFaultScope fault(AfxFaultPoint::Rename, 1, EIO);
        EXPECT_FALSE(MoveFile("c.txt", "d.txt"));
        EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    }
    EXPECT_EQ(Entries(m_root), (Strings{"Renamed", "c.txt"}));
}

TEST_F(FileSystemTest, MoveAcrossFileSystemsCopiesWhenAllowed)
{
    struct stat here {}, shm {};
    // A plain rename works only within one file system, so the test needs two different device
    // numbers and is skipped without them.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(".", &here) != 0 || shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const fs::path other = MakeTempFolder("/dev/shm");
    if (other.empty())
        GTEST_SKIP() << "/dev/shm is not writable";
    const std::string source = (other / "far.pdb").string();
    Write(source, "far");
    fs::create_directories(other / "dir");

    // Without the copy flag the move fails across devices and leaves the source alone.
    EXPECT_FALSE(MoveFileEx(source.c_str(), "near.pdb", 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    EXPECT_TRUE(fs::exists(source));

    // MoveFile does not copy a folder to another file system, whereas the single file below is
    // moved.
    EXPECT_FALSE(MoveFile((other / "dir").c_str(), "dir"));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);

    EXPECT_TRUE(MoveFile(source.c_str(), "near.pdb"));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(Read("near.pdb"), "far");

    // A failed copy keeps the source.
    Write(source, "far");
    {
        // near.pdb exists from the move before, so the replace flag is needed to get as far as the
        // failing write.
        CFaultScope fault(AfxFaultPoint::Write, 1, ENOSPC);
        EXPECT_FALSE(MoveFileEx(source.c_str(), "near.pdb", MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED));
        EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    }
    EXPECT_TRUE(fs::exists(source));
    // This folder lies outside the fixture's own, so TearDown would not remove it.
    fs::remove_all(other);
}

TEST_F(FileSystemTest, FoldersAndDeletionReportWindowsCodes)
{
    EXPECT_TRUE(CreateDirectory("PersonalFiles", nullptr));
    // The parent is found in another case, and the trailing backslash is accepted.
    EXPECT_TRUE(CreateDirectory("personalfiles\\Rescue\\", nullptr));
    EXPECT_TRUE(fs::is_directory("PersonalFiles/Rescue"));
    Write("PersonalFiles/Rescue/a.mvb", "");

    // The lambdas capture nothing and so convert to plain function pointers. As every call must
    // fail, the folders stay the same from row to row. A missing last part gives
    // ERROR_FILE_NOT_FOUND, a missing folder before it ERROR_PATH_NOT_FOUND.
    const struct {
        const char* what;
        BOOL (*call)();
        DWORD error;
    } calls[] = {
        {"create existing", [] { return CreateDirectory("PersonalFiles", nullptr); }, ERROR_ALREADY_EXISTS},
        {"create in another case", [] { return CreateDirectory("PERSONALFILES", nullptr); }, ERROR_ALREADY_EXISTS},
        {"create over a file", [] { return CreateDirectory("PersonalFiles\\Rescue\\A.MVB", nullptr); }, ERROR_ALREADY_EXISTS},
        {"create without parent", [] { return CreateDirectory("None\\Child", nullptr); }, ERROR_PATH_NOT_FOUND},
        {"create empty", [] { return CreateDirectory("", nullptr); }, ERROR_PATH_NOT_FOUND},
        {"remove non-empty", [] { return RemoveDirectory("PersonalFiles\\Rescue"); }, ERROR_DIR_NOT_EMPTY},
        {"remove missing", [] { return RemoveDirectory("None"); }, ERROR_FILE_NOT_FOUND},
        {"delete a folder", [] { return DeleteFile("PersonalFiles"); }, ERROR_ACCESS_DENIED},
        {"delete missing", [] { return DeleteFile("PersonalFiles\\none.pdb"); }, ERROR_FILE_NOT_FOUND},
        {"delete in missing folder", [] { return DeleteFile("None\\none.pdb"); }, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : calls) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }

    // Goes from the inside out, since a folder that still has entries can't be removed.
    EXPECT_TRUE(DeleteFile("personalfiles\\rescue\\A.MVB"));
    EXPECT_TRUE(RemoveDirectory("PERSONALFILES\\RESCUE"));
    EXPECT_TRUE(RemoveDirectory("PersonalFiles"));
    EXPECT_TRUE(Entries(m_root).empty());
}

TEST_F(FileSystemTest, AttributesFollowTheFile)
{
    fs::create_directories("Dir");
    Write("file.pdb", "");
    Write(".hidden", "");

    // Files report the archive attribute and folders do not. A leading dot in the name is reported
    // as hidden.
    EXPECT_EQ(GetFileAttributes("dir"), DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributes("FILE.PDB"), DWORD(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributes(".hidden"), DWORD(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(PathFileExists("Dir"));
    EXPECT_FALSE(PathFileExists("none"));

    // Read-only takes the write permission from owner, group and others. The archive attribute is
    // still reported although the call did not name it.
    ASSERT_TRUE(SetFileAttributes("file.pdb", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes("file.pdb"), DWORD(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    const fs::perms writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    EXPECT_EQ(fs::status("file.pdb").permissions() & writeBits, fs::perms::none);
    ASSERT_TRUE(SetFileAttributes("file.pdb", FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes("file.pdb"), DWORD(FILE_ATTRIBUTE_ARCHIVE));
    // On a folder the call succeeds, but the read-only attribute does not show up afterwards.
    EXPECT_TRUE(SetFileAttributes("Dir", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes("Dir"), DWORD(FILE_ATTRIBUTE_DIRECTORY));

    // Checked with the error code after it, because the return value alone does not tell a missing
    // file from a missing folder.
    EXPECT_EQ(GetFileAttributes("none.pdb"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributes("None\\none.pdb"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(SetFileAttributes("none.pdb", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileSystemTest, CurrentAndTemporaryFolders)
{
    fs::create_directories("Program/Data");
    ASSERT_TRUE(SetCurrentDirectory("program\\DATA"));
    // The current path must show the spelling on disk, not the one passed in.
    EXPECT_EQ(fs::current_path(), m_root / "Program/Data");
    EXPECT_FALSE(SetCurrentDirectory("Missing"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    const std::string expected = (m_root / "Program/Data").string();
    // A buffer that is too small, here of size 0, makes the call return the size it needs,
    // terminator included.
    const DWORD needed = GetCurrentDirectory(0, nullptr);
    EXPECT_EQ(needed, expected.size() + 1);
    std::vector<char> buffer(needed);
    // One byte short gives the needed size again. With enough room the result is the length
    // without the terminator, one less.
    EXPECT_EQ(GetCurrentDirectory(needed - 1, buffer.data()), needed);
    EXPECT_EQ(GetCurrentDirectory(needed, buffer.data()), needed - 1);
    EXPECT_EQ(std::string(buffer.data()), expected);

    // The value is copied because a later setenv may invalidate the pointer. The pointer itself is
    // then only compared with null, to choose between restoring and removing the variable at the
    // end.
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("TMPDIR", m_root.c_str(), 1);
    char temp[MAX_PATH] = {};
    // The returned length counts the slash that is added at the end, but not the terminator.
    EXPECT_EQ(GetTempPath(MAX_PATH, temp), m_root.string().size() + 1);
    EXPECT_EQ(std::string(temp), m_root.string() + "/");
    ::setenv("TMPDIR", "relative", 1);
    GetTempPath(MAX_PATH, temp);
    // A relative folder is not used; the result falls back to /tmp/.
    EXPECT_EQ(std::string(temp), "/tmp/");
    if (saved != nullptr)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

// The program's folder is where its file is, whatever the current folder:
// the language catalogues are looked for there.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgramsFile)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // Moves away first, so a result taken from the current directory would be wrong and fail the
    // check.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const CString strFolder = AfxGetProgramFolder();
    // Restored before the first assertion, since a failing ASSERT leaves the test at once.
    std::filesystem::current_path(previous);
    ASSERT_FALSE(strFolder.IsEmpty());
    // On Linux /proc/self/exe links to the file of the running program, which gives an independent
    // answer.
    EXPECT_EQ(std::filesystem::path(strFolder.str()), std::filesystem::canonical("/proc/self/exe").parent_path());
    // Ties the test to the name of its program: a file called test_base has to lie in that folder.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(strFolder.str()) / "test_base"));
    // The folder comes without a slash at the end, so callers must add one before a file name.
    EXPECT_FALSE(strFolder.Right(1) == "/");
}
