#pragma once
// The AMGRAPH table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_AMGraphSet : public CMPA_AMGraphSetBase {
public:
    using CMPA_AMGraphSetBase::CMPA_AMGraphSetBase;
};
