#pragma once
// The AMXYplot table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_AMXYplotSet : public CMPA_AMXYplotSetBase {
public:
    using CMPA_AMXYplotSetBase::CMPA_AMXYplotSetBase;

    // The highest ID in use; 0 for an empty table or a failed query.
    int GetLastId();
};
