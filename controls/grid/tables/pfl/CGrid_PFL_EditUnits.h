/*
 * Declares a list that remembers the dialog behind it, so that a row change can make that dialog
 * load the row.
 */
#pragma once
// The units of the component units editor.

#include "controls/grid/tables/pfl/PFLGridSupport.h"

class CGrid_PFL_EditUnits : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditUnits)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CGridRowLoaderOwner* m_dialog = nullptr;
};
