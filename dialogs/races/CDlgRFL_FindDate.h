#pragma once
// The race find dialog's page by date: a month calendar picks a day, three
// buttons widen the search to its month, its year or every race.

#include "controls/windows/CCalWnd.h"
#include "dialogs/find/CFindDateChoice.h"
#include "dialogs/races/CRFL_FindSubDlg.h"

#include <memory>

class CDlgRFL_FindDate : public CRFL_FindSubDlg {
    DECLARE_DYNAMIC(CDlgRFL_FindDate)
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgRFL_FindDate(CDlgRFL_Find* pOwner = nullptr);
    ~CDlgRFL_FindDate() override;

    void Refill() override;

    void OnDatePicked();
    void OnListMonth();
    void OnListYear();
    void OnListAll();

    CGrid_RFL_FindDate m_grid;
    std::unique_ptr<CCalWnd> m_calendar;
    CFindDateChoice m_choice;

protected:
    CMorvexUCGrid* FileGrid() override { return &m_grid; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnCalendarPicked(WPARAM wParam, LPARAM lParam);
};
