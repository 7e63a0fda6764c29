#include "platform/afx/grid/CUGEdit.h"

#include "platform/afx/AfxMsgMap.h"
#include "platform/afx/grid/CUGCtrl.h"

BEGIN_MESSAGE_MAP(CUGEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CUGEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_RETURN:
    case VK_TAB:
        m_ctrl->FinishEdit(FALSE);
        return;
    case VK_ESCAPE:
        m_ctrl->FinishEdit(TRUE);
        return;
    default:
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CUGEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The keys that end the edit make no character of their own.
    if (nChar == '\r' || nChar == '\t' || nChar == 27)
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CUGEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (IsWindowVisible())
        m_ctrl->FinishEdit(FALSE);
}

UINT CUGEdit::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
}
