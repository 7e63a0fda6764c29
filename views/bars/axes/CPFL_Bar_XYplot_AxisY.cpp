/*
 * Draws the vertical value scales on either side of the XY-plot page. The left bar walks through
 * the rows of sub-plots, while the right one has a single scale and shows only in the 2x2 layout.
 * DrawAxis stores the bottom reserve first, because TickPositions measures upwards from it, and
 * then pairs ticks and labels by index. The ticks lie at the edge facing the page, so the two bars
 * mirror each other.
 */
#include "views/bars/axes/CPFL_Bar_XYplot_AxisY.h"

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_XYplot_AxisY, CPFL_Bar_XYplot_Axis)

CPFL_Bar_XYplot_AxisY::CPFL_Bar_XYplot_AxisY(BOOL bRight, int nContextSubMenu)
    : CPFL_Bar_XYplot_Axis(BarBit, nContextSubMenu, FALSE, ContentWidth), m_bRight(bRight)
{
}

BOOL CPFL_Bar_XYplot_AxisY::IsShownForPage(ULONGLONG nPage)
{
    // The base test must come first: it makes sure that the page and its definition exist, and the
    // return below reads through both pointers.
    if (!CPFL_Bar_XYplot_Axis::IsShownForPage(nPage))
        return FALSE;
    // The right scale belongs to the second column of the 2x2 layout.
    return !m_bRight || GetXYplotPage()->GetCurrentXYplot()->m_nType == XYPLOT_TYPE_2X2;
}

int CPFL_Bar_XYplot_AxisY::GetRowCount() const
{
    const CPFL_View_XYplot* pPage = GetXYplotPage();
    if (pPage == nullptr || pPage->GetCurrentXYplot() == nullptr)
        return 0;
    return m_bRight ? 1 : pPage->GetGeometry().nRows;
}

std::vector<int> CPFL_Bar_XYplot_AxisY::TickPositions(int nRow, int nBottom) const
{
    std::vector<int> ticks;
    const CPFL_View_XYplot* pPage = GetXYplotPage();
    if (pPage == nullptr || pPage->GetCurrentKind() != XYPLOT_KIND_GRID || nRow >= GetRowCount())
        return ticks;
    const CXYplotGeometry g = pPage->GetGeometry();
    const int ny = g.nYDivisions;
    // Less than two pixels per division leaves no scale: with 10 divisions a height of 19 gives no
    // ticks, and 20 gives steps of 2.
    if (ny <= 0 || g.nPlotHeight < 2 * ny)
        return ticks;
    const int dy = g.nPlotHeight / ny;
    // The right scale spans one row over the full height.
    const int nRowStep = m_bRight ? 0 : g.nRowStep;
    // The values rise upwards, so y falls as k grows. With a bottom of 300, a reserve of 20, a
    // margin of 9 and steps of 20, row 0 has ticks at 270, 250, 230 and so on. Row 1 of the left
    // bar is shifted up by nRowStep.
    for (int k = 0; k <= ny; ++k)
        ticks.push_back(nBottom - m_nBottomReserve - g.nBottomMargin - 1 - k * dy - nRow * nRowStep);
    return ticks;
}

std::vector<CString> CPFL_Bar_XYplot_AxisY::Labels(int nRow) const
{
    std::vector<CString> labels;
    const CPFL_View_XYplot* pPage = GetXYplotPage();
    if (pPage == nullptr)
        return labels;
    const CXYplot* pPlot = pPage->GetCurrentXYplot();
    double dMin = 0.0;
    double dMax = 0.0;
    // The right bar has only row 0, which ComponentOfRow turns into component 1, so it reads the
    // range of the second sub-plot.
    if (pPlot == nullptr || pPlot->m_nYDivisions <= 0 ||
        !pPage->GetAxisRange(FALSE, ComponentOfRow(nRow), pPage->GetScaleMode(), dMin, dMax))
        return labels;
    const int ny = pPlot->m_nYDivisions;
    for (int k = 0; k <= ny; ++k) {
        CString text;
        text.Format("%.1f", k * (dMax - dMin) / ny + dMin);
        labels.push_back(text);
    }
    return labels;
}

void CPFL_Bar_XYplot_AxisY::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr || m_frame == nullptr)
        return;
    m_nGap = 6;
    if (!pDC->IsPrinting()) {
        m_nBottomReserve = PageBottomReserve(m_pageView, nBottom);
        pDC->FillSolidRect(nLeft, nTop, nRight - nLeft, nBottom - nTop, ::GetSysColor(COLOR_BTNFACE));
    } else {
        m_nBottomReserve = 0;
    }
    for (int j = 0; j < GetRowCount(); ++j) {
        const std::vector<int> ticks = TickPositions(j, nBottom);
        const std::vector<CString> labels = Labels(j);
        if (labels.empty())
            continue;
        for (size_t k = 0; k < ticks.size(); ++k) {
            const int y = ticks[k];
            if (m_bRight) {
                Line(pDC, m_whitePen, nLeft + 2, y - 1, nLeft + 7, y - 1);
                Line(pDC, m_blackPen, nLeft + 2, y, nLeft + 7, y);
            } else {
                Line(pDC, m_whitePen, nRight - 2, y - 1, nRight - 7, y - 1);
                Line(pDC, m_blackPen, nRight - 2, y, nRight - 7, y);
            }
        }
        for (size_t k = 0; k < ticks.size() && k < labels.size(); ++k) {
            // The label sits six pixels above its tick.
            const int y = ticks[k] - 6;
            if (m_bRight)
                DrawLabel(pDC, nLeft + 10, y, TA_LEFT | TA_TOP, labels[k]);
            else
                DrawLabel(pDC, nRight - 10, y, TA_RIGHT | TA_TOP, labels[k]);
        }
    }
}
