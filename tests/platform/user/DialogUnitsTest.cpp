/*
 * Checks the conversion between dialog units and pixels from three sides: the base units measured
 * from a font, the rounding arithmetic with a fixed base, and MapDialogRect on a real window. The
 * window test gets its font through FontProc, which answers WM_GETFONT from g_windowFont, so
 * changing that global changes the scale the window reports. Expected values come from separate
 * arithmetic or a direct GDI measurement where possible, so an error in the conversion is not
 * simply repeated in the check.
 */
#include "platform/user/DialogUnits.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Null makes the window report no font. The test owns the font behind a non-null handle and must
// clear this before that font dies.
HFONT g_windowFont = nullptr;

LRESULT FontProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETFONT)
        return reinterpret_cast<LRESULT>(g_windowFont);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// du * base / div rounded to nearest, for positive values.
int MulDivCheck(int du, int base, int div)
{
    // Adding div before dividing by 2 * div supplies the half: 110 units at base 7 over 4 give
    // (1540 + 4) / 8 = 193, for an exact 192.5.
    return (2 * du * base + div) / (2 * div);
}

LOGFONT Font(const char* face, LONG height)
{
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    // strncpy may leave the copy unterminated; the zeroed struct keeps the last byte as the
    // terminator for a long name.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

TEST(DialogUnitsTest, BaseUnitsComeFromTheFontsLettersAndHeight)
{
    const LOGFONT dialogFont = AfxGetDefaultDialogFont();
    EXPECT_STREQ(dialogFont.lfFaceName, "MS Shell Dlg");
    EXPECT_EQ(dialogFont.lfHeight, -11) << "8 pt at 96 dpi";

    // Measured independently: the 52 letters' width and the cell height.
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&dialogFont));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&font);
    const CSize letters = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);

    const user::DialogBaseUnits units = user::GetDialogBaseUnits(dialogFont);
    // The base is a whole number, so it may differ from the mean letter width by up to half a
    // pixel; the tiny extra absorbs floating-point error.
    EXPECT_NEAR(units.x, letters.cx / 52.0, 0.5 + 1e-9);
    EXPECT_EQ(units.y, metrics.tmHeight);
    EXPECT_GE(units.x, 5);
    EXPECT_LE(units.x, 8);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(units.x, units.y));
    const user::DialogBaseUnits byHandle = user::GetDialogBaseUnits(static_cast<HFONT>(font.m_hObject));
    EXPECT_EQ(byHandle.x, units.x);
    EXPECT_EQ(byHandle.y, units.y);

    // A font twice the size has about twice the units.
    const user::DialogBaseUnits big = user::GetDialogBaseUnits(Font("MS Shell Dlg", -22));
    EXPECT_NEAR(big.x, 2 * units.x, 1);
    EXPECT_NEAR(big.y, 2 * units.y, 2);
}

TEST(DialogUnitsTest, ConversionRoundsAsMulDiv)
{
    const user::DialogBaseUnits base{7, 13};
    struct Case {
        int du, x, y;
    };
    // x = du * 7 / 4, y = du * 13 / 8, halves away from zero.
    const Case cases[] = {{0, 0, 0}, {1, 2, 2}, {2, 4, 3}, {3, 5, 5}, {4, 7, 7}, {-2, -4, -3}, {100, 175, 163}};
    // For -2 the exact values are -3.5 and -3.25, giving -4 and -3; for 100 the height is 162.5,
    // giving 163.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.du);
        EXPECT_EQ(user::DialogUnitsToPixelsX(c.du, base), c.x);
        EXPECT_EQ(user::DialogUnitsToPixelsY(c.du, base), c.y);
    }
    const RECT pixels = user::MapDialogRect(RECT{1, 2, 3, 4}, base);
    EXPECT_EQ(pixels.left, 2);
    EXPECT_EQ(pixels.top, 3);
    EXPECT_EQ(pixels.right, 5);
    EXPECT_EQ(pixels.bottom, 7);
}

TEST(DialogUnitsTest, MapDialogRectUsesTheWindowsFont)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &FontProc;
    wc.lpszClassName = "DialogUnitsTestWindow";
    RegisterClass(&wc);
    HWND dialog = CreateWindowEx(0, "DialogUnitsTestWindow", "dialog", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);

    const RECT du{10, 10, 110, 58};
    // No font: the default dialog font.
    g_windowFont = nullptr;
    RECT plain = du;
    ASSERT_TRUE(MapDialogRect(dialog, &plain));
    const LONG units = GetDialogBaseUnits();
    EXPECT_EQ(plain.right, MulDivCheck(110, LOWORD(units), 4));
    EXPECT_EQ(plain.bottom, MulDivCheck(58, HIWORD(units), 8));

    CFont big;
    const LOGFONT bigFont = Font("Arial", -24);
    ASSERT_TRUE(big.CreateFontIndirect(&bigFont));
    g_windowFont = static_cast<HFONT>(big.m_hObject);
    const user::DialogBaseUnits bigUnits = user::GetDialogBaseUnits(bigFont);
    RECT scaled = du;
    ASSERT_TRUE(MapDialogRect(dialog, &scaled));
    EXPECT_EQ(scaled.left, user::DialogUnitsToPixelsX(10, bigUnits));
    EXPECT_EQ(scaled.bottom, user::DialogUnitsToPixelsY(58, bigUnits));
    EXPECT_GT(scaled.right, plain.right);
    // The handle belongs to big, which is destroyed when the test ends.
    g_windowFont = nullptr;

    EXPECT_FALSE(MapDialogRect(dialog, nullptr));
    DestroyWindow(dialog);
    RECT untouched = du;
    EXPECT_FALSE(MapDialogRect(dialog, &untouched));
    EXPECT_EQ(untouched.right, 110);
}

}  // namespace
