#pragma once
// One open database file: the SQLite connection keyed with the file's
// password, the exclusive lock that keeps other openers out, the NOCASE
// collation the text columns use, and the commit fault point. Prepared
// statements wrap sqlite3_stmt with typed binds and column reads.
// Every failure throws CDaoException*.

#include "platform/base/CString.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class CDaoStatement {
public:
    CDaoStatement(sqlite3* db, const std::string& sql);
    ~CDaoStatement();
    CDaoStatement(const CDaoStatement&) = delete;
    CDaoStatement& operator=(const CDaoStatement&) = delete;

    // TRUE while a row is available; FALSE when done.
    bool Step();
    void Reset();

    void BindNull(int index);
    void BindInt(int index, long long value);
    void BindDouble(int index, double value);
    void BindText(int index, const std::string& value);
    void BindBlob(int index, const void* data, std::size_t size);
    int ParameterCount() const;

    int ColumnCount() const;
    CString ColumnName(int column) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const;
    long long ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    std::vector<unsigned char> ColumnBlob(int column) const;

    sqlite3_stmt* Handle() const { return m_stmt; }

private:
    [[noreturn]] void Fail(int rc) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_sql;
    // Its connection keeps it for the next statement of the same text.
    bool m_bKept = false;
};

class CDaoCapturedSave;

class CDaoConnection {
public:
    // Opens an existing file; never creates one. The password may be empty
    // for a plain file.
    static std::unique_ptr<CDaoConnection> Open(const CString& path, const CString& password, bool exclusive,
                                                bool readOnly);
    // Creates a new file (it must not exist), keyed with the password.
    static std::unique_ptr<CDaoConnection> Create(const CString& path, const CString& password);
    // A second connection, for another thread, to a file this process holds
    // open exclusively: it takes no lock of its own, the holder's covers it.
    static std::unique_ptr<CDaoConnection> OpenBeside(const CString& path, const CString& password);

    ~CDaoConnection();
    CDaoConnection(const CDaoConnection&) = delete;
    CDaoConnection& operator=(const CDaoConnection&) = delete;

    sqlite3* Handle() const { return m_db; }
    const CString& Path() const { return m_path; }
    bool ReadOnly() const { return m_readOnly; }

    // Runs statements without results.
    void Exec(const std::string& sql);

    // Statements prepared or run on any connection of the process so far.
    static unsigned long long StatementsRun();
    // Changes at every write on this connection (any statement that is not
    // a read, and every Exec); unequal to the stamps of every other
    // connection, so what was read under a stamp holds while it lasts.
    unsigned long long WriteStamp() const;

    // Nested transactions: the outermost begins and commits; an inner
    // level is a savepoint.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const { return m_depth; }
    // While a capture is set, writes go into it instead of the file and
    // transactions only count their levels; reads still read the file.
    CDaoCapturedSave* Capture() const { return m_pCapture; }
    void SetCapture(CDaoCapturedSave* pCapture) { m_pCapture = pCapture; }
    // TRUE when SQLite ended the transaction by itself (after an I/O error)
    // while levels are still held.
    bool TransactionLost() const;

    // Ends the reads still running on this connection (a walk's statement
    // holds the file's read lock), so that another connection of this
    // process can commit; the walks go on by look-ups. Each call starts a
    // new read epoch.
    void EndReads();
    unsigned ReadEpoch() const { return m_readEpoch; }
    // A lock another connection of this process holds is waited for (a few
    // seconds) instead of failing at once: a connection beside this one
    // writes (OpenBeside).
    void WaitForLocks();

    // Column names and declared types of a table; empty when it has none.
    struct ColumnInfo {
        CString name;
        CString declaredType;
        bool notNull = false;
        bool primaryKey = false;
        CString defaultValue;
    };
    std::vector<ColumnInfo> TableColumns(const CString& table) const;
    // Table names, as created, in creation order.
    std::vector<CString> TableNames() const;
    bool TableExists(const CString& table) const;

    // Throws the engine's last error as a CDaoException.
    [[noreturn]] void ThrowLastError(int rc, const std::string& context = std::string()) const;

private:
    CDaoConnection() = default;
    static std::unique_ptr<CDaoConnection> OpenConnection(const CString& path, const CString& password,
                                                          bool exclusive, bool readOnly, bool create,
                                                          bool lock = true);

    sqlite3* m_db = nullptr;
    int m_lockFd = -1;
    CString m_path;
    bool m_readOnly = false;
    int m_depth = 0;
    CDaoCapturedSave* m_pCapture = nullptr;
    unsigned m_readEpoch = 0;
};

// Maps a SQLite result code and message to the engine's error and throws it.
[[noreturn]] void AfxDaoThrowSqliteError(int rc, const char* message, const std::string& context);
