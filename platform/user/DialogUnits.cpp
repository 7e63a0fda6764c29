/*
 * Turns dialog units into pixels by measuring a font and scaling by the result. A font handle, or
 * a font created from a LOGFONT just for the measurement, goes through Measure, which yields the
 * base units; the conversion functions multiply by these and divide by 4 across and 8 down. A null
 * handle falls back to the default dialog font. If no memory context can be made the base units
 * stay zero, and converted coordinates come out as zero too.
 */
#include "platform/user/DialogUnits.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstdlib>
#include <cstring>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// MulDiv: a * b / c rounded half away from zero, -1 for c == 0.
int MulDivRounded(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Adding half the divisor before dividing rounds to nearest: 8 points at 96 dpi give (768 +
    // 36) / 72 = 11.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

user::DialogBaseUnits Measure(HFONT font)
{
    user::DialogBaseUnits units;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return units;
    const HGDIOBJ previous = dc.SelectObject(static_cast<HGDIOBJ>(font));
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const CSize extent = dc.GetTextExtent(kAlphabet, 52);
    // The font has to leave the context before the caller deletes it.
    dc.SelectObject(previous);
    // A width of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7, for an average of 6.5.
    units.x = (extent.cx / 26 + 1) / 2;   // the 52-letter average, rounded as Windows does
    units.y = metrics.tmHeight;
    return units;
}

}  // namespace

LOGFONT AfxGetDefaultDialogFont()
{
    LOGFONT font{};
    // A negative lfHeight asks for a character height, not a cell height.
    font.lfHeight = -MulDivRounded(8, GetScreenDescription().dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(font.lfFaceName, "MS Shell Dlg", LF_FACESIZE - 1);
    return font;
}

LONG GetDialogBaseUnits()
{
    const user::DialogBaseUnits units = user::GetDialogBaseUnits(AfxGetDefaultDialogFont());
    return MAKELONG(units.x, units.y);
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    if (lpRect == nullptr || !IsWindow(hDlg))
        return FALSE;
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0));
    *lpRect = user::MapDialogRect(*lpRect, user::GetDialogBaseUnits(font));
    return TRUE;
}

namespace user {

DialogBaseUnits GetDialogBaseUnits(const LOGFONT& font)
{
    const HFONT handle = CreateFontIndirect(&font);
    if (handle == nullptr)
        return {};
    const DialogBaseUnits units = Measure(handle);
    DeleteObject(handle);
    return units;
}

DialogBaseUnits GetDialogBaseUnits(HFONT font)
{
    if (font == nullptr)
        return GetDialogBaseUnits(AfxGetDefaultDialogFont());
    return Measure(font);
}

int DialogUnitsToPixelsX(int du, const DialogBaseUnits& base)
{
    return MulDivRounded(du, base.x, 4);
}

int DialogUnitsToPixelsY(int du, const DialogBaseUnits& base)
{
    return MulDivRounded(du, base.y, 8);
}

RECT MapDialogRect(const RECT& du, const DialogBaseUnits& base)
{
    // Edges are rounded one by one, so a width can differ from its own conversion: with base.x 6,
    // edges 1 and 2 become 2 and 3, yet a width of 1 converts to 2.
    RECT pixels;
    pixels.left = DialogUnitsToPixelsX(du.left, base);
    pixels.right = DialogUnitsToPixelsX(du.right, base);
    pixels.top = DialogUnitsToPixelsY(du.top, base);
    pixels.bottom = DialogUnitsToPixelsY(du.bottom, base);
    return pixels;
}

}  // namespace user
