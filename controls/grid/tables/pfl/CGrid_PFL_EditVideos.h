#pragma once
// The videos of the videos editor.

#include "controls/grid/CMorvexUCGrid.h"

// What the videos editor offers its list.
class CVideosEditorGridOwner {
public:
    virtual void UpdateFromSelection(int editMode, int flag) = 0;

protected:
    ~CVideosEditorGridOwner() = default;
};

class CGrid_PFL_EditVideos : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditVideos)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CVideosEditorGridOwner* m_dialog = nullptr;
};
