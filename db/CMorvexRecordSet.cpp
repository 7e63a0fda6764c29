#include "db/CMorvexRecordSet.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoTypes.h"

IMPLEMENT_DYNAMIC(CMorvexRecordSet, CDaoRecordset)

namespace {

// The engine's message as the program keeps it: at most 1023 bytes, cut
// before a character that would not fit whole.
CString ErrorTextOf(const CDaoException* e)
{
    std::string text = e->GetErrorMessageText().str();
    constexpr std::size_t kMax = 1023;
    if (text.size() > kMax) {
        std::size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return CString(text);
}

} // namespace

CMorvexRecordSet::CMorvexRecordSet(CDaoDatabase* pDatabase)
    : CDaoRecordset(pDatabase)
{
}

CMorvexRecordSet::~CMorvexRecordSet()
{
    if (m_pTableDef != nullptr && m_pTableDef->IsOpen())
        m_pTableDef->Close();
}

int CMorvexRecordSet::OpenTableDef()
{
    auto pTableDef = std::make_unique<CDaoTableDef>(m_pDatabase);
    pTableDef->Open(AfxDaoBareName(GetDefaultSQL()));
    if (m_pTableDef != nullptr && m_pTableDef->IsOpen())
        m_pTableDef->Close();
    m_pTableDef = std::move(pTableDef);
    return m_pTableDef->GetFieldCount();
}

BOOL CMorvexRecordSet::FieldExists(LPCTSTR lpszName)
{
    if (m_pTableDef == nullptr || lpszName == nullptr)
        return FALSE;
    try {
        CDaoFieldInfo info;
        m_pTableDef->GetFieldInfo(AfxDaoBareName(lpszName), info, AFX_DAO_PRIMARY_INFO);
        return TRUE;
    } catch (CDaoException* e) {
        e->Delete();
        return FALSE;
    }
}

int CMorvexRecordSet::OpenSql(LPCTSTR lpszSql, BOOL bShowError, CString* pErrorText)
{
    return OpenSql(lpszSql, std::vector<COleVariant>(), bShowError, pErrorText);
}

int CMorvexRecordSet::OpenSql(LPCTSTR lpszSql, const std::vector<COleVariant>& params, BOOL bShowError,
                              CString* pErrorText)
{
    if (IsOpen())
        Close();
    try {
        Open(dbOpenDynaset, lpszSql, 0, params);
    } catch (CDaoException* e) {
        if (bShowError)
            e->ReportError(MB_OK);
        if (pErrorText != nullptr)
            *pErrorText = ErrorTextOf(e);
        e->Delete();
        return -1;
    }
    if (IsEOF())
        return 0;
    // The count is exact at open and the set stands on its first row: a
    // walk to the end and back would read that row's blobs twice more.
    if (IsDeleted())
        MoveFirst();
    return static_cast<int>(GetRecordCount());
}

void CMorvexRecordSet::OpenAll()
{
    try {
        OpenSql("SELECT * FROM " + GetDefaultSQL(), TRUE);
    } catch (CDaoException* e) {
        e->ReportError(MB_OK);
        e->Delete();
    }
}

void CMorvexRecordSet::SetFieldIfExists(LPCTSTR lpszName, LPCTSTR lpszValue, BOOL)
{
    if (!FieldExists(lpszName))
        return;
    if (lpszValue == nullptr || *lpszValue == '\0')
        SetFieldValueNull(lpszName);
    else
        SetFieldValue(lpszName, lpszValue);
}

void CMorvexRecordSet::AddNew()
{
    if (!IsOpen())
        OpenSql("SELECT * FROM " + GetDefaultSQL(), TRUE);
    CDaoRecordset::AddNew();
}

BOOL CMorvexRecordSet::DeleteWhere(LPCTSTR lpszWhere)
{
    return DeleteWhere(lpszWhere, std::vector<COleVariant>());
}

BOOL CMorvexRecordSet::DeleteWhere(LPCTSTR lpszWhere, const std::vector<COleVariant>& params)
{
    CString sql = "SELECT * FROM " + GetDefaultSQL();
    if (lpszWhere != nullptr && *lpszWhere != '\0')
        sql += CString(" ") + lpszWhere;
    if (OpenSql(sql, params, TRUE) <= 0)
        return TRUE;

    // One transaction for the whole walk, so a large table is not synced
    // row by row; rows deleted before an error are still committed.
    BOOL bResult = TRUE;
    bool bInTransaction = false;
    try {
        m_pDatabase->BeginTrans();
        bInTransaction = true;
        while (!IsEOF()) {
            Delete();
            MoveNext();
        }
    } catch (CException* e) {
        e->ReportError(MB_OK);
        e->Delete();
        bResult = FALSE;
    }
    if (bInTransaction) {
        try {
            m_pDatabase->CommitTrans();
        } catch (CException* e) {
            // After a failed walk the engine may have ended the transaction
            // itself; that one error has been shown already.
            if (bResult)
                e->ReportError(MB_OK);
            e->Delete();
            bResult = FALSE;
        }
    }
    return bResult;
}

BOOL CMorvexRecordSet::DeleteAllRecords()
{
    return DeleteWhere("");
}

void CMorvexRecordSet::DeleteById(int nId)
{
    if (nId == -1)
        return;
    DeleteWhere("WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))});
}

CString CMorvexRecordSet::GetDefaultDBName()
{
    return m_strDefaultDBName;
}

void CMorvexRecordSet::SetDefaultDBName(LPCTSTR lpszName)
{
    m_strDefaultDBName = lpszName != nullptr ? lpszName : "";
}
