/*
 * Draws a cell as a push button and turns a press and release on the same cell into one
 * notification. The pressed cell is the only state: OnLClicked sets and clears it and asks for a
 * redraw, and OnDraw compares its own cell with it to choose the sunken or raised edge.
 */
#include "platform/afx/grid/CUGButtonType.h"

#include "platform/afx/grid/CUGCtrl.h"
#include "platform/gdi/CDC.h"

LPCTSTR CUGButtonType::GetName()
{
    return "Push Button";
}

LPCUGID CUGButtonType::GetUGID()
{
    static const UGID id = {0x1a2b3c02, 0x7d01, 0x4e10, {0x80, 0x11, 0x00, 0x60, 0x97, 0x11, 0x00, 0x03}};
    return &id;
}

BOOL CUGButtonType::OnLClicked(int col, long row, int updn, RECT*, POINT*)
{
    if (m_ctrl == nullptr)
        return FALSE;
    if (updn == 1) {
        m_pressedCol = col;
        m_pressedRow = row;
        m_ctrl->RedrawCell(col, row);
        return FALSE;   // the press still makes the cell current
    }
    const bool clicked = col == m_pressedCol && row == m_pressedRow;
    const int oldCol = m_pressedCol;
    const long oldRow = m_pressedRow;
    // Cleared before the redraw, so that the cell is painted raised, and before the notification.
    m_pressedCol = -1;
    m_pressedRow = -1;
    // The cell to repaint is the one pressed: after a press on column 2 and a release on column 3,
    // column 2 pops up and no click is reported.
    if (oldCol >= 0)
        m_ctrl->RedrawCell(oldCol, oldRow);
    if (!clicked)
        return FALSE;
    OnCellTypeNotify(col, row, UGCT_BUTTONCLICK, 0);
    return TRUE;
}

void CUGButtonType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    RECT inner;
    DrawBorder(dc, rect, &inner, cell);
    // Without UGCT_BUTTONNOFOCUS a selected button shows the selection.
    const bool plain = (cell->GetCellTypeEx() & UGCT_BUTTONNOFOCUS) != 0;
    const COLORREF face = plain ? cell->GetBackColor() : BackColorFor(cell, selected, current);
    dc->FillSolidRect(&inner, face);
    CRect r(inner);
    r.DeflateRect(1, 1);
    const bool down = col == m_pressedCol && row == m_pressedRow;
    if (down)
        dc->Draw3dRect(&r, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    else
        dc->Draw3dRect(&r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    // Aligned in a copy, so the caller's cell keeps its own alignment.
    CUGCell centred = *cell;
    centred.SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
    DrawText(dc, &r, down ? 1 : 0, col, row, &centred, plain ? FALSE : selected, plain ? FALSE : current);
}
