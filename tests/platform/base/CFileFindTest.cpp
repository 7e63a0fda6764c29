/*
 * Runs CFileFind against a small real directory tree built afresh for each test. The fixture makes
 * the temporary folder the current directory, so the searches can use relative patterns in Windows
 * spelling. The tests follow the calling order CFileFind needs: FindFile starts a search,
 * FindNextFile steps onto a match and says whether another follows, and the getters then describe
 * the match just reached.
 */
#include "platform/base/CFileFind.h"
#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The current directory belongs to the whole process, so tests using this fixture must not run at
// the same time in threads of one process.
class CFileFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "morvex_find_XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why it gets the string's own
        // writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Resolves symbolic links in the temporary path, so that it compares equal to the full
        // paths the finder reports.
        m_root = fs::canonical(pattern);
        fs::current_path(m_root);
        fs::create_directories("PersonalFiles/Old");
        std::ofstream("PersonalFiles/Anna.PDB") << "1234567";
        std::ofstream("PersonalFiles/bert.pdb") << "";
        std::ofstream("PersonalFiles/.cache.pdb") << "";
        std::ofstream("PersonalFiles/notes.txt") << "";
    }
    void TearDown() override
    {
        // Leaves the folder before deleting it, so the process is not left in a directory that no
        // longer exists.
        fs::current_path(m_previous);
        fs::remove_all(m_root);
    }
    std::string Folder() const { return (m_root / "PersonalFiles").string() + "/"; }

    fs::path m_previous;
    fs::path m_root;
};

} // namespace

TEST_F(CFileFindTest, TheLastMatchIsValidAfterFindNextFileSaysFalse)
{
    ::chmod("PersonalFiles/bert.pdb", 0444);
    const struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ::utimensat(AT_FDCWD, "PersonalFiles/Anna.PDB", times, 0);

    CFileFind finder;
    // Folder name and extension differ in case from the disk, and the separator is a backslash;
    // the search has to find the files anyway.
    BOOL more = finder.FindFile("personalfiles\\*.pdb");
    ASSERT_TRUE(more);
    std::vector<std::string> names;
    while (more) {
        // With three matches this returns true, true and false. The body must still run after the
        // false, because the last match has just become current.
        more = finder.FindNextFile();
        names.push_back(finder.GetFileName().str());
        EXPECT_EQ(finder.GetRoot().str(), Folder());
        EXPECT_EQ(finder.GetFilePath().str(), Folder() + names.back());
        EXPECT_FALSE(finder.IsDirectory());
        if (names.back() == "Anna.PDB") {
            EXPECT_EQ(finder.GetFileTitle(), CString("Anna"));
            EXPECT_EQ(finder.GetLength(), 7u);
            FILETIME ft {};
            EXPECT_TRUE(finder.GetLastWriteTime(&ft));
            // FILETIME counts 100 ns steps from 1601, which is 11644473600 seconds before 1970:
            // (1700000000 + 11644473600) * 10000000.
            EXPECT_EQ((ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime, 133444736000000000ULL);
            CTime when;
            EXPECT_TRUE(finder.GetLastWriteTime(when));
            EXPECT_EQ(when.GetTime(), 1700000000);
        }
        // Read-only follows from the 0444 mode set above, hidden from the leading dot in the name.
        EXPECT_EQ(finder.IsReadOnly() != FALSE, names.back() == "bert.pdb") << names.back();
        EXPECT_EQ(finder.IsHidden() != FALSE, names.back() == ".cache.pdb") << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{".cache.pdb", "Anna.PDB", "bert.pdb"}));
    // Past the end nothing moves: the last match stays current.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), CString("bert.pdb"));

    finder.Close();
    EXPECT_EQ(finder.GetFileName(), CString());
    EXPECT_FALSE(finder.FindNextFile());
}

TEST_F(CFileFindTest, DefaultPatternListsEverythingWithTheDots)
{
    ASSERT_TRUE(SetCurrentDirectory("PersonalFiles"));
    CFileFind finder;
    BOOL more = finder.FindFile();
    int dots = 0;
    int folders = 0;
    int files = 0;
    while (more) {
        more = finder.FindNextFile();
        // Tested first, since the dot entries are directories too and must not be counted as
        // folders.
        if (finder.IsDots())
            ++dots;
        else if (finder.IsDirectory())
            ++folders;
        else
            ++files;
    }
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(folders, 1);
    EXPECT_EQ(files, 4);

    // A single match: FindNextFile already says it is the last.
    ASSERT_TRUE(finder.FindFile("NOTES.TXT"));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFilePath().str(), Folder() + "notes.txt");
    EXPECT_EQ(finder.GetFileTitle(), CString("notes"));

    // A failed search also drops the earlier match, so the getters return empty values rather than
    // notes.txt.
    EXPECT_FALSE(finder.FindFile("*.mvb"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), CString());
}
