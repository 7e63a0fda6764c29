/*
 * Turns a gauge style into the rectangles, arcs, fonts, pens and brushes of a gauge fitted to a
 * window. Setup reads the named style values into m_design and makes the drawing objects;
 * FitToRect then finds the largest centred square and its scale, and Recalculate derives m_scaled
 * and the geometry from them. Setup has to come before FitToRect, since Recalculate uses the pens
 * without checking them. The design values stay untouched by fitting, so repeated resizing does
 * not add up rounding errors. The geometry is built from the outside in, each circle from the one
 * around it, and ends with the zone arcs and the value text.
 */
#include "controls/gauge/CGaugeLayoutParams.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>
#include <variant>

using namespace Gdiplus;

namespace {

// Used only to turn lengths on a circle into degrees.
constexpr double kPi = 3.1415926535898;

// How a length follows the fit scale.
enum Scaling { kUnscaled, kScaled, kScaledWhenSwitched };

// Ties a style name to its member and to the way Recalculate scales it, so that one table serves
// both reading and fitting.
struct FloatField {
    LPCSTR lpszName;
    float GaugeStyleValues::*pMember;
    Scaling scaling;
};

// A float without a row here is neither read from a style in Setup nor updated in m_scaled by
// Recalculate. Angles and factors are unscaled, as they do not depend on the size; the centre
// offsets are factors as well, multiplied by the scale inset later.
const FloatField kFloats[] = {
    {"StartAngle", &GaugeStyleValues::fStartAngle, kUnscaled},
    {"SweepAngle", &GaugeStyleValues::fSweepAngle, kUnscaled},
    {"CentreOffsetX", &GaugeStyleValues::fCentreOffsetX, kUnscaled},
    {"CentreOffsetY", &GaugeStyleValues::fCentreOffsetY, kUnscaled},
    {"CornerRadius", &GaugeStyleValues::fCornerRadius, kScaledWhenSwitched},
    {"BorderWidth", &GaugeStyleValues::fBorderWidth, kScaledWhenSwitched},
    {"BezelWidth", &GaugeStyleValues::fBezelWidth, kScaled},
    {"ScaleInset", &GaugeStyleValues::fScaleInset, kScaledWhenSwitched},
    {"ScaleCircleWidth", &GaugeStyleValues::fScaleCircleWidth, kScaledWhenSwitched},
    {"NeedleLength", &GaugeStyleValues::fNeedleLength, kUnscaled},
    {"NeedleWidth", &GaugeStyleValues::fNeedleWidth, kScaled},
    {"MarkerALength", &GaugeStyleValues::fMarkerALength, kUnscaled},
    {"MarkerAWidth", &GaugeStyleValues::fMarkerAWidth, kScaled},
    {"MarkerBLength", &GaugeStyleValues::fMarkerBLength, kUnscaled},
    {"MarkerBWidth", &GaugeStyleValues::fMarkerBWidth, kScaled},
    {"HubRadius", &GaugeStyleValues::fHubRadius, kScaled},
    {"CapRadius", &GaugeStyleValues::fCapRadius, kScaled},
    {"ZoneWidth", &GaugeStyleValues::fZoneWidth, kScaled},
    {"ZoneInset", &GaugeStyleValues::fZoneInset, kScaled},
    {"ZoneOutlineWidth", &GaugeStyleValues::fZoneOutlineWidth, kScaled},
    {"ZoneGap", &GaugeStyleValues::fZoneGap, kScaled},
    {"ZoneWiden", &GaugeStyleValues::fZoneWiden, kScaled},
    {"ZoneDimFactor", &GaugeStyleValues::fZoneDimFactor, kUnscaled},
    {"ZonePieWidth", &GaugeStyleValues::fZonePieWidth, kScaled},
    {"TickLength", &GaugeStyleValues::fTickLength, kScaled},
    {"ScaleGap", &GaugeStyleValues::fScaleGap, kScaled},
    {"MajorTickWidth", &GaugeStyleValues::fMajorTickWidth, kScaled},
    {"MinorTickWidth", &GaugeStyleValues::fMinorTickWidth, kScaled},
    {"MajorTickFactor", &GaugeStyleValues::fMajorTickFactor, kUnscaled},
    {"MinorTickFactor", &GaugeStyleValues::fMinorTickFactor, kUnscaled},
    {"DisplayWidth", &GaugeStyleValues::fDisplayWidth, kScaled},
    {"DisplayHeight", &GaugeStyleValues::fDisplayHeight, kScaled},
    {"DisplayOffset", &GaugeStyleValues::fDisplayOffset, kScaled},
    {"ValueShadowOffset", &GaugeStyleValues::fValueShadowOffset, kScaled},
    {"GlassInset", &GaugeStyleValues::fGlassInset, kScaled},
    {"CaptionGap", &GaugeStyleValues::fCaptionGap, kScaled},
    {"UnitGap", &GaugeStyleValues::fUnitGap, kScaled},
    {"TextShadowOffset", &GaugeStyleValues::fTextShadowOffset, kScaledWhenSwitched},
    {"AnimationStep", &GaugeStyleValues::fAnimationStep, kUnscaled},
};

// Switches and choices do not scale, so these rows need no scaling kind. They reach m_scaled only
// through the full copy in Setup.
struct IntField {
    LPCSTR lpszName;
    int GaugeStyleValues::*pMember;
};

const IntField kInts[] = {
    {"ScaleWithSize", &GaugeStyleValues::nScaleWithSize},
    {"MarkerAVisible", &GaugeStyleValues::nMarkerAVisible},
    {"MarkerBVisible", &GaugeStyleValues::nMarkerBVisible},
    {"ZoneStyle", &GaugeStyleValues::nZoneStyle},
    {"WidenCurrentZone", &GaugeStyleValues::nWidenCurrentZone},
    {"DimOtherZones", &GaugeStyleValues::nDimOtherZones},
    {"OutlineCurrentZonePie", &GaugeStyleValues::nOutlineCurrentZonePie},
    {"TintFaceByZone", &GaugeStyleValues::nTintFaceByZone},
    {"TintScaleCircleByZone", &GaugeStyleValues::nTintScaleCircleByZone},
    {"TintCapByZone", &GaugeStyleValues::nTintCapByZone},
    {"ScaleStyle", &GaugeStyleValues::nScaleStyle},
    {"UseSegmentDigits", &GaugeStyleValues::nUseSegmentDigits},
    {"DisplayPosition", &GaugeStyleValues::nDisplayPosition},
    {"GlassStyle", &GaugeStyleValues::nGlassStyle},
    {"AnimationInterval", &GaugeStyleValues::nAnimationInterval},
};

// The style holds colours as 32-bit integers; Setup converts them to ARGB bit by bit.
struct ColorField {
    LPCSTR lpszName;
    ARGB GaugeStyleValues::*pMember;
};

const ColorField kColors[] = {
    {"DialColor", &GaugeStyleValues::dialColor},
    {"ScaleCircleColor", &GaugeStyleValues::scaleCircleColor},
    {"NeedleColor1", &GaugeStyleValues::needleColor1},
    {"NeedleColor2", &GaugeStyleValues::needleColor2},
    {"NeedleOutlineColor", &GaugeStyleValues::needleOutlineColor},
    {"MarkerAColor1", &GaugeStyleValues::markerAColor1},
    {"MarkerAColor2", &GaugeStyleValues::markerAColor2},
    {"MarkerAOutlineColor", &GaugeStyleValues::markerAOutlineColor},
    {"MarkerBColor1", &GaugeStyleValues::markerBColor1},
    {"MarkerBColor2", &GaugeStyleValues::markerBColor2},
    {"MarkerBOutlineColor", &GaugeStyleValues::markerBOutlineColor},
    {"ZoneOutlineColor", &GaugeStyleValues::zoneOutlineColor},
    {"TickColor", &GaugeStyleValues::tickColor},
    {"LabelColor", &GaugeStyleValues::labelColor},
    {"DisplayBackColor", &GaugeStyleValues::displayBackColor},
    {"DigitLitColor", &GaugeStyleValues::digitLitColor},
    {"DigitUnlitColor", &GaugeStyleValues::digitUnlitColor},
    {"ValueColor", &GaugeStyleValues::valueColor},
    {"ValueShadowColor", &GaugeStyleValues::valueShadowColor},
    {"CaptionColor", &GaugeStyleValues::captionColor},
    {"UnitColor", &GaugeStyleValues::unitColor},
    {"TextShadowColor", &GaugeStyleValues::textShadowColor},
};

// Gradients are copied as whole objects when the style has one under that name.
struct GradientField {
    LPCSTR lpszName;
    CColorGradient GaugeStyleValues::*pMember;
};

const GradientField kGradients[] = {
    {"BackgroundGradient", &GaugeStyleValues::backgroundGradient},
    {"BorderGradient", &GaugeStyleValues::borderGradient},
    {"FaceGradient", &GaugeStyleValues::faceGradient},
    {"HubGradient", &GaugeStyleValues::hubGradient},
    {"CapGradient", &GaugeStyleValues::capGradient},
    {"DisplayGlassGradient", &GaugeStyleValues::displayGlassGradient},
    {"GlassGradient", &GaugeStyleValues::glassGradient},
    {"DialGlassGradient", &GaugeStyleValues::dialGlassGradient},
};

// The value of that name when the record has it with that kind.
template <class T>
const T* Find(const CMOMVX_ControlStyle& style, LPCSTR lpszName)
{
    const int i = style.GetRecordDef().IndexOf(lpszName);
    // The definition may name more fields than the style has values, so the index is checked
    // against both ends.
    if (i < 0 || i >= style.GetValueCount())
        return nullptr;
    // get_if gives null when the value is of another kind, so an integer stored under a float's
    // name is ignored and not converted.
    return std::get_if<T>(&style.GetValue(i));
}

// Without a LOGFONT of that name the font keeps its face, style and size. The font object is made
// anew in either case.
void ReadFont(const CMOMVX_ControlStyle& style, LPCSTR lpszName, Graphics* pMeasure, GaugeFont& font)
{
    if (const LOGFONT* pLogFont = Find<LOGFONT>(style, lpszName)) {
        font.strFace = pLogFont->lfFaceName;
        font.nStyle = FontStyleFromLogFont(*pLogFont);
        float fSize = pMeasure != nullptr ? GetFontSizeFromLogFont(pMeasure, pLogFont) : 0.0f;
        // A graphics that cannot measure still leaves a readable size.
        if (!(fSize > 0.0f))
            fSize = static_cast<float>(std::abs(pLogFont->lfHeight));
        // lfHeight is negative when it means the character height, hence the absolute value above.
        // A height of 0 leaves the earlier design size in place.
        if (fSize > 0.0f)
            font.fDesignSize = fSize;
    }
    font.Make(font.fDesignSize);
}

// Moves all four sides inwards by d, so width and height lose 2d: a 100 x 100 box at 0 with d = 10
// becomes 80 x 80 at 10. A negative d makes the box larger.
RectF Inset(const RectF& rect, float d)
{
    return RectF(rect.X + d, rect.Y + d, rect.Width - 2.0f * d, rect.Height - 2.0f * d);
}

// The bounding square of a circle, the form in which GDI+ takes ellipses.
RectF SquareAround(const PointF& centre, float radius)
{
    return RectF(centre.X - radius, centre.Y - radius, 2.0f * radius, 2.0f * radius);
}

// Degrees of an arc length on a circle of that diameter.
float ArcDegrees(float length, float diameter)
{
    // This is half the angle that the whole arc spans: length 10 on diameter 100 gives about 5.73,
    // while the arc covers about 11.46. Callers build on that: a gap gives the share of one zone
    // end, and a pen width gives the reach of one round cap.
    return diameter > 0.0f ? static_cast<float>(length / diameter / kPi * 180.0) : 0.0f;
}

// An existing pen is changed and not replaced, so pointers to it stay valid and its line caps
// survive.
void SetPen(std::unique_ptr<Pen>& pPen, ARGB color, float width)
{
    if (!pPen)
        pPen = std::make_unique<Pen>(Color(color), width);
    pPen->SetColor(Color(color));
    pPen->SetWidth(width);
}

void SetBrush(std::unique_ptr<SolidBrush>& pBrush, ARGB color)
{
    if (!pBrush)
        pBrush = std::make_unique<SolidBrush>(Color(color));
    pBrush->SetColor(Color(color));
}

}  // namespace

// The size is in world units, so the text follows the transform of the graphics it is drawn on.
// The previous font is destroyed, so a pointer to it must not be kept across this call.
void GaugeFont::Make(float fSize)
{
    pFont = std::make_unique<Font>(strFace.GetString(), fSize, nStyle, UnitWorld);
}

CGaugeLayoutParams::CGaugeLayoutParams()
    // One line: the boxes are the texts' measured sizes.
    : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
    m_pFormat->SetLineAlignment(StringAlignmentCenter);
    m_caption.strFace = "Tahoma";
    m_unit.strFace = "Tahoma";
    m_value.fDesignSize = 16.0f;
    // The fonts exist from the start because the measuring functions dereference them without a
    // check, even when no style is ever set.
    for (GaugeFont* pFont : {&m_caption, &m_unit, &m_label, &m_value})
        pFont->Make(pFont->fDesignSize);
    // These defaults stay in force unless Setup finds a gradient of that name in the style.
    m_design.faceGradient.SetType(CColorGradient::typeRadial);
    m_design.hubGradient.SetType(CColorGradient::typeRadial);
    m_design.capGradient.SetType(CColorGradient::typeRadial);
    m_scaled = m_design;
}

CGaugeLayoutParams::~CGaugeLayoutParams() = default;

// Only the pointers are kept, so the strings must outlive this object or be replaced here. A
// changed text shows in the layout after the next Setup or FitToRect.
void CGaugeLayoutParams::SetTexts(const CString* pCaption, const CString* pUnit, const CString* pValue)
{
    m_pCaptionText = pCaption;
    m_pUnitText = pUnit;
    m_pValueText = pValue;
}

// An index out of range gives null. The pointer goes stale with the next fit, which rebuilds the
// vector.
GaugeZoneArc* CGaugeLayoutParams::GetZoneArc(int nIndex)
{
    return nIndex >= 0 && nIndex < GetZoneArcCount() ? &m_zoneArcs[static_cast<size_t>(nIndex)] : nullptr;
}

const GaugeZoneArc* CGaugeLayoutParams::GetZoneArc(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetZoneArcCount() ? &m_zoneArcs[static_cast<size_t>(nIndex)] : nullptr;
}

// One unit larger on each side: a box at 0 with width 100 becomes one at -1 with width 102.
RectF CGaugeLayoutParams::GradientBounds(const RectF& rect)
{
    return Inset(rect, -1.0f);
}

void CGaugeLayoutParams::Setup(const CMOMVX_ControlStyle* pStyle, int nDesignWidth, int nDesignHeight,
                               Graphics* pMeasure)
{
    SetMeasure(pMeasure);
    m_pStyle = pStyle;
    StartAtDesignSize(nDesignWidth, nDesignHeight);
    // The gauge is square, so the shorter side counts. A side of 0 makes FitToRect use a scale of
    // 0 and not divide by it.
    m_fDesignSide = static_cast<float>(std::max(0, std::min(nDesignWidth, nDesignHeight)));
    if (pStyle != nullptr) {
        for (const FloatField& field : kFloats) {
            // A name missing in the style leaves the member as it was, be it the default or a
            // value from an earlier Setup.
            if (const float* p = Find<float>(*pStyle, field.lpszName))
                m_design.*field.pMember = *p;
        }
        for (const IntField& field : kInts) {
            if (const std::int32_t* p = Find<std::int32_t>(*pStyle, field.lpszName))
                m_design.*field.pMember = *p;
        }
        for (const ColorField& field : kColors) {
            if (const std::int32_t* p = Find<std::int32_t>(*pStyle, field.lpszName))
                m_design.*field.pMember = static_cast<ARGB>(*p);
        }
        for (const GradientField& field : kGradients) {
            if (const CColorGradient* p = Find<CColorGradient>(*pStyle, field.lpszName))
                m_design.*field.pMember = *p;
        }
        ReadFont(*pStyle, "CaptionFont", GetMeasure(), m_caption);
        ReadFont(*pStyle, "UnitFont", GetMeasure(), m_unit);
        ReadFont(*pStyle, "LabelFont", GetMeasure(), m_label);
        ReadFont(*pStyle, "ValueFont", GetMeasure(), m_value);
    }
    // Everything that does not scale gets into m_scaled here; Recalculate later rewrites only the
    // floats.
    m_scaled = m_design;
    m_bFullCircle = m_design.fSweepAngle == 360.0f;
    MeasureTexts();

    const GaugeStyleValues& d = m_design;
    SetBrush(m_pDialBrush, d.dialColor);
    SetBrush(m_pCaptionBrush, d.captionColor);
    SetBrush(m_pUnitBrush, d.unitColor);
    SetBrush(m_pTextShadowBrush, d.textShadowColor);
    SetBrush(m_pLabelBrush, d.labelColor);
    SetBrush(m_pDisplayBrush, d.displayBackColor);
    SetBrush(m_pValueBrush, d.valueColor);
    SetBrush(m_pValueShadowBrush, d.valueShadowColor);
    // The pens get their design widths here. Recalculate sets the fitted widths, except for the
    // hub pen, which stays 1 wide at any scale.
    SetPen(m_pScaleCirclePen, d.scaleCircleColor, d.fScaleCircleWidth);
    SetPen(m_pHubPen, d.needleOutlineColor, 1.0f);
    SetPen(m_pZoneFillPen, 0xFF000000, d.fZoneWidth);
    SetPen(m_pWideZoneFillPen, 0xFF000000, d.fZoneWidth);
    SetPen(m_pZoneOutlinePen, d.zoneOutlineColor, d.fZoneWidth);
    SetPen(m_pWideZoneOutlinePen, d.zoneOutlineColor, d.fZoneWidth);
    SetPen(m_pZonePiePen, 0xFF000000, d.fZonePieWidth);
    SetPen(m_pMajorTickPen, d.tickColor, d.fMajorTickWidth);
    SetPen(m_pMinorTickPen, d.tickColor, d.fMinorTickWidth);
    // Comes after the pens are made, since it uses them directly.
    SetPenCaps();
}

// The fill has round ends in both round styles, the outline only in the outlined round one.
// Recalculate and ComputeZoneArcs shorten the arcs by the same rule, so a new round style has to
// be added in all three places.
void CGaugeLayoutParams::SetPenCaps()
{
    const int z = m_design.nZoneStyle;
    const LineCap fillCap = z == GAUGE_ZONES_ROUND || z == GAUGE_ZONES_OUTLINED_ROUND ? LineCapRound : LineCapFlat;
    const LineCap outlineCap = z == GAUGE_ZONES_OUTLINED_ROUND ? LineCapRound : LineCapFlat;
    for (Pen* pPen : {m_pZoneFillPen.get(), m_pWideZoneFillPen.get()})
        pPen->SetLineCap(fillCap, fillCap, DashCapFlat);
    for (Pen* pPen : {m_pZoneOutlinePen.get(), m_pWideZoneOutlinePen.get()})
        pPen->SetLineCap(outlineCap, outlineCap, DashCapFlat);
}

// A missing text is measured as an empty one. The result depends on the current fonts, so this has
// to run again whenever they are made anew.
void CGaugeLayoutParams::MeasureTexts()
{
    const CString empty;
    m_captionSize = MeasureText(GetMeasure(), m_pCaptionText != nullptr ? *m_pCaptionText : empty,
                                *m_caption.pFont);
    m_unitSize = MeasureText(GetMeasure(), m_pUnitText != nullptr ? *m_pUnitText : empty, *m_unit.pFont);
}

void CGaugeLayoutParams::FitToRect(const RECT* pRect)
{
    m_rcWindow = pRect != nullptr ? *pRect : RECT{0, 0, 0, 0};
    const LONG width = m_rcWindow.right - m_rcWindow.left;
    const LONG height = m_rcWindow.bottom - m_rcWindow.top;
    // The largest square that fits is centred: a 300 x 200 window with a design side of 100 gives
    // side 200, scale 2, and offsets 50 and 0. An empty or inverted rectangle gives side 0.
    const LONG side = std::max<LONG>(0, std::min(width, height));
    m_fScale = m_fDesignSide > 0.0f ? static_cast<float>(side) / m_fDesignSide : 0.0f;
    m_fOffsetX = static_cast<float>(std::max<LONG>(0, (width - side) / 2));
    m_fOffsetY = static_cast<float>(std::max<LONG>(0, (height - side) / 2));
    m_fDrawWidth = static_cast<float>(side);
    m_fDrawHeight = static_cast<float>(side);
    m_nDrawLeft = m_rcWindow.left + static_cast<int>(m_fOffsetX);
    m_nDrawTop = m_rcWindow.top + static_cast<int>(m_fOffsetY);
    m_nDrawWidth = static_cast<int>(side);
    m_nDrawHeight = static_cast<int>(side);
    Recalculate();
}

void CGaugeLayoutParams::Recalculate()
{
    const float s = m_fScale;
    const float W = m_fDrawWidth;
    const GaugeStyleValues& d = m_design;
    GaugeStyleValues& v = m_scaled;
    const BOOL bSwitched = d.nScaleWithSize != 0;

    // At scale 0 the fonts keep their last size, since a font of size 0 cannot be made. The size
    // starts from the design size each time, so successive fits do not multiply.
    if (bSwitched && s > 0.0f) {
        for (GaugeFont* pFont : {&m_caption, &m_unit, &m_label, &m_value})
            pFont->Make(pFont->fDesignSize * s);
    }
    // After the fonts, because the caption and unit boxes are sized from these measurements.
    MeasureTexts();
    for (const FloatField& field : kFloats) {
        // With a scale of 2, a tick length of 5 becomes 10 in any case, but a border width of 5
        // becomes 10 only when nScaleWithSize is set.
        if (field.scaling == kScaled || (field.scaling == kScaledWhenSwitched && bSwitched))
            v.*field.pMember = d.*field.pMember * s;
        else
            v.*field.pMember = d.*field.pMember;
    }

    m_fSide = W;
    m_fBezel = v.fBezelWidth;
    m_fDialDiameter = W - 2.0f * m_fBezel;
    m_fDialRadius = m_fDialDiameter / 2.0f;
    // The offsets are multiples of the scale inset: 0.5 with an inset of 10 and a scale of 2 moves
    // the centre by 10.
    const float dx = d.fCentreOffsetX * d.fScaleInset * s;
    const float dy = d.fCentreOffsetY * d.fScaleInset * s;
    m_centre = PointF(W / 2.0f + dx, W / 2.0f + dy);
    m_bWidening = d.nWidenCurrentZone != 0 && v.fZoneWiden > 0.0f;

    const BOOL bOutlined = d.nZoneStyle == GAUGE_ZONES_OUTLINED || d.nZoneStyle == GAUGE_ZONES_OUTLINED_ROUND;
    const float outline = bOutlined ? v.fZoneOutlineWidth : 0.0f;
    const float widen = m_bWidening ? v.fZoneWiden : 0.0f;
    const float circle = v.fScaleCircleWidth;

    m_rcSquare = RectF(0.0f, 0.0f, W, W);
    m_rcDial = RectF(m_fBezel, m_fBezel, m_fDialDiameter, m_fDialDiameter);
    // A pen draws half its width to either side of its path, so the rectangle is the centre line
    // of the scale circle and the outer edge of the stroke ends at the inset.
    m_rcScaleCircle = Inset(m_rcDial, v.fScaleInset + circle / 2.0f);
    // The later circles are derived from this one and so take the centre offset with them; the
    // bezel and the dial stay in the middle of the square.
    m_rcScaleCircle.Offset(dx, dy);
    m_rcFace = Inset(m_rcScaleCircle, circle / 2.0f);
    m_bScaleRingTint = d.nTintScaleCircleByZone != 0 && circle > 0.0f;
    // Dropped first, so that no ring of the previous size remains when the tint is off.
    m_pScaleRing.reset();
    if (m_bScaleRingTint) {
        GraphicsPath outer;
        outer.AddEllipse(Inset(m_rcScaleCircle, -circle / 2.0f));
        GraphicsPath inner;
        inner.AddEllipse(Inset(m_rcScaleCircle, circle / 2.0f));
        // The area between the two edges of the scale circle's stroke. The region keeps its own
        // copy of the shape, so the paths may go at the end of the block.
        m_pScaleRing = std::make_unique<Region>(&outer);
        m_pScaleRing->Exclude(&inner);
    }
    // The centre line of the zone band, placed so that even a widened and outlined zone stays
    // fZoneInset away from the face's edge. With widening 2, inset 3, outline 1 and width 10 it
    // lies 3 + 2 + 1 + 5 = 11 inside the face.
    m_rcZoneCircle = Inset(m_rcFace, widen + v.fZoneInset + outline + v.fZoneWidth / 2.0f);
    // The inner edge of the widest band: in the same example 11 + 8 = 19 inside the face.
    m_rcZoneInner = Inset(m_rcZoneCircle, widen + outline + v.fZoneWidth / 2.0f);
    // Reset first, as the path would otherwise collect one ellipse per fit.
    m_clipPath.Reset();
    m_clipPath.AddEllipse(m_rcZoneInner);
    if (d.nScaleStyle == GAUGE_SCALE_OUTSIDE)
        m_rcTickCircle = Inset(m_rcZoneInner, -(outline + v.fZoneWidth - widen - v.fScaleGap));
    else
        m_rcTickCircle = Inset(m_rcZoneInner, v.fScaleGap);
    m_rcHub = SquareAround(m_centre, v.fHubRadius);
    m_rcCap = SquareAround(m_centre, v.fCapRadius);

    // T and V are the depths that ticks and zone band take up on the way in from the scale circle;
    // the display keeps clear of them at the top and the bottom.
    const float T = d.nScaleStyle == GAUGE_SCALE_NONE ? 0.0f : v.fTickLength;
    const float V = d.nScaleStyle == GAUGE_SCALE_OUTSIDE ? 0.0f : 2.0f * (outline + widen) + v.fZoneWidth;
    // Y starts as the display's own offset and the cases below add to it, so a positive offset
    // moves the display down in each position.
    m_rcDisplay = RectF((W - v.fDisplayWidth) / 2.0f, v.fDisplayOffset, v.fDisplayWidth, v.fDisplayHeight);
    switch (d.nDisplayPosition) {
    case GAUGE_DISPLAY_TOP:
        // With bezel 5, inset 4, circle 2, T 10 and V 10 the display starts 31 below the top edge,
        // plus its offset. The bottom case counts the same 31 up from the lower edge and takes off
        // the display's height.
        m_rcDisplay.Y += m_fBezel + v.fScaleInset + circle + T + V;
        break;
    case GAUGE_DISPLAY_CENTRE:
        m_rcDisplay.Y += m_centre.Y - v.fDisplayHeight / 2.0f;
        break;
    case GAUGE_DISPLAY_BOTTOM:
        m_rcDisplay.Y += W - v.fDisplayHeight - m_fBezel - v.fScaleInset - circle - T - V;
        break;
    default:
        break;
    }
    const RectF& rd = m_rcDisplay;
    // The glass reaches beyond the display evenly: a 100 x 40 display at (50, 60) gets a 120 x 60
    // glass at (40, 50).
    m_rcDisplayGlass = RectF(rd.X - 0.1f * rd.Width, rd.Y - 0.25f * rd.Height, 1.2f * rd.Width, 1.5f * rd.Height);
    if (d.nGlassStyle != GAUGE_GLASS_NONE) {
        const RectF& base = d.nGlassStyle == GAUGE_GLASS_SMALL ? m_rcCap : m_rcTickCircle;
        m_rcGlass = Inset(base, v.fGlassInset + (d.nScaleStyle == GAUGE_SCALE_NONE ? circle : 0.0f));
        m_rcGlass.Width *= 0.97f;
        // Y is not adjusted, so the height is lost at the lower edge and the glass keeps its top.
        m_rcGlass.Height *= 0.85f;
        m_rcGlass.X = (W - m_rcGlass.Width) / 2.0f;
    }
    m_rcDialGlass = m_rcDial;

    const float Zd = m_rcZoneCircle.Width;
    // Each of two neighbouring zones gives up half the gap, which is what ArcDegrees yields for
    // the full gap length.
    m_fHalfGapAngle = v.fZoneGap > 0.0f ? ArcDegrees(v.fZoneGap, Zd) : 0.0f;
    // A widened pen has larger round caps, each reaching fZoneWiden further; twice that length
    // gives the angle for one end.
    m_fWidenAngle = m_bWidening ? ArcDegrees(2.0f * v.fZoneWiden, Zd) : 0.0f;
    const BOOL bRound = d.nZoneStyle == GAUGE_ZONES_ROUND || d.nZoneStyle == GAUGE_ZONES_OUTLINED_ROUND;
    m_fCapAngle = bRound ? ArcDegrees(v.fZoneWidth, Zd) : 0.0f;
    m_fOutlineAngle = bOutlined ? ArcDegrees(outline, Zd) : 0.0f;

    m_pScaleCirclePen->SetWidth(circle);
    m_pZoneFillPen->SetWidth(v.fZoneWidth);
    // Widening goes to both sides of the centre line, hence twice: width 10 widened by 2 gives 14.
    // The outline pens add the outline on both sides in the same way and, drawn under the fill,
    // show as a rim.
    m_pWideZoneFillPen->SetWidth(2.0f * v.fZoneWiden + v.fZoneWidth);
    m_pZoneOutlinePen->SetWidth(2.0f * outline + v.fZoneWidth);
    m_pWideZoneOutlinePen->SetWidth(2.0f * (outline + v.fZoneWiden) + v.fZoneWidth);
    m_pZonePiePen->SetWidth(v.fZonePieWidth);
    m_pMajorTickPen->SetWidth(v.fMajorTickWidth);
    m_pMinorTickPen->SetWidth(v.fMinorTickWidth);

    // Both calls read the rectangles and angles set above, so they have to stay at the end.
    ComputeZoneArcs();
    FitValueText();
}

void CGaugeLayoutParams::ComputeZoneArcs()
{
    const float hub = m_scaled.fHubRadius;
    const float cap = m_scaled.fCapRadius;
    // The caption sits below the hub and the unit above it, each centred across the tick circle.
    m_rcCaption = RectF(m_rcTickCircle.X + (m_rcTickCircle.Width - m_captionSize.Width) / 2.0f,
                        m_centre.Y + hub + m_scaled.fCaptionGap, m_captionSize.Width, m_captionSize.Height);
    m_rcUnit = RectF(m_rcTickCircle.X + (m_rcTickCircle.Width - m_unitSize.Width) / 2.0f,
                     m_centre.Y - hub - m_scaled.fUnitGap - m_unitSize.Height, m_unitSize.Width, m_unitSize.Height);
    const auto overCap = [&](const RectF& box) {
        const float cx = box.X + box.Width / 2.0f - m_centre.X;
        const float cy = box.Y + box.Height / 2.0f - m_centre.Y;
        // Tests the middle of the text box, not its corners, so a text that only touches the cap
        // does not count.
        return std::sqrt(cx * cx + cy * cy) <= cap ? TRUE : FALSE;
    };
    m_bCaptionOverCap = overCap(m_rcCaption);
    m_bUnitOverCap = overCap(m_rcUnit);

    m_zoneArcs.clear();
    // The text boxes are already placed at this point, so a gauge without zones still has them; it
    // just has no arcs.
    if (m_pZones == nullptr)
        return;
    const int nZones = m_pZones->GetChildCount();
    m_zoneArcs.resize(static_cast<size_t>(nZones));
    const float start = m_design.fStartAngle;
    const float sweep = m_design.fSweepAngle;
    const int z = m_design.nZoneStyle;
    for (int i = 0; i < nZones; ++i) {
        const CMOMVX_Zone* pZone = m_pZones->GetZone(i);
        GaugeZoneArc& arc = m_zoneArcs[static_cast<size_t>(i)];
        const float lo = static_cast<float>(pZone->GetFrom());
        const float hi = static_cast<float>(pZone->GetTill());
        // The zone limits are fractions of the scale. With start 135 and sweep 270, a zone from
        // 0.5 to 0.75 starts at 270 and spans 67.5 degrees.
        arc.fStart = start + sweep * lo;
        arc.fSweep = sweep * (hi - lo);
        const float e = m_fHalfGapAngle + m_fCapAngle;
        // Half the gap and the reach of the round cap come off at each end. With 2 degrees in
        // total, the arc from 270 over 67.5 becomes one from 272 over 63.5.
        const float a = arc.fStart + e;
        const float b = arc.fSweep - 2.0f * e;
        // Twice, because m_fOutlineAngle holds half the angle of the outline's width; o is the
        // full angle.
        const float o = 2.0f * m_fOutlineAngle;
        const float w = m_fWidenAngle;
        if (z == GAUGE_ZONES_OUTLINED) {
            arc.outline = arc.widenedOutline = GaugeArc{a, b};
            // Flat ends do not reach beyond the arc, so the fill is shortened for the outline to
            // show there too. For the same reason widening changes only the pen and not the
            // angles.
            arc.fill = arc.widenedFill = GaugeArc{a + o, b - 2.0f * o};
        } else if (z == GAUGE_ZONES_OUTLINED_ROUND) {
            // Outline and fill share one arc: the wider outline pen has larger round caps, which
            // already stand out around the ends of the fill.
            arc.outline = arc.fill = GaugeArc{a + o, b - 2.0f * o};
            if (m_bWidening)
                arc.widenedOutline = arc.widenedFill = GaugeArc{a + o + w, b - 2.0f * o - 2.0f * w};
        } else if (z == GAUGE_ZONES_ROUND) {
            arc.fill = GaugeArc{a, b};
            // The wider pen's caps reach further, so the arc is shortened by w at each end to keep
            // the zone's outer ends in place.
            if (m_bWidening)
                arc.widenedFill = GaugeArc{a + w, b - 2.0f * w};
        } else {
            arc.fill = GaugeArc{a, b};
            if (m_bWidening)
                arc.widenedFill = GaugeArc{a, b};
        }
        const ARGB c = static_cast<ARGB>(pZone->GetColor());
        // The zone's own alpha is replaced: 0x80FF0000 gives 0xFFFF0000 as opaque and 0x4FFF0000
        // as translucent colour.
        arc.opaque = (c & 0xFFFFFF) | 0xFF000000;
        arc.dimmed = arc.opaque;
        DarkenColor(arc.dimmed, m_design.fZoneDimFactor);
        arc.translucent = (c & 0xFFFFFF) | 0x4F000000;
        // The brush is made only when the scale ring is tinted, so it is null otherwise.
        // Recalculate sets the flag before it calls this method.
        if (m_bScaleRingTint)
            arc.pTranslucentBrush = std::make_unique<SolidBrush>(Color(arc.translucent));
    }
}

// Sizes the value text to fill the display. The value font follows the fit scale whether
// nScaleWithSize is set or not.
void CGaugeLayoutParams::FitValueText()
{
    const float s = m_fScale;
    // Starts again from the plain scaled size. Measuring with the font of the previous fit would
    // give a factor relative to that font, while the factor is applied to the design size below.
    if (s > 0.0f)
        m_value.Make(m_value.fDesignSize * s);
    m_fValueShadowOffset = m_design.fValueShadowOffset * s;
    const CString empty;
    const CString& text = m_pValueText != nullptr ? *m_pValueText : empty;
    SizeF size = MeasureText(GetMeasure(), text, *m_value.pFont);
    const RectF& display = m_rcDisplay;
    // One side too long is enough to shrink the text, but it grows only when both sides have room.
    // An empty text has no size to work with and is left alone.
    const BOOL bTooLarge = size.Width > display.Width || size.Height > display.Height;
    const BOOL bTooSmall = size.Width < display.Width && size.Height < display.Height;
    if ((bTooLarge || bTooSmall) && size.Width > 0.0f && size.Height > 0.0f) {
        RectF box(0.0f, 0.0f, size.Width, size.Height);
        const float k = FitRectKeepAspect(box, display);
        if (k > 0.0f && k != 1.0f) {
            // A design size of 16 with a scale of 2 and a factor of 1.25 gives 40. The shadow
            // takes the same factor to keep its proportion to the digits.
            m_value.Make(m_value.fDesignSize * s * k);
            m_fValueShadowOffset = m_design.fValueShadowOffset * s * k;
            // Measured again and not multiplied by k, because text widths do not grow exactly in
            // step with the font size.
            size = MeasureText(GetMeasure(), text, *m_value.pFont);
        }
    }
    // Centred in the display with the final size; a text still larger than the display would stick
    // out evenly on both sides.
    m_rcValueText = RectF(display.X + (display.Width - size.Width) / 2.0f,
                          display.Y + (display.Height - size.Height) / 2.0f, size.Width, size.Height);
}
