/*
 * Edits a table of force and sample pairs and turns it into polynomial coefficients. The grid
 * holds the table; the force and sample edits mirror its current row, and OnCommand passes typed
 * text through TakeCellEdit into the grid. LoadCalibration unpacks the stored arrays into grid and
 * coefficients, Apply packs them again, and Recompute fits the rows returned by TablePoints.
 * m_bLoading is the shared guard: while it is set, changes to the edits come from code and must
 * not be written back.
 */
#include "dialogs/calibration/CDlgMAI_CalibForce.h"

#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/MorvexGlobals.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/UserTypes.h"
#include "platform/user/controls/CommCtrl.h"
#include "res/resource.h"

#include <cmath>

// Static, so F12 on one page switches the chart for every instance; DrawCharts reads it at the
// next redraw.
BOOL CDlgMAI_CalibForce::s_bShowChart = TRUE;

BEGIN_MESSAGE_MAP(CDlgMAI_CalibForce, CCalibForceBase)
    ON_BN_CLICKED(IDC_CALIB_FORCE_SET, &CDlgMAI_CalibForce::OnSet)
    ON_BN_CLICKED(IDC_CALIB_FORCE_ADD, &CDlgMAI_CalibForce::OnAdd)
END_MESSAGE_MAP()

CDlgMAI_CalibForce::CDlgMAI_CalibForce() : CCalibForceBase(IDD_MAI_CALIB_FORCE)
{
}

BOOL CDlgMAI_CalibForce::OnInitDialog()
{
    CCalibForceBase::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_CALIB_FORCE_GRID, FALSE, TRUE, 2, FALSE, FALSE, FALSE);
    UpdateControls();
    return TRUE;
}

// Decides both which rows TablePoints offers to the fit and whether UpdateControls lets another
// row be added.
BOOL CDlgMAI_CalibForce::RowComplete(long nRow) const
{
    return IsNumberText(m_grid.QuickGetText(0, nRow), FALSE) && IsNumberText(m_grid.QuickGetText(1, nRow), FALSE);
}

std::vector<CalibForcePoint> CDlgMAI_CalibForce::TablePoints() const
{
    std::vector<CalibForcePoint> points;
    for (long nRow = m_grid.GetNumberRows() - 1; nRow >= 0; --nRow)
        if (RowComplete(nRow))
            points.push_back({NumberOf(m_grid.QuickGetText(0, nRow)), NumberOf(m_grid.QuickGetText(1, nRow))});
    return points;
}

BOOL CDlgMAI_CalibForce::Apply()
{
    if (m_pCoefs == nullptr)
        return FALSE;
    // The coefficient edits are taken in before StoreCoefficients, so that what the user typed
    // last is part of what is stored.
    TakeCoefficientEdits();
    StoreCoefficients();
    // Without a grid window the table counts as empty, and the definitions become just 0 and 2.
    const long nRows = m_grid.GetSafeHwnd() != nullptr ? m_grid.GetNumberRows() : 0;
    std::vector<double> definitions{static_cast<double>(nRows), 2.0};
    for (long nRow = 0; nRow < nRows; ++nRow)
        for (int nColumn = 0; nColumn < 2; ++nColumn) {
            const CString strCell = m_grid.QuickGetText(nColumn, nRow);
            // A cell that is no number keeps its place through the marker, so later cells do not
            // shift. Rows 10/100 and 20/text give 2, 2, 10, 100, 20, marker.
            definitions.push_back(IsNumberText(strCell, FALSE) ? NumberOf(strCell)
                                                                : static_cast<double>(NoValueFloat));
        }
    Replace(m_pDefs, definitions);
    return TRUE;
}

void CDlgMAI_CalibForce::LoadCalibration()
{
    // While this is set, OnCommand ignores EN_CHANGE and UpdateControls does not read the
    // coefficient edits, so half-filled fields cannot overwrite what is being loaded.
    m_bLoading = TRUE;
    LoadCoefficients();
    {
        CWaitCursor wait;
        m_grid.RemoveAllRows();
        if (m_pDefs != nullptr && m_pDefs->GetCount() >= 2) {
            const int nRows = static_cast<int>(m_pDefs->GetAt(0));
            const int nColumns = static_cast<int>(m_pDefs->GetAt(1));
            INT_PTR nAt = 2;
            // The array's real length limits the loop as well as the stored row count. For 3, 2,
            // 10, 100, 20 two rows appear, the second without a sample; a column count of 0 or
            // less adds no row.
            for (int nRow = 0; nRow < nRows && nColumns > 0 && nAt < m_pDefs->GetCount(); ++nRow) {
                const long nGridRow = m_grid.AppendEmptyRow();
                m_grid.QuickSetText(-1, nGridRow, defeditor::RowNumber(nGridRow));
                // nAt also moves past columns beyond the second, so a table stored with ten
                // columns keeps its first two and the next row still starts at its own values.
                for (int nColumn = 0; nColumn < nColumns && nAt < m_pDefs->GetCount(); ++nColumn, ++nAt)
                    if (nColumn < 2)
                        m_grid.QuickSetText(nColumn, nGridRow, CellText(m_pDefs->GetAt(nAt)));
            }
        }
    }
    if (m_grid.GetNumberRows() > 0)
        m_grid.GotoRow(0, FALSE, -1);
    m_grid.RedrawGrid();
    // Cleared before UpdateControls, which then takes the coefficient edits again and sets the
    // buttons for the loaded table.
    m_bLoading = FALSE;
    UpdateControls();
    ShowCurrentSample();
    if (CWnd* pSample = GetDlgItem(IDC_CALIB_FORCE_SAMPLE))
        pSample->SetFocus();
}

void CDlgMAI_CalibForce::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    // Skipped during a load, when the edits may still show the previous component's coefficients.
    if (!m_bLoading)
        TakeCoefficientEdits();
    const BOOL bShow = OwnerMode() == 0;
    ShowCoefficientControls(bShow);
    for (const int nId : {IDC_CALIB_FORCE_GRID, IDC_CALIB_FORCE_ORDER_LABEL, IDC_CALIB_FORCE_ORDER,
                          IDC_CALIB_FORCE_ORDER_SPIN, IDC_CALIB_FORCE_FORCE, IDC_CALIB_FORCE_SAMPLE, IDC_CALIB_FORCE_ADD,
                          IDC_CALIB_FORCE_DELETE, IDC_CALIB_FORCE_DELETE_ALL, IDC_CALIB_FORCE_CALCULATE,
                          IDC_CALIB_FORCE_SET})
        ShowControl(nId, bShow);

    // Starts as true, so an empty table allows the first row; after that one incomplete row blocks
    // Add until it is filled.
    BOOL bAllComplete = TRUE;
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
        bAllComplete = bAllComplete && RowComplete(nRow);
    // The Set button and both edits work on the current row and therefore need one, whereas Delete
    // all depends only on the edits being valid.
    const BOOL bOneRow = m_grid.GetNumberRows() > 0 && m_grid.GetCurrentRow() >= 0;
    CString strForce, strSample;
    GetDlgItemText(IDC_CALIB_FORCE_FORCE, strForce);
    GetDlgItemText(IDC_CALIB_FORCE_SAMPLE, strSample);
    const BOOL bEditsValid = IsNumberText(strForce, TRUE) && IsNumberText(strSample, TRUE);
    defeditor::SetGridEnabled(m_grid, bEditsValid);
    EnableControl(IDC_CALIB_FORCE_ADD, bEditsValid && bAllComplete);
    EnableControl(IDC_CALIB_FORCE_DELETE, bEditsValid && bOneRow);
    EnableControl(IDC_CALIB_FORCE_DELETE_ALL, bEditsValid);
    EnableControl(IDC_CALIB_FORCE_SET, bOneRow);
    EnableControl(IDC_CALIB_FORCE_FORCE, bOneRow);
    EnableControl(IDC_CALIB_FORCE_SAMPLE, bOneRow);
}

// Copies the current row into the two edits, or empties them when no row is current. The old flag
// is put back instead of being cleared, so a call made during a load leaves the load's guard on.
void CDlgMAI_CalibForce::ShowCurrentSample()
{
    const long nRow = m_grid.GetCurrentRow();
    const BOOL bRow = nRow >= 0 && nRow < m_grid.GetNumberRows();
    const BOOL bLoading = m_bLoading;
    m_bLoading = TRUE;
    SetDlgItemText(IDC_CALIB_FORCE_FORCE, bRow ? m_grid.QuickGetText(0, nRow) : "");
    SetDlgItemText(IDC_CALIB_FORCE_SAMPLE, bRow ? m_grid.QuickGetText(1, nRow) : "");
    m_bLoading = bLoading;
}

// UpdateControls runs first because invalid text returns early and must still grey the grid and
// buttons. It runs again after the cell is stored, since the new text may complete the row and
// enable Add.
void CDlgMAI_CalibForce::TakeCellEdit(int nEditId, int nColumn)
{
    UpdateControls();
    CString strText;
    GetDlgItemText(nEditId, strText);
    const long nRow = m_grid.GetCurrentRow();
    if (!IsNumberText(strText, TRUE) || nRow < 0 || nRow >= m_grid.GetNumberRows())
        return;
    m_grid.QuickSetText(nColumn, nRow, strText);
    m_grid.RedrawGrid();
    UpdateControls();
}

BOOL CDlgMAI_CalibForce::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word carries the notification and the low word the control id; changes made by
    // ShowCurrentSample are filtered out by the flag.
    if (HIWORD(wParam) == EN_CHANGE && !m_bLoading) {
        if (LOWORD(wParam) == IDC_CALIB_FORCE_FORCE)
            TakeCellEdit(IDC_CALIB_FORCE_FORCE, 0);
        else if (LOWORD(wParam) == IDC_CALIB_FORCE_SAMPLE)
            TakeCellEdit(IDC_CALIB_FORCE_SAMPLE, 1);
    }
    return CCalibForceBase::OnCommand(wParam, lParam);
}

void CDlgMAI_CalibForce::OnSet()
{
    TakeCoefficientEdits();
    const CString strSample = m_pCalibOwner != nullptr ? m_pCalibOwner->GetSampleText() : CString();
    // The edit's change notification stores it into the row.
    SetDlgItemText(IDC_CALIB_FORCE_SAMPLE, strSample);
    // Stores the same text once more into the same cell, so the result does not depend on the
    // notification having arrived.
    TakeCellEdit(IDC_CALIB_FORCE_SAMPLE, 1);
}

void CDlgMAI_CalibForce::OnAdd()
{
    const long nRow = m_grid.AppendEmptyRow();
    m_grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
    // The new row must be current before ShowCurrentSample, which reads the current row and so
    // empties both edits for it.
    m_grid.GotoRow(nRow, FALSE, -1);
    m_grid.RedrawGrid();
    ShowCurrentSample();
    if (CWnd* pForce = GetDlgItem(IDC_CALIB_FORCE_FORCE))
        pForce->SetFocus();
    UpdateControls();
}

// TakeCellEdit does not call this, so a typed value changes the table but leaves the fitted
// coefficients as they are until Recompute runs.
void CDlgMAI_CalibForce::Recompute()
{
    TakeCoefficientEdits();
    Fit(TablePoints());
    UpdateControls();
    RedrawCharts();
}

BOOL CDlgMAI_CalibForce::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_F12) {
            s_bShowChart = !s_bShowChart;
            RedrawCharts();
            return TRUE;
        }
        const HWND hForce = GetDlgItem(IDC_CALIB_FORCE_FORCE) != nullptr ? GetDlgItem(IDC_CALIB_FORCE_FORCE)->m_hWnd
                                                                          : nullptr;
        const HWND hSample = GetDlgItem(IDC_CALIB_FORCE_SAMPLE) != nullptr
                                 ? GetDlgItem(IDC_CALIB_FORCE_SAMPLE)->m_hWnd
                                 : nullptr;
        if ((pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) && pMsg->hwnd != nullptr &&
            (pMsg->hwnd == hForce || pMsg->hwnd == hSample) && m_grid.IsWindowEnabled()) {
            // Up and Down step through the rows without leaving the edit. In a table of 3 rows,
            // Down on row 2 gives 3, which is refused: the row stays, but the key is still
            // consumed.
            const long nRow = m_grid.GetCurrentRow() + (pMsg->wParam == VK_DOWN ? 1 : -1);
            const HWND hEdit = pMsg->hwnd;
            if (nRow >= 0 && nRow < m_grid.GetNumberRows()) {
                m_grid.GotoRow(nRow, FALSE, -1);
                ShowCurrentSample();
            }
            ::SetFocus(hEdit);
            // The edit that had the key keeps the focus, and its text is selected so that typing
            // replaces the new row's value.
            SelectTextLater();
            return TRUE;
        }
    }
    return CCalibForceBase::PreTranslateMessage(pMsg);
}

void CDlgMAI_CalibForce::DrawCharts(CDC* pDC)
{
    const CRect area = FrameRect(IDC_CALIB_FORCE_CHART);
    if (area.IsRectEmpty())
        return;
    CMyMemDC memory(pDC, &area, FALSE);
    CFont* pOldFont = memory.SelectObject(GetFont());
    DrawForceChart(&memory, area, TablePoints(), m_a, s_bShowChart);
    // The dialog's font is deselected before the memory DC goes out of scope.
    memory.SelectObject(pOldFont);
}
