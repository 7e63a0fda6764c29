// Runs over recorded intervals: a model-A rider's ride recorded into a
// monitor file, saved, reopened as a stored file and analysed by the
// helper's run over an interval of the stored session, as the analysis
// side view asks for it.

#include "session/analysis/CAnalyseHelper.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/analysis/CMOAM.h"
#include "tests/session/analysis/AnalyseRideFixture.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using RideSignal = std::function<short(const CString& key, int nSample)>;

// Stands in for a module's parameter: what the run has written into the
// helper when the step reaches it.
class RecordingParameter : public CMOAM {
public:
    struct Seen {
        int nSample;
        int nDetectorFlags;
        float fCalibrated;
        SHORT nZeroed;
        SHORT nRaw;
    };

    explicit RecordingParameter(int nChannel) : m_nChannel(nChannel) {}

    void BindContext(CAnalyseHelper* pHelper) override { m_pHelper = pHelper; }
    void Step() override
    {
        const auto c = static_cast<INT_PTR>(m_nChannel);
        seen.push_back({m_pHelper->GetCurrentSample(), m_pHelper->GetDetectorFlags(),
                        m_pHelper->m_calibratedValues[c], m_pHelper->m_zeroedValues[c], m_pHelper->m_rawValues[c]});
    }

    std::vector<Seen> seen;

private:
    int m_nChannel;
    CAnalyseHelper* m_pHelper = nullptr;
};

// The recording services, which also note the sample the run is at when the
// bar moves and let a test act there while the run holds the thread.
class RunUiServices : public CRecordingUiServices {
public:
    void ProgressBegin(const CString& text, int maximum, int widthPercent) override
    {
        CRecordingUiServices::ProgressBegin(text, maximum, widthPercent);
        widths.push_back(widthPercent);
    }
    void ProgressSetPos(int pos) override
    {
        CRecordingUiServices::ProgressSetPos(pos);
        if (pHelper != nullptr)
            positionSamples.push_back(pHelper->GetCurrentSample());
        if (onSetPos)
            onSetPos(static_cast<int>(CallsOf(Kind::ProgressSetPos).size()));
    }

    const CAnalyseHelper* pHelper = nullptr;
    std::function<void(int nSetPosCalls)> onSetPos;
    std::vector<int> widths;
    std::vector<int> positionSamples;
};

std::vector<int> Values(const std::vector<CRecordingUiServices::Call>& calls)
{
    std::vector<int> values;
    for (const CRecordingUiServices::Call& call : calls)
        values.push_back(static_cast<int>(call.type));
    return values;
}

std::vector<std::string> Texts(const std::vector<CRecordingUiServices::Call>& calls)
{
    std::vector<std::string> texts;
    for (const CRecordingUiServices::Call& call : calls)
        texts.push_back(call.text.str());
    return texts;
}

CMOPFL_AnalyseModule* ModuleOf(const CMOPFL* pFile, const char* key)
{
    for (CMOPFL_AnalyseModule* pModule : ModulesOf(pFile)) {
        if (pModule->m_strModuleType == key)
            return pModule;
    }
    return nullptr;
}

// Two zones over 0-1000, and a histogram state no recount leaves behind.
CMOMVX_Zones* MarkedZones()
{
    auto* pZones = new CMOMVX_Zones;
    pZones->SetRangeX(0.0, 1000.0);
    for (const double dFrom : {0.0, 500.0}) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(dFrom, dFrom + 500.0);
        pZones->InsertChild(pZone, -1, FALSE);
    }
    pZones->SetRangeY(-7.0, 777.0);
    return pZones;
}

BOOL ZonesRecounted(const CMOPFL_AnalyseModule& module)
{
    return module.GetZones()->GetMinY() != -7.0;
}

} // namespace

class AnalyseRunTest : public AnalyseHelperTest {
protected:
    void SetUp() override
    {
        AnalyseHelperTest::SetUp();
        user::ResetInputState();
        AfxSetUiServices(&m_runUi);
        SetSetting("Setup_Analysis_OnOff", 1);
    }
    void TearDown() override
    {
        user::ResetInputState();
        AnalyseHelperTest::TearDown();
    }

    void Execute(const char* sql)
    {
        ParametersDatabase()->Execute(sql);
    }

    // A live session of the rider with nSamples base samples of the signal,
    // saved, and the file reopened as a stored file.
    CMOPFL_Recall* RecordAndReopen(const RideSignal& signal, int nSamples)
    {
        CMOPFL_Monitor* pMonitor = OpenMonitor();
        FillLiveContainers(pMonitor, nSamples, signal);
        pMonitor->SetModified(TRUE, TRUE, FALSE);
        pMonitor->Save();
        m_monitor.reset();
        return OpenStored();
    }

    static CMOPFL_Session* SessionOf(const CMOPFL* pFile)
    {
        const CMOID sessionId(3650, 49);
        return dynamic_cast<CMOPFL_Session*>(pFile->FindDescendant(&sessionId));
    }

    // The stored session's container of the key.
    static CMOPFL_SignalContainer* ContainerOf(const CMOPFL* pFile, const char* key)
    {
        const CMOID containerId(CMOPFL_SignalContainer::TypeId, 0);
        const CMOPFL_Session* pSession = SessionOf(pFile);
        for (CMorvexObj* pNode = pSession != nullptr ? pSession->NextDescendant(&containerId, -1, nullptr) : nullptr;
             pNode != nullptr; pNode = pSession->NextDescendant(&containerId, -1, pNode)) {
            if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pNode);
                pContainer != nullptr && pContainer->m_strCDType == key)
                return pContainer;
        }
        return nullptr;
    }

    // A new interval of the file's stored session.
    CMOPFL_Interval* AddInterval(const CMOPFL* pFile, int nStart, int nEnd)
    {
        CMOPFL_Session* pSession = SessionOf(pFile);
        if (pSession == nullptr)
            return nullptr;
        auto* pInterval = new CMOPFL_ReInterval;
        pInterval->m_nStartSample = nStart;
        pInterval->m_nEndSample = nEnd;
        CMorvexObj* pParent = pSession->GetIntervals() != nullptr ? pSession->GetIntervals() : pSession;
        pParent->InsertChild(pInterval, -1, FALSE);
        return pInterval;
    }

    CAnalyseHelper& HelperOf(CMOPFL* pFile)
    {
        m_helper = std::make_unique<CAnalyseHelper>();
        m_helper->SetDocumentFile(pFile);
        m_runUi.pHelper = m_helper.get();
        return *m_helper;
    }

    // Takes over the parameter of the stroke number, the first module of
    // model A's group 1, sub-group 0; it watches the channel of the key.
    RecordingParameter* RecordChannel(CMOPFL* pFile, const char* key)
    {
        CMOPFL_AnalyseModule* pModule = ModuleOf(pFile, "AN_STRNR");
        const int nChannel = pFile->FindTransferSignalIndex(key);
        if (pModule == nullptr || nChannel < 1)
            return nullptr;
        auto* pParameter = new RecordingParameter(nChannel);
        pModule->SetParameter(pParameter);
        pParameter->SetAnalyseModule(pModule);
        return pParameter;
    }

    // Clears what came before, runs, and answers how often 101 came.
    int Run(int nAnalysisType, int nWindowSeconds, const CMOPFL_Interval* pInterval)
    {
        m_runUi.Clear();
        m_runUi.widths.clear();
        m_runUi.positionSamples.clear();
        m_frame.broadcasts.clear();
        m_helper->RunAnalysisCommand(1, nAnalysisType, nWindowSeconds, pInterval);
        const std::vector<int> codes = m_frame.BroadcastCodes();
        return static_cast<int>(std::count(codes.begin(), codes.end(), UPD_ANALYSIS_FINISHED));
    }

    RunUiServices m_runUi;
    CRecordingMainFrame m_frame;
};

// Speed 2 over 2000 samples: every tenth sample from the start, the last
// flag on the last one only, and the bar a step of 5 every 10 iterations;
// the other speeds and lengths by the same rules, the bar never past 100.
TEST_F(AnalyseRunTest, TheRunStepsTheIntervalByTheSpeedAndMovesTheBarAtMostTwentyTimes)
{
    struct Row {
        int nSpeed, nStart, nEnd;
        int nStep, nSamples, nProgressInterval, nBarSteps;
    };
    CMOPFL_Recall* pRecall = RecordAndReopen(RideSample, 4000);
    CAnalyseHelper& helper = HelperOf(pRecall);
    RecordingParameter* pParameter = RecordChannel(pRecall, "CD_FORCE");
    ASSERT_NE(pParameter, nullptr);
    for (const Row& row : {
             Row{2, 1000, 3000, 10, 200, 10, 20},
             Row{2, 1000, 2995, 10, 200, 9, 20},  // 23 candidates, the bar stops at 100
             Row{1, 0, 2000, 5, 400, 20, 20},
             Row{0, 500, 520, 1, 20, 1, 20},
             Row{7, 500, 530, 1, 30, 1, 20},      // an unknown speed steps every sample
             Row{0, 500, 510, 1, 10, 0, 0},       // too short for the bar
         }) {
        SCOPED_TRACE(testing::Message() << "speed " << row.nSpeed << ", " << row.nStart << "-" << row.nEnd);
        SetSetting("Setup_Analysis_Speed", row.nSpeed);
        pParameter->seen.clear();
        // Time mode with a window longer than the interval: only the last
        // flag forces a window end.
        EXPECT_EQ(Run(0, 60, AddInterval(pRecall, row.nStart, row.nEnd)), 1);
        ASSERT_TRUE(helper.IsTimeMode());

        ASSERT_EQ(pParameter->seen.size(), static_cast<size_t>(row.nSamples));
        std::vector<int> ticks;
        for (size_t i = 0; i < pParameter->seen.size(); ++i) {
            const RecordingParameter::Seen& seen = pParameter->seen[i];
            ASSERT_EQ(seen.nSample, row.nStart + static_cast<int>(i) * row.nStep) << i;
            ASSERT_EQ(seen.nRaw, RideSample("CD_FORCE", seen.nSample)) << i;
            if ((seen.nDetectorFlags & PERIODE_TIME_TICK) != 0)
                ticks.push_back(seen.nSample);
        }
        EXPECT_EQ(ticks, std::vector<int>{pParameter->seen.back().nSample});

        std::vector<int> positions, samples;
        for (int i = 0; i < row.nBarSteps; ++i) {
            positions.push_back(5 * (i + 1));
            samples.push_back(row.nStart + i * row.nProgressInterval * row.nStep);
        }
        EXPECT_EQ(Values(m_runUi.CallsOf(CRecordingUiServices::Kind::ProgressSetPos)), positions);
        EXPECT_EQ(m_runUi.positionSamples, samples);
        EXPECT_EQ(Texts(m_runUi.CallsOf(CRecordingUiServices::Kind::ProgressBegin)),
                  std::vector<std::string>{"Analyse in process... (Press ESCAPE to break)"});
        EXPECT_EQ(Values(m_runUi.CallsOf(CRecordingUiServices::Kind::ProgressBegin)), std::vector<int>{100});
        EXPECT_EQ(m_runUi.widths, std::vector<int>{20});
        EXPECT_EQ(m_runUi.CallsOf(CRecordingUiServices::Kind::ProgressEnd).size(), 1u);
        EXPECT_EQ(m_runUi.CallsOf(CRecordingUiServices::Kind::BeginWaitCursor).size(), 1u);
        EXPECT_EQ(m_runUi.waitCursorDepth, 0);
        EXPECT_EQ(helper.GetCurrentSample(), pParameter->seen.back().nSample);
    }
}

TEST_F(AnalyseRunTest, OnlyCommandOneRuns)
{
    CMOPFL_Recall* pRecall = RecordAndReopen(RideSample, 400);
    CAnalyseHelper& helper = HelperOf(pRecall);
    const CMOPFL_Interval* pInterval = AddInterval(pRecall, 0, 400);
    for (const int nCommand : {0, 2, -1}) {
        m_frame.broadcasts.clear();
        m_runUi.Clear();
        helper.RunAnalysisCommand(nCommand, 255, 0, pInterval);
        EXPECT_EQ(m_frame.broadcasts.size(), 0u) << nCommand;
        EXPECT_EQ(m_runUi.calls.size(), 0u) << nCommand;
    }
    EXPECT_EQ(Run(255, 0, pInterval), 1);
}

// A completed run sends 101 once and recounts the zones, also when it
// analyses nothing; an interval whose start is not below its end, or the
// analysis switched off, leaves the modules empty and the containers gone.
TEST_F(AnalyseRunTest, EveryRunThatIsNotBrokenEndsWithTheClosingSteps)
{
    struct Row {
        const char* what;
        int nStart, nEnd;
        int nOnOff;
        BOOL bValues;
    };
    SetSetting("Setup_Analysis_Speed", 0);
    CMOPFL_Recall* pRecall = RecordAndReopen(RideSample, kRideSamples);
    CAnalyseHelper& helper = HelperOf(pRecall);
    CMOPFL_AnalyseModule* pForce = ModuleOf(pRecall, "AN_FRCAVR");
    ASSERT_NE(pForce, nullptr);
    const int nStrokes = CounterChanges("CD_DIST_LEFT_LEG", 0, 1);
    for (const Row& row : {Row{"whole ride", 0, kRideSamples, 1, TRUE}, Row{"empty", 3000, 3000, 1, FALSE},
                           Row{"reversed", 3000, 1000, 1, FALSE}, Row{"whole ride again", 0, kRideSamples, 1, TRUE},
                           Row{"analysis off", 0, kRideSamples, 0, FALSE}}) {
        SCOPED_TRACE(row.what);
        SetSetting("Setup_Analysis_OnOff", row.nOnOff);
        pForce->SetZones(MarkedZones());
        EXPECT_EQ(Run(1, 0, AddInterval(pRecall, row.nStart, row.nEnd)), 1);
        EXPECT_EQ(ModulesWithOtherCounts(pRecall, row.bValues ? nStrokes : 0), std::vector<std::string>{});
        EXPECT_TRUE(ZonesRecounted(*pForce));
        EXPECT_FALSE(helper.IsBroken());
        // A later reset (as a broken table fill makes it) binds the
        // parameters again: the channel slots stay, without containers.
        EXPECT_NO_THROW(helper.ResetAnalysis());
        ASSERT_EQ(helper.m_containers.GetSize(), helper.m_rawValues.GetSize());
        ASSERT_GT(helper.m_containers.GetSize(), 1);
        for (INT_PTR c = 0; c < helper.m_containers.GetSize(); ++c)
            EXPECT_EQ(helper.m_containers[c], nullptr) << c;
        EXPECT_EQ(m_runUi.waitCursorDepth, 0);
    }
}

// ESC while the run holds the thread: pressed when the bar takes its third
// step, seen by the watcher before the run goes on. The run stops at the
// next sample, shows "Breaking...", clears the analysis and neither
// recounts the zones nor sends 101; broken stays set until the next run.
TEST_F(AnalyseRunTest, EscapeBreaksTheRunAtTheNextSampleAndClearsTheAnalysis)
{
    SetSetting("Setup_Analysis_Speed", 0);
    CMOPFL_Recall* pRecall = RecordAndReopen(RideSample, kRideSamples);
    CAnalyseHelper& helper = HelperOf(pRecall);
    const CMOPFL_Interval* pInterval = AddInterval(pRecall, 0, kRideSamples);
    CMOPFL_AnalyseModule* pForce = ModuleOf(pRecall, "AN_FRCAVR");
    ASSERT_NE(pForce, nullptr);
    ASSERT_EQ(Run(1, 0, pInterval), 1);
    ASSERT_GT(pForce->GetValueCount(), 0);
    pForce->SetZones(MarkedZones());

    const int nProgressInterval = kRideSamples / 20;
    int nSeenAtPress = -1;
    m_runUi.onSetPos = [&](int nCalls) {
        if (nCalls != 3)
            return;
        nSeenAtPress = helper.GetCurrentSample();
        user::InjectKey(VK_ESCAPE, true);
        // The watcher looks every 50 ms; a loaded machine may take longer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!helper.IsBreakRequested() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    EXPECT_EQ(Run(1, 0, pInterval), 0);
    m_runUi.onSetPos = nullptr;
    user::InjectKey(VK_ESCAPE, false);

    EXPECT_EQ(nSeenAtPress, 2 * nProgressInterval);
    EXPECT_TRUE(helper.IsBroken());
    EXPECT_EQ(helper.GetCurrentSample(), nSeenAtPress);
    EXPECT_EQ(Texts(m_runUi.CallsOf(CRecordingUiServices::Kind::ProgressSetText)),
              std::vector<std::string>{"Breaking..."});
    EXPECT_EQ(Values(m_runUi.CallsOf(CRecordingUiServices::Kind::ProgressSetPos)), (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(m_runUi.CallsOf(CRecordingUiServices::Kind::ProgressEnd).size(), 1u);
    EXPECT_EQ(m_runUi.waitCursorDepth, 0);
    EXPECT_EQ(ModulesWithOtherCounts(pRecall, 0), std::vector<std::string>{});
    EXPECT_FALSE(ZonesRecounted(*pForce));
    // The watcher was stopped: a new one starts.
    EXPECT_TRUE(helper.StartEscWatcher());
    helper.StopEscWatcher();

    // The next run clears the break and completes.
    EXPECT_EQ(Run(1, 0, pInterval), 1);
    EXPECT_FALSE(helper.IsBroken());
    EXPECT_GT(pForce->GetValueCount(), 0);
    EXPECT_TRUE(ZonesRecounted(*pForce));
}

namespace {

// A force signal that no plain sample can stand in for a mean of five.
short UnevenForce(int nSample)
{
    return static_cast<short>((nSample * nSample * 7 + nSample * 13) % 1000);
}

} // namespace

// With the device's filter on and MAXPERIODEFREQ 50 the half window is 2:
// each calibrated and zeroed value is the mean of the three raw samples up
// to the index, as the live step takes it, cut at sample 0 and divided by
// the samples summed there.
TEST_F(AnalyseRunTest, TheFilterTakesTheMeanOfTheSamplesUpToTheIndex)
{
    struct Row {
        const char* what;
        std::vector<const char*> sql;
        int nHalf;
    };
    struct Interval {
        int nStart, nEnd;
    };
    SetSetting("Setup_Analysis_Speed", 0);
    CMOPFL_Recall* pRecall = RecordAndReopen(
        [](const CString& key, int n) { return key == "CD_FORCE" ? UnevenForce(n) : RideSample(key, n); }, 2000);
    CAnalyseHelper& helper = HelperOf(pRecall);
    RecordingParameter* pParameter = RecordChannel(pRecall, "CD_FORCE");
    ASSERT_NE(pParameter, nullptr);
    CMOPFL_SignalContainer* pForce = ContainerOf(pRecall, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    for (const Row& row : {
             Row{"MAXPERIODEFREQ 50", {"UPDATE [SUBDEVICES] SET MaxPeriodeFreq = 50 WHERE Type = 'SDE_ZENTROVA'"}, 2},
             Row{"MAXPERIODEFREQ 25", {"UPDATE [SUBDEVICES] SET MaxPeriodeFreq = 25 WHERE Type = 'SDE_ZENTROVA'"}, 4},
             Row{"the shipped MAXPERIODEFREQ 200",
                 {"UPDATE [SUBDEVICES] SET MaxPeriodeFreq = 200 WHERE Type = 'SDE_ZENTROVA'"}, 0},
             Row{"filter off, MAXPERIODEFREQ 50",
                 {"UPDATE [DEVICES] SET EnableFilterPeriodeSignalForAnalyse = 0 WHERE Type = 'DE_ZENTROVA'",
                  "UPDATE [SUBDEVICES] SET MaxPeriodeFreq = 50 WHERE Type = 'SDE_ZENTROVA'"},
                 0},
         }) {
        SCOPED_TRACE(row.what);
        for (const char* sql : row.sql)
            Execute(sql);
        pRecall->LoadDeviceSettings(-1, 0);
        // A zero above some means: the zeroed value is cut toward zero.
        pForce->m_nOffset = 500;

        for (const Interval& interval : {Interval{0, 2000}, Interval{100, 200}}) {
            SCOPED_TRACE(testing::Message() << interval.nStart << "-" << interval.nEnd);
            pParameter->seen.clear();
            ASSERT_EQ(Run(1, 0, AddInterval(pRecall, interval.nStart, interval.nEnd)), 1);
            ASSERT_EQ(pParameter->seen.size(), static_cast<size_t>(interval.nEnd - interval.nStart));
            int nWrong = 0;
            for (const RecordingParameter::Seen& seen : pParameter->seen) {
                const int n = seen.nSample;
                long long nSum = 0;
                int nCount = 0;
                for (int k = std::max(0, n - row.nHalf); k <= n; ++k) {
                    nSum += UnevenForce(k);
                    ++nCount;
                }
                const double dMean = static_cast<double>(nSum) / nCount;
                const bool bRight = seen.nRaw == UnevenForce(n) &&
                                    seen.fCalibrated == static_cast<float>(pForce->CalibrateSample(dMean, TRUE)) &&
                                    seen.nZeroed == static_cast<SHORT>(std::trunc(dMean - 500.0));
                if (!bRight && ++nWrong <= 5)
                    ADD_FAILURE() << "sample " << n << ": " << seen.fCalibrated << ", " << seen.nZeroed;
            }
            EXPECT_EQ(nWrong, 0);
        }
    }
    EXPECT_FALSE(helper.IsBroken());
}

// The filter's edges on a ramp 0, 10, 20, ...: the first sample itself at
// sample 0, inside the ramp one sample late (the window's middle).
TEST_F(AnalyseRunTest, OnARampTheFilteredEdgesAreMeansOfTheSamplesSummed)
{
    SetSetting("Setup_Analysis_Speed", 0);
    Execute("UPDATE [SUBDEVICES] SET MaxPeriodeFreq = 50 WHERE Type = 'SDE_ZENTROVA'");
    CMOPFL_Recall* pRecall = RecordAndReopen(
        [](const CString& key, int n) { return key == "CD_FORCE" ? static_cast<short>(10 * n) : RideSample(key, n); },
        2000);
    CAnalyseHelper& helper = HelperOf(pRecall);
    RecordingParameter* pParameter = RecordChannel(pRecall, "CD_FORCE");
    ASSERT_NE(pParameter, nullptr);
    CMOPFL_SignalContainer* pForce = ContainerOf(pRecall, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    pForce->m_nOffset = 0;
    ASSERT_EQ(Run(1, 0, AddInterval(pRecall, 0, 1000)), 1);
    ASSERT_EQ(pParameter->seen.size(), 1000u);
    struct Row {
        int nSample;
        double dMean;
    };
    for (const Row& row : {Row{0, 0.0}, Row{1, 5.0} /* (0 + 10) / 2 */, Row{2, 10.0}, Row{500, 4990.0},
                           Row{998, 9970.0} /* (9960 + 9970 + 9980) / 3 */, Row{999, 9980.0}}) {
        SCOPED_TRACE(row.nSample);
        const RecordingParameter::Seen& seen = pParameter->seen.at(static_cast<size_t>(row.nSample));
        ASSERT_EQ(seen.nSample, row.nSample);
        EXPECT_EQ(seen.nZeroed, static_cast<SHORT>(row.dMean));
        EXPECT_EQ(seen.fCalibrated, static_cast<float>(pForce->CalibrateSample(row.dMean, TRUE)));
        EXPECT_EQ(seen.nRaw, 10 * row.nSample);
    }
    EXPECT_FALSE(helper.IsBroken());
}

// Time mode on a stored file: the interval's first sample starts a period in
// every group and sub-group (sub-group 0 included, where model A's modules
// detect), each window end appends (start, unset, end) and starts the next,
// and the last sample closes the last window.
TEST_F(AnalyseRunTest, InTimeModeTheFirstSampleStartsAPeriodInEveryRecordAndEachWindowEndAppendsOne)
{
    // A second sub-group of group 1, so that there is more than one record.
    Execute("INSERT INTO [PAMSTODEVICE] (ID, SubDeviceType, ComponentType, Name, ShortName, Unit, Description, "
            "Color, Sort, [Group], SubGroup, ComponentsList, DisplayActive, Analyse, AnalyseActive, OutputFormat) "
            "VALUES (900, 'SDE_ZENTROVA', 'AN_STRNR', 'Strokes 1', 'S1', '-', '-', 255, 900, 1, 1, 'CD_NONE', 1, 1, "
            "1, 'OF_VALUE')");
    SetSetting("Setup_Analysis_Speed", 0);
    CMOPFL_Recall* pRecall = RecordAndReopen(RideSample, 2000);
    CAnalyseHelper& helper = HelperOf(pRecall);
    ASSERT_EQ(Run(0, 1, AddInterval(pRecall, 300, 1500)), 1);
    ASSERT_TRUE(helper.IsTimeMode());
    ASSERT_EQ(helper.GetTimeWindow(), 200);

    CPeriodesHelper& periodes = helper.GetPeriodes();
    std::vector<std::pair<int, int>> records;
    for (int nGroup = 0; nGroup <= periodes.GetMaxGroup(); ++nGroup) {
        const CMOPFL_GroupPeriodes* pGroup = periodes.GetGroupPeriodes(nGroup);
        for (int nSubGroup = 0; pGroup != nullptr && nSubGroup <= pGroup->GetMaxSubGroup(); ++nSubGroup) {
            if (periodes.GetSubGroupPeriodes(nGroup, nSubGroup) != nullptr)
                records.emplace_back(nGroup, nSubGroup);
        }
    }
    ASSERT_EQ(records, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
    for (const auto& [nGroup, nSubGroup] : records) {
        SCOPED_TRACE(testing::Message() << "record " << nGroup << "/" << nSubGroup);
        // Windows of 200 samples from 300; the last one ends at 1499.
        std::vector<std::vector<int>> expected;
        for (int nFrom = 300; nFrom < 1500; nFrom += 200)
            expected.push_back({nFrom, CPeriodeInfo::NoMark, std::min(nFrom + 200, 1499)});
        std::vector<std::vector<int>> periods;
        for (int i = 0; i < periodes.GetPeriodeCount(nGroup, nSubGroup); ++i) {
            const CPeriodeInfo* pPeriode = periodes.GetPeriode(nGroup, nSubGroup, i);
            periods.push_back({pPeriode->m_nStart, pPeriode->m_nMiddle, pPeriode->m_nEnd});
        }
        EXPECT_EQ(periods, expected);
        EXPECT_EQ(periodes.GetPeriodePoint(nGroup, nSubGroup, CMOPFL_SubGroupPeriodes::MarkStart), 1499);
    }
}

// Stroke mode on a stored file of a device that analyses from the first
// sample: the first period starts at the interval's start, every half stroke
// sets the middle and every stroke end appends the period.
TEST_F(AnalyseRunTest, InStrokeModeEachStrokeEndAppendsAPeriodWithItsHalfStroke)
{
    SetSetting("Setup_Analysis_Speed", 0);
    CMOPFL_Recall* pRecall = RecordAndReopen(RideSample, kRideSamples);
    ASSERT_NE(pRecall->GetStartAnalyseWithFirstSample(), 0);
    CAnalyseHelper& helper = HelperOf(pRecall);
    // From 1100 the right counter moves before the left one ends the first stroke.
    ASSERT_EQ(Run(1, 0, AddInterval(pRecall, 1100, 5000)), 1);
    ASSERT_FALSE(helper.IsTimeMode());

    const int nStrokes = ModuleOf(pRecall, "AN_STRNR")->GetValueCount();
    ASSERT_GT(nStrokes, 10);
    const CPeriodesHelper& periodes = helper.GetPeriodes();
    ASSERT_EQ(periodes.GetPeriodeCount(1, 0), nStrokes);
    EXPECT_EQ(periodes.GetPeriode(1, 0, 0)->m_nStart, 1100);
    for (int i = 0; i < nStrokes; ++i) {
        const CPeriodeInfo* pPeriode = periodes.GetPeriode(1, 0, i);
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_EQ(pPeriode->m_nStart, periodes.GetPeriode(1, 0, i - 1)->m_nEnd);
        }
        // The right counter moves half a revolution after the left one.
        EXPECT_GT(pPeriode->m_nMiddle, pPeriode->m_nStart);
        EXPECT_LT(pPeriode->m_nMiddle, pPeriode->m_nEnd);
        EXPECT_NE(RideSample("CD_DIST_LEFT_LEG", pPeriode->m_nEnd), RideSample("CD_DIST_LEFT_LEG", pPeriode->m_nEnd - 1));
    }
}

// A session recorded through the live step (each record two base samples),
// saved, reopened and analysed at speed 0 with the filter off: the run
// commits the strokes and values the live step committed. The device here
// does not count the first period of a stored file as complete, as live
// never does.
TEST_F(AnalyseRunTest, RecallAgreesWithLive)
{
    Execute("UPDATE [DEVICES] SET EnableFilterPeriodeSignalForAnalyse = 0, StartAnalyseWithFirstSample = 0 "
            "WHERE Type = 'DE_ZENTROVA'");
    SetSetting("Setup_Analysis_Type", 1);
    SetSetting("Setup_Analysis_Speed", 0);
    CMOPFL_Monitor* pMonitor = OpenMonitor();
    FillLiveContainers(pMonitor, kRideSamples, [](const CString& key, int n) { return RideSample(key, n - n % 2); });
    Prepare(pMonitor, 255, -1, pMonitor->GetPeriodeSearchType());
    for (int nRecord = 0; nRecord < kRideSamples / 2; ++nRecord) {
        WriteSample(2 * nRecord);
        m_helper->AnalyseSample(-1, &m_helper->GetPeriodes(), nullptr, nullptr, FALSE);
    }
    auto keyOf = [](const CMOPFL_AnalyseModule* pModule) {
        return pModule->m_strModuleType.str() + "/" + std::to_string(pModule->m_nGroup) + "/" +
               std::to_string(pModule->m_nSubGroup);
    };
    std::map<std::string, std::vector<double>> committed;
    for (const CMOPFL_AnalyseModule* pModule : ModulesOf(pMonitor)) {
        std::vector<double>& values = committed[keyOf(pModule)];
        for (INT_PTR i = 0; i < pModule->GetValueCount(); ++i)
            values.push_back(pModule->m_values[i]);
    }
    const size_t nLiveStrokes = committed["AN_STRNR/1/0"].size();
    ASSERT_GT(nLiveStrokes, 80u);
    m_helper.reset();
    pMonitor->SetModified(TRUE, TRUE, FALSE);
    pMonitor->Save();
    m_monitor.reset();

    CMOPFL_Recall* pRecall = OpenStored();
    HelperOf(pRecall);
    ASSERT_EQ(Run(255, 0, AddInterval(pRecall, 0, kRideSamples)), 1);
    std::vector<std::string> differ;
    size_t nCompared = 0;
    for (const CMOPFL_AnalyseModule* pModule : ModulesOf(pRecall)) {
        const std::string key = keyOf(pModule);
        const auto found = committed.find(key);
        // Live shows the modules to display, a stored file those to analyse.
        // The elapsed steps count analysed samples, and a live record is two.
        if (found == committed.end() || pModule->m_strModuleType == "AN_ELPSTM")
            continue;
        ++nCompared;
        const std::vector<double>& values = found->second;
        if (static_cast<size_t>(pModule->GetValueCount()) != values.size()) {
            differ.push_back(key + ": " + std::to_string(pModule->GetValueCount()) + " strokes, live " +
                             std::to_string(values.size()));
            continue;
        }
        for (size_t i = 0; i < values.size(); ++i) {
            const double dRecall = pModule->m_values[static_cast<INT_PTR>(i)];
            const bool bSame = std::isfinite(values[i])
                                   ? std::fabs(dRecall - values[i]) <= 1e-9 * std::max(1.0, std::fabs(values[i]))
                                   : !std::isfinite(dRecall);
            if (!bSame) {
                differ.push_back(key + " stroke " + std::to_string(i + 1) + ": " + std::to_string(dRecall) +
                                 ", live " + std::to_string(values[i]));
                break;
            }
        }
    }
    EXPECT_EQ(differ, std::vector<std::string>{});
    EXPECT_GT(nCompared, committed.size() / 2);
    EXPECT_EQ(static_cast<size_t>(ModuleOf(pRecall, "AN_STRNR")->GetValueCount()), nLiveStrokes);
}

// A recording that begins a quarter of a revolution before the pedal's
// reference, analysed from its first sample as the device asks: the cut
// first stroke keeps its period and its place in every module, without a
// value, and no module takes an extreme or an average from it.
TEST_F(AnalyseRunTest, AStrokeCutByTheStartOfTheRecordingSetsNoExtremeAndNoAverage)
{
    SetSetting("Setup_Analysis_Type", 1);
    SetSetting("Setup_Analysis_Speed", 0);
    // The left counter first moves at sample 51: a stroke of 0.255 s, 235 rpm.
    constexpr int kShift = 83;
    CMOPFL_Recall* pRecall =
        RecordAndReopen([](const CString& key, int n) { return RideSample(key, n + kShift); }, kRideSamples - kShift);
    ASSERT_NE(pRecall->GetStartAnalyseWithFirstSample(), 0);
    CAnalyseHelper& helper = HelperOf(pRecall);
    ASSERT_EQ(Run(1, 0, AddInterval(pRecall, 0, kRideSamples - kShift)), 1);

    const int nStrokes = ModuleOf(pRecall, "AN_STRNR")->GetValueCount();
    ASSERT_GT(nStrokes, 80);
    ASSERT_EQ(helper.GetPeriodes().GetPeriodeCount(1, 0), nStrokes);
    EXPECT_EQ(helper.GetPeriodes().GetPeriode(1, 0, 0)->m_nStart, 0) << "the analysis still starts at sample 0";
    EXPECT_EQ(ModulesWithOtherCounts(pRecall, nStrokes), std::vector<std::string>{});
    EXPECT_EQ(ModuleOf(pRecall, "AN_STRNR")->GetValues()[1], 2.0);

    struct Steady {
        const char* key;
        double dValue;  // of every whole stroke of the ride; 0: only steady
    };
    const Steady steady[] = {{"AN_CADENCE", 90.0},         {"AN_CADENCEAVR", 90.0}, {"AN_CADENCEPEAK", 90.0},
                             {"AN_FRCPERSTR", 0.0},        {"AN_FRCAVR", 0.0},      {"AN_FRCPEAKPERSTROKE", 0.0},
                             {"AN_LEFTPERSENT_BIKE", 50.0}};
    for (const Steady& row : steady) {
        SCOPED_TRACE(row.key);
        CMOPFL_AnalyseModule* pModule = ModuleOf(pRecall, row.key);
        ASSERT_NE(pModule, nullptr);
        EXPECT_FALSE(std::isfinite(pModule->GetValues()[0])) << pModule->GetValues()[0];
        const auto* pParameter = dynamic_cast<const CMOAM*>(pModule->GetParameter());
        ASSERT_NE(pParameter, nullptr);
        const double dMax = pParameter->GetValue(AMV_MAXIMUM);
        const double dMin = pParameter->GetValue(AMV_MINIMUM);
        const double dAverage = pParameter->GetValue(AMV_AVERAGE);
        ASSERT_TRUE(std::isfinite(dMax) && std::isfinite(dMin) && std::isfinite(dAverage));
        EXPECT_NE(pParameter->GetMaximumStroke(), 1);
        EXPECT_LE(dMax, dMin * 1.02) << dMin;
        EXPECT_LE(dMin, dAverage * 1.0001);
        EXPECT_LE(dAverage, dMax * 1.0001);
        if (row.dValue != 0.0) {
            EXPECT_NEAR(dAverage, row.dValue, row.dValue * 0.02);
        }
    }
}
