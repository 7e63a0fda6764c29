#pragma once
// The ReportComponents table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_ReportCompsSet : public CMPA_ReportCompsSetBase {
public:
    using CMPA_ReportCompsSetBase::CMPA_ReportCompsSetBase;
};
