/*
 * Records a live ride: packets from a connected device become samples in the signal containers of
 * a new session, values for the live analysis and a moving trace on the plot. Control enters
 * through window messages, timers, commands and broadcasts; a packet is copied out of its slot and
 * its records go one by one to ProcessLiveRecord. A start must lay the ground in order, with the
 * session first, then the container lists, the analysis and the buffers, and m_bMonitoring last,
 * since live packets are dropped until it is set. m_nSample is the position they share: it indexes
 * the buffers and drives the ride time, the sweep and the periodic saves. A stop writes the
 * session's end and trims the buffers before it clears that position.
 */
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include "config/CMOMVX_Devices.h"
#include "controls/chart/plotdefs/CCrossCursor.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "device/CComHelper.h"
#include "device/DeviceMessages.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/MorvexHelpers.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "platform/user/Input.h"
#include "platform/user/Timers.h"
#include "res/resource.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMOPerson.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/analysis/CAnalyseHelper.h"
#include "views/CPFLDialogs.h"
#include "views/CSurfacePlot.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

// The framework creates the view through its runtime class, so the constructor has to stay
// callable without arguments.
IMPLEMENT_DYNCREATE(CPFL_View_Signals_Monitor, CPFL_View_Signals)

BEGIN_MESSAGE_MAP(CPFL_View_Signals_Monitor, CPFL_View_Signals)
    ON_MESSAGE(WM_COMM_PACKET, &CPFL_View_Signals_Monitor::OnCommPacket)
    ON_MESSAGE(WM_COMM_NO_ANSWER, &CPFL_View_Signals_Monitor::OnCommNoAnswer)
    ON_MESSAGE(WM_MONITOR_DEVICE_LOST, &CPFL_View_Signals_Monitor::OnDeviceLost)
    ON_COMMAND(ID_MONITOR_CONNECT, &CPFL_View_Signals_Monitor::OnConnectCmd)
    ON_UPDATE_COMMAND_UI(ID_MONITOR_CONNECT, &CPFL_View_Signals_Monitor::OnUpdateConnectCmd)
    ON_COMMAND(ID_MONITOR_DISCONNECT, &CPFL_View_Signals_Monitor::OnDisconnectCmd)
    ON_UPDATE_COMMAND_UI(ID_MONITOR_DISCONNECT, &CPFL_View_Signals_Monitor::OnUpdateDisconnectCmd)
    ON_COMMAND(ID_MONITOR_TOGGLE, &CPFL_View_Signals_Monitor::OnToggleCmd)
    ON_COMMAND(ID_MONITOR_EDIT_DISPLAY, &CPFL_View_Signals_Monitor::OnEditDisplayCmd)
    ON_UPDATE_COMMAND_UI(ID_MONITOR_EDIT_DISPLAY, &CPFL_View_Signals_Monitor::OnUpdateWhileIdleCmd)
    ON_COMMAND(ID_MONITOR_EDIT_ZONES, &CPFL_View_Signals_Monitor::OnEditZonesCmd)
    ON_UPDATE_COMMAND_UI(ID_MONITOR_EDIT_ZONES, &CPFL_View_Signals_Monitor::OnUpdateWhileIdleCmd)
    ON_COMMAND(ID_MONITOR_REMOTE, &CPFL_View_Signals_Monitor::OnRemoteCmd)
    ON_UPDATE_COMMAND_UI(ID_MONITOR_REMOTE, &CPFL_View_Signals_Monitor::OnUpdateRemoteCmd)
    ON_COMMAND(ID_MONITOR_SENSORS_CHECK, &CPFL_View_Signals_Monitor::OnSensorsCheckCmd)
    ON_UPDATE_COMMAND_UI(ID_MONITOR_SENSORS_CHECK, &CPFL_View_Signals_Monitor::OnUpdateWhileIdleCmd)
    ON_COMMAND(ID_MONITOR_SET_ZERO, &CPFL_View_Signals_Monitor::OnSetZeroCmd)
    ON_UPDATE_COMMAND_UI(ID_MONITOR_SET_ZERO, &CPFL_View_Signals_Monitor::OnUpdateSetZeroCmd)
END_MESSAGE_MAP()

namespace {

// A live record is read as a flat row of 16-bit words, and word i belongs to transfer signal i.
// This count therefore bounds both the copy of a record and the number of signals that can be
// written.
constexpr int kWordsPerRecord = static_cast<int>(sizeof(LiveSampleRecord) / sizeof(std::int16_t));
const CMOID kSessionsObject(CMOPFL_Sessions::TypeId, 0);
const CMOID kSession(CMOPFL_Session::TypeId, 0);
const CMOID kInterval(CMOPFL_Interval::TypeId, 0);
const CMOID kPerson(3460, 9);
// Bars shown with the signals page.
constexpr DWORD kSignalsPageBars = 3952;
constexpr UINT kCalibrationTemplate = 4006;
constexpr UINT kSensorsCheckTemplate = 4016;
constexpr UINT kMonitorSetupPage = 2325;

// Calls f for the descendants that match id and are really of type T; a null root gives no calls.
// The search goes on from the object just visited, so f must not remove or delete it.
template <class T, class F>
void ForEachDescendant(const CMorvexObj* pRoot, const CMOID& id, F&& f)
{
    if (pRoot == nullptr)
        return;
    for (CMorvexObj* p = pRoot->NextDescendant(&id, -1, nullptr); p != nullptr; p = pRoot->NextDescendant(&id, -1, p))
        if (auto* pT = dynamic_cast<T*>(p))
            f(*pT);
}

// The session each rider's ride goes into: the last of each sessions list;
// f gets it and its whole-session interval.
template <class F>
void ForEachRidingSession(const CMorvexObj* pFile, F&& f)
{
    // Only direct children that are sessions count, and a later one replaces an earlier one: with
    // sessions A, B and C, f gets C. A list without sessions is passed over.
    ForEachDescendant<CMorvexObj>(pFile, kSessionsObject, [&](CMorvexObj& sessions) {
        CMOPFL_Session* pLast = nullptr;
        for (int i = 0; i < sessions.GetChildCount(); ++i)
            if (auto* pSession = dynamic_cast<CMOPFL_Session*>(sessions.ChildAt(i)))
                pLast = pSession;
        if (pLast == nullptr)
            return;
        // The whole-session interval is the one whose m_nID is 0. If there is none, f still runs
        // and gets null, so callbacks have to test it.
        CMOPFL_Interval* pWhole = nullptr;
        ForEachDescendant<CMOPFL_Interval>(pLast, kInterval, [&](CMOPFL_Interval& interval) {
            if (interval.m_nID == 0)
                pWhole = &interval;
        });
        f(*pLast, pWhole);
    });
}

} // namespace

CPFL_View_Signals_Monitor::CPFL_View_Signals_Monitor() : CPFL_View_Signals(16) {}

CPFL_View_Signals_Monitor::~CPFL_View_Signals_Monitor()
{
    m_pLiveDC.reset();
}

// Holds nest: OnCommPacket raises the count to 1 and a live packet inside it to 2. Falling back to
// 1 draws nothing, and reaching 0 draws the whole batch once. ProcessLiveRecord draws by itself
// only when the count is 0.
CPFL_View_Signals_Monitor::SweepHold::SweepHold(CPFL_View_Signals_Monitor& view) : m_view(view)
{
    ++m_view.m_nHeldSweeps;
}

CPFL_View_Signals_Monitor::SweepHold::~SweepHold()
{
    if (--m_view.m_nHeldSweeps == 0)
        m_view.DrawSweep();
}

// Null as soon as the document, its helper or the communication is absent. Callers ask for it each
// time they need it instead of keeping the pointer, because handling a packet can change the state
// of the connection.
CMorvexCommunication* CPFL_View_Signals_Monitor::GetCommunication() const
{
    CComHelper* pHelper = m_pMonitorDocument != nullptr ? m_pMonitorDocument->GetComHelper() : nullptr;
    return pHelper != nullptr ? pHelper->GetCommunication() : nullptr;
}

// --- Operations ---------------------------------------------------------------------

int CPFL_View_Signals_Monitor::ReservedMonitorHook(INT_PTR, INT_PTR) { return 0; }
void CPFL_View_Signals_Monitor::RequestDeviceInfo(BOOL) {}
void CPFL_View_Signals_Monitor::ApplyDeviceInfo() {}
void CPFL_View_Signals_Monitor::StopDeviceStream() {}
void CPFL_View_Signals_Monitor::DecodeDeviceInfo(const CommPacketSlot&) {}

void CPFL_View_Signals_Monitor::AskForDeviceInfo(BOOL bQuiet)
{
    if (m_bMonitoring)
        return;
    // The start is noted before the request goes out, so that the answer finds it: OnDevicePacket
    // calls RunPendingAction when device information arrives. During a ride nothing is asked.
    m_nPendingAction = 1;
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->RequestDeviceInfo(bQuiet ? 1 : 0);
}

// Usable information replaces the stored calibration as a whole. Anything else leaves the old
// values and flags as they were, and the warning is given once for this view, however often such a
// message comes.
void CPFL_View_Signals_Monitor::TakeDeviceInfo(const CLiveDeviceInfo& info)
{
    if (info.IsUsable()) {
        m_info = info;
        m_nDeviceId = info.nDeviceId;
        m_bHasDeviceInfo = TRUE;
        m_bHasCrankLength = TRUE;
        return;
    }
    // NaN calibration would reach every force sample of the session, and a
    // message without the fields would write zeros.
    if (!m_bReportedBadDeviceInfo) {
        m_bReportedBadDeviceInfo = TRUE;
        MorvexReportError(CMOPFL_SignalContainer::TypeId, MVX_ERROR_WARNING,
                          info.bComplete ? "The device information holds a crank length or a force coefficient that "
                                           "is not a number, or no force coefficient at all; the previous "
                                           "calibration is kept."
                                         : "The device information does not carry the calibration; the previous "
                                           "calibration is kept.",
                          "");
    }
}

void CPFL_View_Signals_Monitor::TakeCrankLength(double dCrankLength)
{
    // NaN, infinity, zero and negative lengths are refused here, so what is stored can go into the
    // distance coefficient and the person's field without another test.
    if (!std::isfinite(dCrankLength) || dCrankLength <= 0.0)
        return;
    m_info.dCrankLength = dCrankLength;
    // The path of the pedal in one turn, from millimetres to metres: a crank of 172.5 gives 2 * pi
    // * 172.5 / 1000, about 1.084. Only the crank flag is set afterwards; m_bHasDeviceInfo stays
    // as it was, so WriteDeviceInfo leaves the force coefficients alone if no full information has
    // come.
    m_info.dPedalCircumference = 2.0 * 3.14159265358979323846 * dCrankLength / 1000.0;
    m_bHasCrankLength = TRUE;
}

// Copies the stored calibration into the containers of the current lists and the crank length into
// the person's fields. A crank length alone is enough to get in; device number, sensor type and
// force coefficients also need the full device information.
void CPFL_View_Signals_Monitor::WriteDeviceInfo(BOOL bPedalCircumference, BOOL bWholeMillimetres)
{
    if (!m_bHasCrankLength)
        return;
    for (INT_PTR i = 0; m_pContainerLists != nullptr && i < m_pContainerLists->GetSize(); ++i) {
        CMorvexObjArray* pList = m_pContainerLists->GetAt(i);
        for (INT_PTR c = 0; pList != nullptr && c < pList->GetSize(); ++c) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(c));
            if (pContainer == nullptr)
                continue;
            const CString& key = pContainer->m_strCDType;
            if (m_bHasDeviceInfo) {
                pContainer->m_nDeviceID = m_info.nDeviceId;
                pContainer->m_nSensorType = m_info.nSensorType;
            }
            if (m_bHasDeviceInfo && key.CompareNoCase("CD_FORCE") == 0) {
                // Emptied first, because Add appends: a second call would otherwise leave the old
                // coefficients in front of the new ones.
                pContainer->m_Coefficients.RemoveAll();
                for (double dCoefficient : m_info.dForceCoefficients)
                    pContainer->m_Coefficients.Add(dCoefficient);
            } else if (bPedalCircumference &&
                       (key.CompareNoCase("CD_DIST_LEFT_LEG") == 0 || key.CompareNoCase("CD_DIST_RIGHT_LEG") == 0)) {
                pContainer->m_Coefficients.RemoveAll();
                pContainer->m_Coefficients.Add(m_info.dPedalCircumference);
            }
        }
    }
    auto* pFile = dynamic_cast<CMOFile*>(m_pFileObject);
    CMorvexFileSpecialFields* pFields = pFile != nullptr ? pFile->GetSpecialFields() : nullptr;
    if (pFields == nullptr)
        return;
    // The whole-number form cuts the fraction and does not round: 172.5 becomes "172", while the
    // other form gives "172.50".
    CString text;
    if (bWholeMillimetres)
        text.Format("%d", static_cast<int>(m_info.dCrankLength));
    else
        text.Format("%.2f", m_info.dCrankLength);
    ForEachDescendant<CMOPerson>(m_pFileObject, kPerson, [&](CMOPerson& person) {
        // One fields object serves all persons of the file, so it is loaded with this person's
        // bytes before the value is set; otherwise the value would be laid over the fields of the
        // person before.
        pFields->LoadFromBlob(&person.m_specialFieldsBytes);
        pFields->SetValue(SPECIALFIELD_CRANK_RADIUS, text);
    });
}

void CPFL_View_Signals_Monitor::ToggleMonitoring()
{
    if (m_bMonitoring)
        StopMonitoring();
    else
        StartMonitoring();
}

void CPFL_View_Signals_Monitor::StartMonitoring()
{
    StartMonitoringNow();
}

void CPFL_View_Signals_Monitor::RunPendingAction()
{
    // The action is cleared before it runs. The start can open a message box, which keeps messages
    // flowing, and a second device packet arriving meanwhile must not start the same action again.
    // It also means that a start that gives up is not repeated by the next packet.
    const int nAction = m_nPendingAction;
    m_nPendingAction = 0;
    if (nAction == 1)
        StartMonitoringNow();
}

// Keeps list i, transfer signal i and record word i in step, which is what ProcessLiveRecord
// relies on when it stores words[i] in list i.
void CPFL_View_Signals_Monitor::RebuildContainerLists()
{
    if (m_pContainerLists == nullptr)
        m_pContainerLists = new CPFLContainerLists;
    // The inner arrays belong to this view, so they are deleted before RemoveAll drops the
    // pointers to them.
    for (INT_PTR i = 0; i < m_pContainerLists->GetSize(); ++i)
        delete m_pContainerLists->GetAt(i);
    m_pContainerLists->RemoveAll();
    if (m_pFileObject == nullptr || m_pTransferSignals == nullptr)
        return;
    // One list per recorded signal, in the order of the record's words.
    CStringArray keys;
    // An entry that is not a signal still adds a key. Leaving it out would move the later lists
    // down by one and file their samples under the wrong signal.
    for (INT_PTR i = 0; i < m_pTransferSignals->GetSize(); ++i) {
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(m_pTransferSignals->GetAt(i));
        keys.Add(pSignal != nullptr ? pSignal->m_strCDType : CString());
    }
    m_pFileObject->CollectSignalContainers(&keys, *m_pContainerLists, nullptr);
}

void CPFL_View_Signals_Monitor::SetupAnalysis()
{
    if (m_pPFLDocument == nullptr || m_pFileObject == nullptr)
        return;
    CAnalyseHelper& helper = m_pPFLDocument->GetAnalyseHelper();
    CMorvexObjArray containers;
    m_pFileObject->CollectLastSessionContainers(containers, nullptr);
    m_nRecordedSignalCount = m_pTransferSignals != nullptr ? static_cast<int>(m_pTransferSignals->GetSize()) : 0;
    // The larger count wins, so that both a value per transfer signal and a container per channel
    // have room: 10 transfer signals and 14 containers give 14 channels. The loop below checks
    // both sizes, as the two need not agree.
    helper.SetChannelCount(static_cast<int>(std::max<INT_PTR>(m_nRecordedSignalCount, containers.GetSize())));
    for (INT_PTR c = 0; c < containers.GetSize() && c < helper.m_containers.GetSize(); ++c)
        helper.m_containers[c] = dynamic_cast<CMOPFL_SignalContainer*>(containers[c]);
    helper.ConfigureAnalysis(255, -1, m_pFileObject->GetPeriodeSearchType());
    helper.BindParameters();
}

// Runs the start itself, or returns before it has changed anything if a ride is running, no file
// is bound or the device has not yet reported its information.
void CPFL_View_Signals_Monitor::StartMonitoringNow()
{
    if (m_bMonitoring || m_pFileObject == nullptr)
        return;
    CWaitCursor wait;
    CMorvexCommunication* pCommunication = GetCommunication();
    if (pCommunication == nullptr || pCommunication->m_bDeviceInfoReceived.load() == 0) {
        AfxMessageBox(IDS_OFFSETS_NOT_DEFINED);
        return;
    }
    const int nRate = m_pFileObject->GetMaxPeriodeFreq();
    // -1 turns averaging off, and ProcessLiveRecord then calibrates the single sample. Otherwise
    // the value is how many earlier samples join the current one. Both divisions are whole-number
    // ones: a first quotient of 25 gives 12, so the mean spans 13 samples.
    m_nAveragingWindow = m_pFileObject->GetEnableFilterPeriodeSignalForAnalyse() == 1 &&
                                 m_pFileObject->GetFilterPeriodeSignalForAnalyse() != 0 && nRate > 0
                             ? R / nRate / 2
                             : -1;
    // At least 1, because the next line divides by it. ProcessLiveRecord applies the same lower
    // bound, so the session's rate and the number of samples stored per record agree.
    const int nPerRecord = std::max(1, pCommunication->m_nBaseSamplesPerRecord);
    // The session has to exist before the lists and the analysis are set up: SetupAnalysis takes
    // the containers of the last session, which without this would be those of the previous ride.
    m_pFileObject->AddMonitorSession(R / nPerRecord, 0.0, "");

    RebuildContainerLists();
    m_bShowNullLine = m_pFileObject->HasVisibleLeftAxisSignal();
    m_bShowSymmetricLine = m_pFileObject->HasVisibleRightAxisSignal();
    ApplyDeviceInfo();

    // Recorded signal i reads word i of the record, and the sweep keeps a
    // point for each: what the record does not carry is not written.
    const int nListed = m_pTransferSignals != nullptr ? static_cast<int>(m_pTransferSignals->GetSize()) : 0;
    // The smallest of the three limits counts: with 20 signals listed, 16 words in a record and
    // room for 32 sweep channels, 16 would be written. The notice below is given once for this
    // view.
    m_nWrittenSignals = std::min({nListed, kWordsPerRecord, MaxSweepChannels});
    if (nListed > m_nWrittenSignals && !m_bReportedSignalCut) {
        m_bReportedSignalCut = TRUE;
        CString strMessage;
        strMessage.Format("The device's transfer list names %d signals; a live record carries %d. The others are not "
                          "recorded.",
                          nListed, m_nWrittenSignals);
        MorvexReportError(CMOPFL_SignalContainer::TypeId, MVX_ERROR_WARNING, strMessage, "");
    }

    SetupAnalysis();
    // The buffers are sized ahead of the samples, and m_nCapacity must match what they were given,
    // since ProcessLiveRecord compares m_nSample with it to decide when to grow.
    m_nCapacity = GrowthStep;
    GrowSampleBuffers(m_nCapacity);

    if (m_pPFLDocument != nullptr) {
        CAnalyseHelper& helper = m_pPFLDocument->GetAnalyseHelper();
        helper.ResetAnalysis();
        // ResetAnalysis resets and binds the first module list; the others here.
        for (INT_PTR l = 1; l < helper.GetModuleLists().GetSize(); ++l) {
            if (auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(helper.GetModuleLists()[l])) {
                pList->ResetModules();
                pList->BindModules();
            }
        }
    }
    // With no parameter set loaded, the analysis runs.
    m_bAnalyseWhileMonitoring =
        g_pMPA_ParametersSet == nullptr || g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_State_Monitor") != 0;

    RefreshDisplay(RefreshAll);
    m_rideClock.Start(user::MessageClockNow());
    m_nRideClockTicked = user::MessageClockNow();
    ShowRideTime(0.0);
    if (m_hWnd != nullptr)
        SetTimer(TimerRideClock, CRideClock::TickMilliseconds);
    m_nStrokeCount = 0;
    m_nSample = 0;
    m_nNextRideSave = RideSaveSamples;
    m_bRideSaveFailed = FALSE;
    if (m_pFileObject != nullptr)
        m_pFileObject->ForgetHandedSamples();
    m_nSweepX = 0;
    // Zero cannot equal m_nSweepX + 5, the value that joins a point to the one before. The first
    // point of every signal is therefore a single pixel and not a line from the last ride's end.
    std::fill(std::begin(m_lastX), std::end(m_lastX), 0);
    std::fill(std::begin(m_lastY), std::end(m_lastY), 0);
    m_lastRefreshClock = std::time(nullptr);
    if (m_hWnd != nullptr)
        m_pLiveDC = std::make_unique<CClientDC>(this);
    m_eraseRows.MarkAll();
    BroadcastUpdate(FALSE, -1, -1, UPD_MONITOR_STARTED);
    // Set only when session, buffers, analysis and drawing context are ready, because from here on
    // OnDevicePacket lets live records through.
    m_bMonitoring = TRUE;
    // A stream that stalls is told, not left frozen on the screen.
    pCommunication->WatchStream(TRUE);
}

// Ends the ride in an order that matters: the steps that need the sample count, which are the
// interval's end, the final time and the trimming, come before it is reset. A second call returns
// at once.
void CPFL_View_Signals_Monitor::StopMonitoring()
{
    if (!m_bMonitoring)
        return;
    StopDeviceStream();
    // Cleared early, so that live packets handled while the broadcasts and refreshes below run no
    // longer add samples to a session that is being closed.
    m_bMonitoring = FALSE;
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->WatchStream(FALSE);
    const COleDateTime now = GetCurrentDateTime();
    ForEachRidingSession(m_pFileObject, [&](CMOPFL_Session& session, CMOPFL_Interval* pWhole) {
        session.m_EndDate = now;
        if (pWhole != nullptr)
            pWhole->m_nEndSample = m_nSample;
    });
    ++m_nSessionCounter;
    m_pSessionsObject = nullptr;
    // The modules keep the ride's values, so that the read-outs still show
    // its totals after the stop; the next start resets them.
    DrawSweep();
    // The context goes only after the last queued lines have been drawn through it.
    m_pLiveDC.reset();
    if (m_hWnd != nullptr)
        KillTimer(TimerRideClock);
    // The final figure is based on the samples recorded, so it has to be taken before m_nSample
    // returns to 0.
    ShowRideTime(m_rideClock.Stop(RideMilliseconds()));
    BroadcastUpdate(FALSE, -1, -1, UPD_MONITOR_STOPPED);
    RefreshDisplay(RefreshAll);
    // Here the call shrinks the buffers. Had 60000 places been made ready and 45210 samples come
    // in, the containers would end with exactly 45210, without the unused tail.
    GrowSampleBuffers(m_nSample);
    if (m_pFileObject != nullptr)
        m_pFileObject->ForgetHandedSamples();
    m_nCapacity = 0;
    m_nStrokeCount = 0;
    m_nSample = 0;
    m_nSweepX = 0;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// Gives every listed container the same size, up or down. A container that cannot grow is reported
// and left out, and the others go on; ProcessLiveRecord skips one that is too short for the
// current sample.
void CPFL_View_Signals_Monitor::GrowSampleBuffers(int nCapacity)
{
    if (m_pContainerLists == nullptr)
        return;
    CUiServices& ui = AfxGetUiServices();
    BOOL bProgress = TRUE;
    ui.ProgressBegin("Managing memory...", static_cast<int>(m_pContainerLists->GetSize()));
    for (INT_PTR i = 0; i < m_pContainerLists->GetSize(); ++i) {
        CMorvexObjArray* pList = m_pContainerLists->GetAt(i);
        for (INT_PTR c = 0; pList != nullptr && c < pList->GetSize(); ++c) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(c));
            if (pContainer == nullptr)
                continue;
            BOOL bFailed = FALSE;
            // Running out of memory can show in two ways. The framework throws a pointer that the
            // handler must delete, while the standard library throws std::bad_alloc, which is
            // reported through a local exception object.
            try {
                pContainer->m_Samples.SetSize(nCapacity);
            } catch (CMemoryException* e) {
                e->ReportError();
                e->Delete();
                bFailed = TRUE;
            } catch (const std::bad_alloc&) {
                CMemoryException error;
                error.ReportError();
                bFailed = TRUE;
            }
            // Reported; the containers that grew go on recording.
            if (bFailed && bProgress) {
                ui.ProgressEnd();
                bProgress = FALSE;
            }
        }
        if (bProgress)
            ui.ProgressStep();
    }
    if (bProgress)
        ui.ProgressEnd();
}

// Binds the analysis again after the displays or zones were edited. Unlike a start it resets no
// module, so values already gathered are kept, and it has to bind the first list too, because
// ResetAnalysis is not called here.
void CPFL_View_Signals_Monitor::RebindAnalysis()
{
    SetupAnalysis();
    if (m_pPFLDocument != nullptr)
        for (INT_PTR l = 0; l < m_pPFLDocument->GetAnalyseHelper().GetModuleLists().GetSize(); ++l)
            if (auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(m_pPFLDocument->GetAnalyseHelper().GetModuleLists()[l]))
                pList->BindModules();
}

BOOL CPFL_View_Signals_Monitor::OpenDevice()
{
    CComHelper* pHelper = m_pMonitorDocument != nullptr ? m_pMonitorDocument->GetComHelper() : nullptr;
    CMOMVX_Device* pDevice = g_pMOMVX_Devices != nullptr ? g_pMOMVX_Devices->GetSelectedDevice() : nullptr;
    if (pHelper == nullptr || pDevice == nullptr)
        return FALSE;
    // The person may be null, when no file is bound or the file holds none; the device is opened
    // all the same. This view is passed along as the receiver.
    CMorvexObj* pPerson = m_pFileObject != nullptr ? m_pFileObject->FindDescendant(&kPerson) : nullptr;
    return pHelper->Open(nullptr, this, pPerson, pDevice, 0);
}

// Used after a dialog has worked with the same helper. If a worker is still there, the connection
// is kept and only pointed back at this view and person; otherwise the device is opened anew.
void CPFL_View_Signals_Monitor::RetargetOrOpen()
{
    CMorvexCommunication* pCommunication = GetCommunication();
    if (pCommunication != nullptr && pCommunication->m_pWorker != nullptr) {
        CMorvexObj* pPerson = m_pFileObject != nullptr ? m_pFileObject->FindDescendant(&kPerson) : nullptr;
        // m_pMonitorDocument needs no test here: GetCommunication returns a pointer only when the
        // document is there.
        pCommunication->SetMonitorTarget(m_pMonitorDocument->GetComHelper(), this, pPerson);
    } else {
        OpenDevice();
    }
}

void CPFL_View_Signals_Monitor::ResetSweep()
{
    // Lines already queued belong to the old column, so they are drawn before the sweep jumps back
    // to the left edge. The last points need no reset, since column 0 never joins to an earlier
    // point.
    DrawSweep();
    m_eraseRows.MarkAll();
    m_nSweepX = 0;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

double CPFL_View_Signals_Monitor::RideMilliseconds() const
{
    // Ride time follows the samples stored, not the wall clock: m_nSample equal to R gives 1000.0.
    // The factor is a floating-point number, so the product cannot overflow an int and fractions
    // survive the division.
    return m_nSample * 1000.0 / R;
}

void CPFL_View_Signals_Monitor::ShowRideTime(double dMilliseconds)
{
    if (m_pFrame != nullptr)
        if (CPFL_Bar* pDisplay = m_pFrame->GetDisplayBar())
            pDisplay->ShowRideTime(dMilliseconds);
}

void CPFL_View_Signals_Monitor::RefreshDisplay(int nUpdateClass)
{
    if (m_pFrame != nullptr)
        if (CPFL_Bar* pDisplay = m_pFrame->GetDisplayBar())
            pDisplay->RefreshValues(nUpdateClass);
}

// --- The live record ----------------------------------------------------------------

void CPFL_View_Signals_Monitor::ProcessLiveRecord(const BYTE* pRecord, int nBytes)
{
    // A record shorter than the full structure is dropped whole, as are records that come before
    // the lists exist.
    if (pRecord == nullptr || nBytes < static_cast<int>(sizeof(LiveSampleRecord)) || m_pContainerLists == nullptr ||
        m_pTransferSignals == nullptr)
        return;
    if (m_hWnd != nullptr && !::IsWindow(m_hWnd))
        return;
    std::int16_t words[kWordsPerRecord];
    // Copied rather than cast, so the bytes need no particular alignment and the words stay fixed
    // while the record is handled.
    std::memcpy(words, pRecord, sizeof words);
    CMorvexCommunication* pCommunication = GetCommunication();
    // One record stands for k samples, and the loop below stores the same words k times: with k =
    // 2, a word of 345 goes to n and to n + 1. Without a communication object 2 is assumed.
    const int k = pCommunication != nullptr ? std::max(1, pCommunication->m_nBaseSamplesPerRecord) : 2;
    CAnalyseHelper* pHelper = m_pPFLDocument != nullptr ? &m_pPFLDocument->GetAnalyseHelper() : nullptr;
    // The number of samples that share one pixel column. The clamp keeps the zoom index inside the
    // four entries used here.
    const int nPerPixel = SignalZoomTable[static_cast<size_t>(std::clamp(m_nZoomIndex, 0, 3))];
    // The plot begins 6 pixels from the left, and x is m_nSweepX + 6 throughout. A right edge of
    // 806 gives 800 columns, drawn at x = 6 to 805.
    const int nSweepWidth = m_rcPlot.right - 6;
    CDC* pDC = m_pLiveDC.get();
    m_sweepTrace.Follow(m_nSweepX);
    // DrawSweep remembers the surface's draw count after its own drawing. A different count now
    // means something else has drawn there since, at unknown rows, so the eraser must treat all of
    // them as used.
    if (pDC != nullptr && gdi::SurfaceDCDrawCount(pDC->GetSafeHdc()) != m_nLiveDrawCount)
        m_eraseRows.MarkAll();
    // The signals and the ranges the axes label, once for the record.
    const CMOPFL_Signal* signals[kWordsPerRecord] = {};
    for (int i = 0; i < m_nWrittenSignals; ++i)
        signals[i] = dynamic_cast<const CMOPFL_Signal*>(m_pTransferSignals->GetAt(i));
    double shownMin[MaxSweepChannels] = {};
    double shownMax[MaxSweepChannels] = {};
    for (int i = 0; pDC != nullptr && i < m_nWrittenSignals && i < MaxSweepChannels; ++i)
        if (const CMOPFL_Signal* pSignal = signals[i])
            GetShownRange(*pSignal, shownMin[i], shownMax[i]);

    for (int j = 0; j < k; ++j) {
        m_nRepetition = j;
        // Checked before the sample is stored: with a capacity of 1000 the last valid index is
        // 999, and sample 1000 makes the buffers grow first.
        if (m_nSample >= m_nCapacity) {
            m_nCapacity += m_nGrowthStep;
            GrowSampleBuffers(m_nCapacity);
        }
        const int n = m_nSample;
        // Only the first sample of a group gives a point: at 4 samples per pixel these are samples
        // 0, 4, 8 and so on. The others are stored and take part in the analysis, but are not
        // drawn.
        const BOOL bDrawColumn = n % nPerPixel == 0;
        for (int i = 0; i < m_nWrittenSignals && i < m_pContainerLists->GetSize(); ++i) {
            const CMOPFL_Signal* pSignal = signals[i];
            CMorvexObjArray* pList = m_pContainerLists->GetAt(i);
            if (pSignal == nullptr || pList == nullptr || pList->GetSize() == 0)
                continue;
            CMOPFL_SignalContainer* pLast = nullptr;
            for (INT_PTR c = 0; c < pList->GetSize(); ++c) {
                auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(c));
                // Passes over a container whose buffer could not be grown, since index n lies
                // outside it.
                if (pContainer == nullptr || pContainer->m_Samples.GetSize() <= n)
                    continue;
                // The device's offset is taken over once per record, with its first sample, before
                // any value is calibrated from it. Signals without the offset option keep the one
                // they have.
                if (j == 0 && pSignal->m_bOffsetEnabled && pCommunication != nullptr && i < CMorvexCommunication::ChannelOffsets)
                    pContainer->m_nOffset = pCommunication->m_channelOffsets[i];
                pContainer->m_Samples[n] = words[i];
                // Several containers can take the same signal. The last one written supplies the
                // value that is analysed and drawn.
                pLast = pContainer;
            }
            if (pLast == nullptr)
                continue;
            const short* L = pLast->m_Samples.GetData();
            int v = L[n];
            // Smoothing for the drawn value only; stored samples and analysis do not use v. The
            // wider form reaches back to n - 4, hence n > 3. The weights add up to the divisor:
            // 10, 20, 30 give (10 + 40 + 30) / 4 = 20 for width 1.
            if (n > 3 && m_nFilterWidth == 1)
                v = (L[n - 2] + 2 * L[n - 1] + L[n]) / 4;
            else if (n > 3 && m_nFilterWidth == 2)
                v = (L[n - 4] + L[n - 3] + 2 * L[n - 2] + L[n - 1] + L[n]) / 6;

            if (pHelper != nullptr && i < pHelper->m_calibratedValues.GetSize()) {
                if (m_nAveragingWindow < 0) {
                    pHelper->m_calibratedValues[i] = static_cast<float>(pLast->CalibrateSample(L[n], TRUE));
                    pHelper->m_zeroedValues[i] = static_cast<SHORT>(L[n] - pLast->m_nOffset);
                } else {
                    // Early in the ride fewer samples exist than the window asks for. With a
                    // window of 12 at n = 3, a is 3, samples 0 to 3 are summed and the sum is
                    // divided by 4.
                    const int a = std::min(n, m_nAveragingWindow);
                    long long nSum = 0;
                    for (int s = n - a; s <= n; ++s)
                        nSum += L[s];
                    const double dMean = static_cast<double>(nSum) / (a + 1);
                    pHelper->m_calibratedValues[i] = static_cast<float>(pLast->CalibrateSample(dMean, TRUE));
                    // The fraction is dropped towards zero: a mean of 99.5 with an offset of 100
                    // gives -0.5, which is stored as 0.
                    pHelper->m_zeroedValues[i] = static_cast<SHORT>(std::trunc(dMean - pLast->m_nOffset));
                }
                if (i < pHelper->m_rawValues.GetSize())
                    pHelper->m_rawValues[i] = L[n];
            }

            // An empty display range has no scale: the signal is not drawn.
            if (pDC == nullptr || !bDrawColumn || i >= MaxSweepChannels || !IsSignalShown(pSignal))
                continue;
            const double dRange = shownMax[i] - shownMin[i];
            if (!(dRange != 0.0) || !std::isfinite(dRange))
                continue;
            // The shown range is spread over 1024 units, which the amplitude divisor then turns
            // into pixels. With a range of 0 to 256 the scale is 4, so a value of 100, with a unit
            // factor of 1 and a divisor of 2, stands 200 pixels above its line.
            const double dScale = 1024.0 / dRange;
            const double dFactor = pSignal->m_dUnitCoef;
            const double dValue = pLast->CalibrateSample(v, TRUE);
            const BOOL bSymmetric = pSignal->m_bSymetrical;
            // Brings the lower end of the range down to the base line. For 64 to 320 the scale is
            // 4, and with factor 1 and divisor 2 the base is 128; a value of 64 is lifted by 128
            // as well, so the two cancel. Symmetrical signals keep their zero on their own line
            // instead.
            const int nBase =
                bSymmetric ? 0 : static_cast<int>(dScale * shownMin[i] * dFactor) / m_nAmplitudeDivisor;
            const int y = nBase + m_rcPlot.bottom + 20 * m_nVerticalShift -
                          static_cast<int>(dValue * dScale * dFactor / m_nAmplitudeDivisor) -
                          (bSymmetric ? m_nSymmetricOffset : m_nNullOffset);
            const COLORREF colour = pSignal->GetColorInWindow(m_nDocumentKind, 0);
            const int x = m_nSweepX + 6;
            // Joined only if this signal's last point lies in the column just before: in column
            // 10, x is 16 and the last x must be 15. After a wrap, a jump or a time without
            // drawing the point stands alone, so no line runs across the plot.
            if (m_nSweepX != 0 && m_lastX[i] == m_nSweepX + 5) {
                const int nWidth = std::max(1, pSignal->GetPen(0).nWidth);
                m_sweepBatch.Line(POINT{m_lastX[i], m_lastY[i]}, POINT{x, y}, colour, nWidth);
                m_sweepTrace.AddLine(m_lastX[i], m_lastY[i], x, y, colour, nWidth);
                // The pen's width on every side, and the line's ends.
                const int m = nWidth + 2;
                // The eraser clears only marked rows, so the mark must cover all the line may
                // touch. A pen of width 1 gives a margin of 3; the extra 1 is there because the
                // right and lower ends are exclusive.
                m_eraseRows.Mark(std::min(m_lastX[i], x) - m, std::min(m_lastY[i], y) - m, std::max(m_lastX[i], x) + m + 1,
                                 std::max(m_lastY[i], y) + m + 1);
            } else {
                m_sweepBatch.Pixel(x, y, colour);
                m_sweepTrace.AddPixel(x, y, colour);
                m_eraseRows.Mark(x, y, x + 1, y + 1);
            }
            m_lastX[i] = x;
            m_lastY[i] = y;
        }

        // The analysis steps once per record, on its first repetition, and only after the loop
        // above has filled the values of all signals. The later repetitions carry the same words.
        if (j == 0 && m_bAnalyseWhileMonitoring && pHelper != nullptr && pHelper->m_calibratedValues.GetSize() > 0) {
            const std::time_t now = std::time(nullptr);
            // The clock counts whole seconds, so the per-second read-outs are refreshed when it
            // changes, at most once in a second however many records arrive.
            if (now != m_lastRefreshClock) {
                m_lastRefreshClock = now;
                RefreshDisplay(RefreshEverySecond);
            }
            const int nFlags = StepLive(*pHelper);
            if ((nFlags & PERIODE_MIDDLE) != 0) {
                BroadcastStroke(UPD_HALF_STROKE);
            } else if ((nFlags & PERIODE_END) != 0) {
                BroadcastStroke(UPD_STROKE_ENDED);
                RefreshDisplay(RefreshEveryStroke);
                ++m_nStrokeCount;
            }
        }

        // The sweep: one column per group of samples, the trace erased 60
        // pixels ahead. A plot too narrow to sweep keeps its column.
        if (bDrawColumn)
            ++m_nSweepX;
        ++m_nSample;
        // True when the next sample opens a new column. At 4 samples per pixel, sample 0 moves the
        // sweep to column 1, and once sample 3 is counted that column is wrapped and prepared:
        // with 800 columns, 800 becomes 0. The width test also guards the modulo against zero.
        if (m_nSample % nPerPixel == 0 && nSweepWidth > 0) {
            m_nSweepX %= nSweepWidth;
            if (pDC != nullptr) {
                const int y0 = m_rcPlot.bottom + 20 * m_nVerticalShift;
                const int x = m_nSweepX + 6;
                // The dots of the axis lines are laid column by column as the sweep moves, because
                // the eraser has wiped them ahead of it. They are marked like the trace, so the
                // next pass removes them.
                if (m_bShowSymmetricLine) {
                    m_sweepBatch.Pixel(x, y0 - 1 - m_nSymmetricOffset, OffsetDotColour);
                    m_eraseRows.Mark(x, y0 - 1 - m_nSymmetricOffset, x + 1, y0 - m_nSymmetricOffset);
                }
                if (m_bShowNullLine) {
                    m_sweepBatch.Pixel(x, y0 - 1 - m_nNullOffset, OffsetDotColour);
                    m_eraseRows.Mark(x, y0 - 1 - m_nNullOffset, x + 1, y0 - m_nNullOffset);
                }
                // The columns black from top to bottom, as the black-framed
                // black rectangle left them: only what is not black yet.
                const int e = (m_nSweepX + 60) % nSweepWidth;
                // The gap wraps with the sweep: column 770 of 800 clears column 30, at x = 36 and
                // 37. Only the marked stretches of rows are filled, and the same columns leave the
                // stored trace, so that a repaint does not bring back what was erased.
                for (const auto& [nFrom, nTo] : m_eraseRows.Take(e + 6, e + 8, m_rcPlot.top, m_rcPlot.bottom))
                    m_sweepBatch.FillSolidRect(e + 6, nFrom, 2, nTo - nFrom, RGB(0, 0, 0));
                m_sweepTrace.Erase(e + 6, e + 8);
            }
        }
    }
    m_sweepTrace.EndRecord(m_nSweepX);
    if (m_nHeldSweeps == 0)
        DrawSweep();
    m_rideClock.TakeSamples(RideMilliseconds(), user::MessageClockNow());
    // Asked after the record's last repetition, when the samples below m_nSample have been handled
    // for all signals.
    if (m_bMonitoring && m_nSample >= m_nNextRideSave)
        SaveRideSoFar();
}

// The masks come from StepLive, which fills them for the sample just analysed, so this has to be
// called after it and before the next step.
void CPFL_View_Signals_Monitor::BroadcastStroke(int nCode)
{
    // The pages, bars and dialogs take a stroke's news; no object of the
    // rider's file does, and the walk over all of them costs more than
    // what takes it.
    BroadcastToFrames(FALSE, nCode, m_nGroupMask, m_nSubGroupMask);
    BroadcastToFrameBars(FALSE, -1, -1, nCode, m_nGroupMask, m_nSubGroupMask);
    BroadcastToDialogs(nCode, m_nGroupMask, m_nSubGroupMask);
}

// The fit uses the limits set in the signal and not the recorded samples, so it does not shift
// while the ride grows.
BOOL CPFL_View_Signals_Monitor::GetRangeToFit(const CMOPFL_Signal& signal, double& dLow, double& dHigh) const
{
    dLow = signal.m_dMinValue;
    dHigh = signal.m_dMaxValue;
    return TRUE;
}

void CPFL_View_Signals_Monitor::DrawSweep()
{
    // Behind the 3-D page the ride goes on undrawn; the signals page paints
    // its trace anew when it comes back.
    if (m_pLiveDC != nullptr && m_nViewMode == 1) {
        m_pLiveDC->DrawBatch(m_sweepBatch);
        // Read after the view's own drawing, so that ProcessLiveRecord can tell it from drawing by
        // others.
        m_nLiveDrawCount = gdi::SurfaceDCDrawCount(m_pLiveDC->GetSafeHdc());
    }
    // Emptied even if nothing was drawn; behind another page the batch would otherwise grow for as
    // long as the ride lasts.
    m_sweepBatch.Clear();
}

// Saves a running ride without stopping it: the buffers and session ends are set for a moment to
// what the file should hold, the save is started, and everything is put back before returning. The
// next record must not be handled in between, as the buffers then have no room for it.
BOOL CPFL_View_Signals_Monitor::SaveRideSoFar()
{
    // A save still writing is let be: the next sample asks again.
    if (m_pFileObject != nullptr && m_pFileObject->IsSavingWhileRecording())
        return FALSE;
    // Counted from the present sample, not from the one that was due. With a step of 10000, a save
    // due at 10000 but held up until 10400 makes the next one due at 20400. It is set before the
    // early return, so a vain attempt is not repeated with every record.
    m_nNextRideSave = m_nSample + RideSaveSamples;
    if (m_pFileObject == nullptr || m_pContainerLists == nullptr || m_nSample <= 0)
        return FALSE;
    // The last save has ended: what it left is known now.
    m_bRideSaveFailed = !m_pFileObject->WaitForSaveWhileRecording();
    // The containers are grown ahead of the ride: the file gets the samples
    // so far, and the room comes back afterwards (a vector keeps it).
    std::vector<std::pair<CMOPFL_SignalContainer*, INT_PTR>> grown;
    for (INT_PTR i = 0; i < m_pContainerLists->GetSize(); ++i) {
        CMorvexObjArray* pList = m_pContainerLists->GetAt(i);
        for (INT_PTR c = 0; pList != nullptr && c < pList->GetSize(); ++c) {
            auto* pContainer = dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(c));
            // The size is noted per container, because one that failed to grow can be smaller than
            // the others. Those no longer than the ride are left alone.
            if (pContainer != nullptr && pContainer->m_Samples.GetSize() > m_nSample) {
                grown.emplace_back(pContainer, pContainer->m_Samples.GetSize());
                pContainer->m_Samples.SetSize(m_nSample);
            }
        }
    }
    // The running session ends now as far as the file knows; the stop
    // writes its real end.
    struct SessionEnd {
        CMOPFL_Session* pSession;
        COleDateTime end;
        CMOPFL_Interval* pWhole;
        int nWholeEnd;
    };
    std::vector<SessionEnd> ends;
    const COleDateTime now = GetCurrentDateTime();
    ForEachRidingSession(m_pFileObject, [&](CMOPFL_Session& session, CMOPFL_Interval* pWhole) {
        // The old values are noted before they are overwritten, since the loop after the save
        // needs them to restore the running session.
        ends.push_back({&session, session.m_EndDate, pWhole, pWhole != nullptr ? pWhole->m_nEndSample : 0});
        session.m_EndDate = now;
        if (pWhole != nullptr)
            pWhole->m_nEndSample = m_nSample;
    });

    // Only what the save writes is taken here; a worker writes it, and each
    // rider's transaction that fails is undone: the file keeps the last save.
    const BOOL bStarted = m_pFileObject->StartSaveWhileRecording();
    for (const SessionEnd& end : ends) {
        end.pSession->m_EndDate = end.end;
        if (end.pWhole != nullptr)
            end.pWhole->m_nEndSample = end.nWholeEnd;
    }
    for (auto& [pContainer, nSize] : grown)
        pContainer->m_Samples.SetSize(nSize);
    // Nothing is shown mid-ride: Ctrl+S tells the rider what fails.
    if (!bStarted)
        m_bRideSaveFailed = TRUE;
    return bStarted;
}

// Waits until a save still being written has ended and returns whether it succeeded. Without a
// file there is nothing to wait for, and the last known outcome is returned.
BOOL CPFL_View_Signals_Monitor::FinishRideSave()
{
    if (m_pFileObject == nullptr)
        return !m_bRideSaveFailed;
    m_bRideSaveFailed = !m_pFileObject->WaitForSaveWhileRecording();
    return !m_bRideSaveFailed;
}

void CPFL_View_Signals_Monitor::OnDraw(CDC* pDC)
{
    // The paint lays the grid and the rest where the eraser has been.
    m_eraseRows.MarkAll();
    CPFL_View_Signals::OnDraw(pDC);
}

void CPFL_View_Signals_Monitor::OnVideoStarted(CObject* pVideo)
{
    CPFL_View_Signals::OnVideoStarted(pVideo);
    // Marked after the base class has run, so that whatever it has put on the plot is cleared when
    // the eraser gets there. The same goes for OnVideoPosition.
    m_eraseRows.MarkAll();
}

void CPFL_View_Signals_Monitor::OnVideoPosition(LONGLONG nPosition)
{
    CPFL_View_Signals::OnVideoPosition(nPosition);
    m_eraseRows.MarkAll();
}

// The unnamed arguments are not used: the trace is drawn from what the sweep has kept, not from a
// stretch of recorded samples.
void CPFL_View_Signals_Monitor::DrawSignals(CDC* pDC, int, int, int, int)
{
    // A paint between records shows what the sweep holds; the trace of a
    // stopped ride, or one the sweep has left for a new start, is gone.
    if (!m_bMonitoring) {
        m_sweepTrace.Clear();
        return;
    }
    // What the live context holds back goes first, as it would have.
    DrawSweep();
    m_sweepTrace.Follow(m_nSweepX);
    m_sweepTrace.Draw(pDC);
}

// Analyses the values that ProcessLiveRecord has just put into the helper. The returned flags tell
// whether a stroke reached its middle or its end, and the two masks are filled for the broadcast
// that may follow.
int CPFL_View_Signals_Monitor::StepLive(CAnalyseHelper& helper)
{
    return helper.AnalyseSample(-1, &helper.GetPeriodes(), &m_nGroupMask, &m_nSubGroupMask, FALSE);
}

// --- Messages -----------------------------------------------------------------------

LRESULT CPFL_View_Signals_Monitor::OnCommPacket(WPARAM wParam, LPARAM lParam)
{
    // The packets that came while this one waited come with it, in order.
    const auto* pPosted = reinterpret_cast<const CommPacketSlot*>(wParam);
    // pPosted stays on the slot the message named, as every request for a waiting packet refers to
    // it, while pSlot moves on to the packet being handled.
    const CommPacketSlot* pSlot = pPosted;
    int nByteCount = static_cast<int>(lParam);
    // Their records' sweep is drawn once, after the last.
    SweepHold hold(*this);
    for (;;) {
        OnDevicePacket(reinterpret_cast<WPARAM>(pSlot), static_cast<LPARAM>(nByteCount));
        // Asked anew each time: a packet may have ended the ride.
        CMorvexCommunication* pCommunication = GetCommunication();
        if (pCommunication == nullptr ||
            !pCommunication->TakeWaitingPacket(GetSafeHwnd(), pPosted, &pSlot, &nByteCount))
            break;
    }
    TickRideClock(TRUE);
    return 0;
}

// Shows the ride time, from the timer or after packets. Timer messages have low priority and can
// wait long while packets keep the queue busy, so the packets move the clock too.
void CPFL_View_Signals_Monitor::TickRideClock(BOOL bWithPackets)
{
    const ULONGLONG nNow = user::MessageClockNow();
    if (bWithPackets) {
        // Packets tick only when at least half an interval has passed. With an interval of 100 ms,
        // a packet 30 ms after the last tick changes nothing and one after 60 ms does.
        if (!m_bMonitoring || !m_rideClock.IsRunning() || m_hWnd == nullptr ||
            nNow - m_nRideClockTicked < CRideClock::TickMilliseconds / 2)
            return;
        // Setting the same timer again restarts its interval, so the timer does not tick shortly
        // after a packet has done so.
        SetTimer(TimerRideClock, CRideClock::TickMilliseconds);
    }
    m_nRideClockTicked = nNow;
    ShowRideTime(m_rideClock.Tick(nNow));
}

LRESULT CPFL_View_Signals_Monitor::OnDevicePacket(WPARAM wParam, LPARAM lParam)
{
    const auto* pSlot = reinterpret_cast<const CommPacketSlot*>(wParam);
    if (pSlot == nullptr)
        return 0;
    // The workers may refill a slot while it is read: what was read then is void.
    CMorvexCommunication* pCommunication = GetCommunication();
    const std::uint32_t nSequence = pCommunication != nullptr ? pCommunication->BeginReadSlot(pSlot) : 0;
    if (pCommunication != nullptr && nSequence == 0)
        return 0;
    // The slot is copied whole between the two sequence checks, and the copy counts only if the
    // second check agrees. Everything below reads m_packet, never the shared slot.
    m_packet = *pSlot;
    if (pCommunication != nullptr && !pCommunication->EndReadSlot(pSlot, nSequence))
        return 0;
    if (m_bClosing)
        m_packet = CommPacketSlot{};
    switch (m_packet.words[2]) {
    case COMMMSG_DEVICE_INFO:
    case COMMMSG_DEVICE_INFO2:
        DecodeDeviceInfo(m_packet);
        RunPendingAction();
        break;
    case COMMMSG_LIVE_SAMPLES: {
        if (!m_bMonitoring)
            break;
        // The number of records is capped by what the slot's byte area can hold, so the loop does
        // not read past it.
        const int nRecords = std::min(LiveRecordsPerMessage(),
                                      static_cast<int>(CommPacketSlot::RecordBytes / sizeof(LiveSampleRecord)));
        // Nested in OnCommPacket's hold, so ending this one does not yet draw when packets come
        // through that handler.
        SweepHold hold(*this);
        // No message runs between the packet's records: the shown page stays.
        auto* pShown = dynamic_cast<CMorvexView*>(GetActiveFrameView(kShownPage));
        for (int r = 0; r < nRecords; ++r) {
            const BYTE* pRecord = reinterpret_cast<const BYTE*>(m_packet.Record(r));
            ProcessLiveRecord(pRecord, sizeof(LiveSampleRecord));
            // The page being shown gets the same record when it is another one, while this view
            // goes on recording behind it.
            if (pShown != nullptr && pShown != this)
                pShown->ProcessLiveRecord(pRecord, sizeof(LiveSampleRecord));
        }
        break;
    }
    default:
        break;
    }
    (void)lParam;
    return 0;
}

// TRUE means the loss mattered: a ride was ended or a waiting start was given up. The callers show
// a message only then. The waiting action is read before it is cleared, or the answer would be
// lost.
BOOL CPFL_View_Signals_Monitor::EndForLostDevice()
{
    const BOOL bWaiting = m_nPendingAction != 0;
    m_nPendingAction = 0;
    if (!m_bMonitoring)
        return bWaiting;
    StopMonitoring();
    return TRUE;
}

void CPFL_View_Signals_Monitor::TellDeviceLost(int nStringId, const CString& strDeviceName)
{
    // The box is modal and messages go on being handled beneath it, so a second notice can arrive
    // while it is open; it is dropped instead of opening another box.
    if (m_bDeviceLostBoxOpen)
        return;
    CString strText;
    strText.Format(GetResourceString(nStringId), strDeviceName.GetString());
    m_bDeviceLostBoxOpen = TRUE;
    ShowInfoMessage(strText, AfxGetMainWnd(), FALSE);
    m_bDeviceLostBoxOpen = FALSE;
}

LRESULT CPFL_View_Signals_Monitor::OnCommNoAnswer(WPARAM, LPARAM)
{
    // A late one, after a stop or the document's close, concerns nothing.
    if (m_bClosing || !EndForLostDevice())
        return 0;
    // The bike's name as the device list shows it, with its serial number.
    const CMorvexCommunication* pCommunication = GetCommunication();
    // The device list is searched by the connection's serial number. If it has no such device, the
    // name kept by the communication object serves instead.
    const CMOMVX_Device* pDevice = pCommunication != nullptr && g_pMOMVX_Devices != nullptr
                                       ? g_pMOMVX_Devices->FindDeviceByConnection(pCommunication->m_nSerialNumber)
                                       : nullptr;
    CString strName;
    if (pDevice != nullptr)
        strName = pDevice->GetName();
    else if (pCommunication != nullptr)
        strName = pCommunication->m_strDeviceName;
    TellDeviceLost(IDS_NO_RESPONCE, strName);
    return 0;
}

LRESULT CPFL_View_Signals_Monitor::OnDeviceLost(WPARAM, LPARAM)
{
    // The ride was already ended in OnBroadcast; this posted message only shows the box, with the
    // name saved there, as the device object itself may be gone by now.
    if (!m_bClosing)
        TellDeviceLost(IDS_DEVICE_NOT_RESPONDING, m_strLostDevice);
    return 0;
}

void CPFL_View_Signals_Monitor::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                            INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_View_Signals::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Codes outside these bounds never reach the switch, so a case added below needs a code that
    // lies between them.
    if (nCode < UPD_SETUP_CHANGED || nCode > UPD_MONITOR_START_DELAYED)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_DEVICE_START_REQUEST:
        if (!m_bMonitoring)
            RequestDeviceInfo(TRUE);
        break;
    case UPD_DEVICE_STOP_REQUEST:
        if (m_bMonitoring) {
            StopMonitoring();
            BroadcastToFrames(TRUE, UPD_SETUP_CHANGED);
        }
        break;
    case UPD_VIEW_ACTIVATED:
    case 700:
    case 701:
    case 702:
    case 801:
        ResetSweep();
        break;
    case UPD_DEVICE_REMOVED: {
        // Ours when its serial is the one the communication object talks to.
        const auto* pDevice = reinterpret_cast<const CMOMVX_Device*>(nValue2);
        const CMorvexCommunication* pCommunication = GetCommunication();
        // Compared by serial number and without regard to case, so that removing some other device
        // does not end this ride.
        if (nValue1 != 0 || pDevice == nullptr || pCommunication == nullptr ||
            pDevice->m_strSerialNumber.CompareNoCase(pCommunication->m_strSerialNumber) != 0)
            break;
        // The box waits until the removal, which holds the device list,
        // has returned.
        if (EndForLostDevice() && m_hWnd != nullptr) {
            // The device object is freed once the broadcast has returned.
            m_strLostDevice = pDevice->GetName();
            PostMessage(WM_MONITOR_DEVICE_LOST);
        }
        break;
    }
    case UPD_MONITOR_START_DELAYED:
        // The delayed start borrows the timer that the cursor also uses. The flag tells
        // OnPageTimer that the next tick means a start.
        m_bStartOnTimer = TRUE;
        if (m_hWnd != nullptr)
            SetTimer(TimerCursorFollow, 1000);
        break;
    default:
        break;
    }
}

void CPFL_View_Signals_Monitor::OnPageTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerRideClock) {
        TickRideClock(FALSE);
        return;
    }
    // Only code 809 arms the start: the key scrolling uses the same timer.
    if (nIDEvent == TimerCursorFollow && m_bStartOnTimer) {
        // Flag and timer are cleared before the start, which can open a message box; while that is
        // open the timer would fire again and start once more. The tick still goes on to the base
        // class afterwards.
        m_bStartOnTimer = FALSE;
        KillTimer(TimerCursorFollow);
        StartMonitoring();
    }
    CPFL_View_Signals::OnPageTimer(nIDEvent);
}

BOOL CPFL_View_Signals_Monitor::OnPageSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CPFL_View_Signals_Monitor::ReloadData(LONGLONG nSelector)
{
    if (m_pFrame == nullptr)
        return;
    if (nSelector == -2 && GetActiveViewType() != 1)
        return;
    m_pFrame->ShowBarsForView(kSignalsPageBars, 0, 1, 0);
}

void CPFL_View_Signals_Monitor::ShowContextMenu(CPoint) {}

void CPFL_View_Signals_Monitor::ApplySetup()
{
    CPFL_View_Signals::ApplySetup();
    if (m_pCross)
        m_pCross->SetEnabled(FALSE);
    // Read again here, so a change of the setting during a ride takes effect with the next record.
    if (g_pMPA_ParametersSet != nullptr)
        m_bAnalyseWhileMonitoring = g_pMPA_ParametersSet->GetParameterInt("Setup_Analysis_State_Monitor") != 0;
    if (m_pPFLDocument != nullptr && m_pFileObject != nullptr)
        m_pPFLDocument->SetTitle(m_pFileObject->BuildTitle(16));
    // Code 17 applies the settings again: a device that is streaming is
    // not closed and opened under the running session.
    if (!m_bMonitoring)
        OpenDevice();
}

void CPFL_View_Signals_Monitor::BindObjects()
{
    CPFL_View_Signals::BindObjects();
    // Null if the document is of another type. GetCommunication then returns null too, and
    // requests to the device come to nothing.
    m_pMonitorDocument = dynamic_cast<CPFL_Document_Monitor*>(m_pPFLDocument);
}

void CPFL_View_Signals_Monitor::OnInitialUpdate()
{
    CPFL_View_Signals::OnInitialUpdate();
    if (m_pTransferSignals == nullptr)
        m_pTransferSignals = new CMorvexObjArray;
    if (m_pDeviceSignals == nullptr)
        m_pDeviceSignals = new CMorvexObjArray;
    if (m_pContainerLists == nullptr)
        m_pContainerLists = new CPFLContainerLists;
    if (m_pFileObject != nullptr) {
        // Emptied before collecting, so that a second initial update does not list the signals
        // twice; positions in this list must match the words of the record.
        m_pTransferSignals->RemoveAll();
        m_pFileObject->CollectTransferSignals(*m_pTransferSignals);
        m_pDeviceSignals->RemoveAll();
        m_pFileObject->CollectDeviceSignals(*m_pDeviceSignals, FALSE);
        m_bShowNullLine = m_pFileObject->HasVisibleLeftAxisSignal();
        m_bShowSymmetricLine = m_pFileObject->HasVisibleRightAxisSignal();
    }
    if (m_pSurface && m_hWnd != nullptr && m_pSurface->CreateContext(this)) {
        m_pSurface->LoadSurfaceFileOfKind(CString(), 'B');
        CRect client;
        GetClientRect(&client);
        m_pSurface->SetViewport(client.Width(), client.Height());
    }
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNAL_VIEW_READY);
    if (m_hWnd != nullptr)
        SetFocus();
    m_bInitialised = TRUE;
    ReloadData(-1);
    m_bMonitoring = FALSE;
    m_nSample = 0;
    m_nSweepX = 0;
    // The counter starts from the sessions already stored for the person found, or from 0 without
    // one, and StopMonitoring adds one for each ride.
    m_nSessionCounter = 0;
    if (const CMorvexObj* pPerson = m_pFileObject != nullptr ? m_pFileObject->FindDescendant(&kPerson) : nullptr)
        if (const auto* pSessions = dynamic_cast<const CMOPFL_Sessions*>(pPerson->FindDescendant(&kSessionsObject)))
            m_nSessionCounter = pSessions->CountSessions();
}

// --- Commands -----------------------------------------------------------------------

void CPFL_View_Signals_Monitor::OnUpdateConnect(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bMonitoring);
    pCmdUI->Enable(TRUE);
}

void CPFL_View_Signals_Monitor::OnUpdateDisconnect(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(!m_bMonitoring);
    pCmdUI->Enable(TRUE);
}

void CPFL_View_Signals_Monitor::OnEditDisplay()
{
    // The person-file view's display editor, then the live analysis bound
    // again to the modules it leaves.
    CPFL_View_Signals::OnEditDisplay();
    RebindAnalysis();
}

void CPFL_View_Signals_Monitor::OnUpdateWhileIdle(CCmdUI* pCmdUI)
{
    // Commands that edit displays, axes or zones or run the sensor dialogs are greyed during a
    // ride, as they would change the analysis or the connection under it.
    pCmdUI->Enable(!m_bMonitoring);
}

void CPFL_View_Signals_Monitor::OnUpdateAxisSetup(CCmdUI* pCmdUI)
{
    OnUpdateWhileIdle(pCmdUI);
}

void CPFL_View_Signals_Monitor::OnUpdateSensorsCalibration(CCmdUI* pCmdUI)
{
    OnUpdateWhileIdle(pCmdUI);
}

void CPFL_View_Signals_Monitor::OnEditZones()
{
    // The person-file view's zones editor, then the live analysis bound
    // again to the zones it leaves.
    CPFL_View_Signals::OnEditZones();
    RebindAnalysis();
}

void CPFL_View_Signals_Monitor::OnRemote()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr || m_pMonitorDocument == nullptr)
        return;
    pDialogs->RunRemote(m_pMonitorDocument->GetComHelper());
    // The dialog was given the connection's helper, so afterwards the packets are directed to this
    // view again, or the device is reopened if no worker is left.
    RetargetOrOpen();
}

void CPFL_View_Signals_Monitor::OnUpdateRemote(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bMonitoring);
}

void CPFL_View_Signals_Monitor::OnSensorsCheck()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    // A communication object also proves that m_pMonitorDocument is set, which is why the call
    // below uses it untested. OnSensorsCalibration relies on the same test.
    if (pDialogs == nullptr || GetCommunication() == nullptr)
        return;
    pDialogs->RunCalibration(1, kSensorsCheckTemplate, m_pMonitorDocument->GetComHelper(), m_pFileObject,
                              nullptr);
    RetargetOrOpen();
}

void CPFL_View_Signals_Monitor::OnSensorsCalibration()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    if (pDialogs == nullptr || GetCommunication() == nullptr)
        return;
    pDialogs->RunCalibration(0, kCalibrationTemplate, m_pMonitorDocument->GetComHelper(), m_pFileObject,
                              nullptr);
    RetargetOrOpen();
}

void CPFL_View_Signals_Monitor::OnSetup()
{
    OpenSetup(kMonitorSetupPage);
}

void CPFL_View_Signals_Monitor::OnSetZero()
{
    if (CMorvexCommunication* pCommunication = GetCommunication())
        pCommunication->SendCommand48();
}

void CPFL_View_Signals_Monitor::OnUpdateSetZero(CCmdUI*) {}
