/*
 * Keeps the number and key of a table row, set through SetRow, and uses them for matching, copying
 * and the property grid.
 */
#include "config/CMOMVX_TableRow.h"

#include "config/properties/ConfigurationGridRows.h"

IMPLEMENT_DYNAMIC(CMOMVX_TableRow, CMorvexObj)

CMOMVX_TableRow::CMOMVX_TableRow(int nTypeId, LPCTSTR lpszNumberCaption, LPCTSTR lpszKeyCaption)
    : CMorvexObj(nTypeId, nullptr, MOSTYLE_COUNTED)
    , m_lpszNumberCaption(lpszNumberCaption)
    , m_lpszKeyCaption(lpszKeyCaption)
{
}

void CMOMVX_TableRow::SetRow(int nNumber, LPCTSTR lpszKey)
{
    m_nNumber = nNumber;
    m_strKey = lpszKey;
}

BOOL CMOMVX_TableRow::MatchesKeys(int nNumber, const CString& strKey) const
{
    // A number of -1 and an empty key count as unset and match nothing. Row 1 with key
    // UNITS_METRIC matches number 1 or, whatever the number, "units_metric".
    if (m_nNumber != -1 && m_nNumber == nNumber)
        return TRUE;
    return !m_strKey.IsEmpty() && m_strKey.CompareNoCase(strKey) == 0;
}

int CMOMVX_TableRow::CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored)
{
    const int nResult = CMorvexObj::CopyValues(pSource, nIgnored);
    // GetRuntimeClass is virtual, so the source must be of this object's own derived class or one
    // below it, which also makes the cast valid.
    if (pSource != nullptr && pSource->IsKindOf(GetRuntimeClass())) {
        const auto* pRow = static_cast<const CMOMVX_TableRow*>(pSource);
        m_nNumber = pRow->m_nNumber;
        m_strKey = pRow->m_strKey;
    }
    return nResult;
}

BOOL CMOMVX_TableRow::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, m_lpszNumberCaption, m_nNumber);
    AddConfigurationTextRow(pGrid, m_lpszKeyCaption, m_strKey);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}
