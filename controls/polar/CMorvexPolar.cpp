/*
 * Draws a person's force curve as a polar plot from cached pictures of the background, the panel
 * and the content. A new curve, range, caption, style or rectangle is first written to the
 * settings or the layout, then the grid, zone rings and curve paths that depend on it are rebuilt,
 * and the stale pictures are dropped. The next draw paints what is missing. Range changes have a
 * fixed order: the maximum is stored in the settings before the grid, the rings and the paths are
 * rebuilt from it. Display commands arrive as window messages or as notification codes, and both
 * end in one table of operations.
 */
#include "controls/polar/CMorvexPolar.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/CMOID.h"
#include "model/gui/DrawingHelpers.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexPolar, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexPolar, CMorvexPresentationControl)
    ON_MESSAGE(WM_CTRL_POLAR_PEAKS, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_PEAKS>)
    ON_MESSAGE(WM_CTRL_POLAR_PREVIOUS, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_PREVIOUS>)
    ON_MESSAGE(WM_CTRL_POLAR_RINGS_NONE, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_RINGS_NONE>)
    ON_MESSAGE(WM_CTRL_POLAR_RINGS_ALL, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_RINGS_ALL>)
    ON_MESSAGE(WM_CTRL_POLAR_RINGS_INSIDE, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_RINGS_INSIDE>)
    ON_MESSAGE(WM_CTRL_POLAR_RANGE_CURVE, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_RANGE_CURVE>)
    ON_MESSAGE(WM_CTRL_POLAR_RANGE_MAXIMUM, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_RANGE_MAXIMUM>)
    ON_MESSAGE(WM_CTRL_POLAR_RANGE_ZONES, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_RANGE_ZONES>)
    ON_MESSAGE(WM_CTRL_POLAR_ZOOM_OUT, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_ZOOM_OUT>)
    ON_MESSAGE(WM_CTRL_POLAR_ZOOM_IN, &CMorvexPolar::OnDisplayMessage<WM_CTRL_POLAR_ZOOM_IN>)
END_MESSAGE_MAP()

namespace {

// The display commands: message, provider notification code, operation.
struct DisplayCommand {
    UINT nMessage;
    int nCode;
    void (CMorvexPolar::*pfnCommand)();
};
// Both routes search this table: RunDisplayMessage by message, MessageOfNotificationCode by code.
// A new command needs a row here as well as an entry in the message map.
const DisplayCommand kDisplayCommands[] = {
    {WM_CTRL_POLAR_PEAKS, 117, &CMorvexPolar::TogglePeaks},
    {WM_CTRL_POLAR_PREVIOUS, 118, &CMorvexPolar::TogglePreviousCurve},
    {WM_CTRL_POLAR_RINGS_NONE, 119, &CMorvexPolar::ShowZoneRingsNone},
    {WM_CTRL_POLAR_RINGS_ALL, 120, &CMorvexPolar::ShowZoneRingsAll},
    {WM_CTRL_POLAR_RINGS_INSIDE, 121, &CMorvexPolar::ShowZoneRingsInsideCurve},
    {WM_CTRL_POLAR_RANGE_CURVE, 122, &CMorvexPolar::SetRangeAutoCurrent},
    {WM_CTRL_POLAR_RANGE_MAXIMUM, 123, &CMorvexPolar::SetRangeAutoMaximum},
    {WM_CTRL_POLAR_RANGE_ZONES, 124, &CMorvexPolar::SetRangeFromZones},
    {WM_CTRL_POLAR_ZOOM_OUT, 125, &CMorvexPolar::ZoomOut},
    {WM_CTRL_POLAR_ZOOM_IN, 126, &CMorvexPolar::ZoomIn},
};

// The range a mode gives when its value is 0 (no values yet, or all 0).
constexpr int kStartRange = 100;

// The design preview's rider: two lobes of 125 values.
std::unique_ptr<CMOPerson> MakeSamplePerson()
{
    auto pPerson = std::make_unique<CMOPerson>();
    constexpr double kTwoPi = 6.2831853071796;
    // The floor comes before the absolute value, so the two lobes differ slightly: 2.51 near the
    // start of the first becomes 2, while -2.51 near the start of the second becomes -3 and then
    // 3.
    for (int i = 0; i < CMOPerson::ForceCurveSize; ++i)
        pPerson->m_forceCurve[static_cast<size_t>(i)] =
            std::abs(static_cast<int>(std::floor(100.0 * std::sin(i * kTwoPi / CMOPerson::ForceCurveSize))));
    pPerson->m_nCurvePointCount = CMOPerson::ForceCurveSize;
    // Splitting in the middle gives each lobe its own half, so the preview shows a peak for both.
    pPerson->m_nCurveSplitValue = CMOPerson::ForceCurveSize / 2;
    // FillSampleContent takes the curve only while this counter differs from the one it noted
    // last.
    pPerson->m_nCurveCounter = 1;
    return pPerson;
}

// The layer's picture (32-bit premultiplied ARGB), painted at the shared
// high quality; null stays null.
template <class Paint>
std::unique_ptr<Bitmap> PaintInto(std::unique_ptr<Bitmap> pBitmap, const Paint& paint)
{
    if (!pBitmap)
        return nullptr;
    Graphics g(pBitmap.get());
    SetHighQualityRendering(&g);
    paint(g);
    return pBitmap;
}

// Fractions are cut, not rounded: 200.9 gives 200. Background, panel and content pictures take
// their sizes from this helper and the next, so they match pixel for pixel and can be copied onto
// each other at 0, 0.
INT WholeWidth(const RectF& whole)
{
    return static_cast<INT>(whole.Width);
}

INT WholeHeight(const RectF& whole)
{
    return static_cast<INT>(whole.Height);
}

// A new picture of the whole rectangle, painted so; null for an empty one.
template <class Paint>
std::unique_ptr<Bitmap> PaintLayer(const RectF& whole, const Paint& paint)
{
    const INT nWidth = WholeWidth(whole);
    const INT nHeight = WholeHeight(whole);
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    auto pBitmap = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
    // GDI+ reports a failed allocation through the status, not through a null pointer, so the
    // object has to be asked before it is painted on.
    if (pBitmap->GetLastStatus() != Ok)
        return nullptr;
    return PaintInto(std::move(pBitmap), paint);
}

// The size in pixels is passed on purpose: without it GDI+ scales a picture by its own resolution
// against that of the target.
void DrawLayerCache(Graphics* pGraphics, Bitmap* pCache)
{
    if (pCache != nullptr)
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

// The largest positive value of values[first, last) with the index where
// it is first reached; 0 and 0 when none is positive.
void FindPeak(const PolarCurve& curve, int nFirst, int nLast, int& nValue, int& nIndex)
{
    nValue = 0;
    nIndex = 0;
    for (int i = nFirst; i < nLast; ++i) {
        // Strictly greater keeps the first of equal peaks: for 40, 90, 90 the index is that of the
        // first 90. The index counts from the start of the whole curve, not from nFirst.
        if (curve.values[static_cast<size_t>(i)] > nValue) {
            nValue = curve.values[static_cast<size_t>(i)];
            nIndex = i;
        }
    }
}

}  // namespace

CMorvexPolar::CMorvexPolar()
    : CMorvexPresentationControl("")
{
    m_pParams = &m_layout;
    // The layout works on these members through their addresses, so caption, curves and peaks are
    // changed in place and never replaced by other objects.
    m_layout.Bind(&m_strCaption, &m_current, &m_previous, &m_peaks);
    m_layout.SetSettings(m_pPolarSettings);
    m_grid.SetLayout(&m_layout);
    m_bNotify = TRUE;
}

CMorvexPolar::~CMorvexPolar() = default;

BOOL CMorvexPolar::SupportsTheme(int nThemeId)
{
    return FindThemeRow(ThemeTableKind::Polar, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexPolar::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::Polar, nThemeId);
}

// Null both without a data source and with one of another class; callers treat the two alike as
// having no zones.
CMOMVX_Zones* CMorvexPolar::GetZones() const
{
    return dynamic_cast<CMOMVX_Zones*>(m_pDataSource);
}

// The upper end of the zones, rounded up so that the last zone fits: 412.3 gives 413. The negated
// comparison below also catches a NaN, and the cap at INT_MAX avoids a cast that would be
// undefined.
int CMorvexPolar::GetZoneRangeMaximum() const
{
    const CMOMVX_Zones* pZones = GetZones();
    const double dMaximum = pZones != nullptr ? std::ceil(pZones->GetMaxX()) : 0.0;
    // A list without a positive range would leave no scale at all.
    if (!(dMaximum > 0.0))
        return kStartRange;
    return dMaximum < INT_MAX ? static_cast<int>(dMaximum) : INT_MAX;
}

// One zoom step is a fifth of the zones' maximum, rounded up: 450 gives 90, 412 gives 83. The
// result is at least 1, which ZoomIn relies on to keep its range positive.
int CMorvexPolar::GetZoomStep() const
{
    const CMOMVX_Zones* pZones = GetZones();
    const double dStep = pZones != nullptr ? std::ceil(pZones->GetMaxX() / 5.0) : 0.0;
    // Without a positive step a zoom would never move, or reach a range of 0.
    if (!(dStep > 0.0))
        return kDefaultZoomStep;
    return dStep < INT_MAX ? static_cast<int>(dStep) : INT_MAX;
}

// --- Layout and style -------------------------------------------------------------------

void CMorvexPolar::SetUpLayout()
{
    m_layout.Setup(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexPolar::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The old sizes must be read before FitToRect replaces them; they decide at the end whether
    // the content picture can stay.
    const RECT old = m_layout.m_rcWindow;
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;
    // Grid and rings are computed from the fitted layout, so the fit comes first.
    m_layout.FitToRect(pRect);
    m_grid.Build();
    m_layout.BuildZoneRings(GetZones());
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
    DropPanelLayer();
    // A pure move keeps the content: going from 0..200 to 50..250 leaves the width at 200. Content
    // painted over the background is already gone by now, because DropBackgroundCache takes it
    // along.
    if (pRect->right - pRect->left != old.right - old.left || pRect->bottom - pRect->top != old.bottom - old.top ||
        m_layout.m_nDrawWidth != nOldWidth || m_layout.m_nDrawHeight != nOldHeight)
        DropContentCache();
}

void CMorvexPolar::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    // The zone list went with the data source.
    m_layout.ClearZoneRings();
    DropPanelLayer();
}

void CMorvexPolar::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                       LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    auto* pPolarSettings = dynamic_cast<CMCS_Polar*>(m_pSettings);
    // Settings that are missing or of another class are replaced by the control's own defaults, so
    // the rest of the class can use this pointer without a null check.
    m_pPolarSettings = pPolarSettings != nullptr ? pPolarSettings : &m_defaultSettings;
    m_layout.SetSettings(m_pPolarSettings);

    if (m_pItem != nullptr) {
        // The rider whose dashboard holds the item.
        m_pPerson = GetDashboardPerson();
        // Released only after m_pPerson points elsewhere, so the pointer is not left on a deleted
        // sample rider.
        m_pSamplePerson.reset();
    } else {
        // Cleared first because the next assignment deletes an earlier sample rider that m_pPerson
        // may still point to.
        m_pPerson = nullptr;
        m_pSamplePerson = MakeSamplePerson();
        m_pPerson = m_pSamplePerson.get();
        // The preview starts on a scale of 100, which is also the highest value of the sample
        // curve, so taking that curve in does not change an automatic range.
        m_pPolarSettings->m_nMaximumSeen = kStartRange;
        m_pPolarSettings->m_nRangeMaximum = kStartRange;
        m_peaks.nLargest = kStartRange;
    }

    SetUpLayout();
    // The maximum is read only now because the preview branch may just have overwritten it.
    m_grid.SetMaximum(m_pPolarSettings->m_nRangeMaximum);
    m_grid.Build();
    DropPanelLayer();
    EnableSampleContent(bSample);
}

void CMorvexPolar::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    // The preview has no provider to bring the sample rider's curve.
    if (m_pPerson != nullptr && m_pPerson->m_nCurveCounter.load() != m_nLastCurveCounter) {
        // Taking the curve also moves the current one to the previous place. Noting the counter
        // afterwards keeps a repeated fill from doing this again and making both curves the same.
        TakeNewCurve();
        m_nLastCurveCounter = m_pPerson->m_nCurveCounter.load();
        DropContentCache();
    }
    SetText(kSampleCaption);
}

// A style can alter the background, the panel and the content, so all three pictures go, after the
// layout and what depends on it are rebuilt.
void CMorvexPolar::ApplyStyle()
{
    SetUpLayout();
    m_grid.Build();
    m_layout.BuildZoneRings(GetZones());
    DropBackgroundCache();
    DropPanelLayer();
    DropContentCache();
}

void CMorvexPolar::SetText(const CString& text)
{
    m_strCaption = text;
    // The caption takes room from the plot: its scale and rings follow.
    m_layout.LayoutPlot();
    m_grid.Build();
    m_layout.BuildZoneRings(GetZones());
    // The caption is painted into the panel's picture, so dropping the content alone would leave
    // the old text standing.
    DropPanelLayer();
    DropContentCache();
}

void CMorvexPolar::SetDataSource(CMorvexObj* pSource)
{
    CMorvexPresentationControl::SetDataSource(pSource);
    // Only the zones mode lets a new list move the scale; the other modes keep their range.
    // RangeChanged is skipped when the new list has the same maximum.
    if (m_pPolarSettings->m_nRangeMode == POLAR_RANGE_ZONES && TakeZoneRange())
        RangeChanged();
    // Needed even when the range stayed: two lists can share a maximum and still have different
    // zones between.
    m_layout.BuildZoneRings(GetZones());
    DropContentCache();
}

// --- Display commands ------------------------------------------------------------------------

void CMorvexPolar::RunDisplayMessage(UINT nMessage)
{
    for (const DisplayCommand& command : kDisplayCommands) {
        if (command.nMessage == nMessage) {
            (this->*command.pfnCommand)();
            return;
        }
    }
}

// FALSE means the code is not in the table and nothing was done. Code 124, for example, is turned
// into WM_CTRL_POLAR_RANGE_ZONES and ends in SetRangeFromZones, just as the window message does.
BOOL CMorvexPolar::RunNotificationCommand(int nCode)
{
    const UINT nMessage = MessageOfNotificationCode(nCode);
    if (nMessage == 0)
        return FALSE;
    RunDisplayMessage(nMessage);
    return TRUE;
}

UINT CMorvexPolar::MessageOfNotificationCode(int nCode)
{
    for (const DisplayCommand& command : kDisplayCommands) {
        if (command.nCode == nCode)
            return command.nMessage;
    }
    return 0;
}

// Unlike the other display switches this one lays the plot out anew, so the grid, the rings and
// the panel's picture have to follow.
void CMorvexPolar::TogglePeaks()
{
    m_pPolarSettings->m_bShowPeaks = !m_pPolarSettings->m_bShowPeaks;
    m_layout.LayoutPlot();
    m_grid.Build();
    m_layout.BuildZoneRings(GetZones());
    DropPanelLayer();
    DropContentCache();
}

// The previous curve's path is kept up to date whether it is shown or not, so a repaint of the
// content is enough.
void CMorvexPolar::TogglePreviousCurve()
{
    m_pPolarSettings->m_bShowPreviousCurve = !m_pPolarSettings->m_bShowPreviousCurve;
    DropContentCache();
}

// The three ring commands only store a mode that DrawZoneRings reads while painting; the rings
// themselves stay built, so switching back needs no rebuild.
void CMorvexPolar::ShowZoneRingsNone()
{
    m_pPolarSettings->m_nZoneRingMode = POLAR_RINGS_NONE;
    DropContentCache();
}

void CMorvexPolar::ShowZoneRingsAll()
{
    m_pPolarSettings->m_nZoneRingMode = POLAR_RINGS_ALL;
    DropContentCache();
}

void CMorvexPolar::ShowZoneRingsInsideCurve()
{
    m_pPolarSettings->m_nZoneRingMode = POLAR_RINGS_INSIDE_CURVE;
    DropContentCache();
}

void CMorvexPolar::SetRangeAutoCurrent()
{
    FollowRangeMode(POLAR_RANGE_CURVE);
}

void CMorvexPolar::SetRangeAutoMaximum()
{
    FollowRangeMode(POLAR_RANGE_MAXIMUM);
}

// The paths are rebuilt here because ApplyRangeMode renews only the grid and the rings. The peaks
// are laid out last, on the final scale.
void CMorvexPolar::FollowRangeMode(int nMode)
{
    m_pPolarSettings->m_nRangeMode = nMode;
    ApplyRangeMode();
    m_layout.RebuildCurvePaths();
    m_layout.LayoutPeaks();
    DropContentCache();
}

// When the zones' maximum is already the range, the picture would be the same, so nothing is
// rebuilt or dropped.
void CMorvexPolar::SetRangeFromZones()
{
    m_pPolarSettings->m_nRangeMode = POLAR_RANGE_ZONES;
    if (TakeZoneRange())
        RangeChanged();
}

// The manual mode keeps the chosen range: ApplyRangeMode ignores it for new curves and
// SetDataSource for new zones. The sum is made in 64 bits and capped, because a range near INT_MAX
// plus a step would overflow an int.
void CMorvexPolar::ZoomOut()
{
    m_pPolarSettings->m_nRangeMode = POLAR_RANGE_MANUAL;
    const long long nRange = static_cast<long long>(m_pPolarSettings->m_nRangeMaximum) + GetZoomStep();
    m_pPolarSettings->m_nRangeMaximum = static_cast<int>(std::min<long long>(nRange, INT_MAX));
    RangeChanged();
}

void CMorvexPolar::ZoomIn()
{
    m_pPolarSettings->m_nRangeMode = POLAR_RANGE_MANUAL;
    const int nStep = GetZoomStep();
    int& nRange = m_pPolarSettings->m_nRangeMaximum;
    // The smallest range is one step. With a step of 90, a range of 450 goes to 360, 270, 180 and
    // 90 and then stays at 90. The product is 64 bits wide because twice a large step would not
    // fit an int.
    nRange = 2LL * nStep < nRange ? nRange - nStep : nStep;
    RangeChanged();
}

// Stores the zones' maximum and tells whether it differs from the old range, so callers rebuild
// only on a real change.
BOOL CMorvexPolar::TakeZoneRange()
{
    const int nMaximum = GetZoneRangeMaximum();
    if (nMaximum == m_pPolarSettings->m_nRangeMaximum)
        return FALSE;
    m_pPolarSettings->m_nRangeMaximum = nMaximum;
    return TRUE;
}

// Expects the new range in the settings already. Background and panel show nothing that depends on
// the range, so only the content is dropped.
void CMorvexPolar::RangeChanged()
{
    m_grid.SetMaximum(m_pPolarSettings->m_nRangeMaximum);
    m_layout.BuildZoneRings(GetZones());
    m_layout.RebuildCurvePaths();
    m_layout.LayoutPeaks();
    DropContentCache();
}

// Returns TRUE only if the range moved; the caller must then rebuild both curve paths. In curve
// mode, peaks of 420 and 390 on a range of 450 give 420 and TRUE. The zones and manual modes fall
// to the default branch, so a new curve leaves their range alone.
BOOL CMorvexPolar::ApplyRangeMode()
{
    int nTarget = 0;
    switch (m_pPolarSettings->m_nRangeMode) {
    case POLAR_RANGE_CURVE:
        nTarget = m_peaks.nLargest;
        break;
    case POLAR_RANGE_MAXIMUM:
        nTarget = m_pPolarSettings->m_nMaximumSeen;
        break;
    default:
        return FALSE;
    }
    if (nTarget <= 0)
        nTarget = kStartRange;
    if (nTarget == m_pPolarSettings->m_nRangeMaximum)
        return FALSE;
    TakeRangeMaximum(nTarget);
    return TRUE;
}

// Curve paths are left out on purpose: both callers of ApplyRangeMode rebuild them afterwards, and
// doing it here too would double the work.
void CMorvexPolar::TakeRangeMaximum(int nMaximum)
{
    m_pPolarSettings->m_nRangeMaximum = nMaximum;
    m_grid.SetMaximum(nMaximum);
    m_layout.BuildZoneRings(GetZones());
}

// --- Curves -------------------------------------------------------------------------------------

void CMorvexPolar::TakeNewCurve()
{
    if (m_pPerson == nullptr)
        return;
    // Copy and swap must come before LoadCurve, which overwrites the current values and path. The
    // swap reuses the path already built for the old curve, so only the new one has to be built
    // unless the scale changes.
    m_previous = m_current;
    m_layout.SwapCurvePaths();
    LoadCurve();
}

// Needs a person; TakeNewCurve checks for one. It copies the values, finds the peak of each half,
// lets the range mode react and then brings the paths and peak marks to the resulting scale.
void CMorvexPolar::LoadCurve()
{
    const CMOPerson& person = *m_pPerson;
    // The bike's counts are bytes: more values than the buffer holds are
    // cut, and a split beyond the values ends the first half with them.
    const int nCount = std::clamp(person.m_nCurvePointCount.load(), 0, kPolarCurveSize);
    // With 200 values and a split of 230 the split becomes 200: the second half is empty and its
    // peak is 0.
    const int nSplit = std::clamp(person.m_nCurveSplitValue.load(), 0, nCount);
    m_current.nCount = nCount;
    m_current.nSplit = nSplit;
    // Values past nCount are left over from an earlier, longer curve, so readers have to stop at
    // nCount.
    std::copy_n(person.m_forceCurve.begin(), nCount, m_current.values.begin());

    FindPeak(m_current, 0, nSplit, m_peaks.nFirstValue, m_peaks.nFirstIndex);
    FindPeak(m_current, nSplit, nCount, m_peaks.nSecondValue, m_peaks.nSecondIndex);
    m_peaks.nLargest = std::max(m_peaks.nFirstValue, m_peaks.nSecondValue);
    // This maximum only grows from curve to curve until ClearValues sets it back to 0, so the
    // maximum range mode does not shrink after a weaker curve.
    m_pPolarSettings->m_nMaximumSeen = std::max(m_pPolarSettings->m_nMaximumSeen, m_peaks.nLargest);

    // The previous curve is drawn on the same scale as the new one.
    if (ApplyRangeMode())
        m_layout.RebuildCurvePaths();
    else
        m_layout.RebuildCurrentPath();
    m_layout.LayoutPeaks();
}

void CMorvexPolar::ClearValues()
{
    // A count of 0 is enough to empty a curve, as the drawing methods test the counts; the old
    // values may stay in the buffers.
    m_current.nCount = 0;
    m_current.nSplit = 0;
    m_previous.nCount = 0;
    m_previous.nSplit = 0;
    // No peak of a curve that is no longer shown stays marked.
    m_peaks = PolarPeaks{};
    m_pPolarSettings->m_nMaximumSeen = 0;
    // The range mode itself is kept. In the zones mode with a list the range stays that of the
    // zones; otherwise, also after a manual zoom, it starts again at 100.
    const BOOL bZones = m_pPolarSettings->m_nRangeMode == POLAR_RANGE_ZONES && GetZones() != nullptr;
    m_pPolarSettings->m_nRangeMaximum = bZones ? GetZoneRangeMaximum() : kStartRange;
    m_grid.SetMaximum(m_pPolarSettings->m_nRangeMaximum);
    m_layout.ClearCurvePaths();
    m_layout.LayoutPeaks();
    m_layout.BuildZoneRings(GetZones());
    DropContentCache();
}

// --- Drawing ------------------------------------------------------------------------------------

Bitmap* CMorvexPolar::GetBackground()
{
    const CPolarLayoutParams& l = m_layout;
    if (GetBackgroundCache() == nullptr) {
        auto pBitmap = NewBackgroundBitmap(WholeWidth(l.m_rcWhole), WholeHeight(l.m_rcWhole));
        // The painted picture is handed over to the base class's cache, hence the release. If no
        // bitmap could be made the cache stays empty, so callers must expect null.
        SetBackgroundCache(PaintInto(std::move(pBitmap), [&](Graphics& g) {
                               DrawFramedBackground(&g, l.m_rcWhole, true, l.m_metrics.fBorderWidth,
                                                    l.m_metrics.fCornerRadius, l.m_backgroundGradient,
                                                    l.m_borderGradient);
                           }).release());
    }
    return GetBackgroundCache();
}

void CMorvexPolar::DrawBackgroundLayer(Graphics* pGraphics)
{
    // Called for its effect: it fills the cache that the next line draws.
    GetBackground();
    DrawBackgroundCache(pGraphics);
}

void CMorvexPolar::DropBackgroundCache()
{
    // This picture has the background painted in and is useless without it. The same holds for
    // content painted over the background, while content painted on its own stays valid.
    m_pPanelOnGround.reset();
    if (m_bContentOnGround)
        DropContentCache();
    CMorvexPresentationControl::DropBackgroundCache();
}

namespace {

RectF Grown(const RectF& rect, float by)
{
    return RectF(rect.X - by, rect.Y - by, rect.Width + 2.0f * by, rect.Height + 2.0f * by);
}

// Empty bounds are replaced, not united: a union with an empty rectangle at 0, 0 would stretch the
// result to the origin.
void Include(RectF& bounds, const RectF& rect)
{
    if (bounds.IsEmptyArea())
        bounds = rect;
    else
        RectF::Union(bounds, bounds, rect);
}

// A label and its shadow; the format cuts both to their boxes.
void IncludeLabel(RectF& bounds, const RectF& box, float shadow)
{
    Include(bounds, box);
    Include(bounds, RectF(box.X + shadow, box.Y + shadow, box.Width, box.Height));
}

// An empty box stands for "anywhere": it is never within the interior.
const RectF kAnywhere(0.0f, 0.0f, -1.0f, -1.0f);

}  // namespace

// In the mode for all rings they are stroked directly. In the inside mode a kept picture of them
// is laid through the curve's outline as clip; without a current curve nothing is drawn.
void CMorvexPolar::DrawZoneRings(Graphics* pGraphics)
{
    const int nMode = m_pPolarSettings->m_nZoneRingMode;
    if (nMode == POLAR_RINGS_ALL) {
        for (const PolarZoneRing& ring : m_layout.GetZoneRings())
            pGraphics->DrawEllipse(ring.pPen.get(), ring.rect);
    } else if (nMode == POLAR_RINGS_INSIDE_CURVE && m_layout.GetCurrentPointCount() > 0) {
        INT x = 0;
        INT y = 0;
        Bitmap* pLayer = GetRingLayer(x, y);
        if (pLayer == nullptr)
            return;
        // The clip bounds the laying to the curve's box: a part cut out of
        // the picture first would only cost a copy.
        Region saved;
        // The panel's clip may already be set. It is intersected with the curve and put back
        // afterwards, since the caller still counts on it.
        pGraphics->GetClip(&saved);
        pGraphics->SetClip(m_layout.GetCurrentPath(), CombineModeIntersect);
        pGraphics->DrawImage(pLayer, x, y, static_cast<INT>(pLayer->GetWidth()),
                             static_cast<INT>(pLayer->GetHeight()));
        pGraphics->SetClip(&saved, CombineModeReplace);
    }
}

// Returns the picture of the rings and, in x and y, where its top left corner belongs. It is
// repainted when the rings, the whole rectangle or their pixel area changed, or when the kept
// picture does not cover the current curve.
Bitmap* CMorvexPolar::GetRingLayer(INT& x, INT& y)
{
    const CPolarLayoutParams& l = m_layout;
    // Rings are compared by rectangle, width and colour, so rings rebuilt with the same look do
    // not cause a repaint.
    std::vector<RingLayer::Ring> rings;
    RectF bounds;
    for (const PolarZoneRing& ring : l.GetZoneRings()) {
        rings.push_back(RingLayer::Ring{ring.rect, ring.fWidth, ring.color});
        Include(bounds, Grown(ring.rect, ring.fWidth / 2.0f));
    }
    Rect all = l.PixelsAround(bounds, 0.0f);
    // Without an overlap the area is set to a plain zero rectangle, so that two such cases compare
    // as equal.
    if (!all.Intersect(l.PixelsAround(l.m_rcPanel, 0.0f)))
        all = Rect(0, 0, 0, 0);
    RingLayer& layer = m_ringLayer;
    // Must be worked out before the layer's fields are overwritten below, as they describe the
    // last picture.
    const bool bNewRings = rings != layer.rings || !l.m_rcWhole.Equals(layer.whole) || !all.Equals(layer.all);
    // While the range follows the curves the rings change with nearly each
    // one: a picture serves a single curve, and only what it can show (its
    // box) is painted. Rings that held for a curve are painted whole, cut
    // to the panel (its interior cuts them), and kept whatever the curve.
    const bool bFollowing = bNewRings && layer.bNewRings;
    layer.bNewRings = bNewRings;
    Rect shown = all;
    if (!shown.Intersect(l.PixelsAround(l.GetCurrentBounds(), 3.0f)))
        shown = Rect(0, 0, 0, 0);
    // An empty box needs no pixels, so it counts as covered even without a picture.
    const bool bCovered = shown.IsEmptyArea() || (layer.pBitmap && layer.pixels.Contains(shown));
    if (bNewRings || !bCovered) {
        const Rect pixels = bFollowing ? shown : all;
        layer.rings = std::move(rings);
        layer.whole = l.m_rcWhole;
        layer.all = all;
        layer.pixels = pixels;
        layer.pBitmap.reset();
        if (!layer.rings.empty() && !pixels.IsEmptyArea()) {
            // Whole-pixel offsets: each ring's pixels are those drawn in place.
            const RectF size(0.0f, 0.0f, static_cast<REAL>(pixels.Width), static_cast<REAL>(pixels.Height));
            layer.pBitmap = PaintLayer(size, [&](Graphics& g) {
                // With pixels.X at 40, a ring edge at 60 is painted at 20, and the caller lays the
                // picture at 40, which puts it back at 60.
                g.TranslateTransform(static_cast<REAL>(-pixels.X), static_cast<REAL>(-pixels.Y));
                for (const PolarZoneRing& ring : l.GetZoneRings())
                    g.DrawEllipse(ring.pPen.get(), ring.rect);
            });
            ++layer.nPaints;
        }
    }
    x = layer.pixels.X;
    y = layer.pixels.Y;
    return layer.pBitmap.get();
}

void CMorvexPolar::DrawPeakMarks(Graphics* pGraphics) const
{
    const CPolarLayoutParams& l = m_layout;
    const PointF& centre = l.m_centre;
    if (!l.m_strFirstLabel.IsEmpty()) {
        const auto degrees = static_cast<REAL>(l.m_dFirstDegrees);
        pGraphics->DrawLine(l.m_pPeakLinePen.get(), centre, l.m_firstPeak);
        // GDI+ counts angles clockwise from the right, so 270 is the top. A peak at 30 degrees
        // gives an arc from 240 to 270: first-half angles run anticlockwise from the top.
        pGraphics->DrawArc(l.m_pPeakArcPen.get(), l.m_rcPeakArc, 270.0f - degrees, degrees);
    }
    if (!l.m_strSecondLabel.IsEmpty()) {
        const auto degrees = static_cast<REAL>(l.m_dSecondDegrees);
        pGraphics->DrawLine(l.m_pPeakLinePen.get(), centre, l.m_secondPeak);
        // The second half is measured the same way from the bottom, which is 90: 30 degrees give
        // an arc from 60 to 90.
        pGraphics->DrawArc(l.m_pPeakArcPen.get(), l.m_rcPeakArc, 90.0f - degrees, degrees);
    }
}

void CMorvexPolar::DrawPeakLabels(Graphics* pGraphics) const
{
    const CPolarLayoutParams& l = m_layout;
    const Font* pFont = l.m_peakFont.pFont.get();
    if (pFont == nullptr)
        return;
    const float shadow = l.m_metrics.fPeakLabelShadow;
    for (const auto& [pLabel, pBox] : {std::pair{&l.m_strFirstLabel, &l.m_rcFirstLabel},
                                       std::pair{&l.m_strSecondLabel, &l.m_rcSecondLabel}}) {
        if (!pLabel->IsEmpty())
            DrawTextWithShadow(pGraphics, *pLabel, *pFont, *pBox, shadow, shadow, l.GetFormat(),
                               l.m_pPeakLabelBrush.get(), l.m_pPeakLabelShadowBrush.get());
    }
}

void CMorvexPolar::DrawCurves(Graphics* pGraphics) const
{
    const CPolarLayoutParams& l = m_layout;
    // The previous curve goes first so that the current one lies over it. Each path is stroked
    // twice, with the inner pen on top of the outer one.
    if (m_pPolarSettings->m_bShowPreviousCurve && l.GetPreviousPointCount() > 0) {
        pGraphics->DrawPath(l.m_pPreviousOuterPen.get(), l.GetPreviousPath());
        pGraphics->DrawPath(l.m_pPreviousInnerPen.get(), l.GetPreviousPath());
    }
    if (l.GetCurrentPointCount() > 0) {
        pGraphics->DrawPath(l.m_pCurveOuterPen.get(), l.GetCurrentPath());
        pGraphics->DrawPath(l.m_pCurveInnerPen.get(), l.GetCurrentPath());
    }
}

// Paints the content either over the given background or, with null, on its own.
void CMorvexPolar::RenderContent(Bitmap* pGround)
{
    const RectF& whole = m_layout.m_rcWhole;
    DropContentCache();
    // Every pixel is laid, starting with the panel's picture: no need to clear it.
    std::unique_ptr<Bitmap> pBitmap = NewUnclearedContentBitmap(WholeWidth(whole), WholeHeight(whole));
    // Both draw methods compare this flag with what they need, and DropBackgroundCache uses it to
    // tell whether the content contains the background.
    m_bContentOnGround = pGround != nullptr;
    SetContentCache(PaintInto(std::move(pBitmap), [&](Graphics& g) { PaintContent(g, pGround); }).release());
}

void CMorvexPolar::DrawContentLayer(Graphics* pGraphics)
{
    // This can take in a new curve and drop the content, so it has to run before the cache is
    // looked at.
    FillContent();
    // Content with the background painted in is not used here, as this layer is drawn without its
    // ground.
    if (GetContentCache() == nullptr || m_bContentOnGround)
        RenderContent(nullptr);
    // The content starts with the panel's picture: opaque where it is.
    if (Bitmap* pContent = GetContentCache())
        CLayerOpacity::Draw(pGraphics, pContent, 0, 0, m_panelOpacity.Of(m_pPanelLayer.get()));
}

// Draws background and content as one picture, which saves a blend of two full layers. FALSE means
// there was no background and nothing has been drawn.
BOOL CMorvexPolar::DrawGroundAndContent(Graphics* pGraphics)
{
    Bitmap* pGround = GetBackground();
    if (pGround == nullptr)
        return FALSE;
    FillContent();
    if (GetContentCache() == nullptr || !m_bContentOnGround)
        RenderContent(pGround);
    // Painted over the background, the content is opaque where it is.
    if (Bitmap* pContent = GetContentCache())
        CLayerOpacity::Draw(pGraphics, pContent, 0, 0, GetBackgroundOpacity());
    return TRUE;
}

// Without a cached background the cover is empty, so no pixel is reported as covered.
Rect CMorvexPolar::GetGroundCover(UINT)
{
    // A new curve the draw takes in never changes the ground.
    return GetBackgroundCache() != nullptr ? GetBackgroundOpacity() : Rect();
}

// Holds only the caption and the plot's frame, which do not change with a curve; that lets the
// picture outlive many contents.
void CMorvexPolar::PaintPanel(Graphics& g) const
{
    const CPolarLayoutParams& l = m_layout;
    if (l.m_nCaptionVisible != 0 && !l.m_bCaptionEmpty && l.m_captionFont.pFont) {
        const float shadow = l.m_metrics.fCaptionShadow;
        DrawTextWithShadow(&g, m_strCaption, *l.m_captionFont.pFont, l.m_rcCaption, shadow, shadow, l.GetFormat(),
                           l.m_pCaptionBrush.get(), l.m_pCaptionShadowBrush.get());
    }
    if (l.m_bPanel)
        DrawFramedBackground(&g, l.m_rcPanel, false, l.m_metrics.fPlotBorderWidth, l.m_metrics.fPlotCornerRadius,
                             l.m_plotBackgroundGradient, l.m_plotBorderGradient);
}

// Returns TRUE if a clip was set, which the caller must then reset. A box wholly inside the frame
// needs none. An empty box means the extent is unknown, and a negative reach means the distance
// from the centre is unknown; both lead to the more careful choice.
BOOL CMorvexPolar::ClipToPanel(Graphics& g, const RectF& box, float fReach) const
{
    const CPolarLayoutParams& l = m_layout;
    const float border = l.m_metrics.fPlotBorderWidth;
    const float radius = l.m_metrics.fPlotCornerRadius;
    if (!box.IsEmptyArea() && IsWithinFramedInterior(box, l.m_rcPanel, border, radius))
        return FALSE;
    GraphicsPath interior;
    const RectF inner = AddFramedInteriorPath(interior, l.m_rcPanel, border, radius);
    // Off the corners the plain rectangle cuts the same, at a fraction of
    // the path's cost for each stroke.
    if (fReach >= 0.0f && IsDiscClearOfFramedCorners(l.m_centre, fReach, l.m_rcPanel, border, radius))
        g.SetClip(inner, CombineModeReplace);
    else
        g.SetClip(&interior, CombineModeReplace);
    return TRUE;
}

RectF CMorvexPolar::GetRingBounds() const
{
    const CPolarLayoutParams& l = m_layout;
    // Inside the curve the rings reach no further than the curve's fill.
    if (m_pPolarSettings->m_nZoneRingMode == POLAR_RINGS_INSIDE_CURVE)
        return l.GetCurrentBounds();
    RectF bounds;
    for (const PolarZoneRing& ring : l.GetZoneRings())
        Include(bounds, Grown(ring.rect, ring.fWidth / 2.0f));
    return bounds;
}

// The farthest distance from the plot's centre that a ring's stroke touches, or -1 if a ring is
// not a circle around it. A ring 100 wide with a pen of 4 reaches 52.
float CMorvexPolar::GetRingReach() const
{
    const CPolarLayoutParams& l = m_layout;
    // Inside the curve the rings reach no further than the curve's fill.
    if (m_pPolarSettings->m_nZoneRingMode == POLAR_RINGS_INSIDE_CURVE)
        return l.GetCurrentFarthest();
    float fReach = 0.0f;
    for (const PolarZoneRing& ring : l.GetZoneRings()) {
        const float fHalf = ring.rect.Width / 2.0f;
        // Only a circle round the centre reaches as far everywhere.
        if (ring.rect.Width != ring.rect.Height || std::fabs(ring.rect.X + fHalf - l.m_centre.X) > 0.01f ||
            std::fabs(ring.rect.Y + fHalf - l.m_centre.Y) > 0.01f)
            return -1.0f;
        fReach = std::max(fReach, fHalf + ring.fWidth / 2.0f);
    }
    return fReach;
}

float CMorvexPolar::GetCurveReach() const
{
    const CPolarLayoutParams& l = m_layout;
    // A straight piece comes nearest the edge at one of its ends, and a
    // round join reaches no further than half the pen around its point.
    const auto reach = [](float fFarthest, const Pen* pPen) {
        // Half of the pen lies outside the path: a farthest point at 80 with a pen of 6 reaches
        // 83.
        return fFarthest >= 0.0f ? fFarthest + pPen->GetWidth() / 2.0f : -1.0f;
    };
    float fReach = 0.0f;
    if (m_pPolarSettings->m_bShowPreviousCurve && l.GetPreviousPointCount() > 0)
        fReach = reach(l.GetPreviousFarthest(), l.m_pPreviousOuterPen.get());
    if (fReach >= 0.0f && l.GetCurrentPointCount() > 0)
        fReach = std::max(fReach, reach(l.GetCurrentFarthest(), l.m_pCurveOuterPen.get()));
    return fReach;
}

RectF CMorvexPolar::GetGridBounds() const
{
    const CPolarLayoutParams& l = m_layout;
    const StringFormat* pFormat = l.GetFormat();
    // With the no-clip flag text may run past its box, so the label boxes say nothing about the
    // true extent.
    if (pFormat == nullptr || (pFormat->GetFormatFlags() & StringFormatFlagsNoClip) != 0)
        return kAnywhere;
    const float shadow = l.m_metrics.fGridLabelShadow;
    RectF bounds = Grown(RectF(l.m_fPlotX, l.m_fPlotY, l.m_fSide, l.m_fSide), l.m_pGridPen->GetWidth() / 2.0f);
    IncludeLabel(bounds, m_grid.GetCentreLabelBox(), shadow);
    for (const PolarGridCircle& circle : m_grid.GetCircles()) {
        IncludeLabel(bounds, circle.rcTopLabel, shadow);
        IncludeLabel(bounds, circle.rcBottomLabel, shadow);
    }
    return bounds;
}

// The conditions have to match those in DrawCurves: a curve drawn but not counted here could be
// painted over the frame without a clip.
RectF CMorvexPolar::GetCurveBounds() const
{
    const CPolarLayoutParams& l = m_layout;
    RectF bounds;
    // The curves' joins are round: no stroke reaches past half its width.
    const auto include = [&](const RectF& path, const Pen* pPen) {
        Include(bounds, Grown(path, pPen->GetWidth() / 2.0f));
    };
    if (m_pPolarSettings->m_bShowPreviousCurve && l.GetPreviousPointCount() > 0)
        include(l.GetPreviousBounds(), l.m_pPreviousOuterPen.get());
    if (l.GetCurrentPointCount() > 0)
        include(l.GetCurrentBounds(), l.m_pCurveOuterPen.get());
    return bounds;
}

void CMorvexPolar::PaintContent(Graphics& g, Bitmap* pGround)
{
    const CPolarLayoutParams& l = m_layout;
    if (!m_pPanelLayer) {
        m_pPanelLayer = PaintLayer(l.m_rcWhole, [this](Graphics& panel) { PaintPanel(panel); });
        // The opacity was worked out for the old picture and must be found again for the new one.
        m_panelOpacity.Reset();
    }
    // Lays the panel over the background. The ground is copied, not blended, so whatever the
    // target held before is replaced.
    const auto startOnGround = [&](Graphics& start) {
        start.SetCompositingMode(CompositingModeSourceCopy);
        DrawLayerCache(&start, pGround);
        start.SetCompositingMode(CompositingModeSourceOver);
        if (m_pPanelLayer)
            CLayerOpacity::Draw(&start, m_pPanelLayer.get(), 0, 0, m_panelOpacity.Of(m_pPanelLayer.get()));
    };
    Bitmap* pStart = m_pPanelLayer.get();
    if (pGround != nullptr) {
        // Background and panel are joined once and kept, so each new curve starts with a single
        // copy instead of a copy and a blend.
        if (!m_pPanelOnGround)
            m_pPanelOnGround = PaintLayer(l.m_rcWhole, startOnGround);
        pStart = m_pPanelOnGround.get();
    }
    // The start has the content's size: copied, it replaces every pixel as
    // laying it over a clear picture would (the kept one holds the last
    // content).
    g.SetCompositingMode(CompositingModeSourceCopy);
    // The fallbacks cover a start picture that could not be made: the ground and panel are then
    // laid directly, and without a ground the picture is cleared, because the bitmap still holds
    // old pixels.
    if (pStart != nullptr)
        DrawLayerCache(&g, pStart);
    else if (pGround != nullptr)
        startOnGround(g);
    else
        g.Clear(Color(0, 0, 0, 0));
    // The strokes and texts that follow have soft edges that must blend with what lies below;
    // copying would punch holes around them.
    g.SetCompositingMode(CompositingModeSourceOver);
    if (!l.m_bPanel || !l.m_bPlot)
        return;
    // All that follows is cut to the panel's interior.
    const auto inPanel = [&](const RectF& box, float fReach, const auto& draw) {
        const BOOL bClipped = ClipToPanel(g, box, fReach);
        draw();
        if (bClipped)
            g.ResetClip();
    };
    // The order sets what covers what: rings at the bottom, then peak lines, grid, peak labels,
    // and the curves on top.
    inPanel(GetRingBounds(), GetRingReach(), [&] { DrawZoneRings(&g); });
    // No extent is worked out for the peak marks, so these arguments make ClipToPanel cut with the
    // full interior path.
    if (m_pPolarSettings->m_bShowPeaks)
        inPanel(kAnywhere, -1.0f, [&] { DrawPeakMarks(&g); });
    inPanel(GetGridBounds(), -1.0f, [&] { m_grid.Draw(&g); });
    if (m_pPolarSettings->m_bShowPeaks)
        inPanel(kAnywhere, -1.0f, [&] { DrawPeakLabels(&g); });
    inPanel(GetCurveBounds(), GetCurveReach(), [&] { DrawCurves(&g); });
}
