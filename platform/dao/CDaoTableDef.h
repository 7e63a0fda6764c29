#pragma once
// The definition of one table of an open database: its columns, read once
// when the definition opens, and the making of new tables for the
// template tool (Create, CreateField, CreateIndex, Append).
//
// Column lookups are by name ignoring case and never touch the file, so
// asking whether a column exists is cheap. A table made here declares its
// columns through AfxDaoColumnDeclaration, which is what lets the field
// types be read back from the schema.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/DaoTypes.h"

#include <vector>

struct CDaoFieldInfo {
    CString m_strName;
    short m_nType = 0;
    long m_lSize = 0;
    long m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = FALSE;
    BOOL m_bAllowZeroLength = FALSE;
    long m_lCollatingOrder = 0;
    CString m_strForeignName;
    CString m_strSourceField;
    CString m_strSourceTable;
    CString m_strValidationRule;
    CString m_strValidationText;
    // Given to CreateField: a number, a quoted text, True/False, Yes/No or
    // Null. Read back: the literal as the file keeps it ('text', 1).
    CString m_strDefaultValue;
};

struct CDaoIndexFieldInfo {
    CString m_strName;
    BOOL m_bDescending = FALSE;
};

struct CDaoIndexInfo {
    CString m_strName;
    CDaoIndexFieldInfo* m_pFieldInfos = nullptr;
    short m_nFields = 0;
    BOOL m_bPrimary = FALSE;
    BOOL m_bUnique = FALSE;
    BOOL m_bClustered = FALSE;
    BOOL m_bIgnoreNulls = FALSE;
    BOOL m_bRequired = FALSE;
    BOOL m_bForeign = FALSE;
    long m_lDistinctCount = 0;
};

// The sort order every text column uses.
inline constexpr long dbSortGeneral = 1033;

class CDaoTableDef : public CObject {
    DECLARE_DYNAMIC(CDaoTableDef)
public:
    explicit CDaoTableDef(CDaoDatabase* pDatabase);
    ~CDaoTableDef() override;
    CDaoTableDef(const CDaoTableDef&) = delete;
    CDaoTableDef& operator=(const CDaoTableDef&) = delete;

    // Opens the definition of an existing table, named in any case (with
    // or without brackets). A missing table throws DAO_ERR_ITEM_NOT_FOUND.
    virtual void Open(LPCTSTR lpszName);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }

    // The name as the file has it.
    CString GetName() const { return m_strName; }
    BOOL CanUpdate() const;
    // The exact number of rows.
    long GetRecordCount();

    short GetFieldCount() const;
    // Every member is filled whatever the options ask for.
    void GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    // A missing column throws DAO_ERR_ITEM_NOT_FOUND.
    void GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;

    // A new table: name it, add its fields and indexes, then Append writes
    // it to the file and opens it. On an open table, CreateField adds a
    // column and CreateIndex an index at once.
    virtual void Create(LPCTSTR lpszName, long lAttributes = 0);
    void CreateField(LPCTSTR lpszName, short nType, long lSize, long lAttributes = 0);
    void CreateField(CDaoFieldInfo& fieldinfo);
    // A unique (or primary) or plain index over fields of the table. A
    // primary index over the counter field alone is the row id already.
    void CreateIndex(CDaoIndexInfo& indexinfo);
    virtual void Append();

    CDaoDatabase* m_pDatabase;

private:
    struct PendingIndex {
        CString name;
        std::vector<CDaoIndexFieldInfo> fields;
        bool unique = false;
        bool primary = false;
    };

    CDaoConnection& Connection() const;
    void RequireOpen() const;
    void LoadFields();
    void WriteIndex(const PendingIndex& index);

    CString m_strName;
    BOOL m_bOpen = FALSE;
    BOOL m_bNew = FALSE;
    std::vector<CDaoFieldInfo> m_fields;
    std::vector<PendingIndex> m_pendingIndexes;
};
