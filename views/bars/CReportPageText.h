#pragma once
// What the info bar shows of the report page: its page line. The report
// page gives it; the bar asks the frame's report page for it.

#include "platform/base/CString.h"

class CReportPageText {
public:
    virtual ~CReportPageText() = default;
    // "Page %d/%d": the current page counted from 1 and the page count.
    virtual CString GetReportPageText() const = 0;
};
