#pragma once
// The Components table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_CompsSet : public CMPA_CompsSetBase {
public:
    using CMPA_CompsSetBase::CMPA_CompsSetBase;
};
