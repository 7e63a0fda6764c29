#include "db/CMorvexDatabaseFileChecks.h"

#include "db/CDB_MorvexParameters.h"
#include "db/CDB_MorvexPersonals.h"
#include "db/CDB_PFL.h"
#include "db/CDB_RFL.h"

namespace {

// The index upkeep works on the program-wide personals sets, never on a
// connection of its own: the object is made on no file, so it holds none
// (the personals database is open for the whole run and could not be
// opened exclusively anyway).
CDB_MorvexPersonals PersonalsIndex()
{
    return CDB_MorvexPersonals("");
}

} // namespace

int CMorvexDatabaseFileChecks::CheckParametersDatabase(const CString& path, int nShowErrors)
{
    CDB_MorvexParameters db(path);
    return db.Check(nShowErrors);
}

int CMorvexDatabaseFileChecks::CheckParametersDatabaseVersion(const CString& path, int nShowErrors)
{
    CDB_MorvexParameters db(path);
    return db.CheckVersion(nShowErrors);
}

int CMorvexDatabaseFileChecks::CheckPersonalsDatabase(const CString& path, int nShowErrors)
{
    CDB_MorvexPersonals db(path);
    return db.Check(nShowErrors);
}

int CMorvexDatabaseFileChecks::CheckPersonalsDatabaseVersion(const CString& path, int nShowErrors)
{
    CDB_MorvexPersonals db(path);
    return db.CheckVersion(nShowErrors);
}

int CMorvexDatabaseFileChecks::CheckPersonalFile(const CString& path, int nShowErrors, int nExactVersion)
{
    CDB_PFL db(path, nExactVersion != 0);
    return db.CheckFile(TRUE, nShowErrors != 0);
}

int CMorvexDatabaseFileChecks::CheckRaceFile(const CString& path, int nShowErrors, int nExactVersion)
{
    CDB_RFL db(path, nExactVersion != 0);
    return db.CheckFile(TRUE, nShowErrors != 0);
}

void CMorvexDatabaseFileChecks::RemoveTemporaryFileEntry(const CString& path)
{
    PersonalsIndex().RemovePersonalFileFromDatabase(path);
}

void CMorvexDatabaseFileChecks::RemoveTemporaryRaceFileEntry(const CString& path)
{
    PersonalsIndex().RemoveRaceFileFromDatabase(path);
}

CDatabaseFileChecks* InstallDatabaseFileChecks()
{
    static CMorvexDatabaseFileChecks checks;
    SetDatabaseFileChecks(&checks);
    return &checks;
}
