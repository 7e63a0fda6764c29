/*
 * Builds the single layout item of an XY plot from its definition, the analysis data and the page
 * rectangle.
 */
#include "controls/chart/plotdefs/CAMXYplotsHelper.h"

#include "controls/chart/plotdefs/CAMXYplots.h"

void CAMXYplotsHelper::Layout(const CAMXYplot* pPlot, const CMorvexObj* pAnalysisData, const RECT& rcPlot)
{
    m_pItem.reset();
    if (pPlot == nullptr)
        return;
    auto pItem = std::make_unique<CAMXYplotItem>();
    // Either module may be null here; the item is still made and its sizes do not depend on the
    // modules.
    pItem->m_pXModule = pPlot->FindXModule(pAnalysisData);
    pItem->m_pYModule = pPlot->FindYModule(pAnalysisData);
    pItem->m_rcPlot = rcPlot;
    // A rectangle 315 wide and 258 high gives a height of 228 cut to 220 with divisions of 22, and
    // a width of 305 cut to 300 with divisions of 30.
    pItem->m_nPlotHeight = ((rcPlot.bottom - MarginBottom - MarginTop - rcPlot.top) / 10) * 10;
    pItem->m_nYDivisionHeight = pItem->m_nPlotHeight / 10;
    pItem->m_nPlotWidth = ((rcPlot.right - MarginX - rcPlot.left) / 10) * 10;
    pItem->m_nXDivisionWidth = pItem->m_nPlotWidth / 10;
    m_pItem = std::move(pItem);
    m_bLaidOut = TRUE;
}
