/*
 * Tests the base plot: how values become colours, what the demo scene paints, how mouse drags
 * change the record, and how the viewport sets the projection. Set-up binds a plot to the
 * fixture's window and sizes it, and most tests then load a built-in surface and change its record
 * directly. Colours are read back as the current OpenGL colour, pictures from the buffer and the
 * window.
 */
#include "plot3d/COpenGL3D.h"
#include "tests/plot3d/PlotFixture.h"

#include <cmath>
#include <limits>

namespace {

using plot3dtest::PlotFixture;

class COpenGLTest : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        ASSERT_TRUE(plot_.CreateContext(hwnd_));
        plot_.SetViewport(Width, Height);
    }
    // The colour SetColorForValue leaves, starting from a marker colour.
    std::array<float, 3> ColorFor(float fValue, bool bInvert = false)
    {
        // A known colour is set first, so that a value for which no colour is chosen can be
        // recognised: the marker colour comes back unchanged.
        plot_.GL().Color3f(0.25F, 0.5F, 0.75F);
        plot_.SetColorForValue(fValue, bInvert);
        return CurrentColor(plot_);
    }

    COpenGL3D plot_;
};

// The small tolerance absorbs float rounding in thirds and in bytes divided by 255.
void ExpectColor(const std::array<float, 3>& actual, float r, float g, float b, const char* what)
{
    EXPECT_NEAR(actual[0], r, 1e-5) << what;
    EXPECT_NEAR(actual[1], g, 1e-5) << what;
    EXPECT_NEAR(actual[2], b, 1e-5) << what;
}

TEST_F(COpenGLTest, BindingFailsForNoWindowAndLeavesThePlotUnbound)
{
    // A separate plot is used, because the fixture's own is already bound.
    COpenGL3D plot;
    EXPECT_FALSE(plot.CreateContext(static_cast<HWND>(nullptr)));
    EXPECT_FALSE(plot.IsBound());
    plot.Render(-1);  // an unbound plot paints nothing, and does not fail
}

// With four steps, bin k of 0 to 3 has the colour (k / 3, 0, 1 - k / 3), from blue to red. The
// value 0.1 lies between 0 and 0.25, so it is in bin 2 and gives (2/3, 0, 1/3). Inverting takes
// each channel from 1, which turns red into (0, 1, 1). A NaN compares false with every border and
// so ends up in no bin.
TEST_F(COpenGLTest, GradientBinsTakeTheLowerBinOnABorderAndLeaveTheColourForValuesNoBinHolds)
{
    plot_.LoadSurfaceFileOfKind(nullptr, 'B');
    CPlotData& d = *plot_.m_pCurrentData;
    d.m_nDivisions = 4;  // borders at -0.25, 0 and 0.25
    d.m_fThreshold = -0.4F;
    const float third = 1.0F / 3.0F;
    struct Case {
        float value;
        bool invert;
        std::array<float, 3> rgb;
        const char* what;
    } cases[] = {
        {-0.4F, false, {0, 0, 1}, "the threshold itself is in the first bin"},
        {-0.25F, false, {0, 0, 1}, "a border belongs to the lower bin"},
        {0.0F, false, {third, 0, 1 - third}, "0 is the second bin's top"},
        {0.1F, false, {2 * third, 0, third}, "third bin"},
        {0.5F, false, {1, 0, 0}, "+h is the last bin"},
        {0.5F, true, {0, 1, 1}, "inverted"},
        {-0.45F, false, {0, 0, 128.0F / 255.0F}, "below the threshold: the background"},
        {-0.45F, true, {1, 1, 127.0F / 255.0F}, "below the threshold, inverted"},
        {0.51F, false, {0.25F, 0.5F, 0.75F}, "above +h: unchanged"},
        {std::numeric_limits<float>::quiet_NaN(), false, {0.25F, 0.5F, 0.75F}, "not a number: unchanged"},
    };
    for (const Case& c : cases)
        ExpectColor(ColorFor(c.value, c.invert), c.rgb[0], c.rgb[1], c.rgb[2], c.what);
}

TEST_F(COpenGLTest, TableModeTakesTheFirstTenStaticColours)
{
    plot_.LoadSurfaceFileOfKind(nullptr, 'B');
    plot_.m_pCurrentData->m_bGradient = FALSE;
    const unsigned expected[10] = {0x000000, 0xFFFF00, 0x808000, 0xFF0000, 0x800000,
                                   0xFF00FF, 0x800080, 0x0000FF, 0x000080, 0x00FFFF};  // RGB
    for (int k = 0; k < 10; ++k) {
        // Ten bins of 0.1 cover -0.5 to 0.5, and these values are their centres, so rounding
        // cannot push one over a border.
        const auto c = ColorFor(-0.45F + 0.1F * static_cast<float>(k));
        // Packs the three channels as 0xRRGGBB to match the list above.
        const unsigned rgb = static_cast<unsigned>(std::lround(c[0] * 255)) << 16 |
                             static_cast<unsigned>(std::lround(c[1] * 255)) << 8 |
                             static_cast<unsigned>(std::lround(c[2] * 255));
        EXPECT_EQ(rgb, expected[k]) << "bin " << k;
    }
}

TEST_F(COpenGLTest, TooManyTableColoursAndTooFewGradientStepsStayInsideTheirColours)
{
    plot_.LoadSurfaceFileOfKind(nullptr, 'B');
    CPlotData& d = *plot_.m_pCurrentData;
    // More table colours than the table has: the top bin is the table's last.
    d.m_bGradient = FALSE;
    // The count is capped at the 20 colours of the table, which is why the legend has 21 labels:
    // one for each border, both ends included.
    d.m_nTableColors = 25;
    ExpectColor(ColorFor(0.5F), 0xA0 / 255.0F, 0xA0 / 255.0F, 0xA4 / 255.0F, "last table entry (0xA4A0A0)");
    EXPECT_EQ(plot_.LegendLabels(0, 100).size(), 21U);
    // One gradient step works as two: low and high colour, no 0/0.
    d.m_bGradient = TRUE;
    // Bin colours divide by the number of steps less one, which would be zero here.
    d.m_nDivisions = 1;
    ExpectColor(ColorFor(-0.5F), 0, 0, 1, "low half");
    ExpectColor(ColorFor(0.5F), 1, 0, 0, "high half");
}

TEST_F(COpenGLTest, WithoutDataTheDemoSceneShowsOnTheClearColourWithTheGreetingCentred)
{
    plot_.Render(-1);
    // The clear colour in the buffer and, after the swap, in the window.
    const std::vector<unsigned> buffer = Buffer(plot_);
    ASSERT_EQ(buffer.size(), static_cast<std::size_t>(Width * Height));
    EXPECT_EQ(buffer[0], 0x8CC3FFu);
    EXPECT_EQ(WindowPixel(2, 2), (std::array<int, 3>{140, 195, 255}));
    // The cube: a coloured centre.
    EXPECT_NE(buffer[(Height / 2) * Width + Width / 2], 0x8CC3FFu);
    // The greeting in black, laid over the picture, centred.
    int left = Width;
    int right = -1;
    int top = Height;
    int bottom = -1;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (WindowPixel(x, y) == (std::array<int, 3>{0, 0, 0}) && buffer[y * Width + x] != 0) {
                // Reached for pixels that are black on the window but not in the buffer, which
                // leaves the text drawn over the picture and skips black parts of the scene
                // itself.
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no text on the window";
    EXPECT_NEAR((left + right) / 2.0, Width / 2.0, 3.0);
    EXPECT_NEAR((top + bottom) / 2.0, Height / 2.0, 3.0);
    EXPECT_LT(bottom - top, 20);
    EXPECT_TRUE(display_->Screenshot(hwnd_, ScreenshotPath("plot3d", "demo.png").c_str()));
}

TEST_F(COpenGLTest, RenderWhileNotReadyDoesNothing)
{
    plot_.Render(-1);
    const std::vector<unsigned> before = Buffer(plot_);
    // A render of the demo scene advances this angle, so an unchanged value shows that the call
    // returned before drawing.
    const float angle = plot_.m_demoAngles[0];
    plot_.m_bReady = FALSE;
    plot_.Render(-1);
    EXPECT_EQ(plot_.m_demoAngles[0], angle);
    EXPECT_EQ(Buffer(plot_), before);
    // Render leaves the flag as it found it, so the plot stays idle until the caller sets it
    // again.
    EXPECT_FALSE(plot_.m_bReady);
    plot_.m_bReady = TRUE;
    plot_.Render(-1);
    EXPECT_NE(plot_.m_demoAngles[0], angle);
}

TEST_F(COpenGLTest, DragsRotatePanOrMoveTheShownLegend)
{
    plot_.LoadSurfaceFileOfKind(nullptr, 'B');
    CPlotData& d = *plot_.m_pCurrentData;
    plot_.m_bDragging = TRUE;
    plot_.m_nLastX = 100;
    plot_.m_nLastY = 100;

    // Shift with the legend hidden: nothing at all, not even the last point.
    plot_.OnMouseMove(MK_LBUTTON | MK_SHIFT, 130, 90);
    EXPECT_EQ(plot_.m_nLastX, 100);
    EXPECT_EQ(plot_.m_nLastY, 100);
    EXPECT_EQ(d.m_nLegendX, 50);
    EXPECT_EQ(d.m_rotation[0], -70.0F);

    d.m_bLegend = TRUE;
    // The move from (100, 100) to (130, 90) shifts the legend by +30 and -10: x goes from 50 to
    // 80, y from 20 to 10.
    plot_.OnMouseMove(MK_LBUTTON | MK_SHIFT, 130, 90);
    EXPECT_EQ(d.m_nLegendX, 80);
    EXPECT_EQ(d.m_nLegendY, 10);
    EXPECT_EQ(plot_.m_nLastX, 130);

    // Rotation: one degree a pixel, copied to the saved rotation.
    plot_.OnMouseMove(MK_LBUTTON, 140, 95);
    // Measured from the last point (130, 90): 5 pixels down add 5 degrees to -70, and 10 pixels
    // right turn the z angle to 10.
    EXPECT_EQ(d.m_rotation[0], -65.0F);
    EXPECT_EQ(d.m_rotation[2], 10.0F);
    EXPECT_EQ(plot_.m_savedRotation[0], -65.0F);

    // Panning by the client size.
    d.m_nMouseMode = CPlotData::MouseMove;
    // A quarter of the width to the right lowers the x pan by 0.25, and half the height down
    // raises the y pan by 0.5.
    plot_.OnMouseMove(MK_LBUTTON, 140 + Width / 4, 95 + Height / 2);
    EXPECT_FLOAT_EQ(d.m_fPanX, -0.25F);
    EXPECT_FLOAT_EQ(d.m_fPanY, 0.5F);

    // Not dragging: nothing.
    plot_.m_bDragging = FALSE;
    plot_.OnMouseMove(MK_LBUTTON, 0, 0);
    EXPECT_FLOAT_EQ(d.m_fPanX, -0.25F);
}

TEST_F(COpenGLTest, AZeroHeightGivesAspectOne)
{
    plot_.SetViewport(200, 0);
    GLfloat m[16] = {};
    plot_.GL().GetFloatv(GL_PROJECTION_MATRIX, m);
    // Elements 0 and 5 are the x and y scales of the projection, and x is y divided by the aspect.
    // A height of 0 cannot be a divisor, so the aspect is taken as 1; for 200 x 100 it is 2, and
    // the x scale is half the y scale.
    EXPECT_FLOAT_EQ(m[0], m[5]);
    plot_.SetViewport(200, 100);
    plot_.GL().GetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0] * 2.0F, m[5]);
}

}  // namespace
