/*
 * Draws the stroke ruler under the graph page and repaints it when the graph changes. DrawAxis
 * narrows the area by the Y-axis bars beside it, then DrawTicks and DrawLabels each ask
 * TickPositions for the same width, which keeps every number under its mark. FormatLabel turns a
 * tick index into a stroke number from the page's stroke width and scroll position. Margins, graph
 * type and scrolling are read from the bound page at each paint, and nothing is drawn until that
 * page has a graph.
 */
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisX.h"

#include "model/gui/DrawingGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/amgraph/CPFL_View_AMGraph.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_AMGraph_AxisX, CPFL_Bar_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMGraph_AxisX_Monitor, CPFL_Bar_AMGraph_AxisX)
IMPLEMENT_DYNCREATE(CPFL_Bar_AMGraph_AxisX_Recall, CPFL_Bar_AMGraph_AxisX)

namespace {

constexpr ULONGLONG kAnyPage = static_cast<ULONGLONG>(-1);
constexpr ULONGLONG kGraphPage = 8;

} // namespace

CPFL_Bar_AMGraph_AxisX::CPFL_Bar_AMGraph_AxisX() : CPFL_Bar_Axis(BarBit, ContextSubMenu, TRUE, ContentHeight) {}
CPFL_Bar_AMGraph_AxisX_Monitor::CPFL_Bar_AMGraph_AxisX_Monitor() = default;
CPFL_Bar_AMGraph_AxisX_Recall::CPFL_Bar_AMGraph_AxisX_Recall() = default;

void CPFL_Bar_AMGraph_AxisX::BindView(CMorvexCldFrm* pFrame)
{
    // The base call comes first because m_frame is read right after it; with a null frame the page
    // pointer stays as the base left it.
    CPFL_Bar_Axis::BindView(pFrame);
    if (m_frame != nullptr)
        m_pageView = m_frame->GetAMGraphView();
}

CPFL_View_AMGraph* CPFL_Bar_AMGraph_AxisX::GetGraphPage() const
{
    return dynamic_cast<CPFL_View_AMGraph*>(m_pageView);
}

CWnd* CPFL_Bar_AMGraph_AxisX::GetCursorPage() const
{
    return m_pageView;
}

CCrossCursor* CPFL_Bar_AMGraph_AxisX::GetPageCrossCursor() const
{
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    return pPage != nullptr && pPage->m_pGraph != nullptr ? pPage->GetCrossCursor() : nullptr;
}

BOOL CPFL_Bar_AMGraph_AxisX::IsShownForPage(ULONGLONG nPage)
{
    return nPage == kGraphPage || nPage == kAnyPage;
}

void CPFL_Bar_AMGraph_AxisX::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr || m_frame == nullptr)
        return;
    // On screen a left bar 100 wide and a right bar 50 wide turn the span 0 to 800 into 100 to
    // 750. When printing, the caller's rectangle is used unchanged and the stored offsets keep
    // their last screen values.
    if (!pDC->IsPrinting()) {
        m_nLeftOffset = ShownBarWidth(m_frame->GetAMGraphAxisYLeftBar());
        m_nRightOffset = ShownBarWidth(m_frame->GetAMGraphAxisYRightBar());
        nLeft += m_nLeftOffset;
        nTop += 2;
        nRight -= m_nRightOffset;
        nBottom -= 3;
    }
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_pGraph == nullptr)
        return;
    DrawTicks(pDC, nLeft, nTop, nRight, nBottom);
    DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
}

std::vector<int> CPFL_Bar_AMGraph_AxisX::TickPositions(int nWidth, BOOL bPrinting) const
{
    std::vector<int> ticks;
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_pGraph == nullptr)
        return ticks;
    const int L = pPage->m_nLeftMargin;
    if (pPage->m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE) {
        // With a width of 512 and a margin of 10 this is 500 / 50 = 10, and the inclusive loop
        // gives 11 ticks, from 10 to 510. Printing adds one more at 560.
        const int n = (nWidth - L - 2) / 50 + (bPrinting ? 1 : 0);
        for (int k = 0; k <= n; ++k)
            ticks.push_back(L + 50 * k);
    } else if (pPage->m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR) {
        const int nClient = pPage->m_rcPlot.Width();
        const int h = pPage->GetLayout().GetRightModuleCount() > 0 ? 2 : 1;
        const int g = h == 2 ? pPage->m_nBandGap : 0;
        // Here the page's plot width counts, not nWidth. A plot of 820 with a gap of 20 and a
        // margin of 10 gives two halves with W = 400 - 10 = 390 and S = 420, so eight ticks run
        // from 10 to 360 and eight more from 430 to 780.
        const int W = (nClient - g) / h - L;
        const int S = (nClient + g) / h;
        for (int j = 0; j < h; ++j)
            for (int k = 0; k <= W / 50; ++k)
                ticks.push_back(j * S + L + 50 * k);
    }
    return ticks;
}

CString CPFL_Bar_AMGraph_AxisX::FormatLabel(int k) const
{
    CString text;
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_nStrokeWidth <= 0)
        return text;
    // The scroll position counts in ticks, not strokes. At 5 pixels a stroke each tick spans 10
    // strokes; with scroll position 2 and first stroke 1, tick 3 reads 10 * 5 + 1 = 51.
    text.Format("%d", (50 / pPage->m_nStrokeWidth) * (k + pPage->m_nScrollPos) + pPage->GetFirstDrawnStroke());
    return text;
}

void CPFL_Bar_AMGraph_AxisX::DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int)
{
    for (int x0 : TickPositions(nRight - nLeft, pDC->IsPrinting())) {
        const int x = nLeft + x0;
        // Black beside white: the tick looks engraved.
        Line(pDC, m_blackPen, x + 1, nTop, x + 1, nTop + 5);
        Line(pDC, m_whitePen, x, nTop, x, nTop + 5);
    }
}

void CPFL_Bar_AMGraph_AxisX::DrawLabels(CDC* pDC, int nLeft, int nTop, int nRight, int)
{
    if (!pDC->IsPrinting()) {
        // The numbers are written transparently and OnBroadcast invalidates without erasing, so
        // old numbers would show through without this fill. It starts 6 pixels down because
        // DrawAxis has already drawn the ticks above.
        CRect rcClient;
        GetClientRect(&rcClient);
        pDC->FillSolidRect(rcClient.left, rcClient.top + 6, rcClient.Width(), rcClient.Height() - 5,
                           ::GetSysColor(COLOR_BTNFACE));
    }
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    const UINT nOldAlign = pDC->SetTextAlign(TA_BOTTOM | TA_CENTER);
    const std::vector<int> ticks = TickPositions(nRight - nLeft, pDC->IsPrinting());
    // A bar graph numbers each half alike.
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    const int nHalves = pPage != nullptr && pPage->m_pGraph != nullptr &&
                                pPage->m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR &&
                                pPage->GetLayout().GetRightModuleCount() > 0
                            ? 2
                            : 1;
    // Both halves hold equally many ticks, so 16 ticks give 8 per half, and tick 8, the first of
    // the right half, is numbered as tick 0 again.
    const int nPerHalf = static_cast<int>(ticks.size()) / nHalves;
    for (size_t i = 0; i < ticks.size(); ++i)
        pDC->TextOut(nLeft + ticks[i] + 1, nTop + 17, FormatLabel(nPerHalf > 0 ? static_cast<int>(i) % nPerHalf : 0));
    // The device context belongs to the caller, so its settings are put back; the font only if one
    // was selected.
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_Bar_AMGraph_AxisX::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if ((nCode >> 16) != 0 || nCode < UPD_SETUP_CHANGED || nCode > UPD_STROKE_ENDED)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case 101:
    case UPD_AMGRAPH_SELECTED:
    case UPD_AMGRAPH_SCROLLED:
    case UPD_AMGRAPH_ZOOMED:
    case 403:
    case 404:
    case 405:
    case UPD_STROKE_ENDED:
        // A broadcast can arrive before the window exists. Erasing is not needed because
        // DrawLabels fills its own background.
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    default:
        break;
    }
}
