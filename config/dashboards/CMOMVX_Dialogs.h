#pragma once
// The dialog dashboards. The collection keeps itself in the fixed
// DASHBOARDSSETS row of window type "WNDTYPE_NFW_DIALOG", its dashboards in
// the row's Dashboards column in the dashboard sets' form.

#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "model/CMorvexObj.h"

class CMOMVX_Dialogs : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Dialogs)

public:
    enum : int { TypeId = 1104 };

    // The first instance constructed becomes g_pMOMVX_Dialogs.
    CMOMVX_Dialogs();
    ~CMOMVX_Dialogs() override;

    // Frozen (never marked modified), then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Reads the dashboards of the fixed row and clears the modified marks.
    void Load(int nFlags) override;
    // Rewrites the fixed row (SaveFixedDashboardsSetRow), then the
    // children. 1 when the row took what the collection holds, 0 (the user
    // told) when not.
    int Save() override;
    // The base values, then the control helper's lists and the dashboards.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    int VisitChildren() override { return 1; }

    // The dashboards the last Load read, all kept aside (no themes below);
    // null when it read none (no single row, no column, a damaged column).
    const CMOMVX_DashboardsSet* GetReadDashboards() const { return m_bDashboardsRead ? &m_dashboards : nullptr; }

    CMorvexControlHelper m_controlHelper;

private:
    CMOMVX_DashboardsSet m_dashboards;
    BOOL m_bDashboardsRead = FALSE;
};

// The program's dialogs collection, null while there is none.
extern CMOMVX_Dialogs* g_pMOMVX_Dialogs;

// Reads the Dashboards column of the one DASHBOARDSSETS row of the window
// type into the store. FALSE (the store as it was) when there is no such
// single row, no such column or the column does not read whole.
BOOL LoadFixedDashboardsSetRow(CMOMVX_DashboardsSet& dashboards, LPCTSTR lpszWndType);
// Writes the fixed values of a dialogs or room-pattern row into the one
// DASHBOARDSSETS row of the window type, and the dashboards read from it
// into its Dashboards column; without them (never read, or not readable)
// the column keeps what it has. TRUE when the row took them, or when there
// is no single row and there are no dashboards to keep; FALSE on an error
// or with dashboards that found no row, either shown.
BOOL SaveFixedDashboardsSetRow(const CMOMVX_DashboardsSet* pDashboards, LPCTSTR lpszWndType);
