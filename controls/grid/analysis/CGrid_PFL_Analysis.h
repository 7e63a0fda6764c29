#pragma once
// The results table of the analysis side view: three sheets behind the
// grid's own tabs (the summary, the revolutions or intervals, the signal
// values). The owner fills them; the grid ties cells to analysis periods
// and gives the period feedback: the period under the mouse is marked in
// the frame's current view and selected here, a click on the periods sheet
// selects a period, a double click tells the program which stroke it is.
//
// How cells name periods: on sheet 0 each row's item is a module (its
// group and sub-group) and a cell's parameter is the period index + 1 (0
// none, -1 a cell without a period); on sheet 1 each column's value is a
// module and the row is the period index, the last row being the averages.

#include "controls/grid/CMorvexUCGrid.h"

// What the grid asks of the analysis side view, its parent.
class CAnalysisBarViewGridOwner {
public:
    virtual ~CAnalysisBarViewGridOwner() = default;
    // point in screen coordinates; col and row -1 for the corner button.
    virtual void ShowGridContextMenu(int sheet, int col, long row, CPoint point) = 0;
    virtual void OnGridTabSelected(long id, int flag) = 0;
    // The "Jump to selected revolution" option.
    virtual BOOL IsJumpToSelected() const = 0;
};

class CGrid_PFL_Analysis : public CMorvexUCGrid {
    DECLARE_DYNCREATE(CGrid_PFL_Analysis)

public:
    static constexpr int kNone = -5000;

    CGrid_PFL_Analysis();

    virtual BOOL CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The tab labels; the second follows the analysis type setting.
    void SetTabLabels();
    void UpdateSheetNames() { SetTabLabels(); }

    // Selects the cells of the period of (col, row) on sheet 1: every
    // column of that module in the row.
    void SelectPeriod(int col, long row, BOOL scrollToModule);
    // Selects a period named from outside (the periods bars).
    void SelectPeriodCells(int group, int subGroup, int period);
    // The mouse is over cell (col, row); UG_NOCELL for both when it left.
    void HoverPeriod(int col, long row);
    void ResetHover();
    void ResetPeriodSelection() { ResetHover(); }
    // The highlighted period of that group and sub-group.
    BOOL GetHoveredPeriod(int group, int subGroup, int* period) const;
    BOOL GetSelectedPeriod(int group, int subGroup, int* period) const
    {
        return GetHoveredPeriod(group, subGroup, period);
    }

    // The group and sub-group of a row's item (sheet 0) or a column's
    // value (sheet 1); FALSE when there is none.
    BOOL GetRowModule(long row, int* group, int* subGroup) const;
    BOOL GetColumnModule(int col, int* group, int* subGroup) const;

    void OnSetup() override;
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnMouseMove(int col, long row, POINT* point, UINT nFlags, BOOL processed) override;
    void OnTH_RClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnCB_LClicked(int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    void OnTabSelected(long id, int flag) override;
    void DefineColumns() override;

    int m_hoverRow = kNone;
    int m_hoverCol = kNone;
    int m_hoverGroup = -1;
    int m_hoverSubGroup = -1;
    int m_hoverPeriod = -1;
    BOOL m_hoverFirst = TRUE;
    BOOL m_savedRowNumbers = FALSE;
    CWnd* m_dialog = nullptr;

private:
    CAnalysisBarViewGridOwner* Owner() const;
    void ShowContextMenu(int col, long row);
    void HoverSummary(CWnd* view, int col, long row, bool leaving);
    void HoverPeriods(CWnd* view, int col, long row, bool leaving);
    // Draws (or, drawn a second time, takes away) a period's mark in the
    // frame's current view.
    static void MarkPeriod(CWnd* view, int group, int subGroup, int period, int flag);
    bool IsDataCell(int col, long row) const;

    bool m_inHover = false;
};
