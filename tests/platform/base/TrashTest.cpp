/*
 * Moves real files and folders to the trash and reads back both halves of the result: the item
 * under files/ and its .trashinfo record under info/. The fixture makes a private folder the
 * current directory and puts the data home below it, so relative paths and the home trash both
 * stay inside m_root. Current directory, environment and injected faults belong to the process,
 * and TearDown puts them back. The last test also writes to /dev/shm, outside that root, and so
 * does its own cleaning up.
 */
#include "platform/base/FaultInjection.h"
#include "platform/base/Trash.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh current directory with its own XDG_DATA_HOME.
class TrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "morvex_trash_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Symbolic links are resolved here, because the tests compare the paths in the info files
        // with m_root as text.
        m_root = fs::canonical(pattern);
        fs::current_path(m_root);
        const char* saved = std::getenv("XDG_DATA_HOME");
        m_hadData = saved != nullptr;
        // Copied at once, since the pointer from getenv may not survive the setenv that follows.
        // m_hadData tells an unset variable from an empty one.
        m_savedData = saved != nullptr ? saved : "";
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        // Only the path is set; the trash folders do not exist until something makes them.
        m_trash = m_root / "data/Trash";
    }
    void TearDown() override
    {
        AfxFaultReset();
        if (m_hadData)
            ::setenv("XDG_DATA_HOME", m_savedData.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // The current directory is left before the tree that contains it is deleted.
        fs::current_path(m_previous);
        fs::remove_all(m_root);
    }

    static void Write(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Turns "a%20b" into "a b". The decoded bytes are appended one by one, so a UTF-8 letter
    // written as two escapes comes out whole. A % without two characters after it is kept as it
    // is.
    static std::string PercentDecode(const std::string& s)
    {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }
    // Checks an info file and returns its decoded Path= value.
    static std::string InfoPath(const fs::path& info)
    {
        const std::string text = Read(info);
        std::smatch m;
        // The whole text has to match, so an extra line fails. Spaces and bytes outside ASCII are
        // not in the Path class, which forces them to be percent-encoded.
        const std::regex shape("\\[Trash Info\\]\nPath=([A-Za-z0-9/%._~-]+)\n"
                               "DeletionDate=(\\d{4})-(\\d\\d)-(\\d\\d)T(\\d\\d):(\\d\\d):(\\d\\d)\n");
        if (!std::regex_match(text, m, shape)) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // added by hand and an empty path returned.
            ADD_FAILURE() << "bad info file: " << text;
            return std::string();
        }
        // The date is local time, and now.
        std::tm when {};
        // tm counts years from 1900 and months from 0.
        when.tm_year = std::stoi(m[2]) - 1900;
        when.tm_mon = std::stoi(m[3]) - 1;
        when.tm_mday = std::stoi(m[4]);
        when.tm_hour = std::stoi(m[5]);
        when.tm_min = std::stoi(m[6]);
        when.tm_sec = std::stoi(m[7]);
        // Lets mktime find out whether summer time applies; a fixed 0 would be an hour off in
        // summer and miss the 60-second limit.
        when.tm_isdst = -1;
        EXPECT_LE(std::abs(std::difftime(std::time(nullptr), std::mktime(&when))), 60.0) << text;
        return PercentDecode(m[1]);
    }
    static std::size_t Count(const fs::path& folder)
    {
        // directory_iterator throws on a missing folder, and here a trash not yet made counts as
        // empty.
        if (!fs::exists(folder))
            return 0;
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path m_previous;
    fs::path m_root;
    fs::path m_trash;
    bool m_hadData = false;
    std::string m_savedData;
};

} // namespace

TEST_F(TrashTest, TrashedFilesGetInfoAndUniqueNames)
{
    // The space, the two-byte letter and the percent sign all need escaping in the info file,
    // while the name under files/ keeps them as they are.
    const std::string name = "Anna M\xC3\xBCller 100%.pdb";   // "Anna Müller 100%.pdb"
    fs::create_directories("PersonalFiles/Sub");
    Write(m_root / "PersonalFiles" / name, "first");
    CString error;
    // The folder is given in lower case and with a backslash, but the info file must hold the
    // absolute path with the spelling found on disk.
    ASSERT_TRUE(AfxMoveToTrash(("personalfiles\\" + name).c_str(), error)) << error;
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_FALSE(fs::exists(m_root / "PersonalFiles" / name));
    EXPECT_EQ(Read(m_trash / "files" / name), "first");
    EXPECT_EQ(InfoPath(m_trash / "info" / (name + ".trashinfo")), (m_root / "PersonalFiles" / name).string());

    // The same name again, and a third time.
    Write(m_root / "PersonalFiles" / name, "second");
    ASSERT_TRUE(AfxMoveToTrash((m_root / "PersonalFiles" / name).c_str(), error)) << error;
    Write(m_root / "PersonalFiles" / name, "third");
    ASSERT_TRUE(AfxMoveToTrash((m_root / "PersonalFiles" / name).c_str(), error)) << error;
    // The number starts at 2 and goes before the extension, so the file keeps its type.
    const std::string second = "Anna M\xC3\xBCller 100%.2.pdb";
    const std::string third = "Anna M\xC3\xBCller 100%.3.pdb";
    EXPECT_EQ(Read(m_trash / "files" / name), "first");
    EXPECT_EQ(Read(m_trash / "files" / second), "second");
    EXPECT_EQ(Read(m_trash / "files" / third), "third");
    EXPECT_EQ(InfoPath(m_trash / "info" / (second + ".trashinfo")), (m_root / "PersonalFiles" / name).string());
    EXPECT_TRUE(fs::exists(m_trash / "info" / (third + ".trashinfo")));

    // A folder goes whole; a stray file in files/ without its info is not overwritten.
    Write(m_root / "PersonalFiles/Sub/inner.txt", "inner");
    // A free name must be free in files/ as well as in info/. Here only files/ has "Sub", and the
    // folder still has to become "Sub.2".
    Write(m_trash / "files/Sub", "stray");
    ASSERT_TRUE(AfxMoveToTrash("PersonalFiles\\Sub", error)) << error;
    EXPECT_EQ(Read(m_trash / "files/Sub"), "stray");
    EXPECT_EQ(Read(m_trash / "files/Sub.2/inner.txt"), "inner");
    EXPECT_FALSE(fs::exists(m_trash / "info/Sub.trashinfo"));
    EXPECT_TRUE(fs::exists(m_trash / "info/Sub.2.trashinfo"));

    struct stat st {};
    ASSERT_EQ(::stat(m_trash.c_str(), &st), 0);
    // The trash folder is open to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TrashTest, AFailureLeavesTheFileWhereItWas)
{
    Write("keep.pdb", "keep");
    CString error;
    for (const AfxFaultPoint point : {AfxFaultPoint::Write, AfxFaultPoint::Rename}) {
        CFaultScope fault(point, 1, EIO);
        error.Empty();
        EXPECT_FALSE(AfxMoveToTrash("keep.pdb", error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(Read("keep.pdb"), "keep");
        // An info file left behind would describe an item that never arrived, so both folders must
        // be empty whichever of the two steps fails.
        EXPECT_EQ(Count(m_trash / "info"), 0u);
        EXPECT_EQ(Count(m_trash / "files"), 0u);
    }

    EXPECT_FALSE(AfxMoveToTrash("none.pdb", error));
    EXPECT_NE(error.Find("none.pdb"), -1) << error;
    EXPECT_FALSE(AfxMoveToTrash("", error));
    EXPECT_FALSE(error.IsEmpty());

    // A home trash that cannot be made is a failure, not a delete.
    Write("blocker", "");
    ::setenv("XDG_DATA_HOME", (m_root / "blocker").c_str(), 1);
    // XDG_DATA_HOME now names a plain file, so no folder can be made below it. The old message is
    // cleared so that it cannot pass for a new one.
    error.Empty();
    EXPECT_FALSE(AfxMoveToTrash("keep.pdb", error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(Read("keep.pdb"), "keep");
}

TEST_F(TrashTest, AFileOnAnotherFileSystemUsesThatFileSystemsTrash)
{
    struct stat here {}, shm {};
    // Equal device numbers mean one file system, where the home trash would be used and there
    // would be nothing to test.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(m_root.c_str(), &here) != 0 || shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    std::string pattern = "/dev/shm/morvex_trash_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        GTEST_SKIP() << "/dev/shm is not writable";
    const fs::path folder = pattern;
    const fs::path topTrash = "/dev/shm/.Trash-" + std::to_string(::getuid());
    // This trash may hold entries of the user running the tests. If it was there before, only the
    // two files made here are removed at the end.
    const bool trashExisted = fs::exists(topTrash);
    // The random part from mkdtemp keeps the name from clashing, so no number is added and the
    // exact paths are known.
    const std::string name = folder.filename().string() + ".pdb";   // unique in that trash
    Write(folder / "far.pdb", "far");
    fs::rename(folder / "far.pdb", folder / name);

    CString error;
    // Kept in a variable and checked with EXPECT, because an ASSERT would return before the
    // cleanup below.
    const bool moved = AfxMoveToTrash((folder / name).c_str(), error);
    EXPECT_TRUE(moved) << error;
    if (moved) {
        EXPECT_EQ(Read(topTrash / "files" / name), "far");
        // Relative to the top of that file system.
        EXPECT_EQ(InfoPath(topTrash / "info" / (name + ".trashinfo")), folder.filename().string() + "/" + name);
        EXPECT_EQ(Count(m_trash / "files"), 0u);
    }
    if (trashExisted) {
        fs::remove(topTrash / "files" / name);
        fs::remove(topTrash / "info" / (name + ".trashinfo"));
    } else {
        fs::remove_all(topTrash);
    }
    fs::remove_all(folder);
}
