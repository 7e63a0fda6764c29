#pragma once
// The table control of the program's dialogs, side panels and bars: the
// grid kit with a column table (captions, alignments, widths in pixels or
// in percent of the free width), row numbers, a state per row that colours
// the selection bar, a greyed mode, check-box, colour and drop-list cells,
// an item per row, a two-level value map, row moves, selection counts and
// row heights fitted to their contents. Each table is a subclass that
// gives its columns and passes events on to its owner.
//
// Rows that an owner adds through the kit directly have no state entry
// until the first write: they read as state 0.

#include "controls/grid/CExtCheckBox.h"
#include "controls/grid/CMorvexUCGridAnalysisTable.h"
#include "platform/afx/grid/CUGButtonType.h"
#include "platform/afx/grid/CUGCtrl.h"
#include "platform/base/CArray.h"
#include "platform/base/CMap.h"

class CDialog;

// One record of a column table.
struct CMorvexUCGridColumn {
    int id;              // the kit's column; -1 the side heading
    char caption[100];
    int width;           // pixels, or percent; -1 percent = the rest
    int alignment;       // the kit's alignment bits
    int percent;         // 1: width is a percentage
};

// Cell kinds (the cell's first own integer).
enum : int {
    UCGridKindPlain = 0,
    UCGridKindDropList = 1,
    UCGridKindCheck = 2,
    UCGridKindColor = 3,
};

// The help context of a grid is this plus its control id.
inline constexpr DWORD UCGridHelpContextBase = 0x60000;

class CMorvexUCGrid : public CUGCtrl {
    DECLARE_DYNAMIC(CMorvexUCGrid)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kMaxSheets = 50;
    // The selection-bar colour of a row state (0-11); black past 11.
    static COLORREF RowStateColor(UINT state);

    CMorvexUCGrid();
    ~CMorvexUCGrid() override;

    // ---- Creation and options ----
    // On a dialog's placeholder control; the cell-tooltip switch stays.
    BOOL AttachToDialog(CDialog* owner, UINT controlId, BOOL multiSelect, BOOL highlightRow, int currentCellMode,
                        BOOL userColumnSizing, BOOL userRowSizing, BOOL rowStateColors, void* reserved = nullptr);
    virtual BOOL SubclassToDialogItem(CWnd* owner, UINT controlId);
    void SetGridOptions(BOOL multiSelect, BOOL highlightRow, int currentCellMode, BOOL userColumnSizing,
                        BOOL userRowSizing, BOOL rowStateColors, BOOL cellTooltips);
    // For bars and views: a child of parent; options one by one afterwards.
    BOOL CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetMultiSelect(BOOL state);
    void SetColumnSizing(BOOL state) { m_canSizeCol = state; }
    void SetRowSizing(BOOL state) { m_canSizeRow = state; }
    void SetDisabled(BOOL state);
    BOOL IsDisabled() const { return m_disabled; }
    void RedrawGrid() { RedrawAll(); }
    CWnd* GetOwnerWnd() const { return m_owner; }

    // ---- Columns ----
    virtual void DefineColumns() {}
    void DefineColumnsFromTable(int headingRow, int count, const CMorvexUCGridColumn* table, BOOL reserveScrollBar);
    void RedefineColumns() { DefineColumns(); }

    // ---- Rows ----
    // The new row's index, or the kit's error.
    int AppendEmptyRow();
    void InitRowState(long row);
    int DeleteRowWithData(long row);
    void MoveRow(long from, long to, BOOL makeCurrent);
    long AddRowWithCheckAndColor(CString text, BOOL checked, COLORREF color, void* item);
    void RemoveAllRows() override;

    // ---- Row items and states ----
    long SetRowData(long row, void* item);
    void* GetRowData(long row) const;
    long FindRowByData(void* item) const;
    // Without force a lower state never replaces a higher one.
    void SetRowState(long row, UINT state, BOOL force);
    UINT GetRowState(long row) const;

    // ---- Selection and position ----
    void CountSelectedRows();
    int CountMarkedRows() const;
    int GotoRow(long row, BOOL toTop, long topRowHint);
    virtual int ClearSelection(BOOL redraw);
    void SelectWholeRow(long row);
    void SelectAll();
    void SavePosition();

    // ---- Cells ----
    void SetCheckCell(int col, long row, BOOL checked);
    void SetColorCell(int col, long row, COLORREF color);
    void SetDropListCell(int col, long row, CString text, CString choices, BOOL showButton);
    void OpenColorPicker(int col, long row);
    afx_msg LRESULT OnColorPicked(WPARAM color, LPARAM);
    void SetCellParam(int col, long row, long value);
    long GetCellParam(int col, long row) const;
    // A number kept with a cell, not shown (the cell's parameter).
    void SetCellNumber(int col, long row, int number) { SetCellParam(col, row, number); }

    // ---- Value map ----
    // key -1 is the current sheet.
    void SetCellValue(int key, UINT index, void* value);
    void* GetCellValue(int key, UINT index) const;

    // What the analysis helper writes through.
    CAnalysisGrid& AnalysisTable() { return m_analysisTable; }

    // The help context the grid answers (0x60000 plus its control id).
    DWORD GetHelpContext() const;

    // ---- Kit notifications ----
    void OnSetup() override;
    void OnSetFocus(int section) override;
    void OnKillFocus(int section) override;
    int OnCanSizeCol(int col) override;
    void OnColSizing(int col, int* width) override;
    int OnCanSizeRow(long row) override;
    void OnRowSizing(long row, int* height) override;
    int OnCanSizeTopHdg() override;
    int OnCanSizeSideHdg() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnMouseMove(int col, long row, POINT* point, UINT nFlags, BOOL processed) override;
    void OnKeyDown(UINT* vcKey, BOOL processed) override;
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    COLORREF OnGetDefBackColor(int section) override;
    // Fits row heights (not column widths) to the cells' best sizes.
    int BestFit(int startCol, int endCol, int calcRange, int flag) override;
    // Reached through the message maps of the subclasses that list
    // WM_LBUTTONUP; the kit's own handling runs.
    virtual void OnLButtonUp(UINT flags, CPoint point);

    // ---- State the owners read ----
    CWnd* m_owner = nullptr;
    CFont m_font;
    int m_selCount = 0;
    int m_selRow = -1;
    int m_savedTopRow = -1;
    int m_savedSelRow = -1;
    BOOL m_rowStateColors = TRUE;
    BOOL m_rowNumbers[kMaxSheets];
    BOOL m_active = FALSE;
    BOOL m_disabled = FALSE;
    BOOL m_multiSelect = FALSE;
    BOOL m_canSizeCol = FALSE;
    BOOL m_canSizeRow = FALSE;
    BOOL m_canSizeTopHdg = FALSE;
    BOOL m_canSizeSideHdg = FALSE;
    int m_colorCellCol = UG_NOCELL;
    long m_colorCellRow = UG_NOCELL;
    int m_minColWidth = 0;
    int m_maxColWidth = 1024;
    int m_minRowHeight = 0;
    int m_maxRowHeight = 1024;

protected:
    void DrawGrid(CDC* dc) override;
    // After painting: hover feedback for the cell under a captured mouse.
    void CheckHover();
    afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnHelp(WPARAM, LPARAM);
    afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM);

    CExtCheckBox m_checkBoxType;
    long m_checkBoxIndex = -1;
    CUGButtonType m_colorButtonType;
    long m_colorButtonIndex = -1;
    CUIntArray m_rowStates;
    // Item pointers per row, pointer-wide.
    CPtrArray m_rowData;
    CMap<UINT, UINT, void*, void*> m_values;

private:
    using InnerMap = CMap<UINT, UINT, void*, void*>;
    void DeleteValueMaps();
    int SheetKey(int key) const { return key == -1 ? GetSheetNumber() : key; }

    CMorvexUCGridAnalysisTable m_analysisTable;
};
