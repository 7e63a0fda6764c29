/*
 * Keeps one value per stroke, or per time window, for a quantity computed from a file's sampled
 * signals. BindContext stores pointers into the analysis helper, BindInputs derives the sample
 * period, and Step then runs per sample and calls CommitStroke when the detector flags ask for it.
 * CommitStroke updates the extremes and the average before it appends to the module, because the
 * module's value count supplies the stroke number. Subclasses read signals through InputValue,
 * which falls back on TakeInputValue for a channel not yet calibrated in this step.
 */
#include "session/analysis/CMOPAM.h"

#include "db/CMOTable.h"
#include "db/CMPA_PAMsParametersSet.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOMVX_Errors.h"
#include "model/ModuleParameterValue.h"
#include "res/resource.h"
#include "session/CMOFile.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPerson.h"
#include "session/CMorvexFileSpecialFields.h"
#include "session/CAnalyseBindLookups.h"
#include "session/analysis/CAnalyseHelper.h"

#include <cmath>

namespace {

// Samples per second: one base sample lasts 1 / 200 = 0.005 s.
constexpr int kBaseSampleRate = 200;
constexpr int kForceMarginCode = 3;  // AMP_FORCE_MARGINE
constexpr int kLeverSensorType = 1;

// Inner and outer lever lengths of each side.
constexpr int kLeftInner = 1008, kLeftOuter = 1005;
constexpr int kRightInner = 1009, kRightOuter = 1006;

} // namespace

IMPLEMENT_DYNAMIC(CMOPAM, CMOAM)
IMPLEMENT_DYNCREATE(CMOPAMs, CMorvexObj)

CMOPAM::CMOPAM(int nTypeId, int nUpdateKind, int nInputs) : CMOAM(nTypeId)
{
    m_nUpdateKind = nUpdateKind;
    m_nExpectedInputCount = nInputs;
}

// The pointers lead into the helper's data, so new samples and flags are seen without binding
// again. A null helper unbinds: DetectorFlags then answers 0, IsTimeMode FALSE and CalibratedInput
// the invalid value.
void CMOPAM::BindContext(CAnalyseHelper* pHelper)
{
    m_pAnalyseHelper = pHelper;
    if (pHelper == nullptr) {
        m_pTimeMode = nullptr;
        m_pDetectorFlags = nullptr;
        m_pRawValues = nullptr;
        m_pContainers = nullptr;
        m_pStepInputs = nullptr;
        return;
    }
    m_pTimeMode = pHelper->GetTimeModeSwitch();
    m_pDetectorFlags = pHelper->GetDetectorFlagsWord();
    m_pRawValues = &pHelper->GetRawValues();
    m_pContainers = &pHelper->GetContainers();
    m_pStepInputs = &pHelper->GetStepInputs();
}

// Window types other than monitor and recall leave the step factor and sample period as they were.
void CMOPAM::BindInputs(CInitValues* pInitValues)
{
    CMOAM::BindInputs(pInitValues);
    if (m_nWindowType == WNDTYPE_PFL_MONITOR) {
        m_nStepFactor = 1;
        const auto* pMonitor = dynamic_cast<const CMOPFL_Monitor*>(m_pFile);
        const int nPerRecord = pMonitor != nullptr ? pMonitor->GetRecordCount() : 2;
        // A record of 2 base samples gives 2 / 200 = 0.01 s. That count is also assumed when the
        // file is not a CMOPFL_Monitor.
        m_dSamplePeriod = static_cast<double>(nPerRecord) / kBaseSampleRate;
    } else if (m_nWindowType == WNDTYPE_PFL_RECALL) {
        const int nSpeed =
            g_pMPA_ParametersSet != nullptr ? CAnalyseBindLookups::ParameterInt("Setup_Analysis_Speed") : 0;
        // Speed 1 makes GetTimeStep 5 × 0.005 = 0.025 s and speed 2 makes it 0.05 s. Other
        // settings, or no parameters set, keep every base sample.
        m_nStepFactor = nSpeed == 1 ? 5 : nSpeed == 2 ? 10 : 1;
        m_dSamplePeriod = 1.0 / kBaseSampleRate;
    }
}

// In time mode only the window tick commits, so stroke ends pass without an entry.
BOOL CMOPAM::CommitDue() const
{
    const int nFlags = DetectorFlags();
    if (IsTimeMode())
        return (nFlags & PERIODE_TIME_TICK) != 0;
    // A cut stroke keeps its place among the strokes and periods.
    return (nFlags & PERIODE_END) != 0 || IsCutStrokeEnd();
}

BOOL CMOPAM::IsCutStrokeEnd() const
{
    return m_pAnalyseHelper != nullptr && m_pAnalyseHelper->IsCutStrokeEnd();
}

void CMOPAM::Step()
{
    if (CommitDue())
        CommitStroke();
}

// The count must match exactly: one input too many fails just as a missing one does.
BOOL CMOPAM::ReportBadComponents()
{
    if (m_inputIndices.GetSize() == m_nExpectedInputCount)
        return TRUE;
    CString strName, strKey;
    if (m_pModule != nullptr) {
        strName = m_pModule->m_strModuleName;
        strKey = m_pModule->m_strModuleType;
    }
    CString strFormat, strMessage, strAction;
    strFormat.LoadString(IDS_PFL_AM_COMPONENTS_BAD);
    strMessage.Format(strFormat, strName.GetString(), strKey.GetString());
    strAction.LoadString(IDS_PFL_AM_NOT_LOADED);
    MorvexReportError(GetTypeId(), 1001, strMessage, strAction);
    return FALSE;
}

// Bindings and step factor are not touched at this level, only results. -1 means no stroke, since
// stroke numbers start at 1.
void CMOPAM::Reset()
{
    CMOAM::Reset();
    const double dNone = AMNoValue();
    m_dCurrentValue = dNone;
    m_dAverage = dNone;
    m_dRunningSum = dNone;
    m_dMaximum = dNone;
    m_dMinimum = dNone;
    m_nMaximumStroke = -1;
    m_nMinimumStroke = -1;
}

// Accepts exactly one known bit: 32 is 1 << 5 and answers m_viewFlags[5], while 0 or a combination
// such as 33 gives FALSE.
BOOL CMOPAM::SupportsView(ULONGLONG nViewType) const
{
    for (int i = 0; i < ViewTypeCount; ++i) {
        if (nViewType == (1ULL << i))
            return m_viewFlags[i];
    }
    return FALSE;
}

int CMOPAM::GetStrokeCount() const
{
    return m_pModule != nullptr ? m_pModule->GetValueCount() : 0;
}

// Must run before the stroke is appended, as a count of 0 marks the first stroke and restarts the
// sum. Values 10, none, 20 leave a sum of 30 over 2 finite values, so the average is 15 and the
// gap does not pull it down.
void CMOPAM::UpdateAverage()
{
    const double v = m_dCurrentValue;
    if (GetStrokeCount() == 0) {
        if (AMHasValue(v)) {
            m_dRunningSum = v;
            m_nFiniteCount = 1;
        } else {
            m_dRunningSum = AMNoValue();
            m_nFiniteCount = 0;
        }
    } else if (AMHasValue(v)) {
        m_dRunningSum = AMHasValue(m_dRunningSum) ? m_dRunningSum + v : v;
        ++m_nFiniteCount;
    }
    m_dAverage = AMHasValue(m_dRunningSum) && m_nFiniteCount > 0 ? m_dRunningSum / m_nFiniteCount : AMNoValue();
}

void CMOPAM::CommitStroke()
{
    if (IsCutStrokeEnd()) {
        // Only part of a stroke: listed without a value, so that it holds no
        // extreme and counts in no average; a running count goes on after it.
        const double dKept = m_dCurrentValue;
        // The module entry takes its value from m_dCurrentValue, hence the blanking around the
        // append.
        m_dCurrentValue = AMNoValue();
        if (m_pModule != nullptr)
            m_pModule->AppendStrokeValue();
        m_dCurrentValue = dKept;
        return;
    }
    const int n = GetStrokeCount();
    const double v = m_dCurrentValue;
    if (n == 0) {
        if (AMHasValue(v)) {
            m_dMaximum = m_dMinimum = v;
            m_nMaximumStroke = m_nMinimumStroke = 1;
        } else {
            // No stroke holds an extreme yet: the same "none" as after a reset.
            m_dMaximum = m_dMinimum = AMNoValue();
            m_nMaximumStroke = m_nMinimumStroke = -1;
        }
    } else if (AMHasValue(v)) {
        // Equal values keep the earlier stroke.
        if (!AMHasValue(m_dMaximum) || v > m_dMaximum) {
            m_dMaximum = v;
            // n strokes are stored already, so this one is number n + 1. For 5, 8, 8 the maximum
            // is 8 at stroke 2.
            m_nMaximumStroke = n + 1;
        }
        if (!AMHasValue(m_dMinimum) || v < m_dMinimum) {
            m_dMinimum = v;
            m_nMinimumStroke = n + 1;
        }
    }
    UpdateAverage();
    if (m_pModule != nullptr)
        m_pModule->AppendStrokeValue();
}

CMOPFL_SignalContainer* CMOPAM::InputContainer(int nInput) const
{
    if (m_pContainers == nullptr)
        return nullptr;
    return m_pContainers->GetAt(static_cast<INT_PTR>(m_inputIndices.GetAt(nInput)));
}

void CMOPAM::BindInputContainers()
{
    m_pInputContainer1 = m_inputIndices.GetSize() > 0 ? InputContainer(0) : nullptr;
    m_pInputContainer2 = m_inputIndices.GetSize() > 1 ? InputContainer(1) : nullptr;
}

// Fills the step's shared entry for the members that read the channel later. An invalid result is
// stored too, so it is not worked out again in this step. Outside a step, or for an index past the
// entries, the value is calibrated without being stored.
double CMOPAM::TakeInputValue(int nInput) const
{
    CAnalyseStepInputs::Entry* pEntry = nullptr;
    if (m_pStepInputs != nullptr && m_pStepInputs->pEntries != nullptr && nInput >= 0 &&
        nInput < m_inputIndices.GetSize()) {
        const auto nIndex = static_cast<INT_PTR>(m_inputIndices.GetData()[nInput]);
        if (nIndex < m_pStepInputs->nEntries)
            pEntry = m_pStepInputs->pEntries + nIndex;
    }
    const double dValue = CalibratedInput(nInput);
    if (pEntry != nullptr) {
        pEntry->dValue = dValue;
        pEntry->bValid = true;
    }
    return dValue;
}

double CMOPAM::CalibratedInput(int nInput) const
{
    if (m_pRawValues == nullptr)
        return AMNoValue();
    const INT_PTR nIndex = static_cast<INT_PTR>(m_inputIndices.GetAt(nInput));
    const SHORT nRaw = m_pRawValues->GetAt(nIndex);
    const CMOPFL_SignalContainer* pContainer = m_pContainers != nullptr ? m_pContainers->GetAt(nIndex) : nullptr;
    if (pContainer == nullptr)
        return AMNoValue();
    return pContainer->CalibrateSample(nRaw, TRUE);
}

// Without a file or parameters set the margin is 0, which lets every force of 0 or more count.
double CMOPAM::LoadForceMargin() const
{
    const auto* pFile = dynamic_cast<const CMOFile*>(m_pFile);
    if (pFile == nullptr || g_pMPA_PAMsParametersSet == nullptr)
        return 0.0;
    return CAnalyseBindLookups::PAMParameterValue(pFile->GetSubDeviceType(), kForceMarginCode);
}

// Relies on BindInputContainers having run: with a null first container the answer is 1.
double CMOPAM::ReadLeverFactor() const
{
    const CMOPFL_SignalContainer* pContainer = m_pInputContainer1;
    if (pContainer == nullptr || pContainer->m_nSensorType != kLeverSensorType || (m_nSubGroup != 1 && m_nSubGroup != 2))
        return 1.0;
    auto* pFile = dynamic_cast<CMOFile*>(m_pFile);
    CMorvexFileSpecialFields* pFields = pFile != nullptr ? pFile->GetSpecialFields() : nullptr;
    if (pFields == nullptr)
        return 1.0;
    // The fields are refilled from the person's stored bytes before the lengths are read, so the
    // factor follows that person.
    if (auto* pPerson = dynamic_cast<CMOPerson*>(m_pPerson))
        pFields->LoadFromBlob(&pPerson->m_specialFieldsBytes);
    const double dInner = GetModuleParameterValue(pFields, m_nSubGroup == 1 ? kLeftInner : kRightInner);
    const double dOuter = GetModuleParameterValue(pFields, m_nSubGroup == 1 ? kLeftOuter : kRightOuter);
    // Files without the lever lengths (the bikes') keep the force as measured.
    if (!AMHasValue(dInner) || !AMHasValue(dOuter) || dOuter == 0.0)
        return 1.0;
    // An inner length of 50 and an outer length of 200 give (200 - 50) / 200 = 0.75.
    return (dOuter - dInner) / dOuter;
}

namespace PAMRules {

// Equals 5.2252 × power^0.3695, so 100 W gives about 28.7 km/h. A power of 0 gives 0 through log's
// minus infinity; a negative power gives NaN.
double BikeSpeed(double dPower)
{
    return std::exp(0.3695 * std::log(dPower)) * 5.2252;
}

// The constant 219 would yield energy even at rest, so a power of 0 is answered first. 100 W held
// for 3600 s gives 400 / 1.1639 + 219, about 563 kcal.
double EnergyKcal(double dPower, double dSeconds)
{
    if (dPower == 0.0)
        return 0.0;
    return dSeconds / 3600.0 * (4.0 * dPower / 1.1639 + 219.0);
}

} // namespace PAMRules
