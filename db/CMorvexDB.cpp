/*
 * Opens one database file, examines it and records the findings in the global error list. The
 * constructor swallows a failed open and leaves a null database with two flags about the cause, so
 * the later steps first ask whether the database is there. CheckTableList empties the list and
 * fills it again, CompareVersion and CheckFileAccess only add to it, and FinishCheck turns it into
 * a verdict. CCollectedErrors holds copies of its own, which outlast the emptying at the start of
 * the next table check.
 */
#include "db/CMorvexDB.h"

#include "db/CMorvexRecordSet.h"
#include "model/CMOMVX_Errors.h"
#include "platform/base/CException.h"
#include "platform/base/FileSystem.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"

namespace {

std::function<void()>& ErrorsDialogPresenter()
{
    // The local static is built on first use, so a presenter can be installed at any time. The
    // reference lets callers both read and replace it.
    static std::function<void()> presenter;
    return presenter;
}

void AddRecord(int nSourceID, LPCTSTR lpszMessage, LPCTSTR lpszAction)
{
    // Every record added through here is blocking, so a single one makes FinishCheck fail.
    MorvexReportError(nSourceID, MVX_ERROR_BLOCKING, lpszMessage, lpszAction);
}

CString ExceptionText(CException* e)
{
    // The buffer starts as empty text, so the result is valid even when the exception supplies no
    // message.
    char text[512] = "";
    e->GetErrorMessage(text, sizeof text);
    return CString(text);
}

BOOL ErrorListEmpty()
{
    // A missing list counts as empty.
    return g_pMOMVX_Errors == nullptr || g_pMOMVX_Errors->IsEmpty();
}

} // namespace

CMorvexDB::CMorvexDB(LPCTSTR lpszFileName, MorvexDatabaseKind kind)
    : m_strFileName(lpszFileName != nullptr ? lpszFileName : "")
{
    auto pDatabase = std::make_unique<CDaoDatabase>();
    try {
        pDatabase->Open(m_strFileName, TRUE, FALSE, MakeDatabaseConnect(kind));
        // The member takes the database over only after Open succeeded, so a non-null pointer
        // means an open file.
        m_pDatabase = std::move(pDatabase);
    } catch (CException* e) {
        // Reported by the next check, which knows whether to show it.
        const auto* pDao = dynamic_cast<CDaoException*>(e);
        // Code 0 stands for an exception that is no DAO one or carries no error details; neither
        // flag is set then.
        const long nCode = pDao != nullptr && pDao->m_pErrorInfo != nullptr ? pDao->m_pErrorInfo->m_lErrorCode : 0;
        // The error code alone is not enough: the file must also exist to count as unreadable.
        m_bUnreadable = nCode == DAO_ERR_UNRECOGNIZED_FORMAT && ::PathFileExists(m_strFileName);
        m_bHeldElsewhere = nCode == DAO_ERR_FILE_IN_USE;
        e->Delete();
    }
}

BOOL CMorvexDB::IsSound() const
{
    if (m_pDatabase == nullptr)
        return FALSE;
    try {
        // The argument 1 stops the check at the first problem. A sound file answers with the
        // single row "ok"; any other text describes damage.
        CDaoStatement check(m_pDatabase->Connection().Handle(), "PRAGMA quick_check(1)");
        return check.Step() && check.ColumnText(0) == "ok";
    } catch (CException* e) {
        // A page that does not even decrypt ends the check with an error.
        e->Delete();
        return FALSE;
    }
}

// Defined here because the header only declares CDaoDatabase, and the unique_ptr needs the
// complete type to delete it.
CMorvexDB::~CMorvexDB() = default;

void CMorvexDB::Close()
{
    // From here on IsOpen is FALSE, so a later CheckFileAccess reports the file as not open.
    m_pDatabase.reset();
}

BOOL CMorvexDB::Check(int nShowErrors)
{
    return CheckFileAccess(nShowErrors);
}

BOOL CMorvexDB::CheckTables()
{
    return TRUE;
}

BOOL CMorvexDB::CheckVersion()
{
    return TRUE;
}

BOOL CMorvexDB::CompareVersion(LPCTSTR lpszPrefix, DWORD dwVersion, DWORD dwHighest, DWORD dwLowest)
{
    const CString prefix(lpszPrefix != nullptr ? lpszPrefix : "");
    // Zero is tested first, or it would be reported as an earlier version. With lowest 3 and
    // highest 5, versions 3 to 5 pass, 2 is earlier and 6 is newer.
    if (dwVersion == 0) {
        AddRecord(8400, prefix + ": Database version info not valid!", "");
        return FALSE;
    }
    if (dwVersion < dwLowest) {
        AddRecord(8400, prefix + ": Earlier database version!", "Ask for update!");
        return FALSE;
    }
    if (dwVersion > dwHighest) {
        AddRecord(8400, prefix + ": Newer database version!", "Ask for update!");
        return FALSE;
    }
    return TRUE;
}

BOOL CMorvexDB::CheckFileAccess(int nShowErrors)
{
    // An open file adds no record and leaves the list as it is.
    if (IsOpen())
        return TRUE;
    CString message;
    message.Format("File %s still open or doesn't exist!", m_strFileName.GetString());
    AddRecord(8000, message,
              "1. Check if the directory paths (PersonalFiles, RaceFiles) are correctly defined in setup\n"
              "2. Check if the file exists\n"
              "3. Close the file if already opened");
    if (nShowErrors)
        ShowErrorsDialog();
    return FALSE;
}

BOOL CMorvexDB::CheckTableList(const std::vector<TableToCheck>& tables, LPCTSTR lpszNotValidMessage)
{
    // Old findings go before anything else, even when the file turns out not to be open; in that
    // case FALSE comes back with an empty list.
    if (g_pMOMVX_Errors != nullptr)
        g_pMOMVX_Errors->RemoveAll();
    if (!IsOpen() || tables.empty())
        return FALSE;
    BOOL bResult = TRUE;
    CDaoTableDefInfo info;
    try {
        // The first table is probed apart from the loop because its failure has a message of its
        // own. The loop still tries to open it, so it can add a second record.
        m_pDatabase->GetTableDefInfo(tables.front().lpszTable, info);
    } catch (CException* e) {
        e->Delete();
        AddRecord(tables.front().nSourceID, lpszNotValidMessage, "");
        bResult = FALSE;
    }
    for (size_t i = 0; i < tables.size(); ++i) {
        const TableToCheck& table = tables[i];
        CString errorText;
        BOOL bPassed = TRUE;
        // The definition of table 0 was already read above; asking again would only repeat that
        // failure.
        if (i > 0) {
            try {
                m_pDatabase->GetTableDefInfo(table.lpszTable, info);
            } catch (CException* e) {
                // No error text is kept on this path, so the record's message is formatted with an
                // empty one.
                e->Delete();
                bPassed = FALSE;
            }
        }
        if (bPassed) {
            try {
                std::unique_ptr<CMorvexRecordSet> pSet = table.create(m_pDatabase.get());
                pSet->SetDefaultDBName(m_strFileName);
                CString sql;
                sql.Format("SELECT * FROM [%s]", table.lpszTable);
                // An empty table passes, as 0 rows is a valid result and only a negative count
                // means failure. The error is not shown but lands in errorText for the record.
                bPassed = pSet->OpenSql(sql, FALSE, &errorText) >= 0;
                if (pSet->IsOpen())
                    pSet->Close();
            } catch (CException* e) {
                // A set reads its table's definition when it is made.
                errorText = ExceptionText(e);
                e->Delete();
                bPassed = FALSE;
            }
        }
        // A failed table does not end the loop, so the remaining ones are still examined.
        if (!bPassed) {
            CString message;
            message.Format(table.lpszMessageFormat, errorText.GetString());
            AddRecord(table.nSourceID, message, "");
            bResult = FALSE;
        }
    }
    return bResult;
}

CString CMorvexDB::VersionQuery(LPCTSTR lpszInfoTable)
{
    CString sql;
    // A table name cannot be bound as an SQL parameter, so it is formatted into the text.
    sql.Format("SELECT * FROM [%s] WHERE DESCRIPTION = '_Version_'", lpszInfoTable);
    return sql;
}

BOOL CMorvexDB::FinishCheck(int nShowErrors)
{
    if (g_pMOMVX_Errors == nullptr)
        return TRUE;
    // The verdict is taken before the dialog runs, because closing the dialog empties the list and
    // a blocking record would be lost.
    const BOOL bBlocking = g_pMOMVX_Errors->HasBlockingError();
    if (nShowErrors && !g_pMOMVX_Errors->IsEmpty())
        ShowErrorsDialog();
    return !bBlocking;
}

BOOL CMorvexDB::FileNameEndsWith(LPCTSTR lpszName) const
{
    const CString name(lpszName);
    // A file name shorter than the wanted ending cannot match. Otherwise only the tail counts: for
    // "data/INFO.DB" and "info.db" the last 7 characters are compared without case.
    if (m_strFileName.GetLength() < name.GetLength())
        return FALSE;
    return m_strFileName.Right(name.GetLength()).CompareNoCase(name) == 0;
}

void ShowErrorsDialog()
{
    if (ErrorListEmpty())
        return;
    // An empty function tests as false, so nothing is called when no dialog is installed.
    if (const std::function<void()>& presenter = ErrorsDialogPresenter())
        presenter();
}

std::function<void()> SetErrorsDialogPresenter(std::function<void()> presenter)
{
    // The old presenter is moved out before the new one takes its place, so the caller can hand it
    // back later to restore it.
    std::function<void()> previous = std::move(ErrorsDialogPresenter());
    ErrorsDialogPresenter() = std::move(presenter);
    return previous;
}

BOOL HasErrorsDialogPresenter()
{
    return ErrorsDialogPresenter() ? TRUE : FALSE;
}

// Both are defined here, where CMorvexError is complete, as the vector of unique_ptr needs when it
// destroys its records.
CCollectedErrors::CCollectedErrors() = default;
CCollectedErrors::~CCollectedErrors() = default;

void CCollectedErrors::Collect()
{
    if (g_pMOMVX_Errors == nullptr)
        return;
    for (INT_PTR i = 0; i < g_pMOMVX_Errors->GetCount(); ++i) {
        const CMorvexError* pError = g_pMOMVX_Errors->GetAt(i);
        // Each record is copied field by field, so it does not depend on the global one staying
        // alive. Records are appended: collecting twice without a new check in between stores them
        // twice.
        m_errors.push_back(std::make_unique<CMorvexError>(pError->m_nSourceID, pError->m_nCode, pError->m_strMessage,
                                                          pError->m_strAction));
    }
}

void CCollectedErrors::Publish() const
{
    if (g_pMOMVX_Errors == nullptr)
        return;
    // The list is emptied first because the last check's records are usually among the collected
    // ones and would appear twice. The copies stay here, so publishing again gives the same list.
    g_pMOMVX_Errors->RemoveAll();
    for (const auto& pError : m_errors)
        g_pMOMVX_Errors->AddError(pError->m_nSourceID, pError->m_nCode, pError->m_strMessage, pError->m_strAction);
}

BOOL CCollectedErrors::HasBlockingError() const
{
    // Looks only at the collected copies, so the answer holds even after the global list was
    // emptied. Nothing collected means FALSE.
    for (const auto& pError : m_errors) {
        if (pError->IsBlocking())
            return TRUE;
    }
    return FALSE;
}
