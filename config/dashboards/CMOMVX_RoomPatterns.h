#pragma once
// The configuration object of the room-pattern dashboard set. It keeps
// itself in the fixed DASHBOARDSSETS row of window type
// "WNDTYPE_NFW_ROOMPATTERN", its dashboards in the row's Dashboards column
// in the dashboard sets' form.

#include "config/dashboards/CMOMVX_DashboardsSet.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "model/CMorvexObj.h"

class CMOMVX_RoomPatterns : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_RoomPatterns)

public:
    enum : int { TypeId = 1105 };

    // The first instance constructed becomes g_pMOMVX_RoomPatterns.
    CMOMVX_RoomPatterns();
    ~CMOMVX_RoomPatterns() override;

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

    // The dashboards the last Load read; null when it read none.
    const CMOMVX_DashboardsSet* GetReadDashboards() const { return m_bDashboardsRead ? &m_dashboards : nullptr; }

    CMorvexControlHelper m_controlHelper;

private:
    CMOMVX_DashboardsSet m_dashboards;
    BOOL m_bDashboardsRead = FALSE;
};

// The program's room patterns, null while there are none.
extern CMOMVX_RoomPatterns* g_pMOMVX_RoomPatterns;
