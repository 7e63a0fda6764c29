#pragma once
// The videos of the video dialog.

#include "controls/grid/CMorvexUCGrid.h"

// What the video dialog offers its list.
class CVideoListGridOwner {
public:
    virtual void SelectVideoFromGrid(int reserved) = 0;

protected:
    ~CVideoListGridOwner() = default;
};

class CGrid_PFL_VideoList : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_VideoList)
public:
    static constexpr int kContextMenu = 59;
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    // The menu's commands go to the video dialog.
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    // Esc over any page sends update code 10.
    void OnKeyUp(UINT* vcKey, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CVideoListGridOwner* m_dialog = nullptr;
};
