#pragma once
// The free and chosen modules of the ranges-bar editor.

#include "controls/grid/tables/pfl/PFLGridSupport.h"

PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditRangesLeft);

class CGrid_PFL_EditRangesRight : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditRangesRight)
    DECLARE_MESSAGE_MAP()
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    // The ranges take the zone colours: a picked colour is not applied.
    afx_msg LRESULT OnColorChosen(WPARAM, LPARAM) { return 0; }

    CGridControlsOwner* m_dialog = nullptr;
};
