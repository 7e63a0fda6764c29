/*
 * Stores the caller's values in a new entry, measured and placed later.
 */
#include "controls/list/CListItem.h"

CListItem::CListItem(const CString& text, Gdiplus::Bitmap* pPicture, int nValue, BOOL bSelected)
    : m_strText(text)
    , m_pPicture(pPicture)
    , m_nValue(nValue)
    , m_bSelected(bSelected)
{
}

CListItem::~CListItem() = default;
