/*
 * Draws the scales, swatches and zone strips for one side of the graph page and, in a recalled
 * file, reacts to the mouse over them. DrawAxis works out the bottom reserve and then runs the
 * drawing passes, which share ColumnEdge and BandOffset so that their results line up. DrawZones
 * also records the strips in m_ZoneRects, and OnBarMouseMove tests the mouse against those, that
 * is, against the last paint. The hot fields describe the strip marked in the page and must stay
 * unchanged until ToggleHotBand has taken the mark away. OnBroadcast repaints the bar or, after a
 * new selection, resizes it.
 */
#include "views/bars/axes/CPFL_Bar_AMGraph_AxisY.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/chart/plotdefs/CCrossCursor.h"
#include "model/CMainFrameAccess.h"
#include "model/gui/DrawingGlobals.h"
#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "session/CMOAnalyseModule.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/amgraph/CPFL_View_AMGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPFL_Bar_AMGraph_AxisY, CPFL_Bar_Axis)

namespace {

constexpr ULONGLONG kAnyPage = static_cast<ULONGLONG>(-1);
constexpr ULONGLONG kGraphPage = 8;
constexpr COLORREF kDarkGrey = RGB(96, 96, 96);

BOOL IsPersonFileKind(ULONGLONG nKind)
{
    return nKind == 16 || nKind == 32;
}

} // namespace

CPFL_Bar_AMGraph_AxisY::CPFL_Bar_AMGraph_AxisY(int nSide, BOOL bRecall)
    : CPFL_Bar_Axis(BarBit, bRecall ? RecallContextSubMenu : MonitorContextSubMenu, FALSE, nSide == 1 ? 50 : 30),
      m_nSide(nSide), m_bRecall(bRecall)
{
}

CPFL_Bar_AMGraph_AxisY::~CPFL_Bar_AMGraph_AxisY() = default;

void CPFL_Bar_AMGraph_AxisY::BindView(CMorvexCldFrm* pFrame)
{
    CPFL_Bar_Axis::BindView(pFrame);
    if (m_frame != nullptr)
        m_pageView = m_frame->GetAMGraphView();
}

CPFL_View_AMGraph* CPFL_Bar_AMGraph_AxisY::GetGraphPage() const
{
    return dynamic_cast<CPFL_View_AMGraph*>(m_pageView);
}

CWnd* CPFL_Bar_AMGraph_AxisY::GetCursorPage() const
{
    return m_pageView;
}

CCrossCursor* CPFL_Bar_AMGraph_AxisY::GetPageCrossCursor() const
{
    // Only a recalled page measures.
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    return m_bRecall && pPage != nullptr && pPage->m_pGraph != nullptr ? pPage->GetCrossCursor() : nullptr;
}

std::vector<CMOAnalyseModule*> CPFL_Bar_AMGraph_AxisY::SideModules() const
{
    std::vector<CMOAnalyseModule*> modules;
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr)
        return modules;
    const CAMGraphsHelper& layout = pPage->GetLayout();
    const int n = IsLeft() ? layout.GetLeftModuleCount() : layout.GetRightModuleCount();
    // The drawing passes and the mouse test use the index in this list as column or band number,
    // so the layout's order has to be kept.
    for (int i = 0; i < n; ++i)
        modules.push_back(IsLeft() ? layout.GetLeftModule(i) : layout.GetRightModule(i));
    return modules;
}

int CPFL_Bar_AMGraph_AxisY::ColumnCount() const
{
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_pGraph == nullptr)
        return 0;
    const int n = pPage->m_pGraph->CountModulesInDocument(pPage->m_pFileObject);
    // Five modules give 3 columns on the left and 2 on the right; a single module gives 1 and 0,
    // so the right bar has none. The count comes from the graph and the page's file object, not
    // from the layout that SideModules reads.
    const int nSide = IsLeft() ? (n + 1) / 2 : n / 2;
    if (pPage->m_pGraph->m_nGraphType == AMGRAPH_TYPE_BAR)
        return nSide > 0 ? 1 : 0;
    return nSide;
}

int CPFL_Bar_AMGraph_AxisY::ColumnEdge(int c, int nLeft, int nRight) const
{
    // Columns are counted outwards from the page: in a client area from 0 to 106 the left bar has
    // column 0 at 106 and column 1 at 53, the right bar has them at 0 and 53.
    return IsLeft() ? nRight - ColumnPitch * c : nLeft + ColumnPitch * c;
}

int CPFL_Bar_AMGraph_AxisY::BandOffset(int i) const
{
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_pGraph == nullptr || pPage->m_pGraph->m_nGraphType != AMGRAPH_TYPE_BAR)
        return 0;
    const CAMGraphsHelper& layout = pPage->GetLayout();
    const int m = IsLeft() ? layout.GetLeftModuleCount() : layout.GetRightModuleCount();
    const int nBand = IsLeft() ? layout.GetLeftBandHeight() : layout.GetRightBandHeight();
    // The first module lies on top: with three modules and bands of 100 the offsets are 200, 100
    // and 0. In a line graph all modules share one zero line, hence the 0 returned above.
    return (m - 1 - i) * nBand;
}

BOOL CPFL_Bar_AMGraph_AxisY::IsShownForPage(ULONGLONG nPage)
{
    if (nPage != kGraphPage && nPage != kAnyPage)
        return FALSE;
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    // Only the file kinds 16 and 32 hide a bar that has no columns. With another kind, or while no
    // page is bound, the bar shows on the graph page regardless.
    if (pPage == nullptr || !IsPersonFileKind(pPage->GetDocumentKind()))
        return TRUE;
    return ColumnCount() > 0;
}

void CPFL_Bar_AMGraph_AxisY::ResetContent()
{
    m_ZoneRects.clear();
    ClearHot();
}

void CPFL_Bar_AMGraph_AxisY::ClearHot()
{
    // A negative m_nHotZone is what the other methods test for "no strip is hot". The page is not
    // touched here, so a mark that should vanish must be toggled off first.
    m_nHotColumn = -1;
    m_nHotZone = -1;
    m_nHotTop = -1;
    m_nHotBottom = -1;
}

void CPFL_Bar_AMGraph_AxisY::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr)
        return;
    // Set before the drawing passes, since each of them subtracts it from the bottom to meet the
    // page's zero line. Nothing is reserved when printing.
    m_nBottomReserve = !pDC->IsPrinting() ? PageBottomReserve(m_pageView, nBottom) : 0;
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_pGraph == nullptr)
        return;
    // The ticks come last because the zone strips fill the same few pixels beside the column edge
    // and would cover them.
    DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
    DrawZones(pDC, nLeft, nTop, nRight, nBottom);
    DrawTicks(pDC, nLeft, nTop, nRight, nBottom);
}

void CPFL_Bar_AMGraph_AxisY::DrawTicks(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_pGraph == nullptr)
        return;
    const BOOL bLine = pPage->m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE;
    if (!bLine && pPage->m_pGraph->m_nGraphType != AMGRAPH_TYPE_BAR)
        return;
    const CAMGraphsHelper& layout = pPage->GetLayout();
    const std::vector<CMOAnalyseModule*> modules = SideModules();
    for (size_t i = 0; i < modules.size(); ++i) {
        // A line graph gives each module its own column; a bar graph stacks all its modules in
        // column 0 and separates them by BandOffset.
        const int c = bLine ? static_cast<int>(i) : 0;
        const int x = ColumnEdge(c, nLeft, nRight);
        const int P = layout.GetModulePlotHeight(modules[i]);
        const int D = layout.GetModuleDivisionHeight(modules[i]);
        if (P >= 20)
            for (int k = 0; k <= 10; ++k) {
                // With a bottom of 400, a margin of 20, no reserve or offset and divisions of 30
                // pixels, the zero tick lies at 379 and the tenth division at 79.
                const int y = nBottom - pPage->m_nBottomMargin - m_nBottomReserve -
                              BandOffset(static_cast<int>(i)) - 1 - k * D;
                const int xFrom = IsLeft() ? x - 1 : x;
                const int xTo = IsLeft() ? x - 5 : x + 4;
                Line(pDC, m_whitePen, xFrom, y - 1, xTo, y - 1);
                Line(pDC, m_blackPen, xFrom, y, xTo, y);
            }
        // Column 0 borders on the page, so separators are needed only from the second column on.
        if (bLine && c > 0) {
            CPen grey(PS_SOLID, 0, kDarkGrey);
            const int xs = IsLeft() ? x : x - 1;
            Line(pDC, grey, xs, nTop, xs, nBottom - 2);
        }
    }
}

void CPFL_Bar_AMGraph_AxisY::DrawLabels(CDC* pDC, int nLeft, int, int nRight, int nBottom)
{
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_pGraph == nullptr)
        return;
    const BOOL bLine = pPage->m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE;
    if (!bLine && pPage->m_pGraph->m_nGraphType != AMGRAPH_TYPE_BAR)
        return;
    CFont* pOldFont = SharedFonts[0].GetSafeHandle() != nullptr ? pDC->SelectObject(&SharedFonts[0]) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    // Text is aligned towards the ticks, and y is its upper edge. That is why the labels below
    // subtract 8 where the ticks subtract 1: the text starts 7 pixels above its tick and so sits
    // beside it.
    const UINT nOldAlign = pDC->SetTextAlign((IsLeft() ? TA_RIGHT : TA_LEFT) | TA_TOP);
    const CAMGraphsHelper& layout = pPage->GetLayout();
    const std::vector<CMOAnalyseModule*> modules = SideModules();
    // Starts far away from the scale so that the first label is not taken for a close neighbour;
    // afterwards it carries over from one module to the next.
    int nLast = -100;
    for (size_t i = 0; i < modules.size(); ++i) {
        const CMOAnalyseModule* pModule = modules[i];
        const int P = layout.GetModulePlotHeight(pModule);
        const int D = layout.GetModuleDivisionHeight(pModule);
        if (P <= 19)
            continue;
        double dMaximum = 0.0;
        double dMinimum = 0.0;
        pPage->GetModuleRange(pModule, dMaximum, dMinimum);
        const double dStep = (dMaximum - dMinimum) / 10.0;
        const int x = ColumnEdge(bLine ? static_cast<int>(i) : 0, nLeft, nRight) + (IsLeft() ? -7 : 6);
        for (int k = 0; k <= 10; ++k) {
            const int y =
                nBottom - pPage->m_nBottomMargin - m_nBottomReserve - BandOffset(static_cast<int>(i)) - 8 - k * D;
            // With divisions of 5 pixels the distances 5 and 10 are skipped and 15 is written, so
            // the labels appear at divisions 0, 3, 6 and 9.
            if (std::abs(y - nLast) <= LabelGap)
                continue;
            // The divisor stretches the scale: for a range of 0 to 300 and a divisor of 2,
            // division 5 reads 300 and division 10 reads 600. DrawZones divides by the same
            // divisor, which puts a zone edge at 300 beside that fifth division.
            pDC->TextOut(x, y, pModule->FormatValue(pPage->m_nAmplitudeDivisor * dStep * k + dMinimum));
            nLast = y;
        }
    }
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

CRect CPFL_Bar_AMGraph_AxisY::SwatchRect(int c) const
{
    CRect rc;
    GetClientRect(&rc);
    const int x = ColumnEdge(c, rc.left, rc.right);
    // These numbers must match the swatch painted in DrawZones, or the solo switch would react
    // beside the coloured area.
    return IsLeft() ? CRect(x - 51, 1, x - 1, 8) : CRect(x + 1, 1, x + 51, 8);
}

void CPFL_Bar_AMGraph_AxisY::DrawZones(CDC* pDC, int nLeft, int, int nRight, int nBottom)
{
    // Done before any early return, so that a page without a drawable graph leaves no old strips
    // behind for the mouse test.
    ResetContent();
    const CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->m_pGraph == nullptr)
        return;
    const BOOL bLine = pPage->m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE;
    if (!bLine && pPage->m_pGraph->m_nGraphType != AMGRAPH_TYPE_BAR)
        return;
    const CAMGraphsHelper& layout = pPage->GetLayout();
    const std::vector<CMOAnalyseModule*> modules = SideModules();
    for (size_t i = 0; i < modules.size(); ++i) {
        const CMOAnalyseModule* pModule = modules[i];
        const int c = bLine ? static_cast<int>(i) : 0;
        const int x = ColumnEdge(c, nLeft, nRight);
        if (bLine) {
            const CRect swatch = IsLeft() ? CRect(x - 51, 1, x - 1, 8) : CRect(x + 1, 1, x + 51, 8);
            pDC->FillSolidRect(&swatch, static_cast<COLORREF>(pModule->m_nColor));
        }
        const CMOMVX_Zones* pZones = pModule->GetZones();
        const int P = layout.GetModulePlotHeight(pModule);
        double dMaximum = 0.0;
        double dMinimum = 0.0;
        pPage->GetModuleRange(pModule, dMaximum, dMinimum);
        // No strips without a scale to place them on.
        if (pZones == nullptr || pZones->GetZoneNumber() == 0 || P <= 0 || !(dMaximum > dMinimum)) {
            // The empty entry keeps the list in step with the modules; without it the strips of
            // later modules would move down one index. The negated comparison above also catches
            // an empty range, which would divide by zero below.
            m_ZoneRects.push_back(nullptr);
            continue;
        }
        const double dScale = P / (dMaximum - dMinimum);
        const int nOffset = BandOffset(static_cast<int>(i));
        const RECT band = layout.GetModuleRect(pModule);
        auto yOf = [&](double f) {
            // Zone edges are taken as fractions of the zones' own range: between 40 and 200 an
            // edge of 0.5 stands for 120.
            const double v = pZones->GetMinX() + f * (pZones->GetMaxX() - pZones->GetMinX());
            // Converting a double beyond the range of int is undefined, so the distance is limited
            // before the cast. With 2 pixels per unit, a minimum of 0 and a divisor of 1, the
            // value 120 lies 240 pixels above the zero line.
            const double d = std::clamp(std::trunc((v - dMinimum) / pPage->m_nAmplitudeDivisor * dScale), -1e6, 1e6);
            const int y = nBottom - static_cast<int>(d) - m_nBottomReserve - pPage->m_nBottomMargin - nOffset - 1;
            // In a line graph the upper limit of 10 keeps strips below the swatch, which ends at
            // 8. In a bar graph a strip stays within its module's band.
            return bLine ? std::clamp(y, 10, nBottom) : std::clamp<int>(y, band.top, band.bottom);
        };
        auto rects = std::make_unique<std::vector<CRect>>();
        for (int z = 0; z < pZones->GetZoneNumber(); ++z) {
            const CMOMVX_Zone* pZone = pZones->GetZone(z);
            // The zone's upper value gives the smaller y and so the top of the rectangle. If both
            // edges are limited to the same y, the strip is empty and the mouse cannot hit it.
            const int yHigh = yOf(pZone->GetTill());
            const int yLow = yOf(pZone->GetFrom());
            const CRect strip = IsLeft() ? CRect(x - 4, yHigh, x, yLow) : CRect(x, yHigh, x + 4, yLow);
            pDC->FillSolidRect(&strip, static_cast<COLORREF>(pZone->GetColor()));
            rects->push_back(strip);
        }
        m_ZoneRects.push_back(std::move(rects));
    }
}

void CPFL_Bar_AMGraph_AxisY::ToggleHotBand()
{
    CPFL_View_AMGraph* pPage = GetGraphPage();
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr || m_nHotZone < 0)
        return;
    CClientDC dc(pPage);
    // The same call draws the mark and takes it away, so calls must come in pairs with the same
    // top and bottom.
    pPage->HighlightBand(&dc, m_nHotTop, m_nHotBottom, m_nSide);
}

void CPFL_Bar_AMGraph_AxisY::SetSoloModule(CMOAnalyseModule* pModule)
{
    // A null module ends the solo display.
    BroadcastUpdate(FALSE, -1, -1, UPD_AMGRAPH_SOLO_MODULE, reinterpret_cast<INT_PTR>(pModule));
}

void CPFL_Bar_AMGraph_AxisY::ReportHover(CMOAnalyseModule* pModule)
{
    if (CPropertiesPaneLink* pPane = GetPropertiesPane())
        pPane->ShowModuleZones(reinterpret_cast<CObject*>(static_cast<CMorvexObj*>(pModule)));
}

void CPFL_Bar_AMGraph_AxisY::OnBarMouseMove(UINT nFlags, CPoint point)
{
    CMainFrameAccess* pAccess = CMainFrameAccess::Get();
    CPFL_View_AMGraph* pPage = GetGraphPage();
    if (!m_bRecall || pPage == nullptr || pPage->m_pGraph == nullptr || pAccess == nullptr ||
        pAccess->GetActiveChildFrame() != m_frame) {
        CPFL_Bar_Axis::OnBarMouseMove(nFlags, point);
        return;
    }
    // With the mouse captured, the bar still gets the move that leaves it. Without that, the mark,
    // the solo module and the pane's content would stay after the mouse has gone.
    SetCapture();
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(point)) {
        if (m_nHotZone >= 0) {
            // The mark is toggled off before the fields are cleared, because ToggleHotBand needs
            // them and does nothing once the zone is negative.
            ToggleHotBand();
            ClearHot();
        }
        if (pPage->m_pSoloModule != nullptr)
            SetSoloModule(nullptr);
        m_pHoverModule = nullptr;
        ReportHover(nullptr);
        ::ReleaseCapture();
        return;
    }
    const BOOL bLine = pPage->m_pGraph->m_nGraphType == AMGRAPH_TYPE_LINE;
    const std::vector<CMOAnalyseModule*> modules = SideModules();
    CMOAnalyseModule* pHovered = nullptr;
    BOOL bZoneHit = FALSE;
    for (size_t i = 0; i < modules.size() && !bZoneHit; ++i) {
        CMOAnalyseModule* pModule = modules[i];
        const int c = bLine ? static_cast<int>(i) : 0;
        const int x = ColumnEdge(c, rcClient.left, rcClient.right);
        BOOL bIn = FALSE;
        if (bLine) {
            // A column takes the full pitch of 53 pixels: with its edge at 106 the left bar's
            // column covers x from 54 to 106. In a bar graph the module's band decides by y
            // instead.
            bIn = IsLeft() ? point.x > x - ColumnPitch && point.x <= x : point.x >= x && point.x < x + ColumnPitch;
        } else {
            CRect band(pPage->GetLayout().GetModuleRect(pModule));
            bIn = point.y >= band.top && point.y < band.bottom;
        }
        if (!bIn)
            continue;
        pHovered = pModule;
        if (bLine) {
            // Mouse moves arrive in quick succession, so a broadcast goes out only when the solo
            // module really changes: on entering a swatch, or on leaving that of the current solo
            // module within its column.
            const BOOL bOnSwatch = SwatchRect(c).PtInRect(point);
            if (bOnSwatch && pModule != pPage->m_pSoloModule)
                SetSoloModule(pModule);
            else if (!bOnSwatch && pModule == pPage->m_pSoloModule)
                SetSoloModule(nullptr);
        }
        const size_t nColumn = bLine ? i : 0;
        // The list may be shorter than the columns, for instance before the first paint, so the
        // index is checked first.
        const std::vector<CRect>* pRects = nColumn < m_ZoneRects.size() ? m_ZoneRects[nColumn].get() : nullptr;
        if (pModule->GetZones() == nullptr || pRects == nullptr)
            continue;
        for (size_t z = 0; z < pRects->size(); ++z) {
            const CRect& strip = (*pRects)[z];
            if (!strip.PtInRect(point))
                continue;
            bZoneHit = TRUE;
            // The first toggle removes the old mark, if there is one, and the second draws the new
            // one from the updated fields. While the mouse stays on the same strip nothing may be
            // toggled, or the mark would flicker off.
            if (m_nHotColumn != static_cast<int>(nColumn) || m_nHotZone != static_cast<int>(z)) {
                ToggleHotBand();
                m_nHotColumn = static_cast<int>(nColumn);
                m_nHotZone = static_cast<int>(z);
                m_nHotTop = strip.top;
                m_nHotBottom = strip.bottom;
                ToggleHotBand();
            }
            break;
        }
    }
    // The pane is told only of changes; a null module tells it that the mouse is over none.
    if (pHovered != m_pHoverModule) {
        m_pHoverModule = pHovered;
        ReportHover(pHovered);
    }
    // The mouse is still inside the bar but has left the strips, so the mark goes while the
    // capture stays.
    if (!bZoneHit && m_nHotZone >= 0) {
        ToggleHotBand();
        ClearHot();
    }
    CPFL_Bar_Axis::OnBarMouseMove(nFlags, point);
}

void CPFL_Bar_AMGraph_AxisY::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    if ((nCode >> 16) != 0 || nCode < UPD_SETUP_CHANGED || nCode > UPD_STROKE_ENDED)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case 101:
    case UPD_AMGRAPH_AMPLITUDE:
    case 403:
    case 404:
    case 405:
    case UPD_VIEW_RESIZED:
    case UPD_STROKE_ENDED:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_AMGRAPH_SCROLLED:
        // The repaint passes through DrawZones, whose reset also drops the hot strip; without a
        // hot strip none is requested.
        if (m_nHotZone >= 0 && m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_ANALYSIS_MODE_CHANGED:
    case UPD_AMGRAPH_SELECTED: {
        // The hot indices and the hover module refer to the previous selection and must not be
        // used with the new one.
        ClearHot();
        m_pHoverModule = nullptr;
        const CPFL_View_AMGraph* pPage = GetGraphPage();
        if (pPage != nullptr && pPage->m_pGraph != nullptr) {
            // The width is set before the frame lays out its bars again, so that the new layout
            // can use it. Five modules in a line graph make the left bar 150 wide and the right
            // one 100.
            m_nFixedWidth = ColumnWidth * ColumnCount();
            if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr) {
                m_frame->RecalcLayout();
                m_frame->RelayoutViews(0);
            }
        }
        break;
    }
    default:
        break;
    }
}
