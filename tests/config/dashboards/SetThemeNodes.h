#pragma once
// A theme below a dashboard set's own dashboard window type, as the set
// holds its themes once it is loaded as the default one.

#include "config/dashboards/CMOMVX_DashboardsSet.h"

inline CMOMVX_DashboardTheme* AddSetTheme(CMOMVX_DashboardsSet& set, int nId, LPCTSTR key)
{
    auto* pWndType = new CMOMVX_DashboardWndType;
    set.InsertChild(pWndType, -1, FALSE);
    auto* pTheme = new CMOMVX_DashboardTheme;
    pTheme->m_nID = nId;
    pTheme->m_strDashboardTheme = key;
    pWndType->InsertChild(pTheme, -1, FALSE);
    return pTheme;
}
