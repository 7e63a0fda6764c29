#include "dialogs/find/CMAI_FindFileSubDlg.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "controls/shell/CShellFileOperation.h"
#include "db/CDB_PFL.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/CPFL_GeneralSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/DatabaseMaintenance.h"
#include "dialogs/find/CDlgMAI_FindFile.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CFolderDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/UiServices.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/FileSystem.h"
#include "platform/base/LastError.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "res/resource.h"
#include "session/FileProperties.h"

namespace {

// The share of the status bar the progress bars take.
constexpr int kProgressWidthPercent = 20;

CString Formatted(UINT nId, const CString& value)
{
    CString text;
    text.Format(GetResourceString(static_cast<int>(nId)), value.GetString());
    return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMAI_FindFileSubDlg, CSubDlg)

CMAI_FindFileSubDlg::CMAI_FindFileSubDlg(UINT nIDTemplate, CDlgMAI_FindFile* pOwner)
    : CSubDlg(nIDTemplate, nullptr, FALSE), m_pFindDialog(pOwner)
{
}

int CMAI_FindFileSubDlg::OnOwnerCommand(int, INT_PTR)
{
    return 0;
}

BOOL CMAI_FindFileSubDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_DELETE)) {
        if (pMsg->wParam == VK_RETURN) {
            if (CanOpenFiles())
                OpenSelectedFiles();
        } else if (CanDelete()) {
            DeleteSelected();
        }
        return TRUE;
    }
    return CSubDlg::PreTranslateMessage(pMsg);
}

// ---- The file grid ----------------------------------------------------------

CString CMAI_FindFileSubDlg::PathOfFileName(const CString& strFileName)
{
    if (!CMPE_FLsSet::IsPlainFileName(strFileName) || strFileName.Find("..") >= 0 ||
        AfxPathExtension(strFileName).CompareNoCase(".pdb") != 0)
        return CString();
    return PersonalFilesDirectory + strFileName;
}

std::vector<long> CMAI_FindFileSubDlg::SelectedFileRows()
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

CString CMAI_FindFileSubDlg::PathOfRow(long nRow)
{
    CMorvexUCGrid* pGrid = FileGrid();
    if (pGrid == nullptr || nRow < 0 || nRow >= pGrid->GetNumberRows())
        return CString();
    return PathOfFileName(pGrid->QuickGetText(FileNameColumn(), nRow));
}

CString CMAI_FindFileSubDlg::PathOfCurrentFile()
{
    const std::vector<long> rows = SelectedFileRows();
    if (rows.size() != 1)
        return CString();
    return PathOfRow(rows.front());
}

int CMAI_FindFileSubDlg::ListSelectedFilesReversed()
{
    if (m_pFindDialog == nullptr)
        return 0;
    const std::vector<long> rows = SelectedFileRows();
    if (rows.empty())
        return 0;
    m_pFindDialog->m_results.clear();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const CString path = PathOfRow(*it);
        if (!path.IsEmpty())
            m_pFindDialog->m_results.push_back(path);
    }
    return static_cast<int>(m_pFindDialog->m_results.size());
}

// ---- Availability -----------------------------------------------------------

BOOL CMAI_FindFileSubDlg::CanOpenFiles() { return CountSelectedFiles() > 0; }
BOOL CMAI_FindFileSubDlg::CanDelete() { return CountSelectedFiles() > 0; }
BOOL CMAI_FindFileSubDlg::CanEditFile() { return CountSelectedFiles() == 1; }
BOOL CMAI_FindFileSubDlg::CanTestFile() { return CountSelectedFiles() == 1; }
BOOL CMAI_FindFileSubDlg::CanShowFileProperties() { return CountSelectedFiles() == 1; }
BOOL CMAI_FindFileSubDlg::CanCompactFiles() { return CountSelectedFiles() > 0; }
BOOL CMAI_FindFileSubDlg::CanUploadToTrainingPeaks() { return CountSelectedFiles() > 0; }
BOOL CMAI_FindFileSubDlg::CanExportForTrainingPeaks() { return CountSelectedFiles() > 0; }
BOOL CMAI_FindFileSubDlg::CanExportFiles() { return CountSelectedFiles() > 0; }

// ---- The actions both pages share ---------------------------------------------

void CMAI_FindFileSubDlg::TestFile()
{
    const CString path = PathOfCurrentFile();
    if (!path.IsEmpty())
        TestPersonalFile(path);
}

void CMAI_FindFileSubDlg::ShowFileProperties()
{
    const CString path = PathOfCurrentFile();
    if (!path.IsEmpty())
        ShowPersonalFileProperties(11, path);
}

void CMAI_FindFileSubDlg::EditFile()
{
    const CString path = PathOfCurrentFile();
    if (path.IsEmpty() || !ShowPersonalFileProperties(3, path))
        return;
    if (g_pMPE_FLsSet == nullptr)
        return;
    try {
        CDaoDatabase file;
        file.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        CPFL_GeneralSet general(&file);
        if (general.OpenSql("SELECT * FROM [GENERAL]") > 0) {
            CMPE_FLsSet& files = *g_pMPE_FLsSet;
            if (files.OpenSql("SELECT * FROM [FLs] WHERE FileName = ?1", {COleVariant(AfxPathFileName(path))}) > 0) {
                files.Edit();
                if (files.FieldExists("Date"))
                    files.SetFieldValue("Date", COleVariant(general.m_Date));
                files.SetFieldIfExists("Height", IntToStr(general.m_Height, 10), FALSE);
                files.SetFieldIfExists("Weight", DoubleToStoredText(general.m_Weight, 10, -1), FALSE);
                files.SetFieldIfExists("SubDeviceType", general.m_SubDeviceType, FALSE);
                files.SetFieldIfExists("Group", IntToStr(general.m_Group, 10), FALSE);
                if (files.FieldExists("SpecialFields"))
                    files.SetFieldValue("SpecialFields", COleVariant(general.m_SpecialFields));
                files.Update();
            }
        }
        general.Close();
        file.Close();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CMAI_FindFileSubDlg::CompactSelectedFiles()
{
    if (ListSelectedFilesReversed() > 0)
        CompactListedFiles();
}

void CMAI_FindFileSubDlg::ExportFiles(CString)
{
    if (ListSelectedFilesReversed() > 0)
        CopyFilesToFolder();
}

void CMAI_FindFileSubDlg::UploadToTrainingPeaks() { SendToTrainingPeaks(1); }
void CMAI_FindFileSubDlg::ExportForTrainingPeaks() { SendToTrainingPeaks(2); }

void CMAI_FindFileSubDlg::SendToTrainingPeaks(int nMode)
{
    if (m_pFindDialog == nullptr)
        return;
    const std::vector<long> rows = SelectedFileRows();
    m_pFindDialog->m_results.clear();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const CString path = PathOfRow(*it);
        if (path.IsEmpty())
            continue;
        CDB_PFL check(path, FALSE);
        if (check.CheckFile(TRUE, TRUE))
            m_pFindDialog->m_results.push_back(path);
    }
    if (!m_pFindDialog->m_results.empty() && m_pFindDialog->m_runTrainingPeaks)
        m_pFindDialog->m_runTrainingPeaks(nMode, m_pFindDialog->m_results);
}

void CMAI_FindFileSubDlg::CompactListedFiles()
{
    if (m_pFindDialog == nullptr || m_pFindDialog->m_results.empty())
        return;
    if (AskQuestionById(IDS_MAI_FF_ASK_COMPACT, FALSE, FALSE, AfxGetMainWnd(), FALSE) != IDOK)
        return;
    CWaitCursor wait;
    const std::vector<CString> paths = m_pFindDialog->m_results;
    CProgressBar progress("Progress", kProgressWidthPercent, static_cast<int>(paths.size()));
    progress.SetStep(1);
    for (const CString& path : paths) {
        progress.SetText(Formatted(IDS_COMPACTING_FILE, path));
        progress.StepIt();
        BOOL bPassed = FALSE;
        {
            // The check's own open is released before the compaction.
            CDB_PFL check(path, FALSE);
            bPassed = check.CheckFile(TRUE, FALSE);
        }
        if (bPassed)
            CompactPersonalFile(path);
    }
}

BOOL CMAI_FindFileSubDlg::ChooseFolder(CString& strFolder)
{
    CFolderDialog dialog(nullptr, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    strFolder = dialog.GetFolderPath();
    return !strFolder.IsEmpty();
}

void CMAI_FindFileSubDlg::CopyFilesToFolder()
{
    if (m_pFindDialog == nullptr)
        return;
    CString folder;
    if (!ChooseFolder(folder))
        return;
    m_pFindDialog->m_strExportFolder = CopyFilesIntoFolder(m_pFindDialog->m_results, folder, m_pFindDialog);
}

CString CMAI_FindFileSubDlg::CopyFilesIntoFolder(const std::vector<CString>& files, CString folder, CWnd* pParent)
{
    // The folder's own separator style, so a name joins inside it.
    if (folder.Right(1) != "\\" && folder.Right(1) != "/")
        folder += folder.Find('/') >= 0 ? "/" : "\\";
    CWaitCursor wait;
    for (const CString& path : files) {
        const CString destination = folder + AfxPathFileName(path);
        if (!::CopyFile(path, destination, FALSE)) {
            CString text;
            text.Format(GetResourceString(IDS_MAI_FF_COPY_FAILED), destination.GetString(),
                        AfxGetSystemErrorText(::GetLastError()).GetString());
            ShowInfoMessage(text, pParent, FALSE);
        }
    }
    return folder;
}

BOOL CMAI_FindFileSubDlg::DeleteIntoTrash(const CString& strPath)
{
    CShellFileOperation operation;
    operation.AddSourceFile(strPath);
    operation.SetOperationFlags(FO_DELETE, this, FOF_NOCONFIRMATION | FOF_ALLOWUNDO);
    return operation.Execute();
}

// ---- Deleting ---------------------------------------------------------------

void CMAI_FindFileSubDlg::MarkRowBySex(CMorvexUCGrid& grid, long nRow, const CString& strSex)
{
    UINT nState = 0;
    if (strSex.CompareNoCase(GetResourceString(IDS_SEX_FEMALE)) == 0)
        nState = 8;
    else if (strSex.CompareNoCase(GetResourceString(IDS_SEX_MALE)) == 0)
        nState = 7;
    grid.SetRowState(nRow, nState, TRUE);
    if (nState != 0 && RowStateBitmaps[nState].GetSafeHandle() != nullptr)
        grid.QuickSetBitmap(-1, nRow, &RowStateBitmaps[nState]);
}

LONG CMAI_FindFileSubDlg::RowId(const CMorvexUCGrid& grid, long nRow)
{
    return static_cast<LONG>(reinterpret_cast<INT_PTR>(grid.GetRowData(nRow)));
}

std::vector<CMAI_FindFileSubDlg::DeleteTarget> CMAI_FindFileSubDlg::DeletableFiles(const std::vector<long>& rows)
{
    std::vector<DeleteTarget> targets;
    CMorvexUCGrid* pGrid = FileGrid();
    if (pGrid == nullptr)
        return targets;
    for (long nRow : rows) {
        const CString path = PathOfRow(nRow);
        // A name that points outside the folder is never acted on.
        if (path.IsEmpty() || IsFileAlreadyOpen(path, TRUE))
            continue;
        targets.push_back({path, RowId(*pGrid, nRow)});
    }
    return targets;
}

LONG CMAI_FindFileSubDlg::DeleteFileAndRow(const DeleteTarget& target, CProgressBar& progress)
{
    progress.SetText(Formatted(IDS_DELETING_FILE, target.path));
    progress.StepIt();
    // The row stays with a file that stays.
    if (!DeleteIntoTrash(target.path)) {
        ShowInfoMessage(Formatted(IDS_COULD_NOT_DELETE_FILE, target.path), this, FALSE);
        return -1;
    }
    if (g_pMPE_FLsSet == nullptr)
        return -1;
    try {
        return g_pMPE_FLsSet->DeleteFileById(target.nId, FALSE);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return -1;
    }
}

BOOL CMAI_FindFileSubDlg::OfferPersonDeletion(LONG nPersonId)
{
    if (m_pFindDialog == nullptr || g_pMPE_PersonsSet == nullptr)
        return FALSE;
    CDaoDatabase* pDatabase = g_pMPE_PersonsSet->m_pDatabase;
    CString name;
    long nLeft = -1;
    try {
        CMPE_PersonsSet persons(pDatabase);
        if (persons.OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {COleVariant(nPersonId)}) > 0)
            name.Format("%s %s", persons.m_Lastname.GetString(), persons.m_Firstname.GetString());
        CMPE_FLsSet files(pDatabase);
        nLeft = files.OpenSql("SELECT * FROM [FLs] WHERE PersonID = ?1 AND FileType = ?2",
                              {COleVariant(nPersonId), COleVariant(m_pFindDialog->GetFileTypeKey())});
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
    }
    if (nLeft != 0)
        return FALSE;
    if (AskQuestion(Formatted(IDS_MAI_FF_ASK_DELETE_PERSON_TOO, name), FALSE, FALSE, this, FALSE) == IDOK)
        DeletePersonRecords(nPersonId, TRUE);
    return TRUE;
}
