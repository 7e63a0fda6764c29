#pragma once
// The configuration object of the room-pattern dashboard set. It keeps
// itself in the fixed DASHBOARDSSETS row of window type
// "WNDTYPE_NFW_ROOMPATTERN"; its dashboards come with the dashboard objects.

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
    // Only clears the modified marks.
    void Load(int nFlags) override;
    // Rewrites the fixed row when the table holds exactly one; with none or
    // several nothing is written (there is no row that is clearly ours).
    // Then the children.
    int Save() override;
    // The base values, then the control helper's lists.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CMorvexControlHelper m_controlHelper;
};

// The program's room patterns, null while there are none.
extern CMOMVX_RoomPatterns* g_pMOMVX_RoomPatterns;
