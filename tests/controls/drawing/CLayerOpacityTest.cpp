/*
 * Compares a picture drawn through CLayerOpacity::Draw with the same picture blended whole by
 * DrawImage; the two results must be equal pixel for pixel. PanelLayer makes the premultiplied
 * pictures, Find or a kept object gives the opaque rectangle, and Laid draws over a fresh target
 * with that rectangle or, for a null pointer, without it. The second test covers an empty
 * rectangle and shows that a kept rectangle outlives a change of picture until Reset.
 */
#include "controls/drawing/CLayerOpacity.h"

#include "config/properties/CColorGradient.h"
#include "controls/drawing/ControlDrawing.h"
#include "platform/gdi/Gdiplus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace {

CColorGradient Vertical(ARGB top, ARGB bottom)
{
    CColorGradient gradient;
    gradient.SetType(CColorGradient::typeVertical);
    gradient.AddStopArgb(0.0f, top);
    gradient.AddStopArgb(1.0f, bottom);
    return gradient;
}

// A layer as the controls cache them: a framed panel with rounded,
// smoothed corners on a clear picture, a translucent stroke across it.
std::unique_ptr<Bitmap> PanelLayer(int w, int h, float radius, ARGB border)
{
    auto pBitmap = std::make_unique<Bitmap>(w, h, PixelFormat32bppPARGB);
    Graphics g(pBitmap.get());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // The panel spans x 0.5 to w - 1 and y 1 to h - 1. Column 0 is half covered and row 0 is not
    // covered, so an opaque rectangle has to start above 0 both ways.
    DrawFramedBackground(&g, RectF(0.5f, 1.0f, w - 1.5f, h - 2.0f), true, 2.0f, radius,
                         Vertical(0xFFF0F4F8, 0xFFC8D0DC), Vertical(border, 0xFF506070));
    // The true passed above leaves the clip on the panel's interior. There alpha 0x80 over alpha
    // 255 stays 255, so the stroke changes colours without making the inside translucent.
    const Pen pen(Color(0x80FF3000), 3.0f);
    g.DrawLine(&pen, PointF(0.0f, 0.0f), PointF(static_cast<REAL>(w), static_cast<REAL>(h)));
    return pBitmap;
}

std::vector<std::uint32_t> Pixels(Bitmap& bitmap)
{
    std::vector<std::uint32_t> pixels;
    for (UINT y = 0; y < bitmap.GetHeight(); ++y) {
        for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
            Color c;
            bitmap.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
            pixels.push_back(c.GetValue());
        }
    }
    return pixels;
}

// Laid over a target as a control lays its layers: moved and cut to its
// cell, over a backdrop that shows through the corners.
std::vector<std::uint32_t> Laid(Bitmap& layer, const Rect* pOpaque)
{
    Bitmap target(120, 90, PixelFormat32bppARGB);
    Graphics g(&target);
    g.Clear(Color(0xFF2A3440));
    const SolidBrush stripe(Color(0xFFE0A020));
    g.FillRectangle(&stripe, 0, 40, 120, 7);
    // Set before the translation, so in target pixels. The layer starts at x 11 + 2 = 13 and the
    // clip at 14: its first column is cut off.
    g.SetClip(Rect(14, 9, 80, 60));
    g.TranslateTransform(11.0f, 7.0f);
    if (pOpaque != nullptr)
        CLayerOpacity::Draw(&g, &layer, 2, 3, *pOpaque);
    else
        g.DrawImage(&layer, 2, 3, static_cast<INT>(layer.GetWidth()), static_cast<INT>(layer.GetHeight()));
    return Pixels(target);
}

TEST(CLayerOpacityTest, TheOpaqueRectangleHoldsOnlyOpaquePixelsAndTheLayerLaysTheSameBytes)
{
    struct Case {
        const char* name;
        int w, h;
        float radius;
        ARGB border;
    };
    for (const Case& c : {Case{"rounded", 90, 70, 9.0f, 0xFF8090A0}, Case{"square", 64, 50, 0.0f, 0xFF8090A0},
                          Case{"translucent border", 70, 64, 5.0f, 0x60405060}}) {
        SCOPED_TRACE(c.name);
        const auto pLayer = PanelLayer(c.w, c.h, c.radius, c.border);
        const Rect opaque = CLayerOpacity::Find(pLayer.get());
        ASSERT_FALSE(opaque.IsEmptyArea());
        // Most of the panel, none of its smoothed edges.
        EXPECT_GT(opaque.Width * opaque.Height, c.w * c.h / 2);
        // Guards against a rectangle that takes in the half covered first column.
        EXPECT_GT(opaque.X, 0);
        EXPECT_GT(opaque.Y, 0);
        for (INT y = opaque.Y; y < opaque.GetBottom(); ++y) {
            for (INT x = opaque.X; x < opaque.GetRight(); ++x) {
                Color pixel;
                pLayer->GetPixel(x, y, &pixel);
                ASSERT_EQ(pixel.GetA(), 255) << x << "," << y;
            }
        }
        EXPECT_EQ(Laid(*pLayer, &opaque), Laid(*pLayer, nullptr));
    }
}

TEST(CLayerOpacityTest, ALayerClearAtItsCentreIsBlendedWhole)
{
    Bitmap ring(40, 40, PixelFormat32bppPARGB);
    {
        Graphics g(&ring);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        const Pen pen(Color(0xFF3060C0), 6.0f);
        g.DrawEllipse(&pen, RectF(5.0f, 5.0f, 30.0f, 30.0f));
    }
    // The 6 pixel stroke covers radii 12 to 18 about (20, 20). The ring has opaque pixels, but its
    // centre is clear and the result is empty.
    const Rect opaque = CLayerOpacity::Find(&ring);
    EXPECT_TRUE(opaque.IsEmptyArea());
    EXPECT_EQ(Laid(ring, &opaque), Laid(ring, nullptr));
    EXPECT_TRUE(CLayerOpacity::Find(nullptr).IsEmptyArea());

    // Kept for its picture until reset.
    const auto pPanel = PanelLayer(50, 40, 4.0f, 0xFF8090A0);
    CLayerOpacity kept;
    EXPECT_TRUE(kept.Of(&ring).IsEmptyArea());
    // Of answers with the ring's empty rectangle although it is given another picture, so whoever
    // replaces the picture must call Reset first.
    EXPECT_TRUE(kept.Of(pPanel.get()).IsEmptyArea());
    kept.Reset();
    EXPECT_FALSE(kept.Of(pPanel.get()).IsEmptyArea());
}

}  // namespace
