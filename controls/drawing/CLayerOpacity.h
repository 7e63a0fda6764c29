#pragma once
// Where a cached layer picture is fully opaque. Laid over a target, those
// pixels replace what is under them (over and copy give the same bytes), so
// they are copied and only the rest is blended: a copy costs a fraction of
// a blend per pixel.

#include "platform/gdi/Gdiplus.h"

class CLayerOpacity {
public:
    // The opaque rectangle round the picture's centre (in the picture's
    // pixels): the centre row's opaque run, as far up and down as every
    // pixel of it stays opaque; empty when the centre is not opaque.
    static Gdiplus::Rect Find(Gdiplus::Bitmap* pBitmap);

    // The picture laid at (x, y), as DrawImage lays it over: the opaque
    // rectangle copied, the rest blended, each under the clip in force.
    static void Draw(Gdiplus::Graphics* pGraphics, Gdiplus::Bitmap* pBitmap, INT x, INT y,
                     const Gdiplus::Rect& opaque);

    // Find, kept for the picture until Reset.
    const Gdiplus::Rect& Of(Gdiplus::Bitmap* pBitmap);
    void Reset() { m_bKnown = false; }

private:
    bool m_bKnown = false;
    Gdiplus::Rect m_opaque;
};
