/*
 * Apply resets the coefficient to 1.0 whatever it was, while the reference goes from
 * LoadCalibration back to the definitions unchanged.
 */
#include "dialogs/calibration/CDlgMAI_CalibHR.h"

#include "res/resource.h"

CDlgMAI_CalibHR::CDlgMAI_CalibHR() : CCalibSubDlg(IDD_MAI_CALIB_HR, "CCalibrationHR")
{
}

BOOL CDlgMAI_CalibHR::Apply()
{
    if (m_pCoefs == nullptr)
        return FALSE;
    Replace(m_pCoefs, {1.0});
    Replace(m_pDefs, {m_dReference});
    return TRUE;
}

void CDlgMAI_CalibHR::LoadCalibration()
{
    m_dReference = FirstOr(m_pDefs, 1.0);
}
