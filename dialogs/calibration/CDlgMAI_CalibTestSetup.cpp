/*
 * Shows the stored refresh value as a mirrored slider position and writes it back on OK; without a
 * parameter set the dialog still opens, but OK stores nothing.
 */
#include "dialogs/calibration/CDlgMAI_CalibTestSetup.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"

#include <algorithm>

namespace {

constexpr LPCTSTR kRefreshSpeed = "Setup_CalibDisplayRefreshSpeed";

} // namespace

CDlgMAI_CalibTestSetup::CDlgMAI_CalibTestSetup(CWnd* pParent) : CMorvexDialog(IDD, pParent, FALSE)
{
}

BOOL CDlgMAI_CalibTestSetup::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    m_slider.SubclassDlgItem(IDC_CALIB_SPEED_SLIDER, this);
    m_slider.SetRange(1, 200, TRUE);
    const int nStored = g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt(kRefreshSpeed) : 0;
    // The mirror is its own inverse: stored 1 gives position 200 and stored 200 gives 1. A stored
    // 0 would give 201 and is clamped to 200.
    m_slider.SetPos(std::clamp(201 - nStored, 1, 200));
    return TRUE;
}

void CDlgMAI_CalibTestSetup::OnOK()
{
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt(kRefreshSpeed, 201 - m_slider.GetPos());
    EndDialog(IDOK);
}
