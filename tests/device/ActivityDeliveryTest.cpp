// Stroke records of a monitored activity rider, from the bike's
// communication to the rider's activity modules: the worker posts, the GUI
// thread hands the record to every module's parameter and then tells the
// views (11013).

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "device/CComHelper.h"
#include "device/CCommunicationZentRova.h"
#include "device/CCommunicationZentRovaB.h"
#include "device/CDeviceGuiDispatcher.h"
#include "device/CHIDDeviceList.h"
#include "device/CPersonComHelper.h"
#include "model/BroadcastUpdate.h"
#include "platform/devices/HidApi.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/activity/CMOAFL_AnalyseModules.h"
#include "tests/session/activity/AFLTestFixture.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/ModelAListener.h"
#include "tools/bikesim/ModelBBikeSim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Each 11013 with the thread it came on and how many values the rider's
// first module held then.
class CActivityReceiver : public CBroadcastReceiver {
public:
    void OnBroadcast(int nCode, INT_PTR, INT_PTR nPerson, INT_PTR, INT_PTR, INT_PTR) override
    {
        if (nCode != UPD_ACTIVITY_VALUE)
            return;
        auto* pRider = reinterpret_cast<CMOAFL_Person*>(nPerson);
        calls.push_back({std::this_thread::get_id(), pRider,
                         static_cast<CMOModule*>(pRider->GetModules()->ChildAt(0))->GetValueCount()});
    }
    struct Call {
        std::thread::id thread;
        CMOAFL_Person* pRider;
        int nValues;
    };
    std::vector<Call> calls;
};

class ActivityDeliveryTest : public AFLFileTest {
protected:
    void SetUp() override
    {
        AFLFileTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        m_pDispatcher = CDeviceGuiDispatcher::Install();
        SetBroadcastMainFrame(&m_receiver);
    }
    void TearDown() override
    {
        SetBroadcastMainFrame(nullptr);
        CDeviceGuiDispatcher::Uninstall();
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        AFLFileTest::TearDown();
    }
    // The monitored rider of a new file of the sub-device.
    CMOAFL_Person* MonitoredRider(const char* subDeviceType)
    {
        ActivityFileGeneral general;
        general.subDeviceType = subDeviceType;
        const CString path = MakeFile("live.adb", general);
        AddFileRider(path, 1, "Berg", "Bea");
        CMOAFL_Person* pRider = RiderAt(FileAt(BuildList(0x10000, {{path, "Berg", "Bea"}}), 0), 0);
        EXPECT_NE(dynamic_cast<CMOAFL_MoPerson*>(pRider), nullptr);
        return pRider;
    }
    static std::vector<CMOAFL_AnalyseModule*> Modules(CMOAFL_Person* pRider)
    {
        std::vector<CMOAFL_AnalyseModule*> modules;
        for (int i = 0; i < pRider->GetModules()->GetChildCount(); ++i)
            modules.push_back(static_cast<CMOAFL_AnalyseModule*>(pRider->GetModules()->ChildAt(i)));
        return modules;
    }
    void ExpectDelivered(CMOAFL_Person* pRider, const std::vector<double>& firstValues)
    {
        const std::thread::id gui = std::this_thread::get_id();
        ASSERT_EQ(m_receiver.calls.size(), firstValues.size());
        for (size_t i = 0; i < m_receiver.calls.size(); ++i) {
            EXPECT_EQ(m_receiver.calls[i].thread, gui) << i;
            EXPECT_EQ(m_receiver.calls[i].pRider, pRider) << i;
            EXPECT_EQ(m_receiver.calls[i].nValues, static_cast<int>(i) + 1) << i;
        }
        for (CMOAFL_AnalyseModule* pModule : Modules(pRider)) {
            ASSERT_EQ(pModule->GetValueCount(), static_cast<int>(firstValues.size())) << pModule->m_strModuleType.GetString();
            const auto* pParameter = static_cast<const CAFLTestParameter*>(pModule->GetParameter());
            EXPECT_EQ(pParameter->m_takeThread, gui);
            for (size_t i = 0; i < firstValues.size(); ++i)
                EXPECT_EQ(pModule->m_values[static_cast<INT_PTR>(i)], firstValues[i]) << i;
        }
    }

    CDeviceGuiDispatcher* m_pDispatcher = nullptr;
    CActivityReceiver m_receiver;
};

TEST_F(ActivityDeliveryTest, ARecordFromAWorkerReachesEveryModuleOnTheGuiThread)
{
    CMOAFL_Person* pRider = MonitoredRider("SDE_ZENTROVA_B");
    ASSERT_NE(pRider, nullptr);
    pRider->SetComHelper(std::make_unique<CPersonComHelper>(pRider));
    std::thread worker([&] {
        CStrokeValues_ZentrovaB record;
        for (double v : {11.0, 12.0}) {
            record.m_dValues[0] = v;
            CDeviceGuiRequests::Get()->StrokeValuesReceived(pRider, record, nullptr, 0);
            // The record was copied: the worker reuses its own at once.
            record.m_dValues[0] = -1.0;
        }
    });
    worker.join();
    EXPECT_TRUE(m_receiver.calls.empty());
    user::PumpMessagesUntilIdle();
    ExpectDelivered(pRider, {11.0, 12.0});
}

TEST_F(ActivityDeliveryTest, TheRealActivityMembersTakeTheDeliveredRecords)
{
    // The family's own classes, not the fixture's recording parameter.
    for (int id = AFLFirstParameterId; id <= AFLLastParameterId; ++id)
        g_pMORuntimeClasses->OverrideClass(id, nullptr);
    CMOAFL_Person* pRider = MonitoredRider("SDE_ZENTROVA_B");
    ASSERT_NE(pRider, nullptr);
    pRider->SetComHelper(std::make_unique<CPersonComHelper>(pRider));
    std::thread worker([&] {
        CStrokeValues_ZentrovaB record;
        record.m_dValues[CStrokeValues_ZentrovaB::ForceSum] = 20000.0;
        record.m_dValues[CStrokeValues_ZentrovaB::Duration] = 0.8;
        for (int i = 0; i < 3; ++i)
            CDeviceGuiRequests::Get()->StrokeValuesReceived(pRider, record, nullptr, 0);
    });
    worker.join();
    user::PumpMessagesUntilIdle();
    ASSERT_EQ(m_receiver.calls.size(), 3u);
    const CMOAFL_AnalyseModule* pForce = nullptr;
    for (CMOAFL_AnalyseModule* pModule : Modules(pRider)) {
        EXPECT_EQ(pModule->GetValueCount(), 3) << pModule->m_strModuleType.GetString();
        if (pModule->m_strModuleType == "AAM_FORCE_STR")
            pForce = pModule;
    }
    ASSERT_NE(pForce, nullptr) << "model B's staged rows have the mean force per stroke";
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(pForce->m_values[i], 250.0) << "20000 force samples over 0.8 s at 100 a second";
}

TEST_F(ActivityDeliveryTest, PersonsThatAreNoMonitoredRidersOrGoneTakeNothing)
{
    CMOAFL_Person* pRider = MonitoredRider("SDE_ZENTROVA_B");
    CStrokeValues_ZentrovaB record;
    // Without a communication wrapper the rider is not registered.
    m_pDispatcher->StrokeValuesReceived(pRider, record, nullptr, 0);
    CMOPerson other;
    other.SetComHelper(std::make_unique<CPersonComHelper>(&other));
    m_pDispatcher->StrokeValuesReceived(&other, record, nullptr, 0);
    m_pDispatcher->StrokeValuesReceived(nullptr, record, nullptr, 0);
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(m_receiver.calls.empty());
    EXPECT_EQ(Modules(pRider)[0]->GetValueCount(), 0);
}

// The model-A bike's stroke messages, parsed on another thread as the
// serial listener parses them.
TEST_F(ActivityDeliveryTest, ModelARecordsFromTheListenerThreadArriveInOrder)
{
    CMOAFL_Person* pRider = MonitoredRider("SDE_ZENTROVA");
    ASSERT_NE(pRider, nullptr);
    pRider->SetComHelper(std::make_unique<CPersonComHelper>(pRider));
    CCommunicationZentRova comm;
    comm.SetMonitorTarget(nullptr, nullptr, pRider);
    std::vector<double> elapsed;
    std::thread listener([&] {
        for (int i = 1; i <= 20; ++i) {
            // Elapsed time i: a float of four septets, lowest byte first,
            // with their top bits in bits 6 to 3 of a fifth word.
            std::vector<BYTE> message(58, 0);
            message[0] = 0x80 | 58;
            message[1] = 6;
            message[2] = 76;
            float f = static_cast<float>(i);
            unsigned bits = 0;
            std::memcpy(&bits, &f, 4);
            const BYTE b[4] = {static_cast<BYTE>(bits), static_cast<BYTE>(bits >> 8), static_cast<BYTE>(bits >> 16),
                               static_cast<BYTE>(bits >> 24)};
            message[3] = b[0] & 0x7F;
            message[4] = b[1] & 0x7F;
            message[5] = b[2] & 0x7F;
            message[6] = b[3] & 0x7F;
            message[7] = static_cast<BYTE>(((b[0] >> 7) << 6) | ((b[1] >> 7) << 5) | ((b[2] >> 7) << 4) | ((b[3] >> 7) << 3));
            testsupport::FeedBytes(comm, message);
            elapsed.push_back(static_cast<double>(f));
        }
    });
    listener.join();
    ASSERT_TRUE(testsupport::PumpUntil([this] { return m_receiver.calls.size() >= 20; }));
    user::PumpMessagesUntilIdle();
    ExpectDelivered(pRider, elapsed);
}

// End to end: the simulated model-B bike sends the stroke reports of its
// scripted ride over the HID path; the HID worker decodes them.
TEST_F(ActivityDeliveryTest, TheSimulatedModelBBikesStrokesFillEveryModule)
{
    constexpr WORD kVendor = 0x1209;
    constexpr WORD kProduct = 0x0001;
    constexpr int kStrokes = 100;
    CMOAFL_Person* pRider = MonitoredRider("SDE_ZENTROVA_B");
    ASSERT_NE(pRider, nullptr);
    EXPECT_EQ(static_cast<int>(Modules(pRider).size()), StagedModuleRows("SDE_ZENTROVA_B"));

    char pattern[] = "/tmp/morvex-aflb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    bikesim::ModelBBikeSim bike(folder, kVendor, kProduct, "25000002");
    ASSERT_TRUE(bike.Start());
    MvxHidSetBackend(MvxHidCreateSimBackend(folder.c_str()));
    const HWND hWnd = testsupport::CreateTargetWindow("ActivityDeliveryTarget", &DefWindowProc);
    CMOMVX_Communications comms;
    CMOMVX_Devices devices;
    auto* pDevice = new CMOMVX_Device;
    pDevice->m_strDeviceType = "DE_ZENTROVA_B";
    pDevice->m_strSerialNumber = "25000002";
    pDevice->m_nSerialNumber = 25000002;
    pDevice->m_dwVendorID = kVendor;
    pDevice->m_dwProductID = kProduct;
    pDevice->m_nUSBType = USBTYPE_HID;
    devices.InsertChild(pDevice, -1, FALSE);
    pRider->SetComHelper(std::make_unique<CPersonComHelper>(pRider));
    auto* pWrapper = static_cast<CPersonComHelper*>(pRider->GetComHelper());
    ASSERT_TRUE(pWrapper->GetHolder().Open(&pDevice->GetMutex(), CWnd::FromHandle(hWnd), pRider, pDevice, 0));
    CHIDDeviceList list;
    list.m_deviceTiming.dwOpenSleep = 1;
    CHIDDeviceList::Install(&list);
    list.CreateDevice(kVendor, kProduct, 25000002);
    ASSERT_TRUE(bike.WaitForConnection(10000));

    std::vector<double> forceSums;
    for (int i = 0; i < kStrokes; ++i) {
        const bikesim::ModelBStrokeValues values = bikesim::ModelBRideStrokeValues(i);
        forceSums.push_back(static_cast<double>(values[0]));
        // Both ids the bike's firmware versions use.
        bike.QueueReport(bikesim::ModelBStrokeReport(values, i % 2 == 0 ? 76 : 84));
    }
    const bool bArrived = testsupport::PumpUntil([this] { return m_receiver.calls.size() >= kStrokes; });
    ASSERT_TRUE(bike.WaitForSent(kStrokes, 10000));
    user::PumpMessagesUntilIdle();

    CHIDDeviceList::Install(nullptr);
    list.DeleteDevice(25000002);
    pRider->CloseComHelper();
    bike.Stop();
    MvxHidSetBackend(nullptr);
    std::system(("rm -rf " + folder).c_str());

    ASSERT_TRUE(bArrived);
    ExpectDelivered(pRider, forceSums);
}

} // namespace
