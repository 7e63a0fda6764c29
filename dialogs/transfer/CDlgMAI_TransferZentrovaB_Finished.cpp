/*
 * Shows the files a transfer produced and lets the user pick some of them and decide what to do
 * next. OnInitDialog fills the table from the caller's list and selects every row; UpdateControls
 * ties the buttons to the selection. Choose records the decision and the full paths of the
 * selected files, then ends the dialog, after which the caller reads both.
 */
#include "dialogs/transfer/CDlgMAI_TransferZentrovaB_Finished.h"

#include "model/CTrainingPeaksRunner.h"
#include "model/MorvexGlobals.h"
#include "platform/base/UiServices.h"

BEGIN_MESSAGE_MAP(CDlgMAI_TransferZentrovaB_Finished, CMorvexDialog)
    ON_BN_CLICKED(IDC_MAI_TF_OPEN, &CDlgMAI_TransferZentrovaB_Finished::OnOpen)
    ON_BN_CLICKED(IDC_MAI_TF_SEND, &CDlgMAI_TransferZentrovaB_Finished::OnSend)
    ON_BN_CLICKED(IDC_MAI_TF_CLOSE, &CDlgMAI_TransferZentrovaB_Finished::OnClose)
END_MESSAGE_MAP()

CDlgMAI_TransferZentrovaB_Finished::CDlgMAI_TransferZentrovaB_Finished(const std::vector<CString>* pFiles,
                                                                       CWnd* pParent)
    : CDlgMAI_TransferZentrovaB_Finished(IDD_MAI_TRANSFER_B_FINISHED, pFiles, pParent)
{
}

// Takes the template id so that the same dialog code can run with another layout. The file list is
// only pointed at, so the caller's vector must outlive the dialog.
CDlgMAI_TransferZentrovaB_Finished::CDlgMAI_TransferZentrovaB_Finished(UINT nTemplate,
                                                                       const std::vector<CString>* pFiles,
                                                                       CWnd* pParent)
    : CMorvexDialog(nTemplate, pParent, FALSE), m_pFiles(pFiles)
{
    SetCentredOverOwner();
}

BOOL CDlgMAI_TransferZentrovaB_Finished::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_MAI_TF_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    CWaitCursor wait;
    m_grid.EnablePainting(FALSE);
    if (m_pFiles != nullptr) {
        for (size_t i = 0; i < m_pFiles->size(); ++i) {
            const long nRow = m_grid.AppendEmptyRow();
            CString strNumber;
            strNumber.Format("%d", static_cast<int>(i + 1));
            // Column -1 takes the running number, counted from 1; the file name goes into column
            // 0, where Choose reads it back.
            m_grid.QuickSetText(-1, nRow, strNumber);
            m_grid.QuickSetText(0, nRow, (*m_pFiles)[i]);
        }
    }
    m_grid.ClearSelection(FALSE);
    // Painting was off while the rows were added, so the table has to be redrawn explicitly once
    // it is on again.
    m_grid.EnablePainting(TRUE);
    m_grid.RedrawGrid();
    if (m_grid.GetNumberRows() > 0)
        m_grid.SelectAll();
    UpdateControls();
    return TRUE;
}

void CDlgMAI_TransferZentrovaB_Finished::UpdateControls()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    m_grid.CountSelectedRows();
    const BOOL bAny = m_grid.GetNumberRows() > 0 && m_grid.m_selCount > 0;
    if (CWnd* pOpen = GetDlgItem(IDC_MAI_TF_OPEN))
        pOpen->EnableWindow(bAny);
    // Nothing can be sent while no upload is installed.
    if (CWnd* pSend = GetDlgItem(IDC_MAI_TF_SEND))
        pSend->EnableWindow(bAny && CTrainingPeaksRunner::Get() != nullptr);
    if (CWnd* pClose = GetDlgItem(IDC_MAI_TF_CLOSE))
        pClose->EnableWindow(TRUE);
}

void CDlgMAI_TransferZentrovaB_Finished::Choose(int nChoice)
{
    m_nChoice = nChoice;
    // Cleared first so that the result holds just the present selection; it stays empty if no row
    // is selected.
    m_result.clear();
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
        if (m_grid.IsSelected(0, nRow))
            m_result.push_back(PersonalFilesDirectory + m_grid.QuickGetText(0, nRow));
    // Ends with IDOK for whichever choice was passed, so the caller has to look at the choice as
    // well to tell opening, sending and closing apart.
    EndDialog(IDOK);
}
