/*
 * Creates race files through SQL and compares the findings, dialogs and names that CDB_RFL gives
 * for them with exact expectations. Most tests use a temporary CDB_RFL, which releases the file at
 * the end of the statement, so rows or versions can be changed before the next check. Findings are
 * read from the error list shared through g_pMOMVX_Errors, which holds the result of the latest
 * check.
 */
#include "db/CDB_RFL.h"
#include "model/COpenFileHelper.h"
#include "tests/db/FileCheckFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr MorvexDatabaseKind kRfl = MorvexDatabaseKind::RaceFile;

// A racer is a row in [PERSONS] together with value rows that carry the same number as PersonID,
// so AddRacer can also build one whose values are incomplete.
class CDB_RFLTest : public FileCheckTest {
protected:
    // A race of two racers, each with both value series: no finding.
    CString GoodFile(const char* name = "Sprint", const std::string& file = "Race.rdb")
    {
        const CString path = RaceFile(file);
        Exec(path, kRfl, "INSERT INTO [GENERAL] (ID, Name, [Date], SubDeviceType) VALUES (1, ?1, ?2, 'SDE_ZENTROVA')",
             {COleVariant(name), COleDateTime(2012, 3, 5, 14, 7, 9)});
        AddRacer(path, 1, "Berg", "Anna", {"RAM_TIME", "RAM_DISTANCE"});
        // The second racer has the two series in the other order and in mixed case, and the
        // apostrophe in the name is harmless because it is bound as a parameter.
        AddRacer(path, 2, "O'Neil", "Bo", {"ram_distance", "Ram_Time"});
        return path;
    }
    void AddRacer(const CString& path, short id, const char* last, const char* first,
                  const std::vector<const char*>& values)
    {
        Exec(path, kRfl, "INSERT INTO [PERSONS] (ID, LastName, FirstName) VALUES (?1, ?2, ?3)",
             {COleVariant(id), COleVariant(last), COleVariant(first)});
        for (const char* value : values) {
            Exec(path, kRfl, "INSERT INTO [VALUES] (PersonID, AnalysisModuleType) VALUES (?1, ?2)",
                 {COleVariant(id), COleVariant(value)});
        }
    }
    void SetVersion(const CString& path, const char* version)
    {
        Exec(path, kRfl, "UPDATE [_MorvexInfo_] SET [Value] = ?1 WHERE Description = '_Version_'",
             {COleVariant(version)});
    }
};

TEST_F(CDB_RFLTest, ConsistentRacePassesAndNamesItself)
{
    const CString path = GoodFile();
    CDB_RFL db(path, FALSE);
    EXPECT_TRUE(db.CheckFile(TRUE, TRUE)) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_EQ(db.GetStandardFileName(), "RACE_Sprint_05032012_140709.rdb");

    // With an empty race name its separator goes too, so the result has no double underscore.
    const CString unnamed = GoodFile("", "Unnamed.rdb");
    EXPECT_EQ(CDB_RFL(unnamed, FALSE).GetStandardFileName(), "RACE_05032012_140709.rdb");
}

TEST_F(CDB_RFLTest, EveryRacerNeedsTimeAndDistance)
{
    const CString path = GoodFile();
    // Cole has a time but no distance, and Dunn has no values at all. Both get the same message
    // naming both series, one message per racer.
    AddRacer(path, 3, "Cole", "Cy", {"RAM_TIME", "RAM_SPEED"});
    AddRacer(path, 4, "Dunn", "Di", {});
    EXPECT_FALSE(CDB_RFL(path, FALSE).CheckFile(TRUE, FALSE));
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "[VALUES] table: RAM_TIME and RAM_DISTANCE for person Cole Cy, doesn't exist",
                              "[VALUES] table: RAM_TIME and RAM_DISTANCE for person Dunn Di, doesn't exist"}));
    EXPECT_EQ(g_pMOMVX_Errors->GetAt(0)->m_nSourceID, RflSourcePersons);
    EXPECT_STREQ(g_pMOMVX_Errors->GetAt(0)->m_strAction, "Unrecoverable");
}

TEST_F(CDB_RFLTest, ContentFindings)
{
    struct Case {
        const char* sql;
        BOOL bPasses;
        std::vector<std::string> expected;
    };
    // A missing date is the one finding here that lets the file pass. The second [GENERAL] row has
    // neither a date nor a sub device, yet the surplus row is all that gets reported.
    const std::vector<Case> cases{
        {"UPDATE [GENERAL] SET [Date] = NULL", TRUE, {"[GENERAL] table: Date not defined"}},
        {"UPDATE [GENERAL] SET SubDeviceType = 'SDE_NONE'", FALSE, {"[GENERAL] table: Unknown subdevice type"}},
        {"DELETE FROM [GENERAL]", FALSE, {"[GENERAL] table: Empty"}},
        {"INSERT INTO [GENERAL] (ID, Name) VALUES (2, 'Second')", FALSE, {"[GENERAL] table: Too manu records"}},
        {"DELETE FROM [PERSONS]", FALSE, {"[PERSONS] table: Empty"}},
    };
    for (const Case& c : cases) {
        const CString path = GoodFile();
        Exec(path, kRfl, c.sql);
        // The dialogs would otherwise add up over the cases, and each case expects exactly one,
        // even the one that passes.
        m_dialogs.clear();
        EXPECT_EQ(CDB_RFL(path, FALSE).CheckFile(TRUE, TRUE), c.bPasses) << c.sql;
        ASSERT_EQ(m_dialogs.size(), 1u) << c.sql;
        EXPECT_EQ(m_dialogs[0], c.expected) << c.sql;
    }
}

TEST_F(CDB_RFLTest, MissingValuesTableFailsTheTableCheck)
{
    const CString path = GoodFile();
    // The message spells the table [Values], unlike the name used to drop it.
    DropTable(path, kRfl, "VALUES");
    EXPECT_FALSE(CDB_RFL(path, FALSE).CheckFile(TRUE, FALSE));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error by opening [Values] table"});
    EXPECT_EQ(g_pMOMVX_Errors->GetAt(0)->m_nSourceID, RflSourceValues);
}

TEST_F(CDB_RFLTest, VersionRangeAndExactTemplate)
{
    const CString path = GoodFile();
    SetVersion(path, "1.0.0.2");
    EXPECT_FALSE(CDB_RFL(path, FALSE).CheckFile(FALSE, FALSE));
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(path.GetString()) + ": Newer database version!"});
    SetVersion(path, "1.0.0.0");
    EXPECT_TRUE(CDB_RFL(path, FALSE).CheckFile(TRUE, FALSE));
    EXPECT_FALSE(CDB_RFL(path, TRUE).CheckFile(TRUE, FALSE));
    SetVersion(path, "1.0.0.1");
    EXPECT_TRUE(CDB_RFL(path, TRUE).CheckFile(TRUE, FALSE));
    Exec(path, kRfl, "DELETE FROM [_MorvexInfo_]");
    EXPECT_FALSE(CDB_RFL(path, FALSE).CheckFile(TRUE, FALSE));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Database version info not valid!"});
    EXPECT_EQ(g_pMOMVX_Errors->GetAt(0)->m_nSourceID, RflSourceInfo);
}

TEST_F(CDB_RFLTest, MissingAndExclusivelyHeldFilesFailInTheAccessCheck)
{
    const CString path = GoodFile();
    // The holder makes the first file in the loop one that is in use; the second does not exist.
    CDB_RFL holder(path, FALSE);
    for (const CString& file : {path, CString(PathOf("RaceFiles/Nobody.rdb").string().c_str())}) {
        m_ui.Clear();
        CDB_RFL db(file, FALSE);
        // Opening shows no box here, unlike with a personal file. The reason appears as a single
        // error record once CheckFile runs.
        EXPECT_EQ(InfoBoxes(), 0u);
        EXPECT_FALSE(db.CheckFile(TRUE, FALSE));
        ASSERT_EQ(g_pMOMVX_Errors->GetCount(), 1);
        EXPECT_EQ(g_pMOMVX_Errors->GetAt(0)->m_nSourceID, 8000);
    }
}

TEST_F(CDB_RFLTest, CollectFilesGivesOneEntryPerRacer)
{
    const CString path = GoodFile();
    CDB_RFL db(path, FALSE);
    COpenFileHelper files;
    ASSERT_TRUE(db.CollectFiles(files, FALSE, "", ""));
    ASSERT_EQ(files.GetCount(), 2);
    // Both entries name the same file, since the list counts racers and not files.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(files.GetAt(i)->m_strFileName, path);
        EXPECT_EQ(files.GetAt(i)->m_strSubDeviceType, "SDE_ZENTROVA");
    }
    // The apostrophe has to reach the query as part of the name, and the filter must leave the
    // other racer out.
    ASSERT_TRUE(db.CollectFiles(files, TRUE, "O'Neil", "Bo"));
    ASSERT_EQ(files.GetCount(), 1);
    EXPECT_EQ(files.GetAt(0)->m_strLastName, "O'Neil");
    EXPECT_EQ(files.m_nByName, 1);
}

} // namespace
