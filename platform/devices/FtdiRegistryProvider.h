#pragma once
// The registry key where the FTDI driver keeps the serial port name of each
// adapter, answered from the attached adapters: for every FTDI serial
// number, "VID_0403+PID_6001+<serial>A\0000\Device Parameters" under
// HKEY_LOCAL_MACHINE\System\CurrentControlSet\Enum\FTDIBUS holds
// "PortName" = the adapter's tty. Nothing of it is stored.

#include "platform/base/WinTypes.h"

inline constexpr LPCTSTR FtdiBusRegistryKey = "System\\CurrentControlSet\\Enum\\FTDIBUS";

// Mounts the key; lpszSysfsRoot null for the system's own sysfs. Mounting
// again replaces the earlier provider.
void AfxInstallFtdiRegistryProvider(LPCTSTR lpszSysfsRoot = nullptr);
void AfxRemoveFtdiRegistryProvider();
