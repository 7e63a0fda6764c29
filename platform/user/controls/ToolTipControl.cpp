// The tooltip control ("tooltips_class32"): a top-most pop-up that is never
// activated, showing a tool's text after the mouse rested on it. The mouse
// reaches it through TTM_RELAYEVENT, or by itself for TTF_SUBCLASS tools.

#include "platform/user/controls/CommonControlCodes.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/ToolTipTypes.h"

#include "platform/base/StringResource.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace user::controls {
namespace {

// SetTimer repeats until it is killed, so kInitialTimer and kReshowTimer are killed when they fire
// and act once, while kAutoPopTimer is killed inside Hide. kInitialTimer also serves the shorter
// wait between two tools; kReshowTimer only ends the period in which that shorter wait applies.
enum : UINT_PTR { kInitialTimer = 1, kAutoPopTimer = 2, kReshowTimer = 3 };

// Milliseconds, and the base of the other two delays: 500 gives an auto-pop of 5000 and a reshow
// of 100.
constexpr int kDefaultInitial = 500;

// A tool is identified by the pair hwnd and id. At most one of callback and resource is set; with
// neither, `text` holds the tool's own copy of the string.
struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    bool callback = false;
    bool resource = false;   // text is string id `resourceId` in hinst
    UINT resourceId = 0;
    std::string text;
    LPARAM lParam = 0;
};

// One per tooltip window, created in WM_NCCREATE and deleted in WM_NCDESTROY. hover, shown and
// popped are indices into `tools`, with -1 for none, so code that erases a tool must adjust all
// three, as RemoveTool does.
struct TipState {
    HFONT font = nullptr;
    std::vector<Tool> tools;
    bool active = true;
    int initial = kDefaultInitial;
    int autopop = kDefaultInitial * 10;
    int reshow = kDefaultInitial / 5;
    // Negative means one unbroken line; zero or more wraps the text at that width, borders and
    // margins included.
    int maxWidth = -1;
    COLORREF bk = CLR_DEFAULT;
    COLORREF ink = CLR_DEFAULT;
    int hover = -1;      // the tool under the mouse
    int shown = -1;      // the tool whose tip is up
    int popped = -1;     // auto-popped: not again until the mouse leaves it
    POINT mouse{};       // last relayed position, screen
    std::string text;    // the text on show
    bool tracking = false;
    // Screen position, stored even while nothing is tracked, so a position sent before
    // TTM_TRACKACTIVATE decides where the tip first appears.
    POINT trackAt{};
    bool justShown = false;   // a tip was up a moment ago: the reshow delay applies
};

TipState* State(HWND hwnd)
{
    return ControlState<TipState>(hwnd);
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool SameTool(const Tool& t, HWND hwnd, UINT_PTR id)
{
    return t.hwnd == hwnd && t.id == id;
}

int FindTool(const TipState& st, const TTTOOLINFOA* ti)
{
    // A null pointer gives -1 as well, so a caller that got an index of 0 or more may read `ti`
    // without testing it again.
    if (ti == nullptr)
        return -1;
    for (std::size_t i = 0; i < st.tools.size(); ++i)
        if (SameTool(st.tools[i], ti->hwnd, ti->uId))
            return static_cast<int>(i);
    return -1;
}

void SetToolText(Tool& t, HINSTANCE hinst, LPSTR text)
{
    // The order of the tests matters: LPSTR_TEXTCALLBACK is a marker and not a readable address,
    // and a null pointer would also pass IS_INTRESOURCE. Only what is left after these tests is
    // copied as a string; null ends up as empty text, which shows no tip.
    t.callback = text == LPSTR_TEXTCALLBACK;
    t.resource = !t.callback && text != nullptr && IS_INTRESOURCE(text);
    t.resourceId = t.resource ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)) : 0;
    t.hinst = hinst;
    t.text = !t.callback && !t.resource && text != nullptr ? std::string(text) : std::string();
}

Tool ToolFrom(const TTTOOLINFOA& ti)
{
    Tool t;
    t.flags = ti.uFlags;
    t.hwnd = ti.hwnd;
    t.id = ti.uId;
    t.rect = ti.rect;
    t.lParam = ti.lParam;
    SetToolText(t, ti.hinst, ti.lpszText);
    return t;
}

// Reports the callback marker or the resource id in lpszText, but leaves that field as the caller
// set it when the tool owns its string. TTM_GETTEXT is the message that copies the text out.
void FillInfo(const Tool& t, TTTOOLINFOA* ti)
{
    ti->uFlags = t.flags;
    ti->hwnd = t.hwnd;
    ti->uId = t.id;
    ti->rect = t.rect;
    ti->hinst = t.hinst;
    ti->lParam = t.lParam;
    if (t.callback)
        ti->lpszText = LPSTR_TEXTCALLBACK;
    else if (t.resource)
        ti->lpszText = reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(t.resourceId));
}

std::string LoadText(HINSTANCE hinst, UINT id)
{
    char buffer[1024];
    // LoadString returns the number of characters copied, 0 if the id is not found, and cuts
    // longer strings at 1023 characters to leave room for the terminator.
    const int n = ::LoadString(hinst != nullptr ? hinst : AfxGetResourceHandle(), id, buffer, sizeof(buffer));
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// The tool's text now: its own, from a string resource, or asked of its
// window with TTN_GETDISPINFO. Empty text shows no tip.
std::string ToolText(HWND tip, Tool& t)
{
    if (t.resource)
        return LoadText(t.hinst, t.resourceId);
    if (!t.callback)
        return t.text;
    NMTTDISPINFOA nm{};
    nm.hdr.hwndFrom = tip;
    nm.hdr.idFrom = t.id;
    nm.hdr.code = TTN_GETDISPINFO;
    nm.uFlags = t.flags;
    nm.lParam = t.lParam;
    nm.hinst = nullptr;
    // Copied because `t` refers into the tools vector: the window that handles the notification
    // may add or delete tools, after which `t` may no longer be valid. Nothing below the
    // SendMessage reads `t`.
    const HWND owner = t.hwnd;
    SendMessage(owner, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&nm));
    // The handler may fill szText to its last character, so the end is forced before it is read as
    // a string.
    nm.szText[sizeof(nm.szText) - 1] = '\0';
    std::string text;
    if (nm.lpszText != nullptr && nm.lpszText != LPSTR_TEXTCALLBACK && IS_INTRESOURCE(nm.lpszText))
        text = LoadText(nm.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(nm.lpszText)));
    else if (nm.lpszText != nullptr && nm.lpszText != LPSTR_TEXTCALLBACK)
        text = nm.lpszText;
    else
        text = nm.szText;
    // With TTF_DI_SETITEM the answer is kept and the owner is not asked again. The tool is looked
    // up afresh by its key, and the tip and its state are tested first, since the handler may have
    // changed or destroyed any of them.
    if ((nm.uFlags & TTF_DI_SETITEM) != 0 && IsWindow(tip) && State(tip) != nullptr) {
        for (Tool& same : State(tip)->tools)
            if (SameTool(same, owner, nm.hdr.idFrom)) {
                same.callback = false;
                same.text = text;
            }
    }
    return text;
}

// '&' marks a mnemonic in menus; tips drop it unless TTS_NOPREFIX ("&&" is one '&').
std::string Displayed(HWND hwnd, const std::string& text)
{
    // Example: "Save && &Exit" becomes "Save & Exit". The pair puts out one '&' and skips both
    // characters; the single '&' is dropped and the 'E' after it is copied. A lone '&' at the end
    // of the text vanishes.
    if ((Style(hwnd) & TTS_NOPREFIX) != 0)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&';
            ++i;
            if (i < text.size() && text[i] != '&')
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

COLORREF BkColor(const TipState& st)
{
    // CLR_DEFAULT is resolved at each use and not when it is stored, so a changed system colour
    // takes effect at the next paint.
    return st.bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : st.bk;
}

COLORREF InkColor(const TipState& st)
{
    return st.ink == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : st.ink;
}

// Pixels between the one-pixel frame and the text. TipSize adds them and Paint takes them off
// again, so both must use the same values or the text is clipped.
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;

UINT TextFormat(const TipState& st)
{
    // DT_NOPREFIX because Displayed has already dealt with '&'; without it DrawText would treat a
    // remaining '&' as a mnemonic. Measuring and painting share these flags so that lines break in
    // the same places.
    return DT_NOPREFIX | DT_LEFT | (st.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE);
}

// Measured before the tip shows, while its window may have nothing to draw
// on yet: a memory DC needs no window.
SIZE TipSize(const TipState& st)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = dc.SelectObject(ControlFont(st.font));
    // A maximum of 200 leaves 200 - 8 - 2 = 190 for the text; the lower limit of 1 keeps the width
    // positive for tiny maximums. DT_CALCRECT then fits the rectangle to the text: a single line
    // of 60 by 13 gives a window of 70 by 19.
    RECT r{0, 0, st.maxWidth >= 0 ? std::max(st.maxWidth - 2 * kMarginX - 2, 1) : 4000, 0};
    dc.DrawText(st.text.c_str(), static_cast<int>(st.text.size()), &r, TextFormat(st) | DT_CALCRECT);
    dc.SelectObject(old);
    return SIZE{r.right - r.left + 2 * kMarginX + 2, r.bottom - r.top + 2 * kMarginY + 2};
}

// Draws the stored st.text and never goes back to the tool, so a repaint sends no notification to
// the tool's owner.
void Paint(HWND hwnd, const TipState& st, HDC hdc)
{
    CDC* dc = CDC::FromHandle(hdc);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    dc->FillSolidRect(&rc, BkColor(st));
    dc->Draw3dRect(&rc, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ old = dc->SelectObject(ControlFont(st.font));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(InkColor(st));
    // The inverse of the sum in TipSize: one pixel of frame plus the margin on each side.
    RECT text{rc.left + 1 + kMarginX, rc.top + 1 + kMarginY, rc.right - 1 - kMarginX, rc.bottom - 1 - kMarginY};
    dc->DrawText(st.text.c_str(), static_cast<int>(st.text.size()), &text, TextFormat(st));
    dc->SelectObject(old);
}

// The send is synchronous, and the handler may change the tools or destroy the tip before it
// returns. Callers must test IsWindow before touching the state again.
void Notify(HWND hwnd, const Tool& t, UINT code, LRESULT* answer = nullptr)
{
    NMHDR hdr{};
    hdr.hwndFrom = hwnd;
    hdr.idFrom = t.id;
    hdr.code = code;
    const LRESULT r = SendMessage(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&hdr));
    if (answer != nullptr)
        *answer = r;
}

void Hide(HWND hwnd, TipState& st)
{
    KillTimer(hwnd, kAutoPopTimer);
    if (st.shown < 0)
        return;
    // Copied, and `shown` cleared, before any message goes out: a nested Hide then returns early,
    // and the notification still has its tool if the list changes.
    const Tool tool = st.tools[static_cast<std::size_t>(st.shown)];
    st.shown = -1;
    ShowWindow(hwnd, SW_HIDE);
    st.justShown = true;
    // Twice the reshow delay, 200 ms by default, is how long a move onto another tool still counts
    // as following a visible tip.
    SetTimer(hwnd, kReshowTimer, static_cast<UINT>(std::max(st.reshow, 1)) * 2, nullptr);
    // Last on purpose: a TTN_POP handler may destroy the tip and with it `st`, so nothing here may
    // use the state afterwards.
    Notify(hwnd, tool, TTN_POP);
}

// Shows the tip of tool `index` at `at` (screen), or where the tool is
// tracked. TTN_SHOW may place it itself (non-zero answer).
void Show(HWND hwnd, TipState& st, int index, POINT at, bool track)
{
    if (index < 0 || index >= static_cast<int>(st.tools.size()))
        return;
    std::string text = ToolText(hwnd, st.tools[static_cast<std::size_t>(index)]);
    // ToolText may have sent TTN_GETDISPINFO, so the window, its state and the index are all
    // tested again before use.
    if (!IsWindow(hwnd) || State(hwnd) != &st || index >= static_cast<int>(st.tools.size()))
        return;
    text = Displayed(hwnd, text);
    if (text.empty())
        return;
    st.text = text;
    // Set before TTN_SHOW goes out, so a handler that sends TTM_GETCURRENTTOOL already gets this
    // tool.
    st.shown = index;
    const SIZE size = TipSize(st);
    int x = at.x;
    int y = at.y;
    if (!track) {
        // Below and right of the cursor, kept on the screen.
        y += GetSystemMetrics(SM_CYCURSOR) > 0 ? GetSystemMetrics(SM_CYCURSOR) * 2 / 3 : 20;
        // Example on a 1920 by 1080 screen with a 70 by 19 tip and a cursor height of 32: the
        // offset is 21. At (1900, 1070) x moves left to 1850; y would be 1091, which runs off the
        // bottom, so the tip goes above the mouse at 1070 - 19 - 2 = 1049.
        const int screenW = GetSystemMetrics(SM_CXSCREEN);
        const int screenH = GetSystemMetrics(SM_CYSCREEN);
        if (x + size.cx > screenW)
            x = std::max(0, screenW - size.cx);
        if (y + size.cy > screenH)
            y = std::max(0, at.y - size.cy - 2);
    }
    // Sized and placed while still hidden, so that a TTN_SHOW handler can read the final rectangle
    // and move it.
    SetWindowPos(hwnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE);
    LRESULT placed = 0;
    Notify(hwnd, st.tools[static_cast<std::size_t>(index)], TTN_SHOW, &placed);
    if (!IsWindow(hwnd))
        return;
    // A zero answer puts the default place back, whatever the handler did; any other answer leaves
    // the window where the handler put it.
    if (placed == 0)
        SetWindowPos(hwnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE);
    ShowWindow(hwnd, SW_SHOWNA);
    InvalidateRect(hwnd, nullptr, TRUE);
    // A tracked tip gets no auto-pop timer, so time alone does not take it down.
    if (!track)
        SetTimer(hwnd, kAutoPopTimer, static_cast<UINT>(std::max(st.autopop, 1)), nullptr);
}

// The tool under a mouse message's point, or -1.
int ToolAt(const TipState& st, HWND window, POINT client)
{
    // The first match in list order wins, so where rectangles overlap the tool added earlier is
    // found. A TTF_IDISHWND tool covers its whole window and its rect is ignored.
    for (std::size_t i = 0; i < st.tools.size(); ++i) {
        const Tool& t = st.tools[i];
        // A rectangle tool with TTF_TRACK is shown by TTM_TRACKACTIVATE and is not found by mouse
        // position.
        if ((t.flags & TTF_TRACK) != 0 && (t.flags & TTF_IDISHWND) == 0)
            continue;
        if ((t.flags & TTF_IDISHWND) != 0) {
            if (reinterpret_cast<HWND>(t.id) == window)
                return static_cast<int>(i);
        } else if (t.hwnd == window && client.x >= t.rect.left && client.x < t.rect.right &&
                   client.y >= t.rect.top && client.y < t.rect.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Relay(HWND hwnd, TipState& st, const MSG& msg)
{
    // While a tip is tracked the program places it, so mouse events neither hide nor replace it.
    if (st.tracking)
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        // The casts to short keep the sign: with the mouse captured, a point left of the window
        // may arrive as 0xFFFB, which must be read as -5 and not 65531.
        POINT client{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        POINT screen = client;
        ClientToScreen(msg.hwnd, &screen);
        // Stored even when the tool has not changed, so the tip appears where the mouse came to
        // rest and not where it entered the tool.
        st.mouse = screen;
        // An inactive control behaves as if the mouse were over no tool.
        const int tool = st.active ? ToolAt(st, msg.hwnd, client) : -1;
        if (tool != st.popped)
            st.popped = -1;
        // Still on the same tool: its timer runs, or its tip is up or popped.
        if (tool == st.hover)
            return;
        // Moving onto another tool: the old tip goes, the new one comes
        // after the short reshow delay if a tip was just up.
        const bool wasUp = st.shown >= 0 || st.justShown;
        if (st.shown >= 0 && tool != st.shown)
            Hide(hwnd, st);
        // Hide sent TTN_POP, whose handler may have destroyed the tip together with `st`.
        if (!IsWindow(hwnd))
            return;
        st.hover = tool;
        KillTimer(hwnd, kInitialTimer);
        if (tool >= 0 && tool != st.shown && tool != st.popped)
            SetTimer(hwnd, kInitialTimer, static_cast<UINT>(std::max(wasUp ? st.reshow : st.initial, 1)), nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
    case WM_NCMOUSEMOVE:
        // A click or leaving the window ends the tip; it comes again only
        // after the mouse moved off the tool.
        KillTimer(hwnd, kInitialTimer);
        // A click keeps `hover`, so further moves on the same tool return early in WM_MOUSEMOVE.
        // Leaving clears it, so the next move is treated as entering a tool.
        if (msg.message != WM_MOUSELEAVE && msg.message != WM_NCMOUSEMOVE)
            st.popped = st.hover;
        else
            st.hover = -1;
        Hide(hwnd, st);
        return;
    default:
        return;
    }
}

// ---- TTF_SUBCLASS: the tool windows report their own mouse ----

struct Subclass {
    WNDPROC original = nullptr;
    // One entry per hooked tool, so a tip with two tools on a window is listed twice. The repeats
    // act as a count: each Unhook takes off one, and the hook stays until the last is gone.
    std::vector<HWND> tips;
};

std::map<HWND, Subclass>& Subclasses()
{
    // Shared by all tooltip controls and keyed by the subclassed window, which is therefore
    // subclassed once however many tips watch it.
    static std::map<HWND, Subclass> map;
    return map;
}

LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = Subclasses().find(hwnd);
    if (it == Subclasses().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Taken out of the map now, because the relays below can unhook this window and erase the
    // entry; `it` must not be used after them.
    const WNDPROC original = it->second.original;
    if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE) {
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        // A copy, since relaying may run notification handlers that add or remove tools and so
        // change the list during the loop.
        const std::vector<HWND> tips = it->second.tips;
        for (HWND tip : tips)
            if (IsWindow(tip))
                SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    // The last message a window gets: the entry must go now, or a later window with the same
    // handle value would find a stale procedure. The local `original` still serves the call below.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        Subclasses().erase(hwnd);
    }
    return CallWindowProc(original, hwnd, message, wParam, lParam);
}

HWND SubclassTarget(const Tool& t)
{
    return (t.flags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(t.id) : t.hwnd;
}

void Hook(HWND tip, const Tool& t)
{
    HWND target = SubclassTarget(t);
    if ((t.flags & TTF_SUBCLASS) == 0 || !IsWindow(target))
        return;
    // Only the first hook on a window swaps the procedure. A second swap would store SubclassProc
    // as its own `original`, and each message would then call itself without end.
    auto [it, fresh] = Subclasses().try_emplace(target);
    if (fresh)
        it->second.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    it->second.tips.push_back(tip);
}

void Unhook(HWND tip, const Tool& t)
{
    if ((t.flags & TTF_SUBCLASS) == 0)
        return;
    auto it = Subclasses().find(SubclassTarget(t));
    // No entry is left if the tool window has already been destroyed, as SubclassProc erases it in
    // WM_NCDESTROY.
    if (it == Subclasses().end())
        return;
    auto& tips = it->second.tips;
    auto found = std::find(tips.begin(), tips.end(), tip);
    if (found != tips.end())
        tips.erase(found);
    // Put the old procedure back only while ours is still the outermost.
    if (tips.empty() &&
        GetWindowLongPtr(it->first, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SubclassProc)) {
        // If another procedure was installed on top, this step is skipped and the entry stays with
        // no tips, so SubclassProc can go on passing messages to `original`.
        SetWindowLongPtr(it->first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
        Subclasses().erase(it);
    }
}

void RemoveTool(HWND hwnd, TipState& st, int index)
{
    // The tip is hidden while the index still names its tool, because Hide reads that tool to send
    // TTN_POP.
    if (index == st.shown)
        Hide(hwnd, st);
    if (!IsWindow(hwnd))
        return;
    Unhook(hwnd, st.tools[static_cast<std::size_t>(index)]);
    st.tools.erase(st.tools.begin() + index);
    // Erasing moves later tools down by one. After removing index 2, a hover of 4 becomes 3, a
    // hover of 2 becomes -1 and a hover of 1 stays.
    auto fix = [index](int& i) {
        if (i == index)
            i = -1;
        else if (i > index)
            --i;
    };
    fix(st.hover);
    fix(st.shown);
    fix(st.popped);
    // The tool that was waiting to show is gone, or none was waiting, so the pending timer has
    // nothing left to do.
    if (st.hover < 0)
        KillTimer(hwnd, kInitialTimer);
}

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TipState* st = State(hwnd);
    // There is no state before WM_NCCREATE nor after WM_NCDESTROY, yet messages can arrive at both
    // ends of the window's life.
    if (st == nullptr && message != WM_NCCREATE)
        return DefWindowProc(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    // WM_NCCREATE must stay out of the shared handler because `st` is still null then and its font
    // is passed by name.
    if (message != WM_NCCREATE && message != WM_SETTEXT &&
        HandleTextAndFont(hwnd, message, wParam, lParam, st->font, &result))
        return result;
    // Only a cast: lParam means something else in many messages, so `ti` may be read only in the
    // cases that carry a tool structure.
    auto* ti = reinterpret_cast<TTTOOLINFOA*>(lParam);
    switch (message) {
    case WM_NCCREATE:
        SetControlState(hwnd, new TipState);
        // Always a pop-up, whatever the creator asked, and never the active
        // window: a tip that a desktop focuses must leave its owner's caption.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((Style(hwnd) & ~WS_CHILD) | WS_POPUP));
        SetWindowLong(hwnd, GWL_EXSTYLE,
                      GetWindowLong(hwnd, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_DESTROY:
        // Done here while the state still exists; otherwise the tool windows would keep relaying
        // to a tip that is gone.
        for (const Tool& t : st->tools)
            Unhook(hwnd, t);
        return 0;
    case WM_NCDESTROY:
        delete st;
        SetControlState(hwnd, nullptr);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCHITTEST:
        // Passes the mouse through to the window below in the same thread, so a tip lying over its
        // tool does not cut off that tool's mouse moves.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_TIMER:
        if (wParam == kInitialTimer) {
            KillTimer(hwnd, kInitialTimer);
            // The state may have changed since the timer was set, so it is tested again. The
            // position is the last relayed one.
            if (st->active && st->hover >= 0 && st->shown < 0)
                Show(hwnd, *st, st->hover, st->mouse, false);
        } else if (wParam == kAutoPopTimer) {
            // Must come before Hide, which resets `shown` to -1; marking the tool as popped stops
            // the tip from coming straight back.
            st->popped = st->shown;
            Hide(hwnd, *st);
        } else if (wParam == kReshowTimer) {
            KillTimer(hwnd, kReshowTimer);
            st->justShown = false;
        }
        return 0;
    case TTM_ACTIVATE:
        st->active = wParam != 0;
        if (!st->active) {
            KillTimer(hwnd, kInitialTimer);
            st->hover = -1;
            Hide(hwnd, *st);
        }
        return 0;
    case TTM_SETDELAYTIME: {
        // The delay is a signed 16-bit value: up to 32767 ms, with a negative one restoring the
        // default.
        const int ms = static_cast<short>(LOWORD(lParam));
        switch (wParam) {
        case TTDT_AUTOMATIC: {
            // Example: 1000 sets initial 1000, auto-pop 10000 and reshow 200; -1 gives 500, 5000
            // and 100.
            const int base = ms < 0 ? kDefaultInitial : ms;
            st->initial = base;
            st->autopop = base * 10;
            st->reshow = base / 5;
            break;
        }
        case TTDT_INITIAL: st->initial = ms < 0 ? kDefaultInitial : ms; break;
        case TTDT_AUTOPOP: st->autopop = ms < 0 ? kDefaultInitial * 10 : ms; break;
        case TTDT_RESHOW: st->reshow = ms < 0 ? kDefaultInitial / 5 : ms; break;
        default: break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        switch (wParam) {
        case TTDT_INITIAL:
        case TTDT_AUTOMATIC: return st->initial;
        case TTDT_AUTOPOP: return st->autopop;
        case TTDT_RESHOW: return st->reshow;
        default: return 0;
        }
    case TTM_ADDTOOL: {
        if (ti == nullptr)
            return FALSE;
        // Adding a known tool replaces it, which keeps each key unique. The new entry goes to the
        // end of the list and so ranks last in ToolAt.
        const int existing = FindTool(*st, ti);
        if (existing >= 0)
            RemoveTool(hwnd, *st, existing);
        st->tools.push_back(ToolFrom(*ti));
        Hook(hwnd, st->tools.back());
        return TRUE;
    }
    case TTM_DELTOOL: {
        const int index = FindTool(*st, ti);
        if (index >= 0)
            RemoveTool(hwnd, *st, index);
        return 0;
    }
    case TTM_NEWTOOLRECT: {
        const int index = FindTool(*st, ti);
        if (index >= 0)
            st->tools[static_cast<std::size_t>(index)].rect = ti->rect;
        return 0;
    }
    case TTM_GETTOOLINFO:
    case TTM_GETCURRENTTOOL: {
        // TTM_GETCURRENTTOOL accepts a null `ti`: the result alone then tells whether a tip is up.
        const int index = message == TTM_GETCURRENTTOOL ? st->shown : FindTool(*st, ti);
        if (index < 0)
            return FALSE;
        if (ti != nullptr)
            FillInfo(st->tools[static_cast<std::size_t>(index)], ti);
        return TRUE;
    }
    case TTM_SETTOOLINFO: {
        const int index = FindTool(*st, ti);
        if (index >= 0) {
            Tool& t = st->tools[static_cast<std::size_t>(index)];
            // Unhook needs the old flags and window, and Hook the new ones, so the assignment has
            // to stand between them.
            Unhook(hwnd, t);
            t = ToolFrom(*ti);
            Hook(hwnd, t);
        }
        return 0;
    }
    case TTM_ENUMTOOLS:
        if (wParam >= st->tools.size())
            return FALSE;
        if (ti != nullptr)
            FillInfo(st->tools[wParam], ti);
        return TRUE;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(st->tools.size());
    case TTM_HITTEST: {
        auto* hit = reinterpret_cast<TTHITTESTINFOA*>(lParam);
        if (hit == nullptr)
            return FALSE;
        // hit->pt is in client coordinates of hit->hwnd, as the tool rectangles are.
        const int index = ToolAt(*st, hit->hwnd, hit->pt);
        if (index < 0)
            return FALSE;
        FillInfo(st->tools[static_cast<std::size_t>(index)], &hit->ti);
        return TRUE;
    }
    case TTM_GETTEXT: {
        const int index = FindTool(*st, ti);
        if (index < 0 || ti->lpszText == nullptr)
            return 0;
        // The raw text: '&' stays in, since Displayed is applied only to what the tip shows.
        const std::string text = ToolText(hwnd, st->tools[static_cast<std::size_t>(index)]);
        // wParam is the buffer size; 0 (the old form) means 80 characters.
        const std::size_t room = wParam != 0 ? wParam : 80;
        // Room for the terminator is taken off first: a size of 10 with a 25-character text copies
        // 9 characters and returns 9.
        const std::size_t n = std::min(text.size(), room - 1);
        text.copy(ti->lpszText, n);
        ti->lpszText[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case TTM_UPDATETIPTEXT: {
        const int index = FindTool(*st, ti);
        if (index < 0)
            return 0;
        SetToolText(st->tools[static_cast<std::size_t>(index)], ti->hinst, ti->lpszText);
        // A visible tip is measured and redrawn where it stands; for any other tool the new text
        // is only stored and read when its tip is next shown.
        if (index == st->shown) {
            const std::string text = Displayed(hwnd, ToolText(hwnd, st->tools[static_cast<std::size_t>(index)]));
            if (!IsWindow(hwnd))
                return 0;
            st->text = text;
            const SIZE size = TipSize(*st);
            SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    }
    case TTM_RELAYEVENT:
        if (lParam != 0)
            Relay(hwnd, *st, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_WINDOWFROMPOINT:
        return reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)));
    case TTM_TRACKACTIVATE: {
        const int index = FindTool(*st, ti);
        if (wParam != 0 && index >= 0) {
            // Takes down whatever tip is up, with its TTN_POP, before `tracking` is set and the
            // tracked tool shown at the stored position.
            Hide(hwnd, *st);
            st->tracking = true;
            Show(hwnd, *st, index, st->trackAt, true);
        } else if (wParam == 0) {
            st->tracking = false;
            Hide(hwnd, *st);
        }
        return 0;
    }
    case TTM_TRACKPOSITION:
        st->trackAt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (st->tracking && st->shown >= 0)
            SetWindowPos(hwnd, HWND_TOPMOST, st->trackAt.x, st->trackAt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    case TTM_SETTIPBKCOLOR:
        // Passing CLR_DEFAULT returns the tip to the system colour.
        st->bk = static_cast<COLORREF>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        st->ink = static_cast<COLORREF>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return static_cast<LRESULT>(BkColor(*st));
    case TTM_GETTIPTEXTCOLOR:
        return static_cast<LRESULT>(InkColor(*st));
    case TTM_SETMAXTIPWIDTH: {
        const int old = st->maxWidth;
        // Used the next time the tip is measured; a tip already on screen keeps its size until
        // then. A negative value goes back to a single line.
        st->maxWidth = static_cast<int>(lParam);
        return old;
    }
    case TTM_GETMAXTIPWIDTH:
        return st->maxWidth;
    case TTM_POP:
        KillTimer(hwnd, kInitialTimer);
        // `hover` is left alone, so resting on the same tool does not bring the tip back; the
        // mouse has to move off it first.
        Hide(hwnd, *st);
        return 0;
    case TTM_UPDATE:
        if (st->shown >= 0) {
            // Saved because Hide clears `shown`. Show then fetches the text again, so a callback
            // tool is asked once more.
            const int index = st->shown;
            Hide(hwnd, *st);
            if (IsWindow(hwnd))
                Show(hwnd, *st, index, st->mouse, st->tracking);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterToolTipClass()
{
    RegisterControlClass(TOOLTIPS_CLASS, &ToolTipProc, 0);
}

}  // namespace user::controls
