#pragma once
// The General table of the personal file. Its query helpers are members of this class.

#include "db/generated/PersonalFileSets.h"

class CPFL_GeneralSet : public CPFL_GeneralSetBase {
public:
    using CPFL_GeneralSetBase::CPFL_GeneralSetBase;
};
