/*
 * Supplies the force, torque, power, work and efficiency values of a session. Most classes are
 * only a constructor that hands CMOAAM_Quantity a definition: which quantity, whether it is per
 * stroke, over the session or a peak, whether it needs a stroke time, and which model-A fields
 * hold it. The peak force per stroke and the two work members reckon their value themselves in
 * TakeModelA and TakeModelB. Model-A totals come finished from the bike and are overwritten, while
 * model-B work has to be summed over the strokes.
 */
#include "session/analysis/CMOAAM_ForcePower.h"

#include "session/CStrokeValues.h"

namespace {

using A = CStrokeValues_Zentrova;
using Q = AAMQuantity;
using D = AAMQuantityDef;

} // namespace

IMPLEMENT_DYNCREATE(CMOAAM_EfficiencyAverage, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_EfficiencyPerStroke, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_ForceAverage, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_ForcePeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_ForcePeakPerStroke, CMOAAM)
IMPLEMENT_DYNCREATE(CMOAAM_ForcePerStroke, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_PowerAverage, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_PowerPerStroke, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_PowerPerKgAverage, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_PowerPerKgPerStroke, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_PowerPeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_TorqueAverage, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_TorquePeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_TorquePerStroke, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_WorkPerStroke, CMOAAM)
IMPLEMENT_DYNCREATE(CMOAAM_WorkTotal, CMOAAM)

CMOAAM_EfficiencyAverage::CMOAAM_EfficiencyAverage() : CMOAAM_Quantity(TypeId, D::Session(Q::Efficiency)) {}
CMOAAM_EfficiencyPerStroke::CMOAAM_EfficiencyPerStroke() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::Efficiency)) {}
CMOAAM_ForceAverage::CMOAAM_ForceAverage() : CMOAAM_Quantity(TypeId, D::Session(Q::Force)) {}
// NeedsTime is set for the peak although the force average and per-stroke value do without it, so
// the three can differ in the strokes they use.
CMOAAM_ForcePeak::CMOAAM_ForcePeak() : CMOAAM_Quantity(TypeId, D::Peak(Q::Force, D::NeedsTime)) {}
CMOAAM_ForcePerStroke::CMOAAM_ForcePerStroke() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::Force)) {}
// Names only the bike's average; -1 stands where the per-stroke member below passes A::Power.
CMOAAM_PowerAverage::CMOAAM_PowerAverage()
    : CMOAAM_Quantity(TypeId, D::Session(Q::Power, D::NeedsTime).ModelA(-1, A::AveragePower))
{
}
CMOAAM_PowerPerStroke::CMOAAM_PowerPerStroke()
    : CMOAAM_Quantity(TypeId, D::PerStroke(Q::Power, D::NeedsTime).ModelA(A::Power, A::AveragePower))
{
}
// Unlike the per-stroke value, the average divides by a time of 0 too.
CMOAAM_PowerPerKgAverage::CMOAAM_PowerPerKgAverage() : CMOAAM_Quantity(TypeId, D::Session(Q::PowerPerKg)) {}
// NeedsTime matters because power is work over time, and a stroke time of 0 would leave nothing
// valid to divide by.
CMOAAM_PowerPerKgPerStroke::CMOAAM_PowerPerKgPerStroke()
    : CMOAAM_Quantity(TypeId, D::PerStroke(Q::PowerPerKg, D::NeedsTime))
{
}
CMOAAM_PowerPeak::CMOAAM_PowerPeak() : CMOAAM_Quantity(TypeId, D::Peak(Q::Power, D::NeedsTime)) {}
// None of the three torque definitions asks for a stroke time or names a model-A field.
CMOAAM_TorqueAverage::CMOAAM_TorqueAverage() : CMOAAM_Quantity(TypeId, D::Session(Q::Torque)) {}
CMOAAM_TorquePeak::CMOAAM_TorquePeak() : CMOAAM_Quantity(TypeId, D::Peak(Q::Torque)) {}
CMOAAM_TorquePerStroke::CMOAAM_TorquePerStroke() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::Torque)) {}

CMOAAM_ForcePeakPerStroke::CMOAAM_ForcePeakPerStroke() : CMOAAM(TypeId, 0) {}

// Takes the peak as the stroke carries it, with no test of the stroke time, unlike the work
// members below.
void CMOAAM_ForcePeakPerStroke::TakeModelB(const AAMStroke& stroke)
{
    m_dCurrentValue = stroke.Fp;
}

CMOAAM_WorkPerStroke::CMOAAM_WorkPerStroke() : CMOAAM(TypeId, AAM_TOTAL | AAM_SAMPLES) {}

void CMOAAM_WorkPerStroke::TakeModelA(const CStrokeValues_Zentrova& record)
{
    m_dCurrentValue = record.m_dValues[A::Work];
    // The bike's total is in kJ and the stroke work in joules, so the factor brings both to one
    // unit: 2.5 becomes 2500. The total is assigned, not added, because the record's figure
    // already covers the earlier strokes.
    m_dTotal = record.m_dValues[A::TotalWork] * 1000.0;
}

void CMOAAM_WorkPerStroke::TakeModelB(const AAMStroke& stroke)
{
    // A stroke without a time, or with a NaN time, changes neither the value nor the total; the
    // previous stroke's work stays current.
    if (!(stroke.T > 0.0))
        return;
    m_dCurrentValue = Work(stroke);
    m_dTotal += m_dCurrentValue;
}

CMOAAM_WorkTotal::CMOAAM_WorkTotal() : CMOAAM(TypeId, AAM_SAMPLES) {}

void CMOAAM_WorkTotal::TakeModelA(const CStrokeValues_Zentrova& record)
{
    m_dCurrentValue = record.m_dValues[A::TotalWork];
}

void CMOAAM_WorkTotal::TakeModelB(const AAMStroke& stroke)
{
    // Reads the work sum held in m_sums instead of keeping one of its own, and converts joules to
    // kJ: 2500 shows as 2.5. A stroke without a time leaves the earlier figure standing.
    if (stroke.T > 0.0)
        m_dCurrentValue = m_sums.dW / 1000.0;
}
