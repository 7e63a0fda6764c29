#pragma once
// The fixed tables of the analysis graphs: the graph types (line, bar) and
// the draw types each of them offers.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CComboBox;

struct AMGraphTypeRow {
    int Index;
    int TypeId;
    char Code[51];
    char Caption[51];
    int PictureId;   // the picture of the editor's type list
    int Default;
};

struct AMGraphDrawTypeRow {
    int GraphTypeId;
    int DrawTypeId;
    char Code[51];
    char Caption[51];
    int Default;     // the default draw type of its graph type
};

inline constexpr int AMGraphTypeRowCount = 2;
inline constexpr int AMGraphDrawTypeRowCount = 3;
extern const AMGraphTypeRow AMGraphTypeTable[AMGraphTypeRowCount];
extern const AMGraphDrawTypeRow AMGraphDrawTypeTable[AMGraphDrawTypeRowCount];

// The draw types of the graph type in table order (caption, draw type id
// as data); nDrawType is selected, else the first default row, and nothing
// when the graph type has no draw type.
void FillGraphDrawTypeCombo(CComboBox* pCombo, int nGraphType, int nDrawType);

// Graph-type look-ups. Codes compare without regard to case; a type id,
// index or code no row has answers -1, or an empty text.
int GetAMGraphTypeCount();
int GetDefaultAMGraphType();
int GetAMGraphTypeIndex(int nType);
int GetAMGraphTypeByIndex(int nIndex);
// nIndex must be a row index (0 or 1).
int GetAMGraphTypeBitmapId(int nIndex);
int GetAMGraphTypeByCode(LPCTSTR lpszCode);
CString GetAMGraphTypeCode(int nType);
CString GetAMGraphTypeCaption(int nType);

// Draw-type look-ups, by graph type and draw type id; the ...At forms take
// a row of the table (0 to 2) unchecked.
int GetAMGraphDrawTypeCount();
int GetDefaultAMGraphDrawType(int nGraphType);
int CountAMGraphDrawTypes(int nGraphType);
int GetAMGraphDrawTypeGraphAt(int nRow);
int GetAMGraphDrawTypeAt(int nRow);
int IsDefaultAMGraphDrawTypeAt(int nRow);
CString GetAMGraphDrawTypeCaptionAt(int nRow);
// A code the graph type has no row for gives the graph type's default draw
// type, -1 when it has none.
int GetAMGraphDrawTypeByCode(int nGraphType, LPCTSTR lpszCode);
CString GetAMGraphDrawTypeCode(int nGraphType, int nDrawType);
CString GetAMGraphDrawTypeCaption(int nGraphType, int nDrawType);
