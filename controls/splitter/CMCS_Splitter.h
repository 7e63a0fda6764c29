#pragma once
// The splitter's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Splitter : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Splitter)
public:
    CMCS_Splitter() = default;
    ~CMCS_Splitter() override = default;
};
