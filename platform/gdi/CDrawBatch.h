#pragma once
// Solid lines, pixels and solid rectangles kept for one CDC::DrawBatch,
// which lays exactly the pixels the calls one by one would lay, in their
// order, with a few paints in place of one each: a trace that adds a short
// line per signal and sample costs a paint per colour, not per line.

#include "platform/gdi/GdiTypes.h"

#include <vector>

class CDrawBatch {
public:
    enum class Kind : unsigned char { Line, Pixel, Rect };
    struct Op {
        Kind kind;
        int x0, y0, x1, y1;   // logical; a rectangle's right and bottom are outside it
        COLORREF colour;
        int nWidth;   // a line's pen width (PS_SOLID)
    };

    // As MoveTo(from) and LineTo(to) with a PS_SOLID pen of that width.
    void Line(POINT from, POINT to, COLORREF colour, int nWidth)
    {
        m_ops.push_back(Op{Kind::Line, from.x, from.y, to.x, to.y, colour, nWidth});
    }
    // As SetPixel.
    void Pixel(int x, int y, COLORREF colour) { m_ops.push_back(Op{Kind::Pixel, x, y, x + 1, y + 1, colour, 0}); }
    // As FillSolidRect, but the DC's background colour stays as it was.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
    {
        m_ops.push_back(Op{Kind::Rect, x, y, x + cx, y + cy, colour, 0});
    }

    BOOL IsEmpty() const { return m_ops.empty(); }
    void Clear() { m_ops.clear(); }
    const std::vector<Op>& GetOps() const { return m_ops; }

private:
    std::vector<Op> m_ops;
};
