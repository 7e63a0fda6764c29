// A container's two scroll bars: made as siblings with the container as
// their notify window, placed along its edges, drawn with the corner
// square, given the wheel, and reset without losing what makes them the
// container's.

#include "controls/scrollbar/CScrollbarPair.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "tests/controls/scrollbar/ScrollbarHostTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::ScrollbarHostTest;

// A container that keeps the positions its bars announce, read when the
// message is handled.
class CScrollingContainer : public CMorvexControl {
public:
    std::vector<std::pair<LPARAM, float>> scrolls;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CTRL_SCROLL_CHANGED)
            scrolls.emplace_back(lParam, *reinterpret_cast<const float*>(wParam));
        return CMorvexControl::WindowProc(message, wParam, lParam);
    }
};

class ScrollbarPairTest : public ScrollbarHostTest {
protected:
    static constexpr RECT kArea{100, 60, 400, 260};

    void SetUp() override
    {
        ScrollbarHostTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(container_.CreateControlWindow(host_.get(), &kArea));
        host_->AddControl(&container_, kArea, FALSE);
        ASSERT_TRUE(pair_.Create(container_));
        Pump();
    }
    void TearDown() override
    {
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
        pair_.Draw(&g);
    }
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

TEST_F(ScrollbarPairTest, TheWheelGoesToTheVerticalBarElseTheHorizontal)
{
    CMorvexScrollbar* pH = pair_.GetHorizontal();
    CMorvexScrollbar* pV = pair_.GetVertical();
    pair_.Place(kArea, 16, TRUE, TRUE);
    EXPECT_TRUE(pair_.OnMouseWheel(-120));
    EXPECT_EQ(pV->GetPosition(), 5.0f);
    EXPECT_EQ(pH->GetPosition(), 0.0f);
    pair_.Place(kArea, 16, TRUE, FALSE);
    EXPECT_TRUE(pair_.OnMouseWheel(-120));
    EXPECT_EQ(pH->GetPosition(), 5.0f);
    EXPECT_TRUE(pair_.OnMouseWheel(120));
    EXPECT_EQ(pH->GetPosition(), 0.0f);
    pair_.Place(kArea, 16, FALSE, FALSE);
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
    EXPECT_EQ(pV->GetPosition(), 1.0f);
}

}  // namespace
