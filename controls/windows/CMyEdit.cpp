#include "controls/windows/CMyEdit.h"

IMPLEMENT_DYNAMIC(CMyEdit, CEdit)

BEGIN_MESSAGE_MAP(CMyEdit, CEdit)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CMyEdit::SaveSelection()
{
    GetSel(m_nSelStart, m_nSelEnd);
}

void CMyEdit::ClearSavedSelection()
{
    m_nSelStart = 0;
    m_nSelEnd = 0;
}

void CMyEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    SetSel(m_nSelStart, m_nSelEnd);
}
