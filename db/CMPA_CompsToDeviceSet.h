#pragma once
// The ComponentsToDevice table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_CompsToDeviceSet : public CMPA_CompsToDeviceSetBase {
public:
    using CMPA_CompsToDeviceSetBase::CMPA_CompsToDeviceSetBase;
};
