/*
 * Turns a graph definition and the analysis data into plot rectangles for the page. Layout runs in
 * two passes: the first resolves the listed modules and shares them between the left and right
 * side, the second gives each item its rectangle, for which bar graphs need the final count of
 * each side. The getters then read the stored items, by index or by module through FindItem. Items
 * hold plain pointers to the modules, so a layout must not be used after the analysis data is
 * gone.
 */
#include "controls/chart/plotdefs/CAMGraphsHelper.h"

#include "controls/chart/plotdefs/CAMGraphs.h"

namespace {

// Band k of n stacked from the top of a page nHeight high.
void StackBand(int nHeight, int n, int k, int& nTop, int& nBottom)
{
    // Needs n of at least 1. The bands are measured up from the bottom edge, so pixels lost in the
    // division stay free at the top. With height 314 and n = 3 a band is (314 - 12) / 3 = 100 and
    // the step 106: band 0 spans 2 to 102, band 1 108 to 208 and band 2 214 to 314.
    const int nBand = (nHeight - (n - 1) * CAMGraphsHelper::Gap) / n;
    const int nGap = n > 1 ? CAMGraphsHelper::Gap : 0;
    const int nStep = nBand + nGap;
    nTop = nHeight - (n - k) * nStep + nGap;
    nBottom = nHeight - (n - 1 - k) * nStep;
}

int BandPitch(int nHeight, int nLaidOut, int nOnSide)
{
    // A single band has no neighbour to be a pitch away from, so it gives 0; the second test also
    // keeps the division from a zero count. Height 314 with three bands gives 100 + 6 = 106, the
    // step of StackBand.
    if (nOnSide <= 1 || nLaidOut < 1)
        return 0;
    return (nHeight - (nLaidOut - 1) * CAMGraphsHelper::Gap) / nLaidOut + CAMGraphsHelper::Gap;
}

template <class T>
T At(const std::vector<T>& list, int nIndex)
{
    // T{} is a null pointer for the module lists.
    return nIndex >= 0 && nIndex < static_cast<int>(list.size()) ? list[static_cast<size_t>(nIndex)] : T{};
}

} // namespace

void CAMGraphsHelper::Layout(const CAMGraph* pGraph, const CMorvexObj* pAnalysisData, const RECT& rcClient)
{
    Clear();
    if (pGraph == nullptr)
        return;
    const int nWidth = rcClient.right - rcClient.left;
    const int nHeight = rcClient.bottom - rcClient.top;
    // The axis bars split the same count: the left side takes the odd one.
    const int nFound = pGraph->CountModulesInDocument(pAnalysisData);
    // Five found modules give 3 left and 2 right; a single one goes left and leaves the right side
    // empty.
    const int nLeft = (nFound + 1) / 2;
    const int nRight = nFound / 2;

    for (int i = 0; i < pGraph->GetModuleCount(); ++i) {
        CMOAnalyseModule* pModule = pGraph->FindModule(pAnalysisData, i);
        if (pModule == nullptr)
            continue;
        auto pItem = std::make_unique<CAMGraphItem>();
        // The order counts found modules only, so entries the data lacks leave no hole and the
        // first nLeft items fill the left side.
        pItem->m_nOrder = static_cast<int>(m_items.size());
        pItem->m_pModule = pModule;
        pItem->m_nSide = pItem->m_nOrder < nLeft ? AMGRAPH_SIDE_LEFT : AMGRAPH_SIDE_RIGHT;
        (pItem->m_nSide == AMGRAPH_SIDE_LEFT ? m_leftModules : m_rightModules).push_back(pModule);
        m_items.push_back(std::move(pItem));
    }

    // These equal nLeft and nRight, as both the count and the loop above resolve the entries
    // through FindModule on the same data.
    const int nLeftCount = GetLeftModuleCount();
    const int nRightCount = GetRightModuleCount();
    int nLeftIndex = 0;
    int nRightIndex = 0;
    for (const auto& pItem : m_items) {
        RECT& rc = pItem->m_rcPlot;
        const BOOL bLeft = pItem->m_nSide == AMGRAPH_SIDE_LEFT;
        if (pGraph->m_nGraphType == AMGRAPH_TYPE_LINE) {
            rc = {0, 0, nWidth, nHeight};
        } else if (pGraph->m_nGraphType == AMGRAPH_TYPE_BAR) {
            if (bLeft) {
                StackBand(nHeight, nLeftCount, nLeftIndex++, rc.top, rc.bottom);
                rc.left = 0;
                // Without right modules the left bands take the whole width. Otherwise the gap is
                // centred: width 306 gives 0 to 150 on the left and 156 to 306 on the right.
                rc.right = nRight > 0 ? (nWidth - Gap) / 2 : nWidth;
            } else {
                StackBand(nHeight, nRightCount, nRightIndex++, rc.top, rc.bottom);
                rc.left = (nWidth + Gap) / 2;
                rc.right = nWidth;
            }
        } else {
            // No plot for a type no row knows: nothing to draw.
            continue;
        }
        // Rounded down to tens so that ten divisions fill the plot exactly: a band 109 high leaves
        // 79 after the margins, which gives a plot height of 70 and divisions of 7. The rectangle
        // itself keeps its full size.
        pItem->m_nPlotHeight = ((rc.bottom - rc.top - MarginTop - MarginBottom) / 10) * 10;
        pItem->m_nDivisionHeight = pItem->m_nPlotHeight / 10;
    }

    if (pGraph->m_nGraphType == AMGRAPH_TYPE_BAR) {
        m_nLeftPitch = BandPitch(nHeight, nLeftCount, nLeft);
        m_nRightPitch = BandPitch(nHeight, nRightCount, nRight);
    }
    m_bLaidOut = TRUE;
}

void CAMGraphsHelper::Clear()
{
    // The items are deleted here, so a pointer from FindItem is valid only until the next Clear or
    // Layout.
    m_leftModules.clear();
    m_rightModules.clear();
    m_items.clear();
    m_nLeftPitch = 0;
    m_nRightPitch = 0;
}

CMOAnalyseModule* CAMGraphsHelper::GetLeftModule(int nIndex) const
{
    return At(m_leftModules, nIndex);
}

CMOAnalyseModule* CAMGraphsHelper::GetRightModule(int nIndex) const
{
    return At(m_rightModules, nIndex);
}

CMOAnalyseModule* CAMGraphsHelper::GetItemModule(int nIndex) const
{
    const CAMGraphItem* pItem = nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)].get()
                                                                       : nullptr;
    return pItem != nullptr ? pItem->m_pModule : nullptr;
}

RECT CAMGraphsHelper::GetItemRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return RECT{};
    return m_items[static_cast<size_t>(nIndex)]->m_rcPlot;
}

const CAMGraphItem* CAMGraphsHelper::FindItem(const CMOAnalyseModule* pModule) const
{
    // Compares addresses. When two entries resolved to the same module, the first item answers for
    // both, also in the three getters below.
    for (const auto& pItem : m_items) {
        if (pItem->m_pModule == pModule)
            return pItem.get();
    }
    return nullptr;
}

RECT CAMGraphsHelper::GetModuleRect(const CMOAnalyseModule* pModule) const
{
    const CAMGraphItem* pItem = FindItem(pModule);
    return pItem != nullptr ? pItem->m_rcPlot : RECT{};
}

int CAMGraphsHelper::GetModulePlotHeight(const CMOAnalyseModule* pModule) const
{
    const CAMGraphItem* pItem = FindItem(pModule);
    return pItem != nullptr ? pItem->m_nPlotHeight : 0;
}

int CAMGraphsHelper::GetModuleDivisionHeight(const CMOAnalyseModule* pModule) const
{
    const CAMGraphItem* pItem = FindItem(pModule);
    return pItem != nullptr ? pItem->m_nDivisionHeight : 0;
}
