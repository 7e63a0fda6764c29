#pragma once
// The lines of a static text: each item is one text (which may hold line
// breaks and is then measured and drawn as one block of lines) with its
// measured size and the place the layout gives it. The list keeps the size
// of the whole block: the widest item with its horizontal paddings, and
// the items' heights with their vertical paddings plus one item spacing
// between each two neighbours. An empty text measures 0, paddings and all.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <vector>

class CStaticLayoutParams;

class CStaticItem {
public:
    explicit CStaticItem(const CString& text) : m_strText(text) {}
    virtual ~CStaticItem() = default;

    CString m_strText;
    // Width and height are the measured text; x and y come from the layout.
    Gdiplus::RectF m_rect;
};

class CMorvexStaticArray {
public:
    CMorvexStaticArray() = default;
    virtual ~CMorvexStaticArray() = default;
    CMorvexStaticArray(const CMorvexStaticArray&) = delete;
    CMorvexStaticArray& operator=(const CMorvexStaticArray&) = delete;

    // The layout measures with its font and paddings and places the items.
    void SetLayout(CStaticLayoutParams* pLayout) { m_pLayout = pLayout; }

    // Appends, measures the item into the block and lays the text out.
    void Add(std::unique_ptr<CStaticItem> pItem);
    // Empties the list (block size 0) and lays the text out.
    void RemoveAll();
    // Measures every item again into a new block size.
    void Measure();
    // Measures the item's text into it; answers its size with its paddings
    // (0 x 0 for an empty text).
    Gdiplus::SizeF MeasureItem(int nIndex);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    // An index outside the list throws std::out_of_range.
    CStaticItem& GetItem(int nIndex) { return *m_items.at(static_cast<size_t>(nIndex)); }
    const CStaticItem& GetItem(int nIndex) const { return *m_items.at(static_cast<size_t>(nIndex)); }
    float GetBlockWidth() const { return m_fBlockWidth; }
    float GetBlockHeight() const { return m_fBlockHeight; }

private:
    void AddToBlock(const Gdiplus::SizeF& size, bool bFirst);

    std::vector<std::unique_ptr<CStaticItem>> m_items;
    float m_fBlockWidth = 0.0f;
    float m_fBlockHeight = 0.0f;
    CStaticLayoutParams* m_pLayout = nullptr;
};
