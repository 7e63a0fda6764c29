/*
 * Supplies the calibration base dialog with its component grid and its eight pages. The base calls
 * AddCalibPages from DoModal, not from its constructor, where neither the override nor m_grid
 * would be ready.
 */
#include "dialogs/calibration/CDlgMAI_Calib.h"

#include "dialogs/calibration/CDlgMAI_CalibAccel.h"
#include "dialogs/calibration/CDlgMAI_CalibAngle.h"
#include "dialogs/calibration/CDlgMAI_CalibDiameter.h"
#include "dialogs/calibration/CDlgMAI_CalibForce.h"
#include "dialogs/calibration/CDlgMAI_CalibHR.h"
#include "dialogs/calibration/CDlgMAI_CalibLength.h"
#include "dialogs/calibration/CDlgMAI_CalibVelocity.h"
#include "dialogs/calibration/CDlgMAI_CalibVelocitySym.h"
#include "res/resource.h"

CDlgMAI_Calib::CDlgMAI_Calib(CComHelper* pHelper, int nMode, CMOPFL* pFile, CMOPFL_Interval* pInterval,
                             UINT nTemplate, CWnd* pParent)
    : CDlgMAI_CalibBase(nTemplate, pHelper, nMode, pFile, pInterval, pParent)
{
}

void CDlgMAI_Calib::AddCalibPages()
{
    // Each key must match the CalibrationType text of the component rows: both are turned into ids
    // by GetCalibrationId, and a row finds its page by that id. The two velocity pages share a
    // caption but differ in key.
    AddCalibPage(std::make_unique<CDlgMAI_CalibAngle>(), "CALIB_ANGLE", IDS_CALIB_PAGE_ANGLE);
    AddCalibPage(std::make_unique<CDlgMAI_CalibAccel>(), "CALIB_ACCEL", IDS_CALIB_PAGE_ACCEL);
    AddCalibPage(std::make_unique<CDlgMAI_CalibLength>(), "CALIB_LENGTH", IDS_CALIB_PAGE_LENGTH);
    AddCalibPage(std::make_unique<CDlgMAI_CalibForce>(), "CALIB_FORCE", IDS_CALIB_PAGE_FORCE);
    AddCalibPage(std::make_unique<CDlgMAI_CalibVelocity>(), "CALIB_VELOCITY", IDS_CALIB_PAGE_VELOCITY);
    AddCalibPage(std::make_unique<CDlgMAI_CalibVelocitySym>(), "CALIB_VELOCITY_SYM", IDS_CALIB_PAGE_VELOCITY);
    AddCalibPage(std::make_unique<CDlgMAI_CalibHR>(), "CALIB_HR", IDS_CALIB_PAGE_HR);
    AddCalibPage(std::make_unique<CDlgMAI_CalibDiameter>(), "CALIB_DIAMETER", IDS_CALIB_PAGE_DIAMETER);
}
