#pragma once
// The settings a dashboard keeps with a digital read-out: the theme id is
// all there is.

#include "config/dashboards/CMCSettings.h"

class CMCS_Digital : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Digital)
public:
    CMCS_Digital() = default;
};
