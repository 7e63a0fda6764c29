/*
 * Turns a USB type into a worker object: a linear search finds the table row, and the row's class
 * name is looked up in the run-time class registry.
 */
#include "device/UsbTypeTable.h"

#include "device/CCommWorker.h"
#include "device/CMorvexCommunication.h"

const UsbTypeRow UsbTypeTable[UsbTypeTableRows] = {
    {"USBTYPE_FTDI", USBTYPE_FTDI, "CCommWorkerFtdiEx", "CommWorkerFtdi"},
    {"USBTYPE_HID", USBTYPE_HID, "CCommWorkerHid", "CommWorkerHid"},
};

const UsbTypeRow* FindUsbTypeRow(int nUsbType)
{
    for (const UsbTypeRow& row : UsbTypeTable) {
        if (row.UsbType == nUsbType)
            return &row;
    }
    return nullptr;
}

CCommWorker* CreateUsbTypeWorker(int nUsbType)
{
    const UsbTypeRow* pRow = FindUsbTypeRow(nUsbType);
    if (pRow == nullptr)
        return nullptr;
    CRuntimeClass* pClass = CRuntimeClass::FromName(pRow->WorkerClass);
    // The derivation check is what makes the static_cast below valid.
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CCommWorker)))
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    // A null from CreateObject passes through the cast as null.
    return static_cast<CCommWorker*>(pObject);
}
