/*
 * Runs a timed race between the rider and a computer opponent and draws both lanes. OnStart notes
 * the performance counter and sets m_bRaceRunning; from then on the timer thread posts ticks, and
 * ApplyTick counts down, starts the recording and moves the computer, while OnStrokeEnded moves
 * the rider from the analysis modules. Both give out places from the shared m_nFinishCounter and
 * end in RepaintRacers. The race stays running after both have finished, until OnStop clears it.
 * The thread has to be joined before the window or the object goes, which OnDestroy and the
 * destructor see to.
 */
#include "views/bars/race/CPFL_Bar_Computer_Race.h"

#include "config/CMOMVX_ComputerRaces.h"
#include "config/ComboFillers.h"
#include "db/CMOTable.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/MaskedInput.h"
#include "model/OutputFormats.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/Timing.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "platform/base/UiServices.h"
#include "platform/user/MessageQueue.h"
#include "res/resource.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"
#include "session/CMOPerson.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include <algorithm>
#include <chrono>
#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_Bar_Computer_Race, CPFL_Bar)
IMPLEMENT_DYNCREATE(CPFL_Bar_Computer_Race_Monitor, CPFL_Bar_Computer_Race)
IMPLEMENT_DYNCREATE(CPFL_Bar_Computer_Race_Recall, CPFL_Bar_Computer_Race)

BEGIN_MESSAGE_MAP(CPFL_Bar_Computer_Race, CPFL_Bar)
    ON_BN_CLICKED(IDC_PFL_RACE_START, &CPFL_Bar_Computer_Race::OnStartClicked)
    ON_BN_CLICKED(IDC_PFL_BAR_STOP, &CPFL_Bar_Computer_Race::OnStopClicked)
    ON_CBN_SELCHANGE(IDC_PFL_RACE_CHOICE, &CPFL_Bar_Computer_Race::OnRaceChosen)
    ON_MESSAGE(CPFL_Bar_Computer_Race::WM_RACE_TICK, &CPFL_Bar_Computer_Race::OnRaceTick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const CMOID kPersons(3460, 9);
const CMOID kComputerRace(CMOMVX_ComputerRace::TypeId, 0);
constexpr COLORREF kDefaultBackground = RGB(0, 0, 255);
constexpr COLORREF kDefaultSegments = RGB(192, 255, 255);

// A missing or empty parameter gives the default colour. The mask keeps the three colour bytes and
// drops the top one, so a stored -1 becomes 0xFFFFFF, which is white.
COLORREF ColourSetting(LPCTSTR lpszKey, COLORREF crDefault)
{
    if (g_pMPA_ParametersSet == nullptr || g_pMPA_ParametersSet->GetParameter(lpszKey).IsEmpty())
        return crDefault;
    return static_cast<COLORREF>(g_pMPA_ParametersSet->GetParameterInt(lpszKey)) & 0xFFFFFFu;
}

// Takes an entry of a race's m_modules. The cast is unchecked, so nothing else may be passed in;
// null gives 0 decimals.
int DecimalsOf(const void* pModule)
{
    const auto* p = static_cast<const CMOAnalyseModule*>(pModule);
    return p != nullptr ? p->m_nDecimalPlaces : 0;
}

} // namespace

CPFL_Bar_Computer_Race::CPFL_Bar_Computer_Race()
{
    SetBarBit(0x20);
    m_bFixedSize = TRUE;
    m_nOrientation = 1;
    m_nFixedHeight = 100;
    m_nContextSubMenu = 18;
    LARGE_INTEGER frequency{};
    // If this fails, m_nFrequency stays 0. StartTimerThread then starts no thread and
    // CounterMilliseconds returns 0, so no tick is ever applied.
    if (::QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
        m_nFrequency = frequency.QuadPart;
    else
        AfxGetUiServices().MessageBox("HighResTimer couldn't be initialized", "ERROR", MB_OK);
}

CPFL_Bar_Computer_Race::~CPFL_Bar_Computer_Race()
{
    // This also covers a bar whose window was never destroyed through OnDestroy: destroying a
    // std::thread that is still joinable would end the program.
    StopTimerThread();
}

void CPFL_Bar_Computer_Race::OnDestroy()
{
    // The thread is joined first, so that it cannot post to a window that is going away.
    StopTimerThread();
    if (g_pMOMVX_ComputerRaces != nullptr) {
        g_pMOMVX_ComputerRaces->RemoveAllChildren(FALSE);
        if (CMainFrameAccess* pMainFrame = CMainFrameAccess::Get())
            pMainFrame->RefillMorvexTree();
    }
    CPFL_Bar::OnDestroy();
}

void CPFL_Bar_Computer_Race::BindView(CMorvexCldFrm* pFrame)
{
    // A frame of another kind, or null, leaves all three pointers null; the getters below then
    // return null and their callers do nothing.
    m_frame = dynamic_cast<CPFL_CldFrm*>(pFrame);
    m_signalsView = m_frame != nullptr ? m_frame->GetSignalsView() : nullptr;
    m_pageView = m_signalsView;
}

BOOL CPFL_Bar_Computer_Race::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!CPFL_Bar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    // The thread reads the window handle from this atomic copy and not from m_hWnd. It is set
    // here, before the first OnUpdateCmdUI starts the thread.
    m_hTickTarget = m_hWnd;
    BindView(m_frame);
    m_start.SubclassDlgItem(IDC_PFL_RACE_START, this);
    m_stop.SubclassDlgItem(IDC_PFL_BAR_STOP, this);
    m_clock.SubclassDlgItem(IDC_PFL_RACE_CLOCK, this);
    m_computerDistance.SubclassDlgItem(IDC_PFL_RACE_COMPUTER_DISTANCE, this);
    m_riderDistance.SubclassDlgItem(IDC_PFL_RACE_RIDER_DISTANCE, this);
    m_raceChoice.SubclassDlgItem(IDC_PFL_RACE_CHOICE, this);
    LoadColours();
    ResetRace();
    return TRUE;
}

BOOL CPFL_Bar_Computer_Race::IsShownForPage(ULONGLONG nPage)
{
    // A program-wide set exists while its table does (it opens with each query).
    if (g_pMPA_ComputerRacesSet == nullptr)
        return FALSE;
    // The value must match as a whole: 8 and 16 are accepted, but 24, their combination, is not. A
    // value with all bits set is accepted too.
    switch (nPage) {
    case 1: case 8: case 16: case 32: case 64: return TRUE;
    default: return nPage == static_cast<ULONGLONG>(-1);
    }
}

CPFL_View* CPFL_Bar_Computer_Race::GetSignalsPage() const
{
    return dynamic_cast<CPFL_View*>(m_signalsView);
}

CPFL_View_Signals_Monitor* CPFL_Bar_Computer_Race::GetMonitorPage() const
{
    return dynamic_cast<CPFL_View_Signals_Monitor*>(m_signalsView);
}

CMOPFL* CPFL_Bar_Computer_Race::GetFile() const
{
    const CPFL_View* pView = GetSignalsPage();
    return pView != nullptr ? pView->m_pFileObject : nullptr;
}

CMOMVX_ComputerRace* CPFL_Bar_Computer_Race::GetSelectedRace() const
{
    const CPFL_View* pView = GetSignalsPage();
    return pView != nullptr ? dynamic_cast<CMOMVX_ComputerRace*>(pView->GetCurrentComputerRace()) : nullptr;
}

void CPFL_Bar_Computer_Race::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CPFL_Bar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // Everything below runs once, on the first call after creation.
    if (m_initialised)
        return;
    struct Picture {
        CBitmap* pBitmap;
        UINT nId;
    };
    // A picture that fails to load keeps a null handle, and the drawing code tests for that and
    // leaves it out.
    for (const Picture& picture : {Picture{&m_tile, IDB_RACE_TILE}, Picture{&m_computer, IDB_RACE_COMPUTER},
                                   Picture{&m_rider, IDB_RACE_RIDER}})
        if (picture.pBitmap->GetSafeHandle() == nullptr && picture.pBitmap->LoadBitmap(picture.nId))
            ReplacePixelColorWithFace(this, picture.pBitmap, 0, 0);
    RefillRaceChoice();
    StartTimerThread();
    m_initialised = TRUE;
}

void CPFL_Bar_Computer_Race::RefillRaceChoice()
{
    if (m_raceChoice.GetSafeHwnd() != nullptr)
        FillComputerRaceCombo(&m_raceChoice, GetSelectedRace());
}

void CPFL_Bar_Computer_Race::LoadColours()
{
    m_crBackground = ColourSetting("Setup_CalibDisplayBGColor", kDefaultBackground);
    m_crSegments = ColourSetting("Setup_CalibDisplayColor", kDefaultSegments);
    for (CDigiStatic* pReadout : {&m_clock, &m_computerDistance, &m_riderDistance}) {
        pReadout->SetBackgroundColor(m_crBackground);
        pReadout->SetSegmentColors(m_crSegments, m_crBackground);
    }
}

// Besides the texts, this clears the finish counter and both results together, since an empty
// result is what marks a racer as not yet finished. The positions are not touched here; OnStop
// sets them to 0 itself.
void CPFL_Bar_Computer_Race::ResetRace()
{
    m_computerDistance.SetText("0.0");
    m_riderDistance.SetText("0.0");
    m_clock.SetText("00:00:00");
    m_nFinishCounter = 0;
    m_results[0].Empty();
    m_results[1].Empty();
    m_bStarted = FALSE;
}

CString CPFL_Bar_Computer_Race::GetClockText() const { return m_clock.GetText(); }

CString CPFL_Bar_Computer_Race::GetComputerDistanceText() const { return m_computerDistance.GetText(); }

CString CPFL_Bar_Computer_Race::GetRiderDistanceText() const { return m_riderDistance.GetText(); }

void CPFL_Bar_Computer_Race::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    switch (nCode) {
    case UPD_SETUP_CHANGED:
        LoadColours();
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    // Loads the races for the file's sub-device and makes the first one found the view's current
    // race, or -1 when there is none. Without open tables, a signals page or a file, nothing is
    // loaded or broadcast.
    case UPD_SIGNAL_VIEW_READY: {
        const BOOL bTablesOpen =
            g_pMPA_ComputerRacesSet != nullptr && g_pMPA_ComputerRaceComponentsToDeviceSet != nullptr;
        CPFL_View* pView = GetSignalsPage();
        const CMOPFL* pFile = GetFile();
        if (!bTablesOpen || g_pMOMVX_ComputerRaces == nullptr || pView == nullptr || pFile == nullptr)
            break;
        g_pMOMVX_ComputerRaces->LoadForSubDevice(pFile->GetSubDeviceType());
        const auto* pFirst =
            dynamic_cast<const CMOMVX_ComputerRace*>(g_pMOMVX_ComputerRaces->FindDescendant(&kComputerRace));
        pView->m_nComputerRaceId = pFirst != nullptr ? pFirst->m_nId : -1;
        // The load replaced the race objects the bars of other frames list.
        BroadcastUpdate(TRUE, -1, -1, UPD_COMPUTER_RACES_EDITED);
        break;
    }
    // The modules are looked up again before the choice is filled, because the race objects may be
    // new and carry no module pointers yet.
    case UPD_COMPUTER_RACES_EDITED:
        PrepareRaceModules();
        RefillRaceChoice();
        break;
    case UPD_STROKE_ENDED:
        OnStrokeEnded();
        break;
    default:
        break;
    }
}

void CPFL_Bar_Computer_Race::OnRaceChosen()
{
    // An index below 0 means that nothing is selected. The item data holds the race object, but
    // only its id goes to the view, so the view's choice does not hang on an object that a reload
    // may replace.
    const int nIndex = m_raceChoice.GetCurSel();
    CPFL_View* pView = GetSignalsPage();
    if (nIndex < 0 || pView == nullptr)
        return;
    const auto* pRace = reinterpret_cast<const CMOMVX_ComputerRace*>(m_raceChoice.GetItemDataPtr(nIndex));
    if (pRace == nullptr)
        return;
    pView->m_nComputerRaceId = pRace->m_nId;
    BroadcastUpdate(FALSE, 0x20, -1, UPD_COMPUTER_RACES_EDITED);
}

void CPFL_Bar_Computer_Race::PrepareRaceModules()
{
    CMOMVX_ComputerRace* pRace = GetSelectedRace();
    if (pRace == nullptr)
        return;
    // The list is emptied first, so calling this again, as each OnStart does, adds no module
    // twice.
    pRace->m_modules.RemoveAll();
    const CMOPFL* pFile = GetFile();
    // The three arrays are read in parallel, one entry of each per module, so the shortest sets
    // the limit: sizes 3, 3 and 2 give two modules.
    const INT_PTR nCount = std::min({pRace->m_analyseModules.GetSize(), pRace->m_groups.GetSize(),
                                     pRace->m_subGroups.GetSize()});
    for (INT_PTR i = 0; pFile != nullptr && i < nCount; ++i) {
        // The group and subgroup are stored as text; atoi turns text without a leading number into
        // 0. A module the file does not have is left out, so positions in m_modules need not match
        // those in the definition arrays.
        const CMOID_MAI_AnalyseModule key(-1, pRace->m_analyseModules[i], atoi(pRace->m_groups[i]),
                                          atoi(pRace->m_subGroups[i]));
        if (CMorvexObj* pModule = pFile->FindDescendant(&key))
            pRace->m_modules.Add(pModule);
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

double CPFL_Bar_Computer_Race::ParseRaceDuration(const CString& strTime)
{
    int nHours = 0;
    int nMinutes = 0;
    int nSeconds = 0;
    int nHundredths = 0;
    // The longer form is tried first. If it fails, the hundredths are cleared, so that nothing
    // left by that attempt counts, and the shorter form is tried.
    if (!SplitHourMinSecHundredths(strTime, nHours, nMinutes, nSeconds, nHundredths)) {
        nHundredths = 0;
        if (!SplitHourMinSec(strTime, nHours, nMinutes, nSeconds))
            return 0.0;
    }
    // "00:02:30" gives 2 * 60 + 30 = 150. In "01:00:05.75" the integer division 75 / 100 is 0, so
    // the result is 3605.
    return nHours * 3600.0 + nMinutes * 60.0 + nSeconds + nHundredths / 100;
}

void CPFL_Bar_Computer_Race::OnStart()
{
    CMOMVX_ComputerRace* pRace = GetSelectedRace();
    if (pRace == nullptr) {
        AfxGetUiServices().MessageBox("Please choose race from the list", "INFO", MB_OK);
        return;
    }
    const CPFL_View_Signals_Monitor* pPage = GetMonitorPage();
    // A second START during a race is ignored, and so is one while the signals page is already
    // recording for another reason.
    if (m_bRaceRunning || (pPage != nullptr && pPage->IsMonitoring()))
        return;
    PrepareRaceModules();
    m_dRaceDuration = ParseRaceDuration(pRace->m_strTime);
    // The setting is the number of seconds shown before the start. A negative value means no
    // countdown at all, and the first tick then goes straight to the race.
    m_nCountdown = g_pMPA_ParametersSet != nullptr
                       ? g_pMPA_ParametersSet->GetParameterInt("ComputerRace_StartTimeDelay")
                       : 0;
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    // Both counters are set before m_bRaceRunning, because the thread starts comparing against the
    // last tick as soon as it sees the flag. With an old value there it would post a tick at once
    // instead of after a second.
    m_nStartCounter = counter.QuadPart;
    m_nLastTickCounter = counter.QuadPart;
    m_bRaceRunning = true;
    // The choice stays locked until OnStop, so the distance and the modules cannot change to
    // another race's during the run.
    m_raceChoice.EnableWindow(FALSE);
}

void CPFL_Bar_Computer_Race::OnStop()
{
    if (!m_bRaceRunning)
        return;
    if (CPFL_View_Signals_Monitor* pPage = GetMonitorPage())
        pPage->StopMonitoring();
    // Ticks that are still in the message queue are dropped by ApplyTick once this flag is false.
    m_bRaceRunning = false;
    m_dComputerPos = 0.0;
    m_dRiderPos = 0.0;
    ResetRace();
    m_raceChoice.EnableWindow(TRUE);
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

void CPFL_Bar_Computer_Race::StartRecording()
{
    // Recording is started only if it is not already on. Without a monitor page the race still
    // counts as started, so the clock and the computer run.
    if (CPFL_View_Signals_Monitor* pPage = GetMonitorPage())
        if (!pPage->IsMonitoring())
            pPage->StartMonitoring();
    m_bStarted = TRUE;
}

int CPFL_Bar_Computer_Race::CounterMilliseconds(LONGLONG nFrom, LONGLONG nTo) const
{
    // Multiplying before dividing keeps the fraction of a second: with a frequency of 10000000, a
    // difference of 15000000 gives 1500, where dividing first would give 1000.
    return m_nFrequency > 0 ? static_cast<int>((nTo - nFrom) * 1000 / m_nFrequency) : 0;
}

// Runs on the timer thread, so it reads only the atomics and m_nFrequency, which is fixed in the
// constructor. The last tick's counter is moved by the bar in ApplyTick, not here.
BOOL CPFL_Bar_Computer_Race::PollTimer()
{
    if (!m_bRaceRunning || m_nFrequency <= 0)
        return FALSE;
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    if (CounterMilliseconds(m_nLastTickCounter.load(), counter.QuadPart) < 1000)
        return FALSE;
    const HWND hTarget = m_hTickTarget.load();
    // Posting does not wait for the GUI thread. A sent message could lock both up, since
    // StopTimerThread makes the GUI thread wait for this one.
    return hTarget != nullptr && ::PostMessage(hTarget, WM_RACE_TICK, 0, static_cast<LPARAM>(counter.QuadPart));
}

void CPFL_Bar_Computer_Race::TimerLoop()
{
    if (const HWND hTarget = m_hTickTarget.load())
        ::InvalidateRect(hTarget, nullptr, TRUE);
    // The sleep sets how long a stop may have to wait for the join, about 100 ms, and also how
    // late a tick may be.
    while (m_bThreadRunning) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PollTimer();
    }
}

void CPFL_Bar_Computer_Race::StartTimerThread()
{
    // A thread that is already there must be kept: assigning over a joinable std::thread would end
    // the program.
    if (m_thread.joinable() || m_nFrequency <= 0)
        return;
    // Set before the thread is created, or TimerLoop could find it false and leave at once.
    m_bThreadRunning = true;
    m_thread = std::thread(&CPFL_Bar_Computer_Race::TimerLoop, this);
}

void CPFL_Bar_Computer_Race::StopTimerThread()
{
    // Clearing the target first means that a poll which has not yet read it posts nothing more. A
    // second call finds no joinable thread and does nothing, so both OnDestroy and the destructor
    // can call this. It must not run on the timer thread, which cannot join itself.
    m_hTickTarget = nullptr;
    m_bThreadRunning = false;
    if (m_thread.joinable())
        m_thread.join();
}

LRESULT CPFL_Bar_Computer_Race::OnRaceTick(WPARAM, LPARAM lParam)
{
    ApplyTick(static_cast<LONGLONG>(lParam));
    return 0;
}

void CPFL_Bar_Computer_Race::ApplyTick(LONGLONG nCounter)
{
    // The thread may post one second's tick more than once.
    if (!m_bRaceRunning || CounterMilliseconds(m_nLastTickCounter.load(), nCounter) < 1000)
        return;
    // The next second is measured from this tick and not from a fixed grid. With ticks 1.08
    // seconds apart, the twelfth comes at 12.96 and the thirteenth at 14.04, so the clock may step
    // from 12 to 14.
    m_nLastTickCounter = nCounter;
    // With a delay of 3 the ticks show -00:03, -00:02, -00:01 and then 00:00:00, when recording
    // starts, so the start falls on the fourth tick after START.
    if (m_nCountdown >= 0) {
        m_bStarted = FALSE;
        if (m_nCountdown != 0) {
            CString strClock;
            strClock.Format("-%02d:%02d", m_nCountdown / 60, m_nCountdown % 60);
            m_clock.SetText(strClock);
        } else {
            m_clock.SetText("00:00:00");
            StartRecording();
            // Race time counts from this tick, which keeps the countdown out of the clock and of
            // the computer's position.
            m_nStartCounter = nCounter;
        }
        // After the zero tick this leaves -1, which sends the following ticks to the race part
        // below.
        --m_nCountdown;
        return;
    }
    // Reached unstarted when the delay setting was negative. The race time then counts from the
    // press of START.
    if (!m_bStarted)
        StartRecording();
    const CMOMVX_ComputerRace* pRace = GetSelectedRace();
    const double dDistance = pRace != nullptr ? pRace->m_dValue : 0.0;
    // Time is taken from the start counter, so late ticks do not add up. For a distance of 2000 in
    // 400 seconds, t = 100.5 puts the computer at 502.5, and from t = 400 on it is held at 2000.
    const double t = static_cast<double>(nCounter - m_nStartCounter) / static_cast<double>(m_nFrequency);
    // A race of no time has the computer at the finish at once.
    m_dComputerPos = m_dRaceDuration > 0.0 ? std::min(t * (dDistance / m_dRaceDuration), dDistance) : dDistance;
    if (pRace != nullptr && pRace->m_modules.GetSize() > 0)
        m_computerDistance.SetText(DoubleToStr(m_dComputerPos, 0, DecimalsOf(pRace->m_modules[0])));
    const CString strClock = FormatHourMinSecPlain(static_cast<int>(t));
    m_clock.SetText(strClock);
    // The empty text lets the result be written once only. The counter is shared with the rider,
    // so whoever gets there first is given place 1 and the other 2.
    if (m_dComputerPos >= dDistance && m_results[0].IsEmpty()) {
        ++m_nFinishCounter;
        m_results[0].Format("%d. %s", m_nFinishCounter, strClock.GetString());
    }
    RepaintRacers();
}

void CPFL_Bar_Computer_Race::OnStrokeEnded()
{
    // Strokes during the countdown do not count, since m_bStarted is still false then.
    if (!m_bRaceRunning || !m_bStarted)
        return;
    const CMOMVX_ComputerRace* pRace = GetSelectedRace();
    if (pRace == nullptr || pRace->m_modules.GetSize() == 0)
        return;
    double dSum = 0.0;
    const INT_PTR nCount = pRace->m_modules.GetSize();
    for (INT_PTR i = 0; i < nCount; ++i) {
        const auto* pModule = static_cast<const CMOAnalyseModule*>(pRace->m_modules[i]);
        const CAnalyseParameterAccess* pAccess = pModule != nullptr ? pModule->GetParameterAccess() : nullptr;
        // The position is the mean over the modules. One without a current value adds 0 but still
        // counts in the divisor: 100 and 104 give 102, while 100 and a missing value give 50.
        dSum += pAccess != nullptr ? pAccess->GetCurrentValue() : 0.0;
    }
    const double dDistance = pRace->m_dValue;
    m_dRiderPos = std::min(dSum / static_cast<double>(nCount), dDistance);
    m_riderDistance.SetText(DoubleToStr(m_dRiderPos, 0, DecimalsOf(pRace->m_modules[nCount - 1])));
    if (m_dRiderPos >= dDistance && m_results[1].IsEmpty()) {
        ++m_nFinishCounter;
        // Strokes end between ticks, so the finish time is read afresh here and cut to whole
        // seconds: 100.9 gives 100. The frequency cannot be 0 at this point, as m_bStarted is set
        // only by an applied tick.
        LARGE_INTEGER counter{};
        ::QueryPerformanceCounter(&counter);
        const int nSeconds = static_cast<int>((counter.QuadPart - m_nStartCounter) / m_nFrequency);
        m_results[1].Format("%d. %s", m_nFinishCounter, FormatHourMinSecPlain(nSeconds).GetString());
    }
    RepaintRacers();
}

// --- Drawing ---------------------------------------------------------------------

CPFL_Bar_Computer_Race::FieldGeometry CPFL_Bar_Computer_Race::GetFieldGeometry(const CRect& client)
{
    // For a client from 0 to 1000, x0 is 215 + 120 = 335 and the free width 1000 - 20 - 215 - 120
    // - 2 = 643. That gives a step of 64 and a scale of 640, rounded down so that all ten steps
    // are equal.
    FieldGeometry geometry;
    geometry.x0 = client.left + kFieldLeft + kNameColumnWidth;
    const int nWidth = client.right - kScaleRightMargin - kFieldLeft - kNameColumnWidth - client.left - 2;
    geometry.nStep = std::max(nWidth, 0) / 10;
    geometry.nScaleWidth = 10 * geometry.nStep;
    return geometry;
}

int CPFL_Bar_Computer_Race::RacerLeft(double dPosition, double dDistance, const FieldGeometry& geometry)
{
    // The picture's right edge marks the position. On a scale of 640 starting at 335, position 500
    // of 2000 is 160 along, so the left edge is 160 + 335 - 46 = 449.
    const int nOffset =
        dDistance > 0.0 ? static_cast<int>(std::trunc(dPosition * (geometry.nScaleWidth / dDistance))) : 0;
    return nOffset + geometry.x0 - kRacerWidth;
}

int CPFL_Bar_Computer_Race::FieldContent(const CRect& client) const
{
    // With client.left at 0, widths up to 215 give 0, up to 335 give 1 and up to 385 give 2. Wider
    // ones give 3, but only when a race is selected.
    const int nWidth = client.right - client.left;
    if (kFieldLeft >= nWidth)
        return 0;
    if (!(client.left + kFieldLeft + kNameColumnWidth < nWidth))
        return 1;
    if (!(client.left + kFieldLeft + kNameColumnWidth + 50 < nWidth) || GetSelectedRace() == nullptr)
        return 2;
    return 3;
}

CString CPFL_Bar_Computer_Race::GetRacerNames() const
{
    const CMOPFL* pFile = GetFile();
    if (pFile == nullptr)
        return CString();
    const CMorvexObj* pFirst = pFile->FindDescendant(&kPersons);
    if (pFirst == nullptr)
        return CString();
    // A second person is searched for only to tell a team from a single rider.
    if (pFile->NextDescendant(&kPersons, -1, pFirst) != nullptr)
        return "Team";
    const auto* pPerson = dynamic_cast<const CMOPerson*>(pFirst);
    // The line break parts last and first name; DrawRacerNames splits the text there again.
    return pPerson != nullptr ? pPerson->m_strLastName + "\n" + pPerson->m_strFirstName : CString();
}

void CPFL_Bar_Computer_Race::DoPaint(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The base bar and the race field are drawn into the same memory DC, the field last, so that
    // it lies over the base's background.
    CMyMemDC memDC(pDC, &client);
    CPFL_Bar::DoPaint(&memDC);
    DrawRaceField(&memDC, client);
}

void CPFL_Bar_Computer_Race::DrawRaceField(CDC* pDC, const CRect& client)
{
    const int nContent = FieldContent(client);
    if (nContent == 0)
        return;
    pDC->FillSolidRect(CRect(kFieldLeft, client.top, client.right, client.bottom), ::GetSysColor(COLOR_BTNFACE));
    if (nContent >= 2)
        DrawRacerNames(pDC);
    if (nContent < 3)
        return;
    const FieldGeometry geometry = GetFieldGeometry(client);
    DrawScale(pDC, client, geometry);
    DrawScaleLabels(pDC, client, geometry);
    DrawRacers(pDC, client, TRUE);
}

void CPFL_Bar_Computer_Race::DrawRacerNames(CDC* pDC)
{
    // Without the shared font the DC keeps the one it has; pOldFont is then null and nothing is
    // put back at the end.
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(217, 9, CString("Computer"));
    const CString strNames = GetRacerNames();
    const int nBreak = strNames.Find('\n');
    if (nBreak < 0) {
        pDC->TextOut(217, 53, strNames);
    } else {
        pDC->TextOut(217, 53, strNames.Left(nBreak));
        pDC->TextOut(217, 68, strNames.Mid(nBreak + 1));
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_Computer_Race::DrawScale(CDC* pDC, const CRect& client, const FieldGeometry& geometry)
{
    const int x0 = geometry.x0;
    const int s = geometry.nScaleWidth;
    const int b = client.bottom;
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&black);
    // A distance of 0 leaves the lanes without ticks (no step to place them by).
    for (int k = 0; geometry.nStep > 0 && k * geometry.nStep <= s; ++k) {
        // The black line lies one pixel right of the white one, which makes the mark look
        // engraved. LineTo leaves out its end point, so each mark is three pixels high. The loop's
        // test for a step above 0 also keeps it finite, as k * 0 <= 0 would hold forever.
        pDC->SelectObject(&black);
        pDC->MoveTo(x0 + 1 + k * geometry.nStep, b - 18);
        pDC->LineTo(x0 + 1 + k * geometry.nStep, b - 15);
        pDC->SelectObject(&white);
        pDC->MoveTo(x0 + k * geometry.nStep, b - 18);
        pDC->LineTo(x0 + k * geometry.nStep, b - 15);
    }
    pDC->SelectObject(&black);
    // The lines at 1, 45 and 89 bound the two lanes. The pictures are 40 high and start 3 and 47
    // below the client's top, so they fit between the lines.
    for (int y : {1, 45, 89}) {
        pDC->MoveTo(x0, y);
        pDC->LineTo(x0 + s + 1, y);
    }
    pDC->MoveTo(x0 + s + 1, 1);
    pDC->LineTo(x0 + s + 1, 89);
    // The old pen goes back before the two local pens are destroyed, because GDI does not delete a
    // pen that is still selected.
    pDC->SelectObject(pOldPen);
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    const char* letters[] = {"F", "i", "n", "i", "s", "h"};
    for (int i = 0; i < 6; ++i)
        pDC->TextOut(x0 + s + 10, 15 + 10 * i, CString(letters[i]));
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_Computer_Race::DrawScaleLabels(CDC* pDC, const CRect& client, const FieldGeometry& geometry)
{
    const CMOMVX_ComputerRace* pRace = GetSelectedRace();
    if (pRace == nullptr)
        return;
    const int b = client.bottom;
    // On screen the strip under the lanes is cleared before the labels are written, so that text
    // of an earlier race does not show through.
    if (!pDC->IsPrinting())
        pDC->FillSolidRect(CRect(geometry.x0, b - 15, client.right - kScaleRightMargin, b + 1),
                           ::GetSysColor(COLOR_BTNFACE));
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
    pDC->TextOut(217, b - 2, pRace->m_strRecordName);
    pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
    const double d = pRace->m_dValue;
    // Eleven labels stand at the ends and at each tenth: a distance of 2000 gives 0, 200 and so on
    // to 2000, and one of 5 gives 0, 0.5, 1 and so on.
    for (int k = 0; k <= 10; ++k) {
        CString strLabel;
        strLabel.Format("%g", k * d / 10);
        pDC->TextOut(geometry.x0 + 1 + k * geometry.nStep, b - 2, strLabel);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

CBitmap* CPFL_Bar_Computer_Race::GetRacerBitmap(int nRacer)
{
    const CMOPFL* pFile = GetFile();
    const CString strSubDevice = pFile != nullptr ? pFile->GetSubDeviceType() : CString();
    // For a file of another sub-device, or without a file, there is no picture, and DrawRacers
    // passes over the lane.
    if (strSubDevice.CompareNoCase("SDE_ZENTROVA") != 0 && strSubDevice.CompareNoCase("SDE_ZENTROVA_B") != 0)
        return nullptr;
    CBitmap* pBitmap = nRacer == 0 ? &m_computer : &m_rider;
    return pBitmap->GetSafeHandle() != nullptr ? pBitmap : nullptr;
}

// With bAll both racers are drawn, as a full repaint needs; without it, only one whose position
// differs from the last drawn one. The result texts are written either way.
void CPFL_Bar_Computer_Race::DrawRacers(CDC* pDC, const CRect& client, BOOL bAll)
{
    const CMOMVX_ComputerRace* pRace = GetSelectedRace();
    if (pRace == nullptr || FieldContent(client) < 3)
        return;
    const FieldGeometry geometry = GetFieldGeometry(client);
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    for (int i = 0; i < 2; ++i)
        if (!m_results[i].IsEmpty())
            pDC->TextOut(geometry.x0, 46 * i, m_results[i]);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    struct Lane {
        double* pDrawn;
        double dNow;
        int nTop;
    };
    const Lane lanes[2] = {{&m_dDrawnComputerPos, m_dComputerPos, client.top + 3},
                           {&m_dDrawnRiderPos, m_dRiderPos, client.top + 47}};
    for (int i = 0; i < 2; ++i) {
        const Lane& lane = lanes[i];
        CBitmap* pRacer = GetRacerBitmap(i);
        if (pRacer == nullptr || (!bAll && *lane.pDrawn == lane.dNow))
            continue;
        // The tile covers the picture at its last drawn place before the new one is drawn. The two
        // places usually overlap, so the other order would cut into the new picture.
        if (m_tile.GetSafeHandle() != nullptr) {
            CBitmap* pOld = memDC.SelectObject(&m_tile);
            pDC->BitBlt(RacerLeft(*lane.pDrawn, pRace->m_dValue, geometry), lane.nTop, kRacerWidth, kRacerHeight,
                        &memDC, 0, 0, SRCCOPY);
            // Each bitmap is taken out of the memory DC after use, since GDI lets a bitmap be
            // selected into only one DC at a time.
            memDC.SelectObject(pOld);
        }
        CBitmap* pOld = memDC.SelectObject(pRacer);
        pDC->BitBlt(RacerLeft(lane.dNow, pRace->m_dValue, geometry), lane.nTop, kRacerWidth, kRacerHeight, &memDC,
                    0, 0, SRCCOPY);
        memDC.SelectObject(pOld);
    }
    // Stored after both lanes are done, because the lanes point to these fields and need the old
    // values for covering the old picture.
    m_dDrawnComputerPos = m_dComputerPos;
    m_dDrawnRiderPos = m_dRiderPos;
}

void CPFL_Bar_Computer_Race::RepaintRacers()
{
    if (m_hWnd == nullptr)
        return;
    // Draws at once instead of waiting for a paint message, and passes FALSE so that a racer who
    // has not moved is left alone.
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CMyMemDC memDC(&dc, &client, TRUE);
    DrawRacers(&memDC, client, FALSE);
}
