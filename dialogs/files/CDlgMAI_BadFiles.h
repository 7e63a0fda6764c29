#pragma once
// The files with errors: a list handed in by a maintenance command, or
// the damaged files found by scanning a folder. The user tests one file
// again or deletes the damaged files into the trash.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/mai/CGrid_MAI_BadFiles.h"
#include "platform/base/CString.h"

#include <vector>

class CDlgMAI_BadFiles : public CMorvexDialog, public CDlgMAI_BadFilesGridOwner {
    DECLARE_DYNAMIC(CDlgMAI_BadFiles)
    DECLARE_MESSAGE_MAP()

public:
    enum : int { ModePersonal = 1, ModeRace = 2 };

    // The list is copied; without one the dialog starts empty.
    CDlgMAI_BadFiles(int nMode, const std::vector<CString>* pList, CWnd* pParent);

    // ---- What the grid calls ----
    void UpdateControls() override;
    void TestFileAtRow(long row) override;

    // The title, the scan when asked for, then the grid from the list.
    void Refresh(BOOL bScan);
    // The damaged files of the folder: every entry steps the progress, the
    // regular files of the mode's extension (any case) are checked.
    void ScanDirectory();
    void DeleteSelected();
    void DeleteAll();

    int m_nMode;
    std::vector<CString> m_list;
    CString m_strDirectory;
    CGrid_MAI_BadFiles m_grid;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The folder picker; FALSE on cancel.
    virtual BOOL ChooseFolder(CString& strFolder);

    afx_msg void OnTestDirectory();
    afx_msg void OnBrowse();
    afx_msg void OnTestFile();
    afx_msg void OnDeleteSelected() { DeleteSelected(); }
    afx_msg void OnDeleteAll() { DeleteAll(); }

private:
    // Deletes the list entries of the indices (from the last to the first)
    // into the trash; an entry whose file stays is kept after 10161.
    void DeleteEntries(const std::vector<size_t>& indices);
    std::vector<size_t> SelectedRows();
    CString m_strStatus;
};
