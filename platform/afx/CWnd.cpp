/*
 * Pairs window handles with CWnd objects and routes messages to message-map handlers. Per-thread
 * maps hold permanent objects, attached by CreateEx or SubclassWindow, and temporary wrappers,
 * made by FromHandle and deleted by DeleteTempMap. AfxWndProc finds the permanent object and calls
 * AfxCallWndProc, which records the message in lastSentMsg and runs WindowProc; OnWndMsg tries
 * commands, notifications and map entries, and DefWindowProc takes what is left. Default and the
 * reflection of messages to child controls reread lastSentMsg, so they belong inside a handler.
 * Many other methods simply pass m_hWnd to the system call of the same name.
 */
#include "platform/afx/CWnd.h"

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CImageList.h"
#include "platform/afx/CMenu.h"

#include "platform/afx/DDX.h"

#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Windows belong to the thread that made them, so the maps are per thread.
// The state is never freed: wrappers destroyed at process exit may still
// look themselves up.
struct ThreadState {
    // Objects attached to their window; message dispatch looks only here. Attach keeps it to one
    // object per handle.
    std::unordered_map<HWND, CWnd*> permanent;
    // Wrappers owned by this map, made for handles that had no permanent object.
    std::unordered_map<HWND, CWnd*> temporary;
    std::vector<CWnd*> replacedTemporary;   // replaced by FromHandleAs, deleted with the map
    CWnd* pWndInit = nullptr;   // CreateEx in progress: attached at its first message
    // The message being handled now. AfxCallWndProc saves and restores it around nested sends.
    MSG lastSentMsg{};
};

ThreadState& State()
{
    // Made on the thread's first use. An object attached on one thread is not found from another.
    thread_local ThreadState* state = nullptr;
    if (state == nullptr)
        state = new ThreadState;
    return *state;
}

bool IsCtlColor(UINT message)
{
    // These messages are numbered in a row, so a range test covers them, and the distance from
    // WM_CTLCOLORMSGBOX gives the kind of control.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The first window-message entry for message in the map chain from map.
const AFX_MSGMAP_ENTRY* SearchWindowEntry(const AFX_MSGMAP* first, UINT message)
{
    // The most derived class comes first, so its entry hides one for the same message in a base
    // class. The chain ends at a map without a base function or at a null map.
    for (const AFX_MSGMAP* map = first; map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nKind != AfxKindEnd; ++e) {
            if (e->nKind == AfxKindWindow && e->nMessage == message)
                return e;
            // The variable behind a registered message is 0 until the message is registered.
            // Without the test against 0, message 0 would match such an entry.
            if (e->nKind == AfxKindRegistered && e->pRegistered != nullptr && *e->pRegistered == message &&
                message != 0)
                return e;
        }
    }
    return nullptr;
}

// The maps are fixed tables, so what a search found (or did not) holds for
// good: every message of an idle pass or a live record to every window
// would otherwise walk its class's maps entry by entry. Registered
// messages are searched each time: their numbers are read from variables
// that are set when they are registered.
struct EntryKey {
    // The address of a class's table, so objects of one class share the cached answers.
    const AFX_MSGMAP* map;
    UINT message;
    bool operator==(const EntryKey&) const = default;
};
struct EntryKeyHash {
    std::size_t operator()(const EntryKey& k) const noexcept
    {
        // The multiplication spreads the small message numbers over the whole word before they are
        // mixed with the pointer. Equal keys hash alike, as the map requires.
        return std::hash<const void*>()(k.map) ^ (static_cast<std::size_t>(k.message) * 0x9E3779B97F4A7C15ull);
    }
};

const AFX_MSGMAP_ENTRY* FindWindowEntry(const CCmdTarget* pTarget, UINT message)
{
    const AFX_MSGMAP* map = pTarget->GetMessageMap();
    // Numbers from 0xC000 up are those of registered messages. A miss remembered before the
    // variable was set would hide the handler for good.
    if (message >= 0xC000)
        return SearchWindowEntry(map, message);
    thread_local std::unordered_map<EntryKey, const AFX_MSGMAP_ENTRY*, EntryKeyHash> found;
    // Inserts a null first and fills it in only when the key was new, so a message without a
    // handler is remembered as well. The map is per thread and needs no lock.
    const auto [it, added] = found.try_emplace(EntryKey{map, message}, nullptr);
    if (added)
        it->second = SearchWindowEntry(map, message);
    return it->second;
}

bool DispatchWindowEntry(CCmdTarget* pTarget, UINT message, WPARAM wParam, LPARAM lParam, UINT nCode,
                         LRESULT* pResult)
{
    // Without an entry *pResult is left untouched and the caller goes on to the default procedure.
    // nCode reaches the handler through the AFX_CALL; OnWndMsg uses it for the kind of a colour
    // message and passes 0 otherwise.
    const AFX_MSGMAP_ENTRY* entry = FindWindowEntry(pTarget, message);
    if (entry == nullptr)
        return false;
    AFX_CALL call;
    call.nCode = nCode;
    *pResult = entry->pfn(pTarget, wParam, lParam, call);
    return true;
}

void RegisterDefaultClass()
{
    static std::once_flag once;
    // Both PreCreateWindow and CreateEx may ask for the class; it is registered for the first of
    // them only.
    std::call_once(once, [] {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        // With AfxWndProc as the class procedure, the window's first message can attach the object
        // that CreateEx is making.
        wc.lpfnWndProc = &AfxWndProc;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = AFX_WND;
        ::RegisterClass(&wc);
    });
}

std::vector<HWND> Children(HWND hWnd)
{
    // The list is a copy, so a caller can go on while handlers create or destroy children, but a
    // handle in it may be dead when its turn comes.
    return user::ChildWindows(hWnd);
}

}  // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects carry the special HWND_ values for SetWindowPos. They are no windows and stand in
// no map, so their destructors destroy nothing.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// Entries only for clean-up and for messages that are offered to the child control first. Others
// without a handler in a derived class go straight to DefWindowProc.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_DELETEITEM()
    ON_WM_COMPAREITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // Only a permanent object takes its window along. The derived parts are gone by now, so the
    // messages of this destruction reach CWnd's handlers only; a class that needs them must
    // destroy its window in its own destructor.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);   // WM_NCDESTROY detaches
    // Reached when the window is still attached after the call above. The map must not keep a
    // pointer to an object that is about to vanish.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        Detach();
}

HWND CWnd::GetSafeHwnd() const noexcept
{
    // Called through null CWnd pointers on purpose; hide the pointer from
    // the optimiser so the test stays.
    const CWnd* self = this;
    asm("" : "+r"(self));
    return self == nullptr ? nullptr : self->m_hWnd;
}

// ---- Handle maps ----

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    ThreadState& st = State();
    // The permanent object wins, so a caller gets the real derived object where there is one. A
    // temporary wrapper is reused until the next clean-up.
    if (auto it = st.permanent.find(hWnd); it != st.permanent.end())
        return it->second;
    if (auto it = st.temporary.find(hWnd); it != st.temporary.end())
        return it->second;
    // A plain CWnd whatever the window's class is, and owned by the map: the caller neither
    // deletes it nor keeps it beyond the message it is handling.
    CWnd* pWnd = new CWnd(hWnd);
    st.temporary.emplace(hWnd, pWnd);
    return pWnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    // Null for a window that no object is attached to, and for one attached on another thread.
    // Nothing is created here, unlike in FromHandle.
    ThreadState& st = State();
    auto it = st.permanent.find(hWnd);
    return it != st.permanent.end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandleTemporary(HWND hWnd)
{
    ThreadState& st = State();
    auto it = st.temporary.find(hWnd);
    return it != st.temporary.end() ? it->second : nullptr;
}

void CWnd::AddTemporary(HWND hWnd, CWnd* pWnd)
{
    ThreadState& st = State();
    auto [it, added] = st.temporary.emplace(hWnd, pWnd);
    if (!added) {
        // Someone may still hold the old wrapper, so it is parked until DeleteTempMap instead of
        // being deleted here.
        st.replacedTemporary.push_back(it->second);
        it->second = pWnd;
    }
}

void CWnd::DeleteTempMap()
{
    ThreadState& st = State();
    std::unordered_map<HWND, CWnd*> temps;
    // Both containers are emptied by swapping before the first delete, so anything a destructor
    // looks up or adds goes to fresh containers and not to the ones being walked.
    temps.swap(st.temporary);
    std::vector<CWnd*> replaced;
    replaced.swap(st.replacedTemporary);
    for (auto& [hWnd, pWnd] : temps)
        replaced.push_back(pWnd);
    for (CWnd* pWnd : replaced) {
        // With the handle cleared, the destructor has no window to look up.
        pWnd->m_hWnd = nullptr;   // a wrapper never owns its window
        delete pWnd;
    }
}

void AfxDeleteTempMaps()
{
    // Wrappers of DCs, GDI objects, image lists and menus are as short-lived as those of windows
    // and go in the same step.
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CImageList::DeleteTempMap();
    CMenu::DeleteTempMap();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Refuses instead of replacing: a null handle, an object that already has a window and a
    // handle that already has an object all give FALSE. This keeps the map one to one.
    if (hWndNew == nullptr || m_hWnd != nullptr)
        return FALSE;
    ThreadState& st = State();
    if (st.permanent.count(hWndNew) != 0)
        return FALSE;
    // A temporary wrapper for the same handle may stay in its own map; FromHandle looks here
    // first.
    st.permanent.emplace(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        ThreadState& st = State();
        auto it = st.permanent.find(hWnd);
        // Erases only its own entry. A temporary wrapper with the same handle must not unhook the
        // permanent object.
        if (it != st.permanent.end() && it->second == this)
            st.permanent.erase(it);
    }
    m_hWnd = nullptr;
    // The old procedure belongs to the window and would be wrong for the next one attached. The
    // window's procedure itself is not put back here; UnsubclassWindow does that.
    m_pfnSuper = nullptr;
    return hWnd;
}

// ---- Window procedure ----

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    ThreadState& st = State();
    // A handler may send further messages, and each of them overwrites the record. Because it is
    // put back at the end, Default still sees its own message after a nested SendMessage.
    const MSG saved = st.lastSentMsg;
    // Time and point are left zero, so GetCurrentMessage is good for the handle, the number and
    // the two parameters only.
    st.lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {}};
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // A handler's failure ends that message, not the program.
        e->ReportError();
        e->Delete();
        // -1 makes the creation fail, so an exception thrown in OnCreate comes out of CreateEx as
        // FALSE. Other messages answer 0.
        lResult = nMsg == WM_CREATE ? -1 : 0;
    }
    if (nMsg == WM_NCDESTROY) {
        // A handler that did not pass WM_NCDESTROY on must not leave the
        // dead handle in the map.
        auto it = st.permanent.find(hWnd);
        // pWnd may have been deleted in PostNcDestroy. It is compared as an address only, and
        // written to only while the map still holds it.
        if (it != st.permanent.end() && it->second == pWnd) {
            st.permanent.erase(it);
            pWnd->m_hWnd = nullptr;
        }
    }
    st.lastSentMsg = saved;
    return lResult;
}

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr) {
        ThreadState& st = State();
        // Either nothing is being created or the waiting object has its window already, so this
        // window has no object and gets the default answer.
        if (st.pWndInit == nullptr || st.pWndInit->m_hWnd != nullptr)
            return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
        // The first message of the window CreateEx is making.
        pWnd = st.pWndInit;
        // Cleared before any handler runs, so a window created by the first messages is not taken
        // for this one. CreateEx also reads it to learn that the object was attached.
        st.pWndInit = nullptr;
        pWnd->Attach(hWnd);
        // Runs with m_hWnd set but before the object handles its first message.
        pWnd->PreSubclassWindow();
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    // For code that makes the window by other means than CreateEx: pWnd is attached at the first
    // message that reaches AfxWndProc from a window without an object. AfxUnhookWindowCreate has
    // to follow the creation.
    State().pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    ThreadState& st = State();
    // Still waiting means that no message picked the object up. It is dropped here, and FALSE
    // tells the caller that it is not attached.
    if (st.pWndInit != nullptr) {
        st.pWndInit = nullptr;
        return FALSE;
    }
    return TRUE;
}

const MSG* CWnd::GetCurrentMessage()
{
    // A pointer to the thread's record and not a copy: what it shows changes as soon as another
    // message is sent.
    return &State().lastSentMsg;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        // FALSE from OnCommand passes the message on to DefWindowProc; a handled command answers
        // 1.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // A notification without a header or a sender is not routed, because reflection and the id
        // look-up need both.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else if (IsCtlColor(message)) {
        // The whole family shares one WM_CTLCOLOR entry, and the kind travels in nCode:
        // WM_CTLCOLORMSGBOX gives 0, the message after it 1.
        if (!DispatchWindowEntry(this, WM_CTLCOLOR, wParam, lParam, message - WM_CTLCOLORMSGBOX, &lResult))
            return FALSE;
    } else if (!DispatchWindowEntry(this, message, wParam, lParam, 0, &lResult)) {
        return FALSE;
    }
    // Written only when the message was handled. Above, the answer is gathered in a local, so the
    // caller's value survives a FALSE.
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The idle pass's message reaches every window ten times a second, and
    // ::DefWindowProc and the standard classes' procedures answer it 0.
    if (message == WM_IDLEUPDATECMDUI && (m_pfnSuper == nullptr || user::IsStandardClassProc(m_pfnSuper)))
        return 0;
    // A subclassed window falls back to the procedure it had before, which is how an attached
    // control keeps its normal behaviour.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Replays the message as it was recorded. Changes that a handler made to its decoded arguments
    // do not reach the default procedure.
    const MSG& msg = State().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // No control handle means a menu or an accelerator. With one, the high word of wParam is the
    // control's notification code.
    if (hWndCtrl == nullptr) {
        // A menu or accelerator command runs only while enabled.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        // Asks the update handlers along the route the command itself would take; state only
        // collects their verdict. For a disabled command the TRUE below ends the message, so
        // neither a handler nor DefWindowProc sees it.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        // A menu puts 0 in the high word and an accelerator 1. Both become CN_COMMAND, so one map
        // entry serves either.
        nCode = CN_COMMAND;
    } else {
        // Texts loaded by UpdateData must not look like the user's edits.
        if (AfxGetLockoutNotifyWindow() == m_hWnd)
            return TRUE;
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;   // the control handled its own notification
        if (nID == 0)
            return FALSE;
    }
    // The zero high word marks a command. OnNotify puts WM_NOTIFY there, which keeps equal codes
    // of the two kinds apart in the maps.
    return OnCmdMsg(nID, MAKELONG(nCode, 0), nullptr, nullptr);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // One DoDataExchange serves both directions: TRUE reads the controls into the members and
    // validates, FALSE fills the controls from the members.
    return AfxUpdateData(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The control that sent the notification is asked first; this window's map comes only when it
    // declines.
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult))
        return TRUE;
    // Gives the handler a place for its answer: what it stores through pResult becomes the result
    // of the WM_NOTIFY.
    AFX_NOTIFY notify{pResult, pNMHDR};
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Called on the child with a message its parent received. A control class may override it;
    // TRUE keeps the parent from handling the message.
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT local = 0;
    // A caller that wants no answer passes null; the local lets the cases below write without a
    // test.
    if (pResult == nullptr)
        pResult = &local;
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // Looked up under its number plus WM_REFLECT_BASE, so a control's handler for a message
        // its parent got cannot be mistaken for one for the same message sent to the control
        // itself.
        return DispatchWindowEntry(this, WM_REFLECT_BASE + message, wParam, lParam, 0, pResult);
    case WM_COMMAND: {
        const int nCode = HIWORD(wParam);
        // The qualified call keeps to this object's own map and bypasses an override that would
        // route the command further. The id is 0 because a reflected entry is told apart by its
        // code.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        if (IsCtlColor(message)) {
            // Received in a local, so a handler that returns a null brush leaves *pResult as it
            // was.
            LRESULT brush = 0;
            if (!DispatchWindowEntry(this, WM_REFLECT_BASE + WM_CTLCOLOR, wParam, lParam,
                                     message - WM_CTLCOLORMSGBOX, &brush) ||
                brush == 0)
                return FALSE;   // a null brush leaves the colours to the parent
            *pResult = brush;
            return TRUE;
        }
        return FALSE;
    }
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only an attached object can have reflected handlers. Without one the answer is FALSE and the
    // parent handles the message itself.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Runs on the child but reads the message its parent is handling, so it gives a meaningful
    // result only during the parent's handler.
    const MSG msg = State().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // The filter only watches: the message goes on whether a tip shows or not. An override that
    // does not call this version gets no tips.
    if (m_bToolTips && pMsg != nullptr)
        FilterToolTipMessage(pMsg);
    return FALSE;
}

// ---- Window tooltips ----

namespace {

// The thread's tip window and the one tool it holds.
struct ThreadToolTip {
    HWND hwndTip = nullptr;
    HWND hwndTool = nullptr;
    UINT_PTR nTool = 0;
    // hwndTool and nTool count only while this is set; dropping a tool clears just the flag.
    bool bHasTool = false;
};

ThreadToolTip& ThreadTip()
{
    static thread_local ThreadToolTip tip;
    return tip;
}

bool IsToolTipMouseMessage(UINT message)
{
    // The wheel and the keyboard are not listed, so they neither show nor drop a tip.
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
        return true;
    default:
        return false;
    }
}

void DropThreadTool()
{
    ThreadToolTip& tip = ThreadTip();
    if (!tip.bHasTool)
        return;
    // Cleared before the window test, so the record is dropped even when the tip window has gone
    // already.
    tip.bHasTool = false;
    if (!::IsWindow(tip.hwndTip))
        return;
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    // The tip control identifies a tool by window and id together, so nothing else needs filling
    // in to delete it.
    ti.hwnd = tip.hwndTool;
    ti.uId = tip.nTool;
    ::SendMessage(tip.hwndTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    const BOOL bOld = m_bToolTips;
    m_bToolTips = bEnable;
    // Switching off also takes down a tip of this window that is showing. The old setting is
    // returned so that a caller can put it back.
    if (!bEnable)
        CancelToolTips();
    return bOld;
}

HWND CWnd::GetThreadToolTip()
{
    const HWND hwnd = ThreadTip().hwndTip;
    // The tip may have been destroyed since its handle was stored, so the handle is tested before
    // it is given out.
    return ::IsWindow(hwnd) ? hwnd : nullptr;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // By default each visible direct child is a tool, named by its handle, with its text asked for
    // when the tip shows. A point on the window's own surface hits nothing.
    const HWND hwndChild = ::ChildWindowFromPointEx(m_hWnd, POINT{point.x, point.y}, CWP_SKIPINVISIBLE);
    if (hwndChild == nullptr || hwndChild == m_hWnd)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hwndChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    // The answer is the child's control id. Since -1 means no hit, a child whose id is -1 gets no
    // tip.
    return ::GetDlgCtrlID(hwndChild);
}

void CWnd::CancelToolTips()
{
    ThreadToolTip& tip = ThreadTip();
    // Only the window the current tool is registered for may drop it, so the end of one window
    // leaves another's tip alone.
    if (!tip.bHasTool || tip.hwndTool != m_hWnd)
        return;
    DropThreadTool();
    // The tip goes with the window it served, so none outlives the screen.
    if (::IsWindow(tip.hwndTip))
        ::DestroyWindow(tip.hwndTip);
    tip.hwndTip = nullptr;
}

void CWnd::FilterToolTipMessage(const MSG* pMsg)
{
    if (m_hWnd == nullptr || !IsToolTipMouseMessage(pMsg->message))
        return;
    // The main window is also offered messages of other top-level windows; those are turned away
    // here.
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return;
    POINT point{};
    // WM_NCMOUSEMOVE carries screen coordinates and WM_MOUSELEAVE no position, so both use the
    // cursor. Other messages hold client coordinates of their own window and are mapped to this
    // one.
    if (pMsg->message == WM_MOUSELEAVE || pMsg->message == WM_NCMOUSEMOVE) {
        ::GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
    } else {
        point = POINT{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
        ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
    }
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    const bool bLeft = pMsg->message == WM_MOUSELEAVE;
    // Leaving the window counts as a miss, which drops the tool further down.
    const INT_PTR nHit = bLeft ? -1 : OnToolHitTest(CPoint(point.x, point.y), &ti);
    bool bShow = nHit != -1;
    if (bShow && (ti.uFlags & TTF_ALWAYSTIP) == 0) {
        // Without TTF_ALWAYSTIP only the active window's tools show.
        const HWND hwndActive = ::GetActiveWindow();
        const HWND hwndTop = ::GetAncestor(m_hWnd, GA_ROOT);
        bShow = hwndActive != nullptr && (hwndActive == hwndTop || ::IsChild(hwndActive, m_hWnd));
    }
    ThreadToolTip& tip = ThreadTip();
    if (!bShow) {
        DropThreadTool();
        return;
    }
    // An override of OnToolHitTest may leave the window out; the tool then belongs to this one.
    if (ti.hwnd == nullptr)
        ti.hwnd = m_hWnd;
    if (!::IsWindow(tip.hwndTip)) {
        // A new tip window knows no tools, whatever the record says.
        tip.bHasTool = false;
        // TTS_ALWAYSTIP because the rule about the active window has been applied above and must
        // not be applied again by the control.
        tip.hwndTip = ::CreateWindowEx(0, "tooltips_class32", nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                       nullptr, nullptr, nullptr, nullptr);
        if (tip.hwndTip == nullptr)
            return;
    }
    // Moves within one tool leave its registration alone. Adding it anew each time would start its
    // tip over.
    if (!tip.bHasTool || tip.hwndTool != ti.hwnd || tip.nTool != ti.uId) {
        DropThreadTool();
        // Flags between the hit test and this filter; the tip control does not get them.
        ti.uFlags &= ~(TTF_ALWAYSTIP | TTF_NOTBUTTON);
        // On failure bHasTool stays false, so the next mouse message tries again.
        if (::SendMessage(tip.hwndTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)) == 0)
            return;
        tip.bHasTool = true;
        tip.hwndTool = ti.hwnd;
        tip.nTool = ti.uId;
    }
    // The tip reads the point in the tool window's client coordinates.
    MSG relayed = *pMsg;
    // A tool given as a rectangle gets its point in the coordinates of ti.hwnd. A non-client move
    // over such a tool is passed on as it came.
    if ((ti.uFlags & TTF_IDISHWND) == 0 && pMsg->message != WM_NCMOUSEMOVE) {
        POINT at = point;
        ::MapWindowPoints(m_hWnd, ti.hwnd, &at, 1);
        relayed.hwnd = ti.hwnd;
        relayed.lParam = MAKELPARAM(at.x, at.y);
    } else if ((ti.uFlags & TTF_IDISHWND) != 0) {
        // Here the tool is the window in uId, so the point is made relative to it: with the child
        // at (30, 40), the point (35, 42) becomes (5, 2).
        POINT at = point;
        const HWND hwndTool = reinterpret_cast<HWND>(ti.uId);
        ::MapWindowPoints(m_hWnd, hwndTool, &at, 1);
        relayed.hwnd = hwndTool;
        relayed.lParam = MAKELPARAM(at.x, at.y);
    }
    ::SendMessage(tip.hwndTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // The innermost window comes first, so a control sees a key before its dialog or frame does.
    // hWndStop is asked too and ends the walk; windows without an object are passed over. A
    // message without a window asks nobody.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// ---- Creation ----

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is forced, and the menu argument carries the child's id, as CreateWindowEx expects
    // for child windows. The edges become a size: left 10 and right 110 give a width of 100.
    // pContext travels as the creation parameter.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, AfxSafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, AfxSafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object holds one window at a time. A second call fails and leaves the existing window as
    // it is.
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    // PreCreateWindow may change any field, so the rest of the method reads cs and no longer the
    // arguments.
    if (!PreCreateWindow(cs)) {
        // A class that deletes itself in PostNcDestroy relies on this call when creation fails.
        // After a FALSE the caller must not assume that such an object still exists.
        PostNcDestroy();
        return FALSE;
    }

    // The default class may be named without PreCreateWindow having made it.
    if (cs.lpszClass != nullptr && !IS_INTRESOURCE(cs.lpszClass) && std::strcmp(cs.lpszClass, AFX_WND) == 0)
        RegisterDefaultClass();

    ThreadState& st = State();
    // One creation can start inside another. The outer object, if still waiting, is put back
    // afterwards.
    CWnd* const savedInit = st.pWndInit;
    st.pWndInit = this;
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                 cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // AfxWndProc clears pWndInit when it attaches the object. If it is still this, the window's
    // class has a procedure of its own and the object has seen no message. This must be read
    // before the saved value goes back.
    const bool attachedEarly = st.pWndInit != this;
    st.pWndInit = savedInit;
    if (hWnd == nullptr) {
        // Refused in WM_NCCREATE/WM_CREATE: an attached window has been
        // through WM_NCDESTROY (and PostNcDestroy) already.
        if (!attachedEarly)
            PostNcDestroy();
        return FALSE;
    }
    if (!attachedEarly && m_hWnd == nullptr)
        SubclassWindow(hWnd);   // a class with its own procedure
    // Also FALSE when the window was made but this object did not end up attached to it.
    return m_hWnd == hWnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The window does not exist yet, so overrides can only adjust cs. No class name means the
    // framework's default class.
    if (cs.lpszClass == nullptr) {
        RegisterDefaultClass();
        cs.lpszClass = AFX_WND;
    }
    return TRUE;
}

void CWnd::PreSubclassWindow()
{
}

// The last call an object gets for its window. It is empty, so an object on the stack or inside
// another stays; a class that lives on the heap overrides it to delete itself.
void CWnd::PostNcDestroy()
{
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Found out before the call, because afterwards this object may be deleted and m_hWnd can no
    // longer be read.
    const bool permanent = FromHandlePermanent(m_hWnd) == this;
    HWND hWnd = m_hWnd;
    const BOOL bResult = ::DestroyWindow(hWnd);
    // A permanent object may be gone now (PostNcDestroy); a temporary one
    // lets go of the dead handle.
    if (!permanent)
        m_hWnd = nullptr;
    return bResult;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex mutex;
    static std::set<std::string> names;
    char buffer[128];
    // The name is built from the arguments, so equal requests share one class: the second call
    // finds the name in the set and registers nothing.
    std::snprintf(buffer, sizeof buffer, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> lock(mutex);
    // Elements of a std::set stay where they are as others are added, so the pointer handed out
    // remains good for later calls.
    auto [it, inserted] = names.insert(buffer);
    if (inserted) {
        WNDCLASS wc{};
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = it->c_str();
        ::RegisterClass(&wc);
    }
    return it->c_str();
}

// ---- Subclassing ----

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attached before the procedure is swapped, since AfxWndProc must find the object from the
    // first message on. A window that already has an object is refused.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC,
                                                            reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window that already runs AfxWndProc leaves m_pfnSuper null. Storing it would make
    // DefWindowProc call back into this object without end.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(AfxSafeHwnd(pParent), static_cast<int>(nID));
    if (hWndControl == nullptr)
        return FALSE;
    return SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Puts back the procedure that SubclassWindow replaced. A window whose class uses AfxWndProc
    // has nothing stored and keeps it. The window lives on and its handle goes to the caller.
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- Messages ----

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) const
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

namespace {

// The levels of a walk share one buffer, a stack: an idle pass walks every
// window of the frame ten times a second. A level is the top of the
// buffer from first; it goes when its walk ends.
struct WalkLevel {
    std::vector<HWND>& buffer;
    // An index and not an iterator, because a deeper level may move the buffer when it grows.
    const std::size_t first;
    // Cuts the buffer back to where this level began, also when a handler leaves by an exception.
    ~WalkLevel() { buffer.resize(first); }
};

std::vector<HWND>& WalkBuffer()
{
    // A walk that a handler starts during another stacks its levels on top in the same buffer.
    thread_local std::vector<HWND> levels;
    return levels;
}

void SendToLevel(const WalkLevel& level, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    std::vector<HWND>& levels = level.buffer;
    // Fixed before the loop, since deeper levels append beyond it and take their part away again.
    // With children A and B, and C below A, the buffer goes A B, then A B C, then A B.
    const std::size_t end = levels.size();
    for (std::size_t i = level.first; i < end; ++i) {
        // Copied out, because the buffer may move while the handler or a deeper level runs.
        const HWND child = levels[i];
        // A handler earlier in the walk may have destroyed this window.
        if (!user::IsGivenWindowAlive(child))
            continue;
        if (bOnlyPerm) {
            // Calls the object directly without going through the window's procedure. A window
            // without an object gets nothing, but its children are still walked when bDeep is set.
            if (CWnd* pWnd = CWnd::FromHandlePermanent(child))
                AfxCallWndProc(pWnd, child, message, wParam, lParam);
        } else {
            ::SendMessage(child, message, wParam, lParam);
        }
        if (bDeep) {
            // The child's list is taken after its handler ran.
            const WalkLevel below{levels, levels.size()};
            user::AppendChildrenOfGivenWindow(child, levels);
            SendToLevel(below, message, wParam, lParam, bDeep, bOnlyPerm);
        }
    }
}

}  // namespace

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm)
{
    // Each level's list is taken when the walk reaches it (a handler may
    // create or destroy windows).
    std::vector<HWND>& levels = WalkBuffer();
    const WalkLevel level{levels, levels.size()};
    user::AppendChildWindows(hWnd, levels);
    SendToLevel(level, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp;   // stands for controls without a permanent CWnd
    for (HWND hWndChild : Children(m_hWnd)) {
        // A handler of an earlier child may have destroyed this one.
        if (!::IsWindow(hWndChild))
            continue;
        const int id = ::GetDlgCtrlID(hWndChild);
        // Ids that name no command: none at all, -1 in 16 bits, and the common id of static texts.
        if (id == 0 || id == 0xFFFF || id == IDC_STATIC)
            continue;
        CWnd* pWnd = FromHandlePermanent(hWndChild);
        wndTemp.m_hWnd = hWndChild;
        state.m_pOther = pWnd != nullptr ? pWnd : &wndTemp;
        state.m_nID = static_cast<UINT>(id);
        // The control's own (reflected) update handler first.
        if (pWnd != nullptr &&
            pWnd->CCmdTarget::OnCmdMsg(0, MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND), &state, nullptr))
            continue;
        // The base version asks this window's own map only; pTarget gets its turn in DoUpdate.
        if (CCmdTarget::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // Only buttons that do something on their own are disabled for
        // want of a handler.
        BOOL bDisableTemp = bDisableIfNoHndler;
        if (bDisableTemp) {
            // The control says itself whether it is a button, so this works for any window class.
            // Edit fields and lists are never disabled for want of a handler.
            if ((::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) {
                bDisableTemp = FALSE;
            } else {
                const DWORD type = static_cast<DWORD>(::GetWindowLong(hWndChild, GWL_STYLE)) & BS_TYPEMASK;
                // Automatic buttons change their own state and group boxes only frame others, so
                // they are useful without a command handler.
                if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_GROUPBOX ||
                    type == BS_AUTORADIOBUTTON)
                    bDisableTemp = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisableTemp);
    }
    // Lets go of the last child, so that the destructor of wndTemp has no window to consider.
    wndTemp.m_hWnd = nullptr;
}

// ---- The tree ----

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, AfxSafeHwnd(pWndNewParent)));
}

CWnd* CWnd::GetOwner() const
{
    // m_hWndOwner is this object's own setting, with the parent as fallback. GetTopLevelOwner
    // follows the system's owner chain instead.
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // In Win32 ::GetParent answers the owner for an owned pop-up, so the climb can lead from a
    // dialog to the frame that owns it.
    HWND hWnd = m_hWnd;
    for (HWND parent = ::GetParent(hWnd); parent != nullptr; parent = ::GetParent(hWnd))
        hWnd = parent;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    for (HWND owner = ::GetWindow(hWnd, GW_OWNER); owner != nullptr; owner = ::GetWindow(hWnd, GW_OWNER))
        hWnd = owner;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const
{
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    // Searches level by level, so a direct child with the id wins over a deeper one. With
    // bOnlyPerm a match that has no object is passed over and the search goes on, below it too.
    std::vector<HWND> level = Children(m_hWnd);
    while (!level.empty()) {
        std::vector<HWND> next;
        for (HWND hWnd : level) {
            if (::GetDlgCtrlID(hWnd) == nID) {
                CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWnd) : FromHandle(hWnd);
                if (pWnd != nullptr)
                    return pWnd;
            }
            for (HWND child : Children(hWnd))
                next.push_back(child);
        }
        level.swap(next);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Starts at the parent, so a frame never returns itself. Only attached objects can be
    // recognised, because a temporary wrapper is a plain CWnd.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CFrameWnd* pFrame = nullptr;
    // Unlike in GetParentFrame, a frame counts as its own starting point, so an outermost frame
    // returns itself.
    if (IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        pFrame = static_cast<CFrameWnd*>(const_cast<CWnd*>(this));
    else
        pFrame = GetParentFrame();
    while (pFrame != nullptr) {
        CFrameWnd* pParent = pFrame->GetParentFrame();
        if (pParent == nullptr)
            break;
        pFrame = pParent;
    }
    return pFrame;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return ::IsChild(m_hWnd, AfxSafeHwnd(pWnd));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    return ::SetDlgCtrlID(m_hWnd, nID);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, AfxSafeHwnd(pWndCtl), bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, AfxSafeHwnd(pWndCtl), bPrevious));
}

// ---- Dialog items ----

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetWindowText(::GetDlgItem(m_hWnd, nID), lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves no old text behind and gives 0.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd == nullptr)
        return 0;
    FromHandle(hWnd)->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return ::GetWindowText(::GetDlgItem(m_hWnd, nID), lpStr, nMaxCount);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    // Room to spare: the longest result, -2147483648, has 11 characters.
    char buffer[32];
    if (bSigned)
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(nValue));
    else
        std::snprintf(buffer, sizeof buffer, "%u", nValue);
    SetDlgItemText(nID, buffer);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    const char* p = text.GetString();
    // Blanks are skipped by hand so that *p is the sign or first digit. The unsigned branch needs
    // this to refuse a minus, which strtoull would accept and wrap.
    while (*p == ' ' || *p == '\t')
        ++p;
    char* end = nullptr;
    errno = 0;
    long long value = bSigned ? std::strtoll(p, &end, 10) : static_cast<long long>(std::strtoull(p, &end, 10));
    bool ok = end != p && errno == 0 && (!bSigned ? (*p != '-' && value <= 0xFFFFFFFFLL)
                                                  : (value >= -2147483648LL && value <= 2147483647LL));
    // Blanks after the number are allowed, any other rest spoils the whole text: 12 followed by a
    // space gives 12, 12a fails.
    if (ok)
        for (const char* q = end; *q != '\0'; ++q)
            if (*q != ' ' && *q != '\t')
                ok = false;
    // 0 is both a valid number and the answer on failure; only lpTrans tells the two apart.
    if (lpTrans != nullptr)
        *lpTrans = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(value) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0));
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // The ids of a group must run in a row. An nIDCheckButton outside the range leaves the whole
    // group unchecked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // Tests that the control exists, so gaps in the id range do no harm. The first checked button
    // wins; 0 means none.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::GetDlgItem(m_hWnd, id) != nullptr && IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

// ---- State and position ----

BOOL CWnd::IsWindow() const
{
    return ::IsWindow(m_hWnd);
}

BOOL CWnd::IsWindow(HWND hWnd)
{
    return ::IsWindow(hWnd);
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

namespace {

BOOL ModifyStyleAt(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = static_cast<DWORD>(::GetWindowLong(hWnd, index));
    // Bits are removed before others are added, so one in both masks ends up set: style 5 with 1
    // removed and 2 added gives 6.
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    // FALSE means that nothing had to change, not that something failed. No repaint or frame
    // change is triggered then.
    if (style == newStyle)
        return FALSE;
    ::SetWindowLong(hWnd, index, static_cast<LONG>(newStyle));
    // Changing the bits does not redraw the frame; a caller asks for that with nFlags, such as
    // SWP_FRAMECHANGED. The fixed flags keep position, size, z order and activation as they are.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleAt(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleAt(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleAt(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleAt(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

// A RECT is laid out as two POINTs, so one call with a count of 2 maps both corners. The other
// rectangle overloads do the same.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, AfxSafeHwnd(pwndTo), lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, AfxSafeHwnd(pwndTo), reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // wndTop and its kin bring their HWND_ value in m_hWnd. A null object passes a null handle,
    // which is HWND_TOP.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

BOOL CWnd::BringWindowToTop()
{
    return ::BringWindowToTop(m_hWnd);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD style = GetStyle();
    HWND hWndCenter = AfxSafeHwnd(pAlternateOwner);
    // Without a window named by the caller, a child centres on its parent and a top-level window
    // on its owner.
    if (hWndCenter == nullptr)
        hWndCenter = (style & WS_CHILD) != 0 ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    RECT rcArea;
    RECT rcCenter;
    if ((style & WS_CHILD) != 0) {
        // Within the parent's client area, in its coordinates.
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        rcCenter = rcArea;
        if (hWndCenter != hWndParent && hWndCenter != nullptr) {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
        }
        ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rcDlg), 2);
    } else {
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcArea, 0);
        // A hidden or minimised owner has no useful place on the screen, so the work area is used
        // in its stead.
        if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    const int width = rcDlg.right - rcDlg.left;
    const int height = rcDlg.bottom - rcDlg.top;
    // The centre of the target less half the window: a target from 100 to 500 and a width of 200
    // give 300 - 100 = 200.
    int left = (rcCenter.left + rcCenter.right) / 2 - width / 2;
    int top = (rcCenter.top + rcCenter.bottom) / 2 - height / 2;
    // Kept inside the area.
    if (left + width > rcArea.right)
        left = rcArea.right - width;
    // Tested after the right edge, so a window wider than the area starts at its left edge and
    // overhangs on the right. The top is treated the same way, which keeps the title in view.
    if (left < rcArea.left)
        left = rcArea.left;
    if (top + height > rcArea.bottom)
        top = rcArea.bottom - height;
    if (top < rcArea.top)
        top = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    // The system call reads the size from the structure; filling it in here spares the caller
    // that.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout{};
    HWND hWndLeftOver = nullptr;
    layout.bStretch = bStretch;
    layout.sizeTotal = SIZE{0, 0};
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // A query only measures: no bar moves.
    const bool bQuery = (nFlags & reposQuery) != 0;
    // The null handle of a query tells the bars only to take their share of the rectangle. 8 is a
    // first size for the list, which can grow.
    layout.hDWP = bQuery ? nullptr : ::BeginDeferWindowPos(8);

    // In z order, the bars nearest the edge first: each takes its share
    // from layout.rect.
    for (HWND hWndChild : Children(m_hWnd)) {
        const UINT nIDC = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        CWnd* pWnd = FromHandlePermanent(hWndChild);
        // The left-over window gets what the bars leave, so it is only noted here and placed after
        // the loop. Other children need an id in the range and an attached object.
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && pWnd != nullptr)
            ::SendMessage(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }

    if (bQuery) {
        if (lpRectParam != nullptr) {
            // For stretched bars the result is the rectangle they leave free, otherwise the size
            // they need together, placed at the origin.
            if (bStretch) {
                *lpRectParam = layout.rect;
            } else {
                lpRectParam->left = lpRectParam->top = 0;
                lpRectParam->right = layout.sizeTotal.cx;
                lpRectParam->bottom = layout.sizeTotal.cy;
            }
        }
        return;
    }

    if (nIDLeftOver != 0 && hWndLeftOver != nullptr && (nFlags & reposNoPosLeftOver) == 0) {
        CRect rect(layout.rect);
        if ((nFlags & reposExtra) != 0 && lpRectParam != nullptr) {
            // With reposExtra lpRectParam is no rectangle but four margins, each taken off its own
            // side.
            rect.left += lpRectParam->left;
            rect.top += lpRectParam->top;
            rect.right -= lpRectParam->right;
            rect.bottom -= lpRectParam->bottom;
        }
        // Bars and margins may need more than there is. A right edge at 50 with the left at 80 is
        // moved to 80, giving a width of 0 instead of a negative one.
        if (rect.right < rect.left)
            rect.right = rect.left;
        if (rect.bottom < rect.top)
            rect.bottom = rect.top;
        // Joins the bars' list so that they all move in one step. The call may return a different
        // handle, which must replace the old one.
        layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, nullptr, rect.left, rect.top, rect.Width(),
                                       rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const
{
    return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

// ---- Text, font, icon ----

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->GetSafeHmenu() : nullptr);
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int length = ::GetWindowTextLength(m_hWnd);
    if (length <= 0) {
        rString.Empty();
        return;
    }
    // One byte more than the text, for the terminating zero. The length is taken from what was
    // really copied, because the text can be shorter by then.
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int got = ::GetWindowText(m_hWnd, buffer.data(), length + 1);
    rString = CString(buffer.data(), got > 0 ? got : 0);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLength(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->m_hObject : nullptr),
                  bRedraw);
}

CFont* CWnd::GetFont() const
{
    // No font is an ordinary answer: the window then draws with the system's font.
    auto hFont = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    return hFont != nullptr ? CFont::FromHandle(hFont) : nullptr;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        ::SendMessage(m_hWnd, WM_SETICON, bBigIcon ? 1 : 0, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bBigIcon ? 1 : 0, 0));
}

// ---- Painting ----

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate,
                          prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, flags);
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    ::SendMessage(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}

BOOL CWnd::LockWindowUpdate()
{
    return ::LockWindowUpdate(m_hWnd);
}

void CWnd::UnlockWindowUpdate()
{
    ::LockWindowUpdate(nullptr);
}

CDC* CWnd::GetDC()
{
    // Each DC obtained this way has to go back through ReleaseDC on the same window.
    HDC hDC = ::GetDC(m_hWnd);
    return hDC != nullptr ? CDC::FromHandle(hDC) : nullptr;
}

CDC* CWnd::GetWindowDC()
{
    HDC hDC = ::GetWindowDC(m_hWnd);
    return hDC != nullptr ? CDC::FromHandle(hDC) : nullptr;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    HDC hDC = ::BeginPaint(m_hWnd, lpPaint);
    return hDC != nullptr ? CDC::FromHandle(hDC) : nullptr;
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

// ---- Input ----

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

CWnd* CWnd::GetDesktopWindow()
{
    return FromHandle(::GetDesktopWindow());
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // Through the installed services, as every box of the program.
    if (lpszCaption == nullptr)
        return AfxMessageBox(lpszText, nType);
    // A box with its own caption goes to the services directly, as AfxMessageBox has no argument
    // for one.
    return AfxGetUiServices().MessageBox(lpszText, lpszCaption, nType);
}

// ---- Default handlers ----

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// This and the handlers down to OnEndSession have no entry in CWnd's map; they run when a derived
// handler calls its base. They ignore their arguments and replay the recorded message, so calling
// one with altered values changes nothing. A derived handler that leaves the call out suppresses
// the default treatment.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHWheel(UINT, short, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
BOOL CWnd::OnDeviceChange(UINT, DWORD_PTR) { return static_cast<BOOL>(Default()); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnChildActivate() { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }

void CWnd::OnNcDestroy()
{
    // Done while m_hWnd is still set, because the tip is matched by it.
    CancelToolTips();
    // Give the window back its old procedure unless someone subclassed it
    // after us.
    auto ourProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC));
    // Needs both m_hWnd and m_pfnSuper, so it has to come before Detach clears them.
    Default();
    // A different value now means that the window's procedure was changed during Default, and that
    // change is left alone.
    if (m_pfnSuper != nullptr && reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == ourProc)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    // Detached before PostNcDestroy, so an object deleted there finds no window left to destroy.
    Detach();
    // Must stay last: an override may delete this object.
    PostNcDestroy();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // The control may choose its own colours. ReflectChildNotify reports a null brush as not
    // handled, so the default brush is used in that case.
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

namespace {

// The wrapped menu (or pop-up below it) that holds the command id.
CMenu* FindPermanentMenuOfItem(HMENU hMenu, UINT nID)
{
    if (hMenu == nullptr)
        return nullptr;
    // Goes through the items in order and down into each pop-up. An entry that opens a pop-up is
    // searched but its own id is not compared.
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            if (CMenu* pFound = FindPermanentMenuOfItem(hSub, nID))
                return pFound;
        } else if (::GetMenuItemID(hMenu, i) == nID) {
            // The menu that holds the item directly, which may be a pop-up far below the bar. Null
            // when that menu has no attached CMenu.
            return CMenu::FromHandlePermanent(hMenu);
        }
    }
    return nullptr;
}

}  // namespace

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An owner-drawn item of a wrapped menu draws itself when the owner does not.
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // For a menu item hwndItem carries the menu's handle, not a window's, hence the cast. For
        // a control it is the control's window, which the branch below uses.
        if (CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem))) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // The record names no window: find the control by its id.
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        CWnd* pChild = GetDescendantWindow(static_cast<int>(lpMeasureItemStruct->CtlID), TRUE);
        // No third window is asked: when the child declines or has no object, the default
        // procedure answers.
        if (pChild != nullptr && pChild->SendChildNotifyLastMsg())
            return;
    } else {
        // The record names no menu: look in the pop-up being shown, then in this window's bar.
        HMENU hShown = AfxGetTrackingMenu(m_hWnd);
        // Used only when no tracked menu is known for this window: the pop-up on the screen is
        // asked for its menu instead.
        if (HWND hPopup = user::GetPopupMenuWindow(0); hShown == nullptr && hPopup != nullptr)
            hShown = reinterpret_cast<HMENU>(::SendMessage(hPopup, MN_GETHMENU, 0, 0));
        CMenu* pMenu = FindPermanentMenuOfItem(hShown, lpMeasureItemStruct->itemID);
        if (pMenu == nullptr)
            pMenu = FindPermanentMenuOfItem(::GetMenu(m_hWnd), lpMeasureItemStruct->itemID);
        if (pMenu != nullptr) {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    }
    Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    // The control itself comes first and the default procedure only when it declines. The compare
    // and scroll handlers below follow the same order.
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    // The control's verdict on the order of the two items travels back in lResult.
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // Null for the window's own scroll bar, which has no control that could be asked.
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // Only for these two events is lParam the child's handle. For a mouse click it holds a
    // position, which must not be taken for a window.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
        ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

// ---- Scroll bars ----

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (lpScrollInfo == nullptr)
        return FALSE;
    // Filled in here, so a caller need not set the size; the mask that says which fields count is
    // still the caller's.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // A scroll bar control that takes the place of the window's own bar gets the call. The base
    // GetScrollBarCtrl returns null, so the window's bar is used unless a class overrides it.
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->SetScrollInfo(lpScrollInfo, bRedraw);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (lpScrollInfo == nullptr)
        return FALSE;
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollInfo(lpScrollInfo, nMask);
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // nMask replaces whatever mask the caller left in the structure.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollPos(int nBar) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->SetScrollPos(nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar)) {
        pBar->GetScrollRange(lpMinPos, lpMaxPos);
        return;
    }
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar)) {
        pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
        return;
    }
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

int CWnd::GetScrollLimit(int nBar)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollLimit();
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The highest position the thumb can reach: a maximum of 99 and a page of 10 give 99 - 9 = 90.
    // Without a page the max keeps the correction at 0 and the limit is 99.
    return info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    // Split in two, because each direction may or may not have a control of its own.
    if (nBar == SB_BOTH) {
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
        return;
    }
    // A control is greyed or enabled; without one the window's own bar is shown or hidden instead.
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar)) {
        pBar->EnableWindow(bEnable);
        return;
    }
    ::ShowScrollBar(m_hWnd, nBar, bEnable);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip,
                            prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr,
                            lpRectUpdate, flags);
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    // A class that uses separate scroll bar controls overrides this, and the position, range and
    // info calls above then go to them.
    return nullptr;
}
