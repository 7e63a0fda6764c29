/*
 * Stretches the player's shown frame over the client area, or fills it black while there is none.
 * A posted frame message makes the player take the new frame on the GUI thread, and painting reads
 * whatever the player then holds.
 */
#include "platform/media/CMediaVideoWindow.h"

#include "platform/afx/CPaintDC.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/media/CMediaPlayer.h"

BEGIN_MESSAGE_MAP(CMediaVideoWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_MEDIA_FRAME, &CMediaVideoWindow::OnFrame)
END_MESSAGE_MAP()

CMediaVideoWindow::~CMediaVideoWindow()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CMediaVideoWindow::CreateIn(CWnd* pOwner)
{
    static const LPCTSTR s_lpszClass = AfxRegisterWndClass(0);
    return CreateEx(0, s_lpszClass, "", WS_CHILD, RECT{0, 0, 0, 0}, pOwner, 0);
}

// OnPaint covers the whole client area, so erasing first would only cause flicker.
BOOL CMediaVideoWindow::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CMediaVideoWindow::OnFrame(WPARAM, LPARAM)
{
    m_player.TakePresentedFrame();
    return 0;
}

void CMediaVideoWindow::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    const morvex::media::VideoFrame* pFrame = m_player.GetShownFrame();
    if (pFrame == nullptr || pFrame->nWidth <= 0 || pFrame->nHeight <= 0) {
        dc.FillSolidRect(&rect, RGB(0, 0, 0));
        return;
    }
    // Wraps the frame's pixels without copying them: the frame must stay unchanged until DrawImage
    // returns.
    Gdiplus::Bitmap bitmap(pFrame->nWidth, pFrame->nHeight, pFrame->nWidth * 4, Gdiplus::PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pFrame->pixels.data())));
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
    graphics.DrawImage(&bitmap, Gdiplus::Rect(0, 0, rect.Width(), rect.Height()));
}
