#pragma once
// The control kinds of the program by control type id: the control class
// and the settings class that dashboards create for a type. Each row names
// its classes; a kind is registered once its classes are built.

#include "platform/base/WinTypes.h"

#include <span>

class CMOMVX_Controls;

struct ControlKindRow {
    int nTypeId;
    LPCSTR lpszControlClass;
    LPCSTR lpszSettingsClass;
};

std::span<const ControlKindRow> GetControlKinds();
// Registers the built kinds in both registries of the control types; a
// type registered already keeps its classes.
void RegisterControlKinds(CMOMVX_Controls& controls);
