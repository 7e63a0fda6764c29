/*
 * Opens SQLite files under a lock of their own, runs statements on them and turns SQLite's
 * failures into DAO errors. A connection is built in a fixed order: lock descriptor, SQLite
 * handle, key, first read, settings, and last its entry in a process-wide table of idle
 * statements. A CDaoStatement takes its prepared statement from that table when one of the same
 * text is idle and gives it back when destroyed. Writes renew the connection's stamp in the same
 * table. Transactions are counted as levels, and while a capture is set the levels are counted
 * without touching the file.
 */
#include "platform/dao/CDaoConnection.h"

#include "platform/dao/CDaoCapturedSave.h"

#include "platform/base/CString.h"
#include "platform/base/FaultInjection.h"
#include "platform/base/PathHelpers.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoKeys.h"
#include "platform/dao/FaultVfs.h"
#include "platform/dao/JetSql.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Jet compares text without regard to case; so does this collation, for
// ASCII and the accented letters of the Western code page, but it keeps
// accents apart ("Ä" equals "ä", "é" differs from "e").
int NoCaseCompare(void*, int n1, const void* s1, int n2, const void* s2)
{
    // The lengths are passed on because SQLite hands a collation raw bytes with no terminating
    // zero.
    return AfxCompareStringNoCase(std::string_view(static_cast<const char*>(s1), static_cast<std::size_t>(n1)),
                                  std::string_view(static_cast<const char*>(s2), static_cast<std::size_t>(n2)));
}

// SQLite reports such a refused commit as SQLITE_CONSTRAINT_COMMITHOOK, which
// AfxDaoThrowSqliteError turns into "could not be saved and were undone". By then SQLite has
// already rolled back, so CommitTrans finds autocommit on and sends no ROLLBACK.
int CommitHook(void*)
{
    // A non-zero answer turns the commit into a rollback.
    return AfxFaultShouldFail(AfxFaultPoint::Commit) ? 1 : 0;
}

// A keyed file begins with its salt; an empty (new) file gets ours.
DaoSalt FileSalt(int fd)
{
    // The new salt stays only if a whole salt cannot be read: an empty file gives 0 bytes, and a
    // short or failed read counts the same. pread takes its own offset, so the descriptor's
    // position plays no part.
    DaoSalt salt = AfxDaoNewFileSalt();
    DaoSalt head{};
    if (::pread(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()))
        salt = head;
    return salt;
}

CString Quoted(const CString& path)
{
    return "'" + path + "'";
}

// Prepared statements of the open connections, kept once their statement
// is done: the same look-ups run again and again (a setting, a sub-device,
// a file's rows), and preparing costs more than running them. SQLite
// prepares a kept statement anew by itself after a schema change. Only
// connections this layer opened keep any, and they finalize them before
// they close. PRAGMA statements are never kept: some take their answer
// when prepared.
constexpr std::size_t kKeptStatements = 64;

// In milliseconds, so ten seconds. When the wait runs out, SQLite answers SQLITE_BUSY, which
// reaches the caller as DAO_ERR_FILE_IN_USE.
constexpr int kBusyWaitMs = 10000;

// What the table holds for one connection. A statement in use is not in the list; it belongs to
// its CDaoStatement until that is destroyed.
struct KeptStatements {
    // The most recently returned first.
    std::deque<std::pair<std::string, sqlite3_stmt*>> idle;
    // Taken anew at the open and at every write: unequal to any stamp the
    // connection, or any other, had before.
    unsigned long long writeStamp = 0;
};

// Counts each CDaoStatement made, kept or freshly prepared, and each call of CDaoConnection::Exec,
// however many statements its text holds.
std::atomic<unsigned long long> g_nStatementsRun{0};

// One counter serves all connections, which is what makes stamps differ between them. The first
// stamp is 1, so 0 stays free for "no entry" in CDaoConnection::WriteStamp.
unsigned long long NextWriteStamp()
{
    static std::atomic<unsigned long long> last{0};
    return ++last;
}

// Guards the table, its idle lists and the stamps, not the statements themselves. No SQLite call
// is made while it is held, so a slow finalize on one connection does not stall the others.
std::mutex& KeptMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: a connection still open at exit keeps its statements
// reachable instead of having them freed under it by the static's end.
std::unordered_map<sqlite3*, KeptStatements>& Kept()
{
    static auto* kept = new std::unordered_map<sqlite3*, KeptStatements>;
    return *kept;
}

bool Keepable(const std::string& sql)
{
    const std::size_t first = sql.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    const std::string_view head = std::string_view(sql).substr(first, 6);
    return AfxCompareStringNoCase(head, "PRAGMA") != 0;
}

// A kept statement for sql, or null; bKeeps tells whether the connection keeps statements.
sqlite3_stmt* TakeKept(sqlite3* db, const std::string& sql, bool& bKeeps)
{
    const std::lock_guard<std::mutex> lock(KeptMutex());
    const auto it = Kept().find(db);
    // Set even when no idle statement is found: the caller then prepares one, and this flag sends
    // it to GiveBack at the end instead of to sqlite3_finalize.
    bKeeps = it != Kept().end() && Keepable(sql);
    if (!bKeeps)
        return nullptr;
    auto& idle = it->second.idle;
    const auto found = std::find_if(idle.begin(), idle.end(), [&sql](const auto& e) { return e.first == sql; });
    if (found == idle.end())
        return nullptr;
    sqlite3_stmt* stmt = found->second;
    // Taking it out of the list makes the caller its sole user. A second statement of the same
    // text, alive at the same time, finds nothing here and prepares its own, so two walks never
    // share one cursor.
    idle.erase(found);
    return stmt;
}

// Keeps a done statement where its connection is still open, else finalizes it.
void GiveBack(sqlite3* db, std::string sql, sqlite3_stmt* stmt)
{
    // Reset and cleared before it goes into the list: an unfinished read would go on holding the
    // file's read lock, and old values would show up in the next use wherever a parameter is left
    // unbound.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Whatever is left here is finalized at the end: the statement itself if the connection has no
    // entry, the oldest one if the list grew too long, or null, which sqlite3_finalize ignores.
    sqlite3_stmt* evicted = stmt;
    {
        const std::lock_guard<std::mutex> lock(KeptMutex());
        const auto it = Kept().find(db);
        if (it != Kept().end()) {
            auto& idle = it->second.idle;
            idle.emplace_front(std::move(sql), stmt);
            evicted = nullptr;
            // The list passes its limit by one at most: the 65th statement goes in at the front
            // and the one at the back, unused for longest, goes out.
            if (idle.size() > kKeptStatements) {
                evicted = idle.back().second;
                idle.pop_back();
            }
        }
    }
    sqlite3_finalize(evicted);
}

// Creates the connection's entry. Until this has run, TakeKept reports that the connection keeps
// nothing, and its statements are finalized when done.
void StartKeeping(sqlite3* db)
{
    const std::lock_guard<std::mutex> lock(KeptMutex());
    Kept()[db].writeStamp = NextWriteStamp();
}

// Does nothing for a connection without an entry, as during the set-up in OpenConnection, where
// Exec already runs.
void MarkWritten(sqlite3* db)
{
    const std::lock_guard<std::mutex> lock(KeptMutex());
    if (const auto it = Kept().find(db); it != Kept().end())
        it->second.writeStamp = NextWriteStamp();
}

// Must run before the handle is closed. The table is keyed by the handle's address, and a later
// connection may get the same address; an entry left behind would hand it statements of a closed
// one.
void StopKeeping(sqlite3* db)
{
    KeptStatements gone;
    {
        const std::lock_guard<std::mutex> lock(KeptMutex());
        const auto it = Kept().find(db);
        if (it == Kept().end())
            return;
        // The list is moved out under the lock and finalized after it is released. A statement
        // given back later finds no entry and is finalized by GiveBack.
        gone = std::move(it->second);
        Kept().erase(it);
    }
    for (const auto& e : gone.idle)
        sqlite3_finalize(e.second);
}

} // namespace

// Chooses the DAO code and builds one sentence of the form "Text (SQLite's message): context."
// With a null message SQLite's standard text for the code is used, and with an empty context the
// colon part is left out.
void AfxDaoThrowSqliteError(int rc, const char* message, const std::string& context)
{
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff gives 19, SQLITE_CONSTRAINT. The switch works on that, while the constraint case
    // looks at the full rc again.
    const int primary = rc & 0xff;
    std::string detail = message != nullptr ? message : sqlite3_errstr(rc);
    long code = DAO_ERR_OPERATION_FAILED;
    std::string text;
    switch (primary) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        code = DAO_ERR_UNRECOGNIZED_FORMAT;
        text = "Unrecognized database format, or a wrong password";
        break;
    case SQLITE_CANTOPEN:
        code = DAO_ERR_FILE_NOT_FOUND;
        text = "Could not find or open the file";
        break;
    case SQLITE_READONLY:
        code = DAO_ERR_READ_ONLY;
        text = "The database is read-only";
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = DAO_ERR_FILE_IN_USE;
        text = "The file is already in use";
        break;
    case SQLITE_IOERR:
        code = DAO_ERR_DISK_IO;
        text = "Disk or file error";
        break;
    case SQLITE_FULL:
        code = DAO_ERR_DISK_FULL;
        text = "Not enough space on the disk";
        break;
    // Only the extended code tells a duplicate key from another broken rule, such as NOT NULL. If
    // just the primary code arrives, the general text is used with DAO_ERR_OPERATION_FAILED.
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_COMMITHOOK) {
            code = DAO_ERR_OPERATION_FAILED;
            text = "The changes could not be saved and were undone";
        } else if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
            code = DAO_ERR_DUPLICATE_KEY;
            text = "The changes would create a duplicate key";
        } else {
            text = "A value breaks a rule of the table";
        }
        break;
    case SQLITE_MISMATCH:
        code = DAO_ERR_TYPE_MISMATCH;
        text = "Data type mismatch";
        break;
    default:
        // A missing table, a missing column and bad syntax share the general SQLITE_ERROR code, so
        // SQLite's message text has to tell them apart.
        if (detail.find("no such table") != std::string::npos) {
            code = DAO_ERR_TABLE_NOT_FOUND;
            text = "The table or query was not found";
        } else if (detail.find("no such column") != std::string::npos) {
            code = DAO_ERR_ITEM_NOT_FOUND;
            text = "A column was not found";
        } else if (detail.find("syntax error") != std::string::npos) {
            code = DAO_ERR_SYNTAX;
            text = "Syntax error in the query";
        } else {
            text = "The database operation failed";
        }
        break;
    }
    text += " (" + detail + ")";
    if (!context.empty())
        text += ": " + context;
    text += ".";
    AfxThrowDaoException(code, CString(text));
}

// --- CDaoStatement -----------------------------------------------------

CDaoStatement::CDaoStatement(sqlite3* db, const std::string& sql)
    : m_db(db)
    , m_sql(sql)
{
    ++g_nStatementsRun;
    m_stmt = TakeKept(db, sql, m_bKept);
    if (m_stmt != nullptr)
        return;
    // Just the first statement of the text is prepared, as the tail is not asked for. Text with
    // several statements belongs in CDaoConnection::Exec.
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied because SQLite owns that buffer and later calls may overwrite it.
        // The clean-up is done here since a constructor that throws gets no destructor call.
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        AfxDaoThrowSqliteError(rc, message.c_str(), sql);
    }
}

// A kept statement must go back while its connection is still open, so a CDaoStatement should not
// outlive its CDaoConnection.
CDaoStatement::~CDaoStatement()
{
    if (m_bKept && m_stmt != nullptr)
        GiveBack(m_db, std::move(m_sql), m_stmt);
    else
        sqlite3_finalize(m_stmt);
}

// Shared by the binds, which fail for instance on an index outside 1 to the parameter count. The
// extended code is preferred, with rc as the fallback if the connection has none recorded.
void CDaoStatement::Fail(int rc) const
{
    AfxDaoThrowSqliteError(sqlite3_extended_errcode(m_db) != 0 ? sqlite3_extended_errcode(m_db) : rc,
                           sqlite3_errmsg(m_db), m_sql);
}

bool CDaoStatement::Step()
{
    // Marked before the step: a write that fails half-way may have changed rows all the same.
    if (sqlite3_stmt_readonly(m_stmt) == 0)
        MarkWritten(m_db);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Code and message are read before the reset, which is itself a call on this connection and
    // could replace them. The reset ends the failed run, so the statement holds no lock while the
    // exception travels.
    const int extended = sqlite3_extended_errcode(m_db);
    std::string message = sqlite3_errmsg(m_db);
    sqlite3_reset(m_stmt);
    AfxDaoThrowSqliteError(extended != 0 ? extended : rc, message.c_str(), m_sql);
}

// Also drops the bound values, so a parameter that is not bound again is NULL in the next run, not
// the value of the last one.
void CDaoStatement::Reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void CDaoStatement::BindNull(int index)
{
    if (const int rc = sqlite3_bind_null(m_stmt, index); rc != SQLITE_OK)
        Fail(rc);
}

void CDaoStatement::BindInt(int index, long long value)
{
    if (const int rc = sqlite3_bind_int64(m_stmt, index, value); rc != SQLITE_OK)
        Fail(rc);
}

void CDaoStatement::BindDouble(int index, double value)
{
    if (const int rc = sqlite3_bind_double(m_stmt, index, value); rc != SQLITE_OK)
        Fail(rc);
}

// The size is given, so a zero byte inside the text does not end it. SQLITE_TRANSIENT makes SQLite
// take a copy, and the caller's string may go before Step.
void CDaoStatement::BindText(int index, const std::string& value)
{
    const int rc = sqlite3_bind_text64(m_stmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        Fail(rc);
}

void CDaoStatement::BindBlob(int index, const void* data, std::size_t size)
{
    // A zero-length blob is an empty value, not NULL.
    static const unsigned char empty = 0;
    // SQLite binds NULL for a null pointer whatever the size, and an empty vector's data() may be
    // null; hence the address of a real byte. The data is copied here too.
    const int rc = sqlite3_bind_blob64(m_stmt, index, size != 0 ? data : &empty, size, SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        Fail(rc);
}

// SQLite answers with the highest parameter index, so a query that uses ?1 twice counts one and a
// query with just ?3 counts three.
int CDaoStatement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

int CDaoStatement::ColumnCount() const
{
    return sqlite3_column_count(m_stmt);
}

CString CDaoStatement::ColumnName(int column) const
{
    const char* name = sqlite3_column_name(m_stmt, column);
    return CString(name != nullptr ? name : "");
}

// Ask for the type before reading the value: once a read has converted the column, SQLite leaves
// the type undefined.
int CDaoStatement::ColumnType(int column) const
{
    return sqlite3_column_type(m_stmt, column);
}

long long CDaoStatement::ColumnInt(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double CDaoStatement::ColumnDouble(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

// The text must be fetched before the byte count, since fetching may convert the value and change
// its length. NULL and empty text both come back as an empty string; ColumnType tells them apart.
std::string CDaoStatement::ColumnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int n = sqlite3_column_bytes(m_stmt, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

// NULL and a zero-length blob both give an empty vector, so a caller that needs the difference
// must look at ColumnType.
std::vector<unsigned char> CDaoStatement::ColumnBlob(int column) const
{
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(m_stmt, column));
    const int n = sqlite3_column_bytes(m_stmt, column);
    if (data == nullptr || n <= 0)
        return {};
    return std::vector<unsigned char>(data, data + n);
}

// --- CDaoConnection ----------------------------------------------------

std::unique_ptr<CDaoConnection> CDaoConnection::Open(const CString& path, const CString& password, bool exclusive,
                                                     bool readOnly)
{
    return OpenConnection(path, password, exclusive, readOnly, false);
}

std::unique_ptr<CDaoConnection> CDaoConnection::Create(const CString& path, const CString& password)
{
    return OpenConnection(path, password, true, false, true);
}

// Skips the lock because flock ties it to the open descriptor: a second descriptor is refused even
// in the process that holds the exclusive one.
std::unique_ptr<CDaoConnection> CDaoConnection::OpenBeside(const CString& path, const CString& password)
{
    return OpenConnection(path, password, false, false, false, false);
}

// Common path of Open, Create and OpenBeside. Until c is returned it owns the descriptor and the
// handle, so each failure below can throw and leave the closing to the destructor.
std::unique_ptr<CDaoConnection> CDaoConnection::OpenConnection(const CString& path, const CString& password,
                                                               bool exclusive, bool readOnly, bool create, bool lock)
{
    std::unique_ptr<CDaoConnection> c(new CDaoConnection());
    c->m_path = AfxNativePath(path);
    c->m_readOnly = readOnly;

    // Our own descriptor carries the lock that keeps other openers out, in
    // this process and in others, for the life of the connection.
    int flags = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    // O_EXCL makes the open fail if the file exists, so the file that removeCreated deletes is one
    // this call made and not somebody's data.
    if (create)
        flags |= O_CREAT | O_EXCL;
    c->m_lockFd = ::open(c->m_path, flags, 0600);
    if (c->m_lockFd < 0) {
        const int err = errno;
        if (create && err == EEXIST)
            AfxThrowDaoException(DAO_ERR_DATABASE_EXISTS, "The database " + Quoted(path) + " already exists.");
        if (err == ENOENT || err == ENOTDIR)
            AfxThrowDaoException(DAO_ERR_FILE_NOT_FOUND, "Could not find the file " + Quoted(path) + ".");
        AfxThrowDaoException(DAO_ERR_CANT_OPEN_FILE,
                             "Could not open the file " + Quoted(path) + " (" + CString(std::strerror(err)) + ").");
    }
    // A file this call made goes again when the open fails half-way.
    const CString createdPath = create ? c->m_path : CString();
    // Holds its own copy of the path, because both callers destroy c first. The copy is empty
    // unless create is set, and an existing file is then left alone.
    auto removeCreated = [createdPath] {
        if (!createdPath.IsEmpty())
            ::unlink(createdPath);
    };
    // Shared locks go together, an exclusive one goes with no other. LOCK_NB makes a conflict fail
    // at once instead of waiting for the holder to close.
    if (lock && ::flock(c->m_lockFd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        c.reset();
        removeCreated();
        AfxThrowDaoException(DAO_ERR_FILE_IN_USE,
                             "The file " + Quoted(path) + " is already in use and cannot be opened.");
    }

    // SQLite is not told to create the file, as the open above has done so where wanted.
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking, so two threads must not use one
    // connection at the same time.
    const int openFlags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(c->m_path, &c->m_db, openFlags, AfxDaoFaultVfsName());
    try {
        if (rc != SQLITE_OK)
            c->ThrowLastError(rc, std::string(path));
        sqlite3_extended_result_codes(c->m_db, 1);
        // A connection beside the holder's waits for the holder's reads to end.
        if (!lock)
            c->WaitForLocks();
        // The key has to be set before anything reads the file's pages. The statement text holds
        // the key, so it is wiped both on success and on failure, and Exec leaves it out of its
        // error context.
        if (!password.IsEmpty()) {
            std::string sql = "PRAGMA key = \"" + AfxDaoKeyForSalt(password.str(), FileSalt(c->m_lockFd)) + "\"";
            try {
                c->Exec(sql);
            } catch (...) {
                AfxDaoWipe(sql);
                throw;
            }
            AfxDaoWipe(sql);
        }
        // Reading the schema is what tells a wrong key or a damaged file.
        if (create)
            c->Exec("PRAGMA user_version = 0; PRAGMA journal_mode = DELETE");
        c->Exec("SELECT count(*) FROM sqlite_master");
        // SQLite does not store this setting in the file, so each connection has to make it again.
        c->Exec("PRAGMA synchronous = FULL");
        // Replaces SQLite's built-in NOCASE, which folds ASCII letters alone. It is registered per
        // connection, and each one needs the same rule: an index sorted by one and searched by the
        // other could miss rows.
        sqlite3_create_collation_v2(c->m_db, "NOCASE", SQLITE_UTF8, nullptr, NoCaseCompare, nullptr);
        sqlite3_commit_hook(c->m_db, CommitHook, nullptr);
        StartKeeping(c->m_db);
    } catch (...) {
        c.reset();
        removeCreated();
        throw;
    }
    return c;
}

// The kept statements go first, then the handle, then the descriptor, so other openers are kept
// out until SQLite has been told to close the file.
CDaoConnection::~CDaoConnection()
{
    if (m_db != nullptr) {
        StopKeeping(m_db);
        sqlite3_close_v2(m_db);
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

unsigned long long CDaoConnection::StatementsRun()
{
    return g_nStatementsRun.load();
}

// Compare stamps for equality to see whether something read earlier still holds. 0 means the
// connection has no entry in the table.
unsigned long long CDaoConnection::WriteStamp() const
{
    const std::lock_guard<std::mutex> lock(KeptMutex());
    const auto it = Kept().find(m_db);
    return it != Kept().end() ? it->second.writeStamp : 0;
}

// Without a handle there is no message to ask for, so rc alone decides the text.
void CDaoConnection::ThrowLastError(int rc, const std::string& context) const
{
    const int extended = m_db != nullptr ? sqlite3_extended_errcode(m_db) : rc;
    AfxDaoThrowSqliteError(extended != 0 ? extended : rc, m_db != nullptr ? sqlite3_errmsg(m_db) : nullptr,
                           context);
}

// Runs every statement in the text in turn; if one fails, those before it stay done unless a
// transaction undoes them. The stamp is renewed without looking at the SQL, so BEGIN or a plain
// SELECT changes it too.
void CDaoConnection::Exec(const std::string& sql)
{
    ++g_nStatementsRun;
    MarkWritten(m_db);
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message != nullptr ? message : "";
        sqlite3_free(message);
        const int extended = sqlite3_extended_errcode(m_db);
        AfxDaoThrowSqliteError(extended != 0 ? extended : rc, text.empty() ? nullptr : text.c_str(),
                               sql.rfind("PRAGMA key", 0) == 0 ? std::string() : sql);
    }
}

void CDaoConnection::WaitForLocks()
{
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
}

// Goes through all statements of the connection, including those held by living CDaoStatement
// objects. Step on one reset here would begin again at the first row, so its holder should compare
// ReadEpoch with the value it saw when the walk began.
void CDaoConnection::EndReads()
{
    ++m_readEpoch;
    for (sqlite3_stmt* p = sqlite3_next_stmt(m_db, nullptr); p != nullptr; p = sqlite3_next_stmt(m_db, p)) {
        if (sqlite3_stmt_busy(p) != 0)
            sqlite3_reset(p);
    }
}

// After an I/O error SQLite may end the whole transaction by itself while
// callers still hold their levels: the work is gone, nothing is left to undo.
bool CDaoConnection::TransactionLost() const
{
    // Autocommit is off inside a transaction, so finding it on with levels held means the
    // transaction is gone. A capture is left out because its levels never sent a BEGIN and
    // autocommit is on throughout.
    return m_pCapture == nullptr && m_depth > 0 && sqlite3_get_autocommit(m_db) != 0;
}

void CDaoConnection::BeginTrans()
{
    if (m_pCapture != nullptr) {
        ++m_pCapture->m_nDepth;
        ++m_depth;
        return;
    }
    // A new level on a lost transaction would quietly start another one.
    if (TransactionLost())
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The transaction was rolled back after an error.");
    // The savepoint is named after the depth before the call: from 0 it is BEGIN, from 1 "level1",
    // from 2 "level2". The depth rises after Exec, so a failed start adds no level.
    Exec(m_depth == 0 ? "BEGIN" : "SAVEPOINT level" + std::to_string(m_depth));
    ++m_depth;
}

// After a failed outermost COMMIT the depth is already 0 and a further Rollback would throw. When
// an inner level fails to commit, or the transaction was lost, the level stays and the caller
// still has to roll it back.
void CDaoConnection::CommitTrans()
{
    if (m_depth == 0)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "There is no transaction to commit.");
    if (m_pCapture != nullptr) {
        --m_pCapture->m_nDepth;
        --m_depth;
        return;
    }
    // The level stays, so the caller's rollback unwinds it.
    if (TransactionLost())
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The transaction was rolled back after an error.");
    if (m_depth == 1) {
        try {
            Exec("COMMIT");
        } catch (...) {
            // A commit that failed leaves nothing half-done: undo all.
            if (!sqlite3_get_autocommit(m_db))
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            m_depth = 0;
            throw;
        }
    } else {
        // Mirrors BeginTrans: at depth 3 the innermost savepoint is "level2". Releasing it makes
        // its changes part of the level around it; nothing is final until the outer COMMIT.
        Exec("RELEASE level" + std::to_string(m_depth - 1));
    }
    --m_depth;
}

void CDaoConnection::Rollback()
{
    if (m_depth == 0)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "There is no transaction to roll back.");
    if (m_pCapture != nullptr) {
        --m_pCapture->m_nDepth;
        --m_depth;
        // Even an inner rollback voids the whole capture, as the writes already gathered are not
        // sorted by level and cannot be taken out singly.
        m_pCapture->m_bVoid = true;
        return;
    }
    // SQLite has already undone the work, so the levels are just counted down.
    // CDaoDatabase::EndCapture relies on this branch too, to drop levels that were never begun on
    // the file.
    if (TransactionLost()) {
        --m_depth;
        return;
    }
    if (m_depth == 1) {
        Exec("ROLLBACK");
    } else {
        const std::string name = "level" + std::to_string(m_depth - 1);
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; the RELEASE removes
        // it, so the next BeginTrans can use the name again.
        Exec("ROLLBACK TO " + name + "; RELEASE " + name);
    }
    --m_depth;
}

std::vector<CDaoConnection::ColumnInfo> CDaoConnection::TableColumns(const CString& table) const
{
    std::vector<ColumnInfo> columns;
    CDaoStatement st(m_db, "PRAGMA table_info(" + QuoteSqlName(table.view()) + ")");
    while (st.Step()) {
        ColumnInfo info;
        info.name = CString(st.ColumnText(1));
        info.declaredType = CString(st.ColumnText(2));
        info.notNull = st.ColumnInt(3) != 0;
        info.defaultValue = CString(st.ColumnText(4));
        info.primaryKey = st.ColumnInt(5) != 0;
        columns.push_back(std::move(info));
    }
    return columns;
}

std::vector<CString> CDaoConnection::TableNames() const
{
    std::vector<CString> names;
    // The underscore is escaped because LIKE takes a bare one for any character: 'sqlite_%' would
    // also hide a user's table named "sqlitedata".
    CDaoStatement st(m_db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                           "ESCAPE '\\' ORDER BY rowid");
    while (st.Step())
        names.emplace_back(st.ColumnText(0));
    return names;
}

// The row's presence is the answer, its value is not read. The destructor ends the read, so no
// lock stays behind.
bool CDaoConnection::TableExists(const CString& table) const
{
    CDaoStatement st(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    st.BindText(1, table.str());
    return st.Step();
}
