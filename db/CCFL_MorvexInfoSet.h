#pragma once
// The _MORVEXINFO_ table of the calibration file. Its query helpers are members of this class.

#include "db/generated/CalibrationFileSets.h"

class CCFL_MorvexInfoSet : public CCFL_MorvexInfoSetBase {
public:
    using CCFL_MorvexInfoSetBase::CCFL_MorvexInfoSetBase;

    // The value of the "_Version_" row, the row added when missing. A
    // database error throws CDaoException* to the caller, whose
    // transaction it belongs to.
    void SetVersion(LPCTSTR lpszVersion);
};
