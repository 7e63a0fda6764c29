#pragma once
// The clock's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Clock : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Clock)
public:
    CMCS_Clock() = default;
    ~CMCS_Clock() override = default;
};
