// The zone bar drawn onto image surfaces through the graphics settings its
// owners use, read back pixel by pixel: band places, gaps, frames, cuts at
// the bar's ends, highlight, orientation, empty bars, and which setters
// compute the bands again.

#include "controls/zonebar/CVuMeter.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "model/gui/DrawingHelpers.h"
#include "tests/support/HeadlessControlsTest.h"
#include "tests/support/RecordingParent.h"
#include "tests/support/ZoneLists.h"
#include "tools/controlgallery/host/CControlHostWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kBlack = 0xFF000000;
// The zone colours darkened by 0.5 and lightened by 0.5.
constexpr ARGB kDarkRed = 0xFF7F0000;
constexpr ARGB kDarkGreen = 0xFF007F00;
constexpr ARGB kDarkBlue = 0xFF00007F;
constexpr ARGB kLightGreen = 0xFF7FFF7F;
constexpr ARGB kTransparent = 0;

using testsupport::MakeZones;
using testsupport::ZoneDef;

// Zones 0-0.3, 0.3-0.7, 0.7-1 over 100..400. Stored zone colours carry
// junk in the top byte; the bar must ignore it.
std::unique_ptr<CMOMVX_Zones> ThreeZones()
{
    return MakeZones(100, 400, {{0.0, 0.3, 0x12FF0000}, {0.3, 0.7, 0x0000FF00}, {0.7, 1.0, 0x000000FF}});
}

// A run of equal pixels along a row or a column.
struct PixelRun {
    int start;
    int length;
    ARGB color;
    bool operator==(const PixelRun&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PixelRun& r)
{
    return os << "{" << r.start << "," << r.length << "," << std::hex << r.color << std::dec << "}";
}

// A transparent surface the bar is drawn onto at a margin, with the
// high-quality settings of the read-out and the chart.
class Canvas {
public:
    static constexpr int kMarginX = 7;
    static constexpr int kMarginY = 3;

    Canvas(int barWidth, int barHeight)
        : m_width(barWidth + 2 * kMarginX), m_height(barHeight + 2 * kMarginY),
          m_bitmap(m_width, m_height, PixelFormat32bppARGB), m_graphics(&m_bitmap)
    {
        m_graphics.Clear(Color(kTransparent));
        SetHighQualityRendering(&m_graphics);
    }
    void Draw(CVuMeter& bar) { bar.Draw(&m_graphics, kMarginX, kMarginY); }
    void Clear() { m_graphics.Clear(Color(kTransparent)); }

    // In bar coordinates; the margin is outside the bar.
    ARGB At(int x, int y) const
    {
        Color c;
        EXPECT_EQ(m_bitmap.GetPixel(x + kMarginX, y + kMarginY, &c), Ok);
        // Fully transparent pixels compare as 0 whatever their colour bytes.
        return c.GetAlpha() == 0 ? kTransparent : c.GetValue();
    }
    // Runs of non-transparent pixels along bar row y / bar column x.
    std::vector<PixelRun> RowRuns(int y) const { return Runs(m_width, [&](int i) { return At(i - kMarginX, y); }); }
    std::vector<PixelRun> ColumnRuns(int x) const
    {
        return Runs(m_height, [&](int i) { return At(x, i - kMarginY); });
    }
    int CountNotTransparent() const
    {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += At(x - kMarginX, y - kMarginY) != kTransparent;
        return n;
    }
    void SavePng(const std::string& path) { EXPECT_TRUE(CControlHostWnd::SavePng(m_bitmap, path)) << path; }

private:
    template <class F>
    std::vector<PixelRun> Runs(int count, F pixel) const
    {
        std::vector<PixelRun> runs;
        for (int i = 0; i < count; ++i) {
            const ARGB c = pixel(i);
            // Back to bar coordinates for the start.
            const int at = i - (count == m_width ? kMarginX : kMarginY);
            if (c == kTransparent)
                continue;
            if (!runs.empty() && runs.back().color == c && runs.back().start + runs.back().length == at)
                ++runs.back().length;
            else
                runs.push_back(PixelRun{at, 1, c});
        }
        return runs;
    }

    int m_width;
    int m_height;
    Bitmap m_bitmap;
    Graphics m_graphics;
};

class VuMeterTest : public testsupport::HeadlessControlsTest {
protected:
    void Save(Canvas& canvas, const std::string& name)
    {
        const std::string file = name + ".png";
        canvas.SavePng(ScreenshotPathKeptOnFailure("zonebar", file.c_str()));
    }
};

// --- Geometry along a horizontal bar ----------------------------------------------------

TEST_F(VuMeterTest, HorizontalBandsFollowRangeGapAndCuts)
{
    struct Case {
        const char* name;
        float rangeMin;
        float rangeMax;
        float gap;
        std::vector<PixelRun> row;
    };
    const Case cases[] = {
        {"gap4", 100, 400, 4, {{0, 58, kRed}, {62, 76, kGreen}, {142, 58, kBlue}}},
        {"gap0", 100, 400, 0, {{0, 60, kRed}, {60, 80, kGreen}, {140, 60, kBlue}}},
        // Wider bar range: the zones fill 40..160 only.
        {"wider", 0, 500, 0, {{40, 36, kRed}, {76, 48, kGreen}, {124, 36, kBlue}}},
        // Narrower bar range: the outer zones are cut at the bar's ends.
        {"narrower", 150, 350, 0, {{0, 40, kRed}, {40, 120, kGreen}, {160, 40, kBlue}}},
        {"narrower_gap", 150, 350, 4, {{0, 38, kRed}, {42, 116, kGreen}, {162, 38, kBlue}}},
    };
    auto zones = ThreeZones();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVuMeter bar;
        bar.Configure(zones.get(), c.rangeMin, c.rangeMax, CVuMeter::kHorizontal, 200, 12, 0, kBlack, c.gap, 0, 0,
                      1, 1, 1, 1, -1);
        ASSERT_EQ(bar.GetBandCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const RectF& outer = bar.GetBand(i).outer;
            EXPECT_FLOAT_EQ(outer.X, static_cast<float>(c.row[i].start)) << i;
            EXPECT_FLOAT_EQ(outer.Width, static_cast<float>(c.row[i].length)) << i;
            EXPECT_FLOAT_EQ(outer.Y, 0.0f);
            EXPECT_FLOAT_EQ(outer.Height, 12.0f);
        }
        Canvas canvas(200, 12);
        canvas.Draw(bar);
        Save(canvas, std::string("horizontal_") + c.name);
        EXPECT_EQ(canvas.RowRuns(0), c.row);
        EXPECT_EQ(canvas.RowRuns(11), c.row);
        // Nothing beyond the bar's place.
        EXPECT_TRUE(canvas.RowRuns(-1).empty());
        EXPECT_TRUE(canvas.RowRuns(12).empty());
    }
}

TEST_F(VuMeterTest, ConfigureFromZonesFillsTheBarWithTheListsRange)
{
    auto zones = MakeZones(-50, 250, {{0.0, 0.5, kRed}, {0.5, 1.0, kBlue}});
    CVuMeter bar;
    bar.ConfigureFromZones(zones.get(), CVuMeter::kHorizontal, 100, 6, 0, kBlack, 0, 0, 0, 1, 1, 1, 1, -1);
    EXPECT_FLOAT_EQ(bar.GetRangeMin(), -50.0f);
    EXPECT_FLOAT_EQ(bar.GetRangeMax(), 250.0f);
    Canvas canvas(100, 6);
    canvas.Draw(bar);
    EXPECT_EQ(canvas.RowRuns(3), (std::vector<PixelRun>{{0, 50, kRed}, {50, 50, kBlue}}));
}

// --- Frames --------------------------------------------------------------------------------

TEST_F(VuMeterTest, FrameWidthIsSanitisedAndFramesEveryBand)
{
    struct Case {
        const char* name;
        float rangeMin;
        float rangeMax;
        float frameWidth;
        float storedWidth;
        std::vector<PixelRun> middleRow;
        std::vector<PixelRun> topRow;
    };
    const std::vector<PixelRun> plain{{0, 60, kRed}, {60, 80, kGreen}, {140, 60, kBlue}};
    const Case cases[] = {
        {"none", 100, 400, 0, 0, plain, plain},
        {"negative", 100, 400, -2, 0, plain, plain},
        {"nan", 100, 400, std::numeric_limits<float>::quiet_NaN(), 0, plain, plain},
        // Half a pixel is drawn as one crisp pixel on every side of a band.
        {"half",
         100,
         400,
         0.5f,
         1,
         {{0, 1, kBlack},
          {1, 58, kRed},
          {59, 2, kBlack},
          {61, 78, kGreen},
          {139, 2, kBlack},
          {141, 58, kBlue},
          {199, 1, kBlack}},
         {{0, 200, kBlack}}},
        // One zone wider than the bar: cut at both ends, framed on both.
        {"cut_both_ends", 200, 300, 2, 2, {{0, 2, kBlack}, {2, 196, kGreen}, {198, 2, kBlack}}, {{0, 200, kBlack}}},
    };
    auto zones = ThreeZones();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVuMeter bar;
        bar.Configure(zones.get(), c.rangeMin, c.rangeMax, CVuMeter::kHorizontal, 200, 10, c.frameWidth, kBlack, 0,
                      0, 0, 1, 1, 1, 1, -1);
        EXPECT_FLOAT_EQ(bar.GetFrameWidth(), c.storedWidth);
        Canvas canvas(200, 10);
        canvas.Draw(bar);
        Save(canvas, std::string("frame_") + c.name);
        EXPECT_EQ(canvas.RowRuns(5), c.middleRow);
        EXPECT_EQ(canvas.RowRuns(0), c.topRow);
        EXPECT_EQ(canvas.RowRuns(9), c.topRow);
    }
}

// --- Colours -------------------------------------------------------------------------------

TEST_F(VuMeterTest, HighlightedZoneIsLightenedAndTheOthersDarkened)
{
    struct Case {
        int highlight;
        ARGB colors[3];
    };
    const Case cases[] = {
        {-1, {kDarkRed, kDarkGreen, kDarkBlue}},
        {1, {kDarkRed, kLightGreen, kDarkBlue}},
        // An index past the zones highlights nothing.
        {7, {kDarkRed, kDarkGreen, kDarkBlue}},
    };
    auto zones = ThreeZones();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highlight);
        CVuMeter bar;
        bar.Configure(zones.get(), 100, 400, CVuMeter::kHorizontal, 200, 8, 0, kBlack, 4, 0.5f, 0.5f, 1, 1, 1, 1,
                      c.highlight);
        Canvas canvas(200, 8);
        canvas.Draw(bar);
        Save(canvas, "highlight_" + std::to_string(c.highlight));
        EXPECT_EQ(canvas.RowRuns(4), (std::vector<PixelRun>{{0, 58, c.colors[0]}, {62, 76, c.colors[1]},
                                                       {142, 58, c.colors[2]}}));
    }
}

TEST_F(VuMeterTest, GradientFactorsReachTheBandsAndConfigureSimpleKeepsThem)
{
    // A vertical gradient of split 0.5 from the colour darkened by 0.5 at
    // the edges to the plain colour across the middle half.
    auto zones = MakeZones(0, 1, {{0.0, 1.0, kGreen}});
    CVuMeter bar;
    bar.Configure(zones.get(), 0, 1, CVuMeter::kHorizontal, 40, 40, 0, kBlack, 0, 0, 0, CColorGradient::typeVertical,
                  0.5f, 1.5f, 1.0f, -1);
    struct Step {
        const char* name;
        bool simple;
    };
    for (const Step& step : {Step{"configure", false}, Step{"configure_simple", true}}) {
        SCOPED_TRACE(step.name);
        if (step.simple)
            bar.ConfigureSimple(zones.get(), 0, 1, CVuMeter::kHorizontal, 40, 40, 0, kBlack, 0, 0, 0, -1);
        Canvas canvas(40, 40);
        canvas.Draw(bar);
        Save(canvas, std::string("gradient_") + step.name);
        EXPECT_EQ(canvas.At(20, 20), kGreen);
        const ARGB edge = canvas.At(20, 0);
        EXPECT_LT((edge >> 8) & 0xFF, 0x90u) << std::hex << edge;
        EXPECT_GT((edge >> 8) & 0xFF, 0x70u) << std::hex << edge;
    }
}

// --- Orientation ---------------------------------------------------------------------------

TEST_F(VuMeterTest, VerticalBarStacksTheFirstZoneAtTheBottom)
{
    struct Case {
        int orientation;
        float rangeMin;
        float rangeMax;
        std::vector<PixelRun> column;  // from the top
    };
    const Case cases[] = {
        {CVuMeter::kVertical, 100, 400, {{0, 58, kBlue}, {62, 76, kGreen}, {142, 58, kRed}}},
        // Any orientation but 1 is vertical.
        {0, 100, 400, {{0, 58, kBlue}, {62, 76, kGreen}, {142, 58, kRed}}},
        // Wider range: the ends stay empty at the bottom and at the top.
        {CVuMeter::kVertical, 0, 500, {{40, 34, kBlue}, {78, 44, kGreen}, {126, 34, kRed}}},
    };
    auto zones = ThreeZones();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.rangeMin);
        CVuMeter bar;
        bar.Configure(zones.get(), c.rangeMin, c.rangeMax, c.orientation, 10, 200, 0, kBlack, 4, 0, 0, 1, 1, 1, 1,
                      -1);
        Canvas canvas(10, 200);
        canvas.Draw(bar);
        Save(canvas, "vertical_" + std::to_string(c.orientation) + "_" + std::to_string(int(c.rangeMin)));
        EXPECT_EQ(canvas.ColumnRuns(0), c.column);
        EXPECT_EQ(canvas.ColumnRuns(9), c.column);
        EXPECT_TRUE(canvas.ColumnRuns(10).empty());
        EXPECT_FLOAT_EQ(bar.GetBand(0).outer.Y, static_cast<float>(c.column[2].start));
    }
}

// --- Empty bars ----------------------------------------------------------------------------

TEST_F(VuMeterTest, BarWithoutZonesOrUsableRangeIsEmptyAndTransparent)
{
    auto noZones = MakeZones(100, 400, {});
    auto three = ThreeZones();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        CMOMVX_Zones* zones;
        float rangeMin;
        float rangeMax;
    };
    const Case cases[] = {
        {"no_zones", noZones.get(), 100, 400},
        {"missing_list", nullptr, 100, 400},
        // A bar range without length, reversed or unknown places no zone.
        {"empty_range", three.get(), 250, 250},
        {"reversed_range", three.get(), 400, 100},
        {"nan_range", three.get(), nan, 400},
        {"infinite_range", three.get(), 100, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVuMeter bar;
        bar.Configure(c.zones, c.rangeMin, c.rangeMax, CVuMeter::kHorizontal, 60, 10, 2, kBlack, 4, 0, 0, 1, 1, 1, 1,
                      0);
        EXPECT_EQ(bar.GetBandCount(), 0);
        Canvas canvas(60, 10);
        canvas.Draw(bar);
        EXPECT_EQ(canvas.CountNotTransparent(), 0);
        // The cache is the bar's size, and clear.
        Bitmap* pCache = bar.GetCachedBitmap();
        ASSERT_NE(pCache, nullptr);
        EXPECT_EQ(pCache->GetWidth(), 60u);
        EXPECT_EQ(pCache->GetHeight(), 10u);
        Color corner;
        pCache->GetPixel(0, 0, &corner);
        EXPECT_EQ(corner.GetAlpha(), 0);
    }

    // The list-range configuration and a later SetZones without a list.
    CVuMeter bar;
    bar.ConfigureFromZones(nullptr, CVuMeter::kHorizontal, 60, 10, 0, kBlack, 0, 0, 0, 1, 1, 1, 1, -1);
    EXPECT_EQ(bar.GetBandCount(), 0);
    bar.SetZones(three.get());
    EXPECT_EQ(bar.GetBandCount(), 0);  // the range is still 0..0
    bar.SetRangeAndHighlight(-1, 100, 400);
    EXPECT_EQ(bar.GetBandCount(), 3);
    bar.SetZones(nullptr);
    EXPECT_EQ(bar.GetBandCount(), 0);
    Canvas canvas(60, 10);
    canvas.Draw(bar);
    EXPECT_EQ(canvas.CountNotTransparent(), 0);

    // A bar without size draws nothing and makes no cache.
    CVuMeter flat;
    flat.Configure(three.get(), 100, 400, CVuMeter::kHorizontal, 0, 10, 0, kBlack, 0, 0, 0, 1, 1, 1, 1, -1);
    Canvas flatCanvas(10, 10);
    flatCanvas.Draw(flat);
    EXPECT_EQ(flatCanvas.CountNotTransparent(), 0);
    EXPECT_EQ(flat.GetCachedBitmap(), nullptr);
}

// --- What the setters recompute --------------------------------------------------------------

TEST_F(VuMeterTest, HighlightChangesRenderAgainFromTheStoredBands)
{
    auto zones = ThreeZones();
    CVuMeter bar;
    bar.Configure(zones.get(), 100, 400, CVuMeter::kHorizontal, 200, 6, 0, kBlack, 0, 0.5f, 0.5f, 1, 1, 1, 1, -1);
    Canvas canvas(200, 6);
    canvas.Draw(bar);
    Bitmap* pFirst = bar.GetCachedBitmap();
    ASSERT_NE(pFirst, nullptr);

    // The same index again keeps the cache.
    bar.SetHighlightedZone(-1);
    EXPECT_EQ(bar.GetCachedBitmap(), pFirst);
    bar.SetRangeAndHighlight(-1, 100, 400);
    EXPECT_EQ(bar.GetCachedBitmap(), pFirst);

    // The list changes behind the bar's back: only a geometry setter sees it.
    zones->GetZone(1)->SetBounds(0.3, 0.5);
    zones->GetZone(2)->SetBounds(0.5, 1.0);
    const std::vector<PixelRun> oldPlaces{{0, 60, kDarkRed}, {60, 80, kLightGreen}, {140, 60, kDarkBlue}};

    struct Step {
        const char* name;
        void (*change)(CVuMeter&);
        std::vector<PixelRun> row;
    };
    const Step steps[] = {
        {"highlight", [](CVuMeter& b) { b.SetHighlightedZone(1); }, oldPlaces},
        {"highlight_same_range", [](CVuMeter& b) { b.SetRangeAndHighlight(2, 100, 400); },
         {{0, 60, kDarkRed}, {60, 80, kDarkGreen}, {140, 60, 0xFF7F7FFF}}},
        {"highlight_back", [](CVuMeter& b) { b.SetRangeAndHighlight(1, 100, 400); }, oldPlaces},
        // Binding the list again computes the bands from it as it is now.
        {"zones", [](CVuMeter& b) { b.SetZones(b.GetZones()); },
         {{0, 60, kDarkRed}, {60, 40, kLightGreen}, {100, 100, kDarkBlue}}},
        // So does a new range.
        {"range", [](CVuMeter& b) { b.SetRangeAndHighlight(1, 100, 700); },
         {{0, 30, kDarkRed}, {30, 20, kLightGreen}, {50, 50, kDarkBlue}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(bar);
        EXPECT_EQ(bar.GetCachedBitmap(), nullptr);
        canvas.Clear();
        canvas.Draw(bar);
        Save(canvas, std::string("setter_") + step.name);
        EXPECT_EQ(canvas.RowRuns(3), step.row);
    }

    // A NaN bound is a change each time: the bands are computed (none fit).
    bar.SetRangeAndHighlight(1, std::numeric_limits<float>::quiet_NaN(), 400);
    EXPECT_EQ(bar.GetBandCount(), 0);
    canvas.Draw(bar);
    ASSERT_NE(bar.GetCachedBitmap(), nullptr);
    bar.SetRangeAndHighlight(1, std::numeric_limits<float>::quiet_NaN(), 400);
    EXPECT_EQ(bar.GetCachedBitmap(), nullptr);
}

// --- The window ---------------------------------------------------------------------------------

class VuMeterWindowTest : public testsupport::RecordingParentTest {};

TEST_F(VuMeterWindowTest, HiddenChildWindowGoesWithTheBar)
{
    CWnd* pParent = CWnd::FromHandle(parent_->hwnd);
    auto bar = std::make_unique<CVuMeter>();
    ASSERT_TRUE(bar->CreateHidden(pParent, 7));
    const HWND hwnd = bar->GetSafeHwnd();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetParent(hwnd), parent_->hwnd);
    EXPECT_EQ(GetDlgCtrlID(hwnd), 7);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    bar.reset();
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
