/*
 * Gives callers databases and workspaces in the DAO manner on top of CDaoConnection. Opening a
 * database attaches it to its workspace, whose transactions then run over each attached open
 * database. Execute translates Jet SQL and either runs it at once or, between BeginCapture and
 * EndCapture, adds it to a CDaoCapturedSave for a later write. Closing undoes open levels and
 * drops a running capture before the connection goes.
 */
#include "platform/dao/CDaoDatabase.h"

#include "platform/dao/CDaoCapturedSave.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/CDaoRecordset.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CDaoWorkspace, CObject)
IMPLEMENT_DYNAMIC(CDaoDatabase, CObject)

namespace {

// Called first by the methods that would otherwise use a null m_pConnection.
void RequireOpen(const CDaoDatabase& db)
{
    if (!db.IsOpen())
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The database is not open.");
}

// "DELETE FROM table" with no condition: the table is empty afterwards.
bool IsWholeTableDelete(const std::string& sql)
{
    // "DELETE FROM Orders" leaves "Orders", which has no white space, so the answer is true;
    // "DELETE FROM Orders WHERE Id = 1" leaves blanks and gives false. A quoted name with a space
    // in it also gives false.
    constexpr std::string_view head = "DELETE FROM ";
    if (sql.size() <= head.size() || AfxCompareStringNoCase(std::string_view(sql).substr(0, head.size()), head) != 0)
        return false;
    const std::string_view rest = std::string_view(sql).substr(head.size());
    return rest.find_first_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

// Takes the first PWD entry of a string such as ";PWD=abc", the form GetConnect returns, and an
// empty password if there is none. The key is trimmed and its case ignored, but the value is taken
// as it stands.
CString AfxDaoPasswordFromConnect(const CString& connect)
{
    int start = 0;
    for (;;) {
        CString part = connect.Tokenize(";", start);
        if (start < 0)
            break;
        // The first equals sign divides key and value, so "PWD=a=b" gives "a=b". A semicolon ends
        // the part, so the password cannot contain one.
        const int eq = part.Find('=');
        if (eq < 0)
            continue;
        CString key = part.Left(eq);
        key.Trim();
        if (key.CompareNoCase("PWD") == 0)
            return part.Mid(eq + 1);
    }
    return CString();
}

// Values go to parameters by position, the first value to index 1. Fewer values than parameters
// are accepted, and on a fresh statement the rest stay NULL; more are refused before anything is
// bound.
void AfxDaoBindParams(CDaoStatement& statement, const std::vector<COleVariant>& params)
{
    if (static_cast<int>(params.size()) > statement.ParameterCount())
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "More parameter values were given than the query has.");
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const COleVariant& v = params[i];
        // The VARIANT type decides the storage class. Booleans are stored as 0 or 1, although a
        // VARIANT's true is -1, dates as their floating-point number, and types not named here as
        // text.
        switch (v.vt) {
        case VT_EMPTY:
        case VT_NULL: statement.BindNull(index); break;
        case VT_BOOL: statement.BindInt(index, v.boolVal != 0 ? 1 : 0); break;
        case VT_UI1:
        case VT_I2:
        case VT_I4:
        case VT_I8: statement.BindInt(index, v.AsInteger()); break;
        case VT_R4:
        case VT_R8:
        case VT_DATE: statement.BindDouble(index, v.AsDouble()); break;
        case VT_ARRAY | VT_UI1: statement.BindBlob(index, v.m_bytes.data(), v.m_bytes.size()); break;
        default: statement.BindText(index, v.AsString().str()); break;
        }
    }
}

// --- CDaoWorkspace -----------------------------------------------------

CDaoWorkspace::CDaoWorkspace() = default;

// A database may outlive its workspace. With the pointer cleared, its Close skips Detach instead
// of calling into a destroyed object.
CDaoWorkspace::~CDaoWorkspace()
{
    for (CDaoDatabase* db : m_databases)
        db->m_pWorkspace = nullptr;
}

// One object for the whole process, made at the first call. Each call marks it open again, so an
// earlier Close on it does not last.
CDaoWorkspace* CDaoWorkspace::GetDefaultWorkspace()
{
    static CDaoWorkspace workspace;
    workspace.m_bOpen = TRUE;
    return &workspace;
}

void CDaoWorkspace::Open(LPCTSTR)
{
    m_bOpen = TRUE;
}

// Clears the flag and nothing else: attached databases stay attached and open.
void CDaoWorkspace::Close()
{
    m_bOpen = FALSE;
}

void CDaoWorkspace::Attach(CDaoDatabase* pDatabase)
{
    m_databases.push_back(pDatabase);
}

// Removing a database that is not in the list changes nothing.
void CDaoWorkspace::Detach(CDaoDatabase* pDatabase)
{
    m_databases.erase(std::remove(m_databases.begin(), m_databases.end(), pDatabase), m_databases.end());
}

void CDaoWorkspace::BeginTrans()
{
    for (CDaoDatabase* db : m_databases) {
        if (db->IsOpen())
            db->BeginTrans();
    }
    ++m_nTransactionDepth;
}

void CDaoWorkspace::CommitTrans()
{
    if (m_nTransactionDepth == 0)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "There is no transaction to commit.");
    // Lowered before the files are committed, so the workspace's level is over even when one of
    // them fails.
    --m_nTransactionDepth;
    // Commit each file in turn; one failing leaves the others committed,
    // as two separate files cannot commit as one.
    CDaoException* first = nullptr;
    // A database opened after BeginTrans has no level of its own, so those at depth 0 are passed
    // over; their CommitTrans would throw.
    for (CDaoDatabase* db : m_databases) {
        if (!db->IsOpen() || db->Connection().TransactionDepth() == 0)
            continue;
        try {
            db->CommitTrans();
        } catch (CDaoException* e) {
            // The exceptions are thrown as pointers, so whoever catches one must delete it or pass
            // it on. The first is kept and thrown after the loop, when the other files have had
            // their turn; later ones are deleted here.
            if (first == nullptr)
                first = e;
            else
                e->Delete();
        }
    }
    if (first != nullptr)
        throw first;
}

void CDaoWorkspace::Rollback()
{
    if (m_nTransactionDepth == 0)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "There is no transaction to roll back.");
    --m_nTransactionDepth;
    for (CDaoDatabase* db : m_databases) {
        if (db->IsOpen() && db->Connection().TransactionDepth() > 0)
            db->Rollback();
    }
}

// --- CDaoDatabase ------------------------------------------------------

CDaoDatabase::CDaoDatabase(CDaoWorkspace* pWorkspace)
    : m_pWorkspace(pWorkspace != nullptr ? pWorkspace : CDaoWorkspace::GetDefaultWorkspace())
{
}

CDaoDatabase::~CDaoDatabase()
{
    Close();
}

// A database that is already open is closed first, even if the new file then fails to open. Name,
// password and workspace entry are set after the connection exists, so a failed open leaves the
// object closed.
void CDaoDatabase::Open(LPCTSTR lpszName, BOOL bExclusive, BOOL bReadOnly, LPCTSTR lpszConnect)
{
    if (IsOpen())
        Close();
    const CString name(lpszName);
    const CString password = AfxDaoPasswordFromConnect(CString(lpszConnect));
    m_pConnection = CDaoConnection::Open(name, password, bExclusive != FALSE, bReadOnly != FALSE);
    m_strName = name;
    m_strPassword = password;
    if (m_pWorkspace != nullptr)
        m_pWorkspace->Attach(this);
}

// The password comes in the locale string, in the same "PWD=" form as in Open. The last argument
// is ignored.
void CDaoDatabase::Create(LPCTSTR lpszName, LPCTSTR lpszLocale, int)
{
    if (IsOpen())
        Close();
    const CString name(lpszName);
    const CString password = AfxDaoPasswordFromConnect(CString(lpszLocale));
    m_pConnection = CDaoConnection::Create(name, password);
    m_strName = name;
    m_strPassword = password;
    if (m_pWorkspace != nullptr)
        m_pWorkspace->Attach(this);
}

// Detaching comes first so the workspace no longer reaches this database while it is taken down.
// Calling it on a closed database does nothing, which lets the destructor call it freely.
void CDaoDatabase::Close()
{
    if (!IsOpen())
        return;
    if (m_pWorkspace != nullptr)
        m_pWorkspace->Detach(this);
    // Uncommitted work of a file that is closed is undone, never half-kept.
    while (m_pConnection->TransactionDepth() > 0) {
        try {
            m_pConnection->Rollback();
        } catch (CDaoException* e) {
            // A failed rollback may leave the depth as it was, so the loop stops here instead of
            // trying for ever; closing the connection then ends the work.
            e->Delete();
            break;
        }
    }
    // The returned capture is dropped, and its writes with it. This has to come before the
    // connection is released, since EndCapture closes recordsets and ends reads on it.
    if (m_pCapture != nullptr)
        EndCapture();
    m_pConnection.reset();
    m_strName.Empty();
    m_strPassword.Empty();
}

BOOL CDaoDatabase::CanUpdate() const
{
    return IsOpen() && !m_pConnection->ReadOnly();
}

CString CDaoDatabase::GetConnect() const
{
    return m_strPassword.IsEmpty() ? CString() : CString(";PWD=") + m_strPassword;
}

// The depth must be 0 because the capture counts its levels from there and could not tell them
// from real ones begun earlier on the file.
void CDaoDatabase::BeginCapture()
{
    RequireOpen(*this);
    if (m_pCapture != nullptr || m_pConnection->TransactionDepth() > 0)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "A capture needs a database without a transaction.");
    m_pCapture = std::make_unique<CDaoCapturedSave>(m_strName, m_strPassword);
    // The connection gets a plain pointer while m_pCapture stays the owner, so EndCapture must
    // take the pointer back before it hands the capture on.
    m_pConnection->SetCapture(m_pCapture.get());
    // The capture is written beside this connection, which then meets its locks.
    m_pConnection->WaitForLocks();
}

// Hands the gathered writes to the caller, who owns them from then on. Null means there was no
// capture, or a rollback or an unfinished level voided it.
std::unique_ptr<CDaoCapturedSave> CDaoDatabase::EndCapture()
{
    std::unique_ptr<CDaoCapturedSave> pCapture = std::move(m_pCapture);
    if (pCapture == nullptr)
        return nullptr;
    if (m_pConnection != nullptr) {
        // Cleared before the loop below: without a capture, the connection sees levels with no
        // transaction on the file, and Rollback just counts them down without sending SQL.
        m_pConnection->SetCapture(nullptr);
        // Levels left open by the capture were never begun on the file.
        while (m_pConnection->TransactionDepth() > 0) {
            pCapture->m_bVoid = true;
            m_pConnection->Rollback();
        }
    }
    for (CDaoRecordset* pSet : pCapture->Recordsets()) {
        if (pSet->IsOpen())
            pSet->Close();
    }
    // A walk left running would hold the file's read lock, and the
    // connection that writes the capture could not commit.
    if (m_pConnection != nullptr)
        m_pConnection->EndReads();
    // Returning null destroys the capture here, so none of its writes can reach the file.
    if (pCapture->m_bVoid)
        return nullptr;
    return pCapture;
}

CDaoConnection& CDaoDatabase::Connection() const
{
    RequireOpen(*this);
    return *m_pConnection;
}

void CDaoDatabase::Execute(LPCTSTR lpszSQL, int nOptions)
{
    Execute(lpszSQL, std::vector<COleVariant>(), nOptions);
}

// Translation comes first, so bad syntax and select queries are refused at the call during a
// capture as well, not later when the writes are done.
void CDaoDatabase::Execute(LPCTSTR lpszSQL, const std::vector<COleVariant>& params, int)
{
    RequireOpen(*this);
    const JetSqlResult sql = TranslateJetSql(lpszSQL != nullptr ? lpszSQL : "");
    if (!sql.ok)
        AfxThrowDaoException(DAO_ERR_SYNTAX, CString("Syntax error in the query (") + sql.error.c_str() + ").");
    if (sql.isSelect)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "Execute cannot run a select query; open a recordset.");
    if (CDaoCapturedSave* pCapture = m_pConnection->Capture()) {
        // Noted so that later reads within the save can treat the table as empty, although the
        // file still holds its rows. The delete itself is added as a write like the others.
        if (params.empty() && IsWholeTableDelete(sql.sql))
            pCapture->NoteEmptied(sql.table);
        pCapture->Add({sql.sql, params, false, {}});
        // Nothing has run yet, so no count is known; code that looks at the affected rows gets 0
        // during a capture.
        m_lRecordsAffected = 0;
        return;
    }
    CDaoStatement statement(m_pConnection->Handle(), sql.sql);
    AfxDaoBindParams(statement, params);
    // One step is enough: a statement without result rows runs to its end in it. The row count is
    // read straight after, before another write on this connection can replace it.
    statement.Step();
    m_lRecordsAffected = sqlite3_changes(m_pConnection->Handle());
}

short CDaoDatabase::GetTableDefCount()
{
    RequireOpen(*this);
    return static_cast<short>(m_pConnection->TableNames().size());
}

// The index counts from 0 in the order the tables were created. The list is read anew at each
// call, so dropping a table shifts the indexes after it.
void CDaoDatabase::GetTableDefInfo(int nIndex, CDaoTableDefInfo& tabledefinfo, DWORD dwInfoOptions)
{
    RequireOpen(*this);
    const std::vector<CString> names = m_pConnection->TableNames();
    if (nIndex < 0 || nIndex >= static_cast<int>(names.size()))
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    GetTableDefInfo(names[static_cast<std::size_t>(nIndex)], tabledefinfo, dwInfoOptions);
}

// Finds the table without regard to case and reports the name as it was created, so "orders"
// returns "Orders" if that is how the file spells it.
void CDaoDatabase::GetTableDefInfo(LPCTSTR lpszName, CDaoTableDefInfo& tabledefinfo, DWORD dwInfoOptions)
{
    RequireOpen(*this);
    const CString name(lpszName);
    CString found;
    for (const CString& table : m_pConnection->TableNames()) {
        if (table.CompareNoCase(name) == 0)
            found = table;
    }
    if (found.IsEmpty())
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection (" + name + ").");
    // Starts from a fresh object so nothing from the caller's earlier use remains. The record
    // count is filled in on request alone, because count(*) has to go through the whole table or
    // an index.
    tabledefinfo = CDaoTableDefInfo();
    tabledefinfo.m_strName = found;
    tabledefinfo.m_bUpdatable = CanUpdate();
    if (dwInfoOptions & AFX_DAO_SECONDARY_INFO) {
        CDaoStatement count(m_pConnection->Handle(), "SELECT count(*) FROM " + QuoteSqlName(found.view()));
        if (count.Step())
            tabledefinfo.m_lRecordCount = static_cast<long>(count.ColumnInt(0));
    }
}

// The existence check gives a missing table the collection's error instead of the one SQLite's
// DROP would raise.
void CDaoDatabase::DeleteTableDef(LPCTSTR lpszName)
{
    RequireOpen(*this);
    const CString name(lpszName);
    if (!m_pConnection->TableExists(name))
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection (" + name + ").");
    m_pConnection->Exec("DROP TABLE " + QuoteSqlName(name.view()));
}

// These three go through Connection(), so on a closed database they throw instead of using a null
// pointer.
void CDaoDatabase::BeginTrans()
{
    Connection().BeginTrans();
}

void CDaoDatabase::CommitTrans()
{
    Connection().CommitTrans();
}

void CDaoDatabase::Rollback()
{
    Connection().Rollback();
}
