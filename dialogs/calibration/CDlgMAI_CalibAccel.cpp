/*
 * Makes the reference page one for acceleration, whose OnSet derives the coefficient from the last
 * live value.
 */
#include "dialogs/calibration/CDlgMAI_CalibAccel.h"

#include "model/gui/MessageBoxes.h"
#include "res/resource.h"

CDlgMAI_CalibAccel::CDlgMAI_CalibAccel()
    : CCalibReferencePage(IDD_MAI_CALIB_ACCEL, "CCalibrationAccel",
                          {IDC_CALIB_ACCEL_LABEL, IDC_CALIB_ACCEL, IDC_CALIB_ACCEL_COEF_LABEL, IDC_CALIB_ACCEL_COEF})
{
}

void CDlgMAI_CalibAccel::OnSet()
{
    const int nDivisor = m_nLastRaw - m_nLastOffset;
    if (nDivisor == 0) {
        ShowInfoMessageById(IDS_CALIB_NO_DIVISOR, this, FALSE);
        return;
    }
    // A reference of 9.81 at raw 612 and offset 512 gives 0.0981.
    SetCoefficient(m_dReference / nDivisor);
}
