#pragma once
// The find dialog's page by name: a letter tab over the persons of the
// personals database and the personal files of the one chosen person.
// Delete removes the selected files or, with no file selected, the
// selected persons with all their records.

#include "controls/grid/tables/mai/CGrid_MAI_FindFileName.h"
#include "dialogs/find/CMAI_FindFileSubDlg.h"
#include "platform/afx/CTabCtrl.h"

class CDlgMAI_FindFileName : public CMAI_FindFileSubDlg, public CDlgMAI_FindFileNameGridOwner {
    DECLARE_DYNAMIC(CDlgMAI_FindFileName)
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgMAI_FindFileName(CDlgMAI_FindFile* pOwner);

    // ---- Actions ----
    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    void OpenSelectedFiles() override;
    void DeleteSelected() override;
    BOOL CanDelete() override;

    // ---- What the grids call ----
    void UpdateSelection(int nMode) override;
    void SortPersons(int column) override;
    void SortFiles(int column) override;

    void FillPersons(BOOL bClearFiles);
    // nPersonId 0: none, the files grid greyed.
    void FillFiles(LONG nPersonId);
    // The selected files from the last selected row to the first into the
    // result list; the number listed.
    int CollectSelectedFiles() { return ListSelectedFilesReversed(); }

    // The person ids of the selected rows of the persons grid, grid order.
    std::vector<LONG> SelectedPersons();

    CGrid_MAI_FindFileName m_personsGrid;
    CGrid_MAI_FindFileNameDate m_filesGrid;
    CTabCtrl m_letters;

    CString m_strPersonSort = "LastName";
    int m_nPersonSortColumn = 0;
    BOOL m_bPersonsDescending = FALSE;
    CString m_strFileSort = "Date";
    int m_nFileSortColumn = 0;
    BOOL m_bFilesDescending = TRUE;
    LONG m_nShownPerson = -1;

    BOOL OnInitDialog() override;

protected:
    CMorvexUCGrid* FileGrid() override { return &m_filesGrid; }
    int FileNameColumn() const override { return 2; }
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSelchangeLetters(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnPaint();
    afx_msg LRESULT OnOwnerMessage(WPARAM wParam, LPARAM lParam);

private:
    void RefillBoth();
    void DeleteSelectedFiles(const std::vector<long>& rows);
    void DeleteSelectedPersons();
    BOOL HasPersonSelection();
    void ShowNoRecords();
};
