#pragma once
// Which analysis modules of a collection's group the file computes, with
// their decimal places and colours. Works on the collection it is given
// (the opener's copy); OK writes the choice into the key-table rows of the
// file's sub-device type and the group, in one transaction, and lets the
// collection make its modules again from them.

#include "controls/grid/tables/pfl/CGrid_PFL_EditPAMs.h"
#include "dialogs/modules/CModuleChoiceDialog.h"
#include "res/resource.h"

class CDlgPFL_EditPAMs : public CModuleChoiceDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_PAMS };

    CDlgPFL_EditPAMs(CMorvexObj* pCollection, CWnd* pParent);

    BOOL OnInitDialog() override;
    // FALSE, with nothing written and the error shown, when a write fails.
    BOOL SaveModuleSelection();

    CGrid_PFL_EditPAMsLeft m_freeGrid;
    CGrid_PFL_EditPAMsRight m_usedGrid;

protected:
    bool IsListed(const CMOPFL_AnalyseModule& module) const override;
    bool IsUsed(const CMOPFL_AnalyseModule& module) const override;
    BOOL SetUsed(CMOPFL_AnalyseModule& module, bool bUsed, int nMoved) override;
    void FillUsedRow(long nRow, CMOPFL_AnalyseModule& module) override;
    BOOL UsesColouredHeadings() const override { return FALSE; }

    void OnOK() override;
    afx_msg void OnEditOrder();
    afx_msg void OnEditValues();
};
