/*
 * Answers questions about sub-devices, each by running a fresh query and reading the bound members
 * of the row it lands on. Most lookups go through OpenByType or OpenById and compare the row count
 * with 1, so a missing row, a duplicate and a failed query all end in the default. The two device
 * id lookups chain further: id to type, type to device type, and device type to an id through a
 * second set on the same database. Since the helpers share one cursor, a value must be copied out
 * before the next helper runs.
 */
#include "db/CMPA_SubDevicesSet.h"

#include "db/CMPA_DevicesSet.h"

int CMPA_SubDevicesSet::OpenByType(LPCTSTR lpszType)
{
    return OpenSql("SELECT * FROM [SUBDEVICES] WHERE TYPE = ?1", {COleVariant(lpszType)});
}

int CMPA_SubDevicesSet::OpenById(int nId)
{
    // The cast names the LONG constructor, so the id is bound as a 32-bit integer.
    return OpenSql("SELECT * FROM [SUBDEVICES] WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))});
}

int CMPA_SubDevicesSet::OpenByDeviceType(LPCTSTR lpszDeviceType)
{
    return OpenSql("SELECT * FROM [SUBDEVICES] WHERE DEVICETYPE = ?1", {COleVariant(lpszDeviceType)});
}

int CMPA_SubDevicesSet::GetFirstSubDeviceId(LPCTSTR lpszDeviceType)
{
    OpenByDeviceType(lpszDeviceType);
    return m_ID;
}

// The count must be tested before the member is read: with two rows of the type this answers -1,
// not the first ID.
int CMPA_SubDevicesSet::GetSubDeviceId(LPCTSTR lpszType) { return OpenByType(lpszType) == 1 ? m_ID : -1; }
BOOL CMPA_SubDevicesSet::SubDeviceTypeExists(LPCTSTR lpszType) { return OpenByType(lpszType) == 1; }
BOOL CMPA_SubDevicesSet::SubDeviceIdExists(int nId) { return OpenById(nId) == 1; }
CString CMPA_SubDevicesSet::GetSubDeviceName(LPCTSTR lpszType)
{
    return OpenByType(lpszType) == 1 ? m_Name : CString();
}
CString CMPA_SubDevicesSet::GetSubDeviceNameById(int nId) { return OpenById(nId) == 1 ? m_Name : CString(); }
CString CMPA_SubDevicesSet::GetSubDeviceTypeById(int nId) { return OpenById(nId) == 1 ? m_Type : CString(); }
CString CMPA_SubDevicesSet::GetSubDeviceTypeByName(LPCTSTR lpszName)
{
    // Two sub-devices sharing a name give no type at all, as the name alone cannot tell them
    // apart.
    const bool bOne = OpenSql("SELECT * FROM [SUBDEVICES] WHERE NAME = ?1", {COleVariant(lpszName)}) == 1;
    return bOne ? m_Type : CString();
}
CString CMPA_SubDevicesSet::GetFilePrefix(LPCTSTR lpszType)
{
    return OpenByType(lpszType) == 1 ? m_FilePrefix : CString();
}
CString CMPA_SubDevicesSet::GetDeviceTypeOfSubDevice(LPCTSTR lpszType)
{
    return OpenByType(lpszType) == 1 ? m_DeviceType : CString();
}
CString CMPA_SubDevicesSet::GetDeviceTypeById(int nId) { return OpenById(nId) == 1 ? m_DeviceType : CString(); }
int CMPA_SubDevicesSet::GetCrewNumber(LPCTSTR lpszType) { return OpenByType(lpszType) == 1 ? m_CrewNumber : -1; }
// The fallback is family 1, not 0 or -1, so a caller cannot tell a missing row from a real family
// 1.
int CMPA_SubDevicesSet::GetZonesFamily(LPCTSTR lpszType) { return OpenByType(lpszType) == 1 ? m_ZonesFamily : 1; }
int CMPA_SubDevicesSet::GetPolarStartAngle(LPCTSTR lpszType)
{
    return OpenByType(lpszType) == 1 ? m_PolarStartAngle : 0;
}
int CMPA_SubDevicesSet::GetPolarDirection(LPCTSTR lpszType)
{
    return OpenByType(lpszType) == 1 ? m_PolarDirection : 0;
}

BOOL CMPA_SubDevicesSet::CrewNumberAllows(LPCTSTR lpszType, int nCrew)
{
    // Unlike the lookups above, duplicates are accepted and the first row decides. With a stored
    // crew number of 2, nCrew 1 and 2 pass and 3 fails.
    return OpenByType(lpszType) >= 1 && m_CrewNumber >= nCrew;
}

int CMPA_SubDevicesSet::GetDeviceIdOfSubDevice(LPCTSTR lpszType)
{
    const CString strDeviceType = GetDeviceTypeOfSubDevice(lpszType);
    // Empty text stands for no single row as well as for a row with an empty device type; both
    // stop here.
    if (strDeviceType.IsEmpty())
        return -1;
    // A second set on the same database does the device lookup, so this set stays on its
    // sub-device row.
    CMPA_DevicesSet devices(m_pDatabase);
    return devices.GetDeviceId(strDeviceType.GetString());
}

int CMPA_SubDevicesSet::GetDeviceIdOfSubDeviceId(int nId)
{
    const CString strType = GetSubDeviceTypeById(nId);
    // The type is only a stepping stone here: the second lookup queries this table again by that
    // type, so the type must be unique too.
    return strType.IsEmpty() ? -1 : GetDeviceIdOfSubDevice(strType.GetString());
}
