/*
 * Answers lookups on the XY-plot layouts from one constant table. The queries by type id share
 * FindRow and turn a missing row into 0, -1, FALSE or an empty string, while those by index or
 * code work on the table themselves. Nothing is changed after initialisation, so the calls need no
 * order.
 */
#include "controls/chart/plotdefs/XYplotTypeTable.h"

#include "res/resource.h"

// Each Index must equal the row's position: GetXYplotTypeBitmapId subscripts the array, whereas
// GetXYplotTypeByIndex compares the field. Id 4, for instance, sits at position 2 and gives 2 X
// and 1 Y components.
const XYplotTypeRow XYplotTypeTable[XYplotTypeRowCount] = {
    {0, XYPLOT_KIND_GRID, XYPLOT_TYPE_1X1, "XYPLOT_TYPE_1X1", "1x1", 1, 1, IDB_XYPLOT_TYPE_1X1},
    {1, XYPLOT_KIND_GRID, XYPLOT_TYPE_1X2, "XYPLOT_TYPE_1X2", "1x2", 1, 2, IDB_XYPLOT_TYPE_1X2},
    {2, XYPLOT_KIND_GRID, XYPLOT_TYPE_2X1, "XYPLOT_TYPE_2X1", "2x1", 2, 1, IDB_XYPLOT_TYPE_2X1},
    {3, XYPLOT_KIND_GRID, XYPLOT_TYPE_2X2, "XYPLOT_TYPE_2X2", "2x2", 2, 2, IDB_XYPLOT_TYPE_2X2},
    {4, XYPLOT_KIND_3D, XYPLOT_TYPE_3D, "XYPLOT_TYPE_3D", "3D", 1, 1, IDB_XYPLOT_TYPE_3D},
};

namespace {

const XYplotTypeRow* FindRow(int nTypeId)
{
    for (const XYplotTypeRow& row : XYplotTypeTable) {
        // The ids are compared whole, not as a mask: 3, the bits of 1x1 and 1x2 together, finds no
        // row.
        if (row.TypeId == nTypeId)
            return &row;
    }
    return nullptr;
}

} // namespace

int GetXYplotTypeCount()
{
    return XYplotTypeRowCount;
}

int GetXYplotTypeKind(int nTypeId)
{
    const XYplotTypeRow* pRow = FindRow(nTypeId);
    return pRow != nullptr ? pRow->Kind : 0;
}

BOOL GetXYplotTypeGrid(int nTypeId, int& nXComponents, int& nYComponents)
{
    const XYplotTypeRow* pRow = FindRow(nTypeId);
    if (pRow == nullptr)
        return FALSE;
    nXComponents = pRow->XComponents;
    nYComponents = pRow->YComponents;
    return TRUE;
}

int GetXYplotTypeIndex(int nTypeId)
{
    const XYplotTypeRow* pRow = FindRow(nTypeId);
    return pRow != nullptr ? pRow->Index : -1;
}

int GetXYplotTypeByIndex(int nIndex)
{
    for (const XYplotTypeRow& row : XYplotTypeTable) {
        if (row.Index == nIndex)
            return row.TypeId;
    }
    return -1;
}

int GetXYplotTypeBitmapId(int nIndex)
{
    return XYplotTypeTable[nIndex].PictureId;
}

int GetXYplotTypeByCode(LPCTSTR lpszCode)
{
    const CString strCode = lpszCode != nullptr ? lpszCode : "";
    for (const XYplotTypeRow& row : XYplotTypeTable) {
        if (strCode.CompareNoCase(row.Code) == 0)
            return row.TypeId;
    }
    return -1;
}

CString GetXYplotTypeCode(int nTypeId)
{
    const XYplotTypeRow* pRow = FindRow(nTypeId);
    return pRow != nullptr ? CString(pRow->Code) : CString();
}

CString GetXYplotTypeCaption(int nTypeId)
{
    const XYplotTypeRow* pRow = FindRow(nTypeId);
    return pRow != nullptr ? CString(pRow->Caption) : CString();
}
