#pragma once
// The race report: the race's details, the file's date, time and name, and
// the ranking list of the racers with their times. Which parts appear, in
// which order, comes from the report components of the race file's device
// type ("RACEFILE").
//
// It builds from the race it is given: each race report view passes its
// own document's race.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "views/reports/CMorvexReport.h"

#include <vector>

class CRaceReportSource;
struct CRaceReportFile;
class CReport;

class CMvxRep_RaceFile : public CMorvexReport {
public:
    static constexpr const char* ComponentsType = "RACEFILE";

    // The whole report; FALSE, and the report as it was, without a race
    // file.
    BOOL Build(CReport& report, const CRaceReportSource* pSource);
    void WriteTitle(CReport& report);
    void WriteComponent(CReport& report, const CString& key);
    void AddLabelValue(CReport& report, const CString& label, const CString& value);
    // 1 to 15; -1 for an unknown key.
    static int GetComponentId(const CString& key);
    // The racer's last split time as "H:MM:SS.hh"; "--" without one.
    static CString FormatRacerTime(const std::vector<double>& splitTimes);

private:
    void WriteRankingList(CReport& report);

    // What the build reads; set for one build.
    const CRaceReportSource* m_pSource = nullptr;
    const CRaceReportFile* m_pFile = nullptr;
    // "Break after component": each group after the first starts a page.
    BOOL m_bPrintWithBreaks = FALSE;
    BOOL m_bPrintColors = FALSE;
    bool m_bGroupWritten = false;
};
