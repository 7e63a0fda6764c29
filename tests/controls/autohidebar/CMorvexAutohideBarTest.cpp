// The auto-hide bar in the dashboard host: its values from the style and
// its overrides, opening and closing on the hover logic and the delays,
// the hosted control's capture and its click, the pin, the pop-up menu's
// place, the tab gradients turned to the edge, and what it draws.

#include "tests/controls/autohidebar/AutohideBarHostTest.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/autohidebar/CMCS_AutohideBar.h"
#include "controls/base/ControlMessages.h"
#include "tests/support/ControlStyleEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using testsupport::AutohideBarHostTest;
using testsupport::SetStyleValue;

// Tests compare this with the tab's thickness or the slide's extent, whichever is wider at that
// moment.
LONG Width(const RECT& rc)
{
    return rc.right - rc.left;
}

// The values come in two rounds: first the style's own, then a style without a thickness and with
// a negative extent, then overrides laid over both. An override that is not set leaves the style's
// value in force.
TEST_F(AutohideBarHostTest, TakesItsValuesFromTheStyleUnlessItsOverridesSetThem)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexAutohideBar::kTypeId), RUNTIME_CLASS(CMorvexAutohideBar));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexAutohideBar::kTypeId), RUNTIME_CLASS(CMCS_AutohideBar));
    CMorvexAutohideBar* pBar = AddBar(false);
    ASSERT_NE(pBar, nullptr);
    EXPECT_STREQ(pBar->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleAutohideBar");
    // Taken once by reference and read again after each change below, so the bar must update this
    // object in place and not replace it.
    const CAHBLayoutParams& layout = pBar->GetLayoutParams();
    EXPECT_TRUE(pBar->IsExpanded());
    EXPECT_TRUE(pBar->IsActive());
    EXPECT_EQ(layout.m_nEdge, kEdgeLeft);
    EXPECT_EQ(layout.m_nTab, 8);
    EXPECT_EQ(layout.m_nMinimum, 6);
    // A hover depth of 0: the whole bar.
    EXPECT_EQ(layout.m_nHover, 200);
    // From the least extent 6 to the full 200 are 194 pixels, so a slide takes eight steps of 25,
    // the last one cut short. The 20 periods of Slide are more than enough.
    EXPECT_FLOAT_EQ(layout.m_fStep, 25.0f);

    // No thickness in overrides and style: a tenth of the bar, rounded up;
    // a negative least extent: none.
    SetStyleValue(*pBar, "HandleSize", 0);
    SetStyleValue(*pBar, "HiddenExtent", -4);
    AutohideOverrides overrides;
    // An override of 0 gives no thickness of its own, and the style's HandleSize is 0 as well,
    // which leaves the tenth of the bar.
    overrides.nTabThickness = 0;
    pBar->SetOverrides(overrides);
    // The width 205 makes the rounding visible: a tenth is 20.5, and rounding up gives 21 where
    // cutting off would give 20.
    pBar->MoveToRect(RECT{0, 0, 205, 400}, FALSE);
    EXPECT_EQ(layout.m_nTab, 21);
    EXPECT_EQ(layout.m_nMinimum, 0);

    overrides.nTabThickness = 12;
    overrides.nHoverDepth = 50;
    overrides.nMinimumExtent = 3;
    overrides.fButtonWidth = 20.0f;
    overrides.nPinShown = 0;
    pBar->SetOverrides(overrides);
    EXPECT_EQ(layout.m_nTab, 12);
    EXPECT_EQ(layout.m_nHover, 50);
    EXPECT_EQ(layout.m_nMinimum, 3);
    EXPECT_FLOAT_EQ(layout.m_fButtonWidth, 20.0f);
    EXPECT_FALSE(layout.m_bPinShown);
    // The menu button has no override here, so it keeps the style's answer while the pin goes.
    EXPECT_TRUE(layout.m_bMenuShown);
}

// The extent may shrink to 0, but the bar's window keeps the tab's 8 pixels, or there would be
// nothing left to hover over.
TEST_F(AutohideBarHostTest, ANegativeLeastExtentSlidesThePanelCompletelyOut)
{
    CMorvexAutohideBar* pBar = AddBar();
    ASSERT_NE(pBar, nullptr);
    SetStyleValue(*pBar, "HiddenExtent", -1);
    // No SetOverrides follows the edit of the style here, so ApplyStyle has the bar take the new
    // value over before it is collapsed.
    pBar->ApplyStyle();
    Collapse(*pBar);
    EXPECT_FALSE(pBar->IsExpanded());
    EXPECT_FLOAT_EQ(pBar->GetExtent(), 0.0f);
    EXPECT_EQ(Width(WindowIn(*pBar)), 8);
    // Host coordinates: a right edge at 0 or less puts the whole toolbar beyond the host's left
    // side.
    EXPECT_LE(WindowIn(*toolbar_).right, 0);
}

TEST_F(AutohideBarHostTest, WithoutAHostedControlTheStripStillOpensAndCloses)
{
    CMorvexAutohideBar* pBar = AddBar(false);
    ASSERT_NE(pBar, nullptr);
    Collapse(*pBar);
    ASSERT_FALSE(pBar->IsExpanded());
    // The extent is 6 when collapsed, but the window does not get narrower than the tab of 8.
    EXPECT_EQ(Width(WindowIn(*pBar)), 8);
    MoveTo(POINT{3, 200});
    EXPECT_TRUE(pBar->IsExpanded());
    // The first step of the slide is taken with the move itself, before the clock runs: 6 + 25 =
    // 31.
    EXPECT_EQ(Width(WindowIn(*pBar)), 31);
    Slide();
    EXPECT_EQ(Width(WindowIn(*pBar)), 200);
    MoveTo(POINT{600, 200});
    Slide();
    EXPECT_FALSE(pBar->IsExpanded());
    EXPECT_EQ(Width(WindowIn(*pBar)), 8);
}

// The hover zone is set to 50 of the bar's 200 pixels, so inside and outside are judged by the
// zone's depth and not by the window's edge.
TEST_F(AutohideBarHostTest, WithBothDelaysZeroItOpensOnTheFirstMoveInsideAndClosesOnTheFirstOutside)
{
    CMorvexAutohideBar* pBar = AddBar();
    ASSERT_NE(pBar, nullptr);
    AutohideOverrides overrides;
    overrides.nHoverDepth = 50;
    pBar->SetOverrides(overrides);
    // Collapse also leaves both delays at 0, which the moves below depend on.
    Collapse(*pBar);
    ASSERT_FALSE(pBar->IsExpanded());
    MoveTo(POINT{4, 100});
    EXPECT_TRUE(pBar->IsExpanded());
    Slide();
    // The slide alone is not enough: the activation delay must have passed too before the test
    // expects the toolbar to answer to the mouse.
    Advance(CMorvexAutohideBar::kActivateDelay);
    // The bar passes the mouse on to the toolbar under it.
    MoveTo(CellCentre(*toolbar_, 1));
    EXPECT_TRUE(pBar->IsExpanded());
    EXPECT_EQ(toolbar_->GetHotIndex(), 1);
    // Still in the bar's window, but beyond the hover zone: closed, and
    // the toolbar told the mouse left.
    MoveTo(POINT{120, 100});
    EXPECT_FALSE(pBar->IsExpanded());
    EXPECT_EQ(toolbar_->GetHotIndex(), -1);
}

// Each delay is tried one tick short of its end, so a timer that fires early or rounds shows up.
TEST_F(AutohideBarHostTest, TheDelaysHoldTheOpeningAndTheClosingBack)
{
    CMorvexAutohideBar* pBar = AddBar();
    ASSERT_NE(pBar, nullptr);
    Collapse(*pBar);
    // Set after Collapse, which puts both delays to 0. The first argument holds the opening back,
    // the second the closing.
    pBar->SetDelays(300, 200);
    MoveTo(POINT{4, 100});
    EXPECT_TRUE(pBar->IsShowPending());
    EXPECT_FALSE(pBar->IsExpanded());
    Advance(299);
    EXPECT_FALSE(pBar->IsExpanded());
    Advance(1);
    EXPECT_TRUE(pBar->IsExpanded());
    Slide();
    MoveTo(POINT{600, 100});
    EXPECT_TRUE(pBar->IsHidePending());
    Advance(199);
    EXPECT_TRUE(pBar->IsExpanded());
    // Back inside before the delay ran out: it stays open.
    MoveTo(POINT{50, 100});
    EXPECT_FALSE(pBar->IsHidePending());
    // Well past the 200 of the hide delay: a timer that was left running on the way back in would
    // close the bar here.
    Advance(500);
    EXPECT_TRUE(pBar->IsExpanded());
}

// While a child holds the capture the bar must not slide away under it. The close is put off, not
// dropped: it follows the end of the capture without another mouse move.
TEST_F(AutohideBarHostTest, LeavingWhileTheHostedControlHoldsTheMouseKeepsItOpenUntilTheCaptureEnds)
{
    CMorvexAutohideBar* pBar = AddBar();
    ASSERT_NE(pBar, nullptr);
    pBar->SetDelays(0, 0);
    MoveTo(POINT{100, 200});
    toolbar_->CaptureMouse();
    MoveTo(POINT{600, 200});
    // With a hide delay of 0 the bar would be fully closed after this, if the capture did not hold
    // it open.
    Slide();
    EXPECT_TRUE(pBar->IsExpanded());
    toolbar_->ReleaseMouse();
    // The notice of the released capture is posted, so the bar learns of it when the queue is
    // pumped.
    Pump();
    EXPECT_FALSE(pBar->IsExpanded());
    Slide();
    EXPECT_EQ(Width(WindowIn(*pBar)), 8);
}

// The click's command reaches the owner in both states; the pin decides whether the bar closes
// after it.
TEST_F(AutohideBarHostTest, AClickInTheHostedToolbarCollapsesAnUnpinnedBarAndLeavesAPinnedOneOpen)
{
    CMorvexAutohideBar* pBar = AddBar();
    ASSERT_NE(pBar, nullptr);
    Paint();
    Click(CellCentre(*toolbar_, 1));
    Pump();
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(Clicks()[0].message, kFirstIcon + 1);
    // Click advances the clock in one jump, and a timer fires once per jump, so a slide could have
    // made one step at most by now. The least extent of 6 checked next therefore shows that the
    // bar jumped shut.
    EXPECT_FALSE(pBar->IsExpanded());
    // At once, no slide.
    EXPECT_FLOAT_EQ(pBar->GetExtent(), 6.0f);
    EXPECT_EQ(Width(WindowIn(*pBar)), 8);

    // Open again and pin it.
    pBar->SetDelays(0, 0);
    MoveTo(POINT{3, 100});
    Slide();
    Advance(CMorvexAutohideBar::kActivateDelay);
    ASSERT_TRUE(pBar->IsActive());
    // Taken while the bar is fully open, and used again below as long as it stays so.
    const POINT pin = CentreOf(*pBar, pBar->GetPinRect());
    // A press on the pin released elsewhere does not toggle it.
    PressAt(pin);
    MoveTo(POINT{pin.x - 30, pin.y});
    ReleaseAt(POINT{pin.x - 30, pin.y});
    // Lets the double-click time run out, so that the next press on the pin counts as a first
    // click.
    Advance(1000);
    EXPECT_FALSE(pBar->IsPinned());
    Click(pin);
    EXPECT_TRUE(pBar->IsPinned());
    const auto pins = spy_->Of(WM_CTRL_PIN_CHANGED);
    ASSERT_EQ(pins.size(), 1u);
    // The host gets the bar as wParam and the new state as lParam: 1 when pinned, 0 when unpinned.
    EXPECT_EQ(pins[0].wParam, reinterpret_cast<WPARAM>(pBar));
    EXPECT_EQ(pins[0].lParam, 1);

    // Empties the owner's log, so that the count of clicks below starts again from zero.
    owner_->log.clear();
    Paint();
    Click(CellCentre(*toolbar_, 0));
    Pump();
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_TRUE(pBar->IsExpanded());
    // Pinned, the mouse leaving changes nothing either.
    MoveTo(POINT{600, 100});
    Slide();
    EXPECT_TRUE(pBar->IsExpanded());
    Click(pin);
    EXPECT_FALSE(pBar->IsPinned());
    EXPECT_EQ(spy_->Of(WM_CTRL_PIN_CHANGED).back().lParam, 0);
}

// The expected place is worked out from the menu's real size, which depends on its texts; hence a
// probe bar measures it before the host is built to suit.
TEST_F(AutohideBarHostTest, PlacesItsMenuWhereItFitsAndAtTheParentsTopLeftWhereItFitsNowhere)
{
    // The menu's size first, from a bar of the default host.
    CMorvexAutohideBar* pProbe = AddBar(false);
    ASSERT_NE(pProbe, nullptr);
    for (const char* pszItem : {"Dock left", "Dock right", "Pin"})
        pProbe->GetContextMenu()->AddItem(pszItem, nullptr, WM_APP + 70, 0, nullptr);
    // The menu's rectangle is read after a new layout, so that it covers the three items just
    // added.
    pProbe->GetContextMenu()->RecalcLayout();
    const RECT size = pProbe->GetContextMenu()->GetMenuRect();
    const LONG w = size.right - size.left;
    const LONG h = size.bottom - size.top;
    // The button's bottom comes to lie at h + 10 in a host 2h - 7 high, which needs an h of at
    // least 17 to be inside.
    ASSERT_GT(h, 30);

    // A host so placed round the menu button that only the left side,
    // bottom-aligned, holds the menu.
    UseHost(RECT{40, 40, 40 + 660, 40 + 2 * h - 7});
    // Has the new host's spy record the items' message as well; the count after the pick relies on
    // it.
    spy_->extra.push_back(WM_APP + 70);
    const RECT rect{460, h - 10, 660, h + 390};
    // With h = 100 the bar starts at 90 and the host is 193 high. A menu hung from the button's
    // bottom at 110 would end at 210, too low; with its own bottom at 110 it starts at 10 and
    // fits.
    CMorvexAutohideBar* pBar = AddBar(false, rect);
    ASSERT_NE(pBar, nullptr);
    for (const char* pszItem : {"Dock left", "Dock right", "Pin"})
        pBar->GetContextMenu()->AddItem(pszItem, nullptr, WM_APP + 70, 0, nullptr);
    pBar->GetContextMenu()->RecalcLayout();
    const POINT button = CentreOf(*pBar, pBar->GetMenuButtonRect());
    Click(button);
    ASSERT_TRUE(pBar->IsPopupOpen());
    EXPECT_TRUE(pBar->IsCapturingMouse());
    const RECT placed = WindowIn(*pBar->GetContextMenu());
    // The menu's right edge meets the button's left edge, 160 into the bar, and its bottom is
    // level with the button's, 20 below the bar's top.
    EXPECT_EQ(placed.left, rect.left + 160 - w);
    EXPECT_EQ(placed.top, rect.top + 20 - h);

    // A pick goes on to the bar's owner and closes the menu.
    const Gdiplus::RectF& item = pBar->GetContextMenu()->GetItem(1)->m_rcItem;
    // The item's rectangle counts from the menu's corner; adding the menu's place gives host
    // coordinates.
    const POINT pick{placed.left + static_cast<LONG>(item.X + item.Width / 2),
                     placed.top + static_cast<LONG>(item.Y + item.Height / 2)};
    // Pressed and released by hand, as Click would let 1000 pass with the mouse still outside the
    // bar, and the bar would hide.
    PressAt(pick);
    ReleaseAt(pick);
    // The menu lies outside the bar: the mouse comes back before the bar's
    // hide delay ends.
    MoveTo(button);
    Advance(1000);
    EXPECT_TRUE(pBar->IsExpanded());
    EXPECT_FALSE(pBar->IsPopupOpen());
    EXPECT_FALSE(pBar->IsCapturingMouse());
    EXPECT_EQ(spy_->Of(WM_APP + 70).size(), 1u);

    // Taller than the parent: at its top-left corner.
    for (int i = 0; i < 30; ++i)
        pBar->GetContextMenu()->AddItem(("Entry " + std::to_string(i)).c_str(), nullptr, WM_APP + 70, 0, nullptr);
    // 33 items now, and the layout must be made again before the click, since the place is chosen
    // by the menu's size.
    pBar->GetContextMenu()->RecalcLayout();
    Click(button);
    ASSERT_TRUE(pBar->IsPopupOpen());
    const RECT nowhere = WindowIn(*pBar->GetContextMenu());
    EXPECT_EQ(nowhere.left, 0);
    EXPECT_EQ(nowhere.top, 0);
    // A press on the button again closes it.
    Click(button);
    EXPECT_FALSE(pBar->IsPopupOpen());
}

// The gradient changes between horizontal and vertical when the two edges lie on different axes,
// and its stops are swapped when exactly one of the two is the right or the bottom edge. Top to
// right does both; right to bottom just changes the axis.
TEST_F(AutohideBarHostTest, TurnsTheTabGradientsFromTheStylesEdgeToItsOwn)
{
    CMorvexAutohideBar* pBar = AddBar(false);
    ASSERT_NE(pBar, nullptr);
    const CAHBLayoutParams& layout = pBar->GetLayoutParams();
    const struct {
        int nStyleEdge;
        int nEdge;
        int nType;        // of a horizontal gradient designed for the left edge
        bool bReversed;
    } cases[] = {
        {kEdgeLeft, kEdgeLeft, CColorGradient::typeHorizontal, false},
        {kEdgeLeft, kEdgeRight, CColorGradient::typeHorizontal, true},
        {kEdgeLeft, kEdgeTop, CColorGradient::typeVertical, false},
        {kEdgeLeft, kEdgeBottom, CColorGradient::typeVertical, true},
        {kEdgeTop, kEdgeBottom, CColorGradient::typeHorizontal, true},
        {kEdgeTop, kEdgeLeft, CColorGradient::typeVertical, false},
        {kEdgeTop, kEdgeRight, CColorGradient::typeVertical, true},
        {kEdgeRight, kEdgeBottom, CColorGradient::typeVertical, false},
    };
    // Two clearly different end colours, so that a swap shows in the first stop alone.
    CColorGradient designed;
    designed.SetType(CColorGradient::typeHorizontal);
    designed.AddStopArgb(0.0f, 0xFF102030);
    designed.AddStopArgb(1.0f, 0xFFA0B0C0);
    for (const auto& c : cases) {
        SetStyleValue(*pBar, "Side", c.nStyleEdge);
        SetStyleValue(*pBar, "HandleGradient", designed);
        AutohideOverrides overrides;
        overrides.nEdge = c.nEdge;
        // Comes after the style edits: the bar works its layout out again here, from the style's
        // edge and its own together.
        pBar->SetOverrides(overrides);
        const CColorGradient& turned = layout.m_tabFill;
        EXPECT_EQ(turned.GetType(), c.nType) << c.nStyleEdge << " on " << c.nEdge;
        ASSERT_EQ(turned.GetStopCount(), 2);
        EXPECT_EQ(turned.GetStopColor(0), designed.GetStopColor(c.bReversed ? 1 : 0))
            << c.nStyleEdge << " on " << c.nEdge;
    }
}

TEST_F(AutohideBarHostTest, DrawsTheTabWhileCollapsedAndTheHostedToolbarWhileOpen)
{
    CMorvexAutohideBar* pBar = AddBar();
    ASSERT_NE(pBar, nullptr);
    Collapse(*pBar);
    Paint();
    const auto collapsed = Render("autohidebar_collapsed.png");
    // The bar lies at the host's origin, so its client coordinates are also those of the rendered
    // picture.
    const auto& triangle = pBar->GetLayoutParams().m_triangle;
    const float cx = (triangle[0].X + triangle[1].X + triangle[2].X) / 3.0f;
    const float cy = (triangle[0].Y + triangle[1].Y + triangle[2].Y) / 3.0f;
    EXPECT_TRUE(Near(collapsed->At(static_cast<int>(cx), static_cast<int>(cy)), RGB(0x2F, 0x6F, 0xB2), 20));
    POINT icon = CellCentre(*toolbar_, 1);
    EXPECT_FALSE(Near(collapsed->At(100, icon.y), RGB(0xC8, 0x55, 0x3D), 10));

    MoveTo(POINT{3, 100});
    Slide();
    Paint();
    const auto open = Render("autohidebar_open.png");
    // Asked for again, because the toolbar moved with the slide and the point taken while
    // collapsed no longer lies on the icon.
    icon = CellCentre(*toolbar_, 1);
    EXPECT_TRUE(Near(open->At(icon.x, icon.y), RGB(0xC8, 0x55, 0x3D), 10));
}

TEST_F(AutohideBarHostTest, ABarOutsideThePreviewShowsThePicturesOfItsPinAndMenuButtons)
{
    CMorvexAutohideBar* pBar = AddBar(false);
    ASSERT_NE(pBar, nullptr);
    ASSERT_FALSE(pBar->IsSample());
    // Not null shows that a picture was loaded; the pixel counts below show that it was also
    // drawn.
    for (const UINT nId : {CMorvexAutohideBar::kUnpinnedPicture, CMorvexAutohideBar::kPinnedPicture,
                           CMorvexAutohideBar::kMenuPicture})
        EXPECT_NE(pBar->GetPicture(nId), nullptr) << nId;
    Paint();
    const auto shot = Render("autohidebar_buttons.png");
    // Counts the pixels dark in red and green. Blue is left out, so dark blue strokes count as
    // well as black ones.
    auto dark = [&](const Gdiplus::RectF& rc) {
        int n = 0;
        for (int y = static_cast<int>(rc.Y); y < static_cast<int>(rc.Y + rc.Height); ++y) {
            for (int x = static_cast<int>(rc.X); x < static_cast<int>(rc.X + rc.Width); ++x) {
                const COLORREF c = shot->At(x, y);
                n += GetRValue(c) < 0x70 && GetGValue(c) < 0x80 ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(dark(pBar->GetPinRect()), 10);
    EXPECT_GT(dark(pBar->GetMenuButtonRect()), 5);
}

}  // namespace
