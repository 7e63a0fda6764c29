#pragma once
// The TRAININGCOMPONENTSTODEVICE table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_TrainingComponentsToDeviceSet : public CMPA_TrainingComponentsToDeviceSetBase {
public:
    using CMPA_TrainingComponentsToDeviceSetBase::CMPA_TrainingComponentsToDeviceSetBase;
};
