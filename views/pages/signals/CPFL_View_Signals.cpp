/*
 * Maps samples to pixels for the signals page, draws its grid, legend, interval marks and video
 * line, and turns mouse, keys and commands into scrolls, zooms and edits. Zoom, scroll position,
 * origin and the current interval are shared by the mapping methods, so drawing and hit testing
 * agree only while they all use the same values. Setters change this state and then broadcast;
 * OnBroadcast brings the scroll range up to date and repaints. BindObjects and ApplySetup prepare
 * the page before sizes are taken. XOR drawings vanish only when repeated at the same place.
 */
#include "views/pages/signals/CPFL_View_Signals.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "controls/chart/plotdefs/CIntBracket.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/ScrollBars.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMOPFL_Videos.h"
#include "session/CPeriodeInfo.h"
#include "session/CTimeChannel.h"
#include "session/analysis/CAnalyseHelper.h"
#include "session/analysis/CPeriodesStrip.h"
#include "views/CPFLDialogs.h"
#include "views/CSurfacePlot.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CPropertiesPaneLink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPFL_View_Signals, CPFL_View)

BEGIN_MESSAGE_MAP(CPFL_View_Signals, CPFL_View)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_VIDEO_SELECTED, &CPFL_View_Signals::OnVideoSelectedMessage)
    ON_MESSAGE(WM_VIDEO_POSITION, &CPFL_View_Signals::OnVideoPositionMessage)
    ON_COMMAND(ID_SIGNALS_PAGE_SIGNALS, &CPFL_View_Signals::OnShowSignalsPageCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_PAGE_SIGNALS, &CPFL_View_Signals::OnUpdateShowSignalsPageCmd)
    ON_COMMAND(ID_SIGNALS_PAGE_SURFACE, &CPFL_View_Signals::OnShowSurfacePageCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_PAGE_SURFACE, &CPFL_View_Signals::OnUpdateShowSurfacePageCmd)
    ON_COMMAND(ID_SIGNALS_ZOOM_OUT, &CPFL_View_Signals::OnZoomOutCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_ZOOM_OUT, &CPFL_View_Signals::OnUpdateZoomOutCmd)
    ON_COMMAND(ID_SIGNALS_ZOOM_IN, &CPFL_View_Signals::OnZoomInCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_ZOOM_IN, &CPFL_View_Signals::OnUpdateZoomInCmd)
    ON_COMMAND(ID_SIGNALS_MOVE, &CPFL_View_Signals::OnMoveSignalsCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_MOVE, &CPFL_View_Signals::OnUpdateMoveSignalsCmd)
    ON_COMMAND(ID_SIGNALS_PERIODS_DETAILS, &CPFL_View_Signals::OnPeriodsDetailsCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_PERIODS_DETAILS, &CPFL_View_Signals::OnUpdatePeriodsDetailsCmd)
    ON_COMMAND(ID_SIGNALS_AXIS_SETUP, &CPFL_View_Signals::OnAxisSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_AXIS_SETUP, &CPFL_View_Signals::OnUpdateAxisSetupCmd)
    ON_COMMAND(ID_SIGNALS_TIME_SECONDS, &CPFL_View_Signals::OnTimeSecondsCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_TIME_SECONDS, &CPFL_View_Signals::OnUpdateTimeSecondsCmd)
    ON_COMMAND(ID_SIGNALS_TIME_CLOCK, &CPFL_View_Signals::OnTimeClockCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_TIME_CLOCK, &CPFL_View_Signals::OnUpdateTimeClockCmd)
    ON_COMMAND(ID_SIGNALS_TIME_ZERO, &CPFL_View_Signals::OnTimeZeroBasedCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_TIME_ZERO, &CPFL_View_Signals::OnUpdateTimeZeroBasedCmd)
    ON_COMMAND(ID_SIGNALS_EDIT_RANGES, &CPFL_View_Signals::OnEditRangesBarCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_EDIT_RANGES, &CPFL_View_Signals::OnUpdateEditRangesBarCmd)
    ON_COMMAND(ID_SIGNALS_CALIBRATION, &CPFL_View_Signals::OnSensorsCalibrationCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_CALIBRATION, &CPFL_View_Signals::OnUpdateSensorsCalibrationCmd)
    ON_COMMAND(ID_SIGNALS_SETUP, &CPFL_View_Signals::OnSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_SETUP, &CPFL_View_Signals::OnUpdateSetupCmd)
    ON_COMMAND(ID_SIGNALS_GOTO, &CPFL_View_Signals::OnGoToCmd)
    ON_UPDATE_COMMAND_UI(ID_SIGNALS_GOTO, &CPFL_View_Signals::OnUpdateGoToCmd)
    ON_COMMAND_RANGE(ID_SIGNALS_AMPLITUDE_8, ID_SIGNALS_AMPLITUDE_1, &CPFL_View_Signals::OnAmplitudeCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SIGNALS_AMPLITUDE_8, ID_SIGNALS_AMPLITUDE_1, &CPFL_View_Signals::OnUpdateAmplitudeCmd)
    ON_COMMAND_RANGE(ID_SIGNALS_FILTER_2, ID_SIGNALS_FILTER_OFF, &CPFL_View_Signals::OnFilterCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SIGNALS_FILTER_2, ID_SIGNALS_FILTER_OFF, &CPFL_View_Signals::OnUpdateFilterCmd)
    ON_COMMAND_RANGE(ID_SIGNALS_ZOOM_0, ID_SIGNALS_ZOOM_3, &CPFL_View_Signals::OnZoomCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SIGNALS_ZOOM_0, ID_SIGNALS_ZOOM_3, &CPFL_View_Signals::OnUpdateZoomCmd)
END_MESSAGE_MAP()

namespace {

constexpr ULONGLONG kMonitorKind = 16;
constexpr ULONGLONG kRecallKind = 32;
// The time scroll bar on the sessions bar.
constexpr int kSessionsTimeScrollId = 1531;
const CMOID kSignalsObject(CMOPFL_Signals::TypeId, 0);
const CMOID kSessionsObject(CMOPFL_Sessions::TypeId, 0);
const CMOID kContainers(CMOPFL_SignalContainer::TypeId, 0);
constexpr COLORREF kDarkGrey = RGB(96, 96, 96);
constexpr COLORREF kGrey = RGB(128, 128, 128);
// The X-axis bars' bit in the broadcast's first mask.
constexpr int kAxisXBarMask = 512;
// The setup dialog's page of the signal axes.
constexpr UINT kAxisSetupPage = 2360;
constexpr UINT kSignalsSetupPage = 2325;

// The result is used as a table index, so nCount must not exceed the table's length. A stored 7
// with a count of 4 and a fallback of 1 gives 1, as does a missing parameter set.
int SettingIndex(LPCTSTR lpszKey, int nCount, int nFallback)
{
    if (g_pMPA_ParametersSet == nullptr)
        return nFallback;
    const int nValue = g_pMPA_ParametersSet->GetParameterInt(lpszKey);
    return nValue >= 0 && nValue < nCount ? nValue : nFallback;
}

void StoreSetting(LPCTSTR lpszKey, int nValue)
{
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt(lpszKey, nValue);
}

// "HH:MM:SS" of whole seconds, hours not wrapped at a day.
CString ClockText(long long nSeconds)
{
    CString text;
    text.Format("%02lld:%02lld:%02lld", nSeconds / 3600, (nSeconds / 60) % 60, nSeconds % 60);
    return text;
}

// Walks the session's containers by passing the last one found back in, and compares the type keys
// without regard to case.
BOOL SessionHasContainer(const CMorvexObj& session, const CString& strKey)
{
    for (const CMorvexObj* p = session.NextDescendant(&kContainers, -1, nullptr); p != nullptr;
         p = session.NextDescendant(&kContainers, -1, p)) {
        if (const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(p))
            if (pContainer->m_strCDType.CompareNoCase(strKey) == 0)
                return TRUE;
    }
    return FALSE;
}

// A white frame drawn by XOR, so that drawing it again takes it away.
void XorFrame(CDC* pDC, int nLeft, int nRight, int nBottom)
{
    // XOR with white inverts what lies beneath, so the frame shows on the black page and on the
    // white one alike.
    CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&white);
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    // An empty brush keeps Rectangle from inverting the whole inside as well as the border.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(nLeft, 0, nRight, nBottom);
    pDC->SelectObject(pOldBrush);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
}

} // namespace

CPFL_View_Signals::CPFL_View_Signals(ULONGLONG nDocumentKind) : CPFL_View(nDocumentKind, 1)
{
    if (g_pMPA_ParametersSet != nullptr) {
        m_nSymmetricOffset = g_pMPA_ParametersSet->GetParameterInt("Offset_Symetrical_Signals");
        m_nNullOffset = g_pMPA_ParametersSet->GetParameterInt("Offset_Null_Signals");
    }
    m_blackPen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    m_blackBrush.CreateSolidBrush(RGB(0, 0, 0));
    m_pSurface = CreateSurfacePlot();
}

CPFL_View_Signals::~CPFL_View_Signals()
{
    // Another signals page may have registered itself since, and its registration must survive
    // this one's end.
    if (GetPFLIntervalEdgeFrame() == this)
        SetPFLIntervalEdgeFrame(nullptr);
    delete m_pTransferSignals;
    delete m_pDeviceSignals;
    // The outer list owns the inner ones, so these are deleted first. The objects named in them
    // are not deleted here.
    if (m_pContainerLists != nullptr) {
        for (INT_PTR i = 0; i < m_pContainerLists->GetSize(); ++i)
            delete m_pContainerLists->GetAt(i);
        delete m_pContainerLists;
    }
    m_pBrackets.reset();
    m_pCross.reset();
}

// --- Mapping ------------------------------------------------------------------------

int CPFL_View_Signals::FirstSample() const
{
    // Without an interval the samples run from 0 to m_nIntervalLength, which the last interval set
    // may have left behind.
    return m_pInterval != nullptr ? m_pInterval->m_nStartSample : 0;
}

int CPFL_View_Signals::LastSample() const
{
    return m_pInterval != nullptr ? m_pInterval->m_nEndSample : m_nIntervalLength;
}

// The session and the interval are borrowed and have to outlive their use here. A null interval
// leaves the stored length alone, and LastSample then falls back on it.
void CPFL_View_Signals::SetCurrentInterval(CMOPFL_Session* pSession, int nSessionIndex, CMOPFL_Interval* pInterval,
                                           int nIntervalIndex)
{
    m_pSession = pSession;
    m_nSessionIndex = nSessionIndex;
    m_pInterval = pInterval;
    m_nIntervalIndex = nIntervalIndex;
    if (pInterval != nullptr)
        m_nIntervalLength = pInterval->m_nEndSample - pInterval->m_nStartSample;
}

// The inverse of SampleToX, neither of them limited to the plot or the data. SampleToX drops the
// remainder: at 5 samples per pixel, origin 10, no scroll and first sample 0, sample 17 gives x =
// 13, and x = 13 gives sample 15.
int CPFL_View_Signals::XToSample(int x) const
{
    return (x + H * m_nScrollPos - m_nOriginX) * m_nSamplesPerPixel + FirstSample();
}

int CPFL_View_Signals::SampleToX(int nSample) const
{
    return (nSample - FirstSample()) / m_nSamplesPerPixel + m_nOriginX - H * m_nScrollPos;
}

int CPFL_View_Signals::GetDataStartX() const
{
    return m_nOriginX - H * m_nScrollPos;
}

int CPFL_View_Signals::GetDataEndX() const
{
    return m_nIntervalLength / m_nSamplesPerPixel + m_nOriginX - H * m_nScrollPos;
}

// Gives -1 left of the data, 1 right of it and 0 inside, with the first and last sample counted as
// inside.
int CPFL_View_Signals::CompareXToData(int x) const
{
    const int nSample = XToSample(x);
    if (nSample > LastSample())
        return 1;
    return nSample < FirstSample() ? -1 : 0;
}

// Gives the pixel offset from the plot's left edge, -1 for a sample before the view and -2 for one
// after it or past the interval's end. At 5 samples per pixel, origin 10 and no scroll, the view
// starts at sample -50, so sample 0 lands on pixel 10.
int CPFL_View_Signals::SampleToVisibleX(int nSample) const
{
    const int nFirst = m_nSamplesPerPixel * (H * m_nScrollPos - m_nOriginX) + FirstSample();
    const int nLast = std::min(nFirst + (m_rcPlot.right - m_rcPlot.left) * m_nSamplesPerPixel, LastSample());
    if (nSample < nFirst)
        return -1;
    if (nSample > nLast)
        return -2;
    return (nSample - nFirst) / m_nSamplesPerPixel;
}

BOOL CPFL_View_Signals::ScrollToSample(int nSample)
{
    // Rounds down to a whole scroll step, so the sample appears in the first step of the view. The
    // upper bound is kept at 0 or more, because clamp needs its bounds in order.
    m_nScrollPos = std::clamp(((nSample - FirstSample()) / H) / m_nSamplesPerPixel, 0, std::max(0, m_nScrollMax));
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    return TRUE;
}

int CPFL_View_Signals::TimeToSampleIndex(double dDate, int nMilliseconds) const
{
    const double dStart = m_pSession != nullptr ? static_cast<DATE>(m_pSession->m_StartDate) : 0.0;
    // The difference is split as a positive value and gets its sign back below. A time 10 s before
    // the start with 250 ms added lies 10 - 0.25 = 9.75 s before it, which is why the milliseconds
    // are subtracted inside the negated term.
    const COleDateTime difference(std::fabs(dDate - dStart));
    const double d = difference.GetHour() * 3600.0 + difference.GetMinute() * 60.0 + difference.GetSecond();
    if (dDate >= dStart)
        return static_cast<int>((d + nMilliseconds / 1000.0) * R);
    return static_cast<int>(-(d - nMilliseconds / 1000.0) * R);
}

// Has to run after each change of zoom, plot size or interval length, since all three set the
// number of scroll steps. It also puts m_nSweepX back to 0.
void CPFL_View_Signals::UpdateScrollRange()
{
    m_nScrollMin = 0;
    m_nScrollMax = 0;
    m_nSweepX = 0;
    if (m_nSamplesPerPixel > 0) {
        // Scroll steps in the data less those that fit the plot, plus one for the remainders the
        // divisions drop: 12 steps of data and 8 visible give 12 - 8 + 1 = 5. Data shorter than
        // the plot can come out negative and is raised to 0.
        m_nScrollMax = m_nIntervalLength / m_nSamplesPerPixel / H - (m_rcPlot.right - m_rcPlot.left) / H + 1;
        m_nScrollMax = std::max(m_nScrollMax, 0);
    }
    // Past the new end the page starts again rather than showing the end.
    if (m_nScrollPos > m_nScrollMax)
        m_nScrollPos = 0;
    // The bar or its window may not exist yet; the range itself is already stored by then.
    if (m_pSessionsBar != nullptr && m_pSessionsBar->GetSafeHwnd() != nullptr) {
        // The time scroll bar the sessions bar carries for this page.
        if (HWND hTime = ::GetDlgItem(m_pSessionsBar->GetSafeHwnd(), kSessionsTimeScrollId)) {
            ::SetScrollRange(hTime, SB_CTL, 0, m_nScrollMax, FALSE);
            ::SetScrollPos(hTime, SB_CTL, m_nScrollPos, TRUE);
        }
        m_pSessionsBar->Invalidate(TRUE);
    }
}

// Limits the position to the range where UpdateScrollRange would start again at 0, and only
// repaints this page without a broadcast.
void CPFL_View_Signals::SetScrollPosition(int nPosition)
{
    m_nScrollPos = std::clamp(nPosition, m_nScrollMin, std::max(m_nScrollMin, m_nScrollMax));
    if (m_pSessionsBar != nullptr && m_pSessionsBar->GetSafeHwnd() != nullptr)
        if (HWND hTime = ::GetDlgItem(m_pSessionsBar->GetSafeHwnd(), kSessionsTimeScrollId))
            ::SetScrollPos(hTime, SB_CTL, m_nScrollPos, TRUE);
    RepaintSignals();
}

// No background erase is needed, since painting covers the whole plot, and leaving it out avoids
// flicker.
void CPFL_View_Signals::RepaintSignals()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CPFL_View_Signals::ScrollByKey(UINT nKey, BOOL bCheckBrackets)
{
    // Scrolling under a bracket being dragged would move the samples away from the pointer.
    if (bCheckBrackets && m_pBrackets && m_pBrackets->IsDragging())
        return FALSE;
    const int s = m_nScrollPos;
    const int nShift = m_nVerticalShift;
    switch (nKey) {
    // Page keys move five steps and stop at the ends: with a maximum of 12, Page Down from 9 gives
    // 12 rather than 14.
    case VK_PRIOR:
        m_nScrollPos = s < m_nScrollMin + 5 ? m_nScrollMin : s - 5;
        break;
    case VK_NEXT:
        m_nScrollPos = m_nScrollMax - 5 < s ? m_nScrollMax : s + 5;
        break;
    case VK_END:
        m_nScrollPos = m_nScrollMax;
        break;
    case VK_HOME:
        m_nScrollPos = m_nScrollMin;
        break;
    case VK_LEFT:
        if (s > m_nScrollMin)
            m_nScrollPos = s - 1;
        break;
    case VK_RIGHT:
        if (s <= m_nScrollMax - 1)
            m_nScrollPos = s + 1;
        break;
    // Up and Down leave the time alone and change the vertical shift between 0 and
    // MaxVerticalShift. DrawGrid turns one unit of it into 20 pixels.
    case VK_UP:
        if (nShift > 0)
            m_nVerticalShift = nShift - 1;
        break;
    case VK_DOWN:
        if (nShift < MaxVerticalShift)
            m_nVerticalShift = nShift + 1;
        break;
    default:
        break;
    }
    AfterKeyScroll(m_nScrollPos != s, m_nVerticalShift != nShift);
    return m_nScrollPos != s || m_nVerticalShift != nShift;
}

void CPFL_View_Signals::AfterKeyScroll(BOOL bScrolled, BOOL bShifted)
{
    if (bScrolled)
        BroadcastUpdate(FALSE, -1, -1, UPD_CURSOR_MOVED);
    if (bShifted)
        BroadcastUpdate(FALSE, -1, -1, UPD_SIGNALS_SCROLLED);
    // Set after other keys too, even when nothing scrolled. OnPageTimer then replays a mouse move
    // at the pointer's real place, because different data may lie under it now.
    if (m_hWnd != nullptr)
        SetTimer(TimerCursorFollow, 0);
}

CString CPFL_View_Signals::FormatTimeAtX(int x, int, BOOL bWithUnit, BOOL bAsDuration, BOOL bAsText) const
{
    const double z = m_nSamplesPerPixel;
    // One hundred pixels stand for half a second times the samples per pixel. With 2 samples per
    // pixel a distance of 150 pixels is 2 * 1.5 * 0.5 = 1.5 s; as a position, x = 110 with origin
    // 10 and scroll 3 is (2 + 6) * 0.5 = 4 s.
    double t = bAsDuration ? z * (x / 100.0) * 0.5 : ((x - m_nOriginX) / 100.0 * z + z * m_nScrollPos) * 0.5;
    // Positions left of the origin read as 0, not as negative times.
    t = std::max(t, 0.0);
    CString text;
    if (!bAsText)
        return text;
    if (m_nTimeFormat == 0) {
        text.Format("%.2f", t);
    } else {
        const long long nWhole = static_cast<long long>(t);
        // A hair above the truncation so that 0.29 s reads 29, not 28.
        const int nHundredths = static_cast<int>((t - static_cast<double>(nWhole)) * 100.0 + 1e-6);
        long long nSeconds = nWhole;
        // Only a recalled session adds its start time; elsewhere format 1 counts from zero like
        // format 2. A start at 23:59:30 plus 65.07 s passes midnight, and the remainder of 86435
        // by 86400 gives "00:00:35:07".
        if (m_nTimeFormat == 1 && m_nDocumentKind == kRecallKind && m_pSession != nullptr) {
            const COleDateTime& start = m_pSession->m_StartDate;
            nSeconds += start.GetHour() * 3600LL + start.GetMinute() * 60LL + start.GetSecond();
            nSeconds %= 86400;
        }
        const CString clock = ClockText(nSeconds);
        text.Format(nHundredths < 10 ? "%s:0%d" : "%s:%d", clock.GetString(), nHundredths);
    }
    if (bWithUnit)
        text += " [s]";
    return text;
}

// --- Settings -----------------------------------------------------------------------

void CPFL_View_Signals::SetZoom(int nIndex)
{
    // The current index is refused too, which saves a store and a broadcast. The range test
    // protects the table access below.
    if (nIndex == m_nZoomIndex || nIndex < 0 || nIndex >= static_cast<int>(SignalZoomTable.size()))
        return;
    const int nOld = m_nSamplesPerPixel;
    const int nNew = SignalZoomTable[static_cast<size_t>(nIndex)];
    // Rescaled so that about the same time stays at the left edge: step 6 at 4 samples per pixel
    // becomes step 3 at 8. This has to precede UpdateScrollRange, which tests the position against
    // the new end.
    m_nScrollPos = m_nScrollPos * nOld / nNew;
    m_nZoomIndex = nIndex;
    m_nSamplesPerPixel = nNew;
    UpdateScrollRange();
    StoreSetting("Setup_Signals_Zoom", nIndex);
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNALS_ZOOMED, reinterpret_cast<INT_PTR>(m_pCross.get()));
}

void CPFL_View_Signals::SetAmplitude(int nIndex)
{
    if (nIndex == m_nAmplitudeIndex || nIndex < 0 || nIndex >= static_cast<int>(SignalAmplitudeTable.size()))
        return;
    // The index and the divisor belong together: menus check the index, while
    // GetMeasuredValueTexts computes with the divisor.
    m_nAmplitudeIndex = nIndex;
    m_nAmplitudeDivisor = SignalAmplitudeTable[static_cast<size_t>(nIndex)];
    StoreSetting("Setup_Signals_Amplitude", nIndex);
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNALS_AMPLITUDE, reinterpret_cast<INT_PTR>(m_pCross.get()));
}

void CPFL_View_Signals::SetFilter(int nIndex)
{
    if (nIndex == m_nFilterIndex || nIndex < 0 || nIndex >= static_cast<int>(SignalFilterTable.size()))
        return;
    m_nFilterIndex = nIndex;
    m_nFilterWidth = SignalFilterTable[static_cast<size_t>(nIndex)];
    StoreSetting("Setup_Signals_Filter", nIndex);
    // In OnBroadcast this code also prepares the surface data again, which the zoom and amplitude
    // codes do not.
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNALS_FILTER);
}

void CPFL_View_Signals::SetTimeFormat(int nFormat)
{
    m_nTimeFormat = nFormat;
    StoreSetting("Setup_Signals_Time", nFormat);
    BroadcastUpdate(FALSE, kAxisXBarMask, 0, UPD_SIGNALS_TIME_FORMAT);
}

// --- Drawing ------------------------------------------------------------------------

void CPFL_View_Signals::DrawSignals(CDC*, int, int, int, int) {}
// The surface is rendered into the window itself, so the device context and the rectangle go
// unused. A highlight of -1 stands for none.
void CPFL_View_Signals::DrawSurface(CDC*, int, int, int, int, int nHighlight)
{
    if (m_pSurface)
        m_pSurface->RenderInto(this, nHighlight);
}
void CPFL_View_Signals::PrepareSurfaceData() {}

BOOL CPFL_View_Signals::IsSignalShown(const CMOPFL_Signal* pSignal) const
{
    return pSignal != nullptr && pSignal->IsVisibleInWindow(m_nDocumentKind, 0);
}

void CPFL_View_Signals::DrawLegend(CDC* pDC, int, int, int nRight, int)
{
    if (pDC == nullptr || m_pSignalsObject == nullptr || m_pSession == nullptr)
        return;
    CFont* pOldFont = pDC->SelectObject(&SharedFonts[0]);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->GetTextAlign();
    int yLeft = 5;
    int yRight = 5;
    // A signal gets a row only if it is shown in this kind of window and the session holds a
    // container of its type, so the legend has no gaps for signals without data.
    for (int i = 0; i < m_pSignalsObject->GetChildCount(); ++i) {
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(m_pSignalsObject->ChildAt(i));
        if (!IsSignalShown(pSignal))
            continue;
        if (!SessionHasContainer(*m_pSession, pSignal->m_strCDType))
            continue;
        CString caption;
        pSignal->FormatCaption(caption, TRUE, FALSE, TRUE);
        pDC->SetTextColor(pSignal->GetColorInWindow(m_nDocumentKind, 0));
        // The two sides keep their own row positions, 15 pixels apart. Right-hand captions end at
        // the given x through TA_RIGHT, so their length does not matter.
        if (pSignal->m_nDisplaySide == 2) {
            pDC->SetTextAlign(TA_RIGHT | TA_TOP);
            pDC->TextOut(nRight - m_nOriginX, yRight, caption);
            yRight += 15;
        } else {
            pDC->SetTextAlign(TA_LEFT | TA_TOP);
            pDC->TextOut(2 * m_nOriginX, yLeft, caption);
            yLeft += 15;
        }
    }
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CPFL_View_Signals::DrawGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    CPen darkGrey(PS_SOLID, 0, kDarkGrey);
    CPen grey(PS_SOLID, 0, kGrey);
    CPen face(PS_SOLID, 0, ::GetSysColor(COLOR_BTNFACE));
    // The two offset lines move down with the vertical shift while the grid stays in place.
    const int y0 = nBottom + 20 * m_nVerticalShift;
    CPen* pOffsetPen = &grey;
    CPen* pOldPen = pDC->SelectObject(&darkGrey);
    const CRect plot(nLeft, nTop, nRight, nBottom);
    // Three backgrounds: black for kinds other than recall, white with the cell bitmap for recall
    // on screen, and drawn dots for recall on a printer.
    if (m_nDocumentKind != kRecallKind) {
        pDC->FillRect(&plot, &m_blackBrush);
        pOffsetPen = &darkGrey;
    } else if (!pDC->IsPrinting()) {
        pDC->FillSolidRect(&plot, RGB(255, 255, 255));
        CDC cell;
        if (SharedBitmap.GetSafeHandle() != nullptr && cell.CreateCompatibleDC(pDC)) {
            CBitmap* pOldBitmap = cell.SelectObject(&SharedBitmap);
            // The cells' left edges fall on the origin plus whole divisions;
            // the rows stack upward from the bottom.
            for (int yCell = nBottom - 20; yCell > nTop - 20; yCell -= 20) {
                int x = nLeft;
                // The first cell is cut so that whole ones start at the origin: with origin 10 the
                // copy starts at bitmap column 90 and is 10 wide, and the next cell begins at
                // nLeft + 10. This takes the bitmap as 100 by 20 pixels.
                int nFrom = 100 - m_nOriginX;
                while (x < nRight) {
                    const int nWidth = std::min(100 - nFrom, nRight - x);
                    pDC->BitBlt(x, yCell, nWidth, 20, &cell, nFrom, 0, SRCCOPY);
                    x += nWidth;
                    nFrom = 0;
                }
            }
            // The shared bitmap has to leave the local context before that is destroyed, as it can
            // be selected into only one context at a time.
            cell.SelectObject(pOldBitmap);
        }
    } else {
        pDC->SelectObject(&face);
        // i counts from the origin, starting at the plot's left edge. Steps of 2 meet the
        // multiples of 100 only with an even origin.
        for (int i = -m_nOriginX; i <= nRight - nLeft; i += 2) {
            const int x = m_nOriginX + nLeft + i;
            if (i % 100 == 0) {
                pDC->MoveTo(x, nTop);
                pDC->LineTo(x, nBottom);
                continue;
            }
            // Column 40 gets a dot every 2 pixels, column 8 every 4 and column 6 only every 20.
            // Together they form dotted lines each 20 pixels both ways over a fine raster of
            // points.
            const int nStep = i % 20 == 0 ? 2 : i % 4 == 0 ? 4 : 20;
            for (int y = nBottom; y >= nTop; y -= nStep) {
                pDC->MoveTo(x, y);
                // LineTo leaves out its end point, so this sets a single dot.
                pDC->LineTo(x, y + 1);
            }
        }
    }
    pDC->SelectObject(pOffsetPen);
    if (m_bShowSymmetricLine) {
        pDC->MoveTo(nLeft, y0 - m_nSymmetricOffset);
        pDC->LineTo(nRight, y0 - m_nSymmetricOffset);
    }
    if (m_bShowNullLine) {
        pDC->MoveTo(nLeft, y0 - m_nNullOffset);
        pDC->LineTo(nRight, y0 - m_nNullOffset);
    }
    // The caller's pen goes back before the local pens are destroyed, since a selected pen cannot
    // be deleted.
    pDC->SelectObject(pOldPen);
}

void CPFL_View_Signals::DrawIntervalBrackets(CDC* pDC)
{
    if (!m_bShowIntervalBrackets || m_pSession == nullptr || !m_pBrackets)
        return;
    const CMorvexObj* pIntervals = m_pSession->GetIntervals();
    // The two edges are tested apart, so an interval partly in view still gets the bracket that is
    // visible. The child index serves as its number.
    for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i) {
        const auto* pInterval = dynamic_cast<const CMOPFL_Interval*>(pIntervals->ChildAt(i));
        if (pInterval == nullptr)
            continue;
        const int xStart = SampleToVisibleX(pInterval->m_nStartSample);
        const int xEnd = SampleToVisibleX(pInterval->m_nEndSample);
        if (xStart >= 0)
            m_pBrackets->DrawBracket(pDC, xStart, i, TRUE);
        if (xEnd >= 0)
            m_pBrackets->DrawBracket(pDC, xEnd, i, FALSE);
    }
}

void CPFL_View_Signals::SetHoverInterval(CMOPFL_Interval* pInterval, int nNumber)
{
    // The same interval ends here; otherwise repeated calls would force a full repaint each. The
    // pointer is kept for later paints, so it has to be reset before the interval goes away.
    if (pInterval == m_pHoverInterval)
        return;
    m_pHoverInterval = pInterval;
    m_nHoverNumber = nNumber;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CPFL_View_Signals::DrawHoverBracket(CDC* pDC)
{
    if (m_pHoverInterval == nullptr || !m_bShowIntervalBrackets || !m_pBrackets || pDC == nullptr)
        return;
    // Selected around the same DrawBracket calls that DrawIntervalBrackets makes, and run after
    // them, so the marked interval is drawn over its ordinary brackets.
    CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int xStart = SampleToVisibleX(m_pHoverInterval->m_nStartSample);
    const int xEnd = SampleToVisibleX(m_pHoverInterval->m_nEndSample);
    if (xStart >= 0)
        m_pBrackets->DrawBracket(pDC, xStart, m_nHoverNumber, TRUE);
    if (xEnd >= 0)
        m_pBrackets->DrawBracket(pDC, xEnd, m_nHoverNumber, FALSE);
    pDC->SelectObject(pOldPen);
}

void CPFL_View_Signals::DrawSelectedIntervalFrame(CDC* pDC, BOOL bDrawn)
{
    // Only records what the caller says. The drawing is the same for both values, since a second
    // XOR at the same place takes the frame away.
    m_bIntervalFrameDrawn = bDrawn;
    DrawIntervalFrame(pDC, m_pInterval);
}

void CPFL_View_Signals::DrawIntervalFrame(CDC* pDC, const CMOPFL_Interval* pInterval)
{
    // Id 0 gets no frame; FormatSelectionInfo likewise treats it as the session without a named
    // interval.
    if (m_nViewMode != 1 || pInterval == nullptr || pInterval->m_nID == 0 || pDC == nullptr)
        return;
    const int nFirst = m_nSamplesPerPixel * (H * m_nScrollPos - m_nOriginX) + FirstSample();
    const int nLast = nFirst + (m_rcPlot.right - m_rcPlot.left) * m_nSamplesPerPixel;
    // An interval wholly outside the view must end here, because cutting it to the plot would
    // leave a false frame at the edge.
    if (pInterval->m_nEndSample < nFirst || pInterval->m_nStartSample > nLast)
        return;
    const int xStart = std::max<int>(m_rcPlot.left, SampleToX(pInterval->m_nStartSample));
    const int xEnd = std::min<int>(m_rcPlot.right, SampleToX(pInterval->m_nEndSample));
    XorFrame(pDC, xStart, xEnd, m_rcPlot.bottom - 20);
}

void CPFL_View_Signals::DrawOverlay(CDC* pDC, int nGroup, int nSubGroup, int nIndex, int nErase)
{
    // A negative index is no period, so both drawing modes ignore it.
    if (nIndex < 0 || pDC == nullptr)
        return;
    if (m_nViewMode == 2) {
        DrawSurface(pDC, m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom, nErase ? -1 : nIndex);
        return;
    }
    if (m_pPFLDocument == nullptr)
        return;
    const CPeriodeInfo* pPeriode = m_pPFLDocument->GetAnalyseHelper().GetPeriodes().GetPeriode(nGroup, nSubGroup, nIndex);
    if (pPeriode == nullptr)
        return;
    const int xStart = SampleToVisibleX(pPeriode->m_nStart);
    const int xEnd = SampleToVisibleX(pPeriode->m_nEnd);
    // Skipped only when both ends lie on the same side. A start of -1 with an end of -2 means that
    // the period covers the whole view, and it is framed from edge to edge.
    if ((xStart == -1 && xEnd == -1) || (xStart == -2 && xEnd == -2))
        return;
    const int nLeft = xStart < 0 ? m_rcPlot.left : std::max<int>(m_rcPlot.left, xStart);
    const int nRight = xEnd < 0 ? m_rcPlot.right : std::min<int>(m_rcPlot.right, xEnd);
    // nErase plays no part here: a second call with the same period and scroll position removes
    // the frame. Rectangle leaves out its right edge, hence the added pixel.
    XorFrame(pDC, nLeft, nRight + 1, m_rcPlot.bottom - 20);
    m_pPFLDocument->GetAnalyseHelper().GetPeriodesBars().RedrawPeriodesBar(this, nGroup, nSubGroup, nIndex);
}

CPeriodesStrip* CPFL_View_Signals::GetPeriodesStrip(int nIndex) const
{
    return m_pFrame != nullptr ? dynamic_cast<CPeriodesStrip*>(m_pFrame->GetPeriodesBar(nIndex)) : nullptr;
}

void CPFL_View_Signals::DrawVideoPosition(CDC* pDC, BOOL bErase, BOOL bEraseOnly)
{
    if (pDC == nullptr || m_pVideoPlayer == nullptr || m_pVideoPlayer->GetSafeHwnd() == nullptr)
        return;
    // White XOR again, so one line can be drawn and taken away without painting the signals anew.
    CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&white);
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    const int v = TimeToSampleIndex(m_dVideoStart, m_nVideoStartMilliseconds);
    // Player positions count 10000000 to the second. They become samples first and are added to
    // the clip's start sample, then go through the same mapping as SampleToX.
    auto xOf = [&](LONGLONG nPosition) {
        const LONGLONG nSamples = nPosition / (10000000 / R);
        return static_cast<int>((v + nSamples - FirstSample()) / m_nSamplesPerPixel) + m_nOriginX - H * m_nScrollPos;
    };
    // Repeats the line at the position last drawn, with the scroll and zoom of this moment, so
    // callers erase before they change either.
    if (bErase && m_nLastVideoPosition >= 0) {
        const int x = xOf(m_nLastVideoPosition);
        pDC->MoveTo(x, m_rcPlot.top + 2);
        pDC->LineTo(x, m_rcPlot.bottom - 2);
    }
    // The flags TRUE, TRUE only erase; FALSE, FALSE only draw; TRUE, FALSE moves the line.
    if (!(bErase && bEraseOnly) && m_nVideoPosition >= 0) {
        const int x = xOf(m_nVideoPosition);
        if (x >= m_nOriginX) {
            pDC->MoveTo(x, m_rcPlot.top + 2);
            pDC->LineTo(x, m_rcPlot.bottom - 2);
            // Remembered only when a line was really drawn, as a position left of the origin
            // leaves none behind.
            m_nLastVideoPosition = m_nVideoPosition;
        }
    }
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
}

void CPFL_View_Signals::OnDraw(CDC* pDC)
{
    CPFL_View::OnDraw(pDC);
    if (pDC == nullptr)
        return;
    if (pDC->IsPrinting()) {
        PrintPage(pDC);
        return;
    }
    if (m_nViewMode != 1) {
        // The plot paints the window itself: a buffer copied over it
        // afterwards would hide it.
        pDC->FillSolidRect(&m_rcPlot, m_nDocumentKind == kRecallKind ? RGB(255, 255, 255) : RGB(0, 0, 0));
        DrawSurface(pDC, m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom, -1);
        return;
    }
    // Everything below goes into a buffer that is copied to the window at the end, so the layers
    // do not flicker as they build up.
    CMyMemDC dc(pDC, &m_rcPlot);
    {
        // The grid comes first because it fills the background; drawn any later it would wipe out
        // the other layers.
        DrawGrid(&dc, m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom);
        DrawSignals(&dc, m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom);
        if (m_nDocumentKind == kRecallKind)
            DrawLegend(&dc, m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom);
        DrawIntervalBrackets(&dc);
        DrawHoverBracket(&dc);
        // On the fresh grid the XOR frame has nothing to cancel, so one call leaves it visible.
        DrawSelectedIntervalFrame(&dc, TRUE);
        if (m_pCross)
            m_pCross->Draw(&dc);
        if (m_nDocumentKind == kRecallKind)
            if (CPropertiesPaneLink* pPane = GetPropertiesPane())
                pPane->UpdateMeasuredValues(CrossCursorToken());
    }
}

void CPFL_View_Signals::PrintPage(CDC* pDC)
{
    // The page as the screen shows it, scaled onto the printer's page.
    const int nScreenWidth = DrawingState().nScreenWidth;
    const int nScreenHeight = DrawingState().nScreenHeight;
    const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
    const int nPageHeight = pDC->GetDeviceCaps(VERTRES);
    if (nScreenWidth <= 0 || nScreenHeight <= 0 || nPageWidth <= 0 || nPageHeight <= 0) {
        // No screen paint yet: nothing to scale from.
        DrawPrintHeader(pDC);
        return;
    }
    // The smaller ratio fits both ways. A screen of 1920 by 1080 on a page of 4961 by 7016 takes
    // 4961 / 1920 = 2.584, not 6.496, and prints 2791 units high.
    const double f = std::min(static_cast<double>(nPageHeight) / nScreenHeight,
                              static_cast<double>(nPageWidth) / nScreenWidth);
    auto scaled = [f](int n) { return static_cast<int>(std::lround(n * f)); };
    // One scale both ways: the scales' places below are in that scale, and
    // a sheet of another shape than the screen would tear them off the plot.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(nScreenWidth, nScreenHeight);
    pDC->SetViewportExt(scaled(nScreenWidth), scaled(nScreenHeight));

    CPFL_Bar* pLeft = m_pFrame != nullptr ? m_pFrame->GetSignalsAxisYLeftBar() : nullptr;
    CPFL_Bar* pRight = m_pFrame != nullptr ? m_pFrame->GetSignalsAxisYRightBar() : nullptr;
    CPFL_Bar* pAxisX = m_pFrame != nullptr ? m_pFrame->GetSignalsAxisXBar() : nullptr;
    // A bar of width 0 is not printed, and the plot takes over its room.
    const int nLeftWidth = CPFL_Bar::ShownBarWidth(pLeft);
    const int nRightWidth = CPFL_Bar::ShownBarWidth(pRight);
    // The screen's plot stays as it was for the screen's next paint.
    const CRect rcScreenPlot = m_rcPlot;
    // Of the 106 units 86 lie above the plot and 20 below. With a height of 1080 the plot runs
    // from 86 to 1060, and the time axis begins at 1058.
    const int nPlotHeight = nScreenHeight - 106;
    const int nPlotWidth = nScreenWidth - nLeftWidth - nRightWidth;
    // The mapping methods read m_rcPlot, so it has to describe the printed plot while the page is
    // drawn.
    m_rcPlot.bottom = m_rcPlot.top + nPlotHeight;
    m_rcPlot.right = m_rcPlot.left + nPlotWidth;

    DrawPrintHeader(pDC);
    if (nLeftWidth > 0) {
        // Viewport origins are in device units, not in the screen units set up above, so each of
        // them goes through the scale.
        pDC->SetViewportOrg(0, scaled(86));
        pLeft->DrawAxis(pDC, 0, 0, nLeftWidth, nPlotHeight, -1);
    }
    // The right scale stands right of the plot.
    if (nRightWidth > 0) {
        pDC->SetViewportOrg(scaled(nLeftWidth + nPlotWidth), scaled(86));
        pRight->DrawAxis(pDC, 0, 0, nRightWidth, nPlotHeight, -1);
    }
    if (pAxisX != nullptr && pAxisX->GetSafeHwnd() != nullptr && pAxisX->m_shown &&
        pAxisX->IsShownForPage(static_cast<ULONGLONG>(-1))) {
        pDC->SetViewportOrg(scaled(nLeftWidth - 4), scaled(nScreenHeight - 22));
        pAxisX->DrawAxis(pDC, 0, 0, nPlotWidth, 25, -1);
    }
    pDC->SetViewportOrg(scaled(nLeftWidth - 2), scaled(86));
    if (m_nViewMode == 1)
        DrawGrid(pDC, m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom);
    // Reached by each path that changed the rectangle; the early return above leaves before the
    // change.
    m_rcPlot = rcScreenPlot;
}

// --- Messages and commands ----------------------------------------------------------

BOOL CPFL_View_Signals::PreTranslateMessage(MSG* pMsg)
{
    // Keys scroll here, ahead of dispatch, and the result is not used: the message still goes on
    // to the base class, and OnPageKeyDown adds no scroll of its own.
    if (pMsg->message == WM_KEYDOWN)
        ScrollByKey(static_cast<UINT>(pMsg->wParam), TRUE);
    return CPFL_View::PreTranslateMessage(pMsg);
}

void CPFL_View_Signals::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                    INT_PTR nValue5)
{
    CPFL_View::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Codes outside this span have been handled by the base class alone.
    if (nCode < UPD_SETUP_CHANGED || nCode > 807)
        return;
    switch (nCode) {
    // These codes can change the interval or the values themselves, so the surface data is
    // prepared again besides the scroll range.
    case UPD_SETUP_CHANGED:
    case UPD_VIEWS_REFRESH:
    case UPD_SIGNALS_FILTER:
    case 403:
    case UPD_INTERVAL_SELECTED:
    case UPD_INTERVALS_EDITED:
    case 701:
    case 702:
    case 801:
        UpdateScrollRange();
        PrepareSurfaceData();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    // Only the view moved or changed its scale, so the surface data is kept. The range still comes
    // before the repaint, which reads the scroll position.
    case UPD_CURSOR_MOVED:
    case UPD_SIGNALS_SCROLLED:
    case UPD_SIGNALS_ZOOMED:
    case UPD_SIGNALS_AMPLITUDE:
    case UPD_VIEW_RESIZED:
    case 700:
        UpdateScrollRange();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    case UPD_SIGNAL_SELECTED:
        // Cursors placed for the former signal selection are dropped before the page reloads and
        // repaints.
        if (m_pCross)
            m_pCross->RemoveAll();
        PrepareSurfaceData();
        ReloadData(-2);
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    // The value carries the address of a period, which has to stay valid for the whole broadcast.
    // Null scrolls nowhere.
    case 807:
        if (const auto* pPeriode = reinterpret_cast<const CPeriodeInfo*>(nValue2))
            ScrollToSample(pPeriode->m_nStart);
        break;
    case UPD_SESSION_SELECTED:
        // The player lists the clips of the session shown.
        if (m_pVideoPlayer != nullptr && m_pVideoPlayer->GetSafeHwnd() != nullptr)
            if (CPFLDialogs* pDialogs = CPFLDialogs::Get())
                pDialogs->RefillVideoPlayer(m_pVideoPlayer);
        break;
    default:
        break;
    }
}

void CPFL_View_Signals::OnSize(UINT nType, int cx, int cy)
{
    OnViewSize(nType, cx, cy);
}

void CPFL_View_Signals::OnViewSize(UINT nType, int cx, int cy)
{
    CPFL_View::OnViewSize(nType, cx, cy);
    // Sizes that arrive during creation are passed over, as the scroll range and the broadcast
    // rely on objects bound later.
    if (!m_bInitialised)
        return;
    GetClientRect(&m_rcPlot);
    // The old region is released first, because a region object that still holds a handle cannot
    // take a new one.
    m_clipRegion.DeleteObject();
    m_clipRegion.CreateRectRgnIndirect(&m_rcPlot);
    // Works from the plot rectangle taken just above, and comes before the broadcast, so that
    // listeners find the new range.
    UpdateScrollRange();
    BroadcastUpdate(FALSE, -1, -1, UPD_VIEW_RESIZED);
}

void CPFL_View_Signals::ApplySetup()
{
    CPFL_View::ApplySetup();
    // A reference line is wanted only while some signal uses the axis on its side.
    if (m_pFileObject != nullptr) {
        m_bShowNullLine = m_pFileObject->HasVisibleLeftAxisSignal();
        m_bShowSymmetricLine = m_pFileObject->HasVisibleRightAxisSignal();
    }
    // Index and table value are set in pairs, straight from the stored settings and without the
    // broadcasts of SetZoom and its kind. The counts 4, 4, 3 and 3 must not exceed the tables.
    m_nZoomIndex = SettingIndex("Setup_Signals_Zoom", 4, 0);
    m_nSamplesPerPixel = SignalZoomTable[static_cast<size_t>(m_nZoomIndex)];
    m_nAmplitudeIndex = SettingIndex("Setup_Signals_Amplitude", 4, 1);
    m_nAmplitudeDivisor = SignalAmplitudeTable[static_cast<size_t>(m_nAmplitudeIndex)];
    m_nFilterIndex = SettingIndex("Setup_Signals_Filter", 3, 2);
    m_nFilterWidth = SignalFilterTable[static_cast<size_t>(m_nFilterIndex)];
    m_nTimeFormat = SettingIndex("Setup_Signals_Time", 3, 0);
    // The indexes above have fallbacks and are valid even without a parameter set. The bars have
    // none and keep their flags.
    if (g_pMPA_ParametersSet == nullptr)
        return;
    auto showFrom = [](CPFL_Bar* pBar, LPCTSTR lpszKey) {
        if (pBar != nullptr)
            pBar->m_shown = g_pMPA_ParametersSet->GetParameterBool(lpszKey);
    };
    showFrom(m_pAxisYLeftBar, "Setup_Signals_AxisYLeftBar");
    showFrom(m_pAxisYRightBar, "Setup_Signals_AxisYRightBar");
    showFrom(m_pAxisXBar, "Setup_Signals_AxisXBar");
    showFrom(m_pPultBar, "Setup_Signals_PultBar");
    showFrom(m_pRangesBar, "Setup_Signals_RangesBar");
    if (m_pFrame != nullptr)
        for (int i = 0; i < PFLPeriodesBarCount; ++i)
            showFrom(m_pFrame->GetPeriodesBar(i), "Setup_Signals_PeriodesBar");
}

void CPFL_View_Signals::BindObjects()
{
    CPFL_View::BindObjects();
    if (m_pFileObject != nullptr) {
        m_pSignalsObject = m_pFileObject->FindDescendant(&kSignalsObject);
        m_pSessionsObject = m_pFileObject->FindDescendant(&kSessionsObject);
    }
    if (m_pFrame != nullptr) {
        m_pIntervalsBar = m_pFrame->GetIntervalsBar();
        m_pAxisXBar = m_pFrame->GetSignalsAxisXBar();
        m_pRangesBar = m_pFrame->GetSignalsRangesBar();
        m_pAxisYLeftBar = m_pFrame->GetSignalsAxisYLeftBar();
        m_pAxisYRightBar = m_pFrame->GetSignalsAxisYRightBar();
        m_pPultBar = m_pFrame->GetSignalsPultBar();
    }
    // Created once, so a second binding keeps cursors already placed. Both hold a pointer to this
    // page and are released in its destructor.
    if (!m_pBrackets)
        m_pBrackets = std::make_unique<CIntBracket>(this);
    // Two cursors are asked for; GetMeasuredValueTexts measures between numbers 0 and 1.
    if (!m_pCross)
        m_pCross = std::make_unique<CCrossCursor>(2, this);
    SetPFLIntervalEdgeFrame(this);
}

void CPFL_View_Signals::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Taken at each activation, so with several signals pages open the one used last is
    // registered.
    if (bActivate)
        SetPFLIntervalEdgeFrame(this);
    CPFL_View::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CPFL_View_Signals::ReloadData(LONGLONG) {}

CString CPFL_View_Signals::FormatSelectionInfo()
{
    CString text;
    if (m_pInterval == nullptr || m_pSession == nullptr)
        return text;
    CString strDate;
    CString strStart;
    CString strEnd;
    m_pSession->FormatSampleTimeLocale(strDate, m_pInterval->m_nStartSample);
    m_pSession->FormatSampleTime(strStart, m_pInterval->m_nStartSample);
    m_pSession->FormatSampleTime(strEnd, m_pInterval->m_nEndSample);
    CString strLength;
    // The cast keeps the fraction; integer division would cut the length to whole seconds.
    strLength.Format("%.2f s", (m_pInterval->m_nEndSample - m_pInterval->m_nStartSample) / static_cast<double>(R));
    if (m_pInterval->m_nID != 0)
        text.Format("Session [%s]: Interval [%s]: %s; %s - %s, Length: %s", m_pSession->GetName().GetString(),
                    m_pInterval->GetName().GetString(), strDate.GetString(), strStart.GetString(),
                    strEnd.GetString(), strLength.GetString());
    else
        text.Format("Session [%s]: %s; %s - %s, Length: %s", m_pSession->GetName().GetString(), strDate.GetString(),
                    strStart.GetString(), strEnd.GetString(), strLength.GetString());
    return text;
}

void CPFL_View_Signals::GetPageClientRect(LPRECT lpRect) const
{
    *lpRect = m_rcPlot;
}

// Compares whole pixels, so several neighbouring samples match one position. Position -1 would
// match any sample left of the view.
BOOL CPFL_View_Signals::IsSampleAtPosition(int nSample, int nPosition) const
{
    return SampleToVisibleX(nSample) == nPosition;
}

void CPFL_View_Signals::EditIntervals(int nIntervalIndex)
{
    auto* pBar = dynamic_cast<CIntervalsBarLink*>(m_pFrame != nullptr ? m_pFrame->GetIntervalsBar() : nullptr);
    // The index comes from a hit test and may be negative, or the bar may list fewer intervals;
    // both end here without an editor.
    if (pBar == nullptr || nIntervalIndex < 0 || nIntervalIndex >= pBar->GetIntervalCount())
        return;
    // The editor opens on the interval whose edge was hit, made current first.
    if (nIntervalIndex != pBar->GetSelectedInterval())
        pBar->RefillTabs(nIntervalIndex, 1, TRUE);
    pBar->EditIntervals(EditModeEdit);
}

void CPFL_View_Signals::OnShowSignalsPage()
{
    if (m_nViewMode == 1)
        return;
    // The mode is set before the broadcast, because the repaint it starts chooses the drawing by
    // this value.
    m_nViewMode = 1;
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    ReloadData(-2);
}

void CPFL_View_Signals::OnUpdateShowSignalsPage(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nViewMode == 1);
}

void CPFL_View_Signals::OnShowSurfacePage()
{
    if (m_nViewMode == 2)
        return;
    m_nViewMode = 2;
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
    ReloadData(-2);
}

void CPFL_View_Signals::OnUpdateShowSurfacePage(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nViewMode == 2);
}

void CPFL_View_Signals::OnZoomOut()
{
    // A higher index shows more time per pixel, and 3 is the last of the four steps that
    // ApplySetup accepts.
    if (m_nZoomIndex < 3)
        SetZoom(m_nZoomIndex + 1);
}

void CPFL_View_Signals::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomIndex < 3 && m_nViewMode == 1);
}

void CPFL_View_Signals::OnZoomIn()
{
    if (m_nZoomIndex > 0)
        SetZoom(m_nZoomIndex - 1);
}

void CPFL_View_Signals::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomIndex > 0 && m_nViewMode == 1);
}

void CPFL_View_Signals::OnMoveSignals()
{
    CPFLDialogs* pDialogs = CPFLDialogs::Get();
    // Sent as a command once the dialog reports success, so it takes the same route as the menu
    // entry.
    if (pDialogs != nullptr && pDialogs->RunMoveSignals(m_nDocumentKind, m_pFileObject, this))
        SendMessage(WM_COMMAND, 2852, 0);
    // The dialog took the keyboard; the page takes it back whether or not anything was moved.
    if (m_hWnd != nullptr)
        SetFocus();
}

void CPFL_View_Signals::OnUpdateMoveSignals(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nViewMode == 1);
}

void CPFL_View_Signals::OnPageMouseMove(UINT nFlags, CPoint point)
{
    if (m_nViewMode == 2 && m_pSurface)
        m_pSurface->OnMouseMove(nFlags, point.x, point.y);
    // Read-outs, brackets and cursors belong to the recalled signals page alone. A leave request
    // is used up when it fires, so it is made again on each move.
    if (m_nDocumentKind == kRecallKind && m_nViewMode == 1) {
        CPropertiesPaneLink* pPane = GetPropertiesPane();
        if (pPane != nullptr) {
            if (m_rcPlot.PtInRect(point))
                pPane->UpdateCursorValues(point.x, point.y);
            else
                pPane->ClearHover();
        }
        // The pane's read-outs go when the mouse leaves the page.
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&tme);
        // A bracket being dragged comes before the cross cursor, so one movement never shifts
        // both.
        if (m_pBrackets && m_pBrackets->Drag(point.x, point.y)) {
            // The brackets draw their own feedback.
        } else if (m_pCross && m_pCross->IsMoving()) {
            if (m_pCross->MoveTo(-1, point.x, point.y) && pPane != nullptr)
                pPane->UpdateMeasuredValues(CrossCursorToken());
        }
    }
    TrackMouseOverBars(nFlags, point.x, point.y);
}

BOOL CPFL_View_Signals::OnPageMouseWheel(UINT, short zDelta, CPoint)
{
    if (m_nViewMode == 1) {
        const int s = m_nScrollPos;
        // One message moves one step whatever the size of its delta, and turning the wheel forward
        // goes back in time. At either end nothing changes and no broadcast is sent.
        if (zDelta > 0 && s > m_nScrollMin)
            m_nScrollPos = s - 1;
        else if (zDelta < 0 && s <= m_nScrollMax - 1)
            m_nScrollPos = s + 1;
        if (m_nScrollPos != s)
            BroadcastUpdate(FALSE, -1, -1, UPD_CURSOR_MOVED);
    }
    Default();
    return TRUE;
}

void CPFL_View_Signals::OnPageKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CPFL_View_Signals::OnPageLButtonUp(UINT, CPoint point)
{
    ::ReleaseCapture();
    m_bButtonDown = FALSE;
    if (m_nViewMode == 2 && m_pSurface)
        m_pSurface->EndRotate();
    if (m_nDocumentKind != kRecallKind || m_nViewMode != 1)
        return;
    // Returns even if the drag changed nothing, because the button press belonged to the bracket
    // and not to the cross cursor.
    if (m_pBrackets && m_pBrackets->IsDragging()) {
        if (m_pBrackets->EndDrag(point.x, point.y))
            Invalidate(TRUE);
        return;
    }
    if (m_pCross && m_pCross->EndMove()) {
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(CrossCursorToken());
        SetFocus();
    }
}

void CPFL_View_Signals::OnPageLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    // With the mouse captured, a drag goes on outside the window and its button release still
    // arrives here.
    SetCapture();
    m_bButtonDown = TRUE;
    if (m_nViewMode == 2 && m_pSurface)
        m_pSurface->BeginRotate(point.x, point.y);
    if (m_nDocumentKind != kRecallKind || m_nViewMode != 1)
        return;
    // The order decides what a press means: an interval's edge first, then a cross cursor, and a
    // new interval only when neither was hit and the point lies over data.
    if (m_pBrackets && m_pBrackets->BeginEdgeDrag(point.x, point.y))
        return;
    if (m_pCross && m_pCross->BeginMove(point.x, point.y, TRUE))
        return;
    if (m_pBrackets && CompareXToData(point.x) == 0)
        m_pBrackets->StartNewInterval(point.x, point.y);
}

void CPFL_View_Signals::OnPageRButtonDown(UINT, CPoint point)
{
    // A copy is converted, as the menu wants screen coordinates.
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
}

void CPFL_View_Signals::OnPageTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerCursorFollow) {
        // Windows timers repeat; stopping it first makes this a single replay for each key.
        KillTimer(TimerCursorFollow);
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        OnPageMouseMove(0, point);
    }
    Default();
}

BOOL CPFL_View_Signals::OnPageSetCursor(CWnd*, UINT, UINT)
{
    // FALSE tells OnSetCursor's caller that no cursor was set here; each path below sets one and
    // returns TRUE.
    if (!m_bInitialised || (m_nDocumentKind != kMonitorKind && m_nDocumentKind != kRecallKind))
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    UINT nCursor = 0;
    if (m_pSession != nullptr) {
        int nEdge = 0;
        CMorvexObj* pInterval = nullptr;
        const int nIndex = m_pSession->HitTestIntervalEdge(point.x, &nEdge, &pInterval, TRUE, m_nIntervalIndex);
        // Interval 0 and the current interval offer no edge here, so over them the pointer falls
        // through to the cross cursor's test.
        if (nIndex > 0 && nIndex != m_nIntervalIndex) {
            if (m_pBrackets)
                m_pBrackets->SetArmed(TRUE);
            nCursor = SignalsVerticalCursorId;
        }
        // The pane shows the interval whose edge is under the pointer.
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->ShowInterval(nCursor != 0 ? pInterval : nullptr);
    }
    // Reached only when no edge claimed the pointer. The brackets are disarmed so that an edge
    // passed earlier has no effect on the next press.
    if (nCursor == 0 && m_pCross) {
        if (m_pBrackets)
            m_pBrackets->SetArmed(FALSE);
        int nIndex = -1;
        switch (m_pCross->HitTest(point.x, point.y, nIndex)) {
        case CCrossCursor::MODE_BOTH:
            nCursor = SignalsCrossingCursorId;
            break;
        case CCrossCursor::MODE_VERTICAL:
            nCursor = SignalsVerticalCursorId;
            break;
        case CCrossCursor::MODE_HORIZONTAL:
            nCursor = SignalsHorizontalCursorId;
            break;
        default:
            break;
        }
    }
    // A resource cursor that cannot be loaded falls back to the arrow, as does a pointer over
    // nothing special.
    HCURSOR hCursor = nCursor != 0 ? ::LoadCursor(AfxGetResourceHandle(), AfxMakeIntResource(nCursor)) : nullptr;
    if (hCursor == nullptr)
        hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(hCursor);
    return TRUE;
}

void CPFL_View_Signals::OnPageLButtonDblClk(UINT, CPoint point)
{
    Default();
    if (m_nDocumentKind != kRecallKind || m_pSession == nullptr)
        return;
    // A double click on an interval's edge picks that interval on the bar.
    auto* pBar = dynamic_cast<CIntervalsBarLink*>(m_pIntervalsBar);
    const int nIndex = m_pSession->HitTestIntervalEdge(point.x, nullptr, nullptr, TRUE, -1);
    // An interval already selected is left alone, which spares the bar a refill.
    if (pBar != nullptr && nIndex >= 0 && nIndex != pBar->GetSelectedInterval())
        pBar->RefillTabs(nIndex, 1, TRUE);
}

void CPFL_View_Signals::OnPeriodsDetails()
{
    // The cast also covers a null bar in focus: it gives null, and nothing is toggled.
    if (auto* pStrip = dynamic_cast<CPeriodesBarLink*>(m_pPeriodesBarInFocus))
        pStrip->ToggleDetails();
}

void CPFL_View_Signals::OnUpdatePeriodsDetails(CCmdUI* pCmdUI)
{
    const auto* pStrip = dynamic_cast<CPeriodesBarLink*>(m_pPeriodesBarInFocus);
    pCmdUI->Enable(pStrip != nullptr);
    pCmdUI->SetCheck(pStrip != nullptr && pStrip->GetDetails() ? 1 : 0);
}

void CPFL_View_Signals::RefillSignalLists()
{
    if (m_pFileObject == nullptr)
        return;
    // Only lists that already exist are refilled, and they are emptied first so that no signal
    // stands in them twice. The lists belong to this page; the signals they name are not deleted
    // with them.
    if (m_pTransferSignals != nullptr) {
        m_pTransferSignals->RemoveAll();
        m_pFileObject->CollectTransferSignals(*m_pTransferSignals);
    }
    if (m_pDeviceSignals != nullptr) {
        m_pDeviceSignals->RemoveAll();
        m_pFileObject->CollectDeviceSignals(*m_pDeviceSignals, FALSE);
    }
}

void CPFL_View_Signals::OnAxisSetup()
{
    OpenSetup(kAxisSetupPage);
}

void CPFL_View_Signals::OnUpdateAxisSetup(CCmdUI*) {}

void CPFL_View_Signals::OnTimeSeconds() { SetTimeFormat(0); }
void CPFL_View_Signals::OnUpdateTimeSeconds(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nTimeFormat == 0); }
void CPFL_View_Signals::OnTimeClock() { SetTimeFormat(1); }
void CPFL_View_Signals::OnUpdateTimeClock(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nTimeFormat == 1); }
void CPFL_View_Signals::OnTimeZeroBased() { SetTimeFormat(2); }
void CPFL_View_Signals::OnUpdateTimeZeroBased(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nTimeFormat == 2); }
void CPFL_View_Signals::OnEditRangesBar()
{
    if (auto* pBar = dynamic_cast<CRangesBarLink*>(m_pRangesBar))
        pBar->EditRanges();
}
void CPFL_View_Signals::OnUpdateEditRangesBar(CCmdUI*) {}
void CPFL_View_Signals::OnSensorsCalibration() {}
void CPFL_View_Signals::OnUpdateSensorsCalibration(CCmdUI*) {}

void CPFL_View_Signals::OnPageSetFocus(CWnd*)
{
    // The surface is repainted at once rather than when the next paint message is taken up.
    if (m_nViewMode == 2 && m_hWnd != nullptr)
        UpdateWindow();
    Default();
}

void CPFL_View_Signals::OnSetup() {}
void CPFL_View_Signals::OnUpdateSetup(CCmdUI*) {}

void CPFL_View_Signals::OnGoTo()
{
    if (CPFLDialogs* pDialogs = CPFLDialogs::Get())
        pDialogs->RunGoTo(this);
}

void CPFL_View_Signals::OnUpdateGoTo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nViewMode == 1);
}

void CPFL_View_Signals::OnAmplitude(UINT nId)
{
    // These ids run downward: ID_SIGNALS_AMPLITUDE_1 is index 0, and the id just below it is index
    // 1. The update handler uses the same formula, so the check mark follows the choice.
    SetAmplitude(static_cast<int>(ID_SIGNALS_AMPLITUDE_1 - nId));
}

void CPFL_View_Signals::OnUpdateAmplitude(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nViewMode == 1);
    pCmdUI->SetCheck(static_cast<int>(ID_SIGNALS_AMPLITUDE_1 - pCmdUI->m_nID) == m_nAmplitudeIndex);
}

namespace {

int FilterIndexOf(UINT nId)
{
    // The filter ids are named one by one, and any id other than these two, with the off entry
    // among them, gives index 0.
    return nId == ID_SIGNALS_FILTER_1 ? 1 : nId == ID_SIGNALS_FILTER_2 ? 2 : 0;
}

} // namespace

void CPFL_View_Signals::OnFilter(UINT nId)
{
    SetFilter(FilterIndexOf(nId));
}

void CPFL_View_Signals::OnUpdateFilter(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(FilterIndexOf(pCmdUI->m_nID) == m_nFilterIndex);
}

void CPFL_View_Signals::OnZoom(UINT nId)
{
    // The zoom ids run upward from index 0, the other way round from the amplitude ids.
    SetZoom(static_cast<int>(nId - ID_SIGNALS_ZOOM_0));
}

void CPFL_View_Signals::OnUpdateZoom(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nViewMode == 1);
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - ID_SIGNALS_ZOOM_0) == m_nZoomIndex);
}

void CPFL_View_Signals::OnVideoStarted(CObject* pVideo)
{
    CClientDC dc(this);
    // The old line has to go while the old clip's start is still stored; with the new start the
    // XOR would strike another column.
    DrawVideoPosition(&dc, TRUE, TRUE);
    // The line and the strip's marker count from the clip's first frame.
    if (const auto* pClip = dynamic_cast<const CMOPFL_Video*>(pVideo)) {
        m_dVideoStart = pClip->m_StartDateTime.m_dt;
        m_nVideoStartMilliseconds = pClip->m_nStartTimeMiliseconds;
    }
    InvalidateVideoStrip();
}

void CPFL_View_Signals::InvalidateVideoStrip()
{
    CPFL_Bar* pStrip = m_pFrame != nullptr ? m_pFrame->GetSignalsVideoBar() : nullptr;
    // The strip may lack a window, and then there is nothing to repaint.
    if (pStrip != nullptr && pStrip->GetSafeHwnd() != nullptr)
        pStrip->Invalidate(FALSE);
}

void CPFL_View_Signals::OnVideoPosition(LONGLONG nPosition)
{
    CClientDC dc(this);
    // Erased before the position or the scroll changes, since the old line is found again through
    // both.
    DrawVideoPosition(&dc, TRUE, TRUE);
    m_nVideoPosition = nPosition;
    const int v = TimeToSampleIndex(m_dVideoStart, m_nVideoStartMilliseconds);
    const LONGLONG nSample = v + nPosition / (10000000 / R);
    // Follows the clip only while its sample belongs to the current interval but lies outside the
    // view, so a line in view never scrolls the page.
    if (nSample >= FirstSample() && nSample <= LastSample() && SampleToVisibleX(static_cast<int>(nSample)) < 0) {
        // 5000000 is half a second, the same half that FormatTimeAtX uses. With the clip at the
        // session's start, position 60000000 at 4 samples per pixel gives 12 / 4 = 3 steps, which
        // is 4 * 3 * 0.5 = 6 s. The product is formed in 64 bits to avoid overflow.
        const int nScroll = static_cast<int>(std::min<LONGLONG>(
            (static_cast<LONGLONG>(v) * (10000000 / R) + nPosition) / 5000000 / m_nSamplesPerPixel, m_nScrollMax));
        if (nScroll != m_nScrollPos) {
            m_nScrollPos = nScroll;
            BroadcastUpdate(FALSE, -1, -1, UPD_CURSOR_MOVED);
        }
    }
    // Drawn after any scroll, so the line is placed with the new scroll position.
    DrawVideoPosition(&dc, FALSE, FALSE);
    InvalidateVideoStrip();
}

void CPFL_View_Signals::OnMouseMove(UINT nFlags, CPoint point) { OnPageMouseMove(nFlags, point); }
BOOL CPFL_View_Signals::OnMouseWheel(UINT nFlags, short zDelta, CPoint point) { return OnPageMouseWheel(nFlags, zDelta, point); }
void CPFL_View_Signals::OnLButtonUp(UINT nFlags, CPoint point) { OnPageLButtonUp(nFlags, point); }
void CPFL_View_Signals::OnLButtonDown(UINT nFlags, CPoint point) { OnPageLButtonDown(nFlags, point); }

void CPFL_View_Signals::OnDestroy()
{
    // The rendering context goes before the window it was bound to.
    if (m_pSurface)
        m_pSurface->DeleteContext();
    CPFL_View::OnDestroy();
}
void CPFL_View_Signals::OnRButtonDown(UINT nFlags, CPoint point) { OnPageRButtonDown(nFlags, point); }
void CPFL_View_Signals::OnLButtonDblClk(UINT nFlags, CPoint point) { OnPageLButtonDblClk(nFlags, point); }
void CPFL_View_Signals::OnTimer(UINT_PTR nIDEvent) { OnPageTimer(nIDEvent); }
BOOL CPFL_View_Signals::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return OnPageSetCursor(pWnd, nHitTest, message); }
void CPFL_View_Signals::OnSetFocus(CWnd* pOldWnd) { OnPageSetFocus(pOldWnd); }
void CPFL_View_Signals::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { OnPageKeyDown(nChar, nRepCnt, nFlags); }

LRESULT CPFL_View_Signals::OnVideoSelectedMessage(WPARAM wParam, LPARAM)
{
    OnVideoStarted(reinterpret_cast<CObject*>(wParam));
    return 0;
}

LRESULT CPFL_View_Signals::OnVideoPositionMessage(WPARAM wParam, LPARAM)
{
    // The position comes by address, since 64 bits do not fit a WPARAM in a 32-bit program. It is
    // read at once and not kept.
    if (const auto* pPosition = reinterpret_cast<const LONGLONG*>(wParam))
        OnVideoPosition(*pPosition);
    return 0;
}

// --- The properties pane's read-outs ------------------------------------------------

CObject* CPFL_View_Signals::CrossCursorToken() const
{
    // The pane's link carries the cursor as an object pointer that it never
    // reads through; the values come back from this page.
    return m_pCross && m_pCross->CountPlaced() > 0 ? reinterpret_cast<CObject*>(m_pCross.get()) : nullptr;
}

void CPFL_View_Signals::OnMouseLeave()
{
    // Only the recalled page fills the pane's hover values, so only it has to clear them.
    if (m_nDocumentKind == kRecallKind)
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->ClearHover();
    Default();
}

namespace {

// The same search as SessionHasContainer, but handing out the first match; null means that the
// session has no data of this type.
const CMOPFL_SignalContainer* ContainerOf(const CMorvexObj& session, const CString& strKey)
{
    for (const CMorvexObj* p = session.NextDescendant(&kContainers, -1, nullptr); p != nullptr;
         p = session.NextDescendant(&kContainers, -1, p)) {
        if (const auto* pContainer = dynamic_cast<const CMOPFL_SignalContainer*>(p))
            if (pContainer->m_strCDType.CompareNoCase(strKey) == 0)
                return pContainer;
    }
    return nullptr;
}

} // namespace

void CPFL_View_Signals::GetCursorValueTexts(int x, int y, const std::vector<CObject*>& rowItems,
                                            std::vector<CString>& texts)
{
    // One text for each row, in the same order. Rows without a value stay empty, so the pane can
    // match them by index.
    texts.assign(rowItems.size(), CString());
    for (size_t i = 0; i < rowItems.size(); ++i) {
        // A null row item stands for the time row, here and in GetMeasuredValueTexts.
        if (rowItems[i] == nullptr) {
            texts[i] = FormatTimeAtX(x, y, FALSE, FALSE, TRUE);
            continue;
        }
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(rowItems[i]);
        const CMOPFL_SignalContainer* pContainer =
            pSignal != nullptr && m_pSession != nullptr ? ContainerOf(*m_pSession, pSignal->m_strCDType) : nullptr;
        // Only the left side is tested here; positions past the recorded samples are caught by the
        // size test below.
        if (pContainer == nullptr || CompareXToData(x) < 0)
            continue;
        // The container is drawn shifted by its x offset.
        const int nSample = XToSample(x - pContainer->m_nOffsetX);
        if (nSample < 0 || nSample >= pContainer->m_Samples.GetSize())
            continue;
        // The stored sample is calibrated first and then brought to the signal's display unit by
        // its coefficient.
        texts[i].Format("%.2f", CTimeChannel(pContainer).CalibratedAt(nSample) * pSignal->m_dUnitCoef);
    }
}

void CPFL_View_Signals::GetMeasuredValueTexts(const std::vector<CObject*>& rowItems, std::vector<CString>& texts)
{
    texts.assign(rowItems.size(), CString());
    // A measurement needs both cursors; with fewer placed, each row stays empty.
    if (!m_pCross || !m_pCross->AllPlaced(2))
        return;
    const CPoint a = m_pCross->GetPosition(0);
    const CPoint b = m_pCross->GetPosition(1);
    // Distances are taken without sign, so it does not matter which cursor was placed first or
    // stands higher.
    const int dx = std::abs(b.x - a.x);
    const int dy = std::abs(b.y - a.y);
    for (size_t i = 0; i < rowItems.size(); ++i) {
        if (rowItems[i] == nullptr) {
            texts[i] = FormatTimeAtX(dx, 0, FALSE, TRUE, TRUE);
            continue;
        }
        if (const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(rowItems[i])) {
            double dMin = 0.0, dMax = 0.0;
            GetShownRange(*pSignal, dMin, dMax);
            // The shown range is spread over 1024 pixels and scaled by the amplitude divisor. A
            // range of 512 with divisor 2 and 100 pixels between the cursors gives 512 / 1024 * 2
            // * 100 = 100.00.
            texts[i].Format("%.2f", (dMax - dMin) / 1024.0 * m_nAmplitudeDivisor * dy);
        }
    }
}

BOOL CPFL_View_Signals::GetRangeToFit(const CMOPFL_Signal&, double&, double&) const
{
    // With this answer GetShownRange leaves the signal's own limits as they are.
    return FALSE;
}

void CPFL_View_Signals::GetShownRange(const CMOPFL_Signal& signal, double& dMin, double& dMax) const
{
    dMin = signal.m_dMinValue;
    dMax = signal.m_dMaxValue;
    double dLow = 0.0, dHigh = 0.0;
    const double dRange = dMax - dMin;
    // The signal's limits are already stored in the results, so each early return leaves usable
    // values. The negated comparison also catches a range that is not a number.
    if (signal.m_bSymetrical || !(dRange > 0.0) || !std::isfinite(dRange) || !GetRangeToFit(signal, dLow, dHigh))
        return;
    // A range of 1024 pixels, at the largest amplitude (the staged
    // setting): values past the page's height would be drawn off the plot,
    // and a smaller amplitude only brings them lower.
    CRect client;
    GetClientRect(&client);
    // Pixels left above the null line, less a margin of 4. In a very low window this is 0 or less,
    // and the test below then stops before dividing by it.
    const double dPixels = client.Height() - m_nNullOffset - 4;
    const double dFactor = signal.m_dUnitCoef > 0.0 ? signal.m_dUnitCoef : 1.0;
    // Lowered before that test, so a smaller minimum is kept even when the maximum is not fitted.
    dMin = std::min(dMin, dLow);
    if (!(dPixels > 0.0) || !(dHigh > dMin))
        return;
    // Finds the range that puts dHigh at the upper edge. With 300 to show, 600 pixels, a factor of
    // 1 and a first amplitude entry of 1, it is 300 * 1024 / 600 = 512, and 300 then reaches 600
    // of the 1024 pixels.
    const double dNeeded = (dHigh - dMin) * 1024.0 * dFactor / (dPixels * SignalAmplitudeTable[0]);
    // The range is only ever widened: values that already fit keep the signal's own maximum.
    dMax = std::max(dMax, dMin + dNeeded);
}
