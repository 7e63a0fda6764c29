/*
 * Turns a grid of heights into one record scaled to a box around the origin, and draws that record
 * through the base class's GL state and display lists. The loaders fill the first record and then
 * make it current, which drawing needs because it reads the current record unchecked. DrawScene
 * places the view, gathers what the geometry depends on into a key, and replays lists while that
 * key holds. The cells of the flat map and the solid normally come from an indexed mesh drawn
 * between two lists; where no mesh can be made, the same cells go into one list as quads.
 */
#include "plot3d/COpenGL3D.h"

#include "platform/base/CException.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

COpenGL3D::COpenGL3D()
{
    // One record exists from the start, since AllocateGrid, SetSurfaceData and DrawAxes take the
    // front of this vector without testing for an empty one.
    m_dataSets.push_back(std::make_unique<CPlotData>());
    m_nColorSource = 0;
}

COpenGL3D::~COpenGL3D()
{
    // The base's destructor releases the context; the records go first.
    SetCurrent(nullptr);
}

void COpenGL3D::SetCurrent(CPlotData* pData)
{
    m_pCurrentData = pData;
    m_pCurrentDataSet = pData;
    DataChanged();
}

// Sizes the first record and fills it with zeros. Heights lie row by row, so row r, column c is at
// r * nX + c: a grid of 3 columns and 2 rows has 3 x, 2 y and 6 z values. A negative size gives
// empty arrays. The record is not made current here.
void COpenGL3D::AllocateGrid(int nX, int nY, int nKind)
{
    CPlotData& d = *m_dataSets.front();
    d.m_nGridKind = nKind;
    d.m_nX = nX;
    d.m_nY = nY;
    d.ClearGrid();
    // Each factor is widened before the product: 50000 by 50000 points would not fit an int.
    const std::size_t nCells = static_cast<std::size_t>(std::max(0, nX)) * static_cast<std::size_t>(std::max(0, nY));
    d.m_x.assign(static_cast<std::size_t>(std::max(0, nX)), 0.0F);
    d.m_y.assign(static_cast<std::size_t>(std::max(0, nY)), 0.0F);
    d.m_z.assign(nCells, 0.0F);
    if (nKind == 1)
        d.m_w.assign(nCells, 0.0F);
    DataChanged();
}

// Copies the values, then scales them so that dZMin lands on -h and dZMax on 1 - h. With a range
// of 10 to 30, a height of 15 becomes 0.25 - h. Heights outside the range are not clamped. Note
// that each maximum comes before its minimum in the parameters.
void COpenGL3D::SetSurfaceData(const double* pValues, int nValues, int nRows, int nColumns, double dXMax,
                               double dXMin, double dZMax, double dZMin, const CString& strCaptionX,
                               const CString& strCaptionY, const CString& strCaptionZ)
{
    m_nColorSource = 0;
    m_strCaptionX = strCaptionX;
    m_strCaptionY = strCaptionY;
    m_strCaptionZ = strCaptionZ;
    // No record is current while the grid is rebuilt, so an exception from the copy below leaves
    // none current rather than a half-filled one.
    SetCurrent(nullptr);
    AllocateGrid(nColumns, nRows, 0);
    CPlotData& d = *m_dataSets.front();
    // The ranges keep the caller's units, as the tick labels and the legend print them; only the
    // arrays are scaled.
    d.m_ranges[CPlotData::RangeXMin] = static_cast<float>(dXMin);
    d.m_ranges[CPlotData::RangeXMax] = static_cast<float>(dXMax);
    d.m_ranges[CPlotData::RangeYMin] = 0.0F;
    d.m_ranges[CPlotData::RangeYMax] = static_cast<float>(nRows);
    d.m_ranges[CPlotData::RangeZMin] = static_cast<float>(dZMin);
    d.m_ranges[CPlotData::RangeZMax] = static_cast<float>(dZMax);
    d.m_strName = "Surfer Binary File";
    const std::size_t nCount = d.m_z.size();
    // The size is tested value by value, so values before the missing one are already copied when
    // the exception is thrown. An empty grid never enters the loop and accepts a null pointer;
    // surplus values are ignored.
    for (std::size_t i = 0; i < nCount; ++i) {
        if (pValues == nullptr || i >= static_cast<std::size_t>(std::max(0, nValues)))
            throw new CInvalidArgException();
        d.m_z[i] = static_cast<float>(pValues[i]);
    }
    // Columns are spread evenly whatever their real distance: 5 columns lie at 0, 0.25, 0.5, 0.75
    // and 1, each less h. Rows are treated alike.
    for (int c = 0; c < nColumns; ++c)
        d.m_x[static_cast<std::size_t>(c)] = static_cast<float>(c) / static_cast<float>(nColumns - 1) - h;
    for (int r = 0; r < nRows; ++r)
        d.m_y[static_cast<std::size_t>(r)] = static_cast<float>(r) / static_cast<float>(nRows - 1) - h;
    const float fMin = static_cast<float>(dZMin);
    const float fSpan = static_cast<float>(dZMax) - fMin;
    // A NaN height stays NaN through this step, and CellDrawable later leaves a hole there.
    for (float& z : d.m_z)
        z = (z - fMin) / fSpan - h;
    SetCurrent(&d);
}

// Kind 'A' with a null stream is refused like an unknown kind, and the current record then stays
// as it was. The stream is not closed here.
BOOL COpenGL3D::LoadSurfaceFileOfKind(FILE* pFile, char cKind)
{
    m_nColorSource = 0;
    if (cKind == 'B')
        BuildTestSurface();
    else if (cKind == 'A' && pFile != nullptr)
        ReadSurferTextHeader(pFile);
    else
        return FALSE;
    // The record becomes current after its heights are in place; AllocateGrid had reported the
    // change while they were still zero.
    SetCurrent(m_dataSets.front().get());
    return TRUE;
}

namespace {

// The test heights: row r, column c at r + c of a 0 ... 100 range.
void FillTestHeights(CPlotData& d, float h)
{
    // Steps over the axes in pairs, which relies on each maximum following its minimum directly in
    // the range array.
    for (int i = CPlotData::RangeXMin; i <= CPlotData::RangeZMax; i += 2) {
        d.m_ranges[i] = 0.0F;
        d.m_ranges[i + 1] = 100.0F;
    }
    // The loops write 20 by 20 points without looking at the array sizes, so AllocateGrid(20, 20,
    // 0) must come first. The highest point, row 19, column 19, gets 38 / 100 - h and so stays
    // well below the top of the range.
    for (int r = 0; r < 20; ++r) {
        d.m_y[static_cast<std::size_t>(r)] = static_cast<float>(r) / 19.0F - h;
        for (int c = 0; c < 20; ++c)
            d.m_z[static_cast<std::size_t>(r * 20 + c)] = static_cast<float>(r + c) / 100.0F - h;
    }
    for (int c = 0; c < 20; ++c)
        d.m_x[static_cast<std::size_t>(c)] = static_cast<float>(c) / 19.0F - h;
}

}  // namespace

void COpenGL3D::BuildTestSurface()
{
    AllocateGrid(20, 20, 0);
    CPlotData& d = *m_dataSets.front();
    d.m_strName = "Surfer Binary File";
    FillTestHeights(d, h);
}

void COpenGL3D::ReadSurferTextHeader(FILE* pFile)
{
    // The header is read past and not used: the test heights are shown.
    std::rewind(pFile);
    char line[100];
    // At most 99 characters of the first line are taken. Whatever fails to parse just ends the
    // reading: no error is reported, and the grid below is built either way.
    if (std::fgets(line, sizeof line, pFile) != nullptr) {
        int nx = 0;
        int ny = 0;
        float a = 0.0F;
        float b = 0.0F;
        if (std::fscanf(pFile, "%d%d\n", &nx, &ny) == 2)
            for (int i = 0; i < 3 && std::fscanf(pFile, "%f%f\n", &a, &b) == 2; ++i) {
            }
    }
    AllocateGrid(20, 20, 0);
    CPlotData& d = *m_dataSets.front();
    d.m_strName = "Surfer text File";
    FillTestHeights(d, h);
}

// A cell needs all four corners finite, so one NaN or infinite point removes up to four cells. The
// caller must keep r + 1 and c + 1 inside the grid.
bool COpenGL3D::CellDrawable(const CPlotData& d, int r, int c) const
{
    const auto at = [&](int rr, int cc) { return d.m_z[static_cast<std::size_t>(rr) * d.m_nX + cc]; };
    return std::isfinite(at(r, c)) && std::isfinite(at(r, c + 1)) && std::isfinite(at(r + 1, c)) &&
           std::isfinite(at(r + 1, c + 1));
}

// Source 1 colours by the separate m_w values, falling back to the height where that array is too
// short, as it is for grids of a kind other than 1.
float COpenGL3D::ColorValue(const CPlotData& d, int r, int c) const
{
    const std::size_t i = static_cast<std::size_t>(r) * d.m_nX + c;
    return m_nColorSource == 1 && i < d.m_w.size() ? d.m_w[i] : d.m_z[i];
}

// Needs a current record. GL applies the matrix calls to a vertex in reverse order: scaled first,
// then turned, then moved, so panning is not affected by the rotation or the scale.
void COpenGL3D::DrawScene(int nRow)
{
    CPlotData& d = *m_pCurrentData;
    GL().Translatef(d.m_translation[0], d.m_translation[1], d.m_translation[2]);
    // The flat map keeps a z scale of 0 and skips the rotation, so everything falls on one plane
    // seen straight on.
    float fScaleZ = 0.0F;
    if (d.m_nDrawType != CPlotData::DrawFlat) {
        RotateAndFold(d);
        fScaleZ = d.m_fScaleZ;
    }
    GL().Scalef(d.m_fScaleX, d.m_fScaleY, fScaleZ);
    FrameOrtho(d);
    DrawFrame(d);

    // Everything the list holds goes into its key: a change of any of it
    // compiles the list anew, turning and panning do not.
    std::vector<unsigned char> key = ColorKey(d);
    AppendKey(key, nRow);
    AppendKey(key, d.m_nDrawType);
    AppendKey(key, d.m_borderColor);
    AppendKey(key, d.m_markerColor);
    AppendKey(key, d.m_bSide);
    AppendKey(key, d.m_bBase);
    AppendKey(key, d.m_bMarkers);
    AppendKey(key, d.m_bMarkerLabels);
    AppendKey(key, d.m_bMarkerStems);
    AppendKey(key, d.m_markers.size());
    // The cells go between the list of what comes before them and the list
    // of what follows, so that each frame sends only those it can see.
    const bool bMesh = (d.m_nDrawType == CPlotData::DrawFlat || d.m_nDrawType == CPlotData::DrawSolid) &&
                       m_bCellMesh && PrepareCellMesh(nRow, d.m_nDrawType == CPlotData::DrawFlat);
    // List 0 holds only the markers when the mesh is used and the whole scene otherwise, so the
    // key has to tell the two apart.
    AppendKey(key, bMesh);
    if (bMesh) {
        if (d.m_bMarkers)
            CallSceneList(0, key, [this] { DrawMarkers(); });
        // The mesh is drawn outside the lists, in the same place the quads would have: after the
        // markers and before border, walls and base. The order matters because GL's current colour
        // carries over from one step to the next.
        m_cells.Draw(GL());
        CallSceneList(1, key, [this] { DrawAfterCells(); });
    } else
        CallSceneList(0, key, [this, nRow] { DrawGeometry(nRow); });

    if (d.m_bLegend)
        DrawOverlay();
}

// The whole scene for one list, used when no mesh is drawn. DrawFlat adds its own border, while
// the solid needs DrawAfterCells called for its walls and base.
void COpenGL3D::DrawGeometry(int nRow)
{
    const CPlotData& d = *m_pCurrentData;
    if (d.m_bMarkers)
        DrawMarkers();
    switch (d.m_nDrawType) {
    case CPlotData::DrawFlat: DrawFlat(nRow); break;
    case CPlotData::DrawGrid: DrawWireframe(nRow); break;
    case CPlotData::DrawSolid:
        DrawSolid(nRow);
        DrawAfterCells();
        break;
    default: break;
    }
}

void COpenGL3D::DrawAfterCells()
{
    const CPlotData& d = *m_pCurrentData;
    if (d.m_nDrawType == CPlotData::DrawFlat) {
        DrawFlatBorder();
        return;
    }
    if (d.m_bSide)
        DrawWalls();
    if (d.m_bBase)
        DrawBasePlane();
}

// Within a scene list this reaches the quads even with m_bCellMesh set: DrawScene has already had
// the mesh refused, and the same key returns that stored refusal.
void COpenGL3D::DrawCells(int nRow, bool bFloor)
{
    if (m_bCellMesh && PrepareCellMesh(nRow, bFloor))
        m_cells.Draw(GL());
    else
        DrawCellQuads(nRow, bFloor);
}

// Rebuilds the mesh when its key changes, in three steps: grid points with their colours, two
// triangles for each drawable cell, then coarser levels of merged rows for the solid. Points on
// the floor still take their colour from the data.
bool COpenGL3D::PrepareCellMesh(int nRow, bool bFloor)
{
    const CPlotData& d = *m_pCurrentData;
    std::vector<unsigned char> key = ColorKey(d);
    AppendKey(key, nRow);
    AppendKey(key, bFloor);
    AppendKey(key, m_bMergeRows);
    if (key == m_cellKey)
        return m_bCellMeshDrawable;
    // The key is stored before the work starts and the flag stays false until the end, so a
    // refusal is remembered too and is not worked out again in each frame.
    m_cellKey = key;
    m_cells.Clear();
    m_bCellMeshDrawable = false;
    const int nx = d.m_nX;
    const int ny = d.m_nY;
    const std::size_t nPoints = static_cast<std::size_t>(std::max(0, nx)) * static_cast<std::size_t>(std::max(0, ny));
    if (d.m_z.size() < nPoints || d.m_x.size() < static_cast<std::size_t>(std::max(0, nx)) ||
        d.m_y.size() < static_cast<std::size_t>(std::max(0, ny)))
        return false;
    // The first nPoints points are the grid's own, in row order, so a point's index equals its
    // place in m_z. Extra points are appended behind them and must never shift them.
    std::vector<float> points(nPoints * 3);
    for (int r = 0; r < ny; ++r)
        for (int c = 0; c < nx; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * nx + c;
            points[i * 3] = d.m_x[static_cast<std::size_t>(c)];
            points[i * 3 + 1] = d.m_y[static_cast<std::size_t>(r)];
            points[i * 3 + 2] = bFloor ? -h : d.m_z[i];
        }
    std::vector<float> colors(nPoints * 3, 0.0F);
    // 0 means the colour has not been asked for yet, 1 that the point has one, 2 that no colour
    // bin holds its value.
    std::vector<unsigned char> colored(nPoints, 0);
    std::vector<GLuint> triangles;
    // Each cell's first index, None for a cell not drawn.
    constexpr GLuint None = ~0U;
    const int nCellColumns = std::max(0, nx - 1);
    std::vector<GLuint> cellAt(static_cast<std::size_t>(nCellColumns) * static_cast<std::size_t>(std::max(0, ny - 1)),
                               None);
    // GL's colour as the quads leave it, corner by corner: a corner no
    // colour bin holds keeps it, so that corner gets a point of its own in
    // the colour before it.
    float last[3] = {};
    bool bLastKnown = false;
    for (int r = 0; r + 1 < ny; ++r)
        for (int c = 0; c + 1 < nx; ++c) {
            if (!CellDrawable(d, r, c))
                continue;
            // The quad's corners in the order the quads send them; Mesa
            // splits a quad 0 1 2 3 into the triangles 0 1 3 and 1 2 3.
            const int corners[4][2] = {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}};
            GLuint index[4];
            for (int k = 0; k < 4; ++k) {
                const int cc = corners[k][0];
                const int rr = corners[k][1];
                const std::size_t i = static_cast<std::size_t>(rr) * nx + cc;
                // Highlighting depends on the point's row alone, so all cells that share a point
                // agree on its colour and one query is enough.
                if (colored[i] == 0) {
                    if (ColorForValue(ColorValue(d, rr, cc), rr == nRow, &colors[i * 3]))
                        colored[i] = 1;
                    else
                        colored[i] = 2;
                }
                if (colored[i] == 2) {
                    // The colour the cells start in is the scene's: only the
                    // quads know it.
                    if (!bLastKnown)
                        return false;
                    index[k] = static_cast<GLuint>(points.size() / 3);
                    // The position is copied out first, because insert may not read from the
                    // vector it is growing.
                    const float at[3] = {points[i * 3], points[i * 3 + 1], points[i * 3 + 2]};
                    points.insert(points.end(), std::begin(at), std::end(at));
                    colors.insert(colors.end(), std::begin(last), std::end(last));
                } else {
                    index[k] = static_cast<GLuint>(i);
                    std::copy(&colors[i * 3], &colors[i * 3] + 3, last);
                    bLastKnown = true;
                }
            }
            const GLuint split[6] = {index[0], index[1], index[3], index[1], index[2], index[3]};
            // Records where the cell's six indices begin: the third drawn cell gets 12. MergedRows
            // finds the corners of a cell through this.
            cellAt[static_cast<std::size_t>(r) * nCellColumns + c] = static_cast<GLuint>(triangles.size());
            triangles.insert(triangles.end(), std::begin(split), std::end(split));
        }
    // The solid's rows merged 2, 4, 8 ... at a time, for views where many
    // strokes fall on one pixel. The lowest strokes' sheet shows only at the
    // surface's underside and outline: it merges twice as many rows.
    std::vector<std::vector<GLuint>> levels;
    if (!bFloor && m_bMergeRows)
        for (int k = 2; k <= MaxMergedRows && k < ny; k *= 2) {
            std::vector<GLuint> level;
            // Each cell has 6 indices. The highest sheet needs about 1/k of them and the lowest
            // 1/(2k), together 3/(2k): 6000 indices at k = 4 give 1500 + 750 = 2250.
            level.reserve(3 * triangles.size() / (2 * static_cast<std::size_t>(k)) + 12);
            MergedRows(k, nRow, true, cellAt, triangles, colored, points, colors, level);
            MergedRows(2 * k, nRow, false, cellAt, triangles, colored, points, colors, level);
            levels.push_back(std::move(level));
        }
    // Must follow the MergedRows calls, which still append to the points and colours that are
    // moved away here.
    m_cells.Assign(std::move(points), std::move(colors), std::move(triangles), last);
    const float fRowStep =
        ny > 1 ? (d.m_y[static_cast<std::size_t>(ny - 1)] - d.m_y[0]) / static_cast<float>(ny - 1) : 0.0F;
    const float rowStep[3] = {0.0F, fRowStep, 0.0F};
    // Level i was built with k = 2 << i, so the row count passed along has to follow the loop
    // above: 2, 4, 8 and so on. The row step is the average distance between rows.
    for (std::size_t i = 0; i < levels.size(); ++i)
        m_cells.AddLevel(2 << i, std::move(levels[i]), rowStep);
    m_bCellMeshDrawable = true;
    return true;
}

// Cuts the cell rows into blocks, gives each inner bound between merged blocks a row of new points
// at extreme heights, then joins each column's drawn cells within a block into one quad. New
// points go to the shared arrays, the indices to level.
void COpenGL3D::MergedRows(int k, int nRow, bool bHighest, const std::vector<GLuint>& cellAt,
                           const std::vector<GLuint>& triangles, const std::vector<unsigned char>& colored,
                           std::vector<float>& points, std::vector<float>& colors, std::vector<GLuint>& level) const
{
    const CPlotData& d = *m_pCurrentData;
    const int nx = d.m_nX;
    const int ny = d.m_nY;
    const std::size_t nCellColumns = static_cast<std::size_t>(nx - 1);
    constexpr GLuint None = ~0U;
    // Blocks of up to k cell rows; the highlighted row's cells keep their
    // own rows.
    const auto single = [nRow](int r) { return nRow >= 0 && (r == nRow - 1 || r == nRow); };
    // Bounds are point rows. With 10 rows and k = 4 they are 0, 4, 8, 9; highlighting row 5 makes
    // them 0, 4, 5, 6, 9, since cell rows 4 and 5 stay single.
    std::vector<int> bounds{0};
    for (int r0 = 0; r0 + 1 < ny;) {
        int r1 = r0 + 1;
        if (!single(r0))
            while (r1 - r0 < k && r1 + 1 < ny && !single(r1))
                ++r1;
        bounds.push_back(r1);
        r0 = r1;
    }
    // Inner bounds between merged blocks take the highest (or lowest)
    // stroke of both blocks, so a stroke that stands out still shows. The
    // grid's edges and the highlight's rows keep their own points, as the
    // walls meet them.
    const std::size_t nBounds = bounds.size();
    const std::size_t nColumns = static_cast<std::size_t>(nx);
    // One entry for each bound and column. None means that the grid's own point is used there.
    std::vector<GLuint> sheet(nBounds * nColumns, None);
    for (std::size_t j = 1; j + 1 < nBounds; ++j) {
        if (single(bounds[j - 1]) || single(bounds[j]))
            continue;
        for (int c = 0; c < nx; ++c) {
            int rPick = -1;
            // The search covers both neighbouring blocks with their ends: for bounds 0, 4, 8 the
            // point at 4 looks at rows 0 to 8. On equal heights the first row wins.
            for (int r = bounds[j - 1]; r <= bounds[j + 1]; ++r) {
                const float z = d.m_z[static_cast<std::size_t>(r) * nx + c];
                if (!std::isfinite(z))
                    continue;
                const float zPick = rPick < 0 ? z : d.m_z[static_cast<std::size_t>(rPick) * nx + c];
                if (rPick < 0 || (bHighest ? z > zPick : z < zPick))
                    rPick = r;
            }
            if (rPick < 0)
                continue;
            const std::size_t i = static_cast<std::size_t>(rPick) * nx + c;
            float rgb[3] = {};
            // A point that no drawn cell touched has no colour yet and is coloured by its height;
            // if no bin holds that, it takes the colour for h.
            if (colored[i] == 1)
                std::copy(&colors[i * 3], &colors[i * 3] + 3, rgb);
            else if (!ColorForValue(d.m_z[i], false, rgb))
                ColorForValue(h, false, rgb);
            sheet[j * nColumns + static_cast<std::size_t>(c)] = static_cast<GLuint>(points.size() / 3);
            // Only the height comes from the picked row. The y is the bound's, so the blocks on
            // both sides share this point and meet without a gap.
            const float at[3] = {d.m_x[static_cast<std::size_t>(c)], d.m_y[static_cast<std::size_t>(bounds[j])],
                                 d.m_z[i]};
            points.insert(points.end(), std::begin(at), std::end(at));
            colors.insert(colors.end(), std::begin(rgb), std::end(rgb));
        }
    }
    for (std::size_t j = 0; j + 1 < nBounds; ++j)
        for (int c = 0; c + 1 < nx; ++c) {
            // Each run of drawn cells merges into one: holes stay as they
            // are, and a run's ends at a hole keep their own points.
            const auto first = [&](int r) { return cellAt[static_cast<std::size_t>(r) * nCellColumns + c]; };
            const auto at = [&](std::size_t jj, int dc) { return jj * nColumns + static_cast<std::size_t>(c + dc); };
            // A block's column may hold several runs with holes between them, and each run becomes
            // its own quad.
            for (int r = bounds[j]; r < bounds[j + 1];) {
                if (first(r) == None) {
                    ++r;
                    continue;
                }
                int rLast = r;
                while (rLast + 1 < bounds[j + 1] && first(rLast + 1) != None)
                    ++rLast;
                // A cell's triangles are corners 0 1 3 and 1 2 3.
                const GLuint* upper = &triangles[first(r)];
                const GLuint* lower = &triangles[first(rLast)];
                // In the index order 0 1 3 1 2 3, corner 2 is entry 4 and corner 3 is entry 2. The
                // first cell gives the lower-row corners, the last cell those at the other end.
                GLuint corner[4] = {upper[0], upper[1], lower[4], lower[2]};
                const auto bound = [&](std::size_t i, GLuint& own) {
                    if (sheet[i] != None)
                        own = sheet[i];
                };
                // Sheet points are used only where the run really reaches the block's bound; an
                // end at a hole keeps the corner taken from its cell.
                if (r == bounds[j]) {
                    bound(at(j, 0), corner[0]);
                    bound(at(j, 1), corner[1]);
                }
                if (rLast + 1 == bounds[j + 1]) {
                    bound(at(j + 1, 1), corner[2]);
                    bound(at(j + 1, 0), corner[3]);
                }
                // The lowest strokes' cells where every stroke has one
                // height: the highest strokes' cells draw them already.
                const auto sameHeight = [&](int dc) {
                    const float z = d.m_z[static_cast<std::size_t>(r) * nx + c + dc];
                    for (int rr = r + 1; rr <= rLast + 1; ++rr)
                        if (d.m_z[static_cast<std::size_t>(rr) * nx + c + dc] != z)
                            return false;
                    return true;
                };
                const bool bFlat = !bHighest && sameHeight(0) && sameHeight(1);
                r = rLast + 1;
                if (bFlat)
                    continue;
                const GLuint split[6] = {corner[0], corner[1], corner[3], corner[1], corner[2], corner[3]};
                level.insert(level.end(), std::begin(split), std::end(split));
            }
        }
}

void COpenGL3D::DrawFlat(int nRow)
{
    DrawCells(nRow, true);
    DrawFlatBorder();
}

// Five points close the square with a strip. The line width is GL state that outlives this method,
// so it goes back to 1 for later lines.
void COpenGL3D::DrawFlatBorder()
{
    const CPlotData& d = *m_pCurrentData;
    SetColor(d.m_borderColor);
    GL().LineWidth(2.0F);
    GL().Begin(GL_LINE_STRIP);
    GL().Vertex3f(-h, -h, -h);
    GL().Vertex3f(h, -h, -h);
    GL().Vertex3f(h, h, -h);
    GL().Vertex3f(-h, h, -h);
    GL().Vertex3f(-h, -h, -h);
    GL().End();
    GL().LineWidth(1.0F);
}

void COpenGL3D::DrawWireframe(int nRow)
{
    const CPlotData& d = *m_pCurrentData;
    const auto z = [&](int r, int c) { return d.m_z[static_cast<std::size_t>(r) * d.m_nX + c]; };
    // Each cell's loop as its four segments, all in one primitive run.
    GL().Begin(GL_LINES);
    for (int r = 0; r + 1 < d.m_nY; ++r)
        for (int c = 0; c + 1 < d.m_nX; ++c) {
            if (!CellDrawable(d, r, c))
                continue;
            const int corners[5][2] = {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}, {c, r}};
            // Segment i runs from corner i to i + 1, and the fifth corner repeats the first to
            // close the loop. That makes 8 vertices a cell, with inner edges sent twice.
            for (int i = 0; i < 4; ++i)
                for (int e = i; e <= i + 1; ++e) {
                    const auto& p = corners[e];
                    SetColorForValue(ColorValue(d, p[1], p[0]), false);
                    GL().Vertex3f(d.m_x[static_cast<std::size_t>(p[0])], d.m_y[static_cast<std::size_t>(p[1])],
                                  z(p[1], p[0]));
                }
        }
    GL().End();
    // The last row has no cells of its own: nothing to highlight there.
    if (nRow < 0 || nRow + 1 >= d.m_nY)
        return;
    for (int c = 0; c + 1 < d.m_nX; ++c) {
        if (!CellDrawable(d, nRow, c))
            continue;
        // Two points make a single stroke along the row. It is raised by h / 500 so that it does
        // not lie at the same depth as the grid line already drawn there.
        GL().Begin(GL_LINE_LOOP);
        for (int cc = c; cc <= c + 1; ++cc) {
            SetColorForValue(ColorValue(d, nRow, cc), true);
            GL().Vertex3f(d.m_x[static_cast<std::size_t>(cc)], d.m_y[static_cast<std::size_t>(nRow)],
                          z(nRow, cc) + h / 500.0F);
        }
        GL().End();
    }
}

void COpenGL3D::DrawSolid(int nRow)
{
    DrawCells(nRow, false);
}

// The reference for PrepareCellMesh: both must visit cells and corners in the same order, because
// a corner without a colour bin inherits the colour sent before it.
void COpenGL3D::DrawCellQuads(int nRow, bool bFloor)
{
    const CPlotData& d = *m_pCurrentData;
    // One quad a cell, all in one primitive run: the same quads as a run
    // each, which the display list replays in far fewer draws.
    GL().Begin(GL_QUADS);
    for (int r = 0; r + 1 < d.m_nY; ++r)
        for (int c = 0; c + 1 < d.m_nX; ++c) {
            if (!CellDrawable(d, r, c))
                continue;
            const int corners[4][2] = {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}};
            for (const auto& p : corners) {
                SetColorForValue(ColorValue(d, p[1], p[0]), p[1] == nRow);
                const float z = bFloor ? -h : d.m_z[static_cast<std::size_t>(p[1]) * d.m_nX + p[0]];
                GL().Vertex3f(d.m_x[static_cast<std::size_t>(p[0])], d.m_y[static_cast<std::size_t>(p[1])], z);
            }
        }
    GL().End();
}

// Builds the walls on the four sides from the heights of the outermost rows and columns; 20 by 20
// points give 76 quads. The list is kept because plain walls are passed over twice, once filled
// and once outlined.
void COpenGL3D::DrawWalls()
{
    const CPlotData& d = *m_pCurrentData;
    if (d.m_nX < 1 || d.m_nY < 1)
        return;
    const auto z = [&](int r, int c) { return d.m_z[static_cast<std::size_t>(r) * d.m_nX + c]; };
    const auto x = [&](int c) { return d.m_x[static_cast<std::size_t>(c)]; };
    const auto y = [&](int r) { return d.m_y[static_cast<std::size_t>(r)]; };
    // One wall quad: floor a, floor b, top b, top a.
    struct Quad {
        float v[4][3];
    };
    std::vector<Quad> walls;
    const int nx = d.m_nX;
    const int ny = d.m_nY;
    for (int c = 0; c + 1 < nx; ++c)
        walls.push_back({{{x(c), -h, -h}, {x(c + 1), -h, -h}, {x(c + 1), -h, z(0, c + 1)}, {x(c), -h, z(0, c)}}});
    for (int r = 0; r + 1 < ny; ++r)
        walls.push_back(
            {{{h, y(r), -h}, {h, y(r + 1), -h}, {h, y(r + 1), z(r + 1, nx - 1)}, {h, y(r), z(r, nx - 1)}}});
    for (int c = 0; c + 1 < nx; ++c)
        walls.push_back(
            {{{x(c), h, -h}, {x(c + 1), h, -h}, {x(c + 1), h, z(ny - 1, c + 1)}, {x(c), h, z(ny - 1, c)}}});
    for (int r = 0; r + 1 < ny; ++r)
        walls.push_back({{{-h, y(r), -h}, {-h, y(r + 1), -h}, {-h, y(r + 1), z(r + 1, 0)}, {-h, y(r), z(r, 0)}}});
    if (d.m_bGradient) {
        for (const Quad& q : walls) {
            GL().Begin(GL_QUADS);
            for (int i = 0; i < 4; ++i) {
                // The first two vertices stand on the floor and take its colour, the other two the
                // colour of their height. Gradient walls get no outline.
                SetColorForValue(i < 2 ? -h : q.v[i][2], false);
                GL().Vertex3f(q.v[i][0], q.v[i][1], q.v[i][2]);
            }
            GL().End();
        }
        return;
    }
    SetColor(d.m_borderColor);
    for (const Quad& q : walls) {
        GL().Begin(GL_QUADS);
        for (const auto& v : q.v)
            GL().Vertex3f(v[0], v[1], v[2]);
        GL().End();
    }
    // Outlines pushed outwards off the faces they outline.
    SetColor(d.m_backColor);
    const float o = m_fOutlineOffset;
    for (const Quad& q : walls) {
        GL().Begin(GL_LINE_LOOP);
        for (const auto& v : q.v) {
            float px = v[0];
            float py = v[1];
            // Equal y at both floor points marks a wall on a y side; otherwise it is on an x side.
            // The sign of the coordinate gives the outward direction: a wall at y = -h is outlined
            // at -h - o.
            if (q.v[0][1] == q.v[1][1])
                py += q.v[0][1] < 0 ? -o : o;
            else
                px += q.v[0][0] < 0 ? -o : o;
            GL().Vertex3f(px, py, v[2]);
        }
        GL().End();
    }
}

void COpenGL3D::DrawBasePlane()
{
    GL().Begin(GL_QUADS);
    // The plane takes the colour of the lowest scaled height, the same one gradient walls have at
    // their foot.
    SetColorForValue(-h, false);
    GL().Vertex3f(-h, -h, -h);
    GL().Vertex3f(h, -h, -h);
    GL().Vertex3f(h, h, -h);
    GL().Vertex3f(-h, h, -h);
    GL().End();
}

void COpenGL3D::DrawMarkers()
{
    const CPlotData& d = *m_pCurrentData;
    // Set even when there are no markers: GL keeps this colour, and the first cell corner without
    // a colour bin would show it.
    SetColor(d.m_markerColor);
    if (d.m_markers.empty())
        return;
    for (const CPlotMarker& m : d.m_markers) {
        if (d.m_nDrawType == CPlotData::DrawFlat) {
            if (d.m_bMarkerLabels) {
                GL().RasterPos3f(m.m_fX, m.m_fY, -0.99F * h);
                PrintString(m.m_strLabel);
            }
            continue;
        }
        // A marker's z of 0 puts the top at -h, 0.5 at 0.2 * h and 1 at 1.4 * h. Stems start
        // slightly above the floor.
        const float fTop = 2.4F * h * m.m_fZ - h;
        if (d.m_bMarkerStems) {
            GL().Begin(GL_LINES);
            GL().Vertex3f(m.m_fX, m.m_fY, -0.99F * h);
            GL().Vertex3f(m.m_fX, m.m_fY, fTop);
            GL().End();
        }
        if (d.m_bMarkerLabels) {
            GL().RasterPos3f(m.m_fX, m.m_fY, fTop);
            PrintString(m.m_strLabel);
        }
    }
}

void COpenGL3D::DrawBoxEdges()
{
    // The surface's box is 1.2 times as high as it is wide.
    DrawBoxSides(6.0F * h / 5.0F);
}

void COpenGL3D::DrawAxes()
{
    COpenGL::DrawAxes();
    const CPlotData& d = *m_dataSets.front();
    SetColor(m_pCurrentData->m_borderColor);
    const float o = -h - h / 6.0F;
    char text[64];
    // Labels stand at the minimum, middle and maximum of each axis, at -h, 0 and h: a range of 10
    // to 30 prints 10, 20 and 30. The maximum is read from the entry after nMin.
    for (int i = 0; i < 3; ++i) {
        const float t = static_cast<float>(i - 1) * h;
        const auto label = [&](int nMin, float x, float y, float z) {
            const double dValue = d.m_ranges[nMin] + i * 0.5 * (d.m_ranges[nMin + 1] - d.m_ranges[nMin]);
            std::snprintf(text, sizeof text, "%g", dValue);
            GL().RasterPos3f(x, y, z);
            PrintString(text);
        };
        label(CPlotData::RangeXMin, t, o, o);
        label(CPlotData::RangeYMin, o, t, o);
        label(CPlotData::RangeZMin, o, o, t);
    }
}

void COpenGL3D::DrawLegend(const RECT& rc)
{
    DrawRangeLegend(rc, m_pCurrentData->m_ranges[CPlotData::RangeZMin], m_pCurrentData->m_ranges[CPlotData::RangeZMax]);
}
