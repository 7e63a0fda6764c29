/*
 * Supplies pedal velocity, bike velocity, pace and distance. The velocity and pace classes only
 * pass a definition to CMOAAM_Quantity, while the two distance classes handle strokes themselves.
 * For model B both of these call Distance and leave out strokes that have none; for model A only
 * the total is taken, straight from the bike's record.
 */
#include "session/analysis/CMOAAM_SpeedDistance.h"

#include "session/CStrokeValues.h"

namespace {

using A = CStrokeValues_Zentrova;
using Q = AAMQuantity;
using D = AAMQuantityDef;

} // namespace

IMPLEMENT_DYNCREATE(CMOAAM_CircumferentialPedalVelocity, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_DistancePerStroke, CMOAAM)
IMPLEMENT_DYNCREATE(CMOAAM_DistanceTotal, CMOAAM)
IMPLEMENT_DYNCREATE(CMOAAM_PacePer1000m, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_PacePer1000mAvr, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_VelocityAverage, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_VelocityPeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_VelocityPerStroke, CMOAAM_Quantity)

CMOAAM_CircumferentialPedalVelocity::CMOAAM_CircumferentialPedalVelocity()
    : CMOAAM_Quantity(TypeId, D::PerStroke(Q::PedalVelocity))
{
}
// Pace and velocity are set to need a stroke time, while the pedal velocity above is not.
CMOAAM_PacePer1000m::CMOAAM_PacePer1000m() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::Pace, D::NeedsTime)) {}
CMOAAM_PacePer1000mAvr::CMOAAM_PacePer1000mAvr() : CMOAAM_Quantity(TypeId, D::Session(Q::Pace, D::NeedsTime)) {}
// Only the bike's average velocity is named for model A, with -1 in the place of a stroke field.
CMOAAM_VelocityAverage::CMOAAM_VelocityAverage()
    : CMOAAM_Quantity(TypeId, D::Session(Q::Velocity, D::NeedsTime).ModelA(-1, A::AverageVelocity))
{
}
CMOAAM_VelocityPeak::CMOAAM_VelocityPeak() : CMOAAM_Quantity(TypeId, D::Peak(Q::Velocity, D::NeedsTime)) {}
CMOAAM_VelocityPerStroke::CMOAAM_VelocityPerStroke()
    : CMOAAM_Quantity(TypeId, D::PerStroke(Q::Velocity, D::NeedsTime).ModelA(A::Velocity, A::AverageVelocity))
{
}

CMOAAM_DistancePerStroke::CMOAAM_DistancePerStroke() : CMOAAM(TypeId, AAM_TOTAL) {}

void CMOAAM_DistancePerStroke::TakeModelB(const AAMStroke& stroke)
{
    const double dDistance = Distance(stroke);
    // The test must come before the addition: one NaN or infinite distance would stay in the total
    // until the next reset. With strokes of 6, none and 7 the value goes 6, 6, 7 and the total
    // ends at 13.
    if (!AMHasValue(dDistance))
        return;
    m_dCurrentValue = dDistance;
    m_dTotal += dDistance;
}

CMOAAM_DistanceTotal::CMOAAM_DistanceTotal() : CMOAAM(TypeId, AAM_SAMPLES) {}

void CMOAAM_DistanceTotal::TakeModelA(const CStrokeValues_Zentrova& record)
{
    m_dCurrentValue = record.m_dValues[A::TotalDistance];
}

// Adds to the value itself, so it depends on Reset having started it at 0.
void CMOAAM_DistanceTotal::TakeModelB(const AAMStroke& stroke)
{
    const double dDistance = Distance(stroke);
    if (AMHasValue(dDistance))
        m_dCurrentValue += dDistance;
}
