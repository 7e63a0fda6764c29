/*
 * Shows race results on a black board of text lines, the ranked racers with their times first,
 * then the disqualified. Opening the dialog fits window and line height to the screen, then
 * attaches the line controls. In results mode it copies the race view's racers into simple
 * records, which BoardLines turns into strings, and writes these to the lines by index.
 */
#include "dialogs/races/CDlgRFL_Semaphore.h"

#include "model/OutputFormats.h"
#include "platform/gdi/CDC.h"
#include "platform/user/SystemMetrics.h"
#include "race/CRFL_View.h"
#include "race/CRFL_View_Report.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Person.h"

#include <algorithm>
#include <cmath>

BEGIN_MESSAGE_MAP(CDlgRFL_Semaphore, CMorvexDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr int kLeft = 7;
constexpr int kTop = 6;
// A line starts every 24 pixels and is 22 high, which leaves a gap of 2; the gap is kept when the
// pitch shrinks.
constexpr int kPitch = 24;
constexpr int kHeight = 22;
constexpr int kWidthLess = 13;

} // namespace

CDlgRFL_Semaphore::CDlgRFL_Semaphore(int nMode, CRFL_View* pRaceView, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_nMode(nMode), m_pRaceView(pRaceView)
{
}

CDlgRFL_Semaphore::Racer CDlgRFL_Semaphore::RacerOf(const CMORFL_Person& person)
{
    Racer racer;
    racer.strLastName = person.m_strLastName;
    racer.strFirstName = person.m_strFirstName;
    // Without a time module the record keeps the time a new Racer starts with.
    if (const CMORFL_AnalyseModule* pTime = FindRacerTimeModule(person))
        racer.dTime = pTime->m_dCurrentValue;
    return racer;
}

CString CDlgRFL_Semaphore::FormatTime(double dHundredths)
{
    // Written as a negation so that NaN, which fails every comparison, gives an empty text just as
    // a negative time does.
    if (!(dHundredths >= 0.0))
        return CString();
    // Ten times the hundredths gives thousandths of a second: 6123.4 becomes 61234, or 61.234
    // seconds.
    return FormatRaceClock(static_cast<int>(std::lround(dHundredths * 10.0)), TRUE, TRUE);
}

std::vector<CString> CDlgRFL_Semaphore::BoardLines(const std::vector<Racer>& ranked,
                                                   const std::vector<Racer>& disqualified)
{
    std::vector<CString> lines;
    CString line;
    if (!ranked.empty()) {
        line.Format("%-34.34s %14.14s", "RANKING:", "TIME");
        lines.push_back(line);
        // The rank is just the position in the list, so equal times get consecutive numbers and
        // the racers must arrive in ranking order.
        int nRank = 0;
        for (const Racer& racer : ranked) {
            CString name;
            name.Format("%s %s", racer.strLastName.GetString(), racer.strFirstName.GetString());
            // The name is cut or padded to 30 characters and the time set right in 20, so up to
            // rank 99 a line has 4 + 30 + 1 + 20 = 55 characters.
            line.Format("%02d. %-30.30s %20.20s", ++nRank, name.GetString(), FormatTime(racer.dTime).GetString());
            lines.push_back(line);
        }
    }
    if (!disqualified.empty()) {
        if (!ranked.empty())
            lines.emplace_back(CString(' ', 13));
        lines.emplace_back("DISQUALIFIED:");
        int nNumber = 0;
        for (const Racer& racer : disqualified) {
            line.Format("%02d. %s %s", ++nNumber, racer.strLastName.GetString(), racer.strFirstName.GetString());
            lines.push_back(line);
        }
    }
    // With 40 lines, 45 ranked racers make 46 lines with the heading: 38 racers stay visible and
    // the last line becomes "...". A list of exactly 40 is left whole.
    if (lines.size() > static_cast<size_t>(LineCount)) {
        lines.resize(LineCount);
        lines.back() = "...";
    }
    return lines;
}

BOOL CDlgRFL_Semaphore::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    // The template is too low for 40 lines at their pitch: the board grows
    // to hold them and OK below them; on a lower screen the pitch shrinks.
    CRect client;
    GetClientRect(&client);
    CWnd* pOk = GetDlgItem(IDOK);
    CRect ok;
    if (pOk != nullptr) {
        pOk->GetWindowRect(&ok);
        ScreenToClient(&ok);
    }
    const int nOkArea = pOk != nullptr ? ok.Height() + 2 * kTop : 0;
    // The height of caption and borders, needed to turn a client height into a window height.
    const int nFrame = window.Height() - client.Height();
    const int nScreen = ::GetSystemMetrics(SM_CYSCREEN);
    int nPitch = kPitch;
    int nHeight = kHeight;
    if (nScreen > 0 && kTop + kPitch * LineCount + nOkArea + nFrame > nScreen) {
        // For a screen of 768, a frame of 29 and an OK area of 35, (768 - 29 - 35 - 6) / 40 gives
        // a pitch of 17 and a line height of 15. The lower limits keep both positive on a very low
        // screen.
        nPitch = std::max(4, (nScreen - nFrame - nOkArea - kTop) / LineCount);
        nHeight = std::max(2, nPitch - (kPitch - kHeight));
    }
    const int nLinesBottom = kTop + nPitch * LineCount;
    // The window only ever grows; a template that is already tall enough keeps its size and place.
    if (nLinesBottom + nOkArea > client.Height()) {
        window.bottom = window.top + nFrame + nLinesBottom + nOkArea;
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CenterWindow();
    }
    if (pOk != nullptr)
        pOk->MoveWindow(ok.left, nLinesBottom + kTop, ok.Width(), ok.Height(), FALSE);
    for (int i = 0; i < LineCount; ++i) {
        CMatrixStatic& line = m_lines[static_cast<size_t>(i)];
        // The line controls need consecutive ids from the first one on. A line that cannot be
        // attached stays without a window, which the output loop below checks.
        if (!line.SubclassDlgItem(IDC_RFL_SEMAPHORE_FIRST_LINE + i, this))
            continue;
        line.SetSize(CMatrixStatic::SizeLarge);
        line.SetNumberOfLines(1);
        line.SetCharactersPerLine(CharactersPerLine);
        line.SetAutoPadding(TRUE);
        line.MoveWindow(kLeft, kTop + nPitch * i, window.Width() - kWidthLess, nHeight, FALSE);
        line.SetText("");
    }
    if (m_nMode == ModeResults && m_pRaceView != nullptr) {
        std::vector<Racer> ranked;
        std::vector<Racer> disqualified;
        for (const CMORFL_Person* pRacer : m_pRaceView->GetFinished())
            ranked.push_back(RacerOf(*pRacer));
        for (const CMORFL_Person* pRacer : m_pRaceView->GetDisqualified())
            disqualified.push_back(RacerOf(*pRacer));
        const std::vector<CString> lines = BoardLines(ranked, disqualified);
        // BoardLines returns no more than LineCount strings, which keeps the index within the
        // lines.
        for (size_t i = 0; i < lines.size(); ++i)
            if (m_lines[i].GetSafeHwnd() != nullptr)
                m_lines[i].SetText(lines[i]);
    }
    return TRUE;
}

BOOL CDlgRFL_Semaphore::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // Returning TRUE after the fill tells Windows that the background is done, so the default
    // brush does not paint over the black.
    pDC->FillSolidRect(&client, RGB(0, 0, 0));
    return TRUE;
}
