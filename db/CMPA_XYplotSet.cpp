#include "db/CMPA_XYplotSet.h"

int CMPA_XYplotSet::GetLastId()
{
    if (OpenSql("SELECT * FROM [XYPLOT] ORDER BY ID") < 1)
        return 0;
    MoveLast();
    return static_cast<int>(m_ID);
}
