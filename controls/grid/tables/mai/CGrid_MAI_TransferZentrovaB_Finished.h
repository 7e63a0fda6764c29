#pragma once
// The sessions a transfer has brought over.

#include "controls/grid/CMorvexUCGrid.h"

// What the two transfer-finished dialogs offer their grid.
class CDlgMAI_TransferZentrovaB_FinishedGridOwner {
public:
    virtual void UpdateControls() = 0;

protected:
    ~CDlgMAI_TransferZentrovaB_FinishedGridOwner() = default;
};

class CGrid_MAI_TransferZentrovaB_Finished : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_TransferZentrovaB_Finished)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_TransferZentrovaB_FinishedGridOwner* m_dialog = nullptr;
};
