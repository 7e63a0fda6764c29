#pragma once
// The race find dialog's page by name: a letter tab over the races whose
// name begins with that letter ("All": every race).

#include "dialogs/races/CRFL_FindSubDlg.h"
#include "platform/afx/CTabCtrl.h"

class CDlgRFL_FindName : public CRFL_FindSubDlg {
    DECLARE_DYNAMIC(CDlgRFL_FindName)
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgRFL_FindName(CDlgRFL_Find* pOwner = nullptr);

    // The rows of the letter; the row that was the only one selected stays
    // current when it is still there.
    void Refill() override;

    CGrid_RFL_FindName m_grid;
    CTabCtrl m_letters;

protected:
    CMorvexUCGrid* FileGrid() override { return &m_grid; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeLetters(NMHDR* pNMHDR, LRESULT* pResult);
};
