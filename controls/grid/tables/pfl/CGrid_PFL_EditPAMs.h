#pragma once
// The lists of the analysis-module editors: free and chosen modules of the
// selection editor, the order editor's list and the parameters list.

#include "controls/grid/tables/pfl/PFLGridSupport.h"

// What the parameters editor offers its list.
class CPAMsParametersGridOwner {
public:
    virtual void ShowCurrentParameter() = 0;

protected:
    ~CPAMsParametersGridOwner() = default;
};

PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditPAMsLeft);
PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditPAMsOrder);

// The chosen modules; "Decimal pl." and "Color" edit the row's module.
class CGrid_PFL_EditPAMsRight : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditPAMsRight)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kDecimalColumn = 2;
    static constexpr int kColorColumn = 3;

    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    void OnDropListSelected(int col, long row, CString text) override;
    afx_msg LRESULT OnColorChosen(WPARAM color, LPARAM);

    CGridModulesOwner* m_dialog = nullptr;
};

class CGrid_PFL_EditPAMsParameters : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditPAMsParameters)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;

    CPAMsParametersGridOwner* m_dialog = nullptr;
};
