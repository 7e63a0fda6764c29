/*
 * Paints a round gauge from a stack of cached pictures and moves its needle and two markers in
 * timer steps. A value becomes a fraction from 0 to 1 of the range taken from the zone list;
 * SetValue sets the target, and each tick moves the fraction and drops the content picture if the
 * look changed. The next draw builds that picture again through RenderContent, reusing the layers
 * whose keys still match. The layers are squares of the layout's draw width, so a change of style,
 * size, text or zones must drop them.
 */
#include "controls/gauge/CMorvexGauge.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "platform/user/Timers.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexGauge, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexGauge, CMorvexPresentationControl)
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

constexpr UINT kDigitsId = 1;

// The picture's pixels as from (x, y) on, painted by the function with the
// shared high-quality settings; null stays null.
template <class Paint>
Bitmap* PaintInto(std::unique_ptr<Bitmap> pBitmap, INT x, INT y, Paint paint)
{
    if (!pBitmap)
        return nullptr;
    {
        // The inner block ends the Graphics before the picture is handed on, so its drawing is
        // finished and the caller alone holds the bitmap.
        Graphics g(pBitmap.get());
        SetHighQualityRendering(&g);
        // Paint functions work in the gauge's own coordinates. For a patch that begins at x = 40
        // the shift is -40, so gauge column 45 lands in the patch's column 5.
        if (x != 0 || y != 0)
            g.TranslateTransform(static_cast<REAL>(-x), static_cast<REAL>(-y));
        paint(g);
    }
    return pBitmap.release();
}

// A new picture of nWidth x nHeight pixels from (x, y) on, painted so; null
// when it cannot be made.
template <class Paint>
Bitmap* PaintLayer(INT x, INT y, INT nWidth, INT nHeight, Paint paint)
{
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    auto pBitmap = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
    // GDI+ reports a failed allocation through the status and not by an exception of its own, so a
    // bitmap object alone does not prove that there are pixels.
    if (pBitmap->GetLastStatus() != Ok)
        return nullptr;
    return PaintInto(std::move(pBitmap), x, y, paint);
}

template <class Paint>
Bitmap* PaintLayer(int nSide, Paint paint)
{
    return PaintLayer(0, 0, nSide, nSide, paint);
}

// The bounds' pixels (widened by one for the edge's smoothing), painted at
// the bounds' own place.
template <class Paint>
void PaintPatch(GaugePatch& patch, const RectF& bounds, Paint paint)
{
    // With X = 10.3 and a width of 20.4 the patch begins at 10 - 1 = 9 and ends before 31 + 1 =
    // 32, so it is 23 pixels wide.
    patch.x = static_cast<INT>(std::floor(bounds.X)) - 1;
    patch.y = static_cast<INT>(std::floor(bounds.Y)) - 1;
    const INT nWidth = static_cast<INT>(std::ceil(bounds.X + bounds.Width)) + 1 - patch.x;
    const INT nHeight = static_cast<INT>(std::ceil(bounds.Y + bounds.Height)) + 1 - patch.y;
    // A failed or empty patch leaves the pointer null: DrawPatch then skips it, and the callers
    // that test the pointer try again at the next paint.
    patch.pBitmap.reset(PaintLayer(patch.x, patch.y, nWidth, nHeight, paint));
}

void DrawPatch(Graphics* pGraphics, const GaugePatch& patch)
{
    // The size is given in pixels because GDI+ otherwise scales a picture by its resolution
    // against that of the target.
    if (patch.pBitmap)
        pGraphics->DrawImage(patch.pBitmap.get(), patch.x, patch.y, static_cast<INT>(patch.pBitmap->GetWidth()),
                             static_cast<INT>(patch.pBitmap->GetHeight()));
}

void DrawLayer(Graphics* pGraphics, Bitmap* pLayer)
{
    if (pLayer != nullptr)
        pGraphics->DrawImage(pLayer, 0, 0, static_cast<INT>(pLayer->GetWidth()), static_cast<INT>(pLayer->GetHeight()));
}

// The whole pixels the box touches.
Rect PixelsOf(const RectF& box)
{
    const INT x = static_cast<INT>(std::floor(box.X));
    const INT y = static_cast<INT>(std::floor(box.Y));
    // The right edge is rounded before x is taken off. X = 3.2 with a width of 4.5 ends at 7.7, so
    // the pixels 3 to 7 are covered and the width is 5, not 4.
    return Rect(x, y, static_cast<INT>(std::ceil(box.X + box.Width)) - x,
                static_cast<INT>(std::ceil(box.Y + box.Height)) - y);
}

// The pixels a needle's strokes and their smoothing may touch: two past
// the kite's corners.
Rect StrokePixels(const CGaugeNeedle& needle)
{
    RectF box;
    needle.GetBounds(&box);
    box.Inflate(2.0f, 2.0f);
    return PixelsOf(box);
}

// What of rect lies outside cut, as up to four rectangles added to parts.
void SubtractRect(const Rect& rect, const Rect& cut, std::vector<Rect>& parts)
{
    Rect overlap;
    if (!Rect::Intersect(overlap, rect, cut)) {
        if (!rect.IsEmptyArea())
            parts.push_back(rect);
        return;
    }
    const INT right = rect.X + rect.Width;
    const INT bottom = rect.Y + rect.Height;
    const INT oRight = overlap.X + overlap.Width;
    const INT oBottom = overlap.Y + overlap.Height;
    // The pieces never overlap, which matters to callers that blend into each of them. For a 10 x
    // 10 rect at (0, 0) and a 4 x 4 cut at (2, 3) they are 10 x 3 above, 10 x 3 below, 2 x 4 left
    // and 4 x 4 right: 84 pixels, which is 100 less the 16 cut out.
    const Rect pieces[] = {
        Rect(rect.X, rect.Y, rect.Width, overlap.Y - rect.Y),                  // above
        Rect(rect.X, oBottom, rect.Width, bottom - oBottom),                   // below
        Rect(rect.X, overlap.Y, overlap.X - rect.X, overlap.Height),           // left
        Rect(oRight, overlap.Y, right - oRight, overlap.Height),               // right
    };
    for (const Rect& piece : pieces)
        if (piece.Width > 0 && piece.Height > 0)
            parts.push_back(piece);
}

// The picture again for a side x side layer when it has the size (cleared),
// else a new one; null when none can be made.
std::unique_ptr<Bitmap> Reuse(std::unique_ptr<Bitmap> pBitmap, INT nSide)
{
    if (nSide <= 0)
        return nullptr;
    // The caller gives the picture up in either case: one of another size is freed when the new
    // one replaces it. If clearing fails, the code goes on to a new picture too, so old pixels are
    // never returned.
    if (pBitmap && static_cast<INT>(pBitmap->GetWidth()) == nSide && static_cast<INT>(pBitmap->GetHeight()) == nSide) {
        Graphics g(pBitmap.get());
        if (g.Clear(Color(0, 0, 0, 0)) == Ok)
            return pBitmap;
    }
    pBitmap = std::make_unique<Bitmap>(nSide, nSide, PixelFormat32bppPARGB);
    if (pBitmap->GetLastStatus() != Ok)
        return nullptr;
    return pBitmap;
}

double Clamp01(double f)
{
    if (!(f > 0.0))   // NaN too: the needle rests at the start
        return 0.0;
    return f < 1.0 ? f : 1.0;
}

}  // namespace

// Needle and markers are given their fractions here and nowhere else in the gauge; UpdateGeometry
// gets none. After a fraction changes, UpdateNeedleGeometry must run before the next drawing.
CMorvexGauge::CMorvexGauge()
    : CMorvexPresentationControl("Module")
    , m_nFormatCode(OF_VALUE)
    , m_needle(m_dFraction)
    , m_markerA(m_markers[kMarkerA].dFraction)
    , m_markerB(m_markers[kMarkerB].dFraction)
{
    m_pParams = &m_layout;
    m_bNotify = TRUE;
    m_markers[kMarkerA].nMode = GAUGE_MARKER_MINIMUM;
    m_markers[kMarkerB].nMode = GAUGE_MARKER_MAXIMUM;
    // The layout gets the addresses of the three strings, so after a change of text it is enough
    // to have it measure again.
    m_layout.SetTexts(&m_strCaption, &m_strUnit, &m_strValueText);
}

CMorvexGauge::~CMorvexGauge()
{
    if (m_nTimer != 0 && GetSafeHwnd() != nullptr)
        ::KillTimer(m_hWnd, m_nTimer);
}

const CRuntimeClass* CMorvexGauge::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::Gauge, nThemeId);
}

// --- Style and layout --------------------------------------------------------------

void CMorvexGauge::AttachGaugeStyle()
{
    // The order matters: the layout is set up and fitted first, the scale is built for the range
    // and then laid out on the fitted dial, and the needles take their sizes last. Without a style
    // the design size is 0 x 0, and without a window Setup gets no Graphics.
    const int nWidth = m_pStyle != nullptr ? m_pStyle->GetDesignWidth() : 0;
    const int nHeight = m_pStyle != nullptr ? m_pStyle->GetDesignHeight() : 0;
    m_layout.Setup(m_pStyle, nWidth, nHeight, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
    m_scale.Build(m_dMin, m_dMax, m_layout.IsFullCircle());
    m_scale.Layout(m_layout);
    ApplyNeedleStyles();
    DropOverlays();
}

void CMorvexGauge::RelayoutDial()
{
    // For changes that leave style and size alone. The content is dropped explicitly, since
    // DropBackgroundCache takes it along only when it was painted over the background.
    m_layout.ComputeZoneArcs();
    m_scale.Layout(m_layout);
    ApplyNeedleStyles();
    DropBackgroundCache();
    DropContentCache();
}

void CMorvexGauge::ApplyNeedleStyles()
{
    const GaugeStyleValues& v = m_layout.m_scaled;
    m_needle.SetStyle(v.fNeedleLength, v.fNeedleWidth, v.needleColor1, v.needleColor2, v.needleOutlineColor);
    // A hidden marker keeps its former style, which does no harm because the drawing code asks for
    // the same visibility before it uses the marker.
    if (v.nMarkerAVisible != 0)
        m_markerA.SetStyle(v.fMarkerALength, v.fMarkerAWidth, v.markerAColor1, v.markerAColor2, v.markerAOutlineColor);
    if (v.nMarkerBVisible != 0)
        m_markerB.SetStyle(v.fMarkerBLength, v.fMarkerBWidth, v.markerBColor1, v.markerBColor2, v.markerBOutlineColor);
    // Geometry comes after the styles so that it is worked out with the new lengths and widths.
    UpdateNeedleGeometry();
}

void CMorvexGauge::UpdateNeedleGeometry()
{
    // Must follow each change of a fraction, of the centre or of the dial radius. GetStillLayer
    // compares the tips that result from it to learn whether a marker has moved.
    const CGaugeLayoutParams& l = m_layout;
    const float start = l.m_design.fStartAngle;
    const float sweep = l.m_design.fSweepAngle;
    m_needle.UpdateGeometry(l.m_centre, l.m_fDialRadius, start, sweep);
    if (l.m_design.nMarkerAVisible != 0)
        m_markerA.UpdateGeometry(l.m_centre, l.m_fDialRadius, start, sweep);
    if (l.m_design.nMarkerBVisible != 0)
        m_markerB.UpdateGeometry(l.m_centre, l.m_fDialRadius, start, sweep);
}

void CMorvexGauge::SetUpDigits()
{
    // The digits' window is made once, and only when the gauge has a window to be its parent. It
    // lacks WS_VISIBLE because the digits are drawn into the gauge's picture by DrawValueDisplay.
    if (m_digits.GetSafeHwnd() == nullptr && GetSafeHwnd() != nullptr)
        m_digits.Create(nullptr, "", WS_CHILD, RECT{0, 0, 0, 0}, this, kDigitsId);
    const SIZE size{static_cast<LONG>(m_layout.m_rcDisplay.Width), static_cast<LONG>(m_layout.m_rcDisplay.Height)};
    m_digits.Setup(m_dDisplayValue, m_strPresentation, &size);
    // The gauge's own format: the presentation text alone may format nothing.
    m_digits.SetFormat(m_nFormatCode, m_nDecimals);
    m_digits.SetTransparent(false);
    m_digits.SetBackgroundColor(m_layout.m_design.displayBackColor);
    m_digits.SetSegmentColors(m_layout.m_design.digitUnlitColor, m_layout.m_design.digitLitColor);
}

void CMorvexGauge::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The old size is read before FitToRect overwrites it. A gauge moved at the same size keeps
    // its content picture, unless that was painted over the background, which is always dropped
    // here.
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;
    m_layout.FitToRect(pRect);
    m_scale.Layout(m_layout);
    ApplyNeedleStyles();
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
    if (m_layout.m_nDrawWidth != nOldWidth || m_layout.m_nDrawHeight != nOldHeight)
        DropContentCache();
}

void CMorvexGauge::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                       LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    AttachGaugeStyle();
    // The digits take their box and colours from the layout, so the style must be attached before
    // this call.
    SetUpDigits();
    EnableSampleContent(bSample);
}

void CMorvexGauge::ApplyStyle()
{
    AttachGaugeStyle();
    m_digits.SetBackgroundColor(m_layout.m_design.displayBackColor);
    m_digits.SetSegmentColors(m_layout.m_design.digitUnlitColor, m_layout.m_design.digitLitColor);
    DropBackgroundCache();
    DropContentCache();
}

void CMorvexGauge::ResetContent()
{
    // The timer goes first, so that no further tick is set off while the state below is being
    // emptied.
    if (m_nTimer != 0) {
        if (GetSafeHwnd() != nullptr)
            ::KillTimer(m_hWnd, m_nTimer);
        m_nTimer = 0;
    }
    CMorvexPresentationControl::ResetContent();
    DropOverlays();
    // Until the next attachment the gauge paints nothing and times nothing.
    m_layout.Setup(nullptr, 0, 0, nullptr);
    m_layout.SetZones(nullptr);
    m_strUnit.Empty();
    m_strValueText.Empty();
    m_strPresentation.Empty();
    // With both ends of the range at 0 the span is 0, and FractionOf answers 0 for whatever value
    // comes in until a zone list brings a new range.
    m_dValue = m_dFraction = m_dDisplayValue = 0.0;
    m_dMin = m_dMax = 0.0;
    // The markers keep the modes they were made with: with none they
    // would never follow a value again after the next attachment.
    m_markers[kMarkerA] = GaugeMarker{GAUGE_MARKER_MINIMUM};
    m_markers[kMarkerB] = GaugeMarker{GAUGE_MARKER_MAXIMUM};
    m_dTarget = m_dStep = 0.0;
    m_nCurrentZone = -1;
    m_bCleared = FALSE;
    // A count of 0 lets the next fill accept a module whose count is not 0, even if it is the
    // module shown before.
    m_nLastModuleCount = 0;
    // DropContentCache would move the picture to m_kept for another use; setting null leaves the
    // gauge without a current picture.
    SetBackgroundCache(nullptr);
    SetContentCache(nullptr);
}

void CMorvexGauge::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    SetText("Gauge");
    // These are places on the scale and not values: in a range from 0 to 200 marker A stands at
    // about 66 and marker B at about 132.
    SetMarkerAFraction(0.33f);
    SetMarkerBFraction(0.66f);
}

// --- Texts and values ------------------------------------------------------------------

void CMorvexGauge::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.MeasureTexts();
    // The caption's box and the background picture follow at once: a text
    // changed after the first paint must not wait for a resize to show.
    m_layout.ComputeZoneArcs();
    DropBackgroundCache();
    DropContentCache();
}

void CMorvexGauge::SetUnitText(const CString& text)
{
    m_strUnit = text;
    m_layout.MeasureTexts();
    m_layout.ComputeZoneArcs();
    DropBackgroundCache();
    DropContentCache();
}

void CMorvexGauge::SetValueFormat(int nFormatCode, int nDecimals)
{
    m_nFormatCode = nFormatCode;
    m_nDecimals = nDecimals;
    // Segment digits format the number themselves. The text display is built again at once from
    // the value on show, so a change of format needs no new value.
    if (m_layout.m_design.nUseSegmentDigits != 0)
        m_digits.SetFormat(nFormatCode, nDecimals);
    else
        FormatDisplayValue();
    DropContentCache();
}

void CMorvexGauge::FormatDisplayValue()
{
    FormatOutputValue(m_strValueText, m_nFormatCode, m_dDisplayValue, m_nDecimals);
    // The text's length changes with the number, say from 9.5 to 10.25, so its fit is worked out
    // again each time.
    m_layout.FitValueText();
}

void CMorvexGauge::SetDisplayValue(double dValue)
{
    m_dDisplayValue = dValue;
    if (m_layout.m_design.nUseSegmentDigits != 0)
        m_digits.SetValue(dValue);
    else
        FormatDisplayValue();
}

double CMorvexGauge::FractionOf(double dValue) const
{
    // In a range from -50 to 150 the value 50 gives 100 / 200 = 0.5, and 200 gives 1.25, which is
    // cut to 1. An empty range gives 0 instead of dividing by zero.
    const double span = m_dMax - m_dMin;
    return span != 0.0 ? Clamp01((dValue - m_dMin) / span) : 0.0;
}

double CMorvexGauge::ValueAt(double dFraction) const
{
    // The reverse of FractionOf within the range: 0.5 of -50 to 150 is 50. The fraction is not
    // clamped here, so callers pass one that already is.
    return m_dMin + (m_dMax - m_dMin) * dFraction;
}

CMorvexGauge::ValueLook CMorvexGauge::GetValueLook() const
{
    // These are the things a value can change in the content picture. Whatever else comes to alter
    // that picture must be added here or must drop the content itself, or the old picture stays on
    // show.
    return ValueLook{m_dFraction, m_markers[kMarkerA].dFraction, m_markers[kMarkerB].dFraction, m_dDisplayValue,
                     m_nCurrentZone};
}

void CMorvexGauge::DropContentIfMoved(const ValueLook& before)
{
    if (GetValueLook() != before)
        DropContentCache();
}

void CMorvexGauge::SetValue(double dValue)
{
    // Needle and display part ways outside the range: with 0 to 100 and a value of 120 the needle
    // goes to 1.0 and m_dValue becomes 100, while the display shows 120.
    const ValueLook before = GetValueLook();
    const double dFraction = FractionOf(dValue);
    // This is the goal only until the needle moves: SetFraction writes the value of the needle's
    // present place at each step, and the two agree again at the end.
    m_dValue = ValueAt(dFraction);
    AnimateToFraction(dFraction);
    SetDisplayValue(dValue);
    DropContentIfMoved(before);
}

void CMorvexGauge::SetFraction(double dFraction, BOOL bTrackMarkers)
{
    m_dFraction = Clamp01(dFraction);
    // The zone is looked up for the clamped fraction. Geometry and caches are left to the caller,
    // who must update them after this.
    UpdateCurrentZone();
    m_dValue = ValueAt(m_dFraction);
    // Off during the walk back to the start, where the markers walk as well and must not take the
    // passing values for new extremes.
    if (bTrackMarkers) {
        TrackMarkerA(m_dValue);
        TrackMarkerB(m_dValue);
    }
}

void CMorvexGauge::UpdateCurrentZone()
{
    const CMOMVX_Zones* pZones = m_layout.GetZones();
    if (pZones == nullptr)
        return;
    const int nZones = pZones->GetChildCount();
    // No zones: nothing to hold the needle.
    if (nZones == 0) {
        m_nCurrentZone = -1;
        return;
    }
    const double f = m_dFraction;
    for (int i = 0; i < nZones; ++i) {
        const CMOMVX_Zone* pZone = pZones->GetZone(i);
        // A zone owns its upper end but not its lower one. With zones 0 to 0.3 and 0.3 to 0.7 the
        // fraction 0.3 belongs to the first and 0.31 to the second; only the first zone also owns
        // its lower end, so 0 has a zone.
        if ((pZone->GetFrom() < f && f <= pZone->GetTill()) || (i == 0 && f == pZone->GetFrom())) {
            m_nCurrentZone = i;
            return;
        }
    }
    // No zone holds the fraction. Before the first zone or past the last one the nearest counts as
    // current; in a gap, say 0.45 between zones that end at 0.4 and begin again at 0.5, none does.
    // This relies on the zones being in ascending order.
    if (f <= pZones->GetZone(0)->GetFrom())
        m_nCurrentZone = 0;
    else if (f >= pZones->GetZone(nZones - 1)->GetTill())
        m_nCurrentZone = nZones - 1;
    else
        m_nCurrentZone = -1;
}

void CMorvexGauge::ClearValues()
{
    // With 0 here the theme takes the next value of a module even if its count equals the one
    // shown before the clearing.
    m_nLastModuleCount = 0;
    // Always: the needle comes to rest at the start with no zone current,
    // whether or not one was current when the values went.
    m_bCleared = TRUE;
    // The walk may go on long after this returns. m_bCleared then stays set until StopTimer, while
    // the display below shows 0 at once.
    AnimateToStart();
    m_dValue = ValueAt(m_dFraction);
    SetDisplayValue(0.0);
    DropContentCache();
}

void CMorvexGauge::SetDataSource(CMorvexObj* pSource)
{
    CMorvexPresentationControl::SetDataSource(pSource);
    // A source of another kind gives null: the layout then has no zones, and the range stays as it
    // was.
    auto* pZones = dynamic_cast<CMOMVX_Zones*>(pSource);
    m_layout.SetZones(pZones);
    if (pZones != nullptr) {
        m_dMin = pZones->GetMinX();
        m_dMax = pZones->GetMaxX();
        // Equal ends would give a span of 0 and hold the needle at the start, so a range of 5 to 5
        // becomes 5 to 105.
        if (m_dMin == m_dMax)
            m_dMax = m_dMin + 100.0;
    }
    // The needle keeps its place and not its value: at 0.5 it stood for 50 in 0 to 100 and stands
    // for 100 in 0 to 200.
    m_dValue = ValueAt(m_dFraction);
    // Each extreme starts at the opposite end, so that the first value within the range beats
    // both. In 0 to 100 a value of 40 is below the tracked minimum of 100 and above the tracked
    // maximum of 0.
    for (GaugeMarker& marker : m_markers) {
        marker.dTrackedMin = m_dMax;
        marker.dTrackedMax = m_dMin;
    }
    TrackMarkerA(m_dValue);
    TrackMarkerB(m_dValue);
    // The current zone is an index into this list, not the last one.
    UpdateCurrentZone();
    m_scale.Build(m_dMin, m_dMax, m_layout.IsFullCircle());
    m_layout.ComputeZoneArcs();
    m_scale.Layout(m_layout);
    DropBackgroundCache();
    // The arcs are drawn with the needle.
    DropContentCache();
}

void CMorvexGauge::UpdatePresentation(int, BOOL)
{
    if (m_boundObjects.empty())
        return;
    const auto* pModule = dynamic_cast<const CMOModule*>(m_boundObjects.front());
    if (pModule == nullptr || !pModule->HasValues())
        return;
    const double span = m_dMax - m_dMin;
    // Moves the needle straight to its place without a walk. The division is not clamped here
    // because SetFraction does that.
    SetFraction(span != 0.0 ? (pModule->GetLastValue() - m_dMin) / span : 0.0, TRUE);
    // The module's own extremes replace whatever the single value above has just made the markers
    // track.
    UpdateMarkerAFromModule(pModule);
    UpdateMarkerBFromModule(pModule);
    UpdateNeedleGeometry();
    DropContentCache();
}

// --- Markers ------------------------------------------------------------------------------

void CMorvexGauge::ResetMarker(int nMarker)
{
    // at() throws for an index outside the marker array instead of writing past it; the other
    // marker methods rely on the same check.
    GaugeMarker& marker = m_markers.at(static_cast<size_t>(nMarker));
    // Both extremes start again at the low end, so a maximum marker follows the next value above
    // it.
    marker.dTrackedMin = marker.dTrackedMax = m_dMin;
    SetMarkerValue(nMarker, m_dMin);
}

void CMorvexGauge::ResetMarkers()
{
    ResetMarkerA();
    ResetMarkerB();
}

void CMorvexGauge::TrackMarker(int nMarker, double dValue)
{
    GaugeMarker& marker = m_markers.at(static_cast<size_t>(nMarker));
    // Only a value beyond the extreme moves the marker. A maximum marker at 60 ignores 55 and 60
    // and goes to 72. The extreme keeps the value as offered, even outside the range, while
    // SetMarkerValue clamps the place.
    if (marker.nMode == GAUGE_MARKER_MINIMUM && dValue < marker.dTrackedMin) {
        marker.dTrackedMin = dValue;
        SetMarkerValue(nMarker, dValue);
    } else if (marker.nMode == GAUGE_MARKER_MAXIMUM && dValue > marker.dTrackedMax) {
        marker.dTrackedMax = dValue;
        SetMarkerValue(nMarker, dValue);
    }
}

void CMorvexGauge::UpdateMarkerFromModule(int nMarker, const CMOModule* pModule)
{
    if (pModule == nullptr)
        return;
    GaugeMarker& marker = m_markers.at(static_cast<size_t>(nMarker));
    // Unlike TrackMarker this sets the extreme without comparing, so a marker can also move back
    // when the module's minimum rises or its maximum falls.
    if (marker.nMode == GAUGE_MARKER_MINIMUM) {
        marker.dTrackedMin = pModule->GetMinimum();
        SetMarkerValue(nMarker, marker.dTrackedMin);
    } else if (marker.nMode == GAUGE_MARKER_MAXIMUM) {
        marker.dTrackedMax = pModule->GetMaximum();
        SetMarkerValue(nMarker, marker.dTrackedMax);
    } else {
        // A marker of another mode rests at the start. The call comes first because it sets dValue
        // to the low end, which the next line copies into both extremes.
        SetMarkerFraction(nMarker, 0.0);
        marker.dTrackedMin = marker.dTrackedMax = marker.dValue;
    }
}

void CMorvexGauge::SetMarkerValue(int nMarker, double dValue)
{
    GaugeMarker& marker = m_markers.at(static_cast<size_t>(nMarker));
    marker.dFraction = FractionOf(dValue);
    // Worked back from the clamped fraction, so the value always matches the place: 120 in a range
    // of 0 to 100 is kept as 100.
    marker.dValue = ValueAt(marker.dFraction);
    UpdateNeedleGeometry();
}

void CMorvexGauge::SetMarkerFraction(int nMarker, double dFraction)
{
    GaugeMarker& marker = m_markers.at(static_cast<size_t>(nMarker));
    // The tracked extremes are left alone: the next offer to TrackMarker is still judged by the
    // old ones.
    marker.dFraction = Clamp01(dFraction);
    marker.dValue = ValueAt(marker.dFraction);
    UpdateNeedleGeometry();
}

// --- Animation ---------------------------------------------------------------------------------

void CMorvexGauge::StartTimer(UINT_PTR nTimer)
{
    // An interval of 0 or less becomes 1; a negative one cast to UINT would otherwise turn into a
    // huge period. Windows raises very short periods to its own minimum.
    const UINT nPeriod = static_cast<UINT>(std::max(1, m_layout.m_design.nAnimationInterval));
    // Callers set m_dTarget and m_dStep before this, since the way without a timer below uses the
    // target at once. Setting a timer id that already runs replaces it, so a new target needs no
    // kill first.
    m_nTimer = GetSafeHwnd() != nullptr ? ::SetTimer(m_hWnd, nTimer, nPeriod, nullptr) : 0;
    if (m_nTimer != 0)
        return;
    // No window to time it: the needle goes straight to the end.
    if (nTimer == kValueTimer) {
        SetFraction(m_dTarget, TRUE);
    } else {
        SetFraction(0.0, FALSE);
        ResetMarkers();
    }
    m_nTimer = nTimer;
    // Goes through StopTimer so that a pending clearing ends here just as it does after the last
    // tick.
    StopTimer();
    UpdateNeedleGeometry();
}

void CMorvexGauge::StopTimer()
{
    if (m_nTimer != 0 && GetSafeHwnd() != nullptr)
        ::KillTimer(m_hWnd, m_nTimer);
    m_nTimer = 0;
    // At the start SetFraction makes the first zone current. After a clearing none may be, so the
    // index is taken back here, which is why StopTimer must come after the last SetFraction.
    if (m_bCleared) {
        m_nCurrentZone = -1;
        m_bCleared = FALSE;
    }
}

void CMorvexGauge::AnimateToFraction(double dFraction)
{
    const double x = Clamp01(dFraction);
    if (m_nTimer != 0) {
        // The same target again leaves the running walk undisturbed, so a repeated value does not
        // set the timer anew and delay its next tick.
        if (m_dTarget == x)
            return;
        // A value that arrives during the walk back ends that walk. The markers are somewhere on
        // their way by then, so they are reset before they follow the new value.
        if (m_nTimer == kReturnTimer) {
            if (GetSafeHwnd() != nullptr)
                ::KillTimer(m_hWnd, kReturnTimer);
            m_nTimer = 0;
            ResetMarkers();
            // A new value ends the clearing: its zone must stay current.
            m_bCleared = FALSE;
        }
    }
    if (x == m_dFraction)
        return;
    // The style's sign is ignored and the direction comes from the comparison. From 0.2 to 0.5
    // with a step of 0.02 the needle takes about 15 ticks.
    const double step = std::fabs(static_cast<double>(m_layout.m_design.fAnimationStep));
    m_dStep = x > m_dFraction ? step : -step;
    m_dTarget = x;
    StartTimer(kValueTimer);
}

double CMorvexGauge::LargestFraction() const
{
    // Hidden markers count as well, so the walk back lasts until needle and both markers have
    // arrived.
    return std::max({m_dFraction, m_markers[kMarkerA].dFraction, m_markers[kMarkerB].dFraction});
}

void CMorvexGauge::AnimateToStart()
{
    // Both walks share m_nTimer, so whichever is running is ended before the return begins.
    if (m_nTimer != 0) {
        if (GetSafeHwnd() != nullptr)
            ::KillTimer(m_hWnd, m_nTimer);
        m_nTimer = 0;
    }
    // An exact comparison is enough because Clamp01 gives exactly 0.0 at the start.
    if (LargestFraction() == 0.0) {
        // Already at the start: nothing walks, so the clearing ends now.
        if (m_bCleared) {
            m_nCurrentZone = -1;
            m_bCleared = FALSE;
        }
        return;
    }
    m_dStep = -std::fabs(static_cast<double>(m_layout.m_design.fAnimationStep));
    m_dTarget = 0.0;
    StartTimer(kReturnTimer);
}

void CMorvexGauge::StepTowardsValue()
{
    const ValueLook before = GetValueLook();
    // The last step lands on the target itself: at 0.49 with a target of 0.5 and a step of 0.02
    // the needle would otherwise overshoot to 0.51. The display is not touched, since SetValue has
    // already given it the final value.
    if (std::fabs(m_dTarget - m_dFraction) <= std::fabs(m_dStep)) {
        SetFraction(m_dTarget, TRUE);
        UpdateNeedleGeometry();
        StopTimer();
    } else {
        const double next = m_dFraction + m_dStep;
        SetFraction(next, TRUE);
        UpdateNeedleGeometry();
        if (next == m_dTarget)
            StopTimer();
    }
    DropContentIfMoved(before);
}

void CMorvexGauge::StepTowardsStart()
{
    const ValueLook before = GetValueLook();
    // Half a step counts as arrived. With a step of 0.02 a needle at 0.025 moves to 0.005, which
    // lies within 0.01, and the next tick sets it to 0.
    const double h = std::fabs(m_dStep) / 2.0;
    if (std::fabs(LargestFraction() - m_dTarget) <= h) {
        SetFraction(m_dTarget, FALSE);
        ResetMarkers();
        for (GaugeMarker& marker : m_markers)
            marker.dFraction = m_dTarget;
        StopTimer();
    } else {
        // Needle and markers each stop when they arrive, so a marker at 0.8 walks on alone after a
        // needle that began at 0.1.
        if (std::fabs(m_dFraction - m_dTarget) > h)
            SetFraction(m_dFraction + m_dStep, FALSE);
        for (GaugeMarker& marker : m_markers) {
            // Only the fraction moves here. The marker's value and extremes stay until
            // ResetMarkers sets them at the end of the walk. The clamp turns a step from 0.015 to
            // -0.005 into 0.
            if (std::fabs(marker.dFraction - m_dTarget) > h)
                marker.dFraction = Clamp01(marker.dFraction + m_dStep);
        }
    }
    // The marker fractions were written directly, without SetMarkerValue, so the geometry has to
    // be brought up to date here.
    UpdateNeedleGeometry();
    DropContentIfMoved(before);
}

void CMorvexGauge::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kValueTimer && nIDEvent != kReturnTimer) {
        Default();
        return;
    }
    // A tick of a timer already replaced, or without a style, ends it.
    if (nIDEvent != m_nTimer || !m_layout.HasStyle()) {
        ::KillTimer(m_hWnd, nIDEvent);
        // A late tick of the other timer must not clear the id, or the walk that is still running
        // would lose its timer at the next tick.
        if (nIDEvent == m_nTimer)
            m_nTimer = 0;
        return;
    }
    if (nIDEvent == kValueTimer)
        StepTowardsValue();
    else
        StepTowardsStart();
}

void CMorvexGauge::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_bSample && (nChar == VK_PRIOR || nChar == VK_NEXT)) {
        // Once a tick has run, m_dValue is the value at the needle's present place, so a key
        // pressed during the walk steps on from there.
        SetValue(m_dValue + (nChar == VK_PRIOR ? kPageStep : -kPageStep));
        DropContentCache();
    }
    Default();
}

// --- Drawing -------------------------------------------------------------------------------------

void CMorvexGauge::DrawCaptionAndUnit(Graphics* pGraphics, BOOL bOverCap)
{
    CGaugeLayoutParams& l = m_layout;
    const float d = l.m_scaled.fTextShadowOffset;
    // Called once for the background with FALSE and once over the needle with TRUE, so each text
    // is painted in exactly one of the two layers. A text without a font is left out.
    if (l.m_bCaptionOverCap == bOverCap && l.m_caption.pFont)
        DrawTextWithShadow(pGraphics, m_strCaption, *l.m_caption.pFont, l.m_rcCaption, d, d, l.m_pFormat.get(),
                           l.m_pCaptionBrush.get(), l.m_pTextShadowBrush.get());
    if (l.m_bUnitOverCap == bOverCap && !m_strUnit.IsEmpty() && l.m_unit.pFont)
        DrawTextWithShadow(pGraphics, m_strUnit, *l.m_unit.pFont, l.m_rcUnit, d, d, l.m_pFormat.get(),
                           l.m_pUnitBrush.get(), l.m_pTextShadowBrush.get());
}

void CMorvexGauge::RenderBackground()
{
    CGaugeLayoutParams& l = m_layout;
    // The picture is square, with the draw width for both sides, as the layers laid over it are.
    SetBackgroundCache(PaintInto(NewBackgroundBitmap(l.m_nDrawWidth, l.m_nDrawWidth), 0, 0, [&](Graphics& g) {
        const GaugeStyleValues& v = l.m_scaled;
        DrawFramedBackground(&g, l.m_rcSquare, true, v.fBorderWidth, v.fCornerRadius, v.backgroundGradient,
                             v.borderGradient);
        g.FillEllipse(l.m_pDialBrush.get(), l.m_rcDial);
        if (v.fScaleCircleWidth > 0.0f)
            g.DrawEllipse(l.m_pScaleCirclePen.get(), l.m_rcScaleCircle);
        FillEllipseGradient(&g, l.m_rcFace, CGaugeLayoutParams::GradientBounds(l.m_rcFace), v.faceGradient);
        FillEllipseGradient(&g, l.m_rcHub, CGaugeLayoutParams::GradientBounds(l.m_rcHub), v.hubGradient);
        g.DrawEllipse(l.m_pHubPen.get(), l.m_rcHub);
        if (v.nScaleStyle != GAUGE_SCALE_NONE)
            m_scale.Draw(&g, l);
        // Holds the texts inside the clip path. It need not be undone because the Graphics ends
        // with this picture and nothing is painted after them.
        g.SetClip(&l.m_clipPath, CombineModeIntersect);
        DrawCaptionAndUnit(&g, FALSE);
    }));
}

void CMorvexGauge::DrawBackgroundLayer(Graphics* pGraphics)
{
    // Nothing without a style (after a reset) or without room.
    if (!m_layout.HasStyle() || m_layout.m_nDrawWidth <= 0)
        return;
    if (GetBackgroundCache() == nullptr)
        RenderBackground();
    DrawBackgroundCache(pGraphics);
}

void CMorvexGauge::DrawValueDisplay(Graphics* pGraphics)
{
    CGaugeLayoutParams& l = m_layout;
    const RectF& display = l.m_rcDisplay;
    if (l.m_design.nUseSegmentDigits != 0) {
        // Set before each drawing, since the box can change with the layout after SetUpDigits has
        // run. Parts of a pixel are cut off.
        m_digits.SetSize(static_cast<int>(display.Width), static_cast<int>(display.Height));
        m_digits.Draw(pGraphics, PointF(display.X, display.Y));
        return;
    }
    pGraphics->FillRectangle(l.m_pDisplayBrush.get(), display);
    if (l.m_value.pFont)
        DrawTextWithShadow(pGraphics, m_strValueText, *l.m_value.pFont, l.m_rcValueText, l.m_fValueShadowOffset,
                           l.m_fValueShadowOffset, l.m_pFormat.get(), l.m_pValueBrush.get(),
                           l.m_pValueShadowBrush.get());
}

void CMorvexGauge::DrawZoneArc(Graphics* pGraphics, GaugeZoneArc& arc, BOOL bCurrent)
{
    CGaugeLayoutParams& l = m_layout;
    const RectF& circle = l.m_rcZoneCircle;
    const int z = l.m_design.nZoneStyle;
    const BOOL bOutlined = z == GAUGE_ZONES_OUTLINED || z == GAUGE_ZONES_OUTLINED_ROUND;
    if (bCurrent) {
        if (l.m_design.nOutlineCurrentZonePie != 0 && arc.fSweep > 0.0f) {
            // The arcs share their pens, so a colour is set right before each drawing; one set
            // earlier may belong to another zone.
            l.m_pZonePiePen->SetColor(Color(arc.opaque));
            pGraphics->DrawPie(l.m_pZonePiePen.get(), circle, arc.fStart, arc.fSweep);
        }
        // The widened arc stands in for the normal one: the return below keeps the narrow strokes
        // from being drawn over it.
        if (l.IsWideningActive()) {
            if (bOutlined && arc.widenedOutline.fSweep > 0.0f)
                pGraphics->DrawArc(l.m_pWideZoneOutlinePen.get(), circle, arc.widenedOutline.fStart,
                                   arc.widenedOutline.fSweep);
            if (arc.widenedFill.fSweep > 0.0f) {
                l.m_pWideZoneFillPen->SetColor(Color(arc.opaque));
                pGraphics->DrawArc(l.m_pWideZoneFillPen.get(), circle, arc.widenedFill.fStart, arc.widenedFill.fSweep);
            }
            return;
        }
    }
    // Outline first, then fill: the fill covers the middle of the wider stroke and leaves its edge
    // to be seen.
    if (bOutlined && arc.outline.fSweep > 0.0f)
        pGraphics->DrawArc(l.m_pZoneOutlinePen.get(), circle, arc.outline.fStart, arc.outline.fSweep);
    if (arc.fill.fSweep > 0.0f) {
        const BOOL bDim = !bCurrent && l.m_design.nDimOtherZones != 0;
        l.m_pZoneFillPen->SetColor(Color(bDim ? arc.dimmed : arc.opaque));
        pGraphics->DrawArc(l.m_pZoneFillPen.get(), circle, arc.fill.fStart, arc.fill.fSweep);
    }
}

void CMorvexGauge::PaintZoneArcs()
{
    CGaugeLayoutParams& l = m_layout;
    if (l.GetZoneArcCount() <= 0) {
        m_zoneArcs.pBitmap.reset();
        return;
    }
    // The key is the zone the picture was painted for, so a needle moving within one zone costs no
    // new arcs.
    if (m_zoneArcs.pBitmap && m_zoneArcs.nKey == m_nCurrentZone)
        return;
    m_zoneArcs.pBitmap.reset(PaintLayer(l.m_nDrawWidth, [&](Graphics& arcs) {
        for (int i = 0; i < l.GetZoneArcCount(); ++i)
            DrawZoneArc(&arcs, *l.GetZoneArc(i), i == m_nCurrentZone);
    }));
    m_zoneArcs.nKey = m_nCurrentZone;
    // The answer belongs to the old arcs. A new bitmap may get the address of a freed one, so
    // comparing pointers would not be enough to notice the change.
    m_displayMeetsArcs = DisplayArcsCheck{};
}

// The pixels the value display may touch: its box and the text's, with the
// shadow and the glyphs' overhang.
Rect CMorvexGauge::DisplayPixels() const
{
    const CGaugeLayoutParams& l = m_layout;
    RectF box = l.m_rcDisplay;
    // The value's text can be larger than the display's box, so both are taken in.
    RectF::Union(box, box, l.m_rcValueText);
    // The offset may be negative, hence fabs: -1.5 gives a reach of 5.5 pixels on each side.
    const REAL reach = std::fabs(l.m_fValueShadowOffset) + 4.0f;
    box.Inflate(reach, reach);
    return PixelsOf(box);
}

BOOL CMorvexGauge::DisplayMeetsArcs(const Rect& display)
{
    Bitmap* pArcs = m_zoneArcs.pBitmap.get();
    if (pArcs == nullptr)
        return FALSE;
    // Looked up once for the arcs and the place it was asked for.
    if (m_displayMeetsArcs.pArcs == pArcs && m_displayMeetsArcs.nKey == m_zoneArcs.nKey &&
        m_displayMeetsArcs.display.Equals(display))
        return m_displayMeetsArcs.bMeets;
    // Yes is the answer that keeps the picture right: if the pixels cannot be locked,
    // GetStillLayer gives up its shortcut and all is drawn in the plain order.
    BOOL bMeets = TRUE;
    Rect area(0, 0, static_cast<INT>(pArcs->GetWidth()), static_cast<INT>(pArcs->GetHeight()));
    BitmapData data{};
    if (!area.Intersect(display)) {
        bMeets = FALSE;
    } else if (pArcs->LockBits(&area, ImageLockModeRead, PixelFormat32bppPARGB, &data) == Ok) {
        bMeets = FALSE;
        // Stride is signed, as rows may be stored bottom up, so the row's offset is worked out in
        // a signed type.
        for (UINT y = 0; y < data.Height && !bMeets; ++y) {
            const auto* pRow = reinterpret_cast<const UINT32*>(static_cast<const BYTE*>(data.Scan0) +
                                                               static_cast<ptrdiff_t>(y) * data.Stride);
            // The top byte of a pixel is its alpha. Even an alpha of 1 at a smoothed edge counts
            // as an overlap, and the first one found ends both loops.
            for (UINT x = 0; x < data.Width && !bMeets; ++x)
                bMeets = (pRow[x] >> 24) != 0;
        }
        pArcs->UnlockBits(&data);
    }
    m_displayMeetsArcs = DisplayArcsCheck{pArcs, m_zoneArcs.nKey, display, bMeets};
    return bMeets;
}

Bitmap* CMorvexGauge::GetStillLayer(BOOL bOnGround, BOOL bCentred)
{
    CGaugeLayoutParams& l = m_layout;
    const GaugeStyleValues& v = l.m_scaled;
    if (!bCentred) {
        // The display lies under arcs and markers: laid over them it must
        // share no pixel with them.
        const Rect display = DisplayPixels();
        // The strokes and their smoothing reach two pixels past the kite.
        RectF around(static_cast<REAL>(display.X), static_cast<REAL>(display.Y), static_cast<REAL>(display.Width),
                     static_cast<REAL>(display.Height));
        around.Inflate(2.0f, 2.0f);
        const auto meets = [&](const CGaugeNeedle& marker) { return marker.Meets(around); };
        // Hidden markers are not asked. Null sends RenderContent to its plain order, with the
        // display under arcs and markers.
        if ((v.nMarkerAVisible != 0 && meets(m_markerA)) || (v.nMarkerBVisible != 0 && meets(m_markerB)) ||
            DisplayMeetsArcs(display))
            return nullptr;
    }
    StillLayer& still = m_still;
    // INT_MIN stands for having no arcs at all, which must differ from -1, the key of arcs painted
    // with no zone current.
    const int nZoneKey = m_zoneArcs.pBitmap ? m_zoneArcs.nKey : INT_MIN;
    if (!still.pBase || still.bOnGround != bOnGround || still.nZoneKey != nZoneKey) {
        still.pBase.reset(PaintInto(Reuse(std::move(still.pBase), l.m_nDrawWidth), 0, 0, [&](Graphics& g) {
            if (bOnGround) {
                // Copying replaces the cleared pixels as they are; the arcs are then blended on
                // top in the usual mode.
                g.SetCompositingMode(CompositingModeSourceCopy);
                DrawLayer(&g, GetBackgroundCache());
                g.SetCompositingMode(CompositingModeSourceOver);
            }
            DrawPatch(&g, m_zoneArcs);
        }));
        still.bOnGround = bOnGround;
        still.nZoneKey = nZoneKey;
        // The picture with marker A was made from the old base, so it must be made again even if
        // that marker has not moved.
        still.bWithAStale = TRUE;
    }
    // A copy of the picture under it with the marker laid on (when shown).
    const auto withMarker = [&](std::unique_ptr<Bitmap>& pLayer, Bitmap* pUnder, const CGaugeNeedle& marker,
                                int nVisible) {
        pLayer.reset(PaintInto(Reuse(std::move(pLayer), l.m_nDrawWidth), 0, 0, [&](Graphics& g) {
            g.SetCompositingMode(CompositingModeSourceCopy);
            DrawLayer(&g, pUnder);
            g.SetCompositingMode(CompositingModeSourceOver);
            if (nVisible != 0)
                marker.Draw(&g);
        }));
    };
    // The low marker goes on a picture of its own: most often the high one
    // moves alone, as a rising value carries it.
    BOOL bStale = FALSE;
    // The tip and centre last painted tell whether the marker has moved. An unchanged pair means
    // that the picture can stay.
    if (!still.pWithA || still.bWithAStale || !still.tipA.Equals(m_markerA.GetTip()) ||
        !still.centre.Equals(m_needle.GetCentre())) {
        withMarker(still.pWithA, still.pBase.get(), m_markerA, v.nMarkerAVisible);
        still.tipA = m_markerA.GetTip();
        still.bWithAStale = FALSE;
        bStale = TRUE;
    }
    if (!still.pBitmap || bStale || !still.centre.Equals(m_needle.GetCentre())) {
        withMarker(still.pBitmap, still.pWithA.get(), m_markerB, v.nMarkerBVisible);
        still.tipA = m_markerA.GetTip();
        still.tipB = m_markerB.GetTip();
        still.centre = m_needle.GetCentre();
        still.markerB = StrokePixels(m_markerB);
        // The whole picture is new, so there is no list of changed places. The next generation
        // number tells GetGlassedLayer that its copy is out of date.
        still.bLastPartial = FALSE;
        still.changed.clear();
        ++still.nGeneration;
    } else if (!still.tipB.Equals(m_markerB.GetTip())) {
        MoveStillMarkerB();
        ++still.nGeneration;
    }
    return still.pBitmap.get();
}

void CMorvexGauge::MoveStillMarkerB()
{
    StillLayer& still = m_still;
    still.changed.clear();
    if (m_layout.m_scaled.nMarkerBVisible != 0) {
        // Where it was, the picture under it; then the marker where it is
        // now, drawn whole (a shape drawn under a clip is smoothed otherwise).
        const Rect now = StrokePixels(m_markerB);
        Graphics g(still.pBitmap.get());
        SetHighQualityRendering(&g);
        // The clip covers only the marker's former place. There the picture with marker A, which
        // never held marker B, wipes the old strokes away.
        g.SetClip(still.markerB, CombineModeReplace);
        g.SetCompositingMode(CompositingModeSourceCopy);
        DrawLayer(&g, still.pWithA.get());
        g.SetCompositingMode(CompositingModeSourceOver);
        g.ResetClip();
        m_markerB.Draw(&g);
        // Both places have changed, the one left and the one taken, and GetGlassedLayer lays
        // exactly these again.
        still.changed = {still.markerB, now};
        still.markerB = now;
    }
    // Noted for a hidden marker too, so that the same move is not found again at each frame. The
    // list is then empty, and the glassed picture takes the new generation without laying
    // anything.
    still.tipB = m_markerB.GetTip();
    still.bLastPartial = TRUE;
}

void CMorvexGauge::PaintOverPart(Graphics& g, BOOL bCentred)
{
    if (bCentred) {
        // A centred display lies over the cap and changes with the value, so this is painted
        // afresh for each content picture and not kept as a patch.
        PaintOverNeedle(g, TRUE);
        return;
    }
    // Without the value between them, all over the needle changes only
    // with the current zone: one picture, painted again then.
    if (!m_overNeedle.pBitmap || m_overNeedle.nKey != m_nCurrentZone) {
        PaintPatch(m_overNeedle, OverNeedleBounds(), [&](Graphics& over) { PaintOverNeedle(over, FALSE); });
        m_overNeedle.nKey = m_nCurrentZone;
    }
    DrawPatch(&g, m_overNeedle);
}

Bitmap* CMorvexGauge::GetGlassedLayer(Bitmap* pStill)
{
    GlassedLayer& glassed = m_glassed;
    // Generation and zone together decide: the zone also tints what lies over the needle, even
    // where the still picture is the same.
    if (glassed.pBitmap && glassed.nStillGeneration == m_still.nGeneration && glassed.nZone == m_nCurrentZone)
        return glassed.pBitmap.get();
    // The still picture changed in a few places since: only they are laid again.
    const BOOL bPartial = glassed.pBitmap && glassed.nZone == m_nCurrentZone && m_still.bLastPartial &&
                          glassed.nStillGeneration == m_still.nGeneration - 1;
    // The copy must be exactly one generation behind, because the list of changed places describes
    // only the latest step. Two behind, say 5 against 7, the places of step 6 are lost and all is
    // laid again.
    if (bPartial) {
        Graphics g(glassed.pBitmap.get());
        SetHighQualityRendering(&g);
        for (const Rect& part : m_still.changed) {
            g.SetClip(part, CombineModeReplace);
            // The still picture replaces what was there; blending the glass onto pixels that
            // already have it would lay it on twice.
            g.SetCompositingMode(CompositingModeSourceCopy);
            DrawLayer(&g, pStill);
            g.SetCompositingMode(CompositingModeSourceOver);
            PaintOverPart(g, FALSE);
        }
        glassed.changed = m_still.changed;
    } else {
        glassed.pBitmap.reset(PaintInto(Reuse(std::move(glassed.pBitmap), m_layout.m_nDrawWidth), 0, 0, [&](Graphics& g) {
            g.SetCompositingMode(CompositingModeSourceCopy);
            DrawLayer(&g, pStill);
            g.SetCompositingMode(CompositingModeSourceOver);
            PaintOverPart(g, FALSE);
        }));
        glassed.changed.clear();
    }
    glassed.bLastPartial = bPartial;
    // Content pictures remember this version, so RenderContent can tell how far the one it kept is
    // behind.
    ++glassed.nVersion;
    glassed.nStillGeneration = m_still.nGeneration;
    glassed.nZone = m_nCurrentZone;
    return glassed.pBitmap.get();
}

void CMorvexGauge::PaintContentOverGlassed(Graphics& g, Bitmap* pGlassed, Bitmap* pStill,
                                           const std::vector<Rect>* pRestore)
{
    const auto lay = [&](Bitmap* pLayer) {
        g.SetCompositingMode(CompositingModeSourceCopy);
        DrawLayer(&g, pLayer);
        g.SetCompositingMode(CompositingModeSourceOver);
    };
    // Null means that nothing is known of the old pixels, so the glassed picture covers them all.
    // Otherwise only the listed places are put back, which removes the last needle and display.
    if (pRestore == nullptr) {
        lay(pGlassed);
    } else {
        for (const Rect& part : *pRestore) {
            g.SetClip(part, CombineModeReplace);
            lay(pGlassed);
        }
    }
    // Display and needle touch no pixel outside their parts.
    const Rect needle = StrokePixels(m_needle);
    std::vector<Rect> parts{needle};
    // Only the display's pixels outside the needle's are added. If the two parts overlapped, the
    // patch laid at the end would be blended twice where they meet.
    SubtractRect(DisplayPixels(), needle, parts);
    for (const Rect& part : parts) {
        g.SetClip(part, CombineModeReplace);
        // Under needle and display the still picture is laid without glass, because the glass has
        // to come over them afterwards.
        lay(pStill);
    }
    g.ResetClip();
    DrawValueDisplay(&g);
    m_needle.Draw(&g);
    // Outside these parts the glassed picture already holds the patch. GetGlassedLayer must have
    // run for this zone before, as it is what keeps m_overNeedle up to date.
    for (const Rect& part : parts) {
        g.SetClip(part, CombineModeReplace);
        DrawPatch(&g, m_overNeedle);
    }
    g.ResetClip();
    // The next frame puts these places back before it draws needle and display anew.
    m_kept.parts = std::move(parts);
}

void CMorvexGauge::RenderContent(BOOL bOnGround)
{
    CGaugeLayoutParams& l = m_layout;
    // The two ways of drawing need different pictures, one with the ground in it and one without;
    // this tells them whether the cached one suits.
    m_bContentOnGround = bOnGround;
    const GaugeStyleValues& v = l.m_scaled;
    const BOOL bCentred = v.nDisplayPosition == GAUGE_DISPLAY_CENTRE;
    // The arcs change only with the current zone: painted again then.
    PaintZoneArcs();
    Bitmap* pStill = GetStillLayer(bOnGround, bCentred);
    // What lies over the needle is kept over the still picture too; only
    // the needle's and the display's pixels are laid anew. Pictures alone
    // are laid under a clip: a shape drawn under one is not smoothed quite
    // as it is without.
    Bitmap* pGlassed = pStill != nullptr && !bCentred ? GetGlassedLayer(pStill) : nullptr;
    // The picture painted last holds most of this one's pixels.
    DropContentCache();
    KeptContent& kept = m_kept;
    std::unique_ptr<Bitmap> pBitmap = std::move(kept.pBitmap);
    const INT side = l.m_nDrawWidth;
    const BOOL bSized = pBitmap && static_cast<INT>(pBitmap->GetWidth()) == side &&
                        static_cast<INT>(pBitmap->GetHeight()) == side;
    if (pGlassed != nullptr) {
        // Laid over it are the parts it had and where the glassed picture
        // changed since; with nothing known, the whole picture is laid.
        std::vector<Rect> restore;
        BOOL bKnown = FALSE;
        if (bSized && kept.bOverGlassed && kept.bOnGround == bOnGround) {
            // Same version: the kept picture differs from the glassed one only where its own
            // needle and display were drawn.
            if (kept.nGlassedVersion == m_glassed.nVersion) {
                restore = kept.parts;
                bKnown = TRUE;
            } else if (m_glassed.bLastPartial && kept.nGlassedVersion == m_glassed.nVersion - 1) {
                // One partial step behind: the places changed in that step are added to the kept
                // picture's own parts.
                restore = kept.parts;
                restore.insert(restore.end(), m_glassed.changed.begin(), m_glassed.changed.end());
                bKnown = TRUE;
            }
        }
        // Every pixel is laid: no need to clear it.
        if (!bSized)
            pBitmap = std::make_unique<Bitmap>(side, side, PixelFormat32bppPARGB);
        // Cleared before painting and set again only when a picture came out, so a failed one is
        // never taken for known pixels next time.
        kept.bOverGlassed = FALSE;
        SetContentCache(PaintInto(std::move(pBitmap), 0, 0, [&](Graphics& g) {
            PaintContentOverGlassed(g, pGlassed, pStill, bKnown ? &restore : nullptr);
        }));
        kept.bOverGlassed = GetContentCache() != nullptr;
        kept.bOnGround = bOnGround;
        kept.nGlassedVersion = m_glassed.nVersion;
        return;
    }
    kept.bOverGlassed = FALSE;
    // This way blends onto the picture, so Reuse has to clear it first, unlike the way above,
    // where each pixel is replaced.
    SetContentCache(PaintInto(Reuse(std::move(pBitmap), side), 0, 0, [&](Graphics& g) {
        const auto lay = [&](Bitmap* pLayer, CompositingMode mode) {
            g.SetCompositingMode(mode);
            DrawLayer(&g, pLayer);
            g.SetCompositingMode(CompositingModeSourceOver);
        };
        // The still picture already holds ground, arcs and markers. The display may be laid over
        // them because GetStillLayer has made sure that they share no pixel.
        if (pStill != nullptr) {
            lay(pStill, CompositingModeSourceCopy);
            if (!bCentred)
                DrawValueDisplay(&g);
        } else {
            // The plain order from bottom to top: ground, display, arcs, markers. It is used when
            // the display meets arcs or markers, or when the still picture could not be made.
            if (bOnGround)
                lay(GetBackgroundCache(), CompositingModeSourceCopy);
            if (!bCentred)
                DrawValueDisplay(&g);
            DrawPatch(&g, m_zoneArcs);
            if (v.nMarkerAVisible != 0)
                m_markerA.Draw(&g);
            if (v.nMarkerBVisible != 0)
                m_markerB.Draw(&g);
        }
        m_needle.Draw(&g);
        PaintOverPart(g, bCentred);
    }));
}

// The whole square when glass or a tint covers the dial, else the cap, the
// display's glass and the texts over the cap.
RectF CMorvexGauge::OverNeedleBounds() const
{
    const CGaugeLayoutParams& l = m_layout;
    const GaugeStyleValues& v = l.m_scaled;
    if (v.nGlassStyle != GAUGE_GLASS_NONE || l.IsScaleRingTintActive() || v.nTintFaceByZone != 0) {
        const REAL side = static_cast<REAL>(l.m_nDrawWidth);
        return RectF(0.0f, 0.0f, side, side);
    }
    RectF bounds = CGaugeLayoutParams::GradientBounds(l.m_rcCap);
    RectF::Union(bounds, bounds, CGaugeLayoutParams::GradientBounds(l.m_rcDisplayGlass));
    // A text's shadow and smoothing reach past its box.
    const REAL reach = std::fabs(v.fTextShadowOffset) + 2.0f;
    // A text that does not lie over the cap is part of the background, so it must not enlarge the
    // patch.
    const auto include = [&](BOOL bOverCap, const RectF& box) {
        if (!bOverCap)
            return;
        RectF grown = box;
        grown.Inflate(reach, reach);
        RectF::Union(bounds, bounds, grown);
    };
    include(l.m_bCaptionOverCap, l.m_rcCaption);
    include(l.m_bUnitOverCap, l.m_rcUnit);
    return bounds;
}

void CMorvexGauge::PaintOverNeedle(Graphics& g, BOOL bCentred)
{
    CGaugeLayoutParams& l = m_layout;
    const GaugeStyleValues& v = l.m_scaled;
    const GaugeZoneArc* pCurrent = l.GetZoneArc(m_nCurrentZone);
    // The cap changes only with the zone that tints it: painted again then.
    const BOOL bTinted = v.nTintCapByZone != 0 && pCurrent != nullptr;
    // An untinted cap has the key -1 whatever the zone, so its picture outlasts each change of
    // zone. With the tint on, a step from zone 2 to zone 3 paints it again.
    const int nCapKey = bTinted ? m_nCurrentZone : -1;
    if (!m_capPatch.pBitmap || m_capPatch.nKey != nCapKey) {
        const RectF capBounds = CGaugeLayoutParams::GradientBounds(l.m_rcCap);
        PaintPatch(m_capPatch, l.m_rcCap, [&](Graphics& cap) {
            if (bTinted)
                FillEllipseTwoColours(&cap, v.capGradient.GetType(), l.m_rcCap, capBounds, pCurrent->opaque,
                                      pCurrent->dimmed);
            else
                FillEllipseGradient(&cap, l.m_rcCap, capBounds, v.capGradient);
        });
        m_capPatch.nKey = nCapKey;
    }
    DrawPatch(&g, m_capPatch);

    // The caller's clip is put aside while texts and a centred display are held to the clip path,
    // and is set again for the layers that follow.
    Region saved;
    g.GetClip(&saved);
    g.SetClip(&l.m_clipPath, CombineModeReplace);
    DrawCaptionAndUnit(&g, TRUE);
    if (bCentred)
        DrawValueDisplay(&g);
    g.SetClip(&saved, CombineModeReplace);

    // Depends on neither value nor zone, so it is painted once and kept until DropOverlays.
    if (!m_displayGlassPatch.pBitmap)
        PaintPatch(m_displayGlassPatch, l.m_rcDisplayGlass, [&](Graphics& glass) {
            FillEllipseGradient(&glass, l.m_rcDisplayGlass, CGaugeLayoutParams::GradientBounds(l.m_rcDisplayGlass),
                                v.displayGlassGradient);
        });
    DrawPatch(&g, m_displayGlassPatch);
    if (l.IsScaleRingTintActive() && pCurrent != nullptr && pCurrent->pTranslucentBrush && l.m_pScaleRing)
        g.FillRegion(pCurrent->pTranslucentBrush.get(), l.m_pScaleRing.get());
    // The second colour is 0, which is fully transparent, so the tint fades out instead of
    // covering the face evenly.
    if (v.nTintFaceByZone != 0 && pCurrent != nullptr)
        FillEllipseTwoColours(&g, CColorGradient::typeRadial, l.m_rcFace, CGaugeLayoutParams::GradientBounds(l.m_rcFace),
                              pCurrent->translucent, 0);
    if (v.nGlassStyle != GAUGE_GLASS_NONE) {
        // The glass does not move with the needle: painted once, laid over each frame.
        if (!m_pGlassLayer)
            m_pGlassLayer.reset(PaintLayer(l.m_nDrawWidth, [&](Graphics& glass) {
                FillEllipseGradient(&glass, l.m_rcGlass, CGaugeLayoutParams::GradientBounds(l.m_rcGlass),
                                    v.glassGradient);
                FillEllipseGradient(&glass, l.m_rcDialGlass, CGaugeLayoutParams::GradientBounds(l.m_rcDialGlass),
                                    v.dialGlassGradient);
            }));
        DrawLayer(&g, m_pGlassLayer.get());
    }
}

void CMorvexGauge::DropOverlays()
{
    // What goes here depends on style or layout. The keys need no reset, since a null picture is
    // painted again whatever its key says.
    m_pGlassLayer.reset();
    m_capPatch.pBitmap.reset();
    m_displayGlassPatch.pBitmap.reset();
    m_zoneArcs.pBitmap.reset();
    m_overNeedle.pBitmap.reset();
    m_still.pBase.reset();
    m_still.pWithA.reset();
    m_still.pBitmap.reset();
    m_glassed.pBitmap.reset();
    // The kept picture stays as memory to paint into, but its pixels no longer count as a known
    // state.
    m_kept.bOverGlassed = FALSE;
    m_displayMeetsArcs = DisplayArcsCheck{};
}

void CMorvexGauge::DropContentCache()
{
    // The picture is not freed but kept for RenderContent to paint into. The test matters when the
    // cache is dropped twice before a paint: the second call must not replace the kept picture
    // with null.
    if (m_pContentCache)
        m_kept.pBitmap = std::move(m_pContentCache);
}

void CMorvexGauge::DropBackgroundCache()
{
    DropOverlays();
    // A content painted over the old background goes with it.
    if (m_bContentOnGround)
        DropContentCache();
    CMorvexPresentationControl::DropBackgroundCache();
}

void CMorvexGauge::DrawContentLayer(Graphics* pGraphics)
{
    if (!m_layout.HasStyle() || m_layout.m_nDrawWidth <= 0)
        return;
    // Must come before the test of the cache, because a new value set here may drop the content
    // picture.
    FillContent();
    if (GetContentCache() == nullptr || m_bContentOnGround)
        RenderContent(FALSE);
    DrawLayer(pGraphics, GetContentCache());
}

BOOL CMorvexGauge::DrawGroundAndContent(Graphics* pGraphics)
{
    if (!m_layout.HasStyle() || m_layout.m_nDrawWidth <= 0)
        return FALSE;
    // The background has to exist before the content, since RenderContent(TRUE) copies it into the
    // picture. If it cannot be made, FALSE tells the caller that nothing was drawn.
    if (GetBackgroundCache() == nullptr)
        RenderBackground();
    if (GetBackgroundCache() == nullptr)
        return FALSE;
    FillContent();
    if (GetContentCache() == nullptr || !m_bContentOnGround)
        RenderContent(TRUE);
    // Laid over the background, the content is opaque where it is.
    if (Bitmap* pContent = GetContentCache())
        CLayerOpacity::Draw(pGraphics, pContent, 0, 0, GetBackgroundOpacity());
    return TRUE;
}

Rect CMorvexGauge::GetGroundCover(UINT)
{
    // The value the draw fills in never changes the ground.
    if (!m_layout.HasStyle() || m_layout.m_nDrawWidth <= 0 || GetBackgroundCache() == nullptr)
        return Rect();
    // Reported only while a background picture exists; the earlier return gives an empty
    // rectangle, which claims no cover at all.
    return GetBackgroundOpacity();
}
