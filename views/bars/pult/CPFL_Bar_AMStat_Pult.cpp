/*
 * Hosts the statistics page's filter and module list in the side panel and turns frame broadcasts
 * into calls on it. CreatePages keeps one page under two interfaces, one for refreshing and
 * focusing, the other for remembering the module row around the zones editor.
 */
#include "views/bars/pult/CPFL_Bar_AMStat_Pult.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "res/resource.h"
#include "views/bars/pult/CPultPageLinks.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMStat_Pult, CPFL_Bar_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_Pult_Monitor, CPFL_Bar_AMStat_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMStat_Pult_Recall, CPFL_Bar_AMStat_Pult)

CPFL_Bar_AMStat_Pult::CPFL_Bar_AMStat_Pult() : CPFL_Bar_Pult(0x4000, 4, 180) {}

void CPFL_Bar_AMStat_Pult::CreatePages()
{
    if (!IsPersonFileDocument())
        return;
    CRollupCtrlDlg* pPage = InsertPage("AMStat", IDD_PFL_PULT_AMSTAT, "CDlgPFL_PultAMStat", this, m_pageView);
    // Both pointers name the same page object, but each cast can fail on its own, so each is
    // tested where it is used.
    m_pStatistics = dynamic_cast<CAMStatPultBarLink*>(pPage);
    m_pStatisticsRows = dynamic_cast<CAMStatPultPageLink*>(pPage);
    ExpandPage("AMStat", TRUE, TRUE);
}

void CPFL_Bar_AMStat_Pult::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                       INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Pult::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (m_pStatistics == nullptr)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_ANALYSIS_FINISHED:
        RefreshAllPages();
        // Runs after the general refresh, on the page that has just been brought up to date.
        m_pStatistics->RefreshFilterAndModules();
        break;
    case kZonesEditorOpening:
        if (m_pStatisticsRows != nullptr)
            m_pStatisticsRows->RememberModuleRow();
        break;
    case UPD_AMSTAT_CHANGED:
        // The row is restored only when nValue1 is non-zero; other senders of this code leave the
        // list where it is.
        if (nValue1 != 0 && m_pStatisticsRows != nullptr)
            m_pStatisticsRows->ReturnToRememberedModuleRow();
        break;
    default:
        break;
    }
}

void CPFL_Bar_AMStat_Pult::RefreshFilterAndModules()
{
    if (m_pStatistics != nullptr)
        m_pStatistics->RefreshFilterAndModules();
}

void CPFL_Bar_AMStat_Pult::FocusModuleList()
{
    if (m_pStatistics != nullptr)
        m_pStatistics->FocusModuleList();
}
