/*
 * Draws with CDC on small memory bitmaps and on Cairo surfaces standing for windows, then compares
 * the resulting pixels with hand-written pictures, computed predicates or a second drawing made
 * another way. Canvas bundles a context with its bitmap and reads device pixels back whatever
 * state a test has set; SurfaceBytes gives the raw memory when two drawings must match exactly.
 * The window tests also follow the damage and the draw count kept for a surface context. Objects
 * selected into a context have to be selected out before they are destroyed, which is why many
 * tests keep the old one.
 */
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDrawBatch.h"
#include "platform/gdi/GdiDeviceContext.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A COLORREF keeps red in its low byte, while the raw Cairo words read further down keep it in
// bits 16 to 23, so the two forms cannot be compared directly.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory context on a fresh bitmap, painted one colour.
struct Canvas {
    // EXPECT, because a constructor cannot hold gtest's ASSERT macros. The closing fill also
    // leaves fill as the background colour, which tests with opaque gaps have to set again.
    explicit Canvas(int w, int h, COLORREF fill = kWhite) : width(w), height(h)
    {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dc, w, h));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, fill);
    }
    // The bitmap is destroyed before dc, as it is declared after it, so it must leave the context
    // here first.
    ~Canvas() { dc.SelectObject(old); }

    // Device pixel, whatever the mapping mode and clip.
    COLORREF At(int x, int y)
    {
        // Works on a saved state and returns to exactly that level, so a reading leaves the
        // mapping, the clip and the stack depth of the test alone. The clip has to go because
        // GetPixel answers CLR_INVALID outside it.
        const int mode = dc.SaveDC();
        dc.SelectClipRgn(nullptr);
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
        const COLORREF c = dc.GetPixel(x, y);
        dc.RestoreDC(mode);
        return c;
    }

    // The pixels as rows of characters: '.' white, '#' black, 'r' red,
    // 'g' green, 'b' blue, '?' anything else.
    std::vector<std::string> Picture()
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                const COLORREF c = At(x, y);
                row += c == kWhite ? '.' : c == kBlack ? '#' : c == kRed ? 'r' : c == kGreen ? 'g' : c == kBlue ? 'b' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Row by row from the top, so pixel (x, y) is at index y * width + x.
    std::vector<COLORREF> Pixels()
    {
        std::vector<COLORREF> px;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                px.push_back(At(x, y));
        return px;
    }

    int Count(COLORREF c)
    {
        int n = 0;
        for (COLORREF p : Pixels())
            n += p == c ? 1 : 0;
        return n;
    }

    int width;
    int height;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// The leading line break makes the picture start on a line of its own in a failure message, so the
// two pictures can be compared by eye.
std::string Dump(const std::vector<std::string>& rows)
{
    std::string s = "\n";
    for (const std::string& r : rows)
        s += r + "\n";
    return s;
}

TEST(CDCLines, CosmeticPenCoversStartUpToEnd)
{
    struct Case {
        POINT from, to;
        // A line sets its start but not its end: from (0, 5) to (10, 5) it covers columns 0 to 9,
        // and a line of no length sets nothing.
        std::vector<POINT> expected;   // the pixels set
    };
    const Case cases[] = {
        {{0, 5}, {10, 5}, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}},
        {{4, 5}, {0, 5}, {{4, 5}, {3, 5}, {2, 5}, {1, 5}}},
        {{3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {{2, 2}, {2, 2}, {}},
    };
    for (const Case& c : cases) {
        Canvas canvas(12, 8);
        canvas.dc.MoveTo(c.from);
        EXPECT_TRUE(canvas.dc.LineTo(c.to));
        std::vector<std::string> want(8, std::string(12, '.'));
        // The rows come first in a picture, so y is the outer index.
        for (POINT p : c.expected)
            want[p.y][p.x] = '#';
        EXPECT_EQ(Dump(canvas.Picture()), Dump(want)) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // The position moves to the end point although that pixel was not drawn; a following
        // LineTo begins with it.
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(c.to));
    }
}

TEST(CDCLines, PolylineCoversCornersButNotTheLastPoint)
{
    // The first segment covers columns 1 to 4 of row 1, the second starts with the corner (5, 1)
    // and goes down to row 4. The last vertex (5, 5) stays white.
    Canvas canvas(8, 8);
    const POINT pts[] = {{1, 1}, {5, 1}, {5, 5}};
    canvas.dc.Polyline(pts, 3);
    const std::vector<std::string> want = {
        "........",
        ".#####..",
        ".....#..",
        ".....#..",
        ".....#..",
        "........",
        "........",
        "........",
    };
    EXPECT_EQ(Dump(canvas.Picture()), Dump(want));
}

TEST(CDCLines, DottedPenFillsGapsOnlyWhenOpaque)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        // On a green ground the two modes differ visibly: an opaque gap turns white, a transparent
        // one stays green. The pattern is three pixels on, three off.
        Canvas canvas(24, 3, kGreen);
        CPen dotted(PS_DOT, 0, kBlack);
        CPen* old = canvas.dc.SelectObject(&dotted);
        // Needed because the canvas left its own green as background colour, which would make
        // opaque gaps look untouched.
        canvas.dc.SetBkColor(kWhite);
        canvas.dc.SetBkMode(mode);
        canvas.dc.MoveTo(0, 1);
        canvas.dc.LineTo(24, 1);
        canvas.dc.SelectObject(old);
        const std::string row = canvas.Picture()[1];
        EXPECT_EQ(row.substr(0, 6), mode == OPAQUE ? "###..." : "###ggg") << row;
        EXPECT_EQ(canvas.Picture()[0], std::string(24, 'g'));
    }
}

TEST(CDCLines, XorDashesKeepThePictureAndOpaqueGapsInvertIt)
{
    // Black XOR leaves a pixel as it is, the white background inverts it:
    // each pixel of the line takes one of the two, and twice gives it back.
    Canvas canvas(24, 3, kGreen);
    const std::vector<COLORREF> before = canvas.Pixels();
    CPen dashDot(PS_DASHDOT, 0, kBlack);
    CPen* old = canvas.dc.SelectObject(&dashDot);
    canvas.dc.SetBkColor(kWhite);   // FillSolidRect left it green
    canvas.dc.SetROP2(R2_XORPEN);
    auto draw = [&] {
        canvas.dc.MoveTo(0, 1);
        canvas.dc.LineTo(24, 1);
    };
    draw();
    std::string row;
    for (int x = 0; x < 24; ++x)
        row += canvas.At(x, 1) == kGreen ? 'g' : canvas.At(x, 1) == RGB(255, 0, 255) ? 'm' : '?';
    // One full period of the pen: a dash of 9, a gap of 6, a dot of 3 and a gap of 6 make the 24
    // columns. Green XOR white is RGB(255, 0, 255), shown as m; green XOR black stays green.
    EXPECT_EQ(row, "gggggggggmmmmmmgggmmmmmm");
    EXPECT_EQ(canvas.Picture()[0], std::string(24, 'g'));
    // MoveTo starts the pattern again at column 0, so the second pass inverts the same gaps and
    // the picture returns.
    draw();
    EXPECT_EQ(canvas.Pixels(), before);
    canvas.dc.SelectObject(old);
}

TEST(CDCLines, WidePenIsCentredOnTheLine)
{
    Canvas canvas(14, 10);
    CPen wide(PS_SOLID, 3, kBlack);
    CPen* old = canvas.dc.SelectObject(&wide);
    canvas.dc.MoveTo(3, 5);
    canvas.dc.LineTo(10, 5);
    canvas.dc.SelectObject(old);
    // Three pixels centred on row 5 are rows 4 to 6, looked at in column 6, away from the caps.
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(canvas.At(6, y), y >= 4 && y <= 6 ? kBlack : kWhite) << y;
    // Round caps reach past both ends.
    EXPECT_EQ(canvas.At(2, 5), kBlack);
    EXPECT_EQ(canvas.At(11, 5), kBlack);
    EXPECT_EQ(canvas.At(0, 5), kWhite);
}

// The surface's bytes, for comparing two drawings exactly.
std::vector<unsigned char> SurfaceBytes(CDC& dc)
{
    // The flush completes pending drawing before the memory is read. The bytes include row padding
    // and any unused channel, so compare only surfaces of the same size and kind.
    cairo_surface_t* s = gdi::LookupDC(dc.m_hDC)->surface;
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return {data, data + cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s)};
}

// A polyline lays the pixels of the same vertices drawn as chained lines:
// each segment leaves its last pixel to the next, whatever the pen, the
// clip or the raster mode.
TEST(CDCLines, PolylineLaysThePixelsOfChainedLines)
{
    const std::vector<std::vector<POINT>> chains = {
        {{1, 3}, {10, 3}, {20, 3}, {5, 3}},                       // horizontal, on and back
        {{4, 1}, {4, 12}, {4, 2}, {4, 13}},                       // vertical, folding on itself
        {{1, 1}, {10, 10}, {19, 1}, {12, 8}},                     // diagonals
        {{3, 1}, {5, 14}, {7, 2}, {8, 13}},                       // steep
        {{1, 2}, {22, 5}, {1, 9}, {22, 10}},                      // shallow
        {{5, 5}, {5, 5}, {10, 7}, {10, 7}, {3, 9}, {3, 9}},       // zero-length segments
        {{2, 13}, {6, 2}, {10, 13}, {14, 2}, {21, 13}, {21, 2}, {2, 2}, {2, 13}},   // the clip's edges
        {{0, 0}, {23, 15}, {0, 15}, {23, 0}},                     // through and past the clip
        {{2, 2}, {20, 12}, {20, 2}, {2, 12}, {2, 2}},             // crossing itself
        {{7, 7}, {8, 7}},                                         // a single one-pixel segment
        {{-1500, 3}, {20, 10}, {-1400, 12}},                      // longer than any line kept for reuse
    };
    // A random walk as a trace draws: short steps, many reversals.
    std::vector<POINT> walk{{12, 8}};
    // A fixed seed gives the same walk on each run. The steps are -3 to 3 across and -2 to 2 down,
    // clamped to the 24 x 16 canvas; the cast to LONG comes before the subtraction, as unsigned
    // values would wrap.
    unsigned seed = 12345;
    for (int i = 0; i < 120; ++i) {
        seed = seed * 1103515245u + 12345u;
        // p refers into walk. The new point is complete before push_back can move the storage, but
        // p must not be used after it.
        const POINT& p = walk.back();
        walk.push_back({std::clamp<LONG>(p.x + static_cast<LONG>((seed >> 16) % 7) - 3, 0, 23),
                        std::clamp<LONG>(p.y + static_cast<LONG>((seed >> 20) % 5) - 2, 0, 15)});
    }
    std::vector<std::vector<POINT>> all = chains;
    all.push_back(walk);

    struct Pen {
        int style, width, bkMode;
    };
    const Pen pens[] = {
        {PS_SOLID, 0, TRANSPARENT}, {PS_SOLID, 1, TRANSPARENT}, {PS_SOLID, 2, TRANSPARENT},
        {PS_SOLID, 3, TRANSPARENT}, {PS_DOT, 1, TRANSPARENT},   {PS_DOT, 1, OPAQUE},
        {PS_DASH, 2, OPAQUE},       {PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 2, TRANSPARENT},
    };
    // XOR and NOT matter here: a joint covered twice would cancel itself and show as a hole, while
    // a plain copy hides it. Zero-length segments and reversals put the most strain on this rule.
    for (int rop : {R2_COPYPEN, R2_XORPEN, R2_NOT}) {
        for (const Pen& pen : pens) {
            for (bool clipped : {false, true}) {
                for (const std::vector<POINT>& chain : all) {
                    // how picks the way to draw the chain: 0 chained LineTo calls, which are the
                    // reference, 1 Polyline, 2 PolylineTo.
                    auto draw = [&](Canvas& canvas, int how) {
                        canvas.dc.SetWindowOrg(-1, 0);   // a shifted origin, as the memory contexts of the pages use
                        if (clipped)
                            canvas.dc.IntersectClipRect(1, 2, 21, 14);   // device columns 2 to 21, rows 2 to 13
                        CPen p(pen.style, pen.width, kRed);
                        CPen* old = canvas.dc.SelectObject(&p);
                        canvas.dc.SetBkMode(pen.bkMode);
                        canvas.dc.SetBkColor(kBlue);
                        canvas.dc.SetROP2(rop);
                        std::vector<POINT> logical;
                        // The window origin of -1 moves drawing one pixel to the right, so
                        // subtracting 1 here makes the numbers of a chain device pixels again.
                        for (POINT q : chain)
                            logical.push_back({q.x - 1, q.y});
                        const int n = static_cast<int>(logical.size());
                        if (how == 0) {
                            canvas.dc.MoveTo(logical[0]);
                            for (int i = 1; i < n; ++i)
                                canvas.dc.LineTo(logical[i]);
                        } else if (how == 1) {
                            // Parked far from the chain, so a position moved by Polyline would
                            // show.
                            canvas.dc.MoveTo(99, 99);
                            EXPECT_TRUE(canvas.dc.Polyline(logical.data(), n));
                            EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(99, 99));   // Polyline keeps it
                        } else {
                            canvas.dc.MoveTo(logical[0]);
                            // PolylineTo starts at the current position, so the first vertex goes
                            // to MoveTo and only the others are passed.
                            EXPECT_TRUE(canvas.dc.PolylineTo(logical.data() + 1, n - 1));
                        }
                        if (how != 1) {
                            EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(logical.back()));
                        }
                        canvas.dc.SelectObject(old);
                        return SurfaceBytes(canvas.dc);
                    };
                    Canvas lines(24, 16);
                    Canvas poly(24, 16);
                    Canvas polyTo(24, 16);
                    const std::vector<unsigned char> want = draw(lines, 0);
                    // A lambda, so the long text and the picture are built only when an
                    // expectation fails; gtest does not evaluate the streamed part otherwise.
                    const auto where = [&] {
                        std::string s = "rop " + std::to_string(rop) + " style " + std::to_string(pen.style) + " width " +
                                        std::to_string(pen.width) + " bk " + std::to_string(pen.bkMode) +
                                        (clipped ? " clipped" : "") + " chain";
                        for (POINT q : chain)
                            s += " " + std::to_string(q.x) + "," + std::to_string(q.y);
                        return s + Dump(lines.Picture());
                    };
                    // Comparing inside EXPECT_TRUE keeps gtest from printing both byte vectors on
                    // a failure.
                    EXPECT_TRUE(draw(poly, 1) == want) << "Polyline, " << where() << Dump(poly.Picture());
                    EXPECT_TRUE(draw(polyTo, 2) == want) << "PolylineTo, " << where() << Dump(polyTo.Picture());
                }
            }
        }
    }
}

// What a batch stands for: its calls made one by one.
void DrawOneByOne(CDC& dc, const CDrawBatch& batch)
{
    // Serves as the reference for DrawBatch. A line gets a solid pen of its own, selected out
    // before it is destroyed. Unlike DrawBatch, this leaves the position and the background colour
    // changed, so the tests compare only pixels between the two.
    for (const CDrawBatch::Op& op : batch.GetOps()) {
        if (op.kind == CDrawBatch::Kind::Line) {
            CPen pen(PS_SOLID, op.nWidth, op.colour);
            CPen* previous = dc.SelectObject(&pen);
            dc.MoveTo(op.x0, op.y0);
            dc.LineTo(op.x1, op.y1);
            dc.SelectObject(previous);
        } else if (op.kind == CDrawBatch::Kind::Pixel) {
            dc.SetPixel(op.x0, op.y0, op.colour);
        } else {
            // A fill op keeps two corners, the far one exclusive, while FillSolidRect wants a
            // width and a height.
            dc.FillSolidRect(op.x0, op.y0, op.x1 - op.x0, op.y1 - op.y0, op.colour);
        }
    }
}

// A batch lays the pixels of its calls made one by one, in their order:
// traces of several colours and widths crossing one another, dots on
// them and erasures before and after the lines they cover, under a
// shifted origin, a clip, and a raster mode the batch leaves to the calls.
// The second batch is spread out as a live sweep's: a trace, dots far
// below it, a dot inside the corner a trace turns round, and erasures
// across several of them.
TEST(CDCBatch, DrawBatchLaysThePixelsOfItsCallsInOrder)
{
    struct Trace {
        COLORREF colour;
        int width;
    };
    const Trace traces[] = {{kRed, 1}, {kGreen, 2}, {kBlue, 1}, {kBlack, 3}, {RGB(200, 100, 50), 1}};
    CDrawBatch batch;
    unsigned seed = 777;
    // Gives 0 to n - 1 from a fixed seed, so the batch is the same on each run.
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    };
    POINT last[5] = {{0, 4}, {0, 8}, {0, 9}, {0, 14}, {0, 20}};
    for (int x = 1; x < 40; ++x) {
        for (int t = 0; t < 5; ++t) {
            // Steps of -4 to 4 rows, clamped to -3 to 26 on a canvas with rows 0 to 25, so traces
            // also leave it at the top and the bottom.
            const POINT to{x, std::clamp<LONG>(last[t].y + next(9) - 4, -3, 26)};
            // At x = 13, 26 and 39 a trace gets a single dot instead of a line, and last still
            // moves on, so the next line begins at that dot.
            if (x % 13 == 0)
                batch.Pixel(to.x, to.y, traces[t].colour);   // a trace that starts again
            else
                batch.Line(last[t], to, traces[t].colour, traces[t].width);
            last[t] = to;
        }
        batch.Pixel(x + 1, 11, RGB(96, 96, 96));
        // Erasures ahead of the lines and, now and then, across them.
        batch.FillSolidRect((x + 6) % 40, 0, 2, 24, kWhite);
        // At x = 9 this covers columns 6 to 9 and rows 5 to 14, over lines already in the batch.
        // Drawing ops out of order by colour or kind would bring erased pixels back.
        if (x % 9 == 0)
            batch.FillSolidRect(x - 3, 5, 4, 10, kBlack);
    }

    CDrawBatch spread;
    spread.Line({2, 3}, {3, 5}, kRed, 1);
    spread.Pixel(3, 50, RGB(96, 96, 96));
    // Covers columns 2 and 3 down to row 59, and with them the start of the red trace and the dot
    // at (3, 50), before the trace goes on.
    spread.FillSolidRect(2, 0, 2, 60, kBlack);
    spread.Line({3, 5}, {4, 4}, kRed, 1);
    spread.Pixel(4, 50, RGB(96, 96, 96));
    spread.Pixel(40, 58, kBlue);
    spread.Line({10, 10}, {50, 10}, kGreen, 2);
    spread.Line({50, 10}, {50, 50}, kGreen, 2);
    spread.Pixel(30, 30, kBlue);
    // Erases columns 28 to 57 of rows 28 to 31: the dot at (30, 30) and a piece of the green line
    // at column 50 go. The dots at (52, 30) and (35, 29) come later and must stay.
    spread.FillSolidRect(28, 28, 30, 4, kWhite);
    spread.Pixel(52, 30, kRed);
    spread.Pixel(35, 29, kBlue);

    struct Case {
        // A reference, so the two batches have to outlive the cases; they do, being locals of the
        // test.
        const CDrawBatch& batch;
        int width, height;
    };
    for (const Case& c : {Case{batch, 42, 26}, Case{spread, 60, 62}}) {
    for (int rop : {R2_COPYPEN, R2_XORPEN}) {
        for (bool clipped : {false, true}) {
            auto draw = [&](Canvas& canvas, bool asBatch) {
                canvas.dc.SetWindowOrg(-1, 0);
                if (clipped)
                    canvas.dc.IntersectClipRect(3, 2, 30, 20);
                canvas.dc.SetROP2(rop);
                // A dotted pen, a green background and the position (7, 7) are state the batch
                // must neither use nor change. The checks after DrawBatch look at all three.
                CPen selected(PS_DOT, 1, kBlue);
                CPen* old = canvas.dc.SelectObject(&selected);
                canvas.dc.SetBkColor(kGreen);
                canvas.dc.MoveTo(7, 7);
                if (asBatch) {
                    canvas.dc.DrawBatch(c.batch);
                    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(7, 7));
                    EXPECT_EQ(canvas.dc.GetBkColor(), kGreen);
                    EXPECT_EQ(canvas.dc.GetCurrentPen(), &selected);
                } else {
                    DrawOneByOne(canvas.dc, c.batch);
                }
                canvas.dc.SelectObject(old);
                return SurfaceBytes(canvas.dc);
            };
            Canvas oneByOne(c.width, c.height);
            Canvas batched(c.width, c.height);
            const std::vector<unsigned char> want = draw(oneByOne, false);
            EXPECT_TRUE(draw(batched, true) == want) << "rop " << rop << (clipped ? " clipped" : "")
                                                     << Dump(oneByOne.Picture()) << Dump(batched.Picture());
        }
    }
    }
}

// On a window's context under a visible part of several boxes, moved on
// the surface and clipped, a batch lays the pixels of its calls one by one
// and reports every pixel it changed, nothing out of sight.
TEST(CDCBatch, OnAWindowContextABatchLaysWhatItsCallsLayAndReportsIt)
{
    constexpr int kW = 48;
    constexpr int kH = 30;
    CDrawBatch batch;
    POINT last{0, 12};
    for (int x = 1; x < 44; ++x) {
        // The trace swings between rows 7 and 17: at x = 1 it is 12 + 7 - 5 = 14, at x = 2 it is
        // 12 + 3 - 5 = 10. Its width runs through 1, 2 and 3.
        const POINT to{x, 12 + (x * 7 % 11) - 5};
        batch.Line(last, to, x % 2 == 0 ? kRed : kBlue, 1 + x % 3);
        last = to;
        batch.Pixel(x, 24, kGreen);
        batch.FillSolidRect((x + 9) % 44, 0, 2, 28, kBlack);
    }
    // This pixel is never visible, so it must change nothing and appear in no damage rectangle.
    batch.Pixel(19, 12, kRed);   // in the hole between the boxes
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "not clipped");
        // Owns a surface and the context drawing on it. The context is deleted first, as it refers
        // to the surface.
        struct Window {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
            CDC dc;
            std::vector<std::uint32_t> Words()
            {
                cairo_surface_flush(surface);
                const auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
                // An RGB24 row is exactly four bytes per pixel, so the image is one run of kW * kH
                // words. The high byte carries no colour and is masked off before comparing.
                std::vector<std::uint32_t> words(px, px + kW * kH);
                for (std::uint32_t& w : words)
                    w &= 0xFFFFFF;
                return words;
            }
            ~Window()
            {
                dc.DeleteDC();
                cairo_surface_destroy(surface);
            }
        };
        Window oneByOne;
        Window batched;
        // The boxes are in window coordinates; the view places them 3 to the right and 2 down, so
        // the first covers columns 3 to 32 and rows 2 to 9 of the surface.
        cairo_region_t* visible = cairo_region_create();
        for (const cairo_rectangle_int_t& r : {cairo_rectangle_int_t{0, 0, 30, 8}, {4, 8, 12, 9}, {22, 10, 20, 14}})
            cairo_region_union_rectangle(visible, &r);
        for (Window* w : {&oneByOne, &batched}) {
            cairo_t* cr = cairo_create(w->surface);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            cairo_destroy(cr);
            ASSERT_TRUE(w->dc.Attach(gdi::CreateSurfaceDC(w->surface, 96, 96)));
            gdi::SetSurfaceDCView(w->dc.GetSafeHdc(), POINT{3, 2}, visible);
            if (clipped)
                w->dc.IntersectClipRect(1, 1, 38, 19);
            // Drops whatever damage the setup recorded, so that what is taken later belongs to the
            // batch alone.
            gdi::TakeSurfaceDCDamage(w->dc.GetSafeHdc(), nullptr);
        }
        DrawOneByOne(oneByOne.dc, batch);
        const std::vector<std::uint32_t> before = batched.Words();
        const unsigned long nCount = gdi::SurfaceDCDrawCount(batched.dc.GetSafeHdc());
        batched.dc.DrawBatch(batch);
        const std::vector<std::uint32_t> after = batched.Words();
        EXPECT_TRUE(after == oneByOne.Words());
        EXPECT_NE(gdi::SurfaceDCDrawCount(batched.dc.GetSafeHdc()), nCount);
        std::vector<RECT> damage;
        ASSERT_TRUE(gdi::TakeSurfaceDCDamage(batched.dc.GetSafeHdc(), &damage));
        // Two conditions per pixel: a changed pixel must lie in some damage rectangle, and damage
        // must stay inside the visible part. Damage on an unchanged pixel is allowed, since a
        // rectangle may cover more than was drawn.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inDamage = std::any_of(damage.begin(), damage.end(), [&](const RECT& r) {
                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                });
                // The region is in window coordinates, hence the step back by the view's origin.
                const bool seen = cairo_region_contains_point(visible, x - 3, y - 2);
                EXPECT_FALSE(after[y * kW + x] != before[y * kW + x] && !inDamage) << x << "," << y;
                EXPECT_FALSE(inDamage && !seen) << x << "," << y;
            }
        cairo_region_destroy(visible);
    }
}

TEST(CDCShapes, FillSolidRectFillsExactlyItsRectangle)
{
    Canvas canvas(10, 10);
    // Width and height count from the origin: columns 2 to 5 and rows 3 to 7 turn red, and the
    // next column and row stay white.
    canvas.dc.FillSolidRect(2, 3, 4, 5, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(canvas.At(x, y), x >= 2 && x < 6 && y >= 3 && y < 8 ? kRed : kWhite) << x << "," << y;
}

// Written straight into the pixels, a solid fill lays what the brush's
// fill lays, under any mapping, clip and rectangle turned inside out.
TEST(CDCShapes, FillSolidRectLaysThePixelsOfASolidBrushsFill)
{
    // The extents are used only for MM_ANISOTROPIC. In the scaled case x edges 1 and 19 map to 1 *
    // 0.7 + 2 = 2.7 and 19 * 0.7 + 2 = 15.3, between pixels, so both ways of filling have to round
    // alike.
    struct Case {
        const char* name;
        int nMapMode;
        POINT viewportOrg;
        SIZE windowExt;
        SIZE viewportExt;
        RECT rect;
    };
    const Case cases[] = {
        {"text", MM_TEXT, {0, 0}, {1, 1}, {1, 1}, {3, 2, 17, 11}},
        {"moved view, inside out", MM_TEXT, {5, -3}, {1, 1}, {1, 1}, {14, 20, -9, 4}},
        {"past every side", MM_TEXT, {0, 0}, {1, 1}, {1, 1}, {-40, -40, 90, 90}},
        {"scaled", MM_ANISOTROPIC, {2, 1}, {10, 10}, {7, 13}, {1, 1, 19, 14}},
        {"y up", MM_LOMETRIC, {0, 20}, {1, 1}, {1, 1}, {10, -10, 300, -200}},
    };
    for (const Case& c : cases) {
        for (const bool clipped : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (clipped ? ", clipped" : ""));
            Canvas solid(24, 20);
            Canvas brushed(24, 20);
            CBrush brush(kBlue);
            for (Canvas* canvas : {&solid, &brushed}) {
                // The region is gone at the end of each pass, before the fills below, so the
                // context has to keep the clip without it.
                CRgn rgn;
                if (clipped) {
                    // Two boxes apart: a region of several rectangles.
                    ASSERT_TRUE(rgn.CreateRectRgn(2, 2, 9, 15));
                    CRgn second;
                    ASSERT_TRUE(second.CreateRectRgn(12, 6, 22, 18));
                    rgn.CombineRgn(&rgn, &second, RGN_OR);
                    canvas->dc.SelectClipRgn(&rgn);
                }
                canvas->dc.SetMapMode(c.nMapMode);
                if (c.nMapMode == MM_ANISOTROPIC) {
                    canvas->dc.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
                    canvas->dc.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);
                }
                canvas->dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
            }
            solid.dc.FillSolidRect(&c.rect, kBlue);
            brushed.dc.FillRect(&c.rect, &brush);
            EXPECT_EQ(Dump(solid.Picture()), Dump(brushed.Picture()));
            // FillSolidRect leaves its colour as the background colour, a side effect that later
            // opaque drawing sees; FillRect is not checked for it.
            EXPECT_EQ(solid.dc.GetBkColor(), kBlue);
        }
    }
}

TEST(CDCShapes, RectangleOutlineInsideTheBoxAndNullObjects)
{
    CBrush red(kRed);
    struct Case {
        int penStock;     // -1: default black pen
        bool nullBrush;
        std::vector<std::string> want;
    };
    // The box (1, 1, 5, 5) covers columns and rows 1 to 4, the right and bottom edges excluded.
    // Without a pen the brush takes the outline's place; without a brush the inside stays white.
    const Case cases[] = {
        {-1, false, {"......", ".####.", ".#rr#.", ".#rr#.", ".####.", "......"}},
        {-1, true, {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}},
        {NULL_PEN, false, {"......", ".rrrr.", ".rrrr.", ".rrrr.", ".rrrr.", "......"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 6);
        CBrush* oldBrush = canvas.dc.SelectObject(&red);
        if (c.nullBrush)
            canvas.dc.SelectStockObject(NULL_BRUSH);
        // Stock object numbers are not negative, so -1 can stand for keeping the pen the context
        // starts with.
        if (c.penStock >= 0)
            canvas.dc.SelectStockObject(c.penStock);
        EXPECT_TRUE(canvas.dc.Rectangle(1, 1, 5, 5));
        EXPECT_EQ(Dump(canvas.Picture()), Dump(c.want));
        canvas.dc.SelectObject(oldBrush);
        canvas.dc.SelectStockObject(BLACK_PEN);
    }
}

TEST(CDCShapes, EllipseIsSymmetricAndInsideItsBox)
{
    // One box is 17 x 11, the other 20 x 12. With odd sizes the mirror axis runs through a pixel,
    // with even sizes between two, and the outline must be symmetric both ways.
    for (const CRect box : {CRect(2, 2, 19, 13), CRect(1, 3, 21, 15)}) {
        Canvas canvas(22, 16);
        CBrush red(kRed);
        CBrush* old = canvas.dc.SelectObject(&red);
        canvas.dc.Ellipse(box);
        canvas.dc.SelectObject(old);
        const auto pic = canvas.Picture();
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 22; ++x) {
                const bool inside = box.PtInRect(CPoint(x, y));
                if (!inside) {
                    EXPECT_EQ(pic[y][x], '.') << x << "," << y << Dump(pic);
                    continue;
                }
                // Mirrors within the box: for columns 2 to 18, x = 2 gives 2 + 19 - 1 - 2 = 18.
                // Pixels outside have been dealt with above, so the mirrored index stays in the
                // picture.
                const int mx = box.left + box.right - 1 - x;
                const int my = box.top + box.bottom - 1 - y;
                EXPECT_EQ(pic[y][x], pic[y][mx]) << x << "," << y << Dump(pic);
                EXPECT_EQ(pic[y][x], pic[my][x]) << x << "," << y << Dump(pic);
            }
        }
        const CPoint c = box.CenterPoint();
        EXPECT_EQ(pic[c.y][c.x], 'r');
        // The outline touches all four sides of the box.
        EXPECT_NE(pic[box.top].find('#'), std::string::npos) << Dump(pic);
        EXPECT_EQ(pic[c.y][box.left], '#') << Dump(pic);
        EXPECT_EQ(pic[c.y][box.right - 1], '#') << Dump(pic);
    }
}

TEST(CDCShapes, PolygonFillFollowsThePolyFillMode)
{
    // A five-pointed star drawn in one stroke: its centre is inside twice.
    const POINT star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas canvas(40, 40);
        CBrush red(kRed);
        CBrush* old = canvas.dc.SelectObject(&red);
        // No outline, so the probes below see only the fill.
        canvas.dc.SelectStockObject(NULL_PEN);
        canvas.dc.SetPolyFillMode(mode);
        EXPECT_TRUE(canvas.dc.Polygon(star, 5));
        canvas.dc.SelectObject(old);
        EXPECT_EQ(canvas.At(20, 8), kRed);     // a point of the star
        EXPECT_EQ(canvas.At(20, 38), kWhite);  // between two lower points
        // The middle is wound twice: the winding rule fills it, while the alternate rule counts an
        // even number of crossings and leaves it white.
        EXPECT_EQ(canvas.At(20, 21), mode == WINDING ? kRed : kWhite);
    }
}

TEST(CDCShapes, HatchBrushTilesEveryEightPixels)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas(16, 16, kGreen);
        CBrush cross(HS_CROSS, kRed);
        canvas.dc.SetBkColor(kWhite);
        canvas.dc.SetBkMode(mode);
        const CRect all(0, 0, 16, 16);
        canvas.dc.FillRect(&all, &cross);
        const auto pic = canvas.Picture();
        // Each 8 x 8 cell has one line across and one down: 15 hatch pixels.
        EXPECT_EQ(canvas.Count(kRed), 4 * 15) << Dump(pic);
        EXPECT_EQ(canvas.Count(mode == OPAQUE ? kWhite : kGreen), 4 * 49) << Dump(pic);
        // Rows and half-rows eight pixels apart are equal, which fixes the period as well as the
        // counts.
        EXPECT_EQ(pic[0], pic[8]);
        EXPECT_EQ(pic[3].substr(0, 8), pic[3].substr(8, 8));
    }
}

TEST(CDCClip, IntersectAndExcludeLeaveTheOtherSideUntouched)
{
    for (bool exclude : {false, true}) {
        Canvas canvas(12, 12);
        // A rectangle cut out of the clip leaves a frame, which takes several boxes, hence
        // COMPLEXREGION; the intersection stays one box.
        const int kind = exclude ? canvas.dc.ExcludeClipRect(3, 4, 8, 9) : canvas.dc.IntersectClipRect(3, 4, 8, 9);
        EXPECT_EQ(kind, exclude ? COMPLEXREGION : SIMPLEREGION);
        canvas.dc.FillSolidRect(0, 0, 12, 12, kBlue);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= 3 && x < 8 && y >= 4 && y < 9;
                EXPECT_EQ(canvas.At(x, y) == kBlue, inside != exclude) << x << "," << y;
            }
        }
        CRect box;
        canvas.dc.GetClipBox(&box);
        // GetClipBox gives the bounds of the clip, not its shape: with the hole in the middle they
        // are still the whole 12 x 12 canvas.
        EXPECT_EQ(box, exclude ? CRect(0, 0, 12, 12) : CRect(3, 4, 8, 9));
        canvas.dc.SelectClipRgn(nullptr);
        canvas.dc.GetClipBox(&box);
        EXPECT_EQ(box, CRect(0, 0, 12, 12));
    }
}

TEST(CDCClip, RegionClipIsInDevicePixels)
{
    Canvas canvas(10, 10);
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(2, 2, 5, 5));
    canvas.dc.SetViewportOrg(3, 0);   // must not move the region
    EXPECT_EQ(canvas.dc.SelectClipRgn(&rgn), SIMPLEREGION);
    // With the origin at 3, logical -3 to 7 covers device columns 0 to 9. Only the region's own 3
    // x 3 pixels may turn red.
    canvas.dc.FillSolidRect(-3, 0, 10, 10, kRed);
    EXPECT_EQ(canvas.Count(kRed), 9);
    EXPECT_EQ(canvas.At(2, 2), kRed);
    EXPECT_EQ(canvas.At(5, 2), kWhite);
    // PtVisible takes logical points: (-1, 2) is device (2, 2), inside the region; (2, 2) is
    // device (5, 2), just past it.
    EXPECT_TRUE(canvas.dc.PtVisible(-1, 2));
    EXPECT_FALSE(canvas.dc.PtVisible(2, 2));
}

TEST(CDCClip, AWindowContextDrawsUnderTheClipAndViewOfEachCall)
{
    // A window's context on its top-level surface: the view (where the
    // window lies, the part it may touch) and the clip change between
    // calls, and every call takes the ones it finds.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 12, 1);
    const auto row = [&] {
        cairo_surface_flush(surface);
        std::string s;
        const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
        for (int x = 0; x < 12; ++x) {
            const uint32_t c = px[x] & 0xFFFFFF;
            // Black is the dot here, as a new surface starts out zeroed; in Canvas::Picture the
            // dot is white.
            s += c == 0xFF0000 ? 'r' : c == 0x00FF00 ? 'g' : c == 0x0000FF ? 'b' : c == 0 ? '.' : '?';
        }
        return s;
    };
    CDC dc;
    ASSERT_TRUE(dc.Attach(gdi::CreateSurfaceDC(surface, 96, 96)));
    cairo_region_t* visible = cairo_region_create();
    // Four single pixels at window columns 0, 2, 4 and 6. With the view at 1 they are surface
    // columns 1, 3, 5 and 7, as the first row shows.
    for (const int x : {0, 2, 4, 6})
        cairo_region_union_rectangle(visible, std::array<cairo_rectangle_int_t, 1>{{{x, 0, 1, 1}}}.data());
    gdi::SetSurfaceDCView(dc.GetSafeHdc(), POINT{1, 0}, visible);
    dc.FillSolidRect(0, 0, 12, 1, kRed);
    EXPECT_EQ(row(), ".r.r.r.r....");
    CRgn rgn;
    // The clip is in window coordinates: from column 2 on it drops the first visible pixel, so
    // surface column 1 stays red.
    ASSERT_TRUE(rgn.CreateRectRgn(2, 0, 12, 1));
    dc.SelectClipRgn(&rgn);
    dc.FillSolidRect(0, 0, 12, 1, kGreen);
    EXPECT_EQ(row(), ".r.g.g.g....");
    const int saved = dc.SaveDC();
    // Narrows the clip to window columns 2 to 4, so two pixels turn blue. RestoreDC brings back
    // the wider one for the next fill.
    dc.IntersectClipRect(0, 0, 5, 1);
    dc.FillSolidRect(0, 0, 12, 1, kBlue);
    EXPECT_EQ(row(), ".r.b.b.g....");
    dc.RestoreDC(saved);
    // Moved: the same visible part one pixel on.
    gdi::SetSurfaceDCView(dc.GetSafeHdc(), POINT{2, 0}, visible);
    // Clip and visible part move with the window: window columns 2, 4 and 6 are now surface
    // columns 4, 6 and 8, between the pixels drawn before.
    dc.FillSolidRect(0, 0, 12, 1, kRed);
    EXPECT_EQ(row(), ".r.brbrgr...");
    dc.SelectClipRgn(nullptr);
    cairo_region_destroy(visible);
    // With no region given, the whole surface may be touched, so the fill reaches columns 10 and
    // 11, which the earlier view left out.
    gdi::SetSurfaceDCView(dc.GetSafeHdc(), POINT{0, 0}, nullptr);
    dc.FillSolidRect(10, 0, 2, 1, kBlue);
    EXPECT_EQ(row(), ".r.brbrgr.bb");
    dc.DeleteDC();
    cairo_surface_destroy(surface);
}

// A window's context under a visible part of several boxes and a clip
// tells the display every pixel it changed in fills, lines and pixels, and
// nothing for what it drew out of sight.
TEST(CDCClip, AWindowContextReportsWhatItChanged)
{
    constexpr int kW = 40;
    constexpr int kH = 24;
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "not clipped");
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        CDC dc;
        ASSERT_TRUE(dc.Attach(gdi::CreateSurfaceDC(surface, 96, 96)));
        cairo_region_t* visible = cairo_region_create();
        for (const cairo_rectangle_int_t& r : {cairo_rectangle_int_t{0, 0, 30, 8}, {4, 8, 12, 9}, {22, 10, 14, 12}})
            cairo_region_union_rectangle(visible, &r);
        gdi::SetSurfaceDCView(dc.GetSafeHdc(), POINT{3, 2}, visible);
        // The test gives up its region right after handing it over, so the context has to hold
        // what it needs of it.
        cairo_region_destroy(visible);
        if (clipped)
            dc.IntersectClipRect(1, 1, 27, 19);
        const auto words = [&] {
            cairo_surface_flush(surface);
            const auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
            return std::vector<std::uint32_t>(px, px + kW * kH);
        };
        // Pixels changed since `before` that the damage taken now leaves out.
        const auto changedOutsideDamage = [&](const std::vector<std::uint32_t>& before) {
            std::vector<RECT> damage;
            // Taking the damage also clears it, so each call judges only what was drawn since the
            // one before.
            gdi::TakeSurfaceDCDamage(dc.GetSafeHdc(), &damage);
            const std::vector<std::uint32_t> after = words();
            int n = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool inDamage = std::any_of(damage.begin(), damage.end(), [&](const RECT& r) {
                        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    });
                    n += after[y * kW + x] != before[y * kW + x] && !inDamage ? 1 : 0;
                }
            return n;
        };
        // The rectangles run past the left and top edges, cross the gaps between boxes, and in the
        // last case miss the visible part altogether: columns 31 to 35 lie right of the first box,
        // which ends at 30.
        for (const RECT& b : {RECT{-5, -5, 50, 3}, RECT{2, 4, 9, 20}, RECT{20, 6, 34, 19}, RECT{31, 0, 36, 7}}) {
            const std::vector<std::uint32_t> before = words();
            dc.FillSolidRect(&b, RGB(10, 200, 30));
            EXPECT_EQ(changedOutsideDamage(before), 0) << b.left << "," << b.top;
        }
        // Long lines in and out of the boxes, a step of one pixel from (28, 17) to (29, 17), and
        // ends outside the window on several sides.
        const std::vector<POINT> walk = {{-2, 1}, {35, 6}, {10, 18}, {10, 2}, {28, 17}, {29, 17}, {5, 5}, {37, 21}};
        // A thin and a wide pen, so the reach of the wide pen's sides and caps has to be in the
        // damage too.
        for (const int width : {1, 3}) {
            CPen pen(PS_SOLID, width, kBlue);
            CPen* old = dc.SelectObject(&pen);
            dc.MoveTo(walk[0]);
            for (std::size_t i = 1; i < walk.size(); ++i) {
                const std::vector<std::uint32_t> before = words();
                dc.LineTo(walk[i]);
                EXPECT_EQ(changedOutsideDamage(before), 0) << "width " << width << ", line " << i;
            }
            dc.SelectObject(old);
        }
        const std::vector<std::uint32_t> before = words();
        EXPECT_EQ(dc.SetPixel(5, 5, kRed), kRed);
        EXPECT_EQ(changedOutsideDamage(before), 0);
        // Out of sight: the hole between the visible boxes, and past them.
        const std::vector<std::uint32_t> seen = words();
        for (const int width : {1, 3}) {
            CPen pen(PS_SOLID, width, kRed);
            CPen* old = dc.SelectObject(&pen);
            // Below row 8 the gap spans columns 16 to 21. With ends at columns 18 to 20, even the
            // pen of width 3 stays inside it.
            dc.MoveTo(18, 10);
            dc.LineTo(20, 14);
            const POINT hole[] = {{18, 10}, {20, 14}, {18, 15}};
            dc.Polyline(hole, 3);
            dc.SelectObject(old);
        }
        dc.FillSolidRect(17, 9, 3, 3, kRed);
        // SetPixel answers the colour it set for a visible pixel and CLR_INVALID for one it could
        // not draw.
        EXPECT_EQ(dc.SetPixel(19, 12, kRed), CLR_INVALID);
        dc.FillSolidRect(36, 0, 4, 4, kRed);
        // False means there was no damage at all. The damage of the visible SetPixel was taken
        // above, so anything found here would come from the hidden calls.
        EXPECT_FALSE(gdi::TakeSurfaceDCDamage(dc.GetSafeHdc(), nullptr));
        EXPECT_TRUE(words() == seen);
        dc.DeleteDC();
        cairo_surface_destroy(surface);
    }
}

// A window context's draw count moves on with each call that changes its
// pixels and stays for a call drawn out of sight; other contexts have none.
TEST(CDCClip, AWindowContextCountsTheCallsThatDrewOnIt)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 10);
    CDC dc;
    ASSERT_TRUE(dc.Attach(gdi::CreateSurfaceDC(surface, 96, 96)));
    cairo_region_t* visible = cairo_region_create_rectangle(std::array<cairo_rectangle_int_t, 1>{{{0, 0, 10, 10}}}.data());
    gdi::SetSurfaceDCView(dc.GetSafeHdc(), POINT{0, 0}, visible);
    cairo_region_destroy(visible);
    // Only changes of the count are compared; where it starts is left open.
    const unsigned long n0 = gdi::SurfaceDCDrawCount(dc.GetSafeHdc());
    dc.FillSolidRect(1, 1, 3, 3, kRed);
    const unsigned long n1 = gdi::SurfaceDCDrawCount(dc.GetSafeHdc());
    EXPECT_GT(n1, n0);
    dc.MoveTo(0, 5);
    dc.LineTo(8, 5);
    const unsigned long n2 = gdi::SurfaceDCDrawCount(dc.GetSafeHdc());
    EXPECT_GT(n2, n1);
    dc.SetPixel(7, 7, kBlue);
    const unsigned long n3 = gdi::SurfaceDCDrawCount(dc.GetSafeHdc());
    EXPECT_GT(n3, n2);
    // Right of the visible part.
    dc.FillSolidRect(12, 0, 5, 5, kRed);
    dc.SetPixel(15, 8, kBlue);
    EXPECT_EQ(gdi::SurfaceDCDrawCount(dc.GetSafeHdc()), n3);
    dc.DeleteDC();
    cairo_surface_destroy(surface);

    Canvas canvas(4, 4);
    canvas.dc.FillSolidRect(0, 0, 2, 2, kRed);
    // A memory context keeps no count and answers 0 even after drawing on it.
    EXPECT_EQ(gdi::SurfaceDCDrawCount(canvas.dc.GetSafeHdc()), 0u);
}

TEST(CDCMapping, LoMetricIsTenthsOfAMillimetreWithYUp)
{
    for (int dpi : {96, 300}) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200);
        CDC dc;
        ASSERT_TRUE(dc.Attach(gdi::CreateSurfaceDC(surface, dpi, dpi)));
        cairo_surface_destroy(surface);
        dc.SetMapMode(MM_LOMETRIC);
        // In tenths of a millimetre 100 is one centimetre and 254 one inch. At 96 dpi the
        // centimetre is 96 / 2.54 = 37.8, rounded to 38 pixels; at 300 dpi it is 118. A positive y
        // goes up, so it becomes negative in device pixels.
        CPoint p[2] = {CPoint(100, -100), CPoint(254, 254)};
        dc.LPtoDP(p, 2);
        const int cm = static_cast<int>(dpi / 2.54 + 0.5);
        EXPECT_EQ(p[0], CPoint(cm, cm)) << dpi;
        EXPECT_EQ(p[1], CPoint(dpi, -dpi)) << dpi;
        CPoint back(cm, cm);
        dc.DPtoLP(&back);
        // The way back passes through whole pixels: 38 pixels at 96 dpi are 100.5 tenths of a
        // millimetre, hence the tolerance of 1.
        EXPECT_NEAR(back.x, 100, 1);
        EXPECT_NEAR(back.y, -100, 1);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), dpi);
    }

    // Drawn: one square centimetre from the origin downwards on screen.
    Canvas canvas(48, 48);
    canvas.dc.SetMapMode(MM_LOMETRIC);
    // The square is 38 pixels wide, columns 0 to 37, so column 38 is the first white one.
    canvas.dc.FillSolidRect(0, 0, 100, -100, kRed);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(37, 37), kRed);
    EXPECT_EQ(canvas.At(38, 37), kWhite);
    EXPECT_EQ(canvas.At(37, 38), kWhite);
}

TEST(CDCMapping, ScalableModesTable)
{
    struct Case {
        int mode;
        SIZE windowExt, viewportExt;
        POINT windowOrg, viewportOrg;
        SIZE wantViewportExt;
        POINT logical, device;
    };
    // A device value is (logical - window origin) * viewport extent / window extent + viewport
    // origin. Second row: x = (60 - 50) * 200 / 100 + 10 = 30 and y = 20 * -50 / 100 + 100 = 90.
    // In the rounding row 1.5 becomes 2 and 0.498 becomes 0.
    const Case cases[] = {
        {MM_ANISOTROPIC, {100, 100}, {200, -50}, {0, 0}, {0, 0}, {200, -50}, {10, 10}, {20, -5}},
        {MM_ANISOTROPIC, {100, 100}, {200, -50}, {50, 0}, {10, 100}, {200, -50}, {60, 20}, {30, 90}},
        {MM_ANISOTROPIC, {1000, 1000}, {3, 3}, {0, 0}, {0, 0}, {3, 3}, {500, 166}, {2, 0}},   // rounding
        // Isotropic: the larger viewport scale shrinks, the sign stays.
        {MM_ISOTROPIC, {100, 100}, {200, -50}, {0, 0}, {0, 0}, {50, -50}, {10, 10}, {5, -5}},
        {MM_ISOTROPIC, {100, 200}, {300, 300}, {0, 0}, {0, 0}, {150, 300}, {100, 100}, {150, 150}},
    };
    Canvas canvas(4, 4);
    for (const Case& c : cases) {
        canvas.dc.SetMapMode(c.mode);
        canvas.dc.SetWindowExt(c.windowExt);
        // Comes after the window extent: an isotropic mode fits the viewport extent to the window
        // extent it finds. With 100 x 200 and 300 x 300 the scales are 3 and 1.5, so the wider
        // axis shrinks to 150.
        canvas.dc.SetViewportExt(c.viewportExt);
        canvas.dc.SetWindowOrg(c.windowOrg);
        canvas.dc.SetViewportOrg(c.viewportOrg);
        EXPECT_EQ(canvas.dc.GetViewportExt(), CSize(c.wantViewportExt)) << c.mode;
        CPoint p(c.logical);
        canvas.dc.LPtoDP(&p);
        EXPECT_EQ(p, CPoint(c.device)) << c.mode << " " << c.logical.x << "," << c.logical.y;
        // MM_TEXT brings the extents back to 1 : 1, but the origins are set apart from it and have
        // to be cleared for the next case.
        canvas.dc.SetMapMode(MM_TEXT);
        canvas.dc.SetWindowOrg(0, 0);
        canvas.dc.SetViewportOrg(0, 0);
        EXPECT_EQ(canvas.dc.GetWindowExt(), CSize(1, 1));
        EXPECT_EQ(canvas.dc.GetViewportExt(), CSize(1, 1));
    }
    // Extents only change in the scalable modes.
    canvas.dc.SetWindowExt(10, 10);
    // In MM_TEXT the call is ignored, and the extent reads 1 x 1 as before.
    EXPECT_EQ(canvas.dc.GetWindowExt(), CSize(1, 1));
}

TEST(CDCArcs, AngleArcRunsCounterClockwiseOnScreen)
{
    Canvas canvas(40, 40);
    // AngleArc first draws a line from the current position to the start of the arc, here centre
    // (20, 20) plus radius 10 to the right. Starting there makes that line empty.
    canvas.dc.MoveTo(30, 20);   // the arc's start: no lead-in line
    EXPECT_TRUE(canvas.dc.AngleArc(20, 20, 10, 0.0f, 90.0f));
    int upperRight = 0;
    int elsewhere = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (canvas.At(x, y) != kBlack)
                continue;
            (x >= 20 && y <= 20 ? upperRight : elsewhere)++;
        }
    }
    EXPECT_GT(upperRight, 10);
    EXPECT_EQ(elsewhere, 0) << Dump(canvas.Picture());
    // Ten pixels at 45 degrees are 7.07 across and 7.07 up: 20 + 7 = 27 and 20 - 7 = 13.
    EXPECT_EQ(canvas.At(27, 13), kBlack) << Dump(canvas.Picture());   // 45 degrees
    // The arc leaves the position at its end, straight above the centre, where a next line would
    // begin.
    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(20, 10));
}

TEST(CDCArcs, ArcFollowsTheArcDirection)
{
    // From the rightmost point to the topmost: a quarter counter-clockwise,
    // three quarters clockwise.
    for (int dir : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
        Canvas canvas(24, 24);
        canvas.dc.SetArcDirection(dir);
        EXPECT_TRUE(canvas.dc.Arc(2, 2, 23, 23, 23, 12, 12, 2));
        const auto pic = canvas.Picture();
        // Row 18 lies in the lower half. When the arc does not pass there, find gives npos, a huge
        // value, and the test is false; the long way round meets the row near column 4.
        const bool lowerLeft = pic[18].find('#') < 8;
        EXPECT_EQ(pic[12][22], '#') << Dump(pic);   // the start, either way
        // (19, 5) is the middle of the upper right quarter, touched only by the short
        // counter-clockwise way.
        EXPECT_EQ(pic[5][19] == '#', dir == AD_COUNTERCLOCKWISE) << Dump(pic);
        EXPECT_EQ(lowerLeft, dir == AD_CLOCKWISE) << Dump(pic);
    }
}

TEST(CDCRaster, XorTwiceRestoresThePixels)
{
    Canvas canvas(20, 20);
    canvas.dc.FillSolidRect(0, 0, 10, 20, kBlue);
    canvas.dc.FillSolidRect(10, 0, 10, 10, RGB(12, 200, 99));
    const std::vector<COLORREF> before = canvas.Pixels();

    CPen pen(PS_SOLID, 0, kRed);
    CBrush brush(kGreen);
    CPen* oldPen = canvas.dc.SelectObject(&pen);
    CBrush* oldBrush = canvas.dc.SelectObject(&brush);
    canvas.dc.SetROP2(R2_XORPEN);
    // The line in row 15 and the rectangle in rows 2 to 11 do not meet, so each probe below sees
    // one XOR.
    auto draw = [&] {
        canvas.dc.MoveTo(0, 15);
        canvas.dc.LineTo(20, 15);
        canvas.dc.Rectangle(4, 2, 16, 12);
    };
    draw();
    EXPECT_EQ(canvas.At(2, 15), RGB(255, 0, 255));         // blue ^ red
    EXPECT_EQ(canvas.At(12, 5), RGB(12, 200 ^ 255, 99));   // fill on the second colour
    // Makes sure the first pass changed something; otherwise the comparison after the second would
    // hold for a drawing that does nothing.
    EXPECT_NE(canvas.Pixels(), before);
    draw();
    EXPECT_EQ(canvas.Pixels(), before);
    canvas.dc.SelectObject(oldPen);
    canvas.dc.SelectObject(oldBrush);
}

TEST(CDCRaster, NopAndNotModes)
{
    Canvas canvas(6, 6);
    canvas.dc.SetROP2(R2_NOP);
    canvas.dc.Rectangle(0, 0, 6, 6);
    // Neither the default pen nor the default brush may leave a mark: all 6 x 6 pixels are still
    // white.
    EXPECT_EQ(canvas.Count(kWhite), 36);
    canvas.dc.SetROP2(R2_NOT);
    canvas.dc.SelectStockObject(NULL_BRUSH);
    canvas.dc.Rectangle(0, 0, 6, 6);
    // Without a brush only the outline is inverted: 4 * 6 - 4 = 20 pixels. A corner inverted twice
    // would be white again and lower the count.
    EXPECT_EQ(canvas.Count(kBlack), 20);
}

TEST(CDCBitmaps, BitmapSelectedOnceAndBlitsCopy)
{
    Canvas a(8, 8);
    a.dc.FillSolidRect(2, 2, 2, 2, kRed);

    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(&a.dc));
    // The bitmap already lives in a's context.
    EXPECT_EQ(other.SelectObject(&a.bitmap), nullptr);

    Canvas b(8, 8, kGreen);
    // The copy starts at source (1, 1), so the red square at 2 to 3 lands at 2 - 1 + 4 = 5 to 6 in
    // the destination.
    EXPECT_TRUE(b.dc.BitBlt(4, 4, 4, 4, &a.dc, 1, 1, SRCCOPY));
    const std::vector<std::string> want = {
        "gggggggg", "gggggggg", "gggggggg", "gggggggg",
        "gggg....", "gggg.rr.", "gggg.rr.", "gggg....",
    };
    EXPECT_EQ(Dump(b.Picture()), Dump(want));

    // Doubled by StretchBlt with nearest pixels.
    Canvas c(8, 8);
    c.dc.SetStretchBltMode(COLORONCOLOR);
    // Source columns 0 to 3 become 0 to 7, so the red square at 2 to 3 grows to 4 to 7: 16 pixels,
    // with (3, 3) just outside.
    EXPECT_TRUE(c.dc.StretchBlt(0, 0, 8, 8, &a.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(c.Count(kRed), 16);
    EXPECT_EQ(c.At(4, 4), kRed);
    EXPECT_EQ(c.At(3, 3), kWhite);

    // Once a lets go, another context may take the bitmap.
    a.dc.SelectObject(a.old);
    EXPECT_NE(other.SelectObject(&a.bitmap), nullptr);
    EXPECT_EQ(other.GetPixel(2, 2), kRed);
    // Frees the bitmap from this context so that a can take it back. The next line restores the
    // state Canvas set up, which its destructor relies on.
    other.SelectObject(a.old);
    a.old = a.dc.SelectObject(&a.bitmap);
}

// A copy one to one takes each pixel of the source that lies on its
// bitmap to the destination's pixel inside the clip, through both
// contexts' origins; every other pixel stays.
TEST(CDCBitmaps, ACopyOneToOneTakesTheSourcePixelsInsideTheClip)
{
    // Gives neighbouring pixels different colours, so a copy shifted by one is noticed. kGreen
    // cannot occur: red is 0 only in column 0, and there blue is 11. A green pixel in the
    // destination therefore means nothing was copied to it.
    auto colour = [](int x, int y) { return RGB(x * 37 % 256, y * 53 % 256, (x * y + 11) % 256); };
    Canvas src(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            src.dc.SetPixel(x, y, colour(x, y));
    Canvas dst(16, 12, kGreen);
    src.dc.SetWindowOrg(2, -1);   // logical (2, -1) is device (0, 0)
    dst.dc.SetViewportOrg(3, 1);  // logical (0, 0) is device (3, 1)
    dst.dc.IntersectClipRect(0, 0, 11, 9);
    dst.dc.ExcludeClipRect(4, 3, 6, 5);
    // Logical source (0, -2) is device (-2, -1): two columns and a row
    // before the bitmap.
    ASSERT_TRUE(dst.dc.BitBlt(1, 1, 12, 10, &src.dc, 0, -2, SRCCOPY));
    int nCopied = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            // Device (x, y) is logical (x - 3, y - 1); its source pixel is
            // device (x - 3 - 1 - 2, y - 1 - 1 - 1).
            const int lx = x - 3, ly = y - 1;
            // Logical column lx takes source logical lx - 1, and the source's window origin of 2
            // makes that device lx - 3. Down, ly - 1 - 2 is logical and the origin of -1 adds one
            // back, giving ly - 2.
            const int sx = lx - 1 - 2, sy = ly - 1 - 1;
            const bool inClip = lx >= 0 && lx < 11 && ly >= 0 && ly < 9 && !(lx >= 4 && lx < 6 && ly >= 3 && ly < 5);
            const bool inBlit = lx >= 1 && lx < 13 && ly >= 1 && ly < 11;
            const bool onSource = sx >= 0 && sx < 9 && sy >= 0 && sy < 7;
            const COLORREF want = inClip && inBlit && onSource ? colour(sx, sy) : kGreen;
            nCopied += want != kGreen;
            EXPECT_EQ(dst.At(x, y), want) << x << "," << y;
        }
    // Source and clip meet in 8 x 7 = 56 pixels, less the 4 of the excluded square, so 52 are
    // copied. The bound guards against a prediction that is green throughout.
    EXPECT_GT(nCopied, 40);
}

TEST(CDCBitmaps, RasterOperationsPerPixel)
{
    struct Case {
        DWORD rop;
        COLORREF want;   // destination RGB(0x0F,0xF0,0x55) with source RGB(0xFF,0x0F,0x0F)
    };
    const COLORREF dst = RGB(0x0F, 0xF0, 0x55);
    // Worked per channel: SRCINVERT gives 0F ^ FF = F0, F0 ^ 0F = FF and 55 ^ 0F = 5A; SRCAND
    // gives 0F, 00 and 05. DSTINVERT, BLACKNESS and WHITENESS do not depend on the source.
    const Case cases[] = {
        {SRCCOPY, RGB(0xFF, 0x0F, 0x0F)},
        {SRCINVERT, RGB(0xF0, 0xFF, 0x5A)},
        {SRCPAINT, RGB(0xFF, 0xFF, 0x5F)},
        {SRCAND, RGB(0x0F, 0x00, 0x05)},
        {DSTINVERT, RGB(0xF0, 0x0F, 0xAA)},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
    };
    Canvas src(2, 2, RGB(0xFF, 0x0F, 0x0F));
    for (const Case& c : cases) {
        Canvas d(4, 4, dst);
        EXPECT_TRUE(d.dc.BitBlt(1, 1, 2, 2, &src.dc, 0, 0, c.rop));
        // The first and the last pixel of the 2 x 2 block are checked, and below them the two
        // diagonal neighbours just outside it.
        EXPECT_EQ(d.At(1, 1), c.want) << std::hex << c.rop;
        EXPECT_EQ(d.At(2, 2), c.want) << std::hex << c.rop;
        EXPECT_EQ(d.At(0, 0), dst) << std::hex << c.rop;
        EXPECT_EQ(d.At(3, 3), dst) << std::hex << c.rop;
    }
}

TEST(CDCState, SaveAndRestore)
{
    Canvas canvas(10, 10);
    canvas.dc.SetTextColor(kRed);
    canvas.dc.SetMapMode(MM_LOMETRIC);
    // On the heap, so the test can delete the wrapper while a saved state still uses its pen.
    auto* pen = new CPen(PS_SOLID, 0, kBlue);
    canvas.dc.SelectObject(pen);
    // SaveDC answers the depth of the stack, starting at 1; this number later names the level to
    // return to.
    const int first = canvas.dc.SaveDC();
    EXPECT_EQ(first, 1);

    canvas.dc.SetTextColor(kGreen);
    canvas.dc.SetMapMode(MM_TEXT);
    canvas.dc.IntersectClipRect(0, 0, 2, 2);
    canvas.dc.SelectStockObject(BLACK_PEN);
    delete pen;   // the saved state still holds it
    EXPECT_EQ(canvas.dc.SaveDC(), 2);
    canvas.dc.SetBkMode(TRANSPARENT);

    // -1 goes back one level, to the state of the second SaveDC: background mode opaque again,
    // text still green.
    EXPECT_TRUE(canvas.dc.RestoreDC(-1));
    EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(canvas.dc.GetTextColor(), kGreen);
    // Goes to the first level, taking it off the stack, so the colour, the mapping mode, the clip
    // and the pen from before it come back together.
    EXPECT_TRUE(canvas.dc.RestoreDC(first));
    EXPECT_EQ(canvas.dc.GetTextColor(), kRed);
    EXPECT_EQ(canvas.dc.GetMapMode(), MM_LOMETRIC);
    CRect box;
    EXPECT_EQ(canvas.dc.GetClipBox(&box), SIMPLEREGION);
    // GetClipBox answers in logical units, here tenths of a millimetre, so the box is turned into
    // pixels before comparing.
    canvas.dc.LPtoDP(&box);
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
    EXPECT_FALSE(canvas.dc.RestoreDC(1));   // nothing left on the stack

    // The restored pen is the deleted one, still alive until let go.
    canvas.dc.SetMapMode(MM_TEXT);
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(5, 0);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    // Selects the deleted pen out; until this call the context still draws with it.
    canvas.dc.SelectStockObject(BLACK_PEN);
}

TEST(CDCPaths, StrokeAndFillPath)
{
    Canvas canvas(12, 12);
    CBrush red(kRed);
    CBrush* old = canvas.dc.SelectObject(&red);
    EXPECT_TRUE(canvas.dc.BeginPath());
    canvas.dc.MoveTo(1, 1);
    canvas.dc.LineTo(10, 1);
    canvas.dc.LineTo(10, 10);
    canvas.dc.LineTo(1, 10);
    // Adds the missing side from (1, 10) back to (1, 1), so the outline is joined at that corner
    // as well.
    canvas.dc.CloseFigure();
    EXPECT_TRUE(canvas.dc.EndPath());
    EXPECT_EQ(canvas.Count(kWhite), 144);   // nothing drawn while recording
    // Fills with the selected brush and strokes with the pen in one go. The path runs through
    // column and row 10, so those are black too, unlike the excluded far edges of Rectangle.
    EXPECT_TRUE(canvas.dc.StrokeAndFillPath());
    canvas.dc.SelectObject(old);
    const auto pic = canvas.Picture();
    EXPECT_EQ(pic[1], ".##########.") << Dump(pic);
    EXPECT_EQ(pic[10], ".##########.") << Dump(pic);
    EXPECT_EQ(pic[5], ".#rrrrrrrr#.") << Dump(pic);
    EXPECT_EQ(pic[0], "............");
    // Drawing the path consumes it, so a further StrokePath has nothing to work on and fails.
    EXPECT_FALSE(canvas.dc.StrokePath());   // used up
}

TEST(CDCWrappers, FromHandleAndDeleteDC)
{
    HDC h = CreateCompatibleDC(nullptr);
    ASSERT_NE(h, nullptr);
    CDC* temp = CDC::FromHandle(h);
    // The same handle gives the same temporary wrapper, not a new one per call.
    EXPECT_EQ(temp, CDC::FromHandle(h));
    EXPECT_EQ(temp->GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    {
        CDC owner;
        ASSERT_TRUE(owner.Attach(h));
        // Once a CDC has attached the handle, FromHandle finds that object instead of the
        // temporary one.
        EXPECT_EQ(CDC::FromHandle(h), &owner);
        // Detach gives the handle back before owner is destroyed, so it is still alive for the
        // DeleteDC below.
        EXPECT_EQ(owner.Detach(), h);
    }
    EXPECT_TRUE(DeleteDC(h));
    EXPECT_FALSE(DeleteDC(h));   // stale
    // Frees the temporary wrappers, so temp must not be used after this line.
    CDC::DeleteTempMap();
    // A stale handle is answered with 0, just as the second DeleteDC is answered with false.
    EXPECT_EQ(GetDeviceCaps(h, LOGPIXELSX), 0);
}

}  // namespace
