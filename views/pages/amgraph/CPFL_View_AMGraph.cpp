/*
 * Runs the page that plots one analysis graph of a person file, with its scrolling, zoom,
 * amplitude, filter, axis range and cross cursor. Painting goes from OnDraw to PaintShared, which
 * lays out the graph's modules and draws grid and captions, on paper after scaling the screen page
 * to the sheet. Commands and keys change a member and broadcast a code; OnBroadcast answers these
 * codes by renewing scroll range and layout and repainting. m_pGraph points into m_Graphs, and the
 * layout depends on both, so a reload has to drop them together.
 */
#include "views/pages/amgraph/CPFL_View_AMGraph.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CCmdTarget.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/ScrollBars.h"
#include "platform/user/Windows.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL.h"
#include "views/CPFLDialogs.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/CPageCrossCursorMouse.h"
#include "views/pages/CPageListCommands.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPFL_View_AMGraph, CPFL_View)

BEGIN_MESSAGE_MAP(CPFL_View_AMGraph, CPFL_View)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_COMMAND_RANGE(ID_AMGRAPH_ADD, ID_AMGRAPH_COMMENT, &CPFL_View_AMGraph::OnGraphCommandCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_AMGRAPH_ADD, ID_AMGRAPH_COMMENT, &CPFL_View_AMGraph::OnUpdateGraphCommandCmd)
    ON_COMMAND_RANGE(ID_AMGRAPH_AMPLITUDE_8, ID_AMGRAPH_AMPLITUDE_1, &CPFL_View_AMGraph::OnAmplitudeCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_AMGRAPH_AMPLITUDE_8, ID_AMGRAPH_AMPLITUDE_1, &CPFL_View_AMGraph::OnUpdateAmplitudeCmd)
    ON_COMMAND(ID_AMGRAPH_ZOOM_OUT, &CPFL_View_AMGraph::OnZoomOutCmd)
    ON_UPDATE_COMMAND_UI(ID_AMGRAPH_ZOOM_OUT, &CPFL_View_AMGraph::OnUpdateZoomOutCmd)
    ON_COMMAND(ID_AMGRAPH_ZOOM_IN, &CPFL_View_AMGraph::OnZoomInCmd)
    ON_UPDATE_COMMAND_UI(ID_AMGRAPH_ZOOM_IN, &CPFL_View_AMGraph::OnUpdateZoomInCmd)
    ON_COMMAND_RANGE(ID_AMGRAPH_FILTER_3, ID_AMGRAPH_FILTER_OFF, &CPFL_View_AMGraph::OnFilterCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_AMGRAPH_FILTER_3, ID_AMGRAPH_FILTER_OFF, &CPFL_View_AMGraph::OnUpdateFilterCmd)
    ON_COMMAND(ID_AMGRAPH_Y_AUTO, &CPFL_View_AMGraph::OnAxisAutorangeCmd)
    ON_UPDATE_COMMAND_UI(ID_AMGRAPH_Y_AUTO, &CPFL_View_AMGraph::OnUpdateAxisAutorangeCmd)
    ON_COMMAND(ID_AMGRAPH_Y_ZONES, &CPFL_View_AMGraph::OnAxisZonesRangeCmd)
    ON_UPDATE_COMMAND_UI(ID_AMGRAPH_Y_ZONES, &CPFL_View_AMGraph::OnUpdateAxisZonesRangeCmd)
    ON_COMMAND(ID_AMGRAPH_SETUP, &CPFL_View_AMGraph::OnGraphSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_AMGRAPH_SETUP, &CPFL_View_AMGraph::OnUpdateGraphSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPFL_View_AMGraph::OnUpdatePrintCmd)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPFL_View_AMGraph::OnUpdatePrintPreviewCmd)
END_MESSAGE_MAP()

namespace {

// Callers index fixed tables with the result unchecked, so the range test here keeps them in
// bounds. With nCount 4, a stored 4 or -1 gives nFallback, as does a missing parameter set.
int SettingIndex(LPCTSTR lpszKey, int nCount, int nFallback)
{
    if (g_pMPA_ParametersSet == nullptr)
        return nFallback;
    const int nValue = g_pMPA_ParametersSet->GetParameterInt(lpszKey);
    return nValue >= 0 && nValue < nCount ? nValue : nFallback;
}

// Without a parameter set the new value holds for this page only and nothing is stored.
void StoreSetting(LPCTSTR lpszKey, int nValue)
{
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt(lpszKey, nValue);
}

CString ModuleCaption(const CMOAnalyseModule& module)
{
    CString text;
    if (module.m_strUnit.IsEmpty())
        text = module.m_strModuleName;
    else
        text.Format("%s [%s]", module.m_strModuleName.GetString(), module.m_strUnit.GetString());
    return text;
}

// Eleven horizontal lines, one per tenth of the plot, up from the zero line.
void DrawDivisionLines(CDC* pDC, const RECT& rc, int nBottomMargin, int nPlotHeight)
{
    // Below 20 pixels the lines would stand one pixel apart or fall on each other, filling the
    // plot.
    if (nPlotHeight < 20)
        return;
    // Whole pixels only: a height of 205 gives steps of 20, so the top line lies 200 pixels above
    // the zero line, not 205.
    const int nDivision = nPlotHeight / 10;
    for (int k = 0; k <= 10; ++k) {
        const int y = rc.bottom - nBottomMargin - 1 - k * nDivision;
        pDC->MoveTo(rc.left, y);
        pDC->LineTo(rc.right, y);
    }
}

} // namespace

CPFL_View_AMGraph::CPFL_View_AMGraph(ULONGLONG nDocumentKind) : CPFL_View(nDocumentKind, 8)
{
    if (g_pMPA_ParametersSet != nullptr) {
        const int nMode = g_pMPA_ParametersSet->GetParameterInt("Setup_AMGraph_AxisRange");
        // Any other stored value leaves the member's initial mode in force.
        if (nMode == AMGRAPH_RANGE_FROM_DATA || nMode == AMGRAPH_RANGE_FROM_ZONES)
            m_nAxisRangeMode = nMode;
    }
}

CPFL_View_AMGraph::~CPFL_View_AMGraph()
{
    // The layout and m_pGraph refer to the definitions, so they are emptied before the list is.
    m_Layout.Clear();
    m_pGraph = nullptr;
    m_Graphs.Clear();
}

// The pointer belongs to m_Graphs and holds only until the list is loaded again; keep the ID
// across a reload.
CAMGraph* CPFL_View_AMGraph::FindGraph(int nId) const
{
    for (int i = 0; i < m_Graphs.GetCount(); ++i)
        if (m_Graphs.GetAt(i)->m_nID == nId)
            return m_Graphs.GetAt(i);
    return nullptr;
}

void CPFL_View_AMGraph::ReloadGraphs()
{
    // The list replaces its definitions: the current one is found again by its ID.
    const int nCurrent = m_pGraph != nullptr ? m_pGraph->m_nID : -1;
    // Everything that points at old definitions or modules is dropped before Load, so nothing can
    // reach them in between.
    m_pGraph = nullptr;
    m_pSoloModule = nullptr;
    m_Layout.Clear();
    m_Graphs.Load(m_pFileObject);
    // A graph found again by its ID stays current even if the file holds none of its modules; the
    // search below runs only when there is no such graph.
    if (nCurrent != -1)
        m_pGraph = FindGraph(nCurrent);
    // The page opens on the first graph of modules the file holds, as the
    // panel's list opens on its first row.
    for (int i = 0; i < m_Graphs.GetCount() && m_pGraph == nullptr; ++i)
        if (m_Graphs.GetAt(i)->CountModulesInDocument(m_pFileObject) > 0)
            m_pGraph = m_Graphs.GetAt(i);
    // The list is filled last, when the current graph is already chosen. If none was found
    // m_pGraph stays null, and painting and scrolling stop early on that.
    if (CAMGraphListLink* pList = GetGraphList())
        pList->FillGraphList();
}

// Null both without a panel bar and when the bar does not implement the list interface, so callers
// must test it.
CAMGraphListLink* CPFL_View_AMGraph::GetGraphList() const
{
    return dynamic_cast<CAMGraphListLink*>(m_pPultBar);
}

void CPFL_View_AMGraph::LayoutGraph()
{
    // Only the size of m_rcPlot counts: items are laid out from 0, 0, the origin the drawing
    // methods use.
    const RECT rc = {0, 0, m_rcPlot.right - m_rcPlot.left, m_rcPlot.bottom - m_rcPlot.top};
    m_Layout.Layout(m_pGraph, m_pFileObject, rc);
}

// --- Scrolling ------------------------------------------------------------------------

int CPFL_View_AMGraph::GetUsableWidth() const
{
    if (m_pGraph == nullptr)
        return 0;
    const int nWidth = m_rcPlot.right - m_rcPlot.left;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE)
        return nWidth - m_nLeftMargin;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR) {
        // The right group is the modules found beyond the left half of them.
        const int nFound = m_pGraph->CountModulesInDocument(m_pFileObject);
        // Two modules are enough for a right group. Each half then loses its own margin and half
        // the gap: width 1010, gap 10 and margin 20 give (1010 - 10 - 40) / 2 = 480 pixels.
        if (nFound / 2 > 0)
            return (nWidth - m_nBandGap - 2 * m_nLeftMargin) / 2;
        return nWidth - m_nLeftMargin;
    }
    return 0;
}

// The longest module sets the scroll length. Modules the file does not hold are skipped, and a
// graph without any gives 0.
int CPFL_View_AMGraph::GetMaxStrokeCount() const
{
    if (m_pGraph == nullptr)
        return 0;
    int nMax = 0;
    for (int i = 0; i < m_pGraph->GetModuleCount(); ++i)
        if (CMOAnalyseModule* pModule = m_pGraph->FindModule(m_pFileObject, i))
            nMax = std::max(nMax, pModule->GetValueCount());
    return nMax;
}

void CPFL_View_AMGraph::UpdateScrollRange()
{
    m_nScrollMin = 0;
    m_nScrollMax = 0;
    if (m_pGraph == nullptr)
        return;
    if (m_pGraph->m_nGraphType != AMGRAPH_TYPE_LINE && m_pGraph->m_nGraphType != AMGRAPH_TYPE_BAR)
        return;
    const int nUsable = GetUsableWidth();
    if (m_nStrokeWidth > 0) {
        // Widened before the multiplication, so that many strokes at a large width do not overflow
        // an int.
        const long long nPixels = static_cast<long long>(GetMaxStrokeCount()) * m_nStrokeWidth;
        // Rounded up, so a last part step can still be scrolled into view. If ScrollStep were 10,
        // 105 strokes of 8 pixels would be 840 pixels or 84 steps, and a 500 pixel plot would take
        // off 50, leaving a maximum of 34.
        const long long nSteps = (nPixels + ScrollStep - 1) / ScrollStep;
        m_nScrollMax = static_cast<int>(nSteps - nUsable / ScrollStep - (nUsable < ScrollStep ? 1 : 0));
    }
    // A graph that fits the plot gives a negative number here and must not scroll at all.
    m_nScrollMax = std::max(m_nScrollMax, 0);
    // Past the new end the graph starts again rather than showing the end.
    if (m_nScrollPos > m_nScrollMax)
        m_nScrollPos = 0;
    if (m_pSessionsBar != nullptr && m_pSessionsBar->GetSafeHwnd() != nullptr) {
        // The range goes in before the position because Windows holds the position within the
        // range; only the second call redraws the control. Without this child control the members
        // alone carry the scroll.
        if (HWND hScroll = ::GetDlgItem(m_pSessionsBar->GetSafeHwnd(), 1537)) {
            ::SetScrollRange(hScroll, SB_CTL, 0, m_nScrollMax, FALSE);
            ::SetScrollPos(hScroll, SB_CTL, m_nScrollPos, TRUE);
        }
        m_pSessionsBar->Invalidate(TRUE);
    }
}

void CPFL_View_AMGraph::ScrollToStroke(int nStroke)
{
    // Brings the stroke to the left edge, or up to a step right of it, since the division rounds
    // down: stroke 101 at 8 pixels and a step of 10 gives 808 / 10 = 80. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    m_nScrollPos = std::clamp(nStroke * m_nStrokeWidth / ScrollStep, 0, std::max(0, m_nScrollMax));
    if (m_pSessionsBar != nullptr && m_pSessionsBar->GetSafeHwnd() != nullptr)
        if (HWND hScroll = ::GetDlgItem(m_pSessionsBar->GetSafeHwnd(), 1537))
            ::SetScrollPos(hScroll, SB_CTL, m_nScrollPos, TRUE);
    // Sent even if the position did not change. OnBroadcast answers this code by repainting.
    BroadcastUpdate(FALSE, -1, -1, UPD_SETUP_CHANGED);
}

BOOL CPFL_View_AMGraph::ScrollByKey(UINT nKey)
{
    const int s = m_nScrollPos;
    switch (nKey) {
    case VK_PRIOR:
        m_nScrollPos = std::max(m_nScrollMin, s - 5);
        break;
    case VK_NEXT:
        // The distance is tested before adding: with a maximum of 12, position 9 goes to 12 and
        // position 5 to 10.
        m_nScrollPos = m_nScrollMax - s < 5 ? m_nScrollMax : s + 5;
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
        if (s < m_nScrollMax)
            m_nScrollPos = s + 1;
        break;
    // Up and Down arrive here too and leave the position alone.
    default:
        break;
    }
    // The scroll bar control is not touched here; UpdateScrollRange sets it when
    // UPD_AMGRAPH_SCROLLED comes back through OnBroadcast. The timer below starts even when
    // nothing moved, and OnPageTimer stops it at its first tick.
    if (m_nScrollPos != s)
        BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SCROLLED);
    // The cross cursor follows once the scroll is painted.
    if (m_hWnd != nullptr)
        SetTimer(TimerCursorFollow, 0);
    return m_nScrollPos != s;
}

// --- Settings -------------------------------------------------------------------------

void CPFL_View_AMGraph::ApplyZoom()
{
    const int nOld = m_nStrokeWidth;
    const int nNew = AMGraphZoomTable[static_cast<size_t>(std::clamp(m_nZoomIndex, 0, 3))];
    // The left edge stays where it was.
    m_nScrollPos = m_nScrollPos * nOld / nNew;
    m_nStrokeWidth = nNew;
    // The new width must be set by now, because the range is measured with m_nStrokeWidth. A
    // position beyond the new maximum falls to 0 here.
    UpdateScrollRange();
    StoreSetting("Setup_AMGraph_Zoom", m_nZoomIndex);
    // The cross cursor travels as a plain number, 0 as long as BindObjects has not created it.
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_ZOOMED, reinterpret_cast<INT_PTR>(m_pCross.get()));
}

void CPFL_View_AMGraph::SetZoom(int nIndex)
{
    // An index outside the table, or the one in force, is ignored without storing or broadcasting.
    if (nIndex < 0 || nIndex > 3 || nIndex == m_nZoomIndex)
        return;
    m_nZoomIndex = nIndex;
    ApplyZoom();
}

void CPFL_View_AMGraph::SetAmplitude(int nIndex)
{
    if (nIndex == m_nAmplitudeIndex || nIndex < 0 || nIndex > 3)
        return;
    m_nAmplitudeIndex = nIndex;
    // The index was checked above, so the table can be read directly. ValueOffset divides by this
    // number, so a larger entry draws the curve flatter.
    m_nAmplitudeDivisor = AMGraphAmplitudeTable[static_cast<size_t>(nIndex)];
    StoreSetting("Setup_AMGraph_Amplitude", nIndex);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_AMPLITUDE, reinterpret_cast<INT_PTR>(m_pCross.get()));
}

void CPFL_View_AMGraph::SetFilter(int nIndex)
{
    if (nIndex == m_nFilterIndex || nIndex < 0 || nIndex > 3)
        return;
    m_nFilterIndex = nIndex;
    // The table holds the number of neighbours on each side, the form FilteredValue takes as
    // nHalfWidth.
    m_nFilterHalfWidth = AMGraphFilterTable[static_cast<size_t>(nIndex)];
    StoreSetting("Setup_AMGraph_Filter", nIndex);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_FILTER, reinterpret_cast<INT_PTR>(m_pCross.get()));
}

// Unlike the setters above, this one takes any mode and repeats its work for the mode already set.
// It broadcasts UPD_AMGRAPH_SELECTED, so a change of range is handled like a newly chosen graph:
// placed crosses and the solo module are dropped and the data is reloaded.
void CPFL_View_AMGraph::SetAxisRangeMode(int nMode)
{
    m_nAxisRangeMode = nMode;
    StoreSetting("Setup_AMGraph_AxisRange", nMode);
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SELECTED);
}

void CPFL_View_AMGraph::ApplySetup()
{
    CPFL_View::ApplySetup();
    // The members are set directly rather than through the setters, which would write the settings
    // back and broadcast once for each.
    m_nZoomIndex = SettingIndex("Setup_AMGraph_Zoom", 4, 0);
    m_nStrokeWidth = AMGraphZoomTable[static_cast<size_t>(m_nZoomIndex)];
    // Needs the stroke width read just before.
    UpdateScrollRange();
    // A stored amplitude out of the table reads as /2, not as the first entry.
    m_nAmplitudeIndex = SettingIndex("Setup_AMGraph_Amplitude", 4, 1);
    m_nAmplitudeDivisor = AMGraphAmplitudeTable[static_cast<size_t>(m_nAmplitudeIndex)];
    m_nFilterIndex = SettingIndex("Setup_AMGraph_Filter", 4, 0);
    m_nFilterHalfWidth = AMGraphFilterTable[static_cast<size_t>(m_nFilterIndex)];
    // Zoom, amplitude and filter have their fallbacks by now. The lambda below uses the parameter
    // set without a test, so it must not run without one.
    if (g_pMPA_ParametersSet == nullptr)
        return;
    auto showFrom = [](CPFL_Bar* pBar, LPCTSTR lpszKey) {
        // A bar the frame has not supplied is skipped; the others still get their stored state.
        if (pBar != nullptr)
            pBar->m_shown = g_pMPA_ParametersSet->GetParameterBool(lpszKey);
    };
    showFrom(m_pAxisYLeftBar, "Setup_AMGraph_AxisYLeftBar");
    showFrom(m_pAxisYRightBar, "Setup_AMGraph_AxisYRightBar");
    showFrom(m_pAxisXBar, "Setup_AMGraph_AxisXBar");
    showFrom(m_pPultBar, "Setup_AMGraph_PultBar");
}

void CPFL_View_AMGraph::BindObjects()
{
    CPFL_View::BindObjects();
    // Without a frame the bar pointers keep the values they had.
    if (m_pFrame != nullptr) {
        m_pPultBar = m_pFrame->GetAMGraphPultBar();
        m_pAxisXBar = m_pFrame->GetAMGraphAxisXBar();
        m_pAxisYLeftBar = m_pFrame->GetAMGraphAxisYLeftBar();
        m_pAxisYRightBar = m_pFrame->GetAMGraphAxisYRightBar();
    }
    // Created once only, so that binding again keeps crosses already placed.
    if (!m_pCross)
        m_pCross = std::make_unique<CCrossCursor>(2, this);
}

// --- Values to pixels -----------------------------------------------------------------

void CPFL_View_AMGraph::GetModuleRange(const CMOAnalyseModule* pModule, double& dMaximum, double& dMinimum) const
{
    // Without a graph the range stays 0 to 0, which ValueOffset treats as empty.
    dMaximum = 0.0;
    dMinimum = 0.0;
    if (m_pGraph != nullptr)
        m_pGraph->GetModuleRange(m_nAxisRangeMode, pModule, dMaximum, dMinimum);
}

// Gives the height in pixels above the zero line; the minimum lies at 0 and smaller values come
// out negative. For a range of 0 to 200, a plot 100 pixels high and divisor 2, the value 100 gives
// 100 / 2 * 0.5 = 25. The negated comparison also catches a span that is not a number.
int CPFL_View_AMGraph::ValueOffset(double dValue, double dMinimum, double dMaximum, int nPlotHeight) const
{
    const double dSpan = dMaximum - dMinimum;
    // No scale for an empty range: the value lies on the zero line.
    if (!(dSpan > 0.0) || !std::isfinite(dSpan))
        return 0;
    const double dScale = nPlotHeight / dSpan;
    const double dOffset = (dValue - dMinimum) / m_nAmplitudeDivisor * dScale;
    // Far outside any band; kept within what a coordinate can carry.
    return static_cast<int>(std::clamp(std::trunc(dOffset), -1.0e6, 1.0e6));
}

// Averages the values around nIndex, the centre optionally counting double. For 2, 4, 9 at index 1
// with half width 1 the mean is 15 / 3 = 5, or 19 / 4 = 4.75 with the centre twice. At index 0 the
// missing neighbour is left out: 6 / 2 = 3.
BOOL CPFL_View_AMGraph::FilteredValue(const double* pValues, int nCount, int nIndex, int nHalfWidth, BOOL bCentreTwice,
                                      double& dMean)
{
    double dSum = 0.0;
    int nWeight = 0;
    for (int k = nIndex - nHalfWidth; k <= nIndex + nHalfWidth; ++k) {
        // Gaps and the ends of the series lower the weight instead of counting as zero, so they do
        // not pull the mean down.
        if (k < 0 || k >= nCount || !std::isfinite(pValues[k]))
            continue;
        const int w = bCentreTwice && k == nIndex ? 2 : 1;
        dSum += w * pValues[k];
        nWeight += w;
    }
    // No usable value in the window: dMean stays untouched and the caller must not use it.
    if (nWeight == 0)
        return FALSE;
    dMean = dSum / nWeight;
    return TRUE;
}

// --- Drawing --------------------------------------------------------------------------

void CPFL_View_AMGraph::DrawGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    // This test lets the line grid read item 0 without checking. Graph types other than line and
    // bar get no grid.
    if (m_pGraph == nullptr || m_Layout.GetItemCount() == 0)
        return;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE)
        DrawLineGrid(pDC, nLeft, nTop, nRight, nBottom);
    else if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR)
        DrawBarGrid(pDC, nLeft, nTop, nRight, nBottom);
}

void CPFL_View_AMGraph::DrawLineGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    pDC->FillSolidRect(nLeft, nTop, nRight - nLeft, nBottom - nTop, RGB(255, 255, 255));
    CPen face(PS_SOLID, 0, ::GetSysColor(COLOR_BTNFACE));
    CPen* pOldPen = pDC->SelectObject(&face);
    // One grid is drawn for the whole plot, measured on the first item alone.
    const RECT rc = m_Layout.GetItemRect(0);
    const CMOAnalyseModule* pFirst = m_Layout.GetItemModule(0);
    DrawDivisionLines(pDC, rc, m_nBottomMargin, m_Layout.GetModulePlotHeight(pFirst));
    // The loop counts over the full width without the margin, so the last line may fall up to one
    // margin beyond the right edge.
    for (int k = 0; 50 * k <= rc.right - rc.left; ++k) {
        const int x = rc.left + m_nLeftMargin + 50 * k;
        pDC->MoveTo(x, rc.top);
        pDC->LineTo(x, rc.bottom);
    }
    // GDI must not lose a pen that is still selected, so the old one goes back before face is
    // destroyed. The other drawing methods keep the same order.
    pDC->SelectObject(pOldPen);
}

void CPFL_View_AMGraph::DrawBarGrid(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    pDC->FillSolidRect(nLeft, nTop, nRight - nLeft, nBottom - nTop, RGB(255, 255, 255));
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    CPen face(PS_SOLID, 0, crFace);
    CPen* pOldPen = pDC->SelectObject(&face);
    for (int i = 0; i < m_Layout.GetItemCount(); ++i) {
        const RECT rc = m_Layout.GetItemRect(i);
        DrawDivisionLines(pDC, rc, m_nBottomMargin, m_Layout.GetModulePlotHeight(m_Layout.GetItemModule(i)));
        // Here the margin is taken off first, which keeps the lines inside the item: 520 pixels
        // with a margin of 20 give 10 columns, the last line at 520.
        const int nColumns = (rc.right - m_nLeftMargin - rc.left) / 50;
        for (int k = 0; k <= nColumns; ++k) {
            const int x = rc.left + m_nLeftMargin + 50 * k;
            pDC->MoveTo(x, rc.top);
            pDC->LineTo(x, rc.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
    const int nWidth = nRight - nLeft;
    const int nHalf = nWidth / 2;
    // Painted over the finished grid, so lines that ran into the gap disappear: width 1010 and gap
    // 10 fill 500 to 510.
    if (HasRightGroup())
        pDC->FillSolidRect((nWidth - m_nBandGap) / 2, nTop, m_nBandGap, nBottom - nTop, crFace);
    // Fills the gaps between n modules stacked in one group; a single module has none. From 0 to
    // 320 with gap 10 and three modules, h is (320 - 20) / 3 = 100 and the strips cover 100 to 110
    // and 210 to 220. The strips are counted from 0, so nTop has to be 0, as PaintShared passes
    // it.
    auto separators = [&](int n, int xFrom, int xTo) {
        if (n <= 1)
            return;
        const int h = (nBottom - (n - 1) * m_nBandGap - nTop) / n;
        for (int f = 0; f < n - 1; ++f) {
            const int yFrom = (f + 1) * h + f * m_nBandGap;
            pDC->FillSolidRect(xFrom, yFrom, xTo - xFrom, (f + 1) * (h + m_nBandGap) - yFrom, crFace);
        }
    };
    // With a right group the left strips end at the middle of the plot, where the right ones
    // begin.
    separators(m_Layout.GetLeftModuleCount(), nLeft, HasRightGroup() ? nHalf : nRight);
    separators(m_Layout.GetRightModuleCount(), nHalf, nRight + 1);
}

void CPFL_View_AMGraph::DrawLabels(CDC* pDC)
{
    if (m_pGraph == nullptr || m_Layout.GetItemCount() == 0)
        return;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE)
        DrawLineLabels(pDC);
    else if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR)
        DrawBarLabels(pDC);
}

void CPFL_View_AMGraph::DrawLineLabels(CDC* pDC)
{
    // The shared font may not exist yet. A null pOldFont then also tells the end of the method
    // that there is no font to put back.
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->GetTextAlign();
    const COLORREF crOld = pDC->GetTextColor();
    const int nRight = m_rcPlot.right - m_rcPlot.left;
    auto side = [&](int nCount, BOOL bLeft) {
        for (int i = 0; i < nCount; ++i) {
            // The row follows the module's index within its side, so a skipped module leaves its
            // row blank and the others do not move up.
            const CMOAnalyseModule* pModule = bLeft ? m_Layout.GetLeftModule(i) : m_Layout.GetRightModule(i);
            // A solo module keeps its own row; the other rows stay empty.
            if (pModule == nullptr || (m_pSoloModule != nullptr && pModule != m_pSoloModule))
                continue;
            pDC->SetTextColor(static_cast<COLORREF>(pModule->m_nColor));
            pDC->SetTextAlign((bLeft ? TA_LEFT : TA_RIGHT) | TA_TOP);
            // Rows are 15 pixels apart, so the third caption starts at 33. Captions on the right
            // are anchored by their right end, 3 pixels inside the edge, whatever their length.
            pDC->TextOut(bLeft ? 3 : nRight - 3, 3 + 15 * i, ModuleCaption(*pModule));
        }
    };
    side(m_Layout.GetLeftModuleCount(), TRUE);
    side(m_Layout.GetRightModuleCount(), FALSE);
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_View_AMGraph::DrawBarLabels(CDC* pDC)
{
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->GetTextAlign();
    const COLORREF crOld = pDC->GetTextColor();
    // Captions are clipped to their own item on screen only; on paper a long one may run past it.
    const BOOL bScreen = !pDC->IsPrinting();
    for (int i = 0; i < m_Layout.GetItemCount(); ++i) {
        // The item is looked up again through its module because its side, which decides the
        // alignment, is needed along with the rectangle.
        const CAMGraphItem* pItem = m_Layout.FindItem(m_Layout.GetItemModule(i));
        if (pItem == nullptr || pItem->m_pModule == nullptr)
            continue;
        const RECT& rc = pItem->m_rcPlot;
        const BOOL bLeft = pItem->m_nSide == AMGRAPH_SIDE_LEFT;
        if (bScreen) {
            // IntersectClipRect can only shrink the clip area. Without the matching RestoreDC the
            // second item would be cut to its overlap with the first, usually nothing.
            pDC->SaveDC();
            pDC->IntersectClipRect(rc.left, rc.top, rc.right, rc.bottom);
        }
        pDC->SetTextColor(static_cast<COLORREF>(pItem->m_pModule->m_nColor));
        pDC->SetTextAlign((bLeft ? TA_LEFT : TA_RIGHT) | TA_TOP);
        pDC->TextOut(bLeft ? rc.left + 3 : rc.right - 3, rc.top + 3, ModuleCaption(*pItem->m_pModule));
        if (bScreen)
            pDC->RestoreDC(-1);
    }
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_View_AMGraph::DrawData(CDC*) {}
void CPFL_View_AMGraph::DrawLines(CDC*) {}
void CPFL_View_AMGraph::DrawBars(CDC*) {}

// Outlines a band by inverting the pixels under it, so the same call a second time removes the
// outline. In a bar graph the band is confined to its half: width 1010 and gap 10 give 0 to 500
// for side 1 and 510 to 1010 for side 2. Side 1 without a right group, and every line graph, take
// the full width.
void CPFL_View_AMGraph::HighlightBand(CDC* pDC, int nTop, int nBottom, int nSide)
{
    if (pDC == nullptr || m_pGraph == nullptr)
        return;
    const int nWidth = m_rcPlot.right - m_rcPlot.left;
    int nFrom = 0;
    int nTo = nWidth;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR) {
        if (nSide == 1 && HasRightGroup())
            nTo = (nWidth - m_nBandGap) / 2;
        else if (nSide == 2)
            nFrom = (nWidth + m_nBandGap) / 2;
    }
    CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&white);
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    // The hollow brush keeps the inside of the rectangle from being inverted as well.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(nFrom, nTop, nTo, nBottom);
    pDC->SelectObject(pOldBrush);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
}

void CPFL_View_AMGraph::HighlightStroke(CDC* pDC, int, int, int nStroke, int nKeep)
{
    if (pDC == nullptr || m_Layout.GetItemCount() == 0 || m_pGraph == nullptr || nStroke < 0)
        return;
    CMyMemDC dc(pDC, &m_rcPlot, TRUE);
    CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    CBrush whiteBrush(RGB(255, 255, 255));
    CPen* pOldPen = dc.SelectObject(&white);
    CBrush* pOldBrush = dc.SelectObject(&whiteBrush);
    const int nOldRop = dc.SetROP2(R2_XORPEN);
    const int w = m_nStrokeWidth;
    // Moves stroke 0 from the margin to its scrolled place. With margin 20, step 10 and position 3
    // it is 20 - 30 = -10, so stroke 5 at 8 pixels covers 30 to 38.
    const int nShift = m_nLeftMargin - ScrollStep * m_nScrollPos;
    // In the last zoom step a stroke is marked with a line, and its number is used as a pixel
    // offset without multiplying by w. This relies on the last entry of the zoom table being one
    // pixel.
    const BOOL bPixel = m_nZoomIndex == 3;
    auto mark = [&](int nItemLeft, int nTop, int nBottom) {
        if (bPixel) {
            dc.MoveTo(nItemLeft + nStroke + nShift, nTop);
            dc.LineTo(nItemLeft + nStroke + nShift, nBottom);
        } else {
            dc.Rectangle(nItemLeft + nStroke * w + nShift, nTop, nItemLeft + (nStroke + 1) * w + nShift, nBottom);
        }
    };
    const int nHeight = m_rcPlot.bottom - m_rcPlot.top;
    if (m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE) {
        // A line graph gets one mark over the plot height; a bar graph below gets one in each
        // item.
        mark(0, 0, bPixel ? nHeight - 20 : nHeight);
    } else {
        for (int i = 0; i < m_Layout.GetItemCount(); ++i) {
            const RECT rc = m_Layout.GetItemRect(i);
            if (bPixel)
                mark(rc.left, rc.top, rc.bottom);
            else
                mark(rc.left, rc.top - 2, rc.bottom - 2);
        }
    }
    dc.SetROP2(nOldRop);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
    // A non-zero nKeep sends (-1, -1), which clears the pane's values under the mouse; otherwise
    // the pane gets the left edge of the stroke.
    if (CPropertiesPaneLink* pPane = GetPropertiesPane())
        pPane->UpdateCursorValues(nKeep ? -1 : nStroke * w + nShift, nKeep ? -1 : 0);
}

void CPFL_View_AMGraph::DrawNoModulesMessage(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const int nWidth = m_rcPlot.right - m_rcPlot.left;
    const int nHeight = m_rcPlot.bottom - m_rcPlot.top;
    pDC->FillSolidRect(0, 0, nWidth, nHeight, RGB(255, 255, 255));
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // With centred alignment nWidth / 2 is the middle of each text, so both lines need no
    // measuring.
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(nWidth / 2, nHeight / 2 - 10, "Analyse modules for this graph are not activated!");
    pDC->TextOut(nWidth / 2, nHeight / 2 + 5, "This file holds none of its modules.");
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// Returns FALSE when there is no graph to lay out, and TRUE once grid and captions are drawn. On
// paper it leaves m_rcPlot at the print size and the origin at the plot, so further drawing lands
// in the right place; PaintPrinted undoes the size afterwards.
BOOL CPFL_View_AMGraph::PaintShared(CDC* pDC)
{
    CPFL_View::OnDraw(pDC);
    if (m_pGraph == nullptr || pDC == nullptr)
        return FALSE;
    LayoutGraph();
    UpdateLayout();
    // The measured values are sent with each paint, and a null token clears them when no cross is
    // placed.
    if (IsRecall())
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(CrossCursorToken());
    if (pDC->IsPrinting()) {
        // The page as the screen shows it, one scale both ways onto the sheet.
        const int nScreenWidth = DrawingState().nScreenWidth;
        const int nScreenHeight = DrawingState().nScreenHeight;
        const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
        const int nPageHeight = pDC->GetDeviceCaps(VERTRES);
        if (nScreenWidth > 0 && nScreenHeight > 0 && nPageWidth > 0 && nPageHeight > 0) {
            // The smaller ratio fits both ways: a 1000 by 500 screen on a 4000 by 3000 sheet has
            // ratios 4 and 6, takes 4 and fills 4000 by 2000.
            const double f = std::min(static_cast<double>(nPageHeight) / nScreenHeight,
                                      static_cast<double>(nPageWidth) / nScreenWidth);
            auto scaled = [f](int n) { return static_cast<int>(std::lround(n * f)); };
            // The mode comes first, since GDI ignores the extents set below in its fixed-scale
            // modes. From here on logical units are screen pixels.
            pDC->SetMapMode(MM_ANISOTROPIC);
            pDC->SetWindowExt(nScreenWidth, nScreenHeight);
            pDC->SetViewportExt(scaled(nScreenWidth), scaled(nScreenHeight));
            const int nLeftWidth = CPFL_Bar::ShownBarWidth(m_pAxisYLeftBar);
            const int nRightWidth = CPFL_Bar::ShownBarWidth(m_pAxisYRightBar);
            const int nPlotWidth = nScreenWidth - nLeftWidth - nRightWidth;
            // The plot starts 86 pixels down, below the header, and ends 20 above the bottom: for
            // a screen height of 800 it is 694 high and runs from 86 to 780.
            const int nPlotHeight = nScreenHeight - 106;
            m_rcPlot.SetRect(0, 0, nPlotWidth, nPlotHeight);
            // The layout made above used the screen's plot size, so it is repeated for the printed
            // one before anything is drawn.
            LayoutGraph();
            DrawPrintHeader(pDC);
            if (nLeftWidth > 0) {
                // The viewport origin is in device units, hence scaled(). Each bar then draws from
                // its own 0, 0 without knowing its place on the sheet.
                pDC->SetViewportOrg(0, scaled(86));
                m_pAxisYLeftBar->DrawAxis(pDC, 0, 0, nLeftWidth, nPlotHeight, -1);
            }
            if (nRightWidth > 0) {
                pDC->SetViewportOrg(scaled(nLeftWidth + nPlotWidth), scaled(86));
                m_pAxisYRightBar->DrawAxis(pDC, 0, 0, nRightWidth, nPlotHeight, -1);
            }
            if (m_pAxisXBar != nullptr && m_pAxisXBar->GetSafeHwnd() != nullptr && m_pAxisXBar->m_shown &&
                m_pAxisXBar->IsShownForPage(static_cast<ULONGLONG>(-1))) {
                pDC->SetViewportOrg(scaled(nLeftWidth - 3), scaled(nScreenHeight - 22));
                m_pAxisXBar->DrawAxis(pDC, 0, 0, nPlotWidth, 25, -1);
            }
            // The origin ends at the plot, for the grid and captions below.
            pDC->SetViewportOrg(scaled(nLeftWidth - 2), scaled(86));
        } else {
            // Without usable sizes no scale is set: header, grid and captions are drawn in the
            // mapping the device context already has.
            DrawPrintHeader(pDC);
        }
    }
    DrawGrid(pDC, 0, 0, m_rcPlot.right - m_rcPlot.left, m_rcPlot.bottom - m_rcPlot.top);
    DrawLabels(pDC);
    return TRUE;
}

void CPFL_View_AMGraph::PaintPrinted(const std::function<void()>& paint)
{
    // Printing overwrites m_rcPlot and the layout, which mouse handling and scrolling use too.
    // Both are brought back to the screen's size here, or the open page would go on working with
    // the printed one.
    const CRect rcScreen = m_rcPlot;
    paint();
    m_rcPlot = rcScreen;
    LayoutGraph();
    UpdateLayout();
}

void CPFL_View_AMGraph::OnDraw(CDC* pDC)
{
    if (pDC != nullptr && pDC->IsPrinting())
        PaintPrinted([&] { PaintShared(pDC); });
    else
        PaintShared(pDC);
}

CObject* CPFL_View_AMGraph::CrossCursorToken() const
{
    // The pane carries the cursor as a pointer it never reads through.
    return m_pCross && m_pCross->CountPlaced() > 0 ? reinterpret_cast<CObject*>(m_pCross.get()) : nullptr;
}

// --- Messages -------------------------------------------------------------------------

BOOL CPFL_View_AMGraph::PreTranslateMessage(MSG* pMsg)
{
    // The virtual key codes from VK_PRIOR to VK_DOWN are Page Up, Page Down, End, Home and the
    // four arrows. The key is not used up: the base class still gets the message after the scroll.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam >= VK_PRIOR && pMsg->wParam <= VK_DOWN)
        ScrollByKey(static_cast<UINT>(pMsg->wParam));
    return CPFL_View::PreTranslateMessage(pMsg);
}

void CPFL_View_AMGraph::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                    INT_PTR nValue5)
{
    CPFL_View::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // A range test on the numbers, so a case added below is reached only if its code lies between
    // these two.
    if (nCode < UPD_SETUP_CHANGED || nCode > UPD_GOTO_STROKE)
        return;
    switch (nCode) {
    case UPD_ANALYSIS_MODE_CHANGED:
    case UPD_AMGRAPHS_EDITED:
        // The order matters: the layout needs the graph chosen by the reload, and the scroll range
        // counts the values of that graph's modules.
        ReloadGraphs();
        LayoutGraph();
        ReloadData(-2);
        UpdateScrollRange();
        UpdateLayout();
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_AMGRAPH_SELECTED:
        // Placed crosses belong to the graph shown before, so they go, and the pane's measured
        // values with them.
        if (m_pCross && m_pCross->CountPlaced() > 0) {
            m_pCross->RemoveAll();
            if (CPropertiesPaneLink* pPane = GetPropertiesPane())
                pPane->UpdateMeasuredValues(nullptr);
        }
        m_pSoloModule = nullptr;
        LayoutGraph();
        ReloadData(-2);
        UpdateScrollRange();
        UpdateLayout();
        if (m_hWnd != nullptr) {
            Invalidate(FALSE);
            // Only the active page takes the focus; a page in the background would otherwise pull
            // the keyboard away from the one in use.
            if (m_bActive)
                SetFocus();
        }
        break;
    case UPD_AMGRAPH_SOLO_MODULE:
        // A value of 0 ends the solo display and all captions return. The pointer is borrowed,
        // which is why a reload and a newly selected graph both reset it.
        m_pSoloModule = reinterpret_cast<CMOAnalyseModule*>(nValue1);
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    // These codes change how the graph is shown, not which one: range and layout are renewed and
    // the page is repainted, without loading definitions or data.
    case UPD_SETUP_CHANGED:
    case 101:
    case UPD_VIEWS_REFRESH:
    case UPD_AMGRAPH_SCROLLED:
    case UPD_AMGRAPH_AMPLITUDE:
    case UPD_AMGRAPH_ZOOMED:
    case UPD_AMGRAPH_FILTER:
    case 403:
    case 404:
    case 405:
    case UPD_VIEW_RESIZED:
    case 700:
    case 701:
    case 702:
    case 801:
        UpdateScrollRange();
        UpdateLayout();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    case UPD_GOTO_STROKE:
        // ScrollToStroke broadcasts UPD_SETUP_CHANGED in turn, and that case does the repainting.
        ScrollToStroke(static_cast<int>(nValue1));
        break;
    default:
        break;
    }
}

void CPFL_View_AMGraph::OnSize(UINT nType, int cx, int cy)
{
    OnViewSize(nType, cx, cy);
}

void CPFL_View_AMGraph::OnViewSize(UINT nType, int cx, int cy)
{
    CPFL_View::OnViewSize(nType, cx, cy);
    if (m_pPFLDocument == nullptr && m_pFileObject == nullptr)
        return;
    // Windows sends size messages while a window is still being set up or taken down; the page's
    // parts are not ready to be measured then.
    if (m_bClosing || !m_bInitialised)
        return;
    // The new rectangle has to be read before the region and the scroll range, which are both made
    // from it.
    GetClientRect(&m_rcPlot);
    // A region object holds one handle, so the old region is freed before another is created in
    // it.
    m_clipRegion.DeleteObject();
    m_clipRegion.CreateRectRgnIndirect(&m_rcPlot);
    UpdateScrollRange();
    BroadcastUpdate(FALSE, -1, -1, UPD_VIEW_RESIZED);
}

void CPFL_View_AMGraph::OnPageMouseMove(UINT nFlags, CPoint point)
{
    // Pane values and cross dragging belong to recall mode; the bars follow the mouse in either
    // case.
    if (IsRecall())
        CPageCrossCursorMouse::Move(m_pCross.get(), GetPropertiesPane(), m_rcPlot, point, CrossCursorToken());
    TrackMouseOverBars(nFlags, point.x, point.y);
}

BOOL CPFL_View_AMGraph::OnPageMouseWheel(UINT, short, CPoint)
{
    // Default() passes the message being handled on to the window's default procedure, which hands
    // a wheel message to the parent window.
    Default();
    return TRUE;
}

void CPFL_View_AMGraph::OnPageKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CPFL_View_AMGraph::OnPageLButtonUp(UINT, CPoint)
{
    Default();
    ::ReleaseCapture();
    m_bButtonDown = FALSE;
    // The capture is already released here. The pane is updated and the panel bar gets the focus
    // only when EndMove reports a finished move, so a plain click leaves the focus on the page.
    if (IsRecall() && m_pCross && m_pCross->EndMove()) {
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(CrossCursorToken());
        if (m_pPultBar != nullptr && m_pPultBar->GetSafeHwnd() != nullptr)
            m_pPultBar->SetFocus();
    }
}

void CPFL_View_AMGraph::OnPageLButtonDown(UINT, CPoint point)
{
    Default();
    SetFocus();
    // The capture brings the button-up here even when the mouse has left the window, so a drag
    // always gets its end.
    SetCapture();
    m_bButtonDown = TRUE;
    if (IsRecall() && m_pCross)
        m_pCross->BeginMove(point.x, point.y, TRUE);
}

void CPFL_View_AMGraph::OnPageRButtonDown(UINT, CPoint point)
{
    // The first right click takes placed crosses away and opens no menu; the next one, with none
    // left, does.
    if (IsRecall() && CPageCrossCursorMouse::RemovePlaced(m_pCross.get(), GetPropertiesPane()))
        return;
    // The click comes in client coordinates, while the menu is placed on the screen.
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
    Default();
}

BOOL CPFL_View_AMGraph::OnPageSetCursor(CWnd*, UINT, UINT)
{
    // Outside recall mode, or before the page is ready, a null cross is passed and the arrow is
    // shown.
    CPageCrossCursorMouse::SetCursorAt(IsRecall() && m_bInitialised ? m_pCross.get() : nullptr,
                                       CPageCrossCursorMouse::CursorIn(*this), CrossingCursorId, VerticalCursorId,
                                       HorizontalCursorId);
    // TRUE stops further handling; otherwise Windows would put the window class's cursor back.
    return TRUE;
}

void CPFL_View_AMGraph::OnPageLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CPFL_View_AMGraph::OnPageTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerCursorFollow) {
        // Stopped at the first tick, so each key press gives one follow-up. The mouse may not have
        // moved, but the graph under it has, so a mouse move is replayed at its present place.
        KillTimer(TimerCursorFollow);
        OnPageMouseMove(0, CPageCrossCursorMouse::CursorIn(*this));
        return;
    }
    Default();
}

void CPFL_View_AMGraph::OnPageSetFocus(CWnd*)
{
    Default();
}

// --- Commands -------------------------------------------------------------------------

void CPFL_View_AMGraph::OnGraphCommand(UINT nId)
{
    // Without the page's graph list "Edit..." opens the editor as the
    // other pages' "Edit..." does.
    if (nId == ID_AMGRAPH_EDIT && GetGraphList() == nullptr) {
        OnEditAMGraph();
        return;
    }
    // The order must be that of CPageListCommands::Command, because the id's distance from
    // ID_AMGRAPH_ADD selects the entry: a distance of 3 runs DeleteAllGraphs.
    static void (CAMGraphListLink::*const actions[CPageListCommands::CommandCount])() = {
        &CAMGraphListLink::AddGraph, &CAMGraphListLink::EditSelectedGraph, &CAMGraphListLink::DeleteSelectedGraph,
        &CAMGraphListLink::DeleteAllGraphs, &CAMGraphListLink::EditGraphComment};
    CPageListCommands(ID_AMGRAPH_ADD).Run(nId, GetGraphList(), actions);
}

void CPFL_View_AMGraph::OnUpdateGraphCommand(CCmdUI* pCmdUI)
{
    const CAMGraphListLink* pList = GetGraphList();
    // Matches the way OnGraphCommand handles Edit without a list: the entry then depends on a file
    // and the dialogs instead of a selection.
    if (pCmdUI->m_nID == ID_AMGRAPH_EDIT && pList == nullptr) {
        pCmdUI->Enable(m_pFileObject != nullptr && CPFLDialogs::Get() != nullptr);
        return;
    }
    CPageListCommands(ID_AMGRAPH_ADD).Update(pCmdUI, pList != nullptr, pList != nullptr ? pList->GetSelectedGraphCount() : 0,
                                         pList != nullptr ? pList->GetGraphRowCount() : 0);
}

void CPFL_View_AMGraph::OnAmplitude(UINT nId)
{
    // The ids run against the table: ID_AMGRAPH_AMPLITUDE_1 gives index 0 and the id one below it
    // gives 1. SetAmplitude ignores a result outside 0 to 3.
    SetAmplitude(static_cast<int>(ID_AMGRAPH_AMPLITUDE_1 - nId));
}

void CPFL_View_AMGraph::OnUpdateAmplitude(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pGraph != nullptr);
    pCmdUI->SetCheck(static_cast<int>(ID_AMGRAPH_AMPLITUDE_1 - pCmdUI->m_nID) == m_nAmplitudeIndex);
}

void CPFL_View_AMGraph::OnZoomOut()
{
    // A higher index zooms out and a lower one zooms in. The index is checked here because
    // ApplyZoom stores and broadcasts on each call.
    if (m_nZoomIndex < 3) {
        ++m_nZoomIndex;
        ApplyZoom();
    }
}

void CPFL_View_AMGraph::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pGraph != nullptr && m_nZoomIndex < 3);
}

void CPFL_View_AMGraph::OnZoomIn()
{
    if (m_nZoomIndex > 0) {
        --m_nZoomIndex;
        ApplyZoom();
    }
}

void CPFL_View_AMGraph::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pGraph != nullptr && m_nZoomIndex > 0);
}

void CPFL_View_AMGraph::OnFilter(UINT nId)
{
    // Counted down in the same way as the amplitude: ID_AMGRAPH_FILTER_OFF gives index 0.
    SetFilter(static_cast<int>(ID_AMGRAPH_FILTER_OFF - nId));
}

void CPFL_View_AMGraph::OnUpdateFilter(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pGraph != nullptr);
    pCmdUI->SetCheck(static_cast<int>(ID_AMGRAPH_FILTER_OFF - pCmdUI->m_nID) == m_nFilterIndex);
}

// Choosing a range also removes placed crosses and ends a solo display, through the broadcast in
// SetAxisRangeMode.
void CPFL_View_AMGraph::OnAxisAutorange() { SetAxisRangeMode(AMGRAPH_RANGE_FROM_DATA); }
void CPFL_View_AMGraph::OnUpdateAxisAutorange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nAxisRangeMode == 1); }
void CPFL_View_AMGraph::OnAxisZonesRange() { SetAxisRangeMode(AMGRAPH_RANGE_FROM_ZONES); }
void CPFL_View_AMGraph::OnUpdateAxisZonesRange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nAxisRangeMode == 2); }
void CPFL_View_AMGraph::OnGraphSetup() {}
void CPFL_View_AMGraph::OnUpdateGraphSetup(CCmdUI*) {}
// Without a graph PaintShared returns before the header, so there would be nothing of the graph to
// print.
void CPFL_View_AMGraph::OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pGraph != nullptr); }
void CPFL_View_AMGraph::OnUpdatePrintPreview(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pGraph != nullptr); }

// The handlers from here on only forward their message. The behaviour sits in the OnPage methods,
// which can also be called without a message, as OnPageTimer does with OnPageMouseMove.
void CPFL_View_AMGraph::OnMouseMove(UINT nFlags, CPoint point) { OnPageMouseMove(nFlags, point); }
BOOL CPFL_View_AMGraph::OnMouseWheel(UINT nFlags, short zDelta, CPoint point) { return OnPageMouseWheel(nFlags, zDelta, point); }
void CPFL_View_AMGraph::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { OnPageKeyDown(nChar, nRepCnt, nFlags); }
void CPFL_View_AMGraph::OnLButtonUp(UINT nFlags, CPoint point) { OnPageLButtonUp(nFlags, point); }
void CPFL_View_AMGraph::OnLButtonDown(UINT nFlags, CPoint point) { OnPageLButtonDown(nFlags, point); }
void CPFL_View_AMGraph::OnRButtonDown(UINT nFlags, CPoint point) { OnPageRButtonDown(nFlags, point); }
BOOL CPFL_View_AMGraph::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return OnPageSetCursor(pWnd, nHitTest, message); }
void CPFL_View_AMGraph::OnLButtonDblClk(UINT nFlags, CPoint point) { OnPageLButtonDblClk(nFlags, point); }
void CPFL_View_AMGraph::OnTimer(UINT_PTR nIDEvent) { OnPageTimer(nIDEvent); }
void CPFL_View_AMGraph::OnSetFocus(CWnd* pOldWnd) { OnPageSetFocus(pOldWnd); }
