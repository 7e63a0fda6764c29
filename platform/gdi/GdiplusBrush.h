#pragma once
// GDI+ brushes: solid, hatch, linear gradient and path gradient. Each brush
// turns itself into a Cairo source through detail::SetBrushSource or paints
// a fill through detail::FillCurrentPath (GdiplusDetail.h).

#include "platform/gdi/GdiplusTypes.h"

#include <cairo.h>

#include <vector>

namespace Gdiplus {

class GraphicsPath;
class Matrix;

class Brush {
public:
    virtual ~Brush() = default;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    virtual Brush* Clone() const = 0;
    BrushType GetType() const { return m_type; }
    // Returns the status of the last failing call and resets it.
    Status GetLastStatus() const;

protected:
    explicit Brush(BrushType type) : m_type(type) {}
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastStatus = status;
        return status;
    }

    mutable Status lastStatus = Ok;
    // Set when the brush was made with bad arguments; drawing refuses it.
    Status m_constructStatus = Ok;

private:
    BrushType m_type;
    friend struct BrushAccess;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color);
    Brush* Clone() const override;
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);

private:
    Color m_color;
    friend struct BrushAccess;
};

// 8 x 8 pixel tiles laid on the device grid, as GDI+ hatches are.
class HatchBrush : public Brush {
public:
    HatchBrush(HatchStyle style, const Color& foreColor, const Color& backColor = Color());
    Brush* Clone() const override;
    HatchStyle GetHatchStyle() const { return m_style; }
    Status GetForegroundColor(Color* color) const;
    Status GetBackgroundColor(Color* color) const;

private:
    HatchStyle m_style;
    Color m_fore;
    Color m_back;
    friend struct BrushAccess;
};

// Brush-space transform shared by the gradient brushes (brush space to
// world space; Prepend applies the new operation first, as GDI+).
class BrushTransform {
public:
    BrushTransform() { cairo_matrix_init_identity(&m); }
    cairo_matrix_t m;
};

// What the two gradient brushes share: preset colours or a blend, the wrap
// mode and the brush-space transform.
class GradientBrush : public Brush {
public:
    // Preset colours replace the brush's own colours; positions run 0..1 and
    // must start at 0 and end at 1. A blend clears them and vice versa.
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    INT GetInterpolationColorCount() const;
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const;
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count);
    INT GetBlendCount() const;
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);

    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const { return m_wrap; }
    Status SetGammaCorrection(BOOL useGammaCorrection);   // accepted, not applied
    BOOL GetGammaCorrection() const { return m_gamma; }

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

protected:
    GradientBrush(BrushType type, WrapMode wrap) : Brush(type), m_wrap(wrap) {}
    // For Clone: the shared settings and the construction status.
    void CopyGradientTo(GradientBrush& other) const;

    std::vector<Color> m_presetColors;
    std::vector<REAL> m_presetPositions;
    std::vector<REAL> m_blendFactors;
    std::vector<REAL> m_blendPositions;
    WrapMode m_wrap;
    BOOL m_gamma = FALSE;
    BrushTransform m_transform;
    friend struct BrushAccess;
};

// Blend factors are the share of colour 2 at each position. Tile repeats,
// the flips reflect, Clamp pads the end colours; the usual fill lies inside
// the brush rectangle, where all of them look alike.
class LinearGradientBrush : public GradientBrush {
public:
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);
    Brush* Clone() const override;

    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;   // two colours
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const;

private:
    LinearGradientBrush();
    void InitFromRect(const RectF& rect, const Color& color1, const Color& color2, REAL angle, bool scalable);

    // The gradient runs from m_start to m_end in gradient space; m_toBrush
    // maps gradient space to brush space (the unit square to the rectangle
    // for angle-scalable gradients, else identity).
    PointF m_start;
    PointF m_end;
    cairo_matrix_t m_toBrush;
    RectF m_rect;
    Color m_colors[2];
    friend struct BrushAccess;
};

// Painted as a fan of patches from the centre point to the boundary (a
// Cairo mesh): colours run linearly along each ray, as in GDI+, for any
// outline; each boundary point can have its own surround colour. The brush
// paints only inside its boundary, whatever the wrap mode. Blend and preset
// positions run from 0 at the boundary to 1 at the centre; blend factors
// are the share of the centre colour.
class PathGradientBrush : public GradientBrush {
public:
    explicit PathGradientBrush(const GraphicsPath* path);
    PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode = WrapModeClamp);
    PathGradientBrush(const Point* points, INT count, WrapMode wrapMode = WrapModeClamp);
    Brush* Clone() const override;

    Status GetCenterColor(Color* color) const;
    Status SetCenterColor(const Color& color);
    INT GetPointCount() const { return static_cast<INT>(m_points.size()); }
    // One colour per boundary point; fewer repeat the last. count is in and
    // out (the number taken).
    Status SetSurroundColors(const Color* colors, INT* count);
    INT GetSurroundColorCount() const;
    Status GetSurroundColors(Color* colors, INT* count) const;
    Status GetCenterPoint(PointF* point) const;
    Status GetCenterPoint(Point* point) const;
    Status SetCenterPoint(const PointF& point);
    Status SetCenterPoint(const Point& point);
    // The centre colour is held out to the boundary scaled by these factors
    // about the centre point.
    Status SetFocusScales(REAL xScale, REAL yScale);
    Status GetFocusScales(REAL* xScale, REAL* yScale) const;
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;

private:
    // A vertex of the flattened boundary; its surround colour comes from the
    // path point source, mixed with nextSource by weight along curves.
    struct Vertex {
        PointF pt;
        INT source;
        REAL weight;
        INT nextSource;
    };

    PathGradientBrush();
    void InitFromPoints(const std::vector<PointF>& points, const std::vector<BYTE>& types, FillMode fillMode);

    std::vector<PointF> m_points;               // the path's points
    std::vector<BYTE> m_types;                  // and their GDI+ types
    std::vector<std::vector<Vertex>> m_figures; // flattened boundary
    FillMode m_fillMode = FillModeAlternate;
    PointF m_center;
    Color m_centerColor = Color(Color::Black);
    std::vector<Color> m_surround;              // one per path point
    INT m_surroundCount = 1;                    // as many as were set
    REAL m_focusX = 0;
    REAL m_focusY = 0;
    friend struct BrushAccess;
};

}  // namespace Gdiplus
