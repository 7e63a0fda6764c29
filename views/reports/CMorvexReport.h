#pragma once
// The base of the report writers. A writer is made for one build and
// thrown away; what it builds stays in the CReport.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CMorvexReport {
public:
    virtual ~CMorvexReport() = default;

    // The component keys to write, in ID order, from the rows of
    // [REPORTCOMPONENTSTODEVICE] of the device type and report type
    // ("PERSONALFILE", "RACEFILE"): a Level-1 row opens a group and is
    // written when used; a row of a higher level only when it and its group
    // are used; rows of Level 0 or below, and items before the first group,
    // never. A failing query shows DAO's error box and gives none.
    static std::vector<CString> SelectComponents(LPCTSTR lpszDeviceType, LPCTSTR lpszType);
};
