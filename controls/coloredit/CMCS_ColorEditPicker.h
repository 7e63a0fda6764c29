#pragma once
// The settings of the colour edit pop-up's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_ColorEditPicker : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_ColorEditPicker)
public:
    CMCS_ColorEditPicker() = default;
    ~CMCS_ColorEditPicker() override = default;
};
