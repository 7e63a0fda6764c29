/*
 * Sorts by ID ascending and takes the last row's ID.
 */
#include "db/CMPA_AMXYplotSet.h"

int CMPA_AMXYplotSet::GetLastId()
{
    if (OpenSql("SELECT * FROM [AMXYPLOT] ORDER BY ID") < 1)
        return 0;
    MoveLast();
    return static_cast<int>(m_ID);
}
