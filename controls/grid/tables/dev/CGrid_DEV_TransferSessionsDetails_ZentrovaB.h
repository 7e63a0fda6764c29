#pragma once
// The sessions of a model-B transfer.

#include "controls/grid/CMorvexUCGrid.h"

// What the model-B sessions dialog offers its grid.
class CDlgDEV_TransferSessionsDetails_ZentrovaBGridOwner {
public:
    virtual void UpdateControls() = 0;

protected:
    ~CDlgDEV_TransferSessionsDetails_ZentrovaBGridOwner() = default;
};

class CGrid_DEV_TransferSessionsDetails_ZentrovaB : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_DEV_TransferSessionsDetails_ZentrovaB)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgDEV_TransferSessionsDetails_ZentrovaBGridOwner* m_dialog = nullptr;
};
