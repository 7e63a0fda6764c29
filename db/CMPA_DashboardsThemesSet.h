#pragma once
// The DashboardsThemes table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_DashboardsThemesSet : public CMPA_DashboardsThemesSetBase {
public:
    using CMPA_DashboardsThemesSetBase::CMPA_DashboardsThemesSetBase;

    // FALSE for an id no row has.
    BOOL IsMultiDashboard(int nId);
};
