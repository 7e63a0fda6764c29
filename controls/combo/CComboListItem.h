#pragma once
// One entry of the combo box's drop-down list: a text, an optional picture
// before it and the caller's value, with the sizes the list measured and
// the places its layout gave it (list coordinates, before the draw offset).

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CComboListItem {
public:
    // The item owns the picture from here on (null: none).
    CComboListItem(const CString& text, Gdiplus::Bitmap* pImage, int nValue);
    virtual ~CComboListItem();
    CComboListItem(const CComboListItem&) = delete;
    CComboListItem& operator=(const CComboListItem&) = delete;

    Gdiplus::Bitmap* GetImage() const { return m_pImage.get(); }

    CString m_strText;
    std::unique_ptr<Gdiplus::Bitmap> m_pImage;
    int m_nValue = 0;

    // Measured: the text extent widened by the picture, the whole item
    // with its padding and frame, and the picture's own pixels.
    Gdiplus::SizeF m_contentSize{0.0f, 0.0f};
    Gdiplus::SizeF m_itemSize{0.0f, 0.0f};
    Gdiplus::SizeF m_imagePixels{0.0f, 0.0f};

    // Placed by the list's layout.
    Gdiplus::RectF m_rcItem{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcInner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::PointF m_contentOrigin{0.0f, 0.0f};
    Gdiplus::SizeF m_placedContentSize{0.0f, 0.0f};
    Gdiplus::PointF m_textOrigin{0.0f, 0.0f};
    Gdiplus::SizeF m_textExtent{0.0f, 0.0f};
    Gdiplus::RectF m_rcImage{0.0f, 0.0f, 0.0f, 0.0f};
};

// Where the text and the picture of an item's content go: the picture at
// the content origin, the text after it and the gap, the lower of the two
// centred on the higher. Without a picture the text starts at the origin.
struct ComboContentPlaces {
    Gdiplus::PointF text{0.0f, 0.0f};
    Gdiplus::RectF image{0.0f, 0.0f, 0.0f, 0.0f};
};
ComboContentPlaces PlaceComboContent(const Gdiplus::PointF& origin, const Gdiplus::SizeF& textExtent, bool bImage,
                                     int nImageWidth, int nImageHeight, float fGap);
// The content's size: the text extent, widened by the gap and picture and
// as high as the higher of the two when there is a picture.
Gdiplus::SizeF ComboContentSize(const Gdiplus::SizeF& textExtent, bool bImage, int nImageWidth, int nImageHeight,
                                float fGap);
