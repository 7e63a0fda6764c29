#pragma once
// The _MorvexParametersInfo_ table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_MorvexParametersInfoSet : public CMPA_MorvexParametersInfoSetBase {
public:
    using CMPA_MorvexParametersInfoSetBase::CMPA_MorvexParametersInfoSetBase;

    // Value of the first row of the description; empty when none (errors shown).
    CString GetInfoValue(LPCTSTR lpszDescription);
};
