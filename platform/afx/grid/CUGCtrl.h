#pragma once
// The grid kit's control: a table of cells under top headings (rows -1,
// -2, ...) beside side headings (columns -1, -2, ...), with a corner
// button, scroll bars, sheets behind a tab bar of its own, a current cell,
// multiple selection, an in-place editor and cell types (drop list, button,
// spin, arrow and any the program adds).
//
// The whole grid is one window: the notifications below get coordinates in
// its client area, and mouse capture and focus are the window's. Every
// notification is a virtual call; the defaults do nothing but what is
// written at each.

#include "platform/afx/CScrollBar.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/grid/CUGCell.h"
#include "platform/afx/grid/CUGCellType.h"
#include "platform/afx/grid/CUGTab.h"
#include "platform/afx/grid/UGDefs.h"
#include "platform/gdi/CGdiObject.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CUGEdit;
class CUGDropListType;
class CUGArrowType;
class CMFCPropertyGridToolTipCtrl;

// What one sheet holds: sizes, positions, cells and selection. m_GI points
// at the current sheet's.
struct CUGGridInfo {
    int m_numberCols = 0;
    long m_numberRows = 0;
    int m_defColWidth = 75;
    int m_defRowHeight = 20;
    std::vector<int> m_colWidths;   // data columns
    std::vector<int> m_rowHeights;  // data rows, -1 = the default
    int m_numberTopHdgRows = 1;
    std::vector<int> m_topHdgHeights;  // [0] is row -1
    int m_numberSideHdgCols = 1;
    std::vector<int> m_sideHdgWidths;  // [0] is column -1

    long m_topRow = 0;
    int m_leftCol = 0;
    int m_currentCol = -1;
    long m_currentRow = -1;
    int m_lastCol = -1;   // the previous current cell
    long m_lastRow = -1;
    int m_dragCol = -1;   // where a selection drag started
    long m_dragRow = -1;

    int m_multiSelectMode = UG_MULTISELECT_OFF;
    // Selected blocks (col1, row1, col2, row2), inclusive.
    struct Block {
        int col1;
        long row1;
        int col2;
        long row2;
    };
    std::vector<Block> m_selection;
    BOOL m_highlightRow = FALSE;
    int m_currentCellMode = UG_CELLMODE_FOCUS;
    int m_vScrollMode = UG_SCROLLNORMAL;
    int m_hScrollMode = UG_SCROLLNORMAL;
    int m_userSizingMode = 2;   // 0 none, 1 outline then size, 2 live
    BOOL m_excelBorders = FALSE;
    CFont* m_defFont = nullptr;

    CUGCell m_gridDefault;
    CUGCell m_headingDefault;
    std::vector<CUGCell> m_colDefaults;    // data columns
    // Data cells by row, each row as long as the columns it holds.
    std::vector<std::vector<CUGCell>> m_cells;
    // Heading and corner cells: column or row below 0.
    std::map<std::pair<int, long>, CUGCell> m_headingCells;
};

class CUGCtrl : public CWnd {
    DECLARE_DYNAMIC(CUGCtrl)
    DECLARE_MESSAGE_MAP()
    friend class CUGPaintGuard;

public:
    CUGCtrl();
    ~CUGCtrl() override;

    // ---- Creation ----
    // A child window; OnSetup and OnSheetSetup (0) run, painting goes on.
    BOOL CreateGrid(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Takes the place of the placeholder control nID of pParent (its
    // rectangle, id and order among its siblings; the placeholder goes),
    // then as CreateGrid.
    BOOL AttachGrid(CWnd* pParent, UINT nID);

    // ---- Notifications ----
    virtual void OnSetup() {}
    virtual void OnSheetSetup(int sheetNumber) {}
    virtual void OnSetFocus(int section) {}
    virtual void OnKillFocus(int section) {}
    virtual int OnCanSizeCol(int col) { return TRUE; }
    virtual void OnColSizing(int col, int* width) {}
    virtual void OnColSized(int col, int* width) {}
    virtual int OnCanSizeRow(long row) { return TRUE; }
    virtual void OnRowSizing(long row, int* height) {}
    virtual void OnRowSized(long row, int* height) {}
    virtual int OnCanSizeTopHdg() { return TRUE; }
    virtual int OnCanSizeSideHdg() { return TRUE; }
    // Before the current cell moves: FALSE keeps it.
    virtual int OnCanMove(int oldcol, long oldrow, int newcol, long newrow) { return TRUE; }
    virtual void OnRowChange(long oldrow, long newrow) {}
    virtual void OnColChange(int oldcol, int newcol) {}
    virtual void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) {}
    // Cells: updn 1 pressed, 0 released; processed when a cell type used it.
    virtual void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) {}
    // col and row are UG_NOCELL (-10000) off the cells (and when the mouse
    // leaves the window).
    virtual void OnMouseMove(int col, long row, POINT* point, UINT nFlags, BOOL processed) {}
    // Keys before the grid moves; setting *vcKey to 0 stops it.
    virtual void OnKeyDown(UINT* vcKey, BOOL processed) {}
    virtual void OnKeyUp(UINT* vcKey, BOOL processed) {}
    virtual void OnCharDown(UINT* vcKey, BOOL processed) {}
    // Asked for every cell drawn or read indirectly; may change the copy.
    virtual void OnGetCell(int col, long row, CUGCell* cell) {}
    // The colour behind the parts without cells (section UG_GRID and so on).
    virtual COLORREF OnGetDefBackColor(int section);
    virtual void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnTH_RClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnTH_DClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnSH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnSH_RClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnSH_DClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnCB_LClicked(int updn, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnCB_RClicked(int updn, RECT* rect, POINT* point, BOOL processed) {}
    virtual void OnCB_DClicked(RECT* rect, POINT* point, BOOL processed) {}
    // A tab was clicked; the default makes its sheet current.
    virtual void OnTabSelected(long ID, int flag);
    // The editor is about to open: FALSE keeps it shut.
    virtual int OnEditStart(int col, long row, CWnd** edit) { return TRUE; }
    // The editor closes: FALSE refuses the text (the editor stays open
    // unless cancelFlag). On TRUE the text goes into the cell.
    virtual int OnEditFinish(int col, long row, CWnd* edit, LPCTSTR string, BOOL cancelFlag) { return TRUE; }
    // A drop list's pick, after it went into the cell.
    virtual void OnDropListSelected(int col, long row, CString text) {}
    // A cell type's notice (msg UGCT_*); ID is the type's index.
    virtual int OnCellTypeNotify(long ID, int col, long row, long msg, LONG_PTR param) { return TRUE; }

    // ---- Size ----
    int SetNumberCols(int number, BOOL redraw = TRUE);
    int GetNumberCols() const { return m_GI->m_numberCols; }
    int SetNumberRows(long number, BOOL redraw = TRUE);
    long GetNumberRows() const { return m_GI->m_numberRows; }
    int AppendRow();
    int InsertRow(long row);
    int DeleteRow(long row);
    int AppendCol();
    int InsertCol(int col);
    int DeleteCol(int col);
    // The empty grid: every sheet's rows go (the current sheet stays). The
    // paint guard calls it when asked to empty the grid.
    virtual void RemoveAllRows();

    // Column -1.. are the side heading's, row -1.. the top heading's.
    int SetColWidth(int col, int width);
    int GetColWidth(int col) const;
    int SetRowHeight(long row, int height);
    int GetRowHeight(long row) const;
    void SetDefColWidth(int width) { m_GI->m_defColWidth = width; }
    int SetDefRowHeight(int height);
    int GetDefRowHeight() const { return m_GI->m_defRowHeight; }
    void SetDefFont(CFont* font);
    CFont* GetDefFont() const { return m_GI->m_defFont; }
    int SetTH_NumberRows(int rows);
    int GetTH_NumberRows() const { return m_GI->m_numberTopHdgRows; }
    // The top heading's height, shared out over its rows.
    int SetTH_Height(int height);
    int GetTH_Height() const;
    int SetTH_RowHeight(int row, int height);
    int SetSH_NumberCols(int cols);
    int GetSH_NumberCols() const { return m_GI->m_numberSideHdgCols; }
    int SetSH_Width(int width);
    int GetSH_Width() const;
    int SetSH_ColWidth(int col, int width);
    // Fits the widths of columns startCol..endCol to their cells (the top
    // heading's too with UG_BESTFIT_TOPHEADINGS); calcRange is unused. The
    // kit calls it for a double click on a column edge. 1, 2, 3 for a range
    // before the side heading, past the last column, reversed.
    virtual int BestFit(int startCol, int endCol, int calcRange, int flag);
    // BestFit's answer for a bad column range (1, 2, 3), 0 for a good one.
    int CheckBestFitRange(int startCol, int endCol) const;
    // 0 none, 1 an outline while dragging, 2 live.
    int SetUserSizingMode(int mode);
    // Light grid lines between the cells.
    int EnableExcelBorders(BOOL state);
    // Recomputes the headings, scroll bars and tab bar from the window.
    void AdjustComponentSizes();

    // ---- Cells ----
    // The stored cell (what SetCell put there), empty when none.
    int GetCell(int col, long row, CUGCell* cell) const;
    int SetCell(int col, long row, CUGCell* cell);
    int DeleteCell(int col, long row);
    // The cell as drawn: the grid's default, the column's default, the
    // stored cell, then OnGetCell.
    int GetCellIndirect(int col, long row, CUGCell* cell);
    int GetColDefault(int col, CUGCell* cell) const;
    int SetColDefault(int col, CUGCell* cell);
    int GetGridDefault(CUGCell* cell) const;
    int SetGridDefault(CUGCell* cell);
    int GetHeadingDefault(CUGCell* cell) const;
    int SetHeadingDefault(CUGCell* cell);

    int QuickSetText(int col, long row, LPCTSTR text);
    int QuickSetNumber(int col, long row, double number);
    int QuickSetBool(int col, long row, BOOL state);
    int QuickSetLabelText(int col, long row, LPCTSTR text);
    int QuickSetToolTip(int col, long row, LPCTSTR text);
    int QuickSetTextColor(int col, long row, COLORREF color);
    int QuickSetBackColor(int col, long row, COLORREF color);
    int QuickSetHTextColor(int col, long row, COLORREF color);
    int QuickSetHBackColor(int col, long row, COLORREF color);
    int QuickSetAlignment(int col, long row, short align);
    int QuickSetBorder(int col, long row, short border);
    int QuickSetFont(int col, long row, CFont* font);
    int QuickSetBitmap(int col, long row, CBitmap* bitmap);
    int QuickSetCellType(int col, long row, long type);
    int QuickSetCellTypeEx(int col, long row, long typeEx);
    int QuickSetParam(int col, long row, LONG_PTR param);
    int QuickSetReadOnly(int col, long row, BOOL state);
    // The stored text (no default, no OnGetCell).
    LPCTSTR QuickGetText(int col, long row) const;
    int QuickGetText(int col, long row, CString* string) const;
    // The text as drawn (GetCellIndirect).
    CString GetText(int col, long row);

    // ---- Cell types ----
    // Registers a type (the caller keeps it); its index, or -1.
    long AddCellType(CUGCellType* type);
    int RemoveCellType(long index);
    // The type of an index; the plain text type for an unknown one.
    CUGCellType* GetCellType(long index) const;

    // ---- Current cell, selection, position ----
    int GetCurrentCol() const { return m_GI->m_currentCol; }
    long GetCurrentRow() const { return m_GI->m_currentRow; }
    // Makes the cell current (and visible); selection follows it unless
    // extending. OnCanMove may refuse.
    int GotoCell(int col, long row);
    int GotoRow(long row);
    int GotoCol(int col);
    int MoveCurrentRow(long delta);
    int MoveCurrentCol(int delta);
    long GetTopRow() const { return m_GI->m_topRow; }
    int SetTopRow(long row);
    int GetLeftCol() const { return m_GI->m_leftCol; }
    int SetLeftCol(int col);
    // The last row and column that show (even in part).
    long GetBottomRow();
    int GetRightCol();
    // No current cell, no previous one, no drag start (all -1).
    void ClearCurrentCell();

    int SetMultiSelectMode(int mode);
    int GetMultiSelectMode() const { return m_GI->m_multiSelectMode; }
    // The current cell's row is drawn as selected; with bExtend (or in
    // multiple selection) a click selects the whole row.
    int SetHighlightRow(int mode, BOOL bExtend = TRUE);
    // 0 nothing, 1 a focus frame, 2 the highlight colours, 3 both.
    int SetCurrentCellMode(int mode);
    int GetCurrentCellMode() const { return m_GI->m_currentCellMode; }
    int Select(int col, long row);
    int SelectRange(int startCol, long startRow, int endCol, long endRow);
    int ClearSelections();
    // In multiple selection: in a selected block (or the current cell);
    // otherwise the current cell (its row with highlight rows).
    int IsSelected(int col, long row, int* blockNum = nullptr) const;
    // The selected cells row by row; UG_ERROR at the end.
    int EnumFirstSelected(int* col, long* row);
    int EnumNextSelected(int* col, long* row);

    // ---- Scrolling ----
    int SetVScrollMode(int mode);
    int SetHScrollMode(int mode);

    // ---- Drawing ----
    void RedrawAll();
    void RedrawCell(int col, long row);
    void RedrawRow(long row);
    void RedrawCol(int col);
    void RedrawRange(int startCol, long startRow, int endCol, long endRow);
    // Painting off holds every redraw until it is on again.
    void EnablePainting(BOOL state);
    BOOL IsPaintingEnabled() const { return m_paintingEnabled; }
    // A cell's rectangle in client coordinates (heading cells too); FALSE
    // when it does not show.
    BOOL GetCellRect(int col, long row, RECT* rect);
    // The cell at a client point: data or heading cell (negative numbers).
    // UG_ERROR off every cell.
    int GetCellFromPoint(int x, int y, int* col, long* row);
    // The part under a client point (UG_GRID and so on), 0 for none.
    int GetSectionFromPoint(int x, int y);

    // ---- Editing ----
    // Opens the editor on the current cell (with key as its first
    // character when not 0), or on the cell given.
    int StartEdit();
    int StartEdit(int key);
    int StartEdit(int col, long row, int key);
    // Closes the editor without taking its text.
    int EditCancel();
    BOOL IsEditing() const;
    CWnd* GetEditCtrl() const;

    // ---- Sheets and tabs ----
    int SetNumberSheets(int number);
    int GetNumberSheets() const { return static_cast<int>(m_sheets.size()); }
    int SetSheetNumber(int index, BOOL update = TRUE);
    int GetSheetNumber() const { return m_sheet; }
    int AddTab(CString label, long ID);
    int DeleteTab(long ID);
    int ChangeTabLabel(long ID, CString label);
    int SetTabWidth(int width);
    int GetTabCount() const { return m_tabs.GetCount(); }
    // Marks a tab as current (no notification).
    int SetCurrentTab(long ID);
    const CUGTab& GetTabs() const { return m_tabs; }

    // ---- Tooltips ----
    // Plain tooltips over the cells: the cell's tooltip text, else its text.
    void EnableCellToolTips(BOOL state);
    BOOL IsCellToolTipsEnabled() const { return m_cellToolTips; }
    // The text a tooltip would show now (empty when none shows).
    CString GetShownToolTip() const;

    // The current sheet's state; the program may read it directly.
    CUGGridInfo* m_GI = nullptr;

    // Drawing of the whole client area into dc (each WM_PAINT once).
    virtual void DrawGrid(CDC* dc);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();

private:
    friend class CUGEdit;
    friend class CUGDropListType;

    struct Layout {
        CRect client;
        CRect corner;
        CRect topHdg;
        CRect sideHdg;
        CRect cells;     // the data cells' area
        CRect vScroll;
        CRect hScroll;
        CRect tabs;
        bool showV = false;
        bool showH = false;
    };
    void ComputeLayout();
    BOOL FinishSetup();
    CUGCell* StoredCell(int col, long row, bool create);
    const CUGCell* FindCell(int col, long row) const;
    void UpdateScrollBars();
    // x of a data column's left edge, y of a data row's top (client).
    int ColLeft(int col) const;
    int RowTop(long row) const;
    long RowsThatFit(long fromRow, bool fullOnly) const;
    int ColsThatFit(int fromCol, bool fullOnly) const;
    long LastTopRow() const;
    int LastLeftCol() const;
    void EnsureVisible(int col, long row);
    void DrawCell(CDC* dc, int col, long row, const CRect& rect, bool heading);
    void DrawTabs(CDC* dc);
    void Changed(bool layout = false);
    // The current cell moves (keys or mouse); extend grows the selection
    // from the drag start, add keeps the other blocks.
    int MoveTo(int col, long row, bool extend, bool add, bool fromMouse);
    void SelectForClick(int col, long row, bool shift, bool ctrl);
    void HandleKey(UINT vk);
    void FinishEdit(BOOL cancel);
    void NotifyMouseMove(CPoint point, UINT nFlags);
    void UpdateToolTip(CPoint point);
    // Sizing with the mouse: a column or row edge under the point.
    bool HitColEdge(CPoint point, int* col) const;
    bool HitRowEdge(CPoint point, long* row) const;
    int FocusSection() const;
    void ShiftRowData(long row, int delta);

    std::vector<std::unique_ptr<CUGGridInfo>> m_sheets;
    int m_sheet = 0;
    Layout m_layout;
    CScrollBar m_vScroll;
    CScrollBar m_hScroll;
    CUGTab m_tabs;
    std::vector<CUGCellType*> m_cellTypes;
    std::unique_ptr<CUGCellType> m_normalType;
    std::unique_ptr<CUGDropListType> m_dropListType;
    std::unique_ptr<CUGArrowType> m_arrowType;
    std::unique_ptr<CUGEdit> m_edit;
    int m_editCol = -1;
    long m_editRow = -1;
    CFont m_font;   // the default until SetDefFont
    BOOL m_paintingEnabled = FALSE;
    bool m_setupDone = false;
    bool m_inFinishEdit = false;

    // Mouse state.
    bool m_lButtonDown = false;
    int m_pressCol = UG_NOCELL;
    long m_pressRow = UG_NOCELL;
    int m_sizingCol = -100;     // column edge being dragged
    long m_sizingRow = -100;    // row edge being dragged
    int m_sizingStart = 0;      // the column's left / row's top
    int m_sizingValue = 0;      // the width / height so far
    bool m_trackingLeave = false;
    int m_hoverCol = UG_NOCELL;
    long m_hoverRow = UG_NOCELL;

    BOOL m_cellToolTips = FALSE;
    std::unique_ptr<CMFCPropertyGridToolTipCtrl> m_toolTip;
    CString m_toolTipText;
    CPoint m_toolTipPoint;
};
