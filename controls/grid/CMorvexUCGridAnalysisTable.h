#pragma once
// The analysis helper's grid interface on a dialog grid: what the helper
// writes (columns, rows, heading and data cells, the objects of columns
// and rows) goes into the grid's cells, value map and row items.
//
// The interface's heading rows count from the top (-1 the upper row, -2
// the row below it); the kit counts from the cells upwards, so with two
// heading rows -1 is the kit's -2. A heading row the grid lacks takes
// nothing.

#include "session/analysis/CAnalysisGrid.h"

class CMorvexUCGrid;

class CMorvexUCGridAnalysisTable : public CAnalysisGrid {
public:
    explicit CMorvexUCGridAnalysisTable(CMorvexUCGrid& grid) : m_grid(grid) {}

    int GetColumnCount() const override;
    void SetColumnCount(int nColumns, BOOL bRedraw) override;
    int GetRowCount() const override;
    void SetRowCount(int nRows, BOOL bRedraw) override;
    int AppendRow() override;
    void SetDefaultColumnWidth(int nWidth) override;
    void SetColumnWidth(int nColumn, int nWidth) override;
    void SetColumnAlignment(int nColumn, int nAlignment) override;
    void SetColumnObject(int nColumn, CMorvexObj* pObject) override;
    void SetRowObject(int nRow, CMorvexObj* pObject) override;
    void SetCellText(int nColumn, int nRow, const CString& text) override;
    void SetCellBackColor(int nColumn, int nRow, COLORREF color) override;
    void SetCellTextColor(int nColumn, int nRow, COLORREF color) override;
    void SetCellAlignment(int nColumn, int nRow, int nAlignment) override;
    void SetCellTooltip(int nColumn, int nRow, const CString& text) override;
    void SetCellNumber(int nColumn, int nRow, int nNumber) override;
    void Redraw() override;

    // The kit's row of an interface row (heading rows turned), or
    // UG_NOCELL when the grid has no such heading row.
    long KitRow(int nRow) const;
    // The kit's alignment bits of an interface alignment.
    static short KitAlignment(int nAlignment);

private:
    CMorvexUCGrid& m_grid;
};
