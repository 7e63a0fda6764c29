#include "views/bars/axes/CPFL_Bar_Signals_AxisX.h"

#include "model/gui/DrawingGlobals.h"
#include "platform/base/COleDateTime.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_Bar_Signals_AxisX, CPFL_Bar_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_AxisX_Monitor, CPFL_Bar_Signals_AxisX)
IMPLEMENT_DYNCREATE(CPFL_Bar_Signals_AxisX_Recall, CPFL_Bar_Signals_AxisX)

namespace {

constexpr ULONGLONG kMonitorKind = 16;
constexpr ULONGLONG kRecallKind = 32;
constexpr ULONGLONG kAnyPage = static_cast<ULONGLONG>(-1);
constexpr ULONGLONG kSignalsPage = 1;

CString TwoDigits(long long nValue)
{
    CString text;
    text.Format(nValue < 10 ? "0%lld" : "%lld", nValue);
    return text;
}

// "HH:MM:SS.hh" of hundredths of a second; the hours run on past 23.
CString ClockLabel(long long nHundredths)
{
    const long long nHours = nHundredths / 360000;
    long long nRest = nHundredths - nHours * 360000;
    const long long nMinutes = nRest / 6000;
    nRest -= nMinutes * 6000;
    const long long nSeconds = nRest / 100;
    nRest -= nSeconds * 100;
    CString text;
    text.Format("%s:%s:%s.%s", TwoDigits(nHours).GetString(), TwoDigits(nMinutes).GetString(),
                TwoDigits(nSeconds).GetString(), TwoDigits(nRest).GetString());
    return text;
}

} // namespace

CPFL_Bar_Signals_AxisX::CPFL_Bar_Signals_AxisX(BOOL bRecall)
    : CPFL_Bar_Axis(BarBit, ContextSubMenu, TRUE, ContentHeight), m_bRecall(bRecall ? 1 : 0)
{
}

CPFL_Bar_Signals_AxisX_Monitor::CPFL_Bar_Signals_AxisX_Monitor() : CPFL_Bar_Signals_AxisX(FALSE) {}

CPFL_Bar_Signals_AxisX_Recall::CPFL_Bar_Signals_AxisX_Recall() : CPFL_Bar_Signals_AxisX(TRUE) {}

CPFL_View_Signals* CPFL_Bar_Signals_AxisX::GetSignalsPage() const
{
    return dynamic_cast<CPFL_View_Signals*>(m_signalsView);
}

CCrossCursor* CPFL_Bar_Signals_AxisX::GetPageCrossCursor() const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    return pPage != nullptr ? pPage->GetCrossCursor() : nullptr;
}

BOOL CPFL_Bar_Signals_AxisX::IsShownForPage(ULONGLONG nPage)
{
    if (nPage != kSignalsPage && nPage != kAnyPage)
        return FALSE;
    const CPFL_View_Signals* pPage = GetSignalsPage();
    return pPage == nullptr || pPage->m_nViewMode != 2;
}

void CPFL_Bar_Signals_AxisX::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nMode)
{
    if (pDC == nullptr)
        return;
    if (!pDC->IsPrinting()) {
        m_nLeftOffset = m_frame != nullptr ? ShownBarWidth(m_frame->GetSignalsAxisYLeftBar()) : 0;
        m_nRightOffset = m_frame != nullptr ? ShownBarWidth(m_frame->GetSignalsAxisYRightBar()) : 0;
        nLeft += m_nLeftOffset;
        nTop += 2;
        nRight -= m_nRightOffset;
        nBottom -= 3;
    }
    if (nMode == -1) {
        DrawTicks(pDC, nLeft, nTop, nRight, nBottom);
        DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
    } else if (nMode == 0 && m_bRecall) {
        DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
    }
}

void CPFL_Bar_Signals_AxisX::DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pDC == nullptr || pPage == nullptr)
        return;
    const int nOrigin = pPage->m_nOriginX;
    const int nWidth = nRight - nOrigin - nLeft - 2;
    for (int i = 0; i <= nWidth; i += 2) {
        const int nLength = TickLength(i);
        if (nLength == 0)
            continue;
        const int x = nLeft + nOrigin + i;
        // Black beside white: the tick looks engraved.
        Line(pDC, m_blackPen, x + 1, nTop, x + 1, nTop + nLength);
        Line(pDC, m_whitePen, x, nTop, x, nTop + nLength);
    }
}

void CPFL_Bar_Signals_AxisX::DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pDC == nullptr || pPage == nullptr)
        return;
    if (!pDC->IsPrinting()) {
        CRect rcClient;
        GetClientRect(&rcClient);
        pDC->FillSolidRect(rcClient.left, rcClient.top + 6, rcClient.Width(), rcClient.Height() - 5,
                           ::GetSysColor(COLOR_BTNFACE));
    }
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const UINT nOldAlign = pDC->SetTextAlign(TA_BOTTOM | TA_CENTER);
    const int nOrigin = pPage->m_nOriginX;
    const int nCount = (nRight - nOrigin - nLeft - 2) / 100;
    for (int i = 0; i <= nCount; ++i)
        pDC->TextOut(nOrigin + 100 * i + nLeft + 1, nTop + 17, FormatLabel(i));
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

CString CPFL_Bar_Signals_AxisX::FormatLabel(int i) const
{
    CString text;
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage == nullptr)
        return text;
    // 100 pixels at 200 samples a second: z / 2 seconds a division.
    const float t = static_cast<float>(i + pPage->m_nScrollPos) * static_cast<float>(pPage->m_nSamplesPerPixel) * 0.5f;
    const ULONGLONG nKind = pPage->GetDocumentKind();
    if (nKind == kMonitorKind || (nKind == kRecallKind && pPage->m_nTimeFormat == 0)) {
        text.Format("%.1f", static_cast<double>(t));
        return text;
    }
    if (nKind != kRecallKind)
        return text;
    long long nHundredths = std::llround(static_cast<double>(t) * 100.0);
    if (pPage->m_nTimeFormat == 1) {
        // From the clock time of the interval's first sample.
        if (pPage->m_pSession != nullptr) {
            int nStartHundredths = 0;
            const COleDateTime start = pPage->m_pSession->SampleClockTime(pPage->FirstSample(), &nStartHundredths);
            nHundredths += start.GetHour() * 360000LL + start.GetMinute() * 6000LL + start.GetSecond() * 100LL +
                           nStartHundredths;
        }
    } else if (pPage->m_nTimeFormat != 2) {
        return text;
    }
    return ClockLabel(nHundredths);
}

void CPFL_Bar_Signals_AxisX::RedrawLabels()
{
    // The live labels wait for the next full paint.
    if (m_bRecall)
        RedrawNow(0, TRUE);
}

void CPFL_Bar_Signals_AxisX::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_SIGNALS_ZOOMED:
    case UPD_SIGNAL_SELECTED:
    case UPD_SIGNALS_TIME_FORMAT:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_CURSOR_MOVED:
        RedrawLabels();
        break;
    default:
        break;
    }
}

void CPFL_Bar_Signals_AxisX::ShowContextMenu(CPoint ptScreen)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage != nullptr && pPage->GetDocumentKind() == kMonitorKind)
        return;
    CPFL_Bar_Axis::ShowContextMenu(ptScreen);
}
