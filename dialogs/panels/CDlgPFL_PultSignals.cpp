/*
 * Supplies the children of the view's signals object to the base list page and leaves out those
 * whose visualization is 0.
 */
#include "dialogs/panels/CDlgPFL_PultSignals.h"

#include "model/BroadcastUpdate.h"
#include "session/CMOPFL_Signals.h"
#include "views/pages/signals/CPFL_View_Signals.h"

IMPLEMENT_DYNCREATE(CDlgPFL_PultSignals, CPanelSignalListPage)

CDlgPFL_PultSignals::CDlgPFL_PultSignals() : CPanelSignalListPage(IDD)
{
}

std::vector<CMOPFL_Signal*> CDlgPFL_PultSignals::Signals() const
{
    std::vector<CMOPFL_Signal*> signals;
    const auto* pView = dynamic_cast<const CPFL_View_Signals*>(m_pView);
    const CMorvexObj* pSignals = pView != nullptr ? pView->m_pSignalsObject : nullptr;
    // The null test is part of the loop condition, so a missing view or signals object gives an
    // empty list.
    for (int i = 0; pSignals != nullptr && i < pSignals->GetChildCount(); ++i)
        signals.push_back(dynamic_cast<CMOPFL_Signal*>(pSignals->ChildAt(i)));
    return signals;
}

BOOL CDlgPFL_PultSignals::IsListed(const CMOPFL_Signal& signal) const
{
    return signal.GetVisualization() != 0;
}

int CDlgPFL_PultSignals::SelectedCode() const { return UPD_SIGNAL_SELECTED; }
