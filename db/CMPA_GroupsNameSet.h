#pragma once
// The GroupsName table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_GroupsNameSet : public CMPA_GroupsNameSetBase {
public:
    using CMPA_GroupsNameSetBase::CMPA_GroupsNameSetBase;

    // The groups of the sub-device by number, for the caller to walk.
    int OpenForSubDevice(LPCTSTR lpszSubDeviceType);
    // Name of the group; empty without one.
    CString GetGroupName(LPCTSTR lpszSubDeviceType, int nGroup);
};
