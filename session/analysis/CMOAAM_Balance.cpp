/*
 * Defines the pedal members purely by what their constructors pass on: the type id, a quantity and
 * a role, from which CMOAAM_Quantity does the reckoning. None names model-A fields, so they ignore
 * those records and count no samples. None asks for a stroke time either, so a stroke without one
 * still replaces the value.
 */
#include "session/analysis/CMOAAM_Balance.h"

namespace {

using Q = AAMQuantity;
using D = AAMQuantityDef;

} // namespace

IMPLEMENT_DYNCREATE(CMOAAM_LeftAngleToForcePeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_LeftAngleToForcePeakTotal, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_LeftPercent, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_LeftPercentTotal, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_LeftTimeToForcePeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_LeftTimeToForcePeakTotal, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_RightAngleToForcePeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_RightAngleToForcePeakTotal, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_RightPercent, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_RightPercentTotal, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_RightTimeToForcePeak, CMOAAM_Quantity)
IMPLEMENT_DYNCREATE(CMOAAM_RightTimeToForcePeakTotal, CMOAAM_Quantity)

CMOAAM_LeftAngleToForcePeak::CMOAAM_LeftAngleToForcePeak() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::LeftAngle)) {}
// Summed peak times over summed stroke times: 0.2 s of 1 s and 0.7 s of 2 s give 0.9 / 3 x 360 =
// 108 degrees.
CMOAAM_LeftAngleToForcePeakTotal::CMOAAM_LeftAngleToForcePeakTotal()
    : CMOAAM_Quantity(TypeId, D::Session(Q::LeftAngle))
{
}
// A left part of 6000 in a force integral of 15000 is 40 %; the right member takes the remainder,
// 60 %.
CMOAAM_LeftPercent::CMOAAM_LeftPercent() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::LeftPercent)) {}
CMOAAM_LeftPercentTotal::CMOAAM_LeftPercentTotal() : CMOAAM_Quantity(TypeId, D::Session(Q::LeftPercent)) {}
CMOAAM_LeftTimeToForcePeak::CMOAAM_LeftTimeToForcePeak() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::LeftTime)) {}
// A plain mean per stroke: 0.2 s and 0.4 s give 0.3 s.
CMOAAM_LeftTimeToForcePeakTotal::CMOAAM_LeftTimeToForcePeakTotal() : CMOAAM_Quantity(TypeId, D::Session(Q::LeftTime)) {}
CMOAAM_RightAngleToForcePeak::CMOAAM_RightAngleToForcePeak() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::RightAngle)) {}
CMOAAM_RightAngleToForcePeakTotal::CMOAAM_RightAngleToForcePeakTotal()
    : CMOAAM_Quantity(TypeId, D::Session(Q::RightAngle))
{
}
CMOAAM_RightPercent::CMOAAM_RightPercent() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::RightPercent)) {}
CMOAAM_RightPercentTotal::CMOAAM_RightPercentTotal() : CMOAAM_Quantity(TypeId, D::Session(Q::RightPercent)) {}
CMOAAM_RightTimeToForcePeak::CMOAAM_RightTimeToForcePeak() : CMOAAM_Quantity(TypeId, D::PerStroke(Q::RightTime)) {}
CMOAAM_RightTimeToForcePeakTotal::CMOAAM_RightTimeToForcePeakTotal()
    : CMOAAM_Quantity(TypeId, D::Session(Q::RightTime))
{
}
