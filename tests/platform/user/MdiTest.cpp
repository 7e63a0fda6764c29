/*
 * Exercises the MDI windows and the window placement, deferred positioning and caption button
 * calls by driving real windows on a headless display. Window procedures append selected messages
 * to a shared log before passing them to the default handlers, and the tests clear that log,
 * trigger one action and compare what was recorded. Creating the frame makes the MDI client inside
 * the frame's WM_CREATE, so the window menu and client style must be in their globals before the
 * frame is made. Children are then created by sending messages to that client. Two tests also read
 * pixels back from screenshots, and the fixture resets the shared state around each test.
 */
#include "platform/user/Mdi.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Base of the child window ids, handed to the client at creation. Children count up from here in
// creation order, so the first is 0xFF00 and the second 0xFF01, and the same numbers serve as
// command ids in the window menu.
constexpr UINT kFirstChild = 0xFF00;

// One message as a window procedure saw it, recorded before default handling. The handles may
// belong to windows destroyed since, so they are fit for comparing but not for calling.
struct Entry {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HWND activeDuring;   // what WM_MDIGETACTIVE answered inside the handler
};

// The window procedures are plain functions without access to the fixture, so what they share with
// the tests lives at namespace scope and SetUp resets it.
std::vector<Entry> g_log;
// Assigned while the frame handles WM_CREATE, so it is null until the client's own creation has
// returned.
HWND g_client = nullptr;
// Read once, when the frame is created; a test that wants a window menu fills it in before calling
// MakeFrame. TearDown destroys it.
HMENU g_windowMenu = nullptr;
// Extra style bits for the client, also read just once during the frame's WM_CREATE.
DWORD g_clientStyle = 0;

// The client returns the active child as the message result and writes the maximised flag through
// lParam; a null pointer there means the caller doesn't want the flag.
HWND ActiveChild(BOOL* maximized = nullptr)
{
    return reinterpret_cast<HWND>(SendMessage(g_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
}

// Creates the client on WM_CREATE, logs system commands and closes, and leaves the rest to
// DefFrameProc. Messages that come before WM_CREATE are passed on with a null client.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        // Lives on the stack, which is enough because the client receives it during the
        // CreateWindowEx call below.
        CLIENTCREATESTRUCT ccs{g_windowMenu, kFirstChild};
        RECT r{};
        GetClientRect(hwnd, &r);
        g_client = CreateWindowEx(WS_EX_CLIENTEDGE, MDICLIENT_CLASS, nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | g_clientStyle, 0, 0, r.right, r.bottom,
                                  hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(0xE900)), nullptr, &ccs);
        // Returning -1 from WM_CREATE makes the frame's creation fail, so a missing client shows
        // up as a null frame too.
        return g_client != nullptr ? 0 : -1;
    }
    if (message == WM_SYSCOMMAND || message == WM_CLOSE)
        g_log.push_back(Entry{hwnd, message, wParam, lParam, nullptr});
    return DefFrameProc(hwnd, g_client, message, wParam, lParam);
}

// Logs first and then calls the default procedure, so what the default handling triggers appears
// later in the log than the message that caused it.
LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCACTIVATE:
    case WM_MDIACTIVATE:
    case WM_SETFOCUS:
    case WM_SYSCOMMAND:
    case WM_DESTROY:
        // Asking the client from inside the handler captures who counts as active in the middle of
        // a switch, which a check after the switch could not reveal.
        g_log.push_back(Entry{hwnd, message, wParam, lParam, g_client != nullptr ? ActiveChild() : nullptr});
        break;
    default:
        break;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

// For windows outside the MDI: it has no client to ask, so activeDuring stays null in its entries.
LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOMMAND || message == WM_CLOSE)
        g_log.push_back(Entry{hwnd, message, wParam, lParam, nullptr});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MdiTest : public ::testing::Test {
protected:
    // The classes are registered once for the whole suite, since they outlive the windows that
    // each test creates and destroys.
    static void SetUpTestSuite()
    {
        // One structure is reused for the three registrations, so a field not reassigned carries
        // over: the plain class keeps the child's window background.
        WNDCLASS wc{};
        wc.lpfnWndProc = &FrameProc;
        wc.lpszClassName = "MdiTestFrame";
        // A class background may be a system colour index plus one in place of a brush handle; the
        // added one keeps index 0 from reading as no brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
        RegisterClass(&wc);
        wc.lpfnWndProc = &ChildProc;
        wc.lpszClassName = "MdiTestChild";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        RegisterClass(&wc);
        wc.lpfnWndProc = &PlainProc;
        wc.lpszClassName = "MdiTestPlain";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        // Input state is global, so a key or button left down by one test would otherwise change
        // the next one.
        user::ResetInputState();
        g_log.clear();
        // Cleared so that MakeFrame's check proves this test's frame made a client, not an earlier
        // one.
        g_client = nullptr;
        g_windowMenu = nullptr;
        g_clientStyle = 0;
        // The test's name is part of the directory, which keeps the screenshots of different tests
        // apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("mdi_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override
    {
        // Windows go first, while the window menu the client was given still exists. The pump then
        // deals with messages left over from the destruction before the menu is freed.
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        if (g_windowMenu != nullptr)
            DestroyMenu(g_windowMenu);
        user::ResetInputState();
        // MORVEX_KEEP_SCREENSHOTS keeps the PNGs for a look.
        if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            std::filesystem::remove_all(dir_);
    }

    // A frame whose client area (and so the MDI client) is 600 x 400.
    HWND MakeFrame(const char* title = "Frame")
    {
        // AdjustWindowRectEx grows this rectangle outward from the wanted client area, so left and
        // top may turn negative; the differences below give the outer size.
        RECT r{0, 0, 600, 400};
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        frame_ = CreateWindowEx(0, "MdiTestFrame", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30,
                                r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(g_client, nullptr);
        return frame_;
    }
    // Sent, not posted, so the child exists on return and mcs can be a local. Style 0 and
    // CW_USEDEFAULT leave the look and the place to the client; if it was created with
    // MDIS_ALLCHILDSTYLES, the style must be complete, WS_VISIBLE included.
    static HWND Child(const char* title, DWORD style = 0, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT,
                      int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT)
    {
        MDICREATESTRUCT mcs{"MdiTestChild", title, nullptr, x, y, cx, cy, style, 0};
        return reinterpret_cast<HWND>(SendMessage(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }
    // The child's rectangle in the MDI client's coordinates.
    static RECT InClient(HWND child)
    {
        RECT r{};
        GetWindowRect(child, &r);
        // The null source stands for the screen, and the count of 2 treats the rectangle as its
        // two corner points. The origin is inside the client's edge, so a child in the top left
        // corner reads 0, 0.
        MapWindowPoints(nullptr, g_client, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
    static std::string Text(HWND hwnd)
    {
        char buf[256] = {};
        GetWindowText(hwnd, buf, sizeof(buf));
        return buf;
    }
    // Drops the focus, system command and destroy entries, whose place between the activation
    // steps is not under test. The result is a copy and survives a later clearing of the log.
    static std::vector<Entry> Activation()
    {
        std::vector<Entry> out;
        for (const Entry& e : g_log) {
            if (e.message == WM_NCACTIVATE || e.message == WM_MDIACTIVATE)
                out.push_back(e);
        }
        return out;
    }
    // Messages go through TranslateMDISysAccel first, as a frame's loop does.
    static void PumpWithMdiKeys()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A true result means the key was used as an MDI command; dispatching it as well would
            // hand the same key to the child.
            if (!TranslateMDISysAccel(g_client, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        user::PumpMessagesUntilIdle();
    }
    // Presses the held keys in order, taps vk, then releases them. The injections are finished
    // before pumping starts, so the modifiers' releases are already injected when the accelerator
    // gets to see the key press.
    static void Keys(std::initializer_list<int> held, int vk)
    {
        for (int m : held)
            user::InjectKey(m, true);
        user::InjectKey(vk, true);
        user::InjectKey(vk, false);
        for (int m : held)
            user::InjectKey(m, false);
        PumpWithMdiKeys();
    }
    std::string PathFor(const char* name) const { return (dir_ / name).string(); }

    // Filled in by MakeFrame; tests that work on plain windows leave it null.
    HWND frame_ = nullptr;
    std::filesystem::path dir_;
};

// Uses EXPECT throughout, so one wrong field does not hide the state of the others.
void ExpectStep(const Entry& e, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HWND active)
{
    EXPECT_EQ(e.hwnd, hwnd);
    EXPECT_EQ(e.message, message);
    EXPECT_EQ(e.wParam, wParam);
    EXPECT_EQ(e.lParam, lParam);
    EXPECT_EQ(e.activeDuring, active) << "WM_MDIGETACTIVE inside message " << message;
}

// The old child is told first, then the new one, each with WM_NCACTIVATE before WM_MDIACTIVATE.
// Both WM_MDIACTIVATE messages carry the same pair: from A to B, wParam is A and lParam is B for
// each. The new child must be reported as active in all four steps. The size assertion guards the
// indexing and leaves this helper, not the calling test.
void ExpectSwitch(const std::vector<Entry>& steps, HWND from, HWND to)
{
    ASSERT_EQ(steps.size(), 4u);
    const auto w = reinterpret_cast<WPARAM>(from);
    const auto l = reinterpret_cast<LPARAM>(to);
    ExpectStep(steps[0], from, WM_NCACTIVATE, FALSE, 0, to);
    ExpectStep(steps[1], from, WM_MDIACTIVATE, w, l, to);
    ExpectStep(steps[2], to, WM_NCACTIVATE, TRUE, 0, to);
    ExpectStep(steps[3], to, WM_MDIACTIVATE, w, l, to);
}

TEST_F(MdiTest, CreateActivateAndDestroySendTheActivationPairsWithTheNewChildAlreadyActive)
{
    MakeFrame();
    HWND a = Child("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetParent(a), g_client);
    EXPECT_NE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_MDICHILD, 0);
    // Child passed style 0, so these bits come from the client and not from the test.
    EXPECT_EQ(GetWindowLong(a, GWL_STYLE) & (WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE),
              static_cast<LONG>(WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE));
    EXPECT_EQ(ActiveChild(), a);
    EXPECT_EQ(GetFocus(), a);

    // Creating A logged its own activation, which would otherwise be counted in with the switch to
    // B.
    g_log.clear();
    HWND b = Child("B");
    ExpectSwitch(Activation(), a, b);
    EXPECT_EQ(GetWindow(g_client, GW_CHILD), b);   // on top
    EXPECT_EQ(GetFocus(), b);
    // Ids follow creation and not stacking: B is on top here but still has the higher number.
    EXPECT_EQ(GetDlgCtrlID(a), static_cast<int>(kFirstChild));
    EXPECT_EQ(GetDlgCtrlID(b), static_cast<int>(kFirstChild + 1));

    g_log.clear();
    // The activating message to the client names the child in wParam; the children themselves then
    // receive the pair that ExpectSwitch looks for.
    SendMessage(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    ExpectSwitch(Activation(), b, a);
    EXPECT_EQ(GetWindow(g_client, GW_CHILD), a);
    EXPECT_EQ(GetFocus(), a);

    // Destroying the active child activates the next one before it goes.
    g_log.clear();
    SendMessage(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_FALSE(IsWindow(a));
    // A no longer exists at this point; its handle is just compared with the logged values.
    ExpectSwitch(Activation(), a, b);
    ASSERT_FALSE(g_log.empty());
    // WM_DESTROY as the last entry shows that the switch was complete before the child was
    // destroyed.
    EXPECT_EQ(g_log.back().message, WM_DESTROY);
    EXPECT_EQ(ActiveChild(), b);
    EXPECT_EQ(GetDlgCtrlID(b), static_cast<int>(kFirstChild));   // renumbered

    // The last one: it loses the activation and nothing is active after.
    g_log.clear();
    // Goes through the child's own close handling instead of WM_MDIDESTROY, which must end in the
    // same deactivation.
    SendMessage(b, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(b));
    const std::vector<Entry> last = Activation();
    // With no successor there are two steps instead of four, and lParam is 0 where the new child's
    // handle would be.
    ASSERT_EQ(last.size(), 2u);
    ExpectStep(last[0], b, WM_NCACTIVATE, FALSE, 0, nullptr);
    ExpectStep(last[1], b, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(b), 0, nullptr);
    EXPECT_EQ(ActiveChild(), nullptr);
}

TEST_F(MdiTest, HiddenChildrenWaitAndShowingOrClickingACaptionActivates)
{
    // Makes the client take a child's style as given, so leaving out WS_VISIBLE really creates a
    // hidden child. It has to be set before MakeFrame, which reads it.
    g_clientStyle = MDIS_ALLCHILDSTYLES;
    MakeFrame();
    HWND a = Child("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150);
    HWND hidden = Child("Hidden", WS_OVERLAPPEDWINDOW, 250, 0, 200, 150);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(IsWindowVisible(hidden));
    // Creating a child normally activates it; a hidden one must leave the current child active.
    EXPECT_EQ(ActiveChild(), a);

    g_log.clear();
    ShowWindow(hidden, SW_SHOW);
    ExpectSwitch(Activation(), a, hidden);

    // A press on the inactive child's caption (away from its buttons).
    RECT r{};
    // This child spans 0 to 200 across and the other starts at 250, so the click cannot land on
    // the one now on top.
    GetWindowRect(a, &r);
    CHeadlessDisplay::ClickAt(POINT{r.left + 30, r.top + 10});
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(ActiveChild(), a);
    EXPECT_EQ(GetWindow(g_client, GW_CHILD), a);
}

TEST_F(MdiTest, MaximisedStateCarriesOverAndTheFrameCaptionNamesTheChild)
{
    MakeFrame();
    HWND a = Child("Alpha");
    HWND b = Child("Beta");
    // Taken before maximising, since InClient reports the current rectangle and not the one a
    // restore will use.
    const RECT aNormal = InClient(a);
    const RECT bNormal = InClient(b);

    SendMessage(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_TRUE(IsZoomed(b));
    BOOL maximized = FALSE;
    EXPECT_EQ(ActiveChild(&maximized), b);
    EXPECT_TRUE(maximized);
    // Only its client shows: the client fills the MDI client exactly.
    RECT client{};
    GetClientRect(b, &client);
    MapWindowPoints(b, g_client, reinterpret_cast<LPPOINT>(&client), 2);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    // The sunken edge takes two pixels on each side, so 600 by 400 leaves 596 by 396.
    EXPECT_EQ(client.right, 600 - 4);   // inside the client edge
    EXPECT_EQ(client.bottom, 400 - 4);
    EXPECT_EQ(Text(frame_), "Frame - [Beta]");

    // Another child activated: it is maximised, the old one restored.
    SendMessage(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(GetWindow(g_client, GW_CHILD), a);   // the restored one stays behind
    EXPECT_EQ(InClient(b).left, bNormal.left);
    EXPECT_EQ(InClient(b).bottom, bNormal.bottom);
    EXPECT_EQ(Text(frame_), "Frame - [Alpha]");

    // The frame's own text stays its own; a child's title change shows.
    SetWindowText(frame_, "Program");
    EXPECT_EQ(Text(frame_), "Program - [Alpha]");
    SetWindowText(a, "Gamma");
    EXPECT_EQ(Text(frame_), "Program - [Gamma]");

    SendMessage(g_client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_EQ(InClient(a).top, aNormal.top);
    EXPECT_EQ(InClient(a).right, aNormal.right);
    // The bracketed title belongs to the maximised state; the frame's own text must come back
    // without a trace of it.
    EXPECT_EQ(Text(frame_), "Program");

    // Maximised through its system command, and the frame's resize keeps it filling.
    SendMessage(b, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(b));
    // The command went to a child that was not active, so maximising has to activate it as well.
    EXPECT_EQ(ActiveChild(), b);
    RECT fr{};
    GetWindowRect(frame_, &fr);
    // SWP_NOMOVE makes the two zeros irrelevant. Growing the frame by 100 by 50 takes the client
    // to 700 by 450, and the new size must reach the maximised child before the call returns,
    // since nothing is pumped before the check.
    SetWindowPos(frame_, nullptr, 0, 0, fr.right - fr.left + 100, fr.bottom - fr.top + 50,
                 SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(b, &client);
    EXPECT_EQ(client.right, 700 - 4);
    EXPECT_EQ(client.bottom, 450 - 4);

    // The maximised one closed: the next one takes its place maximised.
    SendMessage(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_EQ(ActiveChild(), a);
    // This child had been restored earlier, so its maximised state comes from the one that was
    // closed.
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_EQ(Text(frame_), "Program - [Gamma]");
}

TEST_F(MdiTest, CtrlF6CyclesCtrlShiftF6GoesBackAndCtrlF4Closes)
{
    MakeFrame();
    HWND a = Child("A");
    HWND b = Child("B");
    HWND c = Child("C");
    ASSERT_EQ(ActiveChild(), c);
    // Forward visits every child (the old one goes to the back).
    Keys({VK_CONTROL}, VK_F6);
    EXPECT_EQ(ActiveChild(), b);
    Keys({VK_CONTROL}, VK_F6);
    EXPECT_EQ(ActiveChild(), a);
    Keys({VK_CONTROL}, VK_F6);
    EXPECT_EQ(ActiveChild(), c);
    Keys({VK_CONTROL, VK_SHIFT}, VK_F6);
    EXPECT_EQ(ActiveChild(), a);
    // A plain F6 is not the MDI's.
    MSG plain{ActiveChild(), WM_KEYDOWN, VK_F6, 0, 0, {0, 0}};
    // A false result leaves the message to the normal dispatch, so F6 without Ctrl stays available
    // to the child.
    EXPECT_FALSE(TranslateMDISysAccel(g_client, &plain));

    g_log.clear();
    Keys({VK_CONTROL}, VK_F4);
    EXPECT_FALSE(IsWindow(a));
    ASSERT_FALSE(g_log.empty());
    // The first logged entry has to be the system command, which shows that the key closes the
    // child by that route and doesn't destroy it directly.
    EXPECT_EQ(g_log.front().message, WM_SYSCOMMAND);
    EXPECT_EQ(g_log.front().wParam, SC_CLOSE);
    EXPECT_TRUE(IsWindow(b) && IsWindow(c));
}

TEST_F(MdiTest, CascadeTileAndIconsPlaceTheChildren)
{
    MakeFrame();
    HWND a = Child("A");
    HWND b = Child("B");
    HWND c = Child("C");
    // The step between default positions, built from the metrics so that the checks follow the
    // caption and frame sizes. The cascade further down uses the same step.
    const int spacing = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 1;
    // Default positions step down and right.
    EXPECT_EQ(InClient(a).left, 0);
    EXPECT_EQ(InClient(b).left, spacing);
    EXPECT_EQ(InClient(c).top, 2 * spacing);

    const int w = 600 - 4, h = 400 - 4;   // the client inside its edge
    SendMessage(g_client, WM_MDITILE, MDITILE_VERTICAL, 0);
    // Side by side, the active (top) one first.
    EXPECT_EQ(InClient(c).left, 0);
    EXPECT_EQ(InClient(b).left, w / 3);
    // The column width is rounded down before it is multiplied: 596 / 3 is 198, so the third
    // column starts at 396, while 2 * 596 / 3 would give 397.
    EXPECT_EQ(InClient(a).left, 2 * (w / 3));
    EXPECT_EQ(InClient(a).right - InClient(a).left, w / 3);
    EXPECT_EQ(InClient(a).bottom, h);

    SendMessage(g_client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    EXPECT_EQ(InClient(c).top, 0);
    EXPECT_EQ(InClient(b).top, h / 3);
    // The rows work the same way: 396 / 3 is 132, so they start at 0, 132 and 264.
    EXPECT_EQ(InClient(a).top, 2 * (h / 3));
    EXPECT_EQ(InClient(a).right, w);

    // A minimised child lies at the bottom and is left out of tiling; a
    // hidden one too.
    ShowWindow(a, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(a));
    const RECT icon = InClient(a);
    EXPECT_EQ(icon.left, 0);
    EXPECT_EQ(icon.bottom, h);
    EXPECT_EQ(icon.right - icon.left, 160);
    ShowWindow(b, SW_HIDE);
    // Tiling must leave a hidden child where it was, so its place is noted first. That leaves C as
    // the sole child to tile, and it gets the full width.
    const RECT bBefore = InClient(b);
    SendMessage(g_client, WM_MDITILE, MDITILE_VERTICAL, 0);
    EXPECT_EQ(InClient(c).left, 0);
    EXPECT_EQ(InClient(c).right, w);
    // The tiled area stops above the icon, so a minimised child stays reachable.
    EXPECT_LE(InClient(c).bottom, icon.top);
    EXPECT_EQ(InClient(b).left, bBefore.left);
    EXPECT_EQ(InClient(a).left, icon.left);

    // Shown again without activation it still comes to the top, so the
    // cascade puts it furthest in.
    ShowWindow(b, SW_SHOWNOACTIVATE);
    EXPECT_EQ(ActiveChild(), c);
    SendMessage(g_client, WM_MDICASCADE, 0, 0);
    // The order of the cascade comes from the stacking and not from activation: C is active but
    // lies below B, so it takes the first place. The icon uses up no step, or these two would not
    // sit at 0 and one spacing.
    EXPECT_EQ(InClient(c).left, 0);
    EXPECT_EQ(InClient(b).left, spacing);
    EXPECT_EQ(InClient(b).top, spacing);
    EXPECT_TRUE(IsIconic(a));
}

TEST_F(MdiTest, TheWindowMenuListsTheChildrenAndItsEntriesActivate)
{
    // Must exist before MakeFrame, because the client receives it at creation. The item already in
    // it shows that the client appends to a menu and doesn't replace its content.
    g_windowMenu = CreatePopupMenu();
    AppendMenu(g_windowMenu, MF_STRING, 100, "&Cascade");
    MakeFrame();
    HWND a = Child("Alpha");
    HWND b = Child("Beta");
    // Turns the window menu into strings that can be compared in one go: a separator becomes "-"
    // and a checked entry gets " *" at its end. It reads by position, since a separator has no
    // useful id.
    auto entries = [] {
        std::vector<std::string> out;
        for (int i = 0; i < GetMenuItemCount(g_windowMenu); ++i) {
            char text[64] = {};
            GetMenuString(g_windowMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
            const UINT state = GetMenuState(g_windowMenu, static_cast<UINT>(i), MF_BYPOSITION);
            std::string s = (state & MF_SEPARATOR) != 0 ? "-" : text;
            if ((state & MF_CHECKED) != 0)
                s += " *";
            out.push_back(s);
        }
        return out;
    };
    EXPECT_EQ(entries(), (std::vector<std::string>{"&Cascade", "-", "&1 Alpha", "&2 Beta *"}));
    // Position 3, counted from 0: the menu's own item, the separator, Alpha, then Beta with the
    // second id.
    EXPECT_EQ(GetMenuItemID(g_windowMenu, 3), kFirstChild + 1);

    // The frame passes the entry's command on: the child is activated.
    SendMessage(frame_, WM_COMMAND, kFirstChild, 0);
    EXPECT_EQ(ActiveChild(), a);
    SetWindowText(a, "Gamma");
    // The number stays with the child while the check mark moves to the active one.
    EXPECT_EQ(entries(), (std::vector<std::string>{"&Cascade", "-", "&1 Gamma *", "&2 Beta"}));

    SendMessage(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"&Cascade", "-", "&1 Beta *"}));
    // Ids are closed up after a child goes, so Beta drops from the second id to the first and the
    // menu matches the renumbered windows.
    EXPECT_EQ(GetMenuItemID(g_windowMenu, 2), kFirstChild);

    // A new frame menu and window menu: the entries move over.
    HMENU bar = CreateMenu();
    HMENU window2 = CreatePopupMenu();
    AppendMenu(window2, MF_STRING, 200, "&Tile");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window2), "&Window");
    const auto old = reinterpret_cast<HMENU>(
        SendMessage(g_client, WM_MDISETMENU, reinterpret_cast<WPARAM>(bar), reinterpret_cast<LPARAM>(window2)));
    // The message returns the previous frame menu, and the frame was created without one.
    EXPECT_EQ(old, nullptr);
    EXPECT_EQ(GetMenu(frame_), bar);
    // The old window menu loses the separator together with the child entries and is back to what
    // the test put in.
    EXPECT_EQ(entries(), (std::vector<std::string>{"&Cascade"}));
    // Its own item, the separator and the one remaining child.
    EXPECT_EQ(GetMenuItemCount(window2), 3);
    EXPECT_EQ(GetMenuItemID(window2, 2), kFirstChild);
    (void)b;
}

TEST_F(MdiTest, PlacementRoundTripsTheNormalRectangleAndTheShowState)
{
    HWND w = CreateWindowEx(0, "MdiTestPlain", "Placed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 300, 200,
                            nullptr, nullptr, nullptr, nullptr);
    WINDOWPLACEMENT wp{};
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    // The structure went in zeroed, so the length was filled in by the call.
    EXPECT_EQ(wp.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(wp.rcNormalPosition.left, 50);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 260);

    ShowWindow(w, SW_SHOWMAXIMIZED);
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(wp.rcNormalPosition.left, 50);   // the normal one, not the maximised

    // A new normal rectangle while maximised, then shown normal: it goes there.
    wp.rcNormalPosition = RECT{10, 20, 410, 320};
    wp.showCmd = SW_SHOWNORMAL;
    // Reuses the structure read above with two fields changed, which makes this a round trip and
    // not a placement built from nothing.
    ASSERT_TRUE(SetWindowPlacement(w, &wp));
    EXPECT_FALSE(IsZoomed(w));
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 410);
    EXPECT_EQ(r.bottom, 320);

    // Maximised by placement: a restore comes back to the given rectangle.
    wp.rcNormalPosition = RECT{30, 40, 230, 190};
    wp.showCmd = SW_SHOWMAXIMIZED;
    ASSERT_TRUE(SetWindowPlacement(w, &wp));
    EXPECT_TRUE(IsZoomed(w));
    ShowWindow(w, SW_RESTORE);
    GetWindowRect(w, &r);
    // The window went straight from one maximised placement to a restore, so this rectangle can
    // have come from nowhere but the placement.
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.bottom, 190);

    // Minimised from maximised: it would come back maximised.
    ShowWindow(w, SW_SHOWMAXIMIZED);
    ShowWindow(w, SW_MINIMIZE);
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    EXPECT_EQ(wp.flags & WPF_RESTORETOMAXIMIZED, static_cast<UINT>(WPF_RESTORETOMAXIMIZED));
    // Three things are kept apart here: the window is minimised, the flag remembers that it was
    // maximised, and the normal rectangle is still the one given before both.
    EXPECT_EQ(wp.rcNormalPosition.left, 30);
}

TEST_F(MdiTest, DeferredPositionsMoveTogetherAtTheEnd)
{
    // A borderless popup at 0, 0 makes the children's parent coordinates equal to screen
    // coordinates, so GetWindowRect can be compared directly with the positions asked for.
    HWND top = CreateWindowEx(0, "MdiTestPlain", "Top", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    HWND one = CreateWindowEx(0, "MdiTestPlain", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr,
                              nullptr);
    HWND two = CreateWindowEx(0, "MdiTestPlain", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, nullptr, nullptr,
                              nullptr);
    HDWP h = BeginDeferWindowPos(2);
    ASSERT_NE(h, nullptr);
    // The handle is reassigned on each call because it may change, and a null result means the
    // batch is gone.
    h = DeferWindowPos(h, one, nullptr, 5, 6, 50, 60, SWP_NOZORDER);
    h = DeferWindowPos(h, two, nullptr, 100, 0, 20, 20, SWP_NOZORDER);
    h = DeferWindowPos(h, one, nullptr, 7, 8, 70, 80, SWP_NOZORDER);   // the later place wins
    ASSERT_NE(h, nullptr);
    RECT r{};
    GetClientRect(one, &r);
    EXPECT_EQ(r.right, 10);   // nothing moved yet
    EXPECT_TRUE(EndDeferWindowPos(h));
    GetWindowRect(one, &r);
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.right - r.left, 70);
    GetWindowRect(two, &r);
    EXPECT_EQ(r.left, 100);

    // A dead window drops the whole batch.
    h = BeginDeferWindowPos(1);
    h = DeferWindowPos(h, two, nullptr, 0, 0, 1, 1, SWP_NOZORDER);
    DestroyWindow(one);
    // The batch already holds a move for the other window. Once this call fails the handle must
    // not be used again, so there is no EndDeferWindowPos, and the other window stays at 100.
    EXPECT_EQ(DeferWindowPos(h, one, nullptr, 0, 0, 1, 1, SWP_NOZORDER), nullptr);
    GetWindowRect(two, &r);
    EXPECT_EQ(r.left, 100);
}

// Rectangles leave out their right and bottom edge, so rounding down keeps the point inside: {5,
// 8, 6, 9} gives 5, 8.
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The caption buttons' rectangles in screen coordinates, found by hit testing
// along the caption's middle row from the right.
RECT ButtonRect(HWND hwnd, LRESULT hit)
{
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    const int y = wr.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    // Stays all zero when no pixel answers with the wanted code; callers read a right edge of 0 as
    // "no such button".
    RECT out{0, 0, 0, 0};
    for (int x = wr.right - 1; x >= wr.left; --x) {
        // The first hit from the right fixes the right edge and later hits move the left one:
        // answers from x = 315 down to 300 give left 300 and right 316. The height is the one row
        // probed, so just the horizontal extent describes the button.
        if (SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit) {
            if (out.right == 0)
                out = RECT{x, y, x + 1, y + 1};
            out.left = x;
        }
    }
    return out;
}

TEST_F(MdiTest, CaptionButtonsHitTestAndSendTheirCommands)
{
    HWND w = CreateWindowEx(0, "MdiTestPlain", "Buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320, 200,
                            nullptr, nullptr, nullptr, nullptr);
    const RECT close = ButtonRect(w, HTCLOSE);
    const RECT max = ButtonRect(w, HTMAXBUTTON);
    const RECT min = ButtonRect(w, HTMINBUTTON);
    ASSERT_GT(close.right, close.left);
    EXPECT_LT(max.right, close.left);   // a gap before the close box
    EXPECT_EQ(min.right, max.left);     // minimise and maximise side by side
    RECT wr{};
    GetWindowRect(w, &wr);
    EXPECT_EQ(close.right, wr.right - GetSystemMetrics(SM_CXFRAME) - 2);

    // A dialog-like caption has the close box alone.
    HWND dlg = CreateWindowEx(0, "MdiTestPlain", "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 500,
                              100, 200, 120, nullptr, nullptr, nullptr, nullptr);
    EXPECT_GT(ButtonRect(dlg, HTCLOSE).right, 0);
    EXPECT_EQ(ButtonRect(dlg, HTMAXBUTTON).right, 0);
    EXPECT_EQ(ButtonRect(dlg, HTMINBUTTON).right, 0);

    // Press and release on the box: its command; maximised, the box restores.
    CHeadlessDisplay::ClickAt(Centre(max));
    user::PumpMessagesUntilIdle();
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ(g_log.back().message, WM_SYSCOMMAND);
    // The low four bits of a WM_SYSCOMMAND wParam are for the system's own use and have to be
    // masked off before comparing.
    EXPECT_EQ(g_log.back().wParam & 0xFFF0, SC_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(w));
    g_log.clear();
    // Maximising moved the button, so it is looked up again. After the restore below, the
    // rectangles found at the start hold once more.
    CHeadlessDisplay::ClickAt(Centre(ButtonRect(w, HTMAXBUTTON)));
    user::PumpMessagesUntilIdle();
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_EQ(g_log[0].wParam & 0xFFF0, SC_RESTORE);
    EXPECT_FALSE(IsZoomed(w));

    // Pressed, then dragged off before the release: nothing.
    g_log.clear();
    CHeadlessDisplay::DragFromTo(Centre(close), POINT{close.left - 60, close.top + 40});
    user::PumpMessagesUntilIdle();
    // Letting go off the button must cancel the command, and the check after this one makes sure
    // that the mouse capture taken by the press has ended too.
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(GetCapture(), nullptr);

    // The close box: SC_CLOSE, then WM_CLOSE, whose default destroys.
    CHeadlessDisplay::ClickAt(Centre(close));
    user::PumpMessagesUntilIdle();
    // Exactly two entries, in order: the system command is what leads to WM_CLOSE, and the default
    // handling of that destroys the window.
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[0].wParam & 0xFFF0, SC_CLOSE);
    EXPECT_EQ(g_log[1].message, WM_CLOSE);
    EXPECT_FALSE(IsWindow(w));

    g_log.clear();
    CHeadlessDisplay::ClickAt(Centre(ButtonRect(dlg, HTCLOSE)));
    user::PumpMessagesUntilIdle();
    EXPECT_FALSE(IsWindow(dlg));
}

using Png = testsupport::PngPixels;

// The procedure that the subclass replaced; PaintedClientProc hands it the messages it doesn't
// handle, which is what keeps the client managing its children.
WNDPROC g_oldClientProc = nullptr;
constexpr COLORREF kOwnColour = RGB(27, 45, 70);

// The program's kind of subclass: its own background, the rest passed on.
LRESULT PaintedClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        RECT r{};
        GetClientRect(hwnd, &r);
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        dc.FillSolidRect(&r, kOwnColour);
        // The device context was lent by the sender of the message, so it is let go before the
        // wrapper's destructor could delete it.
        dc.Detach();
        // Nonzero reports the background as erased. The replaced procedure is not called for this
        // message, as it could paint its own colour over this one.
        return 1;
    }
    return CallWindowProc(g_oldClientProc, hwnd, message, wParam, lParam);
}

// Each channel may differ by up to 7: 27 matches 34 but not 35. The channel values widen to int,
// so the differences can be negative and need abs.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 8 && std::abs(GetGValue(a) - GetGValue(b)) < 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 8;
}

TEST_F(MdiTest, AFrameWithThreeChildrenLooksLikeAnMdiDesktop)
{
    CHeadlessDisplay* display = GetHeadlessDisplay();
    ASSERT_NE(display, nullptr);
    MakeFrame("Documents");
    // Explicit places keep the sampled spots known. The second child overlaps the first from y =
    // 60 down, which leaves the first one's caption in view.
    HWND a = Child("Report 1", 0, 10, 10, 260, 180);
    HWND b = Child("Report 2", 0, 60, 60, 260, 180);
    HWND c = Child("Report 3", 0, 300, 150, 260, 180);
    (void)a;
    (void)b;
    user::PumpMessagesUntilIdle();
    const std::string first = PathFor("mdi_three.png");
    ASSERT_TRUE(display->ScreenshotScreen(first.c_str()));
    {
        Png png(first);
        ASSERT_TRUE(png.Ok());
        // Screenshots cover the whole screen, so points given in a window's client coordinates are
        // converted before the lookup. The spot sampled at x = 590 lies to the right of the last
        // child, which ends at 560.
        auto at = [&](HWND h, int x, int y) {
            POINT p{x, y};
            ClientToScreen(h, &p);
            return png.At(p.x, p.y);
        };
        // The empty client shows the workspace colour.
        EXPECT_TRUE(Near(at(g_client, 590, 20), GetSysColor(COLOR_APPWORKSPACE)));
        // The active child's caption is active, the others' inactive.
        RECT cr{};
        GetWindowRect(c, &cr);
        EXPECT_TRUE(Near(png.At(cr.left + 150, cr.top + 8), GetSysColor(COLOR_ACTIVECAPTION)));
        GetWindowRect(a, &cr);
        EXPECT_TRUE(Near(png.At(cr.left + 150, cr.top + 8), GetSysColor(COLOR_INACTIVECAPTION)));
        // The client of a child shows its own background.
        EXPECT_TRUE(Near(at(c, 100, 100), GetSysColor(COLOR_WINDOW)));
    }

    SendMessage(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    user::PumpMessagesUntilIdle();
    const std::string second = PathFor("mdi_maximised.png");
    ASSERT_TRUE(display->ScreenshotScreen(second.c_str()));
    Png png(second);
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(Text(frame_), "Documents - [Report 2]");
    // The maximised child's client covers the whole MDI client.
    RECT client{};
    GetClientRect(g_client, &client);
    MapWindowPoints(g_client, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
    // Counting over the whole client area is stricter than sampling: a single pixel of workspace
    // would mean a gap, and one of the active caption colour would mean that the child's own
    // caption is still showing.
    const int workspace = png.Count(client, [](COLORREF p) { return Near(p, GetSysColor(COLOR_APPWORKSPACE)); });
    const int caption = png.Count(client, [](COLORREF p) { return Near(p, GetSysColor(COLOR_ACTIVECAPTION)); });
    EXPECT_EQ(workspace, 0);
    EXPECT_EQ(caption, 0);
}

TEST_F(MdiTest, ASubclassedClientPaintsItsOwnColourAndStillManagesTheChildren)
{
    CHeadlessDisplay* display = GetHeadlessDisplay();
    ASSERT_NE(display, nullptr);
    MakeFrame();
    // Swapped after the frame has made the client but before there are children, so their creation
    // and activation already pass through the subclass.
    g_oldClientProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(g_client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintedClientProc)));
    EXPECT_EQ(GetWindow(frame_, GW_CHILD), g_client);
    HWND a = Child("A", 0, 0, 0, 200, 150);
    HWND b = Child("B", 0, 250, 0, 200, 150);
    EXPECT_EQ(ActiveChild(), b);
    SendMessage(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(ActiveChild(), a);
    // The TRUE asks for the background to be erased, which is the message the subclass paints in.
    InvalidateRect(g_client, nullptr, TRUE);
    user::PumpMessagesUntilIdle();
    const std::string path = PathFor("subclassed.png");
    ASSERT_TRUE(display->ScreenshotScreen(path.c_str()));
    Png png(path);
    ASSERT_TRUE(png.Ok());
    // Both children end at y = 150, so this point shows bare client background.
    POINT p{300, 300};
    ClientToScreen(g_client, &p);
    EXPECT_TRUE(Near(png.At(p.x, p.y), kOwnColour));
}

}  // namespace
