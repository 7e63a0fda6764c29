/*
 * Turns a file's object tree into placed rectangles for the display bar. ForEachModule walks the
 * module lists, CollectItems picks the display items from that walk, Fill groups them by row
 * number and Layout computes the rectangles that GetItemRects hands out. The order matters: Fill
 * empties the rectangles, so GetItemRects finds nothing until Layout has run again. Rows and
 * rectangles hold plain pointers to modules of the tree, so both are good only while those modules
 * live.
 */
#include "views/bars/display/CDisplayRows.h"

#include "model/CMorvexObj.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_AnalyseModules.h"

#include <algorithm>
#include <cmath>

namespace {

// Depth-first walk; a module list is visited but not descended into. bTaken and nLastGroup are
// passed by reference through the recursion, so lists in different branches still count as
// neighbours. Lists of groups 3, 3, 5, 3 give the first, third and fourth.
void WalkModuleLists(const CMorvexObj* pNode, bool& bTaken, int& nLastGroup,
                     const std::function<void(CMOPFL_AnalyseModule&)>& visit)
{
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        const CMorvexObj* pChild = pNode->ChildAt(i);
        const auto* pList = dynamic_cast<const CMOPFL_AnalyseModules*>(pChild);
        if (pList == nullptr) {
            WalkModuleLists(pChild, bTaken, nLastGroup, visit);
            continue;
        }
        // bTaken lets a first list of group 0 through, which the starting value of nLastGroup
        // would otherwise match.
        if (bTaken && pList->GetGroup() == nLastGroup)
            continue;
        bTaken = true;
        nLastGroup = pList->GetGroup();
        CArray<CMOAnalyseModule*, CMOAnalyseModule*> modules;
        pList->CollectAnalyseModules(modules);
        for (int m = 0; m < modules.GetSize(); ++m) {
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(modules.GetAt(m));
            if (pModule != nullptr && pModule->GetTypeId() >= AnalyseModuleFirstTypeId &&
                pModule->GetTypeId() <= AnalyseModuleLastTypeId)
                visit(*pModule);
        }
    }
}

}  // namespace

bool CDisplayRow::HasModuleKey(const CString& strKey) const
{
    return std::any_of(m_items.begin(), m_items.end(), [&strKey](const CMOPFL_AnalyseModule* pItem) {
        return pItem->m_strModuleType.CompareNoCase(strKey) == 0;
    });
}

bool CDisplayRows::IsDisplayItem(const CMOPFL_AnalyseModule& module)
{
    return module.m_bDisplay && module.m_nColumn != 0 && module.m_nRow != 0;
}

void CDisplayRows::ForEachModule(const CMorvexObj* pRoot, const std::function<void(CMOPFL_AnalyseModule&)>& visit)
{
    if (pRoot == nullptr)
        return;
    bool bTaken = false;
    int nLastGroup = 0;
    WalkModuleLists(pRoot, bTaken, nLastGroup, visit);
}

std::vector<CMOPFL_AnalyseModule*> CDisplayRows::CollectItems(const CMorvexObj* pRoot)
{
    std::vector<CMOPFL_AnalyseModule*> items;
    ForEachModule(pRoot, [&items](CMOPFL_AnalyseModule& module) {
        // Once the limit is reached the walk goes on but adds nothing, so tree order decides which
        // items are kept.
        if (items.size() < kMaxItems && IsDisplayItem(module) &&
            std::find(items.begin(), items.end(), &module) == items.end())
            items.push_back(&module);
    });
    return items;
}

void CDisplayRows::Fill(const CMorvexObj* pRoot)
{
    m_rows.clear();
    m_rects.clear();
    // The rows hold what the bar shows: an item past the shown ones would
    // take room in its row for a read-out that is not there.
    for (CMOPFL_AnalyseModule* pModule : CollectItems(pRoot)) {
        CDisplayRow* pRow = FindRow(pModule->m_nRow);
        if (pRow == nullptr) {
            m_rows.push_back(std::make_unique<CDisplayRow>(pModule->m_nRow));
            m_rows.back()->m_items.push_back(pModule);
        } else if (pModule->m_nGroup != 0 || !pRow->HasModuleKey(pModule->m_strModuleType)) {
            pRow->m_items.push_back(pModule);
        }
    }
}

CDisplayRow* CDisplayRows::FindRow(int nRow) const
{
    // Rows stand in the order their first item was met, not sorted by number, hence the linear
    // search.
    for (const auto& pRow : m_rows)
        if (pRow->m_nRow == nRow)
            return pRow.get();
    return nullptr;
}

// Finds one item height that fits all rows, then places the items. With default gaps, one row of
// three items in 800 x 125 gives h = 125 - 10 - 15 = 100 by height, but (800 - 20) / 3 = 260 and
// 260 / 3.5 = 74 by width. Items are then 259 wide, the left offset is 1, the read-outs span 20 to
// 94, and 94 is returned.
int CDisplayRows::Layout(int nLeft, int nTop, int nRight, int nBottom)
{
    m_rects.clear();
    const int n = GetRowCount();
    if (n == 0)
        return 0;
    const int nWidth = nRight - nLeft;
    // The height the rows leave each item, then the narrowest row's width.
    int h = (nBottom - nTop - (n - 1) * m_nVerticalGap - 10) / n - kCaptionHeight;
    for (const auto& pRow : m_rows) {
        const int k = static_cast<int>(pRow->m_items.size());
        // Fill makes a row together with its first item, so k is not zero in this division.
        const int w = (nWidth - (k - 1) * m_nHorizontalGap) / k;
        h = std::min(h, static_cast<int>(std::trunc(w / kAspect)));
    }
    const double dItemWidth = h * kAspect;
    bool bAny = false;
    int nLowest = 0;
    for (const auto& pRow : m_rows) {
        const int k = static_cast<int>(pRow->m_items.size());
        pRow->m_nItemHeight = h;
        pRow->m_nLeftOffset =
            static_cast<int>(std::trunc((nWidth - (dItemWidth * k + (k - 1) * m_nHorizontalGap)) * 0.5));
        // The row number, not the row's place in the list, gives the height.
        const int y = (h + m_nVerticalGap + kCaptionHeight) * (pRow->m_nRow - 1);
        for (const CMOPFL_AnalyseModule* pItem : pRow->m_items) {
            // The column number sets the place, so an unused column stays blank.
            const double x = (dItemWidth + m_nHorizontalGap) * (pItem->m_nColumn - 1) + pRow->m_nLeftOffset;
            const int nItemLeft = static_cast<int>(std::trunc(x));
            const int nItemRight = static_cast<int>(std::trunc(x + dItemWidth));
            Rects& rects = m_rects[pItem];
            rects.caption.SetRect(nItemLeft, y + 5, nItemRight, y + 5 + kCaptionHeight);
            rects.value.SetRect(nItemLeft, y + 5 + kCaptionHeight, nItemRight, y + 5 + kCaptionHeight + h);
            nLowest = bAny ? std::max(nLowest, rects.value.bottom) : rects.value.bottom;
            bAny = true;
        }
    }
    // The result is capped at the height given, even where a high row number puts an item below
    // it.
    return std::min(nBottom - nTop, nLowest);
}

bool CDisplayRows::GetItemRects(const CMOPFL_AnalyseModule* pModule, CRect& rcCaption, CRect& rcValue) const
{
    const auto it = m_rects.find(pModule);
    if (it == m_rects.end()) {
        rcCaption.SetRect(-1, -1, -1, -1);
        rcValue.SetRect(-1, -1, -1, -1);
        return false;
    }
    rcCaption = it->second.caption;
    rcValue = it->second.value;
    return true;
}
