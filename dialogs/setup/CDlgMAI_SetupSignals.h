#pragma once
// The monitor and recall signals pages: which signals of the dialog's
// device the views show and in which colour, one row per signal type
// (rows of several sub-devices with one type are set together). Opened
// for a file, the recall page lists and sets the file's own signals.

#include "controls/grid/tables/mai/CGrid_MAI_SetupSignals.h"
#include "dialogs/setup/CSetupSubDlg.h"
#include "res/resource.h"

#include <vector>

class CMorvexObj;

class CDlgMAI_SetupMonitorSignals : public CSetupSubDlg {
    DECLARE_DYNCREATE(CDlgMAI_SetupMonitorSignals)
    DECLARE_MESSAGE_MAP()

public:
    CDlgMAI_SetupMonitorSignals();

    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    BOOL Apply() override;
    void SetAllVisible(BOOL bVisible);

    CGrid_MAI_SetupSignals& GetGrid() { return m_grid; }
    BOOL IsRowVisible(long row);
    COLORREF GetRowColor(long row) const;

protected:
    CDlgMAI_SetupMonitorSignals(UINT nIDTemplate, BOOL bRecall);
    BOOL OnInitDialog() override;
    afx_msg void OnSelectAll() { SetAllVisible(TRUE); }
    afx_msg void OnDeselectAll() { SetAllVisible(FALSE); }
    void FillFromDevice();
    void ApplyToDevice();

    CGrid_MAI_SetupSignals m_grid;
    std::vector<CString> m_types;
    BOOL m_bRecall = FALSE;
};

class CDlgMAI_SetupRecallSignals : public CDlgMAI_SetupMonitorSignals {
    DECLARE_DYNCREATE(CDlgMAI_SetupRecallSignals)

public:
    CDlgMAI_SetupRecallSignals();

    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    BOOL Apply() override;

private:
    void CollectFileSignals(std::vector<CMorvexObj*>& signals) const;
};
