#pragma once
// The USB sticks to choose from: a pick or a double click takes the stick,
// greyed or not.

#include "controls/grid/CMorvexUCGrid.h"

// What the USB stick chooser offers its grid.
class CDlgDEV_USBSticksListGridOwner {
public:
    virtual void AcceptSelection() = 0;

protected:
    ~CDlgDEV_USBSticksListGridOwner() = default;
};

class CGrid_DEV_USBSticksList : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_DEV_USBSticksList)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;

    CDlgDEV_USBSticksListGridOwner* m_dialog = nullptr;
};
