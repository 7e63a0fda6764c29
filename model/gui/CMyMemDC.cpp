#include "model/gui/CMyMemDC.h"

CMyMemDC::CMyMemDC(CDC* pDC, const CRect* pRect, BOOL bCopyBackground)
{
    if (pDC != nullptr)
        Init(pDC, pRect, bCopyBackground);
}

void CMyMemDC::Init(CDC* pDC, const CRect* pRect, BOOL bCopyBackground)
{
    if (pDC == nullptr || m_bValid)
        return;
    m_bValid = TRUE;
    m_pDC = pDC;
    m_bMemDC = pDC->IsPrinting() ? FALSE : TRUE;
    m_bPrinting = pDC->IsPrinting();

    if (pRect != nullptr)
        m_rect = *pRect;
    else
        pDC->GetClipBox(&m_rect);

    if (m_bMemDC) {
        CreateCompatibleDC(pDC);
        // The bitmap is sized in device pixels; the buffer then takes the
        // target's scaling, with its origin at the rectangle's corner.
        pDC->LPtoDP(&m_rect);
        m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height());
        m_pOldBitmap = SelectObject(&m_bitmap);
        SetMapMode(pDC->GetMapMode());
        SetWindowExt(pDC->GetWindowExt());
        SetViewportExt(pDC->GetViewportExt());
        pDC->DPtoLP(&m_rect);
        SetWindowOrg(m_rect.left, m_rect.top);
    } else {
        // Borrowed: the destructor hands them back untouched.
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
    }

    if (bCopyBackground) {
        SetBkMode(TRANSPARENT);
        // On a printer the buffer is the page itself: nothing to copy.
        if (m_bMemDC)
            BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), pDC, m_rect.left, m_rect.top, SRCCOPY);
    } else {
        SetBkMode(OPAQUE);
        FillSolidRect(&m_rect, pDC->GetBkColor());
    }
}

CMyMemDC::~CMyMemDC()
{
    if (m_bValid) {
        if (m_bMemDC) {
            m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                          SRCCOPY);
            if (m_pOldBitmap != nullptr)
                SelectObject(m_pOldBitmap);
        } else {
            m_hDC = nullptr;
            m_hAttribDC = nullptr;
        }
    }
    m_bitmap.DeleteObject();
    if (m_hDC != nullptr)
        DeleteDC();
}
