/*
 * Draws a button from bitmap resources. Both LoadBitmaps forms empty the four image slots and
 * refill them, DrawItem asks BitmapForState which slot fits the control's state, and an empty slot
 * leads back to the up image. Without an up image nothing is painted and SizeToContent leaves the
 * size alone. AutoLoad joins the steps for a dialog control: attach, load by caption, resize.
 */
#include "platform/afx/CBitmapButton.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

void CBitmapButton::DeleteBitmaps()
{
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel, UINT nIDBitmapResourceFocus,
                                UINT nIDBitmapResourceDisabled)
{
    DeleteBitmaps();
    // Without the up image there is nothing to fall back to, so loading stops here with all slots
    // empty.
    if (!m_bitmap.LoadBitmap(nIDBitmapResource))
        return FALSE;
    BOOL all = TRUE;
    // A down image that was asked for and fails makes the result FALSE, yet the images that did
    // load stay in use.
    if (nIDBitmapResourceSel != 0 && !m_bitmapSel.LoadBitmap(nIDBitmapResourceSel))
        all = FALSE;
    // The focus and disabled images are optional extras.
    if (nIDBitmapResourceFocus != 0)
        m_bitmapFocus.LoadBitmap(nIDBitmapResourceFocus);
    if (nIDBitmapResourceDisabled != 0)
        m_bitmapDisabled.LoadBitmap(nIDBitmapResourceDisabled);
    return all;
}

BOOL CBitmapButton::LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel,
                                LPCTSTR lpszBitmapResourceFocus, LPCTSTR lpszBitmapResourceDisabled)
{
    DeleteBitmaps();
    if (lpszBitmapResource == nullptr || !m_bitmap.LoadBitmap(lpszBitmapResource))
        return FALSE;
    BOOL all = TRUE;
    if (lpszBitmapResourceSel != nullptr && !m_bitmapSel.LoadBitmap(lpszBitmapResourceSel))
        all = FALSE;
    if (lpszBitmapResourceFocus != nullptr)
        m_bitmapFocus.LoadBitmap(lpszBitmapResourceFocus);
    if (lpszBitmapResourceDisabled != nullptr)
        m_bitmapDisabled.LoadBitmap(lpszBitmapResourceDisabled);
    return all;
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent)
{
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    CString name;
    GetWindowText(name);
    // A caption of OK looks for OKU, OKD, OKF and OKX. A missing OKU or OKD ends here with the
    // button already subclassed but not resized.
    if (!LoadBitmaps(name + "U", name + "D", name + "F", name + "X"))
        return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    BITMAP bm{};
    if (m_bitmap.GetSafeHandle() == nullptr || m_bitmap.GetBitmap(&bm) == 0)
        return;
    SetWindowPos(nullptr, -1, -1, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CBitmap* CBitmapButton::BitmapForState(UINT itemState)
{
    // Pressed wins over focused, focused over disabled, as the states rank.
    if ((itemState & ODS_SELECTED) != 0 && m_bitmapSel.GetSafeHandle() != nullptr)
        return &m_bitmapSel;
    if ((itemState & ODS_FOCUS) != 0 && m_bitmapFocus.GetSafeHandle() != nullptr)
        return &m_bitmapFocus;
    if ((itemState & ODS_DISABLED) != 0 && m_bitmapDisabled.GetSafeHandle() != nullptr)
        return &m_bitmapDisabled;
    return &m_bitmap;
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || m_bitmap.GetSafeHandle() == nullptr)
        return;
    CBitmap* pBitmap = BitmapForState(lpDIS->itemState);

    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    const CRect rect(lpDIS->rcItem);
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memDC, 0, 0, SRCCOPY);
    // Takes the member bitmap out of the DC again, as a bitmap can be selected into only one DC at
    // a time.
    memDC.SelectObject(pOld);
}
