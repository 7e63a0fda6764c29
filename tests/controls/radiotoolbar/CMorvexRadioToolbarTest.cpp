// The radio toolbar in the dashboard host on the headless display: the
// centred strip, the scroll buttons on the stepped clock, what a click
// chooses and posts, the picture scales' limits, and drawing and hit
// tests after ResetContent.

#include "controls/base/ControlMessages.h"
#include "controls/radiotoolbar/CMCS_RadioToolbar.h"
#include "controls/radiotoolbar/CMorvexRadioToolbar.h"
#include "config/controls/CMOMVX_Controls.h"
#include "tests/support/ControlStyleEdits.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

namespace {

using testsupport::SetStyleValue;

// In host coordinates, 300 by 40 pixels; the tests add its left and top to the bar's own
// rectangles to aim the pointer.
constexpr RECT kBarRect{20, 20, 320, 60};
constexpr UINT kChoice = WM_APP + 60;

class RadioToolbarTest : public testsupport::SpyControlHostTest {
protected:
    // Button i carries the id 10 + i, so a choice can be told from its wParam; nDisabled is the
    // index of the one disabled button, and the default -1 matches none.
    CMorvexRadioToolbar* AddBar(int n, int nDisabled = -1)
    {
        auto* pBar = dynamic_cast<CMorvexRadioToolbar*>(Add(CMorvexRadioToolbar::kTypeId, kBarRect));
        EXPECT_NE(pBar, nullptr);
        // EXPECT_NE doesn't leave the function, and ASSERT can't be used where a value is
        // returned, so null goes back to the caller, which asserts on it.
        if (pBar == nullptr)
            return nullptr;
        pBar->SetOwnerWindow(spy_);
        std::vector<RadioToolbarButton> buttons;
        for (int i = 0; i < n; ++i) {
            auto* pPicture = new Gdiplus::Bitmap(20, 20, Gdiplus::PixelFormat32bppPARGB);
            buttons.push_back({pPicture, kChoice, 10 + i, i != nDisabled, "Hover", "", "Selected", ""});
        }
        spy_->extra.push_back(kChoice);
        pBar->SetButtons(buttons.data(), n, nullptr, 0);
        Pump();
        // Drops what the set-up logged, so the tests count just the messages of their own clicks
        // and moves.
        spy_->log.clear();
        return pBar;
    }
    // Hit rectangles are relative to the bar, so its origin is added: a hit rectangle from 100 to
    // 140 across gives x = 20 + 120 = 140. The point holds for the current scroll offset only, and
    // i must be an existing button since the pointer isn't checked.
    static POINT Centre(const CMorvexRadioToolbar& bar, int i)
    {
        const RECT& hit = bar.GetButton(i)->m_rcHit;
        return POINT{kBarRect.left + (hit.left + hit.right) / 2, kBarRect.top + (hit.top + hit.bottom) / 2};
    }
};

TEST_F(RadioToolbarTest, NarrowButtonsAreCentredWithoutScrollButtons)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexRadioToolbar::kTypeId), RUNTIME_CLASS(CMorvexRadioToolbar));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexRadioToolbar::kTypeId), RUNTIME_CLASS(CMCS_RadioToolbar));
    CMorvexRadioToolbar* pBar = AddBar(3);
    ASSERT_NE(pBar, nullptr);
    const CRTBLayoutParams& l = pBar->GetLayoutParams();
    EXPECT_FALSE(l.m_bScrollNeeded);
    EXPECT_EQ(l.m_rcBackScrollPixels.right - l.m_rcBackScrollPixels.left, 0);
    // The gaps left and right of the strip are compared, not fixed positions, so the test doesn't
    // depend on the button width.
    const float fLeft = pBar->GetButton(0)->m_rcButton.X - l.m_rcContent.X;
    const float fRight = l.m_rcContent.GetRight() - pBar->GetButton(2)->m_rcButton.GetRight();
    EXPECT_NEAR(fLeft, fRight, 0.5f);
}

TEST_F(RadioToolbarTest, ScrollButtonsScrollWhileHoveredAndAfterAPress)
{
    CMorvexRadioToolbar* pBar = AddBar(20);
    ASSERT_NE(pBar, nullptr);
    // Kept as a reference: the offsets read after each Advance are the bar's current ones, not a
    // snapshot.
    const CRTBLayoutParams& l = pBar->GetLayoutParams();
    ASSERT_TRUE(l.m_bScrollNeeded);
    const RECT& f = l.m_rcForwardScrollPixels;
    const POINT forward{kBarRect.left + (f.left + f.right) / 2, kBarRect.top + (f.top + f.bottom) / 2};
    MoveTo(forward);
    // Entering the scroll button moves nothing by itself; each 20 ms step of the clock then adds
    // 30 pixels.
    EXPECT_FLOAT_EQ(l.m_fScrollOffset, 0.0f);
    Advance(20);
    EXPECT_FLOAT_EQ(l.m_fScrollOffset, 30.0f);
    Advance(20);
    EXPECT_FLOAT_EQ(l.m_fScrollOffset, 60.0f);
    // Leaving for an ordinary button must end the hover scrolling; five more steps in the next 100
    // ms could otherwise bring the offset to 210.
    MoveTo(Centre(*pBar, l.m_nFirstVisible + 1));
    Advance(100);
    EXPECT_FLOAT_EQ(l.m_fScrollOffset, 60.0f);

    const RECT& b = l.m_rcBackScrollPixels;
    const POINT back{kBarRect.left + (b.left + b.right) / 2, kBarRect.top + (b.top + b.bottom) / 2};
    PressAt(back);
    // The hover over it starts nothing before the press's first tick.
    Advance(20);
    // The size of the first step isn't pinned, only that it goes back, so the next step is
    // measured from here.
    const float fAfterFirst = l.m_fScrollOffset;
    EXPECT_LT(fAfterFirst, 60.0f);
    Advance(39);
    EXPECT_FLOAT_EQ(l.m_fScrollOffset, fAfterFirst);
    Advance(1);
    // The second step comes 40 ms after the reading above and stops at zero: from 30 it lands on
    // 0, and from 20 on 0 as well, not -10.
    EXPECT_FLOAT_EQ(l.m_fScrollOffset, std::max(0.0f, fAfterFirst - 30.0f));
    ReleaseAt(back);
}

TEST_F(RadioToolbarTest, OnlyAClickOnAnotherEnabledUnmovedButtonChoosesIt)
{
    CMorvexRadioToolbar* pBar = AddBar(20, 2);
    ASSERT_NE(pBar, nullptr);
    const CRTBLayoutParams& l = pBar->GetLayoutParams();
    const int nFirst = l.m_nFirstVisible;
    // Selected (0), disabled (2): nothing.
    CHeadlessDisplay::ClickAt(Screen(host_->GetSafeHwnd(), Centre(*pBar, nFirst)));
    Pump();
    CHeadlessDisplay::ClickAt(Screen(host_->GetSafeHwnd(), Centre(*pBar, 2)));
    Pump();
    EXPECT_TRUE(spy_->Of(kChoice).empty());

    // Pressed, moved 7 px and released on the same button: a drag.
    const POINT at = Centre(*pBar, 3);
    PressAt(at);
    MoveTo(POINT{at.x - 7, at.y});
    ReleaseAt(POINT{at.x - 7, at.y});
    EXPECT_TRUE(spy_->Of(kChoice).empty());
    // The strip follows the pointer, so 7 pixels to the left raise the offset by 7.
    EXPECT_FLOAT_EQ(l.m_fScrollOffset, 7.0f);
    EXPECT_EQ(pBar->GetSelectedIndex(), 0);

    // Worked out after the drag, because the strip now stands 7 pixels further left.
    const POINT four = Centre(*pBar, 4);
    CHeadlessDisplay::ClickAt(Screen(host_->GetSafeHwnd(), four));
    Pump();
    const auto chosen = spy_->Of(kChoice);
    ASSERT_EQ(chosen.size(), 1u);
    // Button 4 has the id 10 + 4.
    EXPECT_EQ(chosen[0].wParam, 14u);
    EXPECT_EQ(chosen[0].lParam, reinterpret_cast<LPARAM>(pBar));
    EXPECT_EQ(spy_->Of(WM_CTRL_HOST_COLLAPSE).size(), 1u);
    EXPECT_EQ(pBar->GetSelectedIndex(), 4);
}

TEST_F(RadioToolbarTest, PictureScalesAreKeptWithinTheButton)
{
    CMorvexRadioToolbar* pBar = AddBar(3);
    ASSERT_NE(pBar, nullptr);
    const struct {
        float fScale;
        float fFactor;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}};
    // Scales above 1 count as 1 and negative ones as 0, so the picture never outgrows its button
    // or gets a negative size.
    for (const auto& c : cases) {
        SetStyleValue(*pBar, "ImageScale", c.fScale);
        pBar->ApplyStyle();
        const CRTBButton& b = *pBar->GetButton(1);
        EXPECT_FLOAT_EQ(b.m_rcNormalPicture.Width, c.fFactor * b.m_rcButton.Width) << c.fScale;
        EXPECT_FLOAT_EQ(b.m_rcNormalPicture.Height, c.fFactor * b.m_rcButton.Height) << c.fScale;
    }
}

TEST_F(RadioToolbarTest, AfterResetContentDrawingAndHitTestsFindNoButton)
{
    CMorvexRadioToolbar* pBar = AddBar(20);
    ASSERT_NE(pBar, nullptr);
    // Puts the pointer on a button first, so the reset has a hover to clear.
    MoveTo(Centre(*pBar, 3));
    pBar->ResetContent();
    EXPECT_EQ(pBar->GetSelectedIndex(), -1);
    EXPECT_EQ(pBar->GetHoverIndex(), -1);
    EXPECT_FALSE(pBar->GetLayoutParams().HasVisibleRange());
    // Bar coordinates: steps of 10 across the full width, at half the height.
    for (LONG x = 0; x < 300; x += 10)
        EXPECT_EQ(pBar->ButtonAt(POINT{x, 20}), -1) << x;
    // With tooltips on, the move and the paint below also go through the tooltip handling while no
    // button exists.
    SetStyleValue(*pBar, "ShowTooltips", 1);
    pBar->ApplyStyle();
    MoveTo(POINT{kBarRect.left + 100, kBarRect.top + 20});
    Paint();
    EXPECT_TRUE(spy_->Of(kChoice).empty());
}

TEST_F(RadioToolbarTest, TheHotButtonsTooltipIsDrawnInTheForegroundLayer)
{
    CMorvexRadioToolbar* pBar = AddBar(3);
    ASSERT_NE(pBar, nullptr);
    SetStyleValue(*pBar, "ShowTooltips", 1);
    pBar->ApplyStyle();
    const POINT hot = Centre(*pBar, 2);
    MoveTo(hot);
    ASSERT_EQ(pBar->GetHoverIndex(), 2);
    const auto without = Render("radiotoolbar_no_tooltip.png");
    Gdiplus::Bitmap canvas(660, 460, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&canvas);
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    // Drawn straight onto the white canvas, with the layer alone and no host behind it, so a pixel
    // that isn't opaque white was painted by this call.
    pBar->Draw(&g, FALSE, CTRL_LAYER_FOREGROUND);
    // Below the hot button the balloon covers white pixels.
    int nPainted = 0;
    // One column of 80 pixels down from the button's centre, reaching past the bar's lower edge.
    for (int y = hot.y; y < hot.y + 80; ++y) {
        Gdiplus::Color c;
        canvas.GetPixel(hot.x, y, &c);
        nPainted += c.GetValue() != 0xFFFFFFFF ? 1 : 0;
    }
    EXPECT_GT(nPainted, 5);
    (void)without;
}

}  // namespace
