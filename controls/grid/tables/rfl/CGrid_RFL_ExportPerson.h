#pragma once
// The racers of a race file to export.

#include "controls/grid/CMorvexUCGrid.h"

// What the racer export dialog offers its grid.
class CDlgRFL_ExportPersonGridOwner {
public:
    virtual void UpdateControls() = 0;

protected:
    ~CDlgRFL_ExportPersonGridOwner() = default;
};

class CGrid_RFL_ExportPerson : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_RFL_ExportPerson)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgRFL_ExportPersonGridOwner* m_dialog = nullptr;
};
