#include "device/HidReportRouting.h"

#include "device/CHIDDeviceList.h"
#include "model/CMOID.h"
#include "config/CMOMVX_Devices.h"
#include "platform/base/CSingleLock.h"

BOOL SendHidReportToDevice(CHIDDeviceList* pList, LPCTSTR lpszSerialNumber, DWORD dwSerialNumber,
                           WORD wVendorId, WORD wProductId, const BYTE* pReport, int nLength,
                           DWORD dwLockTimeout)
{
    CMOMVX_Devices* pDevices = g_pMOMVX_Devices;
    if (pDevices == nullptr || pList == nullptr)
        return FALSE;
    // Bounded: the queue's commands are sent from the reader thread, which
    // already holds the device mutex the GUI may be waiting for under the
    // list mutex.
    CSingleLock listLock(&pDevices->GetListMutex());
    if (!listLock.Lock(dwLockTimeout))
        return FALSE;
    CMOID_MVX_Device id(lpszSerialNumber, wVendorId, wProductId);
    auto* pDevice = dynamic_cast<CMOMVX_Device*>(pDevices->FindDescendant(&id));
    if (pDevice == nullptr)
        return FALSE;
    CSingleLock deviceLock(&pDevice->GetMutex());
    if (!deviceLock.Lock(dwLockTimeout))
        return FALSE;
    CSingleLock hidLock(&pList->GetMutex());
    if (!hidLock.Lock(dwLockTimeout))
        return FALSE;
    CHIDDevice* pHid = pList->FindDevice(dwSerialNumber);
    return pHid != nullptr && pHid->Send(pReport, nLength);
}
