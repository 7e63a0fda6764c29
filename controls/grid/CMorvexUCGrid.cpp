/*
 * Extends a grid control with row states, row items, a value map, special cells and help contexts.
 * m_rowStates and m_rowData are indexed by row and must shift with the rows, so rows are added,
 * deleted and moved through AppendEmptyRow, DeleteRowWithData, MoveRow and RemoveAllRows instead
 * of the base calls. Either list may be shorter than the grid; readers then get 0 or null. Clicks,
 * key presses and row changes end in CountSelectedRows, which keeps m_selCount and m_selRow
 * current. OnGetCell lays colours over a cell as it is read, from the row's state, the focus and
 * the disabled flag.
 */
#include "controls/grid/CMorvexUCGrid.h"

#include "model/CMainFrameAccess.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/grid/CCJColorPopup.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CMorvexUCGrid, CUGCtrl)

BEGIN_MESSAGE_MAP(CMorvexUCGrid, CUGCtrl)
    ON_MESSAGE(CPN_SELENDOK, &CMorvexUCGrid::OnColorPicked)
    ON_MESSAGE(CPN_SELENDCANCEL, &CMorvexUCGrid::OnColorPicked)
    ON_MESSAGE(WM_HELPHITTEST, &CMorvexUCGrid::OnHelpHitTest)
    ON_MESSAGE(WM_HELP, &CMorvexUCGrid::OnHelp)
    ON_MESSAGE(WM_COMMANDHELP, &CMorvexUCGrid::OnCommandHelp)
END_MESSAGE_MAP()

namespace {

constexpr int kScrollBarRoom = 17;
constexpr int kRowHeight = 18;
constexpr int kHeadingHeight = 18;
constexpr int kFontPoints = 9;
constexpr short kCentredBoth = UG_ALIGNCENTER | UG_ALIGNVCENTER;
// State of a new row. It differs from the 0 that GetRowState returns for a row without an entry.
constexpr UINT kDefaultRowState = 1;

constexpr COLORREF kDarkGreen = RGB(0, 128, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
// Indexed by row state, 0 to 11; RowStateColor answers black for anything higher.
constexpr COLORREF kStateColors[] = {kDarkGreen, kDarkGreen, kDarkGreen, kGreen, kBlue, kRed,
                                     kRed,       kBlue,      kRed,       kBlue, kRed,  kRed};

// MulDiv's rounding: halves away from zero.
int MulDivRounded(int value, int numerator, int denominator)
{
    // The 64-bit product cannot overflow. Half the denominator is added away from zero before the
    // division truncates: 9 * 100 / 72 is 12.5, computed as 936 / 72 = 13, and -9 gives -13. The
    // denominator must be positive.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

COLORREF CMorvexUCGrid::RowStateColor(UINT state)
{
    return state < std::size(kStateColors) ? kStateColors[state] : RGB(0, 0, 0);
}

CMorvexUCGrid::CMorvexUCGrid() : m_analysisTable(*this)
{
    // Row numbers start switched on for every sheet; OnGetCell looks up the entry of the current
    // sheet.
    std::fill(std::begin(m_rowNumbers), std::end(m_rowNumbers), TRUE);
}

CMorvexUCGrid::~CMorvexUCGrid()
{
    // Frees the inner maps this class allocated. The item pointers in m_rowData and the values
    // inside the maps are not deleted; they stay the caller's.
    DeleteValueMaps();
    m_rowStates.RemoveAll();
    m_rowData.RemoveAll();
    m_font.DeleteObject();
}

// ---- Creation and options ----

BOOL CMorvexUCGrid::AttachToDialog(CDialog* owner, UINT controlId, BOOL multiSelect, BOOL highlightRow,
                                   int currentCellMode, BOOL userColumnSizing, BOOL userRowSizing,
                                   BOOL rowStateColors, void*)
{
    // The options are applied whether or not the attach succeeded, and the tooltip setting is
    // passed back as it stands so that this call leaves it alone.
    const BOOL attached = SubclassToDialogItem(owner, controlId);
    SetGridOptions(multiSelect, highlightRow, currentCellMode, userColumnSizing, userRowSizing, rowStateColors,
                   IsCellToolTipsEnabled());
    return attached;
}

BOOL CMorvexUCGrid::SubclassToDialogItem(CWnd* owner, UINT controlId)
{
    // Stored before the attach, so the owner is already known to code that runs during it.
    m_owner = owner;
    return AttachGrid(owner, controlId);
}

void CMorvexUCGrid::SetGridOptions(BOOL multiSelect, BOOL highlightRow, int currentCellMode, BOOL userColumnSizing,
                                   BOOL userRowSizing, BOOL rowStateColors, BOOL cellTooltips)
{
    SetMultiSelect(multiSelect);
    SetHighlightRow(highlightRow, TRUE);
    SetCurrentCellMode(currentCellMode);
    // These flags only take effect when the kit asks through OnCanSizeCol and OnCanSizeRow.
    m_canSizeCol = userColumnSizing;
    m_canSizeRow = userRowSizing;
    SetVScrollMode(UG_SCROLLTRACKING);
    SetHScrollMode(UG_SCROLLTRACKING);
    m_rowStateColors = rowStateColors;
    EnableCellToolTips(cellTooltips);
}

BOOL CMorvexUCGrid::CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    m_owner = parent;
    const BOOL created = CUGCtrl::CreateGrid(style, rect, parent, id);
    if (created) {
        // Painting and layout need a window, so they wait until the creation has succeeded.
        EnablePainting(TRUE);
        AdjustComponentSizes();
    }
    return created;
}

void CMorvexUCGrid::SetMultiSelect(BOOL state)
{
    // The flag also decides how CountSelectedRows works: by selected cells when set, by the
    // current row when not.
    m_multiSelect = state;
    SetMultiSelectMode(state ? UG_MULTISELECT_CELL : UG_MULTISELECT_OFF);
}

void CMorvexUCGrid::SetDisabled(BOOL state)
{
    // OnGetCell and OnGetDefBackColor choose their colours by this flag, so the whole grid is
    // painted again.
    m_disabled = state;
    RedrawAll();
}

// ---- Columns ----

void CMorvexUCGrid::DefineColumnsFromTable(int headingRow, int count, const CMorvexUCGridColumn* table,
                                           BOOL reserveScrollBar)
{
    if (table == nullptr || count <= 0)
        return;
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    // Only the pixel columns met so far make the free width smaller.
    double free = client.Width() - (reserveScrollBar ? kScrollBarRoom : 0);
    double percentSum = 0.0;
    // An id of -1 is the side heading, which is not an ordinary column. It is left out of the
    // count only when it is the table's first entry.
    SetNumberCols(count - (table[0].id == -1 ? 1 : 0), TRUE);
    // Table order matters, since a width depends on the entries before it. With a client width of
    // 417 and 17 kept for the scroll bar, 400 is free; a 100-pixel column leaves 300, a 50 percent
    // column takes 150, and a percent column of width -1 takes the rest, 300 - 1 - 150 = 149.
    for (int i = 0; i < count; ++i) {
        const CMorvexUCGridColumn& column = table[i];
        int width = 0;
        if (!column.percent) {
            width = column.width;
            free -= width;
        } else if (column.width == -1) {
            width = static_cast<int>(free - 1 - percentSum);
        } else {
            width = static_cast<int>(free / 100 * column.width);
        }
        // The column default carries the alignment to the cells below; the heading cell gets its
        // own further down.
        if (column.id >= 0) {
            CUGCell def;
            GetColDefault(column.id, &def);
            def.SetAlignment(static_cast<short>(column.alignment));
            SetColDefault(column.id, &def);
        }
        SetColWidth(column.id, width);
        QuickSetAlignment(column.id, headingRow, static_cast<short>(column.alignment));
        QuickSetText(column.id, headingRow, column.caption);
        // Percent widths are summed apart and not taken from the free width, so later percentages
        // still refer to the same base.
        if (column.percent)
            percentSum += width;
    }
}

// ---- Rows ----

int CMorvexUCGrid::AppendEmptyRow()
{
    // On failure the kit's result code is returned in place of a row number, and neither row list
    // is touched.
    if (const int result = CUGCtrl::AppendRow(); result != UG_SUCCESS)
        return result;
    const long row = GetNumberRows() - 1;
    for (int col = 0; col < GetNumberCols(); ++col) {
        CUGCell cell;
        GetCell(col, row, &cell);
        cell.SetCellKind(UCGridKindPlain);
        cell.SetText("");
        SetCell(col, row, &cell);
    }
    // Gives the row its state entry. m_rowData does not grow here; GetRowData answers null until
    // SetRowData stores an item.
    InitRowState(row);
    return static_cast<int>(row);
}

void CMorvexUCGrid::InitRowState(long row)
{
    if (row < 0)
        return;
    // Overwrites an entry already at this index, so a row can also be reset to the default state
    // and black text this way.
    m_rowStates.SetAtGrow(row, kDefaultRowState);
    for (int col = 0; col < GetNumberCols(); ++col)
        QuickSetTextColor(col, row, RGB(0, 0, 0));
}

int CMorvexUCGrid::DeleteRowWithData(long row)
{
    // The kit's row goes first; if that fails the lists stay as they are and still match.
    // Otherwise the later entries move up by one along with their rows. The item itself is not
    // freed.
    if (const int result = DeleteRow(row); result != UG_SUCCESS)
        return result;
    if (row < m_rowStates.GetSize())
        m_rowStates.RemoveAt(row);
    if (row < m_rowData.GetSize())
        m_rowData.RemoveAt(row);
    return UG_SUCCESS;
}

void CMorvexUCGrid::MoveRow(long from, long to, BOOL makeCurrent)
{
    // The target is the row's index after the move. Of rows A B C D, moving 0 to 2 removes A and
    // inserts at 2, giving B C A D. A target at or past the end appends.
    if (from == to || to < 0 || from < 0 || from >= GetNumberRows())
        return;
    // Everything to be carried over is read before the delete: state, item, and each column's text
    // and parameter.
    const UINT state = GetRowState(from);
    void* const item = GetRowData(from);
    const int cols = GetNumberCols();
    std::vector<CString> texts(static_cast<size_t>(cols));
    std::vector<long> params(static_cast<size_t>(cols));
    for (int col = 0; col < cols; ++col) {
        QuickGetText(col, from, &texts[static_cast<size_t>(col)]);
        params[static_cast<size_t>(col)] = GetCellParam(col, from);
    }
    if (DeleteRow(from) != UG_SUCCESS)
        return;
    if (from < m_rowStates.GetSize())
        m_rowStates.RemoveAt(from);
    if (from < m_rowData.GetSize())
        m_rowData.RemoveAt(from);
    // Tested after the delete, so the count is already one lower: with four rows, moving 0 to 3
    // finds three left and appends.
    if (to >= GetNumberRows()) {
        AppendEmptyRow();
        to = GetNumberRows() - 1;
    } else if (InsertRow(to) == UG_SUCCESS) {
        // InsertAt shifts the later states down like the grid's rows; a list that ends before this
        // row is extended instead.
        if (to <= m_rowStates.GetSize())
            m_rowStates.InsertAt(to, kDefaultRowState);
        else
            m_rowStates.SetAtGrow(to, kDefaultRowState);
        // The items need a gap only if the list reaches this row; if not, SetRowData below grows
        // it.
        if (to < m_rowData.GetSize())
            m_rowData.InsertAt(to, static_cast<void*>(nullptr));
    }
    SetRowState(to, state, FALSE);
    SetRowData(to, item);
    for (int col = 0; col < cols; ++col) {
        QuickSetText(col, to, texts[static_cast<size_t>(col)]);
        SetCellParam(col, to, params[static_cast<size_t>(col)]);
    }
    if (makeCurrent) {
        // This is the base call, so the counting and layout that this class's own GotoRow adds are
        // done here.
        CUGCtrl::GotoRow(to);
        CountSelectedRows();
        AdjustComponentSizes();
    }
}

long CMorvexUCGrid::AddRowWithCheckAndColor(CString text, BOOL checked, COLORREF color, void* item)
{
    // Expects at least three columns in fixed order: text in 0, check box in 1, colour in 2.
    const long row = AppendEmptyRow();
    QuickSetText(0, row, text);
    SetCheckCell(1, row, checked);
    SetColorCell(2, row, color);
    SetRowData(row, item);
    return row;
}

void CMorvexUCGrid::RemoveAllRows()
{
    // The lists are emptied before the rows go, so a cell read in between finds no state and gets
    // no row colours.
    m_rowStates.RemoveAll();
    m_rowData.RemoveAll();
    DeleteValueMaps();
    for (int sheet = 0; sheet < GetNumberSheets(); ++sheet) {
        // The row count belongs to the current sheet, so each sheet is made current in turn; the
        // last one remains current afterwards.
        SetSheetNumber(sheet, TRUE);
        SetNumberRows(0, TRUE);
    }
    m_selCount = 0;
    m_selRow = -1;
    RedrawAll();
}

// ---- Row items and states ----

long CMorvexUCGrid::SetRowData(long row, void* item)
{
    // Grows the list when needed, leaving skipped rows null. Only the pointer is kept, so the item
    // must outlive its use here.
    if (row >= 0)
        m_rowData.SetAtGrow(row, item);
    return row;
}

void* CMorvexUCGrid::GetRowData(long row) const
{
    return row >= 0 && row < m_rowData.GetSize() ? m_rowData[row] : nullptr;
}

long CMorvexUCGrid::FindRowByData(void* item) const
{
    // Searching for null returns the first row that has no item, or -1 if every row has one.
    for (long row = 0; row < GetNumberRows(); ++row)
        if (GetRowData(row) == item)
            return row;
    return -1;
}

void CMorvexUCGrid::SetRowState(long row, UINT state, BOOL force)
{
    if (row < 0)
        return;
    // A row without an entry takes the state as given, whatever force says.
    if (row >= m_rowStates.GetSize()) {
        m_rowStates.SetAtGrow(row, state);
        return;
    }
    // Without force a state can only rise: over a stored 5, a 3 is ignored and a 7 is taken. Force
    // allows lowering it.
    if (!force && state < m_rowStates[row])
        return;
    m_rowStates[row] = state;
}

UINT CMorvexUCGrid::GetRowState(long row) const
{
    return row >= 0 && row < m_rowStates.GetSize() ? m_rowStates[row] : 0;
}

// ---- Selection and position ----

void CMorvexUCGrid::CountSelectedRows()
{
    // m_selRow names a row only when exactly one is selected; with none or several it is -1, so
    // callers must check it before using it as an index.
    m_selCount = 0;
    m_selRow = -1;
    if (m_multiSelect) {
        long last = -1;
        for (long row = 0; row < GetNumberRows(); ++row) {
            // Column 0 stands for the row: a selection that does not include it is not counted.
            if (IsSelected(0, row)) {
                ++m_selCount;
                last = row;
            }
        }
        if (m_selCount == 1)
            m_selRow = static_cast<int>(last);
        return;
    }
    if (GetCurrentRow() != -1) {
        m_selCount = 1;
        m_selRow = static_cast<int>(GetCurrentRow());
    }
}

int CMorvexUCGrid::CountMarkedRows() const
{
    // Counts real selections whatever the mode, and leaves m_selCount and m_selRow unchanged.
    int count = 0;
    for (long row = 0; row < GetNumberRows(); ++row)
        count += IsSelected(0, row) ? 1 : 0;
    return count;
}

int CMorvexUCGrid::GotoRow(long row, BOOL toTop, long topRowHint)
{
    int result = UG_SUCCESS;
    // Row -1 means no row: selection and current cell are both dropped.
    if (row == -1) {
        ClearSelection(TRUE);
    } else {
        // The hint never puts the top below the target: row 10 with hint 20 scrolls to 10, row 30
        // with hint 20 scrolls to 20. toTop overrides the hint.
        if (toTop)
            SetTopRow(row);
        else if (topRowHint != -1)
            SetTopRow(std::min(row, topRowHint));
        result = CUGCtrl::GotoRow(row);
    }
    CountSelectedRows();
    AdjustComponentSizes();
    return result;
}

int CMorvexUCGrid::ClearSelection(BOOL redraw)
{
    ClearSelections();
    // The current cell has to go as well, because in single selection CountSelectedRows would
    // count its row again.
    ClearCurrentCell();
    m_selCount = 0;
    m_selRow = -1;
    if (redraw)
        RedrawAll();
    return 0;
}

void CMorvexUCGrid::SelectWholeRow(long row)
{
    // The range starts at column 0, the one CountSelectedRows tests.
    SelectRange(0, row, GetNumberCols() - 1, row);
    CountSelectedRows();
}

void CMorvexUCGrid::SelectAll()
{
    SelectRange(0, 0, GetNumberCols() - 1, GetNumberRows() - 1);
    CountSelectedRows();
}

void CMorvexUCGrid::SavePosition()
{
    m_savedTopRow = static_cast<int>(GetTopRow());
    // Saves -1 when no row or more than one was selected.
    m_savedSelRow = m_selRow;
}

// ---- Cells ----

void CMorvexUCGrid::SetCheckCell(int col, long row, BOOL checked)
{
    // The cell type is registered with the grid on first use, and its index is then shared by all
    // check cells.
    if (m_checkBoxIndex < 0)
        m_checkBoxIndex = AddCellType(&m_checkBoxType);
    CUGCell cell;
    // Starts from the stored cell, so properties not set below are kept.
    GetCell(col, row, &cell);
    cell.SetCellType(static_cast<int>(m_checkBoxIndex));
    // Replaces the whole style, leaving a flat two-state box with a cross. The centring set next
    // is what BoxRect uses to place it.
    cell.SetCellTypeEx(CExtCheckBox::CheckBoxAlignedByCell);
    cell.SetAlignment(kCentredBoth);
    cell.SetBool(checked);
    cell.SetCellKind(UCGridKindCheck);
    SetCell(col, row, &cell);
}

void CMorvexUCGrid::SetColorCell(int col, long row, COLORREF color)
{
    if (m_colorButtonIndex < 0)
        m_colorButtonIndex = AddCellType(&m_colorButtonType);
    CUGCell cell;
    GetCell(col, row, &cell);
    cell.SetCellType(static_cast<int>(m_colorButtonIndex));
    cell.SetCellTypeEx(UGCT_BUTTONNOFOCUS);
    cell.SetAlignment(kCentredBoth);
    // The colour is kept as the cell's own background. OnGetCell recognises that and does not
    // paint the window colour over it.
    cell.SetBackColor(color);
    // OnLClicked opens the picker for cells of this kind.
    cell.SetCellKind(UCGridKindColor);
    SetCell(col, row, &cell);
}

void CMorvexUCGrid::SetDropListCell(int col, long row, CString text, CString choices, BOOL showButton)
{
    CUGCell cell;
    GetCell(col, row, &cell);
    cell.SetCellType(UGCT_DROPLIST);
    cell.SetCellTypeEx(showButton ? 0L : static_cast<long>(UGCT_DROPLISTHIDEBUTTON));
    // The choices travel in the label, while the text holds the current one.
    cell.SetLabelText(choices);
    cell.SetText(text);
    cell.SetCellKind(UCGridKindDropList);
    SetCell(col, row, &cell);
}

void CMorvexUCGrid::OpenColorPicker(int col, long row)
{
    // The picker answers later with a message that does not name the cell, so the cell is
    // remembered here for OnColorPicked.
    m_colorCellCol = col;
    m_colorCellRow = row;
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    CPoint point;
    ::GetCursorPos(&point);
    CCJColorPopup::Open(point, cell.GetBackColor(), this, "Def", "Custom");
}

LRESULT CMorvexUCGrid::OnColorPicked(WPARAM color, LPARAM)
{
    // Without a remembered cell there is nothing to colour, and only the cursor is reset.
    if (m_colorCellCol != UG_NOCELL && m_colorCellRow != UG_NOCELL) {
        CUGCell cell;
        GetCell(m_colorCellCol, m_colorCellRow, &cell);
        cell.SetBackColor(static_cast<COLORREF>(color));
        cell.SetHBackColor(static_cast<COLORREF>(color));
        SetCell(m_colorCellCol, m_colorCellRow, &cell);
        RedrawCell(m_colorCellCol, m_colorCellRow);
    }
    // Forgets the cell, so a further message cannot recolour it.
    m_colorCellCol = UG_NOCELL;
    m_colorCellRow = UG_NOCELL;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return 0;
}

void CMorvexUCGrid::SetCellParam(int col, long row, long value)
{
    QuickSetParam(col, row, value);
}

long CMorvexUCGrid::GetCellParam(int col, long row) const
{
    CUGCell cell;
    GetCell(col, row, &cell);
    // A cell without a parameter reads as 0, the same as one that stores 0.
    return cell.IsPropertySet(CUGCell::UGCELL_PARAM) ? static_cast<long>(cell.GetParam()) : 0;
}

// ---- Value map ----

void CMorvexUCGrid::SetCellValue(int key, UINT index, void* value)
{
    // Two levels: the sheet-dependent key selects an inner map, the index a value within it. The
    // inner map is created on first use and freed by DeleteValueMaps.
    const auto outer = static_cast<UINT>(SheetKey(key));
    void* inner = nullptr;
    if (!m_values.Lookup(outer, inner) || inner == nullptr) {
        inner = new InnerMap(10);
        m_values.SetAt(outer, inner);
    }
    static_cast<InnerMap*>(inner)->SetAt(index, value);
}

void* CMorvexUCGrid::GetCellValue(int key, UINT index) const
{
    // Looking up creates nothing. Null means no inner map, no such index, or a stored null.
    void* inner = nullptr;
    if (!m_values.Lookup(static_cast<UINT>(SheetKey(key)), inner) || inner == nullptr)
        return nullptr;
    void* value = nullptr;
    return static_cast<const InnerMap*>(inner)->Lookup(index, value) ? value : nullptr;
}

void CMorvexUCGrid::DeleteValueMaps()
{
    POSITION pos = m_values.GetStartPosition();
    while (pos != nullptr) {
        UINT key = 0;
        void* inner = nullptr;
        m_values.GetNextAssoc(pos, key, inner);
        // Only the inner map is deleted, not the values it points to. RemoveAll after the loop
        // drops the outer entries, whose pointers are dangling by then, and the map can be filled
        // again.
        delete static_cast<InnerMap*>(inner);
    }
    m_values.RemoveAll();
}

// ---- Help ----

DWORD CMorvexUCGrid::GetHelpContext() const
{
    // Adding the control id gives grids with different ids their own help topic; without a window
    // the base alone is used.
    return UCGridHelpContextBase + static_cast<DWORD>(GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0);
}

LRESULT CMorvexUCGrid::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    // The casts to short keep the sign: a low word of 0xFFFF is -1, left of the client area, and
    // not 65535.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point) ? static_cast<LRESULT>(GetHelpContext()) : 0;
}

LRESULT CMorvexUCGrid::OnHelp(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(GetHelpContext());
}

LRESULT CMorvexUCGrid::OnCommandHelp(WPARAM, LPARAM)
{
    // With the focus elsewhere the grid still gives its own context.
    if (::GetFocus() == nullptr)
        return FALSE;
    if (CWinApp* app = AfxGetApp())
        app->HtmlHelp(GetHelpContext(), HH_HELP_CONTEXT);
    return TRUE;
}

// ---- Kit notifications ----

void CMorvexUCGrid::OnSetup()
{
    // OnSetup may run again, and a font must be released before m_font can take a new one.
    m_font.DeleteObject();
    // Used when no screen device context is available: 9 points at 96 dpi give 12 pixels.
    int dpi = 96;
    if (HDC screen = ::GetDC(nullptr)) {
        dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }
    // A negative height asks for the character height without internal leading, which is how point
    // sizes are meant.
    m_font.CreateFont(-MulDivRounded(kFontPoints, dpi, 72), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SetDefFont(&m_font);
    SetDefRowHeight(kRowHeight);
    DefineColumns();
    SetTH_NumberRows(1);
    SetTH_Height(kHeadingHeight);
    EnableExcelBorders(TRUE);
    SetUserSizingMode(1);
}

void CMorvexUCGrid::OnSetFocus(int)
{
    // The focus decides the highlight colour in OnGetCell for all rows, hence the full redraw here
    // and in OnKillFocus.
    m_active = TRUE;
    RedrawAll();
}

void CMorvexUCGrid::OnKillFocus(int)
{
    m_active = FALSE;
    RedrawAll();
}

int CMorvexUCGrid::OnCanSizeCol(int)
{
    return m_canSizeCol ? 1 : 0;
}

void CMorvexUCGrid::OnColSizing(int, int* width)
{
    // Changes the proposed width in place. The minimum must not exceed the maximum, or std::clamp
    // is undefined; the same holds for the heights in OnRowSizing.
    if (width != nullptr)
        *width = std::clamp(*width, m_minColWidth, m_maxColWidth);
}

int CMorvexUCGrid::OnCanSizeRow(long)
{
    return m_canSizeRow ? 1 : 0;
}

void CMorvexUCGrid::OnRowSizing(long, int* height)
{
    if (height != nullptr)
        *height = std::clamp(*height, m_minRowHeight, m_maxRowHeight);
}

int CMorvexUCGrid::OnCanSizeTopHdg()
{
    return m_canSizeTopHdg ? 1 : 0;
}

int CMorvexUCGrid::OnCanSizeSideHdg()
{
    return m_canSizeSideHdg ? 1 : 0;
}

void CMorvexUCGrid::OnRowChange(long oldrow, long newrow)
{
    // The base class goes first, here and in the click and key handlers, so the count sees the
    // selection as it left it.
    CUGCtrl::OnRowChange(oldrow, newrow);
    CountSelectedRows();
}

void CMorvexUCGrid::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CUGCtrl::OnLClicked(col, row, updn, rect, point, processed);
    // The picker opens on the press, whereas a check box toggles on the release.
    if (updn == 1) {
        CUGCell cell;
        GetCellIndirect(col, row, &cell);
        if (cell.GetCellKind() == UCGridKindColor)
            OpenColorPicker(col, row);
        RedrawCell(col, row);
    }
    CountSelectedRows();
}

void CMorvexUCGrid::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CUGCtrl::OnRClicked(col, row, updn, rect, point, processed);
    CountSelectedRows();
}

void CMorvexUCGrid::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CUGCtrl::OnDClicked(col, row, rect, point, processed);
    CountSelectedRows();
}

void CMorvexUCGrid::OnMouseMove(int col, long row, POINT* point, UINT nFlags, BOOL processed)
{
    CUGCtrl::OnMouseMove(col, row, point, nFlags, processed);
    // A toolbar under the mouse reacts at once only without our capture.
    CMainFrameAccess* frame = CMainFrameAccess::Get();
    if (frame != nullptr && frame->FindToolbarUnderCursor() != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CMorvexUCGrid::OnKeyDown(UINT* vcKey, BOOL processed)
{
    CUGCtrl::OnKeyDown(vcKey, processed);
    CountSelectedRows();
}

void CMorvexUCGrid::OnKeyUp(UINT* vcKey, BOOL processed)
{
    CUGCtrl::OnKeyUp(vcKey, processed);
    // The range covers Page Up, Page Down, End and Home; the arrow keys lie just above it.
    if (vcKey != nullptr && *vcKey >= VK_PRIOR && *vcKey <= VK_HOME)
        RedrawAll();
}

void CMorvexUCGrid::OnGetCell(int col, long row, CUGCell* cell)
{
    const int sheet = GetSheetNumber();
    // Negative columns are the side heading. Numbers start at 1, so row 0 shows 1. The sheet is
    // checked before it indexes m_rowNumbers.
    if (col < 0 && sheet >= 0 && sheet < kMaxSheets && m_rowNumbers[sheet] && row >= 0) {
        char number[16];
        std::snprintf(number, sizeof(number), "%d", static_cast<int>(row + 1));
        cell->SetText(number);
        cell->SetTextColor(RGB(0, 0, 0));
    }
    // Rows without a state entry, and the headings above row 0, keep the colours they came with.
    if (!m_rowStateColors || row < 0 || row >= m_rowStates.GetSize())
        return;
    // A cell that stores a background of its own (a colour cell, a zone
    // colour) keeps it; the others take the grid's.
    bool ownBack = false;
    if (col >= 0) {
        CUGCell stored;
        // Reads the stored cell because the one passed in may already carry a background from the
        // defaults.
        GetCell(col, row, &stored);
        ownBack = stored.IsPropertySet(CUGCell::UGCELL_BACKCOLOR) != FALSE;
    }
    if (m_disabled) {
        cell->SetHBackColor(::GetSysColor(COLOR_GRAYTEXT));
        if (col >= 0 && !ownBack)
            cell->SetBackColor(::GetSysColor(COLOR_BTNFACE));
    } else if (!m_active) {
        cell->SetHBackColor(::GetSysColor(COLOR_GRAYTEXT));
    } else {
        // Only an enabled grid with the focus shows the state in its highlight, for example dark
        // green for the default state 1.
        cell->SetHBackColor(RowStateColor(m_rowStates[row]));
        if (col >= 0 && !ownBack)
            cell->SetBackColor(::GetSysColor(COLOR_WINDOW));
    }
}

COLORREF CMorvexUCGrid::OnGetDefBackColor(int section)
{
    // The window colour is for the cell area of an enabled grid; headings and a disabled grid take
    // the button face.
    return ::GetSysColor(section == UG_GRID && !m_disabled ? COLOR_WINDOW : COLOR_BTNFACE);
}

int CMorvexUCGrid::BestFit(int startCol, int endCol, int, int)
{
    if (const int bad = CheckBestFitRange(startCol, endCol); bad != UG_SUCCESS)
        return bad;
    // Measuring needs a device context, so without a window the call succeeds and changes nothing.
    if (GetSafeHwnd() == nullptr)
        return UG_SUCCESS;
    CClientDC dc(this);
    auto fit = [&](long row) {
        int tallest = 0;
        for (int col = 0; col < GetNumberCols(); ++col) {
            CUGCell cell;
            GetCellIndirect(col, row, &cell);
            // The current column width goes in with height 0, and the cell type fills in the
            // height it needs. The row then takes the tallest of its cells.
            CSize size(GetColWidth(col), 0);
            GetCellType(cell.GetCellType())->GetBestSize(&dc, &size, &cell);
            tallest = std::max<int>(tallest, size.cy);
        }
        SetRowHeight(row, tallest);
    };
    // The kit has no locked rows: the visible rows from the top, then on.
    for (long row = GetTopRow(); row < GetNumberRows(); ++row)
        fit(row);
    AdjustComponentSizes();
    return UG_SUCCESS;
}

void CMorvexUCGrid::OnLButtonUp(UINT flags, CPoint point)
{
    CUGCtrl::OnLButtonUp(flags, point);
}

// ---- Painting ----

void CMorvexUCGrid::DrawGrid(CDC* dc)
{
    CUGCtrl::DrawGrid(dc);
    // A repaint may put another cell under a mouse that has not moved, so the hover is checked
    // after drawing.
    CheckHover();
}

void CMorvexUCGrid::CheckHover()
{
    // Acts only while the grid holds the mouse capture.
    if (GetSafeHwnd() == nullptr || ::GetCapture() != m_hWnd)
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    int col = 0;
    long row = 0;
    // The headings and the space beyond the cells do not count as hovering.
    if (GetSectionFromPoint(point.x, point.y) != UG_GRID || GetCellFromPoint(point.x, point.y, &col, &row) != UG_SUCCESS)
        return;
    if (col < 0 || row < 0 || col >= GetNumberCols() || row >= GetNumberRows())
        return;
    POINT pt = point;
    // Reports a move that did not come from the mouse, with no button or key flags, through the
    // same handler as real ones.
    OnMouseMove(col, row, &pt, 0, FALSE);
}
