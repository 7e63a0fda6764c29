#pragma once
// A screen copy drawn at a whole multiple of its size: every value of the
// width x height colours (row by row) becomes a scale x scale block of the
// bitmap, from its top-left corner, through a memory context of the window.

#include "model/gui/DrawingHelpers.h"

inline void PaintScaledPixels(CWnd* pWnd, CBitmap* pBitmap, const COLORREF* pColors, int nWidth, int nHeight,
                              int nScale)
{
    PaintColorMatrix(pWnd, pBitmap, pColors, nWidth, nHeight, nScale);
}
