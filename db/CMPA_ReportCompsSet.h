#pragma once
// The ReportComponents table of the parameters database. Its query helpers are members of this class; keys
// from outside are bound as parameters, never pasted into the SQL.

#include "db/generated/ParametersSets.h"

class CMPA_ReportCompsSet : public CMPA_ReportCompsSetBase {
public:
    using CMPA_ReportCompsSetBase::CMPA_ReportCompsSetBase;

    CString GetReportComponentName(LPCTSTR lpszType);
};
