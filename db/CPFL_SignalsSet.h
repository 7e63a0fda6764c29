#pragma once
// The Signals table of the personal file. Its query helpers are members of this class.

#include "db/generated/PersonalFileSets.h"

class CPFL_SignalsSet : public CPFL_SignalsSetBase {
public:
    using CPFL_SignalsSetBase::CPFL_SignalsSetBase;
};
