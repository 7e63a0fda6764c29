#include "platform/devices/DeviceNotification.h"

#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"
#include "tests/support/DeviceTargetWindow.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Received {
    HWND hWnd;
    WPARAM wEvent;
    DWORD dwType;
    DEVICE_GUID guid;
    std::string name;
    DWORD dwThread;
};

std::vector<Received>& received()
{
    static std::vector<Received> list;
    return list;
}
// What a window's handler does after recording (tests that unregister from inside a send).
std::map<HWND, HDEVNOTIFY>& unregisterOnEvent()
{
    static std::map<HWND, HDEVNOTIFY> map;
    return map;
}

LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICECHANGE) {
        const auto* p = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE*>(lParam);
        received().push_back({hWnd, wParam, p->dbcc_devicetype, p->dbcc_classguid, p->dbcc_name, GetCurrentThreadId()});
        auto it = unregisterOnEvent().find(hWnd);
        if (it != unregisterOnEvent().end())
            UnregisterDeviceNotification(it->second);
        return TRUE;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

DEV_BROADCAST_DEVICEINTERFACE Filter(const DEVICE_GUID& guid)
{
    DEV_BROADCAST_DEVICEINTERFACE filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = guid;
    return filter;
}

// The udev monitor threads of this process (the thread names itself).
int MonitorThreadCount()
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name == "morvex-udev" ? 1 : 0;
    }
    return n;
}

// A new thread names itself a moment after it starts, and a joined one
// leaves /proc a moment after its joiner wakes.
int MonitorThreadCountSettledAt(int nExpected)
{
    for (int i = 0; i < 200 && MonitorThreadCount() != nExpected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return MonitorThreadCount();
}

class DeviceNotificationTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        devnotify::EnableUdevMonitor(FALSE);
        received().clear();
        unregisterOnEvent().clear();
    }
    void TearDown() override
    {
        for (HDEVNOTIFY h : handles)
            UnregisterDeviceNotification(h);
        devnotify::EnableUdevMonitor(TRUE);
        HeadlessAfxTest::TearDown();
    }
    HWND Window() { return testsupport::CreateTargetWindow("DeviceNotificationTarget", &Proc); }
    HDEVNOTIFY Register(HWND hWnd, const DEVICE_GUID& guid)
    {
        const auto filter = Filter(guid);
        HDEVNOTIFY h = RegisterDeviceNotification(hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
        if (h != nullptr)
            handles.push_back(h);
        return h;
    }
    void Unregister(HDEVNOTIFY h)
    {
        EXPECT_TRUE(UnregisterDeviceNotification(h));
        std::erase(handles, h);
    }
    static devnotify::DeviceEvent Event(BOOL bArrival, const DEVICE_GUID& guid, const CString& strName)
    {
        devnotify::DeviceEvent event;
        event.bArrival = bArrival;
        event.classGuid = guid;
        event.strName = strName;
        return event;
    }

    std::vector<HDEVNOTIFY> handles;
};

TEST_F(DeviceNotificationTest, UsbEventsReachOnlyTheWindowsOfTheirClass)
{
    HWND hUsb = Window();
    HWND hHid = Window();
    ASSERT_NE(Register(hUsb, GUID_DEVINTERFACE_USB_DEVICE), nullptr);
    ASSERT_NE(Register(hHid, GUID_DEVINTERFACE_HID), nullptr);

    const CString strName = devnotify::MakeUsbInterfaceName(0x0403, 0x6001, "22000005");
    EXPECT_EQ(strName, "\\\\?\\USB#VID_0403&PID_6001#22000005#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
    devnotify::InjectDeviceEvent(Event(TRUE, GUID_DEVINTERFACE_USB_DEVICE, strName));
    // Handed over through the queue, never inside the injecting call.
    EXPECT_TRUE(received().empty());
    Pump();
    devnotify::InjectDeviceEvent(Event(FALSE, GUID_DEVINTERFACE_USB_DEVICE, strName));
    Pump();

    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].hWnd, hUsb);
    EXPECT_EQ(received()[0].wEvent, DBT_DEVICEARRIVAL);
    EXPECT_EQ(received()[0].dwType, DBT_DEVTYP_DEVICEINTERFACE);
    EXPECT_EQ(received()[0].guid, GUID_DEVINTERFACE_USB_DEVICE);
    EXPECT_EQ(received()[0].name, strName.GetString());
    EXPECT_EQ(received()[1].hWnd, hUsb);
    EXPECT_EQ(received()[1].wEvent, DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(received()[1].name, strName.GetString());

    // The HID window gets its own class only.
    devnotify::InjectDeviceEvent(Event(TRUE, GUID_DEVINTERFACE_HID, "\\\\?\\HID#VID_04D8&PID_003F#25000001#{x}"));
    Pump();
    ASSERT_EQ(received().size(), 3u);
    EXPECT_EQ(received()[2].hWnd, hHid);
}

TEST_F(DeviceNotificationTest, EventsFromAnotherThreadAreSentOnTheGuiThreadInOrder)
{
    HWND hWnd = Window();
    ASSERT_NE(Register(hWnd, GUID_DEVINTERFACE_USB_DEVICE), nullptr);
    std::thread([] {
        for (int i = 0; i < 20; ++i) {
            CString strSerial;
            strSerial.Format("%d", 25000000 + i);
            devnotify::InjectDeviceEvent(Event(i % 2 == 0, GUID_DEVINTERFACE_USB_DEVICE,
                                               devnotify::MakeUsbInterfaceName(0x04D8, 0x003F, strSerial)));
        }
    }).join();
    ASSERT_TRUE(testsupport::PumpUntil([] { return received().size() >= 20; }));
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received()[i].dwThread, GetCurrentThreadId());
        EXPECT_EQ(received()[i].wEvent, i % 2 == 0 ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE);
        EXPECT_NE(received()[i].name.find("#" + std::to_string(25000000 + i) + "#"), std::string::npos);
    }
}

TEST_F(DeviceNotificationTest, UnregisteredWindowsGetNothingAndBadRequestsFail)
{
    HWND hFirst = Window();
    HWND hSecond = Window();
    HDEVNOTIFY hFirstNotify = Register(hFirst, GUID_DEVINTERFACE_USB_DEVICE);
    HDEVNOTIFY hSecondNotify = Register(hSecond, GUID_DEVINTERFACE_USB_DEVICE);
    ASSERT_NE(hFirstNotify, nullptr);
    ASSERT_NE(hSecondNotify, nullptr);
    const CString strName = devnotify::MakeUsbInterfaceName(0x0403, 0x6001, "22000005");

    // The first window's handler unregisters the second during the send.
    unregisterOnEvent()[hFirst] = hSecondNotify;
    std::erase(handles, hSecondNotify);
    devnotify::InjectDeviceEvent(Event(TRUE, GUID_DEVINTERFACE_USB_DEVICE, strName));
    Pump();
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].hWnd, hFirst);
    unregisterOnEvent().clear();

    Unregister(hFirstNotify);
    EXPECT_FALSE(UnregisterDeviceNotification(hFirstNotify));
    devnotify::InjectDeviceEvent(Event(TRUE, GUID_DEVINTERFACE_USB_DEVICE, strName));
    Pump();
    EXPECT_EQ(received().size(), 1u);

    DEV_BROADCAST_DEVICEINTERFACE filter = Filter(GUID_DEVINTERFACE_USB_DEVICE);
    EXPECT_EQ(RegisterDeviceNotification(nullptr, &filter, DEVICE_NOTIFY_WINDOW_HANDLE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    filter.dbcc_devicetype = 2;
    EXPECT_EQ(RegisterDeviceNotification(hFirst, &filter, DEVICE_NOTIFY_WINDOW_HANDLE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegisterDeviceNotification(hFirst, nullptr, DEVICE_NOTIFY_WINDOW_HANDLE), nullptr);
}

TEST_F(DeviceNotificationTest, TheMonitorRunsFromTheFirstRegistrationToTheLastUnregistration)
{
    devnotify::EnableUdevMonitor(TRUE);
    EXPECT_EQ(MonitorThreadCount(), 0);
    HWND hWnd = Window();
    HDEVNOTIFY hUsb = Register(hWnd, GUID_DEVINTERFACE_USB_DEVICE);
    HDEVNOTIFY hDisk = Register(hWnd, GUID_DEVINTERFACE_DISK);
    ASSERT_NE(hUsb, nullptr);
    ASSERT_NE(hDisk, nullptr);
    EXPECT_EQ(MonitorThreadCountSettledAt(1), 1);
    Unregister(hUsb);
    EXPECT_EQ(MonitorThreadCount(), 1);
    Unregister(hDisk);
    EXPECT_EQ(MonitorThreadCountSettledAt(0), 0);

    // Registering again after all windows (the hidden one too) went.
    user::DestroyAllWindows();
    Pump();
    hWnd = Window();
    ASSERT_NE(Register(hWnd, GUID_DEVINTERFACE_USB_DEVICE), nullptr);
    devnotify::InjectDeviceEvent(
        Event(TRUE, GUID_DEVINTERFACE_USB_DEVICE, devnotify::MakeUsbInterfaceName(1, 2, "3")));
    ASSERT_TRUE(testsupport::PumpUntil([] { return !received().empty(); }));
    EXPECT_EQ(received()[0].name, "\\\\?\\USB#VID_0001&PID_0002#3#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
}

TEST(DeviceNotificationNames, AttachedDevicesAreNamedFromUdev)
{
    devnotify::DeviceEvent event;
    ASSERT_TRUE(devnotify::DescribeAttachedDevice("/sys/class/net/lo", event));
    EXPECT_EQ(event.classGuid, GUID_NDIS_LAN_CLASS);
    EXPECT_EQ(event.strName, "\\\\?\\NET#lo#{ad498944-762f-11d0-8dcb-00c04fc3358c}");
    // Not a kind anyone registers for.
    EXPECT_FALSE(devnotify::DescribeAttachedDevice("/sys/devices/virtual/mem/null", event));
    EXPECT_FALSE(devnotify::DescribeAttachedDevice("/sys/no/such/device", event));
    // A separator inside a serial cannot split the name.
    EXPECT_EQ(devnotify::MakeUsbInterfaceName(0xABCD, 0x00EF, "A#1"),
              "\\\\?\\USB#VID_ABCD&PID_00EF#A_1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
}

devnotify::DeviceFacts Facts(const char* subsystem, const char* devtype, const char* sysname)
{
    devnotify::DeviceFacts facts;
    facts.strSubsystem = subsystem;
    facts.strDevtype = devtype;
    facts.strSysname = sysname;
    return facts;
}

devnotify::DeviceFacts UsbFacts(const char* vendor, const char* product, const char* serial)
{
    devnotify::DeviceFacts facts = Facts("usb", "usb_device", "1-2");
    facts.strVendorId = vendor;
    facts.strProductId = product;
    facts.strSerial = serial;
    return facts;
}

TEST(DeviceNotificationNames, EachKindIsNamedFromItsPropertiesAndBadIdsNameNothing)
{
    const std::string usb = "#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
    devnotify::DeviceFacts fromProduct = Facts("usb", "usb_device", "3-1.4");
    fromProduct.strProduct = "403/6001/600";
    devnotify::DeviceFacts hid = Facts("hidraw", "", "hidraw2");
    hid.strHidId = "0003:000004D8:0000003F";
    hid.strSerial = "25000001";
    devnotify::DeviceFacts hidWithoutUniq = hid;
    hidWithoutUniq.strSerial.Empty();
    devnotify::DeviceFacts hidTooWide = hid;
    hidTooWide.strHidId = "0003:000104D8:0000003F";
    devnotify::DeviceFacts disk = Facts("block", "disk", "sdb");
    disk.strSerial = "SanDisk_Cruzer_4C530001";
    devnotify::DeviceFacts badProduct = fromProduct;
    badProduct.strProduct = "10403/6001/600";

    struct Case {
        const char* what;
        devnotify::DeviceFacts facts;
        const char* name;   // null: nothing
    };
    const std::string bike = "\\\\?\\USB#VID_0403&PID_6001#22000005" + usb;
    const std::string placed = "\\\\?\\USB#VID_0403&PID_6001#3-1.4" + usb;
    const Case cases[] = {
        {"ids and serial", UsbFacts("0403", "6001", "22000005"), bike.c_str()},
        {"the kernel's product line, no serial", fromProduct, placed.c_str()},
        {"a HID node", hid, "\\\\?\\HID#VID_04D8&PID_003F#25000001#{4d1e55b2-f16f-11cf-88cb-001111000030}"},
        {"a HID node without uniq", hidWithoutUniq,
         "\\\\?\\HID#VID_04D8&PID_003F#hidraw2#{4d1e55b2-f16f-11cf-88cb-001111000030}"},
        {"a disk", disk, "\\\\?\\STORAGE#DISK#SanDisk_Cruzer_4C530001#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}"},
        {"a partition", Facts("block", "partition", "sdb1"), nullptr},
        {"a USB interface", Facts("usb", "usb_interface", "1-2:1.0"), nullptr},
        {"a non-hex vendor", UsbFacts("04G3", "6001", "1"), nullptr},
        {"a five-digit vendor", UsbFacts("10403", "6001", "1"), nullptr},
        {"a five-digit product line", badProduct, nullptr},
        {"a HID id over 16 bits", hidTooWide, nullptr},
        {"another subsystem", Facts("tty", "", "ttyUSB0"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        devnotify::DeviceEvent event;
        ASSERT_EQ(devnotify::DescribeDevice(c.facts, event), c.name != nullptr ? TRUE : FALSE);
        if (c.name != nullptr) {
            EXPECT_EQ(event.strName, c.name);
        }
    }
}

TEST(DeviceNotificationNames, ARemovalReportsTheNameLearntBefore)
{
    devnotify::CDeviceNames names;
    const char* attached = "/sys/devices/pci0000:00/usb1/1-1";
    const char* plugged = "/sys/devices/pci0000:00/usb1/1-2";
    names.Learn(attached, UsbFacts("0403", "6001", "22000005"));
    // A remove uevent has neither attributes nor the serial.
    const devnotify::DeviceFacts gone = Facts("usb", "usb_device", "1-1");

    devnotify::DeviceEvent event;
    ASSERT_TRUE(names.OnUevent("add", plugged, UsbFacts("04d8", "003f", "25000001"), event));
    EXPECT_TRUE(event.bArrival);
    EXPECT_EQ(event.strName, devnotify::MakeUsbInterfaceName(0x04D8, 0x003F, "25000001"));
    EXPECT_FALSE(names.OnUevent("bind", plugged, UsbFacts("04d8", "003f", "25000001"), event));

    ASSERT_TRUE(names.OnUevent("remove", attached, gone, event));
    EXPECT_FALSE(event.bArrival);
    EXPECT_EQ(event.strName, devnotify::MakeUsbInterfaceName(0x0403, 0x6001, "22000005"));
    ASSERT_TRUE(names.OnUevent("remove", plugged, Facts("usb", "usb_device", "1-2"), event));
    EXPECT_EQ(event.strName, devnotify::MakeUsbInterfaceName(0x04D8, 0x003F, "25000001"));
    // Forgotten once reported; an unknown device without ids names nothing.
    EXPECT_FALSE(names.OnUevent("remove", attached, gone, event));
    // The kernel's product line still names one that was never learnt.
    devnotify::DeviceFacts withProduct = gone;
    withProduct.strProduct = "403/6001/600";
    ASSERT_TRUE(names.OnUevent("remove", attached, withProduct, event));
    EXPECT_EQ(event.strName, devnotify::MakeUsbInterfaceName(0x0403, 0x6001, "1-1"));
}

} // namespace
