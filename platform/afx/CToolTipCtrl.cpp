/*
 * Wraps a tooltip control window: the methods pack their arguments into messages for m_hWnd, so
 * tools, texts, delays and colours live in the control, not in this object. FillInToolInfo turns a
 * window and an id into the key by which the control finds a tool, so the pair given to AddTool
 * must be given again to move, retext, query or delete it. Create has to succeed before the other
 * calls have a window to talk to.
 */
#include "platform/afx/CToolTipCtrl.h"

#include "platform/base/StringResource.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nullptr, nullptr);
}

// Id 0 means the whole window, so tools for parts of a window need nonzero ids; the toolbar
// numbers them index + 1, making button 0 tool 1.
void CToolTipCtrl::FillInToolInfo(TTTOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool)
{
    // Zeroing leaves rect, hinst and lpszText empty for callers that set only some of them.
    std::memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    HWND hwnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    if (nIDTool == 0) {
        // The whole window is the tool; its parent hears the notifications.
        HWND parent = hwnd != nullptr ? ::GetParent(hwnd) : nullptr;
        // The parent is looked up on each call, so the window must keep the parent it had at
        // AddTool for the key to match.
        ti.hwnd = parent != nullptr ? parent : hwnd;
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
    } else {
        ti.hwnd = hwnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return FALSE;
    TTTOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // With TTF_SUBCLASS the control watches the window's mouse messages itself, so these tools
    // need no RelayEvent.
    ti.uFlags |= TTF_SUBCLASS;
    // Without a rectangle, a part tool covers the client area as it is now; after a resize,
    // SetToolRect must move it.
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->m_hWnd, &ti.rect);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr || nIDText == 0)
        return FALSE;
    TTTOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.uFlags |= TTF_SUBCLASS;
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->m_hWnd, &ti.rect);
    ti.hinst = AfxGetResourceHandle();
    // The pointer field carries the string id itself, and the control loads the text from hinst.
    ti.lpszText = reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(nIDText));
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    ::SendMessage(m_hWnd, TTM_ACTIVATE, static_cast<WPARAM>(bActivate), 0);
}

// One value sets all three delays: 500 gives 500 ms before showing, 5000 ms on screen and 100 ms
// between tools.
void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}

// dwDuration picks the delay (TTDT_*); iTime is in milliseconds and must fit in 16 bits, as 70000
// would arrive as 4464.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(static_cast<WORD>(iTime), 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_GETDELAYTIME, dwDuration, 0));
}

// Setting a width also lets tips break into several lines; -1 removes the limit. Returns the
// previous width.
int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth));
}

int CToolTipCtrl::GetMaxTipWidth() const
{
    return static_cast<int>(::SendMessage(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPSTR>(lpszText);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(nIDText));
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (lpRect == nullptr)
        return;
    TTTOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    ::SendMessage(m_hWnd, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TTTOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Starts empty, so str becomes empty if the control writes nothing.
    char buffer[1024] = {};
    ti.lpszText = buffer;
    ::SendMessage(m_hWnd, TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&ti));
    str = buffer;
}

// lpszText stays null here, so the text has to be read with GetText.
BOOL CToolTipCtrl::GetToolInfo(TTTOOLINFO& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(toolInfo, pWnd, nIDTool);
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&toolInfo)));
}

// Hides the tip now showing; its tool stays registered.
void CToolTipCtrl::Pop() { ::SendMessage(m_hWnd, TTM_POP, 0, 0); }
void CToolTipCtrl::Update() { ::SendMessage(m_hWnd, TTM_UPDATE, 0, 0); }
int CToolTipCtrl::GetToolCount() const { return static_cast<int>(::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)); }
void CToolTipCtrl::SetTipBkColor(COLORREF clr) { ::SendMessage(m_hWnd, TTM_SETTIPBKCOLOR, clr, 0); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { ::SendMessage(m_hWnd, TTM_SETTIPTEXTCOLOR, clr, 0); }

COLORREF CToolTipCtrl::GetTipBkColor() const
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, TTM_GETTIPBKCOLOR, 0, 0));
}

COLORREF CToolTipCtrl::GetTipTextColor() const
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, TTM_GETTIPTEXTCOLOR, 0, 0));
}
