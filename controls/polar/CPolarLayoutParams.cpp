/*
 * Turns style, fit scale, settings and the bound curves into the pixel geometry, pens, brushes and
 * fonts of the polar plot. Setup reads the style into design values; Recalculate scales them and
 * works inwards from the whole rectangle to content, caption, panel and plot square, then rebuilds
 * curve paths and peak marks. BuildZoneRings is a step of its own and needs a finished plot
 * square. Curves, peaks and rings are measured against the range maximum of the settings, so they
 * go stale when it changes. Both curves pass through one scratch buffer, which ties each path to
 * the shape taken right after it.
 */
#include "controls/polar/CPolarLayoutParams.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/polar/CMCS_Polar.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Single precision, as the curve's angles are worked out in.
constexpr float kPiF = 3.1415927f;
// Used only to turn the finished single precision angles into degrees.
constexpr double kPi = 3.1415926535898;

// A length of the style; the switched ones follow the fit scale only while
// ScaleWithSize is on.
struct MetricRow {
    LPCSTR lpszName;
    // Applied to two objects: Setup fills the member in m_design, Recalculate writes the scaled
    // value to the same member of m_metrics.
    float PolarMetrics::*pMember;
    bool bSwitched;
};
// With ScaleWithSize off and a fit scale of 2, a BorderWidth of 3 stays 3 while a CurveWidth of 3
// becomes 6.
constexpr MetricRow kMetricRows[] = {
    {"CornerRadius", &PolarMetrics::fCornerRadius, true},
    {"BorderWidth", &PolarMetrics::fBorderWidth, true},
    {"MarginX", &PolarMetrics::fMarginX, false},
    {"MarginY", &PolarMetrics::fMarginY, false},
    {"CaptionGapX", &PolarMetrics::fCaptionGapX, false},
    {"CaptionGapY", &PolarMetrics::fCaptionGapY, false},
    {"CaptionShadowOffset", &PolarMetrics::fCaptionShadow, true},
    {"PlotCornerRadius", &PolarMetrics::fPlotCornerRadius, false},
    {"PlotBorderWidth", &PolarMetrics::fPlotBorderWidth, false},
    {"PlotMarginX", &PolarMetrics::fPlotMarginX, false},
    {"PlotMarginY", &PolarMetrics::fPlotMarginY, false},
    {"GridWidth", &PolarMetrics::fGridWidth, false},
    {"GridLabelShadowOffset", &PolarMetrics::fGridLabelShadow, true},
    {"PeakLabelSpaceX", &PolarMetrics::fPeakLabelSpaceX, false},
    {"PeakLabelSpaceY", &PolarMetrics::fPeakLabelSpaceY, false},
    {"PeakLineWidth", &PolarMetrics::fPeakLineWidth, false},
    {"PeakArcWidth", &PolarMetrics::fPeakArcWidth, false},
    {"PeakLabelShadowOffset", &PolarMetrics::fPeakLabelShadow, true},
    {"CurveWidth", &PolarMetrics::fCurveWidth, false},
    {"PreviousCurveWidth", &PolarMetrics::fPreviousCurveWidth, false},
};

struct ColorRow {
    LPCSTR lpszName;
    ARGB PolarColors::*pMember;
};
constexpr ColorRow kColorRows[] = {
    {"CaptionColor", &PolarColors::caption},
    {"CaptionShadowColor", &PolarColors::captionShadow},
    {"GridColor", &PolarColors::grid},
    {"GridLabelColor", &PolarColors::gridLabel},
    {"GridLabelShadowColor", &PolarColors::gridLabelShadow},
    {"PeakLineColor", &PolarColors::peakLine},
    {"PeakArcColor", &PolarColors::peakArc},
    {"PeakLabelColor", &PolarColors::peakLabel},
    {"PeakLabelShadowColor", &PolarColors::peakLabelShadow},
    {"CurveInnerColor", &PolarColors::curveInner},
    {"CurveColor", &PolarColors::curve},
    {"PreviousCurveInnerColor", &PolarColors::previousInner},
    {"PreviousCurveColor", &PolarColors::previous},
};

// The value of that name when the style holds it with that kind.
template <class T>
bool ReadStyleValue(const CMOMVX_ControlStyle& style, LPCSTR lpszName, StyleValueKind kind, T& value)
{
    // The kind is compared before std::get, which throws when the value holds another type; T has
    // to be the type that belongs to the kind. The index comes from the record definition, so it
    // is also checked against the number of values the style holds. On failure the caller's value
    // stays as it was.
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    if (nIndex < 0 || nIndex >= style.GetValueCount() ||
        style.GetRecordDef().GetValues()[static_cast<size_t>(nIndex)].kind != kind)
        return false;
    value = std::get<T>(style.GetValue(nIndex));
    return true;
}

void ReadStyleInt(const CMOMVX_ControlStyle& style, LPCSTR lpszName, int& nValue)
{
    std::int32_t nRead = 0;
    if (ReadStyleValue(style, lpszName, StyleValueKind::Int, nRead))
        nValue = nRead;
}

void ReadStyleFont(const CMOMVX_ControlStyle& style, LPCSTR lpszName, Graphics* pMeasure, PolarFont& font)
{
    LOGFONT logFont{};
    if (!ReadStyleValue(style, lpszName, StyleValueKind::Font, logFont))
        return;
    font.strFace = logFont.lfFaceName;
    font.nStyle = FontStyleFromLogFont(logFont);
    // The test written as a negation also catches a size that is not a number. A height of -12
    // then counts as 12, and a height of 0 keeps the size the font had.
    float fSize = GetFontSizeFromLogFont(pMeasure, &logFont);
    // A graphics that cannot measure still leaves a readable size.
    if (!(fSize > 0.0f))
        fSize = static_cast<float>(std::abs(logFont.lfHeight));
    if (fSize > 0.0f)
        font.fDesignSize = fSize;
}

std::unique_ptr<Pen> MakePen(ARGB color)
{
    // The width of 1 is only a start; ApplyPenWidths sets the one from the metrics.
    return std::make_unique<Pen>(Color(color), 1.0f);
}

std::unique_ptr<SolidBrush> MakeBrush(ARGB color)
{
    return std::make_unique<SolidBrush>(Color(color));
}

// The square of that radius around the point.
RectF SquareAround(const PointF& centre, float fRadius)
{
    return RectF(centre.X - fRadius, centre.Y - fRadius, 2.0f * fRadius, 2.0f * fRadius);
}

}  // namespace

// Creates each pen and brush once from the default colours, so the layout has usable tools before
// any style arrives. Setup recolours these objects in place and relies on their existence.
CPolarLayoutParams::CPolarLayoutParams()
    : m_pCurrentPath(std::make_unique<GraphicsPath>())
    , m_pPreviousPath(std::make_unique<GraphicsPath>())
    , m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    // Centred both ways, text sits in the middle of the box measured for it.
    m_pFormat->SetAlignment(StringAlignmentCenter);
    m_pFormat->SetLineAlignment(StringAlignmentCenter);
    m_pCaptionBrush = MakeBrush(m_colors.caption);
    m_pCaptionShadowBrush = MakeBrush(m_colors.captionShadow);
    m_pGridLabelBrush = MakeBrush(m_colors.gridLabel);
    m_pGridLabelShadowBrush = MakeBrush(m_colors.gridLabelShadow);
    m_pPeakLabelBrush = MakeBrush(m_colors.peakLabel);
    m_pPeakLabelShadowBrush = MakeBrush(m_colors.peakLabelShadow);
    m_pGridPen = MakePen(m_colors.grid);
    m_pPeakLinePen = MakePen(m_colors.peakLine);
    m_pPeakArcPen = MakePen(m_colors.peakArc);
    m_pCurveOuterPen = MakePen(m_colors.curve);
    m_pCurveInnerPen = MakePen(m_colors.curveInner);
    m_pPreviousOuterPen = MakePen(m_colors.previous);
    m_pPreviousInnerPen = MakePen(m_colors.previousInner);
    // The curves' corners stay round where the force turns sharply.
    for (Pen* pPen : {m_pCurveOuterPen.get(), m_pCurveInnerPen.get(), m_pPreviousOuterPen.get(),
                      m_pPreviousInnerPen.get()})
        pPen->SetLineJoin(LineJoinRound);
    m_captionFont.nStyle = FontStyleBold;
    m_peakFont.nStyle = FontStyleBold;
    m_gridFont.strFace = "Arial";
    m_gridFont.fDesignSize = 10.0f;
    for (PolarFont* pFont : {&m_captionFont, &m_gridFont, &m_peakFont})
        MakeFont(*pFont, 1.0f);
}

CPolarLayoutParams::~CPolarLayoutParams() = default;

void CPolarLayoutParams::Bind(const CString* pCaption, const PolarCurve* pCurrent, const PolarCurve* pPrevious,
                              const PolarPeaks* pPeaks)
{
    // Only the addresses are kept: the four objects must outlive the layout, and a change in them
    // shows up only after the matching layout or rebuild call.
    m_pCaption = pCaption;
    m_pCurrent = pCurrent;
    m_pPrevious = pPrevious;
    m_pPeaks = pPeaks;
}

int CPolarLayoutParams::GetRangeMaximum() const
{
    // Without settings the range is 0, which curves and rings take as nothing to draw and
    // LayoutPeak as a peak within the circle.
    return m_pSettings != nullptr ? m_pSettings->m_nRangeMaximum : 0;
}

BOOL CPolarLayoutParams::IsShowingPeaks() const
{
    return m_pSettings != nullptr && m_pSettings->m_bShowPeaks;
}

// --- Style --------------------------------------------------------------------------

void CPolarLayoutParams::MakeFont(PolarFont& font, float fScale) const
{
    // The size is in world units, so a transform of the graphics scales the text as well. The
    // former font is destroyed here, so a raw pointer to it must not be kept across Setup or
    // Recalculate.
    font.pFont = std::make_unique<Font>(font.strFace.GetString(), font.fDesignSize * fScale, font.nStyle, UnitWorld);
}

// Without a style only the measuring graphics is taken over. A value the style does not hold keeps
// its present setting. Afterwards the metrics stand at design size until Recalculate scales them.
void CPolarLayoutParams::Setup(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    SetMeasure(pMeasure);
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    const CMOMVX_ControlStyle& style = *pStyle;

    int nScale = m_bScaleWithSize ? 1 : 0;
    ReadStyleInt(style, "ScaleWithSize", nScale);
    m_bScaleWithSize = nScale != 0;
    for (const MetricRow& row : kMetricRows)
        ReadStyleValue(style, row.lpszName, StyleValueKind::Float, m_design.*row.pMember);
    for (const ColorRow& row : kColorRows) {
        // The style keeps colours as signed integers: opaque black, 0xFF000000, is read as
        // -16777216, and the cast back restores the same bits.
        int nColor = static_cast<int>(m_colors.*row.pMember);
        ReadStyleInt(style, row.lpszName, nColor);
        m_colors.*row.pMember = static_cast<ARGB>(nColor);
    }
    ReadStyleValue(style, "BackgroundGradient", StyleValueKind::Gradient, m_backgroundGradient);
    ReadStyleValue(style, "BorderGradient", StyleValueKind::Gradient, m_borderGradient);
    ReadStyleValue(style, "PlotBackgroundGradient", StyleValueKind::Gradient, m_plotBackgroundGradient);
    ReadStyleValue(style, "PlotBorderGradient", StyleValueKind::Gradient, m_plotBorderGradient);
    ReadStyleInt(style, "CaptionVisible", m_nCaptionVisible);
    ReadStyleInt(style, "CaptionAlignment", m_nCaptionAlignment);
    ReadStyleInt(style, "CaptionPosition", m_nCaptionPosition);
    ReadStyleValue(style, "ZoneTransparency", StyleValueKind::Float, m_fZoneTransparency);
    ReadStyleFont(style, "CaptionFont", GetMeasure(), m_captionFont);
    ReadStyleFont(style, "GridFont", GetMeasure(), m_gridFont);
    ReadStyleFont(style, "PeakFont", GetMeasure(), m_peakFont);

    // The fonts are made again here because face, style or size may just have changed.
    m_metrics = m_design;
    for (PolarFont* pFont : {&m_captionFont, &m_gridFont, &m_peakFont})
        MakeFont(*pFont, 1.0f);
    // A transparency that is no number counts as none.
    m_fZoneTransparency = std::isfinite(m_fZoneTransparency) ? std::clamp(m_fZoneTransparency, 0.0f, 1.0f) : 0.0f;
    // The highest alpha a ring may have, rounded towards more transparency: 0.5 gives 127.5,
    // rounded up to 128, which leaves 127. The clamp before keeps the subtraction from wrapping
    // below 0.
    const ARGB alpha = 255u - static_cast<ARGB>(std::ceil(m_fZoneTransparency * 255.0f));
    m_ringAlphaMask = (alpha << 24) | 0x00FFFFFFu;

    m_pCaptionBrush->SetColor(Color(m_colors.caption));
    m_pCaptionShadowBrush->SetColor(Color(m_colors.captionShadow));
    m_pGridLabelBrush->SetColor(Color(m_colors.gridLabel));
    m_pGridLabelShadowBrush->SetColor(Color(m_colors.gridLabelShadow));
    m_pPeakLabelBrush->SetColor(Color(m_colors.peakLabel));
    m_pPeakLabelShadowBrush->SetColor(Color(m_colors.peakLabelShadow));
    m_pGridPen->SetColor(Color(m_colors.grid));
    m_pPeakLinePen->SetColor(Color(m_colors.peakLine));
    m_pPeakArcPen->SetColor(Color(m_colors.peakArc));
    m_pCurveOuterPen->SetColor(Color(m_colors.curve));
    m_pCurveInnerPen->SetColor(Color(m_colors.curveInner));
    m_pPreviousOuterPen->SetColor(Color(m_colors.previous));
    m_pPreviousInnerPen->SetColor(Color(m_colors.previousInner));
    ApplyPenWidths();
}

void CPolarLayoutParams::ApplyPenWidths()
{
    const PolarMetrics& m = m_metrics;
    m_pGridPen->SetWidth(m.fGridWidth);
    m_pPeakLinePen->SetWidth(m.fPeakLineWidth);
    m_pPeakArcPen->SetWidth(m.fPeakArcWidth);
    m_pCurveOuterPen->SetWidth(m.fCurveWidth);
    // Stroked over the outer pen along the same path, the inner one leaves a tenth of the width on
    // either side: a curve 5 wide keeps an edge of 0.5.
    m_pCurveInnerPen->SetWidth(0.8f * m.fCurveWidth);
    m_pPreviousOuterPen->SetWidth(m.fPreviousCurveWidth);
    m_pPreviousInnerPen->SetWidth(0.8f * m.fPreviousCurveWidth);
}

// --- Layout -----------------------------------------------------------------------------

void CPolarLayoutParams::Recalculate()
{
    const float s = m_fScale;
    // Fonts come before the layout because the caption and the peak labels are measured with them.
    // A scale of 0 or less keeps the fonts there are.
    if (m_bScaleWithSize && s > 0.0f) {
        for (PolarFont* pFont : {&m_captionFont, &m_gridFont, &m_peakFont})
            MakeFont(*pFont, s);
    }
    for (const MetricRow& row : kMetricRows) {
        // Scaling starts from the design value each time, so repeated resizing does not multiply
        // up.
        const float fDesign = m_design.*row.pMember;
        m_metrics.*row.pMember = row.bSwitched && !m_bScaleWithSize ? fDesign : fDesign * s;
    }
    ApplyPenWidths();

    const PolarMetrics& m = m_metrics;
    // Whole pixels only: a drawing width of 300.7 gives 300.
    m_rcWhole = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    const float fInsetX = m.fBorderWidth + m.fMarginX;
    const float fInsetY = m.fBorderWidth + m.fMarginY;
    m_rcContent = RectF(m_rcWhole.X + fInsetX, m_rcWhole.Y + fInsetY, m_rcWhole.Width - 2.0f * fInsetX,
                        m_rcWhole.Height - 2.0f * fInsetY);
    LayoutPlot();
}

// Splits the content into a caption strip and the panel. Without a visible caption, text or font
// the panel takes all of the content and the caption box has no size.
void CPolarLayoutParams::LayoutCaption()
{
    const RectF& content = m_rcContent;
    m_bCaptionEmpty = m_pCaption == nullptr || m_pCaption->IsEmpty();
    m_rcPanel = content;
    m_rcCaption = RectF(content.X, content.Y, 0.0f, 0.0f);
    if (m_nCaptionVisible != 0 && !m_bCaptionEmpty && m_captionFont.pFont) {
        const SizeF size = MeasureText(GetMeasure(), *m_pCaption, *m_captionFont.pFont);
        const float tw = size.Width;
        const float th = size.Height;
        const float gx = m_metrics.fCaptionGapX;
        float x = content.X + gx;
        // Text too wide for the content with a gap on both sides stays at the left gap whatever
        // the alignment. With a content 200 wide at 0, text of 50 and a gap of 5, the left edge is
        // 75 for alignment 2, 145 for 3 and 5 for other values.
        if (content.Width > tw + 2.0f * gx) {
            if (m_nCaptionAlignment == 2)
                x = content.X + (content.Width - tw) / 2.0f;
            else if (m_nCaptionAlignment == 3)
                x = content.X + content.Width - gx - tw;
        }
        const float h = th + m_metrics.fCaptionGapY;
        float y = content.Y;
        // Position 1 puts the strip on top and moves the panel down; other positions put the text
        // at the bottom with the gap above it. For a height of 100, text of 14 and a gap of 6, the
        // panel keeps 80 and bottom text starts at 86. A strip as high as the content goes on top,
        // and the panel then has no height left.
        if (m_nCaptionPosition == 1 || h >= content.Height) {
            m_rcPanel.Y = content.Y + h;
        } else {
            y = content.Y + content.Height - th;
        }
        m_rcPanel.Height = content.Height - h;
        m_rcCaption = RectF(x, y, tw, th);
    }
    m_bPanel = m_rcPanel.Width > 0.0f && m_rcPanel.Height > 0.0f;
}

void CPolarLayoutParams::LayoutPlot()
{
    LayoutCaption();
    // Cleared first, so that a panel too small for a plot also empties the curve paths further
    // down.
    m_bPlot = FALSE;
    m_fSide = 0.0f;
    if (m_bPanel) {
        const PolarMetrics& m = m_metrics;
        float d = std::ceil(m_rcPanel.Width - 2.0f * m.fPlotMarginX);
        float e = std::ceil(m_rcPanel.Height - 2.0f * m.fPlotMarginY);
        // Labels stand outside the circle, so showing the peaks shrinks the plot by their space on
        // both sides. Switching them on or off therefore needs a new layout.
        if (IsShowingPeaks()) {
            d -= 2.0f * m.fPeakLabelSpaceX;
            e -= 2.0f * m.fPeakLabelSpaceY;
        }
        const float side = std::min(d, e);
        m_bPlot = side > 0.0f;
        if (m_bPlot) {
            m_fSide = side;
            // Half pixel positions keep thin lines sharp. A panel at 10, 320 wide, with a side of
            // 300 gives 20.5 and a centre of 170.5. With a side of 301 the plot starts at 19.5,
            // and its middle of 170 is snapped to 170.5.
            m_fPlotX = std::floor((m_rcPanel.Width - side) / 2.0f + m_rcPanel.X) + 0.5f;
            m_fPlotY = std::floor((m_rcPanel.Height - side) / 2.0f + m_rcPanel.Y) + 0.5f;
            m_centre = PointF(std::floor(side / 2.0f + m_fPlotX) + 0.5f, std::floor(side / 2.0f + m_fPlotY) + 0.5f);
            const float grow = (m.fPeakArcWidth + m.fGridWidth) / 2.0f;
            m_rcPeakArc = RectF(m_fPlotX - grow, m_fPlotY - grow, side + 2.0f * grow, side + 2.0f * grow);
        }
    }
    // Both run without a plot too, since paths and labels of an earlier layout would otherwise
    // remain.
    RebuildCurvePaths();
    LayoutPeaks();
}

// --- Curves -------------------------------------------------------------------------------

int CPolarLayoutParams::BuildCurvePath(GraphicsPath& path, const PolarCurve& curve)
{
    // The first half runs from the top down the left side, the second from the bottom up the right
    // side. Returns the number of points; 0 means an empty path. The points stay in m_scratch for
    // ShapeOf until the next build.
    path.Reset();
    // Cut before the halves are checked: a split beyond the kept values
    // must not reach past them.
    const int count = std::min(curve.nCount, kPolarCurveSize);
    const int split = curve.nSplit;
    const int nRange = GetRangeMaximum();
    // A split at 0 or at the count would leave one half without values and divide by zero below.
    if (count <= 0 || split <= 0 || split >= count || nRange <= 0 || !m_bPlot)
        return 0;
    // Pixels per unit of force: a side of 300 and a range of 600 give 0.25, so a value of 400 lies
    // 100 pixels out. Values above the range reach past the outer circle.
    const float k = (m_fSide * 0.5f) / static_cast<float>(nRange);
    const float cx = m_centre.X;
    const float cy = m_centre.Y;
    // Each half spreads its values over 180 degrees by its own count. With a split of 18 they lie
    // 10 degrees apart and end at 170, because 180 is the second half's first value.
    const float stepFirst = kPiF / static_cast<float>(split);
    for (int i = 0; i < split; ++i) {
        const float a = stepFirst * static_cast<float>(i);
        const float r = k * static_cast<float>(curve.values[static_cast<size_t>(i)]);
        m_scratch[static_cast<size_t>(i)] = PointF(cx - r * std::sin(a), cy - r * std::cos(a));
    }
    const int second = count - split;
    const float stepSecond = kPiF / static_cast<float>(second);
    for (int j = 0; j < second; ++j) {
        const float a = stepSecond * static_cast<float>(j);
        const float r = k * static_cast<float>(curve.values[static_cast<size_t>(split + j)]);
        m_scratch[static_cast<size_t>(split + j)] = PointF(cx + r * std::sin(a), cy + r * std::cos(a));
    }
    path.AddPolygon(m_scratch.data(), count);
    return count;
}

// Has to follow BuildCurvePath of the same curve directly, because it reads that curve's points
// from m_scratch. Without points the default shape is returned.
CPolarLayoutParams::CurveShape CPolarLayoutParams::ShapeOf(const GraphicsPath& path, int nPoints) const
{
    CurveShape shape;
    if (nPoints <= 0)
        return shape;
    path.GetBounds(&shape.bounds);
    shape.fFarthest = 0.0f;
    // The outline consists of straight lines, so its farthest point from the centre is one of the
    // corners. The pen's width is not included.
    for (int i = 0; i < nPoints; ++i) {
        const PointF& p = m_scratch[static_cast<size_t>(i)];
        shape.fFarthest = std::max(shape.fFarthest, std::hypot(p.X - m_centre.X, p.Y - m_centre.Y));
    }
    return shape;
}

void CPolarLayoutParams::RebuildCurrentPath()
{
    m_nCurrentPoints = m_pCurrent != nullptr ? BuildCurvePath(*m_pCurrentPath, *m_pCurrent) : 0;
    m_currentShape = ShapeOf(*m_pCurrentPath, m_nCurrentPoints);
}

void CPolarLayoutParams::RebuildCurvePaths()
{
    // One curve is built and measured completely before the other overwrites the scratch points.
    RebuildCurrentPath();
    m_nPreviousPoints = m_pPrevious != nullptr ? BuildCurvePath(*m_pPreviousPath, *m_pPrevious) : 0;
    m_previousShape = ShapeOf(*m_pPreviousPath, m_nPreviousPoints);
}

// Saves a rebuild when the current curve becomes the previous one. Path, point count and shape
// must move together, and the bound curves have to be exchanged by the caller. The paths are in
// pixels, so this holds only while range and plot square stay the same.
void CPolarLayoutParams::SwapCurvePaths()
{
    std::swap(m_pCurrentPath, m_pPreviousPath);
    std::swap(m_nCurrentPoints, m_nPreviousPoints);
    std::swap(m_currentShape, m_previousShape);
}

// The bound curves are not touched; the next RebuildCurvePaths brings the paths back from whatever
// they hold.
void CPolarLayoutParams::ClearCurvePaths()
{
    m_pCurrentPath->Reset();
    m_pPreviousPath->Reset();
    m_nCurrentPoints = 0;
    m_nPreviousPoints = 0;
    m_currentShape = CurveShape{};
    m_previousShape = CurveShape{};
}

// --- Peaks -----------------------------------------------------------------------------------

void CPolarLayoutParams::LayoutPeak(int nValue, float fAngle, float fSign, PointF& point, CString& label,
                                    RectF& box) const
{
    const int nRange = GetRangeMaximum();
    const bool bOutside = nRange > 0 && nRange < nValue;
    // The mark ends at the outer circle, or at the peak itself when that lies beyond it. With a
    // side of 300 and a range of 400, a value of 300 gives 150 and a value of 600 gives 225.
    const float len = bOutside ? m_fSide / 2.0f * static_cast<float>(nValue) / static_cast<float>(nRange)
                               : m_fSide / 2.0f;
    const float fSin = std::sin(fAngle);
    const float fCos = std::cos(fAngle);
    // The sign picks the half: -1 goes from the top to the left, 1 from the bottom to the right,
    // matching BuildCurvePath.
    point = PointF(m_centre.X + fSign * len * fSin, m_centre.Y + fSign * len * fCos);
    const double dDegrees = static_cast<double>(fAngle) / kPi * 180.0;
    // Rounds half up, so 87.5 becomes 88. The angle counts from the start of its own half, so both
    // labels run from 0.
    label.Format(" %d\u00B0", static_cast<int>(std::floor(dDegrees + 0.5)));
    const SizeF size =
        m_peakFont.pFont ? MeasureText(GetMeasure(), label, *m_peakFont.pFont) : SizeF(0.0f, 0.0f);
    const float w = size.Width;
    const float h = size.Height;
    // A peak inside the circle keeps its label clear of the arc.
    const float distance = std::sqrt(w * w + h * h) / 2.0f + (bOutside ? 0.0f : m_metrics.fPeakArcWidth) + len;
    box = RectF(m_centre.X + fSign * distance * fSin - w / 2.0f, m_centre.Y + fSign * distance * fCos - h / 2.0f, w,
                h);
}

void CPolarLayoutParams::LayoutPeaks()
{
    if (m_pCurrent == nullptr || m_pPeaks == nullptr)
        return;
    const int n = std::min(m_pCurrent->nCount, kPolarCurveSize);
    const int s = m_pCurrent->nSplit;
    const PolarPeaks& peaks = *m_pPeaks;
    // A curve without a peak leaves no label of an earlier curve behind.
    m_strFirstLabel.Empty();
    // Angles, points and boxes keep their earlier values, so they mean nothing for a half whose
    // label is empty.
    m_strSecondLabel.Empty();
    if (n <= 0 || (peaks.nFirstValue <= 0 && peaks.nSecondValue <= 0))
        return;
    if (peaks.nFirstValue > 0 && s > 0) {
        // The same angle step as in BuildCurvePath, so the mark meets the curve: index 9 of a
        // split of 18 is 90 degrees.
        m_fFirstAngle = static_cast<float>(peaks.nFirstIndex) * kPiF / static_cast<float>(s);
        m_dFirstDegrees = static_cast<double>(m_fFirstAngle) / kPi * 180.0;
        LayoutPeak(peaks.nFirstValue, m_fFirstAngle, -1.0f, m_firstPeak, m_strFirstLabel, m_rcFirstLabel);
    }
    if (peaks.nSecondValue > 0 && n - s > 0) {
        // The index counts from the start of the whole curve, so the split is taken off: with 36
        // values split at 18, index 27 is the ninth step and gives 90 degrees.
        m_fSecondAngle = static_cast<float>(peaks.nSecondIndex - s) * kPiF / static_cast<float>(n - s);
        m_dSecondDegrees = static_cast<double>(m_fSecondAngle) / kPi * 180.0;
        LayoutPeak(peaks.nSecondValue, m_fSecondAngle, 1.0f, m_secondPeak, m_strSecondLabel, m_rcSecondLabel);
    }
}

// --- Zone rings ---------------------------------------------------------------------------------

void CPolarLayoutParams::BuildZoneRings(const CMOMVX_Zones* pZones)
{
    // Emptied before the checks, so a missing zone list, range or plot leaves no old rings.
    m_rings.clear();
    const int nRange = GetRangeMaximum();
    if (pZones == nullptr || nRange <= 0 || !m_bPlot)
        return;
    // Pixels from the centre to the zone list's maximum; From and Till are used as fractions of
    // it. With a maximum and range of 500 and a side of 300 this is 150, so a zone from 0.4 to 0.6
    // covers 60 to 90 pixels.
    const double b = pZones->GetMaxX() * (m_fSide / 2.0) / nRange;
    if (!std::isfinite(b) || b <= 0.0)
        return;
    const ARGB maskAlpha = m_ringAlphaMask >> 24;
    for (int i = 0; i < pZones->GetChildCount(); ++i) {
        const auto* pZone = dynamic_cast<const CMOMVX_Zone*>(pZones->ChildAt(i));
        if (pZone == nullptr)
            continue;
        const double width = b * (pZone->GetTill() - pZone->GetFrom());
        // The pen strokes evenly to both sides of its line, so the circle runs through the middle
        // of the band: the zone from 60 to 90 gets radius 75 and width 30.
        const double radius = b * pZone->GetTill() - width / 2.0;
        // A reversed or unbounded zone has no band to draw.
        if (!std::isfinite(width) || !std::isfinite(radius) || width <= 0.0 || radius <= 0.0)
            continue;
        PolarZoneRing ring;
        const ARGB color = pZone->GetColor();
        // The zone's own alpha, never above what the transparency leaves; a
        // colour stored as RGB alone (no alpha byte) counts as opaque.
        const ARGB own = (color >> 24) != 0 ? color >> 24 : 0xFFu;
        // With a mask alpha of 127 an opaque zone drops to 127, while one with 80 keeps 80.
        const ARGB alpha = std::min(own, maskAlpha);
        ring.color = (alpha << 24) | (color & 0x00FFFFFFu);
        ring.fWidth = static_cast<float>(width);
        ring.rect = SquareAround(m_centre, static_cast<float>(radius));
        ring.pPen = std::make_unique<Pen>(Color(ring.color), ring.fWidth);
        m_rings.push_back(std::move(ring));
    }
}

Rect CPolarLayoutParams::PixelsAround(const RectF& box, float fGrow) const
{
    // The extra pixel leaves room for the smoothed edge of a stroke.
    const float grow = fGrow + 1.0f;
    const INT x0 = std::max(static_cast<INT>(std::floor(box.X - grow)), static_cast<INT>(m_rcWhole.X));
    const INT y0 = std::max(static_cast<INT>(std::floor(box.Y - grow)), static_cast<INT>(m_rcWhole.Y));
    const INT x1 = std::min(static_cast<INT>(std::ceil(box.GetRight() + grow)), static_cast<INT>(m_rcWhole.GetRight()));
    const INT y1 =
        std::min(static_cast<INT>(std::ceil(box.GetBottom() + grow)), static_cast<INT>(m_rcWhole.GetBottom()));
    if (x1 <= x0 || y1 <= y0)
        return Rect(0, 0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
