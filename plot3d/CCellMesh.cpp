#include "plot3d/CCellMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Mesa snaps points to 1/256 pixel and our transform differs from its own
// by far less than that; a margin of 1/64 pixel keeps every triangle that
// might hold a centre.
constexpr float Margin = 1.0F / 64.0F;
// Taller triangles are kept untested: few, and costly to test row by row.
constexpr int MaxRows = 8;
// A view that keeps more than this share is drawn whole for a few frames.
constexpr std::size_t WholeNumerator = 3;
constexpr std::size_t WholeDenominator = 4;
constexpr int WholeFrames = 7;

int Floor(float v)
{
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}

// Whether a pixel centre (i + 0.5, j + 0.5) of the box lies in the triangle
// grown by the margin.
bool HoldsCentre(const float x[3], const float y[3], const float box[4])
{
    const float x0 = std::max(std::min(x[0], std::min(x[1], x[2])) - Margin, box[0]);
    const float x1 = std::min(std::max(x[0], std::max(x[1], x[2])) + Margin, box[1]);
    const float y0 = std::max(std::min(y[0], std::min(y[1], y[2])) - Margin, box[2]);
    const float y1 = std::min(std::max(y[0], std::max(y[1], y[2])) + Margin, box[3]);
    // The first centre column at or right of x0 and the last at or left of
    // x1; the same for the rows.
    const int i0 = -Floor(0.5F - x0);
    const int i1 = Floor(x1 - 0.5F);
    const int j0 = -Floor(0.5F - y0);
    const int j1 = Floor(y1 - 0.5F);
    if (i1 < i0 || j1 < j0)
        return false;
    if (j1 - j0 >= MaxRows)
        return true;
    const float fArea = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    const float s = fArea < 0.0F ? -1.0F : 1.0F;
    float dx[3];
    float dy[3];
    float fPerimeter = 0.0F;
    for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        dx[k] = x[n] - x[k];
        dy[k] = y[n] - y[k];
        // |dx| + |dy| is no shorter than the edge.
        fPerimeter += std::fabs(dx[k]) + std::fabs(dy[k]);
    }
    // A triangle whose inscribed circle (radius twice the area over the
    // perimeter) is at least half a pixel's diagonal wide holds a centre.
    if (std::fabs(fArea) >= 0.7072F * fPerimeter)
        return true;
    // Edge k inside where a * column + b * row + c >= 0 (column and row of
    // the centre); the margin widens each edge by at least its length's
    // share.
    float a[3];
    float b[3];
    float c[3];
    for (int k = 0; k < 3; ++k) {
        a[k] = -s * dy[k];
        b[k] = s * dx[k];
        c[k] = s * (dy[k] * x[k] - dx[k] * y[k]) + Margin * (std::fabs(dx[k]) + std::fabs(dy[k])) +
               0.5F * (a[k] + b[k]);
    }
    for (int j = j0; j <= j1; ++j) {
        float lo = static_cast<float>(i0);
        float hi = static_cast<float>(i1);
        bool bNone = false;
        for (int k = 0; k < 3 && !bNone; ++k) {
            const float r = b[k] * static_cast<float>(j) + c[k];
            if (a[k] > 0.0F)
                lo = std::max(lo, -r / a[k]);
            else if (a[k] < 0.0F)
                hi = std::min(hi, -r / a[k]);
            else
                bNone = r < 0.0F;
        }
        // lo above hi (or infinite) leaves no column.
        if (!bNone && lo <= hi && Floor(hi) >= -Floor(-lo))
            return true;
    }
    return false;
}

}  // namespace

void CCellMesh::Assign(std::vector<float> points, std::vector<float> colors, std::vector<GLuint> triangles,
                       const float lastColor[3])
{
    m_points = std::move(points);
    m_colors = std::move(colors);
    m_triangles = std::move(triangles);
    std::copy(lastColor, lastColor + 3, m_lastColor);
    m_bUploaded = false;
    m_bKeptValid = false;
    m_nWholeFrames = 0;
    m_levels.clear();
    std::fill(std::begin(m_box), std::end(m_box), 0.0F);
    for (std::size_t i = 0; i + 2 < m_points.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const float v = m_points[i + static_cast<std::size_t>(k)];
            if (i == 0 || v < m_box[k * 2])
                m_box[k * 2] = v;
            if (i == 0 || v > m_box[k * 2 + 1])
                m_box[k * 2 + 1] = v;
        }
}

void CCellMesh::AddLevel(int nRows, std::vector<GLuint> triangles, const float rowStep[3])
{
    m_levels.push_back({nRows, std::move(triangles)});
    std::copy(rowStep, rowStep + 3, m_rowStep);
    m_bKeptValid = false;
    m_bUploaded = false;
}

double CCellMesh::RowsPerPixel(const float mvp[16], const int viewport[4], const float box[6],
                                   const float rowStep[3])
{
    const auto window = [&](const float p[3], float out[2]) {
        const float w = mvp[3] * p[0] + mvp[7] * p[1] + mvp[11] * p[2] + mvp[15];
        if (!(w > 1e-6F))
            return false;
        out[0] = (mvp[0] * p[0] + mvp[4] * p[1] + mvp[8] * p[2] + mvp[12]) / w * static_cast<float>(viewport[2]) * 0.5F;
        out[1] = (mvp[1] * p[0] + mvp[5] * p[1] + mvp[9] * p[2] + mvp[13]) / w * static_cast<float>(viewport[3]) * 0.5F;
        return true;
    };
    double dLongest = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
        const float p[3] = {box[(corner & 1) != 0 ? 1 : 0], box[(corner & 2) != 0 ? 3 : 2],
                            box[(corner & 4) != 0 ? 5 : 4]};
        const float q[3] = {p[0] + rowStep[0], p[1] + rowStep[1], p[2] + rowStep[2]};
        float a[2];
        float b[2];
        if (!window(p, a) || !window(q, b))
            return 1.0;
        dLongest = std::max(dLongest, std::hypot(static_cast<double>(b[0] - a[0]), static_cast<double>(b[1] - a[1])));
    }
    return dLongest > 0.0 ? 1.0 / dLongest : 1.0;
}

void CCellMesh::Clear()
{
    const float none[3] = {};
    Assign({}, {}, {}, none);
}

void CCellMesh::ForgetBuffers()
{
    std::fill(std::begin(m_buffers), std::end(m_buffers), 0U);
    m_levelBuffers.clear();
    m_bUploaded = false;
}

void CCellMesh::Upload(const gl::GlApi& gl)
{
    if (m_buffers[0] == 0)
        gl.GenBuffers(3, m_buffers);
    const auto bytes = [](const auto& v) { return static_cast<GLsizeiptr>(v.size() * sizeof(v[0])); };
    gl.BindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    gl.BufferData(GL_ARRAY_BUFFER, bytes(m_points), m_points.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_buffers[1]);
    gl.BufferData(GL_ARRAY_BUFFER, bytes(m_colors), m_colors.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[2]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes(m_triangles), m_triangles.data(), GL_STATIC_DRAW);
    // The levels' names are kept for the next data's levels.
    if (m_levelBuffers.size() < m_levels.size()) {
        const std::size_t nHad = m_levelBuffers.size();
        m_levelBuffers.resize(m_levels.size());
        gl.GenBuffers(static_cast<GLsizei>(m_levels.size() - nHad), &m_levelBuffers[nHad]);
    }
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_levelBuffers[i]);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes(m_levels[i].triangles), m_levels[i].triangles.data(),
                      GL_STATIC_DRAW);
    }
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_bUploaded = true;
}

void CCellMesh::Draw(const gl::GlApi& gl)
{
    m_nLastSent = 0;
    if (m_triangles.empty())
        return;
    if (!m_bUploaded)
        Upload(gl);
    GLint nMode = GL_RENDER;
    gl.GetIntegerv(GL_RENDER_MODE, &nMode);
    bool bWhole = nMode != GL_RENDER;
    // Feedback and selection see the full triangles.
    const std::vector<GLuint>* pTriangles = &m_triangles;
    GLuint nBuffer = m_buffers[2];
    if (!bWhole) {
        float modelView[16];
        float projection[16];
        int viewport[4];
        gl.GetFloatv(GL_MODELVIEW_MATRIX, modelView);
        gl.GetFloatv(GL_PROJECTION_MATRIX, projection);
        gl.GetIntegerv(GL_VIEWPORT, viewport);
        float mvp[16];
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                double dSum = 0.0;
                for (int k = 0; k < 4; ++k)
                    dSum += static_cast<double>(projection[k * 4 + row]) * modelView[col * 4 + k];
                mvp[col * 4 + row] = static_cast<float>(dSum);
            }
        m_nLastRows = 1;
        if (!m_levels.empty()) {
            const double dRows = RowsPerPixel(mvp, viewport, m_box, m_rowStep);
            for (std::size_t i = 0; i < m_levels.size(); ++i)
                if (m_levels[i].nRows <= dRows) {
                    m_nLastRows = m_levels[i].nRows;
                    pTriangles = &m_levels[i].triangles;
                    nBuffer = m_levelBuffers[i];
                }
        }
        if (m_nWholeFrames > 0 && m_nKeptRows == m_nLastRows) {
            --m_nWholeFrames;
            bWhole = true;
        } else if (!m_bKeptValid || m_nKeptRows != m_nLastRows || std::memcmp(mvp, m_lastMvp, sizeof mvp) != 0
                   || std::memcmp(viewport, m_lastViewport, sizeof viewport) != 0) {
            KeepVisible(mvp, viewport, m_points, *pTriangles, m_kept, m_window);
            std::copy(std::begin(mvp), std::end(mvp), m_lastMvp);
            std::copy(std::begin(viewport), std::end(viewport), m_lastViewport);
            m_bKeptValid = true;
            m_nKeptRows = m_nLastRows;
            m_nWholeFrames = 0;
            if (m_kept.size() * WholeDenominator > pTriangles->size() * WholeNumerator)
                m_nWholeFrames = WholeFrames;
        }
    }
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    gl.VertexPointer(3, GL_FLOAT, 0, nullptr);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_buffers[1]);
    gl.ColorPointer(3, GL_FLOAT, 0, nullptr);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (bWhole) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, nBuffer);
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(pTriangles->size()), GL_UNSIGNED_INT, nullptr);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_nLastSent = pTriangles->size() / 3;
    } else if (!m_kept.empty()) {
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_kept.size()), GL_UNSIGNED_INT, m_kept.data());
        m_nLastSent = m_kept.size() / 3;
    }
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.DisableClientState(GL_COLOR_ARRAY);
    // The colour array leaves GL's colour undefined; what follows expects
    // the one the last vertex set.
    gl.Color3f(m_lastColor[0], m_lastColor[1], m_lastColor[2]);
}

void CCellMesh::KeepVisible(const float mvp[16], const int viewport[4], const std::vector<float>& points,
                            const std::vector<GLuint>& triangles, std::vector<GLuint>& kept,
                            std::vector<float>& window)
{
    const std::size_t nPoints = points.size() / 3;
    // Window positions, all x then all y; NaN for a point at or behind the
    // eye.
    window.resize(nPoints * 2);
    float* wx = window.data();
    float* wy = wx + nPoints;
    const float sx = static_cast<float>(viewport[2]) * 0.5F;
    const float sy = static_cast<float>(viewport[3]) * 0.5F;
    const float ox = static_cast<float>(viewport[0]) + sx;
    const float oy = static_cast<float>(viewport[1]) + sy;
    const float* p = points.data();
    for (std::size_t i = 0; i < nPoints; ++i, p += 3) {
        const float w = mvp[3] * p[0] + mvp[7] * p[1] + mvp[11] * p[2] + mvp[15];
        const float fInverse = w > 1e-6F ? 1.0F / w : std::nanf("");
        wx[i] = (mvp[0] * p[0] + mvp[4] * p[1] + mvp[8] * p[2] + mvp[12]) * fInverse * sx + ox;
        wy[i] = (mvp[1] * p[0] + mvp[5] * p[1] + mvp[9] * p[2] + mvp[13]) * fInverse * sy + oy;
    }
    const float box[4] = {static_cast<float>(viewport[0]), static_cast<float>(viewport[0] + viewport[2]),
                          static_cast<float>(viewport[1]), static_cast<float>(viewport[1] + viewport[3])};
    kept.clear();
    kept.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const GLuint* v = &triangles[t];
        const float x[3] = {wx[v[0]], wx[v[1]], wx[v[2]]};
        const float y[3] = {wy[v[0]], wy[v[1]], wy[v[2]]};
        // NaN (behind the eye) or a coordinate too large to add up: kept.
        const bool bProjected = std::isfinite(x[0] + x[1] + x[2] + y[0] + y[1] + y[2]);
        if (bProjected && !HoldsCentre(x, y, box))
            continue;
        kept.insert(kept.end(), v, v + 3);
    }
}
