/*
 * Looks a value up by its description, returning before m_Value is read if no row matched.
 */
#include "db/CMPA_MorvexParametersInfoSet.h"

CString CMPA_MorvexParametersInfoSet::GetInfoValue(LPCTSTR lpszDescription)
{
    if (OpenSql("SELECT * FROM [_MorvexParametersInfo_] WHERE DESCRIPTION = ?1", {COleVariant(lpszDescription)}) <= 0)
        return CString();
    return m_Value;
}
