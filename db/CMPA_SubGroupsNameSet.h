#pragma once
// The SubGroupsName table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_SubGroupsNameSet : public CMPA_SubGroupsNameSetBase {
public:
    using CMPA_SubGroupsNameSetBase::CMPA_SubGroupsNameSetBase;

    // Group, sub-group and filter of the first row of the id; FALSE, outputs untouched, without one.
    BOOL GetSubGroupById(int nId, int& nGroup, int& nSubGroup, int& nFilter);
};
