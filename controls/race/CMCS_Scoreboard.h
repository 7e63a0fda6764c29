#pragma once
// The settings a dashboard keeps with a scoreboard: the theme id only.

#include "config/dashboards/CMCSettings.h"

class CMCS_Scoreboard : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Scoreboard)
public:
    CMCS_Scoreboard() = default;
};
