#include "controls/dashgrid/CMorvexGridSelection.h"

#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGridMatrix.h"

#include <algorithm>

void CMorvexGridSelection::Mark(std::vector<CGridCell*>& list, CGridCell* pCell, bool bSelected)
{
    if (pCell == nullptr)
        return;
    const auto it = std::find(list.begin(), list.end(), pCell);
    if (bSelected && it == list.end())
        list.push_back(pCell);
    else if (!bSelected && it != list.end())
        list.erase(it);
    pCell->m_bSelected = bSelected ? 1 : 0;
}

void CMorvexGridSelection::Clear()
{
    for (auto* pList : {&m_columnHeaders, &m_rowHeaders, &m_cells}) {
        for (CGridCell* pCell : *pList)
            pCell->m_bSelected = 0;
        pList->clear();
    }
}

void CMorvexGridSelection::Remove(CGridCell* pCell)
{
    for (auto* pList : {&m_columnHeaders, &m_rowHeaders, &m_cells})
        Mark(*pList, pCell, false);
}

void CMorvexGridSelection::SelectCell(int nRow, int nColumn)
{
    Clear();
    if (m_pMatrix != nullptr)
        Mark(m_cells, m_pMatrix->GetCell(nRow, nColumn), true);
    m_nAnchorRow = nRow;
    m_nAnchorColumn = nColumn;
}

void CMorvexGridSelection::ToggleCell(int nRow, int nColumn)
{
    if (m_pMatrix != nullptr) {
        CGridCell* pCell = m_pMatrix->GetCell(nRow, nColumn);
        Mark(m_cells, pCell, pCell != nullptr && pCell->m_bSelected == 0);
    }
    m_nAnchorRow = nRow;
    m_nAnchorColumn = nColumn;
}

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
        const bool bSelect = pHeader != nullptr && pHeader->m_bSelected == 0;
        Mark(m_columnHeaders, pHeader, bSelect);
        for (int r = 0; r < m_pMatrix->GetRowCount(); ++r)
            Mark(m_cells, m_pMatrix->GetCell(r, nColumn), bSelect);
    }
    m_nColumnAnchor = nColumn;
}

int CMorvexGridSelection::GetTopmostSelectedRow() const
{
    int nRow = -1;
    for (const CGridCell* pCell : m_cells)
        nRow = nRow < 0 ? pCell->m_nRow : std::min(nRow, pCell->m_nRow);
    return nRow;
}

int CMorvexGridSelection::GetLeftmostSelectedColumn() const
{
    int nColumn = -1;
    for (const CGridCell* pCell : m_cells)
        nColumn = nColumn < 0 ? pCell->m_nColumn : std::min(nColumn, pCell->m_nColumn);
    return nColumn;
}
