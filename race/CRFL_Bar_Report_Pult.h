#pragma once
// The control panel at the right of a race's report page: a roll-up
// container over the template's page buttons, with one "Report" page for
// a race document. The page's class is looked up by name: until the
// program has it, the panel stays empty.

#include "controls/dialogbase/CRollupCtrl.h"
#include "race/CRFL_Bar.h"

class CRollupCtrlDlg;

class CRFL_Bar_Report_Pult : public CRFL_Bar {
    DECLARE_DYNAMIC(CRFL_Bar_Report_Pult)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT ReportPageTemplate = 4263;
    static constexpr LPCSTR ReportPageClass = "CDlgRFL_ReportPult";

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    // 10 and 10665 refresh the pages.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    CRollupCtrl& GetContainer() { return m_rollup; }
    CRollupCtrlDlg* GetReportPage() const { return m_pReportPage; }

protected:
    CRFL_Bar_Report_Pult();
    // The client less a pixel left and right and two at the top; FALSE when
    // the container already stood there.
    BOOL LayoutContainer();
    afx_msg void OnSize(UINT nType, int cx, int cy);

    CRollupCtrl m_rollup;
    CRollupCtrlDlg* m_pReportPage = nullptr;   // owned by the container
    CRect m_rcLaidOut;
};

class CRFL_Bar_Report_Pult_Monitor : public CRFL_Bar_Report_Pult {
    DECLARE_DYNCREATE(CRFL_Bar_Report_Pult_Monitor)
};

class CRFL_Bar_Report_Pult_Recall : public CRFL_Bar_Report_Pult {
    DECLARE_DYNCREATE(CRFL_Bar_Report_Pult_Recall)
};
