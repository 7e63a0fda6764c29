#pragma once
// The XYplot table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_XYplotSet : public CMPA_XYplotSetBase {
public:
    using CMPA_XYplotSetBase::CMPA_XYplotSetBase;

    // The highest ID in use; 0 for an empty table or a failed query.
    int GetLastId();
    // The plots of one sub-device type and person group, by ID; the row
    // count, or -1 after a reported database error.
    int OpenDefinitions(LPCTSTR lpszSubDeviceType, int nGroup);
};
