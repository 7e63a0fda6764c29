#pragma once
// The check box's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_CheckBox : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_CheckBox)
public:
    CMCS_CheckBox() = default;
    ~CMCS_CheckBox() override = default;
};
