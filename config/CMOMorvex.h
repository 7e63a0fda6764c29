#pragma once
// The configuration half of the object tree: owns every configuration
// collection, creates them in a fixed order and reloads the groups that
// depend on the tables or on the working mode.

#include "config/CMOMVX_WorkingModes.h"
#include "model/CMorvexObj.h"

class CMOMorvex : public CMorvexObj, public CWorkingModeReloader {
    DECLARE_DYNCREATE(CMOMorvex)

public:
    enum : int { TypeId = 1000 };

    // Child positions, in the order Init creates them.
    enum ChildIndex : int {
        Colors = 0,
        WndTypes,
        Levels,
        SportConnection,
        Units,
        SoftwarePackages,
        WorkingModes,
        Communications,
        Controls,
        ControlFamilies,
        ControlThemes,
        SplitsFamilies,
        ZonesFamilies,
        Layouts,
        Dialogs,
        RoomPatterns,
        DashboardsSets,
        Devices,
        AMStatTypes,
        Trainings,
        ComputerRaces,
        Errors,
        Languages,
        Setup,
        ChildCount
    };
    static const int ChildTypeIds[ChildCount];

    CMOMorvex();
    ~CMOMorvex() override;

    // Creates the collections in index order; at Errors it takes in the
    // program's error list, which start-up made before the databases were
    // checked (made here only when start-up did not).
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Loads nothing: the collections fill themselves through their own
    // reloads; only the modified marks of the whole subtree are cleared.
    void Load(int nFlags) override;

    // The collections rebuilt from fixed tables and the parameters
    // database, then one refill of the configuration tree view.
    void ReloadConfiguration();
    // The control types with their styles, then the control families; at
    // start-up before anything asks for a style.
    void ReloadControlStyles();
    // The collections that depend on the working mode, then one refill.
    // A change of working mode asks for it (the root installs itself as the
    // working modes' reloader while it lives).
    void ReloadModeDependent() override;
};

// Set by the construction, cleared by the destruction.
extern CMOMorvex* g_pMOMorvex;
