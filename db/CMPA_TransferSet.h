#pragma once
// The Transfer table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_TransferSet : public CMPA_TransferSetBase {
public:
    using CMPA_TransferSetBase::CMPA_TransferSetBase;
};
