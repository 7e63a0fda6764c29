#pragma once
// The scroll bar's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Scrollbar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Scrollbar)
public:
    CMCS_Scrollbar() = default;
    ~CMCS_Scrollbar() override = default;
};
