#pragma once
// An open database file and the workspace its transactions belong to.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/dao/COleVariant.h"

#include <memory>
#include <vector>

class CDaoCapturedSave;
class CDaoConnection;
class CDaoDatabase;

inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// Options of Execute and of recordset opens.
enum : int {
    dbDenyWrite = 0x1,
    dbDenyRead = 0x2,
    dbReadOnly = 0x4,
    dbAppendOnly = 0x8,
    dbInconsistent = 0x10,
    dbConsistent = 0x20,
    dbSQLPassThrough = 0x40,
    dbFailOnError = 0x80,
    dbForwardOnly = 0x100,
    dbSeeChanges = 0x200,
};

struct CDaoTableDefInfo {
    CString m_strName;
    BOOL m_bUpdatable = TRUE;
    long m_lAttributes = 0;
    COleDateTime m_dateCreated;
    COleDateTime m_dateLastUpdated;
    CString m_strSrcTableName;
    CString m_strConnect;
    CString m_strValidationRule;
    CString m_strValidationText;
    long m_lRecordCount = 0;
};

enum : DWORD { AFX_DAO_PRIMARY_INFO = 1, AFX_DAO_SECONDARY_INFO = 2, AFX_DAO_ALL_INFO = 3 };

class CDaoWorkspace : public CObject {
    DECLARE_DYNAMIC(CDaoWorkspace)
public:
    CDaoWorkspace();
    ~CDaoWorkspace() override;

    // The workspace every database without one of its own belongs to.
    static CDaoWorkspace* GetDefaultWorkspace();

    void Open(LPCTSTR lpszName = nullptr);
    void Close();
    BOOL IsOpen() const { return m_bOpen; }

    // Transactions span every database open in the workspace.
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // Copies the source into a new destination file, keyed with the
    // password (empty: the source's), leaving out free space. The copy is
    // made beside the destination, checked, then renamed into place; on
    // any failure the source is untouched and no destination appears.
    static void CompactDatabase(LPCTSTR lpszSrcName, LPCTSTR lpszDestName, LPCTSTR lpszLocale = dbLangGeneral,
                                int nOptions = 0);
    static void CompactDatabase(LPCTSTR lpszSrcName, LPCTSTR lpszDestName, LPCTSTR lpszLocale, int nOptions,
                                LPCTSTR lpszPassword);

private:
    friend class CDaoDatabase;
    void Attach(CDaoDatabase* pDatabase);
    void Detach(CDaoDatabase* pDatabase);

    BOOL m_bOpen = FALSE;
    std::vector<CDaoDatabase*> m_databases;
    int m_nTransactionDepth = 0;
};

class CDaoDatabase : public CObject {
    DECLARE_DYNAMIC(CDaoDatabase)
public:
    explicit CDaoDatabase(CDaoWorkspace* pWorkspace = nullptr);
    ~CDaoDatabase() override;

    // Opens an existing file; a missing file is an error and is never
    // created. lpszConnect ";PWD=..." gives the password. An exclusive
    // open keeps every other opener out until Close.
    virtual void Open(LPCTSTR lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE, LPCTSTR lpszConnect = "");
    // Creates a new file; lpszLocale may end in ";pwd=..." for its password.
    virtual void Create(LPCTSTR lpszName, LPCTSTR lpszLocale = dbLangGeneral, int dwOptions = 0);
    virtual void Close();
    BOOL IsOpen() const { return m_pConnection != nullptr; }
    BOOL CanUpdate() const;
    BOOL CanTransact() const { return IsOpen(); }
    CString GetName() const { return m_strName; }
    CString GetConnect() const;

    // Runs one statement of the program's SQL; values from outside go in
    // params as ?1, ?2, ... never into the text.
    void Execute(LPCTSTR lpszSQL, int nOptions = dbFailOnError);
    void Execute(LPCTSTR lpszSQL, const std::vector<COleVariant>& params, int nOptions = dbFailOnError);
    long GetRecordsAffected() const { return m_lRecordsAffected; }

    short GetTableDefCount();
    void GetTableDefInfo(int nIndex, CDaoTableDefInfo& tabledefinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void GetTableDefInfo(LPCTSTR lpszName, CDaoTableDefInfo& tabledefinfo,
                         DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void DeleteTableDef(LPCTSTR lpszName);

    // Transactions of this database alone.
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    CDaoWorkspace* m_pWorkspace;

    // From BeginCapture to EndCapture the writes on this database are kept
    // instead of done (CDaoCapturedSave); the file keeps its content. The
    // capture ends with the sets it touched closed, and answers null when
    // a rollback during it voided the save.
    void BeginCapture();
    std::unique_ptr<CDaoCapturedSave> EndCapture();

    // The open connection, for the recordsets and definitions on it.
    CDaoConnection& Connection() const;

private:
    CString m_strPassword;
    std::unique_ptr<CDaoConnection> m_pConnection;
    std::unique_ptr<CDaoCapturedSave> m_pCapture;
    CString m_strName;
    long m_lRecordsAffected = 0;
};

// The password in a connect or locale text (";PWD=..."), empty when none.
CString AfxDaoPasswordFromConnect(const CString& connect);
// Binds COleVariant values to ?1, ?2, ... of a prepared statement.
class CDaoStatement;
void AfxDaoBindParams(CDaoStatement& statement, const std::vector<COleVariant>& params);
