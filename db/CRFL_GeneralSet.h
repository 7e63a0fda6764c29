#pragma once
// The General table of the race file. Its query helpers are members of this class.

#include "db/generated/RaceFileSets.h"

class CRFL_GeneralSet : public CRFL_GeneralSetBase {
public:
    using CRFL_GeneralSetBase::CRFL_GeneralSetBase;
};
