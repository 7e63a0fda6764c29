#include "controls/windows/CFloatEdit.h"

IMPLEMENT_DYNAMIC(CFloatEdit, CEdit)

BEGIN_MESSAGE_MAP(CFloatEdit, CEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CFloatEdit::OnChange)
END_MESSAGE_MAP()

BOOL CFloatEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && RefusesKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

BOOL CFloatEdit::RefusesKey(UINT nChar) const
{
    switch (nChar) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_INSERT:
    case VK_DELETE:
        return FALSE;
    case VK_OEM_MINUS: {
        CString text;
        GetWindowText(text);
        return !text.IsEmpty() && text[0] == '-';
    }
    case VK_OEM_PERIOD: {
        CString text;
        GetWindowText(text);
        return text.Find('.') >= 0;
    }
    default:
        break;
    }
    // The keypad's own minus and decimal keys are refused with the rest.
    const bool digit = (nChar >= '0' && nChar <= '9') || (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9);
    return digit ? FALSE : TRUE;
}

BOOL CFloatEdit::OnChange()
{
    CString text;
    GetWindowText(text);
    if (text.SpanIncluding("-.0123456789").GetLength() != text.GetLength())
        SetWindowText("");
    return FALSE;
}
