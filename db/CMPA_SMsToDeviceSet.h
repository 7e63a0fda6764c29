#pragma once
// The SMsToDevice table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_SMsToDeviceSet : public CMPA_SMsToDeviceSetBase {
public:
    using CMPA_SMsToDeviceSetBase::CMPA_SMsToDeviceSetBase;

    // AMType_STR of a row of the module on the sub-device; empty without one.
    CString GetAMTypeStr(LPCTSTR lpszSubDeviceType, LPCTSTR lpszSMType);
};
