#pragma once
// The names a script may use without defining them: the window, dialog and
// control style bits, the standard dialog ids, virtual keys and language
// ids that the platform's own headers define. Scripts written for Windows
// get these from <windows.h> and <commctrl.h>, which have no counterpart here.

#include <optional>
#include <string>

std::optional<long long> RcBuiltinValue(const std::string& name);
