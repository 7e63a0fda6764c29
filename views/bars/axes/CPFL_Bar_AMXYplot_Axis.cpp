/*
 * Runs the painting and mouse tracking common to both XY-plot scales, leaving labels, zones and
 * ticks to virtual methods. A paint goes from MeasureOffsets through the background to those
 * three. Mouse moves in a recalled page are tested against m_ZoneRects, the strips of the last
 * paint; the strip hit becomes the hot zone, whose band ToggleHotBand marks in the page, and the
 * bar's module goes to the properties pane. The m_nHot members must describe the band on screen
 * exactly, because the same call that drew it also takes it away.
 */
#include "views/bars/axes/CPFL_Bar_AMXYplot_Axis.h"

#include "model/CMainFrameAccess.h"
#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "session/CMOAnalyseModule.h"
#include "views/documents/ActiveFrameLookups.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/documents/CPropertiesPaneLink.h"
#include "views/pages/amxyplot/CPFL_View_AMXYplot.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CPFL_Bar_AMXYplot_Axis, CPFL_Bar_Axis)

BEGIN_MESSAGE_MAP(CPFL_Bar_AMXYplot_Axis, CPFL_Bar_Axis)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CPFL_Bar_AMXYplot_Axis::CPFL_Bar_AMXYplot_Axis(ULONGLONG nBarBit, int nContextSubMenu, BOOL bHorizontal, int nSize,
                                               BOOL bRecall, int nDirection)
    : CPFL_Bar_Axis(nBarBit, nContextSubMenu, bHorizontal, nSize), m_bRecall(bRecall), m_nDirection(nDirection)
{
}

CPFL_Bar_AMXYplot_Axis::~CPFL_Bar_AMXYplot_Axis() = default;

void CPFL_Bar_AMXYplot_Axis::BindView(CMorvexCldFrm* pFrame)
{
    CPFL_Bar_Axis::BindView(pFrame);
    // The page is looked up only here, unlike in the statistics bars, so a bar bound before its
    // page exists needs binding again.
    if (m_frame != nullptr)
        m_pageView = m_frame->GetAMXYplotView();
}

CPFL_View_AMXYplot* CPFL_Bar_AMXYplot_Axis::GetPlotPage() const
{
    return dynamic_cast<CPFL_View_AMXYplot*>(m_pageView);
}

CWnd* CPFL_Bar_AMXYplot_Axis::GetCursorPage() const
{
    return m_pageView;
}

CCrossCursor* CPFL_Bar_AMXYplot_Axis::GetPageCrossCursor() const
{
    // Only a recalled page measures.
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    return m_bRecall && pPage != nullptr && pPage->m_pPlot != nullptr ? pPage->GetCrossCursor() : nullptr;
}

BOOL CPFL_Bar_AMXYplot_Axis::IsShownForPage(ULONGLONG nPage)
{
    // The value -1 asks about any page; it converts to the largest ULONGLONG, which is why the
    // cast is needed for the comparison.
    if (nPage != PlotPage && nPage != static_cast<ULONGLONG>(-1))
        return FALSE;
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    if (pPage == nullptr || pPage->m_pPlot == nullptr)
        return FALSE;
    // From the definition: the page lays its plot out only when it paints.
    return pPage->m_pPlot->HasXModule(pPage->m_pFileObject) && pPage->m_pPlot->HasYModule(pPage->m_pFileObject);
}

void CPFL_Bar_AMXYplot_Axis::ResetContent()
{
    m_ZoneRects.reset();
    ClearHot();
}

void CPFL_Bar_AMXYplot_Axis::ClearHot()
{
    // Only forgets the band and draws nothing. A band still marked in the page has to be toggled
    // off first, since its extent is lost afterwards.
    m_nHotZone = -1;
    m_nHotFrom = -1;
    m_nHotTo = -1;
}

void CPFL_Bar_AMXYplot_Axis::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr || m_frame == nullptr)
        return;
    MeasureOffsets(pDC->IsPrinting());
    // Emptied before the early return below, so a page without a plot leaves no labels from an
    // earlier paint.
    m_writtenLabels.clear();
    if (!pDC->IsPrinting()) {
        CRect rcClient;
        GetClientRect(&rcClient);
        // The broadcasts invalidate without erasing, so the bar paints its own background; as this
        // comes before the plot test, an old scale also disappears when the plot is gone.
        pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
    }
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    if (pPage == nullptr || pPage->m_pPlot == nullptr)
        return;
    DrawLabels(pDC, nLeft, nTop, nRight, nBottom);
    DrawZones(pDC, nLeft, nTop, nRight, nBottom);
    // Ticks come last and so lie on top of the zone strips where the two overlap.
    DrawTicks(pDC, nLeft, nTop, nRight, nBottom);
}

BOOL CPFL_Bar_AMXYplot_Axis::GetRange(const CMOAnalyseModule* pModule, double& dMinimum, double& dMaximum) const
{
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    dMinimum = 0.0;
    dMaximum = 0.0;
    if (pPage == nullptr || pModule == nullptr)
        return FALSE;
    // The call takes the maximum before the minimum, the reverse of this method's own parameters.
    pPage->GetModuleRange(pModule, dMaximum, dMinimum);
    // Rejects empty and reversed ranges; a NaN fails the comparison, and an infinite limit fails
    // isfinite. The limits stay in the output parameters even when FALSE is returned.
    return dMaximum > dMinimum && std::isfinite(dMaximum - dMinimum);
}

void CPFL_Bar_AMXYplot_Axis::WriteLabel(CDC* pDC, int nPosition, int x, int y, const CString& text, int nGap,
                                        int& nLast)
{
    // Distance is measured from the last label written, not the last one tried: with nGap 20 and
    // nLast 100, position 120 is skipped and 121 is written. Callers must start nLast more than
    // nGap away from the first position, or that label is dropped, yet near enough for the
    // subtraction not to overflow.
    if (std::abs(nPosition - nLast) <= nGap)
        return;
    pDC->TextOut(x, y, text);
    m_writtenLabels.push_back(text);
    nLast = nPosition;
}

void CPFL_Bar_AMXYplot_Axis::ToggleHotBand()
{
    CPFL_View_AMXYplot* pPage = GetPlotPage();
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr || m_nHotZone < 0)
        return;
    // Bar and page are separate windows, so the strip's ends travel through screen coordinates.
    // Only the coordinate along the axis is used afterwards; the 0 is a filler.
    CPoint from = m_nDirection == 1 ? CPoint(m_nHotFrom, 0) : CPoint(0, m_nHotFrom);
    CPoint to = m_nDirection == 1 ? CPoint(m_nHotTo, 0) : CPoint(0, m_nHotTo);
    ClientToScreen(&from);
    ClientToScreen(&to);
    pPage->ScreenToClient(&from);
    pPage->ScreenToClient(&to);
    CClientDC dc(pPage);
    if (m_nDirection == 1)
        pPage->HighlightZoneRange(&dc, 1, from.x, to.x);
    else
        pPage->HighlightZoneRange(&dc, 0, from.y, to.y);
}

void CPFL_Bar_AMXYplot_Axis::OnBarMouseMove(UINT nFlags, CPoint point)
{
    CMainFrameAccess* pAccess = CMainFrameAccess::Get();
    const CPFL_View_AMXYplot* pPage = GetPlotPage();
    // Zone tracking is limited to a recalled page with a plot in the active child frame; otherwise
    // the move goes to the base class alone.
    if (!m_bRecall || pPage == nullptr || pPage->m_pPlot == nullptr || pAccess == nullptr ||
        pAccess->GetActiveChildFrame() != m_frame) {
        CPFL_Bar_Axis::OnBarMouseMove(nFlags, point);
        return;
    }
    // Captured so that moves beyond the bar still arrive here; without it the branch for a point
    // outside would not run, and the band and the pane's content would stay after the mouse had
    // left.
    SetCapture();
    CPropertiesPaneLink* pPane = GetPropertiesPane();
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(point)) {
        if (m_nHotZone >= 0) {
            // The order matters: toggling needs the extent that ClearHot resets.
            ToggleHotBand();
            ClearHot();
        }
        m_pHoverModule = nullptr;
        if (pPane != nullptr)
            pPane->ShowModuleZones(nullptr);
        ::ReleaseCapture();
        return;
    }
    CMOAnalyseModule* pModule = GetAxisModule();
    BOOL bZoneHit = FALSE;
    if (pModule != nullptr && pModule->GetZones() != nullptr && m_ZoneRects) {
        for (size_t z = 0; z < m_ZoneRects->size(); ++z) {
            // PtInRect excludes the right and bottom edges, so a point on the border of two
            // adjoining strips belongs to the second one only.
            const CRect& strip = (*m_ZoneRects)[z];
            if (!strip.PtInRect(point))
                continue;
            bZoneHit = TRUE;
            if (m_nHotZone != static_cast<int>(z)) {
                // Takes the old band away while the members still hold its extent, or does nothing
                // if no zone was hot; the second call then draws the new one. Moves within the
                // same strip skip both, as another toggle would remove the band.
                ToggleHotBand();
                m_nHotZone = static_cast<int>(z);
                m_nHotFrom = m_nDirection == 1 ? strip.left : strip.top;
                m_nHotTo = m_nDirection == 1 ? strip.right : strip.bottom;
                ToggleHotBand();
            }
            break;
        }
    }
    // The pane is told only when the module changes, not on each mouse move; a bar without a
    // module passes null.
    if (pModule != m_pHoverModule) {
        m_pHoverModule = pModule;
        if (pPane != nullptr)
            pPane->ShowModuleZones(reinterpret_cast<CObject*>(static_cast<CMorvexObj*>(pModule)));
    }
    // Reached inside the bar but off the strips, for example over the labels: the band goes, while
    // the pane keeps showing the module.
    if (!bZoneHit && m_nHotZone >= 0) {
        ToggleHotBand();
        ClearHot();
    }
    CPFL_Bar_Axis::OnBarMouseMove(nFlags, point);
}

void CPFL_Bar_AMXYplot_Axis::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The release is first treated as a move to the same point, so the hot zone is current before
    // the base class reacts, and a release outside the bar ends the capture.
    OnBarMouseMove(nFlags, point);
    CPFL_Bar_Axis::OnLButtonUp(nFlags, point);
}

void CPFL_Bar_AMXYplot_Axis::OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3,
                                         INT_PTR nValue4, INT_PTR nValue5)
{
    CPFL_Bar_Axis::OnBroadcast(nCode, nValue1, nValue2, nValue3, nValue4, nValue5);
    // Codes with anything in the upper 16 bits are ignored even if their low part matches: 0x10065
    // is not taken for 101.
    if ((nCode >> 16) != 0 || nCode < UPD_SETUP_CHANGED || nCode > UPD_VIEW_RESIZED)
        return;
    switch (nCode) {
    case UPD_SETUP_CHANGED:
    case 101:
    case UPD_AMXYPLOT_AMPLITUDE:
    case 403:
    case 404:
    case 405:
    case UPD_VIEW_RESIZED:
        if (m_hWnd != nullptr)
            Invalidate(FALSE);
        break;
    case UPD_ANALYSIS_MODE_CHANGED:
    case UPD_AMXYPLOT_SELECTED: {
        // The hot zone and hover module are dropped before the relayout, so the next mouse move
        // starts afresh and informs the pane again.
        ClearHot();
        m_pHoverModule = nullptr;
        const CPFL_View_AMXYplot* pPage = GetPlotPage();
        if (pPage != nullptr && pPage->m_pPlot != nullptr && m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr) {
            // A repaint would not be enough here: whether the bar is shown depends on the plot's
            // modules, so the frame's layout is computed again, provided it has a window.
            m_frame->RecalcLayout();
            m_frame->RelayoutViews(0);
        }
        break;
    }
    default:
        break;
    }
}
