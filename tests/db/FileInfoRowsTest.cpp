#include "db/CCFL_MorvexInfoSet.h"
#include "db/FileInfoRows.h"

#include "platform/base/UiServices.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

namespace {

class FileInfoRowsTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_previousUi = AfxSetUiServices(&m_ui);
        m_db.Create(PathOf("file.cdb"), CString(dbLangGeneral) + ";pwd=kettle");
        // The calibration file spells the table in capitals; the query does not care.
        CreateTable(m_db, "_MORVEXINFO_", {{"Description", dbText, 50}, {"Value", dbText, 255}});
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

TEST_F(FileInfoRowsTest, ReadsAndWritesTheVersionRow)
{
    CCFL_MorvexInfoSet set(&m_db);
    EXPECT_EQ(GetFileVersion(set), "");
    // The row comes with the template; a file without it is an error for the caller.
    EXPECT_NE(DaoErrorOf([&] { SetFileVersion(set, "1.0.0.0"); }), 0);

    m_db.Execute("INSERT INTO [_MORVEXINFO_] VALUES ('_Version_', '1.0.0.0')");
    m_db.Execute("INSERT INTO [_MORVEXINFO_] VALUES ('Owner''s', NULL)");
    EXPECT_EQ(GetFileVersion(set), "1.0.0.0");
    SetFileVersion(set, "2.1.0.4");
    EXPECT_EQ(GetFileVersion(set), "2.1.0.4");
    EXPECT_EQ(Scalar(m_db, "SELECT COUNT(*) FROM _MORVEXINFO_"), 2);
    EXPECT_EQ(GetFileInfoValue(set, "Owner's"), "");
    EXPECT_EQ(GetFileInfoValue(set, "' OR ''='"), "");
    EXPECT_EQ(Boxes(), 0u);
}

} // namespace
