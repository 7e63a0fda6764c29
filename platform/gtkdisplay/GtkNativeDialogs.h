#pragma once
// GTK's own choosers for the framework's common dialogs. The GTK display
// installs them when it opens (display::SetNativeDialogs) and removes them
// when it closes.

#include "platform/display/NativeDialogs.h"

// The one instance; it lives as long as the program.
display::CNativeDialogs* GetGtkNativeDialogs();
