/*
 * Sorts a page's keystrokes before normal dispatch. PreTranslateMessage deals with Tab and Enter
 * itself and hands the rest to the owner when one is set, otherwise to the base class.
 */
#include "controls/dialogbase/CSubDlg.h"

#include "platform/base/CString.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(CSubDlg, CMorvexDialog)

CSubDlg::CSubDlg(UINT nIDTemplate, CWnd* pParentWnd, BOOL bBroadcastOnDestroy)
    : CMorvexDialog(nIDTemplate, pParentWnd, bBroadcastOnDestroy)
{
}

int CSubDlg::OnOwnerCommand(int, INT_PTR)
{
    return 0;
}

BOOL CSubDlg::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    return TRUE;
}

namespace {

bool WantsReturn(HWND hWnd)
{
    // ES_WANTRETURN has this meaning for edit controls alone; other window classes use the same
    // style bits differently, so the class name is checked as well.
    if ((::GetWindowLong(hWnd, GWL_STYLE) & ES_WANTRETURN) == 0)
        return false;
    char name[16] = {};
    ::GetClassName(hWnd, name, sizeof name);
    return CString(name).CompareNoCase("EDIT") == 0;
}

}  // namespace

BOOL CSubDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        CWnd* pFocus = GetFocus();
        // A focus outside the page is no valid starting point in the page's tab order, so the
        // search starts afresh from null.
        if (pFocus != nullptr && !IsChild(pFocus))
            pFocus = nullptr;
        // The high bit says the key is down; the low bit is merely its toggle state.
        const BOOL bPrevious = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (CWnd* pNext = GetNextDlgTabItem(pFocus, bPrevious))
            SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pNext->GetSafeHwnd()), TRUE);
        // Consumed even without a tab stop: the owner would walk on to its
        // own controls.
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        HWND hFocus = ::GetFocus();
        if (hFocus != nullptr && ::IsChild(m_hWnd, hFocus) && WantsReturn(hFocus))
            ::SendMessage(hFocus, WM_CHAR, VK_RETURN, pMsg->lParam);
        // Eaten either way: the walk would carry it on to the owner, whose
        // Enter is OK.
        return TRUE;
    }
    if (m_pOwnerDlg != nullptr)
        return m_pOwnerDlg->PreTranslateMessage(pMsg);
    return CMorvexDialog::PreTranslateMessage(pMsg);
}

void CSubDlg::OnOK()
{
    EndDialog(IDOK);
}

void CSubDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}
