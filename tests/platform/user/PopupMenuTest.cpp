/*
 * Drives menu loops by script and checks the windows, messages and results they produce. Tracking
 * a menu does not return until it closes, so a test stores its steps in the frame first, and
 * FrameProc, reached through g_frame, runs one per idle notice while logging what it receives.
 * Once the loop is over, the test reads the log and whatever the steps captured by reference. The
 * second fixture hangs pop-ups on a menu bar, where injected clicks and keys start the loop
 * instead of a tracking call.
 */
#include "platform/user/Menus.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MenuDetail.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/ControlTypes.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The ids are all nonzero, so a 0 returned under TPM_RETURNCMD can only mean that nothing was
// chosen. Some are used in more than one menu, so a test that must tell them apart compares the
// menu handle as well.
enum : UINT {
    ID_OPEN = 100,
    ID_SAVE = 101,
    ID_EXIT = 102,
    ID_ONE = 110,
    ID_TWO = 111,
    ID_NEW = 120,
    ID_CUT = 130,
    ID_COPY = 131,
};

// The lParam of WM_DRAWITEM and WM_MEASUREITEM points at a structure of the sender that need not
// outlive the message, so the item values are copied out while it is handled. They stay 0 for
// other messages, and WM_MEASUREITEM fills in itemData alone.
struct Logged {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT itemAction = 0;
    UINT itemState = 0;
    ULONG_PTR itemData = 0;
};

// The frame the menus belong to: it logs the menu messages, answers
// WM_MENUCHAR and WM_MEASUREITEM as the test says, and runs the test's
// steps one at a time each time the menu loop goes idle.
struct Frame {
    std::vector<Logged> log;
    std::vector<std::function<void()>> steps;
    // Index of the step to run next. It must go back to 0 whenever a new script is stored: after a
    // one-step script it is 1, and for another one-step script the test 1 < 1 fails, so the menu
    // would be ended at the first idle notice.
    std::size_t next = 0;
    // The whole answer to WM_MENUCHAR: the action in the high word, an item position in the low
    // word.
    LRESULT menuChar = 0;
    SIZE measure{80, 20};
};
// Set only between SetUp and TearDown. While it is null, FrameProc leaves everything to the
// default procedure, so windows destroyed during cleanup write nothing to a log.
Frame* g_frame = nullptr;

// WM_ENTERIDLE is left out on purpose, since it drives the script and would clutter the exact
// sequences the tests compare. WM_LBUTTONDOWN is in, so a test can show that a click did not reach
// the frame.
bool Logs(UINT m)
{
    switch (m) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_MENUCHAR:
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_LBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// Logging comes first and does not end the handling: a logged message still goes on to its answer
// below or to the default procedure. The steps run nested in here, inside the menu loop, so input
// they inject is processed after they return.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Frame* f = g_frame;
    if (f == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (Logs(message)) {
        Logged l{message, wParam, lParam};
        if (message == WM_DRAWITEM) {
            const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            l.itemAction = dis->itemAction;
            l.itemState = dis->itemState;
            l.itemData = dis->itemData;
            EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_MENU));
            // A swatch, so the screenshot shows where the owner drew.
            HBRUSH brush = CreateSolidBrush((dis->itemState & ODS_SELECTED) != 0 ? RGB(200, 0, 0) : RGB(0, 160, 0));
            FillRect(dis->hDC, &dis->rcItem, brush);
            DeleteObject(brush);
        }
        if (message == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            l.itemData = mis->itemData;
            EXPECT_EQ(mis->CtlType, static_cast<UINT>(ODT_MENU));
            // The answer goes back through the sender's structure, so it must be written before
            // this procedure returns.
            mis->itemWidth = static_cast<UINT>(f->measure.cx);
            mis->itemHeight = static_cast<UINT>(f->measure.cy);
        }
        f->log.push_back(l);
    }
    if (message == WM_MENUCHAR)
        return f->menuChar;
    if (message == WM_ENTERIDLE) {
        if (f->next < f->steps.size()) {
            // The index moves on before the step is called, so a step that causes this procedure
            // to be entered again gets the following step and not itself.
            f->steps[f->next++]();
            // Something to retrieve, so the loop goes idle again after the
            // step's input.
            PostMessage(hwnd, WM_NULL, 0, 0);
        } else {
            EndMenu();   // a script that ran out never leaves the menu hanging
        }
        return 0;
    }
    // A second way to run a step, for loops that are tracked with TPM_NONOTIFY: the test posts
    // WM_APP and the step runs when the loop dispatches it. With no step left the message takes
    // the default path.
    if (message == WM_APP && f->next < f->steps.size()) {
        f->steps[f->next++]();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Halves are dropped: edges 90 and 201 give 145.
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Called from inside the steps, because a pop-up has a place on the screen only while it is shown.
// A failed lookup is recorded as a test failure, but the caller still goes on with the rectangle,
// which starts out as zeros.
RECT ItemOf(HMENU menu, UINT pos)
{
    RECT r{};
    EXPECT_TRUE(user::GetPopupMenuItemRect(menu, pos, &r));
    return r;
}

RECT WindowRectOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// Gives each test a fresh frame window, an empty log and the same menu. Tests name its items by
// position: 0 Open, 1 Save, 2 the separator, 3 Recent, 4 Exit.
class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        display_ = GetHeadlessDisplay();
        ASSERT_NE(display_, nullptr);
        // The static local registers the class once for the process, since registering the same
        // name again would fail for the second test. Later tests reuse the stored result.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &FrameProc;
            // A system colour is passed as a class brush by its index plus one, which keeps index
            // 0 apart from a null brush.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
            wc.lpszClassName = "PopupMenuTestFrame";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        user::ResetInputState();
        // With the manual clock, time for menu delays moves when a test advances it, so the hover
        // test does not depend on how fast the machine runs.
        user::SetManualMessageClock(true);
        user::InstallPopupMenuLoop();
        // Set before the window is created, so creation messages already pass through the frame.
        // Pumping and then clearing the log below removes them, and each test starts from an empty
        // log.
        g_frame = &frame_;
        hwnd_ = CreateWindowEx(0, "PopupMenuTestFrame", "Popups", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 520,
                               360, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        SetActiveWindow(hwnd_);
        user::PumpMessagesUntilIdle();
        frame_.log.clear();

        // Open, Save (grey), -, Recent > (One, Two), Exit.
        recent_ = CreatePopupMenu();
        AppendMenu(recent_, MF_STRING, ID_ONE, "&One");
        AppendMenu(recent_, MF_STRING, ID_TWO, "&Two");
        menu_ = CreatePopupMenu();
        AppendMenu(menu_, MF_STRING, ID_OPEN, "&Open\tCtrl+O");
        AppendMenu(menu_, MF_STRING | MF_GRAYED, ID_SAVE, "&Save");
        AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
        // From here on the sub-menu belongs to menu_, and destroying menu_ destroys it too. That
        // is why TearDown has no call for recent_.
        AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(recent_), "&Recent");
        AppendMenu(menu_, MF_STRING, ID_EXIT, "E&xit");
    }
    // The frame is detached first, so the messages caused by the rest of the cleanup are not
    // logged. Pending messages are drained before the clock and the input state go back to normal
    // for the next test.
    void TearDown() override
    {
        g_frame = nullptr;
        DestroyMenu(menu_);
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    // Message numbers in the order they arrived. An empty filter keeps them all.
    std::vector<UINT> Messages(const std::vector<UINT>& only = {}) const
    {
        std::vector<UINT> out;
        for (const Logged& l : frame_.log) {
            if (only.empty() || std::find(only.begin(), only.end(), l.message) != only.end())
                out.push_back(l.message);
        }
        return out;
    }
    // Returns copies, so the result stays valid when the log is cleared or grows.
    std::vector<Logged> Of(UINT message) const
    {
        std::vector<Logged> out;
        for (const Logged& l : frame_.log) {
            if (l.message == message)
                out.push_back(l);
        }
        return out;
    }
    // A chosen command is posted, so it reaches the log only after the queue is pumped. The result
    // covers all WM_COMMAND entries since the log was last cleared, not just those of this pump.
    std::vector<WPARAM> CommandsAfterPump()
    {
        user::PumpMessagesUntilIdle();
        std::vector<WPARAM> out;
        for (const Logged& l : Of(WM_COMMAND))
            out.push_back(l.wParam);
        return out;
    }
    static void Key(int vk)
    {
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
    }
    // The cast keeps a character above 127 from turning negative where char is signed.
    static void Char(char c) { user::InjectChar(static_cast<unsigned char>(c)); }

    // Blocks until the menu closes, so the steps must be in place before the call. With
    // TPM_RETURNCMD the result is the chosen id or 0, without it TRUE or FALSE.
    UINT Track(UINT flags, int x = 120, int y = 100)
    {
        return static_cast<UINT>(TrackPopupMenu(menu_, flags, x, y, 0, hwnd_, nullptr));
    }

    CHeadlessDisplay* display_ = nullptr;
    Frame frame_;
    HWND hwnd_ = nullptr;
    HMENU menu_ = nullptr;
    HMENU recent_ = nullptr;
};

TEST_F(PopupMenuTest, AClickChoosesAndTheCommandIsPostedAfterTheLoopsNotifications)
{
    // Taken while the menu is up and kept for afterwards, to check that the same window is gone
    // once the call has returned.
    HWND shown = nullptr;
    frame_.steps = {
        [&] {
            shown = user::GetPopupMenuWindow(0);
            char cls[32] = "";
            GetClassName(shown, cls, sizeof(cls));
            EXPECT_STREQ(cls, user::kPopupMenuClass);
            EXPECT_NE(GetWindowLongPtr(shown, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
            EXPECT_TRUE(IsWindowVisible(shown));
            EXPECT_EQ(GetActiveWindow(), hwnd_);   // never activated
            CHeadlessDisplay::MoveTo(Centre(ItemOf(menu_, 0)));
        },
        [&] { CHeadlessDisplay::ClickAt(Centre(ItemOf(menu_, 0))); },
    };
    EXPECT_EQ(Track(TPM_LEFTALIGN), static_cast<UINT>(TRUE));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(user::GetPopupMenuWindow(0), nullptr);

    // The move lights Open, and the click on the item already lit adds no second WM_MENUSELECT.
    // WM_COMMAND is not in the list yet, because nothing has pumped the queue since the loop
    // ended.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP,
                                             WM_MENUSELECT, WM_EXITMENULOOP}));
    const auto& log = frame_.log;
    // TRUE marks a loop started by a tracking call. The bar's loop reports FALSE here.
    EXPECT_EQ(log[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(log[1].wParam, reinterpret_cast<WPARAM>(menu_));
    EXPECT_EQ(log[1].lParam, MAKELPARAM(0, FALSE));
    EXPECT_EQ(LOWORD(log[2].wParam), ID_OPEN);
    EXPECT_NE(HIWORD(log[2].wParam) & MF_HILITE, 0u);
    EXPECT_EQ(log[2].lParam, reinterpret_cast<LPARAM>(menu_));
    EXPECT_EQ(log[3].wParam, reinterpret_cast<WPARAM>(menu_));
    // The closing notice: flags of 0xFFFF with a null menu mean that no item is selected any more.
    EXPECT_EQ(log[4].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(log[4].lParam, 0);
    EXPECT_EQ(log[5].wParam, static_cast<WPARAM>(TRUE));
    // The command comes afterwards, posted.
    EXPECT_EQ(CommandsAfterPump(), (std::vector<WPARAM>{MAKEWPARAM(ID_OPEN, 0)}));
}

TEST_F(PopupMenuTest, KeysWalkTheItemsAndReturnCmdPostsNothing)
{
    // Down from nothing: Open; the grey Save is reachable, the separator is
    // skipped, Up from Open wraps to Exit.
    frame_.steps = {[&] {
        // All seven keys are queued in one step and consumed when the loop resumes. The lit
        // position goes 0, 1, 3, 1, 0, 4, and Enter then chooses Exit.
        for (int vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_UP, VK_UP, VK_RETURN})
            Key(vk);
    }};
    EXPECT_EQ(Track(TPM_RETURNCMD), static_cast<UINT>(ID_EXIT));
    std::vector<UINT> selected;
    for (const Logged& l : Of(WM_MENUSELECT)) {
        // Leaves out the closing notice, whose low word names no item.
        if (HIWORD(l.wParam) != 0xFFFF)
            selected.push_back(LOWORD(l.wParam));
    }
    // A pop-up item is told by its position (3).
    EXPECT_EQ(selected, (std::vector<UINT>{ID_OPEN, ID_SAVE, 3, ID_SAVE, ID_OPEN, ID_EXIT}));
    EXPECT_TRUE(CommandsAfterPump().empty());

    // Enter on the grey item ends the menu without a command; Esc chooses nothing.
    frame_.log.clear();
    // Both the script and its index are renewed before each showing, or the menu would end at
    // once.
    frame_.next = 0;
    frame_.steps = {[&] {
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_RETURN);
    }};
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    frame_.next = 0;
    frame_.steps = {[&] { Key(VK_ESCAPE); }};
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    frame_.next = 0;
    frame_.steps = {[&] { Char('x'); }};   // a mnemonic chooses at once
    EXPECT_EQ(Track(TPM_RETURNCMD), static_cast<UINT>(ID_EXIT));
    EXPECT_TRUE(CommandsAfterPump().empty());
}

TEST_F(PopupMenuTest, HoveringASubMenuItemOpensItAfterTheShowDelay)
{
    HWND sub = nullptr;
    frame_.steps = {
        [&] { CHeadlessDisplay::MoveTo(Centre(ItemOf(menu_, 3))); },
        [&] {
            // The clock stops one unit short of the delay, and the next step supplies the last
            // one. The loop gets to run in between, so the sub-menu is looked for in the step
            // after that.
            user::AdvanceMessageClock(user::kMenuShowDelay - 1);
            EXPECT_EQ(user::GetPopupMenuWindow(1), nullptr);
        },
        [&] { user::AdvanceMessageClock(1); },
        [&] {
            sub = user::GetPopupMenuWindow(1);
            // Inside a step a failed ASSERT leaves only the lambda and the test goes on, which is
            // why sub is checked again after the loop.
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(SendMessage(sub, MN_GETHMENU, 0, 0), reinterpret_cast<LRESULT>(recent_));
            // Beside its item, on the right of the menu.
            EXPECT_GE(WindowRectOf(sub).left, WindowRectOf(user::GetPopupMenuWindow(0)).right - 4);
            CHeadlessDisplay::MoveTo(Centre(ItemOf(recent_, 1)));
        },
        [&] { CHeadlessDisplay::ClickAt(Centre(ItemOf(recent_, 1))); },
    };
    EXPECT_EQ(Track(TPM_RETURNCMD), static_cast<UINT>(ID_TWO));
    EXPECT_NE(sub, nullptr);
    const auto inits = Of(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[1].wParam, reinterpret_cast<WPARAM>(recent_));
    // The low word is the position of the sub-menu's item in its parent, here 3 for Recent. The
    // high word would be TRUE for a window menu.
    EXPECT_EQ(inits[1].lParam, MAKELPARAM(3, FALSE));
    // Both close: the sub-menu first.
    const auto uninits = Of(WM_UNINITMENUPOPUP);
    ASSERT_EQ(uninits.size(), 2u);
    EXPECT_EQ(uninits[0].wParam, reinterpret_cast<WPARAM>(recent_));
    EXPECT_EQ(uninits[1].wParam, reinterpret_cast<WPARAM>(menu_));
}

TEST_F(PopupMenuTest, RightOpensASubMenuAndEscClosesOneLevelAtATime)
{
    HWND sub = nullptr;
    frame_.steps = {
        [&] {
            // Three Downs are enough for position 3, because the separator at 2 is skipped.
            for (int vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT})
                Key(vk);
        },
        [&] {
            sub = user::GetPopupMenuWindow(1);
            EXPECT_NE(sub, nullptr);
            Key(VK_ESCAPE);
        },
        [&] {
            EXPECT_EQ(user::GetPopupMenuWindow(1), nullptr);
            EXPECT_NE(user::GetPopupMenuWindow(0), nullptr);
            Char('r');   // the mnemonic of a sub-menu opens it, its first item lit
        },
        [&] {
            EXPECT_NE(user::GetPopupMenuWindow(1), nullptr);
            Key(VK_LEFT);   // Left closes it too
        },
        [&] {
            EXPECT_EQ(user::GetPopupMenuWindow(1), nullptr);
            Key(VK_ESCAPE);
        },
    };
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    EXPECT_NE(sub, nullptr);
    // Shows that the first Esc closed just the sub-menu. Had it ended the loop, the script would
    // have stopped with next at 2 instead of 5.
    EXPECT_EQ(frame_.next, frame_.steps.size());
    // Opened by key, the sub-menu's first item is lit.
    bool oneLit = false;
    // The menu handle is compared too, so the entry is known to come from the sub-menu and not
    // from another menu that uses the same id.
    for (const Logged& l : Of(WM_MENUSELECT))
        oneLit = oneLit || (LOWORD(l.wParam) == ID_ONE && l.lParam == reinterpret_cast<LPARAM>(recent_));
    EXPECT_TRUE(oneLit);

    // Alt closes every level at once.
    frame_.next = 0;
    // The first step opens the sub-menu, so that two levels are up when F10 is sent in the second.
    frame_.steps = {[&] { Key(VK_DOWN); Key(VK_DOWN); Key(VK_DOWN); Key(VK_RIGHT); },
                    [&] { Key(VK_F10); }};
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    EXPECT_EQ(frame_.next, 2u);
}

TEST_F(PopupMenuTest, AClickOutsideEndsTheLoopAndIsNotPassedOn)
{
    // The point lies inside the frame window, which spans 40 to 560 across and 30 to 390 down, but
    // off the menu. If the loop passed the press on, the frame would log it.
    frame_.steps = {[&] { CHeadlessDisplay::PressAt(POINT{400, 300}); }};
    EXPECT_EQ(Track(TPM_RETURNCMD, 100, 80), 0u);
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
    // Only a press was sent, so the button is let go here before the next showing starts.
    CHeadlessDisplay::ReleaseAt(POINT{400, 300});
    user::PumpMessagesUntilIdle();

    // Without TPM_RIGHTBUTTON the right button only lights; with it, it chooses.
    frame_.next = 0;
    frame_.steps = {[&] { CHeadlessDisplay::ClickAt(Centre(ItemOf(menu_, 4)), VK_RBUTTON); },
                    [&] { Key(VK_ESCAPE); }};
    EXPECT_EQ(Track(TPM_RETURNCMD, 100, 80), 0u);
    frame_.next = 0;
    frame_.steps = {[&] { CHeadlessDisplay::ClickAt(Centre(ItemOf(menu_, 4)), VK_RBUTTON); }};
    EXPECT_EQ(Track(TPM_RETURNCMD | TPM_RIGHTBUTTON, 100, 80), static_cast<UINT>(ID_EXIT));
    // A click on the grey item or the separator keeps the menu open.
    frame_.next = 0;
    // Position 1 is the grey Save and 2 the separator. The third step can see the menu still open
    // only because neither click ended the loop.
    frame_.steps = {[&] { CHeadlessDisplay::ClickAt(Centre(ItemOf(menu_, 1))); },
                    [&] { CHeadlessDisplay::ClickAt(Centre(ItemOf(menu_, 2))); },
                    [&] {
                        EXPECT_NE(user::GetPopupMenuWindow(0), nullptr);
                        Key(VK_ESCAPE);
                    }};
    EXPECT_EQ(Track(TPM_RETURNCMD, 100, 80), 0u);
    EXPECT_EQ(frame_.next, 3u);
}

TEST_F(PopupMenuTest, NoNotifySendsOnlyWhatDrawingNeeds)
{
    // Posted before the call: the keys follow once the loop runs.
    frame_.steps = {[&] {
        // This step is started by the posted WM_APP and not by an idle notice, which TPM_NONOTIFY
        // may suppress.
        Key(VK_DOWN);
        Key(VK_RETURN);
    }};
    PostMessage(hwnd_, WM_APP, 0, 0);
    EXPECT_EQ(Track(TPM_RETURNCMD | TPM_NONOTIFY), static_cast<UINT>(ID_OPEN));
    // The log is still empty at this point, so the commands collected at the end of the test come
    // from the second call alone.
    EXPECT_TRUE(Messages().empty());
    // Without TPM_RETURNCMD the command is still posted.
    frame_.next = 0;
    PostMessage(hwnd_, WM_APP, 0, 0);
    EXPECT_EQ(Track(TPM_NONOTIFY), static_cast<UINT>(TRUE));
    EXPECT_EQ(CommandsAfterPump(), (std::vector<WPARAM>{MAKEWPARAM(ID_OPEN, 0)}));
}

TEST_F(PopupMenuTest, OwnerDrawnItemsAreMeasuredOnceAndDrawnWithTheirStates)
{
    HMENU od = CreatePopupMenu();
    // For an owner-drawn item the last argument is a value of the caller's and not text. The 11
    // and 22 come back as itemData and tell the two items apart in the log.
    AppendMenu(od, MF_OWNERDRAW, ID_ONE, reinterpret_cast<LPCSTR>(ULONG_PTR{11}));
    AppendMenu(od, MF_OWNERDRAW | MF_GRAYED | MF_CHECKED, ID_TWO, reinterpret_cast<LPCSTR>(ULONG_PTR{22}));
    AppendMenu(od, MF_STRING, ID_EXIT, "E&xit");
    frame_.measure = SIZE{90, 24};
    RECT first{};
    frame_.steps = {
        [&] {
            first = ItemOf(od, 0);
            CHeadlessDisplay::MoveTo(Centre(first));
        },
        [&] { Key(VK_ESCAPE); },
    };
    EXPECT_EQ(TrackPopupMenu(od, TPM_RETURNCMD, 100, 100, 0, hwnd_, nullptr), 0);
    EXPECT_EQ(first.bottom - first.top, 24);
    // The height must match exactly, while the width is only a lower bound, since an item may be
    // given more room than its owner asked for.
    EXPECT_GE(first.right - first.left, 90);
    const auto measured = Of(WM_MEASUREITEM);
    // Two and not three: the text item is measured without asking the owner.
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].itemData, 11u);
    EXPECT_EQ(measured[1].itemData, 22u);
    // Measuring comes before any drawing.
    EXPECT_LT(std::find_if(frame_.log.begin(), frame_.log.end(), [](const Logged& l) { return l.message == WM_MEASUREITEM; }),
              std::find_if(frame_.log.begin(), frame_.log.end(), [](const Logged& l) { return l.message == WM_DRAWITEM; }));

    // States of one item for one kind of drawing, in the order they were drawn, so front() is the
    // first drawing.
    auto drawn = [&](ULONG_PTR data, UINT action) {
        std::vector<UINT> states;
        for (const Logged& l : Of(WM_DRAWITEM)) {
            if (l.itemData == data && l.itemAction == action)
                states.push_back(l.itemState);
        }
        return states;
    };
    ASSERT_FALSE(drawn(11, ODA_DRAWENTIRE).empty());
    // First drawn before the pointer has moved onto it, hence with no state at all. The selected
    // state is expected in the ODA_SELECT drawings further down.
    EXPECT_EQ(drawn(11, ODA_DRAWENTIRE).front(), 0u);
    ASSERT_FALSE(drawn(22, ODA_DRAWENTIRE).empty());
    EXPECT_EQ(drawn(22, ODA_DRAWENTIRE).front(), static_cast<UINT>(ODS_GRAYED | ODS_CHECKED));
    const auto selects = drawn(11, ODA_SELECT);
    ASSERT_FALSE(selects.empty());
    EXPECT_NE(selects.front() & ODS_SELECTED, 0u);

    // A second showing asks no sizes again.
    frame_.log.clear();
    frame_.next = 0;
    frame_.steps = {[&] { Key(VK_ESCAPE); }};
    TrackPopupMenu(od, TPM_RETURNCMD, 100, 100, 0, hwnd_, nullptr);
    EXPECT_TRUE(Of(WM_MEASUREITEM).empty());
    EXPECT_FALSE(Of(WM_DRAWITEM).empty());
    // This menu is attached to neither a window nor another menu, so nothing else destroys it.
    DestroyMenu(od);
}

TEST_F(PopupMenuTest, MenuCharAnswersAreHonoured)
{
    // One answer to WM_MENUCHAR, the result that tracking must then return, and a label for the
    // failure trace.
    struct Case {
        LRESULT answer;
        UINT expected;
        const char* what;
    };
    const Case cases[] = {
        {MAKELRESULT(0, MNC_EXECUTE), ID_OPEN, "execute"},
        {MAKELRESULT(4, MNC_SELECT), ID_EXIT, "select, then Enter"},
        {MAKELRESULT(0, MNC_CLOSE), 0, "close"},
        {MAKELRESULT(0, MNC_IGNORE), 0, "ignore beeps, Esc ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame_.log.clear();
        frame_.next = 0;
        frame_.menuChar = c.answer;
        const int beeps = user::BeepCount();
        // No item has q as its mnemonic, so the frame is asked. Execute and close end the loop in
        // the first step. Select lights position 4, and Enter in the second step chooses Exit.
        // After ignore nothing is lit, so there is no item to choose and the result is 0.
        frame_.steps = {[&] { Char('q'); }, [&] { Key(VK_RETURN); }, [&] { Key(VK_ESCAPE); }};
        EXPECT_EQ(Track(TPM_RETURNCMD), c.expected);
        const auto chars = Of(WM_MENUCHAR);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(LOWORD(chars[0].wParam), 'q');
        EXPECT_NE(HIWORD(chars[0].wParam) & MF_POPUP, 0u);
        EXPECT_EQ(chars[0].lParam, reinterpret_cast<LPARAM>(menu_));
        // The beep counter runs on from case to case, so the count taken before the showing is
        // subtracted.
        EXPECT_EQ(user::BeepCount() - beeps, HIWORD(c.answer) == MNC_IGNORE ? 1 : 0);
    }
}

TEST_F(PopupMenuTest, MenusStayOnTheScreenAndOffTheExcludedRectangle)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    RECT shown{};
    RECT subShown{};
    // Stores a script that notes where the menu appeared and closes it. It serves one showing, so
    // it has to be called again before every tracking call that should update shown.
    auto capture = [&] {
        frame_.next = 0;
        frame_.steps = {[&] {
            shown = WindowRectOf(user::GetPopupMenuWindow(0));
            Key(VK_ESCAPE);
        }};
    };
    struct Case {
        UINT flags;
        POINT at;
        POINT topLeft;      // expected, -1 for "the right/bottom edge is the point"
        const char* what;
    };
    capture();
    Track(TPM_RETURNCMD, 100, 80);
    // The size comes from a first showing, so the expected corners below hold whatever the font
    // and border measures are.
    const SIZE size{shown.right - shown.left, shown.bottom - shown.top};
    ASSERT_GT(size.cx, 40);
    const Case cases[] = {
        {0, {100, 80}, {100, 80}, "left/top aligned"},
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {300, 300}, {300 - size.cx, 300 - size.cy}, "right/bottom aligned"},
        {TPM_CENTERALIGN | TPM_VCENTERALIGN, {300, 300}, {300 - size.cx / 2, 300 - size.cy / 2}, "centred"},
        {0, {cx - 5, cy - 5}, {cx - 5 - size.cx, cy - 5 - size.cy}, "flipped left and up at the edges"},
        {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {5, 5}, {5, 5}, "flipped right and down at the edges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        capture();
        Track(TPM_RETURNCMD | c.flags, c.at.x, c.at.y);
        EXPECT_EQ(shown.left, c.topLeft.x);
        EXPECT_EQ(shown.top, c.topLeft.y);
    }
    // The excluded rectangle: below it when vertical, beside it when horizontal.
    TPMPARAMS tpm{sizeof(TPMPARAMS), RECT{90, 70, 200, 110}};
    capture();
    TrackPopupMenuEx(menu_, TPM_RETURNCMD | TPM_VERTICAL, 100, 80, hwnd_, &tpm);
    EXPECT_EQ(shown.top, 110);
    capture();
    TrackPopupMenuEx(menu_, TPM_RETURNCMD | TPM_HORIZONTAL, 100, 80, hwnd_, &tpm);
    EXPECT_EQ(shown.left, 200);

    // A sub-menu at the right edge opens on the left of its menu.
    frame_.next = 0;
    frame_.steps = {[&] { Key(VK_DOWN); Key(VK_DOWN); Key(VK_DOWN); Key(VK_RIGHT); },
                    [&] {
                        shown = WindowRectOf(user::GetPopupMenuWindow(0));
                        subShown = WindowRectOf(user::GetPopupMenuWindow(1));
                        Key(VK_F10);
                    }};
    // Right-aligned two pixels from the screen edge, the menu leaves no room for a sub-menu on its
    // right.
    Track(TPM_RETURNCMD | TPM_RIGHTALIGN, cx - 2, 100);
    EXPECT_LE(subShown.right, shown.left + 4);
    EXPECT_LE(shown.right, cx);
}

// ------------------------------------------------------------ the bar's pop-ups

class BarPopupTest : public PopupMenuTest {
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, ID_NEW, "&New");
        AppendMenu(file, MF_STRING, ID_OPEN, "&Open...");
        HMENU edit = CreatePopupMenu();
        AppendMenu(edit, MF_STRING, ID_CUT, "Cu&t");
        AppendMenu(edit, MF_STRING, ID_COPY, "&Copy");
        bar_ = CreateMenu();
        AppendMenu(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenu(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
        // The window owns the bar from here on and destroys it along with itself, so no TearDown
        // is needed for it.
        SetMenu(hwnd_, bar_);
        user::PumpMessagesUntilIdle();
        frame_.log.clear();
    }
    // Unlike the items of a pop-up, those of the bar can be looked up when no menu is open.
    RECT BarItem(UINT pos) const
    {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(hwnd_, bar_, pos, &r));
        return r;
    }
    HMENU bar_ = nullptr;
};

TEST_F(BarPopupTest, AClickOnTheBarOpensItsPopupBelowTheItem)
{
    HMENU file = GetSubMenu(bar_, 0);
    RECT shown{};
    frame_.steps = {
        [&] {
            shown = WindowRectOf(user::GetPopupMenuWindow(0));
            EXPECT_EQ(SendMessage(user::GetPopupMenuWindow(0), MN_GETHMENU, 0, 0), reinterpret_cast<LRESULT>(file));
            CHeadlessDisplay::MoveTo(Centre(ItemOf(file, 1)));
        },
        [&] { CHeadlessDisplay::ClickAt(Centre(ItemOf(file, 1))); },
    };
    CHeadlessDisplay::ClickAt(Centre(BarItem(0)));
    // There is no tracking call to wait for. The click on the bar starts the loop, and the pump in
    // here lets everything that is still pending run until the command has arrived.
    EXPECT_EQ(CommandsAfterPump(), (std::vector<WPARAM>{MAKEWPARAM(ID_OPEN, 0)}));
    EXPECT_EQ(shown.left, BarItem(0).left);
    EXPECT_EQ(shown.top, BarItem(0).bottom);
    // The first WM_MENUSELECT is for the bar's own item, the second for the item in the pop-up,
    // the third is the closing notice. WM_COMMAND comes last because it is delivered after the
    // loop has ended.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP,
                                             WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP,
                                             WM_COMMAND}));
    EXPECT_EQ(frame_.log[0].wParam, static_cast<WPARAM>(FALSE));

    // Press on the bar, drag down to the item, release: chosen too.
    frame_.log.clear();
    frame_.next = 0;
    frame_.steps = {[&] { CHeadlessDisplay::MoveTo(Centre(ItemOf(file, 0))); },
                    [&] { CHeadlessDisplay::ReleaseAt(Centre(ItemOf(file, 0))); }};
    // Press only: the button stays down while the first step moves, and the release in the second
    // step makes the choice.
    CHeadlessDisplay::PressAt(Centre(BarItem(0)));
    EXPECT_EQ(CommandsAfterPump(), (std::vector<WPARAM>{MAKEWPARAM(ID_NEW, 0)}));

    // Moving along the bar switches to the next pop-up.
    frame_.log.clear();
    frame_.next = 0;
    HMENU edit = GetSubMenu(bar_, 1);
    frame_.steps = {[&] { CHeadlessDisplay::MoveTo(Centre(BarItem(1))); },
                    [&] {
                        // Level 0 is the first pop-up, as the bar itself does not count. After the
                        // move it is the Edit menu and no longer File.
                        EXPECT_EQ(SendMessage(user::GetPopupMenuWindow(0), MN_GETHMENU, 0, 0),
                                  reinterpret_cast<LRESULT>(edit));
                        CHeadlessDisplay::ClickAt(Centre(ItemOf(edit, 1)));
                    }};
    CHeadlessDisplay::ClickAt(Centre(BarItem(0)));
    EXPECT_EQ(CommandsAfterPump(), (std::vector<WPARAM>{MAKEWPARAM(ID_COPY, 0)}));
}

TEST_F(BarPopupTest, AltAndAMnemonicOpenThePopupForTheArrowKeys)
{
    HMENU edit = GetSubMenu(bar_, 1);
    frame_.steps = {
        [&] {
            // Opened from the keyboard: its first item is lit.
            EXPECT_EQ(LOWORD(frame_.log.back().wParam), ID_NEW);
            Key(VK_RIGHT);   // to the Edit pop-up
        },
        [&] {
            EXPECT_EQ(SendMessage(user::GetPopupMenuWindow(0), MN_GETHMENU, 0, 0), reinterpret_cast<LRESULT>(edit));
            Key(VK_DOWN);
            // Copy is the expected result because Edit opens with Cut lit and Down moves on by
            // one. If nothing were lit on opening, Down would stop at Cut.
            Key(VK_RETURN);
        },
    };
    user::InjectKey(VK_MENU, true);
    // The virtual key code of a letter is its capital character, so F works here as a key and not
    // as typed text. It has to come while Alt is still down.
    Key('F');
    user::InjectKey(VK_MENU, false);
    EXPECT_EQ(CommandsAfterPump(), (std::vector<WPARAM>{MAKEWPARAM(ID_COPY, 0)}));
    const auto inits = Of(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[1].wParam, reinterpret_cast<WPARAM>(edit));
    EXPECT_EQ(inits[1].lParam, MAKELPARAM(1, FALSE));
    // Going from File to Edit stays within the same loop, so just one exit is logged for two
    // pop-ups.
    EXPECT_EQ(Of(WM_EXITMENULOOP).size(), 1u);
}

TEST_F(BarPopupTest, ScreenshotOfAnOpenMenuWithASubMenu)
{
    // The bar's File menu holds the test's menu as a sub-menu.
    HMENU file = GetSubMenu(bar_, 0);
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(menu_), "&More");
    // TearDown would otherwise destroy the menu a second time, since it now goes away with the
    // bar.
    menu_ = nullptr;   // the bar owns it now
    // File holds New, Open, the separator and More, so More is at 3. The handle is the one that
    // menu_ held.
    HMENU more = GetSubMenu(file, 3);
    CheckMenuItem(more, ID_EXIT, MF_CHECKED);
    SetMenuDefaultItem(more, ID_OPEN, FALSE);
    CheckMenuRadioItem(recent_, ID_ONE, ID_TWO, ID_TWO, MF_BYCOMMAND);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "popup_menu_shot";
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "popup.png").string();
    RECT openItem{};
    frame_.steps = {
        [&] { Key(VK_UP); Key(VK_RIGHT); },     // More, opened
        [&] { Key(VK_DOWN); Key(VK_DOWN); Key(VK_RIGHT); },   // Recent, opened
        [&] {
            openItem = ItemOf(more, 0);
            EXPECT_TRUE(display_->ScreenshotScreen(png.c_str()));
            Key(VK_F10);
        },
    };
    CHeadlessDisplay::ClickAt(Centre(BarItem(0)));
    user::PumpMessagesUntilIdle();
    // Must hold before the file is read: the path is fixed, so a picture left by an earlier run
    // could be taken for this one if the last step had not run.
    ASSERT_EQ(frame_.next, 3u);
    testsupport::PngPixels shot(png);
    ASSERT_TRUE(shot.Ok());
    // Text on the menu face, and the highlight on the open item's path.
    auto is = [](COLORREF want) { return [want](COLORREF c) { return c == want; }; };
    // By the time of the picture the highlight has moved on to Recent, so Open shows the normal
    // text and face colours.
    EXPECT_GT(shot.Count(openItem, is(GetSysColor(COLOR_MENUTEXT))), 10);
    EXPECT_GT(shot.Count(openItem, is(GetSysColor(COLOR_MENU))), 100);
}

}  // namespace
