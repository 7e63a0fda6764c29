// The STATIC and BUTTON classes driven as a user would: scripted mouse and
// keys on the headless display, notifications read at the parent, and the
// look checked on a screenshot.

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/ControlTypes.h"
#include "tests/support/PngPixels.h"
#include "tests/support/HeadlessControlsTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A top-level window that keeps what its controls tell it.
class Parent {
public:
    // Passes itself as the creation parameter, from which Proc takes the pointer it stores in the
    // window. The object must therefore stay at the same address while the window lives; the
    // fixture holds it through a pointer.
    Parent()
    {
        // The static makes registration happen once, however many parents the tests create; a
        // second registration of the same name would fail.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = &Parent::Proc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1));
            wc.lpszClassName = "ButtonStaticTestParent";
            return RegisterClass(&wc) != 0;
        }();
        (void)registered;
        hwnd = CreateWindowEx(0, "ButtonStaticTestParent", "controls", WS_POPUP | WS_VISIBLE, 100, 100, 420, 300,
                              nullptr, nullptr, nullptr, this);
    }

    HWND hwnd = nullptr;
    std::vector<std::pair<int, UINT>> commands;   // (id, code)
    // Copies, because the structure a control passes exists only while its message is handled. The
    // device context inside is of no use afterwards.
    std::vector<DRAWITEMSTRUCT> draws;
    int clicks = 0;                                // WM_LBUTTONDOWN on the parent itself
    // The default -1 matches no control, so colouring is off until a test sets an id.
    int colouredId = -1;                           // WM_CTLCOLORSTATIC answered for this control
    // Borrowed from the test, which must keep the brush alive while the control may still paint.
    HBRUSH brush = nullptr;

private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The first message that carries the creation parameter. It is stored here so that all
        // later messages find the object, and the message then goes on to DefWindowProc, whose
        // TRUE lets creation continue.
        if (message == WM_NCCREATE)
            SetWindowLongPtr(hwnd, GWLP_USERDATA,
                             reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<Parent*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        // Null for a message that comes before WM_NCCREATE; such a message gets the default
        // handling.
        if (self != nullptr) {
            switch (message) {
            case WM_COMMAND:
                // The low word is the control's id and the high word its notification code.
                self->commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
                return 0;
            case WM_DRAWITEM:
                self->draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            case WM_LBUTTONDOWN:
                ++self->clicks;
                return 0;
            case WM_CTLCOLORSTATIC:
                // Other statics fall through to DefWindowProc and get the default colours.
                if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == self->colouredId) {
                    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
                    dc->SetTextColor(RGB(0, 0, 160));
                    // Without this the text would be drawn on boxes of the background colour
                    // instead of on the returned brush.
                    dc->SetBkMode(TRANSPARENT);
                    return reinterpret_cast<LRESULT>(self->brush);
                }
                break;
            default:
                break;
            }
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
};

using Png = testsupport::PngPixels;

// Window styles as plain numbers, to combine with the control styles.
constexpr DWORD kGroup = WS_GROUP;
constexpr DWORD kTabStop = WS_TABSTOP;
constexpr DWORD kDisabled = WS_DISABLED;

// All three channels must be below 80, which takes in black text with softened edges. The coloured
// static's RGB(0, 0, 160) does not count, because its blue is too strong.
bool Dark(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; }

class ButtonStaticTest : public testsupport::HeadlessControlsTest {
protected:
    void SetUp() override
    {
        HeadlessControlsTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        parent_ = std::make_unique<Parent>();
        ASSERT_NE(parent_->hwnd, nullptr);
        SetActiveWindow(parent_->hwnd);
        // Lets the parent finish its first paint, so that tests start with empty queues.
        user::PumpMessagesUntilIdle();
    }

    // The rectangle holds edges in the parent's client area, turned here into a width and height.
    // The default gives 100 by 25, always in the same place, so a test with several controls at
    // once must pass rectangles of its own or destroy each one first.
    HWND Make(const char* cls, const char* text, DWORD style, int id, RECT r = RECT{10, 10, 110, 35})
    {
        HWND h = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent_->hwnd,
                                reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(h, nullptr) << cls;
        return h;
    }

    // In screen coordinates, as the scripted mouse takes them. The default control on a parent at
    // 100,100 spans 110 to 210 and 110 to 135, so its centre is 160,122.
    static POINT Centre(HWND h)
    {
        RECT r{};
        GetWindowRect(h, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    static UINT Check(HWND h) { return static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0)); }
    // The state also carries the check and focus bits, so only the pushed bit is looked at.
    static bool Pushed(HWND h) { return (SendMessage(h, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }

    // Everything the control has sent since the test began. The parent's list is not cleared, so
    // expected values add up over a test.
    std::vector<std::pair<int, UINT>> Commands(int id) const
    {
        std::vector<std::pair<int, UINT>> out;
        for (const auto& c : parent_->commands) {
            if (c.first == id)
                out.push_back(c);
        }
        return out;
    }

    std::unique_ptr<Parent> parent_;
};

TEST_F(ButtonStaticTest, APushButtonClicksWhenReleasedInsideAndOnSpace)
{
    HWND b = Make("BUTTON", "OK", BS_PUSHBUTTON | kTabStop, 1);
    const POINT in = Centre(b);
    // Well outside the button but still above the parent window.
    const POINT out{in.x + 200, in.y + 100};

    CHeadlessDisplay::ClickAt(in);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Commands(1).size(), 1u);
    EXPECT_EQ(GetFocus(), b);

    // Held down it looks pushed and holds the mouse; dragged off it pops up,
    // and a release away from it is no click.
    CHeadlessDisplay::PressAt(in);
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(Pushed(b));
    // The capture is what lets the button hear of moves and of the release once the pointer has
    // left it.
    EXPECT_EQ(GetCapture(), b);
    CHeadlessDisplay::MoveTo(out);
    user::PumpMessagesUntilIdle();
    EXPECT_FALSE(Pushed(b));
    CHeadlessDisplay::ReleaseAt(out);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Commands(1).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);

    // Coming back before the release counts.
    CHeadlessDisplay::DragFromTo(in, out);
    // The drag before this ended outside and adds nothing. This one ends where it began and brings
    // the count from 1 to 2.
    CHeadlessDisplay::DragFromTo(in, in);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Commands(1).size(), 2u);

    // The key goes to the button because the earlier clicks gave it the focus. Pressing only
    // pushes it in, and the click comes with the release.
    user::InjectKey(VK_SPACE, true);
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(Pushed(b));
    user::InjectKey(VK_SPACE, false);
    user::PumpMessagesUntilIdle();
    EXPECT_FALSE(Pushed(b));
    // Three equal entries: the first click, the drag that ended inside and the space bar.
    EXPECT_EQ(Commands(1), (std::vector<std::pair<int, UINT>>(3, {1, BN_CLICKED})));

    // Disabled, it takes no click at all.
    EnableWindow(b, FALSE);
    // The message that clicks by program is tried as well as the mouse, and neither may add to the
    // three.
    SendMessage(b, BM_CLICK, 0, 0);
    CHeadlessDisplay::ClickAt(in);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(Commands(1).size(), 3u);
}

TEST_F(ButtonStaticTest, CheckBoxesStepThroughTheStatesOfTheirType)
{
    struct Case {
        DWORD type;
        std::vector<UINT> after;   // the check after each click
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},   // the parent checks it
    };
    // A fresh id for each case keeps its commands apart from those of earlier cases, which stay in
    // the parent's list.
    int id = 10;
    for (const Case& c : cases) {
        HWND h = Make("BUTTON", "Option", c.type, id);
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            CHeadlessDisplay::ClickAt(Centre(h));
            user::PumpMessagesUntilIdle();
            EXPECT_EQ(Check(h), c.after[i]) << "type " << c.type << " click " << i;
        }
        // Every click is reported once, even for the plain check box whose state does not move by
        // itself.
        EXPECT_EQ(Commands(id).size(), c.after.size());
        ++id;
        // All cases use the same default rectangle, so the old control must go before the next one
        // can be clicked.
        DestroyWindow(h);
    }

    // A two-state box takes "indeterminate" as checked; a push button has no check.
    HWND two = Make("BUTTON", "Two", BS_AUTOCHECKBOX, 20);
    // A box with two states has no third one to show, so the value is stored as checked and not
    // refused.
    SendMessage(two, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(Check(two), BST_CHECKED);
    HWND push = Make("BUTTON", "Push", BS_PUSHBUTTON, 21, RECT{10, 50, 110, 75});
    SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(push), BST_UNCHECKED);
}

TEST_F(ButtonStaticTest, AutomaticRadioButtonsUncheckTheRestOfTheirGroupOnly)
{
    // WS_GROUP starts a group that runs in creation order up to the next control with that style:
    // A1 to A3, then B1 and B2. Creating them in another order would change the groups.
    HWND a1 = Make("BUTTON", "A1", BS_AUTORADIOBUTTON | kGroup | kTabStop, 31, RECT{10, 10, 110, 30});
    HWND a2 = Make("BUTTON", "A2", BS_AUTORADIOBUTTON, 32, RECT{10, 35, 110, 55});
    HWND a3 = Make("BUTTON", "A3", BS_AUTORADIOBUTTON, 33, RECT{10, 60, 110, 80});
    HWND b1 = Make("BUTTON", "B1", BS_AUTORADIOBUTTON | kGroup, 34, RECT{150, 10, 250, 30});
    HWND b2 = Make("BUTTON", "B2", BS_AUTORADIOBUTTON, 35, RECT{150, 35, 250, 55});
    // Each group starts with its first button checked, so a click that reached into the other
    // group would be seen.
    SendMessage(a1, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(b1, BM_SETCHECK, BST_CHECKED, 0);

    CHeadlessDisplay::ClickAt(Centre(a2));
    user::PumpMessagesUntilIdle();
    // Only A1 gives way to A2. B1 lies beyond the next WS_GROUP and keeps its check.
    EXPECT_EQ(std::vector<UINT>({Check(a1), Check(a2), Check(a3), Check(b1), Check(b2)}),
              std::vector<UINT>({0, 1, 0, 1, 0}));
    // The checked button is its group's tab stop.
    EXPECT_EQ(GetWindowLong(a1, GWL_STYLE) & WS_TABSTOP, 0);
    // The tab stop moves with the check, so tabbing into the group lands on the chosen button.
    EXPECT_NE(GetWindowLong(a2, GWL_STYLE) & WS_TABSTOP, 0);
    EXPECT_EQ(Commands(32), (std::vector<std::pair<int, UINT>>{{32, BN_CLICKED}}));

    CHeadlessDisplay::ClickAt(Centre(b2));
    user::PumpMessagesUntilIdle();
    // The same the other way round: A2 stays checked while the second group changes.
    EXPECT_EQ(std::vector<UINT>({Check(a2), Check(b1), Check(b2)}), std::vector<UINT>({1, 0, 1}));

    // Focus arriving by keyboard (no mouse held) checks it, as arrows in a
    // dialog do.
    SetFocus(a3);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(std::vector<UINT>({Check(a1), Check(a2), Check(a3)}), std::vector<UINT>({0, 0, 1}));
    // Taking the focus this way counts as a click for the parent too, though no mouse button was
    // pressed.
    EXPECT_EQ(Commands(33), (std::vector<std::pair<int, UINT>>{{33, BN_CLICKED}}));

    // A double click on a radio button reports itself.
    CHeadlessDisplay::DoubleClickAt(Centre(a1));
    user::PumpMessagesUntilIdle();
    // The first press gives the click and the second the double click. Setting the check by
    // message at the start left no entry here.
    EXPECT_EQ(Commands(31), (std::vector<std::pair<int, UINT>>{{31, BN_CLICKED}, {31, BN_DOUBLECLICKED}}));
}

TEST_F(ButtonStaticTest, AnOwnerDrawnButtonIsAskedToDrawWithTheRightStates)
{
    HWND od = Make("BUTTON", "Draw me", BS_OWNERDRAW, 7);
    user::PumpMessagesUntilIdle();
    ASSERT_FALSE(parent_->draws.empty());
    // A copy, so that the list can be cleared later without losing it.
    const DRAWITEMSTRUCT first = parent_->draws.back();
    EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(first.CtlID, 7u);
    EXPECT_EQ(first.hwndItem, od);
    EXPECT_EQ(first.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(first.itemState, 0u);
    // The item rectangle is in the control's own client area: 110 - 10 = 100 wide and 35 - 10 = 25
    // high.
    EXPECT_EQ(first.rcItem.right, 100);
    EXPECT_EQ(first.rcItem.bottom, 25);

    using Step = std::pair<UINT, UINT>;   // (action, state)
    // Returns the drawing requests since the last call and clears them, so each check sees only
    // what its own step caused.
    auto steps = [&] {
        std::vector<Step> out;
        for (const auto& d : parent_->draws)
            out.emplace_back(d.itemAction, d.itemState);
        parent_->draws.clear();
        return out;
    };
    // Throws away the first full drawing, which has been checked already.
    steps();
    CHeadlessDisplay::PressAt(Centre(od));
    user::PumpMessagesUntilIdle();
    // The press first brings the focus and then the pushed look, each as a request of its own. The
    // second state keeps the focus bit, because states add up.
    EXPECT_EQ(steps(), (std::vector<Step>{{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    CHeadlessDisplay::ReleaseAt(Centre(od));
    user::PumpMessagesUntilIdle();
    // The action names what changed, not the new state: letting go is again ODA_SELECT, now
    // without ODS_SELECTED.
    EXPECT_EQ(steps(), (std::vector<Step>{{ODA_SELECT, ODS_FOCUS}}));
    EXPECT_EQ(Commands(7), (std::vector<std::pair<int, UINT>>{{7, BN_CLICKED}}));

    // Made the default it stays owner-drawn and says so in its state.
    SendMessage(od, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(steps(), (std::vector<Step>{{ODA_DRAWENTIRE, ODS_FOCUS | ODS_DEFAULT}}));
    // The type in the style stays owner-drawn. Being the default is kept apart from it and shows
    // in the item state and the dialog code.
    EXPECT_EQ(GetWindowLong(od, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG>(BS_OWNERDRAW));
    EXPECT_NE(SendMessage(od, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);

    SetFocus(parent_->hwnd);
    EnableWindow(od, FALSE);
    user::PumpMessagesUntilIdle();
    const std::vector<Step> last = steps();
    ASSERT_FALSE(last.empty());
    // How many requests the loss of focus and the disabling cause is left open; only the last one
    // must show the final state.
    EXPECT_EQ(last.back(), (Step{ODA_DRAWENTIRE, ODS_DISABLED | ODS_DEFAULT}));
}

TEST_F(ButtonStaticTest, ControlsTellTheDialogManagerWhatTheyAre)
{
    const std::pair<const char*, DWORD> controls[] = {
        {"BUTTON", BS_PUSHBUTTON}, {"BUTTON", BS_DEFPUSHBUTTON}, {"BUTTON", BS_AUTOCHECKBOX},
        {"BUTTON", BS_RADIOBUTTON}, {"BUTTON", BS_GROUPBOX},   {"STATIC", SS_LEFT},
    };
    // Runs parallel to the list above, entry by entry, so both must be changed together.
    const LRESULT expected[] = {
        DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, DLGC_BUTTON,
        DLGC_BUTTON | DLGC_RADIOBUTTON,     DLGC_STATIC,                      DLGC_STATIC,
    };
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        HWND h = Make(controls[i].first, "x", controls[i].second, 40 + static_cast<int>(i));
        EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), expected[i]) << i;
        DestroyWindow(h);
    }
    // The dialog manager moves the default by changing the type.
    HWND b = Make("BUTTON", "OK", BS_PUSHBUTTON | BS_NOTIFY, 50);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // Changing the type must replace the type bits only; BS_NOTIFY lies outside them and has to
    // survive.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(b, GWL_STYLE)) & (BS_TYPEMASK | BS_NOTIFY),
              static_cast<DWORD>(BS_DEFPUSHBUTTON | BS_NOTIFY));
    // BS_NOTIFY buttons report focus.
    SetFocus(b);
    // No pump is needed before the check, because the focus notifications are sent during
    // SetFocus.
    SetFocus(parent_->hwnd);
    EXPECT_EQ(Commands(50), (std::vector<std::pair<int, UINT>>{{50, BN_SETFOCUS}, {50, BN_KILLFOCUS}}));
}

TEST_F(ButtonStaticTest, StaticsReportClicksOnlyWithSsNotifyAndGroupBoxesLetThemThrough)
{
    HWND notify = Make("STATIC", "Click me", SS_NOTIFY, 60, RECT{10, 10, 110, 30});
    HWND plain = Make("STATIC", "Just text", SS_LEFT, 61, RECT{10, 40, 110, 60});
    // Lies apart from the two statics, so that each click can reach only one of the controls.
    HWND group = Make("BUTTON", "Group", BS_GROUPBOX, 62, RECT{150, 10, 400, 200});

    CHeadlessDisplay::ClickAt(Centre(notify));
    user::PumpMessagesUntilIdle();
    // Moves the message clock past the double-click time. Otherwise the first press of the next
    // pair could itself count as a double click of the one before.
    user::AdvanceMessageClock(GetDoubleClickTime() + 1);
    CHeadlessDisplay::DoubleClickAt(Centre(notify));
    user::PumpMessagesUntilIdle();
    // One click from the single press, then a click and a double click from the pair.
    EXPECT_EQ(Commands(60), (std::vector<std::pair<int, UINT>>{{60, STN_CLICKED}, {60, STN_CLICKED}, {60, STN_DBLCLK}}));
    EXPECT_EQ(parent_->clicks, 0);

    CHeadlessDisplay::ClickAt(Centre(plain));
    CHeadlessDisplay::ClickAt(Centre(group));
    user::PumpMessagesUntilIdle();
    EXPECT_TRUE(Commands(61).empty());
    EXPECT_TRUE(Commands(62).empty());
    // Neither control takes the mouse, so both presses arrive at the window beneath them, the
    // parent.
    EXPECT_EQ(parent_->clicks, 2);
}

TEST_F(ButtonStaticTest, StaticImagesSwapAndReportThePreviousOne)
{
    CBitmap first;
    CBitmap second;
    // The two bitmaps differ in size, and both differ from the control's 190 by 190.
    ASSERT_TRUE(first.CreateBitmap(16, 12, 1, 32, nullptr));
    ASSERT_TRUE(second.CreateBitmap(20, 10, 1, 32, nullptr));
    HWND s = Make("STATIC", "", SS_BITMAP, 70, RECT{10, 10, 200, 200});
    // Returns the previous image, and there is none yet.
    EXPECT_EQ(SendMessage(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(first))), 0);
    // It takes the image's size.
    RECT rc{};
    GetClientRect(s, &rc);
    // The control shrank from 190 by 190 to the bitmap's 16 by 12.
    EXPECT_EQ(rc.right, 16);
    EXPECT_EQ(rc.bottom, 12);
    EXPECT_EQ(SendMessage(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(second))),
              reinterpret_cast<LRESULT>(static_cast<HBITMAP>(first)));
    EXPECT_EQ(SendMessage(s, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(static_cast<HBITMAP>(second)));
    // Asking for another kind of image than the one held gives null, not the bitmap's handle.
    EXPECT_EQ(SendMessage(s, STM_GETIMAGE, IMAGE_ICON, 0), 0);

    // A centred icon keeps the control's own size.
    HICON icon = LoadIcon(nullptr, IDI_INFORMATION);
    HWND i = Make("STATIC", "", SS_ICON | SS_CENTERIMAGE, 71, RECT{10, 100, 110, 160});
    // STM_SETICON takes the icon in wParam, while STM_SETIMAGE takes its handle in lParam.
    EXPECT_EQ(SendMessage(i, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
    EXPECT_EQ(SendMessage(i, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
    GetClientRect(i, &rc);
    // The rectangle's own 100 by 60, whatever the icon's size.
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(rc.bottom, 60);
    // The control goes before the bitmap objects it shows, which are deleted at the end of the
    // test.
    DestroyWindow(s);
    DestroyWindow(i);
}

TEST_F(ButtonStaticTest, ThePanelLooksLikeAClassicDesktop)
{
    CBrush yellow;
    yellow.CreateSolidBrush(RGB(255, 255, 200));
    parent_->brush = yellow;
    // Id and brush must be in place before the pump below, since the static asks for its colours
    // while it paints.
    parent_->colouredId = 104;

    // One 32-bit value per pixel, in which red is the third byte from below; on the screenshot it
    // reads back as RGB(255, 0, 0).
    std::vector<std::uint32_t> red(16 * 16, 0xFFFF0000u);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, red.data()));

    HWND group = Make("BUTTON", "Options", BS_GROUPBOX, 100, RECT{10, 8, 200, 140});
    HWND checked = Make("BUTTON", "Checked box", BS_AUTOCHECKBOX, 101, RECT{20, 30, 190, 50});
    HWND unchecked = Make("BUTTON", "Plain box", BS_AUTOCHECKBOX, 102, RECT{20, 55, 190, 75});
    HWND radio = Make("BUTTON", "Radio choice", BS_AUTORADIOBUTTON | kGroup, 103, RECT{20, 80, 190, 100});
    HWND coloured = Make("STATIC", "Coloured", SS_LEFT, 104, RECT{20, 108, 190, 132});
    HWND ok = Make("BUTTON", "OK", BS_DEFPUSHBUTTON, 105, RECT{220, 20, 320, 46});
    HWND cancel = Make("BUTTON", "Cancel", BS_PUSHBUTTON, 106, RECT{220, 54, 320, 80});
    HWND off = Make("BUTTON", "Disabled", BS_PUSHBUTTON | kDisabled, 107, RECT{220, 88, 320, 114});
    HWND text = Make("STATIC", "Centred text that wraps onto a second line", SS_CENTER, 108, RECT{10, 150, 200, 190});
    HWND black = Make("STATIC", "", SS_BLACKRECT, 109, RECT{220, 150, 250, 170});
    HWND etched = Make("STATIC", "", SS_ETCHEDFRAME, 110, RECT{260, 150, 320, 190});
    HWND image = Make("STATIC", "", SS_BITMAP, 111, RECT{340, 150, 400, 200});
    HWND sunken = Make("STATIC", "Sunken", SS_SUNKEN | SS_CENTER | SS_CENTERIMAGE, 112, RECT{10, 200, 200, 224});
    HWND icon = Make("STATIC", "", SS_ICON, 113, RECT{340, 20, 400, 80});
    SendMessage(checked, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(bitmap)));
    SendMessage(icon, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIcon(nullptr, IDI_WARNING)));
    // The focus is put on a button that is not the default. The edges checked below show that the
    // black frame stays with the default one and does not follow the focus.
    SetFocus(cancel);
    // All painting has to be done before the screenshot is taken.
    user::PumpMessagesUntilIdle();

    const std::string png = ScreenshotPath("button_static", "panel.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, png.c_str()));
    Png shot(png);
    ASSERT_TRUE(shot.Ok());

    // Gives a control's place in the parent's client area. The parent has no frame, so these are
    // also the pixel positions in the screenshot. Mapping the rectangle as two points turns both
    // corners at once.
    auto rectOf = [&](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, parent_->hwnd, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    };
    // Push buttons: the default one has a black outer frame, the others a
    // white top-left and a dark bottom-right edge; each shows its label.
    const RECT okR = rectOf(ok);
    const RECT cancelR = rectOf(cancel);
    // Ten rows down, to stay clear of the corners where two edges meet.
    EXPECT_EQ(shot.At(okR.left, okR.top + 10), RGB(0, 0, 0));
    EXPECT_EQ(shot.At(cancelR.left, cancelR.top + 10), GetSysColor(COLOR_3DHIGHLIGHT));
    // Right and bottom edges are exclusive, so the last column of the button is right - 1.
    EXPECT_EQ(shot.At(cancelR.right - 1, cancelR.top + 10), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(shot.At(cancelR.left + 20, cancelR.top + 1), GetSysColor(COLOR_3DLIGHT));
    // The inset of 4 keeps the black frame out of the count, leaving only the label.
    EXPECT_GT(shot.Count(RECT{okR.left + 4, okR.top + 4, okR.right - 4, okR.bottom - 4}, Dark), 10);
    // The disabled label is grey, not black.
    const RECT offR = rectOf(off);
    // The inset of 3 leaves out the edges, whose dark and shadow colours would otherwise be
    // counted as label.
    const RECT offFace{offR.left + 3, offR.top + 3, offR.right - 3, offR.bottom - 3};
    EXPECT_EQ(shot.Count(offFace, Dark), 0);
    EXPECT_GT(shot.Count(offFace, [](COLORREF c) { return c == GetSysColor(COLOR_3DSHADOW); }), 10);

    // Check boxes: a white field with a black mark only where checked.
    const RECT on = rectOf(checked);
    const RECT plain = rectOf(unchecked);
    // The box is 13 pixels high and centred in the control: from 30 to 50 the spare 7 pixels give
    // 3 above, so it starts at 33. Its field lies 2 pixels further in and is 9 by 9.
    const int boxTop = on.top + (on.bottom - on.top - 13) / 2;
    const RECT onField{on.left + 2, boxTop + 2, on.left + 11, boxTop + 11};
    const RECT plainField{plain.left + 2, plain.top + (plain.bottom - plain.top - 13) / 2 + 2, plain.left + 11,
                          plain.top + (plain.bottom - plain.top - 13) / 2 + 11};
    EXPECT_GT(shot.Count(onField, Dark), 10);
    // All 81 pixels of the 9 by 9 field must be plain window colour, so even a single stray pixel
    // of a mark would fail.
    EXPECT_EQ(shot.Count(plainField, [](COLORREF c) { return c == GetSysColor(COLOR_WINDOW); }), 81);
    // The label sits on the face, not on the box's white.
    EXPECT_EQ(shot.Count(RECT{on.left + 17, on.top, on.right, on.bottom},
                         [](COLORREF c) { return c == GetSysColor(COLOR_WINDOW); }),
              0);
    // The radio's dot.
    const RECT radioR = rectOf(radio);
    // The radio circle is 12 pixels high, so in a control 20 high it starts 4 down. The point 5,5
    // inside it is close to the centre.
    const int radioTop = radioR.top + (radioR.bottom - radioR.top - 12) / 2;
    EXPECT_TRUE(Dark(shot.At(radioR.left + 5, radioTop + 5)));

    // Statics: the parent's brush, rectangles, bitmap and text.
    const RECT colouredR = rectOf(coloured);
    // The bottom right corner is free of text, so it shows the brush itself.
    EXPECT_EQ(shot.At(colouredR.right - 2, colouredR.bottom - 2), RGB(255, 255, 200));
    // The text colour set by the parent is matched exactly, so pixels blended at the edges of
    // letters do not count.
    EXPECT_GT(shot.Count(colouredR, [](COLORREF c) { return c == RGB(0, 0, 160); }), 0);
    const RECT blackR = rectOf(black);
    EXPECT_EQ(shot.At((blackR.left + blackR.right) / 2, (blackR.top + blackR.bottom) / 2), RGB(0, 0, 0));
    const RECT imageR = rectOf(image);
    EXPECT_EQ(shot.At(imageR.left + 8, imageR.top + 8), RGB(255, 0, 0));
    const RECT etchedR = rectOf(etched);
    // An etched line is two columns wide, shadow first and highlight right beside it.
    EXPECT_EQ(shot.At(etchedR.left, etchedR.top + 10), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(shot.At(etchedR.left + 1, etchedR.top + 10), GetSysColor(COLOR_3DHIGHLIGHT));
    const RECT textR = rectOf(text);
    // The control is split 18 pixels down. Dark pixels both above and below the split show that
    // the text went on to a second line.
    EXPECT_GT(shot.Count(RECT{textR.left, textR.top, textR.right, textR.top + 18}, Dark), 20);
    EXPECT_GT(shot.Count(RECT{textR.left, textR.top + 18, textR.right, textR.bottom}, Dark), 20);
    // The group box's frame runs under its caption's middle, left of it.
    const RECT groupR = rectOf(group);
    // The first 4 rows of the left column must be free of the frame, which starts lower, at the
    // caption's middle. The check 30 rows down then finds it.
    EXPECT_EQ(shot.Count(RECT{groupR.left, groupR.top, groupR.left + 1, groupR.top + 4},
                         [](COLORREF c) { return c == GetSysColor(COLOR_3DSHADOW); }),
              0);
    EXPECT_EQ(shot.At(groupR.left, groupR.top + 30), GetSysColor(COLOR_3DSHADOW));
    const RECT sunkenR = rectOf(sunken);
    // Dark on the left and light on the right make it look sunken, the reverse of the push button
    // above.
    EXPECT_EQ(shot.At(sunkenR.left, sunkenR.top + 5), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(shot.At(sunkenR.right - 1, sunkenR.top + 5), GetSysColor(COLOR_3DHIGHLIGHT));

    // MORVEX_KEEP_SCREENSHOTS keeps the PNG for a look.
    if (std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
        std::filesystem::remove_all(std::filesystem::path(png).parent_path());
    else
        std::printf("screenshot: %s\n", png.c_str());
}

}  // namespace
