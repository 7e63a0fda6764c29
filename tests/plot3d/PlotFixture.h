#pragma once
// A shown window on the headless display for a plot to bind to, and the
// means to look at what the plot drew: its offscreen buffer, the window's
// pixels after the swap, and GL's own feedback mode for primitive counts.

#include "platform/gdi/CDC.h"
#include "plot3d/COpenGL.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace plot3dtest {

struct Primitives {
    int polygons = 0;
    int lines = 0;
    int bitmaps = 0;
    // Mesa reports each quad as two triangles.
    int Quads() const { return polygons / 2; }
};

class PlotFixture : public testsupport::HeadlessAfxTest {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        hwnd_ = CreatePlainParent(RECT{10, 10, 10 + Width, 10 + Height});
        ASSERT_NE(hwnd_, nullptr);
        Pump();
    }

    // The window's pixel after a swap, as (red, green, blue).
    std::array<int, 3> WindowPixel(int x, int y) const
    {
        HDC hdc = GetDC(hwnd_);
        const COLORREF c = CDC::FromHandle(hdc)->GetPixel(x, y);
        ReleaseDC(hwnd_, hdc);
        return {GetRValue(c), GetGValue(c), GetBValue(c)};
    }

    // The plot's offscreen buffer, top row first, as 0x00RRGGBB words.
    static std::vector<unsigned> Buffer(COpenGL& plot)
    {
        EXPECT_TRUE(plot.MakeCurrent());
        int w = 0;
        int h = 0;
        const unsigned char* p = gl::CurrentBuffer(&w, &h);
        std::vector<unsigned> pixels;
        if (p == nullptr)
            return pixels;
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* q = p + (static_cast<std::size_t>(y) * w + x) * 4;
                pixels.push_back(static_cast<unsigned>(q[2]) << 16 | static_cast<unsigned>(q[1]) << 8 | q[0]);
            }
        return pixels;
    }

    // What draw() sends down the pipeline, counted from GL's feedback mode
    // under an oblique view that shows every face of the box at an angle.
    static Primitives Feedback(COpenGL& plot, const std::function<void()>& draw, bool bObliqueView = true)
    {
        EXPECT_TRUE(plot.MakeCurrent());
        const gl::GlApi& g = plot.GL();
        std::vector<GLfloat> buffer(1 << 22);
        if (bObliqueView) {
            g.MatrixMode(GL_PROJECTION);
            g.PushMatrix();
            g.LoadIdentity();
            g.Ortho(-2.0, 2.0, -2.0, 2.0, -2.0, 2.0);
            g.MatrixMode(GL_MODELVIEW);
            g.PushMatrix();
            g.LoadIdentity();
            g.Rotatef(30.0F, 1.0F, 0.0F, 0.0F);
            g.Rotatef(40.0F, 0.0F, 1.0F, 0.0F);
        }
        g.FeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        g.RenderMode(GL_FEEDBACK);
        draw();
        const GLint n = g.RenderMode(GL_RENDER);
        if (bObliqueView) {
            g.PopMatrix();
            g.MatrixMode(GL_PROJECTION);
            g.PopMatrix();
            g.MatrixMode(GL_MODELVIEW);
        }
        EXPECT_GE(n, 0) << "feedback buffer overflowed";
        constexpr int Vertex = 7;  // x, y, z and RGBA
        Primitives counts;
        for (GLint i = 0; i < n;) {
            const auto token = static_cast<GLenum>(buffer[static_cast<std::size_t>(i++)]);
            switch (token) {
            case GL_POLYGON_TOKEN: {
                const int nVertices = static_cast<int>(buffer[static_cast<std::size_t>(i++)]);
                i += nVertices * Vertex;
                ++counts.polygons;
                break;
            }
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN:
                i += 2 * Vertex;
                ++counts.lines;
                break;
            case GL_BITMAP_TOKEN:
                i += Vertex;
                ++counts.bitmaps;
                break;
            case GL_POINT_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN: i += Vertex; break;
            case GL_PASS_THROUGH_TOKEN: i += 1; break;
            default: ADD_FAILURE() << "unknown feedback token " << token; return counts;
            }
        }
        return counts;
    }

    // The current GL colour, as 0 ... 1 floats.
    static std::array<float, 3> CurrentColor(COpenGL& plot)
    {
        GLfloat c[4] = {};
        plot.GL().GetFloatv(GL_CURRENT_COLOR, c);
        return {c[0], c[1], c[2]};
    }

    HWND hwnd_ = nullptr;
};

}  // namespace plot3dtest
