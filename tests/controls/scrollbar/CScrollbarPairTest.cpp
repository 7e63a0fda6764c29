// A container's two scroll bars: made as siblings with the container as
// their notify window, placed along its edges, drawn with the corner
// square, given the wheel, and reset without losing what makes them the
// container's.

#include "controls/scrollbar/CScrollbarPair.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "tests/controls/scrollbar/ScrollbarHostTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using testsupport::ScrollbarHostTest;

// A container that keeps the positions its bars announce, read when the
// message is handled.
class CScrollingContainer : public CMorvexControl {
public:
    // One entry per message in the order handled: the bar that sent it, and the position it had at
    // that time.
    std::vector<std::pair<LPARAM, float>> scrolls;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // wParam points at the position inside the bar, so it is read here, while the message is
        // being handled, and stored as a value. The message still goes on to the base class
        // afterwards.
        if (message == WM_CTRL_SCROLL_CHANGED)
            scrolls.emplace_back(lParam, *reinterpret_cast<const float*>(wParam));
        return CMorvexControl::WindowProc(message, wParam, lParam);
    }
};

class ScrollbarPairTest : public ScrollbarHostTest {
protected:
    static constexpr RECT kArea{100, 60, 400, 260};

    // The order is fixed: the container needs its window and its place in the host before Create,
    // since the bars become children of the same host.
    void SetUp() override
    {
        ScrollbarHostTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // look for it before it uses the host.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(container_.CreateControlWindow(host_.get(), &kArea));
        host_->AddControl(&container_, kArea, FALSE);
        ASSERT_TRUE(pair_.Create(container_));
        Pump();
    }
    void TearDown() override
    {
        // Taken down in reverse: the bars go first because they hold the container as their notify
        // window, then the host lets go of its controls, and then the container's window is
        // destroyed while the host set up by the base class still exists.
        pair_.Destroy();
        host_->RemoveAll();
        container_.DestroyWindow();
        ScrollbarHostTest::TearDown();
    }

    CScrollingContainer container_;
    CScrollbarPair pair_;
};

TEST_F(ScrollbarPairTest, BarsAreSiblingsThatTellTheContainer)
{
    CMorvexScrollbar* pH = pair_.GetHorizontal();
    CMorvexScrollbar* pV = pair_.GetVertical();
    ASSERT_NE(pH, nullptr);
    ASSERT_NE(pV, nullptr);
    for (CMorvexScrollbar* pBar : {pH, pV}) {
        EXPECT_EQ(pBar->GetParent(), host_.get());
        EXPECT_EQ(pBar->GetNotifyWindow(), &container_);
        ASSERT_NE(pBar->GetControlStyle(), nullptr);
        EXPECT_STREQ(pBar->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleScrollbar");
        // Hidden until placed.
        EXPECT_FALSE(pBar->IsWindowVisible());
    }
    EXPECT_EQ(pH->GetLayoutParams().m_nOrientation, CScrollbarLayoutParams::kHorizontal);
    EXPECT_EQ(pV->GetLayoutParams().m_nOrientation, CScrollbarLayoutParams::kVertical);

    // The vertical bar steps first, so its message must be the first in the list. A line moves it
    // to 1 and a page moves the horizontal bar to 5; both messages are posted and arrive with the
    // pump.
    pV->SetMaximum(50.0f);
    EXPECT_TRUE(pV->LineForward());
    pH->SetMaximum(50.0f);
    EXPECT_TRUE(pH->PageForward());
    Pump();
    ASSERT_EQ(container_.scrolls.size(), 2u);
    EXPECT_EQ(container_.scrolls[0], (std::pair{reinterpret_cast<LPARAM>(pV), 1.0f}));
    EXPECT_EQ(container_.scrolls[1], (std::pair{reinterpret_cast<LPARAM>(pH), 5.0f}));

    // Reset: content gone, still the container's bars of their kind.
    pair_.ResetContent();
    for (CMorvexScrollbar* pBar : {pH, pV}) {
        EXPECT_EQ(pBar->GetPosition(), 0.0f);
        EXPECT_EQ(pBar->GetNotifyWindow(), &container_);
    }
    EXPECT_EQ(pH->GetLayoutParams().m_nOrientation, CScrollbarLayoutParams::kHorizontal);
    EXPECT_EQ(pV->GetLayoutParams().m_nOrientation, CScrollbarLayoutParams::kVertical);
}

TEST_F(ScrollbarPairTest, PlaceSplitsTheAreaAndDrawPaintsBarsAndCorner)
{
    struct Case {
        BOOL bH;
        BOOL bV;
        RECT content;
        RECT corner;
    };
    // The area is 300 by 200 and the bars are 16 thick: a vertical bar moves the right edge of the
    // content from 400 to 384, a horizontal one the bottom from 260 to 244. The corner exists only
    // where both bars meet; otherwise it is an empty rectangle.
    const Case cases[] = {
        {TRUE, TRUE, RECT{100, 60, 384, 244}, RECT{384, 244, 400, 260}},
        {FALSE, TRUE, RECT{100, 60, 384, 260}, RECT{0, 0, 0, 0}},
        {TRUE, FALSE, RECT{100, 60, 400, 244}, RECT{0, 0, 0, 0}},
        {FALSE, FALSE, kArea, RECT{0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bH << c.bV);
        const RECT content = pair_.Place(kArea, 16, c.bH, c.bV);
        EXPECT_TRUE(EqualRect(&content, &c.content));
        const RECT corner = pair_.GetCornerRect();
        EXPECT_TRUE(EqualRect(&corner, &c.corner));
        EXPECT_EQ(pair_.GetHorizontal()->IsWindowVisible() != FALSE, c.bH != FALSE);
        EXPECT_EQ(pair_.GetVertical()->IsWindowVisible() != FALSE, c.bV != FALSE);
    }
    // The last case has hidden both bars, so they are placed again before they are measured and
    // drawn. Each gives up the corner at its end: 200 - 16 = 184 high and 300 - 16 = 284 wide.
    pair_.Place(kArea, 16, TRUE, TRUE);
    const Gdiplus::RectF& vBar = pair_.GetVertical()->GetLayoutParams().m_rcBar;
    EXPECT_EQ(vBar.Width, 16.0f);
    EXPECT_EQ(vBar.Height, 184.0f);
    EXPECT_EQ(pair_.GetHorizontal()->GetLayoutParams().m_rcBar.Width, 284.0f);

    // Drawn by the container's owner into one graphics: bars and corner
    // cover their places, the content area stays the ground.
    Gdiplus::Bitmap bitmap(500, 300, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(0xFF000000));
        // As a container's Draw leaves it: moved to the container's corner.
        g.TranslateTransform(100.0f, 60.0f);
        // The pair draws relative to the container's corner, so without the translation everything
        // would land 100 pixels too far left and 60 too high. The block ends the Graphics before
        // the pixels are read.
        pair_.Draw(&g);
    }
    // True where something was painted, meaning that the pixel no longer has the opaque black the
    // picture was cleared to.
    const auto opaque = [&bitmap](int x, int y) {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue() != 0xFF000000;
    };
    EXPECT_TRUE(opaque(392, 150));   // vertical bar
    EXPECT_TRUE(opaque(250, 252));   // horizontal bar
    EXPECT_TRUE(opaque(392, 252));   // corner
    EXPECT_FALSE(opaque(250, 150));  // content
    EXPECT_FALSE(opaque(50, 30));    // outside
}

// FitBars is static and works on numbers alone, so this test needs neither a host nor windows. A
// bar takes 10 from the other direction, which can make the second bar necessary: content 75 high
// fits the 80 of the box, but not the 70 left under a horizontal bar.
TEST(ScrollbarPairFit, EachBarShowsOnlyWhereItFitsBesideWhatTheOtherLeaves)
{
    using Gdiplus::RectF;
    struct Case {
        const char* what;
        RectF area;
        Gdiplus::SizeF content;
        BOOL bH;
        BOOL bV;
        RectF viewport;
        RectF corner;
    };
    const RectF kBox(0.0f, 0.0f, 100.0f, 80.0f);
    const RectF kNone(0.0f, 0.0f, 0.0f, 0.0f);
    const Case cases[] = {
        {"fits", kBox, {50.0f, 50.0f}, FALSE, FALSE, kBox, kNone},
        {"wide", kBox, {150.0f, 50.0f}, TRUE, FALSE, RectF(0.0f, 0.0f, 100.0f, 70.0f), kNone},
        {"tall", kBox, {50.0f, 200.0f}, FALSE, TRUE, RectF(0.0f, 0.0f, 90.0f, 80.0f), kNone},
        {"both", kBox, {150.0f, 200.0f}, TRUE, TRUE, RectF(0.0f, 0.0f, 90.0f, 70.0f), RectF(90.0f, 70.0f, 10.0f, 10.0f)},
        // The horizontal bar takes the room the rows needed.
        {"wide, then tall", kBox, {150.0f, 75.0f}, TRUE, TRUE, RectF(0.0f, 0.0f, 90.0f, 70.0f),
         RectF(90.0f, 70.0f, 10.0f, 10.0f)},
        {"thinner than a bar", RectF(0.0f, 0.0f, 100.0f, 8.0f), {150.0f, 50.0f}, FALSE, FALSE,
         RectF(0.0f, 0.0f, 100.0f, 8.0f), kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectF viewport, horizontal, vertical, corner;
        // Started with values that no case expects, so an output that FitBars leaves unwritten for
        // a hidden bar fails the comparison instead of passing as zero.
        BOOL bH = -1, bV = -1;
        RECT hClient{-1, -1, -1, -1}, vClient{-1, -1, -1, -1};
        CScrollbarPair::FitBars(c.area, 10.0f, c.content, Gdiplus::PointF(2.5f, 3.5f),
                                {viewport, horizontal, vertical, corner, bH, bV, hClient, vClient});
        EXPECT_EQ(bH, c.bH);
        EXPECT_EQ(bV, c.bV);
        EXPECT_TRUE(viewport.Equals(c.viewport)) << viewport.Width << " x " << viewport.Height;
        EXPECT_TRUE(corner.Equals(c.corner));
        // The client rectangles cover the shown bars' pixels in the window.
        const RECT hWant = bH ? RECT{2, static_cast<LONG>(std::floor(3.5f + horizontal.Y)),
                                     static_cast<LONG>(std::ceil(2.5f + horizontal.Width)), 84}
                              : RECT{0, 0, 0, 0};
        // The vertical bar starts at 2.5 + 90 = 92.5 and ends at 102.5, which rounds outwards to
        // 92 and 103. Its height depends on the other bar: 80 alone gives a bottom of 84, 70 above
        // a horizontal bar gives 74.
        const RECT vWant = bV ? RECT{92, 3, 103, static_cast<LONG>(std::ceil(3.5f + vertical.Height))}
                              : RECT{0, 0, 0, 0};
        EXPECT_TRUE(EqualRect(&hClient, &hWant)) << hClient.left << "," << hClient.top << "," << hClient.right
                                                 << "," << hClient.bottom;
        EXPECT_TRUE(EqualRect(&vClient, &vWant)) << vClient.left << "," << vClient.top << "," << vClient.right
                                                 << "," << vClient.bottom;
    }
}

TEST_F(ScrollbarPairTest, TheWheelGoesToTheVerticalBarElseTheHorizontal)
{
    CMorvexScrollbar* pH = pair_.GetHorizontal();
    CMorvexScrollbar* pV = pair_.GetVertical();
    pair_.Place(kArea, 16, TRUE, TRUE);
    // One notch towards the user is a page forward, 5 values. With both bars placed the vertical
    // one takes it and the horizontal one must not move as well.
    EXPECT_TRUE(pair_.OnMouseWheel(-120));
    EXPECT_EQ(pV->GetPosition(), 5.0f);
    EXPECT_EQ(pH->GetPosition(), 0.0f);
    pair_.Place(kArea, 16, TRUE, FALSE);
    EXPECT_TRUE(pair_.OnMouseWheel(-120));
    EXPECT_EQ(pH->GetPosition(), 5.0f);
    EXPECT_TRUE(pair_.OnMouseWheel(120));
    EXPECT_EQ(pH->GetPosition(), 0.0f);
    pair_.Place(kArea, 16, FALSE, FALSE);
    // With both bars hidden nothing uses the wheel, and the return value has to say so.
    EXPECT_FALSE(pair_.OnMouseWheel(-120));
}

TEST_F(ScrollbarPairTest, ThePointerOnAPlacedBarReachesTheBar)
{
    pair_.Place(kArea, 16, TRUE, TRUE);
    Pump();
    CMorvexScrollbar* pV = pair_.GetVertical();
    // The vertical bar's forward arrow, above the container.
    PressAt(POINT{392, 236});
    EXPECT_TRUE(pV->IsForwardArrowPressed());
    ReleaseAt(POINT{392, 236});
    // One step from the press; the clock is not advanced, so no repeat adds to it.
    EXPECT_EQ(pV->GetPosition(), 1.0f);
}

}  // namespace
