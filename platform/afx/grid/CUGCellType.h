#pragma once
// The base of the grid kit's cell types: how a cell is drawn, how big it
// wants to be, and what it does with clicks and keys. The plain text type
// (UGCT_NORMAL) is this class itself. A type belongs to whoever made it;
// the grid only keeps a pointer from AddCellType.

#include "platform/afx/grid/CUGCell.h"
#include "platform/gdi/CRect.h"

class CDC;
class CUGCtrl;

// A cell type's identifier.
struct UGID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
};
using LPCUGID = const UGID*;

class CUGCellType {
public:
    CUGCellType() = default;
    virtual ~CUGCellType() = default;
    CUGCellType(const CUGCellType&) = delete;
    CUGCellType& operator=(const CUGCellType&) = delete;

    virtual LPCTSTR GetName();
    virtual LPCUGID GetUGID();

    // Mouse and keys on a cell of this type; TRUE when the type used them
    // (the grid's own notification then gets processed = TRUE). updn is 1
    // for the press, 0 for the release; rect the cell, point in the grid's
    // client coordinates.
    virtual BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point);
    virtual BOOL OnRClicked(int col, long row, int updn, RECT* rect, POINT* point);
    virtual BOOL OnDClicked(int col, long row, RECT* rect, POINT* point);
    virtual BOOL OnKeyDown(int col, long row, UINT* vcKey);
    virtual BOOL OnCharDown(int col, long row, UINT* vcKey);
    virtual BOOL OnMouseMove(int col, long row, POINT* point, UINT flags);
    // Whether typing on the cell starts the text editor.
    virtual BOOL CanTextEdit() { return TRUE; }

    // Draws the cell into rect. selected: the cell is in the selection;
    // current: it is the current cell.
    virtual void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current);
    // The size the cell needs; size->cx comes in as the column's width
    // (text then wraps at it) and leaves as the width the text wants.
    virtual void GetBestSize(CDC* dc, CSize* size, CUGCell* cell);
    // The cell's own border lines (CUGCell::SetBorder); rectOut gets what
    // lies inside them.
    virtual void DrawBorder(CDC* dc, RECT* rect, RECT* rectOut, CUGCell* cell);
    // The cell's text (or, with useLabel, its label) by its alignment,
    // offset pixels in from the left.
    virtual void DrawText(CDC* dc, RECT* rect, int offset, int col, long row, CUGCell* cell, int selected,
                          int current, BOOL useLabel = FALSE);
    virtual void DrawBackground(CDC* dc, RECT* rect, COLORREF color);

    // Tells the grid (CUGCtrl::OnCellTypeNotify) under this type's index.
    int OnCellTypeNotify(int col, long row, long msg, LONG_PTR param);

    // Set by AddCellType.
    void SetCtrl(CUGCtrl* ctrl, long id)
    {
        m_ctrl = ctrl;
        m_ID = id;
    }
    long GetID() const { return m_ID; }
    CUGCtrl* GetCtrl() const { return m_ctrl; }

protected:
    // The background a cell shows: the highlight colour when selected, or
    // when current and the grid highlights its current cell.
    COLORREF BackColorFor(const CUGCell* cell, int selected, int current) const;
    COLORREF TextColorFor(const CUGCell* cell, int selected, int current) const;
    BOOL IsHighlighted(int selected, int current) const;
    // The DT_* flags of the cell's alignment.
    static UINT TextFormat(const CUGCell* cell, BOOL multiLine);

    CUGCtrl* m_ctrl = nullptr;
    long m_ID = -1;
};
