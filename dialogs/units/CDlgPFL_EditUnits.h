#pragma once
// The display units of one measured component: a name and a factor by
// which a value in the component's base unit is multiplied for display.
// Works on copies and writes the component's row only on OK.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditUnits.h"
#include "controls/windows/CMyEdit.h"
#include "model/CMorvexUnits.h"
#include "res/resource.h"

class CDlgPFL_EditUnits : public CMorvexDialog, public CGridRowLoaderOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_UNITS };
    enum : int { ColName = 0, ColFactor = 1 };

    // nComponentId is the [COMPONENTS] ID; -1 for none.
    CDlgPFL_EditUnits(int nComponentId, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void FillGrid();
    // The current row's texts into the edits, the name edit focused.
    void ShowSelectedUnit();
    // --- CGridRowLoaderOwner ---
    void LoadRow() override { ShowSelectedUnit(); }
    // Everything usable unless the factor text of the one selected row is
    // no usable factor; then only the factor edit is.
    void UpdateControls() override;

    void AddUnit();
    void DeleteUnit();
    void DeleteAllUnits();

    const CStringArray& GetNames() const { return m_names; }
    const CDoubleArray& GetFactors() const { return m_factors; }

    CGrid_PFL_EditUnits m_grid;
    CMyEdit m_editName;
    CMyEdit m_editFactor;

protected:
    afx_msg void OnNameChanged();
    afx_msg void OnFactorChanged();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    void OnOK() override;

private:
    int CurrentRow() const;
    void SetEditText(CMyEdit& edit, const CString& text);
    void MakeRowCurrent(int nRow);

    int m_nComponentId;
    CStringArray m_names;
    CDoubleArray m_factors;
    BOOL m_bSettingText = FALSE;
};
