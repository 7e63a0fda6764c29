// The colour dialog on the headless display (no native chooser): swatches
// chosen by click, custom colours defined through the edits and kept in the
// caller's array, Cancel keeping everything, and the picker's HLS scale.

#include "platform/afx/CColorDialog.h"
#include "tests/support/CommonDialogTest.h"
#include "tests/support/PngPixels.h"

#include <algorithm>

namespace {

using testsupport::CommonDialogTest;

class CColorDialogTest : public CommonDialogTest {
protected:
    // IsWindowVisible also requires the parent to be visible, so this is meaningful only while the
    // dialog is open.
    static bool Shown(HWND dlg, int id) { return ::IsWindowVisible(::GetDlgItem(dlg, id)) != FALSE; }
    // Replaces the whole text of an edit that has the focus, as a user would leave it. The pump
    // lets the dialog update its other fields before the test reads them.
    static void Type(HWND dlg, int id, const char* text)
    {
        ::SetFocus(::GetDlgItem(dlg, id));
        ::SetDlgItemText(dlg, id, text);
        Pump();
    }
};

TEST_F(CColorDialogTest, ABasicColourChosenByClickIsTheResult)
{
    struct Case {
        int swatch;
        COLORREF expected;
    };
    for (const Case c : {Case{8, RGB(255, 0, 0)}, Case{19, RGB(0, 128, 128)}, Case{47, RGB(255, 255, 255)}}) {
        SCOPED_TRACE(c.swatch);
        CColorDialog dlg(RGB(0, 0, 255), 0, &owner_);
        // The steps are handed over before DoModal, which does not return until the dialog closes,
        // and they run while it is open. They must therefore end by closing it.
        owner_.RunInside(dlg, [&] {
            // The starting colour's swatch has the focus; the picker is closed.
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg, CColorDialog::IDC_BASIC_FIRST + 28));
            EXPECT_FALSE(Shown(dlg, CColorDialog::IDC_SPECTRUM));
            Click(dlg, static_cast<int>(CColorDialog::IDC_BASIC_FIRST) + c.swatch);
            Click(dlg, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Confirms that the steps ran, since checks inside a block that was never called could not
        // fail.
        EXPECT_EQ(owner_.runs, 1);
        // The owner is shared by all cases of the loop, so its count starts again from zero.
        owner_.runs = 0;
        EXPECT_EQ(dlg.GetColor(), c.expected);
        EXPECT_EQ(dlg.m_cc.rgbResult, c.expected);
    }
}

TEST_F(CColorDialogTest, CustomColourDefinedByTheEditsIsAddedAndKeptInTheCallersArray)
{
    COLORREF custom[16];
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    // A colour different from the white around it, so that the second Add can be seen to overwrite
    // this slot.
    custom[1] = RGB(1, 1, 1);
    CColorDialog dlg(0, 0, &owner_);
    dlg.m_cc.lpCustColors = custom;
    owner_.RunInside(dlg, [&] {
        RECT before{};
        ::GetWindowRect(dlg, &before);
        Click(dlg, CColorDialog::IDC_DEFINE);
        RECT after{};
        ::GetWindowRect(dlg, &after);
        // Opening the picker must make the dialog more than one and a half times as wide.
        EXPECT_GT(after.right - after.left, (before.right - before.left) * 3 / 2);
        EXPECT_TRUE(Shown(dlg, CColorDialog::IDC_SPECTRUM));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, CColorDialog::IDC_DEFINE)));

        Type(dlg, CColorDialog::IDC_RED, "10");
        Type(dlg, CColorDialog::IDC_GREEN, "20");
        Type(dlg, CColorDialog::IDC_BLUE, "30");
        // Hue, saturation and luminance follow on the classic 240 scale.
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_HUE), "140");
        // For (10, 20, 30) the extremes are 10 and 30. Saturation is 240 * 20 / 40 = 120,
        // luminance is 240 * 40 / 510, about 18.8 and rounded to 19, and hue is 160 - 40 * 10 / 20
        // = 140.
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_SAT), "120");
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_LUM), "19");
        Click(dlg, CColorDialog::IDC_ADD);
        // Luminance typed: red at full saturation.
        Type(dlg, CColorDialog::IDC_HUE, "0");
        Type(dlg, CColorDialog::IDC_SAT, "240");
        Type(dlg, CColorDialog::IDC_LUM, "120");
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_RED), "255");
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_GREEN), "0");
        // The first Add filled slot 0, so this one goes to slot 1 although that already held a
        // colour.
        Click(dlg, CColorDialog::IDC_ADD);
        // Picking a custom swatch takes its colour, and the next Add writes there.
        Click(dlg, CColorDialog::IDC_CUSTOM_FIRST + 0);
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_BLUE), "30");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The swatch picked last decides the result, not the red that was added last.
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(custom[0], RGB(10, 20, 30));
    EXPECT_EQ(custom[1], RGB(255, 0, 0));
    EXPECT_EQ(custom[2], RGB(255, 255, 255));
}

TEST_F(CColorDialogTest, ThePickerChoosesByHueSaturationAndLuminance)
{
    CColorDialog dlg(RGB(128, 128, 128), CC_FULLOPEN, &owner_);
    owner_.RunInside(dlg, [&] {
        ASSERT_TRUE(Shown(dlg, CColorDialog::IDC_SPECTRUM));
        RECT spectrum{};
        ::GetWindowRect(::GetDlgItem(dlg, CColorDialog::IDC_SPECTRUM), &spectrum);
        // Left edge, top: red at full saturation.
        ClickAt(POINT{spectrum.left + 3, spectrum.top + 3});
        // The click lands a little inside the frame, so the hue and saturation may be a few steps
        // away from 0 and 240.
        EXPECT_LE(::GetDlgItemInt(dlg, CColorDialog::IDC_HUE, nullptr, FALSE), 3u);
        EXPECT_GE(::GetDlgItemInt(dlg, CColorDialog::IDC_SAT, nullptr, FALSE), 236u);
        // A third of the way across: green.
        ClickAt(POINT{spectrum.left + 2 + (spectrum.right - spectrum.left - 5) / 3, spectrum.top + 3});
        const UINT hue = ::GetDlgItemInt(dlg, CColorDialog::IDC_HUE, nullptr, FALSE);
        // Green lies a third of the way round the hue circle, 240 / 3 = 80. The tolerance allows
        // for whole pixels not matching hue steps exactly.
        EXPECT_NEAR(static_cast<int>(hue), 80, 3);
        // The top of the luminance bar is white whatever the hue.
        RECT bar{};
        ::GetWindowRect(::GetDlgItem(dlg, CColorDialog::IDC_LUMBAR), &bar);
        ClickAt(POINT{bar.left + 4, bar.top + 2});
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_LUM), "240");
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_RED), "255");
        EXPECT_EQ(Text(dlg, CColorDialog::IDC_BLUE), "255");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // At full luminance the hue no longer matters, so the green picked before does not show in the
    // result.
    EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 255));
}

TEST_F(CColorDialogTest, CancelKeepsTheInitialColourAndTheCustomColours)
{
    COLORREF custom[16] = {};
    CColorDialog dlg(RGB(1, 2, 3), CC_FULLOPEN, &owner_);
    dlg.m_cc.lpCustColors = custom;
    owner_.RunInside(dlg, [&] {
        Type(dlg, CColorDialog::IDC_RED, "200");
        Click(dlg, CColorDialog::IDC_ADD);
        Click(dlg, CColorDialog::IDC_BASIC_FIRST);
        // Escape arrives as a key press through the display, so it has to be pumped before the
        // dialog can close.
        CHeadlessDisplay::PressKey(VK_ESCAPE);
        Pump();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetColor(), RGB(1, 2, 3));
    // The Add inside the dialog would have stored (200, 2, 3) here, so black shows that Cancel
    // left the caller's array alone.
    EXPECT_EQ(custom[0], RGB(0, 0, 0));
}

TEST_F(CColorDialogTest, PreventFullOpenKeepsThePickerShutAndTheSessionKeepsCustomColours)
{
    COLORREF* saved = CColorDialog::GetSavedCustomColors();
    // The saved array is shared by the dialogs of the session, so its content is noted first and
    // not assumed.
    const COLORREF keep = saved[0];
    CColorDialog dlg(RGB(0, 0, 128), CC_FULLOPEN | CC_PREVENTFULLOPEN, &owner_);
    // A dialog that is given no array of its own uses the shared one.
    EXPECT_EQ(dlg.m_cc.lpCustColors, saved);
    owner_.RunInside(dlg, [&] {
        // Both flags are set, and the one that prevents opening wins.
        EXPECT_FALSE(Shown(dlg, CColorDialog::IDC_SPECTRUM));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, CColorDialog::IDC_DEFINE)));
        // Add is hidden with the picker; SetCurrentColor still moves the choice.
        dlg.SetCurrentColor(RGB(9, 8, 7));
        Click(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(9, 8, 7));
    EXPECT_EQ(saved[0], keep);
}

TEST_F(CColorDialogTest, HlsConversionsMatchTheClassicScale)
{
    struct Case {
        COLORREF rgb;
        int hue, lum, sat;
    };
    // Each row lists hue, luminance and saturation, the order in which RGBtoHLS returns them.
    // White and black have no hue of their own and report 160. For (128, 64, 64) luminance is 240
    // * 192 / 510, about 90, and saturation is 240 * 64 / 192 = 80.
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 120, 240},   {RGB(0, 128, 128), 120, 60, 240}, {RGB(255, 255, 255), 160, 240, 0},
        {RGB(0, 0, 0), 160, 0, 0},       {RGB(128, 64, 64), 0, 90, 80},    {RGB(10, 20, 30), 140, 19, 120},
    };
    for (const Case& c : cases) {
        int h = -1, l = -1, s = -1;
        CColorDialog::RGBtoHLS(c.rgb, h, l, s);
        EXPECT_EQ(h, c.hue) << std::hex << c.rgb;
        EXPECT_EQ(l, c.lum) << std::hex << c.rgb;
        EXPECT_EQ(s, c.sat) << std::hex << c.rgb;
    }
    // Every basic colour comes back from its HLS within rounding.
    for (int i = 0; i < CColorDialog::kBasicCount; ++i) {
        const COLORREF c = CColorDialog::BasicColors()[i];
        int h = 0, l = 0, s = 0;
        CColorDialog::RGBtoHLS(c, h, l, s);
        const COLORREF back = CColorDialog::HLStoRGB(h, l, s);
        // The HLS scale has 240 steps and a colour channel 256 levels, so the way back can miss by
        // a little.
        EXPECT_NEAR(GetRValue(back), GetRValue(c), 2) << i;
        EXPECT_NEAR(GetGValue(back), GetGValue(c), 2) << i;
        EXPECT_NEAR(GetBValue(back), GetBValue(c), 2) << i;
    }
}

TEST_F(CColorDialogTest, Screenshot)
{
    CColorDialog dlg(RGB(0, 128, 128), CC_FULLOPEN, &owner_);
    owner_.RunInside(dlg, [&] {
        const std::string path = ::testing::TempDir() + "ccolordialog_full.png";
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(dlg, path.c_str()));
        testsupport::PngPixels png(path);
        ASSERT_TRUE(png.Ok());
        // The sample shows the current colour.
        RECT dialog{};
        RECT sample{};
        ::GetWindowRect(dlg, &dialog);
        ::GetWindowRect(::GetDlgItem(dlg, CColorDialog::IDC_SAMPLE), &sample);
        // The image starts at the dialog's corner, so the dialog's screen position is subtracted.
        // The middle of the sample is read to keep clear of its border.
        EXPECT_EQ(png.At((sample.left + sample.right) / 2 - dialog.left, (sample.top + sample.bottom) / 2 - dialog.top),
                  RGB(0, 128, 128));
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
