/*
 * Tests the wrapper that offers the OpenGL surface plot through the general plot interface. A
 * window, a viewport and data can be handed over in advance; the OpenGL context appears only on
 * the first render, which then applies them. Mouse drags pass through to the surface's record
 * between a begin and an end call.
 */
#include "platform/afx/CWnd.h"
#include "plot3d/COpenGLSurfacePlot.h"
#include "tests/plot3d/PlotFixture.h"

#include <vector>

namespace {

using plot3dtest::PlotFixture;

class COpenGLSurfacePlotTest : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        wnd_.Attach(hwnd_);
    }
    void TearDown() override
    {
        // The handle is given up before the base tear-down, so wnd_ no longer refers to the window
        // by then.
        wnd_.Detach();
        PlotFixture::TearDown();
    }
    CWnd wnd_;
};

TEST_F(COpenGLSurfacePlotTest, TheContextIsMadeOnTheFirstRenderWithTheSizeAndDataGivenBefore)
{
    // The factory is global state shared by all tests in the process. It is put back before the
    // first assertion, so a failure cannot leave the changed one installed.
    const SurfacePlotFactory previous = SetSurfacePlotFactory({});
    InstallOpenGLSurfacePlot();
    std::unique_ptr<CSurfacePlot> pPlot = CreateSurfacePlot();
    SetSurfacePlotFactory(previous);
    ASSERT_NE(pPlot, nullptr);
    auto& plot = dynamic_cast<COpenGLSurfacePlot&>(*pPlot);

    EXPECT_FALSE(plot.CreateContext(nullptr));
    ASSERT_TRUE(plot.CreateContext(&wnd_));
    EXPECT_TRUE(plot.LoadSurfaceFileOfKind(CString(), 'B'));
    plot.SetViewport(Width, 0);
    const std::vector<double> values = {1, 2, 3, 4, 5, 6};
    plot.SetSurfaceData(values.data(), 2, 3, 10.0, 0.0, 6.0, 1.0, "Time", "Strokes", "Force");
    // Nothing of GL yet: binding and data cost no context.
    EXPECT_FALSE(plot.Surface().IsBound());
    EXPECT_EQ(plot.Surface().m_strCaptionZ, "Force");

    plot.Render(-1);
    ASSERT_TRUE(plot.Surface().IsBound());
    GLfloat m[16] = {};
    plot.Surface().GL().GetFloatv(GL_PROJECTION_MATRIX, m);
    // Equal x and y scales in the projection mean an aspect of one, which is what a height of 0
    // gives.
    EXPECT_FLOAT_EQ(m[0], m[5]) << "the kept viewport (height 0) was set";
    EXPECT_EQ(WindowPixel(1, 1), (std::array<int, 3>{0, 0, 128}));

    // The side panel's pages bind to the surface's record.
    EXPECT_EQ(plot.GetSettings(), plot.Surface().m_pCurrentData);
    // The volume plot lives beside it, unshown.
    EXPECT_EQ(plot.Volume().m_nColorSource, 2);

    plot.DeleteContext();
    EXPECT_FALSE(plot.Surface().IsBound());
    // Deleting the context also ends the binding: a later render must not make a new context.
    plot.Render(-1);  // unbound: nothing
    EXPECT_FALSE(plot.Surface().IsBound());
}

TEST_F(COpenGLSurfacePlotTest, APressStartsTheDragThatTurnsThePlotAndTheReleaseEndsIt)
{
    COpenGLSurfacePlot plot;
    ASSERT_TRUE(plot.CreateContext(&wnd_));
    plot.LoadSurfaceFileOfKind(CString(), 'B');
    CPlotData& d = *plot.Surface().m_pCurrentData;
    // A move with the button down but without BeginRotate must turn nothing.
    plot.OnMouseMove(MK_LBUTTON, 50, 50);
    EXPECT_EQ(d.m_rotation[2], 0.0F);
    plot.BeginRotate(50, 50);
    // From (50, 50) to (70, 45) is 20 pixels right and 5 up, so at one degree a pixel the z angle
    // becomes 20 and the x angle goes from -70 to -75.
    plot.OnMouseMove(MK_LBUTTON, 70, 45);
    EXPECT_EQ(d.m_rotation[2], 20.0F);
    EXPECT_EQ(d.m_rotation[0], -75.0F);
    plot.EndRotate();
    plot.OnMouseMove(MK_LBUTTON, 90, 45);
    EXPECT_EQ(d.m_rotation[2], 20.0F);
}

TEST_F(COpenGLSurfacePlotTest, ASurfaceTooLargeForItsCountsIsRefused)
{
    COpenGLSurfacePlot plot;
    plot.LoadSurfaceFileOfKind(CString(), 'B');
    const double value = 1.0;
    // 70000 * 70000 is 4.9 billion, more than 32 bits hold. The pointer leads to a single double,
    // so the refusal must come before the values are read; the earlier record with its nx of 20
    // stays.
    plot.SetSurfaceData(&value, 70000, 70000, 1.0, 0.0, 1.0, 0.0, "", "", "");
    ASSERT_NE(plot.Surface().m_pCurrentData, nullptr);
    EXPECT_EQ(plot.Surface().m_pCurrentData->m_nX, 20);
    EXPECT_FALSE(plot.LoadSurfaceFileOfKind("/no/such/grid.grd", 'A'));
}

}  // namespace
