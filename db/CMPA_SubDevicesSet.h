#pragma once
// The SubDevices table of the parameters database. Its query helpers are members of this class.
// Each helper leaves the set on the result of its own query; keys and ids are bound as
// parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_SubDevicesSet : public CMPA_SubDevicesSetBase {
public:
    using CMPA_SubDevicesSetBase::CMPA_SubDevicesSetBase;

    // Row count of the sub-devices of a device type; the caller walks the rows and calls no
    // other helper on this set meanwhile.
    int OpenByDeviceType(LPCTSTR lpszDeviceType);
    // ID of the first sub-device of a device type; the bound member as it was with none.
    int GetFirstSubDeviceId(LPCTSTR lpszDeviceType);

    // Lookups that need exactly one row of the type, id or name, else the default.
    int GetSubDeviceId(LPCTSTR lpszType);               // -1
    BOOL SubDeviceTypeExists(LPCTSTR lpszType);
    BOOL SubDeviceIdExists(int nId);
    CString GetSubDeviceName(LPCTSTR lpszType);
    CString GetSubDeviceNameById(int nId);
    CString GetSubDeviceTypeById(int nId);
    CString GetSubDeviceTypeByName(LPCTSTR lpszName);
    CString GetFilePrefix(LPCTSTR lpszType);
    CString GetDeviceTypeOfSubDevice(LPCTSTR lpszType);
    CString GetDeviceTypeById(int nId);
    int GetCrewNumber(LPCTSTR lpszType);                // -1
    int GetZonesFamily(LPCTSTR lpszType);               // 1
    int GetPolarStartAngle(LPCTSTR lpszType);           // 0
    int GetPolarDirection(LPCTSTR lpszType);            // 0
    // TRUE when a row of the type carries at least nCrew riders.
    BOOL CrewNumberAllows(LPCTSTR lpszType, int nCrew);

    // Id of the device a sub-device belongs to; -1 when either lookup finds nothing.
    int GetDeviceIdOfSubDevice(LPCTSTR lpszType);
    int GetDeviceIdOfSubDeviceId(int nId);

private:
    int OpenByType(LPCTSTR lpszType);
    int OpenById(int nId);
};
