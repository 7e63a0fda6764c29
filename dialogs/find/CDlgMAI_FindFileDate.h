#pragma once
// The find dialog's page by date: a month calendar picks a day, three
// buttons widen the search to its month, its year or every record, and the
// grid lists the matching personal files of all persons.

#include "controls/grid/tables/mai/CGrid_MAI_FindFileDate.h"
#include "controls/windows/CCalWnd.h"
#include "dialogs/find/CFindDateChoice.h"
#include "dialogs/find/CMAI_FindFileSubDlg.h"
#include "platform/dao/COleVariant.h"

#include <memory>
#include <vector>

class CDlgMAI_FindFileDate : public CMAI_FindFileSubDlg, public CDlgMAI_FindFileDateGridOwner {
    DECLARE_DYNAMIC(CDlgMAI_FindFileDate)
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgMAI_FindFileDate(CDlgMAI_FindFile* pOwner);
    ~CDlgMAI_FindFileDate() override;

    // ---- Actions ----
    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    void OpenSelectedFiles() override;
    void DeleteSelected() override;

    // ---- What the grid calls ----
    void UpdateSelection(BOOL bGreyed) override;
    void SortByColumn(int column) override;

    void OnDatePicked();
    void OnListMonth();
    void OnListYear();
    void OnListAll();
    void Requery();

    CGrid_MAI_FindFileDate m_grid;
    std::unique_ptr<CCalWnd> m_calendar;
    CFindDateChoice m_choice;
    CString m_strSortField = "Date";
    int m_nSortColumn = 0;
    BOOL m_bDescending = TRUE;

    BOOL OnInitDialog() override;

protected:
    CMorvexUCGrid* FileGrid() override { return &m_grid; }
    int FileNameColumn() const override { return 3; }
    void DoDataExchange(CDataExchange* pDX) override;
    // The calendar; tests give it their own day.
    virtual std::unique_ptr<CCalWnd> MakeCalendar();

    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnPaint();
    afx_msg LRESULT OnCalendarPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOwnerMessage(WPARAM wParam, LPARAM lParam);

private:
    // Appends the rows of the open query; the grid's row count.
    int FillFileGrid(class CMPE_FLsSet& files, int nRows, const CString* pPersonName, const CString* pSex);
    CString DateCondition(std::vector<COleVariant>& params) const;
};
