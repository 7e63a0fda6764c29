#pragma once
// GDI+ GraphicsPath: figures of points with GDI+ point types (start, line,
// bezier, close flag). Arcs, ellipses and curves are stored as beziers, as
// GDI+ does, so GetPathPoints shows the same kind of data.

#include "platform/gdi/GdiplusTypes.h"

#include <vector>

namespace Gdiplus {

class Graphics;
class Matrix;
class Pen;

constexpr REAL FlatnessDefault = 0.25f;

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);

    GraphicsPath* Clone() const;
    Status Reset();

    FillMode GetFillMode() const;
    Status SetFillMode(FillMode fillMode);

    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();

    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const PointF& pt1, const PointF& pt2);
    Status AddLine(INT x1, INT y1, INT x2, INT y2);
    Status AddLine(const Point& pt1, const Point& pt2);
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);

    // Angles in degrees, clockwise on screen from the x axis; the angle is
    // the direction from the centre (not the ellipse's parameter).
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle);

    Status AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status AddBezier(const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4);
    Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    // count = 1 + 3n.
    Status AddBeziers(const PointF* points, INT count);
    Status AddBeziers(const Point* points, INT count);

    // Cardinal splines through the points (tension 0.5 by default).
    Status AddCurve(const PointF* points, INT count, REAL tension = 0.5f);
    Status AddCurve(const Point* points, INT count, REAL tension = 0.5f);
    Status AddClosedCurve(const PointF* points, INT count, REAL tension = 0.5f);
    Status AddClosedCurve(const Point* points, INT count, REAL tension = 0.5f);

    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect);
    Status AddRectangles(const RectF* rects, INT count);
    Status AddRectangles(const Rect* rects, INT count);

    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(INT x, INT y, INT width, INT height);
    Status AddEllipse(const Rect& rect);

    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddPie(const Rect& rect, REAL startAngle, REAL sweepAngle);

    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);

    // connect: the first added figure continues the current open figure.
    Status AddPath(const GraphicsPath* addingPath, BOOL connect);

    // Bounds of the curves (after matrix); a pen widens them by half its width.
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;

    // By the fill mode, in the path's own coordinates.
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(const PointF& point, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(const Point& point, const Pen* pen, const Graphics* g = nullptr) const;

    INT GetPointCount() const;
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathPoints(Point* points, INT count) const;
    Status GetPathTypes(BYTE* types, INT count) const;
    Status GetLastPoint(PointF* lastPoint) const;

    Status Transform(const Matrix* matrix);
    // Replaces curves by lines within flatness (after matrix).
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = FlatnessDefault);
    Status Reverse();

    Status GetLastStatus() const;

    // Raw access for the drawing layer.
    const std::vector<PointF>& Points() const { return m_points; }
    const std::vector<BYTE>& Types() const { return m_types; }

private:
    // Appends points to the current figure (starting one if needed); the
    // first point is joined by a line, or skipped when it repeats the last.
    void Continue(const PointF* pts, const BYTE* types, size_t count);
    void AddClosedFigure(const std::vector<PointF>& pts, const std::vector<BYTE>& types);
    void ArcBeziers(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle,
                    std::vector<PointF>& pts, std::vector<BYTE>& types) const;
    Status SetStatus(Status status) const;

    std::vector<PointF> m_points;
    std::vector<BYTE> m_types;
    FillMode m_fillMode;
    bool m_newFigure = true;
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus
