#include "dialogs/races/CDlgRFL_ReportPult.h"

#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/BroadcastUpdate.h"
#include "race/CRFL_Document.h"
#include "race/CRFL_View_Report.h"
#include "session/race/CMORFL.h"

IMPLEMENT_DYNCREATE(CDlgRFL_ReportPult, CReportPultPage)

CDlgRFL_ReportPult::CDlgRFL_ReportPult() : CReportPultPage(IDD) {}

int CDlgRFL_ReportPult::ReportChangedCode() const
{
    return UPD_RACE_REPORT_REFRESH;
}

BOOL CDlgRFL_ReportPult::GetFileDeviceType(CString& strDeviceType) const
{
    const auto* pView = dynamic_cast<const CRFL_View_Report*>(m_pView);
    const CRFL_Document* pDocument = pView != nullptr ? pView->GetRaceDocument() : nullptr;
    const CMORFL* pFile = pDocument != nullptr ? pDocument->GetRaceFile() : nullptr;
    if (pFile == nullptr)
        return FALSE;
    strDeviceType = g_pMPA_SubDevicesSet != nullptr
                        ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(pFile->GetSubDeviceType())
                        : CString();
    return TRUE;
}
