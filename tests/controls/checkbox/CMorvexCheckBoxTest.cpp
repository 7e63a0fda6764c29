// The check box in the dashboard host: what a click and the keys do to it
// and what its notification target hears, the looks it shows, and where
// its caption and picture land, as numbers and in its pixels.

#include "tests/controls/checkbox/CheckBoxHostTest.h"

#include "config/controls/CMOMVX_Controls.h"
#include "controls/checkbox/CMCS_CheckBox.h"
#include "controls/checkbox/CMCTheme_CheckBox.h"
#include "controls/drawing/ControlDrawing.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::CheckBoxHostTest;
using testsupport::CSpyHostWnd;
using testsupport::IsDark;
using testsupport::IsLight;

// 120 x 24 fitted with its aspect into 360 x 48: drawn 240 x 48 (scale 2)
// in the middle, 60 pixels of window on either side.
constexpr RECT kWide{40, 40, 400, 88};
// At the design size.
constexpr RECT kDesign{40, 120, 160, 144};

TEST_F(CheckBoxHostTest, IsMadeThroughTheRegistriesWithItsStyleAndPictures)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(testsupport::kCheckBoxTypeId), RUNTIME_CLASS(CMorvexCheckBox));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(testsupport::kCheckBoxTypeId), RUNTIME_CLASS(CMCS_CheckBox));

    // Before configuration: the runtime class's design size.
    std::unique_ptr<CObject> pMade(RUNTIME_CLASS(CMorvexCheckBox)->CreateObject());
    auto* pBare = dynamic_cast<CMorvexCheckBox*>(pMade.get());
    ASSERT_NE(pBare, nullptr);
    EXPECT_EQ(pBare->GetDesignWidth(), 100.0f);
    EXPECT_EQ(pBare->GetDesignHeight(), 20.0f);
    EXPECT_TRUE(pBare->GetCaption().IsEmpty());
    EXPECT_FALSE(pBare->IsChecked());

    CMorvexCheckBox* pBox = AddCheckBox(kDesign);
    ASSERT_NE(pBox, nullptr);
    EXPECT_NE(dynamic_cast<CMCS_CheckBox*>(pBox->GetSettings()), nullptr);
    EXPECT_EQ(pBox->GetSettings()->m_nThemeId, 0);
    EXPECT_EQ(pBox->GetThemeClass(0), RUNTIME_CLASS(CMCTheme_CheckBox));
    EXPECT_EQ(pBox->GetThemeClass(104), RUNTIME_CLASS(CMCTheme_CheckBox_RavazIvid));
    EXPECT_EQ(pBox->GetThemeClass(7), nullptr);
    ASSERT_NE(pBox->GetProvider(), nullptr);
    EXPECT_STREQ(pBox->GetProvider()->GetRuntimeClass()->m_lpszClassName, "CMCTheme_CheckBox");
    const CMOMVX_ControlStyle* pStyle = pBox->GetControlStyle();
    ASSERT_NE(pStyle, nullptr);
    EXPECT_STREQ(pStyle->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleCheckBox");
    EXPECT_EQ(pBox->GetDesignWidth(), static_cast<float>(pStyle->GetDesignWidth()));
    EXPECT_EQ(pBox->GetDesignHeight(), static_cast<float>(pStyle->GetDesignHeight()));
    ASSERT_NE(pBox->GetUncheckedImage(), nullptr);
    ASSERT_NE(pBox->GetCheckedImage(), nullptr);
    EXPECT_EQ(pBox->GetLayoutParams().m_rcPicture.Width, 16.0f);
    EXPECT_EQ(pBox->GetLayoutParams().m_rcPicture.Height, 16.0f);
    for (CheckBoxState state :
         {CheckBoxState::Normal, CheckBoxState::Hover, CheckBoxState::Pressed, CheckBoxState::Disabled}) {
        Gdiplus::Bitmap* pImage = pBox->GetStateImage(state);
        ASSERT_NE(pImage, nullptr);
        EXPECT_EQ(pImage->GetWidth(), 120u);
        EXPECT_EQ(pImage->GetHeight(), 24u);
    }
}

TEST_F(CheckBoxHostTest, ThePicturesAreAnEmptyAndACrossedBox)
{
    std::unique_ptr<Gdiplus::Bitmap> pEmpty(LoadBitmapFromResource(IDR_CHECKBOX_UNCHECKED_PNG, "PNG"));
    std::unique_ptr<Gdiplus::Bitmap> pCrossed(LoadBitmapFromResource(IDR_CHECKBOX_CHECKED_PNG, "PNG"));
    ASSERT_NE(pEmpty, nullptr);
    ASSERT_NE(pCrossed, nullptr);
    for (Gdiplus::Bitmap* pPicture : {pEmpty.get(), pCrossed.get()}) {
        ASSERT_EQ(pPicture->GetWidth(), 16u);
        ASSERT_EQ(pPicture->GetHeight(), 16u);
    }
    const auto at = [](Gdiplus::Bitmap& picture, int x, int y) {
        Gdiplus::Color c;
        picture.GetPixel(x, y, &c);
        return c;
    };
    const auto dark = [](Gdiplus::Color c) { return c.GetA() == 255 && c.GetR() < 0x70 && c.GetG() < 0x80; };
    const auto white = [](Gdiplus::Color c) { return c.GetValue() == 0xFFFFFFFF; };
    for (Gdiplus::Bitmap* pPicture : {pEmpty.get(), pCrossed.get()}) {
        // One clear pixel all round, then the one-pixel dark border.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(at(*pPicture, i, 0).GetA(), 0) << i;
            EXPECT_EQ(at(*pPicture, 15, i).GetA(), 0) << i;
        }
        for (int i = 1; i <= 14; ++i) {
            EXPECT_TRUE(dark(at(*pPicture, i, 1))) << i;
            EXPECT_TRUE(dark(at(*pPicture, 1, i))) << i;
            EXPECT_TRUE(dark(at(*pPicture, i, 14))) << i;
            EXPECT_TRUE(dark(at(*pPicture, 14, i))) << i;
        }
        // White inside the border, clear of the cross.
        EXPECT_TRUE(white(at(*pPicture, 2, 2)));
        EXPECT_TRUE(white(at(*pPicture, 7, 2)));
    }
    int emptyDark = 0;
    for (int y = 2; y <= 13; ++y) {
        for (int x = 2; x <= 13; ++x)
            emptyDark += dark(at(*pEmpty, x, y)) ? 1 : 0;
    }
    EXPECT_EQ(emptyDark, 0);
    // Both diagonals of the cross, more than a pixel wide.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{6, 5}, std::pair{10, 10}, std::pair{10, 5},
                               std::pair{5, 10}, std::pair{7, 8}, std::pair{8, 7}}) {
        EXPECT_TRUE(dark(at(*pCrossed, x, y))) << x << "," << y;
    }
}

// --- The mouse ----------------------------------------------------------------------------

enum class Where {
    Inside,    // on the drawn check box
    Beside,    // in its window, left of the drawn check box
    Outside,   // on the host, off the window
};
enum class Act { Press, Move, Release };
struct MouseStep {
    Act act;
    Where where;
};

TEST_F(CheckBoxHostTest, AClickTogglesOnlyWhenItWentDownAndUpOnTheDrawnCheckBox)
{
    struct Case {
        const char* name;
        std::vector<MouseStep> steps;
        int toggles;
    };
    using enum Act;
    using enum Where;
    const Case cases[] = {
        {"pressed and released on it", {{Press, Inside}, {Release, Inside}}, 1},
        {"twice", {{Press, Inside}, {Release, Inside}, {Press, Inside}, {Release, Inside}}, 2},
        {"released off the window", {{Press, Inside}, {Move, Outside}, {Release, Outside}}, 0},
        {"left the window and came back", {{Press, Inside}, {Move, Outside}, {Move, Inside}, {Release, Inside}}, 0},
        {"released beside it in its window", {{Press, Inside}, {Move, Beside}, {Release, Beside}}, 0},
        {"moved beside it and back", {{Press, Inside}, {Move, Beside}, {Move, Inside}, {Release, Inside}}, 0},
        {"pressed beside it, released on it", {{Press, Beside}, {Move, Inside}, {Release, Inside}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        MoveTo(POINT{600, 400});
        CMorvexCheckBox* pBox = AddCheckBox(kWide, true);
        ASSERT_NE(pBox, nullptr);
        ASSERT_EQ(pBox->GetLayoutParams().m_nDrawWidth, 240);
        const POINT points[] = {DrawnCentre(*pBox), POINT{kWide.left + 20, kWide.top + 24}, POINT{500, 300}};
        for (const MouseStep& step : c.steps) {
            const POINT at = points[static_cast<int>(step.where)];
            if (step.act == Press)
                PressAt(at);
            else if (step.act == Move)
                MoveTo(at);
            else
                ReleaseAt(at);
        }
        MoveTo(POINT{600, 400});

        const bool bChecked = c.toggles % 2 == 1;
        EXPECT_EQ(pBox->IsChecked() != FALSE, bChecked);
        // Posted to the parent, one per toggle, with the state it left.
        const std::vector<CSpyHostWnd::Logged> clicks = Clicks();
        ASSERT_EQ(static_cast<int>(clicks.size()), c.toggles);
        for (size_t i = 0; i < clicks.size(); ++i) {
            EXPECT_EQ(clicks[i].wParam, reinterpret_cast<WPARAM>(pBox));
            EXPECT_EQ(clicks[i].lParam, i % 2 == 0 ? 1 : 0);
            EXPECT_FALSE(clicks[i].sent);
        }
        // The host was asked to repaint and the screen shows the cross.
        const auto pShown = Screenshot("click.png");
        const COLORREF centre = pShown->At(PictureCentre(*pBox).x, PictureCentre(*pBox).y);
        EXPECT_EQ(IsDark(centre), bChecked) << std::hex << centre;
        if (!bChecked) {
            EXPECT_TRUE(IsLight(centre)) << std::hex << centre;
        }
    }
}

TEST_F(CheckBoxHostTest, TheNotificationGoesToThePopupOwnerWhenThereIsOne)
{
    CSpyHostWnd owner;
    ASSERT_TRUE(owner.CreateHost(nullptr, RECT{700, 40, 760, 100}, FALSE));
    CMorvexCheckBox* pBox = AddCheckBox(kDesign);
    ASSERT_NE(pBox, nullptr);
    pBox->SetPopupOwner(&owner);
    PressAt(DrawnCentre(*pBox));
    ReleaseAt(DrawnCentre(*pBox));
    EXPECT_TRUE(Clicks().empty());
    const std::vector<CSpyHostWnd::Logged> clicks = owner.Of(WM_CTRL_BUTTON_CLICKED);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].wParam, reinterpret_cast<WPARAM>(pBox));
    EXPECT_EQ(clicks[0].lParam, 1);
    EXPECT_FALSE(clicks[0].sent);
}

// --- The keys -------------------------------------------------------------------------------

struct KeyStep {
    int vk;          // 0: move the focus (down: to the other check box, up: back)
    bool down;
};

TEST_F(CheckBoxHostTest, AKeyTogglesOnlyOnTheReleaseOfItsOwnPress)
{
    struct Case {
        const char* name;
        std::vector<KeyStep> steps;
        int toggles;
    };
    const Case cases[] = {
        {"space released without its press", {{VK_SPACE, false}}, 0},
        {"enter released without its press", {{VK_RETURN, false}}, 0},
        {"space pressed and released", {{VK_SPACE, true}, {VK_SPACE, false}}, 1},
        {"enter pressed and released", {{VK_RETURN, true}, {VK_RETURN, false}}, 1},
        {"space held, repeating", {{VK_SPACE, true}, {VK_SPACE, true}, {VK_SPACE, true}, {VK_SPACE, false}}, 1},
        {"enter released while space is held", {{VK_SPACE, true}, {VK_RETURN, false}, {VK_SPACE, false}}, 1},
        {"enter pressed on another control", {{0, true}, {VK_RETURN, true}, {0, false}, {VK_RETURN, false}}, 0},
        {"the focus left while space was held", {{VK_SPACE, true}, {0, true}, {0, false}, {VK_SPACE, false}}, 0},
        {"other keys", {{'A', true}, {'A', false}, {VK_TAB, true}, {VK_TAB, false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexCheckBox* pOther = AddCheckBox(RECT{40, 200, 160, 224});
        CMorvexCheckBox* pBox = AddCheckBox(kDesign);
        ASSERT_NE(pBox, nullptr);
        ASSERT_NE(pOther, nullptr);
        pBox->SetFocus();
        Pump();
        ASSERT_EQ(::GetFocus(), pBox->GetSafeHwnd());
        for (const KeyStep& step : c.steps) {
            if (step.vk == 0) {
                (step.down ? pOther : pBox)->SetFocus();
                Pump();
            } else {
                KeyEvent(step.vk, step.down);
            }
        }
        EXPECT_EQ(pBox->IsChecked() != FALSE, c.toggles % 2 == 1);
        EXPECT_FALSE(pOther->IsChecked());
        const std::vector<CSpyHostWnd::Logged> clicks = Clicks();
        ASSERT_EQ(static_cast<int>(clicks.size()), c.toggles);
        for (const CSpyHostWnd::Logged& click : clicks) {
            EXPECT_EQ(click.wParam, reinterpret_cast<WPARAM>(pBox));
            EXPECT_EQ(click.lParam, 1);
        }
        EXPECT_EQ(pBox->GetKeyDown(), 0u);
    }
}

TEST_F(CheckBoxHostTest, HeldSpaceShowsThePressedLookWithThePointerAwayAndItsReleaseTogglesOnce)
{
    CMorvexCheckBox* pBox = AddCheckBox(kDesign);
    ASSERT_NE(pBox, nullptr);
    MoveTo(POINT{600, 400});
    pBox->SetFocus();
    Pump();
    // A spot of the panel's ground, clear of caption and picture.
    const CCheckBoxLayoutParams& layout = pBox->GetLayoutParams();
    const int gx = layout.m_nDrawWidth - 8;
    const int gy = layout.m_nDrawHeight / 2;
    const POINT ground = DrawnAt(*pBox, static_cast<float>(gx), static_cast<float>(gy));
    const COLORREF normal = StatePixel(*pBox, CheckBoxState::Normal, gx, gy);
    const COLORREF pressed = StatePixel(*pBox, CheckBoxState::Pressed, gx, gy);
    ASSERT_FALSE(Near(normal, pressed, 6)) << std::hex << normal << " " << pressed;
    EXPECT_TRUE(Near(Screenshot("space_before.png")->At(ground.x, ground.y), normal));

    KeyEvent(VK_SPACE, true);
    KeyEvent(VK_SPACE, true);   // a repeat
    EXPECT_EQ(pBox->GetShownState(), CheckBoxState::Pressed);
    // On the screen without anyone repainting by hand.
    EXPECT_TRUE(Near(Screenshot("space_held.png")->At(ground.x, ground.y), pressed));
    // The pointer coming over it and going again keeps the pressed look.
    MoveTo(DrawnCentre(*pBox));
    EXPECT_EQ(pBox->GetShownState(), CheckBoxState::Pressed);
    MoveTo(POINT{600, 400});
    EXPECT_TRUE(Near(Render("space_held_away.png")->At(ground.x, ground.y), pressed));
    EXPECT_TRUE(Clicks().empty());
    EXPECT_FALSE(pBox->IsChecked());

    KeyEvent(VK_SPACE, false);
    EXPECT_TRUE(pBox->IsChecked());
    const std::vector<CSpyHostWnd::Logged> clicks = Clicks();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].message, WM_CTRL_BUTTON_CLICKED);
    EXPECT_EQ(clicks[0].lParam, 1);
    EXPECT_FALSE(clicks[0].sent);
    const auto pAfter = Screenshot("space_released.png");
    EXPECT_TRUE(Near(pAfter->At(ground.x, ground.y), normal));
    EXPECT_TRUE(IsDark(pAfter->At(PictureCentre(*pBox).x, PictureCentre(*pBox).y)));
}

TEST_F(CheckBoxHostTest, NotUsableItShowsTheDisabledLookIgnoresInputAndPassesTheFocusOn)
{
    CMorvexCheckBox* pBox = AddCheckBox(kDesign);
    ASSERT_NE(pBox, nullptr);
    pBox->SetFocusable(FALSE);
    const int gx = pBox->GetLayoutParams().m_nDrawWidth - 8;
    const int gy = pBox->GetLayoutParams().m_nDrawHeight / 2;
    const POINT ground = DrawnAt(*pBox, static_cast<float>(gx), static_cast<float>(gy));
    const COLORREF disabled = StatePixel(*pBox, CheckBoxState::Disabled, gx, gy);
    ASSERT_FALSE(Near(disabled, StatePixel(*pBox, CheckBoxState::Hover, gx, gy), 6));
    ASSERT_FALSE(Near(disabled, StatePixel(*pBox, CheckBoxState::Pressed, gx, gy), 6));

    MoveTo(DrawnCentre(*pBox));
    EXPECT_TRUE(Near(Render("disabled_hover.png")->At(ground.x, ground.y), disabled));
    PressAt(DrawnCentre(*pBox));
    EXPECT_TRUE(Near(Render("disabled_pressed.png")->At(ground.x, ground.y), disabled));
    ReleaseAt(DrawnCentre(*pBox));
    EXPECT_FALSE(pBox->IsChecked());

    // The focus moves on: forward, and backward with Shift held.
    pBox->SetFocus();
    Pump();
    host_->SetFocus();
    Pump();
    KeyEvent(VK_SHIFT, true);
    pBox->SetFocus();
    Pump();
    KeyEvent(VK_SHIFT, false);
    const std::vector<CSpyHostWnd::Logged> moves = spy_->Of(WM_NEXTDLGCTL);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].wParam, 0u);
    EXPECT_EQ(moves[1].wParam, 1u);
    for (const CSpyHostWnd::Logged& move : moves) {
        EXPECT_EQ(move.lParam, 0);
        EXPECT_FALSE(move.sent);
    }
    // Keys that reach it anyway change nothing.
    KeyEvent(VK_SPACE, true);
    KeyEvent(VK_SPACE, false);
    EXPECT_FALSE(pBox->IsChecked());
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(Near(Screenshot("disabled.png")->At(ground.x, ground.y), disabled));
}

TEST_F(CheckBoxHostTest, WithTheFocusAnOutlineRunsRoundTheWholePanel)
{
    CMorvexCheckBox* pBox = AddCheckBox(kDesign);
    ASSERT_NE(pBox, nullptr);
    const int w = pBox->GetLayoutParams().m_nDrawWidth;
    const int h = pBox->GetLayoutParams().m_nDrawHeight;
    // The middle of each side's edge pixels.
    const POINT edges[] = {DrawnAt(*pBox, w / 2.0f, 0), DrawnAt(*pBox, w / 2.0f, h - 1.0f),
                           DrawnAt(*pBox, 0, h / 2.0f), DrawnAt(*pBox, w - 1.0f, h / 2.0f)};
    const COLORREF outline = RGB(0x55, 0x55, 0x55);
    const auto pBefore = Render("unfocused.png");
    pBox->SetFocus();
    Pump();
    const auto pFocused = Screenshot("focused.png");
    for (const POINT& edge : edges) {
        SCOPED_TRACE(testing::Message() << edge.x << "," << edge.y);
        EXPECT_FALSE(Near(pBefore->At(edge.x, edge.y), outline, 0x18));
        EXPECT_TRUE(Near(pFocused->At(edge.x, edge.y), outline, 0x18)) << std::hex << pFocused->At(edge.x, edge.y);
    }
}

// --- Geometry ---------------------------------------------------------------------------------

// The first column, from the left of the drawn check box, whose pixel in
// the row is dark; -1 for none.
int FirstDarkColumn(const testsupport::PngPixels& png, const RECT& drawn, int y)
{
    for (int x = drawn.left; x < drawn.right; ++x) {
        if (GetRValue(png.At(x, y)) < 0x90 && GetGValue(png.At(x, y)) < 0x90)
            return x;
    }
    return -1;
}
int LastDarkColumn(const testsupport::PngPixels& png, const RECT& drawn, int y)
{
    for (int x = drawn.right - 1; x >= drawn.left; --x) {
        if (GetRValue(png.At(x, y)) < 0x90 && GetGValue(png.At(x, y)) < 0x90)
            return x;
    }
    return -1;
}
RECT DrawnRect(const CMorvexCheckBox& box)
{
    const CCheckBoxLayoutParams& layout = box.GetLayoutParams();
    return RECT{layout.m_nDrawLeft, layout.m_nDrawTop, layout.m_nDrawLeft + layout.m_nDrawWidth,
                layout.m_nDrawTop + layout.m_nDrawHeight};
}

TEST_F(CheckBoxHostTest, AnEmptyCaptionBesideThePictureStillKeepsTheSpacing)
{
    for (int nArrangement : {4, 5}) {
        SCOPED_TRACE(nArrangement);
        host_->RemoveAll();
        CMorvexCheckBox* pBox = AddCheckBox(kDesign);
        ASSERT_NE(pBox, nullptr);
        SetStyleValue(*pBox, "GlyphPosition", nArrangement);
        SetStyleValue(*pBox, "HorzAlignment", 2);
        SetStyleValue(*pBox, "GlyphTextGap", 6.0f);
        pBox->ApplyStyle();
        pBox->SetText("");
        const CCheckBoxLayoutParams& layout = pBox->GetLayoutParams();
        EXPECT_FLOAT_EQ(layout.m_fSpacing, 6.0f);
        EXPECT_FLOAT_EQ(layout.m_blockSize.Width, 16.0f + 6.0f);
        EXPECT_FLOAT_EQ(layout.m_blockSize.Height, 16.0f);
        EXPECT_FLOAT_EQ(layout.m_rcPicture.X, nArrangement == 4 ? 0.0f : 6.0f);
        EXPECT_FLOAT_EQ(layout.m_rcCaption.X, nArrangement == 4 ? 22.0f : 0.0f);
        // The block of 22 centred in 120 starts at 49; the picture's border
        // one clear pixel into the picture.
        EXPECT_FLOAT_EQ(layout.GetBlockPosition().X, 49.0f);
        const auto pShot = Render("empty_caption.png");
        const RECT drawn = DrawnRect(*pBox);
        const int y = PictureCentre(*pBox).y;
        EXPECT_EQ(FirstDarkColumn(*pShot, drawn, y), drawn.left + 49 + (nArrangement == 4 ? 0 : 6) + 1);
    }
}

TEST_F(CheckBoxHostTest, LeftAndRightAlignmentKeepTheUnscaledSpacingFromTheFrame)
{
    struct Case {
        int nAlignment;
        int nArrangement;
    };
    for (const Case& c : {Case{1, 4}, Case{3, 5}}) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.nAlignment);
        host_->RemoveAll();
        // Twice the design size, aspect kept: every scaled value doubles.
        CMorvexCheckBox* pBox = AddCheckBox(RECT{40, 40, 280, 88}, true);
        ASSERT_NE(pBox, nullptr);
        SetStyleValue(*pBox, "HorzAlignment", c.nAlignment);
        SetStyleValue(*pBox, "GlyphPosition", c.nArrangement);
        SetStyleValue(*pBox, "GlyphTextGap", 5.0f);
        SetStyleValue(*pBox, "BorderWidth", 1.0f);
        SetStyleValue(*pBox, "ScaleWithSize", 1);
        pBox->ApplyStyle();
        const CCheckBoxLayoutParams& layout = pBox->GetLayoutParams();
        ASSERT_FLOAT_EQ(layout.m_fScale, 2.0f);
        ASSERT_EQ(layout.m_nDrawWidth, 240);
        EXPECT_FLOAT_EQ(layout.m_fFrameWidth, 2.0f);
        // Between caption and picture the spacing is scaled...
        EXPECT_FLOAT_EQ(layout.m_fSpacing, 10.0f);
        EXPECT_NEAR(std::abs(layout.m_rcCaption.X - layout.m_rcPicture.X), 16.0f + 10.0f,
                    c.nArrangement == 4 ? 0.01f : layout.m_rcCaption.Width);
        // ...from the frame it is not: 2 + 5 from either side.
        const float fLeft = layout.GetBlockPosition().X;
        const auto pShot = Render("alignment.png");
        const RECT drawn = DrawnRect(*pBox);
        const int y = PictureCentre(*pBox).y;
        if (c.nAlignment == 1) {
            EXPECT_NEAR(fLeft, 7.0f, 0.01f);
            EXPECT_EQ(FirstDarkColumn(*pShot, drawn, y), drawn.left + 7 + 1);
        } else {
            EXPECT_NEAR(fLeft + layout.m_blockSize.Width, 240.0f - 7.0f, 0.01f);
            // Drawn on whole pixels, the picture ends within a pixel of it;
            // its border is one clear pixel inside the picture.
            const Gdiplus::RectF picture = layout.GetPicturePixels();
            EXPECT_NEAR(picture.X + picture.Width, 233.0f, 1.0f);
            EXPECT_EQ(LastDarkColumn(*pShot, drawn, y), drawn.left + static_cast<int>(picture.X + picture.Width) - 2);
        }
    }
}

TEST_F(CheckBoxHostTest, AMissingPictureIsLeftOutButKeepsItsPlace)
{
    struct Case {
        const char* name;
        bool bUnchecked;
        bool bChecked;
    };
    const Case cases[] = {
        {"no empty box", false, true},
        {"no crossed box", true, false},
        {"neither", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        CMorvexCheckBox* pBox = AddCheckBox(kDesign);
        ASSERT_NE(pBox, nullptr);
        const CCheckBoxLayoutParams& layout = pBox->GetLayoutParams();
        ASSERT_EQ(layout.GetArrangement(), 4);
        const Gdiplus::RectF caption = layout.m_rcCaption;
        const Gdiplus::SizeF block = layout.m_blockSize;
        const RECT drawn = DrawnRect(*pBox);
        const POINT centre = PictureCentre(*pBox);
        const RECT picture{centre.x - 8, centre.y - 8, centre.x + 8, centre.y + 8};
        const auto pBoth = Render("pictures_both.png");
        const int nWithPicture = pBoth->Count(drawn, IsDark);
        ASSERT_GT(pBoth->Count(picture, IsDark), 20);

        pBox->SetCheckImages(c.bUnchecked ? LoadBitmapFromResource(IDR_CHECKBOX_UNCHECKED_PNG, "PNG") : nullptr,
                             c.bChecked ? LoadBitmapFromResource(IDR_CHECKBOX_CHECKED_PNG, "PNG") : nullptr, 16, 16);
        const bool bOne = c.bUnchecked || c.bChecked;
        EXPECT_EQ(layout.GetArrangement(), bOne ? 4 : 1);
        if (bOne) {
            // The place is kept: the caption has not moved.
            EXPECT_FLOAT_EQ(layout.m_rcCaption.X, caption.X);
            EXPECT_FLOAT_EQ(layout.m_blockSize.Width, block.Width);
        } else {
            // Both gone: one over the other, the caption in the middle.
            EXPECT_FLOAT_EQ(layout.m_blockSize.Width, std::max(caption.Width, 16.0f));
            EXPECT_FLOAT_EQ(layout.m_rcCaption.X, (layout.m_blockSize.Width - caption.Width) / 2);
        }
        // Checked or not, no picture shows; the caption does.
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(pBox->IsChecked() ? "checked" : "not checked");
            const auto pShot = Render("pictures_missing.png");
            const int nDark = pShot->Count(drawn, IsDark);
            EXPECT_GT(nDark, 20);
            EXPECT_LT(nDark, nWithPicture - 20);
            if (bOne) {
                EXPECT_EQ(pShot->Count(picture, IsDark), 0);
            } else {
                // The caption now starts where the picture stood.
                EXPECT_LT(FirstDarkColumn(*pShot, drawn, centre.y), picture.right);
            }
            pBox->Toggle();
        }
    }
}

TEST_F(CheckBoxHostTest, OnePictureForBothStatesOrItsOwnGivenBackIsKeptOnce)
{
    CMorvexCheckBox* pBox = AddCheckBox(kDesign);
    ASSERT_NE(pBox, nullptr);
    const POINT centre = PictureCentre(*pBox);
    // The same crossed box for both states: shown either way.
    Gdiplus::Bitmap* pCrossed = LoadBitmapFromResource(IDR_CHECKBOX_CHECKED_PNG, "PNG");
    ASSERT_NE(pCrossed, nullptr);
    pBox->SetCheckImages(pCrossed, pCrossed, 16, 16);
    EXPECT_NE(pBox->GetCheckedImage(), pBox->GetUncheckedImage());
    EXPECT_TRUE(IsDark(Render("same_unchecked.png")->At(centre.x, centre.y)));
    pBox->Toggle();
    EXPECT_TRUE(IsDark(Render("same_checked.png")->At(centre.x, centre.y)));
    // Its own pictures given back change nothing.
    pBox->SetCheckImages(pBox->GetUncheckedImage(), pBox->GetCheckedImage(), 16, 16);
    pBox->SetCheckedImage(pBox->GetCheckedImage(), -1, -1);
    EXPECT_TRUE(IsDark(Render("own_again.png")->At(centre.x, centre.y)));
    EXPECT_EQ(pBox->GetLayoutParams().m_rcPicture.Width, 16.0f);
    host_->RemoveAll();
}

TEST_F(CheckBoxHostTest, ScaleWithSizeDecidesOnFontFrameCornerAndShadowTheRestAlwaysScales)
{
    for (int nScale : {0, 1}) {
        SCOPED_TRACE(nScale);
        host_->RemoveAll();
        CMorvexCheckBox* pBox = AddCheckBox(RECT{40, 40, 280, 88}, true);
        ASSERT_NE(pBox, nullptr);
        SetStyleValue(*pBox, "ScaleWithSize", nScale);
        SetStyleValue(*pBox, "TextShadowOffsetX", 1.0f);
        SetStyleValue(*pBox, "TextShadowOffsetY", 1.5f);
        SetStyleValue(*pBox, "GroupOffsetX", 2.0f);
        SetStyleValue(*pBox, "GroupOffsetY", -1.0f);
        SetStyleValue(*pBox, "Value17", 3.0f);
        pBox->ApplyStyle();
        const CCheckBoxLayoutParams& layout = pBox->GetLayoutParams();
        ASSERT_FLOAT_EQ(layout.m_fScale, 2.0f);
        ASSERT_NE(layout.m_pFont, nullptr);
        const float k = nScale != 0 ? 2.0f : 1.0f;
        EXPECT_FLOAT_EQ(layout.m_pFont->GetSize(), layout.m_fBaseFontSize * k);
        EXPECT_FLOAT_EQ(layout.m_fFrameWidth, StyleFloat(*pBox, "BorderWidth") * k);
        EXPECT_FLOAT_EQ(layout.m_fCornerRadius, StyleFloat(*pBox, "CornerRadius") * k);
        EXPECT_FLOAT_EQ(layout.m_fShadowDx, 1.0f * k);
        EXPECT_FLOAT_EQ(layout.m_fShadowDy, 1.5f * k);
        EXPECT_FLOAT_EQ(layout.m_fSpacing, StyleFloat(*pBox, "GlyphTextGap") * 2.0f);
        EXPECT_FLOAT_EQ(layout.m_fGlossRadius, StyleFloat(*pBox, "GlossCornerRadius") * 2.0f);
        EXPECT_FLOAT_EQ(layout.m_fGlossInset, StyleFloat(*pBox, "GlossInset") * 2.0f);
        EXPECT_FLOAT_EQ(layout.m_fContentDx, 4.0f);
        EXPECT_FLOAT_EQ(layout.m_fContentDy, -2.0f);
        EXPECT_FLOAT_EQ(layout.m_afFurther[0], 6.0f);
        // The ring in the pixels: the frame width from the left edge.
        const auto pShot = Render("scale.png");
        const RECT drawn = DrawnRect(*pBox);
        const COLORREF ring = pShot->At(drawn.left + static_cast<int>(layout.m_fFrameWidth) - 1, drawn.top + 24);
        const COLORREF inside = pShot->At(drawn.left + static_cast<int>(layout.m_fFrameWidth) + 1, drawn.top + 24);
        EXPECT_LT(GetRValue(ring) + 0x10, GetRValue(inside)) << std::hex << ring << " " << inside;
    }
}

TEST_F(CheckBoxHostTest, TheWholeCaptionShowsAndTheSampleCaptionReplacesIt)
{
    CMorvexCheckBox* pBox = dynamic_cast<CMorvexCheckBox*>(Add(testsupport::kCheckBoxTypeId, kDesign, TRUE));
    ASSERT_NE(pBox, nullptr);
    Pump();
    EXPECT_EQ(pBox->GetCaption(), CMorvexCheckBox::kSampleCaption);
    const CCheckBoxLayoutParams& layout = pBox->GetLayoutParams();
    const Gdiplus::PointF block = layout.GetBlockPosition();
    const POINT from = DrawnAt(*pBox, block.X + layout.m_rcCaption.X, block.Y + layout.m_rcCaption.Y);
    const POINT to = DrawnAt(*pBox, block.X + layout.m_rcCaption.X + layout.m_rcCaption.Width,
                             block.Y + layout.m_rcCaption.Y + layout.m_rcCaption.Height);
    // The ink fills the measured caption from end to end: no word was
    // wrapped away and the rest centred.
    const auto pShot = Render("sample.png");
    int first = -1;
    int last = -1;
    for (int x = from.x - 2; x <= to.x + 2; ++x) {
        bool ink = false;
        for (int y = from.y; y < to.y && !ink; ++y)
            ink = GetRValue(pShot->At(x, y)) < 0xA0;
        if (ink) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    EXPECT_GE(first, from.x);
    EXPECT_LE(first, from.x + 4);
    EXPECT_GE(last, to.x - 4);
    EXPECT_LE(last, to.x);
}

}  // namespace
