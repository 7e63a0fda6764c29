// The splitter in the dashboard host on the headless display: configured
// as the border layout does, dragged with injected mouse input, watched by
// a spy host, and drawn into pictures whose pixels are read back.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMODashboardControl.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_Layout.h"
#include "controls/base/ControlMessages.h"
#include "controls/splitter/CMorvexSplitter.h"
#include "tests/controls/checkbox/CheckBoxHostTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testsupport::ColorFromArgb;
using testsupport::CSpyHostWnd;
using testsupport::PngPixels;

constexpr int kSplitterTypeId = 13133;
constexpr int kVertical = 2;
constexpr int kHorizontal = 1;

// The area the tests split, host client coordinates.
constexpr RECT kArea{20, 30, 20 + 200, 30 + 200};

// The check box's host fixture: the spy host and the scripted pointer.
class SplitterTest : public testsupport::CheckBoxHostTest {
protected:
    // A splitter of the registry over the area, configured as a leading
    // item's with the given area length along the moving direction.
    CMorvexSplitter* AddSplitter(int nOrientation, int nLength = 200, int nPosition = 120)
    {
        auto* pSplitter = dynamic_cast<CMorvexSplitter*>(Add(kSplitterTypeId, kArea));
        EXPECT_NE(pSplitter, nullptr);
        if (pSplitter == nullptr)
            return nullptr;
        const bool bHorizontal = nOrientation == kHorizontal;
        const RECT area{kArea.left, kArea.top, kArea.left + (bHorizontal ? 200 : nLength),
                        kArea.top + (bHorizontal ? nLength : 200)};
        host_->MoveControl(host_->GetControlCount() - 1, area);
        pSplitter->Configure(nOrientation, area.right - area.left, area.bottom - area.top, 33, 66, nPosition);
        Pump();
        spy_->log.clear();
        return pSplitter;
    }

    // The splitter's window in host client coordinates.
    RECT WindowRect(const CMorvexSplitter& splitter) const
    {
        RECT rc{};
        ::GetWindowRect(splitter.GetSafeHwnd(), &rc);
        POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
        ::ScreenToClient(host_->GetSafeHwnd(), &corners[0]);
        ::ScreenToClient(host_->GetSafeHwnd(), &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    // A point of the bar, host client coordinates: its middle across, and
    // the given distance along from its middle.
    POINT OnBar(const CMorvexSplitter& splitter) const
    {
        const RECT rc = WindowRect(splitter);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    static POINT Along(const CMorvexSplitter& splitter, POINT from, int nDelta)
    {
        if (splitter.GetLayoutParams().IsHorizontal())
            return POINT{from.x, from.y + nDelta};
        return POINT{from.x + nDelta, from.y};
    }
    // Presses on the bar and drags it by the delta; answers where it was
    // pressed.
    POINT PressAndDrag(const CMorvexSplitter& splitter, int nDelta)
    {
        const POINT start = OnBar(splitter);
        PressAt(start);
        MoveTo(Along(splitter, start, nDelta));
        return start;
    }

    // The splitter's three messages as the spy got them.
    std::vector<CSpyHostWnd::Logged> SplitterMessages() const
    {
        std::vector<CSpyHostWnd::Logged> out;
        for (const CSpyHostWnd::Logged& logged : spy_->log) {
            if (logged.message >= WM_SPLITTER_DRAG_START && logged.message <= WM_SPLITTER_DRAG_END)
                out.push_back(logged);
        }
        return out;
    }
    static void ExpectMessage(const CSpyHostWnd::Logged& logged, UINT message, const CMorvexSplitter* pSplitter,
                              int nPosition)
    {
        EXPECT_EQ(logged.message, message);
        EXPECT_EQ(logged.wParam, reinterpret_cast<WPARAM>(pSplitter));
        EXPECT_EQ(logged.lParam, nPosition);
    }

    static Gdiplus::ARGB StyleColor(const CMorvexSplitter& splitter, const char* name)
    {
        const CMOMVX_ControlStyle* pStyle = splitter.GetControlStyle();
        return static_cast<Gdiplus::ARGB>(pStyle->GetInt(pStyle->GetRecordDef().IndexOf(name)));
    }
};

TEST_F(SplitterTest, NewSplitterSitsAt120WithMinimums33And66AndReportsNoSteps)
{
    CMorvexSplitter splitter;
    EXPECT_EQ(splitter.GetPosition(), 120);
    EXPECT_EQ(splitter.GetDragPosition(), 120);
    EXPECT_EQ(splitter.GetMinimumStart(), 33);
    EXPECT_EQ(splitter.GetMinimumEnd(), 66);
    EXPECT_FALSE(splitter.IsLiveDrag());
    EXPECT_FALSE(splitter.IsDragging());
    EXPECT_TRUE(splitter.GetCaption().IsEmpty());

    // Through the registry it wears the shipped style: a vertical bar 6
    // pixels thick at 120.
    CMorvexSplitter* pSplitter = dynamic_cast<CMorvexSplitter*>(Add(kSplitterTypeId, kArea));
    ASSERT_NE(pSplitter, nullptr);
    EXPECT_EQ(pSplitter->GetThickness(), 6);
    EXPECT_FALSE(pSplitter->GetLayoutParams().IsHorizontal());
    const RECT rc = WindowRect(*pSplitter);
    EXPECT_EQ(rc.left, kArea.left + 120);
    EXPECT_EQ(rc.right, kArea.left + 126);
    EXPECT_EQ(rc.top, kArea.top);
    EXPECT_EQ(rc.bottom, kArea.bottom);
}

// Area 200, thickness 6, minimums 33 and 66: the drag position stays in
// 33 .. 128, and the release moves the bar and its window there.
TEST_F(SplitterTest, DragClampsToTheMinimumsAndTheReleaseMovesTheBar)
{
    struct Case {
        int orientation;
        int delta;
        int expected;
    };
    const Case cases[] = {
        {kVertical, -200, 33},  {kVertical, -87, 33},  {kVertical, -50, 70},   {kVertical, 5, 125},
        {kVertical, 8, 128},    {kVertical, 9, 128},   {kVertical, 300, 128},  {kHorizontal, -100, 33},
        {kHorizontal, 7, 127},  {kHorizontal, 60, 128}, {kHorizontal, -30, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", delta " << c.delta);
        host_->RemoveAll();
        CMorvexSplitter* pSplitter = AddSplitter(c.orientation);
        ASSERT_NE(pSplitter, nullptr);
        const POINT start = OnBar(*pSplitter);
        PressAt(start);
        EXPECT_TRUE(pSplitter->IsDragging());
        MoveTo(Along(*pSplitter, start, c.delta));
        EXPECT_EQ(pSplitter->GetDragPosition(), c.expected);
        EXPECT_EQ(pSplitter->GetPosition(), 120) << "the bar waits for the release";
        ReleaseAt(Along(*pSplitter, start, c.delta));
        EXPECT_FALSE(pSplitter->IsDragging());
        EXPECT_EQ(pSplitter->GetPosition(), c.expected);

        const std::vector<CSpyHostWnd::Logged> messages = SplitterMessages();
        ASSERT_EQ(messages.size(), 2u);
        ExpectMessage(messages[0], WM_SPLITTER_DRAG_START, pSplitter, 120);
        ExpectMessage(messages[1], WM_SPLITTER_DRAG_END, pSplitter, c.expected);

        const RECT rc = WindowRect(*pSplitter);
        if (c.orientation == kHorizontal) {
            EXPECT_EQ(rc.top, kArea.top + c.expected);
            EXPECT_EQ(rc.bottom - rc.top, 6);
            EXPECT_EQ(rc.right - rc.left, 200);
        } else {
            EXPECT_EQ(rc.left, kArea.left + c.expected);
            EXPECT_EQ(rc.right - rc.left, 6);
            EXPECT_EQ(rc.bottom - rc.top, 200);
        }
    }
}

TEST_F(SplitterTest, DragThatEndsWhereItStartedPostsOnlyTheStart)
{
    // Pressed and released in place; pressed, dragged away (even beyond a
    // limit) and brought back before the release; moved across the bar only.
    const std::vector<std::vector<int>> paths = {{}, {40, 0}, {200, -10, 0}, {0}};
    for (const std::vector<int>& path : paths) {
        SCOPED_TRACE(testing::Message() << "moves " << path.size());
        host_->RemoveAll();
        CMorvexSplitter* pSplitter = AddSplitter(kVertical);
        ASSERT_NE(pSplitter, nullptr);
        const RECT before = WindowRect(*pSplitter);
        const POINT start = OnBar(*pSplitter);
        PressAt(start);
        for (const int delta : path)
            MoveTo(Along(*pSplitter, POINT{start.x, start.y + 40}, delta));
        ReleaseAt(Along(*pSplitter, start, 0));
        EXPECT_EQ(pSplitter->GetPosition(), 120);
        const std::vector<CSpyHostWnd::Logged> messages = SplitterMessages();
        ASSERT_EQ(messages.size(), 1u);
        ExpectMessage(messages[0], WM_SPLITTER_DRAG_START, pSplitter, 120);
        const RECT after = WindowRect(*pSplitter);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.right, before.right);
    }
}

TEST_F(SplitterTest, LiveDragReportsEveryStepAlongTheBar)
{
    CMorvexSplitter* pSplitter = AddSplitter(kHorizontal);
    ASSERT_NE(pSplitter, nullptr);
    pSplitter->SetLiveDrag(TRUE);
    const POINT start = PressAndDrag(*pSplitter, -10);
    MoveTo(POINT{start.x + 30, start.y - 10});   // across only: no step
    MoveTo(Along(*pSplitter, start, 50));         // clamped to 128
    MoveTo(Along(*pSplitter, start, 60));         // still 128, reported again
    MoveTo(Along(*pSplitter, start, 0));          // back at the start
    ReleaseAt(Along(*pSplitter, start, 0));

    const std::vector<CSpyHostWnd::Logged> messages = SplitterMessages();
    ASSERT_EQ(messages.size(), 7u);
    ExpectMessage(messages[0], WM_SPLITTER_DRAG_START, pSplitter, 120);
    ExpectMessage(messages[1], WM_SPLITTER_DRAG_MOVE, pSplitter, 120);
    ExpectMessage(messages[2], WM_SPLITTER_DRAG_MOVE, pSplitter, 110);
    ExpectMessage(messages[3], WM_SPLITTER_DRAG_MOVE, pSplitter, 128);
    ExpectMessage(messages[4], WM_SPLITTER_DRAG_MOVE, pSplitter, 128);
    ExpectMessage(messages[5], WM_SPLITTER_DRAG_MOVE, pSplitter, 120);
    ExpectMessage(messages[6], WM_SPLITTER_DRAG_MOVE, pSplitter, 120);
    EXPECT_EQ(pSplitter->GetPosition(), 120);
}

// The pointer leaves the six-pixel bar at once; the splitter holds the
// capture, so no mouse leave ends the drag, and the release out there
// moves the bar.
TEST_F(SplitterTest, DragThatLeavesTheBarKeepsGoing)
{
    CMorvexSplitter* pSplitter = AddSplitter(kVertical);
    ASSERT_NE(pSplitter, nullptr);
    const POINT start = OnBar(*pSplitter);
    PressAt(start);
    const POINT away{start.x - 60, start.y + 150};   // below the area too
    MoveTo(away);
    EXPECT_TRUE(pSplitter->IsDragging());
    EXPECT_EQ(pSplitter->GetDragPosition(), 60);
    MoveTo(POINT{away.x - 5, away.y});
    EXPECT_EQ(pSplitter->GetDragPosition(), 55);
    ReleaseAt(POINT{away.x - 5, away.y});
    EXPECT_FALSE(pSplitter->IsDragging());
    EXPECT_EQ(pSplitter->GetPosition(), 55);
    EXPECT_EQ(::GetCapture(), nullptr);
    const std::vector<CSpyHostWnd::Logged> messages = SplitterMessages();
    ASSERT_EQ(messages.size(), 2u);
    ExpectMessage(messages[1], WM_SPLITTER_DRAG_END, pSplitter, 55);
    EXPECT_EQ(WindowRect(*pSplitter).left, kArea.left + 55);
}

// A window that takes the capture away (a pop-up opening) ends the drag
// where it was: no move, no hatched copy left behind.
TEST_F(SplitterTest, CaptureTakenAwayDropsTheDrag)
{
    CMorvexSplitter* pSplitter = AddSplitter(kVertical);
    ASSERT_NE(pSplitter, nullptr);
    const POINT start = PressAndDrag(*pSplitter, -40);
    ASSERT_EQ(pSplitter->GetDragPosition(), 80);
    ::SetCapture(host_->GetSafeHwnd());
    Pump();
    EXPECT_FALSE(pSplitter->IsDragging());
    EXPECT_FALSE(pSplitter->IsCapturingMouse());
    EXPECT_EQ(pSplitter->GetDragPosition(), 120);
    ::ReleaseCapture();
    ReleaseAt(Along(*pSplitter, start, -40));
    EXPECT_EQ(pSplitter->GetPosition(), 120);
    EXPECT_EQ(SplitterMessages().size(), 1u);
    const std::unique_ptr<PngPixels> shot = Render("splitter_capture_lost.png");
    EXPECT_TRUE(Near(shot->At(kArea.left + 73, kArea.top + 100), HostColor()));
    EXPECT_TRUE(Near(shot->At(kArea.left, kArea.top + 100), HostColor()));
}

// 33 + 66 + 6 = 105 is at least 100: the bar stays, and the drag frame
// shows the blocked colour; with room it shows the normal one.
TEST_F(SplitterTest, BarThatCannotMoveStaysAndTheDragFrameShowsTheBlockedColour)
{
    struct Case {
        int length;
        bool cannotMove;
        const char* colour;
        int expected;
    };
    const Case cases[] = {{100, true, "DragFrameBlockedColor", 120},
                          {105, true, "DragFrameBlockedColor", 120},
                          {200, false, "DragFrameColor", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length);
        host_->RemoveAll();
        CMorvexSplitter* pSplitter = AddSplitter(kVertical, c.length, c.cannotMove ? 40 : 120);
        ASSERT_NE(pSplitter, nullptr);
        EXPECT_EQ(pSplitter->GetLayoutParams().m_bCannotMove, c.cannotMove);
        const int nPosition = pSplitter->GetPosition();
        const POINT start = OnBar(*pSplitter);
        PressAt(start);
        MoveTo(Along(*pSplitter, start, -20));
        EXPECT_EQ(pSplitter->GetDragPosition(), c.cannotMove ? nPosition : nPosition - 20);

        const std::string file = "splitter_dragging_" + std::to_string(c.length) + ".png";
        const std::unique_ptr<PngPixels> shot = Render(file.c_str());
        const COLORREF frame = ColorFromArgb(StyleColor(*pSplitter, c.colour));
        const int midY = (kArea.top + kArea.top + 200) / 2;
        EXPECT_TRUE(Near(shot->At(kArea.left, midY), frame)) << std::hex << shot->At(kArea.left, midY);
        EXPECT_TRUE(Near(shot->At(kArea.left + c.length - 1, midY + 20), frame));
        EXPECT_TRUE(Near(shot->At(kArea.left + 50, kArea.top), frame));
        // Inside the area away from the bar: the host's ground.
        EXPECT_TRUE(Near(shot->At(kArea.left + 10, midY), HostColor()));

        ReleaseAt(Along(*pSplitter, start, -20));
        EXPECT_EQ(pSplitter->GetPosition(), c.cannotMove ? nPosition : nPosition - 20);
        EXPECT_EQ(SplitterMessages().size(), c.cannotMove ? 1u : 2u);
        // Released: no more drag marks.
        const std::unique_ptr<PngPixels> after = Render("splitter_released.png");
        EXPECT_TRUE(Near(after->At(kArea.left, midY), HostColor()));
    }
}

TEST_F(SplitterTest, ConfigureFromEndMeasuresFromTheFarEdge)
{
    CMorvexSplitter* pSplitter = AddSplitter(kVertical);
    ASSERT_NE(pSplitter, nullptr);
    pSplitter->ConfigureFromEnd(kHorizontal, 300, 400, 33, 66, 100);
    EXPECT_EQ(pSplitter->GetPosition(), 294);
    EXPECT_TRUE(pSplitter->GetLayoutParams().IsHorizontal());
    RECT rc = WindowRect(*pSplitter);
    EXPECT_EQ(rc.top, kArea.top + 294);
    EXPECT_EQ(rc.bottom, kArea.top + 300);
    EXPECT_EQ(rc.left, kArea.left);
    EXPECT_EQ(rc.right, kArea.left + 300);

    // The border layout's two calls: a leading item's size is the
    // position, a trailing item's the distance from the end; the minimums
    // go to the side of the item and of the rest.
    CMODashboardSplitter* pSeam = pSplitter;
    pSeam->ConfigureLeading(kVertical, 500, 300, 40, 80, 150);
    EXPECT_EQ(pSplitter->GetPosition(), 150);
    EXPECT_EQ(pSplitter->GetMinimumStart(), 40);
    EXPECT_EQ(pSplitter->GetMinimumEnd(), 80);
    EXPECT_FALSE(pSplitter->GetLayoutParams().IsHorizontal());
    pSeam->ConfigureTrailing(kVertical, 500, 300, 80, 40, 150);
    EXPECT_EQ(pSplitter->GetPosition(), 500 - 6 - 150);
    EXPECT_EQ(pSplitter->GetMinimumStart(), 80);
    EXPECT_EQ(pSplitter->GetMinimumEnd(), 40);
    rc = WindowRect(*pSplitter);
    EXPECT_EQ(rc.left, kArea.left + 344);
    EXPECT_EQ(rc.bottom - rc.top, 300);

    // The layout then moves it onto the splitter rectangle: the position stays.
    pSeam->MoveToRect(CRect(60, 10, 560, 310), 0);
    rc = WindowRect(*pSplitter);
    EXPECT_EQ(rc.left, 60 + 344);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(pSeam->GetThickness(), 6);
}

// The style's bar is vertical with horizontal gradients; a horizontal bar
// turns both, once however often it is configured.
TEST_F(SplitterTest, OrientationOtherThanTheStylesTurnsBothGradients)
{
    CMorvexSplitter* pSplitter = AddSplitter(kVertical);
    ASSERT_NE(pSplitter, nullptr);
    const CMOMVX_ControlStyle* pStyle = pSplitter->GetControlStyle();
    const int barType = pStyle->GetGradient(pStyle->GetRecordDef().IndexOf("BarGradient")).GetType();
    const int frameType = pStyle->GetGradient(pStyle->GetRecordDef().IndexOf("BarBorderGradient")).GetType();
    ASSERT_EQ(barType, 2);
    const CSplitterLayoutParams& layout = pSplitter->GetLayoutParams();
    EXPECT_EQ(layout.m_bar.GetType(), barType);
    EXPECT_EQ(layout.m_barFrame.GetType(), frameType);
    for (int i = 0; i < 2; ++i) {
        pSplitter->Configure(kHorizontal, 200, 200, 33, 66, 120);
        EXPECT_EQ(layout.m_bar.GetType(), 3);
        EXPECT_EQ(layout.m_barFrame.GetType(), 3);
    }
    pSplitter->ApplyStyle();
    EXPECT_EQ(layout.m_bar.GetType(), 3);
    // Another number that also means a vertical bar turns nothing.
    pSplitter->Configure(3, 200, 200, 33, 66, 120);
    EXPECT_EQ(layout.m_bar.GetType(), 2);
    EXPECT_EQ(layout.m_barFrame.GetType(), 2);
}

TEST_F(SplitterTest, HitAndHandleTestsAnswerInsideTheBarOnly)
{
    struct Case {
        int orientation;
        POINT pt;   // relative to the splitter rectangle
        BOOL hit;
    };
    const Case cases[] = {
        {kVertical, {120, 0}, TRUE},   {kVertical, {126, 199}, TRUE}, {kVertical, {123, 100}, TRUE},
        {kVertical, {119, 50}, FALSE}, {kVertical, {127, 50}, FALSE}, {kVertical, {10, 10}, FALSE},
        {kHorizontal, {0, 120}, TRUE}, {kHorizontal, {100, 126}, TRUE}, {kHorizontal, {100, 127}, FALSE},
        {kHorizontal, {123, 100}, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " at " << c.pt.x << "," << c.pt.y);
        host_->RemoveAll();
        CMorvexSplitter* pSplitter = AddSplitter(c.orientation);
        ASSERT_NE(pSplitter, nullptr);
        const CMODashboardSplitter* pSeam = pSplitter;
        EXPECT_EQ(pSeam->HitTest(c.pt), c.hit);
        EXPECT_EQ(pSeam->HandleTest(c.pt), c.hit ? (c.orientation == kHorizontal ? 2 : 8) : 0);
    }
}

TEST_F(SplitterTest, ButtonDownGoesToTheParentAsControlMouseDown)
{
    CMorvexSplitter* pSplitter = AddSplitter(kVertical);
    ASSERT_NE(pSplitter, nullptr);
    for (const UINT message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_MOUSEMOVE}) {
        spy_->log.clear();
        MSG msg{pSplitter->GetSafeHwnd(), message, 0, MAKELPARAM(3, 40), 0, {}};
        // Sent: it is there without a pump.
        EXPECT_FALSE(pSplitter->PreTranslateMessage(&msg));
        const std::vector<CSpyHostWnd::Logged> downs = spy_->Of(WM_CTRL_MOUSEDOWN);
        if (message == WM_MOUSEMOVE) {
            EXPECT_TRUE(downs.empty());
            continue;
        }
        ASSERT_EQ(downs.size(), 1u) << message;
        EXPECT_EQ(downs[0].wParam, reinterpret_cast<WPARAM>(pSplitter->GetSafeHwnd()));
        EXPECT_EQ(downs[0].lParam, MAKELPARAM(kArea.left + 123, kArea.top + 40));
    }
}

// The bar in its gradient and frame with the grip triangles in its
// middle; while dragging, the hatched copy of the bar at the drag place.
TEST_F(SplitterTest, DrawsTheBarItsGripsAndTheHatchedDragCopy)
{
    CMorvexSplitter* pSplitter = AddSplitter(kVertical);
    ASSERT_NE(pSplitter, nullptr);
    const int barLeft = kArea.left + 120;
    const int midY = kArea.top + 100;
    const COLORREF grip = ColorFromArgb(StyleColor(*pSplitter, "ArrowColor"));

    const std::unique_ptr<PngPixels> idle = Render("splitter_idle.png");
    EXPECT_TRUE(Near(idle->At(barLeft - 1, midY), HostColor()));
    EXPECT_TRUE(Near(idle->At(barLeft + 6, midY), HostColor()));
    // The frame ring, the interior, and the grips a little off the middle.
    EXPECT_FALSE(Near(idle->At(barLeft, midY - 20), HostColor()));
    EXPECT_TRUE(idle->At(barLeft + 3, midY - 20) != idle->At(barLeft, midY - 20));
    EXPECT_TRUE(Near(idle->At(barLeft + 3, midY - 2), grip, 24)) << std::hex << idle->At(barLeft + 3, midY - 2);
    EXPECT_TRUE(Near(idle->At(barLeft + 3, midY + 2), grip, 24)) << std::hex << idle->At(barLeft + 3, midY + 2);
    EXPECT_FALSE(Near(idle->At(barLeft + 3, midY - 20), grip, 24));

    const POINT start = PressAndDrag(*pSplitter, -50);
    const std::unique_ptr<PngPixels> drag = Render("splitter_drag_hatch.png");
    // Every other pixel of the hatched copy is black; the bar stays put.
    const RECT copy{kArea.left + 70, kArea.top + 10, kArea.left + 76, kArea.top + 190};
    const int black = drag->Count(copy, [](COLORREF c) { return c == RGB(0, 0, 0); });
    const int cells = (copy.right - copy.left) * (copy.bottom - copy.top);
    EXPECT_NEAR(black, cells / 2, cells / 20);
    // Neighbours along the copy differ: one black, one not.
    EXPECT_NE(drag->At(kArea.left + 72, midY) == RGB(0, 0, 0), drag->At(kArea.left + 73, midY) == RGB(0, 0, 0));
    EXPECT_EQ(idle->At(barLeft + 3, midY - 20), drag->At(barLeft + 3, midY - 20));
    ReleaseAt(Along(*pSplitter, start, -50));
}

// The dashboard item asks for the splitter's layer 1 through its seam:
// that is the bar, clipped to it, and the drag marks, clipped to the area.
TEST_F(SplitterTest, DashboardDrawOfLayerOneDrawsTheWholeSplitter)
{
    CMorvexSplitter* pSplitter = AddSplitter(kVertical);
    ASSERT_NE(pSplitter, nullptr);
    const POINT start = PressAndDrag(*pSplitter, -50);

    for (const int nFlags : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "flags " << nFlags);
        Gdiplus::Bitmap bitmap(300, 300, Gdiplus::PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&bitmap);
            g.Clear(Gdiplus::Color(0xFFFFFFFF));
            CMODashboardSplitter* pSeam = pSplitter;
            EXPECT_EQ(pSeam->Draw(&g, 1, nFlags), Gdiplus::Ok);
        }
        Gdiplus::Color c;
        bitmap.GetPixel(kArea.left + 123, kArea.top + 80, &c);
        EXPECT_NE(c.GetValue(), 0xFFFFFFFFu) << "the bar";
        bitmap.GetPixel(kArea.left, kArea.top + 100, &c);
        EXPECT_EQ(c.GetValue() | 0xFF000000u, StyleColor(*pSplitter, "DragFrameColor") | 0xFF000000u)
            << "the drag frame";
        bitmap.GetPixel(kArea.left + 10, kArea.top + 100, &c);
        EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
    }
    ReleaseAt(Along(*pSplitter, start, -50));
}

// A left and a right docked item of a border layout, each with a real
// splitter: the layout's two configurations and its move put each bar
// between its item and the rest, and the dashboard item hit-tests it.
TEST_F(SplitterTest, BorderLayoutPutsEachBarBesideItsItem)
{
    std::vector<std::unique_ptr<CMOMVX_DashboardItem>> items;
    CMOMVX_DashboardItemList list;
    std::vector<CMorvexSplitter*> splitters;
    for (const auto& [nAlignment, nDimension] : {std::pair{1, 100}, std::pair{3, 50}}) {
        items.push_back(std::make_unique<CMOMVX_DashboardItem>());
        CMOMVX_DashboardItem& item = *items.back();
        item.SetAlignment(nAlignment);
        item.SetDimension(nDimension);
        item.SetResizable(TRUE);
        auto* pSplitter = new CMorvexSplitter;
        pSplitter->SetControlType(kSplitterTypeId);
        ASSERT_TRUE(pSplitter->CreateControlWindow(host_.get(), &kArea));
        pSplitter->AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
        item.SetSplitter(pSplitter);
        splitters.push_back(pSplitter);
        list.Add(&item);
    }
    CMOMVX_LayoutBorder layout;
    layout.SetRect(CRect(20, 30, 320, 130));
    layout.SetItems(&list);
    layout.Arrange();
    Pump();

    // Left: 300 - 6 - (10 + 10 + 6) leaves room for its 100; the bar
    // follows it. Right: 50 of the 194 left, its bar just before it.
    EXPECT_EQ(splitters[0]->GetPosition(), 100);
    EXPECT_EQ(splitters[0]->GetMinimumStart(), 10);
    EXPECT_EQ(splitters[0]->GetMinimumEnd(), 26);
    RECT rc = WindowRect(*splitters[0]);
    EXPECT_EQ(rc.left, 120);
    EXPECT_EQ(rc.right, 126);
    EXPECT_EQ(rc.top, 30);
    EXPECT_EQ(rc.bottom, 130);
    EXPECT_EQ(splitters[1]->GetPosition(), 194 - 6 - 50);
    rc = WindowRect(*splitters[1]);
    EXPECT_EQ(rc.left, 264);
    EXPECT_EQ(rc.right, items[1]->GetPlacedRect().left);

    EXPECT_TRUE(items[0]->HitTest(POINT{123, 80}));
    EXPECT_EQ(items[0]->HitHandle(POINT{123, 80}), 8);
    EXPECT_EQ(items[0]->HitHandle(POINT{110, 80}), 0);

    // A drag of the left bar stays within 10 .. 300 - 6 - 26.
    const POINT start = OnBar(*splitters[0]);
    PressAt(start);
    MoveTo(Along(*splitters[0], start, 400));
    EXPECT_EQ(splitters[0]->GetDragPosition(), 268);
    ReleaseAt(Along(*splitters[0], start, 400));
    EXPECT_EQ(WindowRect(*splitters[0]).left, 20 + 268);
    items.clear();
}

}  // namespace
