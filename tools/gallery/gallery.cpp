// Draws each GDI+ primitive of the drawing layer into PNG files, one sheet
// per subject, so a person can look at what the pixel tests only sample.
// Usage: morvex_gallery <output folder>

#include "platform/base/FileSystem.h"
#include "platform/gdi/Gdiplus.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace Gdiplus;

namespace {

// Color takes alpha first, then red, green and blue, so the leading 255 makes these five opaque.
const Color kBlack(255, 0, 0, 0);
const Color kRed(255, 220, 30, 30);
const Color kBlue(255, 30, 60, 220);
const Color kGreen(255, 30, 160, 60);
const Color kYellow(255, 250, 210, 40);

// One picture file. A drawing function makes a Sheet on its stack, draws through g(), and the file
// is written when the Sheet goes out of scope, so there is no save call to forget and nothing
// reaches the disk before the function ends.
class Sheet {
public:
    Sheet(const std::string& folder, const char* name, int w, int h)
        : m_path(folder + "/" + name + ".png"), m_bitmap(w, h, PixelFormat32bppARGB), m_g(&m_bitmap),
          m_labelFamily("Arial"), m_label(&m_labelFamily, 11.0f, FontStyleRegular, UnitPixel)
    {
        // Starts from opaque white, so antialiased edges and translucent brushes blend with a
        // known ground.
        m_g.Clear(Color(255, 255, 255, 255));
    }
    // The body runs before the members are destroyed, so the bitmap is still alive while it is
    // encoded. A failed write is only reported on stderr; the remaining sheets are still drawn and
    // the exit code does not change.
    ~Sheet()
    {
        // The surface is borrowed from the bitmap here and is not destroyed after the write.
        cairo_surface_t* s = detail::ImageSurface(m_bitmap);
        // Completes any drawing still pending on the surface before its pixels are read.
        cairo_surface_flush(s);
        if (cairo_surface_write_to_png(s, m_path.c_str()) != CAIRO_STATUS_SUCCESS)
            std::fprintf(stderr, "cannot write %s\n", m_path.c_str());
        else
            std::printf("%s\n", m_path.c_str());
    }
    // A copy would write the same path a second time, and its Graphics would have to be tied to
    // the other bitmap.
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    Graphics& g() { return m_g; }
    Bitmap& bitmap() { return m_bitmap; }
    // A caption under a cell, drawn with the sheet's own settings saved.
    void Label(REAL x, REAL y, const std::string& text)
    {
        // The caller may have a transform, a clip or another text hint in force. Clearing them
        // lets x and y be plain sheet pixels, and Restore hands the caller's state back. The page
        // unit is not reset, so a caller that changes it has to restore it before labelling.
        const GraphicsState st = m_g.Save();
        m_g.ResetTransform();
        m_g.ResetClip();
        m_g.SetTextRenderingHint(TextRenderingHintAntiAlias);
        SolidBrush brush(Color(255, 60, 60, 60));
        // A length of -1 means the text ends at its null.
        m_g.DrawString(text.c_str(), -1, &m_label, PointF(x, y), &brush);
        m_g.Restore(st);
    }

private:
    std::string m_path;
    // The order of these members matters: m_g is built on the address of m_bitmap, and m_label on
    // the address of m_labelFamily. Members are built in declaration order and destroyed in
    // reverse, so each one outlives its user.
    Bitmap m_bitmap;
    Graphics m_g;
    FontFamily m_labelFamily;
    Font m_label;
};

// Draws the same set of strokes in four columns, one for each pairing of pixel offset and
// smoothing, so a shift of half a pixel or a blurred edge shows by comparing neighbours.
void Lines(const std::string& dir)
{
    Sheet sheet(dir, "lines", 420, 260);
    Graphics& g = sheet.g();
    const struct {
        PixelOffsetMode offset;
        SmoothingMode smoothing;
        const char* name;
    } modes[] = {
        {PixelOffsetModeNone, SmoothingModeNone, "None/none"},
        {PixelOffsetModeHalf, SmoothingModeNone, "Half/none"},
        {PixelOffsetModeNone, SmoothingModeAntiAlias, "None/AA"},
        {PixelOffsetModeHalf, SmoothingModeAntiAlias, "Half/AA"},
    };
    for (int i = 0; i < 4; ++i) {
        // Columns start at 10, 110, 210 and 310. The widest content is 90 units, so the last
        // column ends at 400 on a sheet 420 wide.
        const REAL x0 = 10.0f + 100.0f * static_cast<REAL>(i);
        g.SetPixelOffsetMode(modes[i].offset);
        g.SetSmoothingMode(modes[i].smoothing);
        Pen thin(kBlack, 1.0f);
        // Integer and half positions, vertical and horizontal.
        for (int k = 0; k < 4; ++k) {
            // Odd k adds half a pixel: the offsets from x0 are 0, 8.5, 16 and 24.5, so whole and
            // half positions alternate.
            const REAL x = x0 + 8.0f * static_cast<REAL>(k) + (k % 2 ? 0.5f : 0.0f);
            g.DrawLine(&thin, x, 10.0f, x, 60.0f);
        }
        // The horizontal pair repeats the test for y, at 20 and at 30.5; the third line is slanted
        // to show stepping or smoothing.
        g.DrawLine(&thin, x0 + 40.0f, 20.0f, x0 + 90.0f, 20.0f);
        g.DrawLine(&thin, x0 + 40.0f, 30.5f, x0 + 90.0f, 30.5f);
        g.DrawLine(&thin, x0 + 40.0f, 40.0f, x0 + 90.0f, 60.0f);
        Pen wide(kBlue, 5.0f);
        g.DrawLine(&wide, x0, 80.0f, x0 + 80.0f, 120.0f);
        Pen hair(kRed, 0.2f);   // below a pixel: still one pixel
        g.DrawLine(&hair, x0, 130.0f, x0 + 80.0f, 140.0f);
        g.DrawRectangle(&thin, x0, 150.0f, 80.0f, 30.0f);
        g.DrawEllipse(&thin, x0, 190.0f, 80.0f, 40.0f);
        sheet.Label(x0, 238.0f, modes[i].name);
    }
}

// Covers dash styles, custom dashes, caps, joins and alignment. Smoothing and the half pixel
// offset stay on for the whole sheet, so the differences come from the pens.
void Pens(const std::string& dir)
{
    Sheet sheet(dir, "pens", 460, 420);
    Graphics& g = sheet.g();
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    const char* dashNames[] = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
    // The index is cast straight to DashStyle, so dashNames must keep the order of the enum, solid
    // 0 to dashdotdot 4. The next value is the custom style, which needs a pattern and is drawn
    // separately below.
    for (int i = 0; i < 5; ++i) {
        const REAL y = 15.0f + 22.0f * static_cast<REAL>(i);
        Pen pen(kBlack, 2.0f);
        pen.SetDashStyle(static_cast<DashStyle>(i));
        g.DrawLine(&pen, 10.0f, y, 200.0f, y);
        // Dash lengths are multiples of the pen width, so this line shows the same pattern at half
        // the length of the one above it.
        Pen one(kBlack, 1.0f);
        one.SetDashStyle(static_cast<DashStyle>(i));
        g.DrawLine(&one, 10.0f, y + 7.0f, 200.0f, y + 7.0f);
        sheet.Label(210.0f, y - 4.0f, dashNames[i]);
    }
    // Custom dashes, the second shifted by one pen width.
    const REAL pattern[] = {4.0f, 2.0f, 1.0f, 2.0f};
    for (int i = 0; i < 2; ++i) {
        Pen pen(kBlue, 3.0f);
        // The entries count in pen widths: 4 + 2 + 1 + 2 is 9, which at width 3 repeats every 27
        // pixels. An offset of 1 therefore shifts the second line by 3 pixels.
        pen.SetDashPattern(pattern, 4);
        pen.SetDashOffset(static_cast<REAL>(i));
        const REAL y = 130.0f + 12.0f * static_cast<REAL>(i);
        g.DrawLine(&pen, 10.0f, y, 200.0f, y);
    }
    sheet.Label(210.0f, 128.0f, "custom 4,2,1,2 / offset 1");

    // Caps on a wide pen, with the centre line drawn thin.
    const struct {
        LineCap cap;
        const char* name;
    } caps[] = {{LineCapFlat, "flat"}, {LineCapSquare, "square"}, {LineCapRound, "round"}, {LineCapTriangle, "triangle"}};
    for (int i = 0; i < 4; ++i) {
        // Rows are 24 apart for a pen 12 wide, which leaves a gap of 12 between neighbouring
        // lines.
        const REAL y = 170.0f + 24.0f * static_cast<REAL>(i);
        Pen pen(kGreen, 12.0f);
        pen.SetStartCap(caps[i].cap);
        pen.SetEndCap(caps[i].cap);
        g.DrawLine(&pen, 30.0f, y, 180.0f, y);
        // The thin line has the same end points and default flat caps, so whatever green lies
        // beyond it is the cap. A square cap adds half the width, 6 pixels, and reaches from 24 to
        // 186.
        Pen thin(kRed, 1.0f);
        g.DrawLine(&thin, 30.0f, y, 180.0f, y);
        sheet.Label(210.0f, y - 6.0f, caps[i].name);
    }
    // Joins.
    const struct {
        LineJoin join;
        const char* name;
    } joins[] = {{LineJoinMiter, "miter"}, {LineJoinBevel, "bevel"}, {LineJoinRound, "round"}};
    for (int i = 0; i < 3; ++i) {
        const REAL x = 20.0f + 110.0f * static_cast<REAL>(i);
        Pen pen(kBlue, 12.0f);
        pen.SetLineJoin(joins[i].join);
        // An open chevron, so only the point at the top has a join. Its half angle is about 30
        // degrees, which puts the miter tip about 12 pixels above y = 290, well within the default
        // miter limit.
        const PointF pts[] = {PointF(x, 360.0f), PointF(x + 40.0f, 290.0f), PointF(x + 80.0f, 360.0f)};
        g.DrawLines(&pen, pts, 3);
        sheet.Label(x + 20.0f, 370.0f, joins[i].name);
    }
    // Centre and inset alignment on a square.
    Pen centre(Color(160, 220, 30, 30), 10.0f);
    // A centred pen straddles the outline: the left edge at 350 is painted from 345 to 355.
    g.DrawRectangle(&centre, 350.0f, 170.0f, 60.0f, 60.0f);
    Pen inset(Color(160, 30, 60, 220), 10.0f);
    // Inset keeps the whole width inside the outline, so here the left edge is painted from 350 to
    // 360.
    inset.SetAlignment(PenAlignmentInset);
    g.DrawRectangle(&inset, 350.0f, 250.0f, 60.0f, 60.0f);
    // The guides mark the true geometry of both squares and come last, or the wide pens would tint
    // them.
    Pen guide(kBlack, 1.0f);
    g.DrawRectangle(&guide, 350.0f, 170.0f, 60.0f, 60.0f);
    g.DrawRectangle(&guide, 350.0f, 250.0f, 60.0f, 60.0f);
    sheet.Label(340.0f, 315.0f, "centre / inset");
}

void Hatches(const std::string& dir)
{
    Sheet sheet(dir, "hatch", 480, 250);
    Graphics& g = sheet.g();
    // The loop walks the enum by value from 0 to HatchStyle90Percent, which is 17, giving 18 cells
    // in three rows of six.
    for (int i = 0; i <= HatchStyle90Percent; ++i) {
        // Column is the remainder and row the quotient: style 8 falls in column 2, row 1, at x =
        // 166 and y = 88.
        const REAL x = 10.0f + 78.0f * static_cast<REAL>(i % 6);
        const REAL y = 10.0f + 78.0f * static_cast<REAL>(i / 6);
        HatchBrush brush(static_cast<HatchStyle>(i), kBlack, Color(255, 255, 250, 220));
        g.FillRectangle(&brush, x, y, 60.0f, 50.0f);
        sheet.Label(x, y + 52.0f, "style " + std::to_string(i));
    }
}

void LinearGradients(const std::string& dir)
{
    Sheet sheet(dir, "linear", 520, 260);
    Graphics& g = sheet.g();
    const char* names[] = {"horizontal", "vertical", "forward diag", "backward diag"};
    // The index is cast to LinearGradientMode, so names must follow the enum: horizontal 0,
    // vertical 1, forward diagonal 2, backward diagonal 3.
    for (int i = 0; i < 4; ++i) {
        const RectF r(10.0f + 125.0f * static_cast<REAL>(i), 10.0f, 110.0f, 90.0f);
        // The brush and the fill share one rectangle, so each cell shows exactly one run from red
        // to blue.
        LinearGradientBrush brush(r, kRed, kBlue, static_cast<LinearGradientMode>(i));
        g.FillRectangle(&brush, r);
        sheet.Label(r.X, 102.0f, names[i]);
    }
    // Interpolation colours.
    const RectF r(10.0f, 130.0f, 240.0f, 60.0f);
    LinearGradientBrush preset(r, kRed, kBlue, LinearGradientModeHorizontal);
    const Color colors[] = {kRed, kYellow, kGreen, kBlue};
    // Positions must rise from 0 to 1 and match the colours in number. They are fractions of the
    // brush rectangle: 0.3 of 240 puts pure yellow at x = 82, and 0.6 puts green at x = 154.
    const REAL positions[] = {0.0f, 0.3f, 0.6f, 1.0f};
    // From here these colours take the place of the red and blue given to the constructor.
    preset.SetInterpolationColors(colors, positions, 4);
    g.FillRectangle(&preset, r);
    sheet.Label(10.0f, 192.0f, "interpolation 0 .3 .6 1");
    // A gradient shorter than the fill: tile and flip.
    const WrapMode wraps[] = {WrapModeTile, WrapModeTileFlipXY};
    const char* wrapNames[] = {"tile", "flip"};
    for (int i = 0; i < 2; ++i) {
        // The gradient is 40 pixels long and the fill 240, so it repeats six times. Tile jumps
        // from blue back to red at x = 310; flip runs back from blue to red, so no hard edge
        // shows.
        LinearGradientBrush brush(PointF(270.0f, 0.0f), PointF(310.0f, 0.0f), kRed, kBlue);
        brush.SetWrapMode(wraps[i]);
        const REAL y = 130.0f + 45.0f * static_cast<REAL>(i);
        g.FillRectangle(&brush, 270.0f, y, 240.0f, 30.0f);
        sheet.Label(270.0f, y + 31.0f, wrapNames[i]);
    }
}

// Draws path gradients, whose colour runs from the boundary of a shape to its centre. Each shape
// is filled with a brush made from its own outline, so the surround colour falls right on the
// edge.
void PathGradients(const std::string& dir)
{
    Sheet sheet(dir, "pathgrad", 480, 200);
    Graphics& g = sheet.g();
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // Ellipse: centre to surround.
    GraphicsPath ellipse;
    ellipse.AddEllipse(10.0f, 10.0f, 140.0f, 100.0f);
    PathGradientBrush e(&ellipse);
    e.SetCenterColor(Color(255, 255, 255, 255));
    Color surround = kBlue;
    // The count is passed by address, so it needs a variable; the second ellipse uses it again. A
    // single surround colour serves the whole boundary.
    INT one = 1;
    e.SetSurroundColors(&surround, &one);
    g.FillPath(&e, &ellipse);
    sheet.Label(10.0f, 115.0f, "ellipse white -> blue");

    // Focus scales hold the centre colour out to half the size.
    GraphicsPath ellipse2;
    ellipse2.AddEllipse(165.0f, 10.0f, 140.0f, 100.0f);
    PathGradientBrush f(&ellipse2);
    f.SetCenterColor(kYellow);
    Color red = kRed;
    f.SetSurroundColors(&red, &one);
    // Half of 140 by 100 is 70 by 50: inside that inner ellipse the fill is flat yellow, and the
    // fade to red takes place only outside it.
    f.SetFocusScales(0.5f, 0.5f);
    g.FillPath(&f, &ellipse2);
    sheet.Label(165.0f, 115.0f, "focus 0.5");

    // A triangle with interpolation colours (0 = boundary).
    const PointF tri[] = {PointF(390.0f, 10.0f), PointF(470.0f, 150.0f), PointF(320.0f, 150.0f)};
    PathGradientBrush t(tri, 3);
    const Color colors[] = {kBlue, kGreen, kYellow};
    // Yellow at 1.0 sits at the centre, so the list reads from the outside in, and no centre or
    // surround colour is set on this brush.
    const REAL positions[] = {0.0f, 0.5f, 1.0f};
    t.SetInterpolationColors(colors, positions, 3);
    g.FillPolygon(&t, tri, 3);
    sheet.Label(320.0f, 155.0f, "triangle interpolation");
}

// Combines shapes with the region operators and fills the results with a solid and a hatch brush.
void Regions(const std::string& dir)
{
    Sheet sheet(dir, "regions", 470, 170);
    Graphics& g = sheet.g();
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush blue(kBlue);
    GraphicsPath outer;
    outer.AddEllipse(10.0f, 10.0f, 130.0f, 130.0f);
    GraphicsPath inner;
    inner.AddEllipse(45.0f, 45.0f, 60.0f, 60.0f);
    Region ring(&outer);
    // Both ellipses are centred on (75, 75), so what is left is an even ring 35 wide.
    ring.Exclude(&inner);
    g.FillRegion(&blue, &ring);
    sheet.Label(10.0f, 145.0f, "ellipse minus ellipse");

    Region x(RectF(160.0f, 10.0f, 90.0f, 90.0f));
    // Xor drops what the two squares share, x 200 to 250 and y 50 to 100, which stays white.
    x.Xor(RectF(200.0f, 50.0f, 90.0f, 90.0f));
    SolidBrush red(kRed);
    g.FillRegion(&red, &x);
    sheet.Label(160.0f, 145.0f, "rect xor rect");

    GraphicsPath circle;
    circle.AddEllipse(320.0f, 10.0f, 130.0f, 130.0f);
    Region u(&circle);
    u.Union(RectF(300.0f, 60.0f, 170.0f, 30.0f));
    // The order counts, since Intersect trims the union built so far: 10 pixels come off each end
    // of the bar, and the circle is cut flat at y = 120.
    u.Intersect(RectF(310.0f, 0.0f, 150.0f, 120.0f));
    HatchBrush hatch(HatchStyleDiagonalCross, kGreen, Color(255, 255, 255, 255));
    g.FillRegion(&hatch, &u);
    sheet.Label(300.0f, 145.0f, "(circle + bar) * rect, hatch");
}

// Fills areas larger than the clip, so the visible edge is made by the clip and not by the shape
// being filled. Each case resets the clip afterwards, or the next one would be cut by it.
void Clipping(const std::string& dir)
{
    Sheet sheet(dir, "clip", 470, 170);
    Graphics& g = sheet.g();
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // The gradient is very short and keeps the default tile wrap, so it repeats as diagonal
    // stripes about 17 pixels apart.
    LinearGradientBrush stripes(PointF(0.0f, 0.0f), PointF(12.0f, 12.0f), kRed, kYellow);

    GraphicsPath star;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is straight up because y grows downwards, and turns 36
        // degrees per point. Even points lie on radius 65 and odd ones on 28: point 0 is (75, 10),
        // point 1 about (91.5, 52.3).
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 28.0 : 65.0;
        const PointF p(static_cast<REAL>(75 + r * std::cos(a)), static_cast<REAL>(75 + r * std::sin(a)));
        // A line of no length just adds the point; the path itself links it to the previous one.
        // CloseFigure then supplies the edge from the tenth point back to the first.
        star.AddLine(p, p);
    }
    star.CloseFigure();
    g.SetClip(&star);
    g.FillRectangle(&stripes, 0, 0, 150, 150);
    g.ResetClip();
    // Stroked after ResetClip, since the star clip would cut away the outer half of the outline.
    Pen outline(kBlack, 1.0f);
    g.DrawPath(&outline, &star);
    sheet.Label(10.0f, 145.0f, "clip to a star path");

    g.SetClip(RectF(160.0f, 10.0f, 130.0f, 130.0f));
    // Takes a hole of 70 by 70 out of the middle of the square clip. The circle filled next has
    // radius 75 and misses the square's corners, so those look rounded.
    g.ExcludeClip(RectF(190.0f, 40.0f, 70.0f, 70.0f));
    SolidBrush blue(kBlue);
    g.FillEllipse(&blue, 150.0f, 0.0f, 150.0f, 150.0f);
    g.ResetClip();
    sheet.Label(160.0f, 145.0f, "rect exclude rect");

    // Clip set under a rotation stays put when the rotation goes.
    g.TranslateTransform(385.0f, 75.0f);
    // Transforms are prepended by default, so points are rotated first and then moved: the square
    // turns about its own centre, which lands on (385, 75).
    g.RotateTransform(30.0f);
    g.SetClip(RectF(-45.0f, -45.0f, 90.0f, 90.0f));
    g.ResetTransform();
    SolidBrush green(kGreen);
    // The rotated square spans roughly x 323 to 447, so this upright fill covers it completely and
    // a tilted result proves the clip kept its rotation.
    g.FillRectangle(&green, 310, 0, 150, 150);
    g.ResetClip();
    sheet.Label(320.0f, 145.0f, "rotated square clip");
}

void Shapes(const std::string& dir)
{
    Sheet sheet(dir, "shapes", 480, 280);
    Graphics& g = sheet.g();
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    Pen pen(kBlack, 2.0f);
    SolidBrush yellow(kYellow);
    SolidBrush blue(Color(200, 30, 60, 220));

    g.FillRectangle(&yellow, 10, 10, 80, 50);
    g.DrawRectangle(&pen, 10, 10, 80, 50);
    sheet.Label(10.0f, 65.0f, "rectangle");
    g.FillEllipse(&yellow, 110, 10, 80, 50);
    g.DrawEllipse(&pen, 110, 10, 80, 50);
    sheet.Label(110.0f, 65.0f, "ellipse");
    // Angles are start and sweep in degrees, clockwise on screen from the positive x axis. From
    // -30 a sweep of 240 ends at 210, leaving a 120 degree gap at the top.
    g.FillPie(&blue, 210, 10, 60, 60, -30.0f, 240.0f);
    g.DrawPie(&pen, 210, 10, 60, 60, -30.0f, 240.0f);
    sheet.Label(210.0f, 72.0f, "pie -30 +240");
    g.DrawArc(&pen, 290, 10, 80, 50, 0.0f, 90.0f);
    Pen red(kRed, 2.0f);
    // Begins at 90 degrees, the bottom, where the black arc ends, and runs to 270; the upper right
    // quarter stays open.
    g.DrawArc(&red, 290, 10, 80, 50, 90.0f, 180.0f);
    sheet.Label(290.0f, 65.0f, "arcs 0+90, 90+180");
    g.DrawBezier(&pen, PointF(390.0f, 60.0f), PointF(400.0f, 0.0f), PointF(450.0f, 80.0f), PointF(470.0f, 10.0f));
    sheet.Label(390.0f, 65.0f, "bezier");

    // Polygons: a self-crossing star in both fill modes.
    PointF star[5];
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 5; ++i) {
            // Each step is 144 degrees, which skips a corner, so the edges cross and enclose a
            // pentagon. Alternate counts that pentagon as outside and leaves it empty; winding
            // fills it.
            const double a = -M_PI / 2 + i * 4 * M_PI / 5;
            star[i] = PointF(static_cast<REAL>(50 + 100 * k + 38 * std::cos(a)),
                             static_cast<REAL>(135 + 38 * std::sin(a)));
        }
        g.FillPolygon(&blue, star, 5, k == 0 ? FillModeAlternate : FillModeWinding);
        g.DrawPolygon(&pen, star, 5);
    }
    sheet.Label(10.0f, 175.0f, "alternate / winding");

    // Transforms: the same rectangle rotated about its centre in steps.
    for (int i = 0; i < 6; ++i) {
        const GraphicsState st = g.Save();
        // With prepended transforms the last call acts first: the rectangle's centre (300, 135)
        // goes to the origin, is rotated, and goes back. Save and Restore keep the angles from
        // adding up over the passes.
        g.TranslateTransform(300.0f, 135.0f);
        g.RotateTransform(15.0f * static_cast<REAL>(i));
        g.TranslateTransform(-300.0f, -135.0f);
        // The channels stay within a byte up to the last pass, where i = 5 gives red 200 and blue
        // 70.
        Pen p(Color(255, static_cast<BYTE>(40 * i), 60, static_cast<BYTE>(220 - 30 * i)), 1.5f);
        g.DrawRectangle(&p, 250.0f, 115.0f, 100.0f, 40.0f);
        g.Restore(st);
    }
    sheet.Label(250.0f, 175.0f, "rotate about a point");

    // Page unit millimetres: a 20 x 10 mm rectangle.
    {
        const GraphicsState st = g.Save();
        // Coordinates and pen width are now millimetres. At 96 dpi x = 104 is about 393 pixels,
        // where the caption starts, and 20 by 10 is about 76 by 38 pixels. Restore must come
        // before the caption, whose position is in pixels.
        g.SetPageUnit(UnitMillimeter);
        Pen mm(kGreen, 0.5f);
        g.DrawRectangle(&mm, 104.0f, 52.0f, 20.0f, 10.0f);
        g.Restore(st);
    }
    sheet.Label(393.0f, 240.0f, "20 x 10 mm");
}

void Text(const std::string& dir)
{
    Sheet sheet(dir, "text", 480, 330);
    Graphics& g = sheet.g();
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    FontFamily family("Arial");
    Font font(&family, 14.0f, FontStyleRegular, UnitPixel);
    Font bold(&family, 16.0f, FontStyleBold, UnitPixel);
    SolidBrush black(kBlack);
    Pen guide(Color(255, 200, 200, 200), 1.0f);

    const StringAlignment aligns[] = {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar};
    const char* names[] = {"Near", "Center", "Far"};
    // i sets the horizontal alignment and j the vertical one, and the text names them in that
    // order: "Near/Far" is the left column, bottom row.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const RectF r(10.0f + 100.0f * static_cast<REAL>(i), 10.0f + 50.0f * static_cast<REAL>(j), 90.0f, 44.0f);
            g.DrawRectangle(&guide, r);
            StringFormat format;
            format.SetAlignment(aligns[i]);
            format.SetLineAlignment(aligns[j]);
            // The joined string is a temporary that lives until the end of this statement, long
            // enough for the call to read it.
            g.DrawString((std::string(names[i]) + "/" + names[j]).c_str(), -1, &font, r, &format, &black);
        }
    }
    // Vertical text.
    const RectF vr(320.0f, 10.0f, 30.0f, 150.0f);
    g.DrawRectangle(&guide, vr);
    // Lines run from top to bottom, so the box's height of 150 is the line length and its width of
    // 30 holds the line's thickness.
    StringFormat vertical(StringFormatFlagsDirectionVertical);
    g.DrawString(u"Vertical text", -1, &bold, vr, &vertical, &black);
    // Ellipsis trimming.
    const RectF er(360.0f, 10.0f, 110.0f, 20.0f);
    g.DrawRectangle(&guide, er);
    StringFormat ellipsis;
    ellipsis.SetTrimming(StringTrimmingEllipsisCharacter);
    // Without NoWrap the text could break at a space, and the cut would no longer show on a single
    // line.
    ellipsis.SetFormatFlags(StringFormatFlagsNoWrap);
    g.DrawString("A text far too long for its box", -1, &font, er, &ellipsis, &black);
    // Wrapping.
    const RectF wr(360.0f, 40.0f, 110.0f, 100.0f);
    g.DrawRectangle(&guide, wr);
    g.DrawString("Words wrap inside the layout rectangle when it is too narrow.", -1, &font, wr, nullptr, &black);

    // Measured box and character ranges.
    const char* text = "Measure me, please";
    RectF box;
    // The result is placed at the given origin, so the same point and font must be used for
    // drawing. The pale box is filled before the text, which it would otherwise cover.
    g.MeasureString(text, -1, &bold, PointF(10.0f, 170.0f), &box);
    SolidBrush pale(Color(255, 220, 235, 255));
    g.FillRectangle(&pale, box);
    g.DrawString(text, -1, &bold, PointF(10.0f, 170.0f), &black);
    StringFormat ranges;
    // Each range is a first index and a length: 0 and 7 select "Measure", 12 and 6 select
    // "please". The indices depend on the text above.
    const CharacterRange cr[] = {CharacterRange(0, 7), CharacterRange(12, 6)};
    ranges.SetMeasurableCharacterRanges(2, cr);
    Region regions[2];
    // The array must hold as many regions as there are ranges, here two. Font, rectangle and
    // format are repeated in the DrawString below; if they differed, the red boxes would not sit
    // on the words.
    g.MeasureCharacterRanges(text, -1, &bold, RectF(10.0f, 200.0f, 400.0f, 30.0f), &ranges, 2, regions);
    Pen redPen(kRed, 1.0f);
    for (auto& region : regions) {
        RectF b;
        region.GetBounds(&b, &g);
        g.DrawRectangle(&redPen, b);
    }
    g.DrawString(text, -1, &bold, RectF(10.0f, 200.0f, 400.0f, 30.0f), &ranges, &black);
    sheet.Label(260.0f, 175.0f, "blue: MeasureString; red: two ranges");

    // Tab stops and a hotkey prefix.
    StringFormat tabs;
    // Each stop is measured from the one before it, so the columns begin 80 and 140 units into the
    // rectangle, at x = 90 and x = 150.
    const REAL stops[] = {80.0f, 60.0f};
    tabs.SetTabStops(0.0f, 2, stops);
    // Show removes the ampersand and underlines the letter after it, the S of Speed.
    tabs.SetHotkeyPrefix(HotkeyPrefixShow);
    g.DrawString("Name\tValue\tUnit\n&Speed\t32.5\tkm/h", -1, &font, RectF(10.0f, 240.0f, 300.0f, 60.0f), &tabs,
                 &black);
    // Styles and a 12 pt font.
    Font italic(&family, 12.0f, FontStyleItalic | FontStyleUnderline, UnitPoint);
    g.DrawString("Italic underlined 12 pt", -1, &italic, PointF(260.0f, 250.0f), &black);
    Font serif("Times New Roman", 14.0f, FontStyleRegular, UnitPixel);
    g.DrawString("Times New Roman", -1, &serif, PointF(260.0f, 280.0f), &black);
}

void Images(const std::string& dir)
{
    // A small source picture: quarters of colour with a transparent corner.
    Bitmap source(32, 32, PixelFormat32bppARGB);
    {
        // The inner scope ends this Graphics before the picture is used as a source.
        Graphics sg(&source);
        SolidBrush r(kRed), gr(kGreen), b(kBlue);
        sg.FillRectangle(&r, 0, 0, 16, 16);
        sg.FillRectangle(&gr, 16, 0, 16, 16);
        sg.FillRectangle(&b, 0, 16, 16, 16);
        // Alpha 128 on a still empty bitmap leaves these pixels half transparent, so the grid on
        // the sheet shows through them.
        SolidBrush half(Color(128, 250, 210, 40));
        sg.FillRectangle(&half, 16, 16, 16, 16);
    }
    Sheet sheet(dir, "images", 470, 150);
    Graphics& g = sheet.g();
    HatchBrush checker(HatchStyleLargeGrid, Color(255, 200, 200, 200), Color(255, 255, 255, 255));
    // The grid makes transparency visible. It stops at y = 120, so the captions stand on white.
    g.FillRectangle(&checker, 0, 0, 470, 120);
    g.DrawImage(&source, 10, 10);
    sheet.Label(10.0f, 125.0f, "natural");
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    g.DrawImage(&source, 60, 10, 96, 96);
    sheet.Label(60.0f, 125.0f, "x3 nearest");
    // This mode stays set, so the two pictures with colour matrices, enlarged 2.5 times, are
    // smoothed as well.
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    g.DrawImage(&source, 170, 10, 96, 96);
    sheet.Label(170.0f, 125.0f, "x3 smooth");

    // Rows are the input channels red, green, blue, alpha and a constant; columns are the outputs.
    // Only alpha is scaled: 255 becomes 102, and the half transparent corner goes from 128 to
    // about 51.
    ColorMatrix opacity = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.4f, 0}, {0, 0, 0, 0, 1}}};
    ImageAttributes fade;
    fade.SetColorMatrix(&opacity);
    g.DrawImage(&source, Rect(280, 10, 80, 80), 0, 0, 32, 32, UnitPixel, &fade);
    sheet.Label(280.0f, 125.0f, "opacity 0.4");

    // The first three columns are equal, so red, green and blue all get 0.3 R + 0.59 G + 0.11 B.
    // The weights add up to 1, which keeps white white; kRed (220, 30, 30) becomes about 87. Alpha
    // passes unchanged.
    ColorMatrix grey = {{{0.3f, 0.3f, 0.3f, 0, 0},
                         {0.59f, 0.59f, 0.59f, 0, 0},
                         {0.11f, 0.11f, 0.11f, 0, 0},
                         {0, 0, 0, 1, 0},
                         {0, 0, 0, 0, 1}}};
    ImageAttributes greyAttr;
    greyAttr.SetColorMatrix(&grey);
    g.DrawImage(&source, Rect(375, 10, 80, 80), 0, 0, 32, 32, UnitPixel, &greyAttr);
    sheet.Label(375.0f, 125.0f, "greyscale");
}

}  // namespace

// Returns 2 for wrong usage and 1 if GDI+ does not start. Otherwise it returns 0, even when a
// sheet could not be written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // The result is ignored on purpose: if the folder really is missing, each sheet reports that
    // it cannot be written.
    CreateDirectory(dir.c_str(), nullptr);   // may exist already
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    // Must succeed before any sheet is made. The sheets are locals of the functions below, so
    // their GDI+ objects are gone by the time of GdiplusShutdown.
    if (GdiplusStartup(&token, &input, nullptr) != Ok)
        return 1;
    Lines(dir);
    Pens(dir);
    Hatches(dir);
    LinearGradients(dir);
    PathGradients(dir);
    Regions(dir);
    Clipping(dir);
    Shapes(dir);
    Text(dir);
    Images(dir);
    GdiplusShutdown(token);
    return 0;
}
