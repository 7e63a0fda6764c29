/*
 * Runs a race page on two threads. The window's thread owns the race lists, ranks and zoom window
 * and handles commands; a timing thread paces the countdown and the ticks and reports by posting
 * WM_RACE_NOTIFY. OnRaceNotify updates positions where needed and passes the code on to the bars
 * and pages of the same frame. What stage the race is in is kept as state bits in the CMORFL that
 * both threads use. The timing thread holds plain pointers to the race file and its racers, so it
 * has to be joined through StopTimingThread before either goes away.
 */
#include "race/CRFL_View.h"

#include "config/CMOMVX_Colors.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CCommunicationZentRova.h"
#include "device/CCommunicationZentRovaB.h"
#include "device/CMorvexCommunication.h"
#include "device/CPersonComHelper.h"
#include "model/CMORuntimeClasses.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/base/Timing.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/MessageBox.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "race/CRFLDialogs.h"
#include "race/CRFL_Bar.h"
#include "race/CRFL_Document.h"
#include "res/resource.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Person.h"
#include "views/CChildFrameHost.h"
#include "views/CPFLDialogs.h"
#include "views/documents/CMorvexCldFrm.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(CRFL_View, CMorvexView)

const RaceZoomLevel RaceZoomLevels[RaceZoomLevelCount] = {
    {"50m", 50},     {"100m", 100},     {"200m", 200},     {"500m", 500},         {"1000m", 1000},
    {"2000m", 2000}, {"5000m", 5000}, {"10000m", 10000}, {"Whole race", 65535},
};

namespace {

constexpr ULONGLONG kMonitorKind = 256;
constexpr ULONGLONG kRecallKind = 512;
constexpr int kModelA = 1;
constexpr int kModelB = 2;
constexpr DWORD kPassWait = 20;
constexpr DWORD kReplayWait = 50;
constexpr DWORD kModelBSendWait = 200;
constexpr DWORD kReadyWait = 100;
// Up to 101 tests, each failed one followed by a 100 ms wait, give model B about 10.1 seconds to
// report ready.
constexpr int kReadyTests = 101;
constexpr int kPrepareCommand = 77;
constexpr int kPositionCommand = 78;
constexpr int kPreparePayload = 9;
constexpr int kPositionPayload = 7;
constexpr DWORD kSetupChangedColours = 0x04;
constexpr int kSetupRacePage = 2380;

// The page's colours without the colour collection: background, selected
// background, text and lines, and the semaphore's three dot colours.
constexpr DWORD kDefaultRaceColors[6] = {RGB(0, 0, 0),     RGB(0, 0, 128), RGB(255, 255, 255),
                                         RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0)};

// Zoom commands in level order.
constexpr UINT kZoomCommands[7] = {3023, 3024, 3026, 3027, 3025, 3028, 3029};
constexpr UINT kZoomWhole = 3030;
constexpr UINT kZoomIn = 3031;
constexpr UINT kZoomOut = 3032;

// Children of other types are skipped. No file and a file without racers both give an empty list,
// for which the all_of tests in this file come out true.
std::vector<CMORFL_Person*> RacersOf(const CMORFL* pFile)
{
    std::vector<CMORFL_Person*> racers;
    if (pFile == nullptr)
        return racers;
    for (int i = 0; i < pFile->GetChildCount(); ++i)
        if (auto* pRacer = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)))
            racers.push_back(pRacer);
    return racers;
}

CMorvexCommunication* CommunicationOf(const CMORFL_Person* pRacer)
{
    auto* pHelper = dynamic_cast<CPersonComHelper*>(pRacer->GetComHelper());
    return pHelper != nullptr ? pHelper->GetHolder().GetCommunication() : nullptr;
}

// Model B is tested first, so an object that passes both casts counts as B. A racer without a bike
// gives a null pointer, which fails both casts and returns 0.
int ModelOf(const CMorvexCommunication* pCommunication)
{
    if (dynamic_cast<const CCommunicationZentRovaB*>(pCommunication) != nullptr)
        return kModelB;
    if (dynamic_cast<const CCommunicationZentRova*>(pCommunication) != nullptr)
        return kModelA;
    return 0;
}

LONGLONG Counter()
{
    LARGE_INTEGER value{};
    ::QueryPerformanceCounter(&value);
    return value.QuadPart;
}

// nNextTick holds the time of the last tick; the next one is due a full second after it. At
// 10,000,000 counts per second, 9,999,999 counts give 999 and are too early, 10,000,000 give 1000
// and are due. A base in the future gives a negative result and is not due.
BOOL TickDue(LONGLONG nNow, LONGLONG nNextTick, LONGLONG nFrequency)
{
    return (nNow - nNextTick) * 1000 / nFrequency >= 1000;
}

} // namespace

// ---- CRaceEventClock ---------------------------------------------------------

BOOL CRaceEventClock::Wait(DWORD dwMilliseconds)
{
    // TRUE means the full time went by, FALSE that Wake was called. The flag stays set until
    // Rearm, so a wake that comes before the wait is not lost and later waits return at once. The
    // predicate also sees off spurious wake-ups.
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_condition.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), [this] { return m_bWoken; })
               ? FALSE
               : TRUE;
}

void CRaceEventClock::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bWoken = true;
    }
    m_condition.notify_all();
}

// Called before a new thread starts; with the flag left from the last stop the first Wait would
// end that thread at once.
void CRaceEventClock::Rearm()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bWoken = false;
}

// ---- CRFL_View -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRFL_View, CMorvexView)
    ON_COMMAND(3020, &CRFL_View::OnStartRace)
    ON_UPDATE_COMMAND_UI(3020, &CRFL_View::OnUpdateStartRace)
    ON_COMMAND(3021, &CRFL_View::OnStopRace)
    ON_UPDATE_COMMAND_UI(3021, &CRFL_View::OnUpdateStopRace)
    ON_COMMAND(3035, &CRFL_View::OnSaveRace)
    ON_UPDATE_COMMAND_UI(3035, &CRFL_View::OnUpdateSaveRace)
    ON_COMMAND(3034, &CRFL_View::OnRaceComment)
    ON_UPDATE_COMMAND_UI(3034, &CRFL_View::OnUpdateIdleOnly)
    ON_COMMAND(3019, &CRFL_View::OnEditRaceModules)
    ON_UPDATE_COMMAND_UI(3019, &CRFL_View::OnUpdateIdleOnly)
    ON_COMMAND(ID_SETUP, &CRFL_View::OnRaceSetup)
    ON_UPDATE_COMMAND_UI(ID_SETUP, &CRFL_View::OnUpdateIdleOnly)
    ON_COMMAND(3012, &CRFL_View::OnExportRacers)
    ON_COMMAND(3039, &CRFL_View::OnRefresh)
    ON_COMMAND(2506, &CRFL_View::OnToggleToolbar)
    ON_UPDATE_COMMAND_UI(2506, &CRFL_View::OnUpdateToggleToolbar)
    ON_COMMAND_RANGE(3023, 3032, &CRFL_View::OnZoom)
    ON_UPDATE_COMMAND_UI_RANGE(3023, 3032, &CRFL_View::OnUpdateZoom)
    ON_WM_TIMER()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_RACE_NOTIFY, &CRFL_View::OnRaceNotify)
    ON_MESSAGE(WM_RACE_SEMAPHORE, &CRFL_View::OnRaceSemaphore)
END_MESSAGE_MAP()

CRFL_View::CRFL_View(ULONGLONG nDocumentKind, ULONGLONG nViewType)
    : CMorvexView(nDocumentKind, nViewType), m_pClock(std::make_unique<CRaceEventClock>())
{
    LARGE_INTEGER frequency{};
    m_bHighResTimer = ::QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0;
    // Without a counter the frequency becomes 1, because TickDue and the replay clock divide by
    // it.
    m_nFrequency = m_bHighResTimer ? frequency.QuadPart : 1;
    if (!m_bHighResTimer)
        ::MessageBox(nullptr, GetResourceString(IDS_RFL_NO_HIGHRES_TIMER), "ERROR", MB_OK);
    std::copy(std::begin(kDefaultRaceColors), std::end(kDefaultRaceColors), m_colors);
    m_rcClient.SetRectEmpty();
}

CRFL_View::~CRFL_View()
{
    // Whichever frame is active: the thread must not outlive the view.
    StopTimingThread();
    DeleteRacePensAndBrushes();
}

CRFL_Document* CRFL_View::GetRaceDocument() const
{
    return m_pDocument != nullptr ? m_pDocument : dynamic_cast<CRFL_Document*>(GetDocument());
}

CMORFL* CRFL_View::GetRaceFile() const
{
    CRFL_Document* pDocument = GetRaceDocument();
    return pDocument != nullptr ? pDocument->GetRaceFile() : nullptr;
}

double CRFL_View::GetRaceDistance() const
{
    const CMORFL* pFile = GetRaceFile();
    return pFile != nullptr ? pFile->m_dValue : 0.0;
}

void CRFL_View::SetRaceClock(std::unique_ptr<CRaceClock> pClock)
{
    // The running thread keeps the clock it waits on.
    if (pClock != nullptr && !m_thread.joinable())
        m_pClock = std::move(pClock);
}

// ---- CMorvexView overrides -----------------------------------------------------

void CRFL_View::OnInitialUpdate()
{
    CMorvexView::OnInitialUpdate();
    // BindObjects comes before ApplySetup, whose zoom level is derived from the distance of the
    // bound race, and it also sets the window handle that Post needs. The idle timer starts last,
    // when pens and settings are in place.
    BindObjects();
    ApplySetup();
    CreateRacePensAndBrushes();
    ReadRaceSettings();
    SetTimer(IdleCheckTimer, IdleCheckPeriod, nullptr);
}

// m_bActive is set before the broadcast and the focus change and cleared on leaving; OnKillFocus
// looks at it and stays quiet for a page that was already deactivated.
void CRFL_View::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate && m_bInitialised) {
        if (CRFL_Document* pDocument = GetRaceDocument())
            pDocument->SetTitle(pDocument->GetTitle());
        m_bActive = TRUE;
        BroadcastUpdate(FALSE, 0, 0, UPD_RACE_VIEW_ACTIVATED);
        SetFocus();
    } else if (!bActivate) {
        m_bActive = FALSE;
    }
    CMorvexView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CRFL_View::OnDraw(CDC* pDC)
{
    GetClientRect(&m_rcClient);
    CMorvexView::OnDraw(pDC);
}

void CRFL_View::ApplySetup()
{
    InitZoomLevel();
    CMorvexView::ApplySetup();
}

void CRFL_View::BindObjects()
{
    CMorvexView::BindObjects();
    m_pDocument = dynamic_cast<CRFL_Document*>(GetDocument());
    m_hPostTarget = m_hWnd;
}

BOOL CRFL_View::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
        SetFocus();
        return TRUE;
    }
    return CMorvexView::PreTranslateMessage(pMsg);
}

void CRFL_View::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                            INT_PTR nValue5)
{
    CMorvexView::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if (nCode < UPD_SETUP_CHANGED || nCode > UPD_REPLAY_RACER_FINISHED)
        return;
    CMORFL* pFile = GetRaceFile();
    switch (nCode) {
    case UPD_SETUP_CHANGED:
        ReadRaceSettings();
        break;
    case UPD_ZONES_EDITED:
        if (CRFL_Document* pDocument = GetRaceDocument())
            if (auto* pFiles = dynamic_cast<CMOFiles*>(pDocument->m_pObjectTree))
                pFiles->UpdateModulesForWorkingMode();
        break;
    case UPD_RACE_VIEW_ACTIVATED:
    case UPD_RACE_VIEW_DEACTIVATED:
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    case UPD_RACE_MONITOR_VIEW_READY:
    case UPD_RACE_RECALL_VIEW_READY:
        ApplyZoom(TRUE);
        break;
    case UPD_RACE_RESET:
    case UPD_RACE_DOCUMENT_CLOSING:
        if (pFile != nullptr)
            pFile->SetRaceState(RACESTATE_FINISHED, TRUE);
        // The thread is joined inside this call, so once the broadcast returns it no longer uses
        // the race file.
        StopTimingThread();
        break;
    case UPD_RACER_FINISHED:
    case UPD_REPLAY_RACER_FINISHED:
        // A monitor listens to the live code and every other kind to the replay code; the crossed
        // pairs are dropped.
        if ((nCode == UPD_RACER_FINISHED) == (IsMonitor() != FALSE))
            OnRacerDone(reinterpret_cast<CMORFL_Person*>(nValue1), nValue2, nValue3);
        break;
    default:
        break;
    }
}

void CRFL_View::OnRacerDone(CMORFL_Person* pRacer, INT_PTR nSecond, INT_PTR nLast)
{
    // The pointer arrives as a plain number from a broadcast, so it is compared with the file's
    // own racers before anything is read through it. That also drops the racers of another open
    // race.
    const std::vector<CMORFL_Person*> all = RacersOf(GetRaceFile());
    if (pRacer == nullptr || std::find(all.begin(), all.end(), pRacer) == all.end())
        return;
    if ((nSecond == 1 || nSecond == 2) && nLast == 0) {
        if (std::find(m_disqualified.begin(), m_disqualified.end(), pRacer) == m_disqualified.end())
            m_disqualified.push_back(pRacer);
    } else if (nSecond == 0 && nLast == 0) {
        // A disqualified racer never stands among the finishers.
        if (pRacer->m_bDisqualified ||
            std::find(m_finished.begin(), m_finished.end(), pRacer) != m_finished.end())
            return;
        auto timeOf = [](const CMORFL_Person* p) {
            const CMORFL_AnalyseModule* pTime = p->GetTimeModule();
            return pTime != nullptr ? pTime->m_dCurrentValue : 0.0;
        };
        const double dTime = timeOf(pRacer);
        // Inserted before the first finisher with a larger time, so the list stays sorted and
        // equal times keep their order of arrival: a second 63 goes behind the first. A racer
        // without a time module counts as 0.0 and goes ahead of those with a time.
        auto it = std::find_if(m_finished.begin(), m_finished.end(),
                               [&](const CMORFL_Person* p) { return timeOf(p) > dTime; });
        m_finished.insert(it, pRacer);
    } else {
        return;
    }
    RankRacingRacers();
    CheckRaceEnd();
}

// ---- Settings and state ------------------------------------------------------------

void CRFL_View::ReadRaceSettings()
{
    if (g_pMPA_ParametersSet == nullptr) {
        m_bBeepOnStart = FALSE;
        m_bSemaphoreAfterFinish = FALSE;
        return;
    }
    m_bBeepOnStart = g_pMPA_ParametersSet->GetParameterInt("Setup_Race_BeepOnStart") != 0;
    m_bSemaphoreAfterFinish = g_pMPA_ParametersSet->GetParameterInt("Setup_Race_SemaphoreAfterFinish") != 0;
}

// This is more than a query: when it answers TRUE it also clears the file's modified mark, and the
// menu updates call it. A race without racers counts as all disqualified, so Start stays disabled
// for it.
BOOL CRFL_View::AllRacersDisqualified()
{
    CMORFL* pFile = GetRaceFile();
    const std::vector<CMORFL_Person*> racers = RacersOf(pFile);
    const BOOL bAll = std::all_of(racers.begin(), racers.end(), [](const CMORFL_Person* p) {
        return p->m_bDisqualified != FALSE;
    });
    if (bAll && pFile != nullptr)
        pFile->SetModified(FALSE, TRUE, FALSE);
    return bAll;
}

// ---- Commands ------------------------------------------------------------------------

void CRFL_View::OnStartRace()
{
    CMORFL* pFile = GetRaceFile();
    if (pFile == nullptr || pFile->TestRaceState(RACESTATE_START_REQUESTED))
        return;
    // The menu may be stale: the same rule as its enabling.
    const BOOL bAllowed = IsMonitor() ? !pFile->TestRaceState(RACESTATE_START_REQUESTED | RACESTATE_RUNNING |
                                                              RACESTATE_SETTLING | RACESTATE_FINISHED)
                                      : !pFile->TestRaceState(RACESTATE_RUNNING);
    if (!bAllowed || (!IsMonitor() && !IsRecall()))
        return;
    // The request bit is set before anything else, which blocks a second start and stops the idle
    // check while the countdown runs.
    pFile->SetRaceState(RACESTATE_START_REQUESTED, TRUE);
    ResetRaceLists();
    ApplyZoom(FALSE);
    BroadcastUpdate(FALSE, -1, -1, UPD_RACE_START);
    // A thread that has ended by itself stays joinable until StopTimingThread, so the countdown is
    // set up only when the last one was joined. The values are written before the thread starts
    // reading them.
    if (!m_thread.joinable()) {
        m_nCountdown = 7;
        m_nTickToggle = 0;
        StartTimingThread();
    }
    m_nRunning = 1;
}

void CRFL_View::OnUpdateStartRace(CCmdUI* pCmdUI)
{
    const CMORFL* pFile = GetRaceFile();
    BOOL bEnable = FALSE;
    if (pFile != nullptr) {
        if (IsMonitor())
            bEnable = !pFile->TestRaceState(RACESTATE_START_REQUESTED | RACESTATE_RUNNING | RACESTATE_SETTLING |
                                            RACESTATE_FINISHED) &&
                      !AllRacersDisqualified();
        else if (IsRecall())
            bEnable = !pFile->TestRaceState(RACESTATE_RUNNING) && !AllRacersDisqualified();
    }
    pCmdUI->Enable(bEnable);
}

void CRFL_View::OnStopRace()
{
    StopRace(TRUE, TRUE, FALSE);
}

void CRFL_View::OnUpdateStopRace(CCmdUI* pCmdUI)
{
    const CMORFL* pFile = GetRaceFile();
    pCmdUI->Enable(pFile != nullptr && pFile->TestRaceState(RACESTATE_RUNNING));
}

// bForce is for a start that failed: the running bit was not set yet, and without the flag the
// race would be left waiting in the requested state.
void CRFL_View::StopRace(BOOL bUpdateZoom, BOOL bAsk, BOOL bForce)
{
    CMORFL* pFile = GetRaceFile();
    if (pFile == nullptr)
        return;
    if (!bForce && !pFile->TestRaceState(RACESTATE_RUNNING))
        return;
    if (bAsk && AskQuestionById(IDS_RFL_BREAK_RACE, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    ResetRaceLists();
    pFile->SetRaceState(RACESTATE_STOPPED, TRUE);
    StopTimingThread();
    if (bUpdateZoom)
        ApplyZoom(TRUE);
    BroadcastUpdate(FALSE, -1, -1, IsMonitor() ? UPD_RACE_STOPPED : UPD_REPLAY_STOPPED);
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    if (m_hWnd != nullptr)
        SetFocus();
    pFile->SetRaceState(RACESTATE_SETTLING, TRUE);
    // One shot: bit 8 goes 3 s after the stop, with no wait on this thread.
    if (m_hWnd != nullptr)
        SetTimer(SettleTimer, SettleTime, nullptr);
}

// Runs on the window's thread, as it joins the timing thread; called from that thread it would
// wait for itself. A race already stopped or finished is left alone, so the end is announced once.
void CRFL_View::CheckRaceEnd()
{
    CMORFL* pFile = GetRaceFile();
    if (pFile == nullptr || pFile->TestRaceState(RACESTATE_STOPPED | RACESTATE_FINISHED))
        return;
    const std::vector<CMORFL_Person*> racers = RacersOf(pFile);
    // A racer is done by its own flags or by standing in one of the lists; the lists are asked as
    // well because OnRacerDone changes them without touching the flags.
    auto isDone = [this](const CMORFL_Person* p) {
        return p->m_bFinished || p->m_bDisqualified ||
               std::find(m_disqualified.begin(), m_disqualified.end(), p) != m_disqualified.end() ||
               std::find(m_finished.begin(), m_finished.end(), p) != m_finished.end();
    };
    if (!std::all_of(racers.begin(), racers.end(), isDone))
        return;
    pFile->SetRaceState(RACESTATE_FINISHED, TRUE);
    StopTimingThread();
    ApplyZoom(TRUE);
    BroadcastUpdate(FALSE, -1, -1, IsMonitor() ? UPD_RACE_ALL_FINISHED : UPD_REPLAY_ALL_FINISHED);
    if (m_bSemaphoreAfterFinish && m_hWnd != nullptr)
        PostMessage(WM_RACE_SEMAPHORE, 0, 0);
}

void CRFL_View::OnSaveRace()
{
    CRFL_Document* pDocument = GetRaceDocument();
    if (pDocument == nullptr || pDocument->m_pObjectTree == nullptr)
        return;
    CWaitCursor wait;
    try {
        pDocument->m_pObjectTree->Save();
    } catch (CException* e) {
        // The file was rolled back to its last save; the race stays here.
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    }
}

void CRFL_View::OnUpdateSaveRace(CCmdUI* pCmdUI)
{
    CRFL_Document* pDocument = GetRaceDocument();
    const CMORFL* pFile = GetRaceFile();
    BOOL bEnable = FALSE;
    // A live race can be saved once it is finished, a recalled one whenever it was changed. The
    // modified test is made first because AllRacersDisqualified may clear that mark.
    if (pDocument != nullptr && pFile != nullptr && pDocument->m_pObjectTree != nullptr &&
        pDocument->m_pObjectTree->IsModified(TRUE)) {
        if (IsMonitor())
            bEnable = pFile->TestRaceState(RACESTATE_FINISHED) && !AllRacersDisqualified();
        else
            bEnable = !AllRacersDisqualified();
    }
    pCmdUI->Enable(bEnable);
}

void CRFL_View::OnUpdateIdleOnly(CCmdUI* pCmdUI)
{
    const CMORFL* pFile = GetRaceFile();
    pCmdUI->Enable(pFile != nullptr && !pFile->TestRaceState(RACESTATE_START_REQUESTED | RACESTATE_RUNNING));
}

void CRFL_View::OnRaceComment()
{
    CMORFL* pFile = GetRaceFile();
    CRFLDialogs* pDialogs = CRFLDialogs::Get();
    if (pFile == nullptr || pDialogs == nullptr)
        return;
    CWaitCursor wait;
    CString strText = pFile->m_strComment;
    if (pDialogs->RunComment(strText, GetResourceString(IDS_RFL_COMMENT_TITLE), this) == IDOK)
        pFile->SetValueById(RFLVALUE_COMMENT, &strText, TRUE);
}

void CRFL_View::OnEditRaceModules()
{
    CMORFL* pFile = GetRaceFile();
    CRFLDialogs* pDialogs = CRFLDialogs::Get();
    const std::vector<CMORFL_Person*> racers = RacersOf(pFile);
    if (pDialogs == nullptr || racers.empty() || racers.front()->GetModules() == nullptr)
        return;
    CWaitCursor wait;
    CMORFL_Person* pRacer = racers.front();
    CMORFL_AnalyseModules* pModules = pRacer->GetModules();
    // The dialog works on a clone, so Cancel just deletes it and the racer's list is untouched.
    // Only the first racer's modules are edited.
    CMorvexObj* pCopy = CloneObject(pModules, TRUE, nullptr, FALSE, TRUE);
    if (pCopy == nullptr)
        return;
    if (pDialogs->RunEditRaceModules(pCopy, pFile->GetSubDeviceType(), this) != IDOK) {
        delete pCopy;
        return;
    }
    // The racer's module references go with the list they point into.
    pRacer->ForgetModules();
    pCopy->SetTreeItem(nullptr);
    // The new list has to be in place before CollectModules sets the racer's references up again;
    // the first broadcast goes out between the two, the second when the references are back.
    pRacer->ReplaceChildAt(pCopy, pRacer->IndexOfChild(pModules), TRUE);
    BroadcastUpdate(FALSE, -1, -1, UPD_RACE_MODULES_EDITED);
    pRacer->CollectModules();
    BroadcastUpdate(FALSE, -1, -1, UPD_RACE_PARAMETERS_EDITED);
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->RefillRaceDirectoriesTree();
}

void CRFL_View::OnRaceSetup()
{
    OpenRaceSetup();
}

void CRFL_View::OpenRaceSetup()
{
    CRFLDialogs* pDialogs = CRFLDialogs::Get();
    if (pDialogs == nullptr)
        return;
    DWORD dwChanges = 0;
    if (pDialogs->OpenRaceSetup(GetRaceFile(), kSetupRacePage, dwChanges) != IDOK)
        return;
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    BroadcastUpdate(TRUE, -1, -1, UPD_APPLY_BAR_SETUP);
    if (dwChanges & SetupChangedGroup19)
        BroadcastUpdate(TRUE, -1, -1, 19);
    if (dwChanges & SetupChangedGroup18)
        BroadcastUpdate(TRUE, -1, -1, 18);
    if (dwChanges & kSetupChangedColours) {
        CreateRacePensAndBrushes();
        BroadcastUpdate(FALSE, -1, -1, UPD_RACE_COLOURS_CHANGED);
    }
}

void CRFL_View::OnExportRacers()
{
    CMORFL* pFile = GetRaceFile();
    if (CRFLDialogs* pDialogs = CRFLDialogs::Get(); pDialogs != nullptr && pFile != nullptr)
        pDialogs->RunExportRacers(pFile, this);
}

void CRFL_View::OnRefresh()
{
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    if (m_hWnd != nullptr)
        SetFocus();
}

void CRFL_View::OnToggleToolbar()
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->ShowToolbar(m_nToolbarId, -1);
}

void CRFL_View::OnUpdateToggleToolbar(CCmdUI* pCmdUI)
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    pCmdUI->SetCheck(pHost != nullptr && pHost->IsToolbarVisible(m_nToolbarId) ? 1 : 0);
}

void CRFL_View::OnZoom(UINT nId)
{
    if (nId == kZoomIn) {
        ZoomStep(FALSE);
    } else if (nId == kZoomOut) {
        ZoomStep(TRUE);
    } else if (nId == kZoomWhole) {
        m_nZoomLevel = RaceZoomWholeRace;
    } else {
        // The index in the table is the level and does not follow the order of the numbers: 3025
        // stands at index 4, which is the 1000 m level. The 10000 m level has no command here and
        // is reached by stepping or from InitZoomLevel. An unknown id leaves the level as it was.
        for (int i = 0; i < 7; ++i)
            if (kZoomCommands[i] == nId)
                m_nZoomLevel = i;
    }
    ApplyZoom(FALSE);
}

void CRFL_View::OnUpdateZoom(CCmdUI* pCmdUI)
{
    const double dDistance = GetRaceDistance();
    const UINT nId = pCmdUI->m_nID;
    if (nId == kZoomIn) {
        pCmdUI->Enable(m_nZoomLevel > 0);
        return;
    }
    if (nId == kZoomOut) {
        pCmdUI->Enable(m_nZoomLevel < RaceZoomWholeRace && dDistance > RaceZoomLevels[m_nZoomLevel].nMetres);
        return;
    }
    int nLevel = -1;
    if (nId == kZoomWhole)
        nLevel = RaceZoomWholeRace;
    for (int i = 0; i < 7; ++i)
        if (kZoomCommands[i] == nId)
            nLevel = i;
    if (nLevel < 0)
        return;
    pCmdUI->SetCheck(nLevel == m_nZoomLevel ? 1 : 0);
    // The whole-race item is offered only when no fixed level shows the race exactly. For 1500 m
    // the 1000 m item and the whole race are enabled and 2000 m is not; for 2000 m the 2000 m item
    // takes the place of the whole race.
    pCmdUI->Enable(nLevel == RaceZoomWholeRace ? IsRaceDistanceNotAZoomLevel()
                                               : dDistance >= RaceZoomLevels[nLevel].nMetres);
}

// ---- Window messages ----------------------------------------------------------------

void CRFL_View::OnTimer(UINT_PTR nIDEvent)
{
    CMORFL* pFile = GetRaceFile();
    if (nIDEvent == IdleCheckTimer) {
        // Only a monitor between races: during the countdown the timing
        // thread talks to the bikes.
        if (IsMonitor() && pFile != nullptr &&
            !pFile->TestRaceState(RACESTATE_START_REQUESTED | RACESTATE_RUNNING))
            PostMessage(WM_RACE_NOTIFY, UPD_RACE_IDLE_CHECK, 0);
        return;
    }
    if (nIDEvent == SettleTimer) {
        // SetTimer repeats until it is killed; killing it on the first tick makes it a one-shot.
        // Clearing the bit then lets a monitor be started again.
        KillTimer(SettleTimer);
        if (pFile != nullptr)
            pFile->ClearRaceState(RACESTATE_SETTLING, FALSE);
        return;
    }
    CMorvexView::OnTimer(nIDEvent);
}

void CRFL_View::OnKillFocus(CWnd* pNewWnd)
{
    if (m_bActive)
        BroadcastUpdate(FALSE, -1, -1, UPD_RACE_VIEW_DEACTIVATED);
    CMorvexView::OnKillFocus(pNewWnd);
}

void CRFL_View::OnDestroy()
{
    // The join comes first: the thread posts to m_hPostTarget and uses m_pSemaphore, and both are
    // cleared below.
    StopTimingThread();
    m_hPostTarget = nullptr;
    // The frame deletes its bars only after this page is gone.
    m_pSemaphore = nullptr;
    if (auto* pFrame = dynamic_cast<CMorvexCldFrm*>(GetParentFrame()))
        for (CMorvexControlBar* pBar : pFrame->GetBars())
            if (auto* pRaceBar = dynamic_cast<CRFL_Bar*>(pBar); pRaceBar != nullptr && pRaceBar->GetRaceView() == this)
                pRaceBar->ForgetRaceView();
    CMorvexView::OnDestroy();
}

LRESULT CRFL_View::OnRaceNotify(WPARAM wParam, LPARAM lParam)
{
    const int nCode = static_cast<int>(wParam);
    // Posted by PrepareBikes as it gives up. The stop is forced and does not ask, since the race
    // has not begun.
    if (nCode == StartFailedCode) {
        ShowInfoMessageById(IDS_RFL_ERROR_BY_STARTING, this, FALSE);
        StopRace(TRUE, FALSE, TRUE);
        return 0;
    }
    // Positions are brought up to date before the code is passed on, so the bars and pages see the
    // new ranks.
    if (nCode == UPD_RACE_POSITIONS)
        UpdatePositions();
    NotifyOwnFrame(nCode, static_cast<INT_PTR>(lParam));
    if (m_bReplayStepped) {
        m_bReplayStepped = FALSE;
        UpdatePositions();
    }
    return 0;
}

LRESULT CRFL_View::OnRaceSemaphore(WPARAM, LPARAM)
{
    if (CRFLDialogs* pDialogs = CRFLDialogs::Get())
        pDialogs->RunResultBoard(1, this);
    return 0;
}

void CRFL_View::NotifyOwnFrame(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3)
{
    if (m_pParentFrame == nullptr)
        return;
    m_pParentFrame->BroadcastToBars(static_cast<DWORD>(-1), static_cast<DWORD>(-1), nCode, nValue1, nValue2,
                                    nValue3);
    std::vector<CBroadcastReceiver*> views;
    m_pParentFrame->CollectPageViews(views);
    for (CBroadcastReceiver* pView : views)
        pView->OnBroadcast(nCode, nValue1, nValue2, nValue3, 0, 0);
}

// ---- Timing thread ----------------------------------------------------------------

void CRFL_View::StartTimingThread()
{
    // m_thread must not be joinable here, as assigning to a std::thread that is still joinable
    // ends the program. The thread gets its own list of racers and models and a copy of the
    // distance, but plain pointers to the race file and the racers.
    std::vector<RacerLink> links;
    const std::vector<CMORFL_Person*> racers = RacersOf(GetRaceFile());
    for (CMORFL_Person* pRacer : racers) {
        RacerLink link;
        link.pRacer = pRacer;
        std::lock_guard<std::recursive_mutex> lock(pRacer->GetComHelperLock());
        link.nModel = ModelOf(CommunicationOf(pRacer));
        links.push_back(link);
    }
    // Both have to be done before the thread is created: a flag left woken or a zero in m_nRunning
    // would end it at once.
    m_pClock->Rearm();
    m_nRunning = 1;
    m_thread = std::thread(&CRFL_View::RaceThreadProc, this, std::move(links), GetRaceFile(), GetRaceDistance(),
                           static_cast<int>(racers.size()));
}

// Takes no lock. Unlike HasHolder and SendToRacer it leaves the racer's com helper lock to the
// caller, who needs the returned pointer to stay valid.
CMorvexCommunication* CRFL_View::RacerCommunication(const CMORFL_Person* pRacer)
{
    return pRacer != nullptr ? CommunicationOf(pRacer) : nullptr;
}

BOOL CRFL_View::HasHolder(CMORFL_Person* pRacer)
{
    if (pRacer == nullptr)
        return FALSE;
    std::lock_guard<std::recursive_mutex> lock(pRacer->GetComHelperLock());
    return CommunicationOf(pRacer) != nullptr;
}

BOOL CRFL_View::SendToRacer(CMORFL_Person* pRacer, int nCommand, const BYTE* pPayload, int nLength, int nCopies)
{
    if (pRacer == nullptr)
        return FALSE;
    // The lock is held from the lookup to the last copy. TRUE says that the commands were handed
    // over; the result of a single SendCommand is not looked at.
    std::lock_guard<std::recursive_mutex> lock(pRacer->GetComHelperLock());
    CMorvexCommunication* pCommunication = CommunicationOf(pRacer);
    if (pCommunication == nullptr)
        return FALSE;
    for (int n = 0; n < nCopies; ++n)
        pCommunication->SendCommand(FALSE, nCommand, FALSE, pPayload, nLength);
    return TRUE;
}

// Can be called twice in a row, but from the window's thread. Do not hold a racer's com helper
// lock here: the timing thread may be waiting for it in SendToRacer, and the join would not
// return.
void CRFL_View::StopTimingThread()
{
    m_nRunning = 0;
    if (!m_thread.joinable())
        return;
    m_pClock->Wake();
    m_thread.join();
}

// Posting lets the timing thread go on without waiting for the window. Sending would block it
// while StopTimingThread waits in join, and neither would move.
void CRFL_View::Post(int nCode, int nValue) const
{
    if (m_hPostTarget != nullptr)
        ::PostMessage(m_hPostTarget, WM_RACE_NOTIFY, static_cast<WPARAM>(nCode), static_cast<LPARAM>(nValue));
}

void CRFL_View::RaceThreadProc(std::vector<RacerLink> links, CMORFL* pFile, double dDistance, int nRacers)
{
    if (m_nDocumentKind == kMonitorKind)
        RunMonitorTiming(links, pFile, dDistance, nRacers);
    else if (m_nDocumentKind == kRecallKind)
        RunReplayTiming(pFile);
    m_pClock->OnThreadEnd();
}

// Runs inside the first countdown step. FALSE means that the thread has to end, either because a
// wait was woken or because model B bikes did not report in time; in the second case the window is
// told with StartFailedCode.
BOOL CRFL_View::PrepareBikes(const std::vector<RacerLink>& links, double dDistance, int nRacers,
                             LONGLONG nFrequency, LONGLONG& nNextTick)
{
    // The firmware of both models reads the distance as a float in five
    // septets, byte order swapped (model A's type 6 encoding).
    BYTE payload[kPreparePayload] = {};
    const float fDistance = static_cast<float>(dDistance);
    // The bits are copied, not converted: 1000 m is 0x447A0000 as a float and 0x00007A44 after the
    // byte swap. Five groups of seven bits hold 35 bits, enough for the 32, and fill bytes 2 to 6.
    std::uint32_t nBits = 0;
    std::memcpy(&nBits, &fDistance, sizeof(nBits));
    CMorvexCommunication::SplitSeptets(__builtin_bswap32(nBits), payload + 2);
    payload[1] = 7;
    payload[7] = static_cast<BYTE>(nRacers & 0xFF);

    // The model is judged by the last racer, or by the first with a bike
    // when the last has none.
    int nDecidingModel = 0;
    if (!links.empty() && links.back().nModel != 0)
        nDecidingModel = links.back().nModel;
    else
        for (const RacerLink& link : links)
            if (link.nModel != 0) {
                nDecidingModel = link.nModel;
                break;
            }

    for (const RacerLink& link : links) {
        if (link.nModel == 0 || !HasHolder(link.pRacer))
            continue;
        // Set back to 0 before the command goes out, so a ready mark from an earlier race does not
        // count in the test below.
        link.pRacer->m_nDeviceState = 0;
        if (link.nModel == kModelB) {
            if (!m_pClock->Wait(kModelBSendWait))
                return FALSE;
            SendToRacer(link.pRacer, kPrepareCommand, payload, kPreparePayload, 1);
        } else if (link.nModel == kModelA) {
            SendToRacer(link.pRacer, kPrepareCommand, payload, kPreparePayload, 4);
        }
    }

    // The deciding model picks the wait for the whole field: a mixed race decided by model A waits
    // one second and does not ask the model B racers.
    if (nDecidingModel == kModelB) {
        // A racer whose bike went meanwhile is not waited for.
        auto allReady = [&links] {
            return std::all_of(links.begin(), links.end(), [](const RacerLink& link) {
                return link.nModel != kModelB || link.pRacer->m_nDeviceState == 1 || !HasHolder(link.pRacer);
            });
        };
        BOOL bReady = FALSE;
        for (int nTest = 0; nTest < kReadyTests && !bReady; ++nTest) {
            bReady = allReady();
            if (!bReady && !m_pClock->Wait(kReadyWait))
                return FALSE;
        }
        if (!bReady) {
            Post(StartFailedCode, 0);
            m_nRunning = 0;
            return FALSE;
        }
    } else if (!m_pClock->Wait(1000)) {
        return FALSE;
    }

    for (size_t i = 0; i < links.size(); ++i) {
        const RacerLink& link = links[i];
        if (link.nModel == 0 || !HasHolder(link.pRacer))
            continue;
        // Numbers run down the list: with four racers they are 4, 3, 2, 1. A racer without a bike
        // is skipped, but its number is not given to another.
        payload[0] = static_cast<BYTE>(nRacers - static_cast<int>(i));
        SendToRacer(link.pRacer, kPositionCommand, payload, kPositionPayload, link.nModel == kModelA ? 4 : 1);
        if (!m_pClock->Wait(10))
            return FALSE;
    }
    // The waits above took time, so the tick base is set anew instead of catching up in a burst.
    // It lies 53/30 s back for model A and 11/6 s otherwise. With model A step 6 is therefore due
    // on the next pass and step 5 about 0.23 s after this point; from then on the steps are a
    // second apart.
    nNextTick = Counter() - (nDecidingModel == kModelA ? nFrequency / 30 * 53 : nFrequency / 6 * 11);
    return TRUE;
}

void CRFL_View::RunMonitorTiming(const std::vector<RacerLink>& links, CMORFL* pFile, double dDistance, int nRacers)
{
    const LONGLONG nFrequency = m_nFrequency;
    LONGLONG nNextTick = Counter();
    while (m_nRunning == 1) {
        const LONGLONG nNow = Counter();
        if (TickDue(nNow, nNextTick, nFrequency)) {
            // Advanced by exactly one second and not set to the current time, so the delays of
            // single passes do not add up.
            nNextTick += nFrequency;
            CRaceSemaphore* pSemaphore = m_pSemaphore;
            if (pSemaphore != nullptr && pFile != nullptr && pFile->TestRaceState(RACESTATE_RUNNING))
                pSemaphore->AdvanceTimeLine();
            const int nCountdown = m_nCountdown;
            // m_nCountdown runs 7 (prepare the bikes), 6 to 1 (one step per tick), 0 (go), then -1
            // for the race itself. Short beeps sound from 5 to 1, a long one at the go.
            if (nCountdown == 7) {
                if (!PrepareBikes(links, dDistance, nRacers, nFrequency, nNextTick))
                    return;
                Post(UPD_RACE_COUNTDOWN_TICK, 7);
                Post(UPD_RACE_COUNTDOWN, 7);
                m_nCountdown = 6;
            } else if (nCountdown >= 1) {
                Post(UPD_RACE_COUNTDOWN_TICK, nCountdown);
                Post(UPD_RACE_COUNTDOWN, nCountdown);
                if (m_bBeepOnStart && nCountdown < 6)
                    ::Beep(1500, 50);
                m_nCountdown = nCountdown - 1;
            } else if (nCountdown == 0) {
                if (pSemaphore != nullptr)
                    pSemaphore->ResetElapsed();
                if (pFile != nullptr)
                    pFile->SetRaceState(RACESTATE_RUNNING, TRUE);
                // The running bit is set before the go is posted, so that whoever handles the
                // message finds the race running. The long beep comes after the start counter is
                // taken and does not shift the start.
                m_nRaceStartCounter = Counter();
                Post(UPD_RACE_GO, -1);
                m_nCountdown = -1;
                if (m_bBeepOnStart)
                    ::Beep(1500, 500);
            } else {
                // The toggle starts at 0, so the first tick makes it 1 and the second brings it
                // back to 0: positions go out every other second.
                m_nTickToggle = (m_nTickToggle + 1) % 2;
                if (m_nTickToggle == 0) {
                    Post(UPD_RACE_POSITIONS, 0);
                    Post(UPD_RACE_POSITIONS_SENT, 0);
                }
            }
        }
        if (!m_pClock->Wait(kPassWait))
            return;
    }
}

void CRFL_View::RunReplayTiming(CMORFL* pFile)
{
    const LONGLONG nFrequency = m_nFrequency;
    CRaceSemaphore* pSemaphore = m_pSemaphore;
    if (pSemaphore != nullptr)
        pSemaphore->ResetElapsed();
    if (pFile != nullptr)
        pFile->SetRaceState(RACESTATE_RUNNING, TRUE);
    m_nRaceStartCounter = Counter();
    LONGLONG nNextTick = m_nRaceStartCounter;
    Post(UPD_REPLAY_STARTED, -1);
    int nTicks = 0;
    while (m_nRunning == 1) {
        const LONGLONG nNow = Counter();
        if (TickDue(nNow, nNextTick, nFrequency)) {
            nNextTick += nFrequency;
            if (pSemaphore != nullptr && pFile != nullptr && pFile->TestRaceState(RACESTATE_RUNNING))
                pSemaphore->AdvanceTimeLine();
            if (pFile != nullptr && pFile->TestRaceState(RACESTATE_STOPPED))
                return;
            ++nTicks;
            if (nTicks % 2 == 0)
                Post(UPD_REPLAY_TICK, 1);
        }
        // Hundredths of a second since the start: 25,000,000 counts at 10,000,000 a second give
        // 250. Written before the post below, so the handler finds the fresh value.
        m_nElapsedReplayTime = static_cast<int>(static_cast<double>(nNow - m_nRaceStartCounter) /
                                                (static_cast<double>(nFrequency) / 100.0));
        Post(UPD_REPLAY_TICK, 0);
        if (!m_pClock->Wait(kReplayWait))
            return;
    }
}

// ---- Page data ----------------------------------------------------------------------

void CRFL_View::ResetRaceLists()
{
    m_racers.clear();
    m_disqualified.clear();
    m_finished.clear();
    m_onCourse.clear();
    for (CMORFL_Person* pRacer : RacersOf(GetRaceFile())) {
        pRacer->ResetRaceState();
        if (pRacer->m_bDisqualified)
            m_disqualified.push_back(pRacer);
        else
            m_racers.push_back(pRacer);
    }
    m_dLeaderDistance = 0.0;
    m_dSecondDistance = 0.0;
}

void CRFL_View::UpdatePositions()
{
    for (CMORFL_Person* pRacer : m_racers) {
        // A racer without a distance module keeps the distance it had. The leader's distance can
        // only grow here; ResetRaceLists sets it back and ApplyZoom cuts it at the race distance.
        if (const CMORFL_AnalyseModule* pDistance = pRacer->GetDistanceModule())
            pRacer->m_dCoveredDistance = pDistance->m_dCurrentValue;
        m_dLeaderDistance = std::max(m_dLeaderDistance, pRacer->m_dCoveredDistance);
    }
    RankRacingRacers();
    ApplyZoom(FALSE);
}

void CRFL_View::RankRacingRacers()
{
    m_onCourse.clear();
    for (CMORFL_Person* pRacer : m_racers) {
        if (pRacer->m_bFinished || pRacer->m_bDisqualified ||
            std::find(m_finished.begin(), m_finished.end(), pRacer) != m_finished.end() ||
            std::find(m_disqualified.begin(), m_disqualified.end(), pRacer) != m_disqualified.end())
            continue;
        // Sorted by falling distance; the strict comparison puts a racer behind others of equal
        // distance, so ties keep list order.
        auto it = std::find_if(m_onCourse.begin(), m_onCourse.end(), [pRacer](const CMORFL_Person* p) {
            return p->m_dCoveredDistance < pRacer->m_dCoveredDistance;
        });
        m_onCourse.insert(it, pRacer);
    }
    const int nFinished = static_cast<int>(m_finished.size());
    for (size_t j = 0; j < m_onCourse.size(); ++j) {
        CMORFL_Person* pRacer = m_onCourse[j];
        // Ranks go on after the finishers: with two finished and 800, 650 and 0 m covered, the
        // ranks are 3, 4 and 0. Zero stands for a racer with no distance covered yet.
        pRacer->m_nRank = pRacer->m_dCoveredDistance != 0.0 ? nFinished + static_cast<int>(j) + 1 : 0;
    }
    m_dSecondDistance = m_onCourse.size() >= 2 ? m_onCourse[1]->m_dCoveredDistance : 0.0;
    if (!m_finished.empty())
        m_dSecondDistance = m_finished.front()->m_dCoveredDistance;
}

int CRFL_View::CountRacers() const
{
    return static_cast<int>(RacersOf(GetRaceFile()).size());
}

void CRFL_View::ApplyZoom(BOOL bFlag)
{
    const double dDistance = GetRaceDistance();
    const int nMetres = RaceZoomLevels[std::clamp(m_nZoomLevel, 0, RaceZoomLevelCount - 1)].nMetres;
    m_dZoomWidth = nMetres == 65535 ? dDistance : nMetres;
    const double dOldLeft = m_dLeftEdge;
    const double dOldRight = m_dRightEdge;
    if (dDistance < m_dLeaderDistance)
        m_dLeaderDistance = dDistance;
    if (dDistance < m_dZoomWidth)
        m_dZoomWidth = dDistance;
    // The window follows the leader. In a 2000 m race with a 500 m window, a leader at 300 m gives
    // 0 to 500, one at 1200 m gives 700 to 1200.
    if (m_dZoomWidth > m_dLeaderDistance) {
        m_dLeftEdge = 0.0;
        m_dRightEdge = m_dZoomWidth;
    } else {
        m_dLeftEdge = m_dLeaderDistance - m_dZoomWidth;
        m_dRightEdge = m_dLeaderDistance;
    }
    if (m_dLeftEdge != dOldLeft || m_dRightEdge != dOldRight)
        BroadcastUpdate(FALSE, -1, -1, UPD_RACE_WINDOW_MOVED, bFlag);
}

void CRFL_View::InitZoomLevel()
{
    const double dDistance = GetRaceDistance();
    m_nZoomLevel = RaceZoomWholeRace;
    for (int i = 0; i < RaceZoomWholeRace; ++i)
        if (RaceZoomLevels[i].nMetres == dDistance) {
            m_nZoomLevel = i;
            break;
        }
    const int nMetres = RaceZoomLevels[m_nZoomLevel].nMetres;
    m_dZoomWidth = nMetres == 65535 ? dDistance : nMetres;
}

int CRFL_View::FindZoomLevel(int nMetres)
{
    for (int i = 0; i < RaceZoomLevelCount; ++i)
        if (RaceZoomLevels[i].nMetres == nMetres)
            return i;
    return -1;
}

void CRFL_View::ZoomStep(BOOL bOutward)
{
    const double dDistance = GetRaceDistance();
    if (bOutward) {
        if (m_nZoomLevel >= RaceZoomWholeRace)
            return;
        const int nNext = m_nZoomLevel + 1;
        // Skips a level wider than the race: at 1000 m in a 1500 m race the next level, 2000 m,
        // would show more than there is, so it goes to the whole race. A 5000 m race at 2000 m
        // steps to 5000 m.
        if (dDistance > RaceZoomLevels[m_nZoomLevel].nMetres && dDistance < RaceZoomLevels[nNext].nMetres)
            m_nZoomLevel = RaceZoomWholeRace;
        else
            m_nZoomLevel = nNext;
        return;
    }
    if (m_nZoomLevel != RaceZoomWholeRace) {
        if (m_nZoomLevel > 0)
            --m_nZoomLevel;
        return;
    }
    // Stepping in from the whole race lands on the widest level that fits: 1000 m for a 1500 m
    // race. A race under 50 m gets level 0.
    m_nZoomLevel = 0;
    for (int i = RaceZoomWholeRace - 1; i >= 0; --i)
        if (RaceZoomLevels[i].nMetres <= dDistance) {
            m_nZoomLevel = i;
            break;
        }
}

BOOL CRFL_View::IsRaceDistanceNotAZoomLevel() const
{
    const double dDistance = GetRaceDistance();
    for (const RaceZoomLevel& level : RaceZoomLevels)
        if (level.nMetres == dDistance)
            return FALSE;
    return TRUE;
}

void CRFL_View::CreateRacePensAndBrushes()
{
    // The old GDI objects go first, as creating into a pen or brush that still holds a handle
    // would lose that handle. Colour ids start at 1, so slot 0 takes id 1.
    DeleteRacePensAndBrushes();
    for (int i = 0; i < 6; ++i) {
        if (g_pMOMVX_Colors != nullptr)
            m_colors[i] = g_pMOMVX_Colors->GetColorById(i + 1);
        else
            m_colors[i] = kDefaultRaceColors[i];
        m_pens[i].CreatePen(PS_SOLID, 0, m_colors[i]);
        m_brushes[i].CreateSolidBrush(m_colors[i]);
    }
}

void CRFL_View::DeleteRacePensAndBrushes()
{
    for (CPen& pen : m_pens)
        if (pen.GetSafeHandle() != nullptr)
            pen.DeleteObject();
    for (CBrush& brush : m_brushes)
        if (brush.GetSafeHandle() != nullptr)
            brush.DeleteObject();
}
