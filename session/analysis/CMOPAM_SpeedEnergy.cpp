#include "session/analysis/CMOPAM_SpeedEnergy.h"

#include "model/OutputFormats.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPerson.h"
#include "session/CMorvexFileSpecialFields.h"

namespace {

constexpr int kModelA = 3;
constexpr int kModelB = 28;
constexpr double kMsPer1000mAt1KmH = 3600000.0;

// Speed and distance of a stroke with power.
struct BikeStroke {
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
        stroke.dDistance = power.dTime / 3.6 * stroke.dSpeed;
    }
    return stroke;
}

// Milliseconds per 1000 m at a power; no value for no power.
double PaceOf(double dPower)
{
    return kMsPer1000mAt1KmH / PAMRules::BikeSpeed(dPower);
}

double Or0(double dValue)
{
    return AMHasValue(dValue) ? dValue : 0.0;
}

// The raw sample of input 0, not calibrated.
double RawInput(const CAnalyseRawValues* pRawValues, const CUIntArray& inputIndices)
{
    if (pRawValues == nullptr)
        return 0.0;
    return pRawValues->GetAt(static_cast<INT_PTR>(inputIndices.GetAt(0)));
}

// Loads the file's special fields from the person's bytes.
void LoadSpecialFields(CMorvexObj* pFileObject, CMorvexObj* pPersonObject)
{
    auto* pFile = dynamic_cast<CMOFile*>(pFileObject);
    auto* pPerson = dynamic_cast<CMOPerson*>(pPersonObject);
    if (CMorvexFileSpecialFields* pFields = pFile != nullptr ? pFile->GetSpecialFields() : nullptr;
        pFields != nullptr && pPerson != nullptr)
        pFields->LoadFromBlob(&pPerson->m_specialFieldsBytes);
}

} // namespace

IMPLEMENT_DYNCREATE(CMOPAM_CaloriesPerStroke_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_CaloriesAverage_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Velocity_Bike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_VelocityAVR, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_VelocityAVR_Bike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_DistanceTotal, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_DistanceTotalBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_DistancePerStroke, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_DistancePerStrokeBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_EfficiencyPerStrokeBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_EfficiencyAverageBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PacePer1000m_Bike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PacePer1000mAvr_Bike, CMOPAM)

CMOPAM_CaloriesPerStroke_circle::CMOPAM_CaloriesPerStroke_circle() : CMOPAM(9011, AM_UPDATE_STROKE, 1) {}
CMOPAM_CaloriesAverage_circle::CMOPAM_CaloriesAverage_circle() : CMOPAM(9012, AM_UPDATE_STROKE, 1) {}
CMOPAM_Velocity_Bike::CMOPAM_Velocity_Bike() : CMOPAM(9068, AM_UPDATE_STROKE, 1) {}
CMOPAM_VelocityAVR::CMOPAM_VelocityAVR() : CMOPAM(9069, AM_UPDATE_STROKE, 1) {}
CMOPAM_VelocityAVR_Bike::CMOPAM_VelocityAVR_Bike() : CMOPAM(9070, AM_UPDATE_STROKE, 1) {}
CMOPAM_DistanceTotal::CMOPAM_DistanceTotal() : CMOPAM(9095, AM_UPDATE_STROKE, 1) {}
CMOPAM_DistanceTotalBike::CMOPAM_DistanceTotalBike() : CMOPAM(9096, AM_UPDATE_STROKE, 1) {}
CMOPAM_DistancePerStroke::CMOPAM_DistancePerStroke() : CMOPAM(9097, AM_UPDATE_STROKE, 1) {}
CMOPAM_DistancePerStrokeBike::CMOPAM_DistancePerStrokeBike() : CMOPAM(9098, AM_UPDATE_STROKE, 1) {}
CMOPAM_EfficiencyPerStrokeBike::CMOPAM_EfficiencyPerStrokeBike() : CMOPAM(9126, AM_UPDATE_STROKE, 1) {}
CMOPAM_EfficiencyAverageBike::CMOPAM_EfficiencyAverageBike() : CMOPAM(9127, AM_UPDATE_STROKE, 1) {}
CMOPAM_PacePer1000m_Bike::CMOPAM_PacePer1000m_Bike() : CMOPAM(9130, AM_UPDATE_STROKE, 1) {}
CMOPAM_PacePer1000mAvr_Bike::CMOPAM_PacePer1000mAvr_Bike() : CMOPAM(9131, AM_UPDATE_STROKE, 1) {}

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
            if (PAMFlags::IsStrokeEnd(nFlags))
                m_dCurrentValue += m_dSum * m_dSamplePeriod;
            m_dSum = 0.0;
        }
        m_dSum += InputValue(0);
    }
    CMOPAM::Step();
}

void CMOPAM_DistanceTotal::Reset()
{
    m_dSum = 0.0;
    CMOPAM::Reset();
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
        if (dRaw >= 0.0) {
            m_dRawSum += dRaw;
            ++m_nCount;
        }
    }
    CMOPAM::Step();
}

void CMOPAM_VelocityAVR::Reset()
{
    m_dRawSum = 0.0;
    m_nCount = 0;
    CMOPAM::Reset();
}

// --- Distance and speed of the bike ----------------------------------------------

void CMOPAM_DistancePerStrokeBike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_DistancePerStrokeBike::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_DistancePerStrokeBike::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_dWindowDistance;
        if (PAMFlags::IsWindowEdge(nFlags))
            m_dWindowDistance = AMNoValue();
    }
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            // A stroke without power keeps the last distance.
            const BikeStroke stroke =
                BikeStrokeOf(PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll)));
            if (stroke.power.bHasPower) {
                if (bTimeMode)
                    m_dWindowDistance = stroke.dDistance + Or0(m_dWindowDistance);
                else
                    m_dCurrentValue = stroke.dDistance;
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_DistancePerStrokeBike::Reset()
{
    m_stroke.Clear();
    m_dWindowDistance = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_DistanceTotalBike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_DistanceTotalBike::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_DistanceTotalBike::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    // Never cleared at a window's end.
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dTotal;
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const BikeStroke stroke =
                BikeStrokeOf(PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll)));
            if (stroke.power.bHasPower) {
                if (bTimeMode)
                    m_dTotal = stroke.dDistance + Or0(m_dTotal);
                else
                    m_dCurrentValue = stroke.dDistance + Or0(m_dCurrentValue);
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_DistanceTotalBike::FormatPlainValue(CString& strText, double dValue)
{
    strText = AMHasValue(dValue) ? DoubleToStr(dValue, 10, 3) : CString("0.000");
}

void CMOPAM_DistanceTotalBike::Reset()
{
    m_stroke.Clear();
    m_dTotal = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_Velocity_Bike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_Velocity_Bike::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_Velocity_Bike::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = 3.6 * m_dDistanceSum / m_dTimeSum;
        if (PAMFlags::IsWindowEdge(nFlags)) {
            m_dTimeSum = 0.0;
            m_dDistanceSum = 0.0;
        }
    }
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const BikeStroke stroke =
                BikeStrokeOf(PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll)));
            // In stroke mode the sums run over the session for model B's average.
            if (stroke.power.bHasPower) {
                m_dTimeSum += stroke.power.dTime;
                m_dDistanceSum += stroke.dDistance;
            }
            if (!bTimeMode)
                m_dCurrentValue = stroke.power.bHasPower ? stroke.dSpeed : AMNoValue();
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_Velocity_Bike::FormatPlainValue(CString& strText, double dValue)
{
    strText = AMHasValue(dValue) ? DoubleToStr(dValue / 3.6, 10, 3) : CString("0.000");
}

void CMOPAM_Velocity_Bike::Reset()
{
    m_stroke.Clear();
    m_dTimeSum = 0.0;
    m_dDistanceSum = 0.0;
    CMOPAM::Reset();
}

void CMOPAM_Velocity_Bike::UpdateAverage()
{
    if (m_nSubDeviceId == kModelB)
        m_dAverage = m_dDistanceSum / m_dTimeSum * 3.6;
    else
        CMOPAM::UpdateAverage();
}

void CMOPAM_VelocityAVR_Bike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_VelocityAVR_Bike::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_VelocityAVR_Bike::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    // Nothing is cleared at a window's end.
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = 3.6 * m_dTotalDistance / m_dTotalTime;
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const BikeStroke stroke =
                BikeStrokeOf(PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll)));
            if (stroke.power.bHasPower) {
                m_dTotalTime += stroke.power.dTime;
                if (!bTimeMode && !AMHasValue(m_dCurrentValue))
                    m_dTotalDistance = stroke.dDistance;
                else
                    m_dTotalDistance += stroke.dDistance;
                if (!bTimeMode)
                    m_dCurrentValue = 3.6 * m_dTotalDistance / m_dTotalTime;
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_VelocityAVR_Bike::Reset()
{
    m_stroke.Clear();
    m_dTotalTime = 0.0;
    m_dTotalDistance = 0.0;
    CMOPAM::Reset();
}

// --- Pace ------------------------------------------------------------------------

void CMOPAM_PacePer1000m_Bike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_PacePer1000m_Bike::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_PacePer1000m_Bike::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = PaceOf(m_dWindowPower);
        if (PAMFlags::IsWindowEdge(nFlags)) {
            m_dWindowPower = AMNoValue();
            m_window.Clear();
        }
    }
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            if (bTimeMode) {
                if (power.bHasPower) {
                    m_window.Add(power);
                    m_dWindowPower = m_window.Power();
                } else {
                    m_dWindowPower = AMNoValue();
                }
            } else {
                m_dCurrentValue = power.bHasPower ? PaceOf(power.dPower) : AMNoValue();
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_PacePer1000m_Bike::Reset()
{
    m_stroke.Clear();
    m_window.Clear();
    m_dWindowPower = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_PacePer1000mAvr_Bike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_PacePer1000mAvr_Bike::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_PacePer1000mAvr_Bike::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = PaceOf(m_dRestartMeanPower);
    if (PAMFlags::IsBoundary(nFlags)) {
        // A restart clears only the time mode's totals.
        if (PAMFlags::IsRestart(nFlags))
            m_restartTotal.Clear();
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            if (power.bHasPower) {
                m_total.Add(power);
                m_restartTotal.Add(power);
                m_dMeanPower = m_total.Power();
                m_dRestartMeanPower = m_restartTotal.Power();
                if (!bTimeMode)
                    m_dCurrentValue = PaceOf(m_dMeanPower);
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_PacePer1000mAvr_Bike::Reset()
{
    m_stroke.Clear();
    m_total.Clear();
    m_restartTotal.Clear();
    m_dMeanPower = AMNoValue();
    m_dRestartMeanPower = AMNoValue();
    CMOPAM::Reset();
}

// --- Energy ----------------------------------------------------------------------

void CMOPAM_CaloriesPerStroke_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_CaloriesPerStroke_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_CaloriesPerStroke_circle::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = PAMRules::EnergyKcal(m_dWindowPower, m_window.dTime) * 1000.0;
        if (PAMFlags::IsWindowEdge(nFlags)) {
            m_dWindowPower = AMNoValue();
            m_window.Clear();
        }
    }
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            if (bTimeMode) {
                if (power.bHasPower) {
                    m_window.Add(power);
                    m_dWindowPower = m_window.Power();
                } else {
                    m_dWindowPower = AMNoValue();
                }
            } else {
                m_dCurrentValue =
                    power.bHasPower ? PAMRules::EnergyKcal(power.dPower, power.dTime) * 1000.0 : AMNoValue();
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_CaloriesPerStroke_circle::Reset()
{
    m_stroke.Clear();
    m_window.Clear();
    m_dWindowPower = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_CaloriesAverage_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_CaloriesAverage_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_CaloriesAverage_circle::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = PAMRules::EnergyKcal(m_dRestartMeanPower, m_restartTotal.dTime);
    if (PAMFlags::IsBoundary(nFlags)) {
        // A restart clears only the time mode's totals.
        if (PAMFlags::IsRestart(nFlags))
            m_restartTotal.Clear();
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            if (power.bHasPower) {
                m_total.Add(power);
                m_restartTotal.Add(power);
                m_dMeanPower = m_total.Power();
                m_dRestartMeanPower = m_restartTotal.Power();
                if (!bTimeMode)
                    m_dCurrentValue = PAMRules::EnergyKcal(m_dMeanPower, m_total.dTime);
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_CaloriesAverage_circle::Reset()
{
    m_stroke.Clear();
    m_total.Clear();
    m_restartTotal.Clear();
    // A window before the first stroke with power shows 0 kcal.
    m_dMeanPower = 0.0;
    m_dRestartMeanPower = 0.0;
    CMOPAM::Reset();
}

// --- Efficiency ------------------------------------------------------------------

void CMOPAM_EfficiencyPerStrokeBike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    LoadSpecialFields(m_pFile, m_pPerson);
}

void CMOPAM_EfficiencyPerStrokeBike::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_EfficiencyPerStrokeBike::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode && PAMFlags::IsWindowEdge(nFlags)) {
        m_dCurrentValue = m_nWindowCount > 0 ? m_dWindowSum / m_nWindowCount : AMNoValue();
        m_dWindowSum = 0.0;
        m_nWindowCount = 0;
    }
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const double dEfficiency =
                m_stroke.nCounting > 0 ? 100.0 * m_stroke.Mean() / m_stroke.dPeak : AMNoValue();
            if (!bTimeMode) {
                m_dCurrentValue = dEfficiency;
            } else if (m_stroke.nCounting > 0) {
                ++m_nWindowCount;
                m_dWindowSum += dEfficiency;
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_EfficiencyPerStrokeBike::Reset()
{
    m_stroke.Clear();
    m_dWindowSum = 0.0;
    m_nWindowCount = 0;
    CMOPAM::Reset();
}

void CMOPAM_EfficiencyAverageBike::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    LoadSpecialFields(m_pFile, m_pPerson);
}

void CMOPAM_EfficiencyAverageBike::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_EfficiencyAverageBike::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode) {
        // Cleared only when the first window starts: the windows show
        // running session values.
        if ((nFlags & PERIODE_TIME_FIRST) != 0) {
            m_dTimeWeighted = 0.0;
            m_nTimeSamples = 0;
        }
        if (PAMFlags::IsWindowEdge(nFlags))
            m_dCurrentValue = m_nTimeSamples > 0 ? m_dTimeWeighted / m_nTimeSamples : AMNoValue();
    }
    if (PAMFlags::IsBoundary(nFlags)) {
        if (!bTimeMode && PAMFlags::IsRestart(nFlags)) {
            m_dWeighted = 0.0;
            m_nSamples = 0;
        }
        if (PAMFlags::IsStrokeEnd(nFlags) && m_stroke.nCounting > 0) {
            const double dWeighted = 100.0 * m_stroke.dSum / m_stroke.dPeak;
            if (bTimeMode) {
                m_nTimeSamples += m_stroke.nCounting;
                m_dTimeWeighted += dWeighted;
            } else {
                m_nSamples += m_stroke.nCounting;
                m_dWeighted += dWeighted;
                m_dCurrentValue = m_dWeighted / m_nSamples;
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_EfficiencyAverageBike::Reset()
{
    m_stroke.Clear();
    m_dWeighted = 0.0;
    m_nSamples = 0;
    m_dTimeWeighted = 0.0;
    m_nTimeSamples = 0;
    CMOPAM::Reset();
}
