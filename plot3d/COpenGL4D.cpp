/*
 * Draws a block of values over an x, y, z grid, coloured by the value at each point, either whole
 * or opened up by cuts along the axes. DrawScene sets up the view and keeps the geometry in a
 * display list that is keyed by mode and cut positions. DrawVolume checks the record, turns the
 * mode into index boxes and planes, and hands these to the face and line helpers. All boxes are
 * given as inclusive point indices lo and hi, so a box with lo equal to hi has no thickness.
 */
#include "plot3d/COpenGL4D.h"

#include <algorithm>

// A view of the record for one DrawVolume call: point counts and coordinate arrays indexed by
// axis, so that one piece of code serves x, y and z. The pointers lead into the record's own
// vectors, which must not be resized meanwhile.
struct COpenGL4D::Grid {
    const CVolumeData& d;
    int n[3];
    const float* pos[3];
};

COpenGL4D::COpenGL4D()
{
    m_nColorSource = 2;
}

COpenGL4D::~COpenGL4D()
{
    m_pCurrentData = nullptr;
    m_pCurrentDataSet = nullptr;
}

// The row argument has no use here. A current data set is required, as it is read without a test.
// Other draw types than DrawVolume show just the frame and, if wanted, the legend.
void COpenGL4D::DrawScene(int)
{
    CVolumeData& d = *m_pCurrentDataSet;
    GL().Translatef(d.m_translation[0], d.m_translation[1], d.m_translation[2]);
    RotateAndFold(d);
    GL().Scalef(d.m_fScaleX, d.m_fScaleY, d.m_fScaleZ);
    FrameOrtho(d);
    DrawFrame(d);
    if (d.m_nDrawType == CPlotData::DrawVolume) {
        // Mode and cuts decide which faces the list holds, so a change of either compiles it anew;
        // turning, panning and scaling stay outside the key.
        std::vector<unsigned char> key = ColorKey(d);
        AppendKey(key, d.m_nMode);
        AppendKey(key, d.m_nCutX);
        AppendKey(key, d.m_nCutY);
        AppendKey(key, d.m_nCutZ);
        CallSceneList(key, [this] { DrawVolume(); });
    }
    if (d.m_bLegend)
        DrawOverlay();
}

void COpenGL4D::DrawBoxEdges()
{
    // The volume's box is a cube.
    DrawBoxSides(h);
}

void COpenGL4D::DrawLegend(const RECT& rc)
{
    DrawRangeLegend(rc, m_pCurrentData->m_ranges[CPlotData::RangeWMin],
                    m_pCurrentData->m_ranges[CPlotData::RangeWMax]);
}

// The x index runs fastest, then y, then z. With 4 by 3 by 2 points, (1, 2, 1) is at (1 * 3 + 2) *
// 4 + 1 = 21.
void COpenGL4D::Vertex(const Grid& g, int i, int j, int k)
{
    const std::size_t at = (static_cast<std::size_t>(k) * g.n[1] + j) * g.n[0] + i;
    SetColorForValue(g.d.m_w[at], false);
    GL().Vertex3f(g.pos[0][i], g.pos[1][j], g.pos[2][k]);
}

// Draws the grid plane at index n of nAxis, one quad a cell, between lo and hi of the other two
// axes. These follow in cyclic order: for nAxis 1, a is 2 and b is 0. An empty range draws
// nothing.
void COpenGL4D::DrawFace(const Grid& g, int nAxis, int n, const int lo[3], const int hi[3])
{
    const int a = (nAxis + 1) % 3;
    const int b = (nAxis + 2) % 3;
    int p[3];
    p[nAxis] = n;
    const auto put = [&](int u, int v) {
        p[a] = u;
        p[b] = v;
        Vertex(g, p[0], p[1], p[2]);
    };
    for (int u = lo[a]; u < hi[a]; ++u)
        for (int v = lo[b]; v < hi[b]; ++v) {
            GL().Begin(GL_QUADS);
            put(u, v);
            put(u + 1, v);
            put(u + 1, v + 1);
            put(u, v + 1);
            GL().End();
        }
}

void COpenGL4D::DrawBoxFaces(const Grid& g, const int lo[3], const int hi[3])
{
    for (int nAxis = 0; nAxis < 3; ++nAxis) {
        DrawFace(g, nAxis, lo[nAxis], lo, hi);
        DrawFace(g, nAxis, hi[nAxis], lo, hi);
    }
}

// Sets no colour of its own, and neither does Loop; DrawVolume calls outlineColor before using
// them.
void COpenGL4D::Line(const Grid& g, const int a[3], const int b[3])
{
    GL().Begin(GL_LINES);
    GL().Vertex3f(g.pos[0][a[0]], g.pos[1][a[1]], g.pos[2][a[2]]);
    GL().Vertex3f(g.pos[0][b[0]], g.pos[1][b[1]], g.pos[2][b[2]]);
    GL().End();
}

void COpenGL4D::Loop(const Grid& g, const int p[4][3])
{
    GL().Begin(GL_LINE_LOOP);
    for (int i = 0; i < 4; ++i)
        GL().Vertex3f(g.pos[0][p[i][0]], g.pos[1][p[i][1]], g.pos[2][p[i][2]]);
    GL().End();
}

// Mode 0 is the whole box, 1 to 8 cut a corner away, 9 to 14 keep a slab at one side, 15 keeps the
// middle, 16 shows three crossing planes and 17 to 24 keep a corner block. An unknown mode, an
// empty grid or arrays that are too short draw nothing.
void COpenGL4D::DrawVolume()
{
    const CVolumeData* pData = m_pCurrentDataSet;
    if (pData == nullptr)
        return;
    const CVolumeData& d = *pData;
    const int nMode = d.m_nMode;
    if (nMode < 0 || nMode > 24 || d.m_nX < 1 || d.m_nY < 1 || d.m_nZ < 1)
        return;
    const std::size_t nPoints = static_cast<std::size_t>(d.m_nX) * d.m_nY * d.m_nZ;
    if (d.m_x.size() < static_cast<std::size_t>(d.m_nX) || d.m_y.size() < static_cast<std::size_t>(d.m_nY) ||
        d.m_z.size() < static_cast<std::size_t>(d.m_nZ) || d.m_w.size() < nPoints)
        return;
    const Grid g{d, {d.m_nX, d.m_nY, d.m_nZ}, {d.m_x.data(), d.m_y.data(), d.m_z.data()}};
    const int N[3] = {d.m_nX - 1, d.m_nY - 1, d.m_nZ - 1};
    // Cuts outside the grid are taken at its nearest end.
    const int c[3] = {std::clamp(d.m_nCutX, 0, N[0]), std::clamp(d.m_nCutY, 0, N[1]), std::clamp(d.m_nCutZ, 0, N[2])};
    // The cut counted from the far end: with last index 10 and cut 3, m is 7.
    const int m[3] = {N[0] - c[0], N[1] - c[1], N[2] - c[2]};
    const int zero[3] = {0, 0, 0};

    if (nMode == 0) {
        DrawBoxFaces(g, zero, N);
        return;
    }
    // The inverse of the background, so a white background gets black outlines.
    const auto outlineColor = [&] {
        GL().Color3f(1.0F - d.m_backColor[0], 1.0F - d.m_backColor[1], 1.0F - d.m_backColor[2]);
    };
    // The loop around the face at index n of an axis of the box [lo, hi].
    const auto faceLoop = [&](int nAxis, int n, const int lo[3], const int hi[3]) {
        const int a = (nAxis + 1) % 3;
        const int b = (nAxis + 2) % 3;
        int p[4][3];
        const int uv[4][2] = {{lo[a], lo[b]}, {hi[a], lo[b]}, {hi[a], hi[b]}, {lo[a], hi[b]}};
        for (int i = 0; i < 4; ++i) {
            p[i][nAxis] = n;
            p[i][a] = uv[i][0];
            p[i][b] = uv[i][1];
        }
        Loop(g, p);
    };

    if (nMode >= 9 && nMode <= 14) {
        // Modes 9 and 10 work on y, 11 and 12 on x, 13 and 14 on z. Odd modes keep the low side,
        // even ones the high side, both c cells thick: with last index 10 and cut 3, 0 to 3 or 7
        // to 10.
        const int nAxis = nMode <= 10 ? 1 : nMode <= 12 ? 0 : 2;
        const bool bLow = nMode % 2 == 1;
        int lo[3] = {0, 0, 0};
        int hi[3] = {N[0], N[1], N[2]};
        if (bLow)
            hi[nAxis] = c[nAxis];
        else
            lo[nAxis] = m[nAxis];
        DrawBoxFaces(g, lo, hi);
        outlineColor();
        faceLoop(nAxis, bLow ? c[nAxis] : m[nAxis], lo, hi);
        return;
    }
    if (nMode == 15) {
        int lo[3];
        int hi[3];
        // The box lies between the cut and its mirror, whichever is lower: cut 3 of 10 gives 3 to
        // 7, cut 8 gives 2 to 8. Two loops and four lines then make its twelve edges.
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(c[i], m[i]);
            hi[i] = std::max(c[i], m[i]);
        }
        DrawBoxFaces(g, lo, hi);
        outlineColor();
        faceLoop(0, lo[0], lo, hi);
        faceLoop(0, hi[0], lo, hi);
        const int yz[4][2] = {{lo[1], lo[2]}, {hi[1], lo[2]}, {hi[1], hi[2]}, {lo[1], hi[2]}};
        for (const auto& e : yz) {
            const int a[3] = {lo[0], e[0], e[1]};
            const int b[3] = {hi[0], e[0], e[1]};
            Line(g, a, b);
        }
        return;
    }
    if (nMode == 16) {
        DrawFace(g, 2, c[2], zero, N);
        DrawFace(g, 1, c[1], zero, N);
        DrawFace(g, 0, c[0], zero, N);
        outlineColor();
        faceLoop(2, c[2], zero, N);
        faceLoop(1, c[1], zero, N);
        faceLoop(0, c[0], zero, N);
        return;
    }

    // Modes 1 ... 8 cut the octant at a corner away, 17 ... 24 show only
    // the block at a corner. Corner 1 is (+x, +y, +z); bit 0 of corner - 1
    // turns x low, bit 1 y, bit 2 z.
    const int nCorner = (nMode <= 8 ? nMode : nMode - 16) - 1;
    bool high[3];
    int lo[3];
    int hi[3];
    // With last index 10 and cut 3, modes 1 to 8 remove 3 to 10 at a high end or 0 to 7 at a low
    // one, while modes 17 to 24 keep 7 to 10 or 0 to 3. Mode 6 gives corner bits 101: x low, y
    // high, z low.
    for (int i = 0; i < 3; ++i) {
        high[i] = ((nCorner >> i) & 1) == 0;
        if (nMode <= 8) {
            lo[i] = high[i] ? c[i] : 0;
            hi[i] = high[i] ? N[i] : m[i];
        } else {
            lo[i] = high[i] ? m[i] : 0;
            hi[i] = high[i] ? N[i] : c[i];
        }
    }
    if (nMode >= 17) {
        DrawBoxFaces(g, lo, hi);
    } else {
        for (int nAxis = 0; nAxis < 3; ++nAxis) {
            const int a = (nAxis + 1) % 3;
            const int b = (nAxis + 2) % 3;
            // The outer face away from the corner, whole.
            DrawFace(g, nAxis, high[nAxis] ? 0 : N[nAxis], zero, N);
            // The outer face at the corner's end, outside the octant's
            // cross-section.
            const int nEnd = high[nAxis] ? N[nAxis] : 0;
            int p[3];
            p[nAxis] = nEnd;
            for (int u = 0; u < N[a]; ++u)
                for (int v = 0; v < N[b]; ++v) {
                    // Index u stands for the cell from u to u + 1, hence the strict upper bounds:
                    // the cell starting at hi is already outside the octant and is drawn.
                    if (u >= lo[a] && u < hi[a] && v >= lo[b] && v < hi[b])
                        continue;
                    GL().Begin(GL_QUADS);
                    const int uv[4][2] = {{u, v}, {u + 1, v}, {u + 1, v + 1}, {u, v + 1}};
                    for (const auto& q : uv) {
                        p[a] = q[0];
                        p[b] = q[1];
                        Vertex(g, p[0], p[1], p[2]);
                    }
                    GL().End();
                }
            // The octant's face on the cut plane, over its cross-section.
            DrawFace(g, nAxis, high[nAxis] ? lo[nAxis] : hi[nAxis], lo, hi);
        }
    }
    // The nine edges of the octant or block that are not the whole box's:
    // the loop around its face on the z cut, its three inner verticals and
    // the two inner edges on its face at the z end.
    outlineColor();
    // Outlines are needed at the inner ends, where the cut exposes new edges; the outer ends lie
    // on the box's sides.
    int inner[3];
    int outer[3];
    for (int i = 0; i < 3; ++i) {
        // The inner end of each axis, and the end at the box's side.
        inner[i] = high[i] ? lo[i] : hi[i];
        outer[i] = high[i] ? hi[i] : lo[i];
    }
    {
        int p[4][3] = {{inner[0], inner[1], inner[2]},
                       {outer[0], inner[1], inner[2]},
                       {outer[0], outer[1], inner[2]},
                       {inner[0], outer[1], inner[2]}};
        Loop(g, p);
    }
    // The fourth vertical, with both x and y at the outer end, lies on the box's own edge and is
    // left out.
    const int verticals[3][2] = {{inner[0], inner[1]}, {outer[0], inner[1]}, {inner[0], outer[1]}};
    for (const auto& v : verticals) {
        const int a[3] = {v[0], v[1], inner[2]};
        const int b[3] = {v[0], v[1], outer[2]};
        Line(g, a, b);
    }
    {
        // Of the four edges at the z end, the two that meet at the inner corner are drawn; the
        // others run along the box's sides.
        const int p0[3] = {inner[0], inner[1], outer[2]};
        const int px[3] = {outer[0], inner[1], outer[2]};
        const int py[3] = {inner[0], outer[1], outer[2]};
        Line(g, p0, px);
        Line(g, p0, py);
    }
}
