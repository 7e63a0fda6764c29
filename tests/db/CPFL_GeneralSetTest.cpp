/*
 * The tests check how the General row of a personal or race file is turned into a file name and a
 * description. The first fixture builds a small General table by hand and passes prefix, device
 * name and crew as arguments; the second opens the system tables, so that these are looked up from
 * the row's sub-device. BuildFileName reads the row afresh on each call, which lets a test change
 * it with SQL and ask the same set again.
 */
#include "db/CPFL_GeneralSet.h"
#include "db/CRFL_GeneralSet.h"

#include "db/CMOTables.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// Personal and race files share the General-row file naming.
class GeneralSetFileNameTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_previousUi = AfxSetUiServices(&m_ui);
        m_db.Create(PathOf("file.db"), CString(dbLangGeneral) + ";pwd=kettle");
    }
    void TearDown() override
    {
        m_db.Close();
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }
    void CreatePersonalGeneral()
    {
        // There is no Group column here, so DescriptionByKind assigns m_Group itself.
        CreateTable(m_db, "General",
                    {{"FirstName", dbText, 50}, {"LastName", dbText, 50}, {"Date", dbDate}, {"SubDeviceType", dbText, 50}});
    }
    void InsertPerson(const char* last, const char* first)
    {
        // Names go in as parameters, so an apostrophe as in O'Brien needs no doubling.
        m_db.Execute("INSERT INTO [General] (LastName, FirstName, Date) VALUES (?1, ?2, ?3)",
                     {COleVariant(last), COleVariant(first), COleVariant(kDate)});
    }
    void CreateRaceGeneral() { CreateTable(m_db, "General", {{"ID", dbLong}, {"Name", dbText, 50}, {"Date", dbDate}}); }
    void InsertRace(const char* name)
    {
        m_db.Execute("INSERT INTO [General] (ID, Name, Date) VALUES (1, ?1, ?2)", {COleVariant(name), COleVariant(kDate)});
    }

    // Single-digit parts show the zero padding and the day-first order: 7 March 2024, 09:05:04
    // becomes 07032024_090504.
    const COleDateTime kDate{2024, 3, 7, 9, 5, 4};
    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    CDaoDatabase m_db;
};

TEST_F(GeneralSetFileNameTest, PersonalFileNameHasPrefixNamesDateAndTime)
{
    CreatePersonalGeneral();
    InsertPerson("Smith", "Anna");
    CPFL_GeneralSet set(&m_db);
    EXPECT_EQ(set.BuildFileName("ERGO"), "ERGO_Smith_Anna_07032024_090504.pdb");
}

TEST_F(GeneralSetFileNameTest, ApostropheAndSlashInNamesDoNoHarm)
{
    CreatePersonalGeneral();
    InsertPerson("O'Brien", "../x/y");
    CPFL_GeneralSet set(&m_db);
    // The first name "../x/y" becomes "__x_y": the two dots give one underscore and each slash
    // gives one. With the separator that makes three after O'Brien, whose apostrophe stays.
    EXPECT_EQ(set.BuildFileName("ERGO"), "ERGO_O'Brien___x_y_07032024_090504.pdb");
    // The row is untouched: only the file name is cleaned.
    EXPECT_EQ(set.m_FirstName, "../x/y");
}

TEST_F(GeneralSetFileNameTest, PersonalFileNameIsRefusedWithoutPersonPrefixOrRow)
{
    CreatePersonalGeneral();
    CPFL_GeneralSet set(&m_db);
    // The table has no row yet, which gives an empty name rather than an error.
    EXPECT_EQ(set.BuildFileName("ERGO"), "");
    InsertPerson("/", "..");
    // Five underscores: three separators, one for the cleaned "/" and one for the cleaned "..".
    EXPECT_EQ(set.BuildFileName("ERGO"), "ERGO_____07032024_090504.pdb");
    // Blanks around a dot, with no first name, count as no person, although "/" and ".." above did
    // not.
    m_db.Execute("UPDATE [General] SET LastName = ' . ', FirstName = NULL");
    EXPECT_EQ(set.BuildFileName("ERGO"), "");
    m_db.Execute("UPDATE [General] SET LastName = 'Smith'");
    EXPECT_EQ(set.BuildFileName(""), "");
    // An empty prefix is refused but ".." is cleaned to an underscore. The first name is still
    // NULL here and keeps its separators, hence two underscores after Smith.
    EXPECT_EQ(set.BuildFileName(".."), "__Smith__07032024_090504.pdb");
}

TEST_F(GeneralSetFileNameTest, RaceFileNameWithAndWithoutName)
{
    CreateRaceGeneral();
    InsertRace("Tour/Final's");
    CRFL_GeneralSet set(&m_db);
    EXPECT_EQ(set.BuildFileName(), "RACE_Tour_Final's_07032024_090504.rdb");
    // Without a race name its separator goes too, unlike a missing first name in a personal file.
    m_db.Execute("UPDATE [General] SET Name = NULL");
    EXPECT_EQ(set.BuildFileName(), "RACE_07032024_090504.rdb");
    m_db.Execute("DELETE FROM [General]");
    EXPECT_EQ(set.BuildFileName(), "");
}

TEST_F(GeneralSetFileNameTest, DescriptionByKind)
{
    CreatePersonalGeneral();
    InsertPerson("Smith", "Anna");
    CPFL_GeneralSet set(&m_db);
    ASSERT_EQ(set.OpenSql("SELECT * FROM [GENERAL]"), 1);
    set.m_Group = 2;
    // Formatted by the same call as the expected text needs, so the test holds under any user
    // locale.
    const CString date = kDate.Format(LOCALE_NOUSEROVERRIDE, LANG_USER_DEFAULT);
    // Kind 1 names the device and ends in a semicolon. A crew of 2 appends "; Position: " and
    // m_Group after it, hence the double semicolon. Kind 3 leaves out device and position even
    // with a crew of 2, and kind 2 gives nothing.
    EXPECT_EQ(set.GetFileDescription(1, "Ergo", 1), "Name: Smith Anna; Device: Ergo; Date: " + date + ";");
    EXPECT_EQ(set.GetFileDescription(1, "Tandem", 2),
              "Name: Smith Anna; Device: Tandem; Date: " + date + ";; Position: 2");
    EXPECT_EQ(set.GetFileDescription(3, "Ergo", 2), "Name: Smith Anna; Date: " + date);
    EXPECT_EQ(set.GetFileDescription(2, "Ergo", 1), "");
}

// With the system tables open, the sub-device's prefix, name and crew come
// from the program-wide SUBDEVICES set.
class GeneralSetSubDeviceTest : public SystemDatabasesTest {};

TEST_F(GeneralSetSubDeviceTest, NameAndDescriptionUseTheRowsSubDevice)
{
    auto tables = std::make_unique<CMOTables>();
    tables->Init();
    const CString path = PersonalFilesDirectory + "anna.pdb";
    std::filesystem::copy_file(PathOf("PersonalFiles/Template/PersonalFileTemplate.pdb"), path.GetString());
    CDaoDatabase file;
    file.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    // Leaves the row inserted next as the only one, whatever the template brought along.
    file.Execute("DELETE FROM [General]");
    file.Execute("INSERT INTO [General] (LastName, FirstName, Date, SubDeviceType, [Group]) VALUES (?1, ?2, ?3, ?4, 3)",
                 {COleVariant("Smith"), COleVariant("Anna"), COleVariant(COleDateTime(2024, 3, 7, 9, 5, 4)),
                  COleVariant("SDE_ZENTROVA")});
    CPFL_GeneralSet set(&file);
    EXPECT_EQ(set.BuildFileName(), "ZENTROVA_Smith_Anna_07032024_090504.pdb");
    EXPECT_TRUE(set.GetFileDescription(1).Find("; Device: Zentrova model A; ") > 0);
    // Group is 3 in the row, yet no position is printed: the sub-device's crew decides that, not
    // the stored group.
    EXPECT_LT(set.GetFileDescription(1).Find("Position"), 0);

    // A sub-device the parameters database does not know gives no prefix.
    file.Execute("UPDATE [General] SET SubDeviceType = 'SDE_NONE'");
    EXPECT_EQ(set.BuildFileName(), "");
    // With the program-wide tables gone, the prefix lookup yields an empty name instead of
    // failing.
    tables.reset();
    EXPECT_EQ(set.BuildFileName(), "");
}

} // namespace
