#pragma once
// The edit's settings: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_Edit : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Edit)
public:
    CMCS_Edit() = default;
    ~CMCS_Edit() override = default;
};
