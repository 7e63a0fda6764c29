#pragma once
// The settings of the radio toolbar's kind: nothing beyond the base's.

#include "config/dashboards/CMCSettings.h"

class CMCS_RadioToolbar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_RadioToolbar)
public:
    CMCS_RadioToolbar() = default;
    ~CMCS_RadioToolbar() override = default;
};
