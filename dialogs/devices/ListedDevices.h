#pragma once
// The device objects of the devices list, at any depth and in tree order,
// as the device dialogs list them.

#include <vector>

class CBitmap;
class CMOMVX_Device;
class CMorvexUCGrid;

std::vector<CMOMVX_Device*> ListedDevices();
// Whether the object is still in the list (a row may outlive its object).
bool IsListedDevice(const CMOMVX_Device* pDevice);
// The listed object of that serial text, or null.
CMOMVX_Device* FindListedDevice(const char* pszSerial);
// One row per device: its picture in the heading, name and serial number,
// the object as row data.
void AppendDeviceRows(CMorvexUCGrid& grid, const std::vector<CMOMVX_Device*>& devices, CBitmap* pictures,
                      int nPictureCount);
