/*
 * Draws a graph of a live file's analysis modules, as lines or bars, and repaints it each time a
 * stroke ends. BindObjects fetches the frame's signals page, and OnCmdMsg and OnDevicePacket hand
 * the device commands and packets on to it. UpdateLayout works out from the plot size how many
 * strokes fit, FirstStrokeOf turns that into a start index, and DrawLines and DrawBars draw from
 * there to the newest value. Both also store the index in m_nFirstDrawnStroke, which OnDraw has to
 * put back after printing.
 */
#include "views/pages/amgraph/CPFL_View_AMGraph_Monitor.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "session/CMOAnalyseModule.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CPFL_View_AMGraph_Monitor, CPFL_View_AMGraph)

namespace {

// Each of these is also a case in IsSignalViewCommand; an ID added here alone would not be
// forwarded.
enum : UINT {
    kCmdConnect = 2903,
    kCmdDisconnect = 2904,
    kCmdEditDisplay = 2878,
    kCmdEditZones = 2880,
    kCmdModulesDescription = 2857,
    kCmdSetZero = 2890,
    kCmdRemote = 2508,
    kCmdCalibration = 2501,
    kCmdSensorsCheck = 2510,
};

int LineWidthSetting()
{
    // Without a parameter table the width is 0, which GDI draws as a line one pixel wide.
    return g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterInt("Setup_AMGraph_LineWidth") : 0;
}

} // namespace

CPFL_View_AMGraph_Monitor::CPFL_View_AMGraph_Monitor() : CPFL_View_AMGraph(16) {}

BOOL CPFL_View_AMGraph_Monitor::IsSignalViewCommand(UINT nID)
{
    switch (nID) {
    case kCmdConnect:
    case kCmdDisconnect:
    case kCmdEditDisplay:
    case kCmdEditZones:
    case kCmdModulesDescription:
    case kCmdSetZero:
    case kCmdRemote:
    case kCmdCalibration:
    case kCmdSensorsCheck:
    case ID_AMGRAPH_SETUP:
        return TRUE;
    default:
        return FALSE;
    }
}

// The signals page answers both the command and the request for its state, so menus and buttons
// show that page's state. The test against this keeps the call from recursing without end if the
// bound page is this one.
BOOL CPFL_View_AMGraph_Monitor::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The setup command is the page's own; only its state is the signals page's.
    const BOOL bForward = IsSignalViewCommand(nID) && !(nID == ID_AMGRAPH_SETUP && nCode == CN_COMMAND);
    if (bForward && m_pSignalView != nullptr && m_pSignalView != this) {
        const BOOL bHandled = m_pSignalView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // Repaint only after a disconnect that really ran: a non-null pHandlerInfo just asks who
        // would handle the command, and another nCode such as the state request runs nothing.
        if (bHandled && nID == kCmdDisconnect && nCode == CN_COMMAND && pHandlerInfo == nullptr && m_hWnd != nullptr)
            Invalidate(FALSE);
        return bHandled;
    }
    return CPFL_View_AMGraph::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CPFL_View_AMGraph_Monitor::OnDevicePacket(WPARAM wParam, LPARAM lParam)
{
    // The cast gives null for a missing page and for one of another class; the packet is then
    // dropped, and the result is 0 either way.
    if (auto* pSignals = dynamic_cast<CMorvexView*>(m_pSignalView); pSignals != nullptr && pSignals != this)
        pSignals->OnDevicePacket(wParam, lParam);
    return 0;
}

void CPFL_View_AMGraph_Monitor::BindObjects()
{
    CPFL_View_AMGraph::BindObjects();
    m_pSignalView = m_pFrame != nullptr ? m_pFrame->GetSignalsView() : nullptr;
}

void CPFL_View_AMGraph_Monitor::OnViewSize(UINT nType, int cx, int cy)
{
    CPFL_View_AMGraph::OnViewSize(nType, cx, cy);
    UpdateLayout();
}

void CPFL_View_AMGraph_Monitor::UpdateLayout()
{
    if (m_pGraph == nullptr)
        return;
    const int w = m_nStrokeWidth;
    const int nWidth = m_rcPlot.right - m_rcPlot.left;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE) {
        // With a plot 500 wide, a left margin of 20 and strokes 10 wide, 480 / 10 - 2 gives 46.
        // One stroke more than this number is drawn, because FirstStrokeOf counts back from the
        // last index.
        if (w > 0)
            m_nVisibleStrokes = std::max(0, (nWidth - m_nLeftMargin) / w - 2);
        // Rounded down to a multiple of ten: 237 usable pixels become 230.
        m_nPlotHeight = ((m_rcPlot.bottom - m_rcPlot.top - m_nBottomMargin - m_nTopMargin) / 10) * 10;
    } else if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR && w > 0) {
        // Two or more modules put the bands in two columns with a gap between. For a plot 620
        // wide, a gap of 20, a margin of 20 and w = 10, each column has 300 pixels, and (300 - 20)
        // / 10 - 1 gives 27, so 28 bars are drawn.
        const BOOL bRight = m_pGraph->CountModulesInDocument(m_pFileObject) / 2 > 0;
        const int k = bRight ? 2 : 1;
        const int g = bRight ? m_nBandGap : 0;
        m_nVisibleStrokes = std::max(0, ((nWidth - g) / k - m_nLeftMargin) / w - 1);
    }
}

// With 46 visible and 100 strokes the start is 53, so strokes 53 to 99 are drawn. If all fit, or
// there are none, the start is 0.
int CPFL_View_AMGraph_Monitor::FirstStrokeOf(int nStrokes) const
{
    return m_nVisibleStrokes < nStrokes - 1 ? nStrokes - 1 - m_nVisibleStrokes : 0;
}

void CPFL_View_AMGraph_Monitor::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                            INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_View_AMGraph::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_STROKE_ENDED:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_VIEW_ACTIVATED:
    case 801:
        BroadcastRefresh();
        break;
    default:
        break;
    }
}

void CPFL_View_AMGraph_Monitor::BroadcastRefresh()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CPFL_View_AMGraph_Monitor::OnPageSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CPFL_View_AMGraph_Monitor::ReloadData(LONGLONG nSelector)
{
    // A reload with selector -2 is dropped while another view type is active, so this page does
    // not switch the frame's bars behind that view's back.
    if (nSelector == -2 && GetActiveViewType() != 8)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(GraphPageBars, 0, 8, 0);
    CPFL_View_AMGraph::ReloadData(nSelector);
}

void CPFL_View_AMGraph_Monitor::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_AMGraph::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // MFC makes this call on deactivation too; only the page becoming active reloads and passes
    // the focus on.
    if (!bActivate || pActivateView != this)
        return;
    ReloadGraphs();
    if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
        m_pPultBar->SetFocus();
}

void CPFL_View_AMGraph_Monitor::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

void CPFL_View_AMGraph_Monitor::OnGraphSetup()
{
    OpenSetup(SetupPage);
}

// With a signals page bound, OnCmdMsg sends the state request there, so this empty handler matters
// only without one and leaves the state untouched.
void CPFL_View_AMGraph_Monitor::OnUpdateGraphSetup(CCmdUI*) {}

void CPFL_View_AMGraph_Monitor::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    if (pDC->IsPrinting()) {
        if (m_pGraph == nullptr) {
            DrawNoModulesMessage(pDC);
            return;
        }
        // The stroke axis on the screen numbers from the screen's first stroke.
        const int nFirst = m_nFirstDrawnStroke;
        PaintPrinted([&] {
            if (PaintShared(pDC)) {
                DrawData(pDC);
                DrawLabels(pDC);
            }
        });
        // DrawLines and DrawBars have overwritten the index while painting the paper.
        m_nFirstDrawnStroke = nFirst;
        return;
    }
    CMyMemDC dc(pDC, &m_rcPlot);
    if (m_pGraph == nullptr) {
        CPFL_View_AMGraph::OnDraw(&dc);
        DrawNoModulesMessage(&dc);
        return;
    }
    if (PaintShared(&dc)) {
        DrawData(&dc);
        DrawLabels(&dc);
    }
}

void CPFL_View_AMGraph_Monitor::DrawData(CDC* pDC)
{
    if (m_pGraph == nullptr)
        return;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE)
        DrawLines(pDC);
    else if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR)
        DrawBars(pDC);
}

void CPFL_View_AMGraph_Monitor::DrawLines(CDC* pDC)
{
    if (m_pGraph == nullptr || m_nPlotHeight < 1)
        return;
    const int nPenWidth = LineWidthSetting();
    const int w = m_nStrokeWidth;
    const int nZeroLine = m_rcPlot.bottom - m_rcPlot.top - m_nBottomMargin - 1;
    CPen* pOldPen = nullptr;
    for (int i = 0; i < m_pGraph->GetModuleCount(); ++i) {
        CMOAnalyseModule* pModule = m_pGraph->FindModule(m_pFileObject, i);
        if (pModule == nullptr)
            continue;
        const CMODoubleArray& values = pModule->GetValues();
        const int n = static_cast<int>(values.GetSize());
        const int u = FirstStrokeOf(n);
        // Set before the check for an empty module, so the last module found decides the value,
        // and an empty one gives 0.
        m_nFirstDrawnStroke = u;
        if (n <= 0)
            continue;
        double dMaximum = 0.0;
        double dMinimum = 0.0;
        GetModuleRange(pModule, dMaximum, dMinimum);
        CPen pen(PS_SOLID, nPenWidth, static_cast<COLORREF>(pModule->m_nColor));
        CPen* pPrevious = pDC->SelectObject(&pen);
        // The DC's own pen is remembered once and selected again at the end of each turn, because
        // the local pen is destroyed there and must not still be in the DC.
        if (pOldPen == nullptr)
            pOldPen = pPrevious;
        BOOL bDown = FALSE;
        for (int j = 0; u + j < n; ++j) {
            const double v = values[u + j];
            if (!std::isfinite(v)) {
                bDown = FALSE;
                continue;
            }
            const int x = m_nLeftMargin + j * w;
            const int y = nZeroLine - ValueOffset(v, dMinimum, dMaximum, m_nPlotHeight);
            // A step per stroke; a gap starts a new one.
            if (!bDown)
                pDC->MoveTo(x, y);
            // With the pen down this runs from the end of the previous stroke straight to the end
            // of this one; the part is level only after a gap or between equal values.
            pDC->LineTo(x + w - 1, y);
            bDown = TRUE;
        }
        pDC->SelectObject(pOldPen);
    }
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
}

void CPFL_View_AMGraph_Monitor::DrawBars(CDC* pDC)
{
    if (m_pGraph == nullptr)
        return;
    const int w = m_nStrokeWidth;
    for (int i = 0; i < m_Layout.GetItemCount(); ++i) {
        const CAMGraphItem* pItem = m_Layout.FindItem(m_Layout.GetItemModule(i));
        if (pItem == nullptr || pItem->m_pModule == nullptr)
            continue;
        CMOAnalyseModule* pModule = pItem->m_pModule;
        const RECT& band = pItem->m_rcPlot;
        const CMODoubleArray& values = pModule->GetValues();
        const int n = static_cast<int>(values.GetSize());
        const int u = FirstStrokeOf(n);
        m_nFirstDrawnStroke = u;
        const int P = pItem->m_nPlotHeight;
        if (P <= 0)
            continue;
        double dMaximum = 0.0;
        double dMinimum = 0.0;
        GetModuleRange(pModule, dMaximum, dMinimum);
        const CMOMVX_Zones* pZones = pModule->GetZones();
        const BOOL bZones = pZones != nullptr && pZones->HasValidRange(m_nDocumentKind);
        const int nZeroLine = band.bottom - m_nBottomMargin;
        for (int c = 1; u + c - 1 < n; ++c) {
            const double v = values[u + c - 1];
            if (!std::isfinite(v))
                continue;
            COLORREF colour = static_cast<COLORREF>(pModule->m_nColor);
            if (bZones) {
                // White remains if GetZoneColor sets no colour.
                DWORD dwColour = RGB(255, 255, 255);
                pZones->GetZoneColor(v, dwColour);
                colour = static_cast<COLORREF>(dwColour);
            }
            // Strokes that are not finite skip the break at the end of the loop, so a later bar
            // may begin beyond the band. The clamp then makes its width 0 instead of negative.
            const int nLeft = std::min<int>(band.left + m_nLeftMargin + (c - 1) * w, band.right);
            const int nRight = band.left + m_nLeftMargin + c * w;
            // An offset of 0 still gives a bar one pixel high; a negative offset gives none.
            const int nTop = std::max<int>(nZeroLine - ValueOffset(v, dMinimum, dMaximum, P) - 1, band.top);
            const BOOL bCut = nRight > band.right;
            if (nTop < nZeroLine)
                pDC->FillSolidRect(nLeft, nTop, std::min<int>(nRight, band.right) - nLeft, nZeroLine - nTop, colour);
            // The bar that crosses the edge is drawn cut and ends the loop: from 50 to 60 with the
            // band ending at 55, it is 5 wide.
            if (bCut)
                break;
        }
    }
}
