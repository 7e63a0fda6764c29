#pragma once
// The settings of the combo list's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_ComboList : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_ComboList)
public:
    CMCS_ComboList() = default;
    ~CMCS_ComboList() override = default;
};
