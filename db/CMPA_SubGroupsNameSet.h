#pragma once
// The SubGroupsName table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_SubGroupsNameSet : public CMPA_SubGroupsNameSetBase {
public:
    using CMPA_SubGroupsNameSetBase::CMPA_SubGroupsNameSetBase;
};
