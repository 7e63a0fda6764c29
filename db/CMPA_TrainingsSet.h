#pragma once
// The TRAININGS table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_TrainingsSet : public CMPA_TrainingsSetBase {
public:
    using CMPA_TrainingsSetBase::CMPA_TrainingsSetBase;
};
