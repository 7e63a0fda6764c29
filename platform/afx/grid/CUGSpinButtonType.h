#pragma once
// The spin cell type: the cell's number with an up and a down button at
// its right; a press on either steps the number by one, stores it and tells
// the grid (OnCellTypeNotify UGCT_SPINBUTTONUP / DOWN, param the new
// value). Register it with AddCellType.

#include "platform/afx/grid/CUGCellType.h"

class CUGSpinButtonType : public CUGCellType {
public:
    LPCTSTR GetName() override;
    LPCUGID GetUGID() override;
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    void GetBestSize(CDC* dc, CSize* size, CUGCell* cell) override;

    static constexpr int kButtonWidth = 13;
    // The two buttons of a cell rectangle.
    static CRect UpButton(const RECT& cell);
    static CRect DownButton(const RECT& cell);
};
