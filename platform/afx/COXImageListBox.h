#pragma once
// A list box of pictures: one owner-drawn item per image, laid out in a
// row of columns (LBS_MULTICOLUMN), each item the image's size plus a
// frame. Smaller pictures are centred on the item's mask colour.

#include "platform/afx/CImageList.h"
#include "platform/afx/CListBox.h"

class COXImageListBox : public CListBox {
    DECLARE_DYNAMIC(COXImageListBox)
public:
    // Space around an image for the selection frame.
    static constexpr int Frame = 2;

    COXImageListBox() = default;
    ~COXImageListBox() override = default;

    // The images' size and ILC_* flags; the list's items take that size.
    BOOL InitImageList(int cx, int cy, UINT nFlags);
    // The bitmap resource as one more item, its crMask colour transparent;
    // the item's index, or -1.
    int AddImage(UINT nBitmapId, COLORREF crMask);
    int AddImage(CBitmap* pBitmap, COLORREF crMask);
    // Drops every item and image.
    void RemoveAllImages();

    CImageList* GetImageList() { return &m_images; }
    CSize GetImageSize() const { return m_imageSize; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

private:
    void ApplyItemSize();

    CImageList m_images;
    CSize m_imageSize{0, 0};
};
