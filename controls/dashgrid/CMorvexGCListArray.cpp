/*
 * Keeps a drop-down list's items in the order they were added, measures each from its text and
 * picture, and carries the widest outer width and the stacked height as running totals. Attach has
 * to come before AddItem for the sizes to mean anything, since MeasureItem leaves an item as it is
 * when there is no grid layout. AddItem extends the totals by one item, while RemeasureAll
 * rebuilds them from zero after the sizes have changed.
 */
#include "controls/dashgrid/CMorvexGCListArray.h"

#include "controls/combo/CComboListItem.h"
#include "controls/dashgrid/CGCListItem.h"
#include "controls/dashgrid/CGCListLayoutParams.h"
#include "controls/dashgrid/CGridLayoutParams.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

CMorvexGCListArray::CMorvexGCListArray() = default;

CMorvexGCListArray::~CMorvexGCListArray() = default;

void CMorvexGCListArray::Attach(CGCListLayoutParams* pLayout, const CGridLayoutParams* pGridLayout)
{
    m_pLayout = pLayout;
    m_pGridLayout = pGridLayout;
}

CGCListItem* CMorvexGCListArray::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(nIndex)].get();
}

void CMorvexGCListArray::MeasureItem(CGCListItem& item) const
{
    const CGridLayoutParams* g = m_pGridLayout;
    if (g == nullptr)
        return;
    const SizeF text = item.m_strText.IsEmpty() || g->m_pListFont == nullptr
                           ? SizeF(0.0f, 0.0f)
                           : MeasureText(g->GetMeasure(), item.m_strText, *g->m_pListFont);
    item.m_textSize = text;
    Bitmap* pPicture = item.GetPicture();
    // Measured afresh from the text every time: a picture-only item never
    // grows by its slot twice.
    item.m_contentSize = ComboContentSize(text, pPicture != nullptr, g->m_nListPictureWidth, g->m_nListPictureHeight,
                                          g->m_fListPictureGap);
    if (pPicture != nullptr)
        item.m_pictureSize = SizeF(static_cast<float>(pPicture->GetWidth()), static_cast<float>(pPicture->GetHeight()));
    // The indent widens both sides but adds no height: with padding 2, frame 1 and indent 3, a
    // content of 40 by 16 becomes 40 + 2 * 6 = 52 wide and 16 + 2 * 3 = 22 high.
    const float fAround = g->m_fListItemPadding + g->m_fListItemFrameWidth;
    item.m_outerSize = SizeF(std::ceil(item.m_contentSize.Width + 2.0f * (fAround + g->m_fListItemIndent)),
                             std::ceil(item.m_contentSize.Height + 2.0f * fAround));
}

int CMorvexGCListArray::AddItem(CGCListItem* pItem)
{
    if (pItem == nullptr)
        return -1;
    m_items.emplace_back(pItem);
    MeasureItem(*pItem);
    m_fWidest = std::max(m_fWidest, pItem->m_outerSize.Width);
    m_fTotalHeight += pItem->m_outerSize.Height;
    // Spacing lies between items, so the first one adds none: three items 20 high with spacing 2
    // total 20 + 22 + 22 = 64.
    if (GetCount() > 1 && m_pGridLayout != nullptr)
        m_fTotalHeight += m_pGridLayout->m_fListItemSpacing;
    if (m_pLayout != nullptr)
        m_pLayout->Recalculate();
    return GetCount() - 1;
}

void CMorvexGCListArray::RemeasureAll()
{
    m_fWidest = 0.0f;
    m_fTotalHeight = 0.0f;
    const float fSpacing = m_pGridLayout != nullptr ? m_pGridLayout->m_fListItemSpacing : 0.0f;
    for (size_t i = 0; i < m_items.size(); ++i) {
        CGCListItem& item = *m_items[i];
        MeasureItem(item);
        m_fWidest = std::max(m_fWidest, item.m_outerSize.Width);
        m_fTotalHeight += item.m_outerSize.Height;
        if (i + 1 < m_items.size())
            m_fTotalHeight += fSpacing;
    }
}
