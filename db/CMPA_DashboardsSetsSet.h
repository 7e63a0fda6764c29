#pragma once
// The DASHBOARDSSETS table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_DashboardsSetsSet : public CMPA_DashboardsSetsSetBase {
public:
    using CMPA_DashboardsSetsSetBase::CMPA_DashboardsSetsSetBase;
};
