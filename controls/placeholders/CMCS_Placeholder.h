#pragma once
// The settings of the placeholder kinds (player, slider, spinner,
// VuMeter): the theme id is their only one.

#include "config/dashboards/CMCSettings.h"

#define MORVEX_DECLARE_PLACEHOLDER_SETTINGS(Name)   \
    class Name : public CMCSettings {               \
        DECLARE_DYNCREATE(Name)                     \
    public:                                         \
        Name() = default;                           \
        ~Name() override = default;                 \
    };

MORVEX_DECLARE_PLACEHOLDER_SETTINGS(CMCS_Player)
MORVEX_DECLARE_PLACEHOLDER_SETTINGS(CMCS_Slider)
MORVEX_DECLARE_PLACEHOLDER_SETTINGS(CMCS_Spinner)
MORVEX_DECLARE_PLACEHOLDER_SETTINGS(CMCS_VuMeter)

#undef MORVEX_DECLARE_PLACEHOLDER_SETTINGS
