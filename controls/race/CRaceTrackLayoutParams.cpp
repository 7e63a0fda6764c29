/*
 * Turns a style and a drawing size into the rectangles, rows, labels and split marks of a race
 * track, and answers hit tests against them. ApplyStyle fills the design lengths; ScaleToFit
 * multiplies them into m_metrics and ends in Layout, whose later steps read what its earlier ones
 * stored. When only the racers' distances change, UpdateMarkerPositions followed by PlaceLabels is
 * enough, because rows and parking places stay as they are. Racers and ruler are borrowed through
 * Bind, and either may be null.
 */
#include "controls/race/CRaceTrackLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMRaceRuler.h"
#include "controls/race/CMRaceTrackArray.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The style's lengths by name. Lengths a missing value leaves at the
// built-in value.
struct MetricRow {
    LPCSTR lpszName;
    float RaceTrackMetrics::*pMember;
};
// One table serves three loops: reading and cleaning in ApplyStyle, and scaling in ScaleToFit. A
// length without a row here is not read from the style and stays at its design value in m_metrics.
const MetricRow kMetricRows[] = {
    {"CornerRadius", &RaceTrackMetrics::fCornerRadius},
    {"BorderWidth", &RaceTrackMetrics::fBorderWidth},
    {"MarginX", &RaceTrackMetrics::fMarginX},
    {"MarginY", &RaceTrackMetrics::fMarginY},
    {"TrackPanelCornerRadius", &RaceTrackMetrics::fPanelRadius},
    {"TrackPanelBorderWidth", &RaceTrackMetrics::fPanelBorder},
    {"TrackEdgeWidth", &RaceTrackMetrics::fBandLineWidth},
    {"CentreLineWidth", &RaceTrackMetrics::fCentreLineWidth},
    {"StartMargin", &RaceTrackMetrics::fStartOffset},
    // Half an end label's room before the start and after the finish.
    {"ScaleMarginX", &RaceTrackMetrics::fMinStartOffset},
    {"StartLineWidth", &RaceTrackMetrics::fStartLineWidth},
    {"FinishMargin", &RaceTrackMetrics::fFinishMargin},
    {"FinishFlagWidth", &RaceTrackMetrics::fFinishWidth},
    {"RacerImageWidth", &RaceTrackMetrics::fImageWidth},
    {"RacerImageHeight", &RaceTrackMetrics::fImageHeight},
    {"RacerSpacing", &RaceTrackMetrics::fRowHeight},
    {"RacerHighlightPaddingX", &RaceTrackMetrics::fHighlightX},
    {"RacerHighlightPaddingY", &RaceTrackMetrics::fHighlightY},
    {"RacerHighlightCornerRadius", &RaceTrackMetrics::fHighlightRadius},
    {"RacerHighlightBorderWidth", &RaceTrackMetrics::fHighlightBorder},
    {"CaptionGap", &RaceTrackMetrics::fLabelGap},
    {"CaptionCornerRadius", &RaceTrackMetrics::fLabelRadius},
    {"CaptionBorderWidth", &RaceTrackMetrics::fLabelBorder},
    {"CaptionPaddingX", &RaceTrackMetrics::fLabelPadX},
    {"CaptionPaddingY", &RaceTrackMetrics::fLabelPadY},
    {"CaptionShadowOffset", &RaceTrackMetrics::fLabelShadow},
    {"ScaleMarginY", &RaceTrackMetrics::fRulerMargin},
    {"ScaleTickWidth", &RaceTrackMetrics::fRulerPenWidth},
    {"ScaleTickLength", &RaceTrackMetrics::fTickLength},
    {"ScaleShadowOffset", &RaceTrackMetrics::fRulerShadow},
    {"SplitLineWidth", &RaceTrackMetrics::fSplitPenWidth},
    {"SplitLabelOffset", &RaceTrackMetrics::fSplitLabelGap},
    {"SplitLabelPadding", &RaceTrackMetrics::fSplitLabelPadding},
    {"SplitLabelCornerRadius", &RaceTrackMetrics::fSplitLabelRadius},
    {"SplitLabelBorderWidth", &RaceTrackMetrics::fSplitLabelBorder},
    {"SplitLabelShadowOffset", &RaceTrackMetrics::fSplitLabelShadow},
};

struct ColorRow {
    LPCSTR lpszName;
    ARGB RaceTrackColors::*pMember;
};
// A row only brings the colour into m_colors. Where a brush or pen paints with it, ApplyStyle must
// also pass it on with SetColor, or the old colour stays in use.
const ColorRow kColorRows[] = {
    {"TrackEdgeColor", &RaceTrackColors::bandLine},
    {"CentreLineColor", &RaceTrackColors::centreLine},
    {"StartLineColor", &RaceTrackColors::startLine},
    {"FinishFlagColor", &RaceTrackColors::finish},
    {"CaptionColor", &RaceTrackColors::label},
    {"CaptionShadowColor", &RaceTrackColors::labelShadow},
    {"ScaleTickColor", &RaceTrackColors::ruler},
    {"TrackGridColor", &RaceTrackColors::grid},
    {"ScaleTextColor", &RaceTrackColors::rulerText},
    {"ScaleShadowColor", &RaceTrackColors::rulerShadow},
    {"SplitLineColor", &RaceTrackColors::split},
    {"SplitLabelColor", &RaceTrackColors::splitText},
    {"SplitLabelShadowColor", &RaceTrackColors::splitShadow},
};

struct GradientRow {
    LPCSTR lpszName;
    CColorGradient CRaceTrackLayoutParams::*pMember;
};
const GradientRow kGradientRows[] = {
    {"BackgroundGradient", &CRaceTrackLayoutParams::m_frameGradient},
    {"BorderGradient", &CRaceTrackLayoutParams::m_frameBorderGradient},
    {"TrackPanelGradient", &CRaceTrackLayoutParams::m_panelGradient},
    {"TrackPanelBorderGradient", &CRaceTrackLayoutParams::m_panelBorderGradient},
    {"TrackGradient", &CRaceTrackLayoutParams::m_bandGradient},
    {"HotRacerGradient", &CRaceTrackLayoutParams::m_hoverGradient},
    {"HotRacerBorderGradient", &CRaceTrackLayoutParams::m_hoverBorderGradient},
    {"SelectedRacerGradient", &CRaceTrackLayoutParams::m_pressedGradient},
    {"SelectedRacerBorderGradient", &CRaceTrackLayoutParams::m_pressedBorderGradient},
    {"CaptionGradient", &CRaceTrackLayoutParams::m_labelGradient},
    {"CaptionBorderGradient", &CRaceTrackLayoutParams::m_labelBorderGradient},
    {"SplitLabelGradient", &CRaceTrackLayoutParams::m_splitLabelGradient},
    {"SplitLabelBorderGradient", &CRaceTrackLayoutParams::m_splitLabelBorderGradient},
};

// Adds dx on the left and on the right, dy above and below, so the centre stays put: a box 32 wide
// grown by 2 is 36 wide and starts 2 further left.
RectF Grown(const RectF& rect, float dx, float dy)
{
    return RectF(rect.X - dx, rect.Y - dy, rect.Width + 2.0f * dx, rect.Height + 2.0f * dy);
}

}  // namespace

// The brushes, pens and formats are created once, and later calls only change their colour and
// width. The initialisers read m_colors, so that member must be declared ahead of them in the
// class.
CRaceTrackLayoutParams::CRaceTrackLayoutParams()
    : m_pLabelBrush(std::make_unique<SolidBrush>(Color(m_colors.label)))
    , m_pLabelShadowBrush(std::make_unique<SolidBrush>(Color(m_colors.labelShadow)))
    , m_pRulerBrush(std::make_unique<SolidBrush>(Color(m_colors.rulerText)))
    , m_pRulerShadowBrush(std::make_unique<SolidBrush>(Color(m_colors.rulerShadow)))
    , m_pSplitBrush(std::make_unique<SolidBrush>(Color(m_colors.splitText)))
    , m_pSplitShadowBrush(std::make_unique<SolidBrush>(Color(m_colors.splitShadow)))
    , m_pBandPen(std::make_unique<Pen>(Color(m_colors.bandLine), 1.0f))
    , m_pCentrePen(std::make_unique<Pen>(Color(m_colors.centreLine), 1.0f))
    , m_pStartPen(std::make_unique<Pen>(Color(m_colors.startLine), 1.0f))
    , m_pRulerPen(std::make_unique<Pen>(Color(m_colors.ruler), 1.0f))
    , m_pGridPen(std::make_unique<Pen>(Color(m_colors.grid), 1.0f))
    , m_pSplitPen(std::make_unique<Pen>(Color(m_colors.split), 1.0f))
    , m_pCentredFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
    , m_pFarFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pCentredFormat->SetAlignment(StringAlignmentCenter);
    m_pCentredFormat->SetLineAlignment(StringAlignmentCenter);
    m_pFarFormat->SetAlignment(StringAlignmentFar);
    m_pGridPen->SetDashStyle(DashStyleDot);
    m_pSplitPen->SetDashStyle(DashStyleDot);
    m_labelFont.strFace = "Tahoma";
    m_labelFont.nStyle = FontStyleBold;
    m_splitFont.nStyle = FontStyleBold;
    // A first build at factor 1; ScaleToFit builds the fonts again at the control's scale.
    for (RaceTrackFont* pFont : {&m_labelFont, &m_rulerFont, &m_splitFont})
        pFont->Make(1.0f);
    // Kept at its loaded size, so each rescale starts from the original and not from a scaled
    // copy. Without it there is no scaled mask, and HitTestMarker finds no racer.
    m_pMask.reset(LoadBitmapFromResource(IDR_RIDER_MASK_PNG, "PNG"));
}

CRaceTrackLayoutParams::~CRaceTrackLayoutParams() = default;

void CRaceTrackLayoutParams::Bind(CMRaceTrackArray* pItems, CMRaceRuler* pRuler)
{
    m_pItems = pItems;
    m_pRuler = pRuler;
}

// A null style still replaces the measuring graphics and m_pStyle but leaves all lengths, colours
// and fonts as they were. Nothing is laid out here: ScaleToFit has to follow.
void CRaceTrackLayoutParams::ApplyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    // Comes first because the font reads below take their graphics from GetMeasure.
    SetMeasure(pMeasure);
    m_pStyle = pStyle;
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    const CColorStyleValues values(pStyle);
    m_bScaleFonts = values.Int("ScaleWithSize", m_bScaleFonts) != 0;
    for (const MetricRow& row : kMetricRows)
        m_design.*row.pMember = values.Float(row.lpszName, m_design.*row.pMember);
    for (const ColorRow& row : kColorRows)
        m_colors.*row.pMember = values.Color(row.lpszName, m_colors.*row.pMember);
    // Unlike lengths and colours, gradients pass no fallback: whatever Gradient returns replaces
    // the member.
    for (const GradientRow& row : kGradientRows)
        this->*row.pMember = values.Gradient(row.lpszName);
    m_labelFont.Read(values, "CaptionFont", GetMeasure());
    m_rulerFont.Read(values, "ScaleFont", GetMeasure());
    m_splitFont.Read(values, "SplitLabelFont", GetMeasure());
    // A length that is no number, or negative, counts as none.
    for (const MetricRow& row : kMetricRows) {
        // Cleaned in the design values, so that the products with the positive scale in ScaleToFit
        // cannot be negative either.
        float& f = m_design.*row.pMember;
        if (!std::isfinite(f) || f < 0.0f)
            f = 0.0f;
    }
    m_pLabelBrush->SetColor(Color(m_colors.label));
    m_pLabelShadowBrush->SetColor(Color(m_colors.labelShadow));
    m_pRulerBrush->SetColor(Color(m_colors.rulerText));
    m_pRulerShadowBrush->SetColor(Color(m_colors.rulerShadow));
    m_pSplitBrush->SetColor(Color(m_colors.splitText));
    m_pSplitShadowBrush->SetColor(Color(m_colors.splitShadow));
    m_pBandPen->SetColor(Color(m_colors.bandLine));
    m_pCentrePen->SetColor(Color(m_colors.centreLine));
    m_pStartPen->SetColor(Color(m_colors.startLine));
    m_pRulerPen->SetColor(Color(m_colors.ruler));
    m_pGridPen->SetColor(Color(m_colors.grid));
    m_pSplitPen->SetColor(Color(m_colors.split));
    // Unscaled lengths stand in until ScaleToFit replaces them; the pens keep their old widths
    // until then too.
    m_metrics = m_design;
}

void CRaceTrackLayoutParams::Recalculate()
{
    ScaleToFit();
}

// The pens hold their own copy of the width, so this has to run after each change of m_metrics and
// before the next drawing.
void CRaceTrackLayoutParams::ApplyPenWidths()
{
    m_pBandPen->SetWidth(m_metrics.fBandLineWidth);
    m_pCentrePen->SetWidth(m_metrics.fCentreLineWidth);
    // 10 on, 10 off, in pen widths as the pen counts them.
    const REAL dashes[] = {10.0f, 10.0f};
    // GDI+ multiplies dash lengths by the pen width, so dividing by it keeps them at 10 drawing
    // units: a pen 2 wide gets 5 on, 5 off. The lower limit of 1 keeps a zero width from dividing
    // by zero.
    const float fCentre = std::max(m_metrics.fCentreLineWidth, 1.0f);
    const REAL scaled[] = {dashes[0] / fCentre, dashes[1] / fCentre};
    m_pCentrePen->SetDashPattern(scaled, 2);
    m_pCentrePen->SetDashOffset(7.0f / fCentre);
    m_pStartPen->SetWidth(m_metrics.fStartLineWidth);
    m_pRulerPen->SetWidth(m_metrics.fRulerPenWidth);
    // The grid keeps its authored width at every size.
    m_pGridPen->SetWidth(m_design.fRulerPenWidth > 0.0f ? m_design.fRulerPenWidth : 1.0f);
    m_pSplitPen->SetWidth(m_metrics.fSplitPenWidth);
}

// Starts from m_design each time, never from the last m_metrics, so rounding does not add up over
// many resizes. Metrics, fonts and pens must be ready before Layout, which measures text and
// places everything by them.
void CRaceTrackLayoutParams::ScaleToFit()
{
    // Zero, negative, infinite and NaN scales all fall back to 1; NaN already fails the first
    // comparison.
    const float s = m_fScale > 0.0f && std::isfinite(m_fScale) ? m_fScale : 1.0f;
    const RaceTrackMetrics& d = m_design;
    RaceTrackMetrics& m = m_metrics;
    for (const MetricRow& row : kMetricRows)
        m.*row.pMember = d.*row.pMember * s;
    // With font scaling off, text and frame keep their design size while the other lengths shrink
    // or grow: at scale 0.5 a border of 2 stays 2, but a margin of 4 becomes 2.
    const float fFontScale = m_bScaleFonts ? s : 1.0f;
    for (RaceTrackFont* pFont : {&m_labelFont, &m_rulerFont, &m_splitFont})
        pFont->Make(fFontScale);
    // The frame follows the fonts.
    m.fCornerRadius = d.fCornerRadius * fFontScale;
    m.fBorderWidth = d.fBorderWidth * fFontScale;
    // Whole pixels, because the mask bitmap has an integer size and HitTestMarker compares it
    // pixel by pixel with the image: 32 at scale 0.8 gives 25.6 and becomes 26.
    m.fImageWidth = std::ceil(m.fImageWidth);
    m.fImageHeight = std::ceil(m.fImageHeight);
    // Keeps a style spacing of 0 from giving BuildRows rows one pixel apart.
    m.fRowHeight = std::max(m.fRowHeight, 2.0f);
    ApplyPenWidths();
    m_fLabelExtraWidth = 2.0f * (m.fLabelBorder + m.fLabelPadX);
    m_fLabelExtraHeight = 2.0f * (m.fLabelBorder + m.fLabelPadY);
    m_whole = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    const float fInsetX = m.fBorderWidth + m.fMarginX;
    const float fInsetY = m.fBorderWidth + m.fMarginY;
    // Margins wider than the control give an empty area, not a negative one; Layout then finds it
    // too low and stops.
    m_inner = RectF(m_whole.X + fInsetX, m_whole.Y + fInsetY, std::max(m_whole.Width - 2.0f * fInsetX, 0.0f),
                    std::max(m_whole.Height - 2.0f * fInsetY, 0.0f));
    // Resampling is needed only when the whole-pixel image size changes, not on each resize.
    if (static_cast<int>(m.fImageWidth) != m_nMaskWidth || static_cast<int>(m.fImageHeight) != m_nMaskHeight)
        RebuildMarkerMask();
    Layout();
}

// Records the size before anything can fail, so a failed attempt is not repeated until the image
// size changes. The old scaled mask is dropped first, which means that a failure leaves none,
// never one of the wrong size.
void CRaceTrackLayoutParams::RebuildMarkerMask()
{
    m_nMaskWidth = static_cast<int>(m_metrics.fImageWidth);
    m_nMaskHeight = static_cast<int>(m_metrics.fImageHeight);
    m_pScaledMask.reset();
    if (m_pMask == nullptr || m_nMaskWidth <= 0 || m_nMaskHeight <= 0)
        return;
    auto pScaled = std::make_unique<Bitmap>(m_nMaskWidth, m_nMaskHeight, PixelFormat32bppARGB);
    if (pScaled->GetLastStatus() != Ok)
        return;
    {
        // Its own scope ends the drawing before the bitmap is kept and HitTestMarker reads pixels
        // from it.
        Graphics g(pScaled.get());
        g.SetInterpolationMode(InterpolationModeHighQualityBilinear);
        g.DrawImage(m_pMask.get(), 0, 0, m_nMaskWidth, m_nMaskHeight);
    }
    m_pScaledMask = std::move(pScaled);
}

// Returns 0 without items or a model; callers take 0 or less as no race to show.
int CRaceTrackLayoutParams::GetRaceDistance() const
{
    return m_pItems != nullptr && m_pItems->m_pModel != nullptr ? m_pItems->m_pModel->m_nDistance : 0;
}

// Gives the left edge of the image whose right edge stands at the distance. With the start at 50,
// an image 32 wide, a track of 400 and 500 of 2000 covered: 50 - 32 + 0.25 * 400 = 118, so the
// right edge is at 150. The share is not limited, so a distance beyond the finish lands beyond the
// track.
float CRaceTrackLayoutParams::DistanceToX(double dDistance) const
{
    const int nDistance = GetRaceDistance();
    const double dShare = nDistance > 0 ? dDistance / nDistance : 0.0;
    return static_cast<float>(
        std::ceil(m_fTrackStart - m_metrics.fImageWidth + dShare * static_cast<double>(m_fTrackLength)));
}

void CRaceTrackLayoutParams::BuildRulerLabels()
{
    if (m_pRuler != nullptr && m_rulerFont.pFont != nullptr)
        m_pRuler->BuildLabels(GetMeasure(), *m_rulerFont.pFont, m_pCentredFormat.get(), m_metrics.fTickLength);
}

// Sets up everything that depends on size, from the ruler labels down to the racers' labels. The
// order matters: the ruler's height decides the band, the band decides the rows and split marks,
// and the markers must stand before their labels can be placed.
void CRaceTrackLayoutParams::Layout()
{
    const RaceTrackMetrics& m = m_metrics;
    // Both edge lines and panel borders, the centre line and 10 units between them: edges of 2, a
    // border of 1 and a centre line of 1 need 2 * 3 + 1 + 10 = 17. An inner height of exactly 17
    // still counts as enough.
    const float fMinimum = 2.0f * (m.fBandLineWidth + m.fPanelBorder) + m.fCentreLineWidth + 10.0f;
    m_bLargeEnough = fMinimum <= m_inner.Height;
    if (!m_bLargeEnough) {
        // HitTestSplitMark does not ask m_bLargeEnough, so marks of the last layout would still be
        // hit if they stayed.
        m_splitMarks.clear();
        m_nHoveredSplit = -1;
        return;
    }
    BuildRulerLabels();
    const float fRulerHeight = m_pRuler != nullptr ? static_cast<float>(m_pRuler->m_nHeight) : 0.0f;
    // Room above the band, at least one image high, because the top row's images reach above the
    // edge line: with a pitch of 10 and an image of 24 they start 19 above it.
    const float fRulerBlock = std::max(m.fImageHeight, std::ceil(2.0f * m.fRulerMargin + fRulerHeight));

    const float fBandHeight = std::max(fMinimum, m_inner.Height - fRulerBlock);
    m_fBandTop = m_inner.Y + m_inner.Height - fBandHeight - m.fPanelBorder - m.fBandLineWidth * 0.5f;
    m_band = RectF(m_inner.X, m_fBandTop, m_inner.Width, fBandHeight);
    m_fTopLine = m_fBandTop + m.fBandLineWidth * 0.5f;
    m_fBottomLine = m_fBandTop + fBandHeight - m.fBandLineWidth * 0.5f;

    // Leaves room for a parked image left of the start: an image of 32 with an offset of 10 beats
    // a minimum of 16, so the start is 42 inside.
    m_fStartX = std::ceil(m_inner.X + std::max(m.fImageWidth + m.fStartOffset, m.fMinStartOffset));
    m_fTrackStart = m_fStartX;
    const float fFinishWidth = std::ceil(m.fFinishWidth);
    float fFinishX = std::floor(m_inner.X + m_inner.Width - fFinishWidth - std::max(m.fMinStartOffset, m.fFinishMargin));
    // In a narrow control the finish may not end left of the start; the track length is then 0,
    // not negative.
    fFinishX = std::max(fFinishX, m_fTrackStart - fFinishWidth);
    m_finish = RectF(fFinishX, m_fTopLine, fFinishWidth, m_fBottomLine - m_fTopLine);
    // The finish's width belongs to the track: start 42, finish at 500 and 12 wide gives 512 - 42
    // = 470. A racer at full distance thus touches the finish's far edge, while the centre line
    // stops at its near edge.
    const float fTrackEnd = std::max(fFinishX + fFinishWidth, m_fTrackStart);
    m_fTrackLength = fTrackEnd - m_fTrackStart;

    m_rulerOrigin = PointF(m_fTrackStart, std::floor(m_fBandTop - fRulerHeight - m.fRulerMargin));
    // Ticks are placed before BuildSplitMarks asks the ruler to hide those that coincide with
    // splits.
    if (m_pRuler != nullptr)
        m_pRuler->PlaceTicks(static_cast<int>(m_fTrackLength), 1, m.fTickLength);

    const float fMiddle = m_fBandTop + fBandHeight * 0.5f;
    m_centreStart = PointF(m_fTrackStart, fMiddle);
    m_centreEnd = PointF(fFinishX, fMiddle);

    BuildSplitMarks();
    BuildRows();
    PlaceParkedMarkers();
    // The starting paint order. UpdateMarkerPositions keeps it when each racer has a row and
    // replaces it when racers on the move share rows.
    if (m_pItems != nullptr && !m_pItems->m_items.empty() &&
        m_rows.size() == m_pItems->m_places.size())
        m_pItems->m_drawOrder = m_pItems->m_rankCopy;
    UpdateMarkerPositions();
    PlaceLabels(true);
}

// Builds the rows for moving racers and one parking slot per racer, both from the bottom up. There
// is at least one row even without racers, so the divisions here and the modulo in
// UpdateMarkerPositions never meet zero.
void CRaceTrackLayoutParams::BuildRows()
{
    m_rows.clear();
    m_slots.clear();
    const int nRacers = m_pItems != nullptr ? static_cast<int>(m_pItems->m_places.size()) : 0;
    const float fInner = std::floor(m_fBottomLine - m_fTopLine);
    const float fImage = m_metrics.fImageHeight;
    const int nRowHeight = std::max(static_cast<int>(std::ceil(m_metrics.fRowHeight)), 1);
    // An inner height of 100 and rows of 24 give 4 rows, or 3 when only 3 racers run. The pitch
    // then spreads them over the full height, 25 each for 4 rows.
    int nRows = fInner > 0.0f ? static_cast<int>(fInner) / nRowHeight : 0;
    nRows = std::max(std::min(nRows, nRacers), 1);
    const float fPitch = fInner / static_cast<float>(nRows);
    for (int k = 0; k < nRows; ++k)
        m_rows.push_back(std::floor(m_fBottomLine - fPitch * 0.5f - fImage - fPitch * static_cast<float>(k)));
    const int nSlots = std::max(nRacers, 1);
    const float fSlotPitch = fInner / static_cast<float>(nSlots);
    int nRow = 0;
    for (int k = 0; k < nSlots; ++k) {
        // Slot tops only move up, so nRow never has to go back. With the rows above and 8 racers
        // the tops are 169, 157, 144, 132, 119, 107, 94 and 82, which gives rows 0, 1, 1, 2, 2, 3,
        // 3 and -1; -1 means above every row.
        ParkingSlot slot;
        slot.fTop = std::floor(m_fBottomLine - fSlotPitch * 0.5f - fImage - fSlotPitch * static_cast<float>(k));
        // Upwards from the row of the slot below: the first row whose top
        // is not below the slot's.
        while (nRow < nRows && m_rows[static_cast<size_t>(nRow)] > slot.fTop)
            ++nRow;
        slot.nRow = nRow < nRows ? nRow : -1;
        m_slots.push_back(slot);
    }
}

// Gives each place its slot, with the image's right edge on the start line. The highlight's size
// is set only here; UpdateMarkerPositions merely moves it, so a change of metrics has to come
// through Layout.
void CRaceTrackLayoutParams::PlaceParkedMarkers()
{
    if (m_pItems == nullptr)
        return;
    const RaceTrackMetrics& m = m_metrics;
    for (size_t k = 0; k < m_pItems->m_places.size() && k < m_slots.size(); ++k) {
        CMRaceTrackItem& item = *m_pItems->m_places[k];
        item.m_parking = PointF(m_fTrackStart - m.fImageWidth, m_slots[k].fTop);
        item.m_nParkingRow = m_slots[k].nRow;
        item.m_imageSize = SizeF(m.fImageWidth, m.fImageHeight);
        item.m_image = RectF(item.m_parking.X, item.m_parking.Y, m.fImageWidth, m.fImageHeight);
        item.m_highlight = Grown(item.m_image, m.fHighlightX, m.fHighlightY);
    }
}

// Moves images and highlights to the racers' present distances without touching rows or slots.
// Racers at distance 0, or without a race distance, return to their parking place.
void CRaceTrackLayoutParams::UpdateMarkerPositions()
{
    if (m_pItems == nullptr || !m_bLargeEnough)
        return;
    const RaceTrackMetrics& m = m_metrics;
    std::vector<CMRaceTrackItem*>& places = m_pItems->m_places;
    const size_t nRacers = places.size();
    const size_t nRows = m_rows.size();
    // With as many rows as racers, slots and rows have the same tops, so the height set by
    // PlaceParkedMarkers stays right and only x changes.
    const bool bRowEach = nRows == nRacers;
    m_moving.clear();
    m_parked.clear();
    for (size_t k = 0; k < nRacers; ++k) {
        CMRaceTrackItem& item = *places[k];
        const double dDistance = item.m_pRacer != nullptr ? item.m_pRacer->m_dDistance : 0.0;
        const bool bMoving = dDistance != 0.0 && GetRaceDistance() > 0;
        item.m_image.Width = m.fImageWidth;
        item.m_image.Height = m.fImageHeight;
        item.m_image.X = bMoving ? DistanceToX(dDistance) : item.m_parking.X;
        item.m_highlight.X = item.m_image.X - m.fHighlightX;
        if (bRowEach)
            continue;
        if (bMoving) {
            // Places beyond the row count start again at the bottom: with 4 rows, places 0, 4 and
            // 8 share the lowest one.
            item.m_image.Y = m_rows[k % nRows];
            m_moving.push_back(&item);
        } else {
            item.m_image.Y = item.m_parking.Y;
            m_parked.push_back(&item);
        }
        item.m_highlight.Y = item.m_image.Y - m.fHighlightY;
    }
    if (bRowEach || m_moving.empty())
        return;

    // Painted back to front: the parked racers above every row, then per
    // row from the top its moving racers, worst place first, and the
    // parked racers of that row.
    std::vector<CMRaceTrackItem*> order;
    std::vector<bool> placed(m_parked.size(), false);
    auto parked = static_cast<std::ptrdiff_t>(m_parked.size()) - 1;
    // Walks the parked racers from the last one back. Their rows then come as -1 first and fall
    // from the top row to 0, the same order as the calls below, so one index is enough.
    auto takeParked = [&](int nRow) {
        while (parked >= 0 && m_parked[static_cast<size_t>(parked)]->m_nParkingRow == nRow) {
            order.push_back(m_parked[static_cast<size_t>(parked)]);
            placed[static_cast<size_t>(parked)] = true;
            --parked;
        }
    };
    takeParked(-1);
    const int nMoving = static_cast<int>(m_moving.size());
    const int nRowCount = static_cast<int>(nRows);
    const int nBlocks = (nMoving + nRowCount - 1) / nRowCount;
    for (int j = nRowCount - 1; j >= 0; --j) {
        // Finds the last index of m_moving in steps that start at j. With 10 moving and 4 rows, j
        // = 3 gives 11, which is too far, so 7 and 3 are taken; j = 1 gives 9, 5 and 1. With fewer
        // moving racers than rows it can drop below j, and the loop then adds none.
        int nLast = j + (nBlocks - 1) * nRowCount;
        if (nLast >= nMoving)
            nLast -= nRowCount;
        for (int i = nLast; i >= j; i -= nRowCount)
            order.push_back(m_moving[static_cast<size_t>(i)]);
        takeParked(j);
    }
    // Parking rows out of order would leave some behind: they go on top.
    for (size_t i = 0; i < m_parked.size(); ++i) {
        if (!placed[i])
            order.push_back(m_parked[i]);
    }
    m_pItems->m_drawOrder = std::move(order);
}

// Needs the highlights already moved. Without bMeasure the text sizes of the last measuring are
// used again, which holds only while ranking texts and font are unchanged.
void CRaceTrackLayoutParams::PlaceLabels(bool bMeasure)
{
    if (m_pItems == nullptr || !m_bLargeEnough)
        return;
    const RaceTrackMetrics& m = m_metrics;
    for (CMRaceTrackItem* pItem : m_pItems->m_items) {
        CMRaceTrackItem& item = *pItem;
        if (bMeasure) {
            SizeF size;
            // An empty ranking text leaves the size at zero, so its box is just borders and
            // padding.
            if (GetMeasure() != nullptr && item.m_pRacer != nullptr && !item.m_pRacer->m_strRankingText.IsEmpty())
                size = MeasureTextWithFormat(GetMeasure(), item.m_pRacer->m_strRankingText, *m_labelFont.pFont,
                                             *m_pFarFormat);
            item.m_textSize = size;
        }
        const float fWidth = std::ceil(item.m_textSize.Width + m_fLabelExtraWidth);
        const float fHeight = std::ceil(item.m_textSize.Height + m_fLabelExtraHeight);
        const RectF& hl = item.m_highlight;
        float x = 0.0f;
        // Left of the racer when there is room, otherwise right. A label of 60 with a gap of 4 and
        // a border of 1 needs more than 65: a highlight at 80 with the inner area at 5 leaves 75,
        // so the label starts at 16.
        if (fWidth + m.fLabelGap + m.fPanelBorder < hl.X - m_inner.X)
            x = std::floor(hl.X - fWidth - m.fLabelGap);
        else
            x = std::ceil(m.fLabelGap + hl.X + hl.Width);
        float y = std::floor(hl.Y + (hl.Height - fHeight) * 0.5f);
        if (m_bHostKnown) {
            const float fHostTop = static_cast<float>(m_host.top);
            const float fHostBottom = static_cast<float>(m_host.bottom);
            if (y < fHostTop)
                y = fHostTop;
            // Pushed up only when it fits the host, so the top limit is not undone: in a host from
            // 0 to 100 a label 20 high at 90 moves to 80.
            if (y + fHeight > fHostBottom && fHeight <= fHostBottom - fHostTop)
                y = fHostBottom - fHeight;
        }
        item.m_label = RectF(x, y, fWidth, fHeight);
        item.m_textPos = PointF(x + m.fLabelBorder + m.fLabelPadX, y + m.fLabelBorder + m.fLabelPadY);
    }
}

// Makes one mark per split result, in the same order, so a mark's index is also the index of its
// result. Needs the ruler origin, the ticks and the edge lines from Layout.
void CRaceTrackLayoutParams::BuildSplitMarks()
{
    m_splitMarks.clear();
    m_nHoveredSplit = -1;
    const CMRaceModelHelper* pModel = m_pItems != nullptr ? m_pItems->m_pModel : nullptr;
    const int nDistance = GetRaceDistance();
    if (pModel == nullptr || nDistance <= 0 || !m_bLargeEnough)
        return;
    int nCount = pModel->GetSplitCount();
    // A last split that rounds to the race distance is the finish itself and gets no mark: 1999.6
    // counts as 2000.
    if (nCount > 0 &&
        static_cast<int>(std::floor(pModel->m_splitResults[static_cast<size_t>(nCount - 1)]->m_dDistance + 0.5)) ==
            nDistance)
        --nCount;
    const RaceTrackMetrics& m = m_metrics;
    // At least 3 to each side, so that a thin line can still be hit with the mouse.
    const float fHalf = std::max(m.fSplitPenWidth * 0.5f, 3.0f);
    const float fBaseline =
        m_rulerOrigin.Y + (m_pRuler != nullptr ? static_cast<float>(m_pRuler->m_nHeight) : 0.0f) - 0.5f;
    for (int i = 0; i < nCount; ++i) {
        const CMRaceSplitResult& split = *pModel->m_splitResults[static_cast<size_t>(i)];
        CMRaceSplitMark mark;
        if (split.m_dDistance == static_cast<double>(nDistance)) {
            // An entry without position or label holds the place, or later indexes would no longer
            // match the results.
            m_splitMarks.push_back(mark);
            continue;
        }
        const float fAlong = static_cast<float>(split.m_dDistance / nDistance * m_fTrackLength);
        mark.fPosition = m_fTrackStart + fAlong;
        const int nValue = static_cast<int>(std::floor(split.m_dDistance + 0.5));
        // This mark keeps its line position but gets neither a label nor a hit area.
        if (m_pRuler != nullptr && m_pRuler->HideTickAt(nValue)) {
            m_splitMarks.push_back(mark);
            continue;
        }
        mark.bOwnLabel = true;
        // Rounded outwards to whole pixels: 117.5 along with a half width of 3 and the start at 42
        // covers 156 up to, but not including, 163.
        mark.hit = RECT{static_cast<LONG>(std::floor(fAlong - fHalf) + m_fTrackStart), static_cast<LONG>(m_fTopLine),
                        static_cast<LONG>(std::ceil(fAlong + fHalf) + m_fTrackStart),
                        static_cast<LONG>(std::ceil(m_fBottomLine))};
        mark.strLabel = split.m_strName;
        SizeF size;
        if (GetMeasure() != nullptr && m_splitFont.pFont != nullptr)
            size = MeasureText(GetMeasure(), mark.strLabel, *m_splitFont.pFont);
        // Text 30.4 wide with padding 2 gives a box of 35, and the text rectangle takes the 31
        // inside it, so rounding never cuts the text short.
        const float fWidth = std::ceil(size.Width + 2.0f * m.fSplitLabelPadding);
        const float fHeight = std::ceil(size.Height + 2.0f * m.fSplitLabelPadding);
        mark.labelBox = RectF(std::floor(mark.fPosition - fWidth / 2.0f), std::floor(fBaseline - m.fSplitLabelGap - fHeight),
                              fWidth, fHeight);
        mark.textRect = RectF(mark.labelBox.X + m.fSplitLabelPadding, mark.labelBox.Y + m.fSplitLabelPadding,
                              std::max(fWidth - 2.0f * m.fSplitLabelPadding, 0.0f),
                              std::max(fHeight - 2.0f * m.fSplitLabelPadding, 0.0f));
        m_splitMarks.push_back(mark);
    }
}

// Returns an index into m_drawOrder, not a place or rank, so it is valid only until that order
// changes. The search runs from the end because the last painted racer lies on top.
int CRaceTrackLayoutParams::HitTestMarker(POINT point) const
{
    if (m_pItems == nullptr || m_pItems->m_drawOrder.empty() || m_pScaledMask == nullptr || !m_bLargeEnough ||
        GetRaceDistance() <= 0)
        return -1;
    const float x = static_cast<float>(point.x) - m_fOffsetX;
    const float y = static_cast<float>(point.y) - m_fOffsetY;
    const std::vector<CMRaceTrackItem*>& order = m_pItems->m_drawOrder;
    for (size_t i = order.size(); i-- > 0;) {
        const RectF& image = order[i]->m_image;
        if (x < image.X || x > image.X + image.Width || y < image.Y || y > image.Y + image.Height)
            continue;
        // Position within the image, which equals a mask pixel as both have the same size. Alpha
        // below 0x37 lets the search go on to racers underneath; a pixel that cannot be read
        // counts as a hit.
        const INT px = static_cast<INT>(x) - static_cast<INT>(image.X);
        const INT py = static_cast<INT>(y) - static_cast<INT>(image.Y);
        Color pixel;
        // One past the mask on the right and bottom edges: a hit.
        if (px < 0 || py < 0 || px >= static_cast<INT>(m_pScaledMask->GetWidth()) ||
            py >= static_cast<INT>(m_pScaledMask->GetHeight()) || m_pScaledMask->GetPixel(px, py, &pixel) != Ok ||
            pixel.GetA() >= 0x37)
            return static_cast<int>(i);
    }
    return -1;
}

// Right and bottom edges are exclusive. Where two strips overlap, the split with the lower index
// wins.
int CRaceTrackLayoutParams::HitTestSplitMark(POINT point) const
{
    const LONG x = point.x - static_cast<LONG>(m_fOffsetX);
    const LONG y = point.y - static_cast<LONG>(m_fOffsetY);
    for (size_t i = 0; i < m_splitMarks.size(); ++i) {
        const CMRaceSplitMark& mark = m_splitMarks[i];
        if (mark.bOwnLabel && x >= mark.hit.left && x < mark.hit.right && y >= mark.hit.top && y < mark.hit.bottom)
            return static_cast<int>(i);
    }
    return -1;
}
