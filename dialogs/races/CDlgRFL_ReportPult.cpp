/*
 * Supplies the shared report page with what is special to races: the update code for a changed
 * report, and the device type found from the open race file's sub-device type.
 */
#include "dialogs/races/CDlgRFL_ReportPult.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/BroadcastUpdate.h"
#include "race/CRFL_Document.h"
#include "platform/afx/CView.h"
#include "session/race/CMORFL.h"

IMPLEMENT_DYNCREATE(CDlgRFL_ReportPult, CReportPultPage)

CDlgRFL_ReportPult::CDlgRFL_ReportPult() : CReportPultPage(IDD) {}

int CDlgRFL_ReportPult::ReportChangedCode() const
{
    return UPD_RACE_REPORT_REFRESH;
}

// A missing view, a document of another class or a missing race file gives FALSE and leaves
// strDeviceType untouched. Without the sub-device table the result is TRUE with an empty type.
BOOL CDlgRFL_ReportPult::GetFileDeviceType(CString& strDeviceType) const
{
    // The bar gives the race page; the report page has the same document.
    const auto* pDocument = m_pView != nullptr ? dynamic_cast<const CRFL_Document*>(m_pView->GetDocument()) : nullptr;
    const CMORFL* pFile = pDocument != nullptr ? pDocument->GetRaceFile() : nullptr;
    if (pFile == nullptr)
        return FALSE;
    strDeviceType = g_pMPA_SubDevicesSet != nullptr
                        ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(pFile->GetSubDeviceType())
                        : CString();
    return TRUE;
}
