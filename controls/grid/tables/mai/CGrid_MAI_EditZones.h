#pragma once
// The zones editor's grids: the zones of a module, with their colours kept
// in the zones, and the modules, with their "Active" flag in a hidden column.

#include "controls/grid/CMorvexUCGrid.h"

// What the zones editor offers its zones grid and its modules grid.
class CDlgMAI_EditZonesGridOwner {
public:
    virtual void ShowSelectedZone(BOOL flag) = 0;
    virtual void ClearZoneFields() = 0;
    virtual void RefreshControls(int editMode, int flag, LPCTSTR text) = 0;
    virtual void SelectAnalysisModule() = 0;
    virtual void SetModified(BOOL modified) = 0;
    // The editor's own modified flag, set directly.
    virtual void SetModifiedFlag() = 0;

protected:
    ~CDlgMAI_EditZonesGridOwner() = default;
};

class CGrid_MAI_EditZones : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_EditZones)
    DECLARE_MESSAGE_MAP()
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnGetCell(int col, long row, CUGCell* cell) override;
    afx_msg LRESULT OnZoneColorPicked(WPARAM color, LPARAM lParam);
    static constexpr int kColorCol = 5;

    CDlgMAI_EditZonesGridOwner* m_dialog = nullptr;
};

class CGrid_MAI_EditZonesAM : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_EditZonesAM)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    static constexpr int kActiveCol = 1;

    CDlgMAI_EditZonesGridOwner* m_dialog = nullptr;
};
