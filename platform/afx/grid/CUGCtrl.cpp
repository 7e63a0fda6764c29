/*
 * Runs a grid window with several sheets: it stores their cells, lays out headings, cells, tabs
 * and scroll bars, paints them, and turns mouse, keys and scrolling into moves, selections, sizing
 * and edits. The sheet methods work through m_GI, the current sheet, so switching sheets redirects
 * them. AdjustComponentSizes computes m_layout, limits the scroll position and then sets the bars;
 * painting and hit tests read m_layout. GetCellIndirect puts together a cell as shown, and the
 * cell's type draws it. CreateGrid or AttachGrid has to run before anything can appear.
 */
#include "platform/afx/grid/CUGCtrl.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/CMFCPropertyGridCtrl.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/grid/CUGArrowType.h"
#include "platform/afx/grid/CUGDropListType.h"
#include "platform/afx/grid/CUGEdit.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/user/Input.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace {

constexpr UINT kVScrollId = 0x7F01;
constexpr UINT kHScrollId = 0x7F02;
constexpr UINT kEditId = 0x7F03;
constexpr UINT_PTR kToolTipTimer = 0x7F04;
constexpr UINT kToolTipDelay = 500;
constexpr int kTabBarHeight = 18;
// A column or row edge takes the mouse this close to it.
constexpr int kEdgeGrip = 3;

COLORREF GridLineColor(BOOL excel)
{
    return excel ? RGB(208, 215, 229) : ::GetSysColor(COLOR_BTNFACE);
}

}  // namespace

IMPLEMENT_DYNAMIC(CUGCtrl, CWnd)

BEGIN_MESSAGE_MAP(CUGCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CUGCtrl::CUGCtrl()
    : m_normalType(std::make_unique<CUGCellType>()), m_dropListType(std::make_unique<CUGDropListType>()),
      m_arrowType(std::make_unique<CUGArrowType>())
{
    // One sheet exists from the start, because m_GI must point to a sheet before other methods use
    // it. Sheets are held by pointer, so m_GI stays good when m_sheets grows.
    m_sheets.push_back(std::make_unique<CUGGridInfo>());
    m_GI = m_sheets.front().get();
    // The order fixes the indexes: the normal type gets 0, the drop list 1 and the arrow 2. Cells
    // store these numbers, so further types have to be added after them.
    AddCellType(m_normalType.get());
    AddCellType(m_dropListType.get());
    AddCellType(m_arrowType.get());
    // The count is already 1, but the call still matters: it gives the first sheet its heading
    // sizes, colours and default cells.
    SetNumberSheets(1);
}

CUGCtrl::~CUGCtrl()
{
    if (m_toolTip && m_toolTip->GetSafeHwnd() != nullptr)
        m_toolTip->DestroyWindow();
}

// ---- Creation ----

BOOL CUGCtrl::CreateGrid(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Windows sends double-click messages only to a class with CS_DBLCLKS, and OnLButtonDblClk
    // depends on them. WS_CLIPCHILDREN keeps the grid's painting off the scroll bars and the
    // editor.
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::CreateEx(0, cls, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    return FinishSetup();
}

// Replaces a placeholder control with the grid, which takes over the control's place, id and part
// of its style. Position, style and neighbour have to be read before the placeholder is destroyed,
// since its handle is worthless afterwards.
BOOL CUGCtrl::AttachGrid(CWnd* pParent, UINT nID)
{
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return FALSE;
    HWND placeholder = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    if (placeholder == nullptr)
        return FALSE;
    CRect rect;
    ::GetWindowRect(placeholder, &rect);
    pParent->ScreenToClient(&rect);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtr(placeholder, GWL_STYLE));
    // The window before the placeholder in the z-order. Dialogs tab through their controls in that
    // order, so putting the grid behind the same window keeps its place; NULL means that the
    // placeholder came first.
    HWND before = ::GetWindow(placeholder, GW_HWNDPREV);
    ::DestroyWindow(placeholder);
    // Our own class: double clicks, and a window that takes the mouse.
    const DWORD keep = style & (WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_DISABLED | WS_GROUP);
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CWnd::CreateEx(0, cls, "", keep | WS_CHILD | WS_CLIPCHILDREN, rect, pParent, nID))
        return FALSE;
    ::SetWindowPos(m_hWnd, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return FinishSetup();
}

// Shared last step of CreateGrid and AttachGrid. The scroll bars are made with no size, and
// AdjustComponentSizes places and shows them at the end. The sheets get a fallback font before
// OnSetup, so setup code can already rely on one.
BOOL CUGCtrl::FinishSetup()
{
    const CRect empty(0, 0, 0, 0);
    if (!m_vScroll.Create(DWORD{WS_CHILD} | SBS_VERT, empty, this, kVScrollId) ||
        !m_hScroll.Create(DWORD{WS_CHILD} | SBS_HORZ, empty, this, kHScrollId))
        return FALSE;
    if (m_font.GetSafeHandle() == nullptr)
        m_font.CreatePointFont(90, "Sans");
    for (auto& s : m_sheets)
        if (s->m_defFont == nullptr)
            s->m_defFont = &m_font;
    // OnSetup and OnSheetSetup may make many changes in a row; with painting off, RedrawAll
    // returns at once for each. Painting is then switched on, whatever setup left it at, and one
    // layout pass follows.
    m_paintingEnabled = FALSE;
    OnSetup();
    OnSheetSetup(0);
    m_setupDone = true;
    m_paintingEnabled = TRUE;
    AdjustComponentSizes();
    return TRUE;
}

// The editor and the tip window are destroyed while the grid's own window is still there; their
// objects stay until the grid object goes.
void CUGCtrl::OnDestroy()
{
    if (m_edit && m_edit->GetSafeHwnd() != nullptr)
        m_edit->DestroyWindow();
    if (m_toolTip && m_toolTip->GetSafeHwnd() != nullptr)
        m_toolTip->DestroyWindow();
    CWnd::OnDestroy();
}

// ---- Sheets and tabs ----

int CUGCtrl::SetNumberSheets(int number)
{
    // At least one sheet has to remain, because m_GI must point to something.
    if (number < 1)
        return UG_ERROR;
    while (static_cast<int>(m_sheets.size()) < number) {
        auto info = std::make_unique<CUGGridInfo>();
        // A new sheet starts with the first sheet's looks.
        const CUGGridInfo& first = *m_sheets.front();
        info->m_defFont = first.m_defFont;
        info->m_gridDefault = first.m_gridDefault;
        info->m_headingDefault = first.m_headingDefault;
        info->m_defRowHeight = first.m_defRowHeight;
        info->m_topHdgHeights = first.m_topHdgHeights;
        info->m_sideHdgWidths = first.m_sideHdgWidths;
        m_sheets.push_back(std::move(info));
    }
    // Sets up a lone sheet that has no heading heights yet, which is how the constructor's call
    // finds it.
    if (m_sheets.size() == 1 && m_sheets.front()->m_topHdgHeights.empty()) {
        CUGGridInfo& g = *m_sheets.front();
        g.m_topHdgHeights.assign(1, 20);
        g.m_sideHdgWidths.assign(1, 30);
        g.m_gridDefault.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        g.m_gridDefault.SetBackColor(::GetSysColor(COLOR_WINDOW));
        g.m_gridDefault.SetHTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        g.m_gridDefault.SetHBackColor(::GetSysColor(COLOR_HIGHLIGHT));
        g.m_gridDefault.SetAlignment(UG_ALIGNLEFT | UG_ALIGNVCENTER);
        g.m_gridDefault.SetCellType(UGCT_NORMAL);
        // The heading default starts as a copy of the grid default. Its highlight colours are then
        // made the same as its normal ones, so a heading looks no different when highlighted.
        g.m_headingDefault = g.m_gridDefault;
        g.m_headingDefault.SetBackColor(::GetSysColor(COLOR_BTNFACE));
        g.m_headingDefault.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        g.m_headingDefault.SetHBackColor(::GetSysColor(COLOR_BTNFACE));
        g.m_headingDefault.SetHTextColor(::GetSysColor(COLOR_BTNTEXT));
        g.m_headingDefault.SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
    }
    while (static_cast<int>(m_sheets.size()) > number)
        m_sheets.pop_back();
    if (m_sheet >= number)
        SetSheetNumber(number - 1);
    return UG_SUCCESS;
}

// Points m_GI to the chosen sheet. An index outside the sheets changes nothing. With update FALSE
// the layout still belongs to the old sheet, so a caller such as RemoveAllRows has to go back or
// lay out again.
int CUGCtrl::SetSheetNumber(int index, BOOL update)
{
    if (index < 0 || index >= static_cast<int>(m_sheets.size()))
        return UG_ERROR;
    // The edit has to end first: FinishEdit stores the text through m_GI, and after the switch it
    // would land in the new sheet.
    if (IsEditing())
        FinishEdit(FALSE);
    m_sheet = index;
    m_GI = m_sheets[static_cast<size_t>(index)].get();
    // Tab ids double as sheet numbers; a sheet without a tab leaves the tab bar as it is.
    if (m_tabs.IndexOf(index) >= 0)
        m_tabs.SetCurrent(index);
    if (update && GetSafeHwnd() != nullptr) {
        AdjustComponentSizes();
        RedrawAll();
    }
    return UG_SUCCESS;
}

int CUGCtrl::AddTab(CString label, long ID)
{
    const int r = m_tabs.Add(label, ID);
    if (r == UG_SUCCESS && m_tabs.IndexOf(m_sheet) >= 0)
        m_tabs.SetCurrent(m_sheet);
    Changed(true);
    return r;
}

int CUGCtrl::DeleteTab(long ID)
{
    const int r = m_tabs.Delete(ID);
    Changed(true);
    return r;
}

int CUGCtrl::ChangeTabLabel(long ID, CString label)
{
    const int r = m_tabs.ChangeLabel(ID, label);
    Changed();
    return r;
}

int CUGCtrl::SetTabWidth(int width)
{
    m_tabs.SetWidth(std::max(0, width));
    Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::SetCurrentTab(long ID)
{
    if (m_tabs.IndexOf(ID) < 0)
        return UG_ERROR;
    m_tabs.SetCurrent(ID);
    Changed();
    return UG_SUCCESS;
}

void CUGCtrl::OnTabSelected(long ID, int flag)
{
    SetSheetNumber(static_cast<int>(ID), flag);
}

// ---- Size ----

void CUGCtrl::Changed(bool layout)
{
    // Changes made before the window exists are only stored; FinishSetup lays everything out
    // later. Pass layout as true when a size or a count changed, because painting and hit tests
    // read positions from m_layout.
    if (GetSafeHwnd() == nullptr)
        return;
    if (layout)
        AdjustComponentSizes();
    RedrawAll();
}

// Widths and column defaults have one entry per column, so both are resized with the count; new
// columns get the default width. Rows of stored cells are cut here but not grown, as StoredCell
// extends a row when a cell in it is first written.
int CUGCtrl::SetNumberCols(int number, BOOL redraw)
{
    if (number < 0)
        return UG_ERROR;
    CUGGridInfo& g = *m_GI;
    g.m_numberCols = number;
    g.m_colWidths.resize(static_cast<size_t>(number), g.m_defColWidth);
    g.m_colDefaults.resize(static_cast<size_t>(number));
    for (auto& row : g.m_cells)
        if (static_cast<int>(row.size()) > number)
            row.resize(static_cast<size_t>(number));
    if (g.m_currentCol >= number)
        ClearCurrentCell();
    g.m_leftCol = std::min(g.m_leftCol, std::max(0, number - 1));
    if (redraw)
        Changed(true);
    return UG_SUCCESS;
}

// Each row has an entry in m_rowHeights, where -1 means the sheet's default height, so
// SetDefRowHeight also reaches rows that never got a height of their own. The selection is cleared
// because its blocks may name rows that are gone.
int CUGCtrl::SetNumberRows(long number, BOOL redraw)
{
    if (number < 0)
        return UG_ERROR;
    CUGGridInfo& g = *m_GI;
    g.m_numberRows = number;
    g.m_rowHeights.resize(static_cast<size_t>(number), -1);
    if (static_cast<long>(g.m_cells.size()) > number)
        g.m_cells.resize(static_cast<size_t>(number));
    if (g.m_currentRow >= number)
        ClearCurrentCell();
    g.m_selection.clear();
    g.m_topRow = std::min(g.m_topRow, LastTopRow());
    if (redraw)
        Changed(true);
    return UG_SUCCESS;
}

// No cell storage is needed: FindCell treats a row past the end of m_cells as empty, and
// StoredCell makes it on the first write. The new row lies below everything, so no current row or
// selection has to move.
int CUGCtrl::AppendRow()
{
    m_GI->m_numberRows++;
    m_GI->m_rowHeights.push_back(-1);
    if (m_paintingEnabled)
        Changed(true);
    return UG_SUCCESS;
}

// Adjusts row numbers after a row was put in (delta 1) or taken out (delta -1); m_numberRows must
// already be the new count. With row 3 inserted, current row 5 becomes 6; with row 3 deleted, it
// becomes 4. The last row, the drag start and the selection are dropped, not shifted.
void CUGCtrl::ShiftRowData(long row, int delta)
{
    CUGGridInfo& g = *m_GI;
    auto shift = [&](long& r) {
        if (r >= row)
            r += delta;
    };
    // The current row itself was deleted: the number stays, so the next row becomes current.
    // Deleting the last of 10 rows gives min(9, 8) = 8, and an emptied grid gets -1.
    if (delta < 0 && g.m_currentRow == row) {
        g.m_currentRow = std::min(row, g.m_numberRows - 1);
        if (g.m_numberRows == 0)
            g.m_currentRow = -1;
    } else {
        shift(g.m_currentRow);
    }
    g.m_lastRow = -1;
    g.m_dragRow = -1;
    g.m_selection.clear();
}

// A row number equal to the count is allowed and appends. Otherwise m_rowHeights gets an entry in
// any case, but m_cells only when row lies inside it, since that vector may be shorter than the
// grid.
int CUGCtrl::InsertRow(long row)
{
    CUGGridInfo& g = *m_GI;
    if (row < 0 || row > g.m_numberRows)
        return UG_ERROR;
    if (row == g.m_numberRows)
        return AppendRow();
    g.m_numberRows++;
    g.m_rowHeights.insert(g.m_rowHeights.begin() + row, -1);
    if (row < static_cast<long>(g.m_cells.size()))
        g.m_cells.insert(g.m_cells.begin() + row, std::vector<CUGCell>());
    ShiftRowData(row, 1);
    if (m_paintingEnabled)
        Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::DeleteRow(long row)
{
    CUGGridInfo& g = *m_GI;
    if (row < 0 || row >= g.m_numberRows)
        return UG_ERROR;
    // An edit in this row is cancelled before the row goes; finishing it later would write the
    // text into whichever row has taken its number.
    if (IsEditing() && m_editRow == row)
        EditCancel();
    g.m_numberRows--;
    g.m_rowHeights.erase(g.m_rowHeights.begin() + row);
    if (row < static_cast<long>(g.m_cells.size()))
        g.m_cells.erase(g.m_cells.begin() + row);
    ShiftRowData(row, -1);
    g.m_topRow = std::min(g.m_topRow, LastTopRow());
    if (m_paintingEnabled)
        Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::AppendCol()
{
    return SetNumberCols(m_GI->m_numberCols + 1, m_paintingEnabled);
}

int CUGCtrl::InsertCol(int col)
{
    CUGGridInfo& g = *m_GI;
    if (col < 0 || col > g.m_numberCols)
        return UG_ERROR;
    g.m_numberCols++;
    g.m_colWidths.insert(g.m_colWidths.begin() + col, g.m_defColWidth);
    g.m_colDefaults.insert(g.m_colDefaults.begin() + col, CUGCell());
    // A stored row may be shorter than the grid; one that ends at or before col has nothing to
    // move.
    for (auto& r : g.m_cells)
        if (col < static_cast<int>(r.size()))
            r.insert(r.begin() + col, CUGCell());
    g.m_selection.clear();
    if (m_paintingEnabled)
        Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::DeleteCol(int col)
{
    CUGGridInfo& g = *m_GI;
    if (col < 0 || col >= g.m_numberCols)
        return UG_ERROR;
    g.m_numberCols--;
    g.m_colWidths.erase(g.m_colWidths.begin() + col);
    g.m_colDefaults.erase(g.m_colDefaults.begin() + col);
    for (auto& r : g.m_cells)
        if (col < static_cast<int>(r.size()))
            r.erase(r.begin() + col);
    // A current column past the new end moves to the last one, or to -1 when no columns are left.
    if (g.m_currentCol >= g.m_numberCols)
        g.m_currentCol = g.m_numberCols - 1;
    g.m_selection.clear();
    if (m_paintingEnabled)
        Changed(true);
    return UG_SUCCESS;
}

// Empties each sheet in turn by making it current, since SetNumberRows works through m_GI. The
// switches use update FALSE, and the layout is done once, after the old sheet is back.
void CUGCtrl::RemoveAllRows()
{
    const int current = m_sheet;
    for (int s = 0; s < GetNumberSheets(); ++s) {
        SetSheetNumber(s, FALSE);
        SetNumberRows(0, FALSE);
        m_GI->m_topRow = 0;
    }
    SetSheetNumber(current, FALSE);
    if (m_paintingEnabled)
        Changed(true);
}

// Negative numbers are side-heading columns: -1 is the one next to the cells and sits at index 0,
// -2 at index 1. SetRowHeight uses the same scheme for the top heading. A negative width is stored
// as 0, which hides the column.
int CUGCtrl::SetColWidth(int col, int width)
{
    CUGGridInfo& g = *m_GI;
    width = std::max(0, width);
    if (col >= 0 && col < g.m_numberCols)
        g.m_colWidths[static_cast<size_t>(col)] = width;
    else if (col < 0 && -col <= g.m_numberSideHdgCols)
        g.m_sideHdgWidths[static_cast<size_t>(-col - 1)] = width;
    else
        return UG_ERROR;
    if (m_paintingEnabled)
        Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::GetColWidth(int col) const
{
    const CUGGridInfo& g = *m_GI;
    if (col >= 0 && col < g.m_numberCols)
        return g.m_colWidths[static_cast<size_t>(col)];
    if (col < 0 && -col <= g.m_numberSideHdgCols)
        return g.m_sideHdgWidths[static_cast<size_t>(-col - 1)];
    return 0;
}

int CUGCtrl::SetRowHeight(long row, int height)
{
    CUGGridInfo& g = *m_GI;
    height = std::max(0, height);
    if (row >= 0 && row < g.m_numberRows)
        g.m_rowHeights[static_cast<size_t>(row)] = height;
    else if (row < 0 && -row <= g.m_numberTopHdgRows)
        g.m_topHdgHeights[static_cast<size_t>(-row - 1)] = height;
    else
        return UG_ERROR;
    if (m_paintingEnabled)
        Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::GetRowHeight(long row) const
{
    const CUGGridInfo& g = *m_GI;
    if (row >= 0 && row < g.m_numberRows) {
        const int h = g.m_rowHeights[static_cast<size_t>(row)];
        return h < 0 ? g.m_defRowHeight : h;
    }
    if (row < 0 && -row <= g.m_numberTopHdgRows)
        return g.m_topHdgHeights[static_cast<size_t>(-row - 1)];
    return 0;
}

int CUGCtrl::SetDefRowHeight(int height)
{
    m_GI->m_defRowHeight = std::max(1, height);
    if (m_paintingEnabled)
        Changed(true);
    return UG_SUCCESS;
}

// NULL brings back the grid's own font. The sheet keeps only the pointer, so the caller's font
// must live as long as it is used here.
void CUGCtrl::SetDefFont(CFont* font)
{
    m_GI->m_defFont = font != nullptr ? font : &m_font;
    if (m_paintingEnabled)
        Changed();
}

int CUGCtrl::SetTH_NumberRows(int rows)
{
    if (rows < 0)
        return UG_ERROR;
    CUGGridInfo& g = *m_GI;
    g.m_numberTopHdgRows = rows;
    // Added heading rows take the height of the row next to the cells, or 20 when there was none.
    const int h = g.m_topHdgHeights.empty() ? 20 : g.m_topHdgHeights.front();
    g.m_topHdgHeights.resize(static_cast<size_t>(rows), h);
    Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::SetTH_Height(int height)
{
    CUGGridInfo& g = *m_GI;
    const int n = g.m_numberTopHdgRows;
    if (n == 0)
        return UG_ERROR;
    // Shared out evenly; the top row takes what does not divide.
    for (int i = 0; i < n; ++i)
        g.m_topHdgHeights[static_cast<size_t>(i)] = height / n;
    // Index n - 1 is the top row. 50 shared by 3 rows gives 16, 16 and 18.
    g.m_topHdgHeights[static_cast<size_t>(n - 1)] += height % n;
    Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::GetTH_Height() const
{
    int h = 0;
    for (int v : m_GI->m_topHdgHeights)
        h += v;
    return h;
}

int CUGCtrl::SetTH_RowHeight(int row, int height)
{
    return SetRowHeight(row, height);
}

int CUGCtrl::SetSH_NumberCols(int cols)
{
    if (cols < 0)
        return UG_ERROR;
    CUGGridInfo& g = *m_GI;
    g.m_numberSideHdgCols = cols;
    const int w = g.m_sideHdgWidths.empty() ? 30 : g.m_sideHdgWidths.front();
    g.m_sideHdgWidths.resize(static_cast<size_t>(cols), w);
    Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::SetSH_Width(int width)
{
    CUGGridInfo& g = *m_GI;
    const int n = g.m_numberSideHdgCols;
    // With no side-heading columns a width of 0 is already true and counts as success.
    if (n == 0)
        return width == 0 ? UG_SUCCESS : UG_ERROR;
    for (int i = 0; i < n; ++i)
        g.m_sideHdgWidths[static_cast<size_t>(i)] = width / n;
    g.m_sideHdgWidths[static_cast<size_t>(n - 1)] += width % n;
    Changed(true);
    return UG_SUCCESS;
}

int CUGCtrl::GetSH_Width() const
{
    int w = 0;
    for (int v : m_GI->m_sideHdgWidths)
        w += v;
    return w;
}

int CUGCtrl::SetSH_ColWidth(int col, int width)
{
    return SetColWidth(col, width);
}

int CUGCtrl::SetUserSizingMode(int mode)
{
    // 0 turns sizing by the mouse off. With 2 the column or row follows the pointer during the
    // drag; other values show only a line and change the size on release.
    m_GI->m_userSizingMode = mode;
    return UG_SUCCESS;
}

int CUGCtrl::EnableExcelBorders(BOOL state)
{
    m_GI->m_excelBorders = state;
    Changed();
    return UG_SUCCESS;
}

// The result names the test that failed: 1 when the start lies before the side headings, 2 when
// the end lies past the last column, 3 when the two are in the wrong order.
int CUGCtrl::CheckBestFitRange(int startCol, int endCol) const
{
    if (startCol < -m_GI->m_numberSideHdgCols)
        return 1;
    if (endCol >= m_GI->m_numberCols)
        return 2;
    if (startCol > endCol)
        return 3;
    return UG_SUCCESS;
}

// Sets each column to the widest size its cells ask for. It measures every row through
// GetCellIndirect, so the time grows with the row count and OnGetCell runs for each cell.
int CUGCtrl::BestFit(int startCol, int endCol, int, int flag)
{
    CUGGridInfo& g = *m_GI;
    if (const int bad = CheckBestFitRange(startCol, endCol); bad != UG_SUCCESS)
        return bad;
    if (GetSafeHwnd() == nullptr)
        return UG_SUCCESS;
    CClientDC dc(this);
    for (int col = startCol; col <= endCol; ++col) {
        int best = 0;
        auto measure = [&](long row) {
            CUGCell cell;
            GetCellIndirect(col, row, &cell);
            // The present width goes in because multi-line text wraps at it.
            CSize size(GetColWidth(col), 0);
            GetCellType(cell.GetCellType())->GetBestSize(&dc, &size, &cell);
            best = std::max<int>(best, size.cx);
        };
        if ((flag & UG_BESTFIT_TOPHEADINGS) != 0)
            for (int r = 1; r <= g.m_numberTopHdgRows; ++r)
                measure(-r);
        for (long row = 0; row < g.m_numberRows; ++row)
            measure(row);
        // A column with nothing measured keeps its width instead of shrinking to 0.
        if (best > 0)
            SetColWidth(col, best);
    }
    AdjustComponentSizes();
    RedrawAll();
    return UG_SUCCESS;
}

// ---- Layout ----

int CUGCtrl::ColLeft(int col) const
{
    // Counts from the first column shown, which starts at m_layout.cells.left. With the cells at
    // 30, columns 60 wide and m_leftCol 2, column 4 gives 150 and column 1 gives -30. col must be
    // a data column.
    const CUGGridInfo& g = *m_GI;
    int x = m_layout.cells.left;
    if (col >= g.m_leftCol) {
        for (int c = g.m_leftCol; c < col; ++c)
            x += g.m_colWidths[static_cast<size_t>(c)];
    } else {
        for (int c = col; c < g.m_leftCol; ++c)
            x -= g.m_colWidths[static_cast<size_t>(c)];
    }
    return x;
}

// Walks down from the top row and stops at the bottom edge, so a far row does not cost a walk over
// all rows between. A row past the edge gets bottom + 1, which GetCellRect takes as not visible.
// Rows above the top row give positions above the cells.
int CUGCtrl::RowTop(long row) const
{
    int y = m_layout.cells.top;
    if (row >= m_GI->m_topRow) {
        for (long r = m_GI->m_topRow; r < row && y < m_layout.cells.bottom + 1; ++r)
            y += GetRowHeight(r);
        if (y >= m_layout.cells.bottom + 1)
            return m_layout.cells.bottom + 1;   // past the bottom edge
    } else {
        for (long r = row; r < m_GI->m_topRow; ++r)
            y -= GetRowHeight(r);
    }
    return y;
}

// Counts rows from fromRow down until the cells' height is used up; fullOnly decides whether a row
// cut off at the bottom counts. At height 100 with rows of 40, two fit fully, and three count
// otherwise. The result can be 0, so callers that need a page size raise it to 1.
long CUGCtrl::RowsThatFit(long fromRow, bool fullOnly) const
{
    const int height = m_layout.cells.Height();
    int y = 0;
    long n = 0;
    for (long r = fromRow; r < m_GI->m_numberRows; ++r) {
        y += GetRowHeight(r);
        if (y > height) {
            if (!fullOnly)
                ++n;
            break;
        }
        ++n;
    }
    return n;
}

int CUGCtrl::ColsThatFit(int fromCol, bool fullOnly) const
{
    const int width = m_layout.cells.Width();
    int x = 0;
    int n = 0;
    for (int c = fromCol; c < m_GI->m_numberCols; ++c) {
        x += m_GI->m_colWidths[static_cast<size_t>(c)];
        if (x > width) {
            if (!fullOnly)
                ++n;
            break;
        }
        ++n;
    }
    return n;
}

// Adds heights from the last row upwards until they no longer fit. With 10 rows of 20 and a height
// of 90, rows 9 to 6 take 80 and row 5 overflows, so the result is 6. The min covers a last row
// taller than the view, which must still be reachable. When everything fits, or there are no rows,
// the result is 0.
long CUGCtrl::LastTopRow() const
{
    // The top row that shows the last row at the bottom.
    const int height = m_layout.cells.Height();
    int y = 0;
    long r = m_GI->m_numberRows - 1;
    for (; r >= 0; --r) {
        y += GetRowHeight(r);
        if (y > height)
            return std::min(r + 1, m_GI->m_numberRows - 1);
    }
    return 0;
}

int CUGCtrl::LastLeftCol() const
{
    const int width = m_layout.cells.Width();
    int x = 0;
    int c = m_GI->m_numberCols - 1;
    for (; c >= 0; --c) {
        x += m_GI->m_colWidths[static_cast<size_t>(c)];
        if (x > width)
            return std::min(c + 1, m_GI->m_numberCols - 1);
    }
    return 0;
}

// Divides the client area and decides which scroll bars are shown. It moves nothing on screen;
// AdjustComponentSizes places the bars by the result. Headings and cells all start from the
// corner's right and bottom edges, which keeps them aligned.
void CUGCtrl::ComputeLayout()
{
    Layout& l = m_layout;
    GetClientRect(&l.client);
    const int thH = GetTH_Height();
    const int shW = GetSH_Width();
    const int sbW = ::GetSystemMetrics(SM_CXVSCROLL);
    const int sbH = ::GetSystemMetrics(SM_CYHSCROLL);
    const bool tabs = m_tabs.GetCount() > 0;
    // Does everything fit? The bars take room from each other.
    long totalH = 0;
    // The sum may stop once it exceeds the client height, because that already settles that the
    // rows do not fit.
    for (long r = 0; r < m_GI->m_numberRows && totalH <= l.client.Height(); ++r)
        totalH += GetRowHeight(r);
    long totalW = 0;
    for (int w : m_GI->m_colWidths)
        totalW += w;
    // With tabs the bottom strip is taken in any case, so it is subtracted up front. Without them
    // it exists only if the horizontal bar does, which is not known yet.
    const int availH0 = l.client.Height() - thH - (tabs ? std::max(sbH, kTabBarHeight) : 0);
    const int availW0 = l.client.Width() - shW;
    // Each bar can force the other. Say the client is 300 by 200, headings take 30 and 20, bars
    // are 16, rows add up to 175 and columns to 290. The rows fit in 180, but the columns do not
    // fit in 270; the horizontal bar then leaves 164 for the rows, so the vertical bar is needed
    // as well.
    bool showV = totalH > availH0;
    bool showH = totalW > availW0 - (showV ? sbW : 0);
    if (!showV && showH && !tabs)
        showV = totalH > availH0 - sbH;
    l.showV = showV;
    l.showH = showH;
    const int bottomBar = tabs ? std::max(sbH, kTabBarHeight) : (showH ? sbH : 0);
    const int right = l.client.right - (showV ? sbW : 0);
    const int bottom = l.client.bottom - bottomBar;
    l.corner = CRect(l.client.left, l.client.top, l.client.left + shW, l.client.top + thH);
    l.topHdg = CRect(l.corner.right, l.client.top, right, l.corner.bottom);
    l.sideHdg = CRect(l.client.left, l.corner.bottom, l.corner.right, bottom);
    l.cells = CRect(l.corner.right, l.corner.bottom, right, bottom);
    l.vScroll = showV ? CRect(right, l.client.top, l.client.right, bottom) : CRect();
    const int tabW = tabs ? std::min(m_tabs.GetWidth(), l.client.Width()) : 0;
    l.tabs = tabs ? CRect(l.client.left, bottom, l.client.left + tabW, l.client.bottom) : CRect();
    l.hScroll = showH ? CRect(l.client.left + tabW, bottom, right, l.client.bottom) : CRect();
}

// The order matters: LastTopRow and LastLeftCol read m_layout, so the layout comes before the
// scroll position is limited, and the bars come last because their page and position depend on
// both.
void CUGCtrl::AdjustComponentSizes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    ComputeLayout();
    m_GI->m_topRow = std::max(0L, std::min(m_GI->m_topRow, LastTopRow()));
    m_GI->m_leftCol = std::max(0, std::min(m_GI->m_leftCol, LastLeftCol()));
    if (m_vScroll.GetSafeHwnd() != nullptr) {
        const CRect& v = m_layout.vScroll;
        m_vScroll.SetWindowPos(nullptr, v.left, v.top, v.Width(), v.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_vScroll.ShowWindow(m_layout.showV ? SW_SHOWNA : SW_HIDE);
        const CRect& h = m_layout.hScroll;
        m_hScroll.SetWindowPos(nullptr, h.left, h.top, h.Width(), h.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_hScroll.ShowWindow(m_layout.showH ? SW_SHOWNA : SW_HIDE);
    }
    UpdateScrollBars();
}

void CUGCtrl::UpdateScrollBars()
{
    if (m_vScroll.GetSafeHwnd() == nullptr)
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range counts rows, not pixels, and the page is the number of rows fully in view. A
    // scroll bar lets its position go no further than nMax - nPage + 1: with 100 rows and 10 in
    // view that is 99 - 10 + 1 = 90, where row 99 is the bottom one.
    si.nMax = std::max(0L, m_GI->m_numberRows - 1);
    si.nPage = static_cast<UINT>(std::max(1L, RowsThatFit(m_GI->m_topRow, true)));
    si.nPos = static_cast<int>(m_GI->m_topRow);
    m_vScroll.SetScrollInfo(&si, m_paintingEnabled);
    si.nMax = std::max(0, m_GI->m_numberCols - 1);
    si.nPage = static_cast<UINT>(std::max(1, ColsThatFit(m_GI->m_leftCol, true)));
    si.nPos = m_GI->m_leftCol;
    m_hScroll.SetScrollInfo(&si, m_paintingEnabled);
}

void CUGCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    AdjustComponentSizes();
}

// ---- Cells ----

const CUGCell* CUGCtrl::FindCell(int col, long row) const
{
    // Reads without creating anything; NULL means that the cell has no storage or lies outside the
    // grid. Headings sit in a map keyed by column and row, as either number may be negative; data
    // cells sit in a vector per row that may stop short of the grid's size.
    const CUGGridInfo& g = *m_GI;
    if (col < 0 || row < 0) {
        auto it = g.m_headingCells.find({col, row});
        return it != g.m_headingCells.end() ? &it->second : nullptr;
    }
    if (col >= g.m_numberCols || row >= g.m_numberRows || row >= static_cast<long>(g.m_cells.size()))
        return nullptr;
    const auto& r = g.m_cells[static_cast<size_t>(row)];
    return col < static_cast<int>(r.size()) ? &r[static_cast<size_t>(col)] : nullptr;
}

// The writing side of FindCell. With create set it makes room for a cell inside the grid, and NULL
// then means outside the grid. The pointer is good only until storage changes, because growing
// m_cells or a row can move the cells.
CUGCell* CUGCtrl::StoredCell(int col, long row, bool create)
{
    CUGGridInfo& g = *m_GI;
    if (col < 0 || row < 0) {
        if (-col > g.m_numberSideHdgCols || -row > g.m_numberTopHdgRows || col >= g.m_numberCols ||
            row >= g.m_numberRows)
            return nullptr;
        if (!create) {
            auto it = g.m_headingCells.find({col, row});
            return it != g.m_headingCells.end() ? &it->second : nullptr;
        }
        return &g.m_headingCells[{col, row}];
    }
    if (col >= g.m_numberCols || row >= g.m_numberRows)
        return nullptr;
    if (row >= static_cast<long>(g.m_cells.size())) {
        if (!create)
            return nullptr;
        g.m_cells.resize(static_cast<size_t>(row) + 1);
    }
    auto& r = g.m_cells[static_cast<size_t>(row)];
    if (col >= static_cast<int>(r.size())) {
        if (!create)
            return nullptr;
        r.resize(static_cast<size_t>(g.m_numberCols));
    }
    return &r[static_cast<size_t>(col)];
}

// Gives what was stored in the cell itself, without defaults or OnGetCell. A cell never written
// comes back empty with success; only a position outside the grid is an error.
int CUGCtrl::GetCell(int col, long row, CUGCell* cell) const
{
    const CUGGridInfo& g = *m_GI;
    const bool inside = col < g.m_numberCols && row < g.m_numberRows && -col <= g.m_numberSideHdgCols &&
                        -row <= g.m_numberTopHdgRows;
    if (!inside) {
        cell->ClearAll();
        return UG_ERROR;
    }
    const CUGCell* stored = FindCell(col, row);
    if (stored != nullptr)
        *cell = *stored;
    else
        cell->ClearAll();
    return UG_SUCCESS;
}

// Replaces the whole stored cell, including properties the new one does not set. To change one
// property, read the cell with GetCell first, as FinishEdit does, or use a QuickSet method.
// Nothing is redrawn.
int CUGCtrl::SetCell(int col, long row, CUGCell* cell)
{
    CUGCell* stored = StoredCell(col, row, true);
    if (stored == nullptr)
        return UG_ERROR;
    *stored = *cell;
    return UG_SUCCESS;
}

// Clears the cell but leaves its slot, so its neighbours do not move and the defaults show through
// again.
int CUGCtrl::DeleteCell(int col, long row)
{
    CUGCell* stored = StoredCell(col, row, false);
    if (stored == nullptr)
        return UG_ERROR;
    stored->ClearAll();
    return UG_SUCCESS;
}

// Builds the cell as it is shown, from general to specific: the grid or heading default, the
// column default (not for headings), the stored cell, and last OnGetCell, which can overrule them
// all. AddInfoFrom takes only the properties a layer sets, so a cell that stores just a text keeps
// its column's colour. The steps must stay in this order.
int CUGCtrl::GetCellIndirect(int col, long row, CUGCell* cell)
{
    const CUGGridInfo& g = *m_GI;
    const bool heading = col < 0 || row < 0;
    *cell = heading ? g.m_headingDefault : g.m_gridDefault;
    if (!heading && col < g.m_numberCols)
        cell->AddInfoFrom(g.m_colDefaults[static_cast<size_t>(col)]);
    if (const CUGCell* stored = FindCell(col, row))
        cell->AddInfoFrom(*stored);
    OnGetCell(col, row, cell);
    return UG_SUCCESS;
}

int CUGCtrl::GetColDefault(int col, CUGCell* cell) const
{
    if (col < 0 || col >= m_GI->m_numberCols) {
        cell->ClearAll();
        return UG_ERROR;
    }
    *cell = m_GI->m_colDefaults[static_cast<size_t>(col)];
    return UG_SUCCESS;
}

int CUGCtrl::SetColDefault(int col, CUGCell* cell)
{
    if (col < 0 || col >= m_GI->m_numberCols)
        return UG_ERROR;
    m_GI->m_colDefaults[static_cast<size_t>(col)] = *cell;
    return UG_SUCCESS;
}

int CUGCtrl::GetGridDefault(CUGCell* cell) const
{
    *cell = m_GI->m_gridDefault;
    return UG_SUCCESS;
}

int CUGCtrl::SetGridDefault(CUGCell* cell)
{
    m_GI->m_gridDefault = *cell;
    return UG_SUCCESS;
}

int CUGCtrl::GetHeadingDefault(CUGCell* cell) const
{
    *cell = m_GI->m_headingDefault;
    return UG_SUCCESS;
}

int CUGCtrl::SetHeadingDefault(CUGCell* cell)
{
    m_GI->m_headingDefault = *cell;
    return UG_SUCCESS;
}

// Each QuickSet method writes one property into the stored cell, making that cell if needed. None
// of them redraws, so many cells can be filled before the caller repaints.
#define UG_QUICKSET(Name, Type, Call)                  \
    int CUGCtrl::Name(int col, long row, Type value)   \
    {                                                  \
        CUGCell* cell = StoredCell(col, row, true);    \
        if (cell == nullptr)                           \
            return UG_ERROR;                           \
        cell->Call(value);                             \
        return UG_SUCCESS;                             \
    }

UG_QUICKSET(QuickSetText, LPCTSTR, SetText)
UG_QUICKSET(QuickSetNumber, double, SetNumber)
UG_QUICKSET(QuickSetBool, BOOL, SetBool)
UG_QUICKSET(QuickSetLabelText, LPCTSTR, SetLabelText)
UG_QUICKSET(QuickSetToolTip, LPCTSTR, SetToolTip)
UG_QUICKSET(QuickSetTextColor, COLORREF, SetTextColor)
UG_QUICKSET(QuickSetBackColor, COLORREF, SetBackColor)
UG_QUICKSET(QuickSetHTextColor, COLORREF, SetHTextColor)
UG_QUICKSET(QuickSetHBackColor, COLORREF, SetHBackColor)
UG_QUICKSET(QuickSetAlignment, short, SetAlignment)
UG_QUICKSET(QuickSetBorder, short, SetBorder)
UG_QUICKSET(QuickSetFont, CFont*, SetFont)
UG_QUICKSET(QuickSetBitmap, CBitmap*, SetBitmap)
UG_QUICKSET(QuickSetCellTypeEx, long, SetCellTypeEx)
UG_QUICKSET(QuickSetParam, LONG_PTR, SetParam)
UG_QUICKSET(QuickSetReadOnly, BOOL, SetReadOnly)

#undef UG_QUICKSET

int CUGCtrl::QuickSetCellType(int col, long row, long type)
{
    CUGCell* cell = StoredCell(col, row, true);
    if (cell == nullptr)
        return UG_ERROR;
    cell->SetCellType(static_cast<int>(type));
    return UG_SUCCESS;
}

// Reads the stored cell only; a text from a default or from OnGetCell is not seen here, while
// GetText does see it. The pointer refers to the cell's own text, so copy it before the cell
// changes.
LPCTSTR CUGCtrl::QuickGetText(int col, long row) const
{
    const CUGCell* cell = FindCell(col, row);
    return cell != nullptr ? cell->GetText() : "";
}

int CUGCtrl::QuickGetText(int col, long row, CString* string) const
{
    const CUGCell* cell = FindCell(col, row);
    *string = cell != nullptr ? cell->GetText() : "";
    return cell != nullptr ? UG_SUCCESS : UG_ERROR;
}

CString CUGCtrl::GetText(int col, long row)
{
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    return CString(cell.GetText());
}

// ---- Cell types ----

long CUGCtrl::AddCellType(CUGCellType* type)
{
    // The index returned here is what cells keep as their cell type. Adding the same type again
    // gives the index it already has, and a slot freed by RemoveCellType is used before the list
    // grows.
    if (type == nullptr)
        return -1;
    for (size_t i = 0; i < m_cellTypes.size(); ++i)
        if (m_cellTypes[i] == type)
            return static_cast<long>(i);
    for (size_t i = 0; i < m_cellTypes.size(); ++i)
        if (m_cellTypes[i] == nullptr) {
            m_cellTypes[i] = type;
            type->SetCtrl(this, static_cast<long>(i));
            return static_cast<long>(i);
        }
    m_cellTypes.push_back(type);
    type->SetCtrl(this, static_cast<long>(m_cellTypes.size() - 1));
    return static_cast<long>(m_cellTypes.size() - 1);
}

// The slot is emptied rather than erased, since erasing would shift the indexes that cells hold.
// The grid's own types, up to the arrow, cannot be removed. Cells that still carry the index are
// handled by the normal type until the slot is taken again.
int CUGCtrl::RemoveCellType(long index)
{
    if (index <= UGCT_ARROW || index >= static_cast<long>(m_cellTypes.size()))
        return UG_ERROR;
    m_cellTypes[static_cast<size_t>(index)] = nullptr;
    return UG_SUCCESS;
}

// An index out of range or an emptied slot gives the normal type, so callers may use the result
// without a NULL check.
CUGCellType* CUGCtrl::GetCellType(long index) const
{
    if (index >= 0 && index < static_cast<long>(m_cellTypes.size()) && m_cellTypes[static_cast<size_t>(index)])
        return m_cellTypes[static_cast<size_t>(index)];
    return m_normalType.get();
}

// ---- Current cell and selection ----

void CUGCtrl::ClearCurrentCell()
{
    // -1 means no cell. The drag start goes too, so a later extending move begins a new block
    // instead of reaching back to a cell that may be gone.
    CUGGridInfo& g = *m_GI;
    g.m_currentCol = g.m_currentRow = -1;
    g.m_lastCol = g.m_lastRow = -1;
    g.m_dragCol = g.m_dragRow = -1;
}

void CUGCtrl::EnsureVisible(int col, long row)
{
    // Scrolls by as little as needed: a row above the view becomes the top row, one below it
    // becomes the bottom one, and one fully in view changes nothing. Only m_topRow and m_leftCol
    // are set here, not the scroll bars.
    CUGGridInfo& g = *m_GI;
    if (row >= 0 && row < g.m_numberRows) {
        if (row < g.m_topRow) {
            g.m_topRow = row;
        } else {
            const long fit = std::max(1L, RowsThatFit(g.m_topRow, true));
            if (row >= g.m_topRow + fit) {
                // The row at the bottom: step the top down until it fits.
                long top = row;
                int y = GetRowHeight(row);
                // With a height of 100, rows of 20 and row 12 wanted, the sum reaches 100 at top
                // row 8, so rows 8 to 12 fill the view. A row taller than the view becomes the top
                // row itself.
                while (top > 0 && y + GetRowHeight(top - 1) <= m_layout.cells.Height()) {
                    --top;
                    y += GetRowHeight(top);
                }
                g.m_topRow = top;
            }
        }
    }
    if (col >= 0 && col < g.m_numberCols) {
        if (col < g.m_leftCol) {
            g.m_leftCol = col;
        } else {
            const int fit = std::max(1, ColsThatFit(g.m_leftCol, true));
            if (col >= g.m_leftCol + fit) {
                int left = col;
                int x = g.m_colWidths[static_cast<size_t>(col)];
                while (left > 0 && x + g.m_colWidths[static_cast<size_t>(left - 1)] <= m_layout.cells.Width()) {
                    --left;
                    x += g.m_colWidths[static_cast<size_t>(left)];
                }
                g.m_leftCol = left;
            }
        }
    }
}

// The path by which clicks, keys and GotoCell change the current cell. Positions past the edges
// are pulled in, so callers may pass one step too far. extend stretches the last selected block
// from the drag start, and add keeps the blocks already there. UG_ERROR means that the grid is
// empty or that OnCanMove refused.
int CUGCtrl::MoveTo(int col, long row, bool extend, bool add, bool)
{
    CUGGridInfo& g = *m_GI;
    if (g.m_numberCols == 0 || g.m_numberRows == 0)
        return UG_ERROR;
    col = std::max(0, std::min(col, g.m_numberCols - 1));
    row = std::max(0L, std::min(row, g.m_numberRows - 1));
    const int oldCol = g.m_currentCol;
    const long oldRow = g.m_currentRow;
    // Moving to the cell that is already current asks nothing and reports no change, but still
    // resets or extends the selection.
    if (col != oldCol || row != oldRow) {
        if (!OnCanMove(oldCol, oldRow, col, row))
            return UG_ERROR;
        if (IsEditing())
            FinishEdit(FALSE);
    }
    g.m_lastCol = oldCol;
    g.m_lastRow = oldRow;
    g.m_currentCol = col;
    g.m_currentRow = row;
    if (g.m_multiSelectMode != UG_MULTISELECT_OFF) {
        const bool rows = g.m_highlightRow || g.m_multiSelectMode == UG_MULTISELECT_ROW;
        // A plain move starts a new block and remembers its cell as the drag start. An extending
        // move needs such a start; without one it begins a block as well.
        if (!extend || g.m_dragRow < 0) {
            if (!add)
                g.m_selection.clear();
            g.m_dragCol = col;
            g.m_dragRow = row;
            g.m_selection.push_back({rows ? 0 : col, row, rows ? g.m_numberCols - 1 : col, row});
        } else {
            // Shift: the last block reaches from the drag start to here.
            if (g.m_selection.empty())
                g.m_selection.push_back({});
            // The block is rebuilt from the drag start each time, so it can shrink and turn round.
            // Started at row 5, a move to 8 gives rows 5 to 8, and a further one to 3 gives 3 to
            // 5.
            CUGGridInfo::Block& b = g.m_selection.back();
            b.col1 = rows ? 0 : std::min(g.m_dragCol, col);
            b.col2 = rows ? g.m_numberCols - 1 : std::max(g.m_dragCol, col);
            b.row1 = std::min(g.m_dragRow, row);
            b.row2 = std::max(g.m_dragRow, row);
        }
    }
    const long oldTop = g.m_topRow;
    const int oldLeft = g.m_leftCol;
    EnsureVisible(col, row);
    if (oldTop != g.m_topRow || oldLeft != g.m_leftCol)
        UpdateScrollBars();
    // The change calls come after position, selection and scroll position are in place, so
    // handlers see the finished state. The order is cell, column, row.
    if (col != oldCol || row != oldRow) {
        OnCellChange(oldCol, col, oldRow, row);
        if (col != oldCol)
            OnColChange(oldCol, col);
        if (row != oldRow)
            OnRowChange(oldRow, row);
    }
    RedrawAll();
    return UG_SUCCESS;
}

// Unlike in MoveTo, a position outside the grid is refused and not pulled in.
int CUGCtrl::GotoCell(int col, long row)
{
    if (col < 0 || col >= m_GI->m_numberCols || row < 0 || row >= m_GI->m_numberRows)
        return UG_ERROR;
    return MoveTo(col, row, false, false, false);
}

int CUGCtrl::GotoRow(long row)
{
    return GotoCell(std::max(0, m_GI->m_currentCol), row);
}

int CUGCtrl::GotoCol(int col)
{
    return GotoCell(col, std::max(0L, m_GI->m_currentRow));
}

// Without a current cell the step counts from row 0, so a delta of 1 leads to row 1. Steps past
// the end stop at the last row.
int CUGCtrl::MoveCurrentRow(long delta)
{
    return MoveTo(std::max(0, m_GI->m_currentCol), std::max(0L, m_GI->m_currentRow) + delta, false, false, false);
}

int CUGCtrl::MoveCurrentCol(int delta)
{
    return MoveTo(std::max(0, m_GI->m_currentCol) + delta, std::max(0L, m_GI->m_currentRow), false, false, false);
}

// 0 is accepted for a grid without rows. A row beyond LastTopRow is accepted too but stops there,
// so no empty space opens below the last row.
int CUGCtrl::SetTopRow(long row)
{
    if (row < 0 || row >= std::max(1L, m_GI->m_numberRows))
        return UG_ERROR;
    m_GI->m_topRow = std::min(row, LastTopRow());
    UpdateScrollBars();
    RedrawAll();
    return UG_SUCCESS;
}

int CUGCtrl::SetLeftCol(int col)
{
    if (col < 0 || col >= std::max(1, m_GI->m_numberCols))
        return UG_ERROR;
    m_GI->m_leftCol = std::min(col, LastLeftCol());
    UpdateScrollBars();
    RedrawAll();
    return UG_SUCCESS;
}

// Counts a row that is cut off at the bottom: from top row 20 with 5 rows in view, the last one
// partly, the result is 24.
long CUGCtrl::GetBottomRow()
{
    return m_GI->m_topRow + std::max(1L, RowsThatFit(m_GI->m_topRow, false)) - 1;
}

int CUGCtrl::GetRightCol()
{
    return m_GI->m_leftCol + std::max(1, ColsThatFit(m_GI->m_leftCol, false)) - 1;
}

int CUGCtrl::SetMultiSelectMode(int mode)
{
    m_GI->m_multiSelectMode = mode;
    m_GI->m_selection.clear();
    return UG_SUCCESS;
}

int CUGCtrl::SetHighlightRow(int mode, BOOL)
{
    m_GI->m_highlightRow = mode;
    Changed();
    return UG_SUCCESS;
}

int CUGCtrl::SetCurrentCellMode(int mode)
{
    m_GI->m_currentCellMode = mode;
    Changed();
    return UG_SUCCESS;
}

int CUGCtrl::Select(int col, long row)
{
    return SelectRange(col, row, col, row);
}

// Adds a block to those already there. The corners may come in any order, and the part outside the
// grid is cut off; it is an error if nothing is left or multiple selection is off. The current
// cell does not move.
int CUGCtrl::SelectRange(int startCol, long startRow, int endCol, long endRow)
{
    CUGGridInfo& g = *m_GI;
    if (g.m_multiSelectMode == UG_MULTISELECT_OFF)
        return UG_ERROR;
    const int c1 = std::max(0, std::min(startCol, endCol));
    const int c2 = std::min(g.m_numberCols - 1, std::max(startCol, endCol));
    const long r1 = std::max(0L, std::min(startRow, endRow));
    const long r2 = std::min(g.m_numberRows - 1, std::max(startRow, endRow));
    if (c1 > c2 || r1 > r2)
        return UG_ERROR;
    g.m_selection.push_back({c1, r1, c2, r2});
    RedrawAll();
    return UG_SUCCESS;
}

int CUGCtrl::ClearSelections()
{
    m_GI->m_selection.clear();
    RedrawAll();
    return UG_SUCCESS;
}

// With multiple selection on, only the blocks count, and blockNum gets the first that holds the
// cell. With it off, the current cell counts, or its whole row when rows are highlighted, and
// blockNum is left alone.
int CUGCtrl::IsSelected(int col, long row, int* blockNum) const
{
    const CUGGridInfo& g = *m_GI;
    if (g.m_multiSelectMode != UG_MULTISELECT_OFF) {
        for (size_t i = 0; i < g.m_selection.size(); ++i) {
            const auto& b = g.m_selection[i];
            if (col >= b.col1 && col <= b.col2 && row >= b.row1 && row <= b.row2) {
                if (blockNum != nullptr)
                    *blockNum = static_cast<int>(i);
                return TRUE;
            }
        }
        return FALSE;
    }
    if (row != g.m_currentRow || row < 0)
        return FALSE;
    return (col == g.m_currentCol || g.m_highlightRow) ? TRUE : FALSE;
}

int CUGCtrl::EnumFirstSelected(int* col, long* row)
{
    *col = -1;
    *row = 0;
    return EnumNextSelected(col, row);
}

// The caller passes the last cell found back in. Only the first row starts after *col; the loop
// sets c to 0 for the rows below. UG_ERROR ends the walk and leaves both values as they were. A
// cell in several blocks is found once.
int CUGCtrl::EnumNextSelected(int* col, long* row)
{
    // Row by row from the cell after (col, row).
    const CUGGridInfo& g = *m_GI;
    int c = *col + 1;
    for (long r = *row; r < g.m_numberRows; ++r, c = 0) {
        for (; c < g.m_numberCols; ++c)
            if (IsSelected(c, r)) {
                *col = c;
                *row = r;
                return UG_SUCCESS;
            }
    }
    return UG_ERROR;
}

int CUGCtrl::SetVScrollMode(int mode)
{
    m_GI->m_vScrollMode = mode;
    return UG_SUCCESS;
}

int CUGCtrl::SetHScrollMode(int mode)
{
    m_GI->m_hScrollMode = mode;
    return UG_SUCCESS;
}

// ---- Drawing ----

void CUGCtrl::EnablePainting(BOOL state)
{
    m_paintingEnabled = state;
    if (state && GetSafeHwnd() != nullptr)
        AdjustComponentSizes();
}

// UpdateWindow paints at once instead of when the message queue runs empty, so a long series of
// changes is better done with painting off.
void CUGCtrl::RedrawAll()
{
    if (!m_paintingEnabled || GetSafeHwnd() == nullptr)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

void CUGCtrl::RedrawRange(int startCol, long startRow, int endCol, long endRow)
{
    if (!m_paintingEnabled || GetSafeHwnd() == nullptr)
        return;
    CRect a;
    CRect b;
    const BOOL ha = GetCellRect(startCol, startRow, &a);
    const BOOL hb = GetCellRect(endCol, endRow, &b);
    if (!ha && !hb)
        return;
    CRect u = ha && hb ? CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                               std::max(a.bottom, b.bottom))
                       : (ha ? a : b);
    InvalidateRect(&u, FALSE);
    UpdateWindow();
}

void CUGCtrl::RedrawCell(int col, long row)
{
    RedrawRange(col, row, col, row);
}

void CUGCtrl::RedrawRow(long row)
{
    if (!m_paintingEnabled || GetSafeHwnd() == nullptr)
        return;
    const int top = RowTop(row);
    CRect r(m_layout.client.left, top, m_layout.cells.right, top + GetRowHeight(row));
    r.IntersectRect(&r, &m_layout.client);
    InvalidateRect(&r, FALSE);
    UpdateWindow();
}

void CUGCtrl::RedrawCol(int col)
{
    if (!m_paintingEnabled || GetSafeHwnd() == nullptr)
        return;
    const int left = ColLeft(col);
    CRect r(left, m_layout.client.top, left + GetColWidth(col), m_layout.cells.bottom);
    InvalidateRect(&r, FALSE);
    UpdateWindow();
}

// Works from m_layout, so the layout must be up to date. FALSE means that the cell does not exist
// or is scrolled out, and rect is then left as it was. A cell cut off at the right or bottom still
// gets its full rectangle, which may reach past its area.
BOOL CUGCtrl::GetCellRect(int col, long row, RECT* rect)
{
    const CUGGridInfo& g = *m_GI;
    if (col >= g.m_numberCols || row >= g.m_numberRows || -col > g.m_numberSideHdgCols ||
        -row > g.m_numberTopHdgRows)
        return FALSE;
    CRect r;
    if (col >= 0) {
        if (col < g.m_leftCol)
            return FALSE;
        r.left = ColLeft(col);
        r.right = r.left + g.m_colWidths[static_cast<size_t>(col)];
    } else {
        // Side heading columns: -1 is the one next to the cells.
        int x = m_layout.sideHdg.right;
        for (int c = -1; c >= col; --c) {
            r.right = x;
            x -= g.m_sideHdgWidths[static_cast<size_t>(-c - 1)];
            r.left = x;
        }
    }
    if (row >= 0) {
        if (row < g.m_topRow)
            return FALSE;
        r.top = RowTop(row);
        r.bottom = r.top + GetRowHeight(row);
    } else {
        int y = m_layout.topHdg.bottom;
        for (long rr = -1; rr >= row; --rr) {
            r.bottom = y;
            y -= g.m_topHdgHeights[static_cast<size_t>(-rr - 1)];
            r.top = y;
        }
    }
    const CRect& area = col >= 0 ? (row >= 0 ? m_layout.cells : m_layout.topHdg)
                                 : (row >= 0 ? m_layout.sideHdg : m_layout.corner);
    if (r.left >= area.right || r.top >= area.bottom)
        return FALSE;
    *rect = r;
    return TRUE;
}

// Finds column and row separately: the area hit tells whether to walk the data cells from the
// scroll position or the headings from the cells outwards. Hidden columns and rows have size 0 and
// match no point. Empty space past the last column or row is an error, and col and row then keep
// their values.
int CUGCtrl::GetCellFromPoint(int x, int y, int* col, long* row)
{
    const CUGGridInfo& g = *m_GI;
    const CPoint pt(x, y);
    const bool inCells = m_layout.cells.PtInRect(pt) != FALSE;
    const bool inTop = m_layout.topHdg.PtInRect(pt) != FALSE;
    const bool inSide = m_layout.sideHdg.PtInRect(pt) != FALSE;
    const bool inCorner = m_layout.corner.PtInRect(pt) != FALSE;
    if (!inCells && !inTop && !inSide && !inCorner)
        return UG_ERROR;
    int c = UG_NOCELL;
    if (inCells || inTop) {
        int left = m_layout.cells.left;
        for (int i = g.m_leftCol; i < g.m_numberCols; ++i) {
            const int w = g.m_colWidths[static_cast<size_t>(i)];
            if (x >= left && x < left + w) {
                c = i;
                break;
            }
            left += w;
            if (left > m_layout.cells.right)
                break;
        }
    } else {
        int right = m_layout.sideHdg.right;
        for (int i = -1; i >= -g.m_numberSideHdgCols; --i) {
            const int w = g.m_sideHdgWidths[static_cast<size_t>(-i - 1)];
            if (x < right && x >= right - w) {
                c = i;
                break;
            }
            right -= w;
        }
    }
    long r = UG_NOCELL;
    if (inCells || inSide) {
        int top = m_layout.cells.top;
        for (long i = g.m_topRow; i < g.m_numberRows; ++i) {
            const int h = GetRowHeight(i);
            if (y >= top && y < top + h) {
                r = i;
                break;
            }
            top += h;
            if (top > m_layout.cells.bottom)
                break;
        }
    } else {
        int bottom = m_layout.topHdg.bottom;
        for (long i = -1; i >= -g.m_numberTopHdgRows; --i) {
            const int h = g.m_topHdgHeights[static_cast<size_t>(-i - 1)];
            if (y < bottom && y >= bottom - h) {
                r = i;
                break;
            }
            bottom -= h;
        }
    }
    if (c == UG_NOCELL || r == UG_NOCELL)
        return UG_ERROR;
    *col = c;
    *row = r;
    return UG_SUCCESS;
}

int CUGCtrl::GetSectionFromPoint(int x, int y)
{
    const CPoint pt(x, y);
    if (m_layout.cells.PtInRect(pt))
        return UG_GRID;
    if (m_layout.topHdg.PtInRect(pt))
        return UG_TOPHEADING;
    if (m_layout.sideHdg.PtInRect(pt))
        return UG_SIDEHEADING;
    if (m_layout.corner.PtInRect(pt))
        return UG_CORNERBUTTON;
    if (m_layout.tabs.PtInRect(pt))
        return UG_TAB;
    return 0;
}

COLORREF CUGCtrl::OnGetDefBackColor(int section)
{
    return ::GetSysColor(section == UG_GRID ? COLOR_WINDOW : COLOR_BTNFACE);
}

BOOL CUGCtrl::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done. DrawGrid fills the areas itself, and erasing
    // first would only make them flicker.
    return TRUE;
}

void CUGCtrl::OnPaint()
{
    CPaintDC dc(this);
    DrawGrid(&dc);
}

// The grid lines take the last pixel on the right and bottom, so a cell of 60 by 20 leaves 59 by
// 19 for its type. A width or height of 1 leaves only the line.
void CUGCtrl::DrawCell(CDC* dc, int col, long row, const CRect& rect, bool heading)
{
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    const CUGGridInfo& g = *m_GI;
    const bool current = !heading && col == g.m_currentCol && row == g.m_currentRow;
    bool selected = !heading && IsSelected(col, row);
    // Highlighted rows: the current row reads as selected in every column.
    if (!heading && g.m_highlightRow && row == g.m_currentRow && g.m_multiSelectMode == UG_MULTISELECT_OFF)
        selected = true;
    CRect r(rect);
    // Grid lines on the right and bottom of every cell.
    const COLORREF line = heading ? ::GetSysColor(COLOR_BTNSHADOW) : GridLineColor(g.m_excelBorders);
    dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), line);
    dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, line);
    r.right -= 1;
    r.bottom -= 1;
    if (r.IsRectEmpty())
        return;
    if (heading) {
        // A raised heading face under the heading's type.
        GetCellType(cell.GetCellType())->OnDraw(dc, &r, col, row, &cell, FALSE, FALSE);
        dc->FillSolidRect(r.left, r.top, r.Width(), 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->FillSolidRect(r.left, r.top, 1, r.Height(), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    GetCellType(cell.GetCellType())->OnDraw(dc, &r, col, row, &cell, selected ? TRUE : FALSE, current ? TRUE : FALSE);
    // Drawn last, over the cell, and only while the grid itself has the focus; OnSetFocus and
    // OnKillFocus repaint to keep it right.
    if (current && (g.m_currentCellMode & UG_CELLMODE_FOCUS) != 0 && GetFocus() == this)
        dc->DrawFocusRect(&r);
}

// Paints in layers: first the plain background of the areas, then cells, headings and corner, and
// at the end the sizing line and the tabs. Cells, headings and corner are each clipped to their
// own area between SaveDC and RestoreDC, so a cell cut off at an edge does not spill into its
// neighbour.
void CUGCtrl::DrawGrid(CDC* dc)
{
    if (m_layout.client.IsRectEmpty())
        ComputeLayout();
    const CUGGridInfo& g = *m_GI;
    const Layout& l = m_layout;
    CRect clip;
    dc->GetClipBox(&clip);
    // What no cell covers.
    dc->FillSolidRect(&l.cells, OnGetDefBackColor(UG_GRID));
    dc->FillSolidRect(&l.topHdg, OnGetDefBackColor(UG_TOPHEADING));
    dc->FillSolidRect(&l.sideHdg, OnGetDefBackColor(UG_SIDEHEADING));
    if (!l.showH && !l.tabs.IsRectEmpty()) {
        CRect rest(l.tabs.right, l.tabs.top, l.client.right, l.client.bottom);
        dc->FillSolidRect(&rest, OnGetDefBackColor(UG_HSCROLL));
    }
    if (l.showV && l.showH) {
        CRect box(l.vScroll.left, l.hScroll.top, l.client.right, l.client.bottom);
        dc->FillSolidRect(&box, OnGetDefBackColor(UG_VSCROLL));
    }
    const long lastRow = std::min<long>(g.m_numberRows - 1, g.m_topRow + RowsThatFit(g.m_topRow, false));
    const int lastCol = std::min(g.m_numberCols - 1, g.m_leftCol + ColsThatFit(g.m_leftCol, false));
    // The cells, clipped to their area.
    {
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(&l.cells);
        int y = l.cells.top;
        for (long row = g.m_topRow; row <= lastRow; ++row) {
            const int h = GetRowHeight(row);
            // Rows outside the part to be repainted only add their height. That spares a
            // GetCellIndirect call, and with it OnGetCell, for cells that will not show.
            if (y + h > clip.top && y < clip.bottom && h > 0) {
                int x = l.cells.left;
                for (int col = g.m_leftCol; col <= lastCol; ++col) {
                    const int w = g.m_colWidths[static_cast<size_t>(col)];
                    if (w > 0 && x + w > clip.left && x < clip.right)
                        DrawCell(dc, col, row, CRect(x, y, x + w, y + h), false);
                    x += w;
                }
            }
            y += h;
        }
        dc->RestoreDC(saved);
    }
    // The top heading over the visible columns.
    {
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(&l.topHdg);
        int bottom = l.topHdg.bottom;
        // Row -1 lies against the cells, so heading rows are drawn from the bottom up; the side
        // heading goes from right to left in the same way.
        for (long row = -1; row >= -g.m_numberTopHdgRows; --row) {
            const int h = g.m_topHdgHeights[static_cast<size_t>(-row - 1)];
            int x = l.cells.left;
            for (int col = g.m_leftCol; col <= lastCol; ++col) {
                const int w = g.m_colWidths[static_cast<size_t>(col)];
                if (w > 0 && h > 0)
                    DrawCell(dc, col, row, CRect(x, bottom - h, x + w, bottom), true);
                x += w;
            }
            bottom -= h;
        }
        dc->RestoreDC(saved);
    }
    // The side heading beside the visible rows, and the corner.
    {
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(&l.sideHdg);
        int right = l.sideHdg.right;
        for (int col = -1; col >= -g.m_numberSideHdgCols; --col) {
            const int w = g.m_sideHdgWidths[static_cast<size_t>(-col - 1)];
            int y = l.cells.top;
            for (long row = g.m_topRow; row <= lastRow; ++row) {
                const int h = GetRowHeight(row);
                if (w > 0 && h > 0 && y + h > clip.top && y < clip.bottom)
                    DrawCell(dc, col, row, CRect(right - w, y, right, y + h), true);
                y += h;
            }
            right -= w;
        }
        dc->RestoreDC(saved);
    }
    if (!l.corner.IsRectEmpty()) {
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(&l.corner);
        dc->FillSolidRect(&l.corner, OnGetDefBackColor(UG_CORNERBUTTON));
        int right = l.corner.right;
        for (int col = -1; col >= -g.m_numberSideHdgCols; --col) {
            const int w = g.m_sideHdgWidths[static_cast<size_t>(-col - 1)];
            int bottom = l.corner.bottom;
            for (long row = -1; row >= -g.m_numberTopHdgRows; --row) {
                const int h = g.m_topHdgHeights[static_cast<size_t>(-row - 1)];
                if (w > 0 && h > 0)
                    DrawCell(dc, col, row, CRect(right - w, bottom - h, right, bottom), true);
                bottom -= h;
            }
            right -= w;
        }
        dc->RestoreDC(saved);
    }
    // -100 means that nothing is being sized. A column that begins at 90 and is dragged to a width
    // of 60 gets its line at 90 + 60 - 1 = 149, on its last pixel.
    if (m_sizingCol > -100 || m_sizingRow > -100) {
        // The outline of a size being dragged.
        if (m_sizingCol > -100)
            dc->FillSolidRect(m_sizingStart + m_sizingValue - 1, l.client.top, 1, l.cells.bottom, RGB(0, 0, 0));
        else
            dc->FillSolidRect(l.client.left, m_sizingStart + m_sizingValue - 1, l.cells.right, 1, RGB(0, 0, 0));
    }
    DrawTabs(dc);
}

void CUGCtrl::DrawTabs(CDC* dc)
{
    if (m_layout.tabs.IsRectEmpty())
        return;
    m_tabs.Draw(dc, GetDefFont(), m_layout.tabs);
}

// ---- Editing ----

BOOL CUGCtrl::IsEditing() const
{
    // The editor window is kept and only hidden between edits, so being visible is what tells a
    // running edit.
    return m_edit && m_edit->GetSafeHwnd() != nullptr && m_edit->IsWindowVisible();
}

CWnd* CUGCtrl::GetEditCtrl() const
{
    return m_edit.get();
}

int CUGCtrl::StartEdit()
{
    return StartEdit(m_GI->m_currentCol, m_GI->m_currentRow, 0);
}

int CUGCtrl::StartEdit(int key)
{
    return StartEdit(m_GI->m_currentCol, m_GI->m_currentRow, key);
}

// Opens the editor over a cell. A key above 0 is the character that began the edit and replaces
// the text, with the caret behind it; otherwise the cell's shown text appears fully selected. A
// read-only cell or a no from OnEditStart gives UG_ERROR.
int CUGCtrl::StartEdit(int col, long row, int key)
{
    if (GetSafeHwnd() == nullptr)
        return UG_ERROR;
    if (IsEditing())
        FinishEdit(FALSE);
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    if (cell.GetReadOnly())
        return UG_ERROR;
    // The cell is scrolled into view first, because GetCellRect fails for one that is scrolled
    // out.
    if (col >= 0 && row >= 0)
        EnsureVisible(col, row);
    CRect rect;
    if (!GetCellRect(col, row, &rect))
        return UG_ERROR;
    if (!m_edit) {
        m_edit = std::make_unique<CUGEdit>(this);
        if (!m_edit->Create(DWORD{WS_CHILD} | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, kEditId)) {
            m_edit.reset();
            return UG_ERROR;
        }
    }
    CWnd* edit = m_edit.get();
    // Set before OnEditStart, so the position is already known while that runs; a refusal takes it
    // back.
    m_editCol = col;
    m_editRow = row;
    if (!OnEditStart(col, row, &edit)) {
        m_editCol = -1;
        m_editRow = -1;
        return UG_ERROR;
    }
    // Leaves the grid lines at the right and bottom visible.
    rect.right -= 1;
    rect.bottom -= 1;
    m_edit->SetFont(cell.GetFont() != nullptr ? cell.GetFont() : GetDefFont(), FALSE);
    m_edit->MoveWindow(&rect, FALSE);
    if (key > 0) {
        const char text[2] = {static_cast<char>(key), 0};
        m_edit->SetWindowText(text);
        m_edit->SetSel(1, 1);
    } else {
        m_edit->SetWindowText(cell.GetText());
        m_edit->SetSel(0, -1);
    }
    m_edit->ShowWindow(SW_SHOW);
    m_edit->SetFocus();
    return UG_SUCCESS;
}

// OnEditFinish decides what happens to the text: accepted, it is stored; refused, the editor stays
// open. With cancel set the editor closes and nothing is stored, whatever the answer.
void CUGCtrl::FinishEdit(BOOL cancel)
{
    if (!IsEditing() || m_inFinishEdit)
        return;
    // OnEditFinish or hiding the editor can move the focus, which may lead back here. The flag
    // makes such an inner call return at once, and it has to be cleared on both ways out.
    m_inFinishEdit = true;
    CString text;
    m_edit->GetWindowText(text);
    const int col = m_editCol;
    const long row = m_editRow;
    const BOOL accepted = OnEditFinish(col, row, m_edit.get(), text, cancel);
    if (!accepted && !cancel) {
        // Refused: the editor stays, with the text as typed.
        m_inFinishEdit = false;
        if (m_edit->GetSafeHwnd() != nullptr && GetFocus() != m_edit.get())
            m_edit->SetFocus();
        return;
    }
    // Asked before hiding, which may itself move the focus. The grid takes the focus back only if
    // the editor had it, so it does not pull it from another window.
    const bool hadFocus = GetFocus() == m_edit.get();
    m_edit->ShowWindow(SW_HIDE);
    m_editCol = -1;
    m_editRow = -1;
    if (!cancel && accepted) {
        CUGCell cell;
        // GetCell rather than GetCellIndirect: the text is added to what the cell itself stores,
        // and defaults or values from OnGetCell are not written into it.
        GetCell(col, row, &cell);
        cell.SetText(text);
        SetCell(col, row, &cell);
    }
    m_inFinishEdit = false;
    if (hadFocus)
        SetFocus();
    RedrawAll();
}

int CUGCtrl::EditCancel()
{
    if (!IsEditing())
        return UG_ERROR;
    FinishEdit(TRUE);
    return UG_SUCCESS;
}

// ---- Tooltips ----

void CUGCtrl::EnableCellToolTips(BOOL state)
{
    m_cellToolTips = state;
    if (!state && m_toolTip)
        m_toolTip->Deactivate();
}

CString CUGCtrl::GetShownToolTip() const
{
    return m_toolTip && m_toolTip->IsShown() ? m_toolTip->GetText() : CString();
}

// Called when the pointer enters another cell. A tip on show belongs to the cell just left and
// goes away. Setting a timer whose id is in use restarts it, so the tip waits until the pointer
// has stayed in one cell for the delay.
void CUGCtrl::UpdateToolTip(CPoint point)
{
    if (!m_cellToolTips)
        return;
    if (m_toolTip && m_toolTip->IsShown())
        m_toolTip->Deactivate();
    m_toolTipPoint = point;
    SetTimer(kToolTipTimer, kToolTipDelay);
}

void CUGCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kToolTipTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // A timer repeats until it is killed, and one tip per wait is enough.
    KillTimer(kToolTipTimer);
    int col = 0;
    long row = 0;
    if (!m_cellToolTips || IsEditing() ||
        GetCellFromPoint(m_toolTipPoint.x, m_toolTipPoint.y, &col, &row) != UG_SUCCESS || col < 0 || row < 0)
        return;
    CUGCell cell;
    GetCellIndirect(col, row, &cell);
    // A cell without a tooltip of its own shows its text instead; with neither there is no tip.
    CString text = cell.GetToolTip();
    if (text.IsEmpty())
        text = cell.GetText();
    if (text.IsEmpty())
        return;
    if (!m_toolTip) {
        m_toolTip = std::make_unique<CMFCPropertyGridToolTipCtrl>();
        if (!m_toolTip->Create(this)) {
            m_toolTip.reset();
            return;
        }
    }
    CRect rect;
    // Only the height is used from here. With the pointer at 50,40 and a cell 20 high, the tip's
    // rectangle is 52,58 to 53,78.
    GetCellRect(col, row, &rect);
    // Just below the pointer, as tall as the cell.
    CRect tip(m_toolTipPoint.x + 2, m_toolTipPoint.y + 18, m_toolTipPoint.x + 3, m_toolTipPoint.y + 18 + rect.Height());
    ClientToScreen(&tip);
    m_toolTip->Track(tip, text, GetDefFont(), 3);
}

// ---- Mouse ----

int CUGCtrl::FocusSection() const
{
    return UG_GRID;
}

// The edge meant is a column's right one, within kEdgeGrip pixels on either side. With the cells
// at 30 and column 0 60 wide, x from 87 to 93 takes column 0. Where two edges are that close
// together, the left column wins.
bool CUGCtrl::HitColEdge(CPoint point, int* col) const
{
    if (!m_layout.topHdg.PtInRect(point))
        return false;
    int x = m_layout.cells.left;
    for (int c = m_GI->m_leftCol; c < m_GI->m_numberCols && x <= m_layout.cells.right; ++c) {
        x += m_GI->m_colWidths[static_cast<size_t>(c)];
        if (std::abs(point.x - x) <= kEdgeGrip) {
            *col = c;
            return true;
        }
    }
    return false;
}

bool CUGCtrl::HitRowEdge(CPoint point, long* row) const
{
    if (!m_layout.sideHdg.PtInRect(point))
        return false;
    int y = m_layout.cells.top;
    for (long r = m_GI->m_topRow; r < m_GI->m_numberRows && y <= m_layout.cells.bottom; ++r) {
        y += GetRowHeight(r);
        if (std::abs(point.y - y) <= kEdgeGrip) {
            *row = r;
            return true;
        }
    }
    return false;
}

BOOL CUGCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    int col = 0;
    long row = 0;
    // The same tests in the same order as in OnLButtonDown, so the cursor shows what a press would
    // do.
    if (m_GI->m_userSizingMode != 0 && HitColEdge(pt, &col) && OnCanSizeCol(col)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (m_GI->m_userSizingMode != 0 && HitRowEdge(pt, &row) && OnCanSizeRow(row)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CUGCtrl::SelectForClick(int col, long row, bool shift, bool ctrl)
{
    const bool multi = m_GI->m_multiSelectMode != UG_MULTISELECT_OFF;
    if (multi && ctrl && !shift) {
        // Ctrl: a selected cell leaves the selection, another joins it.
        int block = -1;
        // With multiple selection on, IsSelected returns TRUE only after filling in block, so
        // erase gets a valid position. The whole block goes, and only if the cell is also the
        // current one; otherwise the cell becomes current and is added.
        if (IsSelected(col, row, &block) && col == m_GI->m_currentCol && row == m_GI->m_currentRow) {
            m_GI->m_selection.erase(m_GI->m_selection.begin() + block);
            RedrawAll();
            return;
        }
        MoveTo(col, row, false, true, true);
        return;
    }
    MoveTo(col, row, multi && shift, false, true);
}

// A press is tried in turn as an edge for sizing, a tab and a cell. The edges come first because
// they lie inside the heading cells. A data cell's type is told before the grid's own handler,
// which learns through processed whether the type used the click.
void CUGCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsEditing())
        FinishEdit(FALSE);
    if (GetFocus() != this)
        SetFocus();
    // Sizing by a column or row edge.
    int edgeCol = 0;
    long edgeRow = 0;
    if (m_GI->m_userSizingMode != 0 && HitColEdge(point, &edgeCol) && OnCanSizeCol(edgeCol)) {
        m_sizingCol = edgeCol;
        // The start stays fixed at the column's left edge during the drag; OnMouseMove takes the
        // new width as the distance from it.
        m_sizingStart = ColLeft(edgeCol);
        m_sizingValue = GetColWidth(edgeCol);
        // Capture brings the moves and the release here even when the pointer leaves the window;
        // without it a drag could stay unfinished.
        SetCapture();
        return;
    }
    if (m_GI->m_userSizingMode != 0 && HitRowEdge(point, &edgeRow) && OnCanSizeRow(edgeRow)) {
        m_sizingRow = edgeRow;
        m_sizingStart = RowTop(edgeRow);
        m_sizingValue = GetRowHeight(edgeRow);
        SetCapture();
        return;
    }
    if (m_layout.tabs.PtInRect(point)) {
        CClientDC dc(this);
        const long id = m_tabs.HitTest(&dc, GetDefFont(), m_layout.tabs, point);
        if (id >= 0 && id != m_tabs.GetCurrent()) {
            m_tabs.SetCurrent(id);
            OnTabSelected(id, TRUE);
            RedrawAll();
        }
        return;
    }
    int col = 0;
    long row = 0;
    if (GetCellFromPoint(point.x, point.y, &col, &row) != UG_SUCCESS)
        return;
    CRect rect;
    GetCellRect(col, row, &rect);
    POINT pt = point;
    m_lButtonDown = true;
    // Remembered for the release, which may happen where there is no cell.
    m_pressCol = col;
    m_pressRow = row;
    SetCapture();
    const bool shift = (nFlags & MK_SHIFT) != 0;
    const bool ctrl = (nFlags & MK_CONTROL) != 0;
    if (col >= 0 && row >= 0) {
        CUGCell cell;
        GetCellIndirect(col, row, &cell);
        CUGCellType* type = GetCellType(cell.GetCellType());
        SelectForClick(col, row, shift, ctrl);
        const BOOL processed = type->OnLClicked(col, row, 1, &rect, &pt);
        OnLClicked(col, row, 1, &rect, &pt, processed);
    } else if (col < 0 && row < 0) {
        OnCB_LClicked(1, &rect, &pt, FALSE);
    } else if (row < 0) {
        OnTH_LClicked(col, row, 1, &rect, &pt, FALSE);
    } else {
        // A side-heading press makes its row current.
        MoveTo(std::max(0, m_GI->m_currentCol), row, (nFlags & MK_SHIFT) != 0, false, true);
        OnSH_LClicked(col, row, 1, &rect, &pt, FALSE);
    }
}

void CUGCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (m_sizingCol > -100 || m_sizingRow > -100) {
        // The sizing state is copied and cleared before the handlers are called, so they run with
        // the drag already over.
        const int col = m_sizingCol;
        const long row = m_sizingRow;
        m_sizingCol = -100;
        m_sizingRow = -100;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        int v = m_sizingValue;
        if (col > -100) {
            // OnColSized gets a pointer and may change the width before it is stored.
            OnColSized(col, &v);
            SetColWidth(col, v);
        } else {
            OnRowSized(row, &v);
            SetRowHeight(row, v);
        }
        AdjustComponentSizes();
        RedrawAll();
        return;
    }
    // A release without a press noted here is ignored, such as the one that ends a double click:
    // the second press arrives as OnLButtonDblClk, which does not set the flag.
    if (!m_lButtonDown)
        return;
    m_lButtonDown = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    int col = 0;
    long row = 0;
    POINT pt = point;
    CRect rect;
    // Released outside every cell: the click is reported for the cell where it began, so the press
    // still gets its release.
    if (GetCellFromPoint(point.x, point.y, &col, &row) != UG_SUCCESS) {
        col = m_pressCol;
        row = m_pressRow;
    }
    GetCellRect(col, row, &rect);
    if (col >= 0 && row >= 0) {
        CUGCell cell;
        GetCellIndirect(col, row, &cell);
        const BOOL processed = GetCellType(cell.GetCellType())->OnLClicked(col, row, 0, &rect, &pt);
        OnLClicked(col, row, 0, &rect, &pt, processed);
    } else if (col < 0 && row < 0) {
        OnCB_LClicked(0, &rect, &pt, FALSE);
    } else if (row < 0) {
        OnTH_LClicked(col, row, 0, &rect, &pt, FALSE);
    } else {
        OnSH_LClicked(col, row, 0, &rect, &pt, FALSE);
    }
}

void CUGCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int edgeCol = 0;
    // A double click on a column edge fits that column to its contents, top headings included.
    if (HitColEdge(point, &edgeCol)) {
        BestFit(edgeCol, edgeCol, 0, UG_BESTFIT_TOPHEADINGS);
        return;
    }
    int col = 0;
    long row = 0;
    if (GetCellFromPoint(point.x, point.y, &col, &row) != UG_SUCCESS)
        return;
    CRect rect;
    GetCellRect(col, row, &rect);
    POINT pt = point;
    if (col >= 0 && row >= 0) {
        CUGCell cell;
        GetCellIndirect(col, row, &cell);
        const BOOL processed = GetCellType(cell.GetCellType())->OnDClicked(col, row, &rect, &pt);
        OnDClicked(col, row, &rect, &pt, processed);
    } else if (col < 0 && row < 0) {
        OnCB_DClicked(&rect, &pt, FALSE);
    } else if (row < 0) {
        OnTH_DClicked(col, row, &rect, &pt, FALSE);
    } else {
        OnSH_DClicked(col, row, &rect, &pt, FALSE);
    }
    (void)nFlags;
}

void CUGCtrl::OnRButtonDown(UINT, CPoint point)
{
    if (IsEditing())
        FinishEdit(FALSE);
    if (GetFocus() != this)
        SetFocus();
    int col = 0;
    long row = 0;
    if (GetCellFromPoint(point.x, point.y, &col, &row) != UG_SUCCESS)
        return;
    CRect rect;
    GetCellRect(col, row, &rect);
    POINT pt = point;
    if (col >= 0 && row >= 0) {
        // A right press on a cell outside the selection selects it.
        if (!IsSelected(col, row))
            MoveTo(col, row, false, false, true);
        CUGCell cell;
        GetCellIndirect(col, row, &cell);
        const BOOL processed = GetCellType(cell.GetCellType())->OnRClicked(col, row, 1, &rect, &pt);
        OnRClicked(col, row, 1, &rect, &pt, processed);
    } else if (col < 0 && row < 0) {
        OnCB_RClicked(1, &rect, &pt, FALSE);
    } else if (row < 0) {
        OnTH_RClicked(col, row, 1, &rect, &pt, FALSE);
    } else {
        OnSH_RClicked(col, row, 1, &rect, &pt, FALSE);
    }
}

// Cell types hear only of the right press; the release goes straight to the grid's handlers with
// processed FALSE, and one outside every cell is dropped.
void CUGCtrl::OnRButtonUp(UINT, CPoint point)
{
    int col = 0;
    long row = 0;
    if (GetCellFromPoint(point.x, point.y, &col, &row) != UG_SUCCESS)
        return;
    CRect rect;
    GetCellRect(col, row, &rect);
    POINT pt = point;
    if (col >= 0 && row >= 0)
        OnRClicked(col, row, 0, &rect, &pt, FALSE);
    else if (col < 0 && row < 0)
        OnCB_RClicked(0, &rect, &pt, FALSE);
    else if (row < 0)
        OnTH_RClicked(col, row, 0, &rect, &pt, FALSE);
    else
        OnSH_RClicked(col, row, 0, &rect, &pt, FALSE);
}

// Headings count as no cell here: the handler gets UG_NOCELL for both numbers. It is called for
// each move, but the tooltip is touched only when the cell under the pointer changes; otherwise
// its delay would start again with each pixel.
void CUGCtrl::NotifyMouseMove(CPoint point, UINT nFlags)
{
    int col = UG_NOCELL;
    long row = UG_NOCELL;
    if (!m_layout.cells.PtInRect(point) || GetCellFromPoint(point.x, point.y, &col, &row) != UG_SUCCESS) {
        col = UG_NOCELL;
        row = UG_NOCELL;
    }
    POINT pt = point;
    BOOL processed = FALSE;
    if (col != UG_NOCELL) {
        CUGCell cell;
        GetCellIndirect(col, row, &cell);
        processed = GetCellType(cell.GetCellType())->OnMouseMove(col, row, &pt, nFlags);
    }
    if (col != m_hoverCol || row != m_hoverRow) {
        m_hoverCol = col;
        m_hoverRow = row;
        if (col != UG_NOCELL) {
            UpdateToolTip(point);
        } else {
            // A tip still waiting would come up where the pointer was.
            KillTimer(kToolTipTimer);
            if (m_toolTip)
                m_toolTip->Deactivate();
        }
    }
    OnMouseMove(col, row, &pt, nFlags, processed);
}

void CUGCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // Windows reports the pointer's leaving once per request, so the request is made again on the
    // first move after OnMouseLeave.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_trackingLeave = ::TrackMouseEvent(&tme) != FALSE;
    }
    if (m_sizingCol > -100 || m_sizingRow > -100) {
        // The new size is the distance from the column's left or the row's top edge: start 90 and
        // pointer 150 give 60. Before that edge it stops at 0. OnColSizing or OnRowSizing may then
        // change it.
        int v = m_sizingCol > -100 ? point.x - m_sizingStart : point.y - m_sizingStart;
        v = std::max(0, v);
        if (m_sizingCol > -100)
            OnColSizing(m_sizingCol, &v);
        else
            OnRowSizing(m_sizingRow, &v);
        m_sizingValue = v;
        // In mode 2 the size is written straight into the sheet, so the repaint shows it. The
        // layout is not redone here; that happens on release.
        if (m_GI->m_userSizingMode == 2) {
            if (m_sizingCol > -100)
                m_GI->m_colWidths[static_cast<size_t>(m_sizingCol)] = v;
            else
                m_GI->m_rowHeights[static_cast<size_t>(m_sizingRow)] = v;
        }
        Invalidate(FALSE);
        UpdateWindow();
        return;
    }
    // Dragging out a selection.
    if (m_lButtonDown && (nFlags & MK_LBUTTON) != 0 && m_pressRow >= 0 && m_pressCol >= 0 &&
        m_GI->m_multiSelectMode != UG_MULTISELECT_OFF) {
        // Only a move into another cell extends the block. Outside the cells the block keeps its
        // last size.
        int col = 0;
        long row = 0;
        if (GetCellFromPoint(point.x, point.y, &col, &row) == UG_SUCCESS && col >= 0 && row >= 0 &&
            (col != m_GI->m_currentCol || row != m_GI->m_currentRow))
            MoveTo(col, row, true, false, true);
    }
    NotifyMouseMove(point, nFlags);
}

void CUGCtrl::OnMouseLeave()
{
    m_trackingLeave = false;
    if (m_toolTip)
        m_toolTip->Deactivate();
    KillTimer(kToolTipTimer);
    // Tells the handler once that no cell is under the pointer any more; -1,-1 stands in for a
    // position.
    if (m_hoverCol != UG_NOCELL || m_hoverRow != UG_NOCELL) {
        m_hoverCol = UG_NOCELL;
        m_hoverRow = UG_NOCELL;
        POINT pt{-1, -1};
        OnMouseMove(UG_NOCELL, UG_NOCELL, &pt, 0, FALSE);
    }
}

BOOL CUGCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Three rows per message, whatever the size of zDelta. The limits are applied before the call
    // because SetTopRow refuses a negative row.
    const long step = zDelta > 0 ? -3 : 3;
    SetTopRow(std::max(0L, std::min(m_GI->m_topRow + step, LastTopRow())));
    return TRUE;
}

// ---- Scroll bars ----

void CUGCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    CUGGridInfo& g = *m_GI;
    const long page = std::max(1L, RowsThatFit(g.m_topRow, true));
    long top = g.m_topRow;
    switch (nSBCode) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = LastTopRow(); break;
    // While the thumb is dragged the grid follows only in tracking mode; otherwise it moves once,
    // on SB_THUMBPOSITION.
    case SB_THUMBTRACK:
        if (g.m_vScrollMode != UG_SCROLLTRACKING)
            return;
        top = static_cast<long>(nPos);
        break;
    case SB_THUMBPOSITION: top = static_cast<long>(nPos); break;
    default: return;
    }
    // The steps above may overshoot either end; the limits are applied once here, and nothing is
    // repainted if the top row stays the same.
    top = std::max(0L, std::min(top, LastTopRow()));
    if (top != g.m_topRow)
        SetTopRow(top);
}

void CUGCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // The same scheme as OnVScroll, in columns. A page is measured from the column now on the
    // left, since widths differ.
    CUGGridInfo& g = *m_GI;
    int left = g.m_leftCol;
    switch (nSBCode) {
    case SB_LINELEFT: left -= 1; break;
    case SB_LINERIGHT: left += 1; break;
    case SB_PAGELEFT: left -= std::max(1, ColsThatFit(left, true)); break;
    case SB_PAGERIGHT: left += std::max(1, ColsThatFit(left, true)); break;
    case SB_LEFT: left = 0; break;
    case SB_RIGHT: left = LastLeftCol(); break;
    case SB_THUMBTRACK:
        if (g.m_hScrollMode != UG_SCROLLTRACKING)
            return;
        left = static_cast<int>(nPos);
        break;
    case SB_THUMBPOSITION: left = static_cast<int>(nPos); break;
    default: return;
    }
    left = std::max(0, std::min(left, LastLeftCol()));
    if (left != g.m_leftCol)
        SetLeftCol(left);
}

// ---- Keys and focus ----

UINT CUGCtrl::OnGetDlgCode()
{
    // In a dialog the arrow keys would otherwise move the focus between controls. Tab is not asked
    // for and stays with the dialog.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// The grid's own use of a key, after the cell type and OnKeyDown had their turn. Steps past the
// last row or column may be passed on, as MoveTo pulls them in. Without a current row, row is -1,
// and the arrow keys then lead to row 0.
void CUGCtrl::HandleKey(UINT vk)
{
    CUGGridInfo& g = *m_GI;
    if (g.m_numberRows == 0 || g.m_numberCols == 0)
        return;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool extend = shift && g.m_multiSelectMode != UG_MULTISELECT_OFF;
    const int col = std::max(0, g.m_currentCol);
    const long row = g.m_currentRow;
    const long page = std::max(1L, RowsThatFit(g.m_topRow, true));
    switch (vk) {
    case VK_UP: MoveTo(col, std::max(0L, row - 1), extend, false, false); break;
    case VK_DOWN: MoveTo(col, row < 0 ? 0 : row + 1, extend, false, false); break;
    case VK_LEFT: MoveTo(col - 1, std::max(0L, row), extend, false, false); break;
    case VK_RIGHT: MoveTo(g.m_currentCol < 0 ? 0 : col + 1, std::max(0L, row), extend, false, false); break;
    case VK_PRIOR: {
        // A page up: the top row goes a page back, the current row with it,
        // in one paint.
        CUGPaintGuard guard(*this);
        SetTopRow(std::max(0L, g.m_topRow - page));
        MoveTo(col, std::max(0L, row - page), extend, false, false);
        break;
    }
    case VK_NEXT: {
        CUGPaintGuard guard(*this);
        // With 100 rows, 10 to a page, top row 20 and current row 25, Page Down gives top row 30
        // and current row 35, so the current row keeps its place in the view. Scrolling first
        // leaves MoveTo nothing to scroll in such a case.
        SetTopRow(std::min(LastTopRow(), g.m_topRow + page));
        MoveTo(col, std::min(g.m_numberRows - 1, std::max(0L, row) + page), extend, false, false);
        break;
    }
    case VK_HOME:
        if (ctrl)
            MoveTo(0, 0, extend, false, false);
        else
            MoveTo(0, std::max(0L, row), extend, false, false);
        break;
    case VK_END:
        if (ctrl)
            MoveTo(g.m_numberCols - 1, g.m_numberRows - 1, extend, false, false);
        else
            MoveTo(g.m_numberCols - 1, std::max(0L, row), extend, false, false);
        break;
    case VK_F2: StartEdit(); break;
    default: break;
    }
}

// The key goes to the cell's type, then to the grid's OnKeyDown handler, and last to HandleKey. It
// is passed by pointer, so the first two can replace it, and setting it to 0 keeps it from
// HandleKey. So does a type that has processed it.
void CUGCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    UINT key = nChar;
    BOOL processed = FALSE;
    const int col = m_GI->m_currentCol;
    const long row = m_GI->m_currentRow;
    if (col >= 0 && row >= 0) {
        CUGCell cell;
        GetCellIndirect(col, row, &cell);
        processed = GetCellType(cell.GetCellType())->OnKeyDown(col, row, &key);
    }
    OnKeyDown(&key, processed);
    if (key != 0 && !processed)
        HandleKey(key);
}

void CUGCtrl::OnKeyUp(UINT nChar, UINT, UINT)
{
    UINT key = nChar;
    OnKeyUp(&key, FALSE);
}

void CUGCtrl::OnChar(UINT nChar, UINT, UINT)
{
    UINT key = nChar;
    BOOL processed = FALSE;
    const int col = m_GI->m_currentCol;
    const long row = m_GI->m_currentRow;
    CUGCellType* type = nullptr;
    if (col >= 0 && row >= 0) {
        CUGCell cell;
        GetCellIndirect(col, row, &cell);
        type = GetCellType(cell.GetCellType());
        processed = type->OnCharDown(col, row, &key);
    }
    OnCharDown(&key, processed);
}

void CUGCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // The editor and the drop list are parts of the grid.
    if (pOldWnd != nullptr && (pOldWnd == m_edit.get() || ::GetParent(pOldWnd->m_hWnd) == m_hWnd))
        return;
    // Reached only when the focus came from outside the grid, so closing the editor does not look
    // like coming back to the grid. The repaint brings up the focus rectangle.
    OnSetFocus(FocusSection());
    RedrawAll();
}

void CUGCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // The tip goes in any case, even when the focus only moves to the editor.
    if (m_toolTip)
        m_toolTip->Deactivate();
    if (pNewWnd != nullptr && (pNewWnd == m_edit.get() || ::GetParent(pNewWnd->m_hWnd) == m_hWnd))
        return;
    OnKillFocus(FocusSection());
    RedrawAll();
}
