#pragma once
// The button cell type: the cell is a raised button face in the cell's
// background colour with its text in the middle; a press and a release on
// it tell the grid (OnCellTypeNotify UGCT_BUTTONCLICK). Register it with
// AddCellType.

#include "platform/afx/grid/CUGCellType.h"

class CUGButtonType : public CUGCellType {
public:
    LPCTSTR GetName() override;
    LPCUGID GetUGID() override;
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL CanTextEdit() override { return FALSE; }
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;

    // The cell held down, or -1.
    int GetPressedCol() const { return m_pressedCol; }
    long GetPressedRow() const { return m_pressedRow; }

private:
    int m_pressedCol = -1;
    long m_pressedRow = -1;
};
