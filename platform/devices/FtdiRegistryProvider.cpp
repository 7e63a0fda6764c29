#include "platform/devices/FtdiRegistryProvider.h"

#include "platform/base/Registry.h"
#include "platform/devices/Ftd2xx.h"

#include <vector>

void AfxInstallFtdiRegistryProvider(LPCTSTR lpszSysfsRoot)
{
    const CString root(lpszSysfsRoot != nullptr ? lpszSysfsRoot : "");
    AfxRegistrySetProvider(HKEY_LOCAL_MACHINE, FtdiBusRegistryKey, [root] {
        // Runs under the registry's lock: sysfs and the environment only.
        LPCTSTR lpszRoot = root.IsEmpty() ? nullptr : root.GetString();
        CStringArray serials;
        ListUsbSerialNumbers(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, serials, lpszRoot);
        std::vector<CRegistryProvidedValue> values;
        for (INT_PTR i = 0; i < serials.GetSize(); ++i) {
            const CString& serial = serials[i];
            const CString tty = FindUsbSerialTty(FTDI_VENDOR_ID, FTDI_PRODUCT_ID, serial, lpszRoot);
            if (tty.IsEmpty())
                continue;
            CString key;
            key.Format("VID_%04X+PID_%04X+%sA\\0000\\Device Parameters", FTDI_VENDOR_ID, FTDI_PRODUCT_ID,
                       serial.GetString());
            values.push_back(CRegistryProvidedValue::String(key, "PortName", tty));
        }
        return values;
    });
}

void AfxRemoveFtdiRegistryProvider()
{
    AfxRegistrySetProvider(HKEY_LOCAL_MACHINE, FtdiBusRegistryKey, nullptr);
}
