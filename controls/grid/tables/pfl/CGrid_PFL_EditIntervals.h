#pragma once
// The intervals of the intervals editor.

#include "controls/grid/CMorvexUCGrid.h"

// What the intervals editor offers its list.
class CIntervalsEditorGridOwner {
public:
    virtual void UpdateControls(BOOL errorMode, BOOL startSide) = 0;
    // The editor's "Select" button.
    virtual void SelectCommand() = 0;

protected:
    ~CIntervalsEditorGridOwner() = default;
};

class CGrid_PFL_EditIntervals : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditIntervals)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CIntervalsEditorGridOwner* m_dialog = nullptr;
};
