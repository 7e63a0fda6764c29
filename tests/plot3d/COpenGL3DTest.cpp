/*
 * Drives COpenGL3D in a window and checks it in two ways: by counting the primitives its drawing
 * calls produce and by comparing the pixels of whole frames. A test loads a surface, sets style,
 * turn and switches on the plot or its current data, then calls Show and reads Buffer, or wraps
 * DrawGeometry in Feedback. Loading comes before the settings of the data, because these live in
 * m_pCurrentData, which is null after a failed load. The cell mesh has to match the quads pixel
 * for pixel, while merged rows have to match the unmerged ones only closely.
 */
#include "plot3d/COpenGL3D.h"
#include "platform/base/CException.h"
#include "tests/plot3d/PlotFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using plot3dtest::PlotFixture;
using plot3dtest::Primitives;

// Googletest builds a new fixture for each test, so switches such as m_bMergeRows and angles set
// on plot_ do not carry over to the next one.
class COpenGL3DTest : public PlotFixture {
protected:
    void SetUp() override
    {
        // The base goes first because hwnd_ comes from it. If the assertion after it fails, the
        // test body does not run, so no test draws without a context.
        PlotFixture::SetUp();
        ASSERT_TRUE(plot_.CreateContext(hwnd_));
    }
    // Paints one frame at the fixture's size. nRow is the row to highlight, -1 for none.
    void Show(int nRow = -1)
    {
        plot_.SetViewport(Width, Height);
        plot_.Render(nRow);
    }
    // Quads of the surface's geometry in each style.
    int Quads(int nStyle, int nRow = -1)
    {
        // Needs current data, and the style stays set on it after the count.
        plot_.m_pCurrentData->m_nDrawType = nStyle;
        return Feedback(plot_, [&] { plot_.DrawGeometry(nRow); }).Quads();
    }
    // Values run row by row, so row r, column c sits at r * nColumns + c. The z range is 0 to 10,
    // passed with its upper end first. Callers hand in temporary vectors, so the pointer is good
    // only during the call.
    void SetGrid(const std::vector<double>& values, int nRows, int nColumns)
    {
        plot_.SetSurfaceData(values.data(), static_cast<int>(values.size()), nRows, nColumns, 1.0, 0.0, 10.0, 0.0,
                             "Time", "Strokes", "Force");
    }

    COpenGL3D plot_;
};

TEST_F(COpenGL3DTest, TheTestSurfaceSpansItsHeightsAndLabelsItsLegendFromZeroToAHundred)
{
    ASSERT_TRUE(plot_.LoadSurfaceFileOfKind(nullptr, 'B'));
    const CPlotData& d = *plot_.m_pCurrentData;
    // 20 x 20 points, with heights stored as value / 100 - 0.5: the lowest value, 0, becomes -0.5
    // and the highest, 38, becomes -0.12.
    ASSERT_EQ(d.m_z.size(), 400U);
    EXPECT_FLOAT_EQ(*std::min_element(d.m_z.begin(), d.m_z.end()), -0.5F);
    EXPECT_FLOAT_EQ(*std::max_element(d.m_z.begin(), d.m_z.end()), 0.38F - 0.5F);
    EXPECT_EQ(d.m_strName, "Surfer Binary File");
    const std::vector<CString> labels = plot_.LegendLabels(d.m_ranges[CPlotData::RangeZMin],
                                                           d.m_ranges[CPlotData::RangeZMax]);
    // Eleven labels bound ten steps of 10, which puts 50.00 at index 5. Blanks pad the text to ten
    // characters, a width the legend's bitmap count in the last test relies on.
    ASSERT_EQ(labels.size(), 11U);
    EXPECT_EQ(labels.front(), "0.00      ");
    EXPECT_EQ(labels[5], "50.00     ");
    EXPECT_EQ(labels.back(), "100.00    ");
    // 19 x 19 cells in every style; the flat map and the solid as quads.
    EXPECT_EQ(Quads(CPlotData::DrawFlat), 361);
    EXPECT_EQ(Quads(CPlotData::DrawSolid), 361);
}

TEST_F(COpenGL3DTest, KindAReadsPastASurferTextHeaderAndShowsTheTestHeights)
{
    FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    std::fputs("DSAA\n3 2\n0.0 1.0\n0.0 2.0\n5.0 9.0\n5 6 7\n8 9 9\n", pFile);
    // The header announces 3 x 2 values, yet the 20 x 20 test surface comes out: index 21 is row
    // 1, column 1, with the value 2. The test still owns the file and closes it after the load.
    EXPECT_TRUE(plot_.LoadSurfaceFileOfKind(pFile, 'A'));
    std::fclose(pFile);
    const CPlotData& d = *plot_.m_pCurrentData;
    EXPECT_EQ(d.m_strName, "Surfer text File");
    EXPECT_EQ(d.m_nX, 20);
    EXPECT_EQ(d.m_nY, 20);
    EXPECT_FLOAT_EQ(d.m_z[21], 2.0F / 100.0F - 0.5F);
    // An unknown kind is reported by the return value, not by an exception.
    EXPECT_FALSE(plot_.LoadSurfaceFileOfKind(nullptr, 'C'));
}

TEST_F(COpenGL3DTest, ASingleRowOrColumnHasNoCellToDraw)
{
    // Cells lie between neighbouring points, (rows - 1) x (columns - 1) of them, so 1 x 5 points
    // give 0 x 4 = 0 cells.
    for (const auto& [nRows, nColumns] : {std::pair{1, 5}, std::pair{5, 1}}) {
        SetGrid(std::vector<double>(static_cast<std::size_t>(nRows * nColumns), 3.0), nRows, nColumns);
        for (int nStyle = 0; nStyle <= 2; ++nStyle)
            EXPECT_EQ(Feedback(plot_, [&] {
                          plot_.m_pCurrentData->m_nDrawType = nStyle;
                          plot_.DrawGeometry(-1);
                      }).polygons,
                      0)
                << nRows << " x " << nColumns << ", style " << nStyle;
        Show();  // and painting it does not fail
    }
}

TEST_F(COpenGL3DTest, CellsTouchingAMissingValueStayUndrawn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 3 x 3 points, 4 cells: a missing centre touches all of them, a missing
    // corner one; a flat z range leaves none.
    SetGrid({1, 2, 3, 4, nan, 6, 7, 8, 9}, 3, 3);
    EXPECT_EQ(Quads(CPlotData::DrawSolid), 0);
    SetGrid({nan, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 3);
    EXPECT_EQ(Quads(CPlotData::DrawSolid), 3);
    EXPECT_EQ(Quads(CPlotData::DrawFlat), 3);
    // Each cell draws its own four edges, so an edge shared by two cells counts twice: 3 cells
    // give 12 lines, though only 10 edges differ.
    EXPECT_EQ(Feedback(plot_, [&] {
                  plot_.m_pCurrentData->m_nDrawType = CPlotData::DrawGrid;
                  plot_.DrawGeometry(-1);
              }).lines,
              3 * 4);
    // Both ends of the z range are 4, which leaves no span to scale heights by. The vector dies
    // with this statement, before Quads draws.
    plot_.SetSurfaceData(std::vector<double>(9, 4.0).data(), 9, 3, 3, 1.0, 0.0, 4.0, 4.0, "", "", "");
    EXPECT_EQ(Quads(CPlotData::DrawSolid), 0);
}

TEST_F(COpenGL3DTest, TooFewValuesRaiseTheInvalidArgumentErrorAndLeaveNoCurrentData)
{
    const std::vector<double> values(5, 1.0);
    try {
        // 2 x 3 points need 6 values, one more than given.
        plot_.SetSurfaceData(values.data(), 5, 2, 3, 1.0, 0.0, 1.0, 0.0, "", "", "");
        ADD_FAILURE() << "no error";
    } catch (CInvalidArgException* e) {
        // The exception arrives as a pointer and is released through its own Delete, not through
        // the delete operator.
        e->Delete();
    }
    EXPECT_EQ(plot_.m_pCurrentData, nullptr);
    Show();  // the demo scene again
}

TEST_F(COpenGL3DTest, MoreStrokesThanASixteenBitCountKeepTheirRows)
{
    // 40000 does not fit a signed 16-bit integer, where it would wrap to -25536. Two columns are
    // the fewest that still form cells.
    const int nRows = 40000;
    SetGrid(std::vector<double>(static_cast<std::size_t>(nRows) * 2, 5.0), nRows, 2);
    const CPlotData& d = *plot_.m_pCurrentData;
    EXPECT_EQ(d.m_nY, nRows);
    EXPECT_EQ(d.m_y.size(), static_cast<std::size_t>(nRows));
    // The range keeps the plain row count, while the stored coordinates are scaled so that the
    // last one is 0.5.
    EXPECT_EQ(d.m_ranges[CPlotData::RangeYMax], 40000.0F);
    EXPECT_FLOAT_EQ(d.m_y.back(), 0.5F);
}

TEST_F(COpenGL3DTest, StoredRotationsFoldByOneTurnAFrameExceptOnTheFlatMap)
{
    plot_.LoadSurfaceFileOfKind(nullptr, 'B');
    CPlotData& d = *plot_.m_pCurrentData;
    // One Render takes off a single turn of 360 degrees: 725 becomes 365 and, in the next frame,
    // 5. A float holds these whole numbers exactly, so comparing with EXPECT_EQ works.
    for (int nStyle : {1, 2}) {
        d.m_nDrawType = nStyle;
        d.m_rotation[0] = 725.0F;
        d.m_rotation[2] = -725.0F;
        plot_.Render(-1);
        EXPECT_EQ(d.m_rotation[0], 365.0F) << "style " << nStyle;
        EXPECT_EQ(d.m_rotation[2], -365.0F);
        plot_.Render(-1);
        EXPECT_EQ(d.m_rotation[0], 5.0F);
        EXPECT_EQ(d.m_rotation[2], -5.0F);
    }
    d.m_nDrawType = 0;
    d.m_rotation[0] = 725.0F;
    plot_.Render(-1);
    EXPECT_EQ(d.m_rotation[0], 725.0F);
}

TEST_F(COpenGL3DTest, OnlyAHighlightedRowInsideTheGridIsInverted)
{
    plot_.LoadSurfaceFileOfKind(nullptr, 'B');
    plot_.m_pCurrentData->m_nDrawType = CPlotData::DrawSolid;
    Show(-1);
    const std::vector<unsigned> none = Buffer(plot_);
    // The surface has rows 0 to 19, so row 400 lies outside and must not change a pixel.
    Show(400);
    EXPECT_EQ(Buffer(plot_), none);
    Show(5);
    EXPECT_NE(Buffer(plot_), none);
    // The wireframe's highlight: a segment per cell of the row, none for
    // the last row, which has no cells of its own.
    plot_.m_pCurrentData->m_nDrawType = CPlotData::DrawGrid;
    // The plain wireframe is the baseline, so the checks see just the lines that the highlight
    // adds.
    const int nPlain = Feedback(plot_, [&] { plot_.DrawGeometry(-1); }).lines;
    EXPECT_EQ(Feedback(plot_, [&] { plot_.DrawGeometry(5); }).lines, nPlain + 19 * 2);
    EXPECT_EQ(Feedback(plot_, [&] { plot_.DrawGeometry(19); }).lines, nPlain);
}

TEST_F(COpenGL3DTest, TurningReplaysTheSceneWhileChangedSettingsRebuildIt)
{
    plot_.LoadSurfaceFileOfKind(nullptr, 'B');
    CPlotData& d = *plot_.m_pCurrentData;
    d.m_nDrawType = CPlotData::DrawSolid;
    Show();
    const std::vector<unsigned> first = Buffer(plot_);
    d.m_rotation[2] = 30.0F;
    // The picture follows m_savedRotation: setting it back to 0 below restores the first frame
    // although d.m_rotation[2] is still 30.
    plot_.m_savedRotation[2] = 30.0F;
    Show();
    EXPECT_NE(Buffer(plot_), first);
    plot_.m_savedRotation[2] = 0.0F;
    Show();
    EXPECT_EQ(Buffer(plot_), first);
    // A colour changed in place (as the side panel does) shows at once.
    d.m_gradientMax[1] = 1.0F;
    // No call tells the plot of the new colour, so Render has to notice it by itself; replaying
    // the scene recorded before would show the old one.
    Show();
    EXPECT_NE(Buffer(plot_), first);
    d.m_gradientMax[1] = 0.0F;
    Show();
    EXPECT_EQ(Buffer(plot_), first);
}

TEST_F(COpenGL3DTest, TheCellMeshDrawsThePixelsOfTheQuads)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A ride-like grid: many more rows than pixels, relief, columns without
    // a sample at the rows' ends and at the walls; and the same with peaks
    // above the z range (0 ... 10), whose corners keep the colour before.
    std::vector<double> ride;
    std::vector<double> peaks;
    const int nRows = 900;
    const int nColumns = 40;
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns; ++c) {
            // Rows end before column 30 + r % 7: row 0 lacks columns 30 to 39, row 6 only 36 to
            // 39. Rows 3, 53, 103 and so on also lack column 0, at the wall.
            const bool bMissing = c >= 30 + r % 7 || (c == 0 && r % 50 == 3);
            const double v = bMissing ? nan : 5.0 + 4.0 * std::sin(c * 0.3 + r * 0.05);
            ride.push_back(v);
            // The ride stays between 1 and 9; 3 more lifts some points above 10, and a missing
            // value stays missing. The peaks' first point is 5 + 3 = 8, inside the range, which
            // matters because a first corner without a colour of its own leaves the mesh empty.
            peaks.push_back((r / 10 + c) % 9 == 0 ? v + 3.0 : v);
        }
    struct Case {
        const char* what;
        const std::vector<double>* pGrid;
        int nStyle;
        float fTurn;
        int nRow;
        bool bWalls;
        // Most triangles hold no pixel centre and stay unsent.
        bool bMostUnsent;
    };
    const Case cases[] = {
        {"test surface, flat", nullptr, CPlotData::DrawFlat, 0.0F, -1, false, false},
        {"test surface, solid, highlighted row", nullptr, CPlotData::DrawSolid, 30.0F, 5, false, false},
        {"ride, flat", &ride, CPlotData::DrawFlat, 0.0F, -1, false, true},
        {"ride, solid", &ride, CPlotData::DrawSolid, 0.0F, -1, false, false},
        {"ride, solid, turned, walls and base", &ride, CPlotData::DrawSolid, 47.0F, -1, true, false},
        {"ride, solid, turned on end, highlighted row", &ride, CPlotData::DrawSolid, 90.0F, 400, true, false},
        {"peaks, flat", &peaks, CPlotData::DrawFlat, 0.0F, -1, false, true},
        {"peaks, solid, turned, walls and base, highlighted row", &peaks, CPlotData::DrawSolid, 47.0F, 300, true,
         false},
    };
    // Every row of the mesh, as the quads draw them.
    plot_.m_bMergeRows = FALSE;
    for (const Case& c : cases) {
        if (c.pGrid != nullptr)
            SetGrid(*c.pGrid, nRows, nColumns);
        else
            plot_.LoadSurfaceFileOfKind(nullptr, 'B');
        CPlotData& d = *plot_.m_pCurrentData;
        d.m_nDrawType = c.nStyle;
        d.m_bSide = d.m_bBase = c.bWalls;
        plot_.m_savedRotation[2] = c.fTurn;
        // Data, view and row stay the same for both frames and only this switch differs, so any
        // unequal pixel comes from the mesh.
        plot_.m_bCellMesh = FALSE;
        Show(c.nRow);
        const std::vector<unsigned> quads = Buffer(plot_);
        plot_.m_bCellMesh = TRUE;
        Show(c.nRow);
        EXPECT_EQ(Buffer(plot_), quads) << c.what;
        // An empty mesh would mean that the quads were drawn twice and that the comparison above
        // proved nothing.
        EXPECT_GT(plot_.CellMesh().Triangles(), 0U) << c.what;
        if (c.bMostUnsent) {
            // LastSent belongs to the latest draw, Triangles to the whole mesh; fewer than half
            // may be sent.
            EXPECT_LT(plot_.CellMesh().LastSent() * 2, plot_.CellMesh().Triangles()) << c.what;
        }
    }
}

TEST_F(COpenGL3DTest, AValueNoColourBinHoldsKeepsTheColourBeforeIt)
{
    // 12 lies above the z range: its corner keeps the colour before it. In
    // the first cell's first corner that is the scene's, which only the
    // quads give it; further on the mesh draws what the quads draw.
    SetGrid({12, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 3);
    plot_.m_pCurrentData->m_nDrawType = CPlotData::DrawSolid;
    Show();
    // No triangles means that the mesh was given up; the quads still draw all 2 x 2 cells.
    EXPECT_EQ(plot_.CellMesh().Triangles(), 0U);
    EXPECT_EQ(Quads(CPlotData::DrawSolid), 4);
    SetGrid({1, 2, 3, 4, 12, 6, 7, 8, 9}, 3, 3);
    CPlotData& d = *plot_.m_pCurrentData;
    d.m_nDrawType = CPlotData::DrawSolid;
    plot_.m_savedRotation[0] = -30.0F;
    plot_.m_bCellMesh = FALSE;
    Show();
    const std::vector<unsigned> quads = Buffer(plot_);
    // Drawing also leaves a current colour in OpenGL, which whatever is drawn next without its own
    // colour takes over. The mesh therefore has to end on the same colour as the quads.
    const std::array<float, 3> color = CurrentColor(plot_);
    plot_.m_bCellMesh = TRUE;
    Show();
    // Four cells of two triangles each; the value 12 in the middle touches all of them.
    EXPECT_EQ(plot_.CellMesh().Triangles(), 8U);
    EXPECT_EQ(Buffer(plot_), quads);
    EXPECT_EQ(CurrentColor(plot_), color);
}

TEST_F(COpenGL3DTest, MergedRowsOfAStrokeSurfaceLookLikeEveryRow)
{
    // Strokes much thinner than a pixel, each a little unlike the last,
    // shorter ones ending in missing columns, a hole of 40 strokes, and
    // peaks above the z range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int nRows = 3000;
    const int nColumns = 40;
    std::vector<double> strokes;
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns; ++c) {
            // Noise from -0.5 to 0.499 that is the same in every run: row 1, column 0 gives 7919 %
            // 1000 = 919, hence 0.419.
            const double dNoise = ((r * 7919 + c * 104729) % 1000) / 1000.0 - 0.5;
            // Strokes end before column 32 to 39, so the last column is missing throughout. The
            // hole takes columns 10 to 19 of rows 1500 to 1539.
            const bool bMissing = c >= 32 + (r * 13) % 8 || (r >= 1500 && r < 1540 && c >= 10 && c < 20);
            // Every 97th stroke, from row 0 on, is raised by 2, which takes its highest columns
            // past 10. The first point is 5 - 0.5 + 2 = 6.5, inside the range, so the mesh has a
            // colour to start from.
            strokes.push_back(bMissing ? nan : 5.0 + 4.5 * std::sin(c * 0.2) + dNoise + (r % 97 == 0 ? 2.0 : 0.0));
        }
    const auto background = [](unsigned p) { return p == 0x000080U; };
    const auto channel = [](unsigned p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    // The largest difference among the three colour channels: 0x000080 against 0x102080 differs by
    // 16, 32 and 0, which gives 32.
    const auto channelGap = [&](unsigned a, unsigned b) {
        int gap = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            gap = std::max(gap, std::abs(channel(a, shift) - channel(b, shift)));
        return gap;
    };
    struct Case {
        const char* what;
        float fTilt;
        float fTurn;
        int nRow;
    };
    const Case cases[] = {
        {"from the front", -70.0F, 0.0F, -1},
        // The highlight, on the front stroke, shows as on every row.
        {"from the front, a highlighted stroke", -70.0F, 0.0F, 2},
        {"turned", -60.0F, 40.0F, -1},
        {"from above", -10.0F, 20.0F, -1},
    };
    for (const Case& c : cases) {
        SetGrid(strokes, nRows, nColumns);
        CPlotData& d = *plot_.m_pCurrentData;
        d.m_nDrawType = CPlotData::DrawSolid;
        plot_.m_savedRotation[0] = c.fTilt;
        plot_.m_savedRotation[2] = c.fTurn;
        plot_.m_bMergeRows = FALSE;
        Show(-1);
        // A frame without highlight, needed to find the pixels that the highlight changes.
        const std::vector<unsigned> plain = Buffer(plot_);
        Show(c.nRow);
        const std::vector<unsigned> every = Buffer(plot_);
        plot_.m_bMergeRows = TRUE;
        Show(c.nRow);
        const std::vector<unsigned> merged = Buffer(plot_);
        ASSERT_EQ(merged.size(), every.size());
        // Shows that rows really were merged, without which the frames would agree for no good
        // reason. The counts belong to the latest draw, so they must be read before another Show.
        EXPECT_GE(plot_.CellMesh().LastRowsPerCell(), 4) << c.what;
        EXPECT_LT(plot_.CellMesh().LastSent() * 3, plot_.CellMesh().Triangles()) << c.what;

        if (c.nRow >= 0) {
            std::size_t nLit = 0;
            std::size_t nKept = 0;
            for (std::size_t i = 0; i < every.size(); ++i)
                if (every[i] != plain[i]) {
                    ++nLit;
                    nKept += merged[i] == every[i] ? 1 : 0;
                }
            // The highlight has to change more than 50 pixels, and over nine tenths of them must
            // look the same when merged: of 100, at least 91. Multiplying both sides keeps the
            // ratio in integers.
            EXPECT_GT(nLit, 50U) << c.what;
            EXPECT_GT(nKept * 10, nLit * 9) << c.what;
            continue;
        }
        // Few pixels change between surface and background, or by more
        // than a shade; no 8 x 8 block changes its mean by more than a
        // quarter of a channel's range.
        std::size_t nOutline = 0;
        std::size_t nShade = 0;
        for (std::size_t i = 0; i < every.size(); ++i) {
            nOutline += background(every[i]) != background(merged[i]) ? 1 : 0;
            nShade += channelGap(every[i], merged[i]) > 32 ? 1 : 0;
        }
        // Fewer than 5 pixels in 1000 may switch between surface and background, and fewer than 2
        // in 100 may differ by more than 32 in a channel.
        EXPECT_LT(nOutline * 1000, every.size() * 5) << c.what;
        EXPECT_LT(nShade * 100, every.size() * 2) << c.what;
        int nWorstBlock = 0;
        // Differences are summed with their sign, so scattered noise cancels out within a block
        // while a shift of the whole block remains. Width and Height must be multiples of 8, or
        // the last blocks would index past the buffer.
        for (int by = 0; by < Height; by += 8)
            for (int bx = 0; bx < Width; bx += 8)
                for (int shift = 0; shift <= 16; shift += 8) {
                    int nSum = 0;
                    for (int y = by; y < by + 8; ++y)
                        for (int x = bx; x < bx + 8; ++x) {
                            const std::size_t i = static_cast<std::size_t>(y) * Width + x;
                            nSum += channel(every[i], shift) - channel(merged[i], shift);
                        }
                    nWorstBlock = std::max(nWorstBlock, std::abs(nSum) / 64);
                }
        EXPECT_LE(nWorstBlock, 64) << c.what;
    }
}

TEST_F(COpenGL3DTest, ScreenshotsOfTheTestSurfaceInItsThreeStylesAndWithItsLegend)
{
    plot_.LoadSurfaceFileOfKind(nullptr, 'B');
    CPlotData& d = *plot_.m_pCurrentData;
    const char* files[] = {"surface-flat.png", "surface-grid.png", "surface-solid.png"};
    // The style number also picks the file name, so the names must stay in the order flat, grid,
    // solid. Walls and base are switched on for the solid alone.
    for (int nStyle = 0; nStyle <= 2; ++nStyle) {
        d.m_nDrawType = nStyle;
        d.m_bSide = d.m_bBase = nStyle == 2;
        Show();
        EXPECT_EQ(WindowPixel(1, 1), (std::array<int, 3>{0, 0, 128}));
        EXPECT_TRUE(display_->Screenshot(hwnd_, ScreenshotPath("plot3d", files[nStyle]).c_str()));
    }
    d.m_bLegend = TRUE;
    plot_.SetViewport(Width, Height);
    // DrawOverlay is called directly here, without Render, so the matrix is pushed and popped
    // around it to leave the stack as it was.
    const Primitives legend = Feedback(
        plot_,
        [&] {
            plot_.GL().PushMatrix();
            plot_.DrawOverlay();
            plot_.GL().PopMatrix();
        },
        false);
    EXPECT_EQ(legend.polygons, 10 * 2);
    EXPECT_EQ(legend.bitmaps, 11 * 10);  // 11 labels of 10 characters
    // The loop left the solid style with walls and base set, so the last picture shows these
    // together with the legend.
    Show();
    EXPECT_TRUE(display_->Screenshot(hwnd_, ScreenshotPath("plot3d", "surface-legend.png").c_str()));
}

}  // namespace
