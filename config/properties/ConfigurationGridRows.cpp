#include "config/properties/ConfigurationGridRows.h"

#include "model/CMorvexObj.h"
#include "model/OutputFormats.h"

void AddConfigurationTextRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, const CString& value)
{
    CMOPropertyGridAccess* pAccess = CMorvexObj::GetPropertyGridAccess();
    if (pGrid == nullptr || pAccess == nullptr)
        return;
    CMOValueRow row;
    row.nKind = 11;
    row.strName = lpszName;
    row.pValue = &value;
    row.pParent = pAccess->GetFirstProperty(pGrid);
    row.bReadOnly = TRUE;
    pAccess->AddValueProperty(pGrid, row);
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
