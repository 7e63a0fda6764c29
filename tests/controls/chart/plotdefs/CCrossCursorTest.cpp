#include "controls/chart/plotdefs/CCrossCursor.h"

#include "model/BroadcastUpdate.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWnd.h"
#include "platform/user/InputInjection.h"
#include "tests/support/BroadcastRecording.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::BroadcastCall;
using testsupport::CRecordingReceiver;
using testsupport::PngPixels;

constexpr int kWidth = 400;
constexpr int kHeight = 300;
// The bottom rows stand for an axis bar: its presses may place a cursor.
constexpr int kBarTop = 280;
constexpr int kBarY = 290;

constexpr COLORREF kBlack = RGB(0, 0, 0);

// A page as the person-file pages drive the cursors: its own presses grab a
// line, the axis bar's presses may place a new cursor, moves and releases
// go on to the cursors, and its paint draws the cursors over its picture.
class CCursorPage : public CWnd {
public:
    CCrossCursor cursors{2, this};
    // What each press's BeginMove answered.
    std::vector<BOOL> begun;
    int paints = 0;

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        // Coloured bands, so that an inverted pixel differs from every
        // colour around it.
        const COLORREF bands[] = {RGB(250, 240, 200), RGB(180, 220, 250), RGB(200, 250, 190), RGB(240, 190, 230)};
        for (int i = 0; i < kWidth / 50; ++i)
            dc.FillSolidRect(i * 50, 0, 50, kBarTop, bands[i % 4]);
        dc.FillSolidRect(0, kBarTop, kWidth, kHeight - kBarTop, RGB(212, 208, 200));
        CPen curve(PS_SOLID, 2, RGB(200, 30, 30));
        CPen* pOld = dc.SelectObject(&curve);
        dc.MoveTo(0, 250);
        for (int x = 0; x <= kWidth; x += 20)
            dc.LineTo(x, 250 - (x * x) / 800);
        dc.SelectObject(pOld);
        cursors.Draw(&dc);
        ++paints;
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnLButtonDown(UINT, CPoint pt)
    {
        const BOOL bOnBar = pt.y >= kBarTop;
        const BOOL bStarted = cursors.BeginMove(pt.x, pt.y, !bOnBar);
        begun.push_back(bStarted);
        if (bStarted)
            SetCapture();
    }
    afx_msg void OnMouseMove(UINT, CPoint pt) { cursors.MoveTo(-1, pt.x, pt.y); }
    afx_msg void OnLButtonUp(UINT, CPoint)
    {
        cursors.EndMove();
        if (GetCapture() == this)
            ReleaseCapture();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCursorPage, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class CCrossCursorTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        SetBroadcastMainFrame(&mainFrame_);
        AddBroadcastFrame(&frame_);
        SetActiveBroadcastFrame(&frame_);
        ASSERT_TRUE(page_.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(100, 100, 100 + kWidth, 100 + kHeight),
                                   nullptr, 0));
        page_.SetActiveWindow();
        Pump();
    }
    void TearDown() override
    {
        if (page_.GetSafeHwnd() != nullptr)
            page_.DestroyWindow();
        SetActiveBroadcastFrame(nullptr);
        RemoveBroadcastFrame(&frame_);
        SetBroadcastMainFrame(nullptr);
        HeadlessAfxTest::TearDown();
    }

    POINT At(int x, int y) const
    {
        CPoint p(x, y);
        page_.ClientToScreen(&p);
        return p;
    }
    // Presses come a second apart, so that none pairs with the one before
    // into a double click.
    void Press(int x, int y)
    {
        Advance(1000);
        CHeadlessDisplay::PressAt(At(x, y));
        Pump();
    }
    void Move(int x, int y)
    {
        CHeadlessDisplay::MoveTo(At(x, y));
        Pump();
    }
    // The release where the pointer is: no move comes before it.
    void Release()
    {
        user::InjectMouseButton(VK_LBUTTON, false);
        Pump();
    }
    // A press at from, moves through the points given, the release at the last.
    void Drag(POINT from, const std::vector<POINT>& through)
    {
        Press(from.x, from.y);
        for (const POINT& p : through)
            Move(p.x, p.y);
        Release();
    }
    // The next cursor placed from the axis bar below x and dragged up to (x, y).
    void Place(int x, int y) { Drag({x, kBarY}, {{x, kBarY - 30}, {x, y}}); }

    CPoint Pos(int nIndex) const { return page_.cursors.GetPosition(nIndex); }
    // The broadcasts of code 10 that reached the active frame's bar.
    int SetupBroadcasts() const { return frame_.bar.Count(UPD_SETUP_CHANGED); }
    void ForgetBroadcasts()
    {
        frame_.bar.calls.clear();
        mainFrame_.calls.clear();
    }
    std::string Shot(const char* file)
    {
        const std::string path = ScreenshotPathKeptOnFailure("CCrossCursorTest", file);
        EXPECT_TRUE(display_->Screenshot(page_.m_hWnd, path.c_str()));
        return path;
    }

    CRecordingReceiver mainFrame_;
    testsupport::CRecordingBarFrame frame_;
    CCursorPage page_;
};

TEST_F(CCrossCursorTest, APressGrabsOnlyTheLinesExactlyUnderIt)
{
    struct Case {
        POINT press;
        BOOL grabs;
        CPoint after;   // cursor 0 once dragged by (+30, +20)
    };
    // Cursor 0 stands at (120, 80).
    const Case cases[] = {
        {{121, 50}, FALSE, {120, 80}},    // a pixel beside the vertical line
        {{119, 81}, FALSE, {120, 80}},    // a pixel off the crossing both ways
        {{120, 50}, TRUE, {150, 80}},     // the vertical line: x only
        {{60, 80}, TRUE, {120, 100}},     // the horizontal line: y only
        {{120, 80}, TRUE, {150, 100}},    // the crossing: both
        {{120, 250}, TRUE, {150, 80}},    // the vertical line far from the crossing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at " << c.press.x << "," << c.press.y);
        page_.cursors.Reset();
        Place(120, 80);
        ASSERT_EQ(Pos(0), CPoint(120, 80));
        page_.begun.clear();
        Drag(c.press, {{c.press.x + 10, c.press.y + 10}, {c.press.x + 30, c.press.y + 20}});
        ASSERT_EQ(page_.begun.size(), 1u);
        EXPECT_EQ(page_.begun[0], c.grabs);
        EXPECT_EQ(Pos(0), c.after);
        EXPECT_EQ(Pos(1), CPoint(-1, -1));
        EXPECT_FALSE(page_.cursors.IsMoving());
    }
}

TEST_F(CCrossCursorTest, TheAxisBarPlacesTwoCursorsInTurnAndNoThird)
{
    EXPECT_EQ(page_.cursors.CountPlaced(), 0);
    Place(100, 60);
    EXPECT_EQ(page_.cursors.GetSelected(), 0);
    Place(250, 150);
    EXPECT_EQ(page_.cursors.GetSelected(), 1);
    EXPECT_EQ(Pos(0), CPoint(100, 60));
    EXPECT_EQ(Pos(1), CPoint(250, 150));
    EXPECT_TRUE(page_.cursors.AllPlaced(2));

    // A third press from the bar starts nothing, neither beside the lines
    // nor below cursor 0's vertical line while cursor 1 is the selection.
    page_.begun.clear();
    Place(330, 200);
    Place(100, 200);
    EXPECT_EQ(page_.begun, (std::vector<BOOL>{FALSE, FALSE}));
    EXPECT_EQ(Pos(0), CPoint(100, 60));
    EXPECT_EQ(Pos(1), CPoint(250, 150));

    // A line in the page is still grabbed.
    Drag({100, 200}, {{130, 210}});
    EXPECT_EQ(page_.begun.back(), TRUE);
    EXPECT_EQ(Pos(0), CPoint(130, 60));
    EXPECT_EQ(Pos(1), CPoint(250, 150));
    EXPECT_EQ(page_.cursors.GetSelected(), 0);

    // Every cursor placed: the bar places none, whatever the selection.
    page_.begun.clear();
    Place(330, 200);
    EXPECT_EQ(page_.begun, (std::vector<BOOL>{FALSE}));
    EXPECT_EQ(page_.cursors.CountPlaced(), 2);
}

TEST_F(CCrossCursorTest, OnlyAMoveThatEndsElsewhereBroadcasts)
{
    struct Case {
        const char* what;
        POINT press;
        std::vector<POINT> through;
        int broadcasts;
    };
    // Cursor 0 stands at (120, 80).
    const std::vector<Case> cases = {
        {"grab and release", {120, 200}, {}, 0},
        {"vertical line away and back to its column", {120, 200}, {{170, 200}, {200, 230}, {120, 240}}, 0},
        {"vertical line moved", {120, 200}, {{170, 200}}, 1},
        {"horizontal line moved", {300, 80}, {{300, 120}}, 1},
        {"horizontal line moved sideways only", {300, 80}, {{340, 80}}, 0},
        {"crossing moved down only", {120, 80}, {{120, 95}}, 1},
        {"crossing moved away and back", {120, 80}, {{200, 150}, {120, 80}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page_.cursors.Reset();
        Place(120, 80);
        ForgetBroadcasts();
        Drag(c.press, c.through);
        EXPECT_EQ(SetupBroadcasts(), c.broadcasts);
        EXPECT_EQ(frame_.bar.calls.size(), static_cast<size_t>(c.broadcasts));
    }

    // The general refresh reaches the main frame and the active frame's
    // bar with no object and no values.
    page_.cursors.Reset();
    Place(120, 80);
    ASSERT_FALSE(mainFrame_.calls.empty());
    for (const CRecordingReceiver* r : {&mainFrame_, &frame_.bar}) {
        const BroadcastCall& call = r->calls.back();
        EXPECT_EQ(call.nCode, UPD_SETUP_CHANGED);
        for (INT_PTR v : call.values)
            EXPECT_EQ(v, 0);
    }
}

TEST_F(CCrossCursorTest, ANewCursorReleasedWithoutAMoveStaysOutsideAndBroadcasts)
{
    Press(200, kBarY);
    Release();
    EXPECT_EQ(page_.begun, (std::vector<BOOL>{TRUE}));
    EXPECT_EQ(Pos(0), CPoint(-1, -1));
    EXPECT_EQ(page_.cursors.CountPlaced(), 0);
    EXPECT_EQ(page_.cursors.GetSelected(), 0);
    EXPECT_EQ(SetupBroadcasts(), 1);
    ASSERT_EQ(mainFrame_.calls.size(), 1u);
    EXPECT_EQ(mainFrame_.calls[0].nCode, UPD_SETUP_CHANGED);

    // The same slot is placed by the next press from the bar.
    Place(210, 100);
    EXPECT_EQ(Pos(0), CPoint(210, 100));
    EXPECT_EQ(Pos(1), CPoint(-1, -1));
}

TEST_F(CCrossCursorTest, RemoveAllClearsTheCursorsAndTheNextPressPlacesCursorZero)
{
    // Nothing selected yet: nothing to remove.
    EXPECT_FALSE(page_.cursors.RemoveAll());

    Place(100, 60);
    Place(250, 150);
    const int paintsBefore = page_.paints;
    EXPECT_TRUE(page_.cursors.RemoveAll());
    EXPECT_EQ(page_.cursors.CountPlaced(), 0);
    EXPECT_EQ(page_.cursors.GetSelected(), -1);
    EXPECT_EQ(Pos(0), CPoint(-1, -1));
    EXPECT_EQ(Pos(1), CPoint(-1, -1));
    Pump();
    EXPECT_GT(page_.paints, paintsBefore);
    // The repainted page shows no cursor lines.
    {
        PngPixels shot(Shot("removed.png"));
        ASSERT_TRUE(shot.Ok());
        const auto black = [](COLORREF c) { return c == kBlack; };
        EXPECT_EQ(shot.Count(RECT{100, 0, 101, kHeight}, black), 0);
        EXPECT_EQ(shot.Count(RECT{0, 150, kWidth, 151}, black), 0);
    }

    Place(300, 40);
    EXPECT_EQ(page_.cursors.GetSelected(), 0);
    EXPECT_EQ(Pos(0), CPoint(300, 40));
    EXPECT_EQ(Pos(1), CPoint(-1, -1));
    EXPECT_FALSE(page_.cursors.AllPlaced(2));
    EXPECT_TRUE(page_.cursors.AllPlaced(1));
}

TEST_F(CCrossCursorTest, PositionsBeyondTheCountRaise)
{
    for (int bad : {-1, 2}) {
        try {
            (void)page_.cursors.GetPosition(bad);
            ADD_FAILURE() << "GetPosition(" << bad << ") did not raise";
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
    try {
        (void)page_.cursors.AllPlaced(3);
        ADD_FAILURE() << "AllPlaced(3) did not raise";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST_F(CCrossCursorTest, TheXorFeedbackLeavesThePixelsAsTheyWereOnceMovedBack)
{
    Place(120, 80);
    // The page's own paint draws the cursor dotted over its picture.
    page_.Invalidate(FALSE);
    Pump();
    const std::string before = Shot("before.png");
    PngPixels painted(before);
    ASSERT_TRUE(painted.Ok());
    const auto black = [](COLORREF c) { return c == kBlack; };
    const int columnBlack = painted.Count(RECT{120, 0, 121, kHeight}, black);
    const int rowBlack = painted.Count(RECT{0, 80, kWidth, 81}, black);
    EXPECT_GT(columnBlack, kHeight / 3);
    EXPECT_LT(columnBlack, kHeight * 2 / 3);
    EXPECT_GT(rowBlack, kWidth / 3);
    EXPECT_LT(rowBlack, kWidth * 2 / 3);
    EXPECT_EQ(painted.Count(RECT{121, 0, 122, 80}, black) + painted.Count(RECT{121, 81, 122, kHeight}, black), 0);

    // Grab the crossing and move it away: no repaint, the lines are XORed
    // on the window.
    const int paints = page_.paints;
    Press(120, 80);
    Move(220, 160);
    PngPixels moved(Shot("moved.png"));
    ASSERT_TRUE(moved.Ok());
    // Along the new vertical line the dashes leave the picture as it is and
    // the gaps invert it; nothing else.
    int kept = 0;
    int inverted = 0;
    for (int y = 0; y < kHeight; ++y) {
        if (y == 160)
            continue;   // the crossing: both lines pass over it
        const COLORREF was = painted.At(220, y);
        const COLORREF now = moved.At(220, y);
        if (now == was)
            ++kept;
        else if (now == (~was & 0xFFFFFF))
            ++inverted;
        else
            ADD_FAILURE() << "pixel (220, " << y << ") neither kept nor inverted";
    }
    EXPECT_GT(kept, kHeight / 4);
    EXPECT_GT(inverted, kHeight / 4);
    EXPECT_EQ(moved.At(221, 100), painted.At(221, 100));

    Move(330, 30);
    Move(120, 80);
    EXPECT_EQ(page_.paints, paints);
    PngPixels back(Shot("back.png"));
    ASSERT_TRUE(back.Ok());
    ASSERT_EQ(back.Width(), painted.Width());
    ASSERT_EQ(back.Height(), painted.Height());
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            differing += back.At(x, y) != painted.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    ForgetBroadcasts();
    Release();
    EXPECT_EQ(SetupBroadcasts(), 0);
    EXPECT_EQ(Pos(0), CPoint(120, 80));
}

TEST_F(CCrossCursorTest, ADisabledCursorStartsNothing)
{
    page_.cursors.SetEnabled(FALSE);
    Place(120, 80);
    EXPECT_EQ(page_.begun, (std::vector<BOOL>{FALSE}));
    EXPECT_EQ(page_.cursors.CountPlaced(), 0);
    page_.cursors.SetEnabled(TRUE);
    Place(120, 80);
    EXPECT_EQ(Pos(0), CPoint(120, 80));
}

}  // namespace
