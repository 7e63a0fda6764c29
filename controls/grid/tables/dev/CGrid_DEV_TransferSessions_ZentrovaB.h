#pragma once
// The persons of a model-B transfer: the username shows, name, unique ID
// and sessions stay hidden for the dialog.

#include "controls/grid/CMorvexUCGrid.h"

// What the model-B transfer dialog offers its persons grid.
class CDlgDEV_TransferSessions_ZentrovaBGridOwner {
public:
    virtual void SelectPerson() = 0;

protected:
    ~CDlgDEV_TransferSessions_ZentrovaBGridOwner() = default;
};

class CGrid_DEV_TransferSessions_ZentrovaB : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_DEV_TransferSessions_ZentrovaB)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgDEV_TransferSessions_ZentrovaBGridOwner* m_dialog = nullptr;
};
