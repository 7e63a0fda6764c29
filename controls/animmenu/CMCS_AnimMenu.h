#pragma once
// The settings of the animated menu's kind: nothing beyond the base's.

#include "config/dashboards/CMCSettings.h"

class CMCS_AnimMenu : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_AnimMenu)
public:
    CMCS_AnimMenu() = default;
    ~CMCS_AnimMenu() override = default;
};
