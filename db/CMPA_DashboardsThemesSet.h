#pragma once
// The DASHBOARDSTHEMES table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_DashboardsThemesSet : public CMPA_DashboardsThemesSetBase {
public:
    using CMPA_DashboardsThemesSetBase::CMPA_DashboardsThemesSetBase;
};
