/*
 * Measures how the two legs share a stroke seen through a single force input: each leg's part of
 * the force, and the angle and time to its force peak. CMOPAM_BikeHalves::Step cuts the samples
 * into strokes and halves and calls hooks in a fixed order: window edge, stroke end, boundary or
 * half stroke, the sample, then the commit. The middle classes gather sums or the peak, and their
 * per-stroke and session children turn these into m_dCurrentValue. In time mode a stroke end only
 * prepares a value, which OnWindowFlags publishes at the window end.
 */
#include "session/analysis/CMOPAM_Balance.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"
#include "session/analysis/PAMStrokeSums.h"

#include <algorithm>
#include <cmath>

namespace {

// The sub-devices some members treat apart: model A follows the stroke
// validity window everywhere, model B is exempt from it in most members.
constexpr int kSubDeviceA = 3;
constexpr int kSubDeviceB = 28;

// Below every force a leg can peak at.
constexpr double kNoPeak = -10000.0;

// Passed as nStroke to DrawOnView to ask for the running value. Any other negative number asks for
// the session average.
constexpr int kCurrentStroke = -10000;
constexpr double kRadiansPerDegree = 0.017453292519943295;

} // namespace

// The shared bases carry run-time type information only. The concrete members below can also be
// created from their class at run time, which needs their default constructors.
IMPLEMENT_DYNAMIC(CMOPAM_BikeHalves, CMOPAM)
IMPLEMENT_DYNAMIC(CMOPAM_BikeLegShare, CMOPAM_BikeHalves)
IMPLEMENT_DYNAMIC(CMOPAM_BikeLegSharePerStroke, CMOPAM_BikeLegShare)
IMPLEMENT_DYNAMIC(CMOPAM_BikeLegShareSession, CMOPAM_BikeLegShare)
IMPLEMENT_DYNAMIC(CMOPAM_BikeLegPeak, CMOPAM_BikeHalves)
IMPLEMENT_DYNAMIC(CMOPAM_BikeLegAnglePerStroke, CMOPAM_BikeLegPeak)
IMPLEMENT_DYNAMIC(CMOPAM_BikeLegAngleSession, CMOPAM_BikeLegPeak)
IMPLEMENT_DYNAMIC(CMOPAM_BikeLegTimePerStroke, CMOPAM_BikeLegPeak)
IMPLEMENT_DYNAMIC(CMOPAM_BikeLegTimeSession, CMOPAM_BikeLegPeak)

IMPLEMENT_DYNCREATE(CMOPAM_LeftPercentBike, CMOPAM_BikeLegSharePerStroke)
IMPLEMENT_DYNCREATE(CMOPAM_LeftPercentTotalBike, CMOPAM_BikeLegShareSession)
IMPLEMENT_DYNCREATE(CMOPAM_RightPercentBike, CMOPAM_BikeLegSharePerStroke)
IMPLEMENT_DYNCREATE(CMOPAM_RightPercentTotalBike, CMOPAM_BikeLegShareSession)
IMPLEMENT_DYNCREATE(CMOPAM_LeftTimeToForcePeakBike, CMOPAM_BikeLegTimePerStroke)
IMPLEMENT_DYNCREATE(CMOPAM_LeftTimeToForcePeakTotalBike, CMOPAM_BikeLegTimeSession)
IMPLEMENT_DYNCREATE(CMOPAM_RightTimeToForcePeakBike, CMOPAM_BikeLegTimePerStroke)
IMPLEMENT_DYNCREATE(CMOPAM_RightTimeToForcePeakTotalBike, CMOPAM_BikeLegTimeSession)
IMPLEMENT_DYNCREATE(CMOPAM_LeftAngleToForcePeakBike, CMOPAM_BikeLegAnglePerStroke)
IMPLEMENT_DYNCREATE(CMOPAM_LeftAngleToForcePeakTotalBike, CMOPAM_BikeLegAngleSession)
IMPLEMENT_DYNCREATE(CMOPAM_RightAngleToForcePeakBike, CMOPAM_BikeLegAnglePerStroke)
IMPLEMENT_DYNCREATE(CMOPAM_RightAngleToForcePeakTotalBike, CMOPAM_BikeLegAngleSession)

// --- CMOPAM_BikeHalves ---------------------------------------------------------------

CMOPAM_BikeHalves::CMOPAM_BikeHalves(int nTypeId, BOOL bRightLeg)
    : CMOPAM(nTypeId, AM_UPDATE_STROKE, 1), m_bRightLeg(bRightLeg)
{
}

// The container lookup reads the input indices and the helper's container array, so BindContext
// has to come first; without it the containers stay null.
void CMOPAM_BikeHalves::BindInputs(CInitValues* pInitValues)
{
    CMOPAM::BindInputs(pInitValues);
    BindInputContainers();
}

// OnSample compares every force with this margin, so it has to be loaded before the first step.
void CMOPAM_BikeHalves::LoadDeviceConstant()
{
    m_dForceMargin = LoadForceMargin();
}

// The boundary sample belongs to the stroke it opens: the old stroke is evaluated and cleared
// before that sample is counted. Boundaries at samples 0 and 100 therefore give m_nAllSamples =
// 100 at the second one, covering samples 0 to 99.
void CMOPAM_BikeHalves::Step()
{
    const int nFlags = DetectorFlags();
    // Most samples carry no flag: nothing but the sample to count.
    if (nFlags == 0) {
        ++m_nAllSamples;
        OnSample(InputValue(0));
        return;
    }
    // Runs before the stroke end, so a stroke that ends on the same sample as a window counts in
    // the next window. The closing window is published without it.
    if (IsTimeMode() && PAMFlags::IsWindowEdge(nFlags))
        OnWindowFlags(nFlags);
    if (PAMFlags::IsBoundary(nFlags)) {
        // A restart begins a stroke without evaluating the one before.
        if (PAMFlags::IsStrokeEnd(nFlags))
            OnStrokeEnd();
        // Cleared only after OnStrokeEnd, which still needs the finished stroke's count and sums.
        m_bSecondHalf = FALSE;
        m_nAllSamples = 0;
        OnStrokeBoundary();
    } else if (PAMFlags::IsHalfStroke(nFlags)) {
        // Reached only when the sample is no boundary: a boundary wins over a half-stroke flag on
        // the same sample.
        m_bSecondHalf = TRUE;
        OnHalfStroke();
    }
    ++m_nAllSamples;
    OnSample(InputValue(0));
    // Comes last so that the value set by OnStrokeEnd or OnWindowFlags on this sample is the one
    // stored.
    if (CommitDue())
        CommitStroke();
}

// Subclasses clear their own state and then call up the chain, which ends in CMOPAM::Reset
// invalidating the results.
void CMOPAM_BikeHalves::Reset()
{
    m_bSecondHalf = FALSE;
    m_nAllSamples = 0;
    CMOPAM::Reset();
}

// The hooks do nothing here, so a subclass overrides only the moments it needs.
void CMOPAM_BikeHalves::OnWindowFlags(int) {}
void CMOPAM_BikeHalves::OnStrokeEnd() {}
void CMOPAM_BikeHalves::OnStrokeBoundary() {}
void CMOPAM_BikeHalves::OnHalfStroke() {}
void CMOPAM_BikeHalves::OnSample(double) {}

// --- Shares ------------------------------------------------------------------------

void CMOPAM_BikeLegShare::Reset()
{
    m_dStrokeSum = m_dLegSum = 0.0;
    m_nCounting = m_nLegCounting = 0;
    CMOPAM_BikeHalves::Reset();
}

// The sums cover one stroke only. OnStrokeEnd has already read them when Step gets here, and a
// restart drops them unread.
void CMOPAM_BikeLegShare::OnStrokeBoundary()
{
    m_dStrokeSum = m_dLegSum = 0.0;
    m_nCounting = m_nLegCounting = 0;
}

// Samples below the margin enter neither sum, so the share compares counted force only. A force
// equal to the margin counts, unlike in the peak search of CMOPAM_BikeLegPeak.
void CMOPAM_BikeLegShare::OnSample(double dForce)
{
    if (!PAMRules::CountsAsForce(dForce, m_dForceMargin))
        return;
    m_dStrokeSum += dForce;
    ++m_nCounting;
    if (InOwnLeg()) {
        m_dLegSum += dForce;
        ++m_nLegCounting;
    }
}

void CMOPAM_BikeLegSharePerStroke::Reset()
{
    m_dWindowLegSum = m_dWindowStrokeSum = m_dWindowShareSum = 0.0;
    m_nWindowCount = 0;
    m_dWindowValue = AMNoValue();
    CMOPAM_BikeLegShare::Reset();
}

// Only a window end publishes, but every window edge clears. The value goes back to none as well,
// so a window in which no stroke ends commits an invalid entry instead of repeating the last one.
void CMOPAM_BikeLegSharePerStroke::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dWindowValue;
    m_dWindowValue = AMNoValue();
    m_dWindowLegSum = m_dWindowStrokeSum = m_dWindowShareSum = 0.0;
    m_nWindowCount = 0;
}

void CMOPAM_BikeLegSharePerStroke::OnStrokeEnd()
{
    if (IsSubDevice(kSubDeviceB)) {
        // No validity test: a stroke without force gives a value that is
        // not finite, which counts as none.
        if (!IsTimeMode()) {
            m_dCurrentValue = 100.0 * m_dLegSum / m_dStrokeSum;
            return;
        }
        // Here the window pools force. Strokes of 400 out of 1000 and 300 out of 500 give 700 /
        // 1500 = 46.7 percent, so a stronger stroke weighs more.
        m_dWindowLegSum += m_dLegSum;
        m_dWindowStrokeSum += m_dStrokeSum;
        m_dWindowValue = 100.0 * m_dWindowLegSum / m_dWindowStrokeSum;
        return;
    }
    // The sum test keeps the divisions below away from zero when no sample reached the margin.
    const BOOL bCounts = IsValidStroke() && m_dStrokeSum > 0.0;
    if (!IsTimeMode()) {
        m_dCurrentValue = bCounts ? 100.0 * m_dLegSum / m_dStrokeSum : AMNoValue();
        return;
    }
    // Here the window averages the shares, so each stroke weighs the same: 40 and 60 percent give
    // 50 whatever their forces. A rejected stroke leaves the mean alone.
    if (bCounts) {
        ++m_nWindowCount;
        m_dWindowShareSum += 100.0 * m_dLegSum / m_dStrokeSum;
    }
    m_dWindowValue = m_nWindowCount > 0 ? m_dWindowShareSum / m_nWindowCount : AMNoValue();
}

void CMOPAM_BikeLegShareSession::Reset()
{
    m_dSessionLegSum = m_dSessionStrokeSum = m_dSessionWeightedShares = 0.0;
    m_nSessionCounting = 0;
    m_dSessionValue = AMNoValue();
    CMOPAM_BikeLegShare::Reset();
}

// Nothing is cleared here, so a window without an accepted stroke repeats the session value
// reached so far.
void CMOPAM_BikeLegShareSession::OnWindowFlags(int nFlags)
{
    // The session sums run on across the windows.
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dSessionValue;
}

void CMOPAM_BikeLegShareSession::OnStrokeEnd()
{
    if (IsSubDevice(kSubDeviceB)) {
        m_dSessionLegSum += m_dLegSum;
        m_dSessionStrokeSum += m_dStrokeSum;
        m_dSessionValue = 100.0 * m_dSessionLegSum / m_dSessionStrokeSum;
    } else if (IsValidStroke() && m_dStrokeSum > 0.0) {
        // Each stroke's share weighted by its counting samples.
        m_nSessionCounting += m_nCounting;
        // A share of 0.4 over 100 counting samples and one of 0.6 over 50 give (40 + 30) / 150, or
        // 46.7 percent, where a plain mean would give 50.
        m_dSessionWeightedShares += m_dLegSum / m_dStrokeSum * m_nCounting;
        m_dSessionValue =
            m_nSessionCounting > 0 ? 100.0 * m_dSessionWeightedShares / m_nSessionCounting : AMNoValue();
    }
    // Runs for rejected strokes too: they commit the unchanged session value and so keep their
    // place in the list.
    if (!IsTimeMode())
        m_dCurrentValue = m_dSessionValue;
}

// --- Force peak of the leg ---------------------------------------------------------

CMOPAM_BikeLegPeak::CMOPAM_BikeLegPeak(int nTypeId, BOOL bRightLeg, BOOL bResetsPeakIndex)
    : CMOPAM_BikeHalves(nTypeId, bRightLeg), m_bResetsPeakIndex(bResetsPeakIndex)
{
}

// The peak starts from 0 here and drops to kNoPeak at the first RestartLeg.
void CMOPAM_BikeLegPeak::Reset()
{
    m_nLegSamples = 0;
    m_nPeakIndex = 0;
    m_dPeakForce = 0.0;
    CMOPAM_BikeHalves::Reset();
}

// m_nPeakIndex is deliberately not part of this restart; whether it is cleared depends on
// m_bResetsPeakIndex.
void CMOPAM_BikeLegPeak::RestartLeg()
{
    m_nLegSamples = 0;
    m_dPeakForce = kNoPeak;
}

void CMOPAM_BikeLegPeak::OnStrokeBoundary()
{
    // The right leg keeps its count until its half begins, so a revolution
    // without a half stroke measures against the previous right half.
    if (!m_bRightLeg)
        RestartLeg();
    // The angle classes pass TRUE, so a stroke with no force above the margin has its peak at
    // index 0. The time classes pass FALSE and keep the index of the last peak found.
    if (m_bResetsPeakIndex)
        m_nPeakIndex = 0;
}

void CMOPAM_BikeLegPeak::OnHalfStroke()
{
    if (m_bRightLeg)
        RestartLeg();
}

// The index is taken before the count goes up, so it starts from 0, and equal forces keep the
// earlier sample. With margin 5, the forces 10, 30, 30, 20 give index 1 and 4 leg samples. Samples
// below the margin are counted as well, since the count stands for the length of the leg's half.
void CMOPAM_BikeLegPeak::OnSample(double dForce)
{
    if (!InOwnLeg())
        return;
    if (dForce > m_dForceMargin && dForce > m_dPeakForce) {
        m_nPeakIndex = m_nLegSamples;
        m_dPeakForce = dForce;
    }
    ++m_nLegSamples;
}

// --- Angle per stroke --------------------------------------------------------------

CMOPAM_BikeLegAnglePerStroke::CMOPAM_BikeLegAnglePerStroke(int nTypeId, BOOL bRightLeg)
    : CMOPAM_BikeLegPeak(nTypeId, bRightLeg, TRUE)
{
    // Index 5 belongs to PAM_VIEW_POLAR, the one view DrawOnView accepts.
    m_viewFlags[5] = TRUE;  // the polar view only
}

void CMOPAM_BikeLegAnglePerStroke::Reset()
{
    m_dWindowSum = 0.0;
    m_nWindowCount = 0;
    m_dWindowValue = AMNoValue();
    CMOPAM_BikeLegPeak::Reset();
}

// Every window edge starts a fresh mean, and a window without an accepted stroke commits no value.
void CMOPAM_BikeLegAnglePerStroke::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dWindowValue;
    m_dWindowValue = AMNoValue();
    m_dWindowSum = 0.0;
    m_nWindowCount = 0;
}

void CMOPAM_BikeLegAnglePerStroke::OnStrokeEnd()
{
    // kSubDeviceB skips the validity test but, like the others, needs at least one sample of the
    // leg, because an angle is a position within the leg's samples.
    const BOOL bAccepted = (IsSubDevice(kSubDeviceB) || IsValidStroke()) && m_nLegSamples >= 1;
    if (!IsTimeMode()) {
        m_dCurrentValue = bAccepted ? PeakAngle() : AMNoValue();
        return;
    }
    if (bAccepted) {
        m_dWindowSum += PeakAngle();
        ++m_nWindowCount;
        // Each accepted stroke weighs the same: 80 and 90 degrees give 85. Rejected strokes leave
        // the window value standing.
        m_dWindowValue = m_dWindowSum / m_nWindowCount;
    }
}

// The caller draws in two passes: pass 1 fills the coloured band and writes the label, pass 2
// draws the outline sector. Any other pass draws nothing.
void CMOPAM_BikeLegAnglePerStroke::DrawOnView(ULONGLONG nWindowType, ULONGLONG nViewType, CDC* pDC,
                                              const CRect& rcClient, int nStroke, int nPass)
{
    if (nViewType != PAM_VIEW_POLAR || pDC == nullptr)
        return;
    const int w = rcClient.right - rcClient.left;
    const int h = rcClient.bottom - rcClient.top;
    const int d = std::min(h - 10, w - 10);
    // In single precision: 290 × 0.9 must give 261, not 260.99.
    const int R = static_cast<int>(static_cast<float>(d) * 0.9F);
    // A client area of 400 by 300 gives d = 290 and R = 261, so the band runs from radius 130 to
    // 136 and the label sits at 170.
    const int nInner = R / 2;
    const int nOuter = R / 2 + 6;
    const int nLabel = R / 2 + 40;

    const char* pszLegFormat = m_bRightLeg ? "Right leg: %s\xC2\xB0" : "Left leg: %s\xC2\xB0";
    double dValue;
    CString lines[3];
    if (nStroke >= 0 || nStroke == kCurrentStroke) {
        if (nStroke == kCurrentStroke) {
            dValue = m_dCurrentValue;
        } else {
            // A stored stroke can only come from the module, so asking for one without a module
            // throws. nStroke counts from 0 here, unlike the stroke numbers of the maximum and
            // minimum.
            if (m_pModule == nullptr)
                AfxThrowInvalidArgException();
            dValue = m_pModule->GetValues().GetAt(nStroke);
        }
        lines[0] = "Angle to force peak";
        CString strValue;
        FormatValue(strValue, dValue);
        lines[1].Format(pszLegFormat, strValue.GetString());
    } else {
        dValue = m_dAverage;
        lines[0] = "Average angle to force";
        lines[1] = "peak in whole session";
        CString strValue;
        FormatValue(strValue, dValue);
        lines[2].Format(pszLegFormat, strValue.GetString());
    }
    // Nothing is drawn for a missing value or an angle of 0 or less, as there is no arc to show.
    if (!AMHasValue(dValue) || dValue <= 0.0)
        return;
    if (nPass != 1 && nPass != 2)
        return;

    const int cx = w / 2;
    const int cy = h / 2;
    // The right leg's arcs sit one pixel higher; its band still starts and
    // its label still hangs at the centre itself.
    const int ax = cx;
    const int ay = m_bRightLeg ? cy - 1 : cy;
    // AngleArc measures counterclockwise from the right-hand direction. The left leg starts at the
    // top (90) and sweeps down the left side; the right leg starts at the bottom (270) and sweeps
    // up the right side.
    const float fStart = m_bRightLeg ? 270.0F : 90.0F;
    const float fSweep = static_cast<float>(dValue);

    // In other window types the device context keeps the pen and text colour the caller selected.
    const BOOL bOwnColours = nWindowType == WNDTYPE_PFL_MONITOR || nWindowType == WNDTYPE_PFL_RECALL;
    const COLORREF crInk = nWindowType == WNDTYPE_PFL_MONITOR ? RGB(255, 255, 255) : RGB(0, 0, 0);
    CPen pen;
    CPen* pOldPen = nullptr;
    if (bOwnColours) {
        pen.CreatePen(PS_SOLID, 1, crInk);
        pOldPen = pDC->SelectObject(&pen);
    }

    if (nPass == 2) {
        // AngleArc joins the current position to the start of its arc, so moving to the centre
        // first draws the opening radius and LineTo the closing one.
        pDC->MoveTo(ax, ay);
        pDC->AngleArc(ax, ay, nOuter, fStart, fSweep);
        pDC->LineTo(ax, ay);
    } else {
        CBrush brush;
        brush.CreateSolidBrush(static_cast<COLORREF>(m_pModule != nullptr ? m_pModule->m_nColor : 0));
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->MoveTo(cx, cy);
        pDC->BeginPath();
        pDC->AngleArc(ax, ay, nInner, fStart, fSweep);
        // The outer arc runs back with a negative sweep, so the outline goes out along the inner
        // arc and returns along the outer one, enclosing the band.
        pDC->AngleArc(ax, ay, nOuter, fStart + fSweep, -fSweep);
        pDC->EndPath();
        pDC->StrokeAndFillPath();

        pDC->SetBkMode(TRANSPARENT);
        if (bOwnColours)
            pDC->SetTextColor(crInk);
        // Text grows away from the circle: to the right for the right leg, to the left for the
        // left leg.
        pDC->SetTextAlign((m_bRightLeg ? TA_LEFT : TA_RIGHT) | TA_TOP);
        const double a = dValue * kRadiansPerDegree;
        const int dx = static_cast<int>(nLabel * std::sin(a));
        const int dy = static_cast<int>(nLabel * std::cos(a));
        // The offsets follow the arc's end. At 90 degrees with radius 170 the left label hangs at
        // cx - 170 and the right one at cx + 170, both level with the centre.
        const int x = m_bRightLeg ? cx + dx : cx - dx;
        const int y = m_bRightLeg ? cy + dy : cy - dy;
        for (int i = 0; i < 3; ++i)
            pDC->TextOut(x, y - 12 + 12 * i, lines[i]);
        // The brush has to leave the device context before it is destroyed at the end of this
        // block; the same holds for the pen below.
        pDC->SelectObject(pOldBrush);
    }
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
}

// --- Angle over the session --------------------------------------------------------

CMOPAM_BikeLegAngleSession::CMOPAM_BikeLegAngleSession(int nTypeId, BOOL bRightLeg)
    : CMOPAM_BikeLegPeak(nTypeId, bRightLeg, TRUE)
{
}

void CMOPAM_BikeLegAngleSession::Reset()
{
    m_dIndexSum = m_dLegSum = 0.0;
    m_dSessionValue = AMNoValue();
    CMOPAM_BikeLegPeak::Reset();
}

// The sums restart with the first window, which drops strokes that ended before it. Later windows
// keep adding, and each window end publishes the session value.
void CMOPAM_BikeLegAngleSession::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsFirstWindow(nFlags))
        m_dIndexSum = m_dLegSum = 0.0;
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dSessionValue;
}

// A rejected stroke changes nothing, so outside time mode it commits the earlier session value
// again.
void CMOPAM_BikeLegAngleSession::OnStrokeEnd()
{
    const BOOL bAccepted = (IsSubDevice(kSubDeviceB) || IsValidStroke()) && m_nLegSamples >= 1;
    if (!bAccepted)
        return;
    m_dIndexSum += 180.0 * m_nPeakIndex;
    m_dLegSum += m_nLegSamples;
    // Weights each stroke by its leg samples. Index 20 of 50 (72 degrees) and index 30 of 100 (54
    // degrees) give (3600 + 5400) / 150 = 60 degrees, not the plain mean of 63.
    m_dSessionValue = m_dIndexSum / m_dLegSum;
    if (!IsTimeMode())
        m_dCurrentValue = m_dSessionValue;
}

// --- Time per stroke ---------------------------------------------------------------

CMOPAM_BikeLegTimePerStroke::CMOPAM_BikeLegTimePerStroke(int nTypeId, BOOL bRightLeg)
    : CMOPAM_BikeLegPeak(nTypeId, bRightLeg, FALSE)
{
}

void CMOPAM_BikeLegTimePerStroke::Reset()
{
    m_dWindowIndexSum = 0.0;
    m_nWindowCount = 0;
    m_dWindowValue = AMNoValue();
    CMOPAM_BikeLegPeak::Reset();
}

void CMOPAM_BikeLegTimePerStroke::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dWindowValue;
    m_dWindowValue = AMNoValue();
    m_dWindowIndexSum = 0.0;
    m_nWindowCount = 0;
}

void CMOPAM_BikeLegTimePerStroke::OnStrokeEnd()
{
    // Unlike for the angle, no leg sample is required.
    const BOOL bAccepted = IsSubDevice(kSubDeviceB) || IsValidStroke();
    if (!IsTimeMode()) {
        m_dCurrentValue = bAccepted ? PeakTime() : AMNoValue();
        return;
    }
    if (bAccepted) {
        m_dWindowIndexSum += m_nPeakIndex;
        ++m_nWindowCount;
        // The mean index is turned into milliseconds at the end: indices 20 and 30 at a time step
        // of 0.005 s give 25 × 0.005 × 1000 = 125 ms.
        m_dWindowValue = m_dWindowIndexSum / m_nWindowCount * GetTimeStep() * 1000.0;
    }
}

// --- Time over the session ---------------------------------------------------------

CMOPAM_BikeLegTimeSession::CMOPAM_BikeLegTimeSession(int nTypeId, BOOL bRightLeg)
    : CMOPAM_BikeLegPeak(nTypeId, bRightLeg, FALSE)
{
}

void CMOPAM_BikeLegTimeSession::Reset()
{
    m_dTimeSum = 0.0;
    m_nCount = 0;
    m_dSessionValue = AMNoValue();
    CMOPAM_BikeLegPeak::Reset();
}

// Only the first window clears the sums; the session value itself stays until the next accepted
// stroke replaces it.
void CMOPAM_BikeLegTimeSession::OnWindowFlags(int nFlags)
{
    if (PAMFlags::IsFirstWindow(nFlags)) {
        m_dTimeSum = 0.0;
        m_nCount = 0;
    }
    if (PAMFlags::IsWindowEnd(nFlags))
        m_dCurrentValue = m_dSessionValue;
}

// The order of the tests decides. kSubDeviceA needs a valid stroke in both modes. For the rest,
// time mode tests the right leg only, kSubDeviceB included, and stroke mode exempts kSubDeviceB
// alone.
BOOL CMOPAM_BikeLegTimeSession::AcceptsStroke() const
{
    if (IsSubDevice(kSubDeviceA))
        return IsValidStroke();
    if (IsTimeMode())
        return m_bRightLeg ? IsValidStroke() : TRUE;
    return IsSubDevice(kSubDeviceB) || IsValidStroke();
}

void CMOPAM_BikeLegTimeSession::OnStrokeEnd()
{
    if (AcceptsStroke()) {
        m_dTimeSum += PeakTime();
        ++m_nCount;
        // A plain mean over accepted strokes: 100 ms and 140 ms give 120 ms, however long each
        // stroke was.
        m_dSessionValue = m_dTimeSum / m_nCount;
    }
    if (!IsTimeMode())
        m_dCurrentValue = m_dSessionValue;
}

// --- The members ---------------------------------------------------------------------

CMOPAM_LeftPercentBike::CMOPAM_LeftPercentBike() : CMOPAM_BikeLegSharePerStroke(TypeId, FALSE) {}
// In these constructors FALSE selects the left leg and TRUE the right; the calculation lives
// entirely in the base classes.
CMOPAM_LeftPercentTotalBike::CMOPAM_LeftPercentTotalBike() : CMOPAM_BikeLegShareSession(TypeId, FALSE) {}
CMOPAM_RightPercentBike::CMOPAM_RightPercentBike() : CMOPAM_BikeLegSharePerStroke(TypeId, TRUE) {}
CMOPAM_RightPercentTotalBike::CMOPAM_RightPercentTotalBike() : CMOPAM_BikeLegShareSession(TypeId, TRUE) {}
CMOPAM_LeftTimeToForcePeakBike::CMOPAM_LeftTimeToForcePeakBike() : CMOPAM_BikeLegTimePerStroke(TypeId, FALSE) {}
CMOPAM_LeftTimeToForcePeakTotalBike::CMOPAM_LeftTimeToForcePeakTotalBike() : CMOPAM_BikeLegTimeSession(TypeId, FALSE)
{
}
CMOPAM_RightTimeToForcePeakBike::CMOPAM_RightTimeToForcePeakBike() : CMOPAM_BikeLegTimePerStroke(TypeId, TRUE) {}
CMOPAM_RightTimeToForcePeakTotalBike::CMOPAM_RightTimeToForcePeakTotalBike() : CMOPAM_BikeLegTimeSession(TypeId, TRUE)
{
}
// The per-stroke angle members get the polar view flag from their base constructor; the session
// ones set no view flag.
CMOPAM_LeftAngleToForcePeakBike::CMOPAM_LeftAngleToForcePeakBike() : CMOPAM_BikeLegAnglePerStroke(TypeId, FALSE) {}
CMOPAM_LeftAngleToForcePeakTotalBike::CMOPAM_LeftAngleToForcePeakTotalBike()
    : CMOPAM_BikeLegAngleSession(TypeId, FALSE)
{
}
CMOPAM_RightAngleToForcePeakBike::CMOPAM_RightAngleToForcePeakBike() : CMOPAM_BikeLegAnglePerStroke(TypeId, TRUE) {}
CMOPAM_RightAngleToForcePeakTotalBike::CMOPAM_RightAngleToForcePeakTotalBike()
    : CMOPAM_BikeLegAngleSession(TypeId, TRUE)
{
}
