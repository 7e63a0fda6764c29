#pragma once
// One entry of a grid cell's drop-down list: a text, an optional picture
// before it and the caller's value, with its measured sizes and the
// places the list's layout gave it.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CGCListItem {
public:
    // The item owns the picture from here on (null: none).
    CGCListItem(const CString& text, Gdiplus::Bitmap* pPicture, int nValue);
    virtual ~CGCListItem();
    CGCListItem(const CGCListItem&) = delete;
    CGCListItem& operator=(const CGCListItem&) = delete;

    Gdiplus::Bitmap* GetPicture() const { return m_pPicture.get(); }

    CString m_strText;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    int m_nValue = 0;
    Gdiplus::SizeF m_contentSize{0.0f, 0.0f};
    Gdiplus::SizeF m_outerSize{0.0f, 0.0f};
    Gdiplus::SizeF m_pictureSize{0.0f, 0.0f};
    Gdiplus::SizeF m_textSize{0.0f, 0.0f};
    Gdiplus::RectF m_rcItem{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcInner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcPicture{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcText{0.0f, 0.0f, 0.0f, 0.0f};
    RECT m_rcHit{0, 0, 0, 0};
};
