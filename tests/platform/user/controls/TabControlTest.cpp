// The tab control driven as a user would: clicks and keys on the headless
// display, the selection notifications read (and refused) at the parent,
// the geometry messages, and the look on a screenshot.

#include "platform/display/CHeadlessDisplay.h"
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

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParent;
using Png = testsupport::PngPixels;

constexpr DWORD kTabStop = WS_TABSTOP;

// Fixture for the tests below. MakeTabs gives its control the id 30 and Notes() reads back the
// notifications under that same id, so the two numbers must change together. Tests that need
// another control give it a different id (31, 32), which keeps its traffic out of Notes().
class TabControlTest : public testsupport::RecordingParentTest {
protected:
    // Inserts the names in order and expects each insertion to answer its own index. The item data
    // is 100 plus the index, so "Beta" at index 1 carries 101, which a later test reads back. The
    // names come by value because pszText needs a writable char pointer.
    HWND MakeTabs(DWORD style, RECT r, std::vector<std::string> names)
    {
        HWND h = parent_->AddChild(WC_TABCONTROL, "", style, r, 30);
        EXPECT_NE(h, nullptr);
        for (std::size_t i = 0; i < names.size(); ++i) {
            TCITEM item{};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = names[i].data();
            item.lParam = static_cast<LPARAM>(100 + i);
            EXPECT_EQ(SendMessage(h, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item)), static_cast<LRESULT>(i));
        }
        return h;
    }

    // TCM_GETITEMRECT answers in the control's client coordinates while the display takes screen
    // points, hence the conversion at the end. Fetch the point anew for each click, since tab
    // rectangles can move when the selection changes. The index must name an existing tab.
    static POINT TabCentre(HWND tabs, int index)
    {
        RECT r{};
        SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(tabs, &p);
        return p;
    }

    // -1 means that no tab is selected.
    static int Cur(HWND tabs) { return static_cast<int>(SendMessage(tabs, TCM_GETCURSEL, 0, 0)); }

    // Holds what has arrived since parent_->events was last cleared, so a test clears the events
    // before a step whose notifications it compares exactly.
    std::vector<UINT> Notes() const { return parent_->Codes(WM_NOTIFY, 30); }
};

TEST_F(TabControlTest, AClickSelectsAfterAskingAndARefusalKeepsTheSelection)
{
    HWND tabs = MakeTabs(kTabStop, RECT{10, 10, 400, 200}, {"General", "Colours", "Fonts"});
    EXPECT_EQ(Cur(tabs), 0);   // the first tab is selected as it comes

    CHeadlessDisplay::ClickAt(TabCentre(tabs, 2));
    // Input waits in the queue until it is pumped; selection, focus and notifications can be
    // checked only after this.
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Cur(tabs), 2);
    EXPECT_EQ(GetFocus(), tabs);
    // NM_CLICK follows the selection change, and the refused click further down shows that it
    // comes even when the selection stays.
    EXPECT_EQ(Notes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK}));

    // The selection is already the new one when TCN_SELCHANGE arrives.
    int seenInChange = -1;
    // Captured by reference, so flipping it later changes the parent's answer without installing
    // another hook.
    bool refuse = true;
    parent_->hook = [&](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
        if (message != WM_NOTIFY)
            return 0;
        const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
        // A nonzero answer to TCN_SELCHANGING keeps the old selection, and handled marks the
        // return value as the parent's answer. While the question is asked tab 2 is still the
        // current one, in the refused round as well as in the accepted one.
        if (nm->code == TCN_SELCHANGING) {
            EXPECT_EQ(Cur(tabs), 2);
            handled = true;
            return refuse ? TRUE : FALSE;
        }
        if (nm->code == TCN_SELCHANGE)
            seenInChange = Cur(tabs);
        return 0;
    };
    parent_->events.clear();
    CHeadlessDisplay::ClickAt(TabCentre(tabs, 0));
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Cur(tabs), 2);
    EXPECT_EQ(Notes(), (std::vector<UINT>{TCN_SELCHANGING, NM_CLICK}));

    // The same click now goes through. seenInChange was still -1 after the refusal, so a 0 here
    // proves that TCN_SELCHANGE came this time and found the new selection in place.
    refuse = false;
    CHeadlessDisplay::ClickAt(TabCentre(tabs, 0));
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Cur(tabs), 0);
    EXPECT_EQ(seenInChange, 0);

    // By message: no notification at all; out of range refused.
    parent_->events.clear();
    // The result is the selection before the call, here 0. Index 7 with three tabs gives -1 and
    // leaves tab 1 selected.
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 1, 0), 0);
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 7, 0), -1);
    EXPECT_EQ(Cur(tabs), 1);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(TabControlTest, KeysMoveTheSelectionWithKeyDownFirst)
{
    HWND tabs = MakeTabs(kTabStop, RECT{10, 10, 400, 200}, {"One", "Two", "Three"});
    SetFocus(tabs);
    user::PumpMessagesUntilIdle();
    std::vector<WORD> keys;
    // This hook just collects the key codes. It leaves handled alone, so the control goes on as if
    // nobody had answered.
    parent_->hook = [&](UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_KEYDOWN)
            keys.push_back(reinterpret_cast<const NMTCKEYDOWN*>(lParam)->wVKey);
        return 0;
    };

    CHeadlessDisplay::PressKey(VK_RIGHT);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Cur(tabs), 1);
    EXPECT_EQ(Notes(), (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(keys, (std::vector<WORD>{VK_RIGHT}));

    // Starts from tab 1: the first press reaches tab 2, the last one, and the second has nowhere
    // to go. Plain arrows stop at the ends, unlike Ctrl+Tab below.
    CHeadlessDisplay::PressKey(VK_RIGHT);
    CHeadlessDisplay::PressKey(VK_RIGHT);   // at the end: stays
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Cur(tabs), 2);
    CHeadlessDisplay::PressKey(VK_LEFT);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Cur(tabs), 1);

    // Ctrl+Tab goes round forward, Ctrl+Shift+Tab back.
    user::InjectKey(VK_CONTROL, true);
    // From tab 1 the first Tab goes to 2 and the second wraps round to 0.
    CHeadlessDisplay::PressKey(VK_TAB);
    CHeadlessDisplay::PressKey(VK_TAB);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Cur(tabs), 0);
    // From tab 0 one step back wraps to 2. Both modifiers are let go before the queue is pumped,
    // so the control must go by the key state that belongs to the queued Tab, not by the state at
    // the time of pumping.
    user::InjectKey(VK_SHIFT, true);
    CHeadlessDisplay::PressKey(VK_TAB);
    user::InjectKey(VK_SHIFT, false);
    user::InjectKey(VK_CONTROL, false);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Cur(tabs), 2);
}

TEST_F(TabControlTest, ItemsGeometryAndDeletion)
{
    HWND tabs = MakeTabs(0, RECT{10, 10, 400, 200}, {"Alpha", "Beta", "Gamma"});
    TCITEM item{};
    char buf[16] = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = buf;
    // The size counts the terminator: 3 leaves room for two characters, so "Beta" comes back as
    // "Be".
    item.cchTextMax = 3;
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buf, "Be");
    EXPECT_EQ(item.lParam, 101);

    // Hit test: on a tab, on none below the tabs.
    RECT r1{};
    SendMessage(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
    RECT r0{};
    SendMessage(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    // Neighbouring tabs share an edge without gap or overlap, and both lie in the same row.
    EXPECT_EQ(r0.right, r1.left);
    EXPECT_EQ(r0.top, r1.top);
    TCHITTESTINFO hit{{(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2}, 0};
    EXPECT_EQ(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_ONITEMLABEL));
    // Client coordinates: the control is 390 x 190, so this point is inside it but in the page
    // area below the tabs.
    hit.pt = POINT{100, 150};
    EXPECT_EQ(SendMessage(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_NOWHERE));

    // The display area lies below the tabs inside the frame; the larger
    // form gives the window rectangle back.
    RECT area{0, 0, 390, 190};
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_GT(area.top, r0.bottom);
    EXPECT_GT(area.left, 0);
    EXPECT_LT(area.right, 390);
    EXPECT_LT(area.bottom, 190);
    // Works on the result of the first call, so the two forms must be exact inverses, not merely
    // close.
    SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 390);
    EXPECT_EQ(area.bottom, 190);

    // Deleting before the selection moves it; deleting it drops it.
    SendMessage(tabs, TCM_SETCURSEL, 2, 0);
    // "Gamma" is selected at index 2. With "Alpha" gone it slides to index 1 and the selection
    // index follows it. Deleting index 1 next removes the selected tab itself, and no neighbour
    // takes over.
    EXPECT_TRUE(SendMessage(tabs, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(Cur(tabs), 1);
    EXPECT_TRUE(SendMessage(tabs, TCM_DELETEITEM, 1, 0));
    EXPECT_EQ(Cur(tabs), -1);
    EXPECT_FALSE(SendMessage(tabs, TCM_DELETEITEM, 5, 0));
    // One tab is left by now; it is selected again so that deleting everything has a selection to
    // drop.
    SendMessage(tabs, TCM_SETCURSEL, 0, 0);
    EXPECT_TRUE(SendMessage(tabs, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(Cur(tabs), -1);
    // The events were not cleared in this test, so this covers creation, selection by message and
    // the deletions alike: none of them notifies the parent.
    EXPECT_TRUE(parent_->Codes(WM_NOTIFY, 30).empty());
}

TEST_F(TabControlTest, TooManyTabsScrollOrWrapIntoRows)
{
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i)
        many.push_back("Page " + std::to_string(i + 1));
    HWND single = MakeTabs(0, RECT{10, 10, 300, 150}, many);
    EXPECT_EQ(SendMessage(single, TCM_GETROWCOUNT, 0, 0), 1);
    // The scroll arrows show; selecting the last tab scrolls it into view.
    HWND arrows = GetWindow(single, GW_CHILD);
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(IsWindowVisible(arrows));
    // The last tab must end up whole inside the client area, so both its edges are checked.
    SendMessage(single, TCM_SETCURSEL, 11, 0);
    RECT last{};
    SendMessage(single, TCM_GETITEMRECT, 11, reinterpret_cast<LPARAM>(&last));
    RECT client{};
    GetClientRect(single, &client);
    EXPECT_LE(last.right, client.right);
    EXPECT_GE(last.left, 0);
    DestroyWindow(single);

    // A control of its own with id 31 rather than MakeTabs, because the style alone decides
    // whether the same twelve tabs scroll or wrap.
    HWND multi = parent_->AddChild(WC_TABCONTROL, "", TCS_MULTILINE, RECT{10, 10, 300, 200}, 31);
    for (std::size_t i = 0; i < many.size(); ++i) {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = many[i].data();
        SendMessage(multi, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
    }
    const int rows = static_cast<int>(SendMessage(multi, TCM_GETROWCOUNT, 0, 0));
    EXPECT_GT(rows, 1);
    // The selected tab's row moves next to the page.
    RECT r0{};
    SendMessage(multi, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    RECT r11{};
    SendMessage(multi, TCM_GETITEMRECT, 11, reinterpret_cast<LPARAM>(&r11));
    // With tab 0 selected its row is the lowest one, nearest the page, so tab 11 lies above it.
    // Selecting tab 11 turns this round. Both rectangles are read again afterwards, since the rows
    // have moved.
    EXPECT_GT(r0.top, r11.top);
    SendMessage(multi, TCM_SETCURSEL, 11, 0);
    SendMessage(multi, TCM_GETITEMRECT, 11, reinterpret_cast<LPARAM>(&r11));
    SendMessage(multi, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    EXPECT_GT(r11.top, r0.top);
}

TEST_F(TabControlTest, TheSelectedTabStandsOutAndJoinsThePage)
{
    HWND tabs = MakeTabs(kTabStop, RECT{10, 10, 330, 160}, {"General", "Colours", "Fonts"});
    HWND owner = parent_->AddChild(WC_TABCONTROL, "", TCS_OWNERDRAWFIXED | TCS_BUTTONS, RECT{10, 180, 330, 220}, 32);
    // Index 9 is past the end both times, so the items are appended in the order A, B. Both carry
    // the data 7, which comes back as itemData.
    for (const char* name : {"A", "B"}) {
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(name);
        item.lParam = 7;
        SendMessage(owner, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
    }
    // The middle tab is selected so that tab 0 can serve as the unselected one to compare with and
    // tab 2 as the highlighted one.
    SendMessage(tabs, TCM_SETCURSEL, 1, 0);
    SendMessage(tabs, TCM_HIGHLIGHTITEM, 2, MAKELPARAM(TRUE, 0));
    SetFocus(tabs);
    user::PumpMessagesUntilIdle();
    std::vector<DRAWITEMSTRUCT> draws;
    // Installed after the first pump, so earlier painting is not counted. The structure is copied
    // because the pointer is good only while the message is being handled.
    parent_->hook = [&](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
        if (message == WM_DRAWITEM) {
            draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            handled = true;
            return TRUE;
        }
        return 0;
    };
    InvalidateRect(owner, nullptr, TRUE);
    user::PumpMessagesUntilIdle();

    const std::string png = ScreenshotPath("tab_control", "tabs.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, png.c_str()));
    Png shot(png);
    ASSERT_TRUE(shot.Ok());

    // Checked after the screenshot: one repaint gives one WM_DRAWITEM per tab, and taking the
    // picture must not add any.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].CtlType, static_cast<UINT>(ODT_TAB));
    EXPECT_EQ(draws[0].itemData, 7u);
    EXPECT_NE(draws[0].itemState & ODS_SELECTED, 0u);   // the first one inserted is selected

    RECT r0{};
    SendMessage(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    RECT r1{};
    SendMessage(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r1));
    const COLORREF white = GetSysColor(COLOR_3DHIGHLIGHT);
    // The picture shows the parent while item rectangles are relative to the control, which sits
    // at 10,10; hence the 10 added to the coordinates.
    const int x = 10 + (r1.left + r1.right) / 2;
    // The selected tab's top edge is 2 px above the others'.
    EXPECT_EQ(shot.At(x, 10 + r1.top - 2), white);
    EXPECT_EQ(shot.At(10 + (r0.left + r0.right) / 2, 10 + r0.top), white);
    // The row 2 px above an unselected tab is not white, which proves that the selected tab really
    // rises above its neighbours.
    EXPECT_NE(shot.At(10 + (r0.left + r0.right) / 2, 10 + r0.top - 2), white);
    // Under the selected tab the page's top line is open; under the others it shows.
    EXPECT_NE(shot.At(x, 10 + r1.bottom), white);
    EXPECT_EQ(shot.At(10 + (r0.left + r0.right) / 2, 10 + r1.bottom), white);
    // The highlighted tab shows the highlight colour.
    RECT r2{};
    SendMessage(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r2));
    EXPECT_GT(shot.Count(RECT{10 + r2.left, 10 + r2.top, 10 + r2.right, 10 + r2.bottom},
                         [](COLORREF c) { return c == GetSysColor(COLOR_HIGHLIGHT); }),
              20);
}

}  // namespace
