/*
 * Turns a signal's samples into curves round a centre, one turn per revolution, over a grid of
 * four labelled rings. ApplySetup loads angle, direction, scale and filter. For a curve,
 * PlanRevolution spreads sample numbers over angles, GetCurveScale gives the factors, and
 * DrawCurve paints the pixels CurvePoints makes of both. RingValue reads the same scale fields as
 * the curves, so labels and curves have to change together. The setters store a change and
 * broadcast it, and OnBroadcast answers with a repaint. On stored files the mouse handlers drive
 * the cross cursor and report to the properties pane.
 */
#include "views/pages/polar/CPFL_View_Polar.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "model/CMOID.h"
#include "model/CMainFrameAccess.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_GroupPeriodes.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CPeriodeInfo.h"
#include "session/analysis/CAnalyseHelper.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/CPageCrossCursorMouse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CPFL_View_Polar, CPFL_View)

BEGIN_MESSAGE_MAP(CPFL_View_Polar, CPFL_View)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_COMMAND_RANGE(ID_POLAR_AUTOSCALE, ID_POLAR_MANUAL_SCALE, &CPFL_View_Polar::OnScaleModeCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_POLAR_AUTOSCALE, ID_POLAR_MANUAL_SCALE, &CPFL_View_Polar::OnUpdateScaleModeCmd)
    ON_COMMAND_RANGE(ID_POLAR_AMPLITUDE_8, ID_POLAR_AMPLITUDE_1, &CPFL_View_Polar::OnAmplitudeCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_POLAR_AMPLITUDE_8, ID_POLAR_AMPLITUDE_1, &CPFL_View_Polar::OnUpdateAmplitudeCmd)
    ON_COMMAND_RANGE(ID_POLAR_FILTER_2, ID_POLAR_FILTER_OFF, &CPFL_View_Polar::OnFilterCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_POLAR_FILTER_2, ID_POLAR_FILTER_OFF, &CPFL_View_Polar::OnUpdateFilterCmd)
    ON_COMMAND(ID_POLAR_SETUP, &CPFL_View_Polar::OnPolarSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_POLAR_SETUP, &CPFL_View_Polar::OnUpdatePolarSetupCmd)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Beyond any screen: keeps a wild value a valid coordinate.
constexpr double kRadiusLimit = 1.0e6;

// The result can index a table of nCount entries: with nCount 4, a stored 4 or -1 gives nFallback,
// as does a missing parameter set. nFallback itself is not checked.
int SettingIndex(LPCTSTR lpszKey, int nCount, int nFallback)
{
    if (g_pMPA_ParametersSet == nullptr)
        return nFallback;
    const int nValue = g_pMPA_ParametersSet->GetParameterInt(lpszKey);
    return nValue >= 0 && nValue < nCount ? nValue : nFallback;
}

void StoreSetting(LPCTSTR lpszKey, int nValue)
{
    // Without a parameter set the new value still holds in the page's fields; it is just not
    // stored.
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt(lpszKey, nValue);
}

CString FormatRingValue(double dValue, BOOL bCentre)
{
    CString text;
    // One decimal from 100 up, two below: 45 gives "45.00" and 150 gives "150.0". The centre
    // differs at zero, where it shows "0.0" and a ring shows "0.00".
    const BOOL bShort = bCentre ? dValue >= 100.0 || dValue == 0.0 : !(dValue < 100.0);
    text.Format(bShort ? "%.1f" : "%.2f", dValue);
    return text;
}

} // namespace

CPFL_View_Polar::CPFL_View_Polar(ULONGLONG nDocumentKind) : CPFL_View(nDocumentKind, 32) {}

CPFL_View_Polar::~CPFL_View_Polar() = default;

// --- Geometry and scale -------------------------------------------------------------

CRect CPFL_View_Polar::PlotSquare(int nLeft, int nTop, int nRight, int nBottom)
{
    // The side is nine tenths of the shorter dimension less 10. An area of 810 by 610 gives 0.9 *
    // 600 = 540, centred at left 135 and top 35.
    const int nSide = static_cast<int>(0.9 * std::min(nBottom - nTop - 10, nRight - nLeft - 10));
    const int x0 = ((nRight - nLeft) - nSide) / 2;
    const int y0 = ((nBottom - nTop) - nSide) / 2;
    return CRect(x0, y0, x0 + nSide, y0 + nSide);
}

double CPFL_View_Polar::CurveRadius(int nLeft, int nTop, int nRight, int nBottom)
{
    // Half the side PlotSquare takes, before its rounding: 0.45 * 600 = 270 for a side of 540.
    // Both formulas must change together, or a full-scale value leaves the outer ring.
    return 0.45 * std::min(nBottom - nTop - 10, nRight - nLeft - 10);
}

// One bit per corner, as DrawPolarGrid tests them: 1 top left, 2 top right, 4 bottom left, 8
// bottom right. Start angles other than 0 and 90 get no mark.
int CPFL_View_Polar::DirectionMarkMask(int nStartAngle, int nDirection)
{
    if (nStartAngle == 0)
        return 1;
    if (nStartAngle == 90)
        return nDirection == 1 ? 2 : 9;
    return 0;
}

// Goes to the next multiple of 20 above the value: 47 gives 60, and 40 also gives 60, so a maximum
// on a step still has room. Truncation is toward zero, so -5 gives 20 while -25 gives 0, which
// GetCurveScale refuses.
double CPFL_View_Polar::RoundAutoMaximum(double dMaximum)
{
    return (1.0 + std::trunc(dMaximum / 20.0)) * 20.0;
}

// Samples s to e make one turn and m is the sample at half a turn. With s 0, m 100 and e 300 in
// the plain form, the first half steps by 1.8 degrees and the second by 0.9, so each half fills
// 180 degrees whatever its sample count. An empty result means nothing to draw.
std::vector<CPolarSweep> CPFL_View_Polar::PlanRevolution(int s, int m, int e, double dStartAngle,
                                                          PolarCurveForm form)
{
    std::vector<CPolarSweep> sweeps;
    // Fewer than three samples, or a middle beside an end, leave a step of
    // no width or none at all.
    if (e - s < 2)
        return sweeps;
    const double pi = std::numbers::pi;
    // A middle outside s to e means it is unknown, so the whole turn gets one even step: 0 to 360
    // gives 1 degree per sample, and sample 360 closes the circle.
    if (m < s || m > e) {
        const int nSteps = form == PolarCurveForm::MonitorPrevious ? e - s - 1 : e - s;
        sweeps.push_back({s, e, dStartAngle, 2.0 * pi / nSteps});
        return sweeps;
    }
    // Two samples per half is the least that keeps the divisors below at 1 or more, since some
    // forms take one step off.
    if (m - s < 2 || e - m < 2)
        return sweeps;
    int nFirstSteps = m - s;
    int nSecondSteps = e - m;
    int nSecondLast = e;
    if (form == PolarCurveForm::MonitorNew) {
        nFirstSteps = m - s - 1;
        nSecondSteps = e - m - 1;
        nSecondLast = e - 1;
    } else if (form == PolarCurveForm::MonitorPrevious) {
        nSecondSteps = e - m - 1;
        nSecondLast = e - 1;
    }
    const double dSecondStep = pi / nSecondSteps;
    sweeps.push_back({s, m, dStartAngle, pi / nFirstSteps});
    // The second half starts one step past the half turn because sample m already stands there.
    // The halves become separate polylines, so no line joins m to m + 1.
    sweeps.push_back({m + 1, nSecondLast, dStartAngle + pi + dSecondStep, dSecondStep});
    return sweeps;
}

// Gives the two factors CurvePoints multiplies: k is pixels per unit, a the manual magnification.
// On FALSE both stay as the caller left them, so the result has to be tested before use.
BOOL CPFL_View_Polar::GetCurveScale(double dRadius, double& k, double& a) const
{
    if (m_pSignal == nullptr)
        return FALSE;
    if (m_bManualScale) {
        const double dRange = m_pSignal->m_dMaxValue - m_pSignal->m_dMinValue;
        // Zero range and zero amplitude would divide by zero. A NaN passes the first comparison
        // and is stopped by isfinite.
        if (!(dRange != 0.0) || !std::isfinite(dRange) || m_nAmplitude <= 0)
            return FALSE;
        k = dRadius / dRange;
        // With limits 0 to 100, a radius of 270 and an amplitude of 8, k is 2.7 and a is 0.5, so a
        // value of 100 lies 135 pixels out, halfway.
        a = 4.0 / m_nAmplitude;
        return TRUE;
    }
    // A maximum that rounds to 0 (or none yet) gives no scale.
    if (m_dAutoMaximum == 0.0 || m_dAutoMaximum == PolarNoMaximum || !std::isfinite(m_dAutoMaximum))
        return FALSE;
    k = dRadius / m_dAutoMaximum;
    a = 1.0;
    return TRUE;
}

// Ring 0 is the outermost, 3 the innermost and 4 the centre. An automatic maximum of 60 labels
// them 60, 45, 30, 15 and 0.
double CPFL_View_Polar::RingValue(int nRing) const
{
    const double dMax = m_pSignal != nullptr ? m_pSignal->m_dMaxValue : 0.0;
    const double dMin = m_pSignal != nullptr ? m_pSignal->m_dMinValue : 0.0;
    // Dividing by the magnification undoes the factor a: limits 0 to 100 with amplitude 8 label
    // the outer ring 200 and ring 2, halfway, 100. The floor of 1 avoids a division by zero.
    const double dManual = (dMax - (dMax - dMin) * 0.25 * nRing) / (4.0 / std::max(1, m_nAmplitude));
    if (nRing >= 4)
        return m_bManualScale ? dManual : 0.0;
    // Until an automatic maximum has been found, the rings fall back on the labels of the signal's
    // limits.
    if (m_bManualScale || m_dAutoMaximum == PolarNoMaximum)
        return dManual;
    return m_dAutoMaximum * (1.0 - 0.25 * nRing);
}

void CPFL_View_Polar::UpdateAutoMaximum(int nGroup, int nSubGroup, const CMOPFL_SignalContainer* pContainer,
                                        int nFirstPeriod, int nLastPeriod, int nFirstSample, int nEndSample)
{
    // A -1 marks a bound as not given. Periods win over samples when both are there, and with
    // neither range complete the old maximum stays.
    const BOOL bPeriods = nFirstPeriod != -1 && nLastPeriod != -1;
    const BOOL bSamples = nFirstSample != -1 && nEndSample != -1;
    if (!bPeriods && !bSamples)
        return;
    // In manual mode the search is skipped and the last automatic maximum is kept as it was.
    if (m_bManualScale)
        return;
    int nFrom = nFirstSample;
    int nTo = nEndSample;
    if (bPeriods) {
        const CPeriodesHelper* pPeriodes = GetPeriodes();
        const CPeriodeInfo* pFirst = pPeriodes != nullptr ? pPeriodes->GetPeriode(nGroup, nSubGroup, nFirstPeriod) : nullptr;
        const CPeriodeInfo* pLast = pPeriodes != nullptr ? pPeriodes->GetPeriode(nGroup, nSubGroup, nLastPeriod) : nullptr;
        // The range runs from the start of the first period to the end of the last, end excluded.
        // If either period is unknown, the sample range serves instead when it was given.
        if (pFirst != nullptr && pLast != nullptr) {
            nFrom = pFirst->m_nStart;
            nTo = pLast->m_nEnd;
        } else if (!bSamples) {
            return;
        }
    }
    // Reset before the search, so a missing container, a missing signal or an empty range leaves
    // no scale, not the maximum of earlier data.
    m_dAutoMaximum = PolarNoMaximum;
    if (pContainer == nullptr || m_pSignal == nullptr)
        return;
    const int nCount = SampleCountOf(*pContainer);
    nFrom = std::max(nFrom, 0);
    nTo = std::min(nTo, nCount);
    BOOL bFound = FALSE;
    double dMaximum = 0.0;
    for (int i = nFrom; i < nTo; ++i) {
        const double v = pContainer->GetCalibratedMean(i, FilterAt(i, nCount), 0) * m_pSignal->m_dUnitCoef;
        // The first value is taken whatever its sign; starting from 0 alone would give the wrong
        // maximum for a range that is negative throughout.
        if (!bFound || v > dMaximum)
            dMaximum = v;
        bFound = TRUE;
    }
    if (bFound)
        m_dAutoMaximum = RoundAutoMaximum(dMaximum);
}

int CPFL_View_Polar::SampleCountOf(const CMOPFL_SignalContainer& container) const
{
    return static_cast<int>(container.m_Samples.GetSize());
}

const CPeriodesHelper* CPFL_View_Polar::GetPeriodes() const
{
    return m_pPFLDocument != nullptr ? &m_pPFLDocument->GetAnalyseHelper().GetPeriodes() : nullptr;
}

// Finds the selected signal's samples by its m_strCDType below the given session. Null when the
// session, the signal or a container of that kind is missing.
CMOPFL_SignalContainer* CPFL_View_Polar::FindContainer(CMorvexObj* pSession) const
{
    if (pSession == nullptr || m_pSignal == nullptr)
        return nullptr;
    const CMOID_PFL_SignalContainer id(m_pSignal->m_strCDType);
    return dynamic_cast<CMOPFL_SignalContainer*>(pSession->FindDescendant(&id));
}

// Returns one list of pixels per sweep, in order, and a list may be empty. With m_nDirection 1,
// angle 0 points left and growing angles run clockwise over the top; -1 mirrors the curve left to
// right.
std::vector<std::vector<POINT>> CPFL_View_Polar::CurvePoints(const CMOPFL_SignalContainer& container,
                                                             const std::vector<CPolarSweep>& sweeps, double k,
                                                             double a) const
{
    std::vector<std::vector<POINT>> lines;
    if (m_pSignal == nullptr)
        return lines;
    const int nCount = SampleCountOf(container);
    const int cx = CentreX();
    const int cy = CentreY();
    for (const CPolarSweep& sweep : sweeps) {
        std::vector<POINT> points;
        points.reserve(static_cast<size_t>(std::max(0, sweep.nLast - sweep.nFirst + 1)));
        // The angle steps by a rotation: an hour of revolutions is most of
        // what a paint computes.
        const double dStepCos = std::cos(sweep.dStep);
        const double dStepSin = std::sin(sweep.dStep);
        double dCos = std::cos(sweep.dStartAngle);
        double dSin = std::sin(sweep.dStartAngle);
        for (int i = sweep.nFirst; i <= sweep.nLast; ++i) {
            // An index outside the container ends the sweep: one that starts below 0 gives no
            // points, one that runs past the last sample is cut there.
            if (i < 0 || i >= nCount)
                break;
            const double v = container.GetCalibratedMean(i, FilterAt(i, nCount), 0);
            // The lower limit of the signal lies at the centre. A value below it gives a negative
            // radius and so comes out on the opposite side.
            const double r = std::clamp((v * m_pSignal->m_dUnitCoef - m_pSignal->m_dMinValue) * k * a, -kRadiusLimit,
                                        kRadiusLimit);
            points.push_back(POINT{cx - static_cast<int>(dCos * r) * m_nDirection, cy - static_cast<int>(dSin * r)});
            // The new cosine waits in a temporary because the sine on the next line still needs
            // the old one.
            const double dNextCos = dCos * dStepCos - dSin * dStepSin;
            dSin = dSin * dStepCos + dCos * dStepSin;
            dCos = dNextCos;
        }
        lines.push_back(std::move(points));
    }
    return lines;
}

// With pDrawn set, a line whose two end pixels are already in the set is skipped, which spares
// repainting where revolutions overlap. The set keeps its entries between calls, so the caller
// decides how long a line counts as drawn and must start afresh for another surface or colour.
void CPFL_View_Polar::DrawCurve(CDC* pDC, const CMOPFL_SignalContainer& container,
                                const std::vector<CPolarSweep>& sweeps, double k, double a,
                                std::unordered_set<std::uint64_t>* pDrawn)
{
    if (pDC == nullptr)
        return;
    auto draw = [pDC](const POINT* pPoints, size_t n) {
        pDC->MoveTo(pPoints[0]);
        if (n > 1)
            pDC->PolylineTo(pPoints + 1, static_cast<int>(n - 1));
    };
    // A line by its two ends, either way round.
    auto key = [](const POINT& p, const POINT& q) {
        auto pack = [](const POINT& r) {
            return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(r.x)) << 16) |
                   static_cast<std::uint16_t>(r.y);
        };
        const std::uint64_t a1 = pack(p);
        const std::uint64_t a2 = pack(q);
        // The smaller end goes first: (1,2) and (1,3) give 0x0001000200010003 in either order.
        return a1 < a2 ? (a1 << 32) | a2 : (a2 << 32) | a1;
    };
    for (const std::vector<POINT>& points : CurvePoints(container, sweeps, k, a)) {
        if (points.empty())
            continue;
        if (pDrawn == nullptr || points.size() == 1) {
            draw(points.data(), points.size());
            continue;
        }
        // The runs of lines not drawn yet, each as one polyline.
        size_t nRun = 0;
        for (size_t i = 1; i <= points.size(); ++i) {
            const bool bNew = i < points.size() && pDrawn->insert(key(points[i - 1], points[i])).second;
            if (bNew)
                continue;
            if (i - 1 > nRun)
                draw(points.data() + nRun, i - nRun);
            nRun = i;
        }
    }
}

CPolarPultLink* CPFL_View_Polar::GetPult() const
{
    return dynamic_cast<CPolarPultLink*>(m_pPultBar);
}

// A signal with group and subgroup both 0 has no periods of its own and borrows those of group 1,
// with the subgroup the document names first, or 1 without a document.
void CPFL_View_Polar::GetPeriodsKey(int& nGroup, int& nSubGroup) const
{
    nGroup = m_pSignal != nullptr ? m_pSignal->m_nGroup : 0;
    nSubGroup = m_pSignal != nullptr ? m_pSignal->m_nSubGroup : 0;
    if (nGroup != 0 || nSubGroup != 0)
        return;
    nGroup = 1;
    const CPeriodesHelper* pPeriodes = GetPeriodes();
    nSubGroup = pPeriodes != nullptr ? pPeriodes->FirstGroupSubGroup() : 1;
}

BOOL CPFL_View_Polar::IsCurrentSignalEvent(INT_PTR nValue1, INT_PTR nValue2) const
{
    if (m_pSignal == nullptr)
        return FALSE;
    int g = 0;
    int sg = 0;
    GetPeriodsKey(g, sg);
    // Keeps the shifts below within the positive bits of a 64-bit INT_PTR.
    if (g < 0 || g > 62 || sg < 0 || sg > 62)
        return FALSE;
    // The event carries bit masks: group 1 and subgroup 3 match the values 2 and 8. The comparison
    // is exact, so a mask with further bits set does not match.
    return nValue1 == (static_cast<INT_PTR>(1) << g) && nValue2 == (static_cast<INT_PTR>(1) << sg);
}

// --- Settings -------------------------------------------------------------------------

void CPFL_View_Polar::SetManualScale(BOOL bManual)
{
    // Brought to TRUE or FALSE first, as another nonzero value would look like a change in the
    // comparison below.
    bManual = bManual ? TRUE : FALSE;
    if (bManual == m_bManualScale)
        return;
    CWaitCursor wait;
    // The field is set before the broadcast because the repaint it causes reads the new mode.
    m_bManualScale = bManual;
    StoreSetting("Setup_Polar_AmplitudeScale", m_bManualScale);
    BroadcastUpdate(FALSE, -1, -1, UPD_POLAR_SCALE_CHANGED, reinterpret_cast<INT_PTR>(m_pCross.get()));
}

void CPFL_View_Polar::SetAmplitudeIndex(int nIndex)
{
    // The range test guards the table lookup below, and an unchanged index neither stores nor
    // broadcasts.
    if (nIndex < 0 || nIndex > 3 || nIndex == m_nAmplitudeIndex)
        return;
    m_nAmplitudeIndex = nIndex;
    m_nAmplitude = PolarAmplitudeTable[nIndex].nValue;
    StoreSetting("Setup_Polar_Amplitude", nIndex);
    BroadcastUpdate(FALSE, -1, -1, UPD_POLAR_SCALE_CHANGED, reinterpret_cast<INT_PTR>(m_pCross.get()));
}

void CPFL_View_Polar::SetFilterIndex(int nIndex)
{
    if (nIndex < 0 || nIndex > 2 || nIndex == m_nFilterIndex)
        return;
    m_nFilterIndex = nIndex;
    m_nFilter = PolarFilterTable[nIndex].nValue;
    // The index is stored, not the table's value, since ApplySetup reads it back as an index.
    // Reordering the table would change what stored settings mean.
    StoreSetting("Setup_Polar_Filter", nIndex);
    BroadcastUpdate(FALSE, -1, -1, UPD_POLAR_FILTER_CHANGED);
}

void CPFL_View_Polar::BindObjects()
{
    CPFL_View::BindObjects();
    if (m_pFrame != nullptr)
        m_pPultBar = m_pFrame->GetPolarPultBar();
    // Made once, so that binding again keeps the marks already placed.
    if (!m_pCross)
        m_pCross = std::make_unique<CCrossCursor>(2, this);
}

void CPFL_View_Polar::ApplySetup()
{
    CPFL_View::ApplySetup();
    // Without the devices set or a file, the angle and direction held so far stay in force.
    if (g_pMPA_SubDevicesSet != nullptr && m_pFileObject != nullptr) {
        const CString strType = m_pFileObject->GetSubDeviceType();
        m_nStartAngle = g_pMPA_SubDevicesSet->GetPolarStartAngle(strType);
        m_nDirection = g_pMPA_SubDevicesSet->GetPolarDirection(strType);
    }
    m_dStartAngle = m_nStartAngle * RadiansPerDegree;
    m_bManualScale = SettingIndex("Setup_Polar_AmplitudeScale", 2, 0);
    m_nAmplitudeIndex = SettingIndex("Setup_Polar_Amplitude", 4, PolarDefaultAmplitudeIndex);
    m_nAmplitude = PolarAmplitudeTable[m_nAmplitudeIndex].nValue;
    m_nFilterIndex = SettingIndex("Setup_Polar_Filter", 3, PolarDefaultFilterIndex);
    m_nFilter = PolarFilterTable[m_nFilterIndex].nValue;
    if (m_pPultBar != nullptr && g_pMPA_ParametersSet != nullptr)
        m_pPultBar->m_shown = g_pMPA_ParametersSet->GetParameterBool("Setup_Polar_PultBar");
}

// --- Drawing --------------------------------------------------------------------------

void CPFL_View_Polar::FillBackground(CDC* pDC)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(0, 0, m_rcPlot.right, m_rcPlot.bottom, IsRecall() ? kWhite : kBlack);
}

void CPFL_View_Polar::PaintBasePage(CDC* pDC)
{
    CPFL_View::OnDraw(pDC);
    if (pDC == nullptr)
        return;
    // Has to come before the fill and the grid: it sets the mapping and the m_rcPlot that both of
    // them use.
    if (pDC->IsPrinting())
        PreparePrinterPage(pDC);
    FillBackground(pDC);
    DrawPolarGrid(pDC, 0, 0, m_rcPlot.right, m_rcPlot.bottom);
    DrawExtras(pDC);
}

void CPFL_View_Polar::OnDraw(CDC* pDC)
{
    PaintBasePage(pDC);
}

// PaintBasePage calls this after the grid, so whatever an override draws lies on top of it.
void CPFL_View_Polar::DrawExtras(CDC*) {}
void CPFL_View_Polar::DrawRevolutions(CDC*, int) {}
void CPFL_View_Polar::ReservedPolarHook(INT_PTR, INT_PTR, INT_PTR, INT_PTR) {}

void CPFL_View_Polar::DrawAnalysisModules(CDC* pDC, int nStroke, int nPass)
{
    NotifyAnalysisModules(pDC, 0, 0, m_rcPlot.right, m_rcPlot.bottom, nStroke, nPass);
}

void CPFL_View_Polar::DrawPolarGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    if (pDC == nullptr)
        return;
    const BOOL bRecall = IsRecall();
    // Pen and brush live until the end of the method, where the old ones are selected back first;
    // a GDI object must not be destroyed while a device context holds it.
    CPen pen(PS_SOLID, 0, bRecall ? kBlack : kGrey);
    CBrush brush(bRecall ? kWhite : kBlack);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    const COLORREF crOldText = pDC->SetTextColor(bRecall ? kBlack : kGrey);
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->GetTextAlign();

    const CRect square = PlotSquare(nLeft, nTop, nRight, nBottom);
    const int nSide = square.Width();
    const int x0 = square.left;
    const int y0 = square.top;

    // The direction marks: the top-left one, mirrored to the other corners.
    const int nMask = DirectionMarkMask(m_nStartAngle, m_nDirection);
    // Mirrors about the square's middle: x0 becomes x0 + nSide and the reverse, so one set of
    // strokes serves the four corners.
    auto mark = [&](BOOL bRight, BOOL bBottom) {
        auto px = [&](int x) { return bRight ? 2 * x0 + nSide - x : x; };
        auto py = [&](int y) { return bBottom ? 2 * y0 + nSide - y : y; };
        const int w = nSide;
        const int h = nSide;
        // An arrow cuts the corner. With a side of 540 it runs from 90 pixels right of the corner
        // to 90 below it, and two short strokes form the head at the lower end.
        pDC->MoveTo(px(x0 + w / 6), py(y0));
        pDC->LineTo(px(x0), py(y0 + h / 6));
        pDC->LineTo(px(x0 + 6), py(y0 + h / 6 - h / 40));
        pDC->MoveTo(px(x0), py(y0 + h / 6));
        pDC->LineTo(px(x0 + h / 40), py(y0 + h / 6 - 6));
    };
    if ((nMask & 1) != 0)
        mark(FALSE, FALSE);
    if ((nMask & 2) != 0)
        mark(TRUE, FALSE);
    if ((nMask & 4) != 0)
        mark(FALSE, TRUE);
    if ((nMask & 8) != 0)
        mark(TRUE, TRUE);

    // From the outside in, because Ellipse fills with the brush and a larger ring drawn later
    // would wipe out the smaller ones. A side of 540 shrinks by 67 on each edge, giving widths of
    // 540, 406, 272 and 138.
    CRect ring = square;
    for (int i = 0; i < 4; ++i) {
        pDC->Ellipse(&ring);
        ring.DeflateRect(nSide / 8, nSide / 8);
    }
    const int cx = x0 + nSide / 2;
    const int cy = y0 + nSide / 2;
    // The axes follow the rings, whose filling would otherwise cover them.
    pDC->MoveTo(cx, square.top - 2);
    pDC->LineTo(cx, square.bottom + 2);
    pDC->MoveTo(square.left - 2, cy);
    pDC->LineTo(square.right + 2, cy);

    if (m_pPultBar != nullptr && m_pSignal != nullptr) {
        // Walks the same squares as the rings above, so a change to one loop's step has to be made
        // in the other.
        ring = square;
        for (int i = 0; i < 4; ++i) {
            const CString text = FormatRingValue(RingValue(i), FALSE);
            pDC->SetTextAlign(TA_RIGHT | TA_TOP);
            pDC->TextOut(ring.left - 2, cy, text);
            pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
            pDC->TextOut(cx - 2, ring.top, text);
            pDC->SetTextAlign(TA_RIGHT | TA_TOP);
            pDC->TextOut(cx - 2, ring.bottom, text);
            pDC->SetTextAlign(TA_LEFT | TA_TOP);
            pDC->TextOut(ring.right + 1, cy, text);
            ring.DeflateRect(nSide / 8, nSide / 8);
        }
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(cx, cy, FormatRingValue(RingValue(4), TRUE));
    }
    if (m_pSignal != nullptr) {
        CString strCaption;
        m_pSignal->FormatCaption(strCaption, TRUE, FALSE, TRUE);
        pDC->SetTextColor(m_pSignal->GetColorInWindow(m_nDocumentKind, 0));
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(3, 3, strCaption);
    }

    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Makes the page count in screen pixels, so the drawing code for the window works on paper
// unchanged. Without usable screen or page sizes, just the header is drawn and the mapping and
// m_rcPlot stay as they are.
void CPFL_View_Polar::PreparePrinterPage(CDC* pDC)
{
    const int nScreenWidth = DrawingState().nScreenWidth;
    const int nScreenHeight = DrawingState().nScreenHeight;
    const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
    const int nPageHeight = pDC->GetDeviceCaps(VERTRES);
    if (nScreenWidth <= 0 || nScreenHeight <= 0 || nPageWidth <= 0 || nPageHeight <= 0) {
        DrawPrintHeader(pDC);
        return;
    }
    // The isotropic mode scales both axes alike and so keeps the rings round. It needs the window
    // extent set before the viewport extent.
    pDC->SetMapMode(MM_ISOTROPIC);
    pDC->SetWindowExt(nScreenWidth, nScreenHeight);
    pDC->SetViewportExt(nPageWidth, nPageHeight);
    CPFL_Bar* pLeft = m_pFrame != nullptr ? m_pFrame->GetXYplotAxisYLeftBar() : nullptr;
    CPFL_Bar* pRight = m_pFrame != nullptr ? m_pFrame->GetXYplotAxisYRightBar() : nullptr;
    const int nLeftWidth = CPFL_Bar::ShownBarWidth(pLeft);
    // The plot area gives up the width of the axis bars that are shown and 106 units of height.
    m_rcPlot.SetRect(0, 0, nScreenWidth - nLeftWidth - CPFL_Bar::ShownBarWidth(pRight), nScreenHeight - 106);
    DrawPrintHeader(pDC);
    const double s = 3.0 * std::min(static_cast<double>(nPageWidth) / nScreenWidth,
                                    static_cast<double>(nPageHeight) / nScreenHeight);
    // The origin moves after the header is drawn, so the shift applies to the plot and not to the
    // header.
    pDC->SetViewportOrg(static_cast<int>((nLeftWidth - 2) * s), static_cast<int>(86 * s));
}

// Null unless at least one mark is placed, which lets the pane tell that there is nothing to
// measure.
CObject* CPFL_View_Polar::CrossCursorToken() const
{
    // The pane carries the cursor as a pointer it never reads through.
    return m_pCross && m_pCross->CountPlaced() > 0 ? reinterpret_cast<CObject*>(m_pCross.get()) : nullptr;
}

// --- Messages -------------------------------------------------------------------------

void CPFL_View_Polar::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                  INT_PTR nValue5)
{
    CPFL_View::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    switch (nCode) {
    case UPD_POLAR_SELECTED:
    case UPD_POLAR_SCALE_CHANGED:
    case UPD_POLAR_FILTER_CHANGED:
        // The broadcast may arrive before the window exists. The FALSE skips erasing, as painting
        // fills the background itself.
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    default:
        break;
    }
}

void CPFL_View_Polar::OnPageMouseMove(UINT nFlags, CPoint point)
{
    CChildFrameHost* pHost = CChildFrameHost::Get();
    CWnd* pMain = pHost != nullptr ? pHost->GetMainFrameWnd() : nullptr;
    // Moves are ignored while another window is in front, so the page does not take the capture
    // from it.
    if (pMain != nullptr && ::GetForegroundWindow() != pMain->GetSafeHwnd())
        return;
    // The page may hold the capture and so receive moves made over the frame's bars. A pressed
    // button is ended as if released here, and the capture is let go so that the bars get the
    // mouse.
    if (pHost != nullptr && pHost->IsCursorOverMainFrameBars()) {
        if (m_bButtonDown)
            OnPageLButtonUp(nFlags, point);
        pHost->UpdateAllBars(UPD_BAR_MOUSE_RELEASED);
        ::ReleaseCapture();
        return;
    }
    if (IsRecall()) {
        CPropertiesPaneLink* pPane = GetPropertiesPane();
        CMainFrameAccess* pAccess = CMainFrameAccess::Get();
        // The capture is taken on moves inside the plot so that the first move outside still
        // arrives and can clear the hover values.
        if (pAccess != nullptr && m_pFrame != nullptr && pAccess->GetActiveChildFrame() == m_pFrame)
            SetCapture();
        if (!m_rcPlot.PtInRect(point)) {
            // A pressed button keeps the capture, so a drag of the cursor survives leaving the
            // plot.
            if (!m_bButtonDown)
                ::ReleaseCapture();
            if (pPane != nullptr)
                pPane->ClearHover();
            return;
        }
        if (pPane != nullptr)
            pPane->UpdateCursorValues(point.x, point.y);
        if (m_pCross && m_pCross->MoveTo(-1, point.x, point.y) && pPane != nullptr)
            pPane->UpdateMeasuredValues(CrossCursorToken());
        // Windows sends no WM_SETCURSOR while the mouse is captured, so the cursor shape is set by
        // hand.
        OnPageSetCursor(this, 0, WM_MOUSEMOVE);
    }
    TrackMouseOverBars(nFlags, point.x, point.y);
}

BOOL CPFL_View_Polar::OnPageMouseWheel(UINT, short, CPoint)
{
    Default();
    return TRUE;
}

void CPFL_View_Polar::OnPageKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CPFL_View_Polar::OnPageLButtonUp(UINT, CPoint)
{
    Default();
    ::ReleaseCapture();
    m_bButtonDown = FALSE;
    // When a mark was being dragged, the focus goes back to the pult bar if that has a window.
    if (IsRecall() && m_pCross && m_pCross->EndMove())
        if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
            m_pPultBar->SetFocus();
}

void CPFL_View_Polar::OnPageLButtonDown(UINT, CPoint point)
{
    Default();
    // The focus does not stay here: OnPageSetFocus hands it on to the pult bar when that has a
    // window.
    SetFocus();
    SetCapture();
    m_bButtonDown = TRUE;
    if (IsRecall() && m_pCross)
        m_pCross->BeginMove(point.x, point.y, TRUE);
}

void CPFL_View_Polar::OnPageRButtonDown(UINT, CPoint point)
{
    // When RemovePlaced answers TRUE the click is used up and no menu opens.
    if (IsRecall() && CPageCrossCursorMouse::RemovePlaced(m_pCross.get(), GetPropertiesPane()))
        return;
    CPoint screen = point;
    // ShowContextMenu expects screen coordinates, while the message gives them relative to the
    // page.
    ClientToScreen(&screen);
    ShowContextMenu(screen);
    Default();
}

BOOL CPFL_View_Polar::OnPageSetCursor(CWnd*, UINT, UINT)
{
    // TRUE here and below marks the message as handled, so the default cursor does not replace the
    // one chosen.
    if (!m_bInitialised)
        return TRUE;
    CPageCrossCursorMouse::SetCursorAt(m_pCross.get(), CPageCrossCursorMouse::CursorIn(*this),
                                       CrossingCursorId, VerticalCursorId, HorizontalCursorId);
    return TRUE;
}

void CPFL_View_Polar::OnPageLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CPFL_View_Polar::OnPageSetFocus(CWnd*)
{
    Default();
    if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
        m_pPultBar->SetFocus();
}

// --- Commands -------------------------------------------------------------------------

void CPFL_View_Polar::OnScaleMode(UINT nId)
{
    SetManualScale(nId == ID_POLAR_MANUAL_SCALE);
}

void CPFL_View_Polar::OnUpdateScaleMode(CCmdUI* pCmdUI)
{
    // Both items share this test: in automatic mode the manual item compares FALSE with TRUE and
    // stays clear, and the automatic item compares FALSE with FALSE and is checked.
    pCmdUI->SetCheck((pCmdUI->m_nID == ID_POLAR_MANUAL_SCALE) == (m_bManualScale != FALSE));
}

void CPFL_View_Polar::OnAmplitude(UINT nId)
{
    // The ids run against the index: ID_POLAR_AMPLITUDE_1 gives 0 and the id three below it gives
    // 3. They have to stay consecutive; an index past 3 is refused by SetAmplitudeIndex.
    SetAmplitudeIndex(static_cast<int>(ID_POLAR_AMPLITUDE_1 - nId));
}

void CPFL_View_Polar::OnUpdateAmplitude(CCmdUI* pCmdUI)
{
    // The amplitude enters the manual scale alone, so its items are grey in automatic mode.
    pCmdUI->Enable(m_bManualScale);
    pCmdUI->SetCheck(static_cast<int>(ID_POLAR_AMPLITUDE_1 - pCmdUI->m_nID) == m_nAmplitudeIndex);
}

void CPFL_View_Polar::OnFilter(UINT nId)
{
    // Counts down like the amplitudes: ID_POLAR_FILTER_OFF is index 0 of the filter table.
    SetFilterIndex(static_cast<int>(ID_POLAR_FILTER_OFF - nId));
}

void CPFL_View_Polar::OnUpdateFilter(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(static_cast<int>(ID_POLAR_FILTER_OFF - pCmdUI->m_nID) == m_nFilterIndex);
}

void CPFL_View_Polar::OnPolarSetup()
{
    OpenSetup(SetupPage);
}

void CPFL_View_Polar::OnUpdatePolarSetup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

// The mapped handlers hold no logic and pass their arguments on. OnPageMouseMove calls two of the
// OnPage methods directly, so behaviour belongs there and not here.
void CPFL_View_Polar::OnMouseMove(UINT nFlags, CPoint point) { OnPageMouseMove(nFlags, point); }
BOOL CPFL_View_Polar::OnMouseWheel(UINT nFlags, short zDelta, CPoint point) { return OnPageMouseWheel(nFlags, zDelta, point); }
void CPFL_View_Polar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { OnPageKeyDown(nChar, nRepCnt, nFlags); }
void CPFL_View_Polar::OnLButtonUp(UINT nFlags, CPoint point) { OnPageLButtonUp(nFlags, point); }
void CPFL_View_Polar::OnLButtonDown(UINT nFlags, CPoint point) { OnPageLButtonDown(nFlags, point); }
void CPFL_View_Polar::OnRButtonDown(UINT nFlags, CPoint point) { OnPageRButtonDown(nFlags, point); }
BOOL CPFL_View_Polar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return OnPageSetCursor(pWnd, nHitTest, message); }
void CPFL_View_Polar::OnLButtonDblClk(UINT nFlags, CPoint point) { OnPageLButtonDblClk(nFlags, point); }
void CPFL_View_Polar::OnSetFocus(CWnd* pOldWnd) { OnPageSetFocus(pOldWnd); }

// Keeps a signal that is already chosen. TRUE means this call set m_pSignal, FALSE that nothing
// changed: one was chosen before, no file is bound, or no signal has m_bPolarValid.
BOOL CPFL_View_Polar::ChooseFirstPolarSignal()
{
    if (m_pSignal != nullptr || m_pFileObject == nullptr)
        return FALSE;
    const CMOID signals(CMOPFL_Signal::TypeId, 0);
    // Each search resumes behind the signal found last, and the first valid one in the file's
    // order wins.
    for (CMorvexObj* p = m_pFileObject->NextDescendant(&signals, -1, nullptr); p != nullptr;
         p = m_pFileObject->NextDescendant(&signals, -1, p))
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(p); pSignal != nullptr && pSignal->m_bPolarValid) {
            m_pSignal = pSignal;
            return TRUE;
        }
    return FALSE;
}
