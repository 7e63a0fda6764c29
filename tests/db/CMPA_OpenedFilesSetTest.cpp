/*
 * Checks the list of opened files and the lookup of a value in the info table. A file is
 * identified by name and type together: adding the same pair again changes nothing, and removing
 * it leaves rows of another type. The fixture records message boxes in place of showing them, so
 * tests can tell an error that was shown from one that was thrown.
 */
#include "db/CMPA_MorvexParametersInfoSet.h"
#include "db/CMPA_OpenedFilesSet.h"

#include "platform/base/UiServices.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

namespace {

// OPENEDFILES and the info table of a parameters database.
class OpenedFilesSetTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        // The recorder goes in before the database is created, so a box shown from then on is
        // counted.
        m_previousUi = AfxSetUiServices(&m_ui);
        m_db.Create(PathOf("MorvexParameters.mvb"), CString(dbLangGeneral) + ";pwd=kettle");
        CreateTable(m_db, "OPENEDFILES",
                    {{"ID", dbLong, 0, dbAutoIncrField}, {"FileName", dbText, 255}, {"FileType", dbText, 50}});
    }
    void TearDown() override
    {
        // The database must be closed before the base class clears the directory its file lies in.
        // The previous services return while m_ui still exists, so no pointer to a dead recorder
        // remains.
        m_db.Close();
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }
    long long Rows() { return Scalar(m_db, "SELECT COUNT(*) FROM OPENEDFILES"); }
    size_t Boxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(); }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    CDaoDatabase m_db;
};

TEST_F(OpenedFilesSetTest, AddsOnceAndRemovesByNameAndType)
{
    // The quote in the name would end an SQL literal early if the path were pasted into a
    // statement.
    const char* path = "/data/PersonalFiles/ERGO_O'Brien_Sean_07032024_090504.pdb";
    CMPA_OpenedFilesSet set(&m_db);
    set.AddOpenedFile(path, "PersonalFile");
    set.AddOpenedFile(path, "PersonalFile");
    EXPECT_EQ(Rows(), 1);
    // Same name, other type: a row of its own, untouched by the removal below.
    set.AddOpenedFile(path, "RaceFile");
    EXPECT_EQ(Rows(), 2);
    set.RemoveOpenedFile(path, "PersonalFile");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM OPENEDFILES WHERE FileType = 'RaceFile'"), 1);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(OpenedFilesSetTest, AFileWithoutTypeKeyIsAddedOnceAndRemoved)
{
    CMPA_OpenedFilesSet set(&m_db);
    set.AddOpenedFile("/data/a.adb", "");
    // Were the empty type stored as NULL, a plain comparison with = would not find it, and this
    // call would add a second row.
    set.AddOpenedFile("/data/a.adb", "");
    EXPECT_EQ(Rows(), 1);
    set.AddOpenedFile("/data/a.adb", "PersonalFile");
    set.RemoveOpenedFile("/data/a.adb", "");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM OPENEDFILES WHERE FileType = 'PersonalFile'"), 1);
}

TEST_F(OpenedFilesSetTest, FailedQueryIsShownNotThrown)
{
    CMPA_OpenedFilesSet set(&m_db);
    // Dropped through the connection itself, so the set learns of it when its own query fails.
    m_db.Connection().Exec("DROP TABLE OPENEDFILES");
    EXPECT_NO_THROW(set.AddOpenedFile("a.pdb", "PersonalFile"));
    EXPECT_GE(Boxes(), 1u);
}

TEST_F(OpenedFilesSetTest, ParametersInfoValue)
{
    // This table is needed here alone, so the fixture does not create it.
    CreateTable(m_db, "_MorvexParametersInfo_", {{"Description", dbText, 50}, {"Value", dbText, 255}});
    m_db.Execute("INSERT INTO [_MorvexParametersInfo_] VALUES ('_Version_', '3.0.1.7')");
    CMPA_MorvexParametersInfoSet set(&m_db);
    EXPECT_EQ(set.GetInfoValue("_Version_"), "3.0.1.7");
    EXPECT_EQ(set.GetInfoValue("Other"), "");
}

} // namespace
