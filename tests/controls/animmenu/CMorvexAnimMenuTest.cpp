// The animated menu in the dashboard host: the item table, measuring and
// scrolling, what a press, a release and the keys do and post, the held
// scroll buttons on the stepped clock, the slide, and what it draws.

#include "tests/controls/animmenu/AnimMenuHostTest.h"

#include "config/CurrentSubdevice.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "controls/animmenu/CMCS_AnimMenu.h"
#include "controls/base/ControlMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using testsupport::AnimMenuHostTest;
using testsupport::SetStyleValue;

std::vector<int> Kinds(const CMorvexAnimMenu& menu)
{
    std::vector<int> kinds;
    for (int i = 0; i < menu.GetItemCount(); ++i)
        kinds.push_back(menu.GetItem(i)->m_nKind);
    return kinds;
}

TEST_F(AnimMenuHostTest, IsMadeThroughTheRegistriesWithItsStyle)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexAnimMenu::kTypeId), RUNTIME_CLASS(CMorvexAnimMenu));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexAnimMenu::kTypeId), RUNTIME_CLASS(CMCS_AnimMenu));
    CMorvexAnimMenu* pMenu = AddMenu({});
    ASSERT_NE(pMenu, nullptr);
    ASSERT_NE(pMenu->GetControlStyle(), nullptr);
    EXPECT_STREQ(pMenu->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleAnimMenu");
    EXPECT_EQ(pMenu->GetLayoutParams().m_nSlideState, CAnimMenuLayoutParams::kShown);
    EXPECT_EQ(pMenu->GetHotIndex(), -1);
}

TEST_F(AnimMenuHostTest, SkipsRecordsOfOtherSubdevicesAndUnknownKindsAndReadsOnToTheEnd)
{
    const int nSaved = CurrentSubdeviceId;
    CurrentSubdeviceId = 3;
    std::vector<AnimMenuRecord> table = Table("C");
    AnimMenuRecord other = Record(1, IDS_CTRL_BUTTON, 0, 1);
    other.nSubdevice = 4;
    AnimMenuRecord current = Record(1, IDS_CTRL_BUTTON, 0, 2);
    current.nSubdevice = 3;
    AnimMenuRecord up = Record(6);
    up.nButtons[0] = IDR_MENU_CHECK_PNG;
    table.insert(table.end(), {other, current, Record(5), Record(9), Record(0), up, Record(2, 0), Record(3),
                               Record(4)});
    CMorvexAnimMenu* pMenu = AddMenu(table);
    CurrentSubdeviceId = nSaved;
    ASSERT_NE(pMenu, nullptr);

    EXPECT_EQ(Kinds(*pMenu), (std::vector<int>{1, 1, 2, 3, 4}));
    EXPECT_EQ(pMenu->GetItem(1)->m_nWParam, 2);
    // Check and radio items wear the check picture in every look.
    for (int i : {3, 4}) {
        for (const auto& pIcon : pMenu->GetItem(i)->m_icons)
            EXPECT_NE(pIcon, nullptr) << i;
    }
    EXPECT_EQ(pMenu->GetItem(0)->m_icons[0], nullptr);
    EXPECT_NE(pMenu->GetLayoutParams().m_upPictures[0], nullptr);
    EXPECT_EQ(pMenu->GetLayoutParams().m_upPictures[1], nullptr);
}

TEST_F(AnimMenuHostTest, MeasuresACaptionlessItemByItsSecondTextAndPictureAndASeparatorByItsLine)
{
    std::vector<AnimMenuRecord> table = {Record(1, 0, IDS_CTRL_DIGITAL), Record(1, IDS_CTRL_BUTTON, IDS_CTRL_DIGITAL),
                                         Record(2, 0), Record(2, 0)};
    table[3].fSeparatorHeight = 5.0f;
    CMorvexAnimMenu* pMenu = AddMenu(table);
    ASSERT_NE(pMenu, nullptr);
    SetStyleValue(*pMenu, "ItemMinWidth", 10.0f);
    pMenu->ApplyStyle();

    const CMorvexAnimMenuItem& bare = *pMenu->GetItem(0);
    const CMorvexAnimMenuItem& full = *pMenu->GetItem(1);
    const float fInset = pMenu->GetLayoutParams().m_fSecondInset;
    EXPECT_FALSE(bare.m_bShowCaption);
    EXPECT_TRUE(bare.m_bShowSecondText);
    EXPECT_GT(bare.m_secondTextSize.Width, 20.0f);
    EXPECT_FLOAT_EQ(bare.m_size.Width, std::ceil(bare.m_secondTextSize.Width + fInset));
    EXPECT_GT(full.m_size.Width, bare.m_size.Width + full.m_captionSize.Width);
    // One thick line plus the item padding above and below it.
    EXPECT_FLOAT_EQ(pMenu->GetItem(2)->m_size.Height, 1.0f + 2.0f * 3.0f);
    EXPECT_FLOAT_EQ(pMenu->GetItem(3)->m_size.Height, 5.0f + 2.0f * 3.0f);

    // A button picture wider than the texts sets the width.
    SetStyleValue(*pMenu, "ItemMinWidth", 150.0f);
    pMenu->ApplyStyle();
    EXPECT_FLOAT_EQ(pMenu->GetItem(0)->m_size.Width, 150.0f);
}

TEST_F(AnimMenuHostTest, ScrollsOnlyWhenTheItemsAreTallerThanTheContentAndStopsAtBothEnds)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("CCCCCCCCCCCC"));
    ASSERT_NE(pMenu, nullptr);
    const CAnimMenuLayoutParams& layout = pMenu->GetLayoutParams();
    EXPECT_TRUE(layout.m_bScrolling);

    const LONG nExact = ExactHeight(*pMenu);
    pMenu->MoveToRect(RECT{20, 20, 220, 20 + nExact}, FALSE);
    EXPECT_FALSE(layout.m_bScrolling) << nExact;
    pMenu->MoveToRect(RECT{20, 20, 220, 20 + nExact - 1}, FALSE);
    EXPECT_TRUE(layout.m_bScrolling);

    pMenu->MoveToRect(&kMenuRect, FALSE);
    MoveTo(ItemCentre(*pMenu, 2));
    CHeadlessDisplay::Wheel(120);
    Pump();
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 0.0f);
    for (int i = 0; i < 20; ++i) {
        CHeadlessDisplay::Wheel(-120);
        Pump();
    }
    const float fBottom = layout.m_fScrollBound - layout.m_rcViewport.Height;
    EXPECT_GT(fBottom, 0.0f);
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, fBottom);
    EXPECT_FALSE(layout.m_bCanScrollDown);
    EXPECT_TRUE(layout.m_bCanScrollUp);
}

TEST_F(AnimMenuHostTest, WithoutScaleWithSizeTheFontsKeepTheirSizeWhilePaddingsFollowTheScale)
{
    for (const int nScaleWithSize : {1, 0}) {
        CMorvexAnimMenu* pMenu = AddMenu(Table("CC"));
        ASSERT_NE(pMenu, nullptr);
        SetStyleValue(*pMenu, "ScaleWithSize", nScaleWithSize);
        pMenu->ApplyStyle();
        pMenu->SetKeepAspect(TRUE);
        pMenu->MoveToRect(RECT{0, 0, 200, 300}, FALSE);
        const CAnimMenuLayoutParams& layout = pMenu->GetLayoutParams();
        const float fFont = layout.GetCaptionFontSize();
        const float fPadding = layout.m_fItemPadding;
        const float fFrame = layout.m_fBorderWidth;
        pMenu->MoveToRect(RECT{0, 0, 400, 600}, FALSE);
        EXPECT_FLOAT_EQ(layout.m_fScale, 2.0f);
        EXPECT_FLOAT_EQ(layout.m_fItemPadding, 2.0f * fPadding);
        EXPECT_FLOAT_EQ(layout.m_fButtonHeight, 2.0f * 16.0f);
        const float fGrows = nScaleWithSize != 0 ? 2.0f : 1.0f;
        EXPECT_NEAR(layout.GetCaptionFontSize(), fGrows * fFont, 0.01f) << nScaleWithSize;
        EXPECT_FLOAT_EQ(layout.m_fBorderWidth, fGrows * fFrame) << nScaleWithSize;
    }
}

TEST_F(AnimMenuHostTest, APressDraggedOffItsItemPostsNothingYetTheItemBecomesTheSelectedOne)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("CCCC"));
    ASSERT_NE(pMenu, nullptr);
    PressAt(ItemCentre(*pMenu, 1));
    EXPECT_EQ(pMenu->GetPressedIndex(), 1);
    MoveTo(ItemCentre(*pMenu, 3));
    ReleaseAt(ItemCentre(*pMenu, 3));
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(pMenu->GetPressedIndex(), -1);
    EXPECT_EQ(pMenu->GetReleasedIndex(), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pMenu->GetItem(i)->m_bSelected, i == 1) << i;

    PressAt(ItemCentre(*pMenu, 2));
    ReleaseAt(ItemCentre(*pMenu, 2));
    const auto picks = Picks();
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].wParam, 2u);
    EXPECT_EQ(picks[0].lParam, reinterpret_cast<LPARAM>(pMenu));
    EXPECT_FALSE(pMenu->GetItem(1)->m_bSelected);
    EXPECT_TRUE(pMenu->GetItem(2)->m_bSelected);
}

TEST_F(AnimMenuHostTest, ReleasingOnACheckedRadioItemPostsNothingAndCheckItemsToggle)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("RrK"));
    ASSERT_NE(pMenu, nullptr);
    auto click = [&](int i) {
        PressAt(ItemCentre(*pMenu, i));
        ReleaseAt(ItemCentre(*pMenu, i));
    };
    click(1);
    EXPECT_TRUE(Picks().empty());
    EXPECT_FALSE(pMenu->GetItem(0)->m_bChecked);
    EXPECT_TRUE(pMenu->GetItem(1)->m_bChecked);

    click(0);
    click(2);
    const auto picks = Picks();
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].wParam, 0u);
    EXPECT_EQ(picks[1].wParam, 2u);
    EXPECT_TRUE(pMenu->GetItem(0)->m_bChecked);
    EXPECT_FALSE(pMenu->GetItem(1)->m_bChecked);
    EXPECT_TRUE(pMenu->GetItem(2)->m_bChecked);
}

TEST_F(AnimMenuHostTest, APressOnTheUpButtonAtTheTopIsAnItemPressWithoutCaptureOrTimer)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("CCCCCCCCCCCC"));
    ASSERT_NE(pMenu, nullptr);
    const CAnimMenuLayoutParams& layout = pMenu->GetLayoutParams();
    ASSERT_TRUE(layout.m_bScrolling);
    ASSERT_FALSE(layout.m_bCanScrollUp);
    PressAt(CentreOf(*pMenu, layout.m_rcUpPixels));
    EXPECT_FALSE(pMenu->IsCapturingMouse());
    EXPECT_FALSE(pMenu->IsTimerRunning());
    EXPECT_FALSE(pMenu->IsUpPressed());
    // The point lies outside the viewport: no item is pressed.
    EXPECT_EQ(pMenu->GetPressedIndex(), -1);
    ReleaseAt(CentreOf(*pMenu, layout.m_rcUpPixels));
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 0.0f);
}

TEST_F(AnimMenuHostTest, AHeldScrollButtonScrollsFiveAtOnceAgainAfter50MsThenEveryRepeatPeriod)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("CCCCCCCCCCCC"));
    ASSERT_NE(pMenu, nullptr);
    const CAnimMenuLayoutParams& layout = pMenu->GetLayoutParams();
    ASSERT_EQ(layout.m_nScrollRepeat, 40);
    const POINT down = CentreOf(*pMenu, layout.m_rcDownPixels);
    PressAt(down);
    EXPECT_TRUE(pMenu->IsCapturingMouse());
    EXPECT_TRUE(pMenu->IsDownPressed());
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 5.0f);
    Advance(49);
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 5.0f);
    Advance(1);
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 10.0f);
    EXPECT_EQ(pMenu->GetTimerId(), CMorvexAnimMenu::kRepeatTimer);
    Advance(39);
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 10.0f);
    Advance(1);
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 15.0f);
    Advance(40);
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 20.0f);
    ReleaseAt(down);
    EXPECT_FALSE(pMenu->IsCapturingMouse());
    Advance(40);
    Advance(40);
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 20.0f);
    EXPECT_FALSE(pMenu->IsTimerRunning());
}

TEST_F(AnimMenuHostTest, TheFirstMouseMoveAfterANavigationKeyIsIgnored)
{
    const struct {
        int vk;
        int nHotAfter;   // -2: as before the key
    } keys[] = {{VK_HOME, 0}, {VK_END, 11}, {VK_UP, -2}, {VK_DOWN, -2}, {VK_RETURN, -2}, {VK_SPACE, -2}};
    LONG nLeft = 10;
    for (const auto& key : keys) {
        // Side by side: the pointer reaches each menu.
        CMorvexAnimMenu* pMenu = AddMenu(Table("CCCCCCCCCCCC"), RECT{nLeft, 20, nLeft + 100, 320});
        nLeft += 105;
        ASSERT_NE(pMenu, nullptr);
        MoveTo(ItemCentre(*pMenu, 2));
        ASSERT_EQ(pMenu->GetHotIndex(), 2);
        Key(*pMenu, key.vk);
        const int nHot = pMenu->GetHotIndex();
        if (key.nHotAfter >= 0) {
            EXPECT_EQ(nHot, key.nHotAfter) << key.vk;
        }
        POINT other = ItemCentre(*pMenu, 5);
        MoveTo(other);
        EXPECT_EQ(pMenu->GetHotIndex(), nHot) << key.vk;
        ++other.y;
        MoveTo(other);
        EXPECT_EQ(pMenu->GetHotIndex(), 5) << key.vk;
        if (key.vk == VK_RETURN || key.vk == VK_SPACE) {
            EXPECT_EQ(Picks().size(), 1u) << key.vk;
        }
        spy_->log.clear();
    }
}

TEST_F(AnimMenuHostTest, WithoutItemsTheNavigationKeysGoOnToTheBase)
{
    CMorvexAnimMenu* pEmpty = AddMenu({});
    CMorvexAnimMenu* pFilled = AddMenu(Table("CC"));
    ASSERT_NE(pEmpty, nullptr);
    ASSERT_NE(pFilled, nullptr);
    for (const int vk : {VK_RETURN, VK_SPACE, VK_HOME, VK_END, VK_UP, VK_DOWN}) {
        MSG empty{pEmpty->GetSafeHwnd(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {0, 0}};
        MSG filled{pFilled->GetSafeHwnd(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {0, 0}};
        EXPECT_FALSE(pEmpty->PreTranslateMessage(&empty)) << vk;
        EXPECT_TRUE(pFilled->PreTranslateMessage(&filled)) << vk;
    }
}

TEST_F(AnimMenuHostTest, ASlideMovesTheItemsOutAndBackItemAfterItemAndEndsWithAMessage)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("CCCC"));
    ASSERT_NE(pMenu, nullptr);
    const CAnimMenuLayoutParams& layout = pMenu->GetLayoutParams();
    const float fLeft = layout.m_rcViewport.X;
    const float W = layout.m_fSlideDistance;
    auto offset = [&](int i) { return pMenu->GetItem(i)->m_rcBackground.X - fLeft; };

    const struct {
        int nState;
        int nEnd;
        float fEnd;
    } slides[] = {{CAnimMenuLayoutParams::kOutToLeft, CAnimMenuLayoutParams::kOutLeft, -W},
                  {CAnimMenuLayoutParams::kInFromLeft, CAnimMenuLayoutParams::kShown, 0.0f},
                  {CAnimMenuLayoutParams::kOutToRight, CAnimMenuLayoutParams::kOutRight, W},
                  {CAnimMenuLayoutParams::kInFromRight, CAnimMenuLayoutParams::kShown, 0.0f}};
    for (const auto& slide : slides) {
        spy_->log.clear();
        pMenu->StartSlide(slide.nState);
        EXPECT_TRUE(pMenu->IsTimerRunning());
        int nTicks = 0;
        bool bStaggered = false;
        while (spy_->Of(WM_CTRL_SLIDE_DONE).empty() && nTicks < 100) {
            Advance(CMorvexAnimMenu::kSlidePeriod);
            ++nTicks;
            // Each item trails the one above it.
            const float fFirst = std::fabs(offset(0) - slide.fEnd);
            const float fLast = std::fabs(offset(3) - slide.fEnd);
            EXPECT_LE(fFirst, fLast) << slide.nState << " tick " << nTicks;
            bStaggered = bStaggered || fFirst < fLast;
        }
        EXPECT_TRUE(bStaggered) << slide.nState;
        const auto done = spy_->Of(WM_CTRL_SLIDE_DONE);
        ASSERT_EQ(done.size(), 1u) << slide.nState;
        EXPECT_EQ(done[0].wParam, static_cast<WPARAM>(slide.nEnd));
        EXPECT_EQ(done[0].lParam, reinterpret_cast<LPARAM>(pMenu));
        EXPECT_EQ(layout.m_nSlideState, slide.nEnd);
        EXPECT_FALSE(pMenu->IsTimerRunning());
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(offset(i), slide.fEnd) << slide.nState << " item " << i;
    }
}

TEST_F(AnimMenuHostTest, DrawsTheSelectedItemsPanelAndTheSeparatorLine)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("CSC"));
    ASSERT_NE(pMenu, nullptr);
    PressAt(ItemCentre(*pMenu, 2));
    ReleaseAt(ItemCentre(*pMenu, 2));
    MoveTo(POINT{400, 400});
    Paint();
    const auto shot = Render("animmenu_selected.png");
    const RECT& at = pMenu->GetLayoutParams().m_rcWindow;
    const RECT& plain = pMenu->GetItem(0)->m_rcHit1;
    const RECT& selected = pMenu->GetItem(2)->m_rcHit1;
    // Left of the icon column, where no text or picture lies.
    auto probe = [&](const RECT& hit) {
        return shot->At(at.left + hit.left + 2, at.top + (hit.top + hit.bottom) / 2);
    };
    EXPECT_TRUE(Near(probe(selected), RGB(0xD6, 0xE4, 0xF5), 6));
    EXPECT_FALSE(Near(probe(plain), RGB(0xD6, 0xE4, 0xF5), 6));
    const CMorvexAnimMenuItem& line = *pMenu->GetItem(1);
    const COLORREF separator = shot->At(at.left + static_cast<int>(line.m_size.X + line.m_size.Width / 2),
                                        at.top + static_cast<int>(line.m_size.Y));
    EXPECT_TRUE(Near(separator, RGB(0xC3, 0xCA, 0xD4), 12));
}

TEST_F(AnimMenuHostTest, ANewStyleKeepsTheMenuLaidOutAtItsRectangle)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("CCCCCCCC"), RECT{20, 20, 220, 170});
    ASSERT_NE(pMenu, nullptr);
    const CAnimMenuLayoutParams& layout = pMenu->GetLayoutParams();
    ASSERT_TRUE(layout.m_bScrolling);
    SetStyleValue(*pMenu, "ItemSpacing", 2.0f);
    pMenu->ApplyStyle();
    // Not the style's 300 design pixels: the 150 the window has.
    EXPECT_FLOAT_EQ(layout.m_rcPanel.Height, 150.0f);
    EXPECT_TRUE(layout.m_bScrolling);
    EXPECT_LT(layout.m_rcViewport.Y + layout.m_rcViewport.Height, 150.0f);
}

TEST_F(AnimMenuHostTest, ScrollingDuringASlideInEndsTheSlideAtOnceWithoutAMessage)
{
    CMorvexAnimMenu* pMenu = AddMenu(Table("CCCCCCCCCCCC"), kMenuRect, CAnimMenuLayoutParams::kOutLeft);
    ASSERT_NE(pMenu, nullptr);
    const CAnimMenuLayoutParams& layout = pMenu->GetLayoutParams();
    pMenu->StartSlide(CAnimMenuLayoutParams::kInFromLeft);
    Advance(CMorvexAnimMenu::kSlidePeriod);
    ASSERT_EQ(layout.m_nSlideState, CAnimMenuLayoutParams::kInFromLeft);
    MoveTo(POINT{kMenuRect.left + 100, kMenuRect.top + 150});
    CHeadlessDisplay::Wheel(-120);
    Pump();
    EXPECT_EQ(layout.m_nSlideState, CAnimMenuLayoutParams::kShown);
    EXPECT_FLOAT_EQ(layout.m_fScrollOffset, 25.0f);
    EXPECT_FALSE(pMenu->IsTimerRunning());
    for (int i = 0; i < 10; ++i)
        Advance(CMorvexAnimMenu::kSlidePeriod);
    EXPECT_TRUE(spy_->Of(WM_CTRL_SLIDE_DONE).empty());
    for (int i = 0; i < pMenu->GetItemCount(); ++i)
        EXPECT_FLOAT_EQ(pMenu->GetItem(i)->m_rcBackground.X, layout.m_rcViewport.X) << i;
}

}  // namespace
