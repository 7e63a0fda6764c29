// Bikes plugged into and pulled out of the running program: the notices
// take the real way, from the device notifications through the main
// frame's window to the communication definitions.

#include "app/CMainFrame.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CHIDDeviceList.h"
#include "model/BroadcastUpdate.h"
#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/devices/HidApi.h"
#include "res/resource.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a frame window with injected device notices and checks three things after each step: the
// serials listed in the definitions, the change codes a recording receiver collected, and the
// frame's HID list. A notice takes effect in stages: Inject queues it, Pump delivers it, and
// Advance steps the clock through the settle time. Removal has no settle time, so Pump alone
// completes it. The fixture keeps a simulated model-A bike running throughout, reachable through
// an environment variable that carries its serial.
class DeviceArrivalTest : public MainFrameTest {
protected:
    // Inside the model-A serial range of the device-type table.
    static constexpr const char* kSerial = "22000001";

    // The bike and its variable come first, so the port is already reachable when the definitions
    // and the frame are made. The receiver is added last and therefore records none of the
    // start-up traffic.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // An ASSERT in the base SetUp leaves just that function, so without this check the rest
        // would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_bike.Start());
        ::setenv(Variable().c_str(), m_bike.SlavePath().c_str(), 1);
        m_devices = std::make_unique<CMOMVX_Devices>();
        m_communications = std::make_unique<CMOMVX_Communications>();
        m_communications->ResetToDefaults(FALSE);

        ASSERT_TRUE(MakeMainFrame());
        m_pFrame->ShowWindow(SW_SHOW);
        Pump();
        AddBroadcastDialog(&m_receiver);
    }
    // Undoes SetUp in roughly the reverse order: the receiver leaves before the frame goes, and
    // the communications empty themselves while the device definitions still exist.
    void TearDown() override
    {
        RemoveBroadcastDialog(&m_receiver);
        DestroyMainFrame();
        // SetUp may have stopped before this object was made, hence the null check.
        if (m_communications)
            m_communications->RemoveAllChildren(FALSE);
        m_communications.reset();
        m_devices.reset();
        ::unsetenv(Variable().c_str());
        m_bike.Stop();
        MainFrameTest::TearDown();
    }

    static std::string Variable() { return std::string("MORVEX_FTDI_PORT_") + kSerial; }
    static void Inject(BOOL bArrival, const DEVICE_GUID& guid, const CString& strName)
    {
        devnotify::DeviceEvent event;
        event.bArrival = bArrival;
        event.classGuid = guid;
        event.strName = strName;
        devnotify::InjectDeviceEvent(event);
    }
    // The bike's adapter as the notifications name it.
    static CString BikeName() { return devnotify::MakeUsbInterfaceName(0x0403, 0x6001, kSerial); }

    // One field of each device in the definitions' collection, in order.
    template <class T>
    std::vector<T> EachDevice(T CMOMVX_Device::*field) const
    {
        // Children that are not CMOMVX_Device are skipped, so the position of a value need not be
        // the child's index.
        std::vector<T> values;
        for (int i = 0; i < m_devices->GetChildCount(); ++i) {
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(m_devices->ChildAt(i)))
                values.push_back(pDevice->*field);
        }
        return values;
    }
    std::vector<int> UsbTypes() const { return EachDevice(&CMOMVX_Device::m_nUSBType); }
    std::vector<CString> Serials() const { return EachDevice(&CMOMVX_Device::m_strSerialNumber); }
    // Keeps the two codes that report device changes, in the order received; other broadcasts of
    // the running frame do not disturb the exact comparisons.
    std::vector<int> DeviceCodes() const
    {
        std::vector<int> codes;
        for (int nCode : m_receiver.codes) {
            if (nCode == CMOMVX_Communications::UpdDeviceAdded || nCode == CMOMVX_Communications::UpdDevicesChanged)
                codes.push_back(nCode);
        }
        return codes;
    }

    bikesim::ModelABikeSim m_bike;
    std::unique_ptr<CMOMVX_Devices> m_devices;
    std::unique_ptr<CMOMVX_Communications> m_communications;
    CRecordingReceiver m_receiver;
};

TEST_F(DeviceArrivalTest, TheModelABikeIsAddedAfterItsSettleTimeAndRemovedWhenPulled)
{
    ASSERT_TRUE(Serials().empty());
    // The bike already answers a presence check while the definitions are still empty, so being
    // reachable is not enough: the listing has to come from the notice.
    EXPECT_EQ(m_communications->IsDevicePresentAll(0x0403, 0x6001, kSerial), 1);

    Inject(TRUE, GUID_DEVINTERFACE_USB_DEVICE, BikeName());
    Pump();
    // The driver is given its time; the frame keeps running meanwhile.
    EXPECT_EQ(m_pFrame->GetHidDevices().GetPendingArrivalCount(), 1);
    // The settle time is 2000 ms: nothing may show at 1999, and the next single millisecond must
    // bring the device.
    Advance(1999);
    EXPECT_TRUE(Serials().empty());
    EXPECT_TRUE(DeviceCodes().empty());
    Advance(1);
    ASSERT_EQ(Serials(), std::vector<CString>{kSerial});
    auto* pDevice = dynamic_cast<CMOMVX_Device*>(m_devices->ChildAt(0));
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(pDevice->m_nUSBType, USBTYPE_FTDI);
    EXPECT_EQ(pDevice->m_nSerialNumber, 22000001);
    // Model A has no object in the frame's HID list.
    EXPECT_EQ(m_pFrame->GetHidDevices().GetCount(), 0);
    EXPECT_EQ(DeviceCodes(), (std::vector<int>{CMOMVX_Communications::UpdDeviceAdded,
                                               CMOMVX_Communications::UpdDevicesChanged}));
    const auto added = std::find(m_receiver.codes.begin(), m_receiver.codes.end(),
                                 static_cast<int>(CMOMVX_Communications::UpdDeviceAdded));
    // The receiver's codes and values2 run in parallel, so the position of the added code also
    // finds the value sent with it: the pointer to the new device.
    EXPECT_EQ(m_receiver.values2[static_cast<size_t>(added - m_receiver.codes.begin())],
              reinterpret_cast<INT_PTR>(pDevice));

    // Cleared so that the removal's codes are compared alone. The bike and its variable also go
    // before the notice, as with a real unplugging, where the port is gone when the notice is
    // handled.
    m_receiver.Clear();
    m_bike.Stop();
    ::unsetenv(Variable().c_str());
    Inject(FALSE, GUID_DEVINTERFACE_USB_DEVICE, BikeName());
    Pump();
    EXPECT_TRUE(Serials().empty());
    EXPECT_EQ(DeviceCodes(), std::vector<int>{CMOMVX_Communications::UpdDevicesChanged});
}

TEST_F(DeviceArrivalTest, AUsbStickAndOtherDevicesChangeNothing)
{
    // Four arrivals that must be ignored for different reasons: foreign ids, two foreign interface
    // classes, and the right ids with a serial no device type covers.
    Inject(TRUE, GUID_DEVINTERFACE_USB_DEVICE, devnotify::MakeUsbInterfaceName(0x0781, 0x5567, "4C530001"));
    Inject(TRUE, GUID_DEVINTERFACE_DISK,
           "\\\\?\\STORAGE#DISK#SanDisk_Cruzer_4C530001#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}");
    Inject(TRUE, GUID_NDIS_LAN_CLASS, "\\\\?\\NET#eth1#{ad498944-762f-11d0-8dcb-00c04fc3358c}");
    // The bike's ids with a serial outside every device-type row.
    Inject(TRUE, GUID_DEVINTERFACE_USB_DEVICE, devnotify::MakeUsbInterfaceName(0x0403, 0x6001, "12345678"));
    Pump();
    // Zero right after the pump shows that the notices are turned away on delivery, not taken up
    // and dropped when their time has run out.
    EXPECT_EQ(m_pFrame->GetHidDevices().GetPendingArrivalCount(), 0);
    // 5000 ms is well past the 2000 ms a model-A bike needs, so a late addition would show here.
    Advance(5000);
    EXPECT_TRUE(Serials().empty());
    EXPECT_TRUE(DeviceCodes().empty());
    EXPECT_EQ(m_pFrame->GetHidDevices().GetCount(), 0);
}

TEST_F(DeviceArrivalTest, AModelBBikeGetsItsHidDeviceInTheFrameAndLosesItWhenPulled)
{
    constexpr WORD kVendor = 0x1209;
    constexpr WORD kProduct = 0x0001;
    // The settings hold the ids as hexadecimal text. They must equal kVendor and kProduct, from
    // which the simulator and the notices are made.
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter(CMOMVX_Devices::ModelBVendorIdSetting, "0x1209"));
    ASSERT_TRUE(g_pMPA_ParametersSet->SetParameter(CMOMVX_Devices::ModelBProductIdSetting, "0x0001"));
    // A short folder: the bike's socket name must fit its address.
    char pattern[] = "/tmp/mvx-arrival-XXXXXX";
    // mkdtemp writes the final name into the array itself, which is why the pattern is a writable
    // local array and not a pointer to a literal.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    bikesim::ModelBBikeSim bike(folder.string(), kVendor, kProduct, "25000001");
    ASSERT_TRUE(bike.Start());
    MvxHidSetBackend(MvxHidCreateSimBackend(folder.string().c_str()));
    CHIDDeviceList& list = m_pFrame->GetHidDevices();
    // The open delay is cut to 1 so that the test does not wait it out.
    list.m_deviceTiming.dwOpenSleep = 1;

    // Lower case, as some hubs report it.
    CString strName = devnotify::MakeUsbInterfaceName(kVendor, kProduct, "25000001");
    strName.MakeLower();
    Inject(TRUE, GUID_DEVINTERFACE_USB_DEVICE, strName);
    // Same ids, but a serial that must not be accepted: the count of 1 below shows that it was
    // left out.
    Inject(TRUE, GUID_DEVINTERFACE_USB_DEVICE, devnotify::MakeUsbInterfaceName(kVendor, kProduct, "24000000"));
    Pump();
    // Model B settles in 1000 ms, half of model A's time, so the edge is tested at 999 and one
    // more.
    Advance(999);
    EXPECT_EQ(list.GetCount(), 0);
    Advance(1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetSerialNumber(), 25000001u);
    // The fixture's model-A bike is running too, but no notice named it, so the list holds the
    // model-B serial alone.
    EXPECT_EQ(Serials(), std::vector<CString>{"25000001"});
    EXPECT_EQ(UsbTypes(), std::vector<int>{USBTYPE_HID});
    EXPECT_TRUE(bike.WaitForConnection(10000));

    // The arrival was lower-cased and this name is not, so the removal must find its device
    // whatever the case.
    Inject(FALSE, GUID_DEVINTERFACE_USB_DEVICE, devnotify::MakeUsbInterfaceName(kVendor, kProduct, "25000001"));
    Pump();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(Serials().empty());
    bike.Stop();
    // The simulated backend works on the folder, so it is taken out before the folder is deleted.
    MvxHidSetBackend(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
