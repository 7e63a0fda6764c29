/*
 * Draws the leg angle members onto an in-memory picture and checks pixels and written texts. The
 * fixture feeds strokes with known peak positions, so the angles are exact. Draw then runs the two
 * drawing passes on a PolarSurface, whose device context records each text before passing it on.
 * Save writes the picture as a PNG, and the tests read the colours back from that file. Pixel
 * positions assume the 400 by 300 client area, with the circle centred at or next to (200, 150).
 */
#include "session/analysis/CMOPAM_Balance.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"
#include "platform/gdi/GdiDeviceContext.h"
#include "tests/session/analysis/BalanceHarness.h"
#include "tests/support/FrameworkExceptions.h"
#include "tests/support/PngPixels.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace balance;
namespace fs = std::filesystem;

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = static_cast<COLORREF>(kLeftColour);
constexpr COLORREF kBlue = static_cast<COLORREF>(kRightColour);
// Stroke selectors: -10000 picks the latest stroke and -1 the session average, as -2 does too.
// From 0 upwards the number is the index of a stored stroke.
constexpr int kCurrent = -10000;
constexpr int kAverage = -1;

// The alignment is kept with the position because x means the right edge of the text for the left
// leg and the left edge for the right leg.
struct TextCall {
    int x, y;
    std::string text;
    UINT align;
};

// A device context that notes every text it writes.
class CRecordingDC : public CDC {
public:
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) override
    {
        // The length comes from nCount, not from a terminator. A call with an empty text is noted
        // as well, and the label test relies on that when it counts three lines.
        texts.push_back({x, y, std::string(lpszString, static_cast<size_t>(nCount)), GetTextAlign()});
        // The text still has to reach the picture, since other tests look for its ink.
        return CDC::TextOut(x, y, lpszString, nCount);
    }
    std::vector<TextCall> texts;
};

// A 400 × 300 image surface in one colour with a device context on it.
class PolarSurface {
public:
    explicit PolarSurface(COLORREF background)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)), m_background(background)
    {
        EXPECT_TRUE(dc.Attach(gdi::CreateSurfaceDC(m_surface)));
        // The whole area gets one colour, so a pixel that differs later must come from the drawing
        // under test.
        dc.FillSolidRect(0, 0, kWidth, kHeight, background);
    }
    ~PolarSurface()
    {
        // The context draws on the surface, so it is let go before the surface is destroyed. Left
        // to the member's own destructor, this would happen only after cairo_surface_destroy.
        dc.DeleteDC();
        cairo_surface_destroy(m_surface);
    }
    // A copy would hold the same surface pointer and destroy it a second time.
    PolarSurface(const PolarSurface&) = delete;
    PolarSurface& operator=(const PolarSurface&) = delete;

    // Writes the picture and answers its path.
    std::string Save(const std::string& name)
    {
        const fs::path folder = fs::current_path() / "polar-drawing";
        fs::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        // Cairo may hold back drawing, so it is flushed before the pixels are written out.
        cairo_surface_flush(m_surface);
        EXPECT_EQ(cairo_surface_write_to_png(m_surface, path.c_str()), CAIRO_STATUS_SUCCESS);
        return path;
    }

    CRecordingDC dc;

private:
    cairo_surface_t* m_surface;
    COLORREF m_background;
};

// The point at radius r and angle degrees (counter-clockwise from three
// o'clock, as on the screen) around (cx, cy).
CPoint Polar(int cx, int cy, double r, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    // Screen rows grow downwards, hence the minus for y. Radius 133 at 135 degrees around (200,
    // 150) gives (106, 56).
    return CPoint(static_cast<int>(std::lround(cx + r * std::cos(a))), static_cast<int>(std::lround(cy - r * std::sin(a))));
}

class PolarDrawingTest : public BalanceHarness {
protected:
    // Members whose last stroke gave both legs 90 degrees (the peak in the
    // middle of each half).
    void BuildWithNinetyDegrees(ULONGLONG nWindowType)
    {
        Build(nWindowType);
        // Each half of the 100-sample stroke has its peak 25 samples in, and 25 / 100 of a turn is
        // 90 degrees.
        Feed(Legs(100, 50, 600.0, 25, 400.0, 25, PERIODE_FIRST_END));
        // The stroke is evaluated only when the next one begins, so this closing sample is needed
        // before an angle can be read.
        Feed(PERIODE_END, 5.0);
    }
    CMOPAM_BikeLegAnglePerStroke* Left() const
    {
        // The cast is unchecked, so the type id must belong to a class derived from
        // CMOPAM_BikeLegAnglePerStroke.
        return static_cast<CMOPAM_BikeLegAnglePerStroke*>(Member(CMOPAM_LeftAngleToForcePeakBike::TypeId));
    }
    CMOPAM_BikeLegAnglePerStroke* Right() const
    {
        return static_cast<CMOPAM_BikeLegAnglePerStroke*>(Member(CMOPAM_RightAngleToForcePeakBike::TypeId));
    }
    // Both passes, band first, as the polar view draws.
    static void Draw(CMOPAM_BikeLegAnglePerStroke* pMember, ULONGLONG nWindowType, PolarSurface& surface,
                     int nStroke = kCurrent, ULONGLONG nViewType = PAM_VIEW_POLAR)
    {
        const CRect client(0, 0, kWidth, kHeight);
        pMember->DrawOnView(nWindowType, nViewType, &surface.dc, client, nStroke, 1);
        pMember->DrawOnView(nWindowType, nViewType, &surface.dc, client, nStroke, 2);
    }
    static int CountOf(const testsupport::PngPixels& png, const RECT& r, COLORREF c)
    {
        return png.Count(r, [c](COLORREF p) { return p == c; });
    }
};

TEST_F(PolarDrawingTest, TheLegsDrawTheirBandsFromTwelveAndSixOClockCounterClockwise)
{
    struct Case {
        const char* name;
        ULONGLONG windowType;
        COLORREF background, ink;
    };
    // The ink contrasts with each window's background: white on black for the monitor, black on
    // white for the recall.
    const Case cases[] = {
        {"monitor", WNDTYPE_PFL_MONITOR, kBlack, kWhite},
        {"recall", WNDTYPE_PFL_RECALL, kWhite, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildWithNinetyDegrees(c.windowType);
        // The pixel positions below hold for 90 degrees only, so a wrong angle ends the test here
        // instead of causing a row of misleading colour failures.
        ASSERT_DOUBLE_EQ(Left()->GetValue(AMV_CURRENT), 90.0);
        ASSERT_DOUBLE_EQ(Right()->GetValue(AMV_CURRENT), 90.0);

        PolarSurface left(c.background);
        Draw(Left(), c.windowType, left);
        testsupport::PngPixels leftPng(left.Save(std::string("left-") + c.name));
        ASSERT_TRUE(leftPng.Ok());
        // The band: twelve to nine o'clock between the radii 130 and 136.
        for (const double degrees : {100.0, 135.0, 170.0}) {
            // Radius 133 is the middle of the band, three pixels from either edge, so rounding to
            // whole pixels cannot leave it.
            const CPoint p = Polar(200, 150, 133, degrees);
            EXPECT_EQ(leftPng.At(p.x, p.y), kGreen) << degrees;
        }
        for (const double r : {126.0, 140.0}) {
            // Both radii lie four pixels outside the band, 126 = 130 - 4 and 140 = 136 + 4, which
            // pins its thickness.
            const CPoint p = Polar(200, 150, r, 135.0);
            EXPECT_EQ(leftPng.At(p.x, p.y), c.background) << r;
        }
        for (const double degrees : {80.0, 45.0, 190.0, 270.0, 315.0}) {
            // 80 and 190 degrees lie ten degrees beyond the two ends of the band. A band drawn
            // clockwise would colour 45 degrees instead of 135.
            const CPoint p = Polar(200, 150, 133, degrees);
            EXPECT_EQ(leftPng.At(p.x, p.y), c.background) << degrees;
        }
        // The outline: the radius up to twelve o'clock and the line back
        // from nine o'clock, along the centre's row.
        EXPECT_EQ(leftPng.At(200, 80), c.ink);
        EXPECT_EQ(leftPng.At(120, 150), c.ink);
        // Background directly above and below shows that the line is one pixel thick and lies
        // exactly on row 150.
        EXPECT_EQ(leftPng.At(120, 149), c.background);
        EXPECT_EQ(leftPng.At(120, 151), c.background);
        EXPECT_EQ(leftPng.At(260, 150), c.background);
        // The label hangs right-aligned left of x 30, two lines from y 138.
        EXPECT_GT(CountOf(leftPng, CRect(0, 138, 31, 162), c.ink), 0);
        // Ink from x 31 onwards would mean that the text runs to the right of its anchor.
        EXPECT_EQ(CountOf(leftPng, CRect(31, 120, 62, 190), c.ink), 0);
        EXPECT_EQ(CountOf(leftPng, CRect(0, 0, 62, 130), c.ink), 0);

        PolarSurface right(c.background);
        Draw(Right(), c.windowType, right);
        testsupport::PngPixels rightPng(right.Save(std::string("right-") + c.name));
        ASSERT_TRUE(rightPng.Ok());
        // Six to three o'clock around (200, 149).
        for (const double degrees : {280.0, 315.0, 350.0}) {
            // The right leg's circle is centred one row higher than the left's, so reusing (200,
            // 150) would put these points slightly off.
            const CPoint p = Polar(200, 149, 133, degrees);
            EXPECT_EQ(rightPng.At(p.x, p.y), kBlue) << degrees;
        }
        for (const double degrees : {260.0, 225.0, 10.0, 90.0, 135.0}) {
            const CPoint p = Polar(200, 149, 133, degrees);
            EXPECT_EQ(rightPng.At(p.x, p.y), c.background) << degrees;
        }
        // The line back from three o'clock runs one row above the centre.
        EXPECT_EQ(rightPng.At(280, 149), c.ink);
        EXPECT_EQ(rightPng.At(280, 150), c.background);
        EXPECT_EQ(rightPng.At(200, 220), c.ink);
        // The label starts at x 370.
        EXPECT_GT(CountOf(rightPng, CRect(370, 138, 400, 162), c.ink), 0);
        // The mirror of the left leg's check: ink before x 370 would mean that the label runs back
        // towards the circle.
        EXPECT_EQ(CountOf(rightPng, CRect(338, 120, 369, 190), c.ink), 0);
    }
}

TEST_F(PolarDrawingTest, TheLabelLinesFollowTheStrokeSelector)
{
    // Strokes of 72 and 108 degrees: the average is 90, so its label
    // stands at (30, 150) like a current value of 90 would.
    Build(WNDTYPE_PFL_RECALL);
    // The peak is 20 samples into a stroke of 100, so the angle is 20 / 100 * 360 = 72 degrees.
    // The next stroke has it at 30, which gives 108.
    Feed(Legs(100, 50, 600.0, 20, 400.0, 20, PERIODE_FIRST_END));
    Feed(Legs(100, 50, 600.0, 30, 400.0, 30));
    Feed(PERIODE_END, 5.0);
    ASSERT_DOUBLE_EQ(Left()->GetValue(AMV_AVERAGE), 90.0);

    struct Case {
        int stroke;
        std::vector<std::string> lines;
    };
    // Average labels fill three lines, while a single stroke fills two and leaves the third empty.
    // The bytes C2 B0 are the degree sign in UTF-8.
    const Case cases[] = {
        {kAverage, {"Average angle to force", "peak in whole session", "Left leg: 90.0\xC2\xB0"}},
        {-2, {"Average angle to force", "peak in whole session", "Left leg: 90.0\xC2\xB0"}},
        {kCurrent, {"Angle to force peak", "Left leg: 108.0\xC2\xB0", ""}},
        {0, {"Angle to force peak", "Left leg: 72.0\xC2\xB0", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stroke);
        PolarSurface surface(kWhite);
        Draw(Left(), WNDTYPE_PFL_RECALL, surface, c.stroke);
        // The loop reads three entries, so a shorter list has to stop the test first.
        ASSERT_EQ(surface.dc.texts.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(surface.dc.texts[i].text, c.lines[i]);
            EXPECT_EQ(surface.dc.texts[i].align, UINT{TA_RIGHT | TA_TOP});
        }
        // kCurrent is negative too and has to be left out. Its 108 degrees end at another place on
        // the circle, so the label stands elsewhere.
        if (c.stroke < 0 && c.stroke != kCurrent) {
            EXPECT_EQ(surface.dc.texts[0].x, 30);
            // The anchor (30, 150) is 170 pixels left of the centre, where a 90 degree band ends.
            // Lines are 12 pixels apart and the first starts one line above the anchor, at 138.
            EXPECT_EQ(surface.dc.texts[0].y, 138);
            EXPECT_EQ(surface.dc.texts[1].y, 150);
            EXPECT_EQ(surface.dc.texts[2].y, 162);
            testsupport::PngPixels png(surface.Save("left-average"));
            // Ink in the third row shows that the last line was really drawn, not just requested.
            EXPECT_GT(CountOf(png, CRect(0, 162, 31, 174), kBlack), 0);
        }
    }
    // The right leg's label is left-aligned at (370, 150).
    PolarSurface surface(kWhite);
    Draw(Right(), WNDTYPE_PFL_RECALL, surface, kAverage);
    ASSERT_EQ(surface.dc.texts.size(), 3u);
    EXPECT_EQ(surface.dc.texts[2].text, "Right leg: 90.0\xC2\xB0");
    // The mirrored anchor: 170 pixels to the right of the centre, 200 + 170 = 370.
    EXPECT_EQ(surface.dc.texts[2].x, 370);
    EXPECT_EQ(surface.dc.texts[2].y, 162);
    EXPECT_EQ(surface.dc.texts[2].align, UINT{TA_LEFT | TA_TOP});
    // A stroke the module does not hold is refused.
    EXPECT_TRUE(ThrowsInvalidArg([&] { Draw(Left(), WNDTYPE_PFL_RECALL, surface, 2); }));
}

TEST_F(PolarDrawingTest, NothingIsDrawnWithoutAPositiveAngleOrOutsideThePolarView)
{
    BuildWithNinetyDegrees(WNDTYPE_PFL_MONITOR);
    // Stored strokes as a recorded file may hold them: 90, none, 0, -30.
    CMODoubleArray& stored = Module(CMOPAM_LeftAngleToForcePeakBike::TypeId)->GetValues();
    // GetValues gives a reference, so these entries land in the module itself, at indexes 1 to 3
    // behind the measured 90 at index 0.
    stored.Add(std::nan(""));
    stored.Add(0.0);
    stored.Add(-30.0);
    struct Case {
        const char* name;
        int stroke;
        ULONGLONG viewType;
    };
    // The view cases use stroke 0, whose 90 degrees would be drawn in the polar view, so only the
    // view type can hold the drawing back. The last one shows that the polar flag must stand
    // alone.
    const Case cases[] = {
        {"no value", 1, PAM_VIEW_POLAR},   {"zero", 2, PAM_VIEW_POLAR},         {"negative", 3, PAM_VIEW_POLAR},
        {"signals", 0, PAM_VIEW_SIGNALS},  {"xy plot", 0, PAM_VIEW_XYPLOT},    {"graph", 0, PAM_VIEW_AMGRAPH},
        {"none", 0, 0},                    {"polar and signals", 0, PAM_VIEW_POLAR | PAM_VIEW_SIGNALS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolarSurface surface(kBlack);
        Draw(Left(), WNDTYPE_PFL_MONITOR, surface, c.stroke, c.viewType);
        testsupport::PngPixels png(surface.Save(std::string("nothing-") + c.name));
        // Monitor ink is white and the band is coloured, so one drawn pixel would bring the count
        // below 120000.
        EXPECT_EQ(CountOf(png, CRect(0, 0, kWidth, kHeight), kBlack), kWidth * kHeight);
        EXPECT_TRUE(surface.dc.texts.empty());
    }
    // Other passes draw nothing either.
    {
        PolarSurface surface(kBlack);
        // 0 and 3 lie on either side of the two valid passes, and stroke 0 has an angle that could
        // be drawn.
        for (const int pass : {0, 3})
            Left()->DrawOnView(WNDTYPE_PFL_MONITOR, PAM_VIEW_POLAR, &surface.dc, CRect(0, 0, kWidth, kHeight), 0, pass);
        testsupport::PngPixels png(surface.Save("nothing-passes"));
        EXPECT_EQ(CountOf(png, CRect(0, 0, kWidth, kHeight), kBlack), kWidth * kHeight);
    }
    // A fresh member has no current value and no average yet.
    m_pList->ResetModules();
    // After the reset there are no strokes, so both selectors must end quietly without a value to
    // draw.
    for (const int stroke : {kCurrent, kAverage}) {
        PolarSurface surface(kBlack);
        Draw(Left(), WNDTYPE_PFL_MONITOR, surface, stroke);
        testsupport::PngPixels png(surface.Save("nothing-fresh"));
        EXPECT_EQ(CountOf(png, CRect(0, 0, kWidth, kHeight), kBlack), kWidth * kHeight) << stroke;
    }
}

TEST_F(PolarDrawingTest, AnotherWindowTypeKeepsThePenAndTextColourOfTheContext)
{
    BuildWithNinetyDegrees(WNDTYPE_PFL_MONITOR);
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    // On grey, both the white ink of the monitor and the black ink of the recall would stand out.
    PolarSurface surface(kGrey);
    CPen red(PS_SOLID, 1, kRed);
    CPen* pOld = surface.dc.SelectObject(&red);
    CBrush yellow;
    yellow.CreateSolidBrush(RGB(255, 255, 0));
    CBrush* pOldBrush = surface.dc.SelectObject(&yellow);
    surface.dc.SetTextColor(kRed);
    // Window type 0 is neither monitor nor recall, so the outline and label have to take the red
    // already set in the context.
    Draw(Left(), 0, surface);
    // The context's own pen and brush are back afterwards.
    EXPECT_EQ(surface.dc.SelectObject(pOld)->m_hObject, red.m_hObject);
    // SelectObject answers the object it replaces, which shows what the drawing left selected. It
    // also takes the pen and brush out of the context before they are destroyed at the end of the
    // test.
    EXPECT_EQ(surface.dc.SelectObject(pOldBrush)->m_hObject, yellow.m_hObject);
    testsupport::PngPixels png(surface.Save("left-other-window"));
    EXPECT_EQ(png.At(200, 80), kRed);
    const CPoint band = Polar(200, 150, 133, 135.0);
    // The band keeps the leg's own colour; neither the red pen nor the yellow brush of the context
    // may show here.
    EXPECT_EQ(png.At(band.x, band.y), kGreen);
    EXPECT_GT(CountOf(png, CRect(0, 138, 31, 162), kRed), 0);
    // Neither of the fixed ink colours may appear, which rules out a fallback to the monitor or
    // recall scheme.
    EXPECT_EQ(CountOf(png, CRect(0, 0, kWidth, kHeight), kWhite), 0);
    EXPECT_EQ(CountOf(png, CRect(0, 0, kWidth, kHeight), kBlack), 0);
}

}  // namespace
