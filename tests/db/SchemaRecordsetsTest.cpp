// The recordset classes generated from res/schema, on files made from the
// catalogue generated beside them: every class opens its table and writes
// and reads a row, and a file of another layout (a column missing, an
// unlisted column) opens with the same class.
#include "db/SchemaCatalogue.h"
#include "db/generated/ActivityFileSets.h"
#include "db/generated/CalibrationFileSets.h"
#include "db/generated/ParametersSets.h"
#include "db/generated/PersonalFileSets.h"
#include "db/generated/PersonalsSets.h"
#include "db/generated/RaceFileSets.h"

#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace {

using K = MorvexDatabaseKind;

class SchemaRecordsetsTest : public DaoTempDir {
protected:
    void SetUp() override
    {
        DaoTempDir::SetUp();
        m_previousUi = AfxSetUiServices(&m_ui);
    }
    void TearDown() override
    {
        for (CDaoDatabase& db : m_dbs)
            db.Close();
        AfxSetUiServices(m_previousUi);
        DaoTempDir::TearDown();
    }

    CDaoDatabase& NewDatabase(const char* name)
    {
        m_dbs.emplace_back();
        m_dbs.back().Create(PathOf(name), CString(dbLangGeneral) + ";pwd=test");
        return m_dbs.back();
    }

    // The catalogue's table, less the columns named in omit, plus extra columns.
    static void CreateTable(CDaoDatabase& db, const SchemaTable& table, const std::vector<std::string>& omit = {},
                            const std::vector<std::string>& extraTextColumns = {})
    {
        CString sql = CString("CREATE TABLE `") + table.name + "` (";
        bool first = true;
        auto add = [&](const CString& declaration) {
            sql += first ? "" : ", ";
            sql += declaration;
            first = false;
        };
        for (const SchemaColumn& c : table.columns) {
            bool skip = false;
            for (const std::string& o : omit)
                skip = skip || o == c.name;
            if (!skip)
                add(AfxDaoColumnDeclaration(c.name, c.type, c.size, c.attributes, c.required, c.defaultValue));
        }
        for (const std::string& extra : extraTextColumns)
            add(AfxDaoColumnDeclaration(extra.c_str(), dbText, 50, 0, FALSE, CString()));
        db.Connection().Exec((sql + ")").str());
    }

    static const SchemaTable& Table(K kind, const char* name)
    {
        const SchemaTable* t = GetSchemaCatalogue(kind).FindTable(name);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }

    size_t Boxes() const { return m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(); }

    CRecordingUiServices m_ui;
    CUiServices* m_previousUi = nullptr;
    std::list<CDaoDatabase> m_dbs;
};

// Opens the set on its full table, adds a row of the members' initial
// values, and reads it back: the binding of every column fits its type.
template <class Set>
void CheckSet(CDaoDatabase& db, const SchemaTable& table)
{
    SCOPED_TRACE(table.name);
    Set set(&db);
    EXPECT_EQ(set.m_nFields, table.columns.size());
    EXPECT_EQ(set.GetDefaultSQL(), CString("[") + table.name + "]");
    EXPECT_EQ(set.m_nDefaultType, table.openAsTable ? dbOpenTable : dbOpenDynaset);
    for (const SchemaColumn& c : table.columns)
        EXPECT_TRUE(set.FieldExists(c.name)) << c.name;
    const CString all = CString("SELECT * FROM [") + table.name + "]";
    EXPECT_EQ(set.OpenSql(all, FALSE), 0);
    set.AddNew();
    set.Update();
    EXPECT_EQ(set.OpenSql(all, FALSE), 1);
    set.Close();
}

struct Entry {
    K kind;
    const char* table;
    void (*check)(CDaoDatabase&, const SchemaTable&);
};

const Entry kEntries[] = {
    {K::Parameters, "_MorvexParametersInfo_", &CheckSet<CMPA_MorvexParametersInfoSetBase>},
    {K::Parameters, "Parameters", &CheckSet<CMPA_ParametersSetBase>},
    {K::Parameters, "Devices", &CheckSet<CMPA_DevicesSetBase>},
    {K::Parameters, "SubDevices", &CheckSet<CMPA_SubDevicesSetBase>},
    {K::Parameters, "Components", &CheckSet<CMPA_CompsSetBase>},
    {K::Parameters, "ComponentsToDevice", &CheckSet<CMPA_CompsToDeviceSetBase>},
    {K::Parameters, "Sensors", &CheckSet<CMPA_SensorsSet>},
    {K::Parameters, "SensorsToDevice", &CheckSet<CMPA_SensorsToDeviceSet>},
    {K::Parameters, "Calibration", &CheckSet<CMPA_CalibrationSetBase>},
    {K::Parameters, "Transfer", &CheckSet<CMPA_TransferSetBase>},
    {K::Parameters, "Languages", &CheckSet<CMPA_LanguagesSetBase>},
    {K::Parameters, "COLORS", &CheckSet<CMPA_ColorsSet>},
    {K::Parameters, "OPENEDFILES", &CheckSet<CMPA_OpenedFilesSetBase>},
    {K::Parameters, "GroupsName", &CheckSet<CMPA_GroupsNameSetBase>},
    {K::Parameters, "SubGroupsName", &CheckSet<CMPA_SubGroupsNameSetBase>},
    {K::Parameters, "PAMS", &CheckSet<CMPA_PAMsSet>},
    {K::Parameters, "PAMSTODEVICE", &CheckSet<CMPA_PAMsToDeviceSet>},
    {K::Parameters, "PAMSPARAMETERS", &CheckSet<CMPA_PAMsParametersSetBase>},
    {K::Parameters, "RAMSTODEVICE", &CheckSet<CMPA_RAMsToDeviceSetBase>},
    {K::Parameters, "AAMSTODEVICE", &CheckSet<CMPA_AAMsToDeviceSetBase>},
    {K::Parameters, "SMs", &CheckSet<CMPA_SMsSet>},
    {K::Parameters, "SMSTODEVICE", &CheckSet<CMPA_SMsToDeviceSetBase>},
    {K::Parameters, "TSMs", &CheckSet<CMPA_TSMsSetBase>},
    {K::Parameters, "TSMSTODEVICE", &CheckSet<CMPA_TSMsToDeviceSet>},
    {K::Parameters, "AMStatType", &CheckSet<CMPA_AMStatTypeSet>},
    {K::Parameters, "AMStatSubType", &CheckSet<CMPA_AMStatSubTypeSet>},
    {K::Parameters, "AMGRAPH", &CheckSet<CMPA_AMGraphSetBase>},
    {K::Parameters, "AMXYplot", &CheckSet<CMPA_AMXYplotSetBase>},
    {K::Parameters, "XYPLOT", &CheckSet<CMPA_XYplotSetBase>},
    {K::Parameters, "ReportComponents", &CheckSet<CMPA_ReportCompsSetBase>},
    {K::Parameters, "ReportComponentsToDevice", &CheckSet<CMPA_ReportCompsToDeviceSet>},
    {K::Parameters, "CONTROLSTYLES", &CheckSet<CMPA_ControlStylesSet>},
    {K::Parameters, "ControlFamilies", &CheckSet<CMPA_ControlFamiliesSet>},
    {K::Parameters, "DASHBOARDSSETS", &CheckSet<CMPA_DashboardsSetsSetBase>},
    {K::Parameters, "DASHBOARDSTHEMES", &CheckSet<CMPA_DashboardsThemesSetBase>},
    {K::Parameters, "ZonesFamilies", &CheckSet<CMPA_ZonesFamiliesSet>},
    {K::Parameters, "SplitsFamilies", &CheckSet<CMPA_SplitsFamiliesSet>},
    {K::Parameters, "TRAININGS", &CheckSet<CMPA_TrainingsSetBase>},
    {K::Parameters, "TRAININGSESSIONS", &CheckSet<CMPA_TrainingSessionsSet>},
    {K::Parameters, "TRAININGCOMPONENTSTODEVICE", &CheckSet<CMPA_TrainingComponentsToDeviceSetBase>},
    {K::Parameters, "COMPUTERRACES", &CheckSet<CMPA_ComputerRacesSetBase>},
    {K::Parameters, "COMPUTERRACECOMPONENTSTODEVICE", &CheckSet<CMPA_ComputerRaceComponentsToDeviceSet>},
    {K::Personals, "_MorvexPersonalsInfo_", &CheckSet<CMPE_MorvexPersonalsInfoSetBase>},
    {K::Personals, "PERSONS", &CheckSet<CMPE_PersonsSetBase>},
    {K::Personals, "FLs", &CheckSet<CMPE_FLsSetBase>},
    {K::Personals, "AFLs", &CheckSet<CMPE_AFLsSet>},
    {K::Personals, "RFLs", &CheckSet<CMPE_RFLsSet>},
    {K::Personals, "PERSONSSTATISTICDATA", &CheckSet<CMPE_PersonsStatisticDataSet>},
    {K::PersonalFile, "_MorvexInfo_", &CheckSet<CPFL_MorvexInfoSet>},
    {K::PersonalFile, "General", &CheckSet<CPFL_GeneralSetBase>},
    {K::PersonalFile, "Sessions", &CheckSet<CPFL_SessionsSet>},
    {K::PersonalFile, "Signals", &CheckSet<CPFL_SignalsSetBase>},
    {K::PersonalFile, "Intervals", &CheckSet<CPFL_IntervalsSet>},
    {K::PersonalFile, "Components", &CheckSet<CPFL_ComponentsSet>},
    {K::PersonalFile, "VIDEOS", &CheckSet<CPFL_VideoSet>},
    {K::RaceFile, "_MorvexInfo_", &CheckSet<CRFL_MorvexInfoSet>},
    {K::RaceFile, "General", &CheckSet<CRFL_GeneralSetBase>},
    {K::RaceFile, "Persons", &CheckSet<CRFL_PersonsSet>},
    {K::RaceFile, "Values", &CheckSet<CRFL_ValuesSet>},
    {K::ActivityFile, "_MorvexInfo_", &CheckSet<CAFL_MorvexInfoSet>},
    {K::ActivityFile, "General", &CheckSet<CAFL_GeneralSet>},
    {K::ActivityFile, "Persons", &CheckSet<CAFL_PersonsSetBase>},
    {K::ActivityFile, "Sessions", &CheckSet<CAFL_SessionsSetBase>},
    {K::ActivityFile, "Values", &CheckSet<CAFL_ValuesSet>},
    {K::CalibrationFile, "_MORVEXINFO_", &CheckSet<CCFL_MorvexInfoSetBase>},
    {K::CalibrationFile, "COMPONENTS", &CheckSet<CCFL_ComponentsSet>},
};

} // namespace

TEST_F(SchemaRecordsetsTest, EveryGeneratedSetOpensWritesAndReadsItsTable)
{
    std::size_t tables = 0;
    for (const K kind : {K::Parameters, K::Personals, K::PersonalFile, K::RaceFile, K::ActivityFile,
                         K::CalibrationFile}) {
        const SchemaCatalogue& cat = GetSchemaCatalogue(kind);
        CDaoDatabase& db = NewDatabase((std::string("kind") + std::to_string(static_cast<int>(kind))).c_str());
        for (const SchemaTable& t : cat.tables)
            CreateTable(db, t);
        tables += cat.tables.size();
        for (const Entry& e : kEntries) {
            if (e.kind == kind)
                e.check(db, Table(kind, e.table));
        }
    }
    // A table added to a schema needs its line above.
    EXPECT_EQ(tables, std::size(kEntries));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(SchemaRecordsetsTest, AFreshSetShowsItsInitialValues)
{
    CDaoDatabase& db = NewDatabase("fresh.mvb");
    CreateTable(db, Table(K::Parameters, "Devices"));
    CreateTable(db, Table(K::Parameters, "PAMSTODEVICE"));
    const CMPA_DevicesSetBase devices(&db);
    EXPECT_EQ(devices.m_FilterName, "Filter");
    EXPECT_EQ(devices.m_Protokol, "PROT_NONE");
    EXPECT_EQ(devices.m_PFL_MonitorOpeningView, "VIEWTYPE_PFL_SIGNALS");
    EXPECT_EQ(devices.m_PFL_RecallOpeningView, "VIEWTYPE_PFL_SIGNALS");
    EXPECT_EQ(devices.m_RFL_MonitorOpeningView, "VIEWTYPE_RFL_RACE");
    EXPECT_EQ(devices.m_RFL_RecallOpeningView, "VIEWTYPE_RFL_RACE");
    EXPECT_TRUE(devices.m_TimeAnalyseMode && devices.m_XYplotView);
    EXPECT_FALSE(devices.m_EditWorkouts);
    EXPECT_EQ(devices.m_ID, 0);
    EXPECT_TRUE(devices.m_Name.IsEmpty());
    const CMPA_PAMsToDeviceSet modules(&db);
    EXPECT_EQ(modules.m_OutputFormat, "OF_VALUE");
    EXPECT_TRUE(modules.m_ZonesAllowed);
    EXPECT_EQ(modules.m_Coefs.GetSize(), 0);
    EXPECT_EQ(modules.m_PeriodesCriteriumValue, 0.0);
}

TEST_F(SchemaRecordsetsTest, AMissingColumnKeepsTheInitialValueAndAnUnlistedColumnIsUntouched)
{
    CDaoDatabase& db = NewDatabase("old.mvb");
    CreateTable(db, Table(K::Parameters, "Devices"), {"FilterName", "EditWorkouts"}, {"Extra"});
    db.Execute("INSERT INTO [Devices] (ID, Type, Name, TimeAnalyseMode, Extra) "
               "VALUES (1, 'DE_ZENTROVA', 'Model A', 0, 'keep me')");

    CMPA_DevicesSetBase set(&db);
    EXPECT_EQ(set.m_nFields, 29u);   // 30 listed, 2 missing, 1 unlisted
    EXPECT_FALSE(set.FieldExists("FilterName"));
    ASSERT_EQ(set.OpenSql("SELECT * FROM [DEVICES]", FALSE), 1);
    EXPECT_EQ(set.m_ID, 1);
    EXPECT_EQ(set.m_Name, "Model A");
    EXPECT_FALSE(set.m_TimeAnalyseMode);   // bound: the row's value, not the initial TRUE
    EXPECT_EQ(set.m_FilterName, "Filter");
    EXPECT_FALSE(set.m_EditWorkouts);

    set.Edit();
    set.m_Name = "Renamed";
    set.m_FilterName = "Other";   // unbound: goes nowhere
    set.Update();
    set.Close();

    CDaoStatement st(db.Connection().Handle(), "SELECT Name, Extra, Type FROM Devices");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.ColumnText(0), "Renamed");
    EXPECT_EQ(st.ColumnText(1), "keep me");
    EXPECT_EQ(st.ColumnText(2), "DE_ZENTROVA");
    EXPECT_FALSE(st.Step());
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(SchemaRecordsetsTest, AnOlderPersonalFileKeepsTheDefaultsOfItsMissingColumns)
{
    CDaoDatabase& db = NewDatabase("old.pdb");
    CreateTable(db, Table(K::PersonalFile, "Signals"), {"SampleRate", "DeviceID", "SensorID", "UnitType"});
    CreateTable(db, Table(K::PersonalFile, "General"), {"JustMonitor"});
    {
        CPFL_SignalsSetBase writer(&db);
        writer.AddNew();
        writer.m_ID = 7;
        writer.m_SessionID = 2;
        writer.m_ComponentType = "CD_FORCE";
        writer.m_Generated = TRUE;
        writer.m_Values.Add(0x12);
        writer.m_Values.Add(0x34);
        writer.m_SampleRate = 50;   // the file has no column for it
        writer.Update();
    }
    CPFL_SignalsSetBase signals(&db);
    ASSERT_EQ(signals.OpenSql("SELECT * FROM [SIGNALS] WHERE SESSIONID = 2", FALSE), 1);
    EXPECT_EQ(signals.m_ID, 7);
    EXPECT_EQ(signals.m_ComponentType, "CD_FORCE");
    EXPECT_TRUE(signals.m_Generated);
    ASSERT_EQ(signals.m_Values.GetSize(), 2);
    EXPECT_EQ(signals.m_Values[1], 0x34);
    EXPECT_EQ(signals.m_SampleRate, 200);
    EXPECT_EQ(signals.m_DeviceID, -1);
    EXPECT_EQ(signals.m_SensorID, -1);
    EXPECT_EQ(signals.m_UnitType, "UNIT_NONE");
    signals.Close();

    db.Execute("INSERT INTO [General] (FirstName, LastName, Weight, Date) VALUES ('Ana', 'Berg', 61.5, 40000.25)");
    CPFL_GeneralSetBase general(&db);
    ASSERT_EQ(general.OpenSql("SELECT * FROM [GENERAL]", FALSE), 1);
    EXPECT_EQ(general.m_FirstName, "Ana");
    EXPECT_FLOAT_EQ(general.m_Weight, 61.5f);
    EXPECT_DOUBLE_EQ(general.m_Date.m_dt, 40000.25);
    EXPECT_FALSE(general.m_JustMonitor);
    general.Close();
}

TEST_F(SchemaRecordsetsTest, AMissingTableFailsTheConstruction)
{
    CDaoDatabase& db = NewDatabase("old.mvb");
    CreateTable(db, Table(K::Parameters, "Devices"));
    EXPECT_EQ(DaoErrorOf([&] { CMPA_AMGraphSetBase graphs(&db); }), DAO_ERR_ITEM_NOT_FOUND);
    EXPECT_EQ(Boxes(), 0u);
}
