#include "model/gui/DrawingGlobals.h"

// Definition order is construction order within this file.
CBitmap SharedBitmaps[SharedBitmapCount];
CBitmap RowStateBitmaps[RowStateBitmapCount];
CFont SharedFonts[SharedFontCount];
CBitmap SharedBitmap;
CSharedGdiResources SharedGdiResources;
std::unique_ptr<Gdiplus::Bitmap> LogoBitmap;
