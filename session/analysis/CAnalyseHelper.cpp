/*
 * Runs samples through the analysis modules of the attached file and shows the results in the
 * table, the statistics grid and the status lines. A run collects the module lists, sizes the
 * channel arrays, sets the mode, binds and resets the modules, and then passes the interval sample
 * by sample to AnalyseSample. That step walks a cached plan of detectors and parameters; a
 * detector's flags reach the parameters through m_nDetectorFlags and the period records through
 * the periods helper. A second thread watches Escape and sets the break flags that the run and the
 * table fill poll. The grids read the values the modules hold after the run.
 */
#include "session/analysis/CAnalyseHelper.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "model/DecimalSeparator.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "res/resource.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "session/analysis/CAnalysisGrid.h"
#include "session/analysis/CPeriodesStripView.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <set>
#include <sys/time.h>
#include <vector>

namespace {

constexpr int kModuleListFirstTypeId = 3300, kModuleListLastTypeId = 3329;
// Setup_Analysis_Type: 0 time mode, 1 stroke mode; 255 asks for the setting.
constexpr int kAnalysisTypeTime = 0;
constexpr int kAnalysisTypeFromSettings = 255;

// Answers 0 without a parameters set, and callers then take the 0 case of the setting: analysis
// off, type time, speed 0 with a step of one sample.
int ParameterInt(LPCTSTR lpszKey)
{
    return g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt(lpszKey) : 0;
}

// Both ends of the id range belong to it. The node must not be null. Callers still cast the node
// afterwards and skip it when the cast gives null.
BOOL IsModuleNode(const CMorvexObj* pNode)
{
    const int nTypeId = pNode->GetTypeId();
    return nTypeId >= AnalyseModuleFirstTypeId && nTypeId <= AnalyseModuleLastTypeId;
}

} // namespace

CAnalyseHelper::CAnalyseHelper() = default;

// The worker uses this object's mutex and flags, and destroying a std::thread that is still
// joinable ends the program, so the thread is joined first.
CAnalyseHelper::~CAnalyseHelper()
{
    StopEscWatcher();
}

// Answers FALSE when a watcher is already there. Whoever gets TRUE has to stop it; a caller that
// got FALSE leaves it to the one that started it.
BOOL CAnalyseHelper::StartEscWatcher()
{
    std::lock_guard<std::mutex> lock(m_watchMutex);
    if (m_bWatching || m_watcher.joinable())
        return FALSE;
    m_bWatching = true;
    // Taken here, not in the worker: a key pressed right after the start
    // is a change, whenever the worker first runs.
    const bool bDownAtStart = (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
    // The worker's first act is to take the mutex held here, so it does not look at the flags
    // before m_watcher is assigned and this method returns.
    m_watcher = std::thread(&CAnalyseHelper::WatchEscape, this, bDownAtStart);
    return TRUE;
}

// The flag changes under the mutex, so the worker cannot miss it between its test and its wait.
// The mutex is free again before the join, because the worker needs it to leave the wait; joining
// while holding it would deadlock. A call without a running watcher does nothing.
void CAnalyseHelper::StopEscWatcher()
{
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        m_bWatching = false;
    }
    m_watchWake.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
}

// A change from the state at the start counts, not a press as such: a key already held down at the
// start asks for the break when it is released. The loop goes on after a hit until StopEscWatcher,
// so the flags have to be cleared before the start, not while it runs.
void CAnalyseHelper::WatchEscape(bool bDownAtStart)
{
    std::unique_lock<std::mutex> lock(m_watchMutex);
    while (m_bWatching) {
        // A stop wakes the wait at once; otherwise look at the key every 50 ms.
        if (m_watchWake.wait_for(lock, std::chrono::milliseconds(50), [this] { return !m_bWatching; }))
            break;
        const bool bDown = (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
        if (bDown != bDownAtStart) {
            m_bBreakRequested = 1;
            m_bBroken = 1;
        }
    }
}

// The step plan holds pointers into the lists collected here, so it is dropped whenever they are
// collected again. Without a file the lists are emptied.
void CAnalyseHelper::CollectModuleLists()
{
    InvalidateStepPlan();
    if (m_pFile != nullptr)
        m_pFile->CollectAnalyseModules(m_moduleLists);
    else
        m_moduleLists.RemoveAll();
}

// The pointer is stored first, since CollectModuleLists reads it. Null detaches the file and
// leaves no module lists. The destructor does not delete the file.
void CAnalyseHelper::SetDocumentFile(CMOPFL* pFile)
{
    m_pFile = pFile;
    CollectModuleLists();
    m_periodes.Build(pFile);
    m_bReady = TRUE;
}

// The arrays run in parallel, indexed by channel. AnalyseSample checks an index against the
// calibrated values alone and then reads the zeroed values with it, so their sizes must stay
// equal.
void CAnalyseHelper::SetChannelCount(int nChannels)
{
    m_calibratedValues.SetSize(nChannels);
    m_zeroedValues.SetSize(nChannels);
    m_rawValues.SetSize(nChannels);
    m_containers.SetSize(nChannels);
    m_stepEntries.assign(static_cast<size_t>(std::max(nChannels, 0)), CAnalyseStepInputs::Entry());
}

// Time mode needs a device with that feature, the time type and a window other than the monitor;
// otherwise the run goes by strokes, with a time window of -1. The plan is dropped because the
// choice of modules in it depends on the mode.
void CAnalyseHelper::ConfigureAnalysis(int nAnalysisType, int nWindowSeconds, int nDetectionType)
{
    InvalidateStepPlan();
    m_nTimeWindow = -1;
    CString strDeviceType;
    if (m_pFile != nullptr && g_pMPA_SubDevicesSet != nullptr)
        strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_pFile->GetSubDeviceType());
    // Stays false without a file, without the device tables or for a sub-device with no device
    // type, which leads to stroke mode below.
    const BOOL bDeviceHasTimeMode =
        g_pMPA_DevicesSet != nullptr && !strDeviceType.IsEmpty() &&
        g_pMPA_DevicesSet->GetDeviceFeature(strDeviceType, CMPA_DevicesSet::FeatureTimeAnalyseMode);
    if (nAnalysisType == kAnalysisTypeFromSettings)
        nAnalysisType = ParameterInt("Setup_Analysis_Type");
    const ULONGLONG nWindowType = m_pFile != nullptr ? m_pFile->GetFileListWindowType() : 0;
    m_nDetectionType = nDetectionType;
    if (nWindowType == WNDTYPE_PFL_MONITOR || nAnalysisType != kAnalysisTypeTime || !bDeviceHasTimeMode) {
        m_bTimeMode = 0;
        return;
    }
    const int nSpeed = ParameterInt("Setup_Analysis_Speed");
    // A caller passing less than 1 gets the setting, and a setting below 1 becomes one second, so
    // the window computed below does not start from zero seconds.
    if (nWindowSeconds < 1)
        nWindowSeconds = ParameterInt("Setup_Analysis_TimeMode_TimeFilter");
    if (nWindowSeconds < 1)
        nWindowSeconds = 1;
    // Must match RunSampleStep, by which the run moves forward: the window is counted in analysed
    // samples, not recorded ones.
    const int nStep = nSpeed == 1 ? 5 : nSpeed == 2 ? 10 : 1;
    m_bTimeMode = 1;
    // With 3 seconds, a rate of 200 and speed 2 this gives 3 * 200 / 10 = 60 steps. The devices
    // set cannot be null here, since bDeviceHasTimeMode required it.
    m_nTimeWindow = nWindowSeconds * g_pMPA_DevicesSet->GetVisualizationSampleRate(strDeviceType) / nStep;
}

// Gives the parameter of each module this helper as its context. RunAnalysis calls it after
// SetChannelCount and ConfigureAnalysis, so the containers and the mode are in place when
// parameters look at them. A module whose parameter is not a CMOAM is passed over.
int CAnalyseHelper::BindParameters()
{
    CollectModuleLists();
    m_periodes.Build(m_pFile);
    m_bReady = TRUE;
    for (INT_PTR l = 0; l < m_moduleLists.GetSize(); ++l) {
        const CMorvexObj* pList = m_moduleLists[l];
        for (int i = 0; i < pList->GetChildCount(); ++i) {
            const CMorvexObj* pNode = pList->ChildAt(i);
            if (!IsModuleNode(pNode))
                continue;
            const auto* pModule = dynamic_cast<const CMOAnalyseModule*>(pNode);
            if (auto* pParameter = pModule != nullptr ? dynamic_cast<CMOAM*>(pModule->GetParameter()) : nullptr)
                pParameter->BindContext(this);
        }
    }
    return 0;
}

// Serves as the start of a run and as the clean-up after a break, in the run and in the table fill
// alike: the periods are reset, and the modules are reset and then bound again.
void CAnalyseHelper::ResetAnalysis()
{
    InvalidateStepPlan();
    m_periodes.ResetAll();
    m_pActiveView = GetActiveFrameView(1, 0);
    // Without an active frame the view is null, the cast gives null, and the linking of the bars
    // is skipped.
    if (auto* pView = dynamic_cast<CPeriodesStripView*>(m_pActiveView))
        m_periodesBars.LinkPeriodesBars(pView, m_pFile);
    if (m_pFile == nullptr)
        return;
    // A first id and a range: 3300 with 3329 - 3300 = 29.
    const CMOID listId(kModuleListFirstTypeId, kModuleListLastTypeId - kModuleListFirstTypeId);
    if (auto* pList = dynamic_cast<CMOAnalyseModules*>(m_pFile->FindDescendant(&listId))) {
        pList->ResetModules();
        pList->BindModules();
    }
}

// Counts the zones afresh from the values the modules already hold, without analysing a sample.
// The lists are collected first, so the count covers the modules the file has now.
void CAnalyseHelper::RecountZones()
{
    CollectModuleLists();
    m_periodes.Build(m_pFile);
    m_bReady = TRUE;
    for (INT_PTR l = 0; l < m_moduleLists.GetSize(); ++l) {
        const CMorvexObj* pList = m_moduleLists[l];
        for (int i = 0; i < pList->GetChildCount(); ++i) {
            auto* pModule = IsModuleNode(pList->ChildAt(i)) ? dynamic_cast<CMOAnalyseModule*>(pList->ChildAt(i))
                                                            : nullptr;
            if (pModule == nullptr || pModule->GetZones() == nullptr)
                continue;
            CMODoubleArray& values = pModule->GetValues();
            pModule->GetZones()->CountModuleValues(values.GetData(), static_cast<int>(values.GetSize()));
        }
    }
}

// Asked for each sample, so it stays cheap: a flag, a stamp and the child counts. The stamp is
// compared before the stored list pointers are followed. The counts catch a list that gained or
// lost children while the stamp stayed the same.
BOOL CAnalyseHelper::IsStepPlanCurrent() const
{
    if (!m_bStepPlanValid || m_nStepPlanStamp != CMOPFL_AnalyseModule::GetLifetimeStamp())
        return FALSE;
    for (const StepList& list : m_stepLists) {
        if (list.pList->GetChildCount() != list.nChildren)
            return FALSE;
    }
    return TRUE;
}

// Flattens the lists into segments, a detector followed by the modules that use its flags. In a
// list with modules of group and sub-group 1/0, 1/0, 1/1 and 0/0, the first segment stays empty,
// the second detects 1/0 and holds two modules, and the third detects 1/1 and holds the other two,
// as a module of group 0 starts no detection.
void CAnalyseHelper::BuildStepPlan()
{
    m_stepLists.clear();
    m_stepSegments.clear();
    m_stepModules.clear();
    m_stepEverySample.clear();
    m_nStepPlanStamp = CMOPFL_AnalyseModule::GetLifetimeStamp();
    for (INT_PTR l = 0; l < m_moduleLists.GetSize(); ++l) {
        auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(m_moduleLists[l]);
        if (pList == nullptr)
            continue;
        StepList list;
        list.pList = pList;
        list.nChildren = pList->GetChildCount();
        list.nFirstSegment = m_stepSegments.size();
        // The modules before the first detector see the flags as they are.
        m_stepSegments.emplace_back();
        // Starts at 0 for each list, so two lists with the same sub-group both detect on it.
        DWORD dwDetected = 0;
        for (int i = 0; i < list.nChildren; ++i) {
            CMorvexObj* pNode = pList->ChildAt(i);
            auto* pModule = IsModuleNode(pNode) ? dynamic_cast<CMOPFL_AnalyseModule*>(pNode) : nullptr;
            // A module marked for periods runs in both modes, one marked just for time runs in
            // time mode alone. A module left out here starts no detection either.
            if (pModule == nullptr ||
                !((m_bTimeMode && pModule->m_bAnalyseTypeTime) || pModule->m_bAnalyseTypePeriode))
                continue;
            // A channel runs once per sample, for the first of its modules;
            // one out of range is asked (and answers 0) for each.
            const int nGroup = pModule->m_nGroup;
            const int nSubGroup = pModule->m_nSubGroup;
            const BOOL bInRange = nSubGroup >= 0 && nSubGroup < CMOPFL_AnalyseModules::ChannelCount;
            const DWORD dwBit = bInRange ? 1u << nSubGroup : 0;
            // The bit stands for the sub-group alone. A later module of that sub-group adds no
            // detection of its own, even with another nonzero group; the first module's group is
            // the one reported.
            if (nGroup != 0 && (!bInRange || (dwDetected & dwBit) == 0)) {
                dwDetected |= dwBit;
                StepSegment segment;
                segment.bDetects = true;
                segment.nGroup = nGroup;
                segment.nSubGroup = nSubGroup;
                // The bounds are checked before the file is asked. Finding the signal indexes here
                // spares the look-up at each sample.
                if (m_pFile != nullptr && nGroup > 0 && nGroup < CMOPFL::PeriodeGroupCount && nSubGroup >= 0 &&
                    nSubGroup < CMOPFL::PeriodeSubGroupCount) {
                    segment.nChannelA = m_pFile->GetPeriodeSignalIndex(1, nGroup, nSubGroup);
                    segment.nChannelB = m_pFile->GetPeriodeSignalIndex(2, nGroup, nSubGroup);
                }
                // Begins as an empty range at the current end of both arrays; the modules that
                // follow move the ends. Indexes are stored because the arrays may still grow and
                // move.
                segment.nFirstModule = segment.nEndModule = m_stepModules.size();
                segment.nFirstEvery = segment.nEndEvery = m_stepEverySample.size();
                m_stepSegments.push_back(segment);
            }
            // Taken after the push above, which can move the segments and would leave an earlier
            // reference dangling.
            StepSegment& segment = m_stepSegments.back();
            if (auto* pParameter = dynamic_cast<CMOAM*>(pModule->GetParameter())) {
                StepModule step;
                step.pParameter = pParameter;
                step.nStepFlags = pParameter->GetStepFlags();
                m_stepModules.push_back(step);
                segment.nEndModule = m_stepModules.size();
                // Flags of -1 ask for a step at each sample. Such a parameter stands in both
                // arrays, but AnalyseSample walks one or the other for a segment, so it steps
                // once.
                if (step.nStepFlags == -1) {
                    m_stepEverySample.push_back(pParameter);
                    segment.nEndEvery = m_stepEverySample.size();
                }
            }
        }
        list.nEndSegment = m_stepSegments.size();
        m_stepLists.push_back(list);
    }
    m_bStepPlanValid = true;
}

namespace {

// The step's shared calibrations, open for one AnalyseSample however it is left.
class StepInputsOpen {
public:
    // Lends the step inputs a bare pointer to the vector's data, so the vector must not be resized
    // while this object lives. An empty vector gives null and a count of 0, the same state the
    // destructor leaves behind.
    StepInputsOpen(CAnalyseStepInputs& inputs, std::vector<CAnalyseStepInputs::Entry>& entries) : m_inputs(inputs)
    {
        m_inputs.pEntries = entries.empty() ? nullptr : entries.data();
        m_inputs.nEntries = static_cast<INT_PTR>(entries.size());
    }
    ~StepInputsOpen()
    {
        m_inputs.pEntries = nullptr;
        m_inputs.nEntries = 0;
    }
    // A copy would close the shared inputs when it goes, while the original still counts on them
    // being open.
    StepInputsOpen(const StepInputsOpen&) = delete;
    StepInputsOpen& operator=(const StepInputsOpen&) = delete;

private:
    CAnalyseStepInputs& m_inputs;
};

} // namespace

// Runs one sample through all lists of the plan. The channel values must have been set before the
// call. A sample of -1 takes the time from the clock, others from their index. Returns the flags
// of the last detector that reported an action, or 0, as they were before the replacement for a
// cut stroke. The masks collect a bit for each group and sub-group with an action: group 2 with
// sub-group 1 gives 4 and 2.
int CAnalyseHelper::AnalyseSample(int nSample, CPeriodesHelper* pPeriodes, int* pGroupMask, int* pSubGroupMask,
                                  BOOL bLast)
{
    m_nDetectorFlags = 0;
    m_nLastEventFlags = 0;
    m_bCutStrokeEnd = FALSE;
    int nGroupMask = 0;
    int nSubGroupMask = 0;
    float fValueA = 0.0f, fValueB = 0.0f;
    int nZeroedA = 0, nZeroedB = 0;

    if (nSample == -1) {
        timeval now{};
        gettimeofday(&now, nullptr);
        std::tm local{};
        const time_t seconds = now.tv_sec;
        localtime_r(&seconds, &local);
        m_time.time = now.tv_sec;
        m_time.millitm = static_cast<WORD>(now.tv_usec / 1000);
        // tm_gmtoff counts seconds east of UTC, this field minutes west of it: an offset of 3600
        // gives -60.
        m_time.timezone = static_cast<SHORT>(-local.tm_gmtoff / 60);
        m_time.dstflag = static_cast<SHORT>(local.tm_isdst > 0 ? 1 : 0);
    } else {
        // A sample lasts 5 ms, counted from sample 0: sample 300 is at 1.5 s, stored as 1 second
        // and 500 ms. The time zone fields are left as they were.
        const double t = nSample * 0.005;
        const auto nSeconds = static_cast<LONGLONG>(t);
        m_time.time = nSeconds;
        m_time.millitm = static_cast<WORD>((t - static_cast<double>(nSeconds)) * 1000.0);
    }

    // Flags left from the sample before would make RecordPeriodes add the same period a second
    // time.
    if (pPeriodes != nullptr)
        pPeriodes->ClearEndFlags();

    // The entries hold calibrations of the previous sample's values; marked invalid, they have to
    // be worked out again before a parameter can share them.
    for (CAnalyseStepInputs::Entry& entry : m_stepEntries)
        entry.bValid = false;
    const StepInputsOpen open(m_stepInputs, m_stepEntries);
    // Must come before the walk: modules may have been added or removed since the last sample, and
    // the plan holds pointers to their parameters.
    if (!IsStepPlanCurrent())
        BuildStepPlan();
    const INT_PTR nChannels = m_calibratedValues.GetSize();
    for (const StepList& list : m_stepLists) {
        list.pList->BeginSample();
        for (size_t g = list.nFirstSegment; g < list.nEndSegment; ++g) {
            const StepSegment& segment = m_stepSegments[g];
            if (segment.bDetects) {
                const int nGroup = segment.nGroup;
                const int nSubGroup = segment.nSubGroup;
                if (segment.nChannelA >= 0 && segment.nChannelA < nChannels) {
                    fValueA = m_calibratedValues[segment.nChannelA];
                    nZeroedA = m_zeroedValues[segment.nChannelA];
                }
                if (segment.nChannelB >= 0 && segment.nChannelB < nChannels) {
                    fValueB = m_calibratedValues[segment.nChannelB];
                    nZeroedB = m_zeroedValues[segment.nChannelB];
                }
                m_nDetectorFlags = list.pList->DetectStroke(nSubGroup, m_nDetectionType, m_bTimeMode, m_nTimeWindow,
                                                            fValueA, nZeroedA, fValueB, nZeroedB, bLast);
                // Flags without an action bit still reach the parameters below, but neither the
                // period records nor the returned value and masks.
                if ((m_nDetectorFlags & PeriodeActionMask) != 0) {
                    // Handed over before the replacement for a cut stroke below, so the record
                    // keeps PERIODE_END and RecordPeriodes adds the period.
                    if (pPeriodes != nullptr)
                        pPeriodes->SetEndFlags(nGroup, nSubGroup, m_nDetectorFlags);
                    m_nLastEventFlags = m_nDetectorFlags;
                    // Bit 31 is the sign bit of the int, so groups from 31 up set no bit in the
                    // mask; the sub-groups below follow the same limit.
                    if (nGroup < 31)
                        nGroupMask |= 1 << nGroup;
                    if (nSubGroup >= 0 && nSubGroup < 31)
                        nSubGroupMask |= 1 << nSubGroup;
                }
                // The stroke cut by the start of the run keeps its period, but
                // the members see a restart: they take nothing from it and
                // commit it without a value (CMOPAM::CommitStroke).
                m_bCutStrokeEnd = (m_nDetectorFlags & PERIODE_END) != 0 && list.pList->EndsCutPeriode(nSubGroup);
                // Swaps one flag for the other and leaves the remaining bits alone. The parameters
                // then take the first-end path instead of finishing a stroke.
                if (m_bCutStrokeEnd)
                    m_nDetectorFlags = (m_nDetectorFlags & ~PERIODE_END) | PERIODE_FIRST_END;
            }
            // The members read the flags through their pointer; no Step changes them.
            const int nFlags = m_nDetectorFlags;
            // The usual case between events: with no flag set, just the parameters that want each
            // sample have work, so the full module range is not walked.
            if (nFlags == 0) {
                for (size_t k = segment.nFirstEvery; k < segment.nEndEvery; ++k)
                    m_stepEverySample[k]->Step();
                continue;
            }
            // The order of the list is kept, so a parameter steps after those that stand before it
            // in the same list.
            for (size_t k = segment.nFirstModule; k < segment.nEndModule; ++k) {
                const StepModule& step = m_stepModules[k];
                if (step.nStepFlags == -1 || (nFlags & step.nStepFlags) != 0)
                    step.pParameter->Step();
            }
        }
    }
    if (pGroupMask != nullptr)
        *pGroupMask = nGroupMask;
    if (pSubGroupMask != nullptr)
        *pSubGroupMask = nSubGroupMask;
    return m_nLastEventFlags;
}

SHORT CAnalyseHelper::GetPeriodeSearchTypeCode(LPCTSTR lpszKey)
{
    return static_cast<SHORT>(PeriodeSearchTypeCode(lpszKey));
}

// --- Runs over recorded intervals ------------------------------------------------

namespace {

constexpr int kSessionFirstTypeId = 3650, kSessionTypeRange = 49;
constexpr int kRunCommand = 1;
constexpr int kRunProgressWidthPercent = 20, kRunProgressMaximum = 100, kRunProgressStep = 5;
// 100 / 5 = 20 steps fill the bar.
constexpr int kRunProgressSteps = kRunProgressMaximum / kRunProgressStep;

// Speed 1 takes one sample in five, speed 2 one in ten, and other values take them all.
// ConfigureAnalysis uses the same mapping to size the time window.
int RunSampleStep(int nSpeed)
{
    return nSpeed == 1 ? 5 : nSpeed == 2 ? 10 : 1;
}

// Stops the watcher however the run is left; a second stop does nothing.
class RunWatcherGuard {
public:
    // With bStarted FALSE the watcher belongs to someone else, and this guard leaves it running.
    RunWatcherGuard(CAnalyseHelper& helper, BOOL bStarted) : m_helper(helper), m_bStarted(bStarted) {}
    ~RunWatcherGuard() { Stop(); }
    RunWatcherGuard(const RunWatcherGuard&) = delete;
    RunWatcherGuard& operator=(const RunWatcherGuard&) = delete;
    // Can be called ahead of the destructor, when the watcher has to be gone before the run's last
    // steps.
    void Stop()
    {
        if (m_bStarted)
            m_helper.StopEscWatcher();
        m_bStarted = FALSE;
    }

private:
    CAnalyseHelper& m_helper;
    BOOL m_bStarted;
};

// Analysing only reads the file: module lists that were unchanged before
// the run are unchanged after it, or a file that was only looked at would
// ask to be saved.
class RunModifiedGuard {
public:
    // Refers to the helper's own array, which is collected again during the run. The destructor
    // therefore goes through the lists as they stand at the end; a list that was not in the array
    // at the start counts as unchanged.
    explicit RunModifiedGuard(const CMorvexObjArray& lists) : m_lists(lists)
    {
        for (INT_PTR i = 0; i < m_lists.GetSize(); ++i)
            if (m_lists[i] != nullptr && m_lists[i]->IsModified(TRUE))
                m_changedBefore.insert(m_lists[i]);
    }
    ~RunModifiedGuard()
    {
        for (INT_PTR i = 0; i < m_lists.GetSize(); ++i)
            if (m_lists[i] != nullptr && m_changedBefore.count(m_lists[i]) == 0)
                m_lists[i]->SetModified(FALSE, TRUE, FALSE);
    }
    RunModifiedGuard(const RunModifiedGuard&) = delete;
    RunModifiedGuard& operator=(const RunModifiedGuard&) = delete;

private:
    const CMorvexObjArray& m_lists;
    // Holds the lists as addresses for comparison and does not follow them.
    std::set<const CMorvexObj*> m_changedBefore;
};

// The filtered sample: the mean of the raw samples nIndex - nHalf to nIndex,
// cut at sample 0, divided by the samples actually summed. It trails its
// sample as the live step's mean does, so a recalled ride finds its strokes
// and peaks where the live one did (a centred window put them up to nHalf
// samples later).
double FilteredSample(const CMOPFL_SignalContainer& container, int nIndex, int nHalf, int nLast)
{
    // The window of one sample (a device whose strokes may be as short as
    // two samples): the sample itself.
    if (nHalf == 0)
        return nIndex >= 0 && nIndex <= nLast && nIndex < container.m_Samples.GetSize()
                   ? static_cast<double>(container.m_Samples.GetData()[nIndex])
                   : 0.0;
    // With nHalf 10, sample 50 takes the mean of samples 40 to 50, eleven values, while sample 4
    // takes samples 0 to 4 and divides by five.
    const int nLow = std::max(nIndex - nHalf, 0);
    const int nHigh = std::min({nIndex, nLast, static_cast<int>(container.m_Samples.GetSize()) - 1});
    // The window lies wholly past the recorded data, as for sample 50 with nHalf 10 in a container
    // of 30 samples. Returning here also keeps the divisor below at 1 or more.
    if (nLow > nHigh)
        return 0.0;
    const short* pSamples = container.m_Samples.GetData();
    // The sum is kept in 64 bits, so a long window of 16-bit samples cannot overflow it.
    long long nSum = 0;
    for (int n = nLow; n <= nHigh; ++n)
        nSum += pSamples[n];
    return static_cast<double>(nSum) / static_cast<double>(nHigh - nLow + 1);
}

// A recorded channel of a run, and the calibration of the last value it
// took: within a run a calibration depends only on the value and the
// offset, and most signals hold a value over many samples.
struct RunChannel {
    const CMOPFL_SignalContainer* pContainer = nullptr;
    bool bCalibrated = false;
    std::uint64_t nLastBits = 0;
    int nLastOffset = 0;
    float fLastValue = 0.0f;

    // Needs a container; the run skips channels without one before it calls this.
    float Calibrate(double dValue)
    {
        const auto nBits = std::bit_cast<std::uint64_t>(dValue);
        // Before the first value the stored bits are 0, the pattern of 0.0, so without bCalibrated
        // a first sample of 0 could pass for already calibrated. Comparing bits keeps 0.0 and -0.0
        // apart, which costs one more calibration and no wrong value.
        if (!bCalibrated || nBits != nLastBits || pContainer->m_nOffset != nLastOffset) {
            fLastValue = static_cast<float>(pContainer->CalibrateSample(dValue, TRUE));
            nLastBits = nBits;
            nLastOffset = pContainer->m_nOffset;
            bCalibrated = true;
        }
        return fLastValue;
    }
};

// What the step's end flags of this sample make of each record's periods.
void RecordPeriodes(CPeriodesHelper& periodes, int nIndex, BOOL bTimeMode, BOOL bStartsAtFirst)
{
    // Starts at 1 because group 0 stands for modules without detection in the step plan.
    for (int nGroup = 1; nGroup <= periodes.GetMaxGroup(); ++nGroup) {
        const CMOPFL_GroupPeriodes* pGroup = periodes.GetGroupPeriodes(nGroup);
        if (pGroup == nullptr)
            continue;
        const int nMaxSubGroup = pGroup->GetMaxSubGroup();
        // From sub-group 0: the bike's modules all detect on sub-group 0.
        for (int nSubGroup = 0; nSubGroup <= nMaxSubGroup; ++nSubGroup) {
            CMOPFL_SubGroupPeriodes* pRecord = periodes.GetSubGroupPeriodes(nGroup, nSubGroup);
            if (pRecord == nullptr)
                continue;
            const int nFlags = pRecord->GetFlags();
            const int nStart = pRecord->GetMark(CMOPFL_SubGroupPeriodes::MarkStart);
            const int nMiddle = pRecord->GetMark(CMOPFL_SubGroupPeriodes::MarkMiddle);
            if (bTimeMode) {
                // A start at the first sample opens a period in each record and outranks any flag
                // the detector set at this sample.
                if (bStartsAtFirst || (nFlags & PERIODE_TIME_FIRST) != 0) {
                    pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkStart, nIndex);
                } else if ((nFlags & PERIODE_TIME_TICK) != 0) {
                    // A tick closes one period and opens the next at the same sample: a start at 0
                    // and ticks at 400 and 800 give 0 to 400 and 400 to 800.
                    pRecord->AddPeriode(nStart, nMiddle, nIndex);
                    pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkStart, nIndex);
                }
            } else if (bStartsAtFirst || (nFlags & PERIODE_FIRST_END) != 0) {
                pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkStart, nIndex);
            } else if ((nFlags & PERIODE_MIDDLE) != 0) {
                pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkMiddle, nIndex);
            } else if ((nFlags & PERIODE_END) != 0) {
                // A first end at 100, a middle at 140 and an end at 200 add the period 100, 140,
                // 200, and the next one starts at 200.
                pRecord->AddPeriode(nStart, nMiddle, nIndex);
                pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkStart, nIndex);
            }
        }
    }
}

} // namespace

// Acts on command 1 and ignores any other.
void CAnalyseHelper::RunAnalysisCommand(int nCommand, int nAnalysisType, int nWindowSeconds,
                                        const CMOPFL_Interval* pInterval)
{
    if (nCommand == kRunCommand)
        RunAnalysis(nAnalysisType, nWindowSeconds, pInterval);
}

// Analyses the samples from the interval's start up to, but not including, its end. Without an
// interval, or with the analysis switched off, the modules are still reset, the zones recounted
// and the end of the analysis broadcast. A break drops the results and leaves without the recount
// and the broadcast.
void CAnalyseHelper::RunAnalysis(int nAnalysisType, int nWindowSeconds, const CMOPFL_Interval* pInterval)
{
    CWaitCursor waitCursor;
    const int nMaxPeriodeFreq = m_pFile != nullptr ? m_pFile->GetMaxPeriodeFreq() : 0;
    // Half the samples of the shortest period the file allows, by integer division. A high
    // frequency can bring it down to 0, and FilteredSample then returns the sample itself.
    const int nHalf = nMaxPeriodeFreq > 0 ? CMOPFL_SignalContainer::BaseRate / nMaxPeriodeFreq / 2 : 0;

    // Cleared before the watcher starts: a request left from an earlier break would end this run
    // at its first sample, and clearing later could wipe out a fresh one.
    m_bBreakRequested = 0;
    m_bBroken = 0;
    // The lists as the file has them now: an editor may have put copies in
    // place of the ones the last run saw.
    CollectModuleLists();
    // Must stand after the collection and before the modules are bound and reset, to see the state
    // from before the run. Being declared first, it is destroyed after the watcher guard and
    // restores the state on the break path as well.
    const RunModifiedGuard unchanged(m_moduleLists);
    RunWatcherGuard watcher(*this, StartEscWatcher());

    CProgressBar progress("Analyse in process... (Press ESCAPE to break)", kRunProgressWidthPercent,
                          kRunProgressMaximum);
    progress.SetStep(kRunProgressStep);

    // Read once, so a change of the settings during the run has no effect on its loop.
    const BOOL bAnalyse = ParameterInt("Setup_Analysis_OnOff") != 0;
    const int nStep = RunSampleStep(ParameterInt("Setup_Analysis_Speed"));

    const CMOID sessionId(kSessionFirstTypeId, kSessionTypeRange);
    CMorvexObj* pSession = pInterval != nullptr ? pInterval->FindAncestor(&sessionId) : nullptr;
    CMorvexObjArray containers;
    if (m_pFile != nullptr)
        m_pFile->CollectLastSessionContainers(containers, pSession);
    // Sizes the value arrays along with the containers and has to precede BindParameters, as the
    // parameters get at the channels through this helper.
    SetChannelCount(static_cast<int>(containers.GetSize()));
    // An object of another class leaves null in its slot, and the sample loop passes over it; the
    // other channels keep their numbers.
    for (INT_PTR c = 0; c < containers.GetSize(); ++c)
        m_containers[c] = dynamic_cast<CMOPFL_SignalContainer*>(containers[c]);

    // The mode has to be set before the modules bind and reset. A detection type of -1 goes with a
    // missing file.
    ConfigureAnalysis(nAnalysisType, nWindowSeconds, m_pFile != nullptr ? m_pFile->GetPeriodeSearchType() : -1);
    BindParameters();
    ResetAnalysis();

    if (bAnalyse && pInterval != nullptr) {
        const int nStart = pInterval->m_nStartSample;
        const int nEnd = pInterval->m_nEndSample;
        const int nLast = nEnd - 1;
        const BOOL bFilter = m_pFile != nullptr && m_pFile->GetEnableFilterPeriodeSignalForAnalyse() == 1 &&
                             m_pFile->GetFilterPeriodeSignalForAnalyse() != 0;
        const BOOL bRecall = m_pFile != nullptr && m_pFile->GetFileListWindowType() == WNDTYPE_PFL_RECALL;
        const BOOL bStartWithFirst = m_pFile != nullptr && m_pFile->GetStartAnalyseWithFirstSample() != 0;
        // The passes between two steps of the bar: 20000 samples at a step of 5 give 20000 / 20 /
        // 5 = 200. Fewer than 20 * nStep samples give 0, and the bar then stays where it is.
        const int nProgressInterval = (nEnd - nStart) / kRunProgressSteps / nStep;
        const INT_PTR nChannels = m_containers.GetSize();
        std::vector<RunChannel> channels(static_cast<size_t>(nChannels));
        for (INT_PTR c = 0; c < nChannels; ++c)
            channels[static_cast<size_t>(c)].pContainer = m_containers[c];
        // Sized by SetChannelCount above; the step never resizes them.
        float* pCalibrated = m_calibratedValues.GetData();
        SHORT* pZeroed = m_zeroedValues.GetData();
        SHORT* pRaw = m_rawValues.GetData();
        // Samples until the bar's next step: every nProgressInterval-th from the first.
        int nUntilProgress = 0;
        for (int nIndex = nStart; nIndex < nEnd; nIndex += nStep) {
            // Asked before the sample is analysed. The watcher thread is joined first, then the
            // half-finished periods and values are thrown away.
            if (IsBreakRequested()) {
                progress.SetText("Breaking...");
                watcher.Stop();
                ResetAnalysis();
                return;
            }
            m_nCurrentSample = nIndex;
            // Channel 0 is not a recorded signal.
            for (INT_PTR c = 1; c < nChannels; ++c) {
                RunChannel& channel = channels[static_cast<size_t>(c)];
                const CMOPFL_SignalContainer* pContainer = channel.pContainer;
                if (pContainer == nullptr)
                    continue;
                // A container shorter than the interval reads as 0 past its end, as it does for an
                // index below 0.
                const short nRaw = nIndex >= 0 && nIndex < pContainer->m_Samples.GetSize()
                                       ? pContainer->m_Samples.GetData()[nIndex]
                                       : static_cast<short>(0);
                // A container without a sensor gets just its raw value; its calibrated and zeroed
                // values are not touched.
                if (pContainer->m_nSensorID != 0) {
                    if (bFilter) {
                        const double dMean = FilteredSample(*pContainer, nIndex, nHalf, nLast);
                        pCalibrated[c] = channel.Calibrate(dMean);
                        // Cut towards zero: with an offset of 100, a mean of 102.7 gives 2 and a
                        // mean of 99.6 gives 0.
                        pZeroed[c] = static_cast<SHORT>(std::trunc(dMean - pContainer->m_nOffset));
                    } else {
                        pCalibrated[c] = channel.Calibrate(nRaw);
                        pZeroed[c] = static_cast<SHORT>(nRaw - pContainer->m_nOffset);
                    }
                }
                pRaw[c] = nRaw;
            }
            int nGroupMask = 0, nSubGroupMask = 0;
            // The last argument marks the last pass, not the last sample: from 0 to 100 in steps
            // of 10 it is true at 90.
            AnalyseSample(nIndex, &m_periodes, &nGroupMask, &nSubGroupMask, nIndex + nStep >= nEnd);
            // In a recall window the first sample can open a period without a detected event: in
            // time mode at any rate, in stroke mode when the file asks for it.
            const BOOL bStartsAtFirst = nIndex == nStart && bRecall && (m_bTimeMode || bStartWithFirst);
            // Without an event every record's flags are the cleared ones: nothing to record.
            if (GetLastEventFlags() != 0 || bStartsAtFirst)
                RecordPeriodes(m_periodes, nIndex, m_bTimeMode, bStartsAtFirst);
            // The count is tested and then lowered. With an interval of 200 the bar moves at
            // passes 0, 200 and 400.
            if (nProgressInterval > 0 && nUntilProgress-- == 0) {
                nUntilProgress = nProgressInterval - 1;
                // Keeps a further step from being made once the bar is full.
                if (progress.GetPos() < kRunProgressMaximum)
                    progress.StepIt();
            }
        }
    }

    // The containers go, the slots stay: a parameter bound later (a reset
    // after a broken table fill) finds no container instead of an index
    // past the array.
    for (INT_PTR c = 0; c < m_containers.GetSize(); ++c)
        m_containers[c] = nullptr;
    // Stopped ahead of the broadcast, so that a table fill started by it can have a watcher of its
    // own; StartEscWatcher refuses while one is there.
    watcher.Stop();
    RecountZones();
    // Sent after the recount, so listeners find the zone counts up to date.
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_FINISHED);
}

// --- The analysis table, the statistics grid and the status lines ---

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kAverageHeadingColour = RGB(255, 0, 0);
// Above this many cells the user is asked before the table is built.
constexpr long long kLargeTableCells = 500000;
constexpr int kNarrowColumnsFrom = 11;
constexpr int kWideDefaultWidth = 80, kNarrowDefaultWidth = 50;
constexpr int kTableColumnWidth = 68;
constexpr int kStatisticsColumnWidth = 100;
// The main frame's 12-pixel "MS Sans Serif".
constexpr int kSmallFontIndex = 0;
enum : int { kStatisticsMin = 0, kStatisticsAverage = 1, kStatisticsMax = 2 };

using AnalysedModules = std::vector<CMOPFL_AnalyseModule*>;

// The modules both grids show: Analyse and AnalyseActive, in tree order.
AnalysedModules CollectAnalysedModules(const CMorvexObj* pList)
{
    // A null list gives an empty result. A module's position here is its column in the table and
    // its row in the statistics, so a table set up earlier fits a later fill just as long as the
    // list and the two marks have not changed in between.
    AnalysedModules modules;
    for (int i = 0; pList != nullptr && i < pList->GetChildCount(); ++i) {
        auto* pModule = IsModuleNode(pList->ChildAt(i)) ? dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i))
                                                        : nullptr;
        if (pModule != nullptr && pModule->m_bAnalyse && pModule->m_bAnalyseActive)
            modules.push_back(pModule);
    }
    return modules;
}

CMOAM* ParameterOf(const CMOAnalyseModule* pModule)
{
    return pModule != nullptr ? dynamic_cast<CMOAM*>(pModule->GetParameter()) : nullptr;
}

// A module without a parameter yields the no-value number, which callers recognise with AMHasValue
// and show as dashes.
double ValueOfKind(const CMOAnalyseModule* pModule, int nKind)
{
    const CMOAM* pParameter = ParameterOf(pModule);
    return pParameter != nullptr ? pParameter->GetValue(nKind) : AMNoValue();
}

// Clock layouts put '.' before their fraction; the grids show one
// separator, the program's, for times and numbers alike.
CString FormatModuleValue(CMOAnalyseModule* pModule, CMOAM* pParameter, double dValue)
{
    CString text;
    // The parameter's own format comes first; the module's serves when there is no parameter.
    if (pParameter != nullptr)
        pParameter->FormatValue(text, dValue);
    else
        text = pModule->FormatValue(dValue);
    // Plain values are left as they came. In other formats a text such as 1:02.5 becomes 1:02,5
    // when the program's separator is a comma.
    if (pModule->m_nOutputFormat != OF_VALUE)
        text.Replace('.', GetActiveDecimalSeparator());
    return text;
}

COLORREF TextColourOn(COLORREF back)
{
    return IsDarkColor(back) ? kWhite : kBlack;
}

// With colouring, a finite value takes the colour of its zone when the
// module's zones can colour this window type; otherwise black on white.
void SetValueColours(CAnalysisGrid* pGrid, int nColumn, int nRow, const CMOAnalyseModule* pModule,
                     ULONGLONG nWindowType, double dValue, BOOL bColouring)
{
    COLORREF back = kWhite;
    if (bColouring && AMHasValue(dValue)) {
        const CMOMVX_Zones* pZones = pModule->GetZones();
        DWORD dwColour = kWhite;
        if (pZones != nullptr && pZones->HasValidRange(nWindowType)) {
            pZones->GetZoneColor(dValue, dwColour);
            back = static_cast<COLORREF>(dwColour);
        }
    }
    pGrid->SetCellBackColor(nColumn, nRow, back);
    // Follows the background finally chosen, so the text stays readable on a dark zone colour.
    pGrid->SetCellTextColor(nColumn, nRow, TextColourOn(back));
}

// The module that keeps this module's average: key AverageAM in the same
// list, same group and sub-group.
CMOAnalyseModule* FindAverageModule(const CMorvexObj* pList, const CMOPFL_AnalyseModule* pModule)
{
    if (pList == nullptr)
        return nullptr;
    const CMOID_MAI_AnalyseModule id(-1, pModule->m_strAverageAM, pModule->m_nGroup, pModule->m_nSubGroup);
    return dynamic_cast<CMOAnalyseModule*>(pList->FindDescendant(&id));
}

// The key AN_NONE, in upper or lower case, says that the module names no average module. An empty
// key does not count as that.
BOOL HasNoAverageModule(const CMOPFL_AnalyseModule* pModule)
{
    return pModule->m_strAverageAM.CompareNoCase("AN_NONE") == 0;
}

void SetHeadingCell(CAnalysisGrid* pGrid, int nColumn, int nRow, const CString& text, const CString& tooltip)
{
    pGrid->SetCellAlignment(nColumn, nRow, AnalysisGridAlignCentre);
    pGrid->SetCellText(nColumn, nRow, text);
    pGrid->SetCellTooltip(nColumn, nRow, tooltip);
}

void SetModuleHeadingCell(CAnalysisGrid* pGrid, int nColumn, int nRow, const CMOPFL_AnalyseModule* pModule,
                          const CString& text)
{
    const auto back = static_cast<COLORREF>(pModule->m_nColor);
    pGrid->SetCellBackColor(nColumn, nRow, back);
    pGrid->SetCellTextColor(nColumn, nRow, TextColourOn(back));
    SetHeadingCell(pGrid, nColumn, nRow, text, pModule->m_strDescription);
}

// Puts the previous font back, so the shared font does not stay selected in the caller's device
// context. The alignment and the transparent background stay set. Without a created font the
// current one is used.
void DrawStatusLine(CDC* pDC, int x, int y, UINT nAlign, const CString& text)
{
    CFont& font = SharedFonts[kSmallFontIndex];
    CFont* pPreviousFont = font.GetSafeHandle() != nullptr ? pDC->SelectObject(&font) : nullptr;
    pDC->SetTextAlign(nAlign);
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(x, y, text);
    if (pPreviousFont != nullptr)
        pDC->SelectObject(pPreviousFont);
}

} // namespace

// Makes the columns and headings that FillAnalysisTable later writes under. Asked to clear, or
// without a file, it leaves a grid without columns.
void CAnalyseHelper::SetupAnalysisTable(CAnalysisGrid* pGrid, BOOL bClearOnly)
{
    if (pGrid == nullptr)
        return;
    if (bClearOnly || m_pFile == nullptr) {
        pGrid->SetColumnCount(0, TRUE);
        return;
    }
    const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
    const AnalysedModules modules = CollectAnalysedModules(m_pFile->FindDescendant(&listId));
    const int nColumns = static_cast<int>(modules.size());
    // Ten columns still take the default of 80, eleven take 50. It is just the default: the loop
    // sets 68 for each module column.
    pGrid->SetDefaultColumnWidth(nColumns < kNarrowColumnsFrom ? kWideDefaultWidth : kNarrowDefaultWidth);
    pGrid->SetColumnCount(nColumns, TRUE);
    for (int c = 0; c < nColumns; ++c) {
        CMOPFL_AnalyseModule* pModule = modules[static_cast<size_t>(c)];
        pGrid->SetColumnObject(c, pModule);
        pGrid->SetColumnAlignment(c, AnalysisGridAlignCentre);
        pGrid->SetColumnWidth(c, kTableColumnWidth);
        SetModuleHeadingCell(pGrid, c, AnalysisGridTopHeading, pModule, pModule->m_strShortName);
        CString unit;
        // Without a unit the second heading stays empty instead of showing bare brackets.
        if (!pModule->m_strUnit.IsEmpty())
            unit.Format("[%s]", pModule->m_strUnit.GetString());
        SetHeadingCell(pGrid, c, AnalysisGridSecondHeading, unit, pModule->m_strDescription);
    }
}

// Writes a column for each module and a row for each stroke into the columns SetupAnalysisTable
// made. A broken fill also ends with the average row and the broadcast, so the grid is left in a
// complete, if nearly empty, state.
void CAnalyseHelper::FillAnalysisTable(CAnalysisGrid* pGrid, CMorvexObj* /*pInterval*/, BOOL bZoneColouring)
{
    if (pGrid == nullptr)
        return;
    CWaitCursor waitCursor;
    const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
    const AnalysedModules modules =
        CollectAnalysedModules(m_pFile != nullptr ? m_pFile->FindDescendant(&listId) : nullptr);
    const ULONGLONG nWindowType = m_pFile != nullptr ? m_pFile->GetFileListWindowType() : 0;
    const int nRows = m_pFile != nullptr ? m_pFile->GetMaxStrokeCount() : 0;
    const int nColumns = static_cast<int>(modules.size());

    CProgressBar progress("Prepare analyse table... (Press ESCAPE to break)", 20, nColumns);
    progress.SetStep(1);
    // Gives up the analysis as well as the table: the rows go, and the reset discards the periods
    // and module values. The average row added afterwards is then the one row left.
    auto breakTable = [&] {
        progress.SetText("Breaking...");
        progress.SetPos(0);
        pGrid->SetRowCount(0, TRUE);
        ResetAnalysis();
    };

    BOOL bWatcherStarted = FALSE;
    // 20 columns of 25000 strokes are exactly 500000 cells and are filled unasked; one stroke more
    // brings the question. OK gives the table up, any other answer fills it. The product is formed
    // in 64 bits, so it cannot overflow an int.
    if (static_cast<long long>(nColumns) * nRows > kLargeTableCells &&
        AskQuestionById(IDS_ANALYSIS_TABLE_TOO_LARGE, FALSE, FALSE, nullptr, FALSE) == IDOK) {
        // The same two flags the Escape watcher sets, so giving the table up here counts as a
        // break like any other.
        m_bBreakRequested = 1;
        m_bBroken = 1;
        breakTable();
    } else {
        // Clears the request alone and before the watcher starts. The mark of a broken run stays
        // until the next RunAnalysis clears it.
        m_bBreakRequested = 0;
        bWatcherStarted = StartEscWatcher();
        pGrid->SetRowCount(nRows, TRUE);
        bool bBroken = false;
        for (int c = 0; c < nColumns && !bBroken; ++c) {
            CMOPFL_AnalyseModule* pModule = modules[static_cast<size_t>(c)];
            CMOAM* pParameter = ParameterOf(pModule);
            const CMODoubleArray& values = pModule->GetValues();
            const int nValues = static_cast<int>(values.GetSize());
            progress.StepIt();
            for (int i = 0; i < nRows; ++i) {
                if (IsBreakRequested()) {
                    breakTable();
                    // The break below leaves the row loop alone; this flag ends the column loop
                    // too.
                    bBroken = true;
                    break;
                }
                // Modules can hold fewer values than the longest one has strokes. Their remaining
                // cells are emptied and painted white, so no text or zone colour of an earlier
                // fill can stay there.
                if (i >= nValues) {
                    pGrid->SetCellBackColor(c, i, kWhite);
                    pGrid->SetCellText(c, i, CString());
                    continue;
                }
                const double dValue = values[i];
                SetValueColours(pGrid, c, i, pModule, nWindowType, dValue, bZoneColouring);
                pGrid->SetCellText(c, i, FormatModuleValue(pModule, pParameter, dValue));
            }
        }
    }
    AppendAverageRow(pGrid, bZoneColouring);
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_TABLE_FILLED);
    // Stops the watcher just when this call started it; one that was already running belongs to
    // its starter.
    if (bWatcherStarted)
        StopEscWatcher();
}

// Adds the row and its heading even without a file. A module's average is the last stored value of
// its average module if there is one, otherwise its own average.
void CAnalyseHelper::AppendAverageRow(CAnalysisGrid* pGrid, BOOL bZoneColouring)
{
    if (pGrid == nullptr)
        return;
    const int nRow = pGrid->AppendRow();
    pGrid->SetCellText(AnalysisGridRowHeading, nRow, "Avr.:");
    pGrid->SetCellTextColor(AnalysisGridRowHeading, nRow, kAverageHeadingColour);
    if (m_pFile == nullptr)
        return;
    const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
    const CMorvexObj* pList = m_pFile->FindDescendant(&listId);
    const AnalysedModules modules = CollectAnalysedModules(pList);
    const ULONGLONG nWindowType = m_pFile->GetFileListWindowType();
    for (size_t m = 0; m < modules.size(); ++m) {
        CMOPFL_AnalyseModule* pModule = modules[m];
        // Neither a total of its own nor an average module: the cell is not touched.
        if (!pModule->m_bTotalAverage && HasNoAverageModule(pModule))
            continue;
        // The position among all collected modules, so a skipped module leaves its own column
        // alone and does not shift the ones after it.
        const int c = static_cast<int>(m);
        double dValue = AMNoValue();
        if (CMOAnalyseModule* pAverageModule = FindAverageModule(pList, pModule)) {
            dValue = ValueOfKind(pAverageModule, AMV_LAST_STORED);
            pGrid->SetCellText(c, nRow, FormatModuleValue(pAverageModule, ParameterOf(pAverageModule), dValue));
        } else {
            dValue = ValueOfKind(pModule, AMV_AVERAGE);
            if (!AMHasValue(dValue))
                pGrid->SetCellText(c, nRow, "--");
            else if (pModule->m_bTotalAverage)
                pGrid->SetCellText(c, nRow, FormatModuleValue(pModule, ParameterOf(pModule), dValue));
        }
        // The zones of the column's own module judge the value, even when it came from the average
        // module.
        SetValueColours(pGrid, c, nRow, pModule, nWindowType, dValue, bZoneColouring);
    }
}

void CAnalyseHelper::SetupStatisticsGrid(CAnalysisGrid* pGrid)
{
    if (pGrid == nullptr)
        return;
    pGrid->SetColumnCount(3, TRUE);
    // The order has to match kStatisticsMin, kStatisticsAverage and kStatisticsMax, by which
    // FillStatistics picks the column.
    const char* const headings[] = {"Min", "Avr", "Max"};
    for (int c = 0; c < 3; ++c) {
        pGrid->SetColumnWidth(c, kStatisticsColumnWidth);
        pGrid->SetColumnAlignment(c, AnalysisGridAlignCentre);
        pGrid->SetCellAlignment(c, AnalysisGridTopHeading, AnalysisGridAlignCentre);
        pGrid->SetCellText(c, AnalysisGridTopHeading, headings[c]);
    }
}

// Makes a row for each module the table shows, in the same order, with its minimum, average and
// maximum. The columns must exist already, from SetupStatisticsGrid.
void CAnalyseHelper::FillStatistics(CAnalysisGrid* pGrid, BOOL bZoneColouring)
{
    if (pGrid == nullptr)
        return;
    const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
    const CMorvexObj* pList = m_pFile != nullptr ? m_pFile->FindDescendant(&listId) : nullptr;
    const AnalysedModules modules = CollectAnalysedModules(pList);
    const ULONGLONG nWindowType = m_pFile != nullptr ? m_pFile->GetFileListWindowType() : 0;
    pGrid->SetRowCount(static_cast<int>(modules.size()), FALSE);
    for (size_t m = 0; m < modules.size(); ++m) {
        CMOPFL_AnalyseModule* pModule = modules[m];
        CMOAM* pParameter = ParameterOf(pModule);
        const int nRow = static_cast<int>(m);

        CString heading = pModule->m_strShortName;
        if (!pModule->m_strUnit.IsEmpty())
            heading.Format("%s [%s]", pModule->m_strShortName.GetString(), pModule->m_strUnit.GetString());
        SetModuleHeadingCell(pGrid, AnalysisGridRowHeading, nRow, pModule, heading);
        pGrid->SetRowObject(nRow, pModule);

        // nNumber is the stroke the value belongs to, kept in the cell beside the text; -1 says
        // there is none, as for the average.
        auto setValueCell = [&](int nColumn, double dValue, const CString& text, int nNumber) {
            pGrid->SetCellText(nColumn, nRow, text);
            pGrid->SetCellNumber(nColumn, nRow, nNumber);
            pGrid->SetCellAlignment(nColumn, nRow, AnalysisGridAlignCentre);
            SetValueColours(pGrid, nColumn, nRow, pModule, nWindowType, dValue, bZoneColouring);
        };
        // A minimum of 95 at stroke 14 reads 95 (14). Without a value the dashes stay.
        auto setExtremeCell = [&](int nColumn, int nKind, int nStroke) {
            const double dValue = ValueOfKind(pModule, nKind);
            CString text(" -- ");
            if (AMHasValue(dValue))
                text.Format("%s (%d)", FormatModuleValue(pModule, pParameter, dValue).GetString(), nStroke);
            setValueCell(nColumn, dValue, text, nStroke);
        };
        setExtremeCell(kStatisticsMin, AMV_MINIMUM, pParameter != nullptr ? pParameter->GetMinimumStroke() : -1);

        // Chooses as AppendAverageRow does: the average module first, then the module's own
        // average if it keeps a total. With neither, the cell shows dashes and is coloured as
        // having no value.
        double dAverage = AMNoValue();
        CString averageText(" -- ");
        if (CMOAnalyseModule* pAverageModule = FindAverageModule(pList, pModule)) {
            dAverage = ValueOfKind(pAverageModule, AMV_LAST_STORED);
            averageText = FormatModuleValue(pAverageModule, ParameterOf(pAverageModule), dAverage);
        } else if (const double dOwn = ValueOfKind(pModule, AMV_AVERAGE); AMHasValue(dOwn) && pModule->m_bTotalAverage) {
            dAverage = dOwn;
            averageText = FormatModuleValue(pModule, pParameter, dOwn);
        }
        setValueCell(kStatisticsAverage, dAverage, averageText, -1);

        setExtremeCell(kStatisticsMax, AMV_MAXIMUM, pParameter != nullptr ? pParameter->GetMaximumStroke() : -1);
    }
    pGrid->Redraw();
}

void CAnalyseHelper::DrawAnalysisStateLine(CDC* pDC, int x, int y, UINT nAlign)
{
    if (pDC == nullptr)
        return;
    CString text("Analyse state:  OFF");
    // Switched off outranks a break. The mark of a break shows until a new run clears it.
    if (ParameterInt("Setup_Analysis_OnOff") != 0)
        text = IsBroken() ? "Analyse state:  ON (Breaked)" : "Analyse state:  ON";
    DrawStatusLine(pDC, x, y, nAlign, text);
}

void CAnalyseHelper::DrawAnalysisModeLine(CDC* pDC, int x, int y, UINT nAlign)
{
    if (pDC == nullptr)
        return;
    // The side view shows the helper of the active document, so the
    // attached file is the file of the active frame's views.
    CString periodesName;
    if (m_pFile != nullptr && g_pMPA_SubDevicesSet != nullptr && g_pMPA_DevicesSet != nullptr) {
        const CString strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_pFile->GetSubDeviceType());
        if (!strDeviceType.IsEmpty())
            periodesName = g_pMPA_DevicesSet->GetPeriodesName(strDeviceType);
    }
    CString text;
    // Reads the setting, not the mode ConfigureAnalysis arrived at for the file.
    if (ParameterInt("Setup_Analysis_Type") == kAnalysisTypeTime) {
        // The same lower limit of one second as in ConfigureAnalysis; 90 seconds read 01:30.
        const int nSeconds = std::max(ParameterInt("Setup_Analysis_TimeMode_TimeFilter"), 1);
        text.Format("Analyse mode:  Time [%02d:%02d]", nSeconds / 60, nSeconds % 60);
    } else {
        text.Format("Analyse mode:  %s", periodesName.GetString());
    }
    DrawStatusLine(pDC, x, y, nAlign, text);
}

void CAnalyseHelper::DrawAnalysisSpeedLine(CDC* pDC, int x, int y, UINT nAlign)
{
    if (pDC == nullptr)
        return;
    // Indexed by the speed setting: 0 analyses each sample, 1 one in five and 2 one in ten, as
    // RunSampleStep has it.
    const char* const names[] = {"Slowest (high precision)", "Medium", "Fastest (low precision)"};
    const int nSpeed = ParameterInt("Setup_Analysis_Speed");
    CString text;
    // A setting outside 0 to 2 would read past the names; the text then stays empty.
    if (nSpeed >= 0 && nSpeed < 3)
        text.Format("Analysis speed: %s", names[nSpeed]);
    DrawStatusLine(pDC, x, y, nAlign, text);
}

void CAnalyseHelper::DrawZonesTypeLine(CDC* pDC, int x, int y, UINT nAlign, BOOL bZonesOn)
{
    if (pDC == nullptr || m_pFile == nullptr)
        return;
    CString text("Zones type: OFF");
    if (bZonesOn) {
        const CString strSubDeviceType = CurrentSubdeviceTypeKey;
        // Asks for the family of the current sub-device type. Without the sub-devices table family
        // 1 is taken, and without the families table the name stays empty.
        const int nFamily =
            g_pMPA_SubDevicesSet != nullptr ? g_pMPA_SubDevicesSet->GetZonesFamily(strSubDeviceType) : 1;
        const CString familyName =
            g_pMOMVX_ZonesFamilies != nullptr
                ? g_pMOMVX_ZonesFamilies->GetFamilyName(strSubDeviceType, CurrentWorkingMode, nFamily)
                : CString();
        text.Format("Zones type: %s", familyName.GetString());
    }
    DrawStatusLine(pDC, x, y, nAlign, text);
}
