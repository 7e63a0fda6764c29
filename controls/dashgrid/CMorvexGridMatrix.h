#pragma once
// The content of the dashboard grid: a rectangle of data cells, a header
// cell per column and per row, each column's width rule and alignments,
// and what the layout needs measured: the column widths, the total width
// and height and the widest row header. It owns every cell; a replaced
// or removed cell leaves the selection before it is deleted. Indices
// outside the matrix and negative counts raise the invalid-argument
// error and change nothing.

#include "controls/dashgrid/CMorvexGridColumnWidthItem.h"
#include "platform/base/CString.h"
#include "platform/base/CSyncObject.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CGridCell;
class CGridCellColorPicker;
class CGridCellCombo;
class CGridLayoutParams;
class CMOMVX_ControlStyle;
class CMorvexGridSelection;
class CMorvexObj;
class CWnd;

class CMorvexGridMatrix {
public:
    // A colour of 1 means the style's colour of the cell's area.
    static constexpr Gdiplus::ARGB kStyleColor = 1;

    CMorvexGridMatrix();
    ~CMorvexGridMatrix();
    CMorvexGridMatrix(const CMorvexGridMatrix&) = delete;
    CMorvexGridMatrix& operator=(const CMorvexGridMatrix&) = delete;

    // The grid's style copy, layout and selection (none owned).
    void Attach(const CMOMVX_ControlStyle* pStyle, CGridLayoutParams* pLayout, CMorvexGridSelection* pSelection);

    // Answers the column count.
    int SetSize(int nRows, int nColumns);
    CGridCell* SetCell(int nRow, int nColumn, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                       Gdiplus::ARGB textColor, Gdiplus::ARGB backColor, BOOL bWiden);
    CGridCell* SetCheckBoxCell(int nRow, int nColumn, BOOL bChecked, const CString& text, CMorvexObj* pObject,
                               Gdiplus::ARGB textColor, Gdiplus::ARGB backColor, BOOL bWiden);
    CGridCell* SetDetailsCell(int nRow, int nColumn, CWnd* pGrid, const CString& text, Gdiplus::Bitmap* pPicture,
                              CMorvexObj* pObject, Gdiplus::ARGB textColor, Gdiplus::ARGB backColor, BOOL bWiden);
    CGridCellCombo* SetComboCell(int nRow, int nColumn, CWnd* pGrid, CMorvexObj* pObject, Gdiplus::ARGB textColor,
                                 Gdiplus::ARGB backColor, BOOL bWiden);
    CGridCellColorPicker* SetColorPickerCell(int nRow, int nColumn, CWnd* pGrid, DWORD dwColor,
                                             Gdiplus::ARGB textColor, Gdiplus::ARGB backColor, BOOL bWiden);
    CGridCell* SetImageCell(int nRow, int nColumn, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                            Gdiplus::ARGB textColor, Gdiplus::ARGB backColor);
    CGridCell* SetColumnHeader(int nColumn, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                               BOOL bWiden);
    CGridCell* SetColumnHeaderStyled(int nColumn, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                                     Gdiplus::ARGB textColor, Gdiplus::ARGB backColor, BOOL bWiden);
    CGridCell* SetRowHeader(int nRow, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject, BOOL bWiden);

    // Measures every cell, the column widths from 0, and lays out.
    void UpdateLayout();
    // Measures rows first..last only (columns only widen) and lays out.
    void MeasureRows(int nFirst, int nLast);
    // Widths from the rules for a data area of that width; the total width.
    void ComputeColumnWidths(float fDataWidth);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }
    // Null outside the matrix.
    CGridCell* GetCell(int nRow, int nColumn) const;
    CGridCell* GetColumnHeader(int nColumn) const;
    CGridCell* GetRowHeader(int nRow) const;
    // Raises the invalid-argument error outside the columns.
    CMorvexGridColumnWidthItem& GetColumnWidthItem(int nColumn);
    const CMorvexGridColumnWidthItem& GetColumnWidthItem(int nColumn) const;
    float GetTotalWidth() const { return m_fTotalWidth; }
    // Row count x the layout's row height, which every drawn row has.
    float GetTotalHeight() const;
    int GetWidestRowHeader() const { return m_nWidestRowHeader; }

    std::vector<int> m_columnHeaderAlignments;
    std::vector<int> m_cellAlignments;
    int m_nRowHeaderAlignment = -1;
    // Taken while the layout walks the matrix; before the layout's lock.
    mutable CMutex m_lock;

private:
    void CheckCell(int nRow, int nColumn) const;
    void CheckColumn(int nColumn) const;
    void CheckRow(int nRow) const;
    CGridCell* Place(std::unique_ptr<CGridCell> pCell, BOOL bWiden);
    void PlaceHeader(std::vector<std::unique_ptr<CGridCell>>& headers, size_t nIndex, std::unique_ptr<CGridCell> pCell);
    std::unique_ptr<CGridCell> MakeEmptyCell(int nRow, int nColumn) const;
    Gdiplus::ARGB TextColor(Gdiplus::ARGB color) const;
    Gdiplus::ARGB BackColor(Gdiplus::ARGB color) const;
    void MeasureCell(CGridCell& cell) const;
    void WidenColumn(int nColumn, const CGridCell& cell);
    void MeasureColumnHeaders();
    void MeasureRowHeader(CGridCell& cell);
    void Forget(CGridCell* pCell);

    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<std::vector<std::unique_ptr<CGridCell>>> m_rows;
    std::vector<std::unique_ptr<CGridCell>> m_columnHeaders;
    std::vector<std::unique_ptr<CGridCell>> m_rowHeaders;
    std::vector<CMorvexGridColumnWidthItem> m_widths;
    float m_fTotalWidth = 0.0f;
    int m_nWidestRowHeader = 0;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CGridLayoutParams* m_pLayout = nullptr;
    CMorvexGridSelection* m_pSelection = nullptr;
};
