// The rows the installation ships in its parameters database, read from the
// staged copy: the bikes' sub-devices and signals, and the module rows the
// analysis, race and activity code reads by key.

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/KeyTables.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOModule.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/DaoQueryRows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class ShippedParametersTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMOTablesMorvexParameters, nullptr);
    }
    void TearDown() override
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    std::vector<std::string> Rows(const std::string& sql)
    {
        return DaoQueryRows(*g_pMOTablesMorvexParameters->GetDatabase(), sql);
    }
    // The first column of every row, upper case.
    std::set<std::string> Keys(const std::string& sql)
    {
        std::set<std::string> keys;
        for (const std::string& row : Rows(sql))
            keys.insert(Upper(Split(row, '|')[0]));
        return keys;
    }
    // The signal keys each sub-device's files have: its device type's
    // component rows for every sub-device or for this one.
    std::set<std::string> SignalKeysOf(const std::string& subDevice)
    {
        return Keys("SELECT c.Type FROM ComponentsToDevice c JOIN SubDevices s ON c.DeviceType = s.DeviceType "
                    "WHERE s.Type = '" +
                    subDevice + "' AND (c.SubDeviceType = 'SDE_ALL' OR c.SubDeviceType = s.Type)");
    }

    std::unique_ptr<CMOTables> m_tables;
};

const char* const kBikes[] = {"SDE_ZENTROVA", "SDE_ZENTROVA_B"};

// The key names a member of the family whose type ids lie in the range.
bool IsModuleOf(const std::string& key, int nFirst, int nLast)
{
    const int nTypeId = GetAnalyseModuleTypeId(key.c_str());
    return nTypeId >= nFirst && nTypeId <= nLast;
}

} // namespace

TEST_F(ShippedParametersTest, BikesAreSubDevicesThreeAndTwentyEightWithModelACurrent)
{
    EXPECT_EQ(Rows("SELECT ID, DeviceType, Type FROM SubDevices ORDER BY ID"),
              (std::vector<std::string>{"3|DE_ZENTROVA|SDE_ZENTROVA", "28|DE_ZENTROVA_B|SDE_ZENTROVA_B"}));
    EXPECT_EQ(Rows("SELECT Value FROM Parameters WHERE Name = 'Morvex_CurrentSubdevice'"),
              std::vector<std::string>{"3"});
}

TEST_F(ShippedParametersTest, EachBikeRecordsItsMarkerFifthBeforeHeartRate)
{
    EXPECT_EQ(Rows("SELECT Type FROM Components WHERE Type = 'CO_MARKER'"), std::vector<std::string>{"CO_MARKER"});
    const std::vector<std::string> expected = {"CD_TIME", "CD_FORCE", "CD_DIST_LEFT_LEG", "CD_DIST_RIGHT_LEG",
                                               "CD_MARKER", "CD_HR"};
    for (const char* device : {"DE_ZENTROVA", "DE_ZENTROVA_B"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(Rows(std::string("SELECT Type FROM ComponentsToDevice WHERE DeviceType = '") + device +
                       "' ORDER BY ID"),
                  expected);
    }
    EXPECT_EQ(Rows("SELECT ID, DeviceType, ComponentType FROM ComponentsToDevice WHERE Type = 'CD_MARKER' ORDER BY ID"),
              (std::vector<std::string>{"5|DE_ZENTROVA|CO_MARKER", "15|DE_ZENTROVA_B|CO_MARKER"}));
    // Every signal's component type is a shipped component.
    const std::set<std::string> components = Keys("SELECT Type FROM Components");
    for (const std::string& type : Keys("SELECT ComponentType FROM ComponentsToDevice"))
        EXPECT_TRUE(components.count(type)) << type;
}

TEST_F(ShippedParametersTest, EveryPerStrokeModuleNamesAKnownParameterAndTheBikesSignals)
{
    const std::set<std::string> parameters = Keys("SELECT Type FROM PAMS");
    for (const std::string& key : parameters)
        EXPECT_TRUE(IsModuleOf(key, 9001, 9131)) << key;
    for (const char* bike : kBikes) {
        SCOPED_TRACE(bike);
        const std::set<std::string> signals = SignalKeysOf(bike);
        const std::vector<std::string> rows =
            Rows(std::string("SELECT ComponentType, ComponentsList FROM PAMSTODEVICE WHERE SubDeviceType = '") + bike +
                 "' ORDER BY Sort");
        EXPECT_FALSE(rows.empty());
        for (const std::string& row : rows) {
            const std::vector<std::string> fields = Split(row, '|');
            ASSERT_EQ(fields.size(), 2u) << row;
            EXPECT_TRUE(parameters.count(Upper(fields[0]))) << row;
            // An unknown or empty entry would stop the module from loading.
            for (const std::string& token : Split(fields[1], ','))
                EXPECT_TRUE(Upper(token) == "CD_NONE" || signals.count(Upper(token))) << row << ": '" << token << "'";
        }
        // A module row per key and bike, so the program picks one.
        EXPECT_EQ(Rows(std::string("SELECT ComponentType FROM PAMSTODEVICE WHERE SubDeviceType = '") + bike +
                       "' GROUP BY ComponentType, [Group] HAVING COUNT(*) > 1"),
                  std::vector<std::string>{});
    }
    // Rows only for the shipped bikes.
    EXPECT_EQ(Rows("SELECT DISTINCT SubDeviceType FROM PAMSTODEVICE ORDER BY SubDeviceType"),
              (std::vector<std::string>{"SDE_ZENTROVA", "SDE_ZENTROVA_B"}));
}

TEST_F(ShippedParametersTest, EveryModuleParameterIsAKnownConstantOfAShippedBike)
{
    // The parameters read their constants by key: one row per key and bike.
    std::set<std::string> constants;
    for (int nCode = 1; nCode < 64; ++nCode) {
        const CString key = AnalysisParameterKeyFromCode(nCode);
        if (!key.IsEmpty())
            constants.insert(Upper(key.str()));
    }
    const std::vector<std::string> rows = Rows("SELECT SubDeviceType, Type, Value FROM PAMSPARAMETERS");
    EXPECT_FALSE(rows.empty());
    for (const std::string& row : rows) {
        const std::vector<std::string> fields = Split(row, '|');
        ASSERT_EQ(fields.size(), 3u) << row;
        EXPECT_TRUE(fields[0] == kBikes[0] || fields[0] == kBikes[1]) << row;
        EXPECT_TRUE(constants.count(Upper(fields[1]))) << row;
        EXPECT_FALSE(fields[2].empty()) << row;
    }
    EXPECT_EQ(Rows("SELECT SubDeviceType, Type FROM PAMSPARAMETERS GROUP BY SubDeviceType, Type HAVING COUNT(*) > 1"),
              std::vector<std::string>{});
}

TEST_F(ShippedParametersTest, RaceModulesComeInTheOrderTheBikesSendTheirRaceValues)
{
    // The race code gives value i of a race message to module i.
    const std::vector<std::string> order = {"RAM_TIME",      "RAM_DISTANCE",  "RAM_CADENCE_STR", "RAM_CADENCE_AVR",
                                            "RAM_POWER_STR", "RAM_POWER_AVR", "RAM_SPEED_STR",   "RAM_SPEED_AVR",
                                            "RAM_WORK_STR",  "RAM_WORK_AVR",  "RAM_HR"};
    for (const char* bike : kBikes) {
        SCOPED_TRACE(bike);
        EXPECT_EQ(Rows(std::string("SELECT AnalysisModuleType FROM RAMSTODEVICE WHERE SubDeviceType = '") + bike +
                       "' ORDER BY Sort"),
                  order);
        EXPECT_EQ(Rows(std::string("SELECT Sort FROM RAMSTODEVICE WHERE SubDeviceType = '") + bike +
                       "' GROUP BY Sort HAVING COUNT(*) > 1"),
                  std::vector<std::string>{});
    }
    for (const std::string& key : Keys("SELECT AnalysisModuleType FROM RAMSTODEVICE"))
        EXPECT_TRUE(IsModuleOf(key, 10000, 10011)) << key;
}

TEST_F(ShippedParametersTest, ActivityModulesAreActivityMembersWithOneSessionItemPerStatistic)
{
    for (const std::string& key : Keys("SELECT AMType FROM AAMSTODEVICE"))
        EXPECT_TRUE(IsModuleOf(key, 11000, 11045)) << key;
    for (const char* bike : kBikes) {
        SCOPED_TRACE(bike);
        EXPECT_FALSE(Rows(std::string("SELECT AMType FROM AAMSTODEVICE WHERE SubDeviceType = '") + bike + "'").empty());
        // Two members filling one statistics item would overwrite each other.
        EXPECT_EQ(Rows(std::string("SELECT SMType FROM AAMSTODEVICE WHERE SubDeviceType = '") + bike +
                       "' AND SM <> 0 GROUP BY SMType HAVING COUNT(*) > 1"),
                  std::vector<std::string>{});
    }
}
