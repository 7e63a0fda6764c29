#pragma once
// The GroupsName table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_GroupsNameSet : public CMPA_GroupsNameSetBase {
public:
    using CMPA_GroupsNameSetBase::CMPA_GroupsNameSetBase;
};
