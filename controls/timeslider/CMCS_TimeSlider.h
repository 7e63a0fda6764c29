#pragma once
// The settings of the session time slider's kind: nothing beyond the base's.

#include "config/dashboards/CMCSettings.h"

class CMCS_TimeSlider : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_TimeSlider)
public:
    CMCS_TimeSlider() = default;
    ~CMCS_TimeSlider() override = default;
};
