#pragma once
// The SubDevices table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_SubDevicesSet : public CMPA_SubDevicesSetBase {
public:
    using CMPA_SubDevicesSetBase::CMPA_SubDevicesSetBase;
};
