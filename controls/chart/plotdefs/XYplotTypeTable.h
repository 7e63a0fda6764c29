#pragma once
// The fixed table of the XY-plot layouts: a grid of one to four 2-D plots,
// or one 3-D plot, with the components each layout needs per axis.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Layout kinds.
enum : int {
    XYPLOT_KIND_GRID = 1,
    XYPLOT_KIND_3D = 2,
};

// Layout type ids, one bit each.
enum : int {
    XYPLOT_TYPE_1X1 = 1,
    XYPLOT_TYPE_1X2 = 2,
    XYPLOT_TYPE_2X1 = 4,
    XYPLOT_TYPE_2X2 = 8,
    XYPLOT_TYPE_3D = 16,
};

struct XYplotTypeRow {
    int Index;
    int Kind;
    int TypeId;
    char Code[51];
    char Caption[51];
    int XComponents;
    int YComponents;
    int PictureId;   // the picture of the editor's type list, white transparent
};

inline constexpr int XYplotTypeRowCount = 5;
extern const XYplotTypeRow XYplotTypeTable[XYplotTypeRowCount];

int GetXYplotTypeCount();
// 0 for an unknown type id.
int GetXYplotTypeKind(int nTypeId);
// FALSE, and the outputs untouched, for an unknown type id.
BOOL GetXYplotTypeGrid(int nTypeId, int& nXComponents, int& nYComponents);
// -1 for an unknown type id.
int GetXYplotTypeIndex(int nTypeId);
// -1 for an index outside the table.
int GetXYplotTypeByIndex(int nIndex);
// The index must lie inside the table.
int GetXYplotTypeBitmapId(int nIndex);
// The code compared without regard to case; -1 when no row has it.
int GetXYplotTypeByCode(LPCTSTR lpszCode);
// Empty for an unknown type id.
CString GetXYplotTypeCode(int nTypeId);
CString GetXYplotTypeCaption(int nTypeId);
