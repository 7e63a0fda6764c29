#include "db/CDB_MorvexParameters.h"
#include "db/CMorvexDB.h"
#include "db/DatabaseFileHelpers.h"
#include "tests/db/DatabaseCheckFixture.h"

#include <gtest/gtest.h>

namespace {

class TestDB : public CMorvexDB {
public:
    using CMorvexDB::CMorvexDB;
    using CMorvexDB::FinishCheck;
};

const char* const kAccessAction =
    "1. Check if the directory paths (PersonalFiles, RaceFiles) are correctly defined in setup\n"
    "2. Check if the file exists\n"
    "3. Close the file if already opened";

} // namespace

TEST_F(DatabaseCheckTest, CompareVersionGivesTheAnswersOfTheVersionTable)
{
    struct Case {
        int nKind;
        const char* version;
        const char* suffix;   // nullptr: accepted
        const char* action;
    };
    const Case cases[] = {
        {DatabaseKindParameters, "2.60.20.0", nullptr, ""},
        {DatabaseKindParameters, "2.60.19.255", ": Earlier database version!", "Ask for update!"},
        {DatabaseKindParameters, "2.60.20.1", ": Newer database version!", "Ask for update!"},
        {DatabaseKindParameters, "", ": Database version info not valid!", ""},
        {DatabaseKindParameters, "two.sixty", ": Database version info not valid!", ""},
        {DatabaseKindParameters, "2.60.256.0", ": Database version info not valid!", ""},
        {DatabaseKindPersonals, "1.0.0.7", nullptr, ""},
        {DatabaseKindPersonalFile, "1.0.0.0", nullptr, ""},
        {DatabaseKindPersonalFile, "1.0.0.10", nullptr, ""},
        {DatabaseKindPersonalFile, "1.0.0.11", ": Newer database version!", "Ask for update!"},
        {DatabaseKindRaceFile, "1.0.0.1", nullptr, ""},
        {DatabaseKindCalibrationFile, "1.0.0.3", ": Newer database version!", "Ask for update!"},
    };
    TestDB db(Path("absent.mvb"), MorvexDatabaseKind::Parameters);
    for (const Case& c : cases) {
        g_pMOMVX_Errors->RemoveAll();
        const BOOL bResult = db.CompareVersion("F.mvb", ParseVersionNumber(c.version),
                                               GetRequiredDatabaseVersion(c.nKind, DatabaseVersionHighest),
                                               GetRequiredDatabaseVersion(c.nKind, DatabaseVersionLowest));
        EXPECT_EQ(bResult, c.suffix == nullptr) << c.version;
        std::vector<ErrorRecord> expected;
        if (c.suffix != nullptr)
            expected.push_back({8400, 1001, std::string("F.mvb") + c.suffix, c.action});
        EXPECT_EQ(Records(), expected) << c.version;
    }
    EXPECT_TRUE(m_dialogs.empty());
}

TEST_F(DatabaseCheckTest, CompareVersionComparesNumbersAndKeepsEarlierRecords)
{
    TestDB db(Path("absent.mvb"), MorvexDatabaseKind::Parameters);
    g_pMOMVX_Errors->AddError(1, 1002, "earlier finding", "");
    // 2.10 is the newer of the two, though it sorts first as text.
    EXPECT_TRUE(db.CompareVersion("F", ParseVersionNumber("2.10"), ParseVersionNumber("2.10"), ParseVersionNumber("2.9")));
    EXPECT_FALSE(db.CompareVersion("F", ParseVersionNumber("2.9"), ParseVersionNumber("2.10"), ParseVersionNumber("2.10")));
    // Version 0 is never a version, even where the range starts at 0.
    EXPECT_FALSE(db.CompareVersion("F", 0, ParseVersionNumber("1.0"), 0));
    const std::vector<ErrorRecord> expected = {{1, 1002, "earlier finding", ""},
                                               {8400, 1001, "F: Earlier database version!", "Ask for update!"},
                                               {8400, 1001, "F: Database version info not valid!", ""}};
    EXPECT_EQ(Records(), expected);
}

TEST_F(DatabaseCheckTest, MissingFileAndFileHeldElsewhereFailAlike)
{
    CDaoDatabase holder;
    holder.Open(ParametersDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
    for (const CString& path : {Path("absent.mvb"), ParametersDatabasePath}) {
        SCOPED_TRACE(path.GetString());
        m_dialogs.clear();
        TestDB db(path, MorvexDatabaseKind::Parameters);
        EXPECT_FALSE(db.IsOpen());
        g_pMOMVX_Errors->RemoveAll();
        EXPECT_FALSE(db.CheckFileAccess(FALSE));
        const std::vector<ErrorRecord> expected = {
            {8000, 1001, "File " + std::string(path.GetString()) + " still open or doesn't exist!", kAccessAction}};
        EXPECT_EQ(Records(), expected);
        EXPECT_TRUE(m_dialogs.empty());

        g_pMOMVX_Errors->RemoveAll();
        EXPECT_FALSE(db.CheckFileAccess(TRUE));
        EXPECT_EQ(m_dialogs, std::vector<std::vector<ErrorRecord>>{expected});

        // The database checks stay silent; their callers report it.
        m_dialogs.clear();
        CDB_MorvexParameters parameters(path);
        EXPECT_FALSE(parameters.Check(TRUE));
        EXPECT_FALSE(parameters.CheckVersion(TRUE));
        EXPECT_TRUE(Records().empty());
        EXPECT_TRUE(m_dialogs.empty());
    }
    EXPECT_TRUE(InfoBoxes().empty());
}

TEST_F(DatabaseCheckTest, ObjectHoldsItsFileExclusivelyUntilClosed)
{
    TestDB first(ParametersDatabasePath, MorvexDatabaseKind::Parameters);
    ASSERT_TRUE(first.IsOpen());
    EXPECT_TRUE(first.CheckFileAccess(TRUE));
    EXPECT_FALSE(TestDB(ParametersDatabasePath, MorvexDatabaseKind::Parameters).IsOpen());
    first.Close();
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(TestDB(ParametersDatabasePath, MorvexDatabaseKind::Parameters).IsOpen());
}

TEST_F(DatabaseCheckTest, OnlyBlockingRecordsFailAShownCheck)
{
    TestDB db(Path("absent.mvb"), MorvexDatabaseKind::Parameters);
    g_pMOMVX_Errors->AddError(8405, 1002, "warning", "");
    EXPECT_TRUE(db.FinishCheck(TRUE));
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0].size(), 1u);

    g_pMOMVX_Errors->AddError(8405, 1002, "warning", "");
    g_pMOMVX_Errors->AddError(8410, 1001, "error", "");
    EXPECT_FALSE(db.FinishCheck(TRUE));
    EXPECT_EQ(m_dialogs.size(), 2u);

    // Not shown: the records stay for the caller.
    g_pMOMVX_Errors->AddError(8410, 1001, "error", "");
    EXPECT_FALSE(db.FinishCheck(FALSE));
    EXPECT_EQ(m_dialogs.size(), 2u);
    EXPECT_EQ(Records().size(), 1u);
    g_pMOMVX_Errors->RemoveAll();
    EXPECT_TRUE(db.FinishCheck(TRUE));
    EXPECT_EQ(m_dialogs.size(), 2u);
}

TEST_F(DatabaseCheckTest, CollectedErrorsKeepEveryFilesFindings)
{
    CCollectedErrors collected;
    TestDB missing(Path("absent.pdb"), MorvexDatabaseKind::PersonalFile);
    g_pMOMVX_Errors->RemoveAll();
    missing.CheckFileAccess(FALSE);
    collected.Collect();
    // The next file's check starts by emptying the list.
    g_pMOMVX_Errors->RemoveAll();
    g_pMOMVX_Errors->AddError(8405, 1002, "second file", "");
    collected.Collect();
    EXPECT_EQ(collected.GetCount(), 2);
    EXPECT_TRUE(collected.HasBlockingError());

    collected.Publish();
    const std::vector<ErrorRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nSourceID, 8000);
    EXPECT_EQ(records[1], (ErrorRecord{8405, 1002, "second file", ""}));
}

TEST_F(DatabaseCheckTest, TheErrorsDialogShowsFindingsOnlyAndOnlyWhileInstalled)
{
    EXPECT_TRUE(HasErrorsDialogPresenter());
    ShowErrorsDialog();
    EXPECT_TRUE(m_dialogs.empty());
    g_pMOMVX_Errors->AddError(8405, 1002, "warning", "");
    ShowErrorsDialog();
    EXPECT_EQ(m_dialogs.size(), 1u);

    const std::function<void()> installed = SetErrorsDialogPresenter({});
    EXPECT_FALSE(HasErrorsDialogPresenter());
    g_pMOMVX_Errors->AddError(8405, 1002, "warning", "");
    ShowErrorsDialog();
    // Nobody showed them: the records stay for the caller.
    EXPECT_EQ(Records().size(), 1u);
    SetErrorsDialogPresenter(installed);
    EXPECT_TRUE(HasErrorsDialogPresenter());
    EXPECT_EQ(m_dialogs.size(), 1u);
}
