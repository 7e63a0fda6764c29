#pragma once
// What the control-panel bars ask of their pages beyond the views' links
// (which the pages implement too): the bars lie below the pages' dialogs
// and reach a page through these and the roll-up container only.

class CAMStatPultPageLink {
public:
    virtual ~CAMStatPultPageLink() = default;
    // Before the zones editor: the module list's current and top row.
    virtual void RememberModuleRow() = 0;
    // After it: back to the remembered row, and its module taken again.
    virtual void ReturnToRememberedModuleRow() = 0;
};

class CPolarPultPageLink {
public:
    virtual ~CPolarPultPageLink() = default;
    // The polar list or the module properties filled again.
    virtual void RefillPolarPage() = 0;
};
