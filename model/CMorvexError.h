#pragma once
// One finding of a check: who reported it, how bad it is, what was found
// and what was done about it. The global error list holds these.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

// Codes of a finding.
enum : int {
    MVX_ERROR_BLOCKING = 1001,   // the checked work must not go on
    MVX_ERROR_WARNING = 1002,
};

class CMorvexError : public CObject {
    DECLARE_DYNCREATE(CMorvexError)
public:
    CMorvexError() = default;
    CMorvexError(int nSourceID, int nCode, LPCTSTR lpszMessage, LPCTSTR lpszAction);
    ~CMorvexError() override = default;

    // Source id, code, message, action; nothing else. A load that fails
    // throws CArchiveException and leaves the record as it was.
    void Serialize(CArchive& ar) override;

    BOOL IsBlocking() const { return m_nCode == MVX_ERROR_BLOCKING; }

    int m_nSourceID = 0;   // type id of the reporter, 0 for none
    int m_nCode = 0;
    CString m_strMessage;
    CString m_strAction;
};
