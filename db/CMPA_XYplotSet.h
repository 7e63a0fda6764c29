#pragma once
// The XYPLOT table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_XYplotSet : public CMPA_XYplotSetBase {
public:
    using CMPA_XYplotSetBase::CMPA_XYplotSetBase;
};
