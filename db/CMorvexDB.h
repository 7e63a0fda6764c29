#pragma once
// The base of the short-lived check objects, one per database file: the
// object opens its file exclusively for its whole life, so another window
// or program holding the file makes it fail exactly like a missing file.
// Findings go to the global error list (CMOMVX_Errors); a check passes
// unless a blocking (1001) record is left.

#include "model/MorvexGlobals.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/dao/CDaoException.h"

#include <functional>
#include <memory>
#include <vector>

class CDaoDatabase;
class CMorvexError;
class CMorvexRecordSet;

class CMorvexDB {
public:
    // Opens the file exclusively, read-write, with the kind's password. A
    // failed open leaves the database null and shows nothing; the next
    // check reports it.
    CMorvexDB(LPCTSTR lpszFileName, MorvexDatabaseKind kind);
    virtual ~CMorvexDB();
    CMorvexDB(const CMorvexDB&) = delete;
    CMorvexDB& operator=(const CMorvexDB&) = delete;

    // The whole check; the base only proves that the file is open.
    virtual BOOL Check(int nShowErrors);
    virtual BOOL CheckTables();
    // Adds the 8400 record for a version that is 0 (missing or malformed),
    // below dwLowest or above dwHighest; neither clears the list nor shows it.
    virtual BOOL CompareVersion(LPCTSTR lpszPrefix, DWORD dwVersion, DWORD dwHighest, DWORD dwLowest);
    virtual BOOL CheckVersion();

    // TRUE when the file is open; otherwise the 8000 record, and the errors
    // dialog when nShowErrors.
    BOOL CheckFileAccess(int nShowErrors);

    BOOL IsOpen() const { return m_pDatabase != nullptr; }
    CDaoDatabase* GetDatabase() const { return m_pDatabase.get(); }
    const CString& GetFileName() const { return m_strFileName; }
    // Ends the exclusive open early, for callers that open the same file
    // again while the object still lives.
    void Close();

    // One table of a table check: its bare name, the source id and message
    // format ("...[%s]", %s the open's error text) of its record, and the
    // recordset class that must open it.
    struct TableToCheck {
        LPCTSTR lpszTable;
        int nSourceID;
        LPCTSTR lpszMessageFormat;
        std::function<std::unique_ptr<CMorvexRecordSet>(CDaoDatabase*)> create;
    };

protected:
    // Empties the error list, then examines every table, so one check
    // reports every broken one. The first is the info table: an unreadable
    // definition also adds lpszNotValidMessage under its source id.
    BOOL CheckTableList(const std::vector<TableToCheck>& tables, LPCTSTR lpszNotValidMessage);
    // Opens the version row of the info table on an info set of the file;
    // the row count (-1 after a failed query, whose error has been shown)
    // and, for exactly one row, its Value.
    template <class TInfoSet>
    int ReadVersionRow(TInfoSet& set, LPCTSTR lpszInfoTable, CString& strValue)
    {
        set.SetDefaultDBName(m_strFileName);
        const int nRows = set.OpenSql(VersionQuery(lpszInfoTable));
        if (nRows == 1)
            strValue = set.m_Value;
        if (set.IsOpen())
            set.Close();
        return nRows;
    }
    // The same on a set of its own. A file without the info table reads
    // as a failed query (-1), with nothing shown: the check that called
    // reports the version as not valid.
    template <class TInfoSet>
    int ReadVersionRow(LPCTSTR lpszInfoTable, CString& strValue)
    {
        std::unique_ptr<TInfoSet> pSet;
        try {
            pSet = std::make_unique<TInfoSet>(GetDatabase());
        } catch (CDaoException* e) {
            e->Delete();
            return -1;
        }
        return ReadVersionRow(*pSet, lpszInfoTable, strValue);
    }
    static CString VersionQuery(LPCTSTR lpszInfoTable);
    // The end of every check: with nShowErrors a non-empty list goes to the
    // errors dialog. Only blocking records fail: warnings are shown, never
    // keep a file from opening.
    BOOL FinishCheck(int nShowErrors);
    // TRUE when the last characters of the file name are lpszName, any case.
    BOOL FileNameEndsWith(LPCTSTR lpszName) const;
    // The open failed on a file that is there but is no database of its
    // kind: damaged, cut short, or another file under its name.
    BOOL IsUnreadable() const { return m_bUnreadable; }
    // The open failed because another connection or program holds the file.
    BOOL IsHeldElsewhere() const { return m_bHeldElsewhere; }
    // Every page of the open file reads back whole (SQLite's quick check);
    // FALSE for a damaged file, which the open alone does not notice.
    BOOL IsSound() const;

private:
    CString m_strFileName;
    std::unique_ptr<CDaoDatabase> m_pDatabase;
    BOOL m_bUnreadable = FALSE;
    BOOL m_bHeldElsewhere = FALSE;
};

// Shows the global error list in the errors dialog, which empties the list
// when it closes. Without a presenter the records stay in the list.
void ShowErrorsDialog();
// Installs the errors dialog (an empty function removes it) and returns the
// previous one.
std::function<void()> SetErrorsDialogPresenter(std::function<void()> presenter);
// TRUE while an errors dialog is installed; callers that must show their
// findings either way fall back to a box of their own without one.
BOOL HasErrorsDialogPresenter();

// Gathers the findings of several file checks: each check empties the
// global list first, so an import that checks file after file would keep
// only the last file's findings. Collect after each check; Publish puts
// them all back into the global list.
class CCollectedErrors {
public:
    CCollectedErrors();
    ~CCollectedErrors();
    CCollectedErrors(const CCollectedErrors&) = delete;
    CCollectedErrors& operator=(const CCollectedErrors&) = delete;

    // Copies the global list's current records.
    void Collect();
    // Empties the global list, then adds every collected record in order.
    void Publish() const;
    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_errors.size()); }
    BOOL HasBlockingError() const;

private:
    std::vector<std::unique_ptr<CMorvexError>> m_errors;
};
