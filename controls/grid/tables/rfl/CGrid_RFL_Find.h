#pragma once
// The race files found, by date and by name: the two pages of the race
// find dialog show them alike and answer alike.

#include "controls/grid/CMorvexUCGrid.h"

// What each page of the race find dialog offers its grid.
class CDlgRFL_FindPageGridOwner {
public:
    virtual void UpdateGridState(BOOL greyed) = 0;
    virtual void SortByColumn(int column) = 0;
    virtual void OpenSelectedFiles() = 0;

protected:
    ~CDlgRFL_FindPageGridOwner() = default;
};

class CGrid_RFL_FindDate : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_RFL_FindDate)
    DECLARE_MESSAGE_MAP()
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    CDlgRFL_FindPageGridOwner* m_dialog = nullptr;
};

class CGrid_RFL_FindName : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_RFL_FindName)
    DECLARE_MESSAGE_MAP()
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    CDlgRFL_FindPageGridOwner* m_dialog = nullptr;
};
