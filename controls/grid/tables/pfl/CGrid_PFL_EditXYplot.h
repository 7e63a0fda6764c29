#pragma once
// The lists of the XY-plot editor: the plots, the free signals and the X
// and Y signals.

#include "controls/grid/tables/pfl/CGrid_PFL_EditAMXYplot.h"

class CGrid_PFL_EditXYplot : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditXYplot)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;

    CXYplotEditorGridOwner* m_dialog = nullptr;

private:
    void ShowOrClear();
};

PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditXYplotFreeSignals);
PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditXYplotX);
PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditXYplotY);
