// The race values of a live race, from the simulated bikes to the racers'
// race modules: each racer's holder opens its own bike with the racer as
// target, the bike's race messages are decoded on the GUI thread, and value
// i of a message goes to module i while the racer is racing.

#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "device/CComHelper.h"
#include "device/CCommWorkerFtdi.h"
#include "device/CCommunicationZentRova.h"
#include "device/CDeviceGuiDispatcher.h"
#include "device/CHIDDeviceList.h"
#include "device/CMorvexCommunication.h"
#include "device/CPersonComHelper.h"
#include "platform/devices/HidApi.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/session/race/RFLTestFixture.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/ModelADeviceRecord.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kRaceDistance = 250.0;
constexpr WORD kVendor = 0x1209;
constexpr WORD kProduct = 0x0001;

// Race messages reach the window as no packet of their own; a live
// message sent after them does, and it comes after their requests.
int g_nMarkers = 0;

LRESULT CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMM_PACKET && reinterpret_cast<const CommPacketSlot*>(wParam)->words[2] == 53)
        ++g_nMarkers;
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// The bikes' rides: the second racer is fast enough to pass the race
// distance within a few messages.
bikesim::RaceRide RideOf(int nRacer)
{
    return bikesim::RaceRide({{3600.0, nRacer == 0 ? 9.5 : 600.0, 85.0 + nRacer, 210.0 + 10 * nRacer, 141 + nRacer}});
}

// Runs its action when the test body ends, however it ends.
struct AtEnd {
    std::function<void()> action;
    ~AtEnd() { action(); }
};

class RaceDeliveryTest : public RFLFileTest {
protected:
    // The racers' bikes close before the devices and bikes they use go.
    void CloseRacersBikes()
    {
        for (auto& pList : m_lists)
            if (CMORFL* pFile = pList->GetRaceFile())
                for (CMORFL_Person* pRacer : Racers(pFile))
                    pRacer->CloseComHelper();
    }
    void SetUp() override
    {
        RFLFileTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        CDeviceGuiDispatcher::Install();
        g_nMarkers = 0;
        m_hWnd = testsupport::CreateTargetWindow("RaceDeliveryTarget", &CountingProc);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override
    {
        CloseAll();
        CDeviceGuiDispatcher::Uninstall();
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        RFLFileTest::TearDown();
    }

    CMORFL* OpenLiveRace(const char* subDeviceType, const char* serial1, const char* serial2)
    {
        RaceGeneral general;
        general.subDeviceType = subDeviceType;
        general.value = kRaceDistance;
        m_path = MakeRace("live.rdb", general, {{1, "Berg", "Bea", 1, serial1}, {2, "Cole", "Cid", 2, serial2}});
        return Open(256, m_path);
    }
    // The racer's holder, opened as the race track bar opens it.
    bool OpenBike(CMORFL_Person* pRacer, CMOMVX_Device& device)
    {
        pRacer->SetComHelper(std::make_unique<CPersonComHelper>(pRacer));
        auto* pWrapper = static_cast<CPersonComHelper*>(pRacer->GetComHelper());
        return pWrapper->GetHolder().Open(&device.GetMutex(), CWnd::FromHandle(m_hWnd), pRacer, &device, 0) != 0;
    }
    // Both bikes send a live message after what they sent; pumps until
    // both arrived, so every request before them has run.
    template <class Mark>
    bool Settle(Mark mark)
    {
        const int nWanted = g_nMarkers + 2;
        mark(0);
        mark(1);
        return testsupport::PumpUntil([nWanted] { return g_nMarkers >= nWanted; });
    }

    // Runs the race over the two bikes: messages with the state at 0 and
    // the racing ones, a finished racer, then the save and the replay.
    template <class Emit, class Next, class Mark>
    void RunRace(CMORFL* pFile, Emit emit, Next next, Mark mark)
    {
        const std::vector<CMORFL_Person*> racers = Racers(pFile);
        for (CMORFL_Person* pRacer : racers)
            pRacer->CollectModules();

        // Not started: nothing is taken.
        emit(0, 2);
        emit(1, 2);
        ASSERT_TRUE(Settle(mark));
        user::PumpMessagesUntilIdle();
        for (CMORFL_Person* pRacer : racers)
            EXPECT_TRUE(Values(ModuleOf(pRacer, "RAM_TIME")).empty());

        pFile->SetRaceState(RACESTATE_RUNNING, FALSE);
        std::vector<std::vector<bikesim::RaceValues>> sent(2);
        for (int k = 0; k < 6; ++k) {
            for (int r = 0; r < 2; ++r) {
                sent[static_cast<size_t>(r)].push_back(next(r));
                emit(r, 1);
            }
        }
        ASSERT_TRUE(Settle(mark));
        user::PumpMessagesUntilIdle();
        for (int r = 0; r < 2; ++r) {
            SCOPED_TRACE(r);
            const std::vector<CMORFL_AnalyseModule*> modules = Modules(racers[static_cast<size_t>(r)]);
            ASSERT_EQ(modules.size(), 11u);
            for (size_t i = 0; i < modules.size(); ++i) {
                const std::vector<double> values = Values(modules[i]);
                ASSERT_EQ(values.size(), 6u) << modules[i]->m_strModuleType.GetString();
                for (size_t k = 0; k < 6; ++k) {
                    double expected = sent[static_cast<size_t>(r)][k][i];
                    if (i == 1 && expected >= kRaceDistance)
                        expected = kRaceDistance;
                    EXPECT_EQ(values[k], expected) << modules[i]->m_strModuleType.GetString() << " " << k;
                }
            }
            EXPECT_EQ(Values(ModuleOf(racers[static_cast<size_t>(r)], "RAM_HR")).back(), 141.0 + r);
        }
        // The fast racer passed the race distance: capped there.
        EXPECT_EQ(ModuleOf(racers[1], "RAM_DISTANCE")->m_dCurrentValue, kRaceDistance);
        EXPECT_LT(ModuleOf(racers[0], "RAM_DISTANCE")->m_dCurrentValue, kRaceDistance);

        // A finished racer takes nothing more.
        racers[0]->m_bFinished = TRUE;
        emit(0, 2);
        emit(1, 2);
        ASSERT_TRUE(Settle(mark));
        user::PumpMessagesUntilIdle();
        EXPECT_EQ(Values(ModuleOf(racers[0], "RAM_TIME")).size(), 6u);
        EXPECT_EQ(Values(ModuleOf(racers[1], "RAM_TIME")).size(), 8u);

        std::vector<std::vector<std::vector<double>>> series(2);
        for (int r = 0; r < 2; ++r)
            for (CMORFL_AnalyseModule* pModule : Modules(racers[static_cast<size_t>(r)]))
                series[static_cast<size_t>(r)].push_back(Values(pModule));
        for (CMORFL_Person* pRacer : racers)
            pRacer->CloseComHelper();
        pFile->Save();
        CloseAll();

        CMORFL* pReplay = Open(512, m_path);
        ASSERT_NE(pReplay, nullptr);
        for (int r = 0; r < 2; ++r) {
            std::vector<std::vector<double>> replayed;
            for (CMORFL_AnalyseModule* pModule : Modules(Racers(pReplay)[static_cast<size_t>(r)]))
                replayed.push_back(Values(pModule));
            EXPECT_EQ(replayed, series[static_cast<size_t>(r)]) << r;
        }
    }

    HWND m_hWnd = nullptr;
    CString m_path;
};

TEST_F(RaceDeliveryTest, TwoModelABikesFillTheirRacersModulesInOrder)
{
    const char* serials[] = {"25000101", "25000102"};
    CMORFL* pFile = OpenLiveRace("SDE_ZENTROVA", serials[0], serials[1]);
    ASSERT_NE(pFile, nullptr);
    std::vector<std::unique_ptr<bikesim::ModelABikeSim>> bikes;
    CMOMVX_Device devices[2];
    const AtEnd closeBikes{[&] {
        CloseRacersBikes();
        for (const char* serial : serials)
            ::unsetenv((std::string("MORVEX_FTDI_PORT_") + serial).c_str());
    }};
    for (int r = 0; r < 2; ++r) {
        bikesim::ModelABikeSim::Options options;
        bikes.push_back(std::make_unique<bikesim::ModelABikeSim>(options));
        bikes.back()->SetStreaming(false);
        bikes.back()->SetRaceRide(RideOf(r));
        ASSERT_TRUE(bikes.back()->Start());
        ::setenv((std::string("MORVEX_FTDI_PORT_") + serials[r]).c_str(), bikes.back()->SlavePath().c_str(), 1);
        testsupport::SetModelADevice(devices[r], std::atoi(serials[r]));
        CMORFL_Person* pRacer = Racers(pFile)[static_cast<size_t>(r)];
        ASSERT_TRUE(OpenBike(pRacer, devices[r]));
        // Bytes before the listener runs would be purged with the open.
        auto* pComm = dynamic_cast<CCommunicationZentRova*>(
            static_cast<CPersonComHelper*>(pRacer->GetComHelper())->GetHolder().GetCommunication());
        ASSERT_NE(pComm, nullptr);
        auto* pWorker = dynamic_cast<CCommWorkerFtdiEx*>(pComm->m_pWorker);
        ASSERT_NE(pWorker, nullptr);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return pWorker->IsListening(); }));
    }
    RunRace(
        pFile, [&](int r, int n) { bikes[static_cast<size_t>(r)]->EmitRaceMessages(n); },
        [&](int r) { return bikes[static_cast<size_t>(r)]->NextRaceValues(); },
        [&](int r) { bikes[static_cast<size_t>(r)]->Emit(1); });
}

TEST_F(RaceDeliveryTest, TwoModelBBikesFillTheirRacersModulesInOrder)
{
    const char* serials[] = {"25000201", "25000202"};
    CMORFL* pFile = OpenLiveRace("SDE_ZENTROVA_B", serials[0], serials[1]);
    ASSERT_NE(pFile, nullptr);
    char pattern[] = "/tmp/morvex-raceb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    MvxHidSetBackend(MvxHidCreateSimBackend(folder.c_str()));
    CMOMVX_Communications comms;
    CMOMVX_Devices devices;
    CHIDDeviceList list;
    list.m_deviceTiming.dwOpenSleep = 1;
    CHIDDeviceList::Install(&list);
    std::vector<std::unique_ptr<bikesim::ModelBBikeSim>> bikes;
    const AtEnd closeBikes{[&] {
        CloseRacersBikes();
        CHIDDeviceList::Install(nullptr);
        for (const char* serial : serials)
            list.DeleteDevice(std::atoi(serial));
        for (auto& pBike : bikes)
            pBike->Stop();
        MvxHidSetBackend(nullptr);
        std::system(("rm -rf " + folder).c_str());
    }};
    for (int r = 0; r < 2; ++r) {
        bikes.push_back(std::make_unique<bikesim::ModelBBikeSim>(folder, kVendor, kProduct, serials[r]));
        bikes.back()->SetRaceRide(RideOf(r));
        ASSERT_TRUE(bikes.back()->Start());
        auto* pDevice = new CMOMVX_Device;
        pDevice->m_strDeviceType = "DE_ZENTROVA_B";
        pDevice->m_strSerialNumber = serials[r];
        pDevice->m_nSerialNumber = std::atoi(serials[r]);
        pDevice->m_dwVendorID = kVendor;
        pDevice->m_dwProductID = kProduct;
        pDevice->m_nUSBType = USBTYPE_HID;
        devices.InsertChild(pDevice, -1, FALSE);
        ASSERT_TRUE(OpenBike(Racers(pFile)[static_cast<size_t>(r)], *pDevice));
        list.CreateDevice(kVendor, kProduct, pDevice->m_nSerialNumber);
        ASSERT_TRUE(bikes.back()->WaitForConnection(10000));
    }
    RunRace(
        pFile, [&](int r, int n) { bikes[static_cast<size_t>(r)]->QueueRaceReports(n); },
        [&](int r) { return bikes[static_cast<size_t>(r)]->NextRaceValues(); },
        [&](int r) {
            const bikesim::ModelBSample samples[4] = {};
            bikes[static_cast<size_t>(r)]->QueueReport(bikesim::ModelBLiveReport(samples));
        });
}

} // namespace
