/*
 * Loads the whole table in ascending order, so the last row carries the highest ID.
 */
#include "db/CMPA_TrainingsSet.h"

int CMPA_TrainingsSet::OpenAll()
{
    if (OpenSql("SELECT * FROM [TRAININGS] ORDER BY ID") < 1)
        return 0;
    MoveLast();
    return m_ID;
}
