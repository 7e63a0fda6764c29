#include "device/CHIDDeviceList.h"

#include "device/CCommWorker.h"
#include "model/CMOMVX_Communications.h"
#include "model/CMOMVX_Devices.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/Timing.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cwchar>

namespace {

// Read by the reader threads (through the senders), set on the GUI thread.
std::atomic<CHIDDeviceList*> g_pInstalledList{nullptr};

constexpr WORD kModelAVendorId = 0x0403;
constexpr WORD kModelAProductId = 0x6001;
constexpr DWORD kRouteLockSlice = 50;

CString IdText(WORD wId)
{
    CString str;
    str.Format("0x%04X", static_cast<unsigned>(wId));
    return str;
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
    // "&PID_" and four digits must follow the vendor digits directly.
    if (strName.GetLength() < nPidMark + 5 + 4 || strName.Mid(nPidMark, 5) != "&PID_")
        return FALSE;
    const int nProduct = nPidMark + 5;
    const int nSerial = nProduct + 4 + 1;   // behind the separator
    name.strVendorId = "0x" + strName.Mid(nVendor, 4);
    name.strProductId = "0x" + strName.Mid(nProduct, 4);
    name.wVendorId = ParseHexId(strName.Mid(nVendor, 4));
    name.wProductId = ParseHexId(strName.Mid(nProduct, 4));
    name.strSerial = nSerial < strName.GetLength() ? strName.Mid(nSerial, 8) : CString();
    name.dwSerialNumber = static_cast<DWORD>(std::atoi(name.strSerial.GetString()));
    return TRUE;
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

    if (name.strVendorId.CompareNoCase(IdText(kModelAVendorId)) == 0 &&
        name.strProductId.CompareNoCase(IdText(kModelAProductId)) == 0) {
        if (!MatchType(name.dwSerialNumber, kModelAVendorId, kModelAProductId, USBTYPE_FTDI))
            return;
        if (bArrival)
            Sleep(m_dwModelAArrivalDelay);
        CSingleLock lock(&m_mutex, TRUE);
        NotifyDefinitions(kModelAVendorId, kModelAProductId, name.strSerial, nullptr, dwEvent);
        return;
    }

    WORD wVendorId = 0;
    WORD wProductId = 0;
    if (!GetModelBIds(wVendorId, wProductId))
        return;
    if (name.strVendorId.CompareNoCase(IdText(wVendorId)) != 0 ||
        name.strProductId.CompareNoCase(IdText(wProductId)) != 0)
        return;
    if (!MatchType(name.dwSerialNumber, wVendorId, wProductId, USBTYPE_HID))
        return;
    if (bArrival) {
        Sleep(m_dwModelBArrivalDelay);
        CSingleLock lock(&m_mutex, TRUE);
        CHIDDevice* pDevice = CreateDevice(wVendorId, wProductId, name.dwSerialNumber);
        NotifyDefinitions(wVendorId, wProductId, name.strSerial, pDevice, dwEvent);
    } else {
        CSingleLock lock(&m_mutex, TRUE);
        // The worker lets go of the device before the device goes.
        NotifyDefinitions(wVendorId, wProductId, name.strSerial, nullptr, dwEvent);
        DeleteDevice(name.dwSerialNumber);
    }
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
    if (CCommWorker* pWorker = pComms->LookupWorker(pDevice->GetSerialNumber()))
        pWorker->OnReport(pReport, CHIDSendingQueue::ReportLength);
}

BOOL CHIDDeviceList::GetModelBIds(WORD& wVendorId, WORD& wProductId)
{
    for (int i = 0; i < CMOMVX_Devices::DeviceTypeCount; ++i) {
        MorvexDeviceTypeRow row;
        if (CMOMVX_Devices::GetDeviceTypeRow(i, row) && (row.UsbTypeMask & USBTYPE_HID) != 0) {
            wVendorId = static_cast<WORD>(row.VendorId);
            wProductId = static_cast<WORD>(row.ProductId);
            return row.VendorId != 0xFFFF && row.ProductId != 0xFFFF;
        }
    }
    return FALSE;
}

CHIDDeviceList* CHIDDeviceList::Install(CHIDDeviceList* pList)
{
    return g_pInstalledList.exchange(pList);
}

CHIDDeviceList* CHIDDeviceList::GetInstalled()
{
    return g_pInstalledList.load();
}
