#pragma once
// Settings of the installation rather than of the user's work, such as the
// passwords of the databases (which cannot live in the files they unlock).
// They are kept in the registry file, whose mode is 0600, under
// HKEY_LOCAL_MACHINE\Software\Morvex\Installation. The code that owns a
// setting declares its name and default; this layer only stores them.
// Values may be secrets: never log or show them.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The stored value, or the default when there is none (which is not
// written). A NULL default gives "".
CString AfxGetInstallationString(LPCTSTR lpszName, LPCTSTR lpszDefault);
// A NULL value removes the setting, so the default applies again. FALSE
// for an empty name or when the save failed.
BOOL AfxSetInstallationString(LPCTSTR lpszName, LPCTSTR lpszValue);
// Stores the value unless the setting holds one already (which is kept):
// a default in use becomes the installation's own. FALSE when nothing is
// stored afterwards.
BOOL AfxKeepInstallationString(LPCTSTR lpszName, LPCTSTR lpszValue);
