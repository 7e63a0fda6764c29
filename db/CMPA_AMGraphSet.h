#pragma once
// The AMGraph table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_AMGraphSet : public CMPA_AMGraphSetBase {
public:
    using CMPA_AMGraphSetBase::CMPA_AMGraphSetBase;

    // The highest ID in use; 0 for an empty table or a failed query.
    int GetLastId();
};
