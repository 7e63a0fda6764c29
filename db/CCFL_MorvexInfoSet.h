#pragma once
// The _MORVEXINFO_ table of the calibration file. Its query helpers are members of this class.

#include "db/generated/CalibrationFileSets.h"

class CCFL_MorvexInfoSet : public CCFL_MorvexInfoSetBase {
public:
    using CCFL_MorvexInfoSetBase::CCFL_MorvexInfoSetBase;
};
