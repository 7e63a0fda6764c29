/*
 * Serves plot definitions in ID order and finds the highest ID by stepping to the last row.
 */
#include "db/CMPA_XYplotSet.h"

int CMPA_XYplotSet::GetLastId()
{
    if (OpenSql("SELECT * FROM [XYPLOT] ORDER BY ID") < 1)
        return 0;
    MoveLast();
    return static_cast<int>(m_ID);
}

int CMPA_XYplotSet::OpenDefinitions(LPCTSTR lpszSubDeviceType, int nGroup)
{
    // GROUP is an SQL keyword, so the column name needs its brackets.
    return OpenSql("SELECT * FROM [XYPLOT] WHERE (SUBDEVICETYPE = ?1 AND [GROUP] = ?2) ORDER BY ID",
                   {COleVariant(lpszSubDeviceType), COleVariant(static_cast<LONG>(nGroup))});
}
