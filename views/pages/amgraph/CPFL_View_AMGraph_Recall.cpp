/*
 * Draws a stored file's analysis modules as lines or bars, starting at the stroke the scroll
 * position points to. OnDraw uses one painting routine for screen and paper: the shared parts
 * first, then the data, then the cross cursor. DrawLines and DrawBars go through the layout's
 * items and pass each stroke through FilteredValue, so they draw smoothed means rather than raw
 * values. Activating the page reloads the graphs and clears the cursor's marks.
 */
#include "views/pages/amgraph/CPFL_View_AMGraph_Recall.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/chart/plotdefs/CCrossCursor.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CDC.h"
#include "session/CMOAnalyseModule.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPropertiesPaneLink.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CPFL_View_AMGraph_Recall, CPFL_View_AMGraph)

namespace {

constexpr UINT kCmdCalibration = 2501;

int LineWidthSetting()
{
    return g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt("Setup_AMGraph_LineWidth") : 0;
}

} // namespace

CPFL_View_AMGraph_Recall::CPFL_View_AMGraph_Recall() : CPFL_View_AMGraph(32) {}

// Only the calibration command goes to the signals page, both to run it and to ask for its state.
// The test against this prevents endless recursion if the frame returns this page.
BOOL CPFL_View_AMGraph_Recall::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == kCmdCalibration && m_pFrame != nullptr)
        if (CView* pSignals = m_pFrame->GetSignalsView(); pSignals != nullptr && pSignals != this)
            return pSignals->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CPFL_View_AMGraph::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPFL_View_AMGraph_Recall::ReloadData(LONGLONG nSelector)
{
    // A reload with selector -2 counts only while view type 8 is active; otherwise the frame's
    // bars would change under another view.
    if (nSelector == -2 && GetActiveViewType() != 8)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(GraphPageBars, 0, 8, 0);
    CPFL_View_AMGraph::ReloadData(nSelector);
}

void CPFL_View_AMGraph_Recall::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_AMGraph::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // Also called when the page is deactivated, and then nothing below may run, or the marks would
    // be lost on leaving.
    if (!bActivate || pActivateView != this)
        return;
    ReloadGraphs();
    // The marks belonged to the page as it was; the pane forgets them too.
    if (m_pCross && m_pCross->RemoveAll())
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(nullptr);
    if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
        m_pPultBar->SetFocus();
}

void CPFL_View_AMGraph_Recall::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

void CPFL_View_AMGraph_Recall::OnGraphSetup()
{
    OpenSetup(SetupPage);
}

void CPFL_View_AMGraph_Recall::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    auto paint = [this](CDC* pTarget) {
        if (m_pGraph == nullptr) {
            // The class name is needed: a plain OnDraw call would come back to this override and
            // never end.
            CPFL_View_AMGraph::OnDraw(pTarget);
            DrawNoModulesMessage(pTarget);
            return;
        }
        // If the shared part reports FALSE, neither data nor cursor is drawn and the pane's table
        // selection stays as it is.
        if (!PaintShared(pTarget))
            return;
        DrawData(pTarget);
        if (CAnalysisPaneLink* pPane = GetAnalysisPane())
            pPane->ResetTableSelection();
        // Last, so that the cursor lies on top of the lines and bars.
        if (m_pCross)
            m_pCross->Draw(pTarget);
    };
    if (pDC->IsPrinting()) {
        PaintPrinted([&] { paint(pDC); });
        return;
    }
    CMyMemDC dc(pDC, &m_rcPlot);
    paint(&dc);
}

void CPFL_View_AMGraph_Recall::DrawData(CDC* pDC)
{
    if (m_pGraph == nullptr)
        return;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE)
        DrawLines(pDC);
    else if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR)
        DrawBars(pDC);
}

void CPFL_View_AMGraph_Recall::DrawLines(CDC* pDC)
{
    if (m_Layout.GetItemCount() == 0) {
        DrawNoModulesMessage(pDC);
        return;
    }
    // One more than the setting, so a setting of 0 gives a pen of width 1.
    const int nPenWidth = LineWidthSetting() + 1;
    const int w = m_nStrokeWidth;
    CPen* pOldPen = nullptr;
    for (int i = 0; i < m_Layout.GetItemCount(); ++i) {
        const CAMGraphItem* pItem = m_Layout.FindItem(m_Layout.GetItemModule(i));
        if (pItem == nullptr || pItem->m_pModule == nullptr)
            continue;
        CMOAnalyseModule* pModule = pItem->m_pModule;
        // A solo module hides the others here but leaves the layout alone, so it keeps its place
        // and height.
        if (m_pSoloModule != nullptr && pModule != m_pSoloModule)
            continue;
        const int P = pItem->m_nPlotHeight;
        if (P <= 0 || w <= 0)
            continue;
        double dMaximum = 0.0;
        double dMinimum = 0.0;
        GetModuleRange(pModule, dMaximum, dMinimum);
        const CMODoubleArray& values = pModule->GetValues();
        const int n = static_cast<int>(values.GetSize());
        const int f = FirstShownStroke();
        // Modules can hold different numbers of values; one that ends before the scroll position
        // has nothing to draw.
        if (n <= 0 || f >= n)
            continue;
        CPen pen(PS_SOLID, nPenWidth, static_cast<COLORREF>(pModule->m_nColor));
        CPen* pPrevious = pDC->SelectObject(&pen);
        // Kept from the first module drawn and selected again after each one, since the local pen
        // must be out of the DC before it is destroyed.
        if (pOldPen == nullptr)
            pOldPen = pPrevious;
        // One pixel above the bottom margin, so a line's y equals the top row of the bar DrawBars
        // would draw for the same offset.
        const int nZeroLine = pItem->m_rcPlot.bottom - m_nBottomMargin - 1;
        auto yOf = [&](double v) { return nZeroLine - ValueOffset(v, dMinimum, dMaximum, P); };
        double dMean = 0.0;
        // The first stroke stands outside the loop: it has no earlier point to join and is
        // filtered with TRUE where the others pass FALSE. If it has no value the pen stays up and
        // the loop starts the line.
        BOOL bDown = FilteredValue(values.GetData(), n, f, m_nFilterHalfWidth, TRUE, dMean);
        if (bDown) {
            pDC->MoveTo(m_nLeftMargin, yOf(dMean));
            pDC->LineTo(m_nLeftMargin + w - 1, yOf(dMean));
        }
        for (int j = 1; f + j < n; ++j) {
            // A stroke without a mean lifts the pen, so the next one that has a mean begins a new
            // line instead of bridging the gap.
            if (!FilteredValue(values.GetData(), n, f + j, m_nFilterHalfWidth, FALSE, dMean)) {
                bDown = FALSE;
                continue;
            }
            const int x = m_nLeftMargin + j * w;
            const int y = yOf(dMean);
            // Flat draws steps: first to this stroke's height at its left edge, then level to its
            // right edge. With a margin of 20 and w = 10, stroke j = 2 goes to x = 40 and on to
            // 50, where the next one joins.
            if (m_pGraph->m_nDrawType == AMGRAPH_DRAWTYPE_FLAT) {
                if (bDown)
                    pDC->LineTo(x, y);
                else
                    pDC->MoveTo(x, y);
                pDC->LineTo(x + w, y);
            } else if (m_pGraph->m_nDrawType == AMGRAPH_DRAWTYPE_SMOOTH) {
                // Smooth leaves out the corner: one slanted line from the previous stroke's end to
                // this one's right edge. Only the first stroke after a gap is level.
                if (!bDown)
                    pDC->MoveTo(x, y);
                pDC->LineTo(x + w, y);
            } else {
                // With another draw type only the first stroke, drawn above, appears.
                continue;
            }
            bDown = TRUE;
        }
        pDC->SelectObject(pOldPen);
    }
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
}

void CPFL_View_AMGraph_Recall::DrawBars(CDC* pDC)
{
    if (m_Layout.GetItemCount() == 0) {
        DrawNoModulesMessage(pDC);
        return;
    }
    const int w = m_nStrokeWidth;
    for (int i = 0; i < m_Layout.GetItemCount(); ++i) {
        const CAMGraphItem* pItem = m_Layout.FindItem(m_Layout.GetItemModule(i));
        if (pItem == nullptr || pItem->m_pModule == nullptr)
            continue;
        CMOAnalyseModule* pModule = pItem->m_pModule;
        const int P = pItem->m_nPlotHeight;
        if (P <= 0 || w <= 0)
            continue;
        double dMaximum = 0.0;
        double dMinimum = 0.0;
        GetModuleRange(pModule, dMaximum, dMinimum);
        const CMOMVX_Zones* pZones = pModule->GetZones();
        const BOOL bZones = pZones != nullptr && pZones->HasValidRange(m_nDocumentKind);
        const RECT& band = pItem->m_rcPlot;
        const int nZeroLine = band.bottom - m_nBottomMargin;
        const CMODoubleArray& values = pModule->GetValues();
        const int n = static_cast<int>(values.GetSize());
        const int f = FirstShownStroke();
        for (int j = 0; f + j < n; ++j) {
            double dMean = 0.0;
            // This jumps past the edge test below, so several missing strokes in a row can carry j
            // beyond the band.
            if (!FilteredValue(values.GetData(), n, f + j, m_nFilterHalfWidth, FALSE, dMean))
                continue;
            COLORREF colour = static_cast<COLORREF>(pModule->m_nColor);
            if (bZones) {
                DWORD dwColour = RGB(255, 255, 255);
                // The zone is chosen by the smoothed mean, so a bar's colour fits its drawn
                // height, not the raw value.
                pZones->GetZoneColor(dMean, dwColour);
                colour = static_cast<COLORREF>(dwColour);
            }
            // Clamped for a bar that starts beyond the band, whose width then becomes 0. With a
            // margin of 20 and w = 10, j = 3 in a band from 0 to 55 gives 50 to 60, drawn 5 wide,
            // and the loop ends.
            const int nLeft = std::min<int>(band.left + m_nLeftMargin + j * w, band.right);
            const int nTop = std::max<int>(nZeroLine - ValueOffset(dMean, dMinimum, dMaximum, P) - 1, band.top);
            const int nRight = band.left + m_nLeftMargin + (j + 1) * w;
            const BOOL bCut = nRight > band.right;
            // A mean below the range's minimum has no bar.
            if (nTop < nZeroLine)
                pDC->FillSolidRect(nLeft, nTop, std::min<int>(nRight, band.right) - nLeft, nZeroLine - nTop, colour);
            if (bCut)
                break;
        }
    }
}
