// The seven-segment number drawn into image surfaces: its layout numbers,
// the lit and unlit segments of every character kind, the transparent
// display, and when a new value lays out again or only blits the cached
// characters.

#include "controls/digits/CDigitalNumber.h"

#include "model/DecimalSeparator.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingHelpers.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr ARGB kCanvas = 0xFF00A000;
constexpr ARGB kBack = 0xFF203040;
constexpr ARGB kLit = 0xFFFFE000;
constexpr ARGB kUnlit = 0xFF404000;

// Lit segments of each character as the display shows them (bit 0 top,
// 1 upper left, 2 upper right, 3 middle, 4 lower left, 5 lower right,
// 6 bottom).
const std::map<char, std::uint8_t> kMasks = {
    {'0', 0x77}, {'1', 0x24}, {'2', 0x5D}, {'3', 0x6D}, {'4', 0x2E}, {'5', 0x6B}, {'6', 0x7B},
    {'7', 0x25}, {'8', 0x7F}, {'9', 0x6F}, {'E', 0x5B}, {'e', 0x5B}, {'-', 0x08},
};

class Canvas {
public:
    Canvas(int width, int height) : m_bitmap(width, height, PixelFormat32bppARGB), m_graphics(&m_bitmap)
    {
        m_graphics.Clear(Color(kCanvas));
        SetHighQualityRendering(&m_graphics);
    }
    Graphics* G() { return &m_graphics; }
    ARGB At(float x, float y) const
    {
        Color c;
        EXPECT_EQ(m_bitmap.GetPixel(static_cast<INT>(std::floor(x)), static_cast<INT>(std::floor(y)), &c), Ok)
            << x << "," << y;
        return c.GetValue();
    }
    bool SameAs(const Canvas& other) const
    {
        for (UINT y = 0; y < m_bitmap.GetHeight(); ++y) {
            for (UINT x = 0; x < m_bitmap.GetWidth(); ++x) {
                if (At(static_cast<float>(x), static_cast<float>(y)) != other.At(static_cast<float>(x), static_cast<float>(y)))
                    return false;
            }
        }
        return true;
    }
    // Kept for a look with MORVEX_KEEP_SCREENSHOTS (the fixture's folder).
    void Save(const std::string& path)
    {
        cairo_surface_t* surface = detail::ImageSurface(m_bitmap);
        cairo_surface_flush(surface);
        EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    }

private:
    Bitmap m_bitmap;
    Graphics m_graphics;
};

bool Near(ARGB a, ARGB b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 6)
            return false;
    }
    return true;
}

// The largest difference of one channel between the two canvases.
int MaxChannelDifference(const Canvas& a, const Canvas& b, int width, int height)
{
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const ARGB pa = a.At(static_cast<float>(x), static_cast<float>(y));
            const ARGB pb = b.At(static_cast<float>(x), static_cast<float>(y));
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((pa >> shift) & 0xFF) -
                                                 static_cast<int>((pb >> shift) & 0xFF)));
        }
    }
    return worst;
}

std::string Hex(ARGB c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", c);
    return text;
}

enum Shows { kShowsUnlit, kShowsLit, kShowsBackground };

struct Probe {
    float x;
    float y;
    Shows shows;
    const char* what;
};

// Points well inside each segment or square of the character drawn in a
// cell at (x, y), and whether it must show lit.
std::vector<Probe> ProbesOf(char ch, float x, float y, const DigitalGeometry& g)
{
    const float M = g.margin, T = g.thickness, L = g.length, V = g.verticalLength;
    const float mid = M + L - T / 2;
    std::vector<Probe> probes;
    const auto segments = [&](std::uint8_t mask) {
        const std::array<Probe, 7> at = {{
            {M + L / 2, M + T / 2, kShowsUnlit, "top"},
            {M + T / 2, M + T + V / 2, kShowsUnlit, "upper left"},
            {M + L - T / 2, M + T + V / 2, kShowsUnlit, "upper right"},
            {M + L / 2, mid, kShowsUnlit, "middle"},
            {M + T / 2, M + 2 * T + 1.5f * V, kShowsUnlit, "lower left"},
            {M + L - T / 2, M + 2 * T + 1.5f * V, kShowsUnlit, "lower right"},
            {M + L / 2, M + 2.5f * T + 2 * V, kShowsUnlit, "bottom"},
        }};
        for (int i = 0; i < 7; ++i)
            probes.push_back({x + at[i].x, y + at[i].y, (mask >> i & 1) != 0 ? kShowsLit : kShowsUnlit, at[i].what});
    };
    const auto squares = [&](Shows first, Shows second, Shows third) {
        probes.push_back({x + M + T / 2, y + M + V + T / 2, first, "upper square"});
        probes.push_back({x + M + T / 2, y + M + V + 2.5f * T, second, "middle square"});
        probes.push_back({x + M + T / 2, y + M + 2 * V + 2.5f * T, third, "lower square"});
    };
    switch (ch) {
    case '.':
    case ',': squares(kShowsUnlit, kShowsUnlit, kShowsLit); break;
    case ':': squares(kShowsLit, kShowsLit, kShowsUnlit); break;
    case '+': {
        const float u = V / 2;
        probes.push_back({x + M + T + u, y + mid, kShowsLit, "plus centre"});
        probes.push_back({x + M + T / 4 + u / 2, y + mid, kShowsLit, "plus left arm"});
        probes.push_back({x + M + 1.75f * T + 1.5f * u, y + mid, kShowsLit, "plus right arm"});
        probes.push_back({x + M + T + u, y + mid - T / 4 - u, kShowsLit, "plus upper arm"});
        probes.push_back({x + M + T + u, y + mid + T / 4 + u, kShowsLit, "plus lower arm"});
        // The plus sign has no unlit parts.
        probes.push_back({x + M + T / 2, y + M + T / 2, kShowsBackground, "beside the plus"});
        break;
    }
    default: {
        const auto it = kMasks.find(ch);
        segments(it != kMasks.end() ? it->second : 0);   // everything else is blank
        break;
    }
    }
    return probes;
}

// Walks the text as the display lays it out and checks every probe of
// every character; a blank takes a full cell.
void ExpectShows(const Canvas& canvas, const CDigitalNumber& number, PointF origin)
{
    const DigitalGeometry& g = number.GetGeometry();
    const CString& text = number.GetText();
    float x = origin.X + g.offsetX + number.GetColors().paddingX;
    const float y = origin.Y + g.offsetY + number.GetColors().paddingY;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        for (const Probe& p : ProbesOf(ch, x, y, g)) {
            const DigitalColors& colors = number.GetColors();
            const ARGB want = p.shows == kShowsLit     ? colors.lit
                              : p.shows == kShowsUnlit ? colors.unlit
                                                       : colors.background;
            const ARGB got = canvas.At(p.x, p.y);
            EXPECT_TRUE(Near(got, want)) << "'" << ch << "' (character " << i << " of " << text.GetString() << ") "
                                         << p.what << " at " << p.x << "," << p.y << ": " << Hex(got) << " not "
                                         << Hex(want);
        }
        x += (ch == '.' || ch == ',' || ch == ':') ? g.cellWidth * 0.4f : g.cellWidth;
    }
}

class DigitalNumberTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        number_.SetBackgroundColor(kBack);
        number_.SetSegmentColors(kUnlit, kLit);
    }
    // A value display: format code and decimals, then the value at a size.
    void Show(double value, int decimals, int width, int height, int code = OF_VALUE)
    {
        number_.SetFormat(code, decimals);
        const SIZE size{width, height};
        number_.Setup(value, "%.1f", &size);
    }
    std::string Shot(const char* file) { return ScreenshotPathKeptOnFailure("digits", file); }
    // Drawn at the origin of a canvas of its size: what it shows is checked.
    void DrawAndExpectShows(int width, int height)
    {
        Canvas canvas(width, height);
        number_.Draw(canvas.G(), PointF(0, 0));
        ExpectShows(canvas, number_, PointF(0, 0));
    }

    DecimalSeparatorScope point_{'.'};
    CDigitalNumber number_;
};

// --- Layout ------------------------------------------------------------------------

struct LayoutCase {
    double value;
    int code;
    int decimals;
    int width, height;
    const char* text;
    DigitalGeometry geometry;   // cell w, cell h, margin, offset x, offset y, T, L, V
};

TEST_F(DigitalNumberTest, LayoutTakesTheCellFromTheWidthOrTheHeight)
{
    const LayoutCase cases[] = {
        // U = 4.4: CW = floor(200 / 4.4) = 45, CH = 72, centred vertically.
        {-12.5, OF_VALUE, 1, 200, 100, "-12.5", {45, 72, 4.5f, 0, 14, 9, 35.5f, 17.5f}},
        // A short text in a wide display: the height limits and the text
        // is centred horizontally: CW = floor(50 / 1.6) = 31.
        {8, OF_VALUE, 0, 200, 50, "8", {31, 50, 3.1f, 84.5f, 0, 6.2f, 24.5f, 12.1f}},
        // A colon and a point among eight: U = 8 - 0.6 x 2 = 6.8.
        {754560, OF_TIME_LONG_NO_HOURS, 0, 340, 200, "12:34.56", {50, 80, 5, 0, 60, 10, 39.5f, 19.5f}},
        // Height-limited with narrow characters: U = 3.4, CW = 37.
        {-1.5, OF_VALUE, 1, 300, 60, "-1.5", {37, 60, 3.7f, 87.1f, 0, 7.4f, 29.5f, 14.7f}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.text);
        Show(c.value, c.decimals, c.width, c.height, c.code);
        ASSERT_STREQ(number_.GetText().GetString(), c.text);
        const DigitalGeometry& g = number_.GetGeometry();
        EXPECT_FLOAT_EQ(g.cellWidth, c.geometry.cellWidth);
        EXPECT_FLOAT_EQ(g.cellHeight, c.geometry.cellHeight);
        EXPECT_FLOAT_EQ(g.margin, c.geometry.margin);
        EXPECT_FLOAT_EQ(g.offsetX, c.geometry.offsetX);
        EXPECT_FLOAT_EQ(g.offsetY, c.geometry.offsetY);
        EXPECT_FLOAT_EQ(g.thickness, c.geometry.thickness);
        EXPECT_FLOAT_EQ(g.length, c.geometry.length);
        EXPECT_FLOAT_EQ(g.verticalLength, c.geometry.verticalLength);
    }
}

TEST_F(DigitalNumberTest, StartsWithTenCharactersOfZero)
{
    CDigitalNumber fresh;
    EXPECT_STREQ(fresh.GetText().GetString(), "000000.000");
    EXPECT_EQ(fresh.GetColors().background, 0xFF888888u);
    EXPECT_EQ(fresh.GetColors().lit, 0xFFFF0000u);
    EXPECT_EQ(fresh.GetColors().unlit, 0xFF500000u);
    EXPECT_FALSE(fresh.GetColors().transparent);
}

// --- Pixels ------------------------------------------------------------------------

TEST_F(DigitalNumberTest, EveryCharacterKindShowsItsSegments)
{
    struct Row {
        double value;
        int code, decimals;
        const char* text;
        int width, height;
    };
    const Row rows[] = {
        {1234567890, OF_VALUE, 0, "1234567890", 500, 90},
        {-12.5, OF_VALUE, 1, "-12.5", 200, 100},
        // Limited by the height: one cell centred in the width.
        {8, OF_VALUE, 0, "8", 200, 50},
        // "%g": "e" and the plus sign, which is always lit.
        {1e20, OF_VALUE, -1, "1e+20", 260, 90},
        {754560, OF_TIME_LONG_NO_HOURS, 0, "12:34.56", 340, 120},
        // Not a digit, "E", "-", ".", ",", "+" nor ":": blank full cells.
        {-std::numeric_limits<double>::infinity(), OF_VALUE, 1, "-inf", 240, 90},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Show(r.value, r.decimals, r.width, r.height, r.code);
        ASSERT_STREQ(number_.GetText().GetString(), r.text);
        Canvas canvas(r.width + 40, r.height + 40);
        const PointF origin(20, 20);
        number_.Draw(canvas.G(), origin);
        canvas.Save(Shot((std::string(r.text) + ".png").c_str()));
        ExpectShows(canvas, number_, origin);
        // The display's own background inside, the caller's outside.
        EXPECT_EQ(canvas.At(21, 21), kBack);
        EXPECT_EQ(canvas.At(r.width + 18.0f, r.height + 18.0f), kBack);
        EXPECT_EQ(canvas.At(10, 10), kCanvas);
        EXPECT_EQ(canvas.At(r.width + 25.0f, r.height + 25.0f), kCanvas);
    }
}

TEST_F(DigitalNumberTest, BlankTakesAFullCellAndTheTextEndsInTheDisplay)
{
    // "-inf": four full cells of 60 in 240; the last blank ends at 240.
    Show(-std::numeric_limits<double>::infinity(), 1, 240, 120);
    ASSERT_STREQ(number_.GetText().GetString(), "-inf");
    EXPECT_FLOAT_EQ(number_.GetGeometry().cellWidth, 60);
    Canvas canvas(240, 120);
    number_.Draw(canvas.G(), PointF(0, 0));
    const DigitalGeometry& g = number_.GetGeometry();
    // The last cell's lower right segment, unlit, near the right edge.
    EXPECT_EQ(canvas.At(180 + g.margin + g.length - g.thickness / 2, g.offsetY + g.margin + 2 * g.thickness +
                                                                         1.5f * g.verticalLength),
              kUnlit);
}

TEST_F(DigitalNumberTest, CommaDrawsExactlyLikeThePoint)
{
    Canvas withPoint(240, 140);
    Canvas withComma(240, 140);
    Show(-12.5, 1, 200, 100);
    number_.Draw(withPoint.G(), PointF(20, 20));
    {
        DecimalSeparatorScope comma(',');
        Show(-12.5, 1, 200, 100);
    }
    ASSERT_STREQ(number_.GetText().GetString(), "-12,5");
    number_.Draw(withComma.G(), PointF(20, 20));
    withComma.Save(Shot("comma.png"));
    EXPECT_TRUE(withComma.SameAs(withPoint));
}

TEST_F(DigitalNumberTest, TransparentDisplayLeavesTheBackgroundButPaintsUnlitSegments)
{
    struct Case {
        bool transparent;
        ARGB background;
    };
    for (const Case c : {Case{true, kCanvas}, Case{false, kBack}}) {
        SCOPED_TRACE(c.transparent);
        number_.SetTransparent(c.transparent);
        Show(-12.5, 1, 200, 100);
        Canvas canvas(240, 140);
        number_.Draw(canvas.G(), PointF(20, 20));
        canvas.Save(Shot(c.transparent ? "transparent.png" : "opaque.png"));
        EXPECT_EQ(canvas.At(22, 22), c.background);
        EXPECT_EQ(canvas.At(120, 110), c.background);   // between the cells' bottom and the display's
        ExpectShows(canvas, number_, PointF(20, 20));
    }
}

// --- Layout and caches -------------------------------------------------------------

struct ValueStep {
    int decimals;
    double from, to;
    const char* fromText;
    const char* toText;
    bool laysOut;
};

TEST_F(DigitalNumberTest, NewValueLaysOutOnlyWhenTheTextChangesShape)
{
    const ValueStep steps[] = {
        {1, 9.5, 10.5, "9.5", "10.5", true},
        {1, 10.5, 11.5, "10.5", "11.5", false},
        {1, -1.5, 12.5, "-1.5", "12.5", false},
        // Same length, one narrow character fewer: the text grows by 0.6
        // of a cell and must be laid out again to stay in the display.
        {-1, 12.5, 1234, "12.5", "1234", true},
        {-1, 1234, 12.5, "1234", "12.5", true},
    };
    for (const ValueStep& s : steps) {
        SCOPED_TRACE(std::string(s.fromText) + " -> " + s.toText);
        Show(s.from, s.decimals, 200, 100);
        ASSERT_STREQ(number_.GetText().GetString(), s.fromText);
        Canvas before(200, 100);
        number_.Draw(before.G(), PointF(0, 0));
        const CDigitalChar* pOne = number_.GetCharMap().GetChar('1');
        const CDigitalChar* pPoint = number_.GetCharMap().GetChar('.');
        const int layouts = number_.GetLayoutCount();
        const int oneRenders = pOne->GetRenderCount();
        const int pointRenders = pPoint->GetRenderCount();

        number_.SetValue(s.to);
        ASSERT_STREQ(number_.GetText().GetString(), s.toText);
        EXPECT_EQ(number_.GetLayoutCount() - layouts, s.laysOut ? 1 : 0);
        EXPECT_EQ(pOne->HasCache(), !s.laysOut);

        Canvas after(200, 100);
        number_.Draw(after.G(), PointF(0, 0));
        after.Save(Shot((std::string(s.toText) + ".png").c_str()));
        ExpectShows(after, number_, PointF(0, 0));
        // The new text's right end stays inside the display.
        const DigitalGeometry& g = number_.GetGeometry();
        const float span = g.cellWidth * (s.toText == std::string("1234") ? 4.0f : 3.4f);
        EXPECT_LE(g.offsetX + span, 200.0f);
        if (!s.laysOut) {
            // Nothing rendered again: the cached characters were blitted.
            EXPECT_EQ(pOne->GetRenderCount(), oneRenders);
            EXPECT_EQ(pPoint->GetRenderCount(), pointRenders);
        } else {
            EXPECT_EQ(pOne->GetRenderCount(), oneRenders + 1);
        }
    }
}

TEST_F(DigitalNumberTest, ChangesDropTheCachedCharactersOnlyWhenSomethingChanged)
{
    struct Change {
        const char* what;
        std::function<void(CDigitalNumber&)> apply;
        bool drops;
    };
    const Change changes[] = {
        {"same segment colours", [](CDigitalNumber& n) { n.SetSegmentColors(kUnlit, kLit); }, false},
        {"other lit colour", [](CDigitalNumber& n) { n.SetSegmentColors(kUnlit, 0xFF00FFFF); }, true},
        {"other unlit colour", [](CDigitalNumber& n) { n.SetSegmentColors(0xFF000040, kLit); }, true},
        {"same background", [](CDigitalNumber& n) { n.SetBackgroundColor(kBack); }, false},
        {"other background", [](CDigitalNumber& n) { n.SetBackgroundColor(0xFF000000); }, true},
        {"same transparency", [](CDigitalNumber& n) { n.SetTransparent(false); }, false},
        {"transparent", [](CDigitalNumber& n) { n.SetTransparent(true); }, true},
        {"same size", [](CDigitalNumber& n) { n.SetSize(200, 100); }, false},
        {"other height", [](CDigitalNumber& n) { n.SetSize(200, 101); }, true},
        {"format again", [](CDigitalNumber& n) { n.SetFormat(OF_VALUE, 1); }, true},
        {"same format text", [](CDigitalNumber& n) { n.SetValue(-13.5, "%.1f"); }, false},
        // Laid out again alike: the characters' pictures still fit.
        {"other format text", [](CDigitalNumber& n) { n.SetValue(-13.5, "%.2f"); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        number_.SetTransparent(false);
        number_.SetBackgroundColor(kBack);
        number_.SetSegmentColors(kUnlit, kLit);
        Show(-12.5, 1, 200, 100);
        Canvas canvas(200, 100);
        number_.Draw(canvas.G(), PointF(0, 0));
        const CDigitalChar* pOne = number_.GetCharMap().GetChar('1');
        ASSERT_TRUE(pOne->HasCache());
        c.apply(number_);
        EXPECT_EQ(pOne->HasCache(), !c.drops);
        // Redrawn with whatever colours hold now.
        Canvas redrawn(200, 100);
        number_.Draw(redrawn.G(), PointF(0, 0));
        ExpectShows(redrawn, number_, PointF(0, 0));
    }
}

// A value going in and out of zones that colour its segments: each colour
// pair is painted once while it stays among the last few, and every draw
// shows the colours bound at that moment.
TEST_F(DigitalNumberTest, ColoursTakenAgainDrawTheirKeptPictures)
{
    Show(-12.5, 1, 200, 100);
    const CDigitalChar* pOne = number_.GetCharMap().GetChar('1');
    const auto drawWith = [&](ARGB lit) {
        number_.SetSegmentColors(kUnlit, lit);
        DrawAndExpectShows(200, 100);
    };
    const ARGB zones[] = {kLit, 0xFF00C0C0, 0xFFC000C0, 0xFFC0C000};
    for (const ARGB lit : zones)
        drawWith(lit);
    const int nRenders = pOne->GetRenderCount();
    for (int round = 0; round < 2; ++round) {
        for (const ARGB lit : {zones[2], zones[0], zones[3], zones[1]}) {
            number_.SetSegmentColors(kUnlit, lit);
            EXPECT_TRUE(pOne->HasCache());
            drawWith(lit);
        }
    }
    EXPECT_EQ(pOne->GetRenderCount(), nRenders);
    // A fifth pair puts out the one used longest ago, which is painted again.
    drawWith(0xFF404040);
    number_.SetSegmentColors(kUnlit, zones[2]);
    EXPECT_FALSE(pOne->HasCache());
    drawWith(zones[2]);
    EXPECT_EQ(pOne->GetRenderCount(), nRenders + 2);
    // Another size paints every look anew.
    Show(-12.5, 1, 160, 80);
    number_.SetSegmentColors(kUnlit, zones[0]);
    EXPECT_FALSE(pOne->HasCache());
}

// A value going to one more digit and back lays the display out again each
// time; each layout's characters are painted once.
TEST_F(DigitalNumberTest, AValueGoingToOneMoreDigitAndBackPaintsEachLayoutOnce)
{
    Show(91.5, 1, 200, 100);
    const CDigitalChar* pOne = number_.GetCharMap().GetChar('1');
    const auto drawAt = [&](double value) {
        number_.SetValue(value, nullptr);
        DrawAndExpectShows(200, 100);
        return number_.GetGeometry();
    };
    const DigitalGeometry two = drawAt(91.5);
    const DigitalGeometry three = drawAt(101.5);
    ASSERT_FALSE(two == three);
    const int nRenders = pOne->GetRenderCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawAt(91.5), two);
        EXPECT_EQ(drawAt(101.5), three);
    }
    EXPECT_EQ(pOne->GetRenderCount(), nRenders);
}

// The kept picture is painted at the cell's sub-pixel phase and laid on
// whole pixels: it shows what painting the segments straight at the cell
// shows, where a picture made at a whole pixel and resampled onto the
// fraction would blur every edge.
TEST_F(DigitalNumberTest, KeptPictureAtAFractionalCellShowsTheSegmentsPaintedThere)
{
    struct Target {
        const char* what;
        PointF translate;
        PixelOffsetMode offset;
        float scale;
    };
    const Target targets[] = {
        {"plain", PointF(0, 0), PixelOffsetModeHalf, 1.0f},
        {"moved by fractions", PointF(0.3f, -0.6f), PixelOffsetModeHalf, 1.0f},
        // Segments half a pixel on, an unscaled image still on whole pixels.
        {"default pixel offset", PointF(0.3f, -0.6f), PixelOffsetModeDefault, 1.0f},
        // No picture fits: the segments are painted straight.
        {"scaled", PointF(0, 0), PixelOffsetModeHalf, 0.75f},
    };
    const SIZE sizes[] = {{200, 100}, {97, 61}, {333, 140}};
    const float fractions[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (const SIZE size : sizes) {
        Show(-12.5, 1, size.cx, size.cy);
        const DigitalGeometry& g = number_.GetGeometry();
        const int width = static_cast<int>(g.cellWidth) + 24;
        const int height = static_cast<int>(g.cellHeight) + 24;
        for (const char ch : {'8', '2', '.', '+', ':'}) {
            CDigitalChar* pChar = number_.GetCharMap().GetChar(ch);
            const float w = CDigitalCharMap::IsNarrow(ch) ? g.cellWidth * 0.4f : g.cellWidth;
            for (const Target& target : targets) {
                for (const float fx : fractions) {
                    for (const float fy : fractions) {
                        SCOPED_TRACE(std::string(1, ch) + " in " + std::to_string(size.cx) + "x" +
                                     std::to_string(size.cy) + ", " + target.what + ", at +" +
                                     std::to_string(fx) + ",+" + std::to_string(fy));
                        const RectF cell(10 + fx, 10 + fy, w, g.cellHeight);
                        Canvas kept(width, height);
                        Canvas straight(width, height);
                        for (Canvas* pCanvas : {&kept, &straight}) {
                            pCanvas->G()->SetPixelOffsetMode(target.offset);
                            pCanvas->G()->TranslateTransform(target.translate.X, target.translate.Y);
                            pCanvas->G()->ScaleTransform(target.scale, target.scale);
                        }
                        pChar->Draw(kept.G(), cell);
                        pChar->DrawSegments(straight.G(), cell);
                        const int worst = MaxChannelDifference(kept, straight, width, height);
                        EXPECT_LE(worst, 2);
                        // Something was drawn: the lit centre of the
                        // lower square, the plus or the middle segment.
                        const float s = target.scale;
                        const float cx = ch == '.' || ch == ':' ? g.margin + g.thickness / 2 : w / 2;
                        const float cy = ch == '.' ? g.margin + 2 * g.verticalLength + 2.5f * g.thickness
                                         : ch == ':' ? g.margin + g.verticalLength + g.thickness / 2
                                                     : g.margin + g.length - g.thickness / 2;
                        const PointF lit(target.translate.X + s * (cell.X + cx), target.translate.Y + s * (cell.Y + cy));
                        EXPECT_EQ(kept.At(lit.X, lit.Y), kLit);
                        if (worst > 2) {
                            kept.Save(Shot("fraction_kept.png"));
                            straight.Save(Shot("fraction_straight.png"));
                        }
                    }
                }
            }
        }
    }
}

// A character moved by a fraction of a pixel paints a picture for its new
// phase; moved by whole pixels it lays the one it has.
TEST_F(DigitalNumberTest, OnlyANewPhaseOrSizePaintsTheCharacterAgain)
{
    Show(-12.5, 1, 200, 100);
    const DigitalGeometry& g = number_.GetGeometry();
    CDigitalChar* pEight = number_.GetCharMap().GetChar('8');
    Canvas canvas(200, 200);
    const auto rendersFor = [&](float x, float y, float w) {
        const int before = pEight->GetRenderCount();
        pEight->Draw(canvas.G(), RectF(x, y, w, g.cellHeight));
        return pEight->GetRenderCount() - before;
    };
    EXPECT_EQ(rendersFor(10.25f, 5.5f, g.cellWidth), 1);
    EXPECT_EQ(rendersFor(10.25f, 5.5f, g.cellWidth), 0);
    EXPECT_EQ(rendersFor(57.25f, 5.5f, g.cellWidth), 0);
    EXPECT_EQ(rendersFor(-3.75f, 96.5f, g.cellWidth), 0);
    // Float noise in a sum of cells is the same phase.
    EXPECT_EQ(rendersFor(10.25f + 45.00001f, 5.5f, g.cellWidth), 0);
    EXPECT_EQ(rendersFor(10.5f, 5.5f, g.cellWidth), 1);
    EXPECT_EQ(rendersFor(10.5f, 5.75f, g.cellWidth), 1);
    EXPECT_EQ(rendersFor(10.5f, 5.75f, g.cellWidth - 2), 1);
    // A target that scales gets the segments straight and keeps nothing.
    canvas.G()->ScaleTransform(1.5f, 1.5f);
    EXPECT_EQ(rendersFor(10.3f, 5.1f, g.cellWidth), 0);
    canvas.G()->ResetTransform();
    // The four kept looks, each a whole number of pixels on, are laid as
    // they are; a fifth puts out the one laid longest ago.
    const struct {
        float x, y, w;
    } kept[] = {{30.25f, 15.5f, g.cellWidth}, {0.5f, 15.5f, g.cellWidth}, {100.5f, 7.75f, g.cellWidth},
                {1.5f, 1.75f, g.cellWidth - 2}};
    for (const auto& k : kept)
        EXPECT_EQ(rendersFor(k.x, k.y, k.w), 0) << k.x << "," << k.y;
    EXPECT_EQ(rendersFor(10.75f, 5.5f, g.cellWidth), 1);
    EXPECT_EQ(rendersFor(kept[0].x, kept[0].y, kept[0].w), 1);
    EXPECT_EQ(rendersFor(kept[3].x, kept[3].y, kept[3].w), 0);
}

// --- Degenerate displays -----------------------------------------------------------

TEST_F(DigitalNumberTest, NothingToLayOutDrawsOnlyTheBackground)
{
    struct Case {
        const char* what;
        int code;
        double value;
        int width, height;
    };
    const Case cases[] = {
        {"no output format: empty text", OF_NONE, 12.5, 200, 100},
        {"negative time: empty text", OF_TIME_LONG, -5, 200, 100},
        {"narrower than a pixel per cell", OF_VALUE, -12.5, 3, 100},
        {"lower than a pixel", OF_VALUE, -12.5, 200, 0},
        {"no area", OF_VALUE, -12.5, 0, 0},
        {"negative size", OF_VALUE, -12.5, -40, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.value, 1, c.width, c.height, c.code);
        EXPECT_EQ(number_.GetGeometry(), DigitalGeometry{});
        Canvas canvas(240, 140);
        number_.Draw(canvas.G(), PointF(20, 20));
        const ARGB inside = c.width > 0 && c.height > 0 ? kBack : kCanvas;
        int lit = 0;
        for (int y = 0; y < 140; ++y) {
            for (int x = 0; x < 240; ++x) {
                const ARGB px = canvas.At(static_cast<float>(x), static_cast<float>(y));
                const bool in = x >= 20 && y >= 20 && x < 20 + c.width && y < 20 + c.height;
                lit += px == kLit || px == kUnlit;
                if (px != (in ? inside : kCanvas)) {
                    ADD_FAILURE() << x << "," << y << ": " << Hex(px);
                    y = 140;
                    break;
                }
            }
        }
        EXPECT_EQ(lit, 0);
        for (int i = 0; i < CDigitalCharMap::kCount; ++i)
            EXPECT_FALSE(number_.GetCharMap().GetAt(i)->HasCache()) << i;
    }
}

TEST_F(DigitalNumberTest, SetupWithoutSizeTakesTheHiddenWindowLessThePadding)
{
    const HWND parent = CreatePlainParent(RECT{0, 0, 400, 300});
    ASSERT_NE(parent, nullptr);
    ASSERT_TRUE(number_.Create(nullptr, "", WS_CHILD, RECT{10, 10, 230, 130}, CWnd::FromHandle(parent), 1));
    EXPECT_FALSE(::IsWindowVisible(number_.GetSafeHwnd()));
    number_.SetFormat(OF_VALUE, 1);
    const SizeF padding(10, 10);
    number_.Setup(-12.5, "%.1f", nullptr, &padding);
    // 220 x 120 less 2 x 10 each way: the 200 x 100 display.
    EXPECT_FLOAT_EQ(number_.GetGeometry().cellWidth, 45);
    EXPECT_FLOAT_EQ(number_.GetGeometry().offsetY, 14);
    Canvas canvas(240, 140);
    number_.Draw(canvas.G(), PointF(0, 0));
    canvas.Save(Shot("padded.png"));
    ExpectShows(canvas, number_, PointF(0, 0));
    // The first cell starts at the padding: its middle segment is lit there.
    EXPECT_EQ(canvas.At(10 + 4.5f + 35.5f / 2, 10 + 14 + 4.5f + 35.5f - 4.5f), kLit);
    // The text ends at 10 + 4.4 x 45 = 208: the background takes in the
    // padding around it, the whole 220 x 120 of the window, and no more.
    for (const POINT p : {POINT{2, 2}, POINT{214, 60}, POINT{219, 119}, POINT{2, 117}})
        EXPECT_EQ(canvas.At(static_cast<float>(p.x), static_cast<float>(p.y)), kBack) << p.x << "," << p.y;
    EXPECT_EQ(canvas.At(221, 60), kCanvas);
    EXPECT_EQ(canvas.At(100, 121), kCanvas);
}

}  // namespace
