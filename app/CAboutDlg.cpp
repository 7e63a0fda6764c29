/*
 * Shows the about box with three buttons that paint bitmaps themselves and a version line coloured
 * to match the picture. OnInitDialog subclasses a control first and then loads its images, since
 * the later steps need an attached window. After that the button's WindowProc keeps the hover flag
 * and DrawItem picks the bitmap by it. OK ends the dialog, while the web button hands its request
 * to the application object.
 */
#include "app/CAboutDlg.h"

#include "app/CMorvexApp.h"
#include "app/MorvexVersion.h"
#include "platform/gdi/CDC.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "res/resource.h"

BOOL CAboutImageButton::LoadImages(UINT nNormal, UINT nHot)
{
    // A CBitmap must be empty before it loads again, so the old handles go first and LoadImages
    // can be repeated.
    m_normal.DeleteObject();
    m_hot.DeleteObject();
    // The normal image alone decides the result; if the hot one fails, DrawItem falls back to the
    // normal one.
    const BOOL bLoaded = m_normal.LoadBitmap(nNormal);
    if (nHot != 0)
        m_hot.LoadBitmap(nHot);
    return bLoaded;
}

void CAboutImageButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    CBitmap* pBitmap = m_bHot && m_hot.GetSafeHandle() != nullptr ? &m_hot : &m_normal;
    if (pBitmap->GetSafeHandle() == nullptr)
        return;
    BITMAP info {};
    pBitmap->GetBitmap(&info);
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    const CRect rect(lpDIS->rcItem);
    pDC->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memDC, 0, 0, info.bmWidth, info.bmHeight,
                    SRCCOPY);
    // A bitmap can be selected into only one device context at a time, so it is released here for
    // the next paint.
    memDC.SelectObject(pOld);
}

LRESULT CAboutImageButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Leave tracking ends after one WM_MOUSELEAVE. Testing the flag arms it once per entry instead
    // of on each mouse move.
    if (message == WM_MOUSEMOVE && !m_bHot) {
        m_bHot = TRUE;
        TRACKMOUSEEVENT track {};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        ::TrackMouseEvent(&track);
        Invalidate(FALSE);
    } else if (message == WM_MOUSELEAVE && m_bHot) {
        m_bHot = FALSE;
        Invalidate(FALSE);
    }
    return CButton::WindowProc(message, wParam, lParam);
}

namespace {

// The plain background of the about picture and the light text on it.
constexpr COLORREF kPictureNavy = RGB(27, 45, 70);
constexpr COLORREF kVersionInk = RGB(220, 226, 235);

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_ABOUT_OK, &CAboutDlg::OnOkButton)
    ON_BN_CLICKED(IDC_ABOUT_WEB, &CAboutDlg::OnWebPage)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg()
    : CDialog(IDD_ABOUTBOX)
{
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    struct ImageButton {
        CAboutImageButton* pButton;
        UINT nId;
        UINT nNormal;
        UINT nHot;
    };
    const ImageButton buttons[] = {
        {&m_picture, IDC_ABOUT_PICTURE, IDB_ABOUT_BACKGROUND, 0},
        {&m_ok, IDC_ABOUT_OK, IDB_ABOUT_OK, IDB_ABOUT_OK_HOT},
        {&m_web, IDC_ABOUT_WEB, IDB_ABOUT_WEB, IDB_ABOUT_WEB_HOT},
    };
    for (const ImageButton& button : buttons) {
        // A control that cannot be attached keeps a null handle, which the checks after the loop
        // rely on.
        if (!button.pButton->SubclassDlgItem(button.nId, this))
            continue;
        button.pButton->SetButtonStyle(BS_OWNERDRAW, FALSE);
        button.pButton->LoadImages(button.nNormal, button.nHot);
    }
    // The picture fills the box behind the two buttons and takes no clicks;
    // it must not paint over them.
    if (m_picture.GetSafeHwnd() != nullptr) {
        m_picture.ModifyStyle(0, WS_CLIPSIBLINGS);
        CRect client;
        GetClientRect(&client);
        m_picture.SetWindowPos(&CWnd::wndBottom, client.left, client.top, client.Width(), client.Height(),
                               SWP_NOACTIVATE);
        m_picture.EnableWindow(FALSE);
    }
    if (m_ok.GetSafeHwnd() != nullptr)
        m_ok.MoveWindow(15, 299, 85, 57, FALSE);
    if (m_web.GetSafeHwnd() != nullptr)
        m_web.MoveWindow(191, 289, 121, 67, FALSE);
    SetDlgItemText(IDC_ABOUT_VERSION, "Version " MORVEX_VERSION);
    return TRUE;
}

HBRUSH CAboutDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd == nullptr || pWnd->GetDlgCtrlID() != IDC_ABOUT_VERSION)
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Filled with the picture's own navy, so the line looks printed on it.
    if (m_versionBack.GetSafeHandle() == nullptr)
        m_versionBack.CreateSolidBrush(kPictureNavy);
    pDC->SetTextColor(kVersionInk);
    pDC->SetBkColor(kPictureNavy);
    // The system uses the brush after this handler returns, so it lives in a member and is created
    // once, on first use.
    return static_cast<HBRUSH>(m_versionBack.GetSafeHandle());
}

void CAboutDlg::OnOkButton()
{
    EndDialog(IDOK);
}

void CAboutDlg::OnWebPage()
{
    if (CMorvexApp* pApp = GetMorvexApp())
        pApp->OpenWebPage();
}
