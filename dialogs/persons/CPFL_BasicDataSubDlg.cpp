/*
 * Ties a model's page to its host dialog and undoes the tie when the page's window is destroyed.
 */
#include "dialogs/persons/CPFL_BasicDataSubDlg.h"

#include "controls/dialogbase/CMorvexMultipageDlg.h"

IMPLEMENT_DYNCREATE(CPFL_BasicDataSubDlg, CSubDlg)

BEGIN_MESSAGE_MAP(CPFL_BasicDataSubDlg, CSubDlg)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPFL_BasicDataSubDlg::CPFL_BasicDataSubDlg(UINT nIDTemplate, CMorvexMultipageDlg* pHost)
    : CSubDlg(nIDTemplate, pHost, FALSE), m_pHost(pHost)
{
    SetOwnerDialog(pHost);
}

void CPFL_BasicDataSubDlg::OnDestroy()
{
    // Another page may be the current one by now, so only this page's own entry is cleared.
    if (m_pHost != nullptr && m_pHost->m_pCurrentPage != nullptr && m_pHost->m_pCurrentPage->pPage == this)
        m_pHost->m_pCurrentPage = nullptr;
    CSubDlg::OnDestroy();
}
