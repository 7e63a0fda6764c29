/*
 * Builds a list entry that takes over its picture and frees it.
 */
#include "controls/dashgrid/CGCListItem.h"

CGCListItem::CGCListItem(const CString& text, Gdiplus::Bitmap* pPicture, int nValue)
    : m_strText(text)
    , m_pPicture(pPicture)
    , m_nValue(nValue)
{
}

CGCListItem::~CGCListItem() = default;
