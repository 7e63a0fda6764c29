/*
 * Draws one horizontal value scale per column of sub-plots. DrawAxis fetches the tick positions
 * and the labels of a column separately and pairs them by index, so both lists must run from the
 * low end upwards with one entry per grid line. The positions are relative to the bar and include
 * the left scale bar's width, which DrawAxis stores on screen before it asks for them.
 */
#include "views/bars/axes/CPFL_Bar_XYplot_AxisX.h"

#include "controls/chart/plotdefs/XYplotTypeTable.h"
#include "model/OutputFormats.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiResources.h"
#include "views/documents/CPFL_CldFrm.h"
#include "views/pages/xyplot/CPFL_View_XYplot.h"

IMPLEMENT_DYNAMIC(CPFL_Bar_XYplot_AxisX, CPFL_Bar_XYplot_Axis)
IMPLEMENT_DYNCREATE(CPFL_Bar_XYplot_AxisX_Monitor, CPFL_Bar_XYplot_AxisX)
IMPLEMENT_DYNCREATE(CPFL_Bar_XYplot_AxisX_Recall, CPFL_Bar_XYplot_AxisX)

CPFL_Bar_XYplot_AxisX::CPFL_Bar_XYplot_AxisX(int nContextSubMenu)
    : CPFL_Bar_XYplot_Axis(BarBit, nContextSubMenu, TRUE, ContentHeight)
{
}
CPFL_Bar_XYplot_AxisX_Monitor::CPFL_Bar_XYplot_AxisX_Monitor() : CPFL_Bar_XYplot_AxisX(44) {}
CPFL_Bar_XYplot_AxisX_Recall::CPFL_Bar_XYplot_AxisX_Recall() : CPFL_Bar_XYplot_AxisX(43) {}

std::vector<int> CPFL_Bar_XYplot_AxisX::TickPositions(int nColumn) const
{
    std::vector<int> ticks;
    const CPFL_View_XYplot* pPage = GetXYplotPage();
    if (pPage == nullptr || pPage->GetCurrentKind() != XYPLOT_KIND_GRID)
        return ticks;
    const CXYplotGeometry g = pPage->GetGeometry();
    const int nx = g.nXDivisions;
    // Too narrow for a scale, as the page leaves its grid out.
    if (nx <= 0 || nColumn >= g.nColumns || g.nPlotWidth < 2 * g.nYDivisions)
        return ticks;
    // Whole pixels per division, so the remainder is left over at the right: 203 pixels in 10
    // divisions give steps of 20, with the last tick 200 pixels after the first.
    const int dx = g.nPlotWidth / nx;
    for (int k = 0; k <= nx; ++k)
        ticks.push_back(m_nLeftOffset + g.nSideMargin + g.rcClient.left + 1 + k * dx + g.ColumnOffset(nColumn));
    return ticks;
}

std::vector<CString> CPFL_Bar_XYplot_AxisX::Labels(int nColumn) const
{
    std::vector<CString> labels;
    const CPFL_View_XYplot* pPage = GetXYplotPage();
    if (pPage == nullptr)
        return labels;
    const CXYplot* pPlot = pPage->GetCurrentXYplot();
    double dMin = 0.0;
    double dMax = 0.0;
    // No signal of that name in the file: the scale is skipped.
    if (pPlot == nullptr || pPlot->m_nXDivisions <= 0 ||
        !pPage->GetAxisRange(TRUE, nColumn, pPage->GetScaleMode(), dMin, dMax))
        return labels;
    const int nx = pPlot->m_nXDivisions;
    // The end is included because nx divisions have nx + 1 borders: a range of -1 to 1 in 4
    // divisions gives -1, -0.5, 0, 0.5 and 1.
    for (int k = 0; k <= nx; ++k)
        labels.push_back(DoubleToStr(k * (dMax - dMin) / nx + dMin, -1, -1));
    return labels;
}

void CPFL_Bar_XYplot_AxisX::DrawAxis(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int)
{
    if (pDC == nullptr || m_frame == nullptr)
        return;
    m_nGap = 6;
    if (!pDC->IsPrinting()) {
        m_nLeftOffset = ShownBarWidth(m_frame->GetXYplotAxisYLeftBar());
        pDC->FillSolidRect(nLeft, nTop, nRight - nLeft, nBottom - nTop, ::GetSysColor(COLOR_BTNFACE));
    }
    const CPFL_View_XYplot* pPage = GetXYplotPage();
    if (pPage == nullptr || pPage->GetCurrentXYplot() == nullptr)
        return;
    const int nColumns = pPage->GetGeometry().nColumns;
    for (int j = 0; j < nColumns; ++j) {
        const std::vector<int> ticks = TickPositions(j);
        const std::vector<CString> labels = Labels(j);
        // A column without a range loses its ticks as well, so no scale stands there without
        // numbers.
        if (labels.empty())
            continue;
        for (size_t k = 0; k < ticks.size(); ++k) {
            const int x = nLeft + ticks[k];
            Line(pDC, m_whitePen, x - 1, nTop + 2, x - 1, nTop + 7);
            Line(pDC, m_blackPen, x, nTop + 2, x, nTop + 7);
        }
        // The ticks follow the page's geometry and the labels the definition's divisions, so the
        // loop stops at the end of the shorter list.
        for (size_t k = 0; k < ticks.size() && k < labels.size(); ++k)
            DrawLabel(pDC, nLeft + ticks[k], nBottom - 15, TA_CENTER | TA_TOP, labels[k]);
    }
}
