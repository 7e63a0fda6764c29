#pragma once
// GDI+ pens: width in world units, dashes in pen widths, caps, joins and an
// optional brush. detail::StrokeCurrentPath (GdiplusDetail.h) draws them.

#include "platform/gdi/GdiplusTypes.h"

#include <memory>
#include <vector>

namespace Gdiplus {

class Brush;

enum PenType {
    PenTypeSolidColor = BrushTypeSolidColor,
    PenTypeHatchFill = BrushTypeHatchFill,
    PenTypeTextureFill = BrushTypeTextureFill,
    PenTypePathGradient = BrushTypePathGradient,
    PenTypeLinearGradient = BrushTypeLinearGradient,
    PenTypeUnknown = -1,
};

class Pen {
public:
    explicit Pen(const Color& color, REAL width = 1.0f);
    explicit Pen(const Brush* brush, REAL width = 1.0f);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Pen* Clone() const;

    // A width that comes out below one device pixel draws one pixel wide.
    Status SetWidth(REAL width);
    REAL GetWidth() const { return m_width; }
    // Setting a colour replaces the pen's brush with a solid one.
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;   // fails for pens with a non-solid brush
    Status SetBrush(const Brush* brush);
    Brush* GetBrush() const;               // a new copy; the caller deletes it
    PenType GetPenType() const;

    Status SetDashStyle(DashStyle dashStyle);
    DashStyle GetDashStyle() const { return m_dashStyle; }
    // Lengths of dashes and gaps in pen widths; sets the style to Custom.
    Status SetDashPattern(const REAL* dashArray, INT count);
    INT GetDashPatternCount() const;
    Status GetDashPattern(REAL* dashArray, INT count) const;
    Status SetDashOffset(REAL dashOffset);   // in pen widths
    REAL GetDashOffset() const { return m_dashOffset; }
    Status SetDashCap(DashCap dashCap);
    DashCap GetDashCap() const { return m_dashCap; }

    Status SetStartCap(LineCap startCap);
    Status SetEndCap(LineCap endCap);
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    LineCap GetStartCap() const { return m_startCap; }
    LineCap GetEndCap() const { return m_endCap; }
    Status SetLineJoin(LineJoin lineJoin);
    LineJoin GetLineJoin() const { return m_lineJoin; }
    Status SetMiterLimit(REAL miterLimit);
    REAL GetMiterLimit() const { return m_miterLimit; }
    // Inset strokes closed figures inside their outline only.
    Status SetAlignment(PenAlignment penAlignment);
    PenAlignment GetAlignment() const { return m_alignment; }

    // Returns the status of the last failing call and resets it.
    Status GetLastStatus() const;

private:
    Pen();
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastStatus = status;
        return status;
    }

    REAL m_width = 1;
    std::unique_ptr<Brush> m_brush;
    DashStyle m_dashStyle = DashStyleSolid;
    std::vector<REAL> m_dashPattern;   // custom pattern
    REAL m_dashOffset = 0;
    DashCap m_dashCap = DashCapFlat;
    LineCap m_startCap = LineCapFlat;
    LineCap m_endCap = LineCapFlat;
    LineJoin m_lineJoin = LineJoinMiter;
    REAL m_miterLimit = 10;
    PenAlignment m_alignment = PenAlignmentCenter;
    mutable Status lastStatus = Ok;
    Status m_constructStatus = Ok;
    friend struct PenAccess;
};

}  // namespace Gdiplus
