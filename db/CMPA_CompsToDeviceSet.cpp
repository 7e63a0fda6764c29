/*
 * Answers which components a device or sub-device has, and reads their names and calibration
 * coefficients. The helpers run bound queries on the set itself and so move its current row. TYPE
 * and COMPONENTTYPE are separate columns, and each helper filters on one of them.
 */
#include "db/CMPA_CompsToDeviceSet.h"

#include "db/CMPA_SubDevicesSet.h"

BOOL CMPA_CompsToDeviceSet::TypeDefinedForDevice(LPCTSTR lpszDeviceType, LPCTSTR lpszType)
{
    return OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND TYPE = ?2",
                   {COleVariant(lpszDeviceType), COleVariant(lpszType)}) >= 1;
}

BOOL CMPA_CompsToDeviceSet::ComponentDefinedForDevice(LPCTSTR lpszDeviceType, LPCTSTR lpszComponentType)
{
    return OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND COMPONENTTYPE = ?2",
                   {COleVariant(lpszDeviceType), COleVariant(lpszComponentType)}) >= 1;
}

// Leaves the set open on the matching rows in ID order, so the caller can step through them until
// the next query on this set.
int CMPA_CompsToDeviceSet::OpenForComponent(LPCTSTR lpszComponentType, LPCTSTR lpszDeviceType)
{
    return OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE DEVICETYPE = ?1 AND COMPONENTTYPE = ?2 ORDER BY ID",
                   {COleVariant(lpszDeviceType), COleVariant(lpszComponentType)});
}

CString CMPA_CompsToDeviceSet::GetComponentName(LPCTSTR lpszDeviceType, LPCTSTR lpszType)
{
    return OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE (DEVICETYPE = ?1 AND TYPE = ?2)",
                   {COleVariant(lpszDeviceType), COleVariant(lpszType)}) >= 1
               ? m_Name
               : CString();
}

BOOL CMPA_CompsToDeviceSet::ComponentDefinedForSubDevice(LPCTSTR lpszSubDeviceType, LPCTSTR lpszType)
{
    // The device type comes from the first SubDevices row of the sub-device.
    CString strDeviceType;
    {
        // A local set on the same database; the inner block destroys it before the main query
        // runs.
        CMPA_SubDevicesSet subDevices(m_pDatabase);
        if (subDevices.OpenSql("SELECT * FROM [SUBDEVICES] WHERE TYPE = ?1", {COleVariant(lpszSubDeviceType)}) >= 1)
            strDeviceType = subDevices.m_DeviceType;
    }
    // A row counts if it names this sub-device or SDE_ALL, but only within the device type found
    // above. An SDE_ALL row of another device type does not match.
    return OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE (DEVICETYPE = ?1 AND "
                   "(SUBDEVICETYPE = ?2 OR SUBDEVICETYPE = 'SDE_ALL') AND TYPE = ?3)",
                   {COleVariant(strDeviceType), COleVariant(lpszSubDeviceType), COleVariant(lpszType)}) >= 1;
}

// With both keys given it reads the first matching row by ID. If either key is null, no query runs
// and the blob of the current row is used, which suits a caller already stepping through rows.
BOOL CMPA_CompsToDeviceSet::GetCalibrationCoefs(LPCTSTR lpszDeviceType, LPCTSTR lpszType,
                                                CCalibrationValues& coefficients)
{
    if (lpszDeviceType != nullptr && lpszType != nullptr) {
        // Without a matching row the members still hold some other row's blob.
        if (OpenSql("SELECT * FROM [COMPONENTSTODEVICE] WHERE (DEVICETYPE = ?1 AND TYPE = ?2) ORDER BY ID",
                    {COleVariant(lpszDeviceType), COleVariant(lpszType)}) < 1)
            return FALSE;
    }
    CCalibrationCoefs coefs;
    return coefs.LoadFromBlob(m_CalibrationCoefs, &coefficients);
}
