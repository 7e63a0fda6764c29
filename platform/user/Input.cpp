/*
 * Turns injected mouse and key events into queued window messages, and holds the state behind
 * them: pointer, capture, focus, key tables, caret, cursor and beep log. Mouse events are routed
 * to a window on the GUI thread; one injected elsewhere waits in a deque until NoteRetrievedInput
 * meets its marker message. Key events are posted straight from the injecting thread. Injection
 * updates the asynchronous key table, while the synchronous one follows as messages are retrieved,
 * so GetKeyState agrees with the message being handled. Window handles kept here are dropped by a
 * destroy listener, which must be registered before they are stored.
 */
#include "platform/user/Input.h"

#include "platform/base/KernelObject.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/ResourceCursors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/UserDetail.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>

namespace {

// Readable from any thread: the key tables, the focus (keys are routed on
// the injecting thread), the pointer.
std::atomic<BYTE> g_async[256];   // 0x80 down, 0x01 pressed since the last query
// Set as messages are retrieved, so it trails g_async by whatever input is still queued.
std::atomic<BYTE> g_sync[256];    // 0x80 down, 0x01 toggled
std::atomic<HWND> g_focus{nullptr};
// Where keys go when there is no focus and the asking thread is not the GUI thread.
std::atomic<HWND> g_lastActive{nullptr};
// 0 until a thread has claimed the role; until then OnGuiThread answers yes to every thread.
std::atomic<DWORD> g_guiThread{0};
std::atomic<UINT> g_doubleClickTime{500};
std::atomic<UINT> g_caretBlink{530};

// Guards the position, the away flag and the button swap together.
std::mutex g_pointerMutex;
POINT g_pointer{0, 0};
// The pointer went over something not ours: no window of ours is under it.
bool g_pointerAway = false;
bool g_swapButtons = false;

// Mouse events injected by other threads wait here until the GUI thread
// retrieves their marker and routes them.
struct RawMouse {
    int kind;   // 0 move, 1 button, 2 wheel, 3 left our windows
    // Only stamps the marker message. The routing functions read Pointer() again, so a delayed
    // event acts at the current position.
    POINT pt;
    // 0 left, 1 right, 2 middle, with any button swap already applied. RouteButton does message
    // arithmetic with it.
    int button;
    bool down;
    int delta;
    bool horizontal;
};
std::mutex g_rawMutex;
// First in, first out, with one marker message posted for each entry pushed.
std::deque<RawMouse> g_raw;
constexpr WPARAM kRawMarker = 0x4D52494E;   // WM_NULL thread message carrying raw mouse input

// GUI-thread state.
HWND g_capture = nullptr;
// The single TrackMouseEvent request in force; a null hwnd means there is none.
struct Tracking {
    HWND hwnd = nullptr;
    DWORD flags = 0;
    DWORD hoverTime = 0;
};
Tracking g_track;
// The press that a following one may complete to a double click.
struct LastClick {
    HWND hwnd = nullptr;
    int button = -1;
    DWORD time = 0;
    POINT pt{};
    bool nonClient = false;
    bool valid = false;
};
LastClick g_lastClick;
HCURSOR g_cursor = nullptr;
int g_showCount = 0;
user::CaretState g_caret;

std::mutex g_beepMutex;
std::vector<user::BeepRecord> g_beeps;

// The address of a table element serves as the cursor handle, so the elements must stay where they
// are for the life of the program.
struct StockCursor {
    int id;
};
StockCursor g_stockCursors[] = {{32512}, {32513}, {32514}, {32515}, {32516}, {32642}, {32643},
                                {32644}, {32645}, {32646}, {32648}, {32649}, {32650}, {32651}};

HCURSOR StockCursorHandle(int id)
{
    // Iterating by reference matters: the address of a copy would be no lasting handle and would
    // never match in StockCursorId.
    for (StockCursor& c : g_stockCursors)
        if (c.id == id)
            return reinterpret_cast<HCURSOR>(&c);
    return nullptr;
}

// The latest caller wins: setting the focus or capture, tracking the mouse or retrieving a message
// makes the calling thread the GUI thread.
void NoteGuiThread()
{
    g_guiThread.store(GetCurrentThreadId());
}

bool OnGuiThread()
{
    const DWORD gui = g_guiThread.load();
    return gui == 0 || gui == GetCurrentThreadId();
}

bool IsDown(std::atomic<BYTE>* table, int vk)
{
    return (table[vk & 0xFF].load() & 0x80) != 0;
}

// Forgets the window in each place that may hold it, so that a new window given the same handle
// value inherits nothing. No capture or focus messages are sent from here.
void OnWindowDestroyed(HWND hwnd)
{
    if (g_focus.load() == hwnd)
        g_focus.store(nullptr);
    if (g_lastActive.load() == hwnd)
        g_lastActive.store(nullptr);
    if (g_capture == hwnd)
        g_capture = nullptr;
    if (g_track.hwnd == hwnd)
        g_track = Tracking{};
    if (g_lastClick.hwnd == hwnd)
        g_lastClick = LastClick{};
    if (g_caret.hwnd == hwnd)
        g_caret = user::CaretState{};
}

// The once_flag keeps the listener from being registered twice, however many entry points call
// this.
void EnsureListener()
{
    static std::once_flag once;
    std::call_once(once, [] { user::detail::AddDestroyListener(OnWindowDestroyed); });
}

POINT Pointer()
{
    std::lock_guard<std::mutex> lock(g_pointerMutex);
    return g_pointer;
}

bool PointerAway()
{
    std::lock_guard<std::mutex> lock(g_pointerMutex);
    return g_pointerAway;
}

// Packs both coordinates as signed 16-bit values, so positions left of or above the origin
// survive: x = -5 becomes the word 0xFFFB, which GET_X_LPARAM turns back into -5.
LPARAM PointParam(POINT pt)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(pt.x)), static_cast<WORD>(static_cast<SHORT>(pt.y)));
}

// Uses the asynchronous table, which InjectMouseButton updates before it delivers. A press routed
// at once therefore already carries its own button flag, and a release no longer does.
WPARAM MouseKeyFlags()
{
    WPARAM flags = 0;
    if (IsDown(g_async, VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (IsDown(g_async, VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (IsDown(g_async, VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (IsDown(g_async, VK_SHIFT))
        flags |= MK_SHIFT;
    if (IsDown(g_async, VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt)
{
    MSG msg{hwnd, message, wParam, lParam, user::detail::CurrentTime(), pt};
    user::detail::PostInputMessage(msg);
}

bool IsChildWindow(HWND hwnd)
{
    return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD) != 0;
}

// The leave message of the tracked window, once the pointer is elsewhere
// and no other window holds the capture.
void CheckLeave()
{
    if (g_track.hwnd == nullptr || (g_track.flags & TME_LEAVE) == 0)
        return;
    // The tracked window may have gone without a leave being due; the request just ends.
    if (!IsWindow(g_track.hwnd)) {
        g_track = Tracking{};
        return;
    }
    // The request stays in place; SetCapture and ReleaseCapture check again once the capture is
    // gone.
    if (g_capture != nullptr && g_capture != g_track.hwnd)
        return;
    const POINT pt = Pointer();
    int hit = HTNOWHERE;
    HWND under = PointerAway() ? nullptr : user::detail::WindowFromScreenPoint(pt, &hit);
    const bool nonClient = (g_track.flags & TME_NONCLIENT) != 0;
    // Client and non-client tracking exclude each other: for a client request, moving onto the
    // window's own frame already counts as leaving.
    const bool inside = under == g_track.hwnd && (nonClient ? hit != HTCLIENT : hit == HTCLIENT);
    if (inside)
        return;
    HWND hwnd = g_track.hwnd;
    // Cleared before posting, so one request yields at most one leave message and the window has
    // to ask again for the next.
    g_track = Tracking{};
    Post(hwnd, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0, pt);
}

// A press on a window that a modal dialog or box disabled brings that
// dialog forward: the topmost visible, enabled window it owns.
void ActivateOwnedPopup(HWND top)
{
    // Top-level windows come in z-order, topmost first, and the first match ends the search.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w) || !IsWindowEnabled(w))
            continue;
        // Climbs the whole owner chain, so a box owned by a dialog that is itself owned by top is
        // found too.
        for (HWND owner = GetWindow(w, GW_OWNER); owner != nullptr; owner = GetWindow(owner, GW_OWNER)) {
            if (owner == top) {
                // An already active popup is left alone, which spares it needless activation
                // messages.
                if (GetActiveWindow() != w)
                    SetActiveWindow(w);
                return;
            }
        }
    }
}

// Where a mouse event goes: the capture, else the window under the pointer
// when it and all its ancestors are enabled; below a disabled child its
// parent takes it, and nothing inside a disabled top-level window does.
HWND MouseTarget(POINT pt, int* hit, bool press = false)
{
    // A captured window gets everything as client input, even when the pointer is over its frame
    // or outside it.
    if (g_capture != nullptr && IsWindow(g_capture)) {
        *hit = HTCLIENT;
        return g_capture;
    }
    // Reached with no capture or with one whose window no longer exists; the stale handle is
    // dropped here.
    g_capture = nullptr;
    HWND target = user::detail::WindowFromScreenPoint(pt, hit);
    HWND outermostDisabled = nullptr;
    // Climbs from the hit window to its top-level window without stopping at the first disabled
    // one, so the last one recorded is the outermost.
    for (HWND w = target; w != nullptr; w = IsChildWindow(w) ? GetAncestor(w, GA_PARENT) : nullptr) {
        if (!IsWindowEnabled(w))
            outermostDisabled = w;
    }
    if (outermostDisabled != nullptr) {
        // The disabled window is top-level, so the event is dropped; a press first brings up the
        // popup that blocks it.
        if (!IsChildWindow(outermostDisabled)) {
            if (press)
                ActivateOwnedPopup(outermostDisabled);
            return nullptr;
        }
        // The parent lies outside every disabled window found, so it can take the event, and takes
        // it as client input.
        target = GetAncestor(outermostDisabled, GA_PARENT);
        *hit = HTCLIENT;
    }
    // HTERROR and HTTRANSPARENT drop the event. HTNOWHERE keeps the window found, and the callers
    // then treat it as non-client because the code is not HTCLIENT.
    if (*hit == HTERROR || *hit == HTTRANSPARENT || *hit == HTNOWHERE)
        return *hit == HTNOWHERE ? target : nullptr;
    return target;
}

// Sent, not posted, so the cursor is chosen before the mouse message is queued. During a capture
// nobody is asked and the cursor stays as it is.
void SendSetCursor(HWND target, int hit, UINT message)
{
    if (g_capture == nullptr && target != nullptr)
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                    MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(hit)), static_cast<WORD>(message)));
}

void RouteMove()
{
    const POINT pt = Pointer();
    // Comes before the move is posted, so the old window's leave message is queued ahead of the
    // new window's first move.
    CheckLeave();
    int hit = HTNOWHERE;
    HWND target = MouseTarget(pt, &hit);
    if (target == nullptr)
        return;
    SendSetCursor(target, hit, WM_MOUSEMOVE);
    // The WM_SETCURSOR handler runs inside the send and may have destroyed the target.
    if (!IsWindow(target))
        return;
    if (hit == HTCLIENT) {
        POINT client = pt;
        ScreenToClient(target, &client);
        Post(target, WM_MOUSEMOVE, MouseKeyFlags(), PointParam(client), pt);
    } else {
        // Non-client messages carry the hit code and screen coordinates where client ones carry
        // key flags and client coordinates.
        Post(target, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PointParam(pt), pt);
    }
}

// WM_PARENTNOTIFY for a press on a child: each ancestor in turn, up to the
// top-level window or a child that asked not to tell its parent.
void NotifyParentsOfPress(HWND target, UINT message, POINT screen)
{
    for (HWND child = target; IsChildWindow(child);) {
        if ((static_cast<DWORD>(GetWindowLong(child, GWL_EXSTYLE)) & WS_EX_NOPARENTNOTIFY) != 0)
            return;
        HWND parent = GetAncestor(child, GA_PARENT);
        if (parent == nullptr || parent == GetDesktopWindow())
            return;
        // Converted afresh from the screen point for each ancestor, since every parent expects its
        // own client coordinates.
        POINT local = screen;
        ScreenToClient(parent, &local);
        // The id is that of the direct child on the path, not of the window that was pressed,
        // because child moves up one level each round.
        SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(static_cast<WORD>(message), static_cast<WORD>(GetDlgCtrlID(child))),
                    PointParam(local));
        if (!IsWindow(parent))
            return;
        child = parent;
    }
}

// A press may pass through cursor choice, activation, parent notification and double-click
// detection before it is posted; a release is only targeted and posted. Each send can run code
// that destroys the target, hence the repeated IsWindow tests.
void RouteButton(int button, bool down)
{
    const POINT pt = Pointer();
    int hit = HTNOWHERE;
    // Passing down as the press argument means that a release over a disabled window never
    // activates its popup.
    HWND target = MouseTarget(pt, &hit, down);
    if (target == nullptr)
        return;
    const bool client = hit == HTCLIENT;
    // Relies on the message numbers: each button has down, up and double-click in a row, three
    // apart from the next button. Button 1 gives WM_LBUTTONDOWN + 3 = WM_RBUTTONDOWN, plus 1 for
    // its release and plus 2 for its double click.
    const UINT base = client ? WM_LBUTTONDOWN + 3 * button : WM_NCLBUTTONDOWN + 3 * button;
    UINT message = down ? base : base + 1;

    if (down) {
        SendSetCursor(target, hit, base);
        if (!IsWindow(target))
            return;
        // A captured press skips activation and parent notification but still takes part in
        // double-click detection below.
        if (g_capture == nullptr) {
            HWND top = user::detail::TopLevelOf(target);
            const bool activatable =
                top != nullptr && top != GetDesktopWindow() &&
                (static_cast<DWORD>(GetWindowLong(top, GWL_EXSTYLE)) & WS_EX_NOACTIVATE) == 0;
            // A child is never the active window, so a press on one always asks
            // (frames use this to activate the clicked view or MDI child).
            if (activatable && (top != GetActiveWindow() || target != top)) {
                const LRESULT answer =
                    SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(hit)), static_cast<WORD>(base)));
                // The active window is read again because the WM_MOUSEACTIVATE handler may already
                // have activated top or destroyed it.
                if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && top != GetActiveWindow() &&
                    IsWindow(top)) {
                    SetActiveWindow(top);
                    g_lastActive.store(top);
                }
                // An eaten press ends before g_lastClick is written, so it cannot become the first
                // half of a double click.
                if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT || !IsWindow(target))
                    return;
            }
            // The parents are told the client button message even when the press hit the child's
            // frame.
            NotifyParentsOfPress(target, WM_LBUTTONDOWN + 3 * button, pt);
            if (!IsWindow(target))
                return;
        }
        const DWORD now = user::detail::CurrentTime();
        int cx = GetSystemMetrics(SM_CXDOUBLECLK);
        int cy = GetSystemMetrics(SM_CYDOUBLECLK);
        if (cx <= 0)
            cx = 4;
        if (cy <= 0)
            cy = 4;
        // The same window, button and area within the time limit. The tolerance is half the metric
        // on either side: with cx = 4, a second press up to 2 pixels away still pairs.
        const bool pair = g_lastClick.valid && g_lastClick.hwnd == target && g_lastClick.button == button &&
                          g_lastClick.nonClient == !client &&
                          now - g_lastClick.time <= g_doubleClickTime.load() &&
                          std::abs(pt.x - g_lastClick.pt.x) <= cx / 2 && std::abs(pt.y - g_lastClick.pt.y) <= cy / 2;
        // Client presses become double clicks only for classes with CS_DBLCLKS; frame presses
        // always can.
        const bool wantsDouble = !client || (GetClassLongPtr(target, GCL_STYLE) & CS_DBLCLKS) != 0;
        if (pair && wantsDouble) {
            message = base + 2;
            // Forgetting the pair makes a third quick press start over as a single click instead
            // of forming another double click.
            g_lastClick = LastClick{};
        } else {
            // Also reached by the second press on a class without CS_DBLCLKS, which is then posted
            // as a plain press.
            g_lastClick = LastClick{target, button, now, pt, !client, true};
        }
    }

    if (client) {
        POINT local = pt;
        ScreenToClient(target, &local);
        Post(target, message, MouseKeyFlags(), PointParam(local), pt);
    } else {
        Post(target, message, static_cast<WPARAM>(hit), PointParam(pt), pt);
    }
}

// Prefers the focus, then the active window. Other threads get the last window that a press or
// SetFocus activated, because GetActiveWindow is asked only on a known GUI thread. May return
// null.
HWND KeyTarget()
{
    HWND focus = g_focus.load();
    if (focus != nullptr)
        return focus;
    if (OnGuiThread() && g_guiThread.load() != 0)
        return GetActiveWindow();
    return g_lastActive.load();
}

// Goes where keys go, not to the window under the pointer, and ignores the capture. The position
// stays in screen coordinates.
void RouteWheel(int delta, bool horizontal)
{
    const POINT pt = Pointer();
    HWND target = KeyTarget();
    if (target == nullptr || !IsWindow(target))
        return;
    // The high word holds the signed distance: a delta of -120 is stored as 0xFF88.
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(static_cast<SHORT>(delta)));
    Post(target, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, wParam, PointParam(pt), pt);
}

void Route(const RawMouse& raw)
{
    // Must precede routing, which can store window handles in g_lastClick and g_lastActive.
    EnsureListener();
    switch (raw.kind) {
    case 0:
        RouteMove();
        break;
    case 1:
        RouteButton(raw.button, raw.down);
        break;
    case 3:
        CheckLeave();
        break;
    default:
        RouteWheel(raw.delta, raw.horizontal);
        break;
    }
}

// Routes now on the GUI thread; from elsewhere hands the event over.
void Deliver(const RawMouse& raw)
{
    if (OnGuiThread()) {
        // No thread has claimed the role yet, so the first one to deliver mouse input takes it.
        if (g_guiThread.load() == 0)
            NoteGuiThread();
        Route(raw);
        return;
    }
    {
        // The event goes in before its marker is posted, so the GUI thread cannot meet the marker
        // and find the deque still without it. The lock ends before the post.
        std::lock_guard<std::mutex> lock(g_rawMutex);
        g_raw.push_back(raw);
    }
    MSG marker{nullptr, WM_NULL, kRawMarker, 0, user::detail::CurrentTime(), raw.pt};
    user::detail::PostInputMessage(marker);
}

// Maps the left and right variants to the common code that key messages carry in wParam; other
// keys pass unchanged.
int GenericKey(int vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

// A release clears only the down bit. The pressed-since bit stays, so a quick tap between two
// GetAsyncKeyState calls is still reported. The index is not masked here; callers pass 0 to 255.
void SetAsync(int vk, bool down)
{
    if (down)
        g_async[vk].fetch_or(0x81);
    else
        g_async[vk].fetch_and(static_cast<BYTE>(~0x80));
}

bool IsToggleKey(int vk)
{
    return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
}

void NoteSync(int vk, bool down)
{
    vk &= 0xFF;
    BYTE old = g_sync[vk].load();
    BYTE now = down ? static_cast<BYTE>(old | 0x80) : static_cast<BYTE>(old & ~0x80);
    // Only a change from up to down flips the toggle, so auto-repeat leaves it alone. Caps Lock
    // from 0x00: press 0x81, repeat 0x81, release 0x01, next press 0x80.
    if (down && (old & 0x80) == 0 && IsToggleKey(vk))
        now ^= 0x01;
    g_sync[vk].store(now);
}

// The character a key makes on a US keyboard, 0 for none.
unsigned CharForKey(int vk, bool shift, bool caps, bool ctrl, bool alt)
{
    // Ctrl and Alt together make no character at all.
    if (ctrl && alt)
        return 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives its control code: A is 1, C is 3, Z is 26.
        if (ctrl)
            return static_cast<unsigned>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other out: either alone gives upper case, both together
        // lower case.
        return (shift != caps) ? static_cast<unsigned>(vk) : static_cast<unsigned>(vk - 'A' + 'a');
    }
    if (ctrl) {
        if (vk == VK_BACK)
            return 0x7F;
        if (vk == VK_RETURN)
            return '\n';
        if (vk == VK_ESCAPE)
            return 0x1B;
        return 0;
    }
    if (vk >= '0' && vk <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        // Indexed by the digit's value, so Shift+2 picks the character at position 2, '@'.
        return shift ? static_cast<unsigned char>(shifted[vk - '0']) : static_cast<unsigned>(vk);
    }
    // Keypad digits depend on the Num Lock toggle of the synchronous table; with it off they make
    // no character.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return (g_sync[VK_NUMLOCK].load() & 0x01) ? static_cast<unsigned>('0' + vk - VK_NUMPAD0) : 0;
    struct Pair {
        int vk;
        char plain;
        char shifted;
    };
    static const Pair pairs[] = {
        {VK_SPACE, ' ', ' '},      {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},   {VK_TAB, '\t', '\t'},
        {VK_ESCAPE, 0x1B, 0x1B},   {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'},  {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},   {VK_OEM_3, '`', '~'},
        {0xDB, '[', '{'},          {0xDC, '\\', '|'},        {0xDD, ']', '}'},        {0xDE, '\'', '"'},
        {VK_MULTIPLY, '*', '*'},   {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
        {VK_DIVIDE, '/', '/'},
    };
    for (const Pair& p : pairs)
        if (p.vk == vk)
            return static_cast<unsigned char>(shift ? p.shifted : p.plain);
    return 0;
}

// Walks the list as a ring from ctl and returns the first other entry that ok accepts. A ctl not
// in the list, or null, starts from an end. An empty list gives null even when ctl is valid.
HWND NextInList(const std::vector<HWND>& list, HWND ctl, BOOL previous, const std::function<bool(HWND)>& ok)
{
    if (list.empty())
        return nullptr;
    const int n = static_cast<int>(list.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[i] == ctl)
            start = i;
    if (start < 0)
        start = previous ? 0 : n - 1;   // the first step lands on the first (last) control
    for (int step = 1; step <= n; ++step) {
        // The second modulo keeps the index from going negative: with n = 3, start = 0 and one
        // step back, -1 % 3 is -1, plus 3 is 2, so the walk wraps to the last entry.
        const int i = ((start + (previous ? -step : step)) % n + n) % n;
        if (list[i] != ctl && ok(list[i]))
            return list[i];
    }
    // Nothing else qualified, so ctl stays the answer, without being put to ok itself.
    return ctl != nullptr && IsWindow(ctl) ? ctl : nullptr;
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Looks at the window's own style bits only; a hidden or disabled parent is not noticed here.
bool Usable(HWND hwnd)
{
    const DWORD style = StyleOf(hwnd);
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

// The dialog's controls in z-order; WS_EX_CONTROLPARENT children stand for
// their own controls.
void CollectControls(HWND parent, std::vector<HWND>* out)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const DWORD exStyle = static_cast<DWORD>(GetWindowLong(child, GWL_EXSTYLE));
        if ((exStyle & WS_EX_CONTROLPARENT) != 0) {
            // A hidden or disabled container takes all its controls out of the list. Plain
            // controls are added whatever their state, and callers filter them with Usable.
            if (Usable(child))
                CollectControls(child, out);
        } else {
            out->push_back(child);
        }
    }
}

}  // namespace

// ---- Mouse ----

HWND SetCapture(HWND hwnd)
{
    EnsureListener();
    NoteGuiThread();
    // A dead handle leaves the present capture untouched.
    if (hwnd != nullptr && !IsWindow(hwnd))
        return nullptr;
    HWND previous = g_capture;
    if (previous == hwnd)
        return previous;
    // Replaced before the old holder is told, so GetCapture inside its WM_CAPTURECHANGED handler
    // already gives the new window.
    g_capture = hwnd;
    if (previous != nullptr && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    // Leave messages are held back while another window has the capture, so they are caught up
    // now. The test is repeated because the handler may have taken the capture again.
    if (g_capture == nullptr)
        CheckLeave();
    return previous;
}

BOOL ReleaseCapture()
{
    HWND previous = g_capture;
    if (previous == nullptr)
        return TRUE;
    // Cleared before the send, so a handler that calls ReleaseCapture itself returns early instead
    // of looping.
    g_capture = nullptr;
    if (IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    if (g_capture == nullptr)
        CheckLeave();
    return TRUE;
}

HWND GetCapture()
{
    if (g_capture != nullptr && !IsWindow(g_capture))
        g_capture = nullptr;
    return g_capture;
}

// Answers a query, cancels, or adds to the single request. A wrong cbSize is refused before
// anything changes.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme)
{
    if (tme == nullptr || tme->cbSize != sizeof(TRACKMOUSEEVENT))
        return FALSE;
    EnsureListener();
    NoteGuiThread();
    if ((tme->dwFlags & TME_QUERY) != 0) {
        tme->dwFlags = g_track.hwnd != nullptr ? g_track.flags : 0;
        tme->hwndTrack = g_track.hwnd;
        tme->dwHoverTime = g_track.hoverTime;
        return TRUE;
    }
    if (!IsWindow(tme->hwndTrack))
        return FALSE;
    const DWORD kinds = tme->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
    if ((tme->dwFlags & TME_CANCEL) != 0) {
        // Cancelling for a window that is not tracked changes nothing but still succeeds.
        if (g_track.hwnd == tme->hwndTrack) {
            // Only the hover and leave bits are cleared; when neither is left, the whole request
            // is dropped.
            g_track.flags &= ~(kinds & (TME_HOVER | TME_LEAVE));
            if ((g_track.flags & (TME_HOVER | TME_LEAVE)) == 0)
                g_track = Tracking{};
        }
        return TRUE;
    }
    // A request for another window replaces the old one, which gets no leave message. For the same
    // window the flags add up.
    if (g_track.hwnd != tme->hwndTrack)
        g_track = Tracking{};
    g_track.hwnd = tme->hwndTrack;
    g_track.flags |= kinds;
    if ((tme->dwFlags & TME_HOVER) != 0)
        g_track.hoverTime = tme->dwHoverTime == HOVER_DEFAULT ? 400 : tme->dwHoverTime;
    // If the pointer is already outside the window, its leave message is posted at once.
    CheckLeave();
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return g_doubleClickTime.load();
}

BOOL SetDoubleClickTime(UINT milliseconds)
{
    // Zero restores the default of 500 milliseconds.
    g_doubleClickTime.store(milliseconds == 0 ? 500 : milliseconds);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT point)
{
    if (point == nullptr)
        return FALSE;
    *point = Pointer();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // Takes the path of an injected move, so windows get their move, cursor and leave messages
    // too.
    user::InjectMouseMove(POINT{x, y});
    return TRUE;
}

BOOL SwapMouseButton(BOOL swap)
{
    std::lock_guard<std::mutex> lock(g_pointerMutex);
    const BOOL before = g_swapButtons ? TRUE : FALSE;
    g_swapButtons = swap != FALSE;
    return before;
}

// ---- Focus ----

HWND SetFocus(HWND hwnd)
{
    EnsureListener();
    NoteGuiThread();
    if (hwnd != nullptr && !IsWindow(hwnd))
        return nullptr;
    // Kept as the return value, because the focus may change several times before this function
    // ends.
    HWND original = g_focus.load();
    if (hwnd == original)
        return original;
    if (hwnd != nullptr) {
        HWND top = user::detail::TopLevelOf(hwnd);
        // Focus inside an inactive top-level window activates that window first. The handlers this
        // runs may move the focus or destroy hwnd, hence the check after it.
        if (top != nullptr && top != GetDesktopWindow() && top != GetActiveWindow()) {
            SetActiveWindow(top);
            g_lastActive.store(top);
            if (!IsWindow(hwnd))
                return nullptr;
        }
    }
    // Reads the focus again while setting it. If activation already gave it to hwnd, the messages
    // have been sent and must not be repeated.
    HWND previous = g_focus.exchange(hwnd);
    if (previous == hwnd)
        return original;
    if (previous != nullptr && IsWindow(previous))
        SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed hwnd; announcing it then
    // would tell a window about a focus it does not have.
    if (hwnd != nullptr && g_focus.load() == hwnd && IsWindow(hwnd))
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return original;
}

HWND GetFocus()
{
    return g_focus.load();
}

// ---- Keyboard ----

SHORT GetKeyState(int vk)
{
    const BYTE s = g_sync[vk & 0xFF].load();
    // 0xFF80 sets the sign bit, so both a test for a negative value and a test of 0x8000 see the
    // key as down. A key that is held and toggled, 0x81, gives 0xFF81.
    return static_cast<SHORT>(((s & 0x80) ? 0xFF80 : 0) | (s & 0x01));
}

// ---- Desktop key state source (set by the GTK display) ----
namespace {
std::atomic<user::AsyncKeyStateSource> g_asyncSource{nullptr};
// What the source said at the previous query, for the pressed-since bit.
std::atomic<bool> g_sourceDown[256];
}  // namespace

void user::SetAsyncKeyStateSource(AsyncKeyStateSource source)
{
    g_asyncSource.store(source);
    // With the history cleared, a key the new source reports as down counts as newly pressed at
    // its first query.
    for (auto& d : g_sourceDown)
        d.store(false);
}

SHORT GetAsyncKeyState(int vk)
{
    // Reads and clears the pressed-since bit in one step, so each press is reported to one caller
    // and one injected at that moment is not lost.
    const BYTE s = g_async[vk & 0xFF].fetch_and(static_cast<BYTE>(~0x01));
    SHORT result = static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
    if (user::AsyncKeyStateSource source = g_asyncSource.load()) {
        const SHORT desktop = source(vk);
        // -1 means the source cannot tell, and the injected state stands.
        if (desktop != -1) {
            const bool down = (desktop & 0x8000) != 0;
            const bool wasDown = g_sourceDown[vk & 0xFF].exchange(down);
            // A key the source newly reports as down gives 0x8001, and 0x8000 on the next query
            // while it is held. A pending injected press still counts through s.
            result = static_cast<SHORT>((down ? 0x8000 : 0) | (s & 0x01) | (down && !wasDown ? 0x01 : 0));
        }
    }
    return result;
}

// Lets go of keys that a table still holds down although the source says they are up. Toggle and
// pressed-since bits stay, and no key-up message is posted.
void user::SyncKeysWithDesktop()
{
    const AsyncKeyStateSource source = g_asyncSource.load();
    if (source == nullptr)
        return;
    for (int vk = 0; vk < 256; ++vk) {
        if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON)
            continue;
        if (!IsDown(g_async, vk) && !IsDown(g_sync, vk))
            continue;
        // Any non-zero answer keeps the key, including -1 for unknown.
        if (source(vk) != 0)
            continue;
        g_async[vk].fetch_and(static_cast<BYTE>(~0x80));
        g_sync[vk].fetch_and(static_cast<BYTE>(~0x80));
        g_sourceDown[vk].store(false);
    }
}

BOOL GetKeyboardState(BYTE* keyState)
{
    if (keyState == nullptr)
        return FALSE;
    for (int i = 0; i < 256; ++i)
        keyState[i] = g_sync[i].load();
    return TRUE;
}

// ---- Dialog navigation ----

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous)
{
    if (!IsWindow(dlg))
        return nullptr;
    std::vector<HWND> controls;
    CollectControls(dlg, &controls);
    // A control's own child (the edit of a drop-down combo) stands for the control.
    while (ctl != nullptr && ctl != dlg && std::find(controls.begin(), controls.end(), ctl) == controls.end())
        ctl = GetParent(ctl);
    // Starting from the dialog itself means starting with no control, so the search begins at an
    // end of the list.
    if (ctl == dlg)
        ctl = nullptr;
    return NextInList(controls, ctl, previous,
                      [](HWND h) { return Usable(h) && (StyleOf(h) & WS_TABSTOP) != 0; });
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous)
{
    if (!IsWindow(dlg))
        return nullptr;
    std::vector<HWND> controls;
    CollectControls(dlg, &controls);
    int at = -1;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i)
        if (controls[i] == ctl)
            at = i;
    // A control outside the list has no group, so the step goes over all usable controls.
    if (at < 0)
        return NextInList(controls, nullptr, previous, Usable);
    // A group runs from a WS_GROUP control up to the next one. With A (group), B, C (group), D and
    // ctl = B, first is 0 and end is 2, so the group is A and B, and the item after B is A again.
    int first = at;
    while (first > 0 && (StyleOf(controls[first]) & WS_GROUP) == 0)
        --first;
    int end = at + 1;
    while (end < static_cast<int>(controls.size()) && (StyleOf(controls[end]) & WS_GROUP) == 0)
        ++end;
    std::vector<HWND> group(controls.begin() + first, controls.begin() + end);
    return NextInList(group, ctl, previous, Usable);
}

// ---- Cursors ----

// Resource cursors come from the resources layer, which installs its loader.
namespace {
std::atomic<user::ResourceCursorLoader> g_resourceCursorLoader{nullptr};
}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (instance != nullptr) {
        const user::ResourceCursorLoader loader = g_resourceCursorLoader.load();
        // Without an installed loader, cursors of an instance cannot be found and the result is
        // null.
        return loader != nullptr && name != nullptr ? loader(instance, name) : nullptr;
    }
    // With no instance the name must be an integer id; a string name is refused before it is read
    // as a number.
    if (name == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    return StockCursorHandle(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
}

BOOL DestroyCursor(HCURSOR cursor)
{
    // Stock and loaded cursors are shared: only image cursors are freed.
    user::DestroyImageCursor(cursor);
    // Every non-null handle reports success, shared ones included.
    return cursor != nullptr ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    return previous;
}

HCURSOR GetCursor()
{
    return g_cursor;
}

int ShowCursor(BOOL show)
{
    g_showCount += show ? 1 : -1;
    return g_showCount;
}

// ---- Caret ----

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height)
{
    EnsureListener();
    if (!IsWindow(hwnd))
        return FALSE;
    // Replaces any existing caret, whichever window it belonged to.
    g_caret = user::CaretState{};
    g_caret.hwnd = hwnd;
    // A width or height of zero or less falls back to the border metric, and never to less than 1
    // pixel.
    g_caret.size.cx = width > 0 ? width : std::max(1, GetSystemMetrics(SM_CXBORDER));
    g_caret.size.cy = height > 0 ? height : std::max(1, GetSystemMetrics(SM_CYBORDER));
    // The handle value 1 is no bitmap but the request for a grey caret.
    g_caret.grey = bitmap == reinterpret_cast<HBITMAP>(static_cast<ULONG_PTR>(1));
    // A new caret starts hidden and needs one ShowCaret to appear.
    g_caret.hideCount = 1;
    return TRUE;
}

BOOL DestroyCaret()
{
    if (g_caret.hwnd == nullptr)
        return FALSE;
    g_caret = user::CaretState{};
    return TRUE;
}

// Hides are counted: create (1), HideCaret (2), then two ShowCaret calls are needed to reach 0. A
// further one fails. A null hwnd means whichever window has the caret.
BOOL ShowCaret(HWND hwnd)
{
    if (g_caret.hwnd == nullptr || (hwnd != nullptr && hwnd != g_caret.hwnd) || g_caret.hideCount == 0)
        return FALSE;
    --g_caret.hideCount;
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    if (g_caret.hwnd == nullptr || (hwnd != nullptr && hwnd != g_caret.hwnd))
        return FALSE;
    ++g_caret.hideCount;
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    if (g_caret.hwnd == nullptr)
        return FALSE;
    g_caret.pos = POINT{x, y};
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point)
{
    if (point == nullptr)
        return FALSE;
    *point = g_caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return g_caretBlink.load();
}

BOOL SetCaretBlinkTime(UINT milliseconds)
{
    g_caretBlink.store(milliseconds);
    return TRUE;
}

// ---- Sound ----

BOOL MessageBeep(UINT type)
{
    // The beep is only recorded, for BeepCount and BeepLog; beeps may come from several threads,
    // hence the lock.
    std::lock_guard<std::mutex> lock(g_beepMutex);
    user::BeepRecord r;
    r.messageBeep = true;
    r.type = type;
    g_beeps.push_back(r);
    return TRUE;
}

BOOL Beep(DWORD frequency, DWORD duration)
{
    std::lock_guard<std::mutex> lock(g_beepMutex);
    user::BeepRecord r;
    r.messageBeep = false;
    r.frequency = frequency;
    r.duration = duration;
    g_beeps.push_back(r);
    return TRUE;
}

namespace user {

void SetResourceCursorLoader(ResourceCursorLoader loader)
{
    g_resourceCursorLoader.store(loader);
}

// The reverse of StockCursorHandle: compares addresses and gives 0 for a cursor not in the table.
int StockCursorId(HCURSOR cursor)
{
    for (StockCursor& c : g_stockCursors)
        if (reinterpret_cast<HCURSOR>(&c) == cursor)
            return c.id;
    return 0;
}

CaretState GetCaretState()
{
    return g_caret;
}

int BeepCount()
{
    std::lock_guard<std::mutex> lock(g_beepMutex);
    return static_cast<int>(g_beeps.size());
}

std::vector<BeepRecord> BeepLog()
{
    std::lock_guard<std::mutex> lock(g_beepMutex);
    // The copy is made while the lock is still held, so the caller gets a consistent list.
    return g_beeps;
}

// Clears the state without sending any message. The GUI thread id, key state source and cursor
// loader stay installed.
void ResetInputState()
{
    g_capture = nullptr;
    g_focus.store(nullptr);
    g_lastActive.store(nullptr);
    g_track = Tracking{};
    g_lastClick = LastClick{};
    g_caret = CaretState{};
    g_cursor = nullptr;
    g_showCount = 0;
    g_doubleClickTime.store(500);
    for (int i = 0; i < 256; ++i) {
        g_async[i].store(0);
        g_sync[i].store(0);
    }
    {
        std::lock_guard<std::mutex> lock(g_pointerMutex);
        g_pointer = POINT{0, 0};
        g_pointerAway = false;
        g_swapButtons = false;
    }
    {
        std::lock_guard<std::mutex> lock(g_rawMutex);
        // Markers already posted remain in the message queue; NoteRetrievedInput ignores one that
        // finds the deque empty.
        g_raw.clear();
    }
    std::lock_guard<std::mutex> lock(g_beepMutex);
    g_beeps.clear();
}

// ---- Injection ----

void InjectMouseMove(POINT screen)
{
    {
        // The block ends the lock before Deliver, which may route at once and lock the same mutex
        // through Pointer().
        std::lock_guard<std::mutex> lock(g_pointerMutex);
        g_pointer = screen;
        g_pointerAway = false;
    }
    Deliver(RawMouse{0, screen, 0, false, 0, false});
}

void InjectMouseLeave()
{
    {
        std::lock_guard<std::mutex> lock(g_pointerMutex);
        // The last position is kept; only the flag tells CheckLeave that no window of ours is
        // under it.
        g_pointerAway = true;
    }
    Deliver(RawMouse{3, Pointer(), 0, false, 0, false});
}

void InjectMouseButton(int vkButton, bool down)
{
    bool swap;
    {
        std::lock_guard<std::mutex> lock(g_pointerMutex);
        swap = g_swapButtons;
    }
    int button = vkButton == VK_RBUTTON ? 1 : vkButton == VK_MBUTTON ? 2 : 0;
    // Exchanges left and right and leaves the middle button alone. The key table and the messages
    // below then both use the swapped button.
    if (swap && button < 2)
        button = 1 - button;
    static const int vks[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    // Must come before Deliver, which may build the message's key flags from this table right
    // away.
    SetAsync(vks[button], down);
    Deliver(RawMouse{1, Pointer(), button, down, 0, false});
}

void InjectMouseWheel(int delta, bool horizontal)
{
    Deliver(RawMouse{2, Pointer(), 0, false, delta, horizontal});
}

void InjectKey(int vk, bool down)
{
    vk &= 0xFF;
    const int generic = GenericKey(vk);
    // Read before the table changes; afterwards every press would look like a repeat.
    const bool wasDown = IsDown(g_async, generic);
    SetAsync(vk, down);
    if (generic != vk) {
        // Both forms are kept in step: a left or right key also sets the common code, and a common
        // code sets the left key.
        SetAsync(generic, down);
    } else if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
        SetAsync(vk == VK_SHIFT ? VK_LSHIFT : vk == VK_CONTROL ? VK_LCONTROL : VK_LMENU, down);
    }
    const bool alt = IsDown(g_async, VK_MENU);
    const bool ctrl = IsDown(g_async, VK_CONTROL);
    // On Alt's own release alt is already false, so the key is tested as well. Alt+F and F10 alone
    // are system keys; Ctrl+Alt+F is an ordinary one.
    const bool sys = !ctrl && (alt || generic == VK_MENU || generic == VK_F10);
    const UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Builds the key lParam: repeat count 1, bit 24 extended key, bit 29 Alt held, bit 30 was down
    // before, bit 31 release. Releasing a plain key gives 0xC0000001.
    DWORD bits = 1;
    if (alt && (down || generic != VK_MENU))
        bits |= 1u << 29;
    if (down ? wasDown : true)
        bits |= 1u << 30;
    if (!down)
        bits |= 1u << 31;
    if (vk == VK_RCONTROL || vk == VK_RMENU)
        bits |= 1u << 24;
    HWND target = KeyTarget();
    // wParam holds the common code, so only the extended bit tells right Ctrl or Alt from the left
    // one.
    MSG msg{target, message, static_cast<WPARAM>(generic), static_cast<LPARAM>(bits), detail::CurrentTime(), Pointer()};
    detail::PostInputMessage(msg);
}

// Posts the character directly to the key target, without touching the key tables or making key
// messages.
void InjectChar(unsigned codepoint)
{
    HWND target = KeyTarget();
    const POINT pt = Pointer();
    auto post = [&](unsigned unit) {
        MSG msg{target, WM_CHAR, static_cast<WPARAM>(unit), 1, detail::CurrentTime(), pt};
        detail::PostInputMessage(msg);
    };
    // Beyond 16 bits the character becomes two messages, a surrogate pair, high half first. For
    // 0x1F600, v is 0xF600, giving 0xD83D and 0xDE00. Other values are posted unchanged.
    if (codepoint >= 0x10000 && codepoint <= 0x10FFFF) {
        const unsigned v = codepoint - 0x10000;
        post(0xD800 + (v >> 10));
        post(0xDC00 + (v & 0x3FF));
    } else {
        post(codepoint);
    }
}

}  // namespace user

namespace user::detail {

// Default handling of input messages. True means handled, with *result set; false leaves *result
// untouched.
bool DefInputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_SETCURSOR: {
        // The parent decides first, then the class cursor in the client area.
        if (IsChildWindow(hwnd)) {
            HWND parent = GetAncestor(hwnd, GA_PARENT);
            // A parent using this default asks its own parent in turn, so the outermost window has
            // the first say. Non-zero ends the search.
            if (parent != nullptr && SendMessage(parent, WM_SETCURSOR, wParam, lParam) != 0) {
                *result = TRUE;
                return true;
            }
        }
        const int hit = static_cast<SHORT>(LOWORD(lParam));
        if (hit == HTCLIENT) {
            // The result is FALSE although a cursor may have been set, so a child that asked goes
            // on to set its own class cursor over it.
            HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtr(hwnd, GCLP_HCURSOR));
            if (cursor != nullptr)
                SetCursor(cursor);
            *result = FALSE;
            return true;
        }
        if (hit == HTERROR) {
            // The high word names the mouse message behind the request, so only presses beep, not
            // moves.
            const UINT mouse = HIWORD(lParam);
            if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
                MessageBeep(0);
            *result = FALSE;
            return true;
        }
        // The cursor for hits without a sizing direction. Opposite edges and opposite corners
        // share one.
        int id = 32512;
        switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            id = 32644;
            break;
        case HTTOP:
        case HTBOTTOM:
            id = 32645;
            break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            id = 32642;
            break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            id = 32643;
            break;
        default:
            break;
        }
        SetCursor(StockCursorHandle(id));
        *result = TRUE;
        return true;
    }
    case WM_MOUSEACTIVATE:
        if (IsChildWindow(hwnd)) {
            HWND parent = GetAncestor(hwnd, GA_PARENT);
            if (parent != nullptr) {
                // The first non-zero answer up the chain wins; without one, the window is
                // activated and the press goes through.
                const LRESULT answer = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam);
                if (answer != 0) {
                    *result = answer;
                    return true;
                }
            }
        }
        *result = MA_ACTIVATE;
        return true;
    // Passed up parent by parent until one handles it; at a top-level window the result is 0.
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
        *result = 0;
        if (IsChildWindow(hwnd)) {
            HWND parent = GetAncestor(hwnd, GA_PARENT);
            if (parent != nullptr)
                *result = SendMessage(parent, message, wParam, lParam);
        }
        return true;
    case WM_RBUTTONUP: {
        // Client coordinates are turned into screen ones, which WM_CONTEXTMENU carries. The
        // non-client case below already has them.
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &pt);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), PointParam(pt));
        *result = 0;
        return true;
    }
    case WM_NCRBUTTONUP:
        if (wParam != HTCAPTION)
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
        *result = 0;
        return true;
    case WM_KEYUP:
        if (wParam == static_cast<WPARAM>(VK_APPS)) {
            // -1 in place of a position marks a menu asked for from the keyboard.
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
            *result = 0;
            return true;
        }
        return false;
    case WM_SYSKEYDOWN:
        // Shift+F10. GetKeyState gives Shift as of this message, not as of now.
        if (wParam == static_cast<WPARAM>(VK_F10) && (GetKeyState(VK_SHIFT) & 0x8000) != 0) {
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
            *result = 0;
            return true;
        }
        return false;
    case WM_GETDLGCODE:
        *result = 0;
        return true;
    default:
        return false;
    }
}

// Makes the character message for a key press. The modifiers come from the synchronous table, so
// keys typed ahead do not change this one's character.
bool TranslateKeyMessage(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    const int vk = static_cast<int>(msg.wParam & 0xFF);
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 0x01) != 0;
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    const unsigned ch = CharForKey(vk, shift, caps, ctrl, alt);
    if (ch == 0)
        return false;
    const UINT charMessage = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character is queued, not sent, and keeps the key's lParam. A failed post returns false
    // like a key without a character.
    return PostMessage(msg.hwnd, charMessage, static_cast<WPARAM>(ch), msg.lParam) != FALSE;
}

void NoteRetrievedInput(const MSG& msg)
{
    // Whichever thread retrieves messages is the one that routes mouse input.
    NoteGuiThread();
    switch (msg.message) {
    case WM_NULL:
        if (msg.hwnd == nullptr && msg.wParam == kRawMarker) {
            RawMouse raw{};
            {
                // The lock covers only the pop. Route sends messages, and a handler that retrieves
                // the next marker would come back here for the same mutex.
                std::lock_guard<std::mutex> lock(g_rawMutex);
                if (g_raw.empty())
                    return;
                raw = g_raw.front();
                g_raw.pop_front();
            }
            // Posts the real mouse messages, which update g_sync when they are retrieved in their
            // turn.
            Route(raw);
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        NoteSync(static_cast<int>(msg.wParam), true);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        NoteSync(static_cast<int>(msg.wParam), false);
        break;
    case WM_LBUTTONDOWN:
    // A double click replaces the second press, so it has to mark the button as down as well.
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        NoteSync(VK_LBUTTON, true);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        NoteSync(VK_LBUTTON, false);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
        NoteSync(VK_RBUTTON, true);
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        NoteSync(VK_RBUTTON, false);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        NoteSync(VK_MBUTTON, true);
        break;
    case WM_MBUTTONUP:
        NoteSync(VK_MBUTTON, false);
        break;
    default:
        break;
    }
}

}  // namespace user::detail
