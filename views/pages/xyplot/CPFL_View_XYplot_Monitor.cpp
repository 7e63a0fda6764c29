/*
 * Draws a live XY trace while samples arrive. BindPlotSignals looks up the signals and containers
 * of the current definition; ProcessLiveRecord then forms a value pair for each bound sub-plot,
 * stores it in m_traces and extends the line from m_lastPoints. OnDraw replays the stored values,
 * so a repainted window gets its trace back. The sample index is read from the frame's signals
 * page, which also takes the device commands and packets, so BindObjects has to have found that
 * page first. A stroke end or a new binding empties the traces.
 */
#include "views/pages/xyplot/CPFL_View_XYplot_Monitor.h"

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/analysis/CMOPAM.h"
#include "views/CChildFrameHost.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/signals/CPFL_View_Signals_Monitor.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPFL_View_XYplot_Monitor, CPFL_View_XYplot)

namespace {

enum : UINT {
    kCmdConnect = 2903,
    kCmdDisconnect = 2904,
    kCmdEditDisplay = 2878,
    kCmdEditZones = 2880,
    kCmdModulesDescription = 2857,
    kCmdRemote = 2508,
    kCmdCalibration = 2501,
    kCmdSensorsCheck = 2510,
    kCmdSetZero = 2890,
};

} // namespace

CPFL_View_XYplot_Monitor::CPFL_View_XYplot_Monitor() : CPFL_View_XYplot(16) {}

BOOL CPFL_View_XYplot_Monitor::IsSignalViewCommand(UINT nID)
{
    switch (nID) {
    case kCmdConnect:
    case kCmdDisconnect:
    case kCmdEditDisplay:
    case kCmdEditZones:
    case kCmdModulesDescription:
    case kCmdRemote:
    case kCmdCalibration:
    case kCmdSensorsCheck:
    case kCmdSetZero:
        return TRUE;
    default:
        return FALSE;
    }
}

// Passes the device commands, and the queries for their states, to the signals page; other ids
// take the base route. The test against this keeps the call from recursing without end should the
// frame's signals page be this view.
BOOL CPFL_View_XYplot_Monitor::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (IsSignalViewCommand(nID) && m_pSignalView != nullptr && m_pSignalView != this) {
        const BOOL bHandled = m_pSignalView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // CN_COMMAND with a null pHandlerInfo means the command really ran; with a pointer there
        // MFC only asks who would handle it, and other codes only refresh menu states. Without
        // these tests the page would repaint on such queries.
        if (bHandled && nID == kCmdDisconnect && nCode == CN_COMMAND && pHandlerInfo == nullptr && m_hWnd != nullptr)
            Invalidate(FALSE);
        return bHandled;
    }
    return CPFL_View_XYplot::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CPFL_View_XYplot_Monitor::OnDevicePacket(WPARAM wParam, LPARAM lParam)
{
    if (auto* pSignals = dynamic_cast<CMorvexView*>(m_pSignalView); pSignals != nullptr && pSignals != this)
        pSignals->OnDevicePacket(wParam, lParam);
    return 0;
}

void CPFL_View_XYplot_Monitor::ApplyDeviceInfo() {}

CPFL_View_Signals_Monitor* CPFL_View_XYplot_Monitor::GetSignalView() const
{
    return dynamic_cast<CPFL_View_Signals_Monitor*>(m_pSignalView);
}

int CPFL_View_XYplot_Monitor::GetTracePairLimit()
{
    return static_cast<int>(PAMRules::LongestStrokeSeconds * CPFL_View_Signals::R);
}

void CPFL_View_XYplot_Monitor::BindObjects()
{
    CPFL_View_XYplot::BindObjects();
    m_pSignalView = m_pFrame != nullptr ? m_pFrame->GetSignalsView() : nullptr;
}

// Points and traces go together: with the points kept, the first pair of the next trace would be
// joined by a line to the end of the old one.
void CPFL_View_XYplot_Monitor::ResetLastPoints()
{
    for (CPoint& point : m_lastPoints)
        point = CPoint(NoPoint, NoPoint);
    for (auto& trace : m_traces)
        trace.clear();
}

void CPFL_View_XYplot_Monitor::DrawTraceStep(CDC& dc, int nPair, const CMOPFL_Signal& xSignal, const CPoint& point)
{
    const COLORREF colour = xSignal.GetColorInWindow(m_nDocumentKind, 0);
    CPoint& last = m_lastPoints[nPair];
    if (last.x != NoPoint) {
        CPen pen(PS_SOLID, std::max(1, xSignal.GetPen(CMOPFL_Signal::LineWidthXYPlot).nWidth), colour);
        CPen* pOldPen = dc.SelectObject(&pen);
        dc.MoveTo(last);
        dc.LineTo(point);
        dc.SelectObject(pOldPen);
    } else {
        // The first pair of a trace is a single point.
        dc.SetPixel(point.x, point.y, colour);
    }
    last = point;
}

// Replays values rather than pixels, so the trace follows a changed plot size or range. The last
// points are cleared first so that the replay starts with a fresh point, and they end at the
// newest mapped pair, from where ProcessLiveRecord goes on.
void CPFL_View_XYplot_Monitor::DrawTraces(CDC& dc)
{
    for (CPoint& point : m_lastPoints)
        point = CPoint(NoPoint, NoPoint);
    if (m_pPlot == nullptr || GetCurrentKind() != XYPLOT_KIND_GRID)
        return;
    const CXYplotGeometry geometry = GetGeometry();
    for (int p = 0; p < geometry.nPairCount && p < 2; ++p) {
        const CXYplotGeometry::Pair& pair = geometry.pairs[p];
        const CMOPFL_Signal* pXSignal = m_pXSignals[pair.nX];
        if (pXSignal == nullptr || m_pYSignals[pair.nY] == nullptr)
            continue;
        const CXYplotRanges ranges = GetPairRanges(pair, XYPLOT_SCALE_PLOT);
        for (const auto& [x, y] : m_traces[p]) {
            CPoint point;
            if (MapPoint(geometry, pair, ranges, x, y, point))
                DrawTraceStep(dc, p, *pXSignal, point);
        }
    }
}

// Old pointers and clocks are dropped before the early return, so that without a plot or file
// nothing refers to a former binding. Signals may be found while their containers are still
// missing; ProcessLiveRecord skips such pairs until a later call finds them.
void CPFL_View_XYplot_Monitor::BindPlotSignals()
{
    for (int k = 0; k < 2; ++k) {
        m_pXSignals[k] = m_pYSignals[k] = nullptr;
        m_pXContainers[k] = m_pYContainers[k] = nullptr;
        m_xClocks[k].Reset(nullptr);
        m_yClocks[k].Reset(nullptr);
    }
    ResetLastPoints();
    if (m_pPlot == nullptr || m_pFileObject == nullptr)
        return;
    // The keys go in as X0, X1, Y0, Y1, and a missing signal still takes its place with an empty
    // key. The position in lists therefore tells the component: Y1 is list 2 + 1 = 3.
    CStringArray keys;
    for (int k = 0; k < 2; ++k) {
        m_pXSignals[k] = FindComponentSignal(TRUE, k);
        keys.Add(m_pXSignals[k] != nullptr ? m_pXSignals[k]->m_strCDType : CString());
    }
    for (int k = 0; k < 2; ++k) {
        m_pYSignals[k] = FindComponentSignal(FALSE, k);
        keys.Add(m_pYSignals[k] != nullptr ? m_pYSignals[k]->m_strCDType : CString());
    }
    // The containers of the live session: the last of each key.
    CPFLContainerLists lists;
    m_pFileObject->CollectSignalContainers(&keys, lists, nullptr);
    auto lastOf = [&lists](int nList) -> CMOPFL_SignalContainer* {
        if (nList >= lists.GetSize() || lists.GetAt(nList) == nullptr || lists.GetAt(nList)->GetSize() == 0)
            return nullptr;
        CMorvexObjArray* pList = lists.GetAt(nList);
        return dynamic_cast<CMOPFL_SignalContainer*>(pList->GetAt(pList->GetSize() - 1));
    };
    for (int k = 0; k < 2; ++k) {
        if (m_pXSignals[k] != nullptr)
            m_pXContainers[k] = lastOf(k);
        if (m_pYSignals[k] != nullptr)
            m_pYContainers[k] = lastOf(2 + k);
    }
    for (INT_PTR i = 0; i < lists.GetSize(); ++i)
        delete lists.GetAt(i);
}

BOOL CPFL_View_XYplot_Monitor::IsPairBound(int nPair) const
{
    if (m_pPlot == nullptr)
        return FALSE;
    const CXYplotGeometry geometry = GetGeometry();
    if (nPair < 0 || nPair >= geometry.nPairCount)
        return FALSE;
    const CXYplotGeometry::Pair& pair = geometry.pairs[nPair];
    return m_pXSignals[pair.nX] != nullptr && m_pYSignals[pair.nY] != nullptr;
}

// n counts the samples taken so far, so the newest is n - 1 and n must be at least 1. The clock
// must already be bound, as its container does the calibration.
double CPFL_View_XYplot_Monitor::LiveValue(CTimeChannel& clock, const CMOPFL_Signal& signal, int n) const
{
    auto s = [&clock](int i) { return clock.RawAt(i); };
    long long v = s(n - 1);
    // Both filters give the middle sample double weight and divide whole numbers, so the result is
    // cut, not rounded. With the last three samples 10, 20 and 40, filter 1 gives (2 * 20 + 10 +
    // 40) / 4 = 22. The value is centred one sample behind the newest, or two with filter 2. Below
    // five samples the raw value is used, which also keeps n - 5 from going negative.
    if (n >= 5 && m_nFilterValue == 1)
        v = (2 * s(n - 2) + s(n - 3) + s(n - 1)) / 4;
    else if (n >= 5 && m_nFilterValue == 2)
        v = (2 * s(n - 3) + s(n - 5) + s(n - 4) + s(n - 2) + s(n - 1)) / 6;
    // Calibrated first, then scaled, as the recalled page and the signals
    // page take a value: both plots of one session agree.
    return clock.GetContainer()->CalibrateSample(static_cast<double>(v), TRUE) * signal.m_dUnitCoef;
}

// Ignores the record's bytes and reads the containers instead, so these and the signals page's
// index must be up to date by the time of the call. One call adds the newest sample only.
void CPFL_View_XYplot_Monitor::ProcessLiveRecord(const BYTE*, int)
{
    if (m_pPlot == nullptr || GetCurrentKind() != XYPLOT_KIND_GRID || m_hWnd == nullptr)
        return;
    if (m_pXContainers[0] == nullptr || m_pYContainers[0] == nullptr || !IsPairBound(0))
        return;
    const CPFL_View_Signals_Monitor* pSignals = GetSignalView();
    const int n = pSignals != nullptr ? pSignals->GetSampleIndex() : 0;
    if (n < 1)
        return;
    const CXYplotGeometry geometry = GetGeometry();
    CClientDC client(this);
    CMyMemDC dc(&client, &m_rcPlot, TRUE);
    for (int p = 0; p < geometry.nPairCount; ++p) {
        const CXYplotGeometry::Pair& pair = geometry.pairs[p];
        const CMOPFL_Signal* pXSignal = m_pXSignals[pair.nX];
        const CMOPFL_Signal* pYSignal = m_pYSignals[pair.nY];
        const CMOPFL_SignalContainer* pX = m_pXContainers[pair.nX];
        const CMOPFL_SignalContainer* pY = m_pYContainers[pair.nY];
        if (pXSignal == nullptr || pYSignal == nullptr || pX == nullptr || pY == nullptr)
            continue;
        // The index comes from the signals page, so a container with fewer than n samples has
        // nothing at n - 1 yet and the pair is left out this time.
        if (n > pX->m_Samples.GetSize() || n > pY->m_Samples.GetSize())
            continue;
        CPoint point;
        CTimeChannel& x = m_xClocks[pair.nX];
        CTimeChannel& y = m_yClocks[pair.nY];
        // Rebound only when the container differs, as on the first record after BindPlotSignals;
        // otherwise the clock is kept from record to record. Two pairs that share a component
        // share its clock.
        if (x.GetContainer() != pX)
            x.Reset(pX);
        if (y.GetContainer() != pY)
            y.Reset(pY);
        const double dX = LiveValue(x, *pXSignal, n);
        const double dY = LiveValue(y, *pYSignal, n);
        // Kept for the paints until the stroke ends; a rider who stops
        // pedalling ends none, and what is older than a stroke is not drawn.
        if (p < 2) {
            m_traces[p].emplace_back(dX, dY);
            if (static_cast<int>(m_traces[p].size()) > GetTracePairLimit())
                m_traces[p].pop_front();
        }
        // Always the definition's ranges; an empty one draws nothing.
        if (!MapPoint(geometry, pair, GetPairRanges(pair, XYPLOT_SCALE_PLOT), dX, dY, point))
            continue;
        DrawTraceStep(dc, p, *pXSignal, point);
    }
}

void CPFL_View_XYplot_Monitor::DrawLiveLabels(CDC* pDC)
{
    if (pDC == nullptr || !IsPairBound(0))
        return;
    if (GetCurrentKind() == XYPLOT_KIND_3D) {
        DrawCentredText(pDC, "3D type not supported under monitor!");
        return;
    }
    DrawComponentCaptions(pDC);
}

void CPFL_View_XYplot_Monitor::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    if (m_pPlot != nullptr)
        m_pPlot->ComputeRanges(m_pFileObject, nullptr, nullptr);
    if (pDC->IsPrinting()) {
        // PaintShared may set m_rcPlot for the printer's page; the screen rectangle is put back
        // because ProcessLiveRecord goes on drawing into it. DrawTraces is not called here, so
        // m_lastPoints keep their screen positions.
        const CRect rcScreen = m_rcPlot;
        if (PaintShared(pDC))
            DrawLiveLabels(pDC);
        m_rcPlot = rcScreen;
        return;
    }
    CMyMemDC dc(pDC, &m_rcPlot);
    if (PaintShared(&dc)) {
        DrawLiveLabels(&dc);
        DrawTraces(dc);
    }
}

void CPFL_View_XYplot_Monitor::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                           INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_View_XYplot::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    switch (nCode) {
    // Each of these can change the signals or containers behind the pairs, so they are looked up
    // again; this also empties the traces.
    case UPD_XYPLOT_SELECTED:
    case UPD_XYPLOTS_EDITED:
    case UPD_MONITOR_STARTED:
        BindPlotSignals();
        break;
    case UPD_STROKE_ENDED:
        // The trace shows the current stroke: a new one starts empty.
        ResetLastPoints();
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_VIEW_ACTIVATED:
    case 801:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    default:
        break;
    }
}

// The flag is read after the base call. The reload precedes BindPlotSignals, which takes its
// signals from the current definition.
void CPFL_View_XYplot_Monitor::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_XYplot::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!m_bReloadedOnActivation)
        return;
    ReloadXYplots();
    BindPlotSignals();
    if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
        m_pPultBar->SetFocus();
}

// Selector -2 is obeyed only while the active view has type 64, the value also passed to
// ShowBarsForView; other selectors go through in any case.
void CPFL_View_XYplot_Monitor::ReloadData(LONGLONG nSelector)
{
    if (nSelector == -2 && GetActiveViewType() != 64)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(XYplotPageBars, 0, 64, 0);
    CPFL_View_XYplot::ReloadData(nSelector);
}

void CPFL_View_XYplot_Monitor::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

BOOL CPFL_View_XYplot_Monitor::OnPageSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CPFL_View_XYplot_Monitor::OnPlotSetup()
{
    OpenSetup(SetupPage);
}
