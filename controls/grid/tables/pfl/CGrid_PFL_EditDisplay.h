#pragma once
// The free and used modules of the display editor.

#include "controls/grid/tables/pfl/PFLGridSupport.h"

// What the display editor offers its used-modules list.
class CDisplayUsedModulesGridOwner : public CGridModulesOwner {
public:
    virtual void ShowCurrentPosition() = 0;
    virtual void ClearCurrentPosition() = 0;

protected:
    ~CDisplayUsedModulesGridOwner() = default;
};

class CGrid_PFL_EditDisplayFreeModuls : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditDisplayFreeModuls)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CGridControlsOwner* m_dialog = nullptr;
};

// "Decimal" and "Color" edit the row's module.
class CGrid_PFL_EditDisplayUsedModuls : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditDisplayUsedModuls)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kDecimalColumn = 4;
    static constexpr int kColorColumn = 5;

    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    void OnDropListSelected(int col, long row, CString text) override;
    afx_msg LRESULT OnColorChosen(WPARAM color, LPARAM);

    CDisplayUsedModulesGridOwner* m_dialog = nullptr;
};
