/*
 * Runs a query and walks its result as a list with one current row, whose values are copied into
 * the bound members of a derived class. An updatable result holds only row ids and reads a row
 * when the position reaches it; other results are held in memory whole. Open ends in OpenQuery,
 * which builds the list, and moves go through SetPosition, LoadCurrent and Fixup. A change runs
 * from AddNew or Edit through field values or members to Update, and moving away drops it. While
 * the connection has a capture, writes go to it instead of the file.
 */
#include "platform/dao/CDaoRecordset.h"

#include "platform/base/TextEncoding.h"
#include "platform/dao/CDaoCapturedSave.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoQueryDef.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/JetSql.h"

#include <sqlcipher/sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CDaoRecordset, CObject)

namespace {

[[noreturn]] void NoCurrentRecord()
{
    AfxThrowDaoException(DAO_ERR_NO_CURRENT_RECORD, "No current record.");
}

// A bare or bracketed table name rather than a statement.
bool IsTableName(const CString& sql)
{
    CString s(sql);
    s.Trim();
    if (s.IsEmpty())
        return false;
    // A bracketed name may hold spaces, so only its closing bracket counts: "[Order Lines]" is a
    // name, while "[a] JOIN [b]" is not, as its first closing bracket is in the middle.
    if (s[0] == '[')
        return s.Find(']') == s.GetLength() - 1;
    return s.FindOneOf(" \t\r\n(),;=") < 0;
}

// Numbers typed by users come with either separator.
bool ParseNumber(const CString& text, double& value)
{
    std::string s = text.str();
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    if (first == std::string::npos)
        return false;
    s = s.substr(first, last - first + 1);
    // Every comma becomes a point, so "1,5" gives 1.5. A text with both, such as "1,234.5", turns
    // into "1.234.5", of which from_chars reads only "1.234"; the test that it stopped at the end
    // then rejects the text.
    for (char& c : s) {
        if (c == ',')
            c = '.';
    }
    // from_chars accepts a minus sign but no plus sign.
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

// Compares the representation and not the value: two NaNs with the same bits are equal here, and
// 0.0 and -0.0 differ.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// --- Field exchange ------------------------------------------------------

CDaoFieldExchange::CDaoFieldExchange(std::vector<Binding>* pBindings)
    : m_pBindings(pBindings)
{
}

// Records where a member lives and which column feeds it; no data moves here. SetMember and
// MemberValue use the address later, so the member must live as long as the binding. Calls outside
// the binding operation, or for something other than an output column, are ignored.
void CDaoFieldExchange::Add(LPCTSTR lpszName, MemberType type, void* member)
{
    if (m_nOperation != BindField || m_nFieldType != outputColumn || m_pBindings == nullptr)
        return;
    m_pBindings->push_back({AfxDaoBareName(lpszName), type, member});
}

// The DFX_ functions fix the type tag that goes with the C++ type of the member. SetMember and
// MemberValue cast the untyped address back by that tag alone, so the two must agree.
void DFX_Text(CDaoFieldExchange* pFX, LPCTSTR lpszName, CString& value, int, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Text, &value);
}

void DFX_Long(CDaoFieldExchange* pFX, LPCTSTR lpszName, LONG& value, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Long, &value);
}

void DFX_Short(CDaoFieldExchange* pFX, LPCTSTR lpszName, short& value, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Short, &value);
}

void DFX_Bool(CDaoFieldExchange* pFX, LPCTSTR lpszName, BOOL& value, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Bool, &value);
}

void DFX_Byte(CDaoFieldExchange* pFX, LPCTSTR lpszName, BYTE& value, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Byte, &value);
}

void DFX_Single(CDaoFieldExchange* pFX, LPCTSTR lpszName, float& value, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Single, &value);
}

void DFX_Double(CDaoFieldExchange* pFX, LPCTSTR lpszName, double& value, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Double, &value);
}

void DFX_DateTime(CDaoFieldExchange* pFX, LPCTSTR lpszName, COleDateTime& value, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::DateTime, &value);
}

void DFX_Binary(CDaoFieldExchange* pFX, LPCTSTR lpszName, CByteArray& value, int, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Binary, &value);
}

void DFX_LongBinary(CDaoFieldExchange* pFX, LPCTSTR lpszName, CByteArray& value, DWORD)
{
    pFX->Add(lpszName, CDaoFieldExchange::MemberType::Binary, &value);
}

// --- Opening -------------------------------------------------------------

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase)
{
}

// Close comes first because m_fetch and m_scan are statements on the database's connection and
// have to be gone before an owned database is deleted. A database given by the caller is not
// deleted.
CDaoRecordset::~CDaoRecordset()
{
    Close();
    if (m_bOwnsDatabase)
        delete m_pDatabase;
}

CString CDaoRecordset::GetDefaultDBName()
{
    return CString();
}

CString CDaoRecordset::GetDefaultSQL()
{
    return CString();
}

void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*)
{
}

void CDaoRecordset::Open(int nOpenType, LPCTSTR lpszSQL, int nOptions)
{
    Open(nOpenType, lpszSQL, nOptions, std::vector<COleVariant>());
}

// Turns the caller's text into a statement and makes sure a database is open. Filter and sort
// apply only to a table name that came from GetDefaultSQL: "[Orders]" with the filter "Id > 5" and
// the sort "Name" gives SELECT * FROM [Orders] WHERE Id > 5 ORDER BY Name. A table name passed in
// lpszSQL is read without them.
void CDaoRecordset::Open(int nOpenType, LPCTSTR lpszSQL, int, const std::vector<COleVariant>& params)
{
    if (m_bOpen)
        Close();
    if (nOpenType == AFX_DAO_USE_DEFAULT_TYPE)
        nOpenType = m_nDefaultType;
    CString sql(lpszSQL != nullptr ? lpszSQL : "");
    const bool fromDefault = sql.IsEmpty();
    if (fromDefault)
        sql = GetDefaultSQL();
    if (IsTableName(sql)) {
        CString statement = "SELECT * FROM " + sql;
        if (fromDefault && !m_strFilter.IsEmpty())
            statement += " WHERE " + m_strFilter;
        // SQL promises no order without ORDER BY, so a table-type set without a sort is put in row
        // id order.
        if (fromDefault && !m_strSort.IsEmpty())
            statement += " ORDER BY " + m_strSort;
        else if (nOpenType == dbOpenTable)
            statement += " ORDER BY _rowid_";
        sql = statement;
    } else if (nOpenType == dbOpenTable) {
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "A table-type recordset needs a table name.");
    }
    // A recordset built without a database makes its own, opens it under GetDefaultDBName and
    // deletes it in the destructor. A database from the caller is not opened here; it must be open
    // already.
    if (m_pDatabase == nullptr) {
        m_pDatabase = new CDaoDatabase();
        m_bOwnsDatabase = true;
    }
    if (!m_pDatabase->IsOpen()) {
        if (!m_bOwnsDatabase)
            AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The database is not open.");
        m_pDatabase->Open(GetDefaultDBName());
    }
    OpenQuery(nOpenType, sql, params);
}

// Parameter names are resolved here by PositionalParams, and SQL and values are copied into the
// recordset. Later changes to the query definition therefore do not reach it, not even through
// Requery.
void CDaoRecordset::Open(CDaoQueryDef* pQueryDef, int nOpenType, int nOptions)
{
    if (pQueryDef == nullptr || !pQueryDef->IsOpen())
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The query definition is not open.");
    if (m_pDatabase == nullptr)
        m_pDatabase = pQueryDef->m_pDatabase;
    if (m_bOpen)
        Close();
    if (!m_pDatabase->IsOpen())
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The database is not open.");
    OpenQuery(nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? dbOpenDynaset : nOpenType, pQueryDef->GetSQL(),
              pQueryDef->PositionalParams());
    (void)nOptions;
}

void CDaoRecordset::Open(CDaoTableDef* pTableDef, int nOpenType, int nOptions)
{
    if (pTableDef == nullptr || !pTableDef->IsOpen())
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The table definition is not open.");
    if (m_pDatabase == nullptr)
        m_pDatabase = pTableDef->m_pDatabase;
    // The brackets make the name pass IsTableName even when it holds spaces, so the call becomes a
    // SELECT over the whole table.
    Open(nOpenType, "[" + pTableDef->GetName() + "]", nOptions);
}

void CDaoRecordset::CollectBindings()
{
    m_bindings.clear();
    CDaoFieldExchange fx(&m_bindings);
    fx.m_prs = this;
    DoFieldExchange(&fx);
}

// Works on local variables until the query has been prepared and run, and only then moves them
// into the members, so a failing statement leaves no half-built result. Callers close an open
// recordset first. m_bOpen turns true only after each bound member has found its column.
void CDaoRecordset::OpenQuery(int nOpenType, const CString& sql, const std::vector<COleVariant>& params)
{
    const JetSqlResult jet = TranslateJetSql(sql.view());
    if (!jet.ok)
        AfxThrowDaoException(DAO_ERR_SYNTAX, "Syntax error in the query (" + CString(jet.error) + "): " + sql);
    if (!jet.isSelect)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "A recordset needs a select query: " + sql);

    CDaoConnection& connection = m_pDatabase->Connection();
    sqlite3* db = connection.Handle();
    // A write needs a row id in one known table. A join, a snapshot or a read-only connection
    // therefore gives a result held in m_values, which AddNew, Edit and Delete refuse to change.
    const bool updatable = jet.singleTable && nOpenType != dbOpenSnapshot && !connection.ReadOnly();

    std::vector<Column> columns;
    std::vector<RowRef> rows;
    std::vector<std::vector<COleVariant>> values;
    std::unique_ptr<CDaoStatement> fetch;
    std::string scanSql;

    std::vector<CDaoConnection::ColumnInfo> tableColumns;
    if (!jet.table.empty())
        tableColumns = connection.TableColumns(CString(jet.table));
    // Looks up a result column's declared type by its name in the table. A name that matches no
    // table column, such as that of an expression, keeps the defaults of Column. inTable later
    // decides whether SetFieldValue accepts the column and whether Update takes a bound member for
    // it.
    auto describe = [&](const CString& name) {
        Column c;
        c.name = name;
        for (const auto& t : tableColumns) {
            if (t.name.CompareNoCase(name) == 0) {
                c.inTable = true;
                c.name = t.name;
                c.type = AfxDaoTypeFromDeclared(t.declaredType);
                c.size = AfxDaoSizeFromDeclared(t.declaredType, c.type);
                // SQLite treats an INTEGER PRIMARY KEY column as another name for the row id and
                // fills it in itself, so it is marked as a counter and SetFieldValue refuses it.
                c.counter = t.primaryKey && t.declaredType.CompareNoCase("INTEGER") == 0;
            }
        }
        return c;
    };

    if (updatable) {
        // The result's rows as row ids, then each row read by its id.
        const std::string prefix = "SELECT " + jet.selectList;
        // The statement is cut after its select list so that other lists can go in front of the
        // rest. For SELECT Name FROM T WHERE Id > ?1 the id query becomes SELECT _rowid_ FROM T
        // WHERE Id > ?1, the scan SELECT _rowid_, Name FROM T WHERE Id > ?1, and the look-up
        // SELECT Name FROM T WHERE _rowid_ = ?1. In the look-up ?1 is the row id and not the
        // caller's first value.
        if (jet.sql.compare(0, prefix.size(), prefix) != 0)
            AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The query could not be prepared: " + sql);
        const std::string rest = jet.sql.substr(prefix.size());
        // A table the captured save emptied has no rows for it.
        const CDaoCapturedSave* pCapture = connection.Capture();
        if (pCapture == nullptr || !pCapture->IsEmptied(jet.table)) {
            // All ids are read now, which fixes the rows of the set and their order. A row changed
            // later so that it no longer matches the condition stays in the set until Requery.
            CDaoStatement ids(db, "SELECT _rowid_" + rest);
            AfxDaoBindParams(ids, params);
            while (ids.Step())
                rows.push_back({ids.ColumnInt(0), false});
        }
        scanSql = "SELECT _rowid_, " + jet.selectList + rest;
        fetch = std::make_unique<CDaoStatement>(db, prefix + " FROM " + jet.fromClause + " WHERE _rowid_ = ?1");
        for (int i = 0; i < fetch->ColumnCount(); ++i)
            columns.push_back(describe(fetch->ColumnName(i)));
    } else {
        // There is no row id to read a row by later, so all values are copied now. The columns are
        // described before the first Step because ReadColumn needs their types.
        CDaoStatement st(db, jet.sql);
        AfxDaoBindParams(st, params);
        for (int i = 0; i < st.ColumnCount(); ++i)
            columns.push_back(describe(st.ColumnName(i)));
        while (st.Step()) {
            std::vector<COleVariant> row;
            row.reserve(columns.size());
            for (int i = 0; i < st.ColumnCount(); ++i)
                row.push_back(ReadColumn(st, i, columns[static_cast<std::size_t>(i)]));
            values.push_back(std::move(row));
        }
    }

    m_strSQL = sql;
    m_params = params;
    m_nOpenType = nOpenType;
    m_bUpdatable = updatable;
    m_strTable = CString(jet.table);
    m_scanSql = scanSql;
    m_scan.reset();
    m_scanIndex = -1;
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_values = std::move(values);
    m_fetch = std::move(fetch);
    // Counts the rows not marked deleted: Delete and a failed look-up in LoadCurrent lower it, an
    // insert in Update raises it.
    m_nLive = static_cast<long>(m_bUpdatable ? m_rows.size() : m_values.size());
    m_nEditMode = dbEditNone;
    m_editValues.clear();

    CollectBindings();
    m_bindingColumns.clear();
    for (const auto& b : m_bindings) {
        const int index = ColumnIndex(b.column);
        // One member bound to a column the result lacks fails the whole open. m_bOpen is still
        // false at this point, so later calls report a recordset that is not open.
        if (index < 0) {
            m_bindings.clear();
            m_bindingColumns.clear();
            AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND,
                                 "Item not found in this collection (the result has no column " + b.column + ").");
        }
        m_bindingColumns.push_back(index);
    }
    m_bOpen = true;
    if (CDaoCapturedSave* pCapture = connection.Capture())
        pCapture->NoteRecordset(this);
    if (m_nLive > 0) {
        SetPosition(0);
    } else {
        // Both flags set together mark an empty result, and they make MoveNext and MovePrev throw.
        m_bBOF = m_bEOF = true;
        m_pos = 0;
        m_current.clear();
        SetMembersNull();
    }
}

// Drops the statements, rows, bindings and edited values. It does not need an open recordset, and
// the bound members keep the values they last had.
void CDaoRecordset::Close()
{
    m_bOpen = false;
    m_fetch.reset();
    m_scan.reset();
    m_scanIndex = -1;
    m_columns.clear();
    m_rows.clear();
    m_values.clear();
    m_current.clear();
    m_bindings.clear();
    m_bindingColumns.clear();
    m_editValues.clear();
    m_memberCache.clear();
    m_nEditMode = dbEditNone;
    m_nLive = 0;
    m_bBOF = m_bEOF = true;
}

void CDaoRecordset::Requery()
{
    RequireOpen();
    // Copies are taken because OpenQuery receives references and assigns these same members from
    // them. If it throws, the recordset stays closed.
    const CString sql = m_strSQL;
    const std::vector<COleVariant> params = m_params;
    const int type = m_nOpenType;
    Close();
    OpenQuery(type, sql, params);
}

// --- Moving --------------------------------------------------------------

void CDaoRecordset::RequireOpen() const
{
    if (!m_bOpen)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The recordset is not open.");
}

// The check before the current row is read or changed. m_pos is the index of a row only while both
// end flags are false, so they are tested before m_rows is touched: after MoveNext runs off the
// end, m_pos equals the number of rows.
void CDaoRecordset::RequireCurrent() const
{
    RequireOpen();
    if (m_bBOF || m_bEOF)
        NoCurrentRecord();
    if (m_bUpdatable && m_rows[static_cast<std::size_t>(m_pos)].deleted)
        AfxThrowDaoException(DAO_ERR_RECORD_DELETED, "Record is deleted.");
}

BOOL CDaoRecordset::IsBOF() const
{
    RequireOpen();
    return m_bBOF;
}

BOOL CDaoRecordset::IsEOF() const
{
    RequireOpen();
    return m_bEOF;
}

BOOL CDaoRecordset::IsDeleted() const
{
    RequireOpen();
    // Only an updatable result fills m_rows; rows held in m_values are never marked deleted.
    return m_bUpdatable && !m_bBOF && !m_bEOF && m_rows[static_cast<std::size_t>(m_pos)].deleted;
}

long CDaoRecordset::GetRecordCount() const
{
    RequireOpen();
    return m_nLive;
}

long CDaoRecordset::GetAbsolutePosition() const
{
    RequireOpen();
    if (m_bBOF || m_bEOF)
        return -1;
    long position = 0;
    // Deleted rows before the current one do not count: with m_pos 3 and row 1 deleted the answer
    // is 2.
    for (long i = 0; i < m_pos; ++i) {
        if (!m_bUpdatable || !m_rows[static_cast<std::size_t>(i)].deleted)
            ++position;
    }
    return position;
}

// Makes pos the current row, loads it and copies it to the bound members. False means that the row
// is no longer in the table; the loops in the Move methods then try the next candidate.
bool CDaoRecordset::SetPosition(long pos)
{
    m_pos = pos;
    m_bBOF = m_bEOF = false;
    if (!LoadCurrent())
        return false;
    Fixup();
    return true;
}

bool CDaoRecordset::LoadCurrent()
{
    if (!m_bUpdatable) {
        m_current = m_values[static_cast<std::size_t>(m_pos)];
        return true;
    }
    if (ScanTo(m_pos))
        return true;
    // SQLite refuses to bind values to a statement that is still being stepped, so it is reset
    // first.
    m_fetch->Reset();
    m_fetch->BindInt(1, m_rows[static_cast<std::size_t>(m_pos)].rowid);
    if (!m_fetch->Step()) {
        // Gone behind our back (another statement deleted it).
        m_fetch->Reset();
        m_rows[static_cast<std::size_t>(m_pos)].deleted = true;
        --m_nLive;
        // The row keeps its full width, filled with NULL, because Update calls Fixup after this
        // without looking at the result.
        m_current.assign(m_columns.size(), COleVariant::Null());
        return false;
    }
    m_current.clear();
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_current.push_back(ReadColumn(*m_fetch, static_cast<int>(i), m_columns[i]));
    // An unfinished SELECT would keep its read open, so the statement is reset as soon as the row
    // is copied.
    m_fetch->Reset();
    return true;
}

// Serves a walk from the first row by stepping one statement through the result instead of looking
// up row after row. The scan has to deliver the rows of m_rows in the same order, so their ids are
// compared while stepping, and a difference ends the scan. False hands the row to the look-up in
// LoadCurrent, so losing the scan costs time and not the row.
bool CDaoRecordset::ScanTo(long pos)
{
    const CDaoConnection& connection = m_pDatabase->Connection();
    sqlite3* db = connection.Handle();
    const long long changes = sqlite3_total_changes(db);
    // sqlite3_total_changes counts the rows written through this connection, so a new number means
    // the scan may no longer match the table. A scan also goes only forward: at index 4, position
    // 5 takes one step, while position 4 or lower drops the scan. A changed read epoch ends it as
    // well.
    if (m_scan != nullptr &&
        (changes != m_scanChanges || pos <= m_scanIndex || connection.ReadEpoch() != m_scanEpoch))
        m_scan.reset();
    if (m_scan == nullptr) {
        // Start a scan only where a walk begins; a jump is a look-up.
        if (pos != 0 || m_scanSql.empty())
            return false;
        m_scan = std::make_unique<CDaoStatement>(db, m_scanSql);
        AfxDaoBindParams(*m_scan, m_params);
        m_scanIndex = -1;
        m_scanChanges = changes;
        m_scanEpoch = connection.ReadEpoch();
    }
    // Rows skipped by the Move methods are stepped over here too and their ids checked, because
    // m_rows keeps deleted rows in their places.
    while (m_scanIndex < pos) {
        if (!m_scan->Step()) {
            m_scan.reset();
            return false;
        }
        ++m_scanIndex;
        if (m_scan->ColumnInt(0) != m_rows[static_cast<std::size_t>(m_scanIndex)].rowid) {
            m_scan.reset();
            return false;
        }
    }
    m_current.clear();
    // Column 0 of the scan is the row id, so result column i is read from i + 1.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_current.push_back(ReadColumn(*m_scan, static_cast<int>(i) + 1, m_columns[i]));
    return true;
}

// Passes over rows marked deleted and rows that SetPosition finds gone. When none is left it sets
// both end flags and throws, unlike MoveNext, which reaches the end without an error.
void CDaoRecordset::MoveFirst()
{
    RequireOpen();
    EndEdit();
    const long n = static_cast<long>(m_bUpdatable ? m_rows.size() : m_values.size());
    for (long i = 0; i < n; ++i) {
        if ((!m_bUpdatable || !m_rows[static_cast<std::size_t>(i)].deleted) && SetPosition(i))
            return;
    }
    m_bBOF = m_bEOF = true;
    SetMembersNull();
    NoCurrentRecord();
}

void CDaoRecordset::MoveLast()
{
    RequireOpen();
    EndEdit();
    const long n = static_cast<long>(m_bUpdatable ? m_rows.size() : m_values.size());
    for (long i = n - 1; i >= 0; --i) {
        if ((!m_bUpdatable || !m_rows[static_cast<std::size_t>(i)].deleted) && SetPosition(i))
            return;
    }
    m_bBOF = m_bEOF = true;
    SetMembersNull();
    NoCurrentRecord();
}

// Going past the last row is no error the first time: it sets EOF, and a further call throws. From
// BOF the search starts at row 0. An edit in progress is dropped before the position changes.
void CDaoRecordset::MoveNext()
{
    RequireOpen();
    if (m_bEOF)
        NoCurrentRecord();
    EndEdit();
    const long n = static_cast<long>(m_bUpdatable ? m_rows.size() : m_values.size());
    for (long i = m_bBOF ? 0 : m_pos + 1; i < n; ++i) {
        if ((!m_bUpdatable || !m_rows[static_cast<std::size_t>(i)].deleted) && SetPosition(i))
            return;
    }
    // One past the last row, so that MovePrev starts from here at the last one. With no live row
    // left, BOF is set too, which marks the result as empty.
    m_pos = n;
    m_bEOF = true;
    m_bBOF = m_nLive == 0;
    SetMembersNull();
}

// Mirrors MoveNext: leaving the first row sets BOF, and the next call throws.
void CDaoRecordset::MovePrev()
{
    RequireOpen();
    if (m_bBOF)
        NoCurrentRecord();
    EndEdit();
    for (long i = m_pos - 1; i >= 0; --i) {
        if ((!m_bUpdatable || !m_rows[static_cast<std::size_t>(i)].deleted) && SetPosition(i))
            return;
    }
    m_pos = -1;
    m_bBOF = true;
    m_bEOF = m_nLive == 0;
    SetMembersNull();
}

// Goes row by row, so deleted rows are not counted. With two rows after the current one, Move(3)
// ends at EOF and Move(4) throws. Move(0) does nothing and keeps an edit in progress.
void CDaoRecordset::Move(long lRows)
{
    for (; lRows > 0; --lRows)
        MoveNext();
    for (; lRows < 0; ++lRows)
        MovePrev();
}

// --- Columns -------------------------------------------------------------

int CDaoRecordset::ColumnIndex(LPCTSTR lpszName) const
{
    const CString name = AfxDaoBareName(lpszName);
    // Case does not matter, and of two columns with the same name the first is taken. Callers must
    // test for -1 before they use the result as an index.
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.CompareNoCase(name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

CString CDaoRecordset::GetFieldName(int nIndex) const
{
    RequireOpen();
    if (nIndex < 0 || nIndex >= static_cast<int>(m_columns.size()))
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    return m_columns[static_cast<std::size_t>(nIndex)].name;
}

// The declared type of the column picks the type of the variant, because SQLite lets a column hold
// values of other types. The storage class decides only when the declared type has no case of its
// own. NULL is answered first, whatever the type.
COleVariant CDaoRecordset::ReadColumn(CDaoStatement& st, int column, const Column& info) const
{
    const int storage = st.ColumnType(column);
    if (storage == SQLITE_NULL)
        return COleVariant::Null();
    switch (info.type) {
    case dbBoolean: return COleVariant(static_cast<short>(st.ColumnInt(column) != 0), VT_BOOL);
    case dbByte: return COleVariant(static_cast<BYTE>(st.ColumnInt(column)));
    case dbInteger: return COleVariant(static_cast<short>(st.ColumnInt(column)));
    case dbLong: return COleVariant(static_cast<LONG>(st.ColumnInt(column)));
    case dbSingle:
    case dbDouble:
    case dbCurrency:
    case dbDate: {
        if (storage == SQLITE_BLOB) {
            // NaN (the program's undefined value) is kept as its bits.
            const std::vector<unsigned char> bits = st.ColumnBlob(column);
            // AfxDaoBindColumnValue writes a NaN as a blob of 4 or 8 bytes, and the length tells a
            // float from a double. A blob of another length reads as 0.
            if (bits.size() == sizeof(float)) {
                float f;
                std::memcpy(&f, bits.data(), sizeof f);
                return info.type == dbSingle ? COleVariant(f) : COleVariant(static_cast<double>(f));
            }
            double d = 0;
            if (bits.size() == sizeof d)
                std::memcpy(&d, bits.data(), sizeof d);
            return info.type == dbSingle ? COleVariant(static_cast<float>(d)) : COleVariant(d);
        }
        const double d = st.ColumnDouble(column);
        if (info.type == dbSingle)
            return COleVariant(static_cast<float>(d));
        COleVariant v(d);
        // A date is the same double under another tag.
        if (info.type == dbDate)
            v.vt = VT_DATE;
        return v;
    }
    case dbText:
    case dbMemo: return COleVariant(CString(st.ColumnText(column)));
    case dbBinary:
    case dbLongBinary: {
        COleVariant v;
        v.vt = VT_ARRAY | VT_UI1;
        v.llVal = 0;
        v.m_bytes = st.ColumnBlob(column);
        return v;
    }
    default:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER: return COleVariant(static_cast<LONGLONG>(st.ColumnInt(column)));
    case SQLITE_FLOAT: return COleVariant(st.ColumnDouble(column));
    case SQLITE_BLOB: {
        COleVariant v;
        v.vt = VT_ARRAY | VT_UI1;
        v.llVal = 0;
        v.m_bytes = st.ColumnBlob(column);
        return v;
    }
    default: return COleVariant(CString(st.ColumnText(column)));
    }
}

// The value as the column's type stores it; throws on text that does not convert.
COleVariant CDaoRecordset::ConvertForColumn(const COleVariant& value, const Column& info) const
{
    if (value.IsNull())
        return COleVariant::Null();
    // Throws and does not return, so the code behind a call is not reached with a value that
    // failed to convert.
    const auto conversionError = [&]() {
        AfxThrowDaoException(DAO_ERR_CONVERSION, "Data type conversion error in the column " + info.name + ".");
    };
    switch (info.type) {
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong: {
        // Fractions are rounded to the nearest whole number, halves away from zero: the text "2,5"
        // and the double 2.5 both give 3. For a boolean the words are tried before the number, and
        // a number that is not zero after rounding is stored as 1, so 0.4 gives 0.
        LONGLONG n = 0;
        if (value.vt == VT_BSTR) {
            CString text = value.m_strVal;
            text.Trim();
            double d = 0;
            if (info.type == dbBoolean && (text.CompareNoCase("True") == 0 || text.CompareNoCase("Yes") == 0))
                n = 1;
            else if (info.type == dbBoolean && (text.CompareNoCase("False") == 0 || text.CompareNoCase("No") == 0))
                n = 0;
            else if (ParseNumber(text, d))
                n = static_cast<LONGLONG>(std::llround(d));
            else
                conversionError();
        } else if (value.vt == VT_R4 || value.vt == VT_R8 || value.vt == VT_DATE) {
            n = static_cast<LONGLONG>(std::llround(value.AsDouble()));
        } else {
            n = value.AsInteger();
        }
        if (info.type == dbBoolean)
            return COleVariant(static_cast<LONGLONG>(n != 0 ? 1 : 0));
        return COleVariant(n);
    }
    case dbSingle:
    case dbDouble:
    case dbCurrency:
    case dbDate: {
        if (value.vt == VT_BSTR) {
            double d = 0;
            // A number is tried before a date: the text "45000,5" in a date column is taken as
            // 45000.5, and only text that is not a number goes to ParseDateTime.
            if (ParseNumber(value.m_strVal, d))
                return COleVariant(d);
            if (info.type == dbDate) {
                COleDateTime date;
                if (date.ParseDateTime(value.m_strVal))
                    return COleVariant(date.m_dt);
            }
            conversionError();
        }
        if (value.vt == VT_R4)
            return value;   // keeps a float NaN's own bits
        return COleVariant(value.AsDouble());
    }
    case dbText:
    case dbMemo: {
        COleVariant text(value.AsString());
        // The limit counts characters and not bytes: ten letters é take 20 bytes in UTF-8 and
        // still fit a size of 10. Memo columns are not limited here.
        if (info.type == dbText && textenc::Utf8CharCount(text.m_strVal.view()) > static_cast<std::size_t>(info.size))
            AfxThrowDaoException(DAO_ERR_FIELD_TOO_SMALL,
                                 "The field is too small to accept the amount of data (" + info.name + ").");
        return text;
    }
    case dbBinary:
    case dbLongBinary: {
        COleVariant bytes;
        bytes.vt = VT_ARRAY | VT_UI1;
        bytes.llVal = 0;
        bytes.m_bytes = value.AsBytes();
        return bytes;
    }
    default: return value;
    }
}

void CDaoRecordset::BindColumn(CDaoStatement& st, int index, const COleVariant& value, const Column&) const
{
    AfxDaoBindColumnValue(st, index, value);
}

// Picks the SQLite storage from the tag of the variant alone. The blob for a NaN must keep the
// size of its type, 4 bytes for VT_R4 and 8 for VT_R8 and VT_DATE, because ReadColumn goes by that
// length. Tags without a case of their own are bound as integers.
void AfxDaoBindColumnValue(CDaoStatement& st, int index, const COleVariant& value)
{
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: st.BindNull(index); return;
    case VT_R4:
        if (std::isnan(value.fltVal)) {
            st.BindBlob(index, &value.fltVal, sizeof value.fltVal);
            return;
        }
        st.BindDouble(index, value.fltVal);
        return;
    case VT_R8:
    case VT_DATE:
        if (std::isnan(value.dblVal)) {
            // SQLite would store NaN as NULL; keep the bits instead.
            st.BindBlob(index, &value.dblVal, sizeof value.dblVal);
            return;
        }
        st.BindDouble(index, value.dblVal);
        return;
    case VT_BOOL: st.BindInt(index, value.boolVal != 0 ? 1 : 0); return;
    case VT_ARRAY | VT_UI1: st.BindBlob(index, value.m_bytes.data(), value.m_bytes.size()); return;
    case VT_BSTR: st.BindText(index, value.m_strVal.str()); return;
    default: st.BindInt(index, value.AsInteger()); return;
    }
}

void CDaoRecordset::GetFieldValue(LPCTSTR lpszName, COleVariant& varValue)
{
    const int index = ColumnIndex(lpszName);
    if (index < 0)
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection (" + AfxDaoBareName(lpszName) + ").");
    GetFieldValue(index, varValue);
}

void CDaoRecordset::GetFieldValue(int nIndex, COleVariant& varValue)
{
    RequireCurrent();
    if (nIndex < 0 || nIndex >= static_cast<int>(m_columns.size()))
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    // The pending edit is asked first, so a caller reads back what it has just set. During AddNew
    // a column not set yet reads as NULL and not as the value of the row that is still current.
    auto edited = m_editValues.find(nIndex);
    if (m_nEditMode != dbEditNone && edited != m_editValues.end())
        varValue = edited->second;
    else if (m_nEditMode == dbEditAdd)
        varValue = COleVariant::Null();
    else
        varValue = m_current[static_cast<std::size_t>(nIndex)];
}

COleVariant CDaoRecordset::GetFieldValue(LPCTSTR lpszName)
{
    COleVariant v;
    GetFieldValue(lpszName, v);
    return v;
}

COleVariant CDaoRecordset::GetFieldValue(int nIndex)
{
    COleVariant v;
    GetFieldValue(nIndex, v);
    return v;
}

// Keeps the value for Update and writes nothing to the table yet. The conversion is done here, so
// a text the column cannot take throws at the call that set it. Setting a column twice keeps the
// last value.
void CDaoRecordset::SetFieldValue(int nIndex, const COleVariant& varValue)
{
    RequireOpen();
    if (m_nEditMode == dbEditNone)
        AfxThrowDaoException(DAO_ERR_UPDATE_WITHOUT_EDIT, "Update or CancelUpdate without AddNew or Edit.");
    if (nIndex < 0 || nIndex >= static_cast<int>(m_columns.size()))
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    const Column& info = m_columns[static_cast<std::size_t>(nIndex)];
    if (!info.inTable || info.counter)
        AfxThrowDaoException(DAO_ERR_FIELD_NOT_UPDATABLE, "Field cannot be updated (" + info.name + ").");
    m_editValues[nIndex] = ConvertForColumn(varValue, info);
}

void CDaoRecordset::SetFieldValue(LPCTSTR lpszName, const COleVariant& varValue)
{
    const int index = ColumnIndex(lpszName);
    if (index < 0)
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection (" + AfxDaoBareName(lpszName) + ").");
    SetFieldValue(index, varValue);
}

void CDaoRecordset::SetFieldValue(LPCTSTR lpszName, LPCTSTR lpszValue)
{
    SetFieldValue(lpszName, COleVariant(CString(lpszValue)));
}

void CDaoRecordset::SetFieldValue(int nIndex, LPCTSTR lpszValue)
{
    SetFieldValue(nIndex, COleVariant(CString(lpszValue)));
}

void CDaoRecordset::SetFieldValueNull(LPCTSTR lpszName)
{
    SetFieldValue(lpszName, COleVariant::Null());
}

// Keeps an object that can build the bytes instead of the bytes themselves; they are produced in
// Update, or by the captured save when it writes.
void CDaoRecordset::SetFieldLateBlob(LPCTSTR lpszName, std::shared_ptr<const CDaoLateBlob> pBlob)
{
    if (m_nEditMode == dbEditNone)
        AfxThrowDaoException(DAO_ERR_UPDATE_WITHOUT_EDIT, "Update or CancelUpdate without AddNew or Edit.");
    const int index = ColumnIndex(lpszName);
    if (index < 0)
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, CString("Item not found in this collection: ") + lpszName);
    // An earlier plain value for the column would otherwise still be returned by GetFieldValue.
    m_editValues.erase(index);
    m_lateBlobs[index] = std::move(pBlob);
}

void CDaoRecordset::SetFieldValueNull(int nIndex)
{
    SetFieldValue(nIndex, COleVariant::Null());
}

// --- Members -------------------------------------------------------------

COleVariant CDaoRecordset::MemberValue(const CDaoFieldExchange::Binding& b) const
{
    using T = CDaoFieldExchange::MemberType;
    switch (b.type) {
    case T::Text: return COleVariant(*static_cast<const CString*>(b.member));
    case T::Long: return COleVariant(*static_cast<const LONG*>(b.member));
    case T::Short: return COleVariant(*static_cast<const short*>(b.member));
    case T::Bool: return COleVariant(static_cast<short>(*static_cast<const BOOL*>(b.member) != 0), VT_BOOL);
    case T::Byte: return COleVariant(*static_cast<const BYTE*>(b.member));
    case T::Single: return COleVariant(*static_cast<const float*>(b.member));
    case T::Double: return COleVariant(*static_cast<const double*>(b.member));
    case T::DateTime: return COleVariant(*static_cast<const COleDateTime*>(b.member));
    case T::Binary: return COleVariant(*static_cast<const CByteArray*>(b.member));
    }
    return COleVariant::Null();
}

void CDaoRecordset::SetMember(const CDaoFieldExchange::Binding& b, const COleVariant& value)
{
    using T = CDaoFieldExchange::MemberType;
    // NULL gives each kind of member its empty value.
    switch (b.type) {
    case T::Text: *static_cast<CString*>(b.member) = value.AsString(); break;
    case T::Long: *static_cast<LONG*>(b.member) = static_cast<LONG>(value.AsInteger()); break;
    case T::Short: *static_cast<short*>(b.member) = static_cast<short>(value.AsInteger()); break;
    case T::Bool: *static_cast<BOOL*>(b.member) = value.AsInteger() != 0 ? TRUE : FALSE; break;
    case T::Byte: *static_cast<BYTE*>(b.member) = static_cast<BYTE>(value.AsInteger()); break;
    // A float is taken over as it is, since the way through a double could alter the bits of a
    // NaN.
    case T::Single:
        *static_cast<float*>(b.member) = value.vt == VT_R4 ? value.fltVal : static_cast<float>(value.AsDouble());
        break;
    case T::Double: *static_cast<double*>(b.member) = value.AsDouble(); break;
    case T::DateTime: {
        auto& date = *static_cast<COleDateTime*>(b.member);
        // The null status matters later: Update writes a date member whose status is not valid as
        // NULL.
        if (value.IsNull()) {
            date = COleDateTime();
            date.m_dt = 0;
            date.SetStatus(COleDateTime::null);
        } else {
            date = COleDateTime(value.AsDouble());
        }
        break;
    }
    case T::Binary: {
        auto& bytes = *static_cast<CByteArray*>(b.member);
        // A blob column's bytes straight from the row: an hour's samples
        // are megabytes.
        const std::vector<BYTE> converted = value.vt == (VT_ARRAY | VT_UI1) ? std::vector<BYTE>() : value.AsBytes();
        const std::vector<BYTE>& data = value.vt == (VT_ARRAY | VT_UI1) ? value.m_bytes : converted;
        // SetSize also shrinks, so an empty value leaves an empty array. The copy is skipped then,
        // because memcpy must not be given a null pointer.
        bytes.SetSize(static_cast<INT_PTR>(data.size()));
        if (!data.empty())
            std::memcpy(bytes.GetData(), data.data(), data.size());
        break;
    }
    }
}

// m_bindingColumns runs parallel to m_bindings and gives each member its place in m_current, which
// must therefore have the full width of the result.
void CDaoRecordset::Fixup()
{
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
        SetMember(m_bindings[i], m_current[static_cast<std::size_t>(m_bindingColumns[i])]);
}

void CDaoRecordset::SetMembersNull()
{
    for (const auto& b : m_bindings)
        SetMember(b, COleVariant::Null());
}

// --- Changing ------------------------------------------------------------

BOOL CDaoRecordset::CanUpdate() const
{
    return m_bOpen && m_bUpdatable;
}

// Forgets the pending change but leaves the bound members as they are; CancelUpdate and the Move
// methods fill them again.
void CDaoRecordset::EndEdit()
{
    // Moving away from an edit drops it, as the engine does.
    m_nEditMode = dbEditNone;
    m_editValues.clear();
    m_lateBlobs.clear();
    m_memberCache.clear();
}

// Starts a new row without moving: m_pos still marks the old one. The members are emptied first,
// and Update later writes every bound column it may write, so a number left alone is stored as 0
// and not as NULL.
void CDaoRecordset::AddNew()
{
    RequireOpen();
    if (!m_bUpdatable)
        AfxThrowDaoException(DAO_ERR_READ_ONLY, "The recordset cannot be updated.");
    m_nEditMode = dbEditAdd;
    m_editValues.clear();
    SetMembersNull();
    m_memberCache.clear();
    for (const auto& b : m_bindings)
        m_memberCache.push_back(MemberValue(b));
}

// Remembers the members as they are now, and Update compares them with this copy. A member
// assigned before Edit is part of the copy and is not seen as a change, so assignments belong
// after this call.
void CDaoRecordset::Edit()
{
    RequireCurrent();
    if (!m_bUpdatable)
        AfxThrowDaoException(DAO_ERR_READ_ONLY, "The recordset cannot be updated.");
    m_nEditMode = dbEditInProgress;
    m_editValues.clear();
    m_memberCache.clear();
    for (const auto& b : m_bindings)
        m_memberCache.push_back(MemberValue(b));
}

void CDaoRecordset::CancelUpdate()
{
    RequireOpen();
    // Read before EndEdit clears it. Without an edit in progress the members are left untouched.
    const short mode = m_nEditMode;
    EndEdit();
    // The members show the current row again.
    if (mode != dbEditNone) {
        if (!m_bBOF && !m_bEOF && !IsDeleted())
            Fixup();
        else
            SetMembersNull();
    }
}

// Collects the columns to write, then inserts or updates one row with them, in the file or in the
// capture. The map is ordered by column index, and the names, the placeholders and the values are
// each produced by walking it from the start, so ?N and the Nth value belong together. The map
// must not change between those walks.
void CDaoRecordset::Update()
{
    RequireOpen();
    if (m_nEditMode == dbEditNone)
        AfxThrowDaoException(DAO_ERR_UPDATE_WITHOUT_EDIT, "Update or CancelUpdate without AddNew or Edit.");

    // Explicit writes win; then every bound member of a new row, or each
    // member changed since Edit.
    std::map<int, COleVariant> writes = m_editValues;
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        const int column = m_bindingColumns[i];
        const Column& target = m_columns[static_cast<std::size_t>(column)];
        // A bound member gives way to a value or late blob set explicitly for its column. Columns
        // outside the table and counters are left out.
        if (writes.count(column) != 0 || m_lateBlobs.count(column) != 0 || !target.inTable || target.counter)
            continue;
        const COleVariant now = MemberValue(m_bindings[i]);
        bool changed = m_nEditMode == dbEditAdd;
        if (!changed) {
            const COleVariant& before = m_memberCache[i];
            // With == a NaN would differ from itself and be written by each Update, so
            // floating-point members are compared by their bits.
            if (now.vt == VT_R8 && before.vt == VT_R8)
                changed = !SameBits(now.dblVal, before.dblVal);
            else if (now.vt == VT_R4 && before.vt == VT_R4)
                changed = !SameBits(now.fltVal, before.fltVal);
            else
                changed = !(now == before);
        }
        if (changed) {
            const Column& info = m_columns[static_cast<std::size_t>(column)];
            COleVariant value = now;
            // A null or invalid date is written as NULL and not as the number left in the member.
            if (m_bindings[i].type == CDaoFieldExchange::MemberType::DateTime &&
                static_cast<const COleDateTime*>(m_bindings[i].member)->GetStatus() != COleDateTime::valid)
                value = COleVariant::Null();
            writes[column] = ConvertForColumn(value, info);
        }
    }

    CDaoConnection& connection = m_pDatabase->Connection();
    CDaoCapturedSave* pCapture = connection.Capture();
    // Late blobs are built now, unless a captured save builds them when it writes.
    for (const auto& [column, pBlob] : m_lateBlobs) {
        COleVariant bytes;
        bytes.vt = VT_ARRAY | VT_UI1;
        bytes.llVal = 0;
        // In a capture the value stays an empty blob that only holds the place of its placeholder.
        if (pCapture == nullptr)
            pBlob->Build(bytes.m_bytes);
        writes[column] = std::move(bytes);
    }
    // Packs the values in map order, with index as the N of ?N. For writes to columns 2 and 5 and
    // a late blob on column 5, values gets two entries and lateBlobs the pair of 2 and the blob.
    auto captured = [&](std::string sql) {
        CDaoCapturedSave::Write write{std::move(sql), {}, true, {}};
        int index = 1;
        for (const auto& [column, value] : writes) {
            const auto late = m_lateBlobs.find(column);
            if (late != m_lateBlobs.end())
                write.lateBlobs.emplace_back(index, late->second);
            write.values.push_back(value);
            ++index;
        }
        return write;
    };
    sqlite3* db = connection.Handle();
    const std::string table = QuoteSqlName(m_strTable.view());
    if (m_nEditMode == dbEditAdd) {
        std::string names;
        std::string marks;
        int n = 0;
        for (const auto& [column, value] : writes) {
            names += (n == 0 ? "" : ", ") + QuoteSqlName(m_columns[static_cast<std::size_t>(column)].name.view());
            marks += (n == 0 ? "?" : ", ?") + std::to_string(n + 1);
            ++n;
        }
        // SQLite accepts no empty column list in an INSERT, so a row without values needs the
        // DEFAULT VALUES form.
        const std::string sql = n == 0 ? "INSERT INTO " + table + " DEFAULT VALUES"
                                       : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        if (pCapture != nullptr) {
            pCapture->Add(captured(sql));
            pCapture->NoteRecordset(this);
            // The row is not in the file yet: it stays out of the result.
            EndEdit();
            return;
        }
        CDaoStatement st(db, sql);
        int index = 1;
        for (const auto& [column, value] : writes)
            BindColumn(st, index++, value, m_columns[static_cast<std::size_t>(column)]);
        // The new row id has to be read straight after this step, before another insert on the
        // same connection replaces it.
        st.Step();
        // The new row joins the result at its end, as in a dynaset.
        m_rows.push_back({sqlite3_last_insert_rowid(db), false});
        ++m_nLive;
        EndEdit();
        // The position is still on the row from before AddNew, and m_current still holds it, so
        // its values go back into the members.
        if (!m_bBOF && !m_bEOF && !IsDeleted())
            Fixup();
        return;
    }

    // With nothing changed no statement runs, and the row is only read again.
    if (!writes.empty()) {
        std::string sets;
        int n = 0;
        for (const auto& [column, value] : writes) {
            sets += (n == 0 ? "" : ", ") + QuoteSqlName(m_columns[static_cast<std::size_t>(column)].name.view()) +
                    " = ?" + std::to_string(n + 1);
            ++n;
        }
        // Writes to Name and Age give UPDATE T SET Name = ?1, Age = ?2 WHERE _rowid_ = ?3, apart
        // from the quoting of names. The row id is the last value in both branches below. Edit
        // made sure that m_pos is on a live row, and a move since then would have dropped the
        // edit.
        const std::string sql = "UPDATE " + table + " SET " + sets + " WHERE _rowid_ = ?" + std::to_string(n + 1);
        if (pCapture != nullptr) {
            CDaoCapturedSave::Write write = captured(sql);
            write.values.push_back(COleVariant(static_cast<LONGLONG>(m_rows[static_cast<std::size_t>(m_pos)].rowid)));
            pCapture->Add(std::move(write));
            pCapture->NoteRecordset(this);
            // The file still has the old row, and reading it again here would put the old values
            // back into the members.
            EndEdit();
            return;
        }
        CDaoStatement st(db, sql);
        int index = 1;
        for (const auto& [column, value] : writes)
            BindColumn(st, index++, value, m_columns[static_cast<std::size_t>(column)]);
        // After the loop index is one more than the number of values, which is the placeholder of
        // the row id.
        st.BindInt(index, m_rows[static_cast<std::size_t>(m_pos)].rowid);
        st.Step();
    }
    EndEdit();
    // Reads the row back so that the members show what was stored, such as 3 for a 2.5 written to
    // a whole-number column. The update raised the change count, so ScanTo does not answer from a
    // scan begun before it.
    LoadCurrent();
    Fixup();
}

// Removes the current row but stays on it. Its entry in m_rows is only marked, so the indexes of
// the other rows hold and MoveNext goes on from the same place. Until a move, RequireCurrent
// refuses the row, while the bound members keep its values.
void CDaoRecordset::Delete()
{
    RequireCurrent();
    if (!m_bUpdatable)
        AfxThrowDaoException(DAO_ERR_READ_ONLY, "The recordset cannot be updated.");
    EndEdit();
    RowRef& row = m_rows[static_cast<std::size_t>(m_pos)];
    const std::string sql = "DELETE FROM " + QuoteSqlName(m_strTable.view()) + " WHERE _rowid_ = ?1";
    if (CDaoCapturedSave* pCapture = m_pDatabase->Connection().Capture()) {
        pCapture->Add({sql, {COleVariant(static_cast<LONGLONG>(row.rowid))}, true, {}});
        pCapture->NoteRecordset(this);
    } else {
        CDaoStatement st(m_pDatabase->Connection().Handle(), sql);
        st.BindInt(1, row.rowid);
        st.Step();
    }
    // Marked after the statement, so a DELETE that throws leaves the entry and the count as they
    // were. In a capture the row is still in the file, and this mark is what makes the set pass
    // over it.
    row.deleted = true;
    --m_nLive;
}
