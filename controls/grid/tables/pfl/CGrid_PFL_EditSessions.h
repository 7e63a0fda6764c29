/*
 * Declares a list grid that keeps a borrowed pointer to its row-loading owner, null until set, and
 * overrides the set-up and row-change hooks.
 */
#pragma once
// The sessions of the sessions editor.

#include "controls/grid/tables/pfl/PFLGridSupport.h"

class CGrid_PFL_EditSessions : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditSessions)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CGridRowLoaderOwner* m_dialog = nullptr;
};
