/*
 * Keeps the graph types and their draw types in two constant tables and answers questions about
 * them by scanning the rows in order, the first match winning. A draw type id has a meaning only
 * together with a graph type id, so the draw-type look-ups by id or code match both. The forms
 * that take a row or picture index subscript the tables directly. The combo filler copies one
 * graph type's rows into a list and stores the draw type id as item data, so a selection can be
 * read back without its caption.
 */
#include "controls/chart/AMGraphTables.h"

#include "platform/afx/CComboBox.h"

// GetAMGraphTypeByIndex searches the Index column, while GetAMGraphTypeBitmapId subscripts by
// position; the two agree only as long as the rows stand in Index order.
const AMGraphTypeRow AMGraphTypeTable[AMGraphTypeRowCount] = {
    {0, 1, "AMG_TYPE_LINE", "Line", 7129, 1},
    {1, 2, "AMG_TYPE_BAR", "Bar", 7130, 0},
};

// One row per graph type carries the default mark: draw type 2 for lines, 1 for bars.
// AMG_DRAWTYPE_FLAT occurs twice, so a code alone does not identify a row.
const AMGraphDrawTypeRow AMGraphDrawTypeTable[AMGraphDrawTypeRowCount] = {
    {1, 1, "AMG_DRAWTYPE_FLAT", "Flat", 0},
    {1, 2, "AMG_DRAWTYPE_SMOOTH", "Smooth", 1},
    {2, 1, "AMG_DRAWTYPE_FLAT", "Flat", 1},
};

void FillGraphDrawTypeCombo(CComboBox* pCombo, int nGraphType, int nDrawType)
{
    pCombo->ResetContent();
    int nSelectedIndex = -1;
    int nDefaultIndex = -1;
    for (const AMGraphDrawTypeRow& row : AMGraphDrawTypeTable) {
        if (row.GraphTypeId != nGraphType)
            continue;
        const int nIndex = pCombo->AddString(row.Caption);
        // AddString reports failure with a negative index; such a row gets no item data and cannot
        // be selected.
        if (nIndex < 0)
            continue;
        pCombo->SetItemData(nIndex, static_cast<DWORD_PTR>(row.DrawTypeId));
        if (nSelectedIndex < 0 && row.DrawTypeId == nDrawType)
            nSelectedIndex = nIndex;
        if (nDefaultIndex < 0 && row.Default == 1)
            nDefaultIndex = nIndex;
    }
    // For graph type 1 and an unknown draw type 7, the default at list index 1 is chosen. With no
    // default either, -1 clears the selection.
    pCombo->SetCurSel(nSelectedIndex >= 0 ? nSelectedIndex : nDefaultIndex);
}

namespace {

const AMGraphTypeRow* FindGraphType(int nType)
{
    for (const AMGraphTypeRow& row : AMGraphTypeTable) {
        if (row.TypeId == nType)
            return &row;
    }
    return nullptr;
}

const AMGraphDrawTypeRow* FindDrawType(int nGraphType, int nDrawType)
{
    for (const AMGraphDrawTypeRow& row : AMGraphDrawTypeTable) {
        if (row.GraphTypeId == nGraphType && row.DrawTypeId == nDrawType)
            return &row;
    }
    return nullptr;
}

// A null code matches no row; the test has to come before the comparison, which needs a string.
BOOL SameCode(const char* pszRowCode, LPCTSTR lpszCode)
{
    return lpszCode != nullptr && CString(pszRowCode).CompareNoCase(lpszCode) == 0;
}

} // namespace

int GetAMGraphTypeCount()
{
    return AMGraphTypeRowCount;
}

int GetDefaultAMGraphType()
{
    for (const AMGraphTypeRow& row : AMGraphTypeTable) {
        if (row.Default == 1)
            return row.TypeId;
    }
    return -1;
}

int GetAMGraphTypeIndex(int nType)
{
    const AMGraphTypeRow* pRow = FindGraphType(nType);
    return pRow != nullptr ? pRow->Index : -1;
}

int GetAMGraphTypeByIndex(int nIndex)
{
    for (const AMGraphTypeRow& row : AMGraphTypeTable) {
        if (row.Index == nIndex)
            return row.TypeId;
    }
    return -1;
}

int GetAMGraphTypeBitmapId(int nIndex)
{
    return AMGraphTypeTable[nIndex].PictureId;
}

int GetAMGraphTypeByCode(LPCTSTR lpszCode)
{
    for (const AMGraphTypeRow& row : AMGraphTypeTable) {
        if (SameCode(row.Code, lpszCode))
            return row.TypeId;
    }
    return -1;
}

CString GetAMGraphTypeCode(int nType)
{
    const AMGraphTypeRow* pRow = FindGraphType(nType);
    return pRow != nullptr ? CString(pRow->Code) : CString();
}

CString GetAMGraphTypeCaption(int nType)
{
    const AMGraphTypeRow* pRow = FindGraphType(nType);
    return pRow != nullptr ? CString(pRow->Caption) : CString();
}

int GetAMGraphDrawTypeCount()
{
    return AMGraphDrawTypeRowCount;
}

int GetDefaultAMGraphDrawType(int nGraphType)
{
    for (const AMGraphDrawTypeRow& row : AMGraphDrawTypeTable) {
        if (row.GraphTypeId == nGraphType && row.Default == 1)
            return row.DrawTypeId;
    }
    return -1;
}

int CountAMGraphDrawTypes(int nGraphType)
{
    int nCount = 0;
    for (const AMGraphDrawTypeRow& row : AMGraphDrawTypeTable)
        nCount += row.GraphTypeId == nGraphType ? 1 : 0;
    return nCount;
}

int GetAMGraphDrawTypeGraphAt(int nRow)
{
    return AMGraphDrawTypeTable[nRow].GraphTypeId;
}

int GetAMGraphDrawTypeAt(int nRow)
{
    return AMGraphDrawTypeTable[nRow].DrawTypeId;
}

int IsDefaultAMGraphDrawTypeAt(int nRow)
{
    return AMGraphDrawTypeTable[nRow].Default;
}

CString GetAMGraphDrawTypeCaptionAt(int nRow)
{
    return AMGraphDrawTypeTable[nRow].Caption;
}

// Graph type 2 has no smooth row, so AMG_DRAWTYPE_SMOOTH gives its default, 1, there.
int GetAMGraphDrawTypeByCode(int nGraphType, LPCTSTR lpszCode)
{
    for (const AMGraphDrawTypeRow& row : AMGraphDrawTypeTable) {
        if (row.GraphTypeId == nGraphType && SameCode(row.Code, lpszCode))
            return row.DrawTypeId;
    }
    return GetDefaultAMGraphDrawType(nGraphType);
}

CString GetAMGraphDrawTypeCode(int nGraphType, int nDrawType)
{
    const AMGraphDrawTypeRow* pRow = FindDrawType(nGraphType, nDrawType);
    return pRow != nullptr ? CString(pRow->Code) : CString();
}

CString GetAMGraphDrawTypeCaption(int nGraphType, int nDrawType)
{
    const AMGraphDrawTypeRow* pRow = FindDrawType(nGraphType, nDrawType);
    return pRow != nullptr ? CString(pRow->Caption) : CString();
}
