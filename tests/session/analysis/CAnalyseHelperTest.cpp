// The analysis helper and its per-sample step on real personal files made
// from the template: the detection settings it takes from the device and
// the settings, the masks and flags of a step, and a synthetic ride of
// model A fed record by record as the monitor view feeds it, and sample by
// sample as a run over a stored session does.

#include "session/analysis/CAnalyseHelper.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/CMOInitInfo.h"
#include "model/COpenFileHelper.h"
#include "platform/afx/CWnd.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/PFLNodeAccess.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "session/analysis/CMOAM.h"
#include "session/analysis/CPeriodesStrip.h"
#include "session/analysis/CPeriodesStripView.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/session/analysis/AnalyseRideFixture.h"
#include "tests/support/DaoQueryRows.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include <cmath>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

TEST(AnalyseHelperCodesTest, PeriodSearchKeysInAnyCase)
{
    struct Row {
        const char* key;
        SHORT code;
    };
    for (const Row& row : {Row{"per_maxmin", 4}, Row{"PER_INCREMENT", 1}, Row{"Per_Increment_Pause", 2},
                           Row{"PER_MINMAX", 3}, Row{"PER_MAXMIN_RAWSAMP", 5}, Row{"per_level_inc", 7},
                           Row{"PER_LEVEL", -1}, Row{"PER_MAXMIN ", -1}, Row{"", -1}}) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(CAnalyseHelper::GetPeriodeSearchTypeCode(row.key), row.code);
    }
}

TEST_F(AnalyseHelperTest, AMonitorFileAlwaysAnalysesByStroke)
{
    struct Row {
        int nSettingType, nSpeed, nFilter;
        int nAnalysisType, nWindow;
    };
    CMOPFL_Monitor* pMonitor = OpenMonitor();
    for (const Row& row : {Row{0, 1, 1, 255, -1}, Row{0, 2, 3, 0, 0}, Row{0, 0, 0, 0, 5}, Row{1, 1, 1, 255, 0}}) {
        SCOPED_TRACE(testing::Message() << "setting " << row.nSettingType << ", type " << row.nAnalysisType);
        SetSetting("Setup_Analysis_Type", row.nSettingType);
        SetSetting("Setup_Analysis_Speed", row.nSpeed);
        SetSetting("Setup_Analysis_TimeMode_TimeFilter", row.nFilter);
        CAnalyseHelper& helper = Prepare(pMonitor, row.nAnalysisType, row.nWindow, PER_MAXMIN);
        EXPECT_FALSE(helper.IsTimeMode());
        EXPECT_EQ(helper.GetTimeWindow(), -1);
        EXPECT_EQ(helper.GetDetectionType(), PER_MAXMIN);
    }
}

TEST_F(AnalyseHelperTest, ARecallFileOfModelAAnalysesByTimeWindowsOfTheSettings)
{
    // Model A's device row offers the time mode at 200 visualised samples a second.
    ASSERT_TRUE(g_pMPA_DevicesSet->GetDeviceFeature("DE_ZENTROVA", CMPA_DevicesSet::FeatureTimeAnalyseMode));
    ASSERT_EQ(g_pMPA_DevicesSet->GetVisualizationSampleRate("DE_ZENTROVA"), 200);
    struct Row {
        int nSettingType, nSpeed, nFilter;
        int nAnalysisType, nWindowSeconds;
        BOOL bTimeMode;
        int nWindow;
    };
    CMOPFL_Recall* pRecall = OpenRecall();
    for (const Row& row : {
             Row{0, 1, 0, 255, 0, TRUE, 40},    // 1 s of samples taken every fifth
             Row{0, 0, 0, 255, 0, TRUE, 200},
             Row{0, 2, 0, 255, 0, TRUE, 20},
             Row{0, 7, 0, 255, 0, TRUE, 200},   // an unknown speed steps every sample
             Row{0, 1, 3, 255, 0, TRUE, 120},   // the filter setting stands in for no window
             Row{0, 1, 3, 255, 2, TRUE, 80},
             Row{1, 1, 0, 0, 0, TRUE, 40},      // an explicit type overrides the setting
             Row{1, 1, 0, 255, 0, FALSE, -1},
             Row{0, 1, 0, 1, 0, FALSE, -1},
         }) {
        SCOPED_TRACE(testing::Message() << "setting " << row.nSettingType << ", speed " << row.nSpeed << ", filter "
                                        << row.nFilter << ", type " << row.nAnalysisType << ", seconds "
                                        << row.nWindowSeconds);
        SetSetting("Setup_Analysis_Type", row.nSettingType);
        SetSetting("Setup_Analysis_Speed", row.nSpeed);
        SetSetting("Setup_Analysis_TimeMode_TimeFilter", row.nFilter);
        CAnalyseHelper& helper = Prepare(pRecall, row.nAnalysisType, row.nWindowSeconds, PER_INCREMENT);
        EXPECT_EQ(helper.IsTimeMode(), row.bTimeMode);
        EXPECT_EQ(helper.GetTimeWindow(), row.nWindow);
        EXPECT_EQ(helper.GetDetectionType(), PER_INCREMENT);
    }
}

TEST_F(AnalyseHelperTest, WithoutModuleListsAStepTakesOnlyTheSampleTime)
{
    struct Row {
        int nSample;
        LONGLONG nSeconds;
        WORD nMilliseconds;
    };
    CAnalyseHelper empty;
    for (const Row& row : {Row{200, 1, 0}, Row{1, 0, 5}, Row{0, 0, 0}, Row{12345, 61, 725}}) {
        SCOPED_TRACE(row.nSample);
        int nGroups = -1, nSubGroups = -1;
        EXPECT_EQ(empty.AnalyseSample(row.nSample, nullptr, &nGroups, &nSubGroups, FALSE), 0);
        EXPECT_EQ(empty.GetTime().time, row.nSeconds);
        EXPECT_EQ(empty.GetTime().millitm, row.nMilliseconds);
        EXPECT_EQ(nGroups, 0);
        EXPECT_EQ(nSubGroups, 0);
    }

    // Live the time is the wall clock's. The bounds come from the same
    // clock: time() reads a coarser one, which can still show the previous
    // second just after a second begins.
    const auto wallSeconds = [] {
        return static_cast<LONGLONG>(std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
    };
    const LONGLONG nBefore = wallSeconds();
    EXPECT_EQ(empty.AnalyseSample(-1, nullptr, nullptr, nullptr, FALSE), 0);
    EXPECT_GE(empty.GetTime().time, nBefore);
    EXPECT_LE(empty.GetTime().time, wallSeconds());

    // Bound parameters of a file the helper no longer holds are not stepped.
    CMOPFL_Monitor* pMonitor = OpenMonitor();
    CAnalyseHelper& helper = Prepare(pMonitor, 255, -1, pMonitor->GetPeriodeSearchType());
    helper.SetDocumentFile(nullptr);
    ASSERT_EQ(helper.GetModuleLists().GetSize(), 0);
    ASSERT_FALSE(ModulesOf(pMonitor).empty());
    const RideFlags flags = RideLive(pMonitor);
    EXPECT_EQ(flags.order, "");
    EXPECT_EQ(ModulesWithOtherCounts(pMonitor, 0), std::vector<std::string>{});
}

// Model A's monitor file with the shipped rows: the live records of the
// ride, with either detection type of its pedal counters.
TEST_F(AnalyseHelperTest, LiveEveryModuleCommitsOncePerStrokeEnd)
{
    struct Row {
        int nType;
        BOOL bHalfStrokes;
    };
    const int nLeftChanges = CounterChanges("CD_DIST_LEFT_LEG", 1, 2);
    const int nRightChanges = CounterChanges("CD_DIST_RIGHT_LEG", 1, 2);
    ASSERT_EQ(nLeftChanges, 89);  // 60 s at 90 rpm
    CMOPFL_Monitor* pMonitor = OpenMonitor();
    // Model A's pedals are searched by increments: left, then right.
    ASSERT_EQ(pMonitor->GetPeriodeSearchType(), PER_INCREMENT);
    ASSERT_EQ(pMonitor->GetPeriodeSignalIndex(1, 1, 0), 2);
    ASSERT_EQ(pMonitor->GetPeriodeSignalIndex(2, 1, 0), 3);
    // Each ride starts again from the reset of the set-up.
    for (const Row& row : {Row{PER_INCREMENT, TRUE}, Row{PER_INCREMENT_PAUSE, FALSE}, Row{PER_INCREMENT, TRUE}}) {
        SCOPED_TRACE(row.nType);
        CAnalyseHelper& helper = Prepare(pMonitor, 255, -1, row.nType);
        ASSERT_FALSE(helper.IsTimeMode());
        ASSERT_EQ(ModulesOf(pMonitor).size(), ShippedModules("DisplayActive"));
        // The bound sample period of a live record reaches the detector.
        for (INT_PTR l = 0; l < helper.GetModuleLists().GetSize(); ++l)
            EXPECT_EQ(dynamic_cast<CMOPFL_AnalyseModules*>(helper.GetModuleLists()[l])->GetSampleSeconds(), 0.01);

        const RideFlags flags = RideLive(pMonitor);

        // The first end after the reset opens the first stroke and commits nothing.
        EXPECT_EQ(flags.nFirstEnds, 1);
        EXPECT_EQ(flags.nEnds, nLeftChanges - 1);
        EXPECT_EQ(flags.nCommitMismatches, 0);
        EXPECT_EQ(flags.nMaskMismatches, 0);
        EXPECT_EQ(ModulesWithOtherCounts(pMonitor, flags.nEnds), std::vector<std::string>{});
        EXPECT_EQ(flags.nTicks + flags.nTimeFirsts, 0);
        if (row.bHalfStrokes) {
            // Half a revolution after the start, then one half stroke between every two ends.
            EXPECT_EQ(flags.nMiddles, nRightChanges);
            std::string expected = "M";
            for (int i = 0; i < nLeftChanges; ++i)
                expected += i + 1 < nRightChanges ? "EM" : "E";
            EXPECT_EQ(flags.order, expected);
        } else {
            EXPECT_EQ(flags.nMiddles, 0);
        }
    }
}

// Model A's recall file with the shipped rows in time mode, analysed at
// each speed as a run over the stored ride does it.
TEST_F(AnalyseHelperTest, InTimeModeEveryModuleCommitsOncePerSecondWindow)
{
    SetSetting("Setup_Analysis_Type", 0);
    CMOPFL_Recall* pRecall = OpenRecall();
    ASSERT_EQ(pRecall->GetPeriodeSignalIndex(1, 1, 0), 2);
    ASSERT_EQ(pRecall->GetPeriodeSignalIndex(2, 1, 0), 3);
    ASSERT_EQ(ModulesOf(pRecall).size(), ShippedModules("Analyse"));
    for (const int nStep : {1, 5, 10}) {
        SCOPED_TRACE(nStep);
        SetSetting("Setup_Analysis_Speed", nStep == 1 ? 0 : nStep == 5 ? 1 : 2);
        CAnalyseHelper& helper = Prepare(pRecall, 255, 1, pRecall->GetPeriodeSearchType());
        ASSERT_TRUE(helper.IsTimeMode());
        ASSERT_EQ(helper.GetTimeWindow(), CMOPFL_SignalContainer::BaseRate / nStep);

        RideFlags flags;
        for (int n = 0; n < kRideSamples; n += nStep) {
            WriteSample(n);
            int nGroups = 0, nSubGroups = 0;
            flags.Take(helper.AnalyseSample(n, &helper.GetPeriodes(), &nGroups, &nSubGroups, n + nStep >= kRideSamples));
        }
        EXPECT_EQ(flags.nTimeFirsts, 1);
        EXPECT_EQ(flags.nTicks, 60);
        // The strokes are still found (a recall file counts the first as
        // complete), but commit nothing in time mode.
        EXPECT_EQ(flags.nFirstEnds, 0);
        EXPECT_EQ(flags.nEnds, CounterChanges("CD_DIST_LEFT_LEG", 0, nStep));
        EXPECT_EQ(ModulesWithOtherCounts(pRecall, 60), std::vector<std::string>{});
    }
}

// Two module lists of groups 1 and 2, each with a module of its own
// sub-group, and a periode signal for each.
class AnalyseHelperGroupsTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        CDaoDatabase* pDb = static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
        pDb->Execute("DELETE FROM [PAMSTODEVICE]");
        pDb->Execute("DELETE FROM [PAMS]");
        struct Row {
            int nId;
            const char* type;
            int nGroup, nSubGroup;
        };
        for (const Row& row : {Row{1, "AN_STRNR", 1, 1}, Row{2, "AN_CADENCE", 2, 2}}) {
            pDb->Execute("INSERT INTO [PAMSTODEVICE] (ID, SubDeviceType, ComponentType, Name, ShortName, Unit, Description, "
                         "Color, Sort, [Group], SubGroup, ComponentsList, DisplayActive, Analyse, OutputFormat) VALUES "
                         "(?1, 'SDE_ZENTROVA', ?2, ?2, ?2, '-', '-', 255, ?1, ?3, ?4, 'CD_NONE', 1, 1, 'OF_VALUE')",
                         {COleVariant(static_cast<LONG>(row.nId)), COleVariant(row.type),
                          COleVariant(static_cast<LONG>(row.nGroup)), COleVariant(static_cast<LONG>(row.nSubGroup))});
            pDb->Execute("INSERT INTO [PAMS] (Type, AnalyseTypePeriode, AnalyseTypeTime) VALUES (?1, 1, 0)",
                         {COleVariant(row.type)});
        }

        m_list = std::make_unique<CMOPFL_MonitorFiles>();
        m_list->SetWindowType(WNDTYPE_PFL_MONITOR);
        m_pFile = new CMOPFL_Monitor;
        m_pFile->SetSubDeviceType("SDE_ZENTROVA");
        m_list->InsertChild(m_pFile, -1, FALSE);
        auto* pPerson = new CMOPFL_MoPerson;
        m_pFile->InsertChild(pPerson, -1, FALSE);
        CMOII_PFL_Person personInfo("", "SDE_ZENTROVA", 1);
        pPerson->Init(&personInfo);
        auto* pSignals = new CMorvexObj(5020, "Signals");
        pPerson->InsertChild(pSignals, -1, FALSE);
        // Model A's channels: force drives group 1, heart rate group 2.
        for (const TestSignalSpec& spec : {TestSignalSpec{"CD_TIME"}, TestSignalSpec{"CD_FORCE", 1, 1, 1},
                                           TestSignalSpec{"CD_DIST_LEFT_LEG"}, TestSignalSpec{"CD_DIST_RIGHT_LEG"},
                                           TestSignalSpec{"CD_HR", 1, 2, 2}})
            pSignals->InsertChild(new CPFLTestSignal(spec), -1, FALSE);
        m_pFile->BuildPeriodeSignalTable();
        for (const int nGroup : {1, 2}) {
            auto* pModules = new CMOPFL_AnalyseModules;
            pPerson->InsertChild(pModules, -1, FALSE);
            CMOII_AnalyseModules info(nGroup);
            pModules->Init(&info);
        }
    }
    void TearDown() override
    {
        m_list.reset();
        PFLDatabaseTest::TearDown();
    }

    std::unique_ptr<CMOPFL_MonitorFiles> m_list;
    CMOPFL_Monitor* m_pFile = nullptr;
};

TEST_F(AnalyseHelperGroupsTest, TwoEventsInOneSampleSetBothMasksAndAnswerTheLaterFlags)
{
    ASSERT_EQ(m_pFile->GetPeriodeSignalIndex(1, 1, 1), 1);
    ASSERT_EQ(m_pFile->GetPeriodeSignalIndex(1, 2, 2), 4);
    CAnalyseHelper helper;
    helper.SetDocumentFile(m_pFile);
    ASSERT_EQ(helper.GetModuleLists().GetSize(), 2);
    helper.SetChannelCount(5);
    helper.ConfigureAnalysis(255, -1, PER_MINMAX);
    helper.BindParameters();
    for (INT_PTR l = 0; l < 2; ++l) {
        auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(helper.GetModuleLists()[l]);
        ASSERT_EQ(ChildrenOf<CMOPFL_AnalyseModule>(pList).size(), 1u);
        pList->ResetModules();
        pList->BindModules();
    }

    struct Step {
        float fForce, fHeartRate;
        int nFlags, nGroups, nSubGroups;
    };
    // Heart rate has its first end and a new start first; then both
    // fall together: group 1's first end (8), then group 2's end (4).
    for (const Step& step : {Step{5, 5, 0, 0, 0}, Step{5, 4, PERIODE_FIRST_END, 4, 4}, Step{5, 5, 0, 0, 0},
                             Step{4, 4, PERIODE_END, 6, 6}}) {
        helper.m_calibratedValues[1] = step.fForce;
        helper.m_calibratedValues[4] = step.fHeartRate;
        int nGroups = -1, nSubGroups = -1;
        EXPECT_EQ(helper.AnalyseSample(-1, &helper.GetPeriodes(), &nGroups, &nSubGroups, FALSE), step.nFlags);
        EXPECT_EQ(nGroups, step.nGroups);
        EXPECT_EQ(nSubGroups, step.nSubGroups);
    }
    // Only group 2's module saw a stroke end.
    EXPECT_EQ(ChildrenOf<CMOPFL_AnalyseModule>(helper.GetModuleLists()[0]).front()->GetValueCount(), 0);
    EXPECT_EQ(ChildrenOf<CMOPFL_AnalyseModule>(helper.GetModuleLists()[1]).front()->GetValueCount(), 1);
}

namespace {

// The signals page as the analysis sees it: a window with eight strips.
class TestStrip : public CPeriodesStrip {
public:
    int GetPeriodesGroup() const override { return m_nGroup; }
    int GetPeriodesSubGroup() const override { return m_nSubGroup; }
    CMOPFL_SubGroupPeriodes* GetSubGroupPeriodes() const override { return m_pRecord; }
    void SetPeriodes(int nGroup, int nSubGroup, CMOPFL_SubGroupPeriodes* pRecord) override
    {
        m_nGroup = nGroup;
        m_nSubGroup = nSubGroup;
        m_pRecord = pRecord;
    }
    void ResetPeriodes() override { SetPeriodes(-1, -1, nullptr); }
    CRect GetPeriodesRect() const override { return CRect(); }
    void DrawPeriodes(CDC*, int) override {}

    int m_nGroup = 7;
    int m_nSubGroup = 7;
    CMOPFL_SubGroupPeriodes* m_pRecord = nullptr;
};

class TestSignalsView : public CWnd, public CPeriodesStripView {
public:
    CPeriodesStrip* GetPeriodesStrip(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < StripCount ? const_cast<TestStrip*>(&m_strips[nIndex]) : nullptr;
    }
    CWnd* GetPeriodesWindow() const override { return const_cast<TestSignalsView*>(this); }
    std::array<TestStrip, StripCount> m_strips;
};

class SignalsViewLookup : public CActiveFrameViewLookup {
public:
    CWnd* GetActiveFrameView(int nViewId, int nPane) override
    {
        m_asked.push_back(nViewId);
        return &m_view;
    }
    TestSignalsView m_view;
    std::vector<int> m_asked;
};

TEST_F(AnalyseHelperTest, TheResetRelinksTheStripsOfTheActiveSignalsPage)
{
    CMOPFL_Monitor* pMonitor = OpenMonitor();
    // Without frames there is no page, and nothing to relink.
    Prepare(pMonitor, 255, -1, PER_INCREMENT);

    SignalsViewLookup lookup;
    CActiveFrameViewLookup* pPrevious = CActiveFrameViewLookup::Set(&lookup);
    m_helper->ResetAnalysis();
    CActiveFrameViewLookup::Set(pPrevious);

    EXPECT_EQ(lookup.m_asked, std::vector<int>{1});
    // Model A's rider has one record: group 1, sub-group 0.
    const TestStrip& first = lookup.m_view.m_strips[0];
    EXPECT_EQ(first.m_nGroup, 1);
    EXPECT_EQ(first.m_nSubGroup, 0);
    EXPECT_NE(first.m_pRecord, nullptr);
    EXPECT_EQ(m_helper->GetPeriodes().GetSubGroupPeriodes(1, 0), first.m_pRecord);
    for (int i = 1; i < CPeriodesStripView::StripCount; ++i)
        EXPECT_EQ(lookup.m_view.m_strips[i].m_nGroup, -1) << i;
}

} // namespace

namespace {

// The members that compute nothing on model A's sub-device (3).
const std::set<std::string> kNothingOnModelA = {
    "AN_DISTOT", "AN_DISPERSTR", "AN_VELAVR", "AN_TIMEPERSTROKE", "AN_TIMETOTAL", "AN_HR", "AN_ANGLETOFRCPEAK"};

// A monitor session of the ride recorded into the containers by a rider of
// 80 kg with 170 mm cranks, saved, and analysed from the stored file at
// speed 0 in stroke mode, sample by sample as a run steps it.
TEST_F(AnalyseHelperTest, ARecordedRideAnalysedFromTheFileGivesEveryComputingMemberOneValuePerStroke)
{
    SetSetting("Setup_Analysis_Type", 1);
    SetSetting("Setup_Analysis_Speed", 0);
    CMOPFL_Monitor* pMonitor = OpenMonitor();
    CMOPFL_Person* pRider = ChildrenOf<CMOPFL_Person>(pMonitor).at(0);
    pRider->m_fWeight = 80.0f;
    CMorvexFileSpecialFields* pFields = pMonitor->GetSpecialFields();
    pFields->LoadFromBlob(&pRider->m_specialFieldsBytes);
    pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, "170");
    FillLiveContainers(pMonitor, kRideSamples, [](const CString& key, int n) { return RideSample(key, n); });
    pMonitor->SetModified(TRUE, TRUE, FALSE);
    pMonitor->Save();
    m_monitor.reset();

    CMOPFL_Recall* pRecall = OpenStored();
    const CMOID sessionId(3650, 49);
    CMorvexObj* pSession = pRecall->FindDescendant(&sessionId);
    ASSERT_NE(pSession, nullptr);
    CAnalyseHelper& helper = Prepare(pRecall, 255, -1, pRecall->GetPeriodeSearchType(), pSession);
    ASSERT_FALSE(helper.IsTimeMode());
    const CMOPFL_SignalContainer* pForce = nullptr;
    RideFlags flags;
    for (int n = 0; n < kRideSamples; ++n) {
        for (INT_PTR c = 0; c < helper.m_containers.GetSize(); ++c) {
            const CMOPFL_SignalContainer* pContainer = helper.m_containers[c];
            ASSERT_NE(pContainer, nullptr) << c;
            if (pContainer->m_strCDType == "CD_FORCE")
                pForce = pContainer;
            const short nRaw = n < pContainer->m_Samples.GetSize() ? pContainer->m_Samples[n] : 0;
            helper.m_rawValues[c] = nRaw;
            helper.m_zeroedValues[c] = static_cast<SHORT>(nRaw - pContainer->m_nOffset);
            helper.m_calibratedValues[c] = static_cast<float>(pContainer->CalibrateSample(nRaw, TRUE));
        }
        int nGroups = 0, nSubGroups = 0;
        flags.Take(helper.AnalyseSample(n, &helper.GetPeriodes(), &nGroups, &nSubGroups, n + 1 == kRideSamples));
    }
    ASSERT_NE(pForce, nullptr);
    // A stored file counts its first stroke as complete: one commit per
    // left-counter change.
    EXPECT_EQ(flags.nEnds, CounterChanges("CD_DIST_LEFT_LEG", 0, 1));
    const int nStrokes = flags.nEnds;

    // The script's mean force of a stroke: the calibrated half sine where it reaches the margin.
    double dForceSum = 0.0;
    int nCounting = 0;
    for (int n = 0; n < kRideSamples; ++n) {
        const double dForce = pForce->CalibrateSample(RideSample("CD_FORCE", n), TRUE);
        if (dForce >= 10.0) {
            dForceSum += dForce;
            ++nCounting;
        }
    }
    std::vector<std::string> wrong;
    for (const CMOPFL_AnalyseModule* pModule : ModulesOf(pRecall)) {
        const std::string key = pModule->m_strModuleType.str();
        int nFinite = 0;
        for (INT_PTR i = 0; i < pModule->GetValueCount(); ++i)
            nFinite += std::isfinite(pModule->m_values[i]) ? 1 : 0;
        const bool bNothing = kNothingOnModelA.count(key) != 0;
        // Every stroke of the steady ride has a value; the first stroke of
        // a member that needs a previous stroke may have none.
        if (pModule->GetValueCount() != nStrokes || (bNothing ? nFinite != 0 : nFinite < nStrokes - 1))
            wrong.push_back(key + ": " + std::to_string(pModule->GetValueCount()) + " values, " +
                            std::to_string(nFinite) + " finite");
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});

    auto parameter = [&](const char* key) {
        for (const CMOPFL_AnalyseModule* pModule : ModulesOf(pRecall)) {
            if (pModule->m_strModuleType == key)
                return dynamic_cast<const CMOAM*>(pModule->GetParameter());
        }
        return static_cast<const CMOAM*>(nullptr);
    };
    ASSERT_NE(parameter("AN_STRNR"), nullptr);
    EXPECT_EQ(parameter("AN_STRNR")->GetValue(AMV_CURRENT), nStrokes);
    EXPECT_NEAR(parameter("AN_CADENCE")->GetValue(AMV_AVERAGE), 90.0, 0.5);
    EXPECT_NEAR(parameter("AN_FRCAVR")->GetValue(AMV_CURRENT), dForceSum / nCounting, 0.01 * dForceSum / nCounting);
    EXPECT_NEAR(parameter("AN_FSTR_WGT")->GetValue(AMV_AVERAGE), dForceSum / nCounting / 80.0, 0.05);
    EXPECT_NEAR(parameter("AN_HR_DIRECT")->GetValue(AMV_AVERAGE), 130.0, 0.5);
    EXPECT_NEAR(parameter("AN_LEFTPERSENT_BIKE")->GetValue(AMV_AVERAGE), 50.0, 0.5);
    EXPECT_GT(parameter("AN_POWAVR (CIRCLE)")->GetValue(AMV_CURRENT), 0.0);
}

} // namespace
