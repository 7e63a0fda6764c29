/*
 * Lists the session's drawn signals with their display offsets and lets one selected row be edited
 * by typing or with the spins. An accepted offset goes into the grid cell and the container at
 * once, and the view is repainted, so the grid and the containers have to stay in step. Vertical
 * offsets can then be moved into the samples, row by row. A flag marks texts the dialog writes
 * itself, which keeps their change notifications from being taken as input.
 */
#include "dialogs/signals/CDlgPFL_MoveSignals.h"

#include "model/CMOID.h"
#include "model/MaskedInput.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/user/controls/CommCtrl.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "views/CSignalViewTools.h"
#include "session/CMOPFL_Sessions.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

CString NumberText(int n)
{
    CString text;
    text.Format("%d", n);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_MoveSignals, CMorvexDialog)
    ON_EN_CHANGE(IDC_PFL_MS_X, &CDlgPFL_MoveSignals::OnXChanged)
    ON_EN_CHANGE(IDC_PFL_MS_Y, &CDlgPFL_MoveSignals::OnYChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PFL_MS_X_SPIN, &CDlgPFL_MoveSignals::OnXSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PFL_MS_Y_SPIN, &CDlgPFL_MoveSignals::OnYSpin)
    ON_BN_CLICKED(IDC_PFL_MS_RESET_ALL, &CDlgPFL_MoveSignals::OnResetAll)
    ON_BN_CLICKED(IDC_PFL_MS_APPLY_Y, &CDlgPFL_MoveSignals::OnApplyY)
END_MESSAGE_MAP()

CDlgPFL_MoveSignals::CDlgPFL_MoveSignals(ULONGLONG nWindowType, CMOPFL* pFile, CSignalViewTools& view)
    : CMorvexDialog(IDD, view.GetToolsWnd()), m_nWindowType(nWindowType), m_pFile(pFile), m_view(view)
{
    SetCentredOverOwner();
}

void CDlgPFL_MoveSignals::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_MS_X, m_editX);
    DDX_Control(pDX, IDC_PFL_MS_Y, m_editY);
}

BOOL CDlgPFL_MoveSignals::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_PFL_MS_GRID, FALSE, TRUE, 2, TRUE, FALSE, TRUE);
    FillGrid();
    return TRUE;
}

void CDlgPFL_MoveSignals::FillGrid()
{
    {
        CUGPaintGuard guard(m_grid, true);
        m_grid.RemoveAllRows();
        CMOPFL_Session* pSession = m_view.GetToolsSession();
        // A missing session or file leaves the grid empty. Children that are not signal
        // containers, and signals that are unknown to the file or not visualized, get no row, so a
        // row number is not a child index; the row data leads back to the container.
        for (int i = 0; pSession != nullptr && m_pFile != nullptr && i < pSession->GetChildCount(); ++i) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i));
            if (pContainer == nullptr)
                continue;
            const CMOID_PFL_Signal id(pContainer->m_strCDType);
            const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(m_pFile->FindDescendant(&id));
            if (pSignal == nullptr || pSignal->GetVisualization() == 0)
                continue;
            const int nRow = m_grid.AppendEmptyRow();
            if (nRow < 0)
                break;
            m_grid.QuickSetText(-1, nRow, NumberText(nRow + 1));
            m_grid.QuickSetText(ColName, nRow, pContainer->GetName());
            m_grid.QuickSetTextColor(ColName, nRow, pSignal->GetColorInWindow(m_nWindowType, 0));
            m_grid.QuickSetText(ColOffsetX, nRow, NumberText(pContainer->m_nOffsetX));
            m_grid.QuickSetText(ColOffsetY, nRow, NumberText(pContainer->m_nOffsetY));
            m_grid.SetRowData(nRow, pContainer);
        }
    }
    m_grid.ResetSelection();
    UpdateControls();
}

int CDlgPFL_MoveSignals::SelectedRow()
{
    // The count has to be refreshed before m_selCount and m_selRow are read. Several selected rows
    // count as none, because the edits can show only one pair of offsets.
    m_grid.CountSelectedRows();
    return m_grid.m_selCount == 1 ? m_grid.m_selRow : -1;
}

void CDlgPFL_MoveSignals::SetEditText(CMyEdit& edit, const CString& text)
{
    CString current;
    edit.GetWindowText(current);
    // Rewriting an equal text would disturb the caret: every accepted keystroke comes back here
    // through TakeOffset and EnableControls.
    if (current == text)
        return;
    // The old state is restored instead of FALSE, so a nested call does not drop the guard of the
    // outer one.
    const BOOL bWasSetting = m_bSettingText;
    m_bSettingText = TRUE;
    edit.SetWindowText(text);
    m_bSettingText = bWasSetting;
}

void CDlgPFL_MoveSignals::ShowSelectedOffsets(int nRow)
{
    SetEditText(m_editX, m_grid.QuickGetText(ColOffsetX, nRow));
    SetEditText(m_editY, m_grid.QuickGetText(ColOffsetY, nRow));
}

void CDlgPFL_MoveSignals::EnableControls(int nMode, int nFlag)
{
    // The owner interface allows a call before the windows exist.
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    if (nMode == ModeLockX || nMode == ModeLockY) {
        // A text that is not a number: only its own edit stays usable.
        m_grid.SetDisabled(TRUE);
        m_grid.EnableWindow(FALSE);
        const BOOL bX = nMode == ModeLockX;
        GetDlgItem(IDC_PFL_MS_X)->EnableWindow(bX);
        GetDlgItem(IDC_PFL_MS_X_SPIN)->EnableWindow(bX);
        GetDlgItem(IDC_PFL_MS_Y)->EnableWindow(!bX);
        GetDlgItem(IDC_PFL_MS_Y_SPIN)->EnableWindow(!bX);
        for (UINT nId : {UINT{IDC_PFL_MS_RESET_ALL}, UINT{IDC_PFL_MS_APPLY_Y}, UINT{IDOK}})
            GetDlgItem(nId)->EnableWindow(FALSE);
        return;
    }
    // Lifts an earlier lock before the selection decides about the edits.
    m_grid.SetDisabled(FALSE);
    m_grid.EnableWindow(TRUE);
    for (UINT nId : {UINT{IDC_PFL_MS_RESET_ALL}, UINT{IDC_PFL_MS_APPLY_Y}, UINT{IDOK}})
        GetDlgItem(nId)->EnableWindow(TRUE);
    const int nRow = SelectedRow();
    for (UINT nId : {UINT{IDC_PFL_MS_X}, UINT{IDC_PFL_MS_X_SPIN}, UINT{IDC_PFL_MS_Y}, UINT{IDC_PFL_MS_Y_SPIN}})
        GetDlgItem(nId)->EnableWindow(nRow >= 0);
    // With flag 0 the edits keep their text, whatever the selection is.
    if (nFlag == 0)
        return;
    if (nRow >= 0) {
        ShowSelectedOffsets(nRow);
    } else {
        SetEditText(m_editX, CString());
        SetEditText(m_editY, CString());
    }
}

void CDlgPFL_MoveSignals::TakeOffset(BOOL bX)
{
    if (m_bSettingText)
        return;
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    CString text;
    (bX ? m_editX : m_editY).GetWindowText(text);
    // On a rejected text the cell and the container keep the last accepted offset. The lock holds
    // the user in this edit until its text passes, and the accepting call then releases it through
    // ModeNormal.
    if (!CheckFloatText(text, TRUE, FALSE, TRUE, NAN, NAN)) {
        EnableControls(bX ? ModeLockX : ModeLockY, 0);
        return;
    }
    m_grid.QuickSetText(bX ? ColOffsetX : ColOffsetY, nRow, text);
    m_grid.RedrawGrid();
    if (auto* pContainer = static_cast<CMOPFL_SignalContainer*>(m_grid.GetRowData(nRow)))
        (bX ? pContainer->m_nOffsetX : pContainer->m_nOffsetY) = std::atoi(text);
    EnableControls(ModeNormal, 1);
    m_view.RepaintSignals();
}

void CDlgPFL_MoveSignals::OnXChanged()
{
    TakeOffset(TRUE);
}

void CDlgPFL_MoveSignals::OnYChanged()
{
    TakeOffset(FALSE);
}

void CDlgPFL_MoveSignals::Spin(BOOL bX, int nDelta)
{
    CMyEdit& edit = bX ? m_editX : m_editY;
    CString text;
    edit.GetWindowText(text);
    // The delta is subtracted: text "5" with a delta of 1 becomes "4", with -1 it becomes "6". The
    // write happens under the guard, so its change notification is ignored and TakeOffset has to
    // be called explicitly.
    SetEditText(edit, NumberText(std::atoi(text) - nDelta));
    TakeOffset(bX);
}

void CDlgPFL_MoveSignals::OnXSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    Spin(TRUE, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    // The spin keeps its own position.
    *pResult = 1;
}

void CDlgPFL_MoveSignals::OnYSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    Spin(FALSE, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 1;
}

void CDlgPFL_MoveSignals::ResetAll()
{
    CMOPFL_Session* pSession = m_view.GetToolsSession();
    // Goes through the session and not the rows, so containers without a row lose their offsets
    // too.
    for (int i = 0; pSession != nullptr && i < pSession->GetChildCount(); ++i)
        if (auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pSession->ChildAt(i))) {
            pContainer->m_nOffsetX = 0;
            pContainer->m_nOffsetY = 0;
        }
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        m_grid.QuickSetText(ColOffsetX, nRow, "0");
        m_grid.QuickSetText(ColOffsetY, nRow, "0");
    }
    // Emptied under the guard while a row may still be selected; otherwise the empty text would be
    // handled as a typed offset.
    SetEditText(m_editX, CString());
    SetEditText(m_editY, CString());
    m_grid.ResetSelection();
    m_grid.RedrawGrid();
    m_view.RepaintSignals();
    UpdateControls();
}

void CDlgPFL_MoveSignals::OnResetAll()
{
    ResetAll();
}

BOOL CDlgPFL_MoveSignals::ShiftSamples(CMOPFL_SignalContainer& container, int y)
{
    const INT_PTR nCount = container.m_Samples.GetSize();
    for (INT_PTR i = 0; i < nCount; ++i) {
        // All sums are checked before the first write, so a refusal leaves no half-shifted signal.
        // The sum is formed as int: sample 32000 with y 800 gives 32800, above 32767, and the call
        // returns FALSE. A container without samples passes.
        const int nShifted = container.m_Samples[i] + y;
        if (nShifted < INT16_MIN || nShifted > INT16_MAX)
            return FALSE;
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        container.m_Samples[i] = static_cast<short>(container.m_Samples[i] + y);
    return TRUE;
}

// Works on all rows, not just the selected one, and leaves the X offsets alone. A signal that is
// refused does not stop the others, and it keeps its offset in the cell and the container.
void CDlgPFL_MoveSignals::ApplyYOffsets()
{
    if (AskQuestionById(IDS_PFL_MS_ASK_APPLY_Y, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CWaitCursor wait;
    {
        CProgressBar progress("Progress", 100, static_cast<int>(m_grid.GetNumberRows()));
        progress.SetStep(1);
        for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
            auto* pContainer = static_cast<CMOPFL_SignalContainer*>(m_grid.GetRowData(nRow));
            if (pContainer == nullptr)
                continue;
            CString text;
            text.Format("Applying Y-coord changes to signal: %s", pContainer->GetName().GetString());
            progress.SetText(text);
            progress.StepIt();
            const int y = std::atoi(m_grid.QuickGetText(ColOffsetY, nRow));
            // Nothing to add, so the container is not marked as modified.
            if (y == 0)
                continue;
            if (!ShiftSamples(*pContainer, y)) {
                // Clamped samples would be wrong values: the signal stays as it is.
                CString strMessage;
                strMessage.Format(GetResourceString(IDS_PFL_MS_Y_OUT_OF_RANGE), pContainer->GetName().GetString());
                ShowInfoMessage(strMessage, this, FALSE);
                continue;
            }
            pContainer->SetModified(TRUE, FALSE, TRUE);
            m_bSamplesChanged = TRUE;
            // The offset is now part of the samples; keeping it would draw the signal shifted
            // twice, and applying again would add it a second time.
            pContainer->m_nOffsetY = 0;
            m_grid.QuickSetText(ColOffsetY, nRow, "0");
        }
    }
    SetEditText(m_editX, CString());
    SetEditText(m_editY, CString());
    m_grid.ResetSelection();
    m_grid.RedrawGrid();
    UpdateControls();
    m_view.RepaintSignals();
}

void CDlgPFL_MoveSignals::OnApplyY()
{
    ApplyYOffsets();
}
