#pragma once
// What the analysis helper writes into the two grids of the analysis side
// view: the analysis table (a column per module, a row per stroke) and the
// statistics grid (a row per module). The dialog grid implements it; the
// helper knows nothing else of it.
//
// Addressing: data cells are (column, row) from (0, 0). The heading cells
// lie outside that range: row AnalysisGridTopHeading (-1) is the top
// heading row, row AnalysisGridSecondHeading (-2) the heading row below it,
// and column AnalysisGridRowHeading (-1) the heading cell of each row.

#include "model/CMorvexObj.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

enum : int {
    AnalysisGridTopHeading = -1,
    AnalysisGridSecondHeading = -2,
    AnalysisGridRowHeading = -1,
};

// Alignment of a cell or of a column's cells.
enum : int {
    AnalysisGridAlignLeft = 0,
    AnalysisGridAlignCentre = 1,
    AnalysisGridAlignRight = 2,
};

class CAnalysisGrid {
public:
    virtual ~CAnalysisGrid() = default;

    virtual int GetColumnCount() const = 0;
    virtual void SetColumnCount(int nColumns, BOOL bRedraw) = 0;
    virtual int GetRowCount() const = 0;
    virtual void SetRowCount(int nRows, BOOL bRedraw) = 0;
    // Adds an empty row at the bottom; answers its index.
    virtual int AppendRow() = 0;

    // The width of columns that were given none.
    virtual void SetDefaultColumnWidth(int nWidth) = 0;
    virtual void SetColumnWidth(int nColumn, int nWidth) = 0;
    virtual void SetColumnAlignment(int nColumn, int nAlignment) = 0;
    // The object a column or a row shows (not owned).
    virtual void SetColumnObject(int nColumn, CMorvexObj* pObject) = 0;
    virtual void SetRowObject(int nRow, CMorvexObj* pObject) = 0;

    virtual void SetCellText(int nColumn, int nRow, const CString& text) = 0;
    virtual void SetCellBackColor(int nColumn, int nRow, COLORREF color) = 0;
    virtual void SetCellTextColor(int nColumn, int nRow, COLORREF color) = 0;
    virtual void SetCellAlignment(int nColumn, int nRow, int nAlignment) = 0;
    virtual void SetCellTooltip(int nColumn, int nRow, const CString& text) = 0;
    // A number kept with the cell (a stroke number); not shown.
    virtual void SetCellNumber(int nColumn, int nRow, int nNumber) = 0;

    virtual void Redraw() = 0;
};
