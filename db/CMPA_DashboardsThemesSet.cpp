#include "db/CMPA_DashboardsThemesSet.h"

BOOL CMPA_DashboardsThemesSet::IsMultiDashboard(int nId)
{
    OpenSql("SELECT * FROM [DASHBOARDSTHEMES] WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))});
    return m_MultiDashboard;
}
