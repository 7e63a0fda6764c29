// The tree view driven through its messages and as a user would: items and
// their data, selection, expand and collapse, deletion with the order of
// the notifications, mouse and keys on the headless display, and the look.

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

#include <cstdint>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParent;

// A tree notification as it arrived.
struct TreeNote {
    // The hook fills this structure by position, so the order of the fields must match its
    // initialiser.
    UINT code;
    UINT action;
    HTREEITEM oldItem;
    HTREEITEM newItem;
    // The data is copied on arrival because the item may be gone when a test looks. Deletions fill
    // the old side, expansions the new side, and a selection change both.
    LPARAM oldData;
    LPARAM newData;
};

// Shared by MakeTree and AllCodes, so that AllCodes finds the notifications of the trees made
// here.
constexpr int kTreeId = 7;
// The main frame's trees.
constexpr DWORD kFrameTreeStyle = 0x50200027;

// Fixture whose parent hook takes a notification through fixed stages: text requests go to
// dispInfo_, tree notifications are recorded in notes_, then answer_ may refuse, and otherwise
// onNote_ runs. Tests swap these functions in the middle of a run to change how the parent
// behaves. The parent keeps its own event list as well, which AllCodes reads.
class TreeViewTest : public testsupport::RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        if (HasFatalFailure())
            return;
        parent_->hook = [this](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
            // Counted but not marked as handled, so the message goes on its normal way.
            if (message == WM_CONTEXTMENU)
                ++contextMenus_;
            if (message != WM_NOTIFY)
                return 0;
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            // Leaves early, so requests that are answered here reach neither answer_ nor onNote_.
            if (hdr->code == TVN_GETDISPINFO && dispInfo_) {
                handled = true;
                dispInfo_(*reinterpret_cast<NMTVDISPINFO*>(lParam));
                return 0;
            }
            // The codes are negative numbers seen as unsigned and count down from TVN_FIRST, so
            // the range runs from TVN_FIRST down to TVN_FIRST - 19 and leaves the NM_* codes out.
            // TVN_KEYDOWN and TVN_GETDISPINFO come with structures other than NMTREEVIEW and must
            // not be read as one.
            const bool tree = hdr->code <= TVN_FIRST && hdr->code > TVN_FIRST - 20 && hdr->code != TVN_KEYDOWN &&
                              hdr->code != TVN_GETDISPINFO;
            if (tree) {
                const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lParam);
                // Recording comes before answering, so a refused notification still appears in
                // notes_.
                notes_.push_back({hdr->code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem, nm->itemOld.lParam,
                                  nm->itemNew.lParam});
            }
            // Asked about NM_* codes too, which is how a test can answer NM_DBLCLK. When it
            // answers, onNote_ is skipped.
            if (answer_ && answer_(hdr->code)) {
                handled = true;
                return 1;
            }
            if (onNote_)
                onNote_(hdr->code, lParam);
            return 0;
        };
        // Clears out what creating the windows has queued, so it does not mix with a test's own
        // messages.
        user::PumpMessagesUntilIdle();
    }
    // By default the main frame's style without the visible and child bits. The default rectangle
    // makes a tree 200 wide and 160 high, a size that the scrolling, paging and empty-area checks
    // rely on.
    HWND MakeTree(DWORD style = kFrameTreeStyle & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD),
                  RECT r = RECT{10, 10, 210, 170})
    {
        HWND h = parent_->AddChild(WC_TREEVIEW, "", style, r, kTreeId);
        EXPECT_NE(h, nullptr);
        return h;
    }

    // The state also serves as its mask, so the bits passed are set and the others are left alone.
    // The result is null when the tree refuses the insertion. The text may be LPSTR_TEXTCALLBACK
    // too, as the cast passes the value through unchanged.
    static HTREEITEM Add(HWND tree, const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST,
                         LPARAM data = 0, UINT state = 0)
    {
        TVINSERTSTRUCT is{};
        is.hParent = parent;
        is.hInsertAfter = after;
        is.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
        is.item.pszText = const_cast<char*>(text);
        is.item.lParam = data;
        is.item.state = state;
        is.item.stateMask = state;
        return TreeView_InsertItem(tree, &is);
    }

    static std::string TextOf(HWND tree, HTREEITEM item, int size = 64)
    {
        std::vector<char> buffer(static_cast<std::size_t>(size), 'x');
        TVITEM it{};
        it.mask = TVIF_TEXT;
        it.hItem = item;
        it.pszText = buffer.data();
        it.cchTextMax = size;
        if (!TreeView_GetItem(tree, &it))
            return "<none>";
        return buffer.data();
    }

    // Lists the direct children in sibling order. TVI_ROOT is a marker and not an item, so the top
    // level starts from TreeView_GetRoot instead.
    static std::vector<std::string> Children(HWND tree, HTREEITEM parent)
    {
        std::vector<std::string> out;
        HTREEITEM c = parent == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, parent);
        for (; c != nullptr; c = TreeView_GetNextSibling(tree, c))
            out.push_back(TextOf(tree, c));
        return out;
    }

    // Asks for the bits in the mask, so a test can compare with 0 or with a single flag.
    static UINT State(HWND tree, HTREEITEM item, UINT mask = 0xFFFF)
    {
        return static_cast<UINT>(SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
    }

    // Screen point in the middle of an item's label.
    static POINT LabelPoint(HWND tree, HTREEITEM item)
    {
        // The text-only rectangle is asked for, so the point lies on the label and not on the
        // button, the image or the empty rest of the row. The item must be showing, which means
        // its parents are expanded.
        RECT r{};
        EXPECT_TRUE(TreeView_GetItemRect(tree, item, &r, TRUE));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(tree, &p);
        return p;
    }

    // Covers what the hook recorded: tree notifications without key presses, text requests or NM_*
    // codes. Clearing parent_->events does not touch this list, so a test clears the one it is
    // going to read.
    std::vector<UINT> NoteCodes() const
    {
        std::vector<UINT> out;
        for (const TreeNote& n : notes_)
            out.push_back(n.code);
        return out;
    }

    // Tree notifications and NM_* codes from the tree, in order.
    std::vector<UINT> AllCodes() const { return parent_->Codes(WM_NOTIFY, kTreeId); }

    std::vector<TreeNote> notes_;
    std::function<bool(UINT code)> answer_;                   // true: answer 1 (refuse)
    std::function<void(UINT code, LPARAM lParam)> onNote_;   // after recording
    // While this is empty, text requests are neither answered nor recorded.
    std::function<void(NMTVDISPINFO&)> dispInfo_;
    int contextMenus_ = 0;
};

TEST_F(TreeViewTest, InsertPlacesItemsAndKeepsTheirDataAndText)
{
    HWND tree = MakeTree();
    HTREEITEM b = Add(tree, "bravo");
    HTREEITEM a = Add(tree, "alpha", TVI_ROOT, TVI_FIRST);
    HTREEITEM d = Add(tree, "delta");
    Add(tree, "Charlie", TVI_ROOT, TVI_SORT);   // sorted without letter case
    Add(tree, "after bravo", TVI_ROOT, b);
    // Traced: bravo; alpha goes in front; delta goes to the end; Charlie sorts between bravo and
    // delta, where a plain byte comparison would put the capital first; "after bravo" then goes
    // right behind its handle.
    EXPECT_EQ(Children(tree, TVI_ROOT),
              (std::vector<std::string>{"alpha", "bravo", "after bravo", "Charlie", "delta"}));

    // Item data is pointer-sized.
    const auto big = static_cast<LPARAM>(0x123456789ABCull);
    HTREEITEM child = Add(tree, "child", a, TVI_LAST, big);
    ASSERT_NE(child, nullptr);
    TVITEM item{};
    item.mask = TVIF_PARAM | TVIF_CHILDREN;
    item.hItem = child;
    ASSERT_TRUE(TreeView_GetItem(tree, &item));
    // Cut to 32 bits the value would come back as 0x56789ABC.
    EXPECT_EQ(item.lParam, big);
    EXPECT_EQ(TreeView_GetParent(tree, child), a);
    EXPECT_EQ(TreeView_GetParent(tree, a), nullptr);
    EXPECT_EQ(TreeView_GetPrevSibling(tree, b), a);
    // Five items at the top level and one child.
    EXPECT_EQ(TreeView_GetCount(tree), 6u);
    // A parent that is no item of this tree.
    EXPECT_EQ(Add(tree, "orphan", reinterpret_cast<HTREEITEM>(&item)), nullptr);

    // Text is copied, cut to the buffer on a character boundary.
    std::string text = "Zürich";
    TVITEM set{};
    set.mask = TVIF_TEXT;
    set.hItem = d;
    set.pszText = text.data();
    ASSERT_TRUE(TreeView_SetItem(tree, &set));
    // Overwrites the string the tree was given; had it kept the pointer, the next check would not
    // find the old text.
    text.assign("changed");
    EXPECT_EQ(TextOf(tree, d), "Zürich");
    EXPECT_EQ(TextOf(tree, d, 3), "Z");   // "Zü" needs 3 bytes plus the terminator
    // One byte for "Z", two for the umlaut and one for the terminator make exactly 4. With 3 the
    // umlaut would be cut in half, so it is left out whole.
    EXPECT_EQ(TextOf(tree, d, 4), "Zü");

    // Callback texts are asked for.
    dispInfo_ = [](NMTVDISPINFO& di) {
        if ((di.item.mask & TVIF_TEXT) != 0)
            std::snprintf(di.item.pszText, static_cast<std::size_t>(di.item.cchTextMax), "cb%d",
                          static_cast<int>(di.item.lParam));
    };
    TVINSERTSTRUCT is{};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    // The item stores no text of its own. The name is built from its data when asked for, so 42
    // gives "cb42".
    is.item.pszText = LPSTR_TEXTCALLBACK;
    is.item.lParam = 42;
    HTREEITEM cb = TreeView_InsertItem(tree, &is);
    EXPECT_EQ(TextOf(tree, cb), "cb42");
}

TEST_F(TreeViewTest, SortChildrenByTextOrByCallback)
{
    HWND tree = MakeTree();
    HTREEITEM top = Add(tree, "top");
    Add(tree, "b", top, TVI_LAST, 2);
    Add(tree, "C", top, TVI_LAST, 3);
    Add(tree, "a", top, TVI_LAST, 1);
    // The item in lParam is the parent whose children are put in order. The capital C comes last,
    // so letter case does not count.
    ASSERT_TRUE(SendMessage(tree, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(top)));
    EXPECT_EQ(Children(tree, top), (std::vector<std::string>{"a", "b", "C"}));

    TVSORTCB sort{};
    sort.hParent = top;
    // The callback gets the items' data, not their handles or texts. y - x puts larger values
    // first, so the data 3, 2, 1 gives C, b, a.
    sort.lpfnCompare = [](LPARAM x, LPARAM y, LPARAM) { return static_cast<int>(y - x); };
    ASSERT_TRUE(SendMessage(tree, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
    EXPECT_EQ(Children(tree, top), (std::vector<std::string>{"C", "b", "a"}));
}

TEST_F(TreeViewTest, SelectingSendsChangingThenChangedAndMayBeRefused)
{
    HWND tree = MakeTree();
    HTREEITEM a = Add(tree, "a", TVI_ROOT, TVI_LAST, 10);
    HTREEITEM b = Add(tree, "b", TVI_ROOT, TVI_LAST, 20);
    HTREEITEM hidden = Add(tree, "hidden", b, TVI_LAST, 30);

    // As the Parts drive it: TVM_SELECTITEM with TVGN_CARET.
    ASSERT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a)));
    // Asserted rather than expected because the next lines index into the list.
    ASSERT_EQ(notes_.size(), 2u);
    EXPECT_EQ(notes_[0].code, TVN_SELCHANGING);
    EXPECT_EQ(notes_[1].code, TVN_SELCHANGED);
    // A selection made by message counts as neither mouse nor keyboard.
    EXPECT_EQ(notes_[1].action, TVC_UNKNOWN);
    EXPECT_EQ(notes_[1].oldItem, nullptr);
    EXPECT_EQ(notes_[1].newItem, a);
    EXPECT_EQ(notes_[1].newData, 10);
    EXPECT_EQ(TreeView_GetSelection(tree), a);
    EXPECT_EQ(State(tree, a, TVIS_SELECTED), TVIS_SELECTED);

    // The same item again: nothing to tell.
    notes_.clear();
    TreeView_SelectItem(tree, a);
    EXPECT_TRUE(notes_.empty());

    // Refused: the old selection stays, and no TVN_SELCHANGED.
    answer_ = [](UINT code) { return code == TVN_SELCHANGING; };
    EXPECT_FALSE(TreeView_SelectItem(tree, b));
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_SELCHANGING}));
    EXPECT_EQ(TreeView_GetSelection(tree), a);
    answer_ = nullptr;

    // A hidden item is made visible: its parent expands first.
    notes_.clear();
    ASSERT_TRUE(TreeView_SelectItem(tree, hidden));
    // The parent of the hidden item opens between the question and the report, so by
    // TVN_SELCHANGED the new item can be seen.
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED,
                                              TVN_SELCHANGED}));
    // The selection goes from a (10) to hidden (30); b, which was refused earlier, leaves no
    // trace.
    EXPECT_EQ(notes_.back().oldData, 10);
    EXPECT_EQ(notes_.back().newData, 30);
    EXPECT_NE(State(tree, b, TVIS_EXPANDED), 0u);
    EXPECT_EQ(State(tree, a, TVIS_SELECTED), 0u);

    // The drop target is separate from the selection.
    TreeView_Select(tree, a, TVGN_DROPHILITE);
    // Read back through its own code, while the selection stays on the hidden item.
    EXPECT_EQ(TreeView_GetNextItem(tree, nullptr, TVGN_DROPHILITE), a);
    EXPECT_EQ(TreeView_GetSelection(tree), hidden);
}

TEST_F(TreeViewTest, ExpandAndCollapseNotifyInWindowsOrder)
{
    HWND tree = MakeTree();
    HTREEITEM p = Add(tree, "parent", TVI_ROOT, TVI_LAST, 5);
    HTREEITEM c = Add(tree, "child", p);
    HTREEITEM leaf = Add(tree, "leaf");

    // Refused: stays collapsed, no TVN_ITEMEXPANDED.
    answer_ = [](UINT code) { return code == TVN_ITEMEXPANDING; };
    EXPECT_FALSE(TreeView_Expand(tree, p, TVE_EXPAND));
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_ITEMEXPANDING}));
    EXPECT_EQ(State(tree, p, TVIS_EXPANDED), 0u);
    answer_ = nullptr;

    // Accepted: the state changes between the two notifications.
    notes_.clear();
    // Gathers both looks at the state in one number: the flag as seen before goes in the low byte,
    // the flag as seen after one byte higher. With TVIS_EXPANDED as 0x20 the expected sum is
    // 0x2000; a tree that opened too early would give 0x2020.
    UINT stateSeen = 0;
    onNote_ = [&](UINT code, LPARAM lParam) {
        if (code == TVN_ITEMEXPANDING)
            stateSeen = State(tree, p, TVIS_EXPANDED);
        if (code == TVN_ITEMEXPANDED)
            stateSeen |= State(tree, p, TVIS_EXPANDED) << 8;
        (void)lParam;
    };
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_EXPAND));
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_EQ(notes_[0].action, TVE_EXPAND);
    EXPECT_EQ(notes_[0].newItem, p);
    EXPECT_EQ(notes_[0].newData, 5);
    EXPECT_EQ(stateSeen, static_cast<UINT>(TVIS_EXPANDED) << 8);
    // This flag remembers the first expansion, and the quiet calls below go with it being set.
    EXPECT_NE(State(tree, p, TVIS_EXPANDEDONCE), 0u);
    // The function refers to a local variable of this test, so it is taken off once the check is
    // done.
    onNote_ = nullptr;

    // Once expanded, TVM_EXPAND goes quietly, as on Windows.
    notes_.clear();
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_COLLAPSE));
    EXPECT_TRUE(notes_.empty());
    EXPECT_EQ(State(tree, p, TVIS_EXPANDED), 0u);
    // The item is collapsed at this point, so toggling opens it, which the collapse over the
    // selection further down needs.
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_TOGGLE));
    EXPECT_NE(State(tree, p, TVIS_EXPANDED), 0u);
    EXPECT_FALSE(TreeView_Expand(tree, leaf, TVE_EXPAND));   // nothing to show

    // Collapsing over the selection moves it to the collapsed item.
    TreeView_SelectItem(tree, c);
    notes_.clear();
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_COLLAPSE));
    // The child can no longer be seen, so the selection moves up to the parent. This is reported
    // as a normal change, although the collapse itself stays quiet.
    EXPECT_EQ(TreeView_GetSelection(tree), p);
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));

    // A reset collapse drops the children and expands loudly again.
    EXPECT_TRUE(TreeView_Expand(tree, p, TVE_COLLAPSE | TVE_COLLAPSERESET));
    // The item was already collapsed, so the reset works on a closed item too. It deletes the
    // children and clears the expanded-once flag; the handle c is stale from here on.
    EXPECT_EQ(TreeView_GetChild(tree, p), nullptr);
    EXPECT_EQ(State(tree, p, TVIS_EXPANDEDONCE), 0u);
}

TEST_F(TreeViewTest, DeleteNotifiesChildrenFirstAndMovesTheSelection)
{
    HWND tree = MakeTree();
    HTREEITEM a = Add(tree, "a", TVI_ROOT, TVI_LAST, 1);
    HTREEITEM a1 = Add(tree, "a1", a, TVI_LAST, 11);
    Add(tree, "a11", a1, TVI_LAST, 111);
    Add(tree, "a2", a, TVI_LAST, 12);
    HTREEITEM b = Add(tree, "b", TVI_ROOT, TVI_LAST, 2);
    HTREEITEM c = Add(tree, "c", TVI_ROOT, TVI_LAST, 3);
    HTREEITEM c1 = Add(tree, "c1", c, TVI_LAST, 31);

    // Each descendant before its parent, the item itself last.
    ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
    std::vector<LPARAM> deleted;
    // A deletion names its item on the old side of the notification, so the order is read from
    // oldData.
    for (const TreeNote& n : notes_) {
        EXPECT_EQ(n.code, TVN_DELETEITEM);
        deleted.push_back(n.oldData);
    }
    // a11 goes before a1, then a2, then a itself. An owner that frees item data here can rely on
    // the children being told first.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{111, 11, 12, 1}));
    // Seven items were added and four deleted: b, c and c1 remain.
    EXPECT_EQ(TreeView_GetCount(tree), 3u);

    // Deleting the selection: to the next sibling...
    TreeView_SelectItem(tree, b);
    notes_.clear();
    TreeView_DeleteItem(tree, b);
    // The item is gone before the selection moves, so the change that follows has no old item to
    // name.
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_DELETEITEM, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(notes_.back().action, TVC_UNKNOWN);
    EXPECT_EQ(notes_.back().oldItem, nullptr);
    EXPECT_EQ(notes_.back().newItem, c);
    // ...else the previous one, else the parent.
    HTREEITEM c2 = Add(tree, "c2", c);
    // c2 is the last child, so with no next sibling the selection goes to c1. Once c1 is deleted
    // too there is no sibling left, and it goes up to c.
    TreeView_SelectItem(tree, c2);
    TreeView_DeleteItem(tree, c2);
    EXPECT_EQ(TreeView_GetSelection(tree), c1);
    TreeView_DeleteItem(tree, c1);
    EXPECT_EQ(TreeView_GetSelection(tree), c);

    // Stale handles are refused.
    EXPECT_FALSE(TreeView_DeleteItem(tree, c1));

    // TVI_ROOT empties the tree; destroying it tells about what is left.
    Add(tree, "d", TVI_ROOT, TVI_LAST, 4);
    notes_.clear();
    ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    // c and d are left, one notification for each. c was selected, yet emptying the tree reports
    // no selection change.
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_DELETEITEM, TVN_DELETEITEM}));
    EXPECT_EQ(TreeView_GetCount(tree), 0u);
    EXPECT_EQ(TreeView_GetSelection(tree), nullptr);
    Add(tree, "e", TVI_ROOT, TVI_LAST, 5);
    notes_.clear();
    DestroyWindow(tree);
    // Destroying the window still tells about the remaining item, so the parent has its chance to
    // release item data.
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_EQ(notes_[0].oldData, 5);
}

TEST_F(TreeViewTest, SurvivesBeingDestroyedInsideItsNotifications)
{
    // Each round takes a new tree and destroys it from inside one kind of notification. When the
    // parent returns, the control is in the middle of its work with its window gone, so it must
    // notice this before it touches its items again.
    for (UINT code : {TVN_DELETEITEM, TVN_SELCHANGED, TVN_ITEMEXPANDING}) {
        HWND tree = MakeTree();
        HTREEITEM a = Add(tree, "a");
        Add(tree, "a1", a);
        Add(tree, "b");
        // Destroying a tree reports the items that are left, so this function may be entered again
        // from within DestroyWindow.
        onNote_ = [&, code](UINT got, LPARAM) {
            if (got == code && IsWindow(tree))
                DestroyWindow(tree);
        };
        if (code == TVN_DELETEITEM)
            TreeView_DeleteItem(tree, a);
        else if (code == TVN_SELCHANGED)
            TreeView_SelectItem(tree, TreeView_GetChild(tree, a));
        else
            TreeView_Expand(tree, a, TVE_EXPAND);
        // Printing the code tells which round failed.
        EXPECT_FALSE(IsWindow(tree)) << code;
        // The function holds a reference to this round's tree variable, so it must go before the
        // variable does.
        onNote_ = nullptr;
    }
}

TEST_F(TreeViewTest, MouseSelectsAtThePressClicksAtTheReleaseAndToggles)
{
    HWND tree = MakeTree();
    HTREEITEM a = Add(tree, "alpha", TVI_ROOT, TVI_LAST, 1);
    HTREEITEM a1 = Add(tree, "alpha one", a);
    HTREEITEM b = Add(tree, "bravo", TVI_ROOT, TVI_LAST, 2);
    user::PumpMessagesUntilIdle();
    // The creation traffic is dropped, so the exact lists below begin with the press.
    parent_->events.clear();

    const POINT onB = LabelPoint(tree, b);
    // Press and release are sent apart to show what belongs to which: focus and selection come
    // with the press, NM_CLICK with the release.
    CHeadlessDisplay::PressAt(onB);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(GetFocus(), tree);
    EXPECT_EQ(AllCodes(), (std::vector<UINT>{NM_SETFOCUS, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(notes_.back().action, TVC_BYMOUSE);
    CHeadlessDisplay::ReleaseAt(onB);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(AllCodes().back(), NM_CLICK);
    EXPECT_EQ(TreeView_GetSelection(tree), b);

    // The +/- button toggles without selecting.
    TVHITTESTINFO hit{};
    RECT label{};
    TreeView_GetItemRect(tree, a, &label, TRUE);
    // This tree has no image list, so the button's column lies directly left of the label. The hit
    // test confirms the point before it is clicked, so a change of layout fails there and not in
    // the click.
    hit.pt = POINT{label.left - 10, (label.top + label.bottom) / 2};
    ASSERT_EQ(TreeView_HitTest(tree, &hit), a);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
    // A copy is converted for the mouse: hit tests use client coordinates, clicks use screen ones.
    POINT button = hit.pt;
    ClientToScreen(tree, &button);
    notes_.clear();
    CHeadlessDisplay::ClickAt(button);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_EQ(TreeView_GetNextItem(tree, a, TVGN_NEXTVISIBLE), a1);
    EXPECT_EQ(TreeView_GetSelection(tree), b);

    // A double click on a label toggles after NM_DBLCLK, unless answered.
    notes_.clear();
    CHeadlessDisplay::DoubleClickAt(LabelPoint(tree, a));
    user::PumpMessagesUntilIdle();
    // The button had opened the item, so the double click closes it. Its first press also selects
    // a, hence the selection pair at the front. The expansion pair comes although the item has
    // been open before: unlike TVM_EXPAND, the mouse does not go quiet after the first time.
    EXPECT_EQ(State(tree, a, TVIS_EXPANDED), 0u);
    EXPECT_EQ(NoteCodes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDING,
                                              TVN_ITEMEXPANDED}));
    // With NM_DBLCLK answered the tree leaves the toggling out; otherwise the closed item would
    // have opened.
    answer_ = [](UINT code) { return code == NM_DBLCLK; };
    CHeadlessDisplay::DoubleClickAt(LabelPoint(tree, a));
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(State(tree, a, TVIS_EXPANDED), 0u);
    answer_ = nullptr;

    // The right button: NM_RCLICK, then a context menu when nobody answered.
    parent_->events.clear();
    CHeadlessDisplay::ClickAt(LabelPoint(tree, b), VK_RBUTTON);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(AllCodes(), (std::vector<UINT>{NM_RCLICK}));
    EXPECT_EQ(contextMenus_, 1);
    // The right click was on b, but the selection stays on a.
    EXPECT_EQ(TreeView_GetSelection(tree), a);

    // A press off the items selects nothing.
    RECT client{};
    GetClientRect(tree, &client);
    // Five pixels above the lower edge, far below the two rows that show.
    POINT empty{client.right / 2, client.bottom - 5};
    ClientToScreen(tree, &empty);
    notes_.clear();
    CHeadlessDisplay::ClickAt(empty);
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(notes_.empty());
}

TEST_F(TreeViewTest, KeysMoveTheSelectionExpandCollapseAndTypeAhead)
{
    HWND tree = MakeTree();
    HTREEITEM a = Add(tree, "apple");
    HTREEITEM a1 = Add(tree, "apricot", a);
    HTREEITEM b = Add(tree, "banana");
    HTREEITEM b2 = Add(tree, "blueberry");
    HTREEITEM c = Add(tree, "cherry");
    SetFocus(tree);
    // Done before the lists are cleared, so the first recorded notification belongs to the first
    // key press.
    TreeView_SelectItem(tree, a);
    user::PumpMessagesUntilIdle();
    parent_->events.clear();
    notes_.clear();

    // A key, with the selection and the state of "apple" expected after it.
    struct Step {
        int vk;
        HTREEITEM selected;
        bool aExpanded;
    };
    // The steps build on one another and cannot be reordered. Right on the closed apple opens it
    // and a second Right enters it; Left goes back to the parent and a second Left closes it. The
    // few rows fit in one page, so Page Down and Page Up reach the ends just as End and Home do.
    const Step steps[] = {
        {VK_DOWN, b, false},  {VK_UP, a, false},  {VK_RIGHT, a, true},   {VK_RIGHT, a1, true},
        {VK_LEFT, a, true},   {VK_LEFT, a, false}, {VK_END, c, false},   {VK_HOME, a, false},
        {VK_NEXT, c, false},  {VK_PRIOR, a, false}, {VK_ADD, a, true},   {VK_SUBTRACT, a, false},
    };
    for (const Step& s : steps) {
        CHeadlessDisplay::PressKey(s.vk);
        user::PumpMessagesUntilIdle();
        EXPECT_EQ(TreeView_GetSelection(tree), s.selected) << s.vk;
        EXPECT_EQ(State(tree, a, TVIS_EXPANDED) != 0, s.aExpanded) << s.vk;
    }
    // TVN_KEYDOWN comes first; moves are by keyboard.
    const std::vector<UINT> codes = AllCodes();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0], TVN_KEYDOWN);
    EXPECT_EQ(codes[1], TVN_SELCHANGING);
    // The hook leaves TVN_KEYDOWN out of notes_, so its index 1 is the TVN_SELCHANGED of the first
    // Down, one place earlier than in codes.
    EXPECT_EQ(notes_[1].action, TVC_BYKEYBOARD);

    // Type-ahead without letter case; the same letter steps on.
    CHeadlessDisplay::TypeText("B");
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(TreeView_GetSelection(tree), b);
    // Typed without a pause, yet the second "b" is not added to the first as a prefix "bb": the
    // repeated letter steps from banana to blueberry.
    CHeadlessDisplay::TypeText("b");
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(TreeView_GetSelection(tree), b2);
    // Lets the letters typed so far expire, so that "ch" starts a new search instead of continuing
    // the old one.
    user::AdvanceMessageClock(1500);
    CHeadlessDisplay::TypeText("ch");
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(TreeView_GetSelection(tree), c);
    // Inside a dialog the arrows and letters would otherwise go to the dialog's own navigation.
    EXPECT_EQ(SendMessage(tree, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(TreeViewTest, ScrollsToKeepTheSelectionInViewAndByTheWheel)
{
    HWND tree = MakeTree();
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(Add(tree, ("item " + std::to_string(i)).c_str()));
    const int visible = static_cast<int>(SendMessage(tree, TVM_GETVISIBLECOUNT, 0, 0));
    // The numbers below make sense only when some items show and some do not.
    ASSERT_GT(visible, 3);
    ASSERT_LT(visible, 40);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(tree, SB_VERT, &si));
    // The scroll bar counts items, not pixels: the highest position is the last index, 39, and a
    // page is the number of rows that show.
    EXPECT_EQ(si.nMax, 39);
    EXPECT_EQ(static_cast<int>(si.nPage), visible);

    TreeView_SelectItem(tree, items[30]);
    // The tree scrolls just far enough to make item 30 the last whole row. With 10 rows showing,
    // the first would be 30 - 10 + 1 = 21.
    EXPECT_EQ(TreeView_GetFirstVisible(tree), items[30 - visible + 1]);
    SendMessage(tree, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(TreeView_GetFirstVisible(tree), items[0]);
    SendMessage(tree, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(TreeView_GetFirstVisible(tree), items[1]);
    ASSERT_TRUE(GetScrollInfo(tree, SB_VERT, &si));
    EXPECT_EQ(si.nPos, 1);

    SetFocus(tree);
    RECT r{};
    GetWindowRect(tree, &r);
    // The mouse is put over the tree and the tree has the focus, so the wheel reaches it by either
    // rule.
    CHeadlessDisplay::MoveTo(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    CHeadlessDisplay::Wheel(-WHEEL_DELTA);
    user::PumpMessagesUntilIdle();
    // One notch towards the user moves three lines down: from item 1 to item 4.
    EXPECT_EQ(TreeView_GetFirstVisible(tree), items[4]);

    TreeView_Select(tree, items[10], TVGN_FIRSTVISIBLE);
    EXPECT_EQ(TreeView_GetFirstVisible(tree), items[10]);
}

TEST_F(TreeViewTest, HitTestAndItemRectangles)
{
    HWND tree = MakeTree(TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT);
    HTREEITEM a = Add(tree, "alpha");
    HTREEITEM a1 = Add(tree, "one", a);
    TreeView_Expand(tree, a, TVE_EXPAND);
    const int h = static_cast<int>(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0));
    const int indent = static_cast<int>(SendMessage(tree, TVM_GETINDENT, 0, 0));
    RECT ra{}, r1{}, row{};
    ASSERT_TRUE(TreeView_GetItemRect(tree, a, &ra, TRUE));
    ASSERT_TRUE(TreeView_GetItemRect(tree, a1, &r1, TRUE));
    ASSERT_TRUE(TreeView_GetItemRect(tree, a1, &row, FALSE));
    // Rows have one height and start at the top of the client area, so the second begins at h.
    EXPECT_EQ(r1.top, h);
    // Each level moves the label right by one indent.
    EXPECT_EQ(r1.left - ra.left, indent);
    EXPECT_EQ(row.left, 0);
    // Without the text-only flag the rectangle covers the whole row, from the left edge to beyond
    // the label.
    EXPECT_GT(row.right, r1.right);

    struct Case {
        POINT pt;
        HTREEITEM item;
        UINT flags;
    };
    RECT client{};
    GetClientRect(tree, &client);
    // h / 2 is the middle of the first row, h + h / 2 that of the second, and h * 5 lies below
    // both; with h = 16 that is y = 8, 24 and 80. Half an indent left of a label is the middle of
    // the button column, which counts as plain indent for a leaf. The last two points lie outside
    // the client area.
    const Case cases[] = {
        {{ra.left + 3, h / 2}, a, TVHT_ONITEMLABEL},
        {{ra.left - indent / 2, h / 2}, a, TVHT_ONITEMBUTTON},
        {{r1.left - indent / 2, h + h / 2}, a1, TVHT_ONITEMINDENT},   // a leaf has no button
        {{r1.right + 5, h + h / 2}, a1, TVHT_ONITEMRIGHT},
        {{5, h * 5}, nullptr, TVHT_NOWHERE},
        {{5, -3}, nullptr, TVHT_ABOVE},
        {{client.right + 2, 3}, nullptr, TVHT_TORIGHT},
    };
    for (const Case& c : cases) {
        TVHITTESTINFO info{};
        info.pt = c.pt;
        EXPECT_EQ(TreeView_HitTest(tree, &info), c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(info.flags, c.flags) << c.pt.x << "," << c.pt.y;
    }
}

// Widths and heights are measured once and kept; whatever changes a label's
// text or font measures it again.
TEST_F(TreeViewTest, LabelsAndRowsFollowTheirTextBoldStateAndFont)
{
    // The tree is 100 wide, which is the 100 that the scroll range is compared with below.
    HWND tree = MakeTree(TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, RECT{10, 10, 110, 170});
    HTREEITEM item = Add(tree, "ab");
    std::string callbackText = "cd";
    // Refers to the string above, so a test step can change the text without the tree being told.
    // It is in place before the callback item is added, in case the tree asks at once.
    dispInfo_ = [&](NMTVDISPINFO& di) {
        if ((di.item.mask & TVIF_TEXT) != 0 && di.item.pszText != nullptr)
            std::snprintf(di.item.pszText, static_cast<std::size_t>(di.item.cchTextMax), "%s", callbackText.c_str());
    };
    HTREEITEM callback = Add(tree, LPSTR_TEXTCALLBACK);
    auto width = [&](HTREEITEM h) {
        RECT r{};
        EXPECT_TRUE(TreeView_GetItemRect(tree, h, &r, TRUE));
        return static_cast<int>(r.right - r.left);
    };
    // The horizontal range follows the widest label, so it shows whether the tree has noticed a
    // changed width.
    auto scrollWidth = [&] {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
        GetScrollInfo(tree, SB_HORZ, &si);
        return si.nMax;
    };
    auto setText = [&](const char* text) {
        TVITEM it{};
        it.mask = TVIF_TEXT;
        it.hItem = item;
        it.pszText = const_cast<char*>(text);
        TreeView_SetItem(tree, &it);
    };
    // The mask limits the change to the bold bit, so selection and expansion stay as they are.
    auto setBold = [&](bool bold) {
        TVITEM it{};
        it.mask = TVIF_STATE;
        it.hItem = item;
        it.state = bold ? static_cast<UINT>(TVIS_BOLD) : 0u;
        it.stateMask = TVIS_BOLD;
        TreeView_SetItem(tree, &it);
    };
    const int shortWidth = width(item);
    const int rowHeight = static_cast<int>(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0));

    setText("a label far wider than the tree");
    const int longWidth = width(item);
    EXPECT_GT(longWidth, shortWidth * 5);
    EXPECT_GT(scrollWidth(), 100);
    setBold(true);
    const int boldWidth = width(item);
    EXPECT_GT(boldWidth, longWidth);
    setBold(false);
    // Going back must give exactly the old width; a width kept from the bold state would show
    // here.
    EXPECT_EQ(width(item), longWidth);

    CFont big;
    // The size is in tenths of a point, so this is 20 points.
    big.CreatePointFont(200, "Liberation Sans");
    SendMessage(tree, WM_SETFONT, reinterpret_cast<WPARAM>(big.GetSafeHandle()), FALSE);
    EXPECT_GT(width(item), longWidth * 3 / 2);
    EXPECT_GT(static_cast<int>(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0)), rowHeight * 3 / 2);
    // Returns the tree to its default font, after which width and row height must match the first
    // measurements. It also takes the tree off the font before the CFont object goes away at the
    // end of the test.
    SendMessage(tree, WM_SETFONT, 0, FALSE);
    EXPECT_EQ(width(item), longWidth);
    EXPECT_EQ(static_cast<int>(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0)), rowHeight);

    setText("ab");
    EXPECT_EQ(width(item), shortWidth);
    // The range must shrink again too, not just grow with the longest text so far.
    EXPECT_LE(scrollWidth(), 100);

    // A callback text is asked for, and measured, each time.
    const int callbackWidth = width(callback);
    // No message tells the tree about the new text, so the width can only be right if it is asked
    // for again.
    callbackText = "a callback label far wider than the tree";
    EXPECT_GT(width(callback), callbackWidth * 5);
}

// A 16 x 16 image list of two solid squares: red and blue.
HIMAGELIST TwoSquares(CBitmap& strip)
{
    // One strip of 32 x 16 pixels: the left half is red, the right half blue.
    std::vector<std::uint32_t> words(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            words[static_cast<std::size_t>(y * 32 + x)] = x < 16 ? 0xFFFF0000u : 0xFF0000FFu;
    strip.CreateBitmap(32, 16, 1, 32, words.data());
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 2, 2);
    // The list cuts the strip into 16-pixel images, so red becomes index 0 and blue index 1. The
    // pixels are copied; the strip stays with the caller, who must also destroy the list.
    ImageList_Add(list, static_cast<HBITMAP>(strip.GetSafeHandle()), nullptr);
    return list;
}

TEST_F(TreeViewTest, DrawsLinesButtonsImagesBoldAndTheSelection)
{
    HWND tree = MakeTree(kFrameTreeStyle & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD), RECT{10, 10, 250, 200});
    CBitmap strip;
    HIMAGELIST images = TwoSquares(strip);
    TreeView_SetImageList(tree, images, TVSIL_NORMAL);
    TVINSERTSTRUCT is{};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    is.item.pszText = const_cast<char*>("Bold parent");
    // Red while unselected, blue while selected, so one pixel tells which image was drawn.
    is.item.iImage = 0;
    is.item.iSelectedImage = 1;
    is.item.state = TVIS_BOLD;
    is.item.stateMask = TVIS_BOLD;
    HTREEITEM p = TreeView_InsertItem(tree, &is);
    is.hParent = p;
    // The structure is used again for the remaining items and just the changed fields are set, so
    // the images stay the same throughout.
    is.item.state = 0;
    is.item.pszText = const_cast<char*>("Bold parent");   // same text, plain
    HTREEITEM plain = TreeView_InsertItem(tree, &is);
    is.item.pszText = const_cast<char*>("Second child");
    HTREEITEM second = TreeView_InsertItem(tree, &is);
    is.hParent = TVI_ROOT;
    is.item.pszText = const_cast<char*>("Closed");
    HTREEITEM closed = TreeView_InsertItem(tree, &is);
    is.hParent = closed;
    // The child exists to give the closed item its "+" button; it stays hidden.
    TreeView_InsertItem(tree, &is);
    TreeView_Expand(tree, p, TVE_EXPAND);
    SetFocus(tree);
    TreeView_SelectItem(tree, second);
    user::PumpMessagesUntilIdle();

    const std::string dir = (std::filesystem::temp_directory_path() / "treeview-test").string();
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/tree.png";
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, path.c_str()));
    testsupport::PngPixels png(path);
    ASSERT_TRUE(png.Ok());

    // Rectangles in the parent's client coordinates (the screenshot's).
    auto inParent = [&](HTREEITEM item, BOOL textOnly) {
        RECT r{};
        TreeView_GetItemRect(tree, item, &r, textOnly);
        POINT tl{r.left, r.top}, br{r.right, r.bottom};
        ClientToScreen(tree, &tl);
        ClientToScreen(tree, &br);
        ScreenToClient(parent_->hwnd, &tl);
        ScreenToClient(parent_->hwnd, &br);
        return RECT{tl.x, tl.y, br.x, br.y};
    };
    // A limit instead of pure black, because smoothed text has many in-between shades.
    auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    const RECT boldLabel = inParent(p, TRUE);
    const RECT plainLabel = inParent(plain, TRUE);
    EXPECT_GT(boldLabel.right - boldLabel.left, plainLabel.right - plainLabel.left);
    // The text is the same in both labels, so the tenth more dark pixels must come from the
    // heavier strokes and not from more letters.
    EXPECT_GT(png.Count(boldLabel, dark), png.Count(plainLabel, dark) * 11 / 10);

    // The image left of the label: red unselected, blue (the selected image) for the selection.
    const RECT sel = inParent(second, TRUE);
    // Nine pixels left of the label is close to the middle of the 16-pixel image, away from its
    // edges.
    EXPECT_EQ(png.At(plainLabel.left - 9, (plainLabel.top + plainLabel.bottom) / 2), RGB(255, 0, 0));
    EXPECT_EQ(png.At(sel.left - 9, (sel.top + sel.bottom) / 2), RGB(0, 0, 255));
    // The selection with focus: highlighted label.
    EXPECT_EQ(png.At(sel.left + 1, sel.top + 2), GetSysColor(COLOR_HIGHLIGHT));
    // The closed item's "+" box: its centre column is dark inside a light box.
    const RECT closedLabel = inParent(closed, TRUE);
    const int indent = static_cast<int>(SendMessage(tree, TVM_GETINDENT, 0, 0));
    // Goes back over the image and its gap (17) and one indent to the start of the button column,
    // then half an indent in to its centre. With an indent of 19 that is 17 + 19 - 9 = 27 pixels
    // left of the label.
    const int bx = closedLabel.left - 17 - indent + indent / 2;
    const int by = closedLabel.top + (closedLabel.bottom - closedLabel.top) / 2;
    // Dark above the centre is the upright stroke, which a "-" would not have; dark to the left is
    // the level stroke. The point 3 px off both ways misses both strokes and shows the window
    // colour.
    EXPECT_TRUE(dark(png.At(bx, by - 2)));
    EXPECT_TRUE(dark(png.At(bx - 2, by)));
    EXPECT_EQ(png.At(bx - 3, by - 3), GetSysColor(COLOR_WINDOW));

    // Without focus, TVS_SHOWSELALWAYS keeps a grey selection.
    SetFocus(parent_->hwnd);
    user::PumpMessagesUntilIdle();
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, (dir + "/tree-unfocused.png").c_str()));
    // A second file, so the first picture is not overwritten. The same pixel that was in the
    // highlight colour is now in the face colour.
    testsupport::PngPixels grey(dir + "/tree-unfocused.png");
    EXPECT_EQ(grey.At(sel.left + 1, sel.top + 2), GetSysColor(COLOR_3DFACE));
    // The tree goes first, because it still refers to the image list, and destroying the tree does
    // not free a list set with TVSIL_NORMAL.
    DestroyWindow(tree);
    ImageList_Destroy(images);
}

}  // namespace
