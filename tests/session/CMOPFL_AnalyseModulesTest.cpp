/*
 * Checks how a person's analysis-module list turns database rows into module objects, and how
 * those modules are saved, reset, copied and bound to their parameters. The fixture empties [PAMS]
 * and [PAMSTODEVICE], a test writes its own rows with AddRow and AddParameterRow, and MakeList
 * builds the tree and initialises the list, which loads the modules. Rows must therefore exist
 * before MakeList; rows added later appear only when the list is told to recreate its modules. The
 * window type, 16 or 32, decides which group number and which flag column select a row. Rejected
 * rows are reported through m_errors.
 */
#include "session/CMOPFL_AnalyseModules.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/OutputFormats.h"
#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/analysis/CMOAM.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row of [PAMSTODEVICE] with defaults that load in both window types, so that a test names
// just the columns it is about. Designated initialisers must follow the order of declaration, so
// moving a field breaks the tests that use it.
struct PamRow {
    int id;
    const char* subDevice = "SDE_ZENTROVA";
    const char* type = "AN_CADENCE";
    const char* name = "Cadence";
    int sort = 1;
    // Group 0 is taken for every group: such a row loads for a rider of group 2 as well as for a
    // monitored list of group 2.
    int group = 0;
    int subGroup = 0;
    // AN_CADENCE reads no component.
    const char* components = "CD_NONE";
    // This flag selects rows while monitoring, and the next one does so for recall. A row may have
    // one without the other, as the rows "Shown" and "Strokes" do.
    BOOL displayActive = TRUE;
    BOOL analyse = TRUE;
    BOOL rangesComponent = FALSE;
    BOOL visualAMStat = FALSE;
};

// A per-stroke parameter that records how its module configures it.
class CPFLTestParameter : public CMorvexObj, public CPFLParameterSetup {
    // The registry is given this class through its CRuntimeClass, so it has to be dynamically
    // creatable and needs the default constructor.
    DECLARE_DYNCREATE(CPFLTestParameter)

public:
    CPFLTestParameter() : CMorvexObj(9005) {}
    void Init(CMOInitInfo* pInfo = nullptr) override
    {
        // Any other init info, or none, leaves both numbers at -1, so a test can tell that the
        // groups were never handed over.
        if (const auto* p = dynamic_cast<const CMOII_AM*>(pInfo)) {
            m_nGroup = p->m_nGroup;
            m_nSubGroup = p->m_nSubGroup;
        }
        CMorvexObj::Init(pInfo);
    }
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override
    {
        // Only the channels are copied. The module pointer is left out, because a copy belongs to
        // another module, which has to bind itself through SetAnalyseModule.
        if (const auto* p = dynamic_cast<const CPFLTestParameter*>(pSource))
            m_channels = p->m_channels;
        return CMorvexObj::CopyValues(pSource, nIgnored);
    }
    void SetAnalyseModule(CMOAnalyseModule* pModule) override { m_pModule = pModule; }
    void LoadSettings(int nValue, ULONGLONG nWindowType) override
    {
        m_nSettingsValue = nValue;
        m_nWindowType = nWindowType;
    }
    void AddInputChannel(int nPosition) override { m_channels.push_back(nPosition); }
    // Puts both arguments into one number so that a swap shows: 4 and 7 give 407, the other way
    // round 704.
    double ValueAt(int nArg1, int nArg2) override { return nArg1 * 100.0 + nArg2; }

    CMOAnalyseModule* m_pModule = nullptr;
    int m_nGroup = -1;
    int m_nSubGroup = -1;
    int m_nSettingsValue = 0;
    ULONGLONG m_nWindowType = 0;
    std::vector<int> m_channels;
};
IMPLEMENT_DYNCREATE(CPFLTestParameter, CMorvexObj)

} // namespace

class PFLAnalyseModulesTest : public PFLDatabaseTest {
protected:
    // Each test writes the module rows it loads in place of the shipped ones.
    void SetUp() override
    {
        // The base class has to run first, since the database the deletes go to is reached through
        // its m_tables.
        PFLDatabaseTest::SetUp();
        ParametersDatabase()->Execute("DELETE FROM [PAMSTODEVICE]");
        ParametersDatabase()->Execute("DELETE FROM [PAMS]");
    }
    void TearDown() override
    {
        // Destroys the tree while the objects set up by the base class still exist; the modules in
        // it save to that database.
        m_list.reset();
        PFLDatabaseTest::TearDown();
    }

    CDaoDatabase* ParametersDatabase() const
    {
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }
    void AddRow(const PamRow& row)
    {
        // The twelve bound values follow the numbering ?1 to ?12, so a column and its value must
        // move together. Short name, unit, description, colour 255 and output format are fixed,
        // and the expected captions and colours below depend on them.
        ParametersDatabase()->Execute(
            "INSERT INTO [PAMSTODEVICE] (ID, SubDeviceType, ComponentType, Name, ShortName, Unit, Sort, [Group], "
            "SubGroup, ComponentsList, DisplayActive, Analyse, RangesComponent, VisualAMStatActive, Description, "
            "Color, OutputFormat) VALUES (?1, ?2, ?3, ?4, 'Short', 'rpm', ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
            "'Per revolution', 255, 'OF_VALUE')",
            {COleVariant(static_cast<LONG>(row.id)), COleVariant(row.subDevice), COleVariant(row.type),
             COleVariant(row.name), COleVariant(static_cast<LONG>(row.sort)), COleVariant(static_cast<LONG>(row.group)),
             COleVariant(static_cast<LONG>(row.subGroup)), COleVariant(row.components),
             COleVariant(static_cast<LONG>(row.displayActive)), COleVariant(static_cast<LONG>(row.analyse)),
             COleVariant(static_cast<LONG>(row.rangesComponent)), COleVariant(static_cast<LONG>(row.visualAMStat))});
    }
    // Adds the parameter data for a module key. Total and time flag are the same for each row, so
    // only the key and the average differ.
    void AddParameterRow(const char* type, const char* averageAM)
    {
        ParametersDatabase()->Execute(
            "INSERT INTO [PAMS] (Type, AverageAM, TotalAM, AnalyseTypeTime) VALUES (?1, ?2, 'AN_TIMETOTAL', 1)",
            {COleVariant(type), COleVariant(averageAM)});
    }

    // A rider without a file in a file of the window type, with the given
    // signals, and its analysis-module list (group periods first, as the
    // file objects make them) initialised with nListGroup.
    CMOPFL_AnalyseModules* MakeList(ULONGLONG nWindowType, int nPersonGroup, int nListGroup,
                                    const std::vector<const char*>& signalKeys, BOOL bLoadAllAMs = FALSE)
    {
        m_list = std::make_unique<CMOPFL_MonitorFiles>();
        m_list->SetWindowType(nWindowType);
        m_pFile = nWindowType == 32 ? static_cast<CMOPFL*>(new CMOPFL_Recall) : new CMOPFL_Monitor;
        m_pFile->SetSubDeviceType("SDE_ZENTROVA");
        // This and the sub-device must be set before the list is initialised at the end, because
        // the choice of rows depends on them.
        m_pFile->SetLoadAllAMs(bLoadAllAMs);
        m_list->InsertChild(m_pFile, -1, FALSE);
        CMOPFL_Person* pPerson =
            nWindowType == 32 ? static_cast<CMOPFL_Person*>(new CMOPFL_RePerson) : new CMOPFL_MoPerson;
        m_pFile->InsertChild(pPerson, -1, FALSE);
        // The rider's group and the list's own group are passed separately. Recall selects rows by
        // the rider's and monitoring by the list's, and tests give different numbers to show which
        // one was used.
        CMOII_PFL_Person personInfo("", "SDE_ZENTROVA", nPersonGroup);
        pPerson->Init(&personInfo);
        auto* pSignals = new CMorvexObj(5020, "Signals");
        pPerson->InsertChild(pSignals, -1, FALSE);
        for (const char* key : signalKeys) {
            // Only the key is set. It is what a row's component list is checked against.
            TestSignalSpec spec;
            spec.key = key;
            pSignals->InsertChild(new CPFLTestSignal(spec), -1, FALSE);
        }
        auto* pModules = new CMOPFL_AnalyseModules;
        pPerson->InsertChild(pModules, -1, FALSE);
        // Puts a child that is not a module at the front, so that loading has to leave it in
        // place.
        pModules->InsertChild(new CMOPFL_GroupPeriodes, -1, FALSE);
        CMOII_AnalyseModules info(nListGroup);
        // Init creates the modules at once. The signals have to be in the tree by now, or rows
        // that name a component would be rejected.
        pModules->Init(&info);
        return pModules;
    }
    // Skips children of other types, so entry 0 is the first module and not the group periods at
    // child 0. Fetch the modules again after the list has recreated them.
    static std::vector<CMOPFL_AnalyseModule*> Modules(const CMorvexObj* pList)
    {
        std::vector<CMOPFL_AnalyseModule*> modules;
        for (int i = 0; i < pList->GetChildCount(); ++i) {
            if (auto* p = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i)))
                modules.push_back(p);
        }
        return modules;
    }
    static std::vector<std::string> ModuleNames(const CMorvexObj* pList)
    {
        std::vector<std::string> names;
        for (const CMOPFL_AnalyseModule* p : Modules(pList))
            names.push_back(p->m_strModuleName.GetString());
        return names;
    }
    // The flags of a falling first input after a reset: the first end.
    static int FirstEnd(CMOPFL_AnalyseModules* pList)
    {
        // Starts from a clean detector and announces each sample with BeginSample before passing
        // it on. The first value, 5.0, only gives the comparison; the drop to 4.0 is what produces
        // the returned flags.
        pList->ResetDetector();
        pList->BeginSample();
        pList->DetectStroke(0, PER_MINMAX, FALSE, 1, 5.0f, 0, 0.0f, 0, FALSE);
        pList->BeginSample();
        return pList->DetectStroke(0, PER_MINMAX, FALSE, 1, 4.0f, 0, 0.0f, 0, FALSE);
    }

    std::unique_ptr<CMOPFL_MonitorFiles> m_list;
    // Borrowed from m_list and replaced with each MakeList call.
    CMOPFL* m_pFile = nullptr;
};

// The rider's group 2 decides, not the list's 7. Power is dropped because the file lacks CD_GONE,
// Strokes because its analyse flag is off, Velocity because of group 3 and Model B because of its
// sub-device. Heart rate (sort 2) and Cadence (sort 3, group 0) remain, in that order.
TEST_F(PFLAnalyseModulesTest, RecallRowsOfTheRidersGroupByAnalyseFlagAndSort)
{
    AddRow({.id = 1, .sort = 3, .components = "CD_NONE,CD_NONE", .rangesComponent = TRUE,
            .visualAMStat = TRUE});
    AddRow({.id = 2, .type = "AN_POWPERSTR (CIRCLE)", .name = "Power", .sort = 1, .group = 2,
            .components = "CD_FORCE,CD_GONE"});
    AddRow({.id = 3, .type = "AN_HR", .name = "Heart rate", .sort = 2, .group = 2, .subGroup = 1,
            .components = "CD_HR"});
    AddRow({.id = 4, .type = "AN_STRNR", .name = "Strokes", .sort = 4, .group = 2, .analyse = FALSE});
    AddRow({.id = 5, .type = "AN_VEL", .name = "Velocity", .sort = 5, .group = 3});
    AddRow({.id = 6, .subDevice = "SDE_ZENTROVA_B", .name = "Model B", .sort = 6});
    AddParameterRow("AN_CADENCE", "AN_CADENCEAVR");

    // A recall file chooses the rows by the stored group of its rider.
    CMOPFL_AnalyseModules* pList = MakeList(32, 2, 7, {"CD_FORCE", "CD_DIST_LEFT_LEG", "CD_HR"});

    EXPECT_EQ(ModuleNames(pList), (std::vector<std::string>{"Heart rate", "Cadence"}));
    // Only the row with the unknown component is reported. Rows that the group, the flag or the
    // sub-device rule out are skipped silently.
    ASSERT_EQ(m_errors->GetCount(), 1);
    const CMorvexError* pError = m_errors->GetAt(0);
    EXPECT_EQ(pError->m_nSourceID, 3420);
    EXPECT_EQ(pError->m_nCode, 1001);
    // The module key, the component the file lacks and the sub-device.
    EXPECT_EQ(pError->m_strMessage, "AM [AN_POWPERSTR (CIRCLE)]: Comp. [CD_GONE] for [SDE_ZENTROVA] not defined");
    EXPECT_EQ(pError->m_strAction, "AM not loaded");
    // The group periods stay.
    EXPECT_EQ(pList->ChildAt(0)->GetTypeId(), CMOPFL_GroupPeriodes::TypeId);

    const CMOPFL_AnalyseModule* pCadence = Modules(pList)[1];
    EXPECT_EQ(pCadence->m_nID, 1);
    EXPECT_EQ(pCadence->GetName(), "Cadence");
    EXPECT_EQ(pCadence->m_strModuleType, "AN_CADENCE");
    EXPECT_EQ(pCadence->m_nGroup, 0);
    // The first init value is the window type; the monitor test finds 16 in the same field.
    EXPECT_EQ(pCadence->m_nInitValue1, 32);
    EXPECT_EQ(pCadence->m_nInitValue2, 0);
    EXPECT_EQ(pCadence->m_nColor, 255);
    EXPECT_EQ(pCadence->m_nOutputFormat, GetOutputFormatCode("OF_VALUE"));
    EXPECT_EQ(pCadence->m_strCaptionWithUnit, "Cadence [rpm]");
    EXPECT_EQ(pCadence->m_strAverageAM, "AN_CADENCEAVR");
    EXPECT_EQ(pCadence->m_strTotalAM, "AN_TIMETOTAL");
    EXPECT_EQ(pCadence->m_strParameterKey, "AN_CADENCE");
    EXPECT_TRUE(pCadence->m_bAnalyseTypeTime);
    EXPECT_TRUE(pCadence->IsAnalysed());
    // The second argument asks for the short name and the third for the unit in brackets. With all
    // three off the caption is empty.
    EXPECT_EQ(pCadence->GetCaption(FALSE, TRUE, TRUE), "Short [rpm]");
    EXPECT_EQ(pCadence->GetCaption(FALSE, FALSE, TRUE), "[rpm]");
    EXPECT_EQ(pCadence->GetCaption(FALSE, FALSE, FALSE), "");
    EXPECT_EQ(pCadence->GetDescriptionHtml(),
              "<center><h2>Cadence<br>[rpm]</h2><br><h4><hr color=blue></center><br>Per revolution</h4>");
    EXPECT_TRUE(pCadence->GetViewFlag(4));
    EXPECT_FALSE(pCadence->GetViewFlag(1));
    // The mask 4 | 8 gives FALSE although 4 alone gives TRUE, so one matching bit is not enough.
    EXPECT_FALSE(pCadence->GetViewFlag(4 | 8));
    // The heart-rate row has no [PAMS] row: its parameter fields stay empty.
    EXPECT_EQ(Modules(pList)[0]->m_strParameterKey, "");
    EXPECT_EQ(Modules(pList)[0]->m_nSubGroup, 1);

    // Cadence is the only loaded module with RangesComponent set.
    EXPECT_EQ(pList->CountRangeModules(0), 1);
    EXPECT_EQ(pList->CountRangeModules(1), 0);
    // The list keeps its own number 7 although its rows were chosen by the rider's 2, and it is
    // found by that number.
    EXPECT_EQ(pList->GetGroup(), 7);
    CMOID_PFL_AnalyseModules id(7);
    EXPECT_TRUE(pList->Matches(&id));
}

// The list's group 2 selects here, so the row for the rider's group 5 stays out. "Shown" loads
// although its analyse flag is off, and "Hidden" is dropped for its display flag.
TEST_F(PFLAnalyseModulesTest, MonitorRowsOfTheListsGroupByDisplayFlagAndRecreatedOnAConfigurationChange)
{
    AddRow({.id = 1, .name = "Shown", .sort = 1, .group = 2, .analyse = FALSE});
    AddRow({.id = 2, .name = "Hidden", .sort = 2, .group = 2, .displayActive = FALSE});
    AddRow({.id = 3, .name = "Rider 5", .sort = 3, .group = 5});

    // While monitoring the list's own number is the group.
    CMOPFL_AnalyseModules* pList = MakeList(16, 5, 2, {"CD_DIST_LEFT_LEG"});
    EXPECT_EQ(ModuleNames(pList), (std::vector<std::string>{"Shown"}));
    EXPECT_EQ(Modules(pList)[0]->m_nInitValue1, 16);

    AddRow({.id = 4, .name = "Added", .sort = 0, .group = 0});
    // The same code with the 1 one place earlier changes nothing. Only the call below, with the 1
    // as third value, rereads the rows.
    pList->Broadcast(102, 0, 1, 0, 0, 0);
    EXPECT_EQ(ModuleNames(pList), (std::vector<std::string>{"Shown"}));

    pList->Broadcast(102, 0, 0, 1, 0, 0);
    // The new row comes first because its sort is 0. Recreating the modules must not leave the
    // list marked as modified.
    EXPECT_EQ(ModuleNames(pList), (std::vector<std::string>{"Added", "Shown"}));
    EXPECT_FALSE(pList->IsModified(TRUE));
    EXPECT_EQ(m_errors->GetCount(), 0);

    // LoadAllAMs takes every row of the group whatever its flags.
    m_pFile->SetLoadAllAMs(1);
    // The new setting takes effect with this explicit reload. It lifts the flag condition but not
    // the group condition: "Hidden" appears, "Rider 5" still does not.
    pList->CreateModules(1);
    EXPECT_EQ(ModuleNames(pList), (std::vector<std::string>{"Added", "Shown", "Hidden"}));
}

TEST_F(PFLAnalyseModulesTest, SaveWritesOnlyTheDisplayColumnsBack)
{
    AddRow({.id = 1, .group = 1});
    // AddRow does not write these two columns. They get different values, 1 and 0, so a mix-up on
    // loading would show.
    ParametersDatabase()->Execute("UPDATE [PAMSTODEVICE] SET ZonesAllowed = 1, SkillZonesActive = 0");
    CMOPFL_AnalyseModules* pList = MakeList(32, 1, 1, {"CD_DIST_LEFT_LEG"});
    ASSERT_EQ(Modules(pList).size(), 1u);
    CMOPFL_AnalyseModule* pModule = Modules(pList)[0];
    EXPECT_TRUE(pModule->m_bZonesAllowed);
    EXPECT_FALSE(pModule->m_bSkillZonesActive);
    pModule->m_nColor = 0x123456;
    pModule->m_bZonesAllowed = FALSE;
    pModule->m_bSkillZonesActive = TRUE;
    // Changed along with the display values to show that the name does not reach the row: it still
    // reads "Cadence" afterwards.
    pModule->m_strModuleName = "Renamed";
    pModule->Save();

    CMPA_PAMsToDeviceSet rows(ParametersDatabase());
    ASSERT_EQ(rows.OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE ID = 1"), 1);
    EXPECT_EQ(rows.m_Color, 0x123456);
    EXPECT_FALSE(rows.m_ZonesAllowed);
    EXPECT_TRUE(rows.m_SkillZonesActive);
    EXPECT_EQ(rows.m_Name, "Cadence");
}

// The list writes its modules' rows together: when the last commit of a
// save fails, no row has the new values, and the next save writes them all.
TEST_F(PFLAnalyseModulesTest, TheListSavesItsModulesRowsAllOrNone)
{
    for (int id = 1; id <= 3; ++id)
        AddRow({.id = id, .sort = id, .group = 1});
    CMOPFL_AnalyseModules* pList = MakeList(32, 1, 1, {"CD_DIST_LEFT_LEG"});
    ASSERT_EQ(Modules(pList).size(), 3u);
    // Opens a new record set on each call, so it sees what is in the table and not the colours
    // held by the modules.
    const auto colors = [&] {
        CMPA_PAMsToDeviceSet rows(ParametersDatabase());
        std::vector<LONG> values;
        for (rows.OpenSql("SELECT * FROM [PAMSTODEVICE] ORDER BY ID"); !rows.IsEOF(); rows.MoveNext())
            values.push_back(rows.m_Color);
        return values;
    };
    // How many commits a save makes.
    AfxFaultArm(AfxFaultPoint::Commit, 0, 0);
    // This save runs with unchanged colours and serves to count commits, so all rows still hold
    // 255 before the failure is tried.
    pList->Save();
    const int nCommits = AfxFaultCallCount(AfxFaultPoint::Commit);
    AfxFaultReset();
    ASSERT_GT(nCommits, 0);

    for (CMOPFL_AnalyseModule* pModule : Modules(pList))
        pModule->m_nColor = 0x10000 + pModule->m_nID;
    {
        // Makes the last of the counted commits fail, the point where any earlier partial commit
        // would already be in the table. The fault ends with this block, so the next save runs
        // normally.
        CFaultScope fault(AfxFaultPoint::Commit, nCommits, EIO);
        EXPECT_TRUE(ThrowsFrameworkException<CDaoException>([&] { pList->Save(); }));
    }
    EXPECT_EQ(colors(), (std::vector<LONG>{255, 255, 255}));
    // The failed save must have closed its transaction; otherwise the next one would start inside
    // it.
    EXPECT_EQ(ParametersDatabase()->Connection().TransactionDepth(), 0);

    // No colour is set again. The modules must still hold their new values and count as unsaved
    // after the failure.
    pList->Save();
    EXPECT_EQ(colors(), (std::vector<LONG>{0x10001, 0x10002, 0x10003}));
}

// The speed setting is read at the reset and not when the list is made, so one list can go through
// all four values. Settings 0 and 3 both give a step of 1.
TEST_F(PFLAnalyseModulesTest, ResetTakesTheSampleStepAndFirstPeriodFromTheFile)
{
    AddRow({.id = 1, .group = 1});
    CMOPFL_AnalyseModules* pList = MakeList(32, 1, 1, {"CD_DIST_LEFT_LEG"});
    const std::vector<std::pair<int, int>> speeds = {{0, 1}, {1, 5}, {2, 10}, {3, 1}};
    for (const auto& [speed, step] : speeds) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", speed);
        pList->ResetDetector();
        EXPECT_EQ(pList->GetSampleStep(), step) << "speed " << speed;
    }

    // Model A analyses from the first sample: the first period counts.
    m_pFile->LoadDeviceSettings(-1, 0);
    EXPECT_EQ(FirstEnd(pList), PERIODE_END);
    // Changing the row alone has no effect on the file. It has to load its device settings again,
    // and the reset inside FirstEnd then passes the new flag to the detector.
    ParametersDatabase()->Execute("UPDATE [DEVICES] SET StartAnalyseWithFirstSample = 0 WHERE TYPE = 'DE_ZENTROVA'");
    m_pFile->LoadDeviceSettings(-1, 0);
    EXPECT_EQ(FirstEnd(pList), PERIODE_FIRST_END);

    // The reset empties the modules too.
    CMOPFL_AnalyseModule* pModule = Modules(pList)[0];
    // Puts a value straight into the module, without any detection, so that the reset is the only
    // thing that can remove it.
    pModule->m_values.Add(3.0);
    pList->ResetDetector();
    EXPECT_EQ(pModule->GetValueCount(), 0);
}

// Speed 2 would mean a step of 10 in recall, and 5 is set by hand, yet the step is 1 after the
// reset. The device's start flag is on as well, but the first end still comes back as
// PERIODE_FIRST_END.
TEST_F(PFLAnalyseModulesTest, MonitorResetAlwaysStepsEverySampleAndCountsTheFirstPeriodIncomplete)
{
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Speed", 2);
    CMOPFL_AnalyseModules* pList = MakeList(16, 1, 1, {});
    pList->SetSampleStep(5);
    m_pFile->LoadDeviceSettings(-1, 0);
    EXPECT_EQ(FirstEnd(pList), PERIODE_FIRST_END);
    EXPECT_EQ(pList->GetSampleStep(), 1);
}

TEST_F(PFLAnalyseModulesTest, TheParameterIsBoundToItsModuleAndInputChannels)
{
    // A stand-in for AN_CADENCE's class that records how it is configured.
    ASSERT_TRUE(g_pMORuntimeClasses->OverrideClass(9005, RUNTIME_CLASS(CPFLTestParameter)));
    AddRow({.id = 1, .group = 3, .subGroup = 2, .components = "CD_HR,CD_NONE,CD_DIST_LEFT_LEG"});
    AddParameterRow("AN_CADENCE", "AN_CADENCEAVR");
    CMOPFL_AnalyseModules* pList = MakeList(32, 3, 3, {"CD_FORCE", "CD_DIST_LEFT_LEG", "CD_HR"});

    ASSERT_EQ(Modules(pList).size(), 1u);
    CMOPFL_AnalyseModule* pModule = Modules(pList)[0];
    auto* pParameter = dynamic_cast<CPFLTestParameter*>(pModule->GetParameter());
    ASSERT_NE(pParameter, nullptr);
    EXPECT_EQ(pParameter->m_pModule, pModule);
    EXPECT_EQ(pParameter->m_nGroup, 3);
    EXPECT_EQ(pParameter->m_nSubGroup, 2);
    EXPECT_EQ(pParameter->m_nSettingsValue, -1);
    EXPECT_EQ(pParameter->m_nWindowType, 32u);
    // Transfer-signal positions in list order.
    EXPECT_EQ(pParameter->m_channels, (std::vector<int>{2, 1}));
    EXPECT_EQ(pModule->ValueAt(4, 7), 407.0);

    // A copy owns a copy of the parameter, bound to the copy.
    CMOPFL_AnalyseModule copy;
    // The parameter of the copy must be a separate object that points back to the copy. A shared
    // one would still refer to the first module.
    copy.CopyValues(pModule);
    auto* pCopied = dynamic_cast<CPFLTestParameter*>(copy.GetParameter());
    ASSERT_NE(pCopied, nullptr);
    EXPECT_NE(pCopied, pParameter);
    EXPECT_EQ(pCopied->m_pModule, &copy);
    EXPECT_EQ(pCopied->m_channels, (std::vector<int>{2, 1}));
    EXPECT_EQ(copy.m_strComponentsList, "CD_HR,CD_NONE,CD_DIST_LEFT_LEG");
    EXPECT_EQ(copy.m_nSubGroup, 2);
    // The override sits in a global registry, so it is withdrawn for the tests that follow.
    g_pMORuntimeClasses->OverrideClass(9005, nullptr);
}

// Both components of the Force row exist in the file, so it is rejected for the inputs its
// parameter takes and not for an absent component. The third row fails because no parameter
// belongs to its key. The cadence row between them still loads: one bad row does not stop the
// others.
TEST_F(PFLAnalyseModulesTest, AParameterWithTheWrongInputsOrAnUnknownKeyLoadsNoModule)
{
    AddRow({.id = 1, .type = "AN_FRCPERSTR", .name = "Force", .sort = 1, .group = 1, .components = "CD_FORCE,CD_HR"});
    AddRow({.id = 2, .sort = 2, .group = 1});
    AddRow({.id = 3, .type = "AN_NO_SUCH_KEY", .name = "Unknown", .sort = 3, .group = 1});
    CMOPFL_AnalyseModules* pList = MakeList(32, 1, 1, {"CD_FORCE", "CD_HR"});

    // Only the cadence, which reads no component: CD_NONE binds nothing.
    ASSERT_EQ(ModuleNames(pList), (std::vector<std::string>{"Cadence"}));
    // No class is overridden here, so the module holds a real CMOAM parameter, and its input list
    // stays empty for CD_NONE.
    auto* pCadence = dynamic_cast<CMOAM*>(Modules(pList)[0]->GetParameter());
    ASSERT_NE(pCadence, nullptr);
    EXPECT_EQ(pCadence->GetInputIndices().GetSize(), 0);
    EXPECT_EQ(pCadence->GetName(), "Cadence");

    // Errors arrive in sort order, Force before Unknown. The code 1001 is shared with the
    // undefined component, where the source id is 3420 and not 9038; the unknown key has 1002.
    ASSERT_EQ(m_errors->GetCount(), 2);
    const CMorvexError* pBad = m_errors->GetAt(0);
    EXPECT_EQ(pBad->m_nSourceID, 9038);
    EXPECT_EQ(pBad->m_nCode, 1001);
    EXPECT_EQ(pBad->m_strMessage, "AM - Force [AN_FRCPERSTR]: Components list bad parametrised");
    EXPECT_EQ(pBad->m_strAction, "AM not loaded");
    const CMorvexError* pUnknown = m_errors->GetAt(1);
    EXPECT_EQ(pUnknown->m_nCode, 1002);
    EXPECT_NE(pUnknown->m_strMessage.Find("AN_NO_SUCH_KEY"), -1);
    EXPECT_EQ(pUnknown->m_strAction, "AM not loaded");
}
