/*
 * Answers questions about components by type or id and converts the units blob of a row to and
 * from parallel name and factor arrays. Each lookup by key moves the set to a new row; an id of -1
 * skips the query and works on the row the set is on.
 */
#include "db/CMPA_CompsSet.h"

namespace {
constexpr LPCTSTR kByType = "SELECT * FROM [COMPONENTS] WHERE TYPE = ?1";
constexpr LPCTSTR kById = "SELECT * FROM [COMPONENTS] WHERE ID = ?1";
}

int CMPA_CompsSet::GetComponentId(LPCTSTR lpszType)
{
    return OpenSql(kByType, {COleVariant(lpszType)}) >= 1 ? static_cast<int>(m_ID) : -1;
}

BOOL CMPA_CompsSet::GetVisualization(LPCTSTR lpszType)
{
    return OpenSql(kByType, {COleVariant(lpszType)}) > 0 ? m_Visualization : FALSE;
}

CString CMPA_CompsSet::GetComponentNameById(int nId)
{
    return OpenSql(kById, {COleVariant(static_cast<LONG>(nId))}) >= 1 ? m_Name : CString();
}

BOOL CMPA_CompsSet::GetComponentUnits(int nId, CStringArray& names, CDoubleArray& factors)
{
    if (nId != -1)
        OpenSql(kById, {COleVariant(static_cast<LONG>(nId))});
    CMorvexUnits units;
    return units.LoadFromBlob(m_Units, names, factors);
}

BOOL CMPA_CompsSet::SetComponentUnits(int nId, const CStringArray& names, const CDoubleArray& factors)
{
    if (nId != -1)
        OpenSql(kById, {COleVariant(static_cast<LONG>(nId))});
    // DAO requires Edit before the field changes, and Update afterwards to write it.
    Edit();
    CMorvexUnits units;
    const BOOL bStored = units.StoreToBlob(m_Units, &names, &factors);
    if (bStored)
        Update();
    return bStored;
}

double CMPA_CompsSet::GetUnitFactor(int nId, LPCTSTR lpszUnit)
{
    CStringArray names;
    CDoubleArray factors;
    GetComponentUnits(nId, names, factors);
    // Name i belongs to factor i; the double bound stops at the shorter array. With names kg, g
    // and factors 1, 1000, "G" gives 1000.
    for (INT_PTR i = 0; i < names.GetSize() && i < factors.GetSize(); ++i) {
        if (names[i].CompareNoCase(lpszUnit) == 0)
            return factors[i];
    }
    return 1.0;
}
