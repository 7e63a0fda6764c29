#pragma once
// The base of every table class of every database kind.
//
// It binds, reads and writes a column only when the table of the opened
// file has it, so files of older and newer layouts open with the same
// classes; its queries always yield the exact row count, or -1 after a
// database error that they have already reported.

#include "platform/base/CString.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/COleVariant.h"

#include <memory>
#include <vector>

class CMorvexRecordSet : public CDaoRecordset {
    DECLARE_DYNAMIC(CMorvexRecordSet)
public:
    // The database stays the caller's: it is neither opened nor closed here.
    explicit CMorvexRecordSet(CDaoDatabase* pDatabase);
    ~CMorvexRecordSet() override;
    CMorvexRecordSet(const CMorvexRecordSet&) = delete;
    CMorvexRecordSet& operator=(const CMorvexRecordSet&) = delete;

    // Opens (and keeps) the definition of the table GetDefaultSQL names and
    // returns its column count. A table the file lacks throws the
    // CDaoException to whoever creates the set.
    int OpenTableDef();
    // TRUE when the table has a column of the bare name (any case); never
    // reports anything.
    BOOL FieldExists(LPCTSTR lpszName);

    // Runs the SELECT as a dynaset and returns the exact row count (0 with
    // the set open at its end), the first row current. A CDaoException of
    // the open gives -1 with the set closed and the members as they were:
    // shown in its own box when bShowError, its text copied into
    // *pErrorText when given. Values from outside go in params (?1, ?2, ...).
    int OpenSql(LPCTSTR lpszSql, BOOL bShowError = TRUE, CString* pErrorText = nullptr);
    int OpenSql(LPCTSTR lpszSql, const std::vector<COleVariant>& params, BOOL bShowError = TRUE,
                CString* pErrorText = nullptr);
    // Every row of the table; an error is shown and ends the call.
    void OpenAll();

    // Writes one column of the edit buffer from text: nothing when the
    // table lacks the column, NULL for an empty text, else the text as the
    // column's type takes it (numbers with '.' or ','). The stored value
    // never depends on bDecimalComma: numeric columns store typed values
    // and text columns keep the text as given.
    void SetFieldIfExists(LPCTSTR lpszName, LPCTSTR lpszValue, BOOL bDecimalComma);

    // Opens the set on its whole table first when it is not open.
    void AddNew() override;

    // Deletes every row of the table that the clause ("WHERE ...", may be
    // empty) selects. A query that fails or selects nothing deletes nothing
    // and answers TRUE; an error while deleting is shown and answers FALSE.
    BOOL DeleteWhere(LPCTSTR lpszWhere);
    BOOL DeleteWhere(LPCTSTR lpszWhere, const std::vector<COleVariant>& params);
    BOOL DeleteAllRecords();
    // -1 deletes nothing.
    void DeleteById(int nId);

    CString GetDefaultDBName() override;
    virtual void SetDefaultDBName(LPCTSTR lpszName);

private:
    std::unique_ptr<CDaoTableDef> m_pTableDef;
    CString m_strDefaultDBName;
};
