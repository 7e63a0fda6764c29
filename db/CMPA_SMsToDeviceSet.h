#pragma once
// The SMSTODEVICE table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_SMsToDeviceSet : public CMPA_SMsToDeviceSetBase {
public:
    using CMPA_SMsToDeviceSetBase::CMPA_SMsToDeviceSetBase;
};
