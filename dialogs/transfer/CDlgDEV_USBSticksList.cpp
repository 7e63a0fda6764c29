/*
 * Fills a grid with the matching volumes and hands the chosen root back in m_strChosenRoot.
 * FillList runs once from OnInitDialog and builds m_texts, m_roots and the grid rows in the same
 * order, so a row number is also the index into both vectors. Enter and OnOK end in
 * AcceptSelection, which does nothing until m_bReady is set.
 */
#include "dialogs/transfer/CDlgDEV_USBSticksList.h"

#include "dialogs/transfer/ModelBMedium.h"
#include "model/FindDriveByVolumeLabel.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"

CDlgDEV_USBSticksList::CDlgDEV_USBSticksList(CWnd* pParent) : CMorvexDialog(IDD, pParent, FALSE)
{
    SetCentredOverOwner();
}

BEGIN_MESSAGE_MAP(CDlgDEV_USBSticksList, CMorvexDialog)
END_MESSAGE_MAP()

BOOL CDlgDEV_USBSticksList::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CWaitCursor wait;
    m_grid.AttachToDialog(this, IDC_DEV_STICKS_GRID, FALSE, TRUE, 2, FALSE, FALSE, FALSE);
    FillList();
    return TRUE;
}

void CDlgDEV_USBSticksList::FillList()
{
    m_texts.clear();
    m_roots.clear();
    for (const MountedVolume& volume : ListMountedVolumes()) {
        if (!modelbmedium::FolderExists(modelbmedium::PersonsFolder(volume.strRoot)))
            continue;
        // A volume without label shows its folder's name.
        CString strLabel = volume.strLabel;
        if (strLabel.IsEmpty()) {
            CString strRoot = volume.strRoot;
            // The trailing slash has to go first, or the last path part would be empty:
            // "/media/STICK/" becomes "/media/STICK" and shows as "STICK".
            strRoot.TrimRight('/');
            strLabel = AfxPathFileName(strRoot);
        }
        CString strText;
        strText.Format("%s (%s)", strLabel.GetString(), volume.strRoot.GetString());
        m_texts.push_back(strText);
        m_roots.push_back(volume.strRoot);
    }
    // Filling moves the current row, which is no choice of the user's.
    m_bReady = FALSE;
    m_grid.EnablePainting(FALSE);
    m_grid.RemoveAllRows();
    for (size_t i = 0; i < m_texts.size(); ++i) {
        const long nRow = m_grid.AppendEmptyRow();
        CString strNumber;
        strNumber.Format("%d", static_cast<int>(i + 1));
        m_grid.QuickSetText(-1, nRow, strNumber);
        m_grid.QuickSetText(0, nRow, m_texts[i]);
    }
    m_grid.EnablePainting(TRUE);
    // The first stick is current, so that Enter takes it.
    if (m_grid.GetNumberRows() > 0)
        m_grid.GotoRow(0, FALSE, -1);
    m_grid.RedrawGrid();
    m_bReady = TRUE;
}

BOOL CDlgDEV_USBSticksList::PreTranslateMessage(MSG* pMsg)
{
    // Returning TRUE consumes the key, so the base class does not handle the same Enter a second
    // time.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        AcceptSelection();
        return TRUE;
    }
    return CMorvexDialog::PreTranslateMessage(pMsg);
}

void CDlgDEV_USBSticksList::OnOK()
{
    AcceptSelection();
}

void CDlgDEV_USBSticksList::AcceptSelection()
{
    if (!m_bReady || m_grid.GetSafeHwnd() == nullptr)
        return;
    const long nRow = m_grid.GetCurrentRow();
    // An empty grid or no current row leaves the dialog open with no root chosen.
    if (nRow < 0 || nRow >= static_cast<long>(m_roots.size()))
        return;
    m_strChosenRoot = m_roots[static_cast<size_t>(nRow)];
    EndDialog(IDOK);
}
