#include "platform/afx/COXImageListBox.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

IMPLEMENT_DYNAMIC(COXImageListBox, CListBox)

BOOL COXImageListBox::InitImageList(int cx, int cy, UINT nFlags)
{
    m_images.DeleteImageList();
    if (cx <= 0 || cy <= 0 || !m_images.Create(cx, cy, nFlags, 0, 4))
        return FALSE;
    m_imageSize = CSize(cx, cy);
    ApplyItemSize();
    return TRUE;
}

void COXImageListBox::ApplyItemSize()
{
    if (GetSafeHwnd() == nullptr || m_imageSize.cx <= 0)
        return;
    SetItemHeight(0, static_cast<UINT>(m_imageSize.cy + 2 * Frame));
    SetColumnWidth(m_imageSize.cx + 2 * Frame);
}

int COXImageListBox::AddImage(UINT nBitmapId, COLORREF crMask)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nBitmapId))
        return -1;
    return AddImage(&bitmap, crMask);
}

int COXImageListBox::AddImage(CBitmap* pBitmap, COLORREF crMask)
{
    if (pBitmap == nullptr || m_images.GetSafeHandle() == nullptr || GetSafeHwnd() == nullptr)
        return -1;
    BITMAP info{};
    if (pBitmap->GetBitmap(&info) == 0)
        return -1;
    // The image list takes images of its own size only: a smaller picture
    // is centred on the mask colour, a larger one cut at the centre.
    CBitmap sized;
    {
        // Both contexts go before the bitmaps are used again.
        CDC source;
        source.CreateCompatibleDC(nullptr);
        CDC target;
        target.CreateCompatibleDC(nullptr);
        sized.CreateCompatibleBitmap(&target, m_imageSize.cx, m_imageSize.cy);
        source.SelectObject(pBitmap);
        target.SelectObject(&sized);
        target.FillSolidRect(0, 0, m_imageSize.cx, m_imageSize.cy, crMask);
        const int x = (m_imageSize.cx - info.bmWidth) / 2;
        const int y = (m_imageSize.cy - info.bmHeight) / 2;
        target.BitBlt(x, y, info.bmWidth, info.bmHeight, &source, 0, 0, SRCCOPY);
    }
    const int nImage = m_images.Add(&sized, crMask);
    if (nImage < 0)
        return -1;
    const int nItem = AddString("");
    if (nItem < 0)
        return -1;
    SetItemData(nItem, static_cast<DWORD_PTR>(nImage));
    return nItem;
}

void COXImageListBox::RemoveAllImages()
{
    if (GetSafeHwnd() != nullptr)
        ResetContent();
    if (m_images.GetSafeHandle() != nullptr)
        m_images.Remove(-1);
}

void COXImageListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_imageSize.cy + 2 * Frame);
    lpMeasureItemStruct->itemWidth = static_cast<UINT>(m_imageSize.cx + 2 * Frame);
}

void COXImageListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const RECT rc = lpDrawItemStruct->rcItem;
    const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const bool bDisabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    pDC->FillSolidRect(&rc, GetSysColor(bSelected && !bDisabled ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (lpDrawItemStruct->itemID == static_cast<UINT>(-1))
        return;
    const int nImage = static_cast<int>(lpDrawItemStruct->itemData);
    const POINT at{rc.left + Frame, rc.top + Frame};
    m_images.Draw(pDC, nImage, at, ILD_TRANSPARENT);
}
