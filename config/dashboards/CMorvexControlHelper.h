#pragma once
// The objects that the controls of a dashboard can bind to: the persons
// whose analysis modules they show and the holders of statistics modules.
// The lists only point: the objects belong to the open files' models. The
// owners (dashboards, dashboard sets, dialogs, room patterns) fill them;
// binding a control only reads them.

#include "model/CMorvexObj.h"

class CMODashboardControl;
class CMOMVX_DashboardItem;

// Makes the item's data names fit its theme: a theme the item's control has
// no provider for becomes 0; for the themes that show modules, names that
// are no module key go, and an empty list gets the theme's default key.
// FALSE (nothing else changed) for a theme that shows no modules.
BOOL NormalizeDataNames(CMOMVX_DashboardItem& item);

class CMorvexControlHelper : public CObject {
    DECLARE_DYNAMIC(CMorvexControlHelper)

public:
    CMorvexControlHelper() = default;
    ~CMorvexControlHelper() override = default;
    CMorvexControlHelper(const CMorvexControlHelper&) = delete;
    CMorvexControlHelper& operator=(const CMorvexControlHelper&) = delete;

    // Both lists become copies of the other's (the pointers, not the objects).
    void Assign(const CMorvexControlHelper& other);
    void RemoveAll();

    // Normalises the item's data names; for a theme that shows modules the
    // control's data lists are emptied and filled anew with the modules the
    // names give under the first person or holder (one person's themes) or
    // under every person or holder (group and compare themes). A theme that
    // shows no modules leaves the lists as they are.
    void BindControl(CMOMVX_DashboardItem& item, CMODashboardControl& control) const;

    CMorvexObjArray m_persons;
    CMorvexObjArray m_statisticsHolders;
};
