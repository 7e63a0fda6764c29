#pragma once
// The geometry of the gauge: the gauge is fitted into a square, every
// length of its style is taken times the fit scale, and from those come the
// rectangles, pens, brushes, fonts and zone arcs it paints with, and the fit
// of the value text into the value display. Everything is made here, once
// per style and again on every fit, never while painting.
//
// Angles are degrees, 0 at 3 o'clock, growing clockwise on the screen.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class CMOMVX_ControlStyle;
class CMOMVX_Zones;

// The style's values the gauge reads, with the built-in look where a style
// lacks one. Booleans are ints, as the style stores them.
struct GaugeStyleValues {
    int nScaleWithSize = 1;
    float fStartAngle = 150.0f;
    float fSweepAngle = 240.0f;
    float fCentreOffsetX = 0.0f;
    float fCentreOffsetY = 0.0f;
    float fCornerRadius = 4.0f;
    float fBorderWidth = 1.0f;
    float fBezelWidth = 6.0f;
    Gdiplus::ARGB dialColor = 0xFFE3E8EF;
    float fScaleInset = 4.0f;
    float fScaleCircleWidth = 2.0f;
    Gdiplus::ARGB scaleCircleColor = 0xFFA9B3C1;
    float fNeedleLength = 0.75f;
    float fNeedleWidth = 3.0f;
    Gdiplus::ARGB needleColor1 = 0xFF2F6FB2;
    Gdiplus::ARGB needleColor2 = 0xFF245A93;
    Gdiplus::ARGB needleOutlineColor = 0xFF1C4775;
    int nMarkerAVisible = 1;
    float fMarkerALength = 0.82f;
    float fMarkerAWidth = 2.0f;
    Gdiplus::ARGB markerAColor1 = 0xFF8A95A3;
    Gdiplus::ARGB markerAColor2 = 0xFF5B6775;
    Gdiplus::ARGB markerAOutlineColor = 0xFF3E4853;
    int nMarkerBVisible = 1;
    float fMarkerBLength = 0.82f;
    float fMarkerBWidth = 2.0f;
    Gdiplus::ARGB markerBColor1 = 0xFFC8553D;
    Gdiplus::ARGB markerBColor2 = 0xFFA9452F;
    Gdiplus::ARGB markerBOutlineColor = 0xFF7A3022;
    float fHubRadius = 10.0f;
    float fCapRadius = 5.0f;
    int nZoneStyle = 1;
    float fZoneWidth = 8.0f;
    float fZoneInset = 4.0f;
    float fZoneOutlineWidth = 1.0f;
    float fZoneGap = 2.0f;
    Gdiplus::ARGB zoneOutlineColor = 0xFF5B6775;
    int nWidenCurrentZone = 1;
    float fZoneWiden = 2.0f;
    int nDimOtherZones = 0;
    float fZoneDimFactor = 0.3f;
    int nOutlineCurrentZonePie = 0;
    float fZonePieWidth = 1.0f;
    int nTintFaceByZone = 0;
    int nTintScaleCircleByZone = 0;
    int nTintCapByZone = 0;
    int nScaleStyle = 1;
    float fTickLength = 5.0f;
    float fScaleGap = 2.0f;
    float fMajorTickWidth = 1.5f;
    float fMinorTickWidth = 1.0f;
    float fMajorTickFactor = 2.0f;
    float fMinorTickFactor = 1.0f;
    Gdiplus::ARGB tickColor = 0xFF5B6775;
    Gdiplus::ARGB labelColor = 0xFF1F2933;
    int nUseSegmentDigits = 0;
    float fDisplayWidth = 60.0f;
    float fDisplayHeight = 22.0f;
    float fDisplayOffset = 0.0f;
    int nDisplayPosition = 3;
    Gdiplus::ARGB displayBackColor = 0xFFE3E8EF;
    Gdiplus::ARGB digitLitColor = 0xFF2F6FB2;
    Gdiplus::ARGB digitUnlitColor = 0xFFCDD4DE;
    Gdiplus::ARGB valueColor = 0xFF2F6FB2;
    Gdiplus::ARGB valueShadowColor = 0x80FFFFFF;
    float fValueShadowOffset = 0.0f;
    int nGlassStyle = 1;
    float fGlassInset = 4.0f;
    Gdiplus::ARGB captionColor = 0xFF1F2933;
    float fCaptionGap = 6.0f;
    Gdiplus::ARGB unitColor = 0xFF5B6775;
    float fUnitGap = 12.0f;
    float fTextShadowOffset = 0.0f;
    Gdiplus::ARGB textShadowColor = 0x80FFFFFF;
    float fAnimationStep = 0.02f;
    int nAnimationInterval = 20;

    CColorGradient backgroundGradient;
    CColorGradient borderGradient;
    CColorGradient faceGradient;
    CColorGradient hubGradient;
    CColorGradient capGradient;
    CColorGradient displayGlassGradient;
    CColorGradient glassGradient;
    CColorGradient dialGlassGradient;
};

// Where the gauge draws the value display.
enum : int { GAUGE_DISPLAY_TOP = 1, GAUGE_DISPLAY_CENTRE = 2, GAUGE_DISPLAY_BOTTOM = 3 };
enum : int { GAUGE_ZONES_PLAIN = 1, GAUGE_ZONES_OUTLINED = 2, GAUGE_ZONES_ROUND = 3, GAUGE_ZONES_OUTLINED_ROUND = 4 };
enum : int { GAUGE_SCALE_NONE = 2, GAUGE_SCALE_OUTSIDE = 3 };
enum : int { GAUGE_GLASS_NONE = 2, GAUGE_GLASS_SMALL = 3 };

struct GaugeArc {
    float fStart = 0.0f;
    float fSweep = 0.0f;   // 0: not drawn
};

// One zone of the zone list on the zone circle.
struct GaugeZoneArc {
    float fStart = 0.0f;
    float fSweep = 0.0f;
    GaugeArc outline;
    GaugeArc fill;
    GaugeArc widenedOutline;
    GaugeArc widenedFill;
    Gdiplus::ARGB opaque = 0xFF000000;
    Gdiplus::ARGB dimmed = 0xFF000000;
    Gdiplus::ARGB translucent = 0x4F000000;
    // Only while the scale circle is tinted by the zone.
    std::unique_ptr<Gdiplus::SolidBrush> pTranslucentBrush;
};

// One of the gauge's four fonts: made from its LOGFONT at a size.
struct GaugeFont {
    CString strFace = "Arial";
    INT nStyle = 0;
    float fDesignSize = 11.0f;
    std::unique_ptr<Gdiplus::Font> pFont;

    void Make(float fSize);
};

class CGaugeLayoutParams : public CParams {
public:
    CGaugeLayoutParams();
    ~CGaugeLayoutParams() override;

    // The style (not owned; null forgets it) and the measuring graphics
    // (owned from now on): fonts at their design sizes, the design side,
    // the unscaled values, brushes and pens.
    void Setup(const CMOMVX_ControlStyle* pStyle, int nDesignWidth, int nDesignHeight, Gdiplus::Graphics* pMeasure);
    // The square of the rectangle's smaller side, centred in it.
    void FitToRect(const RECT* pRect) override;
    // Scaled metrics, rectangles, angles and pen widths, then the zone arcs
    // and the value text.
    void Recalculate() override;
    // The caption and unit boxes and the arcs of the zone list.
    void ComputeZoneArcs();
    // The value text's font grown or shrunk to fill the display.
    void FitValueText();
    // Measures caption and unit text with their fonts.
    void MeasureTexts();

    // The gauge's texts and zone list (not owned).
    void SetTexts(const CString* pCaption, const CString* pUnit, const CString* pValue);
    void SetZones(CMOMVX_Zones* pZones) { m_pZones = pZones; }
    CMOMVX_Zones* GetZones() const { return m_pZones; }
    BOOL HasStyle() const { return m_pStyle != nullptr; }
    BOOL IsFullCircle() const { return m_bFullCircle; }
    BOOL IsWideningActive() const { return m_bWidening; }
    BOOL IsScaleRingTintActive() const { return m_bScaleRingTint; }
    int GetZoneArcCount() const { return static_cast<int>(m_zoneArcs.size()); }
    // Null for an index outside the arcs.
    GaugeZoneArc* GetZoneArc(int nIndex);
    const GaugeZoneArc* GetZoneArc(int nIndex) const;

    // The rectangle of a gradient fill: one pixel larger on every side.
    static Gdiplus::RectF GradientBounds(const Gdiplus::RectF& rect);

    GaugeStyleValues m_design;   // as the style gives them
    GaugeStyleValues m_scaled;   // lengths times the fit scale
    float m_fDesignSide = 0.0f;

    GaugeFont m_caption;
    GaugeFont m_unit;
    GaugeFont m_label;
    GaugeFont m_value;
    Gdiplus::SizeF m_captionSize;
    Gdiplus::SizeF m_unitSize;
    float m_fValueShadowOffset = 0.0f;   // the value text's, after its fit

    float m_fSide = 0.0f;
    float m_fBezel = 0.0f;
    float m_fDialDiameter = 0.0f;
    float m_fDialRadius = 0.0f;
    Gdiplus::PointF m_centre;
    float m_fHalfGapAngle = 0.0f;
    float m_fWidenAngle = 0.0f;
    float m_fCapAngle = 0.0f;
    float m_fOutlineAngle = 0.0f;

    Gdiplus::RectF m_rcSquare;
    Gdiplus::RectF m_rcDial;
    Gdiplus::RectF m_rcScaleCircle;
    Gdiplus::RectF m_rcFace;
    Gdiplus::RectF m_rcZoneCircle;
    Gdiplus::RectF m_rcZoneInner;
    Gdiplus::RectF m_rcTickCircle;
    Gdiplus::RectF m_rcHub;
    Gdiplus::RectF m_rcCap;
    Gdiplus::RectF m_rcCaption;
    Gdiplus::RectF m_rcUnit;
    Gdiplus::RectF m_rcDisplay;
    Gdiplus::RectF m_rcValueText;
    Gdiplus::RectF m_rcDisplayGlass;
    Gdiplus::RectF m_rcGlass;
    Gdiplus::RectF m_rcDialGlass;
    Gdiplus::GraphicsPath m_clipPath;
    std::unique_ptr<Gdiplus::Region> m_pScaleRing;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    BOOL m_bCaptionOverCap = FALSE;
    BOOL m_bUnitOverCap = FALSE;

    std::unique_ptr<Gdiplus::SolidBrush> m_pDialBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pCaptionBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pUnitBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pTextShadowBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pLabelBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pDisplayBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pValueBrush;
    std::unique_ptr<Gdiplus::SolidBrush> m_pValueShadowBrush;
    std::unique_ptr<Gdiplus::Pen> m_pScaleCirclePen;
    std::unique_ptr<Gdiplus::Pen> m_pHubPen;
    std::unique_ptr<Gdiplus::Pen> m_pZoneFillPen;
    std::unique_ptr<Gdiplus::Pen> m_pWideZoneFillPen;
    std::unique_ptr<Gdiplus::Pen> m_pZoneOutlinePen;
    std::unique_ptr<Gdiplus::Pen> m_pWideZoneOutlinePen;
    std::unique_ptr<Gdiplus::Pen> m_pZonePiePen;
    std::unique_ptr<Gdiplus::Pen> m_pMajorTickPen;
    std::unique_ptr<Gdiplus::Pen> m_pMinorTickPen;

private:
    void SetPenCaps();

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMOMVX_Zones* m_pZones = nullptr;
    const CString* m_pCaptionText = nullptr;
    const CString* m_pUnitText = nullptr;
    const CString* m_pValueText = nullptr;
    BOOL m_bFullCircle = FALSE;
    BOOL m_bWidening = FALSE;
    BOOL m_bScaleRingTint = FALSE;
    std::vector<GaugeZoneArc> m_zoneArcs;
};
