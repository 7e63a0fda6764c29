/*
 * Carries one diameter from the coefficient array to the edit and back: LoadCalibration fills the
 * members, Apply writes them to both arrays, and the company page differs in its template.
 */
#include "dialogs/calibration/CDlgMAI_CalibDiameter.h"

#include "res/resource.h"

CDlgMAI_CalibDiameter::CDlgMAI_CalibDiameter() : CDlgMAI_CalibDiameter(IDD_MAI_CALIB_DIAMETER)
{
}

CDlgMAI_CalibDiameter::CDlgMAI_CalibDiameter(UINT nIDTemplate) : CCalibSubDlg(nIDTemplate, "CCalibrationDiameter")
{
}

BOOL CDlgMAI_CalibDiameter::Apply()
{
    if (m_pCoefs == nullptr)
        return FALSE;
    double dValue = 0.0;
    // With no window, or when ReadNumber fails, the diameter taken by the last LoadCalibration or
    // Apply is kept and stored, so Apply still succeeds.
    if (GetSafeHwnd() != nullptr && ReadNumber(IDC_CALIB_DIAMETER, dValue))
        m_dDiameter = dValue;
    Replace(m_pCoefs, {m_dDiameter});
    Replace(m_pDefs, {m_dReference});
    return TRUE;
}

void CDlgMAI_CalibDiameter::LoadCalibration()
{
    m_dDiameter = FirstOr(m_pCoefs, 1.0);
    m_dReference = FirstOr(m_pDefs, 1.0);
    ShowNumber(IDC_CALIB_DIAMETER, m_dDiameter);
    UpdateControls();
}

// The owner decides visibility: in any OwnerMode other than 0 the label and the edit are both
// hidden.
void CDlgMAI_CalibDiameter::UpdateControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    ShowControl(IDC_CALIB_DIAMETER_LABEL, OwnerMode() == 0);
    ShowControl(IDC_CALIB_DIAMETER, OwnerMode() == 0);
}

CDlgMAI_CompanyCalibDiameter::CDlgMAI_CompanyCalibDiameter() : CDlgMAI_CalibDiameter(IDD_MAI_COMPANY_CALIB_DIAMETER)
{
}
