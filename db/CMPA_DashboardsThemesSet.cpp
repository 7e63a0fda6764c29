/*
 * Looks a theme up by ID and reads its flag only after a row was found.
 */
#include "db/CMPA_DashboardsThemesSet.h"

BOOL CMPA_DashboardsThemesSet::IsMultiDashboard(int nId)
{
    const int nRows = OpenSql("SELECT * FROM [DASHBOARDSTHEMES] WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))});
    return nRows > 0 ? m_MultiDashboard : FALSE;
}
