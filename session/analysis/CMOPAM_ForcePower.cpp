#include "session/analysis/CMOPAM_ForcePower.h"

#include "model/ModuleParameterValue.h"
#include "model/OutputFormats.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPerson.h"
#include "session/CMorvexFileSpecialFields.h"

#include <cmath>

namespace {

constexpr int kModelA = 3;
constexpr int kModelB = 28;
// What a peak starts from before any sample.
constexpr double kNoPeak = -10000.0;
// Kilocalories to joules.
constexpr double kJoulePerKcal = 1000.0 * 4.1868;
constexpr int kLeverSensorType = 1;

// Inner and outer lever lengths of each side.
constexpr int kLeftInner = 1008, kLeftOuter = 1005;
constexpr int kRightInner = 1009, kRightOuter = 1006;

double LeverFactor(CMorvexObj* pFileObject, CMorvexObj* pPersonObject, const CMOPFL_SignalContainer* pContainer,
                   int nSubGroup)
{
    if (pContainer == nullptr || pContainer->m_nSensorType != kLeverSensorType || (nSubGroup != 1 && nSubGroup != 2))
        return 1.0;
    auto* pFile = dynamic_cast<CMOFile*>(pFileObject);
    CMorvexFileSpecialFields* pFields = pFile != nullptr ? pFile->GetSpecialFields() : nullptr;
    if (pFields == nullptr)
        return 1.0;
    if (auto* pPerson = dynamic_cast<CMOPerson*>(pPersonObject))
        pFields->LoadFromBlob(&pPerson->m_specialFieldsBytes);
    const double dInner = GetModuleParameterValue(pFields, nSubGroup == 1 ? kLeftInner : kRightInner);
    const double dOuter = GetModuleParameterValue(pFields, nSubGroup == 1 ? kLeftOuter : kRightOuter);
    // Files without the lever lengths (the bikes') keep the force as measured.
    if (!AMHasValue(dInner) || !AMHasValue(dOuter) || dOuter == 0.0)
        return 1.0;
    return (dOuter - dInner) / dOuter;
}

BOOL IsBike(int nSubDeviceId)
{
    return nSubDeviceId == kModelA || nSubDeviceId == kModelB;
}

} // namespace

void PAMStrokeSums::Take(double dForce, double dMargin)
{
    ++nAll;
    if (!PAMRules::CountsAsForce(dForce, dMargin))
        return;
    dSum += dForce;
    ++nCounting;
    if (dForce > dPeak)
        dPeak = dForce;
}

PAMStrokePower PAMPowerOfStroke(const PAMStrokeSums& sums, double dCircumference, double dSeconds)
{
    PAMStrokePower power;
    if (sums.nCounting < 1 || !AMHasValue(dCircumference))
        return power;
    power.bHasPower = true;
    power.dTime = dSeconds;
    power.dWork = sums.Mean() * dCircumference;
    power.dPower = power.dWork / power.dTime;
    return power;
}

IMPLEMENT_DYNCREATE(CMOPAM_WorkPerStroke_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_WorkAverage_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerStroke_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerKgPerStroke_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPeak_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerAverage_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerKgAverage_circle, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForcePerStroke, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForceAverage, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForcePeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_ForcePeakPerStroke, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_AngleToForcePeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Fstr_Wgt, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_TorquePerStroke, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_TorqueAverage, CMOPAM)

CMOPAM_WorkPerStroke_circle::CMOPAM_WorkPerStroke_circle() : CMOPAM(9014, AM_UPDATE_STROKE, 1) {}
CMOPAM_WorkAverage_circle::CMOPAM_WorkAverage_circle() : CMOPAM(9019, AM_UPDATE_STROKE, 1) {}
CMOPAM_PowerPerStroke_circle::CMOPAM_PowerPerStroke_circle() : CMOPAM(9025, AM_UPDATE_STROKE, 1) {}
CMOPAM_PowerPerKgPerStroke_circle::CMOPAM_PowerPerKgPerStroke_circle() : CMOPAM(9029, AM_UPDATE_STROKE, 1) {}
CMOPAM_PowerPeak_circle::CMOPAM_PowerPeak_circle() : CMOPAM(9030, AM_UPDATE_STROKE, 1) {}
CMOPAM_PowerAverage_circle::CMOPAM_PowerAverage_circle() : CMOPAM(9033, AM_UPDATE_STROKE, 1) {}
CMOPAM_PowerPerKgAverage_circle::CMOPAM_PowerPerKgAverage_circle() : CMOPAM(9037, AM_UPDATE_STROKE, 1) {}
CMOPAM_ForcePerStroke::CMOPAM_ForcePerStroke() : CMOPAM(9038, AM_UPDATE_STROKE, 1) {}
CMOPAM_ForceAverage::CMOPAM_ForceAverage() : CMOPAM(9041, AM_UPDATE_STROKE, 1) {}
CMOPAM_ForcePeak::CMOPAM_ForcePeak() : CMOPAM(9044, AM_UPDATE_STROKE, 1) {}
CMOPAM_ForcePeakPerStroke::CMOPAM_ForcePeakPerStroke() : CMOPAM(9045, AM_UPDATE_STROKE, 1) {}
CMOPAM_AngleToForcePeak::CMOPAM_AngleToForcePeak() : CMOPAM(9061, AM_UPDATE_STROKE, 2) {}
CMOPAM_Fstr_Wgt::CMOPAM_Fstr_Wgt() : CMOPAM(9090, AM_UPDATE_STROKE, 1) {}
CMOPAM_TorquePerStroke::CMOPAM_TorquePerStroke() : CMOPAM(9128, AM_UPDATE_STROKE, 1) {}
CMOPAM_TorqueAverage::CMOPAM_TorqueAverage() : CMOPAM(9129, AM_UPDATE_STROKE, 1) {}

// --- Force ---------------------------------------------------------------------

void CMOPAM_ForcePerStroke::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dLeverFactor = LeverFactor(m_pFile, m_pPerson, m_pInputContainer1, m_nSubGroup);
}

void CMOPAM_ForcePerStroke::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_ForcePerStroke::Step()
{
    const int nFlags = DetectorFlags();
    if (IsTimeMode()) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_dWindowMean;
        if (PAMFlags::IsWindowEdge(nFlags)) {
            m_dWindowMean = AMNoValue();
            m_dWindowSum = 0.0;
            m_nWindowCount = 0;
        }
        if (PAMFlags::IsBoundary(nFlags)) {
            if (PAMFlags::IsStrokeEnd(nFlags) && m_stroke.nCounting > 0) {
                m_nWindowCount += m_stroke.nCounting;
                m_dWindowSum += m_stroke.dSum;
                m_dWindowMean = m_dWindowSum / m_nWindowCount;
            }
            m_stroke.Clear();
        }
    } else if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags))
            m_dCurrentValue = m_stroke.Mean();
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0) * m_dLeverFactor, m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_ForcePerStroke::Reset()
{
    m_stroke.Clear();
    m_dWindowSum = 0.0;
    m_nWindowCount = 0;
    m_dWindowMean = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_ForceAverage::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dLeverFactor = LeverFactor(m_pFile, m_pPerson, m_pInputContainer1, m_nSubGroup);
}

void CMOPAM_ForceAverage::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_ForceAverage::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dSessionMean;
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsRestart(nFlags)) {
            m_dSessionSum = 0.0;
            m_nSessionCount = 0;
        }
        if (PAMFlags::IsStrokeEnd(nFlags) && m_stroke.nCounting > 0) {
            m_nSessionCount += m_stroke.nCounting;
            m_dSessionSum += m_stroke.dSum;
            m_dSessionMean = m_dSessionSum / m_nSessionCount;
            if (!bTimeMode)
                m_dCurrentValue = m_dSessionMean;
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0) * m_dLeverFactor, m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_ForceAverage::Reset()
{
    m_stroke.Clear();
    m_dSessionSum = 0.0;
    m_nSessionCount = 0;
    m_dSessionMean = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_ForcePeak::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dLeverFactor = LeverFactor(m_pFile, m_pPerson, m_pInputContainer1, m_nSubGroup);
}

void CMOPAM_ForcePeak::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_ForcePeak::Step()
{
    const int nFlags = DetectorFlags();
    if (PAMFlags::IsBoundary(nFlags)) {
        // A stroke without counting samples keeps the value.
        if (PAMFlags::IsStrokeEnd(nFlags) && m_stroke.nCounting > 0) {
            const double dMean = m_stroke.Mean();
            if (dMean > m_dBest)
                m_dBest = dMean;
            m_dCurrentValue = m_dBest;
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0) * m_dLeverFactor, m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_ForcePeak::Reset()
{
    m_stroke.Clear();
    m_dBest = kNoPeak;
    CMOPAM::Reset();
}

void CMOPAM_ForcePeakPerStroke::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dLeverFactor = LeverFactor(m_pFile, m_pPerson, m_pInputContainer1, m_nSubGroup);
}

void CMOPAM_ForcePeakPerStroke::Step()
{
    const int nFlags = DetectorFlags();
    if (IsTimeMode()) {
        // The peak of the whole window, whatever its strokes.
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_dPeak == kNoPeak ? AMNoValue() : m_dPeak;
        if (PAMFlags::IsWindowEdge(nFlags))
            m_dPeak = kNoPeak;
    } else if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags))
            m_dCurrentValue = m_dPeak == kNoPeak ? AMNoValue() : m_dPeak;
        m_dPeak = kNoPeak;
    }
    const double dForce = InputValue(0) * m_dLeverFactor;
    if (dForce > m_dPeak)
        m_dPeak = dForce;
    CMOPAM::Step();
}

void CMOPAM_ForcePeakPerStroke::Reset()
{
    m_dPeak = kNoPeak;
    CMOPAM::Reset();
}

void CMOPAM_Fstr_Wgt::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dLeverFactor = LeverFactor(m_pFile, m_pPerson, m_pInputContainer1, m_nSubGroup);
    m_dWeight = ReadBodyWeight();
}

void CMOPAM_Fstr_Wgt::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_Fstr_Wgt::Step()
{
    // Time mode gathers nothing: the value stays as the reset left it.
    if (!IsTimeMode()) {
        const int nFlags = DetectorFlags();
        if (PAMFlags::IsBoundary(nFlags)) {
            if (PAMFlags::IsStrokeEnd(nFlags))
                m_dCurrentValue = m_stroke.Mean() / m_dWeight;
            m_stroke.Clear();
        }
        m_stroke.Take(InputValue(0) * m_dLeverFactor, m_dForceMargin);
    }
    CMOPAM::Step();
}

void CMOPAM_Fstr_Wgt::Reset()
{
    m_stroke.Clear();
    CMOPAM::Reset();
}

// --- Torque --------------------------------------------------------------------

void CMOPAM_TorquePerStroke::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dArm = ReadCrankRadius() / 1000.0;
}

void CMOPAM_TorquePerStroke::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_TorquePerStroke::Step()
{
    const int nFlags = DetectorFlags();
    if (IsTimeMode()) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = AMHasValue(m_dWindowMean) ? m_dWindowMean * m_dArm : AMNoValue();
        if (PAMFlags::IsWindowEdge(nFlags)) {
            m_dWindowMean = AMNoValue();
            m_dWindowSum = 0.0;
            m_nWindowCount = 0;
        }
        if (PAMFlags::IsBoundary(nFlags)) {
            if (PAMFlags::IsStrokeEnd(nFlags) && m_stroke.nCounting > 0) {
                m_nWindowCount += m_stroke.nCounting;
                m_dWindowSum += m_stroke.dSum;
                m_dWindowMean = m_dWindowSum / m_nWindowCount;
            }
            m_stroke.Clear();
        }
    } else if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags))
            m_dCurrentValue = m_stroke.Mean() * m_dArm;
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_TorquePerStroke::FormatPlainValue(CString& strText, double dValue)
{
    strText = AMHasValue(dValue) ? DoubleToStr(dValue, 10, 1) : CString("0.0");
}

void CMOPAM_TorquePerStroke::Reset()
{
    m_stroke.Clear();
    m_dWindowSum = 0.0;
    m_nWindowCount = 0;
    m_dWindowMean = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_TorqueAverage::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dArm = ReadCrankRadius() / 1000.0;
}

void CMOPAM_TorqueAverage::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_TorqueAverage::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dArm * m_dSessionMean;
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsRestart(nFlags)) {
            m_dSessionSum = 0.0;
            m_nSessionCount = 0;
        }
        if (PAMFlags::IsStrokeEnd(nFlags) && m_stroke.nCounting > 0) {
            m_nSessionCount += m_stroke.nCounting;
            m_dSessionSum += m_stroke.dSum;
            m_dSessionMean = m_dSessionSum / m_nSessionCount;
            if (!bTimeMode)
                m_dCurrentValue = m_dSessionMean * m_dArm;
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_TorqueAverage::Reset()
{
    m_stroke.Clear();
    m_dSessionSum = 0.0;
    m_nSessionCount = 0;
    m_dSessionMean = AMNoValue();
    CMOPAM::Reset();
}

// --- Power ---------------------------------------------------------------------

void CMOPAM_PowerPerStroke_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_PowerPerStroke_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_PowerPerStroke_circle::Step()
{
    const int nFlags = DetectorFlags();
    if (IsTimeMode()) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_dWindowPower;
        if (PAMFlags::IsWindowEdge(nFlags)) {
            m_dWindowPower = AMNoValue();
            m_window.Clear();
        }
        if (PAMFlags::IsBoundary(nFlags)) {
            if (PAMFlags::IsStrokeEnd(nFlags)) {
                // A later stroke without power leaves the window without a value.
                const PAMStrokePower power =
                    PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
                if (power.bHasPower) {
                    m_window.Add(power);
                    m_dWindowPower = m_window.Power();
                } else {
                    m_dWindowPower = AMNoValue();
                }
            }
            m_stroke.Clear();
        }
    } else if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            m_dCurrentValue = power.bHasPower ? power.dPower : AMNoValue();
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_PowerPerStroke_circle::FormatPlainValue(CString& strText, double dValue)
{
    strText = AMHasValue(dValue) ? DoubleToStr(std::trunc(dValue + 0.5), 10, 0) : CString("0");
}

void CMOPAM_PowerPerStroke_circle::Reset()
{
    m_stroke.Clear();
    m_window.Clear();
    m_dWindowPower = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_PowerPerKgPerStroke_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
    m_dWeight = ReadBodyWeight();
}

void CMOPAM_PowerPerKgPerStroke_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_PowerPerKgPerStroke_circle::Step()
{
    const int nFlags = DetectorFlags();
    if (IsTimeMode()) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_dWindowPower;
        if (PAMFlags::IsWindowEdge(nFlags)) {
            m_dWindowPower = AMNoValue();
            m_window.Clear();
        }
        if (PAMFlags::IsBoundary(nFlags)) {
            if (PAMFlags::IsStrokeEnd(nFlags)) {
                const PAMStrokePower power =
                    PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
                if (power.bHasPower) {
                    m_window.Add(power);
                    m_dWindowPower = m_window.Power() / m_dWeight;
                } else {
                    m_dWindowPower = AMNoValue();
                }
            }
            m_stroke.Clear();
        }
    } else if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            m_dCurrentValue = power.bHasPower ? power.dPower / m_dWeight : AMNoValue();
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_PowerPerKgPerStroke_circle::Reset()
{
    m_stroke.Clear();
    m_window.Clear();
    m_dWindowPower = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_PowerAverage_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_PowerAverage_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_PowerAverage_circle::Step()
{
    if (IsBike(m_nSubDeviceId)) {
        const int nFlags = DetectorFlags();
        const BOOL bTimeMode = IsTimeMode();
        if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_restartTotal.Power();
        if (PAMFlags::IsBoundary(nFlags)) {
            // A restart clears only the time mode's totals.
            if (PAMFlags::IsRestart(nFlags))
                m_restartTotal.Clear();
            if (PAMFlags::IsStrokeEnd(nFlags)) {
                const PAMStrokePower power =
                    PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
                if (power.bHasPower) {
                    m_total.Add(power);
                    m_restartTotal.Add(power);
                    if (!bTimeMode)
                        m_dCurrentValue = m_total.Power();
                }
            }
            m_stroke.Clear();
        }
        m_stroke.Take(InputValue(0), m_dForceMargin);
    }
    CMOPAM::Step();
}

void CMOPAM_PowerAverage_circle::Reset()
{
    m_stroke.Clear();
    m_total.Clear();
    m_restartTotal.Clear();
    CMOPAM::Reset();
}

void CMOPAM_PowerPerKgAverage_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
    m_dWeight = ReadBodyWeight();
}

void CMOPAM_PowerPerKgAverage_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_PowerPerKgAverage_circle::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_total.Power() / m_dWeight;
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsRestart(nFlags))
            m_total.Clear();
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            if (power.bHasPower) {
                m_total.Add(power);
                if (!bTimeMode)
                    m_dCurrentValue = m_total.Power() / m_dWeight;
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_PowerPerKgAverage_circle::Reset()
{
    m_stroke.Clear();
    m_total.Clear();
    CMOPAM::Reset();
}

void CMOPAM_PowerPeak_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_PowerPeak_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_PowerPeak_circle::Step()
{
    const int nFlags = DetectorFlags();
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            if (power.bHasPower) {
                if (power.dPower > m_dBest)
                    m_dBest = power.dPower;
                m_dCurrentValue = m_dBest;
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
    CMOPAM::Step();
}

void CMOPAM_PowerPeak_circle::Reset()
{
    m_stroke.Clear();
    m_dBest = kNoPeak;
    CMOPAM::Reset();
}

// --- Work ----------------------------------------------------------------------

void CMOPAM_WorkPerStroke_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_WorkPerStroke_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_WorkPerStroke_circle::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (m_nSubDeviceId == kModelA)
        StepModelA(nFlags, bTimeMode);
    else if (m_nSubDeviceId == kModelB)
        StepModelB(nFlags, bTimeMode);
    CMOPAM::Step();
}

void CMOPAM_WorkPerStroke_circle::StepModelA(int nFlags, BOOL bTimeMode)
{
    if (bTimeMode) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_window.dWork > 0.0 ? m_window.dWork : AMNoValue();
        if (PAMFlags::IsWindowEdge(nFlags))
            m_window.Clear();
    }
    if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            if (bTimeMode) {
                if (power.bHasPower)
                    m_window.dWork += power.dWork;
            } else {
                m_dCurrentValue = power.bHasPower ? power.dWork : AMNoValue();
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
}

void CMOPAM_WorkPerStroke_circle::StepModelB(int nFlags, BOOL bTimeMode)
{
    if (bTimeMode) {
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = PAMRules::EnergyKcal(m_dWindowPower, m_window.dTime) * kJoulePerKcal;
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
                    power.bHasPower ? PAMRules::EnergyKcal(power.dPower, power.dTime) * kJoulePerKcal : AMNoValue();
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
}

void CMOPAM_WorkPerStroke_circle::Reset()
{
    m_stroke.Clear();
    m_window.Clear();
    m_dWindowPower = AMNoValue();
    CMOPAM::Reset();
}

void CMOPAM_WorkAverage_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

void CMOPAM_WorkAverage_circle::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_WorkAverage_circle::Step()
{
    const int nFlags = DetectorFlags();
    const BOOL bTimeMode = IsTimeMode();
    if (m_nSubDeviceId == kModelA)
        StepModelA(nFlags, bTimeMode);
    else if (m_nSubDeviceId == kModelB)
        StepModelB(nFlags, bTimeMode);
    CMOPAM::Step();
}

void CMOPAM_WorkAverage_circle::StepModelA(int nFlags, BOOL bTimeMode)
{
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_restartTotal.dWork / 1000.0;
    if (PAMFlags::IsBoundary(nFlags)) {
        // A restart clears only the time mode's total.
        if (PAMFlags::IsRestart(nFlags))
            m_restartTotal.Clear();
        if (PAMFlags::IsStrokeEnd(nFlags)) {
            const PAMStrokePower power = PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
            if (power.bHasPower) {
                m_total.dWork += power.dWork;
                m_restartTotal.dWork += power.dWork;
                if (!bTimeMode)
                    m_dCurrentValue = m_total.dWork / 1000.0;
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
}

void CMOPAM_WorkAverage_circle::StepModelB(int nFlags, BOOL bTimeMode)
{
    // Kilojoules from kilocalories.
    constexpr double kKiloJoulePerKcal = 4.1868;
    if (bTimeMode && PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = PAMRules::EnergyKcal(m_dRestartMeanPower, m_restartTotal.dTime) * kKiloJoulePerKcal;
    if (PAMFlags::IsBoundary(nFlags)) {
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
                    m_dCurrentValue = PAMRules::EnergyKcal(m_dMeanPower, m_total.dTime) * kKiloJoulePerKcal;
            }
        }
        m_stroke.Clear();
    }
    m_stroke.Take(InputValue(0), m_dForceMargin);
}

void CMOPAM_WorkAverage_circle::Reset()
{
    m_stroke.Clear();
    m_total.Clear();
    m_restartTotal.Clear();
    m_dMeanPower = AMNoValue();
    m_dRestartMeanPower = AMNoValue();
    CMOPAM::Reset();
}

// --- Angle at the force peak -----------------------------------------------------

void CMOPAM_AngleToForcePeak::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dLeverFactor = LeverFactor(m_pFile, m_pPerson, m_pInputContainer1, m_nSubGroup);
}

void CMOPAM_AngleToForcePeak::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_AngleToForcePeak::Step()
{
    if (m_nSubDeviceId != kModelA && !IsTimeMode()) {
        if (PAMFlags::IsBoundary(DetectorFlags())) {
            if (PAMFlags::IsStrokeEnd(DetectorFlags()))
                m_dCurrentValue =
                    m_dPeakForce == kNoPeak ? AMNoValue() : std::fabs(m_dAngleAtPeak - m_dAngleAtStart);
            m_dPeakForce = kNoPeak;
            m_dAngleAtStart = InputValue(1);
        }
        const double dForce = InputValue(0) * m_dLeverFactor;
        if (PAMRules::CountsAsForce(dForce, m_dForceMargin) && dForce > m_dPeakForce) {
            m_dPeakForce = dForce;
            m_dAngleAtPeak = InputValue(1);
        }
    }
    CMOPAM::Step();
}

void CMOPAM_AngleToForcePeak::Reset()
{
    m_dPeakForce = kNoPeak;
    m_dAngleAtPeak = 0.0;
    m_dAngleAtStart = 0.0;
    CMOPAM::Reset();
}
