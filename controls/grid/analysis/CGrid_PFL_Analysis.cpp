/*
 * Ties the cells of the analysis results table to periods and keeps the mark in the frame's view
 * in step with the selection in the grid. Mouse moves reach HoverPeriod, which hands over to a
 * routine for the current sheet; that routine removes the previous mark, draws the new one and
 * records it in the m_hover fields. Those fields are the only note of what is drawn, so they must
 * match the last mark exactly. Clicks and double clicks find the period from the same row items,
 * column values and cell parameters. Menus and tab changes go to the parent through Owner.
 */
#include "controls/grid/analysis/CGrid_PFL_Analysis.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CPaintDC.h"
#include "platform/user/Input.h"
#include "session/CMOAnalyseModule.h"
#include "session/CPeriodeInfo.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "session/analysis/CAnalyseHelper.h"
#include "session/analysis/CMOAM.h"

IMPLEMENT_DYNCREATE(CGrid_PFL_Analysis, CMorvexUCGrid)

namespace {

constexpr int kSummarySheet = 0;
constexpr int kPeriodsSheet = 1;
// Sheet 2 has no period handling: the sheet tests and switches below pass it by.
constexpr int kSheets = 3;
constexpr int kTabWidth = 400;
constexpr short kCentre = UG_ALIGNCENTER | UG_ALIGNVCENTER;

// The group and sub-group of a module item (its parameter's).
BOOL ModuleGroups(void* item, int* group, int* subGroup)
{
    *group = -1;
    *subGroup = -1;
    // The stored pointer must have been put in as a CMorvexObj*, since the cast from void* checks
    // nothing. An empty item passes through both dynamic casts as null and ends in FALSE, with
    // both outputs left at -1.
    const auto* module = dynamic_cast<const CMOAnalyseModule*>(static_cast<CMorvexObj*>(item));
    const auto* parameter = module != nullptr ? dynamic_cast<const CMOAM*>(module->GetParameter()) : nullptr;
    if (parameter == nullptr)
        return FALSE;
    *group = parameter->GetGroup();
    *subGroup = parameter->GetSubGroup();
    return TRUE;
}

CPoint CursorPos()
{
    CPoint point;
    ::GetCursorPos(&point);
    return point;
}

}  // namespace

CGrid_PFL_Analysis::CGrid_PFL_Analysis() = default;

BOOL CGrid_PFL_Analysis::CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Set before the base call, so that a notification arriving during creation can already find
    // the owner.
    m_dialog = parent;
    return CMorvexUCGrid::CreateGrid(style, rect, parent, id);
}

CAnalysisBarViewGridOwner* CGrid_PFL_Analysis::Owner() const
{
    // A cross cast from the window to the interface: it gives null when the parent does not
    // implement it or is not set, so callers test the result.
    return dynamic_cast<CAnalysisBarViewGridOwner*>(m_dialog);
}

void CGrid_PFL_Analysis::SetTabLabels()
{
    // Without a parameter set the label falls back to time intervals.
    const BOOL revolutions = g_pMPA_ParametersSet != nullptr &&
                             g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_Type") != 0;
    ChangeTabLabel(0, "Summary");
    ChangeTabLabel(1, revolutions ? "Pedal revolutions" : "Time intervals");
    ChangeTabLabel(2, "Signal values");
}

void CGrid_PFL_Analysis::DefineColumns()
{
    static const CMorvexUCGridColumn columns[] = {
        {-1, "", 20, kCentre, 0},
        {0, "Sig.", 20, kCentre, 1},
    };
    DefineColumnsFromTable(-1, 2, columns, FALSE);
}

void CGrid_PFL_Analysis::OnSetup()
{
    CMorvexUCGrid::OnSetup();
    // Existing tabs go first, so that the ids added below occur once. Deleting the tab at index 0
    // until none is left avoids indexes that shift.
    while (GetTabCount() > 0)
        DeleteTab(GetTabs().IdAt(0));
    // The tab ids equal the sheet numbers; OnTabSelected relies on this when it uses the id as a
    // sheet.
    for (long id = 0; id < kSheets; ++id)
        AddTab("", id);
    SetTabLabels();
    SetTabWidth(kTabWidth);
    SetNumberSheets(kSheets);

    m_rowStateColors = FALSE;
    m_canSizeCol = FALSE;
    m_canSizeRow = FALSE;
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        // The kit settings below apply to the current sheet, so each sheet is made current before
        // it is set up.
        SetSheetNumber(sheet, TRUE);
        const bool summary = sheet == kSummarySheet;
        if (summary)
            m_rowNumbers[sheet] = FALSE;
        SetDefFont(&m_font);
        SetSH_NumberCols(1);
        SetSH_ColWidth(-1, summary ? 100 : 50);
        // The summary has one heading row of 20 pixels, the other sheets two rows in 40.
        SetTH_NumberRows(summary ? 1 : 2);
        SetTH_Height(summary ? 20 : 40);
        m_multiSelect = TRUE;
        SetMultiSelectMode(UG_MULTISELECT_CELL);
        SetHighlightRow(FALSE, TRUE);
        SetCurrentCellMode(UG_CELLMODE_HIGHLIGHT);
        SetVScrollMode(UG_SCROLLTRACKING);
        SetHScrollMode(UG_SCROLLTRACKING);
    }
    SetSheetNumber(kSummarySheet, TRUE);
}

// ---- Periods of cells ----

BOOL CGrid_PFL_Analysis::GetRowModule(long row, int* group, int* subGroup) const
{
    return ModuleGroups(row >= 0 ? GetRowData(row) : nullptr, group, subGroup);
}

BOOL CGrid_PFL_Analysis::GetColumnModule(int col, int* group, int* subGroup) const
{
    // Key -1 looks in the current sheet's map, so the answer is about columns of the sheet now
    // shown. The test for a negative column comes before the unsigned cast.
    return ModuleGroups(col >= 0 ? GetCellValue(-1, static_cast<UINT>(col)) : nullptr, group, subGroup);
}

bool CGrid_PFL_Analysis::IsDataCell(int col, long row) const
{
    return col >= 0 && col < GetNumberCols() && row >= 0 && row < GetNumberRows();
}

void CGrid_PFL_Analysis::SelectPeriod(int col, long row, BOOL scrollToModule)
{
    if (!IsDataCell(col, row))
        return;
    // The old selection goes even when the column has no module; in that case nothing new is
    // selected, because sameModule needs a module to match.
    ClearSelection(TRUE);
    int group = -1, subGroup = -1;
    GetColumnModule(col, &group, &subGroup);
    auto sameModule = [&](int c) {
        int g = -1, s = -1;
        return GetColumnModule(c, &g, &s) && g == group && s == subGroup;
    };
    const CAnalysisBarViewGridOwner* owner = Owner();
    if (owner != nullptr && owner->IsJumpToSelected()) {
        GotoCell(col, row);
        if (scrollToModule) {
            // Brings the module's first column to the left edge. If columns 3 to 5 share a module
            // and col is 4, the grid scrolls to column 3 and the loop further down selects 3, 4
            // and 5.
            for (int c = 0; c < GetNumberCols(); ++c) {
                if (sameModule(c)) {
                    SetLeftCol(c);
                    break;
                }
            }
        }
    }
    for (int c = 0; c < GetNumberCols(); ++c) {
        if (sameModule(c))
            Select(c, row);
    }
    RedrawRow(row);
}

void CGrid_PFL_Analysis::SelectPeriodCells(int group, int subGroup, int period)
{
    const int sheet = GetSheetNumber();
    if (sheet == kSummarySheet) {
        ClearSelection(TRUE);
        for (long r = 0; r < GetNumberRows(); ++r) {
            int g = -1, s = -1;
            if (!GetRowModule(r, &g, &s) || g != group || s != subGroup)
                continue;
            for (int c = 0; c < GetNumberCols(); ++c) {
                // Cell parameters are one higher than the period index: period 2 is looked for as
                // 3.
                if (GetCellParam(c, r) == period + 1)
                    Select(c, r);
            }
        }
        RedrawAll();
    } else if (sheet == kPeriodsSheet) {
        // The first column of the module is enough, since SelectPeriod extends the selection to
        // the module's other columns and ignores a period outside the rows.
        for (int c = 0; c < GetNumberCols(); ++c) {
            int g = -1, s = -1;
            if (GetColumnModule(c, &g, &s) && g == group && s == subGroup) {
                SelectPeriod(c, period, TRUE);
                break;
            }
        }
    }
}

BOOL CGrid_PFL_Analysis::GetHoveredPeriod(int group, int subGroup, int* period) const
{
    // The output is written only when the answer is TRUE.
    if (period == nullptr || group != m_hoverGroup || subGroup != m_hoverSubGroup)
        return FALSE;
    switch (GetSheetNumber()) {
    case kSummarySheet:
        if (m_hoverPeriod == -1)
            return FALSE;
        *period = m_hoverPeriod;
        return TRUE;
    case kPeriodsSheet:
        *period = m_hoverRow;
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- Hover feedback ----

void CGrid_PFL_Analysis::ResetHover()
{
    // Only forgets the hover: no mark is drawn or taken away in the view here.
    m_hoverRow = kNone;
    m_hoverCol = kNone;
    m_hoverGroup = -1;
    m_hoverSubGroup = -1;
    m_hoverFirst = TRUE;
    ClearSelection(TRUE);
}

void CGrid_PFL_Analysis::MarkPeriod(CWnd* view, int group, int subGroup, int period, int flag)
{
    // Declared before the buffer, so it is destroyed after it and the buffer never outlives the DC
    // it was made from.
    CClientDC client(view);
    // The buffer starts from the view's pixels: the marks invert what is there.
    CMyMemDC dc(&client, nullptr, TRUE);
    HighlightFrameViewPeriod(view, &dc, group, subGroup, period, flag);
}

void CGrid_PFL_Analysis::HoverPeriod(int col, long row)
{
    // Clearing the selection repaints at once, and a repaint under our
    // capture asks for the hover again: that inner call must not mark twice.
    if (m_inHover)
        return;
    // Has to be cleared again on every way out, or hovering would stop for good; hence no return
    // between here and the end.
    m_inHover = true;
    const bool leaving = row == UG_NOCELL;
    // With the capture, mouse moves outside the window still arrive, which is how leaving the grid
    // is noticed.
    if (GetSafeHwnd() != nullptr)
        SetCapture();
    CWnd* view = GetActiveFrameView(-2, -1);
    if (view != nullptr && view->GetSafeHwnd() != nullptr) {
        if (GetSheetNumber() == kSummarySheet)
            HoverSummary(view, col, row, leaving);
        else if (GetSheetNumber() == kPeriodsSheet)
            HoverPeriods(view, col, row, leaving);
    }
    // Released only if this window still holds it, so that a capture taken by another window
    // meanwhile is left alone.
    if (leaving && GetSafeHwnd() != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_inHover = false;
}

void CGrid_PFL_Analysis::HoverSummary(CWnd* view, int col, long row, bool leaving)
{
    int group = -1, subGroup = -1;
    if (row >= 0)
        GetRowModule(row, &group, &subGroup);
    if (m_hoverRow != kNone &&
        (leaving || row != m_hoverRow || col != m_hoverCol || group != m_hoverGroup || subGroup != m_hoverSubGroup)) {
        // Marks invert pixels, so drawing the recorded period again removes it. This must happen
        // before the fields are reset. The flag is 1 when no new mark follows in this call.
        MarkPeriod(view, m_hoverGroup, m_hoverSubGroup, m_hoverPeriod, leaving && !m_hoverFirst ? 1 : 0);
        m_hoverRow = kNone;
        m_hoverCol = kNone;
        m_hoverGroup = -1;
        m_hoverSubGroup = -1;
        m_hoverPeriod = -1;
        ClearSelection(TRUE);
    }
    // Leaving draws nothing new, whatever the first-time flag says.
    if (leaving || (m_hoverRow != kNone && !m_hoverFirst))
        return;
    // Parameter 3 gives period 2; 0 gives -1, for which GetHoveredPeriod answers FALSE.
    const long param = GetCellParam(col, row);
    const int period = static_cast<int>(param) - 1;
    m_hoverFirst = FALSE;
    MarkPeriod(view, group, subGroup, period, 0);
    if (param != -1)
        Select(col, row);
    // Records exactly what was drawn, as the next move repeats these values to erase it.
    m_hoverRow = static_cast<int>(row);
    m_hoverCol = col;
    m_hoverGroup = group;
    m_hoverSubGroup = subGroup;
    m_hoverPeriod = period;
}

void CGrid_PFL_Analysis::HoverPeriods(CWnd* view, int col, long row, bool leaving)
{
    int group = -1, subGroup = -1;
    if (col >= 0)
        GetColumnModule(col, &group, &subGroup);
    const long rows = GetNumberRows();
    // With six rows, 0 to 4 are periods and 5 is the averages row. Moving from 4 to 5 erases the
    // mark with flag 1, as leaving does; moving from 3 to 4 erases with 0 and marks again.
    const bool lastRow = row == rows - 1;
    // The column alone does not count: a row keeps its mark along the
    // columns of one module.
    if (m_hoverRow != kNone &&
        (leaving || row != m_hoverRow || group != m_hoverGroup || subGroup != m_hoverSubGroup)) {
        MarkPeriod(view, m_hoverGroup, m_hoverSubGroup, m_hoverRow, (leaving || lastRow) && !m_hoverFirst ? 1 : 0);
        m_hoverRow = kNone;
        m_hoverCol = kNone;
        m_hoverGroup = -1;
        m_hoverSubGroup = -1;
        ClearSelection(TRUE);
    }
    // The averages row is never marked.
    if (leaving || rows <= 1 || row >= rows || lastRow || (m_hoverRow != kNone && !m_hoverFirst))
        return;
    m_hoverFirst = FALSE;
    MarkPeriod(view, group, subGroup, static_cast<int>(row), 0);
    // Clears and repaints the selection, which can bring the hover back in; m_inHover in
    // HoverPeriod stops that inner call before the fields below are set.
    SelectPeriod(col, row, FALSE);
    m_hoverRow = static_cast<int>(row);
    m_hoverCol = col;
    m_hoverGroup = group;
    m_hoverSubGroup = subGroup;
}

// ---- Kit notifications ----

void CGrid_PFL_Analysis::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnLClicked(col, row, updn, rect, point, processed);
    SetFocus();
    // A disabled grid still takes the focus but selects nothing.
    if (updn == 1 && !IsDisabled() && GetSheetNumber() == kPeriodsSheet)
        SelectPeriod(col, row, FALSE);
}

void CGrid_PFL_Analysis::ShowContextMenu(int col, long row)
{
    if (CAnalysisBarViewGridOwner* owner = Owner())
        owner->ShowGridContextMenu(GetSheetNumber(), col, row, CursorPos());
}

void CGrid_PFL_Analysis::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnRClicked(col, row, updn, rect, point, processed);
    // On the press, as the right button tracks the menu.
    if (updn == 1)
        ShowContextMenu(col, row);
}

void CGrid_PFL_Analysis::OnTH_RClicked(int col, long row, int updn, RECT*, POINT*, BOOL)
{
    if (updn == 1)
        ShowContextMenu(col, row);
}

void CGrid_PFL_Analysis::OnCB_LClicked(int updn, RECT*, POINT*, BOOL)
{
    if (updn == 1)
        ShowContextMenu(-1, -1);
}

void CGrid_PFL_Analysis::OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed)
{
    CMorvexUCGrid::OnDClicked(col, row, rect, point, processed);
    if (!IsDataCell(col, row))
        return;
    int group = -1, subGroup = -1;
    int period = -1;
    switch (GetSheetNumber()) {
    case kSummarySheet: {
        const long param = GetCellParam(col, row);
        // 0 names no period either; as an index -1 would read as the last one.
        if (param <= 0)
            return;
        period = static_cast<int>(param) - 1;
        GetRowModule(row, &group, &subGroup);
        break;
    }
    case kPeriodsSheet:
        period = static_cast<int>(row);
        GetColumnModule(col, &group, &subGroup);
        break;
    default:
        Invalidate();
        return;
    }
    CAnalyseHelper* helper = GetFrameViewAnalyseHelper(GetActiveFrameView(1, 0));
    // The averages row is not filtered out above; whatever the row, a period without a record ends
    // here and nothing is broadcast.
    CPeriodeInfo* record = helper != nullptr ? helper->GetPeriodes().GetPeriode(group, subGroup, period) : nullptr;
    if (record == nullptr)
        return;
    // The record travels as an integer wide enough for a pointer, beside its period index.
    BroadcastUpdate(FALSE, -1, -1, UPD_GOTO_STROKE, period, reinterpret_cast<INT_PTR>(record));
    Invalidate();
}

void CGrid_PFL_Analysis::OnMouseMove(int col, long row, POINT* point, UINT nFlags, BOOL processed)
{
    const int sheet = GetSheetNumber();
    // UG_NOCELL is let through as the sign of leaving. Other rows outside the data are not passed
    // on, so over the headings the last mark stays.
    if ((sheet == kSummarySheet || sheet == kPeriodsSheet) &&
        (row == UG_NOCELL || (row >= 0 && row < GetNumberRows())))
        HoverPeriod(col, row);
    CMorvexUCGrid::OnMouseMove(col, row, point, nFlags, processed);
}

void CGrid_PFL_Analysis::OnKeyUp(UINT* vcKey, BOOL processed)
{
    CMorvexUCGrid::OnKeyUp(vcKey, processed);
    // The period selected is the one under the mouse, not that of the current cell; the kit needs
    // client coordinates to find it.
    CPoint point = CursorPos();
    ScreenToClient(&point);
    int col = 0;
    long row = 0;
    if (GetCellFromPoint(point.x, point.y, &col, &row) == UG_SUCCESS && GetSheetNumber() == kPeriodsSheet)
        SelectPeriod(col, row, FALSE);
    if (vcKey != nullptr && *vcKey == VK_ESCAPE)
        BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    CheckHover();
}

void CGrid_PFL_Analysis::OnGetCell(int col, long row, CUGCell* cell)
{
    // The test for a negative row matters on an empty sheet: there GetNumberRows() - 1 is -1, and
    // the corner cell would otherwise be taken for the averages heading.
    if (GetSheetNumber() != kPeriodsSheet || col != -1 || row < 0 || row != GetNumberRows() - 1) {
        CMorvexUCGrid::OnGetCell(col, row, cell);
        return;
    }
    m_savedRowNumbers = m_rowNumbers[kPeriodsSheet];
    // Row numbers are switched off around the base call so that it does not put a number over the
    // text, then restored for the other rows.
    m_rowNumbers[kPeriodsSheet] = FALSE;
    cell->SetText("Avr.");
    cell->SetTextColor(RGB(255, 0, 0));
    CMorvexUCGrid::OnGetCell(col, row, cell);
    m_rowNumbers[kPeriodsSheet] = m_savedRowNumbers;
}

void CGrid_PFL_Analysis::OnTabSelected(long id, int flag)
{
    // The sheet changes before the owner is told, so an owner that asks for the current sheet gets
    // the new one.
    SetSheetNumber(static_cast<int>(id), flag);
    if (CAnalysisBarViewGridOwner* owner = Owner())
        owner->OnGridTabSelected(id, flag);
}
