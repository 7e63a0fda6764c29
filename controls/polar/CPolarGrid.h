#pragma once
// The scale of the polar plot: the two axes through the centre, the "0" at
// the centre, and evenly spaced circles, each labelled with its force above
// and below the vertical axis. The outer circle is the plot square itself
// and carries the maximum; the inner radii are whole pixels.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CPolarLayoutParams;

struct PolarGridCircle {
    double dValue = 0.0;
    CString strLabel;              // "%.1f" of the value
    Gdiplus::RectF rect;           // the circle's square
    Gdiplus::RectF rcTopLabel;     // right of the axis, above the circle
    Gdiplus::RectF rcBottomLabel;  // left of the axis, below the circle
};

class CPolarGrid {
public:
    static constexpr int kCircles = 4;

    // The layout the grid is built on (not owned).
    void SetLayout(const CPolarLayoutParams* pLayout) { m_pLayout = pLayout; }
    // Builds again only when the maximum changed; TRUE then.
    BOOL SetMaximum(int nMaximum);
    // Axes, centre label and circles from the layout's plot square, centre
    // and grid font; nothing without a layout.
    void Build();
    // Axes and circles with the grid pen, then the labels. The axes and
    // circles do not move with the maximum: they are kept as a picture
    // until they, the pen or the plot's rectangle change.
    void Draw(Gdiplus::Graphics* pGraphics);

    int GetMaximum() const { return m_nMaximum; }
    double GetValueStep() const { return m_dValueStep; }
    float GetRadiusStep() const { return m_fRadiusStep; }
    const std::vector<PolarGridCircle>& GetCircles() const { return m_circles; }
    const Gdiplus::RectF& GetCentreLabelBox() const { return m_rcCentreLabel; }

    Gdiplus::PointF m_horizontalFrom;
    Gdiplus::PointF m_horizontalTo;
    Gdiplus::PointF m_verticalFrom;
    Gdiplus::PointF m_verticalTo;

private:
    const CPolarLayoutParams* m_pLayout = nullptr;
    const CString m_strCentreLabel = "0";
    Gdiplus::RectF m_rcCentreLabel;
    int m_nMaximum = 100;
    double m_dValueStep = 25.0;
    float m_fRadiusStep = 0.0f;
    std::vector<PolarGridCircle> m_circles;

    // What the picture of the axes and circles shows, and where it lies.
    struct LineLayer {
        std::vector<Gdiplus::REAL> geometry;   // axes, circles, pen, plot rectangle
        Gdiplus::ARGB color = 0;
        INT x = 0;
        INT y = 0;
        std::unique_ptr<Gdiplus::Bitmap> pBitmap;
    };
    // The picture for the present geometry, painted again when it changed.
    const LineLayer& GetLineLayer();
    void DrawLines(Gdiplus::Graphics* pGraphics) const;
    LineLayer m_lineLayer;
};
