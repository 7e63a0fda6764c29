/*
 * Lays out the race report from a race file and the device type's component list. Build fetches
 * the file, reads the print options, writes the title and hands each component key in list order
 * to WriteComponent, which turns it into a number and prints one label line, starts a group or
 * writes the ranking. The file pointer, the options and the group flag are members set at the
 * start of Build and read by the steps after it. WriteTitle has to come first because it calls
 * BeginReport, and EndReport has to follow the last component.
 */
#include "views/reports/race/CMvxRep_RaceFile.h"

#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "platform/base/UiServices.h"
#include "views/reports/CReport.h"
#include "views/reports/race/CRaceReportSource.h"

#include <iterator>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

struct ComponentKey {
    const char* pszKey;
    int nId;
};

// The numbers are the case labels of WriteComponent, so the two change together. 1, 10 and 14 mark
// groups and print no text of their own; 14 does not bring the list, 15 does.
constexpr ComponentKey kComponents[] = {
    {"RP_RFL_RACEINFO", 1},
    {"RP_RFL_RACEINFO_COMPETITION", 2},
    {"RP_RFL_RACEINFO_CLASS", 3},
    {"RP_RFL_RACEINFO_RACE", 4},
    {"RP_RFL_RACEINFO_DISTANCE", 5},
    {"RP_RFL_RACEINFO_GENDER", 6},
    {"RP_RFL_RACEINFO_TOWN", 7},
    {"RP_RFL_RACEINFO_COUNTRY", 8},
    {"RP_RFL_RACEINFO_COMMENT", 9},
    {"RP_RFL_FILEINFO", 10},
    {"RP_RFL_FILEINFO_DATE", 11},
    {"RP_RFL_FILEINFO_TIME", 12},
    {"RP_RFL_FILEINFO_FILENAME", 13},
    {"RP_RFL_RANKINGINFO", 14},
    {"RP_RFL_RANKINGINFO_NAMES", 15},
};

// Two columns of 40 units, 40 x 1.7 mm = 68 mm each. The report keeps a pointer to the table, so
// it must outlive the calls that use it.
const CReportColumn kColumns[] = {{40, 0}, {40, 0}};

} // namespace

int CMvxRep_RaceFile::GetComponentId(const CString& key)
{
    for (const ComponentKey& component : kComponents)
        if (CompareCollated(key, component.pszKey) == 0)
            return component.nId;
    return -1;
}

CString CMvxRep_RaceFile::FormatRacerTime(const std::vector<double>& splitTimes)
{
    if (splitTimes.empty())
        return "--";
    // Hundredths times ten are milliseconds: 6543.27 gives 65432, the cast dropping the fraction.
    // Only the last split counts.
    return FormatRaceClock(static_cast<int>(splitTimes.back() * 10.0), TRUE, TRUE);
}

BOOL CMvxRep_RaceFile::Build(CReport& report, const CRaceReportSource* pSource)
{
    CWaitCursor wait;
    m_pSource = pSource;
    m_pFile = pSource != nullptr ? pSource->GetRaceReportFile() : nullptr;
    if (m_pFile == nullptr)
        return FALSE;
    m_bPrintWithBreaks = g_pMPA_ParametersSet != nullptr &&
                         g_pMPA_ParametersSet->GetParameterBool("Report_RFL_PrintWithBreaks");
    m_bPrintColors = g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterBool("Report_RFL_PrintColors");
    // Reset for each build, or the first group of a second report would start with a page break.
    m_bGroupWritten = false;
    const CString strDeviceType = g_pMPA_SubDevicesSet != nullptr
                                      ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_pFile->strSubDeviceType)
                                      : CString();
    WriteTitle(report);
    for (const CString& key : SelectComponents(strDeviceType, ComponentsType))
        WriteComponent(report, key);
    report.EndReport();
    report.SetCurrentPage(0);
    return TRUE;
}

void CMvxRep_RaceFile::WriteTitle(CReport& report)
{
    const CString strDevice = g_pMPA_DevicesSet != nullptr && m_pFile != nullptr
                                  ? g_pMPA_DevicesSet->GetDeviceNameOfSubDevice(m_pFile->strSubDeviceType)
                                  : CString();
    CString title;
    title.Format("%s Race Report", strDevice.GetString());
    // The header text is set before BeginReport, as CReport asks of its writers.
    report.SetPageHeaderText(title);
    report.BeginReport(CReport::RaceReport);
    report.LineFeed();
    report.AddText(title, 3, kBlack, 1);
    for (int i = 0; i < 4; ++i)
        report.LineFeed();
}

void CMvxRep_RaceFile::AddLabelValue(CReport& report, const CString& label, const CString& value)
{
    report.SetColumns(kColumns, static_cast<int>(std::size(kColumns)));
    report.AddCell(0, label, kBlack);
    report.AddCell(1, value, kBlack);
    report.LineFeed();
}

void CMvxRep_RaceFile::WriteComponent(CReport& report, const CString& key)
{
    if (m_pFile == nullptr)
        return;
    const CRaceReportFile& file = *m_pFile;
    const int nId = GetComponentId(key);
    CString value;
    const char* pszLabel = nullptr;
    switch (nId) {
    case 2: pszLabel = "Competition:"; value = file.strCompetition; break;
    case 3: pszLabel = "Class:"; value = file.strClass; break;
    case 4: pszLabel = "Race:"; value = file.strRace; break;
    // Never empty, so a distance of 0 still prints as "0 m", while blank texts are skipped below.
    case 5: pszLabel = "Distance:"; value.Format("%.0f m", file.dDistance); break;
    case 6: pszLabel = "Gender:"; value = file.strGender; break;
    case 7: pszLabel = "Town:"; value = file.strTown; break;
    case 8: pszLabel = "Country:"; value = file.strCountry; break;
    case 9: pszLabel = "Comment:"; value = file.strComment; break;
    case 11: pszLabel = "Date:"; value = file.dateTime.Format(VAR_DATEVALUEONLY); break;
    case 12: pszLabel = "Time:"; value = file.dateTime.Format(VAR_TIMEVALUEONLY); break;
    case 13: pszLabel = "File name:"; value = file.strFileName; break;
    case 15: WriteRankingList(report); return;
    case 1:
    case 10:
    case 14:
        // The flag keeps the first group on the title's page. With groups 1, 10 and 14 and breaks
        // on, new pages start before 10 and 14.
        if (m_bPrintWithBreaks && m_bGroupWritten)
            report.NewPage(false);
        m_bGroupWritten = true;
        return;
    default:
        // Unknown keys print nothing.
        return;
    }
    if (!value.IsEmpty())
        AddLabelValue(report, pszLabel, value);
}

void CMvxRep_RaceFile::WriteRankingList(CReport& report)
{
    for (int i = 0; i < 3; ++i)
        report.LineFeed();
    report.AddText("Ranking List", 3, kBlack, 1);
    for (int i = 0; i < 3; ++i)
        report.LineFeed();
    report.SetColumns(kColumns, static_cast<int>(std::size(kColumns)));
    report.AddCell(0, "Name", kBlack);
    report.AddCell(1, "Time", kBlack);
    report.LineFeed();
    report.AddRule();
    report.LineFeed();
    // With no source or no racers the heading and both rules still print around an empty list.
    const std::vector<CRaceReportRacer> racers =
        m_pSource != nullptr ? m_pSource->GetRankedRacers() : std::vector<CRaceReportRacer>();
    int nNumber = 0;
    for (const CRaceReportRacer& racer : racers) {
        CString name;
        // Numbers are list positions from 01, padded to two digits; 100 and up simply take three.
        // Racers with equal times still get different numbers.
        name.Format("%02d. %s %s", ++nNumber, racer.strFirstName.GetString(), racer.strLastName.GetString());
        // "Print color": each racer's line in the racer's colour of the race page.
        const COLORREF color = m_bPrintColors ? racer.crColor : kBlack;
        report.AddCell(0, name, color);
        report.AddCell(1, FormatRacerTime(racer.splitTimes), color);
        report.LineFeed();
    }
    report.LineFeed();
    report.AddRule();
    report.LineFeed();
}
