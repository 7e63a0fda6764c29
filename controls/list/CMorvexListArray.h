#pragma once
// The items of the dashboard list, owned, with the widest measured item
// and the height of all rows together (count x pitch - spacing).

#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CListItem;
class CListLayoutParams;

class CMorvexListArray {
public:
    CMorvexListArray();
    virtual ~CMorvexListArray();
    CMorvexListArray(const CMorvexListArray&) = delete;
    CMorvexListArray& operator=(const CMorvexListArray&) = delete;

    void SetLayout(CListLayoutParams* pLayout) { m_pLayout = pLayout; }
    // Takes the item, measures it; answers its index.
    int Add(CListItem* pItem);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Null outside 0..count-1.
    CListItem* GetItem(int nIndex) const;
    // Measures every item again and the totals with them.
    void RemeasureAll();
    // The totals from the items' last measurement and the layout's pitch.
    void UpdateTotals();
    float GetWidest() const { return m_fWidest; }
    float GetTotalHeight() const { return m_fTotalHeight; }

private:
    std::vector<std::unique_ptr<CListItem>> m_items;
    float m_fWidest = 0.0f;
    float m_fTotalHeight = 0.0f;
    CListLayoutParams* m_pLayout = nullptr;
};
