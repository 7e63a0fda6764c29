#pragma once
// The settings of the compact calendar's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Calendar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Calendar)
public:
    CMCS_Calendar() = default;
    ~CMCS_Calendar() override = default;
};
