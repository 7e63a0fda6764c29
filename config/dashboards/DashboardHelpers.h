#pragma once
// Helpers of the dashboard controls: binding a presentation control to the
// data objects of the nearest owner that has some, sending a control's event
// to the other controls, and the lookup of the dashboard set that a window
// type shows.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMOControlEventSource;
class CMODashboardControl;
class CMOMVX_DashboardsSet;
class CMorvexObj;

// Clears what the control shows, then binds it through the data objects of
// the item's dashboard; when that binds nothing, through those of the
// dashboard set above; when still nothing, through those of the
// dashboard-sets collection above. FALSE when nothing was bound.
BOOL BindPresentationControlData(CMorvexObj* pItem, CMODashboardControl* pControl);

// An event of a control, turned into a message by the configured theme of
// the control's theme id and sent to every control of the dashboard above
// the control's item (the sender and its item filled in first); then the
// theme frees the event's block (made with malloc) or leaves it, as its
// FreeEventData says. Without a configured theme nothing is sent and the
// block stays the caller's. Answers the number of controls reached.
int SendControlEvent(const CMOControlEventSource& control, int nEvent, void** ppEventData, int nIndex);

// The default set of the window type (its two view numbers, the first in the
// low 32 bits) in the current working mode; null without a sets collection.
// The name takes no part in the lookup.
CMOMVX_DashboardsSet* GetDashboardSetForWindowType(ULONGLONG nWindowType, LPCTSTR lpszName);
