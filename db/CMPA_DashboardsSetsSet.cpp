/*
 * Repairs the default flag in two passes: a walk keeps the first default and clears the flag on
 * the rows after it, then a second query marks a row if the walk met no default.
 */
#include "db/CMPA_DashboardsSetsSet.h"

BOOL CMPA_DashboardsSetsSet::EnsureSingleDefault(LPCTSTR lpszSubDeviceType, LPCTSTR lpszWndType)
{
    static constexpr LPCTSTR kSql =
        "SELECT * FROM [DASHBOARDSSETS] WHERE SUBDEVICETYPE = ?1 AND WNDTYPE = ?2 ORDER BY ID";
    const std::vector<COleVariant> params{COleVariant(lpszSubDeviceType), COleVariant(lpszWndType)};
    if (OpenSql(kSql, params) < 1)
        return FALSE;

    BOOL bSeenDefault = FALSE;
    while (!IsEOF()) {
        if (bSeenDefault) {
            Edit();
            SetFieldIfExists("Default", "0", FALSE);
            if (CanUpdate())
                Update();
        } else if (m_Default) {
            bSeenDefault = TRUE;
        }
        MoveNext();
    }
    // The walk ended past the last row, so the query runs again to stand on the lowest ID.
    if (!bSeenDefault && OpenSql(kSql, params) >= 1) {
        Edit();
        SetFieldIfExists("Default", "1", FALSE);
        if (CanUpdate())
            Update();
    }
    return TRUE;
}
