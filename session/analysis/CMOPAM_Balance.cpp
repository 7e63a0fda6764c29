#include "session/analysis/CMOPAM_Balance.h"

IMPLEMENT_DYNCREATE(CMOPAM_LeftPercentBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_LeftPercentTotalBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_RightPercentBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_RightPercentTotalBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_LeftTimeToForcePeakBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_LeftTimeToForcePeakTotalBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_RightTimeToForcePeakBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_RightTimeToForcePeakTotalBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_LeftAngleToForcePeakBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_LeftAngleToForcePeakTotalBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_RightAngleToForcePeakBike, CMOPAM)
IMPLEMENT_DYNCREATE(CMOPAM_RightAngleToForcePeakTotalBike, CMOPAM)

CMOPAM_LeftPercentBike::CMOPAM_LeftPercentBike() : CMOPAM(9047, AM_UPDATE_STROKE, 1) {}
CMOPAM_LeftPercentTotalBike::CMOPAM_LeftPercentTotalBike() : CMOPAM(9048, AM_UPDATE_STROKE, 1) {}
CMOPAM_RightPercentBike::CMOPAM_RightPercentBike() : CMOPAM(9049, AM_UPDATE_STROKE, 1) {}
CMOPAM_RightPercentTotalBike::CMOPAM_RightPercentTotalBike() : CMOPAM(9050, AM_UPDATE_STROKE, 1) {}
CMOPAM_LeftTimeToForcePeakBike::CMOPAM_LeftTimeToForcePeakBike() : CMOPAM(9051, AM_UPDATE_STROKE, 1) {}
CMOPAM_LeftTimeToForcePeakTotalBike::CMOPAM_LeftTimeToForcePeakTotalBike() : CMOPAM(9052, AM_UPDATE_STROKE, 1) {}
CMOPAM_RightTimeToForcePeakBike::CMOPAM_RightTimeToForcePeakBike() : CMOPAM(9053, AM_UPDATE_STROKE, 1) {}
CMOPAM_RightTimeToForcePeakTotalBike::CMOPAM_RightTimeToForcePeakTotalBike() : CMOPAM(9054, AM_UPDATE_STROKE, 1) {}
CMOPAM_LeftAngleToForcePeakBike::CMOPAM_LeftAngleToForcePeakBike() : CMOPAM(9055, AM_UPDATE_STROKE, 1)
{
    // Draws itself in the polar view only.
    m_viewFlags[5] = TRUE;
}

CMOPAM_LeftAngleToForcePeakTotalBike::CMOPAM_LeftAngleToForcePeakTotalBike() : CMOPAM(9056, AM_UPDATE_STROKE, 1) {}
CMOPAM_RightAngleToForcePeakBike::CMOPAM_RightAngleToForcePeakBike() : CMOPAM(9057, AM_UPDATE_STROKE, 1)
{
    // Draws itself in the polar view only.
    m_viewFlags[5] = TRUE;
}

CMOPAM_RightAngleToForcePeakTotalBike::CMOPAM_RightAngleToForcePeakTotalBike() : CMOPAM(9058, AM_UPDATE_STROKE, 1) {}
