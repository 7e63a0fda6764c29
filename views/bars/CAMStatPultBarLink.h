#pragma once
// What the statistics page asks of its control-panel bar: the panel's
// module list refilled and focused. The bar implements it beside CPFL_Bar;
// the page casts the frame's GetAMStatPultBar() to it (null while the bar
// is not in the program). The panel itself chooses the module and calls
// CPFL_View_AMStat::SetCurrentModule, then broadcasts UPD_AMSTAT_CHANGED.

class CAMStatPultBarLink {
public:
    virtual ~CAMStatPultBarLink() = default;
    // The group filter and the module list filled again.
    virtual void RefreshFilterAndModules() = 0;
    virtual void FocusModuleList() = 0;
};
