#pragma once
// Two helpers of the dashboard controls: binding a presentation control to
// the data objects of the nearest owner that has some, and the lookup of
// the dashboard set that a window type shows.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMODashboardControl;
class CMOMVX_DashboardsSet;
class CMorvexObj;

// Clears what the control shows, then binds it through the data objects of
// the item's dashboard; when that binds nothing, through those of the
// dashboard set above; when still nothing, through those of the
// dashboard-sets collection above. FALSE when nothing was bound.
BOOL BindPresentationControlData(CMorvexObj* pItem, CMODashboardControl* pControl);

// The default set of the window type (its two view numbers, the first in the
// low 32 bits) in the current working mode; null without a sets collection.
// The name takes no part in the lookup.
CMOMVX_DashboardsSet* GetDashboardSetForWindowType(ULONGLONG nWindowType, LPCTSTR lpszName);
