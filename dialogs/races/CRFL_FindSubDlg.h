#pragma once
// A page of the race find dialog. The dialog passes every command of its
// buttons, keys and menus to the shown page as one of the actions below,
// each with its availability query. The actions work on the page's grid
// of [RFLs] rows (the row's item is the row's ID, its file name in column
// 4); without a grid, as in this base, every action does nothing and
// every query answers FALSE.

#include "controls/dialogbase/CSubDlg.h"
#include "controls/grid/tables/rfl/CGrid_RFL_Find.h"
#include "platform/base/CString.h"
#include "platform/dao/COleVariant.h"

#include <vector>

class CDlgRFL_Find;
class CMorvexUCGrid;
class CMPE_RFLsSet;

class CRFL_FindSubDlg : public CSubDlg, public CDlgRFL_FindPageGridOwner {
    DECLARE_DYNCREATE(CRFL_FindSubDlg)

public:
    CRFL_FindSubDlg() = default;
    CRFL_FindSubDlg(UINT nIDTemplate, CDlgRFL_Find* pOwner);

    void SetFindDialog(CDlgRFL_Find* pOwner) { m_pFindDialog = pOwner; }
    CDlgRFL_Find* GetFindDialog() const { return m_pFindDialog; }

    // ---- The actions, each with its query ----
    virtual void CallFiles();
    virtual BOOL CanCallFiles();
    virtual void DeleteFiles();
    virtual BOOL CanDeleteFiles();
    virtual void EditFile();
    virtual BOOL CanEditFile();
    virtual void TestFiles() {}
    virtual BOOL CanTestFiles() { return FALSE; }
    virtual void ShowFileProperties();
    virtual BOOL CanShowFileProperties();
    virtual void CompactFiles();
    virtual BOOL CanCompactFiles();
    virtual void ExportFiles(CString strFolder);
    virtual BOOL CanExportFiles();
    virtual void TestFile();
    virtual BOOL CanTestFile();

    // The dialog's refresh: the page reads its rows again.
    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    virtual void Refill() {}

    // ---- What the grid calls ----
    void UpdateGridState(BOOL greyed) override;
    void SortByColumn(int column) override;
    void OpenSelectedFiles() override;

    // The full path of an [RFLs] file name; empty for a name that is not a
    // plain race-file name of the folder (listed, never acted on).
    static CString PathOfFileName(const CString& strFileName);

    // The sort: column, field and direction.
    int m_nSortColumn = 0;
    CString m_strSortField = "Name";
    BOOL m_bDescending = FALSE;

protected:
    virtual CMorvexUCGrid* FileGrid() { return nullptr; }
    // The folder picker of the export; FALSE on cancel.
    virtual BOOL ChooseFolder(CString& strFolder);

    // Delete deletes the selection; the key stops here either way.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

    // The selected rows in grid order (none while greyed).
    std::vector<long> SelectedRows();
    CString PathOfRow(long nRow);
    LONG RowId(long nRow);
    // The dialog's file list emptied, then the selected rows' files from
    // the last to the first; the number listed.
    int ListSelectedFilesReversed();
    // Appends the rows of the open query, in the sort's direction.
    void FillRows(CMPE_RFLsSet& races, int nRows);
    // The query (its sort field from the page's table) into the grid, with
    // the grid's drawing held; a database error is shown and the grid left
    // empty.
    void Query(const CString& strWhere, const std::vector<COleVariant>& params);

    CDlgRFL_Find* m_pFindDialog = nullptr;
};
