/*
 * Keeps one table's column list in memory and turns new definitions into SQLite statements. An
 * object is closed, new or open: Create starts a definition whose fields and indexes gather in
 * memory until Append writes them in one transaction and opens the table, while Open loads an
 * existing table through LoadFields. m_bNew and m_bOpen are never both set, and CreateField and
 * CreateIndex go by m_bOpen to choose between writing at once and gathering. Fields must be added
 * before the indexes that name them, because index fields are looked up in m_fields.
 */
#include "platform/dao/CDaoTableDef.h"

#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/JetSql.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CDaoTableDef, CObject)

namespace {

CString Quoted(const CString& name)
{
    return "'" + name + "'";
}

// Relies on the numeric order of the type constants: a type is fixed when it lies between
// dbBoolean and dbDate, both included.
bool IsFixedType(short type)
{
    return type >= dbBoolean && type <= dbDate;
}

// Columns of files not made by us: SQLite's own affinity rules, mapped to
// the nearest field type.
short TypeOfForeignDeclaration(const CString& declaredType)
{
    CString upper(declaredType);
    upper.MakeUpper();
    // The first match wins, so the order of the tests is part of the rule: "POINT" gives dbLong
    // because it contains INT, "VARCHAR(20)" gives dbText, and "DECIMAL(10,2)" matches nothing and
    // ends as dbDouble.
    if (upper.Find("INT") >= 0)
        return dbLong;
    if (upper.Find("CHAR") >= 0)
        return dbText;
    if (upper.Find("CLOB") >= 0 || upper.Find("TEXT") >= 0)
        return dbMemo;
    if (upper.Find("BLOB") >= 0 || upper.Trim().IsEmpty())
        return dbLongBinary;
    return dbDouble;
}

bool IsNumberLiteral(const CString& text)
{
    // strtod alone would also take "inf", "nan" and hexadecimal such as "0x10", so the characters
    // are limited first. It must then consume the whole text: "1.5e3" passes, while "1-2" stops at
    // the minus and is refused.
    if (text.IsEmpty() || text.SpanIncluding("0123456789+-.eE").GetLength() != text.GetLength())
        return false;
    char* end = nullptr;
    std::strtod(text.GetString(), &end);
    return end != nullptr && *end == '\0';
}

// A field's default value as a SQLite literal. Only literals are taken:
// the value becomes part of the table's SQL, so anything else is refused.
CString DefaultLiteral(const CString& fieldName, const CString& value)
{
    CString text(value);
    text.Trim();
    // Blank input means no default and is passed on as an empty string. A quoted empty text is
    // different: it becomes the literal ''.
    if (text.IsEmpty())
        return CString();
    if (IsNumberLiteral(text))
        return text;
    const char quote = text[0];
    // The length test keeps out a lone quote, which would match as both first and last character
    // and give Mid a length of -1.
    if ((quote == '"' || quote == '\'') && text.GetLength() >= 2 && text[text.GetLength() - 1] == quote) {
        CString inner = text.Mid(1, text.GetLength() - 2);
        // Doubled quotes of the input's own style are undone before apostrophes are doubled for
        // SQLite. So "O'Brien" in double quotes becomes 'O''Brien', and 'It''s' passes through
        // It's and comes out unchanged.
        inner.Replace(CString(quote, 2), CString(quote));
        inner.Replace("'", "''");
        return "'" + inner + "'";
    }
    if (text.CompareNoCase("True") == 0 || text.CompareNoCase("Yes") == 0 || text.CompareNoCase("On") == 0)
        return "1";
    if (text.CompareNoCase("False") == 0 || text.CompareNoCase("No") == 0 || text.CompareNoCase("Off") == 0)
        return "0";
    if (text.CompareNoCase("Null") == 0)
        return "NULL";
    AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The default value " + Quoted(value) + " of the field " +
                                                       Quoted(fieldName) + " is not a number, text or truth value.");
}

// The column declaration of a field, or an error for a field that cannot
// be declared.
CString DeclarationOf(const CDaoFieldInfo& info)
{
    if (info.m_strName.IsEmpty())
        AfxThrowDaoException(DAO_ERR_INVALID_NAME, "A field needs a name.");
    const CString declaration =
        AfxDaoColumnDeclaration(info.m_strName, info.m_nType, info.m_lSize, info.m_lAttributes, info.m_bRequired,
                                DefaultLiteral(info.m_strName, info.m_strDefaultValue));
    // An empty declaration is the sign that the type cannot be declared; it must be caught here,
    // or a blank column would end up in the SQL.
    if (declaration.IsEmpty()) {
        CString text;
        text.Format("The field '%s' has an invalid data type (%d).", info.m_strName.GetString(), info.m_nType);
        AfxThrowDaoException(DAO_ERR_INVALID_FIELD_TYPE, text);
    }
    return declaration;
}

} // namespace

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase)
{
}

CDaoTableDef::~CDaoTableDef()
{
    // During destruction this virtual call runs this class's Close, not that of a derived class.
    Close();
}

CDaoConnection& CDaoTableDef::Connection() const
{
    if (m_pDatabase == nullptr)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The table definition has no database.");
    return m_pDatabase->Connection();
}

void CDaoTableDef::RequireOpen() const
{
    if (!m_bOpen)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The table definition is not open.");
}

void CDaoTableDef::Open(LPCTSTR lpszName)
{
    // Closing first means a failed Open leaves the object closed rather than still showing the
    // previous table. It also empties m_strName, which the search below uses as its "not found"
    // sign.
    Close();
    const CString wanted = AfxDaoBareName(lpszName);
    for (const CString& table : Connection().TableNames()) {
        if (table.CompareNoCase(wanted) == 0) {
            // Takes the file's own spelling, so opening "ORDERS" when the file has "Orders" makes
            // GetName return "Orders".
            m_strName = table;
            break;
        }
    }
    if (m_strName.IsEmpty()) {
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND,
                             "Item not found in this collection (the file has no table " + Quoted(wanted) + ").");
    }
    try {
        // LoadFields reads the columns of m_strName, so the name has to be set before the table
        // counts as open and is taken back if loading fails.
        LoadFields();
    } catch (...) {
        m_strName.Empty();
        m_fields.clear();
        throw;
    }
    m_bOpen = TRUE;
}

void CDaoTableDef::Close()
{
    m_bOpen = FALSE;
    m_bNew = FALSE;
    m_strName.Empty();
    m_fields.clear();
    m_pendingIndexes.clear();
}

// Rebuilds m_fields from the file's schema for the table in m_strName. The list is built aside and
// moved in at the end, so an exception on the way leaves the old one untouched.
void CDaoTableDef::LoadFields()
{
    const std::vector<CDaoConnection::ColumnInfo> columns = Connection().TableColumns(m_strName);
    // Key columns are counted beforehand because a column of a composite key is not the row id:
    // with a key over two INTEGER columns, neither is marked as a counter.
    int keyColumns = 0;
    for (const auto& column : columns)
        keyColumns += column.primaryKey ? 1 : 0;

    std::vector<CDaoFieldInfo> fields;
    fields.reserve(columns.size());
    for (const auto& column : columns) {
        CDaoFieldInfo info;
        info.m_strName = column.name;
        CString declared(column.declaredType);
        declared.Trim();
        // A lone INTEGER PRIMARY KEY is the row id: the engine's counter.
        const bool counter = column.primaryKey && keyColumns == 1 && declared.CompareNoCase("INTEGER") == 0;
        info.m_nType = AfxDaoTypeFromDeclared(declared);
        // Zero means the declared text is not one of the engine's own types, so the affinity rules
        // decide. The size and the fixed or variable attribute are derived from the type and must
        // come after this.
        if (info.m_nType == 0)
            info.m_nType = TypeOfForeignDeclaration(declared);
        info.m_lSize = AfxDaoSizeFromDeclared(declared, info.m_nType);
        info.m_lAttributes = IsFixedType(info.m_nType) ? dbFixedField : dbVariableField;
        if (counter)
            info.m_lAttributes |= dbAutoIncrField;
        info.m_nOrdinalPosition = static_cast<short>(fields.size());
        info.m_bRequired = column.notNull ? TRUE : FALSE;
        info.m_bAllowZeroLength = (info.m_nType == dbText || info.m_nType == dbMemo) ? TRUE : FALSE;
        info.m_lCollatingOrder = dbSortGeneral;
        info.m_strSourceField = column.name;
        info.m_strSourceTable = m_strName;
        info.m_strDefaultValue = column.defaultValue;
        fields.push_back(std::move(info));
    }
    m_fields = std::move(fields);
}

// Answers FALSE without a database, where the methods that go through Connection would throw.
BOOL CDaoTableDef::CanUpdate() const
{
    return m_pDatabase != nullptr && m_pDatabase->CanUpdate();
}

long CDaoTableDef::GetRecordCount()
{
    // A definition still being created has a name too, but no table in the file to count. The
    // count is queried anew on each call, not cached.
    RequireOpen();
    CDaoStatement count(Connection().Handle(), "SELECT count(*) FROM " + QuoteSqlName(m_strName.view()));
    return count.Step() ? static_cast<long>(count.ColumnInt(0)) : 0;
}

// Also works on a definition being created, where it counts the fields added so far; after Close
// it gives 0.
short CDaoTableDef::GetFieldCount() const
{
    return static_cast<short>(m_fields.size());
}

void CDaoTableDef::GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD) const
{
    // A closed definition has an empty m_fields, so an index of 0 is refused here as well and no
    // separate open check is needed.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_fields.size())) {
        CString text;
        text.Format("Item not found in this collection (the table '%s' has no field %d).", m_strName.GetString(),
                    nIndex);
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, text);
    }
    fieldinfo = m_fields[static_cast<std::size_t>(nIndex)];
}

void CDaoTableDef::GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& fieldinfo, DWORD) const
{
    const CString wanted = AfxDaoBareName(lpszName);
    for (const CDaoFieldInfo& info : m_fields) {
        if (info.m_strName.CompareNoCase(wanted) == 0) {
            fieldinfo = info;
            return;
        }
    }
    AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection (the table " +
                                                     Quoted(m_strName) + " has no field " + Quoted(wanted) + ").");
}

void CDaoTableDef::Create(LPCTSTR lpszName, long)
{
    // Drops an open table or an unfinished definition, including its waiting indexes. Nothing is
    // written to the file until Append.
    Close();
    const CString name = AfxDaoBareName(lpszName);
    if (name.IsEmpty())
        AfxThrowDaoException(DAO_ERR_INVALID_NAME, "A table needs a name.");
    Connection(); // a definition needs an open database
    m_strName = name;
    m_bNew = TRUE;
}

void CDaoTableDef::CreateField(LPCTSTR lpszName, short nType, long lSize, long lAttributes)
{
    // Members without a parameter keep their defaults: the field is not required and has no
    // default value. The checks are left to the other overload.
    CDaoFieldInfo info;
    info.m_strName = CString(lpszName);
    info.m_nType = nType;
    info.m_lSize = lSize;
    info.m_lAttributes = lAttributes;
    CreateField(info);
}

void CDaoTableDef::CreateField(CDaoFieldInfo& fieldinfo)
{
    if (!m_bNew && !m_bOpen)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "Fields can only be added to a created or open table.");
    // Made even when the table is still new and the text goes unused, so that a bad name, type or
    // default value is reported at this call instead of in Append.
    const CString declaration = DeclarationOf(fieldinfo);
    for (const CDaoFieldInfo& info : m_fields) {
        if (info.m_strName.CompareNoCase(fieldinfo.m_strName) == 0) {
            AfxThrowDaoException(DAO_ERR_FIELD_EXISTS, "The field " + Quoted(fieldinfo.m_strName) +
                                                      " already exists in the table " + Quoted(m_strName) + ".");
        }
    }
    if (m_bOpen) {
        Connection().Exec("ALTER TABLE " + QuoteSqlName(m_strName.view()) + " ADD COLUMN " + declaration.str());
        // Reads the columns back instead of adding fieldinfo to the list, so m_fields shows the
        // new column as the file describes it.
        LoadFields();
        return;
    }
    CDaoFieldInfo info(fieldinfo);
    // The position is the order of adding, counted from 0; a value set by the caller is
    // overwritten.
    info.m_nOrdinalPosition = static_cast<short>(m_fields.size());
    m_fields.push_back(std::move(info));
}

void CDaoTableDef::CreateIndex(CDaoIndexInfo& indexinfo)
{
    if (!m_bNew && !m_bOpen)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "Indexes can only be added to a created or open table.");
    if (indexinfo.m_strName.IsEmpty())
        AfxThrowDaoException(DAO_ERR_INVALID_NAME, "An index needs a name.");
    if (indexinfo.m_nFields <= 0 || indexinfo.m_pFieldInfos == nullptr) {
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED,
                             "The index " + Quoted(indexinfo.m_strName) + " names no field.");
    }
    // Names and directions are copied out of the caller's array, which therefore need not outlive
    // this call.
    PendingIndex index;
    index.name = indexinfo.m_strName;
    index.primary = indexinfo.m_bPrimary != FALSE;
    // A primary index is always unique, even when the caller leaves m_bUnique unset.
    index.unique = index.primary || indexinfo.m_bUnique != FALSE;
    bool onlyCounter = indexinfo.m_nFields == 1;
    for (int i = 0; i < indexinfo.m_nFields; ++i) {
        const CDaoIndexFieldInfo& field = indexinfo.m_pFieldInfos[i];
        CDaoFieldInfo info;
        // Throws for a field the table does not have, before anything is written or queued. It
        // also supplies the table's own spelling of the name for the index.
        GetFieldInfo(field.m_strName, info);
        // Stays true for a single dbLong counter field; an index over the counter and a second
        // field starts out false and is written normally.
        onlyCounter = onlyCounter && info.m_nType == dbLong && (info.m_lAttributes & dbAutoIncrField) != 0;
        index.fields.push_back(CDaoIndexFieldInfo{info.m_strName, field.m_bDescending});
    }
    // The counter is the row id, which is unique and indexed already.
    if (onlyCounter && index.unique)
        return;
    if (m_bOpen)
        WriteIndex(index);
    else
        m_pendingIndexes.push_back(std::move(index));
}

void CDaoTableDef::WriteIndex(const PendingIndex& index)
{
    // Index names are per table in the engine but per file in SQLite.
    const CString name = m_strName + "." + index.name;
    std::string sql = index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += QuoteSqlName(name.view()) + " ON " + QuoteSqlName(m_strName.view()) + " (";
    for (std::size_t i = 0; i < index.fields.size(); ++i) {
        if (i != 0)
            sql += ", ";
        sql += QuoteSqlName(index.fields[i].m_strName.view());
        if (index.fields[i].m_bDescending)
            sql += " DESC";
    }
    sql += ")";
    Connection().Exec(sql);
}

void CDaoTableDef::Append()
{
    if (!m_bNew)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "Only a table definition made with Create can be appended.");
    if (m_fields.empty())
        AfxThrowDaoException(DAO_ERR_NO_FIELDS, "No field defined--cannot append the table " + Quoted(m_strName) + ".");
    CDaoConnection& connection = Connection();
    if (connection.TableExists(m_strName))
        AfxThrowDaoException(DAO_ERR_TABLE_EXISTS, "The table " + Quoted(m_strName) + " already exists.");

    // The whole statement is built before the transaction begins, so an exception from
    // DeclarationOf leaves no transaction open.
    std::string sql = "CREATE TABLE " + QuoteSqlName(m_strName.view()) + " (";
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i != 0)
            sql += ", ";
        sql += DeclarationOf(m_fields[i]).str();
    }
    sql += ")";

    // The table and its indexes appear together or not at all.
    connection.BeginTrans();
    try {
        connection.Exec(sql);
        for (const PendingIndex& index : m_pendingIndexes)
            WriteIndex(index);
    } catch (...) {
        try {
            connection.Rollback();
        } catch (CDaoException* e) {
            // A failing rollback must not hide the first error: its exception is deleted here, and
            // the throw below passes on the one that stopped the writing. The definition stays new
            // with its fields and indexes kept.
            e->Delete();
        }
        throw;
    }
    connection.CommitTrans();

    m_bNew = FALSE;
    m_pendingIndexes.clear();
    // Replaces the fields as given with those read back from the schema; the definition counts as
    // open only once this has succeeded.
    LoadFields();
    m_bOpen = TRUE;
}
