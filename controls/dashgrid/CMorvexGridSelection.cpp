/*
 * Keeps three lists of selected cells (data cells, row headers, column headers) in step with the
 * m_bSelected mark on the cells themselves. The selecting methods look cells up in the matrix by
 * index and pass them to Mark, which changes list and mark together. The Select methods start from
 * an empty selection unless bClearFirst is FALSE, while the Toggle methods change what is already
 * there. Methods for a single cell, row, column or header also store its index as an anchor. The
 * lists hold bare pointers, so a cell has to go through Remove or Clear before it is deleted.
 */
#include "controls/dashgrid/CMorvexGridSelection.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGridMatrix.h"

#include <algorithm>

void CMorvexGridSelection::Mark(std::vector<CGridCell*>& list, CGridCell* pCell, bool bSelected)
{
    // Null is let through here so that callers can pass on what the matrix returns without testing
    // it.
    if (pCell == nullptr)
        return;
    // The search keeps a cell from being listed twice, as when SelectRow meets a cell that is
    // already selected. It is linear, so marking a large range gets slower as the list grows.
    const auto it = std::find(list.begin(), list.end(), pCell);
    if (bSelected && it == list.end())
        list.push_back(pCell);
    else if (!bSelected && it != list.end())
        list.erase(it);
    // Written even where the list needed no change, so mark and request agree in any case.
    pCell->m_bSelected = bSelected ? 1 : 0;
}

void CMorvexGridSelection::TakeStyle(const CMOMVX_ControlStyle* pStyle)
{
    const CColorStyleValues v(pStyle);
    // An override of 0 or 1 wins over the style; -1 falls through to the style's integer, where a
    // nonzero value counts as TRUE.
    const auto flag = [&](int nOverride, LPCSTR name) -> BOOL {
        return nOverride != -1 ? nOverride != 0 : v.Int(name) != 0;
    };
    // Just the style's value is clamped: 0 becomes 1 and 7 becomes 4. A nonzero override is taken
    // as it is.
    const auto mode = [&](int nOverride, LPCSTR name) {
        return nOverride != 0 ? nOverride : std::clamp(v.Int(name, modeNone), 1, 4);
    };
    m_bHoverSelects = flag(m_nHoverSelectsOverride, "HoverSelect");
    m_nCellMode = mode(m_nCellModeOverride, "CellSelectionMode");
    // The headers know no column mode.
    m_nColumnHeaderMode = std::min(mode(m_nColumnHeaderModeOverride, "ColumnHeaderSelectionMode"), 3);
    // Mode 4 turns into 3 here, whether it came from the style or the override.
    m_nRowHeaderMode = std::min(mode(m_nRowHeaderModeOverride, "RowHeaderSelectionMode"), 3);
    m_bCellMultiSelect = flag(m_nCellMultiSelectOverride, "CellMultiSelect");
    m_bColumnHeaderMultiSelect = flag(m_nColumnHeaderMultiSelectOverride, "ColumnHeaderMultiSelect");
    m_bRowHeaderMultiSelect = flag(m_nRowHeaderMultiSelectOverride, "RowHeaderMultiSelect");
    m_bClearOnEmptyClick = flag(m_nClearOnEmptyClickOverride, "ClearSelectionOnEmptyClick");
}

void CMorvexGridSelection::Clear()
{
    for (auto* pList : {&m_columnHeaders, &m_rowHeaders, &m_cells}) {
        // Unmarks through the stored pointers, so each listed cell must still exist at this point.
        for (CGridCell* pCell : *pList)
            pCell->m_bSelected = 0;
        pList->clear();
    }
}

void CMorvexGridSelection::Remove(CGridCell* pCell)
{
    // The caller need not know which kind of cell it has: Mark does nothing to a list that lacks
    // it.
    for (auto* pList : {&m_columnHeaders, &m_rowHeaders, &m_cells})
        Mark(*pList, pCell, false);
}

void CMorvexGridSelection::SelectCell(int nRow, int nColumn)
{
    Clear();
    if (m_pMatrix != nullptr)
        Mark(m_cells, m_pMatrix->GetCell(nRow, nColumn), true);
    // The anchor is stored even when there is no matrix or no such cell.
    m_nAnchorRow = nRow;
    m_nAnchorColumn = nColumn;
}

void CMorvexGridSelection::ToggleCell(int nRow, int nColumn)
{
    if (m_pMatrix != nullptr) {
        CGridCell* pCell = m_pMatrix->GetCell(nRow, nColumn);
        // The null test comes first so that m_bSelected is not read through a null pointer.
        Mark(m_cells, pCell, pCell != nullptr && pCell->m_bSelected == 0);
    }
    m_nAnchorRow = nRow;
    m_nAnchorColumn = nColumn;
}

// Leaves the anchor alone, so a range can be drawn again from the same anchor to another corner.
// Corners (3,1) and (1,2) give rows 1 to 3 and columns 1 to 2, six cells listed row by row.
void CMorvexGridSelection::SelectCellRange(int nRow1, int nColumn1, int nRow2, int nColumn2)
{
    Clear();
    if (m_pMatrix == nullptr)
        return;
    for (int r = std::min(nRow1, nRow2); r <= std::max(nRow1, nRow2); ++r)
        for (int c = std::min(nColumn1, nColumn2); c <= std::max(nColumn1, nColumn2); ++c)
            Mark(m_cells, m_pMatrix->GetCell(r, c), true);
}

void CMorvexGridSelection::SelectRow(int nRow, BOOL bClearFirst)
{
    if (bClearFirst)
        Clear();
    if (m_pMatrix != nullptr) {
        Mark(m_rowHeaders, m_pMatrix->GetRowHeader(nRow), true);
        for (int c = 0; c < m_pMatrix->GetColumnCount(); ++c)
            Mark(m_cells, m_pMatrix->GetCell(nRow, c), true);
    }
    m_nRowAnchor = nRow;
}

void CMorvexGridSelection::ToggleRow(int nRow)
{
    if (m_pMatrix != nullptr) {
        CGridCell* pHeader = m_pMatrix->GetRowHeader(nRow);
        // The header's mark decides for the whole row. If the header is unselected, cells picked
        // singly before stay selected and the rest join them; if it is selected, the whole row is
        // dropped.
        const bool bSelect = pHeader != nullptr && pHeader->m_bSelected == 0;
        Mark(m_rowHeaders, pHeader, bSelect);
        for (int c = 0; c < m_pMatrix->GetColumnCount(); ++c)
            Mark(m_cells, m_pMatrix->GetCell(nRow, c), bSelect);
    }
    m_nRowAnchor = nRow;
}

void CMorvexGridSelection::SelectColumn(int nColumn, BOOL bClearFirst)
{
    if (bClearFirst)
        Clear();
    if (m_pMatrix != nullptr) {
        Mark(m_columnHeaders, m_pMatrix->GetColumnHeader(nColumn), true);
        for (int r = 0; r < m_pMatrix->GetRowCount(); ++r)
            Mark(m_cells, m_pMatrix->GetCell(r, nColumn), true);
    }
    m_nColumnAnchor = nColumn;
}

void CMorvexGridSelection::ToggleColumn(int nColumn)
{
    if (m_pMatrix != nullptr) {
        CGridCell* pHeader = m_pMatrix->GetColumnHeader(nColumn);
        // As in ToggleRow, the header's state before the click decides for all cells of the
        // column.
        const bool bSelect = pHeader != nullptr && pHeader->m_bSelected == 0;
        Mark(m_columnHeaders, pHeader, bSelect);
        for (int r = 0; r < m_pMatrix->GetRowCount(); ++r)
            Mark(m_cells, m_pMatrix->GetCell(r, nColumn), bSelect);
    }
    m_nColumnAnchor = nColumn;
}

void CMorvexGridSelection::SelectRowRange(int nFrom, int nTo)
{
    Clear();
    // Cleared once above and then FALSE for each row, as clearing in every call would leave just
    // the last row selected.
    for (int r = std::min(nFrom, nTo); r <= std::max(nFrom, nTo); ++r)
        SelectRow(r, FALSE);
}

void CMorvexGridSelection::SelectColumnRange(int nFrom, int nTo)
{
    Clear();
    for (int c = std::min(nFrom, nTo); c <= std::max(nFrom, nTo); ++c)
        SelectColumn(c, FALSE);
}

void CMorvexGridSelection::SelectRowHeader(int nRow)
{
    Clear();
    if (m_pMatrix != nullptr)
        Mark(m_rowHeaders, m_pMatrix->GetRowHeader(nRow), true);
    // Header cells have their own anchor, apart from m_nRowAnchor, which belongs to whole rows.
    m_nRowHeaderAnchor = nRow;
}

void CMorvexGridSelection::ToggleRowHeader(int nRow)
{
    if (m_pMatrix != nullptr) {
        CGridCell* pHeader = m_pMatrix->GetRowHeader(nRow);
        Mark(m_rowHeaders, pHeader, pHeader != nullptr && pHeader->m_bSelected == 0);
    }
    m_nRowHeaderAnchor = nRow;
}

void CMorvexGridSelection::SelectRowHeaderRange(int nFrom, int nTo)
{
    Clear();
    if (m_pMatrix != nullptr)
        for (int r = std::min(nFrom, nTo); r <= std::max(nFrom, nTo); ++r)
            Mark(m_rowHeaders, m_pMatrix->GetRowHeader(r), true);
}

void CMorvexGridSelection::SelectColumnHeader(int nColumn)
{
    Clear();
    if (m_pMatrix != nullptr)
        Mark(m_columnHeaders, m_pMatrix->GetColumnHeader(nColumn), true);
    m_nColumnHeaderAnchor = nColumn;
}

void CMorvexGridSelection::ToggleColumnHeader(int nColumn)
{
    if (m_pMatrix != nullptr) {
        CGridCell* pHeader = m_pMatrix->GetColumnHeader(nColumn);
        Mark(m_columnHeaders, pHeader, pHeader != nullptr && pHeader->m_bSelected == 0);
    }
    m_nColumnHeaderAnchor = nColumn;
}

void CMorvexGridSelection::SelectColumnHeaderRange(int nFrom, int nTo)
{
    Clear();
    if (m_pMatrix != nullptr)
        for (int c = std::min(nFrom, nTo); c <= std::max(nFrom, nTo); ++c)
            Mark(m_columnHeaders, m_pMatrix->GetColumnHeader(c), true);
}

int CMorvexGridSelection::Smallest(const std::vector<CGridCell*>& list, bool bRows)
{
    // -1 means that no cell has been seen yet, so the first one is taken as it is. Rows 4, 2, 7
    // give 4, then 2, then 2.
    int nSmallest = -1;
    for (const CGridCell* pCell : list) {
        const int n = bRows ? pCell->m_nRow : pCell->m_nColumn;
        nSmallest = nSmallest < 0 ? n : std::min(nSmallest, n);
    }
    return nSmallest;
}

int CMorvexGridSelection::GetTopmostSelectedRow() const
{
    // Looks at data cells alone: with nothing but row headers selected the result is -1.
    return Smallest(m_cells, true);
}

int CMorvexGridSelection::GetLeftmostSelectedColumn() const
{
    return Smallest(m_cells, false);
}

int CMorvexGridSelection::GetTopmostSelectedRowHeader() const
{
    return Smallest(m_rowHeaders, true);
}

int CMorvexGridSelection::GetLeftmostSelectedColumnHeader() const
{
    return Smallest(m_columnHeaders, false);
}
