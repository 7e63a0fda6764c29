#pragma once
// Carries the persons of an earlier installation's personals database over
// into the program's open personals database, on the first start of a new
// installation. The file index is not copied: it is rebuilt from the
// folders afterwards, and the personal and race files are never touched.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDaoDatabase;
class CMPE_MorvexPersonalsInfoSet;
class CMPE_PersonsSet;
class CProgressStepTarget;

class CUpdateMorvexPersonals {
public:
    explicit CUpdateMorvexPersonals(LPCTSTR lpszOldDatabasePath);
    virtual ~CUpdateMorvexPersonals();
    CUpdateMorvexPersonals(const CUpdateMorvexPersonals&) = delete;
    CUpdateMorvexPersonals& operator=(const CUpdateMorvexPersonals&) = delete;

    // Open, then Update when it succeeds. Without a progress target the
    // status-bar progress bar shows the step.
    void Run(CProgressStepTarget* pProgress);

    // Opens the old file read-only (system password, then file password)
    // and its readers. FALSE when it cannot be read, lacks its info table
    // or is newer than the current database.
    BOOL Open();
    // Announces the single step and copies the persons. The writes run as
    // one transaction on the current personals database: FALSE, with every
    // row as it was, when any of them fails.
    BOOL Update();
    // Deletes the readers, closes and deletes the old database.
    void Close();

private:
    BOOL UpdatePersons();

    CString m_strOldDatabasePath;
    CProgressStepTarget* m_pProgress = nullptr;
    CDaoDatabase* m_pOldDatabase = nullptr;
    CMPE_MorvexPersonalsInfoSet* m_pInfoSet = nullptr;
    CMPE_PersonsSet* m_pPersonsSet = nullptr;
};
