#pragma once
// The settings of the list's kind: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_List : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_List)
public:
    CMCS_List() = default;
    ~CMCS_List() override = default;
};
