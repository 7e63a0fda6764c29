/*
 * Guards the writing of one race file, from copying the template to closing the finished database.
 * Begin copies or reopens the file and starts a transaction, the caller writes through Database,
 * and Commit ends the work. The destructor undoes whatever was not committed, so leaving the scope
 * early is enough to cancel.
 */
#include "session/race/CRaceFileDraft.h"

#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/base/FileSystem.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"

CRaceFileDraft::CRaceFileDraft(const CString& strPath, bool bReopenExisting)
    : m_strPath(strPath), m_bReopenExisting(bReopenExisting)
{
}

CRaceFileDraft::~CRaceFileDraft()
{
    if (m_bCommitted)
        return;
    if (m_pDatabase != nullptr && m_pDatabase->IsOpen()) {
        try {
            // Rolls back every open level, since Begin's transaction may have others nested in it.
            while (m_pDatabase->Connection().TransactionDepth() > 0)
                m_pDatabase->Rollback();
        } catch (CException* e) {
            e->Delete();
        }
        try {
            m_pDatabase->Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    // Let go before the delete, so the draft no longer holds the file.
    m_pDatabase.reset();
    // A reopened file is kept; only a copy made by this draft is removed.
    if (m_bCreated)
        DeleteFile(m_strPath);
}

CString CRaceFileDraft::TemplatePath()
{
    return AfxPathCombine(RaceFilesDirectory, "Template/RaceFileTemplate.rdb");
}

CRaceFileDraft::Start CRaceFileDraft::Begin(CString& strError)
{
    Start start = Start::Created;
    if (PathFileExists(m_strPath)) {
        if (!m_bReopenExisting)
            return Start::Exists;
        start = Start::Reopened;
    } else if (!CopyFile(TemplatePath(), m_strPath, TRUE)) {
        // Made by someone else in between: still never replaced.
        if (PathFileExists(m_strPath) && !m_bReopenExisting)
            return Start::Exists;
        strError.Format("The template %s could not be copied to %s.", TemplatePath().GetString(), m_strPath.GetString());
        return Start::Failed;
    } else {
        // Set before the open, so a copy that cannot be opened is removed too.
        m_bCreated = true;
    }
    try {
        auto pDatabase = std::make_unique<CDaoDatabase>();
        pDatabase->Open(m_strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        m_pDatabase = std::move(pDatabase);
        m_pDatabase->BeginTrans();
    } catch (CException* e) {
        strError = e->GetErrorMessageText();
        e->Delete();
        return Start::Failed;
    }
    return start;
}

void CRaceFileDraft::Commit()
{
    m_pDatabase->CommitTrans();
    m_pDatabase->Close();
    // Set last: if the commit or the close throws, the destructor still cleans up.
    m_bCommitted = true;
}
