#pragma once
// The Calibration table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_CalibrationSet : public CMPA_CalibrationSetBase {
public:
    using CMPA_CalibrationSetBase::CMPA_CalibrationSetBase;
};
