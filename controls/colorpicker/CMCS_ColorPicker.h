#pragma once
// The colour picker's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_ColorPicker : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_ColorPicker)
public:
    CMCS_ColorPicker() = default;
    ~CMCS_ColorPicker() override = default;
};
