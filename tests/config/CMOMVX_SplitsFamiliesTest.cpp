#include "config/CMOMVX_SplitsFamilies.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/generated/ParametersSets.h"
#include "model/CBMemFile.h"
#include "model/CMOID.h"
#include "config/CMOMVX_WorkingModes.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/dao/CDaoConnection.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void ToByteArray(const Bytes& bytes, CByteArray& array)
{
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        array[static_cast<INT_PTR>(i)] = bytes[i];
}

Bytes ToBytes(const CByteArray& array)
{
    return Bytes(array.GetData(), array.GetData() + array.GetSize());
}

CMOMVX_Splits* AddList(CMorvexObj& family, LPCTSTR lpszKey)
{
    auto* pList = new CMOMVX_Splits;
    pList->LoadFromRecord(lpszKey, lpszKey, "s");
    family.InsertChild(pList, -1, FALSE);
    return pList;
}

// One stored list with nSplits splits over 0..1.
Bytes OneListBlob(LPCTSTR lpszKey, int nSplits)
{
    return Store([&](CArchive& ar) {
        ar << 1.0F << 1 << CString(lpszKey) << 1 << nSplits << 0 << 0 << 100.0 << 0.0 << 0.0 << 0.0 << nSplits;
        for (int i = 0; i < nSplits; ++i)
            ar << CString("Lap") << double(i) / nSplits << double(i + 1) / nSplits << 0x00FF00FF;
    });
}

TEST(CMOMVX_SplitsFamilyTest, BlobUsesTheZoneFormAndItsLegacyKeys)
{
    CMOMVX_SplitsFamily family;
    CMOMVX_Splits* pVelocity = AddList(family, "TSM_VELOCITY");
    CByteArray blob;
    ToByteArray(OneListBlob("TSM_SPEED", 2), blob);
    SerializeObjectBytes(&family, blob, 1, 0);

    EXPECT_EQ(pVelocity->GetKey(), "TSM_VELOCITY");
    EXPECT_EQ(pVelocity->GetSplitNumber(), 2);
    EXPECT_EQ(pVelocity->GetMaxX(), 100.0);
    ASSERT_EQ(pVelocity->GetChildCount(), 2);
    const auto* pSplit = dynamic_cast<CMOMVX_Split*>(pVelocity->ChildAt(1));
    ASSERT_NE(pSplit, nullptr);
    EXPECT_EQ(pSplit->GetName(), "Lap");
    EXPECT_EQ(pSplit->GetFrom(), 0.5);
    EXPECT_EQ(pSplit->GetTill(), 1.0);
    EXPECT_EQ(pSplit->GetColor(), 0x00FF00FFu);

    // Written back, the list reads as it was stored under its new key.
    CByteArray written;
    SerializeObjectBytes(&family, written, 0, 0);
    EXPECT_EQ(ToBytes(written), OneListBlob("TSM_VELOCITY", 2));

    // A list the family lacks is read and dropped.
    ToByteArray(OneListBlob("AAM_ELSEWHERE", 3), blob);
    SerializeObjectBytes(&family, blob, 1, 0);
    EXPECT_EQ(family.GetChildCount(), 1);
    EXPECT_EQ(pVelocity->GetChildCount(), 2);
}

TEST(CMOMVX_SplitsFamilyTest, ADamagedBlobIsReportedAndKeptAsStored)
{
    CRecordingUiServices ui;
    CUiServices* pPrevious = AfxSetUiServices(&ui);
    const Bytes whole = OneListBlob("TSM_VELOCITY", 2);
    const Bytes damaged(whole.begin(), whole.end() - 3);

    CMOMVX_SplitsFamily family;
    family.SetName("Broken");
    CMOMVX_Splits* pList = AddList(family, "TSM_VELOCITY");
    CByteArray blob;
    ToByteArray(damaged, blob);
    EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { SerializeObjectBytes(&family, blob, 1, 0); }));
    EXPECT_EQ(pList->GetChildCount(), 0);
    EXPECT_EQ(pList->GetSplitNumber(), 0);

    EXPECT_FALSE(family.ReadStoredSplits(blob));
    EXPECT_EQ(pList->GetChildCount(), 0);
    EXPECT_TRUE(family.HasUnreadSplits());
    const auto boxes = ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find("\"Broken\""), -1);
    AfxSetUiServices(pPrevious);
}

TEST(CMOMVX_SplitsFamiliesTest, TypesIdentifiersAndGridRows)
{
    EXPECT_EQ(CMOMVX_SplitsFamilies::GetSplitsTypeNumber("splitstype_nfw"), 4);
    EXPECT_EQ(CMOMVX_SplitsFamilies::GetSplitsTypeNumber("SPLITSTYPE_NONE"), -1);
    EXPECT_EQ(CMOMVX_SplitsFamilies::GetSplitsTypeKey(2), "SPLITSTYPE_SCIENTIFIC");
    EXPECT_EQ(CMOMVX_SplitsFamilies::GetSplitsTypeKey(0), "");

    CMOMVX_SplitsFamily family;
    CMOMVX_Splits* pList = AddList(family, "AAM_HR_STR");
    const CMOID_MVX_Splits byKey("aam_hr_str");
    const CMOID_MVX_Splits otherKey("AAM_HR");
    EXPECT_TRUE(pList->Matches(&byKey));
    EXPECT_FALSE(pList->Matches(&otherKey));
    const CMOID_MVX_SplitsFamily familyId(0);
    const CMOID_MVX_SplitsFamily otherFamily(3);
    EXPECT_TRUE(family.Matches(&familyId));
    EXPECT_FALSE(family.Matches(&otherFamily));
    const CMOID_MVX_Zones zonesKey("AAM_HR_STR");
    EXPECT_FALSE(pList->Matches(&zonesKey));

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    family.SetName("Laps");
    family.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    EXPECT_EQ(grid.calls, (std::vector<std::string>{
                              "group Morvex object: CMOMVX_SplitsFamily", "row Name=Laps (under first) ro",
                              "row SplitsID=0 (under first) ro", "row SubDeviceType= (under first) ro",
                              "row SplitsType= (under first) ro", "row Default=0 (under first) ro", "expand"}));
}

// --- The collection on the parameters database ---------------------------------------

class SplitsFamiliesDbTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_previousMode = CurrentWorkingMode;
        m_previousSubdevice = CurrentSubdeviceTypeKey;
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_modes = std::make_unique<CMOMVX_WorkingModes>();
        m_modes->ReloadModes(FALSE);
        m_families = std::make_unique<CMOMVX_SplitsFamilies>();
        m_families->Init();
        // The tests' own activity rows in place of the shipped ones.
        Exec("DELETE FROM [AAMSTODEVICE]");

        AddFamilyRow("SDE_ZENTROVA", "SPLITSTYPE_STANDARD", "Later", 7, OneListBlob("TSM_VELOCITY", 2));
        AddFamilyRow("SDE_ZENTROVA", "splitstype_standard", "Sooner", 3, OneListBlob("AAM_HR_STR", 1));
        AddFamilyRow("SDE_ZENTROVA", "SPLITSTYPE_RACE", "Race", 1, OneListBlob("TSM_VELOCITY", 4));
        AddFamilyRow("SDE_ZENTROVA", "SPLITSTYPE_NFW", "Activity", 1, OneListBlob("AAM_HR_STR", 3), TRUE);
        AddFamilyRow("SDE_ZENTROVA_B", "SPLITSTYPE_STANDARD", "Other device", 1, OneListBlob("AAM_HR_STR", 2));
        Exec("INSERT INTO [AAMSTODEVICE] ([ID], [SubDeviceType], [AMType], [Sort], [Unit]) "
             "VALUES (1, 'SDE_ZENTROVA', 'AAM_HR_STR', 1, 'bpm')");
        CurrentWorkingMode = 1;
        CurrentSubdeviceTypeKey = "SDE_ZENTROVA";
    }
    void TearDown() override
    {
        m_families.reset();
        m_modes.reset();
        m_tables.reset();
        CurrentWorkingMode = m_previousMode;
        CurrentSubdeviceTypeKey = m_previousSubdevice;
        SystemDatabasesTest::TearDown();
    }

    CDaoDatabase& Db() { return *g_pMOTablesMorvexParameters->GetDatabase(); }
    void Exec(const char* sql, const std::vector<COleVariant>& params = {}) { Db().Execute(sql, params); }

    void AddFamilyRow(const char* sub, const char* type, const char* name, int nId, const Bytes& blob,
                      BOOL bDefault = FALSE)
    {
        CByteArray bytes;
        ToByteArray(blob, bytes);
        Exec("INSERT INTO [SPLITSFAMILIES] ([SubDeviceType], [SplitsType], [Name], [SplitsID], [Splits], "
             "[Comment], [Default]) VALUES (?1, ?2, ?3, ?4, ?5, 'note', ?6)",
             {COleVariant(sub), COleVariant(type), COleVariant(name), COleVariant(LONG{nId}), COleVariant(bytes),
              COleVariant(static_cast<short>(bDefault), VT_BOOL)});
    }

    struct Row {
        std::string sub;
        std::string type;
        std::string name;
        int nId;
        BOOL bDefault;
        Bytes blob;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        CMPA_SplitsFamiliesSet set(&Db());
        if (set.OpenSql("SELECT * FROM [SPLITSFAMILIES] ORDER BY SUBDEVICETYPE, SPLITSTYPE, SPLITSID") > 0)
            for (; !set.IsEOF(); set.MoveNext())
                rows.push_back({set.m_SubDeviceType.str(), set.m_SplitsType.str(), set.m_Name.str(),
                                set.m_SplitsID, set.m_Default, ToBytes(set.m_Splits)});
        return rows;
    }

    CMOMVX_SplitsFamily* Family(int nIndex) const
    {
        CMorvexObj* pMode = m_families->GetChildCount() > 0 ? m_families->ChildAt(0) : nullptr;
        if (pMode == nullptr || nIndex >= pMode->GetChildCount())
            return nullptr;
        return dynamic_cast<CMOMVX_SplitsFamily*>(pMode->ChildAt(nIndex));
    }

    int m_previousMode = 0;
    CString m_previousSubdevice;
    std::unique_ptr<CMOTables> m_tables;
    std::unique_ptr<CMOMVX_WorkingModes> m_modes;
    std::unique_ptr<CMOMVX_SplitsFamilies> m_families;
};

TEST_F(SplitsFamiliesDbTest, LoadsTheCurrentSubDeviceAndModeWithoutReadingTheirBlobs)
{
    m_families->ReloadFamilies(FALSE);

    ASSERT_EQ(m_families->GetChildCount(), 1);
    const auto* pMode = dynamic_cast<CMOMVX_SplitsWorkingMode*>(m_families->ChildAt(0));
    ASSERT_NE(pMode, nullptr);
    EXPECT_EQ(pMode->GetName(), "Standard mode");
    EXPECT_EQ(pMode->GetModeNumber(), 1);
    ASSERT_EQ(pMode->GetChildCount(), 2);
    EXPECT_EQ(Family(0)->GetName(), "Sooner");
    EXPECT_EQ(Family(0)->GetSplitsTypeNumber(), 1);
    EXPECT_EQ(Family(1)->GetName(), "Later");
    EXPECT_EQ(Family(1)->GetComment(), "note");
    // Only SPLITSTYPE_NFW families have lists, and no mode selects it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Family(i)->GetChildCount(), 0);
        EXPECT_TRUE(Family(i)->HasUnreadSplits());
    }
    // No row is the default: the first family is.
    EXPECT_EQ(Family(0)->GetDefault(), 1);
    EXPECT_EQ(Family(1)->GetDefault(), 0);

    CurrentWorkingMode = 4;
    m_families->ReloadFamilies(FALSE);
    ASSERT_EQ(m_families->GetChildCount(), 1);
    EXPECT_EQ(m_families->ChildAt(0)->GetName(), "Race mode");
    ASSERT_EQ(m_families->ChildAt(0)->GetChildCount(), 1);
    EXPECT_EQ(Family(0)->GetName(), "Race");
    EXPECT_EQ(Family(0)->GetDefault(), 1);
}

TEST_F(SplitsFamiliesDbTest, SaveKeepsUnreadBlobsAndWritesTheDefault)
{
    m_families->ReloadFamilies(FALSE);
    const std::vector<Row> before = Rows();
    Family(1)->SetName("Later renamed");
    // The sub-device changes without a reload: the save still replaces the
    // rows the tree was loaded from.
    CurrentSubdeviceTypeKey = "SDE_ZENTROVA_B";

    EXPECT_EQ(m_families->Save(), 1);

    const std::vector<Row> after = Rows();
    ASSERT_EQ(after.size(), before.size());
    // Rows are in sub-device, type and id order; standard sorts last.
    EXPECT_EQ(after[0], before[0]);  // SPLITSTYPE_NFW
    EXPECT_EQ(after[1], before[1]);  // SPLITSTYPE_RACE
    const Row sooner{"SDE_ZENTROVA", "splitstype_standard", "Sooner", 3, TRUE, OneListBlob("AAM_HR_STR", 1)};
    const Row later{"SDE_ZENTROVA", "SPLITSTYPE_STANDARD", "Later renamed", 7, FALSE,
                    OneListBlob("TSM_VELOCITY", 2)};
    EXPECT_EQ(after[2], sooner);
    EXPECT_EQ(after[3], later);
    EXPECT_EQ(after[4], before[4]);  // the other sub-device
}

TEST_F(SplitsFamiliesDbTest, ANeverLoadedOrFailedSaveWritesNothing)
{
    const std::vector<Row> before = Rows();
    EXPECT_EQ(m_families->Save(), 0);
    EXPECT_EQ(Rows(), before);

    m_families->ReloadFamilies(FALSE);
    {
        CDaoStatement trigger(Db().Connection().Handle(),
                              "CREATE TRIGGER refuse BEFORE INSERT ON SplitsFamilies WHEN NEW.Name = 'Later' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        trigger.Step();
    }
    EXPECT_EQ(m_families->Save(), 0);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
}

} // namespace
