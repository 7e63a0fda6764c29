/*
 * Splits the painting of a picture into a rectangle that is copied and a remainder that is
 * blended. The rectangle is found by a scan that grows from the centre pixel, first sideways, then
 * up and down. The result is kept in the object until a reset, and the painter takes it as an
 * argument, so both must speak of the same picture. An empty rectangle means that everything is
 * blended.
 */
#include "controls/drawing/CLayerOpacity.h"

#include <cstdint>

using namespace Gdiplus;

Rect CLayerOpacity::Find(Bitmap* pBitmap)
{
    if (pBitmap == nullptr)
        return Rect(0, 0, 0, 0);
    const INT w = static_cast<INT>(pBitmap->GetWidth());
    const INT h = static_cast<INT>(pBitmap->GetHeight());
    if (w <= 0 || h <= 0)
        return Rect(0, 0, 0, 0);
    Rect all(0, 0, w, h);
    BitmapData data{};
    // This format keeps alpha in the top byte, which the test below reads; a failed lock yields
    // the empty rectangle.
    if (pBitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return Rect(0, 0, 0, 0);
    const auto opaque = [&](INT x, INT y) {
        const auto* pRow = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) +
                                                                 static_cast<ptrdiff_t>(y) * data.Stride);
        return (pRow[x] >> 24) == 0xFFu;
    };
    const INT cx = w / 2;
    const INT cy = h / 2;
    Rect found(0, 0, 0, 0);
    // In a row 5 wide with columns 1 to 3 opaque, cx is 2, x0 stops at 1 and x1 at 4, so the width
    // is 3.
    if (opaque(cx, cy)) {
        INT x0 = cx;
        INT x1 = cx + 1;
        while (x0 > 0 && opaque(x0 - 1, cy))
            --x0;
        while (x1 < w && opaque(x1, cy))
            ++x1;
        const auto rowOpaque = [&](INT y) {
            for (INT x = x0; x < x1; ++x) {
                if (!opaque(x, y))
                    return false;
            }
            return true;
        };
        INT y0 = cy;
        INT y1 = cy + 1;
        while (y0 > 0 && rowOpaque(y0 - 1))
            --y0;
        while (y1 < h && rowOpaque(y1))
            ++y1;
        found = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    pBitmap->UnlockBits(&data);
    return found;
}

void CLayerOpacity::Draw(Graphics* pGraphics, Bitmap* pBitmap, INT x, INT y, const Rect& opaque)
{
    if (pGraphics == nullptr || pBitmap == nullptr)
        return;
    const INT w = static_cast<INT>(pBitmap->GetWidth());
    const INT h = static_cast<INT>(pBitmap->GetHeight());
    const CompositingMode mode = pGraphics->GetCompositingMode();
    if (opaque.IsEmptyArea() || mode != CompositingModeSourceOver) {
        pGraphics->DrawImage(pBitmap, x, y, w, h);
        return;
    }
    Region saved;
    pGraphics->GetClip(&saved);
    // Each piece draws the whole picture at the same place and only the clip differs, so the
    // pieces meet without a shift. The saved clip is put back first, else the intersections would
    // pile up.
    const auto lay = [&](INT left, INT top, INT width, INT height) {
        if (width <= 0 || height <= 0)
            return;
        pGraphics->SetClip(&saved, CombineModeReplace);
        pGraphics->SetClip(Rect(x + left, y + top, width, height), CombineModeIntersect);
        pGraphics->DrawImage(pBitmap, x, y, w, h);
    };
    pGraphics->SetCompositingMode(CompositingModeSourceCopy);
    lay(opaque.X, opaque.Y, opaque.Width, opaque.Height);
    pGraphics->SetCompositingMode(CompositingModeSourceOver);
    // The bands round it: above and below across the whole width, beside
    // it between them.
    lay(0, 0, w, opaque.Y);
    lay(0, opaque.GetBottom(), w, h - opaque.GetBottom());
    lay(0, opaque.Y, opaque.X, opaque.Height);
    lay(opaque.GetRight(), opaque.Y, w - opaque.GetRight(), opaque.Height);
    pGraphics->SetClip(&saved, CombineModeReplace);
}

const Rect& CLayerOpacity::Of(Bitmap* pBitmap)
{
    // The argument is ignored once a result is held; another picture needs Reset first.
    if (!m_bKnown) {
        m_opaque = Find(pBitmap);
        m_bKnown = true;
    }
    return m_opaque;
}
