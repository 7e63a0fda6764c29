// The tooltip control: tips shown by resting the mouse on a tool (time
// moved by the manual clock), hidden by moving off, clicks and autopop;
// text from the tool or asked with TTN_GETDISPINFO.

#include "platform/user/controls/CommCtrl.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/PngPixels.h"
#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::RecordingParent;

// Fixture with a tooltip window per test. The parent's hook answers requests for callback texts,
// MoveTo puts the mouse on a tool, and advancing the clock lets the delays run out, so no test has
// to wait in real time.
class ToolTipTest : public testsupport::RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves just that function, so the failure must be
        // asked for here before parent_ is used.
        if (HasFatalFailure())
            return;
        parent_->hook = [this](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
            if (message == WM_NOTIFY) {
                auto* hdr = reinterpret_cast<NMHDR*>(lParam);
                if (hdr->code == TTN_GETDISPINFO) {
                    auto* di = reinterpret_cast<NMTTDISPINFO*>(lParam);
                    // The text names the asking tool: tool 7 gives "asked 7". Even a 20-digit id
                    // makes 27 bytes with the terminator, well within the 80 of szText.
                    std::strcpy(di->szText, ("asked " + std::to_string(hdr->idFrom)).c_str());
                    handled = true;
                }
            }
            return 0;
        };
        // Created with no size, as the control sizes itself to its text. TTS_ALWAYSTIP lets tips
        // show even when the parent is not the active window.
        tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                             parent_->hwnd, nullptr, nullptr, nullptr);
        ASSERT_NE(tip, nullptr);
    }
    // The rectangle is in the parent's client coordinates. With the default TTF_SUBCLASS the
    // tooltip watches the parent's mouse messages itself; with flags 0 the test must relay them.
    // The text may also be LPSTR_TEXTCALLBACK, a marker value and not a string.
    void AddTool(UINT_PTR id, RECT r, const char* text, UINT flags = TTF_SUBCLASS)
    {
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        ti.uFlags = flags;
        ti.hwnd = parent_->hwnd;
        ti.uId = id;
        ti.rect = r;
        ti.lpszText = const_cast<LPSTR>(text);
        ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    }

    // Takes client coordinates and pumps at once, so the tooltip has seen the move before a test
    // advances the clock.
    void MoveTo(int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(parent_->hwnd, &p);
        CHeadlessDisplay::MoveTo(p);
        Pump();
    }

    bool Shown() const { return IsWindowVisible(tip) != FALSE; }

    // Works in two steps: TTM_GETCURRENTTOOL fills in which tool is current, then the buffer is
    // attached and TTM_GETTEXT looks that tool up. The result is empty when there is no current
    // tool.
    std::string CurrentText() const
    {
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        if (!SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)))
            return {};
        char buffer[128] = {};
        ti.lpszText = buffer;
        SendMessage(tip, TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&ti));
        return buffer;
    }

    // Keeps just showing and hiding; requests for text would otherwise stand between them.
    std::vector<UINT> TipCodes() const
    {
        std::vector<UINT> out;
        for (UINT c : parent_->Codes(WM_NOTIFY))
            if (c == TTN_SHOW || c == TTN_POP)
                out.push_back(c);
        return out;
    }

    HWND tip = nullptr;
};

TEST_F(ToolTipTest, HoverDelayShowsTheTipBelowRightAndMovingOffHidesIt)
{
    AddTool(1, RECT{10, 10, 110, 40}, "First tool");
    EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

    // The delay is 500 ms. 499 pass at the first point, the mouse moves a little, and 1 more
    // brings the tip up. Had the move restarted the timer, the tip would still be missing here.
    MoveTo(30, 20);
    Advance(499);
    EXPECT_FALSE(Shown());
    MoveTo(32, 22);   // moving within the tool keeps the timer going
    Advance(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(CurrentText(), "First tool");
    RECT wr{};
    GetWindowRect(tip, &wr);
    // The place is measured from the last mouse position, 32,22, not from where the mouse entered
    // the tool.
    POINT cursor{32, 22};
    ClientToScreen(parent_->hwnd, &cursor);
    EXPECT_GE(wr.left, cursor.x);
    EXPECT_GT(wr.top, cursor.y);
    EXPECT_GT(wr.right - wr.left, 30);
    // Never activated: the focus window stays where it was.
    EXPECT_NE(GetActiveWindow(), tip);

    MoveTo(200, 200);
    EXPECT_FALSE(Shown());
    std::vector<UINT> expected = {TTN_SHOW, TTN_POP};
    EXPECT_EQ(TipCodes(), expected);
}

TEST_F(ToolTipTest, CallbackTextAutopopClicksAndReshow)
{
    // The two tools leave a gap from x = 110 to 120 and differ in where their text comes from: the
    // first asks the parent, the second brings its own, whose ampersand must come back unchanged.
    AddTool(7, RECT{10, 10, 110, 40}, LPSTR_TEXTCALLBACK);
    AddTool(8, RECT{120, 10, 220, 40}, "Second &tool");

    MoveTo(30, 20);
    Advance(500);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(CurrentText(), "asked 7");

    // Autopop after 5 s; it stays down while the mouse rests on the tool.
    Advance(4999);
    EXPECT_TRUE(Shown());
    Advance(1);
    EXPECT_FALSE(Shown());
    // Still inside the same tool, and 2000 ms is four times the initial delay, so only leaving the
    // tool could bring a tip back.
    MoveTo(31, 21);
    Advance(2000);
    EXPECT_FALSE(Shown());

    // Long after the last tip the full delay applies again ...
    MoveTo(130, 20);
    Advance(499);
    EXPECT_FALSE(Shown());
    Advance(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(CurrentText(), "Second &tool");
    // ... and from a tip that is up, only the short reshow delay.
    MoveTo(30, 20);
    // Entering the other tool takes the old tip down at once; the new one follows after 100 ms
    // instead of 500.
    EXPECT_FALSE(Shown());
    Advance(100);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(CurrentText(), "asked 7");

    // A click ends it and it stays away until the mouse leaves the tool.
    POINT p{30, 20};
    ClientToScreen(parent_->hwnd, &p);
    CHeadlessDisplay::ClickAt(p);
    Pump();
    EXPECT_FALSE(Shown());
    // Longer than both the initial and the reshow delay, so a timer still running would show
    // itself.
    Advance(1000);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, RelayedEventsActivateDelaysAndToolEditing)
{
    // Without TTF_SUBCLASS the owner relays its mouse messages.
    AddTool(3, RECT{10, 10, 110, 40}, "Relayed", 0);
    // Changing the initial delay leaves the autopop time at its 5000 ms.
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 200);
    EXPECT_EQ(SendMessage(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 200);
    EXPECT_EQ(SendMessage(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000);
    // Builds the message a message loop would pass on, with client coordinates in lParam. The real
    // mouse stays out of it, so the tip depends on these relayed messages alone.
    auto relay = [this](int x, int y) {
        MSG msg{};
        msg.hwnd = parent_->hwnd;
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(x, y);
        SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    };
    relay(20, 20);
    Advance(200);
    EXPECT_TRUE(Shown());

    // Deactivated: the tip goes and no other comes.
    SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
    EXPECT_FALSE(Shown());
    // Leaves the tool and enters it again, so that a fresh hover begins; 1000 ms would be ample
    // for the 200 ms delay.
    relay(200, 200);
    relay(20, 20);
    Advance(1000);
    EXPECT_FALSE(Shown());
    SendMessage(tip, TTM_ACTIVATE, TRUE, 0);
    relay(200, 200);
    relay(20, 20);
    Advance(200);
    EXPECT_TRUE(Shown());

    // New text and a moved rectangle.
    TOOLINFO ti{};
    // The window and the id together name the tool; the same structure then serves for the text,
    // the rectangle and the deletion.
    ti.cbSize = sizeof(ti);
    ti.hwnd = parent_->hwnd;
    ti.uId = 3;
    ti.lpszText = const_cast<LPSTR>("Updated");
    SendMessage(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(CurrentText(), "Updated");
    SendMessage(tip, TTM_POP, 0, 0);
    EXPECT_FALSE(Shown());
    ti.rect = RECT{300, 300, 320, 320};
    SendMessage(tip, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
    TTHITTESTINFO hit{};
    hit.hwnd = parent_->hwnd;
    // This point lay in the old rectangle, so a miss proves that the tool has moved and not just
    // grown.
    hit.pt = POINT{20, 20};
    EXPECT_FALSE(SendMessage(tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    hit.pt = POINT{310, 310};
    EXPECT_TRUE(SendMessage(tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    EXPECT_EQ(hit.ti.uId, 3u);

    SendMessage(tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(ToolTipTest, WholeWindowToolAndTheLook)
{
    HWND button = parent_->AddChild("BUTTON", "Tool", BS_PUSHBUTTON, RECT{20, 60, 120, 90}, 50);
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    // With TTF_IDISHWND the id is a window handle and the tool is that whole window, so no
    // rectangle is given.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = parent_->hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(button);
    ti.lpszText = const_cast<LPSTR>("A rather long tip that wraps onto more lines");
    ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    // The width limit is what makes the text wrap; the size checks below depend on it.
    SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, 120);

    MoveTo(60, 75);
    Advance(500);
    ASSERT_TRUE(Shown());
    RECT wr{};
    GetWindowRect(tip, &wr);
    EXPECT_LE(wr.right - wr.left, 120);
    EXPECT_GT(wr.bottom - wr.top, 25);   // wrapped onto several lines

    const char* keep = std::getenv("MORVEX_KEEP_SCREENSHOTS");
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / (keep != nullptr ? "tooltip.png" : "tooltip_tmp.png");
    // The tip is a window of its own outside the parent, so the whole screen is taken, and wr can
    // be used on the picture as it is.
    ASSERT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(png.string().c_str()));
    {
        testsupport::PngPixels px(png.string());
        ASSERT_TRUE(px.Ok());
        // Two pixels in from the edge leave the frame out, so the count compares background with
        // text alone.
        const RECT inside{wr.left + 2, wr.top + 2, wr.right - 2, wr.bottom - 2};
        const int area = (inside.right - inside.left) * (inside.bottom - inside.top);
        const int info = px.Count(inside, [](COLORREF c) { return c == GetSysColor(COLOR_INFOBK); });
        EXPECT_GT(info, area / 2);   // the info background
        EXPECT_LT(info, area);       // with text on it
        EXPECT_EQ(px.At(wr.left, wr.top + 3), GetSysColor(COLOR_WINDOWFRAME));
    }
    if (keep == nullptr)
        std::filesystem::remove(png);

    // Tracking tips show where they are told, at once.
    SendMessage(tip, TTM_POP, 0, 0);
    SendMessage(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(400, 300));
    // No time passes between this and the check, so tracking does not go through the hover delay.
    // The corner must land exactly on 400,300, with no offset for a cursor.
    SendMessage(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    EXPECT_TRUE(Shown());
    GetWindowRect(tip, &wr);
    EXPECT_EQ(wr.left, 400);
    EXPECT_EQ(wr.top, 300);
    SendMessage(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    EXPECT_FALSE(Shown());
}

}  // namespace
