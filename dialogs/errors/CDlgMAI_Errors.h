#pragma once
// The findings of a check: every record of the program's error list in a
// grid, filtered by the reporting source and by errors or warnings. The
// list is emptied when the dialog goes, however it was closed, so that the
// next check starts clean.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/mai/CGrid_MAI_Errors.h"
#include "model/CMorvexError.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"

class CDlgMAI_Errors : public CMorvexDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_ERRORS };
    // The type filter's value for both codes.
    static constexpr int kAllTypes = 1003;

    explicit CDlgMAI_Errors(CWnd* pParent = nullptr);
    ~CDlgMAI_Errors() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // One item per source of the list, in the order of their first record,
    // after "All" (value 0).
    void FillSourceFilter();
    void FillTypeFilter();
    // The records that pass both filters, one row each.
    void FillGrid();

    CGrid_MAI_Errors m_grid;
    CComboBox m_comboSource;
    CComboBox m_comboType;

protected:
    afx_msg void OnSelchangeSource() { FillGrid(); }
    afx_msg void OnSelchangeType() { FillGrid(); }
    afx_msg void OnSourceAll();
    afx_msg void OnTypeAll();
    afx_msg void OnDestroy();

private:
    // The selected item's value, 0 without a selection.
    static int SelectedValue(const CComboBox& combo);
    void AddRecordRow(const CMorvexError& error);
};
