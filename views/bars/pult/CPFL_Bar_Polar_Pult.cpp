/*
 * Fills the polar page's side panel with two roll-up pages that share one link interface, and
 * refills both when the analysis mode changes. The view can ask for the same refill through
 * RefillPages.
 */
#include "views/bars/pult/CPFL_Bar_Polar_Pult.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "res/resource.h"
#include "views/bars/pult/CPultPageLinks.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Polar_Pult, CPFL_Bar_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_Polar_Pult_Monitor, CPFL_Bar_Polar_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_Polar_Pult_Recall, CPFL_Bar_Polar_Pult)

CPFL_Bar_Polar_Pult::CPFL_Bar_Polar_Pult() : CPFL_Bar_Pult(0x1000000, 32, 220) {}

void CPFL_Bar_Polar_Pult::CreatePages()
{
    if (!IsPersonFileDocument())
        return;
    // Both pages are given the signals view and the polar page view, not this bar.
    m_pPolar = dynamic_cast<CPolarPultPageLink*>(
        InsertPage("Polar", IDD_PFL_PULT_POLAR, "CDlgPFL_PultPolar", m_signalsView, m_pageView));
    m_pModules = dynamic_cast<CPolarPultPageLink*>(InsertPage(
        "Analysis modules", IDD_PFL_PULT_POLAR_PAM, "CDlgPFL_PultPolarPAM", m_signalsView, m_pageView));
    ExpandPage("Analysis modules", TRUE, TRUE);
    // Expanded last, so this page's scroll request is the final one.
    ExpandPage("Polar", TRUE, TRUE);
}

void CPFL_Bar_Polar_Pult::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                      INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Pult::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode == UPD_ANALYSIS_MODE_CHANGED)
        RefillPages();
}

void CPFL_Bar_Polar_Pult::RefillPages()
{
    // Each page is tested separately, so one that could not be made does not stop the other from
    // refilling.
    if (m_pPolar != nullptr)
        m_pPolar->RefillPolarPage();
    if (m_pModules != nullptr)
        m_pModules->RefillPolarPage();
}
