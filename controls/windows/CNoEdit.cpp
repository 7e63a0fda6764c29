#include "controls/windows/CNoEdit.h"

#include "platform/user/Input.h"

IMPLEMENT_DYNAMIC(CNoEdit, CEdit)

BEGIN_MESSAGE_MAP(CNoEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_PASTE, &CNoEdit::OnPaste)
END_MESSAGE_MAP()

CNoEdit::~CNoEdit()
{
    m_font.Detach();
}

BOOL CNoEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CEdit::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    if (m_font.GetSafeHandle() == nullptr)
        m_font.Attach(::GetStockObject(DEFAULT_GUI_FONT));
    SetFont(&m_font, TRUE);
    return TRUE;
}

BOOL CNoEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_DELETE:
        case VK_BACK:
            return TRUE;
        case VK_INSERT:
            // Shift+Insert pastes.
            if ((::GetKeyState(VK_SHIFT) & 0x8000) != 0)
                return TRUE;
            break;
        default:
            break;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CNoEdit::OnChar(UINT, UINT, UINT)
{
}

void CNoEdit::OnRButtonDown(UINT, CPoint)
{
}

void CNoEdit::OnSetFocus(CWnd*)
{
}

LRESULT CNoEdit::OnPaste(WPARAM, LPARAM)
{
    return 0;
}
