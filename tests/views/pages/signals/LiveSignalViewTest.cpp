// The live signals page on a real model-A rider's file opened for
// monitoring: device information as the bikes send it, live messages
// through the communication object's ring, the containers, the helper's
// current values and the live step, the sweep on the page's window of the
// headless display, and the stop.

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "device/CComHelper.h"
#include "device/CCommWorkerFtdi.h"
#include "device/CCommunicationZentRova.h"
#include "device/CCommunicationZentRovaB.h"
#include "device/CHIDDeviceList.h"
#include "model/CMOMVX_Errors.h"
#include "platform/afx/CWnd.h"
#include "platform/devices/Ftd2xx.h"
#include "platform/devices/HidApi.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMorvexFileSpecialFields.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/BroadcastRecording.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/PngPixels.h"
#include "views/CSurfacePlot.h"
#include "views/documents/CPFL_Document.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRova.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor_ZentRovaB.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Device information of model A (message 23, 7-bit groups): crank length
// 172 mm, force coefficients 1.5, -0.25 and 0.001, device 4711, sensor 3.
const std::vector<WORD> kModelAInfo = {162, 6,  23, 0, 40, 0,  0,   1, 44, 0, 0, 3,  0,  63, 0, 0, 2,
                                       1,   62, 6,  120, 74, 6, 58, 0, 0,  0, 36, 103, 0, 0, 0, 0, 3};
// Model B (message 75, little-endian bytes): crank length 172.5 mm, the
// same coefficients, device 4711, sensor 3.
const std::vector<WORD> kModelBInfo = {131, 20, 75, 40, 0, 0, 128, 44, 67, 0, 0, 192, 63, 0, 0,
                                       128, 190, 111, 18, 131, 58, 103, 18, 0, 0, 3, 0, 0, 0};

// The leaves with the live step and the display bar's refreshes counted.
HWND PlainParent(int nWidth, int nHeight)
{
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = "LiveSignalViewTestParent";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowEx(0, "LiveSignalViewTestParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, nWidth, nHeight,
                          nullptr, nullptr, nullptr, nullptr);
}

template <class Leaf>
class CCountingPage : public Leaf {
public:
    int StepLive(CAnalyseHelper& helper) override
    {
        ++steps;
        return Leaf::StepLive(helper);
    }
    void RefreshDisplay(int nUpdateClass) override { refreshes.push_back(nUpdateClass); }
    int steps = 0;
    std::vector<int> refreshes;
};
using CPageA = CCountingPage<CPFL_View_Signals_Monitor_ZentRova>;
using CPageB = CCountingPage<CPFL_View_Signals_Monitor_ZentRovaB>;

class LiveSignalViewTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::SetManualMessageClock(true);
        m_path = MakePersonalFile("ZENTROVA_Novak_Jana.pdb", "SDE_ZENTROVA", "Novak", "Jana", 1);
        AddBroadcastDialog(&m_heard);
    }
    void TearDown() override
    {
        RemoveBroadcastDialog(&m_heard);
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        m_document.reset();
        m_bike.reset();
        ::unsetenv(BikePortVariable().c_str());
        user::SetManualMessageClock(false);
        for (const std::string& path : m_shots)
            if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
                std::filesystem::remove(path);
        PFLDatabaseTest::TearDown();
    }

    // The rider's file opened for monitoring in a monitor document, and the
    // page on a shown window of the display, bound and set up as the frame
    // leaves it.
    template <class Page>
    Page* OpenPage(int nWidth = 606, int nHeight = 300)
    {
        auto list = std::make_unique<CMOPFL_MonitorFiles>();
        m_file = OpenMonitorFile(*list, m_path, false);
        if (m_file == nullptr)
            return nullptr;
        m_document = std::make_unique<CPFL_Document_Monitor>();
        // The test holds the document: its last view going must not delete it.
        m_document->m_bAutoDelete = FALSE;
        m_document->m_pObjectTree = list.release();
        m_document->GetAnalyseHelper().SetDocumentFile(m_file);
        m_parent = PlainParent(nWidth, nHeight);
        auto* pPage = new Page;
        m_document->AddView(pPage);
        if (!pPage->Create(nullptr, "signals", WS_CHILD | WS_VISIBLE, CRect(0, 0, nWidth, nHeight),
                           CWnd::FromHandle(m_parent), 1, nullptr))
            return nullptr;
        pPage->OnInitialUpdate();
        user::PumpMessagesUntilIdle();
        pPage->GetClientRect(&pPage->m_rcPlot);
        return pPage;
    }
    CMorvexCommunication& Communication() { return *m_document->GetComHelper()->GetCommunication(); }

    // A message through the ring as the workers leave it, then to the page.
    void Deliver(CPFL_View_Signals_Monitor& page, const std::vector<WORD>& words,
                 const std::vector<LiveSampleRecord>& records = {})
    {
        CMorvexCommunication& comm = Communication();
        CommPacketSlot* pSlot = comm.CurrentSlot();
        for (size_t i = 0; i < words.size(); ++i)
            pSlot->words[i] = words[i];
        for (size_t r = 0; r < records.size(); ++r)
            *pSlot->Record(static_cast<int>(r)) = records[r];
        comm.PostPacket(pSlot, static_cast<int>(words.size()));
        comm.AdvanceRing();
        page.OnDevicePacket(reinterpret_cast<WPARAM>(pSlot), static_cast<LPARAM>(words.size()));
    }
    void DeliverLive(CPFL_View_Signals_Monitor& page, const std::vector<LiveSampleRecord>& records)
    {
        Deliver(page, {0, 6, 53}, records);
    }
    // The bike's information arrived with its offsets.
    void Start(CPFL_View_Signals_Monitor& page, const std::vector<WORD>& info = kModelAInfo)
    {
        Communication().m_bDeviceInfoReceived = 1;
        Communication().m_channelOffsets[1] = 40;
        page.StartMonitoring();
        Deliver(page, info);
    }
    // The live containers of the recorded signal with the key.
    CMOPFL_SignalContainer* Container(const CPFL_View_Signals_Monitor& page, const char* key) const
    {
        for (INT_PTR i = 0; page.m_pContainerLists != nullptr && i < page.m_pContainerLists->GetSize(); ++i) {
            CMorvexObjArray* pList = page.m_pContainerLists->GetAt(i);
            for (INT_PTR c = 0; pList != nullptr && c < pList->GetSize(); ++c)
                if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(c)))
                    if (pContainer->m_strCDType.CompareNoCase(key) == 0)
                        return pContainer;
        }
        return nullptr;
    }
    int WordOf(const CPFL_View_Signals_Monitor& page, const char* key) const
    {
        for (INT_PTR i = 0; i < page.m_pTransferSignals->GetSize(); ++i)
            if (const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(page.m_pTransferSignals->GetAt(i));
            pSignal != nullptr && pSignal->m_strCDType.CompareNoCase(key) == 0)
            return static_cast<int>(i);
        return -1;
    }
    int SessionCount() const
    {
        return m_file->CountInTypeRange(CMOPFL_Session::TypeId, 0, -1);
    }
    std::string Shot(HWND hWnd, const char* name)
    {
        user::PumpMessagesUntilIdle();
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("morvex_live_signals_" + std::to_string(::getpid()) + "_" + name + ".png"))
                                     .string();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hWnd, path.c_str())) << path;
        m_shots.push_back(path);
        return path;
    }
    static LiveSampleRecord Record(std::int16_t nTime, std::int16_t nForce, std::int16_t nLeft = 0,
                                   std::int16_t nRight = 0, std::int16_t nHeart = 120)
    {
        return LiveSampleRecord{nTime, nForce, nLeft, nRight, nHeart};
    }

    static constexpr int kSerial = 25000077;
    static std::string BikePortVariable() { return "MORVEX_FTDI_PORT_" + std::to_string(kSerial); }
    // The simulated model-A bike on a pseudo-terminal, silent until asked,
    // and the document's helper opening it with the page as the target.
    bool OpenBike(CPFL_View_Signals_Monitor& page)
    {
        bikesim::ModelABikeSim::Options options;
        options.samplesPerSecond = 100;
        options.forceOffset = 40;
        m_bike = std::make_unique<bikesim::ModelABikeSim>(options);
        m_bike->SetStreaming(false);
        if (!m_bike->Start())
            return false;
        ::setenv(BikePortVariable().c_str(), m_bike->SlavePath().c_str(), 1);
        m_device.m_strSerialNumber = std::to_string(kSerial).c_str();
        m_device.m_nSerialNumber = kSerial;
        m_device.m_strDeviceType = "DE_ZENTROVA";
        m_device.m_dwVendorID = FTDI_VENDOR_ID;
        m_device.m_dwProductID = FTDI_PRODUCT_ID;
        const CMOID personId(3460, 9);
        if (!m_document->GetComHelper()->Open(&m_device.GetMutex(), &page, m_file->FindDescendant(&personId), &m_device,
                                              0))
            return false;
        auto* pWorker = dynamic_cast<CCommWorkerFtdiEx*>(Communication().m_pWorker);
        return pWorker != nullptr && testsupport::PumpUntil([&] { return pWorker->IsListening(); });
    }

    CString m_path;
    std::unique_ptr<bikesim::ModelABikeSim> m_bike;
    CMOMVX_Device m_device;
    CMOPFL_Monitor* m_file = nullptr;
    std::unique_ptr<CPFL_Document_Monitor> m_document;
    HWND m_parent = nullptr;
    testsupport::CRecordingReceiver m_heard;
    std::vector<std::string> m_shots;
};

TEST_F(LiveSignalViewTest, TheDeviceInformationFixturesDecodeToTheirValues)
{
    struct Case {
        const char* model;
        CLiveDeviceInfo (*decode)(const CommPacketSlot&);
        const std::vector<WORD>* words;
        double dCrank;
    };
    const Case cases[] = {
        {"A", &CPFL_View_Signals_Monitor_ZentRova::Decode, &kModelAInfo, 172.0},
        {"B", &CPFL_View_Signals_Monitor_ZentRovaB::Decode, &kModelBInfo, 172.5},
    };
    for (const Case& c : cases) {
        CommPacketSlot slot{};
        for (size_t i = 0; i < c.words->size(); ++i)
            slot.words[i] = (*c.words)[i];
        const CLiveDeviceInfo info = c.decode(slot);
        EXPECT_DOUBLE_EQ(info.dCrankLength, c.dCrank) << c.model;
        EXPECT_DOUBLE_EQ(info.dForceCoefficients[0], 1.5) << c.model;
        EXPECT_DOUBLE_EQ(info.dForceCoefficients[1], -0.25) << c.model;
        EXPECT_DOUBLE_EQ(info.dForceCoefficients[2], static_cast<double>(0.001f)) << c.model;
        EXPECT_NEAR(info.dPedalCircumference, 2.0 * 3.14159265358979 * c.dCrank / 1000.0, 1e-9) << c.model;
        EXPECT_EQ(info.nDeviceId, 4711) << c.model;
        EXPECT_EQ(info.nSensorType, 3) << c.model;
        EXPECT_TRUE(info.IsUsable()) << c.model;
    }
}

TEST_F(LiveSignalViewTest, ConnectAsksTheDeviceAndTheInformationStartsMonitoringWithItsCalibration)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    Communication().m_bDeviceInfoReceived = 1;
    const int nSessionsBefore = SessionCount();
    pPage->SendMessage(WM_COMMAND, ID_MONITOR_CONNECT, 0);
    EXPECT_FALSE(pPage->IsMonitoring());
    EXPECT_EQ(pPage->GetPendingAction(), 1);
    EXPECT_EQ(SessionCount(), nSessionsBefore);
    EXPECT_EQ(m_heard.Count(UPD_MONITOR_STARTED), 0);

    m_ui.Clear();
    Deliver(*pPage, kModelAInfo);
    EXPECT_TRUE(pPage->IsMonitoring());
    EXPECT_EQ(pPage->GetPendingAction(), 0);
    EXPECT_EQ(SessionCount(), nSessionsBefore + 1);
    EXPECT_EQ(m_heard.Count(UPD_MONITOR_STARTED), 1);
    EXPECT_EQ(pPage->refreshes, std::vector<int>{0xFFFF});
    EXPECT_EQ(pPage->GetWrittenSignalCount(), std::min<int>(static_cast<int>(pPage->m_pTransferSignals->GetSize()), 5));
    // The containers were grown before the first record, under a progress window.
    const auto progress = m_ui.CallsOf(CRecordingUiServices::Kind::ProgressBegin);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(std::string(progress[0].text), "Managing memory...");
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::ProgressEnd).size(), 1u);
    ASSERT_NE(Container(*pPage, "CD_FORCE"), nullptr);
    EXPECT_EQ(Container(*pPage, "CD_FORCE")->m_Samples.GetSize(), CPFL_View_Signals_Monitor::GrowthStep);

    // The calibration went into the live containers and the crank length
    // into every rider's special field 1010.
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    ASSERT_EQ(pForce->m_Coefficients.GetSize(), 3);
    EXPECT_DOUBLE_EQ(pForce->m_Coefficients[0], 1.5);
    EXPECT_DOUBLE_EQ(pForce->m_Coefficients[1], -0.25);
    EXPECT_EQ(pForce->m_nDeviceID, 4711);
    EXPECT_EQ(pForce->m_nSensorType, 3);
    if (CMOPFL_SignalContainer* pLeft = Container(*pPage, "CD_DIST_LEFT_LEG")) {
        ASSERT_EQ(pLeft->m_Coefficients.GetSize(), 1);
        EXPECT_NEAR(pLeft->m_Coefficients[0], 2.0 * 3.14159265358979 * 0.172, 1e-9);
    }
    CMorvexFileSpecialFields* pFields = m_file->GetSpecialFields();
    ASSERT_NE(pFields, nullptr);
    const CMOID personId(3460, 9);
    auto* pPerson = dynamic_cast<CMOPerson*>(m_file->FindDescendant(&personId));
    ASSERT_NE(pPerson, nullptr);
    EXPECT_EQ(std::string(pFields->GetValueFromBlob(&pPerson->m_specialFieldsBytes, SPECIALFIELD_CRANK_RADIUS)), "172");

    // A second information while monitoring starts nothing more.
    Deliver(*pPage, kModelAInfo);
    EXPECT_EQ(m_heard.Count(UPD_MONITOR_STARTED), 1);
}

TEST_F(LiveSignalViewTest, WithoutZeroOffsetsTheMessageShowsAndNothingStarts)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    const int nSessionsBefore = SessionCount();
    m_ui.Clear();
    pPage->StartMonitoringNow();
    EXPECT_FALSE(pPage->IsMonitoring());
    EXPECT_EQ(SessionCount(), nSessionsBefore);
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::string(boxes[0].text), "Offset values are not defined!\r\nPress Zero icon to set offset values!");
    EXPECT_EQ(m_heard.Count(UPD_MONITOR_STARTED), 0);
}

TEST_F(LiveSignalViewTest, LiveMessagesAdvanceTheSampleIndexOnlyWhileMonitoring)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    DeliverLive(*pPage, {Record(1, 300)});
    EXPECT_EQ(pPage->GetSampleIndex(), 0);
    EXPECT_EQ(pPage->steps, 0);

    Start(*pPage);
    ASSERT_TRUE(pPage->IsMonitoring());
    const int nForceWord = WordOf(*pPage, "CD_FORCE");
    ASSERT_GE(nForceWord, 0);
    ASSERT_LT(nForceWord, 5);
    DeliverLive(*pPage, {Record(1, 300, 0, 0, 120)});
    EXPECT_EQ(pPage->GetSampleIndex(), 2);
    EXPECT_EQ(pPage->steps, 1);
    // Both base samples of the record hold its words; the force its offset.
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    const std::int16_t words[5] = {1, 300, 0, 0, 120};
    EXPECT_EQ(pForce->m_Samples[0], words[nForceWord]);
    EXPECT_EQ(pForce->m_Samples[1], words[nForceWord]);
    // Other message ids are ignored.
    Deliver(*pPage, {0, 6, 76});
    EXPECT_EQ(pPage->GetSampleIndex(), 2);
}

TEST_F(LiveSignalViewTest, LivePacketsThatWaitedForTheFirstOneComeWithItInOrder)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    user::PumpMessagesUntilIdle();
    CMorvexCommunication& comm = Communication();
    comm.SetMonitorTarget(m_document->GetComHelper(), pPage, nullptr);
    const int nForceWord = WordOf(*pPage, "CD_FORCE");
    ASSERT_GE(nForceWord, 0);
    ASSERT_LT(nForceWord, 5);
    // As the workers leave them: posted, handled only by the page's messages.
    auto post = [&](std::int16_t nValue) {
        CommPacketSlot* pSlot = comm.CurrentSlot();
        const WORD words[3] = {0, 6, 53};
        std::copy(std::begin(words), std::end(words), pSlot->words);
        LiveSampleRecord record{1, 1, 1, 1, 1};
        reinterpret_cast<std::int16_t*>(&record)[nForceWord] = nValue;
        *pSlot->Record(0) = record;
        comm.PostPacket(pSlot, 3);
        comm.AdvanceRing();
    };
    const int nStart = pPage->GetSampleIndex();
    post(100);
    user::PumpMessagesUntilIdle();
    for (std::int16_t v : {200, 300, 400})
        post(v);
    int nMessages = 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        nMessages += msg.message == WM_COMM_PACKET ? 1 : 0;
        DispatchMessage(&msg);
    }
    EXPECT_EQ(nMessages, 1);
    ASSERT_EQ(pPage->GetSampleIndex(), nStart + 8);
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pForce->m_Samples[nStart + i], 100 * (i / 2 + 1)) << i;
    EXPECT_EQ(comm.GetDroppedSlotCount(), 0);
}

TEST_F(LiveSignalViewTest, AModelBReportCarriesFourRecordsAndStepsTheAnalysisForEach)
{
    CPageB* pPage = OpenPage<CPageB>();
    ASSERT_NE(pPage, nullptr);
    Start(*pPage, kModelBInfo);
    ASSERT_TRUE(pPage->IsMonitoring());
    EXPECT_EQ(pPage->GetDeviceInfo().dCrankLength, 172.5);
    const CMOID personId(3460, 9);
    auto* pPerson = dynamic_cast<CMOPerson*>(m_file->FindDescendant(&personId));
    ASSERT_NE(pPerson, nullptr);
    ASSERT_NE(m_file->GetSpecialFields(), nullptr);
    EXPECT_EQ(std::string(m_file->GetSpecialFields()->GetValueFromBlob(&pPerson->m_specialFieldsBytes,
                                                                       SPECIALFIELD_CRANK_RADIUS)),
              "172.50");
    DeliverLive(*pPage, {Record(1, 100), Record(2, 200), Record(3, 300), Record(4, 400)});
    EXPECT_EQ(pPage->GetSampleIndex(), 8);
    EXPECT_EQ(pPage->steps, 4);
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    const int nForceWord = WordOf(*pPage, "CD_FORCE");
    if (nForceWord == 1) {
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(pForce->m_Samples[n], 100 * (n / 2 + 1)) << n;
    }
}

TEST_F(LiveSignalViewTest, TheCurrentValuesAreTheMeanOfTheWindowOnceAveraging)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    const int nForceWord = WordOf(*pPage, "CD_FORCE");
    ASSERT_GE(nForceWord, 0);
    CAnalyseHelper& helper = m_document->GetAnalyseHelper();
    ASSERT_GT(helper.m_zeroedValues.GetSize(), nForceWord);
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);

    // Without averaging the current value is the sample itself.
    pPage->m_nAveragingWindow = -1;
    DeliverLive(*pPage, {Record(1, 100, 0, 0, 100)});
    EXPECT_EQ(helper.m_zeroedValues[nForceWord], 100 - pForce->m_nOffset);
    EXPECT_EQ(helper.m_rawValues[nForceWord], 100);

    // w = 10: at n = 3 the mean of samples 0 to 3 (100, 100, 300, 300).
    pPage->m_nAveragingWindow = 10;
    DeliverLive(*pPage, {Record(2, 300, 0, 0, 300)});
    EXPECT_EQ(helper.m_zeroedValues[nForceWord], 200 - pForce->m_nOffset);
    EXPECT_FLOAT_EQ(helper.m_calibratedValues[nForceWord], static_cast<float>(pForce->CalibrateSample(200.0, TRUE)));
    EXPECT_EQ(helper.m_rawValues[nForceWord], 300);
}

TEST_F(LiveSignalViewTest, TheSweepMovesByTheZoomWrapsAtThePlotAndErasesAhead)
{
    // A plot 206 pixels wide sweeps 200 columns.
    CPageA* pPage = OpenPage<CPageA>(206, 200);
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    ASSERT_NE(pPage->GetLiveDC(), nullptr);

    pPage->m_nZoomIndex = 3;
    for (int r = 0; r < 5; ++r)
        DeliverLive(*pPage, {Record(1, 200)});
    EXPECT_EQ(pPage->GetSampleIndex(), 10);
    EXPECT_EQ(pPage->m_nSweepX, 1);
    for (int r = 0; r < 5; ++r)
        DeliverLive(*pPage, {Record(1, 200)});
    EXPECT_EQ(pPage->m_nSweepX, 2);

    // One column per sample at zoom 0: 200 columns wrap to 0.
    pPage->m_nZoomIndex = 0;
    pPage->m_nSweepX = 0;
    // White under the sweep, so that its eraser shows.
    pPage->GetLiveDC()->FillSolidRect(0, 0, 206, 200, RGB(255, 255, 255));
    for (int r = 0; r < 99; ++r)
        DeliverLive(*pPage, {Record(1, 200)});
    EXPECT_EQ(pPage->m_nSweepX, 198);
    DeliverLive(*pPage, {Record(1, 200)});
    EXPECT_EQ(pPage->m_nSweepX, 0);
    DeliverLive(*pPage, {Record(1, 200)});
    EXPECT_EQ(pPage->m_nSweepX, 2);

    const std::string path = Shot(m_parent, "sweep");
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // The eraser last ran at (2 + 60) mod 200 = 62: columns 68 and 69 are
    // black from top to bottom; the trace written so far is left of it.
    for (int y = 0; y < 200; y += 37) {
        EXPECT_EQ(png.At(68, y), RGB(0, 0, 0)) << y;
        EXPECT_EQ(png.At(69, y), RGB(0, 0, 0)) << y;
    }
    // Behind the sweep the channels' trace stays in their colours.
    const int nTrace = png.Count(CRect(6, 0, 66, 200), [](COLORREF c) { return c != RGB(0, 0, 0) && c != RGB(255, 255, 255); });
    EXPECT_GT(nTrace, 0);
}

TEST_F(LiveSignalViewTest, ANarrowPlotAndAnEmptyDisplayRangeAreSkippedNotDividedBy)
{
    CPageA* pPage = OpenPage<CPageA>(6, 100);
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    for (INT_PTR i = 0; i < pPage->m_pTransferSignals->GetSize(); ++i)
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(pPage->m_pTransferSignals->GetAt(i))) {
            pSignal->m_dMaxValue = pSignal->m_dMinValue;
        }
    for (int r = 0; r < 4; ++r)
        DeliverLive(*pPage, {Record(1, 200)});
    EXPECT_EQ(pPage->GetSampleIndex(), 8);
    // The step that cannot wrap keeps its column.
    EXPECT_EQ(pPage->m_nSweepX, 8);
}

TEST_F(LiveSignalViewTest, UnusableDeviceInformationKeepsThePreviousCalibrationAndIsReportedOnce)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    // Coefficient 1 becomes a NaN: 0x7FC00000 swapped, in 7-bit groups.
    std::vector<WORD> bad = kModelAInfo;
    const WORD nan[5] = {0, 0, 3, 0, 127};
    for (int i = 0; i < 5; ++i)
        bad[static_cast<size_t>(9 + i)] = nan[i];
    bad[8] = 50;   // and another crank length
    const INT_PTR nErrorsBefore = g_pMOMVX_Errors != nullptr ? g_pMOMVX_Errors->GetCount() : 0;
    pPage->StopMonitoring();
    for (int i = 0; i < 2; ++i) {
        pPage->RequestDeviceInfo(FALSE);
        Deliver(*pPage, bad);
        EXPECT_TRUE(pPage->IsMonitoring());
        pPage->StopMonitoring();
    }
    EXPECT_DOUBLE_EQ(pPage->GetDeviceInfo().dCrankLength, 172.0);
    EXPECT_DOUBLE_EQ(pPage->GetDeviceInfo().dForceCoefficients[0], 1.5);
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    ASSERT_EQ(pForce->m_Coefficients.GetSize(), 3);
    EXPECT_TRUE(std::isfinite(pForce->m_Coefficients[0]));
    EXPECT_DOUBLE_EQ(pForce->m_Coefficients[0], 1.5);
    ASSERT_NE(g_pMOMVX_Errors, nullptr);
    EXPECT_EQ(g_pMOMVX_Errors->GetCount(), nErrorsBefore + 1);
}

TEST_F(LiveSignalViewTest, AShortDeviceInformationLeavesTheFilesCalibrationAlone)
{
    // What the bike's firmware sends when its information carries only the
    // offset and the crank length: too short for the calibration's groups.
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    const std::vector<WORD> shortInfo = {0x80 | 12, 6, 23, 0, 40, 0, 0, 47, 67, 0, 0, 0};
    Start(*pPage, shortInfo);
    ASSERT_TRUE(pPage->IsMonitoring());
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    // Whatever the file held: not three zeros written over it.
    bool bAllZero = pForce->m_Coefficients.GetSize() == 3;
    for (INT_PTR i = 0; i < pForce->m_Coefficients.GetSize(); ++i)
        bAllZero = bAllZero && pForce->m_Coefficients[i] == 0.0;
    EXPECT_FALSE(bAllZero);
    EXPECT_EQ(pForce->m_nDeviceID, -1);   // not written either
}

TEST_F(LiveSignalViewTest, StopEndsTheSessionAtTheSampleIndexAndShrinksTheContainers)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    for (int r = 0; r < 21; ++r)
        DeliverLive(*pPage, {Record(static_cast<std::int16_t>(r), static_cast<std::int16_t>(100 + r))});
    ASSERT_EQ(pPage->GetSampleIndex(), 42);
    pPage->refreshes.clear();
    const COleDateTime before = COleDateTime::GetCurrentTime();
    pPage->SendMessage(WM_COMMAND, ID_MONITOR_DISCONNECT, 0);
    const COleDateTime after = COleDateTime::GetCurrentTime();
    EXPECT_FALSE(pPage->IsMonitoring());
    EXPECT_EQ(pPage->GetSampleIndex(), 0);
    EXPECT_EQ(pPage->m_nSweepX, 0);
    EXPECT_EQ(m_heard.Count(UPD_MONITOR_STOPPED), 1);
    EXPECT_EQ(pPage->refreshes, std::vector<int>{0xFFFF});
    EXPECT_EQ(pPage->GetLiveDC(), nullptr);

    const CMOID sessionId(CMOPFL_Session::TypeId, 0);
    CMOPFL_Session* pLast = nullptr;
    for (CMorvexObj* p = m_file->NextDescendant(&sessionId, -1, nullptr); p != nullptr;
         p = m_file->NextDescendant(&sessionId, -1, p))
        if (auto* pSession = dynamic_cast<CMOPFL_Session*>(p))
            pLast = pSession;
    ASSERT_NE(pLast, nullptr);
    EXPECT_GE(static_cast<DATE>(pLast->m_EndDate), static_cast<DATE>(before) - 1.0 / 86400);
    EXPECT_LE(static_cast<DATE>(pLast->m_EndDate), static_cast<DATE>(after) + 1.0 / 86400);
    const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
    bool bWhole = false;
    for (CMorvexObj* p = pLast->NextDescendant(&intervalId, -1, nullptr); p != nullptr;
         p = pLast->NextDescendant(&intervalId, -1, p))
        if (auto* pInterval = dynamic_cast<CMOPFL_Interval*>(p); pInterval != nullptr && pInterval->m_nID == 0) {
            EXPECT_EQ(pInterval->m_nEndSample, 42);
            bWhole = true;
        }
    EXPECT_TRUE(bWhole);
    for (INT_PTR i = 0; i < pPage->m_pContainerLists->GetSize(); ++i) {
        CMorvexObjArray* pList = pPage->m_pContainerLists->GetAt(i);
        for (INT_PTR c = 0; pList != nullptr && c < pList->GetSize(); ++c) {
            if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(c))) {
                EXPECT_EQ(pContainer->m_Samples.GetSize(), 42) << pContainer->m_strCDType;
            }
        }
    }
    // A live message after the stop is not recorded.
    DeliverLive(*pPage, {Record(1, 100)});
    EXPECT_EQ(pPage->GetSampleIndex(), 0);
}

TEST_F(LiveSignalViewTest, TheFirstFourSamplesAreDrawnUnfiltered)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    const int nForce = WordOf(*pPage, "CD_FORCE");
    ASSERT_GE(nForce, 0);
    pPage->m_nZoomIndex = 0;
    pPage->m_nFilterWidth = 2;
    // Samples 100, 100, 900, 900, then 900 on: sample 3 is drawn as it is,
    // sample 5 through the filter, (100 + 900 + 2 * 900 + 900 + 900) / 6.
    DeliverLive(*pPage, {Record(1, 100)});
    DeliverLive(*pPage, {Record(1, 900)});
    const int y3 = pPage->m_lastY[nForce];
    DeliverLive(*pPage, {Record(1, 900)});
    const int y5 = pPage->m_lastY[nForce];
    for (int r = 0; r < 4; ++r)
        DeliverLive(*pPage, {Record(1, 900)});
    const int yFlat = pPage->m_lastY[nForce];
    EXPECT_EQ(y3, yFlat);
    EXPECT_GT(y5, yFlat);   // a smaller value lies lower
}

TEST_F(LiveSignalViewTest, AScriptedRideSweepsItsChannelsOnBlack)
{
    CPageA* pPage = OpenPage<CPageA>(806, 320);
    ASSERT_NE(pPage, nullptr);
    pPage->Invalidate(TRUE);
    user::PumpMessagesUntilIdle();
    Start(*pPage);
    pPage->m_nZoomIndex = 0;
    // 90 rpm at 100 records a second: a force hump per half revolution,
    // the pedal counters every revolution, the heart rate climbing.
    constexpr double kPi = 3.14159265358979323846;
    for (int r = 0; r < 350; ++r) {
        const double dPhase = r * 90.0 / 60.0 / 100.0;
        const auto nForce = static_cast<std::int16_t>(40 + 560 * std::fabs(std::sin(2 * kPi * dPhase)));
        const auto nLeft = static_cast<std::int16_t>(dPhase);
        const auto nRight = static_cast<std::int16_t>(dPhase + 0.5);
        DeliverLive(*pPage, {Record(static_cast<std::int16_t>(r), nForce, nLeft, nRight,
                                    static_cast<std::int16_t>(110 + r / 10))});
    }
    EXPECT_EQ(pPage->GetSampleIndex(), 700);
    EXPECT_EQ(pPage->m_nSweepX, 700 % 800);
    const std::string path = Shot(m_parent, "ride");
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());
    // Ahead of the sweep only the black plot and its offset line, the trace
    // in colour behind it; the eraser has cleared the paint's line from 60
    // pixels ahead down to the sweep.
    auto coloured = [](COLORREF c) { return c != RGB(0, 0, 0) && c != RGB(96, 96, 96); };
    EXPECT_EQ(png.Count(CRect(720, 0, 806, 320), coloured), 0);
    EXPECT_GT(png.Count(CRect(6, 0, 706, 320), coloured), 300);
    EXPECT_EQ(png.Count(CRect(716, 0, 760, 320), [](COLORREF c) { return c != RGB(0, 0, 0); }), 0);
    EXPECT_GT(png.Count(CRect(770, 0, 806, 320), [](COLORREF c) { return c == RGB(96, 96, 96); }), 0);
}

// A rider's heart rate, up to its signal's own maximum, is drawn on the plot
// at the staged amplitude with either bike's shipped signals: higher the
// higher it is.
class LiveHeartRateTest : public LiveSignalViewTest {
protected:
    template <class Page>
    void RideAtRisingHeartRates(const std::vector<WORD>& info)
    {
        CPFL_View_Signals_Monitor* pPage = OpenPage<Page>();
        ASSERT_NE(pPage, nullptr);
        ASSERT_EQ(pPage->m_nAmplitudeDivisor, 1);
        Start(*pPage, info);
        pPage->m_nZoomIndex = 0;
        const int nHeart = WordOf(*pPage, "CD_HR");
        ASSERT_GE(nHeart, 0);
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(pPage->m_pTransferSignals->GetAt(nHeart));
        ASSERT_NE(pSignal, nullptr);
        ASSERT_EQ(pSignal->m_dMaxValue, 250.0);
        const COLORREF purple = pSignal->GetColorInWindow(pPage->m_nDocumentKind, 0);

        // A stretch of the sweep at each rate; a model-B report carries four records.
        const std::int16_t rates[] = {150, 190, 250};
        std::vector<CRect> bands;
        int nPreviousY = pPage->m_rcPlot.bottom;
        for (const std::int16_t nRate : rates) {
            const int nFrom = pPage->m_nSweepX + 6;
            for (int r = 0; r < 20; ++r)
                DeliverLive(*pPage, std::vector<LiveSampleRecord>(4, Record(1, 200, 0, 0, nRate)));
            bands.emplace_back(nFrom + 2, pPage->m_rcPlot.top, pPage->m_nSweepX + 6, pPage->m_rcPlot.bottom);
            const int y = pPage->m_lastY[nHeart];
            EXPECT_GE(y, pPage->m_rcPlot.top) << nRate;
            EXPECT_LT(y, nPreviousY) << nRate;
            nPreviousY = y;
        }
        testsupport::PngPixels png(Shot(m_parent, "heart"));
        ASSERT_TRUE(png.Ok());
        for (size_t k = 0; k < bands.size(); ++k)
            EXPECT_GT(png.Count(bands[k], [&](COLORREF c) { return c == purple; }), bands[k].Width() / 2)
                << rates[k];
    }
};

TEST_F(LiveHeartRateTest, OnModelAAHeartRateUpToItsSignalsMaximumIsDrawnOnThePlot)
{
    RideAtRisingHeartRates<CPageA>(kModelAInfo);
}

TEST_F(LiveHeartRateTest, OnModelBAHeartRateUpToItsSignalsMaximumIsDrawnOnThePlot)
{
    m_path = MakePersonalFile("ZENTROVA_B_Novak_Jana.pdb", "SDE_ZENTROVA_B", "Novak", "Jana", 1);
    RideAtRisingHeartRates<CPageB>(kModelBInfo);
}

// A colour changed during the ride draws the lines from then on in it.
TEST_F(LiveSignalViewTest, AColourChangedDuringTheRideDrawsTheNextLinesInIt)
{
    CPageA* pPage = OpenPage<CPageA>(406, 240);
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    pPage->m_nZoomIndex = 0;
    // The force climbing and falling again: lines, not single pixels.
    auto ride = [&](int nFrom, int nTo) {
        for (int r = nFrom; r < nTo; ++r)
            DeliverLive(*pPage, {Record(1, static_cast<std::int16_t>(100 + 8 * std::abs(r % 40 - 20)))});
    };
    ride(0, 60);
    ASSERT_EQ(pPage->m_nSweepX, 120);
    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    for (INT_PTR i = 0; i < pPage->m_pTransferSignals->GetSize(); ++i)
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(pPage->m_pTransferSignals->GetAt(i)))
            pSignal->SetColorInWindow(pPage->m_nDocumentKind, 0, kMagenta);
    ride(60, 120);
    testsupport::PngPixels png(Shot(m_parent, "recoloured"));
    ASSERT_TRUE(png.Ok());
    auto magenta = [](COLORREF c) { return c == kMagenta; };
    EXPECT_EQ(png.Count(CRect(6, 0, 124, 240), magenta), 0);
    EXPECT_GT(png.Count(CRect(128, 0, 246, 240), magenta), 100);
}

// A paint during the ride (a menu closed over the plot, another window
// gone from it) draws the trace the sweep holds; a paint after the stop, or
// after a reset of the sweep, leaves the plot black.
// The records of packets that waited for one another are drawn at once,
// with the pixels they take one message at a time: traces crossing, the
// sweep wrapping, the offset dots and the erasure ahead.
TEST_F(LiveSignalViewTest, PacketsDrawnTogetherLayThePixelsOfPacketsDrawnOneByOne)
{
    CPageA* pPage = OpenPage<CPageA>(406, 240);
    ASSERT_NE(pPage, nullptr);
    pPage->m_nZoomIndex = 0;
    pPage->m_bShowNullLine = TRUE;
    CMorvexCommunication& comm = Communication();
    constexpr double kPi = 3.14159265358979323846;
    auto record = [&](int r) {
        const auto nForce = static_cast<std::int16_t>(40 + 560 * std::fabs(std::sin(2 * kPi * r * 0.015)));
        const auto nSide = static_cast<std::int16_t>(300 + 280 * std::sin(2 * kPi * r * 0.02));
        return Record(static_cast<std::int16_t>(r), nForce, nSide, static_cast<std::int16_t>(600 - nSide),
                      static_cast<std::int16_t>(110 + r / 5));
    };
    auto plot = [&](const char* name) {
        testsupport::PngPixels png(Shot(m_parent, name));
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 406; ++x)
                pixels.push_back(png.At(x, y));
        return pixels;
    };
    constexpr int kRecords = 240;   // 480 columns on a plot of 400: the sweep wraps

    Start(*pPage);
    for (int r = 0; r < kRecords; ++r)
        DeliverLive(*pPage, {record(r)});
    const auto oneByOne = plot("one_by_one");
    pPage->StopMonitoring();
    ASSERT_TRUE(plot("stopped") != oneByOne);   // the second ride starts on an empty plot

    Start(*pPage);
    user::PumpMessagesUntilIdle();
    comm.SetMonitorTarget(m_document->GetComHelper(), pPage, nullptr);
    for (int r = 0; r < kRecords;) {
        // Eight packets posted before the page takes the first.
        for (int p = 0; p < 8 && r < kRecords; ++p, ++r) {
            CommPacketSlot* pSlot = comm.CurrentSlot();
            const WORD words[3] = {0, 6, 53};
            std::copy(std::begin(words), std::end(words), pSlot->words);
            *pSlot->Record(0) = record(r);
            comm.PostPacket(pSlot, 3);
            comm.AdvanceRing();
        }
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    EXPECT_EQ(pPage->GetSampleIndex(), 2 * kRecords);
    EXPECT_TRUE(plot("together") == oneByOne);
}

// The eraser fills only the rows of its columns that are not black yet:
// the picture is the one a fill of the whole plot height per column lays,
// through sweeps that wrap, a paint of the grid, the offset dots, steep
// lines and drawing of someone else's through the live context.
TEST_F(LiveSignalViewTest, TheEraserLaysThePixelsOfAnEraserOfTheWholePlotHeight)
{
    CPageA* pPage = OpenPage<CPageA>(406, 240);
    ASSERT_NE(pPage, nullptr);
    pPage->m_nZoomIndex = 0;
    constexpr double kPi = 3.14159265358979323846;
    auto record = [&](int r) {
        // A jump to the top and back every 37 records: lines across the plot.
        const auto nForce = static_cast<std::int16_t>(r % 37 == 0 ? 1400 : 40 + 560 * std::fabs(std::sin(2 * kPi * r * 0.015)));
        const auto nSide = static_cast<std::int16_t>(300 + 280 * std::sin(2 * kPi * r * 0.02));
        return Record(static_cast<std::int16_t>(r), nForce, nSide, static_cast<std::int16_t>(600 - nSide),
                      static_cast<std::int16_t>(110 + r / 5));
    };
    auto plot = [&](const char* name) {
        testsupport::PngPixels png(Shot(m_parent, name));
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 406; ++x)
                pixels.push_back(png.At(x, y));
        return pixels;
    };
    // 450 records: 900 columns on a plot of 400, the sweep wraps twice.
    auto ride = [&](bool bWholeHeight) {
        // Both offset lines, in the paint before the ride too.
        auto showOffsetLines = [&] {
            pPage->m_bShowNullLine = TRUE;
            pPage->m_bShowSymmetricLine = TRUE;
        };
        showOffsetLines();
        pPage->Invalidate(TRUE);
        user::PumpMessagesUntilIdle();
        Start(*pPage);
        showOffsetLines();
        std::vector<std::vector<COLORREF>> shots;
        for (int r = 0; r < 450; ++r) {
            if (bWholeHeight)
                pPage->m_eraseRows.MarkAll();
            DeliverLive(*pPage, {record(r)});
            if (r == 150) {
                shots.push_back(plot("eraser_wrapped"));
                pPage->Invalidate(TRUE);
                shots.push_back(plot("eraser_painted"));
            } else if (r == 300) {
                shots.push_back(plot("eraser_after_paint"));
                pPage->GetLiveDC()->FillSolidRect(0, 0, 406, 240, RGB(255, 255, 255));
            }
        }
        shots.push_back(plot("eraser_after_fill"));
        pPage->StopMonitoring();
        return shots;
    };
    const auto wholeHeight = ride(true);
    const auto eraser = ride(false);
    ASSERT_EQ(eraser.size(), wholeHeight.size());
    for (size_t i = 0; i < eraser.size(); ++i) {
        const auto [a, b] = std::mismatch(eraser[i].begin(), eraser[i].end(), wholeHeight[i].begin());
        EXPECT_TRUE(a == eraser[i].end()) << "shot " << i << ", first at x " << (a - eraser[i].begin()) % 406 << ", y "
                                          << (a - eraser[i].begin()) / 406;
    }
    // The white fill is gone where the sweep has passed, not elsewhere.
    EXPECT_NE(std::count(eraser.back().begin(), eraser.back().end(), RGB(255, 255, 255)), 0);
    EXPECT_NE(std::count(eraser.back().begin(), eraser.back().end(), RGB(0, 0, 0)), 0);
}

TEST_F(LiveSignalViewTest, APaintDuringTheRideDrawsTheTraceAgain)
{
    CPageA* pPage = OpenPage<CPageA>(406, 240);
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    pPage->m_nZoomIndex = 0;
    constexpr double kPi = 3.14159265358979323846;
    // 250 records: 500 columns on a plot of 400, so the sweep has wrapped.
    for (int r = 0; r < 250; ++r) {
        const auto nForce = static_cast<std::int16_t>(40 + 560 * std::fabs(std::sin(2 * kPi * r * 0.015)));
        DeliverLive(*pPage, {Record(static_cast<std::int16_t>(r), nForce, 0, 0, static_cast<std::int16_t>(110 + r / 5))});
    }
    ASSERT_EQ(pPage->m_nSweepX, 100);
    auto coloured = [](COLORREF c) { return c != RGB(0, 0, 0) && c != RGB(96, 96, 96); };
    auto tracePixels = [&](const std::string& path) {
        testsupport::PngPixels png(path);
        std::vector<std::tuple<int, int, COLORREF>> pixels;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 406; ++x)
                if (coloured(png.At(x, y)))
                    pixels.emplace_back(x, y, png.At(x, y));
        return pixels;
    };
    const auto drawn = tracePixels(Shot(m_parent, "live"));
    ASSERT_GT(drawn.size(), 300u);

    pPage->Invalidate(TRUE);
    EXPECT_EQ(tracePixels(Shot(m_parent, "repainted")), drawn);

    // The ride goes on over the repainted plot as over the live one.
    for (int r = 0; r < 20; ++r)
        DeliverLive(*pPage, {Record(1, 300)});
    const auto goneOn = tracePixels(Shot(m_parent, "went_on"));
    pPage->Invalidate(TRUE);
    EXPECT_EQ(tracePixels(Shot(m_parent, "went_on_repainted")), goneOn);

    pPage->ResetSweep();
    EXPECT_TRUE(tracePixels(Shot(m_parent, "reset")).empty());
    for (int r = 0; r < 20; ++r)
        DeliverLive(*pPage, {Record(1, 300)});
    pPage->StopMonitoring();
    EXPECT_TRUE(tracePixels(Shot(m_parent, "stopped")).empty());
}

// The ride goes on behind the 3-D page without drawing on it, and its
// trace is there again when the signals come back.
TEST_F(LiveSignalViewTest, TheSweepLeavesThe3DPageAlone)
{
    CPageA* pPage = OpenPage<CPageA>(406, 240);
    ASSERT_NE(pPage, nullptr);
    Start(*pPage);
    pPage->m_nZoomIndex = 0;
    for (int r = 0; r < 20; ++r)
        DeliverLive(*pPage, {Record(1, 300)});
    auto pixels = [](const std::string& path) {
        testsupport::PngPixels png(path);
        std::vector<COLORREF> all;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 406; ++x)
                all.push_back(png.At(x, y));
        return all;
    };
    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SURFACE, 0);
    user::PumpMessagesUntilIdle();
    const auto surface = pixels(Shot(m_parent, "surface"));
    for (int r = 0; r < 100; ++r)
        DeliverLive(*pPage, {Record(1, static_cast<std::int16_t>(100 + 5 * r))});
    EXPECT_TRUE(pixels(Shot(m_parent, "surface_ridden")) == surface) << "the sweep drew over the 3-D page";

    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SIGNALS, 0);
    user::PumpMessagesUntilIdle();
    for (int r = 0; r < 20; ++r)
        DeliverLive(*pPage, {Record(1, 300)});
    const auto back = pixels(Shot(m_parent, "signals_again"));
    EXPECT_GT(std::count_if(back.begin(), back.end(),
                            [](COLORREF c) { return c != RGB(0, 0, 0) && c != RGB(96, 96, 96); }),
              0);
}

TEST_F(LiveSignalViewTest, ATransferListLongerThanTheRecordWritesOnlyTheRecordsWordsAndIsReportedOnce)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    const INT_PTR nListed = pPage->m_pTransferSignals->GetSize();
    ASSERT_GT(nListed, 0);
    // 70 entries: more than a record's five words and than the sweep's 64 points.
    while (pPage->m_pTransferSignals->GetSize() < 70)
        pPage->m_pTransferSignals->Add(pPage->m_pTransferSignals->GetAt(0));
    const INT_PTR nErrorsBefore = g_pMOMVX_Errors != nullptr ? g_pMOMVX_Errors->GetCount() : 0;
    Start(*pPage);
    ASSERT_TRUE(pPage->IsMonitoring());
    EXPECT_EQ(pPage->GetWrittenSignalCount(), 5);
    for (int r = 0; r < 3; ++r)
        DeliverLive(*pPage, {Record(1, 300)});
    EXPECT_EQ(pPage->GetSampleIndex(), 6);
    pPage->StopMonitoring();
    Start(*pPage);
    EXPECT_TRUE(pPage->IsMonitoring());
    ASSERT_NE(g_pMOMVX_Errors, nullptr);
    EXPECT_EQ(g_pMOMVX_Errors->GetCount(), nErrorsBefore + 1);
}

TEST_F(LiveSignalViewTest, OnTheSimulatedBikeConnectSendsOnlyTheRequestAndTheAnswerStartsTheRide)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    ASSERT_TRUE(OpenBike(*pPage));
    ASSERT_NE(dynamic_cast<CCommunicationZentRova*>(&Communication()), nullptr);
    user::SetManualMessageClock(false);

    pPage->SendMessage(WM_COMMAND, ID_MONITOR_CONNECT, 0);
    EXPECT_FALSE(pPage->IsMonitoring());
    ASSERT_TRUE(m_bike->WaitForCommand(23, 5000));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->IsMonitoring() != FALSE; }));
    const std::vector<bikesim::ReceivedCommand> commands = m_bike->Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].number, 23);
    // The bike's information is too short for the calibration's groups: the
    // crank length comes as the communication object read it (175 mm).
    const CMOID personId(3460, 9);
    auto* pPerson = dynamic_cast<CMOPerson*>(m_file->FindDescendant(&personId));
    ASSERT_NE(pPerson, nullptr);
    EXPECT_EQ(std::string(m_file->GetSpecialFields()->GetValueFromBlob(&pPerson->m_specialFieldsBytes,
                                                                       SPECIALFIELD_CRANK_RADIUS)),
              "175");

    // The ride's messages come through the ring to the page's window.
    m_bike->SetStreaming(true);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= 400; }));
    m_bike->SetStreaming(false);
    EXPECT_EQ(pPage->GetSampleIndex() % 2, 0);
    EXPECT_EQ(Communication().GetDroppedSlotCount(), 0);
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    ASSERT_NE(pForce, nullptr);
    short nMax = 0;
    for (int n = 0; n < 400; ++n)
        nMax = std::max(nMax, pForce->m_Samples[n]);
    EXPECT_GT(nMax, 300);   // the ride's force humps, not zeros

    pPage->SendMessage(WM_COMMAND, ID_MONITOR_DISCONNECT, 0);
    EXPECT_FALSE(pPage->IsMonitoring());
}

TEST_F(LiveSignalViewTest, OnlyCode809ArmsTheTimerThatStartsMonitoring)
{
    CPageA* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    // A key scrolls and starts timer 13 for the cursor read-outs: that is
    // not a start.
    pPage->ScrollByKey(VK_RIGHT, TRUE);
    user::AdvanceMessageClock(10);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(pPage->GetPendingAction(), 0);

    // Code 809 starts monitoring a second later: the leaf asks the device first.
    pPage->OnBroadcast(UPD_MONITOR_START_DELAYED, 0, 0, 0, 0, 0);
    user::AdvanceMessageClock(999);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(pPage->GetPendingAction(), 0);
    user::AdvanceMessageClock(1);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(pPage->GetPendingAction(), 1);
    EXPECT_FALSE(pPage->IsMonitoring());
}

TEST_F(LiveSignalViewTest, OnTheSimulatedModelBBikeTheAnswerStartsTheRideOfFourRecordsAReport)
{
    constexpr WORD kVendor = 0x1209;
    constexpr WORD kProduct = 0x0001;
    CPageB* pPage = OpenPage<CPageB>();
    ASSERT_NE(pPage, nullptr);
    char pattern[] = "/tmp/morvex-livesig-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    bikesim::ModelBBikeSim bike(folder, kVendor, kProduct, "25000078");
    ASSERT_TRUE(bike.Start());
    MvxHidSetBackend(MvxHidCreateSimBackend(folder.c_str()));
    CMOMVX_Communications comms;
    CMOMVX_Devices devices;
    auto* pDevice = new CMOMVX_Device;
    pDevice->m_strDeviceType = "DE_ZENTROVA_B";
    pDevice->m_strSerialNumber = "25000078";
    pDevice->m_nSerialNumber = 25000078;
    pDevice->m_dwVendorID = kVendor;
    pDevice->m_dwProductID = kProduct;
    pDevice->m_nUSBType = USBTYPE_HID;
    devices.InsertChild(pDevice, -1, FALSE);
    const CMOID personId(3460, 9);
    ASSERT_TRUE(m_document->GetComHelper()->Open(&pDevice->GetMutex(), pPage, m_file->FindDescendant(&personId),
                                                 pDevice, 0));
    ASSERT_NE(dynamic_cast<CCommunicationZentRovaB*>(&Communication()), nullptr);
    CHIDDeviceList list;
    list.m_deviceTiming.dwOpenSleep = 1;
    CHIDDeviceList::Install(&list);
    list.CreateDevice(kVendor, kProduct, 25000078);
    ASSERT_TRUE(bike.WaitForConnection(10000));
    user::SetManualMessageClock(false);

    pPage->SendMessage(WM_COMMAND, ID_MONITOR_CONNECT, 0);
    EXPECT_FALSE(pPage->IsMonitoring());
    const bool bStarted = testsupport::PumpUntil([&] { return pPage->IsMonitoring() != FALSE; });
    const std::vector<bikesim::HidReport> sent = bike.ReceivedReports();
    // Its information carries no calibration: the file's stays.
    CMOPFL_SignalContainer* pForce = Container(*pPage, "CD_FORCE");
    bool bZeroCalibration = pForce != nullptr && pForce->m_Coefficients.GetSize() == 3;
    for (INT_PTR i = 0; pForce != nullptr && i < pForce->m_Coefficients.GetSize(); ++i)
        bZeroCalibration = bZeroCalibration && pForce->m_Coefficients[i] == 0.0;
    bike.SetLiveInterval(5);
    const bool bRode = testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= 80; });
    bike.SetLiveInterval(0);
    user::PumpMessagesUntilIdle();
    const int nSamples = pPage->GetSampleIndex();
    const int nSteps = pPage->steps;
    pPage->SendMessage(WM_COMMAND, ID_MONITOR_DISCONNECT, 0);

    CHIDDeviceList::Install(nullptr);
    list.DeleteDevice(25000078);
    // Closed, the document's helper no longer holds the device: the record
    // goes first and the document after it, in TearDown.
    m_document->GetComHelper()->Close();
    bike.Stop();
    MvxHidSetBackend(nullptr);
    std::filesystem::remove_all(folder);

    // Connect asked for the information alone (prepared by command 108).
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][2], CCommunicationZentRovaB::CMD_DEVICE_INFO_PREPARE);
    EXPECT_EQ(sent[1][2], 23);
    ASSERT_TRUE(bStarted);
    ASSERT_TRUE(bRode);
    ASSERT_NE(pForce, nullptr);
    EXPECT_FALSE(bZeroCalibration);
    // Four records a report, two base samples each, a step for each record.
    EXPECT_EQ(nSamples % 8, 0);
    EXPECT_EQ(nSteps * 2, nSamples);
}

// What the page asks of an installed 3-D plot, as one line per call.
class CLoggingSurfacePlot : public CSurfacePlot {
public:
    explicit CLoggingSurfacePlot(std::vector<std::string>& log) : m_log(log) {}
    BOOL CreateContext(CWnd* pWnd) override
    {
        m_log.push_back(pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? "create" : "create-no-window");
        return TRUE;
    }
    void DeleteContext() override { m_log.push_back("delete"); }
    void SetViewport(int nWidth, int nHeight) override
    {
        m_log.push_back("viewport " + std::to_string(nWidth) + "x" + std::to_string(nHeight));
    }
    void Render(int nHighlight) override { m_log.push_back("render " + std::to_string(nHighlight)); }
    void BeginRotate(int x, int y) override { m_log.push_back("begin " + std::to_string(x) + "," + std::to_string(y)); }
    void EndRotate() override { m_log.push_back("end"); }
    void OnMouseMove(UINT, int x, int y) override
    {
        m_log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    BOOL LoadSurfaceFileOfKind(const CString& strPath, char cKind) override
    {
        m_log.push_back(std::string("load '") + static_cast<const char*>(strPath) + "' " + cKind);
        return TRUE;
    }
    void SetSurfaceData(const double*, int, int, double, double, double, double, const CString&, const CString&,
                        const CString&) override
    {
        m_log.push_back("data");
    }

private:
    std::vector<std::string>& m_log;
};

// A press, a move and a release on the page.
void Drag(CWnd* pPage)
{
    pPage->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 12));
    pPage->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 17));
    pPage->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 17));
}

TEST_F(LiveSignalViewTest, WithoutAThreeDPlotTheThreeDPageShowsItsBackgroundAndTakesTheMouse)
{
    auto* pPage = OpenPage<CPageA>();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetSurfacePlot(), nullptr);
    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SURFACE, 0);
    EXPECT_EQ(pPage->m_nViewMode, 2);
    Drag(pPage);
    pPage->Invalidate(TRUE);
    pPage->UpdateWindow();
    pPage->DestroyWindow();
    user::PumpMessagesUntilIdle();
}

TEST_F(LiveSignalViewTest, TheThreeDPageDrivesAnInstalledPlot)
{
    std::vector<std::string> log;
    const SurfacePlotFactory previous =
        SetSurfacePlotFactory([&log] { return std::make_unique<CLoggingSurfacePlot>(log); });
    auto* pPage = OpenPage<CPageA>(640, 320);
    SetSurfacePlotFactory(previous);
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(pPage->GetSurfacePlot(), nullptr);
    // Bound to the window, the grid file of kind B without a path, sized to the client area.
    EXPECT_EQ(log, (std::vector<std::string>{"create", "load '' B", "viewport 640x320"}));

    // On the signals page the mouse is the cursors' and the brackets', never the plot's.
    log.clear();
    Drag(pPage);
    EXPECT_TRUE(log.empty());

    // The 3-D page paints the plot, sized to the client area, twice so that
    // both buffers hold the picture.
    log.clear();
    pPage->SendMessage(WM_COMMAND, ID_SIGNALS_PAGE_SURFACE, 0);
    log.clear();
    pPage->Invalidate(TRUE);
    pPage->UpdateWindow();
    EXPECT_EQ(log, (std::vector<std::string>{"viewport 640x320", "render -1", "viewport 640x320", "render -1"}));
    log.clear();
    Drag(pPage);
    EXPECT_EQ(log, (std::vector<std::string>{"begin 10,12", "move 30,17", "end"}));

    // The rendering context goes with the window.
    log.clear();
    pPage->DestroyWindow();
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"delete"}));
}

} // namespace
