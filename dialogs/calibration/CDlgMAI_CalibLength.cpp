/*
 * Hands its template, name and label and edit ids to CCalibReferencePage, which supplies the
 * page's behaviour.
 */
#include "dialogs/calibration/CDlgMAI_CalibLength.h"

#include "res/resource.h"

CDlgMAI_CalibLength::CDlgMAI_CalibLength()
    : CCalibReferencePage(IDD_MAI_CALIB_LENGTH, "CCalibrationLength",
                          {IDC_CALIB_LENGTH_LABEL, IDC_CALIB_LENGTH, IDC_CALIB_LENGTH_COEF_LABEL, IDC_CALIB_LENGTH_COEF})
{
}
