/*
 * Packs a name and a text value into a CMOValueRow and passes it to the access object registered
 * with CMorvexObj, so nothing here touches the grid directly. Numbers and floats become text first
 * and then take the read-only path.
 */
#include "config/properties/ConfigurationGridRows.h"

#include "model/CMorvexObj.h"
#include "model/OutputFormats.h"

namespace {

void AddTextRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, const CString& value, BOOL bReadOnly)
{
    CMOPropertyGridAccess* pAccess = CMorvexObj::GetPropertyGridAccess();
    if (pGrid == nullptr || pAccess == nullptr)
        return;
    CMOValueRow row;
    // Kind 11 is VALUEROW_STRING, for which pValue must point to a CString.
    row.nKind = 11;
    row.strName = lpszName;
    // Only the address is stored, so the caller's string must outlive the AddValueProperty call.
    row.pValue = &value;
    // With a null parent the real access adds the row at the top level.
    row.pParent = pAccess->GetFirstProperty(pGrid);
    row.bReadOnly = bReadOnly;
    pAccess->AddValueProperty(pGrid, row);
}

} // namespace

void AddConfigurationTextRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, const CString& value)
{
    AddTextRow(pGrid, lpszName, value, TRUE);
}

void AddConfigurationEditableRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, const CString& value)
{
    AddTextRow(pGrid, lpszName, value, FALSE);
}

void AddConfigurationNumberRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, long long nValue)
{
    CString text;
    text.Format("%lld", nValue);
    AddConfigurationTextRow(pGrid, lpszName, text);
}

void AddConfigurationFloatRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, double dValue)
{
    AddConfigurationTextRow(pGrid, lpszName, DoubleToStr(dValue, 0, 5));
}

void ExpandConfigurationRows(CMFCPropertyGridCtrl* pGrid)
{
    CMOPropertyGridAccess* pAccess = CMorvexObj::GetPropertyGridAccess();
    if (pGrid != nullptr && pAccess != nullptr)
        pAccess->ExpandAll(pGrid);
}
