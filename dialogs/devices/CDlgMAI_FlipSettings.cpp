#include "dialogs/devices/CDlgMAI_FlipSettings.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"

const CDlgMAI_FlipSettings::Option CDlgMAI_FlipSettings::Options[4] = {
    {IDC_MAI_FLIP_BLJB, "Setup_Flip_BLJB"},
    {IDC_MAI_FLIP_OSC, "Setup_Flip_Osc"},
    {IDC_MAI_FLIP_SELBOOT, "Setup_Flip_SelBoot"},
    {IDC_MAI_FLIP_X2, "Setup_Flip_X2"},
};

BEGIN_MESSAGE_MAP(CDlgMAI_FlipSettings, CMorvexDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MAI_FLIP_OSC, IDC_MAI_FLIP_X2, &CDlgMAI_FlipSettings::OnOptionClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MAI_FLIP_SELBOOT, IDC_MAI_FLIP_SELBOOT, &CDlgMAI_FlipSettings::OnOptionClicked)
END_MESSAGE_MAP()

CDlgMAI_FlipSettings::CDlgMAI_FlipSettings(CWnd* pParent) : CMorvexDialog(IDD, pParent, FALSE)
{
    SetCentredOverOwner();
}

BOOL CDlgMAI_FlipSettings::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    for (const Option& option : Options) {
        const BOOL bOn = g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterBool(option.lpszKey);
        CheckDlgButton(option.nControl, bOn ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CDlgMAI_FlipSettings::OnOptionClicked(UINT nId)
{
    for (const Option& option : Options)
        if (option.nControl == nId && g_pMPA_ParametersSet != nullptr)
            g_pMPA_ParametersSet->SetParameterBool(option.lpszKey, IsDlgButtonChecked(nId) == BST_CHECKED);
}
