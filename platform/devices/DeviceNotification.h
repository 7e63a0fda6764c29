#pragma once
// Device-interface notifications: a window registers for an interface
// class and receives WM_DEVICECHANGE with DBT_DEVICEARRIVAL or
// DBT_DEVICEREMOVECOMPLETE and a DEV_BROADCAST_DEVICEINTERFACE record when
// a device of that class arrives or leaves. The events come from a libudev
// monitor thread; they are handed to the GUI thread and sent there to the
// registered windows, so a handler runs on the GUI thread and the record
// lives for the duration of the send.
//
// The interface name is built from udev's properties, never from a
// driver's text: "\\?\USB#VID_vvvv&PID_pppp#<serial>#{guid}" for a USB
// device (hex ids in upper case; serial as udev gives it, or the device's
// place on the bus when it has none), "\\?\HID#VID_vvvv&PID_pppp#<uniq>#{guid}"
// for a HID node, "\\?\STORAGE#DISK#<serial>#{guid}" for a disk and
// "\\?\NET#<interface>#{guid}" for a network adapter. A '#' inside a part
// becomes '_'. The class GUID is written in lower case.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

#include <cstdint>
#include <map>

struct DEVICE_GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
    bool operator==(const DEVICE_GUID&) const = default;
};

inline constexpr DEVICE_GUID GUID_DEVINTERFACE_USB_DEVICE = {
    0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
inline constexpr DEVICE_GUID GUID_DEVINTERFACE_DISK = {
    0x53F56307, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};
inline constexpr DEVICE_GUID GUID_DEVINTERFACE_HID = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
inline constexpr DEVICE_GUID GUID_NDIS_LAN_CLASS = {
    0xAD498944, 0x762F, 0x11D0, {0x8D, 0xCB, 0x00, 0xC0, 0x4F, 0xC3, 0x35, 0x8C}};

inline constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
inline constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;
inline constexpr DWORD DBT_DEVTYP_DEVICEINTERFACE = 5;
inline constexpr DWORD DEVICE_NOTIFY_WINDOW_HANDLE = 0;

struct DEV_BROADCAST_HDR {
    DWORD dbch_size;
    DWORD dbch_devicetype;
    DWORD dbch_reserved;
};

struct DEV_BROADCAST_DEVICEINTERFACE {
    DWORD dbcc_size;
    DWORD dbcc_devicetype;   // DBT_DEVTYP_DEVICEINTERFACE
    DWORD dbcc_reserved;
    DEVICE_GUID dbcc_classguid;
    char dbcc_name[256];
};

// pFilter is a DEV_BROADCAST_DEVICEINTERFACE naming the class. Null (and
// the last error set) when the window is not valid or the filter is not an
// interface filter. The monitor starts with the first registration.
HDEVNOTIFY RegisterDeviceNotification(HWND hRecipient, const void* pFilter, DWORD dwFlags);
// The last unregistration stops the monitor thread and joins it.
BOOL UnregisterDeviceNotification(HDEVNOTIFY hNotify);

namespace devnotify {

// An event as the monitor hands it to the GUI thread.
struct DeviceEvent {
    BOOL bArrival = TRUE;
    DEVICE_GUID classGuid{};
    CString strName;   // the interface name (see above)
};

// Queues an event as if the monitor had seen it (tests, and the simulated
// bikes); it reaches the windows registered for its class like a real one.
void InjectDeviceEvent(const DeviceEvent& event);
// The name of a USB device interface from its ids and serial.
CString MakeUsbInterfaceName(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerial);

// FALSE keeps the udev monitor from starting (tests that inject only);
// it takes effect at the next first registration.
void EnableUdevMonitor(BOOL bEnable);

// What the monitor reads of a device from udev.
struct DeviceFacts {
    CString strSubsystem;   // "usb", "hidraw", "block", "net"
    CString strDevtype;     // "usb_device", "disk", ...
    CString strSysname;     // "1-2", "hidraw0", "sdb", "eth0"
    CString strVendorId;    // USB: idVendor, else ID_VENDOR_ID
    CString strProductId;   // USB: idProduct, else ID_MODEL_ID
    CString strProduct;     // USB: the kernel's PRODUCT ("403/6001/600")
    CString strSerial;      // USB serial, HID_UNIQ of a HID node, ID_SERIAL of a disk
    CString strHidId;       // HID_ID of a HID node's parent ("0003:000004D8:0000003F")
};

// The event a device of a registered kind makes; FALSE for another kind or
// ids that do not parse (hexadecimal, 16 bits).
BOOL DescribeDevice(const DeviceFacts& facts, DeviceEvent& event);

// The monitor's memory: a remove uevent carries no attributes, so the
// name learnt when the device was enumerated or arrived is reported.
class CDeviceNames {
public:
    void Learn(LPCTSTR lpszSyspath, const DeviceFacts& facts);
    // "add" and "remove" of the device at a sysfs path; FALSE when there
    // is nothing to report.
    BOOL OnUevent(LPCTSTR lpszAction, LPCTSTR lpszSyspath, const DeviceFacts& facts, DeviceEvent& event);

private:
    std::map<CString, DeviceEvent> m_known;
};

// The arrival the monitor would report for the device at a sysfs path
// ("/sys/class/net/lo"); FALSE for a device of no registered kind or
// without the ids its name needs.
BOOL DescribeAttachedDevice(LPCTSTR lpszSyspath, DeviceEvent& event);

} // namespace devnotify
