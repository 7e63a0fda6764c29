/*
 * Removes a person in stages: files first if asked, then a count of the file rows left, and only
 * at zero the statistics and person rows inside one transaction. It works on the database of the
 * global persons set, and a failure at any stage ends the command.
 */
#include "db/PersonRecords.h"

#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"

namespace {

// The person's [FLs] rows of any type; -1 after a database error.
long CountFileRows(CDaoDatabase* pDatabase, LONG nPersonId)
{
    try {
        CDaoRecordset set(pDatabase);
        set.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM [FLs] WHERE PERSONID = ?1", 0, {COleVariant(nPersonId)});
        const long n = static_cast<long>(set.GetFieldValue(0).AsInteger());
        set.Close();
        return n;
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        // Differs from 0 so that the caller's test treats a failed count like remaining rows and
        // keeps the person.
        return -1;
    }
}

}  // namespace

BOOL DeletePersonRecords(LONG nPersonId, BOOL bDeleteFiles)
{
    if (g_pMPE_PersonsSet == nullptr || g_pMPE_PersonsSet->m_pDatabase == nullptr)
        return FALSE;
    CDaoDatabase* pDatabase = g_pMPE_PersonsSet->m_pDatabase;
    if (bDeleteFiles && g_pMPE_FLsSet != nullptr) {
        try {
            // Runs before BeginTrans, so the rollback below does not cover it.
            g_pMPE_FLsSet->DeleteFilesOfPerson(nPersonId, CMPE_FLsSet::AllFileTypes);
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
            return FALSE;
        }
    }
    // Rows of the person's files would point at nobody.
    if (CountFileRows(pDatabase, nPersonId) != 0)
        return FALSE;
    try {
        // Has its own try block, because a transaction that never began must not reach the
        // Rollback below.
        pDatabase->BeginTrans();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    try {
        pDatabase->Execute("DELETE FROM [PERSONSSTATISTICDATA] WHERE PERSONID = ?1", {COleVariant(nPersonId)});
        CMPE_PersonsSet persons(pDatabase);
        persons.DeletePersonById(nPersonId);
        persons.Close();
        pDatabase->CommitTrans();
    } catch (CException* e) {
        try {
            // A second error here is dropped so that the user sees the one that caused the
            // rollback.
            pDatabase->Rollback();
        } catch (CException* e2) {
            e2->Delete();
        }
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
