/*
 * Finds the partner of a module on a sub-device in either direction, by running a bound query on
 * the set and reading the first row.
 */
#include "db/CMPA_AAMsToDeviceSet.h"

CString CMPA_AAMsToDeviceSet::GetAMType(LPCTSTR lpszSubDeviceType, LPCTSTR lpszSMType)
{
    // Text results are empty when nothing matched.
    if (OpenSql("SELECT * FROM [AAMSTODEVICE] WHERE (SUBDEVICETYPE = ?1 AND SMTYPE = ?2)",
                {COleVariant(lpszSubDeviceType), COleVariant(lpszSMType)}) < 1)
        return CString();
    // Returned by value, so the text outlives the next query.
    return m_AMType;
}

CString CMPA_AAMsToDeviceSet::GetSMType(LPCTSTR lpszSubDeviceType, LPCTSTR lpszAMType)
{
    if (OpenSql("SELECT * FROM [AAMSTODEVICE] WHERE (SUBDEVICETYPE = ?1 AND AMTYPE = ?2)",
                {COleVariant(lpszSubDeviceType), COleVariant(lpszAMType)}) < 1)
        return CString();
    return m_SMType;
}
