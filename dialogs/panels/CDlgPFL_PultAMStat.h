#pragma once
// The statistics page of the statistics view's side panel: a sub-group
// filter over the file's analysis modules shown on the statistics page,
// each with its average on the colour of the zone that holds it; the
// selected module is the one the view shows, and a double click runs the
// zones editor.

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "controls/grid/tables/pfl/CGrid_PFL_Pult.h"
#include "platform/afx/CComboBox.h"
#include "res/resource.h"
#include "views/bars/CAMStatPultBarLink.h"
#include "views/bars/pult/CPultPageLinks.h"

class CMOPFL;
class CMOPFL_AnalyseModule;
class CMOPFL_AnalyseModules;
class CPFL_View_AMStat;

class CDlgPFL_PultAMStat : public CRollupCtrlDlg, public CAMStatPanelGridOwner, public CAMStatPultBarLink,
                           public CAMStatPultPageLink {
    DECLARE_DYNCREATE(CDlgPFL_PultAMStat)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_PULT_AMSTAT };
    // The list sits below the filter.
    static constexpr int ListTop = 25;

    CDlgPFL_PultAMStat();

    void SetContext(CObject* pContext, CObject* pView) override;
    // The first time only; the bar refreshes the filter on setup changes.
    void RefreshPage() override;
    void LayoutPage(int nLeft, int nTop, int nRight, int nBottom) override;

    void RefreshFilterAndModules() override;
    void FillModuleList();
    void FocusModuleList() override;
    void RememberModuleRow() override;
    void ReturnToRememberedModuleRow() override;
    void OnGridSelectionChanged(int reserved) override;
    // The zones editor between the codes the views answer before and after.
    void EditZones() override;

    CMOPFL_AnalyseModule* GetSelectedModule() const { return m_pSelected; }

    CGrid_PFL_PultAMStat m_list;
    CComboBox m_filter;
    // Group, sub-group and filter; any -1 shows every module.
    int m_nGroup = -1;
    int m_nSubGroup = -1;
    int m_nFilter = -1;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnFilterChanged();

private:
    CMOPFL* File() const;
    CMOPFL_AnalyseModules* Modules() const;
    BOOL IsListed(const CMOPFL_AnalyseModule& module) const;
    void ShowAverage(long nRow, CMOPFL_AnalyseModule& module);

    CObject* m_pContext = nullptr;
    CPFL_View_AMStat* m_pView = nullptr;
    CMOPFL_AnalyseModule* m_pSelected = nullptr;
    BOOL m_bListedOnce = FALSE;
    BOOL m_bFilling = FALSE;
    long m_nRememberedRow = -1;
    long m_nRememberedTopRow = -1;
};
