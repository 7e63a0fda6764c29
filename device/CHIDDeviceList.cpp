#include "device/CHIDDeviceList.h"

#include "device/CCommWorker.h"
#include "device/CMOMVX_Communication.h"
#include "config/CMOMVX_Communications.h"
#include "config/CMOMVX_Devices.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/Timing.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>

namespace {

// Read by the reader threads (through the senders), set on the GUI thread.
std::atomic<CHIDDeviceList*> g_pInstalledList{nullptr};

constexpr DWORD kRouteLockSlice = 50;

constexpr LPCSTR kTimerWindowClass = "MorvexHidDeviceListTimer";

bool IsFourHexDigits(const CString& str)
{
    if (str.GetLength() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (std::isxdigit(static_cast<unsigned char>(str[i])) == 0)
            return false;
    }
    return true;
}

// The leading decimal digits as atoi reads them; false when they overflow
// 32 bits.
bool LeadingNumber(const CString& str, DWORD& dwValue)
{
    std::uint64_t n = 0;
    for (int i = 0; i < str.GetLength() && std::isdigit(static_cast<unsigned char>(str[i])) != 0; ++i) {
        n = n * 10 + static_cast<std::uint64_t>(str[i] - '0');
        if (n > 0xFFFFFFFFu)
            return false;
    }
    dwValue = static_cast<DWORD>(n);
    return true;
}

WORD ParseHexId(const CString& strDigits)
{
    char* pEnd = nullptr;
    unsigned long n = std::strtoul(strDigits.GetString(), &pEnd, 16);
    return pEnd == strDigits.GetString() + strDigits.GetLength() ? static_cast<WORD>(n) : 0;
}

} // namespace

CHIDDeviceList::CHIDDeviceList() = default;

CHIDDeviceList::~CHIDDeviceList()
{
    if (m_hTimerWnd != nullptr && ::IsWindow(m_hTimerWnd)) {
        ::SetWindowLongPtr(m_hTimerWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hTimerWnd);
    }
    CSingleLock lock(&m_mutex, TRUE);
    for (CHIDDevice* pDevice : m_devices)
        delete pDevice;
    m_devices.clear();
}

BOOL CHIDDeviceList::ParseInterfaceName(LPCTSTR lpszName, HidInterfaceName& name)
{
    if (lpszName == nullptr)
        return FALSE;
    CString strName(lpszName);
    strName.MakeUpper();
    const int nVid = strName.Find("USB#VID_");
    if (nVid < 0)
        return FALSE;
    const int nVendor = nVid + 8;
    const int nPidMark = nVendor + 4;
    const int nProduct = nPidMark + 5;
    const int nAfterIds = nProduct + 4;
    if (strName.GetLength() < nAfterIds || strName.Mid(nPidMark, 5) != "&PID_")
        return FALSE;
    const CString strVendor = strName.Mid(nVendor, 4);
    const CString strProduct = strName.Mid(nProduct, 4);
    if (!IsFourHexDigits(strVendor) || !IsFourHexDigits(strProduct))
        return FALSE;
    CString strSerial;
    if (nAfterIds < strName.GetLength()) {
        if (strName[nAfterIds] != '#')
            return FALSE;
        const int nSerial = nAfterIds + 1;
        int nEnd = strName.Find('#', nSerial);
        if (nEnd < 0)
            nEnd = strName.GetLength();
        if (nEnd - nSerial > MaxSerialLength)
            return FALSE;
        strSerial = strName.Mid(nSerial, nEnd - nSerial);
    }
    DWORD dwSerialNumber = 0;
    if (!LeadingNumber(strSerial, dwSerialNumber))
        return FALSE;
    name.strVendorId = "0x" + strVendor;
    name.strProductId = "0x" + strProduct;
    name.wVendorId = ParseHexId(strVendor);
    name.wProductId = ParseHexId(strProduct);
    name.strSerial = strSerial;
    name.dwSerialNumber = dwSerialNumber;
    return TRUE;
}

void CHIDDeviceList::OnDeviceChange(UINT nEventType, DWORD_PTR dwData)
{
    const auto* pHeader = reinterpret_cast<const DEV_BROADCAST_HDR*>(dwData);
    if (pHeader == nullptr || pHeader->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE)
        return;
    const auto* pInterface = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE*>(pHeader);
    // The name is bounded by its array even when the sender forgot the end.
    char szName[sizeof pInterface->dbcc_name + 1] = {};
    std::memcpy(szName, pInterface->dbcc_name, sizeof pInterface->dbcc_name);
    OnDeviceChange(static_cast<DWORD>(nEventType), pHeader->dbch_devicetype, szName);
}

void CHIDDeviceList::OnDeviceChange(DWORD dwEvent, DWORD dwDeviceType, LPCTSTR lpszInterfaceName)
{
    if (dwEvent != HID_DEVICE_ARRIVAL && dwEvent != HID_DEVICE_REMOVECOMPLETE)
        return;
    if (dwDeviceType != HID_DEVICE_INTERFACE_KIND)
        return;
    HidInterfaceName name;
    if (!ParseInterfaceName(lpszInterfaceName, name))
        return;
    const BOOL bArrival = dwEvent == HID_DEVICE_ARRIVAL;

    PendingArrival arrival;
    arrival.strSerial = name.strSerial;
    arrival.dwSerialNumber = name.dwSerialNumber;
    arrival.wVendorId = name.wVendorId;
    arrival.wProductId = name.wProductId;
    const bool bModelA = name.wVendorId == CMOMVX_CommunicationFtdi::VendorId &&
                         name.wProductId == CMOMVX_CommunicationFtdi::ProductId;
    if (!bModelA) {
        WORD wVendorId = 0;
        WORD wProductId = 0;
        if (!GetModelBIds(wVendorId, wProductId) || name.wVendorId != wVendorId || name.wProductId != wProductId)
            return;
        arrival.bModelB = TRUE;
    }
    const DWORD dwUsbType = arrival.bModelB ? USBTYPE_HID : USBTYPE_FTDI;
    if (!MatchType(name.dwSerialNumber, name.wVendorId, name.wProductId, dwUsbType))
        return;
    if (bArrival) {
        ScheduleArrival(arrival, arrival.bModelB ? m_dwModelBArrivalDelay : m_dwModelAArrivalDelay);
        return;
    }
    CancelArrival(name.wVendorId, name.wProductId, name.dwSerialNumber);
    CSingleLock lock(&m_mutex, TRUE);
    // The worker lets go of the device before the device goes.
    NotifyDefinitions(name.wVendorId, name.wProductId, name.strSerial, nullptr, dwEvent);
    if (arrival.bModelB)
        DeleteDevice(name.dwSerialNumber);
}

void CHIDDeviceList::ScheduleArrival(PendingArrival arrival, DWORD dwDelay)
{
    // The same bike arriving again waits anew.
    CancelArrival(arrival.wVendorId, arrival.wProductId, arrival.dwSerialNumber);
    if (dwDelay == 0) {
        CompleteArrival(arrival);
        return;
    }
    if (m_hTimerWnd == nullptr || !::IsWindow(m_hTimerWnd)) {
        // Timers die with their window: what waited on a lost one is gone.
        m_pending.clear();
        static std::once_flag registered;
        std::call_once(registered, [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &CHIDDeviceList::TimerWindowProc;
            wc.lpszClassName = kTimerWindowClass;
            ::RegisterClass(&wc);
        });
        m_hTimerWnd =
            ::CreateWindowEx(0, kTimerWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        if (m_hTimerWnd == nullptr)
            return;
        ::SetWindowLongPtr(m_hTimerWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    arrival.nTimer = m_nNextTimer++;
    if (::SetTimer(m_hTimerWnd, arrival.nTimer, dwDelay, nullptr) == 0)
        return;
    m_pending.push_back(arrival);
}

void CHIDDeviceList::CancelArrival(WORD wVendorId, WORD wProductId, DWORD dwSerialNumber)
{
    std::erase_if(m_pending, [&](const PendingArrival& p) {
        if (p.wVendorId != wVendorId || p.wProductId != wProductId || p.dwSerialNumber != dwSerialNumber)
            return false;
        ::KillTimer(m_hTimerWnd, p.nTimer);
        return true;
    });
}

void CHIDDeviceList::OnArrivalTimer(UINT_PTR nTimer)
{
    ::KillTimer(m_hTimerWnd, nTimer);
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [nTimer](const PendingArrival& p) { return p.nTimer == nTimer; });
    if (it == m_pending.end())
        return;
    // Out of the list before the work, which may pump and meet new events.
    const PendingArrival arrival = *it;
    m_pending.erase(it);
    CompleteArrival(arrival);
}

void CHIDDeviceList::CompleteArrival(const PendingArrival& arrival)
{
    CSingleLock lock(&m_mutex, TRUE);
    CHIDDevice* pDevice = nullptr;
    if (arrival.bModelB)
        pDevice = CreateDevice(arrival.wVendorId, arrival.wProductId, arrival.dwSerialNumber);
    NotifyDefinitions(arrival.wVendorId, arrival.wProductId, arrival.strSerial, pDevice, HID_DEVICE_ARRIVAL);
}

LRESULT CHIDDeviceList::TimerWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    auto* pList = reinterpret_cast<CHIDDeviceList*>(::GetWindowLongPtr(hWnd, GWLP_USERDATA));
    if (pList != nullptr) {
        if (nMessage == WM_TIMER) {
            pList->OnArrivalTimer(static_cast<UINT_PTR>(wParam));
            return 0;
        }
        if (nMessage == WM_NCDESTROY && pList->m_hTimerWnd == hWnd) {
            pList->m_hTimerWnd = nullptr;
            pList->m_pending.clear();
        }
    }
    return ::DefWindowProc(hWnd, nMessage, wParam, lParam);
}

CHIDDevice* CHIDDeviceList::CreateDevice(WORD wVendorId, WORD wProductId, DWORD dwSerialNumber)
{
    wchar_t szSerial[65];
    std::swprintf(szSerial, 65, L"%u", static_cast<unsigned>(dwSerialNumber));
    CSingleLock lock(&m_mutex, TRUE);
    auto* pDevice = new CHIDDevice(wVendorId, wProductId, szSerial, this, m_deviceTiming);
    m_devices.push_back(pDevice);
    return pDevice;
}

BOOL CHIDDeviceList::DeleteDevice(DWORD dwSerialNumber)
{
    CSingleLock lock(&m_mutex, TRUE);
    auto it = std::find_if(m_devices.begin(), m_devices.end(),
                           [dwSerialNumber](CHIDDevice* p) { return p->GetSerialNumber() == dwSerialNumber; });
    if (it == m_devices.end())
        return FALSE;
    CHIDDevice* pDevice = *it;
    m_devices.erase(it);
    // Deleted while the list is still held, so no user of the list meets a
    // device that is half gone.
    delete pDevice;
    return TRUE;
}

CHIDDevice* CHIDDeviceList::FindDevice(DWORD dwSerialNumber) const
{
    for (CHIDDevice* pDevice : m_devices) {
        if (pDevice->GetSerialNumber() == dwSerialNumber)
            return pDevice;
    }
    return nullptr;
}

void CHIDDeviceList::OnHidReport(CHIDDevice* pDevice, const BYTE* pReport)
{
    if (pDevice == nullptr || pReport == nullptr)
        return;
    RouteReport(pDevice, pReport);
}

void CHIDDeviceList::OnHidReadPassEnd(CHIDDevice* pDevice)
{
    if (pDevice != nullptr)
        RouteReport(pDevice, nullptr);
}

void CHIDDeviceList::NotifyDefinitions(WORD wVendorId, WORD wProductId, LPCTSTR lpszSerial, CHIDDevice* pDevice,
                                       DWORD dwEvent)
{
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->NotifyDeviceChange(wVendorId, wProductId, lpszSerial, pDevice, dwEvent, TRUE);
}

BOOL CHIDDeviceList::MatchType(DWORD dwSerialNumber, WORD wVendorId, WORD wProductId, DWORD dwUsbTypeMask)
{
    return MatchDeviceType(dwSerialNumber, wVendorId, wProductId, dwUsbTypeMask);
}

void CHIDDeviceList::RouteReport(CHIDDevice* pDevice, const BYTE* pReport)
{
    CMOMVX_Communications* pComms = g_pMOMVX_Communications;
    if (pComms == nullptr)
        return;
    CSingleLock lock(&pComms->GetMutex());
    while (!lock.Lock(kRouteLockSlice)) {
        if (pDevice->IsStopping())
            return;
    }
    CCommWorker* pWorker = pComms->LookupWorker(pDevice->GetSerialNumber());
    if (pWorker != nullptr && pReport != nullptr)
        pWorker->OnReport(pReport, CHIDSendingQueue::ReportLength);
    else if (pWorker != nullptr)
        pWorker->OnReportPassEnd();
}

BOOL CHIDDeviceList::GetModelBIds(WORD& wVendorId, WORD& wProductId)
{
    return CMOMVX_CommunicationHid::GetModelBIds(wVendorId, wProductId);
}

CHIDDeviceList* CHIDDeviceList::Install(CHIDDeviceList* pList)
{
    return g_pInstalledList.exchange(pList);
}

CHIDDeviceList* CHIDDeviceList::GetInstalled()
{
    return g_pInstalledList.load();
}
