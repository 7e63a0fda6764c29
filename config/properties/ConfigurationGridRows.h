#pragma once
// The property-grid rows of the configuration objects: after the base's
// group row, one read-only text row per field under the grid's first row,
// then every group expanded. Without a grid (or grid access) nothing is added.

#include "platform/base/CString.h"

class CMFCPropertyGridCtrl;

void AddConfigurationTextRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, const CString& value);
// The same row, editable (the model files' property pages).
void AddConfigurationEditableRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, const CString& value);
// Decimal text.
void AddConfigurationNumberRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, long long nValue);
// Five decimals in the user's format.
void AddConfigurationFloatRow(CMFCPropertyGridCtrl* pGrid, LPCTSTR lpszName, double dValue);
void ExpandConfigurationRows(CMFCPropertyGridCtrl* pGrid);
