#pragma once
// The surface's cells as triangles over shared grid points, held in GL
// buffer objects. Each frame sends only the triangles that can hold a pixel
// centre: Mesa's cost is per triangle, and the cells of a long ride are
// mostly thinner than a pixel. A triangle that holds no pixel centre writes
// no fragment, so leaving it out keeps every pixel as it was.

#include "platform/gl/GlApi.h"

#include <cstddef>
#include <vector>

class CCellMesh {
public:
    CCellMesh() = default;
    CCellMesh(const CCellMesh&) = delete;
    CCellMesh& operator=(const CCellMesh&) = delete;

    // Points as x, y, z and their colours as red, green, blue (one each a
    // point); triangles as index triples in drawing order; the colour GL is
    // left with after the triangles, as drawing them one by one leaves it.
    void Assign(std::vector<float> points, std::vector<float> colors, std::vector<GLuint> triangles,
                const float lastColor[3]);
    void Clear();
    // Coarser triangles over the same points, each cell row spanning
    // nRows rows of the grid whose one row step is rowStep (x, y, z): drawn
    // instead of the full triangles while nRows rows fall within a pixel,
    // where the full ones would stack many cells on each pixel.
    // Coarser levels come after finer ones.
    void AddLevel(int nRows, std::vector<GLuint> triangles, const float rowStep[3]);
    // The grid rows a cell row of the last render-mode Draw spanned.
    int LastRowsPerCell() const { return m_nLastRows; }
    bool Empty() const { return m_triangles.empty(); }
    std::size_t Triangles() const { return m_triangles.size() / 3; }
    // Triangles sent by the last Draw.
    std::size_t LastSent() const { return m_nLastSent; }

    // Draws under the current matrices and viewport; in GL's render mode
    // only the triangles that can hold a pixel centre, in feedback or
    // selection mode all of them.
    void Draw(const gl::GlApi& gl);
    // The context went with the buffers: upload anew on the next Draw.
    void ForgetBuffers();

    // The triangles of `triangles` that can hold a pixel centre of the
    // viewport (x, y, width, height) under the column-major matrix mvp
    // (projection times model-view), in order. Kept also: any triangle with
    // a point at or behind the eye, and any too tall to test cheaply.
    // window is the caller's room for the points' window positions, kept
    // between frames so that a frame allocates nothing.
    static void KeepVisible(const float mvp[16], const int viewport[4], const std::vector<float>& points,
                            const std::vector<GLuint>& triangles, std::vector<GLuint>& kept,
                            std::vector<float>& window);

    // The grid rows that fall within a pixel under the mvp and viewport, at
    // the corner of the points' box where a row step projects longest (x,
    // y and z minimum and maximum); 1 when a corner lies at or behind the
    // eye.
    static double RowsPerPixel(const float mvp[16], const int viewport[4], const float box[6],
                                   const float rowStep[3]);

private:
    struct Level {
        int nRows = 1;
        std::vector<GLuint> triangles;
    };
    void Upload(const gl::GlApi& gl);

    std::vector<float> m_points;
    std::vector<float> m_colors;
    std::vector<GLuint> m_triangles;
    std::vector<Level> m_levels;
    float m_rowStep[3] = {};
    // The points' box: x, y and z minimum and maximum.
    float m_box[6] = {};
    int m_nLastRows = 1;
    int m_nKeptRows = 1;
    float m_lastColor[3] = {};
    GLuint m_buffers[3] = {};
    std::vector<GLuint> m_levelBuffers;
    bool m_bUploaded = false;
    // The last frame's matrices, viewport and kept triangles: an unturned
    // view keeps them.
    float m_lastMvp[16] = {};
    int m_lastViewport[4] = {};
    std::vector<GLuint> m_kept;
    std::vector<float> m_window;
    bool m_bKeptValid = false;
    // A view that keeps most triangles is drawn whole for a few frames, as
    // testing them costs more than it saves.
    int m_nWholeFrames = 0;
    std::size_t m_nLastSent = 0;
};
