#pragma once
// The settings a dashboard keeps with a chart: the theme id is all there
// is.

#include "config/dashboards/CMCSettings.h"

class CMCS_Graph : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Graph)
public:
    CMCS_Graph() = default;
};
