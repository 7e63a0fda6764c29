#pragma once
// The dashboard sets of the current sub-device: one copy of every window
// type of the working mode, the DASHBOARDSSETS rows of that window type
// below it, and below the default set only its dashboard window type with
// the themes of DASHBOARDSTHEMES.

#include "config/dashboards/CMorvexControlHelper.h"
#include "model/CMorvexObj.h"

class CMPA_DashboardsSetsSet;
class CMOMVX_DashboardsSet;

class CMOMVX_DashboardsSets : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_DashboardsSets)

public:
    enum : int { TypeId = 2505 };

    // The first instance becomes g_pMOMVX_DashboardsSets.
    CMOMVX_DashboardsSets();
    ~CMOMVX_DashboardsSets() override;

    // --- Added virtual operations ------------------------------------------
    // Saves every set but those of the dialog and room-pattern window types.
    // FALSE when a set's save failed (each failure was shown).
    virtual BOOL SaveAll(BOOL bForce);

    // The tree load of the configuration root: clears the modified marks only.
    void Load(int nFlags) override;
    // Copies the control helper's lists too.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Rebuilds the tree from the parameters database for the current
    // sub-device, with the window types that take part in the working mode.
    void LoadForMode(int nWorkingMode);
    // Replaces the set's children by the dashboard window types of its
    // window type (those of the mode mask) with their themes; the themes'
    // current dashboards come from the current row of pSetsRow.
    void LoadSetThemes(CMPA_DashboardsSetsSet* pSetsRow, CMOMVX_DashboardsSet* pSet, int nModeMask);
    // LoadForMode with the current working mode.
    void Reload(BOOL bRefillTree);
    // The default set of the window type of these view numbers in the
    // current working mode, or null.
    CMOMVX_DashboardsSet* GetDefaultSet(int nView1, int nView2) const;

    CMorvexControlHelper& GetControlHelper() { return m_controlHelper; }

private:
    CMorvexControlHelper m_controlHelper;
};

// The first instance constructed; cleared when that instance goes.
extern CMOMVX_DashboardsSets* g_pMOMVX_DashboardsSets;
