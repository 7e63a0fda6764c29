/*
 * Paints a button from one or two bitmaps. The first mouse move over it sets the hot flag and asks
 * Windows for a leave message, which clears the flag again. Both changes only invalidate the
 * window; DrawItem reads the flag at the next paint and picks the bitmap.
 */
#include "controls/button/CGdipButton.h"

#include "controls/drawing/ControlDrawing.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"

IMPLEMENT_DYNAMIC(CGdipButton, CButton)

BEGIN_MESSAGE_MAP(CGdipButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CGdipButton::CGdipButton() = default;

CGdipButton::~CGdipButton() = default;

BOOL CGdipButton::LoadImage(UINT nResourceId, LPCSTR lpszResourceType)
{
    // A failed load also drops the former picture, and DrawItem then paints nothing.
    m_pImage.reset(LoadBitmapFromResource(nResourceId, lpszResourceType));
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return HasImage();
}

BOOL CGdipButton::LoadAltImage(UINT nResourceId, LPCSTR lpszResourceType)
{
    m_pAltImage.reset(LoadBitmapFromResource(nResourceId, lpszResourceType));
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return HasAltImage();
}

void CGdipButton::CoverParent()
{
    CWnd* pParent = GetParent();
    if (GetSafeHwnd() == nullptr || pParent == nullptr)
        return;
    SetButtonStyle(BS_OWNERDRAW, FALSE);
    // Being at the bottom of the order does not by itself stop a window from painting over the
    // siblings above it; this style cuts them out of its drawing area.
    ModifyStyle(0, WS_CLIPSIBLINGS);
    CRect client;
    pParent->GetClientRect(&client);
    SetWindowPos(&CWnd::wndBottom, client.left, client.top, client.Width(), client.Height(), SWP_NOACTIVATE);
    EnableWindow(FALSE);
}

void CGdipButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || !m_pImage)
        return;
    const bool bPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    // A press counts without the mouse, as with the space bar. With no alternate picture, the main
    // one serves all states.
    Gdiplus::Bitmap* pImage = (m_bHot || bPressed) && m_pAltImage ? m_pAltImage.get() : m_pImage.get();
    CRect rect(lpDIS->rcItem);
    Gdiplus::Graphics g(lpDIS->hDC);
    if (bPressed) {
        // The picture sinks by a pixel; the strip it leaves keeps the
        // picture's own edge colour rather than what was there before.
        g.DrawImage(pImage, static_cast<INT>(rect.left), static_cast<INT>(rect.top));
        // The shift keeps the rectangle's size, so the size test below comes out the same whether
        // pressed or not.
        rect.OffsetRect(1, 1);
    }
    // At its own size the picture is copied pixel for pixel.
    if (static_cast<int>(pImage->GetWidth()) == rect.Width() && static_cast<int>(pImage->GetHeight()) == rect.Height()) {
        g.DrawImage(pImage, static_cast<INT>(rect.left), static_cast<INT>(rect.top));
        return;
    }
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.DrawImage(pImage, static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                static_cast<Gdiplus::REAL>(rect.Width()), static_cast<Gdiplus::REAL>(rect.Height()));
}

BOOL CGdipButton::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background needs no further erasing.
    return TRUE;
}

void CGdipButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Windows reports the leave once per request, so each new entry must ask again; the flag keeps
    // further moves from repeating it. Without an alternate picture there is nothing to switch and
    // no tracking is started.
    if (!m_bHot && m_pAltImage) {
        m_bHot = TRUE;
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&track);
        Invalidate(FALSE);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CGdipButton::OnMouseLeave()
{
    if (m_bHot) {
        m_bHot = FALSE;
        Invalidate(FALSE);
    }
    CButton::OnMouseLeave();
}
