#pragma once
// The Languages table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_LanguagesSet : public CMPA_LanguagesSetBase {
public:
    using CMPA_LanguagesSetBase::CMPA_LanguagesSetBase;
};
