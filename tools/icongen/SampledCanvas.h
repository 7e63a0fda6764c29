/*
 * Paints hard-edged shapes on an enlarged image and gets smooth edges only when Reduced averages
 * the samples. Callers give positions in picture pixels; the shape methods pass a bounding box and
 * an inside test to Each, which lets ForSamples walk the samples and colours those that pass.
 * Shade uses ForSamples directly, and Text is built from Rect. A later shape replaces the samples
 * of an earlier one, so the order of the calls is the stacking order.
 */
#pragma once
// A picture drawn four times larger and averaged down, so that its edges
// are smooth: rectangles, rounded boxes, circles, round-ended lines, shaded
// boxes and the 5 x 7 font, all at fractional positions.

#include "tools/icongen/IconFont.h"
#include "tools/icongen/IconImage.h"
#include "tools/icongen/PixelShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace icongen {

class SampledCanvas {
public:
    // Samples per picture pixel along each axis.
    static constexpr int kScale = 4;

    SampledCanvas(int width, int height, Rgb background)
        : m_fine(width * kScale, height * kScale, background), m_width(width), m_height(height)
    {
    }
    // Drawing over a picture: each of its pixels becomes kScale x kScale
    // samples, so that what is not drawn over comes back unchanged.
    explicit SampledCanvas(const Image& ground)
        : m_fine(ground.Width() * kScale, ground.Height() * kScale, Rgb{}), m_width(ground.Width()),
          m_height(ground.Height())
    {
        // The integer division gives samples 0 to 3 pixel 0, 4 to 7 pixel 1 and so on.
        for (int y = 0; y < m_fine.Height(); ++y)
            for (int x = 0; x < m_fine.Width(); ++x)
                m_fine.Set(x, y, ground.At(x / kScale, y / kScale));
    }

    void Rect(double x, double y, double w, double h, Rgb colour)
    {
        Each(x, y, w, h, [](double, double) { return true; }, colour);
    }
    // Corners rounded with radius r.
    void RoundRect(double x, double y, double w, double h, double r, Rgb colour)
    {
        // dx and dy measure how far the sample lies outside the box shrunk by r, and are 0 within
        // it, so only the corners are cut. For a 10 x 10 box at 0 with r 3, (1.125, 1.125) gives
        // 7.03 against 9 and is painted; (0.625, 0.625) gives 11.28 and is not.
        Each(x, y, w, h, [=](double px, double py) {
            const double dx = std::max({x + r - px, px - (x + w - r), 0.0});
            const double dy = std::max({y + r - py, py - (y + h - r), 0.0});
            return dx * dx + dy * dy <= r * r;
        }, colour);
    }
    void Circle(Pt c, double r, Rgb colour)
    {
        Each(c.x - r, c.y - r, 2 * r, 2 * r, [=](double px, double py) {
            return (px - c.x) * (px - c.x) + (py - c.y) * (py - c.y) <= r * r;
        }, colour);
    }
    void Ellipse(Pt c, double rx, double ry, Rgb colour)
    {
        // A radius of 0 makes the bounding box empty, so the test never runs and never divides by
        // it.
        Each(c.x - rx, c.y - ry, 2 * rx, 2 * ry, [=](double px, double py) {
            const double u = (px - c.x) / rx, v = (py - c.y) / ry;
            return u * u + v * v <= 1;
        }, colour);
    }
    // A round-ended line of the width.
    void Line(Pt a, Pt b, double width, Rgb colour)
    {
        const double half = width / 2;
        const double x = std::min(a.x, b.x) - half;
        const double y = std::min(a.y, b.y) - half;
        Each(x, y, std::abs(a.x - b.x) + width, std::abs(a.y - b.y) + width, [=](double px, double py) {
            const double vx = b.x - a.x, vy = b.y - a.y;
            const double length2 = vx * vx + vy * vy;
            // t is the nearest place on the line, 0 at a and 1 at b. The clamp measures samples
            // beyond an end from that end, which makes it round; when a equals b, t stays 0 and a
            // dot is drawn.
            double t = length2 > 0 ? ((px - a.x) * vx + (py - a.y) * vy) / length2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double dx = px - (a.x + t * vx), dy = py - (a.y + t * vy);
            return dx * dx + dy * dy <= half * half;
        }, colour);
    }
    // The round ends of neighbouring lines close each joint. Fewer than two points draw nothing.
    void Polyline(std::initializer_list<Pt> points, double width, Rgb colour)
    {
        const Pt* previous = nullptr;
        for (const Pt& point : points) {
            if (previous != nullptr)
                Line(*previous, point, width, colour);
            previous = &point;
        }
    }
    // Every sample of the box gets shade(u, v), u and v from 0 to 1 across it.
    void Shade(double x, double y, double w, double h, const std::function<Rgb(double, double)>& shade)
    {
        // The shade is taken at sample centres, so a box 1 pixel wide at a whole x sees u as
        // 0.125, 0.375, 0.625 and 0.875, never 0 or 1 itself.
        ForSamples(x, y, w, h, [&](int sx, int sy, double px, double py) {
            m_fine.Set(sx, sy, shade((px - x) / w, (py - y) / h));
        });
    }

    // The 5 x 7 font, each font pixel scale x scale picture pixels, the
    // text's top left corner at (x, y).
    void Text(double x, double y, const std::string& text, double scale, Rgb colour)
    {
        double left = x;
        for (char32_t c : CodePoints(text)) {
            const Glyph& glyph = GlyphOf(c);
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    // Bit 4 of a row is its leftmost column and bit 0 its rightmost.
                    if ((glyph[static_cast<std::size_t>(row)] & (0x10 >> col)) != 0)
                        Rect(left + col * scale, y + row * scale, scale, scale, colour);
                }
            }
            left += 5 * scale + Gap(scale);
        }
    }
    // Counts code points, not bytes, with a gap between characters but none after the last: three
    // at scale 2 take 30 + 2 = 32 pixels. It must keep to the advance used in Text.
    static double TextWidth(const std::string& text, double scale)
    {
        const double n = static_cast<double>(CodePoints(text).size());
        return n * 5 * scale + (n - 1) * Gap(scale);
    }

    Image Reduced() const
    {
        Image image(m_width, m_height, Rgb{255, 255, 255});
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                int r = 0, g = 0, b = 0;
                for (int sy = 0; sy < kScale; ++sy) {
                    for (int sx = 0; sx < kScale; ++sx) {
                        const Rgb p = m_fine.At(x * kScale + sx, y * kScale + sy);
                        r += p.r;
                        g += p.g;
                        b += p.b;
                    }
                }
                // Adding n / 2 rounds to the nearest value. A pixel half black and half white sums
                // to 2040, and 2048 / 16 gives 128; sixteen samples of 255 still give 255, so the
                // casts lose nothing.
                constexpr int n = kScale * kScale;
                image.Set(x, y, {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                                 static_cast<std::uint8_t>((b + n / 2) / n)});
            }
        }
        return image;
    }

private:
    // At least one whole picture pixel: scale 1 gives 1, scale 4 gives 2 and scale 5 also 2.
    static double Gap(double scale) { return std::max(1.0, std::floor(scale / 2)); }

    template <class F>
    void ForSamples(double x, double y, double w, double h, F each)
    {
        // These bounds are rounded outwards and clipped to the canvas, so shapes may hang over its
        // edge. The test on the sample centre below then decides: x 1.1 with w 1 visits samples 4
        // to 8 but drops 8, whose centre is 2.125.
        const int x0 = std::max(0, static_cast<int>(std::floor(x * kScale)));
        const int y0 = std::max(0, static_cast<int>(std::floor(y * kScale)));
        const int x1 = std::min(m_fine.Width(), static_cast<int>(std::ceil((x + w) * kScale)));
        const int y1 = std::min(m_fine.Height(), static_cast<int>(std::ceil((y + h) * kScale)));
        for (int sy = y0; sy < y1; ++sy) {
            for (int sx = x0; sx < x1; ++sx) {
                const double px = (sx + 0.5) / kScale;
                const double py = (sy + 0.5) / kScale;
                // The far edges are excluded, so boxes that share an edge never paint the same
                // sample.
                if (px >= x && px < x + w && py >= y && py < y + h)
                    each(sx, sy, px, py);
            }
        }
    }
    template <class Inside>
    void Each(double x, double y, double w, double h, Inside inside, Rgb colour)
    {
        ForSamples(x, y, w, h, [&](int sx, int sy, double px, double py) {
            if (inside(px, py))
                m_fine.Set(sx, sy, colour);
        });
    }

    Image m_fine;
    int m_width;
    int m_height;
};

}  // namespace icongen
