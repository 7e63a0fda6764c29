/*
 * Shows persons in one grid, narrowed by a letter tab, and the files of a single selected person
 * in a second one. FillPersons and FillFiles read the database and then call UpdateSelection,
 * which greys the grids, shows the no-records texts and sets the owner's buttons. In its mode 0
 * UpdateSelection itself loads the files when the selected person changes. m_nShownPerson ties the
 * three together: it names the person whose files were loaded last through that mode, with -1 for
 * nobody, and keeps the same files from being read again.
 */
#include "dialogs/find/CDlgMAI_FindFileName.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/DatabaseMaintenance.h"
#include "dialogs/find/CDlgMAI_FindFile.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/DDX.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/base/CProgressBar.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"

#include <iterator>

namespace {

constexpr int kProgressWidthPercent = 20;

// Each visible heading sorts by its own column; the hidden ones do not.
const char* const kPersonSortFields[] = {"LastName", "FirstName", nullptr, nullptr, nullptr, nullptr, "Birthyear"};
// Indexed by the column of the files grid. The record ID in column 3 lies past the end, so
// SortFiles ignores a click on it.
const char* const kFileSortFields[] = {"Date", "SubDeviceType", "[Group]"};

// A 16-bit column that is NULL reads as this through the recordsets.
constexpr int kNullMarker = 32484;

// Gives an empty text for zero, negative and NULL years: 1975 becomes "1975", while 0 and 32484
// leave the cell blank.
CString YearText(short nValue)
{
    CString text;
    if (nValue > 0 && nValue != kNullMarker)
        text.Format("%d", nValue);
    return text;
}

// Null without the global persons set; both fill methods then leave their grid empty.
CDaoDatabase* PersonalsDatabase()
{
    return g_pMPE_PersonsSet != nullptr ? g_pMPE_PersonsSet->m_pDatabase : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_FindFileName, CMAI_FindFileSubDlg)

BEGIN_MESSAGE_MAP(CDlgMAI_FindFileName, CMAI_FindFileSubDlg)
    ON_NOTIFY(TCN_SELCHANGE, IDC_MAI_FFN_LETTERS, &CDlgMAI_FindFileName::OnSelchangeLetters)
    ON_WM_SHOWWINDOW()
    ON_WM_PAINT()
    ON_MESSAGE(0x348, &CDlgMAI_FindFileName::OnOwnerMessage)
END_MESSAGE_MAP()

CDlgMAI_FindFileName::CDlgMAI_FindFileName(CDlgMAI_FindFile* pOwner)
    : CMAI_FindFileSubDlg(IDD_MAI_FINDFILE_NAME, pOwner)
{
}

void CDlgMAI_FindFileName::DoDataExchange(CDataExchange* pDX)
{
    CMAI_FindFileSubDlg::DoDataExchange(pDX);
    // Binds m_letters to the tab control, so the base OnInitDialog has to run before the tabs are
    // inserted.
    DDX_Control(pDX, IDC_MAI_FFN_LETTERS, m_letters);
}

BOOL CDlgMAI_FindFileName::OnInitDialog()
{
    CMAI_FindFileSubDlg::OnInitDialog();
    // Puts the tab control at the bottom of the z-order, so that siblings overlapping it stay in
    // front.
    m_letters.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_personsGrid.AttachToDialog(this, IDC_MAI_FFN_PERSONS, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_filesGrid.AttachToDialog(this, IDC_MAI_FFN_FILES, TRUE, TRUE, 2, TRUE, FALSE, TRUE);
    m_letters.InsertItem(0, GetResourceString(IDS_ALL));
    // The index is the code FillPersons reads back: 0 is the tab for all, 1 is A and 26 is Z.
    for (int i = 1; i <= 26; ++i) {
        const char letter[2] = {static_cast<char>('A' + i - 1), '\0'};
        m_letters.InsertItem(i, letter);
    }
    // Selecting a tab from code sends no TCN_SELCHANGE, so nothing is filled here; the first fill
    // comes with OnShowWindow.
    m_letters.SetCurSel(0);
    for (int nId : {IDC_MAI_FFN_NO_PERSONS, IDC_MAI_FFN_NO_FILES})
        GetDlgItem(nId)->ShowWindow(SW_HIDE);
    UpdateSelection(3);
    return TRUE;
}

// ---- Events -----------------------------------------------------------------

void CDlgMAI_FindFileName::RefillBoth()
{
    // Goes first, because it rebuilds the persons grid and selects a remembered person again; the
    // selection read below is the new one.
    FillPersons(TRUE);
    const std::vector<LONG> persons = SelectedPersons();
    // Zero stands for nobody and leaves the files grid empty and greyed, for no selection as well
    // as for several persons.
    FillFiles(persons.size() == 1 ? persons.front() : 0);
}

int CDlgMAI_FindFileName::OnOwnerCommand(int, INT_PTR)
{
    RefillBoth();
    return 0;
}

LRESULT CDlgMAI_FindFileName::OnOwnerMessage(WPARAM wParam, LPARAM lParam)
{
    return OnOwnerCommand(static_cast<int>(wParam), static_cast<INT_PTR>(lParam));
}

void CDlgMAI_FindFileName::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMAI_FindFileSubDlg::OnShowWindow(bShow, nStatus);
    // The date page's DeleteSelected refills only its own grid, so both grids here are read again
    // when the page comes into view.
    if (bShow)
        RefillBoth();
}

void CDlgMAI_FindFileName::OnSelchangeLetters(NMHDR*, LRESULT* pResult)
{
    // Clears the files too, since the person they belong to may not be under the new letter.
    FillPersons(TRUE);
    *pResult = 0;
}

void CDlgMAI_FindFileName::OnPaint()
{
    CMAI_FindFileSubDlg::OnPaint();
    // The statics stay above the grids they cover.
    for (int nId : {IDC_MAI_FFN_NO_PERSONS, IDC_MAI_FFN_NO_FILES})
        if (CWnd* pText = GetDlgItem(nId); pText != nullptr && pText->IsWindowVisible())
            pText->Invalidate(FALSE);
}

// ---- Selection ----------------------------------------------------------------

std::vector<LONG> CDlgMAI_FindFileName::SelectedPersons()
{
    std::vector<LONG> ids;
    if (m_personsGrid.GetSafeHwnd() == nullptr)
        return ids;
    // Column 0 answers for the whole row. The IDs come from the row data in grid order, so this
    // must be called before the rows are removed.
    for (long nRow = 0; nRow < m_personsGrid.GetNumberRows(); ++nRow)
        if (m_personsGrid.IsSelected(0, nRow))
            ids.push_back(RowId(m_personsGrid, nRow));
    return ids;
}

BOOL CDlgMAI_FindFileName::HasPersonSelection()
{
    // A greyed grid counts as having no selection, even if rows are still marked in it.
    return !m_personsGrid.IsDisabled() && !SelectedPersons().empty();
}

BOOL CDlgMAI_FindFileName::CanDelete()
{
    return CountSelectedFiles() > 0 || HasPersonSelection();
}

void CDlgMAI_FindFileName::ShowNoRecords()
{
    const struct {
        CMorvexUCGrid& grid;
        int nId;
    } statics[] = {{m_personsGrid, IDC_MAI_FFN_NO_PERSONS}, {m_filesGrid, IDC_MAI_FFN_NO_FILES}};
    // Reads the disabled state of the grids, so it has to run after UpdateSelection has set it.
    for (const auto& s : statics) {
        if (CWnd* pText = GetDlgItem(s.nId)) {
            pText->ShowWindow(s.grid.IsDisabled() ? SW_SHOW : SW_HIDE);
            pText->Invalidate(FALSE);
        }
    }
}

// The mode tells what happened. 0: the selection changed, load the files if needed. 2: a fill
// found no rows. 3: persons are there, but no files are shown. Any other value, such as the -1 of
// FillFiles, frees both grids.
void CDlgMAI_FindFileName::UpdateSelection(int nMode)
{
    if (GetSafeHwnd() == nullptr || m_personsGrid.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    auto setGrid = [](CMorvexUCGrid& grid, BOOL bGreyed) {
        if (grid.IsDisabled() != bGreyed)
            grid.SetDisabled(bGreyed);
        grid.EnableWindow(!bGreyed);
    };
    if (nMode == 2) {
        // Serves two callers. After an empty FillPersons nothing is selected and the persons grid
        // is greyed; after an empty FillFiles the person is still selected, so the persons grid
        // stays usable and only the files grid is greyed.
        setGrid(m_personsGrid, SelectedPersons().empty());
        setGrid(m_filesGrid, TRUE);
    } else if (nMode != 0) {
        setGrid(m_personsGrid, FALSE);
        setGrid(m_filesGrid, nMode == 3);
    } else {
        const std::vector<LONG> persons = SelectedPersons();
        // A selection event for the person already shown loads nothing. FillFiles calls back with
        // mode 2 or -1, never 0, so the two methods do not loop.
        if (persons.size() == 1 && persons.front() != m_nShownPerson) {
            m_nShownPerson = persons.front();
            FillFiles(m_nShownPerson);
            m_personsGrid.SetFocus();
        } else if (persons.size() != 1 && m_nShownPerson != -1) {
            // Runs once when the single selection is lost, to none or to several persons; the -1
            // set here stops a repeat.
            m_nShownPerson = -1;
            FillFiles(0);
            setGrid(m_filesGrid, TRUE);
            if (CWnd* pNext = GetNextDlgTabItem(&m_personsGrid))
                pNext->SetFocus();
        }
    }
    ShowNoRecords();
    if (m_pFindDialog != nullptr && m_pFindDialog->GetSafeHwnd() != nullptr) {
        // Delete works on files or on persons, the other button on files only.
        if (CWnd* pDelete = m_pFindDialog->GetDlgItem(IDC_MAI_FF_DELETE))
            pDelete->EnableWindow(CanDelete());
        if (CWnd* pCall = m_pFindDialog->GetDlgItem(IDC_MAI_FF_CALL))
            pCall->EnableWindow(CountSelectedFiles() > 0);
    }
}

// ---- Filling ------------------------------------------------------------------

void CDlgMAI_FindFileName::FillPersons(BOOL bClearFiles)
{
    if (m_personsGrid.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    for (int nId : {IDC_MAI_FFN_NO_PERSONS, IDC_MAI_FFN_NO_FILES})
        if (CWnd* pText = GetDlgItem(nId)) {
            pText->ShowWindow(SW_HIDE);
            pText->Invalidate(FALSE);
        }
    // Read before the rows go, since the IDs live in them. Only a single selected person is
    // remembered; two or more give -1.
    const std::vector<LONG> before = SelectedPersons();
    const LONG nRemembered = before.size() == 1 ? before.front() : -1;

    m_personsGrid.EnablePainting(FALSE);
    m_personsGrid.RemoveAllRows();
    // A sort passes FALSE: the files stay, m_nShownPerson keeps its value, and the person selected
    // again below causes no second load. With TRUE the -1 makes UpdateSelection(0) load that
    // person's files afresh.
    if (bClearFiles) {
        m_filesGrid.RemoveAllRows();
        // No person's files are shown any more.
        m_nShownPerson = -1;
    }
    const int nLetter = m_letters.GetCurSel();
    CDaoDatabase* pDatabase = PersonalsDatabase();
    int nRows = 0;
    // No selected tab (-1) or no database skips the query, and nRows stays 0.
    if (nLetter >= 0 && pDatabase != nullptr) {
        CMPE_PersonsSet persons(pDatabase);
        try {
            if (nLetter == 0) {
                nRows = persons.OpenSql("SELECT * FROM [PERSONS] ORDER BY " + m_strPersonSort);
            } else {
                // Both cases of the letter are bound, so tab 3 finds last names that begin with
                // "C" or "c".
                const char upper[2] = {static_cast<char>('A' + nLetter - 1), '\0'};
                const char lower[2] = {static_cast<char>('a' + nLetter - 1), '\0'};
                nRows = persons.OpenSql("SELECT * FROM [PERSONS] WHERE LEFT(LastName, 1)=?1 OR LEFT(LastName, 1)=?2 "
                                        "ORDER BY " + m_strPersonSort,
                                        {COleVariant(upper), COleVariant(lower)});
            }
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
            // A failed query counts as one without rows and ends in UpdateSelection(2) below.
            nRows = 0;
        }
        struct Row {
            LONG nId;
            CString strLast, strFirst, strAddress, strEmail, strSex;
            short nBirthyear, nSportSince;
        };
        std::vector<Row> rows;
        for (; nRows > 0 && !persons.IsEOF(); persons.MoveNext())
            rows.push_back({persons.m_ID, persons.m_Lastname, persons.m_Firstname, persons.m_Address,
                            persons.m_Email, persons.m_Sex, persons.m_Birthyear, persons.m_SportSince});
        // The query sorts ascending; the reversed copy gives the descending order.
        if (m_bPersonsDescending)
            std::reverse(rows.begin(), rows.end());
        for (const Row& r : rows) {
            const long nRow = m_personsGrid.AppendEmptyRow();
            if (nRow < 0)
                break;
            CString number;
            number.Format("%ld", nRow + 1);
            m_personsGrid.QuickSetText(-1, nRow, number);
            m_personsGrid.QuickSetText(0, nRow, r.strLast);
            m_personsGrid.QuickSetText(1, nRow, r.strFirst);
            m_personsGrid.QuickSetText(2, nRow, r.strAddress);
            m_personsGrid.QuickSetText(3, nRow, r.strEmail);
            m_personsGrid.QuickSetText(4, nRow, r.strSex);
            m_personsGrid.QuickSetText(5, nRow, YearText(r.nSportSince));
            m_personsGrid.QuickSetText(6, nRow, YearText(r.nBirthyear));
            MarkRowBySex(m_personsGrid, nRow, r.strSex);
            // The ID is stored as the pointer value itself; FindRowByData below looks for the same
            // encoding.
            m_personsGrid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(r.nId)));
        }
        nRows = static_cast<int>(rows.size());
    }
    m_personsGrid.ClearSelections();
    if (nRows <= 0) {
        UpdateSelection(2);
    } else if (const long nFound = m_personsGrid.FindRowByData(reinterpret_cast<void*>(static_cast<INT_PTR>(nRemembered)));
               nRemembered != -1 && nFound >= 0) {
        m_personsGrid.GotoRow(nFound, FALSE, -1);
        // Has to come before UpdateSelection(0), which reads the selected rows to find the person.
        m_personsGrid.SelectWholeRow(nFound);
        UpdateSelection(0);
    } else {
        m_personsGrid.RedrawGrid();
        // Nobody was remembered, or the person is not in the new list, for instance after a change
        // of letter.
        UpdateSelection(3);
    }
    m_personsGrid.EnablePainting(TRUE);
    m_personsGrid.RedrawGrid();
}

void CDlgMAI_FindFileName::FillFiles(LONG nPersonId)
{
    if (m_filesGrid.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    m_filesGrid.EnablePainting(FALSE);
    m_filesGrid.RemoveAllRows();
    m_filesGrid.ClearSelections();
    CDaoDatabase* pDatabase = PersonalsDatabase();
    if (nPersonId == 0 || pDatabase == nullptr || m_pFindDialog == nullptr) {
        // Greys the grid directly, without UpdateSelection; the no-files text and the owner's
        // buttons are left to the caller.
        m_filesGrid.SetDisabled(TRUE);
        m_filesGrid.EnableWindow(FALSE);
        m_filesGrid.EnablePainting(TRUE);
        m_filesGrid.RedrawGrid();
        return;
    }
    struct Row {
        COleDateTime date;
        CString strSubDeviceType, strFileName;
        LONG nId;
    };
    std::vector<Row> rows;
    try {
        CMPE_FLsSet files(pDatabase);
        // Sorted by m_strFileSort, which SortFiles takes from its fixed table; the person and the
        // file type are bound as parameters.
        const int nRows = files.OpenSql("SELECT * FROM [FLs] WHERE PersonID = ?1 AND FileType = ?2 ORDER BY " +
                                            m_strFileSort,
                                        {COleVariant(nPersonId), COleVariant(m_pFindDialog->GetFileTypeKey())});
        for (; nRows > 0 && !files.IsEOF(); files.MoveNext())
            rows.push_back({files.m_Date, files.m_SubDeviceType, files.m_FileName, files.m_ID});
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    }
    // Reached for a person without files of this type and for a query that failed before its first
    // row.
    if (rows.empty()) {
        m_filesGrid.EnablePainting(TRUE);
        UpdateSelection(2);
        m_filesGrid.RedrawGrid();
        return;
    }
    if (m_bFilesDescending)
        std::reverse(rows.begin(), rows.end());
    for (const Row& r : rows) {
        const long nRow = m_filesGrid.AppendEmptyRow();
        if (nRow < 0)
            break;
        CString text;
        text.Format("%ld", nRow + 1);
        m_filesGrid.QuickSetText(-1, nRow, text);
        m_filesGrid.QuickSetText(0, nRow, r.date.Format(0, LANG_USER_DEFAULT));
        m_filesGrid.QuickSetText(1, nRow,
                                 g_pMPA_SubDevicesSet != nullptr
                                     ? g_pMPA_SubDevicesSet->GetSubDeviceName(r.strSubDeviceType)
                                     : r.strSubDeviceType);
        m_filesGrid.QuickSetText(2, nRow, r.strFileName);
        text.Format("%ld", static_cast<long>(r.nId));
        m_filesGrid.QuickSetText(3, nRow, text);
        // Holds the record ID as row data, in the same form as the persons grid.
        m_filesGrid.SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(r.nId)));
    }
    m_filesGrid.EnablePainting(TRUE);
    m_filesGrid.RedrawGrid();
    // -1 is none of the special modes, so both grids become usable and the texts over them
    // disappear.
    UpdateSelection(-1);
}

// ---- Sorting ------------------------------------------------------------------

void CDlgMAI_FindFileName::SortPersons(int column)
{
    // Headings with a null entry, such as the address in column 2, do not sort.
    if (column < 0 || column >= static_cast<int>(std::size(kPersonSortFields)) || kPersonSortFields[column] == nullptr)
        return;
    // Another column starts ascending, the same one flips. The comparison needs the old column, so
    // it is stored afterwards.
    m_bPersonsDescending = column == m_nPersonSortColumn && !m_bPersonsDescending;
    m_nPersonSortColumn = column;
    m_strPersonSort = kPersonSortFields[column];
    // FALSE keeps the files grid, since a new order of the persons does not change whose files are
    // shown.
    FillPersons(FALSE);
}

void CDlgMAI_FindFileName::SortFiles(int column)
{
    if (column < 0 || column >= static_cast<int>(std::size(kFileSortFields)))
        return;
    m_bFilesDescending = column == m_nFileSortColumn && !m_bFilesDescending;
    m_nFileSortColumn = column;
    m_strFileSort = kFileSortFields[column];
    const std::vector<LONG> persons = SelectedPersons();
    // Without a single selected person the new order is only stored and applies from the next
    // FillFiles on.
    if (persons.size() == 1)
        FillFiles(persons.front());
}

// ---- Actions ------------------------------------------------------------------

void CDlgMAI_FindFileName::OpenSelectedFiles()
{
    if (m_pFindDialog == nullptr)
        return;
    const std::vector<long> rows = SelectedFileRows();
    // Nothing selected leaves the dialog open and the earlier results untouched.
    if (rows.empty())
        return;
    m_pFindDialog->m_results.clear();
    // The caller checks each file before it opens it.
    for (long nRow : rows) {
        const CString path = PathOfRow(nRow);
        // Rows without a path are left out of the list.
        if (!path.IsEmpty())
            m_pFindDialog->m_results.push_back(path);
    }
    m_pFindDialog->Finish(IDOK, TRUE);
}

void CDlgMAI_FindFileName::DeleteSelected()
{
    const std::vector<long> rows = SelectedFileRows();
    // Selected files come first: persons are deleted only when no file is selected.
    if (!rows.empty())
        DeleteSelectedFiles(rows);
    else if (HasPersonSelection())
        DeleteSelectedPersons();
}

void CDlgMAI_FindFileName::DeleteSelectedFiles(const std::vector<long>& rows)
{
    if (AskQuestionById(IDS_MAI_FF_ASK_DELETE_FILES, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CWaitCursor wait;
    const std::vector<DeleteTarget> targets = DeletableFiles(rows);
    if (targets.empty())
        return;
    // The grid lists the files of one person, so it does not matter which deleted file supplies
    // the ID; -1 means that none did.
    LONG nPersonId = -1;
    {
        // The block ends the progress bar before the question about the person and the refill.
        CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(targets.size()));
        progress.SetStep(1);
        for (auto it = targets.rbegin(); it != targets.rend(); ++it)
            if (const LONG nPerson = DeleteFileAndRow(*it, progress); nPerson != -1)
                nPersonId = nPerson;
    }
    m_filesGrid.RemoveAllRows();
    // The person is offered once, after all files, and not at all for -1. If the offer returns
    // true the persons are read again; otherwise only the files of the same person are.
    if (nPersonId == -1 || OfferPersonDeletion(nPersonId))
        FillPersons(TRUE);
    else
        FillFiles(nPersonId);
}

void CDlgMAI_FindFileName::DeleteSelectedPersons()
{
    if (AskQuestionById(IDS_MAI_FF_ASK_DELETE_PERSONS, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CWaitCursor wait;
    const std::vector<LONG> persons = SelectedPersons();
    for (auto it = persons.rbegin(); it != persons.rend(); ++it) {
        // A person whose file is open in a window keeps every record: the
        // window would go on writing a file the index no longer knows.
        std::vector<CString> paths;
        BOOL bOpen = FALSE;
        try {
            CMPE_FLsSet files(PersonalsDatabase());
            // Has no FileType condition, unlike the query in FillFiles: the person's records of
            // every type count here. The recordset closes with the try block, before any record is
            // deleted.
            for (int n = files.OpenSql("SELECT * FROM [FLs] WHERE PersonID = ?1", {COleVariant(*it)});
                 n > 0 && !files.IsEOF(); files.MoveNext()) {
                const CString path = PathOfFileName(files.m_FileName);
                // A record without a path has no file to move and does not hold up the deletion.
                if (path.IsEmpty())
                    continue;
                paths.push_back(path);
            }
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
            // If the files cannot be read, this person is kept and the next one is tried.
            continue;
        }
        // Checks the whole list before the first file is moved. Once one is found open, the rest
        // are not asked about.
        for (const CString& path : paths)
            if (!bOpen && IsFileAlreadyOpen(path, TRUE))
                bOpen = TRUE;
        if (bOpen)
            continue;
        // Into the trash first, as every delete of the program; a file the
        // trash refuses keeps the person, whose records then still name it.
        BOOL bAllGone = TRUE;
        // Goes on after a refusal, so each refused file gets its own message. With no paths at all
        // the flag stays TRUE and the records are deleted straight away.
        for (const CString& path : paths) {
            if (DeleteIntoTrash(path))
                continue;
            bAllGone = FALSE;
            CString message;
            message.Format(GetResourceString(IDS_COULD_NOT_DELETE_FILE), path.GetString());
            ShowInfoMessage(message, this, FALSE);
        }
        if (bAllGone)
            DeletePersonRecords(*it, TRUE);
    }
    FillFiles(0);
    // A single person who was kept is still selected at this point, so FillPersons selects the row
    // again and loads the files; a deleted one is not found and the files grid stays greyed.
    FillPersons(TRUE);
}
