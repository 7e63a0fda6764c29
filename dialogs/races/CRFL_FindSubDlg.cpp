#include "dialogs/races/CRFL_FindSubDlg.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "controls/shell/CShellFileOperation.h"
#include "db/CDB_RFL.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/DatabaseMaintenance.h"
#include "db/generated/PersonalsSets.h"
#include "dialogs/find/CMAI_FindFileSubDlg.h"
#include "dialogs/races/CDlgRFL_Find.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFolderDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"
#include "session/FileProperties.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kProgressWidthPercent = 20;
constexpr int kFileNameColumn = 4;

// By the clicked column: Name, Date, Device, Distance; the file name and
// the hidden ID do not sort.
const char* const kSortFields[] = {"Name", "[Date]", "SubDeviceType", "[Value]"};

CString Formatted(UINT nId, const CString& value)
{
    CString text;
    text.Format(GetResourceString(static_cast<int>(nId)), value.GetString());
    return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CRFL_FindSubDlg, CSubDlg)

BEGIN_MESSAGE_MAP(CRFL_FindSubDlg, CSubDlg)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CRFL_FindSubDlg::CRFL_FindSubDlg(UINT nIDTemplate, CDlgRFL_Find* pOwner)
    : CSubDlg(nIDTemplate, nullptr, FALSE), m_pFindDialog(pOwner)
{
}

int CRFL_FindSubDlg::OnOwnerCommand(int, INT_PTR)
{
    Refill();
    return 1;
}

void CRFL_FindSubDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CSubDlg::OnShowWindow(bShow, nStatus);
    if (bShow)
        Refill();
}

BOOL CRFL_FindSubDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE) {
        if (CanDeleteFiles())
            DeleteFiles();
        return TRUE;
    }
    return CSubDlg::PreTranslateMessage(pMsg);
}

// ---- The grid -----------------------------------------------------------------

CString CRFL_FindSubDlg::PathOfFileName(const CString& strFileName)
{
    if (!CMPE_FLsSet::IsPlainFileName(strFileName) || strFileName.Find("..") >= 0 ||
        AfxPathExtension(strFileName).CompareNoCase(".rdb") != 0)
        return CString();
    return AfxPathCombine(RaceFilesDirectory, strFileName);
}

std::vector<long> CRFL_FindSubDlg::SelectedRows()
{
    std::vector<long> rows;
    CMorvexUCGrid* pGrid = FileGrid();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr || pGrid->IsDisabled())
        return rows;
    for (long nRow = 0; nRow < pGrid->GetNumberRows(); ++nRow)
        if (pGrid->IsSelected(0, nRow))
            rows.push_back(nRow);
    return rows;
}

CString CRFL_FindSubDlg::PathOfRow(long nRow)
{
    CMorvexUCGrid* pGrid = FileGrid();
    if (pGrid == nullptr || nRow < 0 || nRow >= pGrid->GetNumberRows())
        return CString();
    return PathOfFileName(pGrid->QuickGetText(kFileNameColumn, nRow));
}

LONG CRFL_FindSubDlg::RowId(long nRow)
{
    CMorvexUCGrid* pGrid = FileGrid();
    return pGrid != nullptr ? static_cast<LONG>(reinterpret_cast<INT_PTR>(pGrid->GetRowData(nRow))) : -1;
}

int CRFL_FindSubDlg::ListSelectedFilesReversed()
{
    if (m_pFindDialog == nullptr)
        return 0;
    m_pFindDialog->m_files.clear();
    const std::vector<long> rows = SelectedRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (const CString path = PathOfRow(*it); !path.IsEmpty())
            m_pFindDialog->m_files.push_back(path);
    return static_cast<int>(m_pFindDialog->m_files.size());
}

void CRFL_FindSubDlg::FillRows(CMPE_RFLsSet& races, int nRows)
{
    CMorvexUCGrid* pGrid = FileGrid();
    if (pGrid == nullptr || nRows <= 0)
        return;
    struct Row {
        LONG nId;
        CString strName, strSubDeviceType, strFileName;
        COleDateTime date;
        double dValue;
    };
    std::vector<Row> rows;
    for (; !races.IsEOF(); races.MoveNext())
        rows.push_back({races.m_ID, races.m_Name, races.m_SubDeviceType, races.m_FileName, races.m_Date,
                        races.m_Value});
    if (m_bDescending)
        std::reverse(rows.begin(), rows.end());
    const CString strUndefined = GetResourceString(IDS_UNDEFINED);
    for (const Row& r : rows) {
        const long nRow = pGrid->AppendEmptyRow();
        if (nRow < 0)
            break;
        CString text;
        text.Format("%ld", nRow + 1);
        pGrid->QuickSetText(-1, nRow, text);
        pGrid->QuickSetText(0, nRow, r.strName.IsEmpty() ? strUndefined : r.strName);
        pGrid->QuickSetText(1, nRow, r.date.Format(0, LANG_USER_DEFAULT));
        pGrid->QuickSetText(2, nRow,
                            g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetSubDeviceName(r.strSubDeviceType)
                                                            : r.strSubDeviceType);
        pGrid->QuickSetText(3, nRow, DoubleToStr(r.dValue, 10, -1));
        pGrid->QuickSetText(kFileNameColumn, nRow, r.strFileName);
        text.Format("%ld", static_cast<long>(r.nId));
        pGrid->QuickSetText(5, nRow, text);
        pGrid->SetRowData(nRow, reinterpret_cast<void*>(static_cast<INT_PTR>(r.nId)));
    }
}

void CRFL_FindSubDlg::Query(const CString& strWhere, const std::vector<COleVariant>& params)
{
    CMorvexUCGrid* pGrid = FileGrid();
    if (pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    pGrid->EnablePainting(FALSE);
    pGrid->RemoveAllRows();
    pGrid->ClearSelections();
    if (g_pMPE_PersonsSet != nullptr) {
        try {
            CMPE_RFLsSet races(g_pMPE_PersonsSet->m_pDatabase);
            // The sort field is one of the table's names, never typed text.
            const int nRows = races.OpenSql("SELECT * FROM [RFLs]" + strWhere + " ORDER BY " + m_strSortField, params);
            FillRows(races, nRows);
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    pGrid->EnablePainting(TRUE);
    pGrid->RedrawGrid();
    UpdateGridState(pGrid->GetNumberRows() == 0);
}

void CRFL_FindSubDlg::SortByColumn(int column)
{
    if (column < 0 || column >= static_cast<int>(std::size(kSortFields)))
        return;
    m_bDescending = column == m_nSortColumn && !m_bDescending;
    m_nSortColumn = column;
    m_strSortField = kSortFields[column];
    Refill();
}

void CRFL_FindSubDlg::UpdateGridState(BOOL greyed)
{
    CMorvexUCGrid* pGrid = FileGrid();
    if (GetSafeHwnd() == nullptr || pGrid == nullptr || pGrid->GetSafeHwnd() == nullptr)
        return;
    if (pGrid->IsDisabled() != greyed)
        pGrid->SetDisabled(greyed);
    pGrid->EnableWindow(!greyed);
    if (CWnd* pText = GetDlgItem(IDC_RFL_FIND_NO_RECORDS)) {
        pText->ShowWindow(greyed ? SW_SHOW : SW_HIDE);
        pText->Invalidate(FALSE);
    }
    if (m_pFindDialog != nullptr && m_pFindDialog->GetSafeHwnd() != nullptr)
        if (CWnd* pCall = m_pFindDialog->GetDlgItem(IDC_RFL_FIND_CALL))
            pCall->EnableWindow(CanCallFiles());
}

void CRFL_FindSubDlg::OpenSelectedFiles()
{
    if (CanCallFiles())
        CallFiles();
}

// ---- Availability -------------------------------------------------------------

BOOL CRFL_FindSubDlg::CanCallFiles() { return !SelectedRows().empty(); }
BOOL CRFL_FindSubDlg::CanDeleteFiles() { return !SelectedRows().empty(); }
BOOL CRFL_FindSubDlg::CanEditFile() { return SelectedRows().size() == 1; }
BOOL CRFL_FindSubDlg::CanShowFileProperties() { return SelectedRows().size() == 1; }
BOOL CRFL_FindSubDlg::CanCompactFiles() { return !SelectedRows().empty(); }
BOOL CRFL_FindSubDlg::CanExportFiles() { return !SelectedRows().empty(); }
BOOL CRFL_FindSubDlg::CanTestFile() { return SelectedRows().size() == 1; }

// ---- The actions ----------------------------------------------------------------

void CRFL_FindSubDlg::CallFiles()
{
    if (m_pFindDialog == nullptr || FileGrid() == nullptr)
        return;
    m_pFindDialog->m_files.clear();
    const std::vector<long> rows = SelectedRows();
    BOOL bAllPassed = TRUE;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const CString path = PathOfRow(*it);
        BOOL bPassed = FALSE;
        if (!path.IsEmpty()) {
            CDB_RFL check(path, FALSE);
            bPassed = check.CheckFile(TRUE, TRUE);
        }
        if (bPassed)
            m_pFindDialog->m_files.push_back(path);
        else
            bAllPassed = FALSE;
    }
    if (bAllPassed)
        m_pFindDialog->Finish(IDOK);
}

void CRFL_FindSubDlg::DeleteFiles()
{
    if (FileGrid() == nullptr || SelectedRows().empty())
        return;
    if (AskQuestionById(IDS_RFL_FIND_ASK_DELETE, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CWaitCursor wait;
    struct Target {
        CString path;
        LONG nId;
    };
    std::vector<Target> targets;
    for (long nRow : SelectedRows()) {
        const CString path = PathOfRow(nRow);
        // A file open in a window stays with its row (the user is told).
        if (!path.IsEmpty() && !IsFileAlreadyOpen(path, TRUE))
            targets.push_back({path, RowId(nRow)});
    }
    if (targets.empty())
        return;
    {
        CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(targets.size()) + 1);
        progress.SetStep(1);
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            progress.SetText(Formatted(IDS_DELETING_FILE, it->path));
            progress.StepIt();
            CShellFileOperation operation;
            operation.AddSourceFile(it->path);
            operation.SetOperationFlags(FO_DELETE, this, FOF_NOCONFIRMATION | FOF_ALLOWUNDO);
            // The row stays with a file that stays.
            if (!operation.Execute()) {
                ShowInfoMessage(Formatted(IDS_COULD_NOT_DELETE_FILE, it->path), this, FALSE);
                continue;
            }
            if (g_pMPE_RFLsSet == nullptr)
                continue;
            try {
                g_pMPE_RFLsSet->DeleteById(it->nId);
            } catch (CException* e) {
                e->ReportError();
                e->Delete();
            }
        }
    }
    Refill();
}

void CRFL_FindSubDlg::EditFile()
{
    const std::vector<long> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    if (const CString path = PathOfRow(rows.front()); !path.IsEmpty())
        ShowRaceFileProperties(3, path);
    Refill();
}

void CRFL_FindSubDlg::ShowFileProperties()
{
    const std::vector<long> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    if (const CString path = PathOfRow(rows.front()); !path.IsEmpty())
        ShowRaceFileProperties(11, path);
}

void CRFL_FindSubDlg::TestFile()
{
    const std::vector<long> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    if (const CString path = PathOfRow(rows.front()); !path.IsEmpty())
        TestRaceFile(path);
}

void CRFL_FindSubDlg::ExportFiles(CString)
{
    if (m_pFindDialog == nullptr || ListSelectedFilesReversed() == 0)
        return;
    CString folder;
    if (ChooseFolder(folder))
        CMAI_FindFileSubDlg::CopyFilesIntoFolder(m_pFindDialog->m_files, folder, m_pFindDialog);
}

BOOL CRFL_FindSubDlg::ChooseFolder(CString& strFolder)
{
    CFolderDialog dialog(nullptr, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strFolder = dialog.GetFolderPath();
    return !strFolder.IsEmpty();
}

void CRFL_FindSubDlg::CompactFiles()
{
    if (m_pFindDialog == nullptr || ListSelectedFilesReversed() == 0)
        return;
    if (AskQuestionById(IDS_RFL_FIND_ASK_COMPACT, FALSE, FALSE, AfxGetMainWnd(), FALSE) != IDOK)
        return;
    CWaitCursor wait;
    const std::vector<CString> paths = m_pFindDialog->m_files;
    CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(paths.size()));
    progress.SetStep(1);
    for (const CString& path : paths) {
        progress.SetText(Formatted(IDS_COMPACTING_FILE, path));
        progress.StepIt();
        // A file open in a window would be compacted under it: it is left
        // as it is, and the user told.
        if (IsFileAlreadyOpen(path, TRUE))
            continue;
        BOOL bPassed = FALSE;
        {
            // The check's own open is released before the compaction.
            CDB_RFL check(path, FALSE);
            bPassed = check.CheckFile(TRUE, FALSE);
        }
        if (bPassed)
            CompactRaceFile(path);
    }
}
