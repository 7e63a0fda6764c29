#pragma once
// The panel's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Panel : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Panel)
public:
    CMCS_Panel() = default;
    ~CMCS_Panel() override = default;
};
