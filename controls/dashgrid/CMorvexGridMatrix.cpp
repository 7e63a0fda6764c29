/*
 * Stores the grid's cells and turns their content into column widths. A setter checks its indices,
 * builds the new cell and swaps it into its slot under the lock, taking the old one out of the
 * selection first. Measuring then runs in steps: MeasureCell finds a cell's content size,
 * WidenColumn raises the column's measured width to fit it, and ComputeColumnWidths combines those
 * results with the width rules. Measured widths only grow between calls of UpdateLayout, which
 * starts them again from 0. SetSize and the setters do not lay out, so UpdateLayout or MeasureRows
 * has to follow before new content counts in the layout.
 */
#include "controls/dashgrid/CMorvexGridMatrix.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CGridLayoutParams.h"
#include "controls/dashgrid/CMorvexGridSelection.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/base/CSingleLock.h"
#include "platform/base/CException.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

CMorvexGridMatrix::CMorvexGridMatrix() = default;

// Clear is called through a pointer the matrix does not own, so an attached selection has to
// outlive the matrix.
CMorvexGridMatrix::~CMorvexGridMatrix()
{
    // The cells go before the selection could be read again.
    if (m_pSelection != nullptr)
        m_pSelection->Clear();
}

void CMorvexGridMatrix::Attach(const CMOMVX_ControlStyle* pStyle, CGridLayoutParams* pLayout,
                               CMorvexGridSelection* pSelection)
{
    // Combo and colour cells receive the style and layout pointers as they stand when the cell is
    // made, so attach before filling the matrix.
    m_pStyle = pStyle;
    m_pLayout = pLayout;
    m_pSelection = pSelection;
}

// --- Indices ---------------------------------------------------------------------------------

void CMorvexGridMatrix::CheckRow(int nRow) const
{
    if (nRow < 0 || nRow >= m_nRows)
        AfxThrowInvalidArgException();
}

void CMorvexGridMatrix::CheckColumn(int nColumn) const
{
    if (nColumn < 0 || nColumn >= m_nColumns)
        AfxThrowInvalidArgException();
}

void CMorvexGridMatrix::CheckCell(int nRow, int nColumn) const
{
    CheckRow(nRow);
    CheckColumn(nColumn);
}

CGridCell* CMorvexGridMatrix::GetCell(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns)
        return nullptr;
    return m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)].get();
}

CGridCell* CMorvexGridMatrix::GetColumnHeader(int nColumn) const
{
    return nColumn >= 0 && nColumn < m_nColumns ? m_columnHeaders[static_cast<size_t>(nColumn)].get() : nullptr;
}

CGridCell* CMorvexGridMatrix::GetRowHeader(int nRow) const
{
    return nRow >= 0 && nRow < m_nRows ? m_rowHeaders[static_cast<size_t>(nRow)].get() : nullptr;
}

CMorvexGridColumnWidthItem& CMorvexGridMatrix::GetColumnWidthItem(int nColumn)
{
    CheckColumn(nColumn);
    return m_widths[static_cast<size_t>(nColumn)];
}

const CMorvexGridColumnWidthItem& CMorvexGridMatrix::GetColumnWidthItem(int nColumn) const
{
    CheckColumn(nColumn);
    return m_widths[static_cast<size_t>(nColumn)];
}

float CMorvexGridMatrix::GetTotalHeight() const
{
    return m_pLayout != nullptr ? m_pLayout->GetTotalHeight() : 0.0f;
}

// --- Size ------------------------------------------------------------------------------------

ARGB CMorvexGridMatrix::TextColor(ARGB color) const
{
    // The marker 1 is a fully transparent ARGB value, so using it up costs no visible colour. Data
    // cells get the style's colour resolved when they are made; headers keep the marker itself.
    return color == kStyleColor ? CColorStyleValues(m_pStyle).Color("CellTextColor", 0xFF000000) : color;
}

ARGB CMorvexGridMatrix::BackColor(ARGB color) const
{
    return color == kStyleColor ? CColorStyleValues(m_pStyle).Color("CellBackColor", 0xFFFFFFFF) : color;
}

std::unique_ptr<CGridCell> CMorvexGridMatrix::MakeEmptyCell(int nRow, int nColumn) const
{
    return std::make_unique<CGridCell>(nRow, nColumn, CString(), nullptr, nullptr, TextColor(kStyleColor),
                                       BackColor(kStyleColor));
}

void CMorvexGridMatrix::Forget(CGridCell* pCell)
{
    // Has to run while the cell still exists, since the selection works with its address; call it
    // before a slot is overwritten or a vector shrinks.
    if (m_pSelection != nullptr && pCell != nullptr)
        m_pSelection->Remove(pCell);
}

int CMorvexGridMatrix::SetSize(int nRows, int nColumns)
{
    // Refused before anything changes.
    if (nRows < 0 || nColumns < 0)
        AfxThrowInvalidArgException();
    // An unchanged size keeps the cells and their content, so this call cannot be used to empty
    // the matrix.
    if (nRows == m_nRows && nColumns == m_nColumns)
        return m_nColumns;
    CSingleLock lock(&m_lock, TRUE);
    const size_t rows = static_cast<size_t>(nRows);
    const size_t columns = static_cast<size_t>(nColumns);
    // Removed rows and columns leave the selection first.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        for (size_t c = 0; c < m_rows[r].size(); ++c) {
            // Going from 3 x 3 to 2 x 2 forgets the three cells of row 2 and the cells (0,2) and
            // (1,2); the other four keep their content and stay selected if they were.
            if (r >= rows || c >= columns)
                Forget(m_rows[r][c].get());
        }
    }
    for (size_t r = rows; r < m_rowHeaders.size(); ++r)
        Forget(m_rowHeaders[r].get());
    for (size_t c = columns; c < m_columnHeaders.size(); ++c)
        Forget(m_columnHeaders[c].get());

    // This only shrinks. Growing here would add rows without cells, so new rows are built whole in
    // the loop further down.
    m_rows.resize(std::min(m_rows.size(), rows));
    for (auto& row : m_rows) {
        const size_t nOld = row.size();
        row.resize(columns);
        // Fills only the columns added to a row that stays; when columns were removed, nOld is not
        // below the new count and nothing runs. The row number comes from the row's position in
        // the vector's contiguous storage.
        for (size_t c = nOld; c < columns; ++c)
            row[c] = MakeEmptyCell(static_cast<int>(&row - m_rows.data()), static_cast<int>(c));
    }
    while (m_rows.size() < rows) {
        std::vector<std::unique_ptr<CGridCell>> row(columns);
        for (size_t c = 0; c < columns; ++c)
            row[c] = MakeEmptyCell(static_cast<int>(m_rows.size()), static_cast<int>(c));
        // A row is added only once it is full. MeasureRows follows the cell pointers without a
        // null test, so no slot inside the matrix may stay empty.
        m_rows.push_back(std::move(row));
    }
    m_rowHeaders.resize(std::min(m_rowHeaders.size(), rows));
    // The index -1 marks a header: no column for a row header, no row for a column header.
    // MeasureCell and WidenColumn recognise headers by that sign alone.
    while (m_rowHeaders.size() < rows)
        m_rowHeaders.push_back(std::make_unique<CGridCell>(static_cast<int>(m_rowHeaders.size()), -1, CString(), nullptr,
                                                           nullptr, kStyleColor, kStyleColor));
    m_columnHeaders.resize(std::min(m_columnHeaders.size(), columns));
    while (m_columnHeaders.size() < columns)
        m_columnHeaders.push_back(std::make_unique<CGridCell>(-1, static_cast<int>(m_columnHeaders.size()), CString(),
                                                              nullptr, nullptr, kStyleColor, kStyleColor));
    // Columns that stay keep their width rule and measured width; added ones start as automatic
    // with a measured width of 0.
    m_widths.resize(columns);
    m_columnHeaderAlignments.resize(columns, -1);
    m_cellAlignments.resize(columns, -1);
    m_nRows = nRows;
    m_nColumns = nColumns;
    return m_nColumns;
}

// --- Cells -----------------------------------------------------------------------------------

CGridCell* CMorvexGridMatrix::Place(std::unique_ptr<CGridCell> pCell, BOOL bWiden)
{
    CSingleLock lock(&m_lock, TRUE);
    // The indices are used unchecked here, so a caller must have passed CheckCell first.
    auto& slot = m_rows[static_cast<size_t>(pCell->m_nRow)][static_cast<size_t>(pCell->m_nColumn)];
    Forget(slot.get());
    // The assignment deletes the cell that was in the slot, so pointers handed out for it earlier
    // are dead from here on.
    slot = std::move(pCell);
    CGridCell* pPlaced = slot.get();
    if (bWiden) {
        // The order matters, because WidenColumn reads the content size that MeasureCell stores.
        // Without bWiden the new cell has no measured size until the next MeasureRows or
        // UpdateLayout over its row.
        MeasureCell(*pPlaced);
        WidenColumn(pPlaced->m_nColumn, *pPlaced);
    }
    return pPlaced;
}

void CMorvexGridMatrix::PlaceHeader(std::vector<std::unique_ptr<CGridCell>>& headers, size_t nIndex,
                                    std::unique_ptr<CGridCell> pCell)
{
    CSingleLock lock(&m_lock, TRUE);
    // As in Place, the old header leaves the selection before the assignment deletes it, and the
    // caller has already checked the index.
    Forget(headers[nIndex].get());
    headers[nIndex] = std::move(pCell);
}

CGridCell* CMorvexGridMatrix::SetCell(int nRow, int nColumn, const CString& text, Bitmap* pPicture,
                                      CMorvexObj* pObject, ARGB textColor, ARGB backColor, BOOL bWiden)
{
    CheckCell(nRow, nColumn);
    return Place(std::make_unique<CGridCell>(nRow, nColumn, text, pPicture, pObject, TextColor(textColor),
                                             BackColor(backColor)),
                 bWiden);
}

CGridCell* CMorvexGridMatrix::SetCheckBoxCell(int nRow, int nColumn, BOOL bChecked, const CString& text,
                                              CMorvexObj* pObject, ARGB textColor, ARGB backColor, BOOL bWiden)
{
    CheckCell(nRow, nColumn);
    return Place(std::make_unique<CGridCellCheckBox>(nRow, nColumn, bChecked, text, pObject, TextColor(textColor),
                                                     BackColor(backColor)),
                 bWiden);
}

CGridCell* CMorvexGridMatrix::SetDetailsCell(int nRow, int nColumn, CWnd* pGrid, const CString& text,
                                             Bitmap* pPicture, CMorvexObj* pObject, ARGB textColor, ARGB backColor,
                                             BOOL bWiden)
{
    CheckCell(nRow, nColumn);
    return Place(std::make_unique<CGridCellDetails>(nRow, nColumn, pGrid, text, pPicture, pObject,
                                                    TextColor(textColor), BackColor(backColor)),
                 bWiden);
}

CGridCellCombo* CMorvexGridMatrix::SetComboCell(int nRow, int nColumn, CWnd* pGrid, CMorvexObj* pObject,
                                                ARGB textColor, ARGB backColor, BOOL bWiden)
{
    CheckCell(nRow, nColumn);
    // The cast is sound because Place returns the very object made here. The matrix keeps
    // ownership; the caller gets a plain pointer that lasts until the slot is replaced or removed.
    return static_cast<CGridCellCombo*>(Place(std::make_unique<CGridCellCombo>(nRow, nColumn, pGrid, m_pStyle, m_pLayout,
                                                                               pObject, TextColor(textColor),
                                                                               BackColor(backColor)),
                                              bWiden));
}

CGridCellColorPicker* CMorvexGridMatrix::SetColorPickerCell(int nRow, int nColumn, CWnd* pGrid, DWORD dwColor,
                                                            ARGB textColor, ARGB backColor, BOOL bWiden)
{
    CheckCell(nRow, nColumn);
    return static_cast<CGridCellColorPicker*>(Place(std::make_unique<CGridCellColorPicker>(
                                                        nRow, nColumn, pGrid, m_pStyle, m_pLayout, dwColor,
                                                        TextColor(textColor), BackColor(backColor)),
                                                    bWiden));
}

CGridCell* CMorvexGridMatrix::SetImageCell(int nRow, int nColumn, Bitmap* pPicture, CMorvexObj* pObject,
                                           ARGB textColor, ARGB backColor)
{
    CheckCell(nRow, nColumn);
    // Passing FALSE keeps a picture from widening its column at once; the next measuring of the
    // row does count it.
    return Place(std::make_unique<CGridCell>(nRow, nColumn, CString(), pPicture, pObject, TextColor(textColor),
                                             BackColor(backColor)),
                 FALSE);
}

CGridCell* CMorvexGridMatrix::SetColumnHeader(int nColumn, const CString& text, Bitmap* pPicture, CMorvexObj* pObject,
                                              BOOL bWiden)
{
    return SetColumnHeaderStyled(nColumn, text, pPicture, pObject, kStyleColor, kStyleColor, bWiden);
}

CGridCell* CMorvexGridMatrix::SetColumnHeaderStyled(int nColumn, const CString& text, Bitmap* pPicture,
                                                    CMorvexObj* pObject, ARGB textColor, ARGB backColor, BOOL bWiden)
{
    CheckColumn(nColumn);
    PlaceHeader(m_columnHeaders, static_cast<size_t>(nColumn),
                std::make_unique<CGridCell>(-1, nColumn, text, pPicture, pObject, textColor, backColor));
    CGridCell* pHeader = m_columnHeaders[static_cast<size_t>(nColumn)].get();
    if (bWiden) {
        MeasureCell(*pHeader);
        WidenColumn(nColumn, *pHeader);
    }
    return pHeader;
}

CGridCell* CMorvexGridMatrix::SetRowHeader(int nRow, const CString& text, Bitmap* pPicture, CMorvexObj* pObject,
                                           BOOL)
{
    CheckRow(nRow);
    PlaceHeader(m_rowHeaders, static_cast<size_t>(nRow),
                std::make_unique<CGridCell>(nRow, -1, text, pPicture, pObject, kStyleColor, kStyleColor));
    CGridCell* pHeader = m_rowHeaders[static_cast<size_t>(nRow)].get();
    // This can only raise the widest row header. Replacing the widest one by a shorter text shows
    // no effect before UpdateLayout resets the value.
    MeasureRowHeader(*pHeader);
    return pHeader;
}

// --- Measuring -------------------------------------------------------------------------------

void CMorvexGridMatrix::MeasureCell(CGridCell& cell) const
{
    const CGridLayoutParams* g = m_pLayout;
    // Without an attached layout there are no fonts or sizes, and the cell's rectangles stay as
    // they were.
    if (g == nullptr)
        return;
    const bool bColumnHeader = cell.m_nRow < 0;
    const bool bRowHeader = cell.m_nColumn < 0;
    const Font* pFont = bColumnHeader ? g->m_pColumnHeaderFont.get()
                        : bRowHeader  ? g->m_pRowHeaderFont.get()
                                      : g->m_pCellFont.get();
    // Empty text counts as 0 x 0 instead of being measured, so an empty cell gets no line height
    // from here.
    const SizeF text = cell.m_strText.IsEmpty() || pFont == nullptr ? SizeF(0.0f, 0.0f)
                                                                    : MeasureText(g->GetMeasure(), cell.m_strText, *pFont);
    // Only sizes are worked out in this method, which is why its rectangles start at 0, 0.
    cell.m_rcText = RectF(0.0f, 0.0f, text.Width, text.Height);
    SizeF box(0.0f, 0.0f);
    if (cell.GetPicture() != nullptr) {
        const float w = bColumnHeader ? g->m_fColumnHeaderPictureWidth
                        : bRowHeader  ? g->m_fRowHeaderPictureWidth
                                      : g->m_fCellPictureWidth;
        const float h = bColumnHeader ? g->m_fColumnHeaderPictureHeight
                        : bRowHeader  ? g->m_fRowHeaderPictureHeight
                                      : g->m_fCellPictureHeight;
        const float m = bColumnHeader ? g->m_fColumnHeaderPictureMargin
                        : bRowHeader  ? g->m_fRowHeaderPictureMargin
                                      : g->m_fCellPictureMargin;
        cell.m_rcPicture = RectF(0.0f, 0.0f, w, h);
        // The picture's size comes from the layout, not from the bitmap. The margin counts on both
        // sides: 16 x 16 with a margin of 2 gives a box of 20 x 20.
        box = SizeF(w + 2.0f * m, h + 2.0f * m);
    }
    cell.m_rcPictureBox = RectF(0.0f, 0.0f, box.Width, box.Height);
    // Picture and text sit side by side, so widths add up and the taller one sets the height: text
    // of 50 x 14 with a 20 x 20 box gives 70 x 20.
    SizeF content(text.Width + box.Width, std::max(text.Height, box.Height));
    if (!bColumnHeader && !bRowHeader) {
        switch (cell.m_nKind) {
        case CGridCell::kindCheckBox:
            // The check box adds to the width but only competes for the height. With a size of 13,
            // a gap of 4 and a margin of 2, content of 70 x 20 becomes 87 x 20, as 13 + 4 is less
            // than 20.
            content.Width += g->m_fCheckBoxSize + g->m_fCheckBoxGap;
            content.Height = std::max(content.Height, g->m_fCheckBoxSize + 2.0f * g->m_fCheckBoxMargin);
            break;
        case CGridCell::kindColor:
            // The swatch replaces the content size, so text or a picture in such a cell does not
            // affect its column.
            content = SizeF(g->m_fColorSwatchWidth, g->m_fColorSwatchHeight);
            break;
        default:
            break;
        }
    }
    cell.m_rcContent = RectF(0.0f, 0.0f, content.Width, content.Height);
}

void CMorvexGridMatrix::WidenColumn(int nColumn, const CGridCell& cell)
{
    const CGridLayoutParams* g = m_pLayout;
    if (g == nullptr || nColumn < 0 || nColumn >= m_nColumns)
        return;
    const bool bHeader = cell.m_nRow < 0;
    // With column headers switched off in the style, a long header text must not widen its column.
    if (bHeader && !g->m_bStyleColumnHeaders)
        return;
    const float fPadding = bHeader ? g->m_fColumnHeaderPaddingX : g->m_fCellPaddingX;
    // A line takes room only when the style shows it and its width is above 0.
    const float fLine = g->m_bStyleVerticalLines && g->m_fVerticalLineWidth > 0.0f ? g->m_fVerticalLineWidth : 0.0f;
    float fButton = 0.0f;
    if (cell.m_nKind == CGridCell::kindCombo)
        fButton = g->m_fComboButtonWidth;
    else if (cell.m_nKind == CGridCell::kindDetails)
        fButton = g->m_fDetailsButtonWidth;
    const float fContent = cell.m_rcContent.Width + fButton;
    const int nWidth = g->m_fCellBorderWidth > 0.0f
                           ? static_cast<int>(std::ceil(fContent + 2.0f * (g->m_fCellBorderWidth + fPadding + fLine)))
                           : static_cast<int>(std::ceil(fContent + 2.0f * fPadding + fLine));
    CMorvexGridColumnWidthItem& item = m_widths[static_cast<size_t>(nColumn)];
    // The maximum makes the order of cells irrelevant. Share and fill columns collect this value
    // too, but ComputeColumnWidths reads it only for automatic ones.
    item.m_nMeasuredWidth = std::max(item.m_nMeasuredWidth, nWidth);
}

void CMorvexGridMatrix::MeasureRowHeader(CGridCell& cell)
{
    const CGridLayoutParams* g = m_pLayout;
    if (g == nullptr)
        return;
    // Needed even when the width is fixed, since it also sets the header's text, picture and
    // content rectangles.
    MeasureCell(cell);
    // With automatic width the layout's value is a minimum: content of 60 with padding 5 gives 70
    // against a layout width of 40. With fixed width the result is 40 whatever the text.
    float fWidth = std::max(cell.m_rcContent.Width + 2.0f * g->m_fRowHeaderPaddingX, g->m_fRowHeaderWidth);
    if (!g->m_bRowHeaderAutoWidth)
        fWidth = g->m_fRowHeaderWidth;
    m_nWidestRowHeader = std::max(m_nWidestRowHeader, static_cast<int>(std::ceil(fWidth)));
}

void CMorvexGridMatrix::MeasureColumnHeaders()
{
    for (int c = 0; c < m_nColumns; ++c) {
        CGridCell& header = *m_columnHeaders[static_cast<size_t>(c)];
        MeasureCell(header);
        WidenColumn(c, header);
    }
}

void CMorvexGridMatrix::UpdateLayout()
{
    {
        CSingleLock lock(&m_lock, TRUE);
        // The reset lets columns become narrower again, because the measuring steps only ever
        // raise these values.
        for (CMorvexGridColumnWidthItem& item : m_widths)
            item.m_nMeasuredWidth = 0;
        m_nWidestRowHeader = 0;
        MeasureColumnHeaders();
    }
    // Called with the lock released, as MeasureRows takes it itself and must not hold it during
    // the layout. With no rows the range is 0 to -1: nothing is measured, but the layout still
    // runs for the column headers.
    MeasureRows(0, m_nRows - 1);
}

void CMorvexGridMatrix::MeasureRows(int nFirst, int nLast)
{
    {
        CSingleLock lock(&m_lock, TRUE);
        // Clamping makes a range that is too wide harmless: with 10 rows, -3 to 25 becomes 0 to 9.
        // The row headers are measured along with the cells.
        nFirst = std::max(0, nFirst);
        nLast = std::min(m_nRows - 1, nLast);
        for (int r = nFirst; r <= nLast; ++r) {
            MeasureRowHeader(*m_rowHeaders[static_cast<size_t>(r)]);
            for (int c = 0; c < m_nColumns; ++c) {
                CGridCell& cell = *m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
                MeasureCell(cell);
                WidenColumn(c, cell);
            }
        }
    }
    // Runs outside the block above so that this method's hold on the matrix lock has ended before
    // the layout starts.
    if (m_pLayout != nullptr)
        m_pLayout->Layout(TRUE);
}

void CMorvexGridMatrix::ComputeColumnWidths(float fDataWidth)
{
    const CGridLayoutParams* g = m_pLayout;
    const float fLine = g != nullptr && g->m_bStyleVerticalLines && g->m_fVerticalLineWidth > 0.0f
                            ? g->m_fVerticalLineWidth
                            : 0.0f;
    int nOthers = 0;
    int nFill = 0;
    for (CMorvexGridColumnWidthItem& item : m_widths) {
        if (item.m_fShare >= 0.0f) {
            // Rounded down, so a share of 0.25 in a data area of 333 gives 83, not 83.25.
            item.m_nComputedWidth = static_cast<int>(std::floor(item.m_fShare * fDataWidth));
            item.m_nWidth = item.m_nComputedWidth;
        } else if (item.m_fShare == CMorvexGridColumnWidthItem::kFill) {
            // A fill column's width depends on the sum of the others, so it is only counted now
            // and sized in the second pass. The exact comparison works because -1 has an exact
            // float value; other negative shares count as automatic.
            ++nFill;
            continue;
        } else {
            item.m_nWidth = item.m_nMeasuredWidth;
        }
        // Fill columns have already left the loop, so the negative share found here belongs to an
        // automatic column.
        if (item.m_fShare < 0.0f && item.m_nFixedWidth != -1)
            item.m_nWidth = std::max(item.m_nWidth, item.m_nFixedWidth);
        nOthers += item.m_nWidth;
    }
    if (nFill > 0) {
        // What the others leave, shared; nothing when they overflow.
        const float fRest = fDataWidth - static_cast<float>(nOthers) - fLine;
        // In a data area of 500 with others of 203 and a line of 1, two fill columns share 296 and
        // get 148 each. Three would get 98 each, leaving 2 pixels over. If the others take 600,
        // the rest is negative and the result is 0.
        const int nEach = std::max(0, static_cast<int>(std::floor(fRest / static_cast<float>(nFill))));
        for (CMorvexGridColumnWidthItem& item : m_widths) {
            if (item.m_fShare != CMorvexGridColumnWidthItem::kFill)
                continue;
            item.m_nComputedWidth = nEach;
            // A minimum is not taken out of the other fill columns' part, so with minimums the
            // total can exceed the data area.
            item.m_nWidth = item.m_nFixedWidth != -1 ? std::max(nEach, item.m_nFixedWidth) : nEach;
        }
    }
    float fTotal = 0.0f;
    for (const CMorvexGridColumnWidthItem& item : m_widths)
        fTotal += static_cast<float>(item.m_nWidth);
    // Added once for the whole matrix, matching the one line taken off fRest: 203 + 296 + 1 is
    // again 500. Without columns the total stays 0.
    if (m_nColumns > 0)
        fTotal += fLine;
    m_fTotalWidth = fTotal;
}
