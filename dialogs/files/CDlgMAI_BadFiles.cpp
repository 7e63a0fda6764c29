/*
 * Keeps a list of damaged file paths, shows it in a grid and lets the user test or delete entries.
 * The list comes either from the caller or from ScanDirectory, which checks a folder's files with
 * the database class of the current mode. Refresh carries the list into the grid: it rebuilds the
 * rows in list order, so a row number is also an index into m_list, and the selection, test and
 * delete code relies on that. Code that changes m_list must therefore call Refresh before the
 * selection is read again.
 */
#include "dialogs/files/CDlgMAI_BadFiles.h"

#include "controls/shell/CShellFileOperation.h"
#include "db/CDB_PFL.h"
#include "db/CDB_RFL.h"
#include "db/DatabaseMaintenance.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFolderDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CFileFind.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "res/resource.h"

namespace {

constexpr int kProgressWidthPercent = 20;

// The string resource may hold one text placeholder and no more, as value is the only argument
// passed to Format. GetString is needed because a variable argument list takes the character
// pointer, not the string object.
CString Formatted(int nId, const CString& value)
{
    CString text;
    text.Format(GetResourceString(nId), value.GetString());
    return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_BadFiles, CMorvexDialog)

BEGIN_MESSAGE_MAP(CDlgMAI_BadFiles, CMorvexDialog)
    ON_BN_CLICKED(IDC_MAI_BF_TEST_DIR, &CDlgMAI_BadFiles::OnTestDirectory)
    ON_BN_CLICKED(IDC_MAI_BF_BROWSE, &CDlgMAI_BadFiles::OnBrowse)
    ON_BN_CLICKED(IDC_MAI_BF_TEST_FILE, &CDlgMAI_BadFiles::OnTestFile)
    ON_BN_CLICKED(IDC_MAI_BF_DELETE_SELECTED, &CDlgMAI_BadFiles::OnDeleteSelected)
    ON_BN_CLICKED(IDC_MAI_BF_DELETE_ALL, &CDlgMAI_BadFiles::OnDeleteAll)
END_MESSAGE_MAP()

CDlgMAI_BadFiles::CDlgMAI_BadFiles(int nMode, const std::vector<CString>* pList, CWnd* pParent)
    : CMorvexDialog(IDD_MAI_BADFILES, pParent, FALSE), m_nMode(nMode == ModeRace ? ModeRace : ModePersonal)
{
    // The initialiser above has already narrowed the mode to two values: an nMode other than
    // ModeRace, say 0 or 7, becomes ModePersonal. Later code can thus test for ModeRace alone and
    // treat the rest as personal.
    if (pList != nullptr)
        m_list = *pList;
    SetCentredOverOwner();
}

BOOL CDlgMAI_BadFiles::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_MAI_BF_GRID, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    SetDlgItemText(IDC_MAI_BF_TEST_DIR,
                   GetResourceString(m_nMode == ModeRace ? IDS_MAI_BF_TEST_RACE_DIR : IDS_MAI_BF_TEST_PERSONAL_DIR));
    // FALSE keeps the list that was handed in; a scan would clear it first, and no folder has been
    // chosen yet.
    Refresh(FALSE);
    return TRUE;
}

BOOL CDlgMAI_BadFiles::PreTranslateMessage(MSG* pMsg)
{
    // The Delete key works wherever the focus is in the dialog. The button's enabled state decides
    // whether it acts, so key and button follow the same rule set in UpdateControls.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE) {
        if (CWnd* pButton = GetDlgItem(IDC_MAI_BF_DELETE_SELECTED); pButton != nullptr && pButton->IsWindowEnabled())
            DeleteSelected();
        // Never to the grid.
        return TRUE;
    }
    return CMorvexDialog::PreTranslateMessage(pMsg);
}

// ---- The list ---------------------------------------------------------------

void CDlgMAI_BadFiles::Refresh(BOOL bScan)
{
    CWaitCursor wait;
    SetWindowText(Formatted(m_nMode == ModeRace ? IDS_MAI_BF_TITLE_RACE : IDS_MAI_BF_TITLE_PERSONAL, m_strDirectory));
    if (bScan)
        ScanDirectory();
    // Painting stays off until the rows are complete, so that the grid is drawn once and not for
    // every row.
    m_grid.EnablePainting(FALSE);
    m_grid.RemoveAllRows();
    m_grid.ClearSelections();
    for (const CString& path : m_list) {
        const long nRow = m_grid.AppendEmptyRow();
        if (nRow < 0)
            break;
        CString number;
        // Rows count from 0 but are numbered from 1 for the user: row 0 shows "1" in the heading
        // column -1.
        number.Format("%ld", nRow + 1);
        m_grid.QuickSetText(-1, nRow, number);
        m_grid.QuickSetText(0, nRow, path);
    }
    m_grid.EnablePainting(TRUE);
    m_grid.RedrawGrid();
    // Comes last because the buttons and the status text depend on the number of rows just filled
    // in.
    UpdateControls();
}

void CDlgMAI_BadFiles::ScanDirectory()
{
    if (CWnd* pStatus = GetDlgItem(IDC_MAI_BF_STATUS)) {
        pStatus->SetWindowText(GetResourceString(IDS_MAI_BF_PLEASE_WAIT));
        pStatus->ShowWindow(SW_SHOW);
        // Paints the text at once; the scan below keeps the message loop from doing it until the
        // work is over.
        pStatus->UpdateWindow();
    }
    m_list.clear();
    struct Entry {
        CString name;
        BOOL bFile;
    };
    // The names are gathered before any file is tested, so that the progress bar can be given its
    // full length.
    std::vector<Entry> entries;
    CFileFind finder;
    for (BOOL bMore = finder.FindFile(m_strDirectory + "*.*"); bMore;) {
        // FindNextFile has to run before the entry's name and attributes can be read. Its FALSE
        // means that this entry is the last one, not that there is none, so the entry is still
        // stored before the loop ends.
        bMore = finder.FindNextFile();
        entries.push_back({finder.GetFileName(), !finder.IsDirectory() && !finder.IsDots()});
    }
    finder.Close();
    const LPCTSTR lpszExtension = m_nMode == ModeRace ? ".rdb" : ".pdb";
    CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(entries.size()));
    progress.SetStep(1);
    for (const Entry& entry : entries) {
        progress.SetText(Formatted(IDS_MAI_BF_TESTING, entry.name));
        progress.StepIt();
        // Folders and "." and ".." step the bar but are no files to test.
        if (!entry.bFile || AfxPathExtension(entry.name).CompareNoCase(lpszExtension) != 0)
            continue;
        // Plain joining: m_strDirectory has to end in a separator, here as well as in the search
        // pattern above.
        const CString path = m_strDirectory + entry.name;
        BOOL bPassed = FALSE;
        if (m_nMode == ModeRace) {
            CDB_RFL file(path, FALSE);
            bPassed = file.CheckFile(TRUE, FALSE);
        } else {
            CDB_PFL file(path, FALSE);
            bPassed = file.CheckFile(TRUE, FALSE);
        }
        if (!bPassed)
            m_list.push_back(path);
    }
}

// Returns the indices in ascending order without duplicates, which DeleteEntries needs. A disabled
// grid counts as having no selection, and the second loop limit keeps each index inside m_list
// even if the grid has more rows.
std::vector<size_t> CDlgMAI_BadFiles::SelectedRows()
{
    std::vector<size_t> rows;
    if (m_grid.IsDisabled())
        return rows;
    for (long nRow = 0; nRow < m_grid.GetNumberRows() && static_cast<size_t>(nRow) < m_list.size(); ++nRow)
        if (m_grid.IsSelected(0, nRow))
            rows.push_back(static_cast<size_t>(nRow));
    return rows;
}

void CDlgMAI_BadFiles::UpdateControls()
{
    // Leaves early while the dialog or the grid has no window yet, as the calls below need both.
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    const BOOL bEmpty = m_grid.GetNumberRows() == 0;
    // The disabled state must be settled before SelectedRows is called, since that returns nothing
    // for a disabled grid. When an empty grid has just been filled, the old state would otherwise
    // hide a selection.
    if (m_grid.IsDisabled() != bEmpty)
        m_grid.SetDisabled(bEmpty);
    m_grid.EnableWindow(!bEmpty);
    const size_t nSelected = SelectedRows().size();
    GetDlgItem(IDC_MAI_BF_DELETE_SELECTED)->EnableWindow(nSelected > 0);
    GetDlgItem(IDC_MAI_BF_DELETE_ALL)->EnableWindow(!bEmpty);
    GetDlgItem(IDC_MAI_BF_TEST_FILE)->EnableWindow(nSelected == 1);
    m_strStatus = GetResourceString(m_strDirectory.IsEmpty() ? IDS_MAI_BF_NO_DIRECTORY : IDS_MAI_BF_NO_BAD_FILES);
    if (CWnd* pStatus = GetDlgItem(IDC_MAI_BF_STATUS)) {
        pStatus->SetWindowText(m_strStatus);
        pStatus->ShowWindow(bEmpty ? SW_SHOW : SW_HIDE);
        pStatus->Invalidate(FALSE);
    }
}

// ---- Buttons ----------------------------------------------------------------

void CDlgMAI_BadFiles::OnTestDirectory()
{
    m_strDirectory = m_nMode == ModeRace ? RaceFilesDirectory : PersonalFilesDirectory;
    Refresh(TRUE);
}

// An empty path counts as a cancel, so the caller keeps its present folder and list in both cases.
BOOL CDlgMAI_BadFiles::ChooseFolder(CString& strFolder)
{
    CFolderDialog dialog(nullptr, m_strDirectory.IsEmpty() ? nullptr : m_strDirectory.GetString(), this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strFolder = dialog.GetFolderPath();
    return !strFolder.IsEmpty();
}

void CDlgMAI_BadFiles::OnBrowse()
{
    CString folder;
    if (!ChooseFolder(folder))
        return;
    // Adds the separator that ScanDirectory expects, in the style the path already uses:
    // "C:\Rides" becomes "C:\Rides\" and "/data/rides" becomes "/data/rides/". A path that already
    // ends in one is left alone.
    if (folder.Right(1) != "\\" && folder.Right(1) != "/")
        folder += folder.Find('/') >= 0 ? "/" : "\\";
    m_strDirectory = folder;
    Refresh(TRUE);
}

void CDlgMAI_BadFiles::TestFileAtRow(long row)
{
    // The negative test comes first, because a row of -1 cast to size_t would turn into a huge
    // number.
    if (row < 0 || static_cast<size_t>(row) >= m_list.size())
        return;
    if (m_nMode == ModeRace)
        TestRaceFile(m_list[static_cast<size_t>(row)]);
    else
        TestPersonalFile(m_list[static_cast<size_t>(row)]);
}

void CDlgMAI_BadFiles::OnTestFile()
{
    const std::vector<size_t> rows = SelectedRows();
    if (rows.size() == 1)
        TestFileAtRow(static_cast<long>(rows.front()));
}

void CDlgMAI_BadFiles::DeleteSelected()
{
    const std::vector<size_t> rows = SelectedRows();
    if (rows.empty() || AskQuestionById(IDS_MAI_BF_ASK_DELETE_SELECTED, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    DeleteEntries(rows);
}

void CDlgMAI_BadFiles::DeleteAll()
{
    if (m_list.empty() || AskQuestionById(IDS_MAI_BF_ASK_DELETE_ALL, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    // Builds the indices from 0 upwards, so three entries give 0, 1, 2. The grid's selection plays
    // no part.
    std::vector<size_t> all(m_list.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    DeleteEntries(all);
}

void CDlgMAI_BadFiles::DeleteEntries(const std::vector<size_t>& indices)
{
    CWaitCursor wait;
    {
        CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(indices.size()));
        progress.SetStep(1);
        // Runs from the highest index down because each erase moves the later entries forward.
        // With indices 1 and 3, erasing 1 first would shift entry 3 to position 2, and the next
        // erase would hit the wrong file.
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
            const CString path = m_list[*it];
            CString text;
            text.Format(GetResourceString(IDS_DELETING_FILE), path.GetString());
            progress.SetText(text);
            progress.StepIt();
            // One operation per file gives a result for each path, so a failure keeps just that
            // entry and the loop goes on.
            CShellFileOperation operation;
            operation.AddSourceFile(path);
            operation.SetOperationFlags(FO_DELETE, this, FOF_NOCONFIRMATION | FOF_ALLOWUNDO);
            if (operation.Execute())
                m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(*it));
            else
                ShowInfoMessage(Formatted(IDS_COULD_NOT_DELETE_FILE, path), this, FALSE);
        }
    }
    // Runs after the inner block has closed the progress bar. The rows are rebuilt from what is
    // left in m_list, without a new scan.
    Refresh(FALSE);
}
