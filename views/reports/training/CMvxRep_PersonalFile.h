#pragma once
// The training report: who rode, on which device, when and how long, the
// comments, and the session's analysis as the analysis side pane shows it
// (statistics, values per period, module legend). Which parts appear, in
// which order, comes from the report components of the file's device type.
//
// It builds from the signals page it is given: the report page passes the
// page of its own frame, so every open file prints its own report.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "views/reports/CMorvexReport.h"

class CGrid_PFL_Analysis;
class CMOPFL;
class CMOPFL_Interval;
class CMOPFL_Person;
class CMOPFL_Session;
class CPFLSignalsPageAccess;
class CReport;

class CMvxRep_PersonalFile : public CMorvexReport {
public:
    static constexpr const char* ComponentsType = "PERSONALFILE";

    // The whole report; FALSE, and the report as it was, when the page
    // shows no file.
    BOOL Build(CReport& report, const CPFLSignalsPageAccess* pPage);
    void WriteTitle(CReport& report);
    void WriteComponent(CReport& report, const CString& key);
    BOOL WriteStatisticTable(CGrid_PFL_Analysis* pGrid, CReport& report);
    BOOL WritePeriodesTable(CGrid_PFL_Analysis* pGrid, CReport& report);
    BOOL WriteLegend(CGrid_PFL_Analysis* pGrid, CReport& report);
    // 1 to 24; -1 for an unknown key.
    static int GetComponentId(const CString& key);

    bool m_bSectionStart = true;
    BOOL m_bPrintColors = FALSE;
    BOOL m_bPrintWithBreaks = FALSE;

private:
    void WriteLabelValue(CReport& report, const CString& label, const CString& value);
    void WriteComment(CReport& report, const CString& label, const CString& comment);
    void WriteTable(CReport& report, int nId);

    // What the build reads; set for one build.
    CMOPFL* m_pFile = nullptr;
    const CMOPFL_Person* m_pPerson = nullptr;
    CMOPFL_Session* m_pSession = nullptr;
    CMOPFL_Interval* m_pInterval = nullptr;
    CGrid_PFL_Analysis* m_pGrid = nullptr;
    CString m_strPeriodesName;
};
