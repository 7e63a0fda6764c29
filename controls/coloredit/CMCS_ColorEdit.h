#pragma once
// The settings of the colour edit's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_ColorEdit : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_ColorEdit)
public:
    CMCS_ColorEdit() = default;
    ~CMCS_ColorEdit() override = default;
};
