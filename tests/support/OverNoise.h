#pragma once
// A host's paint laid over two earlier pictures that differ only under the
// paint's clip: one cleared there to the host's ground (what a paint that
// clears all of it leaves under its controls) and one of noise. A pixel
// the paint neither clears nor lays opaque shows the noise, so the two
// come out the same only when what the paint leaves uncleared it covers.

#include "platform/gdi/Gdiplus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace testsupport {

struct OverNoise {
    std::unique_ptr<Gdiplus::Bitmap> pOverNoise;
    std::unique_ptr<Gdiplus::Bitmap> pOverGround;
    int nDiffering = 0;   // pixels whose bytes differ
};

namespace detail {

// Stripes of opaque and translucent colours, the same every time.
inline std::unique_ptr<Gdiplus::Bitmap> EarlierPicture(int nWidth, int nHeight)
{
    auto pBitmap = std::make_unique<Gdiplus::Bitmap>(nWidth, nHeight, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(pBitmap.get());
    g.Clear(Gdiplus::Color(0xFF204060));
    const Gdiplus::SolidBrush a(Gdiplus::Color(0xFFE0C040));
    const Gdiplus::SolidBrush b(Gdiplus::Color(0x6010E0A0));
    for (INT x = 0; x < nWidth; x += 16)
        g.FillRectangle(&a, x, 0, 5, nHeight);
    for (INT y = 0; y < nHeight; y += 12)
        g.FillRectangle(&b, 0, y, nWidth, 4);
    return pBitmap;
}

inline void WriteNoise(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& area)
{
    Gdiplus::BitmapData data{};
    Gdiplus::Rect rect = area;
    ASSERT_EQ(bitmap.LockBits(&rect, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &data), Gdiplus::Ok);
    std::uint32_t state = 0x9E3779B9u;
    for (UINT y = 0; y < data.Height; ++y) {
        auto* pRow = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
        for (UINT x = 0; x < data.Width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Opaque, clear and half-covering pixels, so that a blend over
            // them shows too.
            const std::uint32_t alpha = (state >> 30) == 0 ? 0x00u : (state >> 30) == 1 ? 0x80u : 0xFFu;
            pRow[x] = (alpha << 24) | (state & 0x00FFFFFFu);
        }
    }
    bitmap.UnlockBits(&data);
}

inline int DifferingPixels(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b)
{
    Gdiplus::Rect all(0, 0, static_cast<INT>(a.GetWidth()), static_cast<INT>(a.GetHeight()));
    Gdiplus::BitmapData da{};
    Gdiplus::BitmapData db{};
    if (a.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &da) != Gdiplus::Ok)
        return -1;
    if (b.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &db) != Gdiplus::Ok) {
        a.UnlockBits(&da);
        return -1;
    }
    int n = 0;
    for (INT y = 0; y < all.Height; ++y) {
        const auto* pa = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(da.Scan0) + y * da.Stride);
        const auto* pb = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(db.Scan0) + y * db.Stride);
        for (INT x = 0; x < all.Width; ++x)
            n += pa[x] != pb[x] ? 1 : 0;
    }
    a.UnlockBits(&da);
    b.UnlockBits(&db);
    return n;
}

}  // namespace detail

// The paint over noise first (a paint right after a change meets it
// first), then over the ground; pUpdate, when given, is the paint's clip.
inline OverNoise PaintOverNoise(int nWidth, int nHeight, Gdiplus::ARGB ground, const Gdiplus::Rect* pUpdate,
                                const std::function<void(Gdiplus::Graphics*)>& paint)
{
    OverNoise result;
    const Gdiplus::Rect all(0, 0, nWidth, nHeight);
    const Gdiplus::Rect update = pUpdate != nullptr ? *pUpdate : all;
    result.pOverNoise = detail::EarlierPicture(nWidth, nHeight);
    detail::WriteNoise(*result.pOverNoise, update);
    {
        Gdiplus::Graphics g(result.pOverNoise.get());
        if (pUpdate != nullptr)
            g.SetClip(update);
        paint(&g);
    }
    result.pOverGround = detail::EarlierPicture(nWidth, nHeight);
    {
        Gdiplus::Graphics g(result.pOverGround.get());
        g.SetClip(update);
        g.Clear(Gdiplus::Color(ground));
        if (pUpdate == nullptr)
            g.ResetClip();
        paint(&g);
    }
    result.nDiffering = detail::DifferingPixels(*result.pOverNoise, *result.pOverGround);
    return result;
}

}  // namespace testsupport
