/*
 * Runs the statistic modules of a rider and their collection through loading, adding and closing
 * session items, saving and loading back. The modules come from rows of the parameters database,
 * their items from one blob in the rider's statistics row. The helpers write such blobs by hand,
 * so tests can feed in unsorted, repeated, unknown or cut-off data that a normal save would not
 * give. Most tests call Load first, because it creates the modules that they look up by key.
 */
#include "session/CMOSM.h"

#include "db/KeyTables.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "tests/session/StatisticsTestTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One time of day on three days in a row, so the raw day numbers sort like the names.
const COleDateTime Day1(2024, 3, 1, 9, 0, 0);
const COleDateTime Day2(2024, 3, 2, 9, 0, 0);
const COleDateTime Day3(2024, 3, 3, 9, 0, 0);

struct StoredItem {
    COleDateTime start;
    double value;
};

// A StatisticData blob: per key its items (file date 0, end date one hour on).
void StatisticBlob(CByteArray& blob, const std::vector<std::pair<const char*, std::vector<StoredItem>>>& modules)
{
    // The order has to match what the loader reads: the number of modules, then for each one its
    // key and item count, then for each item file date, start, end and value. The counts are cast
    // to int because the width written is part of the layout.
    ArchiveBytes(blob, [&](CArchive& ar) {
        ar << static_cast<int>(modules.size());
        for (const auto& [key, items] : modules) {
            ar << CString(key) << static_cast<int>(items.size());
            for (const StoredItem& item : items)
                ar << COleDateTime(0.0) << item.start << COleDateTime(item.start.m_dt + 1.0 / 24.0) << item.value;
        }
    });
}

// Gives the raw day numbers, so a whole order of items can be compared in one check.
std::vector<double> ItemStarts(const CMOSM& module)
{
    std::vector<double> starts;
    for (int i = 0; i < module.GetItemCount(); ++i)
        starts.push_back(module.GetItem(i)->m_StartDate.m_dt);
    return starts;
}

// Copies the values out of the module's array; an empty array gives an empty vector.
std::vector<double> Values(CMOSM& module)
{
    const CMODoubleArray& values = module.GetValues();
    return std::vector<double>(values.GetData(), values.GetData() + values.GetSize());
}

} // namespace

class CMOSMTest : public StatisticsTreeTest {
protected:
    void SetUp() override
    {
        // Must run first: it provides the parameters database and the person used below.
        StatisticsTreeTest::SetUp();
        // Out of Sort order on purpose; another sub-device's row is not read.
        AddModuleRow(11, "SDE_TEST", "SM_POWER", 2, "W", 1, 255, "OF_NONE", TRUE);
        AddModuleRow(10, "SDE_TEST", "SM_TIME", 1, "s", 0, 128, "OF_VALUE", FALSE);
        AddModuleRow(12, "SDE_OTHER", "SM_HR", 1, "bpm", 0, 0, "OF_VALUE", TRUE);
        // Only SM_POWER is linked to an analysis type; SM_TIME has no such row and must come out
        // with an empty one.
        ParametersDatabase()->Execute(
            "INSERT INTO [AAMSTODEVICE] (ID, SubDeviceType, AMType, SMType) VALUES (1, 'SDE_TEST', 'AAM_POWER_AVR', "
            "'SM_POWER')");
        m_pSMs = new CMOSMs(MOTYPE_SMS, "SMs");
        m_pPerson->InsertChild(m_pSMs, -1, FALSE);
    }

    void AddModuleRow(LONG nId, const char* subDevice, const char* type, short nSort, const char* unit,
                      short nDecimals, LONG nColor, const char* outputFormat, BOOL bActive)
    {
        // The active flag is passed as VT_BOOL, so the column gets a truth value and not a plain
        // number.
        ParametersDatabase()->Execute(
            "INSERT INTO [SMSTODEVICE] (ID, SubDeviceType, SMType, Sort, Unit, DecimalPlaces, Color, OutputFormat, "
            "Active) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
            {COleVariant(nId), COleVariant(subDevice), COleVariant(type), COleVariant(nSort), COleVariant(unit),
             COleVariant(nDecimals), COleVariant(nColor), COleVariant(outputFormat),
             COleVariant(static_cast<short>(bActive ? 1 : 0), VT_BOOL)});
    }

    // Searches by key alone, since the ID -1 matches no module. Returns null before a load or for
    // a key without a module, and the tests use the result unchecked.
    CMOSM* Module(const char* key) const
    {
        const CMOID_MAI_SM id(-1, key);
        return dynamic_cast<CMOSM*>(m_pSMs->FindDescendant(&id));
    }

    CMOSMs* m_pSMs = nullptr;
};

TEST_F(CMOSMTest, LoadBuildsTheConfiguredModulesAndCreatesTheRidersRow)
{
    EXPECT_EQ(StatisticRowCount(), 0);
    m_pSMs->Load(0);

    ASSERT_EQ(m_pSMs->GetChildCount(), 2);
    // SM_TIME was inserted second but has Sort 1, so it comes first. The class of each module
    // follows from its key.
    auto* pTime = dynamic_cast<CMOSM_Time*>(m_pSMs->ChildAt(0));
    auto* pPower = dynamic_cast<CMOSM_Power*>(m_pSMs->ChildAt(1));
    ASSERT_NE(pTime, nullptr);
    ASSERT_NE(pPower, nullptr);
    EXPECT_EQ(pPower->GetTypeId(), MOTYPE_SM);
    EXPECT_EQ(pPower->m_nID, 11);
    EXPECT_EQ(pPower->m_strModuleType, "SM_POWER");
    EXPECT_EQ(pPower->m_strSMType, "SM_POWER");
    EXPECT_EQ(pPower->m_strSubDeviceType, "SDE_TEST");
    EXPECT_EQ(pPower->m_strUnit, "W");
    EXPECT_EQ(pPower->m_nDecimalPlaces, 1);
    EXPECT_EQ(pPower->m_nColor, 255);
    EXPECT_EQ(pPower->m_nSort, 2);
    EXPECT_TRUE(pPower->m_bActive);
    EXPECT_FALSE(pTime->m_bActive);
    EXPECT_EQ(pPower->m_nOutputFormat, OutputFormatFromName("OF_NONE"));
    EXPECT_EQ(pTime->m_nOutputFormat, OutputFormatFromName("OF_VALUE"));
    // Comes from the separate link table and not from the module's own row.
    EXPECT_EQ(pPower->m_strAMType, "AAM_POWER_AVR");
    EXPECT_EQ(pTime->m_strAMType, "");
    // The node takes the key table's caption, not the registry's.
    EXPECT_EQ(pPower->GetName(), GetAnalyseModuleName("SM_POWER"));
    EXPECT_EQ(pPower->m_strModuleName, GetAnalyseModuleName("SM_POWER"));
    // Load sets this to 0; modules that only went through CreateModules keep -1, as the next test
    // shows.
    EXPECT_EQ(pPower->m_nInitValue1, 0);

    // The first load adds the rider's row, still without data.
    EXPECT_EQ(StatisticRowCount(), 1);
    EXPECT_EQ(StoredBlobSize(FALSE), 0);
    EXPECT_EQ(pPower->GetItemCount(), 0);

    // A second load rebuilds rather than adds.
    m_pSMs->Load(0);
    EXPECT_EQ(m_pSMs->GetChildCount(), 2);
    EXPECT_EQ(StatisticRowCount(), 1);
}

TEST_F(CMOSMTest, CreateModulesKeepsTheRegistryCaptionAndAddsToTheChildren)
{
    // Two calls give 2 + 2 = 4 modules, because this method does not empty the collection first as
    // Load does.
    m_pSMs->CreateModules(0, "SDE_TEST");
    m_pSMs->CreateModules(0, "SDE_TEST");
    ASSERT_EQ(m_pSMs->GetChildCount(), 4);
    EXPECT_EQ(m_pSMs->ChildAt(1)->GetName(), "Power");
    EXPECT_EQ(static_cast<CMOSM*>(m_pSMs->ChildAt(1))->m_nInitValue1, -1);
    // Creating modules reads the settings only; the rider's statistics row is added by Load.
    EXPECT_EQ(StatisticRowCount(), 0);
}

TEST_F(CMOSMTest, SessionItemsSaveAndLoadBack)
{
    m_pSMs->Load(0);
    // No session yet: nothing to add.
    m_pSMs->AddSessionItems();
    EXPECT_EQ(Module("SM_POWER")->GetItemCount(), 0);

    AddSession(Day1, COleDateTime(Day1.m_dt + 0.05));
    m_pSMs->AddSessionItems();
    CMOSM* pPower = Module("SM_POWER");
    ASSERT_EQ(pPower->GetItemCount(), 1);
    CMOSMItem* pItem = pPower->GetItem(0);
    EXPECT_EQ(pItem->m_strSMType, "SM_POWER");
    // The item takes its start from the session and its date from the file. The end stays 0 until
    // the item is closed.
    EXPECT_DOUBLE_EQ(pItem->m_StartDate.m_dt, Day1.m_dt);
    EXPECT_DOUBLE_EQ(pItem->m_FileDate.m_dt, m_pFile->GetDate().m_dt);
    EXPECT_DOUBLE_EQ(pItem->m_EndDate.m_dt, 0.0);
    EXPECT_EQ(Values(*pPower), std::vector<double>({0.0}));
    pItem->m_dValue = 210.5;

    m_pSMs->CloseSessionItems();
    // Closing takes over the end of the session: 0.05 days are 72 minutes, so 9:00 becomes 10:12.
    EXPECT_DOUBLE_EQ(pItem->m_EndDate.m_dt, Day1.m_dt + 0.05);

    AddSession(Day2, COleDateTime(Day2.m_dt + 0.05));
    m_pSMs->AddSessionItems();
    pPower->GetItem(1)->m_dValue = 190.0;
    m_pSMs->Save();
    EXPECT_GT(StoredBlobSize(FALSE), 0);

    // A second collection below the same person reads the saved row again, so the checks see the
    // stored data and not the items still in memory.
    auto* pAgain = new CMOSMs(MOTYPE_SMS, "SMs");
    m_pPerson->InsertChild(pAgain, -1, FALSE);
    pAgain->Load(0);
    // Lower case on purpose: keys are found whatever their letter case.
    const CMOID_MAI_SM powerId(-1, "sm_power");
    auto* pLoaded = dynamic_cast<CMOSM*>(pAgain->FindDescendant(&powerId));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(ItemStarts(*pLoaded), std::vector<double>({Day1.m_dt, Day2.m_dt}));
    EXPECT_EQ(Values(*pLoaded), std::vector<double>({210.5, 190.0}));
    EXPECT_DOUBLE_EQ(pLoaded->GetItem(0)->m_EndDate.m_dt, Day1.m_dt + 0.05);
    EXPECT_EQ(pLoaded->GetItem(0)->m_strSMType, "SM_POWER");
    // Minimum and maximum are worked out again from the loaded items.
    EXPECT_DOUBLE_EQ(pLoaded->m_dMaximum, 210.5);
    EXPECT_DOUBLE_EQ(pLoaded->m_dMinimum, 190.0);
    CString strName;
    // The name has date and time of the start but only the time of the end.
    strName.Format("%s - %s", Day1.Format(0, LANG_USER_DEFAULT).GetString(),
                   COleDateTime(Day1.m_dt + 0.05).Format(VAR_TIMEVALUEONLY, LANG_USER_DEFAULT).GetString());
    EXPECT_EQ(pLoaded->GetItem(0)->GetName(), strName);
    // Loading leaves the collection as it was before.
    EXPECT_FALSE(pAgain->IsModified(TRUE));

    // The item of a session is found by its start.
    const CMOID_MAI_SMItem itemId(Day2.m_dt);
    EXPECT_EQ(pLoaded->FindDescendant(&itemId), pLoaded->GetItem(1));
}

TEST_F(CMOSMTest, StoredItemsComeBackSortedWithoutRepeatedStarts)
{
    CByteArray blob;
    // Day3 comes first, Day1 and Day2 are put before it, the second Day3 equals the last start and
    // is dropped, and the second Day1 goes behind the first. The entries of SM_UNKNOWN have no
    // module but must still be read, or the position for sm_power would be wrong.
    StatisticBlob(blob, {
                         {"SM_UNKNOWN", {{Day1, 5.0}}},
                         {"sm_power", {{Day3, 30.0}, {Day1, 10.0}, {Day2, 20.0}, {Day3, 99.0}, {Day1, 11.0}}},
                     });
    StoreBlob(FALSE, blob);
    m_pSMs->Load(0);

    CMOSM* pPower = Module("SM_POWER");
    // Day1 again lands after the first Day1; the repeated last start is dropped.
    EXPECT_EQ(ItemStarts(*pPower), std::vector<double>({Day1.m_dt, Day1.m_dt, Day2.m_dt, Day3.m_dt}));
    EXPECT_EQ(Values(*pPower), std::vector<double>({10.0, 11.0, 20.0, 30.0}));
    // The dropped 99 does not count towards the range either.
    EXPECT_DOUBLE_EQ(pPower->m_dMaximum, 30.0);
    EXPECT_DOUBLE_EQ(pPower->m_dMinimum, 10.0);
    // Three items arrived before the last start, yet the count is 1, so it does not go up with
    // each item.
    EXPECT_EQ(m_files->m_nInsertedOutOfOrder, 1);

    // A module without entries keeps the loader's starting range.
    CMOSM* pTime = Module("SM_TIME");
    EXPECT_EQ(pTime->GetItemCount(), 0);
    EXPECT_DOUBLE_EQ(pTime->m_dMaximum, 0.0);
}

TEST_F(CMOSMTest, ModuleWithAnEmptyEntryHasTheLoadersRange)
{
    CByteArray blob;
    StatisticBlob(blob, {{"SM_TIME", {}}});
    StoreBlob(FALSE, blob);
    m_pSMs->Load(0);
    CMOSM* pTime = Module("SM_TIME");
    // The range starts upside down, with the maximum far below the minimum, so that a first value
    // can replace both. An entry with no items leaves it that way, while a module with no entry at
    // all has the maximum 0.
    EXPECT_DOUBLE_EQ(pTime->m_dMaximum, -10000000.0);
    EXPECT_DOUBLE_EQ(pTime->m_dMinimum, 10000000.0);
    EXPECT_EQ(m_files->m_nInsertedOutOfOrder, 0);
}

TEST_F(CMOSMTest, DamagedBlobStartsEmptyWithAWarning)
{
    CByteArray blob;
    StatisticBlob(blob, {{"SM_POWER", {{Day1, 10.0}, {Day2, 20.0}}}});
    // The last thing written is an 8-byte value, so taking off 5 bytes leaves it incomplete and
    // reading fails at the very end.
    blob.SetSize(blob.GetSize() - 5);
    StoreBlob(FALSE, blob);

    m_pSMs->Load(0);
    ASSERT_EQ(m_pSMs->GetChildCount(), 2);
    // The first item was complete, but it is not kept: after a failed read the module starts
    // without items or values.
    EXPECT_EQ(Module("SM_POWER")->GetItemCount(), 0);
    EXPECT_EQ(Module("SM_POWER")->GetValueCount(), 0);
    // The user gets one message, and it does not block the program from going on.
    ASSERT_EQ(m_errors->GetCount(), 1);
    EXPECT_FALSE(m_errors->HasBlockingError());
}

TEST_F(CMOSMTest, SaveSettingsWritesTheRowsThatHaveAModule)
{
    m_pSMs->Load(0);
    // A row added after the load has no module; the rows after it are still written.
    AddModuleRow(9, "SDE_TEST", "SM_WORK", 0, "J", 0, 0, "OF_VALUE", TRUE);
    CMOSM* pPower = Module("SM_POWER");
    // Changed on the nodes only; the rows keep their old values until SaveSettings.
    pPower->m_nDecimalPlaces = 3;
    pPower->m_nColor = 77;
    pPower->m_bActive = FALSE;
    Module("SM_TIME")->m_bActive = TRUE;
    m_pSMs->SaveSettings();

    const std::vector<std::string> rows =
        DaoQueryRows(*ParametersDatabase(), "SELECT ID, DecimalPlaces, Color, Active FROM [SMSTODEVICE] ORDER BY ID");
    // Four rows, because the one of the other sub-device is in the table too.
    ASSERT_EQ(rows.size(), 4u);
    // The row without a module keeps what AddModuleRow wrote.
    EXPECT_EQ(rows[0], "9|0|0|1");
    EXPECT_EQ(rows[1], "10|0|128|1");
    EXPECT_EQ(rows[2], "11|3|77|0");
}

TEST_F(CMOSMTest, MatchesByIdThenByKey)
{
    CMOSM module;
    module.m_nID = 7;
    module.m_strModuleType = "SM_CADENCE";
    struct Case {
        int id;
        const char* name;
        BOOL expected;
    };
    // ID 7 fits by itself. ID 8 does not, but the key is tried next, so {8, "SM_CADENCE"} matches
    // and {8, "SM_POWER"} does not. With -1 and an empty key there is nothing to match by.
    for (const Case& c : {Case{7, "", TRUE}, Case{-1, "sm_cadence", TRUE}, Case{8, "SM_CADENCE", TRUE},
                          Case{8, "SM_POWER", FALSE}, Case{-1, "", FALSE}}) {
        const CMOID_MAI_SM id(c.id, c.name);
        EXPECT_EQ(module.Matches(&id), c.expected) << c.id << " " << c.name;
    }
    // -1 stands for no ID, so two of them are not equal and the key decides.
    module.m_nID = -1;
    const CMOID_MAI_SM minusOne(-1, "SM_POWER");
    EXPECT_FALSE(module.Matches(&minusOne));
}

TEST_F(CMOSMTest, PersonHistorySelectionHoldsTheIncludedItems)
{
    CByteArray blob;
    StatisticBlob(blob, {{"SM_POWER", {{Day1, 10.0}, {Day2, 20.0}, {Day3, 30.0}}}});
    StoreBlob(FALSE, blob);
    m_pSMs->Load(0);
    CMOSM* pPower = Module("SM_POWER");
    // After a load the values already hold the items, so the selection is emptied before items are
    // picked one by one.
    pPower->ClearSelection();
    for (int i = 0; i < pPower->GetItemCount(); ++i)
        pPower->SetItemIncluded(i, i != 1);
    EXPECT_EQ(Values(*pPower), std::vector<double>({10.0, 30.0}));
    ASSERT_EQ(pPower->m_boundObjects.GetSize(), 2);
    // The bound objects run in step with the values: entry 1 is item 2, because item 1 was left
    // out.
    EXPECT_EQ(pPower->m_boundObjects[1], pPower->GetItem(2));
    EXPECT_EQ(pPower->GetItem(1)->m_nFiltered, 0);
    // This index counts all items and not the selected ones; with only two selected, 2 still gives
    // Day3.
    EXPECT_DOUBLE_EQ(pPower->GetItemDate(2), Day3.m_dt);
}

TEST(CMOSMItemTest, SerialisedAloneTakesTheValueOfItsKey)
{
    CMOSMItem item;
    item.m_strSMType = "SM_HR";
    item.m_dValue = 5.0;
    CByteArray blob;
    // The layout is a count and then pairs of key and value. The first pair that fits the item's
    // key wins, whatever its letter case, so "sm_hr" gives 2.0 and the later 3.0 is not taken.
    ArchiveBytes(blob, [](CArchive& ar) {
        ar << 3 << CString("SM_POWER") << 1.0 << CString("sm_hr") << 2.0 << CString("SM_HR") << 3.0;
    });
    SerializeObjectBytes(&item, blob, 1, 0);
    EXPECT_DOUBLE_EQ(item.m_dValue, 2.0);

    ArchiveBytes(blob, [](CArchive& ar) { ar << 1 << CString("SM_POWER") << 1.0; });
    SerializeObjectBytes(&item, blob, 1, 0);
    // Without a fitting key the value becomes 0 and does not stay at the 2.0 read before.
    EXPECT_DOUBLE_EQ(item.m_dValue, 0.0);
}
