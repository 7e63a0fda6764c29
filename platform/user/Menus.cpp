/*
 * Keeps menus in a process-wide table of handles and works a window's menu bar on top of it. The
 * API calls turn a handle plus a command or position into an item, then read or edit that item in
 * place. Layout stores a rectangle in each bar item; drawing and hit-testing read these later, so
 * layout has to run first. Input enters through DefMenuBarProc, which starts a track in g_track,
 * and MenuBarTrackFilter steers it until a command is posted, a pop-up goes to the menu loop
 * handler, or the track is cancelled. Sent messages can change menus midway, so handles are looked
 * up again after them.
 */
#include "platform/user/Menus.h"

#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MenuDetail.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/UserDetail.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Item type and state bits as the MF_ flags spell them; MFT_/MFS_ share them.
constexpr UINT kTypeBits = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK |
                           MF_HELP | MFT_RADIOCHECK | MFT_RIGHTORDER;
// MF_POPUP and MF_BYPOSITION are in neither mask, so flags that only steer a call are not stored
// in an item by FillFromFlags.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

// An item is a pop-up when sub is set, not by a flag; MF_POPUP is added only when flags are
// reported. The bitmaps are plain handles that this code holds but does not delete.
struct Item {
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
    HMENU sub = nullptr;
    std::string text;
    ULONG_PTR data = 0;
    HBITMAP bitmap = nullptr;      // MFT_BITMAP items and MIIM_BITMAP
    HBITMAP checked = nullptr;
    HBITMAP unchecked = nullptr;
    // All zero until LayOutMenuBar has run, so an item inserted since the last layout is hit by no
    // point.
    RECT rect{};                   // bar layout, bar coordinates
};

// popup becomes true as soon as the menu is hung under an item and is not reset when it is taken
// out again; GetMenuItemRect refuses such menus.
struct Menu {
    bool popup = false;
    std::vector<Item> items;
    int barHeight = 0;
};

// The table owns the menus. Since each sits behind a unique_ptr, a Menu pointer stays valid while
// other menus come and go, until its own handle is destroyed.
std::map<HMENU, std::unique_ptr<Menu>>& Menus()
{
    static std::map<HMENU, std::unique_ptr<Menu>> menus;
    return menus;
}

// Handles count up and are never reused, so a stale handle names nothing.
HMENU NewMenu(bool popup)
{
    static ULONG_PTR next = 0x10000000;   // far from the control ids a popup window may hold
    // Stepped before use, so the first handle is 0x10000004 and null is not a key of the table.
    next += 4;
    auto h = reinterpret_cast<HMENU>(next);
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    Menus()[h] = std::move(m);
    return h;
}

// Null and stale handles both give nullptr, so callers need no separate null test. Do not keep the
// result across a SendMessage: the window may destroy the menu while handling it.
Menu* Find(HMENU h)
{
    auto it = Menus().find(h);
    return it != Menus().end() ? it->second.get() : nullptr;
}

// Destroys a menu and the pop-ups below it; an unknown handle is ignored.
void Destroy(HMENU h, int depth = 0)
{
    auto it = Menus().find(h);
    if (it == Menus().end() || depth > 64)
        return;
    // Taken out of the table before the children are visited: a menu that contains itself is no
    // longer found the second time, which ends the recursion.
    std::unique_ptr<Menu> m = std::move(it->second);
    Menus().erase(it);
    for (const Item& item : m->items) {
        if (item.sub != nullptr)
            Destroy(item.sub, depth + 1);
    }
}

// Where an item was found. menu can be a nested pop-up rather than the menu the caller asked
// about. It holds a position, so it goes stale once items are inserted or erased before it.
struct Found {
    Menu* menu = nullptr;
    HMENU handle = nullptr;
    int pos = -1;
    // Tests only the lower bound; the functions that fill pos have already checked it against the
    // item count.
    Item* item() const { return menu != nullptr && pos >= 0 ? &menu->items[static_cast<std::size_t>(pos)] : nullptr; }
};

// By command: the items of the menu, a pop-up's items before the pop-up
// itself (pop-ups carry an id only in the extended form).
Found FindById(HMENU h, UINT id, int depth = 0)
{
    Menu* m = Find(h);
    // Nothing is removed during a search, so here the depth cap alone ends a menu cycle.
    if (m == nullptr || depth > 64)
        return {};
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const Item& item = m->items[i];
        if (item.sub != nullptr) {
            Found inner = FindById(item.sub, id, depth + 1);
            if (inner.menu != nullptr)
                return inner;
            // The old calls give pop-ups id 0, so a search for 0 must pass over them. A plain item
            // with id 0, such as a separator, does match.
            if (item.id != 0 && item.id == id)
                return {m, h, static_cast<int>(i)};
        } else if (item.id == id) {
            return {m, h, static_cast<int>(i)};
        }
    }
    return {};
}

// By position only h itself is searched; by command the pop-ups below it are too. item is
// unsigned, so a -1 passed as a position is huge and fails the range test.
Found Locate(HMENU h, UINT item, bool byPosition)
{
    if (!byPosition)
        return FindById(h, item);
    Menu* m = Find(h);
    if (m == nullptr || item >= m->items.size())
        return {};
    return {m, h, static_cast<int>(item)};
}

// MF_ flags of the old calls into an item.
bool FillFromFlags(Item& item, UINT flags, UINT_PTR idNew, LPCSTR newItem)
{
    // The radio bit is dropped, since in the old flags the same value is MF_USECHECKBITMAPS. As
    // type is overwritten, ModifyMenu also clears a radio mark set earlier.
    item.type = flags & kTypeBits & ~MFT_RADIOCHECK;
    item.state = flags & kStateBits;
    // ModifyMenu passes a copy of a live item, so what its former content left must be cleared.
    // The check-mark bitmaps and the layout rectangle are left as they were.
    item.sub = nullptr;
    item.text.clear();
    item.bitmap = nullptr;
    item.data = 0;
    if ((flags & MF_POPUP) != 0) {
        item.sub = reinterpret_cast<HMENU>(idNew);
        // On failure the item is half filled; the callers pass a local one and drop it.
        if (Find(item.sub) == nullptr)
            return false;
        Find(item.sub)->popup = true;
        item.id = 0;
    } else {
        item.id = static_cast<UINT>(idNew);
    }
    // newItem is a bitmap handle, an owner-draw value or a string, depending on the flags. The
    // flags are tested first so that a handle is not read as text.
    if ((flags & MF_BITMAP) != 0)
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(newItem));
    else if ((flags & MF_OWNERDRAW) != 0)
        item.data = reinterpret_cast<ULONG_PTR>(newItem);
    else if ((flags & MF_SEPARATOR) == 0 && newItem != nullptr)
        item.text = newItem;
    return true;
}

// Builds the GetMenuState value. For a pop-up the item count goes in the second byte and the flags
// keep only their low byte: a grayed pop-up with 3 items gives (3 << 8) | 0x01 | 0x10 = 0x0311. A
// plain item returns its flags whole.
UINT PackedState(const Menu& owner, const Item& item)
{
    (void)owner;
    const UINT flags = item.type | item.state;
    if (item.sub != nullptr) {
        const Menu* sub = Find(item.sub);
        // A pop-up destroyed behind the item's back counts as empty.
        const UINT count = sub != nullptr ? static_cast<UINT>(sub->items.size()) : 0;
        return ((count & 0xFF) << 8) | ((flags | MF_POPUP) & 0xFF);
    }
    return flags;
}

// Turns a parsed template into live menus. Each pop-up is built by recursion before its item is
// added, and popup is true for everything below the top level.
HMENU Build(const std::vector<MenuItem>& items, bool ex, bool popup)
{
    HMENU h = NewMenu(popup);
    for (const MenuItem& src : items) {
        Item item;
        if (ex) {
            item.type = src.type;
            item.state = src.state;
        } else {
            item.type = src.flags & (MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP);
            // Narrower than kStateBits: MF_HILITE has the same value as the template end mark
            // MF_END, so the wide mask would turn an end mark left in the flags into a highlight.
            item.state = src.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        }
        item.id = src.id;
        item.text = src.text;
        if (src.IsPopup())
            item.sub = Build(src.children, ex, true);
        Find(h)->items.push_back(std::move(item));
    }
    return h;
}

// The length of a menu resource's bytes, walked as ParseMenuTemplate
// reads them (LoadMenuIndirect gets no size).
bool MeasureItems(const unsigned char* data, std::size_t& at, int depth)
{
    // 16 MiB; caps how far the walk may run from the start of data.
    constexpr std::size_t kLimit = std::size_t{1} << 24;
    if (depth > 32 || at + 2 > kLimit)
        return false;
    // A list starts with its item count, a 16-bit little-endian word.
    const std::size_t count = data[at] | (data[at + 1] << 8);
    at += 2;
    for (std::size_t i = 0; i < count; ++i) {
        // An item's fixed part is 20 bytes: 18, then a 2-byte text length.
        if (at + 20 > kLimit)
            return false;
        const unsigned flags = data[at] | (data[at + 1] << 8);
        at += 18;
        const std::size_t length = data[at] | (data[at + 1] << 8);
        // Steps over the length word and the text. With the list at offset 5 the first item starts
        // at 7, and a 5-byte text puts the next one at 7 + 18 + 2 + 5 = 32.
        at += 2 + length;
        // A pop-up's own list, count first, follows its text directly, so the recursion goes on
        // from the same cursor.
        if ((flags & MF_POPUP) != 0 && !MeasureItems(data, at, depth + 1))
            return false;
    }
    return true;
}

// ------------------------------------------------------------ the bar

constexpr int kItemPadding = 7;   // each side of a bar item's text

// Layout and drawing both take their font from here, which keeps the measured widths in step with
// the drawn text.
LOGFONT MenuFont()
{
    NONCLIENTMETRICS ncm{};
    // SystemParametersInfo tells the version of the structure by its size, so this must be set
    // before the call.
    ncm.cbSize = sizeof(ncm);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    return ncm.lfMenuFont;
}

// Width of one bar item in pixels. The menu font must already be selected into dc. A text 24
// pixels wide gives 24 + 2 * 7 = 38; a bitmap 20 wide gives 24, 2 pixels on each side.
int ItemWidth(CDC& dc, const Item& item)
{
    if ((item.type & MF_BITMAP) != 0 && item.bitmap != nullptr) {
        BITMAP bm{};
        if (GetObject(item.bitmap, sizeof(bm), &bm) != 0)
            return bm.bmWidth + 4;
    }
    if ((item.type & MF_OWNERDRAW) != 0)
        return GetSystemMetrics(SM_CYMENU);
    RECT r{0, 0, 0, 0};
    // Only the part before a tab is shown on the bar. Without a tab, find returns npos and substr
    // takes the whole text. DrawMenuBarInto cuts in the same way.
    const std::string shown = item.text.substr(0, item.text.find('\t'));
    dc.DrawText(shown.c_str(), static_cast<int>(shown.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left + 2 * kItemPadding;
}

// The bar the mouse or the keyboard is working on. The tracking is modeless
// (MenuBarTrackFilter sees the messages) so a held press can be inspected.
struct Track {
    // Null means nothing is being tracked.
    HWND hwnd = nullptr;
    HMENU menu = nullptr;
    // Position of the lit item, -1 for none.
    int item = -1;
    bool mouse = false;      // a press is held
    bool keyboard = false;   // F10/Alt highlight
    bool inLoop = false;     // the menu loop has a pop-up open
};
// There is one track for the whole process, so a new press ends the old track first.
Track g_track;
// True from the press of Alt until another key goes down or Alt is released.
bool g_altAlone = false;
user::detail::MenuLoopHandler g_handler = nullptr;
// Filled by GetSystemMenu on first use; an entry goes when its window is destroyed or the menu is
// reverted.
std::map<HWND, HMENU> g_systemMenus;

// Redraws the bar at once, without waiting for a paint. The highlight is read from g_track, so
// change g_track before calling this.
void DrawBar(HWND hwnd)
{
    HMENU menu = GetMenu(hwnd);
    if (menu == nullptr)
        return;
    const RECT bar = user::detail::MenuBarRectOf(hwnd);
    if (bar.bottom <= bar.top)
        return;
    HDC hdc = GetWindowDC(hwnd);
    if (hdc == nullptr)
        return;
    user::detail::DrawMenuBarInto(hwnd, menu, hdc, bar);
    ReleaseDC(hwnd, hdc);
}

// Goes from screen to window to bar coordinates. With the window at (100, 50) and the bar at (4,
// 23) inside it, the screen point (150, 80) becomes (46, 7).
int ItemAtScreen(HWND hwnd, HMENU menu, POINT screen)
{
    Menu* m = Find(menu);
    if (m == nullptr)
        return -1;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    const RECT bar = user::detail::MenuBarRectOf(hwnd);
    const POINT p{screen.x - wr.left - bar.left, screen.y - wr.top - bar.top};
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const RECT& r = m->items[i].rect;
        // Right and bottom edges are outside, so a point on the border of two neighbours belongs
        // to one of them only.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// Separators pass this test as well; Execute rules them out on its own.
bool Enabled(const Item& item) { return (item.state & (MF_GRAYED | MF_DISABLED)) == 0; }

// Tells the window which item is lit. A pop-up is named by position and a command by id: a pop-up
// at position 2 lit by the mouse sends flags 0x8000 | 0x10, so wParam is 0x80100002.
void SendMenuSelect(HWND hwnd, HMENU menu, int pos, UINT extra)
{
    Menu* m = Find(menu);
    if (m == nullptr || pos < 0 || pos >= static_cast<int>(m->items.size()))
        return;
    const Item& item = m->items[static_cast<std::size_t>(pos)];
    const UINT flags = ((item.type | item.state) & 0xFFFF) | extra | (item.sub != nullptr ? MF_POPUP : 0);
    const UINT idOrPos = item.sub != nullptr ? static_cast<UINT>(pos) : item.id;
    SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(idOrPos, flags), reinterpret_cast<LPARAM>(menu));
}

// Moves the highlight, doing nothing when it is already there. With -1 the highlight goes out and
// no WM_MENUSELECT is sent. The window may end the track while handling the message, so read
// g_track anew afterwards.
void Select(int pos, UINT extra)
{
    if (g_track.item == pos)
        return;
    g_track.item = pos;
    DrawBar(g_track.hwnd);
    if (pos >= 0)
        SendMenuSelect(g_track.hwnd, g_track.menu, pos, extra);
}

// Starts a track with no item lit, so that the Select that follows counts as a change. g_track is
// filled before the messages go out, and WM_INITMENU lets the window update its items before one
// is picked.
void Begin(HWND hwnd, HMENU menu, bool mouse)
{
    g_track = Track{hwnd, menu, -1, mouse, !mouse, false};
    // With the capture, moves and the release reach this window even outside it;
    // MenuBarTrackFilter takes a lost capture as the end of the track.
    if (mouse)
        SetCapture(hwnd);
    SendMessage(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
}

// Ends the track, if there is one; calling it twice does no harm.
void End()
{
    if (g_track.hwnd == nullptr)
        return;
    // Copied and cleared first, because the calls below can come back into this code. A nested End
    // then finds no track and returns, and the bar is redrawn without a highlight.
    const Track t = g_track;
    g_track = Track{};
    if (t.mouse && GetCapture() == t.hwnd)
        ReleaseCapture();
    if (IsWindow(t.hwnd)) {
        DrawBar(t.hwnd);
        // Flags of 0xFFFF with a null menu are how Windows reports that the menu has closed.
        SendMessage(t.hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        // Asked again, since the handler of the message before may have destroyed the window.
        if (IsWindow(t.hwnd))
            SendMessage(t.hwnd, WM_EXITMENULOOP, FALSE, 0);
    }
}

// A command item: the loop ends, then the command arrives as Windows posts it.
void Execute(HWND hwnd, HMENU menu, int pos)
{
    Menu* m = Find(menu);
    const bool ok = m != nullptr && pos >= 0 && pos < static_cast<int>(m->items.size());
    // A copy, because End sends messages and the window may change or destroy the menu while
    // handling them.
    const Item item = ok ? m->items[static_cast<std::size_t>(pos)] : Item{};
    End();
    // Choosing a pop-up, a disabled item or a separator here just closes the bar.
    if (!ok || item.sub != nullptr || !Enabled(item) || (item.type & MF_SEPARATOR) != 0)
        return;
    // Ids from 0xF000 up are the SC_ range: SC_CLOSE (0xF060) goes out as WM_SYSCOMMAND, an id
    // such as 100 as WM_COMMAND.
    if (item.id >= 0xF000)
        PostMessage(hwnd, WM_SYSCOMMAND, item.id, 0);
    else
        PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
}

// A pop-up item: initialised, then handed to the menu loop (if any).
void OpenPopup(HWND hwnd, HMENU menu, int pos, bool keyboard)
{
    Menu* m = Find(menu);
    if (m == nullptr || pos < 0 || pos >= static_cast<int>(m->items.size()))
        return End();
    // A copy again: the WM_INITMENUPOPUP handler is free to rebuild the menu, which would leave a
    // reference dangling.
    const Item item = m->items[static_cast<std::size_t>(pos)];
    SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item.sub), MAKELPARAM(pos, FALSE));
    // The window and the pop-up are both checked after the message, as either may be gone by now.
    if (g_handler != nullptr && IsWindow(hwnd) && IsMenu(item.sub)) {
        RECT r{};
        GetMenuItemRect(hwnd, menu, static_cast<UINT>(pos), &r);
        // While this is set, MenuBarTrackFilter lets messages through to the menu loop. End clears
        // it along with the rest of the track.
        g_track.inLoop = true;
        // The pop-up's top-left corner goes to the bottom-left corner of its bar item.
        g_handler(hwnd, item.sub, pos, POINT{r.left, r.bottom},
                  user::detail::kMenuLoopFromBar | (keyboard ? user::detail::kMenuLoopByKeyboard : 0));
    }
    End();
}

// Opens or executes an item of the tracked bar, so Begin must have run. If a message handler has
// ended the track meanwhile, g_track.menu is null, the lookup fails and End has nothing to do.
void Activate(int pos, bool keyboard)
{
    Menu* m = Find(g_track.menu);
    if (m == nullptr || pos < 0 || pos >= static_cast<int>(m->items.size()))
        return End();
    if (m->items[static_cast<std::size_t>(pos)].sub != nullptr)
        OpenPopup(g_track.hwnd, g_track.menu, pos, keyboard);
    else
        Execute(g_track.hwnd, g_track.menu, pos);
}

// Finds the item whose underlined letter is ch, ignoring case; with duplicates the first item
// wins. In "Save && E&xit" the doubled mark is skipped and the letter is x.
int MnemonicItem(HMENU menu, char ch)
{
    Menu* m = Find(menu);
    if (m == nullptr || ch == 0)
        return -1;
    const int want = std::tolower(static_cast<unsigned char>(ch));
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const std::string& t = m->items[i].text;
        // Stopping one short of the end keeps t[k + 1] in range, so a lone & at the end marks
        // nothing.
        for (std::size_t k = 0; k + 1 < t.size(); ++k) {
            if (t[k] != '&')
                continue;
            if (t[k + 1] == '&') {
                // Together with the loop's own step this passes both marks, so the second is not
                // taken for a mnemonic.
                ++k;
                continue;
            }
            if (std::tolower(static_cast<unsigned char>(t[k + 1])) == want)
                return static_cast<int>(i);
            // Only the first mnemonic of a text counts; go on with the next item.
            break;
        }
    }
    return -1;
}

// Carries out SC_KEYMENU. A space opens the system menu, 0 (Alt alone or F10) lights the first
// item, and another character is looked up as a mnemonic and then offered to the window.
void KeyMenu(HWND hwnd, char ch)
{
    HMENU menu = GetMenu(hwnd);
    if (ch == ' ') {
        // Alt+Space: the system menu, through the menu loop.
        HMENU sys = GetSystemMenu(hwnd, FALSE);
        if (g_handler != nullptr && sys != nullptr) {
            RECT wr;
            GetWindowRect(hwnd, &wr);
            // The TRUE in the high word marks the pop-up as the system menu. No track is begun for
            // it, as no bar item is involved.
            SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sys), MAKELPARAM(0, TRUE));
            g_handler(hwnd, sys, 0, POINT{wr.left, wr.top + GetSystemMetrics(SM_CYCAPTION)},
                      user::detail::kMenuLoopSystem | user::detail::kMenuLoopByKeyboard);
        }
        return;
    }
    if (ch == 0) {
        if (Find(menu) == nullptr || Find(menu)->items.empty())
            return;
        Begin(hwnd, menu, false);
        Select(0, 0);
        return;
    }
    const int pos = MnemonicItem(menu, ch);
    if (pos >= 0) {
        // Begin and Select come first because Activate works on g_track.
        Begin(hwnd, menu, false);
        Select(pos, 0);
        Activate(pos, true);
        return;
    }
    // No item has this letter, or there is no bar at all: the window decides. Its answer holds an
    // action in the high word and an item position in the low word, so position 2 with MNC_EXECUTE
    // lights item 2 and activates it.
    const LRESULT r = SendMessage(hwnd, WM_MENUCHAR, MAKEWPARAM(static_cast<unsigned char>(ch), 0),
                                  reinterpret_cast<LPARAM>(menu));
    const int action = HIWORD(r);
    // The position comes from the window, so it is checked against the menu as it stands after the
    // message.
    if ((action == MNC_EXECUTE || action == MNC_SELECT) && Find(menu) != nullptr &&
        LOWORD(r) < Find(menu)->items.size()) {
        Begin(hwnd, menu, false);
        Select(LOWORD(r), 0);
        if (action == MNC_EXECUTE)
            Activate(LOWORD(r), true);
    } else if (action == MNC_IGNORE) {
        MessageBeep(0);
    }
}

// Handles a key while the bar is in keyboard mode. True means the key is swallowed, which includes
// keys that do nothing here, so they do not reach the focused window.
bool KeyboardModeKey(UINT message, WPARAM wParam)
{
    Menu* m = Find(g_track.menu);
    const int count = m != nullptr ? static_cast<int>(m->items.size()) : 0;
    // The menu has died or been emptied. Leaving here also keeps the % count below from dividing
    // by zero.
    if (count == 0) {
        End();
        return false;
    }
    if (message == WM_CHAR || message == WM_SYSCHAR) {
        const int pos = MnemonicItem(g_track.menu, static_cast<char>(wParam));
        if (pos >= 0) {
            Select(pos, 0);
            Activate(pos, true);
        } else {
            MessageBeep(0);
        }
        return true;
    }
    // Swallowed so that the release of the key that opened the bar, such as F10, does not reach
    // the window.
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        return true;
    switch (wParam) {
    // Adding count keeps the value from going negative: with 4 items, left from 0 gives (0 + 4 -
    // 1) % 4 = 3, and right from 3 gives 0.
    case VK_LEFT: Select((g_track.item + count - 1) % count, 0); break;
    case VK_RIGHT: Select((g_track.item + 1) % count, 0); break;
    case VK_RETURN:
    case VK_DOWN:
    case VK_UP: Activate(g_track.item, true); break;
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10: End(); break;
    default: break;
    }
    return true;
}

}  // namespace

// ============================================================ menu objects

HMENU CreateMenu() { return NewMenu(false); }

HMENU CreatePopupMenu() { return NewMenu(true); }

// Pop-ups below the menu are destroyed too. A window or parent item still holding the handle is
// not touched; its handle simply no longer finds a menu.
BOOL DestroyMenu(HMENU hMenu)
{
    if (Find(hMenu) == nullptr)
        return FALSE;
    // Tracking ends while the menu still exists. End sends messages, and should one of them
    // destroy the menu, Destroy finds nothing and returns.
    if (g_track.menu == hMenu)
        End();
    Destroy(hMenu);
    return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return Find(hMenu) != nullptr ? TRUE : FALSE; }

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName)
{
    const void* data = nullptr;
    std::size_t size = 0;
    if (!AfxFindResourceData(hInstance, lpMenuName, RT_MENU, data, size))
        return nullptr;
    auto parsed = ParseMenuTemplate(static_cast<const unsigned char*>(data), size);
    return parsed ? Build(parsed->items, parsed->ex, false) : nullptr;
}

HMENU LoadMenuIndirect(const void* lpMenuTemplate)
{
    if (lpMenuTemplate == nullptr)
        return nullptr;
    const auto* data = static_cast<const unsigned char*>(lpMenuTemplate);
    if (data[0] > 1)
        return nullptr;
    // The item list begins at offset 5. size starts there as the cursor and ends as the total
    // length, so a template without items measures 5 + 2 = 7 bytes.
    std::size_t size = 5;
    if (!MeasureItems(data, size, 0))
        return nullptr;
    auto parsed = ParseMenuTemplate(data, size);
    return parsed ? Build(parsed->items, parsed->ex, false) : nullptr;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    Menu* m = Find(hMenu);
    if (m == nullptr)
        return FALSE;
    Item item;
    // The item is completed before the menu is touched, so a failed call leaves the menu
    // unchanged.
    if (!FillFromFlags(item, uFlags, uIDNewItem, lpNewItem))
        return FALSE;
    m->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    Item item;
    if (Find(hMenu) == nullptr || !FillFromFlags(item, uFlags, uIDNewItem, lpNewItem))
        return FALSE;
    if ((uFlags & MF_BYPOSITION) != 0) {
        Menu* m = Find(hMenu);
        // Past the end (or -1): appended.
        const std::size_t at = std::min<std::size_t>(uPosition, m->items.size());
        m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return TRUE;
    }
    // By command the new item goes in front of the one found, in that item's own menu, which may
    // be a pop-up below hMenu. Unlike a position past the end, an unknown command fails.
    Found f = FindById(hMenu, uPosition);
    if (f.menu == nullptr)
        return FALSE;
    f.menu->items.insert(f.menu->items.begin() + f.pos, std::move(item));
    return TRUE;
}

BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    Found f = Locate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0);
    if (f.menu == nullptr)
        return FALSE;
    // Edited as a copy, so that a failed call leaves the live item alone and the check-mark
    // bitmaps carry over.
    Item item = *f.item();
    // Kept for the end: the old pop-up is destroyed unless the caller passes the same handle
    // again.
    const HMENU oldSub = item.sub;
    if (!FillFromFlags(item, uFlags, uIDNewItem, lpNewItem))
        return FALSE;
    f = Locate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0);
    if (f.menu == nullptr)
        return FALSE;
    *f.item() = std::move(item);
    // The replaced pop-up goes, as on Windows.
    if (oldSub != nullptr && oldSub != f.item()->sub)
        Destroy(oldSub);
    return TRUE;
}

// Takes the item out but leaves its pop-up alive. The caller then has to attach that pop-up
// elsewhere or destroy it; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    Found f = Locate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0);
    if (f.menu == nullptr)
        return FALSE;
    f.menu->items.erase(f.menu->items.begin() + f.pos);
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags)
{
    Found f = Locate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0);
    if (f.menu == nullptr)
        return FALSE;
    // Read before the erase, which makes the item's address invalid.
    const HMENU sub = f.item()->sub;
    f.menu->items.erase(f.menu->items.begin() + f.pos);
    if (sub != nullptr)
        Destroy(sub);
    return TRUE;
}

namespace {

// Copies the fields that fMask names into item. The one check that can fail comes first, before
// anything is changed. MIIM_TYPE is applied before MIIM_FTYPE, MIIM_STRING and MIIM_BITMAP, so
// these win when several are given.
bool ApplyInfo(Item& item, const MENUITEMINFO& mi)
{
    if ((mi.fMask & MIIM_SUBMENU) != 0) {
        if (mi.hSubMenu != nullptr && Find(mi.hSubMenu) == nullptr)
            return false;
        // A null handle turns the item back into a plain one. The former pop-up is not destroyed
        // here, in contrast to ModifyMenu.
        item.sub = mi.hSubMenu;
        if (item.sub != nullptr)
            Find(item.sub)->popup = true;
    }
    // Type and content change together; dwTypeData is a bitmap handle or a string, depending on
    // fType.
    if ((mi.fMask & MIIM_TYPE) != 0) {
        item.type = mi.fType;
        item.text.clear();
        item.bitmap = nullptr;
        if ((mi.fType & MFT_BITMAP) != 0)
            item.bitmap = reinterpret_cast<HBITMAP>(mi.dwTypeData);
        else if ((mi.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)) == 0 && mi.dwTypeData != nullptr)
            item.text = mi.dwTypeData;
    }
    // The bitmap bit stays as the item had it: type MFT_BITMAP (0x4) with an fType of
    // MFT_RADIOCHECK (0x200) becomes 0x204.
    if ((mi.fMask & MIIM_FTYPE) != 0)
        item.type = (mi.fType & ~MFT_BITMAP) | (item.type & MFT_BITMAP);
    if ((mi.fMask & MIIM_STRING) != 0)
        item.text = mi.dwTypeData != nullptr ? mi.dwTypeData : "";
    if ((mi.fMask & MIIM_BITMAP) != 0)
        item.bitmap = mi.hbmpItem;
    if ((mi.fMask & MIIM_STATE) != 0)
        item.state = mi.fState & kStateBits;
    if ((mi.fMask & MIIM_ID) != 0)
        item.id = mi.wID;
    if ((mi.fMask & MIIM_CHECKMARKS) != 0) {
        item.checked = mi.hbmpChecked;
        item.unchecked = mi.hbmpUnchecked;
    }
    if ((mi.fMask & MIIM_DATA) != 0)
        item.data = mi.dwItemData;
    return true;
}

}  // namespace

BOOL InsertMenuItem(HMENU hMenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmi)
{
    Menu* m = Find(hMenu);
    if (m == nullptr || lpmi == nullptr)
        return FALSE;
    Item added;
    if (!ApplyInfo(added, *lpmi))
        return FALSE;
    if (fByPosition) {
        // A position past the end appends: with 3 items, 0xFFFFFFFF becomes 3.
        const std::size_t at = std::min<std::size_t>(item, m->items.size());
        m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
        return TRUE;
    }
    Found f = FindById(hMenu, item);
    if (f.menu == nullptr)
        return FALSE;
    f.menu->items.insert(f.menu->items.begin() + f.pos, std::move(added));
    return TRUE;
}

// Fills only the fields named in fMask and leaves the others as the caller set them.
BOOL GetMenuItemInfo(HMENU hMenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii)
{
    Found f = Locate(hMenu, item, fByPosition != FALSE);
    if (f.menu == nullptr || lpmii == nullptr)
        return FALSE;
    const Item& it = *f.item();
    MENUITEMINFO& mi = *lpmii;
    if ((mi.fMask & (MIIM_TYPE | MIIM_FTYPE)) != 0)
        mi.fType = it.type;
    if ((mi.fMask & MIIM_STATE) != 0)
        mi.fState = it.state;
    if ((mi.fMask & MIIM_ID) != 0)
        mi.wID = it.id;
    if ((mi.fMask & MIIM_SUBMENU) != 0)
        mi.hSubMenu = it.sub;
    if ((mi.fMask & MIIM_CHECKMARKS) != 0) {
        mi.hbmpChecked = it.checked;
        mi.hbmpUnchecked = it.unchecked;
    }
    if ((mi.fMask & MIIM_DATA) != 0)
        mi.dwItemData = it.data;
    if ((mi.fMask & MIIM_BITMAP) != 0)
        mi.hbmpItem = it.bitmap;
    // For a bitmap item the handle itself is returned in dwTypeData; no text is copied.
    if ((mi.fMask & MIIM_TYPE) != 0 && (it.type & MFT_BITMAP) != 0) {
        mi.dwTypeData = reinterpret_cast<LPSTR>(it.bitmap);
    } else if ((mi.fMask & (MIIM_TYPE | MIIM_STRING)) != 0) {
        // Without a buffer only the length is told.
        if (mi.dwTypeData == nullptr || mi.cch == 0) {
            // The terminator is not counted, so a buffer for the text needs cch + 1 characters on
            // the next call.
            mi.cch = static_cast<UINT>(it.text.size());
        } else {
            // One place is kept for the terminator: "&File" with cch 4 yields "&Fi" and sets cch
            // to 3.
            const std::size_t n = std::min<std::size_t>(it.text.size(), mi.cch - 1);
            std::memcpy(mi.dwTypeData, it.text.data(), n);
            mi.dwTypeData[n] = '\0';
            mi.cch = static_cast<UINT>(n);
        }
    }
    return TRUE;
}

// Changes a copy and stores it only on success. Nothing is redrawn, so after changing a bar item
// the caller still has to call DrawMenuBar.
BOOL SetMenuItemInfo(HMENU hMenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmii)
{
    Found f = Locate(hMenu, item, fByPosition != FALSE);
    if (f.menu == nullptr || lpmii == nullptr)
        return FALSE;
    Item changed = *f.item();
    if (!ApplyInfo(changed, *lpmii))
        return FALSE;
    *f.item() = std::move(changed);
    return TRUE;
}

// -1 stands for a dead handle; an empty menu gives 0.
int GetMenuItemCount(HMENU hMenu)
{
    Menu* m = Find(hMenu);
    return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

// -1 means either a pop-up or a bad position; GetSubMenu tells a pop-up from the rest.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    Menu* m = Find(hMenu);
    if (m == nullptr || nPos < 0 || nPos >= static_cast<int>(m->items.size()))
        return static_cast<UINT>(-1);
    const Item& item = m->items[static_cast<std::size_t>(nPos)];
    return item.sub != nullptr ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    Menu* m = Find(hMenu);
    if (m == nullptr || nPos < 0 || nPos >= static_cast<int>(m->items.size()))
        return nullptr;
    return m->items[static_cast<std::size_t>(nPos)].sub;
}

// Returns the raw text with its & marks and any shortcut after the tab. Without a buffer it
// returns the full length; with one, cchMax includes the terminator, so "&Open" with cchMax 4
// gives "&Op" and returns 3.
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    Found f = Locate(hMenu, uIDItem, (flags & MF_BYPOSITION) != 0);
    if (f.menu == nullptr) {
        if (lpString != nullptr && cchMax > 0)
            lpString[0] = '\0';
        return 0;
    }
    const std::string& text = f.item()->text;
    if (lpString == nullptr || cchMax <= 0)
        return static_cast<int>(text.size());
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(cchMax - 1));
    std::memcpy(lpString, text.data(), n);
    lpString[n] = '\0';
    return static_cast<int>(n);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    Found f = Locate(hMenu, uId, (uFlags & MF_BYPOSITION) != 0);
    if (f.menu == nullptr)
        return static_cast<UINT>(-1);
    return PackedState(*f.menu, *f.item());
}

// Returns the former check bit, or -1 when there is no such item; 0 therefore means found but
// unchecked.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    Found f = Locate(hMenu, uIDCheckItem, (uCheck & MF_BYPOSITION) != 0);
    if (f.menu == nullptr)
        return static_cast<DWORD>(-1);
    Item& item = *f.item();
    const DWORD old = item.state & MF_CHECKED;
    item.state = (item.state & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return old;
}

// Replaces both bits at once, so MF_ENABLED, which is 0, clears them. Returns the former bits, or
// -1 for a missing item.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    Found f = Locate(hMenu, uIDEnableItem, (uEnable & MF_BYPOSITION) != 0);
    if (f.menu == nullptr)
        return -1;
    Item& item = *f.item();
    const UINT old = item.state & (MF_GRAYED | MF_DISABLED);
    item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

// Checks one item of a range and unchecks the others. With ids 10 to 12 and 11 checked, a call for
// 12 unchecks 10 and 11, then checks 12 and gives it the radio mark.
BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags)
{
    if (first > last)
        return FALSE;
    if ((flags & MF_BYPOSITION) != 0) {
        Menu* m = Find(hMenu);
        // The whole range is tested before the first write, so a refused call changes nothing.
        if (m == nullptr || last >= m->items.size() || check < first || check > last)
            return FALSE;
        for (UINT i = first; i <= last; ++i) {
            Item& item = m->items[i];
            item.state &= ~MF_CHECKED;
            if (i == check)
                item.state |= MF_CHECKED;
            item.type |= i == check ? MFT_RADIOCHECK : 0;
        }
        return TRUE;
    }
    // By command: the range is looked for in the menu that holds the item.
    Found f = FindById(hMenu, check);
    if (f.menu == nullptr || check < first || check > last)
        return FALSE;
    for (Item& item : f.menu->items) {
        // Pop-ups are left out even when their id lies in the range, and so are separators with id
        // 0 unless first is 0.
        if (item.sub != nullptr || item.id < first || item.id > last)
            continue;
        item.state &= ~MF_CHECKED;
        if (item.id == check) {
            item.state |= MF_CHECKED;
            item.type |= MFT_RADIOCHECK;
        }
    }
    return TRUE;
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    Menu* m = Find(hMenu);
    if (m == nullptr)
        return FALSE;
    // Stays -1 when uItem is -1; the last loop then clears the old default and sets no new one.
    int pos = -1;
    if (uItem != static_cast<UINT>(-1)) {
        if (fByPos != 0) {
            if (uItem >= m->items.size())
                return FALSE;
            pos = static_cast<int>(uItem);
        } else {
            // Only this menu's own items can be its default.
            for (std::size_t i = 0; i < m->items.size() && pos < 0; ++i) {
                if (m->items[i].id == uItem)
                    pos = static_cast<int>(i);
            }
            if (pos < 0)
                return FALSE;
        }
    }
    // One pass clears and sets, so the menu ends up with at most one default item.
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        m->items[i].state &= ~MF_DEFAULT;
        if (static_cast<int>(i) == pos)
            m->items[i].state |= MF_DEFAULT;
    }
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags)
{
    Menu* m = Find(hMenu);
    if (m == nullptr)
        return static_cast<UINT>(-1);
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const Item& item = m->items[i];
        if ((item.state & MF_DEFAULT) == 0)
            continue;
        // A disabled default ends the search with -1 unless the caller accepts disabled items.
        if (!Enabled(item) && (gmdiFlags & GMDI_USEDISABLED) == 0)
            return static_cast<UINT>(-1);
        // The pop-up's own default is preferred, and the pop-up item itself is the answer when it
        // has none. A position returned from inside counts within that pop-up, not within hMenu.
        if (item.sub != nullptr && (gmdiFlags & GMDI_GOINTOPOPUPS) != 0) {
            const UINT inner = GetMenuDefaultItem(item.sub, fByPos, gmdiFlags);
            if (inner != static_cast<UINT>(-1))
                return inner;
        }
        return fByPos != 0 ? static_cast<UINT>(i) : item.id;
    }
    return static_cast<UINT>(-1);
}

// Both handles are replaced, so pass the one to keep again. The bitmaps are not deleted with the
// menu and remain the caller's to free.
BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked, HBITMAP hBitmapChecked)
{
    Found f = Locate(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0);
    if (f.menu == nullptr)
        return FALSE;
    f.item()->unchecked = hBitmapUnchecked;
    f.item()->checked = hBitmapChecked;
    return TRUE;
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem)
{
    Menu* m = Find(hMenu);
    if (m == nullptr || lprcItem == nullptr || uItem >= m->items.size() || m->popup)
        return FALSE;
    // Bar items only: pop-ups are laid out by the menu loop that shows them.
    if (hWnd == nullptr || GetMenu(hWnd) != hMenu)
        return FALSE;
    // The reverse of ItemAtScreen: an item 38 pixels into a bar that lies 4 pixels inside a window
    // at x = 100 starts at 142 on the screen.
    RECT wr;
    GetWindowRect(hWnd, &wr);
    const RECT bar = user::detail::MenuBarRectOf(hWnd);
    const RECT& r = m->items[uItem].rect;
    *lprcItem = RECT{wr.left + bar.left + r.left, wr.top + bar.top + r.top, wr.left + bar.left + r.right,
                     wr.top + bar.top + r.bottom};
    return TRUE;
}

// ============================================================ the window's bar

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    // A child window keeps its control id in the slot that holds a top-level window's menu, so
    // children are refused; GetMenu makes the same test.
    if (!IsWindow(hWnd) || (GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return FALSE;
    if (hMenu != nullptr && Find(hMenu) == nullptr)
        return FALSE;
    // Ended before the switch, while the window still has the menu being tracked.
    if (g_track.hwnd == hWnd)
        End();
    // The former menu is only detached, not destroyed; the caller keeps it.
    SetWindowLongPtr(hWnd, GWLP_ID, reinterpret_cast<LONG_PTR>(hMenu));
    // The bar's height changes the client: the frame is recalculated.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Returns the stored handle without looking it up, so it may name a destroyed menu; code here
// passes it through Find before use.
HMENU GetMenu(HWND hWnd)
{
    if (!IsWindow(hWnd) || (GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return nullptr;
    return reinterpret_cast<HMENU>(GetWindowLongPtr(hWnd, GWLP_ID));
}

BOOL DrawMenuBar(HWND hWnd)
{
    if (GetMenu(hWnd) == nullptr)
        return FALSE;
    // Asks for a new frame, not just a repaint, because changed texts can alter the number of rows
    // and with it the bar's height.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    if (!IsWindow(hWnd))
        return nullptr;
    // The static makes this run once, on the first call with a live window. From then on a
    // destroyed window takes its system menu with it.
    static const bool listening = [] {
        user::detail::AddDestroyListener([](HWND gone) {
            auto it = g_systemMenus.find(gone);
            if (it != g_systemMenus.end()) {
                Destroy(it->second);
                g_systemMenus.erase(it);
            }
        });
        return true;
    }();
    (void)listening;
    auto it = g_systemMenus.find(hWnd);
    // Reverting only drops the window's copy and returns null; the next call without bRevert
    // builds a fresh one.
    if (bRevert) {
        if (it != g_systemMenus.end()) {
            Destroy(it->second);
            g_systemMenus.erase(it);
        }
        return nullptr;
    }
    // The program may have destroyed the cached menu itself, so the handle is checked; a dead one
    // is replaced below.
    if (it != g_systemMenus.end() && Find(it->second) != nullptr)
        return it->second;
    HMENU sys = CreatePopupMenu();
    AppendMenu(sys, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(sys, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(sys, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(sys, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(sys, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(sys, MF_SEPARATOR, 0, nullptr);
    AppendMenu(sys, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(sys, SC_CLOSE, FALSE);
    g_systemMenus[hWnd] = sys;
    return sys;
}

// ============================================================ window manager's share

namespace user::detail {

void SetMenuLoopHandler(MenuLoopHandler handler) { g_handler = handler; }

MenuLoopHandler GetMenuLoopHandler() { return g_handler; }

void SetMenuBarTrackedItem(HWND hwnd, int pos)
{
    if (g_track.hwnd != hwnd || g_track.item == pos)
        return;
    g_track.item = pos;
    DrawBar(hwnd);
}

int LayOutMenuBar(HMENU menu, int barWidth)
{
    Menu* m = Find(menu);
    if (m == nullptr)
        return 0;
    const int rowHeight = GetSystemMetrics(SM_CYMENU);
    // Text is measured on a memory DC, so the layout needs no window.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const LOGFONT lf = MenuFont();
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    int x = 0;
    int row = 0;
    std::size_t rowStart = 0;
    // Right-justified items (MF_HELP) and all after them go to the row's
    // right end.
    auto justify = [&](std::size_t end) {
        std::size_t from = end;
        for (std::size_t i = rowStart; i < end; ++i) {
            if ((m->items[i].type & MF_HELP) != 0) {
                from = i;
                break;
            }
        }
        if (from == end)
            return;
        // The gap between the row's last item and the bar's right edge. In a bar 200 wide whose
        // last item spans 90 to 120 the shift is 80, and that item moves to 170 to 200.
        const int shift = barWidth - m->items[end - 1].rect.right;
        if (shift <= 0)
            return;
        for (std::size_t i = from; i < end; ++i) {
            m->items[i].rect.left += shift;
            m->items[i].rect.right += shift;
        }
    };
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        Item& item = m->items[i];
        const int cx = ItemWidth(dc, item);
        // A row wraps when the item does not fit, as Windows wraps its bar.
        const bool breakHere = (item.type & (MF_MENUBARBREAK | MF_MENUBREAK)) != 0;
        // The test x > 0 gives an item wider than the bar a row of its own instead of leaving an
        // empty row before it. With a width of 100 and items of 40, 50 and 30, the third wraps
        // because 90 + 30 > 100.
        if (x > 0 && (x + cx > barWidth || breakHere)) {
            // The finished row is justified before rowStart moves on; i is one past its last item.
            justify(i);
            ++row;
            x = 0;
            rowStart = i;
        }
        item.rect = RECT{x, row * rowHeight, x + cx, (row + 1) * rowHeight};
        x += cx;
    }
    // The loop justifies a row only when the next one begins, so the last row is done here. For an
    // empty menu justify returns before it looks at an item.
    justify(m->items.size());
    // The font must be out of the DC before its CFont is destroyed at the end of the function.
    dc.SelectObject(old);
    // An empty menu still gets the height of one row.
    m->barHeight = (row + 1) * rowHeight;
    return m->barHeight;
}

int MenuBarHeight(HMENU menu)
{
    Menu* m = Find(menu);
    return m != nullptr ? m->barHeight : 0;
}

void DrawMenuBarInto(HWND hwnd, HMENU menu, HDC windowDC, const RECT& bar)
{
    Menu* m = Find(menu);
    if (m == nullptr || windowDC == nullptr)
        return;
    CDC dc;
    // The wrapper only borrows the caller's DC. Detach at the end keeps the CDC destructor from
    // deleting it, so do not return in between.
    dc.Attach(windowDC);
    // RestoreDC undoes the clipping, colours and background mode set below, so the caller gets its
    // DC back as it was.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&bar);
    dc.FillSolidRect(&bar, GetSysColor(COLOR_MENU));
    const LOGFONT lf = MenuFont();
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const bool tracked = g_track.hwnd == hwnd && g_track.menu == menu;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const Item& item = m->items[i];
        // A copy, so that moving it into window coordinates leaves the stored layout alone.
        RECT r = item.rect;
        OffsetRect(&r, bar.left, bar.top);
        const bool lit = tracked && g_track.item == static_cast<int>(i);
        // Classic: sunken while the mouse holds the item, raised from the keyboard.
        if (lit && g_track.mouse)
            dc.Draw3dRect(&r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        else if (lit)
            dc.Draw3dRect(&r, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
        // Shifted after the edge is drawn: the content moves with the press while the edge stays
        // in place.
        if (lit && g_track.mouse)
            OffsetRect(&r, 1, 1);
        if ((item.type & MF_BITMAP) != 0 && item.bitmap != nullptr) {
            CDC mem;
            mem.CreateCompatibleDC(&dc);
            CBitmap* oldBmp = mem.SelectObject(CBitmap::FromHandle(item.bitmap));
            BITMAP bm{};
            GetObject(item.bitmap, sizeof(bm), &bm);
            // The 2 pixels on the left match the 4 that ItemWidth adds. Vertically the bitmap is
            // centred: 13 pixels high in a row of 19, it starts (19 - 13) / 2 = 3 down.
            dc.BitBlt(r.left + 2, r.top + (r.bottom - r.top - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, &mem, 0,
                      0, SRCCOPY);
            // The bitmap must leave the memory DC before that DC goes, since it belongs to the
            // item's owner and can be selected into only one DC at a time.
            mem.SelectObject(oldBmp);
            continue;
        }
        const std::string shown = item.text.substr(0, item.text.find('\t'));
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (Enabled(item)) {
            dc.SetTextColor(GetSysColor(COLOR_MENUTEXT));
            dc.DrawText(shown.c_str(), static_cast<int>(shown.size()), &r, format);
        } else {
            // Classic etched grey: a light copy below right, the shadow on top.
            RECT etch = r;
            OffsetRect(&etch, 1, 1);
            dc.SetTextColor(GetSysColor(COLOR_3DHIGHLIGHT));
            dc.DrawText(shown.c_str(), static_cast<int>(shown.size()), &etch, format);
            dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
            dc.DrawText(shown.c_str(), static_cast<int>(shown.size()), &r, format);
        }
    }
    dc.SelectObject(old);
    dc.RestoreDC(saved);
    dc.Detach();
}

bool DefMenuBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {   // a quick second press is a press all the same
        if (wParam != HTMENU)
            return false;
        HMENU menu = GetMenu(hwnd);
        if (Find(menu) == nullptr)
            return false;
        End();
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        Begin(hwnd, menu, true);
        // Hit-tested after Begin, because the window may have changed its items in answer to
        // WM_INITMENU.
        const int pos = ItemAtScreen(hwnd, menu, pt);
        Select(pos, MF_MOUSESELECT);
        // A pop-up opens on the press; a command item waits for the button's release, which
        // MenuBarTrackFilter sees.
        if (pos >= 0 && Find(menu)->items[static_cast<std::size_t>(pos)].sub != nullptr)
            OpenPopup(hwnd, menu, pos, false);
        *result = 0;
        return true;
    }
    case WM_SYSCHAR: {
        // Alt+key goes to the top-level window's bar; Tab and Esc belong to
        // the window switcher.
        if ((lParam & (1 << 29)) == 0 || wParam == VK_TAB || wParam == VK_ESCAPE)
            return false;
        // The key arrives at the focused window, often a child, while the bar belongs to its root.
        HWND top = GetAncestor(hwnd, GA_ROOT);
        SendMessage(top != nullptr ? top : hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        *result = 0;
        return true;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) != SC_KEYMENU)
            return false;
        KeyMenu(hwnd, static_cast<char>(lParam));
        *result = 0;
        return true;
    case WM_SYSKEYDOWN:
        // Bit 30 of lParam is set on auto-repeat. Holding Alt down therefore cannot set the flag
        // again after another key has cleared it.
        if (wParam == VK_MENU) {
            // Alt alone (released with nothing between) opens the bar.
            if ((lParam & (1 << 30)) == 0)
                g_altAlone = true;
            return false;
        }
        // Another key went down while Alt was held, so releasing Alt must not open the bar.
        g_altAlone = false;
        if (wParam == VK_F10) {
            HWND top = GetAncestor(hwnd, GA_ROOT);
            SendMessage(top != nullptr ? top : hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
            *result = 0;
            return true;
        }
        return false;
    case WM_SYSKEYUP:
    case WM_KEYUP:
        if (wParam == VK_MENU && g_altAlone) {
            g_altAlone = false;
            HWND top = GetAncestor(hwnd, GA_ROOT);
            SendMessage(top != nullptr ? top : hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
            *result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool MenuBarTrackFilter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    // Done here as well, because a key press the window handles itself does not reach
    // DefMenuBarProc.
    if (keyDown && wParam != VK_MENU)
        g_altAlone = false;
    if (g_track.hwnd == nullptr || g_track.inLoop)
        return false;
    const bool clientMouse = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
    const bool ncMouse = message >= WM_NCMOUSEMOVE && message <= 0x00A9;   // through WM_NCMBUTTONDBLCLK
    if (g_track.mouse) {
        if (hwnd != g_track.hwnd || (!clientMouse && !ncMouse))
            return false;
        // Something else took the capture: the track ends and this message goes on to its window.
        if (GetCapture() != g_track.hwnd) {
            End();
            return false;
        }
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Client messages carry client coordinates, non-client ones already carry screen
        // coordinates, so only the former are converted.
        if (clientMouse)
            ClientToScreen(hwnd, &screen);
        const int pos = ItemAtScreen(g_track.hwnd, g_track.menu, screen);
        switch (message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            // Compared before Select, which overwrites the tracked item. A pop-up is thus opened
            // only on entering its item, not on each move within it.
            if (pos != g_track.item) {
                Select(pos, MF_MOUSESELECT);
                if (pos >= 0 && g_handler != nullptr && Find(g_track.menu) != nullptr &&
                    Find(g_track.menu)->items[static_cast<std::size_t>(pos)].sub != nullptr)
                    OpenPopup(g_track.hwnd, g_track.menu, pos, false);
            }
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            // The command runs only if the button is released over the lit item; elsewhere the
            // press is cancelled.
            if (pos >= 0 && pos == g_track.item)
                Execute(g_track.hwnd, g_track.menu, pos);
            else
                End();
            break;
        default:
            break;
        }
        return true;
    }
    // Keyboard mode: the keys of the bar's window and of what lies in it.
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (root != g_track.hwnd && hwnd != g_track.hwnd)
        return false;
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
        message == WM_NCRBUTTONDOWN) {
        // A click leaves keyboard mode but is passed on, so it still does its work in the window.
        End();
        return false;
    }
    const bool key = keyDown || message == WM_KEYUP || message == WM_SYSKEYUP || message == WM_CHAR ||
                     message == WM_SYSCHAR;
    if (!key)
        return false;
    return KeyboardModeKey(message, wParam);
}

void DestroyWindowMenu(HWND hwnd, HMENU menu)
{
    // Dropped without End, which would redraw the bar and send messages to a window that is being
    // destroyed.
    if (g_track.hwnd == hwnd)
        g_track = Track{};
    // A null menu, for a window without a bar, finds nothing in the table and is ignored.
    Destroy(menu);
}

}  // namespace user::detail
