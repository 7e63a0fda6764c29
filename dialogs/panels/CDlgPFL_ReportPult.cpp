/*
 * Supplies the shared report page with the device type of the file behind the report view; that
 * type decides which component rows the page loads.
 */
#include "dialogs/panels/CDlgPFL_ReportPult.h"

#include "session/CMOPFL.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/report/CPFL_View_Report.h"

IMPLEMENT_DYNCREATE(CDlgPFL_ReportPult, CReportPultPage)

CDlgPFL_ReportPult::CDlgPFL_ReportPult() : CReportPultPage(IDD) {}

// View, frame and file object are tested in turn, so a missing link gives FALSE and leaves
// strDeviceType untouched.
BOOL CDlgPFL_ReportPult::GetFileDeviceType(CString& strDeviceType) const
{
    const auto* pView = dynamic_cast<const CPFL_View_Report*>(m_pView);
    const CPFL_CldFrm* pFrame = pView != nullptr ? pView->GetPageFrame() : nullptr;
    const auto* pFile = pFrame != nullptr ? dynamic_cast<const CMOPFL*>(pFrame->GetFileObject()) : nullptr;
    if (pFile == nullptr)
        return FALSE;
    strDeviceType = DeviceTypeOf(pFile->GetSubDeviceType());
    return TRUE;
}
