#include "session/CMOFileTransaction.h"

#include "platform/base/CException.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"

CMOFileTransaction::CMOFileTransaction(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase)
{
    if (m_pDatabase != nullptr) {
        m_nDepth = m_pDatabase->Connection().TransactionDepth();
        m_pDatabase->BeginTrans();
    }
}

CMOFileTransaction::~CMOFileTransaction()
{
    if (m_pDatabase == nullptr || m_bDone)
        return;
    while (m_pDatabase->IsOpen() && m_pDatabase->Connection().TransactionDepth() > m_nDepth) {
        try {
            m_pDatabase->Rollback();
        } catch (CException* e) {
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
