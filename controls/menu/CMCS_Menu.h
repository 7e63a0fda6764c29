#pragma once
// The settings of the menu's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Menu : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Menu)
public:
    CMCS_Menu() = default;
    ~CMCS_Menu() override = default;
};
