#pragma once
// The items of a grid cell's drop-down list, in order and owned, with the
// widest outer width and the height of all of them as running totals.

#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CGCListItem;
class CGCListLayoutParams;
class CGridLayoutParams;

class CMorvexGCListArray {
public:
    CMorvexGCListArray();
    virtual ~CMorvexGCListArray();
    CMorvexGCListArray(const CMorvexGCListArray&) = delete;
    CMorvexGCListArray& operator=(const CMorvexGCListArray&) = delete;

    // The list's layout and the grid's (sizes and font); neither owned.
    void Attach(CGCListLayoutParams* pLayout, const CGridLayoutParams* pGridLayout);

    // Takes the item (null is refused with -1), measures it, lays the list
    // out again and answers its index.
    int AddItem(CGCListItem* pItem);
    void MeasureItem(CGCListItem& item) const;
    void RemeasureAll();

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Null outside the items.
    CGCListItem* GetItem(int nIndex) const;
    float GetWidest() const { return m_fWidest; }
    float GetTotalHeight() const { return m_fTotalHeight; }

private:
    std::vector<std::unique_ptr<CGCListItem>> m_items;
    float m_fWidest = 0.0f;
    float m_fTotalHeight = 0.0f;
    CGCListLayoutParams* m_pLayout = nullptr;
    const CGridLayoutParams* m_pGridLayout = nullptr;
};
