/*
 * Keeps a table from command number to drawing function and paints the matching drawing over a
 * button image. WithCommandGlyph looks the command up, builds a canvas from the button, hands the
 * drawing a Pen that scales grid units to that canvas, and reduces the result to an image again.
 * The drawings are put together from shared shapes, often with a corner mark laid on last. There
 * are no layers: ground-coloured cuts erase what was drawn before, so the order of calls within a
 * glyph decides what stays visible. The table is built once and serves all three public functions.
 */
#include "tools/icongen/CommandPictures.h"

#include "tools/icongen/SampledCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

namespace icongen {

namespace {

// The default line width in grid units, scaled like everything else: 1.3 becomes about 2.9 pixels
// on a button 36 pixels wide.
constexpr double kStroke = 1.3;
constexpr double kPi = 3.14159265358979323846;

// Draws on the 16-unit grid: ink for the glyph, ground for its holes and
// for the rim that keeps a corner mark off the shape under it.
class Pen {
public:
    // The pen keeps a reference, so the canvas must outlive it. The scale is pixels per grid unit.
    // The ground has to match the tile, or cuts show up as patches.
    Pen(SampledCanvas& canvas, double scale, Rgb ink, Rgb ground)
        : m_c(canvas), m_s(scale), m_ink(ink), m_ground(ground)
    {
    }

    void Line(Pt a, Pt b, double width = kStroke) { m_c.Line(P(a), P(b), width * m_s, m_ink); }
    // Joins consecutive points. Fewer than two points draw nothing, and a closed outline must
    // repeat its first point at the end. The pointer into the list stays valid because the list
    // lives until the call ends.
    void Lines(std::initializer_list<Pt> points, double width = kStroke)
    {
        const Pt* previous = nullptr;
        for (const Pt& point : points) {
            if (previous != nullptr)
                Line(*previous, point, width);
            previous = &point;
        }
    }
    void Fill(double x, double y, double w, double h) { m_c.Rect(x * m_s, y * m_s, w * m_s, h * m_s, m_ink); }
    void Cut(double x, double y, double w, double h) { m_c.Rect(x * m_s, y * m_s, w * m_s, h * m_s, m_ground); }
    // A rectangle's outline, its lines inside the box.
    void Frame(double x, double y, double w, double h, double width = 1.0)
    {
        // The whole box is filled and its inside cut back to ground, so a frame also wipes
        // whatever lay under it. The width must be less than half of w and h to leave an opening.
        Fill(x, y, w, h);
        Cut(x + width, y + width, w - 2 * width, h - 2 * width);
    }
    void Disc(Pt c, double r) { m_c.Circle(P(c), r * m_s, m_ink); }
    void CutDisc(Pt c, double r) { m_c.Circle(P(c), r * m_s, m_ground); }
    void Ellipse(Pt c, double rx, double ry) { m_c.Ellipse(P(c), rx * m_s, ry * m_s, m_ink); }
    void CutEllipse(Pt c, double rx, double ry) { m_c.Ellipse(P(c), rx * m_s, ry * m_s, m_ground); }
    // Degrees counter-clockwise from three o'clock, the screen's y down.
    void Arc(Pt c, double r, double from, double to, double width = kStroke)
    {
        // One chord for each full 12 degrees, but at least four: a full ring gets 30, an arc of
        // 140 degrees gets 11. Because of the absolute value, to may be smaller than from, and the
        // arc then runs clockwise.
        const int steps = std::max(4, static_cast<int>(std::abs(to - from) / 12));
        Pt last{c.x + r * std::cos(from * kPi / 180), c.y - r * std::sin(from * kPi / 180)};
        for (int i = 1; i <= steps; ++i) {
            const double a = (from + (to - from) * i / steps) * kPi / 180;
            const Pt next{c.x + r * std::cos(a), c.y - r * std::sin(a)};
            Line(last, next, width);
            last = next;
        }
    }
    void Ring(Pt c, double r, double width = kStroke) { Arc(c, r, 0, 360, width); }
    // A filled triangle.
    void Triangle(Pt a, Pt b, Pt d)
    {
        // Fans strokes from side a-b to the corner d. They start a twentieth of that side apart,
        // so strokes 0.6 wide leave no gaps while a-b is at most 12 units long. The outline drawn
        // afterwards closes the edge at b, which the rounding of t may leave out.
        for (double t = 0; t <= 1.0; t += 0.05)
            Line({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, d, 0.6);
        Lines({a, b, d, a}, 0.6);
    }
    // A line ending in a filled head at b.
    void Arrow(Pt a, Pt b, double head = 2.6, double width = kStroke)
    {
        // The two ends must differ, since the direction is found by dividing by their distance.
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        const double ux = dx / length, uy = dy / length;
        const Pt base{b.x - ux * head, b.y - uy * head};
        Line(a, base, width);
        // The corners of the head's base lie at right angles to the shaft, 0.75 of the head's
        // length to either side, so a head 2.6 long is 3.9 wide.
        Triangle(b, {base.x - uy * head * 0.75, base.y + ux * head * 0.75},
                 {base.x + uy * head * 0.75, base.y - ux * head * 0.75});
    }
    // Digits and a few letters of three by five units.
    void Tiny(double x, double y, const std::string& text)
    {
        static const std::map<char, const char*> kShapes = {
            {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
            {'5', "111100111001111"}, {'K', "101110100110101"},
        };
        for (char ch : text) {
            const auto it = kShapes.find(ch);
            if (it != kShapes.end()) {
                // The fifteen characters are read as rows of three from the top: index 7 lands in
                // column 1 of row 2, counting from zero.
                for (int i = 0; i < 15; ++i)
                    if (it->second[i] == '1')
                        Fill(x + i % 3, y + i / 3, 1, 1);
            }
            // Three units for the shape and one of space. A character without a shape still
            // advances, which leaves a blank in the text.
            x += 4;
        }
    }

private:
    // Scales positions only. Widths and radii are multiplied by the scale in each primitive, and a
    // new primitive has to do both.
    Pt P(Pt p) const { return {p.x * m_s, p.y * m_s}; }

    SampledCanvas& m_c;
    double m_s;
    Rgb m_ink;
    Rgb m_ground;
};

using Glyph = std::function<void(Pen&)>;

// --- Shapes -------------------------------------------------------------

void Page(Pen& p, double x, double y, double w, double h)
{
    p.Frame(x, y, w, h);
    // The folded corner.
    p.Cut(x + w - 3, y, 3, 3);
    // Refills the lower left half of the square just cleared, which leaves the page's corner
    // slanted.
    p.Triangle({x + w - 3, y}, {x + w - 3, y + 3}, {x + w, y + 3});
}

void TextLines(Pen& p, double x, double y, double w, int lines)
{
    // The last line is shortened to 60 percent, as at the end of a paragraph: three lines with w 5
    // are 5, 5 and 3 units wide.
    for (int i = 0; i < lines; ++i)
        p.Fill(x, y + 2 * i, i == lines - 1 ? w * 0.6 : w, 1);
}

// A stack of discs, as the intro's database.
void Cylinder(Pen& p, double x, double y, double w, double h)
{
    // The ellipses' half height is a fifth of h, capped at 1.8: a cylinder 8 high gets 1.6, one 10
    // high gets 1.8.
    const double rx = w / 2, ry = std::min(1.8, h / 5);
    const double cx = x + rx;
    // The body stops ry short of the top and the bottom, where the ellipses round it off.
    p.Fill(x, y + ry, w, h - 2 * ry);
    p.Ellipse({cx, y + h - ry}, rx, ry);
    // The discs' lower rims, in the tile's colour, under a lit lid.
    for (int i = 1; i <= 2; ++i)
        p.Arc({cx, y + ry + (h - 2 * ry) * i / 3 - ry}, rx, 200, 340, 0.9);
    // A slightly larger ground ellipse goes between the body and the lid. Both are ink, so without
    // this gap the lid would merge into the body.
    p.CutEllipse({cx, y + ry}, rx + 0.2, ry + 0.6);
    p.Ellipse({cx, y + ry}, rx, ry);
}

void Person(Pen& p, double cx, double top, double size)
{
    p.Disc({cx, top + size * 0.22}, size * 0.22);
    // The shoulders are the upper half of an ellipse centred at top + size. The cut below removes
    // the lower half and anything else drawn there before, so it has to come last here and before
    // any neighbouring shape.
    p.Ellipse({cx, top + size}, size * 0.42, size * 0.45);
    p.Cut(cx - size, top + size, 2 * size, size);
}

// A chequered flag on its pole, the checks of whole units where they can be.
void Flag(Pen& p, double x, double y, double w, double h)
{
    p.Line({x, y}, {x, y + h + 2.5}, 1.1);
    p.Fill(x + 0.5, y, w, h);
    // Checks are about two units wide, with at least two each way: a flag of 8 by 6 gets 4 by 3
    // checks of 2 units, one of 3.6 by 2.4 gets 2 by 2 checks of 1.8 by 1.2.
    const int cols = std::max(2, static_cast<int>(w / 2));
    const int rows = std::max(2, static_cast<int>(h / 2));
    const double cw = w / cols, ch = h / rows;
    // Cuts the checks whose row and column add up to an odd number, so the one at the top of the
    // pole stays ink.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            if ((row + col) % 2 == 1)
                p.Cut(x + 0.5 + col * cw, y + row * ch, cw, ch);
}

void Window(Pen& p, double x, double y, double w, double h)
{
    p.Frame(x, y, w, h);
    p.Fill(x, y, w, 2.5);
}

enum class Side { Top, Bottom, Left, Right };

// A window with a bar along one side; marks on the bar say what it holds.
void BarWindow(Pen& p, Side side, const std::function<void(Pen&, double, double, double, double)>& marks)
{
    Window(p, 2.5, 2, 11, 10.5);
    // The window's inside, within its one-unit frame and below the 2.5-unit title: 9 by 7 units
    // from (3.5, 4.5). The bar positions in the switch are worked out from these numbers and from
    // the window's box, so they must change together.
    double x = 3.5, y = 4.5, w = 9, h = 7;
    switch (side) {
    case Side::Top: h = 2.5; break;
    case Side::Bottom: y = 9; h = 2.5; break;
    case Side::Left: w = 3; break;
    case Side::Right: x = 9.5; w = 3; break;
    }
    p.Fill(x, y, w, h);
    // An empty function leaves the bar plain. Calling it without this test would throw
    // std::bad_function_call.
    if (marks)
        marks(p, x, y, w, h);
}

void AxisTicks(Pen& p, double x, double y, double w, double h)
{
    // Ticks run along the longer side. A bottom bar 9 wide from x 3.5 gets four, at 4.5, 6.5, 8.5
    // and 10.5; a side bar 7 high from y 4.5 gets three, at 5.3, 7.3 and 9.3.
    if (w > h) {
        for (double t = x + 1; t < x + w - 0.5; t += 2)
            p.Cut(t, y + 0.6, 0.8, 1.2);
    } else {
        for (double t = y + 0.8; t < y + h - 0.5; t += 2)
            p.Cut(x + 0.6, t, 1.4, 0.8);
    }
}

void BarChart(Pen& p, double x, double y)
{
    p.Lines({{x, y}, {x, y + 10}, {x + 11, y + 10}}, 1.0);
    // For each bar the offset from y and the height add up to 10, which stands it on the axis.
    p.Fill(x + 2, y + 5, 2, 5);
    p.Fill(x + 5, y + 2, 2, 8);
    p.Fill(x + 8, y + 6, 2, 4);
}

void Zones(Pen& p)
{
    p.Frame(2, 2.5, 12, 10);
    p.Fill(2, 5, 12, 2);
    p.Fill(2, 9, 12, 2);
    p.Lines({{3, 11.5}, {6, 4}, {9, 8}, {13, 3.5}}, 1.0);
}

void Screen(Pen& p)
{
    p.Frame(2, 2.5, 12, 8);
    p.Line({8, 10.5}, {8, 12});
    p.Line({5, 12.5}, {11, 12.5}, 1.0);
}

void Gear(Pen& p, Pt c, double r)
{
    // Eight teeth, 45 degrees apart, drawn as short thick strokes. They start at 0.6 of the radius
    // so that the disc of 0.72 drawn next covers their inner ends.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        p.Line({c.x + std::cos(a) * r * 0.6, c.y + std::sin(a) * r * 0.6},
               {c.x + std::cos(a) * r, c.y + std::sin(a) * r}, r * 0.42);
    }
    p.Disc(c, r * 0.72);
    p.CutDisc(c, r * 0.3);
}

void Magnifier(Pen& p, Pt c, double r)
{
    p.Ring(c, r, 1.4);
    // Going 0.75 r both right and down is about 1.06 r from the centre, so the handle starts on
    // the ring and stays out of the lens.
    p.Line({c.x + r * 0.75, c.y + r * 0.75}, {c.x + r * 1.75, c.y + r * 1.75}, 2.0);
}

// Round arrows: an arc most of the way round, ending in a head.
void Refresh(Pen& p, Pt c, double r, double width = kStroke, double head = 2.8)
{
    // The arc runs counter-clockwise from 100 to 320 degrees; the remaining 140 degrees leave room
    // for the head.
    constexpr double kEnd = 320;
    p.Arc(c, r, 100, kEnd, width);
    const double a = kEnd * kPi / 180;
    const Pt end{c.x + r * std::cos(a), c.y - r * std::sin(a)};
    // The arc's direction of travel at its end: the derivative of the point by the angle, with the
    // screen's y pointing down. At 320 degrees it is about (0.64, -0.77), up and to the right.
    const Pt along{-std::sin(a), -std::cos(a)};
    // The arrow is only 0.2 longer than its head, so nearly all of it is head, and the short shaft
    // overlaps the end of the arc.
    p.Arrow({end.x - along.x * 0.2, end.y - along.y * 0.2}, {end.x + along.x * head, end.y + along.y * head}, head,
            width);
}

void Ruler(Pen& p)
{
    p.Frame(2, 9, 12, 4);
    // The tick at 8, the middle of the ruler, is the long one. The exact comparison holds because
    // 4 and steps of 2 have no rounding error as doubles.
    for (double x = 4; x < 13; x += 2)
        p.Fill(x, 9.5, 0.8, x == 8 ? 2.2 : 1.4);
}

void Clock(Pen& p, Pt c, double r)
{
    p.Ring(c, r);
    p.Lines({{c.x, c.y - r * 0.6}, c, {c.x + r * 0.5, c.y + r * 0.2}}, 1.1);
}

// --- Corner marks, on a rim of the tile's colour ------------------------

constexpr Pt kMark{11, 10};

void CrossMark(Pen& p)
{
    // The ground disc clears a rim around the mark, so a corner mark has to be drawn after the
    // shape it belongs to.
    p.CutDisc(kMark, 3.6);
    p.Line({9, 8}, {13, 12}, 1.5);
    p.Line({9, 12}, {13, 8}, 1.5);
}

void CheckMark(Pen& p)
{
    p.CutDisc(kMark, 3.6);
    p.Lines({{8.6, 10}, {10.4, 11.8}, {13.4, 7.8}}, 1.5);
}

void RefreshMark(Pen& p)
{
    p.CutDisc(kMark, 3.9);
    // Smaller and thinner than the full-size arrows, to fit inside the cleared disc of 3.9.
    Refresh(p, {kMark.x, kMark.y + 0.3}, 2.2, 1.1, 2.0);
}

void InfoMark(Pen& p)
{
    p.CutDisc(kMark, 3.8);
    // An ink disc within a ground rim 0.7 wide; the letter's dot and stem are then cut out of it.
    p.Disc(kMark, 3.1);
    p.CutDisc({11, 8.4}, 0.55);
    p.Cut(10.5, 9.5, 1, 2.7);
}

void PencilMark(Pen& p)
{
    p.Line({8, 13}, {14, 7}, 4.2);  // the rim
    p.Line({9.6, 11.4}, {13.6, 7.4}, 2.0);
    p.Triangle({8, 13}, {8.6, 10.8}, {10.2, 12.4});
}

void ExportMark(Pen& p)
{
    // Clears a rectangle rather than a disc, since the arrow is wider than it is high.
    p.Cut(8, 7.5, 6.5, 5.5);
    p.Arrow({8.5, 10.25}, {14, 10.25}, 2.6, 1.4);
}

void FlagMark(Pen& p)
{
    // This mark takes the upper right corner, so a glyph can carry it together with a mark at the
    // lower right. Such a mark is drawn after it and its rim trims the foot of the pole.
    p.Cut(8.5, 2, 5, 6);
    Flag(p, 9.5, 2.6, 3.6, 2.4);
}

// --- The glyphs ----------------------------------------------------------

void ToolbarGlyph(Pen& p)
{
    Window(p, 2.5, 2, 11, 10.5);
    for (double x = 4; x < 12; x += 3)
        p.Fill(x, 4.5, 2, 2);
}

void PersonalDatabase(Pen& p) { Cylinder(p, 3, 2.5, 8, 10); }

void RaceDatabase(Pen& p)
{
    Cylinder(p, 2.5, 4, 7.5, 9);
    FlagMark(p);
}

void Pages(Pen& p)
{
    Page(p, 5, 2, 8, 10);
    p.Cut(2, 4, 8, 10);
    Page(p, 2, 4, 8, 9);
}

void Sliders(Pen& p)
{
    // The height of each slider's knob. The knobs are 3.2 wide on sliders 4 apart, which leaves
    // 0.8 between neighbours.
    const double knobs[] = {5, 9, 7};
    for (int i = 0; i < 3; ++i) {
        const double x = 4 + 4 * i;
        p.Line({x, 2.5}, {x, 12.5}, 1.0);
        p.Fill(x - 1.6, knobs[i] - 1, 3.2, 2);
    }
}

void Compact(Pen& p)
{
    Page(p, 5.5, 3, 5, 8);
    p.Arrow({1.5, 7}, {5, 7}, 2.2, 1.1);
    p.Arrow({14.5, 7}, {11, 7}, 2.2, 1.1);
}

void Brackets(Pen& p)
{
    p.Lines({{5, 2.5}, {3, 2.5}, {3, 12.5}, {5, 12.5}});
    p.Lines({{11, 2.5}, {13, 2.5}, {13, 12.5}, {11, 12.5}});
    p.Line({5.5, 7.5}, {10.5, 7.5}, 1.0);
}

void Power(Pen& p)
{
    // From 120 to 420 degrees is 300 degrees, leaving a gap of 60 degrees centred on the top,
    // where the upright stroke goes through.
    p.Arc({8, 8}, 4.5, 120, 420);
    p.Line({8, 2.5}, {8, 7.5}, 1.5);
}

void Crank(Pen& p)
{
    p.Ring({7, 8}, 3.8);
    p.Disc({7, 8}, 1.2);
    p.Line({7, 8}, {11.5, 11.5}, 1.5);
    p.Fill(10.5, 11.5, 3.5, 1.5);
}

void FirstSample(Pen& p)
{
    p.Fill(3, 3, 1.6, 9);
    p.Triangle({5, 7.5}, {12.5, 3}, {12.5, 12});
}

void Book(Pen& p)
{
    p.Lines({{8, 4}, {5, 2.8}, {2, 3.5}, {2, 12}, {5, 11.3}, {8, 12.5}, {11, 11.3}, {14, 12}, {14, 3.5}, {11, 2.8},
             {8, 4}, {8, 12.5}}, 1.1);
    p.Line({3.5, 6}, {6.5, 5.2}, 0.8);
    p.Line({3.5, 8.5}, {6.5, 7.7}, 0.8);
    p.Line({9.5, 5.2}, {12.5, 6}, 0.8);
    p.Line({9.5, 7.7}, {12.5, 8.5}, 0.8);
}

void Question(Pen& p, Pt c, double size)
{
    const double r = size * 0.28;
    // The hook runs clockwise from 160 to -60 degrees, over the top and down the right side. The
    // next line starts close to the arc's end, at (0.5 r, 0.87 r) from its centre, so the two
    // join.
    p.Arc({c.x, c.y - size * 0.2}, r, 160, -60, 1.5);
    p.Line({c.x + r * 0.45, c.y - size * 0.2 + r * 0.85}, {c.x, c.y + size * 0.12}, 1.5);
    p.Disc({c.x, c.y + size * 0.38}, 0.95);
}

void Camera(Pen& p)
{
    p.Frame(2, 4.5, 8, 6.5, 1.2);
    p.Triangle({10, 7.75}, {14, 4.8}, {14, 10.7});
}

void ZoomTo(Pen& p, const std::string& metres)
{
    Ruler(p);
    // Each character takes 4 units, less the space after the last. The start is rounded down to a
    // whole unit to keep the shapes on the grid: "200" is 11 wide and starts at 2 instead of 2.5.
    // A new label needs its characters in Tiny's table.
    const double width = 4.0 * static_cast<double>(metres.size()) - 1;
    p.Tiny(std::floor(8 - width / 2), 2, metres);
}

void CascadeWindows(Pen& p)
{
    // From back to front, so that the window at the upper left is drawn last and lies on top. Each
    // one first clears half a unit around itself, which separates it from the window behind.
    for (int i = 2; i >= 0; --i) {
        const double o = 2 + 2.5 * i;
        p.Cut(o - 0.5, o - 0.5, 8.5, 7.5);
        Window(p, o, o, 7.5, 6.5);
    }
}

void TiledWindows(Pen& p, bool horizontal)
{
    // Horizontal here means wide windows stacked one above the other; otherwise they stand side by
    // side.
    if (horizontal) {
        Window(p, 2, 2, 12, 5.5);
        Window(p, 2, 7.5, 12, 5.5);
    } else {
        Window(p, 2, 2, 6, 11);
        Window(p, 8, 2, 6, 11);
    }
}

const std::map<unsigned, Glyph>& Glyphs()
{
    // Filled by a lambda that runs at the first call only; later calls return the same table.
    // Being const, it can be handed out by reference.
    static const std::map<unsigned, Glyph> glyphs = [] {
        std::map<unsigned, Glyph> g;
        auto sideBar = [](Side side, std::function<void(Pen&, double, double, double, double)> marks = {}) {
            // Captures by value because the glyph outlives this call: side and marks are gone once
            // sideBar returns, while the result stays in the table.
            return [=](Pen& p) { BarWindow(p, side, marks); };
        };
        const Glyph controlPanel = Sliders;
        const Glyph leftAxis = sideBar(Side::Left, AxisTicks);
        const Glyph rightAxis = sideBar(Side::Right, AxisTicks);
        const Glyph xAxis = sideBar(Side::Bottom, AxisTicks);
        // BarWindow draws a single bar, so the second is added by hand, at the place and size that
        // Side::Right would give it.
        const Glyph yAxes = [](Pen& p) {
            BarWindow(p, Side::Left, AxisTicks);
            p.Fill(9.5, 4.5, 3, 7);
            AxisTicks(p, 9.5, 4.5, 3, 7);
        };
        const Glyph ranges = sideBar(Side::Bottom, [](Pen& p, double x, double y, double w, double) {
            p.Cut(x + 2, y + 0.6, w - 4, 1.3);
        });
        const Glyph refresh = [](Pen& p) { Refresh(p, {8, 7.5}, 4.5); };
        const Glyph race = [](Pen& p) { Flag(p, 3.5, 2.5, 8, 6); };

        g[1859] = Zones;                                                 // Show zones colors
        g[2506] = ToolbarGlyph;                                          // Toolbar
        g[2512] = [](Pen& p) { Person(p, 8, 2.5, 10); };                 // Standard mode
        g[2513] = [](Pen& p) {                                           // Scientific mode
            p.Lines({{6, 2.5}, {6, 6.5}, {2.5, 12.5}, {13.5, 12.5}, {10, 6.5}, {10, 2.5}});
            p.Line({5, 2.5}, {11, 2.5}, 1.0);
            p.Triangle({4, 10.5}, {12, 10.5}, {8, 6.5});
            p.Fill(3.5, 10.5, 9, 1.5);
        };
        g[2514] = race;                                                  // Race mode
        g[2758] = [](Pen& p) { Page(p, 2.5, 2, 8.5, 11); TextLines(p, 4, 6, 5, 3); InfoMark(p); };
        // In the combined glyphs the base shape comes first and the mark last; the other way round
        // the shape would cover the mark.
        g[2759] = [](Pen& p) { PersonalDatabase(p); InfoMark(p); };
        g[2760] = [](Pen& p) { PersonalDatabase(p); CrossMark(p); };
        g[2761] = [](Pen& p) { Cylinder(p, 2, 2.5, 6.5, 9); Page(p, 7, 2, 6, 8); CrossMark(p); };
        g[2763] = [](Pen& p) { Cylinder(p, 2, 5, 8, 8); p.Arrow({12, 1.5}, {12, 8}, 2.6); };
        g[2764] = [](Pen& p) { PersonalDatabase(p); RefreshMark(p); };
        g[2765] = [](Pen& p) { Page(p, 2.5, 2, 8.5, 11); TextLines(p, 4, 6, 5, 3); CheckMark(p); };
        g[2766] = [](Pen& p) { Pages(p); CheckMark(p); };
        g[2767] = Compact;
        g[2771] = [](Pen& p) { Flag(p, 2.5, 2.5, 8, 5.5); PencilMark(p); };
        g[2790] = refresh;
        g[2792] = [](Pen& p) { BarChart(p, 2, 2.5); ExportMark(p); };    // Export analysis modules
        g[2793] = sideBar(Side::Top, [](Pen& p, double x, double y, double, double) {   // Info bar
            p.Cut(x + 1, y + 0.8, 1, 1);
            p.Cut(x + 3, y + 0.8, 6, 1);
        });
        g[2797] = sideBar(Side::Left, [](Pen& p, double x, double y, double, double h) {  // Trainings bar
            for (double t = y + 1; t < y + h - 0.5; t += 2)
                p.Cut(x + 0.6, t, 1.8, 0.8);
        });
        g[2798] = [](Pen& p) { Screen(p); p.Lines({{4, 7.5}, {6, 7.5}, {7.5, 4.5}, {9, 8.5}, {10, 6.5}, {12, 6.5}}, 1.0); };
        g[2799] = Camera;                                                // Video
        // The front window's surroundings are cleared before it is drawn, which keeps half a unit
        // of ground between it and the window behind.
        g[2800] = [](Pen& p) { Window(p, 4, 2, 10, 7); p.Cut(1.5, 4.5, 9, 8.5); Window(p, 2, 5, 8, 7.5); CrossMark(p); };
        g[2801] = [](Pen& p) {                                           // Computer race bar
            BarWindow(p, Side::Top, {});
            Flag(p, 5, 7, 6, 3);
        };
        // Commands that stand for the same kind of thing in different windows share one drawing;
        // each entry holds its own copy of the function.
        for (unsigned id : {2802u, 2803u, 2808u, 2814u, 2818u, 2822u, 2825u})
            g[id] = controlPanel;
        for (unsigned id : {2804u, 2815u, 2820u})
            g[id] = leftAxis;
        for (unsigned id : {2805u, 2816u, 2821u})
            g[id] = rightAxis;
        for (unsigned id : {2806u, 2811u, 2817u, 2819u, 2823u})
            g[id] = xAxis;
        g[2807] = sideBar(Side::Bottom, [](Pen& p, double x, double y, double, double) {  // Periods bars
            for (double t = x + 2.5; t < x + 9; t += 3)
                p.Cut(t, y, 0.8, 2.5);
        });
        g[2809] = ranges;
        g[2812] = yAxes;
        g[2813] = ranges;
        g[2824] = yAxes;
        g[2841] = Brackets;                                              // Show brackets
        g[2842] = ToolbarGlyph;                                          // Show toolbar
        g[2849] = ToolbarGlyph;
        g[2850] = Power;                                                 // Analyse On/Off
        g[2851] = Power;
        g[2852] = [](Pen& p) { BarChart(p, 2, 2.5); RefreshMark(p); };   // Refresh analyse
        g[2853] = [](Pen& p) { Clock(p, {8, 7.5}, 5); };                // Time mode
        g[2854] = Crank;                                                 // Pedal revolution mode
        g[2855] = [](Pen& p) { Gear(p, {8, 7.5}, 5.2); };               // Setup
        g[2857] = [](Pen& p) { BarChart(p, 2, 2.5); InfoMark(p); };      // Analyse modules description
        g[2858] = FirstSample;                                           // Start analyse with first sample
        g[2878] = [](Pen& p) { Screen(p); PencilMark(p); };              // Edit display
        g[2879] = [](Pen& p) { BarChart(p, 2, 2.5); PencilMark(p); };    // Edit analysis modules
        g[2880] = [](Pen& p) { Zones(p); PencilMark(p); };               // Edit analysis modules zones
        g[3010] = [](Pen& p) { RaceDatabase(p); CrossMark(p); };
        g[3011] = [](Pen& p) { Cylinder(p, 2, 4, 6.5, 8.5); Page(p, 6.5, 5, 5.5, 7); FlagMark(p); CrossMark(p); };
        g[3013] = [](Pen& p) { Cylinder(p, 2, 5, 8, 8); p.Arrow({12, 1.5}, {12, 8}, 2.6); Flag(p, 2.5, 1.5, 4, 2.6); };
        g[3014] = [](Pen& p) { RaceDatabase(p); RefreshMark(p); };
        g[3015] = [](Pen& p) { Flag(p, 2.5, 2.5, 8, 5.5); CheckMark(p); };
        // The cut removes the part of the rear flag that would show around the front one.
        g[3016] = [](Pen& p) { Flag(p, 5, 1.5, 7, 4); p.Cut(1.5, 5, 7, 6); Flag(p, 2.5, 5.5, 6, 3.5); CheckMark(p); };
        g[3018] = [](Pen& p) { Compact(p); FlagMark(p); };
        g[3023] = [](Pen& p) { ZoomTo(p, "50"); };
        g[3024] = [](Pen& p) { ZoomTo(p, "100"); };
        g[3025] = [](Pen& p) { ZoomTo(p, "1K"); };
        g[3026] = [](Pen& p) { ZoomTo(p, "200"); };
        g[3027] = [](Pen& p) { ZoomTo(p, "500"); };
        g[3028] = [](Pen& p) { ZoomTo(p, "2K"); };
        g[3029] = [](Pen& p) { ZoomTo(p, "5K"); };
        g[3030] = [](Pen& p) {                                           // Zoom whole distance
            Ruler(p);
            p.Arrow({8, 5}, {2.5, 5}, 2.4, 1.1);
            p.Arrow({8, 5}, {13.5, 5}, 2.4, 1.1);
        };
        g[3039] = refresh;
        g[3041] = race;                                                  // Race
        g[3042] = [](Pen& p) {                                           // Report
            Page(p, 3, 2, 10, 11);
            p.Fill(5, 9, 1.5, 2.5);
            p.Fill(7.5, 6.5, 1.5, 5);
            p.Fill(10, 8, 1.5, 3.5);
        };
        g[3047] = [](Pen& p) { Flag(p, 2.5, 2.5, 7, 5); ExportMark(p); }; // Export personal race
        // Has to follow the entry it copies: earlier, g[3047] would create an empty function, and
        // drawing it would throw.
        g[3012] = g[3047];                                               // the recall frame's export item
        g[57609] = [](Pen& p) {                                          // Print preview
            Page(p, 2.5, 2, 8, 11);
            // Clears a disc larger than the lens and set a little to the lower right, so the
            // page's lines do not run into the magnifier or the start of its handle.
            p.CutDisc({10, 9}, 3.8);
            Magnifier(p, {9.5, 8.5}, 2.3);
        };
        g[57649] = [](Pen& p) {                                          // Arrange icons
            p.Frame(2, 2, 12, 11);
            // Three icons, at 3.5, 7 and 10.5, each 2.5 wide with one unit between them.
            for (double x = 3.5; x < 12; x += 3.5)
                p.Fill(x, 9.5, 2.5, 2);
        };
        g[57650] = CascadeWindows;
        g[57651] = [](Pen& p) { TiledWindows(p, true); };
        g[57652] = [](Pen& p) { TiledWindows(p, false); };
        g[57667] = Book;                                                 // Help topics
        g[57669] = [](Pen& p) {                                          // Help context: the pointer and a question
            p.Triangle({2.5, 2.5}, {2.5, 11}, {8.5, 8});
            p.Line({5, 8.5}, {7, 12.5}, 1.4);
            Question(p, {11.5, 7.5}, 9);
        };
        g[57670] = [](Pen& p) { Question(p, {8, 7.5}, 12); };           // Help
        g[59393] = sideBar(Side::Bottom, [](Pen& p, double x, double y, double, double) {  // Status bar
            p.Cut(x + 1, y + 0.8, 4, 1);
            p.Cut(x + 7, y + 0.8, 2, 1);
        });
        return g;
    }();
    return glyphs;
}

}  // namespace

bool HasCommandGlyph(unsigned command) { return Glyphs().contains(command); }

Image WithCommandGlyph(unsigned command, const Image& button, Rgb ink, Rgb ground, Rgb outside)
{
    // A command without a glyph is no error: the button comes back unchanged.
    const auto it = Glyphs().find(command);
    if (it == Glyphs().end())
        return button;
    SampledCanvas canvas(button);
    // The scale comes from the width alone: 16 pixels give 1, 36 give 2.25. On a button of 36 by
    // 36 the grid's 15 rows therefore end at 33.75.
    Pen pen(canvas, button.Width() / 16.0, ink, ground);
    it->second(pen);
    Image drawn = canvas.Reduced();
    // The tile's shape clips the glyph.
    for (int y = 0; y < button.Height(); ++y)
        for (int x = 0; x < button.Width(); ++x)
            if (button.At(x, y) == outside)
                drawn.Set(x, y, outside);
    return drawn;
}

std::vector<unsigned> CommandsWithGlyphs()
{
    // The map is ordered by its key, which gives the ascending order without sorting.
    std::vector<unsigned> commands;
    for (const auto& entry : Glyphs())
        commands.push_back(entry.first);
    return commands;
}

}  // namespace icongen
