#pragma once
// The geometry of the polar plot: the framed panel, the caption and the
// framed plot panel under or over it, the plot circle inside that panel
// (smaller by the peak labels' room while peaks are shown), the two curve
// paths, the peak lines' end points with their angle labels, and the zone
// rings. Fonts, pens and brushes are made here once per style and per fit;
// painting only uses them.
//
// The curve runs clockwise from the top: the first half revolution down the
// left side, the second from the bottom up the right side; the distance
// from the centre is the force on the scale whose outer circle is the
// settings' range maximum.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <array>
#include <memory>
#include <vector>

class CMCS_Polar;
class CMOMVX_ControlStyle;
class CMOMVX_Zones;

// Values of one curve at the most.
inline constexpr int kPolarCurveSize = 250;

// A force curve as the plot keeps it: nCount values, the first nSplit of
// them the first half revolution.
struct PolarCurve {
    std::array<int, kPolarCurveSize> values{};
    int nCount = 0;
    int nSplit = 0;
};

// The largest value of each half of the current curve with the index where
// it is first reached (0 and 0 for a half without a positive value), and
// the largest value of the whole curve.
struct PolarPeaks {
    int nFirstValue = 0;
    int nFirstIndex = 0;
    int nSecondValue = 0;
    int nSecondIndex = 0;
    int nLargest = 0;
};

// One zone drawn as a ring: its centre line is the ellipse of rect, its
// width covers the zone's band of force.
struct PolarZoneRing {
    Gdiplus::ARGB color = 0;
    Gdiplus::RectF rect;
    float fWidth = 0.0f;
    std::unique_ptr<Gdiplus::Pen> pPen;
};

// The style's lengths: as authored in design pixels, and at the fit scale.
struct PolarMetrics {
    float fCornerRadius = 4.0f;
    float fBorderWidth = 1.0f;
    float fMarginX = 4.0f;
    float fMarginY = 4.0f;
    float fCaptionGapX = 4.0f;
    float fCaptionGapY = 4.0f;
    float fCaptionShadow = 0.0f;
    float fPlotCornerRadius = 3.0f;
    float fPlotBorderWidth = 1.0f;
    float fPlotMarginX = 6.0f;
    float fPlotMarginY = 6.0f;
    float fGridWidth = 1.0f;
    float fGridLabelShadow = 0.0f;
    float fPeakLabelSpaceX = 34.0f;
    float fPeakLabelSpaceY = 20.0f;
    float fPeakLineWidth = 1.0f;
    float fPeakArcWidth = 3.0f;
    float fPeakLabelShadow = 0.0f;
    float fCurveWidth = 3.0f;
    float fPreviousCurveWidth = 2.0f;
};

struct PolarColors {
    Gdiplus::ARGB caption = 0xFF1F2933;
    Gdiplus::ARGB captionShadow = 0x80FFFFFF;
    Gdiplus::ARGB grid = 0xFFC3CAD4;
    Gdiplus::ARGB gridLabel = 0xFF5B6775;
    Gdiplus::ARGB gridLabelShadow = 0x80FFFFFF;
    Gdiplus::ARGB peakLine = 0xFFC8553D;
    Gdiplus::ARGB peakArc = 0xA0C8553D;
    Gdiplus::ARGB peakLabel = 0xFFA9452F;
    Gdiplus::ARGB peakLabelShadow = 0x80FFFFFF;
    Gdiplus::ARGB curveInner = 0xFF2F6FB2;
    Gdiplus::ARGB curve = 0xFF1C4775;
    Gdiplus::ARGB previousInner = 0xFFA9B3C1;
    Gdiplus::ARGB previous = 0xFF8A95A3;
};

// A font of the style, made again at design size times the fit scale.
struct PolarFont {
    CString strFace = "Tahoma";
    INT nStyle = 0;
    float fDesignSize = 11.0f;
    std::unique_ptr<Gdiplus::Font> pFont;
};

class CPolarLayoutParams : public CParams {
public:
    CPolarLayoutParams();
    ~CPolarLayoutParams() override;

    // What the layout reads of its control (not owned): the caption, the
    // current and the previous curve, the current curve's peaks.
    void Bind(const CString* pCaption, const PolarCurve* pCurrent, const PolarCurve* pPrevious,
              const PolarPeaks* pPeaks);
    // The settings (not owned): range maximum, peaks switch.
    void SetSettings(const CMCS_Polar* pSettings) { m_pSettings = pSettings; }
    const CMCS_Polar* GetSettings() const { return m_pSettings; }

    // Takes the measuring graphics (owned; the old one is deleted) and the
    // style's values, drawn at the style's design size until the next fit.
    // A style that lacks a value keeps the built-in one.
    void Setup(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // Scaled metrics, fonts and pens, the whole and content rectangles,
    // then LayoutPlot.
    void Recalculate() override;
    // The caption's box and the plot panel below or above it.
    void LayoutCaption();
    // LayoutCaption, the plot square and centre, both curve paths and the
    // peaks.
    void LayoutPlot();
    // Both paths again from their curves at the present range maximum.
    void RebuildCurvePaths();
    void RebuildCurrentPath();
    // A new curve arrives: the current path becomes the previous one.
    void SwapCurvePaths();
    void ClearCurvePaths();
    // The peak points, the arcs' angles and the two labels of the current
    // curve's peaks.
    void LayoutPeaks();
    // One ring per zone of the list; none without a list or a range.
    void BuildZoneRings(const CMOMVX_Zones* pZones);
    void ClearZoneRings() { m_rings.clear(); }

    // The force at the outer circle (0 without settings).
    int GetRangeMaximum() const;
    BOOL IsShowingPeaks() const;

    // Points of the path built from the curve; 0 (and an empty path) for a
    // curve with an empty half, or without a range or a plot circle.
    int BuildCurvePath(Gdiplus::GraphicsPath& path, const PolarCurve& curve);

    // --- Read by the control, the grid and the tests ----------------------------
    BOOL m_bScaleWithSize = TRUE;
    PolarMetrics m_design;
    PolarMetrics m_metrics;
    PolarColors m_colors;
    CColorGradient m_backgroundGradient;
    CColorGradient m_borderGradient;
    CColorGradient m_plotBackgroundGradient;
    CColorGradient m_plotBorderGradient;
    int m_nCaptionVisible = 1;
    int m_nCaptionAlignment = 1;
    int m_nCaptionPosition = 1;
    float m_fZoneTransparency = 0.6f;
    // (255 - ceil(transparency * 255)) in the alpha byte, the colour bits set.
    Gdiplus::ARGB m_ringAlphaMask = 0xFFFFFFFF;
    PolarFont m_captionFont;
    PolarFont m_gridFont;
    PolarFont m_peakFont;

    Gdiplus::RectF m_rcWhole;
    Gdiplus::RectF m_rcContent;
    Gdiplus::RectF m_rcCaption;
    Gdiplus::RectF m_rcPanel;
    Gdiplus::RectF m_rcPeakArc;
    Gdiplus::RectF m_rcFirstLabel;
    Gdiplus::RectF m_rcSecondLabel;
    BOOL m_bCaptionEmpty = TRUE;
    BOOL m_bPanel = FALSE;
    BOOL m_bPlot = FALSE;
    // The plot square (its origin sits on a half pixel) and its centre.
    float m_fPlotX = 0.0f;
    float m_fPlotY = 0.0f;
    float m_fSide = 0.0f;
    Gdiplus::PointF m_centre;
    Gdiplus::PointF m_firstPeak;
    Gdiplus::PointF m_secondPeak;
    float m_fFirstAngle = 0.0f;   // radians from the top, counter-clockwise
    float m_fSecondAngle = 0.0f;  // radians from the bottom, counter-clockwise
    double m_dFirstDegrees = 0.0;
    double m_dSecondDegrees = 0.0;
    CString m_strFirstLabel;
    CString m_strSecondLabel;

    Gdiplus::GraphicsPath* GetCurrentPath() const { return m_pCurrentPath.get(); }
    Gdiplus::GraphicsPath* GetPreviousPath() const { return m_pPreviousPath.get(); }
    int GetCurrentPointCount() const { return m_nCurrentPoints; }
    int GetPreviousPointCount() const { return m_nPreviousPoints; }
    // Each path's bounds and how far its farthest point lies from the
    // centre (negative for an empty path), taken once as it is built:
    // every content painted asks for them.
    const Gdiplus::RectF& GetCurrentBounds() const { return m_currentShape.bounds; }
    const Gdiplus::RectF& GetPreviousBounds() const { return m_previousShape.bounds; }
    float GetCurrentFarthest() const { return m_currentShape.fFarthest; }
    float GetPreviousFarthest() const { return m_previousShape.fFarthest; }
    const std::vector<PolarZoneRing>& GetZoneRings() const { return m_rings; }
    // The whole pixels around the box grown by the length (and one more for
    // the edges' smoothing), cut to the whole rectangle; empty when nothing
    // of it is inside.
    Gdiplus::Rect PixelsAround(const Gdiplus::RectF& box, float fGrow) const;

    const Gdiplus::StringFormat* GetFormat() const { return m_pFormat.get(); }
    std::unique_ptr<Gdiplus::SolidBrush> m_pCaptionBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pCaptionShadowBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pGridLabelBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pGridLabelShadowBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pPeakLabelBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pPeakLabelShadowBrush;
    std::unique_ptr<Gdiplus::Pen> m_pGridPen;
    std::unique_ptr<Gdiplus::Pen> m_pPeakLinePen;
    std::unique_ptr<Gdiplus::Pen> m_pPeakArcPen;
    std::unique_ptr<Gdiplus::Pen> m_pCurveOuterPen;
    std::unique_ptr<Gdiplus::Pen> m_pCurveInnerPen;
    std::unique_ptr<Gdiplus::Pen> m_pPreviousOuterPen;
    std::unique_ptr<Gdiplus::Pen> m_pPreviousInnerPen;

private:
    void MakeFont(PolarFont& font, float fScale) const;
    void ApplyPenWidths();
    // One half's peak point, label and label box at angle a from the
    // half's start: fSign -1 for the first half (from the top down the
    // left side), +1 for the second (from the bottom up the right).
    void LayoutPeak(int nValue, float fAngle, float fSign, Gdiplus::PointF& point, CString& label,
                    Gdiplus::RectF& box) const;

    const CMCS_Polar* m_pSettings = nullptr;
    const CString* m_pCaption = nullptr;
    const PolarCurve* m_pCurrent = nullptr;
    const PolarCurve* m_pPrevious = nullptr;
    const PolarPeaks* m_pPeaks = nullptr;

    std::array<Gdiplus::PointF, kPolarCurveSize> m_scratch;
    std::unique_ptr<Gdiplus::GraphicsPath> m_pCurrentPath;
    std::unique_ptr<Gdiplus::GraphicsPath> m_pPreviousPath;
    int m_nCurrentPoints = 0;
    int m_nPreviousPoints = 0;
    struct CurveShape {
        Gdiplus::RectF bounds;
        float fFarthest = -1.0f;
    };
    // The shape of the path just built from the scratch points.
    CurveShape ShapeOf(const Gdiplus::GraphicsPath& path, int nPoints) const;
    CurveShape m_currentShape;
    CurveShape m_previousShape;
    std::vector<PolarZoneRing> m_rings;

    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;
};
