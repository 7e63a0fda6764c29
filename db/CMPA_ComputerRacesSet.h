#pragma once
// The COMPUTERRACES table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_ComputerRacesSet : public CMPA_ComputerRacesSetBase {
public:
    using CMPA_ComputerRacesSetBase::CMPA_ComputerRacesSetBase;

    // Every row in ID order, the set on the last; answers its ID (the highest in use), 0 when
    // the table is empty or the query fails.
    int OpenAll();
};
