#pragma once
// The FLs table of the personals database. Its query helpers are members of this class.

#include "db/generated/PersonalsSets.h"

class CMPE_FLsSet : public CMPE_FLsSetBase {
public:
    using CMPE_FLsSetBase::CMPE_FLsSetBase;
};
