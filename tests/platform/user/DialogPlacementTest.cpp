// Where the dialog manager puts a new dialog: DS_CENTER over its owner (the
// work area without a shown owner), DS_CENTERMOUSE on the mouse, otherwise
// at the template's offset from the owner's client area, and in every case
// back inside the work area when it would cross its edge. A child dialog
// stays at its offset in the parent.

#include "platform/user/DialogManager.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/ControlTypes.h"
#include "tests/support/DialogTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testsupport::Item;

// Handles no message, so the placement seen is the dialog manager's own work.
INT_PTR QuietProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// 200 x 100 dialog units: about 300 x 160 pixels with its frame.
DialogTemplate Template(DWORD style, SHORT x, SHORT y)
{
    DialogTemplate t;
    // DS_SETFONT makes the template's font count, and the font decides how many pixels a dialog
    // unit is. WS_VISIBLE is left out; the modal test shows that the dialog box call makes the
    // dialog visible all the same.
    t.style = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | style;
    t.x = x;
    t.y = y;
    t.cx = 200;
    t.cy = 100;
    t.caption = "Placed";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Sans Serif";
    t.items = {Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 140, 80, 50, 14)};
    return t;
}

HWND MakeOwner(DWORD style, const RECT& r)
{
    // Several tests call this, and the class name can be registered only once. The rectangle is
    // the whole window's, frame included, and is turned into the width and height that
    // CreateWindowEx wants.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = "DialogPlacementOwner";
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowEx(0, "DialogPlacementOwner", "owner", style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

// Gives a rectangle as left, top, right, bottom, both for comparing and for readable failure
// messages.
std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// What a case's expectation is worked out from.
struct Scene {
    RECT work{};
    RECT owner{};        // the owner's window rectangle
    POINT client{};      // the owner's client origin on the screen
    POINT offset{};      // the template's x, y in pixels
    SIZE size{};         // the dialog's window
    POINT mouse{};
};

class DialogPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mouse cases move the pointer through the headless display, so the tests cannot run
        // without it.
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work_, 0);
        // The owner rectangles in the cases are chosen for this work area; with another size,
        // those meant to cross an edge might no longer do so.
        ASSERT_EQ(Str(work_), "0,0,1920,1080");
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        user::PumpMessagesUntilIdle();
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    RECT work_{};
};

enum class Owner { None, Shown, Hidden, Minimised };

TEST_F(DialogPlacementTest, TopLevelDialogsAreCentredOrOffsetFromTheOwnerAndKeptOnTheScreen)
{
    struct Case {
        const char* name;
        DWORD style;
        SHORT x, y;
        Owner owner;
        RECT ownerRect;
        POINT mouse;
        // The lambdas have different types, some with captures, and this type holds them all.
        std::function<POINT(const Scene&)> expected;
    };
    const auto centreOf = [](const RECT& r, SIZE s) {
        return POINT{r.left + ((r.right - r.left) - s.cx) / 2, r.top + ((r.bottom - r.top) - s.cy) / 2};
    };
    // With a dialog of 300 x 160, the first owner has its centre at 700, 500 and puts the dialog
    // at 550, 420; the template's 30, 20 plays no part. The owner off to the right has its centre
    // at x 2000, so the dialog would run from 1850 to 2150 and is pulled back to start at 1620.
    // The one above the top has its centre at y -100, and the dialog is moved down to 0.
    const Case cases[] = {
        {"centred over the owner", DS_CENTER, 30, 20, Owner::Shown, {300, 200, 1100, 800}, {},
         [&](const Scene& s) { return centreOf(s.owner, s.size); }},
        // The owner hangs off the right edge: centred over it, then pulled in.
        {"centred over an owner off to the right", DS_CENTER, 0, 0, Owner::Shown, {1700, 300, 2300, 700}, {},
         [](const Scene& s) { return POINT{s.work.right - s.size.cx, 500 - s.size.cy / 2}; }},
        {"centred over an owner above the top", DS_CENTER, 0, 0, Owner::Shown, {400, -300, 1000, 100}, {},
         [](const Scene& s) { return POINT{700 - s.size.cx / 2, s.work.top}; }},
        {"centred without an owner", DS_CENTER, 30, 20, Owner::None, {}, {},
         [&](const Scene& s) { return centreOf(s.work, s.size); }},
        {"centred over a hidden owner", DS_CENTER, 0, 0, Owner::Hidden, {100, 100, 500, 400}, {},
         [&](const Scene& s) { return centreOf(s.work, s.size); }},
        {"centred over a minimised owner", DS_CENTER, 0, 0, Owner::Minimised, {100, 100, 500, 400}, {},
         [&](const Scene& s) { return centreOf(s.work, s.size); }},
        {"on the mouse", DS_CENTERMOUSE, 30, 20, Owner::Shown, {300, 200, 1100, 800}, {1400, 250},
         [](const Scene& s) { return POINT{s.mouse.x - s.size.cx / 2, s.mouse.y - s.size.cy / 2}; }},
        {"on the mouse in the corner", DS_CENTERMOUSE, 0, 0, Owner::None, {}, {1915, 1075},
         [](const Scene& s) { return POINT{s.work.right - s.size.cx, s.work.bottom - s.size.cy}; }},
        {"offset from the owner's client area", 0, 30, 20, Owner::Shown, {300, 200, 1100, 800}, {},
         [](const Scene& s) { return POINT{s.client.x + s.offset.x, s.client.y + s.offset.y}; }},
        {"offset from a hidden owner's client area", 0, 30, 20, Owner::Hidden, {300, 200, 1100, 800}, {},
         [](const Scene& s) { return POINT{s.client.x + s.offset.x, s.client.y + s.offset.y}; }},
        {"offset from the screen without an owner", 0, 30, 20, Owner::None, {}, {},
         [](const Scene& s) { return s.offset; }},
        {"offset past the bottom right", 0, 200, 150, Owner::Shown, {1500, 800, 1900, 1060}, {},
         [](const Scene& s) { return POINT{s.work.right - s.size.cx, s.work.bottom - s.size.cy}; }},
        {"offset from an owner past the top left", 0, 10, 10, Owner::Shown, {-400, -300, 300, 200}, {},
         [](const Scene& s) { return POINT{s.work.left, s.work.top}; }},
        {"screen coordinates with DS_ABSALIGN", DS_ABSALIGN, 30, 20, Owner::Shown, {300, 200, 1100, 800}, {},
         [](const Scene& s) { return s.offset; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.work = work_;
        HWND owner = nullptr;
        if (c.owner != Owner::None) {
            const DWORD shown = c.owner == Owner::Hidden ? 0u : DWORD{WS_VISIBLE};
            owner = MakeOwner(DWORD{WS_OVERLAPPEDWINDOW} | shown, c.ownerRect);
            ASSERT_NE(owner, nullptr);
            // Minimised only after it was created, and measured afterwards, so the scene holds the
            // owner as the dialog will find it.
            if (c.owner == Owner::Minimised)
                ShowWindow(owner, SW_MINIMIZE);
            GetWindowRect(owner, &scene.owner);
            // The point starts at 0, 0, the client area's own origin, and comes back as that
            // origin on the screen.
            ClientToScreen(owner, &scene.client);
        }
        // The pointer has to be in place before the dialog is created, as DS_CENTERMOUSE reads it
        // then. The position is read back so that the expectation uses what the system reports.
        CHeadlessDisplay::MoveTo(c.mouse);
        user::PumpMessagesUntilIdle();
        GetCursorPos(&scene.mouse);

        const DialogTemplate t = Template(DWORD{WS_POPUP} | c.style, c.x, c.y);
        HWND dlg = CreateDialogIndirectParam(nullptr, &t, owner, &QuietProc, 0);
        ASSERT_NE(dlg, nullptr);
        const auto font = reinterpret_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
        // The template's offset is in dialog units, a quarter of the base width and an eighth of
        // the base height. With base units of 6 x 12, for instance, 30, 20 becomes 45, 30. Giving
        // the same corner twice converts a single point.
        const RECT offset = user::MapDialogRect(RECT{c.x, c.y, c.x, c.y}, user::GetDialogBaseUnits(font));
        scene.offset = POINT{offset.left, offset.top};
        RECT placed{};
        GetWindowRect(dlg, &placed);
        scene.size = SIZE{placed.right - placed.left, placed.bottom - placed.top};
        // Guards the cases below: a dialog whose 200 units were taken as pixels would be smaller
        // than this.
        ASSERT_GT(scene.size.cx, 250);

        const POINT want = c.expected(scene);
        // One pixel is allowed because halves are cut off at different places. For a height of 161
        // between 300 and 700, 500 - 80 is 420 but 300 + 239 / 2 is 419.
        EXPECT_NEAR(placed.left, want.x, 1) << Str(placed);
        EXPECT_NEAR(placed.top, want.y, 1) << Str(placed);
        // Whatever the rule, the dialog is on the screen.
        EXPECT_GE(placed.left, work_.left);
        EXPECT_GE(placed.top, work_.top);
        EXPECT_LE(placed.right, work_.right);
        EXPECT_LE(placed.bottom, work_.bottom);
        // The dialog goes first: destroying an owner also destroys the windows it owns, and the
        // handle would then be dead.
        DestroyWindow(dlg);
        if (owner != nullptr)
            DestroyWindow(owner);
    }
}

TEST_F(DialogPlacementTest, ADialogLargerThanTheScreenKeepsItsCaptionInReach)
{
    DialogTemplate t = Template(DWORD{WS_POPUP} | DS_CENTER, 0, 0);
    // Roughly 3000 pixels wide at the scale of the smaller dialog, so centring alone would put the
    // left edge far outside the screen.
    t.cx = 2000;
    t.cy = 1000;
    HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, &QuietProc, 0);
    ASSERT_NE(dlg, nullptr);
    RECT placed{};
    GetWindowRect(dlg, &placed);
    ASSERT_GT(placed.right - placed.left, work_.right - work_.left);
    // When both edges cannot fit, the left and top ones win, which keeps the caption visible.
    EXPECT_EQ(placed.left, work_.left);
    EXPECT_EQ(placed.top, work_.top);
}

TEST_F(DialogPlacementTest, AChildDialogStaysAtItsOffsetInTheParent)
{
    HWND parent = MakeOwner(DWORD{WS_OVERLAPPEDWINDOW} | WS_VISIBLE, RECT{1500, 800, 1900, 1060});
    ASSERT_NE(parent, nullptr);
    // The second case asks for a popup and for centring, yet DS_CONTROL makes it a child, and the
    // offset counts, not the centring.
    const struct {
        const char* name;
        DWORD style;
    } cases[] = {
        {"WS_CHILD", WS_CHILD},
        {"DS_CONTROL", DWORD{WS_POPUP} | DS_CONTROL | DS_CENTER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An offset of 120 units is about 180 pixels, so the dialog starts near 1680 and, about
        // 300 wide, ends beyond 1920.
        const DialogTemplate t = Template(c.style, 120, 60);
        HWND dlg = CreateDialogIndirectParam(nullptr, &t, parent, &QuietProc, 0);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(GetParent(dlg), parent);
        const auto font = reinterpret_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
        const RECT want = user::MapDialogRect(RECT{120, 60, 120, 60}, user::GetDialogBaseUnits(font));
        RECT placed{};
        GetWindowRect(dlg, &placed);
        // The rectangle is passed as its two corner points and turned from screen into the
        // parent's client coordinates, the ones a child's offset is measured in.
        MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&placed), 2);
        // Not pulled back, though it runs past the screen's edge.
        EXPECT_EQ(placed.left, want.left);
        EXPECT_EQ(placed.top, want.top);
        DestroyWindow(dlg);
    }
}

TEST_F(DialogPlacementTest, AModalDialogShowsWhereItWasPlaced)
{
    HWND owner = MakeOwner(DWORD{WS_OVERLAPPEDWINDOW} | WS_VISIBLE, RECT{1600, 100, 2200, 500});
    ASSERT_NE(owner, nullptr);
    RECT ownerRect{};
    GetWindowRect(owner, &ownerRect);
    // The dialog procedure is a plain function pointer, so its lambda cannot capture; static
    // locals can be used without. They outlive the test and are therefore set again before each
    // run.
    static RECT shown{};
    static bool wasVisible = false;
    shown = RECT{};
    wasVisible = false;
    const DialogTemplate t = Template(DWORD{WS_POPUP} | DS_CENTER, 0, 0);
    // Does not return until the procedure calls EndDialog, so the values are filled in by the time
    // they are checked.
    const INT_PTR result = DialogBoxIndirectParam(
        nullptr, &t, owner,
        [](HWND hDlg, UINT message, WPARAM, LPARAM) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                // During WM_INITDIALOG the dialog is not shown yet. The posted message is handled
                // by the modal loop, after the dialog has appeared.
                PostMessage(hDlg, WM_APP, 0, 0);
                return TRUE;
            }
            if (message == WM_APP) {
                wasVisible = IsWindowVisible(hDlg) != FALSE;
                GetWindowRect(hDlg, &shown);
                EndDialog(hDlg, IDOK);
                return TRUE;
            }
            return FALSE;
        },
        0);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(wasVisible);
    // The owner's centre is at x 1900, so a dialog 300 wide would reach 2050; it has to end at the
    // work area's edge, 1920.
    EXPECT_EQ(shown.right, work_.right) << Str(shown);
    // Vertically nothing is in the way, so the dialog's middle stays at the owner's, about y 300.
    EXPECT_NEAR((shown.top + shown.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1) << Str(shown);
}

}  // namespace
