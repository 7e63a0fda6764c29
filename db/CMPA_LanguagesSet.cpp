/*
 * Finds or switches the active language by walking the whole table in Sort order.
 */
#include "db/CMPA_LanguagesSet.h"

namespace {
const char kAllBySort[] = "SELECT * FROM [LANGUAGES] ORDER BY SORT";
}

CString CMPA_LanguagesSet::GetActiveLanguage()
{
    if (OpenSql(kAllBySort) <= 0)
        return CString();
    for (; !IsEOF(); MoveNext())
        if (m_Active)
            return m_Type;
    return CString();
}

void CMPA_LanguagesSet::SetActiveLanguage(LPCTSTR lpszType)
{
    if (OpenSql(kAllBySort) <= 0)
        return;
    while (!IsEOF()) {
        // Each row is rewritten, not just the match, which clears the flag of the language that
        // was active before.
        const bool bActive = m_Type.CompareNoCase(lpszType) == 0;
        Edit();
        SetFieldIfExists("Active", bActive ? "1" : "0", FALSE);
        Update();
        MoveNext();
    }
}
