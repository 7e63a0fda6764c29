#pragma once
// A race file being written from the race-file template: the copy never
// replaces a file, the rows go in in one transaction, and unless Commit
// succeeds the transaction is rolled back and a file the draft made is
// removed again, so a failure leaves nothing half-written behind.

#include "platform/base/CString.h"

#include <memory>

class CDaoDatabase;

class CRaceFileDraft {
public:
    enum class Start {
        Created,    // a new copy of the template, open
        Reopened,   // the file existed and is open for rewriting
        Exists,     // the file existed and was left alone
        Failed,     // strError tells why
    };

    // bReopenExisting: a file of the name is rewritten in place (the
    // export of a racer again) rather than refused.
    CRaceFileDraft(const CString& strPath, bool bReopenExisting);
    ~CRaceFileDraft();
    CRaceFileDraft(const CRaceFileDraft&) = delete;
    CRaceFileDraft& operator=(const CRaceFileDraft&) = delete;

    Start Begin(CString& strError);
    // Valid between a successful Begin and Commit.
    CDaoDatabase& Database() { return *m_pDatabase; }
    // Commits and closes the file. A DAO error reaches the caller, and the
    // draft then discards the file.
    void Commit();
    const CString& GetPath() const { return m_strPath; }

    static CString TemplatePath();

private:
    CString m_strPath;
    bool m_bReopenExisting;
    bool m_bCreated = false;
    bool m_bCommitted = false;
    std::unique_ptr<CDaoDatabase> m_pDatabase;
};
