#pragma once
// The settings of the date edit's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_DateEdit : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_DateEdit)
public:
    CMCS_DateEdit() = default;
    ~CMCS_DateEdit() override = default;
};
