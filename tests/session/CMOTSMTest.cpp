/*
 * Runs statistic modules over the input values of a session and checks their value and first two
 * sums, both freshly calculated and after a trip through the database. The fixture hangs the
 * container of modules under test and the container of inputs beneath one person. A [TSMS] row
 * names the inputs of a type by key, so the tests write that row before they calculate or load.
 * The load tests also need a [TSMSTODEVICE] row for each module, and some place a hand-made blob
 * in the database first.
 */
#include "session/CMOTSM.h"

#include "db/KeyTables.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "session/CMOSM.h"
#include "tests/session/StatisticsTestTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

void SetValues(CMOSM& module, const std::vector<double>& values)
{
    // Emptied first because the table test refills the same two inputs for each case; values left
    // from a longer case would enter the next sums.
    module.m_values.RemoveAll();
    for (double v : values)
        module.m_values.Add(v);
}

// A TotalStatisticData blob: per entry its key, value and first two sums.
struct StoredEntry {
    const char* key;
    double value;
    double sum1;
    double sum2;
};
// Writes the number of entries, then for each its key, its value and its sums. The order of the
// writes is the format, since an archive holds no field names.
void TotalBlob(CByteArray& blob, const std::vector<StoredEntry>& entries)
{
    ArchiveBytes(blob, [&](CArchive& ar) {
        ar << static_cast<int>(entries.size());
        for (const StoredEntry& e : entries) {
            ar << CString(e.key) << e.value << e.sum1 << e.sum2;
            // Zeros fill up the sums a case does not set, so that each entry has SumCount of them
            // and the next key starts where a reader expects it.
            for (int i = 2; i < CMOTSM::SumCount; ++i)
                ar << 0.0;
        }
    });
}

} // namespace

class CMOTSMTest : public StatisticsTreeTest {
protected:
    // The base fixture is set up first, since both containers go beneath its m_pPerson. The inputs
    // come last because AddInput inserts them into m_pSMs.
    void SetUp() override
    {
        StatisticsTreeTest::SetUp();
        m_pTSMs = new CMOTSMs(MOTYPE_TSMS, "TSMs");
        m_pPerson->InsertChild(m_pTSMs, -1, FALSE);
        m_pSMs = new CMOSMs(MOTYPE_SMS, "SMs");
        m_pPerson->InsertChild(m_pSMs, -1, FALSE);
        m_pX = AddInput("SM_TIME");
        m_pY = AddInput("SM_POWER");
    }

    // Makes an input that a calculation list can name. The key goes into both type fields, and the
    // returned pointer lets a test change the values later.
    CMOSM* AddInput(const char* key)
    {
        auto* pModule = new CMOSM;
        pModule->m_strModuleType = key;
        pModule->m_strSMType = key;
        pModule->m_nID = -1;
        m_pSMs->InsertChild(pModule, -1, FALSE);
        return pModule;
    }
    // The list is stored exactly as given, blanks included, so a case can check that "SM_TIME,
    // SM_POWER" is split like the form without a blank.
    void AddType(const char* type, const char* calculationList)
    {
        ParametersDatabase()->Execute("INSERT INTO [TSMS] (Type, CalculationList) VALUES (?1, ?2)",
                                      {COleVariant(type), COleVariant(calculationList)});
    }
    // Writes one configuration row for the test device. The unit W, 2 decimal places, colour 99
    // and the SM_POWER input are the same in every row, and the load test compares them with the
    // module's fields. Active is passed as a VT_BOOL variant.
    void AddTrainingRow(LONG nId, const char* type, short nSort, const char* amTypeAvr, const char* outputFormat)
    {
        ParametersDatabase()->Execute(
            "INSERT INTO [TSMSTODEVICE] (ID, SubDeviceType, TSMType, SMType, AMType_AVR, AMType_STR, Sort, Unit, "
            "DecimalPlaces, Color, OutputFormat, Active) VALUES (?1, 'SDE_TEST', ?2, 'SM_POWER', ?3, 'AAM_POWER_STR', "
            "?4, 'W', 2, 99, ?5, ?6)",
            {COleVariant(nId), COleVariant(type), COleVariant(amTypeAvr), COleVariant(nSort),
             COleVariant(outputFormat), COleVariant(static_cast<short>(1), VT_BOOL)});
    }
    // Searches by module type alone, leaving the activity parameter of the id blank. The result is
    // null if what is found is no CMOTSM, so callers check it before use.
    CMOTSM* Module(const char* key) const
    {
        const CMOID_MAI_TSM id(-1, key, "");
        return dynamic_cast<CMOTSM*>(m_pTSMs->FindDescendant(&id));
    }

    CMOTSMs* m_pTSMs = nullptr;
    CMOSMs* m_pSMs = nullptr;
    CMOSM* m_pX = nullptr;
    CMOSM* m_pY = nullptr;
};

// Each case starts its module at value -1 and sums 7 and 8. A result of 0 is thus told apart from
// a value never written, and sums still at 7 and 8 show that the calculation did not touch them.
TEST_F(CMOTSMTest, CalculationsOverTheInputsPerSessionValues)
{
    struct Case {
        const char* type;
        const char* list;
        std::vector<double> x;
        std::vector<double> y;
        double value;
        // For the averages, the first sum is the total of the counted x. The second is the total
        // of y for power and velocity, and of x times y for cadence and heart rate.
        double sum1;
        double sum2;
    };
    // Velocity is expected to follow from the average power of the same inputs, here 200, by this
    // curve.
    const double velocity = 5.2252 * std::pow(200.0, 0.3695);
    // In the first case the pair with x = 0 is left out: 3600 + 1800 = 5400 and 720 + 360 = 1080,
    // not 1130, so power is 1080 * 1000 / 5400 = 200. Cadence is weighted by x: (1 * 80 + 3 * 100)
    // / 4 = 95. Negative x are not counted either, and with nothing counted value and sums become
    // 0.
    const std::vector<Case> cases = {
        {"TSM_POWER", "SM_TIME,SM_POWER", {3600, 0, 1800}, {720, 50, 360}, 200.0, 5400.0, 1080.0},
        {"TSM_VELOCITY", "SM_TIME,SM_POWER", {3600, 0, 1800}, {720, 50, 360}, velocity, 5400.0, 1080.0},
        // An index beyond the shorter input is not counted.
        {"TSM_POWER", "SM_TIME, SM_POWER", {100, 100}, {50}, 500.0, 100.0, 50.0},
        {"TSM_CADENCE", "SM_TIME,SM_POWER", {1, 3}, {80, 100}, 95.0, 4.0, 380.0},
        {"TSM_CADENCE", "SM_TIME,SM_POWER", {0, 0}, {90, 80}, 0.0, 0.0, 0.0},
        {"TSM_HR", "SM_TIME,SM_POWER", {-5, -1}, {150, 160}, 0.0, 0.0, 0.0},
        {"TSM_HR", "SM_TIME,SM_POWER", {2, 0, 2}, {150, 1, 130}, 140.0, 4.0, 560.0},
        // Sums add zero and negative values alike and leave the sums alone.
        {"TSM_DISTANCE", "SM_TIME", {5, -2, 0}, {}, 3.0, 7.0, 8.0},
        {"TSM_TIME", "SM_TIME", {}, {}, 0.0, 7.0, 8.0},
        {"TSM_WORK", "SM_POWER", {1}, {10, 20}, 30.0, 7.0, 8.0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(i) + " " + c.type);
        ParametersDatabase()->Execute("DELETE FROM [TSMS]");
        // The row has to be there before CalculateAll, as the test gives the module its list in no
        // other way.
        AddType(c.type, c.list);
        SetValues(*m_pX, c.x);
        SetValues(*m_pY, c.y);
        m_pTSMs->RemoveAllChildren(FALSE);
        // The object is made from the type key, so a case also covers the way from the key to the
        // class that calculates it.
        auto* pModule = dynamic_cast<CMOTSM*>(CreateObjectByTypeId(GetAnalyseModuleTypeId(c.type)));
        ASSERT_NE(pModule, nullptr);
        pModule->m_strModuleType = c.type;
        pModule->m_dValue = -1.0;
        pModule->m_sums[0] = 7.0;
        pModule->m_sums[1] = 8.0;
        m_pTSMs->InsertChild(pModule, -1, FALSE);

        m_pTSMs->CalculateAll();
        EXPECT_NEAR(pModule->m_dValue, c.value, 1e-9);
        EXPECT_DOUBLE_EQ(pModule->m_sums[0], c.sum1);
        EXPECT_DOUBLE_EQ(pModule->m_sums[1], c.sum2);
    }
    // Checks the expected number itself: 200 on the curve is about 37.0.
    EXPECT_NEAR(velocity, 37.0, 0.05);
}

// The inputs would give 720 * 1000 / 3600 = 200, so a value still at 42 proves that nothing was
// calculated. The lists lack the second key, name an input that does not exist, or are empty.
TEST_F(CMOTSMTest, MissingInputLeavesTheValue)
{
    SetValues(*m_pX, {3600});
    SetValues(*m_pY, {720});
    auto* pPower = new CMOTSM_Power;
    pPower->m_strModuleType = "TSM_POWER";
    pPower->m_dValue = 42.0;
    m_pTSMs->InsertChild(pPower, -1, FALSE);

    for (const char* list : {"SM_TIME", "SM_TIME,SM_ABSENT", ""}) {
        ParametersDatabase()->Execute("DELETE FROM [TSMS]");
        AddType("TSM_POWER", list);
        m_pTSMs->CalculateAll();
        EXPECT_DOUBLE_EQ(pPower->m_dValue, 42.0) << list;
    }
    // Without a [TSMS] row the module has no list at all.
    ParametersDatabase()->Execute("DELETE FROM [TSMS]");
    m_pTSMs->ReloadCalculationLists();
    EXPECT_EQ(pPower->m_calculationList.GetSize(), 0);
}

TEST_F(CMOTSMTest, LoadBuildsTheConfiguredModulesAndSaveKeepsValuesAndSums)
{
    AddType("TSM_POWER", "SM_TIME,SM_POWER");
    AddType("TSM_TIME", "SM_TIME");
    // Row 22 is inserted before row 21 but has the higher Sort, so the order of the children below
    // shows that Sort decides, not insertion.
    AddTrainingRow(22, "TSM_TIME", 2, "AAM_TIME_TOT", "OF_VALUE");
    AddTrainingRow(21, "TSM_POWER", 1, "AAM_POWER_AVR", "OF_NONE");
    // No [TSMS] row: the module can be neither named nor made.
    AddTrainingRow(23, "TSM_HR", 3, "AAM_HR_AVR", "OF_VALUE");

    m_pTSMs->Load(0);
    ASSERT_EQ(m_pTSMs->GetChildCount(), 2);
    auto* pPower = dynamic_cast<CMOTSM_Power*>(m_pTSMs->ChildAt(0));
    ASSERT_NE(pPower, nullptr);
    EXPECT_NE(dynamic_cast<CMOTSM_Time*>(m_pTSMs->ChildAt(1)), nullptr);
    EXPECT_EQ(pPower->GetTypeId(), MOTYPE_TSM);
    EXPECT_EQ(pPower->m_nID, 21);
    EXPECT_EQ(pPower->m_strTSMType, "TSM_POWER");
    EXPECT_EQ(pPower->m_strSMType, "SM_POWER");
    EXPECT_EQ(pPower->m_strAMType_AVR, "AAM_POWER_AVR");
    EXPECT_EQ(pPower->m_strAMType_STR, "AAM_POWER_STR");
    EXPECT_EQ(pPower->m_strUnit, "W");
    EXPECT_EQ(pPower->m_nDecimalPlaces, 2);
    EXPECT_EQ(pPower->m_nColor, 99);
    EXPECT_TRUE(pPower->m_bActive);
    EXPECT_EQ(pPower->m_nOutputFormat, OutputFormatFromName("OF_NONE"));
    EXPECT_EQ(pPower->GetName(), GetAnalyseModuleName("TSM_POWER"));
    // No statistic has been stored yet, so the module starts at zero.
    EXPECT_DOUBLE_EQ(pPower->m_dValue, 0.0);
    // Loading adds no row.
    EXPECT_EQ(StatisticRowCount(), 0);

    SetValues(*m_pX, {3600, 1800});
    SetValues(*m_pY, {720, 360});
    m_pTSMs->CalculateAll();
    EXPECT_DOUBLE_EQ(pPower->m_dValue, 200.0);
    m_pTSMs->Save();
    EXPECT_EQ(StatisticRowCount(), 1);
    // A second save must replace the stored row; one that appended would make the count 2.
    m_pTSMs->Save();
    EXPECT_EQ(StatisticRowCount(), 1);

    // A module found by its activity parameter, after a fresh load.
    m_pTSMs->LoadForPerson(PersonId, "SDE_TEST", 0, 0, FALSE);
    // The module type is left blank and the parameter is in lower case, so the match must come
    // from the parameter and ignore case.
    const CMOID_MAI_TSM byAverage(-1, "", "aam_power_avr");
    auto* pLoaded = dynamic_cast<CMOTSM*>(m_pTSMs->FindDescendant(&byAverage));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_DOUBLE_EQ(pLoaded->m_dValue, 200.0);
    EXPECT_DOUBLE_EQ(pLoaded->m_sums[0], 5400.0);
    EXPECT_DOUBLE_EQ(pLoaded->m_sums[1], 1080.0);
    // A plain sum of the time input: 3600 + 1800.
    EXPECT_DOUBLE_EQ(Module("TSM_TIME")->m_dValue, 5400.0);

    // Settings go back into the configuration rows.
    pLoaded->m_nColor = 5;
    m_pTSMs->SaveSettings();
    const std::vector<std::string> rows =
        DaoQueryRows(*ParametersDatabase(), "SELECT ID, Color FROM [TSMSTODEVICE] ORDER BY ID");
    // Row 23 got no module and row 22 was not changed, so both keep colour 99.
    EXPECT_EQ(rows, std::vector<std::string>({"21|5", "22|99", "23|99"}));
}

// When the key is not in the blob the value is 0, but the sums are those of the last entry read,
// here 3 and 4 from TSM_HR. This counts as no error.
TEST_F(CMOTSMTest, BlobWithoutTheModulesTypeGivesZeroAndTheLastSums)
{
    AddType("TSM_POWER", "SM_TIME,SM_POWER");
    AddTrainingRow(21, "TSM_POWER", 1, "AAM_POWER_AVR", "OF_VALUE");
    CByteArray blob;
    TotalBlob(blob, {{"TSM_TIME", 10.0, 1.0, 2.0}, {"TSM_HR", 20.0, 3.0, 4.0}});
    StoreBlob(TRUE, blob);
    m_pTSMs->Load(0);
    CMOTSM* pPower = Module("TSM_POWER");
    ASSERT_NE(pPower, nullptr);
    EXPECT_DOUBLE_EQ(pPower->m_dValue, 0.0);
    EXPECT_DOUBLE_EQ(pPower->m_sums[0], 3.0);
    EXPECT_DOUBLE_EQ(pPower->m_sums[1], 4.0);
    EXPECT_TRUE(m_errors->IsEmpty());
}

TEST_F(CMOTSMTest, DamagedBlobStartsAtZeroWithAWarning)
{
    AddType("TSM_POWER", "SM_TIME,SM_POWER");
    AddTrainingRow(21, "TSM_POWER", 1, "AAM_POWER_AVR", "OF_VALUE");
    CByteArray blob;
    TotalBlob(blob, {{"TSM_TIME", 10.0, 1.0, 2.0}, {"TSM_POWER", 20.0, 3.0, 4.0}});
    // Three bytes less cut into the last eight-byte sum, inside the entry of the very module that
    // is loaded. Its 20, 3 and 4 must not be taken over in part.
    blob.SetSize(blob.GetSize() - 3);
    StoreBlob(TRUE, blob);
    m_pTSMs->Load(0);
    CMOTSM* pPower = Module("TSM_POWER");
    ASSERT_NE(pPower, nullptr);
    EXPECT_DOUBLE_EQ(pPower->m_dValue, 0.0);
    EXPECT_DOUBLE_EQ(pPower->m_sums[0], 0.0);
    EXPECT_EQ(m_errors->GetCount(), 1);
}

// A clone carries the value and the type strings, while its sums start at zero: the 3 set in the
// source does not arrive.
TEST_F(CMOTSMTest, CopyTakesTheSettingsButNotTheSums)
{
    CMOTSM_Cadence source;
    source.m_strModuleType = "TSM_CADENCE";
    source.m_strTSMType = "TSM_CADENCE";
    source.m_strAMType_AVR = "AAM_CADENCE_AVR";
    source.m_dValue = 88.0;
    source.m_sums[0] = 3.0;
    std::unique_ptr<CMorvexObj> pCopy(CloneObject(&source, FALSE, nullptr, FALSE, FALSE));
    auto* pModule = dynamic_cast<CMOTSM*>(pCopy.get());
    ASSERT_NE(pModule, nullptr);
    EXPECT_DOUBLE_EQ(pModule->m_dValue, 88.0);
    EXPECT_EQ(pModule->m_strAMType_AVR, "AAM_CADENCE_AVR");
    EXPECT_DOUBLE_EQ(pModule->m_sums[0], 0.0);
}
