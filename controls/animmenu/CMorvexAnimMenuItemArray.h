#pragma once
// The animated menu's items in list order (owned), with the widest
// measured width and the total height of the column: the items' heights
// plus one item gap between each two of them.

#include "controls/animmenu/CMorvexAnimMenuItem.h"

#include <memory>
#include <vector>

class CMOMVX_ControlStyle;
class CAnimMenuLayoutParams;

class CMorvexAnimMenuItemArray {
public:
    CMorvexAnimMenuItemArray() = default;
    virtual ~CMorvexAnimMenuItemArray() = default;
    CMorvexAnimMenuItemArray(const CMorvexAnimMenuItemArray&) = delete;
    CMorvexAnimMenuItemArray& operator=(const CMorvexAnimMenuItemArray&) = delete;

    int GetCount() const { return m_nCount; }
    CMorvexAnimMenuItem* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_nCount ? m_items[static_cast<size_t>(nIndex)].get() : nullptr;
    }
    // Appends, measures, and places every item again.
    CMorvexAnimMenuItem* Add(std::unique_ptr<CMorvexAnimMenuItem> pItem);
    // Measures every item again and sums the column anew.
    void MeasureAll();

    std::vector<std::unique_ptr<CMorvexAnimMenuItem>> m_items;
    int m_nCount = 0;
    float m_fWidest = 0.0f;
    float m_fTotalHeight = 0.0f;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CAnimMenuLayoutParams* m_pLayout = nullptr;
};
