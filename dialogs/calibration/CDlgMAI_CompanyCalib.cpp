/*
 * Builds the factory variant of the calibration dialog from a force and a diameter page and adds
 * two keyboard commands. The base class runs the dialog and calls back for the pages and the grid;
 * ApplyPageValues hands the shown page's values to the component's arrays.
 */
#include "dialogs/calibration/CDlgMAI_CompanyCalib.h"

#include "dialogs/calibration/CDlgMAI_CalibDiameter.h"
#include "dialogs/calibration/CDlgMAI_CompanyCalibForce.h"
#include "platform/user/UserTypes.h"
#include "res/resource.h"

CDlgMAI_CompanyCalib::CDlgMAI_CompanyCalib(CComHelper* pHelper, int nMode, CMOPFL* pFile, CMOPFL_Interval* pInterval,
                                           CWnd* pParent)
    : CDlgMAI_CalibBase(IDD_MAI_COMPANY_CALIB, pHelper, nMode, pFile, pInterval, pParent)
{
}

void CDlgMAI_CompanyCalib::AddCalibPages()
{
    AddCalibPage(std::make_unique<CDlgMAI_CompanyCalibForce>(), "CALIB_FORCE", IDS_CALIB_PAGE_FORCE);
    AddCalibPage(std::make_unique<CDlgMAI_CompanyCalibDiameter>(), "CALIB_DIAMETER", IDS_CALIB_PAGE_DIAMETER);
}

void CDlgMAI_CompanyCalib::ApplyPageValues()
{
    // Only the current page is applied, and its result is ignored; with no page nothing happens.
    if (CCalibSubDlg* pPage = CurrentCalibPage())
        pPage->Apply();
}

BOOL CDlgMAI_CompanyCalib::PreTranslateMessage(MSG* pMsg)
{
    // The force page handles the same two keys itself; here they also work when that page has not
    // taken them, for example from the diameter page.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == CDlgMAI_CompanyCalibForce::KeySetZero) {
        RunSetZero();
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == CDlgMAI_CompanyCalibForce::KeyExport) {
        ExportToDevice();
        return TRUE;
    }
    return CDlgMAI_CalibBase::PreTranslateMessage(pMsg);
}
