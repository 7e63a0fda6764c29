#pragma once
// The RAMsToDevice table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_RAMsToDeviceSet : public CMPA_RAMsToDeviceSetBase {
public:
    using CMPA_RAMsToDeviceSetBase::CMPA_RAMsToDeviceSetBase;

    // DisplayActive of the first row of the module on the sub-device.
    BOOL GetDisplayActive(LPCTSTR lpszSubDeviceType, LPCTSTR lpszModuleType);
};
