/*
 * Keeps the SQL text and two stores of parameter values, one by position and one by name, and
 * merges them only when the query runs. Execute, or a recordset opened on the definition, asks
 * PositionalParams for the merged list. Create and Close both drop the values, so parameters have
 * to be set after Create.
 */
#include "platform/dao/CDaoQueryDef.h"

#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/JetSql.h"

#include <sqlcipher/sqlite3.h>

IMPLEMENT_DYNAMIC(CDaoQueryDef, CObject)

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase)
{
}

CDaoQueryDef::~CDaoQueryDef() = default;

void CDaoQueryDef::Create(LPCTSTR lpszName, LPCTSTR lpszSQL)
{
    if (lpszName != nullptr && *lpszName != '\0')
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "Stored query definitions are not supported.");
    if (m_pDatabase == nullptr || !m_pDatabase->IsOpen())
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The database is not open.");
    SetSQL(lpszSQL);
    m_params.clear();
    m_named.clear();
    m_bOpen = TRUE;
}

void CDaoQueryDef::Open(LPCTSTR lpszName)
{
    AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND,
                         "Item not found in this collection (query " + CString(lpszName) + ").");
}

void CDaoQueryDef::Close()
{
    m_bOpen = FALSE;
    m_params.clear();
    m_named.clear();
}

short CDaoQueryDef::GetParameterCount() const
{
    const JetSqlResult jet = TranslateJetSql(m_strSQL.view());
    // SQL that does not translate counts as having no parameters instead of throwing.
    if (!jet.ok)
        return 0;
    CDaoStatement st(m_pDatabase->Connection().Handle(), jet.sql);
    return static_cast<short>(st.ParameterCount());
}

void CDaoQueryDef::SetParamValue(int nIndex, const COleVariant& varValue)
{
    if (nIndex < 0)
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    // Gaps are filled with NULL: setting index 2 on an empty list makes three values, the first
    // two NULL.
    if (static_cast<std::size_t>(nIndex) >= m_params.size())
        m_params.resize(static_cast<std::size_t>(nIndex) + 1, COleVariant::Null());
    m_params[static_cast<std::size_t>(nIndex)] = varValue;
}

void CDaoQueryDef::SetParamValue(LPCTSTR lpszName, const COleVariant& varValue)
{
    const CString name(lpszName);
    for (auto& [n, v] : m_named) {
        if (n == name) {
            v = varValue;
            return;
        }
    }
    m_named.emplace_back(name, varValue);
}

COleVariant CDaoQueryDef::GetParamValue(int nIndex) const
{
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_params.size())
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    return m_params[static_cast<std::size_t>(nIndex)];
}

std::vector<COleVariant> CDaoQueryDef::PositionalParams() const
{
    std::vector<COleVariant> values = m_params;
    if (m_named.empty())
        return values;
    const JetSqlResult jet = TranslateJetSql(m_strSQL.view());
    if (!jet.ok)
        return values;
    // SQLite decides which number a name gets, so the translated SQL is prepared here just to ask;
    // it is not run.
    CDaoStatement st(m_pDatabase->Connection().Handle(), jet.sql);
    for (const auto& [name, value] : m_named) {
        const int index = sqlite3_bind_parameter_index(st.Handle(), name.GetString());
        if (index <= 0)
            AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "The query has no parameter " + name + ".");
        // SQLite counts parameters from 1: index 3 needs three values and is stored in slot 2. A
        // named value replaces one set by position in the same slot.
        if (static_cast<std::size_t>(index) > values.size())
            values.resize(static_cast<std::size_t>(index), COleVariant::Null());
        values[static_cast<std::size_t>(index) - 1] = value;
    }
    return values;
}

void CDaoQueryDef::Execute(int nOptions)
{
    if (!m_bOpen)
        AfxThrowDaoException(DAO_ERR_OPERATION_FAILED, "The query definition is not open.");
    m_pDatabase->Execute(m_strSQL, PositionalParams(), nOptions);
    m_lRecordsAffected = m_pDatabase->GetRecordsAffected();
}
