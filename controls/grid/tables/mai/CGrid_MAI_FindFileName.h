/*
 * Declares two grids that share one owner interface. The page implements it once and tells the
 * grids apart by the grid number or by the method called.
 */
#pragma once
// The find-by-name page's grids: the persons found and the files of the
// chosen person.

#include "controls/grid/CMorvexUCGrid.h"

// What the find-by-name page offers its persons grid and its files grid.
class CDlgMAI_FindFileNameGridOwner {
public:
    // 0 the persons grid, 1 the files grid.
    virtual void UpdateSelection(int grid) = 0;
    // The column is the grid's own number with hidden columns counted, so it has to be read
    // against the persons grid's column table; SortFiles uses the numbers of the files grid's
    // table.
    virtual void SortPersons(int column) = 0;
    virtual void SortFiles(int column) = 0;
    virtual void OpenSelectedFiles() = 0;

protected:
    // Keeps the grids from deleting the page through this interface.
    ~CDlgMAI_FindFileNameGridOwner() = default;
};

class CGrid_MAI_FindFileName : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_FindFileName)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;

    // Not owned; it is null before subclassing, and callers in the grid check it.
    CDlgMAI_FindFileNameGridOwner* m_dialog = nullptr;
};

class CGrid_MAI_FindFileNameDate : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_FindFileNameDate)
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

    // Set separately from the persons grid's pointer, by this grid's own SubclassToDialogItem.
    CDlgMAI_FindFileNameGridOwner* m_dialog = nullptr;
};
