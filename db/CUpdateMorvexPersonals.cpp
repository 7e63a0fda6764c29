#include "db/CUpdateMorvexPersonals.h"

#include "db/CMOTable.h"
#include "db/CMPE_MorvexPersonalsInfoSet.h"
#include "db/CMPE_PersonsSet.h"
#include "db/DatabaseFileHelpers.h"
#include "db/DatabaseMaintenance.h"
#include "model/MorvexGlobals.h"
#include "model/OutputFormats.h"
#include "platform/base/CException.h"
#include "platform/base/CProgressBar.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoTypes.h"

#include <memory>

namespace {

constexpr LPCTSTR kStepText = "Updating [PERSONS] table";

BOOL TableExists(CDaoDatabase* pDatabase, LPCTSTR lpszTable)
{
    try {
        CDaoTableDefInfo info;
        pDatabase->GetTableDefInfo(AfxDaoBareName(lpszTable), info, AFX_DAO_PRIMARY_INFO);
        return TRUE;
    } catch (CDaoException* e) {
        e->Delete();
        return FALSE;
    }
}

// The old file is only read, so a failed upgrade can be run again from it.
BOOL OpenReadOnly(CDaoDatabase& database, const CString& path, MorvexDatabaseKind kind)
{
    try {
        database.Open(path, TRUE, TRUE, MakeDatabaseConnect(kind));
        return TRUE;
    } catch (CDaoException* e) {
        e->Delete();
        return FALSE;
    }
}

} // namespace

CUpdateMorvexPersonals::CUpdateMorvexPersonals(LPCTSTR lpszOldDatabasePath)
    : m_strOldDatabasePath(lpszOldDatabasePath)
{
}

CUpdateMorvexPersonals::~CUpdateMorvexPersonals()
{
    Close();
}

void CUpdateMorvexPersonals::Close()
{
    delete m_pPersonsSet;
    m_pPersonsSet = nullptr;
    delete m_pInfoSet;
    m_pInfoSet = nullptr;
    if (m_pOldDatabase != nullptr && m_pOldDatabase->IsOpen())
        m_pOldDatabase->Close();
    delete m_pOldDatabase;
    m_pOldDatabase = nullptr;
}

void CUpdateMorvexPersonals::Run(CProgressStepTarget* pProgress)
{
    m_pProgress = pProgress;
    if (Open())
        Update();
}

BOOL CUpdateMorvexPersonals::Open()
{
    CWaitCursor wait;
    Close();
    // Nothing to write into without the program's personals database.
    if (g_pMPE_PersonsSet == nullptr || g_pMPE_MorvexPersonalsInfoSet == nullptr)
        return FALSE;

    m_pOldDatabase = new CDaoDatabase;
    if (!OpenReadOnly(*m_pOldDatabase, m_strOldDatabasePath, MorvexDatabaseKind::Personals) &&
        !OpenReadOnly(*m_pOldDatabase, m_strOldDatabasePath, MorvexDatabaseKind::PersonalFile)) {
        Close();
        return FALSE;
    }

    if (!TableExists(m_pOldDatabase, "[_MorvexPersonalsInfo_]")) {
        Close();
        return FALSE;
    }
    m_pInfoSet = new CMPE_MorvexPersonalsInfoSet(m_pOldDatabase);
    const DWORD dwOld = ParseVersionNumber(m_pInfoSet->GetInfoValue("_Version_"));
    const DWORD dwCurrent = ParseVersionNumber(g_pMPE_MorvexPersonalsInfoSet->GetInfoValue("_Version_"));
    // A newer installation's persons are never copied into an older one.
    if (dwCurrent < dwOld) {
        Close();
        return FALSE;
    }

    if (TableExists(m_pOldDatabase, "[PERSONS]"))
        m_pPersonsSet = new CMPE_PersonsSet(m_pOldDatabase);
    return TRUE;
}

BOOL CUpdateMorvexPersonals::Update()
{
    CWaitCursor wait;
    std::unique_ptr<CProgressBar> progress;
    if (m_pProgress != nullptr) {
        m_pProgress->OnProgressStep(CString("1/1 ") + kStepText, 1);
    } else {
        progress = std::make_unique<CProgressBar>("Progress", 1, 1);
        progress->SetStep(1);
        progress->SetText(kStepText);
        progress->StepIt();
    }
    if (m_pPersonsSet == nullptr)
        return TRUE;

    CDaoDatabase* pCurrent = g_pMPE_PersonsSet->m_pDatabase;
    // A caller's own transaction stays open: only our level is unwound.
    const int nOuterDepth = pCurrent->Connection().TransactionDepth();
    try {
        pCurrent->BeginTrans();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    BOOL bDone = FALSE;
    try {
        bDone = UpdatePersons();
        if (bDone)
            pCurrent->CommitTrans();
    } catch (CException* e) {
        // A failed commit has rolled back already; the rollback below then
        // finds nothing to undo.
        e->ReportError();
        e->Delete();
        bDone = FALSE;
    }
    if (!bDone) {
        try {
            if (g_pMPE_PersonsSet->IsOpen())
                g_pMPE_PersonsSet->Close();
            if (pCurrent->Connection().TransactionDepth() > nOuterDepth)
                pCurrent->Rollback();
        } catch (CException* e) {
            e->Delete();
        }
    }
    return bDone;
}

// FALSE when a read, lookup or write failed; the caller rolls back.
BOOL CUpdateMorvexPersonals::UpdatePersons()
{
    const int nOld = m_pPersonsSet->OpenSql("SELECT * FROM [PERSONS] ORDER BY ID");
    if (nOld < 0)
        return FALSE;
    for (; nOld > 0 && !m_pPersonsSet->IsEOF(); m_pPersonsSet->MoveNext()) {
        CMPE_PersonsSet& old = *m_pPersonsSet;
        const int nFound = g_pMPE_PersonsSet->OpenSql("SELECT * FROM [PERSONS] WHERE LASTNAME = ?1 AND FIRSTNAME = ?2",
                                                      {COleVariant(old.m_Lastname), COleVariant(old.m_Firstname)});
        if (nFound < 0)
            return FALSE;
        if (nFound == 0)
            g_pMPE_PersonsSet->AddNew();
        else
            g_pMPE_PersonsSet->Edit();
        // ID, height, weight, zones and colour stay the current row's (or
        // the table's defaults for a new one).
        g_pMPE_PersonsSet->SetFieldIfExists("FirstName", old.m_Firstname, FALSE);
        g_pMPE_PersonsSet->SetFieldIfExists("UserName", old.m_Username, FALSE);
        g_pMPE_PersonsSet->SetFieldIfExists("LastName", old.m_Lastname, FALSE);
        g_pMPE_PersonsSet->SetFieldIfExists("Address", old.m_Address, FALSE);
        g_pMPE_PersonsSet->SetFieldIfExists("Email", old.m_Email, FALSE);
        g_pMPE_PersonsSet->SetFieldIfExists("Sex", old.m_Sex, FALSE);
        g_pMPE_PersonsSet->SetFieldIfExists("Birthyear", IntToStr(old.m_Birthyear, 10), FALSE);
        g_pMPE_PersonsSet->SetFieldIfExists("SportSince", IntToStr(old.m_SportSince, 10), FALSE);
        g_pMPE_PersonsSet->Update();
    }
    return TRUE;
}
