#pragma once
// The settings a dashboard keeps with a polar plot: after the theme id, how
// the scale's maximum is chosen, which zone rings show, and the two display
// switches. The largest force seen since the last clear lives here too, so
// that the range that follows it survives a new style or size.

#include "config/dashboards/CMCSettings.h"

// Which zone rings the plot draws.
enum : int {
    POLAR_RINGS_NONE = 1,
    POLAR_RINGS_ALL = 2,
    POLAR_RINGS_INSIDE_CURVE = 3,
};

// Where the force at the outer circle comes from.
enum : int {
    POLAR_RANGE_CURVE = 1,     // the largest value of the current curve
    POLAR_RANGE_MAXIMUM = 2,   // the largest value seen since the last clear
    POLAR_RANGE_ZONES = 3,     // the zone list's maximum
    POLAR_RANGE_MANUAL = 4,    // zoom steps
};

class CMCS_Polar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Polar)
public:
    CMCS_Polar() = default;

    // The theme id and the six values, from another polar plot's settings;
    // of any other kind only the theme id.
    void CopyFrom(const CMCSettings* pOther) override;

    int m_nMaximumSeen = 0;
    int m_nRangeMaximum = 100;
    int m_nZoneRingMode = POLAR_RINGS_INSIDE_CURVE;
    int m_nRangeMode = POLAR_RANGE_CURVE;
    bool m_bShowPreviousCurve = true;
    bool m_bShowPeaks = false;
};
