/*
 * Apply empties the coefficient and the definition array, and reports failure when there is no
 * coefficient array.
 */
#include "dialogs/calibration/CDlgMAI_CalibVelocitySym.h"

#include "res/resource.h"

CDlgMAI_CalibVelocitySym::CDlgMAI_CalibVelocitySym() : CCalibSubDlg(IDD_MAI_CALIB_VELOCITY_SYM, "CCalibrationVelocitySym")
{
}

BOOL CDlgMAI_CalibVelocitySym::Apply()
{
    if (m_pCoefs == nullptr)
        return FALSE;
    Replace(m_pCoefs, {});
    Replace(m_pDefs, {});
    return TRUE;
}
