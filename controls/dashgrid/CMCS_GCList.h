#pragma once
// The settings of a grid cell's drop-down list: the theme id is its only one.

#include "config/dashboards/CMCSettings.h"

class CMCS_GCList : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_GCList)
public:
    CMCS_GCList() = default;
    ~CMCS_GCList() override = default;
};
