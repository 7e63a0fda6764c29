#pragma once
// What is selected in the dashboard grid: the selected data cells and
// header cells in the order they were selected, marked in place, and the
// anchors of range selection. Cells leave it before the matrix deletes
// them.

#include "platform/base/WinTypes.h"

#include <vector>

class CGridCell;
class CMorvexGridMatrix;

class CMorvexGridSelection {
public:
    void SetMatrix(CMorvexGridMatrix* pMatrix) { m_pMatrix = pMatrix; }

    void SelectCell(int nRow, int nColumn);
    void ToggleCell(int nRow, int nColumn);
    // Every cell of the rectangle between the two corners, in either order.
    void SelectCellRange(int nRow1, int nColumn1, int nRow2, int nColumn2);
    void SelectRow(int nRow, BOOL bClearFirst);
    void ToggleRow(int nRow);
    void SelectColumn(int nColumn, BOOL bClearFirst);
    void ToggleColumn(int nColumn);
    // Every row (column) between the two, in either order.
    void SelectRowRange(int nFrom, int nTo);
    void SelectColumnRange(int nFrom, int nTo);
    // Header cells alone, without their rows or columns.
    void SelectRowHeader(int nRow);
    void ToggleRowHeader(int nRow);
    void SelectRowHeaderRange(int nFrom, int nTo);
    void SelectColumnHeader(int nColumn);
    void ToggleColumnHeader(int nColumn);
    void SelectColumnHeaderRange(int nFrom, int nTo);
    void Clear();
    // Takes the cell out wherever it is listed and unmarks it.
    void Remove(CGridCell* pCell);

    int GetTopmostSelectedRow() const;
    int GetLeftmostSelectedColumn() const;
    int GetTopmostSelectedRowHeader() const;
    int GetLeftmostSelectedColumnHeader() const;
    const std::vector<CGridCell*>& GetCells() const { return m_cells; }
    const std::vector<CGridCell*>& GetRowHeaders() const { return m_rowHeaders; }
    const std::vector<CGridCell*>& GetColumnHeaders() const { return m_columnHeaders; }

    int m_nAnchorRow = -1;
    int m_nAnchorColumn = -1;
    int m_nRowAnchor = -1;
    int m_nColumnAnchor = -1;
    int m_nRowHeaderAnchor = -1;
    int m_nColumnHeaderAnchor = -1;

private:
    // The smallest row (or column) among the listed cells; -1 for none.
    static int Smallest(const std::vector<CGridCell*>& list, bool bRows);
    static void Mark(std::vector<CGridCell*>& list, CGridCell* pCell, bool bSelected);

    std::vector<CGridCell*> m_columnHeaders;
    std::vector<CGridCell*> m_rowHeaders;
    std::vector<CGridCell*> m_cells;
    CMorvexGridMatrix* m_pMatrix = nullptr;
};
