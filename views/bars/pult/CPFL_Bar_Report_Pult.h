#pragma once
// The control panel of the report page: the "Report" page of report
// components and print options above "Prev page" and "Next page", which
// turn the report's pages.

#include "platform/afx/CButton.h"
#include "views/bars/CReportPultBarLink.h"
#include "views/bars/pult/CPFL_Bar_Pult.h"

class CReportPageLink;

class CPFL_Bar_Report_Pult : public CPFL_Bar_Pult, public CReportPultBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_Report_Pult)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kPrevPageId = 2002;
    static constexpr UINT kNextPageId = 2034;
    // Room below the container for the buttons.
    static constexpr int kButtonsHeight = 30;

    CPFL_Bar_Report_Pult();

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    void BindView(CMorvexCldFrm* pFrame) override { BindFrame(pFrame, FALSE); }
    // 10 and 602 refresh the pages, and with 501 the buttons follow the page.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    CRect ContainerRect(const CRect& client) const override;

    // "Prev page" off on the first page, "Next page" off on the last.
    void UpdatePageButtons();

    void RefillReportComponents() override;

    CButton& GetPrevButton() { return m_prev; }
    CButton& GetNextButton() { return m_next; }

protected:
    void CreatePages() override;
    CReportPageLink* ReportPage() const;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPrevPage();
    afx_msg void OnNextPage();

private:
    CReportPultBarLink* m_pReport = nullptr;
    CButton m_prev;
    CButton m_next;
};

class CPFL_Bar_Report_Pult_Monitor : public CPFL_Bar_Report_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_Report_Pult_Monitor)
};

class CPFL_Bar_Report_Pult_Recall : public CPFL_Bar_Report_Pult {
    DECLARE_DYNCREATE(CPFL_Bar_Report_Pult_Recall)
};
