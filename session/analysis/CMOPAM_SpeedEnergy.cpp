/*
 * Turns velocity samples and pedal strokes into distance, speed, pace, energy and efficiency. The
 * velocity-input members add up samples in Step and publish when the detector reports a stroke
 * end. The bike members work in callbacks instead: OnStrokeEnd takes the finished stroke's power
 * or force, and OnWindowFlags publishes the result in time mode. In stroke mode OnStrokeEnd writes
 * m_dCurrentValue directly, so most members keep separate sums for the two modes. Reset has to
 * bring all these sums back to their start before a new run.
 */
#include "session/analysis/CMOPAM_SpeedEnergy.h"

#include "model/OutputFormats.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPerson.h"
#include "session/CMorvexFileSpecialFields.h"

namespace {

// Both are compared with m_nSubDeviceId: A turns off the velocity-input calculation, B changes how
// CMOPAM_Velocity_Bike averages.
constexpr int kModelA = 3;
constexpr int kModelB = 28;
// At 1 km/h, 1000 m take one hour, which is 3,600,000 ms.
constexpr double kMsPer1000mAt1KmH = 3600000.0;

// Speed and distance of a stroke with power.
struct BikeStroke {
    // Speed and distance stay 0 when bHasPower is false, so callers test that flag before using
    // them.
    PAMStrokePower power;
    double dSpeed = 0.0;     // km/h
    double dDistance = 0.0;  // m
};

BikeStroke BikeStrokeOf(const PAMStrokePower& power)
{
    BikeStroke stroke;
    stroke.power = power;
    if (power.bHasPower) {
        stroke.dSpeed = PAMRules::BikeSpeed(power.dPower);
        // Dividing by 3.6 turns km/h into m/s: 2 s at 36 km/h give 20 m.
        stroke.dDistance = power.dTime / 3.6 * stroke.dSpeed;
    }
    return stroke;
}

// Milliseconds per 1000 m at a power; no value for no power.
double PaceOf(double dPower)
{
    // Pace is inverse to speed: 30 km/h gives 120,000 ms, or two minutes.
    return kMsPer1000mAt1KmH / PAMRules::BikeSpeed(dPower);
}

// Lets a running total start from no value: the first stroke of 12 m gives 12, not no value.
double Or0(double dValue)
{
    return AMHasValue(dValue) ? dValue : 0.0;
}

// The raw sample of input 0, not calibrated.
double RawInput(const CAnalyseRawValues* pRawValues, const CUIntArray& inputIndices)
{
    // Without raw values the sample reads as 0, which callers add like any other sample.
    if (pRawValues == nullptr)
        return 0.0;
    return pRawValues->GetAt(static_cast<INT_PTR>(inputIndices.GetAt(0)));
}

// Loads the file's special fields from the person's bytes.
void LoadSpecialFields(CMorvexObj* pFileObject, CMorvexObj* pPersonObject)
{
    // The casts give null for a null pointer as well as for another type, so the load is skipped
    // unless both objects fit. The target belongs to the file object, not to the calling member.
    auto* pFile = dynamic_cast<CMOFile*>(pFileObject);
    auto* pPerson = dynamic_cast<CMOPerson*>(pPersonObject);
    if (CMorvexFileSpecialFields* pFields = pFile != nullptr ? pFile->GetSpecialFields() : nullptr;
        pFields != nullptr && pPerson != nullptr)
        pFields->LoadFromBlob(&pPerson->m_specialFieldsBytes);
}

} // namespace

IMPLEMENT_DYNCREATE(CMOPAM_CaloriesPerStroke_circle, CMOPAM_StrokePowerValue)
IMPLEMENT_DYNCREATE(CMOPAM_CaloriesAverage_circle, CMOPAM_SessionPowerValue)
IMPLEMENT_DYNCREATE(CMOPAM_Velocity_Bike, CMOPAM_StrokePower)
IMPLEMENT_DYNCREATE(CMOPAM_VelocityAVR, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_VelocityAVR_Bike, CMOPAM_StrokePower)
IMPLEMENT_DYNCREATE(CMOPAM_DistanceTotal, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_DistanceTotalBike, CMOPAM_StrokePower)
IMPLEMENT_DYNCREATE(CMOPAM_DistancePerStroke, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_DistancePerStrokeBike, CMOPAM_StrokePower)
IMPLEMENT_DYNCREATE(CMOPAM_EfficiencyPerStrokeBike, CMOPAM_StrokeForce)
IMPLEMENT_DYNCREATE(CMOPAM_EfficiencyAverageBike, CMOPAM_StrokeForce)
IMPLEMENT_DYNCREATE(CMOPAM_PacePer1000m_Bike, CMOPAM_StrokePowerValue)
IMPLEMENT_DYNCREATE(CMOPAM_PacePer1000mAvr_Bike, CMOPAM_SessionPowerValue)

CMOPAM_CaloriesPerStroke_circle::CMOPAM_CaloriesPerStroke_circle() : CMOPAM_StrokePowerValue(TypeId) {}
CMOPAM_CaloriesAverage_circle::CMOPAM_CaloriesAverage_circle() : CMOPAM_SessionPowerValue(TypeId) {}
CMOPAM_Velocity_Bike::CMOPAM_Velocity_Bike() : CMOPAM_StrokePower(TypeId) {}
// The members derived directly from CMOPAM repeat their id as a literal, which must match TypeId
// in the header.
CMOPAM_VelocityAVR::CMOPAM_VelocityAVR() : CMOPAM(9069, AM_UPDATE_STROKE, 1) {}
CMOPAM_VelocityAVR_Bike::CMOPAM_VelocityAVR_Bike() : CMOPAM_StrokePower(TypeId) {}
CMOPAM_DistanceTotal::CMOPAM_DistanceTotal() : CMOPAM(9095, AM_UPDATE_STROKE, 1) {}
CMOPAM_DistanceTotalBike::CMOPAM_DistanceTotalBike() : CMOPAM_StrokePower(TypeId) {}
CMOPAM_DistancePerStroke::CMOPAM_DistancePerStroke() : CMOPAM(9097, AM_UPDATE_STROKE, 1) {}
CMOPAM_DistancePerStrokeBike::CMOPAM_DistancePerStrokeBike() : CMOPAM_StrokePower(TypeId) {}
CMOPAM_EfficiencyPerStrokeBike::CMOPAM_EfficiencyPerStrokeBike() : CMOPAM_StrokeForce(TypeId, FALSE) {}
CMOPAM_EfficiencyAverageBike::CMOPAM_EfficiencyAverageBike() : CMOPAM_StrokeForce(TypeId, FALSE) {}
CMOPAM_PacePer1000m_Bike::CMOPAM_PacePer1000m_Bike() : CMOPAM_StrokePowerValue(TypeId) {}
CMOPAM_PacePer1000mAvr_Bike::CMOPAM_PacePer1000mAvr_Bike() : CMOPAM_SessionPowerValue(TypeId) {}

// --- Velocity input ------------------------------------------------------------

void CMOPAM_DistancePerStroke::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
}

void CMOPAM_DistancePerStroke::Step()
{
    if (m_nSubDeviceId != kModelA && !IsTimeMode()) {
        const int nFlags = DetectorFlags();
        // The finished stroke is published before the current sample is added, so the sample at
        // the boundary opens the next stroke. A boundary that is no stroke end drops the sum
        // without publishing.
        if (PAMFlags::IsBoundary(nFlags)) {
            // The base sample period, whatever the analysis speed.
            if (PAMFlags::IsStrokeEnd(nFlags))
                m_dCurrentValue = m_pInputContainer1 != nullptr
                                      ? m_pInputContainer1->CalibrateSample(m_dRawSum * m_dSamplePeriod, TRUE)
                                      : AMNoValue();
            m_dRawSum = 0.0;
        }
        m_dRawSum += RawInput(m_pRawValues, m_inputIndices);
    }
    CMOPAM::Step();
}

int CMOPAM_DistancePerStroke::GetStepFlags() const
{
    // The condition has to match the one in Step. While integrating, the member needs every
    // sample, hence -1 with all bits set; otherwise the detector flags are enough.
    return m_nSubDeviceId != kModelA && !IsTimeMode() ? -1 : AnyDetectorFlags;
}

void CMOPAM_DistancePerStroke::Reset()
{
    m_dRawSum = 0.0;
    CMOPAM::Reset();
}

void CMOPAM_DistanceTotal::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
}

void CMOPAM_DistanceTotal::Step()
{
    if (m_nSubDeviceId != kModelA && !IsTimeMode()) {
        const int nFlags = DetectorFlags();
        if (PAMFlags::IsBoundary(nFlags)) {
            // The total grows by whole strokes: sums of 500 and 600 at a 0.01 s period give 5,
            // then 11. Samples before a boundary that is no stroke end are not counted.
            if (PAMFlags::IsStrokeEnd(nFlags))
                m_dCurrentValue += m_dSum * m_dSamplePeriod;
            m_dSum = 0.0;
        }
        m_dSum += InputValue(0);
    }
    CMOPAM::Step();
}

int CMOPAM_DistanceTotal::GetStepFlags() const
{
    return m_nSubDeviceId != kModelA && !IsTimeMode() ? -1 : AnyDetectorFlags;
}

void CMOPAM_DistanceTotal::Reset()
{
    m_dSum = 0.0;
    CMOPAM::Reset();
    // This value is itself the accumulator, so it must be a number before the first addition. It
    // is set after the base Reset so that nothing the base leaves there remains.
    m_dCurrentValue = 0.0;
}

void CMOPAM_VelocityAVR::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
}

void CMOPAM_VelocityAVR::Step()
{
    if (m_nSubDeviceId != kModelA && !IsTimeMode()) {
        // A restart alone leaves the sums.
        if (PAMFlags::IsStrokeEnd(DetectorFlags())) {
            m_dCurrentValue = m_nCount > 0 && m_pInputContainer1 != nullptr
                                  ? m_pInputContainer1->CalibrateSample(m_dRawSum / m_nCount, TRUE)
                                  : AMNoValue();
            m_dRawSum = 0.0;
            m_nCount = 0;
        }
        const double dRaw = RawInput(m_pRawValues, m_inputIndices);
        // Negative samples enter neither sum nor count: raw 4, -1 and 6 give a mean of 5.
        if (dRaw >= 0.0) {
            m_dRawSum += dRaw;
            ++m_nCount;
        }
    }
    CMOPAM::Step();
}

int CMOPAM_VelocityAVR::GetStepFlags() const
{
    return m_nSubDeviceId != kModelA && !IsTimeMode() ? -1 : AnyDetectorFlags;
}

void CMOPAM_VelocityAVR::Reset()
{
    m_dRawSum = 0.0;
    m_nCount = 0;
    CMOPAM::Reset();
}

// --- Distance and speed of the bike ----------------------------------------------

void CMOPAM_DistancePerStrokeBike::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dWindowDistance;
    // Back to no value rather than 0, so a window in which no stroke had power shows no value.
    m_dWindowDistance = AMNoValue();
}

void CMOPAM_DistancePerStrokeBike::OnStrokeEnd()
{
    // A stroke without power keeps the last distance.
    const BikeStroke stroke = BikeStrokeOf(StrokePower());
    if (!stroke.power.bHasPower)
        return;
    // Time mode collects the strokes of a window, 10 m and 12 m making 22 m, and leaves publishing
    // to OnWindowFlags.
    if (IsTimeMode())
        m_dWindowDistance = stroke.dDistance + Or0(m_dWindowDistance);
    else
        m_dCurrentValue = stroke.dDistance;
}

void CMOPAM_DistancePerStrokeBike::Reset()
{
    m_dWindowDistance = AMNoValue();
    CMOPAM_StrokePower::Reset();
}

void CMOPAM_DistanceTotalBike::OnWindowFlags(int nFlags)
{
    // Never cleared at a window's end.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dTotal;
}

void CMOPAM_DistanceTotalBike::OnStrokeEnd()
{
    const BikeStroke stroke = BikeStrokeOf(StrokePower());
    if (!stroke.power.bHasPower)
        return;
    // Time mode adds up in m_dTotal and shows it at a window's end. In stroke mode the shown value
    // is itself the running total.
    if (IsTimeMode())
        m_dTotal = stroke.dDistance + Or0(m_dTotal);
    else
        m_dCurrentValue = stroke.dDistance + Or0(m_dCurrentValue);
}

void CMOPAM_DistanceTotalBike::FormatPlainValue(CString& strText, double dValue)
{
    strText = AMHasValue(dValue) ? DoubleToStr(dValue, 10, 3) : CString("0.000");
}

void CMOPAM_DistanceTotalBike::Reset()
{
    m_dTotal = AMNoValue();
    CMOPAM_StrokePower::Reset();
}

void CMOPAM_Velocity_Bike::OnWindowFlags(int nFlags)
{
    // Distance over time weights strokes by duration; 3.6 turns m/s into km/h, so 40 m in 5 s give
    // 28.8.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = 3.6 * m_dDistanceSum / m_dTimeSum;
    m_dTimeSum = 0.0;
    m_dDistanceSum = 0.0;
}

void CMOPAM_Velocity_Bike::OnStrokeEnd()
{
    const BikeStroke stroke = BikeStrokeOf(StrokePower());
    // In stroke mode the sums run over the session for model B's average.
    if (stroke.power.bHasPower) {
        m_dTimeSum += stroke.power.dTime;
        m_dDistanceSum += stroke.dDistance;
    }
    if (!IsTimeMode())
        m_dCurrentValue = stroke.power.bHasPower ? stroke.dSpeed : AMNoValue();
}

void CMOPAM_Velocity_Bike::FormatPlainValue(CString& strText, double dValue)
{
    // The stored value stays in km/h and is converted for display only: 28.8 is shown as 8.000.
    strText = AMHasValue(dValue) ? DoubleToStr(dValue / 3.6, 10, 3) : CString("0.000");
}

void CMOPAM_Velocity_Bike::Reset()
{
    m_dTimeSum = 0.0;
    m_dDistanceSum = 0.0;
    CMOPAM_StrokePower::Reset();
}

void CMOPAM_Velocity_Bike::UpdateAverage()
{
    // Strokes of 20 m in 1 s and 10 m in 3 s give 27 km/h here, while the plain mean of their
    // speeds, 72 and 12, would be 42.
    if (m_nSubDeviceId == kModelB)
        m_dAverage = m_dDistanceSum / m_dTimeSum * 3.6;
    else
        CMOPAM::UpdateAverage();
}

void CMOPAM_VelocityAVR_Bike::OnWindowFlags(int nFlags)
{
    // Nothing is cleared at a window's end.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = 3.6 * m_dTotalDistance / m_dTotalTime;
}

void CMOPAM_VelocityAVR_Bike::OnStrokeEnd()
{
    const BikeStroke stroke = BikeStrokeOf(StrokePower());
    if (!stroke.power.bHasPower)
        return;
    const BOOL bTimeMode = IsTimeMode();
    // A stroke without power has already returned, so its time does not lower the mean. Strokes of
    // 20 m and 10 m, 2 s each, give 36, then 27 km/h.
    m_dTotalTime += stroke.power.dTime;
    if (!bTimeMode && !AMHasValue(m_dCurrentValue))
        m_dTotalDistance = stroke.dDistance;
    else
        m_dTotalDistance += stroke.dDistance;
    if (!bTimeMode)
        m_dCurrentValue = 3.6 * m_dTotalDistance / m_dTotalTime;
}

void CMOPAM_VelocityAVR_Bike::Reset()
{
    m_dTotalTime = 0.0;
    m_dTotalDistance = 0.0;
    CMOPAM_StrokePower::Reset();
}

// --- Pace ------------------------------------------------------------------------

double CMOPAM_PacePer1000m_Bike::ValueOf(double dPower, double) const
{
    return PaceOf(dPower);
}

double CMOPAM_PacePer1000mAvr_Bike::ValueOf(double dPower, double) const
{
    // The formula is the same as for the single stroke; the difference lies in the power that the
    // session base class passes in.
    return PaceOf(dPower);
}

// --- Energy ----------------------------------------------------------------------

double CMOPAM_CaloriesPerStroke_circle::ValueOf(double dPower, double dSeconds) const
{
    // The factor turns kcal into cal, so 0.05 kcal becomes 50; the session member below stays in
    // kcal.
    return PAMRules::EnergyKcal(dPower, dSeconds) * 1000.0;
}

double CMOPAM_CaloriesAverage_circle::ValueOf(double dPower, double dSeconds) const
{
    return PAMRules::EnergyKcal(dPower, dSeconds);
}

void CMOPAM_CaloriesAverage_circle::Reset()
{
    // The base Reset comes first, because the zeros below replace what it leaves in the means.
    CMOPAM_SessionPowerValue::Reset();
    // A window before the first stroke with power shows 0 kcal.
    m_session.dMeanPower = 0.0;
    m_session.dRestartMeanPower = 0.0;
}

// --- Efficiency ------------------------------------------------------------------

void CMOPAM_EfficiencyPerStrokeBike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM_StrokeForce::BindInputs(pInitValues);
    LoadSpecialFields(m_pFile, m_pPerson);
}

void CMOPAM_EfficiencyPerStrokeBike::OnWindowFlags(int)
{
    // The flags are not examined: each call publishes the plain mean of the strokes collected so
    // far and starts again.
    m_dCurrentValue = m_nWindowCount > 0 ? m_dWindowSum / m_nWindowCount : AMNoValue();
    m_dWindowSum = 0.0;
    m_nWindowCount = 0;
}

void CMOPAM_EfficiencyPerStrokeBike::OnStrokeEnd()
{
    // A mean of 150 against a peak of 300 gives 50 %. Without counting samples there is no value,
    // and the window mean leaves the stroke out.
    const double dEfficiency = m_stroke.nCounting > 0 ? 100.0 * m_stroke.Mean() / m_stroke.dPeak : AMNoValue();
    if (!IsTimeMode()) {
        m_dCurrentValue = dEfficiency;
    } else if (m_stroke.nCounting > 0) {
        ++m_nWindowCount;
        m_dWindowSum += dEfficiency;
    }
}

void CMOPAM_EfficiencyPerStrokeBike::Reset()
{
    m_dWindowSum = 0.0;
    m_nWindowCount = 0;
    CMOPAM_StrokeForce::Reset();
}

void CMOPAM_EfficiencyAverageBike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM_StrokeForce::BindInputs(pInitValues);
    LoadSpecialFields(m_pFile, m_pPerson);
}

void CMOPAM_EfficiencyAverageBike::OnWindowFlags(int nFlags)
{
    // Cleared only when the first window starts: the windows show running
    // session values.
    if (PAMFlags::IsFirstWindow(nFlags)) {
        m_dTimeWeighted = 0.0;
        m_nTimeSamples = 0;
    }
    m_dCurrentValue = m_nTimeSamples > 0 ? m_dTimeWeighted / m_nTimeSamples : AMNoValue();
}

void CMOPAM_EfficiencyAverageBike::OnRestart()
{
    // Only the stroke mode pair is cleared here; the time mode pair starts afresh with the first
    // window.
    if (!IsTimeMode()) {
        m_dWeighted = 0.0;
        m_nSamples = 0;
    }
}

void CMOPAM_EfficiencyAverageBike::OnStrokeEnd()
{
    if (m_stroke.nCounting <= 0)
        return;
    // This equals the stroke's efficiency times its counting samples. With 100 samples at 50 % and
    // 50 at 80 %, (5000 + 4000) / 150 gives 60 %, not the plain mean of 65 %.
    const double dWeighted = 100.0 * m_stroke.dSum / m_stroke.dPeak;
    if (IsTimeMode()) {
        m_nTimeSamples += m_stroke.nCounting;
        m_dTimeWeighted += dWeighted;
    } else {
        m_nSamples += m_stroke.nCounting;
        m_dWeighted += dWeighted;
        m_dCurrentValue = m_dWeighted / m_nSamples;
    }
}

void CMOPAM_EfficiencyAverageBike::Reset()
{
    // Both pairs are cleared whatever the mode, so no sum from an earlier run carries over.
    m_dWeighted = 0.0;
    m_nSamples = 0;
    m_dTimeWeighted = 0.0;
    m_nTimeSamples = 0;
    CMOPAM_StrokeForce::Reset();
}
