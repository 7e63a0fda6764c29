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
    void Clear();
    // Takes the cell out wherever it is listed and unmarks it.
    void Remove(CGridCell* pCell);

    int GetTopmostSelectedRow() const;
    int GetLeftmostSelectedColumn() const;
    const std::vector<CGridCell*>& GetCells() const { return m_cells; }
    const std::vector<CGridCell*>& GetRowHeaders() const { return m_rowHeaders; }
    const std::vector<CGridCell*>& GetColumnHeaders() const { return m_columnHeaders; }

    int m_nAnchorRow = -1;
    int m_nAnchorColumn = -1;
    int m_nRowAnchor = -1;
    int m_nColumnAnchor = -1;

private:
    static void Mark(std::vector<CGridCell*>& list, CGridCell* pCell, bool bSelected);

    std::vector<CGridCell*> m_columnHeaders;
    std::vector<CGridCell*> m_rowHeaders;
    std::vector<CGridCell*> m_cells;
    CMorvexGridMatrix* m_pMatrix = nullptr;
};
