#pragma once
// The recordings on a device to transfer.

#include "controls/grid/CMorvexUCGrid.h"

// What the transfer dialog offers its grid.
class CDlgMAI_TransferGridOwner {
public:
    virtual void UpdateControls() = 0;

protected:
    ~CDlgMAI_TransferGridOwner() = default;
};

class CGrid_MAI_Transfer : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_Transfer)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_TransferGridOwner* m_dialog = nullptr;
};
