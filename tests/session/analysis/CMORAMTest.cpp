/*
 * Checks the race-file analysis parameters: which class a key makes, what is written onto its
 * module, and how a key that makes none is reported. A race parameter reads values that were put
 * on its module and computes none, so the tests fill the module themselves and check that binding
 * and stepping leave the values alone. The first fixture works on one module and a key list held
 * here; the second makes parameters from rows of the system database. Errors go to a global list
 * that has to be in place before a key is looked up.
 */
#include "session/analysis/CMORAM.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_RAMsToDeviceSet.h"
#include "model/AnalyseModuleNames.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORuntimeClasses.h"
#include "model/OutputFormats.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOModule.h"
#include "session/analysis/CMOPAM_StrokeCadenceHR.h"
#include "session/analysis/CMORAM_Members.h"
#include "tests/db/SystemDatabasesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Type id of the module under test; it comes back as the source id of the errors reported for it.
constexpr int kRaceModuleTypeId = 3430;
constexpr ULONGLONG kRaceListWindowType = 0x200;
constexpr const char* kSubDevice = "SDE_ZENTROVA";

// The expected result for one key. The caption belongs to the parameter, while name, short name
// and description go to the module: for RAM_TIME the parameter is called Time and the module El.
// time.
struct RaceMember {
    const char* key;
    int typeId;
    const char* className;
    const char* caption;
    const char* name;
    const char* shortName;
    const char* description;
};

const RaceMember kMembers[] = {
    {"RAM_TIME", 10001, "CMORAM_Time", "Time", "El. time", "El. time", "Elapsed time in session"},
    {"RAM_DISTANCE", 10002, "CMORAM_Distance", "Distance", "Distance tot", "Dist. tot",
     "Ordinal number of turns in the session"},
    {"RAM_POWER_STR", 10003, "CMORAM_PowerPerStroke", "Power per stroke", "Power", "Power", "Power per revolution"},
    {"RAM_POWER_AVR", 10004, "CMORAM_PowerAverage", "Power average", "Avr power", "Avr power", "Power average"},
    {"RAM_SPEED_STR", 10005, "CMORAM_SpeedPerStroke", "Speed per stroke", "Speed", "Speed", "Speed per revolution"},
    {"RAM_SPEED_AVR", 10006, "CMORAM_SpeedAverage", "Speed average", "Avr speed", "Avr speed", "Speed average"},
    {"RAM_CADENCE_STR", 10007, "CMORAM_CadencePerStroke", "Cadence per stroke", "Cadence", "Cad.",
     "Cadence per revolution"},
    {"RAM_CADENCE_AVR", 10008, "CMORAM_CadenceAverage", "Cadence average", "Avr cadence", "Avr cad.",
     "Cadence average"},
    {"RAM_WORK_STR", 10009, "CMORAM_WorkPerStroke", "Work per stroke", "Work", "Work", "Work per revolution"},
    {"RAM_WORK_AVR", 10010, "CMORAM_WorkAverage", "Work average", "Avr work", "Avr work", "Work average"},
    {"RAM_HR", 10011, "CMORAM_HR", "Heart Rate", "Heart Rate", "HR", "Heart Rate"},
};

// A race module of a file on the first bike.
class RaceParameterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If a registry already exists, m_registry stays null and this fixture neither makes nor
        // frees one.
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        // The error counts below mean something only if reports reach m_errors. A failure here
        // skips the test body.
        ASSERT_EQ(g_pMOMVX_Errors, &m_errors);
    }
    // Attaches the new parameter to m_module in place of the one before. A key that makes none
    // returns null and leaves the module as it was.
    CMOAM* Create(const char* key) { return CreateRaceParameter(m_module, key, kSubDevice, kRaceListWindowType); }
    // What the race-file model does: the stored values of one contestant.
    void FillAsARaceFile(const std::vector<double>& values)
    {
        // Clears first, so that repeated fills in a loop do not add up.
        m_module.GetValues().RemoveAll();
        for (const double value : values)
            m_module.GetValues().Add(value);
    }

    // Members are destroyed in reverse order, so the module goes first, while the error list and
    // the registry still exist.
    std::unique_ptr<CMORuntimeClasses> m_registry;
    CMOMVX_Errors m_errors;
    CMOAnalyseModule m_module{kRaceModuleTypeId};
};

TEST_F(RaceParameterTest, EachKeyMakesItsMemberWithTheKeysCaptionsOnTheModule)
{
    for (const RaceMember& member : kMembers) {
        SCOPED_TRACE(member.key);
        EXPECT_EQ(GetAnalyseModuleTypeId(member.key), member.typeId);
        CMOAM* pParameter = Create(member.key);
        ASSERT_NE(pParameter, nullptr);
        EXPECT_NE(dynamic_cast<CMORAM*>(pParameter), nullptr);
        EXPECT_STREQ(pParameter->GetRuntimeClass()->m_lpszClassName, member.className);
        EXPECT_EQ(pParameter->GetTypeId(), member.typeId);
        EXPECT_EQ(pParameter->GetName(), member.caption);
        EXPECT_EQ(pParameter->GetUpdateKind(), AM_UPDATE_STROKE);
        // Attached, without detector group, in the race list's window.
        EXPECT_EQ(m_module.GetParameter(), pParameter);
        EXPECT_EQ(pParameter->GetAnalyseModule(), &m_module);
        EXPECT_EQ(pParameter->GetGroup(), -1);
        EXPECT_EQ(pParameter->GetSubGroup(), -1);
        EXPECT_EQ(pParameter->GetWindowType(), kRaceListWindowType);
        EXPECT_EQ(m_module.m_strModuleType, member.key);
        EXPECT_EQ(m_module.m_strModuleName, member.name);
        EXPECT_EQ(m_module.m_strShortName, member.shortName);
        EXPECT_EQ(m_module.m_strDescription, member.description);
        // No statistics of their own: the module summarises the stored values.
        EXPECT_FALSE(m_module.HasAverage());
        EXPECT_FALSE(m_module.HasTotal());
        EXPECT_FALSE(m_module.HasMaximum());
        EXPECT_FALSE(m_module.HasMinimum());
        EXPECT_TRUE(m_module.GetParameterAccess()->CheckComponents());
    }
    // Counts over the whole loop: none of the eleven keys may report anything.
    EXPECT_EQ(m_errors.GetCount(), 0);

    // Keys compare without regard to case.
    CMOAM* pHeartRate = Create("ram_Hr");
    ASSERT_NE(dynamic_cast<CMORAM_HR*>(pHeartRate), nullptr);
    EXPECT_EQ(pHeartRate->GetName(), "Heart Rate");
    EXPECT_EQ(m_module.m_strShortName, "HR");
}

TEST_F(RaceParameterTest, TheBaseAndTheCollectionNode)
{
    const CMORAM base;
    EXPECT_EQ(base.GetTypeId(), 0);
    EXPECT_EQ(base.GetUpdateKind(), AM_UPDATE_STROKE);
    // Type id 0 is the plain object's row, never the race base.
    std::unique_ptr<CMorvexObj> pZero(CreateObjectByTypeId(0));
    EXPECT_EQ(dynamic_cast<CMORAM*>(pZero.get()), nullptr);

    std::unique_ptr<CMorvexObj> pCollection(CreateObjectByTypeId(CMORAMs::TypeId));
    ASSERT_NE(dynamic_cast<CMORAMs*>(pCollection.get()), nullptr);
    EXPECT_EQ(pCollection->GetName(), "Race File Analysis modules");
}

TEST_F(RaceParameterTest, NothingButTheRaceFileChangesTheStoredValues)
{
    // Holds a gap, a real zero and a distinct last value, so that filling the gap, taking 0.0 for
    // missing or appending a value would show.
    const std::vector<double> stored = {182.0, AMNoValue(), 201.5, 0.0, 195.25};
    for (const RaceMember& member : kMembers) {
        SCOPED_TRACE(member.key);
        CMOAM* pParameter = Create(member.key);
        ASSERT_NE(pParameter, nullptr);
        FillAsARaceFile(stored);
        // The race module collection's binding, then the analysis steps.
        pParameter->BindInputs(nullptr);
        pParameter->LoadDeviceConstant();
        // Many steps also catch a write that would come at an interval and not on the first step.
        for (int i = 0; i < 1000; ++i)
            pParameter->Step();
        // Fatal, since the loop below indexes the module's values by the size of stored.
        ASSERT_EQ(m_module.GetValueCount(), static_cast<int>(stored.size()));
        for (size_t i = 0; i < stored.size(); ++i) {
            const double value = m_module.GetValues()[static_cast<INT_PTR>(i)];
            // NaN is unequal to itself, so the gap needs a test of its own.
            EXPECT_TRUE(value == stored[i] || (std::isnan(value) && std::isnan(stored[i]))) << i;
        }
        // The current value stays 0.0 because stepping computes nothing; the last stored value is
        // read from the module.
        EXPECT_EQ(pParameter->GetValue(AMV_CURRENT), 0.0);
        EXPECT_EQ(pParameter->GetValue(AMV_LAST_STORED), 195.25);
    }

    // The stored values read through the module's format.
    m_module.m_nOutputFormat = OF_VALUE;
    m_module.m_nDecimalPlaces = 2;
    auto* pParameter = dynamic_cast<CMOAM*>(m_module.GetParameter());
    ASSERT_NE(pParameter, nullptr);
    CString text;
    pParameter->FormatValueOfKind(text, AMV_LAST_STORED);
    EXPECT_EQ(text, "195.25");
    // With a gap at the end the text is that of a missing value; it does not fall back to 182.00.
    FillAsARaceFile({182.0, AMNoValue()});
    pParameter->FormatValueOfKind(text, AMV_LAST_STORED);
    EXPECT_EQ(text, "--");
}

TEST_F(RaceParameterTest, TheModulesResetEmptiesTheValuesWithTheBaseReset)
{
    CMOAM* pParameter = Create("RAM_POWER_STR");
    ASSERT_NE(pParameter, nullptr);
    FillAsARaceFile({250.0, 260.0, 240.0});
    // The reset goes through the module: it empties the list, and the last stored value turns NaN
    // because nothing is left to read.
    m_module.Reset();
    EXPECT_EQ(m_module.GetValueCount(), 0);
    EXPECT_TRUE(std::isnan(pParameter->GetValue(AMV_LAST_STORED)));
    // The base reset: 0.0, where the per-stroke family has no value.
    EXPECT_EQ(pParameter->GetValue(AMV_MAXIMUM), 0.0);
    EXPECT_EQ(pParameter->GetValue(AMV_AVERAGE), 0.0);
    EXPECT_EQ(pParameter->GetValue(AMV_TOTAL), 0.0);
    EXPECT_EQ(pParameter->GetMaximumStroke(), -1);
    EXPECT_EQ(pParameter->GetMinimumStroke(), -1);
}

TEST_F(RaceParameterTest, AKeyOfAnotherFamilyGivesThatFamilysParameter)
{
    // The race lookup is not limited to RAM_ keys. An AN_ key gives its own family's id, and the
    // parameter is attached to the race module in the same way, without an error.
    EXPECT_EQ(GetRaceParameterTypeId("AN_CADENCE", kSubDevice, kRaceModuleTypeId), 9005);

    CMOAM* pParameter = Create("AN_CADENCE");
    EXPECT_EQ(dynamic_cast<CMORAM*>(pParameter), nullptr);
    ASSERT_NE(dynamic_cast<CMOPAM_Cadence*>(pParameter), nullptr);
    EXPECT_EQ(pParameter->GetTypeId(), 9005);
    EXPECT_EQ(m_module.GetParameter(), pParameter);
    EXPECT_EQ(m_errors.GetCount(), 0);
}

TEST_F(RaceParameterTest, AKeyThatMakesNoParameterCreatesNothingAndIsReportedOnce)
{
    struct Case {
        const char* key;
        const char* why;
    };
    const Case cases[] = {
        {"RAM_NO_SUCH", "not in the key table"},
        {"", "empty"},
        {"RAM_HR ", "a trailing blank is another key"},
        {"SM_TIME", "a statistics key: its id makes no parameter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A module that already holds a parameter keeps it.
        CMOAM* pBefore = Create("RAM_SPEED_STR");
        ASSERT_NE(pBefore, nullptr);
        // Drops earlier reports, so that the count of one belongs to the failing call.
        m_errors.RemoveAll();

        EXPECT_EQ(Create(c.key), nullptr);
        EXPECT_EQ(m_module.GetParameter(), pBefore);
        EXPECT_EQ(m_module.m_strModuleType, "RAM_SPEED_STR");
        EXPECT_EQ(m_module.m_strModuleName, "Speed");
        ASSERT_EQ(m_errors.GetCount(), 1);
        const CMorvexError* pError = m_errors.GetAt(0);
        EXPECT_EQ(pError->m_nCode, 1002);
        EXPECT_EQ(pError->m_nSourceID, kRaceModuleTypeId);
        // The key stands in brackets, which makes the trailing blank of the third case visible:
        // [RAM_HR ].
        EXPECT_EQ(pError->m_strMessage,
                  CString("Race AM [") + c.key + "]: this key names no analysis parameter (sub-device [SDE_ZENTROVA])");
        EXPECT_EQ(pError->m_strAction, "AM not loaded");
        EXPECT_FALSE(m_errors.HasBlockingError());
    }

    // The lookup alone reports the same way.
    m_errors.RemoveAll();
    // -1 is the answer for a key without a parameter; the third argument, 77, becomes the error's
    // source id.
    EXPECT_EQ(GetRaceParameterTypeId("RAM_NO_SUCH", kSubDevice, 77), -1);
    ASSERT_EQ(m_errors.GetCount(), 1);
    EXPECT_EQ(m_errors.GetAt(0)->m_nSourceID, 77);
}

// The rows the installation ships: every one makes the race member of its
// key, each bike all eleven.
class RaceRowsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, and Init has to have run before the global row set is used.
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMPA_RAMsToDeviceSet, nullptr);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the row set holds a pointer to its database, so the tables go
        // before the base fixture is torn down.
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }
    // The rows of one bike as a race module reads them, each made into a
    // module's parameter: per row, the parameter's class name or "" for
    // none.
    std::vector<std::string> MakeParameters(const char* subDevice)
    {
        std::vector<std::string> made;
        // A row set of its own on the same database, so that moving through it leaves the global
        // set's position alone.
        CMPA_RAMsToDeviceSet rows(g_pMPA_RAMsToDeviceSet->m_pDatabase);
        // SORT fixes the order of the result, which the tests compare by position.
        const int nRows = rows.OpenSql("SELECT * FROM [RAMSTODEVICE] WHERE SUBDEVICETYPE = ?1 ORDER BY SORT",
                                       {COleVariant(subDevice)});
        for (int i = 0; i < nRows && !rows.IsEOF(); ++i, rows.MoveNext()) {
            // The module lives for one pass, so no pointer to its parameter is kept; the class
            // name is copied into a string instead.
            CMOAnalyseModule module(kRaceModuleTypeId);
            CMOAM* pParameter = CreateRaceParameter(module, rows, kRaceListWindowType);
            made.emplace_back(pParameter != nullptr ? pParameter->GetRuntimeClass()->m_lpszClassName : "");
            if (pParameter != nullptr) {
                EXPECT_EQ(module.m_strModuleName, GetAnalyseModuleName(rows.m_AnalysisModuleType));
            }
        }
        return made;
    }
    std::unique_ptr<CMOTables> m_tables;
};

TEST_F(RaceRowsTest, EveryShippedRowMakesTheRaceMemberOfItsKey)
{
    // Declared ahead of the calls that may report; the assert proves that the global pointer leads
    // here.
    CMOMVX_Errors errors;
    ASSERT_EQ(g_pMOMVX_Errors, &errors);
    // In the order of the Sort column, which differs from kMembers: cadence comes before power.
    const std::vector<std::string> shipped = {
        "CMORAM_Time",          "CMORAM_Distance",      "CMORAM_CadencePerStroke", "CMORAM_CadenceAverage",
        "CMORAM_PowerPerStroke", "CMORAM_PowerAverage", "CMORAM_SpeedPerStroke",   "CMORAM_SpeedAverage",
        "CMORAM_WorkPerStroke", "CMORAM_WorkAverage",   "CMORAM_HR"};
    // Comparing whole vectors checks number, order and class at once; a row that made nothing
    // would show as an empty string.
    EXPECT_EQ(MakeParameters("SDE_ZENTROVA"), shipped);
    EXPECT_EQ(MakeParameters("SDE_ZENTROVA_B"), shipped);
    EXPECT_EQ(errors.GetCount(), 0);
}

TEST_F(RaceRowsTest, ARowOfAnotherFamilyAndARowOfAnUnknownKey)
{
    CMOMVX_Errors errors;
    ASSERT_EQ(g_pMOMVX_Errors, &errors);
    CDaoDatabase* pDatabase = g_pMPA_RAMsToDeviceSet->m_pDatabase;
    // Sort 12 and 13 put the new rows behind the eleven shipped ones, at index 11 and 12.
    pDatabase->Execute("INSERT INTO [RAMSTODEVICE] (ID, SubDeviceType, AnalysisModuleType, Sort) "
                       "VALUES (5001, 'SDE_ZENTROVA', 'AN_CADENCE', 12)");
    pDatabase->Execute("INSERT INTO [RAMSTODEVICE] (ID, SubDeviceType, AnalysisModuleType, Sort) "
                       "VALUES (5002, 'SDE_ZENTROVA', 'RAM_GONE', 13)");

    const std::vector<std::string> made = MakeParameters("SDE_ZENTROVA");
    // Fatal, because the lines below index up to 12.
    ASSERT_EQ(made.size(), 13u);
    EXPECT_EQ(made[10], "CMORAM_HR");
    EXPECT_EQ(made[11], "CMOPAM_Cadence");
    EXPECT_EQ(made[12], "");
    // One error for two added rows: AN_CADENCE makes a parameter of another family, so the report
    // comes from RAM_GONE.
    ASSERT_EQ(errors.GetCount(), 1);
    EXPECT_EQ(errors.GetAt(0)->m_nCode, 1002);
    EXPECT_EQ(errors.GetAt(0)->m_strMessage,
              "Race AM [RAM_GONE]: this key names no analysis parameter (sub-device [SDE_ZENTROVA])");
}

} // namespace
