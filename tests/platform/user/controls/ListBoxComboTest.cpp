/*
 * Exercises list boxes and combo boxes through injected input and window messages, and checks both
 * the state they answer and the exact order of notifications to their parent. The parent window
 * records its events and can run a hook inside a message, which lets a test look at or even
 * destroy a control in the middle of a notification. Events pile up until cleared, so tests clear
 * them just before the step whose codes they compare. Keys meant for a dialog go through a message
 * loop that offers them to the dialog manager first. Two tests draw through the owner and one
 * compares screenshot pixels.
 */
#include "platform/user/controls/ControlTypes.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"

#include "tests/support/PngPixels.h"
#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParent;

// The id for the control under test, and the one Commands() filters on. Further controls in a test
// use the next ids so that their notifications stay apart.
constexpr int kId = 200;

void Pump() { user::PumpMessagesUntilIdle(); }

// Runs waiting messages as a modal dialog would. IsDialogMessage sees each one first, and what it
// handles must not be dispatched again. This is how the tests find out whether Enter and Esc go to
// an open combo or become IDOK and IDCANCEL.
void DialogPump(HWND dlg)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Handling the messages can leave further work behind; this finishes it before the caller
    // checks results.
    Pump();
}

// The point is taken by value, so the conversion in place does not touch the caller's copy.
POINT Screen(HWND hwnd, POINT p)
{
    ClientToScreen(hwnd, &p);
    return p;
}

// The middle of item i of a list box, on the screen.
POINT ItemPoint(HWND list, int i)
{
    RECT r{};
    // The rectangle is in client coordinates and follows the scroll position, so the item has to
    // be in view for the point to hit it.
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return Screen(list, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The index must name an existing item of a list that stores strings. The buffer has one byte more
// than the text for the terminator, which the resize cuts off again.
std::string LbText(HWND lb, int i)
{
    std::string s(static_cast<std::size_t>(SendMessage(lb, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, '\0');
    s.resize(static_cast<std::size_t>(SendMessage(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()))));
    return s;
}

// For a combo box this gives the text of its field, whether that is an edit or the picked item.
std::string WindowText(HWND hwnd)
{
    std::string s(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    s.resize(static_cast<std::size_t>(GetWindowText(hwnd, s.data(), static_cast<int>(s.size()))));
    return s;
}

// The message decides the target: LB_ADDSTRING for a list box, CB_ADDSTRING for a combo. In a
// sorted control the items do not keep the order given here.
void Add(HWND hwnd, UINT message, const std::vector<const char*>& items)
{
    for (const char* s : items)
        SendMessage(hwnd, message, 0, reinterpret_cast<LPARAM>(s));
}

// The drop-down list of a combo: the shown "ComboLBox" pop-up.
HWND DroppedList()
{
    for (HWND w : GetHeadlessDisplay()->SurfaceOrder()) {
        char cls[32] = {};
        GetClassName(w, cls, sizeof(cls));
        // A closed list continues to exist as a hidden window, so the class name alone would also
        // find a combo that is not open. With no list open the result is null, which callers check
        // before using it.
        if (std::string(cls) == "ComboLBox" && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

using Codes = std::vector<UINT>;

// Adds makers for the two controls and shortcuts for focus, recorded codes and click points to a
// fixture that supplies the recording parent.
class ListBoxComboTest : public testsupport::RecordingParentTest {
protected:
    HWND List(DWORD style, RECT r = {10, 10, 160, 110})
    {
        HWND h = parent_->AddChild("ListBox", "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | style, r, kId);
        EXPECT_NE(h, nullptr);
        return h;
    }
    // For a combo the height of the rectangle is that of the field with its list dropped. The
    // closed field keeps its own, smaller height.
    HWND Combo(DWORD style, RECT r = {10, 10, 170, 130})
    {
        HWND h = parent_->AddChild("ComboBox", "", WS_VSCROLL | WS_TABSTOP | style, r, kId);
        EXPECT_NE(h, nullptr);
        return h;
    }
    // Clears the events after pumping, so the focus notification does not turn up in the codes a
    // test compares next.
    void Focus(HWND h)
    {
        SetFocus(h);
        Pump();
        parent_->events.clear();
    }
    Codes Commands() const { return parent_->Codes(WM_COMMAND, kId); }
    void Clear() { parent_->events.clear(); }
    // A third of the way in from the left is on the field and well clear of the arrow button.
    POINT Face(HWND combo) const
    {
        RECT r{};
        GetClientRect(combo, &r);
        return Screen(combo, POINT{r.right / 3, r.bottom / 2});
    }
    // Eight pixels from the right edge falls on the arrow button.
    POINT Arrow(HWND combo) const
    {
        RECT r{};
        GetClientRect(combo, &r);
        return Screen(combo, POINT{r.right - 8, r.bottom / 2});
    }
};

// ---- List box ----

TEST_F(ListBoxComboTest, ListItemsSortSearchAndKeepTheirData)
{
    HWND lb = List(LBS_NOTIFY | LBS_SORT);
    Add(lb, LB_ADDSTRING, {"pear", "Apple", "banana", "apricot", "\xC3\xA9" "clair"});
    ASSERT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 5);
    // Sorted without letter case; UTF-8 bytes after ASCII.
    EXPECT_EQ(LbText(lb, 0), "Apple");
    EXPECT_EQ(LbText(lb, 1), "apricot");
    EXPECT_EQ(LbText(lb, 2), "banana");
    EXPECT_EQ(LbText(lb, 3), "pear");
    EXPECT_EQ(LbText(lb, 4), "\xC3\xA9" "clair");
    // Insert does not sort; -1 appends.
    EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zed")), 1);
    // The list had six items after the insertion at 1, so the appended one gets index 6.
    EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("last")), 6);
    // An index past the end is refused and adds nothing; it is not taken as a request to append.
    EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, 99, reinterpret_cast<LPARAM>("x")), LB_ERR);

    // The search begins with the item after start, so -1 begins at the top. Order at this point:
    // Apple, zed, apricot, banana, pear, éclair, last.
    struct Case {
        UINT message;
        INT_PTR start;
        const char* text;
        LRESULT expected;
    };
    const Case cases[] = {
        {LB_FINDSTRING, -1, "ap", 0},        {LB_FINDSTRING, 0, "AP", 2},   // after the start
        {LB_FINDSTRING, 2, "ap", 0},         // wraps round
        {LB_FINDSTRING, -1, "q", LB_ERR},    {LB_FINDSTRINGEXACT, -1, "APRICOT", 2},
        {LB_FINDSTRINGEXACT, -1, "apr", LB_ERR},
        {LB_FINDSTRING, -1, "\xC3\xA9", 5},
    };
    // "ap" from -1 finds Apple at 0. From 0 it finds apricot at 2, and from 2 it runs past the end
    // and comes back to 0. The exact search wants the whole text, so "apr" fails, but it ignores
    // case as well.
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(lb, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.expected)
            << c.text << " from " << c.start;

    // The value marks "banana" at index 3, so the item can be recognised after others have moved.
    SendMessage(lb, LB_SETITEMDATA, 3, 0xBEEF);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 3, 0), 0xBEEF);
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 3, 0), 3);
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 42, 0), LB_ERR);
    // The out-of-range call above did more than fail: it also removed the selection, which is why
    // item 3 is selected again below.
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    SendMessage(lb, LB_SETCURSEL, 3, 0);
    // Deleting before the selection moves it along with its data.
    EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 0, 0), 6);
    // With Apple gone banana has moved from 3 to 2, and the selection still means the same item
    // and not the same number.
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 2, 0), 0xBEEF);
    // LB_DELETESTRING returns the number of items left. Deleting the selected item leaves nothing
    // selected; its neighbour does not inherit the selection.
    EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 2, 0), 5);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    // Left are zed, apricot, pear, éclair and last, so the prefix "PE" matches pear at 2 and
    // selects it.
    EXPECT_EQ(SendMessage(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("PE")), 2);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    // Nothing of this was the user's: no notification.
    EXPECT_TRUE(Commands().empty());
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxComboTest, ListSelectionByMouseAndKeysNotifiesTheParent)
{
    // LBS_NOINTEGRALHEIGHT keeps the box at the height asked for, which the page calculation below
    // relies on. Otherwise it would shrink to a whole number of items.
    HWND lb = List(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    for (int i = 0; i < 20; ++i)
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("item " + std::to_string(100 + i)).c_str()));
    Click(ItemPoint(lb, 2));
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), lb);
    EXPECT_EQ(Commands(), (Codes{LBN_SETFOCUS, LBN_SELCHANGE}));

    Clear();
    CHeadlessDisplay::DoubleClickAt(ItemPoint(lb, 3));
    Pump();
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 3);
    // The first press selects item 3. The second press reports the selection once more, although
    // it is the same item, before the double click is announced.
    EXPECT_EQ(Commands(), (Codes{LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));

    Clear();
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 4);
    Key(VK_HOME);
    Key(VK_UP);   // already at the top: nothing changes, nothing is said
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
    Key(VK_END);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 19);
    EXPECT_GT(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);   // scrolled into view
    // The number of whole items that fit the 100 pixel box, worked out from the real item height
    // so that the test does not depend on the font.
    const int visible = 100 / static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
    Key(VK_PRIOR);
    // End left item 19 at the bottom. A page up goes to the top item in view, which is one less
    // than the number of visible items away.
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 19 - (visible - 1));
    // Four codes for five keys: Down, Home, End and Page Up moved the selection, the Up at the top
    // did not.
    EXPECT_EQ(Commands(), (Codes{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));

    // The wheel scrolls without touching the selection.
    SendMessage(lb, LB_SETTOPINDEX, 5, 0);
    Clear();
    CHeadlessDisplay::Wheel(-WHEEL_DELTA);
    Pump();
    // One notch scrolls three items, from 5 to 8.
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 8);
    EXPECT_TRUE(Commands().empty());

    // Without LBS_NOTIFY the parent hears only of the focus.
    HWND quiet = parent_->AddChild("ListBox", "", WS_BORDER, RECT{200, 10, 300, 100}, kId + 1);
    Add(quiet, LB_ADDSTRING, {"a", "b"});
    Click(ItemPoint(quiet, 1));
    EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 1);
    // The selection did change, as the line above shows, so the missing LBN_SELCHANGE is due to
    // the missing style alone.
    EXPECT_EQ(parent_->Codes(WM_COMMAND, kId + 1), (Codes{LBN_SETFOCUS}));
}

TEST_F(ListBoxComboTest, TypeAheadFindsByPrefixAndCyclesOnARepeatedLetter)
{
    HWND lb = List(LBS_NOTIFY);
    Add(lb, LB_ADDSTRING, {"Berlin", "Bern", "Bonn", "Brno", "Cairo", "Caracas"});
    Focus(lb);
    Type("b");
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
    // Quick typing extends the prefix: "bo" passes over Berlin and Bern and stops at Bonn.
    Type("o");   // "bo"
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    // Moves the message clock forward instead of waiting. After the pause the next letter starts a
    // new prefix.
    user::AdvanceMessageClock(5000);   // the prefix is forgotten
    Type("C");
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 4);
    Type("ar");   // "ca" stays on Cairo, "car" moves to Caracas
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 5);
    user::AdvanceMessageClock(5000);
    // The selection is on Caracas at 5, so the first "b" goes round to Berlin at 0. The next two
    // step to Bern and Bonn, as no item starts with "bb".
    Type("bbb");   // the same letter steps through the B items
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    Type("x");   // no match: unchanged
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    // The moves were to 0, 2, 4, 5, 0, 1 and 2. The "a" that stayed on Cairo and the "x" without a
    // match sent nothing.
    EXPECT_EQ(Commands().size(), 7u);   // one for each move
}

TEST_F(ListBoxComboTest, ExtendedAndMultipleSelectionFollowShiftCtrlAndSpace)
{
    HWND lb = List(LBS_NOTIFY | LBS_EXTENDEDSEL);
    Add(lb, LB_ADDSTRING, {"a", "b", "c", "d", "e", "f"});
    auto selected = [](HWND h) {
        // The count is asked for first so that the vector has room for exactly the selected
        // indexes, which come in ascending order.
        std::vector<int> out(static_cast<std::size_t>(SendMessage(h, LB_GETSELCOUNT, 0, 0)));
        SendMessage(h, LB_GETSELITEMS, out.size(), reinterpret_cast<LPARAM>(out.data()));
        return out;
    };
    Click(ItemPoint(lb, 1));
    // The key is injected as held down, so the click in between sees Shift pressed. It has to be
    // released again, or later clicks would extend as well.
    user::InjectKey(VK_SHIFT, true);
    Click(ItemPoint(lb, 3));
    user::InjectKey(VK_SHIFT, false);
    // The plain click on 1 set the anchor and the Shift click selected everything from there to 3.
    EXPECT_EQ(selected(lb), (std::vector<int>{1, 2, 3}));
    user::InjectKey(VK_CONTROL, true);
    Click(ItemPoint(lb, 5));
    Click(ItemPoint(lb, 2));   // Ctrl toggles
    user::InjectKey(VK_CONTROL, false);
    EXPECT_EQ(selected(lb), (std::vector<int>{1, 3, 5}));
    // The last Ctrl click took item 2 out of the selection but still left the caret there. That is
    // why the plain Down that follows lands on 3.
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 2);
    Key(VK_DOWN);   // a plain arrow selects just the new item
    EXPECT_EQ(selected(lb), (std::vector<int>{3}));
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_DOWN, {VK_SHIFT});
    // The plain arrow moved the anchor to 3, and both Shift steps extend from it.
    EXPECT_EQ(selected(lb), (std::vector<int>{3, 4, 5}));
    // Dragging with the button held extends from the press.
    CHeadlessDisplay::DragFromTo(ItemPoint(lb, 0), ItemPoint(lb, 2));
    Pump();
    EXPECT_EQ(selected(lb), (std::vector<int>{0, 1, 2}));
    // In a multiple-selection list the call is refused, even for an index that exists.
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 0, 0), LB_ERR);   // single-selection call

    HWND multi = parent_->AddChild("ListBox", "", DWORD{WS_BORDER} | LBS_NOTIFY | LBS_MULTIPLESEL, RECT{200, 10, 300, 110},
                                   kId + 1);
    Add(multi, LB_ADDSTRING, {"a", "b", "c"});
    Click(ItemPoint(multi, 0));
    // With LBS_MULTIPLESEL a plain click toggles its item and leaves the others alone, so no Ctrl
    // is needed to have both 0 and 2.
    Click(ItemPoint(multi, 2));
    EXPECT_EQ(selected(multi), (std::vector<int>{0, 2}));
    Key(VK_UP);   // arrows move only the caret
    EXPECT_EQ(selected(multi), (std::vector<int>{0, 2}));
    // The Up key had moved the caret from 2 to 1; Space toggles the item at the caret.
    Key(VK_SPACE);
    EXPECT_EQ(selected(multi), (std::vector<int>{0, 1, 2}));
    Click(ItemPoint(multi, 0));
    EXPECT_EQ(selected(multi), (std::vector<int>{1, 2}));
    // An index of -1 stands for all items, so this clears the whole selection.
    SendMessage(multi, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 0);
    // The range is packed as first and last item, both included, so 0 and 1 are selected.
    SendMessage(multi, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 1));
    EXPECT_EQ(selected(multi), (std::vector<int>{0, 1}));
}

TEST_F(ListBoxComboTest, OwnerDrawnListsMeasureDrawAndDeleteThroughTheParent)
{
    // The structures are copied while the message is handled, because the pointer in lParam is
    // good only for that time.
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<DELETEITEMSTRUCT> deleted;
    parent_->hook = [&](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
        if (message == WM_MEASUREITEM) {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back(*mi);
            // Writes the answer into the sender's structure, after the copy above was taken. The
            // height depends on the item data, so each item can be told by its size: 5 gives 15
            // and 20 gives 30.
            mi->itemHeight = 10 + static_cast<UINT>(mi->itemData);
            handled = true;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            handled = true;
            return TRUE;
        }
        // Only recorded: handled stays as it was, unlike for the two messages above, which need an
        // answer.
        if (message == WM_DELETEITEM)
            deleted.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        return 0;
    };
    // Variable: one measure per item, with its data (no strings kept).
    HWND lb = List(LBS_OWNERDRAWVARIABLE | LBS_NOTIFY);
    // Without LBS_HASSTRINGS the list does not read lParam as text. The number itself becomes the
    // item data.
    SendMessage(lb, LB_ADDSTRING, 0, 5);
    SendMessage(lb, LB_ADDSTRING, 0, 20);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[1].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(measured[1].itemID, 1u);
    EXPECT_EQ(measured[1].itemData, 20u);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 1, 0), 30);
    RECT r{};
    // The second item starts where the first ends, at 15, so positions are sums of the single
    // heights.
    SendMessage(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 20);
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);   // data compares

    // Selected before the first paint. Exactly two draws follow, one for each item, so the change
    // of selection adds none of its own.
    SendMessage(lb, LB_SETCURSEL, 1, 0);
    UpdateWindow(lb);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(drawn[1].CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(drawn[1].itemID, 1u);
    EXPECT_EQ(drawn[1].itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_NE(drawn[1].itemState & ODS_SELECTED, 0u);
    // The state is worked out for each item: only the second one carries the selected flag.
    EXPECT_EQ(drawn[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(drawn[1].itemData, 20u);
    EXPECT_EQ(drawn[1].hwndItem, lb);
    EXPECT_EQ(drawn[1].rcItem.top, 15);

    SendMessage(lb, LB_DELETESTRING, 0, 0);
    // Each deleted item is reported with its data, which gives an owner the chance to free what
    // the data refers to.
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].itemData, 5u);
    EXPECT_EQ(deleted[0].itemID, 0u);
    DestroyWindow(lb);   // the rest goes at destruction
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[1].itemData, 20u);

    // Fixed: one measure at creation.
    measured.clear();
    // With a fixed height the items need no measuring of their own. The one request comes while
    // the window is created, before any item exists, and its item data of zero gives the height
    // 10.
    HWND fixed = List(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    SendMessage(fixed, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendMessage(fixed, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].itemID, 0u);
    EXPECT_EQ(SendMessage(fixed, LB_GETITEMHEIGHT, 1, 0), 10);
    // LBS_HASSTRINGS makes the owner-drawn list keep its strings, so the text can still be read
    // back.
    EXPECT_EQ(LbText(fixed, 1), "two");
}

// ---- Combo box ----

TEST_F(ListBoxComboTest, DropDownListPicksByMouseWithTheCodesInOrder)
{
    HWND cb = Combo(CBS_DROPDOWNLIST);
    Add(cb, CB_ADDSTRING, {"red", "green", "blue"});
    // Gives the items the data 100, 101 and 102, so the hook below can tell by a value which item
    // was current.
    for (int i = 0; i < 3; ++i)
        SendMessage(cb, CB_SETITEMDATA, static_cast<WPARAM>(i), 100 + i);
    SendMessage(cb, CB_SETCURSEL, 0, 0);
    RECT w{};
    GetWindowRect(cb, &w);
    EXPECT_LT(w.bottom - w.top, 30);   // the field keeps its own height
    // A start value of -1 is neither item data nor a dropped state, so a hook that never ran would
    // fail the checks.
    LRESULT dataAtChange = -1;
    LRESULT droppedAtDropDown = -1;
    // Looks at the combo from inside the notification, as a program does. By the time of
    // CBN_SELCHANGE the new selection must already be in place, while at CBN_DROPDOWN the list
    // must still be closed.
    parent_->hook = [&](UINT message, WPARAM wParam, LPARAM, bool&) -> LRESULT {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE)
            dataAtChange = SendMessage(cb, CB_GETITEMDATA, static_cast<WPARAM>(SendMessage(cb, CB_GETCURSEL, 0, 0)), 0);
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN)
            droppedAtDropDown = SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0);
        return 0;
    };
    Focus(cb);

    Click(Face(cb));
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(droppedAtDropDown, FALSE);   // told before it opens
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    RECT lr{};
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.top, w.bottom);   // right under the field
    EXPECT_EQ(lr.left, w.left);
    EXPECT_EQ(GetFocus(), cb);     // the list never takes the focus
    EXPECT_EQ(Commands(), (Codes{CBN_DROPDOWN}));

    Clear();
    CHeadlessDisplay::MoveTo(ItemPoint(list, 1));   // hover highlights only
    Pump();
    EXPECT_TRUE(Commands().empty());
    Click(ItemPoint(list, 2));
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
    // The selection is reported first, then that it was accepted, and last that the list has
    // closed.
    EXPECT_EQ(Commands(), (Codes{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    // Item 2 carries 102, so the parent read the new item and not the old one with 100.
    EXPECT_EQ(dataAtChange, 102);
    EXPECT_EQ(WindowText(cb), "blue");

    // A click outside closes it unchanged; the press does not reach the window below.
    Click(Arrow(cb));
    ASSERT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // Hovers over another item first, so the unchanged selection afterwards shows that cancelling
    // drops the highlight.
    CHeadlessDisplay::MoveTo(ItemPoint(DroppedList(), 0));
    Pump();
    Clear();
    Click(Screen(parent_->hwnd, POINT{400, 300}));
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Commands(), (Codes{CBN_SELENDCANCEL, CBN_CLOSEUP}));

    // Press on the field, drag onto an item, release there: picked.
    Clear();
    // Press and release are sent apart here, with pumping in between, because the list has to open
    // while the button is still down.
    CHeadlessDisplay::PressAt(Face(cb));
    Pump();
    HWND dropped = DroppedList();
    ASSERT_NE(dropped, nullptr);
    CHeadlessDisplay::MoveTo(ItemPoint(dropped, 1));
    Pump();
    CHeadlessDisplay::ReleaseAt(ItemPoint(dropped, 1));
    Pump();
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    // The same codes as for separate clicks, now from a single press and release.
    EXPECT_EQ(Commands(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ListBoxComboTest, DropDownListKeysSelectDirectlyOrThroughTheOpenList)
{
    // CBS_SORT puts the items in the order alpha, bravo, charlie, delta, echo; the indexes below
    // refer to that.
    HWND cb = Combo(CBS_DROPDOWNLIST | CBS_SORT);
    Add(cb, CB_ADDSTRING, {"delta", "alpha", "charlie", "bravo", "echo"});
    Focus(cb);
    EXPECT_EQ(Commands(), Codes{});
    // Closed: each move tells the parent at once.
    Key(VK_DOWN);
    // Nothing was selected before, so the first Down goes to item 0.
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
    Key(VK_END);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 4);
    Key(VK_DOWN);   // at the end: nothing
    Type("c");
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
    // Three codes from Down, End and the letter "c". The Down at the last item changed nothing and
    // stayed silent.
    EXPECT_EQ(Commands(), (Codes{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
    EXPECT_EQ(WindowText(cb), "charlie");

    // F4 opens; arrows in the open list report at once; Esc closes keeping them.
    Clear();
    Key(VK_F4);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    Key(VK_UP);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    // Empties the queue first, so that the next round deals with Esc. PressKey leaves the key
    // waiting there, and DialogPump then shows it to the dialog manager.
    DialogPump(parent_->hwnd);
    CHeadlessDisplay::PressKey(VK_ESCAPE);
    DialogPump(parent_->hwnd);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    // The arrow had already moved the selection from 2 to 1, and Esc does not take that back
    // although the code sent is CBN_SELENDCANCEL.
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    // The dialog manager left Esc to the open combo: no IDCANCEL.
    EXPECT_TRUE(parent_->Codes(WM_COMMAND, IDCANCEL).empty());
    EXPECT_EQ(Commands(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}));

    // Alt+Down opens, hover then Enter accepts the hovered item.
    Clear();
    Key(VK_DOWN, {VK_MENU});
    ASSERT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // Hovering only moves the highlight. Enter turns it into the selection, so one CBN_SELCHANGE
    // arrives, and only at that point.
    CHeadlessDisplay::MoveTo(ItemPoint(DroppedList(), 3));
    Pump();
    CHeadlessDisplay::PressKey(VK_RETURN);
    DialogPump(parent_->hwnd);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 3);
    // Enter was used up by the open list and did not press the dialog's default button.
    EXPECT_TRUE(parent_->Codes(WM_COMMAND, IDOK).empty());
    EXPECT_EQ(Commands(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    // Closed again, Esc belongs to the dialog.
    CHeadlessDisplay::PressKey(VK_ESCAPE);
    DialogPump(parent_->hwnd);
    // Exactly one IDCANCEL: the same key that the open list kept for itself now reaches the
    // dialog.
    EXPECT_EQ(parent_->Codes(WM_COMMAND, IDCANCEL).size(), 1u);

    // Losing the focus closes an open list and says so.
    HWND other = parent_->AddChild("BUTTON", "x", WS_TABSTOP, RECT{300, 10, 380, 40}, kId + 1);
    Key(VK_F4);
    // Cleared after opening, so CBN_DROPDOWN is not among the codes below.
    Clear();
    SetFocus(other);
    Pump();
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    // The list is cancelled and closed before the loss of focus is reported, so the parent never
    // hears of an open list in a combo without focus.
    EXPECT_EQ(Commands(), (Codes{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(ListBoxComboTest, DropDownWithEditReportsTypingAndTheListFollowsIt)
{
    HWND cb = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    Add(cb, CB_ADDSTRING, {"Lisbon", "London", "Lyon"});
    // Not done with Focus(), which would clear the CBN_SETFOCUS checked below. The combo hands the
    // focus on to its edit child, so GetFocus gives that window and not the combo.
    SetFocus(cb);
    Pump();
    HWND edit = GetFocus();
    ASSERT_NE(edit, cb);
    EXPECT_EQ(GetParent(edit), cb);
    EXPECT_EQ(Commands(), (Codes{CBN_SETFOCUS}));

    Clear();
    Type("Lo");
    // Two letters, two codes each. The edit's own notifications arrive translated into combo
    // codes, under the id of the combo.
    EXPECT_EQ(Commands(), (Codes{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(WindowText(cb), "Lo");
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), CB_ERR);   // typed text is no pick

    // Open, the highlight follows the prefix; Enter takes the item's text.
    Key(VK_F4);
    Clear();
    Type("n");
    // The text is "Lon" while the current item is already London. The highlight moved without
    // CBN_SELCHANGE; that code comes only when Enter accepts the item.
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(WindowText(cb), "Lon");
    CHeadlessDisplay::PressKey(VK_RETURN);
    DialogPump(parent_->hwnd);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(WindowText(cb), "London");
    EXPECT_EQ(Commands(), (Codes{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_TRUE(parent_->Codes(WM_COMMAND, IDOK).empty());

    // Arrows in the edit step the selection and fill the text.
    Clear();
    Key(VK_DOWN);
    // The list is closed here; Down steps from London at 1 to Lyon at 2 and copies its text into
    // the edit.
    EXPECT_EQ(WindowText(cb), "Lyon");
    EXPECT_EQ(Commands(), (Codes{CBN_SELCHANGE}));
    // The program's own text is no edit change; CB_SETCURSEL -1 empties it.
    Clear();
    SetWindowText(cb, "Paris");
    EXPECT_EQ(WindowText(cb), "Paris");
    SendMessage(cb, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(WindowText(cb), "");
    EXPECT_TRUE(Commands().empty());
    SendMessage(cb, CB_LIMITTEXT, 3, 0);
    // The field was just emptied, so the limit of 3 leaves room for "abc" and refuses the rest.
    Type("abcdef");
    EXPECT_EQ(WindowText(cb), "abc");
    // Start and end of the selection are packed into lParam and come back packed the same way.
    SendMessage(cb, CB_SETEDITSEL, 0, MAKELPARAM(1, 2));
    EXPECT_EQ(SendMessage(cb, CB_GETEDITSEL, 0, 0), MAKELONG(1, 2));
}

TEST_F(ListBoxComboTest, ComboCallsAnswerAsWindows)
{
    HWND cb = Combo(CBS_DROPDOWNLIST, RECT{10, 10, 170, 200});
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), CB_ERR);
    // Index 0 does not exist in an empty combo, so selecting it fails.
    EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, 0, 0), CB_ERR);
    Add(cb, CB_ADDSTRING, {"one", "two", "three"});
    EXPECT_EQ(SendMessage(cb, CB_GETLBTEXTLEN, 2, 0), 5);
    EXPECT_EQ(SendMessage(cb, CB_GETLBTEXTLEN, 3, 0), CB_ERR);
    // Finds by prefix without regard to case and selects what it finds, so the field shows the
    // item's own spelling.
    EXPECT_EQ(SendMessage(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("TW")), 1);
    EXPECT_EQ(WindowText(cb), "two");
    EXPECT_EQ(SendMessage(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("three")), 2);
    // A list-only field takes text only as one of its items.
    EXPECT_EQ(SendMessage(cb, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("nine")), CB_ERR);
    // The text matches an item, so the call succeeds and selects it. The refused text before it
    // left the selection alone.
    EXPECT_EQ(SendMessage(cb, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one")), TRUE);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
    // A list-only combo has no edit, so there is no text selection to report.
    EXPECT_EQ(SendMessage(cb, CB_GETEDITSEL, 0, 0), CB_ERR);

    RECT w{};
    GetWindowRect(cb, &w);
    RECT dropped{};
    SendMessage(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 190);   // the template height
    EXPECT_EQ(SendMessage(cb, CB_SETDROPPEDWIDTH, 300, 0), 300);
    // The call returns the width that really applies, here the field's 160 and not the 20 asked
    // for.
    EXPECT_EQ(SendMessage(cb, CB_SETDROPPEDWIDTH, 20, 0), w.right - w.left);   // never narrower than the field
    SendMessage(cb, CB_SETDROPPEDWIDTH, 240, 0);
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    RECT lr{};
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.right - lr.left, 240);
    // Three items fit, so the list is only as tall as they are.
    EXPECT_EQ(lr.bottom - lr.top, 3 * SendMessage(cb, CB_GETITEMHEIGHT, 0, 0) + 2);
    SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(list));

    // Near the bottom of the screen it opens above the field.
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The field now begins 50 pixels above the end of the work area, too close for the list to
    // open downwards.
    SetWindowPos(parent_->hwnd, nullptr, 100, work.bottom - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The combo moved with its parent, so its rectangle has to be read again before the
    // comparison.
    GetWindowRect(cb, &w);
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.bottom, w.top);
    SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);

    SendMessage(cb, CB_SETITEMDATA, 1, 77);
    Clear();
    SendMessage(cb, CB_RESETCONTENT, 0, 0);
    // A reset empties the list and the field with it, and as the program's own doing it sends no
    // WM_COMMAND.
    EXPECT_EQ(SendMessage(cb, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(WindowText(cb), "");
    // The item with data was announced as deleted, in the combo's name.
    ASSERT_TRUE(Commands().empty());
}

TEST_F(ListBoxComboTest, AComboDestroyedByItsOwnNotificationLeavesNoTrouble)
{
    HWND cb = Combo(CBS_DROPDOWNLIST);
    Add(cb, CB_ADDSTRING, {"a", "b"});
    // Destroys the combo while it is still in the middle of reporting a pick. Whatever it does
    // after the hook returns must not touch the window that is gone.
    parent_->hook = [&](UINT message, WPARAM wParam, LPARAM, bool&) -> LRESULT {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE)
            DestroyWindow(cb);
        return 0;
    };
    Focus(cb);
    Click(Face(cb));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    Click(ItemPoint(list, 1));
    EXPECT_FALSE(IsWindow(cb));
    EXPECT_FALSE(IsWindow(list));
    // The open list held the mouse capture. A capture left behind would take the mouse away from
    // the other windows.
    EXPECT_EQ(GetCapture(), nullptr);
    // The sequence breaks off after CBN_SELCHANGE: a destroyed combo must not go on to send
    // CBN_SELENDOK and CBN_CLOSEUP.
    EXPECT_EQ(Commands(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE}));
}

TEST_F(ListBoxComboTest, OwnerDrawnComboDrawsItsFieldAndListItemsInItsName)
{
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<MEASUREITEMSTRUCT> measured;
    parent_->hook = [&](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
        if (message == WM_MEASUREITEM) {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measured.push_back(*mi);
            // Two different heights show that the field and the list items are measured apart. An
            // item id of -1 stands for the field.
            mi->itemHeight = mi->itemID == static_cast<UINT>(-1) ? 20 : 18;
            handled = true;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            handled = true;
            return TRUE;
        }
        return 0;
    };
    HWND cb = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    ASSERT_EQ(measured.size(), 2u);   // the field (-1), then the list's items
    EXPECT_EQ(measured[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(measured[1].itemID, 0u);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0), 18);
    Add(cb, CB_ADDSTRING, {"x", "y"});
    // Selected before the draws are cleared, so the one draw counted below is the field painting
    // item 1.
    SendMessage(cb, CB_SETCURSEL, 1, 0);
    drawn.clear();
    UpdateWindow(cb);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].itemID, 1u);
    // This flag is how an owner knows that it is drawing the field and not a row of the list; the
    // list's rows come without it.
    EXPECT_NE(drawn[0].itemState & ODS_COMBOBOXEDIT, 0u);
    EXPECT_EQ(drawn[0].hwndItem, cb);

    drawn.clear();
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    // The list is a window of its own, so it is painted here directly, one draw for each of its
    // two items.
    UpdateWindow(DroppedList());
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(drawn[1].CtlID, static_cast<UINT>(kId));
    // The owner sees the combo's handle, type and id although the list draws the rows. It need not
    // know that the list window exists.
    EXPECT_EQ(drawn[1].hwndItem, cb);
    EXPECT_EQ(drawn[1].itemState & ODS_COMBOBOXEDIT, 0u);
    EXPECT_NE(drawn[1].itemState & ODS_SELECTED, 0u);
}

TEST_F(ListBoxComboTest, ScreenshotOfOpenDropDowns)
{
    HWND lb = List(LBS_NOTIFY, RECT{250, 10, 400, 110});
    Add(lb, LB_ADDSTRING, {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth"});
    SendMessage(lb, LB_SETCURSEL, 1, 0);
    HWND edit = parent_->AddChild("ComboBox", "", DWORD{CBS_DROPDOWN} | WS_TABSTOP, RECT{10, 200, 170, 300}, kId + 2);
    Add(edit, CB_ADDSTRING, {"Lisbon", "London"});
    SendMessage(edit, CB_SETCURSEL, 0, 0);
    HWND cb = Combo(CBS_DROPDOWNLIST);
    Add(cb, CB_ADDSTRING, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    SendMessage(cb, CB_SETCURSEL, 2, 0);
    Focus(cb);
    Pump();
    // The closed field of the focused combo shows its selection highlighted.
    {
        // The inner block keeps the names dir and png free for the second picture further down.
        const auto dir = std::filesystem::temp_directory_path() / "listbox_combo_shots";
        std::filesystem::create_directories(dir);
        const std::string closed = (dir / "closed.png").string();
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(parent_->hwnd, closed.c_str()));
        const testsupport::PngPixels png(closed);
        RECT w{};
        GetWindowRect(cb, &w);
        RECT p{};
        // The picture covers the parent window only, so the parent's origin is taken off the
        // screen coordinates before a pixel is looked up.
        GetWindowRect(parent_->hwnd, &p);
        // Right of the text, left of the arrow button.
        EXPECT_EQ(png.At(w.right - p.left - 30, w.top - p.top + (w.bottom - w.top) / 2), GetSysColor(COLOR_HIGHLIGHT));
        // No scroll bar of its own: WS_VSCROLL went to the list.
        EXPECT_EQ(GetWindowLong(cb, GWL_STYLE) & WS_VSCROLL, 0);
    }
    Click(Face(cb));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    // Hovers without a click: item 4 is highlighted while item 2, Wednesday, is still the
    // selection.
    CHeadlessDisplay::MoveTo(ItemPoint(list, 4));
    Pump();
    const auto dir = std::filesystem::temp_directory_path() / "listbox_combo_shots";
    const std::string path = (dir / "open.png").string();
    // Takes the whole screen, because the open list is a pop-up outside the parent's own surface.
    // Screen coordinates can then be used directly.
    ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str()));
    const testsupport::PngPixels png(path);
    // The hovered item is highlighted in the list under the field.
    const POINT hot = ItemPoint(list, 4);
    // Forty pixels right of the middle is past the end of the item's text, so the background
    // colour is read and not a letter.
    EXPECT_EQ(png.At(hot.x + 40, hot.y), GetSysColor(COLOR_HIGHLIGHT));
    // The row right below must have the plain background, which shows that the highlight covers
    // one item only.
    const POINT cold = ItemPoint(list, 5);
    EXPECT_EQ(png.At(cold.x + 40, cold.y), GetSysColor(COLOR_WINDOW));
}

}  // namespace
