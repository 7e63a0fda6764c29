#pragma once
// The activity members of the two pedals: the angle and the time from the
// stroke start to each pedal's force peak, and each pedal's share of the
// force, for the stroke (with the mean since the reset) and since the reset.

#include "session/analysis/CMOAAM.h"

MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_LeftAngleToForcePeak, 11016)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_LeftAngleToForcePeakTotal, 11017)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_LeftPercent, 11018)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_LeftPercentTotal, 11019)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_LeftTimeToForcePeak, 11020)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_LeftTimeToForcePeakTotal, 11021)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_RightAngleToForcePeak, 11029)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_RightAngleToForcePeakTotal, 11030)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_RightPercent, 11031)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_RightPercentTotal, 11032)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_RightTimeToForcePeak, 11033)
MORVEX_AAM_QUANTITY_MEMBER(CMOAAM_RightTimeToForcePeakTotal, 11034)
