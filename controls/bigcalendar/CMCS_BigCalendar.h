#pragma once
// The settings of the session calendar's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_BigCalendar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_BigCalendar)
public:
    CMCS_BigCalendar() = default;
    ~CMCS_BigCalendar() override = default;
};
