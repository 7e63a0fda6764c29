/*
 * Exercises the menu functions on three levels: menu handles without a window, menus loaded from
 * resource bytes, and the bar of a real window on a headless display. The window tests inject
 * mouse or key input, pump the queue until it is idle, and then compare what FrameProc wrote to
 * g_log, so a log read before pumping would miss queued work. The fixture resets the log, the menu
 * loop handler and the input state before each test, because these are shared globals. Ownership
 * of menus is part of what is tested: a bar takes its pop-ups along when destroyed, and a window
 * takes the menu it shows.
 */
#include "platform/user/Menus.h"

#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MenuDetail.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The fixed underlying type lets the ids be passed and compared as UINT without casts. The VIEW
// ids must stay consecutive, because the radio test passes the first and last of them as a range;
// MakeBar also uses ID_VIEW_A for its grey Stop item.
enum : UINT {
    ID_NEW = 100,
    ID_OPEN = 101,
    ID_EXIT = 102,
    ID_CUT = 200,
    ID_COPY = 201,
    ID_VIEW_A = 300,
    ID_VIEW_B = 301,
    ID_VIEW_C = 302,
    ID_RUN = 400,
    ID_ABOUT = 500,
};

struct Logged {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Holds messages in order of arrival for every window of the test class, so a child of that class
// writes here as well as its frame.
std::vector<Logged> g_log;
// The answer to WM_MENUCHAR: an MNC_ action in the high word and an item position in the low word.
// Zero means the key is ignored.
LRESULT g_menuCharAnswer = 0;

// Limits the log to messages about menus, commands and size. The tests compare whole sequences,
// which paint or mouse messages in between would upset.
bool Logs(UINT m)
{
    switch (m) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_COMMAND:
    case WM_MENUCHAR:
    case WM_SIZE:
    case WM_SYSCOMMAND:
        return true;
    default:
        return false;
    }
}

// The message is logged before DefWindowProc runs, since that call can send further messages, and
// these would otherwise stand ahead of the one that caused them. WM_MENUCHAR is answered from the
// global and does not reach the default handling.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Logs(message))
        g_log.push_back(Logged{message, wParam, lParam});
    if (message == WM_MENUCHAR)
        return g_menuCharAnswer;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// An empty filter means no filter: the whole log is returned. With a filter the order of arrival
// is kept, so sequences can still be compared.
std::vector<UINT> Messages(const std::vector<UINT>& only = {})
{
    std::vector<UINT> out;
    for (const Logged& l : g_log) {
        if (only.empty() || std::find(only.begin(), only.end(), l.message) != only.end())
            out.push_back(l.message);
    }
    return out;
}

// Returns the full wParam and not just the id, so the comparisons also prove that the high word is
// 0, the mark of a command from a menu.
std::vector<WPARAM> Commands()
{
    std::vector<WPARAM> out;
    for (const Logged& l : g_log) {
        if (l.message == WM_COMMAND)
            out.push_back(l.wParam);
    }
    return out;
}

// File (New, Open, -, Exit), Edit (Cut grey, Copy), Run (a command on the
// bar itself), Help at the right end.
HMENU MakeBar(HMENU* filePopup = nullptr)
{
    // Once appended, the pop-ups belong to the bar and go with DestroyMenu(bar). The handle given
    // back through filePopup is therefore borrowed, unless a test removes File from the bar first.
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, ID_NEW, "&New\tCtrl+N");
    AppendMenu(file, MF_STRING, ID_OPEN, "&Open...");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, ID_EXIT, "E&xit");
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING | MF_GRAYED, ID_CUT, "Cu&t");
    AppendMenu(edit, MF_STRING, ID_COPY, "&Copy");
    HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, ID_ABOUT, "&About");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    AppendMenu(bar, MF_STRING, ID_RUN, "&Run");
    // Position 3 is a grey command directly on the bar, which the tests click to see that no
    // command comes and draw to see the grey text.
    AppendMenu(bar, MF_STRING | MF_GRAYED, ID_VIEW_A, "&Stop");
    AppendMenu(bar, MF_POPUP | MF_HELP, reinterpret_cast<UINT_PTR>(help), "&Help");
    if (filePopup != nullptr)
        *filePopup = file;
    return bar;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Gives the rectangle in screen coordinates, as the injected mouse input needs. EXPECT is used
// because the ASSERT macros return without a value and cannot stand in a function that returns
// one. Ask again after a resize, since the bar may have wrapped.
RECT ItemRect(HWND hwnd, UINT pos)
{
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(hwnd, GetMenu(hwnd), pos, &r));
    return r;
}

// ------------------------------------------------------------ menu objects

TEST(MenuObjects, ItemsAnswerIdsStringsAndPackedStates)
{
    HMENU file = nullptr;
    HMENU bar = MakeBar(&file);
    ASSERT_TRUE(IsMenu(bar));
    EXPECT_EQ(GetMenuItemCount(bar), 5);
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    // Run is a plain command, so there is no pop-up to return.
    EXPECT_EQ(GetSubMenu(bar, 2), nullptr);

    struct Case {
        HMENU menu;
        UINT item;
        UINT flags;
        UINT id;         // GetMenuItemID by position (only for MF_BYPOSITION cases)
        UINT state;
        const char* text;
    };
    // For a pop-up the state holds the item count in the high byte and the flags in the low byte:
    // File has 4 items, so 0x400 | 0x10 = 0x410, and Help has 1, so 0x110. The id column is not
    // read for the MF_BYCOMMAND rows, hence their 0.
    const Case cases[] = {
        {bar, 0, MF_BYPOSITION, static_cast<UINT>(-1), (4u << 8) | MF_POPUP, "&File"},   // count in the high byte
        {bar, 2, MF_BYPOSITION, ID_RUN, MF_STRING, "&Run"},
        {bar, 3, MF_BYPOSITION, ID_VIEW_A, MF_GRAYED, "&Stop"},
        {bar, 4, MF_BYPOSITION, static_cast<UINT>(-1), (1u << 8) | MF_POPUP, "&Help"},   // MF_HELP is above the low byte
        {file, 2, MF_BYPOSITION, 0, MF_SEPARATOR, ""},
        {bar, ID_EXIT, MF_BYCOMMAND, 0, MF_STRING, "E&xit"},       // found inside a pop-up
        {bar, ID_CUT, MF_BYCOMMAND, 0, MF_GRAYED, "Cu&t"},
    };
    for (const Case& c : cases) {
        // Names the failing row by its text, since the checks share the same source lines for
        // every row.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetMenuState(c.menu, c.item, c.flags), c.state);
        // Starts out non-empty, so the separator's empty text proves that the call wrote a
        // terminator.
        char buffer[32] = "x";
        EXPECT_EQ(GetMenuString(c.menu, c.item, buffer, sizeof(buffer), c.flags), static_cast<int>(strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
        // GetMenuItemID takes a position and has no flag for commands, so only the rows by
        // position can be checked.
        if (c.flags == MF_BYPOSITION) {
            EXPECT_EQ(GetMenuItemID(c.menu, static_cast<int>(c.item)), c.id);
        }
    }
    // Short buffers are cut and terminated; without a buffer the length is told.
    char small[4];
    // Four bytes hold three characters and the terminator, so the return value is the count
    // copied, not the full length.
    EXPECT_EQ(GetMenuString(bar, ID_NEW, small, sizeof(small), MF_BYCOMMAND), 3);
    EXPECT_STREQ(small, "&Ne");
    // The tab and the shortcut text count too: "&New" is 4, the tab 1 and "Ctrl+N" 6, which makes
    // 11.
    EXPECT_EQ(GetMenuString(bar, ID_NEW, nullptr, 0, MF_BYCOMMAND), 11);
    // Nothing there.
    EXPECT_EQ(GetMenuState(bar, 9999, MF_BYCOMMAND), static_cast<UINT>(-1));
    // The bar has positions 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(GetMenuState(bar, 5, MF_BYPOSITION), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(bar, 7), static_cast<UINT>(-1));
    EXPECT_TRUE(DestroyMenu(bar));
}

TEST(MenuObjects, CheckAndEnableReturnThePreviousState)
{
    HMENU bar = MakeBar();
    // The return value is the state before the call. The second call asks for the same check again
    // and must answer MF_CHECKED, which shows that the first one took effect.
    EXPECT_EQ(CheckMenuItem(bar, ID_COPY, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, ID_COPY, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, ID_COPY, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(bar, ID_COPY, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));

    EXPECT_EQ(EnableMenuItem(bar, ID_CUT, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    // The new state replaces the old one and is not added to it: after MF_DISABLED the grey bit
    // that the item began with must not come back.
    EXPECT_EQ(EnableMenuItem(bar, ID_CUT, MF_BYCOMMAND | MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(bar, ID_CUT, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED));
    // A bar pop-up by position keeps its count byte beside the new state.
    EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    // Edit has 2 items, so the value is 0x200 | MF_POPUP 0x10 | MF_GRAYED 0x1 = 0x211.
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), (2u << 8) | MF_POPUP | MF_GRAYED);

    // An unknown item gives -1. Zero cannot mean failure here, as it is the valid previous state
    // MF_UNCHECKED or MF_ENABLED.
    EXPECT_EQ(CheckMenuItem(bar, 9999, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(EnableMenuItem(bar, 9999, MF_BYCOMMAND | MF_GRAYED), -1);
    DestroyMenu(bar);
}

TEST(MenuObjects, RadioItemsAndDefaultItems)
{
    HMENU view = CreatePopupMenu();
    AppendMenu(view, MF_STRING, ID_VIEW_A, "A");
    AppendMenu(view, MF_STRING | MF_CHECKED, ID_VIEW_B, "B");
    AppendMenu(view, MF_STRING, ID_VIEW_C, "C");
    // Checked from the start and outside A to C, so it shows that the radio call clears checks
    // within its range and nowhere else.
    AppendMenu(view, MF_STRING | MF_CHECKED, ID_RUN, "outside the range");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");

    // By command through the bar: the range is the pop-up's.
    EXPECT_TRUE(CheckMenuRadioItem(bar, ID_VIEW_A, ID_VIEW_C, ID_VIEW_C, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(view, ID_VIEW_A, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(view, ID_VIEW_B, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // The chosen item gets the check and the radio type together, so it is compared whole where
    // the others are only masked for the check.
    EXPECT_EQ(GetMenuState(view, ID_VIEW_C, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK));
    EXPECT_EQ(GetMenuState(view, ID_RUN, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    // The same by position: range 0 to 2 with the check on 0 moves the mark from C back to A.
    EXPECT_TRUE(CheckMenuRadioItem(view, 0, 2, 0, MF_BYPOSITION));
    EXPECT_NE(GetMenuState(view, ID_VIEW_A, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(view, ID_VIEW_C, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_FALSE(CheckMenuRadioItem(view, 0, 2, 3, MF_BYPOSITION));   // the check outside the range
    EXPECT_FALSE(CheckMenuRadioItem(bar, ID_VIEW_A, ID_VIEW_C, 9999, MF_BYCOMMAND));

    // With no default item the answer is -1, by id as well as by position, because 0 is a valid
    // position.
    EXPECT_EQ(GetMenuDefaultItem(view, FALSE, 0), static_cast<UINT>(-1));
    EXPECT_TRUE(SetMenuDefaultItem(view, ID_VIEW_B, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(view, FALSE, 0), ID_VIEW_B);
    // TRUE as the second argument asks for the position instead of the id; B is at 1.
    EXPECT_EQ(GetMenuDefaultItem(view, TRUE, 0), 1u);
    EXPECT_TRUE(SetMenuDefaultItem(view, 2, TRUE));   // only one default at a time
    EXPECT_EQ(GetMenuDefaultItem(view, FALSE, 0), ID_VIEW_C);
    EXPECT_EQ(GetMenuState(view, ID_VIEW_B, MF_BYCOMMAND) & MF_DEFAULT, 0u);
    // A disabled default counts only with GMDI_USEDISABLED.
    EnableMenuItem(view, ID_VIEW_C, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(GetMenuDefaultItem(view, FALSE, 0), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuDefaultItem(view, FALSE, GMDI_USEDISABLED), ID_VIEW_C);
    // Into pop-ups only when asked.
    EXPECT_TRUE(SetMenuDefaultItem(bar, 0, TRUE));
    // The bar's own default is the View pop-up at position 0. Without GMDI_GOINTOPOPUPS the search
    // stops there.
    EXPECT_EQ(GetMenuDefaultItem(bar, TRUE, 0), 0u);
    // Going into View leads to its default C, which is grey by now, so GMDI_USEDISABLED is needed
    // as well to get its id.
    EXPECT_EQ(GetMenuDefaultItem(bar, FALSE, GMDI_GOINTOPOPUPS | GMDI_USEDISABLED), ID_VIEW_C);
    // Setting -1 clears the default without choosing another.
    EXPECT_TRUE(SetMenuDefaultItem(view, static_cast<UINT>(-1), FALSE));
    EXPECT_EQ(GetMenuDefaultItem(view, FALSE, GMDI_USEDISABLED), static_cast<UINT>(-1));
    DestroyMenu(bar);
}

TEST(MenuObjects, RemoveKeepsAPopupDeleteAndDestroyDestroyIt)
{
    HMENU file = nullptr;
    HMENU bar = MakeBar(&file);
    HMENU edit = GetSubMenu(bar, 1);
    HMENU help = GetSubMenu(bar, 4);

    // Positions shift with each step. Taking File off leaves Edit, Run, Stop, Help; deleting
    // position 0 then removes Edit, so in Run, Stop, Help the later position 2 is the Help pop-up.
    EXPECT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(file));
    EXPECT_EQ(GetSubMenu(bar, 0), edit);
    EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(edit));
    // By command inside a pop-up: the item goes from the pop-up.
    EXPECT_TRUE(DeleteMenu(file, ID_OPEN, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(file), 3);
    // The id was found once and is gone now, so the same call fails and the menu is left as it is.
    EXPECT_FALSE(DeleteMenu(file, ID_OPEN, MF_BYCOMMAND));

    // Replacing a pop-up item destroys the pop-up, as Windows does.
    EXPECT_TRUE(ModifyMenu(bar, 2, MF_BYPOSITION | MF_STRING, ID_ABOUT, "&About"));
    EXPECT_FALSE(IsMenu(help));
    EXPECT_EQ(GetMenuItemID(bar, 2), ID_ABOUT);

    // Inserting by command goes before the item, in its menu.
    EXPECT_FALSE(InsertMenu(bar, ID_EXIT, MF_BYCOMMAND | MF_STRING, ID_NEW, "x"));   // File is off the bar
    EXPECT_FALSE(InsertMenu(bar, 9999, MF_BYCOMMAND | MF_STRING, ID_NEW, "x"));
    // File holds New, separator, Exit at this point. Inserting before Exit puts Open at position 2
    // and moves Exit to 3.
    EXPECT_TRUE(InsertMenu(file, ID_EXIT, MF_BYCOMMAND | MF_STRING, ID_OPEN, "&Open"));
    EXPECT_EQ(GetMenuItemID(file, 2), ID_OPEN);
    EXPECT_EQ(GetMenuItemID(file, 3), ID_EXIT);
    // Position -1 means append, so the new item is looked up at count - 1.
    EXPECT_TRUE(InsertMenu(file, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, ID_COPY, "last"));
    EXPECT_EQ(GetMenuItemID(file, GetMenuItemCount(file) - 1), ID_COPY);

    // The bar and everything under it go together; the removed pop-up stays.
    HMENU popup = CreatePopupMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&More");
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_TRUE(IsMenu(file));
    // A handle that has been destroyed is refused, not destroyed twice.
    EXPECT_FALSE(DestroyMenu(bar));
    // The bar gave up File when it was removed, so the test has to destroy it itself; afterwards
    // the count is -1 and not 0, which would mean an empty menu.
    EXPECT_TRUE(DestroyMenu(file));
    EXPECT_EQ(GetMenuItemCount(file), -1);
}

TEST(MenuObjects, ItemInfoRoundTrips)
{
    HMENU menu = CreatePopupMenu();
    // A writable array, because dwTypeData is a pointer to non-const characters.
    char text[] = "&Properties";
    MENUITEMINFO mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_FTYPE;
    mi.fType = MFT_RADIOCHECK;
    mi.fState = MFS_CHECKED | MFS_DEFAULT;
    mi.wID = ID_RUN;
    mi.dwItemData = 0x1234;
    mi.dwTypeData = text;
    // TRUE reads the second argument as a position, FALSE as a command id, as in the insert of the
    // pop-up below.
    ASSERT_TRUE(InsertMenuItem(menu, 0, TRUE, &mi));
    HMENU sub = CreatePopupMenu();
    MENUITEMINFO pop{};
    pop.fMask = MIIM_SUBMENU | MIIM_STRING;
    pop.hSubMenu = sub;
    pop.dwTypeData = text;
    // The pop-up lands at position 0 and pushes the ID_RUN item to 1, where the later calls by
    // position look for it.
    ASSERT_TRUE(InsertMenuItem(menu, ID_RUN, FALSE, &pop));   // before the item
    EXPECT_EQ(GetSubMenu(menu, 0), sub);

    MENUITEMINFO got{};
    got.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfo(menu, ID_RUN, FALSE, &got));
    EXPECT_EQ(got.cch, 11u);   // no buffer: the length
    char buffer[6];
    // cch works both ways: the size of the buffer going in, the number of characters coming out.
    // It must be set again before each call that fills a buffer, since the previous call left the
    // length 11 in it.
    got.dwTypeData = buffer;
    got.cch = sizeof(buffer);
    ASSERT_TRUE(GetMenuItemInfo(menu, 1, TRUE, &got));
    // Six bytes take the five characters "&Prop" and the terminator, and cch reports 5 without the
    // terminator.
    EXPECT_STREQ(buffer, "&Prop");
    EXPECT_EQ(got.cch, 5u);
    EXPECT_EQ(got.wID, ID_RUN);
    EXPECT_EQ(got.fType, MFT_RADIOCHECK);
    EXPECT_EQ(got.fState, MFS_CHECKED | MFS_DEFAULT);
    EXPECT_EQ(got.dwItemData, 0x1234u);

    MENUITEMINFO change{};
    // Only state and id are named in the mask, so the type keeps its radio mark. The state is
    // replaced as a whole, which drops the check and the default.
    change.fMask = MIIM_STATE | MIIM_ID;
    change.fState = MFS_GRAYED;
    change.wID = ID_OPEN;
    ASSERT_TRUE(SetMenuItemInfo(menu, ID_RUN, FALSE, &change));
    EXPECT_EQ(GetMenuItemID(menu, 1), ID_OPEN);
    // MFS_GRAYED is made of both the grey and the disabled bit, so both show up here beside the
    // radio type.
    EXPECT_EQ(GetMenuState(menu, ID_OPEN, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_DISABLED | MFT_RADIOCHECK));
    // The previous call changed the id to ID_OPEN, so ID_RUN no longer finds anything.
    EXPECT_FALSE(SetMenuItemInfo(menu, ID_RUN, FALSE, &change));
    DestroyMenu(menu);
}

// ------------------------------------------------------------ resources

std::vector<unsigned char> MenuResource(bool ex)
{
    // Builds the same tree in either template form: File with a checked Open, a separator and a
    // grey Exit, then a Help command at the right end. The plain form puts everything into flags;
    // the extended form splits it into type and state.
    MenuTemplate t;
    t.ex = ex;
    MenuItem file;
    file.flags = MF_POPUP;
    file.text = "&File";
    MenuItem open;
    open.id = ID_OPEN;
    open.text = "&Open";
    MenuItem sep;
    MenuItem exit;
    exit.id = ID_EXIT;
    exit.text = "E&xit";
    if (ex) {
        sep.type = MFT_SEPARATOR;
        exit.state = MFS_GRAYED;
        open.type = MFT_RADIOCHECK;
        open.state = MFS_CHECKED;
        file.id = 77;   // the extended form lets a pop-up carry an id
    } else {
        sep.flags = MF_SEPARATOR;
        exit.flags = MF_GRAYED;
        open.flags = MF_CHECKED;
    }
    // The braces copy the items, so their fields must be complete by now. The same goes for file
    // and its children when they enter the template below.
    file.children = {open, sep, exit};
    MenuItem help;
    help.id = ID_ABOUT;
    help.text = "&Help";
    if (ex)
        help.type = MFT_RIGHTJUSTIFY;
    else
        help.flags = MF_HELP;
    t.items = {file, help};
    return WriteMenuTemplate(t);
}

TEST(MenuResources, MenuAndMenuExLoadAsTheSameTree)
{
    const std::vector<unsigned char> plain = MenuResource(false);
    const std::vector<unsigned char> ex = MenuResource(true);
    // One menu is keyed by the number 10, the other by name, so both kinds of lookup are covered.
    // The entries point into the two vectors, which have to outlive the module.
    const AFX_RESOURCE_ENTRY entries[] = {
        {RT_MENU_ID, nullptr, 10, nullptr, 0, plain.data(), plain.size()},
        {RT_MENU_ID, nullptr, 0, "EXMENU", 0, ex.data(), ex.size()},
    };
    HINSTANCE module = AfxCreateResourceModule(entries, std::size(entries));
    ASSERT_NE(module, nullptr);
    HMENU fromMenu = LoadMenu(module, MAKEINTRESOURCE(10));
    HMENU fromEx = LoadMenu(module, "EXMENU");
    // Reads the plain template directly from memory, without the module.
    HMENU indirect = LoadMenuIndirect(plain.data());
    for (HMENU m : {fromMenu, fromEx, indirect}) {
        ASSERT_TRUE(IsMenu(m));
        EXPECT_EQ(GetMenuItemCount(m), 2);
        HMENU file = GetSubMenu(m, 0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(GetMenuItemCount(file), 3);
        // The plain form stores MF_GRAYED alone. MFS_GRAYED in the extended form also contains the
        // disabled bit, so the expected value depends on which menu is being looked at.
        EXPECT_EQ(GetMenuState(m, ID_EXIT, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), static_cast<UINT>(MF_GRAYED | (m == fromEx ? MF_DISABLED : 0)));
        EXPECT_NE(GetMenuState(m, ID_OPEN, MF_BYCOMMAND) & MF_CHECKED, 0u);
        EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
        // MF_HELP and MFT_RIGHTJUSTIFY are the same bit, so one check serves both forms.
        EXPECT_NE(GetMenuState(m, ID_ABOUT, MF_BYCOMMAND) & MF_HELP, 0u);
        char text[16];
        GetMenuString(m, 0, text, sizeof(text), MF_BYPOSITION);
        EXPECT_STREQ(text, "&File");
    }
    MENUITEMINFO mi{};
    mi.fMask = MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfo(fromEx, 0, TRUE, &mi));
    EXPECT_EQ(mi.wID, 77u);
    EXPECT_EQ(LoadMenu(module, MAKEINTRESOURCE(11)), nullptr);
    // These menus were not given to a window, so the test has to destroy them itself.
    for (HMENU m : {fromMenu, fromEx, indirect})
        DestroyMenu(m);
    AfxFreeResourceModule(module);
}

// ------------------------------------------------------------ the bar

class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = GetHeadlessDisplay();
        ASSERT_NE(display_, nullptr);
        // A static local runs its initialiser once per process. Registering the same class name
        // again for the next test would fail, while the stored result can be asserted every time.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &FrameProc;
            // A system colour index plus one stands for a background brush, so that index 0 is not
            // taken for no brush.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
            wc.lpszClassName = "MenuTestFrame";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        g_log.clear();
        g_menuCharAnswer = 0;
        // The recorded calls are static and outlive the fixture object, so they have to be emptied
        // for each test, like the log.
        g_loopCalls.clear();
        user::detail::SetMenuLoopHandler(nullptr);
    }
    void TearDown() override
    {
        user::detail::SetMenuLoopHandler(nullptr);
        // The windows go before the pump, so that messages left over from their destruction are
        // drained here and not in the next test. The window also destroys its menu, which is why
        // most tests do not.
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    HWND MakeFrame(HMENU menu, int width = 480, int height = 300)
    {
        // The window takes over the menu passed in and destroys it with itself, unless SetMenu
        // takes it off before. Activating it directs the injected keys to it.
        HWND hwnd = CreateWindowEx(0, "MenuTestFrame", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 40, width,
                                   height, nullptr, menu, nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        SetActiveWindow(hwnd);
        user::PumpMessagesUntilIdle();
        // Creation and activation may log messages of their own, such as WM_SIZE. Clearing the log
        // here lets the tests compare against sequences caused by their input alone.
        g_log.clear();
        return hwnd;
    }

    static void Pump() { user::PumpMessagesUntilIdle(); }

    // One call of the menu loop handler with its arguments, kept for checking after the pump.
    struct LoopCall {
        HWND owner;
        HMENU popup;
        int pos;
        POINT screen;
        UINT flags;
    };
    static inline std::vector<LoopCall> g_loopCalls;
    // Takes the place of the pop-up's own loop. Being static it fits a plain function pointer, so
    // it can reach the results only through the static vector. It returns at once, so the bar's
    // loop is expected to end right after it.
    static bool RecordLoop(HWND owner, HMENU popup, int pos, POINT screen, UINT flags)
    {
        g_loopCalls.push_back(LoopCall{owner, popup, pos, screen, flags});
        return true;
    }

    CHeadlessDisplay* display_ = nullptr;
};

TEST_F(MenuBarTest, TheBarTakesItsHeightFromTheClientAndWraps)
{
    HWND hwnd = MakeFrame(nullptr);
    RECT before{};
    GetClientRect(hwnd, &before);
    HMENU bar = MakeBar();
    ASSERT_TRUE(SetMenu(hwnd, bar));
    EXPECT_EQ(GetMenu(hwnd), bar);
    RECT after{};
    GetClientRect(hwnd, &after);
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    // At this width the items fit on one row, so the client loses exactly one SM_CYMENU of height
    // and no width.
    EXPECT_EQ(after.bottom, before.bottom - cyMenu);
    EXPECT_EQ(after.right, before.right);
    ASSERT_FALSE(g_log.empty());
    // Nothing is pumped after SetMenu, so WM_SIZE must have been sent within the call. Its high
    // word carries the new client height.
    EXPECT_EQ(g_log.back().message, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(HIWORD(g_log.back().lParam), after.bottom);

    // AdjustWindowRectEx with bMenu gives the same window for that client.
    RECT window{};
    GetWindowRect(hwnd, &window);
    // AdjustWindowRectEx allows for a single row of menu, so this comparison belongs before the
    // step that makes the bar wrap.
    RECT adjusted = after;
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, TRUE, 0);
    EXPECT_EQ(adjusted.bottom - adjusted.top, window.bottom - window.top);

    // The bar lies between the caption and the client; items left to
    // right, Help at the right end.
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const RECT file = ItemRect(hwnd, 0);
    const RECT edit = ItemRect(hwnd, 1);
    const RECT help = ItemRect(hwnd, 4);
    // Right and bottom edges are exclusive, so the bar's bottom equals the first client row, and
    // the left edge of Edit equals the right edge of File.
    EXPECT_EQ(file.bottom, origin.y);
    EXPECT_EQ(file.bottom - file.top, cyMenu);
    EXPECT_EQ(edit.left, file.right);
    EXPECT_EQ(help.right, origin.x + client.right);
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(Centre(edit).x, Centre(edit).y)), HTMENU);
    // Three pixels above the bar the caption must answer again.
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(Centre(edit).x, file.top - 3)), HTCAPTION);

    // Narrow: the items wrap onto a second row and the client shrinks again.
    SetWindowPos(hwnd, nullptr, 0, 0, 140, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT narrow{};
    GetClientRect(hwnd, &narrow);
    const RECT last = ItemRect(hwnd, 4);
    EXPECT_GE(last.top, ItemRect(hwnd, 0).bottom);
    POINT narrowOrigin{0, 0};
    ClientToScreen(hwnd, &narrowOrigin);
    EXPECT_EQ(last.bottom, narrowOrigin.y);
    const int barHeight = last.bottom - ItemRect(hwnd, 0).top;
    // At 140 pixels the five items need exactly two rows, so the client is one more SM_CYMENU
    // shorter than with the single row.
    EXPECT_EQ(barHeight, 2 * cyMenu);
    EXPECT_EQ(narrow.bottom, after.bottom - (barHeight - cyMenu));

    // Taking the bar off gives the height back; the menu is left alone.
    ASSERT_TRUE(SetMenu(hwnd, nullptr));
    // Back to the first size, as the heights could not be compared otherwise.
    SetWindowPos(hwnd, nullptr, 0, 0, 480, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT without{};
    GetClientRect(hwnd, &without);
    EXPECT_EQ(without.bottom, before.bottom);
    // Once off the window the bar belongs to the test again, which destroys it itself.
    EXPECT_TRUE(IsMenu(bar));
    DestroyMenu(bar);
}

TEST_F(MenuBarTest, AWindowDestroysTheMenuItStillShows)
{
    HMENU kept = MakeBar();
    HMENU shown = MakeBar();
    HWND first = MakeFrame(kept);
    HWND second = MakeFrame(shown);
    // Detaching is the only difference between the two windows, so it alone decides which menu
    // survives.
    SetMenu(first, nullptr);
    DestroyWindow(first);
    DestroyWindow(second);
    EXPECT_TRUE(IsMenu(kept));
    EXPECT_FALSE(IsMenu(shown));
    DestroyMenu(kept);
}

TEST_F(MenuBarTest, APressAndReleaseOnACommandItemSendsItsCommand)
{
    HWND hwnd = MakeFrame(MakeBar());
    const RECT run = ItemRect(hwnd, 2);
    CHeadlessDisplay::PressAt(Centre(run));
    Pump();
    // The press: the loop starts and the bar is initialised.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT}));
    EXPECT_EQ(g_log[1].wParam, reinterpret_cast<WPARAM>(GetMenu(hwnd)));
    // For a command the low word is its id, whereas a pop-up is reported by position.
    EXPECT_EQ(LOWORD(g_log[2].wParam), ID_RUN);
    EXPECT_NE(HIWORD(g_log[2].wParam) & MF_MOUSESELECT, 0u);
    EXPECT_TRUE(Commands().empty());
    // The window holds the capture while the button is down, so it also gets a release outside the
    // bar.
    EXPECT_EQ(GetCapture(), hwnd);

    CHeadlessDisplay::ReleaseAt(Centre(run));
    Pump();
    // The loop ends before the command arrives, so a handler of WM_COMMAND runs with the menu
    // already closed and the capture free.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_MENUSELECT,
                                             WM_EXITMENULOOP, WM_COMMAND}));
    // Flags of 0xFFFF with an item of 0 are the notice that the menu has closed.
    EXPECT_EQ(g_log[3].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(ID_RUN, 0)}));
    EXPECT_EQ(GetCapture(), nullptr);

    // Released elsewhere, or on a grey item: no command.
    g_log.clear();
    CHeadlessDisplay::PressAt(Centre(run));
    // A point 40 pixels below the bar, so the button goes up away from the item it went down on.
    CHeadlessDisplay::MoveTo(POINT{run.left + 2, run.bottom + 40});
    CHeadlessDisplay::ReleaseAt(POINT{run.left + 2, run.bottom + 40});
    Pump();
    CHeadlessDisplay::ClickAt(Centre(ItemRect(hwnd, 3)));
    Pump();
    EXPECT_TRUE(Commands().empty());
    // Two loops ran and both ended: the drag off the bar and the click on the grey Stop.
    EXPECT_EQ(Messages({WM_EXITMENULOOP}).size(), 2u);
}

TEST_F(MenuBarTest, APopupItemGoesToTheMenuLoop)
{
    HMENU file = nullptr;
    HWND hwnd = MakeFrame(MakeBar(&file));
    const RECT fileRect = ItemRect(hwnd, 0);

    // Without a menu loop nothing opens, and the loop ends at once.
    CHeadlessDisplay::ClickAt(Centre(fileRect));
    Pump();
    // WM_INITMENUPOPUP is sent even though no handler is set, so the window can still prepare the
    // pop-up before it is known whether one opens.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP,
                                             WM_MENUSELECT, WM_EXITMENULOOP}));
    EXPECT_EQ(g_log[3].wParam, reinterpret_cast<WPARAM>(file));
    // The low word is the position of File, and FALSE in the high word says that it is not the
    // system menu.
    EXPECT_EQ(g_log[3].lParam, MAKELPARAM(0, FALSE));
    EXPECT_EQ(LOWORD(g_log[2].wParam), 0);   // a pop-up is told by position
    EXPECT_NE(HIWORD(g_log[2].wParam) & MF_POPUP, 0u);

    g_log.clear();
    user::detail::SetMenuLoopHandler(&RecordLoop);
    CHeadlessDisplay::ClickAt(Centre(ItemRect(hwnd, 1)));
    Pump();
    ASSERT_EQ(g_loopCalls.size(), 1u);
    EXPECT_EQ(g_loopCalls[0].owner, hwnd);
    EXPECT_EQ(g_loopCalls[0].popup, GetSubMenu(GetMenu(hwnd), 1));
    EXPECT_EQ(g_loopCalls[0].pos, 1);
    // The pop-up is to open at the item's lower left corner, given in screen coordinates.
    EXPECT_EQ(g_loopCalls[0].screen.x, ItemRect(hwnd, 1).left);
    EXPECT_EQ(g_loopCalls[0].screen.y, ItemRect(hwnd, 1).bottom);
    EXPECT_NE(g_loopCalls[0].flags & user::detail::kMenuLoopFromBar, 0u);
    EXPECT_EQ(g_loopCalls[0].flags & user::detail::kMenuLoopByKeyboard, 0u);
    EXPECT_EQ(Messages({WM_INITMENUPOPUP, WM_EXITMENULOOP}), (std::vector<UINT>{WM_INITMENUPOPUP, WM_EXITMENULOOP}));
}

TEST_F(MenuBarTest, AltWithAMnemonicChoosesABarItem)
{
    HWND hwnd = MakeFrame(MakeBar());
    // The child has the same class, so its messages would be logged too. It is created after
    // MakeFrame has cleared the log, which is why the log is cleared again below.
    HWND child = CreateWindowEx(0, "MenuTestFrame", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hwnd, nullptr,
                                nullptr, nullptr);
    SetFocus(child);
    user::detail::SetMenuLoopHandler(&RecordLoop);
    g_log.clear();

    // Alt stays down while the letter is pressed and released, and the four events are queued
    // together before the pump.
    auto altKey = [](int vk) {
        user::InjectKey(VK_MENU, true);
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
        user::InjectKey(VK_MENU, false);
        Pump();
    };
    // From the focused child, Alt+R reaches the frame's bar: a command.
    altKey('R');
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(ID_RUN, 0)}));
    // Alt+E: the Edit pop-up through the loop, from the keyboard.
    altKey('E');
    ASSERT_EQ(g_loopCalls.size(), 1u);
    EXPECT_EQ(g_loopCalls[0].pos, 1);
    EXPECT_NE(g_loopCalls[0].flags & user::detail::kMenuLoopByKeyboard, 0u);
    // Alt+Q matches nothing: WM_MENUCHAR is asked, and 0 beeps.
    const int beeps = user::BeepCount();
    altKey('Q');
    // R and E matched an item without asking the window, so this is the first WM_MENUCHAR in the
    // log.
    ASSERT_EQ(Messages({WM_MENUCHAR}).size(), 1u);
    EXPECT_EQ(user::BeepCount(), beeps + 1);
    // The window may answer with an item to execute.
    g_menuCharAnswer = MAKELRESULT(2, MNC_EXECUTE);
    g_log.clear();
    altKey('Z');
    // The answer named position 2 with MNC_EXECUTE, so Run is carried out although Z is no
    // mnemonic, and the beep count stays the same.
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(ID_RUN, 0)}));
    EXPECT_EQ(user::BeepCount(), beeps + 1);
}

TEST_F(MenuBarTest, F10HighlightsTheBarForTheArrowKeys)
{
    HWND hwnd = MakeFrame(MakeBar());
    user::detail::SetMenuLoopHandler(&RecordLoop);
    // Pumps after each key, so the highlight has moved before the next key is handled.
    auto key = [](int vk) {
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
        Pump();
    };
    key(VK_F10);
    EXPECT_EQ(Messages({WM_ENTERMENULOOP, WM_INITMENU}), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU}));
    // F10 highlights position 0, and two steps to the right lead over Edit to Run at position 2.
    key(VK_RIGHT);
    key(VK_RIGHT);
    key(VK_RETURN);   // Run
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(ID_RUN, 0)}));
    EXPECT_EQ(Messages({WM_EXITMENULOOP}).size(), 1u);
    // Alt alone, then Left wraps to Help, Down opens it; Esc ends a fresh one.
    key(VK_MENU);
    // From position 0 the step to the left goes round to the last item, Help at 4.
    key(VK_LEFT);
    key(VK_DOWN);
    ASSERT_EQ(g_loopCalls.size(), 1u);
    EXPECT_EQ(g_loopCalls[0].pos, 4);
    key(VK_F10);
    key(VK_ESCAPE);
    // Three loops have ended: by Enter on Run, by opening Help and by Esc. Only the first gave a
    // command.
    EXPECT_EQ(Messages({WM_EXITMENULOOP}).size(), 3u);
    EXPECT_EQ(Commands().size(), 1u);
    // Keys reach the window again.
    g_log.clear();
    key(VK_RIGHT);
    EXPECT_TRUE(Messages({WM_MENUSELECT}).empty());
    (void)hwnd;
}

TEST_F(MenuBarTest, TheSystemMenuHasTheWindowCommands)
{
    HWND hwnd = MakeFrame(nullptr);
    HMENU sys = GetSystemMenu(hwnd, FALSE);
    ASSERT_TRUE(IsMenu(sys));
    // Asking again returns the same handle, so changes made to the system menu are not lost
    // between calls.
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), sys);
    // The 0 is the separator before Close, whose item id is 0.
    const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
    ASSERT_EQ(GetMenuItemCount(sys), static_cast<int>(std::size(ids)));
    for (int i = 0; i < GetMenuItemCount(sys); ++i)
        EXPECT_EQ(GetMenuItemID(sys, i), ids[i]);
    EXPECT_EQ(GetMenuDefaultItem(sys, FALSE, 0), static_cast<UINT>(SC_CLOSE));
    // TRUE resets the system menu: the window's copy is destroyed and null returned. The next call
    // with FALSE makes a usable one again, which then goes with the window.
    EXPECT_EQ(GetSystemMenu(hwnd, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(sys));
    HMENU again = GetSystemMenu(hwnd, FALSE);
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsMenu(again));
}

TEST_F(MenuBarTest, TheBarLooksClassic)
{
    HMENU bar = MakeBar();
    HWND hwnd = MakeFrame(bar);
    Pump();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "menu_bar_shot";
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "menubar.png").string();
    const RECT run = ItemRect(hwnd, 2);
    CHeadlessDisplay::PressAt(Centre(run));   // held: drawn sunken
    Pump();
    // Must be taken before the release, since the item is drawn sunken only while it is held.
    ASSERT_TRUE(display_->ScreenshotScreen(png.c_str()));
    CHeadlessDisplay::ReleaseAt(POINT{run.left, run.bottom + 60});
    Pump();

    testsupport::PngPixels shot(png);
    ASSERT_TRUE(shot.Ok());
    const RECT file = ItemRect(hwnd, 0);
    const RECT stop = ItemRect(hwnd, 3);
    // Builds a predicate for one exact colour, to count the matching pixels in a rectangle.
    auto is = [](COLORREF want) { return [want](COLORREF c) { return c == want; }; };
    // The bar's face, black text on the enabled item, grey on the grey one.
    EXPECT_GT(shot.Count(RECT{file.right, file.top, ItemRect(hwnd, 4).left, file.bottom}, is(GetSysColor(COLOR_MENU))), 0);
    // Asks for a few pixels and not an exact number, because the count depends on the shapes of
    // the letters.
    EXPECT_GT(shot.Count(file, is(GetSysColor(COLOR_MENUTEXT))), 5);
    EXPECT_EQ(shot.Count(stop, is(GetSysColor(COLOR_MENUTEXT))), 0);
    EXPECT_GT(shot.Count(stop, is(GetSysColor(COLOR_GRAYTEXT))), 5);
    // The held item: the shadow on its top edge, the highlight at the bottom.
    EXPECT_EQ(shot.At(run.left + 3, run.top), GetSysColor(COLOR_3DSHADOW));
    // The bottom edge is exclusive, so the last row of the item is at bottom - 1. Three pixels
    // from the left keeps clear of the corner.
    EXPECT_EQ(shot.At(run.left + 3, run.bottom - 1), GetSysColor(COLOR_3DHIGHLIGHT));
    // Setting the variable keeps the picture for a look by eye. A failed ASSERT above returns
    // before this point and leaves the folder in place as well.
    if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
        std::filesystem::remove_all(dir);
}

}  // namespace
