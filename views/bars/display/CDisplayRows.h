#pragma once
// The rows of the display bar: the analysis modules of a file that are
// marked for the display (display flag, row and column set), grouped by
// their row number, and the rectangles of their captions and read-outs.
// Every read-out is 3.5 times as wide as it is high, with its 15-pixel
// caption above it; a row is centred across the bar.

#include "platform/base/CString.h"
#include "platform/gdi/CRect.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMorvexObj;
class CMOPFL_AnalyseModule;

class CDisplayRow {
public:
    explicit CDisplayRow(int nRow) : m_nRow(nRow) {}

    // Whether an item of the row has the module key (letter case aside).
    bool HasModuleKey(const CString& strKey) const;

    int m_nRow;
    int m_nLeftOffset = 0;
    int m_nItemHeight = 0;
    std::vector<CMOPFL_AnalyseModule*> m_items;   // not owned
};

class CDisplayRows {
public:
    static constexpr double kAspect = 3.5;
    static constexpr int kCaptionHeight = 15;
    // At most this many display items are shown.
    static constexpr std::size_t kMaxItems = 40;

    CDisplayRows() = default;
    CDisplayRows(const CDisplayRows&) = delete;
    CDisplayRows& operator=(const CDisplayRows&) = delete;

    // Marked for the display: display flag, row and column all set.
    static bool IsDisplayItem(const CMOPFL_AnalyseModule& module);
    // Every analysis module of the file's module lists in tree order; of
    // lists of one group in a row only the first counts.
    static void ForEachModule(const CMorvexObj* pRoot, const std::function<void(CMOPFL_AnalyseModule&)>& visit);
    // The first kMaxItems display items, each once.
    static std::vector<CMOPFL_AnalyseModule*> CollectItems(const CMorvexObj* pRoot);

    // Groups the file's first kMaxItems display items into rows. In a row
    // an item of group 0 whose module key the row already holds is left
    // out; items of other groups are always taken.
    void Fill(const CMorvexObj* pRoot);
    CDisplayRow* FindRow(int nRow) const;
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    CDisplayRow* GetRow(int nIndex) const { return m_rows[static_cast<std::size_t>(nIndex)].get(); }

    // Item heights, left offsets and the items' rectangles in the client
    // rectangle; the height the rows take (0 without rows).
    int Layout(int nLeft, int nTop, int nRight, int nBottom);
    // The rectangles of a laid-out item; FALSE, with both at -1, for a
    // module the layout left out.
    bool GetItemRects(const CMOPFL_AnalyseModule* pModule, CRect& rcCaption, CRect& rcValue) const;

    int m_nHorizontalGap = 10;
    int m_nVerticalGap = 5;

private:
    std::vector<std::unique_ptr<CDisplayRow>> m_rows;
    struct Rects {
        CRect caption;
        CRect value;
    };
    std::map<const CMOPFL_AnalyseModule*, Rects> m_rects;
};
