#pragma once
// The arrow cell type (UGCT_ARROW): a black arrow in the middle of the
// cell, pointing right (UGCT_ARROWLEFT: left; UGCT_ARROWDOUBLE: two).

#include "platform/afx/grid/CUGCellType.h"

class CUGArrowType : public CUGCellType {
public:
    LPCTSTR GetName() override;
    LPCUGID GetUGID() override;
    BOOL CanTextEdit() override { return FALSE; }
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    void GetBestSize(CDC* dc, CSize* size, CUGCell* cell) override;
};
