#include "platform/afx/COleDropTarget.h"

#include "platform/afx/CWnd.h"
#include "platform/user/Windows.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

COleDropTarget::COleDropTarget()
    : m_sink(*this)
{
}

COleDropTarget::~COleDropTarget()
{
    COleDropTarget::Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    const HWND hwnd = pWnd->GetSafeHwnd();
    if (m_hWnd != nullptr && user::RegisteredDropTarget(m_hWnd) == &m_sink)
        return FALSE;
    if (user::RegisterDragDrop(hwnd, &m_sink) != 0)
        return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // A destroyed window lost its registration by itself; its handle may
    // already name another window's.
    if (m_hWnd != nullptr && user::RegisteredDropTarget(m_hWnd) == &m_sink)
        user::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*)
{
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

CWnd* COleDropTarget::Sink::Window() const
{
    return CWnd::FromHandle(m_owner.m_hWnd);
}

CPoint COleDropTarget::Sink::Client(POINT screen) const
{
    ScreenToClient(m_owner.m_hWnd, &screen);
    return CPoint(screen);
}

DROPEFFECT COleDropTarget::Sink::DragEnter(UINT, ULONG_PTR id, DWORD keyState, POINT screen, DROPEFFECT allowed)
{
    m_data.Attach(id);
    m_lastEffect = m_owner.OnDragEnter(Window(), &m_data, keyState, Client(screen)) & allowed;
    return m_lastEffect;
}

DROPEFFECT COleDropTarget::Sink::DragOver(DWORD keyState, POINT screen, DROPEFFECT allowed)
{
    m_lastEffect = m_owner.OnDragOver(Window(), &m_data, keyState, Client(screen)) & allowed;
    return m_lastEffect;
}

void COleDropTarget::Sink::DragLeave()
{
    m_owner.OnDragLeave(Window());
    m_data.Release();
    m_lastEffect = DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::Sink::Drop(UINT, ULONG_PTR id, DWORD, POINT screen, DROPEFFECT)
{
    m_data.Attach(id);
    const DROPEFFECT effect = m_lastEffect;
    const BOOL taken = m_owner.OnDrop(Window(), &m_data, effect, Client(screen));
    m_data.Release();
    m_lastEffect = DROPEFFECT_NONE;
    return taken ? effect : DROPEFFECT_NONE;
}
