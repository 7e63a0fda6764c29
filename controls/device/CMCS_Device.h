#pragma once
// The settings a dashboard keeps with a device tile: the theme id is all
// there is.

#include "config/dashboards/CMCSettings.h"

class CMCS_Device : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Device)
public:
    CMCS_Device() = default;
};
