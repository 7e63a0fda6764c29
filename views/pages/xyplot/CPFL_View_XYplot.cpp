/*
 * Provides what the XY plot pages share: the layout of one or two plots, the grid and captions,
 * the scaled printed page, and the mapping of signal values to pixels. CXYplotGeometry::Compute
 * derives sizes and places from the client rectangle and the current definition, GetPairRanges
 * supplies the scale, and MapPoint joins the two. The current definition m_pPlot points into
 * m_Plots, so a reload has to drop it first and find it again by ID. Changes of filter, scale and
 * size go out as broadcasts, whose codes OnBroadcast answers by renewing the data and repainting.
 */
#include "views/pages/xyplot/CPFL_View_XYplot.h"

#include "controls/chart/plotdefs/CCrossCursor.h"
#include "controls/chart/plotdefs/XYplotTypeTable.h"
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
#include "platform/user/Windows.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"
#include "views/CSurfacePlot.h"
#include "views/bars/CPFL_Bar.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/CPageCrossCursorMouse.h"
#include "views/pages/CPageListCommands.h"

#include <algorithm>
#include <cmath>

// The dynamic form gives the class run-time type information but no creation through its runtime
// class, unlike pages declared with IMPLEMENT_DYNCREATE.
IMPLEMENT_DYNAMIC(CPFL_View_XYplot, CPFL_View)

BEGIN_MESSAGE_MAP(CPFL_View_XYplot, CPFL_View)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_XYPLOT_ADD, ID_XYPLOT_COMMENT, &CPFL_View_XYplot::OnListCommandCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_XYPLOT_ADD, ID_XYPLOT_COMMENT, &CPFL_View_XYplot::OnUpdateListCommandCmd)
    ON_COMMAND_RANGE(ID_XYPLOT_FILTER_2, ID_XYPLOT_FILTER_OFF, &CPFL_View_XYplot::OnFilterCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_XYPLOT_FILTER_2, ID_XYPLOT_FILTER_OFF, &CPFL_View_XYplot::OnUpdateFilterCmd)
    ON_COMMAND(ID_XYPLOT_PLOT_RANGES, &CPFL_View_XYplot::OnPlotRangesCmd)
    ON_UPDATE_COMMAND_UI(ID_XYPLOT_PLOT_RANGES, &CPFL_View_XYplot::OnUpdatePlotRangesCmd)
    ON_COMMAND(ID_XYPLOT_SIGNAL_RANGES, &CPFL_View_XYplot::OnSignalRangesCmd)
    ON_UPDATE_COMMAND_UI(ID_XYPLOT_SIGNAL_RANGES, &CPFL_View_XYplot::OnUpdateSignalRangesCmd)
    ON_COMMAND(ID_XYPLOT_AXIS_SETUP, &CPFL_View_XYplot::OnAxisSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_XYPLOT_AXIS_SETUP, &CPFL_View_XYplot::OnUpdateAxisSetupCmd)
    ON_COMMAND(ID_XYPLOT_SETUP, &CPFL_View_XYplot::OnPlotSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_XYPLOT_SETUP, &CPFL_View_XYplot::OnUpdatePlotSetupCmd)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CPFL_View_XYplot::OnUpdatePrintCmd)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CPFL_View_XYplot::OnUpdatePrintCmd)
END_MESSAGE_MAP()

namespace {

// Far outside any plot, still within what a coordinate can carry.
int TruncatedPixels(double d)
{
    // The clamp has to come before the cast, because converting a double outside the range of int
    // is undefined. The fraction is cut towards zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<int>(std::clamp(std::trunc(d), -1.0e6, 1.0e6));
}

} // namespace

// --- Geometry ---------------------------------------------------------------------------

CXYplotGeometry CXYplotGeometry::Compute(const RECT& rc, int nType, int nx, int ny, int g, int m, int t, int b)
{
    CXYplotGeometry geometry;
    geometry.rcClient = rc;
    geometry.nType = nType;
    geometry.nXDivisions = nx;
    geometry.nYDivisions = ny;
    geometry.nGap = g;
    geometry.nSideMargin = m;
    geometry.nTopMargin = t;
    geometry.nBottomMargin = b;
    // A 2X2 plot counts as two columns in a single row: its second pair has an X and a Y component
    // of its own but lies beside the first.
    geometry.nColumns = nType == XYPLOT_TYPE_2X1 || nType == XYPLOT_TYPE_2X2 ? 2 : 1;
    geometry.nRows = nType == XYPLOT_TYPE_1X2 ? 2 : 1;
    // No division count, no scale: the sizes stay 0 and nothing is plotted.
    if (nx > 0) {
        if (geometry.nColumns == 2) {
            // Dividing before multiplying rounds the width down to whole divisions, so that grid
            // lines fall on whole pixels. A client 1000 wide with a gap of 10, side margins of 5
            // and 10 divisions leaves 485 per column, 48 per division and a width of 480.
            geometry.nPlotWidth = nx * ((rc.right - g - rc.left - 4 * m) / 2 / nx);
            // The distance between columns includes the gap: in a client 1000 wide with a gap of
            // 10, each half is 495 wide and the second starts at 505.
            geometry.nColumnStep = (rc.right + g - rc.left) / 2;
        } else {
            geometry.nPlotWidth = nx * ((rc.right - 2 * m - rc.left) / nx);
        }
    }
    if (ny > 0) {
        if (geometry.nRows == 2) {
            // Rows follow the same rule, with a top and a bottom margin for each: a client 800
            // high, a gap of 10, margins of 20 and 10 divisions leave 355 per row, which becomes
            // 350.
            geometry.nPlotHeight = ny * ((rc.bottom - rc.top - g - 2 * (t + b)) / 2 / ny);
            geometry.nRowStep = (rc.bottom + g - rc.top) / 2;
        } else {
            geometry.nPlotHeight = ny * ((rc.bottom - rc.top - t - b) / ny);
        }
    }
    // A client smaller than its margins would give a negative size and turn the plot over; 0
    // leaves nothing to plot.
    geometry.nPlotWidth = std::max(geometry.nPlotWidth, 0);
    geometry.nPlotHeight = std::max(geometry.nPlotHeight, 0);
    // Each pair names its X component, its Y component, its column and its row, in that order. A
    // component index chooses both the key and the range slot of the definition, while column and
    // row only choose the place.
    switch (nType) {
    case XYPLOT_TYPE_1X1:
    case XYPLOT_TYPE_3D:
        geometry.nPairCount = 1;
        geometry.pairs[0] = {0, 0, 0, 0};
        break;
    case XYPLOT_TYPE_1X2:
        // The first pair in the lower row.
        geometry.nPairCount = 2;
        geometry.pairs[0] = {0, 0, 0, 0};
        geometry.pairs[1] = {0, 1, 0, 1};
        break;
    case XYPLOT_TYPE_2X1:
        geometry.nPairCount = 2;
        geometry.pairs[0] = {0, 0, 0, 0};
        geometry.pairs[1] = {1, 0, 1, 0};
        break;
    case XYPLOT_TYPE_2X2:
        geometry.nPairCount = 2;
        geometry.pairs[0] = {0, 0, 0, 0};
        geometry.pairs[1] = {1, 1, 1, 0};
        break;
    default:
        break;
    }
    return geometry;
}

RECT CXYplotGeometry::PlotRect(const Pair& pair) const
{
    // The right and bottom edges are exclusive, hence the added 1: the lines at both ends of the
    // scale belong to the plot. With a client bottom of 800, a bottom margin of 20, a row offset
    // of 0 and a height of 350, the zero line is row 779, the top 429 and the bottom edge 780.
    const int nLeft = rcClient.left + nSideMargin + ColumnOffset(pair.nColumn);
    const int nZero = rcClient.bottom - RowOffset(pair.nRow) - nBottomMargin - 1;
    return {nLeft, nZero - nPlotHeight, nLeft + nPlotWidth + 1, nZero + 1};
}

BOOL CXYplotRanges::IsUsable() const
{
    // The differences are tested as well as the lower ends, because two finite ends can lie so far
    // apart that their difference overflows. A range whose maximum is below its minimum is usable
    // and mirrors the axis.
    const double dX = dXMax - dXMin;
    const double dY = dYMax - dYMin;
    return std::isfinite(dXMin) && std::isfinite(dYMin) && std::isfinite(dX) && std::isfinite(dY) && dX != 0.0 &&
           dY != 0.0;
}

// --- The page ---------------------------------------------------------------------------

CPFL_View_XYplot::CPFL_View_XYplot(ULONGLONG nDocumentKind) : CPFL_View(nDocumentKind, 64)
{
    // A recalled file, kind 32, opens with the ranges stored in the plot definition; other kinds
    // open with the ranges of the signals.
    m_nScaleMode = nDocumentKind == 32 ? XYPLOT_SCALE_PLOT : XYPLOT_SCALE_SIGNALS;
    m_pSurface = CreateSurfacePlot();
}

CPFL_View_XYplot::~CPFL_View_XYplot()
{
    // The pointer refers to an element of m_Plots, so it is dropped before the definitions are
    // cleared.
    m_pPlot = nullptr;
    m_Plots.Clear();
}

CXYplot* CPFL_View_XYplot::FindXYplot(int nId) const
{
    for (int i = 0; i < m_Plots.GetCount(); ++i)
        if (m_Plots.GetAt(i)->m_nID == nId)
            return m_Plots.GetAt(i);
    return nullptr;
}

CXYplot* CPFL_View_XYplot::FirstDrawableXYplot()
{
    // The page opens on the first definition it can draw, as the panel's
    // list opens on its first row; the live page draws no surface.
    CXYplot* const pKept = m_pPlot;
    CXYplot* pFound = nullptr;
    for (int i = 0; i < m_Plots.GetCount() && pFound == nullptr; ++i) {
        // FindComponentSignal looks at m_pPlot, so each candidate is made current just for the
        // test, and the kept definition is put back after the loop. A candidate passes when its
        // first X and its first Y key both lead to a signal in the file.
        m_pPlot = m_Plots.GetAt(i);
        if (GetDocumentKind() == 16 && GetXYplotTypeKind(m_pPlot->m_nType) != XYPLOT_KIND_GRID)
            continue;
        if (FindComponentSignal(TRUE, 0) != nullptr && FindComponentSignal(FALSE, 0) != nullptr)
            pFound = m_pPlot;
    }
    m_pPlot = pKept;
    return pFound;
}

int CPFL_View_XYplot::GetCurrentKind() const
{
    return m_pPlot != nullptr ? GetXYplotTypeKind(m_pPlot->m_nType) : 0;
}

CXYplotListLink* CPFL_View_XYplot::GetXYplotList() const
{
    // The result is null when no bar is bound or the bound bar is not a list, so users have to
    // test it.
    return dynamic_cast<CXYplotListLink*>(m_pPultBar);
}

void CPFL_View_XYplot::ReloadXYplots()
{
    // The load replaces the definitions: the current one is found again by its ID.
    const int nCurrent = m_pPlot != nullptr ? m_pPlot->m_nID : -1;
    // Clearing the pointer first keeps it from dangling while the definitions are replaced. If the
    // definition was deleted, the search by ID finds nothing and the page moves on to the first
    // one it can draw. The value -1 stands for no definition before the load.
    m_pPlot = nullptr;
    m_Plots.Load(m_pFileObject);
    if (nCurrent != -1)
        m_pPlot = FindXYplot(nCurrent);
    if (m_pPlot == nullptr)
        m_pPlot = FirstDrawableXYplot();
    if (CXYplotListLink* pList = GetXYplotList())
        pList->FillXYplotList();
}

CXYplotGeometry CPFL_View_XYplot::GetGeometry() const
{
    return GetGeometry(m_rcPlot);
}

CXYplotGeometry CPFL_View_XYplot::GetGeometry(const RECT& rcClient) const
{
    // The type and the divisions come from the definition, so without one there is only an empty
    // geometry to return.
    if (m_pPlot == nullptr)
        return CXYplotGeometry{};
    return CXYplotGeometry::Compute(rcClient, m_pPlot->m_nType, m_pPlot->m_nXDivisions, m_pPlot->m_nYDivisions, m_nGap,
                                    m_nSideMargin, m_nTopMargin, m_nBottomMargin);
}

CMOPFL_Signal* CPFL_View_XYplot::FindComponentSignal(BOOL bX, int nIndex) const
{
    if (m_pPlot == nullptr || m_pFileObject == nullptr)
        return nullptr;
    // The key at this index becomes an ID, which is searched for below the file object. A missing
    // definition or file, an index past the keys, an empty key and a signal the file does not hold
    // all give null.
    const CStringArray& keys = bX ? m_pPlot->m_XKeys : m_pPlot->m_YKeys;
    if (nIndex < 0 || nIndex >= keys.GetSize() || keys[nIndex].IsEmpty())
        return nullptr;
    const CMOID_PFL_Signal id(keys[nIndex]);
    return dynamic_cast<CMOPFL_Signal*>(m_pFileObject->FindDescendant(&id));
}

BOOL CPFL_View_XYplot::GetAxisRange(BOOL bX, int nIndex, int nScaleMode, double& dMin, double& dMax) const
{
    if (m_pPlot == nullptr)
        return FALSE;
    // In signal mode the range is the signal's own, so it needs a signal that can be found. In the
    // other mode it comes from the definition's slots and needs only a valid slot. On FALSE the
    // outputs are untouched.
    if (nScaleMode == XYPLOT_SCALE_SIGNALS) {
        const CMOPFL_Signal* pSignal = FindComponentSignal(bX, nIndex);
        if (pSignal == nullptr)
            return FALSE;
        dMin = pSignal->m_dMinValue;
        dMax = pSignal->m_dMaxValue;
        return TRUE;
    }
    if (nIndex < 0 || nIndex >= CXYplot::RangeSlots)
        return FALSE;
    dMin = bX ? m_pPlot->m_dXMin[nIndex] : m_pPlot->m_dYMin[nIndex];
    dMax = bX ? m_pPlot->m_dXMax[nIndex] : m_pPlot->m_dYMax[nIndex];
    return TRUE;
}

CXYplotRanges CPFL_View_XYplot::GetPairRanges(const CXYplotGeometry::Pair& pair, int nScaleMode) const
{
    // If the Y side fails after the X side was written, a fresh object is returned instead of the
    // half-filled one.
    CXYplotRanges ranges;
    // A missing side leaves both ranges empty.
    if (!GetAxisRange(TRUE, pair.nX, nScaleMode, ranges.dXMin, ranges.dXMax) ||
        !GetAxisRange(FALSE, pair.nY, nScaleMode, ranges.dYMin, ranges.dYMax))
        return CXYplotRanges{};
    return ranges;
}

BOOL CPFL_View_XYplot::MapPoint(const CXYplotGeometry& geometry, const CXYplotGeometry::Pair& pair,
                                const CXYplotRanges& ranges, double dX, double dY, CPoint& point)
{
    // An empty range has no scale: the pair is not drawn.
    if (!geometry.IsValid() || !ranges.IsUsable() || !std::isfinite(dX) || !std::isfinite(dY))
        return FALSE;
    // With a width of 480 and an X range of 0 to 120 there are 4 pixels per unit, so a value of 30
    // lies 120 pixels right of the plot's left edge. Values outside the range are not refused;
    // they map to points outside the plot.
    const double dXPerUnit = geometry.nPlotWidth / (ranges.dXMax - ranges.dXMin);
    const double dYPerUnit = geometry.nPlotHeight / (ranges.dYMax - ranges.dYMin);
    point.x = geometry.rcClient.left + geometry.nSideMargin + geometry.ColumnOffset(pair.nColumn) +
              TruncatedPixels((dX - ranges.dXMin) * dXPerUnit);
    // Y grows upwards from the same zero line that PlotRect uses: with a height of 350 and a range
    // of 0 to 100, a value of 20 lies 70 pixels above it.
    point.y = geometry.rcClient.bottom - geometry.RowOffset(pair.nRow) - geometry.nBottomMargin - 1 -
              TruncatedPixels((dY - ranges.dYMin) * dYPerUnit);
    return TRUE;
}

// --- Settings ---------------------------------------------------------------------------

void CPFL_View_XYplot::SetFilter(int nIndex)
{
    // Choosing the filter already in force returns here, which saves a write to the parameters and
    // a broadcast. Indexes outside 0 to 2 are refused.
    if (nIndex == m_nFilterIndex || nIndex < 0 || nIndex > 2)
        return;
    m_nFilterIndex = nIndex;
    m_nFilterValue = nIndex;
    if (g_pMPA_ParametersSet != nullptr)
        g_pMPA_ParametersSet->SetParameterInt("Setup_XYplot_Filter", nIndex);
    BroadcastUpdate(FALSE, -1, -1, UPD_SIGNALS_FILTER);
}

void CPFL_View_XYplot::SetScaleMode(int nMode)
{
    // The change is announced with the code for a new selection, because a new scale moves every
    // value: OnBroadcast then also removes the cursors placed under the old one.
    m_nScaleMode = nMode;
    BroadcastUpdate(FALSE, -1, -1, UPD_XYPLOT_SELECTED);
}

void CPFL_View_XYplot::ApplySetup()
{
    CPFL_View::ApplySetup();
    if (g_pMPA_ParametersSet == nullptr)
        return;
    const int nFilter = g_pMPA_ParametersSet->GetParameterInt("Setup_XYplot_Filter");
    // A stored value outside 0 to 2 becomes 2, so the index is valid whatever the parameters hold.
    m_nFilterIndex = nFilter >= 0 && nFilter <= 2 ? nFilter : 2;
    m_nFilterValue = m_nFilterIndex;
    // Bars that are not bound are skipped. Both Y axis bars read the same key and so appear and
    // disappear together.
    auto showFrom = [](CPFL_Bar* pBar, LPCTSTR lpszKey) {
        if (pBar != nullptr)
            pBar->m_shown = g_pMPA_ParametersSet->GetParameterBool(lpszKey);
    };
    showFrom(m_pAxisXBar, "Setup_XYplot_AxisXBar");
    showFrom(m_pAxisYLeftBar, "Setup_XYplot_AxisYBar");
    showFrom(m_pAxisYRightBar, "Setup_XYplot_AxisYBar");
    showFrom(m_pPultBar, "Setup_XYplot_PultBar");
}

void CPFL_View_XYplot::BindObjects()
{
    CPFL_View::BindObjects();
    if (m_pFrame != nullptr) {
        m_pPultBar = m_pFrame->GetXYplotPultBar();
        m_pAxisXBar = m_pFrame->GetXYplotAxisXBar();
        m_pAxisYLeftBar = m_pFrame->GetXYplotAxisYLeftBar();
        m_pAxisYRightBar = m_pFrame->GetXYplotAxisYRightBar();
    }
    // The cross cursor is made only once, so binding again keeps the cursors already placed.
    if (!m_pCross)
        m_pCross = std::make_unique<CCrossCursor>(2, this);
}

void CPFL_View_XYplot::OnInitialUpdate()
{
    // The surface gets its context, file and viewport before the base class runs its initial
    // update, so drawing set off from there finds it ready.
    if (m_pSurface && m_hWnd != nullptr && m_pSurface->CreateContext(this)) {
        m_pSurface->LoadSurfaceFileOfKind(CString(), 'B');
        CRect client;
        GetClientRect(&client);
        m_pSurface->SetViewport(client.Width(), client.Height());
    }
    CPFL_View::OnInitialUpdate();
}

// --- Drawing ----------------------------------------------------------------------------

void CPFL_View_XYplot::DrawGrid(CDC* pDC)
{
    if (pDC == nullptr || m_pPlot == nullptr)
        return;
    const CRect rc = m_rcPlot;
    const CXYplotGeometry g = GetGeometry(rc);
    // The sizes are also kept in members, which therefore hold the layout of the last grid drawn.
    m_nPlotWidth = g.nPlotWidth;
    m_nPlotHeight = g.nPlotHeight;
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    pDC->FillSolidRect(rc.left, rc.top, rc.Width(), rc.Height(), IsMonitor() ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CPen pen(PS_SOLID, 0, IsMonitor() ? MonitorGridColour : crFace);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nx = g.nXDivisions;
    const int ny = g.nYDivisions;
    // With less than two pixels per division the lines would merge into a solid area, so they are
    // left out: 10 divisions need a height of at least 20.
    if (ny > 0 && g.nPlotHeight >= 2 * ny) {
        for (int r = 0; r < g.nRows; ++r)
            for (int k = 0; k <= ny; ++k) {
                // The lines are counted up from the zero line of MapPoint, and both ends are
                // included: 10 divisions give 11 lines per row. The height is a multiple of the
                // divisions, so the inner division loses nothing. Each line runs over the full
                // client width, margins included.
                const int y = rc.bottom - m_nBottomMargin - 1 - k * (g.nPlotHeight / ny) - g.RowOffset(r);
                pDC->MoveTo(rc.left, y);
                pDC->LineTo(rc.right, y);
            }
    }
    if (nx > 0 && g.nPlotWidth >= 2 * nx) {
        for (int c = 0; c < g.nColumns; ++c)
            for (int k = 0; k <= nx; ++k) {
                const int x = rc.left + m_nSideMargin + k * (g.nPlotWidth / nx) + g.ColumnOffset(c);
                pDC->MoveTo(x, rc.top);
                pDC->LineTo(x, rc.bottom);
            }
    }
    // The old pen goes back before the local one is destroyed, since a GDI pen must not be deleted
    // while it is selected.
    pDC->SelectObject(pOldPen);
    if (g.nRows == 2) {
        // The gap is filled last so that it covers the grid lines running across it. A client from
        // 0 to 800 with a gap of 10 gives a strip from row 395 to row 405.
        const int y0 = rc.top + (rc.bottom - rc.top - m_nGap) / 2;
        const int y1 = rc.top + (rc.bottom + m_nGap - rc.top) / 2;
        pDC->FillSolidRect(rc.left, y0, rc.Width(), y1 - y0, crFace);
    } else if (g.nColumns == 2) {
        const int x0 = rc.left + (rc.right - rc.left - m_nGap) / 2;
        const int x1 = rc.left + (rc.right + m_nGap - rc.left) / 2;
        pDC->FillSolidRect(x0, rc.top, x1 - x0, rc.Height(), crFace);
    }
}

void CPFL_View_XYplot::DrawPairs(CDC*, int, int, int) {}
void CPFL_View_XYplot::DrawSurface(CDC*, int, int) {}
void CPFL_View_XYplot::DrawLabels(CDC*) {}
// Does nothing at this level, yet OnBroadcast calls it for the refresh and selection codes,
// whatever the kind of plot.
void CPFL_View_XYplot::PrepareSurfaceData() {}

void CPFL_View_XYplot::DrawCentredText(CDC* pDC, LPCTSTR lpszText)
{
    if (pDC == nullptr)
        return;
    pDC->FillSolidRect(&m_rcPlot, RGB(255, 255, 255));
    // The shared font is selected only once it has a handle. Otherwise the text uses the font of
    // the context, and the null kept here means there is nothing to put back.
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The point given to TextOut is the horizontal centre and the upper edge of the text, so the
    // line starts at mid-height and hangs below it.
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(m_rcPlot.left + m_rcPlot.Width() / 2, m_rcPlot.top + m_rcPlot.Height() / 2, lpszText);
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CPFL_View_XYplot::DrawNoPlotMessage(CDC* pDC)
{
    DrawCentredText(pDC, "No XYplot defined!");
}

void CPFL_View_XYplot::DrawCaption(CDC* pDC, const CMOPFL_Signal* pSignal, int x, int y, UINT nAlign)
{
    if (pSignal == nullptr)
        return;
    CString text;
    text.Format("%s [%s]", pSignal->m_strSignalName.GetString(), pSignal->m_strUnit.GetString());
    // The caller chooses only the horizontal alignment, and y is the upper edge in each case. The
    // colour is the signal's own, which ties the caption to its signal.
    const UINT nOldAlign = pDC->SetTextAlign(nAlign | TA_TOP);
    const COLORREF crOld = pDC->SetTextColor(pSignal->GetColorInWindow(m_nDocumentKind, 0));
    pDC->TextOut(x, y, text);
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(nOldAlign);
}

void CPFL_View_XYplot::DrawComponentCaptions(CDC* pDC)
{
    if (pDC == nullptr || m_pPlot == nullptr)
        return;
    const CRect rc = m_rcPlot;
    const CXYplotGeometry g = GetGeometry(rc);
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const int yX = rc.bottom - 15;
    // In a client from 0 to 1000 with a gap of 10, the second X caption ends at 997 and the first
    // at 492, each 3 pixels inside the right edge of its own column.
    if (g.nColumns == 2) {
        // Counted from the right: the second X component first.
        for (int k = 0; k < 2; ++k)
            DrawCaption(pDC, FindComponentSignal(TRUE, 1 - k), rc.right - k * ((rc.right + m_nGap - rc.left) / 2) - 3,
                        yX, TA_RIGHT);
    } else {
        DrawCaption(pDC, FindComponentSignal(TRUE, 0), rc.right - 3, yX, TA_RIGHT);
    }
    if (m_pPlot->m_nType == XYPLOT_TYPE_1X2) {
        // The first Y component names the lower row.
        DrawCaption(pDC, FindComponentSignal(FALSE, 0), rc.left + 3, rc.top + g.nRowStep + 3, TA_LEFT);
        // The second Y component belongs to the upper row, so its caption needs no row step.
        DrawCaption(pDC, FindComponentSignal(FALSE, 1), rc.left + 3, rc.top + 3, TA_LEFT);
    } else if (m_pPlot->m_nType == XYPLOT_TYPE_2X2) {
        // Both plots lie in one row but have different Y signals, so the second name goes to the
        // right-hand edge.
        DrawCaption(pDC, FindComponentSignal(FALSE, 0), rc.left + 3, rc.top + 3, TA_LEFT);
        DrawCaption(pDC, FindComponentSignal(FALSE, 1), rc.right - 3, rc.top + 3, TA_RIGHT);
    } else {
        // The remaining types have a single Y component, which serves every plot shown.
        DrawCaption(pDC, FindComponentSignal(FALSE, 0), rc.left + 3, rc.top + 3, TA_LEFT);
    }
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

BOOL CPFL_View_XYplot::PaintShared(CDC* pDC)
{
    // The result tells the caller whether there is a definition to draw: it is FALSE without a
    // context and after the message for a missing definition.
    if (pDC == nullptr)
        return FALSE;
    CPFL_View::OnDraw(pDC);
    if (m_pPlot == nullptr) {
        DrawNoPlotMessage(pDC);
        return FALSE;
    }
    // A paint may follow a new filter or scale, so a recalled page has its measured values brought
    // up to date each time it is drawn.
    if (CPropertiesPaneLink* pPane = GetPropertiesPane(); pPane != nullptr && IsRecall())
        pPane->UpdateMeasuredValues(CrossCursorToken());
    const BOOL bGrid = GetCurrentKind() == XYPLOT_KIND_GRID;
    if (pDC->IsPrinting() && bGrid) {
        // The page as the screen shows it, one scale both ways onto the sheet.
        const int nScreenWidth = DrawingState().nScreenWidth;
        const int nScreenHeight = DrawingState().nScreenHeight;
        const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
        const int nPageHeight = pDC->GetDeviceCaps(VERTRES);
        if (nScreenWidth > 0 && nScreenHeight > 0 && nPageWidth > 0 && nPageHeight > 0) {
            // The smaller ratio wins, so the whole screen fits without distortion. A screen of
            // 1920 by 1080 on a sheet of 4800 by 6600 has ratios of 2.5 across and 6.11 down; with
            // 2.5 it covers 4800 by 2700.
            const double f = std::min(static_cast<double>(nPageHeight) / nScreenHeight,
                                      static_cast<double>(nPageWidth) / nScreenWidth);
            auto scaled = [f](int n) { return static_cast<int>(std::lround(n * f)); };
            // The mode has to be set before the extents, which the fixed mapping modes ignore.
            // From here on drawing uses screen pixels, while viewport origins are in device units
            // and therefore go through scaled.
            pDC->SetMapMode(MM_ANISOTROPIC);
            pDC->SetWindowExt(nScreenWidth, nScreenHeight);
            pDC->SetViewportExt(scaled(nScreenWidth), scaled(nScreenHeight));
            const int nLeftWidth = CPFL_Bar::ShownBarWidth(m_pAxisYLeftBar);
            const int nRightWidth = CPFL_Bar::ShownBarWidth(m_pAxisYRightBar);
            const int nPlotWidth = nScreenWidth - nLeftWidth - nRightWidth;
            const int nPlotHeight = nScreenHeight - 106;
            // The rectangle starts at 0, 0 because the viewport origin moves instead. On a screen
            // 1080 high the plot covers 974 rows from row 86 to row 1060, and the X axis bar
            // starts at row 1058.
            m_rcPlot.SetRect(0, 0, nPlotWidth, nPlotHeight);
            DrawPrintHeader(pDC);
            if (nLeftWidth > 0) {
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
            // This origin stays set on return, so that whatever the caller draws over the grid
            // lands in the printed plot.
            pDC->SetViewportOrg(scaled(nLeftWidth - 2), scaled(86));
        } else {
            DrawPrintHeader(pDC);
        }
    }
    // A surface has no flat grid, so other kinds leave this to their own drawing. TRUE still tells
    // the caller to go on.
    if (bGrid)
        DrawGrid(pDC);
    return TRUE;
}

void CPFL_View_XYplot::OnDraw(CDC* pDC)
{
    PaintShared(pDC);
}

// Null stands for no placed cursor, the same value RemoveCursors hands to the pane.
CObject* CPFL_View_XYplot::CrossCursorToken() const
{
    // The pane carries the cursor as a pointer it never reads through.
    return m_pCross && m_pCross->CountPlaced() > 0 ? reinterpret_cast<CObject*>(m_pCross.get()) : nullptr;
}

void CPFL_View_XYplot::RemoveCursors()
{
    if (m_pCross && m_pCross->CountPlaced() > 0) {
        m_pCross->RemoveAll();
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(nullptr);
    }
}

// --- Messages ---------------------------------------------------------------------------

void CPFL_View_XYplot::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                                   INT_PTR nValue5)
{
    CPFL_View::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Codes outside this range need nothing here beyond what the base class did with them.
    if (nCode < UPD_SETUP_CHANGED || nCode > 801)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case UPD_VIEWS_REFRESH:
    case UPD_SIGNALS_FILTER:
    case 403:
    case 404:
    case 405:
    case UPD_VIEW_RESIZED:
    case 700:
    case 701:
    case 702:
    case 801:
        // These codes change the data, the size or the look of the same plot, so the surface data
        // is rebuilt and placed cursors stay.
        PrepareSurfaceData();
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    case UPD_XYPLOT_SELECTED:
        // Another definition or scale is in force and the cursors marked the former picture, so
        // they go before the data and the bars are renewed.
        RemoveCursors();
        PrepareSurfaceData();
        ReloadData(-2);
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    case UPD_XYPLOTS_EDITED:
        // Reloading may choose another current definition, so it comes before the bars are
        // refreshed and the page is repainted.
        ReloadXYplots();
        ReloadData(-2);
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    default:
        break;
    }
}

void CPFL_View_XYplot::OnSize(UINT nType, int cx, int cy)
{
    OnViewSize(nType, cx, cy);
}

void CPFL_View_XYplot::OnViewSize(UINT nType, int cx, int cy)
{
    CPFL_View::OnViewSize(nType, cx, cy);
    // Size messages also arrive while the window is being set up or closed; they are not used
    // until the page is initialised.
    if (m_hWnd == nullptr || m_bClosing || !m_bInitialised)
        return;
    GetClientRect(&m_rcPlot);
    // The region object has to give up its old handle before it can take a new one.
    m_clipRegion.DeleteObject();
    m_clipRegion.CreateRectRgnIndirect(&m_rcPlot);
    BroadcastUpdate(FALSE, -1, -1, UPD_VIEW_RESIZED);
}

void CPFL_View_XYplot::OnPageMouseMove(UINT nFlags, CPoint point)
{
    if (m_pPlot == nullptr)
        return;
    // A surface plot takes the whole movement for its rotation; neither the panes nor the bars
    // follow the mouse then.
    if (GetCurrentKind() == XYPLOT_KIND_3D) {
        if (m_pSurface)
            m_pSurface->OnMouseMove(nFlags, point.x, point.y);
        return;
    }
    if (IsRecall()) {
        CPropertiesPaneLink* pPane = GetPropertiesPane();
        if (!m_rcPlot.PtInRect(point)) {
            if (pPane != nullptr)
                pPane->ClearHover();
        } else {
            if (pPane != nullptr)
                pPane->UpdateCursorValues(point.x, point.y);
            // The test for the pane stands last on purpose: the conditions run from left to right,
            // so the cursor is moved even when no pane is there to show its values.
            if (m_pCross && m_pCross->IsMoving() && m_pCross->MoveTo(-1, point.x, point.y) && pPane != nullptr)
                pPane->UpdateMeasuredValues(CrossCursorToken());
        }
    }
    TrackMouseOverBars(nFlags, point.x, point.y);
}

BOOL CPFL_View_XYplot::OnPageMouseWheel(UINT, short, CPoint)
{
    Default();
    return TRUE;
}

void CPFL_View_XYplot::OnPageKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CPFL_View_XYplot::OnPageLButtonUp(UINT, CPoint)
{
    if (m_pPlot == nullptr)
        return;
    ::ReleaseCapture();
    m_bButtonDown = FALSE;
    if (GetCurrentKind() == XYPLOT_KIND_3D) {
        if (m_pSurface)
            m_pSurface->EndRotate();
        return;
    }
    // When a cursor move has ended, the pane gets the values at the final position.
    if (IsRecall() && m_pCross && m_pCross->EndMove())
        if (CPropertiesPaneLink* pPane = GetPropertiesPane())
            pPane->UpdateMeasuredValues(CrossCursorToken());
}

void CPFL_View_XYplot::OnPageLButtonDown(UINT, CPoint point)
{
    SetFocus();
    // With the mouse captured, moves and the release of the button reach the page even outside its
    // window, so a rotation or a cursor move can be followed to its end.
    SetCapture();
    m_bButtonDown = TRUE;
    if (GetCurrentKind() == XYPLOT_KIND_3D) {
        if (m_pSurface)
            m_pSurface->BeginRotate(point.x, point.y);
        return;
    }
    if (m_pPlot != nullptr && IsRecall() && m_pCross)
        m_pCross->BeginMove(point.x, point.y, TRUE);
}

void CPFL_View_XYplot::OnPageRButtonDown(UINT, CPoint point)
{
    CPoint screen = point;
    // The mouse position arrives in client coordinates, while the context menu is placed in screen
    // coordinates.
    ClientToScreen(&screen);
    ShowContextMenu(screen);
    Default();
}

BOOL CPFL_View_XYplot::OnPageSetCursor(CWnd*, UINT, UINT)
{
    // Only an initialised, recalled grid page passes its cross cursor; the others pass null.
    CPageCrossCursorMouse::SetCursorAt((IsRecall() && m_bInitialised && GetCurrentKind() == XYPLOT_KIND_GRID) ? m_pCross.get() : nullptr, CPageCrossCursorMouse::CursorIn(*this),
                                       CrossingCursorId, VerticalCursorId, HorizontalCursorId);
    // TRUE ends the handling of the message, so that Windows does not put the class cursor back.
    return TRUE;
}

void CPFL_View_XYplot::OnPageLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CPFL_View_XYplot::OnPageSetFocus(CWnd*)
{
    Default();
    // Paints any pending area at once instead of waiting for the next paint message.
    if (m_hWnd != nullptr)
        UpdateWindow();
}

void CPFL_View_XYplot::OnDestroy()
{
    // The rendering context goes before the window it was bound to.
    if (m_pSurface)
        m_pSurface->DeleteContext();
    CPFL_View::OnDestroy();
}

// --- Commands ---------------------------------------------------------------------------

void CPFL_View_XYplot::OnListCommand(UINT nId)
{
    // The table is handed over together with the first ID of the range, so its entries have to
    // stand in the order of the command IDs.
    static void (CXYplotListLink::*const actions[CPageListCommands::CommandCount])() = {
        &CXYplotListLink::AddXYplot, &CXYplotListLink::EditSelectedXYplot, &CXYplotListLink::DeleteSelectedXYplot,
        &CXYplotListLink::DeleteAllXYplots, &CXYplotListLink::EditXYplotFromView};
    CPageListCommands(ID_XYPLOT_ADD).Run(nId, GetXYplotList(), actions);
}

void CPFL_View_XYplot::OnUpdateListCommand(CCmdUI* pCmdUI)
{
    // Without a list the command state is worked out from zero selected and zero existing rows.
    const CXYplotListLink* pList = GetXYplotList();
    CPageListCommands(ID_XYPLOT_ADD).Update(pCmdUI, pList != nullptr, pList != nullptr ? pList->GetSelectedXYplotCount() : 0,
                                         pList != nullptr ? pList->GetXYplotRowCount() : 0);
}

void CPFL_View_XYplot::OnFilter(UINT nId)
{
    // The IDs count down to the filter index: the off command gives 0, the ID just before it 1 and
    // the one before that 2. SetFilter refuses anything else.
    SetFilter(static_cast<int>(ID_XYPLOT_FILTER_OFF - nId));
}

void CPFL_View_XYplot::OnUpdateFilter(CCmdUI* pCmdUI)
{
    // Uses the same subtraction as OnFilter, so the check mark lands on the command that would
    // choose the current index.
    pCmdUI->SetCheck(static_cast<int>(ID_XYPLOT_FILTER_OFF - pCmdUI->m_nID) == m_nFilterIndex);
}

void CPFL_View_XYplot::OnPlotRanges() { SetScaleMode(XYPLOT_SCALE_PLOT); }
// The two range commands take their check marks from the same member, so they never show as chosen
// together.
void CPFL_View_XYplot::OnUpdatePlotRanges(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nScaleMode == XYPLOT_SCALE_PLOT); }
void CPFL_View_XYplot::OnSignalRanges() { SetScaleMode(XYPLOT_SCALE_SIGNALS); }
void CPFL_View_XYplot::OnUpdateSignalRanges(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nScaleMode == XYPLOT_SCALE_SIGNALS); }
void CPFL_View_XYplot::OnAxisSetup() { OpenSetup(AxisSetupPage); }
void CPFL_View_XYplot::OnUpdateAxisSetup(CCmdUI*) {}
void CPFL_View_XYplot::OnPlotSetup() {}
void CPFL_View_XYplot::OnUpdatePlotSetup(CCmdUI*) {}
// Printing is offered for grid plots only, the kind for which PaintShared scales the page to the
// sheet.
void CPFL_View_XYplot::OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(GetCurrentKind() == XYPLOT_KIND_GRID); }

// The handlers from here on only pass their message to the matching OnPage function, where the
// behaviour is kept.
void CPFL_View_XYplot::OnMouseMove(UINT nFlags, CPoint point) { OnPageMouseMove(nFlags, point); }
BOOL CPFL_View_XYplot::OnMouseWheel(UINT nFlags, short zDelta, CPoint point) { return OnPageMouseWheel(nFlags, zDelta, point); }
void CPFL_View_XYplot::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { OnPageKeyDown(nChar, nRepCnt, nFlags); }
void CPFL_View_XYplot::OnLButtonUp(UINT nFlags, CPoint point) { OnPageLButtonUp(nFlags, point); }
void CPFL_View_XYplot::OnLButtonDown(UINT nFlags, CPoint point) { OnPageLButtonDown(nFlags, point); }
void CPFL_View_XYplot::OnRButtonDown(UINT nFlags, CPoint point) { OnPageRButtonDown(nFlags, point); }
BOOL CPFL_View_XYplot::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return OnPageSetCursor(pWnd, nHitTest, message); }
void CPFL_View_XYplot::OnLButtonDblClk(UINT nFlags, CPoint point) { OnPageLButtonDblClk(nFlags, point); }
void CPFL_View_XYplot::OnSetFocus(CWnd* pOldWnd) { OnPageSetFocus(pOldWnd); }
