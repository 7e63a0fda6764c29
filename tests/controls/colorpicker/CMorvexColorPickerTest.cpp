// The stand-alone colour picker in the dashboard host: its palette as the
// screen shows it, its uniform fit into rectangles of other aspects with
// clicks landing on the drawn swatches, and its title.

#include "tests/controls/coloredit/ColorEditHostTest.h"

#include "config/controls/CMOMVX_Controls.h"
#include "controls/colorpicker/CColorPickerLayoutParams.h"
#include "controls/colorpicker/CMCS_ColorPicker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The colour controls' fixture under the picker's name.
class ColorPickerHostTest : public testsupport::ColorEditHostTest {};

// The picker's colours as RGB hex (red high), row by row: one hue per
// column, dark to light.
constexpr DWORD kPickerRgb[40] = {
    0x000040, 0x004000, 0x400000, 0x004040, 0x400040, 0x404000, 0x002040, 0x000000,
    0x000080, 0x008000, 0x800000, 0x008080, 0x800080, 0x808000, 0x004080, 0x606060,
    0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x0080FF, 0xC0C0C0,
    0x6060FF, 0x60FF60, 0xFF6060, 0x60FFFF, 0xFF60FF, 0xFFFF60, 0x60C0FF, 0xE4E4E4,
    0xC0C0FF, 0xC0FFC0, 0xFFC0C0, 0xC0FFFF, 0xFFC0FF, 0xFFFFC0, 0x80C0FF, 0xFFFFFF,
};

bool IsDarkText(COLORREF c)
{
    return GetRValue(c) < 0x70 && GetGValue(c) < 0x70 && GetBValue(c) < 0x70;
}

TEST_F(ColorPickerHostTest, ThePickerIsMadeThroughTheRegistriesAndShowsItsPalette)
{
    EXPECT_EQ(g_pMOMVX_Controls->GetControlClass(CMorvexColorPicker::kTypeId), RUNTIME_CLASS(CMorvexColorPicker));
    EXPECT_EQ(g_pMOMVX_Controls->GetSettingsClass(CMorvexColorPicker::kTypeId), RUNTIME_CLASS(CMCS_ColorPicker));
    EXPECT_STREQ(CMorvexColorPicker().GetCaption(), "ColorPicker");

    CMorvexColorPicker* pPicker = AddPicker(RECT{20, 20, 220, 160});
    ASSERT_NE(pPicker, nullptr);
    ASSERT_NE(pPicker->GetControlStyle(), nullptr);
    EXPECT_STREQ(pPicker->GetControlStyle()->GetRuntimeClass()->m_lpszClassName, "CMOMVX_ControlStyleColorPicker");
    auto shot = Render("picker_palette.png");
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(pPicker->GetButton(i / 8, i % 8).GetColor(), FromRgbHex(kPickerRgb[i])) << "swatch " << i;
        const POINT at = SwatchCentre(*pPicker, i / 8, i % 8);
        EXPECT_TRUE(Near(shot->At(at.x, at.y), Shown(FromRgbHex(kPickerRgb[i])), 3))
            << "swatch " << i << " at " << at.x << "," << at.y;
    }
}

// Design 200 x 140 in rectangles of other aspects: scaled uniformly and
// centred, and a click on a drawn swatch picks that swatch.
TEST_F(ColorPickerHostTest, ThePickerKeepsItsAspectAndClicksFollowTheDrawnGrid)
{
    struct Case {
        const char* name;
        RECT rect;
        float fScale;
        POINT drawn;   // the drawn rectangle's top-left corner
        SIZE size;
    };
    const Case cases[] = {
        {"wider: centred across", {20, 20, 420, 160}, 1.0f, {120, 20}, {200, 140}},
        {"higher: centred down", {20, 20, 220, 300}, 1.0f, {20, 90}, {200, 140}},
        {"twice as wide, three times as high", {20, 20, 420, 440}, 2.0f, {20, 90}, {400, 280}},
        {"half the height", {20, 20, 420, 90}, 0.5f, {170, 20}, {100, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(kHostRect);
        CMorvexColorPicker* pPicker = AddPicker(c.rect);
        ASSERT_NE(pPicker, nullptr);
        const CColorEditPickerLayoutParams& layout = pPicker->GetLayoutParams();
        EXPECT_FLOAT_EQ(layout.m_fScale, c.fScale);
        EXPECT_EQ(layout.m_nDrawLeft, c.drawn.x);
        EXPECT_EQ(layout.m_nDrawTop, c.drawn.y);
        EXPECT_EQ(layout.m_nDrawWidth, c.size.cx);
        EXPECT_EQ(layout.m_nDrawHeight, c.size.cy);

        const std::string file = std::string("picker_fit_") + std::to_string(&c - cases) + ".png";
        auto shot = Render(file.c_str());
        // The host's ground beside the drawn panel, inside the rectangle.
        const POINT beside = c.drawn.x > c.rect.left ? POINT{c.rect.left + 2, c.rect.top + 10}
                                                     : POINT{c.rect.left + 10, c.rect.top + 2};
        EXPECT_TRUE(Near(shot->At(beside.x, beside.y), HostColor()));
        for (const ColorCell cell : {ColorCell{0, 0}, ColorCell{2, 2}, ColorCell{4, 7}, ColorCell{3, 5}}) {
            const POINT at = SwatchCentre(*pPicker, cell.nRow, cell.nColumn);
            const DWORD dwColor = FromRgbHex(kPickerRgb[cell.nRow * 8 + cell.nColumn]);
            EXPECT_TRUE(Near(shot->At(at.x, at.y), Shown(dwColor), 3)) << cell.nRow << "," << cell.nColumn;
            spy_->log.clear();
            ClickAt(at);
            const auto picks = Picks();
            ASSERT_EQ(picks.size(), 1u) << cell.nRow << "," << cell.nColumn;
            EXPECT_EQ(picks[0].wParam, reinterpret_cast<WPARAM>(pPicker));
            EXPECT_EQ(static_cast<DWORD>(picks[0].lParam), dwColor);
            EXPECT_EQ(pPicker->GetSelectedCell(), cell);
            // The selected swatch again: nothing.
            spy_->log.clear();
            ClickAt(at);
            EXPECT_TRUE(Picks().empty());
        }
        // Beside the drawn grid nothing is picked.
        spy_->log.clear();
        ClickAt(beside);
        EXPECT_TRUE(Picks().empty());
    }
}

// The configured caption is the title; with none, none is drawn and the
// grid takes the whole content rectangle.
TEST_F(ColorPickerHostTest, ThePickerDrawsATitleOnlyForACaption)
{
    struct Case {
        const char* name;
        const char* caption;
        BOOL bSample;
        bool bTitle;
    };
    const Case cases[] = {
        {"the gallery's caption", "Colours", FALSE, true},
        {"an empty caption", "", FALSE, false},
        {"the sample caption", "", TRUE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHost(kHostRect);
        CMorvexColorPicker* pPicker = AddPicker(RECT{20, 20, 220, 160}, c.bSample);
        ASSERT_NE(pPicker, nullptr);
        if (!c.bSample)
            pPicker->SetText(c.caption);
        Pump();
        const CColorEditPickerLayoutParams& layout = pPicker->GetLayoutParams();
        EXPECT_EQ(layout.m_bTitleEmpty != FALSE, !c.bTitle);
        if (c.bSample) {
            EXPECT_STREQ(pPicker->GetCaption(), "Color picker");
        }
        auto shot = Render((std::string("picker_title_") + std::to_string(&c - cases) + ".png").c_str());
        // The band above the first row of swatches, inside the frame.
        const RECT band{20 + 6, 20 + 6, 20 + 194,
                        20 + static_cast<LONG>(pPicker->GetButton(0, 0).m_rcButton.Y) - 1};
        const int nInk = shot->Count(band, IsDarkText);
        if (c.bTitle) {
            EXPECT_GT(nInk, 20);
            EXPECT_GT(layout.m_rcGridArea.Y, layout.m_rcContent.Y + layout.m_rcTitle.Height);
        } else {
            EXPECT_EQ(nInk, 0);
            EXPECT_EQ(layout.m_rcGridArea.Y, layout.m_rcContent.Y);
            EXPECT_EQ(layout.m_rcGridArea.Height, layout.m_rcContent.Height);
        }
    }
}

}  // namespace
