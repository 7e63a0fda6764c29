#pragma once
// The PAMsParameters table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_PAMsParametersSet : public CMPA_PAMsParametersSetBase {
public:
    using CMPA_PAMsParametersSetBase::CMPA_PAMsParametersSetBase;

    // Value of the first row of the analysis parameter (by its code); 0 without one.
    double GetParameterValue(LPCTSTR lpszSubDeviceType, int nParameterCode);
};
