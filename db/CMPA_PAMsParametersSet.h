#pragma once
// The PAMSPARAMETERS table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_PAMsParametersSet : public CMPA_PAMsParametersSetBase {
public:
    using CMPA_PAMsParametersSetBase::CMPA_PAMsParametersSetBase;
};
