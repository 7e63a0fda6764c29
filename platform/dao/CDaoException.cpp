/*
 * Fills one error record held inside the exception object and points m_pErrorInfo at it; a
 * default-constructed exception has none, and its message text is empty.
 */
#include "platform/dao/CDaoException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CDaoException, CException)

CDaoException::CDaoException()
    : m_pErrorInfo(nullptr)
    , m_scode(0)
    , m_nAfxDaoError(0)
{
}

CDaoException::CDaoException(long errorCode, const CString& description)
    : CDaoException()
{
    m_info.m_lErrorCode = errorCode;
    m_info.m_strSource = "DAO.Database";
    m_info.m_strDescription = description;
    m_pErrorInfo = &m_info;
}

CDaoException::~CDaoException() = default;

void CDaoException::GetErrorInfo(int)
{
    // One error per exception here; the info is always loaded.
}

BOOL CDaoException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    const CString& text = m_pErrorInfo != nullptr ? m_pErrorInfo->m_strDescription : CString();
    // One place is kept for the terminator: with nMaxError 10 a longer text is cut to 9 bytes and
    // the zero goes to index 9.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), nMaxError - 1);
    std::memcpy(lpszError, text.GetString(), n);
    lpszError[n] = '\0';
    // A shortened text still counts as success.
    return m_pErrorInfo != nullptr;
}

void AfxThrowDaoException(long errorCode, const CString& description)
{
    throw new CDaoException(errorCode, description);
}
