/*
 * Runs a save callback inside a database transaction whose scope lies within the try block, so
 * unwinding rolls the work back before the handler drops the progress bar and rethrows.
 */
#include "session/CMOFileTransaction.h"

#include "model/CMorvexObj.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"

CMOFileTransaction::CMOFileTransaction(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase)
{
    if (m_pDatabase != nullptr) {
        // Read before BeginTrans, so the depth to return to excludes this transaction.
        m_nDepth = m_pDatabase->Connection().TransactionDepth();
        m_pDatabase->BeginTrans();
    }
}

CMOFileTransaction::~CMOFileTransaction()
{
    if (m_pDatabase == nullptr || m_bDone)
        return;
    // Transactions the body left open are undone too: begun at depth 0 and failing at depth 2, the
    // loop rolls back down to 0.
    while (m_pDatabase->IsOpen() && m_pDatabase->Connection().TransactionDepth() > m_nDepth) {
        try {
            m_pDatabase->Rollback();
        } catch (CException* e) {
            // Throwing during unwinding would end the program, so the error stops here.
            e->Delete();
            break;
        }
    }
}

void CMOFileTransaction::Commit()
{
    if (m_pDatabase == nullptr)
        return;
    m_pDatabase->CommitTrans();
    m_bDone = true;
}

int SaveFileInTransaction(CMorvexObj& file, CDaoDatabase* pDatabase, std::unique_ptr<CProgressBar>& pProgress,
                          const std::function<int()>& body)
{
    if (pDatabase == nullptr)
        return 0;
    CWaitCursor wait;
    pProgress = std::make_unique<CProgressBar>("Progress", 20, file.CountByStyle(MOSTYLE_COUNTED, -1));
    pProgress->SetStep(1);
    int nResult = 0;
    try {
        CMOFileTransaction transaction(pDatabase);
        nResult = body();
        transaction.Commit();
    } catch (...) {
        pProgress.reset();
        throw;
    }
    pProgress.reset();
    // Reached only after the commit.
    file.SetModified(FALSE, TRUE, TRUE);
    return nResult;
}
