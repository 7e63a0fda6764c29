#pragma once
// The checks of the database files and the index upkeep of temporary files
// that the database classes provide (CDB_MorvexParameters, CDB_MorvexPersonals,
// CDB_PFL, CDB_RFL). The helpers of DatabaseFileHelpers.h reach them only
// through this interface, so they work before those classes exist. Until an
// implementation is installed there is none, and everything that needs a
// check fails: no file passes unchecked.

#include "platform/base/CString.h"

#include <memory>

class CDatabaseFileChecks {
public:
    virtual ~CDatabaseFileChecks() = default;

    // A system database opened for its start-up check: it holds the file
    // exclusively until it goes, and all its checks run on that one open
    // (each open of an encrypted file costs its key set-up and schema read).
    class CSystemDatabase {
    public:
        virtual ~CSystemDatabase() = default;
        // CDB_MorvexParameters::Check or CDB_MorvexPersonals::Check: 1 when
        // every check passes. nShowErrors 1 sends the findings to the errors
        // dialog.
        virtual int Check(int nShowErrors) = 0;
        // Their CheckVersion: non-zero when the stored version is accepted.
        virtual int CheckVersion(int nShowErrors) = 0;
    };
    // A file that cannot be opened still gives an object, whose checks fail.
    virtual std::unique_ptr<CSystemDatabase> OpenParametersDatabase(const CString& path) = 0;
    virtual std::unique_ptr<CSystemDatabase> OpenPersonalsDatabase(const CString& path) = 0;

    // CDB_PFL::CheckFile and CDB_RFL::CheckFile: the full check of one
    // personal or race file, version included; non-zero when it passes.
    // nExactVersion (the templates) demands exactly the current version and
    // skips the content checks.
    virtual int CheckPersonalFile(const CString& path, int nShowErrors, int nExactVersion) = 0;
    virtual int CheckRaceFile(const CString& path, int nShowErrors, int nExactVersion) = 0;

    // Removes the personals-database index entry of a temporary personal
    // file (its FLs row) or race file (its RFLs row); called before the
    // file itself goes.
    virtual void RemoveTemporaryFileEntry(const CString& path) = 0;
    virtual void RemoveTemporaryRaceFileEntry(const CString& path) = 0;
};

// The installed checks, or nullptr when none are.
CDatabaseFileChecks* GetDatabaseFileChecks();
// Installs the checks (not owned; nullptr removes them) and returns the previous ones.
CDatabaseFileChecks* SetDatabaseFileChecks(CDatabaseFileChecks* pChecks);
