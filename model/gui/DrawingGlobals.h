#pragma once
// The drawing objects the whole program shares: bitmaps and fonts that the
// main frame fills when it is created and the views, bars and dialogs
// draw with, the shared GDI resources of the tab windows, and the logo.
// They are plain variables with program lifetime, made before main runs
// in the order of this header and destroyed after it in reverse order.

#include "model/gui/CSharedGdiResources.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiplusImage.h"

#include <memory>

// Empty until the main frame loads bitmap resources into them.
inline constexpr int SharedBitmapCount = 30;
extern CBitmap SharedBitmaps[SharedBitmapCount];

// The dialog grids' pictures of a row's state, index = state (0-10);
// empty until the main frame loads them.
inline constexpr int RowStateBitmapCount = 11;
extern CBitmap RowStateBitmaps[RowStateBitmapCount];

// Empty until the main frame creates them.
inline constexpr int SharedFontCount = 13;
extern CFont SharedFonts[SharedFontCount];
// The further bitmap (the main frame loads it with the fonts).
extern CBitmap SharedBitmap;

// The faces the shared GDI resources choose from.
inline constexpr LPCTSTR TahomaFaceName = "Tahoma";
inline constexpr LPCTSTR MSSansSerifFaceName = "MS Sans Serif";
inline constexpr LPCTSTR ArialFaceName = "Arial";
// The errors list's text height in pixels, its status fonts' too.
inline constexpr int ErrorsListFontHeight = 15;

extern CSharedGdiResources SharedGdiResources;

// The program's logo; null until LoadLogoBitmap.
extern std::unique_ptr<Gdiplus::Bitmap> LogoBitmap;
