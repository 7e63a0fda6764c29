#include "dialogs/transfer/CDlgDEV_TransferSessionsDetails_ZentrovaB.h"

#include "config/CMOMVX_Communications.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/transfer/ModelBMedium.h"
#include "model/BroadcastUpdate.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UiServices.h"

#include <utility>
#include <vector>

BEGIN_MESSAGE_MAP(CDlgDEV_TransferSessionsDetails_ZentrovaB, CMorvexDialog)
    ON_BN_CLICKED(IDC_DEV_TSD_IMPORT, &CDlgDEV_TransferSessionsDetails_ZentrovaB::OnImport)
    ON_BN_CLICKED(IDC_DEV_TSD_IMPORT_ALL, &CDlgDEV_TransferSessionsDetails_ZentrovaB::OnImportAll)
    ON_BN_CLICKED(IDC_DEV_TSD_DELETE, &CDlgDEV_TransferSessionsDetails_ZentrovaB::OnDelete)
    ON_BN_CLICKED(IDC_DEV_TSD_DELETE_ALL, &CDlgDEV_TransferSessionsDetails_ZentrovaB::OnDeleteAll)
END_MESSAGE_MAP()

CDlgDEV_TransferSessionsDetails_ZentrovaB::CDlgDEV_TransferSessionsDetails_ZentrovaB(CMOMVX_TransferPerson* pPerson,
                                                                                     const CString& strRoot,
                                                                                     CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_pPerson(pPerson), m_strRoot(strRoot)
{
    SetCentredOverOwner();
}

BOOL CDlgDEV_TransferSessionsDetails_ZentrovaB::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    if (g_pMOMVX_Communications != nullptr)
        g_pMOMVX_Communications->SetNotifyWindow(this);
    m_grid.AttachToDialog(this, IDC_DEV_TSD_GRID, TRUE, TRUE, 2, FALSE, FALSE, FALSE);
    if (g_pMPA_ParametersSet != nullptr)
        m_nSource = g_pMPA_ParametersSet->GetParameterInt("TransferSessionsSource");
    CString strCaption;
    strCaption.Format("Sessions [Username: %s]", m_pPerson != nullptr ? m_pPerson->m_strUserName.GetString() : "");
    SetWindowText(strCaption);
    FillGrid();
    return TRUE;
}

void CDlgDEV_TransferSessionsDetails_ZentrovaB::FillGrid()
{
    CWaitCursor wait;
    m_grid.EnablePainting(FALSE);
    m_grid.SetDisabled(TRUE);
    m_grid.RemoveAllRows();
    for (int i = 0; m_pPerson != nullptr && i < m_pPerson->GetChildCount(); ++i) {
        auto* pSession = static_cast<CMOMVX_TransferSession*>(m_pPerson->ChildAt(i));
        CString strText;
        FormatFileNameDateTime(strText, pSession->m_strFileName, 1);
        // Only files named by their recording time are sessions.
        if (strText.IsEmpty())
            continue;
        const long nRow = m_grid.AppendEmptyRow();
        CString strNumber;
        strNumber.Format("%ld", nRow + 1);
        m_grid.QuickSetText(-1, nRow, strNumber);
        m_grid.QuickSetText(0, nRow, strText);
        m_grid.SetRowData(nRow, pSession);
    }
    m_grid.SetDisabled(FALSE);
    m_grid.EnablePainting(TRUE);
    // The first row is current, not marked.
    if (m_grid.GetNumberRows() > 0)
        m_grid.GotoRow(0, FALSE, -1);
    m_grid.ClearSelection(FALSE);
    m_grid.RedrawGrid();
    UpdateControls();
}

void CDlgDEV_TransferSessionsDetails_ZentrovaB::UpdateControls()
{
    if (m_grid.GetSafeHwnd() == nullptr)
        return;
    const BOOL bMarked = m_grid.CountMarkedRows() > 0;
    const BOOL bRows = m_grid.GetNumberRows() > 0;
    const std::pair<UINT, BOOL> states[] = {
        {IDC_DEV_TSD_IMPORT, bMarked},
        {IDC_DEV_TSD_IMPORT_ALL, bRows},
        {IDC_DEV_TSD_DELETE, bMarked},
        {IDC_DEV_TSD_DELETE_ALL, bRows},
        {IDOK, TRUE},
    };
    for (const auto& [nId, bEnable] : states) {
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->EnableWindow(bEnable);
    }
}

void CDlgDEV_TransferSessionsDetails_ZentrovaB::OnImport()
{
    m_nAllSessions = 0;
    m_nImportRequested = 1;
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        if (auto* pSession = static_cast<CMOMVX_TransferSession*>(m_grid.GetRowData(nRow)))
            pSession->m_bSelected = m_grid.IsSelected(0, nRow) ? TRUE : FALSE;
    }
    EndDialog(IDOK);
}

void CDlgDEV_TransferSessionsDetails_ZentrovaB::OnImportAll()
{
    m_nAllSessions = 1;
    m_nImportRequested = 1;
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        if (auto* pSession = static_cast<CMOMVX_TransferSession*>(m_grid.GetRowData(nRow)))
            pSession->m_bSelected = TRUE;
    }
    EndDialog(IDOK);
}

void CDlgDEV_TransferSessionsDetails_ZentrovaB::OnDelete()
{
    if (AskQuestionById(IDS_ASK_DELETE_SESSION, FALSE, FALSE, this, FALSE) == IDOK)
        DeleteRows(FALSE);
}

void CDlgDEV_TransferSessionsDetails_ZentrovaB::OnDeleteAll()
{
    if (AskQuestionById(IDS_ASK_DELETE_ALL_SESSIONS, FALSE, FALSE, this, FALSE) == IDOK)
        DeleteRows(TRUE);
}

void CDlgDEV_TransferSessionsDetails_ZentrovaB::DeleteRows(BOOL bAll)
{
    std::vector<CMOMVX_TransferSession*> sessions;
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        if (bAll || m_grid.IsSelected(0, nRow))
            sessions.push_back(static_cast<CMOMVX_TransferSession*>(m_grid.GetRowData(nRow)));
    }
    for (CMOMVX_TransferSession* pSession : sessions) {
        if (pSession == nullptr)
            continue;
        if (!modelbmedium::FolderExists(pSession->m_strDirectory)) {
            ShowInfoMessageById(IDS_SESSIONFILES_MISSING, this, FALSE);
            continue;
        }
        const CString strPath = pSession->m_strDirectory + pSession->m_strFileName;
        // A file that stays is named; the others are still deleted.
        if (!DeleteFile(strPath)) {
            CString strFormat;
            strFormat.LoadString(IDS_SESSION_NOT_DELETED);
            CString strText;
            strText.Format(strFormat, pSession->m_strFileName.GetString());
            ShowInfoMessage(strText, this, FALSE);
            continue;
        }
        if (m_pPerson != nullptr)
            m_pPerson->DeleteSelf(pSession, FALSE);
    }
    FillGrid();
}

void CDlgDEV_TransferSessionsDetails_ZentrovaB::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2,
                                                            INT_PTR nValue3, INT_PTR nValue4, INT_PTR nValue5)
{
    CMorvexDialog::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode == UPD_DEVICE_REMOVED && m_nSource == 2 && isImportBike && isImportBike(nValue2))
        EndDialog(IDCANCEL);
}
