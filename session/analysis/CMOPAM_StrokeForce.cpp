/*
 * Gathers force samples into the sums of the running stroke and turns finished strokes into power
 * values. CMOPAM_StrokeForce::Step drives everything: it calls the window, restart and stroke-end
 * hooks, and derived classes fill these in to set m_dCurrentValue. The hooks read m_stroke, which
 * is cleared only after they have run.
 */
#include "session/analysis/CMOPAM_StrokeForce.h"

IMPLEMENT_DYNAMIC(CMOPAM_StrokeForce, CMOPAM)
IMPLEMENT_DYNAMIC(CMOPAM_StrokePower, CMOPAM_StrokeForce)
IMPLEMENT_DYNAMIC(CMOPAM_StrokePowerValue, CMOPAM_StrokePower)
IMPLEMENT_DYNAMIC(CMOPAM_SessionPowerValue, CMOPAM_StrokePower)

CMOPAM_StrokeForce::CMOPAM_StrokeForce(int nTypeId, BOOL bLevered)
    : CMOPAM(nTypeId, AM_UPDATE_STROKE, 1), m_bLevered(bLevered)
{
}

void CMOPAM_StrokeForce::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
    if (m_bLevered)
        m_dLeverFactor = ReadLeverFactor();
}

void CMOPAM_StrokeForce::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

void CMOPAM_StrokeForce::Step()
{
    // Most samples carry no flag: nothing but the sample to take.
    if (DetectorFlags() == 0) {
        if (Gathers())
            m_stroke.Take(m_bLevered ? InputValue(0) * m_dLeverFactor : InputValue(0), m_dForceMargin);
        // Leaving here skips CMOPAM::Step, so the commit rule runs on flagged samples only.
        return;
    }
    if (Gathers()) {
        const int nFlags = DetectorFlags();
        // The window hook comes first, so a stroke ending on the window's last flag is added to
        // the next window.
        if (IsTimeMode() && PAMFlags::IsWindowEdge(nFlags))
            OnWindowFlags(nFlags);
        if (PAMFlags::IsBoundary(nFlags)) {
            if (PAMFlags::IsRestart(nFlags))
                OnRestart();
            if (PAMFlags::IsStrokeEnd(nFlags))
                OnStrokeEnd();
            // Must follow OnStrokeEnd, which still reads the finished stroke, and precede Take,
            // which makes this sample the first of the new one.
            m_stroke.Clear();
        }
        m_stroke.Take(m_bLevered ? InputValue(0) * m_dLeverFactor : InputValue(0), m_dForceMargin);
    }
    CMOPAM::Step();
}

void CMOPAM_StrokeForce::Reset()
{
    m_stroke.Clear();
    CMOPAM::Reset();
}

BOOL CMOPAM_StrokeForce::Gathers() const
{
    return TRUE;
}

void CMOPAM_StrokeForce::OnWindowFlags(int) {}
void CMOPAM_StrokeForce::OnRestart() {}
void CMOPAM_StrokeForce::OnStrokeEnd() {}

CMOPAM_StrokePower::CMOPAM_StrokePower(int nTypeId) : CMOPAM_StrokeForce(nTypeId, FALSE) {}

void CMOPAM_StrokePower::BindInputs(CInitValues* pInitValues)
{
    CMOPAM_StrokeForce::BindInputs(pInitValues);
    m_dCircumference = PAMRules::Circumference(ReadCrankRadius());
}

PAMStrokePower CMOPAM_StrokePower::StrokePower() const
{
    // The duration comes from the stroke's sample count nAll, so it is valid only until Step
    // clears m_stroke.
    return PAMPowerOfStroke(m_stroke, m_dCircumference, StrokeDuration(m_stroke.nAll));
}

void CMOPAM_StrokePowerValue::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = ValueOf(m_window.dPower, m_window.totals.dTime);
    // Also cleared at an edge that is no end, which drops strokes from before the first window.
    m_window.Clear();
}

void CMOPAM_StrokePowerValue::OnStrokeEnd()
{
    const PAMStrokePower power = StrokePower();
    if (IsTimeMode())
        m_window.Add(power);
    else
        m_dCurrentValue = power.bHasPower ? ValueOf(power.dPower, power.dTime) : AMNoValue();
}

void CMOPAM_StrokePowerValue::Reset()
{
    m_window.Clear();
    CMOPAM_StrokePower::Reset();
}

void CMOPAM_SessionPowerValue::OnWindowFlags(int nFlags)
{
    // Uses the totals since the last restart, while OnStrokeEnd publishes those since the reset.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = ValueOf(m_session.dRestartMeanPower, m_session.restart.dTime);
}

void CMOPAM_SessionPowerValue::OnRestart()
{
    m_session.restart.Clear();
}

void CMOPAM_SessionPowerValue::OnStrokeEnd()
{
    // Add stands on the left of the && so that it runs in time mode too. If it returns false, the
    // last value stays.
    if (m_session.Add(StrokePower()) && !IsTimeMode())
        m_dCurrentValue = ValueOf(m_session.dMeanPower, m_session.total.dTime);
}

void CMOPAM_SessionPowerValue::Reset()
{
    m_session.Clear();
    CMOPAM_StrokePower::Reset();
}
