/*
 * Holds the program-wide pointer to the installed checks; installing returns the previous one, so
 * a caller can restore it.
 */
#include "db/CDatabaseFileChecks.h"

namespace {

CDatabaseFileChecks* g_pDatabaseFileChecks = nullptr;

} // namespace

CDatabaseFileChecks* GetDatabaseFileChecks()
{
    return g_pDatabaseFileChecks;
}

CDatabaseFileChecks* SetDatabaseFileChecks(CDatabaseFileChecks* pChecks)
{
    CDatabaseFileChecks* previous = g_pDatabaseFileChecks;
    g_pDatabaseFileChecks = pChecks;
    return previous;
}
