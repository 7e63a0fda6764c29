#pragma once
// A page of the find dialog of the personal files. The dialog forwards
// every command of its buttons and menus to the shown page as one of the
// actions below, each with its availability query; the file actions work
// on the page's file grid, whose rows hold the [FLs] ID as their data and
// the file name in a hidden column.

#include "controls/dialogbase/CSubDlg.h"
#include "platform/base/CString.h"

#include <vector>

class CDlgMAI_FindFile;
class CMorvexUCGrid;

class CMAI_FindFileSubDlg : public CSubDlg {
    DECLARE_DYNAMIC(CMAI_FindFileSubDlg)

public:
    CMAI_FindFileSubDlg(UINT nIDTemplate, CDlgMAI_FindFile* pOwner);

    void SetFindDialog(CDlgMAI_FindFile* pOwner) { m_pFindDialog = pOwner; }
    CDlgMAI_FindFile* GetFindDialog() const { return m_pFindDialog; }

    // ---- The actions ----
    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    virtual void OpenSelectedFiles() {}
    virtual BOOL CanOpenFiles();
    virtual void DeleteSelected() {}
    virtual BOOL CanDelete();
    virtual void EditFile();
    virtual BOOL CanEditFile();
    virtual void TestFile();
    virtual BOOL CanTestFile();
    virtual void ShowFileProperties();
    virtual BOOL CanShowFileProperties();
    virtual void CompactSelectedFiles();
    virtual BOOL CanCompactFiles();
    virtual void UploadToTrainingPeaks();
    virtual BOOL CanUploadToTrainingPeaks();
    virtual void ExportForTrainingPeaks();
    virtual BOOL CanExportForTrainingPeaks();
    virtual void ExportFiles(CString strFolder);
    virtual BOOL CanExportFiles();

    // Compacts each file of the dialog's result list that passes its check,
    // after the question; a rescue copy is kept until the compacted file
    // has taken the original's place.
    void CompactListedFiles();
    // Copies the files of the result list into a folder the user picks,
    // replacing files of the same name; a failing copy is reported and the
    // others go on.
    void CopyFilesToFolder();
    // The copying itself, into a folder already chosen; the folder as the
    // names were joined to it.
    static CString CopyFilesIntoFolder(const std::vector<CString>& files, CString folder, CWnd* pParent);

    // The full path of a row's file name; empty for a name that is not a
    // plain personal-file name of the folder (it is listed, never acted on).
    static CString PathOfFileName(const CString& strFileName);

    // Enter opens the selected files, Delete deletes the selection; both
    // keys stop here either way.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The grid the file actions work on and its hidden file-name column;
    // null on a page without files.
    virtual CMorvexUCGrid* FileGrid() { return nullptr; }
    virtual int FileNameColumn() const { return 0; }

    // The selected rows of the file grid in grid order (none while greyed).
    std::vector<long> SelectedFileRows();
    int CountSelectedFiles() { return static_cast<int>(SelectedFileRows().size()); }
    // The path of a file-grid row (empty when its name is refused).
    CString PathOfRow(long nRow);
    // The path of the file grid's current row with exactly one file selected.
    CString PathOfCurrentFile();
    // The result list cleared, then the selected files from the last to the
    // first; the number listed.
    int ListSelectedFilesReversed();

    // Row state 8 for a woman, 7 for a man, else 0, with the heading's
    // picture of the state.
    static void MarkRowBySex(CMorvexUCGrid& grid, long nRow, const CString& strSex);
    static LONG RowId(const CMorvexUCGrid& grid, long nRow);

    // A file of the file grid to delete: its path and [FLs] ID.
    struct DeleteTarget {
        CString path;
        LONG nId;
    };
    // The rows' files that may be deleted: plain names not open in a window
    // (the user is told of each open one).
    std::vector<DeleteTarget> DeletableFiles(const std::vector<long>& rows);
    // One file into the trash and its [FLs] row removed: the row's PersonID,
    // or -1 when the file stays (after 10161) or the row could not go.
    LONG DeleteFileAndRow(const DeleteTarget& target, class CProgressBar& progress);
    // When the person has no file of the dialog's kind left, asks 10076
    // and on Yes deletes the person's records; TRUE when it asked.
    BOOL OfferPersonDeletion(LONG nPersonId);

    // The folder picker of the export; FALSE on cancel.
    virtual BOOL ChooseFolder(CString& strFolder);
    // Moves one file to the trash through the shell; FALSE when it stays.
    BOOL DeleteIntoTrash(const CString& strPath);

    CDlgMAI_FindFile* m_pFindDialog = nullptr;

private:
    void SendToTrainingPeaks(int nMode);
};
