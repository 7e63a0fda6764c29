/*
 * Keeps the measured size of the text block in step with the list of items, and has the layout
 * place the items again after each Add or RemoveAll. Measure alone does not place them.
 */
#include "controls/static/CMorvexStaticArray.h"

#include "controls/drawing/ControlDrawing.h"
#include "controls/static/CStaticLayoutParams.h"

#include <algorithm>

using namespace Gdiplus;

// Sizes arrive with paddings included. Items of 40 x 15 and 60 x 15 with spacing 4 give a block of
// 60 x 34.
void CMorvexStaticArray::AddToBlock(const SizeF& size, bool bFirst)
{
    m_fBlockWidth = std::max(m_fBlockWidth, size.Width);
    m_fBlockHeight += size.Height;
    if (!bFirst && m_pLayout != nullptr)
        m_fBlockHeight += m_pLayout->m_fItemSpacing;
}

void CMorvexStaticArray::Add(std::unique_ptr<CStaticItem> pItem)
{
    if (!pItem)
        return;
    m_items.push_back(std::move(pItem));
    AddToBlock(MeasureItem(GetCount() - 1), GetCount() == 1);
    if (m_pLayout != nullptr)
        m_pLayout->LayoutText();
}

void CMorvexStaticArray::RemoveAll()
{
    m_items.clear();
    m_fBlockWidth = 0.0f;
    m_fBlockHeight = 0.0f;
    if (m_pLayout != nullptr)
        m_pLayout->LayoutText();
}

void CMorvexStaticArray::Measure()
{
    // AddToBlock only accumulates, so the totals must start from zero.
    m_fBlockWidth = 0.0f;
    m_fBlockHeight = 0.0f;
    for (int i = 0; i < GetCount(); ++i)
        AddToBlock(MeasureItem(i), i == 0);
}

SizeF CMorvexStaticArray::MeasureItem(int nIndex)
{
    CStaticItem& item = GetItem(nIndex);
    // Cleared first, so an empty text or a missing font leaves no old size behind.
    item.m_rect.Width = 0.0f;
    item.m_rect.Height = 0.0f;
    if (item.m_strText.IsEmpty() || m_pLayout == nullptr || m_pLayout->m_pFont == nullptr)
        return SizeF(0.0f, 0.0f);
    const SizeF text = MeasureText(m_pLayout->GetMeasure(), item.m_strText, *m_pLayout->m_pFont);
    item.m_rect.Width = text.Width;
    item.m_rect.Height = text.Height;
    return SizeF(text.Width + 2.0f * m_pLayout->m_fItemPaddingX, text.Height + 2.0f * m_pLayout->m_fItemPaddingY);
}
