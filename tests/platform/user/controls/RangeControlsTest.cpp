// The track bar, up-down and progress bar driven as a user would: scripted
// mouse and keys on the headless display, the manual clock for auto-repeat,
// notifications read at the parent, the look checked on a screenshot.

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

// Adds two helpers to the recording parent: one creates a child control under test, the other
// picks that control's scroll messages out of everything the parent received.
class RangeControlsTest : public testsupport::RecordingParentTest {
protected:
    // The check is EXPECT rather than ASSERT because gtest's fatal assertions work only in
    // functions returning void. After a failure the null handle is still returned and the test
    // goes on with it.
    HWND Make(const char* cls, DWORD style, RECT r, int id, DWORD exStyle = 0)
    {
        HWND h = parent_->AddChild(cls, "", style, r, id, exStyle);
        EXPECT_NE(h, nullptr) << cls;
        return h;
    }

    // (code, HIWORD) of the scroll messages from one control, in order.
    std::vector<std::pair<UINT, int>> Scrolls(UINT message, int id) const
    {
        // Filtering by both message and id keeps notifications from a buddy or a second control
        // out of the sequence. The position passes through short, so a negative one keeps its
        // sign, and the result is empty when nothing matched.
        std::vector<std::pair<UINT, int>> out;
        for (const auto& e : parent_->events)
            if (e.message == message && e.id == id)
                out.emplace_back(e.code, static_cast<short>(HIWORD(e.wParam)));
        return out;
    }
};

using Codes = std::vector<std::pair<UINT, int>>;

// ---- Track bar ----

TEST_F(RangeControlsTest, TrackBarKeysMoveByLinePageAndEndsEachFollowedByEndTrack)
{
    HWND tb = Make(TRACKBAR_CLASS, kTabStop | TBS_AUTOTICKS, RECT{10, 10, 230, 45}, 5);
    EXPECT_EQ(SendMessage(tb, TBM_GETPAGESIZE, 0, 0), 20);   // a fifth of the default range
    SetFocus(tb);
    Pump();

    // The rows form one chain, since the position carries over from key to key: 0, 1, 2, 22, 21,
    // 1, 100, 0. Reordering or dropping a row changes the expected value of those after it.
    struct Case {
        int vk;
        UINT code;
        int pos;
    };
    const Case cases[] = {
        {VK_RIGHT, TB_LINEDOWN, 1}, {VK_DOWN, TB_LINEDOWN, 2},  {VK_NEXT, TB_PAGEDOWN, 22}, {VK_LEFT, TB_LINEUP, 21},
        {VK_PRIOR, TB_PAGEUP, 1},   {VK_END, TB_BOTTOM, 100}, {VK_HOME, TB_TOP, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each key, so that front() below is the first message this key caused.
        parent_->events.clear();
        CHeadlessDisplay::PressKey(c.vk);
        Pump();
        EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), c.pos) << c.vk;
        // The high word is 0 even though the bar has moved: line, page and end codes carry no
        // position, so a parent has to ask with TBM_GETPOS.
        EXPECT_EQ(Scrolls(WM_HSCROLL, 5), (Codes{{c.code, 0}, {TB_ENDTRACK, 0}})) << c.vk;
        ASSERT_FALSE(parent_->events.empty());
        EXPECT_EQ(reinterpret_cast<HWND>(parent_->events.front().lParam), tb);
    }

    // At the end nothing moves: only the end of the track is told.
    parent_->events.clear();
    // VK_HOME was the last key of the table, so the bar already stands at its minimum here.
    CHeadlessDisplay::PressKey(VK_LEFT);
    Pump();
    EXPECT_EQ(Scrolls(WM_HSCROLL, 5), (Codes{{TB_ENDTRACK, 0}}));

    // Moves by message are silent and clamped.
    parent_->events.clear();
    // 150 is cut to the default maximum of 100. Lowering the maximum to 50 then pulls the position
    // down with it, again without telling the parent.
    SendMessage(tb, TBM_SETPOS, TRUE, 150);
    EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 100);
    SendMessage(tb, TBM_SETRANGEMAX, TRUE, 50);
    EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 50);
    EXPECT_TRUE(parent_->events.empty());

    // The wheel: a notch up moves toward the minimum.
    CHeadlessDisplay::Wheel(WHEEL_DELTA);
    Pump();
    // One notch moves three units, 50 to 47, yet sends a single TB_LINEUP. Counting messages would
    // therefore not give the distance moved.
    EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 47);
    EXPECT_EQ(Scrolls(WM_HSCROLL, 5), (Codes{{TB_LINEUP, 0}, {TB_ENDTRACK, 0}}));

    // Ticks: every tenth value with auto ticks, the two ends counted.
    SendMessage(tb, TBM_SETRANGEMAX, TRUE, 100);
    SendMessage(tb, TBM_SETTICFREQ, 10, 0);
    // The ticks stand at 0, 10, 20 and so on to 100, which makes eleven. TBM_GETTIC leaves the
    // ends out, so its index 0 is the tick at 10, and a tick at 500 is refused because it lies
    // outside the range.
    EXPECT_EQ(SendMessage(tb, TBM_GETNUMTICS, 0, 0), 11);
    EXPECT_EQ(SendMessage(tb, TBM_GETTIC, 0, 0), 10);
    EXPECT_EQ(SendMessage(tb, TBM_SETTIC, 0, 500), FALSE);
}

TEST_F(RangeControlsTest, TrackBarPagesTowardAPressWithRepeatAndDragsTheThumb)
{
    // There is no WS_TABSTOP here, but a press still gives the bar the focus, as checked below.
    HWND tb = Make(TRACKBAR_CLASS, TBS_BOTH, RECT{10, 10, 230, 45}, 6);
    RECT thumb{};
    SendMessage(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    RECT channel{};
    SendMessage(tb, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    const int midY = (thumb.top + thumb.bottom) / 2;
    // The press needs room to page through: if the thumb already stood near the right end, the
    // repeats would have nothing to do.
    ASSERT_LT(thumb.right, channel.right - 40);

    // Held near the right end: a page at once, then more by the clock until
    // the thumb reaches the point; the release ends the track.
    const POINT far = Screen(tb, POINT{channel.right - 20, midY});
    CHeadlessDisplay::PressAt(far);
    Pump();
    // The first page is taken on the press itself, before the clock moves. The next one needs the
    // 400 ms below.
    EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 20);
    EXPECT_EQ(GetCapture(), tb);
    EXPECT_EQ(GetFocus(), tb);
    Advance(400);
    EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 40);
    for (int i = 0; i < 10; ++i)
        Advance(100);
    const int reached = static_cast<int>(SendMessage(tb, TBM_GETPOS, 0, 0));
    // Whole pages of 20 from 0 would land on 80 or 100. A value strictly between them shows that
    // the last page was cut short at the pressed point.
    EXPECT_GT(reached, 80);
    EXPECT_LT(reached, 100);   // stopped under the point, not at the end
    CHeadlessDisplay::ReleaseAt(far);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    const Codes got = Scrolls(WM_HSCROLL, 6);
    ASSERT_GE(got.size(), 3u);
    // Everything but the last entry must be a page down. Writing i + 1 < size, instead of
    // subtracting from the unsigned size, cannot wrap round on a short list.
    for (std::size_t i = 0; i + 1 < got.size(); ++i)
        EXPECT_EQ(got[i].first, static_cast<UINT>(TB_PAGEDOWN));
    EXPECT_EQ(got.back().first, static_cast<UINT>(TB_ENDTRACK));
    // The events were not cleared after the release, so an unchanged count means that no late
    // timer sent another page.
    Advance(1000);
    EXPECT_EQ(Scrolls(WM_HSCROLL, 6).size(), got.size());   // no repeat after the release

    // The thumb dragged back past the start: each move tracks with its
    // position, the release reports it and ends.
    parent_->events.clear();
    // Read again because paging has moved the thumb. midY stays valid, as the thumb of a
    // horizontal bar moves only sideways.
    SendMessage(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const POINT from = Screen(tb, POINT{(thumb.left + thumb.right) / 2, midY});
    // Six pixels left of the channel, so the drag ends beyond the minimum and the position has to
    // clamp to 0.
    const POINT to = Screen(tb, POINT{channel.left - 6, midY});
    CHeadlessDisplay::DragFromTo(from, to, 4);
    Pump();
    EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 0);
    const Codes drag = Scrolls(WM_HSCROLL, 6);
    ASSERT_GE(drag.size(), 3u);
    // One above the starting position, so that the first track message may still report the start
    // itself. From then on each must be strictly lower, which also rules out a repeated position.
    int last = reached + 1;
    for (std::size_t i = 0; i + 2 < drag.size(); ++i) {
        EXPECT_EQ(drag[i].first, static_cast<UINT>(TB_THUMBTRACK));
        EXPECT_LT(drag[i].second, last);
        last = drag[i].second;
    }
    // The size check above keeps this index valid. The release sends the final position first and
    // the end of the track after it, so the loop stops two entries short.
    EXPECT_EQ(drag[drag.size() - 2], (std::pair<UINT, int>{TB_THUMBPOSITION, 0}));
    EXPECT_EQ(drag.back().first, static_cast<UINT>(TB_ENDTRACK));
}

TEST_F(RangeControlsTest, AVerticalTrackBarReportsWithVScrollAndPlacesBuddies)
{
    HWND tb = Make(TRACKBAR_CLASS, kTabStop | TBS_VERT, RECT{300, 40, 335, 240}, 7);
    // Created in the parent's corner, so the placement checked below can only come from
    // TBM_SETBUDDY moving it.
    HWND label = Make("STATIC", 0, RECT{0, 0, 30, 14}, 8);
    SendMessage(tb, TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(label));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(tb, TBM_GETBUDDY, TRUE, 0)), label);
    RECT lr{};
    GetWindowRect(label, &lr);
    RECT tr{};
    GetWindowRect(tb, &tr);
    EXPECT_EQ(lr.bottom, tr.top);   // above the vertical bar, centred across it
    EXPECT_EQ((lr.left + lr.right) / 2, (tr.left + tr.right) / 2);

    SetFocus(tb);
    CHeadlessDisplay::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(SendMessage(tb, TBM_GETPOS, 0, 0), 1);
    // The style decides the message: a vertical bar uses WM_VSCROLL alone, with the same TB_ codes
    // as a horizontal one. Down raises the position, as the minimum is at the top.
    EXPECT_EQ(Scrolls(WM_VSCROLL, 7), (Codes{{TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}}));
    EXPECT_TRUE(Scrolls(WM_HSCROLL, 7).empty());
}

// ---- Up-down ----

class UpDownTest : public RangeControlsTest {
protected:
    // The edit must be created first, because UDS_AUTOBUDDY takes the window just before the
    // up-down in z-order. The up-down's own position does not matter, since UDS_ALIGNRIGHT moves
    // it to the buddy's edge.
    void MakePair(DWORD extra = 0)
    {
        edit_ = Make("EDIT", WS_TABSTOP, RECT{20, 20, 120, 42}, 10, WS_EX_CLIENTEDGE);
        spin_ = Make(UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | extra,
                     RECT{0, 0, 16, 22}, 11);
    }
    // A quarter of the way down is the middle of the upper button, and three quarters, in
    // DownHalf, the middle of the lower one. The rectangle is read at each call, because aligning
    // to the buddy changes the control's size.
    POINT UpHalf() const
    {
        RECT r{};
        GetClientRect(spin_, &r);
        return Screen(spin_, POINT{r.right / 2, r.bottom / 4});
    }
    POINT DownHalf() const
    {
        RECT r{};
        GetClientRect(spin_, &r);
        return Screen(spin_, POINT{r.right / 2, r.bottom * 3 / 4});
    }
    std::string EditText() const
    {
        char buf[64] = {};
        GetWindowText(edit_, buf, sizeof(buf));
        return buf;
    }
    // Uses the 32-bit message so that positions are not cut to 16 bits. With UDS_SETBUDDYINT the
    // answer depends on the buddy's text, so text that is no number affects it too.
    int Pos() const { return static_cast<int>(SendMessage(spin_, UDM_GETPOS32, 0, 0)); }

    HWND edit_ = nullptr;
    HWND spin_ = nullptr;
};

TEST_F(UpDownTest, AClickAsksTheParentThenReportsThePositionAndEndsAtRelease)
{
    MakePair();
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(spin_, UDM_GETBUDDY, 0, 0)), edit_);
    // Aligned: the up-down stands at the buddy's right, the buddy narrower.
    RECT er{};
    GetWindowRect(edit_, &er);
    RECT sr{};
    GetWindowRect(spin_, &sr);
    // The up-down is 16 wide and overlaps the edit's border by 2, so the edit gives up 14 of its
    // 100 pixels: it ends at 86 and the up-down starts at 84.
    EXPECT_EQ(er.right - er.left, 100 - 14);
    EXPECT_EQ(sr.left, er.right - 2);
    EXPECT_EQ(sr.bottom - sr.top, er.bottom - er.top);

    SendMessage(spin_, UDM_SETRANGE32, 0, 2000);
    // One step below 1000, so that the click also shows the thousands separator being put in.
    SendMessage(spin_, UDM_SETPOS32, 0, 999);
    EXPECT_EQ(EditText(), "999");

    std::vector<NMUPDOWN> seen;
    LRESULT answer = 0;
    // Captures by reference, so changing answer later changes the reply without a new hook. The
    // NMUPDOWN is copied because the pointer in lParam is good only while the message is being
    // handled.
    parent_->hook = [&](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
            seen.push_back(*reinterpret_cast<NMUPDOWN*>(lParam));
            handled = true;
            return answer;
        }
        return 0;
    };

    CHeadlessDisplay::ClickAt(UpHalf());
    Pump();
    ASSERT_EQ(seen.size(), 1u);
    // The question carries the position before the step and the proposed change. The new position
    // is set only after the parent has answered.
    EXPECT_EQ(seen[0].iPos, 999);
    EXPECT_EQ(seen[0].iDelta, 1);
    EXPECT_EQ(Pos(), 1000);
    EXPECT_EQ(EditText(), "1,000");
    EXPECT_EQ(GetFocus(), edit_);
    // Windows' order: the question, the new position, the end.
    std::vector<testsupport::RecordingParent::Event> mine;
    for (const auto& e : parent_->events)
        if (e.id == 11)
            mine.push_back(e);
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].message, static_cast<UINT>(WM_NOTIFY));
    // Unlike the track bar's TB_ENDTRACK, the closing SB_ENDSCROLL here carries the position as
    // well.
    EXPECT_EQ(Scrolls(WM_VSCROLL, 11), (Codes{{SB_THUMBPOSITION, 1000}, {SB_ENDSCROLL, 1000}}));
    EXPECT_EQ(reinterpret_cast<HWND>(mine[1].lParam), spin_);

    // Refused: the position stays, the scroll message still comes.
    parent_->events.clear();
    // A nonzero answer to UDN_DELTAPOS refuses the step.
    answer = 1;
    CHeadlessDisplay::ClickAt(DownHalf());
    Pump();
    EXPECT_EQ(seen.back().iDelta, -1);
    EXPECT_EQ(Pos(), 1000);
    EXPECT_EQ(EditText(), "1,000");
    EXPECT_EQ(Scrolls(WM_VSCROLL, 11), (Codes{{SB_THUMBPOSITION, 1000}, {SB_ENDSCROLL, 1000}}));

    // The text typed into the buddy is where the next step starts.
    answer = 0;
    SetWindowText(edit_, "1,234");
    CHeadlessDisplay::ClickAt(UpHalf());
    Pump();
    EXPECT_EQ(seen.back().iPos, 1234);
    EXPECT_EQ(Pos(), 1235);
    SetWindowText(edit_, "abc");
    BOOL bad = FALSE;
    // The flag in lParam is an error flag: TRUE means that the buddy's text could not be read as a
    // number. The 16-bit message below reports the same in its high word.
    SendMessage(spin_, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&bad));
    EXPECT_TRUE(bad);
    EXPECT_NE(HIWORD(SendMessage(spin_, UDM_GETPOS, 0, 0)), 0);

    // Up and Down in the buddy step too.
    SetWindowText(edit_, "10");
    SetFocus(edit_);
    // The key goes to the edit, which has the focus, and UDS_ARROWKEYS lets the up-down act on it:
    // 10 to 11, then two steps down to 9.
    CHeadlessDisplay::PressKey(VK_UP);
    Pump();
    EXPECT_EQ(EditText(), "11");
    CHeadlessDisplay::PressKey(VK_DOWN);
    CHeadlessDisplay::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(EditText(), "9");
}

TEST_F(UpDownTest, TheDefaultRangeRunsDownwardAndWrapOrClampAtTheEnds)
{
    MakePair(UDS_NOTHOUSANDS);
    // Windows' default: 100 at the bottom, 0 at the top, so Up decreases.
    int lower = 0;
    int upper = 0;
    SendMessage(spin_, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    SendMessage(spin_, UDM_SETPOS32, 0, 50);
    CHeadlessDisplay::ClickAt(UpHalf());
    Pump();
    EXPECT_EQ(Pos(), 49);

    struct Case {
        DWORD wrap;
        int start;
        bool up;
        int expected;
    };
    // With the range 0 to 3, the first two rows push against an end and stay there. The last two
    // do the same with UDS_WRAP and come out at the opposite end.
    const Case cases[] = {
        {0, 3, true, 3}, {0, 0, false, 0}, {UDS_WRAP, 3, true, 0}, {UDS_WRAP, 0, false, 3},
    };
    for (const Case& c : cases) {
        // Each case needs a new pair, since the wrap style is given at creation. The old pair goes
        // first because ids 10 and 11 are used again.
        DestroyWindow(spin_);
        DestroyWindow(edit_);
        MakePair(c.wrap);
        SendMessage(spin_, UDM_SETRANGE, 0, MAKELPARAM(3, 0));   // upper 3, lower 0
        SendMessage(spin_, UDM_SETPOS, 0, MAKELPARAM(c.start, 0));
        CHeadlessDisplay::ClickAt(c.up ? UpHalf() : DownHalf());
        Pump();
        EXPECT_EQ(Pos(), c.expected) << c.wrap << " " << c.start;
    }

    // Hexadecimal buddies.
    SendMessage(spin_, UDM_SETRANGE32, 0, 1000);
    SendMessage(spin_, UDM_SETBASE, 16, 0);
    SendMessage(spin_, UDM_SETPOS32, 0, 255);
    // Hexadecimal text has a 0x prefix and is padded to four digits, so 255 becomes 0x00FF.
    EXPECT_EQ(EditText(), "0x00FF");
}

TEST_F(UpDownTest, HoldingRepeatsByTheClockAndAcceleratesAndOffTheHalfPauses)
{
    MakePair();
    SendMessage(spin_, UDM_SETRANGE32, 0, 10000);
    SendMessage(spin_, UDM_SETPOS32, 0, 0);
    // Each entry is a number of seconds held and the step used from then on: 1 at first, 10 after
    // one second.
    const UDACCEL accel[] = {{0, 1}, {1, 10}};
    SendMessage(spin_, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel));

    CHeadlessDisplay::PressAt(UpHalf());
    Pump();
    EXPECT_EQ(Pos(), 1);
    // The first repeat is due 500 ms after the press. One millisecond earlier only the press
    // itself has counted.
    Advance(499);
    EXPECT_EQ(Pos(), 1);
    Advance(1);
    EXPECT_EQ(Pos(), 2);
    for (int i = 0; i < 9; ++i)
        Advance(50);          // 950 ms held: still single steps
    // Position 2 at 500 ms, plus nine repeats 50 ms apart, gives 11 at 950 ms. The next repeat
    // falls on 1000 ms and adds ten, so the time for acceleration runs from the press, not from
    // the first repeat.
    EXPECT_EQ(Pos(), 11);
    Advance(50);              // a second held: steps of ten
    EXPECT_EQ(Pos(), 21);
    // Moving onto the other half while the button is held neither steps down nor ends the scroll.
    // SB_ENDSCROLL comes only at the release, even there.
    CHeadlessDisplay::MoveTo(DownHalf());
    Pump();
    Advance(50);
    EXPECT_EQ(Pos(), 21);     // off the held half, nothing steps
    CHeadlessDisplay::ReleaseAt(DownHalf());
    Pump();
    Advance(500);
    EXPECT_EQ(Pos(), 21);
    EXPECT_EQ(Scrolls(WM_VSCROLL, 11).back().first, static_cast<UINT>(SB_ENDSCROLL));
}

TEST_F(UpDownTest, AParentThatDestroysTheControlInTheNotificationIsSurvived)
{
    MakePair();
    // The control is destroyed inside its own SendMessage, so when the call returns it must not
    // touch its state or report a position.
    parent_->hook = [&](UINT message, WPARAM, LPARAM lParam, bool&) -> LRESULT {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS)
            DestroyWindow(spin_);
        return 0;
    };
    CHeadlessDisplay::PressAt(UpHalf());
    Pump();
    // Longer than the 500 ms before the first repeat, so a timer left over from the destroyed
    // control would have fired by now.
    Advance(600);
    CHeadlessDisplay::ReleaseAt(UpHalf());
    Pump();
    EXPECT_FALSE(IsWindow(spin_));
    EXPECT_TRUE(Scrolls(WM_VSCROLL, 11).empty());
    // The buddy lost its hook with the up-down and keeps working.
    SetFocus(edit_);
    CHeadlessDisplay::PressKey(VK_UP);
    CHeadlessDisplay::TypeText("7");
    Pump();
    EXPECT_NE(EditText().find('7'), std::string::npos);
}

// ---- Progress ----

TEST_F(RangeControlsTest, ProgressStepsWrapAndClamp)
{
    HWND pb = Make(PROGRESS_CLASS, 0, RECT{10, 10, 210, 30}, 20);
    PBRANGE range{};
    EXPECT_EQ(SendMessage(pb, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 0);
    EXPECT_EQ(range.iHigh, 100);
    EXPECT_EQ(SendMessage(pb, PBM_SETPOS, 95, 0), 0);
    // STEPIT answers the old position; beyond the end it starts over.
    EXPECT_EQ(SendMessage(pb, PBM_STEPIT, 0, 0), 95);
    // 95 plus the default step of 10 passes 100, and the bar restarts at the minimum itself: the
    // excess of 5 is not carried over.
    EXPECT_EQ(SendMessage(pb, PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(SendMessage(pb, PBM_STEPIT, 0, 0), 0);
    EXPECT_EQ(SendMessage(pb, PBM_GETPOS, 0, 0), 10);
    // Answers the previous step, which shows the default of 10.
    EXPECT_EQ(SendMessage(pb, PBM_SETSTEP, 25, 0), 10);
    // Unlike PBM_STEPIT, a delta clamps: 10 plus 500 stops at 100 instead of starting over.
    SendMessage(pb, PBM_DELTAPOS, 500, 0);
    EXPECT_EQ(SendMessage(pb, PBM_GETPOS, 0, 0), 100);
    // Narrowing the range pulls the position in from 100 to 50. The -80 set next clamps to the new
    // minimum of -50.
    SendMessage(pb, PBM_SETRANGE32, static_cast<WPARAM>(-50), 50);
    EXPECT_EQ(SendMessage(pb, PBM_GETPOS, 0, 0), 50);
    SendMessage(pb, PBM_SETPOS, static_cast<WPARAM>(-80), 0);
    EXPECT_EQ(SendMessage(pb, PBM_GETRANGE, TRUE, 0), -50);
    EXPECT_EQ(SendMessage(pb, PBM_GETPOS, 0, 0), -50);
    // The 16-bit form answers the old range packed.
    EXPECT_EQ(SendMessage(pb, PBM_SETRANGE, 0, MAKELPARAM(0, 10)),
              MAKELONG(static_cast<WORD>(-50), static_cast<WORD>(50)));
}

// ---- The look ----

TEST_F(RangeControlsTest, TheControlsLookClassicAndTheBarsFillByTheirPosition)
{
    HWND smooth = Make(PROGRESS_CLASS, PBS_SMOOTH, RECT{10, 10, 210, 28}, 20);
    HWND blocks = Make(PROGRESS_CLASS, 0, RECT{10, 36, 210, 54}, 21);
    HWND vertical = Make(PROGRESS_CLASS, PBS_VERTICAL | PBS_SMOOTH, RECT{220, 10, 238, 110}, 22);
    SendMessage(smooth, PBM_SETPOS, 50, 0);
    SendMessage(blocks, PBM_SETPOS, 30, 0);
    SendMessage(vertical, PBM_SETPOS, 25, 0);
    HWND tb = Make(TRACKBAR_CLASS, kTabStop | TBS_AUTOTICKS, RECT{10, 70, 210, 105}, 23);
    SendMessage(tb, TBM_SETTICFREQ, 10, 0);
    SendMessage(tb, TBM_SETPOS, TRUE, 40);
    HWND sel = Make(TRACKBAR_CLASS, TBS_ENABLESELRANGE | TBS_TOP, RECT{10, 110, 210, 145}, 24);
    SendMessage(sel, TBM_SETSEL, TRUE, MAKELPARAM(20, 60));
    // Past the end of the selection, 20 to 60, so that the thumb does not cover the highlight
    // counted at the end.
    SendMessage(sel, TBM_SETPOS, TRUE, 70);
    HWND vtb = Make(TRACKBAR_CLASS, TBS_VERT | TBS_BOTH, RECT{250, 10, 290, 150}, 25);
    SendMessage(vtb, TBM_SETPOS, TRUE, 60);
    HWND edit = Make("EDIT", 0, RECT{10, 160, 90, 182}, 26, WS_EX_CLIENTEDGE);
    // Must follow the edit directly, as UDS_AUTOBUDDY attaches to the window created just before.
    // The horizontal one after it has no such style and stands alone.
    Make(UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, RECT{0, 0, 16, 20}, 27);
    Make(UPDOWN_CLASS, UDS_HORZ, RECT{110, 160, 150, 180}, 28);
    (void)edit;
    SetFocus(tb);
    Pump();

    const std::string png = ScreenshotPath("range_controls", "range.png");
    ASSERT_TRUE(display_->Screenshot(parent_->hwnd, png.c_str()));
    Png shot(png);
    ASSERT_TRUE(shot.Ok());

    const COLORREF hi = GetSysColor(COLOR_HIGHLIGHT);
    auto isHi = [&](COLORREF c) { return c == hi; };
    // The smooth bar: highlight over half the inside of its row.
    const int smoothFill = shot.Count(RECT{10, 19, 210, 20}, isHi);
    // The bar is 200 wide with a 2-pixel edge on each side, so half of the inside is 98 pixels.
    EXPECT_NEAR(smoothFill, (200 - 4) / 2, 2);
    // Blocks: about 30 % filled, with gaps of the face between the blocks.
    const int blockFill = shot.Count(RECT{10, 45, 210, 46}, isHi);
    // 30 % of 196 comes to 58. The wide tolerance is there because whole blocks and the gaps
    // between them do not add up to the exact share.
    EXPECT_NEAR(blockFill, 196 * 30 / 100, 14);
    EXPECT_LT(blockFill, 196 * 30 / 100 + 14);
    int runs = 0;
    bool inRun = false;
    for (int x = 10; x < 210; ++x) {
        const bool h = shot.At(x, 45) == hi;
        // Counts a run at each change from another colour to highlight. A smooth fill would give
        // one run, so more than three proves separate blocks.
        runs += h && !inRun ? 1 : 0;
        inRun = h;
    }
    EXPECT_GT(runs, 3);
    // The vertical one fills from the bottom.
    EXPECT_EQ(shot.At(229, 105), hi);
    // At 25 % only about the lowest quarter of the bar, which spans y 10 to 110, is filled: 105
    // lies inside it and 20 far above.
    EXPECT_NE(shot.At(229, 20), hi);
    // The track bar's thumb: raised (white top-left edge) near 40 %.
    RECT thumb{};
    SendMessage(tb, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // The thumb's rectangle is relative to the track bar, so the bar's own place in the parent, 10
    // and 70, is added to reach the pixel in the screenshot.
    EXPECT_EQ(shot.At(10 + thumb.left, 70 + thumb.top + 3), GetSysColor(COLOR_3DHIGHLIGHT));
    // The selection range shows in the channel in the highlight colour.
    RECT channel{};
    SendMessage(sel, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Samples a strip one pixel high through the middle of the channel. The selection covers 40 %
    // of its length, under 80 pixels in a control 200 wide, so more than 50 leaves some margin.
    EXPECT_GT(shot.Count(RECT{10 + channel.left, 110 + (channel.top + channel.bottom) / 2, 10 + channel.right,
                              110 + (channel.top + channel.bottom) / 2 + 1},
                         isHi),
              50);
}

}  // namespace
