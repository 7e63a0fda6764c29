#pragma once
// The Signals table of the personal file. Its query helpers are members of this class.

#include "db/CCalibrationCoefs.h"
#include "db/generated/PersonalFileSets.h"

#include <vector>

class CPFL_SignalsSet : public CPFL_SignalsSetBase {
public:
    using CPFL_SignalsSetBase::CPFL_SignalsSetBase;

    // Appends the current row's calibration coefficients to the array (a
    // value that is not finite as 1.0). A damaged blob throws
    // CArchiveException*.
    BOOL GetCalibrationCoefs(CCalibrationValues& coefficients);
    // Writes the values into the CalibrationCoefs column of the edit row;
    // the caller has called Edit or AddNew and calls Update.
    BOOL SetCalibrationCoefs(const CCalibrationValues& coefficients);
    // The component types of one session's rows in ID order, as
    // OpenSql("SELECT * FROM [SIGNALS] WHERE SESSIONID = n ORDER BY ID")
    // would walk them: their count, or -1 (the error shown when asked)
    // where that query fails. Reads none of the rows' blobs, which hold
    // megabytes an hour; the set itself is left closed.
    int ReadSessionTypes(int nSessionId, std::vector<CString>& types, BOOL bShowError = TRUE);
};
