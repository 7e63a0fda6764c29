/*
 * Finds the display flag through two keys at once, the sub-device type as ?1 and the module type
 * as ?2.
 */
#include "db/CMPA_RAMsToDeviceSet.h"

BOOL CMPA_RAMsToDeviceSet::GetDisplayActive(LPCTSTR lpszSubDeviceType, LPCTSTR lpszModuleType)
{
    OpenSql("SELECT * FROM [RAMSTODEVICE] WHERE (SUBDEVICETYPE = ?1 AND ANALYSISMODULETYPE = ?2)",
            {COleVariant(lpszSubDeviceType), COleVariant(lpszModuleType)});
    return m_DisplayActive;
}
