/*
 * Turns a control style and a drawing size into the fonts, pens, brushes, lengths and rectangles a
 * graph is drawn with. ApplyStyle reads the style at design size; Recalculate then derives fonts,
 * lengths and pen widths for the current scale and places the frame, the title and the chart area.
 * LayoutPlotVertical and LayoutPlotHorizontal divide that chart area into plot and scrollbar, in
 * this order, because the horizontal pass uses results of the vertical one. Drawing rectangles are
 * relative to the graph's own origin, while the hit rectangles have m_fOffsetX and m_fOffsetY
 * added.
 */
#include "controls/chart/CGraphLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/chart/CMGraphHost.h"
#include "controls/chart/CMGraphTitle.h"
#include "controls/chart/CMGraphXAxis.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/MorvexHelpers.h"

#include <algorithm>
#include <cmath>
#include <variant>

using namespace Gdiplus;

namespace {

// Looks a style value up by name and type. The result is null without a style, for an unknown name
// and for a value of another type, so callers can treat all three as "not set" and use their
// fallback. The pointer refers to the value inside the style and must not outlive it.
template <class T>
const T* Find(const CMOMVX_ControlStyle* pStyle, LPCSTR lpszName)
{
    if (pStyle == nullptr)
        return nullptr;
    const int i = pStyle->GetRecordDef().IndexOf(lpszName);
    // The index comes from the record definition, so it is also checked against the number of
    // values this style really holds.
    if (i < 0 || i >= pStyle->GetValueCount())
        return nullptr;
    return std::get_if<T>(&pStyle->GetValue(i));
}

// Colours are stored as signed 32-bit integers; the cast keeps the bits, so -1 becomes 0xFFFFFFFF,
// opaque white.
ARGB StyleColor(const CMOMVX_ControlStyle* pStyle, LPCSTR lpszName, ARGB fallback)
{
    const std::int32_t* p = Find<std::int32_t>(pStyle, lpszName);
    return p != nullptr ? static_cast<ARGB>(*p) : fallback;
}

// Recolours the existing brush instead of making a new one, so the constructor must have created
// it.
void SetBrush(std::unique_ptr<SolidBrush>& pBrush, ARGB color)
{
    pBrush->SetColor(Color(color));
}

void SetPen(std::unique_ptr<Pen>& pPen, ARGB color)
{
    pPen->SetColor(Color(color));
}

// Face, style bits and design size of a style font.
void ReadFont(const CMOMVX_ControlStyle* pStyle, LPCSTR lpszName, Graphics* pMeasure, CString& face, INT& nStyle,
              float& fSize)
{
    // When the style has no such font, face, style bits and size keep the values they had before
    // the call.
    if (const LOGFONT* pLogFont = Find<LOGFONT>(pStyle, lpszName)) {
        face = pLogFont->lfFaceName;
        nStyle = FontStyleFromLogFont(*pLogFont);
        fSize = GetReadableFontSize(pMeasure, *pLogFont, 11.0f);
    }
}

}  // namespace

CGraphLayoutParams::CGraphLayoutParams()
    // No wrapping: a text's box is its measured size, and a rounding off
    // that must not break it onto a second line.
    : m_pCentred(std::make_unique<StringFormat>(StringFormatFlagsNoWrap)),
      m_pVertical(std::make_unique<StringFormat>(StringFormatFlagsDirectionVertical |
                                                 StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoWrap)),
      m_pCentredEllipsis(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pCentred->SetAlignment(StringAlignmentCenter);
    m_pCentred->SetLineAlignment(StringAlignmentCenter);
    m_pVertical->SetAlignment(StringAlignmentNear);
    m_pCentredEllipsis->SetAlignment(StringAlignmentCenter);
    m_pCentredEllipsis->SetLineAlignment(StringAlignmentCenter);
    // Differs from m_pCentred only in that a text too long for its box ends in an ellipsis.
    m_pCentredEllipsis->SetTrimming(StringTrimmingEllipsisCharacter);
    // SetBrush, SetPen and the width settings in Recalculate dereference these objects without a
    // test. A new brush or pen member therefore has to be added to one of the two lists; the white
    // colour and the width of 1 are only placeholders until the style is applied.
    for (auto* p : {&m_pMultiZoneBrush1, &m_pMultiZoneBrush2, &m_pLegendBrush, &m_pLegendShadowBrush,
                    &m_pLegendHoverBrush1, &m_pLegendHoverBrush2, &m_pLegendDimBrush1, &m_pLegendDimBrush2,
                    &m_pMarkerBrush, &m_pInnerMarkerBrush, &m_pZoneInnerMarkerBrush, &m_pTooltipTextBrush,
                    &m_pTooltipShadowBrush, &m_pZoneLabelBrush1, &m_pZoneLabelBrush2, &m_pYLabelBrush, &m_pXLabelBrush})
        *p = std::make_unique<SolidBrush>(Color(0xFFFFFFFF));
    for (auto* p : {&m_pLegendFramePen, &m_pHaloPen, &m_pLinePen, &m_pDropLinePen, &m_pZoneDropLinePen, &m_pHoverPen,
                    &m_pAxisFramePen, &m_pAxisFrameHotPen, &m_pGridLinePen, &m_pFramePen, &m_pMultiZonePen})
        *p = std::make_unique<Pen>(Color(0xFFFFFFFF), 1.0f);
}

CGraphLayoutParams::~CGraphLayoutParams() = default;

int CGraphLayoutParams::StyleInt(LPCSTR lpszName, int nFallback) const
{
    const std::int32_t* p = Find<std::int32_t>(m_pStyle, lpszName);
    return p != nullptr ? *p : nFallback;
}

float CGraphLayoutParams::StyleFloat(LPCSTR lpszName, float fFallback) const
{
    const float* p = Find<float>(m_pStyle, lpszName);
    return p != nullptr ? *p : fFallback;
}

ARGB CGraphLayoutParams::StyleArgb(LPCSTR lpszName, ARGB fallback) const
{
    return StyleColor(m_pStyle, lpszName, fallback);
}

const CColorGradient* CGraphLayoutParams::StyleGradient(LPCSTR lpszName) const
{
    return Find<CColorGradient>(m_pStyle, lpszName);
}

int CGraphLayoutParams::GetThemeId() const
{
    return m_pHost != nullptr ? m_pHost->GetThemeId() : 0;
}

int CGraphLayoutParams::GetSeriesCount() const
{
    return m_pHost != nullptr ? m_pHost->GetSeriesCount() : 0;
}

// Moves the rectangle by the drawing offset and rounds outwards, so that a partly covered pixel
// still counts as hit. With no offset, X 10.3 and width 20.4 give left 10 and right 31.
RECT CGraphLayoutParams::ToHitRect(const RectF& r) const
{
    return RECT{static_cast<LONG>(std::floor(r.X + m_fOffsetX)), static_cast<LONG>(std::floor(r.Y + m_fOffsetY)),
                static_cast<LONG>(std::ceil(r.X + m_fOffsetX + r.Width)),
                static_cast<LONG>(std::ceil(r.Y + m_fOffsetY + r.Height))};
}

// Grows the rectangle by d on all four sides around the same centre: a width of 10 with d 2
// becomes 14. A negative d shrinks it.
RectF CGraphLayoutParams::Inflate(const RectF& r, float d)
{
    return RectF(r.X - d, r.Y - d, r.Width + 2.0f * d, r.Height + 2.0f * d);
}

// Centres the box on the slot and puts its lower edge m_fTooltipOffsetY above fTop. A text of 40
// by 12 with padding 4 makes a box of 48 by 20; over a slot at 100 that is 20 wide, with fTop 80
// and no offsets, it lands at 86, 60. The final clamp may move it off that centre.
RectF CGraphLayoutParams::PlaceTooltipBox(const SizeF& text, float fSlotX, float fSlotWidth, float fTop) const
{
    RectF box;
    box.Width = std::ceil(text.Width + 2.0f * m_fTooltipPadding);
    box.Height = std::floor(text.Height + 2.0f * m_fTooltipPadding);
    box.X = std::floor((fSlotWidth - box.Width) / 2.0f + fSlotX + m_fTooltipOffsetX);
    box.Y = std::floor(fTop - box.Height - m_fTooltipOffsetY);
    ClampToInnerRect(box);
    return box;
}

// Expects a box from PlaceTooltipBox and the same text size that was measured for it, since the
// text rectangle is built from that size and the padding, not from the rounded box.
void CGraphLayoutParams::DrawTooltipBox(Graphics* g, const RectF& box, const CString& text, const SizeF& textSize,
                                        const Brush* pText, const Brush* pShadow) const
{
    // The clip is narrowed to the inner rectangle for the tooltip alone; without the Restore at
    // the end, later drawing would stay confined to it.
    const GraphicsState state = g->Save();
    g->IntersectClip(m_rcInner);
    const CColorGradient* pInterior = StyleGradient("BackgroundGradient");
    const CColorGradient* pBorder = StyleGradient("TooltipBorderGradient");
    // The box needs both gradients. If the style lacks either, the text is drawn without a
    // background.
    if (pInterior != nullptr && pBorder != nullptr)
        DrawFramedBackground(g, box, false, 1.0f, 0.0f, *pInterior, *pBorder);
    const RectF rect(box.X + m_fTooltipPadding, box.Y + m_fTooltipPadding, textSize.Width, textSize.Height);
    DrawTextWithShadow(g, text, *m_pTooltipFont, rect, m_fTooltipShadowOffset, m_fTooltipShadowOffset, m_pCentred.get(),
                       pText, pShadow);
    g->Restore(state);
}

// Gives half of the gap share, so 0.4 becomes 0.2. A negative share, one of 1 or more and NaN all
// fail the range test and give 0.166.
float CGraphLayoutParams::BarGapFraction(float fBarGap)
{
    return fBarGap >= 0.0f && fBarGap < 1.0f ? fBarGap / 2.0f : 0.166f;
}

// Makes a light and a dark text colour out of one style colour: first is for dark backgrounds,
// second for light ones. A dark colour is paired with white and a light one with black, so the
// style's own colour is kept in one of the two places.
void CGraphLayoutParams::ContrastPair(ARGB color, ARGB& first, ARGB& second)
{
    if (IsDarkArgb(color)) {
        first = 0xFFFFFFFF;
        second = color;
    } else {
        first = color;
        second = 0xFF000000;
    }
}

// Stores sizes at design scale only. MakeFonts multiplies them afresh each time, so repeated
// resizing does not add up rounding or scale a font twice.
void CGraphLayoutParams::MeasureFonts()
{
    Graphics* g = GetMeasure();
    ReadFont(m_pStyle, "LegendFont", g, m_legendFace, m_nLegendStyle, m_fLegendFontSize);
    ReadFont(m_pStyle, "XLabelFont", g, m_xFace, m_nXStyle, m_fXLabelFontSize);
    ReadFont(m_pStyle, "YLabelFont", g, m_yFace, m_nYStyle, m_fYLabelFontSize);
    ReadFont(m_pStyle, "TooltipFont", g, m_tooltipFace, m_nTooltipStyle, m_fTooltipFontSize);
    ReadFont(m_pStyle, "ZoneLabelFont", g, m_zoneFace, m_nZoneStyle, m_fZoneLabelFontSize);
}

// Replaces all five fonts and frees the old ones, so a font pointer taken before this call is no
// longer valid after it. A font without a face name falls back to Arial.
void CGraphLayoutParams::MakeFonts(float s)
{
    auto make = [s](const CString& face, INT nStyle, float fSize) {
        return std::make_unique<Font>(face.IsEmpty() ? "Arial" : face.GetString(), fSize * s, nStyle, UnitWorld);
    };
    m_pLegendFont = make(m_legendFace, m_nLegendStyle, m_fLegendFontSize);
    m_pXLabelFont = make(m_xFace, m_nXStyle, m_fXLabelFontSize);
    m_pYLabelFont = make(m_yFace, m_nYStyle, m_fYLabelFontSize);
    m_pTooltipFont = make(m_tooltipFace, m_nTooltipStyle, m_fTooltipFontSize);
    m_pZoneLabelFont = make(m_zoneFace, m_nZoneStyle, m_fZoneLabelFontSize);
}

// Reads every length from the style again instead of scaling the members, so calls can be repeated
// with any scale. A length the style does not have becomes 0.
void CGraphLayoutParams::TakeLengths(float s, bool bSwitched)
{
    // The first group, frame and shadow lengths, follows the scale only when bSwitched is set; the
    // second group follows it regardless. At scale 0.5 without the switch, a CornerRadius of 8
    // stays 8 while a MarkerSize of 8 becomes 4.
    const float w = bSwitched ? s : 1.0f;
    auto v = [this](LPCSTR lpszName) { return StyleFloat(lpszName, 0.0f); };
    m_fCornerRadius = v("CornerRadius") * w;
    m_fBorderWidth = v("BorderWidth") * w;
    m_fLegendShadowOffset = v("LabelShadowOffset") * w;
    m_fTooltipShadowOffset = v("TooltipShadowOffset") * w;
    m_fGlossCornerRadius = v("GlossCornerRadius") * w;
    m_fGlossInset = v("GlossInset") * w;

    m_fLegendGap = v("LegendGap") * s;
    m_fMarginX = v("MarginX") * s;
    m_fMarginY = v("MarginY") * s;
    m_fPaddingX = v("PlotPaddingX") * s;
    m_fPaddingY = v("PlotPaddingY") * s;
    m_fFrameWidth = v("FrameWidth") * s;
    m_fLineWidth = v("LineWidth") * s;
    m_fMarkerSize = v("MarkerSize") * s;
    m_fBarInset = v("BarInset") * s;
    m_fBarCornerRadius = v("BarCornerRadius") * s;
    m_fHoverMargin = v("HoverMargin") * s;
    m_fHoverPenWidth = v("HoverPenWidth") * s;
    m_fTooltipOffsetX = v("TooltipOffsetX") * s;
    m_fTooltipOffsetY = v("TooltipOffsetY") * s;
    m_fTooltipPadding = v("TooltipPadding") * s;
    m_fYAxisGap = v("YAxisGap") * s;
    m_fDropLineWidth = v("DropLineWidth") * s;
    m_fGridLineWidth = v("GridLineWidth") * s;
    m_fLabelGap = v("LabelGap") * s;
    m_fYAxisPadding = v("YAxisPadding") * s;
    m_fZoneBarWidth = v("ZoneBarWidth") * s;
    m_fZoneBarSpacing = v("ZoneBarSpacing") * s;
    m_fZoneBarFrameWidth = v("ZoneBarFrameWidth") * s;
    m_fZoneBarGap = v("ZoneBarGap") * s;
    m_fScrollbarInsetX = v("ScrollbarInsetX") * s;
    m_fScrollbarInsetY = v("ScrollbarInsetY") * s;
    // Kept at the style's value at every scale, unlike the scrollbar insets above it.
    m_fScrollbarHeightValue = v("ScrollbarHeight");
    m_fPopupPaddingX = std::ceil(v("PopupPaddingX") * s);
    m_fPopupPaddingY = std::ceil(v("PopupPaddingY") * s);
    // A share rather than a length, so it is not scaled.
    m_fBarGapFraction = BarGapFraction(v("BarGap"));

    const float bw = v("CornerBoxWidth");
    const float bh = v("CornerBoxHeight");
    m_fCornerBoxWidth = 0.0f;
    m_fCornerBoxHeight = 0.0f;
    // The corner box needs both sides. The sign is dropped and the result rounded down: a width of
    // -12 at scale 1.5 gives 18, and 0.8 at scale 1 gives 0, which makes PlacePlot hide the box.
    if (bw != 0.0f && bh != 0.0f && s > 0.0f) {
        m_fCornerBoxWidth = std::floor(std::fabs(bw) * s);
        m_fCornerBoxHeight = std::floor(std::fabs(bh) * s);
    }
}

// Takes over a style: fonts, switches, lengths at design size and colours. Pen widths are left to
// Recalculate, which has to run before the pens are used for drawing.
void CGraphLayoutParams::ApplyStyle(CMGraphHost* pHost, const CMOMVX_ControlStyle* pStyle, int nWidth, int nHeight,
                                    Graphics* pMeasure)
{
    m_pHost = pHost;
    // The pointer is kept and read again by TakeLengths on each Recalculate, so the style must
    // stay alive until another one is applied.
    m_pStyle = pStyle;
    // MeasureFonts gets its graphics through GetMeasure, and MakeFonts needs the sizes
    // MeasureFonts stores, so these three steps depend on their order.
    SetMeasure(pMeasure);
    MeasureFonts();
    MakeFonts(1.0f);
    StartAtDesignSize(nWidth, nHeight);

    GraphStyleSwitches& d = m_style;
    // Back to the built-in defaults first; otherwise a switch missing from the new style would
    // keep the value of the previous one.
    d = GraphStyleSwitches{};
    struct IntName {
        LPCSTR lpszName;
        int GraphStyleSwitches::*pMember;
    };
    // Pairs each style name with the member it fills, so another integer switch needs only a row
    // here besides its member.
    static const IntName kInts[] = {
        {"ScaleWithSize", &GraphStyleSwitches::nScaleWithSize},
        {"LegendAlignment", &GraphStyleSwitches::nLegendAlignment},
        {"LegendPosition", &GraphStyleSwitches::nLegendPosition},
        {"ColoredLabels", &GraphStyleSwitches::nColoredLabels},
        {"DefaultChartKind", &GraphStyleSwitches::nDefaultChartKind},
        {"VisiblePointCount", &GraphStyleSwitches::nVisiblePointCount},
        {"DefaultScaleMode", &GraphStyleSwitches::nDefaultScaleMode},
        {"MarkersShown", &GraphStyleSwitches::nMarkersShown},
        {"HoverFramesShown", &GraphStyleSwitches::nHoverFramesShown},
        {"TooltipsShown", &GraphStyleSwitches::nTooltipsShown},
        {"DropLinesShown", &GraphStyleSwitches::nDropLinesShown},
        {"XLabelsShown", &GraphStyleSwitches::nXLabelsShown},
        {"GridLinesShown", &GraphStyleSwitches::nGridLinesShown},
        {"YAxesShown", &GraphStyleSwitches::nYAxesShown},
        {"YLabelAlignment", &GraphStyleSwitches::nYLabelAlignment},
        {"ZoneBarShown", &GraphStyleSwitches::nZoneBarShown},
        {"ZoneBarGradientType", &GraphStyleSwitches::nZoneBarGradientType},
        {"ZoneBackgroundShown", &GraphStyleSwitches::nZoneBackgroundShown},
        {"ZoneBackgroundDirection", &GraphStyleSwitches::nZoneBackgroundDirection},
        {"ZoneFrameShown", &GraphStyleSwitches::nZoneFrameShown},
        {"ZoneColoredBars", &GraphStyleSwitches::nZoneColoredBars},
        {"ZoneColoredMarkers", &GraphStyleSwitches::nZoneColoredMarkers},
        {"ZoneColoredDropLines", &GraphStyleSwitches::nZoneColoredDropLines},
        {"ScrollbarPosition", &GraphStyleSwitches::nScrollbarPosition},
    };
    // The member's default serves as its own fallback, so a name the style lacks changes nothing.
    for (const IntName& field : kInts)
        d.*field.pMember = StyleInt(field.lpszName, d.*field.pMember);
    d.fZoneBarDarkFactor = StyleFloat("ZoneBarDarkFactor", d.fZoneBarDarkFactor);
    d.fZoneBarLightFactor = StyleFloat("ZoneBarLightFactor", d.fZoneBarLightFactor);
    d.fZoneBarFactor1 = StyleFloat("ZoneBarFactor1", d.fZoneBarFactor1);
    d.fZoneBarFactor2 = StyleFloat("ZoneBarFactor2", d.fZoneBarFactor2);
    d.fZoneBarFactor3 = StyleFloat("ZoneBarFactor3", d.fZoneBarFactor3);
    d.fDarkColorFactor = StyleFloat("DarkColorFactor", d.fDarkColorFactor);
    d.outlineColor = StyleColor(pStyle, "OutlineColor", d.outlineColor);
    d.zoneBarFrameColor = StyleColor(pStyle, "ZoneBarFrameColor", d.zoneBarFrameColor);

    // At scale 1 both groups of lengths get their plain design values, whatever the switch says.
    TakeLengths(1.0f, true);

    // A colour the style does not define shows as opaque white.
    auto color = [pStyle](LPCSTR lpszName) { return StyleColor(pStyle, lpszName, 0xFFFFFFFF); };
    SetBrush(m_pMultiZoneBrush1, color("MultiZoneColor1"));
    SetBrush(m_pMultiZoneBrush2, color("MultiZoneColor2"));
    SetBrush(m_pLegendBrush, color("LegendColor"));
    ContrastPair(color("LegendColor"), m_legendTextOnDark, m_legendTextOnLight);
    SetBrush(m_pLegendShadowBrush, color("LegendShadowColor"));
    SetBrush(m_pLegendHoverBrush1, color("LegendHoverColor1"));
    SetBrush(m_pLegendHoverBrush2, color("LegendHoverColor2"));
    ARGB legendFrame = 0xFFFFFFFF;
    // The frame pen takes a single colour from the gradient, its first cached one, made opaque:
    // 0x40102030 becomes 0xFF102030. The count is tested first because an empty cache has no
    // element 0; the frame is then white.
    if (const CColorGradient* pBorder = StyleGradient("LegendBorderGradient"); pBorder && pBorder->GetCacheCount() > 0)
        legendFrame = pBorder->GetCachedColors()[0] | 0xFF000000u;
    SetPen(m_pLegendFramePen, legendFrame);
    SetBrush(m_pLegendDimBrush1, color("LegendDimColor1"));
    SetBrush(m_pLegendDimBrush2, color("LegendDimColor2"));
    // The line and its markers are two-layered: the halo pen and marker brush share the outline
    // colour, the line pen and inner marker brush the series colour.
    SetPen(m_pHaloPen, color("OutlineColor"));
    SetPen(m_pLinePen, color("SeriesColor1"));
    SetPen(m_pDropLinePen, color("DropLineColor"));
    SetPen(m_pZoneDropLinePen, color("DropLineColor"));
    SetBrush(m_pMarkerBrush, color("OutlineColor"));
    SetBrush(m_pInnerMarkerBrush, color("SeriesColor1"));
    SetBrush(m_pZoneInnerMarkerBrush, color("SeriesColor1"));
    SetBrush(m_pTooltipTextBrush, color("TooltipTextColor"));
    SetBrush(m_pTooltipShadowBrush, color("TooltipShadowColor"));
    SetBrush(m_pZoneLabelBrush1, color("ZoneLabelColor1"));
    SetBrush(m_pZoneLabelBrush2, color("ZoneLabelColor2"));
    SetPen(m_pHoverPen, color("HoverColor"));
    SetBrush(m_pYLabelBrush, color("YLabelColor"));
    ContrastPair(color("YLabelColor"), m_textOnDark, m_textOnLight);
    SetPen(m_pAxisFramePen, color("AxisFrameColor"));
    SetPen(m_pAxisFrameHotPen, color("AxisFrameHotColor"));
    SetPen(m_pGridLinePen, color("GridLineColor"));
    SetBrush(m_pXLabelBrush, color("XLabelColor"));
    ContrastPair(color("XLabelColor"), m_legendLabelOnDark, m_legendLabelOnLight);
    SetPen(m_pFramePen, color("FrameColor"));
    SetPen(m_pMultiZonePen, color("MultiZoneLineColor"));
    // Round joins keep the thick line from growing long spikes where it turns sharply.
    m_pHaloPen->SetLineJoin(LineJoinRound);
    m_pLinePen->SetLineJoin(LineJoinRound);
}

// Derives everything that depends on the current scale and drawing size. Lengths come first since
// all the rectangles below use them, and the title comes before the plot because PlacePlot
// subtracts the title's height.
void CGraphLayoutParams::Recalculate()
{
    const float s = m_fScale;
    const bool bSwitched = m_style.nScaleWithSize != 0;
    // A font needs a size above zero, so a scale of 0 falls back to design size, as does a style
    // that does not scale its fonts.
    if (bSwitched && s > 0.0f)
        MakeFonts(s);
    else
        MakeFonts(1.0f);
    TakeLengths(s, bSwitched);

    m_bMarkersShown = m_style.nMarkersShown != 0 && m_fMarkerSize > 0.0f;
    const float m = m_fMarkerSize;
    // Both marker rectangles are centred on the origin, so a marker is placed by adding the
    // coordinates of its point.
    m_rcMarker = RectF(-m / 2.0f, -m / 2.0f, m, m);
    // The inset matches the pens below: the line pen has 0.8 of the halo's width, which leaves 0.1
    // showing on either side. With a marker of 10 and a line width of 5, the inner marker is 9
    // wide.
    const float t = 0.1f * m_fLineWidth;
    m_rcInnerMarker = RectF(-m / 2.0f + t, -m / 2.0f + t, m - 2.0f * t, m - 2.0f * t);

    // Whole units only, and a negative drawing size counts as 0.
    const float W = std::max(0.0f, std::floor(m_fDrawWidth));
    const float H = std::max(0.0f, std::floor(m_fDrawHeight));
    m_rcBackground = RectF(0.0f, 0.0f, W, H);
    // The same area in whole coordinates with the offset added: offset 3.7 and width 200 give left
    // 3 and right 203.
    m_nAreaLeft = static_cast<int>(std::floor(m_fOffsetX));
    m_nAreaTop = static_cast<int>(std::floor(m_fOffsetY));
    m_nAreaRight = m_nAreaLeft + static_cast<int>(W);
    m_nAreaBottom = m_nAreaTop + static_cast<int>(H);
    const float b = m_fBorderWidth;
    m_rcInner = RectF(b, b, std::max(0.0f, W - 2.0f * b), std::max(0.0f, H - 2.0f * b));
    // AddRoundRectPath appends, so the old outline has to go first. Without any inner area the
    // path stays empty.
    m_framePath.Reset();
    if (m_rcInner.Width > 0.0f && m_rcInner.Height > 0.0f)
        AddRoundRectPath(m_framePath, m_rcInner, m_fCornerRadius);
    const float gi = m_fGlossInset;
    m_rcGloss = RectF(m_rcInner.X + gi, m_rcInner.Y + gi, m_rcInner.Width - 2.0f * gi, m_rcInner.Height - 2.0f * gi);
    m_glossPath.Reset();
    // The gloss rectangle is not limited to zero, so an inset too large for the frame makes a
    // negative size here and leaves the path empty.
    if (m_rcGloss.Width > 0.0f && m_rcGloss.Height > 0.0f)
        AddRoundRectPath(m_glossPath, m_rcGloss, m_fGlossCornerRadius);

    m_pHaloPen->SetWidth(m_fLineWidth);
    m_pLinePen->SetWidth(0.8f * m_fLineWidth);
    m_pDropLinePen->SetWidth(m_fDropLineWidth);
    m_pZoneDropLinePen->SetWidth(m_fDropLineWidth);
    m_pHoverPen->SetWidth(m_fHoverPenWidth);
    m_pGridLinePen->SetWidth(m_fGridLineWidth);
    m_pFramePen->SetWidth(m_fFrameWidth);

    PlaceTitle();
    PlacePlot();
}

// Decides whether the title is shown and where its top lies. Theme 2 with more than one series
// shows none, and neither does a title of no height.
void CGraphLayoutParams::PlaceTitle()
{
    m_fLegendHeight = m_pLegend != nullptr ? m_pLegend->GetHeight() : 0.0f;
    m_bLegendShown = (GetThemeId() != 2 || GetSeriesCount() <= 1) && m_fLegendHeight > 0.0f;
    if (!m_bLegendShown)
        return;
    float top = m_rcInner.Y + m_fLegendGap;
    // Any position other than 1 means the bottom. With the inner area at 1 and 100 high, a gap of
    // 4 and a title of 20, the top is 77. In a graph too low for that, the title stops at the
    // upper gap instead of leaving the frame.
    if (m_style.nLegendPosition != 1)
        top = std::max(m_rcInner.Y + m_rcInner.Height - m_fLegendGap - m_fLegendHeight, m_rcInner.Y + m_fLegendGap);
    if (m_pLegend != nullptr)
        m_pLegend->SetTop(top);
}

// Gives the plot what the title and the margins leave, and returns whether the corner box fits. It
// reads m_bLegendShown and m_fLegendHeight, so PlaceTitle must have run.
bool CGraphLayoutParams::PlacePlot()
{
    if (m_bLegendShown) {
        // The title's band: with a title of 20, margin 5 and gap 3 it takes 28, and an inner
        // height of 200 leaves 200 - 28 - 5 = 167. Only the Y position depends on which side the
        // title is on.
        const float a = m_fLegendHeight + m_fMarginY + m_fLegendGap;
        m_rcChartArea.Height = m_rcInner.Height - a - m_fMarginY;
        m_rcChartArea.Y = m_style.nLegendPosition == 1 ? m_rcInner.Y + a : m_rcInner.Y + m_fMarginY;
    } else {
        m_rcChartArea.Y = m_rcInner.Y + m_fMarginY;
        m_rcChartArea.Height = m_rcInner.Height - 2.0f * m_fMarginY;
    }
    m_rcChartArea.X = m_fBorderWidth + m_fMarginX;
    m_rcChartArea.Width = m_rcBackground.Width - 2.0f * m_fBorderWidth - 2.0f * m_fMarginX;
    // A fit too small for the margins leaves an empty area, never a negative one.
    m_rcChartArea.Width = std::max(0.0f, m_rcChartArea.Width);
    m_rcChartArea.Height = std::max(0.0f, m_rcChartArea.Height);
    // The box must be strictly smaller than the chart area both ways, so that some plot remains
    // beside and below it.
    m_bCornerBoxShown = m_fCornerBoxWidth != 0.0f && m_fCornerBoxHeight != 0.0f &&
                        m_fCornerBoxWidth < m_rcChartArea.Width && m_fCornerBoxHeight < m_rcChartArea.Height;
    return m_bCornerBoxShown;
}

// Sets the vertical extent of the working area, plot and scrollbar, and starts the working area at
// the chart area's full width. PlacePlot must have run for the current size.
void CGraphLayoutParams::LayoutPlotVertical()
{
    // Snaps to a whole number plus a half: 12.7 becomes 12.5. The Y position below is treated
    // alike.
    m_rcWorking.X = std::floor(m_rcChartArea.X) + 0.5f;
    m_rcWorking.Y = m_rcChartArea.Y;
    m_rcWorking.Width = std::ceil(m_rcChartArea.Width);
    const CMGraphXAxis* pXAxis = m_pHost != nullptr ? m_pHost->GetXAxis() : nullptr;
    // Label height counts only when the switch is exactly 1 and there is an axis; the gap goes
    // with the labels.
    const float b = m_style.nXLabelsShown == 1 && pXAxis != nullptr ? pXAxis->GetLabelHeight() + m_fLabelGap : 0.0f;
    const float c = m_pHost != nullptr ? m_pHost->GetUnitLabelHeight() : 0.0f;
    float h;
    // With no title below the plot, the axis labels and the unit label share one strip, so the
    // taller one decides: 15 and 20 take 20 off the height.
    if (m_style.nLegendPosition == 1 || (GetThemeId() == 2 && GetSeriesCount() > 1)) {
        h = m_rcChartArea.Height - std::max(b, c);
    } else {
        const float legend = m_bLegendShown ? m_fLegendHeight + m_fLegendGap : 0.0f;
        h = c < legend + b ? m_rcChartArea.Height - b : m_rcChartArea.Height - (c - b);
    }
    m_rcWorking.Y = std::floor(m_rcWorking.Y) + 0.5f;
    m_rcWorking.Height = std::max(0.0f, std::ceil(h));
    m_rcPlotArea.Y = m_rcWorking.Y;
    m_rcPlotArea.Height = m_rcWorking.Height;
    // The corner box takes its height off the top here and its width off the right in
    // LayoutPlotHorizontal.
    if (m_bCornerBoxShown) {
        m_rcPlotArea.Y += m_fCornerBoxHeight;
        m_rcPlotArea.Height = std::max(0.0f, m_rcPlotArea.Height - m_fCornerBoxHeight);
    }
    m_rcPlot.Y = m_rcPlotArea.Y + m_fPaddingY;
    m_rcPlot.Height = std::max(0.0f, m_rcPlotArea.Height - 2.0f * m_fPaddingY);

    // The bar is cut to the space the inset leaves: in a plot area 10 high with inset 4, a bar of
    // 12 becomes 6. A smaller area gives 0 rather than a negative height.
    const float sh = std::max(0.0f, std::min(m_fScrollbarHeightValue, m_rcPlotArea.Height - m_fScrollbarInsetY));
    m_rcScrollbar.Height = sh;
    m_rcScrollbar.Y = m_style.nScrollbarPosition == 1 ? m_rcPlotArea.Y + m_fScrollbarInsetY
                                                      : m_rcPlotArea.Y + m_rcPlotArea.Height - m_fScrollbarInsetY - sh;
    m_rcScrollbarHit.top = static_cast<LONG>(std::floor(m_rcScrollbar.Y + m_fOffsetY));
    m_rcScrollbarHit.bottom = static_cast<LONG>(std::ceil(m_rcScrollbar.Y + m_fOffsetY + sh));
    // Built from the plot area and not from m_rcPlot, so the padding around the points is part of
    // the hit area.
    m_rcPlotHit.Y = std::floor(m_rcPlotArea.Y + m_fOffsetY);
    m_rcPlotHit.Height = std::ceil(m_rcPlotArea.Height);
}

// Completes the plot from the X and width now in m_rcWorking, so a change made to them after
// LayoutPlotVertical is taken up here. The vertical pass must come first because the bottom edges
// below are computed from its results.
void CGraphLayoutParams::LayoutPlotHorizontal()
{
    // Snapping again is harmless: 12.5 stays 12.5.
    m_rcWorking.X = std::floor(m_rcWorking.X) + 0.5f;
    m_rcWorking.Width = std::max(0.0f, std::ceil(m_rcWorking.Width));
    m_rcPlotArea.X = m_rcWorking.X;
    m_rcPlotArea.Width = m_rcWorking.Width;
    if (m_bCornerBoxShown)
        m_rcPlotArea.Width = std::max(0.0f, m_rcPlotArea.Width - m_fCornerBoxWidth);
    m_rcPlot.X = m_rcPlotArea.X + m_fPaddingX;
    m_rcPlot.Width = std::max(0.0f, m_rcPlotArea.Width - 2.0f * m_fPaddingX);
    const CMGraphXAxis* pXAxis = m_pHost != nullptr ? m_pHost->GetXAxis() : nullptr;
    const int nVisible = pXAxis != nullptr ? pXAxis->m_nVisibleCount : 0;
    // The width of one point's slot: 300 across 12 visible points gives 25. Without an axis or
    // visible points it is 0, which also avoids a division by zero.
    m_fPointPitch = nVisible > 0 ? m_rcPlot.Width / static_cast<float>(nVisible) : 0.0f;
    // The first bottom edge lies inside the padding, the second outside it.
    m_fPlotBottom = m_rcPlot.Y + m_rcPlot.Height;
    m_fPlotAreaBottom = m_rcPlotArea.Y + m_rcPlotArea.Height;
    m_bPlotHasHeight = m_rcPlot.Height > 0.0f;

    m_rcScrollbar.X = m_rcPlotArea.X + m_fScrollbarInsetX;
    m_rcScrollbar.Width = std::max(0.0f, m_rcPlotArea.Width - 2.0f * m_fScrollbarInsetX);
    m_rcScrollbarHit.left = static_cast<LONG>(std::floor(m_rcScrollbar.X + m_fOffsetX));
    m_rcScrollbarHit.right = static_cast<LONG>(std::ceil(m_rcScrollbar.X + m_fOffsetX + m_rcScrollbar.Width));
    m_rcPlotHit.X = std::floor(m_rcPlotArea.X + m_fOffsetX);
    m_rcPlotHit.Width = std::ceil(m_rcPlotArea.Width);
    // Comes last, when the plot's rectangles for this pass are complete.
    if (m_bLegendShown && m_pLegend != nullptr)
        m_pLegend->Layout();
}

// Builds a bar with rounded upper corners and a square foot, replacing whatever the path held.
void CGraphLayoutParams::BuildBarPath(GraphicsPath& path, const RectF& r) const
{
    path.Reset();
    if (r.Width > 1.0f && r.Height > 1.0f) {
        // The arc diameter may not exceed the shorter side, or the two arcs would overlap: radius
        // 6 on a bar 8 wide gives 8 instead of 12.
        const float d = std::min(2.0f * m_fBarCornerRadius, std::min(r.Width, r.Height));
        // A radius below 1 is not worth an arc, so the bar becomes a plain rectangle.
        if (d / 2.0f < 1.0f) {
            path.AddRectangle(r);
            return;
        }
        const float right = r.X + r.Width;
        const float bottom = r.Y + r.Height;
        // Runs clockwise from the lower right corner: along the foot, up the left side, over the
        // top and down the right side. Each piece starts where the last one ended.
        path.AddLine(right, bottom, r.X, bottom);
        path.AddLine(r.X, bottom, r.X, r.Y + d / 2.0f);
        path.AddArc(r.X, r.Y, d, d, 180.0f, 90.0f);
        path.AddLine(r.X + d / 2.0f, r.Y, right - d / 2.0f, r.Y);
        path.AddArc(right - d, r.Y, d, d, 270.0f, 90.0f);
        path.AddLine(right, r.Y + d / 2.0f, right, bottom);
        path.CloseFigure();
        return;
    }
    // A bar of at most 1 in either direction is drawn at least 1 by 1, so a value of zero still
    // leaves a mark.
    path.AddRectangle(RectF(r.X, r.Y, std::max(1.0f, r.Width), std::max(1.0f, r.Height)));
}

// Moves the box into the area without resizing it: in an area from 0 to 100, a box 30 wide at 85
// moves to 70. A box as large as the area or larger is aligned to the left or top edge, so its
// beginning stays visible and the excess runs out at the far side.
void CGraphLayoutParams::ClampToRect(const RectF& area, RectF& box)
{
    if (box.X < area.X || box.Width >= area.Width)
        box.X = area.X;
    else if (box.X + box.Width > area.X + area.Width)
        box.X = area.X + area.Width - box.Width;
    if (box.Y < area.Y || box.Height >= area.Height)
        box.Y = area.Y;
    else if (box.Y + box.Height > area.Y + area.Height)
        box.Y = area.Y + area.Height - box.Height;
}
