// The up-down control ("msctls_updown32"): two arrow buttons that step a
// position within a range, optionally shown in a buddy window's text.
// Each step asks the parent first (UDN_DELTAPOS, refusable), then reports
// WM_VSCROLL (WM_HSCROLL for UDS_HORZ) SB_THUMBPOSITION whether refused or
// not, as Windows does; the release ends with SB_ENDSCROLL.

#include "platform/user/controls/Controls.h"
#include "platform/user/controls/RangeControlTypes.h"
#include "platform/user/controls/RangeControlsInternal.h"

#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

namespace user::controls {
namespace {

// Timer id within this window; WM_TIMER compares wParam with it.
constexpr UINT_PTR kRepeatTimer = 1;
// Wait before a held button starts to repeat, and then the pace of the repeats. The two also serve
// as the clock: heldMs grows by these amounts per tick, not by measured time.
constexpr UINT kFirstRepeatMs = 500;
constexpr UINT kRepeatMs = 50;

// None stands both for "nothing held" and for a point outside the two halves.
enum class Half { None, Increment, Decrement };

// One record per control, reached through State(). Lower may exceed upper, so code that compares
// must use Low() and High(), while the order of the raw pair decides which way a step goes.
struct UpDownState {
    // Windows' default range runs from 100 down to 0, so "up" decreases.
    int lower = 100;
    int upper = 0;
    // Stays between Low() and High(): the places that write it either clamp first or refuse a
    // value outside.
    int pos = 0;
    // 10 or 16; UDM_SETBASE refuses other values.
    int base = 10;
    // Seconds held and the increment from then on. The last entry that matches wins, so the times
    // should ascend. The table is never empty, because UDM_SETACCEL turns away a count of zero.
    std::vector<UDACCEL> accels{{0, 1}, {2, 5}, {5, 20}};
    // Cleared by BuddyProc when a hooked buddy is destroyed. Without the hook the handle can
    // outlive its window, so the text functions check IsWindow first.
    HWND buddy = nullptr;
    Half pressed = Half::None;   // the half held by the mouse
    bool over = true;            // the mouse is over the held half
    bool keyPressed = false;     // an arrow key is down in the buddy or the control
    // Only meaningful while keyPressed is set; releasing the key leaves the old value here.
    Half keyHalf = Half::None;
    UINT heldMs = 0;             // time the half has been held, for the accelerators
};

UpDownState* State(HWND hwnd)
{
    return ControlState<UpDownState>(hwnd);
}

// Read afresh on each use, so a style changed at run time takes effect at once. The exception is
// the buddy's key hook, which is decided when the buddy is set.
DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool Horizontal(HWND hwnd)
{
    return (Style(hwnd) & UDS_HORZ) != 0;
}

int Low(const UpDownState& st) { return std::min(st.lower, st.upper); }
int High(const UpDownState& st) { return std::max(st.lower, st.upper); }

// std::clamp needs its bounds in order; the raw default pair of 100 and 0 would break that, Low()
// and High() do not.
int Clamp(const UpDownState& st, int v) { return std::clamp(v, Low(st), High(st)); }

bool IsEdit(HWND hwnd)
{
    // Starts out empty, so a failed GetClassName compares as "not an edit". A longer class name is
    // cut short and cannot match either.
    char cls[32] = {};
    GetClassName(hwnd, cls, sizeof(cls));
    return strcasecmp(cls, "Edit") == 0;
}

// ---- The buddy's text ----

std::string Format(const UpDownState& st, DWORD style)
{
    char buf[32];
    if (st.base == 16) {
        // At least four digits: 255 gives 0x00FF. A negative position shows its two's complement
        // bits, so -1 gives 0xFFFFFFFF.
        std::snprintf(buf, sizeof(buf), "0x%04X", static_cast<unsigned>(st.pos));
        return buf;
    }
    std::snprintf(buf, sizeof(buf), "%d", st.pos);
    std::string digits = buf;
    if ((style & UDS_NOTHOUSANDS) != 0)
        return digits;
    // The sign is set aside before grouping; counted as a digit it would turn -123 into "-,123".
    const bool negative = !digits.empty() && digits[0] == '-';
    std::string body = negative ? digits.substr(1) : digits;
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567
        // before i = 1 (six left) and i = 4 (three left), giving 1,234,567. The test on i keeps
        // 123 from starting with a comma.
        if (i > 0 && (body.size() - i) % 3 == 0)
            out += ',';
        out += body[i];
    }
    return negative ? "-" + out : out;
}

void SetBuddyInt(HWND hwnd, const UpDownState& st)
{
    const DWORD style = Style(hwnd);
    if ((style & UDS_SETBUDDYINT) == 0 || st.buddy == nullptr || !IsWindow(st.buddy))
        return;
    // Setting the text can run the program's own change handlers, so Step checks afterwards that
    // the control still exists.
    SetWindowText(st.buddy, Format(st, style).c_str());
}

// Takes the buddy's number when the user changed it to a valid one in range.
bool GetBuddyInt(HWND hwnd, UpDownState& st)
{
    if ((Style(hwnd) & UDS_SETBUDDYINT) == 0 || st.buddy == nullptr || !IsWindow(st.buddy))
        return false;
    // One more than the text length, for the terminator GetWindowText writes; the resize below
    // cuts the string back to the characters copied.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(st.buddy)) + 1, '\0');
    const int n = GetWindowText(st.buddy, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    // Undoes the grouping of Format, so "1,234" reads as 1234.
    std::string plain;
    for (char c : text)
        if (c != ',' && c != ' ')
            plain += c;
    // strtol would read an empty string as 0 with nothing left over, which would look like a valid
    // number.
    if (plain.empty())
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(plain.c_str(), &end, st.base);
    // Text left over ("12a") and values outside the range are refused, and pos keeps its last good
    // value. The range test also ensures that the cast to int loses nothing.
    if (errno != 0 || end == nullptr || *end != '\0' || v < Low(st) || v > High(st))
        return false;
    st.pos = static_cast<int>(v);
    return true;
}

// ---- Steps ----

int AccelIncrement(const UpDownState& st)
{
    // With the default table and 2500 ms held, the entries for 0 and 2 seconds match and the one
    // for 5 does not, so the increment is 5.
    UINT inc = 1;
    for (const UDACCEL& a : st.accels)
        if (a.nSec * 1000 <= st.heldMs)
            inc = a.nInc;
    // An entry with an increment of 0 still moves by 1.
    return static_cast<int>(std::max<UINT>(inc, 1));
}

// One step of the held half; false when the control is gone.
bool Step(HWND hwnd, UpDownState& st, Half half)
{
    // Picks up what the user typed, so the step starts from it: 42 in the edit becomes 43. If the
    // text is unusable, the step starts from the stored position.
    GetBuddyInt(hwnd, st);
    int delta = AccelIncrement(st) * (half == Half::Increment ? 1 : -1);
    // In a reversed range "up" moves towards the smaller number: with the default 100 to 0 the
    // increment half gives -1.
    if (st.lower > st.upper)
        delta = -delta;
    HWND parent = GetParent(hwnd);
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = st.pos;
    nm.iDelta = delta;
    LRESULT refused = 0;
    if (parent != nullptr) {
        refused = SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
        // The parent's handler may have destroyed the control, and st with it, so nothing in st
        // may be read before this test.
        if (!IsWindow(hwnd))
            return false;
    }
    if (refused == 0) {
        // The parent may have changed the delta.
        long long next = static_cast<long long>(st.pos) + nm.iDelta;
        // Wrapping lands on the opposite end and drops the excess. In 0 to 100, position 98 plus 5
        // becomes 0 with UDS_WRAP and 100 without. The sum is a long long, because a delta altered
        // by the parent could overflow an int.
        if (next < Low(st) || next > High(st)) {
            if ((Style(hwnd) & UDS_WRAP) != 0)
                next = next > High(st) ? Low(st) : High(st);
            else
                next = std::clamp<long long>(next, Low(st), High(st));
        }
        // At the end of the range nothing moves, and the buddy's text is not set again.
        if (next != st.pos) {
            st.pos = static_cast<int>(next);
            SetBuddyInt(hwnd, st);
            if (!IsWindow(hwnd))
                return false;
        }
    }
    if (parent != nullptr) {
        const UINT message = Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL;
        // The message carries only the low 16 bits: position 70000 arrives as 4464. A parent with
        // a wider range has to ask with UDM_GETPOS32.
        SendMessage(parent, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(st.pos)),
                    reinterpret_cast<LPARAM>(hwnd));
    }
    return IsWindow(hwnd) != FALSE;
}

// ---- Geometry and painting ----

RECT HalfRect(HWND hwnd, Half half)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    if (Horizontal(hwnd)) {
        // An odd pixel goes to the second half: a client 17 wide splits into 8 and 9. The halves
        // share the edge value without overlapping, since right and bottom are exclusive.
        const int mid = (rc.left + rc.right) / 2;
        return half == Half::Decrement ? RECT{rc.left, rc.top, mid, rc.bottom} : RECT{mid, rc.top, rc.right, rc.bottom};
    }
    const int mid = (rc.top + rc.bottom) / 2;
    return half == Half::Increment ? RECT{rc.left, rc.top, rc.right, mid} : RECT{rc.left, mid, rc.right, rc.bottom};
}

Half HalfAt(HWND hwnd, POINT pt)
{
    for (Half h : {Half::Increment, Half::Decrement}) {
        const RECT r = HalfRect(hwnd, h);
        if (PtInRect(&r, pt))
            return h;
    }
    // Reached when the captured mouse is outside the client area, which makes a held button show
    // as released.
    return Half::None;
}

// Mouse and key count separately: a half held by the mouse pops up when the pointer leaves it,
// while one held by a key stays down until the key is released.
bool ShownPressed(const UpDownState& st, Half half)
{
    return (st.pressed == half && st.over) || (st.keyPressed && st.keyHalf == half);
}

void Paint(HWND hwnd, const UpDownState& st, HDC hdc)
{
    CDC& dc = *CDC::FromHandle(hdc);
    const bool horizontal = Horizontal(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    DrawArrowButton(dc, HalfRect(hwnd, Half::Increment), horizontal ? ArrowDirection::Right : ArrowDirection::Up,
                    ShownPressed(st, Half::Increment), enabled);
    DrawArrowButton(dc, HalfRect(hwnd, Half::Decrement), horizontal ? ArrowDirection::Left : ArrowDirection::Down,
                    ShownPressed(st, Half::Decrement), enabled);
}

// ---- The buddy ----

struct BuddyHook {
    HWND upDown;
    // The procedure that was in place before BuddyProc; it gets the messages BuddyProc doesn't
    // consume and is put back on unhooking.
    WNDPROC previous;
};

// One table for all up-down controls, keyed by the buddy, because BuddyProc is called with the
// buddy's handle and has to find its up-down from that.
std::map<HWND, BuddyHook>& BuddyHooks()
{
    static std::map<HWND, BuddyHook> hooks;
    return hooks;
}

LRESULT BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void Unhook(HWND buddy)
{
    auto& hooks = BuddyHooks();
    auto it = hooks.find(buddy);
    if (it == hooks.end())
        return;
    // The old procedure goes back only while BuddyProc is still the current one; if another
    // subclass was laid over it, restoring would cut that one out.
    if (IsWindow(buddy) &&
        GetWindowLongPtr(buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&BuddyProc))
        SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
    hooks.erase(it);
}

void KeyStep(HWND upDown, WPARAM vk, bool down);

// Up/Down keys in the buddy step the up-down (UDS_ARROWKEYS).
LRESULT BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& hooks = BuddyHooks();
    auto it = hooks.find(hwnd);
    if (it == hooks.end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    // A copy, because the entry may be erased while the message is handled, either below or
    // through a step that changes the buddy.
    const BuddyHook hook = it->second;
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && (wParam == VK_UP || wParam == VK_DOWN) &&
        IsWindow(hook.upDown)) {
        KeyStep(hook.upDown, wParam, message == WM_KEYDOWN);
        // Both the press and the release are swallowed, so the buddy doesn't move its own caret as
        // well.
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // This is the buddy's last message. The hook goes first, then the up-down forgets the
        // window if it still names it, and the original procedure gets the message for its own
        // cleanup.
        hooks.erase(hwnd);
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.previous));
        if (IsWindow(hook.upDown))
            if (UpDownState* st = State(hook.upDown); st != nullptr && st->buddy == hwnd)
                st->buddy = nullptr;
    }
    return CallWindowProc(hook.previous, hwnd, message, wParam, lParam);
}

// UDS_ALIGNLEFT/RIGHT: the up-down takes the buddy's height and stands at
// its side, the buddy giving up the width; over an edit's sunken border the
// two overlap by the border so they look joined.
void AlignToBuddy(HWND hwnd, HWND buddy)
{
    const DWORD style = Style(hwnd);
    if ((style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) == 0)
        return;
    HWND parent = GetParent(hwnd);
    RECT b{};
    GetWindowRect(buddy, &b);
    RECT me{};
    GetWindowRect(hwnd, &me);
    // SetWindowPos takes a child's position in the parent's client coordinates, so the screen
    // corners are converted; without a parent they stay as they are.
    POINT c[2] = {{b.left, b.top}, {b.right, b.bottom}};
    if (parent != nullptr)
        MapWindowPoints(nullptr, parent, c, 2);
    const int width = me.right - me.left;
    const int overlap = (GetWindowLong(buddy, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0 ? 2 : 0;
    // Example for the right side: an up-down 18 wide at a sunken buddy spanning 0 to 100 has
    // overlap 2 and shrink 16. The buddy then ends at 84 and the up-down spans 82 to 100, so the
    // outer edge stays put. The lower bound of 0 keeps a very narrow up-down from widening the
    // buddy.
    const int shrink = std::max(0, width - overlap);
    int x = 0;
    // Left wins when both alignment styles are set.
    if ((style & UDS_ALIGNLEFT) != 0) {
        x = c[0].x;
        c[0].x += shrink;
    } else {
        c[1].x -= shrink;
        x = c[1].x - overlap;
    }
    SetWindowPos(buddy, nullptr, c[0].x, c[0].y, c[1].x - c[0].x, c[1].y - c[0].y, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd, nullptr, x, c[0].y, width, c[1].y - c[0].y, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND SetBuddy(HWND hwnd, UpDownState& st, HWND buddy)
{
    HWND old = st.buddy;
    if (old != nullptr)
        Unhook(old);
    // A handle that is no window counts as no buddy; the old one has been let go by then.
    st.buddy = buddy != nullptr && IsWindow(buddy) ? buddy : nullptr;
    if (st.buddy == nullptr)
        return old;
    AlignToBuddy(hwnd, st.buddy);
    // A buddy that already has a hook is not hooked again: BuddyProc would be recorded as its own
    // predecessor and call itself without end.
    if ((Style(hwnd) & UDS_ARROWKEYS) != 0 && BuddyHooks().count(st.buddy) == 0) {
        const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(st.buddy, GWLP_WNDPROC));
        // The entry has to exist before the procedure is swapped, since BuddyProc finds the
        // original procedure only through the table.
        BuddyHooks()[st.buddy] = BuddyHook{hwnd, previous};
        SetWindowLongPtr(st.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc));
    }
    return old;
}

// Serves the buddy's keys and the control's own. Callers pass only VK_UP or VK_DOWN, so anything
// but VK_UP counts as down.
void KeyStep(HWND hwnd, WPARAM vk, bool down)
{
    UpDownState* st = State(hwnd);
    if (st == nullptr)
        return;
    const Half half = vk == VK_UP ? Half::Increment : Half::Decrement;
    if (!down) {
        st->keyPressed = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    st->keyPressed = true;
    st->keyHalf = half;
    // Keys repeat through further WM_KEYDOWN messages, not the timer, and each one starts at zero,
    // so later accelerator entries don't apply to them.
    st->heldMs = 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    Step(hwnd, *st, half);
}

// ---- Mouse ----

void EndPress(HWND hwnd, UpDownState& st)
{
    if (st.pressed == Half::None)
        return;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED,
    // which comes back here. The test at the top then ends that inner call, and the parent gets a
    // single SB_ENDSCROLL.
    st.pressed = Half::None;
    KillTimer(hwnd, kRepeatTimer);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!IsWindow(hwnd))
        return;
    if (HWND parent = GetParent(hwnd); parent != nullptr) {
        const UINT message = Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL;
        SendMessage(parent, message, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(st.pos)),
                    reinterpret_cast<LPARAM>(hwnd));
    }
}

void ButtonDown(HWND hwnd, UpDownState& st, POINT pt)
{
    const Half half = HalfAt(hwnd, pt);
    if (half == Half::None)
        return;
    // Focus goes to the edit so that typing and arrow keys work there after a click. The change of
    // focus runs other handlers, hence the check that follows.
    if (st.buddy != nullptr && IsEdit(st.buddy) && GetFocus() != st.buddy) {
        SetFocus(st.buddy);
        if (!IsWindow(hwnd))
            return;
    }
    st.pressed = half;
    st.over = true;
    // Zero also marks the coming timer tick as the first one.
    st.heldMs = 0;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!Step(hwnd, st, half))
        return;
    // The press may have ended while the parent handled the step, for example when it took the
    // capture; a timer started then would have nothing to repeat.
    if (st.pressed == half)
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
}

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UpDownState* st = State(hwnd);
    // Done before the lifetime helper sees the message, while the state and its buddy handle can
    // still be read.
    if (message == WM_NCDESTROY) {
        KillTimer(hwnd, kRepeatTimer);
        if (st != nullptr && st->buddy != nullptr)
            Unhook(st->buddy);
    }
    if (LRESULT r = 0; HandleStateLifetime<UpDownState>(hwnd, message, wParam, lParam, &r))
        return r;
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // The automatic buddy is the sibling just before this one in z-order, so the order in
        // which the controls are created matters.
        if ((Style(hwnd) & UDS_AUTOBUDDY) != 0)
            SetBuddy(hwnd, *st, GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the erase as done: the two buttons cover the whole client area, and erasing first
        // would only flicker.
        return 1;
    case WM_ENABLE:
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move the focus.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click; handled as a press, it still
    // steps.
    case WM_LBUTTONDBLCLK:
        if (st->pressed == Half::None)
            ButtonDown(hwnd, *st, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        if (st->pressed != Half::None) {
            const bool over = HalfAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == st->pressed;
            if (over != st->over) {
                st->over = over;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        EndPress(hwnd, *st);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. Losing it to another window ends the press
        // even though no button-up arrives.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            EndPress(hwnd, *st);
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            // A tick already under way can still come in after the press has ended.
            if (st->pressed == Half::None) {
                KillTimer(hwnd, kRepeatTimer);
                return 0;
            }
            const bool first = st->heldMs == 0;
            // The count runs 500, 550, 600 and so on; with the default table the increment of 5
            // begins at the 31st tick, at 2000 ms. Setting the timer again under the same id
            // replaces the first, longer interval.
            st->heldMs += first ? kFirstRepeatMs : kRepeatMs;
            if (first)
                SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
            // Held off the half: the time runs but nothing steps.
            if (st->over)
                Step(hwnd, *st, st->pressed);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if ((Style(hwnd) & UDS_ARROWKEYS) != 0 && (wParam == VK_UP || wParam == VK_DOWN))
            KeyStep(hwnd, wParam, message == WM_KEYDOWN);
        return 0;
    case UDM_SETRANGE:
        // Upper is in the low word and lower in the high word, each signed: 0xFFFF means -1, which
        // is why the cast goes through short.
        st->upper = static_cast<short>(LOWORD(lParam));
        st->lower = static_cast<short>(HIWORD(lParam));
        st->pos = Clamp(*st, st->pos);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(st->upper), static_cast<WORD>(st->lower));
    case UDM_SETRANGE32:
        // The 32-bit form has lower first, in wParam, the reverse of the packed form's word order.
        st->lower = static_cast<int>(wParam);
        st->upper = static_cast<int>(lParam);
        st->pos = Clamp(*st, st->pos);
        return 0;
    case UDM_GETRANGE32:
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = st->lower;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = st->upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        const int old = st->pos;
        const int v = message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        // A position outside the range is moved to the nearer end, not refused: 150 in 0 to 100
        // gives 100. The caller gets the previous position back.
        st->pos = Clamp(*st, v);
        SetBuddyInt(hwnd, *st);
        return old;
    }
    case UDM_GETPOS: {
        // HIWORD is non-zero when the buddy's text is no number in range.
        const bool bad = (Style(hwnd) & UDS_SETBUDDYINT) != 0 && st->buddy != nullptr && !GetBuddyInt(hwnd, *st);
        return MAKELONG(static_cast<WORD>(st->pos), bad ? 1 : 0);
    }
    case UDM_GETPOS32: {
        // Style and buddy are tested first because GetBuddyInt also returns false when there is no
        // buddy to read, which is no error here.
        const bool bad = (Style(hwnd) & UDS_SETBUDDYINT) != 0 && st->buddy != nullptr && !GetBuddyInt(hwnd, *st);
        if (lParam != 0)
            *reinterpret_cast<BOOL*>(lParam) = bad ? TRUE : FALSE;
        return st->pos;
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(hwnd, *st, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(st->buddy);
    case UDM_SETACCEL: {
        const auto* a = reinterpret_cast<const UDACCEL*>(lParam);
        if (wParam == 0 || a == nullptr)
            return FALSE;
        st->accels.assign(a, a + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* out = reinterpret_cast<UDACCEL*>(lParam);
        // Copies no more than the caller has room for but returns the full count, so a call with
        // room for 0 entries tells how much to allocate.
        const std::size_t n = std::min<std::size_t>(wParam, st->accels.size());
        if (out != nullptr)
            std::copy(st->accels.begin(), st->accels.begin() + static_cast<std::ptrdiff_t>(n), out);
        return static_cast<LRESULT>(st->accels.size());
    }
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        const int old = st->base;
        st->base = static_cast<int>(wParam);
        // Rewrites the number in the new notation at once: 255 changes to 0x00FF.
        SetBuddyInt(hwnd, *st);
        return old;
    }
    case UDM_GETBASE:
        return st->base;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterUpDownClass()
{
    RegisterControlClass(UPDOWN_CLASS, &UpDownProc);
}

}  // namespace user::controls
