#pragma once
// The RAMSTODEVICE table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_RAMsToDeviceSet : public CMPA_RAMsToDeviceSetBase {
public:
    using CMPA_RAMsToDeviceSetBase::CMPA_RAMsToDeviceSetBase;
};
