#pragma once
// Small pieces that the file checks (CDB_PFL, CDB_RFL, CDB_CFL) share:
// recordsets on a file that may lack a table, row walks that stop at a
// database error, in-place key rewrites and the error list's emptying.

#include "db/CMorvexRecordSet.h"
#include "model/CMOMVX_Errors.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <memory>

inline void ClearErrorList()
{
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
}

// The string-table text of the id with the file name for its %s.
CString FormatFileText(UINT nId, const CString& fileName);

// TRUE when the database has a table of that name; asks the definitions
// only, so nothing is reported.
BOOL TableExists(CDaoDatabase* pDatabase, LPCTSTR lpszTable);

// The table's recordset with the file name as its default database name,
// or null when the file lacks the table (the DAO error shown when
// bShowError).
template <class TSet>
std::unique_ptr<TSet> CreateSet(CDaoDatabase* pDatabase, const CString& fileName, BOOL bShowError)
{
    try {
        auto pSet = std::make_unique<TSet>(pDatabase);
        pSet->SetDefaultDBName(fileName);
        return pSet;
    } catch (CDaoException* e) {
        if (bShowError)
            e->ReportError(MB_OK);
        e->Delete();
    }
    return nullptr;
}

// Opens "SELECT * FROM [table]" quietly; a failure adds the blocking record.
template <class TSet>
BOOL TableOpens(CDaoDatabase* pDatabase, const CString& fileName, LPCTSTR lpszTable, int nSourceID,
                LPCTSTR lpszMessage)
{
    auto pSet = CreateSet<TSet>(pDatabase, fileName, FALSE);
    BOOL bOpened = FALSE;
    if (pSet != nullptr) {
        try {
            bOpened = pSet->OpenSql(CString("SELECT * FROM [") + lpszTable + "]", FALSE) >= 0;
        } catch (CDaoException* e) {
            e->Delete();
        }
    }
    if (!bOpened)
        MorvexReportError(nSourceID, MVX_ERROR_BLOCKING, lpszMessage, "");
    return bOpened;
}

// Calls fnRow on every row from the current one on. A database error is
// shown and ends the walk: FALSE.
template <class TFn>
BOOL WalkRows(CMorvexRecordSet& set, TFn&& fnRow)
{
    try {
        for (; !set.IsEOF(); set.MoveNext())
            fnRow();
        return TRUE;
    } catch (CDaoException* e) {
        e->ReportError(MB_OK);
        e->Delete();
    }
    return FALSE;
}

// Writes a new text into a bound column of the current row at once; the
// caller's walk shows an error.
inline void RewriteText(CMorvexRecordSet& set, CString& column, LPCTSTR lpszValue)
{
    set.Edit();
    column = lpszValue;
    set.Update();
}

// The row count of the info table's version row (-1 when the query
// fails; the error shown) and its Value. A failure while moving adds
// "Error by reading file version!" under nReadSourceID unless it is 0.
template <class TInfoSet>
int ReadVersionValue(CDaoDatabase* pDatabase, const CString& fileName, CString& strValue, int nReadSourceID)
{
    auto pSet = CreateSet<TInfoSet>(pDatabase, fileName, TRUE);
    if (pSet == nullptr)
        return -1;
    try {
        const int nRows = pSet->OpenSql("SELECT * FROM [_MorvexInfo_] WHERE DESCRIPTION = '_Version_'");
        if (nRows == 1)
            strValue = pSet->m_Value;
        return nRows;
    } catch (CDaoException* e) {
        e->Delete();
        if (nReadSourceID != 0)
            MorvexReportError(nReadSourceID, MVX_ERROR_BLOCKING, "Error by reading file version!", "");
    }
    return -1;
}
