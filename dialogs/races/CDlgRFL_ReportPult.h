#pragma once
// The "Report" page of the race report panel: which components the printed
// race report holds, and its print options, each switch kept at once; the
// race report is then laid out again (10600).

#include "dialogs/panels/CReportPultPage.h"
#include "res/resource.h"
#include "views/bars/CReportPultBarLink.h"

class CDlgRFL_ReportPult : public CReportPultPage, public CReportPultBarLink {
    DECLARE_DYNCREATE(CDlgRFL_ReportPult)

public:
    enum { IDD = IDD_RFL_PULT_REPORT };

    CDlgRFL_ReportPult();

    // The components of the race file's device type read again.
    void ReloadComponents() { FillReportProperties(); }
    void RefillReportComponents() override { ReloadComponents(); }

protected:
    LPCTSTR ReportKind() const override { return "RACEFILE"; }
    LPCTSTR PrintColorsKey() const override { return "Report_RFL_PrintColors"; }
    LPCTSTR PrintWithBreaksKey() const override { return "Report_RFL_PrintWithBreaks"; }
    int ReportChangedCode() const override;
    BOOL GetFileDeviceType(CString& strDeviceType) const override;
};
