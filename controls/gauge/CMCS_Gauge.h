#pragma once
// The settings a dashboard keeps with a gauge: the theme id is all there
// is.

#include "config/dashboards/CMCSettings.h"

class CMCS_Gauge : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Gauge)
public:
    CMCS_Gauge() = default;
};
