/*
 * Turns the detector flags and the number of samples between them into stroke counts, cadence,
 * pedal velocity, times and heart rates. A Step updates m_dCurrentValue where a result is due and
 * only then calls CommitStroke, so a commit sees the value of the same sample. Where samples are
 * counted per stroke, the flag is handled before the counter rises, which makes the flagged sample
 * the first one of the next stroke. Members that publish by time window close the window before
 * they add a stroke ending on the same sample, so that stroke falls into the next window.
 */
#include "session/analysis/CMOPAM_StrokeCadenceHR.h"

#include "model/OutputFormats.h"
#include "session/analysis/PAMStrokeSums.h"

#include <cmath>

// MFC creates these classes at run time through their default constructors, so a new member needs
// this line, a matching DECLARE_DYNCREATE and a constructor without arguments.
IMPLEMENT_DYNCREATE(CMOPAM_StrokeNumber, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Cadence, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_CadencePeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_CadenceAvr, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_CircumferentialPedalVelocity, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_TimePerStroke, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_TimeTotal, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ElapsedTime, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ElapsedTime_PostProc, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ElapsedTime_PostProc_Total, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_HR_Direct, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_HR, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_HR_Peak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_HR_Average, CMOPAM)

namespace {

// Compared with m_nSubDeviceId. Model B is singled out only in StepCadence and CMOPAM_HR_Direct;
// elsewhere it takes the same branch as the ids that are neither.
constexpr int kModelA = 3;
constexpr int kModelB = 28;

// Heart-rate readings outside 30 to 240 beats per minute are no readings.
bool IsValidReading(int nReading) { return nReading >= 30 && nReading <= 240; }

// Revolutions per minute of a stroke of a mean number of steps.
double CadenceOf(double dSteps, double dTimeStep) { return 60.0 / (dTimeStep * dSteps); }

// The plain text of cadence and heart rate: a whole number, and "0" for
// what no display of a rate can hold.
void FormatWholeRate(CString& strText, double dValue)
{
    // Both limits are themselves printable: 255.0 gives "255", while 255.4 already gives "0". The
    // test also keeps the cast below within the range of int.
    if (!AMHasValue(dValue) || dValue < 0.0 || dValue > 255.0) {
        strText = "0";
        return;
    }
    // Adding one half before the truncating cast rounds to the nearest whole number: 89.4 gives 89
    // and 89.5 gives 90.
    strText.Format("%d", static_cast<int>(dValue + 0.5));
}

// The one step rule of Cadence and of the pedal velocity, which scales
// every cadence by its circumference (dScale: 1 for the cadence).
void StepCadence(CCadenceCounters& counters, double& dCurrent, int nFlags, BOOL bTimeMode, int nSubDeviceId,
                 double dTimeStep, double dScale)
{
    // The window is closed before the boundary below is looked at. Swapping the two blocks would
    // move a stroke that ends on the window's last flag into the window being published.
    if (bTimeMode && PAMFlags::IsWindowEdge(nFlags)) {
        if (PAMFlags::IsWindowEnd(nFlags))
            dCurrent = counters.c;
        counters.Ns = 0;
        counters.ks = 0;
        // Without this a window in which no stroke ended would publish the cadence of the window
        // before it.
        counters.c = AMNoValue();
    }
    if (PAMFlags::IsBoundary(nFlags)) {
        // A restart wins over a stroke end on the same sample: the steps counted so far are
        // dropped and no stroke is added. The window counters Ns and ks are left alone.
        if (PAMFlags::IsRestart(nFlags)) {
            counters.N = 0;
            counters.k = 0;
        } else {
            counters.N += counters.n;
            counters.k += 1;
            if (bTimeMode) {
                // With a time step of 0.01 s, window strokes of 66 and 67 steps have a mean of
                // 66.5 for model B, about 90.2 per minute. The integer division of the others
                // gives 66, about 90.9.
                counters.Ns += counters.n;
                counters.ks += 1;
                // Model B's window mean keeps its fraction; the others drop it.
                const double dMean = nSubDeviceId == kModelB
                                         ? static_cast<double>(counters.Ns) / counters.ks
                                         : static_cast<double>(counters.Ns / counters.ks);
                counters.c = CadenceOf(dMean, dTimeStep) * dScale;
            } else {
                // Outside time mode the value follows the latest stroke alone: 80 steps of 0.01 s
                // last 0.8 s and give 75 per minute.
                dCurrent = CadenceOf(counters.n, dTimeStep) * dScale;
            }
        }
        counters.n = 0;
    }
    counters.n += 1;
}

} // namespace

void CCadenceCounters::Clear()
{
    // The in-class initialisers put c and a at 0, but Clear puts them at no value. Only after a
    // Clear does a window that closes before the first stroke publish no value instead of 0.
    n = N = k = Ns = ks = 0;
    c = AMNoValue();
    a = AMNoValue();
}

// --- Stroke number -------------------------------------------------------------

CMOPAM_StrokeNumber::CMOPAM_StrokeNumber() : CMOPAM(TypeId, AM_UPDATE_STROKE, 0) {}

void CMOPAM_StrokeNumber::Step()
{
    // The count rises before the commit, so the first committed stroke carries number 1.
    if (CommitDue()) {
        m_dCurrentValue += 1.0;
        CommitStroke();
    }
}

int CMOPAM_StrokeNumber::GetStepFlags() const
{
    // Step counts no samples here, so flagged samples are enough. Members that count samples
    // return -1, which has all bits set, or do not override this.
    return AnyDetectorFlags;
}

void CMOPAM_StrokeNumber::Reset()
{
    CMOPAM::Reset();
    // Set after the base reset so that the count starts from a number Step can add to, whatever
    // the base leaves here.
    m_dCurrentValue = 0.0;
}

// --- Cadence -------------------------------------------------------------------

CMOPAM_Cadence::CMOPAM_Cadence() : CMOPAM(TypeId, AM_UPDATE_STROKE, 0) {}

void CMOPAM_Cadence::Step()
{
    StepCadence(m_counters, m_dCurrentValue, DetectorFlags(), IsTimeMode(), m_nSubDeviceId, GetTimeStep(), 1.0);
    if (CommitDue())
        CommitStroke();
}

void CMOPAM_Cadence::FormatPlainValue(CString& strText, double dValue)
{
    FormatWholeRate(strText, dValue);
}

void CMOPAM_Cadence::Reset()
{
    m_counters.Clear();
    CMOPAM::Reset();
}

void CMOPAM_Cadence::UpdateAverage()
{
    // N and k are cleared at a restart, so this covers the strokes since the last one. Three
    // strokes of 200 steps in all at 0.01 s take 2 s, which gives 3 / (2 / 60) = 90 per minute.
    m_dAverage = m_counters.k / (GetTimeStep() * m_counters.N / 60.0);
}

// --- Cadence peak --------------------------------------------------------------

CMOPAM_CadencePeak::CMOPAM_CadencePeak() : CMOPAM(TypeId, AM_UPDATE_STROKE, 0) {}

// Time mode plays no part in the peak, which rises as soon as a faster stroke ends and is not
// lowered by a restart.
void CMOPAM_CadencePeak::Step()
{
    const int nFlags = DetectorFlags();
    if (PAMFlags::IsBoundary(nFlags)) {
        // Unlike StepCadence, this counts a stroke end even when a restart falls on the same
        // sample. A boundary without a stroke end only discards the steps.
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            m_counters.c = CadenceOf(m_counters.n, GetTimeStep());
            // The first stroke is taken as it is, since there is no earlier peak to compare it
            // with.
            if (!AMHasValue(m_dCurrentValue) || m_counters.c > m_dCurrentValue)
                m_dCurrentValue = m_counters.c;
        }
        m_counters.n = 0;
    }
    m_counters.n += 1;
    if (CommitDue())
        CommitStroke();
}

void CMOPAM_CadencePeak::Reset()
{
    m_counters.Clear();
    CMOPAM::Reset();
}

// --- Cadence average -----------------------------------------------------------

CMOPAM_CadenceAvr::CMOPAM_CadenceAvr() : CMOPAM(TypeId, AM_UPDATE_STROKE, 0) {}

void CMOPAM_CadenceAvr::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    CCadenceCounters& c = m_counters;
    // The running average is not cleared between windows, so each window end publishes the average
    // over all strokes counted so far, not that of the window.
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = c.a;
    if (PAMFlags::IsBoundary(nFlags)) {
        // Model A starts its average again at a restart; the others keep it.
        const bool bCount = m_nSubDeviceId == kModelA ? !PAMFlags::IsRestart(nFlags) : PAMFlags::IsStrokeEnd(nFlags);
        if (m_nSubDeviceId == kModelA && PAMFlags::IsRestart(nFlags)) {
            c.N = 0;
            c.k = 0;
        }
        // The new average goes to c.a in time mode, where it waits for the next window end, and
        // straight to the current value otherwise.
        if (bCount) {
            c.N += c.n;
            c.k += 1;
            const double dAverage = c.k / (GetTimeStep() * c.N / 60.0);
            (bTimeMode ? c.a : m_dCurrentValue) = dAverage;
        }
        c.n = 0;
    }
    c.n += 1;
    if (CommitDue())
        CommitStroke();
}

void CMOPAM_CadenceAvr::Reset()
{
    m_counters.Clear();
    CMOPAM::Reset();
}

// --- Circumferential pedal velocity --------------------------------------------

CMOPAM_CircumferentialPedalVelocity::CMOPAM_CircumferentialPedalVelocity() : CMOPAM(TypeId, AM_UPDATE_STROKE, 0) {}

void CMOPAM_CircumferentialPedalVelocity::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    // Worked out once per binding. Step and UpdateAverage both depend on it, so the inputs must be
    // bound before the first step.
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_CircumferentialPedalVelocity::Step()
{
    // Revolutions per minute times metres, divided by 60, is metres per second: 90 per minute on a
    // circumference of 1.07 m gives 1.605.
    StepCadence(m_counters, m_dCurrentValue, DetectorFlags(), IsTimeMode(), m_nSubDeviceId, GetTimeStep(),
                m_dCircumference / 60.0);
    if (CommitDue())
        CommitStroke();
}

void CMOPAM_CircumferentialPedalVelocity::Reset()
{
    m_counters.Clear();
    CMOPAM::Reset();
}

void CMOPAM_CircumferentialPedalVelocity::UpdateAverage()
{
    // The cast keeps the fraction of the mean. 200 steps in 3 strokes are 66.67 per stroke, where
    // integer division would give 66 and a velocity that is too high.
    const double dStepsPerStroke = static_cast<double>(m_counters.N) / m_counters.k;
    m_dAverage = 60.0 / (dStepsPerStroke * GetTimeStep()) * m_dCircumference / 60.0;
}

// --- Time per stroke and time total ---------------------------------------------

CMOPAM_TimePerStroke::CMOPAM_TimePerStroke() : CMOPAM(TypeId, AM_UPDATE_STROKE, 0) {}

void CMOPAM_TimePerStroke::Step()
{
    // For model A and in time mode nothing is measured here; Step only passes on the commit.
    // GetStepFlags tests the same condition, so the two must change together.
    if (m_nSubDeviceId != kModelA && !IsTimeMode()) {
        const int nFlags = DetectorFlags();
        if (PAMFlags::IsBoundary(nFlags)) {
            if (PAMFlags::IsStrokeEnd(nFlags)) {
                // Whole milliseconds per base sample, counted in integers.
                const int nMsPerSample = static_cast<int>(m_dSamplePeriod * 1000.0);
                // The result is in milliseconds: 67 steps of a 0.01 s sample period with a step
                // factor of 1 give 10 * 67 * 1 = 670.
                m_dCurrentValue = nMsPerSample * m_nSteps * m_nStepFactor;
            }
            m_nSteps = 0;
        }
        m_nSteps += 1;
    }
    if (CommitDue())
        CommitStroke();
}

int CMOPAM_TimePerStroke::GetStepFlags() const
{
    return m_nSubDeviceId != kModelA && !IsTimeMode() ? -1 : AnyDetectorFlags;
}

void CMOPAM_TimePerStroke::Reset()
{
    m_nSteps = 0;
    m_nStepFactor = 1;
    CMOPAM::Reset();
    // Step does not assign the value for model A or in time mode, so this zero, set after the base
    // reset, is what they start from.
    m_dCurrentValue = 0.0;
}

CMOPAM_TimeTotal::CMOPAM_TimeTotal() : CMOPAM(TypeId, AM_UPDATE_STROKE, 0) {}

void CMOPAM_TimeTotal::Step()
{
    if (m_nSubDeviceId != kModelA && !IsTimeMode()) {
        const int nFlags = DetectorFlags();
        if (PAMFlags::IsBoundary(nFlags)) {
            // Only a restart clears the steps; a stroke end leaves them running. Strokes of 67 and
            // 66 steps at 0.01 s after a restart give 670 and then 1330 ms. If both flags fall on
            // one sample, the restart comes first and the total is 0.
            if (PAMFlags::IsRestart(nFlags))
                m_nSteps = 0;
            if (PAMFlags::IsStrokeEnd(nFlags))
                m_dCurrentValue = GetTimeStep() * m_nSteps * 1000.0;
        }
        m_nSteps += 1;
    }
    if (CommitDue())
        CommitStroke();
}

int CMOPAM_TimeTotal::GetStepFlags() const
{
    return m_nSubDeviceId != kModelA && !IsTimeMode() ? -1 : AnyDetectorFlags;
}

void CMOPAM_TimeTotal::Reset()
{
    m_nSteps = 0;
    m_nStepFactor = 1;
    CMOPAM::Reset();
}

// --- Elapsed times -------------------------------------------------------------

namespace {

// A boundary and an end of what the post-processing times measure: the
// time window in time mode, the stroke otherwise.
bool IsPostProcBoundary(int nFlags, BOOL bTimeMode)
{
    return bTimeMode ? PAMFlags::IsWindowEdge(nFlags) : PAMFlags::IsBoundary(nFlags);
}
bool IsPostProcEnd(int nFlags, BOOL bTimeMode) { return bTimeMode ? PAMFlags::IsWindowEnd(nFlags) : PAMFlags::IsStrokeEnd(nFlags); }

} // namespace

CMOPAM_ElapsedTime::CMOPAM_ElapsedTime() : CMOPAM(TypeId, AM_UPDATE_TIME, 0) {}

void CMOPAM_ElapsedTime::Step()
{
    // The step is counted before it is published, so the first sample gives 1. The value is a
    // number of steps, not yet multiplied by the time step.
    m_nSteps += 1;
    m_dCurrentValue = m_nSteps;
    if (CommitDue())
        CommitStroke();
}

void CMOPAM_ElapsedTime::Reset()
{
    m_nSteps = 0;
    CMOPAM::Reset();
}

CMOPAM_ElapsedTime_PostProc::CMOPAM_ElapsedTime_PostProc() : CMOPAM(TypeId, AM_UPDATE_TIME, 0) {}

void CMOPAM_ElapsedTime_PostProc::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (IsPostProcBoundary(nFlags, bTimeMode)) {
        // Only an end publishes. Any other boundary discards the steps before it, so the next
        // measurement starts at this sample.
        if (IsPostProcEnd(nFlags, bTimeMode))
            m_dCurrentValue = GetTimeStep() * m_nSteps * 1000.0;
        m_nSteps = 0;
    }
    m_nSteps += 1;
    if (CommitDue())
        CommitStroke();
}

void CMOPAM_ElapsedTime_PostProc::Reset()
{
    m_nSteps = 0;
    CMOPAM::Reset();
}

CMOPAM_ElapsedTime_PostProc_Total::CMOPAM_ElapsedTime_PostProc_Total() : CMOPAM(TypeId, AM_UPDATE_TIME, 0) {}

void CMOPAM_ElapsedTime_PostProc_Total::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    // The end is tested first and does not clear the steps, so the time keeps adding up over
    // strokes or windows. Only a boundary that is no end starts it again.
    if (IsPostProcEnd(nFlags, bTimeMode))
        m_dCurrentValue = GetTimeStep() * m_nSteps * 1000.0;
    else if (IsPostProcBoundary(nFlags, bTimeMode))
        m_nSteps = 0;
    m_nSteps += 1;
    if (CommitDue())
        CommitStroke();
}

void CMOPAM_ElapsedTime_PostProc_Total::FormatPlainValue(CString& strText, double dValue)
{
    // The stored value is in milliseconds, so 12340 becomes 12.34 seconds; no value is shown as
    // zero.
    strText = DoubleToStr(AMHasValue(dValue) ? dValue / 1000.0 : 0.0, 0, 2);
}

void CMOPAM_ElapsedTime_PostProc_Total::Reset()
{
    m_nSteps = 0;
    CMOPAM::Reset();
}

// --- Heart rate read at the stroke end ------------------------------------------

namespace {

// The raw value of a member's first component: heart-rate readings and beat
// pulses are not calibrated. 0 before the member is bound.
int FirstRawInput(const CAnalyseRawValues* pRawValues, const CUIntArray& indices)
{
    if (pRawValues == nullptr)
        return 0;
    // The index list must hold at least one entry once the raw values are set. The 0 returned
    // before that fails IsValidReading, and CMOPAM_HR takes it as a step without a pulse.
    return pRawValues->GetAt(static_cast<INT_PTR>(indices.GetAt(0)));
}

} // namespace

CMOPAM_HR_Direct::CMOPAM_HR_Direct() : CMOPAM(TypeId, AM_UPDATE_TIME, 1) {}

void CMOPAM_HR_Direct::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    const int nReading = FirstRawInput(m_pRawValues, m_inputIndices);
    const bool bValid = IsValidReading(nReading);
    if (bTimeMode) {
        // The sums are cleared at the first window's edge too, so strokes that ended before it do
        // not count towards it.
        if (PAMFlags::IsWindowEdge(nFlags)) {
            if (PAMFlags::IsWindowEnd(nFlags))
                m_dCurrentValue =
                    m_dWindowSum > 0.0 && m_dWindowWeight > 0.0 ? m_dWindowSum / m_dWindowWeight : AMNoValue();
            m_dWindowSum = 0.0;
            m_dWindowWeight = 0.0;
        }
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            if (bValid) {
                // For strokes of 1 s at 120 and 2 s at 150, model B publishes (120 + 300) / 3 =
                // 140. The others give each reading a weight of 1 and publish 135.
                if (m_nSubDeviceId == kModelB) {
                    // Each reading weighs as long as its stroke took.
                    const double g = GetTimeStep() * m_nSteps;
                    m_dWindowSum += nReading * g;
                    m_dWindowWeight += g;
                    m_dWeightedTotal += nReading * g;
                    m_dTimeTotal += g;
                } else {
                    m_nValidReadings += 1;
                    m_dWindowSum += nReading;
                    m_dWindowWeight += 1.0;
                    m_dTimeTotal += 60.0 / nReading;
                }
            }
            // Cleared for an invalid reading as well. Otherwise the time of the unread stroke
            // would be added to the weight of the next one.
            m_nSteps = 0;
        }
    } else if (m_nSubDeviceId == kModelB) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            m_dCurrentValue = bValid ? nReading : AMNoValue();
            if (bValid) {
                const double g = GetTimeStep() * m_nSteps;
                m_dWeightedTotal += nReading * g;
                m_dTimeTotal += g;
            }
            m_nSteps = 0;
        }
    } else if (PAMFlags::IsStrokeEnd(nFlags) || PAMFlags::IsWindowEnd(nFlags)) {
        m_dCurrentValue = bValid ? nReading : AMNoValue();
        if (bValid) {
            // One beat lasts 60 / reading seconds.
            m_nValidReadings += 1;
            m_dTimeTotal += 60.0 / nReading;
        }
    }
    m_nSteps += 1;
    if (CommitDue())
        CommitStroke();
}

int CMOPAM_HR_Direct::GetStepFlags() const
{
    // Model A reads the heart rate at the ends only; its step count is
    // used by no branch of its own.
    return m_nSubDeviceId == kModelA ? AnyDetectorFlags : -1;
}

void CMOPAM_HR_Direct::FormatPlainValue(CString& strText, double dValue)
{
    FormatWholeRate(strText, dValue);
}

void CMOPAM_HR_Direct::Reset()
{
    m_nSteps = 0;
    m_dWindowSum = 0.0;
    m_dWindowWeight = 0.0;
    m_dWeightedTotal = 0.0;
    m_dTimeTotal = 0.0;
    m_nValidReadings = 0;
    CMOPAM::Reset();
}

void CMOPAM_HR_Direct::UpdateAverage()
{
    // The second form divides beats by the time they take. Readings of 120 and 60 last 0.5 s and 1
    // s per beat, so the average is 2 * 60 / 1.5 = 80, not 90. Model B never raises
    // m_nValidReadings and needs the first form.
    m_dAverage = m_nSubDeviceId == kModelB ? m_dWeightedTotal / m_dTimeTotal : m_nValidReadings * 60.0 / m_dTimeTotal;
}

// --- Heart rate from beat pulses ------------------------------------------------

CMOPAM_HR::CMOPAM_HR() : CMOPAM(TypeId, AM_UPDATE_TIME, 1) {}

void CMOPAM_HR::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    // Steps per minute, 6000 for a time step of 0.01 s. Dividing it by the steps between two beats
    // gives the rate.
    m_dRateFactor = 60.0 / GetTimeStep();
}

void CMOPAM_HR::Step()
{
    if (m_nSubDeviceId != kModelA) {
        m_nSteps += 1;
        const int x = FirstRawInput(m_pRawValues, m_inputIndices);
        // A beat is the first nonzero step after a zero step.
        if (x == 0) {
            // A pulse that stays nonzero over several steps counts once, because only a zero step
            // arms the next beat.
            m_bArmed = TRUE;
        } else if (m_bArmed) {
            // The divisor is at least 1, since the steps are counted before this point. At 6000
            // steps per minute, 80 steps between beats give 75. The first beat is measured from
            // the reset, having no beat before it.
            m_dBeatRate = m_dRateFactor / (m_nSteps - m_nLastBeatStep);
            m_nLastBeatStep = m_nSteps;
            m_bArmed = FALSE;
        }
        // A time value: published once per elapsed second of analysed
        // samples, as the displays refresh it. The small margin keeps a
        // whole second from being missed by the rounding of the time step.
        const long long nSecond = static_cast<long long>(std::floor(m_nSteps * GetTimeStep() + 1e-9));
        if (nSecond > m_nPublishedSecond) {
            m_nPublishedSecond = nSecond;
            // The latest beat rate is held between beats and is 0 until the first one. A rate
            // above 240 is published as no value, but there is no lower limit as in
            // IsValidReading.
            m_dCurrentValue = m_dBeatRate <= 240.0 ? m_dBeatRate : AMNoValue();
        }
    }
    if (CommitDue())
        CommitStroke();
}

int CMOPAM_HR::GetStepFlags() const
{
    return m_nSubDeviceId != kModelA ? -1 : AnyDetectorFlags;
}

void CMOPAM_HR::Reset()
{
    // Starts armed, so a signal that is already nonzero at the first step counts as a beat. The
    // rate factor is kept, as it belongs to the binding.
    m_bArmed = TRUE;
    m_nSteps = 0;
    m_nLastBeatStep = 0;
    m_dBeatRate = 0.0;
    m_nPublishedSecond = 0;
    CMOPAM::Reset();
}

void CMOPAM_HR::UpdateAverage()
{
    CMOPAM::UpdateAverage();
}

// --- Heart-rate peak and average -----------------------------------------------

CMOPAM_HR_Peak::CMOPAM_HR_Peak() : CMOPAM(TypeId, AM_UPDATE_TIME, 1) {}

void CMOPAM_HR_Peak::Step()
{
    const int nFlags = DetectorFlags();
    const int nReading = FirstRawInput(m_pRawValues, m_inputIndices);
    const bool bValid = IsValidReading(nReading);
    // Model A keeps its peak in the current value itself and also reads at window ends. The other
    // branches collect it in m_dPeak from stroke ends only.
    if (m_nSubDeviceId == kModelA) {
        if ((PAMFlags::IsStrokeEnd(nFlags) || PAMFlags::IsWindowEnd(nFlags)) && bValid &&
            (!AMHasValue(m_dCurrentValue) || nReading > m_dCurrentValue))
            m_dCurrentValue = nReading;
    } else if (IsTimeMode()) {
        // Published before the reading of this sample is looked at, so a new peak on the window's
        // last flag shows one window later.
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_dPeak;
        if (PAMFlags::IsStrokeEnd(nFlags) && bValid && nReading > m_dPeak)
            m_dPeak = nReading;
    } else if (PAMFlags::IsStrokeEnd(nFlags)) {
        if (bValid && nReading > m_dPeak)
            m_dPeak = nReading;
        m_dCurrentValue = m_dPeak;
    }
    if (CommitDue())
        CommitStroke();
}

int CMOPAM_HR_Peak::GetStepFlags() const
{
    // Every branch acts on a stroke or window end only.
    return AnyDetectorFlags;
}

void CMOPAM_HR_Peak::FormatPlainValue(CString& strText, double dValue)
{
    FormatWholeRate(strText, dValue);
}

void CMOPAM_HR_Peak::Reset()
{
    // Zero lies below the lowest valid reading of 30, so the first valid one always becomes the
    // peak.
    m_dPeak = 0.0;
    CMOPAM::Reset();
}

void CMOPAM_HR_Peak::UpdateAverage()
{
    m_dAverage = AMNoValue();
}

CMOPAM_HR_Average::CMOPAM_HR_Average() : CMOPAM(TypeId, AM_UPDATE_TIME, 1) {}

void CMOPAM_HR_Average::Step()
{
    const int nFlags = DetectorFlags();
    const int nReading = FirstRawInput(m_pRawValues, m_inputIndices);
    const bool bValid = IsValidReading(nReading);
    if (m_nSubDeviceId == kModelA) {
        // Beats over the time they take.
        if (PAMFlags::IsStrokeEnd(nFlags) || PAMFlags::IsWindowEnd(nFlags)) {
            if (bValid) {
                m_nValidReadings += 1;
                m_dTimeTotal += 60.0 / nReading;
            }
            // The same beats-over-time mean as in CMOPAM_HR_Direct::UpdateAverage, but kept as the
            // running value. An invalid reading leaves both totals, and so the result, unchanged.
            m_dCurrentValue = 60.0 * m_nValidReadings / m_dTimeTotal;
        }
    } else {
        // Readings weighted by the time of their strokes.
        const BOOL bTimeMode = IsTimeMode();
        // The totals run on across windows, so this is the average since the reset, without a
        // stroke that ends on this very sample.
        if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_dWeightedTotal / m_dTimeTotal;
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            if (bValid) {
                const double g = GetTimeStep() * m_nSteps;
                m_dWeightedTotal += nReading * g;
                m_dTimeTotal += g;
            }
            // Done whether or not the reading was valid, so that each weight covers one stroke
            // only.
            m_nSteps = 0;
            if (!bTimeMode)
                m_dCurrentValue = m_dWeightedTotal / m_dTimeTotal;
        }
        m_nSteps += 1;
    }
    if (CommitDue())
        CommitStroke();
}

int CMOPAM_HR_Average::GetStepFlags() const
{
    return m_nSubDeviceId == kModelA ? AnyDetectorFlags : -1;
}

void CMOPAM_HR_Average::FormatPlainValue(CString& strText, double dValue)
{
    FormatWholeRate(strText, dValue);
}

void CMOPAM_HR_Average::Reset()
{
    m_nSteps = 0;
    m_dWeightedTotal = 0.0;
    m_dTimeTotal = 0.0;
    m_nValidReadings = 0;
    CMOPAM::Reset();
}

// Leaves m_dAverage untouched, while CMOPAM_HR_Peak writes no value on each call.
void CMOPAM_HR_Average::UpdateAverage() {}
