#pragma once
// The device record of a model-A bike behind its FTDI adapter, as the
// device list keeps it: what CComHelper::Open needs to find the adapter.

#include "config/CMOMVX_Devices.h"
#include "platform/devices/Ftd2xx.h"

#include <string>

namespace testsupport {

inline void SetModelADevice(CMOMVX_Device& device, int nSerial)
{
    device.m_strSerialNumber = std::to_string(nSerial).c_str();
    device.m_nSerialNumber = nSerial;
    device.m_strDeviceType = "DE_ZENTROVA";
    device.m_nDeviceID = 6;   // its [DEVICES] row gives the line's settings
    device.m_dwVendorID = FTDI_VENDOR_ID;
    device.m_dwProductID = FTDI_PRODUCT_ID;
}

}  // namespace testsupport
