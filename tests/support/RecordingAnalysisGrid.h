/*
 * Stores whatever the code under test writes into a table in sparse maps, keyed by column, by row
 * and by the pair of both, and hands it back through const readers. The setters create an entry on
 * first write and do not compare addresses with the current counts. Lowering a count removes the
 * entries beyond it, so a test sees only what a shrunken table would still hold. Object pointers
 * are kept as given and never owned.
 */
#pragma once
// An analysis grid for tests: keeps what was written into every cell,
// column and row, so a test reads the table back. Heading cells use the
// addresses of session/analysis/CAnalysisGrid.h (rows -1 and -2, column -1).

#include "session/analysis/CAnalysisGrid.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

class CRecordingAnalysisGrid : public CAnalysisGrid {
public:
    // Each attribute is optional, so a test can tell one that was never written from one written
    // as 0 or as empty text.
    struct Cell {
        std::optional<std::string> text;
        std::optional<COLORREF> back;
        std::optional<COLORREF> textColor;
        std::optional<int> alignment;
        std::optional<std::string> tooltip;
        std::optional<int> number;
    };
    struct Column {
        std::optional<int> width;
        std::optional<int> alignment;
        CMorvexObj* pObject = nullptr;
    };

    int GetColumnCount() const override { return m_nColumns; }
    void SetColumnCount(int nColumns, BOOL bRedraw) override
    {
        m_nColumns = nColumns;
        // Erasing from a map invalidates only the erased iterator, and erase answers the next one,
        // so the loop steps forward only when it keeps an entry.
        for (auto it = m_columns.begin(); it != m_columns.end();)
            it = it->first >= nColumns ? m_columns.erase(it) : std::next(it);
        // The column's heading cells go too: after SetColumnCount(3) the cell at column 3, row -1
        // is gone, while heading column -1 stays, being below any count from 0 up.
        DropCells([nColumns](int nColumn, int) { return nColumn >= nColumns; });
        redraws += bRedraw ? 1 : 0;
    }
    int GetRowCount() const override { return m_nRows; }
    void SetRowCount(int nRows, BOOL bRedraw) override
    {
        m_nRows = nRows;
        for (auto it = m_rowObjects.begin(); it != m_rowObjects.end();)
            it = it->first >= nRows ? m_rowObjects.erase(it) : std::next(it);
        // Rows -1 and -2 are below any count from 0 up, so SetRowCount(0) empties the data rows
        // and keeps the column headings.
        DropCells([nRows](int, int nRow) { return nRow >= nRows; });
        redraws += bRedraw ? 1 : 0;
    }
    // Answers the new row's index, which is the count before the call: with 4 rows it returns 4
    // and leaves 5. It does not touch the redraw counter.
    int AppendRow() override { return m_nRows++; }

    void SetDefaultColumnWidth(int nWidth) override { defaultColumnWidth = nWidth; }
    void SetColumnWidth(int nColumn, int nWidth) override { m_columns[nColumn].width = nWidth; }
    void SetColumnAlignment(int nColumn, int nAlignment) override { m_columns[nColumn].alignment = nAlignment; }
    void SetColumnObject(int nColumn, CMorvexObj* pObject) override { m_columns[nColumn].pObject = pObject; }
    void SetRowObject(int nRow, CMorvexObj* pObject) override { m_rowObjects[nRow] = pObject; }

    void SetCellText(int nColumn, int nRow, const CString& text) override { At(nColumn, nRow).text = text.str(); }
    void SetCellBackColor(int nColumn, int nRow, COLORREF color) override { At(nColumn, nRow).back = color; }
    void SetCellTextColor(int nColumn, int nRow, COLORREF color) override { At(nColumn, nRow).textColor = color; }
    void SetCellAlignment(int nColumn, int nRow, int nAlignment) override { At(nColumn, nRow).alignment = nAlignment; }
    void SetCellTooltip(int nColumn, int nRow, const CString& text) override
    {
        At(nColumn, nRow).tooltip = text.str();
    }
    void SetCellNumber(int nColumn, int nRow, int nNumber) override { At(nColumn, nRow).number = nNumber; }

    void Redraw() override { ++redraws; }

    // A cell nothing was written into reads as all unset.
    Cell CellAt(int nColumn, int nRow) const
    {
        // Looked up with find because operator[] would insert an empty cell, which DataCellCount
        // would then count.
        const auto it = m_cells.find({nColumn, nRow});
        return it != m_cells.end() ? it->second : Cell{};
    }
    // A cell holding only a colour or a number also reads as "<unset>", whereas one written with
    // empty text reads as an empty string.
    std::string TextAt(int nColumn, int nRow) const { return CellAt(nColumn, nRow).text.value_or("<unset>"); }
    Column ColumnAt(int nColumn) const
    {
        const auto it = m_columns.find(nColumn);
        return it != m_columns.end() ? it->second : Column{};
    }
    CMorvexObj* RowObjectAt(int nRow) const
    {
        const auto it = m_rowObjects.find(nRow);
        return it != m_rowObjects.end() ? it->second : nullptr;
    }
    // Data cells (no heading cells) written so far.
    int DataCellCount() const
    {
        // A cell counts once however many of its attributes were set, and text is not required.
        int n = 0;
        for (const auto& [address, cell] : m_cells)
            n += address.first >= 0 && address.second >= 0 ? 1 : 0;
        return n;
    }

    std::optional<int> defaultColumnWidth;
    // Counts explicit Redraw calls together with count changes that asked for a redraw.
    int redraws = 0;

private:
    // Creates the cell on first access, so it serves the setters only.
    Cell& At(int nColumn, int nRow) { return m_cells[{nColumn, nRow}]; }
    template <class Test>
    void DropCells(Test test)
    {
        // The test receives column first, then row, in the order of the key.
        for (auto it = m_cells.begin(); it != m_cells.end();)
            it = test(it->first.first, it->first.second) ? m_cells.erase(it) : std::next(it);
    }

    int m_nColumns = 0;
    int m_nRows = 0;
    std::map<int, Column> m_columns;
    std::map<int, CMorvexObj*> m_rowObjects;
    std::map<std::pair<int, int>, Cell> m_cells;
};
