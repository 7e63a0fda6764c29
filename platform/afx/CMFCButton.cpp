/*
 * Draws an owner-drawn push button with an optional bitmap and its window text. Both SetImage
 * forms end in the handle form, which drops the old bitmaps through ClearImages, stores the new
 * ones with their ownership flag and repaints. SizeToContent and DrawItem join image, gap and text
 * by the same formula, so a change to one layout needs the same change in the other. DrawItem has
 * the face painted first, because DrawFace shrinks the rectangle in which the content is then
 * centred.
 */
#include "platform/afx/CMFCButton.h"

#include "platform/gdi/CDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMFCButton, CButton)

CMFCButton::~CMFCButton()
{
    ClearImages();
}

void CMFCButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // The button type is a number held in the BS_TYPEMASK bits, not a set of flags, so the old
    // type is removed before BS_OWNERDRAW goes in; the two would otherwise mix into another type.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CMFCButton::ClearImages()
{
    // One flag covers both handles: the button deletes both or neither. Handles and flag are reset
    // below, so a second call, such as the destructor's, deletes nothing twice.
    if (m_bAutoDestroy) {
        if (m_hImage != nullptr)
            ::DeleteObject(m_hImage);
        if (m_hImageDisabled != nullptr)
            ::DeleteObject(m_hImageDisabled);
    }
    m_hImage = nullptr;
    m_hImageDisabled = nullptr;
    m_bAutoDestroy = FALSE;
}

BOOL CMFCButton::SetImage(UINT nBitmapResId, UINT nDisabledResId)
{
    CBitmap image;
    if (!image.LoadBitmap(nBitmapResId)) {
        // A failed load also removes the images set earlier, so the button falls back to text
        // alone.
        SetImage(nullptr, FALSE, nullptr);
        return FALSE;
    }
    CBitmap disabled;
    if (nDisabledResId != 0)
        disabled.LoadBitmap(nDisabledResId);
    // Detach takes the handles out of the local CBitmap objects, whose destructors would otherwise
    // delete them on return. TRUE makes the button their owner. A disabled bitmap that was not
    // asked for or did not load arrives as null.
    SetImage(static_cast<HBITMAP>(image.Detach()), TRUE, static_cast<HBITMAP>(disabled.Detach()));
    return TRUE;
}

void CMFCButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapDisabled)
{
    ClearImages();
    m_hImage = hBitmap;
    m_hImageDisabled = hBitmapDisabled;
    m_bAutoDestroy = bAutoDestroy;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

CSize CMFCButton::ImageSize() const
{
    BITMAP bm{};
    if (m_hImage == nullptr || ::GetObject(m_hImage, sizeof(bm), &bm) == 0)
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

CSize CMFCButton::TextSize(CDC& dc) const
{
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        return CSize(0, 0);
    return dc.GetTextExtent(text);
}

CSize CMFCButton::SizeToContent(BOOL bCalcOnly)
{
    CSize text(0, 0);
    if (CDC* pDC = GetDC()) {
        // Text extents depend on the font selected in the DC, so the button's own font goes in
        // before measuring and the old one returns before the release.
        CFont* pOld = pDC->SelectObject(GetFont());
        text = TextSize(*pDC);
        pDC->SelectObject(pOld);
        ReleaseDC(pDC);
    }
    const CSize image = ImageSize();
    // The gap counts only between two things that are both there. A 16x16 image beside 40x13 text
    // gives 16+4+40 = 60 by 16, and 68 by 24 with the margins; with the image on top it is 48 by
    // 41.
    const int gap = image.cx > 0 && text.cx > 0 ? kGap : 0;
    CSize size = m_bTopImage ? CSize(std::max(image.cx, text.cx), image.cy + gap + text.cy)
                             : CSize(image.cx + gap + text.cx, std::max(image.cy, text.cy));
    size.cx += 2 * kMargin;
    size.cy += 2 * kMargin;
    if (!bCalcOnly)
        SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// Paints background and border, and shrinks rect by the border drawn: nothing for the borderless
// style or an unpressed flat button, one pixel when pressed or semi-flat, two for the raised 3-D
// look. The caller lays out its content in what is left.
void CMFCButton::DrawFace(CDC& dc, CRect& rect, UINT state) const
{
    dc.FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));
    const bool pushed = (state & ODS_SELECTED) != 0;
    if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS)
        return;
    if (m_nFlatStyle == BUTTONSTYLE_FLAT && !pushed)
        return;
    if (pushed) {
        dc.Draw3dRect(&rect, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
        rect.DeflateRect(1, 1);
        return;
    }
    if (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT) {
        dc.Draw3dRect(&rect, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW));
        rect.DeflateRect(1, 1);
        return;
    }
    dc.Draw3dRect(&rect, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(&rect, ::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_3DSHADOW));
    rect.DeflateRect(1, 1);
}

void CMFCButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const UINT state = lpDIS->itemState;
    const bool disabled = (state & ODS_DISABLED) != 0;
    const CRect whole(lpDIS->rcItem);
    CRect rect = whole;
    DrawFace(*pDC, rect, state);
    // A pressed button's content moves down and right by one pixel.
    if ((state & ODS_SELECTED) != 0)
        rect.OffsetRect(1, 1);

    CFont* pOldFont = pDC->SelectObject(GetFont());
    CString text;
    GetWindowText(text);
    const CSize textSize = TextSize(*pDC);
    const CSize imageSize = ImageSize();
    const int gap = imageSize.cx > 0 && textSize.cx > 0 ? kGap : 0;
    // The image and the text together, centred in the face.
    const CSize block = m_bTopImage ? CSize(std::max(imageSize.cx, textSize.cx), imageSize.cy + gap + textSize.cy)
                                    : CSize(imageSize.cx + gap + textSize.cx, std::max(imageSize.cy, textSize.cy));
    // With a face from x=2 to 98 and a block 60 wide, left is 2 + (96-60)/2 = 20. A 16-pixel image
    // then stands at 20 and 40-pixel text spans 40 to 80; with the image on the right, the text
    // spans 20 to 60 and the image starts at 64.
    const int left = rect.left + (rect.Width() - block.cx) / 2;
    const int top = rect.top + (rect.Height() - block.cy) / 2;
    CPoint imageAt;
    CRect textRect;
    if (m_bTopImage) {
        imageAt = CPoint(rect.left + (rect.Width() - imageSize.cx) / 2, top);
        textRect = CRect(rect.left, top + imageSize.cy + gap, rect.right, top + block.cy);
    } else if (m_bRightImage) {
        textRect = CRect(left, rect.top, left + textSize.cx, rect.bottom);
        imageAt = CPoint(left + textSize.cx + gap, rect.top + (rect.Height() - imageSize.cy) / 2);
    } else {
        imageAt = CPoint(left, rect.top + (rect.Height() - imageSize.cy) / 2);
        textRect = CRect(left + imageSize.cx + gap, rect.top, left + block.cx, rect.bottom);
    }

    const HBITMAP hImage = disabled && m_hImageDisabled != nullptr ? m_hImageDisabled : m_hImage;
    if (hImage != nullptr) {
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap* pOld = mem.SelectObject(CBitmap::FromHandle(hImage));
        pDC->BitBlt(imageAt.x, imageAt.y, imageSize.cx, imageSize.cy, &mem, 0, 0, SRCCOPY);
        // The bitmap must leave the memory DC before mem is destroyed, since it stays in use for
        // later paints.
        mem.SelectObject(pOld);
    }
    if (!text.IsEmpty()) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        const UINT format = DT_SINGLELINE | DT_VCENTER | (m_bTopImage ? DT_CENTER : DT_LEFT);
        if (m_bTopImage)
            textRect.bottom = textRect.top + textSize.cy;
        pDC->DrawText(text, &textRect, format);
    }
    pDC->SelectObject(pOldFont);

    if (m_bDrawFocus && (state & ODS_FOCUS) != 0) {
        // Taken from the full item rectangle, so the focus frame does not shift with the pressed
        // content.
        CRect focus = whole;
        focus.DeflateRect(3, 3);
        pDC->DrawFocusRect(&focus);
    }
}
