#include "platform/afx/COleDropSource.h"

#include "platform/afx/CWnd.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

namespace {

bool IsMouseMessage(UINT m)
{
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= 0x00A9);
}

bool IsDown(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}

}  // namespace

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    // The button held now is the one whose release drops.
    if (IsDown(VK_LBUTTON)) {
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    } else if (IsDown(VK_RBUTTON)) {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    } else {
        return FALSE;
    }
    if (m_rectStartDrag.IsRectEmpty())
        return TRUE;

    const UINT downMessage = m_dwButtonDrop == MK_LBUTTON ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    const UINT upMessage = downMessage + 1;
    const UINT cancelDown = m_dwButtonDrop == MK_LBUTTON ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    const UINT ncUpMessage = upMessage - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;

    const HWND hwnd = pWnd->GetSafeHwnd();
    const HWND captureBefore = GetCapture();
    if (hwnd != nullptr && captureBefore != hwnd)
        SetCapture(hwnd);

    BOOL started = FALSE;
    for (;;) {
        MSG msg{};
        while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            WaitMessage();
        // The release and WM_QUIT stay queued for whoever comes next.
        if (msg.message == WM_QUIT || msg.message == upMessage || msg.message == ncUpMessage)
            break;
        PeekMessage(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
        if (IsMouseMessage(msg.message)) {
            if (msg.message == cancelDown)
                break;
            if (!m_rectStartDrag.PtInRect(msg.pt)) {
                started = TRUE;
                break;
            }
            continue;
        }
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE)
                break;
            continue;
        }
        DispatchMessage(&msg);
    }
    // Whoever held the capture before has it back.
    if (hwnd != nullptr && captureBefore != hwnd && GetCapture() == hwnd) {
        if (captureBefore != nullptr && IsWindow(captureBefore))
            SetCapture(captureBefore);
        else
            ReleaseCapture();
    }
    return started;
}
