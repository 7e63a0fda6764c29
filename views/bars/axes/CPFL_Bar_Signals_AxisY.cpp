/*
 * Paints the value scale on one side of the signals page. A paint enters at DrawAxis, which first
 * measures how much of the bar's height its neighbours take and stores that in the two reserve
 * members. Ticks and labels both read these members, so they line up only when drawn after that
 * step. Signals, ranges and scroll position are read from the page again at each paint, and
 * broadcasts trigger the repaint.
 */
#include "views/bars/axes/CPFL_Bar_Signals_AxisY.h"

#include "model/CMorvexObj.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_Bar_Signals_AxisY, CPFL_Bar_Axis)

namespace {

constexpr ULONGLONG kMonitorKind = 16;
constexpr ULONGLONG kAnyPage = static_cast<ULONGLONG>(-1);
constexpr ULONGLONG kSignalsPage = 1;
// 20 pixels of a 1024-pixel display range.
constexpr double kRowsPerRange = 51.2;

} // namespace

CPFL_Bar_Signals_AxisY::CPFL_Bar_Signals_AxisY(int nSide, BOOL bRecall)
    : CPFL_Bar_Axis(BarBit, ContextSubMenu, FALSE, ContentWidth), m_nSide(nSide), m_bRecall(bRecall)
{
}

// Yields null while no page is bound or the bound view is of another class, so each caller tests
// the result.
CPFL_View_Signals* CPFL_Bar_Signals_AxisY::GetSignalsPage() const
{
    return dynamic_cast<CPFL_View_Signals*>(m_signalsView);
}

CCrossCursor* CPFL_Bar_Signals_AxisY::GetPageCrossCursor() const
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    return pPage != nullptr ? pPage->GetCrossCursor() : nullptr;
}

// The returned pointers are borrowed: callers read them within one call and neither delete nor
// keep them. Without a page or a file object the list is empty.
std::vector<const CMOPFL_Signal*> CPFL_Bar_Signals_AxisY::CollectSideSignals(BOOL bCurvesOnly) const
{
    std::vector<const CMOPFL_Signal*> signals;
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage == nullptr || pPage->m_pFileObject == nullptr)
        return signals;
    CMorvexObjArray all;
    pPage->m_pFileObject->CollectDeviceSignals(all, TRUE);
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        const auto* pSignal = dynamic_cast<const CMOPFL_Signal*>(all.GetAt(i));
        if (pSignal == nullptr || pSignal->m_nDisplaySide != m_nSide ||
            !pSignal->IsVisibleInWindow(pPage->GetDocumentKind(), 0))
            continue;
        // Visualization 0 is not drawn and 1 is a curve. A signal with value 2 therefore gets
        // labels, but is left out when only curves are asked for.
        if (bCurvesOnly ? pSignal->m_nVisualization != 1 : pSignal->m_nVisualization == 0)
            continue;
        signals.push_back(pSignal);
    }
    return signals;
}

BOOL CPFL_Bar_Signals_AxisY::IsShownForPage(ULONGLONG nPage)
{
    if (nPage != kSignalsPage && nPage != kAnyPage)
        return FALSE;
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage != nullptr && pPage->m_nViewMode == 2)
        return FALSE;
    // Only a curve brings the bar up, though other drawn signals are labelled too once it shows.
    // Without a page the list is empty and the bar stays hidden.
    return !CollectSideSignals(TRUE).empty();
}

void CPFL_Bar_Signals_AxisY::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr || m_frame == nullptr)
        return;
    // Both start from zero at each paint, because the top reserve is summed up below and a
    // printout must not keep the values of the last screen paint.
    m_nBottomReserve = 0;
    m_nTopReserve = 0;
    if (!pDC->IsPrinting()) {
        m_nBottomReserve = PageBottomReserve(m_signalsView, nBottom);
        // The periods strips show and hide together, by the first one's switch.
        const CPFL_Bar* pFirstStrip = m_frame->GetPeriodesBar(0);
        // Each shown strip takes its height plus a gap of 2: two strips of 20 and a ranges bar of
        // 24 give 22 + 22 + 26 = 70.
        if (pFirstStrip != nullptr && pFirstStrip->m_shown)
            for (int i = 0; i < PFLPeriodesBarCount; ++i) {
                CPFL_Bar* pStrip = m_frame->GetPeriodesBar(i);
                if (pStrip != nullptr && pStrip->GetSafeHwnd() != nullptr &&
                    pStrip->IsShownForPage(static_cast<ULONGLONG>(-1)))
                    m_nTopReserve += pStrip->GetBarHeight() + 2;
            }
        if (const int nRanges = ShownBarHeight(m_frame->GetSignalsRangesBar()); nRanges > 0)
            m_nTopReserve += nRanges + 2;
    }
    DrawTicks(pDC, nLeft, nTop, nRight, nBottom);
    DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
}

void CPFL_Bar_Signals_AxisY::DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pDC == nullptr || pPage == nullptr)
        return;
    // The length of the scale between the reserves. With a bottom of 400 and reserves of 70 and 20
    // it is 312. CollectLabels computes the same value, so change both together.
    const int nHeight = nBottom - m_nTopReserve - m_nBottomReserve + 2;
    const BOOL bScreen = !pDC->IsPrinting();
    if (bScreen) {
        // IntersectClipRect can only narrow the clip, so the state is saved here and brought back
        // by RestoreDC at the end.
        pDC->SaveDC();
        pDC->IntersectClipRect(nLeft + 2, nTop - 2, nRight - 2, nBottom + 2);
    }
    // The live page draws on black.
    if (pPage->GetDocumentKind() == kMonitorKind)
        pDC->FillSolidRect(nLeft, nTop - 2, nRight - nLeft, nBottom - nTop + 4, RGB(0, 0, 0));
    for (int i = 0; i <= nHeight; i += 2) {
        const int nLength = TickLength(i);
        if (nLength == 0)
            continue;
        const int y = nBottom - m_nBottomReserve - i;
        // Towards the page: the left bar's ticks end 3 pixels short of its
        // right edge, the right bar's 3 pixels after its left edge.
        const int xFrom = IsLeft() ? nRight - 3 - nLength : nLeft + 3 + nLength;
        const int xTo = IsLeft() ? nRight - 3 : nLeft + 3;
        Line(pDC, m_whitePen, xFrom, y - 1, xTo, y - 1);
        Line(pDC, m_blackPen, xFrom, y, xTo, y);
    }
    if (bScreen)
        pDC->RestoreDC(-1);
}

std::vector<SignalAxisLabel> CPFL_Bar_Signals_AxisY::CollectLabels(int nLeft, int, int nRight, int nBottom) const
{
    std::vector<SignalAxisLabel> labels;
    const CPFL_View_Signals* pPage = GetSignalsPage();
    if (pPage == nullptr)
        return labels;
    const std::vector<const CMOPFL_Signal*> signals = CollectSideSignals(FALSE);
    const int nCount = static_cast<int>(signals.size());
    const int nHeight = nBottom - m_nTopReserve - m_nBottomReserve + 2;
    const int nShift = pPage->m_nVerticalShift;
    const int x = IsLeft() ? nRight - 13 : nLeft + 13;
    for (int j = 0; j < nCount; ++j) {
        const CMOPFL_Signal& signal = *signals[static_cast<size_t>(j)];
        double dMin = 0.0, dMax = 0.0;
        pPage->GetShownRange(signal, dMin, dMax);
        // The value of one 20-pixel row: a range of 0 to 1024 gives 20 with divisor 1 and 40 with
        // divisor 2.
        const double dStep = (dMax - dMin) / kRowsPerRange * pPage->m_nAmplitudeDivisor;
        // The decimals follow the end of the range farther from zero, with its sign.
        const double dFar = std::fabs(dMax) > std::fabs(dMin) ? dMax : dMin;
        // Past a thousand, a decimal would push the first digit out of
        // the bar's 45 pixels: "1484.6" read as "484.6".
        const char* pszFormat = dFar < 100.0 ? "%.2f" : std::fabs(dFar) <= 1000.0 ? "%.1f" : "%.0f";
        const COLORREF colour = signal.GetColorInWindow(pPage->GetDocumentKind(), 0);
        // With two signals and no shift, the first has rows 0, 2, 4 and the second 1, 3, 5.
        // Starting at j minus the shift keeps each signal on its own values while scrolling: with
        // a shift of 3 the first signal reaches row 1, which then shows what row 4 showed before.
        // Without signals the outer loop does not run, so the step is never zero.
        for (int r = j - nShift; r <= MaxRow; r += nCount) {
            if (20 * r > nHeight || r < -1)
                continue;
            // A symmetrical signal counts from zero, the others from the low end of their range.
            // With a step of 20, no shift or offset and a minimum of 100, row 3 reads 60 or 160.
            const double dValue = signal.m_bSymetrical
                                      ? dStep * (nShift + r - pPage->m_nSymmetricOffset / 20)
                                      : dStep * (nShift + r - pPage->m_nNullOffset / 20) + dMin;
            SignalAxisLabel label{x, nBottom - m_nBottomReserve - 7 - 20 * r, r, CString(), colour};
            label.text.Format(pszFormat, dValue);
            labels.push_back(label);
        }
    }
    return labels;
}

void CPFL_Bar_Signals_AxisY::DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    if (pDC == nullptr)
        return;
    const std::vector<SignalAxisLabel> labels = CollectLabels(nLeft, nTop, nRight, nBottom);
    // The shared font must not stay selected in the caller's DC. If it has no handle, the DC keeps
    // its own font and nothing is put back.
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign((IsLeft() ? TA_RIGHT : TA_LEFT) | TA_TOP);
    const COLORREF crOldText = pDC->GetTextColor();
    for (const SignalAxisLabel& label : labels) {
        pDC->SetTextColor(label.colour);
        pDC->TextOut(label.x, label.y, label.text);
    }
    pDC->SetTextColor(crOldText);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_Signals_AxisY::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_SIGNALS_AMPLITUDE:
    case UPD_SIGNAL_SELECTED:
    case 701:
    case 702:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_SIGNALS_SCROLLED:
        // Only the scales move: the page repaints itself.
        RedrawNow(-1, FALSE);
        break;
    default:
        break;
    }
}
