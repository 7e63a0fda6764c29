#pragma once
// The race find dialog's page by date: a month calendar picks a day, three
// buttons widen the search to its month, its year or every race.

#include "controls/windows/CCalWnd.h"
#include "dialogs/races/CRFL_FindSubDlg.h"

#include <memory>

class CDlgRFL_FindDate : public CRFL_FindSubDlg {
    DECLARE_DYNAMIC(CDlgRFL_FindDate)
    DECLARE_MESSAGE_MAP()

public:
    enum DateMode : int { ModeDay = 0, ModeMonth = 1, ModeYear = 2, ModeAll = 3 };

    explicit CDlgRFL_FindDate(CDlgRFL_Find* pOwner = nullptr);
    ~CDlgRFL_FindDate() override;

    void Refill() override;

    void OnDatePicked();
    void OnListMonth();
    void OnListYear();
    void OnListAll();

    CGrid_RFL_FindDate m_grid;
    std::unique_ptr<CCalWnd> m_calendar;
    CString m_strSelected;
    int m_nMode = ModeDay;
    int m_nDay = -1;
    int m_nMonth = -1;
    int m_nYear = -1;

protected:
    CMorvexUCGrid* FileGrid() override { return &m_grid; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnCalendarPicked(WPARAM wParam, LPARAM lParam);
};
