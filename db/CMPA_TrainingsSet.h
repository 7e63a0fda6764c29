#pragma once
// The TRAININGS table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_TrainingsSet : public CMPA_TrainingsSetBase {
public:
    using CMPA_TrainingsSetBase::CMPA_TrainingsSetBase;

    // Every row in ID order, the set on the last; answers its ID (the highest in use), 0 when
    // the table is empty or the query fails.
    int OpenAll();
};
