#pragma once
// One entry of the dashboard list: a text and/or a picture, the caller's
// value and its selected flag, with the size the list measured and the
// places its layout gave it (list coordinates, before the draw offset).

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CListItem {
public:
    // The item owns the picture from here on (null: none).
    CListItem(const CString& text, Gdiplus::Bitmap* pPicture, int nValue, BOOL bSelected);
    virtual ~CListItem();
    CListItem(const CListItem&) = delete;
    CListItem& operator=(const CListItem&) = delete;

    Gdiplus::Bitmap* GetPicture() const { return m_pPicture.get(); }

    CString m_strText;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    int m_nValue = 0;
    BOOL m_bSelected = FALSE;

    // The text's measured size (the picture's pixels without a text), and
    // the box around it with frame, padding and indent.
    float m_fContentWidth = 0.0f;
    float m_fContentHeight = 0.0f;
    float m_fOuterWidth = 0.0f;
    float m_fOuterHeight = 0.0f;

    Gdiplus::RectF m_rcItem{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcPicture{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcText{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCaret{0.0f, 0.0f, 0.0f, 0.0f};
};
