#pragma once
// The settings a dashboard keeps with a race track: the theme id only.

#include "config/dashboards/CMCSettings.h"

class CMCS_RaceTrack : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_RaceTrack)
public:
    CMCS_RaceTrack() = default;
};
