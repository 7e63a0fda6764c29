#pragma once
// What is selected in the dashboard grid: the selected data cells and
// header cells in the order they were selected, marked in place, and the
// anchors of range selection. Cells leave it before the matrix deletes
// them.

#include "platform/base/WinTypes.h"

#include <vector>

class CGridCell;
class CMOMVX_ControlStyle;
class CMorvexGridMatrix;

class CMorvexGridSelection {
public:
    // What clicks select: 1 nothing, 2 the cell (header cell), 3 whole rows,
    // 4 whole columns (data area only).
    enum Mode { modeNone = 1, modeCells = 2, modeRows = 3, modeColumns = 4 };

    void SetMatrix(CMorvexGridMatrix* pMatrix) { m_pMatrix = pMatrix; }
    // The modes and flags from the style, where no override is set.
    void TakeStyle(const CMOMVX_ControlStyle* pStyle);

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

    // The values in force, and their overrides: -1 (flags) or 0 (modes)
    // takes the style's.
    BOOL m_bHoverSelects = FALSE;
    int m_nCellMode = modeNone;
    int m_nColumnHeaderMode = modeNone;
    int m_nRowHeaderMode = modeNone;
    BOOL m_bCellMultiSelect = FALSE;
    BOOL m_bColumnHeaderMultiSelect = FALSE;
    BOOL m_bRowHeaderMultiSelect = FALSE;
    BOOL m_bClearOnEmptyClick = FALSE;
    int m_nHoverSelectsOverride = -1;
    int m_nCellModeOverride = 0;
    int m_nColumnHeaderModeOverride = 0;
    int m_nRowHeaderModeOverride = 0;
    int m_nCellMultiSelectOverride = -1;
    int m_nColumnHeaderMultiSelectOverride = -1;
    int m_nRowHeaderMultiSelectOverride = -1;
    int m_nClearOnEmptyClickOverride = -1;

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
