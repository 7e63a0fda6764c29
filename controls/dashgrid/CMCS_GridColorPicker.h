#pragma once
// The settings of a grid cell's colour picker: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_GridColorPicker : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_GridColorPicker)
public:
    CMCS_GridColorPicker() = default;
    ~CMCS_GridColorPicker() override = default;
};
