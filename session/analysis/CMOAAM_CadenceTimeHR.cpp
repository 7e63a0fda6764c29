/*
 * Turns stroke data into cadence, heart rate, stroke count and time values, one class per
 * displayed number. Finished strokes arrive through TakeModelA, with the values the bike reckoned
 * itself, or through TakeModelB, with a stroke whose figures are reckoned here. The two mean
 * members keep a sum and a count as state between strokes, so Reset has to clear both before a new
 * session. The heart rate members send both models through one TakeRate, and one of them also
 * times beats sample by sample.
 */
#include "session/analysis/CMOAAM_CadenceTimeHR.h"

#include "session/CStrokeValues.h"

#include <cmath>

namespace {

using A = CStrokeValues_Zentrova;

// Samples per minute of model A: a beat every n samples is 12000 / n beats.
constexpr double kSamplesPerMinute = 12000.0;
// Used by the session mean only; the per-stroke member applies the narrower IsHeartRate test to
// its own mean.
constexpr double kLowestReading = 10.0;

} // namespace

IMPLEMENT_DYNCREATE(CMOAAM_CadenceAverage, CMOAAM)
IMPLEMENT_DYNCREATE(CMOAAM_CadencePeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_CadencePerStroke, CMOAAM_Quantity)
IMPLEMENT_DYNAMIC(CMOAAM_HeartRate, CMOAAM)
IMPLEMENT_DYNCREATE(CMOAAM_HrAverage, CMOAAM_HeartRate)
IMPLEMENT_DYNCREATE(CMOAAM_HrPerStroke, CMOAAM_HeartRate)
IMPLEMENT_DYNCREATE(CMOAAM_HrPeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_StrokeNumber, CMOAAM)
IMPLEMENT_DYNCREATE(CMOAAM_TimePerStroke, CMOAAM)
IMPLEMENT_DYNCREATE(CMOAAM_TimeTotal, CMOAAM)

CMOAAM_CadencePeak::CMOAAM_CadencePeak() : CMOAAM_Quantity(TypeId, AAMQuantityDef::Peak(AAMQuantity::Cadence)) {}
// Gives the definition two fields of the model-A record, the stroke's cadence and the bike's
// average.
CMOAAM_CadencePerStroke::CMOAAM_CadencePerStroke()
    : CMOAAM_Quantity(TypeId, AAMQuantityDef::PerStroke(AAMQuantity::Cadence).ModelA(A::Cadence, A::AverageCadence))
{
}
CMOAAM_HrPeak::CMOAAM_HrPeak() : CMOAAM_Quantity(TypeId, AAMQuantityDef::Peak(AAMQuantity::HeartRate)) {}

// --- Cadence average -------------------------------------------------------------------

CMOAAM_CadenceAverage::CMOAAM_CadenceAverage() : CMOAAM(TypeId, AAM_SAMPLES) {}

void CMOAAM_CadenceAverage::Reset()
{
    CMOAAM::Reset();
    m_dHundredths = 0.0;
    m_nStrokes = 0;
}

// Overwrites the value with the bike's own average, so the sum and the count play no part for
// model A.
void CMOAAM_CadenceAverage::TakeModelA(const CStrokeValues_Zentrova& record)
{
    m_dCurrentValue = record.m_dValues[A::AverageCadence];
}

void CMOAAM_CadenceAverage::TakeModelB(const AAMStroke& stroke)
{
    // Written as a negation so that a NaN time is turned away together with 0 and negative ones.
    // The previous average then stays on display.
    if (!(stroke.T > 0.0))
        return;
    // Whole hundredths; the margin keeps a time such as 0.29 s, which is
    // 28.999... hundredths in binary, at 29.
    m_dHundredths += std::floor(stroke.T * 100.0 + 1e-6);
    ++m_nStrokes;
    // Strokes of 0.60 s and 0.64 s add up to 124 hundredths, a mean of 62, and 6000 / 62 gives
    // about 96.8 per minute. This is the cadence of the mean time, not the mean of the two
    // cadences.
    m_dCurrentValue = 6000.0 / (m_dHundredths / m_nStrokes);
}

// --- Heart rate ------------------------------------------------------------------------

CMOAAM_HeartRate::CMOAAM_HeartRate(int nTypeId, int nTraits) : CMOAAM(nTypeId, nTraits | AAM_HEART_RATE) {}

void CMOAAM_HeartRate::Reset()
{
    CMOAAM::Reset();
    m_dRateSum = 0.0;
    m_nRates = 0;
}

void CMOAAM_HeartRate::TakeModelA(const CStrokeValues_Zentrova& record)
{
    TakeRate(record.m_dValues[A::HeartRate]);
}

void CMOAAM_HeartRate::TakeModelB(const AAMStroke& stroke)
{
    TakeRate(stroke.HR);
}

CMOAAM_HrAverage::CMOAAM_HrAverage() : CMOAAM_HeartRate(TypeId, 0) {}

// A rate below the limit leaves sum and count alone, so a dropout does not pull the mean down:
// 120, 0, 130 gives 250 / 2 = 125.
void CMOAAM_HrAverage::TakeRate(double dRate)
{
    if (dRate >= kLowestReading) {
        m_dRateSum += dRate;
        ++m_nRates;
    }
    // Until a first rate counts this is 0.0 / 0, a NaN, which AMHasValue reports as missing.
    m_dCurrentValue = m_dRateSum / m_nRates;
}

CMOAAM_HrPerStroke::CMOAAM_HrPerStroke() : CMOAAM_HeartRate(TypeId, AAM_PER_STROKE) {}

void CMOAAM_HrPerStroke::TakeRate(double dRate)
{
    // The rate is shown as it came, even one that the mean below leaves out.
    m_dCurrentValue = dRate;
    // The mean of the rates the module counts: no reading (0) and a
    // misreading would pull it where no rider's heart goes.
    if (IsHeartRate(dRate)) {
        m_dRateSum += dRate;
        ++m_nRates;
    }
    m_dAverage = m_dRateSum / m_nRates;
}

void CMOAAM_HrPerStroke::Reset()
{
    CMOAAM_HeartRate::Reset();
    RestartBeats();
}

// Forgets the beat timing but not the rate sum, so a restart within a session keeps the mean
// gathered so far.
void CMOAAM_HrPerStroke::RestartBeats()
{
    m_nBeatSamples = 0;
    m_bBeatSeen = false;
    m_dBeatRate = AMNoValue();
}

void CMOAAM_HrPerStroke::OnSampleEvent(CObject* /*pSource*/, int nEvent)
{
    // Counted before the beat test, so the sample carrying the beat belongs to the interval it
    // closes. Beats 160 samples apart give 12000 / 160 = 75.
    ++m_nBeatSamples;
    const int* pBeat = GetHeartBeatSample();
    if (pBeat != nullptr && *pBeat != 0) {
        // The first beat after a restart only starts the count, since the samples before it are no
        // full interval.
        if (m_bBeatSeen)
            m_dBeatRate = kSamplesPerMinute / m_nBeatSamples;
        m_nBeatSamples = 0;
        m_bBeatSeen = true;
    }
    // Tested after the beat, so a beat on the restart sample itself is dropped too.
    if (PAMFlags::IsRestart(nEvent)) {
        RestartBeats();
    } else if (PAMFlags::IsStrokeEnd(nEvent)) {
        // The last interval's rate is kept across stroke ends, so a stroke without a new interval
        // reports the same rate again.
        TakeRate(IsHeartRate(m_dBeatRate) ? m_dBeatRate : AMNoValue());
        CMOAAM::TakeStrokeRecord(nullptr);
    }
}

// --- Stroke count and time -------------------------------------------------------------

CMOAAM_StrokeNumber::CMOAAM_StrokeNumber() : CMOAAM(TypeId, 0) {}

void CMOAAM_StrokeNumber::TakeModelB(const AAMStroke& /*stroke*/)
{
    // Relies on Reset having set the value to 0. Strokes without a time count as well.
    m_dCurrentValue += 1.0;
}

CMOAAM_TimePerStroke::CMOAAM_TimePerStroke() : CMOAAM(TypeId, 0) {}

void CMOAAM_TimePerStroke::TakeModelB(const AAMStroke& stroke)
{
    m_dCurrentValue = stroke.T;
}

CMOAAM_TimeTotal::CMOAAM_TimeTotal() : CMOAAM(TypeId, AAM_SAMPLES) {}

void CMOAAM_TimeTotal::TakeModelA(const CStrokeValues_Zentrova& record)
{
    // The bike's clock is already a total, so it replaces the value; adding it would count earlier
    // time again.
    m_dCurrentValue = record.m_dValues[A::ElapsedTime];
}

void CMOAAM_TimeTotal::TakeModelB(const AAMStroke& stroke)
{
    m_dCurrentValue += stroke.T;
}
