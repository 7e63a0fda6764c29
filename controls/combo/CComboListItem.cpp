#include "controls/combo/CComboListItem.h"

#include <algorithm>

CComboListItem::CComboListItem(const CString& text, Gdiplus::Bitmap* pImage, int nValue)
    : m_strText(text)
    , m_pImage(pImage)
    , m_nValue(nValue)
{
}

CComboListItem::~CComboListItem() = default;

ComboContentPlaces PlaceComboContent(const Gdiplus::PointF& origin, const Gdiplus::SizeF& textExtent, bool bImage,
                                     int nImageWidth, int nImageHeight, float fGap)
{
    ComboContentPlaces places;
    places.text = origin;
    if (!bImage)
        return places;
    const float fImageWidth = static_cast<float>(nImageWidth);
    const float fImageHeight = static_cast<float>(nImageHeight);
    places.image = Gdiplus::RectF(origin.X, origin.Y, fImageWidth, fImageHeight);
    places.text.X = origin.X + fImageWidth + fGap;
    if (fImageHeight <= textExtent.Height)
        places.image.Y = origin.Y + (textExtent.Height - fImageHeight) / 2.0f;
    else
        places.text.Y = origin.Y + (fImageHeight - textExtent.Height) / 2.0f;
    return places;
}

Gdiplus::SizeF ComboContentSize(const Gdiplus::SizeF& textExtent, bool bImage, int nImageWidth, int nImageHeight,
                                float fGap)
{
    Gdiplus::SizeF size = textExtent;
    if (bImage) {
        size.Width += fGap + static_cast<float>(nImageWidth);
        size.Height = std::max(size.Height, static_cast<float>(nImageHeight));
    }
    return size;
}
