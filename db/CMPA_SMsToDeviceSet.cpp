/*
 * Looks up one text by sub-device type and module type, taking the first row when several match
 * both keys.
 */
#include "db/CMPA_SMsToDeviceSet.h"

CString CMPA_SMsToDeviceSet::GetAMTypeStr(LPCTSTR lpszSubDeviceType, LPCTSTR lpszSMType)
{
    return OpenSql("SELECT * FROM [SMSTODEVICE] WHERE (SUBDEVICETYPE = ?1 AND SMTYPE = ?2)",
                   {COleVariant(lpszSubDeviceType), COleVariant(lpszSMType)}) >= 1
               ? m_AMType_STR
               : CString();
}
