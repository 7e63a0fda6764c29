// The monitor road end to end: a simulated model-A bike on a pseudo-terminal,
// the FTDI worker, the communication object's ring, WM_COMM_PACKET to the
// live signals page of a monitor document, the live session's containers
// and the document's analysis helper; then the session saved,
// reopened as a stored file and analysed again. The ride is scripted, so
// every per-stroke value has a known truth.

#include "tests/session/analysis/AnalyseRideFixture.h"

#include "config/CMOMVX_Devices.h"
#include "db/CMPA_PAMsParametersSet.h"
#include "device/CComHelper.h"
#include "device/CCommWorkerFtdi.h"
#include "device/CCommunicationZentRova.h"
#include "device/CPersonComHelper.h"
#include "platform/afx/CWnd.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"
#include "device/CDeviceGuiDispatcher.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/analysis/CPeriodesHelper.h"
#include "tests/support/RecordedRideHour.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

namespace {

constexpr int kSerial = 25000042;
constexpr int kForceOffset = 40;
constexpr float kCrankLengthMm = 175.0f;
constexpr int kRecordsPerSecond = 100;
constexpr double kRecordSeconds = 1.0 / kRecordsPerSecond;

// 90 rpm for five minutes, then 100 rpm for one: 450 + 100 revolutions
// in 36 000 live messages.
const std::vector<bikesim::RideSegment> kRide = {{300, 90, 600, 120}, {60, 100, 600, 120}};
constexpr int kRideRecords = 360 * kRecordsPerSecond;
constexpr int kRideRevolutions = 450 + 100;

// The recorded byte stream of kRide (morvex_bikesim_a --record).
std::string RecordedRide()
{
    std::ifstream in(MORVEX_ROAD_DATA_DIR "/ride-90-100.bin", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The model-A live page as the frame makes it, counting what reaches it:
// the live messages, the strokes and half strokes of its live step, and
// the refreshes of the read-outs of a stroke.
class CRoadPage : public CPFL_View_Signals_Monitor_ZentRova {
public:
    LRESULT OnDevicePacket(WPARAM wParam, LPARAM lParam) override
    {
        const auto* pSlot = reinterpret_cast<const CommPacketSlot*>(wParam);
        const bool bLive = IsMonitoring() && pSlot != nullptr && pSlot->words[2] == COMMMSG_LIVE_SAMPLES;
        const int nBefore = GetSampleIndex();
        const LRESULT nResult = CPFL_View_Signals_Monitor_ZentRova::OnDevicePacket(wParam, lParam);
        if (bLive && GetSampleIndex() != nBefore)
            ++nLivePackets;
        return nResult;
    }
    int StepLive(CAnalyseHelper& helper) override
    {
        const int nFlags = CPFL_View_Signals_Monitor_ZentRova::StepLive(helper);
        if ((nFlags & PERIODE_MIDDLE) != 0)
            ++nHalfStrokes;
        else if ((nFlags & PERIODE_END) != 0)
            ++nStrokes;
        return nFlags;
    }
    void RefreshDisplay(int nUpdateClass) override
    {
        if (nUpdateClass == RefreshEveryStroke && onStrokeEnded)
            onStrokeEnded();
    }
    std::atomic<int> nLivePackets{0};
    int nStrokes = 0;
    int nHalfStrokes = 0;
    std::function<void()> onStrokeEnded;
};

// The keys of the values the tests compare.
const std::vector<const char*> kComparedKeys = {
    "AN_CADENCE", "AN_HR_DIRECT", "AN_FRCPERSTR", "AN_FRCPEAKPERSTROKE", "AN_POWPERSTR (CIRCLE)",
    "AN_WRKPERSTR (CIRCLE)", "AN_LEFTPERSENT_BIKE", "AN_RIGHTPERSENT_BIKE", "AN_LEFTANGLETOFORCEPEAK_BIKE",
    "AN_RIGHTANGLETOFORCEPEAK_BIKE", "AN_LEFTTIMETOFORCEPEAK_BIKE", "AN_RIGHTTIMETOFORCEPEAK_BIKE"};

using StrokeValues = std::map<std::string, std::vector<double>>;

StrokeValues ValuesOf(const CMOPFL* pFile)
{
    StrokeValues values;
    for (CMOPFL_AnalyseModule* pModule : ModulesOf(pFile)) {
        const CMODoubleArray& stored = pModule->GetValues();
        values[pModule->m_strModuleType.str()].assign(stored.GetData(), stored.GetData() + stored.GetSize());
    }
    return values;
}

// The truth of the script: the raw force a turn into the revolution, the
// mean of what counts (at or above the margin) once calibrated, and the
// share of the first half of the revolution (the left leg) in it.
struct ForceTruth {
    double dMean = 0.0;
    double dPeak = 0.0;
    double dLeftShare = 0.0;
};

ForceTruth TruthOf(const CMOPFL_SignalContainer& force, double dMargin, int nLeftPeak, int nRightPeak)
{
    constexpr int kPoints = 200000;
    double dSum = 0.0, dLeft = 0.0;
    int nCounting = 0;
    ForceTruth truth;
    for (int i = 0; i < kPoints; ++i) {
        const double dTurn = (i + 0.5) / kPoints;
        const int nPeak = dTurn < 0.5 ? nLeftPeak : nRightPeak;
        const double dRaw = kForceOffset + (nPeak - kForceOffset) * std::fabs(std::sin(2.0 * kPi * dTurn));
        const double dForce = force.CalibrateSample(dRaw, TRUE);
        truth.dPeak = std::max(truth.dPeak, dForce);
        if (dForce < dMargin)
            continue;
        dSum += dForce;
        dLeft += dTurn < 0.5 ? dForce : 0.0;
        ++nCounting;
    }
    truth.dMean = dSum / nCounting;
    truth.dLeftShare = 100.0 * dLeft / dSum;
    return truth;
}

class MonitorRoad : public AnalyseHelperTest {
protected:
    void SetUp() override
    {
        AnalyseHelperTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        // The device layer's GUI side, as the program installs it: it
        // writes the device's crank length into the rider's special field.
        CDeviceGuiDispatcher::Install();
        m_hParent = testsupport::CreateTargetWindow("MonitorRoadParent", &DefWindowProc);
        ASSERT_NE(m_hParent, nullptr);
        SetSetting("Setup_Analysis_Type", 1);   // recalled strokes as the live ones: stroke mode
        SetSetting("Setup_Analysis_Speed", 0);

        m_device.m_strSerialNumber = std::to_string(kSerial).c_str();
        m_device.m_nSerialNumber = kSerial;
        m_device.m_strDeviceType = "DE_ZENTROVA";
        m_device.m_dwVendorID = FTDI_VENDOR_ID;
        m_device.m_dwProductID = FTDI_PRODUCT_ID;
    }
    void TearDown() override
    {
        ClosePage();
        m_pPerson = nullptr;
        m_monitor.reset();
        m_bike.reset();
        CDeviceGuiDispatcher::Uninstall();
        ::unsetenv(Variable().c_str());
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        AnalyseHelperTest::TearDown();
    }

    static std::string Variable() { return "MORVEX_FTDI_PORT_" + std::to_string(kSerial); }

    // The bike on its pseudo-terminal, streaming the ride when bStream
    // (36 000 messages at 100 a second), else silent until written to.
    void StartBike(bool bStream, const std::vector<bikesim::RideSegment>& ride)
    {
        bikesim::ModelABikeSim::Options options;
        options.samplesPerSecond = kRecordsPerSecond;
        options.forceOffset = kForceOffset;
        options.crankLength = kCrankLengthMm;
        options.streamLimit = kRideRecords;
        options.ride = bikesim::Ride(ride);
        m_bike = std::make_unique<bikesim::ModelABikeSim>(options);
        m_bike->SetStreaming(false);
        ASSERT_TRUE(m_bike->Start());
        ::setenv(Variable().c_str(), m_bike->SlavePath().c_str(), 1);
        m_bStream = bStream;
    }

    // The monitor file of the rider in a monitor document, the model-A
    // live page on a window of the display, its device opened by the
    // document's helper with the page as target; then Connect: the page
    // asks for the device information and starts monitoring on its answer.
    void StartMonitoring()
    {
        CMOPFL_Monitor* pFile = OpenMonitor(false);
        m_pFile = pFile;
        const CMOID personId(3460, 9);
        m_pPerson = dynamic_cast<CMOPerson*>(pFile->FindDescendant(&personId));
        ASSERT_NE(m_pPerson, nullptr);
        // The rider's wrapper lets the device's requests reach the rider.
        m_pPerson->SetComHelper(std::make_unique<CPersonComHelper>(m_pPerson));

        m_document = std::make_unique<CPFL_Document_Monitor>();
        m_document->m_bAutoDelete = FALSE;
        m_document->m_pObjectTree = m_monitor.get();
        m_document->GetAnalyseHelper().SetDocumentFile(pFile);
        m_pPage = new CRoadPage;
        m_document->AddView(m_pPage);
        ASSERT_TRUE(m_pPage->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100),
                                    CWnd::FromHandle(m_hParent), 1, nullptr));
        m_pPage->OnInitialUpdate();
        m_pPage->GetClientRect(&m_pPage->m_rcPlot);

        CComHelper& helper = *m_document->GetComHelper();
        ASSERT_TRUE(helper.Open(&m_device.GetMutex(), m_pPage, m_pPerson, &m_device, 0));
        m_pCommunication = dynamic_cast<CCommunicationZentRova*>(helper.GetCommunication());
        ASSERT_NE(m_pCommunication, nullptr);
        auto* pWorker = dynamic_cast<CCommWorkerFtdiEx*>(m_pCommunication->m_pWorker);
        ASSERT_NE(pWorker, nullptr);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pWorker->IsListening(); }));

        m_pPage->SendMessage(WM_COMMAND, ID_MONITOR_CONNECT, 0);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return m_pPage->IsMonitoring() != FALSE; }));
        ASSERT_EQ(m_pCommunication->m_channelOffsets[1], kForceOffset);
        if (m_bStream)
            m_bike->SetStreaming(true);
    }

    // The page and its document go; the file list stays the fixture's.
    void ClosePage()
    {
        if (m_pPage != nullptr && m_pPage->GetSafeHwnd() != nullptr)
            m_pPage->DestroyWindow();
        m_pPage = nullptr;
        if (m_document != nullptr) {
            m_document->GetComHelper()->Close();
            m_document->m_pObjectTree = nullptr;
            m_document.reset();
        }
        m_pCommunication = nullptr;
    }
    int LivePackets() const { return m_pPage != nullptr ? m_pPage->nLivePackets.load() : 0; }

    // Pumps until every record of the ride has reached the view (or the
    // deadline passed); with bytes, a writer feeds them, never more than a
    // thousand messages ahead of the view, so no slot of the ring is overrun.
    void Ride(const std::string& bytes, int nRecords, std::chrono::seconds deadline)
    {
        std::atomic<bool> bStop{false};
        std::thread writer;
        if (!bytes.empty()) {
            writer = std::thread([&] {
                constexpr size_t kChunk = 100 * 10;
                for (size_t nDone = 0; nDone < bytes.size() && !bStop; nDone += kChunk) {
                    while (!bStop && static_cast<int>(nDone / 10) - LivePackets() > 1000)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    m_bike->WriteRaw(bytes.substr(nDone, kChunk));
                }
            });
        }
        const auto limit = std::chrono::steady_clock::now() + deadline;
        while (LivePackets() < nRecords && std::chrono::steady_clock::now() < limit) {
            user::PumpMessagesUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        bStop = true;
        if (writer.joinable())
            writer.join();
        EndRide();
    }

    // The bytes at the bike's pace on the stepped message clock: a tenth of
    // a second of messages written, the clock stepped as far, and those
    // messages handled before the next, so the page's timers come between
    // them as they come in a ride in real time.
    void RideOnSteppedClock(const std::string& bytes)
    {
        constexpr DWORD kStepMs = 100;
        constexpr size_t kStepBytes = kRecordsPerSecond * kStepMs / 1000 * 10;
        user::SetManualMessageClock(true);
        for (size_t nDone = 0; nDone < bytes.size(); nDone += kStepBytes) {
            m_bike->WriteRaw(bytes.substr(nDone, kStepBytes));
            user::AdvanceMessageClock(kStepMs);
            const int nWritten = static_cast<int>(std::min(bytes.size(), nDone + kStepBytes) / 10);
            if (!testsupport::PumpUntil([&] { return LivePackets() >= nWritten; })) {
                ADD_FAILURE() << "the messages up to " << nWritten << " did not reach the page";
                break;
            }
        }
        // What the ride clock shows a tick after the last message, from its
        // timer, before the stop sets it. On a loaded machine the last step's
        // messages may come in after its timer ran: the next tick shows them.
        user::AdvanceMessageClock(CRideClock::TickMilliseconds);
        user::PumpMessagesUntilIdle();
        m_dRideClockShown = m_pPage->GetRideClock().GetShown();
        user::SetManualMessageClock(false);
        EndRide();
    }

    void EndRide()
    {
        user::PumpMessagesUntilIdle();
        // What the strokes stored, before the stop resets the modules.
        m_live = ValuesOf(m_pFile);
        m_nRideSamples = m_pPage->GetSampleIndex();
        m_pPage->SendMessage(WM_COMMAND, ID_MONITOR_DISCONNECT, 0);
    }

    void SaveAndClose()
    {
        m_pFile->SetModified(TRUE, TRUE, FALSE);
        m_pFile->Save();
        ClosePage();
        m_pPerson = nullptr;
        m_monitor.reset();
    }

    // The stroke values of the stored session, analysed as the analysis
    // side view asks for them: its whole-session interval, stroke mode.
    StrokeValues AnalyseStored(bool bFilter)
    {
        ParametersDatabase()->Execute(bFilter ? "UPDATE [DEVICES] SET EnableFilterPeriodeSignalForAnalyse = 1"
                                              : "UPDATE [DEVICES] SET EnableFilterPeriodeSignalForAnalyse = 0");
        CMOPFL_Recall* pRecall = OpenStored();
        EXPECT_EQ(pRecall->GetEnableFilterPeriodeSignalForAnalyse(), bFilter ? 1 : 0);
        const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
        const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pRecall->FindDescendant(&intervalId));
        EXPECT_NE(pInterval, nullptr);
        if (pInterval == nullptr)
            return {};
        m_helper = std::make_unique<CAnalyseHelper>();
        m_helper->SetDocumentFile(pRecall);
        m_helper->RunAnalysisCommand(1, 255, 0, pInterval);
        return ValuesOf(pRecall);
    }

    // Every per-stroke value against the script's truth: strokes of 90 rpm,
    // from stroke nStep on of 100 rpm.
    static void ExpectTruth(const StrokeValues& values, const ForceTruth& truth, size_t nStep = 450)
    {
        const std::vector<double>& cadence = values.at("AN_CADENCE");
        ASSERT_GE(cadence.size(), 10u);
        const double dCircumference = 2.0 * kPi * kCrankLengthMm / 1000.0;

        // A stroke lasts whole records: at 90 rpm 66 or 67 of them.
        auto expectCadence = [&](size_t s, double dRpm) {
            const double dRecords = 60.0 / dRpm / kRecordSeconds;
            EXPECT_GE(cadence[s], 60.0 / (std::ceil(dRecords) * kRecordSeconds) - 1e-9) << "stroke " << s;
            EXPECT_LE(cadence[s], 60.0 / (std::floor(dRecords) * kRecordSeconds) + 1e-9) << "stroke " << s;
        };
        // Stroke 0 and the last two are the edges.
        double dSum90 = 0.0;
        size_t n90 = 0;
        for (size_t s = 1; s + 2 < cadence.size(); ++s) {
            if (s + 2 < nStep) {
                dSum90 += cadence[s];
                ++n90;
            }
            if (s + 2 >= nStep && s < nStep + 2)
                continue;   // the step itself: two strokes to follow it
            expectCadence(s, s < nStep ? 90.0 : 100.0);
        }
        EXPECT_NEAR(dSum90 / static_cast<double>(n90), 90.0, 0.1);

        for (size_t s = 1; s + 2 < cadence.size(); ++s) {
            if (s + 2 >= nStep && s < nStep + 2)
                continue;
            SCOPED_TRACE("stroke " + std::to_string(s));
            const double dSeconds = 60.0 / cadence[s];
            EXPECT_EQ(values.at("AN_HR_DIRECT")[s], 120.0);
            EXPECT_NEAR(values.at("AN_FRCPERSTR")[s], truth.dMean, 0.01 * truth.dMean);
            EXPECT_NEAR(values.at("AN_FRCPEAKPERSTROKE")[s], truth.dPeak, 0.01 * truth.dPeak);
            EXPECT_NEAR(values.at("AN_WRKPERSTR (CIRCLE)")[s], truth.dMean * dCircumference,
                        0.01 * truth.dMean * dCircumference);
            EXPECT_NEAR(values.at("AN_POWPERSTR (CIRCLE)")[s], truth.dMean * dCircumference / dSeconds,
                        0.01 * truth.dMean * dCircumference / dSeconds);
            EXPECT_NEAR(values.at("AN_LEFTPERSENT_BIKE")[s], truth.dLeftShare, 1.5);
            EXPECT_NEAR(values.at("AN_RIGHTPERSENT_BIKE")[s], 100.0 - truth.dLeftShare, 1.5);
            // Each leg's peak lies 90 degrees, a quarter revolution, into its half.
            const double dDegreesPerRecord = 360.0 * kRecordSeconds / dSeconds;
            EXPECT_NEAR(values.at("AN_LEFTANGLETOFORCEPEAK_BIKE")[s], 90.0, dDegreesPerRecord);
            EXPECT_NEAR(values.at("AN_RIGHTANGLETOFORCEPEAK_BIKE")[s], 90.0, dDegreesPerRecord);
            EXPECT_NEAR(values.at("AN_LEFTTIMETOFORCEPEAK_BIKE")[s], dSeconds / 4.0 * 1000.0, 10.0);
            EXPECT_NEAR(values.at("AN_RIGHTTIMETOFORCEPEAK_BIKE")[s], dSeconds / 4.0 * 1000.0, 10.0);
            if (HasFailure())
                break;   // one stroke's report says it all
        }
    }

    // Every message of the ride reached the view, none lost on the way, and
    // it saw every revolution: the first only starts the count, the last
    // ends with the ride.
    void ExpectWholeRide()
    {
        EXPECT_EQ(LivePackets(), kRideRecords);
        EXPECT_EQ(m_pCommunication->GetDroppedSlotCount(), 0);
        EXPECT_EQ(m_nRideSamples, 2 * kRideRecords);
        EXPECT_NEAR(m_pPage->nStrokes, kRideRevolutions, 2);
        EXPECT_NEAR(m_pPage->nHalfStrokes, kRideRevolutions, 2);
    }

    CMOPFL_AnalyseModule* ModuleOf(const char* key) const
    {
        for (CMOPFL_AnalyseModule* pModule : ModulesOf(m_pFile)) {
            if (pModule->m_strModuleType == key)
                return pModule;
        }
        return nullptr;
    }

    // The truth of the ride from the live force container's calibration.
    ForceTruth Truth(int nLeftPeak, int nRightPeak) const
    {
        const CAnalyseHelper* pHelper = m_document != nullptr ? &m_document->GetAnalyseHelper() : m_helper.get();
        for (INT_PTR c = 0; pHelper != nullptr && c < pHelper->m_containers.GetSize(); ++c) {
            if (CMOPFL_SignalContainer* p = pHelper->m_containers[c]; p != nullptr && p->m_strCDType == "CD_FORCE")
                return TruthOf(*p, g_pMPA_PAMsParametersSet->GetParameterValue("SDE_ZENTROVA", 3), nLeftPeak,
                               nRightPeak);
        }
        ADD_FAILURE() << "no force container";
        return {};
    }

    static void Print(const StrokeValues& values, size_t nStrokes)
    {
        for (size_t s = 0; s < nStrokes && s < values.at("AN_CADENCE").size(); ++s) {
            std::printf("stroke %zu:", s);
            for (const char* key : kComparedKeys)
                std::printf(" %s=%.2f", key, values.at(key)[s]);
            std::printf("\n");
        }
    }

    HWND m_hParent = nullptr;
    std::unique_ptr<CPFL_Document_Monitor> m_document;
    CRoadPage* m_pPage = nullptr;
    StrokeValues m_live;
    int m_nRideSamples = 0;
    double m_dRideClockShown = 0.0;
    std::unique_ptr<bikesim::ModelABikeSim> m_bike;
    bool m_bStream = false;
    CMOMVX_Device m_device;
    CMOPFL* m_pFile = nullptr;
    CMOPerson* m_pPerson = nullptr;
    CCommunicationZentRova* m_pCommunication = nullptr;
};

// Live against recalled: the same strokes with the same values, but for
// the strokes at the edges of the session.
void ExpectSameStrokes(const StrokeValues& live, const StrokeValues& recalled, size_t nOffset)
{
    for (const char* key : kComparedKeys) {
        SCOPED_TRACE(key);
        const std::vector<double>& a = live.at(key);
        const std::vector<double>& b = recalled.at(key);
        ASSERT_NEAR(static_cast<double>(b.size()), static_cast<double>(a.size() + nOffset), 1.0);
        for (size_t s = 1; s + 1 < a.size() && s + nOffset + 1 < b.size(); ++s) {
            ASSERT_NEAR(b[s + nOffset], a[s], 1e-9 * std::max(1.0, std::fabs(a[s]))) << "live stroke " << s;
        }
    }
}

TEST_F(MonitorRoad, TheRecordedRideGivesTheScriptsValuesLiveAndRecalled)
{
    const std::string bytes = RecordedRide();
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kRideRecords) * 10) << "the recorded ride";
    StartBike(false, kRide);
    StartMonitoring();

    // What the read-outs show after each of the first ten strokes.
    std::vector<std::string> readouts;
    m_pPage->onStrokeEnded = [&] {
        if (readouts.size() >= 10)
            return;
        std::string line;
        for (const char* key : {"AN_CADENCE", "AN_POWPERSTR (CIRCLE)", "AN_LEFTANGLETOFORCEPEAK_BIKE"}) {
            CMOPFL_AnalyseModule* pModule = ModuleOf(key);
            auto* pParameter = pModule != nullptr ? dynamic_cast<CMOAM*>(pModule->GetParameter()) : nullptr;
            ASSERT_NE(pParameter, nullptr) << key;
            CString shown, stored;
            pParameter->FormatValueOfKind(shown, 1);
            pParameter->FormatValue(stored, pModule->GetValues()[pModule->GetValueCount() - 1]);
            EXPECT_EQ(shown, stored) << key << ": the read-out shows the value the stroke stored";
            line += std::string(line.empty() ? "" : "  ") + key + " " + shown.str();
        }
        readouts.push_back(line);
    };
    Ride(bytes, kRideRecords, std::chrono::seconds(120));
    for (size_t i = 0; i < readouts.size(); ++i)
        std::printf("read-outs after stroke %zu: %s\n", i + 1, readouts[i].c_str());
    ASSERT_EQ(readouts.size(), 10u);
    // 66 or 67 records a stroke at 90 rpm: 90.9 or 89.6 rpm, shown whole.
    EXPECT_TRUE(readouts[1].rfind("AN_CADENCE 91  ", 0) == 0 || readouts[1].rfind("AN_CADENCE 90  ", 0) == 0)
        << readouts[1];

    ExpectWholeRide();
    const StrokeValues live = m_live;
    const ForceTruth truth = Truth(600, 600);
    Print(live, 5);
    ExpectTruth(live, truth);

    // Saved, closed, reopened as a stored file and analysed over the whole
    // session: the same strokes. The stored file starts its first stroke
    // with the first sample, so its strokes may lead by one.
    SaveAndClose();
    const StrokeValues recalled = AnalyseStored(false);
    ASSERT_FALSE(recalled.empty());
    const size_t nOffset = recalled.at("AN_CADENCE").size() > live.at("AN_CADENCE").size() ? 1 : 0;
    ExpectSameStrokes(live, recalled, nOffset);
    // Model A's filter is 200 / 200 / 2 = 0 samples wide each side: on, it
    // changes nothing.
    ExpectSameStrokes(recalled, AnalyseStored(true), 0);
}

TEST_F(MonitorRoad, AnUnequalRideGivesTheLegsTheirShares)
{
    // The right leg pushes to 450 only: its share is what the script gives.
    const std::vector<bikesim::RideSegment> ride = {{60, 90, 600, 120, 450}};
    const int nRecords = 60 * kRecordsPerSecond;
    StartBike(false, ride);
    StartMonitoring();
    Ride(bikesim::EncodeLiveMessages(bikesim::Ride(ride), kRecordsPerSecond, kForceOffset, 0, nRecords), nRecords,
         std::chrono::seconds(60));
    ASSERT_EQ(LivePackets(), nRecords);
    const ForceTruth truth = Truth(600, 450);
    ASSERT_LT(truth.dLeftShare, 60.0);
    ASSERT_GT(truth.dLeftShare, 55.0);
    const StrokeValues live = m_live;
    ExpectTruth(live, truth);
}

// With a period-signal filter as wide as a device of 10 strokes a second
// needs (10 samples each side), the recalled strokes find their force peaks
// where the live ones did, within one sample: the live mean trails its
// sample by half its window, and recall takes its mean as late.
TEST_F(MonitorRoad, AFilteredRideGivesItsPeaksWhereTheLiveOneDid)
{
    ParametersDatabase()->Execute("UPDATE [SUBDEVICES] SET MaxPeriodeFreq = 10");
    ParametersDatabase()->Execute("UPDATE [DEVICES] SET EnableFilterPeriodeSignalForAnalyse = 1");
    const std::vector<bikesim::RideSegment> ride = {{60, 90, 600, 120, 450}};
    const int nRecords = 60 * kRecordsPerSecond;
    StartBike(false, ride);
    StartMonitoring();
    ASSERT_EQ(m_pFile->GetMaxPeriodeFreq(), 10);
    Ride(bikesim::EncodeLiveMessages(bikesim::Ride(ride), kRecordsPerSecond, kForceOffset, 0, nRecords), nRecords,
         std::chrono::seconds(60));
    ASSERT_EQ(LivePackets(), nRecords);
    const StrokeValues live = m_live;
    SaveAndClose();
    const StrokeValues recalled = AnalyseStored(true);
    ASSERT_FALSE(recalled.empty());
    const size_t nOffset = recalled.at("AN_CADENCE").size() > live.at("AN_CADENCE").size() ? 1 : 0;

    // One sample of a stroke at 90 rpm: 5 ms, 360 * 1.5 / 200 degrees.
    struct Compared {
        const char* key;
        double dOneSample;
    };
    const Compared compared[] = {
        {"AN_LEFTANGLETOFORCEPEAK_BIKE", 2.7}, {"AN_RIGHTANGLETOFORCEPEAK_BIKE", 2.7},
        {"AN_LEFTTIMETOFORCEPEAK_BIKE", 5.0}, {"AN_RIGHTTIMETOFORCEPEAK_BIKE", 5.0},
    };
    for (const Compared& c : compared) {
        SCOPED_TRACE(c.key);
        const std::vector<double>& a = live.at(c.key);
        const std::vector<double>& b = recalled.at(c.key);
        ASSERT_GE(a.size(), 60u);
        ASSERT_NEAR(static_cast<double>(b.size()), static_cast<double>(a.size() + nOffset), 1.0);
        for (size_t s = 1; s + 1 < a.size() && s + nOffset + 1 < b.size(); ++s)
            ASSERT_NEAR(b[s + nOffset], a[s], c.dOneSample * 1.01) << "live stroke " << s << " of " << a.size();
    }
}

// FNV-1a over every module's key and the bits of its stored values, in the
// helper's list order.
std::uint32_t StoredValuesDigest(const CAnalyseHelper& helper)
{
    std::uint32_t nHash = 2166136261u;
    auto take = [&](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            nHash ^= static_cast<const unsigned char*>(p)[i];
            nHash *= 16777619u;
        }
    };
    const CMorvexObjArray& lists = helper.GetModuleLists();
    for (INT_PTR l = 0; l < lists.GetSize(); ++l) {
        for (int i = 0; i < lists[l]->GetChildCount(); ++i) {
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(lists[l]->ChildAt(i));
            if (pModule == nullptr)
                continue;
            take(pModule->m_strModuleType.GetString(), std::strlen(pModule->m_strModuleType.GetString()));
            const CMODoubleArray& values = pModule->GetValues();
            take(values.GetData(), static_cast<size_t>(values.GetSize()) * sizeof(double));
        }
    }
    return nHash;
}

// The recorded hour's run, bit for bit as the analysis gave it before its
// step was made cheaper (the digests the road benchmark printed then): the
// file's own modules and every module of model A, at each speed. Since the
// stroke cut by the recording's start gives no value and counts in no
// running total, the digests are those of that run; the per-stroke values
// of every later stroke stayed as they were.
TEST_F(MonitorRoad, TheRecordedHourGivesTheValuesItGaveBefore)
{
    const CString path = testsupport::RecordRideHour("DigestHour.pdb");
    struct Case {
        BOOL bLoadAll;
        int nSpeed;
        std::uint32_t nDigest;
    };
    const Case cases[] = {
        {FALSE, 0, 0x1804142eu}, {TRUE, 0, 0x70dbf5f3u}, {TRUE, 1, 0xc99d0e4fu}, {TRUE, 2, 0x1e5ebdd1u}};
    for (const Case& c : cases) {
        SCOPED_TRACE("all modules " + std::to_string(c.bLoadAll) + ", speed " + std::to_string(c.nSpeed));
        CMOPFL_RecallFiles list;
        CMOPFL_Recall* pFile = testsupport::OpenModelAStoredFile(list, path, c.bLoadAll);
        ASSERT_NE(pFile, nullptr);
        const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
        const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pFile->FindDescendant(&intervalId));
        ASSERT_NE(pInterval, nullptr);
        ASSERT_EQ(pInterval->m_nEndSample - pInterval->m_nStartSample, testsupport::kHourSamples);
        SetSetting("Setup_Analysis_Speed", c.nSpeed);
        CAnalyseHelper helper;
        helper.SetDocumentFile(pFile);
        helper.RunAnalysisCommand(1, 255, 0, pInterval);
        EXPECT_EQ(StoredValuesDigest(helper), c.nDigest);
    }
    SetSetting("Setup_Analysis_Speed", 0);
}

// The ride the bike streams in the test below, byte for byte, at its pace
// on the stepped clock: in seconds, with the timers of six minutes.
TEST_F(MonitorRoad, TheRideAtItsPaceOnTheSteppedClockLosesNoMessage)
{
    StartBike(false, kRide);
    StartMonitoring();
    RideOnSteppedClock(RecordedRide());
    ExpectWholeRide();
    ExpectTruth(m_live, Truth(600, 600));
    // The page's clock kept up with the ride: its six minutes, and at most a
    // tick beyond them.
    EXPECT_GE(m_dRideClockShown, 360000.0);
    EXPECT_LE(m_dRideClockShown, 360000.0 + CRideClock::TickMilliseconds);
}

// The bike streams in real time: six minutes. The sanitized stage rides
// the test above instead.
TEST_F(MonitorRoad, TheLiveRideOverThePseudoTerminalLosesNoMessage)
{
    StartBike(true, kRide);
    StartMonitoring();
    Ride(std::string(), kRideRecords, std::chrono::seconds(420));
    ExpectWholeRide();
    const StrokeValues live = m_live;
    ExpectTruth(live, Truth(600, 600));

    // The recording of the ride, replayed without timing, gives the same:
    // what the replay tests prove holds for the ride in real time.
    ClosePage();
    m_pPerson = nullptr;
    m_monitor.reset();
    m_bike.reset();
    StartBike(false, kRide);
    StartMonitoring();
    Ride(RecordedRide(), kRideRecords, std::chrono::seconds(120));
    ExpectWholeRide();
    ExpectSameStrokes(live, m_live, 0);
}

} // namespace
