/*
 * Tests how a volume plot draws its grid in its different modes. A synthetic volume is installed
 * as the plot's current record, its mode and cuts are set, and the drawing runs in feedback so
 * that quads, lines and bitmaps can be counted against numbers worked out from the grid size.
 * Further tests render to the window and compare or save pixels. A volume must be loaded before
 * its mode is set, because the helpers write through the plot's current-record pointer.
 */
#include "plot3d/COpenGL4D.h"
#include "tests/plot3d/PlotFixture.h"

#include <algorithm>
#include <memory>

namespace {

using plot3dtest::PlotFixture;
using plot3dtest::Primitives;

// A volume record of nx x ny x nz points filling the plot box, w rising
// along x and z (kind 2: the z array holds the nz positions).
std::unique_ptr<CVolumeData> MakeVolume(int nx, int ny, int nz)
{
    // Each of nx, ny and nz must be at least 2, since the positions are divided by n - 1.
    auto d = std::make_unique<CVolumeData>();
    // The display settings a surface record starts with.
    const CPlotData defaults;
    std::copy_n(defaults.m_backColor, 3, d->m_backColor);
    std::copy_n(defaults.m_gradientMin, 3, d->m_gradientMin);
    std::copy_n(defaults.m_gradientMax, 3, d->m_gradientMax);
    std::copy_n(defaults.m_borderColor, 3, d->m_borderColor);
    std::copy_n(defaults.m_rotation, 3, d->m_rotation);
    std::copy_n(defaults.m_translation, 3, d->m_translation);
    d->m_bGradient = TRUE;
    d->m_nDivisions = 10;
    // Equal to the lowest w, so no point of the volume falls below the threshold.
    d->m_fThreshold = -0.5F;
    d->m_fScaleX = d->m_fScaleY = d->m_fScaleZ = 1.0F;
    d->m_nMouseMode = CPlotData::MouseRotate;
    d->m_bAxis = d->m_bBorder = TRUE;
    d->m_nGridKind = 2;
    d->m_nX = nx;
    d->m_nY = ny;
    d->m_nZ = nz;
    // Spreads n positions evenly over -0.5 to 0.5; n = 5 gives -0.5, -0.25, 0, 0.25 and 0.5.
    const auto positions = [](int n) {
        std::vector<float> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            v[static_cast<std::size_t>(i)] = static_cast<float>(i) / static_cast<float>(n - 1) - 0.5F;
        return v;
    };
    d->m_x = positions(nx);
    d->m_y = positions(ny);
    d->m_z = positions(nz);
    // x runs fastest, then y, then z, so point (i, j, k) sits at index i + nx * (j + ny * k). For
    // 3 x 3 x 3 points w goes from 0 / 4 - 0.5 = -0.5 to 4 / 4 - 0.5 = 0.5.
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                d->m_w.push_back(static_cast<float>(i + k) / static_cast<float>(nx + nz - 2) - 0.5F);
    d->m_ranges[CPlotData::RangeWMin] = 0.0F;
    d->m_ranges[CPlotData::RangeWMax] = 1.0F;
    d->m_nDrawType = CPlotData::DrawVolume;
    return d;
}

class COpenGL4DTest : public PlotFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the context is made on the window handle
        // inherited from the fixture.
        PlotFixture::SetUp();
        ASSERT_TRUE(plot_.CreateContext(hwnd_));
    }
    CVolumeData& Load(int nx, int ny, int nz)
    {
        // Clearing destroys the old records and leaves both current pointers dangling, so they are
        // set again below. The returned reference holds only until the next Load.
        plot_.m_dataSets.clear();
        plot_.m_dataSets.push_back(MakeVolume(nx, ny, nz));
        plot_.m_pCurrentDataSet = plot_.m_dataSets.front().get();
        plot_.m_pCurrentData = plot_.m_pCurrentDataSet;
        return *plot_.m_pCurrentDataSet;
    }
    // Draws just the volume, without axes or legend, and returns the primitives counted. Load must
    // have been called, as the current record is used unchecked.
    Primitives Volume(int nMode, int cx, int cy, int cz)
    {
        CVolumeData& d = *plot_.m_pCurrentDataSet;
        d.m_nMode = nMode;
        d.m_nCutX = cx;
        d.m_nCutY = cy;
        d.m_nCutZ = cz;
        return Feedback(plot_, [&] { plot_.DrawVolume(); });
    }

    COpenGL4D plot_;
};

TEST_F(COpenGL4DTest, ANewVolumePlotHasNoDataAndPaintsTheDemoScene)
{
    EXPECT_EQ(plot_.m_nColorSource, 2);
    EXPECT_TRUE(plot_.m_dataSets.empty());
    plot_.SetViewport(Width, Height);
    plot_.Render(-1);
    EXPECT_EQ(Buffer(plot_)[0], 0x8CC3FFu);
}

// Checks the counts for whole boxes, planes, slabs, inner boxes, octants and blocks. An n-point
// axis has n - 1 cells, so a 4 x 5 x 6 grid has faces of 3 * 4 = 12, 3 * 5 = 15 and 4 * 5 = 20
// quads. The slab cut at y = 2 has two faces of 15, two sides of 2 * 5 and two of 3 * 2, 62 in
// all. An inner box with cut 1 in five points spans points 1 to 3, two cells a side. The clamped
// cuts -3, 40 and 99 become 0, 4 and 5.
TEST_F(COpenGL4DTest, EachModeDrawsTheCellsOfItsFacesAndOutlinesItsCut)
{
    struct Case {
        int n[3];
        int mode;
        int cut[3];
        int quads;
        int lines;
        const char* what;
    } cases[] = {
        {{2, 2, 2}, 0, {0, 0, 0}, 6, 0, "the whole box, no outline"},
        {{4, 5, 6}, 0, {1, 1, 1}, 2 * (12 + 15 + 20), 0, "the whole box of a larger grid"},
        // (nx-1)(ny-1) + (nx-1)(nz-1) + (ny-1)(nz-1), three loops of four.
        {{4, 5, 6}, 16, {2, 1, 3}, 12 + 15 + 20, 12, "three planes"},
        {{4, 5, 6}, 16, {0, 4, 5}, 12 + 15 + 20, 12, "three planes at the grid's ends"},
        // A cut of 0: two coinciding large faces, no side cells, the loop.
        {{4, 5, 6}, 9, {0, 0, 0}, 2 * 15, 4, "slab of no thickness along y"},
        {{4, 5, 6}, 12, {0, 0, 0}, 2 * 20, 4, "slab of no thickness along x"},
        {{4, 5, 6}, 14, {0, 0, 0}, 2 * 12, 4, "slab of no thickness along z"},
        {{4, 5, 6}, 9, {0, 2, 0}, 2 * 15 + 2 * 2 * 5 + 2 * 3 * 2, 4, "slab two cells thick"},
        // Odd points, cut in the middle: a flat inner box.
        {{5, 5, 5}, 15, {1, 1, 2}, 2 * 2 * 2, 12, "inner box flat along z"},
        {{5, 5, 5}, 15, {1, 1, 1}, 6 * 2 * 2, 12, "inner box"},
        // An octant of 3 cells a side cut from 4 x 4 x 4 cells: three whole
        // faces, three with 9 cells cut away, and the octant's three faces.
        {{5, 5, 5}, 1, {1, 1, 1}, 3 * 16 + 3 * 7 + 3 * 9, 9, "octant at corner 1"},
        {{5, 5, 5}, 8, {1, 1, 1}, 3 * 16 + 3 * 7 + 3 * 9, 9, "octant at corner 8"},
        {{5, 5, 5}, 17, {1, 1, 1}, 6, 9, "block of one cell at corner 1"},
        {{5, 5, 5}, 24, {2, 2, 2}, 6 * 4, 9, "block of two cells at corner 8"},
        {{5, 5, 5}, 25, {1, 1, 1}, 0, 0, "no such mode"},
        {{5, 5, 5}, -1, {1, 1, 1}, 0, 0, "no such mode"},
        // Cuts outside the grid are taken at its ends.
        {{4, 5, 6}, 16, {-3, 40, 99}, 12 + 15 + 20, 12, "cuts clamped"},
    };
    for (const Case& c : cases) {
        // A fresh volume for each case keeps the mode and cuts of one case from leaking into the
        // next.
        Load(c.n[0], c.n[1], c.n[2]);
        const Primitives p = Volume(c.mode, c.cut[0], c.cut[1], c.cut[2]);
        EXPECT_EQ(p.Quads(), c.quads) << c.what;
        EXPECT_EQ(p.lines, c.lines) << c.what;
    }
}

TEST_F(COpenGL4DTest, AModeWithoutAVolumeStillDrawsAxesOutlineAndLegend)
{
    CVolumeData& d = Load(3, 3, 3);
    d.m_bLegend = TRUE;
    // Mode 25 draws no cells, so the polygons counted in the first pass come from the rest of the
    // scene.
    d.m_nMode = 25;
    plot_.SetViewport(Width, Height);
    const Primitives p = Feedback(
        plot_,
        [&] {
            // The push and pop restore the matrix after the scene, so that the second pass below
            // starts from the same transform as this one.
            plot_.GL().PushMatrix();
            plot_.DrawScene(-1);
            plot_.GL().PopMatrix();
        },
        false);
    EXPECT_EQ(p.polygons, 10 * 2);  // the legend's cells only
    EXPECT_GT(p.lines, 10);         // axes, box outline, legend frame
    EXPECT_GT(p.bitmaps, 3 + 11);   // captions and labels
    // Mode 0 adds the whole box to the same scene. Three points a side make 2 * 2 = 4 cells on
    // each of 6 faces, and every quad counts as two polygons, so the total grows from 20 to 68.
    d.m_nMode = 0;
    EXPECT_EQ(Feedback(
                  plot_,
                  [&] {
                      plot_.GL().PushMatrix();
                      plot_.DrawScene(-1);
                      plot_.GL().PopMatrix();
                  },
                  false)
                  .polygons,
              p.polygons + 6 * 4 * 2);
}

TEST_F(COpenGL4DTest, ScreenshotsOfTheVolumeModes)
{
    CVolumeData& d = Load(9, 9, 9);
    d.m_rotation[0] = -60.0F;
    d.m_rotation[2] = 30.0F;
    // The saved rotation is set to the same angles as the record's, the state a mouse drag leaves
    // behind.
    plot_.m_savedRotation[0] = -60.0F;
    plot_.m_savedRotation[2] = 30.0F;
    d.m_bLegend = TRUE;
    const struct {
        int mode;
        const char* file;
    } shots[] = {{0, "volume-box.png"}, {1, "volume-octant.png"}, {9, "volume-slab.png"},
                 {15, "volume-inner.png"}, {16, "volume-planes.png"}, {17, "volume-block.png"}};
    std::vector<unsigned> previous;
    for (const auto& shot : shots) {
        d.m_nMode = shot.mode;
        d.m_nCutX = d.m_nCutY = d.m_nCutZ = 3;
        plot_.SetViewport(Width, Height);
        plot_.Render(-1);
        const std::vector<unsigned> pixels = Buffer(plot_);
        // Each picture is compared only with the one just before it. The first is compared with an
        // empty vector and so differs in any case.
        EXPECT_NE(pixels, previous) << shot.file;
        previous = pixels;
        EXPECT_TRUE(display_->Screenshot(hwnd_, ScreenshotPath("plot3d", shot.file).c_str()));
    }
}

}  // namespace
