/*
 * Draws a recorded session as an XY plot, either as lines on a grid or as a 3D surface. The
 * session and interval come from the bars, with object 0 of each type as the fallback; LayoutPlot
 * computes the ranges for them, and the mapping of samples to points relies on those ranges.
 * DrawPairs puts the traces on the grid, both for the full page and for the stroke highlight of
 * DrawOverlay. The surface gets its data from PrepareSurfaceData, one row per stroke, and is
 * rendered through DrawSurface.
 */
#include "views/pages/xyplot/CPFL_View_XYplot_Recall.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "model/CMOID.h"
#include "model/gui/CMyMemDC.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_SignalContainer.h"
#include "session/CMOPFL_Signals.h"
#include "session/CMOPFL_Sessions.h"
#include "session/CPeriodeInfo.h"
#include "session/CTimeChannel.h"
#include "session/analysis/CAnalyseHelper.h"
#include "views/CChildFrameHost.h"
#include "views/CSurfacePlot.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CAnalysisPaneLink.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPFL_Document.h"
#include "views/documents/CPropertiesPaneLink.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

IMPLEMENT_DYNCREATE(CPFL_View_XYplot_Recall, CPFL_View_XYplot)

namespace {

constexpr UINT kCmdCalibration = 2501;

// Null when the session is null, has nothing under the key, or holds an object of another type
// there.
const CMOPFL_SignalContainer* FindContainer(const CMOPFL_Session* pSession, const CString& strKey)
{
    if (pSession == nullptr)
        return nullptr;
    const CMOID_PFL_SignalContainer id(strKey);
    return dynamic_cast<const CMOPFL_SignalContainer*>(pSession->FindDescendant(&id));
}

// The value of a sample as the recalled pages show it: the calibrated
// mean, then the unit's factor.
double SampleValue(CTimeChannel& clock, const CMOPFL_Signal& signal, int nSample, int nFilter)
{
    return clock.CalibratedMean(nSample, nFilter, 0) * signal.m_dUnitCoef;
}

} // namespace

CPFL_View_XYplot_Recall::CPFL_View_XYplot_Recall() : CPFL_View_XYplot(32) {}

// The calibration command is answered by the frame's signals page if there is one, and its result
// is returned as it stands. The base sees the command only when that page is missing or is this
// view, a test that also prevents endless recursion.
BOOL CPFL_View_XYplot_Recall::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == kCmdCalibration && m_pFrame != nullptr)
        if (CView* pSignals = m_pFrame->GetSignalsView(); pSignals != nullptr && pSignals != this)
            return pSignals->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CPFL_View_XYplot::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The bar's choice wins. With no such bar, or nothing chosen in it, the session with id 0 in the
// file is taken, so a null result means that there is no file or no such session.
CMOPFL_Session* CPFL_View_XYplot_Recall::GetCurrentSession() const
{
    if (const auto* pBar = dynamic_cast<const CSessionsBarLink*>(m_pSessionsBar))
        if (CMOPFL_Session* pSession = pBar->GetCurrentSession())
            return pSession;
    if (m_pFileObject == nullptr)
        return nullptr;
    const CMOID id(CMOPFL_Session::TypeId, 0);
    return dynamic_cast<CMOPFL_Session*>(m_pFileObject->FindDescendant(&id));
}

// Falls back like GetCurrentSession, but to interval 0 of the current session.
CMOPFL_Interval* CPFL_View_XYplot_Recall::GetCurrentInterval() const
{
    if (const auto* pBar = dynamic_cast<const CIntervalsBarLink*>(m_pIntervalsBar))
        if (CMOPFL_Interval* pInterval = pBar->GetSelectedIntervalObject())
            return pInterval;
    const CMOPFL_Session* pSession = GetCurrentSession();
    if (pSession == nullptr)
        return nullptr;
    const CMOID id(CMOPFL_Interval::TypeId, 0);
    return dynamic_cast<CMOPFL_Interval*>(pSession->FindDescendant(&id));
}

// Redone at each DrawAll, as the session or interval may have changed since the last paint.
void CPFL_View_XYplot_Recall::LayoutPlot()
{
    if (m_pPlot != nullptr)
        m_pPlot->ComputeRanges(m_pFileObject, GetCurrentSession(), GetCurrentInterval());
}

// Fills the outputs in stages: if a signal is missing, the containers are left untouched. The
// callers therefore start with all four set to null and use them only after TRUE.
BOOL CPFL_View_XYplot_Recall::FindPairSources(const CXYplotGeometry::Pair& pair, const CMOPFL_Signal*& pXSignal,
                                              const CMOPFL_Signal*& pYSignal,
                                              const CMOPFL_SignalContainer*& pXContainer,
                                              const CMOPFL_SignalContainer*& pYContainer) const
{
    pXSignal = FindComponentSignal(TRUE, pair.nX);
    pYSignal = FindComponentSignal(FALSE, pair.nY);
    if (pXSignal == nullptr || pYSignal == nullptr)
        return FALSE;
    const CMOPFL_Session* pSession = GetCurrentSession();
    pXContainer = FindContainer(pSession, pXSignal->m_strCDType);
    pYContainer = FindContainer(pSession, pYSignal->m_strCDType);
    return pXContainer != nullptr && pYContainer != nullptr;
}

// Takes the same values, filter and scale mode as DrawPairs, so the point lies on the drawn trace.
// It relies on the ranges from the last LayoutPlot and does not compute them itself.
BOOL CPFL_View_XYplot_Recall::SamplePoint(const CXYplotGeometry& geometry, int nPair, int nSample, CPoint& point) const
{
    if (nPair < 0 || nPair >= geometry.nPairCount)
        return FALSE;
    const CXYplotGeometry::Pair& pair = geometry.pairs[nPair];
    const CMOPFL_Signal* pXSignal = nullptr;
    const CMOPFL_Signal* pYSignal = nullptr;
    const CMOPFL_SignalContainer* pX = nullptr;
    const CMOPFL_SignalContainer* pY = nullptr;
    if (!FindPairSources(pair, pXSignal, pYSignal, pX, pY))
        return FALSE;
    if (nSample < 0 || nSample >= pX->m_Samples.GetSize() || nSample >= pY->m_Samples.GetSize())
        return FALSE;
    CTimeChannel x(pX);
    CTimeChannel y(pY);
    return MapPoint(geometry, pair, GetPairRanges(pair, m_nScaleMode), SampleValue(x, *pXSignal, nSample, m_nFilterValue),
                    SampleValue(y, *pYSignal, nSample, m_nFilterValue), point);
}

// --- Drawing ----------------------------------------------------------------------------

void CPFL_View_XYplot_Recall::DrawAll(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    LayoutPlot();
    if (!PaintShared(pDC))
        return;
    if (GetCurrentKind() == XYPLOT_KIND_3D) {
        // Without a plot installed the 3-D page shows its background.
        pDC->FillSolidRect(&m_rcPlot, RGB(255, 255, 255));
        DrawSurface(pDC, -1, DrawNormal);
        m_bHighlightDrawn = FALSE;
        return;
    }
    if (GetCurrentKind() != XYPLOT_KIND_GRID)
        return;
    DrawPairs(pDC, -1, -1, DrawNormal);
    DrawLabels(pDC);
    // A full redraw leaves no stroke highlighted, so the pane's selection and the flag are reset
    // to match. The cross comes last so that the traces do not cover it.
    if (CAnalysisPaneLink* pPane = GetAnalysisPane())
        pPane->ResetTableSelection();
    m_bHighlightDrawn = FALSE;
    if (m_pCross)
        m_pCross->Draw(pDC);
}

void CPFL_View_XYplot_Recall::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    // The 3D page skips the memory DC because DrawSurface hands the view, not this DC, to the
    // renderer. m_rcPlot is put back afterwards since PaintShared may set it for the printer's
    // page.
    if (pDC->IsPrinting() || GetCurrentKind() == XYPLOT_KIND_3D) {
        const CRect rcScreen = m_rcPlot;
        DrawAll(pDC);
        m_rcPlot = rcScreen;
        return;
    }
    CMyMemDC dc(pDC, &m_rcPlot);
    DrawAll(&dc);
}

// Draws the samples from nFrom up to, but not including, nTo; an nFrom of -1 stands for the whole
// current interval, and the nTo passed in is then ignored. Nothing is cleared first, so a faded
// pass paints over the earlier trace in the button-face colour.
void CPFL_View_XYplot_Recall::DrawPairs(CDC* pDC, int nFrom, int nTo, int nMode)
{
    if (pDC == nullptr || m_pPlot == nullptr || GetCurrentKind() != XYPLOT_KIND_GRID)
        return;
    if (nFrom == -1) {
        const CMOPFL_Interval* pInterval = GetCurrentInterval();
        if (pInterval == nullptr)
            return;
        nFrom = pInterval->m_nStartSample;
        nTo = pInterval->m_nEndSample;
    }
    const CXYplotGeometry geometry = GetGeometry();
    const BOOL bOnScreen = !pDC->IsPrinting();
    for (int n = 0; n < geometry.nPairCount; ++n) {
        const CXYplotGeometry::Pair& pair = geometry.pairs[n];
        const CMOPFL_Signal* pXSignal = nullptr;
        const CMOPFL_Signal* pYSignal = nullptr;
        const CMOPFL_SignalContainer* pX = nullptr;
        const CMOPFL_SignalContainer* pY = nullptr;
        if (!FindPairSources(pair, pXSignal, pYSignal, pX, pY))
            continue;
        const CXYplotRanges ranges = GetPairRanges(pair, m_nScaleMode);
        // An empty scale or no divisions: the grid alone.
        if (!ranges.IsUsable() || !geometry.IsValid())
            continue;
        // The range is cut to what both containers hold. With an interval of 100 to 500 and
        // containers of 450 and 600 samples, i0 is 100 and i1 is 450, so samples 100 to 449 are
        // drawn.
        const int nCount = static_cast<int>(std::min(pX->m_Samples.GetSize(), pY->m_Samples.GetSize()));
        const int i0 = std::max(nFrom, 0);
        const int i1 = std::min(nTo, nCount);
        if (i1 <= i0)
            continue;
        // Intersecting can only shrink the clip region, so each pair saves the DC and restores it
        // at the end; otherwise the second pair would be clipped to its overlap with the first.
        const int nSaved = pDC->SaveDC();
        if (bOnScreen) {
            const RECT rcPlot = geometry.PlotRect(pair);
            pDC->IntersectClipRect(&m_rcPlot);
            pDC->IntersectClipRect(&rcPlot);
        }
        const CPFLSignalPen& signalPen = pXSignal->GetPen(CMOPFL_Signal::LineWidthXYPlot);
        const int nWidth = std::max(1, signalPen.nWidth);
        const COLORREF colour =
            nMode == DrawFaded ? ::GetSysColor(COLOR_BTNFACE) : pXSignal->GetColorInWindow(m_nDocumentKind, 0);
        CPen pen(PS_SOLID, nWidth, colour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        const int nOldRop = nMode == DrawXor ? pDC->SetROP2(R2_XORPEN) : 0;
        // Each run of mappable samples is one polyline: the pixels of a
        // line from sample to sample, laid in one go.
        std::vector<POINT> run;
        run.reserve(static_cast<std::size_t>(i1 - i0));
        auto drawRun = [&] {
            // One point makes no line, so a mappable sample between two unmappable ones leaves no
            // mark.
            if (run.size() >= 2)
                pDC->Polyline(run.data(), static_cast<int>(run.size()));
            run.clear();
        };
        CTimeChannel x(pX);
        CTimeChannel y(pY);
        for (int i = i0; i < i1; ++i) {
            CPoint point;
            if (!MapPoint(geometry, pair, ranges, SampleValue(x, *pXSignal, i, m_nFilterValue),
                          SampleValue(y, *pYSignal, i, m_nFilterValue), point)) {
                // Ends the polyline at the gap, so that no line bridges samples that cannot be
                // mapped.
                drawRun();
                continue;
            }
            // A line to the point already reached draws nothing.
            if (run.empty() || point != CPoint(run.back()))
                run.push_back(point);
        }
        drawRun();
        if (nMode == DrawXor)
            pDC->SetROP2(nOldRop);
        pDC->SelectObject(pOldPen);
        pDC->RestoreDC(nSaved);
    }
}

void CPFL_View_XYplot_Recall::DrawLabels(CDC* pDC)
{
    DrawComponentCaptions(pDC);
}

// Shows one stroke in colour on a grey trace. With strokes 200 to 300 and then 300 to 400, the
// first call greys the whole interval and draws 200 to 300; the second greys only 200 to 300
// before it draws 300 to 400. A non-zero nErase draws the whole interval in colour again and ends
// the highlight.
void CPFL_View_XYplot_Recall::DrawOverlay(CDC* pDC, int nGroup, int nSubGroup, int nIndex, int nErase)
{
    if (pDC == nullptr || m_pPlot == nullptr)
        return;
    if (GetCurrentKind() == XYPLOT_KIND_3D) {
        DrawSurface(pDC, nErase ? -1 : nIndex, DrawFaded);
        return;
    }
    if (GetCurrentKind() != XYPLOT_KIND_GRID)
        return;
    if (nErase) {
        DrawPairs(pDC, -1, -1, DrawNormal);
        m_bHighlightDrawn = FALSE;
        return;
    }
    // The trace goes grey once; later strokes only grey the previous one.
    if (m_bHighlightDrawn) {
        DrawPairs(pDC, m_nHighlightStart, m_nHighlightEnd, DrawFaded);
    } else {
        DrawPairs(pDC, -1, -1, DrawFaded);
        m_bHighlightDrawn = TRUE;
    }
    // A negative index greys the trace without picking out a stroke.
    if (nIndex < 0 || m_pPFLDocument == nullptr)
        return;
    const CPeriodeInfo* pStroke = m_pPFLDocument->GetAnalyseHelper().GetPeriodes().GetPeriode(nGroup, nSubGroup, nIndex);
    if (pStroke == nullptr)
        return;
    CWaitCursor wait;
    DrawPairs(pDC, pStroke->m_nStart, pStroke->m_nEnd, DrawNormal);
    m_nHighlightStart = pStroke->m_nStart;
    m_nHighlightEnd = pStroke->m_nEnd;
}

void CPFL_View_XYplot_Recall::DrawSurface(CDC*, int nHighlight, int)
{
    if (m_pSurface)
        m_pSurface->RenderInto(this, nHighlight);
}

// Builds a table of nStrokes rows by SurfaceColumns columns, where a cell holds the highest Y
// value of the stroke's samples that fall in its X column. NaN marks a cell that no sample
// reached.
void CPFL_View_XYplot_Recall::PrepareSurfaceData()
{
    if (!m_pSurface || m_pPlot == nullptr || m_pPFLDocument == nullptr)
        return;
    CXYplotGeometry::Pair first;
    const CMOPFL_Signal* pXSignal = nullptr;
    const CMOPFL_Signal* pYSignal = nullptr;
    const CMOPFL_SignalContainer* pX = nullptr;
    const CMOPFL_SignalContainer* pY = nullptr;
    if (!FindPairSources(first, pXSignal, pYSignal, pX, pY))
        return;
    LayoutPlot();
    const double dXMin = m_pPlot->m_dXMin[0];
    const double dXMax = m_pPlot->m_dXMax[0];
    // The span is the divisor for the column below, so zero, infinite and NaN spans are refused
    // next.
    const double dXSpan = dXMax - dXMin;
    // No X scale: no column to put a value in.
    if (!(dXSpan != 0.0) || !std::isfinite(dXSpan))
        return;
    CWaitCursor wait;
    const CPeriodesHelper& periodes = m_pPFLDocument->GetAnalyseHelper().GetPeriodes();
    int nGroup = pXSignal->m_nGroup;
    int nSubGroup = pXSignal->m_nSubGroup;
    // A signal outside any detector group (force, on either bike) takes
    // the strokes of the first group, as the signals page's surface does.
    if (nGroup == 0 || nSubGroup == 0) {
        nGroup = 1;
        nSubGroup = periodes.FirstGroupSubGroup();
    }
    const int nStrokes = std::max(0, periodes.GetPeriodeCount(nGroup, nSubGroup));
    const int nCount = static_cast<int>(std::min(pX->m_Samples.GetSize(), pY->m_Samples.GetSize()));
    std::vector<double> data(static_cast<size_t>(nStrokes) * SurfaceColumns, std::numeric_limits<double>::quiet_NaN());
    CTimeChannel x(pX);
    CTimeChannel y(pY);
    for (int j = 0; j < nStrokes; ++j) {
        const CPeriodeInfo* pStroke = periodes.GetPeriode(nGroup, nSubGroup, j);
        if (pStroke == nullptr)
            continue;
        double* pRow = data.data() + static_cast<size_t>(j) * SurfaceColumns;
        for (int i = std::max(0, pStroke->m_nStart); i < pStroke->m_nEnd && i < nCount; ++i) {
            const double dX = SampleValue(x, *pXSignal, i, m_nFilterValue);
            const double dY = SampleValue(y, *pYSignal, i, m_nFilterValue);
            // Position within the X range, scaled to columns. With a range of 0 to 200 and, say,
            // 100 columns, a value of 50 gives column 25; 200 gives 100, which the clamp brings
            // back to 99, and values below the range end in column 0.
            const double dColumn = std::trunc((dX - dXMin) / dXSpan * SurfaceColumns);
            // Tested before the cast to int, which is undefined for NaN and infinity.
            if (!std::isfinite(dColumn) || !std::isfinite(dY))
                continue;
            double& cell = pRow[static_cast<int>(std::clamp(dColumn, 0.0, SurfaceColumns - 1.0))];
            if (std::isnan(cell) || dY > cell)
                cell = dY;
        }
    }
    m_pSurface->SetSurfaceData(data.data(), nStrokes, SurfaceColumns, dXMax, dXMin, m_pPlot->m_dYMax[0],
                               m_pPlot->m_dYMin[0], "Strokes", pXSignal->m_strSignalName, pYSignal->m_strSignalName);
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    m_pSurface->SetViewport(client.Width(), client.Height());
}

// --- Page life --------------------------------------------------------------------------

void CPFL_View_XYplot_Recall::ReloadData(LONGLONG nSelector)
{
    // Selector -2 takes effect only while the active view has type 64; for other types the bars
    // and the data stay as they are.
    if (nSelector == -2 && GetActiveViewType() != 64)
        return;
    if (m_pFrame != nullptr)
        m_pFrame->ShowBarsForView(XYplotPageBars, 0, 64, 0);
    CPFL_View_XYplot::ReloadData(nSelector);
}

// Without m_bReloadedOnActivation the work ends after the base call, and the cross marks and the
// focus are left alone here.
void CPFL_View_XYplot_Recall::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CPFL_View_XYplot::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!m_bReloadedOnActivation)
        return;
    ReloadXYplots();
    // The marks belonged to the page as it was; the pane forgets them too.
    if (m_pCross && m_pCross->RemoveAll())
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(nullptr);
    if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
        m_pPultBar->SetFocus();
}

void CPFL_View_XYplot_Recall::ShowContextMenu(CPoint point)
{
    if (CChildFrameHost* pHost = CChildFrameHost::Get())
        pHost->TrackContextMenu(ContextSubMenu, TPM_RIGHTBUTTON, point.x, point.y, pHost->GetMainFrameWnd());
}

// Only a shown 3D page passes the new size on here; after a change made under another kind,
// PrepareSurfaceData sets the viewport when it next fills the surface.
void CPFL_View_XYplot_Recall::OnViewSize(UINT nType, int cx, int cy)
{
    CPFL_View_XYplot::OnViewSize(nType, cx, cy);
    if (m_pSurface && GetCurrentKind() == XYPLOT_KIND_3D && m_hWnd != nullptr) {
        CRect client;
        GetClientRect(&client);
        m_pSurface->SetViewport(client.Width(), client.Height());
    }
}

void CPFL_View_XYplot_Recall::OnPlotSetup()
{
    OpenSetup(SetupPage);
}
