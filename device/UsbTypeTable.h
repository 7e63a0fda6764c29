#pragma once
// Which transport worker serves a device of each USB type. The workers are
// named, not linked: the communication object creates the row's worker
// through the run-time class registry, so a worker kind that is not built
// leaves the device without a worker instead of breaking the link.

#include "platform/base/WinTypes.h"

class CCommWorker;

struct UsbTypeRow {
    char Name[52];
    int UsbType;
    LPCTSTR WorkerClass;   // run-time class name of the worker
    LPCTSTR WorkerText;
};

inline constexpr int UsbTypeTableRows = 2;
extern const UsbTypeRow UsbTypeTable[UsbTypeTableRows];

// The first row of the USB type, or null.
const UsbTypeRow* FindUsbTypeRow(int nUsbType);
// A new worker of the USB type's row; null when the type has no row or its
// class is not a dynamically creatable CCommWorker.
CCommWorker* CreateUsbTypeWorker(int nUsbType);
