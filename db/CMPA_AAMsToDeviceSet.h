#pragma once
// The AAMSTODEVICE table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_AAMsToDeviceSet : public CMPA_AAMsToDeviceSetBase {
public:
    using CMPA_AAMsToDeviceSetBase::CMPA_AAMsToDeviceSetBase;
};
