#pragma once
// The _MorvexPersonalsInfo_ table of the personals database. Its query helpers are members of this class.

#include "db/generated/PersonalsSets.h"

class CMPE_MorvexPersonalsInfoSet : public CMPE_MorvexPersonalsInfoSetBase {
public:
    using CMPE_MorvexPersonalsInfoSetBase::CMPE_MorvexPersonalsInfoSetBase;

    // Value of the first row of the description; empty when none (errors shown).
    CString GetInfoValue(LPCTSTR lpszDescription);
};
