#pragma once
// The AAMsToDevice table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_AAMsToDeviceSet : public CMPA_AAMsToDeviceSetBase {
public:
    using CMPA_AAMsToDeviceSetBase::CMPA_AAMsToDeviceSetBase;

    // The module paired with the other one on the sub-device (first row).
    CString GetAMType(LPCTSTR lpszSubDeviceType, LPCTSTR lpszSMType);
    CString GetSMType(LPCTSTR lpszSubDeviceType, LPCTSTR lpszAMType);
};
