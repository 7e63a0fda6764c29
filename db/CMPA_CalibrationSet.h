#pragma once
// The Calibration table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_CalibrationSet : public CMPA_CalibrationSetBase {
public:
    using CMPA_CalibrationSetBase::CMPA_CalibrationSetBase;

    // ID of a row of the type; -1 without one.
    int GetCalibrationId(LPCTSTR lpszType);
    // Name and display title of the row of the id; empty without one.
    CString GetCalibrationName(int nId);
    CString GetTextById(int nId);
};
