#pragma once
// The report page of the report view's side panel: which components the
// printed training report holds, and its print options.

#include "dialogs/panels/CReportPultPage.h"
#include "res/resource.h"
#include "views/bars/CReportPultBarLink.h"

class CDlgPFL_ReportPult : public CReportPultPage, public CReportPultBarLink {
    DECLARE_DYNCREATE(CDlgPFL_ReportPult)

public:
    enum { IDD = IDD_PFL_PULT_REPORT };

    CDlgPFL_ReportPult();

    void RefillReportComponents() override { FillReportProperties(); }

protected:
    LPCTSTR ReportKind() const override { return "PERSONALFILE"; }
    LPCTSTR PrintColorsKey() const override { return "Report_PFL_PrintColors"; }
    LPCTSTR PrintWithBreaksKey() const override { return "Report_PFL_PrintWithBreaks"; }
    BOOL GetFileDeviceType(CString& strDeviceType) const override;
};
