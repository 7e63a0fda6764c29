#pragma once
// The signals of the move-signals dialog, with spin cells for the offsets.

#include "controls/grid/CMorvexUCGrid.h"
#include "platform/afx/grid/CUGSpinButtonType.h"

// What the move-signals dialog offers its list.
class CMoveSignalsGridOwner {
public:
    virtual void EnableControls(int editMode, int flag) = 0;

protected:
    ~CMoveSignalsGridOwner() = default;
};

class CGrid_PFL_MoveSignals : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_MoveSignals)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CMoveSignalsGridOwner* m_dialog = nullptr;
    CUGSpinButtonType m_spinType;
    // The cell type the owner gives the offset cells.
    int m_spinTypeIndex = -1;
};
