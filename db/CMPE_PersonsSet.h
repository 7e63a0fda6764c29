#pragma once
// The PERSONS table of the personals database. Its query helpers are members of this class.

#include "db/generated/PersonalsSets.h"

class CMPE_PersonsSet : public CMPE_PersonsSetBase {
public:
    using CMPE_PersonsSetBase::CMPE_PersonsSetBase;
};
