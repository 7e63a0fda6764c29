#pragma once
// The COMPUTERRACES table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_ComputerRacesSet : public CMPA_ComputerRacesSetBase {
public:
    using CMPA_ComputerRacesSetBase::CMPA_ComputerRacesSetBase;
};
