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

template <class TDatabase>
class CSystemDatabaseOf : public CDatabaseFileChecks::CSystemDatabase {
public:
    explicit CSystemDatabaseOf(const CString& path) : m_db(path) {}
    int Check(int nShowErrors) override { return m_db.Check(nShowErrors); }
    int CheckVersion(int nShowErrors) override { return m_db.CheckVersion(nShowErrors); }

private:
    TDatabase m_db;
};

} // namespace

std::unique_ptr<CDatabaseFileChecks::CSystemDatabase> CMorvexDatabaseFileChecks::OpenParametersDatabase(
    const CString& path)
{
    return std::make_unique<CSystemDatabaseOf<CDB_MorvexParameters>>(path);
}

std::unique_ptr<CDatabaseFileChecks::CSystemDatabase> CMorvexDatabaseFileChecks::OpenPersonalsDatabase(
    const CString& path)
{
    return std::make_unique<CSystemDatabaseOf<CDB_MorvexPersonals>>(path);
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
