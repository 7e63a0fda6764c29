// The font dialog on the headless display (no native chooser): face, style
// and size make the LOGFONT and the point size, effects and colour with
// CF_EFFECTS, the refusals of CF_LIMITSIZE and CF_FORCEFONTEXIST, and the
// initial LOGFONT shown.

#include "platform/afx/CFontDialog.h"
#include "tests/support/CommonDialogTest.h"

#include <algorithm>
#include <cstring>

namespace {

using testsupport::CommonDialogTest;

// Each helper finds a control of the open dialog by its id, so it works only inside the steps
// given to RunInside, while DoModal has the window up.
class CFontDialogTest : public CommonDialogTest {
protected:
    // Writes straight into the edit part without picking a list entry. That is how the tests enter
    // values the list does not hold, such as "10.5" or "No Such Face".
    static void Set(HWND dlg, int id, const char* text)
    {
        ::SetDlgItemText(dlg, id, text);
        Pump();
    }
    // CB_SELECTSTRING does not tell the parent of the new selection, so the CBN_SELCHANGE a user's
    // pick would cause is sent by hand. Without it the dialog would not hear of the choice.
    static void Select(HWND dlg, int id, const char* text)
    {
        // The -1 starts the search at the first entry. A failed ASSERT leaves only this helper,
        // and the steps after the call still run.
        ASSERT_NE(::SendDlgItemMessage(dlg, id, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text)),
                  CB_ERR)
            << text;
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
        Pump();
    }
    // Reads the entries in list order. CB_GETLBTEXT is given no buffer length, so an entry may
    // have at most 127 characters.
    static std::vector<CString> ListOf(HWND dlg, int id)
    {
        std::vector<CString> items;
        // A count of 0 or CB_ERR (-1) skips the loop and gives an empty list.
        const int n = static_cast<int>(::SendDlgItemMessage(dlg, id, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[128] = {};
            ::SendDlgItemMessage(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
};

TEST_F(CFontDialogTest, FaceStyleSizeAndEffectsMakeTheLogFont)
{
    CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_EFFECTS, nullptr, &owner_);
    // The steps are handed over before DoModal, which blocks until the dialog closes. They must
    // therefore end with a click that closes it.
    owner_.RunInside(dlg, [&] {
        Select(dlg, CFontDialog::IDC_FACE, "Courier New");
        EXPECT_EQ(Text(dlg, CFontDialog::IDC_FACE), "Courier New");
        Select(dlg, CFontDialog::IDC_STYLE, "Bold Italic");
        Set(dlg, CFontDialog::IDC_SIZE, "14");
        Click(dlg, CFontDialog::IDC_UNDERLINE);
        Select(dlg, CFontDialog::IDC_COLOR, "Red");
        Click(dlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    LOGFONT lf{};
    dlg.GetCurrentFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    // 14 * 96 / 72 is 18.67, which rounds to 19. The minus sign marks a character height, not a
    // cell height.
    EXPECT_EQ(lf.lfHeight, -19);   // 14 pt at 96 dpi, rounded
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    // No control sets pitch or family; they follow from the chosen face.
    EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_EQ(dlg.GetFaceName(), "Courier New");
    EXPECT_EQ(dlg.GetStyleName(), "Bold Italic");
    // Sizes are in tenths of a point, so 14 points read as 140.
    EXPECT_EQ(dlg.GetSize(), 140);
    EXPECT_EQ(dlg.m_cf.iPointSize, 140);
    EXPECT_TRUE(dlg.IsBold());
    EXPECT_TRUE(dlg.IsItalic());
    EXPECT_TRUE(dlg.IsUnderline());
    EXPECT_FALSE(dlg.IsStrikeOut());
    EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0));
}

TEST_F(CFontDialogTest, TheInitialLogFontIsShownAndCancelKeepsIt)
{
    LOGFONT initial{};
    // Lower case on purpose: the dialog shows the list's "Arial", while m_lf must still read
    // "arial" after Cancel.
    std::strcpy(initial.lfFaceName, "arial");
    initial.lfHeight = -16;   // 12 pt
    initial.lfWeight = FW_BOLD;
    initial.lfStrikeOut = 1;
    CFontDialog dlg(&initial, CF_SCREENFONTS | CF_EFFECTS, nullptr, &owner_);
    // A LOGFONT has no colour, so the initial one goes in through m_cf before DoModal.
    dlg.m_cf.rgbColors = RGB(0, 0, 128);
    owner_.RunInside(dlg, [&] {
        // The list's spelling of the face.
        EXPECT_EQ(Text(dlg, CFontDialog::IDC_FACE), "Arial");
        EXPECT_EQ(Text(dlg, CFontDialog::IDC_STYLE), "Bold");
        EXPECT_EQ(Text(dlg, CFontDialog::IDC_SIZE), "12");
        EXPECT_EQ(::IsDlgButtonChecked(dlg, CFontDialog::IDC_STRIKEOUT), static_cast<UINT>(BST_CHECKED));
        char colour[32] = {};
        ::GetDlgItemText(dlg, CFontDialog::IDC_COLOR, colour, sizeof(colour));
        EXPECT_STREQ(colour, "Navy");
        // Gives Cancel something to discard. Had the 20 points been stored, lfHeight would be -27
        // instead of -16.
        Set(dlg, CFontDialog::IDC_SIZE, "20");
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_STREQ(dlg.m_lf.lfFaceName, "arial");
    EXPECT_EQ(dlg.m_lf.lfHeight, -16);
    EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 128));
}

TEST_F(CFontDialogTest, LimitSizeListsOnlyTheRangeAndRefusesOthers)
{
    // Without an initial LOGFONT the dialog starts on a face and style of its own, which the last
    // checks find to be Arial and Regular.
    CFontDialog dlg(nullptr, CF_SCREENFONTS | CF_LIMITSIZE, nullptr, &owner_);
    dlg.m_cf.nSizeMin = 8;
    dlg.m_cf.nSizeMax = 12;
    owner_.RunInside(dlg, [&] {
        // Both ends of the range belong to the list.
        EXPECT_EQ(ListOf(dlg, CFontDialog::IDC_SIZE), (std::vector<CString>{"8", "9", "10", "11", "12"}));
        // No effects without CF_EFFECTS.
        EXPECT_EQ(::GetDlgItem(dlg, CFontDialog::IDC_UNDERLINE), nullptr);
        // 14 is above the maximum of 12, so OK is refused and the dialog stays open for the next
        // try.
        Set(dlg, CFontDialog::IDC_SIZE, "14");
        Click(dlg, IDOK);
        EXPECT_TRUE(::IsWindowVisible(dlg));
        Set(dlg, CFontDialog::IDC_SIZE, "big");
        Click(dlg, IDOK);
        // In range but not in the list: fractions may be typed, and this OK closes the dialog.
        Set(dlg, CFontDialog::IDC_SIZE, "10.5");
        Click(dlg, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Exactly two messages, in the order of the refusals, also show that 10.5 raised none.
    EXPECT_EQ(Messages(), (std::vector<CString>{"Size must be between 8 and 12 points.", "Size must be a number."}));
    EXPECT_EQ(dlg.GetSize(), 105);
    // 10.5 * 96 / 72 is exactly 14, so nothing is rounded here.
    EXPECT_EQ(dlg.m_lf.lfHeight, -14);
    EXPECT_STREQ(dlg.m_lf.lfFaceName, "Arial");
    EXPECT_EQ(dlg.GetStyleName(), "Regular");
}

TEST_F(CFontDialogTest, AnUnknownFaceIsRefusedOnlyWithForceFontExist)
{
    // The braces give both flag values the type DWORD, which the initializer list needs to deduce
    // one element type.
    for (const DWORD flags : {DWORD{CF_SCREENFONTS | CF_FORCEFONTEXIST}, DWORD{CF_SCREENFONTS}}) {
        SCOPED_TRACE(flags);
        // ui_ lives through both passes. Without this the message of the first pass would still be
        // there when the second expects none.
        ui_.Clear();
        CFontDialog dlg(nullptr, flags, nullptr, &owner_);
        owner_.RunInside(dlg, [&] {
            Set(dlg, CFontDialog::IDC_FACE, "No Such Face");
            Click(dlg, IDOK);
            // The refused OK leaves the dialog open, so only Cancel can end DoModal. Without the
            // flag, OK has already closed it.
            if ((flags & CF_FORCEFONTEXIST) != 0)
                Click(dlg, IDCANCEL);
        });
        const INT_PTR result = dlg.DoModal();
        if ((flags & CF_FORCEFONTEXIST) != 0) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(Messages(),
                      (std::vector<CString>{"There is no font with that name.\nChoose a font from the list of fonts."}));
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(dlg.GetFaceName(), "No Such Face");
        }
    }
}

TEST_F(CFontDialogTest, TheFacesAreTheMappedWindowsNamesAndTheInstalledFamilies)
{
    const std::vector<CString> faces = CFontDialog::AvailableFaces();
    auto has = [&faces](const char* name) { return std::find(faces.begin(), faces.end(), CString(name)) != faces.end(); };
    for (const char* name : {"Arial", "Courier New", "Times New Roman", "Tahoma", "Liberation Sans", "DejaVu Sans"})
        EXPECT_TRUE(has(name)) << name;
    // These are generic aliases that stand for some default font, not names of real families, so
    // the list must leave them out.
    for (const char* name : {"Sans", "Serif", "Monospace"})
        EXPECT_FALSE(has(name)) << name;
    // The order ignores case. Only order is checked, so equal neighbours would pass.
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(),
                               [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; }));
}

TEST_F(CFontDialogTest, Screenshot)
{
    LOGFONT initial{};
    std::strcpy(initial.lfFaceName, "Times New Roman");
    // 24 pixels at 96 dpi are 18 points.
    initial.lfHeight = -24;
    initial.lfItalic = 1;
    CFontDialog dlg(&initial, CF_SCREENFONTS | CF_EFFECTS, nullptr, &owner_);
    dlg.m_cf.rgbColors = RGB(128, 0, 0);
    owner_.RunInside(dlg, [&] {
        // Taken before Cancel, as the window is gone once DoModal returns.
        Screenshot(dlg, "cfontdialog.png");
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
