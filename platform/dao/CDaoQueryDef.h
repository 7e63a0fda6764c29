#pragma once
// A query with parameters: the program's SQL with ?1, ?2, ... (or :name)
// where values from outside go, and the values bound to them. Only
// temporary query definitions exist; none is stored in the file.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/dao/COleVariant.h"

#include <utility>
#include <vector>

class CDaoDatabase;

class CDaoQueryDef : public CObject {
    DECLARE_DYNAMIC(CDaoQueryDef)
public:
    explicit CDaoQueryDef(CDaoDatabase* pDatabase);
    ~CDaoQueryDef() override;

    // lpszName must be NULL or empty: a temporary definition.
    void Create(LPCTSTR lpszName = nullptr, LPCTSTR lpszSQL = nullptr);
    // Stored definitions do not exist here: always throws.
    void Open(LPCTSTR lpszName);
    void Close();
    BOOL IsOpen() const { return m_bOpen; }

    void SetSQL(LPCTSTR lpszSQL) { m_strSQL = lpszSQL != nullptr ? lpszSQL : ""; }
    CString GetSQL() const { return m_strSQL; }
    short GetParameterCount() const;

    // Index 0 is ?1. A name is the parameter as written, e.g. ":key".
    void SetParamValue(int nIndex, const COleVariant& varValue);
    void SetParamValue(LPCTSTR lpszName, const COleVariant& varValue);
    void SetParamValueNull(int nIndex) { SetParamValue(nIndex, COleVariant::Null()); }
    COleVariant GetParamValue(int nIndex) const;

    // Runs an action query (DELETE, UPDATE, INSERT).
    void Execute(int nOptions = 0);
    long GetRecordsAffected() const { return m_lRecordsAffected; }

    // The values in ?N order, names resolved against the SQL.
    std::vector<COleVariant> PositionalParams() const;

    CDaoDatabase* m_pDatabase;

private:
    BOOL m_bOpen = FALSE;
    CString m_strSQL;
    std::vector<COleVariant> m_params;
    std::vector<std::pair<CString, COleVariant>> m_named;
    long m_lRecordsAffected = 0;
};
