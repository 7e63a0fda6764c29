/*
 * Shows a race on two columns of matrix text lines: time and race details on the left, and
 * countdown, GO or ranking on the right. Static builders turn race data into rows of fixed-width
 * text, and OnBroadcast picks which rows to write as race or replay messages arrive. Painting also
 * fits the racers' row height to the space the bar can give up, then lays out the lines and
 * rewrites the ranking. The elapsed seconds are one shared counter, advanced by AdvanceTimeLine
 * and set to zero on a stop or when all have finished.
 */
#include "race/CRFL_Bar_Race_Semaphore.h"

#include "model/BroadcastUpdate.h"
#include "model/OutputFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRect.h"
#include "race/CRFL_CldFrm.h"
#include "race/CRFL_Document.h"
#include "res/resource.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Person.h"

#include <algorithm>

// The base is only DYNAMIC, so run-time creation by class works for the Monitor and Recall forms
// but not for the base itself.
IMPLEMENT_DYNAMIC(CRFL_Bar_Race_Semaphore, CRFL_Bar)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Semaphore_Monitor, CRFL_Bar_Race_Semaphore)
IMPLEMENT_DYNCREATE(CRFL_Bar_Race_Semaphore_Recall, CRFL_Bar_Race_Semaphore)

namespace {

constexpr int kGlyphRows = 7;

// Row r of a glyph resource of rows that wide; spaces when the resource
// is missing or short.
CString GlyphRow(UINT nId, int nWidth, int r)
{
    const void* pData = nullptr;
    std::size_t nSize = 0;
    // Glyph rows lie end to end without separators. Row 6 of a 13-wide glyph starts at byte 78 and
    // needs 91 bytes; the size test is made per row, so a short resource loses only the rows it
    // lacks.
    const std::size_t nFirst = static_cast<std::size_t>(r) * static_cast<std::size_t>(nWidth);
    if (!AfxFindResourceData(AfxMakeIntResource(nId), RT_RCDATA, pData, nSize) ||
        nSize < nFirst + static_cast<std::size_t>(nWidth))
        return CString(' ', nWidth);
    return CString(static_cast<const char*>(pData) + nFirst, nWidth);
}

CString Spaces(int n)
{
    return CString(' ', n);
}

// Expects n >= 0. Values from 100 up keep all their digits, so long hour counts widen the clock
// rather than being cut.
CString TwoDigits(int n)
{
    CString s;
    s.Format(n < 10 ? "0%d" : "%d", n);
    return s;
}

// The race tracks' row heights with their racer icons, largest first.
struct RowSize {
    int nHeight;
    int nIconId;
};
// Needs an entry for each height RowHeightFor can return; FitRowHeight leaves the icon id
// unchanged for a height not found here.
constexpr RowSize kRowSizes[] = {{40, 7113}, {28, 7288}, {18, 7420}, {12, 7421}};

// Children of other types are skipped, so GetChildCount alone would overstate the rows. A null
// file counts as no racers.
int RacerCount(const CMORFL* pFile)
{
    int n = 0;
    if (pFile != nullptr)
        for (int i = 0; i < pFile->GetChildCount(); ++i)
            if (dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)) != nullptr)
                ++n;
    return n;
}

} // namespace

CRFL_Bar_Race_Semaphore::CRFL_Bar_Race_Semaphore() : CRFL_Bar(0, 8, 1, 2000) {}

// Undoes the registration made in BindView, so the view keeps no pointer to a destroyed bar.
CRFL_Bar_Race_Semaphore::~CRFL_Bar_Race_Semaphore()
{
    if (m_pRaceView != nullptr)
        m_pRaceView->SetSemaphore(nullptr);
}

// 3725 seconds give 01:02:05.00; the hundredths are always 00 because the counter holds whole
// seconds. A negative count gives an empty string.
CString CRFL_Bar_Race_Semaphore::FormatElapsedSeconds(int nSeconds)
{
    if (nSeconds < 0)
        return CString();
    CString s;
    s.Format("%s:%s:%s.%s", TwoDigits(nSeconds / 3600).GetString(), TwoDigits(nSeconds / 60 % 60).GetString(),
             TwoDigits(nSeconds % 60).GetString(), TwoDigits(0).GetString());
    return s;
}

CString CRFL_Bar_Race_Semaphore::TimeLine(int nSeconds)
{
    CString s;
    s.Format("%-11.11s : %s", "Time", FormatElapsedSeconds(nSeconds).GetString());
    return s;
}

// Ten rows: 0, 1 and 9 are blank and the seven glyph rows fill 2 to 8. A value from 1 to 5 widens
// every row from 36 to 49 characters; any other value leaves the start glyph alone. The digit
// resources must have consecutive ids, as 3 is loaded from IDR_RFL_GLYPH_DIGIT1 + 2.
std::vector<CString> CRFL_Bar_Race_Semaphore::CountdownRows(int nValue)
{
    std::vector<CString> rows(10);
    rows[0] = rows[1] = rows[9] = Spaces(36);
    for (int r = 0; r < kGlyphRows; ++r)
        rows[r + 2] = GlyphRow(IDR_RFL_GLYPH_START, 36, r);
    if (nValue >= 1 && nValue <= 5) {
        rows[0] += Spaces(13);
        rows[1] += Spaces(13);
        rows[9] += Spaces(13);
        for (int r = 0; r < kGlyphRows; ++r)
            rows[r + 2] += GlyphRow(IDR_RFL_GLYPH_DIGIT1 + static_cast<UINT>(nValue - 1), 13, r);
    }
    return rows;
}

std::vector<CString> CRFL_Bar_Race_Semaphore::GoRows()
{
    std::vector<CString> rows(10, Spaces(16));
    for (int r = 0; r < kGlyphRows; ++r)
        rows[r + 2] = GlyphRow(IDR_RFL_GLYPH_GO, 16, r);
    return rows;
}

// Both lists must arrive in ranking order, since nothing is sorted here: places are numbered
// straight through the finished and then those on course. The heading takes one of the UsedRows
// lines, so at most UsedRows - 1 racers appear. No racers at all gives no lines, not even the
// heading.
std::vector<CString> CRFL_Bar_Race_Semaphore::RankingLines(const std::vector<CMORFL_Person*>& finished,
                                                           const std::vector<CMORFL_Person*>& onCourse)
{
    std::vector<CString> lines;
    if (finished.empty() && onCourse.empty())
        return lines;
    const CMORFL_Person* pLeader = !finished.empty() ? finished.front() : onCourse.front();
    const double dLeader = pLeader->m_dCoveredDistance;
    CString s;
    s.Format("%-26.26s        %11.11s %8.8s ", "Name", "Distance", "Diff.");
    lines.push_back(s);
    int n = 1;
    for (const CMORFL_Person* p : finished) {
        if (static_cast<int>(lines.size()) >= UsedRows)
            break;
        CString strName;
        strName.Format("%02d. %s %s", n++, p->m_strFirstName.GetString(), p->m_strLastName.GetString());
        const CMORFL_AnalyseModule* pTime = p->GetTimeModule();
        // The time module counts hundredths and the clock formatter is passed ten times that, so
        // 6543 goes in as 65430. A racer without a time module shows zero time.
        const int nHundredths = pTime != nullptr ? static_cast<int>(pTime->m_dCurrentValue) : 0;
        CString strTime;
        strTime.Format("%s", FormatRaceClock(nHundredths * 10, TRUE, TRUE).GetString());
        s.Format("%-30.30s %14.14s", strName.GetString(), strTime.GetString());
        lines.push_back(s);
    }
    for (size_t i = 0; i < onCourse.size(); ++i) {
        if (static_cast<int>(lines.size()) >= UsedRows)
            break;
        const CMORFL_Person* p = onCourse[i];
        CString strName;
        strName.Format("%02d. %s %s", n++, p->m_strFirstName.GetString(), p->m_strLastName.GetString());
        CString strDistance;
        strDistance.Format("%.0f m", p->m_dCoveredDistance);
        // Each distance is rounded to whole metres before subtracting, so the gap matches the
        // distances as printed: 1000.4 and 987.6 give 1000 - 988, shown as -12 m. Gaps under 1 m
        // stay blank.
        const int nGap = static_cast<int>(dLeader + 0.5) - static_cast<int>(p->m_dCoveredDistance + 0.5);
        CString strGap;
        if (nGap >= 1 && i != 0)
            strGap.Format("-%d m", nGap);
        s.Format("%-30.30s %14.14s %8.8s ", strName.GetString(), strDistance.GetString(), strGap.GetString());
        lines.push_back(s);
    }
    return lines;
}

// Always returns 12 lines. OnBroadcast indexes them up to UsedRows without a size check, so
// dropping a line here must keep the count at UsedRows or more.
std::vector<CString> CRFL_Bar_Race_Semaphore::RaceInformationLines(const CMORFL& file, int nSeconds)
{
    std::vector<CString> lines;
    lines.push_back(TimeLine(nSeconds));
    lines.push_back(Spaces(16));
    auto add = [&lines](const char* pszLabel, const CString& strValue) {
        CString s;
        s.Format("%-11.11s : %s", pszLabel, strValue.GetString());
        lines.push_back(s);
    };
    add("Name", file.m_strRaceName);
    CString s;
    s.Format("%-11.11s : %.0f m", "Distance", file.m_dValue);
    lines.push_back(s);
    add("Competition", file.m_strCompetitionName);
    add("Race", file.m_strRaceType);
    add("Class", file.m_strClassName);
    add("Gender", file.m_strSex);
    add("Town", file.m_strTown);
    add("Country", file.m_strCountry);
    lines.push_back(Spaces(16));
    lines.push_back(Spaces(16));
    return lines;
}

int CRFL_Bar_Race_Semaphore::RowHeightFor(int nBarHeight, int nRacers, int nCurrentRowHeight)
{
    // The bar and the racer rows share one height, so the rows' present space is added back and
    // 200 pixels are held for the bar. With a bar of 300 and ten racers at 28, 380 is available:
    // 40 needs 400 and fails, 28 needs 280 and is chosen.
    const int nAvailable = nBarHeight + nRacers * nCurrentRowHeight - 200;
    for (int nHeight : {40, 28, 18})
        if (nRacers * nHeight < nAvailable)
            return nHeight;
    return 12;
}

// The dialog template must hold UsedRows controls with consecutive ids from FirstLeftId and from
// FirstRightId; one missing control makes the creation fail.
BOOL CRFL_Bar_Race_Semaphore::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CRFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    for (int i = 0; i < UsedRows; ++i) {
        for (int nSide = 0; nSide < 2; ++nSide) {
            CMatrixStatic& line = nSide == 0 ? m_left[i] : m_right[i];
            if (!line.SubclassDlgItem((nSide == 0 ? FirstLeftId : FirstRightId) + i, this))
                return FALSE;
            line.SetNumberOfLines(1);
            line.SetCharactersPerLine(nSide == 0 ? 20 : 60);
            line.SetSize(CMatrixStatic::SizeSmall);
            const CSize size = line.GetSizeFor(18);
            line.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            line.SetAutoPadding(TRUE);
            line.SetText(Spaces(50));
        }
    }
    m_nLeftRows = m_nRightRows = UsedRows;
    m_nLineHeight = 16;
    m_nCharWidth = 11;
    return TRUE;
}

// The base binding runs before m_pRaceView is tested.
void CRFL_Bar_Race_Semaphore::BindView(CMorvexCldFrm* pFrame)
{
    CRFL_Bar::BindView(pFrame);
    if (m_pRaceView != nullptr)
        m_pRaceView->SetSemaphore(this);
}

void CRFL_Bar_Race_Semaphore::Recolour()
{
    if (m_pRaceView == nullptr)
        return;
    for (int i = 0; i < UsedRows; ++i) {
        m_left[i].SetColors(m_pRaceView->m_colors[3], m_pRaceView->m_colors[4], m_pRaceView->m_colors[5]);
        m_right[i].SetColors(m_pRaceView->m_colors[3], m_pRaceView->m_colors[4], m_pRaceView->m_colors[5]);
    }
}

void CRFL_Bar_Race_Semaphore::OnFirstUpdate()
{
    Recolour();
}

void CRFL_Bar_Race_Semaphore::AdvanceTimeLine()
{
    // fetch_add returns the count before the increment, so the first call after a reset shows
    // 00:00:00. The atomic counter and SetTextFromAnyThread let this run outside the window's
    // thread.
    const int nSeconds = m_nElapsed.fetch_add(1);
    m_left[0].SetTextFromAnyThread(TimeLine(nSeconds));
}

// Only the counter changes; the displayed time stays until the line is next written.
void CRFL_Bar_Race_Semaphore::ResetElapsed()
{
    m_nElapsed = 0;
}

// Lines beyond the given rows are blanked, so a short text leaves nothing of a longer one before
// it. Rows beyond UsedRows are dropped.
void CRFL_Bar_Race_Semaphore::WriteRight(const std::vector<CString>& rows)
{
    for (int i = 0; i < UsedRows; ++i)
        m_right[i].SetText(i < static_cast<int>(rows.size()) ? rows[i] : Spaces(51));
}

void CRFL_Bar_Race_Semaphore::ClearRight()
{
    for (int i = 0; i < UsedRows; ++i)
        m_right[i].SetText(Spaces(47));
}

void CRFL_Bar_Race_Semaphore::WriteRanking()
{
    if (m_pRaceView == nullptr)
        return;
    const std::vector<CString> lines = RankingLines(m_pRaceView->GetFinished(), m_pRaceView->GetOnCourse());
    if (lines.empty())
        ClearRight();
    else
        WriteRight(lines);
}

void CRFL_Bar_Race_Semaphore::FitRowHeight()
{
    if (m_pRaceView == nullptr || m_pRaceView->GetRaceFile() == nullptr || m_hWnd == nullptr)
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const int nHeight = RowHeightFor(rcWindow.Height(), RacerCount(m_pRaceView->GetRaceFile()),
                                     m_pRaceView->m_nRowHeight);
    // This runs on every paint, so an unchanged height must end here; otherwise each paint would
    // broadcast and lay out the frame again.
    if (nHeight == m_pRaceView->m_nRowHeight)
        return;
    // Height and icon id are stored before the broadcast, so that receivers reading the page find
    // the new values.
    m_pRaceView->m_nRowHeight = nHeight;
    for (const RowSize& size : kRowSizes)
        if (size.nHeight == nHeight)
            m_pRaceView->m_nIconBitmapId = size.nIconId;
    BroadcastUpdate(FALSE, -1, -1, UPD_RACE_ROW_HEIGHT_CHANGED);
    if (m_pRaceFrame != nullptr)
        m_pRaceFrame->RecalcLayout();
}

void CRFL_Bar_Race_Semaphore::LayOutLines()
{
    const int w = m_rcClient.right;
    const int b = m_rcClient.bottom;
    for (int i = 0; i < UsedRows; ++i) {
        // Rows are placed upwards from the bottom edge: the last one starts 20 pixels above it and
        // each earlier one a line height higher. Both columns use the same y and stay level.
        const int y = b + (i - m_nRightRows + 1) * m_nLineHeight - 20;
        CMatrixStatic& left = m_left[i];
        if (left.GetSafeHwnd() != nullptr) {
            if (w >= 29) {
                left.SetWindowPos(nullptr, 6, y, w < 410 ? w - 12 : 398, 14, SWP_NOZORDER | SWP_SHOWWINDOW);
                left.SetCharactersPerLine(std::min((w - 12) / m_nCharWidth, 36));
            } else {
                left.ShowWindow(SW_HIDE);
            }
        }
        CMatrixStatic& right = m_right[i];
        if (right.GetSafeHwnd() != nullptr) {
            if (w >= 434) {
                const int x = w > 433 ? 412 : w - 6;
                right.SetWindowPos(nullptr, x, y, (w - 6) - x, 14, SWP_NOZORDER | SWP_SHOWWINDOW);
                // The right column starts at 412 and gets what the width leaves: 1000 pixels give
                // 582 / 11 = 52 characters. A full 55-character ranking line needs a width of
                // 1023.
                right.SetCharactersPerLine((w - 418) / m_nCharWidth);
            } else {
                right.ShowWindow(SW_HIDE);
            }
        }
    }
}

void CRFL_Bar_Race_Semaphore::DoPaint(CDC* pDC)
{
    UpdateRegion();
    FitRowHeight();
    LayOutLines();
    if (m_pRaceView != nullptr)
        pDC->FillSolidRect(&m_rcClient, m_pRaceView->m_colors[0]);
    // The black panel covers the text lines' area and must be filled after the page colour, which
    // would otherwise paint over it.
    CRect panel(2, m_rcClient.bottom - m_nLineHeight * m_nRightRows - 8, m_rcClient.right - 2, m_rcClient.bottom - 2);
    pDC->FillSolidRect(&panel, RGB(0, 0, 0));
    WriteRanking();
    RefreshHover();
}

void CRFL_Bar_Race_Semaphore::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                          INT_PTR nValue4, INT_PTR nValue5)
{
    CRFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // The base has already seen every code. A new message handled below must lie within these
    // bounds or it never reaches the switch.
    if (nCode < 10 || nCode > 10596)
        return;
    switch (nCode) {
    case UPD_RACE_COLOURS_CHANGED:
        Recolour();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    case UPD_RACE_MONITOR_VIEW_READY:
    case UPD_RACE_RECALL_VIEW_READY:
        if (m_pRaceView != nullptr && m_pRaceView->GetRaceFile() != nullptr) {
            const std::vector<CString> lines = RaceInformationLines(*m_pRaceView->GetRaceFile(), m_nElapsed);
            for (int i = 0; i < UsedRows; ++i)
                m_left[i].SetText(lines[i]);
        }
        break;
    case UPD_RACE_COUNTDOWN:
        WriteRight(CountdownRows(static_cast<int>(nValue1)));
        break;
    case UPD_RACE_POSITIONS:
    case UPD_RACER_FINISHED:
    case UPD_REPLAY_RACER_FINISHED:
        WriteRanking();
        break;
    case UPD_RACE_GO:
        WriteRight(GoRows());
        break;
    // A stop blanks the right column, whereas the all-finished case below resets the time in the
    // same way but leaves the final ranking up.
    case UPD_RACE_STOPPED:
    case UPD_REPLAY_STOPPED:
        m_nElapsed = 0;
        m_left[0].SetText(TimeLine(0));
        ClearRight();
        break;
    case UPD_RACE_ALL_FINISHED:
    case UPD_REPLAY_ALL_FINISHED:
        m_nElapsed = 0;
        m_left[0].SetText(TimeLine(0));
        WriteRanking();
        break;
    case UPD_REPLAY_TICK:
        // Ticks with any other first value leave the ranking as it is.
        if (nValue1 == 1)
            WriteRanking();
        break;
    default:
        break;
    }
}
