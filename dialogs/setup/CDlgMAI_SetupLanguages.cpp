#include "dialogs/setup/CDlgMAI_SetupLanguages.h"

#include "config/CMOMVX_WorkingModes.h"
#include "db/CMOTable.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/setup/CDlgMAI_Setup.h"

IMPLEMENT_DYNCREATE(CDlgMAI_SetupLanguages, CSetupSubDlg)
IMPLEMENT_DYNCREATE(CDlgMAI_SetupWorkingMode, CSetupSubDlg)

CDlgMAI_SetupLanguages::CDlgMAI_SetupLanguages() : CSetupSubDlg(IDD_MAI_SETUP_LANGUAGES)
{
}

BOOL CDlgMAI_SetupLanguages::OnInitDialog()
{
    CSetupSubDlg::OnInitDialog();
    m_grid.LoadPictures();
    m_grid.AttachToDialog(this, IDC_SETUP_GRID, FALSE, TRUE, 2, FALSE, FALSE, FALSE);
    return TRUE;
}

int CDlgMAI_SetupLanguages::OnOwnerCommand(int, INT_PTR)
{
    m_grid.Fill();
    return 1;
}

BOOL CDlgMAI_SetupLanguages::Apply()
{
    const CString strType = m_grid.GetCurrentType();
    if (strType.IsEmpty() || strType.CompareNoCase(m_grid.GetFilledType()) == 0 || g_pMPA_LanguagesSet == nullptr)
        return TRUE;
    g_pMPA_LanguagesSet->SetActiveLanguage(strType);
    MarkChanged(CDlgMAI_Setup::SETUP_CHANGED_LANGUAGE);
    return TRUE;
}

CDlgMAI_SetupWorkingMode::CDlgMAI_SetupWorkingMode() : CSetupSubDlg(IDD_MAI_SETUP_WORKINGMODE)
{
}

BOOL CDlgMAI_SetupWorkingMode::OnInitDialog()
{
    CSetupSubDlg::OnInitDialog();
    m_grid.LoadPictures();
    m_grid.AttachToDialog(this, IDC_SETUP_GRID, FALSE, TRUE, 2, FALSE, FALSE, FALSE);
    return TRUE;
}

int CDlgMAI_SetupWorkingMode::OnOwnerCommand(int, INT_PTR)
{
    m_grid.Fill();
    return 1;
}

BOOL CDlgMAI_SetupWorkingMode::Apply()
{
    const CString strKey = m_grid.GetCurrentType();
    if (strKey.IsEmpty() || strKey.CompareNoCase(m_grid.GetFilledType()) == 0 || g_pMPA_ParametersSet == nullptr)
        return TRUE;
    g_pMPA_ParametersSet->SetParameter("WorkingMode", strKey);
    CMOMVX_WorkingModes::ApplyWorkingMode(TRUE, TRUE);
    MarkChanged(CDlgMAI_Setup::SETUP_CHANGED_WORKINGMODE);
    return TRUE;
}
