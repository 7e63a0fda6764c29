/*
 * Builds the list of plot definitions that apply to a file and works out the value range of each
 * axis slot. Load reads the matching rows from the shared plot set and cuts their key lists into
 * single keys. ComputeRanges later resolves these keys to signals in the file and takes each range
 * from the interval's samples or from the signal's stored limits. Loading computes no ranges, so
 * the slots of a loaded plot stay empty until they are asked for. The list owns its plots: a
 * pointer from GetAt dies with the next Load, Clear or matching Remove.
 */
#include "controls/chart/plotdefs/CXYplots.h"

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "db/CMOTable.h"
#include "db/CMPA_XYplotSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "session/AnalyseModuleValueRange.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CTimeChannel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The type-id ranges of the personal-file objects and of their persons.
constexpr int PersonalFileFirstTypeId = 3100;
constexpr int PersonalFileTypeRange = 49;
constexpr int PersonFirstTypeId = 3460;
constexpr int PersonTypeRange = 9;

// The scan starts with the maximum far below and the minimum far above, so the first value between
// these bounds replaces both.
constexpr double UnscannedMaximum = -100000000.0;
constexpr double UnscannedMinimum = 100000000.0;

const CMOPFL* FileOfSession(const CMOPFL_Session* pSession)
{
    if (pSession == nullptr)
        return nullptr;
    const CMOID fileId(PersonalFileFirstTypeId, PersonalFileTypeRange);
    return dynamic_cast<const CMOPFL*>(pSession->FindAncestor(&fileId));
}

// The calibrated extremes of the container's samples from nStart up to, not
// including, nEnd, cut to the samples it has; FALSE when no sample is left.
// A value depends on its raw sample alone, so each raw value that occurs is
// calibrated once: an hour holds 720 000 samples but at most 65 536 values.
BOOL ScanSamples(const CMOPFL_SignalContainer& container, double dUnitCoef, int nStart, int nEnd, double& dMax,
                 double& dMin)
{
    const int nCount = static_cast<int>(container.m_Samples.GetSize());
    // An interval of 900 to 1200 over 1000 samples is cut to samples 900 to 999. A reversed
    // interval, or one wholly outside the samples, returns FALSE and leaves dMax and dMin
    // untouched.
    nStart = std::max(nStart, 0);
    nEnd = std::min(nEnd, nCount);
    if (nEnd <= nStart)
        return FALSE;
    if (CTimeChannel::IsTimeContainer(container)) {
        // The time goes past the 16 bits it is kept in.
        CTimeChannel clock(&container);
        for (int s = nStart; s < nEnd; ++s) {
            const double v = clock.CalibratedAt(s) * dUnitCoef;
            dMin = std::min(dMin, v);
            dMax = std::max(dMax, v);
        }
        return TRUE;
    }
    constexpr int RawValues = 1 << 16;
    std::vector<unsigned char> occurs(RawValues, 0);
    const short* pSamples = container.m_Samples.GetData();
    // The unsigned cast turns a raw sample into a table index, -1 into 65535 for example; the loop
    // below casts the index back to regain the sign before calibrating.
    for (int s = nStart; s < nEnd; ++s)
        occurs[static_cast<unsigned short>(pSamples[s])] = 1;
    for (int nRaw = 0; nRaw < RawValues; ++nRaw) {
        if (occurs[static_cast<size_t>(nRaw)] == 0)
            continue;
        const double v = container.CalibrateSample(static_cast<short>(static_cast<unsigned short>(nRaw)), TRUE) *
                         dUnitCoef;
        if (v < dMin)
            dMin = v;
        if (v > dMax)
            dMax = v;
    }
    return TRUE;
}

} // namespace

// --- CXYplot -----------------------------------------------------------------------

CXYplot::CXYplot() = default;

BOOL CXYplot::ComputeRanges(const CMOPFL* pFile, const CMOPFL_Session* pSession, const CMOPFL_Interval* pInterval)
{
    ComputeXRanges(pFile, pSession, pInterval);
    ComputeYRanges(pFile, pSession, pInterval);
    return TRUE;
}

void CXYplot::ComputeXRanges(const CMOPFL* pFile, const CMOPFL_Session* pSession, const CMOPFL_Interval* pInterval)
{
    ComputeAxis(m_XKeys, m_dXMax, m_dXMin, m_bXEmpty, m_nXDivisions, pFile, pSession, pInterval);
}

void CXYplot::ComputeYRanges(const CMOPFL* pFile, const CMOPFL_Session* pSession, const CMOPFL_Interval* pInterval)
{
    ComputeAxis(m_YKeys, m_dYMax, m_dYMin, m_bYEmpty, m_nYDivisions, pFile, pSession, pInterval);
}

// The outputs are reset before the first return, so a slot that is skipped later reads as empty
// with a range of 0 to 0. The method is const yet changes the plot, because its two callers pass
// in pointers to the plot's own arrays.
void CXYplot::ComputeAxis(const CStringArray& keys, double* pMax, double* pMin, BOOL* pEmpty, int& nDivisions,
                          const CMOPFL* pFile, const CMOPFL_Session* pSession,
                          const CMOPFL_Interval* pInterval) const
{
    nDivisions = DefaultDivisions;
    for (int nSlot = 0; nSlot < RangeSlots; ++nSlot) {
        pMax[nSlot] = 0.0;
        pMin[nSlot] = 0.0;
        pEmpty[nSlot] = TRUE;
    }
    if (pFile == nullptr)
        pFile = FileOfSession(pSession);
    if (pFile == nullptr)
        return;

    // A slot belongs to a key's position, not to the next key that can be resolved: an empty key
    // followed by A leaves slot 0 empty and gives A slot 1.
    const int nSlots = std::min(static_cast<int>(keys.GetSize()), static_cast<int>(RangeSlots));
    for (int nSlot = 0; nSlot < nSlots; ++nSlot) {
        if (keys[nSlot].IsEmpty())
            continue;
        const CMOID_PFL_Signal signalId(keys[nSlot]);
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(pFile->FindDescendant(&signalId));
        if (pSignal == nullptr)
            continue;

        double dMax = UnscannedMaximum;
        double dMin = UnscannedMinimum;
        const CMOPFL_SignalContainer* pContainer = nullptr;
        // If the session or the interval is missing, the container stays null and the signal's own
        // limits serve instead.
        if (pSession != nullptr && pInterval != nullptr) {
            const CMOID_PFL_SignalContainer containerId(pSignal->m_strCDType);
            pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(pSession->FindDescendant(&containerId));
        }
        if (pContainer != nullptr) {
            // An interval without samples leaves nothing to draw, not an inverted range.
            if (!ScanSamples(*pContainer, pSignal->m_dUnitCoef, pInterval->m_nStartSample, pInterval->m_nEndSample,
                             dMax, dMin))
                continue;
        } else {
            // No interval to scan, or a session without the signal's samples.
            dMax = pSignal->m_dMaxValue;
            dMin = pSignal->m_dMinValue;
        }
        RoundRangeOutward(dMax, dMin);
        WidenEmptyRange(dMax, dMin);
        pMax[nSlot] = dMax;
        pMin[nSlot] = dMin;
        pEmpty[nSlot] = FALSE;
    }
}

// The text "A,,B," gives A, an empty key and B. The inner empty key holds its position, while
// after the last comma the start equals the length and the loop ends. Spaces around a key are not
// removed, and null counts as an empty text.
void CXYplot::SplitComponentKeys(LPCTSTR lpszList, CStringArray& keys)
{
    keys.RemoveAll();
    const CString strList = lpszList != nullptr ? lpszList : "";
    int nStart = 0;
    while (nStart < strList.GetLength()) {
        const int nComma = strList.Find(',', nStart);
        if (nComma < 0) {
            keys.Add(strList.Mid(nStart));
            break;
        }
        keys.Add(strList.Mid(nStart, nComma - nStart));
        nStart = nComma + 1;
    }
}

// --- CXYplots ----------------------------------------------------------------------

CXYplots::~CXYplots()
{
    Clear();
}

void CXYplots::Load(const CMOPFL* pFile)
{
    // Clearing comes first, so the early returns below leave an empty list rather than the plots
    // of the previous file.
    Clear();
    if (pFile == nullptr || g_pMPA_XYplotSet == nullptr)
        return;
    // Only the first person's group counts.
    const CMOID personId(PersonFirstTypeId, PersonTypeRange);
    const auto* pPerson = dynamic_cast<const CMOPFL_Person*>(pFile->FindDescendant(&personId));
    if (pPerson == nullptr)
        return;

    CMPA_XYplotSet& set = *g_pMPA_XYplotSet;
    const int nRows = set.OpenDefinitions(pFile->GetSubDeviceType(), pPerson->GetGroup());
    // Stops at the row count or at the end of the set, whichever comes first. The set's fields
    // stand for the current row, so they are copied into a plot of its own before MoveNext.
    for (int i = 0; i < nRows && !set.IsEOF(); ++i, set.MoveNext()) {
        auto pPlot = std::make_unique<CXYplot>();
        pPlot->m_nID = set.m_ID;
        pPlot->m_strName = set.m_Name;
        pPlot->m_strSubDeviceType = set.m_SubDeviceType;
        pPlot->m_nGroup = set.m_Group;
        pPlot->m_strStatisticsType = set.m_StatisticsType;
        pPlot->m_strComment = set.m_Comment;
        pPlot->m_nType = GetXYplotTypeByCode(set.m_Type);
        CXYplot::SplitComponentKeys(set.m_ComponentsListXaxis, pPlot->m_XKeys);
        CXYplot::SplitComponentKeys(set.m_ComponentsListYaxis, pPlot->m_YKeys);
        m_plots.push_back(std::move(pPlot));
    }
    // The set is shared through a global pointer, so it is closed again after reading, also when
    // no row was found.
    if (set.IsOpen())
        set.Close();
}

BOOL CXYplots::ReloadOnUpdate(int nCode, const CMOPFL* pFile)
{
    // Other codes leave the list, and pointers into it, as they are.
    if (nCode != UPD_XYPLOTS_EDITED && nCode != UPD_ANALYSIS_MODE_CHANGED)
        return FALSE;
    Load(pFile);
    return TRUE;
}

void CXYplots::Clear()
{
    m_plots.clear();
}

// Takes ownership: the plot must come from new and must not be in the list already, or it would be
// deleted twice.
void CXYplots::Add(CXYplot* pPlot)
{
    if (pPlot != nullptr)
        m_plots.emplace_back(pPlot);
}

// Compares addresses, not ids. After TRUE the plot has been deleted, so the caller's pointer must
// not be used again.
BOOL CXYplots::Remove(CXYplot* pPlot)
{
    const auto it = std::find_if(m_plots.begin(), m_plots.end(),
                                 [pPlot](const std::unique_ptr<CXYplot>& p) { return p.get() == pPlot; });
    if (it == m_plots.end())
        return FALSE;
    m_plots.erase(it);
    return TRUE;
}

// Looks at every plot, because Add appends without sorting: ids 3, 7 and 5 give 7.
int CXYplots::GetMaxId() const
{
    int nMax = -1;
    for (const std::unique_ptr<CXYplot>& p : m_plots)
        nMax = std::max(nMax, p->m_nID);
    return nMax;
}
