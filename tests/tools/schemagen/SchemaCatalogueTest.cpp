// The shipped schema files, checked through the catalogue generated from
// them: table order, names and column counts as the catalogues of the
// database kinds list them, and the attributes that other code relies on.
#include "db/SchemaCatalogue.h"
#include "platform/dao/DaoTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Expected {
    const char* table;
    std::size_t columns;
};

void ExpectTables(MorvexDatabaseKind kind, const std::vector<Expected>& expected)
{
    const SchemaCatalogue& cat = GetSchemaCatalogue(kind);
    EXPECT_EQ(cat.kind, kind);
    ASSERT_EQ(cat.tables.size(), expected.size()) << cat.fileName;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(cat.tables[i].name, expected[i].table) << cat.fileName << " table " << i;
        EXPECT_EQ(cat.tables[i].columns.size(), expected[i].columns) << cat.tables[i].name;
    }
}

std::vector<std::string> Flagged(MorvexDatabaseKind kind, bool SchemaTable::*flag)
{
    std::vector<std::string> names;
    for (const SchemaTable& t : GetSchemaCatalogue(kind).tables) {
        if (t.*flag)
            names.emplace_back(t.name);
    }
    return names;
}

std::vector<std::string> Counters(MorvexDatabaseKind kind)
{
    std::vector<std::string> names;
    for (const SchemaTable& t : GetSchemaCatalogue(kind).tables) {
        for (const SchemaColumn& c : t.columns) {
            if (c.attributes & dbAutoIncrField)
                names.push_back(std::string(t.name) + "." + c.name);
        }
    }
    return names;
}

const SchemaColumn& Column(MorvexDatabaseKind kind, const char* table, const char* column)
{
    const SchemaTable* t = GetSchemaCatalogue(kind).FindTable(table);
    EXPECT_NE(t, nullptr) << table;
    const SchemaColumn* c = t != nullptr ? t->FindColumn(column) : nullptr;
    EXPECT_NE(c, nullptr) << table << "." << column;
    static const SchemaColumn none{};
    return c != nullptr ? *c : none;
}

} // namespace

TEST(SchemaCatalogueTest, ParametersDatabaseTables)
{
    ExpectTables(MorvexDatabaseKind::Parameters,
                 {{"_MorvexParametersInfo_", 2}, {"Parameters", 4}, {"Devices", 30}, {"SubDevices", 10},
                  {"Components", 11}, {"ComponentsToDevice", 30}, {"Sensors", 4}, {"SensorsToDevice", 3},
                  {"Calibration", 4}, {"Transfer", 5}, {"Languages", 6}, {"COLORS", 2}, {"OPENEDFILES", 3},
                  {"GroupsName", 5}, {"SubGroupsName", 8}, {"PAMS", 10}, {"PAMSTODEVICE", 36},
                  {"PAMSPARAMETERS", 8}, {"RAMSTODEVICE", 18}, {"AAMSTODEVICE", 12}, {"SMs", 6},
                  {"SMSTODEVICE", 11}, {"TSMs", 6}, {"TSMSTODEVICE", 12}, {"AMStatType", 5},
                  {"AMStatSubType", 8}, {"AMGRAPH", 9}, {"AMXYplot", 6}, {"XYPLOT", 9}, {"ReportComponents", 4},
                  {"ReportComponentsToDevice", 8}, {"CONTROLSTYLES", 6}, {"ControlFamilies", 5},
                  {"DASHBOARDSSETS", 10}, {"DASHBOARDSTHEMES", 8}, {"ZonesFamilies", 7}, {"SplitsFamilies", 7},
                  {"TRAININGS", 4}, {"TRAININGSESSIONS", 6}, {"TRAININGCOMPONENTSTODEVICE", 8},
                  {"COMPUTERRACES", 7}, {"COMPUTERRACECOMPONENTSTODEVICE", 8}});
}

TEST(SchemaCatalogueTest, FileKindTables)
{
    ExpectTables(MorvexDatabaseKind::Personals, {{"_MorvexPersonalsInfo_", 2}, {"PERSONS", 13}, {"FLs", 11},
                                                 {"AFLs", 14}, {"RFLs", 15}, {"PERSONSSTATISTICDATA", 4}});
    ExpectTables(MorvexDatabaseKind::PersonalFile, {{"_MorvexInfo_", 2}, {"General", 15}, {"Sessions", 7},
                                                    {"Signals", 14}, {"Intervals", 6}, {"Components", 5},
                                                    {"VIDEOS", 7}});
    ExpectTables(MorvexDatabaseKind::RaceFile, {{"_MorvexInfo_", 2}, {"General", 18}, {"Persons", 17}, {"Values", 4}});
    ExpectTables(MorvexDatabaseKind::ActivityFile,
                 {{"_MorvexInfo_", 2}, {"General", 13}, {"Persons", 18}, {"Sessions", 5}, {"Values", 4}});
    ExpectTables(MorvexDatabaseKind::CalibrationFile, {{"_MORVEXINFO_", 2}, {"COMPONENTS", 6}});
}

TEST(SchemaCatalogueTest, FilesVersionsAndInfoTables)
{
    struct Case {
        MorvexDatabaseKind kind;
        const char* file;
        const char* info;
        const char* version;
    };
    const Case cases[] = {
        {MorvexDatabaseKind::Parameters, "MorvexParameters.mvb", "_MorvexParametersInfo_", "2.60.20.0"},
        {MorvexDatabaseKind::Personals, "MorvexPersonals.mvb", "_MorvexPersonalsInfo_", "1.0.0.7"},
        {MorvexDatabaseKind::PersonalFile, "PersonalFileTemplate.pdb", "_MorvexInfo_", "1.0.0.10"},
        {MorvexDatabaseKind::RaceFile, "RaceFileTemplate.rdb", "_MorvexInfo_", "1.0.0.1"},
        {MorvexDatabaseKind::ActivityFile, "*.adb", "_MorvexInfo_", "1.0.0.1"},
        {MorvexDatabaseKind::CalibrationFile, "CalibrationFileTemplate.cdb", "_MORVEXINFO_", "1.0.0.2"},
    };
    for (const Case& c : cases) {
        const SchemaCatalogue& cat = GetSchemaCatalogue(c.kind);
        EXPECT_STREQ(cat.fileName, c.file);
        EXPECT_STREQ(cat.infoTable, c.info);
        EXPECT_STREQ(cat.version, c.version);
        // Every info table is the two text columns the version row lives in.
        const SchemaTable* info = cat.FindTable(c.info);
        ASSERT_NE(info, nullptr) << c.info;
        ASSERT_EQ(info->columns.size(), 2u);
        EXPECT_STREQ(info->columns[0].name, "Description");
        EXPECT_STREQ(info->columns[1].name, "Value");
        EXPECT_EQ(info->columns[0].type, dbText);
        EXPECT_EQ(info->columns[1].type, dbText);
        EXPECT_EQ(info->columns[1].size, 255);
    }
}

TEST(SchemaCatalogueTest, OptionalTablesAndTableTypeSets)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Flagged(MorvexDatabaseKind::Parameters, &SchemaTable::optional),
              (V{"GroupsName", "AMStatType", "AMStatSubType", "AMGRAPH", "AMXYplot", "XYPLOT", "TRAININGS",
                 "TRAININGSESSIONS", "TRAININGCOMPONENTSTODEVICE", "COMPUTERRACES", "COMPUTERRACECOMPONENTSTODEVICE"}));
    EXPECT_EQ(Flagged(MorvexDatabaseKind::PersonalFile, &SchemaTable::optional), V{"VIDEOS"});
    for (const MorvexDatabaseKind kind : {MorvexDatabaseKind::Personals, MorvexDatabaseKind::RaceFile,
                                          MorvexDatabaseKind::ActivityFile, MorvexDatabaseKind::CalibrationFile})
        EXPECT_EQ(Flagged(kind, &SchemaTable::optional), V{});

    EXPECT_EQ(Flagged(MorvexDatabaseKind::Parameters, &SchemaTable::openAsTable), V{"Parameters"});
    EXPECT_EQ(Flagged(MorvexDatabaseKind::RaceFile, &SchemaTable::openAsTable), V{"Values"});
    EXPECT_EQ(Flagged(MorvexDatabaseKind::ActivityFile, &SchemaTable::openAsTable), V{"Values"});
    EXPECT_EQ(Flagged(MorvexDatabaseKind::PersonalFile, &SchemaTable::openAsTable), V{});
}

TEST(SchemaCatalogueTest, CountersAreTheIdsOfRowsAddedWithoutOne)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Counters(MorvexDatabaseKind::Parameters), V{"OPENEDFILES.ID"});
    EXPECT_EQ(Counters(MorvexDatabaseKind::Personals), (V{"PERSONS.ID", "FLs.ID", "AFLs.ID", "RFLs.ID"}));
    EXPECT_EQ(Counters(MorvexDatabaseKind::CalibrationFile), V{"COMPONENTS.ID"});
    EXPECT_EQ(Counters(MorvexDatabaseKind::PersonalFile), V{});
    EXPECT_STREQ(Column(MorvexDatabaseKind::Personals, "PERSONS", "ZonesID").defaultValue, "1");
}

TEST(SchemaCatalogueTest, ColumnTypesThatDifferBetweenTables)
{
    using K = MorvexDatabaseKind;
    EXPECT_EQ(Column(K::Parameters, "AMGRAPH", "AnalyseModulesList").type, dbLongBinary);
    EXPECT_EQ(Column(K::Parameters, "AMXYplot", "AnalyseModulesList").type, dbLongBinary);
    EXPECT_EQ(Column(K::Parameters, "TRAININGCOMPONENTSTODEVICE", "AnalyseModulesList").type, dbMemo);
    EXPECT_EQ(Column(K::Parameters, "COMPUTERRACECOMPONENTSTODEVICE", "AnalyseModulesList").type, dbMemo);
    EXPECT_EQ(Column(K::ActivityFile, "Values", "PersonID").type, dbInteger);
    EXPECT_EQ(Column(K::ActivityFile, "Values", "SessionID").type, dbLong);
    EXPECT_EQ(Column(K::Personals, "PERSONS", "Weight").type, dbSingle);
    EXPECT_EQ(Column(K::Personals, "FLs", "Date").type, dbDate);
    EXPECT_EQ(Column(K::Parameters, "Parameters", "Values").type, dbLongBinary);
    EXPECT_EQ(Column(K::Parameters, "Devices", "ID").type, dbInteger);
    EXPECT_EQ(Column(K::Parameters, "SubDevices", "ID").type, dbLong);

    // The statistics and training-statistics modules share one column list.
    const SchemaTable* sms = GetSchemaCatalogue(K::Parameters).FindTable("SMs");
    const SchemaTable* tsms = GetSchemaCatalogue(K::Parameters).FindTable("TSMs");
    ASSERT_TRUE(sms != nullptr && tsms != nullptr);
    ASSERT_EQ(sms->columns.size(), tsms->columns.size());
    for (std::size_t i = 0; i < sms->columns.size(); ++i) {
        EXPECT_STREQ(sms->columns[i].name, tsms->columns[i].name);
        EXPECT_EQ(sms->columns[i].type, tsms->columns[i].type);
    }
}

TEST(SchemaCatalogueTest, LookupsIgnoreCase)
{
    const SchemaCatalogue& cat = GetSchemaCatalogue(MorvexDatabaseKind::Parameters);
    const SchemaTable* devices = cat.FindTable("DEVICES");
    ASSERT_NE(devices, nullptr);
    EXPECT_STREQ(devices->name, "Devices");
    EXPECT_STREQ(devices->recordsetClass, "CMPA_DevicesSet");
    ASSERT_NE(devices->FindColumn("editworkouts"), nullptr);
    EXPECT_STREQ(devices->FindColumn("editworkouts")->name, "EditWorkouts");
    EXPECT_EQ(devices->FindColumn("EditWorkout"), nullptr);
    EXPECT_EQ(cat.FindTable("Device"), nullptr);
    EXPECT_NE(GetSchemaCatalogue(MorvexDatabaseKind::CalibrationFile).FindTable("_MorvexInfo_"), nullptr);
}

TEST(SchemaCatalogueTest, AValueOutsideTheKindsHasNoTables)
{
    EXPECT_TRUE(GetSchemaCatalogue(static_cast<MorvexDatabaseKind>(99)).tables.empty());
}
