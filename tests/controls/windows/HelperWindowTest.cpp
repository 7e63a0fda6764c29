/*
 * Collects the parent's commands and mouse moves in vectors that tests read back. Erasing does
 * nothing, so the parent's own background comes from OnPaint alone.
 */
#include "tests/controls/windows/HelperWindowTest.h"

#include "platform/afx/CPaintDC.h"

namespace testsupport {

BEGIN_MESSAGE_MAP(CHelperParent, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_MOUSEMOVE, &CHelperParent::OnMouseMoveMessage)
END_MESSAGE_MAP()

BOOL CHelperParent::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Keeps only real WM_COMMAND dispatches: a non-null pHandlerInfo merely looks up a handler, a
    // negative code such as CN_UPDATE_COMMAND_UI (-1) asks for a UI update, and WM_NOTIFY codes
    // carry the message number in the high word.
    if (pHandlerInfo == nullptr && nCode >= 0 && HIWORD(static_cast<DWORD>(nCode)) == 0)
        commands.push_back({static_cast<int>(nID), LOWORD(static_cast<DWORD>(nCode))});
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CHelperParent::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (picture)
        picture(dc, client);
    else
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
}

BOOL CHelperParent::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CHelperParent::OnMouseMoveMessage(WPARAM wParam, LPARAM lParam)
{
    mouseMoves.emplace_back(wParam, lParam);
    return 0;
}

// As a dialog that colours its statics: the control's own answer first.
HBRUSH CHelperParent::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT reflected = 0;
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &reflected))
        return reinterpret_cast<HBRUSH>(reflected);
    if (nCtlColor == CTLCOLOR_STATIC && staticBrush != nullptr)
        return staticBrush;
    return reinterpret_cast<HBRUSH>(Default());
}

}  // namespace testsupport
