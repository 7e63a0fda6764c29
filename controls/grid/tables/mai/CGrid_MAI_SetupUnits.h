#pragma once
// The units setup page's grid, the only grid edited in place: "Min" and
// "Max" take typed values, "Unit" is a drop list, and a double click on a
// name opens the component's units editor.

#include "controls/grid/CMorvexUCGrid.h"

// What the units setup page offers its grid.
class CDlgMAI_SetupUnitsGridOwner {
public:
    // Refills the grid from the components.
    virtual void FillGrid() = 0;
    // After a unit pick: takes the row's limits and unit into its component.
    virtual void ApplyUnitChange(int col, long row) = 0;

protected:
    ~CDlgMAI_SetupUnitsGridOwner() = default;
};

// The component units editor, run modally for a component (null for none)
// without a parent. The dialogs layer installs it; until then no editor
// opens.
class CComponentUnitsEditor {
public:
    virtual ~CComponentUnitsEditor() = default;
    // IDOK when the units were changed.
    virtual INT_PTR EditUnits(void* component) = 0;

    static CComponentUnitsEditor* Get();
    // Installs (null removes) the editor; returns the previous one.
    static CComponentUnitsEditor* Set(CComponentUnitsEditor* editor);
};

class CGrid_MAI_SetupUnits : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_SetupUnits)
public:
    static constexpr int kNameCol = 0;
    static constexpr int kMinCol = 1;
    static constexpr int kMaxCol = 2;
    static constexpr int kUnitCol = 3;
    static constexpr int kDisplaySideCol = 4;

    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    virtual void SetUnitsPage(CDlgMAI_SetupUnitsGridOwner* page) { m_page = page; }

    void OnTH_DClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnSH_DClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnCharDown(UINT* vcKey, BOOL processed) override;
    int OnEditStart(int col, long row, CWnd** edit) override;
    int OnEditFinish(int col, long row, CWnd* edit, LPCTSTR string, BOOL cancelFlag) override;
    void OnDropListSelected(int col, long row, CString text) override;

    CDlgMAI_SetupUnitsGridOwner* m_page = nullptr;
    BOOL m_editRefused = FALSE;
};
