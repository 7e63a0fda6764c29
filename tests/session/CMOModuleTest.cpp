/*
 * Checks the analyse module key table, the CMOModule base class, the attaching of zone lists and
 * the two free functions for the display range and the plot blob. The table tests walk the rows in
 * order and then look keys, ids and captions up in both directions. The module tests fill public
 * fields directly and read them back through getters, captions and copies. For zones, a fixture
 * builds a small configuration tree, from which a module takes a private copy and counts its
 * values into it.
 */
#include "session/CMOModule.h"

#include "model/CMOInitInfo.h"
#include "config/CMOMVX_WorkingModes.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "model/OutputFormats.h"
#include "platform/base/CArchive.h"
#include "session/AnalyseModuleValueRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>

namespace {

// Serves as input only: NaN compares unequal even to itself, so an expected value could not be
// checked against it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A module as the views see one: the base with no subclass behaviour.
class CTestModule : public CMOModule {
public:
    CTestModule() : CMOModule(3401, "Module") {}
};

CMOMVX_Zones* MakeZones(double dMinX, double dMaxX)
{
    auto* pZones = new CMOMVX_Zones;
    pZones->SetRangeX(dMinX, dMaxX);
    auto* pZone = new CMOMVX_Zone;
    pZone->SetBounds(0.0, 1.0);
    pZones->InsertChild(pZone, -1, FALSE);
    return pZones;
}

// --- Key table -------------------------------------------------------------------

TEST(AnalyseModuleKeyTableTest, FamiliesAreContiguousWithTheirMasksAndIndexes)
{
    struct Family {
        DWORD dwFamily;
        DWORD dwMask;
        int nRows;
    };
    const Family families[] = {{AMFAMILY_PAM, 16, 135},
                               {AMFAMILY_RAM, 32, 11},
                               {AMFAMILY_AAM, 8, 45},
                               {AMFAMILY_SM, 0xFFFF, 7},
                               {AMFAMILY_TSM, 0xFFFF, 7}};
    int nRow = 0;
    std::set<std::string> keys;
    for (const Family& family : families) {
        for (int i = 0; i < family.nRows; ++i, ++nRow) {
            const AnalyseModuleKeyRow& row = AnalyseModuleKeyTable[nRow];
            EXPECT_EQ(row.dwFamily, family.dwFamily) << row.szKey;
            EXPECT_EQ(row.dwFileKindMask, family.dwMask) << row.szKey;
            EXPECT_EQ(row.nIndex, i) << row.szKey;
            // The insert reports false for a key already in the set, which catches duplicates
            // across families too.
            EXPECT_TRUE(keys.insert(row.szKey).second) << "duplicate " << row.szKey;
        }
    }
    // 135 + 11 + 45 + 7 + 7 gives 205 rows; an extra row at the end of the table would make the
    // size differ.
    EXPECT_EQ(nRow, AnalyseModuleKeyTableSize);

    // The four AN_ACCZ_* rows share the ids of AN_ACCX_*: 131 ids for 135 keys.
    std::set<int> perStrokeIds;
    for (int i = 0; i < 135; ++i)
        perStrokeIds.insert(AnalyseModuleKeyTable[i].nTypeId);
    // 131 different ids between 9001 and 9131 leave no gap, as that span holds exactly 131
    // numbers.
    EXPECT_EQ(perStrokeIds.size(), 131u);
    EXPECT_EQ(*perStrokeIds.begin(), 9001);
    EXPECT_EQ(*perStrokeIds.rbegin(), 9131);
}

// Keys are found without regard to case, and an unknown, empty or null key gives -1. The way back
// is not always the same: AN_ACCZ_PEAK leads to 9083, but 9083 leads to AN_ACCX_PEAK, the other
// key with that id.
TEST(AnalyseModuleKeyTableTest, KeysAndTypeIdsLookEachOtherUp)
{
    const struct {
        const char* key;
        int nTypeId;
    } cases[] = {
        {"an_cadence", 9005},
        {"AN_STRNR", 9001},
        {"AN_ACCX_NEGTIME", 9085},
        {"AN_ACCZ_PEAK", 9083},
        {"AN_CSD", 9086},
        {"AN_MAIN_FRCAVR_XAXIS", 9102},
        {"AN_MAIN_POWPERSTR (ANGLE)", 9103},
        {"an_main_powperstr_xaxis (angle)", 9109},
        {"AN_MAIN_POWPERSTR (LENGTH)", 9104},
        {"AN_MAIN_POWAVR_XAXIS (ANGLE)", 9110},
        {"AN_MAIN_POWAVR (VELOCITY)", 9108},
        {"AN_MAIN_WRKPERSTR (ANGLE)", 9111},
        {"AN_PACEPER1000MAVR_BIKE", 9131},
        {"RAM_HR", 10011},
        {"AAM_CADENCE_AVR", 11001},
        {"AAM_WORK_TOT", 11045},
        {"SM_TIME", 11201},
        {"TSM_HR", 11407},
        {"AN_NOT_THERE", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAnalyseModuleTypeId(c.key), c.nTypeId) << c.key;
    EXPECT_EQ(GetAnalyseModuleTypeId(nullptr), -1);

    EXPECT_EQ(GetAnalyseModuleKey(9083), "AN_ACCX_PEAK");
    EXPECT_EQ(GetAnalyseModuleKey(9082), "AN_ACCX_AVR");
    EXPECT_EQ(GetAnalyseModuleKey(9109), "AN_MAIN_POWPERSTR_XAXIS (ANGLE)");
    EXPECT_EQ(GetAnalyseModuleKey(11203), "SM_POWER");
    // One below the first id: an id that no row holds gives an empty key.
    EXPECT_EQ(GetAnalyseModuleKey(9000), "");
    EXPECT_EQ(GetAnalyseModuleKey(-1), "");
}

TEST(AnalyseModuleKeyTableTest, CaptionsComeFromTheStringTable)
{
    EXPECT_EQ(GetAnalyseModuleTableName("RAM_CADENCE_AVR"), "Avr cadence");
    EXPECT_EQ(GetAnalyseModuleShortName("ram_cadence_avr"), "Avr cad.");
    EXPECT_EQ(GetAnalyseModuleDescription("RAM_CADENCE_AVR"), "Cadence average");
    EXPECT_EQ(GetAnalyseModuleTableName("RAM_TIME"), "El. time");
    EXPECT_EQ(GetAnalyseModuleDescription("RAM_DISTANCE"), "Ordinal number of turns in the session");
    EXPECT_EQ(GetAnalyseModuleShortName("RAM_HR"), "HR");
    // Rows without texts read string 0, a single space.
    EXPECT_EQ(GetAnalyseModuleTableName("SM_POWER"), " ");
    EXPECT_EQ(GetAnalyseModuleShortName("AN_CADENCE"), " ");
    EXPECT_EQ(GetAnalyseModuleDescription("TSM_WORK"), " ");
    // An unknown or null key gives an empty string, which keeps it apart from a known key without
    // texts and its single space.
    EXPECT_EQ(GetAnalyseModuleTableName("NO_SUCH_KEY"), "");
    EXPECT_EQ(GetAnalyseModuleShortName("NO_SUCH_KEY"), "");
    EXPECT_EQ(GetAnalyseModuleDescription(nullptr), "");

    // The model layer's caption look-up reads the table once it is installed.
    InstallAnalyseModuleNames();
    EXPECT_EQ(GetAnalyseModuleName("RAM_POWER_STR"), "Power");
    EXPECT_EQ(GetAnalyseModuleName("NO_SUCH_KEY"), "");
}

// The first row that fits mask and family is found and the offset is added to it. Family 16 starts
// at row 198, so offset 6 reaches the last row, 204, while offset 7 leaves the table and gives -1.
// A mask that doesn't fit the family, a zero mask and a negative offset also give -1.
TEST(AnalyseModuleKeyTableTest, FamilyModuleTypeIds)
{
    const struct {
        DWORD dwMask;
        DWORD dwFamily;
        int nOffset;
        int nTypeId;
    } cases[] = {
        {8, 4, 0, 11001},
        {0xFFFF, 8, 0, 11201},
        {0xFFFF, 16, 6, 11407},
        {16, 1, 0, 9001},
        {32, 2, 10, 10011},
        // The offset counts rows, not family members: past the race rows come the activity rows.
        {32, 2, 11, 11001},
        {16, 2, 0, -1},
        {0, 0xFF, 0, -1},
        {0xFFFF, 16, 7, -1},
        {0xFFFF, 1, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFamilyModuleTypeId(c.dwMask, c.dwFamily, c.nOffset), c.nTypeId)
            << c.dwMask << "/" << c.dwFamily << "/" << c.nOffset;
}

// --- Module --------------------------------------------------------------------------

TEST(CMOModuleTest, InitTakesTheModuleRecordAndANewModuleIsEmpty)
{
    CTestModule module;
    EXPECT_EQ(module.GetStyle(), MOSTYLE_COUNTED);
    EXPECT_FALSE(module.HasValues());
    EXPECT_EQ(module.GetAverage(), 0.0);
    EXPECT_EQ(module.GetZones(), nullptr);
    EXPECT_FALSE(module.HasAverage() || module.HasTotal() || module.HasMaximum() || module.HasMinimum());
    // The base version accepts a negative row and null pointers and reports success.
    EXPECT_TRUE(module.LoadFromDeviceRow(-1, nullptr, nullptr));

    CMOII_MAI_Module record(17, "SM_POWER", 16, 0);
    // Init takes the id, the type key and both numbers from the record into fields of the module,
    // in the order of the record's constructor.
    module.Init(&record);
    EXPECT_TRUE(module.IsInitialised());
    EXPECT_EQ(module.m_nID, 17);
    EXPECT_EQ(module.m_strModuleType, "SM_POWER");
    EXPECT_EQ(module.m_nInitValue1, 16);
    EXPECT_EQ(module.m_nInitValue2, 0);
}

// The full name wins when both names are asked for. The unit stands in brackets, with a space
// before it only if a name precedes it.
TEST(CMOModuleTest, CaptionJoinsNameAndUnit)
{
    CTestModule module;
    module.m_strModuleName = "Power";
    module.m_strShortName = "Pow";
    module.m_strUnit = "W";
    const struct {
        BOOL bName, bShort, bUnit;
        const char* caption;
    } cases[] = {
        {TRUE, FALSE, FALSE, "Power"},     {FALSE, TRUE, FALSE, "Pow"},
        {TRUE, TRUE, FALSE, "Power"},      {TRUE, FALSE, TRUE, "Power [W]"},
        {FALSE, TRUE, TRUE, "Pow [W]"},    {FALSE, FALSE, TRUE, "[W]"},
        {FALSE, FALSE, FALSE, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(module.GetCaption(c.bName, c.bShort, c.bUnit), c.caption) << c.bName << c.bShort << c.bUnit;

    // An empty unit leaves out the brackets and the space as well, so no "Power []" appears.
    module.m_strUnit.Empty();
    EXPECT_EQ(module.GetCaption(TRUE, FALSE, TRUE), "Power");
    EXPECT_EQ(module.GetCaption(FALSE, FALSE, TRUE), "");
}

TEST(CMOModuleTest, FormatValueUsesTheOutputFormatAndGivesDashesForNonFiniteValues)
{
    CTestModule module;
    module.m_nDecimalPlaces = 2;
    // Runs over the formats by number, both ends included, because the dashes have to come before
    // any choice of format.
    for (int nFormat = OF_NONE; nFormat <= OF_TIME_SEC_HUN_INS; ++nFormat) {
        module.m_nOutputFormat = nFormat;
        EXPECT_EQ(module.FormatValue(kNaN), "--") << nFormat;
        EXPECT_EQ(module.FormatValue(-kInf), "--") << nFormat;
    }
    module.m_nOutputFormat = OF_VALUE;
    CString strExpected;
    // The expected text comes from the shared formatter, so the test checks that format and
    // decimal places are passed on without fixing how 12.345 is rounded.
    FormatOutputValue(strExpected, OF_VALUE, 12.345, 2);
    EXPECT_EQ(module.FormatValue(12.345), strExpected);
    // Starts with old text to show that it is replaced and not appended to.
    CString strText = "old";
    module.FormatValueInto(strText, kNaN);
    EXPECT_EQ(strText, "--");
}

TEST(CMOModuleTest, CopyTakesValuesAndSummaryButNotTheZoneList)
{
    CTestModule source;
    CMOII_MAI_Module record(4, "SM_HR", 1, 2);
    source.Init(&record);
    source.m_strSubDeviceType = "SDE_ZENTROVA";
    source.m_bActive = TRUE;
    // Bound to itself simply to have a known pointer. The copy must hold the same pointer, so
    // bound objects are shared and not cloned.
    source.m_boundObjects.Add(&source);
    source.m_values.Add(1.5);
    source.m_values.Add(2.5);
    source.m_dLastValue = 2.5;
    source.m_dAverage = 2.0;
    source.m_dTotal = 4.0;
    source.m_dMaximum = 2.5;
    source.m_dMinimum = 1.5;
    source.m_strModuleName = "Heart rate";
    source.m_strShortName = "HR";
    source.m_strUnit = "bpm";
    source.m_nDecimalPlaces = 1;
    source.m_nSort = 3;
    source.m_strDescription = "Beats";
    source.m_nOutputFormat = OF_VALUE;
    source.m_nColor = 0x123456;
    source.m_strAMType = "AAM_HR_AVR";
    source.m_strSMType = "SM_HR";
    source.m_strTSMType = "TSM_HR";
    source.SetZones(MakeZones(0.0, 200.0));

    CTestModule copy;
    // The copy gets a list of its own first; otherwise a zone list left alone could not be told
    // from one that was cleared.
    copy.SetZones(MakeZones(0.0, 10.0));
    const CMOMVX_Zones* pOwnZones = copy.GetZones();
    copy.CopyValues(&source);

    EXPECT_EQ(copy.m_nID, 4);
    EXPECT_EQ(copy.m_strModuleType, "SM_HR");
    EXPECT_EQ(copy.m_nInitValue1, 1);
    EXPECT_EQ(copy.m_nInitValue2, 2);
    EXPECT_EQ(copy.m_strSubDeviceType, "SDE_ZENTROVA");
    EXPECT_TRUE(copy.m_bActive);
    ASSERT_EQ(copy.m_boundObjects.GetSize(), 1);
    EXPECT_EQ(copy.m_boundObjects[0], &source);
    ASSERT_EQ(copy.GetValueCount(), 2);
    EXPECT_EQ(copy.GetValues()[1], 2.5);
    EXPECT_EQ(copy.GetLastValue(), 2.5);
    EXPECT_EQ(copy.GetAverage(), 2.0);
    EXPECT_EQ(copy.GetTotal(), 4.0);
    EXPECT_EQ(copy.GetMaximum(), 2.5);
    EXPECT_EQ(copy.GetMinimum(), 1.5);
    EXPECT_EQ(copy.GetCaption(TRUE, FALSE, TRUE), "Heart rate [bpm]");
    EXPECT_EQ(copy.m_strShortName, "HR");
    EXPECT_EQ(copy.m_nDecimalPlaces, 1);
    EXPECT_EQ(copy.m_nSort, 3);
    EXPECT_EQ(copy.m_strDescription, "Beats");
    EXPECT_EQ(copy.m_nOutputFormat, OF_VALUE);
    EXPECT_EQ(copy.m_nColor, 0x123456);
    EXPECT_EQ(copy.m_strAMType, "AAM_HR_AVR");
    EXPECT_EQ(copy.m_strSMType, "SM_HR");
    EXPECT_EQ(copy.m_strTSMType, "TSM_HR");
    EXPECT_EQ(copy.GetName(), "Module");
    EXPECT_EQ(copy.GetZones(), pOwnZones);
}

// The module has a list before the call, and a search that finds nothing must remove it, so zones
// of an earlier setting don't stay behind.
TEST(CMOModuleTest, AttachZonesWithoutAListDropsTheOldOne)
{
    // No zone families exist here, so no list is found for any key.
    ASSERT_EQ(g_pMOMVX_ZonesFamilies, nullptr);
    CTestModule module;
    module.m_strModuleType = "AN_POWAVR (CIRCLE)";
    module.SetZones(MakeZones(0.0, 100.0));
    module.AttachZones(1);
    EXPECT_EQ(module.GetZones(), nullptr);
}

// A family as its ZONESFAMILIES row would make it, without the table.
class CTestZonesFamily : public CMOMVX_ZonesFamily {
public:
    explicit CTestZonesFamily(int nZonesId)
    {
        LoadRowFields(nZonesId, "SDE_TEST", "ZONESTYPE_STANDARD", 1, "", FALSE, FALSE);
    }
};

// Zone families as the configuration holds them, for one sub-device in the
// standard mode (1); without the sub-devices table its zone family is 1.
class AttachZonesTest : public ::testing::Test {
protected:
    // Builds the path that the search follows: families, device, working mode, family, zone list,
    // zones. A missing level would leave FindZones without a result.
    void SetUp() override
    {
        m_previousSubDevice = CurrentSubdeviceTypeKey;
        // The module asks for zones by the current sub-device, so this global has to name the same
        // device as the node created below. TearDown puts the old key back.
        CurrentSubdeviceTypeKey = "SDE_TEST";
        m_families = std::make_unique<CMOMVX_ZonesFamilies>();
        ASSERT_EQ(g_pMOMVX_ZonesFamilies, m_families.get());
        auto* pDevice = new CMOMVX_ZonesDevice;
        pDevice->LoadFromRecord("SDE_TEST");
        m_families->InsertChild(pDevice, -1, FALSE);
        // The modes have to be loaded before the first of them is read as the record for the mode
        // node.
        m_modes.ReloadModes(FALSE);
        auto* pMode = new CMOMVX_ZonesWorkingMode;
        pMode->LoadFromRecord(dynamic_cast<const CMOMVX_WorkingMode*>(m_modes.ChildAt(0)));
        pDevice->InsertChild(pMode, -1, FALSE);
        auto* pFamily = new CTestZonesFamily(1);
        pMode->InsertChild(pFamily, -1, FALSE);
        m_pList = new CMOMVX_Zones;
        m_pList->LoadFromRecord("AN_CADENCE", "Cadence", "rpm");
        m_pList->SetRangeX(0.0, 100.0);
        // Two zones split the range 0 to 100 in the middle: fractions 0.0 to 0.5 and 0.5 to 1.0.
        for (double dFrom : {0.0, 0.5}) {
            auto* pZone = new CMOMVX_Zone;
            pZone->SetBounds(dFrom, dFrom + 0.5);
            m_pList->InsertChild(pZone, -1, FALSE);
        }
        pFamily->InsertChild(m_pList, -1, FALSE);
    }
    void TearDown() override { CurrentSubdeviceTypeKey = m_previousSubDevice; }

    // Declared first and therefore destroyed last, so the registry outlives the modes and the
    // families.
    CMORuntimeClasses m_registry;
    CMOMVX_WorkingModes m_modes;
    std::unique_ptr<CMOMVX_ZonesFamilies> m_families;
    // Points into the tree under m_families and must not be deleted here; the tests compare the
    // module's copy with it.
    CMOMVX_Zones* m_pList = nullptr;
    CString m_previousSubDevice;
};

TEST_F(AttachZonesTest, AttachingTwiceKeepsOnePrivateCopyCountedOnce)
{
    // Confirms that the configuration is found before a module relies on it. The module then uses
    // the key in lower case and has to reach the same list.
    ASSERT_EQ(m_families->FindZones("SDE_TEST", 1, 1, "AN_CADENCE"), m_pList);
    CTestModule module;
    module.m_strModuleType = "an_cadence";
    for (double v : {10.0, 20.0, 80.0})
        module.m_values.Add(v);

    module.AttachZones(1);
    const CMOMVX_Zones* pFirst = module.GetZones();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_NE(pFirst, m_pList);
    // The copy hangs under no parent, so it is not part of the configuration tree.
    EXPECT_EQ(pFirst->GetParent(), nullptr);
    module.AttachZones(1);
    // Read anew, because the second attach may have replaced the list that pFirst points to.
    const CMOMVX_Zones* pZones = module.GetZones();
    ASSERT_NE(pZones, nullptr);
    ASSERT_EQ(pZones->GetChildCount(), 2);
    // In the range 0 to 100 the values 10 and 20 lie at 0.1 and 0.2, in the first zone, and 80
    // lies at 0.8, in the second. A count carried over from the first attach would give 4 and 2.
    EXPECT_EQ(pZones->GetZone(0)->GetHits(), 2u);
    EXPECT_EQ(pZones->GetZone(1)->GetHits(), 1u);
    // The configuration's own list is not counted into.
    EXPECT_EQ(m_pList->GetZone(0)->GetHits(), 0u);

    // Another working mode has no family here: the copy goes.
    module.AttachZones(4);
    EXPECT_EQ(module.GetZones(), nullptr);
}

// The copy is made without a name, so both the name and the sub-device type checked here come from
// CopyValues.
TEST(CMOModulesTest, CopyTakesTheSubDeviceType)
{
    CMOStatistics source(3351, "SMs");
    source.m_strSubDeviceType = "SDE_ZENTROVA_B";
    CMOStatistics copy(3351);
    copy.CopyValues(&source);
    EXPECT_EQ(copy.m_strSubDeviceType, "SDE_ZENTROVA_B");
    EXPECT_EQ(copy.GetName(), "SMs");
}

// --- Display range and plot blob ----------------------------------------------------

TEST(AnalyseModuleValueRangeTest, KindOneRoundsTheValuesOutwardAndWidensAConstantModule)
{
    const struct {
        std::vector<double> values;
        double dMaximum, dMinimum;
    } cases[] = {
        {{0.23, 0.71}, 0.8, 0.2},
        {{-0.25, -0.05}, 0.0, -0.3},
        {{-2.5, 3.2}, 4.0, -3.0},
        {{1.0, 5.0}, 5.0, 1.0},
        {{-7.0, -1.2}, -1.0, -7.0},
        // A constant module keeps a scale: a tenth of its value, at least
        // 1, on each side.
        {{0.0, 0.0}, 1.0, -1.0},
        {{7.0, 7.0, 7.0}, 8.0, 6.0},
        {{-250.0, -250.0}, -225.0, -275.0},
        {{kNaN, 0.5, kInf, -kInf}, 2.0, -0.5},
        {{kNaN, kInf}, 0.0, 0.0},
        {{}, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        CTestModule module;
        for (double v : c.values)
            module.m_values.Add(v);
        // Started at 99, so the cases without a finite value show that 0.0 is really written to
        // both bounds.
        double dMaximum = 99.0, dMinimum = 99.0;
        GetAnalyseModuleValueRange(1, &module, dMaximum, dMinimum);
        // Compared with a small tolerance, as tenths such as 0.8 have no exact binary form.
        EXPECT_DOUBLE_EQ(dMaximum, c.dMaximum) << c.values.size();
        EXPECT_DOUBLE_EQ(dMinimum, c.dMinimum) << c.values.size();
    }
}

// Kind 2 looks at the zone list and not at the values: the 3.0 in the module has no effect, and
// without a list both bounds become 0.
TEST(AnalyseModuleValueRangeTest, KindTwoGivesTheZoneBoundsAndOtherKindsChangeNothing)
{
    CTestModule module;
    module.m_values.Add(3.0);
    double dMaximum = 99.0, dMinimum = 99.0;
    GetAnalyseModuleValueRange(2, &module, dMaximum, dMinimum);
    EXPECT_EQ(dMaximum, 0.0);
    EXPECT_EQ(dMinimum, 0.0);

    module.SetZones(MakeZones(-10.0, 250.0));
    GetAnalyseModuleValueRange(2, &module, dMaximum, dMinimum);
    EXPECT_EQ(dMaximum, 250.0);
    EXPECT_EQ(dMinimum, -10.0);

    // Distinct values that neither result above produced, so a write by kind 3 or 0 would show.
    dMaximum = 7.0;
    dMinimum = 6.0;
    GetAnalyseModuleValueRange(3, &module, dMaximum, dMinimum);
    GetAnalyseModuleValueRange(0, &module, dMaximum, dMinimum);
    EXPECT_EQ(dMaximum, 7.0);
    EXPECT_EQ(dMinimum, 6.0);
}

// Writes a given number of bytes that count up from 0 to 255 and start again, so that a lost,
// doubled or swapped byte changes the pattern the test reads back.
class CTestPlotDefinition : public CPlotDefinition {
public:
    explicit CTestPlotDefinition(int nBytes) : m_nBytes(nBytes) {}
    void SerializeDefinition(CArchive& ar) override
    {
        for (int i = 0; i < m_nBytes; ++i)
            ar << static_cast<BYTE>(i & 0xFF);
    }
    int m_nBytes;
};

// The array starts with 20000 bytes and must end with 9000, so leftover bytes behind the new
// content would be noticed.
TEST(SavePlotDefinitionToBlobTest, ReplacesTheBytesWithWhatTheDefinitionWrites)
{
    CByteArray bytes;
    bytes.SetSize(20000);
    // Longer than the archive buffer, so several flushes reach the file.
    CTestPlotDefinition definition(9000);
    SavePlotDefinitionToBlob(definition, bytes);
    // Asserted before the loop, which reads 9000 elements and must not run past a shorter array.
    ASSERT_EQ(bytes.GetSize(), 9000);
    for (int i = 0; i < 9000; ++i)
        ASSERT_EQ(bytes[i], static_cast<BYTE>(i & 0xFF)) << i;

    // A definition that writes nothing must empty the array and not leave the 9000 bytes of the
    // call before.
    CTestPlotDefinition empty(0);
    SavePlotDefinitionToBlob(empty, bytes);
    EXPECT_EQ(bytes.GetSize(), 0);
}

} // namespace
