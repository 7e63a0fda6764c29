#pragma once
// The way out of a model-B command report: from the bike's record in the
// devices collection to its CHIDDevice, whose writer thread sends it. Kept
// apart from the communication object so that this side alone needs the
// devices collection.

#include "platform/base/WinTypes.h"

class CHIDDeviceList;

// Queues the report on the CHIDDevice of the bike {serial text, vendor id,
// product id}. Takes the devices collection's list mutex, the device's
// mutex and the HID list's mutex in that order, each waited for at most
// dwLockTimeout. FALSE when a lock is not had in time, when the devices
// collection has no such bike, when there is no HID list or no HID device
// of that serial number, or when the device refuses the report.
BOOL SendHidReportToDevice(CHIDDeviceList* pList, LPCTSTR lpszSerialNumber, DWORD dwSerialNumber,
                           WORD wVendorId, WORD wProductId, const BYTE* pReport, int nLength,
                           DWORD dwLockTimeout);
