// The "MDICLIENT" class and the frame's and children's default procedures:
// the client keeps its document windows in a list (creation order, which
// numbers them in the Window menu), tracks the active and the maximised one
// and does the arranging; the default procedures route the frame's and the
// children's share of it (sizing, activation, maximise into the frame).

#include "platform/user/Mdi.h"

#include "platform/user/Input.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/UserDetail.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/Controls.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// A child's own visibility: the frame may still be hidden while documents
// open, and its children count as shown all the same.
bool Shown(HWND child) { return (static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)) & WS_VISIBLE) != 0; }

// One record per MDI client window: made in the client's WM_CREATE, found again through Clients()
// and deleted in its WM_NCDESTROY. Window handlers run in the middle of most operations here and
// may change it, so code re-reads the fields after sending a message.
struct ClientState {
    HWND client = nullptr;
    HMENU windowMenu = nullptr;
    UINT idFirstChild = 0;
    std::vector<HWND> children;   // creation order
    // Null when no child is active. ActivateChild changes it before it sends any message, so
    // handlers already see the new value.
    HWND active = nullptr;
    // Set and cleared by the child's own WM_SIZE in DefMDIChildProc, not by the code that calls
    // ShowWindow. DropChild also clears it for a child that leaves.
    HWND maximized = nullptr;
    std::string frameTitle;       // the frame's own text, without " - [child]"
    bool menuSeparator = false;   // we put a separator before our entries
    int quietActivation = 0;      // internal moves must not activate children
    // Once set, ActivateChild does nothing, and DropChild only takes children off the list without
    // touching the menu, the ids or the title.
    bool destroying = false;
};

// Owns the states through raw pointers. An entry lasts from WM_CREATE to WM_NCDESTROY, so messages
// outside that span find no state.
std::map<HWND, ClientState*>& Clients()
{
    static std::map<HWND, ClientState*> clients;
    return clients;
}

ClientState* StateOf(HWND client)
{
    auto it = Clients().find(client);
    return it != Clients().end() ? it->second : nullptr;
}

// Null unless the parent is an MDI client and the child is in its list. A child still inside
// CreateWindowEx is not listed yet, so DefMDIChildProc treats it as an ordinary window until
// CreateChild has added it.
ClientState* StateOfChild(HWND child)
{
    ClientState* st = StateOf(GetParent(child));
    if (st == nullptr)
        return nullptr;
    return std::find(st->children.begin(), st->children.end(), child) != st->children.end() ? st : nullptr;
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

std::string TextOf(HWND hwnd)
{
    const int n = GetWindowTextLength(hwnd);
    // One character more than the length, for the terminator GetWindowText writes: "Doc" needs 4
    // characters, and the resize below cuts the string back to the 3 that were copied.
    std::string s(static_cast<std::size_t>(std::max(0, n)) + 1, '\0');
    const int got = GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(std::max(0, got)));
    return s;
}

// While one of these lives, DefMDIChildProc ignores WM_CHILDACTIVATE and does not activate on
// WM_SETFOCUS. It counts rather than sets a flag because scopes nest: Cascade holds one while
// ArrangeIcons opens another. The state must outlive the scope, as the destructor writes to it.
struct QuietScope {
    explicit QuietScope(ClientState* s) : st(s) { ++st->quietActivation; }
    ~QuietScope() { --st->quietActivation; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;
    ClientState* st;
};

// ------------------------------------------------------------ frame title

void UpdateFrameTitle(ClientState* st)
{
    // Composes the shown title from the stored frame text and the maximised child's text: "App"
    // and "a.txt" give "App - [a.txt]". A hidden or untitled maximised child adds nothing.
    HWND frame = GetParent(st->client);
    if (frame == nullptr)
        return;
    std::string text = st->frameTitle;
    if (st->maximized != nullptr && IsWindow(st->maximized) && Shown(st->maximized)) {
        const std::string child = TextOf(st->maximized);
        if (!child.empty())
            text += " - [" + child + "]";
    }
    // Goes straight to DefWindowProc. A WM_SETTEXT sent to the frame would reach DefFrameProc,
    // which would store the composed text as the frame's own and call this function again.
    DefWindowProc(frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// ------------------------------------------------------------ window menu

bool OurId(const ClientState* st, UINT id)
{
    // A block of 256 ids: with idFirstChild 1000, the ids 1000 to 1255 count as child entries.
    return id >= st->idFirstChild && id < st->idFirstChild + 0x100;
}

// Takes our entries out again, found by id and not by position, so items the program itself put in
// the menu stay. Does nothing to the menu when it is null or already destroyed.
void RemoveMenuEntries(ClientState* st)
{
    HMENU menu = st->windowMenu;
    if (menu == nullptr || !IsMenu(menu))
        return;
    int first = -1;
    // Runs backwards so that a deletion does not shift the positions still to be visited; `first`
    // ends as the lowest position deleted.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(menu, i);
        // GetMenuItemID gives -1 for an item that opens a submenu and 0 for a separator; neither
        // may be taken for a child entry.
        if (id != static_cast<UINT>(-1) && id != 0 && OurId(st, id)) {
            DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            first = i;
        }
    }
    // The separator stands right before our first entry. With New, separator, &1, &2 the loop
    // deletes positions 3 and 2, `first` is 2, and the item at 1 goes here. It is removed only if
    // RebuildMenu added it.
    if (st->menuSeparator && first > 0 && GetMenuItemID(menu, first - 1) == 0 &&
        GetSubMenu(menu, first - 1) == nullptr)
        DeleteMenu(menu, static_cast<UINT>(first - 1), MF_BYPOSITION);
    st->menuSeparator = false;
}

// The visible children get "&1 Title".. entries (ids idFirstChild + n in
// creation order) after a separator; the active one is checked.
void RebuildMenu(ClientState* st)
{
    // Starting from a menu without our entries lets this be called after any change, as often as
    // needed, without doubling them.
    RemoveMenuEntries(st);
    HMENU menu = st->windowMenu;
    if (menu == nullptr || !IsMenu(menu))
        return;
    int n = 0;
    for (HWND child : st->children) {
        if (!Shown(child))
            continue;
        if (n == 9)
            break;   // Windows lists the first nine
        // The separator waits for the first visible child, so a menu without children gets none,
        // and a menu that holds nothing else does not begin with one.
        if (n == 0 && GetMenuItemCount(menu) > 0) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            st->menuSeparator = true;
        }
        const std::string label = "&" + std::to_string(n + 1) + " " + TextOf(child);
        // The label counts visible children but the id is the child's own. If the first child is
        // hidden, the second reads "&1" and still has the id idFirstChild + 1, which is what
        // DefFrameProc looks up on WM_COMMAND.
        const UINT id = static_cast<UINT>(GetDlgCtrlID(child));
        AppendMenu(menu, MF_STRING | (child == st->active ? MF_CHECKED : MF_UNCHECKED), id, label.c_str());
        ++n;
    }
}

// Child ids follow the creation order with no gaps.
void Renumber(ClientState* st)
{
    // When the middle one of 100, 101, 102 has left, the last becomes 101. Menu entries hold the
    // old ids until RebuildMenu runs, so it has to follow this call.
    for (std::size_t i = 0; i < st->children.size(); ++i)
        SetDlgCtrlID(st->children[i], static_cast<int>(st->idFirstChild + i));
}

// ------------------------------------------------------------ geometry

RECT ClientArea(ClientState* st)
{
    RECT r{};
    GetClientRect(st->client, &r);
    return r;
}

// The child's rectangle in the client's coordinates.
RECT ChildRect(HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    // Treats the RECT as its two corner points; the null source window means screen coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE IconSize(HWND child)
{
    // Growing an empty rectangle by the window frame leaves just the caption and borders. If the
    // result runs from -24 to 4, the icon is 28 high.
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, Style(child) & ~(WS_VSCROLL | WS_HSCROLL),
                       FALSE, static_cast<DWORD>(GetWindowLong(child, GWL_EXSTYLE)));
    // A caption bar as wide as Windows makes a minimised window.
    return SIZE{160, r.bottom - r.top};
}

// Slot i of the icon rows: left to right along the bottom, then upwards.
POINT IconSlot(ClientState* st, int i, SIZE icon)
{
    const RECT area = ClientArea(st);
    // In a client 500 wide, icons of 160 fit 3 to a row, so slot 4 is the second place in the
    // second row up: x 160, y two icon heights above the bottom. The inner limit avoids a division
    // by zero, the outer one keeps one icon per row in a narrow client.
    const int perRow = std::max(1, static_cast<int>(area.right / std::max(1L, static_cast<long>(icon.cx))));
    return POINT{(i % perRow) * icon.cx, area.bottom - (i / perRow + 1) * icon.cy};
}

// Gives a newly minimised child the first free slot and leaves the other icons where they are,
// unlike ArrangeIcons, which lays them out afresh.
void PlaceIcon(ClientState* st, HWND child)
{
    const SIZE icon = IconSize(child);
    for (int slot = 0;; ++slot) {
        const POINT p = IconSlot(st, slot, icon);
        bool taken = false;
        for (HWND other : st->children) {
            if (other == child || !IsIconic(other) || !Shown(other))
                continue;
            const RECT o = ChildRect(other);
            // Only an icon exactly on the slot's corner occupies it; one that was moved elsewhere
            // leaves its slot free even if it overlaps.
            if (o.left == p.x && o.top == p.y)
                taken = true;
        }
        // The limit on the slot number ends the search, at the price of a possible overlap.
        if (!taken || slot > 1000) {
            QuietScope quiet(st);
            SetWindowPos(child, nullptr, p.x, p.y, icon.cx, icon.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            return;
        }
    }
}

// Packs the visible icons into slots 0, 1, 2 and on in creation order, closing any gaps.
void ArrangeIcons(ClientState* st)
{
    QuietScope quiet(st);
    int slot = 0;
    for (HWND child : st->children) {
        if (!IsIconic(child) || !Shown(child))
            continue;
        const SIZE icon = IconSize(child);
        const POINT p = IconSlot(st, slot++, icon);
        SetWindowPos(child, nullptr, p.x, p.y, icon.cx, icon.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool HasIcons(ClientState* st)
{
    return std::any_of(st->children.begin(), st->children.end(),
                       [](HWND c) { return IsIconic(c) && Shown(c); });
}

// Where the n-th default-placed child goes (and its size): a stagger of
// caption-high steps that starts over before it leaves the client.
RECT DefaultChildRect(ClientState* st, int n)
{
    RECT area = ClientArea(st);
    // Keeps a strip at the bottom free for a row of icons.
    if (HasIcons(st))
        area.bottom -= GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    const int spacing = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 1;
    // With a caption of 20 and a frame of 4, spacing is 23; a client 1000 by 700 then gives a
    // stagger of 700 / 69 = 10.
    const int stagger = std::max(1, static_cast<int>((area.bottom - area.top) / (3 * spacing)));
    // In that example, positions run from 0 to 230 and child 11 starts again at 0. The size is 770
    // by 470, so the child at 230 ends exactly at the client's right and bottom edges. The system
    // minimums take over when the client is too small for this.
    const int at = spacing * (n % (stagger + 1));
    const int cx = std::max(GetSystemMetrics(SM_CXMIN), static_cast<int>(area.right - spacing * stagger));
    const int cy = std::max(GetSystemMetrics(SM_CYMIN), static_cast<int>(area.bottom - spacing * stagger));
    return RECT{at, at, at + cx, at + cy};
}

// The children in z-order, top first.
std::vector<HWND> ZOrder(ClientState* st)
{
    std::vector<HWND> out;
    for (HWND c = GetWindow(st->client, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        // Windows under the client that are not in the list, because they were not made through
        // WM_MDICREATE, are left out.
        if (std::find(st->children.begin(), st->children.end(), c) != st->children.end())
            out.push_back(c);
    }
    return out;
}

// ------------------------------------------------------------ activation

bool FrameIsActive(ClientState* st)
{
    HWND frame = GetParent(st->client);
    // Compares with the frame's root window, as the frame may itself lie inside another window.
    return frame != nullptr && GetActiveWindow() == GetAncestor(frame, GA_ROOT);
}

void Restore(ClientState* st, HWND child)
{
    // Quiet, because restoring a window can bring activation messages that would make this child
    // the active one.
    QuietScope quiet(st);
    ShowWindow(child, SW_RESTORE);
}

// prev loses: WM_NCACTIVATE FALSE and WM_MDIACTIVATE, then child wins: the
// same two; WM_MDIGETACTIVE answers the new child all along (handlers
// look at it to find the frame that is coming).
void ActivateChild(ClientState* st, HWND child, bool maximize = false)
{
    // Also ends recursion: a child that gets the focus or WM_CHILDACTIVATE during its own
    // activation is already the active one.
    if (child == st->active || st->destroying)
        return;
    if (child != nullptr && (!IsWindow(child) || StateOfChild(child) != st))
        return;
    const HWND prev = st->active;
    const bool prevAlive = prev != nullptr && IsWindow(prev);
    st->active = child;
    if (child != nullptr) {
        QuietScope quiet(st);
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The outgoing child's handlers may destroy it, hence the second IsWindow between the two
    // messages.
    if (prevAlive) {
        SendMessage(prev, WM_NCACTIVATE, FALSE, 0);
        if (IsWindow(prev))
            SendMessage(prev, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(prev), reinterpret_cast<LPARAM>(child));
    }
    // The nested call has already sent its own messages and rebuilt the menu; going on would
    // announce a child that is no longer active.
    if (st->active != child)
        return;   // a handler activated another one meanwhile
    // Asked after the old one had its say (it may have restored or
    // minimised itself): a maximised look carries over, the new one fills
    // the client and the old one goes back to its own rectangle.
    const bool carryMax = child != nullptr && !IsIconic(child) &&
                          (maximize || (st->maximized != nullptr && st->maximized != child && IsWindow(st->maximized)));
    // ShowWindow leads to the child's WM_SIZE, and DefMDIChildProc there records it as maximised
    // and restores the old one.
    if (carryMax && IsWindow(child) && !IsZoomed(child)) {
        QuietScope quiet(st);
        ShowWindow(child, SW_SHOWMAXIMIZED);
    }
    if (child == nullptr || !IsWindow(child)) {
        RebuildMenu(st);
        return;
    }
    // The caption is drawn active only while the frame is. When the frame becomes active later,
    // DefFrameProc passes its WM_NCACTIVATE on to the active child.
    SendMessage(child, WM_NCACTIVATE, FrameIsActive(st) ? TRUE : FALSE, 0);
    if (IsWindow(child) && st->active == child)
        SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(prevAlive ? prev : nullptr),
                    reinterpret_cast<LPARAM>(child));
    if (st->active != child || !IsWindow(child))
        return;
    RebuildMenu(st);
    // The focus goes to the client, which hands it to the active child
    // (and the child to its view).
    if (FrameIsActive(st)) {
        // SetFocus on the window that already has the focus changes nothing, so the message is
        // sent directly to make the client pass the focus on.
        if (GetFocus() == st->client)
            SendMessage(st->client, WM_SETFOCUS, reinterpret_cast<WPARAM>(st->client), 0);
        else
            SetFocus(st->client);
    }
}

// The next child to activate after `from`: the one below it in z-order
// (wrapping), or for previous the bottom one; hidden and disabled ones are
// skipped.
HWND NextChild(ClientState* st, HWND from, bool previous, HWND exclude = nullptr)
{
    // `from` is kept even when hidden or disabled, since its place in the order is the starting
    // point; `exclude` is dropped in any case.
    std::vector<HWND> z = ZOrder(st);
    z.erase(std::remove_if(z.begin(), z.end(),
                           [&](HWND c) {
                               return c == exclude || (c != from && (!Shown(c) || !IsWindowEnabled(c)));
                           }),
            z.end());
    if (z.empty())
        return nullptr;
    auto it = std::find(z.begin(), z.end(), from);
    // This is the path DropChild takes: it passes the leaving child as both `from` and `exclude`,
    // so the child is not found and the topmost remaining one is the answer.
    if (it == z.end())
        return z.front() == exclude ? nullptr : z.front();
    // Undoes a forward step. From A, B, C with A active, WM_MDINEXT activates B and sends A to the
    // back, giving B, C, A; the bottom one is then A, and activating it restores A, B, C.
    if (previous)
        return z.back() == from ? nullptr : z.back();
    ++it;
    if (it == z.end())
        it = z.begin();
    // Null when `from` is the only candidate, so the caller has nothing to do.
    return *it == from ? nullptr : *it;
}

// A child leaves the list (destroyed or MDI-destroyed): the next one is
// activated first, then the entries and ids are brought up to date.
void DropChild(ClientState* st, HWND child)
{
    // A child no longer listed is ignored. WM_MDIDESTROY therefore drops the child first and
    // destroys it afterwards, and the destroy listener finds nothing left to do.
    auto it = std::find(st->children.begin(), st->children.end(), child);
    if (it == st->children.end())
        return;
    const bool wasMax = st->maximized == child;
    if (wasMax)
        st->maximized = nullptr;   // the leaving one is not restored on its way out
    if (st->active == child && !st->destroying) {
        HWND next = NextChild(st, child, false, child);
        if (next != nullptr) {
            // st->maximized was cleared above, so ActivateChild could not tell that the maximised
            // look must carry over; wasMax tells it.
            ActivateChild(st, next, wasMax);
        } else {
            // No successor: the active child is cleared first, so WM_MDIGETACTIVE already answers
            // null while the last child handles its deactivation.
            st->active = nullptr;
            SendMessage(child, WM_NCACTIVATE, FALSE, 0);
            if (IsWindow(child))
                SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        }
    }
    // Looked up again because handlers run by the messages above may have added or removed
    // children, which invalidates the earlier iterator.
    it = std::find(st->children.begin(), st->children.end(), child);
    if (it != st->children.end())
        st->children.erase(it);
    if (st->active == child)
        st->active = nullptr;
    if (st->maximized == child)
        st->maximized = nullptr;
    if (st->destroying)
        return;
    // The ids come first, since RebuildMenu reads them from the children.
    Renumber(st);
    RebuildMenu(st);
    UpdateFrameTitle(st);
}

// Called for windows of any kind. A client is only marked as going, so that its children do not
// activate one another as they are destroyed; a listed child is dropped; other windows are
// ignored.
void OnChildDestroyed(HWND hwnd)
{
    if (ClientState* self = StateOf(hwnd)) {
        self->destroying = true;
        return;
    }
    if (ClientState* st = StateOfChild(hwnd))
        DropChild(st, hwnd);
}

void EnsureDestroyListener()
{
    // One listener serves all clients, so it is installed with the first one and stays.
    static bool installed = false;
    if (!installed) {
        installed = true;
        user::detail::AddDestroyListener(&OnChildDestroyed);
    }
}

// ------------------------------------------------------------ create

HWND CreateChild(ClientState* st, const MDICREATESTRUCT* mcs)
{
    if (mcs == nullptr)
        return nullptr;
    DWORD style = mcs->style;
    if ((Style(st->client) & MDIS_ALLCHILDSTYLES) == 0) {
        // Without MDIS_ALLCHILDSTYLES only these bits of the caller's style survive and WS_VISIBLE
        // is forced on, so a child can be created hidden only in a client that has that style.
        style &= WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL | WS_DISABLED;
        style |= WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    }
    style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const bool visible = (style & WS_VISIBLE) != 0;
    int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
    // x decides for y, and cx for cy: with x at CW_USEDEFAULT the caller's y is ignored. Position
    // and size can be defaulted separately.
    if (x == CW_USEDEFAULT || cx == CW_USEDEFAULT) {
        const RECT def = DefaultChildRect(st, static_cast<int>(st->children.size()));
        if (x == CW_USEDEFAULT) {
            x = def.left;
            y = def.top;
        }
        if (cx == CW_USEDEFAULT) {
            cx = def.right - def.left;
            cy = def.bottom - def.top;
        }
    }
    const UINT id = st->idFirstChild + static_cast<UINT>(st->children.size());
    // Created hidden and plain: shown (and activated) once it is in the list.
    HWND child = CreateWindowEx(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle,
                                style & ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE), x, y, cx, cy, st->client,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                reinterpret_cast<HINSTANCE>(mcs->hOwner), const_cast<MDICREATESTRUCT*>(mcs));
    if (child == nullptr || !IsWindow(child))
        return nullptr;
    st->children.push_back(child);
    // The child's creation handlers may have added or dropped other children, so the id computed
    // before the call may be out of date.
    Renumber(st);
    // A hidden child is listed but not activated, and it leaves the maximised one alone.
    if (!visible) {
        RebuildMenu(st);
        return child;
    }
    // A new child joins a maximised one maximised.
    const bool carryMax = st->maximized != nullptr && IsWindow(st->maximized) && (style & WS_MINIMIZE) == 0;
    {
        // Showing must not activate by itself; ActivateChild below does it once, with the full
        // exchange of messages. A child created minimised is activated too.
        QuietScope quiet(st);
        if ((style & WS_MINIMIZE) != 0)
            ShowWindow(child, SW_SHOWMINNOACTIVE);
        else if ((style & WS_MAXIMIZE) != 0 || carryMax)
            ShowWindow(child, SW_SHOWMAXIMIZED);
        else
            ShowWindow(child, SW_SHOWNOACTIVATE);
    }
    if (IsWindow(child))
        ActivateChild(st, child);
    // ActivateChild can return before it reaches the menu, so the entries are brought up to date
    // here as well.
    if (IsWindow(child))
        RebuildMenu(st);
    // The handlers run above may have destroyed the child; the caller then gets null and not a
    // dead handle.
    return IsWindow(child) ? child : nullptr;
}

// ------------------------------------------------------------ arranging

std::vector<HWND> Arrangeable(ClientState* st, UINT flags)
{
    // The result is in z-order, top first. Hidden and minimised children keep their places, and
    // disabled ones do too if the caller asks for it.
    std::vector<HWND> out;
    for (HWND c : ZOrder(st)) {
        if (!Shown(c) || IsIconic(c))
            continue;
        if ((flags & MDITILE_SKIPDISABLED) != 0 && !IsWindowEnabled(c))
            continue;
        out.push_back(c);
    }
    return out;
}

void RestoreMaximized(ClientState* st)
{
    if (st->maximized != nullptr && IsWindow(st->maximized))
        Restore(st, st->maximized);
}

int Cascade(ClientState* st, UINT flags)
{
    // Has to come before the list is used: a child still maximised would be given a cascade
    // position while counted as filling the client.
    RestoreMaximized(st);
    std::vector<HWND> list = Arrangeable(st, flags);
    if (list.empty())
        return FALSE;
    // Bottom first, so the top (active) window ends last, furthest in.
    QuietScope quiet(st);
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        // With A, B, C from the top, C goes to the first position, B to the second and A to the
        // third.
        HWND c = list[static_cast<std::size_t>(n - 1 - i)];
        const RECT r = DefaultChildRect(st, i);
        SetWindowPos(c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ArrangeIcons(st);
    return TRUE;
}

int Tile(ClientState* st, UINT flags)
{
    RestoreMaximized(st);
    std::vector<HWND> list = Arrangeable(st, flags);
    if (list.empty())
        return FALSE;
    RECT area = ClientArea(st);
    if (HasIcons(st))
        area.bottom -= GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    const int total = static_cast<int>(list.size());
    // A near-square grid; vertical tiling puts the windows side by side,
    // horizontal one above the other. The last column takes what is left.
    int rows = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(total))));
    // Three windows give 1 row and 3 columns; horizontal tiling swaps that to 3 rows in 1 column.
    // Seven give 2 rows and 3 columns, filled 2, 2 and 3. Neither number can be 0, because rows
    // never exceeds the total.
    int columns = total / rows;
    if ((flags & MDITILE_HORIZONTAL) != 0)
        std::swap(rows, columns);
    QuietScope quiet(st);
    const int width = area.right / columns;
    int i = 0;
    int x = 0;
    for (int c = 1; c <= columns && i < total; ++c) {
        const int here = c == columns ? total - i : rows;
        // Worked out per column, so a fuller last column has lower windows but still ends near the
        // bottom. Integer division may leave a few pixels over.
        const int height = (area.bottom - area.top) / here;
        int y = area.top;
        for (int r = 0; r < here && i < total; ++r, ++i) {
            SetWindowPos(list[static_cast<std::size_t>(i)], nullptr, x, y, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            y += height;
        }
        x += width;
    }
    ArrangeIcons(st);
    return TRUE;
}

// ------------------------------------------------------------ the client

LRESULT MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null before WM_CREATE and after WM_NCDESTROY. The first switch handles the messages that
    // make or end the state; the second runs only with a state present.
    ClientState* st = StateOf(hwnd);
    switch (message) {
    case WM_CREATE: {
        EnsureDestroyListener();
        auto* state = new ClientState;
        state->client = hwnd;
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs != nullptr && cs->lpCreateParams != nullptr) {
            // The creation parameter has to point to a CLIENTCREATESTRUCT. Without one, there is
            // no Window menu and the child ids start at 0.
            const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
            state->windowMenu = ccs->hWindowMenu;
            state->idFirstChild = ccs->idFirstChild;
        }
        // Takes the text the frame has now; later changes arrive through WM_SETTEXT in
        // DefFrameProc.
        if (HWND frame = GetParent(hwnd))
            state->frameTitle = TextOf(frame);
        Clients()[hwnd] = state;
        // The client scrolls nothing: its bars would only take room.
        const DWORD style = Style(hwnd);
        if ((style & (WS_HSCROLL | WS_VSCROLL)) != 0) {
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_HSCROLL | WS_VSCROLL)));
            // A changed style takes effect on the client area only after the frame is
            // recalculated, which SWP_FRAMECHANGED requests.
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        return 0;
    }
    case WM_NCDESTROY:
        if (st != nullptr) {
            // The entry goes before the state is freed, so the default procedure below cannot lead
            // back to a deleted state.
            Clients().erase(hwnd);
            delete st;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_DESTROY:
        if (st != nullptr) {
            st->destroying = true;
            // The menu was handed in from outside and can outlive the client, so our entries must
            // not stay in it.
            RemoveMenuEntries(st);
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    default:
        break;
    }
    if (st == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_MDICREATE:
        return reinterpret_cast<LRESULT>(CreateChild(st, reinterpret_cast<const MDICREATESTRUCT*>(lParam)));
    case WM_MDIDESTROY: {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (StateOfChild(child) != st)
            return 0;
        // The successor is activated while the leaving child still exists and can handle its
        // deactivation. Those handlers may destroy it, hence the check before DestroyWindow.
        DropChild(st, child);
        if (IsWindow(child))
            DestroyWindow(child);
        return 0;
    }
    case WM_MDIACTIVATE: {
        // Sent to the client, wParam names the child to activate. The message of the same name
        // that ActivateChild sends to children carries the loser in wParam and the winner in
        // lParam.
        HWND child = reinterpret_cast<HWND>(wParam);
        if (StateOfChild(child) == st)
            ActivateChild(st, child);
        return 0;
    }
    case WM_MDIGETACTIVE:
        // lParam may point to a BOOL, which becomes TRUE only when the active child is the
        // maximised one.
        if (lParam != 0)
            *reinterpret_cast<BOOL*>(lParam) = st->active != nullptr && st->active == st->maximized ? TRUE : FALSE;
        return reinterpret_cast<LRESULT>(st->active);
    case WM_MDINEXT: {
        HWND from = wParam != 0 ? reinterpret_cast<HWND>(wParam) : st->active;
        if (from == nullptr)
            return 0;
        // A nonzero lParam asks for the previous child; a wParam of 0 starts from the active one.
        HWND next = NextChild(st, from, lParam != 0);
        if (next == nullptr)
            return 0;
        ActivateChild(st, next);
        // Going forward sends the old one to the back, so repeated steps
        // visit every child.
        if (lParam == 0 && IsWindow(from)) {
            QuietScope quiet(st);
            SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return 0;
    }
    case WM_MDIMAXIMIZE: {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (StateOfChild(child) == st)
            ShowWindow(child, SW_SHOWMAXIMIZED);
        return 0;
    }
    case WM_MDIRESTORE: {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (StateOfChild(child) == st)
            ShowWindow(child, SW_RESTORE);
        return 0;
    }
    case WM_MDICASCADE:
        return Cascade(st, static_cast<UINT>(wParam));
    case WM_MDITILE:
        return Tile(st, static_cast<UINT>(wParam));
    case WM_MDIICONARRANGE:
        ArrangeIcons(st);
        return 0;
    case WM_MDISETMENU: {
        HWND frame = GetParent(hwnd);
        // Read before SetMenu, because the caller gets the previous frame menu back.
        HMENU old = frame != nullptr ? GetMenu(frame) : nullptr;
        auto frameMenu = reinterpret_cast<HMENU>(wParam);
        auto windowMenu = reinterpret_cast<HMENU>(lParam);
        // A null window menu keeps the present one. Our entries leave the old menu before the
        // pointer changes, as they could not be found afterwards.
        if (windowMenu != nullptr && windowMenu != st->windowMenu) {
            RemoveMenuEntries(st);
            st->windowMenu = windowMenu;
        }
        if (frameMenu != nullptr && frame != nullptr && frameMenu != old)
            SetMenu(frame, frameMenu);
        RebuildMenu(st);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU: {
        HWND frame = GetParent(hwnd);
        RebuildMenu(st);
        return reinterpret_cast<LRESULT>(frame != nullptr ? GetMenu(frame) : nullptr);
    }
    case WM_SETFOCUS:
        // A minimised active child is not given the focus; it stays with the client.
        if (st->active != nullptr && IsWindow(st->active) && !IsIconic(st->active))
            SetFocus(st->active);
        return 0;
    case WM_SIZE:
        if (st->maximized != nullptr && IsWindow(st->maximized)) {
            // The maximised child follows the client's size.
            QuietScope quiet(st);
            MINMAXINFO mmi{};
            // The child is asked because its maximised rectangle is larger than the client:
            // DefMDIChildProc adds the caption and borders that lie outside.
            SendMessage(st->maximized, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            SetWindowPos(st->maximized, nullptr, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x,
                         mmi.ptMaxSize.y, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Slots are measured from the bottom edge, so icons have to move with it.
        if (HasIcons(st))
            ArrangeIcons(st);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PARENTNOTIFY:
        // A press anywhere in a child activates it.
        if (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN ||
            LOWORD(wParam) == WM_MBUTTONDOWN) {
            POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Answers the client itself for a press on the bare background, which activates
            // nothing.
            HWND child = ChildWindowFromPoint(hwnd, p);
            if (child != nullptr && child != hwnd && StateOfChild(child) == st)
                ActivateChild(st, child);
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

namespace user::controls {

void RegisterMdiClientClass()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &MdiClientProc;
    // A class brush may be a system colour number plus one; the one keeps colour 0 apart from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = MDICLIENT_CLASS;
    NoteStandardClassProc(&MdiClientProc);
    RegisterClass(&wc);
}

}  // namespace user::controls

// ============================================================ frames

LRESULT DefFrameProc(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // With a null handle or a window that is not an MDI client, the frame behaves like an ordinary
    // window.
    ClientState* st = hWndMDIClient != nullptr ? StateOf(hWndMDIClient) : nullptr;
    if (st == nullptr)
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        // A high word of 0 is a menu and 1 an accelerator; a nonzero lParam means a control sent
        // the command, whose id may fall in our range by chance.
        if (HIWORD(wParam) <= 1 && lParam == 0 && OurId(st, id)) {
            for (HWND child : st->children) {
                if (static_cast<UINT>(GetDlgCtrlID(child)) == id) {
                    SendMessage(hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
                    // Leaves at once: activation runs handlers that may change the list this loop
                    // walks over.
                    return 0;
                }
            }
        }
        // The maximised child's system commands come through the frame.
        if (id >= 0xF000 && st->maximized != nullptr && IsWindow(st->maximized)) {
            // System command ids begin at 0xF000 (SC_SIZE); SC_RESTORE, for example, is 0xF120.
            SendMessage(st->maximized, WM_SYSCOMMAND, wParam, lParam);
            return 0;
        }
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
    case WM_NCACTIVATE:
        // The active child's caption follows the frame's, lit or dimmed.
        if (st->active != nullptr && IsWindow(st->active))
            SendMessage(st->active, WM_NCACTIVATE, wParam, 0);
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCSTR>(lParam);
        st->frameTitle = text != nullptr ? text : "";
        UpdateFrameTitle(st);
        // The default procedure is not called with the bare text, because UpdateFrameTitle has
        // already set the composed one.
        return TRUE;
    }
    case WM_SETFOCUS:
        // First step of the focus chain: frame to client, and the client's WM_SETFOCUS on to the
        // active child.
        if (!IsIconic(hWnd))
            SetFocus(hWndMDIClient);
        return 0;
    case WM_SIZE:
        // A minimised frame reports no useful size; shrinking the client to it would disturb the
        // children's layout.
        if (wParam != SIZE_MINIMIZED)
            MoveWindow(hWndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_MENUCHAR:
        // Alt+'-' opens the maximised child's system menu in Windows; with
        // no such menu here the key is ignored like any other.
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

// ============================================================ children

LRESULT DefMDIChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ClientState* st = StateOfChild(hWnd);
    if (st == nullptr)
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CHILDACTIVATE:
        // The way a child activated by other means becomes the client's active one; moves made
        // under a QuietScope are not meant as activation.
        if (st->quietActivation == 0 && Shown(hWnd))
            ActivateChild(st, hWnd);
        return 0;
    case WM_MOUSEACTIVATE: {
        const LRESULT answer = DefWindowProc(hWnd, uMsg, wParam, lParam);
        // Activates only if the default answer allows it, so a window that refuses activation on a
        // click is respected.
        if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && st->active != hWnd)
            ActivateChild(st, hWnd);
        return answer;
    }
    case WM_SETFOCUS:
        if (st->active != hWnd && st->quietActivation == 0)
            ActivateChild(st, hWnd);
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_CLOSE:
        // Closing goes through the client so that the next child is activated first. A child that
        // wants to refuse must do so before passing WM_CLOSE on.
        SendMessage(st->client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits for itself, so they are masked off before comparing.
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
            SendMessage(st->client, WM_MDINEXT, 0, 0);
            return 0;
        case SC_PREVWINDOW:
            SendMessage(st->client, WM_MDINEXT, 0, 1);
            return 0;
        case SC_MAXIMIZE:
            if (IsZoomed(hWnd))
                return 0;
            break;
        default:
            break;
        }
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_GETMINMAXINFO: {
        DefWindowProc(hWnd, uMsg, wParam, lParam);
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        if (mmi == nullptr)
            return 0;
        // Maximised, only the client shows: the caption and borders lie
        // outside the MDI client.
        RECT r = ClientArea(st);
        // For a client of 800 by 600, borders of 4 and a caption of 20, the rectangle becomes -4,
        // -24, 804, 604: position -4, -24 and size 808 by 628, with the child's own client area
        // exactly over the MDI client.
        AdjustWindowRectEx(&r, Style(hWnd) & ~(WS_VSCROLL | WS_HSCROLL), FALSE,
                           static_cast<DWORD>(GetWindowLong(hWnd, GWL_EXSTYLE)));
        mmi->ptMaxPosition = POINT{r.left, r.top};
        mmi->ptMaxSize = POINT{r.right - r.left, r.bottom - r.top};
        // The maximised size exceeds the client, so the tracking limit is raised where needed to
        // keep it from cutting the window down.
        mmi->ptMaxTrackSize.x = std::max(mmi->ptMaxTrackSize.x, mmi->ptMaxSize.x);
        mmi->ptMaxTrackSize.y = std::max(mmi->ptMaxTrackSize.y, mmi->ptMaxSize.y);
        return 0;
    }
    case WM_SIZE: {
        const LRESULT result = DefWindowProc(hWnd, uMsg, wParam, lParam);
        if (wParam == SIZE_MAXIMIZED) {
            const HWND old = st->maximized;
            // Recorded before the old one is restored: its nested WM_SIZE then sees that it is no
            // longer the maximised child and leaves the state and title alone.
            st->maximized = hWnd;
            if (old != nullptr && old != hWnd && IsWindow(old)) {
                // Back to its own rectangle, just below the new one.
                Restore(st, old);
                QuietScope quiet(st);
                if (IsWindow(old))
                    SetWindowPos(old, hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
            // Set once more, as handlers run while the old child was restored may have changed it.
            st->maximized = hWnd;
            UpdateFrameTitle(st);
        } else if (st->maximized == hWnd) {
            // Restored or minimised: the frame title loses the child's name.
            st->maximized = nullptr;
            UpdateFrameTitle(st);
        }
        if (wParam == SIZE_MINIMIZED && IsWindow(hWnd))
            PlaceIcon(st, hWnd);
        return result;
    }
    case WM_SETTEXT: {
        // The default procedure stores the new text first; the menu and the title read it back
        // from the window.
        const LRESULT result = DefWindowProc(hWnd, uMsg, wParam, lParam);
        RebuildMenu(st);
        if (st->maximized == hWnd)
            UpdateFrameTitle(st);
        return result;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        const LRESULT result = DefWindowProc(hWnd, uMsg, wParam, lParam);
        // Only showing or hiding matters here, as the menu and the title count visible children.
        // Membership is checked again because handlers may have dropped the child meanwhile.
        if (wp != nullptr && (wp->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0 && StateOfChild(hWnd) == st) {
            RebuildMenu(st);
            if (st->maximized == hWnd)
                UpdateFrameTitle(st);
        }
        return result;
    }
    case WM_MENUCHAR:
        // Children have no menu bar of their own, so an unmatched menu key is offered to the
        // frame.
        return SendMessage(GetParent(st->client), WM_MENUCHAR, wParam, lParam);
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

// ============================================================ keys

BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg)
{
    // For the message loop, before the message is dispatched: TRUE means the key has been used and
    // should go no further.
    if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    ClientState* st = StateOf(hWndClient);
    if (st == nullptr || st->active == nullptr || !IsWindow(st->active) || !IsWindowEnabled(st->active))
        return FALSE;
    // Not under a modal dialog: its owner frame is disabled.
    if (!IsWindowEnabled(GetAncestor(hWndClient, GA_ROOT)))
        return FALSE;
    // GetKeyState is negative while a key is down, so this requires Ctrl down and Alt up.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return FALSE;
    UINT command = 0;
    switch (lpMsg->wParam) {
    case VK_F4:
        command = SC_CLOSE;
        break;
    case VK_F6:
    // Ctrl+Tab works like Ctrl+F6, and Shift reverses both.
    case VK_TAB:
        command = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW;
        break;
    default:
        return FALSE;
    }
    // Sent to the child and not handled here, so its own procedure sees the command first.
    // DefMDIChildProc then turns the two window commands into WM_MDINEXT for the client.
    SendMessage(st->active, WM_SYSCOMMAND, command, static_cast<LPARAM>(lpMsg->wParam));
    return TRUE;
}
