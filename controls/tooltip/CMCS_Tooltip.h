#pragma once
// The tooltip's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Tooltip : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Tooltip)
public:
    CMCS_Tooltip() = default;
    ~CMCS_Tooltip() override = default;
};
