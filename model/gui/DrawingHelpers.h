#pragma once
// Colour and bitmap helpers for owner drawing, the drawing quality of GDI+
// surfaces, the screen's size and the program's logo.

#include "platform/base/WinTypes.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"

#include <cstddef>
#include <memory>

class CMFCButton;
class CWnd;

// The bitmap helpers work in a memory context compatible with the window's
// (the screen's when pWnd is null); the bitmap is deselected afterwards.
// Each does nothing for a null or empty bitmap.

// Every pixel of the colour of pixel (x, y) becomes the button-face colour.
void ReplacePixelColorWithFace(CWnd* pWnd, CBitmap* pBitmap, int x, int y);
// Subclasses the dialog's button nId and shows bitmap nBitmap above its
// text, the picture's ground (its top-left pixel) turned into the face.
void SetFacePicture(CWnd* pDialog, CMFCButton& button, UINT nId, UINT nBitmap);
// Every pixel of the colour of the top-left pixel becomes crNew.
void ReplaceBackgroundColor(CWnd* pWnd, CBitmap* pBitmap, COLORREF crNew);
// Every pixel of crOld becomes crNew.
void ReplaceBitmapColor(CWnd* pWnd, CBitmap* pBitmap, COLORREF crOld, COLORREF crNew);
// Paints the rows x columns colours, row by row (index row * columns +
// column), as squares of nCellSize pixels from the bitmap's top-left corner.
void PaintColorMatrix(CWnd* pWnd, CBitmap* pBitmap, const COLORREF* pColors, int nColumns, int nRows, int nCellSize);

// Low-quality interpolation, anti-aliased shapes and text, half-pixel
// offsets. The status of the last setting; a failing one is also the
// graphics' last status.
Gdiplus::Status SetHighQualityRendering(Gdiplus::Graphics* pGraphics);

// The screen's size in pixels; FALSE (outputs untouched) when it cannot be read.
BOOL GetScreenResolution(int& nWidth, int& nHeight);
// TRUE when the screen is less than 700 pixels high.
BOOL IsSmallScreen();

// A GDI+ bitmap of image bytes (a picture resource's), read through a
// stream on a movable global-memory copy of them; null when they are empty
// or no image.
std::unique_ptr<Gdiplus::Bitmap> BitmapFromImageBytes(const void* pData, std::size_t nSize);

// Replaces LogoBitmap: "logo.png" in the working directory, or the
// program's own PNG resource when that file cannot be read.
void LoadLogoBitmap();
