#pragma once
// The lists of the analysis-module graph editor: the graphs, the free and
// the used modules.

#include "controls/grid/tables/pfl/PFLGridSupport.h"

// What the graph editor offers its graph list.
class CAMGraphEditorGridOwner {
public:
    virtual void MarkModified() = 0;
    virtual void ShowSelectedGraph() = 0;
    virtual void ClearSelectedGraph() = 0;

protected:
    ~CAMGraphEditorGridOwner() = default;
};

class CGrid_PFL_EditAMGraph : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditAMGraph)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;

    CAMGraphEditorGridOwner* m_dialog = nullptr;
};

PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditAMGraphFreeAM);
PFL_DECLARE_CONTROLS_LIST(CGrid_PFL_EditAMGraphUsedAM);
