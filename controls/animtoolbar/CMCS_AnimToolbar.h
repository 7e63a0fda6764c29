#pragma once
// The settings of the animated toolbar's kind: nothing beyond the base's.

#include "config/dashboards/CMCSettings.h"

class CMCS_AnimToolbar : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_AnimToolbar)
public:
    CMCS_AnimToolbar() = default;
    ~CMCS_AnimToolbar() override = default;
};
