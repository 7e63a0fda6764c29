#pragma once
// The Languages table of the parameters database. Its query helpers are members of this class.

#include "db/generated/ParametersSets.h"

class CMPA_LanguagesSet : public CMPA_LanguagesSetBase {
public:
    using CMPA_LanguagesSetBase::CMPA_LanguagesSetBase;

    // Type of the first active row in Sort order; empty when none is active or the query fails.
    CString GetActiveLanguage();
    // Makes exactly the rows of the key (any case) active; an unknown key leaves none active.
    void SetActiveLanguage(LPCTSTR lpszType);
};
