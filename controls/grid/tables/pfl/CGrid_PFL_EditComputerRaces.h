#pragma once
// The races of the computer-races editor.

#include "controls/grid/CMorvexUCGrid.h"

// What the computer-races editor offers its list.
class CComputerRacesGridOwner {
public:
    virtual void ClearEdits() = 0;
    virtual void LoadCurrentRace() = 0;
    virtual void MarkModified() = 0;
    virtual void UpdateControls() = 0;

protected:
    ~CComputerRacesGridOwner() = default;
};

class CGrid_PFL_EditComputerRaces : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditComputerRaces)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    // Greyed, the editor's fields are cleared.
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;

    CComputerRacesGridOwner* m_dialog = nullptr;
};
