/*
 * Setup pages inherit an owner command that does nothing; change bits without a dialog are
 * dropped.
 */
#include "dialogs/setup/CSetupSubDlg.h"

#include "dialogs/setup/CDlgMAI_Setup.h"

IMPLEMENT_DYNCREATE(CSetupSubDlg, CSubDlg)

int CSetupSubDlg::OnOwnerCommand(int, INT_PTR)
{
    return 1;
}

void CSetupSubDlg::MarkChanged(DWORD dwBits)
{
    if (m_pSetup != nullptr)
        m_pSetup->AddChanges(dwBits);
}
