#pragma once
// The settings a dashboard keeps with a button: the theme id is all there
// is.

#include "config/dashboards/CMCSettings.h"

class CMCS_Button : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Button)
public:
    CMCS_Button() = default;
};
