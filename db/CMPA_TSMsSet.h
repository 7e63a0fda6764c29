#pragma once
// The TSMs table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_TSMsSet : public CMPA_TSMsSetBase {
public:
    using CMPA_TSMsSetBase::CMPA_TSMsSetBase;
};
