/*
 * Tests CFile on real files in a temporary folder: how Windows paths are matched to names on disk,
 * and how system errors turn into CFileException. Faults are armed with CFaultScope, which makes a
 * chosen call of a chosen kind fail with a given errno. FileError then captures the cause and the
 * errno, and the tests go on using the same file to show that a failure leaves it usable.
 */
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/FaultInjection.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Windows paths and the fault seam, in a fresh current directory.
class CFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "morvex_cfile_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The canonical form matters because GetFilePath is later compared with a path built from
        // this root.
        m_root = fs::canonical(pattern);
        fs::current_path(m_root);
        fs::create_directories("Template");
        std::ofstream("Template/PersonalFileTemplate.pdb") << "template";
    }
    void TearDown() override
    {
        // Faults are global state, so anything still armed is cleared before the next test, and
        // before the cleanup below.
        AfxFaultReset();
        fs::current_path(m_previous);
        fs::remove_all(m_root);
    }
    // Runs fn and returns the CFileException it throws (cause, errno), or {-1, -1}.
    template <class Fn>
    static std::pair<int, LONG> FileError(Fn fn)
    {
        // Only CFileException is caught; any other type passes through and fails the test. The
        // pair is copied before Delete ends the exception's life.
        try {
            fn();
        } catch (CFileException* e) {
            const std::pair<int, LONG> result(e->m_cause, e->m_lOsError);
            e->Delete();
            return result;
        }
        return {-1, -1};
    }

    fs::path m_previous;
    fs::path m_root;
};

} // namespace

TEST_F(CFileTest, OpensWindowsPathsInAnyCase)
{
    CFile file;
    ASSERT_TRUE(file.Open("template\\personalfiletemplate.PDB", CFile::modeRead));
    // The path comes back as spelled on disk, not as typed by the caller.
    EXPECT_EQ(file.GetFilePath().str(), (m_root / "Template/PersonalFileTemplate.pdb").string());
    EXPECT_EQ(file.GetFileName(), CString("PersonalFileTemplate.pdb"));
    EXPECT_EQ(file.GetLength(), 8u);
    file.Close();

    // A new file keeps the caller's name, in the folder found in any case.
    CFile created("TEMPLATE\\New.pdb", CFile::modeCreate | CFile::modeWrite);
    created.Close();
    EXPECT_TRUE(fs::exists("Template/New.pdb"));

    CFile::Rename("template\\new.PDB", "Template\\Renamed.pdb");
    EXPECT_TRUE(fs::exists("Template/Renamed.pdb"));
    // Looked up without regard to case, the new name finds the source file itself. That must not
    // count as an existing target, or a change of case would be refused.
    CFile::Rename("template\\renamed.pdb", "Template\\RENAMED.PDB");   // only the case
    EXPECT_TRUE(fs::exists("Template/RENAMED.PDB"));
    EXPECT_FALSE(fs::exists("Template/Renamed.pdb"));
    CFile::Remove("TEMPLATE\\renamed.pdb");
    EXPECT_FALSE(fs::exists("Template/RENAMED.PDB"));
}

TEST_F(CFileTest, ArmedFaultsFailLikeTheSystem)
{
    CFile file("out.bin", CFile::modeCreate | CFile::modeReadWrite);
    file.Write("first", 5);
    {
        // Counting starts when the fault is armed, so the write above is not included. The write
        // of 1 succeeds, that of 2 fails and that of 3 succeeds, taking the length from 5 to 6 and
        // then 7.
        CFaultScope fault(AfxFaultPoint::Write, 2, ENOSPC);
        file.Write("1", 1);
        EXPECT_EQ(FileError([&] { file.Write("2", 1); }), std::make_pair(int(CFileException::diskFull), LONG(ENOSPC)));
        // Nothing of the failed write reached the file, and the next one works again.
        EXPECT_EQ(file.GetLength(), 6u);
        file.Write("3", 1);
        EXPECT_EQ(file.GetLength(), 7u);
    }
    {
        CFaultScope fault(AfxFaultPoint::Sync, 1, EIO);
        EXPECT_EQ(FileError([&] { file.Flush(); }), std::make_pair(int(CFileException::hardIO), LONG(EIO)));
        // The fault hit the first sync only, so this second Flush must go through.
        file.Flush();
    }
    file.Close();

    {
        CFaultScope fault(AfxFaultPoint::Rename, 1, EACCES);
        EXPECT_EQ(FileError([] { CFile::Rename("out.bin", "moved.bin"); }),
                  std::make_pair(int(CFileException::accessDenied), LONG(EACCES)));
    }
    EXPECT_TRUE(fs::exists("out.bin"));
    EXPECT_FALSE(fs::exists("moved.bin"));

    // A rename never replaces an existing file.
    EXPECT_TRUE(ThrowsFrameworkException<CFileException>([] { CFile::Rename("out.bin", "template\\personalfiletemplate.pdb"); }));
    EXPECT_EQ(fs::file_size("out.bin"), 7u);
}
