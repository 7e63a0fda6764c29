#pragma once
// The progress bar's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_ProgressBar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_ProgressBar)
public:
    CMCS_ProgressBar() = default;
    ~CMCS_ProgressBar() override = default;
};
