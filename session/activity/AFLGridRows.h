#pragma once
// The editable text rows of the activity model's property pages.

#include "config/properties/ConfigurationGridRows.h"
#include "platform/base/CString.h"

inline void AddAFLRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, const CString& value)
{
    AddConfigurationEditableRow(pGrid, lpszName, value);
}

inline void AddAFLNumberRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, long long nValue)
{
    CString text;
    text.Format("%lld", nValue);
    AddConfigurationEditableRow(pGrid, lpszName, text);
}
