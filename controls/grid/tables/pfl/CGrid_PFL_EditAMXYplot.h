#pragma once
// The lists of the analysis-module XY-plot editor: the plots, the free
// modules and the X and Y modules.

#include "controls/grid/tables/pfl/PFLGridSupport.h"

// What the XY-plot editors offer their plot lists.
class CXYplotEditorGridOwner {
public:
    virtual void ShowSelectedPlot() = 0;
    virtual void ClearSelectedPlot() = 0;

protected:
    ~CXYplotEditorGridOwner() = default;
};

// The analysis-module editor also keeps a changed flag the list sets.
class CAMXYplotEditorGridOwner : public CXYplotEditorGridOwner {
public:
    virtual void MarkModified() = 0;

protected:
    ~CAMXYplotEditorGridOwner() = default;
};

class CGrid_PFL_EditAMXYplot : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditAMXYplot)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;

    CAMXYplotEditorGridOwner* m_dialog = nullptr;
};

PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditAMXYplotFreeAM);
PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditAMXYplotX);
PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditAMXYplotY);
