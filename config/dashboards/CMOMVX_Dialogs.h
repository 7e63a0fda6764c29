#pragma once
// The dialog dashboards. The collection keeps itself in the fixed
// DASHBOARDSSETS row of window type "WNDTYPE_NFW_DIALOG"; the dashboards
// themselves come with the dashboard objects.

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
    // Only clears the modified marks.
    void Load(int nFlags) override;
    // Rewrites the fixed row when the table holds exactly one; with none or
    // several nothing is written (there is no row that is clearly ours).
    // Then the children.
    int Save() override;
    // The base values, then the control helper's lists.
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;
    int VisitChildren() override { return 1; }

    CMorvexControlHelper m_controlHelper;
};

// The program's dialogs collection, null while there is none.
extern CMOMVX_Dialogs* g_pMOMVX_Dialogs;

// Writes the fixed values of a dialogs or room-pattern row and the object's
// blob (content 4) into the one DASHBOARDSSETS row of the window type.
// FALSE when there is no such single row, or on an error, which is shown.
BOOL SaveFixedDashboardsSetRow(CMorvexObj* pObject, LPCTSTR lpszWndType);
