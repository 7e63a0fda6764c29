#include "db/CAFL_SessionsSet.h"

int CAFL_SessionsSet::CountSessionsStartingAt(DATE dtStart)
{
    if (OpenSql("SELECT * FROM [SESSIONS]") <= 0)
        return 0;
    const COleDateTime start(dtStart);
    int count = 0;
    for (; !IsEOF(); MoveNext()) {
        if (m_StartDate == start)
            ++count;
    }
    return count;
}
