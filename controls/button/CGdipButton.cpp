#include "controls/button/CGdipButton.h"

#include "controls/drawing/ControlDrawing.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CGdipButton, CButton)

BEGIN_MESSAGE_MAP(CGdipButton, CButton)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CGdipButton::CGdipButton() = default;

CGdipButton::~CGdipButton() = default;

BOOL CGdipButton::LoadImage(UINT nResourceId, LPCSTR lpszResourceType)
{
    m_pImage.reset(LoadBitmapFromResource(nResourceId, lpszResourceType));
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return HasImage();
}

void CGdipButton::CoverParent()
{
    CWnd* pParent = GetParent();
    if (GetSafeHwnd() == nullptr || pParent == nullptr)
        return;
    SetButtonStyle(BS_OWNERDRAW, FALSE);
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
    const CRect rect(lpDIS->rcItem);
    Gdiplus::Graphics g(lpDIS->hDC);
    // At its own size the picture is copied pixel for pixel.
    if (static_cast<int>(m_pImage->GetWidth()) == rect.Width() &&
        static_cast<int>(m_pImage->GetHeight()) == rect.Height()) {
        g.DrawImage(m_pImage.get(), static_cast<INT>(rect.left), static_cast<INT>(rect.top));
        return;
    }
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.DrawImage(m_pImage.get(), static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                static_cast<Gdiplus::REAL>(rect.Width()), static_cast<Gdiplus::REAL>(rect.Height()));
}

BOOL CGdipButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
