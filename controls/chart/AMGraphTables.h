#pragma once
// The fixed tables of the analysis graphs: the graph types (line, bar) and
// the draw types each of them offers.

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
