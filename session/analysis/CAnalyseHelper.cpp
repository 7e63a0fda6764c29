#include "session/analysis/CAnalyseHelper.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CActiveFrameViewLookup.h"
#include "session/analysis/CPeriodesStripView.h"
#include "platform/user/Input.h"

#include <ctime>
#include <sys/time.h>

namespace {

constexpr int kModuleListFirstTypeId = 3300, kModuleListLastTypeId = 3329;
// Setup_Analysis_Type: 0 time mode, 1 stroke mode; 255 asks for the setting.
constexpr int kAnalysisTypeTime = 0;
constexpr int kAnalysisTypeFromSettings = 255;

int ParameterInt(LPCTSTR lpszKey)
{
    return g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt(lpszKey) : 0;
}

BOOL IsModuleNode(const CMorvexObj* pNode)
{
    const int nTypeId = pNode->GetTypeId();
    return nTypeId >= AnalyseModuleFirstTypeId && nTypeId <= AnalyseModuleLastTypeId;
}

} // namespace

CAnalyseHelper::CAnalyseHelper() = default;

CAnalyseHelper::~CAnalyseHelper()
{
    StopEscWatcher();
}

BOOL CAnalyseHelper::StartEscWatcher()
{
    std::lock_guard<std::mutex> lock(m_watchMutex);
    if (m_bWatching || m_watcher.joinable())
        return FALSE;
    m_bWatching = true;
    // Taken here, not in the worker: a key pressed right after the start
    // is a change, whenever the worker first runs.
    const bool bDownAtStart = (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
    m_watcher = std::thread(&CAnalyseHelper::WatchEscape, this, bDownAtStart);
    return TRUE;
}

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

void CAnalyseHelper::CollectModuleLists()
{
    if (m_pFile != nullptr)
        m_pFile->CollectAnalyseModules(m_moduleLists);
    else
        m_moduleLists.RemoveAll();
}

void CAnalyseHelper::SetDocumentFile(CMOPFL* pFile)
{
    m_pFile = pFile;
    CollectModuleLists();
    m_periodes.Build(pFile);
    m_bReady = TRUE;
}

void CAnalyseHelper::SetChannelCount(int nChannels)
{
    m_calibratedValues.SetSize(nChannels);
    m_zeroedValues.SetSize(nChannels);
    m_rawValues.SetSize(nChannels);
    m_containers.SetSize(nChannels);
}

void CAnalyseHelper::ConfigureAnalysis(int nAnalysisType, int nWindowSeconds, int nDetectionType)
{
    m_nTimeWindow = -1;
    CString strDeviceType;
    if (m_pFile != nullptr && g_pMPA_SubDevicesSet != nullptr)
        strDeviceType = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(m_pFile->GetSubDeviceType());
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
    if (nWindowSeconds < 1)
        nWindowSeconds = ParameterInt("Setup_Analysis_TimeMode_TimeFilter");
    if (nWindowSeconds < 1)
        nWindowSeconds = 1;
    const int nStep = nSpeed == 1 ? 5 : nSpeed == 2 ? 10 : 1;
    m_bTimeMode = 1;
    m_nTimeWindow = nWindowSeconds * g_pMPA_DevicesSet->GetVisualizationSampleRate(strDeviceType) / nStep;
}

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

void CAnalyseHelper::ResetAnalysis()
{
    m_periodes.ResetAll();
    m_pActiveView = GetActiveFrameView(1, 0);
    if (auto* pView = dynamic_cast<CPeriodesStripView*>(m_pActiveView))
        m_periodesBars.LinkPeriodesBars(pView, m_pFile);
    if (m_pFile == nullptr)
        return;
    const CMOID listId(kModuleListFirstTypeId, kModuleListLastTypeId - kModuleListFirstTypeId);
    if (auto* pList = dynamic_cast<CMOAnalyseModules*>(m_pFile->FindDescendant(&listId))) {
        pList->ResetModules();
        pList->BindModules();
    }
}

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

int CAnalyseHelper::AnalyseSample(int nSample, CPeriodesHelper* pPeriodes, int* pGroupMask, int* pSubGroupMask,
                                  BOOL bLast)
{
    m_nDetectorFlags = 0;
    m_nLastEventFlags = 0;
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
        m_time.timezone = static_cast<SHORT>(-local.tm_gmtoff / 60);
        m_time.dstflag = static_cast<SHORT>(local.tm_isdst > 0 ? 1 : 0);
    } else {
        const double t = nSample * 0.005;
        const auto nSeconds = static_cast<LONGLONG>(t);
        m_time.time = nSeconds;
        m_time.millitm = static_cast<WORD>((t - static_cast<double>(nSeconds)) * 1000.0);
    }

    if (pPeriodes != nullptr)
        pPeriodes->ClearEndFlags();

    const INT_PTR nLists = m_moduleLists.GetSize();
    for (INT_PTR l = 0; l < nLists; ++l) {
        auto* pList = dynamic_cast<CMOPFL_AnalyseModules*>(m_moduleLists[l]);
        if (pList == nullptr)
            continue;
        pList->BeginSample();
        const int nChildren = pList->GetChildCount();
        for (int i = 0; i < nChildren; ++i) {
            CMorvexObj* pNode = pList->ChildAt(i);
            if (!IsModuleNode(pNode))
                continue;
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pNode);
            if (pModule == nullptr || !((m_bTimeMode && pModule->m_bAnalyseTypeTime) || pModule->m_bAnalyseTypePeriode))
                continue;
            const int nGroup = pModule->m_nGroup;
            const int nSubGroup = pModule->m_nSubGroup;
            if (nGroup != 0 && !pList->IsEvaluated(nSubGroup)) {
                const BOOL bInTable = m_pFile != nullptr && nGroup > 0 && nGroup < CMOPFL::PeriodeGroupCount &&
                                      nSubGroup >= 0 && nSubGroup < CMOPFL::PeriodeSubGroupCount;
                const int nChannelA = bInTable ? m_pFile->GetPeriodeSignalIndex(1, nGroup, nSubGroup) : -1;
                if (nChannelA >= 0 && nChannelA < m_calibratedValues.GetSize()) {
                    fValueA = m_calibratedValues[nChannelA];
                    nZeroedA = m_zeroedValues[nChannelA];
                }
                const int nChannelB = bInTable ? m_pFile->GetPeriodeSignalIndex(2, nGroup, nSubGroup) : -1;
                if (nChannelB >= 0 && nChannelB < m_calibratedValues.GetSize()) {
                    fValueB = m_calibratedValues[nChannelB];
                    nZeroedB = m_zeroedValues[nChannelB];
                }
                m_nDetectorFlags = pList->DetectStroke(nSubGroup, m_nDetectionType, m_bTimeMode, m_nTimeWindow,
                                                       fValueA, nZeroedA, fValueB, nZeroedB, bLast);
                if ((m_nDetectorFlags & PeriodeActionMask) != 0) {
                    if (pPeriodes != nullptr)
                        pPeriodes->SetEndFlags(nGroup, nSubGroup, m_nDetectorFlags);
                    m_nLastEventFlags = m_nDetectorFlags;
                    if (nGroup < 31)
                        nGroupMask |= 1 << nGroup;
                    if (nSubGroup >= 0 && nSubGroup < 31)
                        nSubGroupMask |= 1 << nSubGroup;
                }
            }
            if (auto* pParameter = dynamic_cast<CMOAM*>(pModule->GetParameter()))
                pParameter->Step();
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

#include "model/BroadcastUpdate.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSessionFirstTypeId = 3650, kSessionTypeRange = 49;
constexpr int kRunCommand = 1;
constexpr int kRunProgressWidthPercent = 20, kRunProgressMaximum = 100, kRunProgressStep = 5;
constexpr int kRunProgressSteps = kRunProgressMaximum / kRunProgressStep;

int RunSampleStep(int nSpeed)
{
    return nSpeed == 1 ? 5 : nSpeed == 2 ? 10 : 1;
}

// Stops the watcher however the run is left; a second stop does nothing.
class RunWatcherGuard {
public:
    RunWatcherGuard(CAnalyseHelper& helper, BOOL bStarted) : m_helper(helper), m_bStarted(bStarted) {}
    ~RunWatcherGuard() { Stop(); }
    RunWatcherGuard(const RunWatcherGuard&) = delete;
    RunWatcherGuard& operator=(const RunWatcherGuard&) = delete;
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

// The filtered sample: the mean of the raw samples nIndex - nHalf to nIndex
// + nHalf, cut at sample 0, at nLast and at the container's end, divided by
// the samples actually summed so the edges are not pulled toward 0.
double FilteredSample(const CMOPFL_SignalContainer& container, int nIndex, int nHalf, int nLast)
{
    const int nLow = std::max(nIndex - nHalf, 0);
    const int nHigh = std::min({nIndex + nHalf, nLast, static_cast<int>(container.m_Samples.GetSize()) - 1});
    if (nLow > nHigh)
        return 0.0;
    const short* pSamples = container.m_Samples.GetData();
    long long nSum = 0;
    for (int n = nLow; n <= nHigh; ++n)
        nSum += pSamples[n];
    return static_cast<double>(nSum) / static_cast<double>(nHigh - nLow + 1);
}

// What the step's end flags of this sample make of each record's periods.
void RecordPeriodes(CPeriodesHelper& periodes, int nIndex, BOOL bTimeMode, BOOL bStartsAtFirst)
{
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
                if (bStartsAtFirst || (nFlags & PERIODE_TIME_FIRST) != 0) {
                    pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkStart, nIndex);
                } else if ((nFlags & PERIODE_TIME_TICK) != 0) {
                    pRecord->AddPeriode(nStart, nMiddle, nIndex);
                    pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkStart, nIndex);
                }
            } else if (bStartsAtFirst || (nFlags & PERIODE_FIRST_END) != 0) {
                pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkStart, nIndex);
            } else if ((nFlags & PERIODE_MIDDLE) != 0) {
                pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkMiddle, nIndex);
            } else if ((nFlags & PERIODE_END) != 0) {
                pRecord->AddPeriode(nStart, nMiddle, nIndex);
                pRecord->SetMark(CMOPFL_SubGroupPeriodes::MarkStart, nIndex);
            }
        }
    }
}

} // namespace

void CAnalyseHelper::RunAnalysisCommand(int nCommand, int nAnalysisType, int nWindowSeconds,
                                        const CMOPFL_Interval* pInterval)
{
    if (nCommand == kRunCommand)
        RunAnalysis(nAnalysisType, nWindowSeconds, pInterval);
}

void CAnalyseHelper::RunAnalysis(int nAnalysisType, int nWindowSeconds, const CMOPFL_Interval* pInterval)
{
    CWaitCursor waitCursor;
    const int nMaxPeriodeFreq = m_pFile != nullptr ? m_pFile->GetMaxPeriodeFreq() : 0;
    const int nHalf = nMaxPeriodeFreq > 0 ? CMOPFL_SignalContainer::BaseRate / nMaxPeriodeFreq / 2 : 0;

    m_bBreakRequested = 0;
    m_bBroken = 0;
    RunWatcherGuard watcher(*this, StartEscWatcher());

    CProgressBar progress("Analyse in process... (Press ESCAPE to break)", kRunProgressWidthPercent,
                          kRunProgressMaximum);
    progress.SetStep(kRunProgressStep);

    const BOOL bAnalyse = ParameterInt("Setup_Analysis_OnOff") != 0;
    const int nStep = RunSampleStep(ParameterInt("Setup_Analysis_Speed"));

    const CMOID sessionId(kSessionFirstTypeId, kSessionTypeRange);
    CMorvexObj* pSession = pInterval != nullptr ? pInterval->FindAncestor(&sessionId) : nullptr;
    CMorvexObjArray containers;
    if (m_pFile != nullptr)
        m_pFile->CollectLastSessionContainers(containers, pSession);
    SetChannelCount(static_cast<int>(containers.GetSize()));
    for (INT_PTR c = 0; c < containers.GetSize(); ++c)
        m_containers[c] = dynamic_cast<CMOPFL_SignalContainer*>(containers[c]);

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
        const int nProgressInterval = (nEnd - nStart) / kRunProgressSteps / nStep;
        const INT_PTR nChannels = m_containers.GetSize();
        int nCounter = 0;
        for (int nIndex = nStart; nIndex < nEnd; nIndex += nStep, ++nCounter) {
            if (IsBreakRequested()) {
                progress.SetText("Breaking...");
                watcher.Stop();
                ResetAnalysis();
                return;
            }
            m_nCurrentSample = nIndex;
            // Channel 0 is not a recorded signal.
            for (INT_PTR c = 1; c < nChannels; ++c) {
                const CMOPFL_SignalContainer* pContainer = m_containers[c];
                if (pContainer == nullptr)
                    continue;
                const short nRaw = nIndex >= 0 && nIndex < pContainer->m_Samples.GetSize()
                                       ? pContainer->m_Samples[nIndex]
                                       : static_cast<short>(0);
                if (pContainer->m_nSensorID != 0) {
                    if (bFilter) {
                        const double dMean = FilteredSample(*pContainer, nIndex, nHalf, nLast);
                        m_calibratedValues[c] = static_cast<float>(pContainer->CalibrateSample(dMean, TRUE));
                        m_zeroedValues[c] = static_cast<SHORT>(std::trunc(dMean - pContainer->m_nOffset));
                    } else {
                        m_calibratedValues[c] = static_cast<float>(pContainer->CalibrateSample(nRaw, TRUE));
                        m_zeroedValues[c] = static_cast<SHORT>(nRaw - pContainer->m_nOffset);
                    }
                }
                m_rawValues[c] = nRaw;
            }
            int nGroupMask = 0, nSubGroupMask = 0;
            AnalyseSample(nIndex, &m_periodes, &nGroupMask, &nSubGroupMask, nIndex + nStep >= nEnd);
            const BOOL bStartsAtFirst = nIndex == nStart && bRecall && (m_bTimeMode || bStartWithFirst);
            RecordPeriodes(m_periodes, nIndex, m_bTimeMode, bStartsAtFirst);
            if (nProgressInterval > 0 && nCounter % nProgressInterval == 0 && progress.GetPos() < kRunProgressMaximum)
                progress.StepIt();
        }
    }

    // The containers go, the slots stay: a parameter bound later (a reset
    // after a broken table fill) finds no container instead of an index
    // past the array.
    for (INT_PTR c = 0; c < m_containers.GetSize(); ++c)
        m_containers[c] = nullptr;
    watcher.Stop();
    RecountZones();
    BroadcastUpdate(FALSE, -1, -1, UPD_ANALYSIS_FINISHED);
}
