/*
 * Lays out the training report of one personal file: details, comments, tables of the analysis
 * grid and a legend of its modules. Build collects the file, person, session, interval and grid
 * into members, writes the title, which begins the report, and passes each component key to
 * WriteComponent. Details whose object is missing are skipped. The section flag ties the steps
 * together: it tells whether anything was printed since the last section start or table, and so
 * decides on blank lines and page breaks. The table writers switch the sheet of the pane's own
 * grid, which Build puts back at the end.
 */
#include "views/reports/training/CMvxRep_PersonalFile.h"

#include "controls/chart/plotdefs/CPFLSignalsPageAccess.h"
#include "controls/grid/analysis/CGrid_PFL_Analysis.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "platform/base/UiServices.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Sessions.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/reports/CReport.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
const CMOID kPerson(3460, 9);

struct ComponentKey {
    const char* pszKey;
    int nId;
};

// The numbers are the case labels of WriteComponent, and WriteTable picks its writer by 20, 21 and
// 24. 1 and 8 start a section; 16, 22 and 23 print nothing, so the legend comes with 24.
constexpr ComponentKey kComponents[] = {
    {"RP_PFL_PERSINFO", 1},
    {"RP_PFL_PERSINFO_NAME", 2},
    {"RP_PFL_PERSINFO_BIRTHYEAR", 3},
    {"RP_PFL_PERSINFO_SEX", 4},
    {"RP_PFL_PERSINFO_HEIGHT", 5},
    {"RP_PFL_PERSINFO_WEIGHT", 6},
    {"RP_PFL_PERSINFO_SPORTSINCE", 7},
    {"RP_PFL_FILEINFO", 8},
    {"RP_PFL_FILEINFO_DEVICE", 9},
    {"RP_PFL_FILEINFO_DATE", 10},
    {"RP_PFL_FILEINFO_TIME", 11},
    {"RP_PFL_FILEINFO_TIME_LENGTH", 12},
    {"RP_PFL_FILEINFO_FILE_NAME", 13},
    {"RP_PFL_FILEINFO_SESSION", 14},
    {"RP_PFL_FILEINFO_INTERVAL", 15},
    {"RP_PFL_COMMENTS", 16},
    {"RP_PFL_COMMENTS_PERSONAL_FILE", 17},
    {"RP_PFL_COMMENTS_SESSION", 18},
    {"RP_PFL_COMMENTS_INTERVAL", 19},
    {"RP_PFL_PERIODES_STAT_TABLE", 20},
    {"RP_PFL_PERIODES_TABLE", 21},
    {"RP_PFL_ANALYSIS_MODULES_LEGEND", 22},
    {"RP_PFL_ANALYSIS_MODULES_LEGEND_DESC", 23},
    {"RP_PFL_ANALYSIS_MODULES_LEGEND_BASIC", 24},
};

// The widths of each table here add up to 100 units, 170 mm at 1.7 mm a unit. That fits A4
// portrait with CReport's margins of 15 and 20 mm: 210 - 35 = 175 mm.
const CReportColumn kLabelValueColumns[] = {{20, 0}, {80, 0}};
const CReportColumn kStatisticColumns[] = {{23, 0}, {12, 2}, {13, 2}, {13, 2}, {13, 2}, {13, 2}, {13, 2}};
const CReportColumn kPeriodesColumns[] = {{9, 0},  {13, 2}, {13, 2}, {13, 2}, {13, 2},
                                          {13, 2}, {13, 2}, {13, 2}};
const CReportColumn kLegendColumns[] = {{40, 0}, {30, 0}, {30, 0}};
// One less than the columns of kPeriodesColumns, whose first holds the row number.
constexpr int kPeriodesBlock = 7;

// Takes the array by reference so that N is deduced; a pointer would not compile, where sizeof
// arithmetic would give a wrong count.
template <size_t N>
int CountOf(const CReportColumn (&)[N])
{
    return static_cast<int>(N);
}

// A grid cell's stored text; rows -2 and -1 are the kit's heading rows.
CString CellText(CGrid_PFL_Analysis& grid, int nCol, long nRow)
{
    CString text;
    grid.QuickGetText(nCol, nRow, &text);
    return text;
}

// The cell must hold a CMorvexObj, because static_cast does not test it. dynamic_cast then gives
// null for an object of another class, and a null value stays null. Both writers that need modules
// select sheet 1 first.
CMOPFL_AnalyseModule* ColumnModule(CGrid_PFL_Analysis& grid, int nCol)
{
    return dynamic_cast<CMOPFL_AnalyseModule*>(
        static_cast<CMorvexObj*>(grid.GetCellValue(1, static_cast<UINT>(nCol))));
}

// "%s [%s]", "[%s]" without the text, the text alone without a unit.
CString WithUnit(const CString& text, const CString& unit)
{
    // Testing the unit first means that both empty gives empty text, not "[]". "Speed" with "km/h"
    // gives "Speed [km/h]".
    CString result;
    if (unit.IsEmpty())
        result = text;
    else if (text.IsEmpty())
        result.Format("[%s]", unit.GetString());
    else
        result.Format("%s [%s]", text.GetString(), unit.GetString());
    return result;
}

} // namespace

int CMvxRep_PersonalFile::GetComponentId(const CString& key)
{
    for (const ComponentKey& component : kComponents)
        if (CompareCollated(key, component.pszKey) == 0)
            return component.nId;
    return -1;
}

BOOL CMvxRep_PersonalFile::Build(CReport& report, const CPFLSignalsPageAccess* pPage)
{
    CWaitCursor wait;
    if (g_pMPA_ParametersSet != nullptr) {
        m_bPrintColors = g_pMPA_ParametersSet->GetParameterBool("Report_PFL_PrintColors");
        m_bPrintWithBreaks = g_pMPA_ParametersSet->GetParameterBool("Report_PFL_PrintWithBreaks");
    }
    m_pFile = pPage != nullptr ? pPage->GetPageFile() : nullptr;
    if (m_pFile == nullptr)
        return FALSE;
    m_pPerson = dynamic_cast<const CMOPFL_Person*>(m_pFile->FindDescendant(&kPerson));
    m_pSession = pPage->GetPageSession();
    m_pInterval = pPage->GetPageInterval();
    CAnalysisPaneLink* pPane = GetAnalysisPane();
    m_pGrid = pPane != nullptr ? pPane->GetGridForFile(m_pFile) : nullptr;
    // The tables move the pane's grid to sheet 0 or 1, so its current sheet is noted here and set
    // again after the last component.
    const int nSheet = m_pGrid != nullptr ? m_pGrid->GetSheetNumber() : 0;

    const CString strSubDevice = m_pFile->GetSubDeviceType();
    const CString strDeviceType =
        g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(strSubDevice) : CString();
    m_strPeriodesName = g_pMPA_DevicesSet != nullptr ? g_pMPA_DevicesSet->GetPeriodesName(strDeviceType) : CString();

    WriteTitle(report);
    for (const CString& key : SelectComponents(strDeviceType, ComponentsType))
        WriteComponent(report, key);

    if (m_pGrid != nullptr)
        m_pGrid->SetSheetNumber(nSheet, FALSE);
    report.EndReport();
    report.SetCurrentPage(0);
    return TRUE;
}

void CMvxRep_PersonalFile::WriteTitle(CReport& report)
{
    const CString strDevice = g_pMPA_DevicesSet != nullptr && m_pFile != nullptr
                                  ? g_pMPA_DevicesSet->GetDeviceNameOfSubDevice(m_pFile->GetSubDeviceType())
                                  : CString();
    CString title;
    title.Format("%s Training Report", strDevice.GetString());
    // The header text goes in before BeginReport, as CReport asks of its writers; text and cells
    // can only follow once BeginReport has run.
    report.SetPageHeaderText(title);
    report.BeginReport(CReport::TrainingReport);
    report.LineFeed();
    report.AddText(title, 3, kBlack, 1);
    report.LineFeed();
    report.LineFeed();
}

void CMvxRep_PersonalFile::WriteLabelValue(CReport& report, const CString& label, const CString& value)
{
    report.SetColumns(kLabelValueColumns, CountOf(kLabelValueColumns));
    report.AddCell(0, label, kBlack);
    // A long value (a file's path) wraps inside the margin.
    report.AddWrappedCell(1, value, kBlack);
    // AddWrappedCell stops on its last line, so this one feed clears a value of any length.
    report.LineFeed();
    m_bSectionStart = false;
}

void CMvxRep_PersonalFile::WriteComment(CReport& report, const CString& label, const CString& comment)
{
    // Sets a comment apart from what stands above it; straight after a section start there is
    // nothing to part it from.
    if (!m_bSectionStart)
        report.LineFeed();
    report.SetColumns(nullptr, 0);
    report.AddCell(0, label, kBlack);
    report.AddCell(0, comment, kBlack);
    report.LineFeed();
    m_bSectionStart = false;
}

void CMvxRep_PersonalFile::WriteTable(CReport& report, int nId)
{
    // With breaks on, components 9, 20, 21 give a new page before 20 only: 9 cleared the flag, and
    // 20 sets it again.
    if (!m_bSectionStart) {
        report.LineFeed();
        if (m_bPrintWithBreaks)
            report.NewPage(false);
    }
    // Each writer clears the flag when it succeeds, so it has to be set after the call, not
    // before.
    if (nId == 20)
        WriteStatisticTable(m_pGrid, report);
    else if (nId == 21)
        WritePeriodesTable(m_pGrid, report);
    else
        WriteLegend(m_pGrid, report);
    // A table right after it goes on without a page break.
    m_bSectionStart = true;
}

// Turns one key into report lines. The order of keys is the order on paper, and a detail whose
// data is missing leaves no gap because its line feed comes with its text.
void CMvxRep_PersonalFile::WriteComponent(CReport& report, const CString& key)
{
    const int nId = GetComponentId(key);
    const CMOPFL_Person* p = m_pPerson;
    CString value;
    switch (nId) {
    case 1:
        m_bSectionStart = true;
        break;
    case 8:
        // A blank line parts this section from printed lines above; if no person details were
        // printed since component 1, the flag is still set and no gap appears.
        if (!m_bSectionStart)
            report.LineFeed();
        m_bSectionStart = true;
        break;
    case 2:
        if (p != nullptr) {
            value.Format("%s %s", p->m_strFirstName.GetString(), p->m_strLastName.GetString());
            WriteLabelValue(report, "Name:", value);
        }
        break;
    case 3:
        // -1 marks an unset year here, as it does for height and sport since below.
        if (p != nullptr && p->m_nBirthyear != -1) {
            value.Format("%d", p->m_nBirthyear);
            WriteLabelValue(report, "Birthyear:", value);
        }
        break;
    case 4:
        if (p != nullptr && !p->m_strSex.IsEmpty()) {
            value.Format("%s", p->m_strSex.GetString());
            WriteLabelValue(report, "Sex:", value);
        }
        break;
    case 5:
        if (p != nullptr && p->m_nHeight != -1) {
            value.Format("%d", p->m_nHeight);
            WriteLabelValue(report, "Height:", value);
        }
        break;
    case 6:
        // The template stores an unset weight as -1.
        if (p != nullptr && std::isfinite(p->m_fWeight) && p->m_fWeight > 0.0f) {
            // NaN and infinity are kept out by isfinite, 0 and -1 by the sign test; 72.46 prints
            // as "72.5".
            value.Format("%.1f", static_cast<double>(p->m_fWeight));
            WriteLabelValue(report, "Weight:", value);
        }
        break;
    case 7:
        if (p != nullptr && p->m_nSportSince != -1) {
            value.Format("%d", p->m_nSportSince);
            WriteLabelValue(report, "Sport since:", value);
        }
        break;
    case 9:
        if (p != nullptr)
            WriteLabelValue(report, "Device:",
                            g_pMPA_SubDevicesSet != nullptr
                                ? g_pMPA_SubDevicesSet->GetSubDeviceName(p->m_strSubDeviceType)
                                : CString());
        break;
    case 10:
        if (m_pSession != nullptr && m_pInterval != nullptr) {
            m_pSession->FormatSampleTimeLocale(value, m_pInterval->m_nStartSample);
            WriteLabelValue(report, "Date:", value);
        }
        break;
    case 11:
        if (m_pSession != nullptr && m_pInterval != nullptr) {
            // Start and end are sample numbers that the session turns into times, so both objects
            // are needed; Length below asks the interval alone.
            CString start;
            CString end;
            m_pSession->FormatSampleTime(start, m_pInterval->m_nStartSample);
            m_pSession->FormatSampleTime(end, m_pInterval->m_nEndSample);
            value.Format("%s - %s", start.GetString(), end.GetString());
            WriteLabelValue(report, "Time:", value);
        }
        break;
    case 12:
        if (m_pInterval != nullptr)
            WriteLabelValue(report, "Length:", m_pInterval->FormatLength());
        break;
    case 13:
        if (p != nullptr)
            WriteLabelValue(report, "File name:", p->GetFileName());
        break;
    case 14:
        if (m_pSession != nullptr)
            WriteLabelValue(report, "Session:", m_pSession->GetName());
        break;
    case 15:
        // An interval with id 0 gets no line here and no comment in case 19, yet its date, time
        // and length print.
        if (m_pInterval != nullptr && m_pInterval->m_nID != 0)
            WriteLabelValue(report, "Interval:", m_pInterval->GetName());
        break;
    case 17:
        if (p != nullptr && !p->m_strComment.IsEmpty())
            WriteComment(report, "PersonalFile comment:", p->m_strComment);
        break;
    case 18:
        if (m_pSession != nullptr && !m_pSession->m_strComment.IsEmpty()) {
            value.Format("Session [%s] comment:", m_pSession->GetName().GetString());
            WriteComment(report, value, m_pSession->m_strComment);
        }
        break;
    case 19:
        if (m_pInterval != nullptr && m_pInterval->m_nID != 0 && !m_pInterval->m_strComment.IsEmpty()) {
            value.Format("Interval [%s] comment:", m_pInterval->GetName().GetString());
            WriteComment(report, value, m_pInterval->m_strComment);
        }
        break;
    case 20:
    case 21:
    case 24:
        WriteTable(report, nId);
        break;
    default:
        // 16, 22, 23 and unknown keys write nothing.
        break;
    }
}

BOOL CMvxRep_PersonalFile::WriteStatisticTable(CGrid_PFL_Analysis* pGrid, CReport& report)
{
    if (pGrid == nullptr)
        return FALSE;
    CString title;
    title.Format("%s statistic table:", m_strPeriodesName.GetString());
    report.SetColumns(nullptr, 0);
    report.AddWrappedText(title);
    report.AddRule();
    report.LineFeed();

    report.SetColumns(kStatisticColumns, CountOf(kStatisticColumns));
    pGrid->SetSheetNumber(0, FALSE);
    const int nCols = pGrid->GetNumberCols();
    const long nRows = pGrid->GetNumberRows();
    // Two heading lines from rows -2 and -1. Grid column c goes to report column c + 1, because
    // column 0 belongs to the side headings and stays blank here.
    for (const long nHeading : {-2L, -1L}) {
        for (int c = 0; c < nCols; ++c)
            report.AddCell(c + 1, CellText(*pGrid, c, nHeading), kBlack);
        report.LineFeed();
    }
    for (long r = 0; r < nRows; ++r) {
        COLORREF sideColor = kBlack;
        if (m_bPrintColors) {
            CUGCell cell;
            // The side heading's text takes the cell's background colour; if the cell cannot be
            // read it stays black.
            if (pGrid->GetCell(-1, r, &cell) == UG_SUCCESS)
                sideColor = cell.GetBackColor();
        }
        CString side;
        // Padded or cut to 18 characters and one space, so 19 characters stand in the 23-unit
        // column.
        side.Format("%-18.18s ", CellText(*pGrid, -1, r).GetString());
        report.AddCell(0, side, sideColor);
        for (int c = 0; c < nCols; ++c) {
            CString text = CellText(*pGrid, c, r);
            // The unit after the number is dropped.
            if (const int nSpace = text.ReverseFind(' '); nSpace >= 0)
                text = text.Left(nSpace);
            // The cut is at the last space, so "1 250 m" becomes "1 250", and text without a space
            // stays whole.
            report.AddCell(c + 1, text, kBlack);
        }
        report.LineFeed();
    }
    report.AddRule();
    m_bSectionStart = false;
    return TRUE;
}

BOOL CMvxRep_PersonalFile::WritePeriodesTable(CGrid_PFL_Analysis* pGrid, CReport& report)
{
    if (pGrid == nullptr)
        return FALSE;
    CString title;
    title.Format("%s table:\r\n", m_strPeriodesName.GetString());
    report.SetColumns(nullptr, 0);
    report.AddWrappedText(title);
    report.AddRule();
    report.LineFeed();

    report.SetColumns(kPeriodesColumns, CountOf(kPeriodesColumns));
    pGrid->SetSheetNumber(1, FALSE);
    const int nCols = pGrid->GetNumberCols();
    const long nRows = pGrid->GetNumberRows();
    // Each pass prints up to seven grid columns for all rows, then the next seven below. Ten
    // columns give 0 to 6, then 7 to 9, and column 8 lands in report column 8 - 7 + 1 = 2.
    for (int nFirst = 0; nFirst < nCols; nFirst += kPeriodesBlock) {
        const int nEnd = std::min(nFirst + kPeriodesBlock, nCols);
        auto headingColor = [&](int c) {
            const CMOPFL_AnalyseModule* pModule = m_bPrintColors ? ColumnModule(*pGrid, c) : nullptr;
            return pModule != nullptr ? static_cast<COLORREF>(pModule->m_nColor) : kBlack;
        };
        report.AddCell(0, "Index  ", kBlack);
        for (int c = nFirst; c < nEnd; ++c)
            report.AddCell(c - nFirst + 1, CellText(*pGrid, c, -2), headingColor(c));
        report.LineFeed();
        CString blank;
        blank.Format("%7.7s", " ");
        report.AddCell(0, blank, kBlack);
        for (int c = nFirst; c < nEnd; ++c)
            report.AddCell(c - nFirst + 1, CellText(*pGrid, c, -1), headingColor(c));
        report.LineFeed();
        // Stops before the last row, which holds the averages. Five rows print as 1 to 4 and then
        // "Avr.:"; one row gives only the average, none gives neither.
        for (long r = 0; r + 1 < nRows; ++r) {
            CString number;
            CString row;
            row.Format("%ld", r + 1);
            number.Format("%-7.7s", row.GetString());
            report.AddCell(0, number, kBlack);
            for (int c = nFirst; c < nEnd; ++c)
                report.AddCell(c - nFirst + 1, CellText(*pGrid, c, r), kBlack);
            report.LineFeed();
        }
        if (nRows > 0) {
            const COLORREF average = m_bPrintColors ? kRed : kBlack;
            report.AddCell(0, "Avr.:  ", average);
            for (int c = nFirst; c < nEnd; ++c)
                report.AddCell(c - nFirst + 1, CellText(*pGrid, c, nRows - 1), average);
            report.LineFeed();
        }
        report.AddRule();
        report.LineFeed();
        report.LineFeed();
    }
    m_bSectionStart = false;
    return TRUE;
}

BOOL CMvxRep_PersonalFile::WriteLegend(CGrid_PFL_Analysis* pGrid, CReport& report)
{
    if (pGrid == nullptr)
        return FALSE;
    report.SetColumns(nullptr, 0);
    report.AddWrappedText("Analysis modules legend:");
    report.AddRule();
    report.LineFeed();
    pGrid->SetSheetNumber(1, FALSE);
    const int nCols = pGrid->GetNumberCols();
    for (int c = 0; c < nCols; ++c) {
        const CMOPFL_AnalyseModule* pModule = ColumnModule(*pGrid, c);
        // Columns without an analysis module have nothing to explain, so they take no space.
        if (pModule == nullptr)
            continue;
        const COLORREF color = m_bPrintColors ? static_cast<COLORREF>(pModule->m_nColor) : kBlack;
        report.SetColumns(kLegendColumns, CountOf(kLegendColumns));
        report.AddCell(0, WithUnit(pModule->m_strModuleName, pModule->m_strUnit), color);
        report.AddCell(1, WithUnit(pModule->m_strShortName, pModule->m_strUnit), color);
        report.LineFeed();
        CString description;
        description.Format("%s", pModule->m_strDescription.GetString());
        // Starts at column 0 and wraps at the right margin. The position ends on its last line, so
        // a full feed leaves the text and a half feed parts the modules.
        report.AddWrappedCell(0, description, kBlack);
        report.LineFeed();
        report.LineFeed(true);
    }
    report.AddRule();
    report.LineFeed();
    m_bSectionStart = false;
    return TRUE;
}
