#include "controls/combo/CMorvexComboListArray.h"

#include "controls/combo/CComboListItem.h"
#include "controls/combo/CComboListLayoutParams.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

CMorvexComboListArray::CMorvexComboListArray() = default;

CMorvexComboListArray::~CMorvexComboListArray() = default;

void CMorvexComboListArray::Attach(CWnd* pWnd, const CMOMVX_ControlStyle* pStyle, CComboListLayoutParams* pLayout)
{
    m_pWnd = pWnd;
    m_pStyle = pStyle;
    m_pLayout = pLayout;
}

CComboListItem* CMorvexComboListArray::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(nIndex)].get();
}

void CMorvexComboListArray::MeasureItem(int nIndex)
{
    CComboListItem* pItem = GetItem(nIndex);
    if (pItem == nullptr || m_pLayout == nullptr)
        return;
    const CComboListLayoutParams& layout = *m_pLayout;
    const SizeF text = pItem->m_strText.IsEmpty() || layout.m_pFont == nullptr
                           ? SizeF(0.0f, 0.0f)
                           : MeasureText(layout.GetMeasure(), pItem->m_strText, *layout.m_pFont);
    pItem->m_textExtent = text;
    Bitmap* pImage = pItem->GetImage();
    pItem->m_contentSize =
        ComboContentSize(text, pImage != nullptr, layout.m_nImageWidth, layout.m_nImageHeight, layout.m_fImageGap);
    if (pImage != nullptr)
        pItem->m_imagePixels =
            SizeF(static_cast<float>(pImage->GetWidth()), static_cast<float>(pImage->GetHeight()));
    const float fAround = layout.m_fItemPadding + layout.m_fItemFrameWidth;
    pItem->m_itemSize = SizeF(std::ceil(pItem->m_contentSize.Width + 2.0f * (fAround + layout.m_fTextIndent)),
                              std::ceil(pItem->m_contentSize.Height + 2.0f * fAround));
}

void CMorvexComboListArray::MeasureAll()
{
    m_fWidest = 0.0f;
    m_fTotalHeight = 0.0f;
    const float fSpacing = m_pLayout != nullptr ? m_pLayout->m_fItemSpacing : 0.0f;
    for (int i = 0; i < GetCount(); ++i) {
        MeasureItem(i);
        const CComboListItem& item = *m_items[static_cast<size_t>(i)];
        m_fWidest = std::max(m_fWidest, item.m_itemSize.Width);
        m_fTotalHeight += std::ceil(fSpacing + item.m_itemSize.Height);
    }
    if (!m_items.empty())
        m_fTotalHeight -= fSpacing;
}

int CMorvexComboListArray::AddItem(CComboListItem* pItem)
{
    if (pItem == nullptr)
        return -1;
    m_items.emplace_back(pItem);
    const int nIndex = GetCount() - 1;
    MeasureItem(nIndex);
    const float fSpacing = m_pLayout != nullptr ? m_pLayout->m_fItemSpacing : 0.0f;
    m_fWidest = std::max(m_fWidest, pItem->m_itemSize.Width);
    m_fTotalHeight += nIndex == 0 ? std::ceil(pItem->m_itemSize.Height)
                                  : std::ceil(pItem->m_itemSize.Height + fSpacing);
    if (m_pLayout != nullptr)
        m_pLayout->LayoutAreas();
    return nIndex;
}

void CMorvexComboListArray::RemoveAll()
{
    m_items.clear();
    m_fWidest = 0.0f;
    m_fTotalHeight = 0.0f;
    if (m_pLayout != nullptr)
        m_pLayout->LayoutAreas();
}
