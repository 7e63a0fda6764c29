/*
 * Works out where the parts of a race field go: header, lanes, racer images, labels, ruler and
 * split marks. Geometry is kept in race coordinates, with the running direction first and the
 * stacking of lanes second; Screen and Race swap the axes for the vertical orientation. Lengths
 * pass through three sets: m_design as read from the style, m_scaled after the size scale, and
 * m_metrics after the lane factor, which the placing code reads. Relayout runs the whole chain in
 * its required order, while the scroll setters repeat just the placing steps on the current sizes.
 * Hit tests turn a screen point back into race coordinates and compare it with the stored
 * rectangles.
 */
#include "controls/race/CRaceFieldLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/race/CMRaceFieldArray.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMRaceRuler.h"
#include "controls/scrollbar/CMorvexScrollbar.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Ties a style key to the member it fills, so that reading and scaling can loop over one table.
struct MetricRow {
    LPCSTR lpszName;
    float RaceFieldMetrics::*pMember;
};
// ApplyStyle reads these keys and ApplyLengths multiplies the same members by the scale, so a
// length left out of the table would be neither read nor scaled. Key and member use different
// words: NameBox keys fill the number members, ValueBox keys the name members, Caption the label,
// Bar the track and Scale the ruler.
const MetricRow kMetricRows[] = {
    {"CornerRadius", &RaceFieldMetrics::fFrameRadius},
    {"BorderWidth", &RaceFieldMetrics::fFrameBorder},
    {"MarginX", &RaceFieldMetrics::fPadX},
    {"MarginY", &RaceFieldMetrics::fPadY},
    {"ScrollbarSize", &RaceFieldMetrics::fBarThickness},
    {"LaneHeight", &RaceFieldMetrics::fLaneHeight},
    {"LaneMaxHeight", &RaceFieldMetrics::fLaneMaxHeight},
    {"LaneSpacing", &RaceFieldMetrics::fLaneGap},
    {"LaneCornerRadius", &RaceFieldMetrics::fLaneRadius},
    {"LaneBorderWidth", &RaceFieldMetrics::fLaneBorder},
    {"LanePaddingX", &RaceFieldMetrics::fLanePadX},
    {"LanePaddingY", &RaceFieldMetrics::fLanePadY},
    {"NameGap", &RaceFieldMetrics::fGap},
    {"NameBoxCornerRadius", &RaceFieldMetrics::fNumberRadius},
    {"NameBoxBorderWidth", &RaceFieldMetrics::fNumberBorder},
    {"NameShadowOffset", &RaceFieldMetrics::fNumberShadow},
    {"ValueBoxCornerRadius", &RaceFieldMetrics::fNameRadius},
    {"ValueBoxBorderWidth", &RaceFieldMetrics::fNameBorder},
    {"ValueShadowOffset", &RaceFieldMetrics::fNameShadow},
    {"RacerImageWidth", &RaceFieldMetrics::fImageWidth},
    {"RacerImageHeight", &RaceFieldMetrics::fImageHeight},
    {"RacerLineOffset", &RaceFieldMetrics::fImageOffset},
    {"CaptionGap", &RaceFieldMetrics::fLabelGap},
    {"CaptionBoxCornerRadius", &RaceFieldMetrics::fLabelRadius},
    {"CaptionBoxBorderWidth", &RaceFieldMetrics::fLabelBorder},
    {"CaptionPadding", &RaceFieldMetrics::fLabelPad},
    {"CaptionShadowOffset", &RaceFieldMetrics::fLabelShadow},
    {"CaptionArrowWidth", &RaceFieldMetrics::fArrowWidth},
    {"CaptionArrowHeight", &RaceFieldMetrics::fArrowHeight},
    {"CaptionArrowGap", &RaceFieldMetrics::fArrowGap},
    {"BarCornerRadius", &RaceFieldMetrics::fTrackRadius},
    {"BarBorderWidth", &RaceFieldMetrics::fTrackBorder},
    {"ScaleMarginX", &RaceFieldMetrics::fRulerMarginX},
    {"ScaleMarginY", &RaceFieldMetrics::fRulerMarginY},
    {"ScaleLineWidth", &RaceFieldMetrics::fRulerPenWidth},
    {"ScaleTickLength", &RaceFieldMetrics::fTickLength},
    {"ScaleShadowOffset", &RaceFieldMetrics::fRulerShadow},
    {"GridLineInset", &RaceFieldMetrics::fGridInset},
    {"GridLineWidth", &RaceFieldMetrics::fGridPenWidth},
    {"SplitLineWidth", &RaceFieldMetrics::fSplitPenWidth},
    {"SplitLabelOffset", &RaceFieldMetrics::fSplitLabelGap},
    {"SplitLabelPadding", &RaceFieldMetrics::fSplitLabelPad},
    {"SplitLabelCornerRadius", &RaceFieldMetrics::fSplitLabelRadius},
    {"SplitLabelBorderWidth", &RaceFieldMetrics::fSplitLabelBorder},
    {"SplitLabelShadowOffset", &RaceFieldMetrics::fSplitLabelShadow},
};

// Lengths the lane factor scales (beside the scale factor).
float RaceFieldMetrics::* const kLaneLengths[] = {
    &RaceFieldMetrics::fLaneHeight,   &RaceFieldMetrics::fLaneGap,     &RaceFieldMetrics::fLaneRadius,
    &RaceFieldMetrics::fLanePadX,     &RaceFieldMetrics::fLanePadY,    &RaceFieldMetrics::fGap,
    &RaceFieldMetrics::fNumberRadius, &RaceFieldMetrics::fNameRadius,  &RaceFieldMetrics::fImageWidth,
    &RaceFieldMetrics::fImageHeight,  &RaceFieldMetrics::fImageOffset, &RaceFieldMetrics::fLabelGap,
    &RaceFieldMetrics::fLabelRadius,  &RaceFieldMetrics::fLabelPad,    &RaceFieldMetrics::fArrowWidth,
    &RaceFieldMetrics::fArrowHeight,  &RaceFieldMetrics::fArrowGap,    &RaceFieldMetrics::fTrackRadius,
};
// These follow the lane factor only while the ruler is drawn inside the lanes. A ruler in its own
// band keeps the plain scaled lengths, since its size does not depend on how many lanes share the
// height.
float RaceFieldMetrics::* const kLaneRulerLengths[] = {
    &RaceFieldMetrics::fRulerMarginX,  &RaceFieldMetrics::fRulerMarginY,     &RaceFieldMetrics::fTickLength,
    &RaceFieldMetrics::fRulerShadow,   &RaceFieldMetrics::fSplitLabelGap,    &RaceFieldMetrics::fSplitLabelPad,
    &RaceFieldMetrics::fSplitLabelRadius, &RaceFieldMetrics::fSplitLabelShadow,
};
// Lengths the scale factor leaves alone.
float RaceFieldMetrics::* const kUnscaled[] = {
    &RaceFieldMetrics::fFrameBorder, &RaceFieldMetrics::fNumberShadow, &RaceFieldMetrics::fNameShadow,
    &RaceFieldMetrics::fLabelShadow,
};

struct ColorRow {
    LPCSTR lpszName;
    ARGB CRaceFieldLayoutParams::*pMember;
};
// Colours are read with the member's present value as the second argument, unlike the gradients
// below, which are read by key alone.
const ColorRow kColorRows[] = {
    {"NameColor", &CRaceFieldLayoutParams::m_numberColor},
    {"NameShadowColor", &CRaceFieldLayoutParams::m_numberShadowColor},
    {"ValueColor", &CRaceFieldLayoutParams::m_nameColor},
    {"ValueShadowColor", &CRaceFieldLayoutParams::m_nameShadowColor},
    {"CaptionColor", &CRaceFieldLayoutParams::m_labelColor},
    {"CaptionShadowColor", &CRaceFieldLayoutParams::m_labelShadowColor},
    {"ScaleLineColor", &CRaceFieldLayoutParams::m_rulerColor},
    {"ScaleTextColor", &CRaceFieldLayoutParams::m_rulerTextColor},
    {"ScaleShadowColor", &CRaceFieldLayoutParams::m_rulerShadowColor},
    {"GridLineColor", &CRaceFieldLayoutParams::m_gridColor},
    {"SplitLineColor", &CRaceFieldLayoutParams::m_splitColor},
    {"SplitLabelColor", &CRaceFieldLayoutParams::m_splitTextColor},
    {"SplitLabelShadowColor", &CRaceFieldLayoutParams::m_splitShadowColor},
};

struct GradientRow {
    LPCSTR lpszName;
    CColorGradient CRaceFieldLayoutParams::*pMember;
};
const GradientRow kGradientRows[] = {
    {"BackgroundGradient", &CRaceFieldLayoutParams::m_frameGradient},
    {"BorderGradient", &CRaceFieldLayoutParams::m_frameBorderGradient},
    {"LaneGradient", &CRaceFieldLayoutParams::m_laneGradient},
    {"LaneBorderGradient", &CRaceFieldLayoutParams::m_laneBorderGradient},
    {"NameBoxGradient", &CRaceFieldLayoutParams::m_numberGradient},
    {"NameBoxBorderGradient", &CRaceFieldLayoutParams::m_numberBorderGradient},
    {"ValueBoxGradient", &CRaceFieldLayoutParams::m_nameGradient},
    {"ValueBoxBorderGradient", &CRaceFieldLayoutParams::m_nameBorderGradient},
    {"CaptionBoxGradient", &CRaceFieldLayoutParams::m_labelGradient},
    {"CaptionBoxBorderGradient", &CRaceFieldLayoutParams::m_labelBorderGradient},
    {"BarGradient", &CRaceFieldLayoutParams::m_trackGradient},
    {"BarBorderGradient", &CRaceFieldLayoutParams::m_trackBorderGradient},
    {"SplitLabelGradient", &CRaceFieldLayoutParams::m_splitGradient},
    {"SplitLabelBorderGradient", &CRaceFieldLayoutParams::m_splitBorderGradient},
};

// Builds a single-line format. With NoWrap a long text runs on instead of breaking, so its
// measured height stays that of one line.
std::unique_ptr<StringFormat> MakeFormat(StringAlignment alignment, bool bVertical)
{
    auto pFormat = std::make_unique<StringFormat>(StringFormatFlagsNoWrap |
                                                  (bVertical ? StringFormatFlagsDirectionVertical : 0));
    pFormat->SetAlignment(alignment);
    return pFormat;
}

}  // namespace

// Leaves the object usable before a style arrives: formats, pens and fonts exist, and the scaled
// and current lengths equal the design lengths.
CRaceFieldLayoutParams::CRaceFieldLayoutParams()
    : m_pNearFormat(MakeFormat(StringAlignmentNear, false))
    , m_pCentredFormat(MakeFormat(StringAlignmentCenter, false))
    , m_pFarFormat(MakeFormat(StringAlignmentFar, false))
    , m_pNearVertical(MakeFormat(StringAlignmentNear, true))
    , m_pCentredVertical(MakeFormat(StringAlignmentCenter, true))
    , m_pFarVertical(MakeFormat(StringAlignmentFar, true))
    , m_pRulerPen(std::make_unique<Pen>(Color(m_rulerColor), 1.0f))
    , m_pGridPen(std::make_unique<Pen>(Color(m_gridColor), 1.0f))
    , m_pSplitPen(std::make_unique<Pen>(Color(m_splitColor), 1.0f))
{
    m_pGridPen->SetDashStyle(DashStyleDot);
    m_pSplitPen->SetDashStyle(DashStyleDot);
    m_numberFont.nStyle = FontStyleBold;
    m_nameFont.nStyle = FontStyleBold;
    m_splitFont.nStyle = FontStyleBold;
    // The later steps dereference pFont without a check, so the fonts are made here once at factor
    // 1.
    for (RaceFieldFont* pFont : {&m_numberFont, &m_nameFont, &m_labelFont, &m_rulerFont, &m_splitFont})
        pFont->Make(1.0f);
    m_scaled = m_design;
    m_metrics = m_design;
}

CRaceFieldLayoutParams::~CRaceFieldLayoutParams() = default;

// Stores the two pointers and lays nothing out; a Relayout is needed before they show. Either may
// be null: without items the lane count is 0, and without a ruler the race distance counts as 0.
void CRaceFieldLayoutParams::Bind(CMRaceFieldArray* pItems, CMRaceRuler* pRuler)
{
    m_pItems = pItems;
    m_pRuler = pRuler;
}

// Returns the graphics given through SetMeasure, or else a private one on a 1x1 bitmap, made on
// first use and then kept. The const_cast lets const callers such as MeasureText fill that cache.
Graphics* CRaceFieldLayoutParams::Measure() const
{
    if (GetMeasure() != nullptr)
        return GetMeasure();
    auto* pSelf = const_cast<CRaceFieldLayoutParams*>(this);
    if (!pSelf->m_pOffscreen) {
        pSelf->m_pMeasureBitmap = std::make_unique<Bitmap>(1, 1, PixelFormat32bppPARGB);
        // The Graphics draws on the bitmap, so the bitmap is held in a member and has to live as
        // long as the Graphics does.
        pSelf->m_pOffscreen = std::make_unique<Graphics>(pSelf->m_pMeasureBitmap.get());
    }
    return m_pOffscreen.get();
}

// Gives the size of the text on one unwrapped line, and 0 by 0 for an empty string without
// touching the graphics. The length -1 tells GDI+ that the string ends at its null terminator.
SizeF CRaceFieldLayoutParams::MeasureText(const CString& text, const Font& font) const
{
    if (text.IsEmpty())
        return SizeF();
    RectF box;
    Measure()->MeasureString(text.GetString(), -1, &font, PointF(0.0f, 0.0f), m_pFarFormat.get(), &box);
    return SizeF(box.Width, box.Height);
}

// Takes over a style and goes back to unscaled lengths. A null style still resets both scroll
// offsets and is stored, but the earlier lengths, colours and fonts stay. Nothing is placed here;
// Relayout has to follow.
void CRaceFieldLayoutParams::ApplyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    // Comes first because the font reads below call Measure(), which looks at this value.
    SetMeasure(pMeasure);
    m_pStyle = pStyle;
    m_fScrollAlong = 0.0f;
    m_fScrollAcross = 0.0f;
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    const CColorStyleValues values(pStyle);
    m_bScaleFonts = values.Int("ScaleWithSize", m_bScaleFonts) != 0;
    // Any value other than 2 becomes 1, so m_nOrientation holds one of these two after a style is
    // read.
    m_nOrientation = values.Int("Orientation", m_nOrientation) == 2 ? 2 : 1;
    m_nNumberAlign = values.Int("NameAlignment", m_nNumberAlign);
    m_nNameAlign = values.Int("ValueAlignment", m_nNameAlign);
    m_nLabelAlign = values.Int("CaptionAlignment", m_nLabelAlign);
    m_bNamesInTrack = values.Int("ValueFollowsRacer", m_bNamesInTrack ? 1 : 0) != 0;
    m_bRulerInLanes = values.Int("ScaleInLanes", m_bRulerInLanes ? 1 : 0) != 0;
    m_nRulerSide = values.Int("ScaleLabelSide", m_nRulerSide);
    for (const MetricRow& row : kMetricRows) {
        float& f = m_design.*row.pMember;
        // The present value goes in as the second argument and the result is written back through
        // the reference into m_design. The check below keeps negatives, infinities and NaN out of
        // the later divisions and rectangle sizes.
        f = values.Float(row.lpszName, f);
        // A length that is no number, or negative, counts as none.
        if (!std::isfinite(f) || f < 0.0f)
            f = 0.0f;
    }
    for (const ColorRow& row : kColorRows)
        this->*row.pMember = values.Color(row.lpszName, this->*row.pMember);
    for (const GradientRow& row : kGradientRows)
        this->*row.pMember = values.Gradient(row.lpszName);
    // A name gradient without stops leaves m_finishedBackground as it was, and the test keeps stop
    // 0 from being asked for when there is none.
    if (m_nameGradient.GetStopCount() > 0)
        m_finishedBackground = static_cast<ARGB>(m_nameGradient.GetStopColor(0));
    m_numberFont.Read(values, "NameFont", Measure());
    m_nameFont.Read(values, "ValueFont", Measure());
    m_labelFont.Read(values, "CaptionFont", Measure());
    m_rulerFont.Read(values, "ScaleFont", Measure());
    m_splitFont.Read(values, "SplitLabelFont", Measure());
    for (RaceFieldFont* pFont : {&m_numberFont, &m_nameFont, &m_labelFont, &m_rulerFont, &m_splitFont})
        pFont->Make(1.0f);
    // The pens were made in the constructor with the colours of that moment, so a new style has to
    // recolour them.
    m_pRulerPen->SetColor(Color(m_rulerColor));
    m_pGridPen->SetColor(Color(m_gridColor));
    m_pSplitPen->SetColor(Color(m_splitColor));
    // Sets the dash in both cases, because the pen outlives a change of style and would otherwise
    // keep the dash of the previous one.
    m_pSplitPen->SetDashStyle(m_bRulerInLanes ? DashStyleSolid : DashStyleDot);
    // Drops the scale and lane factor of the previous style from all three sets, so they agree
    // until the next ScaleToFit.
    m_scaled = m_design;
    m_metrics = m_design;
    m_fLaneFactor = 1.0f;
}

// Rescales only. Lane, label and bar rectangles stay as the last layout left them, and m_inner
// goes back to its full size with no ruler band taken off.
void CRaceFieldLayoutParams::Recalculate()
{
    ScaleToFit();
}

// Fills m_metrics for a lane factor. Factor 1 also rebuilds m_scaled from m_design; any other
// factor leaves m_scaled alone and starts from it, so a call with 1 has to come first after a
// change of scale. With scale 2 and factor 0.5, a design lane height of 30 is 60 in m_scaled and
// 30 in m_metrics, while the scrollbar thickness stays at twice its design value.
void CRaceFieldLayoutParams::ApplyLengths(float fFactor)
{
    // A scale of zero or less counts as 1, so lengths do not collapse or turn negative.
    const float s = m_fScale > 0.0f ? m_fScale : 1.0f;
    if (fFactor == 1.0f) {
        // The table multiplies every row, and the next loop then puts the unscaled members back to
        // their design values, so the two loops cannot change places.
        for (const MetricRow& row : kMetricRows)
            m_scaled.*row.pMember = m_design.*row.pMember * s;
        for (auto pMember : kUnscaled)
            m_scaled.*pMember = m_design.*pMember;
        // Image and arrow sizes are cut to whole pixels after scaling: 25 at scale 1.5 is 37.5 and
        // becomes 37.
        for (auto pMember : {&RaceFieldMetrics::fImageWidth, &RaceFieldMetrics::fImageHeight,
                             &RaceFieldMetrics::fArrowWidth, &RaceFieldMetrics::fArrowHeight})
            m_scaled.*pMember = std::floor(m_scaled.*pMember);
    }
    m_metrics = m_scaled;
    if (fFactor == 1.0f)
        return;
    // Starts from m_design and not from m_scaled, so the rounding above is not carried on. A
    // design image width of 25 at scale 1.5 and factor 2 gives 75; from the floored 37 it would
    // give 74.
    for (auto pMember : kLaneLengths)
        m_metrics.*pMember = m_design.*pMember * s * fFactor;
    if (m_bRulerInLanes) {
        for (auto pMember : kLaneRulerLengths)
            m_metrics.*pMember = m_design.*pMember * s * fFactor;
    } else {
        // With the ruler in its own band the grid lines are drawn in the lane, so their inset has
        // to shrink and grow with it.
        m_metrics.fGridInset = m_design.fGridInset * s * fFactor;
    }
    // Text shadows ignore the size scale but follow the lane factor: an offset of 2 at scale 3 and
    // factor 0.5 becomes 1.
    for (auto pMember : {&RaceFieldMetrics::fNumberShadow, &RaceFieldMetrics::fNameShadow,
                         &RaceFieldMetrics::fLabelShadow})
        m_metrics.*pMember = m_design.*pMember * fFactor;
    // These were computed afresh from the design values above, so they need cutting to whole
    // pixels again.
    for (auto pMember : {&RaceFieldMetrics::fImageWidth, &RaceFieldMetrics::fImageHeight,
                         &RaceFieldMetrics::fArrowWidth, &RaceFieldMetrics::fArrowHeight})
        m_metrics.*pMember = std::floor(m_metrics.*pMember);
}

// First step of a layout. It drops the lane factor of the previous fit, rebuilds lengths, fonts
// and pens for the current scale, and sets m_whole and m_inner from the draw size. ApplyLengths
// has to run before the rest because pens, pitch and padding read m_metrics.
void CRaceFieldLayoutParams::ScaleToFit()
{
    const float s = m_fScale > 0.0f ? m_fScale : 1.0f;
    m_fLaneFactor = 1.0f;
    ApplyLengths(1.0f);
    const float fFontScale = m_bScaleFonts && m_fScale > 0.0f ? s : 1.0f;
    for (RaceFieldFont* pFont : {&m_numberFont, &m_nameFont, &m_labelFont, &m_rulerFont, &m_splitFont})
        pFont->Make(fFontScale);
    // Pen widths depend on the scale alone. They are in neither lane table, so FitLanes can change
    // the lane factor without setting them again.
    m_pRulerPen->SetWidth(m_metrics.fRulerPenWidth);
    m_pGridPen->SetWidth(m_metrics.fGridPenWidth);
    m_pSplitPen->SetWidth(m_metrics.fSplitPenWidth);
    // The pitch is the whole-pixel distance from one lane top to the next: a height of 32.5 with a
    // gap of 4 gives 37. GetFittingLanes and ComputeVisibleLanes divide by it, hence the positive
    // fallback for lanes and gaps of zero size.
    m_nPitch = static_cast<int>(std::ceil(m_metrics.fLaneHeight + m_metrics.fLaneGap));
    if (m_nPitch <= 0)
        m_nPitch = 40;
    // Race coordinates: along first.
    const float fAlong = std::floor(IsVertical() ? m_fDrawHeight : m_fDrawWidth);
    // The vertical orientation runs the race down the screen, so the draw height becomes the along
    // length and the width the across length.
    const float fAcross = std::floor(IsVertical() ? m_fDrawWidth : m_fDrawHeight);
    m_whole = RectF(0.0f, 0.0f, fAlong, fAcross);
    const float fPadAlong = m_metrics.fFrameBorder + (IsVertical() ? m_metrics.fPadY : m_metrics.fPadX);
    const float fPadAcross = m_metrics.fFrameBorder + (IsVertical() ? m_metrics.fPadX : m_metrics.fPadY);
    // Padding comes off both ends, and a control smaller than its padding gets an empty inner area
    // and not a negative one.
    m_inner = RectF(fPadAlong, fPadAcross, std::max(fAlong - 2.0f * fPadAlong, 0.0f),
                    std::max(fAcross - 2.0f * fPadAcross, 0.0f));
    // Uses the ruler font just made, so it has to come after the Make calls.
    if (m_pRuler != nullptr)
        m_pRuler->BuildLabels(Measure(), *m_rulerFont.pFont, m_pCentredFormat.get(), m_metrics.fTickLength);
}

// The style gives padding in screen X and Y. In the vertical orientation the along axis is screen
// Y, so the Y value is the one to use; AcrossPad takes the other.
float CRaceFieldLayoutParams::AlongPad() const
{
    return IsVertical() ? m_metrics.fLanePadY : m_metrics.fLanePadX;
}

float CRaceFieldLayoutParams::AcrossPad() const
{
    return IsVertical() ? m_metrics.fLanePadX : m_metrics.fLanePadY;
}

// Same swap as for the padding, applied to the ruler margins.
float CRaceFieldLayoutParams::RulerMarginAlong() const
{
    return IsVertical() ? m_metrics.fRulerMarginY : m_metrics.fRulerMarginX;
}

float CRaceFieldLayoutParams::RulerMarginAcross() const
{
    return IsVertical() ? m_metrics.fRulerMarginX : m_metrics.fRulerMarginY;
}

// Cuts the ruler's band off the top of m_inner; a ruler inside the lanes needs none. It changes
// m_inner in place, so a second call without ScaleToFit between would take the band twice. With
// inner Y 10, height 200, ruler height 20 and margin 4, the band starts at 14, and m_inner moves
// to Y 38 with height 172.
void CRaceFieldLayoutParams::ReserveRulerBand()
{
    if (m_bRulerInLanes || m_pRuler == nullptr)
        return;
    m_fRulerBandTop = std::ceil(m_inner.Y + RulerMarginAcross());
    const float fTake = static_cast<float>(m_pRuler->m_nHeight) + 2.0f * RulerMarginAcross();
    m_inner.Y += fTake;
    m_inner.Height = std::max(m_inner.Height - fTake, 0.0f);
}

// Solves GetContentLength for the track, so that the content just fills the lanes. With lanes 500
// wide, image 40, gap 5, ruler margin 10, border 1 and padding 4, the track is 500 - 65 = 435. The
// image width is taken off because the track measures the travel of the image's left edge, and the
// image still needs room at the finish. The result can be negative in narrow lanes; Layout clamps
// it.
float CRaceFieldLayoutParams::BaseTrackLength() const
{
    return std::floor(m_lanes.Width - (m_metrics.fImageWidth + m_metrics.fGap + RulerMarginAlong() +
                                       2.0f * (m_metrics.fLaneBorder + AlongPad())));
}

float CRaceFieldLayoutParams::GetContentLength() const
{
    return 2.0f * (m_metrics.fLaneBorder + AlongPad()) + m_metrics.fGap + m_metrics.fImageWidth +
           static_cast<float>(m_nTrackLength) + RulerMarginAlong();
}

// The largest useful offset along the track, and 0 when the content fits.
float CRaceFieldLayoutParams::GetLastScrollAlong() const
{
    return std::max(GetContentLength() - m_lanes.Width, 0.0f);
}

// Counts whole lanes: a height of 230 at pitch 50 gives 4, and the cut-off fifth does not count.
int CRaceFieldLayoutParams::GetFittingLanes() const
{
    return m_nPitch > 0 ? static_cast<int>(std::floor(m_lanes.Height)) / m_nPitch : 0;
}

// Splits m_inner into header, lanes and scrollbars. Showing one bar takes space from the lanes and
// can make the other necessary, so the order of the tests matters. It reads the header size and
// content height from the items, which must have been measured with the current fonts.
void CRaceFieldLayoutParams::ComputeAreas()
{
    const float t = m_metrics.fBarThickness;
    const float fHeader = m_pItems != nullptr ? m_pItems->m_fHeaderSize : 0.0f;
    const float W = GetContentLength();
    const float H = m_pItems != nullptr ? m_pItems->GetContentAcross() : 0.0f;
    m_lanes = RectF(m_inner.X + fHeader + m_metrics.fGap, m_inner.Y,
                    std::max(m_inner.Width - fHeader - m_metrics.fGap, 0.0f), m_inner.Height);
    // Keeps the lane area as it is before either bar takes its share.
    m_barArea = m_lanes;
    // Both bars are first laid along the full edge, whether shown or not, and are shortened below
    // when they meet.
    m_alongBar = RectF(m_lanes.X, m_inner.GetBottom() - t, m_lanes.Width, t);
    m_acrossBar = RectF(m_lanes.GetRight() - t, m_inner.Y, t, m_inner.Height);
    const float la = m_lanes.Width;
    const float lc = m_lanes.Height;
    // A bar is shown if the content is longer than the lanes and the bar itself fits in both
    // directions. Zoom state 1 fits the track to the lanes, so it never has a bar along.
    bool bAlong = m_nZoomState != 1 && W > la && t <= lc && t <= la;
    bool bAcross = false;
    if (bAlong) {
        m_lanes.Height -= t;
        // Tests against the height that is left. With lanes 200 high, a bar of 16 and content of
        // 190, the lanes drop to 184 and the second bar becomes necessary.
        bAcross = H > m_lanes.Height && t <= la && t <= m_lanes.Height && t <= la - t;
        if (bAcross)
            m_lanes.Width -= t;
    } else {
        bAcross = H > lc && t <= la && t <= lc;
        if (bAcross) {
            m_lanes.Width -= t;
            // The bar across has narrowed the lanes, so the along test is repeated. Content 390
            // long fits in 400, but not in the 384 left beside a bar of 16.
            bAlong = m_nZoomState != 1 && W > m_lanes.Width && t <= lc && t <= la && t <= lc - t;
            if (bAlong)
                m_lanes.Height -= t;
        }
    }
    m_bAlongBarShown = bAlong;
    m_bAcrossBarShown = bAcross;
    // Cleared first, so the corner of an earlier layout does not linger when fewer than two bars
    // are shown.
    m_corner = RectF();
    // Each bar gives up one thickness, and the square where they would cross becomes the corner.
    if (bAlong && bAcross) {
        m_alongBar.Width -= t;
        m_acrossBar.Height -= t;
        m_corner = RectF(m_acrossBar.X, m_alongBar.Y, t, t);
    }
    // Offsets within the lanes at which a followed image is held. A racer is centred; the leader
    // has its right edge at 80 percent of the width, but never lies left of the centred place. For
    // lanes 500 wide and an image of 40 these are 230 and 360; for lanes 50 wide both are 5.
    m_fRacerAnchor = (m_lanes.Width - m_metrics.fImageWidth) * 0.5f;
    m_fLeaderAnchor = std::max(m_lanes.Width * 0.8f - m_metrics.fImageWidth, m_fRacerAnchor);
    m_header = RectF(m_inner.X, m_lanes.Y, fHeader, m_lanes.Height);
}

// Turns the scroll offset into a range of item indices, both ends included. With pitch 50, lane
// height 230, offset 100 and 5 items, the first lane is 2, the last is cut from 5 to 4, and 3
// lanes are visible.
void CRaceFieldLayoutParams::ComputeVisibleLanes()
{
    const int n = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    m_bHasLanes = m_lanes.Height > 0.0f && n > 0;
    if (!m_bHasLanes) {
        m_nVisibleCount = 0;
        m_nFirstLane = -1;
        // Last below first makes the range empty, so a loop from first to last does not run.
        m_nLastLane = -2;
        return;
    }
    m_nFirstLane = std::min(static_cast<int>(std::floor(m_fScrollAcross)) / m_nPitch, n - 1);
    const int nFitting = GetFittingLanes();
    // When not even one lane fits, the first one is still placed, although m_nVisibleCount is then
    // 0.
    m_nLastLane = nFitting > 0 ? m_nFirstLane + nFitting - 1 : m_nFirstLane;
    m_nLastLane = std::min(m_nLastLane, n - 1);
    m_nVisibleCount = std::min(nFitting, n - m_nFirstLane);
}

// Stretches or shrinks the visible lanes to share the height, up to fLaneMaxHeight. It measures
// against m_scaled, which holds no lane factor, so repeated fits do not build on each other. With
// height 300, 4 lanes, lane height 44, gap 6 and maximum 60, the share is 75 / 50 = 1.5 and the
// maximum allows 60 / 44 = 1.36; the smaller one wins and lanes become 60 high.
void CRaceFieldLayoutParams::FitLanes()
{
    const int c = m_nVisibleCount;
    const float fBaseHeight = m_scaled.fLaneHeight;
    // The lower limit of 1 keeps the division below from dividing by zero.
    const int nBasePitch = std::max(static_cast<int>(std::ceil(m_scaled.fLaneHeight + m_scaled.fLaneGap)), 1);
    float fFactor = 1.0f;
    if (c >= 1 && fBaseHeight > 0.0f) {
        const int nPerLane = static_cast<int>(std::floor(m_lanes.Height)) / c;
        fFactor = std::min(static_cast<float>(nPerLane) / static_cast<float>(nBasePitch),
                           m_scaled.fLaneMaxHeight / fBaseHeight);
        // A maximum height of 0, or lanes with no height to share, gives a factor of 0, and then
        // the lanes keep their plain scaled size.
        if (!std::isfinite(fFactor) || fFactor <= 0.0f)
            fFactor = 1.0f;
    }
    m_fLaneFactor = fFactor;
    ApplyLengths(fFactor);
    const float s = m_fScale > 0.0f ? m_fScale : 1.0f;
    // The lane factor reaches the fonts even when m_bScaleFonts is off; that switch governs the
    // size scale alone.
    const float fFontScale = (m_bScaleFonts && m_fScale > 0.0f ? s : 1.0f) * fFactor;
    for (RaceFieldFont* pFont : {&m_numberFont, &m_nameFont, &m_labelFont, &m_rulerFont, &m_splitFont})
        pFont->Make(fFontScale);
    const int nFirst = m_nFirstLane;
    m_nPitch = static_cast<int>(std::ceil(m_metrics.fLaneHeight + m_metrics.fLaneGap));
    // Rounding up could make the pitch a pixel too large. At 300 high and 4 lanes, a pitch of 76
    // would need 304 and lose the last lane, so it is held to 75.
    if (c >= 1)
        m_nPitch = std::min(m_nPitch, static_cast<int>(std::floor(m_lanes.Height)) / c);
    if (m_nPitch <= 0)
        m_nPitch = 40;
    // The first lane stays first at the new pitch.
    if (nFirst >= 0)
        m_fScrollAcross = static_cast<float>(nFirst * m_nPitch);
    m_fRacerAnchor = (m_lanes.Width - m_metrics.fImageWidth) * 0.5f;
    m_fLeaderAnchor = std::max(m_lanes.Width * 0.8f - m_metrics.fImageWidth, m_fRacerAnchor);
    // Text sizes changed with the fonts, so the items are measured again before Layout recomputes
    // the areas from their header size.
    if (m_pItems != nullptr)
        m_pItems->Measure();
    if (m_pRuler != nullptr)
        m_pRuler->BuildLabels(Measure(), *m_rulerFont.pFont, m_pCentredFormat.get(), m_metrics.fTickLength);
}

// Places something of the given height in a box: 1 at its start, 3 at its end, any other value in
// the middle. For a box at 10 with height 40 and text 16 high, the results are 10, 34 and 22. Text
// taller than the box sticks out on the side away from the alignment, or equally on both when
// centred.
float CRaceFieldLayoutParams::AlignAcross(int nAlign, const RectF& box, float fHeight) const
{
    switch (nAlign) {
    case 1:
        return box.Y;
    case 3:
        return box.GetBottom() - fHeight;
    default:
        return box.Y + (box.Height - fHeight) * 0.5f;
    }
}

// Places the visible lanes. A full layout first fits the lanes to the height, sets the track
// length where needed and limits the scroll offset; otherwise sizes stay and the lanes are just
// moved to the current offsets. bKeepEnd matters only in a full layout, where it moves the view to
// the end of the track.
void CRaceFieldLayoutParams::Layout(bool bFull, bool bKeepEnd)
{
    // FitLanes divides the height by the visible count, so that count must be known first.
    ComputeVisibleLanes();
    if (bFull) {
        FitLanes();
        // New fonts changed the header and the new pitch changed the content height, so the areas,
        // and then the visible range within them, are worked out again.
        ComputeAreas();
        ComputeVisibleLanes();
    }
    const float fContent = GetContentLength();
    if (bFull) {
        // Zoom 1 and a content shorter than the lanes: the track fills them.
        if (m_nZoomState == 1 || fContent < m_lanes.Width)
            m_nTrackLength = std::max(static_cast<int>(BaseTrackLength()), 0);
        // Read after the track length is settled, since the last offset depends on it.
        const float fLast = GetLastScrollAlong();
        m_fScrollAlong = bKeepEnd ? fLast : std::min(std::max(m_fScrollAlong, 0.0f), fLast);
        if (m_pAlongBar != nullptr)
            m_pAlongBar->SetPosition(m_fScrollAlong);
    }
    // A lane body is never narrower than the lane area, even if the content is.
    const float fShown = (m_nZoomState == 1 || GetContentLength() < m_lanes.Width) ? m_lanes.Width : GetContentLength();
    if (m_pAlongBar != nullptr && m_pAcrossBar != nullptr) {
        m_pAlongBar->SetMinimum(0.0f);
        // The along bar counts in pixels, but the across bar counts in lanes: its maximum is the
        // number of items and its page the number of lanes that fit. m_fScrollAcross itself is in
        // pixels, so the two must not be mixed.
        m_pAlongBar->SetMaximum(GetContentLength());
        m_pAlongBar->SetPageSize(m_lanes.Width);
        m_pAcrossBar->SetMinimum(0.0f);
        m_pAcrossBar->SetMaximum(static_cast<float>(m_pItems != nullptr ? m_pItems->GetCount() : 0));
        m_pAcrossBar->SetPageSize(static_cast<float>(GetFittingLanes()));
    }
    if (m_pRuler != nullptr) {
        // Set before the loop because LayoutLane takes each track's end from the ruler's width.
        m_pRuler->m_nWidth = m_nTrackLength;
        m_pRuler->PlaceTicks(m_nTrackLength, m_nRulerSide, m_metrics.fTickLength);
    }
    for (int i = m_nFirstLane; m_bHasLanes && i <= m_nLastLane; ++i) {
        CMRaceFieldItem* pItem = m_pItems->At(i);
        if (pItem == nullptr)
            break;
        LayoutLane(*pItem, i - m_nFirstLane, fShown);
    }
    // Without lanes the first track would start where the lanes start.
    const float fScrolled = m_lanes.X - m_fScrollAlong;
    // Repeats the arithmetic LayoutLane uses for m_nTrackStart, so the ruler has an origin even
    // with no lane. The first visible lane's own values replace it below.
    m_nFirstTrackStart = static_cast<int>(
        std::ceil(std::ceil(fScrolled) + m_metrics.fLaneBorder + AlongPad() + m_metrics.fGap));
    m_nFirstTrackLength = m_nTrackLength;
    if (CMRaceFieldItem* pFirst = m_bHasLanes ? m_pItems->At(m_nFirstLane) : nullptr) {
        m_nFirstTrackStart = pFirst->m_nTrackStart;
        m_nFirstTrackLength = pFirst->m_nTrackEnd - pFirst->m_nTrackStart;
    }
}

// Places the fixed parts of one lane. k is the row on screen, not the item index, so the across
// scroll moves lanes by whole rows. The image's X is left to UpdateMarkerPositions, and the label
// to PlaceLabels, as both depend on the racer.
void CRaceFieldLayoutParams::LayoutLane(CMRaceFieldItem& item, int k, float fShownLength)
{
    const RaceFieldMetrics& m = m_metrics;
    const float fTop = std::ceil(static_cast<float>(k * m_nPitch) + m_lanes.Y);
    const float fHeader = m_pItems->m_fHeaderSize;
    item.m_header = RectF(std::ceil(m_inner.X), fTop, fHeader, m.fLaneHeight);
    const float fInsetAlong = m.fLaneBorder + AlongPad();
    const float fInsetAcross = m.fLaneBorder + AcrossPad();
    item.m_numberBox = RectF(item.m_header.X + fInsetAlong, fTop + fInsetAcross, m_pItems->m_fWidestNumber,
                             std::max(m.fLaneHeight - 2.0f * fInsetAcross, 0.0f));
    // The box is as wide as the widest number and the text ends at its right edge, so the numbers
    // line up on the right.
    item.m_numberText = RectF(item.m_numberBox.GetRight() - item.m_numberSize.Width,
                              AlignAcross(m_nNumberAlign, item.m_numberBox, item.m_numberSize.Height),
                              item.m_numberSize.Width, item.m_numberSize.Height);
    // Only the body moves with the along scroll; the header above is placed from m_inner and stays
    // put.
    item.m_body = RectF(std::ceil(m_lanes.X - m_fScrollAlong), fTop, fShownLength, m.fLaneHeight);
    item.m_track = RectF(item.m_body.X + fInsetAlong, item.m_body.Y + fInsetAcross,
                         std::max(item.m_body.Width - 2.0f * fInsetAlong, 0.0f),
                         std::max(item.m_body.Height - 2.0f * fInsetAcross, 0.0f));
    item.m_nTrackStart = static_cast<int>(std::ceil(item.m_track.X + m.fGap));
    item.m_nTrackEnd = item.m_nTrackStart + (m_pRuler != nullptr ? m_pRuler->m_nWidth : m_nTrackLength);
    item.m_image.Y = std::ceil(item.m_track.Y + m.fImageOffset);
    item.m_imageSize = SizeF(m.fImageWidth, m.fImageHeight);
    item.m_arrowSize = SizeF(m.fArrowWidth, m.fArrowHeight);
    // Shifted by the image width, so the ruler measures the image's right edge. At distance 0 the
    // image starts at m_nTrackStart and its right edge stands on the ruler's zero.
    item.m_rulerOrigin = PointF(static_cast<float>(item.m_nTrackStart) + m.fImageWidth, item.m_track.Y);
    if (m_bNamesInTrack) {
        item.m_nameBox = RectF();
        // The name sits after the image's starting place, but stops at the left edge of the lanes
        // when that scrolls away. With lanes at 100, gap 5, image 40 and track start 111 it is at
        // 156; scrolled on by 200 it would be at -44 and is held at 105.
        const float fX = std::max(std::ceil(m_lanes.X + m.fGap),
                                  static_cast<float>(item.m_nTrackStart) + m.fImageWidth + m.fGap);
        item.m_nameText = RectF(fX, AlignAcross(m_nNameAlign, item.m_track, item.m_nameSize.Height),
                                item.m_nameSize.Width, item.m_nameSize.Height);
    } else {
        item.m_nameBox = RectF(item.m_numberBox.GetRight() + m.fGap, item.m_numberBox.Y, m_pItems->m_fWidestName,
                               item.m_numberBox.Height);
        item.m_nameText = RectF(item.m_nameBox.GetRight() - item.m_nameSize.Width,
                                AlignAcross(m_nNameAlign, item.m_nameBox, item.m_nameSize.Height),
                                item.m_nameSize.Width, item.m_nameSize.Height);
    }
    if (!m_bRulerInLanes) {
        item.m_fGridTop = item.m_track.Y + m.fGridInset;
        item.m_fGridHeight = std::max(item.m_track.Height - 2.0f * m.fGridInset, 0.0f);
    } else {
        const float fThickness = m_pRuler != nullptr ? static_cast<float>(m_pRuler->m_nHeight) : 0.0f;
        item.m_rulerOrigin.Y = m_nRulerSide == 1
                                   ? std::ceil(item.m_track.Y + m.fRulerMarginY)
                                   : std::floor(item.m_track.GetBottom() - m.fRulerMarginY - fThickness);
    }
}

// Needs the band top from ReserveRulerBand and the first track start from Layout, so it runs after
// both. The origin moves with the along scroll, while the band itself stays over the lanes.
void CRaceFieldLayoutParams::PlaceRulerBand()
{
    if (m_bRulerInLanes)
        return;
    const float fThickness = m_pRuler != nullptr ? static_cast<float>(m_pRuler->m_nHeight) : 0.0f;
    m_rulerBand = RectF(m_lanes.X, m_fRulerBandTop, m_lanes.Width, fThickness);
    m_rulerOrigin = PointF(static_cast<float>(m_nFirstTrackStart) + m_metrics.fImageWidth, m_fRulerBandTop);
}

// Puts each visible image at its share of the race: 250 of 1000 along a track of 400 is 100 pixels
// past the track start. The first lane's length serves for all, because every lane gets the same
// length. A race distance of 0 puts images at the start, and a missing racer ends the loop.
void CRaceFieldLayoutParams::UpdateMarkerPositions()
{
    const float fDistance = m_pRuler != nullptr ? m_pRuler->m_fRaceDistance : 0.0f;
    for (int i = m_nFirstLane; m_bHasLanes && i <= m_nLastLane; ++i) {
        CMRaceFieldItem* pItem = m_pItems->At(i);
        if (pItem == nullptr || pItem->m_pRacer == nullptr)
            break;
        const double dFraction = fDistance > 0.0f ? pItem->m_pRacer->m_dDistance / fDistance : 0.0;
        pItem->m_image.X = static_cast<float>(dFraction * m_nFirstTrackLength) + static_cast<float>(pItem->m_nTrackStart);
    }
}

// Places the rank text beside each image, so the images must already be in position. With bMeasure
// false a stored text size is reused, unless its width is not positive.
void CRaceFieldLayoutParams::PlaceLabels(bool bMeasure)
{
    const RaceFieldMetrics& m = m_metrics;
    for (int i = m_nFirstLane; m_bHasLanes && i <= m_nLastLane; ++i) {
        CMRaceFieldItem* pItem = m_pItems->At(i);
        if (pItem == nullptr || pItem->m_pRacer == nullptr)
            break;
        CMRaceFieldItem& item = *pItem;
        const CMRacerItem& racer = *item.m_pRacer;
        item.m_bArrowBefore = false;
        item.m_bArrowAfter = false;
        if (racer.m_strRankText.IsEmpty()) {
            item.m_labelBox = RectF();
            continue;
        }
        const RectF& track = item.m_track;
        // A finished racer's text is set in the name font without border or padding, and ends one
        // gap before the image, or before the right edge of the lanes if the image is beyond it.
        if (racer.m_result.m_nState == RACER_FINISHED) {
            if (bMeasure || item.m_labelTextSize.Width <= 0.0f)
                item.m_labelTextSize = MeasureText(racer.m_strRankText, *m_nameFont.pFont);
            const float fRight = std::min(item.m_image.X - m.fGap, std::floor(m_lanes.GetRight() - m.fGap));
            item.m_labelTextPos = PointF(fRight - item.m_labelTextSize.Width,
                                         AlignAcross(m_nNameAlign, track, item.m_labelTextSize.Height));
            item.m_labelBox = RectF(item.m_labelTextPos, item.m_labelTextSize);
            continue;
        }
        if (bMeasure || item.m_labelTextSize.Width <= 0.0f)
            item.m_labelTextSize = MeasureText(racer.m_strRankText, *m_labelFont.pFont);
        // Border and padding lie on both sides, so they count twice in the box size.
        const float fExtra = 2.0f * (m.fLabelBorder + m.fLabelPad);
        const SizeF box(item.m_labelTextSize.Width + fExtra, item.m_labelTextSize.Height + fExtra);
        const float fImageX = item.m_image.X;
        const float fImageRight = fImageX + item.m_imageSize.Width;
        float fBoxX = 0.0f;
        if (fImageX > m_lanes.X) {
            if (fImageX < m_lanes.GetRight()) {
                // Prefers the place behind the image if there is room between track start and
                // image. With track 105, box 80 and both gaps 5, an image at 300 leaves 185 and
                // the box goes to 215. At 150 only 35 is left, so an image 40 wide pushes it ahead
                // to 195.
                fBoxX = box.Width <= fImageX - track.X - m.fGap - m.fLabelGap ? fImageX - box.Width - m.fLabelGap
                                                                              : fImageRight + m.fLabelGap;
            } else {
                // The image is out of view beyond the end of the lanes, so the label is centred in
                // them with an arrow on that side.
                fBoxX = (m_lanes.Width - box.Width) * 0.5f + m_lanes.X;
                item.m_bArrowAfter = true;
                item.m_arrowPos.X = fBoxX + box.Width + m.fArrowGap;
            }
        } else if (m_lanes.X < fImageRight) {
            // The image is partly cut off at the start, so here the place ahead of it is tried
            // first.
            fBoxX = box.Width <= track.GetRight() - fImageRight - m.fGap - m.fLabelGap
                        ? fImageRight + m.fLabelGap
                        : fImageX - box.Width - m.fLabelGap;
        } else {
            // The image has left the view at the start: the label is centred as above, but the
            // arrow goes before it.
            fBoxX = (m_lanes.Width - box.Width) * 0.5f + m_lanes.X;
            item.m_bArrowBefore = true;
            item.m_arrowPos.X = fBoxX - m.fArrowGap - m.fArrowWidth;
        }
        float fBoxY = track.Y + m.fGap;
        // The alignment applies only if the box is lower than the track less both gaps; a taller
        // one keeps the start position.
        if (box.Height < track.Height - 2.0f * m.fGap) {
            if (m_nLabelAlign == 2)
                fBoxY = track.Y + (track.Height - box.Height) * 0.5f;
            else if (m_nLabelAlign == 3)
                fBoxY = track.GetBottom() - box.Height - m.fGap;
        }
        item.m_labelBox = RectF(fBoxX, fBoxY, box.Width, box.Height);
        item.m_arrowPos.Y = track.Y + (track.Height - m.fArrowHeight) * 0.5f;
        item.m_labelTextPos = PointF(fBoxX + m.fLabelPad + m.fLabelBorder, fBoxY + m.fLabelPad + m.fLabelBorder);
    }
}

// Rebuilds the list of split marks from the model, leaving out missing results and the finish.
// Without a model or a race distance the list ends up empty.
void CRaceFieldLayoutParams::BuildSplitMarks()
{
    m_splitMarks.clear();
    const CMRaceModelHelper* pModel = m_pItems != nullptr ? m_pItems->m_pModel : nullptr;
    const float fDistance = m_pRuler != nullptr ? m_pRuler->m_fRaceDistance : 0.0f;
    if (pModel == nullptr || fDistance <= 0.0f)
        return;
    // A split within half a metre of the race distance counts as the finish: in a race of 1000,
    // 999.5 is left out and 999.4 stays.
    for (const CMRaceSplitResult* pSplit : pModel->m_splitResults) {
        // The finish is the finish tick.
        if (pSplit == nullptr || pSplit->m_dDistance >= fDistance - 0.5)
            continue;
        CMRaceSplitMark mark;
        const int nMetres = static_cast<int>(std::floor(pSplit->m_dDistance + 0.5));
        // A race distance above 0 implies a ruler, so m_pRuler needs no check here. The mark gets
        // its own label where HideTickAt returns FALSE for that rounded metre.
        mark.bOwnLabel = m_pRuler->HideTickAt(nMetres) == FALSE;
        mark.strLabel.Format("%dm", nMetres);
        // A fraction of the race for now; PlaceSplitMarks, called below, replaces it with a pixel
        // position.
        mark.fPosition = static_cast<float>(pSplit->m_dDistance / fDistance);
        m_splitMarks.push_back(mark);
    }
    PlaceSplitMarks();
}

// Gives the existing marks their pixel positions for the current track length and font. It walks
// the results with the same filter as BuildSplitMarks, so that the k-th kept result meets the k-th
// mark; a change to one filter has to be made in the other.
void CRaceFieldLayoutParams::PlaceSplitMarks()
{
    // Half the width of the hit zone is at least 3, so a thin line can still be pointed at.
    const float fHalf = std::max(m_metrics.fSplitPenWidth * 0.5f, 3.0f);
    const float fDistance = m_pRuler != nullptr ? m_pRuler->m_fRaceDistance : 0.0f;
    const CMRaceModelHelper* pModel = m_pItems != nullptr ? m_pItems->m_pModel : nullptr;
    size_t k = 0;
    for (const CMRaceSplitResult* pSplit : pModel != nullptr ? pModel->m_splitResults : std::vector<CMRaceSplitResult*>{}) {
        if (k >= m_splitMarks.size())
            break;
        if (pSplit == nullptr || fDistance <= 0.0f || pSplit->m_dDistance >= fDistance - 0.5)
            continue;
        CMRaceSplitMark& mark = m_splitMarks[k++];
        // Along the ruler, from its origin.
        mark.fPosition = std::floor(static_cast<float>(pSplit->m_dDistance / fDistance) * static_cast<float>(m_nTrackLength)) + 0.5f;
        // Holds just the range along the ruler, relative to its origin; HitTestSplitMark checks
        // the across direction itself. A mark at 150.5 with half width 3 covers 147 to 154.
        mark.hit = RECT{static_cast<LONG>(std::floor(mark.fPosition - fHalf)), 0,
                        static_cast<LONG>(std::ceil(mark.fPosition + fHalf)), 0};
        const SizeF text = MeasureText(mark.strLabel, *m_splitFont.pFont);
        const float fExtra = 2.0f * (m_metrics.fSplitLabelPad + m_metrics.fSplitLabelBorder);
        // Centred on the mark. The negative Y puts the box before the ruler's origin, with its far
        // edge fSplitLabelGap away from it.
        mark.labelBox = RectF(mark.fPosition - (text.Width + fExtra) * 0.5f, -m_metrics.fSplitLabelGap - text.Height - fExtra,
                              text.Width + fExtra, text.Height + fExtra);
        mark.textRect = RectF(mark.labelBox.X + fExtra * 0.5f, mark.labelBox.Y + fExtra * 0.5f, text.Width, text.Height);
    }
}

// Runs the full chain after a change of size, style or items. Items are measured with the fonts
// ScaleToFit made, and the areas are computed before Layout, which starts by counting lanes in
// them.
void CRaceFieldLayoutParams::Relayout(bool bKeepEnd)
{
    // Scaled first: the ruler band is reserved once per scaling.
    ScaleToFit();
    if (m_pItems != nullptr)
        m_pItems->Measure();
    ReserveRulerBand();
    ComputeAreas();
    Layout(true, bKeepEnd);
    PlaceRulerBand();
    UpdateMarkerPositions();
    PlaceLabels(true);
    PlaceSplitMarks();
}

// Sets the along offset that brings a racer's image to its anchor and tells whether it changed;
// the caller then has to lay out again. With 250 of 1000 done, track 2000, gap 5, border 1,
// padding 4 and anchor 230, the offset is 500 + 10 - 230 = 280. Content that fits the lanes goes
// back to 0.
bool CRaceFieldLayoutParams::ComputeFollowScroll(const CMRaceFieldItem* pItem, bool bLeader)
{
    if (pItem == nullptr || pItem->m_pRacer == nullptr)
        return false;
    const float fContent = GetContentLength();
    float fWanted = 0.0f;
    const float fDistance = m_pRuler != nullptr ? m_pRuler->m_fRaceDistance : 0.0f;
    if (fContent > m_lanes.Width && fDistance > 0.0f) {
        const float fAnchor = bLeader ? m_fLeaderAnchor : m_fRacerAnchor;
        fWanted = std::ceil(static_cast<float>(pItem->m_pRacer->m_dDistance / fDistance) * static_cast<float>(m_nTrackLength) +
                            m_metrics.fGap + m_metrics.fLaneBorder + AlongPad() - fAnchor);
        fWanted = std::min(std::max(fWanted, 0.0f), fContent - m_lanes.Width);
    }
    if (fWanted == m_fScrollAlong)
        return false;
    m_fScrollAlong = fWanted;
    return true;
}

// fScroll refers to one of the two scroll members, so storing the offset must come before the
// placing steps, which read it. The offset is taken as given, without limiting it, and an
// unchanged one does no work and returns false.
bool CRaceFieldLayoutParams::ScrollTo(float& fScroll, float fOffset)
{
    if (fOffset == fScroll)
        return false;
    fScroll = fOffset;
    Layout(false, false);
    PlaceRulerBand();
    UpdateMarkerPositions();
    PlaceLabels(true);
    PlaceSplitMarks();
    return true;
}

bool CRaceFieldLayoutParams::SetScrollAlong(float fOffset)
{
    return ScrollTo(m_fScrollAlong, fOffset);
}

// Takes pixels, but the lanes snap to whole rows: an offset of 70 at pitch 50 shows lane 1 at the
// top.
bool CRaceFieldLayoutParams::SetScrollAcross(float fOffset)
{
    return ScrollTo(m_fScrollAcross, fOffset);
}

// Takes a screen direction; in the vertical orientation, screen X runs across the lanes.
bool CRaceFieldLayoutParams::SetScrollX(float fOffset)
{
    return IsVertical() ? SetScrollAcross(fOffset) : SetScrollAlong(fOffset);
}

bool CRaceFieldLayoutParams::SetScrollY(float fOffset)
{
    return IsVertical() ? SetScrollAlong(fOffset) : SetScrollAcross(fOffset);
}

// Makes a lane the first visible one. Indices that would leave rows empty at the end are refused:
// with 10 items and 4 visible, 6 is the last allowed. It returns false if nothing moved.
bool CRaceFieldLayoutParams::ScrollToLane(int nIndex)
{
    const int n = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    if (n == 0 || nIndex < 0 || nIndex > n - m_nVisibleCount)
        return false;
    const float fOffset = static_cast<float>(nIndex * m_nPitch);
    if (fOffset == m_fScrollAcross)
        return false;
    m_fScrollAcross = fOffset;
    Layout(false, false);
    PlaceRulerBand();
    UpdateMarkerPositions();
    PlaceLabels(true);
    // The bar's position is a lane index, not the pixel offset just stored.
    if (m_pAcrossBar != nullptr && m_pAcrossBar->GetPosition() != static_cast<float>(nIndex))
        m_pAcrossBar->SetPosition(static_cast<float>(nIndex));
    return true;
}

// Swaps position and size for the vertical orientation. The draw offset is not added here,
// although Race takes it off.
RectF CRaceFieldLayoutParams::Screen(const RectF& rect) const
{
    return IsVertical() ? RectF(rect.Y, rect.X, rect.Height, rect.Width) : rect;
}

PointF CRaceFieldLayoutParams::Screen(const PointF& point) const
{
    return IsVertical() ? PointF(point.Y, point.X) : point;
}

// The offset is in screen axes, so it comes off before the swap: in the vertical orientation with
// offset (10, 20), the point (30, 100) becomes (80, 20).
PointF CRaceFieldLayoutParams::Race(float x, float y) const
{
    const float fx = x - m_fOffsetX;
    const float fy = y - m_fOffsetY;
    return IsVertical() ? PointF(fy, fx) : PointF(fx, fy);
}

// Returns the item index of the lane whose track holds the point, or -1. Padding, borders and the
// gaps between lanes do not count as hits. The test against m_lanes comes first because a scrolled
// track reaches beyond the visible lane area.
int CRaceFieldLayoutParams::HitTestLane(POINT point) const
{
    if (!m_bHasLanes)
        return -1;
    const PointF p = Race(static_cast<float>(point.x), static_cast<float>(point.y));
    if (!m_lanes.Contains(p))
        return -1;
    for (int i = m_nFirstLane; i <= m_nLastLane; ++i) {
        const CMRaceFieldItem* pItem = m_pItems->At(i);
        if (pItem == nullptr)
            break;
        if (pItem->m_track.Contains(p))
            return i;
    }
    return -1;
}

// Returns an index into m_splitMarks, or -1. The point is taken relative to the ruler origin of
// the given lane, or to the top of its grid lines if the ruler has its own band.
int CRaceFieldLayoutParams::HitTestSplitMark(POINT point, const CMRaceFieldItem& item) const
{
    const PointF p = Race(static_cast<float>(point.x), static_cast<float>(point.y));
    const PointF origin = m_bRulerInLanes ? item.m_rulerOrigin : PointF(item.m_rulerOrigin.X, item.m_fGridTop);
    const float fAlong = p.X - origin.X;
    const float fAcross = p.Y - origin.Y;
    if (m_bRulerInLanes) {
        const float fThickness = m_pRuler != nullptr ? static_cast<float>(m_pRuler->m_nHeight) : 0.0f;
        const float fBaseline = m_nRulerSide == 1 ? fThickness : 0.0f;
        // The ticks lie beyond the ruler's thickness on side 1 and before its origin otherwise.
        // With thickness 20 and ticks of 6, the hit range is 20 to 26 or -6 to 0.
        const float fLo = m_nRulerSide == 1 ? fBaseline : fBaseline - m_metrics.fTickLength;
        if (fAcross < fLo || fAcross > fLo + m_metrics.fTickLength)
            return -1;
    } else if (fAcross < 0.0f || fAcross > item.m_fGridHeight) {
        return -1;
    }
    for (size_t i = 0; i < m_splitMarks.size(); ++i) {
        const RECT& hit = m_splitMarks[i].hit;
        // The left edge belongs to the zone and the right edge does not; where zones overlap, the
        // earlier mark wins.
        if (fAlong >= static_cast<float>(hit.left) && fAlong < static_cast<float>(hit.right))
            return static_cast<int>(i);
    }
    return -1;
}
