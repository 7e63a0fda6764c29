#pragma once
// The Transfer table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_TransferSet : public CMPA_TransferSetBase {
public:
    using CMPA_TransferSetBase::CMPA_TransferSetBase;

    // Sort of the first row (counted from 1), 0 when there is no row or the
    // query fails; the set stays on the rows in ID order.
    int OpenForDeviceType(LPCTSTR lpszDeviceType, LPCTSTR lpszType, BOOL bShowError = TRUE);
};
