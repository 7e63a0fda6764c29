#include "db/CDB_CFL.h"
#include "tests/db/FileCheckFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr MorvexDatabaseKind kCfl = MorvexDatabaseKind::CalibrationFile;

class CDB_CFLTest : public FileCheckTest {
protected:
    CString GoodFile(const std::string& name = "Bike.cdb")
    {
        const CString path = CalibrationFile(name);
        AddComponent(path, 1, "DE_ZENTROVA", "CD_FORCE");
        AddComponent(path, 2, "DE_ZENTROVA_B", "CD_HR");
        return path;
    }
    void AddComponent(const CString& path, LONG id, const char* device, const char* type)
    {
        Exec(path, kCfl, "INSERT INTO [COMPONENTS] (ID, DeviceType, Type) VALUES (?1, ?2, ?3)",
             {COleVariant(id), COleVariant(device), COleVariant(type)});
    }
    void SetVersion(const CString& path, const char* version)
    {
        Exec(path, kCfl, "UPDATE [_MorvexInfo_] SET [Value] = ?1 WHERE Description = '_Version_'",
             {COleVariant(version)});
    }
};

TEST_F(CDB_CFLTest, KnownComponentsPassInAnyExtensionCase)
{
    EXPECT_TRUE(CDB_CFL(GoodFile()).Check(TRUE)) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(CDB_CFL(GoodFile("Upper.CDB")).Check(TRUE));
    EXPECT_TRUE(CDB_CFL(CalibrationFile("Empty.cdb")).Check(TRUE));
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_EQ(InfoBoxes(), 0u);
}

TEST_F(CDB_CFLTest, EveryForeignComponentIsReported)
{
    const CString path = GoodFile();
    AddComponent(path, 3, "DE_ZENTROVA", "CD_SPEED");
    AddComponent(path, 4, "DE_ZENTROVA", "CD_SPEED");
    EXPECT_FALSE(CDB_CFL(path).Check(TRUE));
    ASSERT_EQ(m_dialogs.size(), 1u);
    const std::string text = "[COMPONENTS] table: Signal [CD_SPEED] - Not correct signal for Zentrova model A device";
    EXPECT_EQ(m_dialogs[0], (std::vector<std::string>{text, text}));
}

TEST_F(CDB_CFLTest, VersionOutsideTheRangeOrMissingFails)
{
    const CString path = GoodFile();
    SetVersion(path, "1.0.0.2");
    EXPECT_TRUE(CDB_CFL(path).Check(FALSE));
    SetVersion(path, "1.0.0.3");
    EXPECT_FALSE(CDB_CFL(path).Check(FALSE));
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(path.GetString()) + ": Newer database version!"});

    // Without a version row nobody knows what the file holds.
    Exec(path, kCfl, "DELETE FROM [_MorvexInfo_]");
    m_ui.Clear();
    EXPECT_FALSE(CDB_CFL(path).Check(FALSE));
    ASSERT_EQ(InfoBoxes(), 1u);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox)[0].text, "Database version info not valid!");
    ASSERT_EQ(g_pMOMVX_Errors->GetCount(), 1);
    EXPECT_EQ(g_pMOMVX_Errors->GetAt(0)->m_nSourceID, CflSourceInfo);
    EXPECT_EQ(g_pMOMVX_Errors->GetAt(0)->m_nCode, MVX_ERROR_BLOCKING);
}

TEST_F(CDB_CFLTest, RefusedBeforeAnyTable)
{
    const CString other = GoodFile("Bike.cdb.bak");
    m_ui.Clear();
    EXPECT_FALSE(CDB_CFL(other).Check(TRUE));
    ASSERT_EQ(InfoBoxes(), 1u);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox)[0].text,
              "This is not Morvex CalibrationFile database file!");

    const CString path = GoodFile();
    DropTable(path, kCfl, "COMPONENTS");
    EXPECT_FALSE(CDB_CFL(path).Check(TRUE));
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0], std::vector<std::string>{"Error by opening [Components] table"});

    // A missing file fails silently: the caller creates it from the template.
    m_ui.Clear();
    m_dialogs.clear();
    EXPECT_FALSE(CDB_CFL(PathOf("Missing.cdb").string().c_str()).Check(FALSE));
    EXPECT_TRUE(m_ui.calls.empty());
    EXPECT_TRUE(m_dialogs.empty());
}

} // namespace
