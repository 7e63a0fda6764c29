#pragma once
// The current sub-device: the SUBDEVICES row the program works with, which
// decides the models, zones and lists that apply. Its type key is kept in
// CurrentSubdeviceTypeKey (MorvexGlobals.h) beside the id.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The SUBDEVICES id of the current sub-device, -1 for none.
extern int CurrentSubdeviceId;

// Makes nId current: stores it in the setting Morvex_CurrentSubdevice, keeps
// its type key, has the main frame rebuild its title and broadcasts
// UPD_DATABASE_CHANGED to all frames. The current id again changes nothing.
// The reload flag is taken for the callers' sake and changes nothing here.
void SetCurrentSubdevice(int nId, BOOL bReload);

// The device type of the current sub-device, read from the database on
// every call; empty without a current sub-device.
CString GetCurrentSubdeviceType();
