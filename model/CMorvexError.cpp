/*
 * Carries one finding and stores it in an archive; reading must take the four values in the order
 * they were written.
 */
#include "model/CMorvexError.h"

#include "platform/base/CArchive.h"

IMPLEMENT_DYNCREATE(CMorvexError, CObject)

CMorvexError::CMorvexError(int nSourceID, int nCode, LPCTSTR lpszMessage, LPCTSTR lpszAction)
    : m_nSourceID(nSourceID)
    , m_nCode(nCode)
    , m_strMessage(lpszMessage != nullptr ? lpszMessage : "")
    , m_strAction(lpszAction != nullptr ? lpszAction : "")
{
}

void CMorvexError::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nSourceID << m_nCode << m_strMessage << m_strAction;
        return;
    }
    // Everything is read into locals first, because any extraction may throw before the members
    // are assigned.
    int sourceID = 0;
    int code = 0;
    CString message;
    CString action;
    ar >> sourceID >> code >> message >> action;
    m_nSourceID = sourceID;
    m_nCode = code;
    m_strMessage = message;
    m_strAction = action;
}
