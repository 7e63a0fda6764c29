// The menu in the dashboard host: what the keys and the mouse select and
// pick, what is posted and sent where and in which order, when a press
// closes an open menu, submenus, where the menu opens, its size, and what
// it draws.

#include "tests/controls/menu/MenuHostTest.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/menu/CMCS_Menu.h"
#include "controls/menu/CMorvexMenuList.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::CSpyHostWnd;
using testsupport::MenuHostTest;

// The picks and menu notices of a log, in arrival order.
std::vector<CSpyHostWnd::Logged> PicksAndNotices(const CSpyHostWnd& spy, UINT nPick)
{
    // One pass over the log keeps the order between the two kinds of message, which separate
    // queries for each kind would lose.
    std::vector<CSpyHostWnd::Logged> out;
    for (const CSpyHostWnd::Logged& logged : spy.log) {
        if (logged.message == nPick || logged.message == WM_CTRL_MENU_NOTIFY)
            out.push_back(logged);
    }
    return out;
}

// Takes the wParam of each entry, which for a pick is the item's number, so a log can be compared
// with a plain list.
std::vector<int> Values(const std::vector<CSpyHostWnd::Logged>& log)
{
    std::vector<int> values;
    for (const CSpyHostWnd::Logged& logged : log)
        values.push_back(static_cast<int>(logged.wParam));
    return values;
}

// '-' for items that have no check state, else T or F.
std::string CheckStates(const CMorvexMenu& menu)
{
    std::string states;
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const CMorvexMenuItem& item = *menu.GetItem(i);
        // Commands, separators and submenu items have no state to show, so their position is held
        // by a dash and the string has one character per item: "rRG" as filled reads "TFF".
        const bool bCheckable = item.m_nKind == CMorvexMenuItem::kCheck || item.m_nKind == CMorvexMenuItem::kRadio;
        states += bCheckable ? (item.m_bChecked ? 'T' : 'F') : '-';
    }
    return states;
}

TEST_F(MenuHostTest, IsMadeThroughTheRegistriesAndMakesHiddenSubmenusOfItsStyle)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexMenu::kTypeId), RUNTIME_CLASS(CMorvexMenu));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexMenu::kTypeId), RUNTIME_CLASS(CMCS_Menu));

    CMorvexMenu* pMenu = AddMenu();
    ASSERT_NE(pMenu, nullptr);
    ASSERT_NE(pMenu->GetControlStyle(), nullptr);
    EXPECT_STREQ(pMenu->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleMenu");
    EXPECT_EQ(pMenu->GetHotIndex(), -1);
    EXPECT_TRUE(pMenu->IsHoverTrackingEnabled());
    EXPECT_FALSE(pMenu->IsOpen());
    EXPECT_NE(pMenu->GetArrowImage(), nullptr);

    // A second window to serve as the target of one submenu item, so that the owner of its child
    // can be told apart from the menu's own owner.
    CSpyHostWnd other;
    ASSERT_TRUE(other.CreateHost(nullptr, RECT{0, 0, 50, 50}, FALSE));
    CMorvexMenuItem* pOwn = pMenu->InsertSubmenu("Own", nullptr, kPick, 0, nullptr);
    CMorvexMenuItem* pTargeted = pMenu->InsertSubmenu("Targeted", nullptr, kPick, 1, &other, 0);
    // Inserted at the index given.
    EXPECT_EQ(pMenu->GetItem(0), pTargeted);
    EXPECT_EQ(pMenu->GetItem(1), pOwn);
    for (const CMorvexMenuItem* pItem : {pOwn, pTargeted}) {
        // Each submenu item brings its own menu, linked both ways: the item knows the menu it is
        // in, and the child knows its parent menu.
        const CMorvexMenu* pChild = pItem->m_pSubmenu;
        ASSERT_NE(pChild, nullptr);
        EXPECT_TRUE(pItem->m_bClosesMenu);
        EXPECT_EQ(pItem->m_pParentMenu, pMenu);
        EXPECT_EQ(pChild->GetParentMenu(), pMenu);
        // The child menu's window hangs on the host and not on the parent menu, so it can be shown
        // beside that menu without being clipped to it.
        EXPECT_EQ(::GetParent(pChild->GetSafeHwnd()), host_->GetSafeHwnd());
        EXPECT_FALSE(::IsWindowVisible(pChild->GetSafeHwnd()));
        ASSERT_NE(pChild->GetControlStyle(), nullptr);
        // The child has a style object of its own, with the same values as the parent's.
        EXPECT_NE(pChild->GetControlStyle(), pMenu->GetControlStyle());
        EXPECT_TRUE(pChild->GetControlStyle()->ValuesEqual(*pMenu->GetControlStyle()));
    }
    // The child's owner is the target, else the menu's own owner.
    EXPECT_EQ(pTargeted->m_pSubmenu->GetPopupOwner(), &other);
    EXPECT_EQ(pOwn->m_pSubmenu->GetPopupOwner(), spy_);
}

// Keys on a menu of the item kinds (see Fill), from a hot item.
TEST_F(MenuHostTest, ArrowsHomeAndEndWrapAndSkipSeparators)
{
    // An nFrom of -1 starts with no hot item. The keys are sent one after another, and nHot is
    // checked after the last of them.
    struct Case {
        const char* name;
        const char* kinds;
        int nFrom;
        std::vector<int> keys;
        int nHot;
    };
    // A step goes on past separators and wraps at the ends. In "CCS" Down from 1 passes the
    // separator 2 and lands on 0. In "CSCC" from none, Down gives 0, Down skips 1 and gives 2, and
    // Up goes back to 0. With separators alone there is nothing to land on, yet a hot index is
    // still set: Home gives the first, End the last and Down the first.
    const Case cases[] = {
        {"down on the last goes to the first", "CCC", 2, {VK_DOWN}, 0},
        {"up on the first goes to the last", "CCC", 0, {VK_UP}, 2},
        {"down from none", "CCC", -1, {VK_DOWN}, 0},
        {"up from none", "CCC", -1, {VK_UP}, 2},
        {"a trailing separator is skipped to the first", "CCS", 1, {VK_DOWN}, 0},
        {"a separator between is skipped", "CSC", 0, {VK_DOWN}, 2},
        {"a leading separator is skipped backwards to the last", "SCC", 1, {VK_UP}, 2},
        {"a leading separator is skipped forwards", "SCC", 2, {VK_DOWN}, 1},
        {"down, down, up", "CSCC", -1, {VK_DOWN, VK_DOWN, VK_UP}, 0},
        {"home skips leading separators", "SSCC", 3, {VK_HOME}, 2},
        {"end skips trailing separators", "CCSS", 0, {VK_END}, 1},
        {"separators only: home keeps the first", "SSS", -1, {VK_HOME}, 0},
        {"separators only: end keeps the last", "SSS", -1, {VK_END}, 2},
        {"separators only: down ends on the first", "SSS", 1, {VK_DOWN}, 0},
        {"left in a top menu changes nothing", "CCC", 1, {VK_LEFT}, 1},
        {"right on a command changes nothing", "CCC", 1, {VK_RIGHT}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the menu of the case before, so it can neither be drawn nor receive keys in
        // this one.
        host_->RemoveAll();
        CMorvexMenu* pMenu = AddMenu();
        ASSERT_NE(pMenu, nullptr);
        Fill(*pMenu, c.kinds);
        ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
        pMenu->SetHotIndex(c.nFrom);
        // The keys are injected and go to the window with the focus, so the menu needs it before
        // the first one.
        pMenu->SetFocus();
        Pump();
        for (const int vk : c.keys)
            Key(vk);
        EXPECT_EQ(pMenu->GetHotIndex(), c.nHot);
        // The hover flag has to agree with the hot index on every item, so a step that lights the
        // new item without clearing the old one fails here.
        for (int i = 0; i < pMenu->GetItemCount(); ++i)
            EXPECT_EQ(pMenu->GetItem(i)->m_bHover != FALSE, i == c.nHot) << "item " << i;
        // The keys are the menu's: none reaches the host.
        EXPECT_TRUE(Picks().empty());
        EXPECT_TRUE(Notices().empty());
    }
}

TEST_F(MenuHostTest, AMenuOfSeparatorsOnlyKeepsHomeOrEndHotAndIgnoresItsActivation)
{
    CMorvexMenu* pMenu = AddMenu();
    ASSERT_NE(pMenu, nullptr);
    Fill(*pMenu, "SSS");
    ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
    pMenu->SetFocus();
    // Home and End can make a separator hot when there is nothing else. Enter and Space must then
    // do nothing: the hot item stays, and neither a pick nor a notice goes out.
    for (const auto& [nKey, nHot] : {std::pair{VK_HOME, 0}, std::pair{VK_END, 2}}) {
        Key(nKey);
        ASSERT_EQ(pMenu->GetHotIndex(), nHot);
        Key(VK_RETURN);
        Key(VK_SPACE);
        EXPECT_EQ(pMenu->GetHotIndex(), nHot);
    }
    EXPECT_TRUE(Picks().empty());
    EXPECT_TRUE(Notices().empty());
}

// Clicks on items of a menu owned by the spy: what is posted and what the
// check states become.
TEST_F(MenuHostTest, ClicksPickByKind)
{
    // Press and release are separate items, because a click counts only when both fall on the same
    // one. The states string is the one CheckStates builds after the click.
    struct Case {
        const char* name;
        const char* kinds;
        int nPress;
        int nRelease;
        std::vector<int> picks;
        int nNotices;   // with wParam 1
        const char* states;
    };
    // The letters are item kinds: C a command, N a command that leaves the menu open, K and k a
    // check item unchecked and checked, R and r radio items of one group likewise, G a radio item
    // of another group, S a separator, M a submenu item. In "rRGr" a click on item 1 clears items
    // 0 and 3 of its group and leaves the G alone, giving "FTFF".
    const Case cases[] = {
        {"a command", "CC", 1, 1, {1}, 1, "--"},
        {"a command that leaves the menu open", "NC", 0, 0, {0}, 0, "--"},
        {"released on another item", "CC", 0, 1, {}, 0, "--"},
        {"an unchecked check item", "KC", 0, 0, {0}, 1, "T-"},
        {"a checked check item", "kC", 0, 0, {0}, 1, "F-"},
        {"a checked radio item: nothing at all", "rRG", 0, 0, {}, 0, "TFF"},
        {"an unchecked radio item: only its group", "rRGr", 1, 1, {1}, 1, "FTFF"},
        {"the other group", "rRG", 2, 2, {2}, 1, "TFT"},
        {"a separator", "CSC", 1, 1, {}, 0, "---"},
        {"a submenu item", "MC", 0, 0, {}, 0, "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexMenu* pMenu = AddMenu();
        ASSERT_NE(pMenu, nullptr);
        Fill(*pMenu, c.kinds);
        ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
        Pump();
        // The log is cleared after the menu is open and the queue is empty, so it holds nothing
        // but the outcome of the click.
        spy_->log.clear();
        // Both points are worked out before the press, since the click may close the menu.
        const POINT pressAt = ItemCentre(*pMenu, c.nPress);
        const POINT releaseAt = ItemCentre(*pMenu, c.nRelease);
        // The mouse is moved onto the item first, as a real one would be, so the item is hot when
        // the press comes.
        MoveTo(pressAt);
        PressAt(pressAt);
        if (c.nRelease != c.nPress)
            MoveTo(releaseAt);
        ReleaseAt(releaseAt);
        Pump();
        EXPECT_EQ(Values(Picks()), c.picks);
        // The lParam of a pick is the address of the menu, which lets one window serve several
        // menus.
        for (const CSpyHostWnd::Logged& pick : Picks())
            EXPECT_EQ(pick.lParam, reinterpret_cast<LPARAM>(pMenu));
        const std::vector<CSpyHostWnd::Logged> notices = Notices();
        // A pick that closes the menu sends one notice with wParam 1. The kind N picks without a
        // notice, and a checked radio item gives neither.
        EXPECT_EQ(static_cast<int>(notices.size()), c.nNotices);
        for (const CSpyHostWnd::Logged& notice : notices)
            EXPECT_EQ(notice.wParam, 1u);
        EXPECT_EQ(CheckStates(*pMenu), c.states);
        EXPECT_EQ(pMenu->GetPressedIndex(), -1);
        // The released index is set by where the button came up, even without a pick: pressed on 0
        // and released on 1 gives 1. A separator counts as no item and gives -1. The pressed index
        // is back to -1 in each case.
        EXPECT_EQ(pMenu->GetReleasedIndex(), pMenu->GetItem(c.nRelease)->IsSeparator() ? -1 : c.nRelease);
        // Lets the double-click time pass, so the press of the next case is not taken as the
        // second half of this one.
        Advance(1000);
    }
}

// Reads the check state of the picked item when the pick arrives.
class CCheckReader : public CWnd {
public:
    // One entry per pick, in the order in which they were handled.
    std::vector<bool> seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The state is read from the menu while the message is being handled, as a real receiver
        // would do it. The lParam must therefore still point to a living menu, and the wParam must
        // be a valid index in it.
        if (message == MenuHostTest::kPick) {
            const auto* pMenu = reinterpret_cast<const CMorvexMenu*>(lParam);
            seen.push_back(pMenu->GetItem(static_cast<int>(wParam))->m_bChecked != FALSE);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MenuHostTest, ACheckItemTogglesBeforeItsMessageIsPosted)
{
    CCheckReader reader;
    // A popup window without a parent, created without WS_VISIBLE, which exists just to receive
    // the posted picks.
    ASSERT_TRUE(reader.CreateEx(0, AfxRegisterWndClass(0), "reader", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    CMorvexMenu* pMenu = AddMenu();
    ASSERT_NE(pMenu, nullptr);
    Fill(*pMenu, "CK", &reader);
    // The menu is opened anew in each round because the pick closes it. The item starts unchecked,
    // so the receiver has to see true, false, true; readings of the old state would be false,
    // true, false.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
        pMenu->SetFocus();
        pMenu->SetHotIndex(1);
        Key(VK_RETURN);
    }
    EXPECT_EQ(reader.seen, (std::vector<bool>{true, false, true}));
}

// Where a closing pick and its notice go, and that the notice (sent)
// arrives before the pick (posted), so the host has closed the menu when
// it handles the pick.
TEST_F(MenuHostTest, ThePickIsPostedAndTheCloseNoticeSentFirst)
{
    // The values index the spies array below, so the order here and there must be the same.
    enum Who { Parent, Owner, Target };
    // bOwner and bTarget say which windows the menu and its items are given; receiver is the one
    // window that must get both messages.
    struct Case {
        const char* name;
        bool bOwner;
        bool bTarget;
        Who receiver;
    };
    const Case cases[] = {
        {"no owner, no target: the parent window", false, false, Parent},
        {"the owner", true, false, Owner},
        {"the item's target comes before the owner", true, true, Target},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CSpyHostWnd owner;
        CSpyHostWnd target;
        ASSERT_TRUE(owner.CreateHost(nullptr, RECT{0, 0, 20, 20}, FALSE));
        ASSERT_TRUE(target.CreateHost(nullptr, RECT{0, 0, 20, 20}, FALSE));
        // Has the spy log the pick message as well, without which the order of pick and notice
        // could not be read from it.
        owner.extra.push_back(kPick);
        target.extra.push_back(kPick);
        CMorvexMenu* pMenu = AddMenu();
        ASSERT_NE(pMenu, nullptr);
        // With null the menu has no owner, and what it sends falls to its parent window, the host.
        pMenu->SetPopupOwner(c.bOwner ? &owner : nullptr);
        Fill(*pMenu, "CC", c.bTarget ? &target : nullptr);
        ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
        pMenu->SetHotIndex(1);
        Pump();
        spy_->log.clear();
        // Sent: the notice is there when the pick returns, the pick only
        // once the queue is run.
        pMenu->Activate(1);
        const CSpyHostWnd* spies[] = {spy_, &owner, &target};
        const std::vector<CSpyHostWnd::Logged> before = PicksAndNotices(*spies[c.receiver], kPick);
        // A sent message is handled inside the call, so the notice is already logged; the pick is
        // still waiting in the queue.
        ASSERT_EQ(before.size(), 1u);
        EXPECT_EQ(before[0].message, WM_CTRL_MENU_NOTIFY);
        Pump();

        // The two windows that are not the receiver must have got nothing: a target takes the
        // messages instead of the owner, not in addition to it.
        for (int who = Parent; who <= Target; ++who) {
            const std::vector<CSpyHostWnd::Logged> log = PicksAndNotices(*spies[who], kPick);
            if (who != c.receiver) {
                EXPECT_TRUE(log.empty()) << "window " << who;
                continue;
            }
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].message, WM_CTRL_MENU_NOTIFY);
            // A wParam of 1 says that the menu closes because of a pick; a request to close
            // without one carries 0.
            EXPECT_EQ(log[0].wParam, 1u);
            EXPECT_EQ(log[0].lParam, 0);
            EXPECT_EQ(log[1].message, kPick);
            EXPECT_EQ(log[1].wParam, 1u);
            EXPECT_EQ(log[1].lParam, reinterpret_cast<LPARAM>(pMenu));
        }
        // The menu holds the addresses of owner and target, which are locals of this loop, so it
        // is removed before they are destroyed.
        host_->RemoveAll();
    }
}

// A context menu opened by a right click in its host control, and a press
// somewhere: only a press outside the menu, off its host, closes it.
TEST_F(MenuHostTest, APressOnTheHostOrTheMenuNeverClosesIt)
{
    // The places a press can land on; the switch below turns each into a point in the host.
    enum Where { OnHost, OnMenuFrame, OnSeparator, OnOpenSubmenu, OnGround, OnOtherControl };
    struct Case {
        const char* name;
        Where where;
        bool bOpenAfter;
    };
    const Case cases[] = {
        {"the host control", OnHost, true},
        {"the menu's frame", OnMenuFrame, true},
        {"a separator of the menu", OnSeparator, true},
        {"the open submenu", OnOpenSubmenu, true},
        {"the host window's ground", OnGround, false},
        {"another control", OnOtherControl, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        // The two controls lie apart, the menu's host at 10 to 250 across and the other at 400 to
        // 600, which leaves ground between and beside them for the press on the window itself.
        CGalleryMenuHost* pHost = AddMenuHost(RECT{10, 10, 250, 200});
        ASSERT_NE(pHost, nullptr);
        AddTestKind(RECT{400, 300, 600, 400});
        CMorvexMenu* pMenu = pHost->GetMenu();
        ASSERT_NE(pMenu, nullptr);
        // The host registered its menu with the window.
        EXPECT_TRUE(host_->GetMenuList().Contains(pMenu));
        // Item 1 is the separator and item 3 the submenu used by the cases below.
        Fill(*pMenu, "CSCM", spy_);
        RightClickAt(POINT{60, 40});
        ASSERT_TRUE(pMenu->IsOpen());
        ASSERT_TRUE(::IsWindowVisible(pMenu->GetSafeHwnd()));
        const RECT placed = PlacedRect(*pMenu);
        // The menu opens with its top-left corner at the click, as there is room for it there.
        EXPECT_EQ(placed.left, 60);
        EXPECT_EQ(placed.top, 40);

        POINT at{0, 0};
        switch (c.where) {
        case OnHost:
            at = POINT{200, 180};
            break;
        case OnMenuFrame:
            // One pixel in from the corner lies on the frame, inside the menu but on no item.
            at = POINT{placed.left + 1, placed.top + 1};
            break;
        case OnSeparator:
            at = ItemCentre(*pMenu, 1);
            break;
        case OnOpenSubmenu: {
            // Hovering the submenu item opens its child, which must be open before its position
            // can be read. The press then goes one pixel inside the child's own corner.
            MoveTo(ItemCentre(*pMenu, 3));
            const CMorvexMenu* pChild = pMenu->GetItem(3)->m_pSubmenu;
            ASSERT_TRUE(pChild->IsOpen());
            const RECT child = PlacedRect(*pChild);
            at = POINT{child.left + 1, child.top + 1};
            break;
        }
        case OnGround:
            // Inside the host window but right of both controls, so the press reaches the window
            // itself.
            at = POINT{640, 20};
            break;
        case OnOtherControl:
            at = POINT{500, 350};
            break;
        }
        // The move goes first, as a mouse has to get there before it can press. Moving off the
        // menu must not close it by itself; the press is what counts.
        MoveTo(at);
        PressAt(at);
        ReleaseAt(at);
        Advance(1000);
        EXPECT_EQ(pMenu->IsOpen() != FALSE, c.bOpenAfter);
        EXPECT_EQ(::IsWindowVisible(pMenu->GetSafeHwnd()) != FALSE, c.bOpenAfter);
        // The host's count proves that the close went through it, and once, not once per menu of
        // the chain.
        EXPECT_EQ(pHost->GetCloseCount(), c.bOpenAfter ? 0 : 1);
        EXPECT_TRUE(Picks().empty());
        if (!c.bOpenAfter) {
            // Closed: nothing hot, no submenu open.
            EXPECT_EQ(pMenu->GetHotIndex(), -1);
            EXPECT_FALSE(pMenu->GetItem(3)->m_pSubmenu->IsOpen());
        }
    }
    // The window forgets the menus of controls it lets go.
    host_->RemoveAll();
    EXPECT_EQ(host_->GetMenuList().GetCount(), 0);
}

TEST_F(MenuHostTest, OnlyAPressOutsideTheBoundsOfAnOpenMenuAsksToCloseIt)
{
    CSpyHostWnd owner;
    ASSERT_TRUE(owner.CreateHost(nullptr, RECT{0, 0, 20, 20}, FALSE));
    CMorvexMenu* pMenu = AddMenu();
    ASSERT_NE(pMenu, nullptr);
    pMenu->SetPopupOwner(&owner);
    Fill(*pMenu, "CC");
    // The rectangle starts at 0, 0, so its right edge is the menu's width: right - 1 is the last
    // column inside, and right + 5 is clearly outside.
    const RECT menu = pMenu->GetMenuRect();
    struct Case {
        const char* name;
        bool bOpen;
        HWND hwnd;
        POINT point;
        bool bNotice;
    };
    // A notice takes three things together: the menu is open, the point is outside its bounds, and
    // the press came from a window other than the menu's own and its owner's. Each of the last
    // four cases breaks one of them.
    const Case cases[] = {
        {"outside, from the parent window", true, host_->GetSafeHwnd(), POINT{menu.right + 5, 5}, true},
        {"above the menu", true, host_->GetSafeHwnd(), POINT{5, -1}, true},
        {"inside the bounds, from another window", true, host_->GetSafeHwnd(), POINT{menu.right - 1, 5}, false},
        {"outside, from the menu's own window", true, pMenu->GetSafeHwnd(), POINT{menu.right + 5, 5}, false},
        {"outside, from the owner's window", true, owner.GetSafeHwnd(), POINT{menu.right + 5, 5}, false},
        {"outside, but the menu is closed", false, host_->GetSafeHwnd(), POINT{menu.right + 5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pMenu->SetOpen(c.bOpen);
        owner.log.clear();
        // Called directly, with the window and the point chosen freely, which real clicks would
        // not allow: a press outside the menu that still comes from the menu's own window, for
        // one.
        pMenu->OnMouseDownElsewhere(c.hwnd, &c.point);
        const std::vector<CSpyHostWnd::Logged> notices = owner.Of(WM_CTRL_MENU_NOTIFY);
        ASSERT_EQ(notices.size(), c.bNotice ? 1u : 0u);
        if (c.bNotice) {
            // Zero asks for a close without a pick.
            EXPECT_EQ(notices[0].wParam, 0u);
        }
    }
}

TEST_F(MenuHostTest, TheMouseIntoAnOpenSubmenuKeepsItAndAPickThereClosesTheChain)
{
    CGalleryMenuHost* pHost = AddMenuHost(RECT{10, 10, 250, 200});
    ASSERT_NE(pHost, nullptr);
    CMorvexMenu* pMenu = pHost->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    Fill(*pMenu, "CMC", spy_);
    // The pointer to the child is taken once and stays good for the whole test, since the menu's
    // items are not changed after this.
    CMorvexMenu* pChild = pMenu->GetItem(1)->m_pSubmenu;
    RightClickAt(POINT{40, 30});
    ASSERT_TRUE(pMenu->IsOpen());

    MoveTo(ItemCentre(*pMenu, 1));
    EXPECT_EQ(pMenu->GetHotIndex(), 1);
    ASSERT_TRUE(pChild->IsOpen());
    EXPECT_TRUE(::IsWindowVisible(pChild->GetSafeHwnd()));

    // Along the item to its right end, then into the child.
    const RECT child = PlacedRect(*pChild);
    // Two pixels short of the child, level with the item, the mouse is still on that item; without
    // this step it would jump between the menus, as no hand does.
    MoveTo(POINT{child.left - 2, ItemCentre(*pMenu, 1).y});
    MoveTo(ItemCentre(*pChild, 0));
    MoveTo(ItemCentre(*pChild, 1));
    EXPECT_TRUE(pChild->IsOpen());
    EXPECT_EQ(pChild->GetHotIndex(), 1);
    // While the mouse is in the child, the parent keeps the submenu item hot, so the path to the
    // open child stays lit.
    EXPECT_EQ(pMenu->GetHotIndex(), 1);
    EXPECT_TRUE(pMenu->GetItem(1)->m_bHover);

    // Back onto another item of the parent: the child closes.
    MoveTo(ItemCentre(*pMenu, 2));
    EXPECT_EQ(pMenu->GetHotIndex(), 2);
    EXPECT_FALSE(pChild->IsOpen());
    EXPECT_FALSE(::IsWindowVisible(pChild->GetSafeHwnd()));
    // Closing also clears the child's hot item, so it opens without an old highlight the next
    // time.
    EXPECT_EQ(pChild->GetHotIndex(), -1);

    // A pick in the child closes both through the top menu's host.
    MoveTo(ItemCentre(*pMenu, 1));
    ASSERT_TRUE(pChild->IsOpen());
    MoveTo(ItemCentre(*pChild, 0));
    spy_->log.clear();
    ClickAt(ItemCentre(*pChild, 0));
    // The number 100 belongs to the child's first item, so the pick is plainly not one of the
    // three items in the top menu.
    EXPECT_EQ(Values(Picks()), std::vector<int>{100});
    // The pick is made in the child, but the close runs up to the top menu's host, which closes
    // the chain in one go: its count is 1 and both menus are hidden.
    EXPECT_EQ(pHost->GetCloseCount(), 1);
    EXPECT_FALSE(pMenu->IsOpen());
    EXPECT_FALSE(pChild->IsOpen());
    EXPECT_FALSE(::IsWindowVisible(pMenu->GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(pChild->GetSafeHwnd()));
}

TEST_F(MenuHostTest, KeysOpenAndLeaveASubmenu)
{
    CGalleryMenuHost* pHost = AddMenuHost(RECT{10, 10, 250, 200});
    ASSERT_NE(pHost, nullptr);
    CMorvexMenu* pMenu = pHost->GetMenu();
    Fill(*pMenu, "CM", spy_);
    CMorvexMenu* pChild = pMenu->GetItem(1)->m_pSubmenu;
    // Opened through the host and not by a click, so the mouse is on no item and the keys start
    // with nothing hot.
    ASSERT_TRUE(pHost->OpenMenuAt(POINT{30, 20}));
    Pump();
    // From no hot item the first Down gives item 0 and the second item 1. Landing on the submenu
    // item is enough to open the child; the focus moves with the Right key that follows.
    Key(VK_DOWN);
    Key(VK_DOWN);
    ASSERT_EQ(pMenu->GetHotIndex(), 1);
    EXPECT_TRUE(pChild->IsOpen());
    // Right goes into the open child: its first item becomes hot, and it takes the focus so that
    // the next keys are its own.
    Key(VK_RIGHT);
    EXPECT_EQ(pChild->GetHotIndex(), 0);
    EXPECT_EQ(::GetFocus(), pChild->GetSafeHwnd());
    // Escape in a submenu goes back as Left: the child stays open.
    Key(VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), pMenu->GetSafeHwnd());
    EXPECT_EQ(pChild->GetHotIndex(), -1);
    EXPECT_TRUE(pChild->IsOpen());
    EXPECT_EQ(pMenu->GetHotIndex(), 1);
    EXPECT_TRUE(pHost->GetMenu()->IsOpen());
    // In the top menu, Escape asks the host to close it.
    Key(VK_ESCAPE);
    EXPECT_FALSE(pMenu->IsOpen());
    EXPECT_FALSE(pChild->IsOpen());
    // Of the two Escape presses just the second, in the top menu, reached the host.
    EXPECT_EQ(pHost->GetCloseCount(), 1);
    EXPECT_TRUE(Picks().empty());
}

// A notice from a submenu reaches the top menu's owner as exactly 0 or 1.
TEST_F(MenuHostTest, NestedNoticesArriveAsZeroOrOne)
{
    CMorvexMenu* pMenu = AddMenu();
    ASSERT_NE(pMenu, nullptr);
    // Three menus deep: the top one, its child, and the grandchild made by the insertion below.
    Fill(*pMenu, "M");
    CMorvexMenu* pChild = pMenu->GetItem(0)->m_pSubmenu;
    CMorvexMenuItem* pGrandItem = pChild->InsertSubmenu("Deeper", nullptr, kPick, 0, nullptr);
    pGrandItem->m_pSubmenu->AddItem("Deepest", nullptr, kPick, 7, nullptr);
    // Whatever is not zero arrives as 1. The value 0x10000 has a low word of zero, so a relay that
    // cut wParam down to 16 bits would pass on 0 and fail here.
    const std::pair<WPARAM, WPARAM> sentAndArrived[] = {{0, 0}, {1, 1}, {7, 1}, {0x10000, 1}};
    for (const auto& [wSent, wArrived] : sentAndArrived) {
        SCOPED_TRACE(wSent);
        // From the child the notice takes one step up and from the grandchild two, and both must
        // give a single notice at the owner.
        for (CMorvexMenu* pFrom : {pChild, pGrandItem->m_pSubmenu}) {
            spy_->log.clear();
            // SendMessage returns after the message has been handled all the way up, so the log
            // can be read without running the queue.
            pFrom->SendMessage(WM_CTRL_MENU_NOTIFY, wSent, 0);
            const std::vector<CSpyHostWnd::Logged> notices = Notices();
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].wParam, wArrived);
            EXPECT_EQ(notices[0].lParam, 0);
        }
    }
    // A submenu asking to be closed asks its parent menu, which asks its owner.
    spy_->log.clear();
    // The request starts at the deepest menu and must still arrive as one notice, with the 0 that
    // asks for a close without a pick.
    pGrandItem->m_pSubmenu->ClosePopup();
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0].wParam, 0u);
}

TEST_F(MenuHostTest, AfterResetContentNothingIsSelectedAndEnterPicksNothing)
{
    CMorvexMenu* pMenu = AddMenu();
    ASSERT_NE(pMenu, nullptr);
    Fill(*pMenu, "CMC");
    ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
    pMenu->SetFocus();
    MoveTo(ItemCentre(*pMenu, 1));
    // The button is pressed and not released, so the reset comes in the middle of a click and has
    // a pressed index to clear.
    PressAt(ItemCentre(*pMenu, 2));
    ASSERT_EQ(pMenu->GetPressedIndex(), 2);
    // The press may have moved the hot item from 1 to 2, which closes the child. Either state
    // gives the reset something to undo.
    ASSERT_TRUE(pMenu->GetItem(1)->m_pSubmenu->IsOpen() || pMenu->GetHotIndex() == 2);

    // Clears the interaction state, that is the hot, pressed and released items and the open
    // menus, and leaves the content alone.
    pMenu->ResetContent();
    EXPECT_EQ(pMenu->GetHotIndex(), -1);
    EXPECT_EQ(pMenu->GetPressedIndex(), -1);
    EXPECT_EQ(pMenu->GetReleasedIndex(), -1);
    EXPECT_TRUE(pMenu->IsHoverTrackingEnabled());
    EXPECT_FALSE(pMenu->IsOpen());
    EXPECT_FALSE(pMenu->GetItem(1)->m_pSubmenu->IsOpen());
    // The items, the style and the arrow stay.
    EXPECT_EQ(pMenu->GetItemCount(), 3);
    EXPECT_NE(pMenu->GetControlStyle(), nullptr);
    EXPECT_NE(pMenu->GetArrowImage(), nullptr);

    // Ends the press begun before the reset, off the menu, so the button is not still held in the
    // second half of the test.
    ReleaseAt(POINT{600, 400});

    // Opened again: Enter picks nothing, and the mouse still highlights.
    spy_->log.clear();
    ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
    pMenu->SetFocus();
    Pump();
    ASSERT_EQ(::GetFocus(), pMenu->GetSafeHwnd());
    Key(VK_RETURN);
    EXPECT_TRUE(Picks().empty());
    EXPECT_TRUE(Notices().empty());
    // The first move after a key is the one a keyboard step ignores.
    MoveTo(ItemCentre(*pMenu, 0));
    EXPECT_EQ(pMenu->GetHotIndex(), -1);
    // One pixel further, a real change of position, which makes the item hot again and shows that
    // hover tracking outlived the reset.
    MoveTo(POINT{ItemCentre(*pMenu, 0).x + 1, ItemCentre(*pMenu, 0).y});
    EXPECT_EQ(pMenu->GetHotIndex(), 0);
}

// Where the menu opens for a point of a parent of the size; the menu's
// size w x h is its own.
TEST_F(MenuHostTest, TheMenuOpensBelowElseAboveElseAtTheParentsCorner)
{
    // The menu's size depends on its style and font, so the cases are functions of the measured
    // size and not fixed numbers.
    struct Case {
        const char* name;
        // Parent size and point from the menu's size.
        SIZE (*parent)(SIZE menu);
        POINT (*point)(SIZE menu, SIZE parent);
        POINT (*expected)(SIZE menu, SIZE parent);
    };
    // Take a menu of 200 x 120 in a parent of 660 x 460. At the right edge the point is 660 - 100
    // = 560 and the menu is pushed back to 460. Near the bottom the point is 460 - 60 = 400 and
    // the menu goes above it, to 280. For the corner case the parent is 140 high and the point at
    // 70: below would need 190, above would start at -50, so it goes to 0, 0. A parent smaller
    // than the menu leaves it at the point, cut off.
    const Case cases[] = {
        {"below, at the point", [](SIZE) { return SIZE{660, 460}; }, [](SIZE, SIZE) { return POINT{20, 30}; },
         [](SIZE, SIZE) { return POINT{20, 30}; }},
        {"against the right edge", [](SIZE) { return SIZE{660, 460}; },
         [](SIZE m, SIZE p) { return POINT{p.cx - m.cx / 2, 30}; },
         [](SIZE m, SIZE p) { return POINT{p.cx - m.cx, 30}; }},
        {"exactly fitting below", [](SIZE m) { return SIZE{660, m.cy + 40}; },
         [](SIZE, SIZE) { return POINT{20, 40}; }, [](SIZE, SIZE) { return POINT{20, 40}; }},
        {"above", [](SIZE) { return SIZE{660, 460}; }, [](SIZE m, SIZE p) { return POINT{20, p.cy - m.cy / 2}; },
         [](SIZE m, SIZE p) { return POINT{20, p.cy - m.cy / 2 - m.cy}; }},
        {"above, against the right edge", [](SIZE) { return SIZE{660, 460}; },
         [](SIZE m, SIZE p) { return POINT{p.cx - 5, p.cy - 5}; },
         [](SIZE m, SIZE p) { return POINT{p.cx - m.cx, p.cy - 5 - m.cy}; }},
        {"neither below nor above: the top-left corner", [](SIZE m) { return SIZE{660, m.cy + 20}; },
         [](SIZE m, SIZE) { return POINT{300, m.cy / 2 + 10}; }, [](SIZE, SIZE) { return POINT{0, 0}; }},
        {"a parent lower than the menu: below, cut", [](SIZE m) { return SIZE{660, m.cy - 10}; },
         [](SIZE, SIZE) { return POINT{20, 5}; }, [](SIZE, SIZE) { return POINT{20, 5}; }},
        {"a parent narrower than the menu: at the point", [](SIZE m) { return SIZE{m.cx - 10, 460}; },
         [](SIZE, SIZE) { return POINT{5, 20}; }, [](SIZE, SIZE) { return POINT{5, 20}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        UseHost(kHostRect);
        // A first menu with the same items, in a host of the usual size, is there to be measured;
        // the case's parent can be worked out only after that.
        CMorvexMenu* pProbe = AddMenu();
        ASSERT_NE(pProbe, nullptr);
        Fill(*pProbe, "CSKRM");
        const RECT r = pProbe->GetMenuRect();
        // The rectangle starts at 0, 0, so its right and bottom are the width and the height.
        const SIZE menu{r.right, r.bottom};
        // Guards the cases that take 10 off the menu's size: the parent must still be large enough
        // to be a window at all.
        ASSERT_GT(menu.cx, 50);
        ASSERT_GT(menu.cy, 50);
        const SIZE parent = c.parent(menu);
        // The host is made again in the size of the case. It stands at 40, 40, but the expected
        // places do not include that offset, as they are relative to the host.
        UseHost(RECT{40, 40, 40 + parent.cx, 40 + parent.cy});
        CMorvexMenu* pMenu = AddMenu();
        ASSERT_NE(pMenu, nullptr);
        Fill(*pMenu, "CSKRM");
        ASSERT_TRUE(pMenu->OpenAt(c.point(menu, parent)));
        const POINT at = c.expected(menu, parent);
        const RECT placed = PlacedRect(*pMenu);
        EXPECT_EQ(placed.left, at.x);
        EXPECT_EQ(placed.top, at.y);
        EXPECT_EQ(placed.right - placed.left, menu.cx);
        EXPECT_EQ(placed.bottom - placed.top, menu.cy);
        // The layout must agree with the window's rectangle, since drawing goes by the layout and
        // the mouse by the window.
        const CMenuLayoutParams& layout = pMenu->GetLayoutParams();
        EXPECT_EQ(layout.m_nDrawLeft, at.x);
        EXPECT_EQ(layout.m_nDrawTop, at.y);
        EXPECT_EQ(layout.m_nDrawWidth, menu.cx);
        EXPECT_EQ(layout.m_nDrawHeight, menu.cy);
    }
}

TEST_F(MenuHostTest, AMenuWithoutItemsIsNeverOpenedAndTakesNoKeys)
{
    CGalleryMenuHost* pHost = AddMenuHost(RECT{10, 10, 250, 200});
    ASSERT_NE(pHost, nullptr);
    RightClickAt(POINT{60, 40});
    EXPECT_FALSE(pHost->GetMenu()->IsOpen());
    EXPECT_FALSE(::IsWindowVisible(pHost->GetMenu()->GetSafeHwnd()));
    // OpenAt itself refuses when there are no items, so the right click and a direct call come to
    // the same result.
    EXPECT_FALSE(pHost->GetMenu()->OpenAt(POINT{20, 20}));
    pHost->GetMenu()->SetFocus();
    // In a menu with items Escape would ask the owner to close it; here no notice may go out.
    Key(VK_ESCAPE);
    EXPECT_TRUE(Notices().empty());
}

// A submenu beside its item: right, level with it, where there is room;
// else left; else its bottom at the item's.
TEST_F(MenuHostTest, ASubmenuOpensBesideItsItem)
{
    // Side is where the child goes; bLevel says whether its first item lines up with the parent's
    // item or its bottom is aligned instead.
    enum Side { Right, Left };
    struct Case {
        const char* name;
        SIZE parent;
        bool bNearRight;
        bool bNearBottom;
        Side side;
        bool bLevel;
    };
    const Case cases[] = {
        {"room on the right", {660, 460}, false, false, Right, true},
        {"near the right edge: on the left", {660, 460}, true, false, Left, true},
        {"near the bottom: bottom-aligned", {660, 460}, false, true, Right, false},
        {"near both: left and bottom-aligned", {660, 460}, true, true, Left, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexMenu* pMenu = AddMenu();
        ASSERT_NE(pMenu, nullptr);
        Fill(*pMenu, "CCM");
        CMorvexMenu* pChild = pMenu->GetItem(2)->m_pSubmenu;
        pChild->AddItem("A longer child item", nullptr, kPick, 0, nullptr);
        pChild->AddItem("More", nullptr, kPick, 1, nullptr);
        // The child was given two longer items, so its size has to be worked out again before it
        // is used to choose the points.
        pChild->RecalcLayout();
        const RECT m = pMenu->GetMenuRect();
        const RECT cm = pChild->GetMenuRect();
        // The item sits near the bottom: the child's lower part would not fit level.
        const LONG x = c.bNearRight ? c.parent.cx - m.right - cm.right / 2 : 20;
        // Puts the menu's bottom 2 pixels above the parent's, where a child level with the last
        // item has no room.
        const LONG y = c.bNearBottom ? c.parent.cy - m.bottom - 2 : 20;
        ASSERT_TRUE(pMenu->OpenAt(POINT{x, y}));
        pMenu->SetHotIndex(2);
        ASSERT_TRUE(pChild->IsOpen());
        const RECT placed = PlacedRect(*pMenu);
        const Gdiplus::RectF& item = pMenu->GetItem(2)->m_rcItem;
        // The item's rectangle has fractions and is relative to the menu. Rounding down at the
        // left and top and up at the right and bottom gives the whole pixels that it touches.
        const LONG itemLeft = placed.left + static_cast<LONG>(std::floor(item.X));
        const LONG itemRight = placed.left + static_cast<LONG>(std::ceil(item.X + item.Width));
        const LONG itemTop = placed.top + static_cast<LONG>(std::floor(item.Y));
        const LONG itemBottom = placed.top + static_cast<LONG>(std::ceil(item.Y + item.Height));
        // The distance from a menu's top edge to its first item. The child has the same style, so
        // moving it up by this much brings its first item level with the parent's.
        const LONG e = static_cast<LONG>(std::floor(pMenu->GetLayoutParams().m_fItemsY));
        const RECT child = PlacedRect(*pChild);
        EXPECT_EQ(child.left, c.side == Right ? itemRight : itemLeft - cm.right);
        // With an item from 70 to 94 and an offset of 5, a level child starts at 65 so that its
        // own first item is at 70; a bottom-aligned one ends at 99, with its last item against the
        // parent's.
        EXPECT_EQ(child.top, c.bLevel ? itemTop - e : itemBottom + e - cm.bottom);
        // The child's first item is level with the item.
        if (c.bLevel) {
            EXPECT_EQ(ItemCentre(*pChild, 0).y - ItemCentre(*pMenu, 2).y, 0);
        }
    }
}

TEST_F(MenuHostTest, WithoutACaptionTheHeightIsTheItemsPlusPaddingsAndBorders)
{
    CMorvexMenu* pMenu = AddMenu();
    ASSERT_NE(pMenu, nullptr);
    Fill(*pMenu, "CSKC");
    const CColorStyleValues style = StyleOf(*pMenu);
    const float py = style.Float("ItemPaddingY");
    const float cell = style.Float("IconHeight") + 2.0f * style.Float("IconPadding");
    // Tahoma 11 is lower than the image cell: every item is the cell high.
    ASSERT_LT(pMenu->GetItem(0)->m_textSize.Height, cell);
    const float item = std::ceil(cell + 2.0f * py);
    const float separator = std::ceil(2.0f * py + style.Float("SeparatorWidth"));
    // Four entries have three gaps between them. With items of 24, a separator of 9 and a spacing
    // of 2 that is 72 + 9 + 6 = 87.
    const float items = 3.0f * item + separator + 3.0f * style.Float("ItemSpacing");
    // Margin and border count twice, once at the top and once at the bottom.
    const float frame = 2.0f * (style.Float("MarginY") + style.Float("BorderWidth"));
    ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
    const LONG nHeight = static_cast<LONG>(std::ceil(items + frame));
    EXPECT_EQ(pMenu->GetMenuRect().bottom, nHeight);
    // The menu was opened at 20, so that much is taken off its bottom to get the height of the
    // window.
    EXPECT_EQ(PlacedRect(*pMenu).bottom - 20, nHeight);

    // Drawn to exactly that height: the frame's last row, then the ground.
    Paint();
    auto shot = Render("height.png");
    const LONG x = 20 + pMenu->GetMenuRect().right / 2;
    // Rows count from 0, so the menu's last one is nHeight - 1 and must differ from the ground;
    // the row after it must be ground again.
    EXPECT_FALSE(Near(shot->At(x, 20 + nHeight - 1), HostColor(), 8));
    EXPECT_TRUE(Near(shot->At(x, 20 + nHeight), HostColor()));

    // A caption adds its band; above the items it moves them down by it.
    const float firstItemTop = pMenu->GetItem(0)->m_rcItem.Y;
    pMenu->SetText("Caption");
    ASSERT_TRUE(pMenu->OpenAt(POINT{20, 20}));
    const CMenuLayoutParams& layout = pMenu->GetLayoutParams();
    ASSERT_TRUE(layout.m_bHasCaption);
    // The band is the caption's own height with a padding above and below it.
    const float band = layout.m_rcCaption.Height + 2.0f * style.Float("TitlePaddingY");
    EXPECT_EQ(pMenu->GetMenuRect().bottom, static_cast<LONG>(std::ceil(items + frame + band)));
    // The check of the item's place needs a caption above the items, which is what 1 means here; a
    // caption elsewhere would not push them down.
    ASSERT_EQ(style.Int("TitlePosition"), 1);
    EXPECT_FLOAT_EQ(pMenu->GetItem(0)->m_rcItem.Y, std::ceil(firstItemTop + band));
    EXPECT_LT(layout.m_rcCaption.Y + layout.m_rcCaption.Height, pMenu->GetItem(0)->m_rcItem.Y);
}

TEST_F(MenuHostTest, TheArrowColumnIsThereOnlyWithASubmenuAndTextsLineUp)
{
    CMorvexMenu* pPlain = AddMenu();
    CMorvexMenu* pWithSubmenu = AddMenu();
    ASSERT_NE(pPlain, nullptr);
    ASSERT_NE(pWithSubmenu, nullptr);
    // Item 1 has the same text in both.
    Fill(*pPlain, "CC");
    Fill(*pWithSubmenu, "CM");
    const CColorStyleValues style = StyleOf(*pPlain);
    // The two menus differ just in the kind of item 1, so the extra width is the arrow column, as
    // wide as an icon.
    EXPECT_EQ(pWithSubmenu->GetMenuRect().right - pPlain->GetMenuRect().right,
              static_cast<LONG>(style.Float("IconWidth")));

    // Second texts end at the text column's end; texts start one padding
    // into it.
    pPlain->RemoveAllItems();
    pPlain->AddItem("Short", nullptr, kPick, 0, nullptr, TRUE, "Ctrl+1");
    pPlain->AddItem("A much longer item", nullptr, kPick, 1, nullptr, TRUE, "F2");
    pPlain->AddItem("No second text", nullptr, kPick, 2, nullptr);
    ASSERT_TRUE(pPlain->OpenAt(POINT{20, 20}));
    const CMenuLayoutParams& layout = pPlain->GetLayoutParams();
    const float px = style.Float("ItemPaddingX");
    const float columnEnd = layout.m_rcTextColumn.X + layout.m_rcTextColumn.Width;
    for (int i = 0; i < 3; ++i) {
        const CMorvexMenuItem& item = *pPlain->GetItem(i);
        // The text starts at the same X for all three items, with or without a second text: the
        // end of the gutter plus one padding.
        EXPECT_FLOAT_EQ(item.m_rcText.X, layout.m_rcGutter.X + layout.m_rcGutter.Width + px);
        if (item.m_bHasSecondText) {
            // Second texts are aligned by their right ends, so "Ctrl+1" and "F2" end at the same
            // place though they start at different ones.
            EXPECT_FLOAT_EQ(item.m_rcSecondText.X + item.m_rcSecondText.Width, columnEnd - px);
        }
    }
    // The widest item decides the column: its texts and their paddings.
    const CMorvexMenuItem& widest = *pPlain->GetItem(1);
    // Four paddings, one on either side of each of the two texts. The item with the longest pair
    // sets the width for the others.
    EXPECT_FLOAT_EQ(layout.m_rcTextColumn.Width, widest.m_textSize.Width + widest.m_secondSize.Width + 4.0f * px);
}

// The pictures of a context menu open in its host with its submenu open,
// read back pixel by pixel.
TEST_F(MenuHostTest, DrawsChecksSeparatorsTheHighlightAndTheOpenSubmenu)
{
    CGalleryMenuHost* pHost = AddMenuHost(RECT{10, 10, 400, 300});
    ASSERT_NE(pHost, nullptr);
    CMorvexMenu* pMenu = pHost->GetMenu();
    // Gives a checked and an unchecked check item at 0 and 1, separators at 2 and 5, a checked and
    // an unchecked radio item at 3 and 4, and a submenu item at 6.
    Fill(*pMenu, "kKSrRSM", spy_);
    ASSERT_TRUE(pHost->OpenMenuAt(POINT{20, 20}));
    // Making the submenu item hot opens its child, so highlight and open child are in the same
    // picture.
    pMenu->SetHotIndex(6);
    CMorvexMenu* pChild = pMenu->GetItem(6)->m_pSubmenu;
    ASSERT_TRUE(pChild->IsOpen());
    Paint();
    auto shot = Render("open.png");

    const CMenuLayoutParams& layout = pMenu->GetLayoutParams();
    // Turns a point relative to a menu into a pixel of the picture by adding that menu's draw
    // origin. The menu is a parameter because parent and child have different origins.
    const auto at = [&](const CMorvexMenu& menu, float x, float y) {
        const CMenuLayoutParams& l = menu.GetLayoutParams();
        return shot->At(l.m_nDrawLeft + static_cast<int>(x), l.m_nDrawTop + static_cast<int>(y));
    };
    const COLORREF accent = RGB(0x2F, 0x6F, 0xB2);
    // A pixel on the tick's short stroke: there for checked items only.
    for (const auto& [nItem, bChecked] :
         {std::pair{0, true}, std::pair{1, false}, std::pair{3, true}, std::pair{4, false}}) {
        const Gdiplus::RectF& image = pMenu->GetItem(nItem)->m_rcImage;
        // Compared with the expected state, so an unchecked item that shows a tick fails just as a
        // checked one without it.
        EXPECT_EQ(Near(at(*pMenu, image.X + 6.0f, image.Y + 11.0f), accent, 12), bChecked) << "item " << nItem;
    }
    // The separators' lines.
    for (const int nItem : {2, 5}) {
        const CMorvexMenuItem& separator = *pMenu->GetItem(nItem);
        // The middle of the line is taken, away from its ends, where smoothing could blend it with
        // the ground.
        EXPECT_TRUE(Near(at(*pMenu, separator.m_fLineX + separator.m_fLineLength / 2.0f, separator.m_fLineY),
                         testsupport::ColorFromArgb(layout.m_separatorColor), 12))
            << "separator " << nItem;
    }
    // The highlighted submenu item's panel, its arrow, and a plain item's ground.
    const CMorvexMenuItem& submenu = *pMenu->GetItem(6);
    // Two pixels left of the text is inside the item but before the first letter, so the colour is
    // the panel's and not the text's. The same spot in item 4 gives the ground without a
    // highlight.
    const COLORREF hot = at(*pMenu, submenu.m_rcText.X - 2.0f, submenu.m_rcItem.Y + submenu.m_rcItem.Height / 2.0f);
    const COLORREF plain = at(*pMenu, pMenu->GetItem(4)->m_rcText.X - 2.0f,
                              pMenu->GetItem(4)->m_rcItem.Y + pMenu->GetItem(4)->m_rcItem.Height / 2.0f);
    EXPECT_TRUE(Near(hot, RGB(0xE9, 0xF0, 0xF9), 10));
    EXPECT_FALSE(Near(hot, plain, 3));
    EXPECT_TRUE(Near(at(*pMenu, submenu.m_rcArrow.X + 7.0f, submenu.m_rcArrow.Y + 8.0f), RGB(0x5B, 0x67, 0x75), 12));
    // The child lies outside the parent and is drawn there: its ground and
    // its first item's text area, not the host panel under it.
    const RECT child = PlacedRect(*pChild);
    // The child touches the right end of the item, so the points read from it below lie outside
    // the parent's own items.
    EXPECT_EQ(child.left, PlacedRect(*pMenu).left + static_cast<LONG>(submenu.m_rcItem.X + submenu.m_rcItem.Width));
    const CMorvexMenuItem& first = *pChild->GetItem(0);
    EXPECT_TRUE(Near(at(*pChild, first.m_rcText.X - 2.0f, first.m_rcItem.Y + 2.0f), plain, 12));
    bool bInk = false;
    // Where the strokes fall depends on the font, so the whole width is searched at mid height and
    // one pixel close to the text colour is enough.
    for (float x = first.m_rcText.X; x < first.m_rcText.X + first.m_rcText.Width && !bInk; x += 1.0f)
        bInk = Near(at(*pChild, x, first.m_rcText.Y + first.m_rcText.Height / 2.0f), RGB(0x1F, 0x29, 0x33), 40);
    EXPECT_TRUE(bInk) << "no text in the child's first item";

    // Closed, neither is drawn.
    pHost->ClosePopup();
    Paint();
    auto closed = Render("closed.png");
    // The child's old place, 4 pixels in from its corner, is compared with the same pixel of the
    // open picture: a menu that is closed but still drawn would give the same colour in both.
    const COLORREF under = closed->At(child.left + 4, child.top + 4);
    EXPECT_FALSE(Near(under, shot->At(child.left + 4, child.top + 4), 2));
}

}  // namespace
