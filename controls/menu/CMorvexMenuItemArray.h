#pragma once
// The items of a menu in display order, with the two sums the layout
// needs: the widest item and the height of all items with the spacing
// between neighbours. Every add measures the new item at once. The array
// owns its items.

#include "platform/base/WinTypes.h"

#include <vector>

class CMenuLayoutParams;
class CMorvexMenuItem;
class CWnd;

class CMorvexMenuItemArray {
public:
    CMorvexMenuItemArray() = default;
    virtual ~CMorvexMenuItemArray();
    CMorvexMenuItemArray(const CMorvexMenuItemArray&) = delete;
    CMorvexMenuItemArray& operator=(const CMorvexMenuItemArray&) = delete;

    // The menu's window (its graphics measures) and layout.
    void Attach(CWnd* pWnd, CMenuLayoutParams* pLayout);

    // Takes the item; an index outside 0..count appends.
    CMorvexMenuItem* Insert(CMorvexMenuItem* pItem, int nIndex = -1);
    void RemoveAll();
    // Deletes the item at the index; FALSE outside the array.
    BOOL RemoveAt(int nIndex);
    // Raises the framework's invalid-argument error outside the array.
    CMorvexMenuItem* GetAt(int nIndex) const;
    int GetCount() const { return m_nCount; }
    // Every item again, then the sums.
    void MeasureAll();

    float GetWidestWidth() const { return m_fWidestWidth; }
    float GetTotalHeight() const { return m_fTotalHeight; }

private:
    void Measure(CMorvexMenuItem& item) const;
    void UpdateSums();

    std::vector<CMorvexMenuItem*> m_items;
    int m_nCount = 0;
    float m_fWidestWidth = 0.0f;
    float m_fTotalHeight = 0.0f;
    CWnd* m_pWnd = nullptr;
    CMenuLayoutParams* m_pLayout = nullptr;
};
