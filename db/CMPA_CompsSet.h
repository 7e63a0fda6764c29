#pragma once
// The Components table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"
#include "model/CMorvexUnits.h"

class CMPA_CompsSet : public CMPA_CompsSetBase {
public:
    using CMPA_CompsSetBase::CMPA_CompsSetBase;

    // ID of a row of the type; -1 without one.
    int GetComponentId(LPCTSTR lpszType);
    // Visualization of the first row of the type; FALSE without one.
    BOOL GetVisualization(LPCTSTR lpszType);
    // Name of the row of the id; empty without one.
    CString GetComponentNameById(int nId);
    // The units of the row of the id (the current row for -1); the result
    // of reading the blob (FALSE and empty arrays for a damaged one).
    BOOL GetComponentUnits(int nId, CStringArray& names, CDoubleArray& factors);
    // Stores the units into the row of the id (the current row for -1),
    // which must exist. A failed store leaves the row in edit mode.
    BOOL SetComponentUnits(int nId, const CStringArray& names, const CDoubleArray& factors);
    // The factor of the first unit named so (any case); 1.0 without one.
    double GetUnitFactor(int nId, LPCTSTR lpszUnit);
};
