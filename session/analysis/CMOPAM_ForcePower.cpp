/*
 * Turns finished strokes into force, torque, power and work values, and finds the force peak and
 * its angle. The members built on the stroke classes fill in hooks: OnStrokeEnd takes the finished
 * stroke from m_stroke or StrokePower() and either sets m_dCurrentValue or, for the averaging and
 * summing members in time mode, adds to totals that OnWindowFlags publishes at the window end.
 * CMOPAM_ForcePeakPerStroke and CMOPAM_AngleToForcePeak instead do their work sample by sample in
 * their own Step. Body weight, crank arm and lever factor are read in BindInputs, so binding has
 * to come before the first stroke. Each Reset here clears the member's own state and then calls
 * its base.
 */
#include "session/analysis/CMOPAM_ForcePower.h"

#include "model/OutputFormats.h"

#include <cmath>

namespace {

// Compared with m_nSubDeviceId. For the first id the work members use the work of the stroke
// itself, for the second an energy derived from power and time.
constexpr int kModelA = 3;
constexpr int kModelB = 28;
// What a peak starts from before any sample.
constexpr double kNoPeak = -10000.0;
// Kilocalories to joules and to kilojoules.
constexpr double kJoulePerKcal = 1000.0 * 4.1868;
constexpr double kKiloJoulePerKcal = 4.1868;

BOOL IsBike(int nSubDeviceId)
{
    return nSubDeviceId == kModelA || nSubDeviceId == kModelB;
}

} // namespace

// The second argument has to name the direct base class, because MFC's IsKindOf follows the chain
// built from it.
IMPLEMENT_DYNCREATE(CMOPAM_WorkPerStroke_circle, CMOPAM_StrokePowerValue)
IMPLEMENT_DYNCREATE(CMOPAM_WorkAverage_circle, CMOPAM_SessionPowerValue)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerStroke_circle, CMOPAM_StrokePowerValue)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerKgPerStroke_circle, CMOPAM_StrokePower)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPeak_circle, CMOPAM_StrokePower)
IMPLEMENT_DYNCREATE(CMOPAM_PowerAverage_circle, CMOPAM_StrokePower)
IMPLEMENT_DYNCREATE(CMOPAM_PowerPerKgAverage_circle, CMOPAM_StrokePower)
IMPLEMENT_DYNCREATE(CMOPAM_ForcePerStroke, CMOPAM_StrokeForce)
IMPLEMENT_DYNCREATE(CMOPAM_ForceAverage, CMOPAM_StrokeForce)
IMPLEMENT_DYNCREATE(CMOPAM_ForcePeak, CMOPAM_StrokeForce)
IMPLEMENT_DYNCREATE(CMOPAM_ForcePeakPerStroke, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_AngleToForcePeak, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_Fstr_Wgt, CMOPAM_StrokeForce)
IMPLEMENT_DYNCREATE(CMOPAM_TorquePerStroke, CMOPAM_StrokeForce)
IMPLEMENT_DYNCREATE(CMOPAM_TorqueAverage, CMOPAM_StrokeForce)

// The force members scale a lever sensor's force, torque and power do not.
CMOPAM_WorkPerStroke_circle::CMOPAM_WorkPerStroke_circle() : CMOPAM_StrokePowerValue(TypeId) {}
CMOPAM_WorkAverage_circle::CMOPAM_WorkAverage_circle() : CMOPAM_SessionPowerValue(TypeId) {}
CMOPAM_PowerPerStroke_circle::CMOPAM_PowerPerStroke_circle() : CMOPAM_StrokePowerValue(TypeId) {}
CMOPAM_PowerPerKgPerStroke_circle::CMOPAM_PowerPerKgPerStroke_circle() : CMOPAM_StrokePower(TypeId) {}
CMOPAM_PowerPeak_circle::CMOPAM_PowerPeak_circle() : CMOPAM_StrokePower(TypeId) {}
CMOPAM_PowerAverage_circle::CMOPAM_PowerAverage_circle() : CMOPAM_StrokePower(TypeId) {}
CMOPAM_PowerPerKgAverage_circle::CMOPAM_PowerPerKgAverage_circle() : CMOPAM_StrokePower(TypeId) {}
CMOPAM_ForcePerStroke::CMOPAM_ForcePerStroke() : CMOPAM_StrokeForce(TypeId, TRUE) {}
CMOPAM_ForceAverage::CMOPAM_ForceAverage() : CMOPAM_StrokeForce(TypeId, TRUE) {}
CMOPAM_ForcePeak::CMOPAM_ForcePeak() : CMOPAM_StrokeForce(TypeId, TRUE) {}
CMOPAM_ForcePeakPerStroke::CMOPAM_ForcePeakPerStroke() : CMOPAM(TypeId, AM_UPDATE_STROKE, 1) {}
CMOPAM_AngleToForcePeak::CMOPAM_AngleToForcePeak() : CMOPAM(TypeId, AM_UPDATE_STROKE, 2) {}
CMOPAM_Fstr_Wgt::CMOPAM_Fstr_Wgt() : CMOPAM_StrokeForce(TypeId, TRUE) {}
CMOPAM_TorquePerStroke::CMOPAM_TorquePerStroke() : CMOPAM_StrokeForce(TypeId, FALSE) {}
CMOPAM_TorqueAverage::CMOPAM_TorqueAverage() : CMOPAM_StrokeForce(TypeId, FALSE) {}

// --- Force ---------------------------------------------------------------------

void CMOPAM_ForcePerStroke::OnWindowFlags(int nFlags)
{
    // The mean is taken before the clear below wipes it. The clear runs on every call, so a call
    // without a window end also starts an empty window.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_window.dMean;
    m_window.Clear();
}

void CMOPAM_ForcePerStroke::OnStrokeEnd()
{
    if (IsTimeMode())
        m_window.Add(m_stroke);
    else
        m_dCurrentValue = m_stroke.Mean();
}

void CMOPAM_ForcePerStroke::Reset()
{
    m_window.Clear();
    CMOPAM_StrokeForce::Reset();
}

void CMOPAM_ForceAverage::OnWindowFlags(int nFlags)
{
    // The session mean is published but not cleared here, so it runs on across windows until
    // OnRestart.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_session.dMean;
}

void CMOPAM_ForceAverage::OnRestart()
{
    m_session.ClearSums();
}

void CMOPAM_ForceAverage::OnStrokeEnd()
{
    // Add has to stay the first operand: with the two swapped, time mode would skip it and
    // OnWindowFlags would have nothing new to publish.
    if (m_session.Add(m_stroke) && !IsTimeMode())
        m_dCurrentValue = m_session.dMean;
}

void CMOPAM_ForceAverage::Reset()
{
    m_session.Clear();
    CMOPAM_StrokeForce::Reset();
}

void CMOPAM_ForcePeak::OnStrokeEnd()
{
    // A stroke without counting samples keeps the value.
    if (m_stroke.nCounting > 0) {
        // Published in both modes at the stroke end. Stroke means of 210, 190 and 230 N give 210,
        // 210 and 230.
        const double dMean = m_stroke.Mean();
        if (dMean > m_dBest)
            m_dBest = dMean;
        m_dCurrentValue = m_dBest;
    }
}

void CMOPAM_ForcePeak::Reset()
{
    m_dBest = kNoPeak;
    CMOPAM_StrokeForce::Reset();
}

void CMOPAM_ForcePeakPerStroke::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    // This class does not derive from CMOPAM_StrokeForce, so it binds its containers and reads the
    // lever factor itself.
    BindInputContainers();
    m_dLeverFactor = ReadLeverFactor();
}

void CMOPAM_ForcePeakPerStroke::Step()
{
    // The flags are handled before the sample is compared, so the flagged sample already belongs
    // to the new stroke or window. With samples 100, 250, 180 and then 90 carrying the stroke end,
    // 250 is published and the new peak starts at 90.
    const int nFlags = DetectorFlags();
    if (IsTimeMode()) {
        // The peak of the whole window, whatever its strokes.
        if (PAMFlags::IsWindowEnd(nFlags))
            m_dCurrentValue = m_dPeak == kNoPeak ? AMNoValue() : m_dPeak;
        // Tested apart from the window end: an edge that is not an end restarts the peak without
        // publishing anything.
        if (PAMFlags::IsWindowEdge(nFlags))
            m_dPeak = kNoPeak;
    } else if (PAMFlags::IsBoundary(nFlags)) {
        if (PAMFlags::IsStrokeEnd(nFlags))
            m_dCurrentValue = m_dPeak == kNoPeak ? AMNoValue() : m_dPeak;
        // The exact comparison with kNoPeak works because the constant is assigned as it stands
        // and never computed. A boundary without a stroke end only drops the peak.
        m_dPeak = kNoPeak;
    }
    // No force margin is applied here, unlike in CMOPAM_AngleToForcePeak, so small and negative
    // samples can also become the peak.
    const double dForce = InputValue(0) * m_dLeverFactor;
    if (dForce > m_dPeak)
        m_dPeak = dForce;
    // The base step comes last so that it runs with the value this sample has just set.
    CMOPAM::Step();
}

void CMOPAM_ForcePeakPerStroke::Reset()
{
    m_dPeak = kNoPeak;
    CMOPAM::Reset();
}

void CMOPAM_Fstr_Wgt::BindInputs(CInitValues* pInitValues)
{
    CMOPAM_StrokeForce::BindInputs(pInitValues);
    m_dWeight = ReadBodyWeight();
}

BOOL CMOPAM_Fstr_Wgt::Gathers() const
{
    return !IsTimeMode();
}

void CMOPAM_Fstr_Wgt::OnStrokeEnd()
{
    // A stroke mean of 210 N at 70 kg gives 3 N/kg.
    m_dCurrentValue = m_stroke.Mean() / m_dWeight;
}

// --- Torque --------------------------------------------------------------------

void CMOPAM_TorquePerStroke::BindInputs(CInitValues* pInitValues)
{
    CMOPAM_StrokeForce::BindInputs(pInitValues);
    // Millimetres to metres, so that newtons times the arm give N·m: a radius of 170 becomes 0.17,
    // and a mean of 200 N gives 34 N·m.
    m_dArm = ReadCrankRadius() / 1000.0;
}

void CMOPAM_TorquePerStroke::OnWindowFlags(int nFlags)
{
    // The no-value marker must not be multiplied by the arm, or it would turn into a number that
    // AMHasValue may no longer recognise.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = AMHasValue(m_window.dMean) ? m_window.dMean * m_dArm : AMNoValue();
    m_window.Clear();
}

void CMOPAM_TorquePerStroke::OnStrokeEnd()
{
    // Only stroke mode applies the arm here. The window collects plain force, and OnWindowFlags
    // applies the arm once at its end.
    if (IsTimeMode())
        m_window.Add(m_stroke);
    else
        m_dCurrentValue = m_stroke.Mean() * m_dArm;
}

void CMOPAM_TorquePerStroke::FormatPlainValue(CString& strText, double dValue)
{
    strText = AMHasValue(dValue) ? DoubleToStr(dValue, 10, 1) : CString("0.0");
}

void CMOPAM_TorquePerStroke::Reset()
{
    m_window.Clear();
    CMOPAM_StrokeForce::Reset();
}

void CMOPAM_TorqueAverage::BindInputs(CInitValues* pInitValues)
{
    CMOPAM_StrokeForce::BindInputs(pInitValues);
    m_dArm = ReadCrankRadius() / 1000.0;
}

void CMOPAM_TorqueAverage::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dArm * m_session.dMean;
}

void CMOPAM_TorqueAverage::OnRestart()
{
    m_session.ClearSums();
}

void CMOPAM_TorqueAverage::OnStrokeEnd()
{
    // As in CMOPAM_ForceAverage, Add comes first so that the session also grows in time mode.
    if (m_session.Add(m_stroke) && !IsTimeMode())
        m_dCurrentValue = m_session.dMean * m_dArm;
}

void CMOPAM_TorqueAverage::Reset()
{
    m_session.Clear();
    CMOPAM_StrokeForce::Reset();
}

// --- Power ---------------------------------------------------------------------

double CMOPAM_PowerPerStroke_circle::ValueOf(double dPower, double) const
{
    // Power passes through unchanged; the work members use the same hook to turn power and seconds
    // into energy.
    return dPower;
}

void CMOPAM_PowerPerStroke_circle::FormatPlainValue(CString& strText, double dValue)
{
    // For values from 0 up, adding 0.5 and cutting the fraction rounds halves up: 249.5 gives 250,
    // 249.4 gives 249.
    strText = AMHasValue(dValue) ? DoubleToStr(std::trunc(dValue + 0.5), 10, 0) : CString("0");
}

void CMOPAM_PowerPerKgPerStroke_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM_StrokePower::BindInputs(pInitValues);
    m_dWeight = ReadBodyWeight();
}

void CMOPAM_PowerPerKgPerStroke_circle::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_window.dPower;
    m_window.Clear();
}

void CMOPAM_PowerPerKgPerStroke_circle::OnStrokeEnd()
{
    const PAMStrokePower power = StrokePower();
    if (!IsTimeMode()) {
        m_dCurrentValue = power.bHasPower ? power.dPower / m_dWeight : AMNoValue();
    } else if (power.bHasPower) {
        m_window.totals.Add(power);
        // Recomputed from the window's totals after every stroke with power, not averaged from the
        // stroke values. The weight is already divided out here, so OnWindowFlags publishes dPower
        // as it is.
        m_window.dPower = m_window.totals.Power() / m_dWeight;
    } else {
        // The totals are kept, so the next stroke with power in the same window brings back a
        // value that also covers the earlier strokes.
        m_window.dPower = AMNoValue();
    }
}

void CMOPAM_PowerPerKgPerStroke_circle::Reset()
{
    m_window.Clear();
    CMOPAM_StrokePower::Reset();
}

BOOL CMOPAM_PowerAverage_circle::Gathers() const
{
    return IsBike(m_nSubDeviceId);
}

void CMOPAM_PowerAverage_circle::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_session.restart.Power();
}

void CMOPAM_PowerAverage_circle::OnRestart()
{
    // A restart clears only the time mode's totals.
    m_session.restart.Clear();
}

void CMOPAM_PowerAverage_circle::OnStrokeEnd()
{
    // Add runs in both modes and has to stay first. Stroke mode then reads the totals since the
    // reset, while OnWindowFlags reads those since the last restart.
    if (m_session.Add(StrokePower()) && !IsTimeMode())
        m_dCurrentValue = m_session.total.Power();
}

void CMOPAM_PowerAverage_circle::Reset()
{
    m_session.Clear();
    CMOPAM_StrokePower::Reset();
}

void CMOPAM_PowerPerKgAverage_circle::BindInputs(CInitValues* pInitValues)
{
    CMOPAM_StrokePower::BindInputs(pInitValues);
    m_dWeight = ReadBodyWeight();
}

void CMOPAM_PowerPerKgAverage_circle::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_total.Power() / m_dWeight;
}

void CMOPAM_PowerPerKgAverage_circle::OnRestart()
{
    // One set of totals serves both modes, so a restart begins the mean anew.
    // CMOPAM_PowerAverage_circle keeps a second set that survives it.
    m_total.Clear();
}

void CMOPAM_PowerPerKgAverage_circle::OnStrokeEnd()
{
    const PAMStrokePower power = StrokePower();
    // A stroke without power changes neither the totals nor the value shown.
    if (!power.bHasPower)
        return;
    m_total.Add(power);
    if (!IsTimeMode())
        m_dCurrentValue = m_total.Power() / m_dWeight;
}

void CMOPAM_PowerPerKgAverage_circle::Reset()
{
    m_total.Clear();
    CMOPAM_StrokePower::Reset();
}

void CMOPAM_PowerPeak_circle::OnStrokeEnd()
{
    const PAMStrokePower power = StrokePower();
    if (!power.bHasPower)
        return;
    // Holds the running maximum and publishes it in both modes without waiting for a window end;
    // strokes without power have already returned.
    if (power.dPower > m_dBest)
        m_dBest = power.dPower;
    m_dCurrentValue = m_dBest;
}

void CMOPAM_PowerPeak_circle::Reset()
{
    m_dBest = kNoPeak;
    CMOPAM_StrokePower::Reset();
}

// --- Work ----------------------------------------------------------------------

BOOL CMOPAM_WorkPerStroke_circle::Gathers() const
{
    return IsBike(m_nSubDeviceId);
}

double CMOPAM_WorkPerStroke_circle::ValueOf(double dPower, double dSeconds) const
{
    // An energy of 0.5 kcal becomes 2093.4 J.
    return PAMRules::EnergyKcal(dPower, dSeconds) * kJoulePerKcal;
}

void CMOPAM_WorkPerStroke_circle::OnWindowFlags(int nFlags)
{
    // Model A takes its own path because its value is the work of the stroke, not something
    // derived from power; everything else is left to the base class.
    if (m_nSubDeviceId != kModelA) {
        CMOPAM_StrokePowerValue::OnWindowFlags(nFlags);
        return;
    }
    // A window whose work sums to zero shows no value instead of 0. The sum has to be read before
    // the totals are cleared.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_window.totals.dWork > 0.0 ? m_window.totals.dWork : AMNoValue();
    m_window.totals.Clear();
}

void CMOPAM_WorkPerStroke_circle::OnStrokeEnd()
{
    if (m_nSubDeviceId != kModelA) {
        CMOPAM_StrokePowerValue::OnStrokeEnd();
        return;
    }
    // In time mode, strokes of 150 J and 160 J add up to 310 J for the window, and a stroke
    // without power adds nothing.
    const PAMStrokePower power = StrokePower();
    if (!IsTimeMode())
        m_dCurrentValue = power.bHasPower ? power.dWork : AMNoValue();
    else if (power.bHasPower)
        m_window.totals.dWork += power.dWork;
}

BOOL CMOPAM_WorkAverage_circle::Gathers() const
{
    return IsBike(m_nSubDeviceId);
}

double CMOPAM_WorkAverage_circle::ValueOf(double dPower, double dSeconds) const
{
    // Same energy as in CMOPAM_WorkPerStroke_circle but in kilojoules: 0.5 kcal becomes 2.0934 kJ.
    return PAMRules::EnergyKcal(dPower, dSeconds) * kKiloJoulePerKcal;
}

void CMOPAM_WorkAverage_circle::OnWindowFlags(int nFlags)
{
    if (m_nSubDeviceId != kModelA)
        CMOPAM_SessionPowerValue::OnWindowFlags(nFlags);
    else if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_session.restart.dWork / 1000.0;
}

void CMOPAM_WorkAverage_circle::OnStrokeEnd()
{
    if (m_nSubDeviceId != kModelA) {
        CMOPAM_SessionPowerValue::OnStrokeEnd();
        return;
    }
    const PAMStrokePower power = StrokePower();
    if (!power.bHasPower)
        return;
    // Both sums grow with every stroke in either mode: stroke mode publishes the first, time mode
    // the second. They stay in joules and are divided only when published, so 400 strokes of 150 J
    // show as 60 kJ.
    m_session.total.dWork += power.dWork;
    m_session.restart.dWork += power.dWork;
    if (!IsTimeMode())
        m_dCurrentValue = m_session.total.dWork / 1000.0;
}

// --- Angle at the force peak -----------------------------------------------------

void CMOPAM_AngleToForcePeak::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    m_dLeverFactor = ReadLeverFactor();
}

void CMOPAM_AngleToForcePeak::LoadDeviceConstant()
{
    // Step uses this margin to decide which samples may become the peak.
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_AngleToForcePeak::Step()
{
    // For model A and in time mode nothing is computed, but the base step below still runs.
    if (m_nSubDeviceId != kModelA && !IsTimeMode()) {
        // The finished stroke is evaluated before its start angle is overwritten. The boundary
        // sample then gives the new start angle and can itself be the first peak, at angle 0. A
        // start at 30 and a peak at 120 give 90, and the absolute value makes the direction of
        // counting irrelevant.
        if (PAMFlags::IsBoundary(DetectorFlags())) {
            if (PAMFlags::IsStrokeEnd(DetectorFlags()))
                m_dCurrentValue =
                    m_dPeakForce == kNoPeak ? AMNoValue() : std::fabs(m_dAngleAtPeak - m_dAngleAtStart);
            m_dPeakForce = kNoPeak;
            m_dAngleAtStart = InputValue(1);
        }
        const double dForce = InputValue(0) * m_dLeverFactor;
        // The comparison is strict, so the first of several equal peaks keeps its angle. If no
        // sample of a stroke passes the margin, the peak stays at kNoPeak and the stroke shows no
        // value.
        if (PAMRules::CountsAsForce(dForce, m_dForceMargin) && dForce > m_dPeakForce) {
            m_dPeakForce = dForce;
            m_dAngleAtPeak = InputValue(1);
        }
    }
    CMOPAM::Step();
}

int CMOPAM_AngleToForcePeak::GetStepFlags() const
{
    // Repeats the condition in Step that decides whether anything is computed; the two have to
    // change together.
    return m_nSubDeviceId != kModelA && !IsTimeMode() ? -1 : AnyDetectorFlags;
}

void CMOPAM_AngleToForcePeak::Reset()
{
    m_dPeakForce = kNoPeak;
    m_dAngleAtPeak = 0.0;
    m_dAngleAtStart = 0.0;
    CMOPAM::Reset();
}
