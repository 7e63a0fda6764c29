#pragma once
// What the frame and the report control panel ask of a person-file frame's
// report page, which is a scroll view and no person-file page.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CReportPageLink {
public:
    virtual ~CReportPageLink() = default;
    virtual UINT GetPageMenuId() const = 0;
    // -2: only while the report page is the active frame's current page.
    virtual void ReloadReportPage(LONGLONG nSelector) = 0;
    // The panel's "Prev page" and "Next page".
    virtual void PreviousPageCommand() = 0;
    virtual void NextPageCommand() = 0;
    // "Page %d/%d".
    virtual CString GetPageLabel() const = 0;
};
