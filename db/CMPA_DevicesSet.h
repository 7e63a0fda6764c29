#pragma once
// The Devices table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_DevicesSet : public CMPA_DevicesSetBase {
public:
    using CMPA_DevicesSetBase::CMPA_DevicesSetBase;
};
