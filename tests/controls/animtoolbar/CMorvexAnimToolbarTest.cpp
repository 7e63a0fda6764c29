// The animated toolbar in the dashboard host: which cell a point hits,
// the scales of the magnification and their limits, what a click posts
// to the owner and the host, the owner's answers before a paint, and what
// it draws.

#include "tests/controls/animtoolbar/AnimToolbarHostTest.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/animtoolbar/CMCS_AnimToolbar.h"
#include "controls/base/ControlMessages.h"
#include "controls/tooltip/CMorvexTooltip.h"
#include "tests/support/ControlStyleEdits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::AnimToolbarHostTest;
using testsupport::SetStyleValue;

TEST_F(AnimToolbarHostTest, WithoutIconsDrawsNoIconAndEveryPointHitsNothing)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexAnimToolbar::kTypeId), RUNTIME_CLASS(CMorvexAnimToolbar));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexAnimToolbar::kTypeId), RUNTIME_CLASS(CMCS_AnimToolbar));
    CMorvexAnimToolbar* pBar = AddToolbar(0);
    ASSERT_NE(pBar, nullptr);
    EXPECT_STREQ(pBar->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleAnimToolbar");
    for (LONG x = -5; x < 410; x += 7) {
        for (LONG y = -5; y < 55; y += 5)
            EXPECT_EQ(pBar->HitTest(POINT{x, y}), -1) << x << "," << y;
    }
    Paint();
    EXPECT_TRUE(owner_->log.empty());
}

TEST_F(AnimToolbarHostTest, HitsTheCellsAndNeitherTheGapsNorBeyondTheLastCell)
{
    CMorvexAnimToolbar* pBar = AddToolbar(3);
    ASSERT_NE(pBar, nullptr);
    // Cells of 38 with gaps of 4, centred on the 400 wide bar: 139..177,
    // 181..219, 223..261; rows 5..43.
    const struct {
        POINT point;
        int nIcon;
    } cases[] = {
        {{158, 24}, 0}, {{200, 24}, 1}, {{242, 24}, 2}, {{139, 5}, 0},  {{177, 43}, 0}, {{179, 24}, -1},
        {{220, 24}, -1}, {{262, 24}, -1}, {{300, 24}, -1}, {{130, 24}, -1}, {{200, 4}, -1}, {{200, 44}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pBar->HitTest(c.point), c.nIcon) << c.point.x << "," << c.point.y;
}

TEST_F(AnimToolbarHostTest, MagnifiesTheHotIconMostItsNeighboursLessAndTheEndsTowardsTheBarsEnds)
{
    CMorvexAnimToolbar* pBar = AddToolbar(3);
    ASSERT_NE(pBar, nullptr);
    const float s0 = pBar->GetScale(0);
    const float s1 = pBar->GetScale(1);
    const float s3 = pBar->GetScale(3);
    EXPECT_FLOAT_EQ(s0, 0.6f);
    EXPECT_FLOAT_EQ(s1, 0.675f);
    EXPECT_FLOAT_EQ(s3, 0.95f);
    Paint();
    EXPECT_FLOAT_EQ(pBar->ScaleOf(1), 0.6f) << "no hot icon: the normal scale";

    // On the middle icon's centre both neighbours take s1.
    MoveTo(CellCentre(*pBar, 1));
    Paint();
    EXPECT_EQ(pBar->GetHotIndex(), 1);
    EXPECT_FLOAT_EQ(pBar->GetMainPosition(), 0.0f);
    EXPECT_FLOAT_EQ(pBar->GetCrossCloseness(), 1.0f);
    EXPECT_FLOAT_EQ(pBar->ScaleOf(0), s1);
    EXPECT_FLOAT_EQ(pBar->ScaleOf(1), s3);
    EXPECT_FLOAT_EQ(pBar->ScaleOf(2), s1);

    // The first icon's outer half runs from s0 at its edge to s3 at its
    // centre.
    const POINT first = CellCentre(*pBar, 0);
    const struct {
        LONG dx;
        float fScale;
    } outer[] = {{-19, s0}, {-10, s0 + (9.0f / 19.0f) * (s3 - s0)}, {0, s3}};
    for (const auto& c : outer) {
        MoveTo(POINT{first.x + c.dx, first.y});
        EXPECT_NEAR(pBar->ScaleOf(0), c.fScale, 1e-5f) << c.dx;
    }
    // Half way across the bar from the centre line the magnification halves.
    MoveTo(POINT{first.x, first.y - 9});
    EXPECT_NEAR(pBar->ScaleOf(0), s0 + (s3 - s0) * (1.0f - 9.0f / 19.0f), 1e-5f);
}

TEST_F(AnimToolbarHostTest, LimitsTheScalesOfTheStyle)
{
    const struct {
        float fNormal, fPressed, fBase, fEdge, fPeak;
        float s0, s1, s2, s3;
    } cases[] = {
        // Outside 0..1.
        {1.5f, -0.2f, -1.0f, 2.0f, 3.0f, 0.0f, 0.5f, 1.0f, 1.0f},
        // An edge below the base acts as the base, a peak below the edge as the edge.
        {0.6f, 0.85f, 0.7f, 0.5f, 0.6f, 0.7f, 0.7f, 0.7f, 0.7f},
        {0.6f, 0.85f, 0.5f, 0.8f, 0.7f, 0.5f, 0.65f, 0.8f, 0.8f},
    };
    CMorvexAnimToolbar* pBar = AddToolbar(2);
    ASSERT_NE(pBar, nullptr);
    for (const auto& c : cases) {
        SetStyleValue(*pBar, "NormalScale", c.fNormal);
        SetStyleValue(*pBar, "PressedScale", c.fPressed);
        SetStyleValue(*pBar, "WaveBaseScale", c.fBase);
        SetStyleValue(*pBar, "WaveEdgeScale", c.fEdge);
        SetStyleValue(*pBar, "WavePeakScale", c.fPeak);
        pBar->ApplyStyle();
        EXPECT_FLOAT_EQ(pBar->GetScale(0), c.s0) << c.fBase;
        EXPECT_FLOAT_EQ(pBar->GetScale(1), c.s1) << c.fBase;
        EXPECT_FLOAT_EQ(pBar->GetScale(2), c.s2) << c.fEdge;
        EXPECT_FLOAT_EQ(pBar->GetScale(3), c.s3) << c.fPeak;
        Paint();
        EXPECT_FLOAT_EQ(pBar->ScaleOf(0), std::clamp(c.fNormal, 0.0f, 1.0f));
    }
}

TEST_F(AnimToolbarHostTest, AClickPostsTheIconsMessageOnceAndTellsTheHostToCollapse)
{
    CMorvexAnimToolbar* pBar = AddToolbar(3);
    ASSERT_NE(pBar, nullptr);
    pBar->SetOwnerWindow(spy_);
    owner_->answers[kFirstIcon + 2] = FALSE;
    Paint();

    // Disabled, and released elsewhere: nothing.
    CHeadlessDisplay::ClickAt(Screen(host_->GetSafeHwnd(), CellCentre(*pBar, 2)));
    Pump();
    PressAt(CellCentre(*pBar, 0));
    ReleaseAt(CellCentre(*pBar, 1));
    Advance(1000);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(spy_->Of(WM_CTRL_HOST_COLLAPSE).empty());

    // Two quick clicks act once.
    CHeadlessDisplay::DoubleClickAt(Screen(host_->GetSafeHwnd(), CellCentre(*pBar, 1)));
    Pump();
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].message, kFirstIcon + 1);
    EXPECT_EQ(clicks[0].wParam, 0u);
    EXPECT_EQ(spy_->Of(WM_CTRL_HOST_COLLAPSE).size(), 1u);
}

TEST_F(AnimToolbarHostTest, AsksTheOwnerBeforeEachPaintWhetherEachIconIsEnabled)
{
    CMorvexAnimToolbar* pBar = AddToolbar(3);
    ASSERT_NE(pBar, nullptr);
    // The second icon gets no answer and keeps the first's.
    owner_->answers.erase(kFirstIcon + 1);
    owner_->answers[kFirstIcon + 2] = FALSE;
    for (int nPaint = 1; nPaint <= 2; ++nPaint) {
        Paint();
        std::vector<UINT> asked;
        for (const auto& logged : owner_->log) {
            if (logged.lParam != 0)
                asked.push_back(logged.message);
        }
        std::vector<UINT> expected;
        for (int i = 0; i < nPaint; ++i)
            expected.insert(expected.end(), {kFirstIcon, kFirstIcon + 1, kFirstIcon + 2});
        EXPECT_EQ(asked, expected);
    }
    EXPECT_TRUE(pBar->GetIcon(0)->m_bEnabled);
    EXPECT_TRUE(pBar->GetIcon(1)->m_bEnabled);
    EXPECT_FALSE(pBar->GetIcon(2)->m_bEnabled);
}

TEST_F(AnimToolbarHostTest, DrawsTheHotIconLargestAndADisabledOneGrey)
{
    CMorvexAnimToolbar* pBar = AddToolbar(5);
    ASSERT_NE(pBar, nullptr);
    owner_->answers[kFirstIcon + 4] = FALSE;
    MoveTo(CellCentre(*pBar, 1));
    Paint();
    const auto shot = Render("animtoolbar_hot.png");
    const CATBLayoutParams& layout = pBar->GetLayoutParams();
    auto coloured = [&](int k) {
        const Gdiplus::PointF at = layout.CellAt(k, 5);
        int n = 0;
        for (int y = 0; y < 38; ++y) {
            for (int x = 0; x < 38; ++x) {
                const COLORREF c = shot->At(kBarRect.left + static_cast<int>(at.X) + x,
                                            kBarRect.top + static_cast<int>(at.Y) + y);
                n += Near(c, RGB(0xC8, 0x55, 0x3D), 8) ? 1 : 0;
            }
        }
        return n;
    };
    const int nHot = coloured(1);
    const int nNeighbour = coloured(2);
    const int nFar = coloured(3);
    EXPECT_NEAR(nHot, std::pow(0.95 * 38, 2), 80);
    EXPECT_NEAR(nFar, std::pow(0.6 * 38, 2), 60);
    EXPECT_GT(nNeighbour, nFar);
    EXPECT_LT(nNeighbour, nHot);
    EXPECT_EQ(coloured(4), 0);
    const POINT grey = CellCentre(*pBar, 4);
    const COLORREF c = shot->At(grey.x, grey.y);
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetGValue(c), GetBValue(c));
}

TEST_F(AnimToolbarHostTest, ANewStyleKeepsTheToolbarLaidOutAtItsRectangle)
{
    CMorvexAnimToolbar* pBar = AddToolbar(3, RECT{20, 20, 320, 68});
    ASSERT_NE(pBar, nullptr);
    SetStyleValue(*pBar, "CellSpacing", 6.0f);
    pBar->ApplyStyle();
    // The 300 pixels of the window, not the style's 400.
    EXPECT_FLOAT_EQ(pBar->GetLayoutParams().m_rcBackground.Width, 300.0f);
    EXPECT_EQ(pBar->HitTest(POINT{150, 24}), 1);
}

TEST_F(AnimToolbarHostTest, ShowsTheHotIconsTooltipBelowTheBarAtTheCellsMiddle)
{
    auto* pBar = dynamic_cast<CMorvexAnimToolbar*>(Add(CMorvexAnimToolbar::kTypeId, kBarRect));
    ASSERT_NE(pBar, nullptr);
    pBar->SetPopupOwner(owner_.get());
    const AnimToolbarIcon icons[] = {
        {kFirstIcon, SolidPicture(), nullptr, "Start", "Starts the session"},
        {kFirstIcon + 1, SolidPicture(), nullptr, "Stop", nullptr},
        {kFirstIcon + 2, SolidPicture(), nullptr, nullptr, nullptr},
    };
    for (const AnimToolbarIcon& icon : icons)
        owner_->answers[icon.nMessage] = TRUE;
    pBar->FillIcons(icons, 3, nullptr, FALSE, FALSE);
    ASSERT_NE(pBar->GetIcon(0)->m_pTooltip, nullptr);
    ASSERT_NE(pBar->GetIcon(1)->m_pTooltip, nullptr);
    EXPECT_EQ(pBar->GetIcon(2)->m_pTooltip, nullptr);
    MoveTo(CellCentre(*pBar, 1));
    Paint();
    for (int i = 0; i < 2; ++i) {
        const CMorvexTooltip& tip = *pBar->GetIcon(i)->m_pTooltip;
        EXPECT_EQ(tip.IsFocusable(), i == 1) << i;
        EXPECT_EQ(tip.GetPlacement(), 1) << "below";
        EXPECT_FLOAT_EQ(tip.GetDistance(), 28.0f);
        const POINT centre = CellCentre(*pBar, i);
        EXPECT_EQ(tip.GetAnchor().x, centre.x) << i;
        EXPECT_EQ(tip.GetAnchor().y, centre.y) << i;
    }
    const auto shot = Render("animtoolbar_tooltip.png");
    // The balloon lies below the bar, under the hot icon.
    const POINT below{CellCentre(*pBar, 1).x, kBarRect.bottom + 12};
    EXPECT_FALSE(Near(shot->At(below.x, below.y), HostColor(), 10));
    EXPECT_TRUE(Near(shot->At(CellCentre(*pBar, 0).x - 30, below.y), HostColor(), 10));
}

TEST_F(AnimToolbarHostTest, AMouseMoveOverTheIconsAsksTheHostToRepaint)
{
    CMorvexAnimToolbar* pBar = AddToolbar(3);
    ASSERT_NE(pBar, nullptr);
    const POINT centre = CellCentre(*pBar, 1);
    const struct {
        POINT point;
        bool bRepaint;
    } moves[] = {
        {centre, true},                          // a new hot icon
        {{centre.x + 5, centre.y}, true},        // further along it
        {{centre.x + 5, centre.y}, false},       // the same point
        {{centre.x + 21, centre.y}, true},       // into the gap: no hot icon
        {{centre.x + 22, centre.y + 1}, false},  // still in the gap
    };
    for (const auto& move : moves) {
        const int nBefore = host_->GetRedrawRequests();
        MoveTo(move.point);
        EXPECT_EQ(host_->GetRedrawRequests() > nBefore, move.bRepaint) << move.point.x << "," << move.point.y;
    }
}

}  // namespace
