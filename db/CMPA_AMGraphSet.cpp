/*
 * Reads the highest ID from the last row of an ascending sort.
 */
#include "db/CMPA_AMGraphSet.h"

int CMPA_AMGraphSet::GetLastId()
{
    if (OpenSql("SELECT * FROM [AMGRAPH] ORDER BY ID") < 1)
        return 0;
    MoveLast();
    return static_cast<int>(m_ID);
}
