/*
 * Reads training types offered on a sub-device, either the name for a known type or the first type
 * listed; both give empty text when the query has no row or fails.
 */
#include "db/CMPA_TrainingComponentsToDeviceSet.h"

CString CMPA_TrainingComponentsToDeviceSet::GetTrainingTypeName(LPCTSTR lpszSubDeviceType, LPCTSTR lpszTrainingType)
{
    if (OpenSql("SELECT * FROM [TRAININGCOMPONENTSTODEVICE] WHERE (SUBDEVICETYPE = ?1 AND TRAININGTYPE = ?2)",
                {COleVariant(lpszSubDeviceType), COleVariant(lpszTrainingType)}) < 1)
        return CString();
    return m_TrainingTypeName;
}

CString CMPA_TrainingComponentsToDeviceSet::GetFirstTrainingType(LPCTSTR lpszSubDeviceType)
{
    // The query has no ORDER BY, so which row comes first is left to the database when there are
    // several.
    if (OpenSql("SELECT * FROM [TRAININGCOMPONENTSTODEVICE] WHERE SUBDEVICETYPE = ?1",
                {COleVariant(lpszSubDeviceType)}) < 1)
        return CString();
    return m_TrainingType;
}
