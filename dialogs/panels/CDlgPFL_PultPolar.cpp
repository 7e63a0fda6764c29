/*
 * Gathers the signals of the view's file for the base list page, keeps those fit for a polar plot
 * and stores the selection in the polar view. The page holds no current signal of its own, so
 * without a polar view there is none.
 */
#include "dialogs/panels/CDlgPFL_PultPolar.h"

#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"
#include "views/pages/polar/CPFL_View_Polar.h"

IMPLEMENT_DYNCREATE(CDlgPFL_PultPolar, CPanelSignalListPage)

CDlgPFL_PultPolar::CDlgPFL_PultPolar() : CPanelSignalListPage(IDD)
{
}

CPFL_View_Polar* CDlgPFL_PultPolar::PolarView() const
{
    return dynamic_cast<CPFL_View_Polar*>(m_pView);
}

void CDlgPFL_PultPolar::RefreshPage()
{
    if (m_bListedOnce)
        return;
    m_bListedOnce = TRUE;
    FillList();
}

std::vector<CMOPFL_Signal*> CDlgPFL_PultPolar::Signals() const
{
    std::vector<CMOPFL_Signal*> signals;
    const CMOPFL* pFile = m_pView != nullptr ? m_pView->m_pFileObject : nullptr;
    // Without a view or a file the result is an empty vector, not an error.
    if (pFile == nullptr)
        return signals;
    const CMOID id(CMOPFL_Signal::TypeId, 0);
    CMorvexObjArray found;
    pFile->CollectMatches(&id, found, -1, FALSE);
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        signals.push_back(dynamic_cast<CMOPFL_Signal*>(found[i]));
    return signals;
}

BOOL CDlgPFL_PultPolar::IsListed(const CMOPFL_Signal& signal) const
{
    // Both conditions must hold: a visible signal without valid polar data is left out, and so is
    // a valid one that is hidden.
    return signal.GetVisualization() != 0 && signal.m_bPolarValid;
}

CMOPFL_Signal* CDlgPFL_PultPolar::CurrentSignal() const
{
    return PolarView() != nullptr ? PolarView()->GetCurrentSignal() : nullptr;
}

void CDlgPFL_PultPolar::SetCurrentSignal(CMOPFL_Signal* pSignal)
{
    if (CPFL_View_Polar* pView = PolarView())
        pView->SetCurrentSignal(pSignal);
}

int CDlgPFL_PultPolar::SelectedCode() const { return UPD_POLAR_SELECTED; }
