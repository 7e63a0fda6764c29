#include "tools/icongen/SelectDevicePictures.h"

#include "tools/icongen/PixelShapes.h"

#include <algorithm>

namespace icongen {

namespace {

// Drawn on the tiles' 320 x 240 layout and scaled down to 96 x 72.
constexpr double kScale = 0.3;
constexpr int kWidth = 96;
constexpr int kHeight = 72;

constexpr Rgb kInk{0x1F, 0x29, 0x33};
constexpr Rgb kFrame{0x3E, 0x4A, 0x59};
constexpr Rgb kSteel{0x87, 0x94, 0xA3};
constexpr Rgb kLight{0xC3, 0xCA, 0xD4};
constexpr Rgb kConsole{0xE4, 0xE9, 0xEF};
constexpr Rgb kAccentA{0x2F, 0x6F, 0xB2};
constexpr Rgb kAccentB{0xD9, 0x82, 0x2B};

class Canvas {
public:
    Canvas() : m_image(kWidth, kHeight, kSelectDeviceKey) {}

    void Line(double x1, double y1, double x2, double y2, double width, Rgb colour)
    {
        Stroke(m_image, At(x1, y1), At(x2, y2), std::max(width * kScale, 1.0), colour);
    }
    // A cubic curve as short strokes.
    void Curve(const Pt (&p)[4], double width, Rgb colour)
    {
        constexpr int kSteps = 24;
        Pt last = p[0];
        for (int i = 1; i <= kSteps; ++i) {
            const double t = static_cast<double>(i) / kSteps;
            const double u = 1 - t;
            const Pt next{u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
                          u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y};
            Line(last.x, last.y, next.x, next.y, width, colour);
            last = next;
        }
    }
    void Circle(double cx, double cy, double r, Rgb colour) { Disc(m_image, At(cx, cy), r * kScale, colour); }
    // A wheel: the light face inside a rim of the accent.
    void Wheel(double cx, double cy, double r, double rim, Rgb accent)
    {
        Circle(cx, cy, r, kLight);
        Ring(m_image, At(cx, cy), (r + rim / 2) * kScale, (r - rim / 2) * kScale, accent);
    }
    void Console(double x, double y, double width)
    {
        for (double dy = 0; dy <= 18; dy += 2)
            Line(x, y + dy, x + width, y + dy, 2, kConsole);
        Line(x, y, x + width, y, 3, kInk);
        Line(x, y + 18, x + width, y + 18, 3, kInk);
        Line(x, y, x, y + 18, 3, kInk);
        Line(x + width, y, x + width, y + 18, 3, kInk);
    }
    // Both crank arms through the centre, each with its pedal.
    void Crank(double cx, double cy)
    {
        for (int sign : {-1, 1}) {
            const double px = cx + sign * 22;
            const double py = cy + sign * 16;
            Line(cx, cy, px, py, 7, sign < 0 ? kLight : kSteel);
            Line(px - 10, py, px + 10, py, 7, kInk);
        }
    }
    Image Take() { return m_image; }

private:
    static Pt At(double x, double y) { return {x * kScale, y * kScale}; }
    Image m_image;
};

Image ModelA()
{
    Canvas c;
    // Feet and the beam between them.
    c.Line(48, 204, 118, 204, 12, kFrame);
    c.Line(206, 204, 286, 204, 12, kFrame);
    c.Line(84, 202, 246, 202, 10, kFrame);
    // Seat tube leaning back, and the tube up to the bars.
    c.Line(96, 200, 124, 120, 16, kFrame);
    c.Line(120, 128, 112, 78, 9, kSteel);
    c.Line(186, 188, 230, 96, 16, kFrame);
    c.Line(228, 100, 238, 60, 9, kSteel);
    // The flywheel under its cover.
    c.Wheel(238, 160, 42, 9, kAccentA);
    c.Circle(238, 160, 12, kSteel);
    // The crank housing between the tubes.
    c.Line(110, 170, 190, 170, 14, kFrame);
    c.Circle(150, 170, 17, kAccentA);
    // Saddle, bars and console.
    c.Line(88, 78, 136, 78, 9, kInk);
    c.Curve({{214, 56}, {230, 48}, {252, 48}, {268, 58}}, 8, kInk);
    c.Line(268, 58, 274, 70, 8, kInk);
    c.Console(226, 30, 30);
    c.Crank(150, 170);
    return c.Take();
}

Image ModelB()
{
    Canvas c;
    // Feet.
    c.Line(40, 204, 120, 204, 12, kFrame);
    c.Line(220, 204, 290, 204, 12, kFrame);
    // The beam: up from the rear foot, under the crank, up to the bars.
    c.Curve({{80, 200}, {110, 196}, {150, 200}, {176, 186}}, 18, kFrame);
    c.Curve({{176, 186}, {206, 170}, {222, 120}, {236, 84}}, 18, kFrame);
    c.Line(236, 84, 244, 58, 9, kSteel);
    c.Line(254, 200, 208, 160, 12, kFrame);
    // The seat post from the beam.
    c.Line(130, 196, 118, 110, 14, kFrame);
    c.Line(118, 112, 112, 76, 9, kSteel);
    // The disc around the crank.
    c.Wheel(160, 150, 46, 8, kAccentB);
    c.Circle(160, 150, 30, kSteel);
    c.Circle(160, 150, 26, kLight);
    c.Circle(160, 150, 11, kAccentB);
    // Saddle, flat bars with horns, console.
    c.Line(90, 76, 138, 76, 9, kInk);
    c.Line(222, 56, 276, 56, 8, kInk);
    c.Curve({{276, 56}, {284, 56}, {288, 52}, {288, 44}}, 8, kInk);
    c.Console(236, 28, 28);
    c.Crank(160, 150);
    return c.Take();
}

// A USB stick lying aslant: the body with its label, the metal plug with
// its two windows.
Image UsbStick()
{
    Canvas c;
    for (double d = -22; d <= 22; d += 2)
        c.Line(70 + d * 0.6, 170 + d, 190 + d * 0.6, 90 + d, 3, kAccentB);
    c.Line(95, 150, 165, 104, 14, kConsole);
    for (double d = -14; d <= 14; d += 2)
        c.Line(190 + d * 0.6, 90 + d, 250 + d * 0.6, 50 + d, 3, kLight);
    c.Line(214, 74, 226, 66, 5, kInk);
    c.Line(230, 64, 242, 56, 5, kInk);
    c.Line(70 - 13, 170 - 22, 70 + 13, 170 + 22, 3, kInk);
    c.Circle(80, 178, 5, kInk);
    return c.Take();
}

}  // namespace

std::vector<NamedImage> SelectDevicePictures()
{
    return {
        {770, "select_zentrova", ModelA()},
        {771, "select_zentrova_b", ModelB()},
        {769, "source_usb_stick", UsbStick()},
        {772, "source_zentrova_b", ModelB()},
    };
}

}  // namespace icongen
