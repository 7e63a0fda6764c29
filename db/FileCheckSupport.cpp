/*
 * Builds message texts from string-table formats and probes a database for a table without showing
 * anything to the user.
 */
#include "db/FileCheckSupport.h"

#include "platform/dao/CDaoDatabase.h"

CString FormatFileText(UINT nId, const CString& fileName)
{
    CString format;
    format.LoadString(nId);
    CString text;
    text.Format(format.GetString(), fileName.GetString());
    return text;
}

BOOL TableExists(CDaoDatabase* pDatabase, LPCTSTR lpszTable)
{
    if (pDatabase == nullptr)
        return FALSE;
    CDaoTableDefInfo info;
    try {
        pDatabase->GetTableDefInfo(lpszTable, info);
        // Reaching this line is the proof; the filled info is not used.
        return TRUE;
    } catch (CException* e) {
        e->Delete();
    }
    return FALSE;
}
