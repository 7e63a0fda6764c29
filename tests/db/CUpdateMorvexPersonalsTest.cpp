/*
 * Runs the upgrade that carries persons from an old personals database into the open current one,
 * and reads both databases back to see what changed. Each test fills the old file through SQL, and
 * often the current PERSONS table too, then drives CUpdateMorvexPersonals through Run, or through
 * Open and Update where the two results matter. Several tests compare the old file byte for byte,
 * because the upgrade may read it but must not alter it. Progress is caught either by
 * RecordingSteps or by the recording user interface of the base fixture.
 */
#include "db/CUpdateMorvexPersonals.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPE_PersonsSet.h"
#include "db/DatabaseMaintenance.h"
#include "model/MorvexGlobals.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "tests/db/FileCheckFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RecordingSteps : public CProgressStepTarget {
public:
    // The text is copied, so a caller may reuse its buffer. It must not be null, since a
    // std::string can't be built from a null pointer.
    void OnProgressStep(LPCTSTR lpszText, int nSteps) override
    {
        texts.emplace_back(lpszText);
        steps.push_back(nSteps);
    }
    std::vector<std::string> texts;
    std::vector<int> steps;
};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The current database is open (exclusively) through the program-wide sets;
// the old installation is a second copy of the staged personals database.
class UpdateMorvexPersonalsTest : public FileCheckTest {
protected:
    void SetUp() override
    {
        FileCheckTest::SetUp();
        // Current() goes through this set, so without it the rest of the setup would dereference
        // null.
        ASSERT_NE(g_pMPE_PersonsSet, nullptr);
        fs::create_directories(m_dir / "Old");
        m_old = m_dir / "Old" / "MorvexPersonals.mvb";
        fs::copy_file(fs::path(MORVEX_STAGING_DIR) / "MorvexPersonals.mvb", m_old);
        // Both PERSONS tables start empty, so the IDs, matches and row counts in a test come from
        // its own rows.
        ExecOld("DELETE FROM [PERSONS]");
        Current()->Execute("DELETE FROM [PERSONS]");
    }
    void TearDown() override
    {
        // Faults are disarmed first, so that one left armed by a failed test can't strike while
        // the base fixture cleans up.
        AfxFaultReset();
        FileCheckTest::TearDown();
    }

    // Borrowed from the program-wide set and not owned here; the upgrade writes to this same open
    // database.
    CDaoDatabase* Current() const { return g_pMPE_PersonsSet->m_pDatabase; }
    CString OldPath() const { return CString(m_old.string().c_str()); }
    void ExecOld(const char* sql, const std::vector<COleVariant>& params = {})
    {
        Exec(OldPath(), MorvexDatabaseKind::Personals, sql, params);
    }
    // The fixed values differ from those in AddCurrent (height 181 against 170, zones 3 against 2,
    // colour 255 against 7), so a row read back shows which side each column came from.
    static void AddPerson(const std::function<void(const char*, const std::vector<COleVariant>&)>& exec, int id,
                          const char* last, const char* first, const char* user, const char* email)
    {
        exec("INSERT INTO [PERSONS] (ID, Username, Lastname, Firstname, Address, Email, Birthyear, Height, Weight, "
             "Sex, SportSince, ZonesID, Color) VALUES (?1, ?2, ?3, ?4, 'Street 1', ?5, 1985, 181, 77.5, 'F', 2001, 3, 255)",
             {COleVariant(static_cast<LONG>(id)), COleVariant(user), COleVariant(last), COleVariant(first),
              COleVariant(email)});
    }
    void AddOld(int id, const char* last, const char* first, const char* user = "u", const char* email = "a@b.c")
    {
        AddPerson([this](const char* sql, const std::vector<COleVariant>& p) { ExecOld(sql, p); }, id, last, first,
                  user, email);
    }
    // Address is left out and Sex is 'M', so finding 'Street 1' and 'F' in this row later proves
    // that both were written by the upgrade.
    void AddCurrent(int id, const char* last, const char* first)
    {
        Current()->Execute("INSERT INTO [PERSONS] (ID, Username, Lastname, Firstname, Email, Birthyear, Height, "
                           "Weight, Sex, SportSince, ZonesID, Color) VALUES (?1, 'cur', ?2, ?3, 'cur@x', 1970, 170, "
                           "60, 'M', 1990, 2, 7)",
                           {COleVariant(static_cast<LONG>(id)), COleVariant(last), COleVariant(first)});
    }

    // "ID Last First User Email Birthyear SportSince Height ZonesID Color" per current row, by ID.
    std::vector<std::string> CurrentRows()
    {
        CMPE_PersonsSet set(Current());
        std::vector<std::string> rows;
        // A result of zero or less gives an empty list, so an empty table isn't told apart from a
        // query that yields nothing for another reason.
        if (set.OpenSql("SELECT * FROM [PERSONS] ORDER BY ID") <= 0)
            return rows;
        for (; !set.IsEOF(); set.MoveNext()) {
            // An empty field leaves two spaces in a row, and a NULL e-mail looks the same as an
            // empty one; telling them apart takes a query such as the IS NULL count below.
            rows.push_back(std::to_string(set.m_ID) + " " + set.m_Lastname.GetString() + " " +
                           set.m_Firstname.GetString() + " " + set.m_Username.GetString() + " " +
                           set.m_Email.GetString() + " " + std::to_string(set.m_Birthyear) + " " +
                           std::to_string(set.m_SportSince) + " " + std::to_string(set.m_Height) + " " +
                           std::to_string(set.m_ZonesID) + " " + std::to_string(set.m_Color));
        }
        return rows;
    }
    int CountCurrent(const char* sql)
    {
        // A set of its own keeps the position of the program-wide persons set untouched.
        CMPE_PersonsSet set(Current());
        return set.OpenSql(sql);
    }

    fs::path m_old;
    RecordingSteps m_steps;
};

TEST_F(UpdateMorvexPersonalsTest, MatchesByNamesAndWritesOnlyThePersonColumns)
{
    AddCurrent(4, "Berg", "Anna");
    // This row must find the current person 4 although its own ID is 9: the names decide, not the
    // ID.
    AddOld(9, "Berg", "Anna", "anna", "");
    AddOld(12, "Dal", "Eva", "eva1");
    AddOld(15, "Dal", "Eva", "eva2");
    // A file entry in the old database gives the upgrade something it could wrongly copy; the
    // count taken next would then grow by one.
    ExecOld("INSERT INTO [FLs] (ID, PersonID, FileName) VALUES (1, 12, 'Eva.pdb')");
    const int nFilesBefore = CountCurrent("SELECT * FROM [FLs]");
    const std::string oldBytes = Bytes(m_old);

    {
        // The block destroys the upgrade object before the old file is compared, so anything
        // written while closing would be noticed too.
        CUpdateMorvexPersonals update(OldPath());
        update.Run(&m_steps);
    }

    EXPECT_EQ(m_steps.texts, std::vector<std::string>{"1/1 Updating [PERSONS] table"});
    EXPECT_EQ(m_steps.steps, std::vector<int>{1});
    const std::vector<std::string> rows = CurrentRows();
    // Three old rows end as two: Berg is updated in place, and both Evas share one added row.
    ASSERT_EQ(rows.size(), 2u);
    // In place: the current ID, height, zones and colour stay; an empty old
    // e-mail writes NULL.
    EXPECT_EQ(rows[0], "4 Berg Anna anna  1985 2001 170 2 7");
    EXPECT_EQ(CountCurrent("SELECT * FROM [PERSONS] WHERE EMAIL IS NULL AND LASTNAME = 'Berg'"), 1);
    // The second old Eva updates the row the first one added, which has the
    // table's defaults, not the old row's height, zones and colour.
    EXPECT_EQ(rows[1].substr(rows[1].find(' ')), " Dal Eva eva2 a@b.c 1985 2001 0 0 0");
    EXPECT_EQ(CountCurrent("SELECT * FROM [PERSONS] WHERE ADDRESS = 'Street 1' AND SEX = 'F'"), 2);
    // The file index is rebuilt from the folders, not copied.
    EXPECT_EQ(CountCurrent("SELECT * FROM [FLs]"), nFilesBefore);
    EXPECT_EQ(Bytes(m_old), oldBytes);
}

TEST_F(UpdateMorvexPersonalsTest, WithoutProgressTargetTheStatusBarShowsTheStep)
{
    AddOld(1, "Berg", "Anna");
    // Drops the calls recorded during setup, so the counts below belong to Run alone.
    m_ui.Clear();
    {
        CUpdateMorvexPersonals update(OldPath());
        update.Run(nullptr);
    }
    const auto begins = m_ui.CallsOf(CRecordingUiServices::Kind::ProgressBegin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].text, "Progress");
    const auto texts = m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText);
    ASSERT_EQ(texts.size(), 1u);
    // The status bar gets the bare text, without the "1/1 " that a progress target receives.
    EXPECT_EQ(texts[0].text, "Updating [PERSONS] table");
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::ProgressEnd).size(), 1u);
    EXPECT_EQ(CurrentRows().size(), 1u);
    // Zero means that each wait cursor begun during the upgrade was also ended.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
}

TEST_F(UpdateMorvexPersonalsTest, OldFileWithoutPersonsAnnouncesTheStepAndWritesNothing)
{
    AddCurrent(1, "Berg", "Anna");
    DropTable(OldPath(), MorvexDatabaseKind::Personals, "PERSONS");
    const std::vector<std::string> before = CurrentRows();
    CUpdateMorvexPersonals update(OldPath());
    update.Run(&m_steps);
    // The step is announced before the missing table makes a difference, so one text arrives
    // although no row changes.
    EXPECT_EQ(m_steps.texts.size(), 1u);
    EXPECT_EQ(CurrentRows(), before);
}

TEST_F(UpdateMorvexPersonalsTest, UnusableOrNewerOldFileWritesNothingAndAnnouncesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases = {
        {"newer version", [this] { ExecOld("UPDATE [_MorvexPersonalsInfo_] SET [Value] = '99.0.0.0' WHERE "
                                           "Description = '_Version_'"); }},
        {"no info table", [this] { DropTable(OldPath(), MorvexDatabaseKind::Personals, "_MorvexPersonalsInfo_"); }},
        {"not a database", [this] { std::ofstream(m_old, std::ios::binary | std::ios::trunc) << "garbage"; }},
        {"missing", [this] { fs::remove(m_old); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case damaged or removed the file. The copy refuses to overwrite an existing
        // target, so the old one goes first; removing a file that is already gone is no error.
        fs::remove(m_old);
        fs::copy_file(fs::path(MORVEX_STAGING_DIR) / "MorvexPersonals.mvb", m_old);
        ExecOld("DELETE FROM [PERSONS]");
        // One person waits in the old file, so an upgrade that went ahead wrongly would leave a
        // visible row.
        AddOld(1, "Berg", "Anna");
        c.spoil();
        m_steps.texts.clear();
        CUpdateMorvexPersonals update(OldPath());
        EXPECT_FALSE(update.Open());
        // Run is called on the object whose Open has just failed and must stay silent as well.
        update.Run(&m_steps);
        EXPECT_TRUE(m_steps.texts.empty());
        EXPECT_TRUE(CurrentRows().empty());
    }
}

TEST_F(UpdateMorvexPersonalsTest, EqualVersionIsMigrated)
{
    AddOld(1, "Berg", "Anna");
    CUpdateMorvexPersonals update(OldPath());
    // Both databases stem from the same staged file, so their versions are equal; the refusal is
    // for a newer old file.
    ASSERT_TRUE(update.Open());
    EXPECT_TRUE(update.Update());
    update.Close();
    EXPECT_EQ(CurrentRows().size(), 1u);
}

// A failure anywhere in the write leaves the current persons as they were
// and both databases usable; run again without the fault, the upgrade
// completes.
TEST_F(UpdateMorvexPersonalsTest, InterruptedUpgradeLeavesBothDatabasesUsable)
{
    AddCurrent(1, "Berg", "Anna");
    AddOld(5, "Berg", "Anna", "anna");
    AddOld(6, "Dal", "Eva");
    AddOld(7, "Ost", "Ida");
    const std::vector<std::string> before = CurrentRows();
    const std::string oldBytes = Bytes(m_old);

    struct Case {
        AfxFaultPoint point;
        int nth;
    };
    std::vector<Case> cases = {{AfxFaultPoint::Commit, 1}};
    // Each round fails one write later than the round before, until the fault number exceeds the
    // writes the upgrade makes and Update succeeds.
    for (int n = 1; n <= 12; ++n)
        cases.push_back({AfxFaultPoint::Write, n});
    int nFailed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.point)) + "/" + std::to_string(c.nth));
        BOOL bDone = FALSE;
        {
            // Declared before the upgrade object and so destroyed after it: the object's own
            // cleanup still runs with the fault armed, while the checks below run without it.
            CFaultScope fault(c.point, c.nth, EIO);
            CUpdateMorvexPersonals update(OldPath());
            ASSERT_TRUE(update.Open());
            bDone = update.Update();
        }
        if (bDone)
            break; // the fault came after the last write: nothing more to interrupt
        ++nFailed;
        EXPECT_EQ(CurrentRows(), before);
        EXPECT_EQ(Bytes(m_old), oldBytes);
        // A transaction left open would swallow the next round's work, so a failed run must have
        // rolled back fully.
        EXPECT_EQ(Current()->Connection().TransactionDepth(), 0);
    }
    // At least the commit and one write must have failed, or the loop has proved nothing.
    EXPECT_GE(nFailed, 2);

    m_steps.texts.clear();
    CUpdateMorvexPersonals update(OldPath());
    // If the loop ended with a completed run, this is a second upgrade; matching by names keeps it
    // at three rows.
    update.Run(&m_steps);
    const std::vector<std::string> rows = CurrentRows();
    ASSERT_EQ(rows.size(), 3u);
    // The first 16 characters hold the ID, both names and the user name: ID 1 stays although the
    // old row has 5, and "anna" replaces "cur".
    EXPECT_EQ(rows[0].substr(0, 16), "1 Berg Anna anna");
    EXPECT_EQ(Bytes(m_old), oldBytes);
}

} // namespace
