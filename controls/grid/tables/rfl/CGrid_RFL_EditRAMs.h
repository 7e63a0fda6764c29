#pragma once
// The race modules editor's grids: the modules to choose from, and the
// chosen ones with their decimal places (a drop list) and colours (kept in
// the modules).

#include "controls/grid/CMorvexUCGrid.h"

// What the race modules editor offers its grids.
class CDlgRFL_EditRAMsGridOwner {
public:
    virtual void UpdateControls() = 0;
    // The editor's own modified flag, set directly.
    virtual void SetModifiedFlag() = 0;

protected:
    ~CDlgRFL_EditRAMsGridOwner() = default;
};

class CGrid_RFL_EditRAMsLeft : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_RFL_EditRAMsLeft)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgRFL_EditRAMsGridOwner* m_dialog = nullptr;
};

// Rows hold CMOModule items.
class CGrid_RFL_EditRAMsRight : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_RFL_EditRAMsRight)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kDecimalCol = 2;
    static constexpr int kColorCol = 3;

    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    void OnDropListSelected(int col, long row, CString text) override;
    afx_msg LRESULT OnModuleColorPicked(WPARAM color, LPARAM lParam);

    CDlgRFL_EditRAMsGridOwner* m_dialog = nullptr;
};
