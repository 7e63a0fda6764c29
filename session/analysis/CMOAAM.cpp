/*
 * Turns pedal strokes into parameter values and has the owning module store them. A stroke arrives
 * either as a record in TakeStrokeRecord or as samples that OnSampleEvent gathers until the stroke
 * ends; both ways finish in the same tail, which updates the extremes and appends the value.
 * Model-B and sampled strokes pass through TakeStroke, which adds to the sums before the member's
 * rule runs, so session values include the current stroke. BindInputs has to come first, because
 * the crank, the weight and the sample inputs are set there.
 */
#include "session/analysis/CMOAAM.h"

#include "session/CInitValues.h"
#include "session/CMOAnalyseModule.h"
#include "session/CStrokeValues.h"
#include "session/analysis/CMOPAM.h"

AAMStroke AAMStroke::FromRecord(const CStrokeValues_ZentrovaB& record)
{
    using R = CStrokeValues_ZentrovaB;
    AAMStroke stroke;
    stroke.F = record.m_dValues[R::ForceSum];
    stroke.T = record.m_dValues[R::Duration];
    stroke.FL = record.m_dValues[R::LeftForceSum];
    stroke.Fp = record.m_dValues[R::PeakForce];
    stroke.TL = record.m_dValues[R::LeftPeakTime];
    stroke.TR = record.m_dValues[R::RightPeakTime];
    stroke.HR = record.m_dValues[R::HeartRate];
    return stroke;
}

void AAMStrokeSums::Add(const AAMStroke& stroke, double dWork)
{
    ++nCount;
    dF += stroke.F;
    dT += stroke.T;
    dFL += stroke.FL;
    dFp += stroke.Fp;
    dTL += stroke.TL;
    dTR += stroke.TR;
    // With T at 0 the mean force behind the work is a division by 0, and a NaN added here would
    // stay in dW until the reset. Such a stroke still enters nCount and the other sums.
    if (stroke.T > 0.0)
        dW += dWork;
}

// --- CMOAAM ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMOAAM, CMOAM)
IMPLEMENT_DYNCREATE(CMOAAMs, CMorvexObj)

CMOAAM::CMOAAM(int nTypeId, int nTraits) : CMOAM(nTypeId), m_nTraits(nTraits)
{
    m_nUpdateKind = AM_UPDATE_STROKE;
    // A member with neither trait, such as one of the Session or Peak role below, offers no
    // average, total or extremes, so TakeStrokeRecord leaves its extremes alone.
    const BOOL bPerStroke = (nTraits & AAM_PER_STROKE) != 0;
    const BOOL bTotal = (nTraits & AAM_TOTAL) != 0;
    m_bOffersAverage = bPerStroke;
    m_bOffersTotal = bTotal;
    m_bOffersMaximum = m_bOffersMinimum = bPerStroke || bTotal;
}

void CMOAAM::BindInputs(CInitValues* pInitValues)
{
    CMOAM::BindInputs(pInitValues);
    const auto* pModelA = dynamic_cast<const CInitValues_Zentrova*>(pInitValues);
    // Init values without a crank length leave the rider's own.
    const double dCrankMm =
        pModelA != nullptr && pModelA->m_nCrankLengthMm > 0 ? pModelA->m_nCrankLengthMm : ReadCrankRadius();
    m_dCircumference = PAMRules::Circumference(dCrankMm);
    m_dRadius = dCrankMm / 1000.0;
    m_dWeight = ReadBodyWeight();
    // OnSampleEvent reads through this pointer at each sample, so its target must outlive the
    // binding. Init values of another class set it to null, which drops the pointer of an earlier
    // binding.
    m_pForceSample = pModelA != nullptr ? pModelA->m_pForceSample : nullptr;
    m_pHeartBeatSample = pModelA != nullptr ? pModelA->m_pHeartBeatSample : nullptr;
    m_dForceThreshold =
        pModelA != nullptr ? pModelA->m_dConstants[CInitValues_Zentrova::ForceThresholdConstant] : AMNoValue();
}

void CMOAAM::TakeStrokeRecord(CObject* pRecord)
{
    if (const auto* pModelB = dynamic_cast<const CStrokeValues_ZentrovaB*>(pRecord))
        TakeStroke(AAMStroke::FromRecord(*pModelB));
    else if (const auto* pModelA = dynamic_cast<const CStrokeValues_Zentrova*>(pRecord))
        TakeModelA(*pModelA);

    // The extremes follow what the module counts: asked on a copy, since
    // the module asks again for the value it stores.
    double dValue = m_dCurrentValue;
    if (AcceptValue(dValue)) {
        // Strokes are numbered from 1, and the count is read before the append below: with 41
        // values stored, this stroke is 42.
        const int nStroke = (m_pModule != nullptr ? m_pModule->GetValueCount() : 0) + 1;
        // The comparison is strict, so on a tie the earlier stroke keeps its number.
        if (m_bOffersMaximum && dValue > m_dMaximum) {
            m_dMaximum = dValue;
            m_nMaximumStroke = nStroke;
        }
        if (m_bOffersMinimum && dValue < m_dMinimum) {
            m_dMinimum = dValue;
            m_nMinimumStroke = nStroke;
        }
    }
    if (m_pModule != nullptr) {
        m_pModule->AppendStrokeValue();
        m_pModule->SetModified(TRUE, FALSE, TRUE);
    }
}

void CMOAAM::TakeStroke(const AAMStroke& stroke)
{
    m_sums.Add(stroke, stroke.T > 0.0 ? Work(stroke) : 0.0);
    TakeModelB(stroke);
}

void CMOAAM::OnSampleEvent(CObject* /*pSource*/, int nEvent)
{
    if ((m_nTraits & AAM_SAMPLES) == 0)
        return;
    // The sample is taken before the event is looked at, so the one that ends a stroke still
    // belongs to that stroke, while the one that restarts the count is cleared with the rest.
    m_sampleSums.Take(m_pForceSample != nullptr ? *m_pForceSample : AMNoValue(), m_dForceThreshold);
    if (PAMFlags::IsRestart(nEvent)) {
        m_sampleSums.Clear();
        return;
    }
    if (!PAMFlags::IsStrokeEnd(nEvent))
        return;
    AAMStroke stroke;
    stroke.T = m_sampleSums.nAll * SampleSeconds;
    // A stroke without a push did no work.
    const double dMeanForce = m_sampleSums.nCounting > 0 ? m_sampleSums.Mean() : 0.0;
    // This inverts AAMStroke::MeanForce, which expects 100 force samples per second, although
    // these come every 0.005 s. 200 samples give T = 1.0; a mean of 150 gives F = 15000, and
    // MeanForce answers 150 again.
    stroke.F = dMeanForce * stroke.T * 100.0;
    stroke.HR = AMNoValue();
    m_sampleSums.Clear();
    TakeStroke(stroke);
    // The qualified call bypasses a member's override, and null matches neither cast, so the value
    // that TakeStroke has just set goes straight to the extremes and the module.
    CMOAAM::TakeStrokeRecord(nullptr);
}

BOOL CMOAAM::AcceptValue(double& dValue)
{
    // Tested ahead of the heart rate range, so a missing rate stays missing instead of becoming 0.
    // A rate of 250 does become 0.
    if (!AMHasValue(dValue))
        return FALSE;
    if ((m_nTraits & AAM_HEART_RATE) != 0 && !IsHeartRate(dValue)) {
        dValue = 0.0;
        return FALSE;
    }
    return TRUE;
}

void CMOAAM::Reset()
{
    CMOAM::Reset();
    m_sums = AAMStrokeSums();
    m_sampleSums.Clear();
    m_nMaximumStroke = -1;
    m_nMinimumStroke = -1;
}

void CMOAAM::TakeModelA(const CStrokeValues_Zentrova& /*record*/) {}

void CMOAAM::TakeModelB(const AAMStroke& /*stroke*/) {}

double CMOAAM::Distance(const AAMStroke& stroke) const
{
    // The negated comparison turns away a NaN as well as 0.
    if (!(stroke.T > 0.0))
        return AMNoValue();
    const double dWork = Work(stroke);
    if (!(dWork > 0.0))
        return AMNoValue();
    // The speed is in km/h: 36 km/h over a stroke of 2 s is 36 x 2 / 3.6 = 20 m.
    return PAMRules::BikeSpeed(dWork / stroke.T) * stroke.T / 3.6;
}

void CMOAAM::TakePeak(double& dPeak, double dValue)
{
    if (AMHasValue(dValue) && (!AMHasValue(dPeak) || dValue > dPeak))
        dPeak = dValue;
}

// --- CMOAAM_Quantity -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMOAAM_Quantity, CMOAAM)

CMOAAM_Quantity::CMOAAM_Quantity(int nTypeId, const AAMQuantityDef& def) : CMOAAM(nTypeId, TraitsOf(def)), m_def(def)
{
}

// Static and fed by its argument because it runs for the base constructor call, before m_def is
// initialised.
int CMOAAM_Quantity::TraitsOf(const AAMQuantityDef& def)
{
    int nTraits = def.role == AAMRole::PerStroke ? AAM_PER_STROKE : 0;
    // The members with a model-A rule count model-A samples too.
    if (def.nModelAStroke >= 0 || def.nModelASession >= 0)
        nTraits |= AAM_SAMPLES;
    if (def.quantity == AAMQuantity::HeartRate)
        nTraits |= AAM_HEART_RATE;
    return nTraits;
}

void CMOAAM_Quantity::Reset()
{
    CMOAAM::Reset();
    m_dPeak = m_def.quantity == AAMQuantity::Cadence ? AMNoValue() : 0.0;
}

void CMOAAM_Quantity::TakeModelA(const CStrokeValues_Zentrova& record)
{
    switch (m_def.role) {
    case AAMRole::PerStroke:
        if (m_def.nModelAStroke >= 0) {
            m_dCurrentValue = record.m_dValues[m_def.nModelAStroke];
            // The record's own session field serves as the average; m_sums plays no part, since a
            // model-A record does not pass through TakeStroke.
            m_dAverage = record.m_dValues[m_def.nModelASession];
        }
        break;
    case AAMRole::Session:
        if (m_def.nModelASession >= 0)
            m_dCurrentValue = record.m_dValues[m_def.nModelASession];
        break;
    case AAMRole::Peak:
        break;
    }
}

void CMOAAM_Quantity::TakeModelB(const AAMStroke& stroke)
{
    // TakeStroke has already added the stroke to the sums, so only the displayed value stays as it
    // was; the next stroke with a time shows the effect.
    if (m_def.bNeedsTime && !(stroke.T > 0.0))
        return;
    switch (m_def.role) {
    case AAMRole::PerStroke:
        m_dCurrentValue = StrokeValue(stroke);
        m_dAverage = SessionValue();
        break;
    case AAMRole::Session:
        m_dCurrentValue = SessionValue();
        break;
    case AAMRole::Peak:
        TakePeak(m_dPeak, StrokeValue(stroke));
        m_dCurrentValue = m_dPeak;
        break;
    }
}

double CMOAAM_Quantity::StrokeValue(const AAMStroke& s) const
{
    const double dPower = Work(s) / s.T;
    switch (m_def.quantity) {
    case AAMQuantity::Cadence:
        return 60.0 / s.T;
    case AAMQuantity::PedalVelocity:
        return GetCircumference() / s.T;
    case AAMQuantity::Efficiency:
        // A mean of 150 against a peak of 300 is 50 %.
        return s.MeanForce() / s.Fp * 100.0;
    case AAMQuantity::Force:
        return s.MeanForce();
    case AAMQuantity::Torque:
        return s.MeanForce() * GetRadius();
    case AAMQuantity::Power:
        return dPower;
    case AAMQuantity::PowerPerKg:
        return GetWeight() > 0.0 ? dPower / GetWeight() : 0.0;
    case AAMQuantity::Velocity:
        return PAMRules::BikeSpeed(dPower);
    case AAMQuantity::Pace:
        // At 30 km/h this is 120 s. A speed of 0 makes it infinite, which counts as no value.
        return 3600.0 / PAMRules::BikeSpeed(dPower);
    case AAMQuantity::HeartRate:
        return s.HR;
    case AAMQuantity::LeftAngle:
        return s.TL / s.T * 360.0;
    case AAMQuantity::RightAngle:
        return s.TR / s.T * 360.0;
    case AAMQuantity::LeftPercent:
        return s.FL / s.F * 100.0;
    case AAMQuantity::RightPercent:
        return (s.F - s.FL) / s.F * 100.0;
    case AAMQuantity::LeftTime:
        return s.TL;
    case AAMQuantity::RightTime:
        return s.TR;
    }
    return AMNoValue();
}

// Reckons from the totals, not as a mean of stroke values, so long strokes weigh more. Strokes of
// 1 s and 2 s give a cadence of 60 / (3 / 2) = 40, where the mean of 60 and 30 would be 45.
double CMOAAM_Quantity::SessionValue() const
{
    const AAMStrokeSums& s = m_sums;
    switch (m_def.quantity) {
    case AAMQuantity::Cadence:
        return 60.0 / (s.dT / s.nCount);
    case AAMQuantity::PedalVelocity:
        return GetCircumference() * s.nCount / s.dT;
    case AAMQuantity::Efficiency:
        return s.MeanForce() / (s.dFp / s.nCount) * 100.0;
    case AAMQuantity::Force:
        return s.MeanForce();
    case AAMQuantity::Torque:
        return GetRadius() * s.MeanForce();
    case AAMQuantity::Power:
        return s.Power();
    case AAMQuantity::PowerPerKg:
        return GetWeight() > 0.0 ? s.Power() / GetWeight() : 0.0;
    case AAMQuantity::Velocity:
        return PAMRules::BikeSpeed(s.Power());
    case AAMQuantity::Pace:
        return 3600.0 / PAMRules::BikeSpeed(s.Power());
    case AAMQuantity::HeartRate:
        // The sums keep no heart rate, so a per-stroke member has no average from model-B strokes.
        return AMNoValue();
    case AAMQuantity::LeftAngle:
        return s.dTL / s.dT * 360.0;
    case AAMQuantity::RightAngle:
        return s.dTR / s.dT * 360.0;
    case AAMQuantity::LeftPercent:
        return s.dFL / s.dF * 100.0;
    case AAMQuantity::RightPercent:
        return (s.dF - s.dFL) / s.dF * 100.0;
    case AAMQuantity::LeftTime:
        return s.dTL / s.nCount;
    case AAMQuantity::RightTime:
        return s.dTR / s.nCount;
    }
    return AMNoValue();
}
