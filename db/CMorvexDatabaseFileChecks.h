#pragma once
// The checks of the database files as the database classes make them,
// behind the interface through which the shared helpers reach them.

#include "db/CDatabaseFileChecks.h"

class CMorvexDatabaseFileChecks : public CDatabaseFileChecks {
public:
    std::unique_ptr<CSystemDatabase> OpenParametersDatabase(const CString& path) override;
    std::unique_ptr<CSystemDatabase> OpenPersonalsDatabase(const CString& path) override;
    // nExactVersion: the file must carry exactly the current version and
    // its contents are not examined (the templates); the version is always
    // checked.
    int CheckPersonalFile(const CString& path, int nShowErrors, int nExactVersion) override;
    int CheckRaceFile(const CString& path, int nShowErrors, int nExactVersion) override;
    void RemoveTemporaryFileEntry(const CString& path) override;
    void RemoveTemporaryRaceFileEntry(const CString& path) override;
};

// Installs the program's one CMorvexDatabaseFileChecks (start-up calls it;
// calling it again changes nothing) and returns it.
CDatabaseFileChecks* InstallDatabaseFileChecks();
