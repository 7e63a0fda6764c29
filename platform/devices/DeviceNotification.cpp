#include "platform/devices/DeviceNotification.h"

#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <libudev.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr LPCSTR kWindowClass = "MorvexDeviceNotification";
// Posted to the hidden window: events are waiting in the queue.
constexpr UINT kWakeMessage = WM_APP + 0x0E22;
// Leaves room in dbcc_name for the prefix, the ids and the class.
constexpr size_t kMaxInstanceText = 160;

struct Registration {
    HWND hWnd = nullptr;
    DEVICE_GUID guid{};
};

CString GuidText(const DEVICE_GUID& g)
{
    CString str;
    str.Format("{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", static_cast<unsigned>(g.Data1),
               static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2],
               g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return str;
}

// The instance part of a name: '#' separates the parts, so it may not
// appear inside one; control bytes are dropped; the length is bounded.
std::string InstanceText(const char* psz)
{
    std::string text;
    for (const char* p = psz; p != nullptr && *p != '\0' && text.size() < kMaxInstanceText; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F)
            continue;
        text += c == '#' ? '_' : static_cast<char>(c);
    }
    return text;
}

// One to cMax hexadecimal digits and nothing else.
bool ParseHex(const char* psz, size_t cMax, unsigned long& nValue)
{
    if (psz == nullptr)
        return false;
    const size_t n = std::strlen(psz);
    if (n == 0 || n > cMax || std::strspn(psz, "0123456789abcdefABCDEF") != n)
        return false;
    nValue = std::strtoul(psz, nullptr, 16);
    return true;
}

CString Text(const char* psz)
{
    return psz != nullptr ? CString(psz) : CString();
}

// The sysfs attribute, else the udev property.
CString Attribute(udev_device* pDevice, const char* pszSysAttr, const char* pszProperty)
{
    const char* psz = udev_device_get_sysattr_value(pDevice, pszSysAttr);
    if (psz == nullptr || *psz == '\0')
        psz = udev_device_get_property_value(pDevice, pszProperty);
    return Text(psz);
}

devnotify::DeviceFacts GatherFacts(udev_device* pDevice)
{
    devnotify::DeviceFacts facts;
    facts.strSubsystem = Text(udev_device_get_subsystem(pDevice));
    facts.strDevtype = Text(udev_device_get_devtype(pDevice));
    facts.strSysname = Text(udev_device_get_sysname(pDevice));
    if (facts.strSubsystem == "usb") {
        facts.strVendorId = Attribute(pDevice, "idVendor", "ID_VENDOR_ID");
        facts.strProductId = Attribute(pDevice, "idProduct", "ID_MODEL_ID");
        facts.strProduct = Text(udev_device_get_property_value(pDevice, "PRODUCT"));
        facts.strSerial = Attribute(pDevice, "serial", "ID_SERIAL_SHORT");
    } else if (facts.strSubsystem == "hidraw") {
        if (udev_device* pHid = udev_device_get_parent_with_subsystem_devtype(pDevice, "hid", nullptr)) {
            facts.strHidId = Text(udev_device_get_property_value(pHid, "HID_ID"));
            facts.strSerial = Text(udev_device_get_property_value(pHid, "HID_UNIQ"));
        }
    } else if (facts.strSubsystem == "block") {
        facts.strSerial = Text(udev_device_get_property_value(pDevice, "ID_SERIAL"));
    }
    return facts;
}

bool UsbIds(const devnotify::DeviceFacts& facts, WORD& wVendor, WORD& wProduct)
{
    unsigned long nVendor = 0;
    unsigned long nProduct = 0;
    if (ParseHex(facts.strVendorId.GetString(), 4, nVendor) && ParseHex(facts.strProductId.GetString(), 4, nProduct)) {
        wVendor = static_cast<WORD>(nVendor);
        wProduct = static_cast<WORD>(nProduct);
        return true;
    }
    // The kernel's own "PRODUCT=vvvv/pppp/rrrr", which a remove event keeps.
    char szVendor[8] = {};
    char szProduct[8] = {};
    if (std::sscanf(facts.strProduct.GetString(), "%7[0-9a-fA-F]/%7[0-9a-fA-F]/", szVendor, szProduct) != 2)
        return false;
    if (!ParseHex(szVendor, 4, nVendor) || !ParseHex(szProduct, 4, nProduct))
        return false;
    wVendor = static_cast<WORD>(nVendor);
    wProduct = static_cast<WORD>(nProduct);
    return true;
}

// "0003:000004D8:0000003F": bus, vendor and product of a HID node.
bool HidIds(const CString& strHidId, WORD& wVendor, WORD& wProduct)
{
    char szBus[12] = {};
    char szVendor[12] = {};
    char szProduct[12] = {};
    if (std::sscanf(strHidId.GetString(), "%11[0-9a-fA-F]:%11[0-9a-fA-F]:%11[0-9a-fA-F]", szBus, szVendor,
                    szProduct) != 3)
        return false;
    unsigned long nVendor = 0;
    unsigned long nProduct = 0;
    if (!ParseHex(szVendor, 8, nVendor) || !ParseHex(szProduct, 8, nProduct) || nVendor > 0xFFFF ||
        nProduct > 0xFFFF)
        return false;
    wVendor = static_cast<WORD>(nVendor);
    wProduct = static_cast<WORD>(nProduct);
    return true;
}

class CNotificationHub {
public:
    ~CNotificationHub() { StopMonitor(); }

    HDEVNOTIFY Register(HWND hWnd, const DEVICE_GUID& guid)
    {
        if (!EnsureWindow())
            return nullptr;
        bool bStart = false;
        std::uintptr_t nId = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            nId = m_nNextId++;
            bStart = m_registrations.empty() && m_bUdevEnabled;
            m_registrations[nId] = {hWnd, guid};
        }
        if (bStart)
            StartMonitor();
        return reinterpret_cast<HDEVNOTIFY>(nId);
    }

    BOOL Unregister(HDEVNOTIFY hNotify)
    {
        bool bLast = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_registrations.find(reinterpret_cast<std::uintptr_t>(hNotify));
            if (it == m_registrations.end())
                return FALSE;
            m_registrations.erase(it);
            bLast = m_registrations.empty();
            if (bLast)
                m_queue.clear();
        }
        if (bLast) {
            StopMonitor();
            DropWindow();
        }
        return TRUE;
    }

    // Any thread.
    void Queue(const devnotify::DeviceEvent& event)
    {
        HWND hWnd = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_registrations.empty() || m_hWnd == nullptr)
                return;
            m_queue.push_back(event);
            hWnd = m_hWnd;
        }
        ::PostMessage(hWnd, kWakeMessage, 0, 0);
    }

    void EnableUdev(BOOL bEnable)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bUdevEnabled = bEnable != FALSE;
    }

private:
    static LRESULT WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

    bool EnsureWindow()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
            return true;
        static std::once_flag registered;
        std::call_once(registered, [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &CNotificationHub::WindowProc;
            wc.lpszClassName = kWindowClass;
            ::RegisterClass(&wc);
        });
        m_hWnd = ::CreateWindowEx(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        m_nWindowThread = ::GetCurrentThreadId();
        return m_hWnd != nullptr;
    }

    void DropWindow()
    {
        HWND hWnd = nullptr;
        DWORD nThread = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            hWnd = m_hWnd;
            nThread = m_nWindowThread;
            m_hWnd = nullptr;
        }
        if (hWnd == nullptr)
            return;
        // A window is destroyed on its own thread.
        if (nThread == ::GetCurrentThreadId())
            ::DestroyWindow(hWnd);
        else
            ::PostMessage(hWnd, WM_CLOSE, 0, 0);
    }

    // On the window's thread: each event is taken from the queue before it
    // is sent, so a handler that pumps meets the rest in order.
    void Deliver()
    {
        for (;;) {
            devnotify::DeviceEvent event;
            std::vector<std::pair<std::uintptr_t, HWND>> recipients;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_queue.empty())
                    return;
                event = m_queue.front();
                m_queue.pop_front();
                for (const auto& [nId, reg] : m_registrations) {
                    if (reg.guid == event.classGuid)
                        recipients.emplace_back(nId, reg.hWnd);
                }
            }
            DEV_BROADCAST_DEVICEINTERFACE record{};
            record.dbcc_size = sizeof record;
            record.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
            record.dbcc_classguid = event.classGuid;
            std::strncpy(record.dbcc_name, event.strName.GetString(), sizeof record.dbcc_name - 1);
            const WPARAM wEvent = event.bArrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
            for (const auto& [nId, hWnd] : recipients) {
                // A handler may have unregistered a later recipient.
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    if (m_registrations.count(nId) == 0)
                        continue;
                }
                if (::IsWindow(hWnd))
                    ::SendMessage(hWnd, WM_DEVICECHANGE, wEvent, reinterpret_cast<LPARAM>(&record));
            }
        }
    }

    void StartMonitor()
    {
        StopMonitor();
        const int fd = ::eventfd(0, EFD_CLOEXEC);
        if (fd < 0)
            return;
        m_nStopFd = fd;
        m_monitor = std::thread([this, fd] { Monitor(fd); });
    }

    void StopMonitor()
    {
        if (m_monitor.joinable()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(m_nStopFd, &one, sizeof one);
            m_monitor.join();
        }
        if (m_nStopFd >= 0) {
            ::close(m_nStopFd);
            m_nStopFd = -1;
        }
    }

    // The monitor thread: it never waits for the GUI thread, it only posts.
    // Without udev it only waits to be stopped; injected events still flow.
    void Monitor(int nStopFd)
    {
        // Named, so the thread can be told apart in a debugger and in /proc.
        pthread_setname_np(pthread_self(), "morvex-udev");
        udev* pUdev = udev_new();
        udev_monitor* pMonitor = pUdev != nullptr ? udev_monitor_new_from_netlink(pUdev, "udev") : nullptr;
        if (pMonitor != nullptr) {
            udev_monitor_filter_add_match_subsystem_devtype(pMonitor, "usb", "usb_device");
            udev_monitor_filter_add_match_subsystem_devtype(pMonitor, "hidraw", nullptr);
            udev_monitor_filter_add_match_subsystem_devtype(pMonitor, "block", "disk");
            udev_monitor_filter_add_match_subsystem_devtype(pMonitor, "net", nullptr);
            if (udev_monitor_enable_receiving(pMonitor) < 0) {
                udev_monitor_unref(pMonitor);
                pMonitor = nullptr;
            }
        }
        // A remove event has no attributes left: the names of what is
        // attached now, and of what arrives, are kept for it.
        devnotify::CDeviceNames names;
        if (pMonitor != nullptr)
            LearnAttached(pUdev, names);
        pollfd fds[2] = {{nStopFd, POLLIN, 0}, {pMonitor != nullptr ? udev_monitor_get_fd(pMonitor) : -1, POLLIN, 0}};
        nfds_t nFds = pMonitor != nullptr ? 2 : 1;
        for (;;) {
            if (::poll(fds, nFds, -1) < 0) {
                // Only a signal is worth another round; any other failure
                // would repeat at once, so the monitor ends (injected
                // events still arrive).
                if (errno == EINTR)
                    continue;
                break;
            }
            if ((fds[0].revents & POLLIN) != 0)
                break;
            if ((fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                nFds = 1;   // the socket broke: wait for the stop only
                continue;
            }
            if ((fds[1].revents & POLLIN) == 0)
                continue;
            udev_device* pDevice = udev_monitor_receive_device(pMonitor);
            if (pDevice == nullptr)
                continue;
            devnotify::DeviceEvent event;
            if (names.OnUevent(udev_device_get_action(pDevice), udev_device_get_syspath(pDevice),
                               GatherFacts(pDevice), event))
                Queue(event);
            udev_device_unref(pDevice);
        }
        if (pMonitor != nullptr)
            udev_monitor_unref(pMonitor);
        if (pUdev != nullptr)
            udev_unref(pUdev);
    }

    static void LearnAttached(udev* pUdev, devnotify::CDeviceNames& names)
    {
        udev_enumerate* pEnumerate = udev_enumerate_new(pUdev);
        if (pEnumerate == nullptr)
            return;
        for (const char* pszSubsystem : {"usb", "hidraw", "block", "net"})
            udev_enumerate_add_match_subsystem(pEnumerate, pszSubsystem);
        udev_enumerate_scan_devices(pEnumerate);
        udev_list_entry* pEntry = nullptr;
        udev_list_entry_foreach(pEntry, udev_enumerate_get_list_entry(pEnumerate))
        {
            const char* pszPath = udev_list_entry_get_name(pEntry);
            udev_device* pDevice = udev_device_new_from_syspath(pUdev, pszPath);
            if (pDevice == nullptr)
                continue;
            names.Learn(pszPath, GatherFacts(pDevice));
            udev_device_unref(pDevice);
        }
        udev_enumerate_unref(pEnumerate);
    }

    std::mutex m_mutex;
    std::map<std::uintptr_t, Registration> m_registrations;
    std::uintptr_t m_nNextId = 1;
    std::deque<devnotify::DeviceEvent> m_queue;
    HWND m_hWnd = nullptr;
    DWORD m_nWindowThread = 0;
    bool m_bUdevEnabled = true;
    std::thread m_monitor;
    int m_nStopFd = -1;

    friend CNotificationHub& Hub();
};

CNotificationHub& Hub()
{
    static CNotificationHub hub;
    return hub;
}

LRESULT CNotificationHub::WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CNotificationHub& hub = Hub();
    switch (nMessage) {
    case kWakeMessage:
        hub.Deliver();
        return 0;
    case WM_CLOSE:
        ::DestroyWindow(hWnd);
        return 0;
    case WM_NCDESTROY: {
        // Also when the window goes with all others; the next
        // registration makes a new one.
        std::lock_guard<std::mutex> lock(hub.m_mutex);
        if (hub.m_hWnd == hWnd)
            hub.m_hWnd = nullptr;
        break;
    }
    default:
        break;
    }
    return ::DefWindowProc(hWnd, nMessage, wParam, lParam);
}

} // namespace

HDEVNOTIFY RegisterDeviceNotification(HWND hRecipient, const void* pFilter, DWORD dwFlags)
{
    if (hRecipient == nullptr || !::IsWindow(hRecipient)) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const auto* pHeader = static_cast<const DEV_BROADCAST_HDR*>(pFilter);
    if (pHeader == nullptr || dwFlags != DEVICE_NOTIFY_WINDOW_HANDLE ||
        pHeader->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE ||
        pHeader->dbch_size < offsetof(DEV_BROADCAST_DEVICEINTERFACE, dbcc_name)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto* pInterface = static_cast<const DEV_BROADCAST_DEVICEINTERFACE*>(pFilter);
    HDEVNOTIFY hNotify = Hub().Register(hRecipient, pInterface->dbcc_classguid);
    if (hNotify == nullptr)
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return hNotify;
}

BOOL UnregisterDeviceNotification(HDEVNOTIFY hNotify)
{
    if (!Hub().Unregister(hNotify)) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace devnotify {

void InjectDeviceEvent(const DeviceEvent& event)
{
    Hub().Queue(event);
}

CString MakeUsbInterfaceName(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerial)
{
    CString str;
    str.Format("\\\\?\\USB#VID_%04X&PID_%04X#%s#", static_cast<unsigned>(wVendorId),
               static_cast<unsigned>(wProductId), InstanceText(lpszSerial).c_str());
    return str + GuidText(GUID_DEVINTERFACE_USB_DEVICE);
}

void EnableUdevMonitor(BOOL bEnable)
{
    Hub().EnableUdev(bEnable);
}

BOOL DescribeDevice(const DeviceFacts& facts, DeviceEvent& event)
{
    CString strName;
    if (facts.strSubsystem == "usb") {
        WORD wVendor = 0;
        WORD wProduct = 0;
        if (facts.strDevtype != "usb_device" || !UsbIds(facts, wVendor, wProduct))
            return FALSE;
        // A device without a serial is named by its place on the bus.
        event.classGuid = GUID_DEVINTERFACE_USB_DEVICE;
        event.strName = MakeUsbInterfaceName(wVendor, wProduct,
                                             !facts.strSerial.IsEmpty() ? facts.strSerial : facts.strSysname);
        return TRUE;
    }
    if (facts.strSubsystem == "hidraw") {
        WORD wVendor = 0;
        WORD wProduct = 0;
        if (!HidIds(facts.strHidId, wVendor, wProduct))
            return FALSE;
        event.classGuid = GUID_DEVINTERFACE_HID;
        strName.Format("\\\\?\\HID#VID_%04X&PID_%04X#%s#", static_cast<unsigned>(wVendor),
                       static_cast<unsigned>(wProduct),
                       InstanceText(!facts.strSerial.IsEmpty() ? facts.strSerial : facts.strSysname).c_str());
    } else if (facts.strSubsystem == "block") {
        if (facts.strDevtype != "disk")
            return FALSE;
        event.classGuid = GUID_DEVINTERFACE_DISK;
        strName.Format("\\\\?\\STORAGE#DISK#%s#",
                       InstanceText(!facts.strSerial.IsEmpty() ? facts.strSerial : facts.strSysname).c_str());
    } else if (facts.strSubsystem == "net") {
        if (facts.strSysname.IsEmpty())
            return FALSE;
        event.classGuid = GUID_NDIS_LAN_CLASS;
        strName.Format("\\\\?\\NET#%s#", InstanceText(facts.strSysname).c_str());
    } else {
        return FALSE;
    }
    event.strName = strName + GuidText(event.classGuid);
    return TRUE;
}

void CDeviceNames::Learn(LPCTSTR lpszSyspath, const DeviceFacts& facts)
{
    DeviceEvent event;
    if (lpszSyspath != nullptr && DescribeDevice(facts, event))
        m_known[lpszSyspath] = event;
}

BOOL CDeviceNames::OnUevent(LPCTSTR lpszAction, LPCTSTR lpszSyspath, const DeviceFacts& facts, DeviceEvent& event)
{
    if (lpszAction == nullptr || lpszSyspath == nullptr)
        return FALSE;
    const CString strAction(lpszAction);
    if (strAction == "add") {
        if (!DescribeDevice(facts, event))
            return FALSE;
        event.bArrival = TRUE;
        m_known[lpszSyspath] = event;
        return TRUE;
    }
    if (strAction != "remove")
        return FALSE;
    auto it = m_known.find(lpszSyspath);
    if (it != m_known.end()) {
        event = it->second;
        m_known.erase(it);
    } else if (!DescribeDevice(facts, event)) {
        return FALSE;
    }
    event.bArrival = FALSE;
    return TRUE;
}

BOOL DescribeAttachedDevice(LPCTSTR lpszSyspath, DeviceEvent& event)
{
    if (lpszSyspath == nullptr)
        return FALSE;
    udev* pUdev = udev_new();
    if (pUdev == nullptr)
        return FALSE;
    udev_device* pDevice = udev_device_new_from_syspath(pUdev, lpszSyspath);
    BOOL bDescribed = FALSE;
    if (pDevice != nullptr) {
        event.bArrival = TRUE;
        bDescribed = DescribeDevice(GatherFacts(pDevice), event);
        udev_device_unref(pDevice);
    }
    udev_unref(pUdev);
    return bDescribed;
}

} // namespace devnotify
