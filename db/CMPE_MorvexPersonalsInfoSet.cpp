/*
 * Fetches one value from the info table by its description, using the first matching row.
 */
#include "db/CMPE_MorvexPersonalsInfoSet.h"

CString CMPE_MorvexPersonalsInfoSet::GetInfoValue(LPCTSTR lpszDescription)
{
    if (OpenSql("SELECT * FROM [_MorvexPersonalsInfo_] WHERE DESCRIPTION = ?1", {COleVariant(lpszDescription)}) <= 0)
        return CString();
    return m_Value;
}
