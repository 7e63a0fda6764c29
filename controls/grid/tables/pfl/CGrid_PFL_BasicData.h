#pragma once
// The person and file lists of the person basic-data dialog.

#include "controls/grid/CMorvexUCGrid.h"

// What the basic-data dialog offers its two lists.
class CBasicDataGridsOwner {
public:
    enum : int { PersonGrid = 0, FileGrid = 1 };
    virtual void UpdateSelectedPerson(int grid) = 0;
    // The person's PERSONS id (0 when the row has none).
    virtual void LoadPersonFromDatabase(INT_PTR personId, int reserved) = 0;
    virtual void LoadPersonFromSelectedFile() = 0;
    virtual void SortPersons(int column) = 0;
    virtual void SortFiles(int column) = 0;

protected:
    ~CBasicDataGridsOwner() = default;
};

class CGrid_PFL_BasicDataName : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_BasicDataName)
    DECLARE_MESSAGE_MAP()
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CBasicDataGridsOwner* m_dialog = nullptr;
};

class CGrid_PFL_BasicDataNameDate : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_BasicDataNameDate)
    DECLARE_MESSAGE_MAP()
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CBasicDataGridsOwner* m_dialog = nullptr;
};
