#pragma once
// What the person-file pages ask of the trainings bar: its context menus'
// commands (2868 to 2877), which the main frame's menus send to the page
// and the page hands on. The bar implements it beside CPFL_Bar.

#include "platform/base/WinTypes.h"

class CTrainingsBarLink {
public:
    virtual ~CTrainingsBarLink() = default;
    virtual void RunTrainingsCommand(UINT nId) = 0;
    // By the selection of the two grids.
    virtual BOOL IsTrainingsCommandEnabled(UINT nId) const = 0;
};
