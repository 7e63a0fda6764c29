#pragma once
// A result of the program's SQL on one database, walked row by row, with
// column values exchanged with the members of a derived class
// (DoFieldExchange and the DFX_ functions) and changes written back.
//
// A dynaset over one table reads the row ids of its result when it opens
// and each row when it becomes current, so rows deleted while walking are
// skipped and the record count is always exact. Results that cannot be
// written (several tables, aggregates, DISTINCT, snapshots) are read whole
// at open.

#include "platform/base/CArray.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/dao/COleVariant.h"

#include <map>
#include <memory>
#include <vector>

class CDaoDatabase;
class CDaoQueryDef;
class CDaoTableDef;
class CDaoRecordset;
class CDaoStatement;
class CDaoLateBlob;

enum : int {
    AFX_DAO_USE_DEFAULT_TYPE = -1,
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
};

enum : short { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

enum : DWORD { AFX_DAO_DISABLE_FIELD_CACHE = 0, AFX_DAO_ENABLE_FIELD_CACHE = 1 };

inline constexpr int AFX_DAO_BINARY_DEFAULT_SIZE = 255;

// What DoFieldExchange is asked to do. The DFX_ functions only register
// their column and member; the recordset moves the values.
class CDaoFieldExchange {
public:
    enum FieldType { none = 0, outputColumn = 1, param = 2 };
    enum Operation { BindField = 1 };

    enum class MemberType { Text, Long, Short, Bool, Byte, Single, Double, DateTime, Binary };
    struct Binding {
        CString column;     // without brackets
        MemberType type;
        void* member;
    };

    explicit CDaoFieldExchange(std::vector<Binding>* pBindings);
    void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }
    void Add(LPCTSTR lpszName, MemberType type, void* member);

    UINT m_nOperation = BindField;
    UINT m_nFieldType = none;
    CDaoRecordset* m_prs = nullptr;

private:
    std::vector<Binding>* m_pBindings;
};

void DFX_Text(CDaoFieldExchange* pFX, LPCTSTR lpszName, CString& value, int nPreAllocSize = 255,
              DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Long(CDaoFieldExchange* pFX, LPCTSTR lpszName, LONG& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Short(CDaoFieldExchange* pFX, LPCTSTR lpszName, short& value,
               DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Bool(CDaoFieldExchange* pFX, LPCTSTR lpszName, BOOL& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Byte(CDaoFieldExchange* pFX, LPCTSTR lpszName, BYTE& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Single(CDaoFieldExchange* pFX, LPCTSTR lpszName, float& value,
                DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Double(CDaoFieldExchange* pFX, LPCTSTR lpszName, double& value,
                DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_DateTime(CDaoFieldExchange* pFX, LPCTSTR lpszName, COleDateTime& value,
                  DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Binary(CDaoFieldExchange* pFX, LPCTSTR lpszName, CByteArray& value,
                int nPreAllocSize = AFX_DAO_BINARY_DEFAULT_SIZE, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
// Long binary columns travel as byte arrays here.
void DFX_LongBinary(CDaoFieldExchange* pFX, LPCTSTR lpszName, CByteArray& value,
                    DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);

class CDaoRecordset : public CObject {
    DECLARE_DYNAMIC(CDaoRecordset)
public:
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    ~CDaoRecordset() override;

    // lpszSQL: a SELECT of the program's SQL, or a table name; NULL takes
    // GetDefaultSQL (with m_strFilter and m_strSort when it names a table).
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr, int nOptions = 0);
    // The same with values for the ?1, ?2, ... of the SQL: values from
    // outside reach the query only this way.
    void Open(int nOpenType, LPCTSTR lpszSQL, int nOptions, const std::vector<COleVariant>& params);
    virtual void Open(CDaoQueryDef* pQueryDef, int nOpenType = dbOpenDynaset, int nOptions = 0);
    virtual void Open(CDaoTableDef* pTableDef, int nOpenType = dbOpenTable, int nOptions = 0);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }
    void Requery();

    BOOL IsBOF() const;
    BOOL IsEOF() const;
    BOOL IsDeleted() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void Move(long lRows);
    // Exact at any time (rows are counted at open and on each change).
    long GetRecordCount() const;
    long GetAbsolutePosition() const;

    BOOL CanUpdate() const;
    BOOL CanAppend() const { return CanUpdate(); }
    short GetEditMode() const { return m_nEditMode; }
    virtual void AddNew();
    virtual void Edit();
    virtual void Update();
    virtual void Delete();
    virtual void CancelUpdate();

    short GetFieldCount() const { return static_cast<short>(m_columns.size()); }
    CString GetFieldName(int nIndex) const;
    void GetFieldValue(LPCTSTR lpszName, COleVariant& varValue);
    void GetFieldValue(int nIndex, COleVariant& varValue);
    COleVariant GetFieldValue(LPCTSTR lpszName);
    COleVariant GetFieldValue(int nIndex);
    // In an edit or add: writes one column of the edit buffer. Text goes
    // to numeric and date columns converted, accepting '.' or ','.
    void SetFieldValue(LPCTSTR lpszName, const COleVariant& varValue);
    void SetFieldValue(int nIndex, const COleVariant& varValue);
    void SetFieldValue(LPCTSTR lpszName, LPCTSTR lpszValue);
    void SetFieldValue(LPCTSTR lpszName, const CString& strValue) { SetFieldValue(lpszName, strValue.GetString()); }
    void SetFieldValue(int nIndex, LPCTSTR lpszValue);
    void SetFieldValueNull(LPCTSTR lpszName);
    void SetFieldValueNull(int nIndex);
    // A blob column of the edit row whose bytes are built only when the
    // write is done: at Update, or on the thread that writes a captured save.
    void SetFieldLateBlob(LPCTSTR lpszName, std::shared_ptr<const CDaoLateBlob> pBlob);

    virtual CString GetDefaultDBName();
    virtual CString GetDefaultSQL();
    virtual void DoFieldExchange(CDaoFieldExchange* pFX);
    CString GetSQL() const { return m_strSQL; }

    UINT m_nFields = 0;
    UINT m_nParams = 0;
    int m_nDefaultType = dbOpenDynaset;
    CString m_strFilter;
    CString m_strSort;
    CDaoDatabase* m_pDatabase;

private:
    struct Column {
        CString name;
        short type = 0;        // field type of its table column; 0 for an expression
        long size = 0;
        bool inTable = false;
        bool counter = false;  // the table's auto-increment key: never written
    };
    struct RowRef {
        long long rowid = 0;
        bool deleted = false;
    };

    void OpenQuery(int nOpenType, const CString& sql, const std::vector<COleVariant>& params);
    void RequireOpen() const;
    void RequireCurrent() const;
    int ColumnIndex(LPCTSTR lpszName) const;
    // FALSE when the row has gone (deleted by another statement).
    bool LoadCurrent();
    bool SetPosition(long pos);
    void Fixup();
    void SetMembersNull();
    COleVariant MemberValue(const CDaoFieldExchange::Binding& b) const;
    void SetMember(const CDaoFieldExchange::Binding& b, const COleVariant& value);
    COleVariant ReadColumn(CDaoStatement& st, int column, const Column& info) const;
    void BindColumn(CDaoStatement& st, int index, const COleVariant& value, const Column& info) const;
    COleVariant ConvertForColumn(const COleVariant& value, const Column& info) const;
    void CollectBindings();
    void EndEdit();

    bool m_bOpen = false;
    bool m_bUpdatable = false;
    bool m_bOwnsDatabase = false;
    int m_nOpenType = dbOpenDynaset;
    CString m_strSQL;
    std::vector<COleVariant> m_params;
    CString m_strTable;          // the one table of an updatable result
    std::string m_scanSql;       // the result again, with row ids, read in order

    std::vector<Column> m_columns;
    std::vector<RowRef> m_rows;                      // updatable results
    std::vector<std::vector<COleVariant>> m_values;  // read-only results
    long m_nLive = 0;                                // rows not deleted
    long m_pos = 0;
    bool m_bBOF = true;
    bool m_bEOF = true;
    std::vector<COleVariant> m_current;

    std::vector<CDaoFieldExchange::Binding> m_bindings;
    std::vector<int> m_bindingColumns;               // result column of each binding
    short m_nEditMode = dbEditNone;
    std::map<int, COleVariant> m_editValues;         // explicit SetFieldValue writes
    std::map<int, std::shared_ptr<const CDaoLateBlob>> m_lateBlobs;
    std::vector<COleVariant> m_memberCache;          // members when the edit began
    std::unique_ptr<CDaoStatement> m_fetch;          // reads one row by its rowid
    // Walking forward reads the rows from one running statement, which is
    // far cheaper than a look-up per row; it is dropped as soon as this
    // connection changes anything, since it might not see the change.
    std::unique_ptr<CDaoStatement> m_scan;
    long m_scanIndex = -1;
    long long m_scanChanges = 0;
    unsigned m_scanEpoch = 0;
    bool ScanTo(long pos);
};

// Binds a value as a recordset writes it into its column (a NaN keeps its bits).
void AfxDaoBindColumnValue(CDaoStatement& st, int index, const COleVariant& value);
