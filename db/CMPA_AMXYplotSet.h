#pragma once
// The AMXYplot table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_AMXYplotSet : public CMPA_AMXYplotSetBase {
public:
    using CMPA_AMXYplotSetBase::CMPA_AMXYplotSetBase;
};
