#pragma once
// What the views of the session calendar need from the control that holds
// them: whose files to show and through which filter, where notifications
// go, and the window's timers and mouse capture.

#include "platform/base/COleDateTime.h"
#include "platform/base/WinTypes.h"

class CMBigCalFilter;

class CMBigCalHost {
public:
    virtual ~CMBigCalHost() = default;

    virtual LONG GetPersonId() const = 0;
    virtual const CMBigCalFilter& GetFilter() const = 0;
    // One of WM_CAL_DATE_PICKED + 0..3 to the owner, else the parent, with
    // the high and low 32 bits of the date's whole OLE day number.
    virtual void PostDateToOwner(UINT nMessage, const COleDateTime& date) = 0;
    // WM_CAL_PERIOD_CHANGED to the control: a view shows another period.
    virtual void NotifyViewChanged() = 0;
    // The control's timer of a held arrow.
    virtual void StartArrowTimer(UINT_PTR nId, UINT nElapse) = 0;
    virtual void CaptureViewMouse() = 0;
    virtual void RestoreViewMouse() = 0;
};
