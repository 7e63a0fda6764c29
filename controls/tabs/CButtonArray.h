#pragma once
// The dashboard tab strip's tabs (CTabButton) and the rectangle the layout
// gives each, both owned.

#include "controls/tabs/CTabButton.h"

#include <memory>
#include <vector>

class CButtonArray {
public:
    CButtonArray();
    virtual ~CButtonArray();
    CButtonArray(const CButtonArray&) = delete;
    CButtonArray& operator=(const CButtonArray&) = delete;

    void Add(CTabButton* pTab);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_tabs.size()); }
    CTabButton* GetTab(int nIndex) const;
    RECT& RectAt(int nIndex) { return m_rects[static_cast<size_t>(nIndex)]; }

private:
    std::vector<std::unique_ptr<CTabButton>> m_tabs;
    std::vector<RECT> m_rects;
};
