#pragma once
// What the person-file commands ask of the computer-race bar. The bar
// implements it beside CPFL_Bar; the frame's getter gives a CPFL_Bar, which
// a caller casts to this (null while the bar is not in the program).

#include "platform/base/WinTypes.h"

class CComputerRaceBarLink {
public:
    virtual ~CComputerRaceBarLink() = default;
    // TRUE from START to STOP.
    virtual BOOL IsRaceRunning() const = 0;
};
