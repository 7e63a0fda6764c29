/*
 * Runs drag and drop as a modal message loop on the GUI thread, with a map from windows to drop
 * targets. DoDragDrop keeps mouse and key messages for itself, feeds position and key state to a
 * DragSession and dispatches the rest. The session turns positions into DragEnter, DragOver and
 * DragLeave calls and remembers the effect the target last offered. That effect picks the default
 * cursor and, when the drag ends in a drop, decides between Drop and DragLeave. The map and the
 * dragging flag have no lock, so registering and dragging belong on that one thread.
 */
#include "platform/user/DragDrop.h"

#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/UserDetail.h"
#include "platform/user/Windows.h"

#include <map>
#include <mutex>

namespace {

// GUI-thread state: the registrations and the running drag.
std::map<HWND, user::IDropTarget*> g_targets;
bool g_dragging = false;

void EnsureListener()
{
    // One listener serves the whole map. It erases the entry of a destroyed window, so no stale
    // target stays behind under that handle.
    static std::once_flag once;
    std::call_once(once, [] { user::detail::AddDestroyListener([](HWND hwnd) { g_targets.erase(hwnd); }); });
}

user::IDropTarget* TargetOf(HWND hwnd)
{
    auto it = g_targets.find(hwnd);
    return it == g_targets.end() ? nullptr : it->second;
}

// The registered window under the point, or its nearest registered ancestor.
HWND TargetWindowAt(POINT screen)
{
    int hit = HTNOWHERE;
    for (HWND w = user::detail::WindowFromScreenPoint(screen, &hit); w != nullptr; w = GetAncestor(w, GA_PARENT)) {
        if (TargetOf(w) != nullptr)
            return w;
        // The climb ends at the first window without WS_CHILD, so a popup does not pass the drag
        // on to a window above it.
        if ((static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & WS_CHILD) == 0)
            break;
    }
    return nullptr;
}

DWORD KeyStateNow()
{
    // The high bit of GetKeyState says the key is down; the low bit is the toggle state, so a test
    // for nonzero would not do.
    DWORD keys = 0;
    if (GetKeyState(VK_LBUTTON) & 0x8000)
        keys |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) & 0x8000)
        keys |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) & 0x8000)
        keys |= MK_MBUTTON;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        keys |= MK_SHIFT;
    if (GetKeyState(VK_CONTROL) & 0x8000)
        keys |= MK_CONTROL;
    return keys;
}

bool IsMouseMessage(UINT m)
{
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= 0x00A9);
}

// While current is set, its target has been entered and not yet left. The session holds the
// window, not the target, and looks the target up again before calling it, so one revoked in
// mid-drag is no longer called.
struct DragSession {
    UINT format;
    ULONG_PTR id;
    DROPEFFECT allowed;
    HWND current = nullptr;
    DROPEFFECT effect = DROPEFFECT_NONE;

    void Leave()
    {
        if (user::IDropTarget* t = TargetOf(current))
            t->DragLeave();
        current = nullptr;
        effect = DROPEFFECT_NONE;
    }

    void Follow(POINT pt, DWORD keys)
    {
        HWND under = TargetWindowAt(pt);
        if (under != current) {
            // The old target is left before the new one is entered. Leave also resets effect, and
            // that DROPEFFECT_NONE stands when no target lies under the pointer.
            Leave();
            current = under;
            if (user::IDropTarget* t = TargetOf(current))
                effect = t->DragEnter(format, id, keys, pt, allowed) & allowed;
        } else if (user::IDropTarget* t = TargetOf(current)) {
            // The mask drops effects the source did not allow: with copy and move allowed (3), an
            // answer of DROPEFFECT_LINK (4) gives 4 & 3 = 0, a refusal.
            effect = t->DragOver(keys, pt, allowed) & allowed;
        } else {
            current = nullptr;
            effect = DROPEFFECT_NONE;
        }
    }
};

}  // namespace

namespace user {

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target)
{
    EnsureListener();
    if (!IsWindow(hwnd) || target == nullptr)
        return DRAGDROP_E_INVALIDHWND;
    if (TargetOf(hwnd) != nullptr)
        return DRAGDROP_E_ALREADYREGISTERED;
    g_targets[hwnd] = target;
    return 0;
}

HRESULT RevokeDragDrop(HWND hwnd)
{
    return g_targets.erase(hwnd) != 0 ? 0 : DRAGDROP_E_INVALIDHWND;
}

bool IsDragging()
{
    return g_dragging;
}

IDropTarget* RegisteredDropTarget(HWND hwnd)
{
    return TargetOf(hwnd);
}

HRESULT DoDragDrop(UINT format, ULONG_PTR id, DROPEFFECT allowed, DROPEFFECT* effect, IDropSource* source)
{
    if (effect != nullptr)
        *effect = DROPEFFECT_NONE;
    // A drag started from a handler that runs inside this loop is turned away at once.
    if (g_dragging)
        return DRAGDROP_S_CANCEL;
    EnsureListener();
    g_dragging = true;
    const HCURSOR cursorBefore = GetCursor();

    // The drag ends with the release of the button that started it.
    UINT upMessage = WM_LBUTTONUP;
    if ((GetKeyState(VK_LBUTTON) & 0x8000) == 0) {
        if (GetKeyState(VK_RBUTTON) & 0x8000)
            upMessage = WM_RBUTTONUP;
        else if (GetKeyState(VK_MBUTTON) & 0x8000)
            upMessage = WM_MBUTTONUP;
    }
    // Client and non-client button messages follow the same order, so the distance carries over:
    // WM_RBUTTONUP is 4 past WM_LBUTTONDOWN, and WM_NCLBUTTONDOWN + 4 is WM_NCRBUTTONUP.
    const UINT ncUpMessage = upMessage - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;

    DragSession session{format, id, allowed};
    // The source sees every answer of a target; unless it set a cursor of
    // its own, the cursor says whether a drop would be taken.
    auto feedback = [&] {
        if (source == nullptr || source->GiveFeedback(session.effect) == DRAGDROP_S_USEDEFAULTCURSORS)
            SetCursor(LoadCursor(nullptr, session.effect == DROPEFFECT_NONE ? IDC_NO : IDC_ARROW));
    };
    // What the gesture asks for by default, unless the source says otherwise.
    auto decide = [&](HRESULT byDefault, BOOL escapePressed, DWORD keys) {
        return source != nullptr ? source->QueryContinueDrag(escapePressed, keys) : byDefault;
    };
    auto drop = [&](POINT pt, DWORD keys) {
        DROPEFFECT dropped = DROPEFFECT_NONE;
        // A target that refused gets DragLeave in place of Drop. DoDragDrop still returns
        // DRAGDROP_S_DROP then, so callers must look at *effect to learn whether anything was
        // taken.
        if (IDropTarget* t = TargetOf(session.current))
            dropped = session.effect != DROPEFFECT_NONE ? t->Drop(format, id, keys, pt, allowed) & allowed
                                                        : (t->DragLeave(), DROPEFFECT_NONE);
        if (effect != nullptr)
            *effect = dropped;
    };

    // Where the gesture began: the message that started the drag, not the
    // pointer now (input may already be queued past it).
    const DWORD pos = GetMessagePos();
    // The macros extract signed values, which keeps points on a screen left of or above the
    // primary one negative.
    POINT last{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    session.Follow(last, KeyStateNow());
    feedback();

    HRESULT result = DRAGDROP_S_CANCEL;
    for (;;) {
        MSG msg{};
        while (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            WaitMessage();
        if (msg.message == WM_QUIT) {
            // The quit message has been removed from the queue, so it is posted again for the
            // outer message loop to end on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            session.Leave();
            break;
        }
        HRESULT next = S_OK;
        if (IsMouseMessage(msg.message)) {
            const DWORD keys = KeyStateNow();
            last = msg.pt;
            session.Follow(msg.pt, keys);
            feedback();
            const bool released = msg.message == upMessage || msg.message == ncUpMessage;
            next = decide(released ? DRAGDROP_S_DROP : S_OK, FALSE, keys);
        } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            const bool escape =
                (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
            const DWORD keys = KeyStateNow();
            // Shift and Ctrl change the effect: tell the target at once.
            if (!escape && (msg.wParam == VK_SHIFT || msg.wParam == VK_CONTROL)) {
                // The pointer has not moved, so the last mouse position serves again and the
                // target normally sees a DragOver with the new keys.
                session.Follow(last, keys);
                feedback();
            }
            next = decide(escape ? DRAGDROP_S_CANCEL : S_OK, escape ? TRUE : FALSE, keys);
        } else {
            DispatchMessage(&msg);
            continue;
        }
        if (next == DRAGDROP_S_DROP) {
            drop(last, KeyStateNow());
            result = DRAGDROP_S_DROP;
            break;
        }
        // A failing source ends the drag as a cancel would.
        if (next == DRAGDROP_S_CANCEL || FAILED(next)) {
            session.Leave();
            break;
        }
    }
    SetCursor(cursorBefore);
    g_dragging = false;
    return result;
}

}  // namespace user
