#pragma once
// The settings a dashboard keeps with a static text: the theme id is all
// there is.

#include "config/dashboards/CMCSettings.h"

class CMCS_Static : public CMCSettings {
    DECLARE_DYNCREATE(CMCS_Static)
public:
    CMCS_Static() = default;
};
