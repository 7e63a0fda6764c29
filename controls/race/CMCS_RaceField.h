#pragma once
// The settings a dashboard keeps with a race field: the theme id only.

#include "config/dashboards/CMCSettings.h"

class CMCS_RaceField : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_RaceField)
public:
    CMCS_RaceField() = default;
};
