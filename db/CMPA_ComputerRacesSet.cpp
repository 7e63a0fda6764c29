/*
 * Finds the highest race ID by sorting ascending and standing on the last row.
 */
#include "db/CMPA_ComputerRacesSet.h"

int CMPA_ComputerRacesSet::OpenAll()
{
    if (OpenSql("SELECT * FROM [COMPUTERRACES] ORDER BY ID") < 1)
        return 0;
    MoveLast();
    return m_ID;
}
