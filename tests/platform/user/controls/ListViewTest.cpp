// The list view in report mode and its header, driven as a user would on
// the headless display: notifications are read at the parent in order.

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/CommCtrl.h"
#include "tests/support/PngPixels.h"
#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a report-mode list view and its header through injected mouse and keyboard input and
// window messages, then checks both the control's state and what its parent was told. The fixture
// installs a hook on the recording parent that stores item changes and clicks, can refuse a change
// to one row, and passes the remaining decisions to a callback set by the test. Tests build a list
// with known texts and data, act on it, pump pending messages and then compare. Because
// notification order is part of what is checked, the records have to be cleared just before the
// step under test.
constexpr int kListId = 300;

// What one LVN_ITEMCHANGING/ITEMCHANGED said.
struct Change {
    // Either LVN_ITEMCHANGING or LVN_ITEMCHANGED, so an accepted change leaves two entries and a
    // refused one leaves only the first.
    UINT code;
    int item;
    UINT oldState;
    UINT newState;
    // The item data sent with the notification, which identifies the item even after rows have
    // moved.
    LPARAM lParam;
};

class ListViewTest : public testsupport::RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would go on to use a parent that may not exist.
        if (HasFatalFailure())
            return;
        parent_->hook = [this](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
            if (message != WM_NOTIFY)
                return 0;
            // The header's notifications come through here as well. Only the common hdr part may
            // be read until the code shows which structure was really sent.
            const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
            if (nm->hdr.code == LVN_ITEMCHANGING || nm->hdr.code == LVN_ITEMCHANGED) {
                // Recorded before the refusal is decided, so a refused change still shows up as an
                // ITEMCHANGING entry.
                changes_.push_back({nm->hdr.code, nm->iItem, nm->uOldState, nm->uNewState, nm->lParam});
                if (nm->hdr.code == LVN_ITEMCHANGING && nm->iItem == refuse_) {
                    // Setting handled marks the TRUE as the parent's answer, and TRUE to
                    // LVN_ITEMCHANGING forbids the change. Returning here also means answer_
                    // doesn't see a refused change.
                    handled = true;
                    return TRUE;
                }
            }
            if (nm->hdr.code == LVN_COLUMNCLICK)
                clickedColumn_ = nm->iSubItem;
            if (nm->hdr.code == NM_CLICK || nm->hdr.code == NM_DBLCLK)
                activatedItem_ = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
            // An empty answer_ is skipped. The callback's return value picks TRUE or 0, while
            // handled is a separate flag that the callback has to set itself.
            if (answer_ && answer_(nm->hdr.code, lParam, handled))
                return TRUE;
            return 0;
        };
        user::PumpMessagesUntilIdle();
    }

    // A report list with three columns and `rows` items "Item N" with
    // sub items "N.1", "N.2" and item data 100 + N.
    HWND MakeList(DWORD style = 0, int rows = 5, RECT r = RECT{10, 10, 330, 200})
    {
        HWND list = parent_->AddChild(WC_LISTVIEW, "", DWORD{LVS_REPORT} | WS_BORDER | WS_TABSTOP | style, r, kListId);
        // ASSERT_NE can't be used here, because it returns without a value and this method returns
        // a handle.
        EXPECT_NE(list, nullptr);
        AddColumn(list, 0, "Name", 100);
        AddColumn(list, 1, "Size", 80, LVCFMT_RIGHT);
        AddColumn(list, 2, "Kind", 90);
        for (int i = 0; i < rows; ++i) {
            const std::string text = "Item " + std::to_string(i);
            // Row N gets data 100 + N, so data never equals a row index and a mix-up of the two
            // shows.
            AddItem(list, i, text.c_str(), 100 + i);
            SetText(list, i, 1, (std::to_string(i) + ".1").c_str());
            SetText(list, i, 2, (std::to_string(i) + ".2").c_str());
        }
        // Building the list sends notifications such as LVN_INSERTITEM. They are dropped so that a
        // test can expect exactly one after a single AddItem.
        changes_.clear();
        parent_->events.clear();
        user::PumpMessagesUntilIdle();
        return list;
    }

    // Returns the index the control reports for the new column. Inserting between existing columns
    // shifts the later ones right.
    static int AddColumn(HWND list, int index, const char* text, int width, int fmt = LVCFMT_LEFT)
    {
        LVCOLUMN c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        // The structure is shared by the set and get messages and so has a non-const text pointer;
        // for an insert the text is only read.
        c.pszText = const_cast<LPSTR>(text);
        c.cx = width;
        c.fmt = fmt;
        return static_cast<int>(SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c)));
    }
    // Returns the row where the item really landed, which can differ from the one asked for: index
    // 99 in a list of three rows gives 3.
    static int AddItem(HWND list, int index, const char* text, LPARAM data)
    {
        LVITEM it{};
        it.mask = LVIF_TEXT | LVIF_PARAM;
        it.iItem = index;
        it.pszText = const_cast<LPSTR>(text);
        it.lParam = data;
        return static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it)));
    }
    // The row travels in wParam, and the structure carries only the sub item and the text. The
    // text may also be LPSTR_TEXTCALLBACK, a marker value that must not be read as a string.
    static void SetText(HWND list, int item, int sub, const char* text)
    {
        LVITEM it{};
        it.iSubItem = sub;
        it.pszText = const_cast<LPSTR>(text);
        SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
    }
    static std::string Text(HWND list, int item, int sub)
    {
        // Texts are cut to what fits in 64 bytes with the terminator. The zeroed buffer yields an
        // empty string if the control writes nothing.
        char buffer[64] = {};
        LVITEM it{};
        it.iSubItem = sub;
        it.pszText = buffer;
        it.cchTextMax = sizeof(buffer);
        SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it));
        return buffer;
    }
    static LPARAM Data(HWND list, int item)
    {
        // Starts zeroed, so a row the control doesn't fill in reads as data 0, which no row made
        // by MakeList has.
        LVITEM it{};
        it.mask = LVIF_PARAM;
        it.iItem = item;
        SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
        return it.lParam;
    }
    static UINT StateOf(HWND list, int item)
    {
        // The last argument is a mask, so a result of 0 means neither selected nor focused,
        // whatever other state bits the row has.
        return static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED | LVIS_FOCUSED));
    }
    static std::vector<int> Selected(HWND list)
    {
        std::vector<int> out;
        // The search excludes its start, so -1 makes row 0 the first candidate and each hit
        // becomes the next start. The walk ends at -1 and gives the rows in ascending order.
        for (int i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
             i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
            out.push_back(i);
        return out;
    }
    static RECT ItemRect(HWND list, int item, int code = LVIR_BOUNDS)
    {
        RECT r{};
        // LVM_GETITEMRECT reads the wanted part of the item from left, then overwrites the whole
        // rectangle with client coordinates.
        r.left = code;
        SendMessage(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // The screen point inside an item's label.
    static POINT OnItem(HWND list, int item)
    {
        // The label part is used so that the point misses the icon and the check box, where a
        // click can mean something else.
        const RECT r = ItemRect(list, item, LVIR_LABEL);
        POINT p{r.left + 10, (r.top + r.bottom) / 2};
        // Injected mouse input takes screen coordinates, while the item rectangle is relative to
        // the list.
        ClientToScreen(list, &p);
        return p;
    }
    // Holds a key down around an action. The press is pumped first so that the action's input
    // already sees the modifier, and the release is pumped so that it can't leak into the next
    // step.
    static void WithKey(int vk, const std::function<void()>& action)
    {
        user::InjectKey(vk, true);
        user::PumpMessagesUntilIdle();
        action();
        user::InjectKey(vk, false);
        user::PumpMessagesUntilIdle();
    }
    // The notification codes from the list (header codes carry id 0).
    std::vector<UINT> ListCodes(std::initializer_list<UINT> only) const
    {
        // Keeps the order and the duplicates of the recorded notifications, so callers can compare
        // sequences as well as counts. Header codes pass the filter too when they are asked for.
        std::vector<UINT> out;
        for (UINT c : parent_->Codes(WM_NOTIFY)) {
            if (std::find(only.begin(), only.end(), c) != only.end())
                out.push_back(c);
        }
        return out;
    }

    std::vector<Change> changes_;
    // Row whose changes the parent refuses. Rows count from 0, so -1 matches no row.
    int refuse_ = -1;
    bool quietDelete_ = false;
    // Starts at -2 because the control itself reports -1 for a click that hits no item; the two
    // cases stay distinguishable.
    int clickedColumn_ = -2;
    int activatedItem_ = -2;
    // Runs for notifications that the hook hasn't already answered. A lambda that captures a
    // test's locals by reference must not be called once that test body has ended.
    std::function<bool(UINT code, LPARAM lParam, bool& handled)> answer_;
};

TEST_F(ListViewTest, ColumnsKeepTheirSubItemTextsAndItemsTheirData)
{
    HWND list = MakeList();
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 5);
    EXPECT_EQ(Text(list, 3, 0), "Item 3");
    EXPECT_EQ(Text(list, 3, 2), "3.2");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Data(list, i), 100 + i);

    // Pointer-sized item data survives.
    LVITEM set{};
    set.mask = LVIF_PARAM;
    set.iItem = 1;
    // This value needs 45 bits. Kept in 32 bits it would come back as 0x56789ABC, and the
    // comparison would fail.
    set.lParam = static_cast<LPARAM>(0x123456789ABCLL);
    SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&set));
    EXPECT_EQ(Data(list, 1), static_cast<LPARAM>(0x123456789ABCLL));

    // A column put in between moves the later texts along.
    EXPECT_EQ(AddColumn(list, 1, "New", 50), 1);
    // The new column is blank in existing rows. "2.1" moves from sub item 1 to 2, and "2.2" from 2
    // to 3.
    EXPECT_EQ(Text(list, 2, 1), "");
    EXPECT_EQ(Text(list, 2, 2), "2.1");
    EXPECT_EQ(Text(list, 2, 3), "2.2");
    // Deleting the column closes the gap, so column 1 is "Size" again. The heading checks below
    // depend on that.
    ASSERT_TRUE(SendMessage(list, LVM_DELETECOLUMN, 1, 0));
    EXPECT_EQ(Text(list, 2, 1), "2.1");

    char heading[16] = {};
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    col.pszText = heading;
    col.cchTextMax = sizeof(heading);
    ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 1, reinterpret_cast<LPARAM>(&col)));
    EXPECT_STREQ(heading, "Size");
    EXPECT_EQ(col.cx, 80);
    // The format can carry other bits besides the alignment, so only the justify bits are
    // compared.
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 2, 0), 90);

    // Copies never split a UTF-8 character: "Grüße" is G r ü(2) ß(2) e.
    SetText(list, 0, 1, "Gr\xC3\xBC\xC3\x9F" "e");
    // Four bytes leave three for text. "Gr" takes two and ü needs two more, so it is left out
    // whole and the returned length is 2. The literal above is split before the e because a hex
    // escape would otherwise take it in as another digit.
    char small[4] = {};
    LVITEM get{};
    get.iSubItem = 1;
    get.pszText = small;
    get.cchTextMax = sizeof(small);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&get)), 2);
    EXPECT_STREQ(small, "Gr");

    // Texts the parent supplies arrive through LVN_GETDISPINFO.
    answer_ = [](UINT code, LPARAM lParam, bool&) {
        if (code == LVN_GETDISPINFO) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            const std::string s = "cb" + std::to_string(info->item.iItem) + "/" + std::to_string(info->item.iSubItem);
            // std::string::copy writes no terminator, so the next line adds it. The text goes into
            // the buffer the control supplied, and the result reaches it there rather than through
            // the return value.
            s.copy(info->item.pszText, s.size());
            info->item.pszText[s.size()] = '\0';
        }
        return false;
    };
    // From here on the control stores no text for this cell and asks the parent on each read. Row
    // 4, sub item 2 therefore gives "cb4/2".
    SetText(list, 4, 2, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(Text(list, 4, 2), "cb4/2");
}

TEST_F(ListViewTest, InsertDeleteAndTheirNotifications)
{
    HWND list = MakeList(0, 3);
    std::vector<LPARAM> deleted;
    answer_ = [&](UINT code, LPARAM lParam, bool& handled) {
        if (code == LVN_DELETEITEM)
            deleted.push_back(reinterpret_cast<NMLISTVIEW*>(lParam)->lParam);
        // Both parts are needed: handled makes the answer count, and returning true makes that
        // answer TRUE.
        if (code == LVN_DELETEALLITEMS && quietDelete_) {
            handled = true;
            return true;
        }
        return false;
    };
    EXPECT_EQ(AddItem(list, 99, "Last", 7), 3);   // past the end appends
    EXPECT_EQ(ListCodes({LVN_INSERTITEM}).size(), 1U);

    ASSERT_TRUE(SendMessage(list, LVM_DELETEITEM, 1, 0));
    // Row 1 held data 101. Once it is gone, "Item 2" moves up into row 1.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{101}));
    EXPECT_EQ(Text(list, 1, 0), "Item 2");

    // LVN_DELETEALLITEMS first, then each item's LVN_DELETEITEM.
    parent_->events.clear();
    deleted.clear();
    ASSERT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(ListCodes({LVN_DELETEALLITEMS, LVN_DELETEITEM}),
              (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM, LVN_DELETEITEM}));
    // What was left is rows 0 and 2 of the original three plus the appended item, reported in row
    // order.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{100, 102, 7}));
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);

    // A TRUE answer spares the per-item notifications.
    AddItem(list, 0, "a", 1);
    AddItem(list, 1, "b", 2);
    deleted.clear();
    // The switch is thrown only now, so the same callback let the per-item notifications through
    // in the earlier delete.
    quietDelete_ = true;
    ASSERT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, DestroyedInsideItsOwnNotificationItStaysQuiet)
{
    HWND list = MakeList();
    answer_ = [&](UINT code, LPARAM, bool&) {
        if (code == LVN_ITEMCHANGING)
            DestroyWindow(list);
        return false;
    };
    Click(OnItem(list, 2));
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(ListViewTest, MouseSelectionSendsChangingAndChangedPairs)
{
    HWND list = MakeList();
    Click(OnItem(list, 1));
    // One click selects and focuses in a single change, so there is one pair and not one pair per
    // state bit.
    ASSERT_EQ(changes_.size(), 2U);
    EXPECT_EQ(changes_[0].code, LVN_ITEMCHANGING);
    EXPECT_EQ(changes_[1].code, LVN_ITEMCHANGED);
    EXPECT_EQ(changes_[1].item, 1);
    EXPECT_EQ(changes_[1].oldState, 0U);
    EXPECT_EQ(changes_[1].newState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(changes_[1].lParam, 101);
    // The click itself is told at release, with the item.
    EXPECT_EQ(activatedItem_, 1);
    EXPECT_EQ(ListCodes({NM_CLICK}).size(), 1U);

    // A plain click elsewhere: the old item loses both states first.
    changes_.clear();
    Click(OnItem(list, 3));
    // The order is changing 1, changed 1, changing 3, changed 3, which puts the finished changes
    // at indices 1 and 3.
    ASSERT_EQ(changes_.size(), 4U);
    EXPECT_EQ(changes_[1].item, 1);
    EXPECT_EQ(changes_[1].newState, 0U);
    EXPECT_EQ(changes_[3].item, 3);
    EXPECT_EQ(changes_[3].newState, LVIS_SELECTED | LVIS_FOCUSED);

    // Ctrl+click adds row 0 and also moves the mark there, which is where the Shift+click below
    // starts its range.
    WithKey(VK_CONTROL, [&] { Click(OnItem(list, 0)); });
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 3}));
    WithKey(VK_SHIFT, [&] { Click(OnItem(list, 4)); });   // from the mark (0) to 4
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 5);
    WithKey(VK_CONTROL, [&] { Click(OnItem(list, 2)); });
    EXPECT_EQ(Selected(list), (std::vector<int>{0, 1, 3, 4}));
    // Ctrl+click took row 2 out of the selection but still moved the focus to it, so focus and
    // selection are independent.
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);

    // Below the last item: nothing selected, NM_CLICK names no item.
    const RECT last = ItemRect(list, 4);
    // Twenty pixels under the last row is still inside the list's client area but over no item.
    POINT below{last.left + 20, last.bottom + 20};
    ClientToScreen(list, &below);
    Click(below);
    EXPECT_TRUE(Selected(list).empty());
    EXPECT_EQ(activatedItem_, -1);

    // Double click: NM_DBLCLK, then LVN_ITEMACTIVATE.
    parent_->events.clear();
    CHeadlessDisplay::DoubleClickAt(OnItem(list, 2));
    user::PumpMessagesUntilIdle();
    const auto codes = ListCodes({NM_DBLCLK, LVN_ITEMACTIVATE});
    EXPECT_EQ(codes, (std::vector<UINT>{NM_DBLCLK, LVN_ITEMACTIVATE}));
}

TEST_F(ListViewTest, ARefusedChangeLeavesTheSelection)
{
    HWND list = MakeList();
    Click(OnItem(list, 1));
    // Set only after the first click, so that row 1 is really selected before row 3 starts
    // refusing.
    refuse_ = 3;
    changes_.clear();
    Click(OnItem(list, 3));
    // Item 1 gave up its selection, item 3 refused: no ITEMCHANGED for 3.
    for (const Change& c : changes_)
        EXPECT_FALSE(c.item == 3 && c.code == LVN_ITEMCHANGED);
    EXPECT_EQ(StateOf(list, 3), 0U);

    // By message too.
    LVITEM it{};
    it.state = LVIS_SELECTED;
    it.stateMask = LVIS_SELECTED;
    // The message returns FALSE when the parent refuses, so a caller can tell that nothing was
    // changed.
    EXPECT_FALSE(SendMessage(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(StateOf(list, 3), 0U);
}

TEST_F(ListViewTest, SingleSelectionKeepsOneItem)
{
    HWND list = MakeList(LVS_SINGLESEL);
    LVITEM it{};
    it.state = LVIS_SELECTED;
    // The mask names the bits to change. With only the selected bit in it, the focus is left
    // alone.
    it.stateMask = LVIS_SELECTED;
    SendMessage(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&it));
    changes_.clear();
    SendMessage(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&it));
    EXPECT_EQ(Selected(list), (std::vector<int>{2}));
    ASSERT_EQ(changes_.size(), 4U);
    EXPECT_EQ(changes_[1].item, 1);   // the old one goes first
    EXPECT_EQ(changes_[3].item, 2);

    // With a single selection Ctrl can't add a row: row 4 replaces row 2. Ctrl+A below likewise
    // leaves the selection as it is.
    WithKey(VK_CONTROL, [&] { Click(OnItem(list, 4)); });
    EXPECT_EQ(Selected(list), (std::vector<int>{4}));
    SetFocus(list);
    WithKey(VK_CONTROL, [&] { Key('A'); });
    EXPECT_EQ(Selected(list), (std::vector<int>{4}));
}

TEST_F(ListViewTest, KeysMoveExtendAndFindByTyping)
{
    // Thirty rows are more than one page, which the End, Home and Page Down checks need.
    HWND list = MakeList(0, 30);
    SetText(list, 7, 0, "Banana");
    SetText(list, 12, 0, "Berry");
    SetFocus(list);
    user::PumpMessagesUntilIdle();

    Key(VK_DOWN);   // no focus yet: the first item
    EXPECT_EQ(Selected(list), (std::vector<int>{0}));
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Selected(list), (std::vector<int>{2}));
    WithKey(VK_SHIFT, [&] {
        Key(VK_DOWN);
        Key(VK_DOWN);
    });
    // Shift keeps the anchor at row 2 and moves only the far end, so the Shift+Up below shrinks
    // the range from 4 back to 3.
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3, 4}));
    WithKey(VK_SHIFT, [&] { Key(VK_UP); });
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3}));
    // Ctrl moves the focus alone; Ctrl+Space then toggles it.
    WithKey(VK_CONTROL, [&] {
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_SPACE);
    });
    // The focus was on row 3. Two Ctrl+Down presses take it to 5 without selecting anything, and
    // Space then adds row 5 to the rows already selected.
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3, 5}));

    Key(VK_END);
    EXPECT_EQ(Selected(list), (std::vector<int>{29}));
    EXPECT_GT(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);   // scrolled to show it
    const int perPage = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // The last page is filled completely: the final row sits at the bottom, with no empty space
    // under it.
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 30 - perPage);
    Key(VK_HOME);
    EXPECT_EQ(Selected(list), (std::vector<int>{0}));
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);
    Key(VK_NEXT);   // to the bottom of the page
    // From row 0 the first Page Down stays on the same page and goes to its last full row.
    EXPECT_EQ(Selected(list), (std::vector<int>{perPage - 1}));

    // Type-ahead ignores case and starts after the focused item; the same
    // letter again steps to the next match.
    Key(VK_HOME);
    CHeadlessDisplay::TypeText("b");
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Selected(list), (std::vector<int>{7}));
    // The second "b" isn't joined to the first as "bb", which no row starts with. It searches on
    // from row 7 and finds "Berry" at 12.
    CHeadlessDisplay::TypeText("b");
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Selected(list), (std::vector<int>{12}));
    // Lets the typed text expire. Otherwise the next letters would be added to the earlier ones
    // and match nothing.
    user::AdvanceMessageClock(2000);
    Key(VK_HOME);
    CHeadlessDisplay::TypeText("ITEM 2");
    user::PumpMessagesUntilIdle();
    // Rows 20 to 29 also start with "Item 2", but row 2 is the first match after row 0. The space
    // counts as part of the search text here and doesn't act as the selection key.
    EXPECT_EQ(Selected(list), (std::vector<int>{2}));

    // LVN_KEYDOWN reaches the parent before the key acts.
    parent_->events.clear();
    Key(VK_DOWN);
    EXPECT_EQ(ListCodes({LVN_KEYDOWN}).size(), 1U);
    WithKey(VK_CONTROL, [&] { Key('A'); });
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 30);
}

int DescendingByData(LPARAM a, LPARAM b, LPARAM sort)
{
    // A positive result puts a after b. With sort 1, comparing 100 to 104 gives 4, so the larger
    // data comes first; sort -1 would reverse the order. The difference has to fit in an int, as
    // it does for data 100 to 104.
    return sort * static_cast<int>(b - a);
}

TEST_F(ListViewTest, SortingAndFinding)
{
    HWND list = MakeList();
    LVITEM it{};
    it.state = LVIS_SELECTED | LVIS_FOCUSED;
    it.stateMask = it.state;
    SendMessage(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&it));
    // The 1 in wParam is handed to the comparison as its third argument. The data then runs 104,
    // 103, 102, 101, 100 from the top.
    ASSERT_TRUE(SendMessage(list, LVM_SORTITEMS, 1, reinterpret_cast<LPARAM>(&DescendingByData)));
    EXPECT_EQ(Data(list, 0), 104);
    EXPECT_EQ(Text(list, 0, 1), "4.1");   // sub items travel with their item
    EXPECT_EQ(Data(list, 4), 100);
    // The selection and focus stay with item data 101, now at 3.
    EXPECT_EQ(Selected(list), (std::vector<int>{3}));
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);

    struct Case {
        UINT flags;
        const char* text;
        LPARAM param;
        // The search begins after this row, and -1 includes row 0.
        int start;
        int expected;
    };
    // After the sort, "Item 4" is in row 0 and "Item 1" in row 3. Starting at 0 skips row 0, so
    // "Item 4" isn't found unless LVFI_WRAP brings the search round to it again.
    const Case cases[] = {
        {LVFI_PARAM, nullptr, 102, -1, 2},
        {LVFI_PARAM, nullptr, 555, -1, -1},
        {LVFI_STRING, "item 1", 0, -1, 3},
        {LVFI_STRING, "Item", 0, -1, -1},              // whole text only
        {LVFI_STRING | LVFI_PARTIAL, "ITEM", 0, -1, 0},
        {LVFI_STRING | LVFI_PARTIAL, "item", 0, 0, 1},  // after the start
        {LVFI_STRING, "Item 4", 0, 0, -1},
        {LVFI_STRING | LVFI_WRAP, "Item 4", 0, 0, 0},
    };
    for (const Case& c : cases) {
        LVFINDINFO find{};
        find.flags = c.flags;
        find.psz = c.text;
        find.lParam = c.param;
        // A failure prints the flags and the text to show which case broke. Null text is replaced
        // because streaming a null char pointer is undefined.
        EXPECT_EQ(SendMessage(list, LVM_FINDITEM, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(&find)),
                  c.expected)
            << c.flags << " " << (c.text != nullptr ? c.text : "");
    }
}

TEST_F(ListViewTest, SortedStylesInsertInTextOrder)
{
    HWND up = parent_->AddChild(WC_LISTVIEW, "", DWORD{LVS_REPORT} | DWORD{LVS_SORTASCENDING}, RECT{10, 10, 150, 150}, 1);
    HWND down = parent_->AddChild(WC_LISTVIEW, "", DWORD{LVS_REPORT} | DWORD{LVS_SORTDESCENDING}, RECT{160, 10, 300, 150}, 2);
    for (HWND list : {up, down}) {
        AddColumn(list, 0, "Name", 100);
        // Every insert asks for row 0. Without a sort style the list would end up in reverse order
        // of insertion, so the positions checked below come from the style.
        for (const char* s : {"pear", "Apple", "fig", "banana"})
            AddItem(list, 0, s, 0);
    }
    EXPECT_EQ(Text(up, 0, 0), "Apple");
    EXPECT_EQ(Text(up, 1, 0), "banana");
    EXPECT_EQ(Text(up, 3, 0), "pear");
    EXPECT_EQ(Text(down, 0, 0), "pear");
    EXPECT_EQ(Text(down, 3, 0), "Apple");
}

TEST_F(ListViewTest, HeaderClicksAndDividerDrags)
{
    HWND list = MakeList();
    HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT size{};
    ASSERT_TRUE(SendMessage(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&size)));
    // In header coordinates "Size" starts where the 100 pixels of "Name" end, and its own 80
    // pixels take it to 180.
    EXPECT_EQ(size.left, 100);
    EXPECT_EQ(size.right, 180);

    // Thirty pixels in is well away from both dividers, so the press counts as a click and not as
    // the start of a resize.
    POINT onSize{size.left + 30, (size.top + size.bottom) / 2};
    ClientToScreen(header, &onSize);
    Click(onSize);
    EXPECT_EQ(clickedColumn_, 1);
    EXPECT_EQ(ListCodes({HDN_ITEMCLICK, LVN_COLUMNCLICK}), (std::vector<UINT>{HDN_ITEMCLICK, LVN_COLUMNCLICK}));

    // Dragging the divider right of "Name" by 30 pixels.
    parent_->events.clear();
    POINT divider{100, (size.top + size.bottom) / 2};
    ClientToScreen(header, &divider);
    // The move is made in three steps so that tracking is reported during the drag and not only at
    // its end.
    CHeadlessDisplay::DragFromTo(divider, POINT{divider.x + 30, divider.y}, 3);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 130);
    const auto codes = ListCodes({HDN_BEGINTRACK, HDN_TRACK, HDN_ENDTRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED});
    // The list's header drags live: each step is tracked and applied.
    ASSERT_GE(codes.size(), 5U);
    EXPECT_EQ(codes.front(), HDN_BEGINTRACK);
    EXPECT_EQ(codes[1], HDN_TRACK);
    EXPECT_EQ(codes[2], HDN_ITEMCHANGING);
    EXPECT_EQ(codes[3], HDN_ITEMCHANGED);
    EXPECT_EQ(codes.back(), HDN_ENDTRACK);
    // The cells follow: sub item 1 now starts at 130.
    RECT sub{};
    // For this message the rectangle is input first: top holds the sub item and left the wanted
    // part. Both are overwritten with the result.
    sub.top = 1;
    sub.left = LVIR_BOUNDS;
    SendMessage(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&sub));
    EXPECT_EQ(sub.left, 130);

    // Refusing HDN_BEGINTRACK keeps the width.
    answer_ = [](UINT code, LPARAM, bool& handled) {
        // The flag and the return value are the same here, so just HDN_BEGINTRACK is answered TRUE
        // and the other notifications go on as usual.
        handled = code == HDN_BEGINTRACK;
        return handled;
    };
    // The divider now stands at 130, so the second drag has to start there. Had it been accepted,
    // the width would be 170.
    POINT moved{divider.x + 30, divider.y};
    CHeadlessDisplay::DragFromTo(moved, POINT{moved.x + 40, moved.y}, 3);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 130);
    answer_ = nullptr;

    // Auto sizing: to the widest text, or at least the heading.
    SetText(list, 2, 2, "a much longer kind of text");
    // LVSCW_AUTOSIZE is negative, and MAKELPARAM keeps it in the low word, from which the control
    // has to read it as a signed value.
    ASSERT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(LVSCW_AUTOSIZE, 0)));
    const int fitted = static_cast<int>(SendMessage(list, LVM_GETCOLUMNWIDTH, 2, 0));
    EXPECT_GT(fitted, 90);
    // The column is the measured text plus 12 pixels of padding.
    EXPECT_EQ(fitted, static_cast<int>(SendMessage(list, LVM_GETSTRINGWIDTH, 0,
                                                   reinterpret_cast<LPARAM>("a much longer kind of text"))) +
                          12);
}

TEST_F(ListViewTest, ScrollingMovesRowsAndTheHeaderAlong)
{
    HWND list = MakeList(0, 40, RECT{10, 10, 210, 180});
    HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    EXPECT_NE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_NE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL, 0);   // 270 px of columns in 200

    SendMessage(list, WM_HSCROLL, SB_LINERIGHT, 0);
    SendMessage(list, WM_HSCROLL, SB_LINERIGHT, 0);
    POINT origin{};
    SendMessage(list, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    // Each line step to the right is 8 pixels, so two of them give 16.
    EXPECT_EQ(origin.x, 16);
    RECT h{};
    GetWindowRect(header, &h);
    POINT headerAt{h.left, h.top};
    ScreenToClient(list, &headerAt);
    // The header is a child window that is itself moved left with the rows, so headings stay above
    // their columns.
    EXPECT_EQ(headerAt.x, -16);
    EXPECT_EQ(ItemRect(list, 0).left, -16);
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 16);

    SendMessage(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    const int perPage = static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), perPage);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), perPage);

    ASSERT_TRUE(SendMessage(list, LVM_ENSUREVISIBLE, 39, FALSE));
    // Row 39 lies below the view and is brought in at the bottom, which makes 40 - perPage the
    // first row. Row 3 lies above the view afterwards, so it comes in at the top.
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 40 - perPage);
    SendMessage(list, LVM_ENSUREVISIBLE, 3, FALSE);
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 3);

    SetFocus(list);
    CHeadlessDisplay::Wheel(-WHEEL_DELTA);
    user::PumpMessagesUntilIdle();
    // A negative wheel delta scrolls down, and one notch moves three rows: from 3 to 6.
    EXPECT_EQ(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 6);

    // Hit tests follow the scrolled rows.
    LVHITTESTINFO hit{};
    const RECT row = ItemRect(list, 7, LVIR_LABEL);
    hit.pt = POINT{row.left + 30, row.top + 2};   // the row starts 16 px left of the client
    EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 7);
    EXPECT_EQ(hit.flags, LVHT_ONITEMLABEL);
    RECT sub{};
    sub.top = 2;
    sub.left = LVIR_BOUNDS;
    SendMessage(list, LVM_GETSUBITEMRECT, 7, reinterpret_cast<LPARAM>(&sub));
    // Sub item 2 starts at 100 + 80 - 16 = 164, so this point is still inside the 200-pixel-wide
    // list.
    hit.pt = POINT{sub.left + 3, sub.top + 2};
    EXPECT_EQ(SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 7);
    EXPECT_EQ(hit.iSubItem, 2);
}

TEST_F(ListViewTest, CheckBoxesToggleByClickAndSpace)
{
    HWND list = MakeList();
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    auto checked = [&](int i) {
        // The state image index sits in the bits from 12 up. Index 1 is the empty box and 2 the
        // ticked one, so an item without any state image also counts as unchecked.
        return (SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_STATEIMAGEMASK) >> 12) == 2;
    };
    EXPECT_FALSE(checked(1));
    const RECT box = ItemRect(list, 1, LVIR_BOUNDS);
    // Eight pixels from the row's left edge hits the box, whereas OnItem aims at the label.
    POINT p{box.left + 8, (box.top + box.bottom) / 2};
    ClientToScreen(list, &p);
    Click(p);
    EXPECT_TRUE(checked(1));
    // A click on the label only selects and focuses the row. Space then toggles the box of the
    // focused row.
    Click(OnItem(list, 2));
    Key(VK_SPACE);
    EXPECT_TRUE(checked(2));
    Key(VK_SPACE);
    EXPECT_FALSE(checked(2));
}

TEST_F(ListViewTest, ScreenshotShowsHeaderRowsImagesAndSelection)
{
    HWND list = MakeList(LVS_SHOWSELALWAYS, 6, RECT{10, 10, 330, 200});
    // A mask of 0 applies the whole style value, while the check box test names the one bit it
    // changes.
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // A green square image with a magenta (transparent) border.
    std::vector<std::uint32_t> pixels(16 * 16, 0xFFFF00FFu);
    for (int y = 3; y < 13; ++y)
        for (int x = 3; x < 13; ++x)
            pixels[static_cast<std::size_t>(y * 16 + x)] = 0xFF00A000u;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, pixels.data()));
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    // The return value is the index of the added image, and 0 is the index the rows use below.
    ASSERT_EQ(ImageList_AddMasked(images, static_cast<HBITMAP>(bitmap), RGB(255, 0, 255)), 0);
    SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    for (int i = 0; i < 6; ++i) {
        LVITEM it{};
        it.mask = LVIF_IMAGE;
        it.iItem = i;
        it.iImage = 0;
        SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
    }
    SetFocus(list);
    Click(OnItem(list, 2));
    user::PumpMessagesUntilIdle();

    const std::string png = ScreenshotPath("list_view", "list.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, png.c_str()));
    testsupport::PngPixels shot(png);
    ASSERT_TRUE(shot.Ok());

    auto inParent = [&](RECT r) {
        // A RECT has the layout of two POINTs, so a count of 2 converts both corners.
        MapWindowPoints(list, parent_->hwnd, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    };
    // The selected row is highlighted across its sub items (full-row select).
    const RECT selected = inParent(ItemRect(list, 2));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const int highlighted = shot.Count(RECT{selected.left + 150, selected.top + 1, selected.left + 260, selected.bottom - 2},
                                       [&](COLORREF c) { return c == highlight; });
    // The sampled strip is 110 pixels wide. Requiring more than eight full rows of highlight
    // leaves room for the text and grid lines drawn over it.
    EXPECT_GT(highlighted, 110 * 8);
    // Unselected rows show the image in green, with its border transparent.
    const RECT icon = inParent(ItemRect(list, 4, LVIR_ICON));
    const int y = (icon.top + icon.bottom) / 2;
    // Row 4 isn't selected, so its colours are unblended. Column 8 falls in the green square and
    // column 1 in the masked border, where the window colour shows through.
    EXPECT_EQ(shot.At(icon.left + 8, y), RGB(0, 160, 0));
    EXPECT_EQ(shot.At(icon.left + 1, y), GetSysColor(COLOR_WINDOW));
    // The header above the rows is a raised face.
    HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    RECT hr{};
    GetWindowRect(header, &hr);
    MapWindowPoints(nullptr, parent_->hwnd, reinterpret_cast<LPPOINT>(&hr), 2);
    EXPECT_EQ(shot.At(hr.left + 50, hr.top + 3), GetSysColor(COLOR_3DFACE));
    // The top pixel row is the light edge of the raised look, and three pixels down the plain face
    // begins.
    EXPECT_EQ(shot.At(hr.left + 50, hr.top), GetSysColor(COLOR_3DHIGHLIGHT));
    // The list gives up the images before they are destroyed, so that it doesn't keep a handle
    // that is no longer valid.
    SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    ImageList_Destroy(images);
}

}  // namespace
