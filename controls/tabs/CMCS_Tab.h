#pragma once
// The settings of the dashboard tab strip's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Tab : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Tab)
public:
    CMCS_Tab() = default;
    ~CMCS_Tab() override = default;
};
