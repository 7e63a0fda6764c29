#pragma once
// The grid's sheet tab bar: labelled tabs, each with an id, drawn by the
// grid at its bottom left beside the horizontal scroll bar.

#include "platform/base/CString.h"
#include "platform/gdi/CRect.h"

#include <vector>

class CDC;
class CFont;

class CUGTab {
public:
    struct Tab {
        CString label;
        long id;
    };

    int Add(const CString& label, long id);
    int Delete(long id);
    void DeleteAll() { m_tabs.clear(); }
    int ChangeLabel(long id, const CString& label);
    int GetCount() const { return static_cast<int>(m_tabs.size()); }
    const Tab& At(int index) const { return m_tabs[static_cast<size_t>(index)]; }
    // The id of the tab at index; -1 outside.
    long IdAt(int index) const;
    int IndexOf(long id) const;
    void SetCurrent(long id) { m_current = id; }
    long GetCurrent() const { return m_current; }
    // The bar's width beside the scroll bar.
    void SetWidth(int width) { m_width = width; }
    int GetWidth() const { return m_width; }

    // The tabs laid out in the bar: each tab as wide as its label needs.
    std::vector<CRect> TabRects(CDC* dc, CFont* font, const CRect& bar) const;
    void Draw(CDC* dc, CFont* font, const CRect& bar) const;
    // The id of the tab under the point, -1 for none.
    long HitTest(CDC* dc, CFont* font, const CRect& bar, CPoint point) const;

private:
    std::vector<Tab> m_tabs;
    long m_current = -1;
    int m_width = 200;
};
