#pragma once
// The DashboardsSets table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_DashboardsSetsSet : public CMPA_DashboardsSetsSetBase {
public:
    using CMPA_DashboardsSetsSetBase::CMPA_DashboardsSetsSetBase;

    // Leaves one default set for the sub-device and window: the first
    // default by ID, else the lowest ID. FALSE when there is no set.
    BOOL EnsureSingleDefault(LPCTSTR lpszSubDeviceType, LPCTSTR lpszWndType);
};
