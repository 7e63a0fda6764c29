/*
 * Passes the analysis helper's writes on to the dialog grid, which must outlive this object
 * because only a reference to it is held. Writes to cells first go through KitRow, which turns
 * heading rows into the kit's numbering; a heading row it cannot place makes the write do nothing,
 * without an error. Column objects land in the value map of the sheet that is current at that
 * moment, so the sheet has to be chosen before the helper fills it.
 */
#include "controls/grid/CMorvexUCGridAnalysisTable.h"

#include "controls/grid/CMorvexUCGrid.h"

long CMorvexUCGridAnalysisTable::KitRow(int nRow) const
{
    if (nRow >= 0)
        return nRow;
    // With two heading rows, -2 gives -(2 + 1 - 2) = -1, and -3 is out of range. With a single
    // heading row, -1 stays -1.
    const int nHeadingRows = m_grid.GetTH_NumberRows();
    if (-nRow > nHeadingRows)
        return UG_NOCELL;
    return -(nHeadingRows + 1 + nRow);
}

short CMorvexUCGridAnalysisTable::KitAlignment(int nAlignment)
{
    switch (nAlignment) {
    case AnalysisGridAlignCentre:
        return UG_ALIGNCENTER | UG_ALIGNVCENTER;
    case AnalysisGridAlignRight:
        return UG_ALIGNRIGHT | UG_ALIGNVCENTER;
    // Any value not listed above counts as left.
    default:
        return UG_ALIGNLEFT | UG_ALIGNVCENTER;
    }
}

int CMorvexUCGridAnalysisTable::GetColumnCount() const
{
    return m_grid.GetNumberCols();
}

void CMorvexUCGridAnalysisTable::SetColumnCount(int nColumns, BOOL bRedraw)
{
    m_grid.SetNumberCols(nColumns, bRedraw);
}

int CMorvexUCGridAnalysisTable::GetRowCount() const
{
    return static_cast<int>(m_grid.GetNumberRows());
}

void CMorvexUCGridAnalysisTable::SetRowCount(int nRows, BOOL bRedraw)
{
    m_grid.SetNumberRows(nRows, bRedraw);
}

int CMorvexUCGridAnalysisTable::AppendRow()
{
    // The index is worked out from the row count after the append, so the count must not be read
    // earlier.
    m_grid.AppendEmptyRow();
    return static_cast<int>(m_grid.GetNumberRows()) - 1;
}

void CMorvexUCGridAnalysisTable::SetDefaultColumnWidth(int nWidth)
{
    m_grid.SetDefColWidth(nWidth);
}

void CMorvexUCGridAnalysisTable::SetColumnWidth(int nColumn, int nWidth)
{
    m_grid.SetColWidth(nColumn, nWidth);
}

void CMorvexUCGridAnalysisTable::SetColumnAlignment(int nColumn, int nAlignment)
{
    CUGCell cell;
    // Reads the column's default first and changes only the alignment, so that its other settings
    // are kept.
    if (m_grid.GetColDefault(nColumn, &cell) != UG_SUCCESS)
        return;
    cell.SetAlignment(KitAlignment(nAlignment));
    m_grid.SetColDefault(nColumn, &cell);
}

void CMorvexUCGridAnalysisTable::SetColumnObject(int nColumn, CMorvexObj* pObject)
{
    // The map's index is unsigned: a negative column would become a huge key instead of being
    // refused.
    if (nColumn >= 0)
        m_grid.SetCellValue(-1, static_cast<UINT>(nColumn), pObject);
}

void CMorvexUCGridAnalysisTable::SetRowObject(int nRow, CMorvexObj* pObject)
{
    m_grid.SetRowData(nRow, pObject);
}

void CMorvexUCGridAnalysisTable::SetCellText(int nColumn, int nRow, const CString& text)
{
    if (const long row = KitRow(nRow); row != UG_NOCELL)
        m_grid.QuickSetText(nColumn, row, text);
}

void CMorvexUCGridAnalysisTable::SetCellBackColor(int nColumn, int nRow, COLORREF color)
{
    if (const long row = KitRow(nRow); row != UG_NOCELL)
        m_grid.QuickSetBackColor(nColumn, row, color);
}

void CMorvexUCGridAnalysisTable::SetCellTextColor(int nColumn, int nRow, COLORREF color)
{
    if (const long row = KitRow(nRow); row != UG_NOCELL)
        m_grid.QuickSetTextColor(nColumn, row, color);
}

void CMorvexUCGridAnalysisTable::SetCellAlignment(int nColumn, int nRow, int nAlignment)
{
    if (const long row = KitRow(nRow); row != UG_NOCELL)
        m_grid.QuickSetAlignment(nColumn, row, KitAlignment(nAlignment));
}

void CMorvexUCGridAnalysisTable::SetCellTooltip(int nColumn, int nRow, const CString& text)
{
    if (const long row = KitRow(nRow); row != UG_NOCELL)
        m_grid.QuickSetToolTip(nColumn, row, text);
}

void CMorvexUCGridAnalysisTable::SetCellNumber(int nColumn, int nRow, int nNumber)
{
    if (const long row = KitRow(nRow); row != UG_NOCELL)
        m_grid.SetCellNumber(nColumn, row, nNumber);
}

void CMorvexUCGridAnalysisTable::Redraw()
{
    m_grid.RedrawGrid();
}
