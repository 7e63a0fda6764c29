/*
 * Draws the five layout pictures in memory. XYplotTypePictures takes the 2-D layouts from Grid,
 * which fills cells by calling Plot, and the 3-D one from Surface, which projects a mesh. Every
 * stroke ends in Line, and later strokes cover earlier ones, so the drawing order decides what
 * stays visible.
 */
#include "tools/icongen/XYplotTypePictures.h"

#include <cmath>
#include <cstdlib>

namespace icongen {

namespace {

constexpr int kSize = 32;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kAxis{64, 64, 64};
constexpr Rgb kGridLine{200, 200, 200};
constexpr Rgb kCurve{0, 96, 192};
constexpr Rgb kSurface{192, 64, 0};

// Bresenham's algorithm for any direction, with both end points included. dy is kept negative, so
// one error term serves both axes. From (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3,
// 1).
void Line(Image& image, int x0, int y0, int x1, int y1, Rgb colour)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        image.Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// One 2-D plot in the box: a faint grid, the axes on the left and bottom,
// and a rising, wavy curve.
void Plot(Image& image, int left, int top, int width, int height)
{
    const int right = left + width - 1;
    const int bottom = top + height - 1;
    // The step is half the width, so one line appears: with left 2 and width 28 it stands at 16,
    // and the next, 30, is past the right edge at 29.
    for (int x = left + width / 2; x < right; x += width / 2)
        Line(image, x, top, x, bottom - 1, kGridLine);
    Line(image, left + 1, top + height / 2, right, top + height / 2, kGridLine);
    Line(image, left, top, left, bottom, kAxis);
    Line(image, left, bottom, right, bottom, kAxis);
    int lastX = left + 1;
    int lastY = bottom - 1;
    for (int x = left + 2; x <= right; ++x) {
        const double t = static_cast<double>(x - left) / (width - 1);
        const double value = 0.15 + 0.65 * t + 0.12 * std::sin(t * 9.0);
        // The value stays between 0.03 and 0.92, so the curve keeps inside the box and above the
        // bottom axis.
        const int y = bottom - 1 - static_cast<int>(std::lround(value * (height - 3)));
        Line(image, lastX, lastY, x, y, kCurve);
        lastX = x;
        lastY = y;
    }
}

// Columns for the X components, rows for the Y components.
Image Grid(int columns, int rows)
{
    Image image(kSize, kSize, kWhite);
    constexpr int kMargin = 2;
    constexpr int kGap = 3;
    // Two columns give (32 - 4 - 3) / 2 = 12 pixels each, starting at 2 and 17; the odd pixel is
    // left over at the right.
    const int cellWidth = (kSize - 2 * kMargin - (columns - 1) * kGap) / columns;
    const int cellHeight = (kSize - 2 * kMargin - (rows - 1) * kGap) / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            Plot(image, kMargin + column * (cellWidth + kGap), kMargin + row * (cellHeight + kGap), cellWidth,
                 cellHeight);
    }
    return image;
}

// A wavy surface as a mesh over a floor, with the three axes from the
// floor's front corner.
Image Surface()
{
    Image image(kSize, kSize, kWhite);
    constexpr int kOriginX = 5;
    constexpr int kOriginY = 27;
    // Screen position of the point u along X, v into the depth, h up; all 0..1.
    auto at = [](double u, double v, double h, int& x, int& y) {
        // The far corner u = v = 1 falls on x = 5 + 26 = 31, the last column, so larger factors
        // would leave the image.
        x = kOriginX + static_cast<int>(std::lround(17.0 * u + 9.0 * v));
        y = kOriginY - static_cast<int>(std::lround(8.0 * v + 14.0 * h));
    };
    auto height = [](double u, double v) { return 0.5 + 0.3 * std::sin(u * 6.0) * std::cos(v * 3.0); };
    constexpr int kLines = 4;
    constexpr int kSteps = 16;
    // Each pass draws one line along u and one along v, five of each in all; j = 0 only sets their
    // starting points.
    for (int i = 0; i <= kLines; ++i) {
        const double a = static_cast<double>(i) / kLines;
        int lastUx = 0, lastUy = 0, lastVx = 0, lastVy = 0;
        for (int j = 0; j <= kSteps; ++j) {
            const double b = static_cast<double>(j) / kSteps;
            int ux = 0, uy = 0, vx = 0, vy = 0;
            at(b, a, height(b, a), ux, uy);
            at(a, b, height(a, b), vx, vy);
            if (j > 0) {
                Line(image, lastUx, lastUy, ux, uy, kSurface);
                Line(image, lastVx, lastVy, vx, vy, kSurface);
            }
            lastUx = ux;
            lastUy = uy;
            lastVx = vx;
            lastVy = vy;
        }
    }
    int x = 0, y = 0;
    at(1.0, 0.0, 0.0, x, y);
    Line(image, kOriginX, kOriginY, x, y, kAxis);
    at(0.0, 1.0, 0.0, x, y);
    Line(image, kOriginX, kOriginY, x, y, kAxis);
    at(0.0, 0.0, 1.5, x, y);
    Line(image, kOriginX, kOriginY, x, y, kAxis);
    return image;
}

}  // namespace

// The digits in the names are columns by rows, as Grid takes them: 1x2 is one column of two plots.
std::vector<NamedImage> XYplotTypePictures()
{
    std::vector<NamedImage> pictures;
    pictures.push_back({7124, "xyplot_1x1", Grid(1, 1)});
    pictures.push_back({7125, "xyplot_1x2", Grid(1, 2)});
    pictures.push_back({7126, "xyplot_2x1", Grid(2, 1)});
    pictures.push_back({7127, "xyplot_2x2", Grid(2, 2)});
    pictures.push_back({7128, "xyplot_3d", Surface()});
    return pictures;
}

}  // namespace icongen
