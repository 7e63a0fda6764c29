#pragma once
// The settings of the training calendar's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_TrainingCalendar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_TrainingCalendar)
public:
    CMCS_TrainingCalendar() = default;
    ~CMCS_TrainingCalendar() override = default;
};
