#pragma once
// Dialog units: dialog templates give positions in quarters of the dialog
// font's average character width and eighths of its height, so a dialog
// grows with its font as on Windows.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/UserTypes.h"

// The default dialog font ("MS Shell Dlg", 8 pt at the screen's dpi).
LOGFONT AfxGetDefaultDialogFont();

// LOWORD: the base width, HIWORD: the base height, of the default dialog font.
LONG GetDialogBaseUnits();

// Converts a rectangle in dialog units to pixels with the font the window
// answers WM_GETFONT with, else the default dialog font. FALSE for an
// invalid window or a null rectangle.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);

namespace user {

struct DialogBaseUnits {
    int x = 0;   // average character width, pixels
    int y = 0;   // character height (tmHeight), pixels
};

// Measured with a memory context: x is the width of the 52 Latin letters
// divided by 52, rounded to nearest; y the font's tmHeight.
DialogBaseUnits GetDialogBaseUnits(const LOGFONT& font);
DialogBaseUnits GetDialogBaseUnits(HFONT font);   // null: the default dialog font

// x_pixels = MulDiv(x_du, baseX, 4), y_pixels = MulDiv(y_du, baseY, 8).
int DialogUnitsToPixelsX(int du, const DialogBaseUnits& base);
int DialogUnitsToPixelsY(int du, const DialogBaseUnits& base);
RECT MapDialogRect(const RECT& du, const DialogBaseUnits& base);

}  // namespace user
