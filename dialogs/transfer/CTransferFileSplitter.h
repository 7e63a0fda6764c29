#pragma once
// Gives every session after the first of a transfer's personal file a
// personal file of its own, made from the template: the person, every
// component and that session with its intervals and signals. A session
// leaves the first file only once its new file was written and read back
// with every row; otherwise the new file goes and the session stays. The
// new files are registered in the personals database.

#include "platform/base/CString.h"
#include "platform/dao/COleVariant.h"

#include <vector>

class CDaoDatabase;

class CTransferFileSplitter {
public:
    virtual ~CTransferFileSplitter() = default;

    // The first path of transferred is the first file; each new file's
    // path is appended to both lists, in session order. Shows the error
    // of a first file that cannot be opened.
    void Split(std::vector<CString>& transferred, std::vector<CString>& finished);

    // The tables and columns a new file receives.
    struct Table {
        LPCTSTR lpszName;
        std::vector<LPCTSTR> columns;
    };
    static const Table General, Components, Sessions, Intervals, Signals;

protected:
    // Copies the rows the clause selects ("WHERE ... ?1", the value in
    // params) from the first file into the emptied table of the new one;
    // the count copied, -1 when a row could not be read or written.
    // Columns named in overrides take the given value.
    virtual int CopyRows(CDaoDatabase& source, CDaoDatabase& target, const Table& table, LPCTSTR lpszWhere,
                         const std::vector<COleVariant>& params,
                         const std::vector<std::pair<CString, COleVariant>>& overrides = {});

private:
    struct Session {
        long nId = 0;
        COleDateTime dtStart;
    };
    // The new file of one session, written and read back; FALSE leaves no file.
    BOOL WriteSessionFile(CDaoDatabase& source, const CString& strPath, const Session& session);
};
