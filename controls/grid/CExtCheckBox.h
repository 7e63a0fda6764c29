#pragma once
// The check box of the dialog grids: a cell type that draws a flat, sunken
// or raised box with a cross or a tick, placed at the cell's left or by
// its alignment, with a third (indeterminate) state and a shaded interior
// for read-only cells. A release inside the box toggles it; so does the
// space bar on the current cell.

#include "platform/afx/grid/CUGCellType.h"
#include "platform/gdi/CGdiObject.h"

class CExtCheckBox : public CUGCellType {
public:
    // Extended style bits (the cell's CellTypeEx).
    enum : long {
        CheckBox3DRecessed = 256,
        CheckBox3DRaised = 512,
        CheckBoxAlignedByCell = 2048,   // placed by the cell's alignment, no label
        CheckBoxTick = 4096,
        CheckBoxThreeState = 8192,
    };

    CExtCheckBox();
    ~CExtCheckBox() override;

    LPCTSTR GetName() override;
    LPCUGID GetUGID() override;
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL OnDClicked(int col, long row, RECT* rect, POINT* point) override;
    BOOL OnCharDown(int col, long row, UINT* vcKey) override;
    BOOL CanTextEdit() override { return FALSE; }
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;

    // The box's side for a cell rectangle of that height: height - 6, at
    // most 12. Below 6 nothing is drawn.
    static int BoxSize(int cellHeight);
    // The box in a cell rectangle, for the cell's style and alignment.
    static CRect BoxRect(const RECT& cell, long style, short alignment);
    // Whether a point hits the box: the closed ranges of the box at the
    // cell's left, or inside the box placed by alignment.
    static BOOL HitsBox(const RECT& cell, long style, short alignment, POINT point);
    // The value after a click: 0, 1, (2,) 0 ...
    static int NextValue(double value, long style);

private:
    // Writes the next value into the cell and tells the grid.
    void Toggle(int col, long row);

    CPen m_shadowPen;
    CPen m_lightPen;
    CPen m_facePen;
    CUGCell m_cell;
    CBitmap m_shadeBits;   // 8 x 8, face and highlight in a chessboard
    CBrush m_shadeBrush;   // null when it could not be made
};
