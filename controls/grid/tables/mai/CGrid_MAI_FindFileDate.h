/*
 * Declares the grid and the small interface through which it reports to its page, so the grid does
 * not depend on the page's class.
 */
#pragma once
// The personal files found by date.

#include "controls/grid/CMorvexUCGrid.h"

// What the find-by-date page offers its grid.
class CDlgMAI_FindFileDateGridOwner {
public:
    virtual void UpdateSelection(BOOL greyed) = 0;
    virtual void SortByColumn(int column) = 0;
    virtual void OpenSelectedFiles() = 0;

protected:
    // Protected and not virtual: the grid cannot delete its page through the interface.
    ~CDlgMAI_FindFileDateGridOwner() = default;
};

class CGrid_MAI_FindFileDate : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_FindFileDate)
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

    // Not owned. Null until SubclassToDialogItem finds an owner with this interface, and null
    // afterwards if it does not.
    CDlgMAI_FindFileDateGridOwner* m_dialog = nullptr;
};
