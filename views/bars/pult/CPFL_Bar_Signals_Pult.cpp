/*
 * Builds the signals page's side panel from a signal list and two property pages for the 3-D
 * surface, and ties its visibility and refreshes to the view mode. CreatePages takes the surface
 * settings from the signals view bound earlier, while IsShowing3D reads the view's mode afresh on
 * each call.
 */
#include "views/bars/pult/CPFL_Bar_Signals_Pult.h"

#include "controls/dialogbase/CRollupCtrlDlg.h"
#include "res/resource.h"
#include "views/CSurfacePlot.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_Signals_Pult, CPFL_Bar_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_Pult_Monitor, CPFL_Bar_Signals_Pult)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_Pult_Recall, CPFL_Bar_Signals_Pult)

CPFL_Bar_Signals_Pult::CPFL_Bar_Signals_Pult() : CPFL_Bar_Pult(0x800, 1, 180)
{
    m_nContextSubMenu = 21;
}

void CPFL_Bar_Signals_Pult::CreatePages()
{
    if (!IsPersonFileDocument())
        return;
    auto* pView = dynamic_cast<CPFL_View_Signals*>(m_signalsView);
    CSurfacePlot* pSurface = pView != nullptr ? pView->GetSurfacePlot() : nullptr;
    // A missing view or surface leaves the settings null, and the two property pages are still
    // requested with that null argument.
    CObject* pSettings = pSurface != nullptr ? pSurface->GetSettings() : nullptr;
    m_pSignals = dynamic_cast<CSignalsPultBarLink*>(
        InsertPage("Signals", IDD_PFL_PULT_SIGNALS, "CDlgPFL_PultSignals", this, m_signalsView));
    InsertPage("Properties", IDD_PFL_PULT_3D_PROPERTIES, "CDlgPFL_Pult3DProperties", pSettings, m_signalsView);
    InsertPage("Colors", IDD_PFL_PULT_3D_COLORS, "CDlgPFL_Pult3DColors", pSettings, m_signalsView);
    ExpandPage("Properties", TRUE, TRUE);
    // "Signals" is expanded after "Properties", so its scroll request comes last; "Colors" is not
    // expanded here.
    ExpandPage("Signals", TRUE, TRUE);
}

BOOL CPFL_Bar_Signals_Pult::IsShowing3D() const
{
    const auto* pView = dynamic_cast<const CPFL_View_Signals*>(m_signalsView);
    return pView != nullptr && pView->m_nViewMode == ViewMode3D;
}

BOOL CPFL_Bar_Signals_Pult::IsShownForPage(ULONGLONG nPage)
{
    if (!CPFL_Bar_Pult::IsShownForPage(nPage))
        return FALSE;
    // In a person file a matching page is not enough: the view must also be in mode 2. Other
    // document kinds need only the page match.
    return !IsPersonFileDocument() || IsShowing3D();
}

void CPFL_Bar_Signals_Pult::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                        INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Pult::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Outside the 3-D view, where a person file hides this panel, these codes cause no refresh
    // here.
    if ((nCode == UPD_SETUP_CHANGED || nCode == UPD_SIGNAL_SELECTED) && IsShowing3D())
        RefreshAllPages();
}

CMOPFL_Signal* CPFL_Bar_Signals_Pult::GetSelectedSignal() const
{
    // Null means either that there is no list page or that the page itself returned no signal.
    return m_pSignals != nullptr ? m_pSignals->GetSelectedSignal() : nullptr;
}
