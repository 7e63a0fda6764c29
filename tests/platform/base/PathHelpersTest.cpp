/*
 * Checks the path helpers that turn Windows-style names into native ones, split and join paths,
 * compare them without regard to case and match wildcards. The tests on PathHelpersTest work in a
 * temporary current directory, because making a path absolute and finding existing names depend on
 * the file system. The plain PathHelpers tests pass strings alone and create no files.
 */
#include "platform/base/PathHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A fresh folder that is the current directory for the test.
class PathHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the change, so that TearDown can go back to it.
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "morvex_paths_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The temporary directory may be reached through a symbolic link; resolving it keeps the
        // expected paths equal to those built from the current directory.
        m_root = fs::canonical(pattern);
        fs::current_path(m_root);
    }
    void TearDown() override
    {
        // Leaves the folder before deleting it, so the process does not keep a removed current
        // directory.
        fs::current_path(m_previous);
        fs::remove_all(m_root);
    }
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    // Joins plain strings, since the path operator / would treat "/a" as absolute and drop the
    // root.
    std::string Under(const std::string& rest) const { return m_root.string() + rest; }

    fs::path m_previous;
    fs::path m_root;
};

} // namespace

TEST_F(PathHelpersTest, WindowsPathsBecomeAbsoluteAndClean)
{
    struct Case {
        const char* given;
        std::string expected;
    };
    // Relative names start at the test folder, and ".." may climb out of it but stops at "/". A
    // drive letter is dropped: "C:\Data" becomes "/Data", while "c:rel" has no separator after the
    // colon and stays relative. An empty name stays empty instead of becoming the current
    // directory.
    const Case cases[] = {
        {"PersonalFiles\\Rescue\\Copy.mvb", Under("/PersonalFiles/Rescue/Copy.mvb")},
        {"PersonalFiles\\", Under("/PersonalFiles")},
        {".\\a\\\\b//c", Under("/a/b/c")},
        {"a\\..\\..\\b", m_root.parent_path().string() + "/b"},
        {"\\usr\\\\lib\\", "/usr/lib"},
        {"/../..", "/"},
        {"C:\\Data\\x.pdb", "/Data/x.pdb"},
        {"c:rel", Under("/rel")},
        {".", m_root.string()},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxNativePath(c.given).str(), c.expected) << c.given;
        // The purely lexical function must agree here, as these cases involve no existing name
        // that differs in case.
        EXPECT_EQ(AfxLexicalAbsolutePath(c.given).str(), c.expected) << c.given;
    }
    EXPECT_EQ(AfxNativePath(nullptr), CString());
}

TEST_F(PathHelpersTest, ExistingNamesAreFoundInAnyCase)
{
    fs::create_directories("Template/Sub");
    Touch("Template/PersonalFileTemplate.pdb");
    Touch("Template/Sub/\xC3\x89t\xC3\xA9.txt");   // "Été.txt"

    // Each part of the path is matched against the disk on its own, so both the folder and the
    // file take their stored spelling.
    EXPECT_EQ(AfxNativePath("template\\personalfiletemplate.PDB").str(),
              Under("/Template/PersonalFileTemplate.pdb"));
    // Letters beyond ASCII fold too.
    EXPECT_EQ(AfxNativePath("TEMPLATE\\sub\\\xC3\xA9T\xC3\x89.TXT").str(),
              Under("/Template/Sub/\xC3\x89t\xC3\xA9.txt"));
    // A missing name keeps the caller's case, also for what follows it.
    EXPECT_EQ(AfxNativePath("template\\New\\More.pdb").str(), Under("/Template/New/More.pdb"));
    // Through a file, nothing can exist: the rest stays as given.
    EXPECT_EQ(AfxNativePath("TEMPLATE\\personalfiletemplate.pdb\\x").str(),
              Under("/Template/PersonalFileTemplate.pdb/x"));

    // An exact match wins over others that differ in case; among those the smallest is taken.
    Touch("Template/personalfiletemplate.pdb");
    // Both spellings now exist side by side, which needs a file system that distinguishes case.
    EXPECT_EQ(AfxNativePath("template\\personalfiletemplate.pdb").str(),
              Under("/Template/personalfiletemplate.pdb"));
    // Neither file matches exactly, so order decides: 'P' sorts before 'p', and
    // PersonalFileTemplate.pdb is taken.
    EXPECT_EQ(AfxNativePath("template\\PERSONALFILETEMPLATE.PDB").str(),
              Under("/Template/PersonalFileTemplate.pdb"));
}

TEST_F(PathHelpersTest, RenameTargetKeepsTheNewCaseOfTheSameFile)
{
    Touch("report.txt");
    Touch("other.txt");
    const CString source = AfxNativePath("report.txt");
    // An ordinary lookup would find report.txt itself and turn a change of case into a rename to
    // the same name. Because the match is the source, the requested spelling is kept.
    EXPECT_EQ(AfxNativeRenameTarget("REPORT.TXT", source).str(), Under("/REPORT.TXT"));
    // This match is a different file, so its stored spelling is used and the target names the
    // existing file.
    EXPECT_EQ(AfxNativeRenameTarget("OTHER.TXT", source).str(), Under("/other.txt"));
    EXPECT_EQ(AfxNativeRenameTarget("new.txt", source).str(), Under("/new.txt"));
}

TEST(PathHelpers, PartsOfAPath)
{
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
        const char* title;
        const char* folder;
    };
    // The extension starts at the last dot, so archive.tar.gz yields ".gz", but a dot that begins
    // the name, as in .profile, starts none. A trailing separator means an empty file name. The
    // folder loses its final separator except at a root, where "/" and "C:\" need it.
    const Case cases[] = {
        {"RaceFiles\\Template\\RaceFileTemplate.rdb", "RaceFileTemplate.rdb", ".rdb", "RaceFileTemplate",
         "RaceFiles\\Template"},
        {"/home/u/archive.tar.gz", "archive.tar.gz", ".gz", "archive.tar", "/home/u"},
        {"/x", "x", "", "x", "/"},
        {"C:\\x.txt", "x.txt", ".txt", "x", "C:\\"},
        {"dir/.profile", ".profile", "", ".profile", "dir"},
        {"dir\\", "", "", "", "dir"},
        {"plain", "plain", "", "plain", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxPathFileName(c.path), CString(c.name)) << c.path;
        EXPECT_EQ(AfxPathExtension(c.path), CString(c.extension)) << c.path;
        EXPECT_EQ(AfxPathTitle(c.path), CString(c.title)) << c.path;
        EXPECT_EQ(AfxPathFolder(c.path), CString(c.folder)) << c.path;
    }
    EXPECT_EQ(AfxPathChangeExtension("a\\b.pdb", ".bak"), CString("a\\b.bak"));
    // The dot is added when the new extension lacks one; an empty extension removes the old one
    // together with its dot.
    EXPECT_EQ(AfxPathChangeExtension("a\\b", "bak"), CString("a\\b.bak"));
    EXPECT_EQ(AfxPathChangeExtension("a\\b.pdb", ""), CString("a\\b"));
}

TEST(PathHelpers, CombineKeepsTheCallersSeparator)
{
    EXPECT_EQ(AfxPathCombine("PersonalFiles\\", "Rescue\\x.mvb"), CString("PersonalFiles\\Rescue\\x.mvb"));
    // With no separator at the end of the first part, the style is taken from the parts: the
    // backslash in the second decides here, and with none in either part "/" is used.
    EXPECT_EQ(AfxPathCombine("PersonalFiles", "Rescue\\x.mvb"), CString("PersonalFiles\\Rescue\\x.mvb"));
    EXPECT_EQ(AfxPathCombine("PersonalFiles", "x.pdb"), CString("PersonalFiles/x.pdb"));
    EXPECT_EQ(AfxPathCombine("/home/u/", "x.pdb"), CString("/home/u/x.pdb"));
    EXPECT_EQ(AfxPathCombine("/", "x"), CString("/x"));
    // An absolute second part replaces the first, whether it starts with "/" or with a drive.
    EXPECT_EQ(AfxPathCombine("a", "/abs"), CString("/abs"));
    EXPECT_EQ(AfxPathCombine("a", "C:\\abs"), CString("C:\\abs"));
    EXPECT_EQ(AfxPathCombine("", "x"), CString("x"));
    EXPECT_EQ(AfxPathCombine("a", ""), CString("a"));

    CString path = "a/b";
    EXPECT_TRUE(AfxPathAppend(path, "c"));
    EXPECT_EQ(path, CString("a/b/c"));
    // A null part is reported as failure and leaves the path as it was.
    EXPECT_FALSE(AfxPathAppend(path, nullptr));
    EXPECT_EQ(path, CString("a/b/c"));
}

TEST(PathHelpers, ComparePathsAsWindowsNamesThem)
{
    EXPECT_EQ(AfxComparePathNoCase("PersonalFiles\\A.PDB", "personalfiles/a.pdb"), 0);
    // Dot segments are resolved before comparing, so "x\..\a.pdb" and "./A.pdb" both reduce to
    // a.pdb.
    EXPECT_EQ(AfxComparePathNoCase("x\\..\\a.pdb", "./A.pdb"), 0);
    EXPECT_EQ(AfxComparePathNoCase("dir\\", "DIR"), 0);
    EXPECT_EQ(AfxComparePathNoCase("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"), 0);
    // As raw bytes 'C' (0x43) comes before 'b' (0x62); the negative result shows that the order is
    // taken after case folding.
    EXPECT_LT(AfxComparePathNoCase("a\\b", "a\\C"), 0);
    EXPECT_GT(AfxComparePathNoCase("a\\c", "a\\B"), 0);
}

TEST(PathHelpers, WildcardsMatchAsOnWindows)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // "*.*" matches names without a dot, and "data.*" matches plain "data" but not "database". For
    // "*ab" against "aab" the star must give way one character at a time: matching at the first
    // 'a' fails on the second, so the star takes one 'a' and the rest fits.
    const Case cases[] = {
        {"*.pdb", "A.PDB", true},
        {"*.PDB", "a.pdb", true},
        {"*.pdb", "a.pdb.bak", false},
        {"*.pdb", ".pdb", true},
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"*", "", true},
        {"*.*", "", true},
        {"data.*", "data", true},
        {"data.*", "DATA.x", true},
        {"data.*", "database", false},
        {"?", "a", true},
        {"?", "", false},
        {"?", "ab", false},
        {"a?c", "ABC", true},
        {"a?c", "ac", false},
        {"??.txt", "\xC3\xA9t.txt", true},    // '?' is a character, not a byte
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b*", "xxbxxaxx", false},
        {"*ab", "aab", true},
        {"a*", "b", false},
        {"exact.txt", "EXACT.TXT", true},
        {"exact.txt", "exact.txt2", false},
    };
    // Comparing with FALSE turns the BOOL into a bool, so a nonzero result other than 1 also
    // counts as a match.
    for (const Case& c : cases)
        EXPECT_EQ(AfxMatchWildcard(c.pattern, c.name) != FALSE, c.matches) << c.pattern << " / " << c.name;
    EXPECT_FALSE(AfxMatchWildcard(nullptr, "a"));
}
