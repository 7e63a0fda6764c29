#include "db/CMPE_FLsSet.h"
#include "db/CMPE_MorvexPersonalsInfoSet.h"
#include "db/CMPE_PersonsSet.h"

#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

namespace {

// PERSONS, FLs and the info table of a personals database.
class PersonalsHelpersTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_previousUi = AfxSetUiServices(&m_ui);
        m_db.Create(PathOf("MorvexPersonals.mvb"), CString(dbLangGeneral) + ";pwd=kettle");
        CreateTable(m_db, "PERSONS", {{"ID", dbLong}, {"Lastname", dbText, 50}, {"Firstname", dbText, 50}});
        CreateTable(m_db, "FLs", {{"ID", dbLong}, {"PersonID", dbLong}, {"FileType", dbText, 50}, {"FileName", dbText, 255}});
        CreateTable(m_db, "_MorvexPersonalsInfo_", {{"Description", dbText, 50}, {"Value", dbText, 255}});
        m_db.Execute("INSERT INTO [PERSONS] VALUES (1, 'Smith', 'Anna')");
        m_db.Execute("INSERT INTO [PERSONS] VALUES (2, 'O''Brien', 'Sean')");
    }
    void TearDown() override
    {
        m_db.Close();
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }
    size_t Boxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(); }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    CDaoDatabase m_db;
};

TEST_F(PersonalsHelpersTest, LooksUpPersonsById)
{
    CMPE_PersonsSet set(&m_db);
    EXPECT_TRUE(set.PersonExists(1));
    EXPECT_FALSE(set.PersonExists(7));
    EXPECT_EQ(set.GetPersonDisplayName(2), "O'Brien Sean");
    EXPECT_EQ(set.GetPersonDisplayName(7), "");
    // Two rows of one id break the exactly-one rule but not the at-least-one rule.
    m_db.Execute("INSERT INTO [PERSONS] VALUES (1, 'Twin', 'Copy')");
    EXPECT_FALSE(set.PersonExists(1));
    EXPECT_EQ(set.GetPersonDisplayName(1), "Smith Anna");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(PersonalsHelpersTest, DeletesPersonAndFileRowsById)
{
    CMPE_PersonsSet persons(&m_db);
    persons.DeletePersonById(2);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM PERSONS"), 1);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM PERSONS WHERE ID = 1"), 1);
    EXPECT_NE(DaoErrorOf([&] { persons.DeletePersonById(2); }), 0);

    m_db.Execute("INSERT INTO [FLs] VALUES (10, 1, 'PersonalFile', 'a.pdb')");
    m_db.Execute("INSERT INTO [FLs] VALUES (11, 1, 'RaceFile', 'b.rdb')");
    CMPE_FLsSet files(&m_db);
    EXPECT_EQ(files.DeleteFileById(11, FALSE), 1);
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM FLs"), 1);
    EXPECT_NE(DaoErrorOf([&] { files.DeleteFileById(11, FALSE); }), 0);
}

TEST_F(PersonalsHelpersTest, InfoValueByDescriptionIsBound)
{
    m_db.Execute("INSERT INTO [_MorvexPersonalsInfo_] VALUES ('_Version_', '1.2.0.3')");
    m_db.Execute("INSERT INTO [_MorvexPersonalsInfo_] VALUES ('it''s', 'quoted')");
    CMPE_MorvexPersonalsInfoSet set(&m_db);
    EXPECT_EQ(set.GetInfoValue("_Version_"), "1.2.0.3");
    EXPECT_EQ(set.GetInfoValue("it's"), "quoted");
    EXPECT_EQ(set.GetInfoValue("' OR '1'='1"), "");
    EXPECT_EQ(Boxes(), 0u);
}

} // namespace
