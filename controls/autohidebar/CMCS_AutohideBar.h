#pragma once
// The settings of the auto-hide bar's kind: nothing beyond the base's.

#include "config/dashboards/CMCSettings.h"

class CMCS_AutohideBar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_AutohideBar)
public:
    CMCS_AutohideBar() = default;
    ~CMCS_AutohideBar() override = default;
};
